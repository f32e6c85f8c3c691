// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

// Qt's own options on the program's command line: every option that Qt 6.4 takes
// out of argv starts the program, with its value where it has one. The options are
// read from Qt, not written down from its documentation: the names are the option
// words in Qt's installed libraries, and Qt's own parsing (an application object
// made from them, before the tests run) shows which it takes and how.

#include "command_line.h"

#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <vector>

namespace {

enum class Kind { Flag, Value, Joined };

struct QtOption {
    const char *word;
    Kind kind;
    const char *value; // one Qt accepts without effect here; empty for a flag
    bool xcbOnly;      // taken by the xcb plugin, or only when it is the platform
};

const QtOption kOptions[] = {
    {"-platform", Kind::Value, "offscreen", false},
    {"-platformpluginpath", Kind::Value, "/nonexistent", false},
    {"-platformtheme", Kind::Value, "none", false},
    {"-plugin", Kind::Value, "none", false},
    {"-qwindowgeometry", Kind::Value, "100x100", false},
    {"-qwindowicon", Kind::Value, "none", false},
    {"-qwindowtitle", Kind::Value, "Title", false},
    {"-session", Kind::Value, "none", false},
    {"-style", Kind::Value, "Fusion", false},
    {"-style=", Kind::Joined, "Fusion", false},
    {"-stylesheet", Kind::Value, "/dev/null", false},
    {"-stylesheet=", Kind::Joined, "/dev/null", false},
    {"-qmljsdebugger", Kind::Value, "port:0", false},
    {"-qmljsdebugger=", Kind::Joined, "port:0", false},
    {"-reverse", Kind::Flag, "", false},
    {"-testability", Kind::Flag, "", false},
    {"-widgetcount", Kind::Flag, "", false},
    // Obsolete, still taken and ignored.
    {"-qdebug", Kind::Flag, "", false},
    {"-qdevel", Kind::Flag, "", false},
    {"-geometry", Kind::Value, "100x100", true},
    {"-title", Kind::Value, "Title", true},
    {"-icon", Kind::Value, "none", true},
    {"-display", Kind::Value, ":0", true},
    {"-name", Kind::Value, "radixel", true},
    {"-visual", Kind::Value, "0x21", true},
    {"-nograb", Kind::Flag, "", true},
    {"-dograb", Kind::Flag, "", true},
};

// Option-shaped words in Qt's libraries that are no options: number texts and
// style-sheet words. Qt's parsing leaves them in argv (checked below).
const char *const kNotOptions[] = {"-inf", "-nan", "-editable", "-enabled", "-frameless", "-sunken"};

// The libraries whose code takes options out of argv.
const char *const kQtLibraries[] = {"libQt6Core.so.6", "libQt6Gui.so.6", "libQt6Widgets.so.6",
                                    "libQt6XcbQpa.so.6"};

// What Qt's parsing left of the words given to the application object.
QStringList g_leftByQt;
QStringList g_givenToQt;

std::vector<QByteArray> ProbeArguments()
{
    std::vector<QByteArray> words{"command_line_test"};
    for (const char *word : kNotOptions)
        words.emplace_back(word);
    for (const QtOption &option : kOptions) {
        if (option.xcbOnly)
            continue;
        if (option.kind == Kind::Joined) {
            words.push_back(QByteArray(option.word) + option.value);
        } else {
            words.emplace_back(option.word);
            if (option.kind == Kind::Value)
                words.emplace_back(option.value);
        }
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
    void qtTakesEachOptionAsTheTableSays();
    void everyQtOptionStartsTheProgram_data();
    void everyQtOptionStartsTheProgram();
};

// Every option word in Qt's libraries is in the table or among the non-options.
void CommandLineTest::qtsLibrariesNameNoOtherOptions()
{
    QSet<QString> known;
    for (const QtOption &option : kOptions)
        known << QString::fromLatin1(option.word);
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
    for (const QtOption &option : kOptions) {
        const QByteArray word(option.word);
        switch (option.kind) {
        case Kind::Flag:
            QTest::newRow(option.word) << QList<QByteArray>{word};
            QTest::newRow(('-' + word).constData()) << QList<QByteArray>{'-' + word};
            break;
        case Kind::Value:
            QTest::newRow(option.word) << QList<QByteArray>{word, option.value};
            QTest::newRow(('-' + word).constData()) << QList<QByteArray>{'-' + word, option.value};
            // A value that looks like one of the program's options is still the value.
            QTest::newRow((word + " -v").constData()) << QList<QByteArray>{word, "-v"};
            break;
        case Kind::Joined:
            QTest::newRow((word + option.value).constData()) << QList<QByteArray>{word + option.value};
            break;
        }
    }
}

void CommandLineTest::everyQtOptionStartsTheProgram()
{
    QFETCH(QList<QByteArray>, words);
    QCOMPARE(Answer(words), std::nullopt);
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
