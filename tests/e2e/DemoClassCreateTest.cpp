/*
 * Drives class creation, joining by link and request approval through the screens: each test signs
 * in, opens the home screen with openHome, clicks controls by name and checks the result on screen
 * and in the platform's database. Requests are answered during harness steps, so a test waits with
 * stepUntil for a visible effect before it goes on. Two tests end by comparing the home scene's
 * pointer, which fails if going back builds a new home screen.
 */
#include "app/names/vqDisplayNames.h"
#include "app/zones/vqSessionDataStores.h"
#include "app/zones/vqZoneList.h"
#include "features/classmgr/append/vqClassMgrAppendScene.h"
#include "features/classmgr/audit/vqClassMgrAuditListScene.h"
#include "features/classmgr/create/vqClassMgrClassUpdateScene.h"
#include "features/classmgr/create/vqClassMgrCreateSucessScene.h"
#include "features/classmgr/join/vqClassMgrJoinSucessScene.h"
#include "features/classmgr/screens/vqClassMgrScene.h"
#include "features/classmgr/vqClassManagementRegistration.h"
#include "features/classmgr/vqClassMgrHelper.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqTextTables.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Class creation, joining by a scanned link and the join-request audit against the demo platform.
class DemoClassCreate : public vqtest::DemoNoticesShell {
protected:
    // EXPECT is used because ASSERT needs a void function; a failed check therefore does not stop
    // here, and the caller tests the returned scene for null. The zone list is awaited before the
    // app opens, and settle lets the requests of the home screen finish.
    vqClassMgrScene* openHome(const char* loginName) {
        EXPECT_TRUE(signIn(loginName, "teach123"));
        installTextTables(R"({"RscStrings":{"class_mgr_class_info":"%u班","class_mgr_class_info3":"班",
            "class_mgr_grade1":"Primary 1","class_mgr_join_sucess_1":"You are in."},
            "MsgStrings":{"class_mgr_join_class_info3":"Join %s?"}})");
        stores->ReadZoneList();
        harness.stepUntil([&] { return stores->Zones().FindZone(501) != nullptr; });
        EXPECT_NE(nullptr, openApp(vqClassMgrScene::kAppId));
        settle();
        return running<vqClassMgrScene>();
    }
    // A count of zero only says that no answer is outstanding; the extra step gives work left for
    // the next frame a chance to run.
    void settle() {
        harness.stepUntil([] { return vqClassMgrHelper::GetWaitingCount() == 0; });
        harness.step();
    }
    // A null root gives null, so lookups can be nested, as with "tongyi" inside "wei", and a
    // missing control surfaces in the assertion in click.
    static CLCBase* in(CLCBase* root, const char* name) { return root ? root->FindByName(name) : nullptr; }
    static std::string textOf(CLCBase* root, const char* name) {
        auto* text = dynamic_cast<CLCText*>(in(root, name));
        return text ? text->text : "<none>";
    }
    // Fires the clicked event on the control itself, so no touch position is involved. A failed
    // ASSERT_NE returns from click only; the test goes on with its next line.
    void click(CLCBase* control) {
        ASSERT_NE(nullptr, control);
        control->event.Fire(CLCButton::kEventClicked, control, nullptr);
        harness.step();
    }
    template <typename Screen>
    CLCBase* rootOf(Screen* screen) {
        return screen ? static_cast<CLCBase*>(screen->rootControl) : nullptr;
    }
    vqClassManagementRegistration classManagement;
};

TEST_F(DemoClassCreate, ASchoolManagerCreatesANumberedClassAndGoesOnToAddPupils) {
    vqClassMgrScene* home = openHome("teacher.li");
    ASSERT_NE(nullptr, home);
    click(in(rootOf(home), "jiahao"));
    auto* create = running<vqClassMgrClassUpdateScene>();
    ASSERT_NE(nullptr, create);
    ASSERT_TRUE(harness.stepUntil([&] { return !create->GetRows().empty(); }));
    settle();
    click(in(create->GetRows()[0], "dianji"));
    CLCBase* add = nullptr;
    // The rows are read again after the click on the first one, and the last row named "anniu" is
    // taken; with none, add stays null and click reports it.
    for (CLCBase* row : create->GetRows())
        add = row->name == "anniu" ? row : add;
    click(in(add, "diananniu"));
    CLCBase* dialog = in(rootOf(create), "tanc_zdy");
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_STREQ("1班", FindChildAs<CLCEdit>(dialog, "banm")->GetText()) << "the grade has no class yet";
    // The suggestion was "%u班" filled with 1. The typed "7班" has to reach the platform as the
    // number 7: the title then reads "Class 7" and class_no is 7.
    FindChildAs<CLCEdit>(dialog, "banm")->SetPlainText("7班");
    click(in(dialog, "qur"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqClassMgrCreateSucessScene>() != nullptr; }));
    settle();
    CLCBase* success = rootOf(running<vqClassMgrCreateSucessScene>());
    EXPECT_EQ("Primary 1, Class 7", textOf(in(success, "rq"), "banm"));
    EXPECT_EQ("1", platform.db().selectOne(
                       "SELECT COUNT(*) FROM classes c JOIN class_settings s ON s.class_id = c.id "
                       "WHERE c.school_id = 501 AND c.grade = 1 AND s.class_no = 7",
                       {}));
    // Adding pupils opens the add-members screen of the new class.
    click(in(success, "jiaxus"));
    ASSERT_NE(nullptr, running<vqClassMgrAppendScene>());
    // popScene takes effect with the next frame, so the step is needed before the success screen
    // is used again.
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step();

    click(in(success, "back"));
    settle();
    EXPECT_EQ(home, running<vqClassMgrScene>());
}

TEST_F(DemoClassCreate, ATeacherScansAClassLinkConfirmsAndIsAdmitted) {
    vqClassMgrScene* home = openHome("teacher.zhao");
    ASSERT_NE(nullptr, home);
    // A box left from signing in or opening the home screen would end the wait below too early.
    dialogs.boxes.clear();
    EXPECT_TRUE(home->OnScanResult(1, (platform.baseUrl() + "/class.aspx?webtype=1&class_id=601").c_str()));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    settle();
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqClassMgrJoinSucessScene>() != nullptr; }));
    CLCBase* panel = in(rootOf(running<vqClassMgrJoinSucessScene>()), "dengdai");
    // The head teacher's record is the platform's to give: whatever it answers is taken in.
    ASSERT_TRUE(harness.stepUntil([&] { return textOf(panel, "_UserNickiphone") != "\u2026"; }));
    EXPECT_EQ("Primary 3, Class 1", textOf(panel, "banm"));
    EXPECT_EQ("You are in.", textOf(panel, "t2"));
    EXPECT_EQ("601",
              platform.db().selectOne("SELECT class_id FROM users WHERE login_name = 'teacher.zhao'", {}));
    click(in(panel, "back"));
    settle();
    EXPECT_EQ(home, running<vqClassMgrScene>());
}

TEST_F(DemoClassCreate, AHeadTeacherApprovesTheWaitingPupil) {
    vqClassMgrScene* home = openHome("teacher.wang");
    ASSERT_NE(nullptr, home);
    click(in(rootOf(home), "message"));
    auto* audit = running<vqClassMgrAuditListScene>();
    ASSERT_NE(nullptr, audit);
    ASSERT_TRUE(harness.stepUntil([&] { return !audit->GetRows().empty(); }));
    settle();
    // The row stays the same object through the approval, hiding "wei" and showing "yipi", so the
    // pointer may be kept.
    CLCBase* row = audit->GetRows()[0];
    click(in(in(row, "wei"), "tongyi"));
    ASSERT_TRUE(harness.stepUntil([&] { return in(row, "yipi")->isVisible(); }));
    settle();
    EXPECT_FALSE(in(row, "wei")->isVisible());
    EXPECT_EQ("1", platform.db().selectOne("SELECT state FROM class_applications WHERE user_id = 2016", {}));
    EXPECT_EQ("601", platform.db().selectOne("SELECT class_id FROM users WHERE id = 2016", {}));
}

}  // namespace
