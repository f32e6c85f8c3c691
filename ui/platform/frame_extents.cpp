// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "frame_extents.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace radixel {

namespace {

// The X connection the program's windows are on; none on other platforms.
xcb_connection_t *Connection()
{
    // Other platforms end here with null, which each public method turns into its empty answer.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The atoms, interned once for the program's one X connection.
struct Atoms {
    xcb_connection_t *connection = nullptr;
    xcb_window_t root = XCB_WINDOW_NONE;
    xcb_atom_t supported = XCB_ATOM_NONE;
    xcb_atom_t frameExtents = XCB_ATOM_NONE;
    xcb_atom_t requestFrameExtents = XCB_ATOM_NONE;
};

// Fills a static record on the first call and again only if the connection differs, so later calls
// cost no round trip. The refill takes no lock, so calls belong on the GUI thread.
const Atoms *AtomsOf(xcb_connection_t *connection)
{
    static Atoms atoms;
    if (!connection)
        return nullptr;
    if (atoms.connection != connection) {
        atoms.connection = connection;
        // The first screen's root window: _NET_SUPPORTED is read from it and frame requests are
        // sent to it.
        atoms.root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        // All requests first, then the replies: one round trip for the three.
        const auto intern = [connection](const char *name) {
            // The 0 is only_if_exists: the server creates a name it does not know yet, so a
            // successful reply carries a usable atom.
            return xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
        };
        const xcb_intern_atom_cookie_t cookies[] = {intern("_NET_SUPPORTED"), intern("_NET_FRAME_EXTENTS"),
                                                    intern("_NET_REQUEST_FRAME_EXTENTS")};
        xcb_atom_t *const targets[] = {&atoms.supported, &atoms.frameExtents, &atoms.requestFrameExtents};
        for (std::size_t i = 0; i < std::size(cookies); ++i) {
            xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
            *targets[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
            // Replies are allocated by xcb and owned by the caller; free accepts the null of a
            // failed request.
            std::free(reply);
        }
    }
    return &atoms;
}

// Whether _NET_SUPPORTED lists each of `wanted`, from one read of the list.
template<std::size_t N>
std::array<bool, N> Supports(const Atoms &atoms, const std::array<xcb_atom_t, N> &wanted)
{
    // The length limit counts 32-bit units, so one read covers up to 4096 atoms.
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        atoms.connection,
        xcb_get_property(atoms.connection, 0, atoms.root, atoms.supported, XCB_ATOM_ATOM, 0, 4096), nullptr);
    // Starts all false, so a missing or mistyped list reads as nothing supported.
    std::array<bool, N> found{};
    if (reply && reply->type == XCB_ATOM_ATOM && reply->format == 32) {
        const auto *list = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        // The value length is in bytes and an atom takes four: 40 bytes are 10 atoms.
        const auto *end = list + xcb_get_property_value_length(reply) / 4;
        for (std::size_t i = 0; i < N; ++i)
            found[i] = std::find(list, end, wanted[i]) != end;
    }
    std::free(reply);
    return found;
}

// _NET_FRAME_EXTENTS in device pixels (left, right, top, bottom), scaled as Qt
// scales the window's own frame margins.
std::optional<QMargins> ReadExtents(const Atoms &atoms, const QWidget *window)
{
    // winId() creates the native window if there is none; current() therefore checks
    // internalWinId() before coming here.
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        atoms.connection,
        xcb_get_property(atoms.connection, 0, static_cast<xcb_window_t>(window->winId()), atoms.frameExtents,
                         XCB_ATOM_CARDINAL, 0, 4),
        nullptr);
    std::optional<QMargins> extents;
    // A property not written yet comes back with no type and no data, fails this test and gives
    // nothing, which keeps announced() polling. A valid value is four 32-bit numbers, 16 bytes.
    if (reply && reply->type == XCB_ATOM_CARDINAL && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        const auto *value = static_cast<const uint32_t *>(xcb_get_property_value(reply));
        const qreal ratio = window->windowHandle() ? window->windowHandle()->devicePixelRatio() : 1.0;
        const auto scaled = [ratio](uint32_t pixels) { return qRound(qreal(pixels) / ratio); };
        // QMargins takes left, top, right, bottom, hence the index order 0, 2, 1, 3. At ratio 2
        // the property 2, 2, 48, 4 becomes left 1, top 24, right 1, bottom 2.
        extents = QMargins(scaled(value[0]), scaled(value[2]), scaled(value[1]), scaled(value[3]));
    }
    std::free(reply);
    return extents;
}

// The X11 window manager, asked on the toolkit's own connection.
class X11Frames final : public FrameSource
{
public:
    Support support() override
    {
        const Atoms *atoms = AtomsOf(Connection());
        if (!atoms)
            return {};
        const std::array<bool, 2> listed =
            Supports(*atoms, std::array<xcb_atom_t, 2>{atoms->frameExtents, atoms->requestFrameExtents});
        return {listed[0], listed[0] && listed[1]};
    }

    void request(QWidget *window) override
    {
        const Atoms *atoms = AtomsOf(Connection());
        if (!atoms)
            return;
        xcb_client_message_event_t request{};
        request.response_type = XCB_CLIENT_MESSAGE;
        request.format = 32;
        request.window = static_cast<xcb_window_t>(window->winId());
        request.type = atoms->requestFrameExtents;
        xcb_send_event(atoms->connection, 0, atoms->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char *>(&request));
        xcb_flush(atoms->connection);
    }

    std::optional<QMargins> announced(const QWidget *window, std::chrono::steady_clock::time_point deadline) override
    {
        const Atoms *atoms = AtomsOf(Connection());
        if (!atoms)
            return std::nullopt;
        // The answer is a property on the window; each read is a round trip that lets
        // the window manager run. It comes within a few milliseconds where it comes at all.
        do {
            if (std::optional<QMargins> extents = ReadExtents(*atoms, window))
                return extents;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        } while (std::chrono::steady_clock::now() < deadline);
        return std::nullopt;
    }

protected:
    std::optional<Change> readChange(const QByteArray &eventType, const void *event, const QWidget *window) override
    {
        if (eventType != "xcb_generic_event_t" || !window->internalWinId())
            return std::nullopt;
        const Atoms *atoms = AtomsOf(Connection());
        if (!atoms)
            return std::nullopt;
        const auto own = static_cast<xcb_window_t>(window->internalWinId());
        const auto *generic = static_cast<const xcb_generic_event_t *>(event);
        const uint8_t type = generic->response_type & 0x7f;
        // The window manager maps the window once it has framed it: the frame then stands
        // written, whether it was written before the map or is written again after.
        if (type == XCB_MAP_NOTIFY && static_cast<const xcb_map_notify_event_t *>(event)->window == own) {
            if (const std::optional<QMargins> frame = ReadExtents(*atoms, window))
                return Change{*frame, true};
            return std::nullopt;
        }
        if (type != XCB_PROPERTY_NOTIFY)
            return std::nullopt;
        const auto *change = static_cast<const xcb_property_notify_event_t *>(event);
        if (change->window != own || change->atom != atoms->frameExtents)
            return std::nullopt;
        // Asked before the frame's reply: one round trip for both.
        const xcb_get_window_attributes_cookie_t attributes = xcb_get_window_attributes(atoms->connection, own);
        const std::optional<QMargins> frame = ReadExtents(*atoms, window);
        xcb_get_window_attributes_reply_t *state =
            xcb_get_window_attributes_reply(atoms->connection, attributes, nullptr);
        const bool mapped = state && state->map_state != XCB_MAP_STATE_UNMAPPED;
        std::free(state);
        if (!frame)
            return std::nullopt;
        return Change{*frame, mapped};
    }
};

} // namespace

std::optional<QMargins> FrameSource::seenFor(const QWidget *window) const
{
    const auto found = m_seen.find(KindOf(window));
    if (found == m_seen.end())
        return std::nullopt;
    return found->second;
}

std::optional<FrameSource::Change> FrameSource::changedFrame(const QByteArray &eventType, const void *event,
                                                             const QWidget *window)
{
    const std::optional<Change> change = readChange(eventType, event, window);
    if (change && change->framed)
        m_seen[KindOf(window)] = change->frame;
    return change;
}

FrameSource::Kind FrameSource::KindOf(const QWidget *window)
{
    // The decoration that the toolkit asks the window manager for: the frame's size
    // follows it, not the window's type (kwin and mutter frame a dialog as they frame
    // a main window, fixed size or not), nor its buttons. Openbox leaves a fixed-size
    // window's grip out, but it answers every request for the frame.
    const Qt::WindowFlags flags = window->windowFlags();
    const Qt::WindowType type = window->windowType();
    int decoration = 0x100 + int(type);
    if (type == Qt::Window || type == Qt::Dialog) {
        if (flags & Qt::FramelessWindowHint)
            decoration = 0;
        else if ((flags & Qt::CustomizeWindowHint) && !(flags & Qt::WindowTitleHint))
            decoration = 1;
        else
            decoration = 2;
    }
    return {decoration, window->devicePixelRatioF()};
}

FrameSource &WindowManagerFrames()
{
    static X11Frames frames;
    return frames;
}

std::optional<QMargins> ReportedFrame(const QWidget *window)
{
    const Atoms *atoms = AtomsOf(Connection());
    if (!atoms || !window->internalWinId())
        return std::nullopt;
    return ReadExtents(*atoms, window);
}

} // namespace radixel
