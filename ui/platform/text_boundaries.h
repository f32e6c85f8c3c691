// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessible>
#include <QString>

#include <functional>

namespace radixel {

// A stretch of a text: from start, inclusive, to end, exclusive.
struct TextSpan
{
    int start = 0;
    int end = 0;

    friend bool operator==(const TextSpan &, const TextSpan &) = default;
};

// What an accessible text interface answers its boundary queries from: the text,
// the caret, and where the lines and paragraphs run. Each is asked only for an
// offset inside the text and gives the span holding it; left empty, the whole text
// is one line or one paragraph.
struct TextLayoutView
{
    QString text;
    int caret = 0;
    std::function<TextSpan(int offset)> lineAt;
    std::function<TextSpan(int offset)> paragraphAt;
};

// Which piece a boundary query asks for: the one holding the offset, or its neighbour.
enum class TextSide { Before, At, After };

// The answer to textBeforeOffset, textAtOffset and textAfterOffset, as a screen reader
// reads it: pieces tile the text, each from one boundary to the next (a word runs from
// its start to the next word's start, a line and a paragraph end after their break).
// The offset -2 is the caret and -1 the end. At the end, a character query gives the
// empty piece there and every other query the last piece, which is what Orca speaks
// for Ctrl+Right or Down to the end. Outside the text the piece is empty with both ends
// -1. Linear in the text at most.
QString TextPiece(const TextLayoutView &view, int offset, QAccessible::TextBoundaryType boundary, TextSide side,
                  int *startOffset, int *endOffset);

// A text interface whose boundary queries TextPiece answers from the view of the text
// that the implementation gives.
class TiledTextInterface : public QAccessibleTextInterface
{
public:
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                             int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                            int *endOffset) const override;

protected:
    virtual TextLayoutView layoutView() const = 0;
};

} // namespace radixel
