#pragma once

namespace engine::gl {

// Asks EGL to keep the current draw surface's pixels across swaps, so a frame may redraw only the part
// of it that changed. False when the surface's configuration cannot keep them (frames then redraw whole).
bool keepCurrentSurfaceAcrossSwaps();

}  // namespace engine::gl
