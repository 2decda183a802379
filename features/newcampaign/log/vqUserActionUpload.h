#pragma once

#include "engine/core/CCObject.h"

#include <string>

// Reports how long the user stays in a part of the campaign app: an online-time action every 5 seconds
// from Start, a leave action at Stop. Replies are not read. The owner stops it before it goes.
class vqUserActionUpload : public cocos2d::CCObject {
public:
    enum ActionLogAction { kActionOpen = 2, kActionOnline = 5, kActionLeave = 6 };
    static constexpr float kInterval = 5.0f;

    // The first argument is not read.
    bool Start(int ignored, int subId, const std::string& resId);
    bool Stop();
    void Tick(float dt);
    void Send(int action, int subId, int onlineTime, const std::string& resId);

    int appId = 0;
    int subId = 0;
    std::string resId;
};
