// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "command_line.h"

#include "radixel_config.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace radixel {

namespace {

// The options that Qt 6.4's QCoreApplication, QGuiApplication, QApplication and
// xcb plugin take out of argv on Linux, written as Qt reads them: one or two
// dashes, the value in the next argument, or after "=" for the three that allow
// it. The command line test holds this list to the option names in Qt's libraries.
constexpr std::string_view kQtOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon",
    "qwindowtitle", "session", "style", "stylesheet", "qmljsdebugger", "display", "name", "geometry",
    "title", "icon", "visual",
};
constexpr std::string_view kQtFlags[] = {"reverse", "widgetcount", "testability", "qdebug", "qdevel", "nograb", "dograb"};
constexpr std::string_view kQtOptionsWithJoinedValue[] = {"style=", "stylesheet=", "qmljsdebugger="};

template <std::size_t N>
bool Names(const std::string_view (&names)[N], std::string_view name)
{
    for (std::string_view known : names)
        if (name == known)
            return true;
    return false;
}

template <std::size_t N>
bool StartsWithOneOf(const std::string_view (&prefixes)[N], std::string_view name)
{
    for (std::string_view prefix : prefixes)
        if (name.starts_with(prefix))
            return true;
    return false;
}

// Walks the arguments as Qt does, calling `other` with each index that is not one of
// Qt's own options or their values and `qt` with each value option's name and value.
template <typename Other, typename Qt>
void WalkArguments(int argc, char **argv, Other other, Qt qt)
{
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (!optionsEnded && argument == "--")
            optionsEnded = true;
        if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
            const std::string_view name = argument.substr(argument[1] == '-' ? 2 : 1);
            if (Names(kQtOptionsWithValue, name)) {
                if (++i < argc)
                    qt(name, std::string_view(argv[i]));
                continue;
            }
            if (Names(kQtFlags, name) || StartsWithOneOf(kQtOptionsWithJoinedValue, name))
                continue;
        }
        other(i);
    }
}

// The arguments with Qt's own options and their values left out, the program's
// name first; an argument after "--" is never Qt's.
QStringList ArgumentsWithoutQtOptions(int argc, char **argv)
{
    QStringList arguments;
    arguments << QString::fromLocal8Bit(argc > 0 ? argv[0] : "radixel");
    WalkArguments(
        argc, argv, [&](int i) { arguments << QString::fromLocal8Bit(argv[i]); },
        [](std::string_view, std::string_view) {});
    return arguments;
}

void Print(std::FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// The answer printed on stdout: status 0 once it is all written, else one line
// on stderr saying why and status 1.
int Answer(const QString &text)
{
    errno = 0;
    if (std::fputs(text.toLocal8Bit().constData(), stdout) >= 0 && std::fflush(stdout) == 0)
        return 0;
    const int error = errno;
    std::clearerr(stdout);
    Print(stderr, QStringLiteral("radixel: cannot write to standard output: %1\n")
                      .arg(QString::fromLocal8Bit(std::strerror(error))));
    return 1;
}

} // namespace

std::optional<int> AnswerCommandLine(int argc, char **argv)
{
    if (argc <= 1)
        return std::nullopt;

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Converts whole numbers between decimal, octal, hexadecimal and binary."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays help on commandline options."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Displays version information."));
    parser.addOption(help);
    parser.addOption(version);
    // "-foo" is one unknown word, as "--foo" is, not the letters f, o and o.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);

    if (!parser.parse(ArgumentsWithoutQtOptions(argc, argv))) {
        Print(stderr, QStringLiteral("radixel: %1\n").arg(parser.errorText()));
        return 2;
    }
    if (!parser.positionalArguments().isEmpty()) {
        Print(stderr, QStringLiteral("radixel: Unexpected argument '%1'.\n").arg(parser.positionalArguments().first()));
        return 2;
    }
    if (parser.isSet(help)) {
        // The usage line names the program as it was started, which takes the
        // application object; a core one needs no display.
        int coreArgc = 1;
        QCoreApplication core(coreArgc, argv);
        return Answer(parser.helpText()
                      + QStringLiteral("\nQt's own options work as well, such as -platform NAME, -style STYLE "
                                       "and -display DISPLAY;\nsee the manual page radixel(1).\n"));
    }
    if (parser.isSet(version))
        return Answer(QStringLiteral("Radixel " RADIXEL_VERSION "\n"));
    return std::nullopt;
}

std::string QtOptionValue(int argc, char **argv, std::string_view name)
{
    std::string value;
    WalkArguments(
        argc, argv, [](int) {},
        [&](std::string_view option, std::string_view optionValue) {
            if (option == name)
                value = optionValue;
        });
    return value;
}

} // namespace radixel
