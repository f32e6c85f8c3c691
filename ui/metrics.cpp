/*
 * Converts between twips and pixels at a screen's logical resolution, builds the window font and
 * places windows by their outer size. Centring is worked out in twips by CentreOnScreen(), which
 * hands over to PlaceOnScreen() for the change to pixels and the screen's origin, and that to
 * SetOuterGeometry(). There a keeper object owned by the window listens to its events and fits the
 * client area once the frame's size is known.
 */
#include "metrics.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QStringList>
#include <QWidget>

#include <cmath>

namespace radixel {

namespace {

constexpr int kTwipsPerInch = 1440;

QScreen *ScreenOf(const QWidget *widget)
{
    // A null widget, or one without a screen, falls back to the primary screen; the result can
    // still be null, so the callers test it.
    QScreen *screen = widget ? widget->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

// Resizes the window's client area so that frame plus client make the outer
// size, once the frame is known; until then the client takes the whole size.
class OuterGeometryKeeper : public QObject
{
public:
    OuterGeometryKeeper(QWidget *window, QPoint frameTopLeft, QSize outerSize)
        : QObject(window), m_window(window), m_topLeft(frameTopLeft), m_outer(outerSize)
    {
        window->installEventFilter(this);
        apply();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && (event->type() == QEvent::Show || event->type() == QEvent::Move
                                    || event->type() == QEvent::Resize))
            apply();
        return false;
    }

private:
    // Acts only when the frame changes, so a resize by the user is never undone.
    void apply()
    {
        const QSize frame = m_window->frameGeometry().size() - m_window->geometry().size();
        // Resizing and moving a shown window send events that come back through the filter;
        // m_applying stops that recursion, and m_frame counts only once m_placed is set.
        if (m_applying || (m_placed && frame == m_frame))
            return;
        m_applying = true;
        m_placed = true;
        m_frame = frame;
        // With an outer size of 572 by 228 and a frame taking 8 by 27, the client gets 564 by 201.
        const QSize client = m_outer - frame;
        if (m_window->minimumSize() == m_window->maximumSize())
            m_window->setFixedSize(client); // a fixed window cannot be resized otherwise
        else
            m_window->resize(client);
        m_window->move(m_topLeft);
        m_applying = false;
        // isEmpty() is true while either side is 0, so the filter stays until the frame adds both
        // width and height.
        if (!frame.isEmpty())
            m_window->removeEventFilter(this);
    }

    QPointer<QWidget> m_window;
    QPoint m_topLeft;
    QSize m_outer;
    QSize m_frame;
    bool m_placed = false;
    bool m_applying = false;
};

} // namespace

int TwipsToPixels(int twips, qreal dotsPerInch)
{
    return static_cast<int>(std::lround(twips * dotsPerInch / kTwipsPerInch));
}

int PixelsToTwips(int pixels, qreal dotsPerInch)
{
    // The product is an int before the division; with 32 bits it fits up to 1491308 pixels.
    return static_cast<int>(std::lround(pixels * kTwipsPerInch / dotsPerInch));
}

qreal LogicalDpiX(const QWidget *widget)
{
    QScreen *screen = ScreenOf(widget);
    return screen ? screen->logicalDotsPerInchX() : 96.0;
}

qreal LogicalDpiY(const QWidget *widget)
{
    QScreen *screen = ScreenOf(widget);
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

QRect TwipsRect(const QWidget *widget, int left, int top, int width, int height)
{
    const qreal dx = LogicalDpiX(widget);
    const qreal dy = LogicalDpiY(widget);
    // Each value is rounded on its own, so edges can shift by a pixel: at 96 dpi left 10 and width
    // 10 give 1 + 1 = 2, though 20 twips alone give 1.
    return QRect(TwipsToPixels(left, dx), TwipsToPixels(top, dy), TwipsToPixels(width, dx),
                 TwipsToPixels(height, dy));
}

QSize TwipsSize(const QWidget *widget, int width, int height)
{
    return QSize(TwipsToPixels(width, LogicalDpiX(widget)), TwipsToPixels(height, LogicalDpiY(widget)));
}

QFont MsSansSerif(qreal pointSize, bool bold, bool italic)
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Arial"),
                      QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QPoint CentredTwips(QSize screenTwips, QSize windowTwips)
{
    // Integer division drops the remainder, also for the negative differences of a tiny screen.
    return QPoint((screenTwips.width() - windowTwips.width()) / 2, (screenTwips.height() - windowTwips.height()) / 2);
}

void SetOuterGeometry(QWidget *window, QPoint frameTopLeft, QSize outerSize)
{
    new OuterGeometryKeeper(window, frameTopLeft, outerSize);
}

void PlaceOnScreen(QWidget *window, QPoint topLeftTwips, int outerWidthTwips, int outerHeightTwips)
{
    QScreen *screen = ScreenOf(window);
    // A screen beside another does not start at 0, 0 of the desktop, so its own corner is added.
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    const QRect place = TwipsRect(window, topLeftTwips.x(), topLeftTwips.y(), outerWidthTwips, outerHeightTwips);
    SetOuterGeometry(window, origin + place.topLeft(), place.size());
}

void CentreOnScreen(QWidget *window, int outerWidthTwips, int outerHeightTwips)
{
    QScreen *screen = ScreenOf(window);
    // The whole screen counts, panels included. On 1024 by 768 at 96 dpi, which is 15360 by 11520
    // twips, a window of 8580 by 3420 goes to 3390, 4050, or pixel 226, 270.
    const QSize screenPixels = screen ? screen->geometry().size() : QSize(1024, 768);
    const QSize screenTwips(PixelsToTwips(screenPixels.width(), LogicalDpiX(window)),
                            PixelsToTwips(screenPixels.height(), LogicalDpiY(window)));
    PlaceOnScreen(window, CentredTwips(screenTwips, QSize(outerWidthTwips, outerHeightTwips)), outerWidthTwips,
                  outerHeightTwips);
}

} // namespace radixel
