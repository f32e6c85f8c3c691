// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "exit_hook.h"

#include "form1.h"
#include "startup.h"
#include "trademark.h"

#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <utility>

namespace radixel {

namespace {

// Watches every window's expose and ends the run once the window it needs has
// shown its first frame.
class ExitHook final : public QObject
{
public:
    ExitHook(Startup &startup, QByteArray end) : QObject(&startup), m_startup(startup), m_end(std::move(end))
    {
        // On the application object the filter sees the events of every object, so windows made
        // later need no hook of their own. As a child of the Startup object, the hook goes when
        // that does.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The zero timer lets the expose itself be handled before the window is closed or clicked,
        // and the guarded pointer notices a window deleted in between.
        if (event->type() == QEvent::Expose && watched->isWindowType()
            && static_cast<QWindow *>(watched)->isExposed())
            QTimer::singleShot(0, this, [this, window = QPointer<QObject>(watched)] { exposed(window); });
        return false;
    }

private:
    void exposed(const QPointer<QObject> &window)
    {
        TradeMark *title = m_startup.titleWindow();
        Form1 *converter = m_startup.converterWindow();
        // A cleared pointer would equal the null windowHandle() of a window not yet created
        // natively, so it is dropped before the comparisons.
        if (!window)
            return;
        if (title && window == title->windowHandle() && !m_titleDone) {
            // Set before acting, because a window can be exposed many times and each expose queues
            // another call.
            m_titleDone = true;
            if (m_end == "close-title")
                title->close();
            else
                emit title->picture1()->clicked();
        } else if (converter && window == converter->windowHandle() && !m_converterDone) {
            m_converterDone = true;
            if (m_end == "close-converter")
                converter->close();
            else
                converter->findChild<QAction *>(QStringLiteral("Exit"))->trigger();
        }
    }

    Startup &m_startup;
    QByteArray m_end;
    bool m_titleDone = false;
    bool m_converterDone = false;
};

} // namespace

void ArmExitHook(Startup &startup)
{
    QByteArray end = qgetenv("RADIXEL_TEST_END");
    if (end == "exit" || end == "close-converter" || end == "close-title")
        new ExitHook(startup, std::move(end));
}

} // namespace radixel
