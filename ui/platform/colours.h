// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>

class QWidget;

namespace radixel {

// The widget paints its whole area in the colour before its children draw.
void FillBackground(QWidget *widget, QColor colour);

// An entry field's own colours, kept under every system palette and style: a white
// ground, the given text colour, and selected text white on that colour, in every
// state of the window (active, inactive, disabled).
void UseFieldColours(QWidget *field, QColor text);

} // namespace radixel
