// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QLineEdit>

class QInputMethodEvent;
class QKeyEvent;

namespace radixel {

// True for a key press that produces a character: printable keys, Enter,
// Backspace, Escape and control-key combinations; not Tab or Delete (which
// carries a character on X11), nor keys that produce none.
bool ProducesCharacter(const QKeyEvent &event);

// A single-line field with no length limit that announces every character
// key press before the key takes effect. It never alters or cancels the key.
class EntryField : public QLineEdit
{
    Q_OBJECT

public:
    explicit EntryField(QWidget *parent = nullptr);

signals:
    // Emitted while the text is still as it stood before the key.
    void characterKeyPressed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
};

} // namespace radixel
