#pragma once

#include "engine/core/CCObject.h"

#include <string>

class vqJson;

// One entry of a resource's audit log: who reviewed it, when, and whether it passed (200).
class CRscAuditHistroyInfo : public cocos2d::CCObject {
public:
    static constexpr int kPassed = 200;

    // Autoreleased, from one object of the log's "data".
    static CRscAuditHistroyInfo* create(vqJson* entry);

    int templateId = 0;
    int opUser = 0;
    int opState = 0;
    std::string timeText;  // the day of "in_time", "yyyy-mm-dd"
};
