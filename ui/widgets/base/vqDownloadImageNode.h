#pragma once

#include "engine/core/CCNode.h"
#include "engine/core/ccTypes.h"
#include "runtime/CVQEvent.h"
#include "runtime/vqServiceSlot.h"

#include <string>

// A node that shows a picture named by a local path, a resource reference or a URL, fetching it in the
// background. It reports through `event`: id 2 when the picture has arrived, 101 on progress, other ids
// for the rest of its transfer (p1 the node). The transfer nodes' subsystem provides it.
class vqDownloadImageNode : public cocos2d::CCNode {
public:
    static constexpr int kEventArrived = 2;
    static constexpr int kEventProgress = 101;

    // Shows the picture in a box of `size`; a natural size of 0 is unknown. False when the path cannot
    // name a picture.
    virtual bool InitImage(const cocos2d::CCSize& size, const std::string& path, int width, int height,
                           const cocos2d::ccColor3B& placeholder) = 0;
    // The same, keeping the fetched picture under cacheFile.
    virtual bool InitWithCacheFile(const cocos2d::CCSize& size, const std::string& path,
                                   const std::string& cacheFile) = 0;
    // Shows another picture in the same node, the shown one gone at once (start it with StartTask). False,
    // changing nothing, while the node's own picture is still on its way: its late arrival would show the
    // old picture over the new one's place. Nodes that cannot answer false.
    virtual bool ShowAnother(const cocos2d::CCSize& /*size*/, const std::string& /*path*/, int /*width*/,
                             int /*height*/, const cocos2d::ccColor3B& /*placeholder*/) {
        return false;
    }
    virtual void SetDeferredStart(bool deferred) = 0;
    // Fills the box with the middle of the picture instead of fitting the whole picture in; set before
    // the picture arrives.
    virtual void SetCropToFill(bool crop) = 0;
    // A picture of the user's own content may be a file of this computer, shown where it is; a path from
    // anywhere else is never read. Set before the task starts.
    virtual void SetOwnContent(bool own) = 0;
    virtual bool StartTask() = 0;
    virtual void SetPictureOpacity(cocos2d::GLubyte opacity) = 0;
    // Whether the transfer has finished and the picture is there.
    virtual bool HasArrived() const = 0;
    // Shows the arrived picture again after its texture was dropped.
    virtual void ShowPictureAgain() = 0;
    // The pixel size of the shown picture; (0, 0) until it is known.
    virtual cocos2d::CCSize GetPictureSize() const = 0;
    // The picture's file on this computer once it has arrived.
    virtual std::string GetLocalPath() const = 0;

    CVQEvent event;
};

class vqDownloadImageNodeServices {
public:
    static constexpr const char* kServiceName = "vqDownloadImageNodeServices";
    virtual ~vqDownloadImageNodeServices() = default;

    // A new autoreleased node; null when none can be made (until its subsystem registers, none is).
    virtual vqDownloadImageNode* CreateDownloadImageNode() { return nullptr; }
};

inline vqDownloadImageNodeServices& GetDownloadImageNodeServices() {
    return vqServiceSlot<vqDownloadImageNodeServices>::get();
}
