/*
 * Drives the class-group screens from end to end against the demo platform, finding controls by
 * name and firing their click events. Each screen is looked up as the running scene after a step,
 * because a click can swap scenes or start a request that finishes some steps later. The first
 * half answers a caller that came through a link, and the second half reuses the same signed-in
 * session for management. The steps depend on each other: zones must be read before the link is
 * opened, and the group must exist before it is filled, renamed and dismissed.
 */
#include "app/zones/vqSessionDataStores.h"
#include "app/zones/vqZoneList.h"
#include "features/classmgr/groups/vqClassGroupCreateScene.h"
#include "features/classmgr/groups/vqClassGroupMngScene.h"
#include "features/classmgr/records/CClassGroupInfo.h"
#include "features/classmgr/records/CClassMgrClassInfo.h"
#include "features/classmgr/screens/vqClassMgrScene.h"
#include "features/classmgr/vqClassManagementRegistration.h"
#include "platform/vqWebPageAppServices.h"
#include "runtime/CURI.h"
#include "testing/PickerRows.h"
#include "testing/RecordingWebPageApp.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/scene/vqPickerScene.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A teacher's groups of class 601 on the demo platform: chosen for a waiting caller through the app
// link, and made, filled, renamed and dismissed through the group screens.
class DemoClassGroups : public vqtest::DemoNoticesShell {
protected:
    // Fires the event directly, without a touch, then steps once so that scene changes take
    // effect. A null control records a fatal failure, but that leaves only this helper and the
    // test body runs on.
    void click(CLCBase* control) {
        ASSERT_NE(nullptr, control);
        control->event.Fire(CLCButton::kEventClicked, control, nullptr);
        harness.step();
    }
    // Gives false when the waiting box is still up at the end of stepUntil, so callers wrap it in
    // ASSERT_TRUE.
    bool settled() {
        return harness.stepUntil([&] { return !dialogs.waitingShown; });
    }
    // Passes a null root through, so nested lookups can be chained and a missing panel ends in the
    // null check of click.
    static CLCBase* in(CLCBase* root, const char* name) { return root ? root->FindByName(name) : nullptr; }
    CLCBase* screenRoot(CEasyScene* screen) { return static_cast<CLCBase*>(screen->rootControl); }
    vqClassManagementRegistration classManagement;
    vqtest::RecordingWebPageApp caller;
    // Declared after caller, so it is destroyed first and the registration never outlives the
    // object it refers to.
    vqtest::ScopedService<vqWebPageAppServices> callerRegistered{caller};
};

TEST_F(DemoClassGroups, ATeacherChoosesGroupsForACallerAndMakesANewOne) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    installTextTables(R"({"RscStrings":{"class_mgr_label_count":"%d"}})");
    stores->ReadZoneList();
    ASSERT_TRUE(harness.stepUntil([&] { return stores->Zones().FindZone(601) != nullptr; }));

    // The link asks for groups of class 601 with "Maths club" preselected.
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    CURI link("vqstudent://app?classgroup=1&classid=601&mode=1&ids=2");
    int handled = -1;
    cocos2d::CCScene* opened = app->OpenApp(vqClassMgrScene::kAppId, false, &link, &handled);
    ASSERT_NE(nullptr, opened);
    harness.director().pushScene(opened);
    harness.step();
    auto* groups = running<vqClassGroupMngScene>();
    ASSERT_NE(nullptr, groups);
    // Rows come from the platform after the scene is already running, so neither the chosen ids
    // nor row 1 can be used before this wait.
    ASSERT_TRUE(harness.stepUntil([&] { return groups->GetRows().size() == 3; }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(std::vector<int>{2}, groups->GetChosenIds());
    // Row 1 is "Reading circle": ticking it adds id 1 to the preselected id 2.
    click(FindChildAs<CLCCheckButton>(in(groups->GetRows()[1], "Panel_25_0"), "CheckBox_48"));
    click(FindChildAs<CLCButton>(in(screenRoot(groups), "Panel_49"), "Button_50"));
    // The caller gets exactly one answer. It lists id 2 before id 1, so the preselected group
    // comes first and the newly ticked one follows.
    ASSERT_EQ(1u, caller.waitResults.size());
    EXPECT_EQ(
        R"(0 {"result":0,"mode":1,"classid":601,"data":{"list":[{"id":2,"name":"Maths club","count":2},)"
        R"({"id":1,"name":"Reading circle","count":3}]}})",
        caller.waitResults[0]);
    EXPECT_EQ(nullptr, running<vqClassGroupMngScene>());

    // Management: a new group, three pupils, a new name, then dismissed.
    CClassMgrClassInfo* classInfo = CClassMgrClassInfo::createRetained();
    classInfo->m_nZoneId = 601;
    vqClassGroupMngScene* manage = vqClassGroupMngScene::create(601, 0, 0);
    ASSERT_NE(nullptr, manage);
    manage->setClassRecord(classInfo);
    // Drops the reference that createRetained gave the test. From here on the record is reached
    // only through manage->GetClassRecord().
    classInfo->release();
    harness.director().pushScene(CEasyScene::SceneHolding(manage));
    harness.step();
    ASSERT_TRUE(harness.stepUntil([&] { return manage->GetRows().size() == 2; }));
    ASSERT_TRUE(settled());
    click(dynamic_cast<CLCButton*>(in(screenRoot(manage), "Button_32")));
    ASSERT_NE(nullptr, manage->GetNameDialog());
    manage->GetNameDialog()->GetEdit()->SetPlainText("Chess");
    // The dialog's button is searched from its first child, and the static_cast relies on that
    // child being a CLCBase.
    click(dynamic_cast<CLCButton*>(
        in(static_cast<CLCBase*>(manage->GetNameDialog()->getChildren()->objectAtIndex(0)), "Button_7_0")));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqClassGroupCreateScene>() != nullptr; }));
    auto* detail = running<vqClassGroupCreateScene>();
    ASSERT_TRUE(settled());

    click(FindChildAs<CLCButton>(detail->GetAddCell(), "Button_26"));
    cocos2d::CCScene* pickerScene = harness.director().getRunningScene();
    // The running scene is a plain CCScene whose user data points to the CEasyScene, hence the two
    // casts. A null picker means that the click opened something else.
    auto* picker = dynamic_cast<vqPickerScene*>(static_cast<CEasyScene*>(pickerScene->getUserData()));
    ASSERT_NE(nullptr, picker);
    // The loop below selects children 0 to 2 without checking them, so at least three rows must
    // have arrived.
    ASSERT_TRUE(harness.stepUntil([&] { return vqtest::PickerRowNames(picker).size() >= 3; }));
    for (unsigned i = 0; i < 3; ++i)
        picker->GetRoot()->ChildAt(i)->selected = true;
    click(FindChildAs<CLCButton>(CLCBase::AsControl(picker->FindControl("Panel_127_1_1")), "upload"));
    // Compares pointers: the picker has to return to the same detail screen, not to a fresh one.
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqClassGroupCreateScene>() == detail; }));
    // The three picked pupils and two further cells make one grid row of five.
    ASSERT_TRUE(harness.stepUntil(
        [&] { return detail->GetGridRows().size() == 1 && detail->GetGridRows()[0].size() == 5; }));
    ASSERT_TRUE(settled());

    click(FindChildAs<CLCButton>(in(screenRoot(detail), "Panel_25_0"), "Button_33"));
    ASSERT_NE(nullptr, detail->GetNameDialog());
    detail->GetNameDialog()->GetEdit()->SetPlainText("Chess club");
    click(dynamic_cast<CLCButton*>(
        in(static_cast<CLCBase*>(detail->GetNameDialog()->getChildren()->objectAtIndex(0)), "Button_7_0")));
    // The dialog pointer turns null only when the rename is over; dismissing the group before that
    // would mix the two requests.
    ASSERT_TRUE(harness.stepUntil([&] { return detail->GetNameDialog() == nullptr; }));

    click(dynamic_cast<CLCButton*>(in(screenRoot(detail), "Button_24")));
    ASSERT_FALSE(dialogs.boxes.empty());
    // A box must already be open to be pressed, which the assertion above makes sure of.
    dialogs.press(vqAnswers::kOk);
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqClassGroupMngScene>() == manage; }));
    // Two rows were also shown before the group was made, so the count alone proves little. The
    // names compared below show that the two left are the seeded groups and that "Chess club" is
    // gone.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown && manage->GetRows().size() == 2; }));
    ASSERT_TRUE(settled());
    std::vector<std::string> names;
    for (CClassGroupInfo* group : manage->GetClassRecord()->m_groups)
        names.push_back(group->m_strName);
    EXPECT_EQ((std::vector<std::string>{"Reading circle", "Maths club"}), names);
}

}  // namespace
