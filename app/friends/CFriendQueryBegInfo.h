#pragma once

#include "engine/core/CCObject.h"

#include <string>

class vqJson;

// One friend request, sent or received.
class CFriendQueryBegInfo : public cocos2d::CCObject {
public:
    // Reads every key; absent ones are 0 or "". Always true.
    virtual bool ParseJson(vqJson* json);
    virtual bool ToJson(vqJson* json);

    int m_nAskId = 0;
    int m_nUserId = 0;
    int m_nOppUserId = 0;
    int m_nAskType = 0;
    int m_nAskState = 0;
    std::string m_strRemark;
    int m_nTag = 0;
    int m_nInTime = 0;
};
