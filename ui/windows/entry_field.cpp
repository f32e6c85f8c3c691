// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "entry_field.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

#include <limits>

namespace radixel {

bool ProducesCharacter(const QKeyEvent &event)
{
    switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return false;
    default:
        return !event.text().isEmpty();
    }
}

EntryField::EntryField(QWidget *parent) : QLineEdit(parent)
{
    setMaxLength(std::numeric_limits<int>::max());
}

void EntryField::keyPressEvent(QKeyEvent *event)
{
    if (ProducesCharacter(*event))
        emit characterKeyPressed();
    QLineEdit::keyPressEvent(event);
}

void EntryField::inputMethodEvent(QInputMethodEvent *event)
{
    if (!event->commitString().isEmpty())
        emit characterKeyPressed();
    QLineEdit::inputMethodEvent(event);
}

} // namespace radixel
