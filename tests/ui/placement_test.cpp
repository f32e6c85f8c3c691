// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "placement.h"

#include "twips.h"

#include <QAbstractEventDispatcher>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <optional>

using radixel::ClientContents;
using radixel::Dpi;
using radixel::WindowAnchor;
using radixel::ScreenMetrics;

// The twips arithmetic and the placement rules, and windows placed by them on a
// screen whose available area is smaller than the screen.
class PlacementTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order declared here. It pairs each test with the slot
    // of the same name plus _data: that one fills the table once, then the test runs once per row.
    // A new test needs both halves under matching names.
    void twipsToPixels_data();
    void twipsToPixels();
    void pixelsToTwips_data();
    void pixelsToTwips();
    void pointsSizesAndRectangles_data();
    void pointsSizesAndRectangles();
    void centredTwips_data();
    void centredTwips();
    void frames_data();
    void frames();
    void clientSize_data();
    void clientSize();
    void fittedClientSize_data();
    void fittedClientSize();
    void placedFrame_data();
    void placedFrame();
    void windowsStayOnTheAvailableArea_data();
    void windowsStayOnTheAvailableArea();
    void mappedAtItsFinalSize_data();
    void mappedAtItsFinalSize();
};

void PlacementTest::twipsToPixels_data()
{
    QTest::addColumn<int>("twips");
    // Each value streamed into a row must have exactly its column's type, so DPI values are
    // written 96.0 and not 96. QFETCH later finds the column by name and type.
    QTest::addColumn<qreal>("dpi");
    QTest::addColumn<int>("pixels");
    QTest::newRow("zero") << 0 << 96.0 << 0;
    // With 1440 twips to the inch, a pixel at 96 DPI is 15 twips: 7 twips are 0.47 of a pixel and
    // 8 are 0.53.
    QTest::newRow("just under half a pixel rounds down") << 7 << 96.0 << 0;
    QTest::newRow("just over half a pixel rounds up") << 8 << 96.0 << 1;
    QTest::newRow("converter width") << 8580 << 96.0 << 572;
    QTest::newRow("about box height, 257.0 pixels") << 3855 << 96.0 << 257;
    // An exact tie: 5 x 144 / 1440 is 0.5, and so is 6 x 120 / 1440 in the next row.
    QTest::newRow("half a pixel at 144 DPI rounds up") << 5 << 144.0 << 1;
    QTest::newRow("half a pixel at 120 DPI rounds up") << 6 << 120.0 << 1;
    QTest::newRow("negative, off a tiny screen, rounds away from zero") << -8 << 96.0 << -1;
    // A tie of -0.5. Adding a half and rounding down would give 0 here, though it passes every
    // positive row.
    QTest::newRow("negative half pixel mirrors the positive one") << -5 << 144.0 << -1;
    QTest::newRow("an inch at any DPI") << 1440 << 137.0 << 137;
}

void PlacementTest::twipsToPixels()
{
    QFETCH(int, twips);
    QFETCH(qreal, dpi);
    QFETCH(int, pixels);
    QCOMPARE(radixel::TwipsToPixels(twips, dpi), pixels);
}

void PlacementTest::pixelsToTwips_data()
{
    QTest::addColumn<int>("pixels");
    QTest::addColumn<qreal>("dpi");
    QTest::addColumn<int>("twips");
    QTest::newRow("1024 at 96 DPI") << 1024 << 96.0 << 15360;
    QTest::newRow("one pixel at 144 DPI") << 1 << 144.0 << 10;
    QTest::newRow("one pixel at 120 DPI") << 1 << 120.0 << 12;
    // 1440 / 137 is 10.51 twips, which truncation would turn into 10.
    QTest::newRow("rounded, not truncated, at 137 DPI") << 1 << 137.0 << 11;
}

void PlacementTest::pixelsToTwips()
{
    QFETCH(int, pixels);
    QFETCH(qreal, dpi);
    QFETCH(int, twips);
    QCOMPARE(radixel::PixelsToTwips(pixels, dpi), twips);
    // Twice the pixels at twice the DPI come to the same twips, so both axes expect equal numbers.
    // Exchanging the two DPI values still shows: 1024 pixels at 192 DPI would be 7680 twips wide,
    // not 15360.
    QCOMPARE(radixel::PixelsToTwips(QSize(pixels, 2 * pixels), Dpi{dpi, 2 * dpi}),
             QSize(twips, radixel::PixelsToTwips(2 * pixels, 2 * dpi)));
}

// The horizontal DPI differs from the vertical one in every row, so that
// swapped axes show.
void PlacementTest::pointsSizesAndRectangles_data()
{
    QTest::addColumn<qreal>("dpiX");
    QTest::addColumn<qreal>("dpiY");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QRect>("pixels");
    // Across, 6600 x 96 / 1440 = 440 and 480 twips are 32 pixels; down, 1920 x 144 / 1440 = 192
    // and the same 480 twips are 48.
    QTest::newRow("the hand picture")
        << 96.0 << 144.0 << QRect(6600, 1920, 480, 480) << QRect(440, 192, 32, 48);
    // Each number on its own: left 8 and width 8 round to a pixel each, though
    // the right edge at 16 twips rounds to pixel 1 as well.
    QTest::newRow("left and width rounded on their own")
        << 96.0 << 120.0 << QRect(8, 6, 8, 6) << QRect(1, 1, 1, 1);
    QTest::newRow("a point at the origin") << 96.0 << 144.0 << QRect(0, 0, 0, 0) << QRect(0, 0, 0, 0);
}

void PlacementTest::pointsSizesAndRectangles()
{
    QFETCH(qreal, dpiX);
    QFETCH(qreal, dpiY);
    QFETCH(QRect, twips);
    QFETCH(QRect, pixels);
    const Dpi dpi{dpiX, dpiY};
    QCOMPARE(radixel::TwipsRect(dpi, twips.x(), twips.y(), twips.width(), twips.height()), pixels);
    // The point and the size must round as the rectangle does, so they are held to the corner and
    // size of the same expected value.
    QCOMPARE(radixel::TwipsPoint(dpi, twips.x(), twips.y()), pixels.topLeft());
    QCOMPARE(radixel::TwipsSize(dpi, twips.width(), twips.height()), pixels.size());
}

void PlacementTest::centredTwips_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QPoint>("topLeft");
    QTest::newRow("converter on 1024 x 768") << QSize(15360, 11520) << QSize(8580, 3420) << QPoint(3390, 4050);
    // 15361 - 8580 = 6781, half of which is 3390.5; 11521 - 3420 = 8101 gives 4050.5. Both lose
    // the fraction.
    QTest::newRow("odd differences drop the half twip")
        << QSize(15361, 11521) << QSize(8580, 3420) << QPoint(3390, 4050);
    QTest::newRow("window as large as the screen") << QSize(8580, 3420) << QSize(8580, 3420) << QPoint(0, 0);
    // The difference is -1, and half of it goes to 0, not to -1.
    QTest::newRow("one twip larger than the screen") << QSize(8579, 3419) << QSize(8580, 3420) << QPoint(0, 0);
    // 4800 - 8581 = -3781 halves to -1890.5 and becomes -1890. Rounding down instead of towards
    // zero would give -1891, and -1680 for the height.
    QTest::newRow("tiny screen, odd negative differences towards zero")
        << QSize(4800, 3601) << QSize(8581, 6960) << QPoint(-1890, -1679);
    QTest::newRow("axes on their own") << QSize(20000, 10000) << QSize(9945, 6960) << QPoint(5027, 1520);
}

void PlacementTest::centredTwips()
{
    QFETCH(QSize, screen);
    QFETCH(QSize, window);
    QFETCH(QPoint, topLeft);
    QCOMPARE(radixel::CentredTwips(screen, window), topLeft);
}

void PlacementTest::frames_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<qreal>("dpi");
    QTest::addColumn<bool>("centred");
    // Chooses the function under test. topLeftTwips counts only when this is false, so the centred
    // rows pass an empty point.
    QTest::addColumn<QPoint>("topLeftTwips");
    QTest::addColumn<QSize>("outerTwips");
    QTest::addColumn<QRect>("frame");
    QTest::newRow("converter centred on 1024 x 768")
        << QRect(0, 0, 1024, 768) << 96.0 << true << QPoint() << QSize(8580, 3420) << QRect(226, 270, 572, 228);
    // The place is worked out within the screen and the screen's own corner is added after: 1920 +
    // 226 = 2146.
    QTest::newRow("centred on a second screen to the right")
        << QRect(1920, 0, 1024, 768) << 96.0 << true << QPoint() << QSize(8580, 3420)
        << QRect(2146, 270, 572, 228);
    // 1023 pixels are 15345 twips: 6765 left over, 3382 to each side, 225.47 pixels.
    QTest::newRow("centred on an odd screen width")
        << QRect(0, 0, 1023, 767) << 96.0 << true << QPoint() << QSize(8580, 3420) << QRect(225, 269, 572, 228);
    // 320 pixels are 4800 twips; (4800 - 9945) / 2 drops to -2572 twips, or -171.47 pixels. The
    // negative corner is kept: moving a window onto the available area is left to PlacedFrame.
    QTest::newRow("centred on a screen smaller than the window")
        << QRect(0, 0, 320, 240) << 96.0 << true << QPoint() << QSize(9945, 6960) << QRect(-171, -112, 663, 464);
    // A pixel is 12 twips here. The height leaves 12288 - 3855 = 8433 twips, half is 4216, which
    // is 351.33 pixels; the window's own 3855 twips are 321.25 pixels.
    QTest::newRow("centred at 120 DPI")
        << QRect(0, 0, 1280, 1024) << 120.0 << true << QPoint() << QSize(6720, 3855)
        << QRect(360, 351, 560, 321);
    QTest::newRow("help window at its place, from the screen's corner")
        << QRect(0, 0, 1024, 768) << 96.0 << false << QPoint(1140, 1800) << QSize(7950, 4620)
        << QRect(76, 120, 530, 308);
    QTest::newRow("help window on a screen below another")
        << QRect(0, 1080, 640, 480) << 96.0 << false << QPoint(1140, 1800) << QSize(7950, 4620)
        << QRect(76, 1200, 530, 308);
}

void PlacementTest::frames()
{
    QFETCH(QRect, screen);
    QFETCH(qreal, dpi);
    QFETCH(bool, centred);
    QFETCH(QPoint, topLeftTwips);
    QFETCH(QSize, outerTwips);
    QFETCH(QRect, frame);
    // The last value is the available area. It equals the screen here, since these rows test the
    // design's place alone.
    const ScreenMetrics metrics{screen, Dpi{dpi, dpi}, screen};
    QCOMPARE(centred ? radixel::CentredFrame(metrics, outerTwips) : radixel::FrameAt(metrics, topLeftTwips, outerTwips),
             frame);
}

void PlacementTest::clientSize_data()
{
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QSize>("client");
    QTest::newRow("no frame") << QSize(572, 228) << QMargins() << QSize(572, 228);
    QTest::newRow("thin frame") << QSize(572, 228) << QMargins(1, 1, 1, 1) << QSize(570, 226);
    QTest::newRow("25-pixel title bar over a 4-pixel border")
        << QSize(572, 228) << QMargins(4, 29, 4, 4) << QSize(564, 195);
    // Left and right take 2 + 7 = 9 from the width, top and bottom 30 + 11 = 41 from the height.
    QTest::newRow("uneven sides all count") << QSize(572, 228) << QMargins(2, 30, 7, 11) << QSize(563, 187);
    // The height would be 20 - 38 = -18 and stops at 0, while the width keeps its 20 - 16 = 4.
    QTest::newRow("frame larger than the outer size") << QSize(20, 20) << QMargins(8, 30, 8, 8) << QSize(4, 0);
    // What a 1 x 1 frame that has just taken the title window in gives: no frame, not a larger client.
    QTest::newRow("negative margins count as none") << QSize(663, 464) << QMargins(0, 0, -662, -463)
                                                    << QSize(663, 464);
    // Each side is cut off at zero before the sides are added: 663 - 1 = 662 and 464 - 25 = 439.
    // Adding first would give 663 + 661 = 1324, a client wider than its window.
    QTest::newRow("only the negative side is dropped") << QSize(663, 464) << QMargins(1, 20, -662, 5)
                                                       << QSize(662, 439);
}

void PlacementTest::clientSize()
{
    QFETCH(QSize, outer);
    QFETCH(QMargins, frame);
    QFETCH(QSize, client);
    QCOMPARE(radixel::ClientSize(outer, frame), client);
}

namespace {

// The windows at 96 DPI: outer size, menu bar, bounds of the controls under it
// and the 120-twip margin, as the windows measure them on the offscreen platform.
struct Design {
    QSize outer;
    // The menu bar's height, the controls' bounds measured from below that bar, and the margin
    // kept to the right of and below the controls.
    ClientContents contents;
};

// The controls need a client of 8 + 561 + 8 = 577 by 19 + 32 + 165 + 8 = 224. The fitted size is,
// on each axis, the larger of this need and what the frame leaves of the outer size.
const Design kConverter{{572, 228}, {19, QRect(8, 32, 561, 165), {8, 8}}};
// Needs 8 + 513 + 8 = 529 by 19 + 8 + 289 + 8 = 324.
const Design kHelp{{530, 308}, {19, QRect(8, 8, 513, 289), {8, 8}}};
// Has no menu bar, so it needs 8 + 427 + 8 = 443 by 8 + 226 + 8 = 242.
const Design kAbout{{448, 257}, {0, QRect(8, 8, 427, 226), {8, 8}}};

const QMargins kNoFrame;
const QMargins kThinFrame(1, 1, 1, 1);
// QMargins takes left, top, right, bottom: the 29 is the 25-pixel title bar plus the 4-pixel
// border above it. Together the sides take 8 from the width and 33 from the height.
const QMargins kTitleBar25(4, 29, 4, 4);
const QMargins kWaylandDecorations(3, 30, 3, 3);

} // namespace

// The type has to be known to Qt's meta-type system before addColumn and QFETCH use it. The macro
// specialises a Qt template, so it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(ClientContents)

void PlacementTest::fittedClientSize_data()
{
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<ClientContents>("contents");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QSize>("client");
    // The converter's hexadecimal field ends at 569: the margin right of it needs 577 at any frame.
    QTest::newRow("converter, no frame") << kConverter.outer << kConverter.contents << kNoFrame << QSize(577, 228);
    // The frame leaves 228 - 2 = 226, still more than the 224 needed, so only the width grows.
    QTest::newRow("converter, thin frame")
        << kConverter.outer << kConverter.contents << kThinFrame << QSize(577, 226);
    // The frame leaves 564 x 195, less than the controls need on both axes, so the need decides
    // both.
    QTest::newRow("converter, 25-pixel title bar")
        << kConverter.outer << kConverter.contents << kTitleBar25 << QSize(577, 224);
    QTest::newRow("converter, Wayland decorations")
        << kConverter.outer << kConverter.contents << kWaylandDecorations << QSize(577, 224);
    // The help view runs 8 pixels past the design's outer height even with no frame.
    QTest::newRow("help, no frame") << kHelp.outer << kHelp.contents << kNoFrame << QSize(530, 324);
    // 530 - 2 = 528 is one pixel short of the 529 needed, so the width now comes from the
    // controls.
    QTest::newRow("help, thin frame") << kHelp.outer << kHelp.contents << kThinFrame << QSize(529, 324);
    QTest::newRow("help, 25-pixel title bar") << kHelp.outer << kHelp.contents << kTitleBar25 << QSize(529, 324);
    QTest::newRow("help, Wayland decorations")
        << kHelp.outer << kHelp.contents << kWaylandDecorations << QSize(529, 324);
    QTest::newRow("about, no frame: the design's size") << kAbout.outer << kAbout.contents << kNoFrame
                                                        << QSize(448, 257);
    // 446 x 255 still covers the 443 x 242 needed, so nothing grows.
    QTest::newRow("about, thin frame: the design's size") << kAbout.outer << kAbout.contents << kThinFrame
                                                          << QSize(446, 255);
    QTest::newRow("about, 25-pixel title bar: taller for the second rule")
        << kAbout.outer << kAbout.contents << kTitleBar25 << QSize(443, 242);
    // 448 - 6 = 442 misses the needed width by a single pixel; the height left is 257 - 33 = 224
    // against 242.
    QTest::newRow("about, Wayland decorations: wider for OK, taller for the rule")
        << kAbout.outer << kAbout.contents << kWaylandDecorations << QSize(443, 242);
    QTest::newRow("no controls: what the frame leaves")
        << QSize(663, 464) << ClientContents{} << kWaylandDecorations << QSize(657, 431);
    // With no controls the margins are not added: the height rises from 0 to the bar's 19 and the
    // width stays at 20 - 16 = 4.
    QTest::newRow("menu bar alone still shows in a tiny window")
        << QSize(20, 20) << ClientContents{19, QRect(), {8, 8}} << QMargins(8, 30, 8, 8) << QSize(4, 19);
    QTest::newRow("title, negative margins: the design's size")
        << QSize(663, 464) << ClientContents{} << QMargins(0, 0, -662, -463) << QSize(663, 464);
    // 10 + 100 + 7 = 117 and 10 + 50 + 13 = 73. The unequal margins make exchanged axes show.
    QTest::newRow("margins keep their axes")
        << QSize(50, 50) << ClientContents{0, QRect(10, 10, 100, 50), {7, 13}} << kNoFrame << QSize(117, 73);
}

void PlacementTest::fittedClientSize()
{
    QFETCH(QSize, outer);
    QFETCH(ClientContents, contents);
    QFETCH(QMargins, frame);
    QFETCH(QSize, client);
    QCOMPARE(radixel::FittedClientSize(outer, frame, contents), client);
}

void PlacementTest::placedFrame_data()
{
    QTest::addColumn<QRect>("design");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<bool>("centred");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("frame");
    const QRect screen(0, 0, 1024, 768);
    QTest::newRow("centred, fits: where centring puts it")
        << QRect(226, 270, 572, 228) << QSize(572, 228) << true << screen << QRect(226, 270, 572, 228);
    // The width grows by 7, 3 of them to the left: 226 - 3 = 223. The height grows by 21, 10 of
    // them above: 270 - 10 = 260.
    QTest::newRow("centred and grown: about its centre, the odd pixel right and below")
        << QRect(226, 270, 572, 228) << QSize(579, 249) << true << screen << QRect(223, 260, 579, 249);
    QTest::newRow("help window grown: from its fixed corner")
        << QRect(76, 120, 530, 308) << QSize(531, 349) << false << screen << QRect(76, 120, 531, 349);
    // 1326 device pixels at scale 2 are 663 on a screen of 640 x 512.
    QTest::newRow("title at scale 2 on 1280 x 1024: wider than the area, at its left edge")
        << QRect(-11, 24, 663, 464) << QSize(663, 464) << true << QRect(0, 0, 640, 512) << QRect(0, 24, 663, 464);
    // On an axis where the frame cannot fit, the left or top edge is kept and the excess runs off
    // the other side.
    QTest::newRow("larger on both axes: at the area's top-left corner")
        << QRect(-171, -112, 663, 464) << QSize(663, 464) << true << QRect(0, 0, 320, 240)
        << QRect(0, 0, 663, 464);
    QTest::newRow("fixed place under a top panel: moved below it")
        << QRect(76, 120, 530, 308) << QSize(530, 308) << false << QRect(0, 150, 1024, 618)
        << QRect(76, 150, 530, 308);
    // The far edges meet the area's: 560 - 530 = 30 and 400 - 308 = 92.
    QTest::newRow("fixed place past the right and bottom edges: moved in")
        << QRect(76, 120, 530, 308) << QSize(530, 308) << false << QRect(0, 0, 560, 400) << QRect(30, 92, 530, 308);
    // 120 + 349 = 469 passes 450, so the top becomes 450 - 349 = 101. The right edge at 607 is
    // inside 640 and x stays.
    QTest::newRow("grown past the bottom of the area: moved up")
        << QRect(76, 120, 530, 308) << QSize(531, 349) << false << QRect(0, 0, 640, 450) << QRect(76, 101, 531, 349);
    QTest::newRow("on a second screen: that area's corner")
        << QRect(1909, 24, 663, 464) << QSize(663, 464) << true << QRect(1920, 0, 640, 512)
        << QRect(1920, 24, 663, 464);
    // An empty rectangle means that the area is unknown. It is not an area of no size at (0, 0),
    // which would pull the window to that corner.
    QTest::newRow("no area known: left where it is")
        << QRect(-11, 24, 663, 464) << QSize(663, 464) << true << QRect() << QRect(-11, 24, 663, 464);
}

void PlacementTest::placedFrame()
{
    QFETCH(QRect, design);
    QFETCH(QSize, outer);
    QFETCH(bool, centred);
    QFETCH(QRect, available);
    QFETCH(QRect, frame);
    const WindowAnchor anchor = centred ? WindowAnchor::Centred : WindowAnchor::TopLeft;
    QCOMPARE(radixel::PlacedFrame(design, outer, anchor, available), frame);
}

// A screen of 1024 x 768 at 96 DPI with a panel on each side: 100 pixels left
// and right, 30 at the top and 40 at the bottom. The offscreen platform always
// reports the whole screen as available, so only metrics of our own show the panels.
const ScreenMetrics kPanelledScreen{QRect(0, 0, 1024, 768), Dpi{96, 96}, QRect(100, 30, 824, 698)};

void PlacementTest::windowsStayOnTheAvailableArea_data()
{
    QTest::addColumn<bool>("centred");
    QTest::addColumn<QPoint>("topLeftTwips");
    QTest::addColumn<QSize>("outerTwips");
    QTest::addColumn<QRect>("frame");
    // Centring on the whole screen puts a 900-pixel window at x = 62, left of the area.
    QTest::newRow("centred, wider than the area: at its left edge")
        << true << QPoint() << QSize(13500, 4500) << QRect(100, 234, 900, 300);
    // Centring gives a top of (768 - 740) / 2 = 14, behind the 30-pixel panel. The width fits, so
    // x stays at 262.
    QTest::newRow("centred, taller than the area: at its top edge")
        << true << QPoint() << QSize(7500, 11100) << QRect(262, 30, 500, 740);
    QTest::newRow("centred, fits: where centring on the whole screen puts it")
        << true << QPoint() << QSize(8580, 3420) << QRect(226, 270, 572, 228);
    QTest::newRow("fixed place behind the left and top panels: moved right and down")
        << false << QPoint(1140, 300) << QSize(7950, 4620) << QRect(100, 30, 530, 308);
    // The design's corner is (500, 480). The area ends at x = 924 and y = 728, so the frame moves
    // to 924 - 530 = 394 and 728 - 308 = 420.
    QTest::newRow("fixed place into the right and bottom panels: moved left and up")
        << false << QPoint(7500, 7200) << QSize(7950, 4620) << QRect(394, 420, 530, 308);
}

void PlacementTest::windowsStayOnTheAvailableArea()
{
    QFETCH(bool, centred);
    QFETCH(QPoint, topLeftTwips);
    QFETCH(QSize, outerTwips);
    QFETCH(QRect, frame);
    // An empty window has no controls that could make it grow, so the expected frames keep the
    // design's size.
    QWidget window;
    if (centred)
        radixel::CentreOnScreen(&window, kPanelledScreen, outerTwips, radixel::WindowSizing::Fixed);
    else
        radixel::PlaceOnScreen(&window, kPanelledScreen, topLeftTwips, outerTwips, radixel::WindowSizing::Fixed);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // frameGeometry counts the platform's frame in, so this compares the outer rectangle, not the
    // client area.
    QCOMPARE(window.frameGeometry(), frame);
}

namespace {

// A window manager as the placement meets it: it answers a request for the frame
// or not, with an estimate of its own, and frames a window once it is mapped.
class FakeWindowManager : public radixel::FrameSource
{
public:
    // Whether requests are answered is fixed for the manager's life; what the answer is can change
    // from window to window through willAnswer.
    explicit FakeWindowManager(bool answers) : m_answers(answers) {}

    // What it will answer for the next window asked about.
    void willAnswer(std::optional<QMargins> answer) { m_answer = answer; }

    // Writes the window's frame, as the window manager's _NET_FRAME_EXTENTS reaches
    // the program: its answer before it takes the window in, the frame once it has.
    void report(const QWidget *window, QMargins frame, bool framed)
    {
        // A local is enough: filterNativeEvent runs the installed native event filters before it
        // returns, so the pointer is not used after this call.
        Framing framing{window, frame, framed};
        qintptr result = 0;
        QAbstractEventDispatcher::instance()->filterNativeEvent(kEventType, &framing, &result);
    }

    // The second value says whether requests for the frame are answered, which is what separates
    // openbox and mutter from kwin in the rows below.
    Support support() override { return {true, m_answers}; }
    void request(QWidget *window) override
    {
        // Asking for the id creates the native window, as a real request needs one to name.
        window->winId();
        m_asked = window;
    }
    // The time limit is ignored because the answer is ready at once, so no row spends time
    // waiting. A window other than the last one asked about gets no answer.
    std::optional<QMargins> announced(const QWidget *window, std::chrono::steady_clock::time_point) override
    {
        return window == m_asked ? m_answer : std::nullopt;
    }

protected:
    std::optional<Change> readChange(const QByteArray &eventType, const void *event, const QWidget *window) override
    {
        const auto *framing = static_cast<const Framing *>(event);
        // The type is compared first: other native events pass through here too, and their data
        // must not be read as a Framing.
        if (eventType != kEventType || framing->window != window)
            return std::nullopt;
        return Change{framing->frame, framing->framed};
    }

private:
    static constexpr const char *kEventType = "radixel-test-frame";
    struct Framing {
        const QWidget *window;
        QMargins frame;
        bool framed;
    };
    bool m_answers;
    std::optional<QMargins> m_answer;
    // Only compared, never followed, so it may outlast the window it points to.
    const QWidget *m_asked = nullptr;
};

// The converter's outer size, centred on a plain 1024 x 768 screen at 96 DPI: 572 x 228 at (226, 270).
const ScreenMetrics kPlainScreen{QRect(0, 0, 1024, 768), Dpi{96, 96}, QRect(0, 0, 1024, 768)};
const QSize kConverterTwips(8580, 3420);
// CustomizeWindowHint turns off the default decoration, so a window has just the title bar parts
// named here.
const Qt::WindowFlags kTitleWithClose = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                        | Qt::WindowCloseButtonHint;
const Qt::WindowFlags kTitleAlone = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
const Qt::WindowFlags kFrameless = Qt::Window | Qt::FramelessWindowHint;

// A window placed by the rule and shown: its client area as it was when it was
// mapped, and each other one it took after.
struct Shown : QObject {
    QWidget window;
    // Null until the window is first shown; the event filter uses that to tell changes before the
    // map from those after it.
    QRect mapped;
    QList<QRect> after;

    bool eventFilter(QObject *, QEvent *event) override
    {
        const bool changed = event->type() == QEvent::Move || event->type() == QEvent::Resize;
        // One change of geometry can send both a move and a resize event. Comparing with the last
        // recorded rectangle enters it once, and skips events that repeat the mapped one.
        if (changed && !mapped.isNull() && window.geometry() != (after.isEmpty() ? mapped : after.last()))
            after.append(window.geometry());
        // The filter only watches; returning true would keep the event from the window.
        return false;
    }

    Shown(Qt::WindowFlags flags, FakeWindowManager &manager)
    {
        // The flags come before the placement, because the frame to expect depends on the
        // decoration they ask for.
        window.setWindowFlags(flags);
        radixel::CentreOnScreen(&window, kPlainScreen, kConverterTwips, radixel::WindowSizing::Sizable, nullptr,
                                manager);
        // windowHandle() is null until the native window exists, so it is created before the
        // connection is made.
        window.winId();
        QObject::connect(window.windowHandle(), &QWindow::visibleChanged, &window, [this](bool visible) {
            if (visible && mapped.isNull())
                mapped = window.geometry();
        });
        // Installed before show(), so that no change after the map is missed.
        window.installEventFilter(this);
        window.show();
    }
};

} // namespace

Q_DECLARE_METATYPE(std::optional<QMargins>)

void PlacementTest::mappedAtItsFinalSize_data()
{
    QTest::addColumn<bool>("answers");
    // Empty flags mean that no window was opened before the one under test.
    QTest::addColumn<Qt::WindowFlags>("flagsBefore");
    QTest::addColumn<QMargins>("frameBefore");
    QTest::addColumn<Qt::WindowFlags>("flags");
    QTest::addColumn<std::optional<QMargins>>("answer");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("mapped");
    QTest::addColumn<QList<QRect>>("after");
    const QMargins titleBar(4, 29, 4, 4);
    // The client area inside the title bar's frame: (226 + 4, 270 + 29), and 572 - 8 by 228 - 33.
    // The outer rectangle stays the design's.
    const QRect framed(230, 299, 564, 195);
    const QRect unframed(226, 270, 572, 228);
    const Qt::WindowFlags none;
    const std::optional<QMargins> noAnswer;
    // Openbox and mutter answer before the window is mapped.
    QTest::newRow("answered: the first window mapped at its final size")
        << true << none << QMargins() << kTitleWithClose << std::optional(titleBar) << titleBar << framed
        << QList<QRect>{};
    // kwin answers nothing: the first window learns its frame once mapped, the next ones know it.
    QTest::newRow("not answered, a window of its decoration framed before: mapped at its final size")
        << false << kTitleWithClose << titleBar << kTitleAlone << noAnswer << titleBar << framed
        << QList<QRect>{};
    QTest::newRow("not answered, nothing framed before: sized for its frame after the map")
        << false << none << QMargins() << kTitleWithClose << noAnswer << titleBar << unframed
        << QList<QRect>{framed};
    // The frameless window's zero margins must not stand for a titled window's frame; the
    // correction to the framed size still has to come.
    QTest::newRow("not answered, only a frameless window framed before: sized after the map")
        << false << kFrameless << QMargins() << kTitleWithClose << noAnswer << titleBar << unframed
        << QList<QRect>{framed};
    // The earlier frame serves as the estimate: (226 + 1, 270 + 20) and 572 - 2 by 228 - 25. The
    // true frame then replaces it in one step.
    QTest::newRow("not answered, framed otherwise than the window before: corrected after the map")
        << false << kTitleWithClose << QMargins(1, 20, 1, 5) << kTitleWithClose << noAnswer << titleBar
        << QRect(227, 290, 570, 203) << QList<QRect>{framed};
    // Mutter answers no frame for a title bar with no buttons, and then frames it.
    QTest::newRow("answered no frame for a title bar, framed as the window before: mapped at its final size")
        << true << kTitleWithClose << titleBar << kTitleAlone << std::optional(QMargins()) << titleBar << framed
        << QList<QRect>{};
    // Without a title bar an empty answer is to be believed, so the client area is the whole outer
    // rectangle.
    QTest::newRow("answered no frame and framed none: mapped at its final size")
        << true << none << QMargins() << kFrameless << std::optional(QMargins()) << QMargins() << unframed
        << QList<QRect>{};
}

void PlacementTest::mappedAtItsFinalSize()
{
    QFETCH(bool, answers);
    QFETCH(Qt::WindowFlags, flagsBefore);
    QFETCH(QMargins, frameBefore);
    QFETCH(Qt::WindowFlags, flags);
    QFETCH(std::optional<QMargins>, answer);
    QFETCH(QMargins, frame);
    QFETCH(QRect, mapped);
    QFETCH(QList<QRect>, after);
    // A new manager for each row: the row with nothing framed before follows rows that did frame
    // windows, and still expects the unframed size at the map.
    FakeWindowManager manager(answers);
    const auto open = [&](Qt::WindowFlags windowFlags, std::optional<QMargins> answered, QMargins framed) {
        // Set before the window is built, since the Shown constructor both places and shows it.
        manager.willAnswer(answered);
        // Kept on the heap because the event filter and the lambda hold the object's address,
        // which must not change.
        auto shown = std::make_unique<Shown>(windowFlags, manager);
        // The answer also arrives as a change, marked as not yet framed. In the row that answers
        // no frame for a title bar, acting on it would grow the window to 572 x 228 and leave an
        // entry in after.
        if (answered)
            manager.report(&shown->window, *answered, false);
        manager.report(&shown->window, framed, true);
        return shown;
    };
    // The earlier window is destroyed as soon as open returns, so what was learned of its frame
    // has to outlive it. Where the manager answers, its answer for that window is the true frame.
    if (flagsBefore)
        open(flagsBefore, answers ? std::optional(frameBefore) : std::nullopt, frameBefore);
    const std::unique_ptr<Shown> shown = open(flags, answer, frame);
    // The test runs no event loop between the last report and these checks, so a correction has to
    // be made within the report itself.
    QCOMPARE(shown->mapped, mapped);
    QCOMPARE(shown->after, after);
}

// The generated main creates the application object that the QWidget tests need. The class is
// declared in a .cpp file, so its moc output has to be included here.
QTEST_MAIN(PlacementTest)
#include "placement_test.moc"
