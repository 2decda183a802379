#pragma once

#include "engine/core/CCObject.h"

namespace cocos2d {
class CCArray;
}
class CHWItemInfo;
class CHWClassStatInfo;

// One item's results as the item view shows them: the item, the class row it is read for, and the
// pupils' answers once they arrived.
class CHWItemShowInfo : public cocos2d::CCObject {
public:
    static CHWItemShowInfo* create(CHWItemInfo* item, CHWClassStatInfo* classStat);
    ~CHWItemShowInfo() override;

    bool isOwner = false;
    int viewIndex = 0;
    // Whether the view lists the class's pupils who gave no answer.
    bool viewFlag = false;
    CHWClassStatInfo* classStat = nullptr;  // retained, may be null
    CHWItemInfo* item = nullptr;            // retained
    // CHWStuAnswer entries, owned.
    cocos2d::CCArray* answers = nullptr;

protected:
    CHWItemShowInfo() = default;
};
