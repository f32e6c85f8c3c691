// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "text_boundaries.h"

#include <QTextBoundaryFinder>

namespace radixel {

namespace {

// The piece of a character, word or sentence holding offset, 0 <= offset < length:
// from the last start of an item at or before it to the next start after it.
TextSpan ItemAt(const QString &text, int offset, QTextBoundaryFinder::BoundaryType type)
{
    QTextBoundaryFinder finder(type, text);
    // A word's end is a boundary too, but only a start begins a piece, so the spaces after a word
    // stay with it: in "one two" the word pieces are [0, 4) and [4, 7).
    const auto startsItem = [&finder] { return finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem; };
    TextSpan span{0, static_cast<int>(text.size())};
    finder.setPosition(offset);
    // Between boundaries no reason is set, so the finder steps back until it stands on a start.
    // When the text opens with spaces it can run off the front to position -1, and span.start then
    // keeps its 0.
    while (!startsItem() && finder.toPreviousBoundary() != -1) {
    }
    if (finder.position() >= 0 && startsItem())
        span.start = static_cast<int>(finder.position());
    // The walk back moved the finder, so the end is sought from offset again. toNextBoundary goes
    // past offset itself, so the piece is not empty; with no later start it runs to the text's
    // end.
    finder.setPosition(offset);
    while (finder.toNextBoundary() != -1) {
        if (startsItem()) {
            span.end = static_cast<int>(finder.position());
            break;
        }
    }
    return span;
}

// The piece holding offset, 0 <= offset <= length (see TextPiece for the end).
TextSpan PieceAt(const TextLayoutView &view, int offset, QAccessible::TextBoundaryType boundary)
{
    const int length = static_cast<int>(view.text.size());
    // No character stands at the end, so queries other than by character step back onto the last
    // one. This also keeps lineAt and paragraphAt to offsets inside the text.
    if (offset == length) {
        if (boundary == QAccessible::CharBoundary || length == 0)
            return {offset, offset};
        --offset;
    }
    switch (boundary) {
    case QAccessible::CharBoundary:
        return ItemAt(view.text, offset, QTextBoundaryFinder::Grapheme);
    case QAccessible::WordBoundary:
        return ItemAt(view.text, offset, QTextBoundaryFinder::Word);
    case QAccessible::SentenceBoundary:
        return ItemAt(view.text, offset, QTextBoundaryFinder::Sentence);
    case QAccessible::LineBoundary:
        return view.lineAt ? view.lineAt(offset) : TextSpan{0, length};
    case QAccessible::ParagraphBoundary:
        return view.paragraphAt ? view.paragraphAt(offset) : TextSpan{0, length};
    case QAccessible::NoBoundary:
        break;
    }
    return {0, length};
}

} // namespace

QString TextPiece(const TextLayoutView &view, int offset, QAccessible::TextBoundaryType boundary, TextSide side,
                  int *startOffset, int *endOffset)
{
    const int length = static_cast<int>(view.text.size());
    if (offset == -2)
        offset = view.caret;
    else if (offset == -1)
        offset = length;
    // Checked after -2 and -1 are resolved, so that a caret outside the text is refused as well.
    if (offset < 0 || offset > length) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    TextSpan span = PieceAt(view, offset, boundary);
    // The character before the piece lies in its neighbour: at offset 5 of "one two" the word is
    // [4, 7), and Before asks for offset 3, which gives [0, 4). The first and last pieces have an
    // empty neighbour at the text's edge.
    if (side == TextSide::Before)
        span = span.start > 0 ? PieceAt(view, span.start - 1, boundary) : TextSpan{0, 0};
    else if (side == TextSide::After)
        span = span.end < length ? PieceAt(view, span.end, boundary) : TextSpan{length, length};
    *startOffset = span.start;
    *endOffset = span.end;
    return view.text.mid(span.start, span.end - span.start);
}

QString TiledTextInterface::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int *startOffset, int *endOffset) const
{
    return TextPiece(layoutView(), offset, boundaryType, TextSide::Before, startOffset, endOffset);
}

QString TiledTextInterface::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                         int *endOffset) const
{
    return TextPiece(layoutView(), offset, boundaryType, TextSide::At, startOffset, endOffset);
}

QString TiledTextInterface::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int *startOffset, int *endOffset) const
{
    return TextPiece(layoutView(), offset, boundaryType, TextSide::After, startOffset, endOffset);
}

} // namespace radixel
