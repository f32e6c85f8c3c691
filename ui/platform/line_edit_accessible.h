// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

#include "text_boundaries.h"

#include <QAccessibleWidget>

class QLineEdit;

namespace radixel {

// A line edit as assistive tools see it: what Qt's own interface gives for a line
// edit that shows its characters (the program has no other), except that the
// text's attributes form one run over the whole text and that its boundary queries
// answer at every offset. Qt 6.4 reports an empty attribute run at every offset, and
// Orca 43 builds the line it speaks on landing in a field from those runs, one
// character short; Qt's boundary loop never returns for a query at the end.
class LineEditAccessible : public QAccessibleWidget,
                           public TiledTextInterface,
                           public QAccessibleEditableTextInterface
{
public:
    explicit LineEditAccessible(QLineEdit *lineEdit);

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

    // QAccessibleEditableTextInterface: nothing changes in a read-only field; an offset
    // outside the text stands for its end.
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

protected:
    TextLayoutView layoutView() const override;

private:
    QLineEdit *lineEdit() const;
};

} // namespace radixel
