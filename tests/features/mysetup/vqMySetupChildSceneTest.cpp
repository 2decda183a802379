// A parent's children pages against the test's API server and login server: the list, unlinking, the
// reset pop-up, the limit of six and linking a further child.
#include "features/mysetup/children/vqBindChildScene.h"
#include "features/mysetup/children/vqMdfPwdScene.h"
#include "features/mysetup/children/vqMySetupChildScene.h"

#include "base/vqDigest.h"
#include "tests/features/mysetup/MySetupPageFixture.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bind = vqMySetupChildScene::vqBindChildScene;
using Reset = vqMySetupChildScene::vqMdfPwdScene;

// The list, the unlinking and the reset are asked of the fixture's api server, while kBind is
// served by the separate login server. A request is therefore looked up on the server it should
// have reached.
constexpr const char* kList = "/rest/clsinvitation/getChildInfByParId.ashx";
constexpr const char* kUnbind = "/rest/relation/unbind.ashx";
constexpr const char* kReset = "/rest/account/presetpwd.ashx";
constexpr const char* kBind = "/api/bindchild.ashx";
// Texts the tests read in full, two of them with a %s for the child's name. A key left out of this
// table shows up in the expectations as "@" and the key, such as "@studentpwd_empty".
constexpr const char* kChildTexts =
    R"({"RscStrings":{"mysetup_reset_child_pwd":"New password for %s","mysetup_is_erro_password":"123456"},)"
    R"("MsgStrings":{"msg_mysetup_is_unbind":"Unlink %s?"}})";

// Builds a list reply with ids counting up from 2001 and genders alternating 1, 2, 1. children(2)
// gives 2001 "Kid 0" with gender 1 and 2002 "Kid 1" with gender 2. The count must be at least 1,
// because the tail starts with a comma and would follow the opening bracket directly.
std::string children(int count) {
    std::string list = R"({"result":1,"data":[)";
    for (int i = 0; i < count; ++i) {
        list += (i ? "," : "") + std::string(R"({"user_id":)") + std::to_string(2001 + i) +
                R"(,"user_uname":"Kid )" + std::to_string(i) +
                R"(","user_loginname":"kid0)" + std::to_string(i) + R"(","user_gender":)" + (i % 2 ? "2" : "1") +
                R"(,"schzone_name":"Hill School","clszone_name":"Class 1"})";
    }
    // Two elements that are no objects close the data, so each list built here also tries the
    // skipping: children(2) sends four elements and two rows are expected.
    return list + R"(, 7, "x"]})";
}

class ChildrenPages : public vqtest::MySetupPageFixture {
protected:
    // Launches the app, signs the user in and sets the default replies. The replies must stand
    // before a page is pushed, since the list page reads on opening. A test changes one by calling
    // on() again for the same path.
    void startAs(int role) {
        // The login server's address is only known at run time, so it is put into the launch
        // settings. Without it the link request would not reach the server that records it.
        ASSERT_NO_FATAL_FAILURE(launch(app, api, R"({"setting":{"LoginServer":")" + login.baseUrl() + R"("}})"));
        vqtest::SessionUser user{3001, role, "Mum"};
        user.loginName = "mum01";
        signIn(app, user);
        installTextTables(kChildTexts);
        runScene();
        api.on("POST", kList, vqtest::jsonReply(children(2)));
        api.on("POST", kUnbind, vqtest::jsonReply(R"({"result":0})"));
        api.on("POST", kReset, vqtest::jsonReply(R"({"result":0})"));
        login.on("POST", kBind, vqtest::jsonReply(R"({"result":0})"));
    }
    // Opens the list page and steps frames until its read is over, which also holds for a refused
    // list. The pointer is good only while the page's scene is on the stack, so it must not be
    // used after pop().
    vqMySetupChildScene* openList() {
        vqMySetupChildScene* page = vqMySetupChildScene::create();
        EXPECT_NE(page, nullptr);
        push(CEasyScene::SceneHolding(page));
        EXPECT_TRUE(harness.stepUntil([&] { return page->HasListed(); }));
        return page;
    }
    // Rows count from 0 at the top. A row serves as the root of a lookup because the rows repeat
    // the same control names.
    cocos2d::CCNode* row(int index) {
        return dynamic_cast<CLCListView*>(named("ListView_31"))->GetItemAt(index);
    }
    void type(const char* name, const std::string& text, cocos2d::CCNode* root = nullptr) {
        dynamic_cast<CLCEdit*>(named(name, root))->SetPlainText(text);
    }

    vqtest::FakeHttpServer login;
};

// The rows name each child's school and class and mark the gender; elements that are not objects are
// skipped; "result" 0 empties the list and any other shows its message.
TEST_F(ChildrenPages, TheListShowsTheLinkedChildren) {
    startAs(2);
    vqMySetupChildScene* page = openList();
    ASSERT_EQ(2u, page->GetChildren().size());
    EXPECT_EQ("getchildbypid", api.requestsTo(kList)[0].formValue("action"));
    EXPECT_EQ("Hill School Class 1", textOf("Label_12", row(0)));
    EXPECT_FALSE(checked("CheckBox_13", row(0))) << "a boy";
    EXPECT_TRUE(checked("CheckBox_13", row(1)));

    // Here 1 is the result that carries children, unlike the other replies, where 0 means success.
    // The old page is popped and a new one opened because the list is read when a page opens.
    api.on("POST", kList, vqtest::jsonReply(R"({"result":0})"));
    pop();
    page = openList();
    EXPECT_TRUE(page->GetChildren().empty());
    api.on("POST", kList, vqtest::jsonReply(R"({"result":2,"msg":"Busy"})"));
    pop();
    openList();
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ("Busy", dialogs.boxes.back().text);
    EXPECT_EQ("@msg_confirm_message_Title", dialogs.boxes.back().title);
}

// Pupils are turned away from both pages; the page closes with the box.
TEST_F(ChildrenPages, PupilsAreTurnedAway) {
    startAs(1);
    // Both pages must refuse by themselves, since either can be pushed without passing through the
    // other.
    for (bool list : {true, false}) {
        SCOPED_TRACE(list);
        cocos2d::CCScene* below = harness.director().getRunningScene();
        dialogs.boxes.clear();
        push(list ? vqMySetupChildScene::scene() : Bind::scene());
        ASSERT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_mysetup_wrong_identity"});
        dialogs.boxes.back().press(vqAnswers::kOk);
        // The box's answer closes the page, and a frame has to run before the running scene is
        // compared with the one that was below.
        harness.step();
        EXPECT_EQ(below, harness.director().getRunningScene());
    }
    // The refusal comes before the read: no list request was sent for the pupil.
    EXPECT_TRUE(api.requestsTo(kList).empty());
}

// Five children leave room for one more; six do not.
TEST_F(ChildrenPages, AtMostSixChildrenAreLinked) {
    startAs(2);
    for (int count : {5, 6}) {
        SCOPED_TRACE(count);
        // The reply is set before the page opens, because the page judges the limit by the
        // children it has listed.
        api.on("POST", kList, vqtest::jsonReply(children(count)));
        vqMySetupChildScene* page = openList();
        dialogs.boxes.clear();
        tapLater("Button_8");
        const bool bindShown = dynamic_cast<Bind*>(CEasyScene::GetCurrentScene()) != nullptr;
        EXPECT_EQ(count == 5, bindShown);
        // Both sides are truth values, so this checks two things: with six children exactly this
        // box appears, and with five it does not.
        EXPECT_EQ(count == 6, dialogs.boxTexts() == std::vector<std::string>{"@msg_mysetup_over_max_bind_count"});
        if (bindShown)
            pop();
        (void)page;
        // Takes the list page away; the bind page above it, if shown, has already been popped.
        pop();
    }
}

// Unlinking asks first, names the child, reloads zones and friends and reads the list again after the box.
TEST_F(ChildrenPages, UnlinkingAsksAndReloads) {
    startAs(2);
    openList();
    // Row 1 holds "Kid 1", whose id is 2001 + 1, hence the uid 2002 expected in the request below.
    tapLater("Button_19", row(1));
    ASSERT_EQ(1u, dialogs.boxes.size());
    EXPECT_EQ("Unlink Kid 1?", dialogs.boxes[0].text);
    dialogs.boxes[0].press(1000);
    // The second box comes once the server has answered, so the recorded request and the two
    // reloads can be checked after it without further waiting.
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.size() == 2; }));
    EXPECT_EQ("2002", api.requestsTo(kUnbind)[0].formValue("uid"));
    EXPECT_EQ(1u, session.count("read zones"));
    EXPECT_EQ(1u, session.count("read friends"));
    EXPECT_EQ("@msg_unjoinstudentsuccessed", dialogs.boxes[1].text);
    dialogs.boxes[1].press(vqAnswers::kOk);
    // The first list request came from opening the page; the second follows the OK on the box.
    ASSERT_TRUE(harness.stepUntil([&] { return api.requestsTo(kList).size() == 2; }));
}

// The reset pop-up's checks in order, the entries compared exactly; a good password is sent as typed and the
// pop-up goes.
TEST_F(ChildrenPages, TheResetPopupChecksThenSends) {
    startAs(2);
    vqMySetupChildScene* page = openList();
    tapLater("Button_19_1", row(0));
    // The prompt label stands for the whole pop-up: it is found while the pop-up is open and is
    // null once it has gone.
    ASSERT_NE(named("label_3"), nullptr);
    EXPECT_EQ("New password for Kid 0", textOf("label_3"));
    struct Case {
        const char* first;
        const char* again;
        const char* refusal;
    } cases[] = {
        {"", "abc123", "@studentpwd_empty"},
        {"abc123", "ABC123", "@msg_twopassworddifferent"},
        {"123456", "123456", "@msg_mysetup_psw_not_123456"},
        {"ab 123", "ab 123", "@msg_invalidpassword"},
        {"abc", "abc", "@msg_invalidpassword"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        dialogs.boxes.clear();
        type("label", c.first);
        type("label_0", c.again);
        tapLater("button_ok");
        EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{c.refusal});
    }
    // Five refusals must have sent nothing, so the request read below at index 0 is the one with
    // the good password.
    EXPECT_TRUE(api.requestsTo(kReset).empty());
    type("label", "Abc123");
    type("label_0", "Abc123");
    tapLater("button_ok");
    // The pop-up goes only after the request is answered, so waiting for its label to vanish also
    // ensures that the request has been recorded.
    ASSERT_TRUE(harness.stepUntil([&] { return named("label_3") == nullptr; }));
    EXPECT_EQ("2001", api.requestsTo(kReset)[0].formValue("uid"));
    EXPECT_EQ("Abc123", api.requestsTo(kReset)[0].formValue("pwd"));
    (void)page;
}

// A name of exactly ten characters makes the prompt two points smaller; cancel takes the pop-up away.
TEST_F(ChildrenPages, ALongNameGetsASmallerPrompt) {
    startAs(2);
    vqMySetupChildScene* page = openList();
    float sizes[2] = {};
    const char* names[2] = {"Kid", "Abcdefghij"};
    // The same pop-up is opened with three and with ten characters. The size is read before
    // cancel, which removes the label with the pop-up.
    for (int i = 0; i < 2; ++i) {
        Reset* popup = Reset::create(2001, names[i]);
        ASSERT_NE(popup, nullptr);
        page->addChild(popup, 100);
        harness.step();
        sizes[i] = dynamic_cast<CLCText*>(named("label_3"))->fontSize;
        tapLater("button_cancel");
        EXPECT_EQ(nullptr, named("label_3"));
    }
    EXPECT_EQ(sizes[0] - 2, sizes[1]);
}

// The bind page's checks in order; a good link goes to the login server with the password's digest and the
// relation, and reloads zones and friends; a refusal offers the customer service.
TEST_F(ChildrenPages, LinkingAChildChecksThenBinds) {
    startAs(2);
    Bind* page = Bind::create();
    ASSERT_NE(page, nullptr);
    push(CEasyScene::SceneHolding(page));
    struct Case {
        const char* login;
        const char* password;
        int relation;  // 0: none chosen
        const char* refusal;
    } cases[] = {
        {"kid07", "abc123", 0, "@msg_mysetup_chose_relation"},
        {"", "abc123", 1, "@inputusername"},
        {"kid07", "", 1, "@inputpassword"},
        {"7kid07", "abc123", 1, "@error_invalidusername"},
        {"kid07", "ab c12", 1, "@msg_invalidpassword_ignorenumber"},
    };
    // The box at index i stands for relation i + 1, so boxes[2] gives relation 3 and boxes[6]
    // gives relation 7.
    const char* boxes[] = {"CheckBox_13", "CheckBox_13_0", "CheckBox_13_0_1", "CheckBox_13_0_1_2",
                           "CheckBox_13_0_1_2_3", "CheckBox_13_0_1_2_3_4", "CheckBox_13_0_1_2_4"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        // Relation 1 is tapped again in four cases in a row. The later refusals are reached only
        // because tapping a chosen box leaves it chosen.
        if (c.relation)
            tapLater(boxes[c.relation - 1]);
        dialogs.boxes.clear();
        type("TextField_7", c.login);
        type("TextField_8", c.password);
        tapLater("Button_39_0");
        EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{c.refusal});
        if (c.relation == 0) {
            ASSERT_EQ(-1, page->GetRelation());
        }
    }
    EXPECT_TRUE(login.requestsTo(kBind).empty());

    // Relation 7 is chosen and then 3, to see that the second choice takes the first one's mark
    // away.
    tapLater(boxes[6]);
    tapLater(boxes[2]);
    EXPECT_EQ(3, page->GetRelation());
    EXPECT_TRUE(checked(boxes[2]));
    EXPECT_FALSE(checked(boxes[6])) << "one relation at a time";
    type("TextField_7", "kid07");
    type("TextField_8", "123456");
    dialogs.boxes.clear();
    tapLater("Button_39_0");
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    const auto binds = login.requestsTo(kBind);
    ASSERT_EQ(1u, binds.size());
    EXPECT_EQ("bind", binds[0].formValue("action"));
    EXPECT_EQ("kid07", binds[0].formValue("login_name"));
    // An MD5 digest is 32 hex digits; the 33rd char holds the terminator. The password field is
    // compared with this digest, so the typed text itself is not what is sent.
    char digest[33] = {};
    EXPECT_EQ(vq_md5_hex("123456", 6, digest), binds[0].formValue("password")) << "123456 passes this rule";
    EXPECT_EQ("3", binds[0].formValue("parent_role"));
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_joinstudentsuccessed"});
    EXPECT_EQ(1u, session.count("read zones"));

    login.on("POST", kBind, vqtest::jsonReply(R"({"result":10002,"msg":"wrong"})"));
    dialogs.boxes.clear();
    // The success box was dropped without an answer, so the page is still open with its entries
    // and the button sends them again. The refusal shows the page's own text, not the server's
    // "wrong".
    tapLater("Button_39_0");
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_mysetup_bind_erro"});
    dialogs.boxes.back().press(1000);
    ASSERT_FALSE(shell.uris.empty());
    EXPECT_EQ("vqshell://callService", shell.uris.back());
}

}  // namespace
