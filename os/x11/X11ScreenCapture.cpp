#include "os/x11/X11ScreenCapture.h"

#include "os/x11/X11Connect.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/randr.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace os {

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

constexpr uint32_t kAllPlanes = 0xFFFFFFFFu;

uint32_t internAtom(xcb_connection_t* connection, const char* name) {
    Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : 0;
}

bool hasExtension(xcb_connection_t* connection, xcb_extension_t* extension) {
    const xcb_query_extension_reply_t* data = xcb_get_extension_data(connection, extension);
    return data && data->present;
}

// Copies rows of a part into the picture of area, making every pixel opaque.
void copyRows(const uint8_t* pixels, const ScreenRect& part, const ScreenRect& area, uint8_t* out) {
    size_t rowBytes = static_cast<size_t>(part.width()) * 4;
    size_t outStride = static_cast<size_t>(area.width()) * 4;
    for (int row = 0; row < part.height(); ++row) {
        // The caller's rows need not be 4-byte aligned (a picture may follow a header): bytes only.
        uint8_t* to = out + static_cast<size_t>(part.top - area.top + row) * outStride +
                      static_cast<size_t>(part.left - area.left) * 4;
        const uint8_t* from = pixels + row * rowBytes;
        // One pass that copies and makes opaque; memcpy of each pixel compiles to unaligned vector moves.
        for (size_t at = 0; at < rowBytes; at += 4) {
            uint32_t pixel;
            std::memcpy(&pixel, from + at, 4);
            pixel |= 0xFF000000u;
            std::memcpy(to + at, &pixel, 4);
        }
    }
}

}  // namespace

X11ScreenCapture::~X11ScreenCapture() {
    dropSegment();
    if (connection_) {
        xcb_disconnect(connection_);
    }
}

bool X11ScreenCapture::connect(std::string* why) {
    // A tool started again keeps its connection rather than opening (and losing) another.
    if (connection_ && !xcb_connection_has_error(connection_)) {
        return true;
    }
    int screenNumber = 0;
    connection_ = connectX11(&screenNumber);
    if (xcb_connection_has_error(connection_)) {
        *why = "no X display (Wayland alone is not supported)";
        return false;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int i = 0; i < screenNumber && screens.rem; ++i) {
        xcb_screen_next(&screens);
    }
    if (!screens.rem || (screens.data->root_depth != 24 && screens.data->root_depth != 32)) {
        *why = "the X screen is not of 24 or 32 bits";
        return false;
    }
    root_ = screens.data->root;
    screen_ = {0, 0, screens.data->width_in_pixels, screens.data->height_in_pixels};
    hasShm_ = hasExtension(connection_, &xcb_shm_id);
    if (hasExtension(connection_, &xcb_xfixes_id)) {
        Reply<xcb_xfixes_query_version_reply_t> version(
            xcb_xfixes_query_version_reply(connection_, xcb_xfixes_query_version(connection_, 4, 0), nullptr));
        hasFixes_ = version != nullptr;
    }
    if (hasExtension(connection_, &xcb_randr_id)) {
        Reply<xcb_randr_query_version_reply_t> version(
            xcb_randr_query_version_reply(connection_, xcb_randr_query_version(connection_, 1, 5), nullptr));
        if (version) {
            randrEvent_ = xcb_get_extension_data(connection_, &xcb_randr_id)->first_event;
            xcb_randr_select_input(connection_, root_, XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE);
        }
    }
    utf8String_ = internAtom(connection_, "UTF8_STRING");
    netWmName_ = internAtom(connection_, "_NET_WM_NAME");
    clientStacking_ = internAtom(connection_, "_NET_CLIENT_LIST_STACKING");
    frameExtents_ = internAtom(connection_, "_NET_FRAME_EXTENTS");
    screen_ = screen();
    return !xcb_connection_has_error(connection_);
}

ScreenRect X11ScreenCapture::screen() {
    Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, root_), nullptr));
    if (geometry) {
        screen_ = {0, 0, geometry->width, geometry->height};
    }
    return screen_;
}

std::vector<X11ScreenCapture::Monitor> X11ScreenCapture::listMonitors() {
    std::vector<Monitor> out;
    if (randrEvent_) {
        Reply<xcb_randr_get_monitors_reply_t> reply(
            xcb_randr_get_monitors_reply(connection_, xcb_randr_get_monitors(connection_, root_, 1), nullptr));
        if (reply) {
            for (auto it = xcb_randr_get_monitors_monitors_iterator(reply.get()); it.rem;
                 xcb_randr_monitor_info_next(&it)) {
                out.push_back({{it.data->x, it.data->y, it.data->x + it.data->width, it.data->y + it.data->height},
                               it.data->primary != 0});
            }
        }
    }
    if (out.empty()) {
        out.push_back({screen(), true});
    }
    return out;
}

std::vector<ScreenRect> X11ScreenCapture::monitors() {
    std::vector<ScreenRect> out;
    for (const Monitor& monitor : listMonitors()) {
        out.push_back(monitor.area);
    }
    return out;
}

ScreenRect X11ScreenCapture::primaryMonitor() {
    std::vector<Monitor> all = listMonitors();
    auto primary = std::find_if(all.begin(), all.end(), [](const Monitor& monitor) { return monitor.primary; });
    return primary != all.end() ? primary->area : all.front().area;
}

std::string X11ScreenCapture::titleOf(uint32_t window) {
    for (auto [property, type] : {std::pair{netWmName_, utf8String_}, std::pair{uint32_t{XCB_ATOM_WM_NAME}, uint32_t{XCB_ATOM_ANY}}}) {
        if (!property) {
            continue;
        }
        Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, property, type, 0, 1024), nullptr));
        if (reply && reply->format == 8 && xcb_get_property_value_length(reply.get()) > 0) {
            return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                               static_cast<size_t>(xcb_get_property_value_length(reply.get())));
        }
    }
    return {};
}

bool X11ScreenCapture::findWindow(const std::string& title, ScreenRect* area) {
    for (const TitledWindow& window : titledWindows()) {
        if (window.title == title) {
            *area = window.area;
            return true;
        }
    }
    return false;
}

std::vector<X11ScreenCapture::TitledWindow> X11ScreenCapture::titledWindows() {
    if (!connection_) {
        return {};
    }
    std::vector<TitledWindow> managed = managedWindows();
    return managed.empty() ? treeWindows() : managed;
}

// A window manager lists its clients bottom to top; each one's area grows by the frame it drew.
std::vector<X11ScreenCapture::TitledWindow> X11ScreenCapture::managedWindows() {
    std::vector<TitledWindow> windows;
    if (!clientStacking_) {
        return windows;
    }
    Reply<xcb_get_property_reply_t> list(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, root_, clientStacking_, XCB_ATOM_WINDOW, 0, 4096),
        nullptr));
    if (!list || list->format != 32) {
        return windows;
    }
    const auto* clients = static_cast<const xcb_window_t*>(xcb_get_property_value(list.get()));
    for (int i = xcb_get_property_value_length(list.get()) / 4 - 1; i >= 0; --i) {
        Reply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
            connection_, xcb_get_window_attributes(connection_, clients[i]), nullptr));
        std::string title =
            attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE ? titleOf(clients[i]) : "";
        Reply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, clients[i]), nullptr));
        Reply<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
            connection_, xcb_translate_coordinates(connection_, clients[i], root_, 0, 0), nullptr));
        if (title.empty() || !geometry || !origin) {
            continue;
        }
        ScreenRect area{origin->dst_x, origin->dst_y, origin->dst_x + geometry->width,
                        origin->dst_y + geometry->height};
        Reply<xcb_get_property_reply_t> extents(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, clients[i], frameExtents_, XCB_ATOM_CARDINAL, 0, 4),
            nullptr));
        if (frameExtents_ && extents && extents->format == 32 &&
            xcb_get_property_value_length(extents.get()) == 16) {
            const auto* edges = static_cast<const uint32_t*>(xcb_get_property_value(extents.get()));
            area = {area.left - static_cast<int>(edges[0]), area.top - static_cast<int>(edges[2]),
                    area.right + static_cast<int>(edges[1]), area.bottom + static_cast<int>(edges[3])};
        }
        title.resize(std::min(title.size(), kMaxTitle));
        windows.push_back({std::move(title), area});
    }
    return windows;
}

std::vector<X11ScreenCapture::TitledWindow> X11ScreenCapture::treeWindows() {
    std::vector<TitledWindow> windows;
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr));
    if (!tree) {
        return windows;
    }
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    // Topmost first; a window manager's frame holds the titled client one level down.
    for (int i = xcb_query_tree_children_length(tree.get()) - 1; i >= 0; --i) {
        xcb_window_t top = children[i];
        Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, top), nullptr));
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) {
            continue;
        }
        std::string title = titleOf(top);
        if (title.empty()) {
            Reply<xcb_query_tree_reply_t> inner(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, top), nullptr));
            const xcb_window_t* clients = inner ? xcb_query_tree_children(inner.get()) : nullptr;
            for (int c = 0; clients && title.empty() && c < xcb_query_tree_children_length(inner.get());
                 ++c) {
                title = titleOf(clients[c]);
            }
        }
        if (title.empty()) {
            continue;
        }
        Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, top), nullptr));
        if (!geometry) {
            continue;
        }
        int border = geometry->border_width * 2;
        title.resize(std::min(title.size(), kMaxTitle));
        windows.push_back({std::move(title),
                           {geometry->x, geometry->y, geometry->x + geometry->width + border,
                            geometry->y + geometry->height + border}});
    }
    return windows;
}

void X11ScreenCapture::takeEvents() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        bool resized = randrEvent_ && (event->response_type & 0x7F) == randrEvent_ + XCB_RANDR_SCREEN_CHANGE_NOTIFY;
        std::free(event);
        if (resized) {
            screen();
            dropSegment();
        }
    }
}

bool X11ScreenCapture::attachSegment(size_t bytes) {
    int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0) {
        return false;
    }
    void* memory = shmat(id, nullptr, 0);
    uint32_t segment = xcb_generate_id(connection_);
    xcb_generic_error_t* error =
        memory == reinterpret_cast<void*>(-1) ? nullptr
                                               : xcb_request_check(connection_, xcb_shm_attach_checked(connection_, segment, static_cast<uint32_t>(id), 0));
    bool attached = memory != reinterpret_cast<void*>(-1) && !error && !xcb_connection_has_error(connection_);
    std::free(error);
    // Once the server holds it the segment can go from the system's list: it vanishes with its last user,
    // so a host that is killed leaves none behind.
    shmctl(id, IPC_RMID, nullptr);
    if (!attached) {
        if (memory != reinterpret_cast<void*>(-1)) {
            shmdt(memory);
        }
        return false;
    }
    segment_ = segment;
    segmentMemory_ = static_cast<uint8_t*>(memory);
    segmentBytes_ = bytes;
    return true;
}

void X11ScreenCapture::dropSegment() {
    if (!segmentMemory_) {
        return;
    }
    if (!xcb_connection_has_error(connection_)) {
        xcb_shm_detach(connection_, segment_);
        xcb_flush(connection_);
    }
    shmdt(segmentMemory_);
    segmentMemory_ = nullptr;
    segment_ = 0;
    segmentBytes_ = 0;
}

bool X11ScreenCapture::readPart(const ScreenRect& part, const uint8_t** pixels) {
    size_t bytes = static_cast<size_t>(part.width()) * static_cast<size_t>(part.height()) * 4;
    if (segmentMemory_ && segmentBytes_ >= bytes) {
        xcb_generic_error_t* error = nullptr;
        Reply<xcb_shm_get_image_reply_t> reply(xcb_shm_get_image_reply(
            connection_,
            xcb_shm_get_image(connection_, root_, static_cast<int16_t>(part.left), static_cast<int16_t>(part.top),
                              static_cast<uint16_t>(part.width()), static_cast<uint16_t>(part.height()), kAllPlanes,
                              XCB_IMAGE_FORMAT_Z_PIXMAP, segment_, 0),
            &error));
        std::free(error);
        *pixels = segmentMemory_;
        return reply && !error;
    }
    xcb_generic_error_t* error = nullptr;
    Reply<xcb_get_image_reply_t> reply(xcb_get_image_reply(
        connection_,
        xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, static_cast<int16_t>(part.left),
                      static_cast<int16_t>(part.top), static_cast<uint16_t>(part.width()),
                      static_cast<uint16_t>(part.height()), kAllPlanes),
        &error));
    std::free(error);
    if (!reply || static_cast<size_t>(xcb_get_image_data_length(reply.get())) < bytes) {
        return false;
    }
    plain_.assign(xcb_get_image_data(reply.get()), xcb_get_image_data(reply.get()) + bytes);
    *pixels = plain_.data();
    return true;
}

bool X11ScreenCapture::grab(const ScreenRect& area, uint8_t* out) {
    if (!connection_ || xcb_connection_has_error(connection_)) {
        return false;
    }
    takeEvents();
    if (grabOnScreen(area, out)) {
        return true;
    }
    // A size change that the server made after the last look at its events fails the read: look again.
    ScreenRect before = screen_;
    if (xcb_connection_has_error(connection_) || screen() == before) {
        return false;
    }
    dropSegment();
    return grabOnScreen(area, out);
}

bool X11ScreenCapture::grabOnScreen(const ScreenRect& area, uint8_t* out) {
    ScreenRect part = area.intersected(screen_);
    if (!(part == area)) {
        std::memset(out, 0, static_cast<size_t>(area.width()) * static_cast<size_t>(area.height()) * 4);
    }
    if (part.isEmpty()) {
        return true;
    }
    if (hasShm_ && !segmentMemory_) {
        attachSegment(static_cast<size_t>(area.width()) * static_cast<size_t>(area.height()) * 4);
    }
    const uint8_t* pixels = nullptr;
    if (!readPart(part, &pixels)) {
        return false;
    }
    copyRows(pixels, part, area, out);
    return true;
}

void X11ScreenCapture::drawPointer(const ScreenRect& area, uint8_t* out) {
    if (!hasFixes_ || !connection_ || xcb_connection_has_error(connection_)) {
        return;
    }
    Reply<xcb_xfixes_get_cursor_image_reply_t> cursor(
        xcb_xfixes_get_cursor_image_reply(connection_, xcb_xfixes_get_cursor_image(connection_), nullptr));
    if (!cursor || xcb_xfixes_get_cursor_image_cursor_image_length(cursor.get()) < cursor->width * cursor->height) {
        return;
    }
    ScreenRect box{cursor->x - cursor->xhot, cursor->y - cursor->yhot, 0, 0};
    box.right = box.left + cursor->width;
    box.bottom = box.top + cursor->height;
    ScreenRect over = box.intersected(area);
    const uint32_t* image = xcb_xfixes_get_cursor_image_cursor_image(cursor.get());
    for (int y = over.top; y < over.bottom; ++y) {
        for (int x = over.left; x < over.right; ++x) {
            // The cursor's pixels carry premultiplied alpha.
            uint32_t source = image[(y - box.top) * cursor->width + (x - box.left)];
            uint32_t alpha = source >> 24;
            uint8_t* pixel = out + (static_cast<size_t>(y - area.top) * static_cast<size_t>(area.width()) + static_cast<size_t>(x - area.left)) * 4;
            for (int c = 0; c < 3; ++c) {
                uint32_t from = (source >> (8 * c)) & 0xFF;
                pixel[c] = static_cast<uint8_t>(std::min<uint32_t>(255, from + pixel[c] * (255 - alpha) / 255));
            }
        }
    }
}

}  // namespace os
