#pragma once

#include "runtime/vqServiceSlot.h"

namespace cocos2d {
class CCScene;
}  // namespace cocos2d

// The timetable app's screen in its older design, which the class tools build: the timetable feature's app
// entry asks for it for "CScheduleScene::scene". Until the class tools register it there is no scene.
class vqOlderTimetableServices {
public:
    static constexpr const char* kServiceName = "vqOlderTimetableServices";
    virtual ~vqOlderTimetableServices() = default;

    // A new scene of the screen, not pushed; null when it cannot be made.
    virtual cocos2d::CCScene* CreateScheduleScene() { return nullptr; }
};

inline vqOlderTimetableServices& GetOlderTimetableServices() {
    return vqServiceSlot<vqOlderTimetableServices>::get();
}
