// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

// What assistive tools and keyboard users get beyond what the windows show: the
// title's way on, the about box read whole, F10, the hand's focus mark and the
// announcements.

#include "accessibility.h"

#include "aboutbox.h"
#include "colours.h"
#include "form1.h"
#include "form2.h"
#include "radixel_config.h"
#include "svg_picture.h"
#include "trademark.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <utility>

using radixel::Aboutbox;
using radixel::Form1;
using radixel::Form2;
using radixel::TradeMark;

namespace {

// Qt keeps and owns the interface, so callers must not delete it.
QAccessibleInterface *Accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

QMenuBar *MenuBarOf(QWidget *window)
{
    return window->findChild<QMenuBar *>();
}

// The window's menu bar has the keyboard with its first item highlighted.
bool MenuBarOpen(QWidget *window)
{
    // Focus alone is not enough: the first item must also be the active one, so that the arrow
    // keys and Return have something to act on. The bar must have at least one item.
    QMenuBar *bar = MenuBarOf(window);
    return bar->hasFocus() && bar->activeAction() == bar->actions().first();
}

} // namespace

// Each test builds its own windows on the stack or in a smart pointer, so no focus or accessible
// state passes from one test to the next.
class AccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
    void titlePictureHasTheFocusAndTheWayOn();
    void titlePressActionDoesWhatALeftClickDoes();
    void aboutBoxIsHeardWhole();
    void f10OpensTheMenuBar_data();
    void f10OpensTheMenuBar();
    void handShowsAFocusMark_data();
    void handShowsAFocusMark();
    void announcementKeepsTheFocusAndShowsNothing();
    void fieldTextIsOneAttributeRun_data();
    void fieldTextIsOneAttributeRun();
};

void AccessibilityTest::titlePictureHasTheFocusAndTheWayOn()
{
    TradeMark title;
    title.show();
    // Both the focus widget and the focused state below depend on the window being active.
    QVERIFY(QTest::qWaitForWindowActive(&title));
    QCOMPARE(QApplication::focusWidget(), title.picture1());
    QAccessibleInterface *picture = Accessible(title.picture1());
    QCOMPARE(picture->role(), QAccessible::Graphic);
    QVERIFY(picture->state().focused);
    const QString description = picture->text(QAccessible::Description);
    // How to go on with a screen reader and with a mouse, first, then the picture's text.
    QCOMPARE(description, QStringLiteral("To go on, use the screen reader's left-click command: in Orca, keypad "
                                         "slash, or Orca+7 in the laptop layout; or click the picture with the left "
                                         "mouse button. The keys do nothing here.\nRADIXEL  Ver. " RADIXEL_VERSION
                                         "\nAuthor " RADIXEL_AUTHOR "\nCLICK LEFT MOUSE BUTTON!\nTO CONTINUE!"));
}

void AccessibilityTest::titlePressActionDoesWhatALeftClickDoes()
{
    TradeMark title;
    title.show();
    QVERIFY(QTest::qWaitForWindowExposed(&title));
    // The spy is connected before the action is triggered, as it records only later emissions.
    QSignalSpy continued(&title, &TradeMark::continueRequested);
    QAccessibleActionInterface *actions = Accessible(title.picture1())->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    // The count is read at once, without an event loop, so the action must emit the signal before
    // it returns. The mouse click then adds exactly one more.
    QCOMPARE(continued.count(), 1);
    QTest::mouseClick(title.picture1(), Qt::LeftButton, Qt::NoModifier, QPoint(320, 240));
    QCOMPARE(continued.count(), 2);
}

void AccessibilityTest::aboutBoxIsHeardWhole()
{
    // The box is never shown here: its description and the roles of its lines must be in place
    // once it is constructed.
    Aboutbox box;
    QCOMPARE(Accessible(&box)->text(QAccessible::Description),
             QStringLiteral("Radixel, Version " RADIXEL_VERSION ", Author " RADIXEL_AUTHOR));
    const QList<QFrame *> rules = box.findChildren<QFrame *>(QRegularExpression(QStringLiteral("^Lines[12]$")));
    // Without this count the loop below would pass with no lines found. The anchored pattern
    // admits no names but Lines1 and Lines2.
    QCOMPARE(rules.size(), 2);
    for (QFrame *rule : rules)
        QCOMPARE(Accessible(rule)->role(), QAccessible::Separator);
}

void AccessibilityTest::f10OpensTheMenuBar_data()
{
    QTest::addColumn<bool>("converter");
    QTest::newRow("converter window") << true;
    QTest::newRow("help window") << false;
}

// F10 hands the keyboard to the menu bar and a second F10 or Escape gives it back to
// the control that had it.
void AccessibilityTest::f10OpensTheMenuBar()
{
    QFETCH(bool, converter);
    std::unique_ptr<QWidget> window;
    if (converter)
        window = std::make_unique<Form1>();
    else
        window = std::make_unique<Form2>();
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // The control that has the focus after the window opens is the one each way back must return
    // to.
    QWidget *focused = QApplication::focusWidget();
    QVERIFY(focused);
    // The second round also shows that leaving with Escape lets F10 open the bar again.
    for (Qt::Key back : {Qt::Key_Escape, Qt::Key_F10}) {
        QTest::keyClick(focused, Qt::Key_F10);
        QVERIFY(MenuBarOpen(window.get()));
        // The key goes to whatever holds the focus now, which the check above has shown to be the
        // menu bar.
        QTest::keyClick(QApplication::focusWidget(), back);
        QCOMPARE(QApplication::focusWidget(), focused);
    }
    // Escape must leave the menu bar without closing the window.
    QVERIFY(window->isVisible());
}

void AccessibilityTest::handShowsAFocusMark_data()
{
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<QColor>("mark");
    // The mark has to stand out from the ground: white on the dark blue, black on the light grey.
    QTest::newRow("the converter's blue") << QColor(0, 0, 192) << QColor(Qt::white);
    QTest::newRow("a light grey") << QColor(192, 192, 192) << QColor(Qt::black);
}

void AccessibilityTest::handShowsAFocusMark()
{
    QFETCH(QColor, ground);
    QFETCH(QColor, mark);
    QWidget window;
    radixel::FillBackground(&window, ground);
    auto *layout = new QVBoxLayout(&window);
    // The field is created before the hand, and Tab follows the order of creation, so Tab leads
    // from the field to the hand and then wraps round to the field.
    auto *other = new QLineEdit(&window);
    auto *hand = new radixel::SvgPicture(QStringLiteral(":/hand.svg"), QSize(32, 32), &window);
    hand->setFixedSize(32, 32);
    hand->setFocusPolicy(Qt::TabFocus);
    layout->addWidget(other);
    layout->addWidget(hand);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // The hand's top-left device pixel in a grab of the window.
    const auto corner = [&] {
        // The corner is mapped into the window and scaled to device pixels, because the grabbed
        // image has the screen's pixel ratio.
        const QImage grab = window.grab().toImage();
        return grab.pixelColor(hand->mapTo(&window, QPoint(0, 0)) * grab.devicePixelRatio());
    };
    other->setFocus();
    // With the focus in the field the corner shows plain ground, which proves that the colour
    // found after Tab is the mark and not part of the picture.
    QCOMPARE(corner(), ground);
    QTest::keyClick(other, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), hand);
    QCOMPARE(corner(), mark);
    QTest::keyClick(hand, Qt::Key_Tab);
    QCOMPARE(corner(), ground);
}

void AccessibilityTest::announcementKeepsTheFocusAndShowsNothing()
{
    QWidget window;
    auto *field = new QLineEdit(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    // Taken after the focus is set, so that the focus change itself does not count as a
    // difference.
    const QImage before = window.grab().toImage();
    radixel::Announce(&window, QStringLiteral("first"));
    // The second message shows that an announcement replaces the one before and does not pile up.
    radixel::Announce(&window, QStringLiteral("second"));
    QCOMPARE(QApplication::focusWidget(), field);
    QCOMPARE(window.grab().toImage(), before);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // One notification, named with the latest message and shown.
    const QList<radixel::Announcer *> announcers = window.findChildren<radixel::Announcer *>();
    // Both calls share one Announcer, found as a child of the window they were given.
    QCOMPARE(announcers.size(), 1);
    QAccessibleInterface *notification = Accessible(announcers.first());
    QCOMPARE(notification->role(), QAccessible::Notification);
    QCOMPARE(notification->text(QAccessible::Name), QStringLiteral("second"));
    QVERIFY(announcers.first()->isVisible());
#endif
}

void AccessibilityTest::fieldTextIsOneAttributeRun_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("a single digit") << QStringLiteral("7");
    QTest::newRow("377") << QStringLiteral("377");
    QTest::newRow("FF") << QStringLiteral("FF");
    QTest::newRow("32 binary digits") << QStringLiteral("00000000000000000000000011111111");
    QTest::newRow("Result-Overflow") << QStringLiteral("Result-Overflow");
}

// A screen reader builds the line it speaks on landing in a field from the text's
// attribute runs: one run over the whole text, from any offset in it.
void AccessibilityTest::fieldTextIsOneAttributeRun()
{
    QFETCH(QString, text);
    Form1 form;
    auto *field = form.findChild<QLineEdit *>(QStringLiteral("Text2"));
    QVERIFY(field);
    field->setText(text);
    QAccessibleInterface *accessible = Accessible(field);
    QCOMPARE(accessible->role(), QAccessible::EditableText);
    QAccessibleTextInterface *textInterface = accessible->textInterface();
    QVERIFY(textInterface);
    QCOMPARE(textInterface->text(0, textInterface->characterCount()), text);
    // The first and the last offset are tried. For an empty text the last would be -1 and is
    // skipped, while offset 0 must still answer the run (0, 0).
    for (const int offset : {0, int(text.size()) - 1}) {
        if (offset < 0)
            continue;
        // Neither end can rightly be -1 here, so an interface that leaves them unset fails.
        int start = -1;
        int end = -1;
        textInterface->attributes(offset, &start, &end);
        // The end is one past the last character: 377 gives (0, 3).
        QCOMPARE(std::pair(start, end), std::pair(0, int(text.size())));
    }
}

// Runs the tests under a QApplication, which the widgets and their accessible interfaces need.
QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
