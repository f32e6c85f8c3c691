// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

#include "frame_extents.h"
#include "twips.h"

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace radixel {

// The design's margin: its windows set their first controls this far from the
// client area's left edge, and the help view and the about box's first row as far
// from its top. A client area that has to grow keeps it right of and below the controls.
inline constexpr int kClientMarginTwips = 120;

// Whether the user may resize a window; a fixed one also keeps its size when its frame arrives.
enum class WindowSizing { Fixed, Sizable };

// Where a window's design puts it: centred on the screen, or at a fixed place from its top-left corner.
enum class WindowAnchor { Centred, TopLeft };

// What placing a window needs of its screen, in pixels on the desktop: the whole
// screen, which centring divides, and the part of it that windows may take.
struct ScreenMetrics {
    QRect geometry;
    Dpi dpi;
    QRect available;
};

// Top-left corner in twips that centres a window of the given outer size:
// (screen - window) div 2, in whole twips, the remainder dropped towards zero.
QPoint CentredTwips(QSize screenTwips, QSize windowTwips);

// The frame's rectangle in pixels of a window of the given outer size in twips,
// centred on the screen, or with its top-left corner at a point in twips from
// the screen's top-left corner.
QRect CentredFrame(const ScreenMetrics &screen, QSize outerTwips);
QRect FrameAt(const ScreenMetrics &screen, QPoint topLeftTwips, QSize outerTwips);

// The client size that the frame's margins make up to the outer size; never negative,
// and never more than the outer size: a negative margin counts as none.
QSize ClientSize(QSize outer, QMargins frame);

// What a window's client area has to hold, in pixels: a menu bar across its top
// and, under the bar, its controls with a margin kept clear right of and below them.
struct ClientContents {
    int menuBarHeight = 0;
    // Bounds of the controls, from the top-left corner under the menu bar; none when empty.
    QRect controls;
    QSize margin;
};

// The client size of a window whose frame has the given margins: what the design's
// outer size leaves inside the frame, grown on each axis where that would not hold
// the contents. The outer size is then the client size plus the frame.
QSize FittedClientSize(QSize outer, QMargins frame, const ClientContents &contents);

// The frame's rectangle of a window whose design frame grew to `outer` pixels:
// about its centre when centred, else to the right and down from its corner; then
// moved onto the available area, whole where it fits there, else with its
// top-left corner at the area's, so no part is ever above or left of the area.
QRect PlacedFrame(QRect designFrame, QSize outer, WindowAnchor anchor, QRect available);

// The screen the widget is on, or the primary screen; 96 DPI with no screen at all.
ScreenMetrics ScreenMetricsOf(const QWidget *widget);
Dpi LogicalDpi(const QWidget *widget);

// Gives a top-level window its frame's place and outer size on the given screen
// (the program passes ScreenMetricsOf the window): centred on the whole screen or
// at its place from the screen's corner, and kept on the available area. Where the
// window manager tells the frame before the window is mapped, or told it for a
// window of the same kind before, the window is mapped at its final size; elsewhere
// the client size is corrected once the frame is final, and again only when the
// frame changes; a resize by the user is kept. `frames` tells the frame. The children of
// `controls`, a widget set under the window's menu bar (or the window itself),
// are the controls that the client area grows to hold; with none, it holds what
// the outer size leaves.
void CentreOnScreen(QWidget *window, const ScreenMetrics &screen, QSize outerTwips, WindowSizing sizing,
                    const QWidget *controls = nullptr, FrameSource &frames = WindowManagerFrames());
void PlaceOnScreen(QWidget *window, const ScreenMetrics &screen, QPoint topLeftTwips, QSize outerTwips,
                   WindowSizing sizing, const QWidget *controls = nullptr, FrameSource &frames = WindowManagerFrames());

} // namespace radixel
