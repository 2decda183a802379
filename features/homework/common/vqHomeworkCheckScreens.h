#pragma once

#include "runtime/vqServiceSlot.h"

namespace cocos2d {
class CCScene;
}
class vqEditorNotifier;
class vqHWItem;

// The checking screens a teacher's homework list opens: the checking scene of one class of one homework
// and the class's wrong-question book. Until they register, none is made and the caller says so.
class vqHomeworkCheckScreens {
public:
    static constexpr const char* kServiceName = "vqHomeworkCheckScreens";
    virtual ~vqHomeworkCheckScreens() = default;

    // The checking scene of the class row (its homework object and class id). It writes changed counts
    // into the homework's "classarray" and sets the row's changed mark; the notifier hears of edits.
    virtual cocos2d::CCScene* CreateCheckScene(vqHWItem* /*classRow*/, int /*schoolId*/, int /*teacherId*/,
                                               vqEditorNotifier* /*notifier*/) {
        return nullptr;
    }
    // The class's wrong-question book as a teacher's list; what it publishes tells the notifier.
    virtual cocos2d::CCScene* CreateClassWrongBook(int /*classId*/, vqEditorNotifier* /*publishContext*/) {
        return nullptr;
    }
};

inline vqHomeworkCheckScreens& GetHomeworkCheckScreens() {
    return vqServiceSlot<vqHomeworkCheckScreens>::get();
}
