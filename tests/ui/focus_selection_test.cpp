// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

// What the program's update filter lets through as the focus goes from field to
// field. Widgets tell their changes only while assistive tools listen, so this runs
// with Qt's accessibility bridge on a session bus (tests/ui/atspi_session.sh).

#include "accessibility.h"

#include "form1.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

using radixel::Form1;

namespace {

// Every focus and selection change the filter lets through, in order: the field it is
// about and, for a selection, its ends.
QStringList &Delivered()
{
    static QStringList delivered;
    return delivered;
}

void Record(QAccessibleEvent *event)
{
    const QString name = event->object() ? event->object()->objectName() : QString();
    if (event->type() == QAccessible::Focus)
        Delivered() << QStringLiteral("focus %1").arg(name);
    if (event->type() == QAccessible::TextSelectionChanged) {
        const auto *selection = static_cast<QAccessibleTextSelectionEvent *>(event);
        Delivered() << QStringLiteral("selection %1 %2-%3")
                           .arg(name)
                           .arg(selection->selectionStart())
                           .arg(selection->selectionEnd());
    }
}

QLineEdit *TypedIntoTheDecimalField(const Form1 &form, const QString &digits)
{
    auto *decimal = form.findChild<QLineEdit *>(QStringLiteral("Text1"));
    decimal->setFocus();
    QTest::keyClicks(decimal, digits);
    return decimal;
}

} // namespace

class FocusSelectionTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void twoTabsTellTheFocusAlone();
    void aSelectionInTheFocusedFieldIsTold();
};

void FocusSelectionTest::initTestCase()
{
    QTRY_VERIFY2(QAccessible::isActive(), "Qt's accessibility bridge is not on");
    // The filter hands what it lets through to the handler it replaced: this recorder.
    QAccessible::installUpdateHandler(Record);
    radixel::HoldBackMisleadingUpdates();
}

// Each field selects its text as Tab brings the focus in and deselects it as the focus
// leaves: neither is told (Orca would say "Text unselected."), only the focus, which
// carries the selection with it.
void FocusSelectionTest::twoTabsTellTheFocusAlone()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QLineEdit *decimal = TypedIntoTheDecimalField(form, QStringLiteral("255"));
    QTest::keyClick(decimal, Qt::Key_Return);
    Delivered().clear();
    QTest::keyClick(decimal, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(Delivered(), (QStringList{QStringLiteral("focus Text2"), QStringLiteral("focus Text3")}));
}

// What the user selects in the field that has the focus is told.
void FocusSelectionTest::aSelectionInTheFocusedFieldIsTold()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QLineEdit *decimal = TypedIntoTheDecimalField(form, QStringLiteral("255"));
    Delivered().clear();
    QTest::keyClick(decimal, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(Delivered(), (QStringList{QStringLiteral("selection Text1 2-3")}));
}

QTEST_MAIN(FocusSelectionTest)
#include "focus_selection_test.moc"
