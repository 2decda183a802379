#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <string>

class vqJson;

// One comment or reply of a content item.
class CCommonCommentInfo : public cocos2d::CCObject {
public:
    static CCommonCommentInfo* create();

    // Reads the reply record; false when it names no author. Missing or mistyped members read as 0 or "".
    virtual bool Parse(vqJson* json);

    int m_replyId = 0;
    // Seconds, less the local time-zone offset.
    int64_t m_replyTime = 0;
    int m_replyUser = 0;
    std::string m_body;
    // The other party of the conversation; 0 when that is the author.
    int m_otherUser = 0;
};
