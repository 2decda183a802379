/*
 * Checks the role overview and the two group screens it opens, for administrators and for ordinary
 * teachers. The fake platform keeps the roles in a map: the list route reads it and the change
 * route writes it, so new counts on the overview prove that a change was stored and read back.
 * Tests open the overview, enter a group, toggle a box and wait for the request, then pop back.
 * The overview reads the list again only when a role was changed.
 */
#include "features/organization/roles/vqNewUserAuthRoleMgrScene.h"
#include "features/organization/roles/vqNewUserAuthRoleSetScene.h"
#include "features/organization/vqOrganizationRegistration.h"
#include "runtime/vqTextTables.h"
#include "tests/features/organization/OrgFixture.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace vqtest;

constexpr const char* kMembers = "/platform/school/getorganmemberlist";
constexpr const char* kRole = "/platform/school/changeteacherrole";

// A school whose members' roles the fake platform keeps and changes.
class OrgRoles : public OrgFixture {
protected:
    // The route handlers use roles and roleReply, so the server is stopped before those members
    // are destroyed.
    ~OrgRoles() override { server.stop(); }
    void SetUp() override {
        start();
        server.on("POST", kMembers, [this](const RecordedRequest&) {
            std::string list;
            // The map is ordered by id, so rows and boxes follow ascending ids. Member 3001 alone
            // is sent with title 0.
            for (const auto& [id, role] : roles)
                list += (list.empty() ? "" : ",") + std::string(R"({"user_id":)") + std::to_string(id) +
                        R"(,"role":)" + std::to_string(role) + R"(,"title":)" + (id == 3001 ? "0" : "1") + "}";
            return jsonReply(R"({"result":0,"data":{"total":)" + std::to_string(roles.size()) + R"(,"memberlist":[)" +
                             list + "]}}");
        });
        server.on("POST", kRole, [this](const RecordedRequest& request) {
            // A preset reply leaves the map alone, just as a platform that refuses the change
            // would keep the old role.
            if (!roleReply.empty())
                return jsonReply(roleReply);
            roles[std::atoi(request.formValue("user_id").c_str())] = std::atoi(request.formValue("school_role").c_str());
            return jsonReply(R"({"result":0})");
        });
    }
    // As the school-manager home opens it, through the organisation's face.
    vqNewUserAuthRoleMgrScene* openOverview() {
        cocos2d::CCScene* scene = GetOrganizationServices().CreateRoleAuthorisationScene();
        EXPECT_NE(nullptr, scene);
        if (scene)
            harness.director().pushScene(scene);
        harness.step();
        auto* overview = running<vqNewUserAuthRoleMgrScene>();
        if (overview) {
            // Each opening must cause one more list request, so the expected total goes up by one
            // here. Readings caused by coming back from a group screen are not counted in loads.
            EXPECT_TRUE(waitForRequests(kMembers, ++loads));
        }
        settle();
        return overview;
    }
    // Group 0 is the administrators; any other value opens the ordinary teachers, whose row has a
    // differently named button.
    vqNewUserAuthRoleSetScene* openGroup(vqNewUserAuthRoleMgrScene* overview, int group) {
        click((group == 0 ? overview->adminRow : overview->teacherRow)->FindByName(group == 0 ? "Button_38" : "Button_39"));
        harness.step();
        return running<vqNewUserAuthRoleSetScene>();
    }
    static std::vector<bool> boxes(vqNewUserAuthRoleSetScene* screen) {
        std::vector<bool> checked;
        for (CLCCheckButton* box : screen->GetCheckBoxes())
            checked.push_back(box->checked);
        return checked;
    }
    void toggle(vqNewUserAuthRoleSetScene* screen, size_t index) {
        CLCCheckButton* box = screen->GetCheckBoxes().at(index);
        // Firing the event does not flip the box. The screen changes it only once the platform has
        // accepted the new role.
        box->event.Fire(vqEvents::kClicked, box, nullptr);
        harness.step();
    }
    std::string counts(vqNewUserAuthRoleMgrScene* overview) {
        return textOf(overview->adminRow, "Label_16") + "/" + textOf(overview->teacherRow, "Label_16");
    }

    vqOrganizationRegistration organization;
    // 0x100 and 0x80 both count as administrators and 0x20 as an ordinary teacher, which gives the
    // starting counts "2/1".
    std::map<int, int> roles{{3001, 0x100}, {3002, 0x80}, {3003, 0x20}};
    std::string roleReply;
    size_t loads = 0;
};

TEST_F(OrgRoles, DemotingOneOfTwoAdministratorsShowsOneFewerOnTheOverview) {
    vqNewUserAuthRoleMgrScene* overview = openOverview();
    ASSERT_NE(nullptr, overview);
    EXPECT_EQ(counts(overview), "2/1");
    vqNewUserAuthRoleSetScene* admins = openGroup(overview, 0);
    ASSERT_NE(nullptr, admins);
    EXPECT_EQ(boxes(admins), (std::vector<bool>{false, false})) << "administrators start unchecked";
    // Item 0 is the group's heading, so item 1 is the first member, 3001, who has title 0.
    EXPECT_EQ(textOf(admins->memberList->GetItemAt(1), "Label_30_0"), "No title");
    toggle(admins, 0);
    ASSERT_TRUE(waitForRequests(kRole, 1));
    settle();
    EXPECT_EQ(formValue(kRole, "user_id"), "3001");
    // An administrator is demoted to role 16, which the overview then counts as an ordinary
    // teacher: 3002 remains an administrator, 3001 and 3003 are teachers, so "1/2".
    EXPECT_EQ(formValue(kRole, "school_role"), "16");
    EXPECT_EQ(formValue(kRole, "zone_id"), "501");
    EXPECT_EQ(boxes(admins), (std::vector<bool>{true, false})) << "flipped after the reply";

    harness.director().popScene();
    harness.step();
    ASSERT_TRUE(waitForRequests(kMembers, 2)) << "the overview reads the roles again";
    settle();
    EXPECT_EQ(counts(overview), "1/2");
}

TEST_F(OrgRoles, TheLastAdministratorStaysAndATeacherBecomesAnAdministrator) {
    // With 3002 left out, 3001 is the only administrator, and the screen must refuse the change
    // itself, before any request.
    roles = {{3001, 0x100}, {3003, 0x20}};
    vqNewUserAuthRoleMgrScene* overview = openOverview();
    ASSERT_NE(nullptr, overview);
    vqNewUserAuthRoleSetScene* admins = openGroup(overview, 0);
    ASSERT_NE(nullptr, admins);
    toggle(admins, 0);
    harness.steps(3);
    EXPECT_EQ(dialogs.boxTexts().back(), GetMsgString("@organization_reserve_one_mgr", ""));
    EXPECT_TRUE(server.requestsTo(kRole).empty());
    harness.director().popScene();
    harness.step();
    EXPECT_EQ(server.requestsTo(kMembers).size(), 1u) << "nothing changed, nothing read again";

    // The same overview is used again, now with one teacher, 3003, in the group.
    vqNewUserAuthRoleSetScene* teachers = openGroup(overview, 1);
    ASSERT_NE(nullptr, teachers);
    EXPECT_EQ(textOf(teachers->memberList->GetItemAt(0), "Label_63_0"),
              GetMsgString("@organization_common_noraml_teacher", ""));
    EXPECT_EQ(boxes(teachers), std::vector<bool>{true}) << "ordinary teachers start checked";
    toggle(teachers, 0);
    ASSERT_TRUE(waitForRequests(kRole, 1));
    settle();
    // 128 is 0x80, so a promoted teacher gets that role and not the 0x100 that 3001 has.
    EXPECT_EQ(formValue(kRole, "school_role"), "128");
    EXPECT_EQ(boxes(teachers), std::vector<bool>{false});
}

TEST_F(OrgRoles, ARefusedChangeOrAnSmsCheckLeavesTheBox) {
    struct Case {
        std::string reply;
        bool smsCheck;
    } const cases[] = {
        {R"({"result":5,"msg":"No"})", false},
        {"not json", false},
        {R"({"result":414000,"msg":"Confirm"})", true},
    };
    // One screen serves all the cases. That works because each case must leave both boxes
    // unchecked, so the next starts from the same state.
    vqNewUserAuthRoleMgrScene* overview = openOverview();
    ASSERT_NE(nullptr, overview);
    vqNewUserAuthRoleSetScene* admins = openGroup(overview, 0);
    ASSERT_NE(nullptr, admins);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        roleReply = c.reply;
        const size_t sent = server.requestsTo(kRole).size();
        const size_t checks = loginServices.smsChecks.size();
        // Box 1 is 3002. Two administrators exist throughout, so the rule about the last one does
        // not stop the request.
        toggle(admins, 1);
        ASSERT_TRUE(waitForRequests(kRole, sent + 1));
        settle();
        EXPECT_EQ(boxes(admins), (std::vector<bool>{false, false}));
        // Only the 414000 reply starts a device check; the other replies show the failure box
        // instead.
        EXPECT_EQ(loginServices.smsChecks.size(), checks + (c.smsCheck ? 1 : 0));
        if (!c.smsCheck) {
            EXPECT_EQ(dialogs.boxTexts().back(), GetMsgString("@organization_role_change_fail", ""));
        }
    }
    harness.director().popScene();
    harness.step();
    // After three failed changes the only list request is still the one from opening the overview.
    EXPECT_EQ(server.requestsTo(kMembers).size(), 1u) << "no role changed";
}

}  // namespace
