#pragma once

#include "engine/core/CCObject.h"

#include <string>

class vqJson;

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

    // The item a notice shows of the resource, read into parsed: the member of the type named typeName
    // (its "video" when it holds one); without a type name the content's "video" once the video is ready.
    // Null when there is none.
    vqJson* SharedItem(const std::string& typeName, vqJson& parsed) const;

    std::string title;
    std::string content;
    std::string typeJson;
    std::string videoRef;
    int resState = 0;
};
