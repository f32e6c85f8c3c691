// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "aboutbox.h"

#include "accessibility.h"
#include "colours.h"
#include "fonts.h"
#include "placement.h"
#include "program_icon.h"
#include "push_button.h"
#include "radixel_config.h"
#include "rule_line.h"
#include "svg_picture.h"
#include "twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QStringList>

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
    // The leading blank is the design's: the version stands a blank's width in from the name and the author.
    {"lbl1", " Version " RADIXEL_VERSION, 960, 360, 3555, 255},
    {"lbl2", "Author " RADIXEL_AUTHOR, 960, 600, 4035, 255},
};

struct LinePlace {
    const char *name;
    int x1, x2, y;
};

constexpr LinePlace kLines[] = {
    // Ends at 6455, short of the client's right edge: the design's rule as it was drawn, kept to the twip.
    {"Lines1", 960, 6455, 2640},
    // 30 twips (2 pixels at 96 DPI) shorter than the upper rule: the design's, not evened out.
    {"Lines2", 960, 6425, 3480},
};

constexpr int kLinePixels = 2;

} // namespace

Aboutbox::Aboutbox(QWidget *parent)
    : EscapeProofDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Aboutbox"));
    setWindowTitle(QStringLiteral("About Radixel"));
    setWindowModality(Qt::ApplicationModal);
    const Dpi dpi = LogicalDpi(this);

    // Heard when the box opens, as the labels show it: name, version and author.
    QStringList heard;
    for (const LabelPlace &place : kLabels)
        heard << QString::fromLatin1(place.text).trimmed();
    setAccessibleDescription(heard.join(QStringLiteral(", ")));

    for (const LabelPlace &place : kLabels) {
        auto *label = new QLabel(QString::fromLatin1(place.text), this);
        label->setObjectName(QString::fromLatin1(place.name));
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setFont(DefaultFormFont());
        label->setGeometry(TwipsRect(dpi, place.left, place.top, place.width, place.height));
    }

    auto *pic = new SvgPicture(ProgramIcon(), QSize(32, 32), this);
    pic->setObjectName(QStringLiteral("pic"));
    pic->setGeometry(TwipsRect(dpi, 120, 240, 480, 480));
    FillBackground(pic, kPictureGround);
    pic->setAccessibleName(QStringLiteral("Radixel icon"));

    InstallAccessibleInterfaces();
    for (const LinePlace &place : kLines) {
        auto *line = new RuleLine(this);
        line->setObjectName(QString::fromLatin1(place.name));
        const QPoint start = TwipsPoint(dpi, place.x1, place.y);
        const int end = TwipsPoint(dpi, place.x2, place.y).x();
        line->setGeometry(start.x(), start.y(), end - start.x(), kLinePixels);
    }

    auto *cmdOk = new PushButton(QStringLiteral("&OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setGeometry(TwipsRect(dpi, 5040, 120, 1485, 375));
    cmdOk->setFont(DefaultFormFont());
    cmdOk->setFocus();
    connect(cmdOk, &QPushButton::clicked, this, &Aboutbox::cmdOkClick);

    // Fixed, yet as large as its controls need inside whatever frame it gets.
    CentreOnScreen(this, ScreenMetricsOf(this), QSize(kOuterWidthTwips, kOuterHeightTwips), WindowSizing::Fixed,
                   this);

    // Though nothing here sets one: opening the about box clears any application-wide
    // pointer override, so that every window shows its own pointer again.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

void Aboutbox::cmdOkClick()
{
    accept();
}

} // namespace radixel
