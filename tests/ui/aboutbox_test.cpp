// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "aboutbox.h"

#include "modal_closer.h"
#include "program_icon.h"
#include "radixel_config.h"

#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <memory>

using radixel::Aboutbox;

namespace {

// The pixel places in these tests hold only where a logical inch is 96 pixels on both axes; on
// other screens the callers skip their geometry checks or the whole test.
bool At96Dpi(QWidget *widget)
{
    return qFuzzyCompare(widget->screen()->logicalDotsPerInchX(), 96.0)
        && qFuzzyCompare(widget->screen()->logicalDotsPerInchY(), 96.0);
}

// Half the screen left over in whole twips, then in pixels: 15 twips a pixel.
int CentredPixels(int screenPixels, int windowTwips)
{
    // The inner division is on integers and drops a half twip before the change to pixels. A
    // height of 1080 with 3855 twips gives 12345 / 2 = 6172, then 411.47, so 411; a width of 1920
    // with 6720 twips gives 11040, then 736.
    return qRound(((screenPixels * 15 - windowTwips) / 2) / 15.0);
}

} // namespace

// Qt Test calls init() and cleanup() around each test function, and around each row of a
// data-driven one, so every check starts from a newly built box that has not been shown yet.
class AboutboxTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void captionAndNoControlBox();
    void fixedSizeCentred();
    void labels_data();
    void labels();
    void picture();
    void lines_data();
    void lines();
    void okButton();
    void keysThatLeaveItOpen_data();
    void keysThatLeaveItOpen();
    void closes_data();
    void closes();
    void loadClearsTheOverrideCursor();

private:
    // Searches the box's children by object name and gives null if there is none; okButton()
    // checks for that before it reads the button.
    QPushButton *okButtonOf(QWidget *box) const
    {
        return box->findChild<QPushButton *>(QStringLiteral("cmdOk"));
    }

    // Owns the box under test. loadClearsTheOverrideCursor() replaces it halfway through;
    // elsewhere it lives from init() to cleanup().
    std::unique_ptr<Aboutbox> m_box;
};

void AboutboxTest::init()
{
    m_box = std::make_unique<Aboutbox>();
}

void AboutboxTest::cleanup()
{
    // The old box is gone before init() builds the next one; an assignment alone would construct
    // the new box while the old one still existed.
    m_box.reset();
}

void AboutboxTest::captionAndNoControlBox()
{
    QCOMPARE(m_box->windowTitle(), QStringLiteral("About Radixel"));
    QCOMPARE(m_box->windowModality(), Qt::ApplicationModal);
    const Qt::WindowFlags flags = m_box->windowFlags();
    // The window type shares one value with the hint bits, so it is masked out before the
    // comparison.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
    // Without CustomizeWindowHint Qt may add the default title bar buttons for a dialog; with it
    // only the hints named explicitly count.
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    // The flag's value in hexadecimal is the failure message, which tells which of the five hints
    // was set.
    for (Qt::WindowType hint : {Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                                Qt::WindowMaximizeButtonHint, Qt::WindowContextHelpButtonHint})
        QVERIFY2(!flags.testFlag(hint), QByteArray::number(int(hint), 16));
}

void AboutboxTest::fixedSizeCentred()
{
    if (!At96Dpi(m_box.get()))
        QSKIP("pixel places are checked at 96 DPI");
    m_box->show();
    // The window system settles the frame and position only when the window is mapped, so
    // frameGeometry() is read after the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(m_box.get()));
    const QRect screen = m_box->screen()->geometry();
    // The box is centred on the whole screen, not on the area left free by panels. Its 6720 by
    // 3855 twips are 448 by 257 pixels at 15 twips a pixel.
    QPoint topLeft = screen.topLeft()
        + QPoint(CentredPixels(screen.width(), 6720), CentredPixels(screen.height(), 3855));
    // On an axis where the box is larger than the available area, it starts at the area's edge.
    const QRect available = m_box->screen()->availableGeometry();
    if (448 > available.width())
        topLeft.setX(available.left());
    if (257 > available.height())
        topLeft.setY(available.top());
    // The size is compared with frameGeometry(), so the 448 by 257 pixels include the title bar
    // and borders.
    const QRect expected(topLeft, QSize(448, 257));
    QCOMPARE(m_box->frameGeometry(), expected);
    // Equal minimum and maximum sizes are what make the box fixed; the resize below is then
    // clamped back to the same size.
    QCOMPARE(m_box->minimumSize(), m_box->size());
    QCOMPARE(m_box->maximumSize(), m_box->size());

    m_box->resize(700, 500);
    QCoreApplication::processEvents();
    QCOMPARE(m_box->frameGeometry(), expected);
}

void AboutboxTest::labels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("place");
    QTest::newRow("lbl0, the name") << QStringLiteral("lbl0") << QStringLiteral("Radixel") << QRect(64, 8, 237, 17);
    // The adjacent literals are joined at compile time, so RADIXEL_VERSION has to be a string
    // literal. The leading blank is part of the expected text, and a trimmed label would fail.
    QTest::newRow("lbl1, the version with its leading blank")
        << QStringLiteral("lbl1") << QStringLiteral(" Version " RADIXEL_VERSION) << QRect(64, 24, 237, 17);
    QTest::newRow("lbl2, the author")
        << QStringLiteral("lbl2") << QStringLiteral("Author " RADIXEL_AUTHOR) << QRect(64, 40, 269, 17);
}

void AboutboxTest::labels()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QRect, place);
    auto *label = m_box->findChild<QLabel *>(name);
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    // As plain text, no character of the version or the author can be taken for markup.
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QVERIFY(!label->autoFillBackground());
    QCOMPARE(label->palette().color(QPalette::WindowText), QApplication::palette().color(QPalette::WindowText));
    // families() holds the names asked for, not the font that was found, so this passes on systems
    // without that font.
    QCOMPARE(label->font().families().value(0), QStringLiteral("MS Sans Serif"));
    QCOMPARE(label->font().pointSizeF(), 8.25);
    QVERIFY(label->font().bold());
    QVERIFY(!label->font().italic());
    // Just the place depends on the resolution; the checks above run at every DPI, so the row is
    // not skipped.
    if (At96Dpi(m_box.get()))
        QCOMPARE(label->geometry(), place);
}

void AboutboxTest::picture()
{
    auto *pic = m_box->findChild<QLabel *>(QStringLiteral("pic"));
    QVERIFY(pic);
    // The program icon, 32 x 32, drawn for the screen's scale.
    const qreal ratio = pic->devicePixelRatioF();
    QCOMPARE(pic->pixmap().devicePixelRatio(), ratio);
    QCOMPARE(pic->pixmap().deviceIndependentSize(), QSizeF(32, 32));
    // Both sides render the same icon at the same ratio, so the images must match pixel for pixel.
    // At a ratio of 2 each is 64 by 64 device pixels.
    QCOMPARE(pic->pixmap().toImage(), radixel::ProgramIcon().pixmap(QSize(32, 32), ratio).toImage());
    QCOMPARE(pic->frameShape(), QFrame::NoFrame);
    // Filling the background puts the grey behind the transparent parts of the icon.
    QVERIFY(pic->autoFillBackground());
    QCOMPARE(pic->palette().color(QPalette::Window), QColor(192, 192, 192));
    if (At96Dpi(m_box.get()))
        QCOMPARE(pic->geometry(), QRect(8, 16, 32, 32));
}

void AboutboxTest::lines_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    // The row names give twips: 960 / 15 = 64, 2640 / 15 = 176 and (6455 - 960) / 15 = 366.3, so
    // 366 wide. The second line gives 5465 / 15 = 364.3, so 364.
    QTest::newRow("Lines1, from 960 to 6455 at 2640") << QStringLiteral("Lines1") << QRect(64, 176, 366, 2);
    QTest::newRow("Lines2, from 960 to 6425 at 3480") << QStringLiteral("Lines2") << QRect(64, 232, 364, 2);
}

void AboutboxTest::lines()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    if (!At96Dpi(m_box.get()))
        QSKIP("pixel places are checked at 96 DPI");
    auto *line = m_box->findChild<QWidget *>(name);
    QVERIFY(line);
    QCOMPARE(line->geometry(), place);

    m_box->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_box.get()));
    const QImage image = m_box->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    // The grab is in device pixels while the places are in logical ones: at a ratio of 2 the point
    // (64, 176) is read at (128, 352).
    const auto pixel = [&](int x, int y) { return QColor(image.pixel(QPointF(x * ratio, y * ratio).toPoint())); };
    const QColor ink = QApplication::palette().color(QPalette::WindowText);
    const QColor face = QApplication::palette().color(QPalette::Window);
    // QRect's right() and bottom() are the last pixels inside. For Lines1 that is x 429 and y 177,
    // so rows 176 and 177 carry ink and rows 175 and 178 show the window's face.
    for (int x : {place.left(), place.center().x(), place.right()}) {
        QCOMPARE(pixel(x, place.top()), ink);
        QCOMPARE(pixel(x, place.bottom()), ink);
        QCOMPARE(pixel(x, place.top() - 1), face);
        QCOMPARE(pixel(x, place.bottom() + 1), face);
    }
    QCOMPARE(pixel(place.left() - 1, place.top()), face);
    QCOMPARE(pixel(place.right() + 1, place.top()), face);
}

void AboutboxTest::okButton()
{
    QPushButton *ok = okButtonOf(m_box.get());
    QVERIFY(ok);
    QCOMPARE(ok->text(), QStringLiteral("&OK"));
    // A QDialog makes its push buttons auto-default unless told otherwise, and Return pressed
    // elsewhere in the box would then press OK.
    QVERIFY(!ok->isDefault());
    QVERIFY(!ok->autoDefault());
    QCOMPARE(ok->font().families().value(0), QStringLiteral("MS Sans Serif"));
    QCOMPARE(ok->font().pointSizeF(), 8.25);
    QVERIFY(ok->font().bold());
    if (At96Dpi(m_box.get()))
        QCOMPARE(ok->geometry(), QRect(336, 8, 99, 25));

    m_box->show();
    // The application's focus widget is set only once the window is active, so the check waits for
    // activation and not just for exposure.
    QVERIFY(QTest::qWaitForWindowActive(m_box.get()));
    QCOMPARE(QApplication::focusWidget(), ok);
}

void AboutboxTest::keysThatLeaveItOpen_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("onOk");
    QTest::addColumn<bool>("held"); // only the key's repeats reach the box
    QTest::newRow("Escape on OK") << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << true << false;
    QTest::newRow("Escape elsewhere") << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << false << false;
    // With no default button, Enter presses only the button that has the focus.
    QTest::newRow("Return elsewhere") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << false << false;
    QTest::newRow("Enter elsewhere") << int(Qt::Key_Enter) << Qt::KeyboardModifiers() << false << false;
    // The Return that chose Help > About is still held when the box opens: its
    // repeats and its release must not close the box it opened.
    QTest::newRow("Return held on OK") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << true << true;
    // The keypad modifier is what comes with the keypad's Enter.
    QTest::newRow("Enter held on OK") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << true
                                      << true;
}

// The box stays up, modal, with the focus where it was.
void AboutboxTest::keysThatLeaveItOpen()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, onOk);
    QFETCH(bool, held);
    // A failed check inside the callback returns from the callback alone. The results are
    // therefore carried out in these variables, and their starting values make the test fail if
    // the callback stops early.
    bool stillOpen = false;
    QWidget *modalAfter = nullptr;
    QWidget *focusBefore = nullptr;
    QWidget *focusAfter = nullptr;
    // The callback is set up before exec(), because exec() blocks until the box has closed.
    WhenModal([&](QWidget *modal) {
        QCOMPARE(modal, m_box.get());
        QVERIFY(QTest::qWaitForWindowActive(modal));
        // For the rows not on OK the event goes straight to the box, although the keyboard focus
        // stays on the button.
        QWidget *target = onOk ? okButtonOf(modal) : modal;
        focusBefore = QApplication::focusWidget();
        if (held) {
            // As X11 and Wayland deliver a held key: repeated presses and releases
            // marked as repeats, then the one real release.
            for (int i = 0; i < 3; ++i) {
                for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                    QKeyEvent repeat(type, key, modifiers, QStringLiteral("\r"), true);
                    QApplication::sendEvent(target, &repeat);
                }
            }
            QKeyEvent release(QEvent::KeyRelease, key, modifiers, QStringLiteral("\r"));
            QApplication::sendEvent(target, &release);
        } else {
            QTest::keyClick(target, Qt::Key(key), modifiers);
        }
        // A close that was only queued by the key must take effect before the visibility is read.
        QCoreApplication::processEvents();
        stillOpen = modal->isVisible();
        modalAfter = QApplication::activeModalWidget();
        focusAfter = QApplication::focusWidget();
    });
    m_box->exec();
    QVERIFY(stillOpen);
    QCOMPARE(modalAfter, m_box.get());
    QCOMPARE(focusAfter, focusBefore);
    // QCOMPARE wants both sides to be of one type, hence the cast from the button to QWidget.
    QCOMPARE(focusAfter, static_cast<QWidget *>(okButtonOf(m_box.get())));
}

void AboutboxTest::closes_data()
{
    // The text in this column selects the branch in closes(); a text that matches no branch there
    // closes the window through its handle.
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    QTest::newRow("OK clicked") << QStringLiteral("click") << int(QDialog::Accepted);
    QTest::newRow("Space on OK") << QStringLiteral("space") << int(QDialog::Accepted);
    QTest::newRow("Return on OK") << QStringLiteral("return") << int(QDialog::Accepted);
    QTest::newRow("Enter on OK") << QStringLiteral("enter") << int(QDialog::Accepted);
    QTest::newRow("Alt+O, the access key of OK") << QStringLiteral("alt+o") << int(QDialog::Accepted);
    QTest::newRow("system's close key") << QStringLiteral("close key") << int(QDialog::Rejected);
}

void AboutboxTest::closes()
{
    QFETCH(QString, how);
    QFETCH(int, result);
    // Becomes true only if the box hides within the time allowed after the input. Otherwise the
    // callback returns early and the last check fails, even if exec() gave the expected result.
    bool closedByItself = false;
    WhenModal([&](QWidget *modal) {
        QVERIFY(modal);
        QVERIFY(QTest::qWaitForWindowActive(modal));
        QPushButton *ok = okButtonOf(modal);
        if (how == QLatin1String("click"))
            QTest::mouseClick(ok, Qt::LeftButton);
        else if (how == QLatin1String("space"))
            QTest::keyClick(ok, Qt::Key_Space);
        else if (how == QLatin1String("return"))
            QTest::keyClick(ok, Qt::Key_Return);
        else if (how == QLatin1String("enter"))
            QTest::keyClick(ok, Qt::Key_Enter, Qt::KeypadModifier);
        else if (how == QLatin1String("alt+o"))
            QTest::keyClick(ok, Qt::Key_O, Qt::AltModifier);
        else
            modal->windowHandle()->close();
        // An access key clicks the button after its short animation.
        QTRY_VERIFY_WITH_TIMEOUT(!modal->isVisible(), 1000);
        closedByItself = true;
    });
    QCOMPARE(m_box->exec(), result);
    QVERIFY(closedByItself);
}

void AboutboxTest::loadClearsTheOverrideCursor()
{
    // The box from init() goes first, so that the cursors set next can be cleared only by building
    // a new box.
    m_box.reset();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Override cursors form a stack. With two on it, a single restore would leave the wait cursor,
    // and overrideCursor() is null only when the stack is empty.
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    m_box = std::make_unique<Aboutbox>();
    QVERIFY(!QGuiApplication::overrideCursor());
}

// Creates the QApplication and runs the slots. The class is declared in a source file, so its moc
// output has to be included after it.
QTEST_MAIN(AboutboxTest)
#include "aboutbox_test.moc"
