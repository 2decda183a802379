#pragma once

#include "engine/core/CCObject.h"

// The filter of one talent-show home scene: a school, class, user or single work; 0 is no limit.
class CNewArtShowLimit : public cocos2d::CCObject {
public:
    static CNewArtShowLimit* create() {
        auto* limit = new CNewArtShowLimit();
        limit->autorelease();
        return limit;
    }
    bool IsSet() const { return school_id != 0 || class_id != 0 || user_id != 0 || talent_id != 0; }

    int school_id = 0;
    int class_id = 0;
    int user_id = 0;
    int talent_id = 0;
};
