#pragma once

#include "engine/core/CCObject.h"

#include <string>

class vqJson;

// A teaching resource as its screens hand it to the notice composer (the named value "RscInfo") and to a
// flip-class homework made from it: its id, the title, the content JSON text (with a "video" member, and a
// member named after its kind's word), the JSON text of its type's members, its kind (one bit, whose word
// the resource library gives), its video reference and its state (200: the video is ready).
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

    int id = 0;
    int type = 0;
    std::string title;
    std::string content;
    std::string typeJson;
    std::string videoRef;
    int resState = 0;
};
