// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

#include "text_boundaries.h"

#include <QAccessibleWidget>

class QTextCursor;
class QTextEdit;

namespace radixel {

// A text view as assistive tools see it: what Qt's own interface gives for a rich-text
// view, except that its boundary queries tile the text as a screen reader reads it (a
// word up to the next word's start, lines as they are laid out) and answer at the end
// and beyond. With Qt's, a word ended at its last letter, and Orca, which takes the
// word Ctrl+Right crossed from there, spoke none.
class TextViewAccessible : public QAccessibleWidget,
                           public TiledTextInterface,
                           public QAccessibleEditableTextInterface
{
public:
    explicit TextViewAccessible(QTextEdit *view);

    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType t) override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

    // QAccessibleEditableTextInterface: nothing changes while the view is read-only.
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

protected:
    TextLayoutView layoutView() const override;

private:
    QTextEdit *view() const;
    // The document's characters as the interface counts them: paragraph separators
    // included, the document's last one not.
    QString characters() const;
    // A cursor with its anchor at from and its position at to, each kept in the text.
    QTextCursor cursorOver(int from, int to) const;
};

} // namespace radixel
