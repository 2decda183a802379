#pragma once

// A client of the test's X server that paints what capture tests look for: a full-screen window with a
// pattern whose every pixel is known, titled windows of one colour, the pointer moved through XTest.

#include "testing/X11TestMonitors.h"

#include <xcb/randr.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace vqtest {

class X11TestScreen {
public:
    // Blue, green and red of the pattern at (x, y); `shift` changes every pixel (a new frame).
    static uint32_t patternAt(int x, int y, int shift = 0) {
        uint32_t blue = static_cast<uint32_t>(x * 7 + y * 13 + shift) & 0xFF;
        uint32_t green = static_cast<uint32_t>(x + shift) & 0xFF;
        uint32_t red = static_cast<uint32_t>(y) & 0xFF;
        return blue | green << 8 | red << 16;
    }

    X11TestScreen() {
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_)) {
            return;
        }
        screen_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    }
    ~X11TestScreen() { xcb_disconnect(connection_); }
    bool ok() const { return screen_ != nullptr; }
    int width() const { return screen_->width_in_pixels; }
    int height() const { return screen_->height_in_pixels; }

    // A window over the whole screen showing the pattern.
    void paintPattern(int shift = 0) {
        if (!patternWindow_) {
            patternWindow_ = makeWindow(0, 0, width(), height(), 0);
        }
        std::vector<uint32_t> row(static_cast<size_t>(width()));
        constexpr int kRows = 64;  // each request well under the server's limit
        std::vector<uint32_t> block(static_cast<size_t>(width()) * kRows);
        for (int top = 0; top < height(); top += kRows) {
            int rows = std::min(kRows, height() - top);
            for (int y = 0; y < rows; ++y) {
                for (int x = 0; x < width(); ++x) {
                    block[static_cast<size_t>(y * width() + x)] = patternAt(x, top + y, shift);
                }
            }
            xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, patternWindow_, gc_, static_cast<uint16_t>(width()),
                          static_cast<uint16_t>(rows), 0, static_cast<int16_t>(top), 0, screen_->root_depth,
                          static_cast<uint32_t>(rows * width() * 4), reinterpret_cast<const uint8_t*>(block.data()));
        }
        sync();
    }

    // A mapped top-level window of one colour (0xRRGGBB) with a UTF-8 title, marked as a window of
    // process pid when that is not 0.
    uint32_t titledWindow(const std::string& title, int x, int y, int w, int h, uint32_t colour, uint32_t pid = 0) {
        uint32_t window = makeWindow(x, y, w, h, colour);
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8,
                            static_cast<uint32_t>(title.size()), title.data());
        if (pid) {
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 32,
                                1, &pid);
        }
        sync();
        return window;
    }

    void destroyWindow(uint32_t window) {
        xcb_destroy_window(connection_, window);
        sync();
    }

    // The pixels (0xRRGGBB) of a window's area, row by row; empty when the server cannot read them.
    std::vector<uint32_t> pixels(uint32_t window, int x, int y, int w, int h) {
        xcb_get_image_reply_t* reply = xcb_get_image_reply(
            connection_,
            xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, static_cast<int16_t>(x),
                          static_cast<int16_t>(y), static_cast<uint16_t>(w), static_cast<uint16_t>(h), ~0u),
            nullptr);
        std::vector<uint32_t> out;
        if (reply && xcb_get_image_data_length(reply) == w * h * 4) {
            const auto* data = reinterpret_cast<const uint32_t*>(xcb_get_image_data(reply));
            for (int i = 0; i < w * h; ++i) {
                out.push_back(data[i] & 0xFFFFFF);
            }
        }
        std::free(reply);
        return out;
    }

    void movePointer(int x, int y) {
        xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, screen_->root, static_cast<int16_t>(x),
                            static_cast<int16_t>(y), 0);
        sync();
    }

    // Splits the screen into monitors side by side of the given widths; false when the server cannot.
    bool setMonitors(const std::vector<int>& widths, size_t primary = 0) {
        return setTestMonitors(widths, height(), primary);
    }
    bool setScreenSize(int width, int height) { return setTestScreenSize(width, height); }

    // Takes back the monitors setMonitors made.
    void clearMonitors(size_t count) {
        for (size_t i = 0; i < count; ++i) {
            xcb_randr_delete_monitor(connection_, screen_->root, atom(("TEST-" + std::to_string(i)).c_str()));
        }
        sync();
    }

    void sync() { std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)); }

private:
    uint32_t makeWindow(int x, int y, int w, int h, uint32_t colour) {
        uint32_t window = xcb_generate_id(connection_);
        uint32_t values[] = {colour, 1};
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, screen_->root, static_cast<int16_t>(x),
                          static_cast<int16_t>(y), static_cast<uint16_t>(w), static_cast<uint16_t>(h), 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen_->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
        xcb_map_window(connection_, window);
        if (!gc_) {
            gc_ = xcb_generate_id(connection_);
            xcb_create_gc(connection_, gc_, window, 0, nullptr);
        }
        sync();
        return window;
    }

    uint32_t atom(const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        uint32_t value = reply ? reply->atom : 0;
        std::free(reply);
        return value;
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_screen_t* screen_ = nullptr;
    uint32_t patternWindow_ = 0;
    uint32_t gc_ = 0;
};

}  // namespace vqtest
