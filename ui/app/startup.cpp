// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "startup.h"

#include "accessibility.h"
#include "form1.h"
#include "program_icon.h"
#include "trademark.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include <chrono>

namespace radixel {

namespace {

// Well before any click on the title can come.
constexpr std::chrono::milliseconds kFontWarmUpDelay(100);

} // namespace

Startup::Startup(QObject *parent) : QObject(parent) {}

Startup::~Startup()
{
    delete m_title;
    delete m_leavingTitle;
    delete m_converter;
}

TradeMark *Startup::titleWindow() const
{
    return m_title;
}

Form1 *Startup::converterWindow() const
{
    return m_converter;
}

void Startup::start()
{
    if (m_started)
        return;
    m_started = true;
    // For every window of the program, from the first one on.
    HoldBackMisleadingUpdates();
    m_title = new TradeMark;
    m_title->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_title, &QObject::destroyed, this, &Startup::trademarkDestroyed);
    // Queued: the title window is deleted here, never inside its own click handler.
    connect(m_title, &TradeMark::continueRequested, this, &Startup::trademarkContinue, Qt::QueuedConnection);
    if (OnWayland()) {
        m_title->installEventFilter(this);
        // Once clicked, a close of the title only hastens its going to the converter.
        connect(m_title, &TradeMark::continueRequested, this, [this] { m_title->removeEventFilter(this); });
    }
    m_title->show();
    // The first expose paints and shows the first frame before the event loop goes on.
    m_titleWindow = m_title->windowHandle();
    m_titleWindow->installEventFilter(this);
}

bool Startup::eventFilter(QObject *watched, QEvent *event)
{
    // On Wayland, where only the title and the converter are watched for it: a window
    // whose closing ends the program is not hidden, since hiding it races Qt's frame
    // thread; it goes with the process, and the compositor takes it away then.
    if (event->type() == QEvent::Close && watched->isWidgetType()
        && (watched == m_title.data() || watched == m_converter.data())) {
        event->ignore();
        finish();
        return true;
    }
    if (m_leavingTitleWindow && watched == m_leavingTitleWindow) {
        if (event->type() == QEvent::UpdateRequest) {
            // At once: a paint before the next turn could send a frame off again.
            leavingTitleAnswered();
            // Nothing more is drawn in a window on its way out.
            return true;
        }
        if (event->type() == QEvent::Expose && !m_leavingTitleHidden && !static_cast<QWindow *>(watched)->isExposed())
            leaveTitleAtOnce();
        return false;
    }
    if (event->type() == QEvent::Expose && m_titleWindow && watched == m_titleWindow
        && static_cast<QWindow *>(watched)->isExposed()) {
        watched->removeEventFilter(this);
        QMetaObject::invokeMethod(this, &Startup::titleFirstFrame, Qt::QueuedConnection);
    }
    return false;
}

void Startup::titleFirstFrame()
{
    // The window system has the frame before the work that follows it begins.
    QGuiApplication::sync();
    emit titleShown();
    // After the first frame, which it would delay by a millisecond: the sizes that X11
    // asks for are read from the build's pictures, so a window manager that shows the
    // icon in its frame (kwin) draws that again soon after.
    QApplication::setWindowIcon(ProgramIcon());
    // While the title waits for its click: the converter's first frame then finds its
    // fonts loaded. Not at once: a window manager that frames and draws the window
    // after its first paint (kwin) would share the processor with the font system.
    QTimer::singleShot(kFontWarmUpDelay, this, [] { Form1::loadFonts(); });
}

// Qt's Wayland client hands each frame back to its window on a thread of its own,
// with no lock against the window's hiding or freeing. So there the title is hidden
// only once Qt has answered an update request with no frame of it in flight, and
// freed only once Qt has answered another after that, which it does under the lock
// that the thread holds while it hands a frame back. Elsewhere it goes at once.
void Startup::trademarkContinue()
{
    if (!m_title)
        return;
    m_leavingTitle = m_title;
    m_title = nullptr;
    disconnect(m_leavingTitle, &QObject::destroyed, this, &Startup::trademarkDestroyed);
    // Also when it is closed on its way out, and freed by that.
    connect(m_leavingTitle, &QObject::destroyed, this, &Startup::openConverter, Qt::QueuedConnection);
    QWindow *window = m_leavingTitle->windowHandle();
    m_leavingTitleWindow = window;
    if (!OnWayland() || !window->isExposed()) {
        leaveTitleAtOnce();
        return;
    }
    window->installEventFilter(this);
    window->requestUpdate();
}

void Startup::leavingTitleAnswered()
{
    if (m_leavingTitleHidden) {
        leavingTitleGone();
        return;
    }
    m_leavingTitleHidden = true;
    m_leavingTitle->hide();
    m_leavingTitle->windowHandle()->requestUpdate();
}

// Also where Qt holds the window unexposed, once the compositor has kept a frame
// back for a while (its screen off, the window out of sight): Qt answers no update
// until the frame comes, which may be never, so the title goes as any closed window does.
void Startup::leaveTitleAtOnce()
{
    m_leavingTitleHidden = true;
    m_leavingTitle->hide();
    leavingTitleGone();
}

void Startup::leavingTitleGone()
{
    // Outside any event of the title's window, which goes with it.
    QTimer::singleShot(0, m_leavingTitle, [this] { delete m_leavingTitle; });
}

void Startup::openConverter()
{
    m_converter = new Form1;
    m_converter->setAttribute(Qt::WA_DeleteOnClose);
    m_converter->setWindowModality(Qt::ApplicationModal);
    connect(m_converter, &QObject::destroyed, this, &Startup::form1Destroyed);
    if (OnWayland())
        m_converter->installEventFilter(this);
    m_converter->show();
}

void Startup::trademarkDestroyed()
{
    // Reached only when the title window closed without a click.
    finish();
}

void Startup::form1Destroyed()
{
    finish();
}

bool OnWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void Startup::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    emit finished();
}

} // namespace radixel
