// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "help_document.h"

#include "rtf_reader.h"
#include "text_bridge.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFontMetricsF>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <string_view>

using radixel::LoadRtf;

namespace {

// The help text as the RTF reader gives it, paragraphs one to a line. The
// reader's own tests hold it to the text written out character by character; a
// document made from it has to show every one of them.
QString ReaderText(const QByteArray &rtf)
{
    // The view is built from pointer and size, so a zero byte inside the data would not cut the
    // text short.
    const radixel::rtf::Document read = radixel::rtf::ReadRtf(std::string_view(rtf.constData(), rtf.size()));
    QStringList paragraphs;
    for (const radixel::rtf::Paragraph &paragraph : read.paragraphs) {
        QString text;
        for (const radixel::rtf::Run &run : paragraph.runs)
            text += radixel::ToQString(run.text);
        // A paragraph without runs still adds an empty string, so it takes up a line of its own
        // after the join, as an empty block does in toPlainText().
        paragraphs << text;
    }
    return paragraphs.join(QLatin1Char('\n'));
}

// Gives an empty array when the resource cannot be opened. A document loaded from that has no
// fragments, so the help text tests fail on their first checks instead of passing with nothing to
// look at.
QByteArray HelpRtf()
{
    QFile file(QStringLiteral(":/help.rtf"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One line per block; each fragment as {size attributes colour first-family}text.
QString Describe(const QTextDocument &document)
{
    QStringList blocks;
    // A block without fragments leaves its line empty but is still counted: "a", an empty
    // paragraph and "b" give "{12}a\n\n{12}b".
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString line;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            // The size comes first and is always written. QString::number drops trailing zeros, so
            // 12.0 reads "12" while 8.5 stays "8.5"; the expected strings in conversion_data()
            // rely on that.
            QStringList attributes{QString::number(format.fontPointSize())};
            if (format.fontWeight() == QFont::Bold)
                attributes << QStringLiteral("b");
            if (format.fontItalic())
                attributes << QStringLiteral("i");
            if (format.fontUnderline())
                attributes << QStringLiteral("u");
            // Asks whether a colour was set at all, not which one. Text in the automatic colour
            // has no such property and prints nothing, which keeps it apart from text set to
            // black.
            if (format.hasProperty(QTextFormat::ForegroundBrush))
                attributes << format.foreground().color().name();
            // Only the named face is printed, not its fallbacks. Input without a font table is
            // expected to give no family here, so most rows show just the size and the switches.
            if (!format.fontFamilies().toStringList().isEmpty())
                attributes << format.fontFamilies().toStringList().constFirst();
            line += QLatin1Char('{') + attributes.join(QLatin1Char(' ')) + QLatin1Char('}') + fragment.text();
        }
        blocks << line;
    }
    return blocks.join(QLatin1Char('\n'));
}

} // namespace

// Each slot loads RTF into a text document and looks at what arrived there. The first three use
// the program's own help text, the others short literals that each single out one feature. Qt Test
// calls conversion() once for every row of conversion_data().
class HelpDocumentTest : public QObject
{
    Q_OBJECT

private slots:
    void helpTextKeepsEveryBlank();
    void helpTextFormat();
    void helpTextWrapsAndShowsItsBlanks();

    void conversion_data();
    void conversion();
    void fontTableGivesFamilies();
    void lineBreakStaysInsideTheParagraph();
    void loadingReplacesTheOldText();
};

// Compares two routes from the same bytes: through the document, and straight from the reader. A
// blank lost or merged on the way into the document makes them differ. The block count also holds
// the help text to a single paragraph.
void HelpDocumentTest::helpTextKeepsEveryBlank()
{
    const QByteArray rtf = HelpRtf();
    QVERIFY(!rtf.isEmpty());
    QTextDocument document;
    LoadRtf(&document, rtf);
    QCOMPARE(document.toPlainText(), ReaderText(rtf));
    QCOMPARE(document.blockCount(), 1);
}

void HelpDocumentTest::helpTextFormat()
{
    QTextDocument document;
    LoadRtf(&document, HelpRtf());
    const QTextBlock block = document.begin();
    // Without this an empty block would skip the loop and pass with no fragment checked.
    QVERIFY(block.begin() != block.end());
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat format = it.fragment().charFormat();
        QCOMPARE(format.fontWeight(), int(QFont::Bold));
        QVERIFY(format.fontItalic());
        QVERIFY(!format.fontUnderline());
        QCOMPARE(format.fontPointSize(), 12.0);
        QCOMPARE(format.fontFamilies().toStringList().value(0), QStringLiteral("MS Sans Serif"));
        // More than one family means that fallbacks stand behind the named face, for systems where
        // it is not installed.
        QVERIFY(format.fontFamilies().toStringList().size() > 1);
        QVERIFY(!format.hasProperty(QTextFormat::ForegroundBrush));
    }
}

// Measures the laid out text, since the characters can all be present and still be drawn with
// collapsed blanks or broken at the wrong place. The view has to be shown first so that its layout
// has the final width.
void HelpDocumentTest::helpTextWrapsAndShowsItsBlanks()
{
    QTextEdit view;
    view.setLineWrapMode(QTextEdit::WidgetWidth);
    view.resize(513, 289);
    LoadRtf(view.document(), HelpRtf());
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    const QTextBlock block = view.document()->begin();
    QTextLayout *layout = block.layout();
    QVERIFY(layout->lineCount() > 1);
    const QString text = block.text();
    // One fragment's font can stand for the whole text because helpTextFormat() holds every
    // fragment to the same face, size and weight.
    const QFontMetricsF metrics(block.begin().fragment().charFormat().font());
    const qreal blank = metrics.horizontalAdvance(QLatin1Char(' '));
    QVERIFY(blank > 0);

    // The 30 leading blanks indent RADIXEL by their full width.
    const int radixel = text.indexOf(QStringLiteral("RADIXEL"));
    // The distance from position 0 to the word must equal 30 blank widths. The margin of 2 pixels
    // takes up rounding in the glyph positions.
    const QTextLine first = layout->lineForTextPosition(radixel);
    QCOMPARE(first.lineNumber(), 0);
    QVERIFY(qAbs(first.cursorToX(radixel) - first.cursorToX(0) - 30 * blank) < 2);

    // The 43 blanks between the last two words stand in one line at full width.
    const int fun = text.indexOf(QStringLiteral("!!!!!!!!")) + 8;
    const int velloran = text.lastIndexOf(QStringLiteral("Velloran"));
    // The last word has 8 letters, so starting 8 before the end means that nothing follows it, not
    // even a blank.
    QCOMPARE(velloran, text.size() - 8);
    const QTextLine last = layout->lineForTextPosition(velloran);
    QCOMPARE(last.lineNumber(), layout->lineCount() - 1);
    // Both ends of the gap must lie in one line; x positions from two different lines could not be
    // subtracted to give its width.
    QCOMPARE(layout->lineForTextPosition(fun).lineNumber(), last.lineNumber());
    QVERIFY(qAbs(last.cursorToX(velloran) - last.cursorToX(fun) - 43 * blank) < 2);

    // Every line fits the view: it wraps at the widget's width, not beyond.
    const qreal width = view.document()->textWidth();
    for (int i = 0; i < layout->lineCount(); ++i)
        QVERIFY(layout->lineAt(i).naturalTextWidth() <= width + 1);
}

void HelpDocumentTest::conversion_data()
{
    // The expected column uses the notation of Describe(). In the RTF, the one blank right after a
    // control word only ends that word and is not text.
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain run takes the reader's default size")
        << QByteArray(R"({\rtf1 abc})") << QStringLiteral("{12}abc");
    // RTF gives sizes in half points: \fs17 is 17 / 2 = 8.5 and \fs20 is 10.
    QTest::newRow("half points become points")
        << QByteArray(R"({\rtf1\fs17 a\fs20 b})") << QStringLiteral("{8.5}a{10}b");
    QTest::newRow("bold and italic switch on and off per run")
        << QByteArray(R"({\rtf1 a\b b\i c\b0 d\i0 e})") << QStringLiteral("{12}a{12 b}b{12 b i}c{12 i}d{12}e");
    QTest::newRow("underline")
        << QByteArray(R"({\rtf1 a\ul b\ulnone c})") << QStringLiteral("{12}a{12 u}b{12}c");
    QTest::newRow("group restores the format")
        << QByteArray(R"({\rtf1 a{\b b}c})") << QStringLiteral("{12}a{12 b}b{12}c");
    // The semicolon that opens the table closes an empty entry 0, so \cf1 picks the red and \cf2
    // the blue, 0, 128, 255, printed as #0080ff.
    QTest::newRow("colour from the table")
        << QByteArray(R"({\rtf1{\colortbl;\red255\green0\blue0;\red0\green128\blue255;}a\cf1 b\cf2 c\cf0 d})")
        << QStringLiteral("{12}a{12 #ff0000}b{12 #0080ff}c{12}d");
    // Here entry 0 holds the colour and entry 1 is the empty one, so \cf1 sets no foreground.
    QTest::newRow("empty table entry is the automatic colour")
        << QByteArray(R"({\rtf1{\colortbl\red1\green2\blue3;;}\cf1 a})") << QStringLiteral("{12}a");
    QTest::newRow("colour past the table is ignored")
        << QByteArray(R"({\rtf1{\colortbl;\red255\green0\blue0;}\cf7 a})") << QStringLiteral("{12}a");
    QTest::newRow("colour zero is the automatic colour even when the entry is set")
        << QByteArray(R"({\rtf1{\colortbl\red255\green0\blue0;}\cf0 a})") << QStringLiteral("{12}a");
    // Bold is switched on after the first \par and never off, so it carries over the second \par
    // into the last block.
    QTest::newRow("one block per paragraph")
        << QByteArray(R"({\rtf1 a\par\b b\par c})") << QStringLiteral("{12}a\n{12 b}b\n{12 b}c");
    QTest::newRow("empty paragraph stays an empty block")
        << QByteArray(R"({\rtf1 a\par\par b})") << QStringLiteral("{12}a\n\n{12}b");
    // Three blanks follow \rtf1 but two are expected: the first one ends the control word.
    QTest::newRow("blanks inside, before and after are kept")
        << QByteArray(R"({\rtf1   a   b  })") << QStringLiteral("{12}  a   b  ");
    QTest::newRow("tab is kept")
        << QByteArray(R"({\rtf1 a\tab b})") << QStringLiteral("{12}a\tb");
    // A text document keeps one block even when empty; with no fragments it describes as an empty
    // string.
    QTest::newRow("empty input gives an empty document")
        << QByteArray() << QString();
}

void HelpDocumentTest::conversion()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QTextDocument document;
    LoadRtf(&document, rtf);
    QCOMPARE(Describe(document), expected);
}

// \deff1 makes Arial the face of "a" before any \f appears. \f9 is not in the table, so "d" gets
// no family and value(0) returns an empty string.
void HelpDocumentTest::fontTableGivesFamilies()
{
    QTextDocument document;
    LoadRtf(&document, R"({\rtf1\deff1{\fonttbl{\f0\froman Times New Roman;}{\f1\fswiss Arial;}{\f5\fmodern Courier;}})"
                       R"(a\f0 b\f5 c\f9 d})");
    QStringList first;
    for (auto it = document.begin().begin(); !it.atEnd(); ++it)
        first << it.fragment().charFormat().fontFamilies().toStringList().value(0);
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    QCOMPARE(first, (QStringList{QStringLiteral("Arial"), QStringLiteral("Times New Roman"), QStringLiteral("Courier"),
                                 QString()}));

    // Fallbacks follow the named face, each face once.
    const QTextFragment arial = document.begin().begin().fragment();
    const QStringList families = arial.charFormat().fontFamilies().toStringList();
    QVERIFY(families.size() > 1);
    QCOMPARE(families.count(QStringLiteral("Arial")), 1);
    // The hint follows the family class in the table, here \fswiss.
    QCOMPARE(arial.charFormat().fontStyleHint(), QFont::SansSerif);
}

// \line becomes a line separator character within the block, not a new block. toPlainText() turns
// that character into a newline, so only the block's own text shows the difference.
void HelpDocumentTest::lineBreakStaysInsideTheParagraph()
{
    QTextDocument document;
    LoadRtf(&document, R"({\rtf1 one\line two})");
    QCOMPARE(document.blockCount(), 1);
    QCOMPARE(document.begin().text(), QStringLiteral("one") + QChar(QChar::LineSeparator) + QStringLiteral("two"));
    QCOMPARE(document.toPlainText(), QStringLiteral("one\ntwo"));
    // The width leaves ample room for both words, so the second line can come only from the
    // separator. Asking for the document size then forces the layout, without which there would be
    // no lines to count.
    document.setTextWidth(1000);
    document.documentLayout()->documentSize();
    QCOMPARE(document.begin().layout()->lineCount(), 2);
}

// The first text is bold and has two paragraphs, so a leftover block or a format carried into the
// second load would show in the description.
void HelpDocumentTest::loadingReplacesTheOldText()
{
    QTextDocument document;
    LoadRtf(&document, R"({\rtf1\b old\par older})");
    LoadRtf(&document, R"({\rtf1 new})");
    QCOMPARE(Describe(document), QStringLiteral("{12}new"));
}

// The tests create a QTextEdit, so they need the QApplication that this macro sets up.
QTEST_MAIN(HelpDocumentTest)
#include "help_document_test.moc"
