#pragma once

#include "app/public/CGroupInfo.h"
#include "engine/core/CCScene.h"
#include "features/homework/student/vqHomeworkScene.h"
#include "tests/e2e/DemoNoticesShell.h"

#include <gtest/gtest.h>

namespace vqtest {

// The homework app of the student client against the demo platform's seeded school, where teacher.wang
// heads class 601 and pupil01 sits in it.
class DemoHomeworkShell : public DemoNoticesShell {
protected:
    // Signs in as teacher.wang with class 601's members read: they say who heads the class.
    bool signInAsHeadTeacher() {
        if (!signIn("teacher.wang", "teach123"))
            return false;
        stores->ReadZoneList();
        stores->ReadFriendList();
        if (!harness.stepUntil([&] { return stores->FindZone(601) != nullptr; }))
            return false;
        CGroupInfo* zone = stores->FindZone(601);
        zone->ReadMembers(nullptr, nullptr, 0, 0, false, true);
        return harness.stepUntil([&] { return zone->MembersLoaded(); });
    }
    // Opens app 1146 as its home tile does: the panel the home chose for the user, or null.
    template <typename Panel>
    Panel* openHomeworkPanel() {
        cocos2d::CCScene* opened = openApp(vqHomeworkScene::kAppId);
        if (!opened)
            return nullptr;
        harness.step();
        auto* home = dynamic_cast<vqHomeworkScene*>(opened->getUserObject());
        return home ? dynamic_cast<Panel*>(home->GetPanel()) : nullptr;
    }
};

}  // namespace vqtest
