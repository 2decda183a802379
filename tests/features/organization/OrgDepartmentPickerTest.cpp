#include "features/organization/home/vqNewOrganizationHomeScene.h"
#include "features/organization/picker/vqNewOrganizationChangeDepartmentScene.h"
#include "features/organization/vqOrgScreens.h"
#include "tests/features/organization/OrgFixture.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vqtest;

constexpr const char* kMove = "/platform/school/setdepartparent";
// The school 501 ("Demo School") holds "Teaching office" (11, with "Mathematics group" 12) and "General
// office" (13).
constexpr int kSchoolRoot = 501;

class OrgDepartmentPicker : public OrgFixture {
protected:
    void SetUp() override {
        start();
        GetSessionInfoServices().LoadOrganDefine(tree, false);
        server.on("POST", kMove, [this](const RecordedRequest&) { return jsonReply(moveReply); });
    }
    vqNewOrganizationChangeDepartmentScene* open(int mode) {
        auto* picker = vqNewOrganizationChangeDepartmentScene::create();
        EXPECT_NE(nullptr, picker);
        if (!picker)
            return nullptr;
        picker->mode = mode;
        picker->changedFlag = caller;
        if (mode == vqNewOrganizationChangeDepartmentScene::kMove) {
            picker->movedDepartId = 11;
            picker->initialId = kSchoolRoot;
        } else if (mode == vqNewOrganizationChangeDepartmentScene::kChooseOne) {
            picker->initialId = picker->selectedId = chosenOne;
            picker->resultId = &chosenOne;
        } else {
            picker->setChosenDepartments(&chosen);
        }
        harness.director().pushScene(CEasyScene::SceneHolding(picker));
        harness.step();
        return running<vqNewOrganizationChangeDepartmentScene>();
    }
    void enter(vqNewOrganizationChangeDepartmentScene* picker, int departId) {
        CLCBase* row = picker->RowOf(departId);
        ASSERT_NE(nullptr, row) << departId;
        click(static_cast<CLCBase*>(row->FindByName("Button_37")));
    }
    void tick(vqNewOrganizationChangeDepartmentScene* picker, int departId) {
        CLCBase* row = picker->RowOf(departId);
        ASSERT_NE(nullptr, row) << departId;
        auto* box = static_cast<CLCCheckButton*>(row->FindByName("CheckBox_22"));
        box->event.Fire(vqEvents::kClicked, box, nullptr);
        harness.step();
    }
    bool ticked(vqNewOrganizationChangeDepartmentScene* picker, int departId) {
        CLCBase* row = picker->RowOf(departId);
        return row && static_cast<CLCCheckButton*>(row->FindByName("CheckBox_22"))->checked;
    }
    void confirm() {
        click(static_cast<CLCBase*>(named("Button_112")));
        settle();
    }

    std::string moveReply = definitionReply(kOrgTree);
    std::vector<int> chosen;
    int chosenOne = 0;
    vqOrgChangedFlag caller = MakeChangedFlag();
};

TEST_F(OrgDepartmentPicker, TheWalkGoesDownALevelAtATimeAndBackUpToClosing) {
    vqNewOrganizationChangeDepartmentScene* picker = open(vqNewOrganizationChangeDepartmentScene::kChooseOne);
    ASSERT_NE(nullptr, picker);
    EXPECT_EQ(picker->ShownIds(), std::vector<int>{kSchoolRoot}) << "the top level is the organisation";
    EXPECT_EQ(textOf(picker->RowOf(kSchoolRoot), "Label_54"), "Demo School");
    enter(picker, kSchoolRoot);
    EXPECT_EQ(picker->ShownIds(), (std::vector<int>{11, 13}));
    enter(picker, 13);
    EXPECT_EQ(dialogs.boxTexts().back(), "No sub-departments");
    EXPECT_EQ(picker->ShownIds(), (std::vector<int>{11, 13})) << "the level stays";
    enter(picker, 11);
    EXPECT_EQ(picker->ShownIds(), std::vector<int>{12});
    EXPECT_EQ(picker->Path(), (std::vector<int>{kSchoolRoot, 11}));
    picker->keyBackClicked();
    EXPECT_EQ(picker->ShownIds(), (std::vector<int>{11, 13}));
    click(static_cast<CLCBase*>(named("back")));
    EXPECT_EQ(picker->ShownIds(), std::vector<int>{kSchoolRoot});
    picker->keyBackClicked();
    harness.step();
    EXPECT_NE(running<vqNewOrganizationChangeDepartmentScene>(), picker) << "back at the top closes it";
    EXPECT_EQ(chosenOne, 0);
}

TEST_F(OrgDepartmentPicker, ASingleTickIsForgottenOnAnotherLevel) {
    chosenOne = 13;
    vqNewOrganizationChangeDepartmentScene* picker = open(vqNewOrganizationChangeDepartmentScene::kChooseOne);
    ASSERT_NE(nullptr, picker);
    enter(picker, kSchoolRoot);
    EXPECT_TRUE(ticked(picker, 13));
    tick(picker, 11);
    tick(picker, 11);
    EXPECT_TRUE(ticked(picker, 11)) << "a ticked box stays ticked";
    EXPECT_FALSE(ticked(picker, 13));
    enter(picker, 11);
    confirm();
    EXPECT_EQ(chosenOne, 13) << "confirming on another level without a tick changes nothing";

    picker = open(vqNewOrganizationChangeDepartmentScene::kChooseOne);
    enter(picker, kSchoolRoot);
    tick(picker, 11);
    confirm();
    EXPECT_EQ(chosenOne, 11);
}

TEST_F(OrgDepartmentPicker, SeveralTicksKeepTheirOrderAndAnEmptyChoiceEmptiesTheList) {
    chosen = {13};
    vqNewOrganizationChangeDepartmentScene* picker = open(vqNewOrganizationChangeDepartmentScene::kChooseSeveral);
    ASSERT_NE(nullptr, picker);
    enter(picker, kSchoolRoot);
    EXPECT_TRUE(ticked(picker, 13));
    enter(picker, 11);
    tick(picker, 12);
    picker->keyBackClicked();
    EXPECT_TRUE(ticked(picker, 13)) << "ticks are kept across levels";
    tick(picker, 11);
    tick(picker, 13);
    EXPECT_EQ(chosen, std::vector<int>{13}) << "nothing is written before the confirmation";
    confirm();
    EXPECT_EQ(chosen, (std::vector<int>{12, 11}));

    picker = open(vqNewOrganizationChangeDepartmentScene::kChooseSeveral);
    enter(picker, kSchoolRoot);
    tick(picker, 11);
    enter(picker, 11);
    tick(picker, 12);
    confirm();
    EXPECT_TRUE(chosen.empty());
}

TEST_F(OrgDepartmentPicker, AMoveRefusesTheDepartmentItselfAndSavesANewParent) {
    vqNewOrganizationChangeDepartmentScene* picker = open(vqNewOrganizationChangeDepartmentScene::kMove);
    ASSERT_NE(nullptr, picker);
    EXPECT_TRUE(ticked(picker, kSchoolRoot)) << "the current parent starts ticked";
    enter(picker, kSchoolRoot);
    enter(picker, 11);
    EXPECT_EQ(dialogs.boxTexts().back(), "Not into itself") << "its own subtree is not walked into";
    EXPECT_EQ(picker->ShownIds(), (std::vector<int>{11, 13}));
    tick(picker, 11);
    confirm();
    EXPECT_EQ(dialogs.boxTexts().back(), "Not its own parent");
    EXPECT_TRUE(server.requestsTo(kMove).empty());
    picker->keyBackClicked();
    EXPECT_TRUE(ticked(picker, kSchoolRoot)) << "the tick of the other level is forgotten";
    confirm();
    EXPECT_TRUE(server.requestsTo(kMove).empty()) << "the current parent changes nothing";
    EXPECT_NE(running<vqNewOrganizationChangeDepartmentScene>(), picker);

    picker = open(vqNewOrganizationChangeDepartmentScene::kMove);
    enter(picker, kSchoolRoot);
    moveReply = R"({"result":9,"msg":"No move"})";
    tick(picker, 13);
    confirm();
    ASSERT_EQ(server.requestsTo(kMove).size(), 1u);
    EXPECT_EQ(formValue(kMove, "depart_id"), "11");
    EXPECT_EQ(formValue(kMove, "parent_id"), "13");
    EXPECT_EQ(formValue(kMove, "branch"), "1");
    EXPECT_EQ(formValue(kMove, "school_id"), "501");
    EXPECT_EQ(running<vqNewOrganizationChangeDepartmentScene>(), picker) << "a refusal keeps the picker";
    EXPECT_TRUE(ticked(picker, 13)) << "with its level and tick";
    EXPECT_EQ(picker->ShownIds(), (std::vector<int>{11, 13}));
    EXPECT_FALSE(*caller);
}

// After a move the screens above the nearest organisation home close and the home reloads.
TEST_F(OrgDepartmentPicker, AMoveClosesTheScreensDownToTheHome) {
    cocos2d::CCScene* homeScene = vqNewOrganizationHomeScene::scene(0);
    auto* home = static_cast<vqNewOrganizationHomeScene*>(homeScene->getUserObject());
    harness.director().pushScene(homeScene);
    harness.step();
    settle();
    harness.director().pushScene(cocos2d::CCScene::create());  // the department's detail
    harness.step();
    *home->GetChangedFlag() = false;
    const std::string moved = R"({"titles":{},"num":5,"root":{"id":501,"name":"Demo School","num":5,"subs":[)"
                              R"({"id":13,"name":"General office","num":3,"subs":[{"id":11,"name":"Teaching office",)"
                              R"("num":2,"subs":[{"id":12,"name":"Mathematics group","num":1}]}]}]}})";
    moveReply = definitionReply(moved);
    vqNewOrganizationChangeDepartmentScene* picker = open(vqNewOrganizationChangeDepartmentScene::kMove);
    ASSERT_NE(nullptr, picker);
    enter(picker, kSchoolRoot);
    tick(picker, 13);
    confirm();
    harness.steps(3);
    EXPECT_EQ(running<vqNewOrganizationHomeScene>(), home);
    EXPECT_TRUE(*caller);
    vqSessionDepartment parent;
    ASSERT_TRUE(GetSessionInfoServices().FindParentDepartment(11, &parent));
    EXPECT_EQ(parent.id, 13) << "the tree was rebuilt from the reply";
}

// A department gone from the tree since the picker showed it closes the picker with a box.
TEST_F(OrgDepartmentPicker, ADepartmentGoneFromTheTreeClosesThePicker) {
    vqNewOrganizationChangeDepartmentScene* picker = open(vqNewOrganizationChangeDepartmentScene::kChooseSeveral);
    ASSERT_NE(nullptr, picker);
    enter(picker, kSchoolRoot);
    GetSessionInfoServices().LoadOrganDefine(
        R"({"titles":{},"num":1,"root":{"id":501,"name":"Demo School","num":1,"subs":[{"id":13,"name":"General office","num":1}]}})",
        true);
    enter(picker, 11);
    harness.step();
    EXPECT_EQ(dialogs.boxTexts().back(), "Not renamed");
    EXPECT_NE(running<vqNewOrganizationChangeDepartmentScene>(), picker);
}

// A session that has not read the school's tree yet.
using OrgDepartmentPickerWithoutTree = OrgFixture;

// Without a tree the picker asks the session for it and shows the top level once it came.
TEST_F(OrgDepartmentPickerWithoutTree, ItAsksForTheTreeFirst) {
    start();
    auto* picker = vqNewOrganizationChangeDepartmentScene::create();
    ASSERT_NE(nullptr, picker);
    picker->mode = vqNewOrganizationChangeDepartmentScene::kChooseOne;
    harness.director().pushScene(CEasyScene::SceneHolding(picker));
    harness.step();
    ASSERT_TRUE(harness.stepUntil([&] { return !picker->ShownIds().empty(); }));
    EXPECT_EQ(picker->ShownIds(), std::vector<int>{kSchoolRoot});
    EXPECT_FALSE(server.requestsTo("/platform/school/getorgandefine").empty());
}

}  // namespace
