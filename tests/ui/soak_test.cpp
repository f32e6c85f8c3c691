// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

// The help window and the about box, each opened from the converter's menu and
// closed by its own command a thousand times in one process: resident memory
// stays flat after the first hundred openings, and no closed window stays behind.

#include "form1.h"

#include "modal_closer.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>

using radixel::Form1;

namespace {

constexpr int kOpenings = 1000;
constexpr int kWarmUpOpenings = 100;
constexpr long kAllowedGrowthBytes = 256 * 1024;

long ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// Once the modal window is up and exposed, closes it by its own command.
void CloseWhenUp(const QString &command, bool *closed)
{
    WhenModal([command, closed](QWidget *modal) {
        if (!modal || !QTest::qWaitForWindowExposed(modal))
            return;
        // The offscreen platform ignores window icons; a desktop asks for their pictures.
        for (const int size : {16, 32, 48})
            modal->windowIcon().pixmap(size);
        if (auto *action = modal->findChild<QAction *>(command))
            action->trigger();
        else if (auto *button = modal->findChild<QPushButton *>(command))
            button->click();
        *closed = !modal->isVisible();
    });
}

QSet<QWidget *> TopLevels()
{
    const QWidgetList widgets = QApplication::topLevelWidgets();
    return QSet<QWidget *>(widgets.begin(), widgets.end());
}

} // namespace

class SoakTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void openedAndClosedAThousandTimes_data();
    void openedAndClosedAThousandTimes();

private:
    std::unique_ptr<Form1> m_form;
};

void SoakTest::initTestCase()
{
    m_form = std::make_unique<Form1>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void SoakTest::cleanupTestCase()
{
    m_form.reset();
}

void SoakTest::openedAndClosedAThousandTimes_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("closer");
    QTest::newRow("help window, closed by Exit") << QStringLiteral("HelpFile") << QStringLiteral("Exit");
    QTest::newRow("about box, closed by OK") << QStringLiteral("About") << QStringLiteral("cmdOk");
}

void SoakTest::openedAndClosedAThousandTimes()
{
    QFETCH(QString, command);
    QFETCH(QString, closer);
    QAction *open = m_form->findChild<QAction *>(command);
    QVERIFY(open);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QSet<QWidget *> before = TopLevels();

    long afterWarmUp = 0;
    for (int opening = 1; opening <= kOpenings; ++opening) {
        bool closed = false;
        CloseWhenUp(closer, &closed);
        open->trigger(); // returns once the window has closed
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(closed, qPrintable(QStringLiteral("opening %1 did not close by its own command").arg(opening)));
        QVERIFY2(TopLevels() == before,
                 qPrintable(QStringLiteral("opening %1 left a top-level widget behind").arg(opening)));
        if (opening == kWarmUpOpenings)
            afterWarmUp = ResidentBytes();
    }
    const long afterLast = ResidentBytes();
    const long growth = afterLast - afterWarmUp;
    // Printed, not logged: the offscreen platform's warnings use up QtTest's message budget.
    std::printf("%s: resident %ld KB after %d openings, %ld KB after %d: %+ld KB\n", qPrintable(command),
                afterWarmUp / 1024, kWarmUpOpenings, afterLast / 1024, kOpenings, growth / 1024);
    QVERIFY2(growth <= kAllowedGrowthBytes && growth >= -kAllowedGrowthBytes,
             qPrintable(QStringLiteral("resident memory moved by %1 KB").arg(growth / 1024)));
}

QTEST_MAIN(SoakTest)
#include "soak_test.moc"
