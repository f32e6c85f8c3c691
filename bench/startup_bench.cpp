// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

// Start-up of the radixel binary as a user meets it, measured from the X
// server: from the launch until the title window's first complete frame,
// beside two baselines (an empty Qt window of the title window's size, and the
// same window with one label in the title window's font); then a click on the
// title picture until the converter window's first complete frame. Afterwards
// the title drawing into an image, step by step, and its copy from the build's
// drawing, in this process.
//
// Run as startup_bench [runs] [program]; program defaults to the build's
// ui/radixel. It starts its own Xvfb on a free display and stops it at the end;
// with STARTUP_BENCH_DISPLAY (and STARTUP_BENCH_SERVER, the server's process id)
// it measures on that display instead, as bench/startup_under_wm.sh runs it
// under a window manager.
//
// A window's first complete frame is the Damage event after which its content
// no longer changes: every Damage on the new top-level window is followed by a
// GetImage, and the frame is complete at the last Damage before the first image
// that equals the image taken after a quiet period with no Damage at all.

#include "title_drawing.h"
#include "title_pictures.h"
#include "title_window.h"
#include "trademark.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

// Launches are this far apart, so that each starts on a quiet server.
constexpr std::chrono::milliseconds kPause(300);
// No Damage for this long after a frame: the window's content is taken as final.
// Shorter than half a text cursor's blink period (500 ms), which the converter shows.
constexpr std::chrono::milliseconds kQuiet(200);
constexpr std::chrono::seconds kGiveUp(10);

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// A child process with the given environment; stdout and stderr go to /dev/null.
pid_t Spawn(const std::string &program, const std::vector<std::string> &arguments, char *const *environment)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(program.c_str()));
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv.data(), environment);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? child : -1;
}

// CPU time of all of a process's threads so far, from the scheduler's statistics.
double CpuMilliseconds(pid_t process)
{
    if (process <= 0)
        return 0;
    const std::string tasks = "/proc/" + std::to_string(process) + "/task";
    double total = 0;
    if (DIR *directory = opendir(tasks.c_str())) {
        while (const dirent *entry = readdir(directory)) {
            if (entry->d_name[0] == '.')
                continue;
            if (FILE *file = std::fopen((tasks + "/" + entry->d_name + "/schedstat").c_str(), "r")) {
                unsigned long long nanoseconds = 0;
                if (std::fscanf(file, "%llu", &nanoseconds) == 1)
                    total += double(nanoseconds) / 1e6;
                std::fclose(file);
            }
        }
        closedir(directory);
    }
    return total;
}

void Stop(pid_t child)
{
    if (child <= 0)
        return;
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
}

// An Xvfb of our own on the first free display, stopped when this goes; or the
// one that a caller started (with a window manager on it), left running.
class VirtualServer
{
public:
    VirtualServer(const std::string &display, pid_t pid)
    {
        if (!display.empty()) {
            m_display = display;
            m_pid = pid;
            m_own = false;
            return;
        }
        int ends[2];
        if (pipe(ends) != 0)
            return;
        // Xvfb picks the display itself and writes its number on the pipe.
        m_pid = Spawn("Xvfb",
                      {"-displayfd", std::to_string(ends[1]), "-screen", "0", "1280x1024x24", "-dpi", "96",
                       "-nolisten", "tcp"},
                      environ);
        close(ends[1]);
        std::string number;
        char c = 0;
        while (read(ends[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(ends[0]);
        if (!number.empty())
            m_display = ":" + number;
    }
    ~VirtualServer()
    {
        if (m_own)
            Stop(m_pid);
    }
    VirtualServer(const VirtualServer &) = delete;
    VirtualServer &operator=(const VirtualServer &) = delete;

    const std::string &display() const { return m_display; }
    pid_t pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
    bool m_own = true;
    std::string m_display;
};

// This process's environment for the children: the virtual server's display on Qt's xcb platform.
class ChildEnvironment
{
public:
    explicit ChildEnvironment(const std::string &display)
    {
        for (char **entry = environ; *entry; ++entry) {
            const std::string variable = *entry;
            if (variable.rfind("DISPLAY=", 0) != 0 && variable.rfind("WAYLAND_DISPLAY=", 0) != 0
                && variable.rfind("QT_QPA_PLATFORM=", 0) != 0)
                m_strings.push_back(variable);
        }
        m_strings.push_back("DISPLAY=" + display);
        m_strings.push_back("QT_QPA_PLATFORM=xcb");
        for (std::string &variable : m_strings)
            m_pointers.push_back(variable.data());
        m_pointers.push_back(nullptr);
    }

    char *const *get() const { return m_pointers.data(); }

private:
    std::vector<std::string> m_strings;
    std::vector<char *> m_pointers;
};

struct Geometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// What the server showed of one new top-level window, in ms from the start.
struct Frame {
    double mapped = -1;
    double firstDamage = -1;
    double complete = -1;
    int damages = 0;
    // CPU time until the complete frame, of the program and of the X server.
    double cpu = 0;
    double serverCpu = 0;
    xcb_window_t window = 0;
    Geometry geometry;
};

// Watches the X server's top-level windows and their Damage.
class ServerWatch
{
public:
    ServerWatch(const std::string &display, pid_t server) : m_server(server)
    {
        m_connection = xcb_connect(display.c_str(), nullptr);
        if (xcb_connection_has_error(m_connection))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const xcb_query_extension_reply_t *damage = xcb_get_extension_data(m_connection, &xcb_damage_id);
        const xcb_query_extension_reply_t *test = xcb_get_extension_data(m_connection, &xcb_test_id);
        if (!damage || !damage->present || !test || !test->present)
            return;
        m_damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
        free(xcb_damage_query_version_reply(m_connection, xcb_damage_query_version(m_connection, 1, 1), nullptr));
        free(xcb_test_get_version_reply(m_connection, xcb_test_get_version(m_connection, 2, 2), nullptr));
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);
        m_ready = true;
    }
    ~ServerWatch()
    {
        if (m_connection)
            xcb_disconnect(m_connection);
    }
    ServerWatch(const ServerWatch &) = delete;
    ServerWatch &operator=(const ServerWatch &) = delete;

    bool ready() const { return m_ready; }

    // Handles events for a while without watching a window: lets the server settle.
    void idle(Clock::duration duration)
    {
        const Clock::time_point until = Clock::now() + duration;
        while (Clock::now() < until)
            pump(until);
    }

    // Runs `act` (a launch or a click, returning the program's process), then
    // times the first top-level window mapped after it until its first complete frame.
    std::optional<Frame> watchNewWindow(const std::function<pid_t()> &act)
    {
        m_watch = Watch{};
        m_watching = true;
        m_watch.serverCpuAtStart = CpuMilliseconds(m_server);
        m_watch.start = Clock::now();
        m_watch.process = act();
        m_watch.cpuAtStart = CpuMilliseconds(m_watch.process);
        xcb_flush(m_connection);
        const Clock::time_point giveUp = m_watch.start + kGiveUp;
        for (;;) {
            const Clock::time_point now = Clock::now();
            if (now >= giveUp || xcb_connection_has_error(m_connection))
                break;
            if (m_watch.frame.damages > 0 && now - m_watch.lastDamage >= kQuiet)
                break;
            pump(m_watch.frame.damages > 0 ? std::min(giveUp, m_watch.lastDamage + kQuiet) : giveUp);
        }
        m_watching = false;
        return finish();
    }

    // A window's centre on the screen, wherever a window manager's frame holds it.
    std::pair<int, int> centre(xcb_window_t window)
    {
        const Geometry &geometry = m_windows[window];
        xcb_translate_coordinates_reply_t *reply = xcb_translate_coordinates_reply(
            m_connection,
            xcb_translate_coordinates(m_connection, window, m_root, int16_t(geometry.width / 2),
                                      int16_t(geometry.height / 2)),
            nullptr);
        const std::pair<int, int> point = reply ? std::pair<int, int>(reply->dst_x, reply->dst_y)
                                                : std::pair<int, int>(geometry.x + geometry.width / 2,
                                                                      geometry.y + geometry.height / 2);
        free(reply);
        return point;
    }

    // A click of the first button at a point on the screen, through XTest.
    void movePointer(int x, int y)
    {
        xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root, int16_t(x), int16_t(y), 0);
        xcb_flush(m_connection);
    }
    void click()
    {
        xcb_test_fake_input(m_connection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(m_connection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }

private:
    struct DamageSeen {
        double ms;
        uint16_t sequence;
        double cpu;
        double serverCpu;
    };
    struct Snapshot {
        xcb_get_image_cookie_t cookie;
    };
    struct Watch {
        Clock::time_point start;
        Clock::time_point lastDamage;
        pid_t process = -1;
        double cpuAtStart = 0;
        double serverCpuAtStart = 0;
        Frame frame;
        std::vector<DamageSeen> damages;
        std::vector<Snapshot> snapshots;
    };

    // Whether the server generated an event with `sequence` before it handled request `request`.
    static bool Before(uint16_t sequence, unsigned request) { return int16_t(uint16_t(request) - sequence) > 0; }

    void pump(Clock::time_point until)
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
            handle(event, Clock::now());
            free(event);
        }
        xcb_flush(m_connection);
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
        if (wait <= 0)
            return;
        pollfd readable{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        poll(&readable, 1, int(wait));
    }

    void handle(const xcb_generic_event_t *event, Clock::time_point when)
    {
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto *created = reinterpret_cast<const xcb_create_notify_event_t *>(event);
            if (created->parent != m_root)
                return;
            // Damage from the window's creation on, so that no drawing comes before it.
            const xcb_damage_damage_t damage = xcb_generate_id(m_connection);
            xcb_damage_create(m_connection, damage, created->window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
            // Its own map and configure events, which stay with it once a window manager reparents it.
            const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            xcb_change_window_attributes(m_connection, created->window, XCB_CW_EVENT_MASK, &mask);
            m_windows[created->window] = {created->x, created->y, created->width, created->height};
        } else if (type == XCB_REPARENT_NOTIFY) {
            // The window manager's frame around a program's window is not a window of the program.
            const auto *reparented = reinterpret_cast<const xcb_reparent_notify_event_t *>(event);
            if (reparented->parent != m_root)
                m_windows.erase(reparented->parent);
        } else if (type == XCB_CONFIGURE_NOTIFY) {
            const auto *configured = reinterpret_cast<const xcb_configure_notify_event_t *>(event);
            const auto found = m_windows.find(configured->window);
            if (found == m_windows.end())
                return;
            const bool resized = found->second.width != configured->width || found->second.height != configured->height;
            found->second = {configured->x, configured->y, configured->width, configured->height};
            // An image at the new size: one asked for at the old size fails once the window has shrunk.
            if (resized && m_watching && configured->window == m_watch.frame.window && m_watch.frame.damages > 0)
                m_watch.snapshots.push_back({image(configured->window)});
        } else if (type == XCB_DESTROY_NOTIFY) {
            m_windows.erase(reinterpret_cast<const xcb_destroy_notify_event_t *>(event)->window);
        } else if (type == XCB_MAP_NOTIFY) {
            const auto *mapped = reinterpret_cast<const xcb_map_notify_event_t *>(event);
            if (!m_watching || m_watch.frame.window || mapped->override_redirect || !m_windows.count(mapped->window))
                return;
            m_watch.frame.window = mapped->window;
            m_watch.frame.mapped = Milliseconds(when - m_watch.start);
        } else if (type == m_damageEvent) {
            const auto *damaged = reinterpret_cast<const xcb_damage_notify_event_t *>(event);
            if (!m_watching || damaged->drawable != m_watch.frame.window)
                return;
            Watch &watch = m_watch;
            const double ms = Milliseconds(when - watch.start);
            if (watch.frame.damages++ == 0)
                watch.frame.firstDamage = ms;
            watch.lastDamage = when;
            watch.damages.push_back({ms, damaged->sequence, CpuMilliseconds(watch.process) - watch.cpuAtStart,
                                     CpuMilliseconds(m_server) - watch.serverCpuAtStart});
            // One image after every Damage: a new one unless the last is still to come.
            if (watch.snapshots.empty() || !Before(damaged->sequence, watch.snapshots.back().cookie.sequence))
                watch.snapshots.push_back({image(watch.frame.window)});
        }
    }

    xcb_get_image_cookie_t image(xcb_window_t window)
    {
        const Geometry &geometry = m_windows[window];
        return xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, uint16_t(geometry.width),
                             uint16_t(geometry.height), ~0u);
    }

    std::vector<uint8_t> imageData(xcb_get_image_cookie_t cookie)
    {
        std::unique_ptr<xcb_get_image_reply_t, decltype(&free)> reply(
            xcb_get_image_reply(m_connection, cookie, nullptr), &free);
        if (!reply)
            return {};
        // The length is an int in xcb's interface; a reply without pixels has none.
        const int length = xcb_get_image_data_length(reply.get());
        if (length <= 0)
            return {};
        const uint8_t *data = xcb_get_image_data(reply.get());
        return std::vector<uint8_t>(data, data + std::size_t(length));
    }

    std::optional<Frame> finish()
    {
        Watch &watch = m_watch;
        if (watch.frame.damages == 0 || !m_windows.count(watch.frame.window)) {
            for (const Snapshot &snapshot : watch.snapshots)
                xcb_discard_reply(m_connection, snapshot.cookie.sequence);
            return std::nullopt;
        }
        watch.frame.geometry = m_windows[watch.frame.window];
        const std::vector<uint8_t> final = imageData(image(watch.frame.window));
        std::optional<unsigned> firstFinal;
        for (const Snapshot &snapshot : watch.snapshots) {
            if (firstFinal) {
                xcb_discard_reply(m_connection, snapshot.cookie.sequence);
                continue;
            }
            const std::vector<uint8_t> data = imageData(snapshot.cookie);
            if (!data.empty() && data == final)
                firstFinal = snapshot.cookie.sequence;
        }
        if (!firstFinal || final.empty())
            return std::nullopt;
        for (const DamageSeen &damage : watch.damages)
            if (Before(damage.sequence, *firstFinal)) {
                watch.frame.complete = damage.ms;
                watch.frame.cpu = damage.cpu;
                watch.frame.serverCpu = damage.serverCpu;
            }
        return watch.frame;
    }

    pid_t m_server;
    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    uint8_t m_damageEvent = 0;
    bool m_ready = false;
    bool m_watching = false;
    Watch m_watch;
    std::map<xcb_window_t, Geometry> m_windows;
};

struct Summary {
    double median = 0;
    double minimum = 0;
    double lowerQuartile = 0;
    double upperQuartile = 0;
    double maximum = 0;
};

double Quantile(const std::vector<double> &sorted, double q)
{
    const double at = q * double(sorted.size() - 1);
    const std::size_t below = std::size_t(at);
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (at - double(below)) * (sorted[above] - sorted[below]);
}

Summary Summarise(std::vector<double> samples)
{
    if (samples.empty())
        return {};
    std::sort(samples.begin(), samples.end());
    return {Quantile(samples, 0.5), samples.front(), Quantile(samples, 0.25), Quantile(samples, 0.75), samples.back()};
}

// The frames seen for one program over all runs.
struct Series {
    Series(const char *name, std::string program, std::vector<std::string> arguments = {})
        : name(name), program(std::move(program)), arguments(std::move(arguments))
    {
    }

    const char *name;
    std::string program;
    std::vector<std::string> arguments;
    std::vector<double> mapped;
    std::vector<double> firstDamage;
    std::vector<double> complete;
    std::vector<double> damages;
    std::vector<double> cpu;
    std::vector<double> serverCpu;
    Geometry geometry;

    void add(const Frame &frame)
    {
        mapped.push_back(frame.mapped);
        firstDamage.push_back(frame.firstDamage);
        complete.push_back(frame.complete);
        damages.push_back(frame.damages);
        cpu.push_back(frame.cpu);
        serverCpu.push_back(frame.serverCpu);
        geometry = frame.geometry;
    }
};

void PrintSeries(const Series &series)
{
    const Summary complete = Summarise(series.complete);
    std::printf("  %-26s %4dx%-4d %7.1f %7.1f %8.1f   %5.1f %5.1f-%-5.1f %5.1f   %4.0f %7.1f %6.1f\n", series.name,
                series.geometry.width, series.geometry.height, Summarise(series.mapped).median,
                Summarise(series.firstDamage).median, complete.median, complete.minimum, complete.lowerQuartile,
                complete.upperQuartile, complete.maximum, Summarise(series.damages).median,
                Summarise(series.cpu).median, Summarise(series.serverCpu).median);
}

// One launch of a series; for the program also the click on the title picture.
bool Launch(ServerWatch &watch, const ChildEnvironment &environment, Series &series, Series *converter)
{
    pid_t child = -1;
    const std::optional<Frame> frame =
        watch.watchNewWindow([&] { return child = Spawn(series.program, series.arguments, environment.get()); });
    bool ok = child > 0 && frame;
    if (ok)
        series.add(*frame);
    else
        std::fprintf(stderr, "%s: no complete frame seen\n", series.program.c_str());
    if (ok && converter) {
        const auto [x, y] = watch.centre(frame->window);
        watch.movePointer(x, y);
        watch.idle(std::chrono::milliseconds(50));
        const std::optional<Frame> form1 = watch.watchNewWindow([&] {
            watch.click();
            return child;
        });
        if (form1)
            converter->add(*form1);
        else
            std::fprintf(stderr, "%s: no converter window seen after the click\n", series.program.c_str());
        ok = bool(form1);
    }
    Stop(child);
    watch.idle(kPause);
    return ok;
}

int MeasureLaunches(const std::string &program, const std::string &minimal, int runs)
{
    const VirtualServer server(std::getenv("STARTUP_BENCH_DISPLAY") ? std::getenv("STARTUP_BENCH_DISPLAY") : "",
                               std::getenv("STARTUP_BENCH_SERVER") ? std::atoi(std::getenv("STARTUP_BENCH_SERVER")) : -1);
    if (server.display().empty()) {
        std::fprintf(stderr, "startup_bench: could not start Xvfb\n");
        return 1;
    }
    ServerWatch watch(server.display(), server.pid());
    if (!watch.ready()) {
        std::fprintf(stderr, "startup_bench: no X connection with DAMAGE and XTEST on %s\n", server.display().c_str());
        return 1;
    }
    const ChildEnvironment environment(server.display());
    Series title("radixel, title window", program);
    Series empty("empty window", minimal);
    Series label("window with one label", minimal, {"--text"});
    Series converter("click to converter window", program);

    // Two unrecorded rounds warm the page cache and the font caches.
    for (int round = 0; round < 2; ++round) {
        Series scratch[] = {title, empty, label, converter};
        for (int i = 0; i < 3; ++i)
            if (!Launch(watch, environment, scratch[i], i == 0 ? &scratch[3] : nullptr))
                return 1;
    }
    Series *order[] = {&title, &empty, &label};
    for (int run = 0; run < runs; ++run) {
        for (int i = 0; i < 3; ++i) {
            Series *series = order[(run + i) % 3];
            if (!Launch(watch, environment, *series, series == &title ? &converter : nullptr))
                return 1;
        }
    }

    std::printf("startup_bench: %d launches each, interleaved, %lld ms apart; Xvfb %s 1280x1024x24 at 96 DPI\n",
                runs, static_cast<long long>(kPause.count()), server.display().c_str());
    std::printf("program: %s\n", program.c_str());
    std::printf("ms from the launch (the click) until: MapNotify, first Damage, first complete frame (median;"
                " min, IQR, max);\nDamage events; CPU ms until the complete frame, of the program and of Xvfb\n");
    std::printf("  %-26s %9s %7s %7s %8s   %-23s %6s %7s %6s\n", "", "size", "mapped", "damage", "complete",
                "min   IQR    max", "events", "cpu", "Xvfb");
    PrintSeries(title);
    PrintSeries(empty);
    PrintSeries(label);
    PrintSeries(converter);
    const double titleMs = Summarise(title.complete).median;
    std::printf("  title / window with one label %.3f (target at most 1.05)\n",
                titleMs / Summarise(label.complete).median);
    std::printf("  title / empty window          %.3f (target at most 1.10)\n",
                titleMs / Summarise(empty.complete).median);
    // Each run launches the three one after another: a slow spell of the machine,
    // which lasts longer than a run, weighs on both sides of a run's ratio.
    std::vector<double> ratios;
    for (std::size_t run = 0; run < std::min(title.complete.size(), empty.complete.size()); ++run)
        ratios.push_back(title.complete[run] / empty.complete[run]);
    const Summary paired = Summarise(ratios);
    std::printf("  title / empty window, by run  %.3f (IQR %.3f-%.3f)\n", paired.median, paired.lowerQuartile,
                paired.upperQuartile);
    return 0;
}

Summary TimeRepeated(int runs, const std::function<void()> &work)
{
    std::vector<double> samples;
    for (int i = 0; i < runs; ++i) {
        const Clock::time_point start = Clock::now();
        work();
        samples.push_back(Milliseconds(Clock::now() - start));
    }
    return Summarise(std::move(samples));
}

void Print(const char *what, const Summary &timing)
{
    std::printf("%-44s median %8.3f ms   min %8.3f   max %8.3f\n", what, timing.median, timing.minimum,
                timing.maximum);
}

void MeasureDrawing(int runs)
{
    const QFont font = radixel::TradeMarkFont();
    const QSize size(663, 465);
    std::printf("title drawing into a %dx%d image, %d runs each\n", size.width(), size.height(), runs);
    for (const qreal ratio : {1.0, 2.0}) {
        const std::string label = "  whole drawing, device pixel ratio " + std::to_string(int(ratio));
        Print(label.c_str(), TimeRepeated(runs, [&] { radixel::RenderTitle(size, ratio, font); }));
        const std::string copy = "  copy of the build's drawing, ratio " + std::to_string(int(ratio));
        Print(copy.c_str(), TimeRepeated(runs, [&] { radixel::StoredTitle(size, ratio); }));
    }
    QImage image = radixel::NewPictureImage(size, 1.0, radixel::kTitleBackground);
    QPainter painter(&image);
    painter.setFont(font);
    const QFontMetrics metrics(font, &image);
    Print("  swept figures (556 x 7 parts)",
          TimeRepeated(runs, [&] { radixel::DrawSweptFigures(painter, QPointF(0, 0)); }));
    Print("  ellipse family (100 outlines)",
          TimeRepeated(runs, [&] { radixel::DrawEllipseFamily(painter, QPointF(0, 0)); }));
    Print("  text (4 lines)", TimeRepeated(runs, [&] {
              radixel::PrintTitleText(painter, metrics, QPointF(320, 240), radixel::kTitleText);
          }));
    Print("  TradeMark constructed (window, picture, drawing)",
          TimeRepeated(runs, [] { radixel::TradeMark title; }));
}

} // namespace

int main(int argc, char *argv[])
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const std::string program = argc > 2 ? argv[2] : RADIXEL_PROGRAM;
    const int launched = MeasureLaunches(program, MINIMAL_WINDOW, runs);

    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    MeasureDrawing(100);
    return launched;
}
