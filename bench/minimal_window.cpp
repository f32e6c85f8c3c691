// The baseline for the start-up measurement: a Qt Widgets program that shows
// one empty window of the title window's size, prints a line on its first
// frame and exits at once. With --text the window holds one label, which
// brings in the font system as any window with text does.

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <cstring>

#include <unistd.h>

namespace {

// Reports after the first paint of the window, once the frame is flushed.
class FirstFrame : public QObject
{
public:
    explicit FirstFrame(QWidget *window) : QObject(window), m_window(window) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched == m_window)
            QTimer::singleShot(0, [] {
                static const char line[] = "first frame\n";
                [[maybe_unused]] const auto written = write(STDOUT_FILENO, line, sizeof line - 1);
                _exit(0);
            });
        return false;
    }

private:
    QWidget *m_window;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    // The title window's outer size, 9945 by 6960 twips, at 96 DPI.
    window.resize(663, 464);
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0)
        new QLabel(QStringLiteral("Trade Mark"), &window);
    window.installEventFilter(new FirstFrame(&window));
    window.show();
    return app.exec();
}
