#pragma once

#include "runtime/CVQEvent.h"
#include "runtime/vqServiceSlot.h"

#include <cstddef>
#include <string>
#include <vector>

namespace cocos2d {
class CCArray;
class CCNode;
}
class CImageCellInfo;

// The pictures a viewer opens on: each picture once, in order, the first shown at start; the view mode
// (0 view and save, 1 delete, 2 select); document mode turns every page together and stores no
// rotation; the viewer's events go to the event handler when one is set (its target is kept alive by the
// viewer).
struct vqImageViewerRequest {
    std::vector<CImageCellInfo*> cells;
    size_t start = 0;
    int viewMode = 0;
    bool documentMode = false;
    cocos2d::CCObject* eventTarget = nullptr;
    SEL_EventHandler eventHandler = nullptr;
    // The caller's bar in the size panel's place (the viewer holds it).
    cocos2d::CCNode* bottomPanel = nullptr;
};

// What a tapped picture of a content asks of higher subsystems: the image viewer screen (the viewer
// subsystem provides it) and running a picture's link as an internal URI (the application object).
class vqImageViewerServices {
public:
    static constexpr const char* kServiceName = "vqImageViewerServices";
    virtual ~vqImageViewerServices() = default;

    // Pushes the viewer screen over the running scene. Answers the viewer's own list of the records
    // (autoreleased), from which the user's deletions are read once the viewer has closed; null when
    // nothing was shown.
    virtual cocos2d::CCArray* ShowImageViewer(const vqImageViewerRequest& /*request*/) { return nullptr; }
    // The link has passed IsOpenableUrl; what an internal link may do is decided where it runs.
    virtual bool RunImageLink(const std::string& /*uri*/) { return false; }
};

inline vqImageViewerServices& GetImageViewerServices() {
    return vqServiceSlot<vqImageViewerServices>::get();
}
