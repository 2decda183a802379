/*
 * Opens the department detail screen against a fake platform and checks its panels, member row,
 * rename, deletion and rights. A test calls start(), then usually open(), which loads the tree,
 * pushes the screen and waits until the replies are in. The server handlers read members, renamed
 * and deletions when a request arrives, so a test changes an answer by assigning a string before
 * the tap that asks for it. Outcomes are read from label texts, recorded requests, message boxes
 * and the shared opener flag.
 */
#include "features/organization/detail/vqNewOrganizationDetailScene.h"
#include "features/organization/members/vqNewOrganizationUserSelectScene.h"
#include "runtime/vqEventIds.h"
#include "testing/RecordingChat.h"
#include "testing/RecordingClassSpace.h"
#include "testing/RecordingGlobalEvents.h"
#include "tests/features/organization/OrgFixture.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kMembers = "/platform/school/getdepartmemberlist";
constexpr const char* kRename = "/platform/school/setdepartname";
constexpr const char* kDelete = "/platform/school/deldepart";
// Has to equal the group_depart of department 11 in kTreeWithGroup: the tests add a zone under
// this number and expect the chat and the class space to open with it.
constexpr int kGroup = 7011;

// The tree of the fixture with a chat group for the teaching office.
const std::string kTreeWithGroup =
    R"({"titles":{},"num":5,"root":{"id":501,"name":"Demo School","subs":[)"
    R"({"id":11,"name":"Teaching office","group_depart":7011,"admin_id":1002,"subs":[{"id":12,"name":"Mathematics group"},)"
    R"({"id":14,"name":"Science group"}]},{"id":13,"name":"General office"}]}})";

// Ids run upward from 3000, so membersOf(3, 3002) gives 3000, 3001 and 3002 with the last one
// marked. The default admin 0 matches no id and leaves nobody marked. The mark is a JSON true, its
// absence the number 0.
std::string membersOf(int count, int admin = 0) {
    std::string list;
    for (int i = 0; i < count; ++i)
        list += (i ? "," : "") + std::string(R"({"user_id":)") + std::to_string(3000 + i) +
                R"(,"is_admin":)" + (3000 + i == admin ? "true" : "0") + "}";
    return R"({"result":0,"data":{"memberlist":[)" + list + "]}}";
}

class OrgDetail : public vqtest::OrgFixture {
protected:
    // Runs before the test body, so the handlers are in place when start() launches the
    // application. The tree is replaced here because the fixture's default tree has no
    // group_depart.
    void SetUp() override {
        tree = kTreeWithGroup;
        server.on("GET", kMembers,
                  [this](const vqtest::RecordedRequest&) { return vqtest::jsonReply(members); });
        server.on("POST", kRename,
                  [this](const vqtest::RecordedRequest&) { return vqtest::jsonReply(renamed); });
        // Takes one queued reply per request, in order, and falls back to a bare success once the
        // queue is empty. The reply is copied before the erase, which would otherwise leave a
        // reference to a removed element.
        server.on("GET", kDelete, [this](const vqtest::RecordedRequest&) {
            const std::string reply = deletions.empty() ? R"({"result":0})" : deletions.front();
            if (!deletions.empty())
                deletions.erase(deletions.begin());
            return vqtest::jsonReply(reply);
        });
    }
    // The tree is loaded before the push so that the screen can find departId in it. The result is
    // null if another screen is on top after settling. opener is attached last, so it shows what
    // later taps change.
    vqNewOrganizationDetailScene* open(int departId) {
        GetSessionInfoServices().LoadOrganDefine(tree, false);
        harness.director().pushScene(vqNewOrganizationDetailScene::scene(departId));
        harness.step();
        settle();
        auto* detail = running<vqNewOrganizationDetailScene>();
        if (detail)
            detail->openerChanged = opener;
        return detail;
    }
    // The button is looked up inside its panel's row. ASSERT_NE leaves only this helper when the
    // panel is not shown, so the calling test goes on with its next line. Replies to the tap are
    // taken in before the return.
    void clickIn(vqNewOrganizationDetailScene* detail, const char* panel, const char* button) {
        CLCBase* row = detail->GetPanel(panel);
        ASSERT_NE(row, nullptr);
        click(static_cast<CLCBase*>(row->FindByName(button)));
        settle();
    }

    std::string members = membersOf(2, 3001);
    std::string renamed;
    // Replies still to be given, first one next. Fill it before the tap or confirmation that sends
    // the request.
    std::vector<std::string> deletions;
    vqOrgChangedFlag opener = MakeChangedFlag();
    // Each recorder is declared before the ScopedService that is given it: members are built in
    // this order and destroyed in reverse, so the recorder outlives its registration.
    vqtest::RecordingChat chat;
    vqtest::ScopedService<vqChatServices> chatRegistered{chat};
    vqtest::RecordingClassSpace spaces;
    vqtest::ScopedService<vqClassSpaceServices> spacesRegistered{spaces};
};

TEST_F(OrgDetail, ThePanelsFollowTheDepartmentItsGroupAndTheRights) {
    struct Case {
        const char* what;
        // 1 opens the root although the tree gives the root the id 501, which is why its badge is
        // the D of "Demo School".
        int departId;
        bool groupInZones;
        int level;
        // Compared as a whole vector, so the order of the panels counts as much as their presence.
        // Panel_45 is missing for the root, Panel_19 appears just for the joined group, and
        // Panel_32 is left out for that group and for the read-only case.
        std::vector<std::string> panels;
        const char* subs;
    } const cases[] = {
        {"the root",
         1,
         false,
         0,
         {"Panel_12", "Panel_49", "Panel_44", "Panel_34", "Panel_46", "Panel_47", "Panel_32"},
         "Teaching office,General office"},
        {"a group the user is not in",
         11,
         false,
         0,
         {"Panel_12", "Panel_49", "Panel_44", "Panel_34", "Panel_46", "Panel_45", "Panel_47", "Panel_32"},
         "Mathematics group,Science group"},
        {"a group of the zone list",
         11,
         true,
         0,
         {"Panel_12", "Panel_19", "Panel_49", "Panel_44", "Panel_34", "Panel_46", "Panel_45", "Panel_47"},
         "Mathematics group,Science group"},
        {"read-only",
         12,
         false,
         2,
         {"Panel_12", "Panel_49", "Panel_44", "Panel_34", "Panel_46", "Panel_45", "Panel_47"},
         "None"},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // start() ran once with its own level, so each case sets its level and repeats the context
        // setup before the screen is opened.
        rights.level = c.level;
        vqSchoolMgrContext::getInstance().setup(2);
        // The zone stays in the session for the cases that follow, so the case of a group the user
        // is not in has to run before this one. The last case is not touched by it, since
        // department 12 has no group in the tree.
        if (c.groupInZones && !session.findZone(kGroup))
            session.addZone(kGroup, 301);
        vqNewOrganizationDetailScene* detail = open(c.departId);
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(detail->GetShownPanels(), c.panels);
        auto* badge = dynamic_cast<CLCButton*>(detail->GetPanel("Panel_12")->FindByName("Button_16"));
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->title, c.departId == 1    ? "D"
                                : c.departId == 12 ? "M"
                                                   : "T")
            << "the name's first character";
        EXPECT_EQ(textOf(detail->GetPanel("Panel_47"), "Label_56"), c.subs);
        EXPECT_EQ(detail->GetPanel("Panel_44")->FindByName("Image_49")->isVisible(), c.level == 0);
        EXPECT_EQ(detail->GetPanel("Panel_34")->FindByName("Image_36")->isVisible(), c.level == 0);
        // Leaves the stack as it was, so the next case's screen does not open on top of this one.
        harness.director().popScene();
        harness.step();
    }
}

// Six avatars are the most the row takes: 6 members give 6 avatars, 10 members still give 6, while
// the label says "10 people". With 0 members the placeholder takes their place.
TEST_F(OrgDetail, AvatarsStopWhereTheNextWouldNotFitWhileTheCountShowsEveryMember) {
    start();
    struct Case {
        int count;
        size_t avatars;
        bool placeholder;
        const char* shown;
    } const cases[] = {{0, 0, true, "0 people"},
                       {3, 3, false, "3 people"},
                       {6, 6, false, "6 people"},
                       {10, 6, false, "10 people"}};
    for (const Case& c : cases) {
        members = membersOf(c.count);
        vqNewOrganizationDetailScene* detail = open(11);
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(detail->GetAvatarCount(), c.avatars) << c.count;
        EXPECT_EQ(detail->IsPlaceholderShown(), c.placeholder) << c.count;
        EXPECT_EQ(textOf(detail->GetPanel("Panel_34"), "Label_35_0"), c.shown);
        // The tree names 1002 as administrator of department 11, yet the label says "None" because
        // no member in the reply carries the mark.
        EXPECT_EQ(textOf(detail->GetPanel("Panel_46"), "Label_54") == "None", true) << "nobody is marked";
        harness.director().popScene();
        harness.step();
    }
    // queryOf reads the first request by default, so this checks the opening with no members.
    EXPECT_EQ(queryOf(kMembers), "school_id=501&depart_id=11&start=0&count=0");
}

// The member reply wins over the tree: department 11 has admin_id 1002 there, but the marked
// member 3002 ends up in adminUserId.
TEST_F(OrgDetail, TheAdministratorIsTheMemberMarkedSo) {
    start();
    members = membersOf(3, 3002);
    vqNewOrganizationDetailScene* detail = open(11);
    EXPECT_EQ(detail->department.adminUserId, 3002);
    EXPECT_NE(textOf(detail->GetPanel("Panel_46"), "Label_54"), "None");
    EXPECT_EQ(detail->memberIds, (std::vector<int>{3000, 3001, 3002}));
}

TEST_F(OrgDetail, AfterAFailedMemberReadTheSelectionsReadTheMembersFirst) {
    start();
    // Set before open(), because the screen reads its members while opening and that read has to
    // fail.
    members = R"({"result":3,"msg":"busy"})";
    vqNewOrganizationDetailScene* detail = open(11);
    EXPECT_EQ(dialogs.boxTexts().back(), "busy");
    // Counted after the "busy" box, so a later difference can come only from the tap.
    const size_t boxes = dialogs.boxes.size();
    members = membersOf(2);
    clickIn(detail, "Panel_34", "Button_40");
    // One request is the failed read at opening, the other comes from the tap. That tap just fills
    // memberIds; it takes a further tap to open a selection.
    EXPECT_EQ(server.requestsTo(kMembers).size(), 2u) << "the members are read instead";
    EXPECT_EQ(dialogs.boxes.size(), boxes) << "no selection opened on unknown members";
    EXPECT_EQ(detail->memberIds, (std::vector<int>{3000, 3001}));
    clickIn(detail, "Panel_46", "Button_41");
    harness.step();
    EXPECT_NE(running<vqNewOrganizationUserSelectScene>(), nullptr) << "with the members known the selection opens";
}

TEST_F(OrgDetail, ARenameSendsTheTrimmedNameAndRefillsTheNameRows) {
    start();
    vqNewOrganizationDetailScene* detail = open(11);
    clickIn(detail, "Panel_44", "Button_49");
    CLCBase* popup = detail->GetPopup();
    ASSERT_TRUE(popup->isVisible());
    auto* field = dynamic_cast<CLCEdit*>(popup->FindByName("TextField_29"));
    EXPECT_STREQ(field->GetText(), "Teaching office");
    // Consists of blanks and a tab, so nothing is left after trimming: the user is told, and no
    // request goes out.
    field->SetText("  \t ");
    click(static_cast<CLCBase*>(popup->FindByName("Button_31")));
    EXPECT_EQ(dialogs.boxTexts().back(), "Type a name");
    EXPECT_TRUE(popup->isVisible()) << "the pop-up stays";
    EXPECT_TRUE(server.requestsTo(kRename).empty());

    // A successful rename answers with the whole new tree, not with the name alone. The reply is
    // set before the button is pressed, since the handler reads it when the request arrives.
    renamed = definitionReply(
        R"({"titles":{},"num":5,"root":{"id":501,"subs":[{"id":11,"name":"Office of teaching"}]}})");
    field->SetText(" Office of teaching ");
    click(static_cast<CLCBase*>(popup->FindByName("Button_31")));
    settle();
    ASSERT_EQ(server.requestsTo(kRename).size(), 1u);
    EXPECT_EQ(formValue(kRename, "school_id"), "501");
    EXPECT_EQ(formValue(kRename, "depart_id"), "11");
    EXPECT_EQ(formValue(kRename, "depart_name"), "Office of teaching");
    EXPECT_FALSE(popup->isVisible());
    EXPECT_TRUE(*opener);
    EXPECT_EQ(textOf(detail->GetPanel("Panel_12"), "Label_17"), "Office of teaching");
    EXPECT_EQ(textOf(detail->GetPanel("Panel_44"), "Label_49_0"), "Office of teaching");

    // Result 0 without a tree does not count as a rename: the message appears and the pop-up stays
    // open for another try.
    renamed = R"({"result":0})";
    clickIn(detail, "Panel_44", "Button_49");
    click(static_cast<CLCBase*>(popup->FindByName("Button_31")));
    settle();
    EXPECT_EQ(dialogs.boxTexts().back(), "Not renamed");
    EXPECT_TRUE(popup->isVisible());
}

TEST_F(OrgDetail, ADeletionConfirmedBySmsIsRepeatedOnceThenClosesTheDetail) {
    start();
    vqtest::RecordingGlobalEvents zonesChanged(vqEvents::kZoneListChanged);
    session.holding = true;
    vqNewOrganizationDetailScene* detail = open(12);
    // The tap only asks the question. The request leaves after kOk is pressed, so the reply can
    // still be queued in between.
    clickIn(detail, "Panel_32", "Button_33");
    ASSERT_EQ(dialogs.boxTexts().back(), "Delete it?");
    // This result makes the screen start an SMS check instead of reporting a failure, and the
    // deletion waits for it to pass.
    deletions = {R"({"result":414000})"};
    dialogs.press(vqAnswers::kOk);
    settle();
    ASSERT_EQ(server.requestsTo(kDelete).size(), 1u);
    EXPECT_EQ(queryOf(kDelete), "school_id=501&depart_id=12&branch=1");
    ASSERT_EQ(loginServices.smsChecks.size(), 1u);

    // Queued before the check passes, because passing it sends the deletion again at once.
    deletions = {definitionReply(
        R"({"titles":{},"num":5,"root":{"id":501,"subs":[{"id":11,"name":"Teaching office"}]}})")};
    loginServices.PassSmsDeviceCheck();
    settle();
    // A second pass must find nothing left to repeat. A third request would get the bare success
    // reply and go unnoticed but for the count of 2 below.
    loginServices.PassSmsDeviceCheck();
    settle();
    EXPECT_EQ(server.requestsTo(kDelete).size(), 2u) << "one repeat for one confirmation";
    EXPECT_EQ(zonesChanged.values, std::vector<intptr_t>{12});
    EXPECT_EQ(shell.groupNotices, std::vector<std::string>{"12 zone 12 0"});
    EXPECT_TRUE(*opener);
    EXPECT_EQ(dialogs.boxTexts().back(), "Deleted");
    // The screen stays until the "Deleted" box is answered; two steps then let it leave the stack.
    dialogs.press(vqAnswers::kOk);
    harness.steps(2);
    EXPECT_EQ(running<vqNewOrganizationDetailScene>(), nullptr);
}

TEST_F(OrgDetail, ARefusedDeletionShowsTheReplysMessage) {
    start();
    vqNewOrganizationDetailScene* detail = open(13);
    clickIn(detail, "Panel_32", "Button_33");
    // Any result other than success or the SMS case is tested here by 10301: the box shows the
    // reply's msg, the screen stays open and opener stays false.
    deletions = {R"({"result":10301,"msg":"Not your school"})"};
    dialogs.press(vqAnswers::kOk);
    settle();
    EXPECT_EQ(dialogs.boxTexts().back(), "Not your school");
    EXPECT_EQ(running<vqNewOrganizationDetailScene>(), detail);
    EXPECT_FALSE(*opener);
}

TEST_F(OrgDetail, WithoutFullManagementEditingTapsDoNothing) {
    start(vqSchoolMgrRightsServices::kNoManagement);
    // Without this zone Panel_19 would not be shown, and the clickIn calls on it below would fail
    // on a missing row.
    session.addZone(kGroup, 301);
    vqNewOrganizationDetailScene* detail = open(11);
    const size_t boxes = dialogs.boxes.size();
    clickIn(detail, "Panel_44", "Button_49");
    clickIn(detail, "Panel_34", "Button_40");
    clickIn(detail, "Panel_46", "Button_41");
    clickIn(detail, "Panel_45", "Button_42");
    clickIn(detail, "Panel_47", "Button_43");
    clickIn(detail, "Panel_19", "Button_23");
    EXPECT_FALSE(detail->GetPopup()->isVisible());
    EXPECT_EQ(dialogs.boxes.size(), boxes);
    // The single request is the read at opening, so the selection buttons did not even ask for the
    // members.
    EXPECT_EQ(server.requestsTo(kMembers).size(), 1u);
    clickIn(detail, "Panel_19", "Button_22");
    clickIn(detail, "Panel_19", "Button_21");
    EXPECT_EQ(chat.chatSessions, std::vector<std::string>{"7011 push 0"})
        << "reading the group is for everyone";
    EXPECT_EQ(spaces.spaces, std::vector<int>{kGroup});
}

// No department in the tree has the id 99. The screen takes itself off the stack within three
// steps and sends no member request first.
TEST_F(OrgDetail, ADepartmentNoLongerInTheTreeClosesItsDetail) {
    start();
    harness.director().pushScene(vqNewOrganizationDetailScene::scene(99));
    harness.steps(3);
    EXPECT_EQ(running<vqNewOrganizationDetailScene>(), nullptr);
    EXPECT_TRUE(server.requestsTo(kMembers).empty());
}

}  // namespace
