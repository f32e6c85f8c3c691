// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

// The fields' and the help view's text as assistive tools read it: the pieces a
// screen reader asks for at every offset, and a field's selection, ranges,
// character boxes and editing.

#include "form1.h"
#include "form2.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>

#include <cstdlib>
#include <vector>

using radixel::Form1;
using radixel::Form2;

namespace {

using Boundary = QAccessible::TextBoundaryType;
// Selects which of the three boundary calls Query() makes for an offset.
enum class Side { Before, At, After };

// What a boundary query answers: the piece and its ends.
struct Piece
{
    QString text;
    // The start is inside the piece and the end is one past it, so \"Overflow\" in Result-Overflow
    // is 7 to 15. An empty piece has equal ends.
    int start = 0;
    int end = 0;

    // QCOMPARE uses this, so a piece with the right text but a wrong end still fails.
    friend bool operator==(const Piece &, const Piece &) = default;
};

// Qt Test finds this through the argument's namespace and prints a failed piece as, for example,
// Overflow (7, 15). The caller frees the returned buffer.
char *toString(const Piece &piece)
{
    return QTest::toString(QStringLiteral("%1 (%2, %3)").arg(piece.text).arg(piece.start).arg(piece.end));
}

Piece Query(QAccessibleTextInterface *text, Side side, int offset, Boundary boundary)
{
    // The ends start at -9, which no row expects, so an interface that leaves them unwritten
    // cannot pass for one that answers 0 or -1.
    Piece piece{QString(), -9, -9};
    switch (side) {
    case Side::Before:
        piece.text = text->textBeforeOffset(offset, boundary, &piece.start, &piece.end);
        break;
    case Side::At:
        piece.text = text->textAtOffset(offset, boundary, &piece.start, &piece.end);
        break;
    case Side::After:
        piece.text = text->textAfterOffset(offset, boundary, &piece.start, &piece.end);
        break;
    }
    return piece;
}

// Gives null if the form has no line edit of that name.
QLineEdit *FieldOf(const Form1 &form, const char *name)
{
    return form.findChild<QLineEdit *>(QLatin1String(name));
}

// The widget must have an accessible interface that offers text; the result belongs to that
// interface and is not deleted here.
QAccessibleTextInterface *TextOf(QWidget *widget)
{
    return QAccessible::queryAccessibleInterface(widget)->textInterface();
}

// The generated rows and the test of a million digits loop over this table, so a boundary added
// here also needs a name in BoundaryName().
constexpr Boundary kEveryBoundary[] = {QAccessible::CharBoundary,      QAccessible::WordBoundary,
                                       QAccessible::SentenceBoundary,  QAccessible::ParagraphBoundary,
                                       QAccessible::LineBoundary,      QAccessible::NoBoundary};
constexpr Side kEverySide[] = {Side::Before, Side::At, Side::After};

const char *BoundaryName(Boundary boundary)
{
    // There is no default branch, so a compiler can warn when a boundary is not handled.
    switch (boundary) {
    case QAccessible::CharBoundary:
        return "character";
    case QAccessible::WordBoundary:
        return "word";
    case QAccessible::SentenceBoundary:
        return "sentence";
    case QAccessible::ParagraphBoundary:
        return "paragraph";
    case QAccessible::LineBoundary:
        return "line";
    case QAccessible::NoBoundary:
        break;
    }
    return "no boundary";
}

const char *SideName(Side side)
{
    return side == Side::Before ? "before" : side == Side::At ? "at" : "after";
}

// Stands for the help document's end in the rows of its queries.
constexpr int kEnd = -1000;

// 24 zeros and then 8 ones, so the change from one digit to the other is at offset 24.
const QString kBinary = QStringLiteral("00000000000000000000000011111111");

// A query of a field's text with the caret at caret, and its answer.
struct FieldQuery
{
    QString text;
    // Matters to the rows with offset -2, which stands for the caret.
    int caret;
    Side side;
    // From 0 to the text's length, or -1 for the end of the text and -2 for the caret. With the
    // caret at 2 in 377, offset -2 asks about the last 7.
    int offset;
    Boundary boundary;
    Piece answer;
};

// The rows written out by hand cover characters and words, where each answer differs; the loops
// after them add the cases that follow one rule for all texts.
std::vector<FieldQuery> FieldQueries()
{
    const auto C = QAccessible::CharBoundary;
    const auto W = QAccessible::WordBoundary;
    const QString overflow = QStringLiteral("Result-Overflow");
    const QString hexOverflow = QStringLiteral("Result is a Overflow");
    const QString signed10 = QStringLiteral(" 10");
    // Each row is text, caret, side, offset, boundary and expected piece. A word runs to the start
    // of the next, so \"Result is a Overflow\" has words starting at 0, 7, 10 and 12, each with
    // its blank. The end of the text belongs to the last word: Before at 15 in Result-Overflow
    // therefore gives \"Result-\", not \"Overflow\".
    std::vector<FieldQuery> rows = {
        // Characters: the one at the offset, none at the end.
        {"7", 1, Side::At, 0, C, {"7", 0, 1}},
        {"7", 1, Side::At, 1, C, {"", 1, 1}},
        {"7", 1, Side::Before, 1, C, {"7", 0, 1}},
        {"7", 1, Side::Before, 0, C, {"", 0, 0}},
        {"7", 1, Side::After, 0, C, {"", 1, 1}},
        {"377", 3, Side::At, 1, C, {"7", 1, 2}},
        {"377", 3, Side::Before, 1, C, {"3", 0, 1}},
        {"377", 3, Side::After, 1, C, {"7", 2, 3}},
        {"377", 2, Side::At, -2, C, {"7", 2, 3}},
        {"377", 0, Side::At, -1, C, {"", 3, 3}},
        {kBinary, 32, Side::At, 31, C, {"1", 31, 32}},
        {kBinary, 32, Side::Before, 32, C, {"1", 31, 32}},
        {overflow, 0, Side::At, 6, C, {"-", 6, 7}},
        // Words from one word's start to the next's: Ctrl+Right to the end asks at the end.
        {"7", 1, Side::At, 1, W, {"7", 0, 1}},
        {"7", 0, Side::At, 0, W, {"7", 0, 1}},
        {"7", 1, Side::Before, 1, W, {"", 0, 0}},
        {"7", 0, Side::After, 0, W, {"", 1, 1}},
        {"377", 3, Side::At, 3, W, {"377", 0, 3}},
        {"377", 3, Side::At, -2, W, {"377", 0, 3}},
        {"377", 0, Side::At, -1, W, {"377", 0, 3}},
        {"377", 0, Side::At, 1, W, {"377", 0, 3}},
        {kBinary, 32, Side::At, 32, W, {kBinary, 0, 32}},
        {kBinary, 0, Side::At, 16, W, {kBinary, 0, 32}},
        {overflow, 0, Side::At, 0, W, {"Result-", 0, 7}},
        {overflow, 0, Side::At, 6, W, {"Result-", 0, 7}},
        {overflow, 0, Side::At, 7, W, {"Overflow", 7, 15}},
        {overflow, 15, Side::At, 15, W, {"Overflow", 7, 15}},
        {overflow, 15, Side::Before, 15, W, {"Result-", 0, 7}},
        {overflow, 0, Side::Before, 7, W, {"Result-", 0, 7}},
        {overflow, 0, Side::After, 0, W, {"Overflow", 7, 15}},
        {overflow, 0, Side::After, 7, W, {"", 15, 15}},
        {hexOverflow, 0, Side::At, 6, W, {"Result ", 0, 7}},
        {hexOverflow, 0, Side::At, 7, W, {"is ", 7, 10}},
        {hexOverflow, 0, Side::After, 7, W, {"a ", 10, 12}},
        {hexOverflow, 0, Side::Before, 12, W, {"a ", 10, 12}},
        {hexOverflow, 0, Side::Before, 10, W, {"is ", 7, 10}},
        {hexOverflow, 20, Side::At, 20, W, {"Overflow", 12, 20}},
        {signed10, 0, Side::At, 0, W, {" ", 0, 1}},
        {signed10, 1, Side::At, 1, W, {"10", 1, 3}},
        {signed10, 3, Side::At, 3, W, {"10", 1, 3}},
        {signed10, 3, Side::Before, 1, W, {" ", 0, 1}},
    };
    // Empty, every boundary answers the empty piece at 0, and the caret and the end are 0.
    for (const Boundary boundary : kEveryBoundary) {
        // Six boundaries, three sides and three offsets give 54 rows, all with the same answer.
        for (const Side side : kEverySide) {
            for (const int offset : {0, -1, -2})
                rows.push_back({"", 0, side, offset, boundary, {"", 0, 0}});
        }
    }
    // A field is one sentence, one paragraph and one line: Up and Down read it whole.
    for (const QString &text : {QStringLiteral("7"), QStringLiteral("377"), kBinary, overflow, hexOverflow}) {
        const int length = static_cast<int>(text.size());
        for (const Boundary boundary :
             {QAccessible::SentenceBoundary, QAccessible::ParagraphBoundary, QAccessible::LineBoundary,
              QAccessible::NoBoundary}) {
            // The caret is at the end in these rows, so length, -1 and -2 all mean the same place,
            // and the line there is still the whole text.
            for (const int offset : {0, length - 1, length, -1, -2}) {
                rows.push_back({text, length, Side::At, offset, boundary, {text, 0, length}});
                // Nothing comes before or after the single piece, so the answer is empty, at 0 on
                // the one side and at the length on the other.
                rows.push_back({text, length, Side::Before, offset, boundary, {"", 0, 0}});
                rows.push_back({text, length, Side::After, offset, boundary, {"", length, length}});
            }
        }
    }
    // Outside the text: nothing, with both ends -1.
    for (const QString &text : {QString(), QStringLiteral("377"), kBinary}) {
        const int length = static_cast<int>(text.size());
        for (const Boundary boundary : kEveryBoundary) {
            for (const Side side : kEverySide) {
                // -3 is the first negative offset without a special meaning and length + 1 the
                // first one past the end. The very large one shows that arithmetic on the offset
                // does not bring it back into range.
                for (const int offset : {-3, length + 1, 1 << 30})
                    rows.push_back({text, 0, side, offset, boundary, {"", -1, -1}});
            }
        }
    }
    return rows;
}

} // namespace

// The field tests use a Form1 and the help tests a Form2, built anew for each row. Most field
// tests need no visible window; those that depend on layout or keys show it first.
class AccessibleTextTest : public QObject
{
    Q_OBJECT

private slots:
    void fieldAnswersEveryQuery_data();
    void fieldAnswersEveryQuery();
    void millionDigitsAnswerAtOnce();
    void helpViewAnswersWordsAndEnds_data();
    void helpViewAnswersWordsAndEnds();
    void helpViewLinesAreTheLinesDownMovesThrough();
    void fieldSelectionIsTheSelectedText_data();
    void fieldSelectionIsTheSelectedText();
    void fieldRangesAreExact_data();
    void fieldRangesAreExact();
    void fieldIsEditableText_data();
    void fieldIsEditableText();
    void fieldCharacterBoxesStandWhereTheDigitsAre_data();
    void fieldCharacterBoxesStandWhereTheDigitsAre();
};

void AccessibleTextTest::fieldAnswersEveryQuery_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    // Side and boundary travel as integers and are cast back in the test.
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("boundary");
    QTest::addColumn<Piece>("answer");
    for (const FieldQuery &row : FieldQueries()) {
        // Gives names such as \"377\" caret 3: character at 1, so a failure tells the query
        // without a look at the table.
        const QString name = QStringLiteral("\"%1\" caret %2: %3 %4 %5")
                                 .arg(row.text)
                                 .arg(row.caret)
                                 .arg(QLatin1String(BoundaryName(row.boundary)), QLatin1String(SideName(row.side)))
                                 .arg(row.offset);
        QTest::newRow(name.toUtf8().constData()) << row.text << row.caret << static_cast<int>(row.side) << row.offset
                                                 << static_cast<int>(row.boundary) << row.answer;
    }
}

void AccessibleTextTest::fieldAnswersEveryQuery()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(int, side);
    QFETCH(int, offset);
    QFETCH(int, boundary);
    QFETCH(Piece, answer);
    Form1 form;
    QLineEdit *field = FieldOf(form, "Text2");
    field->setText(text);
    // Set after the text, since setText() moves the caret to the end.
    field->setCursorPosition(caret);
    QCOMPARE(Query(TextOf(field), static_cast<Side>(side), offset, static_cast<Boundary>(boundary)), answer);
}

// A million digits answer every query, the word at the end the whole number, each
// within a few milliseconds: the query is linear in the text at most.
void AccessibleTextTest::millionDigitsAnswerAtOnce()
{
    constexpr int kLength = 1000000;
    const QString digits(kLength, u'7');
    Form1 form;
    QLineEdit *field = FieldOf(form, "Text1");
    // The limit is raised first, as setText() would otherwise cut the text to the field's maximum
    // length.
    field->setMaxLength(kLength);
    field->setText(digits);
    QAccessibleTextInterface *text = TextOf(field);
    qint64 slowest = 0;
    for (const Boundary boundary : kEveryBoundary) {
        for (const Side side : kEverySide) {
            // The caret is at the end after setText(), so -2, -1 and kLength ask there; the others
            // ask at the start, in the middle and just outside the text.
            for (const int offset : {-2, -1, 0, kLength / 2, kLength, kLength + 1}) {
                QElapsedTimer timer;
                timer.start();
                const Piece piece = Query(text, side, offset, boundary);
                // Only the query is timed. The slowest one is kept, so that one slow combination
                // is not hidden by many quick ones.
                slowest = std::max(slowest, timer.nsecsElapsed());
                QVERIFY(piece.start <= piece.end);
            }
        }
    }
    // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
    QCOMPARE(Query(text, Side::At, kLength, QAccessible::WordBoundary), (Piece{digits, 0, kLength}));
    QCOMPARE(Query(text, Side::At, kLength / 2, QAccessible::CharBoundary), (Piece{"7", kLength / 2, kLength / 2 + 1}));
    qInfo("slowest query of a million digits: %.1f ms", slowest / 1e6);
    // The limit is 50 million nanoseconds, 50 ms, for the slowest single query.
    QVERIFY2(slowest < 50'000'000, qPrintable(QStringLiteral("%1 ms").arg(slowest / 1e6)));
}

void AccessibleTextTest::helpViewAnswersWordsAndEnds_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("boundary");
    // The answer as where it starts in the document and what it is; an empty one by its ends.
    QTest::addColumn<QString>("piece");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    // Offsets from kEnd down count back from the document's end, whose length the rows do not know.
    const int length = kEnd;
    const auto row = [](const char *name, Side side, int offset, Boundary boundary, const QString &piece, int start,
                        int end = 0) {
        // The end is used only for an empty piece; for the others the test works it out from the
        // piece's size.
        QTest::newRow(name) << static_cast<int>(side) << offset << static_cast<int>(boundary) << piece << start << end;
    };
    // 7 letters and 40 blanks make 47 characters, so a word that starts at 30 ends at 77, where
    // \"This \" begins.
    const QString title = QStringLiteral("RADIXEL") + QString(40, u' ');
    row("the blanks before the first word", Side::At, 0, QAccessible::WordBoundary, QString(30, u' '), 0);
    row("the first word and the blanks after it", Side::At, 30, QAccessible::WordBoundary, title, 30);
    row("the word after the first", Side::After, 30, QAccessible::WordBoundary, QStringLiteral("This "), 77);
    row("the word before This", Side::Before, 77, QAccessible::WordBoundary, title, 30);
    row("Ctrl+Right to the end: the last word", Side::At, length, QAccessible::WordBoundary,
        QStringLiteral("Velloran"), length - 8);
    row("the caret at the end: the last word", Side::At, -1, QAccessible::WordBoundary, QStringLiteral("Velloran"),
        length - 8);
    row("no character at the end", Side::At, length, QAccessible::CharBoundary, QString(), length, length);
    row("the last character", Side::Before, length, QAccessible::CharBoundary, QStringLiteral("n"), length - 1);
    row("no word after the last", Side::After, length - 1, QAccessible::WordBoundary, QString(), length, length);
    // The sentence starts at 0 because the leading blanks belong to it, and it keeps the blank
    // after its full stop.
    row("the first sentence", Side::At, 100, QAccessible::SentenceBoundary,
        QString(30, u' ') + QStringLiteral("RADIXEL") + QString(40, u' ')
            + QStringLiteral("This program converts Digits between Binary, Ocatal, Hexadecimal, and Decimal formats "
                             "automatically. "),
        0);
    row("past the end", Side::At, 1 << 30, QAccessible::WordBoundary, QString(), -1, -1);
    row("before the start", Side::At, -3, QAccessible::LineBoundary, QString(), -1, -1);
}

// The help document answers as a field does: words to the next word's start, the
// last word at the end, nothing outside it.
void AccessibleTextTest::helpViewAnswersWordsAndEnds()
{
    QFETCH(int, side);
    QFETCH(int, offset);
    QFETCH(int, boundary);
    QFETCH(QString, piece);
    QFETCH(int, start);
    QFETCH(int, end);
    Form2 help;
    help.show();
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    QAccessibleTextInterface *text = TextOf(help.findChild<QTextEdit *>(QStringLiteral("RichTextBox1")));
    const int length = text->characterCount();
    // Values of -500 and below are counted from the end, so -1008 becomes length - 8. Real
    // negatives such as -1 and -3 and all other offsets pass unchanged.
    const auto resolve = [length](int at) { return at <= kEnd / 2 ? at - kEnd + length : at; };
    const Piece expected{piece, resolve(start), piece.isEmpty() ? resolve(end) : resolve(start) + int(piece.size())};
    QCOMPARE(Query(text, static_cast<Side>(side), resolve(offset), static_cast<Boundary>(boundary)), expected);
    // Reading the same range back ties the boundary answer to text(): the ends must enclose
    // exactly that piece.
    QCOMPARE(text->text(expected.start, expected.end), piece);
}

// Orca reads the line at the caret after each Down: the line the view laid out, from
// where Down put the caret to where the next Down puts it, and the last line at the end.
void AccessibleTextTest::helpViewLinesAreTheLinesDownMovesThrough()
{
    Form2 help;
    help.show();
    QVERIFY(QTest::qWaitForWindowActive(&help));
    auto *view = help.findChild<QTextEdit *>(QStringLiteral("RichTextBox1"));
    QAccessibleTextInterface *text = TextOf(view);
    const int length = text->characterCount();
    QString read;
    // Offset -2 asks at the caret, which must still be at the start of the document in a window
    // just opened.
    Piece line = Query(text, Side::At, -2, QAccessible::LineBoundary);
    QCOMPARE(line.start, 0);
    // On each round line is the line that holds the caret, and read gathers the lines passed so
    // far. The loop ends when Down no longer moves the caret, which happens on the last line.
    for (;;) {
        read += line.text;
        QVERIFY(!line.text.isEmpty());
        const int before = view->textCursor().position();
        QTest::keyClick(view, Qt::Key_Down);
        const int caret = view->textCursor().position();
        if (caret == before)
            break;
        // The end of one line is the start of the next, so neither a gap nor an overlap is allowed
        // between them.
        QCOMPARE(caret, line.end);
        QCOMPARE(Query(text, Side::After, before, QAccessible::LineBoundary).start, caret);
        const Piece next = Query(text, Side::At, -2, QAccessible::LineBoundary);
        // Asking backwards from the new line must give the same piece that was read going
        // forwards.
        QCOMPARE(Query(text, Side::Before, caret, QAccessible::LineBoundary), line);
        QCOMPARE(next.start, caret);
        line = next;
    }
    QCOMPARE(line.end, length);
    // The lines joined together must be the whole document, with nothing lost or read twice.
    QCOMPARE(read, text->text(0, length));
    // The document must have more than one line, or the loop would have compared no neighbours.
    QVERIFY(line.start > 0);
    QCOMPARE(Query(text, Side::At, length, QAccessible::LineBoundary), line);
    QCOMPARE(Query(text, Side::After, length, QAccessible::LineBoundary), (Piece{"", length, length}));
}

void AccessibleTextTest::fieldSelectionIsTheSelectedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("from");
    // As passed to setSelection(), where a negative length selects leftwards: from 3 by -2 covers
    // 1 to 3, and the accessible ends still come in ascending order.
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::newRow("nothing selected") << QStringLiteral("377") << 0 << 0 << 0 << 0;
    QTest::newRow("the whole of 377") << QStringLiteral("377") << 0 << 3 << 0 << 3;
    QTest::newRow("55 of 255") << QStringLiteral("255") << 1 << 2 << 1 << 3;
    QTest::newRow("55 of 255 selected leftwards") << QStringLiteral("255") << 3 << -2 << 1 << 3;
    QTest::newRow("one digit") << QStringLiteral("7") << 0 << 1 << 0 << 1;
    QTest::newRow("Overflow of Result-Overflow") << QStringLiteral("Result-Overflow") << 7 << 8 << 7 << 15;
}

void AccessibleTextTest::fieldSelectionIsTheSelectedText()
{
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(int, length);
    QFETCH(int, start);
    QFETCH(int, end);
    Form1 form;
    QLineEdit *field = FieldOf(form, "Text2");
    field->setText(text);
    field->setSelection(from, length);
    QAccessibleTextInterface *accessible = TextOf(field);
    QCOMPARE(accessible->selectionCount(), start == end ? 0 : 1);
    // With nothing selected the answer must be (0, 0), so the starting values of -1 show whether
    // both ends were written.
    int selectedFrom = -1;
    int selectedTo = -1;
    accessible->selection(0, &selectedFrom, &selectedTo);
    QCOMPARE(std::pair(selectedFrom, selectedTo), std::pair(start, end));
}

void AccessibleTextTest::fieldRangesAreExact_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("range");
    QTest::newRow("the whole of 377") << QStringLiteral("377") << 0 << 3 << QStringLiteral("377");
    QTest::newRow("the middle digit") << QStringLiteral("377") << 1 << 2 << QStringLiteral("7");
    QTest::newRow("the first digit") << QStringLiteral("377") << 0 << 1 << QStringLiteral("3");
    QTest::newRow("empty at the start") << QStringLiteral("377") << 0 << 0 << QString();
    QTest::newRow("empty at the end") << QStringLiteral("377") << 3 << 3 << QString();
    // A start beyond the end gives an empty text; the ends are not swapped.
    QTest::newRow("ends reversed") << QStringLiteral("377") << 2 << 1 << QString();
    // The ones start at 24, and the end, 32, is the length of the text.
    QTest::newRow("the binary field's ones") << kBinary << 24 << 32 << QStringLiteral("11111111");
    QTest::newRow("Result of Result-Overflow") << QStringLiteral("Result-Overflow") << 0 << 6 << QStringLiteral("Result");
}

void AccessibleTextTest::fieldRangesAreExact()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, range);
    Form1 form;
    QLineEdit *field = FieldOf(form, "Text4");
    field->setText(text);
    QCOMPARE(TextOf(field)->text(start, end), range);
}

void AccessibleTextTest::fieldIsEditableText_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("result");
    const QString four = QStringLiteral("4");
    // Every row starts from 377. Inserting 4 at 1 gives 3477, deleting 1 to 2 gives 37, and
    // replacing 1 to 3 by 44 gives 344.
    QTest::newRow("insert") << four << 1 << 1 << false << QStringLiteral("3477");
    QTest::newRow("delete") << QString() << 1 << 2 << false << QStringLiteral("37");
    QTest::newRow("replace") << QStringLiteral("44") << 1 << 3 << false << QStringLiteral("344");
    // An offset outside the text stands for its end, as -1 does for AT-SPI clients.
    QTest::newRow("insert past the end: at the end") << four << 4 << 4 << false << QStringLiteral("3774");
    QTest::newRow("insert at -1: at the end") << four << -1 << -1 << false << QStringLiteral("3774");
    QTest::newRow("delete to -1: to the end") << QString() << 1 << -1 << false << QStringLiteral("3");
    // Both offsets stand for 3, the end of 377, so the range is empty and the text stays as it is.
    QTest::newRow("delete from -2 to -1: nothing") << QString() << -2 << -1 << false << QStringLiteral("377");
    QTest::newRow("delete past the end: nothing") << QString() << 3 << (1 << 30) << false << QStringLiteral("377");
    QTest::newRow("delete reversed: nothing") << QString() << 2 << 1 << false << QStringLiteral("377");
    // 5 and 6 both become 3, so the replacement removes nothing and adds the 4 at the end.
    QTest::newRow("replace past the end: appended") << four << 5 << 6 << false << QStringLiteral("3774");
    QTest::newRow("read-only: no insert") << four << 1 << 1 << true << QStringLiteral("377");
    QTest::newRow("read-only: no delete") << QString() << 0 << 3 << true << QStringLiteral("377");
}

// Voice-control tools edit a field through its editable-text interface: an insert
// where start and end meet and edit is not empty, a deletion where edit is empty.
void AccessibleTextTest::fieldIsEditableText()
{
    QFETCH(QString, edit);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(bool, readOnly);
    QFETCH(QString, result);
    Form1 form;
    QLineEdit *field = FieldOf(form, "Text2");
    field->setText(QStringLiteral("377"));
    field->setReadOnly(readOnly);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(field);
    QAccessibleEditableTextInterface *editable = accessible->editableTextInterface();
    QVERIFY(editable);
    // Clients may reach the interface by either way, and both must lead to the same object.
    // interface_cast() returns a plain pointer, hence the cast.
    QCOMPARE(static_cast<void *>(editable), accessible->interface_cast(QAccessible::EditableTextInterface));
    if (edit.isEmpty())
        editable->deleteText(start, end);
    else if (start == end)
        editable->insertText(start, edit);
    else
        editable->replaceText(start, end, edit);
    QCOMPARE(field->text(), result);
}

void AccessibleTextTest::fieldCharacterBoxesStandWhereTheDigitsAre_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::newRow("377, the caret at the start") << QStringLiteral("377") << 0;
    QTest::newRow("377, the caret in the middle") << QStringLiteral("377") << 1;
    QTest::newRow("377, the caret at the end") << QStringLiteral("377") << 3;
    QTest::newRow("the binary field, the caret at the end") << kBinary << 32;
    QTest::newRow("the binary field, the caret in the middle") << kBinary << 16;
}

// Flat review and a magnifier that follows the caret put a box on each digit: the
// box of each character starts where the caret stands before it (to the pixel, as the
// caret's place is rounded) and is its width.
void AccessibleTextTest::fieldCharacterBoxesStandWhereTheDigitsAre()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QLineEdit *field = FieldOf(form, "Text4");
    field->setText(text);
    const QFontMetrics metrics(field->font());
    // Holds the caret's left edge before each character in screen coordinates, the same ones that
    // characterRect() answers in.
    std::vector<int> caretLeft;
    for (int at = 0; at < text.size(); ++at) {
        field->setCursorPosition(at);
        // The rectangle is in the field's own coordinates and follows the caret, so the caret is
        // moved to each character in turn.
        const QRect rect = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        caretLeft.push_back(field->mapToGlobal(rect.topLeft()).x());
    }
    // The boxes are asked for with the caret where the row puts it, so they must not depend on the
    // caret being at the character.
    field->setCursorPosition(caret);
    QAccessibleTextInterface *accessible = TextOf(field);
    for (int at = 0; at < text.size(); ++at) {
        const QRect box = accessible->characterRect(at);
        QVERIFY2(std::abs(box.left() - caretLeft[at]) <= 1,
                 qPrintable(QStringLiteral("character %1 at %2, the caret before it at %3").arg(at).arg(box.left()).arg(caretLeft[at])));
        QCOMPARE(box.width(), metrics.horizontalAdvance(text.at(at)));
    }
    // There is no character at the end of the text, so the box there is the null rectangle.
    QCOMPARE(accessible->characterRect(int(text.size())), QRect());
}

// Provides the QApplication for the forms and runs each slot, once per row where it has a data
// function.
QTEST_MAIN(AccessibleTextTest)
#include "accessible_text_test.moc"
