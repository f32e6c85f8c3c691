// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "entry_field.h"

#include <QAbstractEventDispatcher>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyleHints>

#include <algorithm>
#include <initializer_list>
#include <limits>

namespace radixel {

namespace {

bool MatchesAny(const QKeyEvent &event, std::initializer_list<QKeySequence::StandardKey> keys)
{
    for (QKeySequence::StandardKey key : keys) {
        if (event.matches(key))
            return true;
    }
    return false;
}

// Text that the line edit inserts for a key without Ctrl: printable
// characters, a surrogate pair among them.
bool TypesText(const QKeyEvent &event)
{
    const QString text = event.text();
    if (text.isEmpty() || event.modifiers() & Qt::ControlModifier)
        return false;
    const QChar first = text.front();
    return first.isPrint() || (first.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

// Qt 6.4's text control (QWidgetLineControl, read from Qt 6.4.2) blinks the
// caret with a timer of half the flash time, restarted shown.
bool IsBlinkTimer(QObject *control, int timerId)
{
    const QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(control->thread());
    if (!dispatcher)
        return false;
    for (const QAbstractEventDispatcher::TimerInfo &timer : dispatcher->registeredTimers(control)) {
        if (timer.timerId == timerId)
            return timer.interval == QGuiApplication::styleHints()->cursorFlashTime() / 2;
    }
    return false;
}

// The menu item of the line edit's own menu whose text, before its key, is `text`.
QAction *MenuItem(QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text().section(u'\t', 0, 0) == text)
            return action;
    }
    return nullptr;
}

} // namespace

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

SurroundingText SurroundingTextAt(const QString &text, int cursor, int anchor)
{
    const int length = static_cast<int>(text.size());
    cursor = std::clamp(cursor, 0, length);
    anchor = std::clamp(anchor, 0, length);
    if (length <= kSurroundingLength)
        return {text, cursor, anchor};
    const auto [low, high] = std::minmax(cursor, anchor);
    int start = high - low <= kSurroundingLength ? low - (kSurroundingLength - (high - low)) / 2
                                                 : cursor - kSurroundingLength / 2;
    start = std::clamp(start, 0, length - kSurroundingLength);
    int end = start + kSurroundingLength;
    // A surrogate pair cut at either end loses its half.
    if (start > 0 && text.at(start).isLowSurrogate() && text.at(start - 1).isHighSurrogate())
        ++start;
    if (end < length && text.at(end).isLowSurrogate() && text.at(end - 1).isHighSurrogate())
        --end;
    const auto within = [start, end](int position) { return std::clamp(position, start, end) - start; };
    return {text.mid(start, end - start), within(cursor), within(anchor)};
}

EntryField::EntryField(QWidget *parent) : QLineEdit(parent)
{
    setMaxLength(std::numeric_limits<int>::max());
    // The class name of the line edit's private text control in Qt 6.4 (read from 6.4.2).
    for (QObject *child : children()) {
        if (qstrcmp(child->metaObject()->className(), "QWidgetLineControl") == 0)
            m_control = child;
    }
    if (m_control)
        m_control->installEventFilter(this);
    // A new flash time restarts the blink, shown.
    connect(QGuiApplication::styleHints(), &QStyleHints::cursorFlashTimeChanged, this, [this] { m_caretShown = true; });
}

bool EntryField::event(QEvent *event)
{
    const bool handled = QLineEdit::event(event);
    // Where the line edit restarts the caret's blink, shown.
    switch (event->type()) {
    case QEvent::KeyRelease:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        m_caretShown = true;
        break;
    default:
        break;
    }
    return handled;
}

// In a long text a blink that would hide the caret is dropped, so that an
// idle field repaints nothing; one that shows it passes.
bool EntryField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_control || event->type() != QEvent::Timer
        || !IsBlinkTimer(m_control, static_cast<QTimerEvent *>(event)->timerId()))
        return QLineEdit::eventFilter(watched, event);
    if (m_caretShown && text().size() >= kSteadyCaretLength)
        return true;
    m_caretShown = !m_caretShown;
    return false;
}

QVariant EntryField::inputMethodQuery(Qt::InputMethodQuery query) const
{
    return inputMethodQuery(query, QVariant());
}

QVariant EntryField::inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const
{
    const auto window = [this] {
        const int anchor = hasSelectedText() && selectionStart() == cursorPosition() ? selectionEnd()
                           : hasSelectedText()                                     ? selectionStart()
                                                                                   : cursorPosition();
        return SurroundingTextAt(text(), cursorPosition(), anchor);
    };
    switch (query) {
    case Qt::ImSurroundingText:
        return window().text;
    case Qt::ImCursorPosition:
        // With a point: the text position under it, which is not about the window.
        if (!argument.toPointF().isNull())
            break;
        return window().cursor;
    case Qt::ImAnchorPosition:
        return window().anchor;
    case Qt::ImTextBeforeCursor: {
        const SurroundingText around = window();
        const QString before = around.text.left(around.cursor);
        return argument.isValid() ? before.right(argument.toInt()) : before;
    }
    case Qt::ImTextAfterCursor: {
        const SurroundingText around = window();
        const QString after = around.text.mid(around.cursor);
        return argument.isValid() ? after.left(argument.toInt()) : after;
    }
    default:
        break;
    }
    return QLineEdit::inputMethodQuery(query, argument);
}

void EntryField::keyPressEvent(QKeyEvent *event)
{
    if (ProducesCharacter(*event))
        emit characterKeyPressed();
    // The line edit's Return commits the input method's composition. An input
    // method may keep one it no longer shows (Qt's ibus plugin keeps what it last
    // showed after ibus hides it on Escape): with none shown, it is dropped.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_preedit.isEmpty())
        QGuiApplication::inputMethod()->reset();
    const std::optional<Edit> edit = editOfKey(*event);
    if (edit && countOrReplaceWhole(*edit)) {
        event->accept();
        return;
    }
    // Any other key inserts or removes a character at most.
    if (!edit)
        countInHistory(Edit{});
    QLineEdit::keyPressEvent(event);
}

// The line edit's own order of bindings: the first that matches decides.
std::optional<EntryField::Edit> EntryField::editOfKey(const QKeyEvent &event)
{
    using Key = QKeySequence::StandardKey;
    if (isReadOnly() || event.key() == Qt::Key_Enter || event.key() == Qt::Key_Return
        || MatchesAny(event, {Key::Undo, Key::Redo, Key::SelectAll, Key::Copy}))
        return std::nullopt;
    if (event.matches(Key::Paste)) {
        const bool selection = event.key() == Qt::Key_Insert
                               && event.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
        return selectionReplacedBy(
            QGuiApplication::clipboard()->text(selection ? QClipboard::Selection : QClipboard::Clipboard));
    }
    if (event.matches(Key::Cut)) {
        if (!hasSelectedText())
            return std::nullopt;
        Edit cut = selectionReplacedBy({});
        cut.copiesRemoved = true;
        return cut;
    }
    if (event.matches(Key::DeleteEndOfLine))
        return Edit{cursorPosition(), static_cast<int>(text().size()), {}, true};
    if (MatchesAny(event, {Key::MoveToStartOfLine, Key::MoveToStartOfBlock, Key::MoveToEndOfLine,
                           Key::MoveToEndOfBlock, Key::SelectStartOfLine, Key::SelectStartOfBlock,
                           Key::SelectEndOfLine, Key::SelectEndOfBlock, Key::MoveToNextChar, Key::SelectNextChar,
                           Key::MoveToPreviousChar, Key::SelectPreviousChar, Key::MoveToNextWord,
                           Key::MoveToPreviousWord, Key::SelectNextWord, Key::SelectPreviousWord}))
        return std::nullopt;
    if (event.matches(Key::Delete))
        return hasSelectedText() ? std::optional(selectionReplacedBy({})) : std::nullopt;
    const bool wordForward = event.matches(Key::DeleteEndOfWord);
    if (wordForward || event.matches(Key::DeleteStartOfWord)) {
        if (!hasSelectedText())
            wordForward ? cursorWordForward(true) : cursorWordBackward(true);
        return hasSelectedText() ? std::optional(selectionReplacedBy({})) : std::nullopt;
    }
    if (event.matches(Key::DeleteCompleteLine))
        return Edit{0, static_cast<int>(text().size()), {}, true};
    if (event.key() == Qt::Key_Backspace && !(event.modifiers() & Qt::ControlModifier))
        return hasSelectedText() ? std::optional(selectionReplacedBy({})) : std::nullopt;
    if (TypesText(event))
        return selectionReplacedBy(event.text());
    return std::nullopt;
}

EntryField::Edit EntryField::selectionReplacedBy(const QString &insert) const
{
    if (hasSelectedText())
        return {selectionStart(), selectionEnd(), insert};
    return {cursorPosition(), cursorPosition(), insert};
}

qsizetype EntryField::undoStepsHeld() const
{
    // Neither undo nor redo: the history is empty.
    if (!isUndoAvailable() && !isRedoAvailable())
        return 0;
    return m_undoSteps;
}

bool EntryField::historyFits(const Edit &edit) const
{
    return undoStepsHeld() + edit.undoSteps() <= kUndoSteps;
}

void EntryField::countInHistory(const Edit &edit)
{
    m_undoSteps = undoStepsHeld() + edit.undoSteps();
}

bool EntryField::countOrReplaceWhole(const Edit &edit)
{
    if (historyFits(edit)) {
        countInHistory(edit);
        return false;
    }
    replaceWhole(edit);
    return true;
}

void EntryField::replaceWhole(const Edit &edit)
{
    const QString old = text();
    if (edit.copiesRemoved && edit.to > edit.from)
        QGuiApplication::clipboard()->setText(old.mid(edit.from, edit.to - edit.from));
    QString changed;
    changed.reserve(old.size() - (edit.to - edit.from) + edit.insert.size());
    changed.append(QStringView(old).left(edit.from)).append(edit.insert).append(QStringView(old).mid(edit.to));
    // Setting the text starts an empty undo history.
    setText(changed);
    setCursorPosition(edit.from + static_cast<int>(edit.insert.size()));
    setModified(true);
    m_undoSteps = 0;
    emit textEdited(changed);
}

void EntryField::inputMethodEvent(QInputMethodEvent *event)
{
    if (!event->commitString().isEmpty())
        emit characterKeyPressed();
    // Input replaces the selection, which the line edit removes first. While
    // a composition shows, the text is left to the line edit.
    const bool input = !event->commitString().isEmpty() || event->replacementLength() > 0
                       || (!event->preeditString().isEmpty() && event->preeditString() != m_preedit);
    if (input && hasSelectedText() && m_preedit.isEmpty())
        countOrReplaceWhole(selectionReplacedBy({}));
    countInHistory(Edit{0, 0, event->commitString()});
    m_preedit = event->preeditString();
    QLineEdit::inputMethodEvent(event);
}

void EntryField::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    const auto takeOver = [](QAction *action, auto click) {
        if (action) {
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, action, click);
        }
    };
    takeOver(MenuItem(menu, QLineEdit::tr("Cu&t")), [this] { cutClick(); });
    takeOver(MenuItem(menu, QLineEdit::tr("&Paste")), [this] { pasteClick(); });
    // The selection stays as it is while the menu is open.
    if (hasSelectedText() && !historyFits(selectionReplacedBy({})))
        takeOver(MenuItem(menu, QLineEdit::tr("Delete")), [this] { deleteClick(); });
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void EntryField::cutClick()
{
    Edit cut = selectionReplacedBy({});
    cut.copiesRemoved = true;
    if (hasSelectedText() && !countOrReplaceWhole(cut))
        QLineEdit::cut();
}

void EntryField::pasteClick()
{
    if (!countOrReplaceWhole(selectionReplacedBy(QGuiApplication::clipboard()->text())))
        paste();
}

void EntryField::deleteClick()
{
    if (hasSelectedText())
        replaceWhole(selectionReplacedBy({}));
}

// The middle button pastes the mouse selection at the caret, after deselecting.
void EntryField::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton && !isReadOnly() && m_preedit.isEmpty()
        && QGuiApplication::clipboard()->supportsSelection()) {
        const Edit paste{cursorPosition(), cursorPosition(), QGuiApplication::clipboard()->text(QClipboard::Selection)};
        if (countOrReplaceWhole(paste)) {
            // The rest of the release, without its paste.
            QMouseEvent rest(event->type(), event->position(), event->scenePosition(), event->globalPosition(),
                             Qt::NoButton, event->buttons(), event->modifiers(), event->pointingDevice());
            QLineEdit::mouseReleaseEvent(&rest);
            return;
        }
    }
    QLineEdit::mouseReleaseEvent(event);
}

// Text dropped from elsewhere goes in where it is dropped, the caret hidden
// until the field takes the focus again.
void EntryField::dropEvent(QDropEvent *event)
{
    const QString dropped = event->mimeData()->text();
    if (!isReadOnly() && !dropped.isNull() && event->source() != this) {
        const int at = cursorPositionAt(event->position().toPoint());
        if (countOrReplaceWhole({at, at, dropped})) {
            QDragLeaveEvent leave;
            QLineEdit::dragLeaveEvent(&leave);
            event->acceptProposedAction();
            return;
        }
    }
    QLineEdit::dropEvent(event);
}

} // namespace radixel
