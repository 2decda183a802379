#pragma once

#include "base/vqJson.h"
#include "engine/core/CCObject.h"

namespace cocos2d {
class CCArray;
}

#include <memory>
#include <string>

// A picture of a content item: its path, size, and the link and video it may carry.
class CImageRscInfo : public cocos2d::CCObject {
public:
    static CImageRscInfo* create() {
        auto* info = new CImageRscInfo();
        info->autorelease();
        return info;
    }

    ~CImageRscInfo() override;

    // Reads "rsc", "w", "h", "url" and a copy of "video"; true only with a path and both sizes.
    bool InitFromJson(vqJson* item);
    // Writes the same; without keepLocal the written video copy loses its "local" (the record keeps it).
    bool SaveToJson(vqJson* item, bool keepLocal) const;

    std::string rsc;
    int width = 0;
    int height = 0;
    std::string url;
    void* userPointer = nullptr;
    int userValue = 0;
    std::unique_ptr<vqJson> video;
    // The nodes drawn over the picture (CImageInnerNodeInfo), retained; null until the first.
    cocos2d::CCArray* children = nullptr;
};
