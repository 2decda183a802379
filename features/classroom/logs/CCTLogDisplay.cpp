#include "features/classroom/logs/CCTLogDisplay.h"

#include "base/vqJson.h"
#include "engine/core/CCFileUtils.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/common/vqSessionUserServices.h"

#include <cstdint>

float CCTLogDisplay::NoteFontSize() {
    const float size =
        static_cast<float>(reinterpret_cast<intptr_t>(GetGlobalParam("UserDefineNoteFontSize")));
    return size < 0.1f ? kDefaultNoteFontSize * DesignScale() : size;
}

float CCTLogDisplay::DesignScale() {
    return GetScreenStateServices().GetDesignScale();
}

bool CCTLogDisplay::IsHighlighted(int userId) {
    vqSessionUserServices& user = GetSessionUserServices();
    return userId == user.GetUserId() || user.IsFriendRelMode201(userId);
}

std::string CCTLogDisplay::Name(int userId) {
    return GetNameServices().GetDisplayName(userId, false, true, nullptr);
}

std::string CCTLogDisplay::ToolText(const char* key) {
    cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
    const std::string path = files ? files->fullPathForFilename("ui/teachtool/rsc.json") : std::string();
    vqJson texts;
    if (path.empty() || !texts.loadFromFile(path.c_str()))
        return std::string();
    return texts.getString(key, "");
}
