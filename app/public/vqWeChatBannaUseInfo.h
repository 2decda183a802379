#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <string>

// One member who may not speak in a zone's chat.
class vqWeChatBannaUseInfo : public cocos2d::CCObject {
public:
    int m_nUserId = 0;
    // Seconds; -1 without end.
    int64_t m_nBlockTime = 0;
    std::string m_strUserName;
    // The pinyin initials of the user name, which the list is sorted by.
    std::string m_strInitials;
};
