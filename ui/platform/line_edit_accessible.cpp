// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "line_edit_accessible.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QVariant>

#include <algorithm>
#include <cstdlib>

namespace radixel {

// Answers assistive tools from the line edit's current state and passes their edits, caret moves
// and selections on to it. Nothing is cached here: each answer reads the widget anew. Callers
// reach the text and editing parts through interface_cast, both served by this one object.
// layoutView hands the text and caret to the TiledTextInterface base, while insertions and
// deletions both end in replaceText.
LineEditAccessible::LineEditAccessible(QLineEdit *lineEdit) : QAccessibleWidget(lineEdit, QAccessible::EditableText)
{
}

QLineEdit *LineEditAccessible::lineEdit() const
{
    // Unchecked, but sound because the constructor takes nothing but a QLineEdit.
    return static_cast<QLineEdit *>(widget());
}

QString LineEditAccessible::text(QAccessible::Text t) const
{
    // Only Value is the field's content; every other kind, and an empty field's Value, is left to
    // the base class.
    const QString value = t == QAccessible::Value ? lineEdit()->text() : QString();
    return value.isEmpty() ? QAccessibleWidget::text(t) : value;
}

void LineEditAccessible::setText(QAccessible::Text t, const QString &text)
{
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    // QLineEdit::setText also writes to a read-only field, so the check has to be made here.
    if (!lineEdit()->isReadOnly())
        lineEdit()->setText(text);
}

QAccessible::State LineEditAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (lineEdit()->isReadOnly())
        state.readOnly = true;
    else
        state.editable = true;
    state.selectableText = true;
    return state;
}

void *LineEditAccessible::interface_cast(QAccessible::InterfaceType t)
{
    // Each base may lie at its own address within the object, so the pointer is cast to the base
    // before it becomes void.
    if (t == QAccessible::TextInterface)
        return static_cast<TiledTextInterface *>(this);
    if (t == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

void LineEditAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    // A line edit has at most one selection, index 0; any other index leaves both offsets at 0.
    if (selectionIndex != 0 || !lineEdit()->hasSelectedText())
        return;
    *startOffset = lineEdit()->selectionStart();
    *endOffset = *startOffset + lineEdit()->selectedText().size();
}

int LineEditAccessible::selectionCount() const
{
    return lineEdit()->hasSelectedText() ? 1 : 0;
}

void LineEditAccessible::addSelection(int startOffset, int endOffset)
{
    // With a single selection to give, adding one replaces the one before.
    setSelection(0, startOffset, endOffset);
}

void LineEditAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        lineEdit()->deselect();
}

void LineEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // QLineEdit takes a length, not an end: offsets 2 and 5 become start 2, length 3.
    if (selectionIndex == 0)
        lineEdit()->setSelection(startOffset, endOffset - startOffset);
}

int LineEditAccessible::cursorPosition() const
{
    return lineEdit()->cursorPosition();
}

void LineEditAccessible::setCursorPosition(int position)
{
    lineEdit()->setCursorPosition(position);
}

QString LineEditAccessible::text(int startOffset, int endOffset) const
{
    // The length would be negative, for which mid returns the rest of the text.
    if (startOffset > endOffset)
        return QString();
    return lineEdit()->text().mid(startOffset, endOffset - startOffset);
}

int LineEditAccessible::characterCount() const
{
    return static_cast<int>(lineEdit()->text().size());
}

QRect LineEditAccessible::characterRect(int offset) const
{
    const QString shown = lineEdit()->text();
    if (offset < 0 || offset >= shown.size())
        return QRect();
    // Measured from the caret, the one place the line edit tells.
    const QRect caret = lineEdit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int caretAt = lineEdit()->cursorPosition();
    const QFontMetrics metrics(lineEdit()->font());
    // The text between caret and offset is measured: with the caret at 5, offset 2 lies left of it
    // by the width of characters 2 to 4.
    const int from = std::min(offset, caretAt);
    const int advance = metrics.horizontalAdvance(shown.mid(from, std::abs(offset - caretAt)));
    const int x = caret.left() + (offset >= caretAt ? advance : -advance);
    const QRect rect(x, caret.top(), metrics.horizontalAdvance(shown.mid(offset, 1)), metrics.height());
    // From the widget's coordinates to the screen's; offsetAtPoint goes the other way.
    return rect.translated(lineEdit()->mapToGlobal(QPoint(0, 0)));
}

int LineEditAccessible::offsetAtPoint(const QPoint &point) const
{
    return lineEdit()->cursorPositionAt(lineEdit()->mapFromGlobal(point));
}

void LineEditAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // The end comes first, so that the start is in view last, even if the substring is wider than
    // the field.
    lineEdit()->setCursorPosition(endIndex);
    lineEdit()->setCursorPosition(startIndex);
}

QString LineEditAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    // A line edit has one font and colour for its whole text: one run, no attributes.
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

TextLayoutView LineEditAccessible::layoutView() const
{
    // One line and one paragraph: the whole text.
    TextLayoutView text;
    text.text = lineEdit()->text();
    text.caret = lineEdit()->cursorPosition();
    return text;
}

void LineEditAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void LineEditAccessible::insertText(int offset, const QString &text)
{
    replaceText(offset, offset, text);
}

void LineEditAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    if (lineEdit()->isReadOnly())
        return;
    QString shown = lineEdit()->text();
    // An offset outside the text stands for its end, as -1 does for AT-SPI clients.
    const auto within = [length = static_cast<int>(shown.size())](int offset) {
        // In a text of 5 characters, -1 becomes 5, so deleting from 2 to -1 removes characters 2
        // to 4.
        return offset < 0 || offset > length ? length : offset;
    };
    startOffset = within(startOffset);
    endOffset = within(endOffset);
    // Compared after the mapping: a start of -1 with an end of 2 becomes 5 and 2, and nothing
    // changes.
    if (startOffset > endOffset)
        return;
    // Setting the whole text anew also moves the caret to its end and clears the undo history.
    lineEdit()->setText(shown.replace(startOffset, endOffset - startOffset, text));
}

} // namespace radixel
