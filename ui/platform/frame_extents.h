// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QMargins>

#include <chrono>
#include <optional>

class QWidget;

namespace radixel {

// What an X11 window manager says of a top-level window's frame, in the window's
// device-independent pixels. Elsewhere (Wayland, offscreen, a window manager
// that keeps no _NET_FRAME_EXTENTS) there is nothing to ask.
class WindowManagerFrame
{
public:
    // What the window manager lists in _NET_SUPPORTED, read once: whether it reports
    // frames with _NET_FRAME_EXTENTS, which it writes once it has framed the window
    // and again when the frame changes, and whether it also answers
    // _NET_REQUEST_FRAME_EXTENTS for a window not yet mapped.
    struct Support {
        bool reported = false;
        bool answersRequest = false;
    };
    static Support support();

    // Asks the window manager, with _NET_REQUEST_FRAME_EXTENTS, for the frame it
    // will give the unmapped window; creates the window's native window, so that
    // the estimate sees its type and decorations. Only where support() says it answers.
    static void request(QWidget *window);

    // The answer to request(), waited for until `deadline`; nothing if it has not come.
    static std::optional<QMargins> announced(const QWidget *window, std::chrono::steady_clock::time_point deadline);

    // The window's _NET_FRAME_EXTENTS as it stands; nothing until it is written.
    static std::optional<QMargins> current(const QWidget *window);

    // Whether a native event is the window manager writing the window's frame.
    static bool isChange(const void *xcbEvent, const QWidget *window);
};

} // namespace radixel
