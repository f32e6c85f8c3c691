// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QPointF>

class QImage;

namespace radixel {

// The title picture's figures and ellipses, drawn at build time by
// title_shapes_tool with DrawSweptFigures and DrawEllipseFamily and stored as
// runs of pixels in the resource kTitleShapesResource, so that start-up copies
// them instead of stroking 100 ellipses again.
inline constexpr char kTitleShapesResource[] = ":/title_shapes.runs";

// The runs of every pixel of `shapes` (an RGB32 image at ratio 1) that is not the
// title background, and the drawing position after the shapes. Empty when a
// pixel has a colour other than the figures' or the ellipses'.
QByteArray EncodeTitleShapes(const QImage &shapes, QPointF end);

// Copies the stored shapes onto an RGB32 image at ratio 1 that holds all of them
// and returns true with the drawing position after them; false, leaving the
// image alone, when the image does not qualify or the resource is missing.
bool CopyTitleShapes(QImage &image, QPointF *end);

} // namespace radixel
