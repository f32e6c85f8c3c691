#include "form1.h"

#include "aboutbox.h"
#include "conversion.h"
#include "entry_field.h"
#include "form2.h"
#include "metrics.h"
#include "text_bridge.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPixmap>

namespace radixel {

namespace {

constexpr int kOuterWidthTwips = 8580;
constexpr int kOuterHeightTwips = 3420;
const QColor kWindowBlue(0, 0, 192);
const QColor kFieldText(0, 0, 128);
const QColor kCaptionText(255, 255, 255);

struct FieldPlace {
    const char *name;
    int left, top, width, height;
    qreal pointSize;
};

constexpr FieldPlace kFields[] = {
    {"Text1", 120, 960, 2775, 420, 12},
    {"Text2", 3000, 960, 2175, 420, 12},
    {"Text3", 5280, 960, 3255, 420, 12},
    {"Text4", 120, 2400, 6855, 555, 18},
};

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

void SetText(EntryField *field, std::u16string_view text)
{
    field->setText(ToQString(text));
}

} // namespace

Form1::Form1(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Radixel "));
    setWindowIcon(QIcon(QStringLiteral(":/radixel.xpm")));
    createMenus();

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("Form1Client"));
    client->setAutoFillBackground(true);
    QPalette clientPalette = client->palette();
    clientPalette.setColor(QPalette::Window, kWindowBlue);
    client->setPalette(clientPalette);
    setCentralWidget(client);

    EntryField *fields[4];
    for (int i = 0; i < 4; ++i) {
        const FieldPlace &place = kFields[i];
        auto *field = new EntryField(client);
        field->setObjectName(QString::fromLatin1(place.name));
        field->setGeometry(TwipsRect(this, place.left, place.top, place.width, place.height));
        field->setFont(MsSansSerif(place.pointSize, true));
        QPalette palette = field->palette();
        palette.setColor(QPalette::Text, kFieldText);
        field->setPalette(palette);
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
        caption->setFont(MsSansSerif(13.5, false, true));
        QPalette palette = caption->palette();
        palette.setColor(QPalette::WindowText, kCaptionText);
        caption->setPalette(palette);
        caption->setBuddy(fields[i]);
        caption->move(TwipsRect(this, place.left, place.top, 0, 0).topLeft());
        caption->adjustSize();
        fields[i]->setAccessibleName(caption->text());
    }

    auto *picture = new QLabel(client);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setGeometry(TwipsRect(this, 6600, 1920, 480, 480));
    picture->setPixmap(QPixmap(QStringLiteral(":/hand.xpm")));
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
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

    CentreOnScreen(this, kOuterWidthTwips, kOuterHeightTwips);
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

void Form1::text1KeyPress()
{
    const QString decimal = m_text1->text();
    m_workingValue = ReadNumber(View(decimal));
    SetText(m_text2, OctalFieldText(m_workingValue));
    SetText(m_text3, HexFieldText(m_workingValue));
    SetText(m_text4, WriteBinary(m_workingValue));
}

void Form1::text2KeyPress()
{
    SetText(m_text3, u"");
    const QString octal = m_text2->text();
    const double total = ReadOctal(View(octal));
    SetText(m_text1, WriteNumber(total));
    SetText(m_text3, HexFieldText(total));
    const QString decimal = m_text1->text();
    m_workingValue = ReadNumber(View(decimal));
    SetText(m_text4, WriteBinary(m_workingValue));
}

void Form1::text3KeyPress()
{
    SetText(m_text2, u"");
    const QString hex = m_text3->text();
    const double total = ReadHex(View(hex));
    SetText(m_text1, WriteNumber(total));
    SetText(m_text2, OctalFieldText(total));
    const QString decimal = m_text1->text();
    m_workingValue = ReadNumber(View(decimal));
    SetText(m_text4, WriteBinary(m_workingValue));
}

void Form1::text4KeyPress()
{
    const QString binary = m_text4->text();
    const double total = ReadBinary(View(binary));
    SetText(m_text1, WriteNumber(total));
    SetText(m_text2, OctalFieldText(total));
    SetText(m_text3, HexFieldText(total));
}

} // namespace radixel
