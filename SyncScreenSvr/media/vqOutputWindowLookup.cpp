#include "SyncScreenSvr/media/vqOutputWindowLookup.h"

#include "os/x11/X11Connect.h"

#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <class T>
Reply<T> reply(T* raw) {
    return Reply<T>(raw, &std::free);
}

}  // namespace

vqOutputWindowLookup::~vqOutputWindowLookup() {
    if (connection_) {
        xcb_disconnect(connection_);
    }
}

bool vqOutputWindowLookup::connect() {
    if (connection_ && !xcb_connection_has_error(connection_)) {
        return true;
    }
    if (connection_) {
        xcb_disconnect(connection_);
    }
    int screenNumber = 0;
    connection_ = os::connectX11(&screenNumber);
    if (xcb_connection_has_error(connection_)) {
        return false;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int i = 0; i < screenNumber && screens.rem; ++i) {
        xcb_screen_next(&screens);
    }
    root_ = screens.rem ? screens.data->root : 0;
    return root_ != 0;
}

uint32_t vqOutputWindowLookup::atom(const char* name) {
    auto answer = reply(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 1, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return answer ? answer->atom : 0;
}

std::string vqOutputWindowLookup::titleOf(uint32_t window) {
    for (uint32_t property : {atom("_NET_WM_NAME"), uint32_t{XCB_ATOM_WM_NAME}}) {
        if (!property) {
            continue;
        }
        auto value = reply(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, property, XCB_ATOM_ANY, 0, 1024), nullptr));
        if (value && value->format == 8 && xcb_get_property_value_length(value.get()) > 0) {
            return std::string(static_cast<const char*>(xcb_get_property_value(value.get())),
                               static_cast<size_t>(xcb_get_property_value_length(value.get())));
        }
    }
    return {};
}

uint32_t vqOutputWindowLookup::processOf(uint32_t window) {
    uint32_t property = atom("_NET_WM_PID");
    if (!property) {
        return 0;
    }
    auto value = reply(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, property, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    if (!value || value->format != 32 || xcb_get_property_value_length(value.get()) != 4) {
        return 0;
    }
    return *static_cast<const uint32_t*>(xcb_get_property_value(value.get()));
}

bool vqOutputWindowLookup::find(const std::string& title, Window* out) {
    if (!connect()) {
        return false;
    }
    auto tree = reply(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr));
    if (!tree) {
        return false;
    }
    const xcb_window_t* tops = xcb_query_tree_children(tree.get());
    std::vector<uint32_t> titled;
    // Topmost first; a window manager's frame holds the titled client one level down.
    for (int i = xcb_query_tree_children_length(tree.get()) - 1; i >= 0; --i) {
        auto attributes = reply(
            xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, tops[i]), nullptr));
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) {
            continue;
        }
        std::vector<uint32_t> candidates{tops[i]};
        auto inner = reply(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, tops[i]), nullptr));
        if (inner) {
            const xcb_window_t* clients = xcb_query_tree_children(inner.get());
            candidates.insert(candidates.end(), clients, clients + xcb_query_tree_children_length(inner.get()));
        }
        for (uint32_t candidate : candidates) {
            if (titleOf(candidate) == title) {
                titled.push_back(candidate);
                break;
            }
        }
    }
    if (titled.empty()) {
        return false;
    }
    uint32_t chosen = titled.front();
    for (uint32_t window : titled) {
        if (processOf(window) == static_cast<uint32_t>(getpid())) {
            chosen = window;
            break;
        }
    }
    auto geometry = reply(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, chosen), nullptr));
    if (!geometry) {
        return false;
    }
    *out = {chosen, geometry->width, geometry->height};
    return true;
}

bool vqOutputWindowLookup::exists(uint32_t window) {
    if (!connect()) {
        return false;
    }
    auto geometry = reply(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
    return geometry != nullptr;
}
