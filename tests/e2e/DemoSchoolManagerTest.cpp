/*
 * Runs the school administration screens end to end against the demo platform and checks both what
 * the pages show and what the platform's database holds afterwards. The fixture signs a user in,
 * waits for the zone data, opens the app and hands back the manager home; the tests then tap their
 * way through the pages opened from it. Replies arrive while the harness is stepped, so a tap that
 * sends a request is followed by a wait for its result. A return to an earlier list is checked by
 * comparing scene pointers, then by looking at the rows it has read again.
 */
#include "app/public/vqSchoolMgrContext.h"
#include "features/schoolmgr/public/vqSchoolMgrHelpers.h"
#include "app/zones/vqSessionDataStores.h"
#include "app/zones/vqZoneList.h"
#include "engine/core/CCDirector.h"
#include "features/organization/home/vqNewOrganizationHomeScene.h"
#include "features/organization/vqOrganizationRegistration.h"
#include "features/classmgr/public/vqClassMgrWaiting.h"
#include "features/schoolmgr/adding/vqAddTeacherMngScene.h"
#include "features/schoolmgr/adding/vqOnlineAddTeacherResultScene.h"
#include "features/schoolmgr/adding/vqOnlineAddTeacherScene.h"
#include "features/schoolmgr/adding/vqOnlineTeacherRegScene.h"
#include "features/schoolmgr/centre/vqCentralSchoolMngScene.h"
#include "features/schoolmgr/centre/vqSchoolCenterSelectScene.h"
#include "features/schoolmgr/centre/vqSchoolCenterShowScene.h"
#include "features/schoolmgr/centre/vqSchoolLowLevelShowScene.h"
#include "features/schoolmgr/public/vqSchoolInfo.h"
#include "features/schoolmgr/exit/vqExitShoolMngScene.h"
#include "features/schoolmgr/groups/vqCustomGroupCreateScene.h"
#include "features/schoolmgr/groups/vqCustomGroupDetailScene.h"
#include "features/schoolmgr/home/vqSchoolManagerScene.h"
#include "features/schoolmgr/public/vqCustomGroupMngScene.h"
#include "features/schoolmgr/public/vqSchoolDepartmentInfo.h"
#include "features/schoolmgr/public/vqSchoolMgrInfo.h"
#include "features/schoolmgr/public/vqSchoolMgrTeacherInfo.h"
#include "features/schoolmgr/public/vqUserInfo.h"
#include "features/schoolmgr/teachers/vqSchoolMgrSmsGate.h"
#include "features/schoolmgr/teachers/vqSchoolTeacherDetailScene.h"
#include "features/schoolmgr/teachers/vqSchoolTeacherMngScene.h"
#include "features/schoolmgr/vqSchoolManagementRegistration.h"
#include "runtime/CURI.h"
#include "runtime/vqEventIds.h"
#include "testing/RecordingPlatform.h"
#include "testing/RecordingShell.h"
#include "testing/SignedInScreenFixture.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/vqCodeCountdown.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The school's administrator opens school management (app 1130) against the demo platform, with the
// real management rule, the school manager home and the organisation feature.
class DemoSchoolManager : public vqtest::DemoNoticesShell {
protected:
    // A null root gives null, so lookups can be nested without a check at each level: in(in(root,
    // "di3"), "rens") is null when either name is missing. Nesting also narrows the search to one
    // panel, which matters where a name occurs more than once on a page.
    static CLCBase* in(CLCBase* root, const char* name) { return root ? root->FindByName(name) : nullptr; }
    // A third school, neither centre nor branch, with teacher.lin (password "teach123") as its administrator.
    void addHillsideSchool() {
        // Has to run before the sign-in, since the account it signs in with is created here. It
        // returns void so that ASSERT_TRUE can be used; a failure leaves only this helper, so
        // callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
        auto& db = platform.db();
        ASSERT_TRUE(db.run("INSERT INTO schools (id, name, province, city, county, stages) VALUES "
                           "(503, 'Quillan Hillside School', 440000, 440100, 440111, 1)"));
        // The password hash is copied from user 1002 instead of being computed, which is what
        // makes the same password work for the new account.
        ASSERT_TRUE(db.run("INSERT INTO users (id, login_name, name, role, user_type, phone, school_id, school_admin, "
                           "password_hash) SELECT 1015, 'teacher.lin', 'Lin Tao', 3, 3, '13900001015', 503, 1, "
                           "password_hash FROM users WHERE id = 1002"));
        // The owner must be the id inserted above, 1015, and the school in the admin list must be
        // 503, or the powers would belong to another user or another school.
        ASSERT_TRUE(db.run("INSERT INTO documents (name, owner_id, body) VALUES ('organize_powers', 1015, "
                           "'{\"ver\":2,\"data\":{\"admins\":{\"schools\":[503]}}}')"));
    }
    // The school manager home of another school's administrator.
    vqSchoolManagerScene* openAs(const char* login) {
        // Only EXPECT can be used here, because the fatal assertions of GoogleTest need a function
        // that returns void. The code therefore runs on after a failure, and callers have to check
        // the returned home for null.
        EXPECT_TRUE(signIn(login, "teach123"));
        stores->ReadZoneList();
        // The app is opened only once the school record has arrived, so the home starts with a
        // known school.
        EXPECT_TRUE(harness.stepUntil([&] { return stores->Zones().GetSchoolRecord() != nullptr; }));
        EXPECT_NE(nullptr, openApp(vqSchoolManagerScene::kAppId));
        return running<vqSchoolManagerScene>();
    }
    // The schools of a lower-level page's rows, "*" after a badged one.
    static std::vector<std::string> SchoolRows(vqSchoolLowLevelShowScene* page) {
        std::vector<std::string> names;
        // Cell i and Rows()[i] describe the same school. The loop stops at the shorter of the two,
        // so a list that is still being filled is read without going out of range.
        for (int i = 0; i < page->List()->GetCellCount() && i < static_cast<int>(page->Rows().size()); ++i) {
            auto* row = dynamic_cast<CLCBase*>(page->List()->GetItemAt(i));
            // A cell that is not a control, or has no badge image, counts as unbadged. A visible
            // badge turns "Quillan Demo School" into "Quillan Demo School*".
            CLCBase* badge = row ? row->FindByName("Image_16") : nullptr;
            names.push_back(page->Rows()[static_cast<size_t>(i)]->name + (badge && badge->isVisible() ? "*" : ""));
        }
        return names;
    }
    vqSchoolManagerScene* openAsAdministrator() {
        EXPECT_TRUE(signIn("teacher.li", "teach123"));
        stores->ReadZoneList();
        // Waits for more than openAs() does: the school record, the power for app 1130, the
        // managed area and a banner group with items. The order inside the condition matters,
        // because the group pointer is tested before its items are read.
        EXPECT_TRUE(harness.stepUntil([&] {
            return stores->Zones().GetSchoolRecord() != nullptr && stores->HoldsAppPower(1130) &&
                   GetManagedArea(2) && stores->GetMainBannerGroup() &&
                   !stores->GetMainBannerGroup()->items.empty();
        }));
        EXPECT_NE(nullptr, openApp(vqSchoolManagerScene::kAppId));
        auto* home = running<vqSchoolManagerScene>();
        EXPECT_NE(nullptr, home) << "app 1130 opens the school manager home";
        return home;
    }

    vqSchoolManagementRegistration schoolManagement;
    vqOrganizationRegistration organization;
    vqtest::RecordingShell recordingShell;
    // Declared after recordingShell, so the registration ends before the shell it refers to is
    // destroyed. While it lasts, the addresses the app asks the shell to open are collected in
    // recordingShell.uris.
    vqtest::ScopedService<vqShellServices> recordingShellRegistered{recordingShell};
};

TEST_F(DemoSchoolManager, TheAdministratorSeesTheSchoolItsBannerAndTheFullMenuAndOpensItsOrganisation) {
    vqSchoolManagerScene* home = openAsAdministrator();
    ASSERT_NE(nullptr, home);
    // The title becoming visible is the sign that the home has its school; the tests that go on
    // from the home wait for it before they tap an entry.
    ASSERT_TRUE(harness.stepUntil([&] { return home->GetTitleLabel()->isVisible(); }));
    EXPECT_EQ("Quillan Demo School", home->GetTitleLabel()->text);
    EXPECT_TRUE(vqSchoolMgrContext::getInstance().IsFullManagement())
        << "the school is in the administrator's admin list";
    for (const char* entry : {"Panel_26", "Panel_25_2", "qunz", "tongji", "Panel_25_1"})
        EXPECT_TRUE(vqtest::FindNamed(home->GetList(), entry)->isVisible()) << entry;

    // The school's banner fades in over its placeholder.
    ASSERT_TRUE(harness.stepUntil([&] { return home->GetBannerPlaceholder()->getOpacity() == 0; }));
    // The placeholder has reached 0 by now, so the image above it must be at full opacity, 255:
    // the two ends of one cross-fade.
    EXPECT_EQ(255, home->GetBannerImage()->getOpacity());
    // The expected link is built from the platform's own base URL, so the check does not depend on
    // where the demo platform is listening.
    EXPECT_EQ(platform.baseUrl() + "/rest/dl/school-logo", home->GetBannerLink());

    // The school's news channel is looked up and opened.
    home->onMenuEvent(vqEvents::kClicked, nullptr, nullptr,
                      reinterpret_cast<void*>(static_cast<intptr_t>(vqSchoolManagerScene::kNewsChannel)));
    ASSERT_TRUE(harness.stepUntil([&] { return !recordingShell.uris.empty(); }));
    // Comparing the whole vector also proves that exactly one address was opened, not just that
    // the right one is among them.
    EXPECT_EQ(std::vector<std::string>{"vqshell://campusinfo2?channelid=7"}, recordingShell.uris);

    // The organisation entry opens the school's organisation, where full management shows the edit arrow.
    tapNode(vqtest::FindNamed(home->GetList(), "Panel_25_0"));
    auto* organisation = running<vqNewOrganizationHomeScene>();
    ASSERT_NE(nullptr, organisation);
    // The button is looked up inside "ding" and not in the whole page, so a button of the same
    // name elsewhere cannot be taken for it.
    CLCBase* edit = in(in(static_cast<CLCBase*>(organisation->rootControl), "ding"), "Button_80");
    ASSERT_NE(nullptr, edit);
    EXPECT_TRUE(edit->isVisible());
}

// The administrator leaves the school with the SMS code sent for it: back on the home, which no longer
// manages anything for a user who is not of the school, and the platform has taken the user out of it.
TEST_F(DemoSchoolManager, TheAdministratorLeavesTheSchoolWithTheCodeAndKeepsNoRightOfIt) {
    vqSchoolManagerScene* home = openAsAdministrator();
    ASSERT_NE(nullptr, home);
    ASSERT_TRUE(harness.stepUntil([&] { return home->GetTitleLabel()->isVisible(); }));
    tapNode(in(static_cast<CLCBase*>(home->rootControl), "tui"));
    auto* page = running<vqExitShoolMngScene>();
    ASSERT_NE(nullptr, page);
    auto* root = static_cast<CLCBase*>(page->rootControl);
    EXPECT_EQ("teacher.li", dynamic_cast<CLCText*>(in(root, "Label_30"))->text);

    tapNode(page->CodeButton());
    // A running countdown is the visible proof that the request for the code went through. The
    // code is typed in only after that.
    ASSERT_TRUE(harness.stepUntil([&] { return vqCodeCountdown::SecondsLeft(page->CodeButton()) > 0; }));
    dynamic_cast<CLCEdit*>(in(root, "TextField_14_0"))->SetText("2468");
    // Boxes pile up in the recorder, so the count is kept and a new box is recognised by the count
    // growing, not by the list being non-empty.
    const size_t before = dialogs.boxes.size();
    tapNode(in(root, "Button_48_0"));
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.size() > before; }));
    // Position 0 means that the text starts with the name; a match further on would fail.
    EXPECT_EQ(0u, dialogs.boxes.back().text.find("\t\tteacher.li\n\t")) << "the success names who left";
    EXPECT_EQ("0",
              platform.db().selectOne("SELECT school_id FROM users WHERE login_name = 'teacher.li'", {}));
    // The right is gone while the success box is still open, before the page has been left.
    EXPECT_FALSE(vqSchoolMgrContext::getInstance().IsFullManagement());

    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqSchoolManagerScene>() == home; }));
    // Two boxes are expected after the count was taken. With before = n, the success box makes it
    // n + 1 and the refusal of the home n + 2, which is the first size above n + 1.
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.size() > before + 1; })) << "the home refuses";
    dialogs.press(vqtest::DialogAnswer::Ok);
    // Closing the home takes effect in later frames, so the harness is stepped before the running
    // scene is looked at.
    harness.steps(2);
    EXPECT_EQ(nullptr, running<vqSchoolManagerScene>());
}

// The administrator opens the school's teachers from the address of their page, finds one by the search and
// saves the roster with the teachers' phones.
TEST_F(DemoSchoolManager, TheAdministratorListsTheSchoolsTeachersFindsOneAndSavesTheRoster) {
    // Stands in for the desktop platform so that saving the roster shows no file dialog: the
    // chosen path is savePath and the saved text lands in savedDocuments. The registration follows
    // the object it refers to, as in the fixture.
    vqtest::RecordingPlatform desktop;
    vqtest::ScopedService<CPlatformInterface> desktopRegistered{desktop};
    desktop.savePath = (harness.home().root() / "roster.csv").string();
    ASSERT_NE(nullptr, openAsAdministrator());
    CURI address("vqstudent://vqapp?appid=1130&type=2");
    int handled = -1;
    // Called on the app directly because the address has to go along with it. OpenApp() hands back
    // a scene without showing it, so the test pushes it itself.
    cocos2d::CCScene* opened = app->OpenApp(vqSchoolManagerScene::kAppId, false, &address, &handled);
    ASSERT_NE(nullptr, opened);
    harness.director().pushScene(opened);
    // Cocos2d-x switches to a pushed scene at the next frame, so without this step running<>()
    // would still see the home.
    harness.step();
    auto* list = running<vqSchoolTeacherMngScene>();
    ASSERT_NE(nullptr, list) << "type 2 opens the teacher list";
    ASSERT_TRUE(harness.stepUntil([&] { return list->GetTeacherInfo()->teachersLoaded(); }));
    auto shownRows = [&] {
        std::string out;
        // A row is either a teacher or a heading. Without a teacher its letter is shown, so three
        // teachers under three different letters give six entries.
        for (const vqSchoolTeacherMngScene::Row& row : list->Rows())
            out += (out.empty() ? "" : ",") + (row.teacher ? row.teacher->name : std::string(1, row.letter));
        return out;
    };
    EXPECT_EQ("L,Li Ming,W,Wang Fang,Z,Zhao Lan", shownRows());
    CLCBase* root = static_cast<CLCBase*>(list->rootControl);
    EXPECT_TRUE(in(root, "Button_36")->isVisible()) << "the administrator may export";

    auto* search = dynamic_cast<CLCEdit*>(in(root, "TextField_30"));
    search->SetText("zhao");
    // The event is fired after the text is set, so the handler filters by the new text. The
    // lower-case "zhao" finds "Zhao Lan", and the headings L and W go away together with their
    // teachers.
    search->event.Fire(CLCEdit::kEventChanged, search, nullptr);
    harness.step();
    EXPECT_EQ("Z,Zhao Lan", shownRows());

    // The search for "zhao" is still in place here, yet the saved roster is expected to hold all
    // three teachers: the export does not follow the filter.
    tapNode(in(in(root, "Image_1"), "Button_36"));
    ASSERT_TRUE(harness.stepUntil([&] { return !desktop.savedDocuments.empty(); }));
    const std::string& roster = desktop.savedDocuments[0];
    // The line breaks on both sides pin down a whole line holding just name and phone. They also
    // require that a line comes before it and that the line itself is ended.
    EXPECT_NE(std::string::npos, roster.find("\r\nLi Ming,13900001002\r\n"));
    EXPECT_NE(std::string::npos, roster.find("\r\nWang Fang,13900001001\r\n"));
    EXPECT_NE(std::string::npos, roster.find("\r\nZhao Lan,13900001003\r\n"));
    // The class lists of the rows hold their requests until they come.
    EXPECT_TRUE(harness.stepUntil([] { return vqClassMgrWaiting::Count() == 0; }));
}

// The administrator opens a teacher from the list and renames the teacher after proving the own account
// with an SMS code; back on the list, which reads the teachers again, the new name shows.
TEST_F(DemoSchoolManager, TheAdministratorRenamesATeacherAfterTheSmsCodeAndTheListShowsTheNewName) {
    ASSERT_NE(nullptr, openAsAdministrator());
    CURI address("vqstudent://vqapp?appid=1130&type=2");
    int handled = -1;
    cocos2d::CCScene* opened = app->OpenApp(vqSchoolManagerScene::kAppId, false, &address, &handled);
    ASSERT_NE(nullptr, opened);
    harness.director().pushScene(opened);
    harness.step();
    auto* list = running<vqSchoolTeacherMngScene>();
    ASSERT_NE(nullptr, list);
    ASSERT_TRUE(harness.stepUntil([&] { return list->GetTeacherInfo()->teachersLoaded(); }));
    // Finds the control of a teacher's row by name. Data rows and list cells share their index,
    // but a cell may have no data or no info yet, so the result stays null until the row can
    // really be tapped.
    auto rowOf = [&](const std::string& name) -> CLCBase* {
        for (size_t i = 0; i < list->Rows().size(); ++i) {
            const vqSchoolTeacherMngScene::Row& row = list->Rows()[i];
            vqListViewCellNodeData* data = list->GetListView()->GetCellAt(static_cast<int>(i));
            if (row.teacher && row.teacher->name == name && data && data->GetCellInfo())
                return CLCBase::AsControl(data->GetCellInfo()->GetNode());
        }
        return nullptr;
    };
    CLCBase* zhao = nullptr;
    // The assignment inside the condition is intended: the wait ends at the first row found and
    // leaves it in zhao for the tap below.
    ASSERT_TRUE(harness.stepUntil([&] { return (zhao = rowOf("Zhao Lan")) != nullptr; }));
    tapNode(in(zhao, "Button_27"));
    auto* page = running<vqSchoolTeacherDetailScene>();
    ASSERT_NE(nullptr, page) << "the row opens the teacher's page";
    // The page's waiting box covers it until its classes and profile have come.
    ASSERT_TRUE(harness.stepUntil([] { return vqClassMgrWaiting::Count() == 0; }));

    tapNode(in(page->Section(0), "Button_101"));
    // The rename button does not open the edit popup at once. It first puts up the gate, and the
    // popup shows only after the code has been accepted and its box confirmed.
    vqSchoolMgrSmsGate* gate = page->GetGate();
    ASSERT_NE(nullptr, gate) << "the rename waits for the code";
    tapNode(gate->GetSendButton());
    ASSERT_TRUE(harness.stepUntil([&] { return vqCodeCountdown::SecondsLeft(gate->GetSendButton()) > 0; }));
    dynamic_cast<CLCEdit*>(in(gate->GetTree(), "yanz"))->SetText("2468");
    const size_t before = dialogs.boxes.size();
    tapNode(in(gate->GetTree(), "qur"));
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.size() > before; }));
    // The box has to be answered first; the wait for the edit popup comes after it.
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(harness.stepUntil([&] { return page->GetEditPopup()->isVisible(); }));

    dynamic_cast<CLCEdit*>(in(page->GetEditPopup(), "shuru"))->SetText("ZhaoMin");
    tapNode(in(page->GetEditPopup(), "qur"));
    // The popup closing marks the end of the rename request, so the database can be read right
    // after it.
    ASSERT_TRUE(harness.stepUntil([&] { return !page->GetEditPopup()->isVisible(); }));
    EXPECT_EQ("ZhaoMin", platform.db().selectOne("SELECT name FROM users WHERE login_name = 'teacher.zhao'", {}));

    tapNode(in(in(static_cast<CLCBase*>(page->rootControl), "Image_1"), "Button_3"));
    // Compares with the pointer kept from before: the same list scene has to come back, not a
    // second one opened over it.
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqSchoolTeacherMngScene>() == list; }));
    ASSERT_TRUE(harness.stepUntil([&] { return rowOf("ZhaoMin") != nullptr; })) << "the list reads its teachers again";
    // The old name must be gone as well, which shows that the row was replaced and not merely
    // added to. The row pointer in zhao is not used any more after the reread.
    EXPECT_EQ(nullptr, rowOf("Zhao Lan"));
    // The waiting count is static and belongs to no single page, so the test ends only after the
    // requests still under way have come back.
    EXPECT_TRUE(harness.stepUntil([] { return vqClassMgrWaiting::Count() == 0; }));
}

// The administrator adds a teacher of no school by mobile number from the teacher list's add button;
// back on the list, which reads the teachers again, the new teacher shows.
TEST_F(DemoSchoolManager, TheAdministratorAddsATeacherByNumberAndTheListShowsHim) {
    ASSERT_NE(nullptr, openAsAdministrator());
    CURI address("vqstudent://vqapp?appid=1130&type=2");
    int handled = -1;
    cocos2d::CCScene* opened = app->OpenApp(vqSchoolManagerScene::kAppId, false, &address, &handled);
    ASSERT_NE(nullptr, opened);
    harness.director().pushScene(opened);
    harness.step();
    auto* list = running<vqSchoolTeacherMngScene>();
    ASSERT_NE(nullptr, list);
    ASSERT_TRUE(harness.stepUntil([&] { return list->GetTeacherInfo()->teachersLoaded(); }));
    // Reads the current rows at each call, so it can be polled while the list is reading its
    // teachers again. Headings have no teacher and are skipped.
    auto listed = [&](const std::string& name) {
        for (const vqSchoolTeacherMngScene::Row& row : list->Rows())
            if (row.teacher && row.teacher->name == name)
                return true;
        return false;
    };
    // Checked before the teacher is added, so that finding the name later can only be the result
    // of the adding.
    EXPECT_FALSE(listed("Xu Jie"));

    tapNode(in(static_cast<CLCBase*>(list->rootControl), "Button_32"));
    auto* choice = running<vqAddTeacherMngScene>();
    ASSERT_NE(nullptr, choice) << "the add button offers the ways of adding";
    tapNode(in(static_cast<CLCBase*>(choice->rootControl), "Button_24"));
    auto* search = running<vqOnlineAddTeacherScene>();
    ASSERT_NE(nullptr, search);
    CLCBase* searchRoot = static_cast<CLCBase*>(search->rootControl);
    // This number is also the login name of the account, which is how the database check below
    // finds the teacher.
    dynamic_cast<CLCEdit*>(in(searchRoot, "TextField_14"))->SetText("13700001014");
    tapNode(in(searchRoot, "Button_17"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqOnlineAddTeacherResultScene>() != nullptr; }));
    auto* result = running<vqOnlineAddTeacherResultScene>();
    CLCBase* resultRoot = static_cast<CLCBase*>(result->rootControl);
    EXPECT_EQ("Xu Jie", dynamic_cast<CLCText*>(in(resultRoot, "Label_96_0_0"))->text);
    ASSERT_TRUE(in(resultRoot, "Button_73")->isVisible()) << "a teacher of no school can be added";

    tapNode(in(resultRoot, "Button_73"));
    // The confirmation exists before it is shown, so being attached to a parent is what tells that
    // it is on screen.
    ASSERT_TRUE(harness.stepUntil([&] { return result->Confirmation()->getParent() != nullptr; }));
    // The teacher is already in school 501 while the confirmation is still open. Its
    // "button_cancel", tapped next, therefore undoes nothing; it leads back to the list.
    EXPECT_EQ("501", platform.db().selectOne("SELECT school_id FROM users WHERE login_name = '13700001014'", {}));
    tapNode(in(result->Confirmation(), "button_cancel"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqSchoolTeacherMngScene>() == list; }));
    ASSERT_TRUE(harness.stepUntil([&] { return listed("Xu Jie"); })) << "the list reads its teachers again";

    // A number no account has registers a new teacher straight into the school.
    tapNode(in(static_cast<CLCBase*>(list->rootControl), "Button_32"));
    tapNode(in(static_cast<CLCBase*>(running<vqAddTeacherMngScene>()->rootControl), "Button_24"));
    // The second pass opens a new search page, so the root is fetched again. The pointer from the
    // first pass belongs to a page that has been left.
    searchRoot = static_cast<CLCBase*>(running<vqOnlineAddTeacherScene>()->rootControl);
    dynamic_cast<CLCEdit*>(in(searchRoot, "TextField_14"))->SetText("13799990000");
    tapNode(in(searchRoot, "Button_17"));
    // The same search button leads to a different page this time: a known number opens the result
    // page, a number without an account the registration page.
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqOnlineTeacherRegScene>() != nullptr; }));
    auto* registration = running<vqOnlineTeacherRegScene>();
    CLCBase* regRoot = static_cast<CLCBase*>(registration->rootControl);
    dynamic_cast<CLCEdit*>(in(regRoot, "TextField_14"))->SetText("SunLi");
    // The button is taken from "Panel_14", because the name "Button_17" alone does not say which
    // panel is meant.
    tapNode(in(in(regRoot, "Panel_14"), "Button_17"));
    ASSERT_TRUE(harness.stepUntil([&] { return registration->SuccessLayer()->getParent() != nullptr; }));
    tapNode(in(registration->SuccessLayer(), "button_cancel"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqSchoolTeacherMngScene>() == list; }));
    ASSERT_TRUE(harness.stepUntil([&] { return listed("SunLi"); }));
    EXPECT_TRUE(harness.stepUntil([] { return vqClassMgrWaiting::Count() == 0; }));
}

TEST_F(DemoSchoolManager, APupilIsRefusedAndTheHomeCloses) {
    // openAs() cannot be used for the pupil, since it signs in with the teachers' password. Only
    // the school record is awaited, as a pupil would never meet the wait for the management power.
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    stores->ReadZoneList();
    ASSERT_TRUE(harness.stepUntil([&] { return stores->Zones().GetSchoolRecord() != nullptr; }));
    ASSERT_NE(nullptr, openApp(vqSchoolManagerScene::kAppId));
    // The home does open at first. The refusal comes as a box on top of it, and the page closes
    // once that box has been answered.
    ASSERT_NE(nullptr, running<vqSchoolManagerScene>());
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    dialogs.press(vqtest::DialogAnswer::Ok);
    harness.steps(2);
    EXPECT_EQ(nullptr, running<vqSchoolManagerScene>());
}

// The administrator opens the school's custom groups from the home, makes a group, adds three login names of
// which the platform refuses one, and comes back to the list, which shows the new group with its members.
TEST_F(DemoSchoolManager, TheAdministratorMakesACustomGroupOfTwoTeachersAndSeesItListed) {
    // The member counts on the result page are formatted with this text, so a count of 2 reads "2
    // people" and a count of 1 reads "1 people".
    installTextTables(R"({"RscStrings":{"choolMgr_member_count":"%d people"}})");
    vqSchoolManagerScene* home = openAsAdministrator();
    ASSERT_NE(nullptr, home);
    ASSERT_TRUE(harness.stepUntil([&] { return home->GetTitleLabel()->isVisible(); }));
    tapNode(vqtest::FindNamed(home->GetList(), "qunz"));
    auto* list = running<vqCustomGroupMngScene>();
    ASSERT_NE(nullptr, list) << "the groups entry opens the custom group list";
    const auto names = [&] {
        std::vector<std::string> out;
        for (vqSchoolDepartmentInfo* group : list->Rows())
            out.push_back(group->name + ":" + std::to_string(group->memberCount));
        return out;
    };
    ASSERT_TRUE(harness.stepUntil([&] { return !list->Rows().empty(); }));
    EXPECT_EQ((std::vector<std::string>{"Grade 3 teachers:3", "Reading and writing club of the school:2"}),
              names())
        << "a group without members is not listed";
    auto* root = static_cast<CLCBase*>(list->rootControl);
    // The empty-list notice must stay hidden as long as there are rows.
    EXPECT_FALSE(in(root, "meiyou")->isVisible());

    tapNode(in(root, "xinjian"));
    auto* nameStep = running<vqCustomGroupCreateScene>();
    ASSERT_NE(nullptr, nameStep);
    nameStep->NameField()->SetText("Club");
    tapNode(in(in(static_cast<CLCBase*>(nameStep->rootControl), "di1"), "tiaoz"));
    // The steps share one scene class, so finding the class on top is not enough: Mode() tells
    // which step is running. The pointer is fetched again after each change of step.
    ASSERT_TRUE(harness.stepUntil([&] {
        auto* top = running<vqCustomGroupCreateScene>();
        return top && top->Mode() == vqCustomGroupCreateScene::kMembersStep;
    }));
    auto* membersStep = running<vqCustomGroupCreateScene>();
    const std::string groupId = std::to_string(membersStep->GroupId());
    // The group is stored as soon as the name step is done, before any member is entered.
    EXPECT_EQ("Club", platform.db().selectOne("SELECT name FROM custom_groups WHERE id = ?", {groupId}));

    // The bytes EF BC 8C are the UTF-8 form of the full-width comma, so this one string tests both
    // kinds of comma and a space after one. A hex escape takes in as many hex digits as follow; it
    // ends here because "p" is not one, whereas a name starting with a to f would need the literal
    // to be split.
    membersStep->MembersField()->SetText("teacher.zhao\xEF\xBC\x8Cpupil01, teacher.wang");
    tapNode(in(in(static_cast<CLCBase*>(membersStep->rootControl), "di2"), "tiaoz"));
    ASSERT_TRUE(harness.stepUntil([&] {
        auto* top = running<vqCustomGroupCreateScene>();
        return top && top->Mode() == vqCustomGroupCreateScene::kResultStep;
    }));
    auto* resultStep = running<vqCustomGroupCreateScene>();
    harness.step();
    CLCBase* result = in(static_cast<CLCBase*>(resultStep->rootControl), "di3");
    EXPECT_EQ("Club", dynamic_cast<CLCText*>(in(result, "ming"))->text);
    EXPECT_EQ("2 people", dynamic_cast<CLCText*>(in(result, "rens"))->text);
    // The name "rens" occurs twice in the result. Looked up from "di3" it is the count of the
    // accepted, looked up from "shib" the count of the refused: three names entered, 2 + 1.
    EXPECT_EQ("1 people", dynamic_cast<CLCText*>(in(in(result, "shib"), "rens"))->text);
    // The cell is built directly from its index, so the refused name can be read without waiting
    // for the list view to make the row.
    cocos2d::CCNode* refused = resultStep->CreateCellNode(vqListViewCellNodeData::createWithId(0));
    ASSERT_NE(nullptr, refused);
    EXPECT_EQ("pupil01", dynamic_cast<CLCText*>(in(static_cast<CLCBase*>(refused), "hao"))->text);
    // The stored count is one more than the two accepted in this step, and the list shows the same
    // number afterwards as "Club:3".
    EXPECT_EQ("3",
              platform.db().selectOne("SELECT COUNT(*) FROM custom_group_members WHERE group_id = ?", {groupId}));

    tapNode(in(result, "tiaoz"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqCustomGroupMngScene>() == list; }));
    // Two groups were there before, so the third row marks the end of the reread. The new group is
    // expected in last place.
    ASSERT_TRUE(harness.stepUntil([&] { return list->Rows().size() == 3; })) << "the list is read again";
    EXPECT_EQ("Club:3", names().back());
}

// The administrator opens a seeded group, removes one of its teachers and dismisses it with the SMS code sent
// for it; the list no longer shows it.
TEST_F(DemoSchoolManager, TheAdministratorRemovesAMemberAndDismissesTheGroupWithTheCode) {
    installTextTables(R"({"RscStrings":{"choolMgr_member_count":"%d people"}})");
    vqSchoolManagerScene* home = openAsAdministrator();
    ASSERT_NE(nullptr, home);
    ASSERT_TRUE(harness.stepUntil([&] { return home->GetTitleLabel()->isVisible(); }));
    tapNode(vqtest::FindNamed(home->GetList(), "qunz"));
    auto* list = running<vqCustomGroupMngScene>();
    ASSERT_NE(nullptr, list);
    ASSERT_TRUE(harness.stepUntil([&] { return !list->Rows().empty(); }));
    // The handler is called directly with the group's record as its data, the same object the list
    // keeps for that row.
    ASSERT_TRUE(list->onOpenGroup(vqEvents::kClicked, nullptr, nullptr, list->Rows()[0]));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqCustomGroupDetailScene>() != nullptr; }));
    auto* page = running<vqCustomGroupDetailScene>();
    ASSERT_NE(nullptr, page);
    const auto members = [&] {
        std::vector<std::string> names;
        for (const vqCustomGroupDetailScene::Row& row : page->Rows())
            names.push_back(row.member ? row.member->name : std::string(1, row.letter));
        return names;
    };
    ASSERT_TRUE(harness.stepUntil([&] { return !page->Rows().empty(); }));
    EXPECT_EQ((std::vector<std::string>{"L", "Li Ming", "W", "Wang Fang", "Z", "Zhao Lan"}), members());
    EXPECT_EQ("Grade 3 teachers", page->TitleLabel()->text);
    auto* root = static_cast<CLCBase*>(page->rootControl);
    ASSERT_TRUE(in(in(root, "ding"), "Button_32")->isVisible()) << "the administrator is a member";

    // The menu choice travels as an integer inside the untyped data pointer, so it is widened to
    // intptr_t before the cast. Batch mode has to be on before the members are marked.
    page->onMenuItem(vqEvents::kClicked, nullptr, nullptr,
                     reinterpret_cast<void*>(static_cast<intptr_t>(vqCustomGroupDetailScene::kBatch)));
    // The comparison is assigned to each member, so the others are cleared explicitly and only
    // teacher.zhao stays marked. Headings carry no member and are passed over.
    for (const vqCustomGroupDetailScene::Row& row : page->Rows()) {
        if (row.member)
            row.member->selected = row.member->loginName == "teacher.zhao";
    }
    tapNode(in(in(root, "piliang"), "yic"));
    // Removing one teacher takes two rows away, the name and the heading Z that has nothing left
    // under it, so six rows become four.
    ASSERT_TRUE(harness.stepUntil([&] { return members().size() == 4; }));
    EXPECT_EQ((std::vector<std::string>{"L", "Li Ming", "W", "Wang Fang"}), members());
    // The query selects the constant 1, so an empty answer means that there is no such row, not
    // that a column is empty.
    EXPECT_EQ("", platform.db().selectOne("SELECT 1 FROM custom_group_members WHERE group_id = 7001 AND "
                                          "user_id = 1003", {}));

    page->onMenuItem(vqEvents::kClicked, nullptr, nullptr,
                     reinterpret_cast<void*>(static_cast<intptr_t>(vqCustomGroupDetailScene::kDismiss)));
    tapNode(page->CodeButton());
    ASSERT_TRUE(harness.stepUntil([&] { return vqCodeCountdown::SecondsLeft(page->CodeButton()) > 0; }));
    CLCBase* dismiss = in(root, "jies");
    // The code is read from the platform only after the countdown has started, since it is the
    // request for it that makes the platform store the current one.
    const std::string code = platform.db().meta("sms_check_code");
    dynamic_cast<CLCEdit*>(in(dismiss, "TextField_95"))->SetText(code.c_str());
    tapNode(in(dismiss, "quer"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqCustomGroupMngScene>() == list; }));
    // Of the two groups listed at the start one remains. Waiting for the size avoids reading the
    // rows that were there before the reread.
    ASSERT_TRUE(harness.stepUntil([&] { return list->Rows().size() == 1; })) << "the list is read again";
    EXPECT_EQ("Reading and writing club of the school", list->Rows()[0]->name);
    EXPECT_EQ("", platform.db().selectOne("SELECT 1 FROM custom_groups WHERE id = 7001", {}));
}

// The administrator of a centre school opens the centre-school entry, sees the school's own id, and tries to
// bind the school to its own branch: the platform refuses, the page tells it and nothing changes.
TEST_F(DemoSchoolManager, TheAdministratorSeesTheOwnIdAndACentreCannotBecomeItsBranchsBranch) {
    installTextTables(R"({"RscStrings":{"choolMgr_joincenter_fail":"Not bound."}})");
    vqSchoolManagerScene* home = openAsAdministrator();
    ASSERT_NE(nullptr, home);
    ASSERT_TRUE(harness.stepUntil([&] { return home->GetTitleLabel()->isVisible(); }));
    // The same entry opens different pages depending on the school: this one here, but the list of
    // branch schools once the school is marked as a centre.
    tapNode(vqtest::FindNamed(home->GetList(), "Panel_25_0_1_2"));
    auto* entry = running<vqCentralSchoolMngScene>();
    ASSERT_NE(nullptr, entry) << "the centre entry of a school that is neither centre nor branch";
    auto* entryRoot = static_cast<CLCBase*>(entry->rootControl);
    EXPECT_TRUE(in(entryRoot, "Label_21_0_1")->isVisible());

    tapNode(in(entryRoot, "Button_24"));
    auto* own = running<vqSchoolCenterSelectScene>();
    ASSERT_NE(nullptr, own);
    auto* ownId = dynamic_cast<CLCText*>(in(static_cast<CLCBase*>(own->rootControl), "Label_21_0_1"));
    EXPECT_EQ("501", ownId->text);
    tapNode(in(static_cast<CLCBase*>(own->rootControl), "Button_back"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqCentralSchoolMngScene>() == entry; }));

    // Both buttons of the entry page open the same scene class. The one tapped before shows the
    // school's id; this one gives the page with the field for the id of a centre.
    tapNode(in(entryRoot, "Button_24_0"));
    auto* join = running<vqSchoolCenterSelectScene>();
    ASSERT_NE(nullptr, join);
    auto* joinRoot = static_cast<CLCBase*>(join->rootControl);
    dynamic_cast<CLCEdit*>(in(joinRoot, "TextField_17"))->SetText("502");
    const size_t before = dialogs.boxes.size();
    tapNode(in(joinRoot, "Button_24"));
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.size() > before; }));
    EXPECT_EQ("Not bound.", dialogs.boxes.back().text);
    // After the refusal the page stays where it is, so another id could be entered.
    EXPECT_EQ(join, running<vqSchoolCenterSelectScene>());
    // A parent_id of 0 means that the school is bound to no centre, so the refused attempt has
    // left no trace.
    EXPECT_EQ("0", platform.db().selectOne("SELECT parent_id FROM schools WHERE id = 501", {}));
}

// A school's administrator binds it to the demo school as its centre and sees the centre first with its badge,
// then the centre's other branch; back returns to the home in one step.
TEST_F(DemoSchoolManager, TheAdministratorBindsTheSchoolToACentreAndSeesTheCentreWithItsBadge) {
    // Without this wrapper a failed insert would end only the helper, and the test would go on to
    // sign in with an account that does not exist.
    ASSERT_NO_FATAL_FAILURE(addHillsideSchool());
    vqSchoolManagerScene* home = openAs("teacher.lin");
    ASSERT_NE(nullptr, home);
    ASSERT_TRUE(harness.stepUntil([&] { return home->GetTitleLabel()->isVisible(); }));
    tapNode(vqtest::FindNamed(home->GetList(), "Panel_25_0_1_2"));
    auto* entry = running<vqCentralSchoolMngScene>();
    ASSERT_NE(nullptr, entry);
    tapNode(in(static_cast<CLCBase*>(entry->rootControl), "Button_24_0"));
    auto* join = running<vqSchoolCenterSelectScene>();
    ASSERT_NE(nullptr, join);
    auto* joinRoot = static_cast<CLCBase*>(join->rootControl);
    dynamic_cast<CLCEdit*>(in(joinRoot, "TextField_17"))->SetText("501");
    tapNode(in(joinRoot, "Button_24"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqSchoolLowLevelShowScene>() != nullptr; }));
    auto* centre = running<vqSchoolLowLevelShowScene>();
    ASSERT_TRUE(harness.stepUntil([&] { return centre->List()->GetCellCount() == 2; }));
    // The star stands for the visible badge, so this checks the order and the badge at once: the
    // centre comes first with it, the other branch follows without it. The school that was just
    // bound is not in the list itself.
    EXPECT_EQ((std::vector<std::string>{"Quillan Demo School*", "Quillan Demo School, East Campus"}),
              SchoolRows(centre));
    EXPECT_EQ("501", platform.db().selectOne("SELECT parent_id FROM schools WHERE id = 503", {}));
    tapNode(in(static_cast<CLCBase*>(centre->rootControl), "Button_3"));
    // The join page and the entry page were opened on the way here, yet one tap has to bring back
    // the very home scene the test started from.
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqSchoolManagerScene>() == home; }));
}

// The centre's administrator lists the branch schools, opens one, sees its teachers' count and dissolves its
// binding; the list read again keeps only the other branch.
TEST_F(DemoSchoolManager, TheCentresAdministratorDissolvesABranchsBindingFromItsDisplay) {
    ASSERT_NO_FATAL_FAILURE(addHillsideSchool());
    // The binding and the centre mark are written straight to the database before the sign-in, so
    // the home already reads school 501 as a centre when it opens.
    ASSERT_TRUE(platform.db().run("UPDATE schools SET parent_id = 501 WHERE id = 503", {}));
    ASSERT_TRUE(platform.db().run("UPDATE schools SET center = 1 WHERE id = 501", {}));
    vqSchoolManagerScene* home = openAsAdministrator();
    ASSERT_NE(nullptr, home);
    ASSERT_TRUE(harness.stepUntil([&] { return home->GetTitleLabel()->isVisible(); }));
    tapNode(vqtest::FindNamed(home->GetList(), "Panel_25_0_1_2"));
    auto* branches = running<vqSchoolLowLevelShowScene>();
    ASSERT_NE(nullptr, branches) << "a centre's entry lists its branch schools";
    ASSERT_TRUE(harness.stepUntil([&] { return branches->List()->GetCellCount() == 2; }));
    // Neither name has a star: this list holds only branches, and the badge belongs to the centre.
    EXPECT_EQ((std::vector<std::string>{"Quillan Demo School, East Campus", "Quillan Hillside School"}),
              SchoolRows(branches));
    // Index 1 is the second row, the Hillside school, by the order checked just above.
    tapNode(dynamic_cast<CLCBase*>(branches->List()->GetItemAt(1))->FindByName("Button_71"));
    auto* display = running<vqSchoolCenterShowScene>();
    ASSERT_NE(nullptr, display);
    ASSERT_TRUE(harness.stepUntil([&] { return display->List()->GetCellCount() == 4; }));
    auto* name = dynamic_cast<CLCText*>(vqtest::FindNamed(display->List(), "Label_23"));
    ASSERT_NE(nullptr, name);
    EXPECT_EQ("Quillan Hillside School", name->text);
    tapNode(vqtest::FindNamed(display->List(), "Button_41"));
    // Tapping the button only attaches the popup. The binding is still in place until the popup is
    // answered.
    ASSERT_NE(nullptr, display->Popup()->getParent());
    // The name of this button is misleading: tapping it carries the change through, as the shorter
    // list and the cleared parent_id show.
    tapNode(in(display->Popup(), "button_cancel"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqSchoolLowLevelShowScene>() == branches; }));
    // The list scene returns before its rows are read again, so the wait for one cell keeps the
    // check below from seeing the old pair.
    ASSERT_TRUE(harness.stepUntil([&] { return branches->List()->GetCellCount() == 1; }));
    EXPECT_EQ((std::vector<std::string>{"Quillan Demo School, East Campus"}), SchoolRows(branches));
    EXPECT_EQ("0", platform.db().selectOne("SELECT parent_id FROM schools WHERE id = 503", {}));
}

}  // namespace
