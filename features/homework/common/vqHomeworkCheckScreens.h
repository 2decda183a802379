#pragma once

#include "runtime/vqServiceSlot.h"

namespace cocos2d {
class CCScene;
}
class vqEditorNotifier;
class vqHWItem;

// The checking scene of one class of one homework that a teacher's homework list opens. Until it
// registers, none is made and the caller says so.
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
};

inline vqHomeworkCheckScreens& GetHomeworkCheckScreens() {
    return vqServiceSlot<vqHomeworkCheckScreens>::get();
}
