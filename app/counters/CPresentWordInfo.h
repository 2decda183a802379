#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <string>

class vqJson;

// A ready-made message the user can send, for example with a gift.
class CPresentWordInfo : public cocos2d::CCObject {
public:
    // Absent members read as 0 or empty; always true.
    virtual bool ParseJson(vqJson* json);
    virtual bool ToJson(vqJson* json) const;

    // Seconds; kept as the 32-bit number the list is stored with.
    int64_t m_nTime = 0;
    std::string m_strContent;
    int m_nType = 0;
};
