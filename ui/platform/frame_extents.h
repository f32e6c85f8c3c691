// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QMargins>

#include <optional>

class QWidget;

namespace radixel {

// What an X11 window manager says of a top-level window's frame, in the window's
// device-independent pixels. Elsewhere (Wayland, offscreen, a window manager
// that keeps no _NET_FRAME_EXTENTS) there is nothing to ask.
class WindowManagerFrame
{
public:
    // Whether the window manager reports frames with _NET_FRAME_EXTENTS, which it
    // writes once it has framed the window, and again when the frame changes.
    static bool reported();

    // The frame the window manager gives the unmapped window, asked for with
    // _NET_REQUEST_FRAME_EXTENTS; creates the window's native window, so that the
    // estimate sees its type and decorations. Waits up to 100 ms for the answer;
    // nothing when the window manager does not answer that request.
    static std::optional<QMargins> announced(QWidget *window);

    // The window's _NET_FRAME_EXTENTS as it stands; nothing until it is written.
    static std::optional<QMargins> current(const QWidget *window);

    // Whether a native event is the window manager writing the window's frame.
    static bool isChange(const void *xcbEvent, const QWidget *window);
};

} // namespace radixel
