/*
 * Builds a fixed-size modal dialog from tables of twip coordinates, which are turned into pixel
 * geometry against the dialog itself as the constructor runs. The child widgets are parented to
 * the dialog, so Qt deletes them with it. A click on the button leads to accept(), while the key
 * handler stops Escape before QDialog can act on it.
 */
#include "aboutbox.h"

#include "metrics.h"

#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>

namespace radixel {

namespace {

constexpr int kOuterWidthTwips = 6720;
constexpr int kOuterHeightTwips = 3855;
const QColor kPictureGround(192, 192, 192);

struct LabelPlace {
    const char *name;
    const char *text;
    int left, top, width, height;
};

constexpr LabelPlace kLabels[] = {
    {"lbl0", "Radixel", 960, 120, 3555, 255},
    {"lbl1", " Version 1.01", 960, 360, 3555, 255},
    {"lbl2", "Author Velloran", 960, 600, 4035, 255},
};

// One y serves both ends, so a line in this table can only be horizontal.
struct LinePlace {
    const char *name;
    int x1, x2, y;
};

constexpr LinePlace kLines[] = {
    {"Lines1", 960, 6455, 2640},
    {"Lines2", 960, 6425, 3480},
};

constexpr int kLinePixels = 2;

} // namespace

// CustomizeWindowHint drops the default title bar controls and WindowTitleHint restores only the
// title, so no close button is requested.
Aboutbox::Aboutbox(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Aboutbox"));
    setWindowTitle(QStringLiteral("About Radixel"));
    setWindowModality(Qt::ApplicationModal);

    for (const LabelPlace &place : kLabels) {
        auto *label = new QLabel(QString::fromLatin1(place.text), this);
        label->setObjectName(QString::fromLatin1(place.name));
        // Plain text is drawn as it stands, so the leading space in " Version 1.01" indents that
        // row.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setFont(MsSansSerif(8.25, true));
        label->setGeometry(TwipsRect(this, place.left, place.top, place.width, place.height));
    }

    auto *pic = new QLabel(this);
    pic->setObjectName(QStringLiteral("pic"));
    pic->setGeometry(TwipsRect(this, 120, 240, 480, 480));
    pic->setPixmap(QPixmap(QStringLiteral(":/radixel.xpm")));
    pic->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A child widget does not paint its Window colour unless this is on; the grey then shows
    // wherever the pixmap is transparent or does not reach.
    pic->setAutoFillBackground(true);
    QPalette picPalette = pic->palette();
    picPalette.setColor(QPalette::Window, kPictureGround);
    pic->setPalette(picPalette);
    pic->setAccessibleName(QStringLiteral("Radixel icon"));

    for (const LinePlace &place : kLines) {
        auto *line = new QFrame(this);
        line->setObjectName(QString::fromLatin1(place.name));
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Plain);
        line->setLineWidth(kLinePixels);
        // Both ends are converted as positions and the width is their difference: Lines1 spans
        // 6455 - 960 = 5495 twips. The thickness stays in pixels.
        const QPoint start = TwipsRect(this, place.x1, place.y, 0, 0).topLeft();
        const int end = TwipsRect(this, place.x2, place.y, 0, 0).left();
        line->setGeometry(start.x(), start.y(), end - start.x(), kLinePixels);
    }

    auto *cmdOk = new QPushButton(QStringLiteral("&OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setGeometry(TwipsRect(this, 5040, 120, 1485, 375));
    cmdOk->setFont(MsSansSerif(8.25, true));
    // With both settings off, QDialog has no default button to click when Enter reaches it.
    cmdOk->setAutoDefault(false);
    cmdOk->setDefault(false);
    cmdOk->setFocus();
    connect(cmdOk, &QPushButton::clicked, this, &Aboutbox::cmdOkClick);

    setFixedSize(TwipsSize(this, kOuterWidthTwips, kOuterHeightTwips));
    CentreOnScreen(this, kOuterWidthTwips, kOuterHeightTwips);

    // Override cursors form a stack, so this pops until none is left, including any the caller had
    // set.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

void Aboutbox::keyPressEvent(QKeyEvent *event)
{
    // Escape, which a dialog takes as "close", leaves the about box open.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Aboutbox::cmdOkClick()
{
    accept();
}

} // namespace radixel
