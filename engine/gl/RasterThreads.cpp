#include "engine/gl/RasterThreads.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

namespace engine::gl {

void limitSoftwareRasterThreads() {
    const unsigned int cpus = std::thread::hardware_concurrency();
    if (cpus == 0)
        return;
    // The last argument 0 keeps a count the user gave.
    setenv("LP_NUM_THREADS", std::to_string(std::min(cpus, kSoftwareRasterThreads)).c_str(), 0);
}

}  // namespace engine::gl
