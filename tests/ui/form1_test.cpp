// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "form1.h"

#include "accessibility.h"
#include "grabbed_pixels.h"
#include "program_icon.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QTest>

#include <memory>

using radixel::Form1;

namespace {

// The octal and hexadecimal fields word their overflow differently, and the rows compare the exact
// text. The descriptions and announcements further down are built from the same two constants, so
// a changed message is changed here once.
const QString kOctalOverflow = QStringLiteral("Result-Overflow");
const QString kHexOverflow = QStringLiteral("Result is a Overflow");

// Pads expected binary texts to full width: Zeros(24) + Ones(8) is 255 in 32 digits. A count of 0
// gives an empty string.
QString Zeros(int n)
{
    return QString(n, QLatin1Char('0'));
}

QString Ones(int n)
{
    return QString(n, QLatin1Char('1'));
}

} // namespace

// Qt Test runs the private slots in the order declared, and a slot with a matching _data slot runs
// once for each row that one adds. init() and cleanup() surround every such run, so a row starts
// with a new form and empty fields and can rely on nothing an earlier row typed. Helpers stay out
// of the slots section, or Qt Test would take them for tests.
class Form1Test : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void entry_data();
    void entry();

    void writesReachTheFieldsInOrder_data();
    void writesReachTheFieldsInOrder();
    void eachKeyConvertsTheTextBeforeIt();
    void backspaceConvertsTheTextBeforeTheDeletion();
    void firstKeyIntoAnEmptyField_data();
    void firstKeyIntoAnEmptyField();
    void keysThatTrigger_data();
    void keysThatTrigger();
    void keysThatDoNotTrigger_data();
    void keysThatDoNotTrigger();
    void inputMethodCommitTriggers();
    void ctrlVConvertsTheTextBeforeThePaste();
    void pasteWithoutAKeyConvertsNothing_data();
    void pasteWithoutAKeyConvertsNothing();
    void fieldsHoldAMillionCharacters_data();
    void fieldsHoldAMillionCharacters();

    void layout();
    void focusOrderAndAccessibility();
    void descriptionsFollowWhatTheFieldsShow_data();
    void descriptionsFollowWhatTheFieldsShow();
    void enterAnnouncesTheOtherFields_data();
    void enterAnnouncesTheOtherFields();

private:
    // Finds a child by its object name, so the names Text1 to Text4 are part of what these tests
    // depend on. The result is null when no line edit has that name.
    QLineEdit *field(const char *name) const { return m_form->findChild<QLineEdit *>(QLatin1String(name)); }
    void type(const char *name, const QString &keys);
    QStringList texts() const;

    std::unique_ptr<Form1> m_form;
};

// Builds and shows a new form for the coming row. The wait lets the window reach the screen before
// keys, clicks and pixel grabs are tried; when it times out, QVERIFY fails the row before its body
// runs.
void Form1Test::init()
{
    m_form = std::make_unique<Form1>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

// Destroys the form while the application still runs, and with it the fields that a row's pointers
// referred to.
void Form1Test::cleanup()
{
    m_form.reset();
}

// Enters text as a user does. Every character goes in as its own key press, so conversions of the
// partial text run on the way, and the closing Enter converts the whole of it. QVERIFY here leaves
// this helper alone, not the test that called it.
void Form1Test::type(const char *name, const QString &keys)
{
    QLineEdit *target = field(name);
    QVERIFY(target);
    target->setFocus();
    QTest::keyClicks(target, keys);
    QTest::keyClick(target, Qt::Key_Return);
}

// The order is fixed: decimal, octal, hexadecimal, binary. Callers turn a field's name into an
// index by its last digit less one, so Text3 is at index 2.
QStringList Form1Test::texts() const
{
    return {field("Text1")->text(), field("Text2")->text(), field("Text3")->text(), field("Text4")->text()};
}

void Form1Test::entry_data()
{
    QTest::addColumn<QString>("name");
    // All four texts after Enter, the typed one among them as typed.
    QTest::addColumn<QStringList>("expected");

    // Takes the field as a plain C string and the four texts as a list, so that a row below reads
    // as one entry and its outcome.
    const auto row = [](const char *rowName, const char *field, const QStringList &expected) {
        QTest::newRow(rowName) << QString::fromLatin1(field) << expected;
    };
    // 255 is 377 in octal (3*64 + 7*8 + 7) and FF in hexadecimal; the binary text is filled with
    // zeros to 32 digits.
    row("decimal 255", "Text1", {"255", "377", "FF", Zeros(24) + Ones(8)});
    // 2147483647 is 2^31 - 1, the last value that octal and hexadecimal show for a positive
    // decimal entry.
    row("decimal largest 32-bit", "Text1", {"2147483647", "17777777777", "7FFFFFFF", "0" + Ones(31)});
    // The fraction is enough to bring both overflow messages, though the number would round down
    // to the limit. The binary text ends in 0100 where the whole number in the row before ends in
    // 1111, so the fraction shows there as well.
    row("decimal rounds to the limit but lies above", "Text1",
        {"2147483647.4", kOctalOverflow, kHexOverflow, "0" + Ones(27) + "0100"});
    // Binary goes on above the limit where octal and hexadecimal stop: 2^31 is a 1 and 31 zeros.
    row("decimal one above the limit", "Text1", {"2147483648", kOctalOverflow, kHexOverflow, "1" + Zeros(31)});
    row("decimal largest binary", "Text1", {"4294967295", kOctalOverflow, kHexOverflow, Ones(32)});
    // Octal and hexadecimal show a negative number as 32-bit two's complement, so -1 is FFFFFFFF.
    // The binary text does not follow them: it ends in 0001 after 28 zeros.
    row("decimal minus one", "Text1", {"-1", "37777777777", "FFFFFFFF", Zeros(28) + "0001"});
    // The lower limit, -2^31, still fits: 80000000 in hexadecimal. The binary text expected here
    // is four digits long, without the zeros that fill the other rows.
    row("decimal smallest 32-bit", "Text1", {"-2147483648", "20000000000", "80000000", "1000"});
    row("decimal below the 32-bit range", "Text1", {"-2147483649", kOctalOverflow, kHexOverflow, "1001"});
    // The number ends at the first character that cannot belong to it: 12 is read and abc is
    // ignored, giving 14 in octal and C in hexadecimal.
    row("decimal trailing letters", "Text1", {"12abc", "14", "C", Zeros(28) + "1100"});
    // Octal and hexadecimal round 10.5 to 10, the even neighbour, and show 12 and A. The binary
    // digits end in 0101, not in the 1010 of a whole 10.
    row("decimal half goes to even", "Text1", {"10.5", "12", "A", Zeros(28) + "0101"});
    row("decimal not a number", "Text1", {"abc", "0", "0", Zeros(32)});

    // A decimal text that the program writes has a blank before it, where the sign would stand: "
    // 255". The decimal rows above have none, since their text is the typed one.
    row("octal 377", "Text2", {" 255", "377", "FF", Zeros(24) + Ones(8)});
    row("octal largest 32-bit", "Text2", {" 2147483647", "17777777777", "7FFFFFFF", "0" + Ones(31)});
    // 20000000000 in octal is 2*8^10, or 2^31. The octal field keeps what was typed, so the
    // overflow message appears in the hexadecimal field alone.
    row("octal one above the limit", "Text2", {" 2147483648", "20000000000", kHexOverflow, "1" + Zeros(31)});
    // Eleven sevens are 8^11 - 1 = 8589934591, which needs 33 bits. The decimal text is exact,
    // while the expected binary text has 28 digits.
    row("octal eleven sevens", "Text2", {" 8589934591", "77777777777", kHexOverflow, Ones(24) + "0101"});
    // A 9 typed into the octal field is not refused; it counts with its own value, so 19 is 1*8 +
    // 9 = 17.
    row("octal nine counts nine", "Text2", {" 17", "19", "11", Zeros(27) + "10001"});

    row("hex FF", "Text3", {" 255", "377", "FF", Zeros(24) + Ones(8)});
    // Lower-case letters are no digits to the hexadecimal field: ff counts 0, and the typed text
    // is not turned into upper case.
    row("hex lower case counts 0", "Text3", {" 0", "0", "ff", Zeros(32)});
    row("hex largest 32-bit", "Text3", {" 2147483647", "17777777777", "7FFFFFFF", "0" + Ones(31)});
    row("hex one above the limit", "Text3", {" 2147483648", kOctalOverflow, "80000000", "1" + Zeros(31)});
    // FFFFFFFF is read as the positive 4294967295, not as -1, so a hexadecimal entry does not lead
    // back to the negative decimal that shows the same digits.
    row("hex eight Fs", "Text3", {" 4294967295", kOctalOverflow, "FFFFFFFF", Ones(32)});

    row("binary 1010", "Text4", {" 10", "12", "A", "1010"});
    // The binary field keeps the digits as typed; filling up to 32 digits happens where the
    // program writes the field, not where the user does.
    row("binary 101 kept as typed", "Text4", {" 5", "5", "5", "101"});
    row("binary eight ones", "Text4", {" 255", "377", "FF", Ones(8)});
    row("binary 31 ones", "Text4", {" 2147483647", "17777777777", "7FFFFFFF", Ones(31)});
    row("binary one and 31 zeros", "Text4", {" 2147483648", kOctalOverflow, kHexOverflow, "1" + Zeros(31)});
    row("binary 32 ones", "Text4", {" 4294967295", kOctalOverflow, kHexOverflow, Ones(32)});
}

// Enter after typing into one field fills the other three and leaves the typed text alone.
void Form1Test::entry()
{
    QFETCH(QString, name);
    QFETCH(QStringList, expected);
    // The text to type is the field's own entry in the expected list: for Text3 the digit 3 gives
    // index 2, so "FF" is typed in the row "hex FF". The comparison then also proves that Enter
    // left this text as it was.
    type(name.toLatin1().constData(), expected.at(name.back().digitValue() - 1));
    QCOMPARE(texts(), expected);
}

void Form1Test::writesReachTheFieldsInOrder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QStringList>("writes");

    const QString binary255 = "Text4=" + Zeros(24) + Ones(8);
    // Decimal is the source of the other three texts, so one write to each is enough and no field
    // is emptied first.
    QTest::newRow("decimal") << "Text1" << "255" << QStringList({"Text2=377", "Text3=FF", binary255});
    // The other 32-bit field is emptied first; the binary field follows the decimal text.
    QTest::newRow("octal") << "Text2" << "377" << QStringList({"Text3=", "Text1= 255", "Text3=FF", binary255});
    // The mirror image of the octal row: the octal field is emptied, then decimal, octal and
    // binary are written in that order.
    QTest::newRow("hexadecimal") << "Text3" << "FF" << QStringList({"Text2=", "Text1= 255", "Text2=377", binary255});
    // From binary no field is emptied first. The binary field itself receives nothing, so its
    // short text stays.
    QTest::newRow("binary") << "Text4" << "1010" << QStringList({"Text1= 10", "Text2=12", "Text3=A"});
}

// Every text the fields receive from one Enter, in order, each field holding
// another text before it so that every write shows.
void Form1Test::writesReachTheFieldsInOrder()
{
    QFETCH(QStringList, writes);
    QFETCH(QString, name);
    QFETCH(QString, entered);
    QStringList received;
    // Declared after the list it fills and so destroyed before it. As the context of the
    // connections it ends them when the test returns, while the form lives on until cleanup();
    // without it a later text change would write to a list that is gone.
    QObject recorder;
    for (const char *other : {"Text1", "Text2", "Text3", "Text4"}) {
        QLineEdit *f = field(other);
        // textChanged is sent for a real change alone. Starting from "x", which no conversion
        // yields, even a write of an empty text is seen.
        f->setText(QStringLiteral("x"));
        connect(f, &QLineEdit::textChanged, &recorder, [&received, other](const QString &text) {
            received << QString::fromLatin1(other) + "=" + text;
        });
    }
    QLineEdit *target = field(name.toLatin1().constData());
    target->setText(entered);
    // Drops what the preparation itself recorded: the four "x" texts and the entered text.
    received.clear();
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Return);
    QCOMPARE(received, writes);
}

// Follows the delay of one key: a conversion runs on the text as it stood before the key's own
// character went in, and Enter, which adds no character, brings the results up to date.
void Form1Test::eachKeyConvertsTheTextBeforeIt()
{
    QLineEdit *decimal = field("Text1");
    decimal->setFocus();
    const struct {
        char key;
        const char *octalAfter;
    } steps[] = {{'2', "0"}, {'5', "2"}, {'5', "31"}};
    // The first 2 converts the empty text to 0, the first 5 converts "2" to 2, and the second 5
    // converts "25" to 31, as 3*8 + 1 = 25.
    for (const auto &step : steps) {
        QTest::keyClick(decimal, step.key);
        QCOMPARE(field("Text2")->text(), QString::fromLatin1(step.octalAfter));
    }
    QCOMPARE(decimal->text(), QStringLiteral("255"));
    QTest::keyClick(decimal, Qt::Key_Return);
    QCOMPARE(field("Text2")->text(), QStringLiteral("377"));
    QCOMPARE(decimal->text(), QStringLiteral("255"));
}

// Backspace converts like a character key, on the text before the deletion. The decimal field
// therefore still shows 255 while the hexadecimal field already shows F; Enter then gives 15, or
// 17 in octal.
void Form1Test::backspaceConvertsTheTextBeforeTheDeletion()
{
    type("Text3", QStringLiteral("FF"));
    QLineEdit *hex = field("Text3");
    QTest::keyClick(hex, Qt::Key_Backspace);
    QCOMPARE(hex->text(), QStringLiteral("F"));
    QCOMPARE(field("Text1")->text(), QStringLiteral(" 255"));
    QTest::keyClick(hex, Qt::Key_Return);
    QCOMPARE(field("Text1")->text(), QStringLiteral(" 15"));
    QCOMPARE(field("Text2")->text(), QStringLiteral("17"));
}

void Form1Test::firstKeyIntoAnEmptyField_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("expected");
    // The typed field shows the key, while the other three show the zero that the empty text
    // converted to, in each field's own form: a blank and 0 in decimal, 32 zeros in binary.
    QTest::newRow("decimal") << "Text1" << QStringList({"7", "0", "0", Zeros(32)});
    QTest::newRow("octal") << "Text2" << QStringList({" 0", "7", "0", Zeros(32)});
    QTest::newRow("hexadecimal") << "Text3" << QStringList({" 0", "0", "7", Zeros(32)});
    QTest::newRow("binary") << "Text4" << QStringList({" 0", "0", "0", "1"});
}

void Form1Test::firstKeyIntoAnEmptyField()
{
    QFETCH(QStringList, expected);
    QFETCH(QString, name);
    QLineEdit *target = field(name.toLatin1().constData());
    target->setFocus();
    // Binary gets a 1, the other fields a 7: digits that are valid in the field they go into.
    QTest::keyClick(target, name == QLatin1String("Text4") ? '1' : '7');
    QCOMPARE(texts(), expected);
}

void Form1Test::keysThatTrigger_data()
{
    // Key, character and modifiers are given apart, since keys such as Escape and Ctrl+A trigger
    // with a control character as their text. fieldAfter is what the key itself leaves of "12".
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("fieldAfter");

    QTest::newRow("Enter") << int(Qt::Key_Return) << "\r" << int(Qt::NoModifier) << "12";
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << "\r" << int(Qt::KeypadModifier) << "12";
    // Backspace is the one row that shortens the text. The results are still those of "12",
    // because the conversion comes before the deletion.
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << "\b" << int(Qt::NoModifier) << "1";
    QTest::newRow("Escape") << int(Qt::Key_Escape) << "\x1b" << int(Qt::NoModifier) << "12";
    QTest::newRow("Ctrl+A") << int(Qt::Key_A) << "\x01" << int(Qt::ControlModifier) << "12";
    QTest::newRow("space") << int(Qt::Key_Space) << " " << int(Qt::NoModifier) << "12 ";
    QTest::newRow("letter") << int(Qt::Key_Q) << "q" << int(Qt::NoModifier) << "12q";
}

// A character key runs the sequence on "12" and then takes its usual effect.
void Form1Test::keysThatTrigger()
{
    QFETCH(QString, fieldAfter);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, modifiers);
    QLineEdit *decimal = field("Text1");
    decimal->setFocus();
    decimal->setText(QStringLiteral("12"));
    // sendKeyEvent passes on the row's exact character, which keyClick would choose by itself. The
    // caret stands at the end after setText, so a typed character goes behind "12" and Backspace
    // removes the 2.
    QTest::sendKeyEvent(QTest::Click, decimal, Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(field("Text2")->text(), QStringLiteral("14"));
    QCOMPARE(field("Text3")->text(), QStringLiteral("C"));
    QCOMPARE(decimal->text(), fieldAfter);
}

// Keys that carry no character, and two that carry one and still convert nothing: Delete with \x7f
// and Tab with \t. A check for "has text" alone would let those two through.
void Form1Test::keysThatDoNotTrigger_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");

    QTest::newRow("Left") << int(Qt::Key_Left) << QString();
    QTest::newRow("Right") << int(Qt::Key_Right) << QString();
    QTest::newRow("Up") << int(Qt::Key_Up) << QString();
    QTest::newRow("Home") << int(Qt::Key_Home) << QString();
    QTest::newRow("End") << int(Qt::Key_End) << QString();
    QTest::newRow("Delete with its X11 character") << int(Qt::Key_Delete) << "\x7f";
    QTest::newRow("Tab") << int(Qt::Key_Tab) << "\t";
    QTest::newRow("F2") << int(Qt::Key_F2) << QString();
    QTest::newRow("F10, which opens the menu bar") << int(Qt::Key_F10) << QString();
    QTest::newRow("Shift") << int(Qt::Key_Shift) << QString();
    QTest::newRow("Control") << int(Qt::Key_Control) << QString();
}

void Form1Test::keysThatDoNotTrigger()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QLineEdit *decimal = field("Text1");
    decimal->setFocus();
    decimal->setText(QStringLiteral("12"));
    // Between the 1 and the 2 the keys have something to do: Left and Right can move, and Delete
    // has a character to remove. Without this, a conversion that follows such an effect could go
    // unseen.
    decimal->setCursorPosition(1);
    QTest::sendKeyEvent(QTest::Click, decimal, Qt::Key(key), text, Qt::NoModifier);
    // The three other fields start empty and setText converts nothing, so even a 0 here would show
    // that the key had triggered.
    QCOMPARE(field("Text2")->text(), QString());
    QCOMPARE(field("Text3")->text(), QString());
    QCOMPARE(field("Text4")->text(), QString());
}

// Text committed by an input method arrives without a key press, yet converts like one: "A" gives
// 10 before the B goes in.
void Form1Test::inputMethodCommitTriggers()
{
    QLineEdit *hex = field("Text3");
    hex->setFocus();
    hex->setText(QStringLiteral("A"));
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("B"));
    QApplication::sendEvent(hex, &commit);
    QCOMPARE(field("Text1")->text(), QStringLiteral(" 10"));
    QCOMPARE(hex->text(), QStringLiteral("AB"));

    // Composing text that is not committed yet converts nothing. Had it done so, the decimal field
    // would have gone from 10 to 171, the value of AB.
    QInputMethodEvent preedit(QStringLiteral("C"), {});
    QApplication::sendEvent(hex, &preedit);
    QCOMPARE(field("Text1")->text(), QStringLiteral(" 10"));
}

// Ctrl+V is a control-key combination: it converts the text as it stood before the paste.
void Form1Test::ctrlVConvertsTheTextBeforeThePaste()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("34"));
    QLineEdit *octal = field("Text2");
    octal->setFocus();
    octal->setText(QStringLiteral("12"));
    QTest::sendKeyEvent(QTest::Click, octal, Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
    QCOMPARE(octal->text(), QStringLiteral("1234"));
    // Octal 12 is 10. The Enter below converts the pasted whole: 1*512 + 2*64 + 3*8 + 4 = 668.
    QCOMPARE(field("Text1")->text(), QStringLiteral(" 10"));
    QTest::keyClick(octal, Qt::Key_Return);
    QCOMPARE(field("Text1")->text(), QStringLiteral(" 668"));
}

// The ways to put text into a field without a key press in it. The values go through the test's
// data column as int and are cast back in the switch.
enum class PasteBy { ContextMenu, MiddleButton, Drop };

void Form1Test::pasteWithoutAKeyConvertsNothing_data()
{
    QTest::addColumn<int>("by");
    QTest::newRow("context menu") << int(PasteBy::ContextMenu);
    QTest::newRow("middle button") << int(PasteBy::MiddleButton);
    QTest::newRow("drop") << int(PasteBy::Drop);
}

// Pasting that is no key press converts nothing; the next key converts the
// pasted text.
void Form1Test::pasteWithoutAKeyConvertsNothing()
{
    QFETCH(int, by);
    QClipboard *clipboard = QGuiApplication::clipboard();
    QLineEdit *octal = field("Text2");
    octal->setFocus();
    octal->setText(QStringLiteral("12"));
    // A point close to the right edge and so behind the short text: a click or drop there puts the
    // caret at the end, and "34" lands after "12".
    const QPoint end(octal->width() - 4, octal->height() / 2);
    // Platforms without a selection (offscreen) paste nothing by the middle button.
    bool pastes = true;
    switch (PasteBy(by)) {
    case PasteBy::ContextMenu: {
        // As from the menu key: the menu at the caret, then Down to Paste and Return.
        clipboard->setText(QStringLiteral("34"));
        const QPoint caret = octal->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QContextMenuEvent request(QContextMenuEvent::Keyboard, caret, octal->mapToGlobal(caret));
        QApplication::sendEvent(octal, &request);
        // The menu is a popup of its own, so the keys below have to go to it and not to the field.
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        // Compares the beginning of the text, since Qt puts the shortcut behind the word in the
        // same string. With no entry active yet it answers false.
        const auto onPaste = [menu] {
            return menu->activeAction() && menu->activeAction()->text().startsWith(QLatin1String("&Paste"));
        };
        // Bounded by the number of entries, so a menu without Paste ends the loop and fails the
        // check below instead of running forever.
        for (qsizetype down = 0; down < menu->actions().size() && !onPaste(); ++down)
            QTest::keyClick(menu, Qt::Key_Down);
        QVERIFY(onPaste());
        QTest::keyClick(menu, Qt::Key_Return);
        break;
    }
    case PasteBy::MiddleButton:
        // The middle button pastes the selection, not the clipboard. Where there is none the click
        // is still made, and the row then expects "12" unchanged.
        pastes = clipboard->supportsSelection();
        if (pastes)
            clipboard->setText(QStringLiteral("34"), QClipboard::Selection);
        QTest::mouseClick(octal, Qt::MiddleButton, Qt::NoModifier, end);
        break;
    // Plays a drag in the order a real one takes: enter, move, drop. The events refer to the mime
    // data by pointer, so it has to outlive all three.
    case PasteBy::Drop: {
        QMimeData mime;
        mime.setText(QStringLiteral("34"));
        QDragEnterEvent enter(end, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(octal, &enter);
        QDragMoveEvent move(end, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(octal, &move);
        QDropEvent drop(end, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(octal, &drop);
        break;
    }
    }
    QCOMPARE(octal->text(), pastes ? QStringLiteral("1234") : QStringLiteral("12"));
    // The three empty texts are the point of the test: the paste changed the octal field and
    // converted nothing.
    QCOMPARE(texts(), QStringList({QString(), octal->text(), QString(), QString()}));
    QTest::keyClick(octal, Qt::Key_Return);
    QCOMPARE(field("Text1")->text(), pastes ? QStringLiteral(" 668") : QStringLiteral(" 10"));
}

void Form1Test::fieldsHoldAMillionCharacters_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QChar>("filler");
    // Three texts in field order. Decimal leaves the binary field empty at this length. The other
    // rows expect the same results as the shorter entries in entry_data(): eleven sevens, eight
    // Fs, 32 ones.
    QTest::addColumn<QStringList>("expected"); // with the field's own text left out

    QTest::newRow("decimal") << "Text1" << QChar('1') << QStringList({kOctalOverflow, kHexOverflow, QString()});
    QTest::newRow("octal") << "Text2" << QChar('7') << QStringList({" 8589934591", kHexOverflow, Ones(24) + "0101"});
    QTest::newRow("hexadecimal") << "Text3" << QChar('F') << QStringList({" 4294967295", kOctalOverflow, Ones(32)});
    QTest::newRow("binary") << "Text4" << QChar('1') << QStringList({" 4294967295", kOctalOverflow, kHexOverflow});
}

void Form1Test::fieldsHoldAMillionCharacters()
{
    QFETCH(QStringList, expected);
    QFETCH(QString, name);
    QFETCH(QChar, filler);
    QLineEdit *target = field(name.toLatin1().constData());
    target->setFocus();
    // Set in one step, as a million key presses would convert a growing text each time. Qt's
    // default limit for a line edit is 32767 characters, so this also needs the form to raise it.
    target->setText(QString(1'000'000, filler));
    // Puts the caret at the end without selecting; a selection would be replaced by the next key.
    target->end(false);
    QTest::keyClick(target, filler.toLatin1());
    QTest::keyClick(target, Qt::Key_Return);
    QCOMPARE(target->text().size(), 1'000'001);
    QStringList others = texts();
    // Takes out the field's own text, already checked by its length, and leaves the three that the
    // row lists.
    others.removeAt(name.back().digitValue() - 1);
    QCOMPARE(others, expected);
}

void Form1Test::layout()
{
    // Equal cache keys mean that both icons share the same data, not merely that they look alike.
    QCOMPARE(m_form->windowIcon().cacheKey(), radixel::ProgramIcon().cacheKey());
    // Sizes given in points change with the screen's DPI, and so would the places below. The icon
    // is compared before this, so it is checked on every screen.
    if (!qFuzzyCompare(m_form->screen()->logicalDotsPerInchX(), 96.0))
        QSKIP("pixel places are checked at 96 DPI");

    QCOMPARE(m_form->windowTitle(), QStringLiteral("Radixel "));
    // The design's outer height; the client area as wide as the hexadecimal
    // field's right edge and the 8-pixel margin kept right of it.
    QCOMPARE(m_form->frameGeometry().height(), 228);
    QCOMPARE(m_form->width(), 352 + 217 + 8);

    const struct {
        const char *name;
        QRect place;
    } fields[] = {
        {"Text1", QRect(8, 64, 185, 28)},
        {"Text2", QRect(200, 64, 145, 28)},
        {"Text3", QRect(352, 64, 217, 28)},
        {"Text4", QRect(8, 160, 457, 37)},
    };
    // The first family is the one asked for, whatever font the system puts in its place.
    for (const auto &f : fields) {
        QLineEdit *edit = field(f.name);
        QCOMPARE(edit->geometry(), f.place);
        QCOMPARE(edit->palette().color(QPalette::Text), QColor(0, 0, 128));
        QVERIFY(edit->font().bold());
        QCOMPARE(edit->font().families().value(0), QStringLiteral("MS Sans Serif"));
    }
    QCOMPARE(field("Text4")->font().pointSizeF(), 18.0);
    QCOMPARE(field("Text1")->font().pointSizeF(), 12.0);

    const struct {
        const char *name;
        const char *text;
        QPoint place;
    } captions[] = {
        {"Label1", "Decimal Number", {8, 32}},
        {"Label2", "Octal Number", {200, 32}},
        {"Label3", "Hexadecimal Number", {352, 32}},
        {"Label5", "Binary Number                                     First Bit Here", {8, 136}},
    };
    for (const auto &c : captions) {
        auto *label = m_form->findChild<QLabel *>(QLatin1String(c.name));
        QVERIFY(label);
        QCOMPARE(label->text(), QString::fromLatin1(c.text));
        QCOMPARE(label->pos(), c.place);
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(255, 255, 255));
        QVERIFY(label->font().italic());
        QCOMPARE(label->font().pointSizeF(), 13.5);
    }
    // 13 characters for "Binary Number", 37 blanks and 14 for "First Bit Here". The blanks push
    // the second part to the right, so losing any of them moves it.
    QCOMPARE(m_form->findChild<QLabel *>(QStringLiteral("Label5"))->text().size(), 64);

    auto *picture = m_form->findChild<QLabel *>(QStringLiteral("Picture1"));
    QVERIFY(picture);
    // The lower edge is at 128 + 32 = 160, exactly where the binary field begins, so the hand
    // touches the field.
    QCOMPARE(picture->geometry(), QRect(440, 128, 32, 32));
    // A 32 x 32 picture drawn for the screen's scale, never an enlarged one.
    QCOMPARE(picture->pixmap().deviceIndependentSize(), QSizeF(32, 32));
    // With the size check above, this fixes the real pixels: at a scale of 2 the picture has to
    // hold 64 x 64 of them.
    QCOMPARE(picture->pixmap().devicePixelRatio(), picture->devicePixelRatioF());

    QWidget *client = m_form->centralWidget();
    QCOMPARE(client->palette().color(QPalette::Window), QColor(0, 0, 192));
    const QImage shot = client->grab().toImage();
    // A spot of bare background: below the upper fields, which end at 92, above the binary caption
    // at 136 and left of the picture. The next point lies inside the decimal field, which is empty
    // here, so no digit covers it.
    QCOMPARE(PixelAt(shot, QPoint(300, 120)), QColor(0, 0, 192));
    QCOMPARE(PixelAt(shot, QPoint(100, 80)), QColor(Qt::white));
    // The hand: white on the blue, its cuff grey, its finger reaching down to the field.
    QCOMPARE(PixelAt(shot, QPoint(440 + 20, 128 + 20)), QColor(Qt::white));
    QCOMPARE(PixelAt(shot, QPoint(440 + 1, 128 + 30)), QColor(0, 0, 192));

    // The places are fixed: a larger window leaves the binary field where it was.
    m_form->resize(900, 500);
    QCOMPARE(field("Text4")->geometry(), QRect(8, 160, 457, 37));
}

void Form1Test::focusOrderAndAccessibility()
{
    // Focus comes once the window is active, which can be after it is exposed, hence the retry.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(field("Text1")));
    // The picture is a stop of its own between the hexadecimal and the binary field. The fifth Tab
    // returns to the start, which shows that the ring is closed.
    const char *order[] = {"Text2", "Text3", "Picture1", "Text4", "Text1"};
    for (const char *name : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(name));
    }
    // Names without the binary caption's layout blanks; the layout's meaning in words.
    const struct {
        const char *field;
        const char *label;
        const char *name;
        const char *description;
    } pairs[] = {
        {"Text1", "Label1", "Decimal Number", ""},
        {"Text2", "Label2", "Octal Number", ""},
        {"Text3", "Label3", "Hexadecimal Number", ""},
        {"Text4", "Label5", "Binary Number", "The first bit is at the right end."},
    };
    for (const auto &p : pairs) {
        auto *label = m_form->findChild<QLabel *>(QLatin1String(p.label));
        QCOMPARE(label->buddy(), static_cast<QWidget *>(field(p.field)));
        // Screen readers name the field after the label's name, not its shown text.
        QCOMPARE(label->accessibleName(), QString::fromLatin1(p.name));
        QCOMPARE(field(p.field)->accessibleName(), QString::fromLatin1(p.name));
        QCOMPARE(field(p.field)->accessibleDescription(), QString::fromLatin1(p.description));
        // Room for the million characters that fieldsHoldAMillionCharacters() enters, and for more
        // behind them.
        QVERIFY(field(p.field)->maxLength() > 1'000'000);
    }
}

void Form1Test::descriptionsFollowWhatTheFieldsShow_data()
{
    // Entries made one after the other, each "field=text" and Enter.
    QTest::addColumn<QStringList>("entries");
    // Text1 to Text4's descriptions after the last entry.
    QTest::addColumn<QStringList>("descriptions");

    // The binary field keeps this sentence in every row; overflow messages are added behind it,
    // not put in its place.
    const QString bit = QStringLiteral("The first bit is at the right end.");
    const QString octal = "Octal Number: " + kOctalOverflow + ".";
    const QString hex = "Hexadecimal Number: " + kHexOverflow + ".";
    const QString both = octal + " " + hex;
    // A field leaves out its own message, since it is read as the field's text anyway: the octal
    // field tells of hexadecimal alone, the hexadecimal field of octal alone, and decimal and
    // binary of both, octal first.
    QTest::newRow("decimal above the limit") << QStringList{"Text1=2147483648"}
                                             << QStringList{both, hex, octal, bit + " " + both};
    QTest::newRow("octal above the limit") << QStringList{"Text2=20000000000"} << QStringList{hex, hex, "", bit + " " + hex};
    QTest::newRow("hexadecimal above the limit") << QStringList{"Text3=80000000"}
                                                 << QStringList{octal, "", octal, bit + " " + octal};
    QTest::newRow("binary above the limit") << QStringList{"Text4=1" + Zeros(31)}
                                            << QStringList{both, hex, octal, bit + " " + both};
    // Two entries, the second within the limit: the descriptions have to lose the messages of the
    // first, whichever field it was made in.
    QTest::newRow("decimal above the limit, then binary within")
        << QStringList{"Text1=4294967296", "Text4=1010"} << QStringList{"", "", "", bit};
    QTest::newRow("octal above the limit, then decimal within")
        << QStringList{"Text2=77777777777", "Text1=7"} << QStringList{"", "", "", bit};
}

// A screen reader hears a field's description when the field takes the focus: it
// tells of the overflow messages that the other fields show now, never of earlier ones.
void Form1Test::descriptionsFollowWhatTheFieldsShow()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, descriptions);
    for (const QString &entry : entries) {
        // The part before the first = names the field, the rest is the text. The temporary byte
        // array lives until the end of the statement, long enough for field() to use its
        // characters.
        QLineEdit *target = field(entry.section(u'=', 0, 0).toLatin1().constData());
        target->setFocus();
        target->setText(entry.section(u'=', 1));
        QTest::keyClick(target, Qt::Key_Return);
    }
    const QStringList described = {field("Text1")->accessibleDescription(), field("Text2")->accessibleDescription(),
                                   field("Text3")->accessibleDescription(), field("Text4")->accessibleDescription()};
    QCOMPARE(described, descriptions);
}

void Form1Test::enterAnnouncesTheOtherFields_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("heard");

    // Digits apart, as a synthesiser reads them one by one; a letter digit by a comma too.
    const auto apart = [](const QString &digits) { return digits.split(QString(), Qt::SkipEmptyParts).join(u' '); };

    // The announcement names the three other fields in the order of the form, the first with a
    // capital, and leaves out the zeros that fill the binary field: 255 is heard as eight ones,
    // not 32 digits.
    QTest::newRow("decimal 255") << "Text1" << "255" << "Octal 3 7 7, hexadecimal F, F, binary 1 1 1 1 1 1 1 1";
    // Leaving out the leading zeros stops at the last one, so 0 is still heard as a digit.
    QTest::newRow("decimal 0") << "Text1" << "0" << "Octal 0, hexadecimal 0, binary 0";
    QTest::newRow("decimal above the limit")
        << "Text1" << "2147483648"
        << "Octal " + kOctalOverflow + ", hexadecimal " + kHexOverflow + ", binary " + apart("1" + Zeros(31));
    QTest::newRow("octal 377, the decimal without its sign blank")
        << "Text2" << "377" << "Decimal 255, hexadecimal F, F, binary 1 1 1 1 1 1 1 1";
    QTest::newRow("hexadecimal above the limit")
        << "Text3" << "FFFFFFFF" << "Decimal 4294967295, octal " + kOctalOverflow + ", binary " + apart(Ones(32));
    QTest::newRow("binary 1010") << "Text4" << "1010" << "Decimal 10, octal 1 2, hexadecimal A";
    // The sign that follows a digit depends on that digit: a blank after a number, a comma after a
    // letter. So 7FFFFFFF begins "7 F, F", and A0 in the last row is "A, 0".
    QTest::newRow("decimal 2147483647, letters after digits")
        << "Text1" << "2147483647" << "Octal 1 7 7 7 7 7 7 7 7 7 7, hexadecimal 7 F, F, F, F, F, F, F, binary " + apart(Ones(31));
    QTest::newRow("decimal 2748, a letter before a digit")
        << "Text1" << "2748" << "Octal 5 2 7 4, hexadecimal A, B, C, binary 1 0 1 0 1 0 1 1 1 1 0 0";
    QTest::newRow("decimal 160") << "Text1" << "160" << "Octal 2 4 0, hexadecimal A, 0, binary 1 0 1 0 0 0 0 0";
}

// Enter has the results heard at once; the keys before it announce nothing.
void Form1Test::enterAnnouncesTheOtherFields()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QSKIP("Qt's announcement event carries the message: no notification to read it from");
#endif
    QFETCH(QString, name);
    QFETCH(QString, entered);
    QFETCH(QString, heard);
    // Looks the object up anew at each call, since it need not exist before the first
    // announcement; without one the answer is an empty text.
    const auto announced = [this]() -> QString {
        auto *notification = m_form->findChild<radixel::Announcer *>();
        return notification ? notification->accessibleName() : QString();
    };
    QLineEdit *target = field(name.toLatin1().constData());
    target->setFocus();
    QTest::keyClicks(target, entered);
    // The typed keys have already converted by now, but silently. Otherwise a screen reader would
    // speak partial results between the keys.
    QCOMPARE(announced(), QString());
    QTest::keyClick(target, Qt::Key_Return);
    QCOMPARE(announced(), heard);
    // The results are heard without the focus moving to them, so the user can go on typing in the
    // same field.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(target));
}

// Supplies main() with the application object that widgets need. The include below it brings in
// moc's output, required because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(Form1Test)
#include "form1_test.moc"
