#pragma once

#include "engine/core/CCObject.h"

#include <string>

// What opens one wrong-question book, handed over as "HWExtraInfo": the area, school, class or user the
// book is of, and whether it opens on its list of items.
class CHWWrongExtraInfo : public cocos2d::CCObject {
public:
    CHWWrongExtraInfo() = default;
    CHWWrongExtraInfo(int areaId, int areaType, const std::string& areaName, bool openDetail, int userId)
        : areaId(areaId), areaType(areaType), areaName(areaName), openDetail(openDetail), userId(userId) {}
    CHWWrongExtraInfo(const CHWWrongExtraInfo& other)
        : cocos2d::CCObject(),
          areaId(other.areaId),
          areaType(other.areaType),
          areaName(other.areaName),
          openDetail(other.openDetail),
          userId(other.userId) {}
    CHWWrongExtraInfo& operator=(const CHWWrongExtraInfo& other) {
        areaId = other.areaId;
        areaType = other.areaType;
        areaName = other.areaName;
        openDetail = other.openDetail;
        userId = other.userId;
        return *this;
    }

    int areaId = 0;
    // 1 to 3 area levels, 4 a school, 5 a class, 6 a user's own book; 0 none.
    int areaType = 0;
    std::string areaName;
    bool openDetail = false;
    int userId = 0;
};
