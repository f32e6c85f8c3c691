// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

// Qt's own options on the program's command line: every option that Qt 6.4 takes
// out of argv starts the program, with its value where it has one. The program's
// list is held to Qt itself, not to its documentation: the names are the option
// words in Qt's installed libraries, and Qt's own parsing (an application object
// made from them, before the tests run) shows which it takes and how. The manual
// page lists the same options, and the program's error lines stay one line.

#include "character_encoding.h"
#include "command_line.h"
#include "standard_streams.h"

#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

#include <langinfo.h>

namespace {

using radixel::kQtOptions;
using radixel::QtOption;
using radixel::QtOptionForm;

// Option-shaped words in Qt's libraries that are no options: number texts and
// style-sheet words. Qt's parsing leaves them in argv (checked below).
const char *const kNotOptions[] = {"-inf", "-nan", "-editable", "-enabled", "-frameless", "-sunken"};

// The libraries whose code takes options out of argv.
const char *const kQtLibraries[] = {"libQt6Core.so.6", "libQt6Gui.so.6", "libQt6Widgets.so.6",
                                    "libQt6XcbQpa.so.6"};

// What Qt's parsing left of the words given to the application object.
QStringList g_leftByQt;
QStringList g_givenToQt;

QByteArray Word(const QtOption &option)
{
    return '-' + QByteArray(option.name.data(), qsizetype(option.name.size()));
}

// A value that Qt takes without effect here: the tests run on the offscreen platform.
QByteArray Value(const QtOption &option)
{
    return option.name == "platform" ? "offscreen" : "none";
}

std::vector<QByteArray> ProbeArguments()
{
    std::vector<QByteArray> words{"command_line_test"};
    for (const char *word : kNotOptions)
        words.emplace_back(word);
    for (const QtOption &option : kQtOptions) {
        if (option.xcbOnly)
            continue;
        words.push_back(Word(option));
        if (option.form != QtOptionForm::Flag)
            words.push_back(Value(option));
        if (option.form == QtOptionForm::ValueOrJoined)
            words.push_back(Word(option) + '=' + Value(option));
    }
    return words;
}

// A command line of the program's name and the given words.
std::optional<int> Answer(const QList<QByteArray> &words)
{
    QList<QByteArray> all{"radixel"};
    all += words;
    std::vector<char *> argv;
    for (QByteArray &word : all)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    return radixel::AnswerCommandLine(int(all.size()), argv.data());
}

} // namespace

class CommandLineTest : public QObject
{
    Q_OBJECT

private slots:
    void qtsLibrariesNameNoOtherOptions();
    void manualPageNamesEveryQtOption();
    void errorLinesShowControlsEscaped_data();
    void errorLinesShowControlsEscaped();
    void characterTypeIsUtf8_data();
    void characterTypeIsUtf8();
    void qtTakesEachOptionAsTheTableSays();
    void everyQtOptionStartsTheProgram_data();
    void everyQtOptionStartsTheProgram();
};

// Every option word in Qt's libraries is in the table or among the non-options.
void CommandLineTest::qtsLibrariesNameNoOtherOptions()
{
    QSet<QString> known;
    for (const QtOption &option : kQtOptions) {
        known << QString::fromLatin1(Word(option));
        if (option.form == QtOptionForm::ValueOrJoined)
            known << QString::fromLatin1(Word(option) + '=');
    }
    for (const char *word : kNotOptions)
        known << QString::fromLatin1(word);
    // NUL-terminated, as the compiler stores a string literal.
    static const QRegularExpression optionWord(QStringLiteral("(?<=\\x00)--?[a-z]{3,}=?(?=\\x00)"));
    for (const char *name : kQtLibraries) {
        QFile library(QLibraryInfo::path(QLibraryInfo::LibrariesPath) + u'/' + QString::fromLatin1(name));
        QVERIFY2(library.open(QIODevice::ReadOnly), qPrintable(library.fileName()));
        const QString bytes = QString::fromLatin1(library.readAll());
        int found = 0;
        for (const QRegularExpressionMatch &match : optionWord.globalMatch(bytes)) {
            QVERIFY2(known.contains(match.captured()), qPrintable(match.captured() + " in " + name));
            ++found;
        }
        QVERIFY2(found > 0, name);
    }
}

// Qt took every option and its value out of argv, and left the non-options.
void CommandLineTest::qtTakesEachOptionAsTheTableSays()
{
    QStringList notOptions{g_givenToQt.first()};
    for (const char *word : kNotOptions)
        notOptions << QString::fromLatin1(word);
    QCOMPARE(g_leftByQt, notOptions);
}

void CommandLineTest::everyQtOptionStartsTheProgram_data()
{
    QTest::addColumn<QList<QByteArray>>("words");
    for (const QtOption &option : kQtOptions) {
        const QByteArray word = Word(option);
        if (option.form == QtOptionForm::Flag) {
            QTest::newRow(word.constData()) << QList<QByteArray>{word};
            QTest::newRow(('-' + word).constData()) << QList<QByteArray>{'-' + word};
            continue;
        }
        QTest::newRow(word.constData()) << QList<QByteArray>{word, Value(option)};
        QTest::newRow(('-' + word).constData()) << QList<QByteArray>{'-' + word, Value(option)};
        // A value that looks like one of the program's options is still the value.
        QTest::newRow((word + " -v").constData()) << QList<QByteArray>{word, "-v"};
        if (option.form == QtOptionForm::ValueOrJoined) {
            QTest::newRow((word + '=' + Value(option)).constData()) << QList<QByteArray>{word + '=' + Value(option)};
            QTest::newRow((word + "=-v").constData()) << QList<QByteArray>{word + "=-v"};
        }
    }
}

void CommandLineTest::everyQtOptionStartsTheProgram()
{
    QFETCH(QList<QByteArray>, words);
    QCOMPARE(Answer(words), std::nullopt);
}

// The manual page lists each of Qt's options that is not obsolete, and no other.
void CommandLineTest::manualPageNamesEveryQtOption()
{
    QFile page(QStringLiteral(RADIXEL_MAN_PAGE));
    QVERIFY2(page.open(QIODevice::ReadOnly | QIODevice::Text), RADIXEL_MAN_PAGE);
    const QString text = QString::fromUtf8(page.readAll());
    const qsizetype start = text.indexOf(QLatin1String("The options that Qt itself reads"));
    QVERIFY(start >= 0);
    const QString list = text.mid(start, text.indexOf(QLatin1String("\n.SH "), start) - start);
    static const QRegularExpression listed(QStringLiteral("^\\.B[IR]? +\\\\-([a-z]+)"),
                                           QRegularExpression::MultilineOption);
    QStringList inPage;
    for (const QRegularExpressionMatch &match : listed.globalMatch(list))
        inPage << match.captured(1);
    QStringList wanted;
    for (const QtOption &option : kQtOptions)
        if (!option.obsolete)
            wanted << QString::fromLatin1(option.name.data(), qsizetype(option.name.size()));
    inPage.sort();
    wanted.sort();
    QCOMPARE(inPage.join(u' '), wanted.join(u' '));
}

void CommandLineTest::errorLinesShowControlsEscaped_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("plain") << QByteArray("Unknown option 'x'.") << QByteArray("Unknown option 'x'.");
    QTest::newRow("newline") << QByteArray("a\nb") << QByteArray("a\\nb");
    QTest::newRow("newline at the end") << QByteArray("a\n") << QByteArray("a\\n");
    QTest::newRow("tab and carriage return") << QByteArray("a\tb\rc") << QByteArray("a\\tb\\rc");
    QTest::newRow("terminal escape") << QByteArray("x\x1b[31m") << QByteArray("x\\x1b[31m");
    QTest::newRow("first and last C0") << QByteArray("\x01\x1f", 2) << QByteArray("\\x01\\x1f");
    QTest::newRow("NUL") << QByteArray("a\0b", 3) << QByteArray("a\\x00b");
    QTest::newRow("DEL") << QByteArray("a\x7f") << QByteArray("a\\x7f");
    QTest::newRow("backslash") << QByteArray("a\\nb") << QByteArray("a\\\\nb");
    QTest::newRow("C1 next line, in UTF-8") << QByteArray("a\xc2\x85") << QByteArray("a\\u0085");
    QTest::newRow("C1 CSI, in UTF-8") << QByteArray("\xc2\x9b") << QByteArray("\\u009b");
    QTest::newRow("letters beside C1") << QByteArray("\xc2\xa0\xc3\xbc\xe2\x80\xa8")
                                       << QByteArray("\xc2\xa0\xc3\xbc\xe2\x80\xa8");
}

void CommandLineTest::errorLinesShowControlsEscaped()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, line);
    QCOMPARE(QByteArray::fromStdString(radixel::OneLine(text.toStdString())), line);
}

// The variables that choose the locale, each "name=value" or "name" for unset.
using Environment = QList<QByteArray>;
const char *const kLocaleVariables[] = {"LANG",        "LANGUAGE",   "LC_ALL",        "LC_CTYPE",
                                        "LC_MESSAGES", "LC_NUMERIC", "LC_COLLATE",    "LC_TIME",
                                        "LC_MONETARY", "LC_PAPER",   "LC_MEASUREMENT"};

void SetEnvironment(const Environment &environment)
{
    for (const char *name : kLocaleVariables)
        unsetenv(name);
    for (const QByteArray &setting : environment) {
        const qsizetype equals = setting.indexOf('=');
        setenv(setting.left(equals).constData(), setting.mid(equals + 1).constData(), 1);
    }
}

// In a locale whose encoding is not UTF-8, the character type becomes UTF-8 and every
// other category stays: what setlocale(LC_ALL, "") gives afterwards, as Qt calls it.
void CommandLineTest::characterTypeIsUtf8_data()
{
    QTest::addColumn<Environment>("environment");
    QTest::addColumn<QByteArray>("characterType");
    QTest::addColumn<QByteArray>("messages");
    QTest::addColumn<QByteArray>("numeric");
    QTest::newRow("LC_ALL=C") << Environment{"LC_ALL=C"} << QByteArray("C.UTF-8") << QByteArray("C")
                              << QByteArray("C");
    // glibc names the POSIX locale C.
    QTest::newRow("LC_ALL=POSIX") << Environment{"LC_ALL=POSIX"} << QByteArray("C.UTF-8") << QByteArray("C")
                                  << QByteArray("C");
    QTest::newRow("LANG=C") << Environment{"LANG=C"} << QByteArray("C.UTF-8") << QByteArray("C") << QByteArray("C");
    QTest::newRow("nothing set") << Environment{} << QByteArray("C.UTF-8") << QByteArray("C") << QByteArray("C");
    QTest::newRow("LC_ALL=C over UTF-8 categories")
        << Environment{"LC_ALL=C", "LC_MESSAGES=C.UTF-8", "LC_CTYPE=C.UTF-8", "LANG=C.UTF-8"} << QByteArray("C.UTF-8")
        << QByteArray("C") << QByteArray("C");
    QTest::newRow("LC_CTYPE=C under LANG=C.UTF-8") << Environment{"LANG=C.UTF-8", "LC_CTYPE=C"}
                                                   << QByteArray("C.UTF-8") << QByteArray("C.UTF-8")
                                                   << QByteArray("C.UTF-8");
    QTest::newRow("LC_ALL names no locale") << Environment{"LC_ALL=xx_NONE.ISO-8859-1"} << QByteArray("C.UTF-8")
                                            << QByteArray("C") << QByteArray("C");
    QTest::newRow("UTF-8 already") << Environment{"LC_ALL=C.UTF-8", "LC_NUMERIC=C"} << QByteArray("C.UTF-8")
                                   << QByteArray("C.UTF-8") << QByteArray("C.UTF-8");
}

void CommandLineTest::characterTypeIsUtf8()
{
    QFETCH(Environment, environment);
    QFETCH(QByteArray, characterType);
    QFETCH(QByteArray, messages);
    QFETCH(QByteArray, numeric);
    Environment saved;
    for (const char *name : kLocaleVariables)
        if (const char *value = std::getenv(name))
            saved << QByteArray(name) + '=' + value;
    SetEnvironment(environment);
    radixel::UseUtf8CharacterEncoding();
    const QByteArray left = std::setlocale(LC_ALL, nullptr);
    QVERIFY(std::setlocale(LC_ALL, ""));
    const QByteArray codeset = nl_langinfo(CODESET);
    const QByteArray gotCharacterType = std::setlocale(LC_CTYPE, nullptr);
    const QByteArray gotMessages = std::setlocale(LC_MESSAGES, nullptr);
    const QByteArray gotNumeric = std::setlocale(LC_NUMERIC, nullptr);
    SetEnvironment(saved);
    std::setlocale(LC_ALL, "C");
    QCOMPARE(left, QByteArray("C"));
    QCOMPARE(codeset, QByteArray("UTF-8"));
    QCOMPARE(gotCharacterType, characterType);
    QCOMPARE(gotMessages, messages);
    QCOMPARE(gotNumeric, numeric);
}

int main(int argc, char *argv[])
{
    std::vector<QByteArray> words = ProbeArguments();
    std::vector<char *> probe;
    for (QByteArray &word : words) {
        probe.push_back(word.data());
        g_givenToQt << QString::fromLatin1(word);
    }
    probe.push_back(nullptr);
    int probeArgc = int(words.size());
    QApplication app(probeArgc, probe.data());
    for (int i = 0; i < probeArgc; ++i)
        g_leftByQt << QString::fromLatin1(probe[std::size_t(i)]);
    CommandLineTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "command_line_test.moc"
