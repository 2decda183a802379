#pragma once

#include "runtime/vqServiceSlot.h"

namespace cocos2d {
class CCArray;
}
class CLCBase;
class vqHWHomePanel;

// The homework screens that the home and the student list open but that are built apart from them: the
// teacher's panel and the wrong-question book. Until a provider registers, each answers that it opened
// nothing and the caller tells the user the screen is not in this version.
class vqHomeworkScreens {
public:
    static constexpr const char* kServiceName = "vqHomeworkScreens";
    virtual ~vqHomeworkScreens() = default;

    // The teacher's panel over the home's layout root, listing the children (vqStudentInfo) too.
    virtual vqHWHomePanel* CreateTeacherPanel(CLCBase* /*root*/, cocos2d::CCArray* /*children*/,
                                              int /*schoolId*/, int /*userId*/) {
        return nullptr;
    }
    // Pushes the wrong-question book of the student in the class.
    virtual bool OpenWrongBook(int /*classId*/, int /*studentId*/) { return false; }
};

inline vqHomeworkScreens& GetHomeworkScreens() {
    return vqServiceSlot<vqHomeworkScreens>::get();
}
