#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace radixel {

// 1440 twips to the inch; at 96 logical DPI a pixel is 15 twips.
int TwipsToPixels(int twips, qreal dotsPerInch);
int PixelsToTwips(int pixels, qreal dotsPerInch);

// Logical DPI of the screen the widget is on (or the primary screen).
qreal LogicalDpiX(const QWidget *widget);
qreal LogicalDpiY(const QWidget *widget);

// A rectangle given in twips, in pixels for the widget's screen.
QRect TwipsRect(const QWidget *widget, int left, int top, int width, int height);
QSize TwipsSize(const QWidget *widget, int width, int height);

// "MS Sans Serif" first, then sans-serif faces of close width found on Linux.
QFont MsSansSerif(qreal pointSize, bool bold, bool italic = false);

// Top-left corner in twips that centres a window of the given outer size:
// (screen - window) div 2, in whole twips.
QPoint CentredTwips(QSize screenTwips, QSize windowTwips);

// Gives a top-level window the outer size (frame included) and the place of
// its frame's top-left corner, both in pixels. The window manager's frame is
// only known once the window is mapped, so the client size is corrected then.
void SetOuterGeometry(QWidget *window, QPoint frameTopLeft, QSize outerSize);

// Places a window's frame at a point in twips from its screen's top-left corner,
// with the given outer size in twips.
void PlaceOnScreen(QWidget *window, QPoint topLeftTwips, int outerWidthTwips, int outerHeightTwips);

// Places a window of the given outer size in twips at the centre of its screen.
void CentreOnScreen(QWidget *window, int outerWidthTwips, int outerHeightTwips);

} // namespace radixel
