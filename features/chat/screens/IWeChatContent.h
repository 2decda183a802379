#pragma once

#include "engine/core/CCObject.h"

#include <string>

// What the conversation asks of a message's bubble node: show the state of its record's transfer and
// report to the screen (code 0 ready to send, 1 the user asked to send a failed record again) one frame
// after the cause, never from inside the call that caused it.
class IWeChatContent {
public:
    enum ResourceState { kRunning = 0, kFailed = 1, kDone = 2 };
    enum Report { kReady = 0, kRetry = 1 };
    using ResourceCallback = void (cocos2d::CCObject::*)(const std::string& key, int code);

    virtual ~IWeChatContent() = default;

    virtual void onResourceState(int state) = 0;
    virtual int resourceState() const = 0;
    // The target is retained until the callback is cleared (a null target clears it).
    virtual void setResourceCallback(cocos2d::CCObject* target, ResourceCallback callback,
                                     const std::string& key) = 0;
    // A tap on the bubble: the node's own action.
    virtual void onTapped() = 0;
};
