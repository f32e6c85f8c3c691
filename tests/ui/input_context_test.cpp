// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

// Return in a field with an input method that keeps the composition it last
// showed, as Qt's ibus plugin does: what the field still shows is committed,
// what the user cancelled is not.

#include "form1.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QtGui/private/qinputmethod_p.h>
#include <qpa/qplatforminputcontext.h>

namespace {

// Shows a composition and hides it as ibus's HidePreeditText does, keeping its
// text; commit() sends what it keeps, reset() forgets it.
class KeepingInputContext : public QPlatformInputContext
{
public:
    bool isValid() const override { return true; }

    void showComposition(const QString &text)
    {
        m_kept = text;
        QInputMethodEvent shown(text, {});
        send(&shown);
    }
    void hideComposition()
    {
        QInputMethodEvent hidden(QString(), {});
        send(&hidden);
    }

    void commit() override
    {
        if (!m_kept.isEmpty()) {
            QInputMethodEvent event;
            event.setCommitString(m_kept);
            send(&event);
        }
        m_kept.clear();
    }
    void reset() override { m_kept.clear(); }

private:
    static void send(QInputMethodEvent *event)
    {
        if (QObject *focus = QGuiApplication::focusObject())
            QApplication::sendEvent(focus, event);
    }

    QString m_kept;
};

} // namespace

class InputContextTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void returnCommitsOnlyAShownComposition_data();
    void returnCommitsOnlyAShownComposition();

private:
    KeepingInputContext m_context;
};

void InputContextTest::initTestCase()
{
    QInputMethodPrivate::get(QGuiApplication::inputMethod())->testContext = &m_context;
}

void InputContextTest::cleanupTestCase()
{
    QInputMethodPrivate::get(QGuiApplication::inputMethod())->testContext = nullptr;
}

void InputContextTest::returnCommitsOnlyAShownComposition_data()
{
    QTest::addColumn<bool>("cancelled"); // Escape before Return
    QTest::addColumn<QStringList>("texts"); // the four fields after Return

    const QString binary = QString(24, u'0') + QString(8, u'1');
    QTest::newRow("cancelled, FF stays") << true << QStringList({" 255", "377", "FF", binary});
    QTest::newRow("shown, committed") << false << QStringList({" 255", "377", QStringLiteral("FF你"), binary});
}

// FF, Enter twice, a composition of 你, then Return with it cancelled or shown.
void InputContextTest::returnCommitsOnlyAShownComposition()
{
    QFETCH(bool, cancelled);
    QFETCH(QStringList, texts);
    radixel::Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QLineEdit *fields[4];
    for (int i = 0; i < 4; ++i)
        fields[i] = form.findChild<QLineEdit *>(QStringLiteral("Text%1").arg(i + 1));
    QLineEdit *hex = fields[2];
    hex->setFocus();
    QTRY_COMPARE(QGuiApplication::focusObject(), hex);
    QTest::keyClicks(hex, QStringLiteral("FF"));
    QTest::keyClick(hex, Qt::Key_Return);
    QTest::keyClick(hex, Qt::Key_Return);
    m_context.showComposition(QStringLiteral("你"));
    if (cancelled)
        m_context.hideComposition();
    QTest::keyClick(hex, Qt::Key_Return);
    const QStringList shown{fields[0]->text(), fields[1]->text(), fields[2]->text(), fields[3]->text()};
    QCOMPARE(shown, texts);
    // The next Return converts what the field shows.
    QTest::keyClick(hex, Qt::Key_Return);
    QCOMPARE(fields[1]->text(), cancelled ? QStringLiteral("377") : QStringLiteral("7760"));
}

QTEST_MAIN(InputContextTest)

#include "input_context_test.moc"
