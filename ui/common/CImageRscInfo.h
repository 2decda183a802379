#pragma once

#include "base/vqJson.h"
#include "engine/core/CCObject.h"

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

    std::string path;
    int width = 0;
    int height = 0;
    std::string url;
    std::unique_ptr<vqJson> video;
};
