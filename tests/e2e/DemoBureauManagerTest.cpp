/*
 * Runs the bureau manager app against the demo platform: its menu, staff list, role change,
 * removal, adding and registering of members, schools by stage, app administrators and lower
 * bureaus. Most tests begin with the fixture's sign-in for the county's staff, which waits for the
 * session's area and app rights before opening the app; the city administrator and the pupil sign
 * in by themselves. Pages are pushed on top of each other, so a return is checked by comparing the
 * running page with the pointer kept earlier. Changes are confirmed twice, in the platform's
 * tables and in the list the client loads again.
 */
#include "app/public/vqSchoolMgrContext.h"
#include "app/public/vqSessionDataServices.h"
#include "app/zones/vqSessionDataStores.h"
#include "app/zones/vqZoneList.h"
#include "features/bureaumanage/adding/vqBureauAddTeacherResultScene.h"
#include "features/bureaumanage/adding/vqBureauAddTeacherScene.h"
#include "features/bureaumanage/adding/vqBureauOnlineTeacherRegScene.h"
#include "features/bureaumanage/exit/vqExitBureauMngScene.h"
#include "features/bureaumanage/home/vqBureauManagerScene.h"
#include "features/bureaumanage/lists/vqBureauAuthDetailScene.h"
#include "features/bureaumanage/lists/vqBureauDepartmentMngScene.h"
#include "features/bureaumanage/lists/vqBureauSchoolListShowScene.h"
#include "features/bureaumanage/lists/vqBureauSchoolTeacherLevelMngScene.h"
#include "features/bureaumanage/lists/vqChildBureauShowViewScene.h"
#include "features/bureaumanage/staff/vqBureauTeacherMngScene.h"
#include "features/bureaumanage/vqBureauManagementRegistration.h"
#include "features/classmgr/public/vqClassMgrWaiting.h"
#include "features/schoolmgr/public/vqDepMgrTeacherPicker.h"
#include "features/schoolmgr/public/vqSchoolMgrHelpers.h"
#include "features/schoolmgr/public/vqSchoolMgrTeacherInfo.h"
#include "features/schoolmgr/public/vqUserInfo.h"
#include "features/schoolmgr/vqSchoolManagementRegistration.h"
#include "testing/SignedInScreenFixture.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqCodeCountdown.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// bureau.ma, staff and administrator of the Tianhe bureau holding the bureau-management app for its area,
// opens app 1138 against the demo platform with the real management rule.
class DemoBureauManager : public vqtest::DemoNoticesShell {
protected:
    // Loaded before a page is built, because the tests compare finished texts such as "2 people"
    // or "Bureau director".
    DemoBureauManager() {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        std::ifstream tables(std::string(source ? source : ".") + "/res/TextTables.json");
        installTextTables(std::string(std::istreambuf_iterator<char>(tables), {}).c_str());
    }
    // Uses EXPECT because the fatal ASSERT macros cannot stand in a function that returns a value.
    // It therefore runs on after a failure and may return null, which the callers check first.
    vqBureauManagerScene* openAsBureauStaff() {
        EXPECT_TRUE(signIn("bureau.ma", "bureau123"));
        stores->ReadZoneList();
        // Opening the app depends on three things that arrive separately: the area 440106 as the
        // current zone, the right to app 1138 and the managed area. Opening earlier could show a
        // home without the rights the menu is built from.
        EXPECT_TRUE(harness.stepUntil([&] {
            return stores->Zones().GetSchoolId() == 440106 && stores->HoldsAppPower(1138) && GetManagedArea(1);
        }));
        EXPECT_NE(nullptr, openApp(vqBureauManagerScene::kAppId));
        auto* home = running<vqBureauManagerScene>();
        EXPECT_NE(nullptr, home) << "app 1138 opens the bureau manager home";
        return home;
    }
    static bool listed(const std::vector<std::string>& rows, const char* name) {
        return std::find(rows.begin(), rows.end(), name) != rows.end();
    }
    // The shown row of the member; null while its node is not made.
    static CLCBase* rowOf(vqBureauTeacherMngScene* page, const std::string& name) {
        const auto& rows = page->Rows();
        for (size_t i = 0; i < rows.size(); ++i) {
            // The type is tested first because only member rows are sure to have a member to read
            // the name from.
            if (rows[i].type != vqBureauTeacherMngScene::kMemberRow || rows[i].member->name != name)
                continue;
            // Row and cell indexes match, so the row's position finds its node. A listed member
            // may have no node yet, which is why callers wait on this function instead of calling
            // it once.
            vqListViewCellNodeData* data = page->GetListView()->GetCellAt(static_cast<int>(i));
            return data && data->GetCellInfo() ? CLCBase::AsControl(data->GetCellInfo()->GetNode()) : nullptr;
        }
        return nullptr;
    }
    // Accepts a null root, so the result of rowOf can be passed straight in while a list is still
    // loading.
    static std::string textOf(CLCBase* root, const char* name) {
        auto* label = root ? dynamic_cast<CLCText*>(root->FindByName(name)) : nullptr;
        return label ? label->text : "";
    }
    // Reads the role in the county 440106 as text: "0" for an ordinary officer, "8192" for a
    // director.
    std::string storedRole(int userId) {
        return platform.db().selectOne("SELECT edu_role FROM bureau_members WHERE area_id = 440106 AND user_id = ?",
                                       {userId});
    }

    // Members are built in this order and destroyed in reverse, so school management is there
    // before bureau management and goes after it.
    vqSchoolManagementRegistration schoolManagement;
    vqBureauManagementRegistration bureauManagement;
};

// The home shows the bureau and the menu of a level-1 user holding app 1138 but not the banner app; the
// staff list shows the bureau's members, and the member panel changes a colleague's role on the platform.
TEST_F(DemoBureauManager, TheStaffOpensTheBureauHomeAndChangesAColleaguesRoleFromTheMemberPanel) {
    vqBureauManagerScene* home = openAsBureauStaff();
    ASSERT_NE(nullptr, home);
    EXPECT_EQ("Tianhe Education Bureau", home->GetTitleLabel()->text);
    EXPECT_EQ(1, vqSchoolMgrContext::getInstance().GetAccessLevel()) << "the app's power in the bureau's area";
    // Menu rows are compared by node name, so the checks do not depend on the menu's texts or
    // language.
    const std::vector<std::string> rows = home->ListedRows();
    EXPECT_TRUE(listed(rows, "Panel_2")) << "the staff";
    EXPECT_TRUE(listed(rows, "qunzhu")) << "a holder of app 1138 keeps the custom groups";
    EXPECT_FALSE(listed(rows, "Panel_4")) << "the authorisation is for full administrators";
    EXPECT_FALSE(listed(rows, "Panel_1")) << "the banner picture is for holders of app 1144";
    EXPECT_FALSE(listed(rows, "Panel_1_1")) << "a county has no lower-level bureaus";

    tapNode(vqtest::FindNamed(home->GetList(), "Panel_2"));
    auto* staff = running<vqBureauTeacherMngScene>();
    ASSERT_NE(nullptr, staff);
    // Loaded members do not yet mean visible rows; the rows get a second wait before their nodes
    // are used.
    ASSERT_TRUE(harness.stepUntil([&] { return staff->GetTeacherInfo()->membersLoaded(); }));
    CLCBase* zhao = nullptr;
    // The assignment inside the condition keeps the row that ended the wait, so it need not be
    // looked up again.
    ASSERT_TRUE(harness.stepUntil([&] { return (zhao = rowOf(staff, "Zhao Lan")) != nullptr; }));
    ASSERT_NE(nullptr, rowOf(staff, "Ma Lin"));
    EXPECT_EQ("Bureau administrator", textOf(rowOf(staff, "Ma Lin"), "Label_96_0"));
    EXPECT_EQ("Officer", textOf(zhao, "Label_96_0"));

    // The row's button opens the member panel, whose list fills over later steps.
    tapNode(zhao->FindByName("Button_27"));
    ASSERT_TRUE(harness.stepUntil([&] { return staff->GetPanelList()->GetCellCount() > 0; }));
    // The first cell is the panel's header with the login name; the entries that can be tapped
    // come after it.
    CLCBase* header = CLCBase::AsControl(staff->GetPanelList()->listView->GetNodeAt(0));
    EXPECT_EQ("teacher.zhao", textOf(header, "Label_44"));
    EXPECT_NE(std::string::npos, textOf(header, "Label_44_0").find('%')) << "the profile completeness";

    tapNode(vqtest::FindNamed(staff->GetPanelList(), "Panel_69"));
    ASSERT_TRUE(staff->GetRoleList()->isVisible()) << "a manager opens the roles";
    tapNode(staff->GetRoleList()->FindByName("Panel_12"));
    // The value 8192 in the table is the 0x2000 checked on the client's member below.
    ASSERT_TRUE(harness.stepUntil([&] { return storedRole(1003) == "8192"; })) << "the platform made the change";
    // The platform has the new role before the client has dealt with the answer, so the member is
    // read only after the pending mark is gone.
    ASSERT_TRUE(harness.stepUntil([&] { return !staff->IsRoleChangePending(); }));
    EXPECT_EQ(0x2000, staff->GetCurrentMember()->userRole);
    // The row is looked up again in each round, since the list may have made a new node after the
    // change.
    ASSERT_TRUE(harness.stepUntil([&] { return textOf(rowOf(staff, "Zhao Lan"), "Label_96_0") == "Bureau director"; }));
}

// The administrator removes a colleague with the SMS code sent for it: the staff list reloads without him,
// and the platform has taken him out of the bureau.
TEST_F(DemoBureauManager, TheAdministratorRemovesAColleagueWithTheCodeAndTheListReloads) {
    vqBureauManagerScene* home = openAsBureauStaff();
    ASSERT_NE(nullptr, home);
    tapNode(vqtest::FindNamed(home->GetList(), "Panel_2"));
    auto* staff = running<vqBureauTeacherMngScene>();
    ASSERT_NE(nullptr, staff);
    CLCBase* wang = nullptr;
    // Waiting for the row itself also covers the loading of the members, as no row can be found
    // before that.
    ASSERT_TRUE(harness.stepUntil([&] { return (wang = rowOf(staff, "Wang Fang")) != nullptr; }));
    tapNode(wang->FindByName("Button_27"));
    ASSERT_TRUE(harness.stepUntil([&] { return staff->GetPanelList()->GetCellCount() > 0; }));
    tapNode(vqtest::FindNamed(staff->GetPanelList(), "Button_52"));
    auto* page = running<vqExitBureauMngScene>();
    ASSERT_NE(nullptr, page);
    auto* root = static_cast<CLCBase*>(page->rootControl);
    EXPECT_EQ("bureau.ma", textOf(root, "Label_30")) << "the code goes to the operator";

    tapNode(page->CodeButton());
    // A running countdown on the button shows that the request for the code went through; the code
    // is typed only after that.
    ASSERT_TRUE(harness.stepUntil([&] { return vqCodeCountdown::SecondsLeft(page->CodeButton()) > 0; }));
    dynamic_cast<CLCEdit*>(root->FindByName("TextField_14_0"))->SetText("2468");
    // Clears earlier boxes so that the wait after the tap can end only on a box from the removal.
    dialogs.boxes.clear();
    tapNode(root->FindByName("Button_48"));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    // A find result of 0 means that the text begins with the name, not just that it contains it.
    EXPECT_EQ(0u, dialogs.boxes.back().text.find("\t\tWang Fang\n\t")) << "the success names who was removed";
    EXPECT_EQ("", storedRole(1001)) << "no longer a member";
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqBureauTeacherMngScene>() == staff; }));
    // Rows must be present as well as loaded: on an empty list the next check, that Wang Fang is
    // missing, would hold without proving anything.
    ASSERT_TRUE(harness.stepUntil([&] { return staff->GetTeacherInfo()->membersLoaded() && !staff->Rows().empty(); }));
    EXPECT_EQ(nullptr, rowOf(staff, "Wang Fang"));
    // A colleague who was not removed must still be there, which shows that the list is complete
    // and not cut short.
    EXPECT_NE(nullptr, rowOf(staff, "Zhao Lan"));
    EXPECT_FALSE(staff->GetPanelOverlay()->isVisible());
}

// The administrator adds a parent of no bureau by the mobile number: the staff list shows the new member.
TEST_F(DemoBureauManager, TheAdministratorAddsAPersonByNumberAndTheStaffShowsHim) {
    vqBureauManagerScene* home = openAsBureauStaff();
    ASSERT_NE(nullptr, home);
    tapNode(vqtest::FindNamed(home->GetList(), "Panel_2"));
    auto* staff = running<vqBureauTeacherMngScene>();
    ASSERT_NE(nullptr, staff);
    // The staff is loaded before the add page is opened, so the later wait for the new row
    // concerns a second load.
    ASSERT_TRUE(harness.stepUntil([&] { return staff->GetTeacherInfo()->membersLoaded(); }));
    tapNode(static_cast<CLCBase*>(staff->rootControl)->FindByName("Image_25"));
    auto* adding = running<vqBureauAddTeacherScene>();
    ASSERT_NE(nullptr, adding);
    auto* root = static_cast<CLCBase*>(adding->rootControl);
    dynamic_cast<CLCEdit*>(root->FindByName("TextField_14"))->SetText("13900003001");
    tapNode(root->FindByName("Button_17"));
    vqBureauAddTeacherResultScene* result = nullptr;
    // A number with an account leads to this result page with the person's name; one without an
    // account leads to the registration page in the next test.
    ASSERT_TRUE(harness.stepUntil([&] { return (result = running<vqBureauAddTeacherResultScene>()) != nullptr; }));
    auto* name = dynamic_cast<CLCText*>(vqtest::FindNamed(result->rootControl, "Label_6"));
    ASSERT_NE(nullptr, name);
    EXPECT_EQ("Ada's parent", name->text);
    tapNode(vqtest::FindNamed(result->rootControl, "Button_111"));
    // A cocos2d node has a parent only while it is part of a scene, so this tells that the popup
    // is on screen. It comes after the platform's answer, and the stored role can be read from
    // then on.
    ASSERT_TRUE(harness.stepUntil([&] { return result->GetPopup()->getParent() != nullptr; }));
    EXPECT_EQ("0", storedRole(3001)) << "an ordinary officer of the bureau now";
    // In this popup the cancel button ends the adding and leads back to the staff list, not just
    // to the page below.
    tapNode(result->GetPopup()->FindByName("button_cancel"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqBureauTeacherMngScene>() == staff; }));
    // The staff page is the same object as before, so the new row shows that it loaded its members
    // again on return.
    ASSERT_TRUE(harness.stepUntil([&] { return rowOf(staff, "Ada's parent") != nullptr; }));
}

// A number without an account is registered into the bureau, and the staff list shows the new member.
TEST_F(DemoBureauManager, TheAdministratorRegistersANewMemberForANumberWithoutAccount) {
    vqBureauManagerScene* home = openAsBureauStaff();
    ASSERT_NE(nullptr, home);
    tapNode(vqtest::FindNamed(home->GetList(), "Panel_2"));
    auto* staff = running<vqBureauTeacherMngScene>();
    ASSERT_NE(nullptr, staff);
    ASSERT_TRUE(harness.stepUntil([&] { return staff->GetTeacherInfo()->membersLoaded(); }));
    tapNode(static_cast<CLCBase*>(staff->rootControl)->FindByName("Image_25"));
    auto* adding = running<vqBureauAddTeacherScene>();
    ASSERT_NE(nullptr, adding);
    auto* root = static_cast<CLCBase*>(adding->rootControl);
    dynamic_cast<CLCEdit*>(root->FindByName("TextField_14"))->SetText("13912345678");
    tapNode(root->FindByName("Button_17"));
    vqBureauOnlineTeacherRegScene* registration = nullptr;
    // The same field and button as for a known number end here, because this number has no account
    // to show.
    ASSERT_TRUE(harness.stepUntil([&] { return (registration = running<vqBureauOnlineTeacherRegScene>()) != nullptr; }));
    // Only the name is typed; the number was entered on the page before.
    dynamic_cast<CLCEdit*>(vqtest::FindNamed(registration->rootControl, "TextField_88"))->SetText("LuYan");
    tapNode(vqtest::FindNamed(registration->rootControl, "Button_111"));
    // The popup marks the finished registration, as it does for an added person, and its cancel
    // button goes back to the staff in the same way.
    ASSERT_TRUE(harness.stepUntil([&] { return registration->GetPopup()->getParent() != nullptr; }));
    tapNode(registration->GetPopup()->FindByName("button_cancel"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqBureauTeacherMngScene>() == staff; }));
    ASSERT_TRUE(harness.stepUntil([&] { return rowOf(staff, "LuYan") != nullptr; }));
}

// The managed county lists its six school stages with the platform's counts, a stage lists the county's
// schools teaching it with their members, a school opens its view, and its teachers show by level.
TEST_F(DemoBureauManager, TheStaffWalksTheCountysSchoolsByStageToTheSchoolsOfOneStage) {
    vqBureauManagerScene* home = openAsBureauStaff();
    ASSERT_NE(nullptr, home);
    tapNode(vqtest::FindNamed(home->GetList(), "Panel_5_1"));
    auto* stages = running<vqBureauDepartmentMngScene>();
    ASSERT_NE(nullptr, stages);
    // The cell count is checked before the node is asked for, so the function can be used in a
    // wait that starts before the rows exist.
    const auto rowText = [](CLCListView* list, int row, const char* label) {
        return list->GetCellCount() > row ? textOf(CLCBase::AsControl(list->listView->GetNodeAt(row)), label) : "";
    };
    // Index 1 is the primary stage, matching the second entry of the table below.
    ASSERT_TRUE(harness.stepUntil([&] { return stages->StageCounts()[1] == 1; })) << "the demo school is primary";
    EXPECT_EQ("Schools of Tianhe", stages->GetTitle()->text);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Preschool", "Schools: 0"}, {"Primary school", "Schools: 1"}, {"Junior school", "Schools: 1"},
        {"Senior school", "Schools: 0"}, {"Vocational school", "Schools: 0"}, {"College", "Schools: 0"}};
    for (int row = 0; row < 6; ++row) {
        // Each row has its own wait because the counts may come in after the rows. The name is
        // compared only once the count is right.
        ASSERT_TRUE(harness.stepUntil([&] { return rowText(stages->GetList(), row, "Label_27") == expected[row].second; }))
            << expected[row].first;
        EXPECT_EQ(expected[row].first, rowText(stages->GetList(), row, "Label_85"));
    }

    // Node 1 is the primary stage, whose count of 1 must match the single school on the next page.
    tapNode(stages->GetList()->listView->GetNodeAt(1));
    auto* schools = running<vqBureauSchoolListShowScene>();
    ASSERT_NE(nullptr, schools);
    EXPECT_EQ("Tianhe Primary school", schools->GetTitle()->text);
    ASSERT_TRUE(harness.stepUntil([&] { return rowText(schools->GetList(), 0, "Label_27") == "Quillan Demo School"; }));
    EXPECT_EQ(1u, schools->Schools().size()) << "the east campus lies in another county";
    // Counted on the platform instead of written as a number, so demo data with more teachers does
    // not break the test. The school's row and its own page must both show this count.
    const std::string members = platform.db().selectOne(
        "SELECT COUNT(*) FROM users WHERE school_id = 501 AND role = 3", {});
    EXPECT_EQ(members + " people", rowText(schools->GetList(), 0, "Label_94_0"));

    tapNode(vqtest::FindNamed(schools->GetList(), "Button_25"));
    auto* view = running<vqChildBureauShowViewScene>();
    ASSERT_NE(nullptr, view);
    EXPECT_EQ("Quillan Demo School", view->GetNameLabel()->text);
    EXPECT_EQ(members + " people", view->GetCountLabel()->text);
    tapNode(vqtest::FindNamed(view->GetList(), "Button_62"));
    auto* teachers = running<vqBureauSchoolTeacherLevelMngScene>();
    ASSERT_NE(nullptr, teachers);
    ASSERT_TRUE(harness.stepUntil([&] { return teachers->GetTeacherInfo()->teachersLoaded(); }));
    // Builds the names from the current rows on each call, so it can be used again after another
    // level is chosen.
    const auto names = [&] {
        std::vector<std::string> shown;
        for (const auto& teacher : teachers->Rows())
            shown.push_back(teacher->name);
        return shown;
    };
    ASSERT_TRUE(harness.stepUntil([&] { return !names().empty(); }));
    EXPECT_EQ(std::vector<std::string>{"Li Ming"}, names()) << "the school's administrator leads it";
    // Choosing another level replaces the rows. The wait looks for a name of the new level,
    // because the list was already filled before the tap.
    tapNode(teachers->GetLevelBox(2));
    ASSERT_TRUE(harness.stepUntil([&] { return listed(names(), "Wang Fang"); })) << "the ordinary teachers";
    EXPECT_FALSE(listed(names(), "Li Ming"));
    // The teachers' classes are in before the client closes.
    EXPECT_TRUE(harness.stepUntil([] { return vqClassMgrWaiting::Count() == 0; }));
}

// The manager grants the notices app to herself through the member picker: the platform stores it, the grid
// shows three administrators, and the app list counts them on return.
TEST_F(DemoBureauManager, TheManagerGrantsAnAppToAMemberAndTheAppListCountsItOnReturn) {
    ASSERT_NE(nullptr, openAsBureauStaff());
    // The apps page is pushed directly because this user's menu has no row for it; the first test
    // checks that Panel_4 is missing at access level 1.
    cocos2d::CCScene* scene = vqBureauDepartmentMngScene::scene(vqBureauDepartmentMngScene::kApps);
    ASSERT_NE(nullptr, scene);
    // The scene carries its page as user object, which gives access to the page before the scene
    // runs.
    auto* apps = dynamic_cast<vqBureauDepartmentMngScene*>(scene->getUserObject());
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    // Finds the app by its shown name and skips cells without a node. Null means not shown yet, so
    // callers test it before using the row.
    const auto rowOfApp = [&](const char* name) -> CLCBase* {
        for (int i = 0; i < apps->GetList()->GetCellCount(); ++i) {
            CLCBase* row = CLCBase::AsControl(apps->GetList()->listView->GetNodeAt(i));
            if (row && textOf(row, "Label_85") == name)
                return row;
        }
        return nullptr;
    };
    ASSERT_TRUE(harness.stepUntil([&] { return rowOfApp("Notices") && textOf(rowOfApp("Notices"), "Label_27") == "2 people"; }));
    tapNode(rowOfApp("Notices"));
    auto* detail = running<vqBureauAuthDetailScene>();
    ASSERT_NE(nullptr, detail);
    EXPECT_EQ("Administrators of Notices", detail->GetTitle()->text);
    const auto count = [&] { return textOf(detail->GetHeader(), "Label_146"); };
    // The list of administrators and the number in the header are separate, so both must have
    // arrived before the picker is opened.
    ASSERT_TRUE(harness.stepUntil([&] { return detail->Admins().size() == 2 && count() == "2 people"; }));

    tapNode(detail->GetHeader()->FindByName("Button_151"));
    ASSERT_NE(nullptr, detail->Picker());
    // The two present administrators are handed to the picker as ids to leave out, so nobody can
    // be chosen twice.
    EXPECT_EQ((std::vector<int>{1001, 1003}), detail->Picker()->filterIds);
    ASSERT_TRUE(harness.stepUntil([&] { return detail->Picker()->loginNames.count(1051) == 1; }))
        << "the bureau's members who are no administrators are offered";
    EXPECT_EQ(0u, detail->Picker()->loginNames.count(1003));
    // The choice as the picker's confirmation reports it, which then closes the picker.
    ASSERT_TRUE(detail->Picker()->validateSelection(nullptr, {1051}));
    // The picker's callback is called directly with user 1051, and the pop below closes the picker
    // page in its place.
    detail->Picker()->onSelected(nullptr, {1051});
    cocos2d::CCDirector::sharedDirector()->popScene();
    // The header goes from 2 to 3 people once the grant is done; the table row for app 1005 then
    // confirms it.
    ASSERT_TRUE(harness.stepUntil([&] { return count() == "3 people"; }));
    EXPECT_EQ("1", platform.db().selectOne(
                       "SELECT COUNT(*) FROM bureau_app_admins WHERE bureau_id = 440106 AND app_id = 1005 AND user_id = 1051",
                       {}));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqBureauAuthDetailScene>() == detail; }));
    cocos2d::CCDirector::sharedDirector()->popScene();
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqBureauDepartmentMngScene>() == apps; }));
    // The row read "2 people" before, so the wait can end only after the page has loaded its apps
    // anew.
    ASSERT_TRUE(harness.stepUntil([&] { return rowOfApp("Notices") && textOf(rowOfApp("Notices"), "Label_27") == "3 people"; }))
        << "the list asked for its apps again";
}

// bureau.qian, a full administrator of the Guangzhou city bureau, finds the authorisation and lower-bureau
// rows in his menu: the apps page lists the apps with their administrators, and the lower bureaus list
// Tianhe with its staff, whose view opens from the row.
TEST_F(DemoBureauManager, TheCitysAdministratorOpensTheAppsAndTheLowerBureausFromTheMenu) {
    ASSERT_TRUE(signIn("bureau.qian", "bureau123"));
    stores->ReadZoneList();
    // Filled inside the wait below; the session must name at least one bureau that the user
    // administers before the app is opened.
    vqAdminOrganisations admin;
    ASSERT_TRUE(harness.stepUntil([&] {
        return stores->Zones().GetSchoolId() == 440100 && GetManagedArea(1) &&
               GetSessionDataServices().GetAdminOrganisations(&admin) && !admin.bureaus.empty();
    }));
    ASSERT_NE(nullptr, openApp(vqBureauManagerScene::kAppId));
    auto* home = running<vqBureauManagerScene>();
    ASSERT_NE(nullptr, home);
    // Level 0 is the full administrator, while the county's staff has level 1; this difference
    // brings the two extra menu rows.
    EXPECT_EQ(0, vqSchoolMgrContext::getInstance().GetAccessLevel()) << "the administrator of his bureau";
    const std::vector<std::string> rows = home->ListedRows();
    EXPECT_TRUE(listed(rows, "Panel_4")) << "app authorisation is for full administrators";
    EXPECT_TRUE(listed(rows, "Panel_1_1")) << "a city has lower-level bureaus";

    tapNode(vqtest::FindNamed(home->GetList(), "Panel_4"));
    auto* apps = running<vqBureauDepartmentMngScene>();
    ASSERT_NE(nullptr, apps) << "the menu row opens the apps page";
    const auto rowText = [](CLCListView* list, int row, const char* label) {
        return list->GetCellCount() > row ? textOf(CLCBase::AsControl(list->listView->GetNodeAt(row)), label) : "";
    };
    // The expected first row is read with the order and exclusion the page is expected to follow,
    // so the test does not depend on an app's name.
    const std::string firstApp = platform.db().selectOne("SELECT name FROM apps WHERE id <> 11 ORDER BY id LIMIT 1", {});
    ASSERT_TRUE(harness.stepUntil([&] { return rowText(apps->GetList(), 0, "Label_85") == firstApp; }));
    // Administrators are counted per bureau, so those of the county's Notices app do not appear in
    // the city's numbers.
    EXPECT_TRUE(harness.stepUntil([&] { return rowText(apps->GetList(), 0, "Label_27") == "0 people"; }))
        << "the city bureau has named no app administrators";
    cocos2d::CCDirector::sharedDirector()->popScene();
    // The menu must be the running page again before its next row is tapped.
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqBureauManagerScene>() == home; }));

    tapNode(vqtest::FindNamed(home->GetList(), "Panel_1_1"));
    // The same page class serves the apps and the lower bureaus, so the class alone does not tell
    // which one opened; the first row's name does.
    auto* bureaus = running<vqBureauDepartmentMngScene>();
    ASSERT_NE(nullptr, bureaus);
    ASSERT_NE(apps, bureaus);
    // Counted on the platform, so the number on the bureau's page is compared with the current
    // members and not with a fixed value.
    const std::string staff = platform.db().selectOne("SELECT COUNT(*) FROM bureau_members WHERE area_id = 440106", {});
    ASSERT_TRUE(harness.stepUntil([&] { return rowText(bureaus->GetList(), 0, "Label_85") == "Tianhe Education Bureau"; }));
    EXPECT_EQ(1, bureaus->GetList()->GetCellCount());
    tapNode(bureaus->GetList()->listView->GetNodeAt(0));
    auto* view = running<vqChildBureauShowViewScene>();
    ASSERT_NE(nullptr, view);
    EXPECT_EQ("Tianhe Education Bureau", view->GetNameLabel()->text);
    EXPECT_EQ(staff + " people", view->GetCountLabel()->text);
}

// A pupil opening app 1138 is told the app is for bureau staff, and the home closes.
TEST_F(DemoBureauManager, APupilIsToldTheHomeIsForBureauStaff) {
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    ASSERT_NE(nullptr, openApp(vqBureauManagerScene::kAppId));
    // The home does open for a pupil at first; the refusal comes as a dialog in a later step,
    // which is why it is waited for.
    ASSERT_NE(nullptr, running<vqBureauManagerScene>());
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    // Compares the whole list of dialog texts, so a second message would fail the test too.
    EXPECT_EQ(std::vector<std::string>{"Only the staff of an education bureau manage a bureau here."},
              dialogs.boxTexts());
}

}  // namespace
