#pragma once

#include "engine/core/CCObject.h"

#include <vector>

// One class's pupils whose parents receive homework by text message: those registered on the server and
// those checked now.
class CTextSmsZone : public cocos2d::CCObject {
public:
    static CTextSmsZone* create(int zoneId);

    // The share of a class that may be registered, from the "TextSms" setting, clamped to 0..100.
    static int LimitPercent(int setting);
    // chosen of listed pupils (whole percent) is more than the limit; a class without listed pupils never is.
    static bool ExceedsLimit(int chosen, int listed, int limitPercent);
    // The chosen pupils differ from the saved ones, in any order.
    bool IsChanged() const;

    int zoneId = 0;
    std::vector<int> savedUsers;
    std::vector<int> chosenUsers;
};
