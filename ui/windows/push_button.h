// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QPushButton>

class QKeyEvent;

namespace radixel {

// A push button that Return and Enter press while it has the focus, as Space does,
// the way push buttons take the keyboard on Windows. It is no default button: Enter
// while another control has the focus, and Escape, leave it alone.
class PushButton : public QPushButton
{
    Q_OBJECT

public:
    explicit PushButton(const QString &text, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace radixel
