// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "startup.h"

#include "form1.h"
#include "trademark.h"

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QWindow>

#include <memory>

using radixel::Form1;
using radixel::Startup;
using radixel::TradeMark;

namespace {

// Tests compare this list with an empty or a one-window list, so a stray extra window fails them
// as surely as a missing one, and the order of topLevelWidgets() does not matter.
QWidgetList VisibleWindows()
{
    QWidgetList visible;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            visible.append(widget);
    return visible;
}

// Counts hidden windows too, so it finds one that VisibleWindows() would miss: a title hidden but
// not yet freed still counts as 1.
template <typename Window>
int WindowsOf()
{
    int found = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        found += qobject_cast<Window *>(widget) ? 1 : 0;
    return found;
}

// Notes, at the moment the converter window is shown, whether a title window still exists.
class ShowWatcher : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Installed on qApp, the filter sees the events of other objects as well, the native
        // QWindow's own Show among them; the cast lets through just the converter widget.
        if (event->type() == QEvent::Show && qobject_cast<Form1 *>(watched)) {
            converterShown = true;
            titleExistedAtShow = WindowsOf<TradeMark>() > 0;
        }
        // Returning false lets the event go on to its receiver; true would swallow it and keep the
        // window from handling its own show.
        return false;
    }

    bool converterShown = false;
    bool titleExistedAtShow = false;
};

// Writes down, from its creation on, what the title window meets on its way out
// and when the converter window shows; a step met again in a row is written once.
class LeavingLog : public QObject
{
public:
    // The title must already have its native window, as it has once exposed: before that
    // windowHandle() is null and no update request would match m_window.
    explicit LeavingLog(TradeMark *title) : m_title(title), m_titleObject(title), m_window(title->windowHandle())
    {
        qApp->installEventFilter(this);
        // QObject emits destroyed from its own destructor, when the TradeMark part is already
        // gone, so the lambda writes a fixed string and does not touch the title.
        connect(title, &QObject::destroyed, this, [this] { note(QStringLiteral("freed")); });
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The filter runs before the window handles the request, so the visibility noted is the
        // one the update finds. m_title is tested first because it turns null once the title is
        // destroyed.
        if (watched == m_window && event->type() == QEvent::UpdateRequest)
            note(m_title && m_title->isVisible() ? QStringLiteral("update while shown")
                                                 : QStringLiteral("update while hidden"));
        else if (event->type() == QEvent::Hide && watched == m_titleObject)
            note(QStringLiteral("hidden"));
        else if (qobject_cast<Form1 *>(watched) && event->type() == QEvent::Show)
            note(QStringLiteral("converter shown"));
        return false;
    }

    QStringList steps;

private:
    void note(const QString &step)
    {
        // How many updates come in a row depends on timing, so a run of them counts as one step.
        // Just neighbours are merged: shown, shown, hidden gives two steps, but shown, hidden,
        // shown gives three.
        if (steps.isEmpty() || steps.last() != step)
            steps.append(step);
    }

    QPointer<TradeMark> m_title;
    // Compared with what the filter watches: through m_title that would cast a title
    // half destroyed, whose children's last events still come.
    QPointer<QObject> m_titleObject;
    // Clears itself when the native window is destroyed, so a later object at the same address
    // cannot be taken for it.
    QPointer<QWindow> m_window;
};

} // namespace

// QtTest calls init() and cleanup() around each test function and data row, so every case drives a
// Startup of its own: start(), then a click or a close on the title, then a check of the windows
// left and of how often finished was emitted. Where Wayland behaves differently, the test branches
// on OnWayland().
class StartupTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void onlyTheTitleWindowShowsAtStart();
    void titleShownFollowsTheFirstFrame();
    void startShowsTheTitleOncePerRun();
    void clickClosesTheTitleBeforeTheConverterShows();
    void titleLeavesBetweenAnsweredUpdatesOnWayland();
    void titleClosedOnItsWayOutStillOpensTheConverter();
    void closingTheConverterFinishes();
    void closingTheTitleFinishesWithoutTheConverter();
    void keysInTheTitleWindowDoNothing_data();
    void keysInTheTitleWindowDoNothing();
    void secondClickBeforeTheTitleIsGoneOpensOneConverter();

private:
    void click(TradeMark *title);

    std::unique_ptr<Startup> m_startup;
};

void StartupTest::init()
{
    // Not started here, so that a test can attach its signal spies or event filter before it calls
    // start().
    m_startup = std::make_unique<Startup>();
}

void StartupTest::cleanup()
{
    m_startup.reset();
    // Gives events still posted, deferred deletions among them, a turn of the event loop before
    // the windows are counted.
    QTest::qWait(0);
    // The Wayland branches end with a window still shown, so destroying Startup has to take it
    // away; one left over would upset the window lists of the next test.
    QVERIFY(VisibleWindows().isEmpty());
}

// Clicks the picture inside the title, at a point in the picture's own coordinates. The converter
// need not exist when this returns, so callers wait for converterWindow() with QTRY_VERIFY.
void StartupTest::click(TradeMark *title)
{
    QTest::mouseClick(title->picture1(), Qt::LeftButton, Qt::NoModifier, QPoint(320, 240));
}

void StartupTest::onlyTheTitleWindowShowsAtStart()
{
    m_startup->start();
    TradeMark *title = m_startup->titleWindow();
    QVERIFY(title);
    QVERIFY(QTest::qWaitForWindowExposed(title));
    QCOMPARE(VisibleWindows(), QWidgetList{title});
    QVERIFY(!m_startup->converterWindow());
    // The title blocks no other window, unlike the converter, which is application modal.
    QVERIFY(!title->isModal());
    QVERIFY(!title->picture1()->image().isNull());
}

// Announced once, after the first frame has been painted, never inside start().
void StartupTest::titleShownFollowsTheFirstFrame()
{
    QSignalSpy shown(m_startup.get(), &Startup::titleShown);
    m_startup->start();
    // No event loop has run in the test since start(), so a count above zero here would mean the
    // signal came from inside it.
    QCOMPARE(shown.count(), 0);
    TradeMark *title = m_startup->titleWindow();
    QVERIFY(QTest::qWaitForWindowExposed(title));
    QTRY_COMPARE(shown.count(), 1);
    // Hiding and showing again exposes the window a second time; the short wait below gives a
    // wrong second announcement time to arrive.
    title->hide();
    title->show();
    QVERIFY(QTest::qWaitForWindowExposed(title));
    QTest::qWait(10);
    QCOMPARE(shown.count(), 1);
}

void StartupTest::startShowsTheTitleOncePerRun()
{
    QSignalSpy finished(m_startup.get(), &Startup::finished);
    m_startup->start();
    QPointer<TradeMark> first = m_startup->titleWindow();
    m_startup->start();
    // A second start() while the title is up keeps the same window instead of making another.
    QCOMPARE(m_startup->titleWindow(), first.data());
    QCOMPARE(VisibleWindows(), QWidgetList{first.data()});

    if (radixel::OnWayland()) {
        // There the window that ends the program goes with the process.
        QVERIFY(!first->close());
        // The refused close still ends the run, and the start() that follows must leave the one
        // window as it is.
        QTRY_COMPARE(finished.count(), 1);
        m_startup->start();
        QCOMPARE(VisibleWindows(), QWidgetList{first.data()});
        return;
    }
    first->close();
    // The QPointer turns null when the title is really freed, which may take a turn of the event
    // loop after close().
    QTRY_VERIFY(!first);
    m_startup->start();
    QVERIFY(!m_startup->titleWindow());
    QVERIFY(VisibleWindows().isEmpty());
    // Still 1 after the last start(): a run that has ended neither begins again nor finishes
    // twice.
    QCOMPARE(finished.count(), 1);
}

void StartupTest::clickClosesTheTitleBeforeTheConverterShows()
{
    ShowWatcher watcher;
    qApp->installEventFilter(&watcher);
    QSignalSpy finished(m_startup.get(), &Startup::finished);
    m_startup->start();
    QPointer<TradeMark> title = m_startup->titleWindow();
    QVERIFY(QTest::qWaitForWindowExposed(title));

    click(title);
    QTRY_VERIFY(m_startup->converterWindow());
    Form1 *converter = m_startup->converterWindow();
    QVERIFY(QTest::qWaitForWindowExposed(converter));
    qApp->removeEventFilter(&watcher);

    QVERIFY(watcher.converterShown);
    // Stricter than not visible: the title must have been destroyed by the time the converter gets
    // its Show event.
    QVERIFY(!watcher.titleExistedAtShow);
    QVERIFY(!title);
    QVERIFY(!m_startup->titleWindow());
    QCOMPARE(VisibleWindows(), QWidgetList{converter});
    QCOMPARE(converter->windowModality(), Qt::ApplicationModal);
    // Closing the converter therefore frees it, which closingTheConverterFinishes() relies on away
    // from Wayland.
    QVERIFY(converter->testAttribute(Qt::WA_DeleteOnClose));
    // A title that leaves because of a click does not count as the end of the program; a title
    // closed without one does.
    QCOMPARE(finished.count(), 0);
}

// Qt's Wayland client hands frames back on a thread of its own: there the title is
// hidden only when Qt answers an update with no frame in flight, and freed only after
// Qt has answered one more, which it does under that thread's lock; elsewhere it goes
// at once.
void StartupTest::titleLeavesBetweenAnsweredUpdatesOnWayland()
{
    m_startup->start();
    TradeMark *title = m_startup->titleWindow();
    QVERIFY(QTest::qWaitForWindowExposed(title));
    // Created after the first exposure, so the updates that brought the title up stay out of the
    // log, and before the click, so none of the leaving is missed.
    LeavingLog log(title);

    click(title);
    QTRY_VERIFY(m_startup->converterWindow());
    QVERIFY(QTest::qWaitForWindowExposed(m_startup->converterWindow()));
    qApp->removeEventFilter(&log);
    const QStringList wayland{QStringLiteral("update while shown"), QStringLiteral("hidden"),
                              QStringLiteral("update while hidden"), QStringLiteral("freed"),
                              QStringLiteral("converter shown")};
    // No update may come between the log's creation and the hiding here: one would add an "update
    // while shown" step and fail the comparison.
    const QStringList elsewhere{QStringLiteral("hidden"), QStringLiteral("freed"), QStringLiteral("converter shown")};
    QCOMPARE(log.steps, radixel::OnWayland() ? wayland : elsewhere);
}

// The close box or Alt+F4 between the click and the title's going: the click holds.
void StartupTest::titleClosedOnItsWayOutStillOpensTheConverter()
{
    QSignalSpy finished(m_startup.get(), &Startup::finished);
    m_startup->start();
    QPointer<TradeMark> title = m_startup->titleWindow();
    QVERIFY(QTest::qWaitForWindowExposed(title));

    click(title);
    // Accepted on Wayland too, where a close without a click before it is refused. It follows the
    // click with no event loop turn between, while the title still exists.
    QVERIFY(title->close());
    QTRY_VERIFY(m_startup->converterWindow());
    QVERIFY(QTest::qWaitForWindowExposed(m_startup->converterWindow()));
    QVERIFY(!title);
    QCOMPARE(VisibleWindows(), QWidgetList{m_startup->converterWindow()});
    QCOMPARE(finished.count(), 0);
}

void StartupTest::closingTheConverterFinishes()
{
    QSignalSpy finished(m_startup.get(), &Startup::finished);
    m_startup->start();
    // Clicked without waiting for exposure: QTest hands the click to the widget itself, so a title
    // that has not yet appeared must open the converter too.
    click(m_startup->titleWindow());
    QTRY_VERIFY(m_startup->converterWindow());
    QPointer<Form1> converter = m_startup->converterWindow();
    QVERIFY(QTest::qWaitForWindowExposed(converter));

    if (radixel::OnWayland()) {
        // Neither hidden nor freed, which would race Qt's frame thread: the program
        // ends with the window still shown, and the compositor takes it away.
        QVERIFY(!converter->close());
        // Compared without waiting, so finished has to be emitted inside close() itself. The
        // second count, after 20 ms, catches a late repeat.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(VisibleWindows(), QWidgetList{converter.data()});
        QTest::qWait(20);
        QCOMPARE(finished.count(), 1);
        return;
    }
    converter->close();
    QTRY_VERIFY(!converter);
    QCOMPARE(finished.count(), 1);
    QVERIFY(VisibleWindows().isEmpty());
    QTest::qWait(20);
    QCOMPARE(finished.count(), 1);
}

void StartupTest::closingTheTitleFinishesWithoutTheConverter()
{
    QSignalSpy finished(m_startup.get(), &Startup::finished);
    m_startup->start();
    QPointer<TradeMark> title = m_startup->titleWindow();
    QVERIFY(QTest::qWaitForWindowExposed(title));

    // The close box and Alt+F4 both send the window a close request.
    if (radixel::OnWayland()) {
        QVERIFY(!title->close());
        QCOMPARE(finished.count(), 1);
        QTest::qWait(20);
        QVERIFY(!m_startup->converterWindow());
        QCOMPARE(VisibleWindows(), QWidgetList{title.data()});
        // Looks for a converter that was created but not shown, which the list of visible windows
        // would not reveal.
        QCOMPARE(WindowsOf<Form1>(), 0);
        QCOMPARE(finished.count(), 1);
        return;
    }
    QVERIFY(title->close());
    // Waits for the title to be freed, not just hidden; finished must have been emitted by then,
    // exactly once.
    QTRY_VERIFY(!title);
    QCOMPARE(finished.count(), 1);
    QTest::qWait(20);
    QVERIFY(!m_startup->converterWindow());
    QVERIFY(VisibleWindows().isEmpty());
    QCOMPARE(WindowsOf<Form1>(), 0);
    QCOMPARE(finished.count(), 1);
}

void StartupTest::keysInTheTitleWindowDoNothing_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Return") << Qt::Key_Return << Qt::KeyboardModifiers();
    // The modifiers are spelled out as Qt::KeyboardModifiers because QtTest demands the exact type
    // of the column; a bare Qt::AltModifier is another type.
    QTest::newRow("Enter") << Qt::Key_Enter << Qt::KeyboardModifiers();
    QTest::newRow("Space") << Qt::Key_Space << Qt::KeyboardModifiers();
    QTest::newRow("Escape") << Qt::Key_Escape << Qt::KeyboardModifiers();
    QTest::newRow("letter") << Qt::Key_C << Qt::KeyboardModifiers();
    QTest::newRow("Alt+letter") << Qt::Key_C << Qt::KeyboardModifiers(Qt::AltModifier);
}

void StartupTest::keysInTheTitleWindowDoNothing()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QSignalSpy finished(m_startup.get(), &Startup::finished);
    m_startup->start();
    TradeMark *title = m_startup->titleWindow();
    QVERIFY(QTest::qWaitForWindowExposed(title));
    // A QImage shares its pixels until one copy changes, so this keeps the picture as it was
    // before the keys.
    const QImage before = title->picture1()->image();

    QTest::keyClick(title, key, modifiers);
    // Sent to the picture as well as to the window, since either could be the one to react to a
    // key.
    QTest::keyClick(title->picture1(), key, modifiers);
    QTest::qWait(20);
    // Compares the pointer before the next line uses it: a title that had gone would fail here
    // instead of being dereferenced.
    QCOMPARE(m_startup->titleWindow(), title);
    QVERIFY(title->isVisible());
    QVERIFY(!m_startup->converterWindow());
    QCOMPARE(title->picture1()->image(), before);
    QCOMPARE(finished.count(), 0);
}

void StartupTest::secondClickBeforeTheTitleIsGoneOpensOneConverter()
{
    m_startup->start();
    TradeMark *title = m_startup->titleWindow();
    QVERIFY(QTest::qWaitForWindowExposed(title));
    click(title);
    // Sent straight after the first click, with no event loop turn between, so the title is still
    // there to receive it.
    click(title);
    QTRY_VERIFY(m_startup->converterWindow());
    QTest::qWait(20);
    // Counted after a further 20 ms, so a second converter opened late, even a hidden one, would
    // make this 2.
    QCOMPARE(WindowsOf<Form1>(), 1);
}

// Creates the QApplication that the helpers reach through qApp and runs the tests. The moc include
// has to follow the class, because a Q_OBJECT class defined in a .cpp file needs its generated
// code in the same file.
QTEST_MAIN(StartupTest)
#include "startup_test.moc"
