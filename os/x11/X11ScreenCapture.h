#pragma once

#include "os/ScreenRect.h"

#include <cstdint>
#include <string>
#include <vector>

struct xcb_connection_t;

namespace os {

// The screen as an X server shows it, read over a connection of our own (the host's connection and its
// error handlers are never touched: every request's error comes back with its reply, and a lost server
// only fails the call). Pixels come through one shared-memory segment reused for every picture (a plain
// image read when the server has no MIT-SHM); a change of the screen's size makes a new one.
class X11ScreenCapture {
public:
    X11ScreenCapture() = default;
    X11ScreenCapture(const X11ScreenCapture&) = delete;
    X11ScreenCapture& operator=(const X11ScreenCapture&) = delete;
    ~X11ScreenCapture();

    // Connects to $DISPLAY; false (with the reason) without an X server or at a depth other than 24/32.
    // True at once while connected.
    bool connect(std::string* why);
    // The monitors in the server's order (the whole screen when it lists none).
    std::vector<ScreenRect> monitors();
    // The monitor the server calls primary, else the first one (the whole screen when it lists none).
    ScreenRect primaryMonitor();
    // The whole screen, as it is now.
    ScreenRect screen();
    // The on-screen area of the top-level window titled title (its frame included).
    bool findWindow(const std::string& title, ScreenRect* area);
    struct TitledWindow {
        std::string title;  // the client's, up to kMaxTitle bytes
        ScreenRect area;    // the frame's, when a window manager framed it
    };
    static constexpr size_t kMaxTitle = 1024;
    // The mapped top-level windows that have a title, topmost first: the window manager's clients with
    // their frames, or without a window manager the root window's mapped children.
    std::vector<TitledWindow> titledWindows();
    // Reads area (screen pixels) into out, area.width() x area.height() x 4 bytes in blue, green, red,
    // alpha; the part of area no longer on the screen is black. False when the server failed.
    bool grab(const ScreenRect& area, uint8_t* out);
    // Blends the pointer into a picture of area when it lies over it.
    void drawPointer(const ScreenRect& area, uint8_t* out);

private:
    struct Monitor {
        ScreenRect area;
        bool primary = false;
    };
    std::vector<Monitor> listMonitors();
    void takeEvents();
    bool grabOnScreen(const ScreenRect& area, uint8_t* out);
    bool attachSegment(size_t bytes);
    void dropSegment();
    bool readPart(const ScreenRect& part, const uint8_t** pixels);
    std::string titleOf(uint32_t window);
    std::vector<TitledWindow> managedWindows();
    std::vector<TitledWindow> treeWindows();

    xcb_connection_t* connection_ = nullptr;
    uint32_t root_ = 0;
    ScreenRect screen_;
    bool hasShm_ = false;
    bool hasFixes_ = false;
    uint8_t randrEvent_ = 0;  // 0 without RandR
    uint32_t segment_ = 0;    // the server's id of the attached segment, 0 when none
    uint8_t* segmentMemory_ = nullptr;
    size_t segmentBytes_ = 0;
    std::vector<uint8_t> plain_;  // the last image read without shared memory
    uint32_t utf8String_ = 0;
    uint32_t netWmName_ = 0;
    uint32_t clientStacking_ = 0;
    uint32_t frameExtents_ = 0;
};

}  // namespace os
