#pragma once

#include <cstddef>
#include <vector>

namespace vqtest {

// Defines monitors "TEST-0", "TEST-1", ... side by side of the given widths on $DISPLAY, the one at
// index primary marked primary; false when the server does not list them afterwards. (Through Xlib:
// xcb's request for it reads past its argument.)
bool setTestMonitors(const std::vector<int>& widths, int height, size_t primary = 0);

// Changes the size of $DISPLAY's screen, as a user who picks another resolution does: the outputs are
// switched off first (a screen may not shrink below what they show) and back on where the new size is one
// of their modes. False when the server keeps its old size.
bool setTestScreenSize(int width, int height);

}  // namespace vqtest
