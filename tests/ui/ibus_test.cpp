// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

// A composition cancelled with ibus itself: keys through the X server to ibus and
// its pinyin engine, as a user types them. Runs where the desktop tests start ibus
// (PLATFORM_IBUS_ENGINE); elsewhere it skips.

#include "form1.h"
#include "startup.h"
#include "trademark.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

namespace {

void XdoTool(const QStringList &arguments)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    QVERIFY(xdotool.waitForFinished(10000));
    QCOMPARE(xdotool.exitCode(), 0);
}

void Keys(const QStringList &keys)
{
    XdoTool(QStringList{QStringLiteral("key")} + keys);
}

// The composition the field was last given.
class CompositionWatch : public QObject
{
public:
    using QObject::QObject;
    QString shown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::InputMethod)
            shown = static_cast<QInputMethodEvent *>(event)->preeditString();
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class IbusTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cancelledCompositionStaysCancelled();
};

void IbusTest::initTestCase()
{
    if (qgetenv("QT_IM_MODULE") != "ibus" || QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("no ibus on an X server here");
}

// In the hexadecimal field: FF, Enter twice, "ni" (a composition shows), Escape
// (it is gone), then Return twice: FF and 255 stay.
void IbusTest::cancelledCompositionStaysCancelled()
{
    // Started as a user starts it: the title, clicked through to the converter.
    radixel::Startup startup;
    QSignalSpy titleShown(&startup, &radixel::Startup::titleShown);
    startup.start();
    QVERIFY(titleShown.wait(10000));
    radixel::TradeMark *title = startup.titleWindow();
    QTRY_VERIFY_WITH_TIMEOUT(title->isActiveWindow(), 5000);
    const QPoint picture = title->picture1()->mapToGlobal(title->picture1()->rect().center());
    XdoTool({"mousemove", QString::number(picture.x()), QString::number(picture.y()), "click", "1"});
    QTRY_VERIFY_WITH_TIMEOUT(startup.converterWindow() && startup.converterWindow()->isActiveWindow(), 5000);
    radixel::Form1 &form = *startup.converterWindow();
    QLineEdit *fields[4];
    for (int i = 0; i < 4; ++i)
        fields[i] = form.findChild<QLineEdit *>(QStringLiteral("Text%1").arg(i + 1));
    QLineEdit *hex = fields[2];
    CompositionWatch composition;
    hex->installEventFilter(&composition);
    QSignalSpy returns(hex, &QLineEdit::returnPressed);
    const auto texts = [&fields] {
        return QStringList{fields[0]->text(), fields[1]->text(), fields[2]->text(), fields[3]->text()};
    };
    const QStringList converted{" 255", "377", "FF", QString(24, u'0') + QString(8, u'1')};

    // Tabbed into from the decimal field, as a user does.
    QTRY_VERIFY_WITH_TIMEOUT(fields[0]->hasFocus(), 5000);
    Keys({"Tab", "Tab"});
    QTRY_VERIFY_WITH_TIMEOUT(hex->hasFocus(), 5000);
    // The pinyin engine holds capital letters until Return gives them to the field.
    Keys({"shift+f", "shift+f", "Return"});
    QTRY_COMPARE_WITH_TIMEOUT(hex->text(), QStringLiteral("FF"), 5000);
    QCOMPARE(returns.size(), 0);
    // Each Return once the one before has arrived, as a user's come.
    Keys({"Return"});
    QTRY_COMPARE_WITH_TIMEOUT(returns.size(), 1, 5000);
    QCOMPARE(texts(), converted);
    Keys({"n", "i"});
    QTRY_VERIFY_WITH_TIMEOUT(!composition.shown.isEmpty(), 5000);
    Keys({"Escape"});
    QTRY_VERIFY_WITH_TIMEOUT(composition.shown.isEmpty(), 5000);
    Keys({"Return"});
    QTRY_COMPARE_WITH_TIMEOUT(returns.size(), 2, 5000);
    QCOMPARE(texts(), converted);
    Keys({"Return"});
    QTRY_COMPARE_WITH_TIMEOUT(returns.size(), 3, 5000);
    QCOMPARE(texts(), converted);
}

QTEST_MAIN(IbusTest)

#include "ibus_test.moc"
