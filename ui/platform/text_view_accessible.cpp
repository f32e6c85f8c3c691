// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "text_view_accessible.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>

namespace radixel {

namespace {

// The block holding offset, from its first character to its separator, inclusive.
TextSpan BlockSpan(const QTextBlock &block)
{
    return {block.position(), block.position() + block.length()};
}

// The document counts a separator after its last block too, which characterCount leaves out. In a
// text of "ab" and "cd" the second block spans [3, 6) and is cut to [3, 5).
TextSpan Clipped(TextSpan span, int length)
{
    return {std::min(span.start, length), std::min(span.end, length)};
}

// The laid-out line holding offset; the block's last line ends after its separator.
// A block not laid out yet is one line.
TextSpan LineSpan(const QTextBlock &block, int offset)
{
    const QTextLayout *layout = block.layout();
    // The layout counts from the block's start, the document from its own, hence the subtraction
    // here and the addition below.
    const QTextLine line = layout ? layout->lineForTextPosition(offset - block.position()) : QTextLine();
    if (!line.isValid())
        return BlockSpan(block);
    const int start = block.position() + line.textStart();
    // The line's own length leaves out the separator; taking the block's end instead lets the next
    // block's first line start where this one stops.
    if (line.lineNumber() == layout->lineCount() - 1)
        return {start, BlockSpan(block).end};
    return {start, start + line.textLength()};
}

// The block's fragment holding offset; an invalid one where none does.
QTextFragment FragmentAt(const QTextBlock &block, int offset)
{
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        // A separator belongs to no fragment, so its offset, and so an empty block's only one,
        // falls through to the invalid fragment.
        if (it.fragment().contains(offset))
            return it.fragment();
    }
    return QTextFragment();
}

} // namespace

TextViewAccessible::TextViewAccessible(QTextEdit *view) : QAccessibleWidget(view, QAccessible::EditableText)
{
}

QTextEdit *TextViewAccessible::view() const
{
    // The cast holds because the constructor takes nothing but a QTextEdit.
    return static_cast<QTextEdit *>(widget());
}

QString TextViewAccessible::characters() const
{
    // Raw text has one character for each cursor position, so an index into it is the same offset
    // that the cursors and blocks use.
    return view()->document()->toRawText().left(characterCount());
}

QTextCursor TextViewAccessible::cursorOver(int from, int to) const
{
    // QTextCursor refuses a position outside the document and stays where it was, so both ends are
    // clamped first: -3 and 99 in five characters select 0 to 5. `from` becomes the anchor and
    // `to` the caret; equal ends select nothing.
    const int length = characterCount();
    QTextCursor cursor(view()->document());
    cursor.setPosition(std::clamp(from, 0, length));
    cursor.setPosition(std::clamp(to, 0, length), QTextCursor::KeepAnchor);
    return cursor;
}

QString TextViewAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return view()->toPlainText();
    return QAccessibleWidget::text(t);
}

void TextViewAccessible::setText(QAccessible::Text t, const QString &text)
{
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    // A read-only view drops the new value without a word, as replaceText does.
    if (!view()->isReadOnly())
        view()->setText(text);
}

QAccessible::State TextViewAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (view()->isReadOnly())
        state.readOnly = true;
    else
        state.editable = true;
    state.selectableText = true;
    state.multiLine = true;
    return state;
}

void *TextViewAccessible::interface_cast(QAccessible::InterfaceType t)
{
    // Each interface is a base at its own address, and the caller gets a bare void pointer, so
    // `this` has to be cast to the very base asked for.
    if (t == QAccessible::TextInterface)
        return static_cast<TiledTextInterface *>(this);
    if (t == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

void TextViewAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    // The view has one selection at most, so any index but 0 answers 0 and 0. The ends come in
    // text order, whichever way the user selected.
    const QTextCursor cursor = view()->textCursor();
    if (selectionIndex != 0 || !cursor.hasSelection())
        return;
    *startOffset = cursor.selectionStart();
    *endOffset = cursor.selectionEnd();
}

int TextViewAccessible::selectionCount() const
{
    return view()->textCursor().hasSelection() ? 1 : 0;
}

void TextViewAccessible::addSelection(int startOffset, int endOffset)
{
    // With room for one selection only, adding one replaces the one there is.
    setSelection(0, startOffset, endOffset);
}

void TextViewAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex != 0)
        return;
    // textCursor gives a copy, so the change shows only once it is set back. The caret stays where
    // it was; only the anchor moves to it.
    QTextCursor cursor = view()->textCursor();
    cursor.clearSelection();
    view()->setTextCursor(cursor);
}

void TextViewAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        view()->setTextCursor(cursorOver(startOffset, endOffset));
}

int TextViewAccessible::cursorPosition() const
{
    return view()->textCursor().position();
}

void TextViewAccessible::setCursorPosition(int position)
{
    // Equal ends leave no selection, so moving the caret also drops the one there was.
    view()->setTextCursor(cursorOver(position, position));
}

QString TextViewAccessible::text(int startOffset, int endOffset) const
{
    // A negative start or a reversed range gives an empty text, while an end past the text is cut
    // by mid.
    if (startOffset < 0 || startOffset > endOffset)
        return QString();
    return characters().mid(startOffset, endOffset - startOffset);
}

int TextViewAccessible::characterCount() const
{
    // The document counts the separator of its last block, so an empty one has 1 character there
    // and 0 here.
    return view()->document()->characterCount() - 1;
}

QRect TextViewAccessible::characterRect(int offset) const
{
    if (offset < 0 || offset >= characterCount())
        return QRect();
    const QTextBlock block = view()->document()->findBlock(offset);
    const QTextLayout *layout = block.layout();
    const int inBlock = offset - block.position();
    const QTextLine line = layout->lineForTextPosition(inBlock);
    // A block that is not laid out yet has no line to measure.
    if (!line.isValid())
        return QRect();
    // As tall as the character's font, standing on the line's baseline.
    const QFontMetrics metrics(FragmentAt(block, offset).charFormat().font());
    // In right-to-left text the next position lies to the left, so the box below takes the smaller
    // x and the absolute width.
    const qreal left = line.cursorToX(inBlock);
    const qreal right = line.cursorToX(inBlock + 1);
    // From document coordinates to the viewport's: what is scrolled away is taken off.
    const QPointF origin = layout->position()
                           - QPointF(view()->horizontalScrollBar()->value(), view()->verticalScrollBar()->value());
    // The line's ascent is that of its tallest text, so smaller text starts lower. With y 0, a
    // line ascent of 20 and a font of descent 4 and height 15, the box runs from 9 to 24.
    const qreal top = line.y() + line.ascent() + metrics.descent() - metrics.height();
    const QRectF box(QPointF(std::min(left, right), top) + origin, QSizeF(std::abs(right - left), metrics.height()));
    return box.toRect().translated(view()->viewport()->mapToGlobal(QPoint(0, 0)));
}

int TextViewAccessible::offsetAtPoint(const QPoint &point) const
{
    // The way back from characterRect: from the screen to the viewport, then the scrolled distance
    // added. The exact hit test gives -1 where no text lies under the point.
    const QPoint inDocument = view()->viewport()->mapFromGlobal(point)
                              + QPoint(view()->horizontalScrollBar()->value(), view()->verticalScrollBar()->value());
    return view()->document()->documentLayout()->hitTest(inDocument, Qt::ExactHit);
}

void TextViewAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    QRect shown = view()->cursorRect(cursorOver(startIndex, startIndex));
    shown = shown.united(view()->cursorRect(cursorOver(endIndex, endIndex)));
    const QRect viewport = view()->viewport()->rect();
    const auto bringIn = [](QScrollBar *bar, int low, int high, int size) {
        // Both ends are relative to the viewport: a bottom at 130 in a height of 100 scrolls on by
        // 30, a top at -20 scrolls back by 20, and what already fits stays put.
        if (high > size)
            bar->setValue(bar->value() + high - size);
        if (low < 0)
            bar->setValue(bar->value() + low);
    };
    bringIn(view()->verticalScrollBar(), shown.top(), shown.bottom(), viewport.height());
    bringIn(view()->horizontalScrollBar(), shown.left(), shown.right(), viewport.width());
}

QString TextViewAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    const int length = characterCount();
    // Resolved first, because the caret may stand at the end and then needs the step back below.
    if (offset == -2)
        offset = cursorPosition();
    // Asked at the caret, which may stand at the end: the last character's run.
    if (offset == -1 || offset == length)
        offset = length - 1;
    // An empty text ends here too: its offset 0 equals the length and has become -1.
    if (offset < 0 || offset >= length) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    const QTextBlock block = view()->document()->findBlock(offset);
    const QTextFragment fragment = FragmentAt(block, offset);
    // Used where no fragment holds the offset, as on a separator: the whole block with the block's
    // own character format.
    TextSpan run = BlockSpan(block);
    QTextCharFormat format = block.charFormat();
    if (fragment.isValid()) {
        run = {fragment.position(), fragment.position() + fragment.length()};
        format = fragment.charFormat();
    }
    run = Clipped(run, length);
    *startOffset = run.start;
    *endOffset = run.end;
    const QFont font = format.font();
    QString family = font.families().value(0);
    // The backslash has to come first; later it would double those put before the other
    // characters. A family "A:B" becomes "A\:B".
    for (const QChar special : {u'\\', u':', u',', u'=', u';', u'"'})
        family.replace(special, QStringLiteral("\\") + special);
    QString attributes;
    if (!family.isEmpty())
        attributes += QStringLiteral("font-family:\"%1\";").arg(family);
    // A font sized in pixels has a point size of -1, and its size is left out.
    if (const int size = font.pointSize(); size > 0)
        attributes += QStringLiteral("font-size:%1pt;").arg(size);
    // Every weight above normal, such as medium or demi-bold, counts as bold.
    attributes += font.weight() > QFont::Normal ? QStringLiteral("font-weight:bold;") : QStringLiteral("font-weight:normal;");
    attributes += font.style() == QFont::StyleItalic    ? QStringLiteral("font-style:italic;")
                  : font.style() == QFont::StyleOblique ? QStringLiteral("font-style:oblique;")
                                                        : QStringLiteral("font-style:normal;");
    const QTextCharFormat::VerticalAlignment position = format.verticalAlignment();
    attributes += position == QTextCharFormat::AlignSubScript     ? QStringLiteral("text-position:sub;")
                  : position == QTextCharFormat::AlignSuperScript ? QStringLiteral("text-position:super;")
                                                                  : QStringLiteral("text-position:baseline;");
    const Qt::Alignment alignment = block.blockFormat().alignment();
    // Alignment is a set of flags and may carry others, such as AlignAbsolute, so bits are tested
    // rather than values compared.
    if (alignment & Qt::AlignLeft)
        attributes += QStringLiteral("text-align:left;");
    else if (alignment & Qt::AlignRight)
        attributes += QStringLiteral("text-align:right;");
    else if (alignment & Qt::AlignHCenter)
        attributes += QStringLiteral("text-align:center;");
    else if (alignment & Qt::AlignJustify)
        attributes += QStringLiteral("text-align:justify;");
    return attributes;
}

TextLayoutView TextViewAccessible::layoutView() const
{
    const QTextDocument *document = view()->document();
    const int length = characterCount();
    TextLayoutView text;
    text.text = characters();
    text.caret = cursorPosition();
    // The functions keep the document's pointer and the length of this moment, so a view answers
    // only until the text is next edited; TextPiece uses it within one call.
    text.lineAt = [document, length](int at) { return Clipped(LineSpan(document->findBlock(at), at), length); };
    text.paragraphAt = [document, length](int at) { return Clipped(BlockSpan(document->findBlock(at)), length); };
    return text;
}

void TextViewAccessible::deleteText(int startOffset, int endOffset)
{
    // Deleting and inserting are both replacements, by an empty text and of an empty range, so the
    // read-only check stands in one place.
    replaceText(startOffset, endOffset, QString());
}

void TextViewAccessible::insertText(int offset, const QString &text)
{
    replaceText(offset, offset, text);
}

void TextViewAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    if (view()->isReadOnly())
        return;
    // Inserting replaces what this cursor selects. It is a cursor of its own, so the user's
    // selection does not decide what goes.
    cursorOver(startOffset, endOffset).insertText(text);
}

} // namespace radixel
