/*
 * The test walks the region picker from province to teachers with data from the demo platform,
 * then selects a class and confirms it. The delegate supplies the nodes, the picker scene shows
 * them, and the test reads both the node tree and the visible row names. Policies and areas have
 * to be loaded before the picker opens, and a level can be opened once its parent has its
 * children. The fixture holds its own reference to the delegate until the scenes are gone.
 */
#include "features/login/registration/vqRegionPicker.h"

#include "app/policies/vqPolicies.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "testing/LoginSessionStores.h"
#include "testing/PickerRows.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoSessionFixture.h"
#include "ui/scene/vqPickerScene.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A teacher opens places, the demo school, a grade and a class down to the class's teachers in the picker over
// the region delegate, with areas, schools, classes and teachers from the demo platform.
class DemoRegionPicker : public vqtest::DemoPlatformSession {
protected:
    // Text and layout files are looked up under the source directory's res folder; without the
    // variable the root becomes "./res/", relative to the working directory.
    DemoRegionPicker() {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") +
                                                                     "/res/");
    }
    void SetUp() override {
        DemoPlatformSession::SetUp();
        installTextTables(
            R"json({"RscStrings":{"common_zhishu":"(direct)","labeltxt_common_national":"Nation"}})json");
    }
    // The scenes are popped and stepped away before the delegate's reference is released, so a
    // picker still on the stack does not lose its delegate first. The macro skips null, which
    // covers a test that ended before creating one.
    void TearDown() override {
        harness.director().popToRootScene();
        harness.steps(2);
        CC_SAFE_RELEASE(delegate);
    }
    // Opens a node and waits until it has children, then until the waiting box is gone. The node
    // must already be in the tree, since the result of Find is used directly. A failure leaves
    // just this helper, hence the ASSERT_NO_FATAL_FAILURE around the calls.
    void expand(vqPickerScene* picker, int level, int id) {
        ASSERT_TRUE(vqtest::OpenPickerNode(picker, level, id)) << level << " " << id;
        ASSERT_TRUE(harness.stepUntil([&] { return picker->GetRoot()->Find(level, id)->ChildCount() > 0; }))
            << (dialogs.texts.empty() ? "" : dialogs.texts.back());
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
        harness.step();
    }
    std::vector<std::string> shown(vqPickerScene* picker) { return vqtest::PickerRowNames(picker); }
    bool listed(vqPickerScene* picker, const std::string& name) {
        const std::vector<std::string> names = shown(picker);
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    vqRegionPicker* delegate = nullptr;
    vqtest::LoginSessionStores stores;
};

TEST_F(DemoRegionPicker, ATeacherOpensTheDemoSchoolDownToTheTeachersOfHerClassAndChoosesTheClass) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    stores->RequestMetaPolicy();
    stores->RequestUserPolicy();
    // The area policy comes first, then the areas themselves; 440106 is the county opened further
    // down.
    ASSERT_TRUE(harness.stepUntil([&] { return stores->Policies().GetAreaVersion() == 1; }));
    ASSERT_TRUE(harness.stepUntil([&] { return stores->GetArea(440106) != nullptr; }));
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();

    delegate = vqRegionPicker::create();
    ASSERT_NE(delegate, nullptr);
    // This is the reference that TearDown gives back.
    delegate->retain();
    cocos2d::CCScene* scene = vqPickerScene::scene();
    ASSERT_NE(scene, nullptr);
    auto* picker = static_cast<vqPickerScene*>(scene->getUserData());
    // The delegate is set before the scene is pushed, so the picker has its source of rows when it
    // first runs.
    picker->SetDelegate(delegate);
    harness.director().pushScene(scene);
    harness.advance(0.1f);
    ASSERT_TRUE(listed(picker, "Guangdong"));
    ASSERT_TRUE(listed(picker, "Beijing"));
    // Beijing's one city is directly administered: the province opens on nothing.
    picker->Expand(picker->GetRoot()->Find(1, 110000));
    harness.step();
    // The expand helper cannot serve for this province, because it waits for at least one child.
    EXPECT_EQ(picker->GetRoot()->Find(1, 110000)->ChildCount(), 0u);

    // Provinces, cities and counties are levels 1 to 3, the school is 4, the grade 5 and the class
    // 6. The order matters: a node can be found after its parent was opened.
    ASSERT_NO_FATAL_FAILURE(expand(picker, 1, 440000));
    ASSERT_NO_FATAL_FAILURE(expand(picker, 2, 440100));
    ASSERT_NO_FATAL_FAILURE(expand(picker, 3, 440106));
    EXPECT_TRUE(listed(picker, "Quillan Demo School"));
    EXPECT_FALSE(listed(picker, "Quillan Demo School, East Campus")) << "that campus lies in another county";
    ASSERT_NO_FATAL_FAILURE(expand(picker, 4, 501));
    EXPECT_TRUE(listed(picker, "Primary 3"));
    EXPECT_TRUE(listed(picker, "Junior 1"));
    // The grade's node has id 601 + 3 = 604 at level 5, and the class below it has id 601 at level
    // 6. Find takes level and id together.
    ASSERT_NO_FATAL_FAILURE(expand(picker, 5, 601 + 3));
    ASSERT_NO_FATAL_FAILURE(expand(picker, 6, 601));
    vqPickerNode* klass = picker->GetRoot()->Find(6, 601);
    ASSERT_EQ(klass->ChildCount(), 2u) << "the teachers of the class";
    EXPECT_EQ(klass->ChildAt(0)->name, "Wang Fang");

    // The flag is set directly instead of by a tap, so the selection has to be propagated by hand,
    // once with either value of the second argument.
    klass->selected = true;
    picker->PropagateSelection(klass, true);
    picker->PropagateSelection(klass, false);
    auto* upload = CLCBase::AsControl(picker->FindControl("upload"));
    ASSERT_NE(upload, nullptr);
    const cocos2d::CCSize size = upload->getContentSize();
    harness.tap(upload->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
    // The scene pointer is just compared here and not followed, as the popped scene may already be
    // destroyed.
    ASSERT_TRUE(harness.stepUntil([&] { return harness.director().getRunningScene() != scene; }))
        << "the choice is accepted and the picker goes";
}

}  // namespace
