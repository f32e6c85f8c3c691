// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

// Huge pastes into the converter window: the memory they take comes back when
// the field is cleared, and a field holding them idles without using the processor.

#include "form1.h"

#include "caret.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>

namespace {

// Each character takes two bytes in a QString, so one copy of the text is about 19 MB, enough for
// a copy left behind in each cycle to stand out from ordinary heap noise.
constexpr int kHugeText = 10'000'000;

// The second number in statm counts resident pages, so it is multiplied by the page size. If the
// file can't be read, the result is 0.
double ResidentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// User and system time of the whole process, all threads together. It only grows, so callers take
// the difference of two readings.
double ProcessorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void Press(QLineEdit *field, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    QTest::sendKeyEvent(QTest::Click, field, key, text, modifiers);
    // Lets the field repaint, as the event loop would after a key.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void Paste(QLineEdit *field)
{
    Press(field, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
}

// Goes through the keys as a user would. Everything must be selected first, since Backspace alone
// would remove a single character.
void Clear(QLineEdit *field)
{
    Press(field, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
    Press(field, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
}

} // namespace

class PasteTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void clearedPasteGivesItsMemoryBack();
    void idleFieldUsesNoProcessor();

private:
    QLineEdit *decimalField() const { return m_form->findChild<QLineEdit *>(QStringLiteral("Text1")); }

    std::unique_ptr<radixel::Form1> m_form;
};

// Runs before each test, so both start with a new form and an empty undo history. The keys need an
// active window with the focus in the decimal field.
void PasteTest::init()
{
    m_form = std::make_unique<radixel::Form1>();
    m_form->show();
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QVERIFY(decimalField()->hasFocus());
}

void PasteTest::cleanup()
{
    m_form.reset();
    QGuiApplication::clipboard()->clear();
}

void PasteTest::clearedPasteGivesItsMemoryBack()
{
    QLineEdit *field = decimalField();
    QGuiApplication::clipboard()->setText(QString(kHugeText, u'7'));
    QCoreApplication::processEvents();
    // Read once the clipboard holds its text, so that the clipboard's own copy doesn't count as
    // memory kept by the field.
    const double before = ResidentMegabytes();
    double firstCleared = 0;
    for (int cycle = 1; cycle <= 10; ++cycle) {
        QElapsedTimer timer;
        timer.start();
        Paste(field);
        // Shows that no length limit cut the paste, and that the cycle before left nothing in the
        // field.
        QCOMPARE(field->text().size(), kHugeText);
        const double pasted = ResidentMegabytes();
        Clear(field);
        QVERIFY(field->text().isEmpty());
        const double cleared = ResidentMegabytes();
        if (cycle == 1)
            firstCleared = cleared;
        std::printf("cycle %d: before %.0f MB, pasted %.0f MB, cleared %.0f MB, %.1f s\n", cycle, before, pasted, cleared,
                    timer.elapsed() / 1000.0);
        std::fflush(stdout);
        // The first limit is measured from before any paste, the second from the first clearing,
        // which shows growth from cycle to cycle even if that clearing fell well below the
        // starting value.
        QVERIFY2(cleared - before < 50, qPrintable(QStringLiteral("%1 MB kept").arg(cleared - before)));
        QVERIFY2(cleared - firstCleared < 100, qPrintable(QStringLiteral("%1 MB more").arg(cleared - firstCleared)));
    }
}

void PasteTest::idleFieldUsesNoProcessor()
{
    QLineEdit *field = decimalField();
    QGuiApplication::clipboard()->setText(QString(kHugeText, u'7'));
    Paste(field);
    QCOMPARE(field->text().size(), kHugeText);
    // Read after the paste, so that laying out the text is not charged to the idle time.
    const double start = ProcessorSeconds();
    QElapsedTimer wall;
    wall.start();
    // The program's own event loop, which sleeps until an event comes.
    QEventLoop loop;
    QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
    loop.exec();
    // Processor seconds over wall seconds: 0.05 s used in 10 s gives 0.005, half a percent. The
    // limit of 0.01 allows about 0.1 s.
    const double share = (ProcessorSeconds() - start) / (wall.elapsed() / 1000.0);
    std::printf("idle: %.2f %% of a core\n", share * 100);
    // A field without focus has no caret to blink and would idle cheaply, so the measurement
    // counts only if focus and caret are still there.
    QVERIFY(field->hasFocus());
    QVERIFY(CaretDrawn(field));
    QVERIFY2(share < 0.01, qPrintable(QStringLiteral("%1 % of a core").arg(share * 100)));
}

QTEST_MAIN(PasteTest)

#include "paste_test.moc"
