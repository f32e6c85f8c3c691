// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

// The baselines of the start-up measurement: a Qt Widgets program that shows
// one empty window of the title window's outer size and waits until it is
// ended. With --text the window holds one label in the title window's font,
// which brings in the font system as any window with text does.

#include "title_window.h"
#include "twips.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

#include <cstring>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    const QScreen *screen = QGuiApplication::primaryScreen();
    const radixel::Dpi dpi{screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY()};
    window.resize(radixel::TwipsSize(dpi, radixel::kTradeMarkOuterTwips.width(), radixel::kTradeMarkOuterTwips.height()));
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0) {
        auto *label = new QLabel(QStringLiteral("Trade Mark"), &window);
        label->setFont(radixel::TradeMarkFont());
    }
    window.show();
    return app.exec();
}
