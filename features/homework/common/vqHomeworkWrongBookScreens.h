#pragma once

#include "runtime/vqServiceSlot.h"

namespace cocos2d {
class CCScene;
}
class vqEditorNotifier;

// The wrong-question books that the homework views open: a class's book as the teacher sees it and one
// pupil's book. Until they register, none is made and the caller tells the user so.
class vqHomeworkWrongBookScreens {
public:
    static constexpr const char* kServiceName = "vqHomeworkWrongBookScreens";
    virtual ~vqHomeworkWrongBookScreens() = default;

    // The class's book as a teacher's list, where ticked questions are published and the notifier told; with
    // no notifier the checking scene's read-only view of the class.
    virtual cocos2d::CCScene* CreateClassWrongBook(int /*classId*/, vqEditorNotifier* /*publishContext*/) {
        return nullptr;
    }
    // The pupil's own book in the class, as the pupil or a parent marks it.
    virtual cocos2d::CCScene* CreateStudentWrongBook(int /*classId*/, int /*studentId*/) { return nullptr; }
};

inline vqHomeworkWrongBookScreens& GetHomeworkWrongBookScreens() {
    return vqServiceSlot<vqHomeworkWrongBookScreens>::get();
}
