// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "program_icon.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QSet>
#include <QTest>

// The small sizes of the program icon come from their own drawings on the pixel
// grid: every pixel is one of the icon's four colours, never a blend, and the
// frame is white all round.
class ProgramIconTest : public QObject
{
    Q_OBJECT

private slots:
    void smallSizesHaveNoBlendedPixel_data();
    void smallSizesHaveNoBlendedPixel();
};

void ProgramIconTest::smallSizesHaveNoBlendedPixel_data()
{
    QTest::addColumn<int>("logical");
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("16 px") << 16 << 1.0;
    QTest::newRow("24 px") << 24 << 1.0;
    QTest::newRow("32 px") << 32 << 1.0;
    QTest::newRow("16 at ratio 2 is the 32 px drawing") << 16 << 2.0;
}

void ProgramIconTest::smallSizesHaveNoBlendedPixel()
{
    QFETCH(int, logical);
    QFETCH(qreal, ratio);
    const int pixels = qRound(logical * ratio);
    QVERIFY(radixel::ProgramIconGridFiles().contains(pixels));

    const QImage image = radixel::ProgramIcon()
                             .pixmap(QSize(logical, logical), ratio)
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), QSize(pixels, pixels));
    const QSet<QRgb> colours = {qRgb(255, 255, 255), qRgb(0, 0, 192), qRgb(255, 255, 0)};
    for (int y = 0; y < pixels; ++y) {
        for (int x = 0; x < pixels; ++x) {
            const QRgb pixel = image.pixel(x, y);
            const bool frame = x == 0 || y == 0 || x == pixels - 1 || y == pixels - 1;
            if (!colours.contains(pixel) || (frame && pixel != qRgb(255, 255, 255)))
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3").arg(x).arg(y).arg(QColor::fromRgba(pixel).name(QColor::HexArgb))));
        }
    }
}

QTEST_MAIN(ProgramIconTest)
#include "program_icon_test.moc"
