#include "SyncScreenSvr/input/vqCaptureArea.h"

#include "SyncScreenSvr/input/vqInputDeviceOptions.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

int offsetWithin(int offset, int size) {
    return std::llabs(static_cast<long long>(offset)) <= size ? offset : 0;
}

}  // namespace

vqCaptureRect vqCaptureArea::choose(int width, int height, vqScreenCaptureOptions* options) {
    if (width <= 0 || height <= 0) {
        return {};
    }
    int x = offsetWithin(options->offset_x, width);
    int y = offsetWithin(options->offset_y, height);
    int viewWidth = width;
    int viewHeight = height;
    if (options->view_width != 0 || options->view_height != 0) {
        if (options->view_width == 0) {
            options->view_width = static_cast<int>(int64_t{options->view_height} * width / height);
        } else if (options->view_height == 0) {
            options->view_height = static_cast<int>(int64_t{options->view_width} * height / width);
        }
        viewWidth = std::min(width, options->view_width);
        viewHeight = std::min(height, options->view_height);
    }
    vqCaptureRect wanted{x, y, x + viewWidth, y + viewHeight};
    return wanted.intersected({0, 0, width, height});
}
