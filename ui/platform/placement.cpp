// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "placement.h"

#include "frame_extents.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <optional>

namespace radixel {

namespace {

QScreen *ScreenOf(const QWidget *widget)
{
    QScreen *screen = widget ? widget->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

// The toolkit's frame round the window: its platform window's, which the widget's
// frame geometry takes up only at its next move or resize (Qt 6.11 on Wayland).
QMargins FrameMargins(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

// The window's menu bar and the controls that its client area has to hold.
ClientContents ContentsOf(const QWidget *window, const QWidget *controls, QSize margin)
{
    ClientContents contents;
    if (!controls)
        return contents;
    contents.margin = margin;
    const auto *bar = window->findChild<QMenuBar *>(QString(), Qt::FindDirectChildrenOnly);
    if (bar && controls != window) {
        // The height that the window's layout gives the bar at the window's width.
        const int height = bar->heightForWidth(std::max(window->width(), bar->minimumWidth()));
        contents.menuBarHeight = height > 0 ? height : bar->sizeHint().height();
    }
    for (const QWidget *child : controls->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        const bool hidden = child->isHidden() && child->testAttribute(Qt::WA_WState_ExplicitShowHide);
        if (!child->isWindow() && child != bar && !hidden)
            contents.controls |= child->geometry();
    }
    return contents;
}

// Resizes the window's client area so that frame plus client make the outer
// size, or more where the controls need it, and puts the frame at its place on
// the screen; until the frame is known it counts as none. A frame is acted on
// only once it is final: on X11 the window manager's _NET_FRAME_EXTENTS. Before the
// window is mapped it is sized for the frame that the window manager announces
// where it answers a request for it, else for the frame it gave the last window of
// the same kind, so that the window is mapped at its final size; the frame it
// reports once it has framed the window corrects that where it differs. Elsewhere
// the toolkit's frame, once it is no longer negative. Qt's own frame on X11 passes
// through steps (a 1 x 1 frame, the client's move inside it) that are not the
// frame the window gets.
class OuterGeometryKeeper : public QObject, public QAbstractNativeEventFilter
{
public:
    OuterGeometryKeeper(QWidget *window, const ScreenMetrics &screen, QRect designFrame, WindowAnchor anchor,
                        WindowSizing sizing, const QWidget *controls, FrameSource &frames)
        : QObject(window), m_window(window), m_controls(controls), m_frames(frames), m_design(designFrame),
          m_available(screen.available), m_margin(TwipsSize(screen.dpi, kClientMarginTwips, kClientMarginTwips)),
          m_anchor(anchor), m_sizing(sizing)
    {
        const FrameSource::Support support = frames.support();
        m_fromWindowManager = support.reported;
        m_answered = support.answersRequest;
        if (m_fromWindowManager)
            QCoreApplication::instance()->installNativeEventFilter(this);
        if (m_answered) {
            // Asked now, read when the window is shown: the window manager answers
            // while the window draws its contents.
            frames.request(window);
            m_answerDue = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
        }
        window->installEventFilter(this);
        apply(QMargins());
    }

    ~OuterGeometryKeeper() override
    {
        if (m_fromWindowManager)
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window)
            return false;
        if (m_fromWindowManager) {
            // Sent before the window is mapped: it is mapped at the size for the frame it will get.
            if (event->type() == QEvent::Show) {
                m_window->removeEventFilter(this);
                if (const std::optional<QMargins> frame = expectedFrame())
                    apply(*frame);
            }
            return false;
        }
        // Qt 6.11's Wayland decoration has its margins only after the show, before
        // the first frame, with no move or resize to tell of them: the update before
        // that frame does. Only that one: a frame the compositor draws keeps the
        // filter on, and later updates come with every paint.
        const bool firstUpdate = event->type() == QEvent::UpdateRequest && !m_updated;
        if (event->type() == QEvent::UpdateRequest)
            m_updated = true;
        if (event->type() == QEvent::Show || event->type() == QEvent::Move || event->type() == QEvent::Resize
            || firstUpdate) {
            const QMargins frame = FrameMargins(m_window);
            if (frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 && frame.bottom() >= 0)
                apply(frame);
            // Done once the frame has both a width and a height.
            if (m_frame.left() + m_frame.right() > 0 && m_frame.top() + m_frame.bottom() > 0)
                m_window->removeEventFilter(this);
        }
        return false;
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (!m_window)
            return false;
        const std::optional<FrameSource::Change> change = m_frames.changedFrame(eventType, message, m_window);
        if (change && (change->framed || Believed(change->frame, m_frames.seenFor(m_window))))
            apply(change->frame);
        return false;
    }

private:
    // Whether the window manager's answer to a request for the frame holds, beside the
    // frame it gave the last window of the kind. An answer of no frame at all does not:
    // mutter answers so for a window whose title bar has no buttons (it misreads the
    // toolkit's Motif hints for one), then frames it.
    static bool Believed(QMargins answer, const std::optional<QMargins> &seen)
    {
        return !(answer.isNull() && seen && !seen->isNull());
    }

    // The frame the window manager will give the window: its answer, else the frame
    // it gave the last window of the kind; nothing where neither is known.
    std::optional<QMargins> expectedFrame() const
    {
        const std::optional<QMargins> seen = m_frames.seenFor(m_window);
        if (m_answered) {
            const std::optional<QMargins> answer = m_frames.announced(m_window, m_answerDue);
            if (answer && Believed(*answer, seen))
                return answer;
        }
        return seen;
    }

    // Acts only when the frame changes, so a resize by the user is never undone.
    void apply(QMargins frame)
    {
        if (m_applying || (m_placed && frame == m_frame))
            return;
        m_applying = true;
        m_placed = true;
        m_frame = frame;
        const QSize client = FittedClientSize(m_design.size(), frame, ContentsOf(m_window, m_controls, m_margin));
        const QRect placed = PlacedFrame(m_design, client.grownBy(frame), m_anchor, m_available);
        if (m_sizing == WindowSizing::Fixed)
            m_window->setFixedSize(client);
        // The client's own place, which needs no frame that the toolkit may not know yet.
        m_window->setGeometry(QRect(placed.topLeft() + QPoint(frame.left(), frame.top()), client));
        m_applying = false;
    }

    QPointer<QWidget> m_window;
    QPointer<const QWidget> m_controls;
    FrameSource &m_frames;
    QRect m_design;
    QRect m_available;
    QSize m_margin;
    WindowAnchor m_anchor;
    WindowSizing m_sizing;
    bool m_fromWindowManager = false;
    bool m_answered = false;
    // Whether the window has had its first update, before its first frame.
    bool m_updated = false;
    std::chrono::steady_clock::time_point m_answerDue;
    QMargins m_frame;
    bool m_placed = false;
    bool m_applying = false;
};

} // namespace

QPoint CentredTwips(QSize screenTwips, QSize windowTwips)
{
    // Integer division drops the remainder, also for the negative differences of a tiny screen.
    return QPoint((screenTwips.width() - windowTwips.width()) / 2, (screenTwips.height() - windowTwips.height()) / 2);
}

QRect CentredFrame(const ScreenMetrics &screen, QSize outerTwips)
{
    const QSize screenTwips = PixelsToTwips(screen.geometry.size(), screen.dpi);
    return FrameAt(screen, CentredTwips(screenTwips, outerTwips), outerTwips);
}

QRect FrameAt(const ScreenMetrics &screen, QPoint topLeftTwips, QSize outerTwips)
{
    return QRect(screen.geometry.topLeft() + TwipsPoint(screen.dpi, topLeftTwips.x(), topLeftTwips.y()),
                 TwipsSize(screen.dpi, outerTwips.width(), outerTwips.height()));
}

QSize ClientSize(QSize outer, QMargins frame)
{
    // A negative margin is no frame: the client never grows past the outer size for it.
    const QMargins kept(std::max(0, frame.left()), std::max(0, frame.top()), std::max(0, frame.right()),
                        std::max(0, frame.bottom()));
    return QSize(std::max(0, outer.width() - kept.left() - kept.right()),
                 std::max(0, outer.height() - kept.top() - kept.bottom()));
}

QSize FittedClientSize(QSize outer, QMargins frame, const ClientContents &contents)
{
    const QSize client = ClientSize(outer, frame);
    if (contents.controls.isEmpty())
        return client.expandedTo(QSize(0, contents.menuBarHeight));
    const QRect &controls = contents.controls;
    return client.expandedTo(QSize(controls.x() + controls.width() + contents.margin.width(),
                                   contents.menuBarHeight + controls.y() + controls.height()
                                       + contents.margin.height()));
}

QRect PlacedFrame(QRect designFrame, QSize outer, WindowAnchor anchor, QRect available)
{
    QPoint topLeft = designFrame.topLeft();
    if (anchor == WindowAnchor::Centred)
        topLeft -= QPoint((outer.width() - designFrame.width()) / 2, (outer.height() - designFrame.height()) / 2);
    if (available.isEmpty())
        return QRect(topLeft, outer);
    // In from the right and the bottom first, so that the top-left corner wins
    // for a window larger than the area.
    const auto onto = [](int place, int size, int start, int length) {
        return std::max(std::min(place, start + length - size), start);
    };
    return QRect(onto(topLeft.x(), outer.width(), available.x(), available.width()),
                 onto(topLeft.y(), outer.height(), available.y(), available.height()), outer.width(), outer.height());
}

ScreenMetrics ScreenMetricsOf(const QWidget *widget)
{
    const QScreen *screen = ScreenOf(widget);
    if (!screen)
        return {QRect(0, 0, 1024, 768), Dpi{}, QRect(0, 0, 1024, 768)};
    return {screen->geometry(), Dpi{screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY()},
            screen->availableGeometry()};
}

Dpi LogicalDpi(const QWidget *widget)
{
    return ScreenMetricsOf(widget).dpi;
}

void CentreOnScreen(QWidget *window, const ScreenMetrics &screen, QSize outerTwips, WindowSizing sizing,
                    const QWidget *controls, FrameSource &frames)
{
    new OuterGeometryKeeper(window, screen, CentredFrame(screen, outerTwips), WindowAnchor::Centred, sizing, controls,
                            frames);
}

void PlaceOnScreen(QWidget *window, const ScreenMetrics &screen, QPoint topLeftTwips, QSize outerTwips,
                   WindowSizing sizing, const QWidget *controls, FrameSource &frames)
{
    new OuterGeometryKeeper(window, screen, FrameAt(screen, topLeftTwips, outerTwips), WindowAnchor::TopLeft, sizing,
                            controls, frames);
}

} // namespace radixel
