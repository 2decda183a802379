/*
 * Shrinks a size by one common factor until both sides fit.
 */
#include "engine/sdl/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

WindowSize fitWindow(WindowSize wanted, WindowSize area) {
    if (wanted.width <= 0 || wanted.height <= 0 || area.width <= 0 || area.height <= 0)
        return wanted;
    if (wanted.width <= area.width && wanted.height <= area.height)
        return wanted;
    // The tighter side decides: 1600x1200 in 1280x1024 gives 0.8 and 0.853, so 0.8 and 1280x960.
    double scale = std::min(static_cast<double>(area.width) / wanted.width,
                            static_cast<double>(area.height) / wanted.height);
    // Rounded down, so the shrunk side never passes the area's edge.
    int width = std::max(1, static_cast<int>(std::floor(wanted.width * scale)));
    // Without the lower bound a thin window would vanish: 4000x2 in 1000x1000 becomes 1000x1.
    int height = std::max(1, static_cast<int>(std::floor(wanted.height * scale)));
    return {std::min(width, area.width), std::min(height, area.height)};
}

}  // namespace engine::sdl
