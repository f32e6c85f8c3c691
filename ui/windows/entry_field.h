// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QLineEdit>
#include <QString>

#include <optional>

class QContextMenuEvent;
class QDropEvent;
class QInputMethodEvent;
class QKeyEvent;
class QMouseEvent;

namespace radixel {

// True for a key press that produces a character: printable keys, Enter,
// Backspace, Escape and control-key combinations; not Tab or Delete (which
// carries a character on X11), nor keys that produce none.
bool ProducesCharacter(const QKeyEvent &event);

// What an input method is told of the text around the caret: a window of the
// text and the caret and the selection's anchor within it.
struct SurroundingText {
    QString text;
    int cursor = 0;
    int anchor = 0;

    bool operator==(const SurroundingText &) const = default;
};

// At most this many UTF-16 code units: at most 3 bytes each in UTF-8, within the
// 4,000 bytes that the Wayland text-input protocol takes (a compositor ends the
// connection of a client that sends more).
inline constexpr int kSurroundingLength = 1000;

// The window of `text` that an input method gets: the whole text where it fits;
// else kSurroundingLength code units around the selection between `anchor` and
// `cursor`, or, for a selection that does not fit, around the caret with the
// anchor at the window's edge on its side. Never splits a surrogate pair.
SurroundingText SurroundingTextAt(const QString &text, int cursor, int anchor);

// A single-line field with no length limit that announces every character
// key press before the key takes effect. It never alters or cancels the key.
//
// Two costs of the line edit are bounded for long texts. Its undo history
// keeps a step per character inserted or removed and never gives that memory
// back: an edit that would take the history beyond kUndoSteps replaces the
// text whole instead, with the same result and an empty history. Each blink
// of its caret repaints the whole line: from kSteadyCaretLength characters
// on, the caret stays shown instead.
class EntryField : public QLineEdit
{
    Q_OBJECT

public:
    // 1 MiB of the line edit's 16-byte steps.
    static constexpr qsizetype kUndoSteps = 1 << 16;
    // About where a repaint of the line starts to take over a millisecond.
    static constexpr qsizetype kSteadyCaretLength = 4096;

    explicit EntryField(QWidget *parent = nullptr);

    // The surrounding text and the positions in it answered from the window of
    // SurroundingTextAt, so that no input method is handed a long text whole.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    Q_INVOKABLE QVariant inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const;

signals:
    // Emitted while the text is still as it stood before the key.
    void characterKeyPressed();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // The characters from `from` up to `to` replaced by `insert`, the caret
    // left after it.
    struct Edit {
        int from = 0;
        int to = 0;
        QString insert;
        bool copiesRemoved = false; // to the clipboard, as cut does

        // Generously: one per character, and one each for the selection and
        // the separator that the history may add.
        qsizetype undoSteps() const { return (to - from) + insert.size() + 2; }
    };

    // The edit the line edit would make for the key, where it can be large.
    // Selects the word first for the word deletions, as the line edit does.
    std::optional<Edit> editOfKey(const QKeyEvent &event);
    Edit selectionReplacedBy(const QString &insert) const;
    // The steps the undo history holds now: none once the line edit has
    // emptied it.
    qsizetype undoStepsHeld() const;
    bool historyFits(const Edit &edit) const;
    // The one place where an edit left to the line edit is counted.
    void countInHistory(const Edit &edit);
    // Counts the edit in the undo history and returns false, leaving the edit
    // to the line edit, if the history fits it; else makes the edit by
    // replacing the text whole and returns true.
    bool countOrReplaceWhole(const Edit &edit);
    void replaceWhole(const Edit &edit);
    void cutClick();
    void pasteClick();
    void deleteClick();

    // The line edit's text control, which runs the caret's blink timer.
    QObject *m_control = nullptr;
    // Steps the undo history holds at most, counted since it was last empty.
    qsizetype m_undoSteps = 0;
    // The caret's blink phase, counted from the last restart of the blink.
    bool m_caretShown = false;
    // The composition an input method shows, as its last event set it.
    QString m_preedit;
};

} // namespace radixel
