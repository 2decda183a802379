#pragma once

#include <vector>

namespace vqtest {

// Defines monitors "TEST-0", "TEST-1", ... side by side of the given widths on $DISPLAY; false when the
// server does not list them afterwards. (Through Xlib: xcb's request for it reads past its argument.)
bool setTestMonitors(const std::vector<int>& widths, int height);

}  // namespace vqtest
