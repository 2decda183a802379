#pragma once

#include "engine/core/ccTypes.h"
#include "runtime/vqServiceSlot.h"

#include <string>

// The desktop's small always-on-top notice window, for short notices while the client window is hidden
// or covered. The program registers the native window at start-up; without one (or without a display)
// nothing is shown.
class vqNoticeWindowServices {
public:
    static constexpr const char* kServiceName = "vqNoticeWindowServices";
    virtual ~vqNoticeWindowServices() = default;

    // Shows the text (UTF-8) centred on the primary screen, fading out over four seconds, never taking
    // the focus or the clicks. False when nothing could be shown.
    virtual bool ShowNotice(const std::string& /*text*/, float /*fontHeight*/, cocos2d::ccColor3B /*color*/) {
        return false;
    }
};

inline vqNoticeWindowServices& GetNoticeWindowServices() {
    return vqServiceSlot<vqNoticeWindowServices>::get();
}
