// Start-up of the program until the title window's first frame, beside a
// minimal Qt Widgets program that shows one empty window of the same size;
// and the title drawing into an image, each step on its own.
//
// Run as startup_bench [runs]: it launches itself with --show-title (the
// program's start-up, exiting on the title picture's first frame) and
// minimal_window in turn, timing from the launch until the child reports its
// first frame on a pipe. Children run on the offscreen platform unless
// QT_QPA_PLATFORM is set (QT_QPA_PLATFORM=xcb DISPLAY=:7 for an X server).

#include "metrics.h"
#include "startup.h"
#include "title_drawing.h"
#include "trademark.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

// Reports after the first paint of the title picture, once the frame is flushed.
class FirstTitleFrame : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->objectName() == QLatin1String("Picture1")
            && qobject_cast<radixel::TradeMark *>(watched->parent()))
            QTimer::singleShot(0, [] {
                static const char line[] = "first frame\n";
                [[maybe_unused]] const auto written = write(STDOUT_FILENO, line, sizeof line - 1);
                _exit(0);
            });
        return false;
    }
};

// The program's own start-up, as main.cpp does it.
int ShowTitle(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    FirstTitleFrame firstFrame;
    app.installEventFilter(&firstFrame);
    radixel::Startup startup;
    QObject::connect(&startup, &radixel::Startup::finished, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    startup.start();
    return app.exec();
}

// Milliseconds from the launch until the child's first line; negative on failure.
double TimeLaunch(const std::string &program, const std::vector<std::string> &arguments)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(program.c_str()));
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);

    const Clock::time_point start = Clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    double elapsed = -1;
    if (spawned == 0) {
        char buffer[64];
        if (read(pipeEnds[0], buffer, sizeof buffer) > 0)
            elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        int status = 0;
        waitpid(child, &status, 0);
    }
    close(pipeEnds[0]);
    return elapsed;
}

struct Summary {
    double median;
    double minimum;
    double maximum;
};

Summary Summarise(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    const std::size_t n = samples.size();
    const double median = n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
    return {median, samples.front(), samples.back()};
}

double TimeOnce(const std::function<void()> &work)
{
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

Summary TimeRepeated(int runs, const std::function<void()> &work)
{
    std::vector<double> samples;
    for (int i = 0; i < runs; ++i)
        samples.push_back(TimeOnce(work));
    return Summarise(samples);
}

void Print(const char *what, const Summary &summary)
{
    std::printf("%-44s median %8.3f ms   min %8.3f   max %8.3f\n", what, summary.median, summary.minimum,
                summary.maximum);
}

int MeasureLaunches(const std::string &self, int runs)
{
    const std::string directory = self.substr(0, self.rfind('/') + 1);
    const std::string minimal = directory + "minimal_window";
    std::vector<double> title;
    std::vector<double> baseline;
    std::vector<double> withText;
    // Warm the page cache and font caches for all three before timing.
    for (int i = 0; i < 2; ++i) {
        TimeLaunch(self, {"--show-title"});
        TimeLaunch(minimal, {});
        TimeLaunch(minimal, {"--text"});
    }
    for (int i = 0; i < runs; ++i) {
        const double titleMs = TimeLaunch(self, {"--show-title"});
        const double baselineMs = TimeLaunch(minimal, {});
        const double withTextMs = TimeLaunch(minimal, {"--text"});
        if (titleMs < 0 || baselineMs < 0 || withTextMs < 0) {
            std::fprintf(stderr, "a child did not report its first frame\n");
            return 1;
        }
        title.push_back(titleMs);
        baseline.push_back(baselineMs);
        withText.push_back(withTextMs);
    }
    const Summary titleSummary = Summarise(title);
    const Summary baselineSummary = Summarise(baseline);
    const Summary withTextSummary = Summarise(withText);
    std::printf("launch until first frame, %d runs each, platform %s\n", runs,
                std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "(default)");
    Print("  title window (Startup, TradeMark)", titleSummary);
    Print("  minimal window (empty QWidget)", baselineSummary);
    Print("  minimal window with one label", withTextSummary);
    std::printf("  ratio of medians to the empty window %.3f (target at most 1.2)\n",
                titleSummary.median / baselineSummary.median);
    std::printf("  ratio of medians to the window with a label %.3f\n", titleSummary.median / withTextSummary.median);
    return 0;
}

void MeasureDrawing(int runs)
{
    const QFont font = radixel::MsSansSerif(8.25, true);
    const QSize size(663, 465);
    std::printf("title drawing into a %dx%d image, %d runs each\n", size.width(), size.height(), runs);
    for (const qreal ratio : {1.0, 2.0}) {
        const std::string label = "  whole drawing, device pixel ratio " + std::to_string(int(ratio));
        Print(label.c_str(), TimeRepeated(runs, [&] { radixel::RenderTitle(size, ratio, font); }));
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
    if (argc > 1 && std::strcmp(argv[1], "--show-title") == 0)
        return ShowTitle(argc, argv);

    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const int launched = MeasureLaunches(argv[0][0] == '/' ? argv[0] : std::string("./") + argv[0], runs);

    QApplication app(argc, argv);
    MeasureDrawing(100);
    return launched;
}
