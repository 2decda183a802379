/*
 * Plays a head teacher's visit to the class member list on the demo platform: from the class
 * detail screen to the list, then a removal unlocked by a code, then a second guarded action that
 * must need none. The helpers find widgets by name and fire click events on them directly,
 * stepping a frame after each. The steps build on one another: the verification state is cleared
 * first, and the last action relies on the code accepted for the removal.
 */
#include "app/names/vqDisplayNames.h"
#include "app/public/vqSchoolMgrContext.h"
#include "app/shell/vqAppList.h"
#include "app/zones/vqSessionDataStores.h"
#include "app/zones/vqZoneList.h"
#include "engine/core/CCDirector.h"
#include "features/classmgr/records/CClassMgrClassInfo.h"
#include "features/classmgr/screens/vqClassMgrClassDetailScene.h"
#include "features/classmgr/screens/vqClassMgrListScene.h"
#include "features/classmgr/screens/vqClassMgrVerifyDialog.h"
#include "features/classmgr/vqClassManagementRegistration.h"
#include "features/classmgr/vqClassMgrHelper.h"
#include "features/schoolmgr/vqSchoolLayoutTools.h"
#include "runtime/vqNameServices.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int kOmar = 2015;
constexpr int kAda = 2001;

class DemoClassMembers : public vqtest::DemoNoticesShell {
protected:
    // Hands a null root on, so in nested lookups a missing name yields null at the end, and click
    // reports it by its assertion instead of dereferencing it.
    static CLCBase* in(CLCBase* root, const char* name) { return root ? root->FindByName(name) : nullptr; }
    void click(CLCBase* control) {
        ASSERT_NE(nullptr, control);
        control->event.Fire(CLCButton::kEventClicked, control, nullptr);
        harness.step();
    }
    // The row is the pupil's position among the shown ids, so front() is row 0. It holds only
    // until the list changes, which is why the cell is looked up anew for each action. Null when
    // the pupil is not listed.
    CLCBase* cellOf(vqClassMgrListScene* screen, int pupil) {
        const std::vector<int> ids = screen->ShownMemberIds();
        const auto at = std::find(ids.begin(), ids.end(), pupil);
        if (at == ids.end())
            return nullptr;
        const int row = static_cast<int>(at - ids.begin());
        screen->GetList()->listView->EnsureIndexVisible(row);
        harness.step();
        return dynamic_cast<CLCBase*>(screen->GetList()->GetItemAt(row));
    }
    // The count is also zero before a request has started, so each wait joins this with a sign of
    // the result, such as the number of rows.
    bool settled() { return vqClassMgrHelper::GetWaitingCount() == 0; }

    vqClassManagementRegistration classManagement;
    vqSchoolLayoutTools layoutTools;
    // Declared after layoutTools and so destroyed before it: the registration does not outlive the
    // object it refers to.
    vqtest::ScopedService<vqSchoolManagementServices> layoutRegistered{layoutTools};
};

TEST_F(DemoClassMembers, AHeadTeacherRemovesAPupilWithACodeAndActsAgainWithoutOne) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    vqSchoolMgrContext::getInstance().NeedsSmsVerification();
    // This state sits in a singleton and could carry over from an earlier test in the same
    // process; once cleared, the removal has to ask for a code.
    vqSchoolMgrContext::getInstance().ClearVerification();
    stores->ReadZoneList();
    ASSERT_TRUE(harness.stepUntil([&] { return stores->Zones().FindZone(601) != nullptr; }));
    vqJson json;
    // User 1001 is the account signed in above, so the detail opens for the class's own head
    // teacher.
    json.parse(R"({"zone_id":601,"school_zone_id":501,"grade":3,"name":"Primary 3, Class 1",
        "headmaster_user_id":1001})");
    ASSERT_TRUE(vqClassMgrClassDetailScene::Open(CClassMgrClassInfo::createWithJson(&json)));
    harness.step();
    auto* detail = running<vqClassMgrClassDetailScene>();
    ASSERT_NE(nullptr, detail);
    ASSERT_TRUE(harness.stepUntil([&] { return settled() && detail->GetCard(); }));

    // The pupils row opens the member list, in name order.
    click(in(in(static_cast<CLCBase*>(detail->rootControl), "xues"), "dianji"));
    auto* members = running<vqClassMgrListScene>();
    ASSERT_NE(nullptr, members);
    ASSERT_TRUE(harness.stepUntil([&] { return settled() && members->ShownMemberIds().size() == 15; }));
    EXPECT_EQ(kAda, members->ShownMemberIds().front());

    // Removing Omar first asks for a code sent to the teacher's account (the demo sends "2468").
    click(in(in(cellOf(members, kOmar), "chaoz"), "tichu"));
    vqClassMgrVerifyDialog* verify = members->GetVerifyDialog();
    ASSERT_NE(nullptr, verify);
    click(in(verify->GetTree(), "fasong"));
    ASSERT_TRUE(harness.stepUntil([&] { return settled() && verify->GetCountdown() == 60; }));
    dynamic_cast<CLCEdit*>(in(verify->GetTree(), "yanz"))->SetText("2468");
    click(in(verify->GetTree(), "qur"));
    const bool checked = harness.stepUntil([&] { return settled() && !verify->getParent(); });
    ASSERT_TRUE(checked);
    // The code only unlocks the action; the pupil goes after the OK in the removal's own dialog.
    CLCBase* removal = members->GetCurrentDialog();
    ASSERT_NE(nullptr, removal);
    ASSERT_TRUE(removal->isVisible());
    click(in(removal, "qur"));
    ASSERT_TRUE(harness.stepUntil([&] { return settled() && members->ShownMemberIds().size() == 14; }));
    // A count of 14 would also fit another pupil's removal, so the ids are searched too.
    const std::vector<int> left = members->ShownMemberIds();
    EXPECT_EQ(left.end(), std::find(left.begin(), left.end(), kOmar));

    // Within the granted period the next dangerous action needs no code.
    click(in(in(cellOf(members, kAda), "chaoz"), "mima"));
    // The screen may still hold the dialog from the removal; without a parent it is not on show,
    // which counts as no code asked.
    EXPECT_TRUE(members->GetVerifyDialog() == nullptr || members->GetVerifyDialog()->getParent() == nullptr);
    CLCBase* password = members->GetCurrentDialog();
    ASSERT_NE(nullptr, password);
    EXPECT_TRUE(password->isVisible());
    click(in(password, "quxiao"));
    EXPECT_FALSE(password->isVisible());
}

}  // namespace
