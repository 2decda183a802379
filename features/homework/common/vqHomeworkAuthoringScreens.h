#pragma once

#include "runtime/vqServiceSlot.h"

namespace cocos2d {
class CCScene;
}
class vqEditorNotifier;
class vqHomework;

// The screens of homework authoring that the teacher's views open: the homework editor and the outbox of
// timed homework and drafts. Until authoring registers, none is made and the caller says so.
class vqHomeworkAuthoringScreens {
public:
    static constexpr const char* kServiceName = "vqHomeworkAuthoringScreens";
    virtual ~vqHomeworkAuthoringScreens() = default;

    // The editor of a homework of the kind, new (null) or to edit; it tells the notifier with code 2 after
    // a publish or an edit. Null when it cannot be made.
    virtual cocos2d::CCScene* CreateEditorScene(int /*hwType*/, vqHomework* /*homework*/,
                                                vqEditorNotifier* /*notifier*/) {
        return nullptr;
    }
    // The outbox listing the homework waiting for its publishing time, or the drafts.
    virtual cocos2d::CCScene* CreateOutboxScene(bool /*drafts*/) { return nullptr; }
};

inline vqHomeworkAuthoringScreens& GetHomeworkAuthoringScreens() {
    return vqServiceSlot<vqHomeworkAuthoringScreens>::get();
}
