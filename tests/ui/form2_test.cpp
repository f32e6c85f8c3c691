// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "form2.h"

#include "modal_closer.h"
#include "program_icon.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QWindow>

#include <memory>

using radixel::Form2;

namespace {

const QColor kGrey(128, 128, 128);

// Finds the text view by its object name, or gives null. It takes any widget, so the modal tests
// can pass the window they are handed as well as the form.
QTextEdit *View(QWidget *form)
{
    return form->findChild<QTextEdit *>(QStringLiteral("RichTextBox1"));
}

// Pixel places derived from twips hold only at 96 DPI, where 1440 twips to the inch make 15 twips
// a pixel. Both axes must match, since the checks cover widths and heights.
bool At96Dpi(QWidget *widget)
{
    return qFuzzyCompare(widget->screen()->logicalDotsPerInchX(), 96.0)
        && qFuzzyCompare(widget->screen()->logicalDotsPerInchY(), 96.0);
}

} // namespace

// Checks the help window Form2 in two ways. The layout tests show it without blocking and measure
// it, while the Escape and closing tests run it with exec() and act from a lambda given to
// WhenModal beforehand, because exec() does not return while the window is open. What such a
// lambda sees is kept in a flag and checked after exec().
class Form2Test : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void captionFrameAndModality();
    void placeAndOuterSize();
    void menuBarHoldsOnlyExit();
    void viewKeepsItsPlaceWhenResized_data();
    void viewKeepsItsPlaceWhenResized();
    void greyGroundAroundTheView();
    void viewFontFocusAndText();
    void escapeLeavesItOpen_data();
    void escapeLeavesItOpen();
    void closes_data();
    void closes();

private:
    std::unique_ptr<Form2> m_form;
};

// Creates the window without showing it, so that each test can choose between show() and exec(). A
// new one for each row also starts again from its initial size, place and scroll position.
void Form2Test::init()
{
    m_form = std::make_unique<Form2>();
}

void Form2Test::cleanup()
{
    m_form.reset();
}

void Form2Test::captionFrameAndModality()
{
    QCOMPARE(m_form->windowTitle(), QStringLiteral("RXHelp"));
    QCOMPARE(m_form->windowModality(), Qt::ApplicationModal);
    QVERIFY(!m_form->windowIcon().isNull());
    // The one program icon, shared: an opening makes no icon (and caches no picture) of its own.
    QCOMPARE(m_form->windowIcon().cacheKey(), radixel::ProgramIcon().cacheKey());
    const Qt::WindowFlags flags = m_form->windowFlags();
    // The mask leaves only the window type, so this tells an ordinary window from a dialog, whose
    // type bits differ.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);
    // Tests the title bar hints one by one; on a failure the message gives the missing flag in
    // hexadecimal.
    for (Qt::WindowType hint : {Qt::WindowTitleHint, Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
                                Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint})
        QVERIFY2(flags.testFlag(hint), QByteArray::number(int(hint), 16));
    // A minimum below the maximum means that the width is not fixed and the window can be resized.
    QVERIFY(m_form->minimumSize().width() < m_form->maximumSize().width());
}

void Form2Test::placeAndOuterSize()
{
    if (!At96Dpi(m_form.get()))
        QSKIP("pixel places are checked at 96 DPI");
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    // 1140 and 1800 twips from the screen's corner, not centred. The outer size of
    // 7950 x 4620 twips leaves too little for the menu bar and the view, so the
    // client area holds them with the view's 8-pixel margin right of and below it.
    const QPoint corner = m_form->screen()->geometry().topLeft();
    const QRect available = m_form->screen()->availableGeometry();
    // 1140 / 15 = 76 and 1800 / 15 = 120 pixels. The size is taken from the shown window, since
    // its frame depends on the platform; the exact place is demanded only if the whole frame fits
    // there.
    const QRect design(corner + QPoint(76, 120), m_form->frameGeometry().size());
    if (available.contains(design))
        QCOMPARE(m_form->frameGeometry().topLeft(), design.topLeft());
    else // a screen too small for it: moved onto the available area, never above or left of it
        QVERIFY2(available.contains(m_form->frameGeometry().topLeft()), "placed off the available area");
    // The menu bar's height varies with style and font, so it is measured. The rest is fixed: 529
    // pixels wide, and 305 high below the bar.
    const int bar = m_form->findChild<QMenuBar *>()->height();
    QCOMPARE(m_form->size(), QSize(8 + 513 + 8, bar + 8 + 289 + 8));
}

void Form2Test::menuBarHoldsOnlyExit()
{
    auto *bar = m_form->findChild<QMenuBar *>();
    QVERIFY(bar);
    const QList<QAction *> actions = bar->actions();
    QCOMPARE(actions.size(), 1);
    QCOMPARE(actions.first()->objectName(), QStringLiteral("Exit"));
    QCOMPARE(actions.first()->text(), QStringLiteral("E&xit"));
    // Exit acts directly on the bar and opens no menu. It has no shortcut either, so its only key
    // is the access key marked in its text.
    QVERIFY(!actions.first()->menu());
    QVERIFY(actions.first()->shortcuts().isEmpty());

    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QCOMPARE(bar->geometry().topLeft(), QPoint(0, 0));
    QCOMPARE(bar->width(), m_form->width());
    QVERIFY(View(m_form.get())->mapTo(m_form.get(), QPoint(0, 0)).y() >= bar->height());
}

void Form2Test::viewKeepsItsPlaceWhenResized_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("wider and higher") << QSize(900, 700);
    QTest::newRow("smaller than the view") << QSize(200, 120);
    QTest::newRow("the design's outer size as the client size") << QSize(530, 308);
}

void Form2Test::viewKeepsItsPlaceWhenResized()
{
    QFETCH(QSize, size);
    if (!At96Dpi(m_form.get()))
        QSKIP("pixel places are checked at 96 DPI");
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QTextEdit *view = View(m_form.get());
    QVERIFY(view);
    const QRect expected(8, 8, 513, 289);
    QCOMPARE(view->geometry(), expected);
    // The geometry is relative to the view's parent and would not show the parent itself moving.
    // The place within the window is therefore compared too.
    const QPoint inWindow = view->mapTo(m_form.get(), QPoint(0, 0));

    m_form->resize(size);
    // The window system may apply a new size late, so this waits for it before the view is
    // measured.
    QTRY_COMPARE(m_form->size(), size);
    QCOMPARE(view->geometry(), expected);
    QCOMPARE(view->mapTo(m_form.get(), QPoint(0, 0)), inWindow);
}

void Form2Test::greyGroundAroundTheView()
{
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_form->resize(900, 700);
    QTRY_COMPARE(m_form->size(), QSize(900, 700));
    QTextEdit *view = View(m_form.get());
    const QImage image = m_form->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    // Turns a place in window coordinates into a pixel of the grabbed image: at a ratio of 2 the
    // point (890, 690) is read at (1780, 1380).
    const auto pixel = [&](QPoint p) { return QColor(image.pixel((QPointF(p) * ratio).toPoint())); };

    const QRect viewRect(view->mapTo(m_form.get(), QPoint(0, 0)), view->size());
    // Three samples of the ground: the window's far corner, 20 pixels right of the view, and 3
    // pixels left of it, inside the 8-pixel margin.
    QCOMPARE(pixel(QPoint(890, 690)), kGrey);
    QCOMPARE(pixel(QPoint(viewRect.right() + 20, viewRect.center().y())), kGrey);
    QCOMPARE(pixel(viewRect.topLeft() + QPoint(-3, 40)), kGrey);
    // Inside, below the text, the view shows the system's base colour.
    const QPoint insideBottom = view->viewport()->mapTo(m_form.get(), view->viewport()->rect().bottomRight() - QPoint(5, 5));
    QCOMPARE(pixel(insideBottom), QApplication::palette().color(QPalette::Base));
    QCOMPARE(view->viewport()->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
}

void Form2Test::viewFontFocusAndText()
{
    m_form->show();
    // Waits for activation, not just exposure, because no widget has the application's focus while
    // the window is inactive.
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QTextEdit *view = View(m_form.get());
    QCOMPARE(QApplication::focusWidget(), view);

    const QFont font = view->font();
    QCOMPARE(font.families().value(0), QStringLiteral("MS Sans Serif"));
    QCOMPARE(font.pointSizeF(), 12.0);
    QVERIFY(font.bold());
    QVERIFY(font.italic());

    QVERIFY(view->isReadOnly());
    QCOMPARE(view->lineWrapMode(), QTextEdit::WidgetWidth);
    // The text is a single paragraph, so its line breaks come from wrapping at the view's width.
    // That is also why there is nothing to scroll sideways.
    QCOMPARE(view->document()->blockCount(), 1);
    const QString text = view->toPlainText();
    QVERIFY(text.startsWith(QString(30, QLatin1Char(' ')) + QStringLiteral("RADIXEL ")));
    QVERIFY(text.endsWith(QStringLiteral("!!!!!!!!") + QString(43, QLatin1Char(' ')) + QStringLiteral("Velloran")));
    QCOMPARE(view->textCursor().position(), 0);
    QCOMPARE(view->verticalScrollBar()->value(), 0);
    QCOMPARE(view->horizontalScrollBar()->maximum(), 0);
}

void Form2Test::escapeLeavesItOpen_data()
{
    QTest::addColumn<bool>("onTheView");
    QTest::newRow("Escape on the view") << true;
    QTest::newRow("Escape on the window") << false;
}

void Form2Test::escapeLeavesItOpen()
{
    QFETCH(bool, onTheView);
    // Starts as false, so the test also fails if the lambda does not run or a check inside it
    // returns early.
    bool stillOpen = false;
    WhenModal([&](QWidget *modal) {
        QCOMPARE(modal, m_form.get());
        QTest::keyClick(onTheView ? static_cast<QWidget *>(View(modal)) : modal, Qt::Key_Escape);
        // Handles events still waiting, so that a close queued by Escape would show before the
        // visibility is read. Dialogs in Qt normally close on Escape, which is what must not
        // happen here.
        QCoreApplication::processEvents();
        stillOpen = modal->isVisible();
    });
    m_form->exec();
    QVERIFY(stillOpen);
}

void Form2Test::closes_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Exit on its menu bar") << QStringLiteral("exit");
    QTest::newRow("Alt+X, the access key of Exit") << QStringLiteral("alt+x");
    QTest::newRow("close box") << QStringLiteral("close box");
    QTest::newRow("system's close key") << QStringLiteral("close key");
}

void Form2Test::closes()
{
    QFETCH(QString, how);
    bool closedByItself = false;
    WhenModal([&](QWidget *modal) {
        QVERIFY(modal);
        // The access key is only matched in an active window, so the wait has to come before any
        // key is sent.
        QVERIFY(QTest::qWaitForWindowActive(modal));
        if (how == QLatin1String("exit"))
            modal->findChild<QAction *>(QStringLiteral("Exit"))->trigger();
        else if (how == QLatin1String("alt+x"))
            QTest::keyClick(View(modal), Qt::Key_X, Qt::AltModifier);
        else if (how == QLatin1String("close box"))
            modal->windowHandle()->close();
        else
            modal->close();
        // Read inside the lambda, straight after the action, so that it records the effect of that
        // action alone. exec() returning would not show what closed the window.
        closedByItself = !modal->isVisible();
    });
    m_form->exec();
    QVERIFY(closedByItself);
    QVERIFY(!m_form->isVisible());
}

QTEST_MAIN(Form2Test)
#include "form2_test.moc"
