// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

// Each window as an X11 window manager maps it, seen from a connection of its own
// to the X server: the title, then the converter, the help window and the about
// box, in the order the program opens them. A window mapped at its final size gets
// no ConfigureNotify that changes its size after the map, so it is painted once.
// Only kwin, which never answers _NET_REQUEST_FRAME_EXTENTS, leaves the first
// window to be sized for its frame after the map. Runs on X11 at scale 1 under
// openbox, mutter and kwin; elsewhere it skips.

#include "aboutbox.h"
#include "form1.h"
#include "form2.h"
#include "trademark.h"

#include <QGuiApplication>
#include <QMap>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

struct Watched {
    xcb_window_t window = XCB_WINDOW_NONE;
    QSize size;
    bool mapped = false;
    QSize sizeAtMap;
    // The sizes that the window took after its map, in turn.
    std::vector<QSize> resizes;
};

// A connection of its own that watches the program's windows as the server sees them.
class ServerWatch
{
public:
    ServerWatch() : m_connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_connection))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        m_extents = atom("_NET_FRAME_EXTENTS");
    }
    ~ServerWatch() { xcb_disconnect(m_connection); }
    ServerWatch(const ServerWatch &) = delete;
    ServerWatch &operator=(const ServerWatch &) = delete;

    bool ready() const { return m_extents != XCB_ATOM_NONE; }

    // The name the window manager gives itself on its check window.
    QString windowManager()
    {
        const QByteArray check = property(m_root, atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
        if (check.size() != 4)
            return QString();
        xcb_window_t window = 0;
        std::memcpy(&window, check.constData(), 4);
        return QString::fromUtf8(property(window, atom("_NET_WM_NAME"), atom("UTF8_STRING")));
    }

    // Whether the window manager lists _NET_REQUEST_FRAME_EXTENTS as supported.
    bool answersFrameRequests()
    {
        const QByteArray list = property(m_root, atom("_NET_SUPPORTED"), XCB_ATOM_ATOM);
        const xcb_atom_t request = atom("_NET_REQUEST_FRAME_EXTENTS");
        for (int at = 0; at + 4 <= list.size(); at += 4) {
            xcb_atom_t listed = 0;
            std::memcpy(&listed, list.constData() + at, 4);
            if (listed == request)
                return true;
        }
        return false;
    }

    // Watches a window that is created and not yet mapped, in place of the one before.
    const Watched &watch(xcb_window_t window)
    {
        Watched &watched = m_watched;
        watched = Watched{};
        watched.window = window;
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, window, XCB_CW_EVENT_MASK, &mask);
        // Read after the selection: no change can fall between the two.
        xcb_get_geometry_reply_t *geometry =
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
        if (geometry)
            watched.size = QSize(geometry->width, geometry->height);
        std::free(geometry);
        return watched;
    }

    // Every event that the server sent before now.
    void pump()
    {
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
            handle(event);
            std::free(event);
        }
    }

    // _NET_FRAME_EXTENTS as left, top, right, bottom; nothing until the window manager writes it.
    std::optional<QMargins> extents(xcb_window_t window)
    {
        const QByteArray value = property(window, m_extents, XCB_ATOM_CARDINAL);
        if (value.size() != 16)
            return std::nullopt;
        uint32_t sides[4];
        std::memcpy(sides, value.constData(), 16);
        return QMargins(int(sides[0]), int(sides[2]), int(sides[1]), int(sides[3]));
    }

    // The client area's rectangle on the screen.
    QRect clientOnScreen(const Watched &watched)
    {
        xcb_translate_coordinates_reply_t *reply = xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, watched.window, m_root, 0, 0), nullptr);
        const QRect client = reply ? QRect(reply->dst_x, reply->dst_y, watched.size.width(), watched.size.height())
                                   : QRect();
        std::free(reply);
        return client;
    }

private:
    xcb_atom_t atom(const char *name)
    {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }

    QByteArray property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
    {
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, name, type, 0, 1024), nullptr);
        QByteArray value;
        if (reply && reply->type == type)
            value = QByteArray(static_cast<const char *>(xcb_get_property_value(reply)),
                               xcb_get_property_value_length(reply));
        std::free(reply);
        return value;
    }

    void handle(const xcb_generic_event_t *event)
    {
        Watched &watched = m_watched;
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_MAP_NOTIFY) {
            const auto *mapped = reinterpret_cast<const xcb_map_notify_event_t *>(event);
            if (mapped->window == watched.window && !watched.mapped) {
                watched.mapped = true;
                watched.sizeAtMap = watched.size;
            }
        } else if (type == XCB_CONFIGURE_NOTIFY) {
            const auto *configured = reinterpret_cast<const xcb_configure_notify_event_t *>(event);
            if (configured->window != watched.window)
                return;
            const QSize size(configured->width, configured->height);
            if (watched.mapped && size != watched.size)
                watched.resizes.push_back(size);
            watched.size = size;
        }
    }

    xcb_connection_t *m_connection;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    xcb_atom_t m_extents = XCB_ATOM_NONE;
    Watched m_watched;
};

QString Describe(const QRect &r)
{
    return QStringLiteral("%1x%2 at (%3,%4)").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

QString Describe(const std::optional<QMargins> &m)
{
    if (!m)
        return QStringLiteral("none");
    return QStringLiteral("%1 %2 %3 %4").arg(m->left()).arg(m->top()).arg(m->right()).arg(m->bottom());
}

QString Describe(const std::vector<QSize> &sizes)
{
    QStringList list;
    for (const QSize &size : sizes)
        list << QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    return list.isEmpty() ? QStringLiteral("nothing") : list.join(QStringLiteral(", "));
}

enum class Window { Title, Converter, Help, About };

// Where a window ends up on a 1280 x 1024 screen: its client area, and the frame
// that the window manager puts round it (left, top, right, bottom).
// Each release's window managers draw frames of their own themes: a window's row
// lists every frame seen, and the window must end at one of them.
struct Final {
    QString windowManager;
    QRect client;
    QMargins frame;
    // mutter 48 answers a request for the frame with one other than it gives, so its
    // first window, the title, is resized once after its map, as under a window
    // manager that answers none.
    bool answerDiffers = false;
};
using Finals = QList<Final>;

} // namespace

Q_DECLARE_METATYPE(Window)
Q_DECLARE_METATYPE(Finals)

class MappingTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void mappedAtItsFinalSize_data();
    void mappedAtItsFinalSize();
    void cleanupTestCase();

private:
    ServerWatch m_server;
    QString m_windowManager;
    std::unique_ptr<radixel::Form1> m_converter;
};

void MappingTest::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !m_server.ready())
        QSKIP("needs an X server");
    m_windowManager = m_server.windowManager();
}

// In the order the program opens them, each after the one before: what the window
// manager said of one window's frame is there for the next.
void MappingTest::mappedAtItsFinalSize_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<Finals>("finals");
    // Each frame's outer size is the design's, the client area grown where its controls
    // need it: Debian 12's openbox, mutter 43 and kwin 5.27 (Breeze), Debian 13's mutter
    // 48 and kwin 6.3, testing's kwin 6.7.
    const QString openbox = QStringLiteral("Openbox"), mutter = QStringLiteral("Mutter"), kwin = QStringLiteral("KWin");
    QTest::newRow("title") << Window::Title
                           << Finals{{openbox, QRect(309, 300, 661, 439), QMargins(1, 20, 1, 5)},
                                     {mutter, QRect(308, 317, 663, 427), QMargins(0, 37, 0, 0)},
                                     {mutter, QRect(308, 319, 663, 425), QMargins(0, 39, 0, 0), true},
                                     {kwin, QRect(308, 321, 663, 423), QMargins(0, 41, 0, 0)},
                                     {kwin, QRect(309, 316, 661, 427), QMargins(1, 36, 1, 1)},
                                     {kwin, QRect(308, 316, 663, 428), QMargins(0, 36, 0, 0)}};
    QTest::newRow("converter") << Window::Converter
                               << Finals{{openbox, QRect(352, 408, 577, 224), QMargins(1, 20, 1, 5)},
                                         {mutter, QRect(352, 419, 577, 224), QMargins(0, 37, 0, 0)},
                                         {mutter, QRect(352, 420, 577, 224), QMargins(0, 39, 0, 0)},
                                         {kwin, QRect(352, 421, 577, 224), QMargins(0, 41, 0, 0)},
                                         {kwin, QRect(352, 418, 577, 224), QMargins(1, 36, 1, 1)},
                                         {kwin, QRect(352, 418, 577, 224), QMargins(0, 36, 0, 0)}};
    QTest::newRow("help") << Window::Help
                          << Finals{{openbox, QRect(77, 140, 529, 324), QMargins(1, 20, 1, 5)},
                                    {mutter, QRect(76, 157, 530, 324), QMargins(0, 37, 0, 0)},
                                    {mutter, QRect(76, 159, 530, 324), QMargins(0, 39, 0, 0)},
                                    {kwin, QRect(76, 161, 530, 324), QMargins(0, 41, 0, 0)},
                                    {kwin, QRect(77, 156, 529, 324), QMargins(1, 36, 1, 1)},
                                    {kwin, QRect(76, 156, 530, 324), QMargins(0, 36, 0, 0)}};
    // A fixed size: openbox leaves out the frame's bottom grip.
    QTest::newRow("about") << Window::About
                           << Finals{{openbox, QRect(417, 400, 446, 242), QMargins(1, 20, 1, 1)},
                                     {mutter, QRect(416, 409, 448, 242), QMargins(0, 37, 0, 0)},
                                     {mutter, QRect(416, 410, 448, 242), QMargins(0, 39, 0, 0)},
                                     {kwin, QRect(416, 411, 448, 242), QMargins(0, 41, 0, 0)},
                                     {kwin, QRect(417, 408, 446, 242), QMargins(1, 36, 1, 1)},
                                     {kwin, QRect(416, 409, 448, 242), QMargins(0, 36, 0, 0)}};
}

void MappingTest::mappedAtItsFinalSize()
{
    QFETCH(Window, window);
    QFETCH(Finals, finals);
    Finals known;
    for (const Final &final : finals) {
        if (final.windowManager == m_windowManager)
            known.append(final);
    }
    if (known.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no places known under %1").arg(m_windowManager)));

    std::unique_ptr<QWidget> shown;
    QWidget *opened = nullptr;
    switch (window) {
    case Window::Title:
        shown = std::make_unique<radixel::TradeMark>();
        break;
    case Window::Converter:
        // As the program opens it, the title gone.
        m_converter = std::make_unique<radixel::Form1>();
        m_converter->setWindowModality(Qt::ApplicationModal);
        opened = m_converter.get();
        break;
    case Window::Help:
        QVERIFY(m_converter);
        shown = std::make_unique<radixel::Form2>(m_converter.get());
        break;
    case Window::About:
        QVERIFY(m_converter);
        shown = std::make_unique<radixel::Aboutbox>(m_converter.get());
        break;
    }
    if (shown)
        opened = shown.get();

    const Watched &watched = m_server.watch(xcb_window_t(opened->winId()));
    opened->show();
    // Framed by the window manager and at its final place on the server; a window
    // that never gets there fails here.
    const Final *reached = nullptr;
    const bool settled = QTest::qWaitFor(
        [&] {
            m_server.pump();
            for (const Final &final : known) {
                if (watched.mapped && m_server.extents(watched.window) == final.frame
                    && m_server.clientOnScreen(watched) == final.client)
                    reached = &final;
            }
            return reached != nullptr;
        },
        10000);
    const QString seen = QStringLiteral("under %1: mapped at %2x%3, then resized to %4; client %5, frame %6")
                             .arg(m_windowManager)
                             .arg(watched.sizeAtMap.width())
                             .arg(watched.sizeAtMap.height())
                             .arg(Describe(watched.resizes), Describe(m_server.clientOnScreen(watched)),
                                  Describe(m_server.extents(watched.window)));
    qInfo("%s", qPrintable(seen));
    QStringList places;
    for (const Final &final : known)
        places << QStringLiteral("client %1, frame %2").arg(Describe(final.client), Describe(final.frame));
    QVERIFY2(settled, qPrintable(QStringLiteral("not at %1 ").arg(places.join(QStringLiteral(" or "))) + seen));
    // Where the window manager answers no request for the frame, or answers one other
    // than it gives, the first window alone learns its frame after its map.
    if (window != Window::Title || (m_server.answersFrameRequests() && !reached->answerDiffers))
        QVERIFY2(watched.resizes.empty(), qPrintable(seen));
}

void MappingTest::cleanupTestCase()
{
    m_converter.reset();
}

QTEST_MAIN(MappingTest)
#include "mapping_test.moc"
