// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

// The title window as a desktop's window manager takes it at start-up: it has
// the keyboard when it opens, so a screen reader reads it; it is listed where
// the desktop lists windows; and the window manager's Alt+F4 closes it, which
// ends the program. Runs under a real window manager or compositor, whose keys
// come through the X server (xdotool); elsewhere it skips.

#include "startup.h"
#include "trademark.h"

#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <memory>

namespace {

bool OnX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// What a command prints, or nothing when it cannot run.
QString Output(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit)
        return QString();
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QString WindowProperty(const QWidget *window, const QString &property)
{
    return Output(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window->winId()), property})
        .trimmed();
}

} // namespace

class FocusTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void titleHasTheKeyboardWhenItOpens();
    void titleIsListedAsAWindow();
    void altF4ClosesTheTitleAndEndsTheProgram();

private:
    std::unique_ptr<radixel::Startup> m_startup;
};

void FocusTest::initTestCase()
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("the offscreen platform has no window manager to give the focus");
    // The keys go in through the X server: on X11 itself, or a nested compositor's window on it.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("no X server to send keys through");
}

void FocusTest::init()
{
    m_startup = std::make_unique<radixel::Startup>();
    QSignalSpy shown(m_startup.get(), &radixel::Startup::titleShown);
    m_startup->start();
    QVERIFY(shown.wait(10000));
}

void FocusTest::cleanup()
{
    m_startup.reset();
}

void FocusTest::titleHasTheKeyboardWhenItOpens()
{
    radixel::TradeMark *title = m_startup->titleWindow();
    QVERIFY(title);
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::focusWindow(), title->windowHandle(), 5000);
    QVERIFY(title->isActiveWindow());
    // The picture holds the focus inside it: what a screen reader reads when the title appears.
    QCOMPARE(QApplication::focusWidget(), title->picture1());
    if (OnX11()) {
        const QString active = Output(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")});
        QCOMPARE(active.section(QLatin1Char(' '), -1).trimmed().toULongLong(nullptr, 16), quint64(title->winId()));
    }
}

void FocusTest::titleIsListedAsAWindow()
{
    if (!OnX11())
        QSKIP("a Wayland compositor lists every top-level window; nothing to read from outside");
    radixel::TradeMark *title = m_startup->titleWindow();
    QVERIFY(title);
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::focusWindow(), title->windowHandle(), 5000);
    // A normal window, which desktops put in the taskbar and Alt+Tab, and no state that keeps it out.
    QCOMPARE(WindowProperty(title, QStringLiteral("_NET_WM_WINDOW_TYPE")),
             QStringLiteral("_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_NORMAL"));
    const QString state = WindowProperty(title, QStringLiteral("_NET_WM_STATE"));
    QVERIFY2(!state.contains(QLatin1String("_NET_WM_STATE_SKIP_TASKBAR")), qPrintable(state));
    QVERIFY2(!state.contains(QLatin1String("_NET_WM_STATE_SKIP_PAGER")), qPrintable(state));
}

void FocusTest::altF4ClosesTheTitleAndEndsTheProgram()
{
    radixel::TradeMark *title = m_startup->titleWindow();
    QVERIFY(title);
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::focusWindow(), title->windowHandle(), 5000);
    QSignalSpy finished(m_startup.get(), &radixel::Startup::finished);
    // A real key press through the X server, to whatever has the keyboard: the window manager's binding.
    // Under Xwayland it goes in through the X server the compositor takes its keyboard from.
    QProcess xdotool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (environment.contains(QStringLiteral("FOCUS_TEST_KEYS_DISPLAY")))
        environment.insert(QStringLiteral("DISPLAY"), environment.value(QStringLiteral("FOCUS_TEST_KEYS_DISPLAY")));
    xdotool.setProcessEnvironment(environment);
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("alt+F4")});
    QVERIFY(xdotool.waitForFinished(10000));
    QCOMPARE(xdotool.exitCode(), 0);
    QVERIFY(finished.wait(5000));
    // On Wayland the title goes with the process, never hidden before it ends.
    QCOMPARE(m_startup->titleWindow() != nullptr, radixel::OnWayland());
    QVERIFY(!m_startup->converterWindow());
}

QTEST_MAIN(FocusTest)
#include "focus_test.moc"
