// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QFrame>

class QPaintEvent;

namespace radixel {

// A straight horizontal line that fills its whole rectangle in the palette's
// window-text colour, whatever the style: styles draw a QFrame line their own way,
// some 1 pixel thin in a border colour that barely shows. Still a QFrame line, so
// assistive tools hear a separator.
class RuleLine : public QFrame
{
    Q_OBJECT

public:
    explicit RuleLine(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace radixel
