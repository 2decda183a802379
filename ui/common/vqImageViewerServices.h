#pragma once

#include "runtime/vqServiceSlot.h"

#include <cstddef>
#include <string>
#include <vector>

class CImageCellInfo;

// What a tapped picture of a content asks of higher subsystems: the image viewer screen (the viewer
// subsystem provides it) and running a picture's link as an internal URI (the application object).
class vqImageViewerServices {
public:
    static constexpr const char* kServiceName = "vqImageViewerServices";
    virtual ~vqImageViewerServices() = default;

    // Pushes the viewer screen over the running scene with the cells, showing cells[start] first.
    virtual bool ShowImageViewer(const std::vector<CImageCellInfo*>& /*cells*/, size_t /*start*/) {
        return false;
    }
    // The link has passed IsOpenableUrl; what an internal link may do is decided where it runs.
    virtual bool RunImageLink(const std::string& /*uri*/) { return false; }
};

inline vqImageViewerServices& GetImageViewerServices() {
    return vqServiceSlot<vqImageViewerServices>::get();
}
