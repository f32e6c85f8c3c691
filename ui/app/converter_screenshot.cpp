// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

// Makes the software centre's screenshot: the converter window after 1234567890
// and Enter typed into its decimal field, grabbed at device pixel ratio 1.
// Usage: converter_screenshot OUTPUT.png   (prints the picture's width and height)

#include "form1.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fputs("usage: converter_screenshot OUTPUT.png\n", stderr);
        return 2;
    }
    QApplication app(argc, argv);
    radixel::Form1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        std::fputs("converter_screenshot: the converter window was never shown\n", stderr);
        return 1;
    }
    auto *decimal = form.findChild<QLineEdit *>(QStringLiteral("Text1"));
    if (!decimal) {
        std::fputs("converter_screenshot: the converter window has no Text1\n", stderr);
        return 1;
    }
    decimal->setFocus();
    QTest::keyClicks(decimal, QStringLiteral("1234567890"));
    QTest::keyClick(decimal, Qt::Key_Return);
    // No caret in the picture, whatever its blink.
    decimal->clearFocus();
    QApplication::processEvents();

    const QImage image = form.grab().toImage();
    if (image.devicePixelRatio() != 1 || !image.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "converter_screenshot: cannot write %s at ratio 1\n", argv[1]);
        return 1;
    }
    std::printf("%d x %d\n", image.width(), image.height());
    return 0;
}
