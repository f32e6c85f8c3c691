// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QMargins>

#include <chrono>
#include <map>
#include <optional>
#include <utility>

class QWidget;

namespace radixel {

// What a window manager says of a top-level window's frame, in the window's
// device-independent pixels, and what it said of the windows framed before.
class FrameSource
{
public:
    // Whether the window manager reports frames, which it does once it has framed
    // the window and again when the frame changes, and whether it also answers a
    // request for the frame of a window not yet mapped.
    struct Support {
        bool reported = false;
        bool answersRequest = false;
    };

    virtual ~FrameSource() = default;

    virtual Support support() = 0;

    // Asks for the frame that the window manager will give the unmapped window;
    // creates the window's native window, so that the estimate sees its type and
    // decorations. Only where support() says it answers.
    virtual void request(QWidget *window) = 0;

    // The answer to request(), waited for until `deadline`; nothing if it has not come.
    virtual std::optional<QMargins> announced(const QWidget *window,
                                              std::chrono::steady_clock::time_point deadline) = 0;

    struct Change {
        QMargins frame;
        // Whether the window manager has mapped the window, which it does once it has
        // framed it; before that the frame can be its answer to request().
        bool framed = false;
    };

    // The window's frame, when a native event is the window manager writing it or
    // mapping the window. Kept for seenFor() once the window manager has framed the window.
    std::optional<Change> changedFrame(const QByteArray &eventType, const void *event, const QWidget *window);

    // The frame last given to a window that asks for the same decoration on the
    // same screen scale: a window manager frames such windows alike. Nothing
    // before the first is framed.
    std::optional<QMargins> seenFor(const QWidget *window) const;

protected:
    // The frame that a native event writes, or finds written, for the window; nothing for any other event.
    virtual std::optional<Change> readChange(const QByteArray &eventType, const void *event,
                                             const QWidget *window) = 0;

private:
    using Kind = std::pair<int, qreal>;
    static Kind KindOf(const QWidget *window);

    std::map<Kind, QMargins> m_seen;
};

// The window manager of the program's X11 display, which reports frames with
// _NET_FRAME_EXTENTS and answers _NET_REQUEST_FRAME_EXTENTS where it lists them in
// _NET_SUPPORTED, which support() reads again for every window: a window manager
// started or replaced after the program connected lists other names. Elsewhere
// (Wayland, offscreen, a window manager that keeps no _NET_FRAME_EXTENTS) there is
// nothing to ask. One for the program's run.
FrameSource &WindowManagerFrames();

// The window's _NET_FRAME_EXTENTS as it stands, in its device-independent pixels;
// nothing until the window manager writes it, and nothing off X11. Unlike Qt's
// frame geometry, which Qt reads only when the window moves or is resized, so
// that a window mapped at its final size can keep the frame seen before the
// window manager framed it.
std::optional<QMargins> ReportedFrame(const QWidget *window);

} // namespace radixel
