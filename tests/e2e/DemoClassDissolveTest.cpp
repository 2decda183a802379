/*
 * Tests the detail screen of a class where a head teacher dissolves the class or hands it to
 * another teacher, and where a login that is no mobile number is refused. openClass builds the
 * class record by hand and opens the screen; "jies" or "zhuan" then leads to a flow that hangs on
 * the screen as a tagged child node. Both flows request a code with "fasong", take it in "yanz"
 * and submit it with "qur". The dissolve flow's verification is remembered in vqSchoolMgrContext,
 * which is shared state and is reset before that flow is tested.
 */
#include "app/public/vqSchoolMgrContext.h"
#include "app/zones/vqSessionDataStores.h"
#include "app/zones/vqZoneList.h"
#include "engine/core/CCDirector.h"
#include "features/classmgr/handover/vqClassMgrDissolveFlow.h"
#include "features/classmgr/handover/vqClassMgrTransferFlow.h"
#include "features/classmgr/records/CClassMgrClassInfo.h"
#include "features/classmgr/screens/vqClassMgrClassDetailScene.h"
#include "features/classmgr/screens/vqClassMgrVerifyDialog.h"
#include "features/classmgr/vqClassManagementRegistration.h"
#include "features/classmgr/vqClassMgrHelper.h"
#include "features/schoolmgr/vqSchoolLayoutTools.h"
#include "testing/PickerRows.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/scene/vqPickerScene.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class DemoClassDissolve : public vqtest::DemoNoticesShell {
protected:
    static CLCBase* in(CLCBase* root, const char* name) { return root ? root->FindByName(name) : nullptr; }
    void click(CLCBase* control) {
        ASSERT_NE(nullptr, control);
        control->event.Fire(CLCButton::kEventClicked, control, nullptr);
        harness.step();
    }
    bool settled() { return vqClassMgrHelper::GetWaitingCount() == 0; }
    void pressOk() {
        ASSERT_FALSE(dialogs.boxes.empty());
        dialogs.press(vqtest::DialogAnswer::Ok);
        harness.step();
    }
    // Only the ids vary: openClass(603, 1009) puts the class in school 502 and any other zone goes
    // to 501, while grade and name are the same for each class. The caller signs in first and
    // checks the result for null.
    vqClassMgrClassDetailScene* openClass(int zoneId, int head) {
        stores->ReadZoneList();
        EXPECT_TRUE(harness.stepUntil([&] { return stores->Zones().FindZone(zoneId) != nullptr; }));
        vqJson json;
        json.parse(("{\"zone_id\":" + std::to_string(zoneId) +
                    ",\"school_zone_id\":" + std::to_string(zoneId == 603 ? 502 : 501) +
                    ",\"grade\":4,"
                    "\"name\":\"Primary 4, Class 2\",\"headmaster_user_id\":" +
                    std::to_string(head) + "}")
                       .c_str());
        EXPECT_TRUE(vqClassMgrClassDetailScene::Open(CClassMgrClassInfo::createWithJson(&json)));
        harness.step();
        auto* detail = running<vqClassMgrClassDetailScene>();
        // A null screen ends the condition before stepUntil runs. Otherwise the wait needs both no
        // outstanding answer and a card, since a test may click the card's controls next.
        EXPECT_TRUE(detail && harness.stepUntil([&] { return settled() && detail->GetCard(); }));
        return detail;
    }

    vqClassManagementRegistration classManagement;
    // layoutRegistered is built from layoutTools and so is declared after it; members are
    // destroyed in reverse order, which ends the registration while the tools still exist.
    vqSchoolLayoutTools layoutTools;
    vqtest::ScopedService<vqSchoolManagementServices> layoutRegistered{layoutTools};
};

TEST_F(DemoClassDissolve, AHeadTeacherProvesTheAccountConfirmsAndTheClassCloses) {
    // The demo dissolves only a class that holds nothing it cannot remove: the seed's campaign works of
    // class 603 go first.
    ASSERT_TRUE(platform.db().run("DELETE FROM campaign_works WHERE class_id = 603", {}));
    ASSERT_TRUE(signIn("13800001234", "teach123"));
    vqSchoolMgrContext::getInstance().NeedsSmsVerification();
    // A verification still held by the context would make the first "jies" go straight to the
    // confirmation, and no code dialog would appear.
    vqSchoolMgrContext::getInstance().ClearVerification();
    auto* detail = openClass(603, 1009);
    ASSERT_NE(nullptr, detail);

    // The first "jies" asks for a code sent to the teacher's login name (the demo sends "2468").
    click(in(static_cast<CLCBase*>(detail->rootControl), "jies"));
    auto* flow = dynamic_cast<vqClassMgrDissolveFlow*>(detail->getChildByTag(vqClassMgrDissolveFlow::kTag));
    ASSERT_NE(nullptr, flow);
    vqClassMgrVerifyDialog* verify = flow->GetVerifyDialog();
    ASSERT_TRUE(verify && verify->getParent());
    click(in(verify->GetTree(), "fasong"));
    // Waiting for the countdown keeps the code from being submitted before the request for it is
    // answered.
    ASSERT_TRUE(harness.stepUntil([&] { return settled() && verify->GetCountdown() == 60; }));
    dynamic_cast<CLCEdit*>(in(verify->GetTree(), "yanz"))->SetText("2468");
    click(in(verify->GetTree(), "qur"));
    ASSERT_TRUE(harness.stepUntil([&] { return settled() && !verify->getParent(); }));
    EXPECT_TRUE(vqSchoolMgrContext::getInstance().IsVerified());

    // Within the granted period "jies" only asks to confirm; the dissolved class's screen closes.
    const size_t boxes = dialogs.boxes.size();
    click(in(static_cast<CLCBase*>(detail->rootControl), "jies"));
    ASSERT_EQ(boxes + 1, dialogs.boxes.size());
    EXPECT_EQ(verify, flow->GetVerifyDialog()) << "no second code was asked for";
    pressOk();
    // Counted from boxes, the confirmation is the first new box and the one that follows the
    // platform's answer is the second; it is pressed as well before the test waits for the screen
    // to close.
    ASSERT_TRUE(harness.stepUntil([&] { return settled() && dialogs.boxes.size() == boxes + 2; }));
    EXPECT_EQ("0", platform.db().selectOne("SELECT COUNT(*) FROM classes WHERE id = 603", {}));
    pressOk();
    // Only the address of detail is compared, as the scene may already be released once it has
    // closed.
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqClassMgrClassDetailScene>() != detail; }));
}

TEST_F(DemoClassDissolve, ATeacherWhoseLoginIsNoMobileNumberIsToldAndNothingIsSent) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    auto* detail = openClass(601, 1001);
    ASSERT_NE(nullptr, detail);
    const size_t boxes = dialogs.boxes.size();
    click(in(static_cast<CLCBase*>(detail->rootControl), "jies"));
    EXPECT_EQ(boxes + 1, dialogs.boxes.size());
    // No flow node on the screen means the refusal came before a code could be asked for.
    EXPECT_EQ(nullptr, detail->getChildByTag(vqClassMgrDissolveFlow::kTag));
    EXPECT_EQ("1", platform.db().selectOne("SELECT COUNT(*) FROM classes WHERE id = 601", {}));
}

TEST_F(DemoClassDissolve, AHeadTeacherHandsTheClassToATeacherOfTheClass) {
    ASSERT_TRUE(signIn("13800001234", "teach123"));
    auto* detail = openClass(603, 1009);
    ASSERT_NE(nullptr, detail);

    click(in(detail->GetCard(), "zhuan"));
    // User data is a void pointer, so it is cast back to CCNode first; dynamic_cast then gives
    // null if the running scene is not a picker.
    auto* picker = dynamic_cast<vqPickerScene*>(static_cast<cocos2d::CCNode*>(
        cocos2d::CCDirector::sharedDirector()->getRunningScene()->getUserData()));
    ASSERT_NE(nullptr, picker);
    // The teachers' names arrive later than the picker itself. A count of exactly 1 also rejects a
    // teacher who is listed twice.
    ASSERT_TRUE(harness.stepUntil([&] {
        const std::vector<std::string> rows = vqtest::PickerRowNames(picker);
        return std::count(rows.begin(), rows.end(), "Qian Yu\nteacher.qian") == 1;
    }));
    vqPickerNode* sun = picker->GetRoot()->Find(2, 1010);
    ASSERT_NE(nullptr, sun);
    // The node is marked directly, without a click on its row, before "upload" confirms the
    // selection.
    sun->selected = true;
    click(in(static_cast<CLCBase*>(picker->FindControl("Panel_127_1_1")), "upload"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqClassMgrClassDetailScene>() == detail; }));

    // The code goes to the head teacher's login name (the demo sends "2468"), then the class changes hands.
    auto* flow = dynamic_cast<vqClassMgrTransferFlow*>(detail->getChildByTag(vqClassMgrTransferFlow::kTag));
    ASSERT_TRUE(flow && flow->GetCodePanel() && flow->GetCodePanel()->isVisible());
    CLCBase* panel = flow->GetCodePanel();
    click(in(panel, "fasong"));
    ASSERT_TRUE(harness.stepUntil([&] { return settled() && flow->GetCountdown() == 60; }));
    dynamic_cast<CLCEdit*>(in(panel, "yanz"))->SetText("2468");
    click(in(panel, "qur"));
    // This panel is hidden and not removed, unlike the dialog of the dissolve flow, so the wait
    // looks at visibility and not at the parent.
    ASSERT_TRUE(harness.stepUntil([&] { return settled() && !panel->isVisible(); }));
    EXPECT_EQ(1010, detail->GetClass()->m_nHeadTeacherId);
    EXPECT_EQ("1010", platform.db().selectOne(
                          "SELECT teacher_id FROM teaching WHERE class_id = 603 AND master = 1", {}));
    EXPECT_EQ("1", platform.db().selectOne(
                       "SELECT COUNT(*) FROM teaching WHERE class_id = 603 AND teacher_id = 1009", {}))
        << "the former head teacher still teaches in the class";
    EXPECT_FALSE(in(detail->GetCard(), "zhuan")->isVisible()) << "only the head teacher hands the class over";
}

}  // namespace
