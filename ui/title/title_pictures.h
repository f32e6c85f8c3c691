// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QPointF>
#include <QSize>
#include <QString>

class QFont;
class QImage;
class QPaintDevice;

namespace radixel {

// Title pictures drawn at build time by title_pictures_tool with the program's
// own drawing functions and stored as runs of pixels in resources, so that
// start-up copies them instead of drawing: the figures and ellipses alone at
// device pixel ratio 1, and the whole title, text included, at the ratios of
// kStoredTitleRatios in the build's fonts.
inline constexpr char kTitleShapesResource[] = ":/title_shapes.runs";
inline constexpr int kStoredTitleRatios[] = {1, 2};
// What TitleFontIdentity gave for the font the stored titles are drawn in.
inline constexpr char kTitleFontResource[] = ":/title_font.txt";

// The resource of the whole title at a whole device pixel ratio.
QString StoredTitleResource(int devicePixelRatio);

// The runs of every pixel of `picture` (an RGB32 image at a whole device pixel
// ratio) that is not the title background, with its ratio and the drawing
// position after it, and its resolution when it holds text, whose size follows
// the resolution. Empty when the picture cannot be stored this way.
QByteArray EncodeTitlePicture(const QImage &picture, QPointF end, bool withText);

// Copies a stored picture onto an RGB32 image of the same device pixel ratio
// (and resolution, for a picture with text) that holds all of it and returns
// true with the drawing position after it; false, leaving the image alone, when
// the image does not qualify or the resource is missing.
bool CopyTitlePicture(const QString &resource, QImage &image, QPointF *end);

// The whole title as RenderTitle draws it in the build's fonts, copied from its
// resource for a picture of this logical size at this ratio; a null image where
// none is stored for them. Touches no font: the first frame needs no font system.
QImage StoredTitle(QSize logicalSize, qreal devicePixelRatio);

// The face, style, pixel size and file that the font resolves to on the device,
// and the Qt version: the same text means the same glyphs.
QString TitleFontIdentity(const QFont &font, const QPaintDevice *device);

// TitleFontIdentity of the font the stored titles were drawn in; empty when none is stored.
QString StoredTitleFontIdentity();

} // namespace radixel
