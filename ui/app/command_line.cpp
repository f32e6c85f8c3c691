// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "command_line.h"

#include "radixel_config.h"
#include "standard_streams.h"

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

const QtOption *FindQtOption(std::string_view name)
{
    for (const QtOption &option : kQtOptions)
        if (option.name == name)
            return &option;
    return nullptr;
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
            const std::string_view word = argument.substr(argument[1] == '-' ? 2 : 1);
            const std::size_t equals = word.find('=');
            if (const QtOption *joined = FindQtOption(word.substr(0, equals));
                joined && equals != std::string_view::npos && joined->form == QtOptionForm::ValueOrJoined) {
                qt(joined->name, word.substr(equals + 1));
                continue;
            }
            if (const QtOption *option = FindQtOption(word)) {
                if (option->form != QtOptionForm::Flag && ++i < argc)
                    qt(option->name, std::string_view(argv[i]));
                continue;
            }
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

// The answer printed on stdout: status 0 once it is all written, else one line
// on stderr saying why and status 1.
int Answer(const QString &text)
{
    errno = 0;
    if (std::fputs(text.toLocal8Bit().constData(), stdout) >= 0 && std::fflush(stdout) == 0)
        return 0;
    const int error = errno;
    std::clearerr(stdout);
    PrintErrorLine(std::string("cannot write to standard output: ") + std::strerror(error));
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
        PrintErrorLine(parser.errorText().toStdString());
        return 2;
    }
    if (!parser.positionalArguments().isEmpty()) {
        PrintErrorLine(QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first()).toStdString());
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
