#pragma once

#include "runtime/CVQEvent.h"
#include "runtime/vqServiceSlot.h"

namespace cocos2d {
class CCNode;
}

// What a control asks of the media time bar it shows under its content. The bar reports its buttons
// through its event object: 1000 play, 1001 pause, 1002 the extra button, 1003 seek (p1 a float* of the target seconds), 1004 full screen,
// 1006 download, 1007 and 1008 the audio tracks.
class vqTimeBar {
public:
    virtual ~vqTimeBar() = default;
    virtual CVQEvent& GetEvent() = 0;
    // 1000 stopped, 1001 playing.
    virtual void SetPlayState(int stateId) = 0;
    virtual int GetPlayState() const = 0;
    // The elapsed time the bar shows, in seconds.
    virtual void SetCurrentTime(float seconds) = 0;
    // Takes the extra button's taps as button 1002 from now on.
    virtual void ArmExtraButton() = 0;
};

struct vqTimeBarLayout {
    bool fullScreenButton = false;
    bool disc = false;
    int playStateId = 1000;
    float width = 0;
    float duration = 0;
    int option = 0;
    bool downloadEntry = false;
    bool trackEntry = false;
    int touchPriority = 0;
};

// Makes media time bars. The bars' subsystem provides it; until then controls show no bar.
class vqTimeBarServices {
public:
    static constexpr const char* kServiceName = "vqTimeBarServices";
    virtual ~vqTimeBarServices() = default;

    // A new autoreleased bar node, also a vqTimeBar, laid out as given; null when none is made.
    virtual cocos2d::CCNode* CreateTimeBar(const vqTimeBarLayout& /*layout*/) { return nullptr; }
};

inline vqTimeBarServices& GetTimeBarServices() {
    return vqServiceSlot<vqTimeBarServices>::get();
}
