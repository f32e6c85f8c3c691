// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "program.h"

#include "command_line.h"
#include "exit_hook.h"
#include "form1.h"
#include "radixel_config.h"
#include "standard_streams.h"
#include "start_settings.h"
#include "startup.h"
#include "trademark.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>
#include <QString>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <dlfcn.h>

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
// While true, libwayland's own messages are held with Qt's.
bool g_holdingWaylandMessages = false;
// The category of the held messages that libwayland printed.
constexpr char kWaylandCategory[] = "wayland-client";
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
        return "cannot open a display: " + variable + " is not set (set " + variable + " for " + system
               + " or " + otherVariable + " for " + otherSystem + ")";
    return "cannot open the display \"" + value + "\" named by " + variable;
}

// What libwayland said of a connection it could not make, after ": "; empty when it
// said nothing.
std::string WaylandReason()
{
    for (const HeldMessage &held : g_heldMessages) {
        if (held.category != kWaylandCategory)
            continue;
        QString reason = held.text.trimmed();
        if (reason.startsWith(QLatin1String("error: ")))
            reason.remove(0, 7);
        if (reason.endsWith(u'.'))
            reason.chop(1);
        return ": " + reason.toStdString();
    }
    return {};
}

// Why start-up failed, in one line, from Qt's fatal message and what it said before.
std::string StartFailureLine(const QString &fatal)
{
    for (const HeldMessage &held : g_heldMessages) {
        if (held.text.contains(QLatin1String("could not connect to display")) && !g_displayOption.empty())
            return "cannot open the display \"" + g_displayOption + "\" named by -display";
        if (held.text.contains(QLatin1String("could not connect to display")))
            return NoDisplayLine("DISPLAY", "X11", "WAYLAND_DISPLAY", "Wayland");
        if (held.text.contains(QLatin1String("wl_display")))
            return NoDisplayLine("WAYLAND_DISPLAY", "Wayland", "DISPLAY", "X11") + WaylandReason();
    }
    if (fatal.contains(QLatin1String("no Qt platform plugin could be initialized"))) {
        for (auto held = g_heldMessages.rbegin(); held != g_heldMessages.rend(); ++held) {
            const qsizetype open = held->text.indexOf(QLatin1String("platform plugin \""));
            if (open < 0)
                continue;
            const qsizetype nameStart = open + qsizetype(sizeof "platform plugin \"") - 1;
            const QString name = held->text.mid(nameStart, held->text.indexOf(u'"', nameStart) - nameStart);
            return "cannot start: the Qt platform plugin \"" + name.toStdString()
                   + "\" is missing or cannot be loaded";
        }
    }
    return "cannot start: " + fatal.section(u'\n', 0, 0).toStdString();
}

// While the application object is made: a fatal message ends the process with
// one line and status 1 instead of an abort; other messages wait, so that a
// failed start-up prints that one line alone.
void HoldStartMessages(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    const std::lock_guard<std::mutex> lock(g_heldMutex);
    if (type == QtFatalMsg) {
        PrintErrorLine(StartFailureLine(text));
        std::_Exit(1);
    }
    g_heldMessages.push_back({type, context.category ? context.category : "", context.file ? context.file : "",
                              context.function ? context.function : "", context.line, text});
}

// libwayland prints to stderr on its own, before Qt reports the failed connection:
// while the application object is made its messages are held with Qt's; later they
// go to stderr as libwayland would print them.
void HoldWaylandMessage(const char *format, va_list arguments)
{
    const std::lock_guard<std::mutex> lock(g_heldMutex);
    if (!g_holdingWaylandMessages) {
        std::vfprintf(stderr, format, arguments);
        return;
    }
    va_list measuring;
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    if (length < 0)
        return;
    std::string text(std::size_t(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, arguments);
    text.resize(std::size_t(length));
    if (text.ends_with('\n'))
        text.pop_back();
    g_heldMessages.push_back({QtWarningMsg, kWaylandCategory, "", "", 0, QString::fromStdString(text)});
}

// Sets HoldWaylandMessage as libwayland's handler, where Qt's Wayland plugin can
// load libwayland: the plugin then finds the same library, already loaded.
void CatchWaylandMessages()
{
    using Handler = void (*)(const char *, va_list);
    void *const client = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_LOCAL);
    if (!client)
        return;
    const auto setHandler = reinterpret_cast<void (*)(Handler)>(dlsym(client, "wl_log_set_handler_client"));
    if (setHandler) {
        g_holdingWaylandMessages = true;
        setHandler(HoldWaylandMessage);
    }
}

// Gives the held messages, in order, to the handler that was there before.
void ReleaseStartMessages()
{
    qInstallMessageHandler(g_previousHandler);
    const std::lock_guard<std::mutex> lock(g_heldMutex);
    g_holdingWaylandMessages = false;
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
        PrintErrorLine(g_lostDisplayLine);
        std::fflush(nullptr);
        std::_Exit(1);
    }
    g_previousHandler(type, context, text);
}

// The line for a lost connection, naming the display: -display or DISPLAY on X11,
// WAYLAND_DISPLAY or Wayland's default socket on Wayland.
std::string LostDisplayLine()
{
    if (OnWayland()) {
        const std::string socket = EnvironmentValue("WAYLAND_DISPLAY");
        return "lost the connection to the Wayland compositor \"" + (socket.empty() ? "wayland-0" : socket)
               + "\"";
    }
    const std::string display = g_displayOption.empty() ? EnvironmentValue("DISPLAY") : g_displayOption;
    return "lost the connection to the display \"" + display + "\"";
}

// Why the platform plugin that Qt opened cannot show the program's windows: one
// that found no screen (linuxfb without a frame buffer, for one), where Qt would
// abort at the first window, or one that draws only Vulkan surfaces, where no
// window would ever show.
std::optional<std::string> UnusablePlatform()
{
    const std::string platform = QGuiApplication::platformName().toStdString();
    if (!QGuiApplication::primaryScreen())
        return "cannot start: the Qt platform plugin \"" + platform + "\" found no screen";
    if (platform == "vkkhrdisplay")
        return "cannot start: the Qt platform plugin \"" + platform + "\" shows only Vulkan windows";
    return std::nullopt;
}

int RunApplication(int &argc, char **argv)
{
    if (const std::optional<std::string> refused = RefusedSetting(argc, argv)) {
        PrintErrorLine(*refused);
        return 1;
    }
    g_displayOption = QtOptionValue(argc, argv, "display");
    g_previousHandler = qInstallMessageHandler(HoldStartMessages);
    CatchWaylandMessages();
    QApplication app(argc, argv);
    if (const std::optional<std::string> unusable = UnusablePlatform()) {
        PrintErrorLine(*unusable);
        // As a fatal start-up message ends it: a plugin that found no screen has
        // nothing worth tearing down, and its input handlers keep what they read.
        std::_Exit(1);
    }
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
    // exit, not quit: quit asks every window to close first, which on Wayland the
    // last windows refuse (they go with the process).
    QObject::connect(&startup, &Startup::finished, &app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    ArmExitHook(startup);
    startup.start();
    const int status = app.exec();
    // Qt 6.4's Wayland client can hang for ever while the application object goes:
    // the display's destructor waits for its event thread, which may be waiting in
    // wl_display_read_events for a read that never comes. Once the loop has
    // returned nothing is left to do or to save, so the process ends here, its
    // windows neither hidden nor freed (either races Qt's frame thread); the
    // compositor drops what the connection held.
    if (OnWayland()) {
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
        PrintErrorLine(failure.what());
    } catch (...) {
        PrintErrorLine("unexpected failure");
    }
    return 1;
}

} // namespace radixel
