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

// Outer size with the frame included: at 96 dpi, 1440 twips to the inch, 8580 by 3420 twips is 572
// by 228 pixels.
constexpr int kOuterWidthTwips = 8580;
constexpr int kOuterHeightTwips = 3420;
const QColor kWindowBlue(0, 0, 192);
const QColor kCaptionText(255, 255, 255);

struct CaptionPlace {
    const char *name;
    const char *text;
    int left, top;
    // What a screen reader calls and tells of the field below: the caption without
    // its layout, and what the layout showed.
    const char *fieldName;
    const char *fieldDescription;
};

// Row i belongs to kForm1Fields[i] and to the Field value i: the constructor pairs captions with
// fields by position, and applyWrites() looks up descriptions by Field. Reordering one table alone
// would caption and describe the wrong field.
constexpr CaptionPlace kCaptions[] = {
    {"Label1", "Decimal Number", 120, 480, "Decimal Number", ""},
    {"Label2", "Octal Number", 3000, 480, "Octal Number", ""},
    {"Label3", "Hexadecimal Number", 5280, 480, "Hexadecimal Number", ""},
    {"Label5", "Binary Number                                     First Bit Here", 120, 2040, "Binary Number",
     "The first bit is at the right end."},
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
        fields[i]->setAccessibleName(QString::fromLatin1(place.fieldName));
        // Only the binary row has a description; the same text is the starting point that
        // applyWrites() returns to at each key press.
        if (*place.fieldDescription != '\0')
            fields[i]->setAccessibleDescription(QString::fromLatin1(place.fieldDescription));
    }

    auto *picture = new SvgPicture(QStringLiteral(":/hand.svg"), QSize(32, 32), client);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setGeometry(TwipsRect(dpi, 6600, 1920, 480, 480));
    picture->setFocusPolicy(Qt::TabFocus);
    picture->setAccessibleName(QStringLiteral("Hand pointing at the first bit"));

    // Each call puts its second widget right after its first, so the calls build the chain front
    // to back: Text1, Text2, Text3, the picture, Text4.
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
    // ExitHook finds this action by its object name in order to trigger it, so the two names must
    // change together.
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
    // Asks the application to quit instead of closing this window, so ending the run does not rest
    // on Startup hearing that the window is gone.
    QCoreApplication::quit();
}

void Form1::helpFileClick()
{
    // The dialog lives on the stack with this window as its parent: exec() returns only once it is
    // closed, and it is destroyed at the end of the handler, before the parent could delete it.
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
    // The text() temporary lives until the end of the statement, which covers both the sequence
    // and the writes; a view of it must not be kept for later. The decimal, octal and hex handlers
    // all pass m_workingValue, the binary one does not.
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

// Carries out the writes in their order, so the last one to a field decides its text. The
// description is rebuilt from the caption's fixed part each time, which drops the messages of an
// earlier key press. For a decimal key whose only overflow is octal it starts empty and becomes
// "Octal Number: ", the message and a full stop; text already there is followed by a space first.
void Form1::applyWrites(Field typedInto, const FieldWrites &writes)
{
    // Same order as the Field enumeration, whose value is the index.
    EntryField *const fields[] = {m_text1, m_text2, m_text3, m_text4};
    const auto index = [](Field field) { return static_cast<std::size_t>(field); };
    QString description = QString::fromLatin1(kCaptions[index(typedInto)].fieldDescription);
    for (const FieldWrite &write : writes) {
        EntryField *field = fields[index(write.field)];
        field->setText(ToQString(write.text.view()));
        if (write.text.view() == OctalOverflowMessage || write.text.view() == HexOverflowMessage)
            description += (description.isEmpty() ? QString() : QStringLiteral(" ")) + field->accessibleName()
                           + QStringLiteral(": ") + field->text() + u'.';
    }
    // A screen reader hears the focused field: its description tells of the overflow
    // messages this key press wrote. Set only on a change, which it announces.
    EntryField *typed = fields[index(typedInto)];
    if (typed->accessibleDescription() != description)
        typed->setAccessibleDescription(description);
}

} // namespace radixel
