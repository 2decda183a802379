#pragma once

#include "engine/core/CCArray.h"
#include "ui/common/CImageCellInfo.h"
#include "ui/common/vqImageViewerServices.h"

#include <cstddef>
#include <string>

namespace vqtest {

// The image viewer in delete mode as a test scripts it: it hands back its pages without the one the user
// deleted, and records where it started and in which mode.
class DeletingImageViewer : public vqImageViewerServices {
public:
    cocos2d::CCArray* ShowImageViewer(const vqImageViewerRequest& request) override {
        start = request.start;
        mode = request.viewMode;
        cocos2d::CCArray* kept = cocos2d::CCArray::create();
        for (CImageCellInfo* cell : request.cells) {
            if (cell->path != deleted)
                kept->addObject(cell);
        }
        return kept;
    }

    std::string deleted;
    size_t start = 0;
    int mode = -1;
};

}  // namespace vqtest
