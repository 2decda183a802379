#pragma once

#include <cstdint>
#include <string>

struct xcb_connection_t;

// The host's windows as the X server knows them, over a connection of our own (errors come back with
// the replies; a lost server or a window that went away only fails the call).
class vqOutputWindowLookup {
public:
    struct Window {
        uint32_t id = 0;
        int width = 0;
        int height = 0;
    };

    vqOutputWindowLookup() = default;
    vqOutputWindowLookup(const vqOutputWindowLookup&) = delete;
    vqOutputWindowLookup& operator=(const vqOutputWindowLookup&) = delete;
    ~vqOutputWindowLookup();

    // The shown top-level window titled title: one of this process's (_NET_WM_PID) when there is one, so
    // that two hosts on one display never paint into each other's window, else another's. False without
    // an X server or such a window.
    bool find(const std::string& title, Window* out);
    // Whether the window still exists.
    bool exists(uint32_t window);

private:
    bool connect();
    std::string titleOf(uint32_t window);
    uint32_t processOf(uint32_t window);
    uint32_t atom(const char* name);

    xcb_connection_t* connection_ = nullptr;
    uint32_t root_ = 0;
};
