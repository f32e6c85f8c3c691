// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "program.h"

#include "command_line.h"
#include "exit_hook.h"
#include "form1.h"
#include "radixel_config.h"
#include "startup.h"
#include "trademark.h"

#include <QApplication>
#include <QIcon>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <string>
#include <vector>

namespace radixel {

namespace {

// A message that Qt gave while the application object was being made.
struct HeldMessage {
    QtMsgType type;
    std::string category;
    std::string file;
    std::string function;
    int line;
    QString text;
};

// Qt may report from its own threads while the application object is made.
std::mutex g_heldMutex;
std::vector<HeldMessage> g_heldMessages;
QtMessageHandler g_previousHandler = nullptr;
// The X11 display that Qt's -display option names, read before Qt takes it out of argv.
std::string g_displayOption;
// What a lost window system connection prints, made before the loop starts.
std::string g_lostDisplayLine;

std::string EnvironmentValue(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

// The line for a display that could not be opened, naming the variable to set.
std::string NoDisplayLine(const std::string &variable, const std::string &system, const std::string &otherVariable,
                          const std::string &otherSystem)
{
    const std::string value = EnvironmentValue(variable.c_str());
    if (value.empty())
        return "radixel: cannot open a display: " + variable + " is not set (set " + variable + " for " + system
               + " or " + otherVariable + " for " + otherSystem + ")";
    return "radixel: cannot open the display \"" + value + "\" named by " + variable;
}

// Why start-up failed, in one line, from Qt's fatal message and what it said before.
std::string StartFailureLine(const QString &fatal)
{
    for (const HeldMessage &held : g_heldMessages) {
        if (held.text.contains(QLatin1String("could not connect to display")) && !g_displayOption.empty())
            return "radixel: cannot open the display \"" + g_displayOption + "\" named by -display";
        if (held.text.contains(QLatin1String("could not connect to display")))
            return NoDisplayLine("DISPLAY", "X11", "WAYLAND_DISPLAY", "Wayland");
        if (held.text.contains(QLatin1String("wl_display")))
            return NoDisplayLine("WAYLAND_DISPLAY", "Wayland", "DISPLAY", "X11");
    }
    if (fatal.contains(QLatin1String("no Qt platform plugin could be initialized"))) {
        for (auto held = g_heldMessages.rbegin(); held != g_heldMessages.rend(); ++held) {
            const qsizetype open = held->text.indexOf(QLatin1String("platform plugin \""));
            if (open < 0)
                continue;
            const qsizetype nameStart = open + qsizetype(sizeof "platform plugin \"") - 1;
            const QString name = held->text.mid(nameStart, held->text.indexOf(u'"', nameStart) - nameStart);
            return "radixel: cannot start: the Qt platform plugin \"" + name.toStdString()
                   + "\" is missing or cannot be loaded";
        }
    }
    return "radixel: cannot start: " + fatal.section(u'\n', 0, 0).toStdString();
}

// While the application object is made: a fatal message ends the process with
// one line and status 1 instead of an abort; other messages wait, so that a
// failed start-up prints that one line alone.
void HoldStartMessages(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    const std::lock_guard<std::mutex> lock(g_heldMutex);
    if (type == QtFatalMsg) {
        const std::string line = StartFailureLine(text) + "\n";
        std::fputs(line.c_str(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    g_heldMessages.push_back({type, context.category ? context.category : "", context.file ? context.file : "",
                              context.function ? context.function : "", context.line, text});
}

// Gives the held messages, in order, to the handler that was there before.
void ReleaseStartMessages()
{
    qInstallMessageHandler(g_previousHandler);
    const std::lock_guard<std::mutex> lock(g_heldMutex);
    for (const HeldMessage &held : g_heldMessages) {
        const QMessageLogContext context(held.file.empty() ? nullptr : held.file.c_str(), held.line,
                                         held.function.empty() ? nullptr : held.function.c_str(),
                                         held.category.empty() ? nullptr : held.category.c_str());
        qt_message_output(held.type, context, held.text);
    }
    g_heldMessages.clear();
}

// While the program runs: Qt's platform plugins report a lost connection with a
// warning and then end the process with Qt's own text; the program says it with
// one line of its own and ends with status 1. Everything else goes on as before.
// Qt's Wayland client can report it from its event thread and the main thread at
// once: the first to come ends the process, a second waits for that end.
void WatchForLostDisplay(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.contains(QLatin1String("connection broke"))) {
        static std::mutex ending;
        ending.lock(); // never unlocked: the process ends while it is held
        const std::string line = g_lostDisplayLine + "\n";
        std::fputs(line.c_str(), stderr);
        std::fflush(nullptr);
        std::_Exit(1);
    }
    g_previousHandler(type, context, text);
}

// The line for a lost connection, naming the display: -display or DISPLAY on X11,
// WAYLAND_DISPLAY or Wayland's default socket on Wayland.
std::string LostDisplayLine()
{
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        const std::string socket = EnvironmentValue("WAYLAND_DISPLAY");
        return "radixel: lost the connection to the Wayland compositor \"" + (socket.empty() ? "wayland-0" : socket)
               + "\"";
    }
    const std::string display = g_displayOption.empty() ? EnvironmentValue("DISPLAY") : g_displayOption;
    return "radixel: lost the connection to the display \"" + display + "\"";
}

int RunApplication(int &argc, char **argv)
{
    g_displayOption = QtOptionValue(argc, argv, "display");
    g_previousHandler = qInstallMessageHandler(HoldStartMessages);
    QApplication app(argc, argv);
    ReleaseStartMessages();
    g_lostDisplayLine = LostDisplayLine();
    g_previousHandler = qInstallMessageHandler(WatchForLostDisplay);

    QApplication::setApplicationName(QStringLiteral("Radixel"));
    QApplication::setApplicationVersion(QStringLiteral(RADIXEL_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(RADIXEL_APP_ID));
    // Start-up decides when the program ends: between the title window and the
    // converter window no window is open for a moment.
    QApplication::setQuitOnLastWindowClosed(false);

    Startup startup;
    QObject::connect(&startup, &Startup::finished, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    ArmExitHook(startup);
    startup.start();
    const int status = app.exec();
    // Qt 6.4's Wayland client can hang for ever while the application object goes:
    // the display's destructor waits for its event thread, which may be waiting in
    // wl_display_read_events for a read that never comes. Once the loop has
    // returned and the windows are gone nothing is left to do or to save, so the
    // process ends here; the compositor drops what the connection held.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        delete startup.titleWindow();
        delete startup.converterWindow();
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}

} // namespace

int RunProgram(int &argc, char **argv)
{
    try {
        return RunApplication(argc, argv);
    } catch (const std::exception &failure) {
        std::fprintf(stderr, "radixel: %s\n", failure.what());
    } catch (...) {
        std::fputs("radixel: unexpected failure\n", stderr);
    }
    return 1;
}

} // namespace radixel
