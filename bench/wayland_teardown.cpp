// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

// Qt alone, ended as the program's exit loop ends a window on Wayland: one plain
// window, closed CLOSE_MS milliseconds after its first frame; the application
// quits LINGER_MS after that (both 0 unless given) and the process ends at once,
// as the program's does on Wayland, past Qt 6.4's display teardown that can hang.
// Run by scripts/exit_loop.sh in place of the program, it shows what Qt's Wayland
// client does at a window's end without anything of the program.
// Usage: wayland_teardown [CLOSE_MS [LINGER_MS]]

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

namespace {

class FirstFrame : public QObject
{
public:
    FirstFrame(QWidget &window, int closeMs, int lingerMs) : m_window(window), m_closeMs(closeMs), m_lingerMs(lingerMs)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            QTimer::singleShot(m_closeMs, this, [this] {
                m_window.close();
                QTimer::singleShot(m_lingerMs, qApp, &QCoreApplication::quit);
            });
        }
        return false;
    }

private:
    QWidget &m_window;
    int m_closeMs;
    int m_lingerMs;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QWidget window;
    window.resize(577, 224);
    FirstFrame ender(window, argc > 1 ? std::atoi(argv[1]) : 0, argc > 2 ? std::atoi(argv[2]) : 0);
    window.show();
    window.windowHandle()->installEventFilter(&ender);
    const int status = QApplication::exec();
    std::fflush(nullptr);
    std::_Exit(status);
}
