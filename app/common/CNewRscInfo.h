#pragma once

#include "engine/core/CCObject.h"

#include <string>

// A teaching resource as its screens hand it to the notice composer (the named value "RscInfo"): the
// title, the content JSON text (with a "video" member), the JSON text of its type's members, its video
// reference and its state (200: the video is ready).
class CNewRscInfo : public cocos2d::CCObject {
public:
    static constexpr int kReadyState = 200;

    static CNewRscInfo* create() {
        auto* info = new CNewRscInfo();
        info->autorelease();
        return info;
    }

    std::string title;
    std::string content;
    std::string typeJson;
    std::string videoRef;
    int resState = 0;
};
