#pragma once

namespace engine::gl {

// Mesa's software renderer starts one rasteriser thread per CPU and wakes every one of them for each
// frame, however little the frame draws: on a machine of many cores that hand-over costs more CPU than the
// drawing itself (a video frame shown small), while a handful of threads draws a whole window in time.
// Sets the count to kSoftwareRasterThreads (or the CPUs there are, when fewer) unless the user has set it;
// call before the first GL display of the process is opened. Drivers of real GPUs ignore it.
inline constexpr unsigned int kSoftwareRasterThreads = 4;
void limitSoftwareRasterThreads();

}  // namespace engine::gl
