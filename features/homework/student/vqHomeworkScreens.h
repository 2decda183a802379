#pragma once

#include "runtime/vqServiceSlot.h"

namespace cocos2d {
class CCArray;
}
class CLCBase;
class vqHWHomePanel;

// The teacher's panel that the home opens but that is built apart from it. Until a provider registers,
// none is made and the home tells the user the screen is not in this version.
class vqHomeworkScreens {
public:
    static constexpr const char* kServiceName = "vqHomeworkScreens";
    virtual ~vqHomeworkScreens() = default;

    // The teacher's panel over the home's layout root, listing the children (vqStudentInfo) too.
    virtual vqHWHomePanel* CreateTeacherPanel(CLCBase* /*root*/, cocos2d::CCArray* /*children*/,
                                              int /*schoolId*/, int /*userId*/) {
        return nullptr;
    }
};

inline vqHomeworkScreens& GetHomeworkScreens() {
    return vqServiceSlot<vqHomeworkScreens>::get();
}
