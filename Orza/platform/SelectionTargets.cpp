/*
 * Asks the X server, on an xcb connection of its own, which targets a selection's owner offers,
 * and whether any is a text target. Atoms are interned in one batch, a hidden window asks the
 * owner for TARGETS into a property, and the connection is polled until the matching
 * SelectionNotify arrives, the deadline passes or `stopped` turns true. The connection is closed
 * whenever the function returns.
 */
#include "Orza/platform/SelectionTargets.h"

#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace Orza::SelectionTargets {

namespace {

// xcb replies are allocated with malloc, so they are held by unique_ptr with a deleter that calls
// free().
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class T> using Reply = std::unique_ptr<T, FreeReply>;

struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

/// The targets Qt reads text from (QMimeData's "text/plain", "text/plain;charset=utf-8" and "text/uri-list").
constexpr std::array textTargets{"UTF8_STRING",   "TEXT",          "text/plain", "text/plain;charset=utf-8",
                                 "text/uri-list", "text/x-moz-url"};

} // namespace

std::optional<bool> offersText(const char* selection, std::chrono::milliseconds wait,
                               const std::function<bool()>& stopped) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    int screenNumber = 0;
    // A null display name lets the DISPLAY environment variable choose the server; screenNumber
    // receives its default screen.
    const std::unique_ptr<xcb_connection_t, Disconnect> owned(xcb_connect(nullptr, &screenNumber));
    xcb_connection_t* connection = owned.get();
    // A failed connect still returns a connection object carrying the error, which the deleter
    // disconnects.
    if (xcb_connection_has_error(connection)) return std::nullopt;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem) return std::nullopt;

    // Every atom in one round trip to the server: the selection, TARGETS, the property the answer comes in, the
    // text targets.
    std::array<const char*, 3 + textTargets.size()> names{selection, "TARGETS", "ORZA_SELECTION_TARGETS"};
    std::copy(textTargets.begin(), textTargets.end(), names.begin() + 3);
    std::array<xcb_intern_atom_cookie_t, names.size()> cookies{};
    // Every request is sent before any reply is read, so all nine atoms cost one round trip.
    for (std::size_t i = 0; i < names.size(); ++i)
        cookies[i] = xcb_intern_atom(connection, 0, uint16_t(std::strlen(names[i])), names[i]);
    std::array<xcb_atom_t, names.size()> atoms{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookies[i], nullptr));
        if (!reply) return std::nullopt;
        atoms[i] = reply->atom;
    }
    const xcb_atom_t selectionAtom = atoms[0];
    const xcb_atom_t property = atoms[2];

    const Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selectionAtom), nullptr));
    if (!owner) return std::nullopt;
    // Nobody owns the selection, so there is no text to paste.
    if (owner->owner == XCB_NONE) return false;

    const xcb_window_t requestor = xcb_generate_id(connection);
    // A one-pixel input-only window off the screen's edge, needed only as the requestor the owner
    // writes its answer to.
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, requestor, screens.data->root, -1, -1, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_convert_selection(connection, requestor, selectionAtom, atoms[1], property, XCB_CURRENT_TIME);
    xcb_flush(connection);

    while (!stopped()) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        // In short slices, so that a question no longer wanted is given up soon.
        pollfd ready{xcb_get_file_descriptor(connection), POLLIN, 0};
        // Waits at most 100 ms at a time: with a 5000 ms wait, `stopped` is checked about fifty
        // times.
        poll(&ready, 1, int(std::min<long long>(left.count(), 100)));
        while (const Reply<xcb_generic_event_t> event{xcb_poll_for_event(connection)}) {
            // The top bit marks an event sent by another client, which is how a selection owner
            // sends SelectionNotify; masking it keeps those.
            if ((event->response_type & 0x7f) != XCB_SELECTION_NOTIFY) continue;
            const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(event.get());
            if (notify->requestor != requestor) continue;
            // A refused list leaves Qt nothing to read text by either.
            if (notify->property == XCB_NONE) return false;
            const Reply<xcb_get_property_reply_t> targets(xcb_get_property_reply(
                connection, xcb_get_property(connection, 1, requestor, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096),
                nullptr));
            // Targets are 32-bit atoms. The request reads up to 4096 of them and deletes the
            // property once it is read, and the value length in bytes divided by 4 gives the
            // count.
            if (!targets || targets->format != 32) return false;
            const auto* offered = static_cast<const xcb_atom_t*>(xcb_get_property_value(targets.get()));
            const auto* end = offered + xcb_get_property_value_length(targets.get()) / 4;
            // STRING is a predefined atom and was not interned; the rest are compared with
            // atoms[3] onwards.
            return std::any_of(offered, end, [&atoms](xcb_atom_t target) {
                return target == XCB_ATOM_STRING || std::find(atoms.begin() + 3, atoms.end(), target) != atoms.end();
            });
        }
        if (xcb_connection_has_error(connection)) return std::nullopt;
    }
    return std::nullopt;
}

} // namespace Orza::SelectionTargets
