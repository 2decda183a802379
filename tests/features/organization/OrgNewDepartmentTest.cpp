/*
 * Takes the new department form through its chain of requests: create the department, add its
 * members, set its administrator, make its group, then close on a final box. Each route answers
 * from a string field of the fixture, so a test breaks one step by changing one field. Tests open
 * the form, fill it, submit and wait for a request count on the path they care about. The form
 * remembers how far it came, so a later submit goes on from the failed step, while a creation
 * without a usable id begins again.
 */
#include "features/organization/create/vqNewOrganizationNewDepartmentScene.h"
#include "features/organization/members/vqNewOrganizationUserSelectScene.h"
#include "features/organization/vqOrgScreens.h"
#include "runtime/vqSessionInfoServices.h"
#include "tests/features/organization/OrgFixture.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vqtest;

constexpr const char* kCreate = "/platform/school/adddepart";
constexpr const char* kMembers = "/platform/school/adddepartmember";
// Registered as a GET route, so its values are checked through queryOf() and not formValue().
constexpr const char* kAdmin = "/platform/school/setdepartadmin";
constexpr const char* kGroup = "/platform/school/createdepartgroup";
constexpr const char* kWhole = "/platform/school/getorganmemberlist";
// The tree once "Exams" (14) was made under "Teaching office".
constexpr const char* kTreeWithExams =
    R"({"titles":{},"num":5,"root":{"id":501,"name":"Demo School","num":5,"subs":[)"
    R"({"id":11,"name":"Teaching office","num":2,"subs":[{"id":12,"name":"Mathematics group"},)"
    R"({"id":14,"name":"Exams"}]},{"id":13,"name":"General office","num":1}]}})";

// The definition travels as a string inside the JSON, so its own quotes must be escaped. Building
// the reply through vqJson does that, and lets a test pass ids such as 0 or 1 that no new
// department may have.
std::string CreateReply(int departId) {
    vqJson reply;
    reply.setInt("result", 0);
    vqJson* data = reply.getObject("data", true);
    data->setInt("departid", departId);
    data->setString("organ_define", kTreeWithExams);
    std::string text;
    reply.toString(&text);
    return text;
}

class OrgNewDepartment : public OrgFixture {
protected:
    // The handlers read this class's strings through this. Stopping the server here, before those
    // members are destroyed, keeps a late request from reading them.
    ~OrgNewDepartment() override { server.stop(); }
    void SetUp() override {
        start();
        // The form takes the parent's name from the session's organisation tree, so the tree is
        // loaded before a form opens.
        GetSessionInfoServices().LoadOrganDefine(tree, false);
        server.on("POST", kCreate, [this](const RecordedRequest&) { return jsonReply(createReply); });
        server.on("POST", kMembers, [this](const RecordedRequest&) { return jsonReply(membersReply); });
        server.on("GET", kAdmin, [this](const RecordedRequest&) { return jsonReply(adminReply); });
        server.on("POST", kGroup, [this](const RecordedRequest&) { return jsonReply(groupReply); });
        // The people offered by the pickers; box 0 is 1003 and box 1 is 1004.
        server.on("GET", kWhole, [](const RecordedRequest&) {
            return jsonReply(R"({"result":0,"data":{"total":2,"memberlist":[{"user_id":1003},{"user_id":1004}]}})");
        });
    }
    // A parentId of 0 opens the form with no parent chosen.
    vqNewOrganizationNewDepartmentScene* open(int parentId = 11) {
        vqOrgScreens::OpenNewDepartment(parentId, opener);
        harness.step();
        return running<vqNewOrganizationNewDepartmentScene>();
    }
    // The name goes through the edit field, but the ids are set directly. That allows states such
    // as an administrator without members, since picking an administrator would add that person to
    // the members.
    void fill(vqNewOrganizationNewDepartmentScene* screen, const char* name, std::vector<int> members, int admin) {
        static_cast<CLCEdit*>(screen->nameRow->FindByName("TextField_9"))->SetText(name);
        screen->memberIds = std::move(members);
        screen->adminId = admin;
    }
    void submit(vqNewOrganizationNewDepartmentScene* screen) {
        click(static_cast<CLCBase*>(screen->rootControl)->FindByName("Button_112"));
    }
    // Submits and waits for the requests of the steps that run.
    void submitUntil(vqNewOrganizationNewDepartmentScene* screen, const char* path, size_t count) {
        // The count is the total for the path over the whole test, so callers pass the earlier
        // count plus one. The assertion ends only this helper, not the test.
        submit(screen);
        ASSERT_TRUE(waitForRequests(path, count));
        settle();
    }
    // Counts the four steps of the chain and leaves out the pickers' member list, which may be
    // read without anything being submitted.
    size_t sent() {
        return server.requestsTo(kCreate).size() + server.requestsTo(kMembers).size() +
               server.requestsTo(kAdmin).size() + server.requestsTo(kGroup).size();
    }

    std::string createReply = CreateReply(14);
    std::string membersReply = definitionReply(kTreeWithExams);
    std::string adminReply = definitionReply(kTreeWithExams);
    std::string groupReply = R"({"result":0,"data":{"group_id":670001}})";
    vqOrgChangedFlag opener = MakeChangedFlag();
};

TEST_F(OrgNewDepartment, TheFormIsCheckedInOrderBeforeAnythingIsSent) {
    // The second row lacks everything and still gets the box for the name, so the name is checked
    // first. Each other row lacks one thing, and spaces with a tab count as no name.
    struct Case {
        const char* name;
        std::vector<int> members;
        int admin;
        int parent;
        const char* box;
    } const cases[] = {
        {" \t ", {1003}, 1003, 11, "Name it"},
        {"", {}, 0, 0, "Name it"},
        {"Exams", {}, 1003, 11, "Choose members"},
        {"Exams", {1003}, 0, 11, "Choose an administrator"},
        {"Exams", {1003}, 1003, 0, "Choose a parent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        vqNewOrganizationNewDepartmentScene* screen = open(c.parent);
        ASSERT_NE(nullptr, screen);
        fill(screen, c.name, c.members, c.admin);
        submit(screen);
        // No request is expected that could be waited for, so a few frames are run for the box to
        // appear.
        harness.steps(3);
        EXPECT_EQ(dialogs.boxTexts().back(), c.box);
        EXPECT_EQ(sent(), 0u);
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(OrgNewDepartment, ASubmitCreatesTheDepartmentAddsItsPeopleMakesItsGroupAndCloses) {
    vqNewOrganizationNewDepartmentScene* screen = open();
    ASSERT_NE(nullptr, screen);
    fill(screen, "  Exams ", {1003, 1004}, 1004);
    submitUntil(screen, kGroup, 1);
    EXPECT_EQ(formValue(kCreate, "school_id"), "501");
    EXPECT_EQ(formValue(kCreate, "parent_id"), "11");
    EXPECT_EQ(formValue(kCreate, "depart_name"), "Exams") << "trimmed";
    // 14 is the id from the creation's reply; every later step must carry it, not the parent's 11.
    EXPECT_EQ(formValue(kMembers, "depart_id"), "14");
    EXPECT_EQ(formValue(kMembers, "user_ids"), "[1003,1004]");
    EXPECT_EQ(queryOf(kAdmin), "school_id=501&depart_id=14&adminid=1004");
    EXPECT_EQ(formValue(kGroup, "depart_id"), "14");
    vqSessionDepartment made;
    EXPECT_TRUE(GetSessionInfoServices().FindDepartment(14, &made)) << "the tree took the new definition";
    // The final box appears some time after the group request, so it is waited for. The empty
    // check comes first because back() needs at least one element.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxTexts().empty() && dialogs.boxTexts().back() == "Created"; }));
    // Confirming the final box is what closes the form; the flag and the running scene are checked
    // after it.
    dialogs.press(vqAnswers::kOk);
    harness.step();
    EXPECT_TRUE(*opener);
    EXPECT_EQ(running<vqNewOrganizationNewDepartmentScene>(), nullptr) << "closed";
}

TEST_F(OrgNewDepartment, AFailedStepIsShownAndTheNextSubmitGoesOnWhereItStopped) {
    struct Case {
        const char* failing;
        // Points at the fixture field behind the failing route, so a case can swap the answer and
        // put the good one back.
        std::string* reply;
        const char* failure;
        // Null where the failure is an unreadable reply: its text is not compared, only that the
        // chain stops and the form stays.
        const char* box;
    } const cases[] = {
        {kMembers, &membersReply, R"({"result":7,"msg":"Members refused"})", "Members refused"},
        {kAdmin, &adminReply, R"({"result":7,"msg":"Admin refused"})", "Admin refused"},
        {kAdmin, &adminReply, R"({"result":0})", "Unknown error"},
        {kMembers, &membersReply, "not json", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failure);
        const size_t creates = server.requestsTo(kCreate).size();
        const size_t fails = server.requestsTo(c.failing).size();
        const size_t groups = server.requestsTo(kGroup).size();
        // Kept so that the second submit of the case, and the cases after it, get the working
        // answer again.
        const std::string good = *c.reply;
        *c.reply = c.failure;
        vqNewOrganizationNewDepartmentScene* screen = open();
        ASSERT_NE(nullptr, screen);
        fill(screen, "Exams", {1003}, 1003);
        // Waits for the request that fails, counted on top of those of earlier cases, because two
        // cases each break the same path.
        submitUntil(screen, c.failing, fails + 1);
        if (c.box) {
            EXPECT_EQ(dialogs.boxTexts().back(), c.box);
        }
        EXPECT_EQ(server.requestsTo(kGroup).size(), groups) << "the chain stopped";
        EXPECT_EQ(running<vqNewOrganizationNewDepartmentScene>(), screen) << "the form stays";
        *c.reply = good;
        // The second submit passes the step that failed and runs through to the group request.
        submitUntil(screen, kGroup, groups + 1);
        EXPECT_EQ(server.requestsTo(kCreate).size(), creates + 1) << "no second department";
        // The failing path is asked twice, once refused and once accepted, while the creation is
        // sent once over both submits.
        EXPECT_EQ(server.requestsTo(c.failing).size(), fails + 2);
        harness.director().popScene();
        harness.step();
    }
}

// A result of 0 is not enough: ids 0 and 1 are both refused as a new department's id, and so is a
// reply without data. Adding members under such an id would reach the wrong place.
TEST_F(OrgNewDepartment, ACreationWithoutANewDepartmentsIdStopsTheChain) {
    struct Case {
        std::string reply;
        const char* box;
    } const cases[] = {
        {CreateReply(0), "Unknown error"},
        {CreateReply(1), "Unknown error"},
        {R"({"result":1,"msg":"A name has 1 to 60 bytes"})", "A name has 1 to 60 bytes"},
        {R"({"result":0})", "Unknown error"},
        {"not json", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        createReply = c.reply;
        const size_t creates = server.requestsTo(kCreate).size();
        const size_t boxes = dialogs.boxTexts().size();
        vqNewOrganizationNewDepartmentScene* screen = open();
        ASSERT_NE(nullptr, screen);
        // The form puts no limit of its own on the name's length. All 300 bytes must arrive, and
        // refusing them is left to the platform.
        fill(screen, std::string(300, 'x').c_str(), {1003}, 1003);
        submitUntil(screen, kCreate, creates + 1);
        // Waits for one more box instead of a certain text, because consecutive cases show the
        // same "Unknown error" and an old box would match at once.
        ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxTexts().size() > boxes; }));
        if (c.box) {
            EXPECT_EQ(dialogs.boxTexts().back(), c.box);
        }
        EXPECT_EQ(formValue(kCreate, "depart_name", creates).size(), 300u) << "sent as typed, as a form value";
        // Checked against the whole test, not just this case: no creation in the table may lead to
        // a member request.
        EXPECT_TRUE(server.requestsTo(kMembers).empty()) << "nobody joins the school's root";
        EXPECT_TRUE(server.requestsTo(kAdmin).empty());
        // Unlike a failure further down the chain, nothing was made here, so the chain stays at
        // its first step.
        EXPECT_EQ(screen->NextStep(), vqNewOrganizationNewDepartmentScene::kCreate) << "the next submit creates";
        harness.director().popScene();
        harness.step();
    }
}

// A failed group does not hold the form open as a failed member or administrator step does. The
// department exists by then, so the opener's flag is set and only the text of the box differs.
TEST_F(OrgNewDepartment, AGroupThatCouldNotBeMadeIsToldInTheClosingBox) {
    groupReply = R"({"result":9,"msg":"No group"})";
    vqNewOrganizationNewDepartmentScene* screen = open();
    ASSERT_NE(nullptr, screen);
    fill(screen, "Exams", {1003}, 1003);
    submitUntil(screen, kGroup, 1);
    ASSERT_TRUE(harness.stepUntil(
        [&] { return !dialogs.boxTexts().empty() && dialogs.boxTexts().back() == "Created without chat"; }));
    dialogs.press(vqAnswers::kOk);
    harness.step();
    EXPECT_TRUE(*opener);
    EXPECT_EQ(running<vqNewOrganizationNewDepartmentScene>(), nullptr);
}

TEST_F(OrgNewDepartment, AnSmsConfirmationSubmitsTheFormAgain) {
    createReply = R"({"result":414000,"msg":"Confirm"})";
    vqNewOrganizationNewDepartmentScene* screen = open();
    ASSERT_NE(nullptr, screen);
    fill(screen, "Exams", {1003}, 1003);
    submitUntil(screen, kCreate, 1);
    // The result 414000 asks for a device check instead of showing a plain failure, and the chain
    // waits with no member request sent.
    ASSERT_EQ(loginServices.smsChecks.size(), 1u);
    EXPECT_TRUE(server.requestsTo(kMembers).empty());
    // Must be set before the check passes, because passing it submits the form by itself, without
    // another click.
    createReply = CreateReply(14);
    loginServices.PassSmsDeviceCheck();
    ASSERT_TRUE(waitForRequests(kGroup, 1));
    EXPECT_EQ(server.requestsTo(kCreate).size(), 2u);
    // Index 1 is the repeated creation; it carries the same name as the first.
    EXPECT_EQ(formValue(kCreate, "depart_name", 1), "Exams");
}

TEST_F(OrgNewDepartment, TheChosenAdministratorJoinsTheMembersAndAvatarsFitTheRow) {
    vqNewOrganizationNewDepartmentScene* screen = open();
    ASSERT_NE(nullptr, screen);
    EXPECT_EQ(textOf(screen->parentRow, "Label_16_0"), "Teaching office");
    EXPECT_EQ(textOf(screen->adminRow, "Label_11_0"), "None");
    EXPECT_EQ(textOf(screen->memberRow, "Label_35_0"), "0 people");
    // The add button is among the avatar nodes, so a form without members has one node and not
    // zero.
    ASSERT_EQ(screen->GetAvatarNodes().size(), 1u) << "one copy of the add button";
    EXPECT_NE(dynamic_cast<CLCBase*>(screen->GetAvatarNodes()[0])->name.find("Button_42_4"), std::string::npos);

    click(screen->adminRow->FindByName("Button_33"));
    settle();
    auto* picker = running<vqNewOrganizationUserSelectScene>();
    ASSERT_NE(nullptr, picker);
    EXPECT_FALSE(picker->multiSelect);
    ASSERT_EQ(picker->GetCheckBoxes().size(), 2u);
    // Box 1 belongs to 1004, the second member of the list served in SetUp().
    CLCCheckButton* box = picker->GetCheckBoxes()[1];
    box->event.Fire(vqEvents::kClicked, box, nullptr);
    click(static_cast<CLCBase*>(picker->rootControl)->FindByName("Button_112"));
    harness.steps(2);
    ASSERT_EQ(running<vqNewOrganizationNewDepartmentScene>(), screen);
    EXPECT_EQ(screen->adminId, 1004);
    // Nobody was picked as a member; 1004 is in the list only through being chosen as
    // administrator.
    EXPECT_EQ(screen->memberIds, std::vector<int>{1004});
    EXPECT_EQ(textOf(screen->memberRow, "Label_35_0"), "1 people");

    // Many members: avatars while they fit, the count in full.
    screen->memberIds.assign(40, 1003);
    // Assigning memberIds does not redraw the row. Covering the form with an empty scene and
    // popping it makes the form come back and bring its rows up to date, as after a picker.
    harness.director().pushScene(cocos2d::CCScene::create());
    harness.step();
    harness.director().popScene();
    harness.step();
    // The 40 entries are all 1003, so the administrator 1004 is missing and is appended: 40 + 1 =
    // 41. Repeated ids are kept and counted.
    EXPECT_EQ(screen->memberIds.size(), 41u) << "the administrator joined again";
    EXPECT_EQ(textOf(screen->memberRow, "Label_35_0"), "41 people");
    // This number includes the add button, so more than 1 means that at least one avatar was
    // placed, and fewer than 41 that the rest were left out.
    const size_t placed = screen->GetAvatarNodes().size();
    EXPECT_GT(placed, 1u);
    EXPECT_LT(placed, 41u);
    const float rowWidth = screen->memberRow->getContentSize().width;
    // Position plus width is a node's right edge, which must not pass the row's own width.
    for (cocos2d::CCNode* avatar : screen->GetAvatarNodes())
        EXPECT_LE(avatar->getPositionX() + avatar->getContentSize().width, rowWidth);
}

}  // namespace
