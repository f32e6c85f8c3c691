// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

// The entry field's edits beside a plain line edit's: large ones, which replace
// the text whole, end exactly where the line edit ends; small ones keep undo.
// The caret blinks in short texts and stays shown in long ones.

#include "entry_field.h"

#include "caret.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputDevice>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QStyleHints>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

using radixel::EntryField;

namespace {

// Just beyond what the undo history takes in one edit.
const int kLarge = static_cast<int>(EntryField::kUndoSteps) + 10;
// The longest paste into an empty history that stays undoable: its characters, and
// the selection and separator steps the history may add.
const int kLongestUndoablePaste = static_cast<int>(EntryField::kUndoSteps) - 2;

// What one edit leaves behind, gathered so that two fields can be compared at once. The clipboard
// belongs to it because a cut changes it along with the text. The cursor beside the selected text
// also tells a forward selection from a backward one.
struct State {
    QString text;
    int cursor;
    QString selected;
    QString clipboard;

    bool operator==(const State &) const = default;
};

// The clipboard is shared by both fields, so this has to run right after a field's edit, before
// the other field's turn fills the clipboard again.
State StateOf(const QLineEdit &field)
{
    return {field.text(), field.cursorPosition(), field.selectedText(), QGuiApplication::clipboard()->text()};
}

// The returned string is allocated by qstrdup and passes to the caller; QTest frees what toString
// gives it.
char *Describe(const State &state)
{
    const auto shown = [](const QString &text) {
        // Texts here can run to tens of thousands of characters, so one over 20 is shown by its
        // length alone, while "12" is shown in quotes.
        return text.size() > 20 ? QStringLiteral("%1 characters").arg(text.size()) : '"' + text + '"';
    };
    return qstrdup(qPrintable(QStringLiteral("text %1, cursor %2, selected %3, clipboard %4")
                                  .arg(shown(state.text))
                                  .arg(state.cursor)
                                  .arg(shown(state.selected), shown(state.clipboard))));
}

// Sends a press and a release with the text given by the caller, so a control key carries its
// control character (Ctrl+V carries \x16) and a key such as Insert carries none.
void Press(QLineEdit *field, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString &text = {})
{
    QTest::sendKeyEvent(QTest::Click, field, key, text, modifiers);
}

// A menu item of the field's context menu, chosen.
void Choose(QLineEdit *field, const QString &item)
{
    const QPoint inside(4, field->height() / 2);
    QContextMenuEvent request(QContextMenuEvent::Mouse, inside, field->mapToGlobal(inside));
    QApplication::sendEvent(field, &request);
    // Nothing waits here, so the menu must already be open as a popup when sendEvent returns.
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    for (QAction *action : menu->actions()) {
        // The shortcut follows a tab in an item's text, so only the part before it is compared.
        // The ampersand stays: the caller asks for "Cu&t", not "Cut".
        if (action->text().section(u'\t', 0, 0) == item)
            action->trigger();
    }
    // Triggering an action from code leaves the popup open. It is closed so that the next call,
    // for the other field, finds that field's own menu.
    menu->close();
}

// A drop without a real drag: both events are delivered directly and point to the local mime data,
// which outlives them. A line edit inserts at the drop point, 4 pixels from its left edge, not at
// the cursor a test row has set.
void Drop(QLineEdit *field, const QString &text)
{
    QMimeData mime;
    mime.setText(text);
    const QPoint at(4, field->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &enter);
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &drop);
}

// Text committed with no composition before it, as an input method does for a finished character;
// in a line edit it replaces the selection.
void Commit(QLineEdit *field, const QString &text)
{
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(field, &commit);
}

using Action = std::function<void(QLineEdit *)>;

// What undo does after the edit.
enum class Undo {
    AsTheLineEdit,  // the history kept it
    Nothing,        // the history was dropped
    TheCommitAlone, // the selection replaced whole, then the input method's commit kept
};

// A plain line edit tells an input method its whole text, which a Wayland
// compositor refuses past 4,000 bytes by ending the connection: the one the entry
// field is compared with tells it none, which its keys' edits do not need.
class LineEditWithoutInputMethod : public QLineEdit
{
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override { return inputMethodQuery(query, {}); }
    Q_INVOKABLE QVariant inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const
    {
        switch (query) {
        case Qt::ImEnabled:
            return false;
        case Qt::ImSurroundingText:
        case Qt::ImTextBeforeCursor:
        case Qt::ImTextAfterCursor:
        case Qt::ImCurrentSelection:
            return QString();
        case Qt::ImCursorPosition:
        case Qt::ImAnchorPosition:
            return 0;
        default:
            return QLineEdit::inputMethodQuery(query, argument);
        }
    }
};

} // namespace

Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(Undo)

namespace QTest {
// QCOMPARE picks this up to print both states when they differ. The specialisation has to come
// before the first comparison of two State values.
template <>
char *toString(const State &state)
{
    return Describe(state);
}
} // namespace QTest

class EntryFieldTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void editsEndAsTheLineEditsDo_data();
    void editsEndAsTheLineEditsDo();
    void editsUnderTheCapAddUpPastIt_data();
    void editsUnderTheCapAddUpPastIt();
    void caretBlinksOnlyInShortTexts_data();
    void caretBlinksOnlyInShortTexts();
    void caretComesBackWhenTheTextGrowsLong_data();
    void caretComesBackWhenTheTextGrowsLong();
    void inputMethodGetsAWindowAroundTheCaret_data();
    void inputMethodGetsAWindowAroundTheCaret();
    void doublingPastAMillionKeepsTheDisplay();

private:
    // The blink setting is application-wide: it is read once before the tests and put back after
    // each row, as the caret tests change it.
    int m_flashTime = 0;
    // Owns both fields as their parent. The two plain pointers below are valid only from init to
    // cleanup, which QTest runs around each data row.
    std::unique_ptr<QWidget> m_window;
    EntryField *m_field = nullptr;
    QLineEdit *m_plain = nullptr;
};

void EntryFieldTest::initTestCase()
{
    // Qt 6.4 fails on a key release in a line edit there.
    if (QGuiApplication::platformName() == QLatin1String("wayland") && QInputDevice::devices().isEmpty())
        QSKIP("a Wayland display without a seat takes no keys");
    m_flashTime = QGuiApplication::styleHints()->cursorFlashTime();
}

void EntryFieldTest::init()
{
    m_window = std::make_unique<QWidget>();
    m_field = new EntryField(m_window.get());
    m_plain = new LineEditWithoutInputMethod(m_window.get());
    m_plain->setMaxLength(m_field->maxLength());
    m_field->setGeometry(0, 0, 200, 30);
    m_plain->setGeometry(0, 40, 200, 30);
    m_window->show();
    m_window->activateWindow();
    // A Wayland program cannot ask to be activated: the compositor's keyboard focus
    // comes when it comes, and until then no caret is drawn and no key is taken.
    QTRY_VERIFY_WITH_TIMEOUT(m_window->isActiveWindow(), 5000);
}

void EntryFieldTest::cleanup()
{
    // Destroys the window and both fields first, so that no field is left to react when the
    // clipboard and the blink time are reset.
    m_window.reset();
    QGuiApplication::clipboard()->clear();
    QGuiApplication::styleHints()->setCursorFlashTime(m_flashTime);
}

void EntryFieldTest::editsEndAsTheLineEditsDo_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selectFrom"); // the selection's anchor, -1 for none
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<Action>("edit");
    QTest::addColumn<Undo>("undo");

    const QString big(kLarge, u'7');
    const QString word = QString(kLarge, u'9') + QStringLiteral(" 12");
    const Action paste = [](QLineEdit *f) { Press(f, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16")); };
    const Action backspace = [](QLineEdit *f) { Press(f, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b")); };
    const Action del = [](QLineEdit *f) { Press(f, Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f")); };
    const Action cut = [](QLineEdit *f) { Press(f, Qt::Key_X, Qt::ControlModifier, QStringLiteral("\x18")); };
    const Action type = [](QLineEdit *f) { Press(f, Qt::Key_5, Qt::NoModifier, QStringLiteral("5")); };

    QTest::newRow("small paste") << "12" << -1 << 1 << "34" << paste << Undo::AsTheLineEdit;
    QTest::newRow("large paste") << "12" << -1 << 1 << big << paste << Undo::Nothing;
    QTest::newRow("paste one under the undo cap")
        << "12" << -1 << 1 << QString(kLongestUndoablePaste - 1, u'7') << paste << Undo::AsTheLineEdit;
    QTest::newRow("paste at the undo cap") << "12" << -1 << 1 << QString(kLongestUndoablePaste, u'7') << paste
                                           << Undo::AsTheLineEdit;
    QTest::newRow("paste one over the undo cap")
        << "12" << -1 << 1 << QString(kLongestUndoablePaste + 1, u'7') << paste << Undo::Nothing;
    QTest::newRow("shift+insert pastes") << "12" << -1 << 2 << big
                                         << Action([](QLineEdit *f) { Press(f, Qt::Key_Insert, Qt::ShiftModifier); })
                                         << Undo::Nothing;
    QTest::newRow("paste over a large selection") << big + "12" << 0 << kLarge << "3" << paste << Undo::Nothing;
    QTest::newRow("small selection typed over") << "1234" << 1 << 3 << "" << type << Undo::AsTheLineEdit;
    QTest::newRow("large selection typed over") << big << kLarge << 2 << "" << type << Undo::Nothing;
    QTest::newRow("large selection, backspace") << big + "12" << kLarge + 2 << 1 << "" << backspace << Undo::Nothing;
    QTest::newRow("large selection, delete") << "1" + big << 0 << kLarge << "" << del << Undo::Nothing;
    QTest::newRow("large selection cut") << big << 3 << kLarge << "x" << cut << Undo::Nothing;
    QTest::newRow("small selection cut") << "123456" << 1 << 4 << "x" << cut << Undo::AsTheLineEdit;
    QTest::newRow("large word before the caret")
        << word << -1 << kLarge
        << "" << Action([](QLineEdit *f) { Press(f, Qt::Key_Backspace, Qt::ControlModifier); }) << Undo::Nothing;
    QTest::newRow("large word after the caret")
        << word << -1 << 0 << "" << Action([](QLineEdit *f) { Press(f, Qt::Key_Delete, Qt::ControlModifier); })
        << Undo::Nothing;
    QTest::newRow("to the end of the line")
        << big << -1 << 1 << "" << Action([](QLineEdit *f) { Press(f, Qt::Key_K, Qt::ControlModifier, "\x0b"); })
        << Undo::Nothing;
    QTest::newRow("the whole line")
        << big << -1 << 1 << "" << Action([](QLineEdit *f) { Press(f, Qt::Key_U, Qt::ControlModifier, "\x15"); })
        << Undo::Nothing;
    QTest::newRow("menu paste") << "12" << -1 << 1 << big << Action([](QLineEdit *f) { Choose(f, "&Paste"); })
                                << Undo::Nothing;
    QTest::newRow("menu cut") << big << 0 << kLarge - 1 << "" << Action([](QLineEdit *f) { Choose(f, "Cu&t"); })
                              << Undo::Nothing;
    QTest::newRow("menu delete") << big << 0 << kLarge << "" << Action([](QLineEdit *f) { Choose(f, "Delete"); })
                                 << Undo::Nothing;
    QTest::newRow("small menu delete") << "1234" << 0 << 2 << ""
                                       << Action([](QLineEdit *f) { Choose(f, "Delete"); }) << Undo::AsTheLineEdit;
    QTest::newRow("drop") << "12" << -1 << 2 << "" << Action([big](QLineEdit *f) { Drop(f, big); }) << Undo::Nothing;
    QTest::newRow("middle button") << "12" << -1 << 1 << "" << Action([big](QLineEdit *f) {
        QGuiApplication::clipboard()->setText(big, QClipboard::Selection);
        QTest::mouseClick(f, Qt::MiddleButton, Qt::NoModifier, QPoint(f->width() - 4, f->height() / 2));
    }) << Undo::Nothing;
    QTest::newRow("input method over a large selection")
        << big << 0 << kLarge << "" << Action([](QLineEdit *f) { Commit(f, QStringLiteral("4")); })
        << Undo::TheCommitAlone;
}

// The same start and the same edit in both: the same text, caret, selection
// and clipboard after it; then undo in both.
void EntryFieldTest::editsEndAsTheLineEditsDo()
{
    QFETCH(QString, text);
    QFETCH(int, selectFrom);
    QFETCH(int, cursor);
    QFETCH(QString, clipboard);
    QFETCH(Action, edit);
    QFETCH(Undo, undo);
    if (QByteArray(QTest::currentDataTag()) == "middle button" && !QGuiApplication::clipboard()->supportsSelection())
        QSKIP("no mouse selection to paste on this platform");

    State after[2];
    QLineEdit *const fields[2] = {m_field, m_plain};
    for (int i = 0; i < 2; ++i) {
        QLineEdit *field = fields[i];
        field->setFocus();
        field->setText(text);
        if (selectFrom >= 0)
            field->setSelection(selectFrom, cursor - selectFrom);
        else
            field->setCursorPosition(cursor);
        QGuiApplication::clipboard()->setText(clipboard);
        edit(field);
        after[i] = StateOf(*field);
    }
    QCOMPARE(after[0], after[1]);
    if (after[1].text == text)
        QSKIP("the key edits nothing with this platform's key bindings");
    m_field->undo();
    m_plain->undo();
    QCOMPARE(m_plain->text(), text);
    switch (undo) {
    case Undo::AsTheLineEdit:
        QCOMPARE(StateOf(*m_field), StateOf(*m_plain));
        break;
    case Undo::Nothing:
        QCOMPARE(StateOf(*m_field), after[0]);
        break;
    case Undo::TheCommitAlone: {
        const int from = std::min(selectFrom, cursor);
        QCOMPARE(StateOf(*m_field), (State{text.left(from) + text.mid(std::max(selectFrom, cursor)), from, {},
                                           after[0].clipboard}));
        break;
    }
    }
}

void EntryFieldTest::editsUnderTheCapAddUpPastIt_data()
{
    QTest::addColumn<Action>("edit"); // inserts the clipboard's text
    QTest::newRow("two pastes") << Action(
        [](QLineEdit *f) { Press(f, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16")); });
    QTest::newRow("two menu pastes") << Action([](QLineEdit *f) { Choose(f, "&Paste"); });
    // The clipboard is read when the edit runs, after the test has filled it, not when the row is
    // made.
    QTest::newRow("two drops") << Action([](QLineEdit *f) { Drop(f, QGuiApplication::clipboard()->text()); });
}

// Two edits of 40,000 characters each fit the history alone, not together: the
// first undoes as in the line edit, the second drops the history, so that
// repeated medium edits cannot grow it without bound.
void EntryFieldTest::editsUnderTheCapAddUpPastIt()
{
    QFETCH(Action, edit);
    const int medium = 40000;
    // Stops the build if kUndoSteps leaves the range 40,002 to 80,003, outside which one edit
    // would no longer fit or two would.
    static_assert(medium + 2 <= EntryField::kUndoSteps && 2 * (medium + 2) > EntryField::kUndoSteps);
    // One repeated digit, so the doubled text is the same wherever the second edit goes in, even
    // for a drop placed by the mouse point.
    const QString digits(medium, u'4');
    m_field->setFocus();
    QGuiApplication::clipboard()->setText(digits);
    edit(m_field);
    QCOMPARE(m_field->text(), digits);
    QVERIFY(m_field->isUndoAvailable());
    edit(m_field);
    QCOMPARE(m_field->text(), digits + digits);
    QCOMPARE(m_field->isUndoAvailable(), false);
    // With no history left this undo must change nothing: neither the second edit nor the first
    // comes back out of the 80,000 characters.
    m_field->undo();
    QCOMPARE(m_field->text(), digits + digits);
}

void EntryFieldTest::caretBlinksOnlyInShortTexts_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("blinks");
    QTest::newRow("short") << 10 << true;
    // Exactly the limit, so the row also pins that a text of this length already counts as long.
    QTest::newRow("long") << int(EntryField::kSteadyCaretLength) << false;
}

// Looked at every 20 ms over three blink periods of 200 ms.
void EntryFieldTest::caretBlinksOnlyInShortTexts()
{
    QFETCH(int, length);
    QFETCH(bool, blinks);
    // The flash time covers a whole blink, so the caret is shown for 100 ms and hidden for 100 ms,
    // about five looks in each half.
    QGuiApplication::styleHints()->setCursorFlashTime(200);
    m_field->setFocus();
    m_field->setText(QString(length, u'7'));
    QTest::keyClick(m_field, Qt::Key_End);
    int shown = 0;
    int hidden = 0;
    for (int look = 0; look < 30; ++look) {
        ++(CaretDrawn(m_field) ? shown : hidden);
        // Waits with the event loop running; a plain sleep would hold up the blink timer and each
        // look would find the same caret.
        QTest::qWait(20);
    }
    // Without this, a caret that is not drawn at all would pass the short row, which asks only for
    // hidden looks. In the long row a single hidden look fails the test.
    QVERIFY(shown > 0);
    QCOMPARE(hidden > 0, blinks);
}

void EntryFieldTest::caretComesBackWhenTheTextGrowsLong_data()
{
    QTest::addColumn<Action>("grow"); // makes the text kSteadyCaretLength characters long
    // One character short of the limit, because the field already holds the "7" the test sets.
    const QString rest(int(EntryField::kSteadyCaretLength) - 1, u'7');
    QTest::newRow("text set") << Action([rest](QLineEdit *f) { f->setText(f->text() + rest); });
    // A key press and its release, which restarts the blink.
    QTest::newRow("ctrl+v") << Action([rest](QLineEdit *f) {
        QGuiApplication::clipboard()->setText(rest);
        Press(f, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    });
}

// A text that grows long while the caret is in its hidden half: the caret
// comes back at the next blink and stays.
void EntryFieldTest::caretComesBackWhenTheTextGrowsLong()
{
    QFETCH(Action, grow);
    QGuiApplication::styleHints()->setCursorFlashTime(200);
    m_field->setFocus();
    m_field->setText(QStringLiteral("7"));
    // The text must grow in the hidden half, or a caret that merely stayed as it was would pass.
    // The second allowed spans five blinks.
    QTRY_VERIFY_WITH_TIMEOUT(!CaretDrawn(m_field), 1000);
    grow(m_field);
    QCOMPARE(m_field->text().size(), EntryField::kSteadyCaretLength);
    QTRY_VERIFY_WITH_TIMEOUT(CaretDrawn(m_field), 1000);
    // Twenty looks 20 ms apart cover 400 ms, two whole blinks, so a caret that came back but went
    // on blinking is caught in a hidden half.
    for (int look = 0; look < 20; ++look) {
        QVERIFY(CaretDrawn(m_field));
        QTest::qWait(20);
    }
}

void EntryFieldTest::inputMethodGetsAWindowAroundTheCaret_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("cursor");
    // The window's place in the text: [start, end).
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");

    const int n = radixel::kSurroundingLength;
    // 2^17 digits, the length at which GNOME's compositor dropped the program.
    const int length = 1 << 17;
    const QString digits(length, u'7');
    const int middle = length / 2;
    QTest::newRow("short text, whole") << "255" << 3 << 3 << 0 << 3;
    QTest::newRow("text of the window's length, whole") << QString(n, u'1') << 10 << 10 << 0 << n;
    QTest::newRow("caret at the start") << digits << 0 << 0 << 0 << n;
    QTest::newRow("caret in the middle") << digits << middle << middle << middle - n / 2 << middle + n / 2;
    QTest::newRow("caret at the end") << digits << length << length << length - n << length;
    QTest::newRow("small selection, around it") << digits << middle - 10 << middle << middle - 10 - (n - 10) / 2
                                                << middle - 10 - (n - 10) / 2 + n;
    QTest::newRow("everything selected, caret at the end") << digits << 0 << length << length - n << length;
    QTest::newRow("large selection, caret at the start") << digits << middle << 0 << 0 << n;
    QTest::newRow("three bytes a character") << QString(length, QChar(0x4f60)) << middle << middle
                                             << middle - n / 2 << middle + n / 2;
    // Two digits, then pairs from an even index: a window centred on the one-pair
    // selection would start and end inside a pair, and loses both halves.
    QString pairs = QStringLiteral("12");
    for (int i = 0; i < 70000; ++i)
        pairs += QString::fromUcs4(U"\U0001F600", 1);
    QTest::newRow("surrogate pairs at both edges") << pairs << 70000 << 70002 << 69502 << 70500;
}

// What an input method is told, asked as Qt's platform plugins ask: a window of
// the text that holds the caret, the caret and anchor within it, and never more
// than the 4,000 bytes that Wayland's text-input protocol takes.
void EntryFieldTest::inputMethodGetsAWindowAroundTheCaret()
{
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, cursor);
    QFETCH(int, start);
    QFETCH(int, end);
    m_field->setFocus();
    m_field->setText(text);
    m_field->setCursorPosition(anchor);
    if (cursor != anchor)
        m_field->setSelection(anchor, cursor - anchor);
    QCOMPARE(m_field->cursorPosition(), cursor);

    QInputMethodQueryEvent query(Qt::ImQueryAll);
    QApplication::sendEvent(m_field, &query);
    const QString window = query.value(Qt::ImSurroundingText).toString();
    QCOMPARE(window, text.mid(start, end - start));
    QVERIFY(QStringView(window).isValidUtf16());
    QVERIFY2(window.toUtf8().size() < 4000, qPrintable(QString::number(window.toUtf8().size())));
    QCOMPARE(query.value(Qt::ImCursorPosition).toInt(), cursor - start);
    QCOMPARE(query.value(Qt::ImAnchorPosition).toInt(), std::clamp(anchor, start, end) - start);
    QCOMPARE(query.value(Qt::ImTextBeforeCursor).toString(), window.left(cursor - start));
    QCOMPARE(query.value(Qt::ImTextAfterCursor).toString(), window.mid(cursor - start));
    QCOMPARE(query.value(Qt::ImAbsolutePosition).toInt(), cursor);
    // Asked for a few characters, as through QInputMethod.
    QTRY_COMPARE(QGuiApplication::focusObject(), m_field);
    QCOMPARE(QInputMethod::queryFocusObject(Qt::ImTextBeforeCursor, 4).toString(), window.left(cursor - start).right(4));
    QCOMPARE(QInputMethod::queryFocusObject(Qt::ImTextAfterCursor, 4).toString(), window.mid(cursor - start, 4));
}

// Eight digits doubled by Ctrl+A, Ctrl+C, End and Ctrl+V until past a million
// characters. Each step tells the input method of the text: a Wayland compositor
// ends the connection of a program that sends it more than 4,000 bytes of it, and
// the program with it. A window shown after the last step is exposed only while
// the compositor still answers, after it has read everything sent before.
void EntryFieldTest::doublingPastAMillionKeepsTheDisplay()
{
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        QSKIP("the connection that a long text could end is a Wayland compositor's");
    QString expected = QStringLiteral("12345678");
    m_field->setFocus();
    m_field->setText(expected);
    while (expected.size() <= 1'000'000) {
        Press(m_field, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
        Press(m_field, Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03"));
        Press(m_field, Qt::Key_End, Qt::NoModifier);
        Press(m_field, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
        expected += expected;
    }
    QWidget answered;
    answered.show();
    QVERIFY(QTest::qWaitForWindowExposed(&answered));
    QCOMPARE(m_field->text().size(), expected.size());
    QVERIFY(m_field->text() == expected);
}

QTEST_MAIN(EntryFieldTest)

#include "entry_field_test.moc"
