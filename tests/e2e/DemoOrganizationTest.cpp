/*
 * Runs the organisation screens as the school's administrator and checks the changes on screen, in
 * the session's department tree or in the platform's database. The helpers find controls by their
 * layout names and fire their events directly, so a test reads as a row of lookups and clicks,
 * with a stepUntil wait where the platform has to answer. openOrganisation is the shared start:
 * sign in, read the zones, open the home. Screens stack up on the director, and a home below
 * reloads after a change made above it, so tests pop back and look at the same home object again.
 */
#include "app/public/vqSchoolMgrRightsServices.h"
#include "app/uploads/vqUploadBatchProvider.h"
#include "app/zones/vqSessionDataStores.h"
#include "app/zones/vqZoneList.h"
#include "engine/core/CCDirector.h"
#include "features/contacts/vqContactScreens.h"
#include "features/organization/add/vqNewOrganizationImportMultiScene.h"
#include "features/organization/add/vqNewOrganizationImportSingleScene.h"
#include "features/organization/add/vqNewOrganizationNewUserScene.h"
#include "features/organization/create/vqNewOrganizationNewDepartmentScene.h"
#include "features/organization/detail/vqNewOrganizationChildDepartmentScene.h"
#include "features/organization/detail/vqNewOrganizationDetailScene.h"
#include "features/organization/members/vqNewOrganizationRemoveUserScene.h"
#include "features/organization/members/vqNewOrganizationUserSelectScene.h"
#include "features/organization/picker/vqNewOrganizationChangeDepartmentScene.h"
#include "features/organization/home/vqNewOrganizationHomeScene.h"
#include "features/organization/members/vqNewOrganizationUserInfoScene.h"
#include "features/organization/members/vqNewOrganizationUserListScene.h"
#include "features/organization/records/vqNewOrganizationMemberInfo.h"
#include "features/organization/records/vqOrgUserInfo.h"
#include "features/organization/roles/vqNewUserAuthRoleMgrScene.h"
#include "features/organization/roles/vqNewUserAuthRoleSetScene.h"
#include "features/organization/titles/vqNewOrganizationChangeTitleScene.h"
#include "features/organization/titles/vqNewOrganizationTitleListScene.h"
#include "features/organization/search/vqNewOrganizationSearchScene.h"
#include "features/organization/vqOrganizationRegistration.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/SpreadsheetFiles.h"
#include "tests/e2e/DemoObjectStore.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqSessionInfoServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The school-management rule is not in this client yet: the test grants full management.
class FullManagement : public vqSchoolMgrRightsServices {
public:
    // Gives the same level for whatever argument it gets, so no screen that asks for the level is
    // held back in these tests.
    int GetAccessLevel(int) override { return kFullManagement; }
};

class DemoOrganization : public vqtest::DemoNoticesShell {
protected:
    // A null root gives null, so lookups can be nested without checks between them; a name that is
    // missing anywhere ends up as a null control that click reports.
    static CLCBase* in(CLCBase* root, const char* name) { return root ? root->FindByName(name) : nullptr; }
    static std::string textOf(CLCBase* root, const char* name) {
        auto* text = dynamic_cast<CLCText*>(in(root, name));
        return text ? text->text : "<none>";
    }
    // Fires the clicked event at the control itself instead of tapping the screen, so position and
    // visibility play no part; where visibility matters a test checks it on its own. A failed
    // ASSERT leaves just this helper, and the caller goes on.
    void click(CLCBase* control) {
        ASSERT_NE(nullptr, control);
        control->event.Fire(CLCButton::kEventClicked, control, nullptr);
        harness.step();
    }
    // The department names, then the ids of the members with their marks, as the home lists them.
    static std::vector<std::string> shown(vqNewOrganizationHomeScene* home) {
        // A row with Label_24 is a department and is tested for first, because the user data of
        // the remaining rows is cast to a member record without a type check. Rows with neither
        // are left out. A member gives "1003", or "1002 admin" when Image_76 is visible.
        std::vector<std::string> rows;
        CLCListView* list = home->GetList();
        for (int i = 0; i < list->GetCellCount(); ++i) {
            auto* row = dynamic_cast<CLCBase*>(list->GetItemAt(i));
            if (row && row->FindByName("Label_24")) {
                rows.push_back(textOf(row, "Label_24"));
            } else if (auto* member =
                           row ? static_cast<vqNewOrganizationMemberInfo*>(row->getUserData()) : nullptr) {
                rows.push_back(std::to_string(member->userId) +
                               (in(row, "Image_76")->isVisible() ? " admin" : ""));
            }
        }
        return rows;
    }
    CLCBase* departmentRow(vqNewOrganizationHomeScene* home, const std::string& name) {
        CLCListView* list = home->GetList();
        for (int i = 0; i < list->GetCellCount(); ++i) {
            auto* row = dynamic_cast<CLCBase*>(list->GetItemAt(i));
            if (row && textOf(row, "Label_24") == name)
                return row;
        }
        return nullptr;
    }
    // Signed in as the school's administrator, the zones read, the contact list's organisation entry opened.
    vqNewOrganizationHomeScene* openOrganisation() {
        // EXPECT is used because the function returns a value, so callers assert the pointer
        // themselves. The school's record is awaited before the home is opened.
        EXPECT_TRUE(signIn("teacher.li", "teach123"));
        stores->ReadZoneList();
        EXPECT_TRUE(harness.stepUntil([&] { return stores->Zones().GetSchoolRecord() != nullptr; }));
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
        vqContactScreens::PushOrTell(vqContactScreens::Get().organisationHome(),
                                     "@friendlist_group_title_organization");
        harness.step();
        auto* home = running<vqNewOrganizationHomeScene>();
        EXPECT_NE(nullptr, home) << "the contact list's organisation entry opens the home";
        return home;
    }

    // The objects stand above their registrations, which refer to them and must be gone before
    // they are.
    FullManagement rights;
    vqtest::ScopedService<vqSchoolMgrRightsServices> rightsRegistered{rights};
    vqOrganizationRegistration organization;
    vqUploadBatchProvider uploadBatches;
    vqtest::ScopedService<vqUploadBatchServices> uploadBatchesRegistered{&uploadBatches};
};

TEST_F(DemoOrganization, AnAdministratorBrowsesTheSchoolsDepartmentsAndTheirMembers) {
    vqNewOrganizationHomeScene* home = openOrganisation();
    ASSERT_NE(nullptr, home);
    ASSERT_TRUE(harness.stepUntil([&] { return shown(home).size() == 3; }));
    EXPECT_EQ(textOf(static_cast<CLCBase*>(home->rootControl), "Label_79"), "Quillan Demo School");
    EXPECT_EQ(shown(home), (std::vector<std::string>{"Teaching office", "General office", "1003"}))
        << "teacher.zhao is in no department";
    EXPECT_TRUE(in(in(static_cast<CLCBase*>(home->rootControl), "ding"), "Button_80")->isVisible());

    // Panel_36 leads to the department's own home and Panel_35, used in the next test, to its
    // member list.
    click(in(in(departmentRow(home, "Teaching office"), "Panel_36"), "Button_28"));
    auto* office = running<vqNewOrganizationHomeScene>();
    // Both homes are of the same class, so the running one must be shown to be another object.
    ASSERT_NE(office, home);
    ASSERT_TRUE(harness.stepUntil([&] { return shown(office).size() == 2; }));
    EXPECT_EQ(shown(office), (std::vector<std::string>{"Mathematics group", "1002 admin"}));

    // The group's detail renames it on the platform; both homes below show the new name on the way back.
    click(in(departmentRow(office, "Mathematics group"), "Button_80"));
    auto* detail = running<vqNewOrganizationDetailScene>();
    ASSERT_NE(nullptr, detail);
    ASSERT_TRUE(harness.stepUntil([&] { return detail->memberIds == std::vector<int>{1001}; }));
    EXPECT_EQ(textOf(detail->GetPanel("Panel_45"), "Label_52"), "Teaching office");
    EXPECT_EQ(detail->department.adminUserId, 1001) << "teacher.wang administers the group";
    click(in(detail->GetPanel("Panel_44"), "Button_49"));
    auto* field = dynamic_cast<CLCEdit*>(in(detail->GetPopup(), "TextField_29"));
    ASSERT_NE(nullptr, field);
    // The blanks around the name are cut off before it is shown, so "Maths group" is expected
    // further down.
    field->SetText(" Maths group ");
    click(in(detail->GetPopup(), "Button_31"));
    ASSERT_TRUE(harness.stepUntil([&] { return !detail->GetPopup()->isVisible(); }));
    EXPECT_EQ(textOf(detail->GetPanel("Panel_12"), "Label_17"), "Maths group");

    harness.director().popScene();
    harness.step();
    // The office had two rows before the rename too, so the count proves nothing here and the name
    // is awaited as well.
    ASSERT_TRUE(
        harness.stepUntil([&] { return shown(office).size() == 2 && shown(office)[0] == "Maths group"; }));
    harness.director().popScene();
    harness.step();
    ASSERT_EQ(running<vqNewOrganizationHomeScene>(), home);
    // Nothing in the school's own rows changed, so the cleared flag below is what shows the
    // reload.
    ASSERT_TRUE(harness.stepUntil([&] { return shown(home).size() == 3; }));
    EXPECT_EQ(shown(home), (std::vector<std::string>{"Teaching office", "General office", "1003"}));
    EXPECT_FALSE(*home->GetChangedFlag()) << "the school's home reloaded";

    // The tree the platform answered with, built from its departments, holds the new name.
    vqSessionDepartment group;
    ASSERT_TRUE(GetSessionInfoServices().FindDepartment(12, &group));
    EXPECT_EQ(group.name, "Maths group");
}

// One save sends the departments and the other details separately, so a refusal of the second can
// leave the first in place; the test pins that down before it saves again with good values.
TEST_F(DemoOrganization, AnAdministratorSavesAMembersDetailsAndThePlatformRefusesABadOne) {
    vqNewOrganizationHomeScene* home = openOrganisation();
    ASSERT_NE(nullptr, home);
    ASSERT_TRUE(harness.stepUntil([&] { return shown(home).size() == 3; }));
    CLCListView* list = home->GetList();
    // Items 0 and 1 are the departments, so item 2 is the member 1003.
    click(in(static_cast<CLCBase*>(list->GetItemAt(2)), "Button_29"));
    auto* member = running<vqNewOrganizationUserInfoScene>();
    ASSERT_NE(nullptr, member);
    EXPECT_EQ(member->userId, 1003);
    // The login name and the other fields are read after the eleven rows are shown.
    ASSERT_TRUE(harness.stepUntil([&] { return member->GetShownRows().size() == 11; }));
    EXPECT_EQ(member->loginName, "teacher.zhao");

    // An e-mail address of 120 bytes passes the page's checks; the platform refuses it.
    member->OpenEditBox(vqNewOrganizationUserInfoScene::kEmail);
    // 110 letters and the ten characters of "@demo.mail" make the 120 bytes.
    dynamic_cast<CLCEdit*>(in(member->GetEditBox(), "TextField_29"))
        ->SetText((std::string(110, 'z') + "@demo.mail").c_str());
    // For this field Button_31 just takes the typed text over into the page; the save is the click
    // on Button_112 below.
    click(in(member->GetEditBox(), "Button_31"));
    // Set directly on the page in place of a trip through the department picker.
    member->departments = {13};
    click(in(static_cast<CLCBase*>(member->rootControl), "Button_112"));
    ASSERT_TRUE(harness.stepUntil([&] { return !member->IsSaving(); }));
    ASSERT_FALSE(dialogs.boxTexts().empty());
    EXPECT_EQ(dialogs.boxTexts().back(), GetMsgString("@organization_update_props_isvalid", ""));
    EXPECT_EQ(running<vqNewOrganizationUserInfoScene>(), member) << "the page stays";
    EXPECT_TRUE(*home->GetChangedFlag()) << "the departments were saved before the refusal";

    member->OpenEditBox(vqNewOrganizationUserInfoScene::kEmail);
    dynamic_cast<CLCEdit*>(in(member->GetEditBox(), "TextField_29"))->SetText("zhao@demo.mail");
    click(in(member->GetEditBox(), "Button_31"));
    member->OpenEditBox(vqNewOrganizationUserInfoScene::kEmployeeNo);
    dynamic_cast<CLCEdit*>(in(member->GetEditBox(), "TextField_29"))->SetText("T0003");
    click(in(member->GetEditBox(), "Button_31"));
    click(in(static_cast<CLCBase*>(member->rootControl), "Button_112"));
    ASSERT_TRUE(harness.stepUntil([&] { return !member->IsSaving(); }));
    // The refusal box from the first try stays the last one recorded until the new answer comes,
    // so the text is read after the wait.
    EXPECT_EQ(dialogs.boxTexts().back(), GetMsgString("@organization_userinfo_modify_ok", ""));
    dialogs.press(vqAnswers::kOk);
    harness.steps(2);
    ASSERT_EQ(running<vqNewOrganizationHomeScene>(), home);
    // teacher.zhao is in the general office now: no spare member is left.
    ASSERT_TRUE(harness.stepUntil([&] { return shown(home).size() == 2; }));

    click(in(in(departmentRow(home, "General office"), "Panel_35"), "Button_27"));
    auto* members = running<vqNewOrganizationUserListScene>();
    ASSERT_NE(nullptr, members);
    ASSERT_TRUE(harness.stepUntil([&] { return members->GetPages().Records().size() == 2; }));
    // The last row is hers; the check of her number below would fail on another member.
    click(in(static_cast<CLCBase*>(members->GetList()->GetItemAt(members->GetList()->GetCellCount() - 1)),
             "Button_21"));
    auto* again = running<vqNewOrganizationUserInfoScene>();
    ASSERT_NE(nullptr, again);
    ASSERT_TRUE(harness.stepUntil([&] { return again->GetShownRows().size() == 11; }));
    // This page was opened after the save, so its values come from the platform and not from the
    // page that was edited.
    EXPECT_EQ(again->employeeNo, "T0003") << "the platform kept the saved number";
    EXPECT_EQ(again->email, "zhao@demo.mail");
    EXPECT_EQ(again->departments, std::vector<int>{13});
}

// The main road of a member's account: teacher.li renames teacher.zhao from her page, the school's list
// shows the new name, and he removes her from the school with the SMS code sent to his own login name.
TEST_F(DemoOrganization, AnAdministratorRenamesAMemberAndRemovesHerWithAnSmsCode) {
    vqNewOrganizationHomeScene* home = openOrganisation();
    ASSERT_NE(nullptr, home);
    ASSERT_TRUE(harness.stepUntil([&] { return shown(home).size() == 3; }));
    // This pointer is good for the present list alone; after the reload the row is fetched by its
    // place again.
    CLCBase* zhaoRow = static_cast<CLCBase*>(home->GetList()->GetItemAt(2));
    click(in(zhaoRow, "Button_29"));
    auto* member = running<vqNewOrganizationUserInfoScene>();
    ASSERT_NE(nullptr, member);
    ASSERT_TRUE(harness.stepUntil([&] { return member->GetShownRows().size() == 11; }));
    EXPECT_EQ(member->name, "Zhao Lan");

    click(in(member->GetRow("Panel_44"), "Button_44"));
    auto* field = dynamic_cast<CLCEdit*>(in(member->GetEditBox(), "TextField_29"));
    ASSERT_NE(nullptr, field);
    EXPECT_STREQ(field->GetText(), "Zhao Lan");
    field->SetText("  Zhao Lanlan ");
    click(in(member->GetEditBox(), "Button_31"));
    // Unlike the e-mail address, the name goes to the platform as soon as the box is confirmed;
    // the page's own save button is not used here, and the popup hides when that is done.
    ASSERT_TRUE(harness.stepUntil([&] { return !member->GetEditBox()->isVisible(); }));
    EXPECT_EQ(member->name, "Zhao Lanlan") << "the page keeps what the platform was sent";
    EXPECT_TRUE(harness.stepUntil([&] { return textOf(member->GetRow("Panel_10"), "Label_84") == "Zhao Lanlan"; }))
        << textOf(member->GetRow("Panel_10"), "Label_84");
    EXPECT_EQ(platform.db().selectOne("SELECT name FROM users WHERE id = 1003", {}), "Zhao Lanlan");

    harness.director().popScene();
    harness.step();
    ASSERT_EQ(running<vqNewOrganizationHomeScene>(), home);
    // There were three rows before as well, so the new text in the third is part of the condition.
    ASSERT_TRUE(harness.stepUntil([&] {
        return shown(home).size() == 3 && textOf(static_cast<CLCBase*>(home->GetList()->GetItemAt(2)), "Label_30") ==
                                              "Zhao Lanlan";
    })) << "the school's list shows the new name";

    // The removal: the question, the code to the manager's own phone, the code typed, the OK.
    click(in(static_cast<CLCBase*>(home->GetList()->GetItemAt(2)), "Button_29"));
    // The first member page was popped, so its pointer must not be used again.
    member = running<vqNewOrganizationUserInfoScene>();
    ASSERT_NE(nullptr, member);
    ASSERT_TRUE(harness.stepUntil([&] { return member->GetShownRows().size() == 11; }));
    click(in(member->GetRow("Panel_79"), "Button_84"));
    ASSERT_FALSE(dialogs.boxTexts().empty());
    EXPECT_EQ(dialogs.boxTexts().back(), GetMsgString("@organization_userinfo_delete", ""));
    dialogs.press(vqAnswers::kOk);
    harness.steps(2);
    auto* removal = running<vqNewOrganizationRemoveUserScene>();
    ASSERT_NE(nullptr, removal);
    EXPECT_EQ(textOf(removal->GetRow("Panel_52"), "Label_14"), "teacher.li");
    click(removal->GetCodeButton());
    ASSERT_TRUE(harness.stepUntil([&] { return removal->GetCodeButton()->IsDisabled(); }))
        << "the platform sent the code and the button counts down";
    // No message reaches a phone in the test, so the code is taken from where the demo platform
    // keeps it.
    dynamic_cast<CLCEdit*>(in(removal->GetRow("Panel_52"), "TextField_14_0"))
        ->SetText(platform.db().meta("sms_check_code").c_str());
    click(in(static_cast<CLCBase*>(removal->rootControl), "Button_53"));
    // Earlier boxes stay in the record, so having a box is not enough; the flags tell the success
    // box from the question asked before.
    ASSERT_TRUE(harness.stepUntil([&] {
        return !dialogs.boxes.empty() && dialogs.boxes.back().flags == (kMsgBoxOk | kMsgBoxSuccessIcon);
    })) << "the success box";
    EXPECT_EQ(dialogs.boxes.back().text, GetRscString("@choolMgr_remove_fromschool", ""));
    dialogs.press(vqAnswers::kOk);
    harness.steps(3);
    ASSERT_EQ(running<vqNewOrganizationHomeScene>(), home) << "the removal and the member's page closed";
    ASSERT_TRUE(harness.stepUntil([&] { return shown(home).size() == 2; })) << "the home reloaded without her";
    // The account itself remains and loses its school: the row is still found, with 0 in place of
    // the school.
    EXPECT_EQ(platform.db().selectOne("SELECT school_id FROM users WHERE id = 1003", {}), "0");
}

// The department's members are chosen from the whole organisation and its administrator from them.
TEST_F(DemoOrganization, AnAdministratorChoosesADepartmentsMembersAndItsAdministrator) {
    vqNewOrganizationHomeScene* home = openOrganisation();
    ASSERT_NE(nullptr, home);
    ASSERT_TRUE(harness.stepUntil([&] { return shown(home).size() == 3; }));
    click(in(departmentRow(home, "General office"), "Button_80"));
    auto* detail = running<vqNewOrganizationDetailScene>();
    ASSERT_NE(nullptr, detail);
    ASSERT_TRUE(harness.stepUntil([&] { return detail->memberIds.size() == 1; }));
    // Kept so that the outcome can be stated as the old members plus 1003, whoever the seeded
    // member is.
    const std::vector<int> before = detail->memberIds;

    click(in(detail->GetPanel("Panel_34"), "Button_40"));
    auto* selection = running<vqNewOrganizationUserSelectScene>();
    ASSERT_NE(nullptr, selection);
    ASSERT_TRUE(harness.stepUntil([&] { return !selection->GetCheckBoxes().empty(); }));
    // Ticks teacher.zhao's box.
    CLCCheckButton* zhao = nullptr;
    // The member's record hangs on the row that holds the box, so it is reached through the box's
    // parent.
    for (CLCCheckButton* box : selection->GetCheckBoxes()) {
        auto* row = dynamic_cast<CLCBase*>(box->getParent());
        auto* member = row ? static_cast<vqNewOrganizationMemberInfo*>(row->getUserData()) : nullptr;
        if (member && member->userId == 1003)
            zhao = box;
    }
    ASSERT_NE(nullptr, zhao);
    EXPECT_FALSE(zhao->checked);
    // The event is fired instead of setting checked, so that the handlers attached to the box run
    // as they do for a user.
    zhao->event.Fire(vqEvents::kClicked, zhao, nullptr);
    harness.step();
    click(in(static_cast<CLCBase*>(selection->rootControl), "Button_112"));
    // The same detail object has to come back, and its members are read again afterwards; hence
    // two waits.
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqNewOrganizationDetailScene>() == detail; }));
    ASSERT_TRUE(harness.stepUntil([&] { return detail->memberIds.size() == 2; })) << "the detail read its members again";
    std::vector<int> expected = before;
    expected.push_back(1003);
    std::vector<int> members = detail->memberIds;
    // Both lists are sorted because the order in which the members come back is not part of the
    // check.
    std::sort(members.begin(), members.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(members, expected);

    click(in(detail->GetPanel("Panel_46"), "Button_41"));
    auto* administrator = running<vqNewOrganizationUserSelectScene>();
    ASSERT_NE(nullptr, administrator);
    // The count is two and not the whole school: the choice is made among the members saved a
    // moment ago.
    ASSERT_TRUE(harness.stepUntil([&] { return administrator->GetCheckBoxes().size() == 2; }))
        << "the administrator is one of the department's members";
    for (CLCCheckButton* box : administrator->GetCheckBoxes()) {
        auto* row = dynamic_cast<CLCBase*>(box->getParent());
        auto* member = row ? static_cast<vqNewOrganizationMemberInfo*>(row->getUserData()) : nullptr;
        if (member && member->userId == 1003)
            box->event.Fire(vqEvents::kClicked, box, nullptr);
    }
    harness.step();
    click(in(static_cast<CLCBase*>(administrator->rootControl), "Button_112"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqNewOrganizationDetailScene>() == detail; }));
    ASSERT_TRUE(harness.stepUntil([&] { return detail->department.adminUserId == 1003; }));
}

// A department moves under another through the picker of its detail; the screens close down to the home
// it was opened from, which reloads without it.
TEST_F(DemoOrganization, AnAdministratorMovesADepartmentAndComesBackToAReloadedHome) {
    vqNewOrganizationHomeScene* home = openOrganisation();
    ASSERT_NE(nullptr, home);
    ASSERT_TRUE(harness.stepUntil([&] { return shown(home).size() == 3; }));
    click(in(in(departmentRow(home, "Teaching office"), "Panel_36"), "Button_28"));
    auto* office = running<vqNewOrganizationHomeScene>();
    ASSERT_NE(office, home);
    ASSERT_TRUE(harness.stepUntil([&] { return shown(office).size() == 2; }));
    click(in(departmentRow(office, "Mathematics group"), "Button_80"));
    auto* detail = running<vqNewOrganizationDetailScene>();
    ASSERT_NE(nullptr, detail);
    ASSERT_TRUE(harness.stepUntil([&] { return !detail->memberIds.empty(); }));

    click(in(detail->GetPanel("Panel_45"), "Button_42"));
    auto* picker = running<vqNewOrganizationChangeDepartmentScene>();
    ASSERT_NE(nullptr, picker);
    ASSERT_EQ(picker->ShownIds().size(), 1u) << "the organisation at the top";
    // The picker starts folded, with one entry for the organisation, and Button_37 unfolds its
    // departments 11 and 13.
    click(in(picker->RowOf(picker->ShownIds()[0]), "Button_37"));
    ASSERT_EQ(picker->ShownIds(), (std::vector<int>{11, 13}));
    EXPECT_TRUE(static_cast<CLCCheckButton*>(in(picker->RowOf(11), "CheckBox_22"))->checked)
        << "its parent starts ticked";
    auto* general = static_cast<CLCCheckButton*>(in(picker->RowOf(13), "CheckBox_22"));
    // Ticking 13 makes it the parent in place of 11; the test does not untick 11 itself.
    general->event.Fire(vqEvents::kClicked, general, nullptr);
    harness.step();
    click(in(static_cast<CLCBase*>(picker->rootControl), "Button_112"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqNewOrganizationHomeScene>() == office; }))
        << "the picker and the detail closed down to the office's home";
    // Two rows become one: the group has left, and the office's member 1002 remains.
    ASSERT_TRUE(harness.stepUntil([&] { return shown(office).size() == 1; })) << "which reloaded without the group";
    // The move is checked twice, in the platform's table and in the session's tree, as either
    // could be left behind.
    EXPECT_EQ(platform.db().selectOne("SELECT parent_id FROM org_departments WHERE id = 12", {}), "13");
    vqSessionDepartment parent;
    ASSERT_TRUE(GetSessionInfoServices().FindParentDepartment(12, &parent));
    EXPECT_EQ(parent.id, 13);
}

// A department's sub-departments are listed from its detail and one is deleted there.
TEST_F(DemoOrganization, AnAdministratorDeletesASubDepartmentFromItsList) {
    vqNewOrganizationHomeScene* home = openOrganisation();
    ASSERT_NE(nullptr, home);
    ASSERT_TRUE(harness.stepUntil([&] { return shown(home).size() == 3; }));
    click(in(departmentRow(home, "Teaching office"), "Button_80"));
    auto* detail = running<vqNewOrganizationDetailScene>();
    ASSERT_NE(nullptr, detail);
    ASSERT_TRUE(harness.stepUntil([&] { return !detail->memberIds.empty(); }));
    click(in(detail->GetPanel("Panel_47"), "Button_43"));
    auto* subs = running<vqNewOrganizationChildDepartmentScene>();
    ASSERT_NE(nullptr, subs);
    ASSERT_EQ(subs->ShownIds(), std::vector<int>{12});
    EXPECT_EQ(textOf(subs->RowOf(12), "Label_24"), "Mathematics group");
    // In this list Button_80 deletes the department, while on the home the control of that name
    // opens its detail.
    click(in(subs->RowOf(12), "Button_80"));
    ASSERT_FALSE(dialogs.boxes.empty());
    dialogs.press(vqAnswers::kOk);
    ASSERT_TRUE(harness.stepUntil([&] { return subs->ShownIds().empty(); })) << "the list was rebuilt";
    // COUNT gives "0" even when there is no row, where a plain SELECT would have nothing to
    // return.
    EXPECT_EQ(platform.db().selectOne("SELECT COUNT(*) FROM org_departments WHERE id = 12", {}), "0");
    harness.director().popScene();
    harness.step();
    EXPECT_EQ(running<vqNewOrganizationDetailScene>(), detail);
}

// A keyword typed on the home finds a member with the reason she matched; her row opens her page.
TEST_F(DemoOrganization, AnAdministratorFindsAMemberByAKeywordAndOpensHerPage) {
    vqNewOrganizationHomeScene* home = openOrganisation();
    ASSERT_NE(nullptr, home);
    ASSERT_TRUE(harness.stepUntil([&] { return shown(home).size() == 3; }));
    auto* root = static_cast<CLCBase*>(home->rootControl);
    // The keyword is typed with blanks around it and still finds "teacher.zhao", so they do not
    // count.
    dynamic_cast<CLCEdit*>(in(root, "TextField_69"))->SetText(" zhao ");
    click(in(root, "Button_70"));
    auto* search = running<vqNewOrganizationSearchScene>();
    ASSERT_NE(nullptr, search);
    CLCListView* list = search->GetList();
    // The reason is a text from the message table followed by the login name that matched; taking
    // the first part from the table keeps its wording out of the test.
    const std::string why = std::string(GetMsgString("@organization_find_loginname", "")) + "teacher.zhao";
    ASSERT_TRUE(harness.stepUntil([&] {
        return list->GetCellCount() == 2 && textOf(static_cast<CLCBase*>(list->GetItemAt(0)), "Label_30_0") == why;
    })) << "one hit and the end entry";
    EXPECT_EQ(dynamic_cast<CLCText*>(in(static_cast<CLCBase*>(list->GetItemAt(0)), "Label_30"))->userId, 1003);

    click(in(static_cast<CLCBase*>(list->GetItemAt(0)), "Button_21"));
    auto* member = running<vqNewOrganizationUserInfoScene>();
    ASSERT_NE(nullptr, member);
    EXPECT_EQ(member->userId, 1003);
}

// A sub-department is made from the sub-department list with two members and an administrator chosen from
// the whole organisation, and gets its chat group.
TEST_F(DemoOrganization, AnAdministratorCreatesASubDepartmentWithItsMembersAndAdministrator) {
    vqNewOrganizationHomeScene* home = openOrganisation();
    ASSERT_NE(nullptr, home);
    ASSERT_TRUE(harness.stepUntil([&] { return shown(home).size() == 3; }));
    click(in(departmentRow(home, "Teaching office"), "Button_80"));
    auto* detail = running<vqNewOrganizationDetailScene>();
    ASSERT_NE(nullptr, detail);
    ASSERT_TRUE(harness.stepUntil([&] { return !detail->memberIds.empty(); }));
    click(in(detail->GetPanel("Panel_47"), "Button_43"));
    auto* subs = running<vqNewOrganizationChildDepartmentScene>();
    ASSERT_NE(nullptr, subs);
    // The button that adds a department sits in the list's last cell, after the departments.
    click(in(static_cast<CLCBase*>(subs->GetList()->GetItemAt(subs->GetList()->GetCellCount() - 1)), "Button_14"));
    auto* form = running<vqNewOrganizationNewDepartmentScene>();
    ASSERT_NE(nullptr, form);
    EXPECT_EQ(textOf(form->parentRow, "Label_16_0"), "Teaching office");
    dynamic_cast<CLCEdit*>(in(form->nameRow, "TextField_9"))->SetText("Exams board");

    // Picks whoever the selection lists under the ids, then confirms.
    auto choose = [&](CLCBase* button, std::vector<int> ids) {
        click(button);
        auto* selection = running<vqNewOrganizationUserSelectScene>();
        ASSERT_NE(nullptr, selection);
        // The calls below need the members 1001, 1002 and 1003, so ticking waits until at least
        // that many boxes exist.
        ASSERT_TRUE(harness.stepUntil([&] { return selection->GetCheckBoxes().size() >= 3; }));
        for (CLCCheckButton* box : selection->GetCheckBoxes()) {
            auto* row = dynamic_cast<CLCBase*>(box->getParent());
            auto* member = row ? static_cast<vqNewOrganizationMemberInfo*>(row->getUserData()) : nullptr;
            // Members not among the ids keep their boxes as they are; an id without a box is
            // passed over here and shows up as a missing entry in the checks after the call.
            if (member && std::find(ids.begin(), ids.end(), member->userId) != ids.end())
                box->event.Fire(vqEvents::kClicked, box, nullptr);
        }
        harness.step();
        click(in(static_cast<CLCBase*>(selection->rootControl), "Button_112"));
        // The form must be the same object, since what was entered on it before is still needed.
        ASSERT_TRUE(harness.stepUntil([&] { return running<vqNewOrganizationNewDepartmentScene>() == form; }));
    };
    choose(in(form->memberRow, "Button_35"), {1001, 1003});
    EXPECT_EQ(form->memberIds, (std::vector<int>{1001, 1003}));
    choose(in(form->adminRow, "Button_33"), {1002});
    // 1002 was not chosen as a member, and choosing it as administrator adds it at the end, after
    // 1001 and 1003. That is why three memberships are counted below.
    EXPECT_EQ(form->memberIds, (std::vector<int>{1001, 1003, 1002})) << "the administrator joined the members";

    click(in(static_cast<CLCBase*>(form->rootControl), "Button_112"));
    const std::string done = GetMsgString("@organization_group_ok", "");
    // Other boxes could come first, so the newest text is compared and not just the presence of a
    // box.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxTexts().empty() && dialogs.boxTexts().back() == done; }));
    dialogs.press(vqAnswers::kOk);
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqNewOrganizationChildDepartmentScene>() == subs; }));
    ASSERT_TRUE(harness.stepUntil([&] { return subs->ShownIds().size() == 2; })) << "the list was rebuilt";

    // The platform gives the id, so it is looked up by the name and by parent 11, the teaching
    // office.
    const std::string id = platform.db().selectOne(
        "SELECT id FROM org_departments WHERE name = 'Exams board' AND parent_id = 11", {});
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(platform.db().selectOne("SELECT COUNT(*) FROM org_memberships WHERE depart_id = ?", {id}), "3");
    EXPECT_EQ(platform.db().selectOne("SELECT admin_id FROM org_departments WHERE id = ?", {id}), "1002");
    EXPECT_NE(platform.db().selectOne("SELECT group_id FROM org_departments WHERE id = ?", {id}), "0");
    vqSessionDepartment made;
    EXPECT_TRUE(GetSessionInfoServices().FindDepartment(std::stoi(id), &made))
        << "the session's tree holds it";
}

// The school's job titles: one is added on the title list, which the home's menu opens, then given to a
// member through the member page's picker and saved with the page.
TEST_F(DemoOrganization, AnAdministratorAddsAJobTitleAndGivesItToAMember) {
    vqNewOrganizationHomeScene* home = openOrganisation();
    ASSERT_NE(nullptr, home);
    ASSERT_TRUE(harness.stepUntil([&] { return shown(home).size() == 3; }));
    click(in(in(static_cast<CLCBase*>(home->rootControl), "ding"), "Button_80"));
    // The menu is a scene of its own, so its list is looked for there and not under the home's
    // root control.
    auto* menu = dynamic_cast<CLCListView*>(vqtest::FindNamed(home->GetMenuScene(), "ListView_82"));
    ASSERT_NE(nullptr, menu);
    // Menu items are chosen by place: item 2 opens the titles, and item 3, used by the last test,
    // the adding of teachers.
    menu->listView->Fire(CListView::kRowTapped, menu->GetItemAt(2), nullptr);
    // The menu closes first; its item opens a moment later.
    ASSERT_TRUE(harness.stepUntil([&] {
        // stepUntil runs this on each try, so the clock moves on 0.05 seconds a time until the
        // delayed item opens.
        harness.advance(0.05f);
        return running<vqNewOrganizationTitleListScene>() != nullptr;
    }));
    auto* titles = running<vqNewOrganizationTitleListScene>();
    ASSERT_NE(nullptr, titles);
    // Counted first so that the check does not depend on how many titles the school starts with.
    const size_t before = titles->GetTitleRows().size();
    click(in(static_cast<CLCBase*>(titles->titleList->GetItemAt(1)), "Button_14"));
    ASSERT_TRUE(titles->GetPopup()->isVisible());
    dynamic_cast<CLCEdit*>(in(titles->GetPopup(), "TextField_29"))->SetText("Exam officer");
    click(in(titles->GetPopup(), "Button_31"));
    ASSERT_TRUE(harness.stepUntil([&] { return titles->GetTitleRows().size() == before + 1; }));
    EXPECT_EQ(textOf(titles->GetTitleRows().back(), "Label_24"), "Exam officer");
    EXPECT_TRUE(*home->GetChangedFlag());
    // The id is made by the platform and is compared below with what the member page and the
    // member's record hold.
    const int titleId = std::stoi(platform.db().selectOne("SELECT id FROM org_titles WHERE name = 'Exam officer'", {}));
    harness.director().popScene();
    harness.step();
    // The row count is the same before and after, so the flag going down is the sign of the
    // reload.
    ASSERT_TRUE(harness.stepUntil([&] { return !*home->GetChangedFlag() && shown(home).size() == 3; }))
        << "the home reloaded after the change";

    click(in(static_cast<CLCBase*>(home->GetList()->GetItemAt(2)), "Button_29"));
    auto* member = running<vqNewOrganizationUserInfoScene>();
    ASSERT_NE(nullptr, member);
    ASSERT_TRUE(harness.stepUntil([&] { return member->GetShownRows().size() == 11; }));
    click(in(member->GetRow("Panel_39"), "Button_24"));
    auto* picker = running<vqNewOrganizationChangeTitleScene>();
    ASSERT_NE(nullptr, picker);
    CLCBase* officer = nullptr;
    for (CLCBase* row : picker->GetTitleRows()) {
        if (textOf(row, "Label_24") == "Exam officer")
            officer = row;
    }
    ASSERT_NE(nullptr, officer);
    auto* box = static_cast<CLCCheckButton*>(in(officer, "CheckBox_25"));
    box->event.Fire(vqEvents::kClicked, box, nullptr);
    click(in(static_cast<CLCBase*>(picker->rootControl), "Button_112"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqNewOrganizationUserInfoScene>() == member; }));
    // So far the page alone holds the choice; the platform gets it with the click on Button_112
    // below.
    EXPECT_EQ(member->titleId, titleId);
    click(in(static_cast<CLCBase*>(member->rootControl), "Button_112"));
    ASSERT_TRUE(harness.stepUntil([&] {
        return platform.db().selectOne("SELECT title FROM org_members WHERE user_id = 1003", {}) ==
               std::to_string(titleId);
    })) << "the platform holds the member's new title";
}

// Role authorisation (opened by school management through the organisation's face): a teacher becomes one of
// the school's administrators and an ordinary teacher again, and the overview counts both changes.
TEST_F(DemoOrganization, AnAdministratorMakesATeacherAnAdministratorAndBackAgain) {
    // Just for signing in and loading the zones; the home itself stays below and is not used.
    ASSERT_NE(nullptr, openOrganisation());
    // As the school-manager home opens it, through the organisation's face.
    harness.director().pushScene(GetOrganizationServices().CreateRoleAuthorisationScene());
    harness.step();
    auto* overview = running<vqNewUserAuthRoleMgrScene>();
    ASSERT_NE(nullptr, overview);
    // Reads both labels into one string, so one wait covers a move that changes the two counts
    // together.
    auto counts = [&] {
        return textOf(overview->adminRow, "Label_16") + "/" + textOf(overview->teacherRow, "Label_16");
    };
    // The label text is itself a printf pattern taken from the text table, with "%d" passed along
    // as the default; under that default format(1, 2) is "1/2". snprintf cuts anything beyond 63
    // characters.
    auto format = [](int admins, int teachers) {
        char a[64] = {}, t[64] = {};
        std::snprintf(a, sizeof a, GetRscString("@class_mgr_label_count", "%d"), admins);
        std::snprintf(t, sizeof t, GetRscString("@class_mgr_label_count", "%d"), teachers);
        return std::string(a) + "/" + t;
    };
    ASSERT_TRUE(harness.stepUntil([&] { return counts() == format(1, 2); })) << counts();

    // Ticks (or unticks) teacher.zhao's box in a group's list, then goes back to the overview.
    auto toggleZhao = [&](CLCBase* row, const char* button, bool checkedBefore) {
        click(in(row, button));
        auto* group = running<vqNewUserAuthRoleSetScene>();
        ASSERT_NE(nullptr, group);
        CLCCheckButton* zhao = nullptr;
        for (CLCCheckButton* box : group->GetCheckBoxes()) {
            // Here the record is the row's user object, which is a typed object and can be checked
            // with dynamic_cast, unlike the user data read by the other tests.
            auto* member = dynamic_cast<vqOrgUserInfo*>(static_cast<CLCBase*>(box->getParent())->getUserObject());
            if (member && member->userId == 1003)
                zhao = box;
        }
        ASSERT_NE(nullptr, zhao);
        EXPECT_EQ(zhao->checked, checkedBefore);
        zhao->event.Fire(vqEvents::kClicked, zhao, nullptr);
        // The box is awaited in its new state before the list is left, because the callers read
        // the database right after this returns.
        ASSERT_TRUE(harness.stepUntil([&] { return zhao->checked != checkedBefore; }));
        harness.director().popScene();
        harness.step();
    };
    // In both lists a tick stands for an ordinary teacher: clearing it in the teachers' list makes
    // 1003 an administrator, and setting it in the administrators' list turns that back. Hence
    // true before the first call and false before the second.
    toggleZhao(overview->teacherRow, "Button_39", true);
    EXPECT_EQ(platform.db().selectOne("SELECT school_admin FROM users WHERE id = 1003", {}), "1");
    ASSERT_TRUE(harness.stepUntil([&] { return counts() == format(2, 1); })) << counts();
    toggleZhao(overview->adminRow, "Button_38", false);
    EXPECT_EQ(platform.db().selectOne("SELECT school_admin FROM users WHERE id = 1003", {}), "0");
    ASSERT_TRUE(harness.stepUntil([&] { return counts() == format(1, 2); })) << counts();
}

// Adding teachers from the home's menu: a new teacher by mobile number, placed in a department and given a job
// title, then two from a filled-in spreadsheet; the home lists the two of no department once it is back.
TEST_F(DemoOrganization, AnAdministratorAddsATeacherByNumberAndTwoFromASpreadsheet) {
    // Transfers have to be running before the spreadsheet is uploaded further down, so a failure
    // to start ends the test at once.
    ASSERT_TRUE(vqtest::DemoObjectStore::startTransfers());
    vqNewOrganizationHomeScene* home = openOrganisation();
    ASSERT_NE(nullptr, home);
    ASSERT_TRUE(harness.stepUntil([&] { return shown(home).size() == 3; }));
    click(in(in(static_cast<CLCBase*>(home->rootControl), "ding"), "Button_80"));
    auto* menu = dynamic_cast<CLCListView*>(vqtest::FindNamed(home->GetMenuScene(), "ListView_82"));
    ASSERT_NE(nullptr, menu);
    menu->listView->Fire(CListView::kRowTapped, menu->GetItemAt(3), nullptr);
    ASSERT_TRUE(harness.stepUntil([&] {
        harness.advance(0.05f);
        return running<vqNewOrganizationNewUserScene>() != nullptr;
    }));
    auto* adding = running<vqNewOrganizationNewUserScene>();

    click(in(adding->singleRow, "Button_17"));
    auto* single = running<vqNewOrganizationImportSingleScene>();
    ASSERT_NE(nullptr, single);
    // The form's fields are spread over several rows, so the rows are searched in turn and the
    // first hit counts. The null at the end is cast so that both returns have the type CLCBase*.
    auto inForm = [&](const char* name) {
        for (CLCBase* row : single->formRows) {
            if (CLCBase* found = in(row, name))
                return found;
        }
        return static_cast<CLCBase*>(nullptr);
    };
    // The login name found in the database below is the number without these blanks.
    single->phoneEdit->SetText(" 13712340001 ");
    // jia01, jia02 and jia03 hold the controls of the number page, the form and the closing page
    // in turn.
    click(in(in(static_cast<CLCBase*>(single->rootControl), "jia01"), "Button_17"));
    ASSERT_TRUE(harness.stepUntil([&] { return single->pageMode == vqNewOrganizationImportSingleScene::kFormPage; }));
    dynamic_cast<CLCEdit*>(inForm("TextField_165"))->SetText("ZhouLi");
    dynamic_cast<CLCEdit*>(inForm("TextField_169"))->SetText(" T-17 ");

    click(inForm("Button_14"));
    auto* departments = running<vqNewOrganizationChangeDepartmentScene>();
    ASSERT_NE(nullptr, departments);
    ASSERT_EQ(departments->ShownIds().size(), 1u) << "the school at the top";
    // The departments come into the list once the school's entry is unfolded, so the row of 13 is
    // asked for after this click.
    click(in(departments->RowOf(departments->ShownIds()[0]), "Button_37"));
    ASSERT_NE(nullptr, departments->RowOf(13));
    auto* office = static_cast<CLCCheckButton*>(in(departments->RowOf(13), "CheckBox_22"));
    office->event.Fire(vqEvents::kClicked, office, nullptr);
    click(in(static_cast<CLCBase*>(departments->rootControl), "Button_112"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqNewOrganizationImportSingleScene>() == single; }));
    EXPECT_EQ(textOf(single->formRows[5], "Label_40"), "General office");

    click(inForm("Button_15"));
    auto* titles = running<vqNewOrganizationChangeTitleScene>();
    ASSERT_NE(nullptr, titles);
    for (CLCBase* row : titles->GetTitleRows()) {
        // If no title has this text nothing is ticked, and the check for title 2 in the database
        // catches it.
        if (textOf(row, "Label_24") == "Head of year") {
            auto* box = static_cast<CLCCheckButton*>(in(row, "CheckBox_25"));
            box->event.Fire(vqEvents::kClicked, box, nullptr);
        }
    }
    click(in(static_cast<CLCBase*>(titles->rootControl), "Button_112"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqNewOrganizationImportSingleScene>() == single; }));
    click(in(in(static_cast<CLCBase*>(single->rootControl), "jia02"), "Button_167"));
    ASSERT_TRUE(harness.stepUntil([&] { return single->pageMode == vqNewOrganizationImportSingleScene::kDonePage; }));
    // The id is new, so the account is found by its login name, and the other values are read with
    // that id.
    const std::string zhou = platform.db().selectOne("SELECT id FROM users WHERE login_name = '13712340001'", {});
    EXPECT_EQ(platform.db().selectOne("SELECT name || ',' || school_id FROM users WHERE id = ?", {zhou}), "ZhouLi,501");
    EXPECT_EQ(platform.db().selectOne("SELECT depart_id FROM org_memberships WHERE user_id = ?", {zhou}), "13");
    // Title 2 is the one picked by its text, and the employee number is stored without its blanks.
    EXPECT_EQ(platform.db().selectOne("SELECT title || ',' || employee_no FROM org_members WHERE user_id = ?", {zhou}),
              "2,T-17");
    click(in(in(static_cast<CLCBase*>(single->rootControl), "jia03"), "Button_17"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqNewOrganizationNewUserScene>() == adding; }));

    click(in(adding->sheetRow, "Button_18"));
    auto* sheet = running<vqNewOrganizationImportMultiScene>();
    ASSERT_NE(nullptr, sheet);
    ASSERT_TRUE(harness.stepUntil([&] { return !sheet->templateDoc.path.empty(); })) << "the template is named";
    const std::string file = (harness.home().dataRoot() / "New teachers.xlsx").string();
    // One header row and three teachers: two good ones, the last with an empty gender, and one
    // whose number 12345 is refused. The stream is a temporary and closes at the end of this
    // statement, so the file is complete before its name is handed over.
    std::ofstream(file, std::ios::binary) << vqtest::XlsxOfRows({{"Name", "Mobile", "Gender"},
                                                                 {"WuMin", "13712340002", "2"},
                                                                 {"Wrong", "12345", "1"},
                                                                 {"HeLan", "13712340003", ""}});
    ASSERT_TRUE(sheet->SetReturnFileName(file.c_str()));
    vqtest::DemoObjectStore objects{platform};
    ASSERT_TRUE(harness.stepUntil([&] {
        // Each try ticks the object store with the session's stores, so the upload can go on while
        // the frames run.
        vqtest::DemoObjectStore::tick(*stores);
        return !sheet->GetImportableFile().empty();
    }));
    click(in(static_cast<CLCBase*>(sheet->rootControl), "Button_90"));
    ASSERT_TRUE(harness.stepUntil([&] { return sheet->pageMode == vqNewOrganizationImportMultiScene::kResultPage; }));
    // 1 refused and 2 imported account for the three rows below the header.
    EXPECT_EQ(sheet->failedCount, 1);
    EXPECT_EQ(sheet->importedCount, 2);
    std::vector<std::string> names;
    for (int i = 0; i < sheet->resultList->GetCellCount(); ++i) {
        auto* row = dynamic_cast<CLCBase*>(sheet->resultList->GetItemAt(i));
        // Panel_28 is a refused row with its name in Label_30, and Panel_29 an imported one with
        // its name in Label_32. Other cells are skipped. The refused row comes first, so "Wrong"
        // leads although it is second in the sheet.
        if (row && (row->name == "Panel_28" || row->name == "Panel_29"))
            names.push_back(textOf(row, row->name == "Panel_28" ? "Label_30" : "Label_32"));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Wrong", "WuMin", "HeLan"}));
    // With a refused row the result leads back to picking the corrected file; back from there closes.
    click(in(static_cast<CLCBase*>(sheet->rootControl), "Button_25"));
    EXPECT_EQ(sheet->pageMode, vqNewOrganizationImportMultiScene::kPickPage);
    click(in(static_cast<CLCBase*>(sheet->rootControl), "Button_2"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqNewOrganizationNewUserScene>() == adding; }));
    click(in(static_cast<CLCBase*>(adding->rootControl), "back"));

    // Their ids are made during the import and are needed to name the rows that the home lists.
    const std::string wu = platform.db().selectOne("SELECT id FROM users WHERE login_name = '13712340002'", {});
    const std::string he = platform.db().selectOne("SELECT id FROM users WHERE login_name = '13712340003'", {});
    // Three rows and the two imported teachers make five; the teacher added by number is in the
    // general office and so is not listed here.
    ASSERT_TRUE(harness.stepUntil([&] { return shown(home).size() == 5; })) << "the home reloaded";
    EXPECT_EQ(shown(home), (std::vector<std::string>{"Teaching office", "General office", "1003", wu, he}));
}

}  // namespace
