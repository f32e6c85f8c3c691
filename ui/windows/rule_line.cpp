// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "rule_line.h"

#include <QPainter>
#include <QPaintEvent>
#include <QPalette>

namespace radixel {

RuleLine::RuleLine(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::HLine);
}

void RuleLine::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // QFrame's own paintEvent is not called, so the style draws nothing here; filling just the
    // exposed part is enough.
    painter.fillRect(event->rect(), palette().color(QPalette::WindowText));
}

} // namespace radixel
