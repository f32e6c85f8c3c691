// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace radixel {

// How one of Qt's own options takes its value.
enum class QtOptionForm {
    Flag,          // -reverse
    Value,         // -platform NAME
    ValueOrJoined, // -style STYLE or -style=STYLE
};

struct QtOption {
    std::string_view name; // without its dash; Qt takes one dash or two
    QtOptionForm form;
    bool xcbOnly;  // taken by the xcb plugin, and only when it is the platform
    bool obsolete; // still taken and ignored, and left out of the manual page
};

// The options that Qt 6.4's QCoreApplication, QGuiApplication, QApplication and
// xcb plugin take out of argv on Linux. The command line, its test (against the
// option words in Qt's libraries and Qt's own parsing) and the manual page's list
// all come from this one.
inline constexpr QtOption kQtOptions[] = {
    {"platform", QtOptionForm::Value, false, false},
    {"platformpluginpath", QtOptionForm::Value, false, false},
    {"platformtheme", QtOptionForm::Value, false, false},
    {"plugin", QtOptionForm::Value, false, false},
    {"qwindowgeometry", QtOptionForm::Value, false, false},
    {"qwindowicon", QtOptionForm::Value, false, false},
    {"qwindowtitle", QtOptionForm::Value, false, false},
    {"session", QtOptionForm::Value, false, false},
    {"style", QtOptionForm::ValueOrJoined, false, false},
    {"stylesheet", QtOptionForm::ValueOrJoined, false, false},
    {"qmljsdebugger", QtOptionForm::ValueOrJoined, false, false},
    {"reverse", QtOptionForm::Flag, false, false},
    {"testability", QtOptionForm::Flag, false, false},
    {"widgetcount", QtOptionForm::Flag, false, false},
    {"qdebug", QtOptionForm::Flag, false, true},
    {"qdevel", QtOptionForm::Flag, false, true},
    {"display", QtOptionForm::Value, true, false},
    {"geometry", QtOptionForm::Value, true, false},
    {"title", QtOptionForm::Value, true, false},
    {"icon", QtOptionForm::Value, true, false},
    {"name", QtOptionForm::Value, true, false},
    {"visual", QtOptionForm::Value, true, false},
    {"nograb", QtOptionForm::Flag, true, false},
    {"dograb", QtOptionForm::Flag, true, false},
};

// Reads the command line before the application object is made, so that it
// needs no display. -h/--help and -v/--version print to stdout and give status 0,
// or status 1 and one line on stderr when stdout cannot take it all; an unknown
// option or any other argument prints one line on stderr and gives status 2.
// Qt's own options (-platform, -style, -display, ...) are left for the
// application object. Returns nothing when the program should start.
std::optional<int> AnswerCommandLine(int argc, char **argv);

// The value that one of Qt's own options (such as "display") takes on this
// command line, read by Qt's rules (the last one given counts); empty when it is
// not there.
std::string QtOptionValue(int argc, char **argv, std::string_view name);

} // namespace radixel
