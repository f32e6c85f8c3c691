// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "form1.h"

#include "aboutbox.h"
#include "accessibility.h"
#include "colours.h"
#include "conversion.h"
#include "entry_field.h"
#include "fonts.h"
#include "form1_fields.h"
#include "form2.h"
#include "placement.h"
#include "program_icon.h"
#include "svg_picture.h"
#include "twips.h"
#include "text_bridge.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>

namespace radixel {

namespace {

constexpr int kOuterWidthTwips = 8580;
constexpr int kOuterHeightTwips = 3420;
const QColor kWindowBlue(0, 0, 192);
const QColor kCaptionText(255, 255, 255);
// What the hand is heard as: what it points at.
constexpr char kHandName[] = "Points at the first bit, at the right end of the binary number";

QFont CaptionFont()
{
    return MsSansSerif(13.5, FontStyle::Italic);
}

} // namespace

Form1::Form1(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Radixel "));
    setWindowIcon(ProgramIcon());
    InstallAccessibleInterfaces();
    createMenus();

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("Form1Client"));
    FillBackground(client, kWindowBlue);
    setCentralWidget(client);

    const Dpi dpi = LogicalDpi(this);

    static_assert(std::tuple_size_v<decltype(m_fields)> == std::size(kForm1Fields));
    // Every field before any caption: the order a screen reader walks the window in.
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        auto *entry = new EntryField(client);
        ShapeForm1Field(entry, kForm1Fields[i], dpi);
        const auto which = static_cast<Field>(i);
        connect(entry, &EntryField::characterKeyPressed, this, [this, which] { textKeyPress(which); });
        connect(entry, &QLineEdit::returnPressed, this, [this, which] { textReturnPressed(which); });
        m_fields[i] = entry;
    }

    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const CaptionRow &row = kForm1Fields[i].caption;
        auto *caption = new QLabel(QString::fromLatin1(row.text), client);
        caption->setObjectName(QString::fromLatin1(row.name));
        caption->setFont(CaptionFont());
        QPalette palette = caption->palette();
        palette.setColor(QPalette::WindowText, kCaptionText);
        caption->setPalette(palette);
        caption->setBuddy(m_fields[i]);
        // Screen readers name a field after its caption: the field's name, not the caption's layout.
        caption->setAccessibleName(AccessibleName(kForm1Fields[i]));
        caption->move(TwipsPoint(dpi, row.left, row.top));
        caption->adjustSize();
    }

    auto *picture = new SvgPicture(QStringLiteral(":/hand.svg"), QSize(32, 32), client);
    picture->setObjectName(QStringLiteral("Picture1"));
    // Its foot on the binary field's top (2400), over its right end (6975): it points down at the first bit.
    picture->setGeometry(TwipsRect(dpi, 6600, 1920, 480, 480));
    picture->setFocusPolicy(Qt::TabFocus);
    picture->setAccessibleName(QString::fromLatin1(kHandName));

    setTabOrder(field(Field::Decimal), field(Field::Octal));
    setTabOrder(field(Field::Octal), field(Field::Hex));
    setTabOrder(field(Field::Hex), picture);
    setTabOrder(picture, field(Field::Binary));
    field(Field::Decimal)->setFocus();

    CentreOnScreen(this, ScreenMetricsOf(this), QSize(kOuterWidthTwips, kOuterHeightTwips), WindowSizing::Sizable,
                   client);
}

void Form1::loadFonts()
{
    QList<QFont> fonts{CaptionFont(), QApplication::font("QMenuBar"), QApplication::font("QMenu")};
    for (const FieldRow &row : kForm1Fields)
        fonts.append(FieldFont(row));
    // Metrics of a letter load the face for Latin text: the font database first.
    for (const QFont &font : fonts)
        QFontMetrics(font).horizontalAdvance(u'M');
}

// Access keys only: no command has a shortcut key.
void Form1::createMenus()
{
    QMenuBar *bar = menuBar();
    OpenMenuBarWithF10(bar);
    QAction *exitAction = bar->addAction(QStringLiteral("E&xit"));
    exitAction->setObjectName(QStringLiteral("Exit"));
    QMenu *help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("Help"));
    QAction *helpFile = help->addAction(QStringLiteral("Help &File"));
    helpFile->setObjectName(QStringLiteral("HelpFile"));
    QAction *about = help->addAction(QStringLiteral("&About Radixel"));
    about->setObjectName(QStringLiteral("About"));

    connect(exitAction, &QAction::triggered, this, &Form1::exitClick);
    connect(helpFile, &QAction::triggered, this, &Form1::helpFileClick);
    connect(about, &QAction::triggered, this, &Form1::aboutClick);
}

void Form1::exitClick()
{
    QCoreApplication::quit();
}

void Form1::helpFileClick()
{
    Form2 form2(this);
    form2.exec();
    // Takes the keyboard back where no window manager hands it over on close.
    activateWindow();
}

void Form1::aboutClick()
{
    Aboutbox aboutbox(this);
    aboutbox.exec();
    // Takes the keyboard back where no window manager hands it over on close.
    activateWindow();
}

void Form1::textKeyPress(Field typedInto)
{
    applyWrites(FieldSequence(typedInto, Utf16View(field(typedInto)->text()), m_workingValue));
}

void Form1::textReturnPressed(Field typedInto)
{
    std::array<QString, 4> shown;
    for (std::size_t i = 0; i < shown.size(); ++i)
        shown[i] = m_fields[i]->text();
    Announce(this, ResultAnnouncement(typedInto, shown));
}

void Form1::applyWrites(const FieldWrites &writes)
{
    for (const FieldWrite &write : writes)
        field(write.field)->setText(ToQString(write.text.view()));
    // Set only on a change, which a screen reader is told of.
    const std::array<QString, 4> descriptions = DescriptionsAfterWrites(writes);
    for (std::size_t i = 0; i < descriptions.size(); ++i) {
        if (m_fields[i]->accessibleDescription() != descriptions[i])
            m_fields[i]->setAccessibleDescription(descriptions[i]);
    }
}

} // namespace radixel
