// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "form1.h"

#include "modal_closer.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <memory>

using radixel::Form1;

namespace {

// Searches all descendants and returns null when no action has that name.
QAction *Action(QWidget *window, const char *name)
{
    return window->findChild<QAction *>(QLatin1String(name));
}

} // namespace

// Drives the converter window's menu as a user would. The commands open modal windows and do not
// return until these close, so each test first hands WhenModal a callback that looks at the window
// while trigger() is still waiting, then triggers, then compares what the callback stored.
class MenuTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void menuBarItems();
    void helpMenuItems();
    void noShortcutKeys();

    void commandOpensItsWindow_data();
    void commandOpensItsWindow();
    void accessKeysOpenTheWindows_data();
    void accessKeysOpenTheWindows();
    void converterWindowUnchangedAfterwards_data();
    void converterWindowUnchangedAfterwards();

    void helpWindowStartsAtTheTopEachTime();
    void openedAgainAndAgain_data();
    void openedAgainAndAgain();

    void exitEndsTheProgram_data();
    void exitEndsTheProgram();

private:
    // Made anew by init() and destroyed by cleanup(), so no text, focus or scroll position passes
    // from one test to the next.
    std::unique_ptr<Form1> m_form;
};

void MenuTest::init()
{
    m_form = std::make_unique<Form1>();
    m_form->show();
    // The tests that send keys or compare focus need an active window; if it does not become
    // active, the test function is not run.
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void MenuTest::cleanup()
{
    m_form.reset();
    // Objects given to deleteLater() wait for an event loop to remove them. Sending these events
    // here removes them now, so they do not turn up among the next test's windows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The order in the list is the order on the bar. The ampersands mark the access keys, Alt+X and
// Alt+H, which later tests press.
void MenuTest::menuBarItems()
{
    const QList<QAction *> items = m_form->menuBar()->actions();
    QCOMPARE(items.size(), 2);

    QCOMPARE(items[0]->objectName(), QStringLiteral("Exit"));
    QCOMPARE(items[0]->text(), QStringLiteral("E&xit"));
    QVERIFY2(!items[0]->menu(), "Exit is a command on the bar, not a submenu");

    QMenu *help = items[1]->menu();
    QVERIFY(help);
    QCOMPARE(help->objectName(), QStringLiteral("Help"));
    QCOMPARE(help->title(), QStringLiteral("&Help"));
    // Other tests find the menu by this name, so the search must lead to the very menu on the bar.
    QCOMPARE(m_form->findChild<QMenu *>(QStringLiteral("Help")), help);
}

void MenuTest::helpMenuItems()
{
    auto *help = m_form->findChild<QMenu *>(QStringLiteral("Help"));
    QVERIFY(help);
    const QList<QAction *> items = help->actions();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0]->objectName(), QStringLiteral("HelpFile"));
    QCOMPARE(items[0]->text(), QStringLiteral("Help &File"));
    QCOMPARE(items[1]->objectName(), QStringLiteral("About"));
    QCOMPARE(items[1]->text(), QStringLiteral("&About Radixel"));
    // Both entries must be plain enabled commands, with no submenu and no separator between them.
    for (QAction *item : items) {
        QVERIFY(!item->menu());
        QVERIFY(!item->isSeparator());
        QVERIFY(item->isEnabled());
    }
}

// The access keys come from the ampersands in the texts and do not count as shortcuts, so the
// lists must be empty although Alt+X works.
void MenuTest::noShortcutKeys()
{
    for (const char *name : {"Exit", "HelpFile", "About"}) {
        QAction *action = Action(m_form.get(), name);
        QVERIFY2(action, name);
        QVERIFY2(action->shortcuts().isEmpty(), name);
    }
    // A menu also has an action of its own, which could carry a shortcut.
    QVERIFY(m_form->findChild<QMenu *>(QStringLiteral("Help"))->menuAction()->shortcuts().isEmpty());
}

void MenuTest::commandOpensItsWindow_data()
{
    QTest::addColumn<QString>("command");
    // The class name is the one from the meta object, with its namespace.
    QTest::addColumn<QString>("windowClass");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Help File shows the help window")
        << QStringLiteral("HelpFile") << QStringLiteral("radixel::Form2") << QStringLiteral("RXHelp");
    QTest::newRow("About Radixel shows the about box")
        << QStringLiteral("About") << QStringLiteral("radixel::Aboutbox") << QStringLiteral("About Radixel");
}

void MenuTest::commandOpensItsWindow()
{
    QFETCH(QString, command);
    QFETCH(QString, windowClass);
    QFETCH(QString, caption);
    QString seenClass;
    QString seenCaption;
    // Starts as the opposite of what is expected, like the empty strings above, so the comparisons
    // fail if the callback never runs.
    Qt::WindowModality seenModality = Qt::NonModal;
    // Has to come before the trigger, which blocks while the window is open. A failed QVERIFY in
    // the callback leaves only the callback; the failure is recorded, and the test goes on to the
    // comparisons.
    WhenModal([&](QWidget *modal) {
        QVERIFY(modal);
        seenClass = QString::fromLatin1(modal->metaObject()->className());
        seenCaption = modal->windowTitle();
        seenModality = modal->windowModality();
        QVERIFY(modal->isVisible());
    });
    m_form->findChild<QAction *>(command)->trigger();
    // The call returns only once the window has closed again.
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(seenClass, windowClass);
    QCOMPARE(seenCaption, caption);
    QCOMPARE(seenModality, Qt::ApplicationModal);
}

void MenuTest::accessKeysOpenTheWindows_data()
{
    // The key travels as an int and is turned back into a Qt::Key when it is pressed.
    QTest::addColumn<int>("itemKey");
    QTest::addColumn<QString>("windowClass");
    QTest::newRow("Alt+H then F") << int(Qt::Key_F) << QStringLiteral("radixel::Form2");
    QTest::newRow("Alt+H then A") << int(Qt::Key_A) << QStringLiteral("radixel::Aboutbox");
}

void MenuTest::accessKeysOpenTheWindows()
{
    QFETCH(int, itemKey);
    QFETCH(QString, windowClass);
    auto *help = m_form->findChild<QMenu *>(QStringLiteral("Help"));
    // The key goes to the edit field, not to the menu bar, since Alt+H has to work while the user
    // is typing.
    QTest::keyClick(m_form->findChild<QLineEdit *>(QStringLiteral("Text1")), Qt::Key_H, Qt::AltModifier);
    QTRY_VERIFY(help->isVisible());
    QCOMPARE(QApplication::activePopupWidget(), help);

    QString seenClass;
    // A null window is let through here: the class name then stays empty and the comparison below
    // reports it.
    WhenModal([&](QWidget *modal) {
        if (modal)
            seenClass = QString::fromLatin1(modal->metaObject()->className());
    });
    // The open popup takes the keyboard, so the letter alone, without Alt, picks the entry.
    QTest::keyClick(help, Qt::Key(itemKey));
    QTRY_COMPARE(seenClass, windowClass);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(!help->isVisible());
}

void MenuTest::converterWindowUnchangedAfterwards_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("after the help window") << QStringLiteral("HelpFile");
    QTest::newRow("after the about box") << QStringLiteral("About");
}

void MenuTest::converterWindowUnchangedAfterwards()
{
    QFETCH(QString, command);
    auto *text1 = m_form->findChild<QLineEdit *>(QStringLiteral("Text1"));
    // Typing 255 and pressing Return gives the window a state worth comparing, rather than the one
    // it starts in.
    QTest::keyClicks(text1, QStringLiteral("255"));
    QTest::keyClick(text1, Qt::Key_Return);
    QStringList before;
    for (const char *name : {"Text1", "Text2", "Text3", "Text4"})
        before << m_form->findChild<QLineEdit *>(QLatin1String(name))->text();
    const QRect geometry = m_form->frameGeometry();

    // Nothing needs to be looked at in the window; it only has to open and close again.
    WhenModal([](QWidget *) {});
    m_form->findChild<QAction *>(command)->trigger();

    QStringList after;
    for (const char *name : {"Text1", "Text2", "Text3", "Text4"})
        after << m_form->findChild<QLineEdit *>(QLatin1String(name))->text();
    QCOMPARE(after, before);
    QCOMPARE(m_form->frameGeometry(), geometry);
    QVERIFY(m_form->isVisible());
    // The window system hands activation back in its own time, so this waits for it. The focus is
    // compared afterwards, because there is no focus widget until the window is active.
    QTRY_COMPARE(QApplication::activeWindow(), m_form.get());
    QCOMPARE(QApplication::focusWidget(), text1);
}

// The first round leaves cursor and scroll bar at the end, and the second must still find both at
// 0. One round alone would not show a position kept from the last visit.
void MenuTest::helpWindowStartsAtTheTopEachTime()
{
    QAction *helpFile = Action(m_form.get(), "HelpFile");
    for (int round = 0; round < 2; ++round) {
        // No real position is -1, so a callback that never ran cannot pass for one that found the
        // top.
        int position = -1;
        int scrolled = -1;
        QString text;
        WhenModal([&](QWidget *modal) {
            QVERIFY(modal);
            auto *view = modal->findChild<QTextEdit *>(QStringLiteral("RichTextBox1"));
            QVERIFY(view);
            position = view->textCursor().position();
            scrolled = view->verticalScrollBar()->value();
            text = view->toPlainText();
            // Leaves the view at its end, as a reader would, before closing.
            view->moveCursor(QTextCursor::End);
            view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
        });
        helpFile->trigger();
        QCOMPARE(position, 0);
        QCOMPARE(scrolled, 0);
        QVERIFY(text.endsWith(QStringLiteral("Velloran")));
    }
}

void MenuTest::openedAgainAndAgain_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("help window") << QStringLiteral("HelpFile");
    QTest::newRow("about box") << QStringLiteral("About");
}

void MenuTest::openedAgainAndAgain()
{
    QFETCH(QString, command);
    QAction *action = m_form->findChild<QAction *>(command);
    // Clears out windows already waiting for deletion. Counted in the list below, they would
    // vanish during the first round and upset the comparison.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QWidgetList before = QApplication::topLevelWidgets();

    QString firstCaption;
    QRect firstGeometry;
    QStringList firstChildren;
    // Every round is held to the first, so a window that moves, gains children or stays behind
    // after closing shows up, even if it takes several openings.
    for (int round = 0; round < 20; ++round) {
        QString caption;
        QRect geometry;
        QStringList children;
        WhenModal([&](QWidget *modal) {
            QVERIFY(modal);
            caption = modal->windowTitle();
            geometry = modal->frameGeometry();
            // Unnamed children and those with names beginning with qt_ belong to Qt's own widgets,
            // such as the scroll areas, and are left out.
            for (const QWidget *child : modal->findChildren<QWidget *>())
                if (!child->objectName().isEmpty() && !child->objectName().startsWith(QLatin1String("qt_")))
                    children << child->objectName();
        });
        action->trigger();
        // A closed window may still be waiting for its deletion, so that has to happen before the
        // top-level windows are counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (round == 0) {
            firstCaption = caption;
            firstGeometry = geometry;
            firstChildren = children;
            QVERIFY(!caption.isEmpty());
        }
        QCOMPARE(caption, firstCaption);
        QCOMPARE(geometry, firstGeometry);
        QCOMPARE(children, firstChildren);
        QCOMPARE(QApplication::topLevelWidgets().size(), before.size());
    }
    const QWidgetList after = QApplication::topLevelWidgets();
    // Equal counts could hide one window gone and another left in its place, so the windows
    // themselves are compared, as sets because their order carries no meaning.
    QCOMPARE(QSet<QWidget *>(after.begin(), after.end()), QSet<QWidget *>(before.begin(), before.end()));
}

void MenuTest::exitEndsTheProgram_data()
{
    // These strings steer exitEndsTheProgram(): it compares against the first and the last, and
    // takes any other value as a plain Alt+X.
    QTest::addColumn<QString>("how");
    QTest::newRow("Exit on the menu bar") << QStringLiteral("menu");
    QTest::newRow("Alt+X, the access key of Exit") << QStringLiteral("alt+x");
    // The first Alt+X is the help window's own Exit; the second, the converter's.
    QTest::newRow("Alt+X twice from the help window") << QStringLiteral("help, alt+x twice");
}

// The steps run from a timer inside the event loop, because a quit takes effect only on a running
// loop. Flags record what happened, and they are checked after exec() has returned.
void MenuTest::exitEndsTheProgram()
{
    QFETCH(QString, how);
    // Like the program: only an explicit quit ends the event loop.
    const bool quitOnLastClosed = QApplication::quitOnLastWindowClosed();
    // With the default setting, closing the last window would also end the loop with code 0, and a
    // missing quit would go unnoticed.
    QApplication::setQuitOnLastWindowClosed(false);
    QSignalSpy aboutToQuit(qApp, &QCoreApplication::aboutToQuit);
    bool timedOut = false;
    bool askedSomething = false;
    bool helpClosedByFirstKey = false;
    bool quitWhileHelpOpen = false;

    QTimer::singleShot(0, m_form.get(), [&] {
        QWidget *target = m_form->findChild<QLineEdit *>(QStringLiteral("Text1"));
        if (how == QLatin1String("help, alt+x twice")) {
            WhenModal([&](QWidget *help) {
                QVERIFY(help);
                QVERIFY(QTest::qWaitForWindowActive(help));
                QTRY_COMPARE(QApplication::activeWindow(), help);
                QTest::keyClick(help->findChild<QTextEdit *>(QStringLiteral("RichTextBox1")), Qt::Key_X,
                                Qt::AltModifier);
                // Read directly after the key, while the callback still runs: the first Alt+X must
                // close the help window without having started the program's end.
                helpClosedByFirstKey = !help->isVisible();
                quitWhileHelpOpen = aboutToQuit.count() > 0;
            });
            Action(m_form.get(), "HelpFile")->trigger(); // returns once the help window has closed
            // The second key must reach the converter, so this waits until that window is active
            // and then aims at whatever has the focus there.
            QTRY_COMPARE(QApplication::activeWindow(), m_form.get());
            target = QApplication::focusWidget();
        }
        // Nothing may stand between Exit and the end: no question, no modal window.
        QTimer::singleShot(20, m_form.get(), [&] { askedSomething = QApplication::activeModalWidget() != nullptr; });
        if (how == QLatin1String("menu"))
            Action(m_form.get(), "Exit")->trigger();
        else
            QTest::keyClick(target, Qt::Key_X, Qt::AltModifier);
    });
    // Ends the run after 5 seconds if Exit does not. An open modal window has its own event loop
    // inside the program's, so it is closed first; the exit code 1 differs from the 0 of a regular
    // quit.
    QTimer safety;
    safety.setSingleShot(true);
    connect(&safety, &QTimer::timeout, qApp, [&] {
        timedOut = true;
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
        QCoreApplication::exit(1);
    });
    safety.start(5000);

    const int exitCode = QApplication::exec();
    // Put back before the first check, since a failing check returns from the function at once and
    // would leave the setting changed for later tests.
    QApplication::setQuitOnLastWindowClosed(quitOnLastClosed);
    QVERIFY(!timedOut);
    QVERIFY(!askedSomething);
    QCOMPARE(exitCode, 0);
    // Exactly one signal: the program is told to end once, even when Alt+X was pressed twice.
    QCOMPARE(aboutToQuit.count(), 1);
    if (how == QLatin1String("help, alt+x twice")) {
        QVERIFY(helpClosedByFirstKey);
        QVERIFY(!quitWhileHelpOpen);
    }
}

QTEST_MAIN(MenuTest)
#include "menu_test.moc"
