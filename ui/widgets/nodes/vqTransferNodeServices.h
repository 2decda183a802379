#pragma once

#include "runtime/vqServiceSlot.h"

#include <string>

namespace cocos2d {
class CCNode;
class CCObject;
}

// What the attachment nodes ask of the viewers' subsystem: a picture node shown full size in the picture
// viewer, and a document previewed over the current screen for its owner (whose going drops the preview's
// answers). Until it registers, nothing is shown.
class vqTransferNodeServices {
public:
    static constexpr const char* kServiceName = "vqTransferNodeServices";
    virtual ~vqTransferNodeServices() = default;

    // The node (a picture node downloading the full picture) is shown in the viewer; false when it is not.
    virtual bool ShowImageNodeInViewer(cocos2d::CCNode* /*node*/) { return false; }
    virtual bool ShowDocumentPreview(cocos2d::CCObject* /*owner*/, const std::string& /*reference*/,
                                     const std::string& /*name*/) {
        return false;
    }
};

inline vqTransferNodeServices& GetTransferNodeServices() {
    return vqServiceSlot<vqTransferNodeServices>::get();
}
