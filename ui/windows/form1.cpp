// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "form1.h"

#include "aboutbox.h"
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
#include <QCoreApplication>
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

struct CaptionPlace {
    const char *name;
    const char *text;
    int left, top;
};

constexpr CaptionPlace kCaptions[] = {
    {"Label1", "Decimal Number", 120, 480},
    {"Label2", "Octal Number", 3000, 480},
    {"Label3", "Hexadecimal Number", 5280, 480},
    {"Label5", "Binary Number                                     First Bit Here", 120, 2040},
};

} // namespace

Form1::Form1(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Radixel "));
    setWindowIcon(ProgramIcon());
    createMenus();

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("Form1Client"));
    FillBackground(client, kWindowBlue);
    setCentralWidget(client);

    const Dpi dpi = LogicalDpi(this);

    EntryField *fields[4];
    for (int i = 0; i < 4; ++i) {
        auto *field = new EntryField(client);
        ShapeForm1Field(field, kForm1Fields[i], dpi);
        fields[i] = field;
    }
    m_text1 = fields[0];
    m_text2 = fields[1];
    m_text3 = fields[2];
    m_text4 = fields[3];

    for (int i = 0; i < 4; ++i) {
        const CaptionPlace &place = kCaptions[i];
        auto *caption = new QLabel(QString::fromLatin1(place.text), client);
        caption->setObjectName(QString::fromLatin1(place.name));
        caption->setFont(MsSansSerif(13.5, FontStyle::Italic));
        QPalette palette = caption->palette();
        palette.setColor(QPalette::WindowText, kCaptionText);
        caption->setPalette(palette);
        caption->setBuddy(fields[i]);
        caption->move(TwipsPoint(dpi, place.left, place.top));
        caption->adjustSize();
    }

    auto *picture = new SvgPicture(QStringLiteral(":/hand.svg"), QSize(32, 32), client);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setGeometry(TwipsRect(dpi, 6600, 1920, 480, 480));
    picture->setFocusPolicy(Qt::TabFocus);
    picture->setAccessibleName(QStringLiteral("Hand pointing at the first bit"));

    setTabOrder(m_text1, m_text2);
    setTabOrder(m_text2, m_text3);
    setTabOrder(m_text3, picture);
    setTabOrder(picture, m_text4);
    m_text1->setFocus();

    connect(m_text1, &EntryField::characterKeyPressed, this, &Form1::text1KeyPress);
    connect(m_text2, &EntryField::characterKeyPressed, this, &Form1::text2KeyPress);
    connect(m_text3, &EntryField::characterKeyPressed, this, &Form1::text3KeyPress);
    connect(m_text4, &EntryField::characterKeyPressed, this, &Form1::text4KeyPress);

    CentreOnScreen(this, QSize(kOuterWidthTwips, kOuterHeightTwips), WindowSizing::Sizable, client);
}

// Access keys only: no command has a shortcut key.
void Form1::createMenus()
{
    QMenuBar *bar = menuBar();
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

// Each key press runs its field's sequence on the text before the key.
void Form1::text1KeyPress()
{
    applyWrites(Field::Decimal, DecimalSequence(Utf16View(m_text1->text()), m_workingValue));
}

void Form1::text2KeyPress()
{
    applyWrites(Field::Octal, OctalSequence(Utf16View(m_text2->text()), m_workingValue));
}

void Form1::text3KeyPress()
{
    applyWrites(Field::Hex, HexSequence(Utf16View(m_text3->text()), m_workingValue));
}

void Form1::text4KeyPress()
{
    applyWrites(Field::Binary, BinarySequence(Utf16View(m_text4->text())));
}

void Form1::applyWrites(Field typedInto, const FieldWrites &writes)
{
    EntryField *const fields[] = {m_text1, m_text2, m_text3, m_text4};
    for (const FieldWrite &write : writes)
        fields[static_cast<std::size_t>(write.field)]->setText(ToQString(write.text.view()));
    // Set only on a change, which a screen reader announces.
    EntryField *typed = fields[static_cast<std::size_t>(typedInto)];
    const QString description = DescriptionAfterWrites(typedInto, writes);
    if (typed->accessibleDescription() != description)
        typed->setAccessibleDescription(description);
}

} // namespace radixel
