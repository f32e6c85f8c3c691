// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "trademark.h"

#include "fonts.h"
#include "placement.h"
#include "radixel_config.h"
#include "title_drawing.h"
#include "title_pictures.h"
#include "title_window.h"
#include "twips.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <utility>
#include <vector>

using radixel::PictureBox;
using radixel::TradeMark;

namespace {

constexpr int kPictureHeightPx = 465;
const QSize kPictureSize(663, kPictureHeightPx);

QImage BlankImage()
{
    return radixel::NewPictureImage(kPictureSize, 1.0, radixel::kTitleBackground);
}

// Pixel coordinates of the image, which has a device pixel ratio of 1.
QRect BoundsOf(const QImage &image, const QColor &colour)
{
    QRect bounds;
    const QRgb wanted = colour.rgb();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == wanted)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// Top row, left column and bottom row of a band of rows holding the colour.
struct RowRun {
    int top;
    int bottom;
    int left;
};

std::vector<RowRun> RowRunsOf(const QImage &image, const QColor &colour)
{
    std::vector<RowRun> runs;
    bool inRun = false;
    for (int y = 0; y < image.height(); ++y) {
        int left = -1;
        for (int x = 0; x < image.width() && left < 0; ++x)
            if (image.pixel(x, y) == colour.rgb())
                left = x;
        if (left < 0) {
            inRun = false;
            continue;
        }
        if (!inRun)
            runs.push_back({y, y, left});
        runs.back().bottom = y;
        runs.back().left = std::min(runs.back().left, left);
        inRun = true;
    }
    return runs;
}

QFont TitleFont()
{
    return radixel::TradeMarkFont();
}

// Whether the title's font here is the one the stored titles were drawn in.
bool BuildsFontHere(QString *why)
{
    const QImage device = radixel::NewPictureImage(QSize(1, 1), 1.0, radixel::kTitleBackground);
    const QString here = radixel::TitleFontIdentity(TitleFont(), &device);
    *why = QStringLiteral("the title's font here differs from the build's: built with %1, here %2")
               .arg(radixel::StoredTitleFontIdentity(), here);
    return here == radixel::StoredTitleFontIdentity();
}

bool OnlyColours(const QImage &image, std::initializer_list<QColor> colours, QPoint *stray)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            bool known = false;
            for (const QColor &colour : colours)
                known = known || image.pixel(x, y) == colour.rgb();
            if (!known) {
                *stray = QPoint(x, y);
                return false;
            }
        }
    return true;
}

// Where two images of the same size first differ, row by row in device pixels; empty
// where they do not.
QString FirstDifference(const QImage &actual, const QImage &expected)
{
    if (actual.size() != expected.size())
        return QStringLiteral("size %1 x %2, expected %3 x %4")
            .arg(actual.width()).arg(actual.height()).arg(expected.width()).arg(expected.height());
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("device pixel (%1, %2) is %3, drawn %4")
                    .arg(x).arg(y).arg(actual.pixelColor(x, y).name(), expected.pixelColor(x, y).name());
    return {};
}

QImage Region(const QImage &image, const QRect &rect)
{
    return image.copy(rect).convertToFormat(QImage::Format_RGB32);
}

// Outside the rows of the text, each device pixel of a title image at a whole
// ratio repeats its picture pixel in the shapes drawn at ratio 1: nothing smoothed, nothing shifted.
bool ShapesEnlargedPixelForPixel(const QImage &image, const QFont &font, QString *fault)
{
    const int ratio = qRound(image.devicePixelRatio());
    QImage shapes = radixel::NewPictureImage(image.size() / ratio, 1.0, radixel::kTitleBackground);
    QPainter painter(&shapes);
    radixel::DrawEllipseFamily(painter, radixel::DrawSweptFigures(painter, QPointF(0, 0)));
    painter.end();

    const QFontMetrics metrics(font, &image);
    const int textTop = 240 + metrics.height();
    const int textEnd = 240 + 11 * metrics.height();
    for (int y = 0; y < image.height(); ++y) {
        const int row = y / ratio;
        if (row >= textTop && row < textEnd)
            continue;
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != shapes.pixel(x / ratio, row)) {
                *fault = QStringLiteral("device pixel (%1,%2) is %3, picture pixel (%4,%5) is %6")
                             .arg(x)
                             .arg(y)
                             .arg(image.pixelColor(x, y).name())
                             .arg(x / ratio)
                             .arg(row)
                             .arg(shapes.pixelColor(x / ratio, row).name());
                return false;
            }
    }
    return true;
}

// Text drawn at the full ratio has edges finer than a picture pixel: some block
// of ratio x ratio device pixels with the text's red in it holds more than one colour.
bool TextDrawnAtFullRatio(const QImage &image)
{
    const int ratio = qRound(image.devicePixelRatio());
    for (int top = 0; top + ratio <= image.height(); top += ratio)
        for (int left = 0; left + ratio <= image.width(); left += ratio) {
            const QRgb first = image.pixel(left, top);
            bool red = false;
            bool oneColour = true;
            for (int y = top; y < top + ratio; ++y)
                for (int x = left; x < left + ratio; ++x) {
                    // Above the reds of the background, the figures and the ellipses.
                    red = red || qRed(image.pixel(x, y)) > radixel::kEllipseColour.red();
                    oneColour = oneColour && image.pixel(x, y) == first;
                }
            if (red && !oneColour)
                return true;
        }
    return false;
}

} // namespace

class TradeMarkTest : public QObject
{
    Q_OBJECT

private slots:
    void columnRule_data();
    void columnRule();
    void lineEndReturnsToTheLeftEdge();

    void figureBandBounds();
    void figureBandEqualsEachFigureDrawn();
    void ellipseFamilyBounds();
    void drawingPositionAfterEachStep();
    void shapesUseTheirExactColours();
    void textLinesFollowTheColumnRule();
    void textIsTransparent();
    void wholeRatioEnlargesTheShapesPixelForPixel_data();
    void wholeRatioEnlargesTheShapesPixelForPixel();
    void storedShapesEqualTheDrawing_data();
    void storedShapesEqualTheDrawing();
    void storedTitleEqualsTheDrawing_data();
    void storedTitleEqualsTheDrawing();
    void noStoredTitleWhereItWouldDiffer_data();
    void noStoredTitleWhereItWouldDiffer();
    void storedTextHoldsOnlyAtItsResolution_data();
    void storedTextHoldsOnlyAtItsResolution();

    void captionFrameAndFont();
    void placedAtTheCentreOfTheScreen();
    void pictureCoversTheClient();
    void imageIsMadeOnceAtLoad();
    void pictureIsDrawnAtTheWindowsRatio();
    void firstFrameIsComplete();
    void growingKeepsTheDrawingAtTopLeft();
    void leftClickRequestsContinue();
    void otherMouseActionsDoNothing_data();
    void otherMouseActionsDoNothing();
    void keysDoNothing_data();
    void keysDoNothing();
};

void TradeMarkTest::columnRule_data()
{
    QTest::addColumn<QPointF>("current");
    QTest::addColumn<int>("column");
    QTest::addColumn<QPointF>("expected");

    // Column width 7, line height 13.
    QTest::newRow("right of the column's start: next line") << QPointF(320, 240) << 39 << QPointF(266, 253);
    QTest::newRow("a fraction right of the start: next line") << QPointF(266.5, 100) << 39 << QPointF(266, 113);
    QTest::newRow("exactly at the start: same line") << QPointF(266, 100) << 39 << QPointF(266, 100);
    QTest::newRow("left of the start: same line") << QPointF(0, 253) << 9 << QPointF(56, 253);
    QTest::newRow("column 1 from the left edge: same line") << QPointF(0, 0) << 1 << QPointF(0, 0);
    QTest::newRow("column 1 from any x right of 0: next line") << QPointF(1, 0) << 1 << QPointF(0, 13);
}

void TradeMarkTest::columnRule()
{
    QFETCH(QPointF, current);
    QFETCH(int, column);
    QFETCH(QPointF, expected);
    QCOMPARE(radixel::ColumnStart(current, column, 7, 13), expected);
}

void TradeMarkTest::lineEndReturnsToTheLeftEdge()
{
    QCOMPARE(radixel::EndLine(QPointF(320, 240), 13), QPointF(0, 253));
    QCOMPARE(radixel::EndLine(QPointF(0, 0), 13), QPointF(0, 13));

    QImage image = BlankImage();
    QPainter painter(&image);
    painter.setFont(TitleFont());
    const QFontMetrics metrics(TitleFont(), &image);
    const QPointF after = radixel::PrintAtColumn(painter, metrics, QPointF(320, 240), 39, QStringLiteral("X"));
    QCOMPARE(after, QPointF(0, 240 + 2 * metrics.height()));
}

void TradeMarkTest::figureBandBounds()
{
    QImage image = BlankImage();
    QPainter painter(&image);
    radixel::DrawSweptFigures(painter, QPointF(0, 0));
    painter.end();

    const QRect band = BoundsOf(image, radixel::kFigureColour);
    QVERIFY(!band.isEmpty());
    // Within the band, one pixel of raster rule allowed each side.
    QVERIFY2(band.left() >= 39 && band.left() <= 41, qPrintable(QString::number(band.left())));
    QVERIFY2(band.right() >= 619 && band.right() <= 621, qPrintable(QString::number(band.right())));
    QVERIFY2(band.top() >= 214 && band.top() <= 216, qPrintable(QString::number(band.top())));
    QVERIFY2(band.bottom() >= 264 && band.bottom() <= 266, qPrintable(QString::number(band.bottom())));

    // The bodies merge into one solid bar from the first to the last figure.
    for (int x = 50; x <= 605; ++x)
        QCOMPARE(image.pixelColor(x, 240), radixel::kFigureColour);
}

void TradeMarkTest::figureBandEqualsEachFigureDrawn()
{
    // At ratio 1, where the band is drawn as spans of the first figure's rows.
    QImage band = BlankImage();
    QPainter painter(&band);
    radixel::DrawSweptFigures(painter, QPointF(0, 0));
    painter.end();

    // The figure's seven parts at every x, one after another.
    QImage figures = BlankImage();
    QPainter reference(&figures);
    reference.setPen(QPen(radixel::kFigureColour, 1, Qt::SolidLine));
    for (int i = 50; i <= 605; ++i) {
        const qreal x = i;
        reference.drawEllipse(QPointF(x, 225), 10, 10);
        reference.drawLine(QPointF(x, 225), QPointF(x, 245));
        reference.drawLine(QPointF(x - 5, 232), QPointF(x + 5, 232));
        reference.drawLine(QPointF(x - 5, 232), QPointF(x - 10, 240));
        reference.drawLine(QPointF(x + 5, 232), QPointF(x + 15, 240));
        reference.drawLine(QPointF(x, 245), QPointF(x - 8, 265));
        reference.drawLine(QPointF(x, 245), QPointF(x + 8, 265));
    }
    reference.end();
    QCOMPARE(band, figures);
}

void TradeMarkTest::ellipseFamilyBounds()
{
    QImage image = BlankImage();
    QPainter painter(&image);
    radixel::DrawEllipseFamily(painter, QPointF(0, 0));
    painter.end();

    const QRect family = BoundsOf(image, radixel::kEllipseColour);
    QVERIFY(!family.isEmpty());
    QVERIFY2(family.left() >= 119 && family.left() <= 121, qPrintable(QString::number(family.left())));
    QVERIFY2(family.right() >= 519 && family.right() <= 521, qPrintable(QString::number(family.right())));
    QVERIFY2(family.top() >= 39 && family.top() <= 41, qPrintable(QString::number(family.top())));
    QVERIFY2(family.bottom() >= 439 && family.bottom() <= 441, qPrintable(QString::number(family.bottom())));

    // The narrowest ellipse, 2 px each side of x = 320, leaves its centre open.
    const int middle = 240;
    QCOMPARE(image.pixelColor(320, middle), radixel::kTitleBackground);
    const auto drawnNear = [&](int x) {
        return image.pixelColor(x - 1, middle) == radixel::kEllipseColour
               || image.pixelColor(x, middle) == radixel::kEllipseColour
               || image.pixelColor(x + 1, middle) == radixel::kEllipseColour;
    };
    QVERIFY(drawnNear(318));
    QVERIFY(drawnNear(322));
    // All of them meet at the top and bottom of x = 320.
    QVERIFY(drawnNear(320) || image.pixelColor(320, 40) == radixel::kEllipseColour);
    QCOMPARE(image.pixelColor(320, family.top()), radixel::kEllipseColour);
    // The circle: its leftmost and rightmost points on the centre rows.
    QVERIFY(drawnNear(120));
    QVERIFY(drawnNear(520));
}

void TradeMarkTest::drawingPositionAfterEachStep()
{
    QImage image = BlankImage();
    QPainter painter(&image);
    painter.setFont(TitleFont());
    const QFontMetrics metrics(TitleFont(), &image);
    const int h = metrics.height();

    // The last part of the last figure: the right leg's end.
    const QPointF afterFigures = radixel::DrawSweptFigures(painter, QPointF(0, 0));
    QCOMPARE(afterFigures, QPointF(613, 265));
    const QPointF afterEllipses = radixel::DrawEllipseFamily(painter, afterFigures);
    QCOMPARE(afterEllipses, QPointF(320, 240));
    // Two printed lines, six empty, two printed: ten line heights below the
    // first line's top, which is one line below y = 240.
    const QPointF afterText = radixel::PrintTitleText(painter, metrics, afterEllipses, radixel::kTitleText);
    QCOMPARE(afterText, QPointF(0, 240 + 11 * h));
}

void TradeMarkTest::shapesUseTheirExactColours()
{
    // Shapes alone, unsmoothed: background, figure and ellipse colours only.
    QImage shapes = BlankImage();
    QPainter painter(&shapes);
    radixel::DrawEllipseFamily(painter, radixel::DrawSweptFigures(painter, QPointF(0, 0)));
    painter.end();
    QPoint stray;
    QVERIFY2(OnlyColours(shapes, {radixel::kTitleBackground, radixel::kFigureColour, radixel::kEllipseColour}, &stray),
             qPrintable(QStringLiteral("pixel (%1,%2) is %3")
                            .arg(stray.x())
                            .arg(stray.y())
                            .arg(shapes.pixelColor(stray).name())));
    // Each part is drawn, none painted over entirely.
    const QImage image = radixel::RenderTitle(kPictureSize, 1.0, TitleFont());
    QVERIFY(!BoundsOf(image, radixel::kFigureColour).isEmpty());
    QVERIFY(!BoundsOf(image, radixel::kEllipseColour).isEmpty());
    QVERIFY(!BoundsOf(image, radixel::kTitleText).isEmpty());
    // Outside both figures and ellipses the background stays.
    QCOMPARE(image.pixelColor(10, 10), radixel::kTitleBackground);
    QCOMPARE(image.pixelColor(640, 450), radixel::kTitleBackground);
}

void TradeMarkTest::textLinesFollowTheColumnRule()
{
    const QImage image = radixel::RenderTitle(kPictureSize, 1.0, TitleFont());
    const QFontMetrics metrics(TitleFont(), &image);
    const int w = metrics.averageCharWidth();
    const int h = metrics.height();

    const std::vector<RowRun> lines = RowRunsOf(image, radixel::kTitleText);
    QCOMPARE(lines.size(), std::size_t(4));
    const RowRun &title = lines[0];
    const RowRun &author = lines[1];
    const RowRun &prompt = lines[2];
    const RowRun &proceed = lines[3];

    // Every line starts with a capital, so glyph tops sit the same distance below text tops.
    const int capitalOffset = title.top - (240 + h);
    QVERIFY2(capitalOffset >= 0 && capitalOffset < h, qPrintable(QString::number(capitalOffset)));
    QVERIFY(title.top > 240);
    QCOMPARE(author.top - title.top, h);
    QCOMPARE(prompt.top - author.top, 7 * h);
    QCOMPARE(proceed.top - prompt.top, h);

    // Each starts at its column, right of the band's middle for the first line.
    const std::pair<const RowRun *, int> columns[] = {{&title, 39}, {&author, 9}, {&prompt, 14}, {&proceed, 28}};
    for (const auto &[line, column] : columns) {
        const int start = (column - 1) * w;
        QVERIFY2(line->left >= start && line->left < start + w,
                 qPrintable(QStringLiteral("column %1: left %2, start %3").arg(column).arg(line->left).arg(start)));
    }
    QVERIFY(title.left >= 38 * w);
}

void TradeMarkTest::textIsTransparent()
{
    // Text only mixes red into what lies beneath: no background box, no other colour.
    const QImage image = radixel::RenderTitle(kPictureSize, 1.0, TitleFont());
    QImage shapes = BlankImage();
    QPainter painter(&shapes);
    radixel::DrawEllipseFamily(painter, radixel::DrawSweptFigures(painter, QPointF(0, 0)));
    painter.end();

    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor drawn = image.pixelColor(x, y);
            const QColor beneath = shapes.pixelColor(x, y);
            if (drawn == beneath)
                continue;
            const bool redOverBeneath = drawn.green() == 0 && drawn.red() >= beneath.red()
                                        && drawn.blue() <= beneath.blue();
            QVERIFY2(redOverBeneath, qPrintable(QStringLiteral("pixel (%1,%2): %3 over %4")
                                                    .arg(x)
                                                    .arg(y)
                                                    .arg(drawn.name(), beneath.name())));
        }

    // The first line is printed over the band, which shows between its letters.
    const QFontMetrics metrics(TitleFont(), &image);
    const int top = 240 + metrics.height();
    const int left = 38 * metrics.averageCharWidth();
    const int right = left + metrics.horizontalAdvance(QStringLiteral("RADIXEL  Ver. " RADIXEL_VERSION));
    QVERIFY(top < 265);
    bool bandShows = false;
    for (int x = left; x < right; ++x)
        bandShows = bandShows || image.pixelColor(x, top + metrics.ascent() - 1) == radixel::kFigureColour;
    QVERIFY(bandShows);
}

void TradeMarkTest::wholeRatioEnlargesTheShapesPixelForPixel_data()
{
    QTest::addColumn<int>("ratio");
    QTest::newRow("device pixel ratio 2") << 2;
    QTest::newRow("device pixel ratio 3") << 3;
}

void TradeMarkTest::wholeRatioEnlargesTheShapesPixelForPixel()
{
    QFETCH(int, ratio);
    const QImage image = radixel::RenderTitle(kPictureSize, ratio, TitleFont());
    QCOMPARE(image.size(), kPictureSize * ratio);
    QCOMPARE(image.devicePixelRatio(), qreal(ratio));
    QString fault;
    QVERIFY2(ShapesEnlargedPixelForPixel(image, TitleFont(), &fault), qPrintable(fault));
    QVERIFY2(TextDrawnAtFullRatio(image), "every block of device pixels under the text is one colour");
}

void TradeMarkTest::storedShapesEqualTheDrawing_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("96 DPI picture") << kPictureSize << 1.0;
    QTest::newRow("120 DPI picture, larger") << QSize(829, 581) << 1.0;
    // Smaller than the shapes: drawn and clipped at load instead.
    QTest::newRow("72 DPI picture, clipping the shapes") << QSize(497, 349) << 1.0;
    // The shapes stored at ratio 1 fit this image too, yet are not its drawing.
    QTest::newRow("fractional ratio 1.5") << kPictureSize << 1.5;
}

// The title made at load, with the shapes copied from the build's drawing where it
// holds for the image, is the title drawn now at the image's ratio.
void TradeMarkTest::storedShapesEqualTheDrawing()
{
    QFETCH(QSize, size);
    QFETCH(qreal, ratio);
    QImage drawn = radixel::NewPictureImage(size, ratio, radixel::kTitleBackground);
    QPainter painter(&drawn);
    const QPointF end = radixel::DrawEllipseFamily(painter, radixel::DrawSweptFigures(painter, QPointF(0, 0)));
    painter.setFont(TitleFont());
    radixel::PrintTitleText(painter, QFontMetrics(TitleFont(), &drawn), end, radixel::kTitleText);
    painter.end();
    const QImage rendered = radixel::RenderTitle(size, ratio, TitleFont());
    const QString difference = FirstDifference(rendered, drawn);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QCOMPARE(rendered, drawn);
}

void TradeMarkTest::storedTitleEqualsTheDrawing_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("ratio");
    for (const int ratio : radixel::kStoredTitleRatios) {
        QTest::addRow("ratio %d, 96 DPI picture", ratio) << kPictureSize << ratio;
        QTest::addRow("ratio %d, wider and taller picture", ratio) << QSize(829, 581) << ratio;
    }
}

// The whole title copied at load from the build's drawing is the title drawn now.
void TradeMarkTest::storedTitleEqualsTheDrawing()
{
    QFETCH(QSize, size);
    QFETCH(int, ratio);
    const QImage stored = radixel::StoredTitle(size, ratio);
    QVERIFY2(!stored.isNull(), "no stored title at the toolkit's standard 96 DPI");
    QCOMPARE(stored.size(), size * ratio);
    QCOMPARE(stored.devicePixelRatio(), qreal(ratio));
    QString why;
    if (!BuildsFontHere(&why))
        QSKIP(qPrintable(why));
    QCOMPARE(stored, radixel::RenderTitle(size, ratio, TitleFont()));
}

void TradeMarkTest::noStoredTitleWhereItWouldDiffer_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("fractional ratio 1.5") << kPictureSize << 1.5;
    QTest::newRow("ratio 3") << kPictureSize << 3.0;
    QTest::newRow("picture smaller than the drawing") << QSize(497, 349) << 1.0;
}

// There the title is drawn at load: a stored one would be scaled, misplaced or unclipped.
void TradeMarkTest::noStoredTitleWhereItWouldDiffer()
{
    QFETCH(QSize, size);
    QFETCH(qreal, ratio);
    QVERIFY(radixel::StoredTitle(size, ratio).isNull());
}

void TradeMarkTest::storedTextHoldsOnlyAtItsResolution_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<bool>("copied");
    const QString title = radixel::StoredTitleResource(1);
    const QString shapes = QString::fromLatin1(radixel::kTitleShapesResource);
    QTest::newRow("whole title on a 96 DPI image") << title << 96 << true;
    // Where the screen's DPI is not scaled away, a new image takes it: the text drawn at 96 would be too small.
    QTest::newRow("whole title on a 120 DPI image") << title << 120 << false;
    QTest::newRow("shapes alone on a 120 DPI image, pixels at any resolution") << shapes << 120 << true;
}

void TradeMarkTest::storedTextHoldsOnlyAtItsResolution()
{
    QFETCH(QString, resource);
    QFETCH(int, dpi);
    QFETCH(bool, copied);
    QImage image = radixel::NewPictureImage(kPictureSize, 1.0, radixel::kTitleBackground);
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    QPointF end;
    QCOMPARE(radixel::CopyTitlePicture(resource, image, &end), copied);
}

void TradeMarkTest::captionFrameAndFont()
{
    TradeMark title;
    QCOMPARE(title.windowTitle(), QStringLiteral("Trade Mark"));
    // A normal window: GNOME's and KDE's window managers give a tool window no keyboard and no taskbar entry.
    QCOMPARE(title.windowType(), Qt::Window);
    const Qt::WindowFlags flags = title.windowFlags();
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::MSWindowsFixedSizeDialogHint));

    QCOMPARE(title.font().pointSizeF(), 8.25);
    QVERIFY(title.font().bold());
    QCOMPARE(title.font(), radixel::MsSansSerif(8.25, radixel::FontStyle::Bold));
    QCOMPARE(title.picture1()->font(), title.font());
}

void TradeMarkTest::placedAtTheCentreOfTheScreen()
{
    TradeMark title;
    title.show();
    QVERIFY(QTest::qWaitForWindowExposed(&title));
    // Centred where it fits; on a screen smaller than the window, at the available area's corner.
    const radixel::ScreenMetrics screen = radixel::ScreenMetricsOf(&title);
    const QRect design = radixel::CentredFrame(screen, QSize(9945, 6960));
    QCOMPARE(title.frameGeometry(),
             radixel::PlacedFrame(design, design.size(), radixel::WindowAnchor::Centred, screen.available));
    if (screen.available.contains(design))
        QCOMPARE(title.frameGeometry(), design);
}

void TradeMarkTest::pictureCoversTheClient()
{
    TradeMark title;
    title.show();
    QVERIFY(QTest::qWaitForWindowExposed(&title));
    PictureBox *picture = title.picture1();
    QCOMPARE(picture->objectName(), QStringLiteral("Picture1"));
    QCOMPARE(title.findChild<PictureBox *>(QStringLiteral("Picture1")), picture);
    QCOMPARE(picture->geometry().topLeft(), QPoint(0, 0));
    QCOMPARE(picture->width(), title.width());
    QCOMPARE(picture->height(), radixel::TwipsToPixels(6975, radixel::LogicalDpi(&title).y));
    QVERIFY(picture->height() >= title.height());
    QCOMPARE(picture->palette().color(QPalette::Window), QColor(0, 0, 255));
    QCOMPARE(picture->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

void TradeMarkTest::imageIsMadeOnceAtLoad()
{
    TradeMark title;
    const QImage atLoad = title.picture1()->image();
    QVERIFY(!atLoad.isNull());
    QCOMPARE(atLoad.size(), title.picture1()->size() * title.picture1()->devicePixelRatioF());
    // The same drawing as the drawing functions make, in the fonts at hand where
    // they are the build's; else the stored one where there is one.
    const QSize size = title.picture1()->size();
    QImage expected = radixel::StoredTitle(size, atLoad.devicePixelRatio());
    QString why;
    if (expected.isNull() || BuildsFontHere(&why))
        expected = radixel::RenderTitle(size, atLoad.devicePixelRatio(), title.picture1()->font());
    QCOMPARE(atLoad, expected);

    title.show();
    QVERIFY(QTest::qWaitForWindowExposed(&title));
    title.hide();
    title.show();
    title.resize(title.size() + QSize(40, 0));
    QTest::qWait(10);
    QCOMPARE(title.picture1()->image().cacheKey(), atLoad.cacheKey());
}

void TradeMarkTest::pictureIsDrawnAtTheWindowsRatio()
{
    // ctest runs this once more under QT_SCALE_FACTOR=2: the title window as users
    // see it on a screen at ratio 2.
    TradeMark title;
    const PictureBox *picture = title.picture1();
    const qreal ratio = picture->devicePixelRatioF();
    QCOMPARE(ratio, qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble());
    const QImage image = picture->image();
    QCOMPARE(image.devicePixelRatio(), ratio);
    QCOMPARE(image.size(), picture->size() * ratio);
    QString fault;
    QVERIFY2(ShapesEnlargedPixelForPixel(image, picture->font(), &fault), qPrintable(fault));
    if (ratio > 1)
        QVERIFY2(TextDrawnAtFullRatio(image), "every block of device pixels under the text is one colour");
}

void TradeMarkTest::firstFrameIsComplete()
{
    TradeMark title;
    title.show();
    QVERIFY(QTest::qWaitForWindowExposed(&title));
    const QImage frame = title.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage stored = title.picture1()->image();
    const QRect shown(QPoint(0, 0), title.size().boundedTo(stored.size()));
    QCOMPARE(Region(frame, shown), Region(stored, shown));
}

void TradeMarkTest::growingKeepsTheDrawingAtTopLeft()
{
    TradeMark title;
    title.show();
    QVERIFY(QTest::qWaitForWindowExposed(&title));
    const QImage stored = title.picture1()->image();
    const QSize before = title.size();
    title.resize(before.width() + 100, before.height());
    QTRY_COMPARE(title.picture1()->width(), before.width() + 100);
    QCOMPARE(title.picture1()->height(), radixel::TwipsToPixels(6975, radixel::LogicalDpi(&title).y));

    const QImage frame = title.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect drawing(QPoint(0, 0), before.boundedTo(stored.size()));
    QCOMPARE(Region(frame, drawing), Region(stored, drawing));
    for (int y = 0; y < title.height(); y += 7)
        for (int x = stored.width(); x < title.width(); x += 3)
            QCOMPARE(frame.pixelColor(x, y), QColor(0, 0, 255));

    // Taller than the picture: it stretches, so the window's own ground never shows.
    title.resize(before.width(), 700);
    QTRY_COMPARE(title.picture1()->height(), 700);
    const QImage tall = title.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(tall.pixelColor(before.width() / 2, 690), QColor(0, 0, 255));

    // Shrinking and growing back shows the same drawing again.
    title.resize(300, 200);
    QTRY_COMPARE(title.picture1()->width(), 300);
    title.resize(before);
    QTRY_COMPARE(title.picture1()->width(), before.width());
    const QImage again = title.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(Region(again, drawing), Region(stored, drawing));
}

void TradeMarkTest::leftClickRequestsContinue()
{
    TradeMark title;
    title.show();
    QVERIFY(QTest::qWaitForWindowExposed(&title));
    QSignalSpy spy(&title, &TradeMark::continueRequested);
    QTest::mouseClick(title.picture1(), Qt::LeftButton, Qt::NoModifier, QPoint(320, 240));
    QCOMPARE(spy.count(), 1);
    // A click anywhere on the picture, corner included.
    QTest::mouseClick(title.picture1(), Qt::LeftButton, Qt::NoModifier, QPoint(0, 0));
    QCOMPARE(spy.count(), 2);
}

void TradeMarkTest::otherMouseActionsDoNothing_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("releaseAt");

    QTest::newRow("right button") << Qt::RightButton << QPoint(320, 240);
    QTest::newRow("middle button") << Qt::MiddleButton << QPoint(320, 240);
    QTest::newRow("left pressed, released off the picture") << Qt::LeftButton << QPoint(-20, -20);
}

void TradeMarkTest::otherMouseActionsDoNothing()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, releaseAt);
    TradeMark title;
    title.show();
    QVERIFY(QTest::qWaitForWindowExposed(&title));
    QSignalSpy spy(&title, &TradeMark::continueRequested);
    QTest::mousePress(title.picture1(), button, Qt::NoModifier, QPoint(320, 240));
    QTest::mouseRelease(title.picture1(), button, Qt::NoModifier, releaseAt);
    QCOMPARE(spy.count(), 0);
    QVERIFY(title.isVisible());
}

void TradeMarkTest::keysDoNothing_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("Return") << Qt::Key_Return;
    QTest::newRow("Space") << Qt::Key_Space;
    QTest::newRow("Escape") << Qt::Key_Escape;
    QTest::newRow("letter") << Qt::Key_A;
}

void TradeMarkTest::keysDoNothing()
{
    QFETCH(Qt::Key, key);
    TradeMark title;
    title.show();
    QVERIFY(QTest::qWaitForWindowExposed(&title));
    const QImage before = title.picture1()->image();
    QSignalSpy spy(&title, &TradeMark::continueRequested);
    QTest::keyClick(&title, key);
    QTest::keyClick(title.picture1(), key);
    QCOMPARE(spy.count(), 0);
    QVERIFY(title.isVisible());
    QCOMPARE(title.picture1()->image(), before);
}

QTEST_MAIN(TradeMarkTest)
#include "trademark_test.moc"
