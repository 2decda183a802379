#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <string>

// A record list's pending query: what the conversation asked for, answered once the records are there.
class vqQueryRecordInfo : public cocos2d::CCObject {
public:
    enum Kind { kPageNextTo = 3, kUnreadWindow = 5, kWindowAround = 6 };
    static constexpr int kDirectionNewer = -1;

    int kind = kUnreadWindow;
    int count = 10;
    int64_t positionTime = 0;
    std::string anchorCbId;
    int direction = 0;
    bool cancelled = false;
};
