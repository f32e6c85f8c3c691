// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QPointF>
#include <QSize>
#include <QStringList>

class QFont;
class QFontMetrics;
class QImage;
class QPainter;
class QString;

namespace radixel {

// Colours of the title picture's parts.
inline const QColor kTitleBackground(0, 0, 255);
inline const QColor kTitleText(255, 0, 0);
// The drawing's colour values 4 and 9 are RGB values with red in the low byte,
// not palette indexes: both come out near-black, and so they are meant.
inline const QColor kFigureColour(4, 0, 0);
inline const QColor kEllipseColour(9, 0, 0);

// Where printing at column n (from 1) puts the text's top-left corner: when the
// current x lies right of the column's start, the text goes to the next line.
QPointF ColumnStart(QPointF current, int column, qreal columnWidth, qreal lineHeight);

// The position after a line ends, printed or empty: x = 0, one line down.
QPointF EndLine(QPointF current, qreal lineHeight);

// Each drawing step takes the picture's current position and returns it moved:
// to a line's end point, an ellipse's centre, or past the printed line.

// The stick figure drawn at every x from 50 to 605, merging into one band.
// Fastest on an image at device pixel ratio 1 with no transformation.
QPointF DrawSweptFigures(QPainter &painter, QPointF current);

// 100 nested ellipses around (320,240), narrowest first, the last a circle.
QPointF DrawEllipseFamily(QPainter &painter, QPointF current);

// Prints text at a column in the painter's font and ends the line.
QPointF PrintAtColumn(QPainter &painter, const QFontMetrics &metrics, QPointF current, int column,
                      const QString &text);

// The title's four text lines and six empty lines between them.
QPointF PrintTitleText(QPainter &painter, const QFontMetrics &metrics, QPointF current, const QColor &textColour);

// The title's four printed text lines, in order, as PrintTitleText prints them.
QStringList TitleTextLines();

// An opaque image of the given logical size at the device pixel ratio, in one colour,
// at the resolution every new image takes: the primary screen's logical DPI.
QImage NewPictureImage(QSize logicalSize, qreal devicePixelRatio, const QColor &background);

// The whole title drawing in a new image, as the title window shows it: figures,
// ellipses and text in that order from (0,0), text in the given font. At a whole
// ratio of 2 or more the figures and ellipses are drawn at ratio 1 and enlarged
// pixel for pixel, and the text is drawn at the full ratio.
QImage RenderTitle(QSize logicalSize, qreal devicePixelRatio, const QFont &font);

} // namespace radixel
