// The classes page against the test's API server and session data: which classes each role sees, the
// join button, and leaving a class the user does not head.
#include "features/mysetup/classes/vqMySetupClassScene.h"

#include "app/public/CGroupInfo.h"
#include "tests/features/mysetup/MySetupPageFixture.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kMe = 1003;
constexpr const char* kHeaded = "/platform/class/getteacherclasslist";
constexpr const char* kExit = "/rest/zone/teacharExitCls.ashx";

class ClassesPage : public vqtest::MySetupPageFixture {
protected:
    void startAs(int role) {
        clearZones();
        if (launched) {
            signIn(app, vqtest::SessionUser{kMe, role, "Me"});
        } else {
            launched = true;
            ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser{kMe, role, "Me"}));
        }
        api.on("POST", kHeaded, vqtest::jsonReply(R"({"result":0,"data":{"classes":[)"
                                                  R"({"zone_id":601,"headmaster_user_id":1003},)"
                                                  R"({"zone_id":602,"headmaster_user_id":"1003"},)"
                                                  R"({"zone_id":603,"headmaster_user_id":9}]}})"));
        api.on("POST", kExit, vqtest::jsonReply(R"({"result":0})"));
        CGroupInfo* school = session.addZone(501, 103);
        school->m_strZoneName = "Hill School";
    }
    CGroupInfo* classZone(int id, int form, int eduRole, int parent = 501) {
        CGroupInfo* zone = session.addZone(id, form, parent);
        zone->m_nEduRole = eduRole;
        zone->m_strZoneName = "Class " + std::to_string(id);
        return zone;
    }
    void clearZones() {
        for (CGroupInfo* zone : session.zones)
            zone->release();
        session.zones.clear();
    }
    // Drops the last zone, as a reload that no longer holds it.
    void dropLastZone() {
        session.zones.back()->release();
        session.zones.pop_back();
    }
    vqMySetupClassScene* open() {
        vqMySetupClassScene* page = vqMySetupClassScene::create();
        EXPECT_NE(page, nullptr);
        push(CEasyScene::SceneHolding(page));
        return page;
    }
    // The row of the class, top down.
    CLCBase* rowButton(vqMySetupClassScene* page, int classId) {
        const std::vector<int>& shown = page->GetShownClasses();
        for (size_t i = 0; i < shown.size(); ++i)
            if (shown[i] == classId)
                return CLCBase::AsControl(vqtest::FindNamed(
                    dynamic_cast<CLCListView*>(named("ListView_43"))->GetItemAt(static_cast<int>(i)), "Button_19_2_4_0"));
        return nullptr;
    }

    bool launched = false;
};

// Each role lists its own kind of classes; a class of a missing school shows its name alone.
TEST_F(ClassesPage, EachRoleListsItsClasses) {
    struct Case {
        int role;
        bool parentHasClass;
        std::vector<int> shown;
        bool joinShown;
    } cases[] = {
        {1, false, {601, 603}, false},
        {2, true, {604}, true},
        {2, false, {}, true},
        {3, false, {602, 604, 605}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        startAs(c.role);
        classZone(601, 201, 0x1);
        classZone(602, 201, 0x10);
        classZone(603, 202, 0x4);
        classZone(604, 201, c.parentHasClass || c.role != 2 ? 0x20 : 0, 501);
        classZone(605, 202, 0x10, 777);
        classZone(606, 320, 0x10);
        if (c.role == 2 && !c.parentHasClass)
            session.zones.back()->m_nModeForm = 320;
        vqMySetupClassScene* page = open();
        EXPECT_EQ(c.shown, page->GetShownClasses());
        EXPECT_EQ(c.joinShown, named("Button_22")->isVisible());
        if (c.role == 3) {
            auto* list = dynamic_cast<CLCListView*>(named("ListView_43"));
            EXPECT_EQ("Hill School Class 602", textOf("Label_34", list->GetItemAt(0)));
            EXPECT_EQ("Class 605", textOf("Label_34", list->GetItemAt(2))) << "its school is not among the zones";
        }
        pop();
    }
}

// A pupil without a class gets the join button; the join page is the login feature's.
TEST_F(ClassesPage, APupilWithoutAClassJoinsOne) {
    startAs(1);
    open();
    EXPECT_TRUE(named("Button_22")->isVisible());
    EXPECT_FALSE(dynamic_cast<CLCButton*>(named("Button_22"))->IsDisabled());
}

// A teacher cannot leave a class he heads (whatever number type the platform gives the head's id); another
// class is left after a question, and the list follows the new zones.
TEST_F(ClassesPage, ATeacherLeavesOnlyAClassHeDoesNotHead) {
    startAs(3);
    classZone(601, 201, 0x20);
    classZone(602, 201, 0x10);
    classZone(604, 201, 0x10);
    vqMySetupClassScene* page = open();
    ASSERT_TRUE(harness.stepUntil([&] { return page->KnowsHeadedClasses(); }));
    EXPECT_EQ(std::to_string(kMe), api.requestsTo(kHeaded)[0].formValue("user_id"));
    click(rowButton(page, 601));
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_mysetup_quit_class_erro"});

    dialogs.boxes.clear();
    click(rowButton(page, 604));
    ASSERT_EQ(1u, dialogs.boxes.size());
    EXPECT_NE(dialogs.boxes[0].text.find("Class 604?"), std::string::npos);
    session.holding = true;
    dialogs.boxes[0].press(1000);
    ASSERT_TRUE(harness.stepUntil([&] { return !api.requestsTo(kExit).empty(); }));
    EXPECT_EQ("604", api.requestsTo(kExit)[0].formValue("czid"));
    dropLastZone();
    ASSERT_TRUE(harness.stepUntil([&] {
        session.answerAll();
        return page->GetShownClasses() == std::vector<int>{601, 602};
    }));
    EXPECT_EQ(1u, api.requestsTo(kExit).size());
}

// While the head-teacher list has not been read, a leave asks for it again and sends nothing.
TEST_F(ClassesPage, NoClassIsLeftBeforeTheHeadTeachersAreKnown) {
    startAs(3);
    api.on("POST", kHeaded, vqtest::jsonReply("not json"));
    classZone(604, 201, 0x10);
    vqMySetupClassScene* page = open();
    ASSERT_TRUE(harness.stepUntil([&] { return api.requestsTo(kHeaded).size() == 1 && !page->IsAskingHeadedClasses(); }));
    click(rowButton(page, 604));
    ASSERT_TRUE(harness.stepUntil([&] { return api.requestsTo(kHeaded).size() == 2; }));
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_mysetup_quit_class_retry"});
    EXPECT_TRUE(api.requestsTo(kExit).empty());
}

}  // namespace
