#pragma once

#include <cstdint>

// A native tool window drawn over the main window. Destroying the object destroys its window only.
class CToolWindow {
public:
    virtual ~CToolWindow() = default;

    // owner: the window it stays above, null for none. False when the window could not be made.
    virtual bool Create(int style, int x, int y, int width, int height, void* owner, int extendedStyle) = 0;
    // Every message of the window comes here.
    virtual intptr_t WindowProc(int message, intptr_t wParam, intptr_t lParam) = 0;
};
