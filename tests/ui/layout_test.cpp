// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

// Each window as the platform at hand shows it: offscreen, under an X window
// manager, or on a Wayland compositor, where the frame takes its share of the
// outer size only once the window is mapped.

#include "aboutbox.h"
#include "form1.h"
#include "form2.h"
#include "frame_extents.h"
#include "grabbed_pixels.h"
#include "placement.h"
#include "title_window.h"
#include "trademark.h"

#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <cstdlib>
#include <memory>
#include <optional>

namespace {

enum class Window { TradeMark, Form1, Form2, Aboutbox };

std::unique_ptr<QWidget> Open(Window window)
{
    switch (window) {
    case Window::TradeMark:
        return std::make_unique<radixel::TradeMark>();
    case Window::Form1:
        return std::make_unique<radixel::Form1>();
    case Window::Form2:
        return std::make_unique<radixel::Form2>();
    case Window::Aboutbox:
        return std::make_unique<radixel::Aboutbox>();
    }
    return nullptr;
}

bool HasWindowManager()
{
    return QGuiApplication::platformName() != QLatin1String("offscreen");
}

// Wayland leaves a window's place on the screen to the compositor.
bool PlacesWindows()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// The frame round the window: on X11 the one the window manager reports, since Qt's
// frame geometry can still hold what Qt saw before the window manager framed a
// window mapped at its final size; elsewhere the platform window's own, which a
// widget's frame geometry takes up only at its next move or resize (Qt 6.11 on Wayland).
QMargins FrameMargins(const QWidget *window)
{
    if (const std::optional<QMargins> reported = radixel::ReportedFrame(window))
        return *reported;
    return window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
}

QRect FrameGeometry(const QWidget *window)
{
    return window->geometry().marginsAdded(FrameMargins(window));
}

QString Describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The client area that the menu bar leaves, in the window's coordinates.
QRect VisibleClientArea(const QWidget *window)
{
    QRect area = window->rect();
    if (const auto *bar = window->findChild<QMenuBar *>(QString(), Qt::FindDirectChildrenOnly))
        area.setTop(bar->geometry().bottom() + 1);
    return area;
}

// Shows the window and waits until its frame is known and the window has
// settled on its size; fails where a window manager never frames it.
bool ShowAndSettle(QWidget *window)
{
    window->show();
    if (!QTest::qWaitForWindowExposed(window, 10000))
        return false;
    if (HasWindowManager()
        && !QTest::qWaitFor([window] { return !FrameMargins(window).isNull(); }, 10000))
        return false;
    // The client area is fitted to the frame once it is known; wait for that resize to land.
    QSize last = window->size();
    for (int stable = 0, rounds = 0; stable < 5 && rounds < 100; ++rounds) {
        QTest::qWait(20);
        stable = window->size() == last ? stable + 1 : 0;
        last = window->size();
    }
    return true;
}

} // namespace

Q_DECLARE_METATYPE(Window)

class LayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void controlsInsideTheClientArea_data();
    void controlsInsideTheClientArea();
    void grabShowsTheBinaryFieldsBottomEdge();
    void titleKeepsOffAPanel();
};

void LayoutTest::controlsInsideTheClientArea_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<QStringList>("controls");
    // The title picture is taller than the client area by design and is checked to cover it.
    QTest::newRow("title") << Window::TradeMark << QStringList();
    QTest::newRow("converter") << Window::Form1
                               << QStringList{QStringLiteral("Label1"), QStringLiteral("Label2"),
                                              QStringLiteral("Label3"), QStringLiteral("Label5"),
                                              QStringLiteral("Text1"),  QStringLiteral("Text2"),
                                              QStringLiteral("Text3"),  QStringLiteral("Picture1"),
                                              QStringLiteral("Text4")};
    QTest::newRow("help") << Window::Form2 << QStringList{QStringLiteral("RichTextBox1")};
    QTest::newRow("about") << Window::Aboutbox
                           << QStringList{QStringLiteral("lbl0"),   QStringLiteral("lbl1"),
                                          QStringLiteral("lbl2"),   QStringLiteral("pic"),
                                          QStringLiteral("Lines1"), QStringLiteral("Lines2"),
                                          QStringLiteral("cmdOk")};
}

void LayoutTest::controlsInsideTheClientArea()
{
    QFETCH(Window, window);
    QFETCH(QStringList, controls);
    const std::unique_ptr<QWidget> shown = Open(window);
    QVERIFY(ShowAndSettle(shown.get()));
    const QRect area = VisibleClientArea(shown.get());
    const QMargins frameMargins = FrameMargins(shown.get());
    qInfo("%s: client %dx%d, frame margins %d %d %d %d, frame %s on %s", qPrintable(QGuiApplication::platformName()),
          shown->width(), shown->height(), frameMargins.left(), frameMargins.top(), frameMargins.right(),
          frameMargins.bottom(), qPrintable(Describe(FrameGeometry(shown.get()))),
          qPrintable(Describe(shown->screen()->availableGeometry())));

    // The design's left margin stays clear right of the controls and below them.
    const int margin = radixel::TwipsToPixels(radixel::kClientMarginTwips, shown->logicalDpiX());
    const QRect kept = area.adjusted(0, 0, -margin, -margin);
    for (const QString &name : controls) {
        const auto *control = shown->findChild<QWidget *>(name);
        QVERIFY2(control, qPrintable(name));
        const QRect place(control->mapTo(shown.get(), QPoint(0, 0)), control->size());
        QVERIFY2(kept.contains(place),
                 qPrintable(QStringLiteral("%1 at %2 outside %3").arg(name, Describe(place), Describe(kept))));
    }
    if (window == Window::TradeMark) {
        const auto *picture = static_cast<radixel::TradeMark *>(shown.get())->picture1();
        QVERIFY(picture->geometry().contains(area));
        // The design's outer size, frame included, and its centred place moved onto the available area.
        const radixel::ScreenMetrics screen = radixel::ScreenMetricsOf(shown.get());
        const QRect design = radixel::CentredFrame(screen, radixel::kTradeMarkOuterTwips);
        // At a ratio above 1 a frame of odd device pixels has no whole logical size: Qt rounds
        // each margin, which moves the outer size by up to a pixel.
        const int slack = shown->devicePixelRatio() > 1 ? 1 : 0;
        const QSize outer = FrameGeometry(shown.get()).size();
        QVERIFY2(std::abs(outer.width() - design.width()) <= slack
                     && std::abs(outer.height() - design.height()) <= slack,
                 qPrintable(QStringLiteral("outer %1x%2, design %3x%4")
                                .arg(outer.width())
                                .arg(outer.height())
                                .arg(design.width())
                                .arg(design.height())));
        if (PlacesWindows()) {
            const QRect placed = radixel::PlacedFrame(design, design.size(), radixel::WindowAnchor::Centred,
                                                      shown->screen()->availableGeometry());
            QCOMPARE(FrameGeometry(shown.get()).topLeft(), placed.topLeft());
        }
    }

    if (PlacesWindows()) {
        const QRect available = shown->screen()->availableGeometry();
        const QRect frame = FrameGeometry(shown.get());
        QVERIFY2(frame.left() >= available.left() && frame.top() >= available.top(),
                 qPrintable(Describe(frame) + QStringLiteral(" on ") + Describe(available)));
    }
}

// The bottom edge of the binary field, as the converter's client area paints it:
// the field's ground just inside, the window's blue just below.
void LayoutTest::grabShowsTheBinaryFieldsBottomEdge()
{
    radixel::Form1 form;
    QVERIFY(ShowAndSettle(&form));
    QWidget *client = form.centralWidget();
    const auto *binary = client->findChild<QLineEdit *>(QStringLiteral("Text4"));
    QVERIFY(binary);

    const QImage image = client->grab().toImage();
    const QSize shown = (QSizeF(image.size()) / image.devicePixelRatio()).toSize();
    const QRect field = binary->geometry();
    const auto pixel = [&](int x, int y) { return PixelAt(image, QPoint(x, y)); };
    const QColor blue(0, 0, 192);
    const int x = field.center().x();

    QVERIFY2(field.bottom() + 3 < shown.height(),
             qPrintable(QStringLiteral("field bottom %1, client %2 high").arg(field.bottom()).arg(shown.height())));
    QCOMPARE(pixel(x, field.bottom() + 3), blue);
    QCOMPARE(pixel(x, field.bottom() - 4), binary->palette().color(QPalette::Base));
    QVERIFY(pixel(x, field.bottom()) != blue);
}

// A panel across the top of the screen that reaches below the title window's
// centred place: the window manager takes it out of the available area, and the
// title moves down onto what is left, its top at the panel's bottom edge.
void LayoutTest::titleKeepsOffAPanel()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !HasWindowManager())
        QSKIP("a panel's strut is read by an X11 window manager");
    QWidget panel;
    panel.setWindowFlags(Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    const QRect screen = panel.screen()->geometry();
    const int height = screen.height() / 3;
    panel.setGeometry(screen.x(), screen.y(), screen.width(), height);
    const QString id = QString::number(panel.winId());
    // A dock, which window managers keep out of their placement, set before it is mapped.
    QCOMPARE(QProcess::execute(QStringLiteral("xprop"),
                               {QStringLiteral("-id"), id, QStringLiteral("-f"), QStringLiteral("_NET_WM_WINDOW_TYPE"),
                                QStringLiteral("32a"), QStringLiteral("-set"), QStringLiteral("_NET_WM_WINDOW_TYPE"),
                                QStringLiteral("_NET_WM_WINDOW_TYPE_DOCK")}),
             0);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // The strut in device pixels: top, and the panel's extent along the top edge.
    const qreal ratio = panel.windowHandle()->devicePixelRatio();
    const QString strut = QStringLiteral("0, 0, %1, 0, 0, 0, 0, 0, 0, %2, 0, 0")
                              .arg(qRound(height * ratio))
                              .arg(qRound(screen.width() * ratio) - 1);
    QCOMPARE(QProcess::execute(QStringLiteral("xprop"),
                               {QStringLiteral("-id"), id, QStringLiteral("-f"), QStringLiteral("_NET_WM_STRUT_PARTIAL"),
                                QStringLiteral("32c"), QStringLiteral("-set"), QStringLiteral("_NET_WM_STRUT_PARTIAL"),
                                strut}),
             0);
    QTRY_COMPARE_WITH_TIMEOUT(panel.screen()->availableGeometry().top(), screen.top() + height, 5000);

    radixel::TradeMark title;
    QVERIFY(ShowAndSettle(&title));
    const QRect available = title.screen()->availableGeometry();
    const QRect frame = FrameGeometry(&title);
    QVERIFY2(frame.top() == available.top() && frame.left() >= available.left(),
             qPrintable(Describe(frame) + QStringLiteral(" on ") + Describe(available)));
}

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
