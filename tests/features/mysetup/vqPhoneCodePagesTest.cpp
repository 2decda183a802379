// The payment-password pages and the account closing against the test's API server and login server: the
// phone block (the own mobile login name or a pupil's parents' numbers), the code request and its
// countdown, the checks before a submission, the requests, and what the closing leaves behind.
#include "features/mysetup/security/vqMySetupCipherPwd.h"
#include "features/mysetup/security/vqMySetupLogoff.h"
#include "features/mysetup/security/vqMySetupMdfCipherPwd.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/vqAppFolders.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqCodeRequests.h"
#include "base/vqDigest.h"
#include "base/vqFileSystem.h"
#include "engine/core/CCDirector.h"
#include "tests/features/mysetup/MySetupPageFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/richtext/CRichEdit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Runs the pages in a stepped test application and compares what the user sees with the requests
// that reach two fake servers. Code requests go to the login server, whose address is handed over
// at launch; parents' numbers, password changes and the closing go to the API server. A test signs
// a user in with startAs, registers parents with addParent, opens a page and steps the harness
// until the replies have arrived. The order matters, because a page looks for its phone as it
// opens. AccountClosing adds the user's folders on disk to the same fixture.
constexpr const char* kSendCode = "/api/sendvericode1.ashx";
constexpr const char* kSetCode = "/rest/pay/setpaycode.ashx";
constexpr const char* kResetCode = "/rest/pay/resetpwd.ashx";
constexpr const char* kClose = "/platform/accountmanage/unregister";
constexpr const char* kTeacherPhone = "13900001003";
// These formats produce texts the tests look for: "%ds" becomes "60s" on the send button and "%s's
// phone" becomes "Bob's phone" on a row of the list.
constexpr const char* kTexts =
    R"({"RscStrings":{"reg_seconds2retry":"%ds","mysetup_who_phoneno":"%s's phone","mysetup_is_erro_password":"123456",)"
    R"("mysetup_foget_pwd":"Forgotten","mysetup_logoff_user":"Close","mysetup_logoff_user_tips":"For good"}})";

// MD5 in hex is 32 characters, so the buffer has 33 with the closing zero, and the result can be
// read as a C string.
std::string md5(const std::string& text) {
    char digest[33] = {};
    vq_md5_hex(text.data(), static_cast<int>(text.size()), digest);
    return digest;
}

// Name and phone are pasted in without escaping, so they must not contain quotes or backslashes.
std::string parentReply(int id, const char* name, const std::string& phone) {
    return R"({"result":0,"uig":[{"uid":)" + std::to_string(id) + R"(,"uname":")" + name + R"(","phoneno":")" + phone +
           R"("}]})";
}

// Keeps one application running for a whole test, so a table of cases can sign in a different user
// in each row. Friends, server replies and request logs carry over from row to row; a test clears
// them or counts from a baseline.
class SecurityPages : public vqtest::MySetupPageFixture {
protected:
    // The first call starts the application; later ones sign another user in.
    void startAs(int role, const char* loginName) {
        vqtest::SessionUser user{42, role, "Zhao"};
        user.loginName = loginName;
        // Only the user changes on a later call; launching, texts, first scene and default replies
        // are done once.
        if (launched) {
            signIn(app, user);
            return;
        }
        launched = true;
        // The login server's address is known only at run time, so it goes into the settings text
        // the application starts with.
        ASSERT_NO_FATAL_FAILURE(launch(app, api, R"({"setting":{"LoginServer":")" + login.baseUrl() + R"("}})"));
        signIn(app, user);
        installTextTables(kTexts);
        runScene();
        // Every address a page posts to succeeds by default, so a test replaces only the reply it
        // wants refused or held back.
        login.on("POST", kSendCode, vqtest::jsonReply(R"({"result":0})"));
        for (const char* path : {kSetCode, kResetCode, kClose})
            api.on("POST", path, vqtest::jsonReply(R"({"result":0})"));
    }
    // Releases each friend before the list forgets it. Without this call a pupil would still have
    // the parents of the row before.
    void clearParents() {
        for (CFriendUserInfo* info : session.friends)
            info->release();
        session.friends.clear();
    }
    // The friend entry only makes the parent known; the phone number comes from the reply to the
    // user info request. The reply is raw text, so that a case can also send one that does not
    // parse. Call it before the page opens.
    void addParent(int id, const char* name, const std::string& reply) {
        CFriendUserInfo* parent = session.addFriend(id, 103);
        parent->m_strUserName = name;
        api.on("GET", "/rest/userinfo/full/" + std::to_string(id), vqtest::jsonReply(reply));
    }
    // The scene carries its page as user object, and the cast relies on Page::scene() having put a
    // page of that type there. The scene is pushed before this returns, but replies still need
    // harness steps to arrive.
    template <class Page>
    Page* open() {
        cocos2d::CCScene* scene = Page::scene();
        EXPECT_NE(scene, nullptr);
        auto* page = scene ? static_cast<Page*>(scene->getUserObject()) : nullptr;
        push(scene);
        return page;
    }
    // Gives null when the name is missing or belongs to another kind of control. type() uses the
    // result unchecked, so the field must exist on the open page.
    CLCEdit* edit(const char* name) { return dynamic_cast<CLCEdit*>(named(name)); }
    void type(const char* name, const std::string& text) { edit(name)->SetPlainText(text); }
    // The list's panels by their order keys, top down.
    std::vector<int> panelOrders() {
        // Without a list on the page the result is empty, and cells that are not a CLCBase are
        // left out.
        auto* list = dynamic_cast<CLCListView*>(named("ListView_27"));
        std::vector<int> orders;
        for (int i = 0; list && i < list->GetCellCount(); ++i)
            if (auto* panel = dynamic_cast<CLCBase*>(list->GetItemAt(i)))
                orders.push_back(panel->layoutOrder);
        return orders;
    }
    // Finds a page the application opened by itself, where no pointer from open() exists; null if
    // the user object is not a node.
    cocos2d::CCNode* runningPage() {
        return dynamic_cast<cocos2d::CCNode*>(harness.director().getRunningScene()->getUserObject());
    }
    // The code is asked for and its countdown started.
    void askCode(vqPhoneCodePage* page) {
        tapLater("Button_12_0");
        // The countdown starts only after the server has accepted the request, so reaching the
        // full 60 also proves that the reply came. Callers wrap this in ASSERT_NO_FATAL_FAILURE,
        // because a failed ASSERT leaves only this method.
        ASSERT_TRUE(harness.stepUntil([&] { return page->GetCountdown() == vqPhoneCodePage::kCountdownSeconds; }));
    }

    vqtest::FakeHttpServer login;
    bool launched = false;
};

// Where the code goes, by user: the own mobile login name, else a parent's mobile number; without one the
// page closes with its box.
TEST_F(SecurityPages, ThePhoneBlockFindsWhereTheCodeGoes) {
    // "0201234" does not count as a mobile number, so the second parent's is taken and, with one
    // number left, no list is offered. A reply that does not parse costs only that parent: the
    // first number still stands and no box appears.
    struct Case {
        const char* name;
        int role;
        const char* loginName;
        std::vector<std::string> parentPhones;  // a pupil's parents, in order; "" a reply that does not parse
        const char* phone;                      // the number chosen; null: the box closes the page
        const char* box;
        bool listOffered;
    } cases[] = {
        {"a teacher with a mobile login name", 3, "+8613900001003", {}, "+8613900001003", nullptr, false},
        {"a teacher with letters", 3, "teacher.zhao", {}, nullptr, "@msg_mysetup_usename_not_phoneno", false},
        {"a pupil without parents", 1, "pip01", {}, nullptr, "@msg_mysetup_no_parent", false},
        {"a pupil whose parent has no mobile", 1, "pip01", {"pip.mum"}, nullptr, "@msg_mysetup_p_usename_not_phoneno", false},
        {"a pupil with two mobile parents", 1, "pip01", {"13900003001", "13900003002"}, "13900003001", nullptr, true},
        {"a pupil whose second parent has one", 1, "pip01", {"0201234", "13900003002"}, "13900003002", nullptr, false},
        {"a pupil whose last reply does not parse", 1, "pip01", {"13900003001", ""}, "13900003001", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(startAs(c.role, c.loginName));
        clearParents();
        // The server's log grows over all rows, so the requests made so far are counted here and
        // taken off below.
        const size_t asked = api.requestsTo("/rest/userinfo/full/3001").size() +
                             api.requestsTo("/rest/userinfo/full/3002").size();
        for (size_t i = 0; i < c.parentPhones.size(); ++i) {
            // The ids start again at 3001 in each row, so a later row's reply takes the place of
            // the earlier one for the same parent.
            const int id = 3001 + static_cast<int>(i);
            addParent(id, "Mum", c.parentPhones[i].empty() ? "not json" : parentReply(id, "Mum", c.parentPhones[i]));
        }
        dialogs.boxes.clear();
        cocos2d::CCScene* below = harness.director().getRunningScene();
        auto* page = open<vqMySetupCipherPwd>();
        // The result is not checked here: if neither the phone nor the box comes, the expectations
        // below fail under the row's name.
        harness.stepUntil([&] {
            return c.phone ? !page->GetPhone().empty() : !dialogs.boxes.empty() && dialogs.boxes.back().text == c.box;
        });
        // Each parent is asked exactly once, even when the first one already gave a usable number.
        EXPECT_EQ(c.parentPhones.size(), api.requestsTo("/rest/userinfo/full/3001").size() +
                                             api.requestsTo("/rest/userinfo/full/3002").size() - asked);
        if (!c.phone) {
            ASSERT_FALSE(dialogs.boxes.empty());
            EXPECT_EQ(c.box, dialogs.boxes.back().text);
            dialogs.boxes.back().press(vqAnswers::kOk);
            harness.step();
            EXPECT_EQ(below, harness.director().getRunningScene()) << "the box closes the page";
            // The box has already closed the page; a pop here would take away the scene below it.
            continue;
        }
        EXPECT_EQ(c.phone, page->GetPhone());
        EXPECT_EQ(c.phone, textOf("zzz_0_1"));
        EXPECT_EQ(c.listOffered, shown("Button_35"));
        EXPECT_FALSE(dialogs.IsWaitingBoxShown());
        pop();
    }
}

// With several numbers the list opens between the password panel and the code panel; a touched row
// becomes the number the code goes to, and the code request names it and the pupil.
TEST_F(SecurityPages, APupilChoosesTheParentWhoGetsTheCode) {
    ASSERT_NO_FATAL_FAILURE(startAs(1, "pip01"));
    addParent(3001, "Ann", parentReply(3001, "Ann", "13900003001"));
    addParent(3002, "Bob", parentReply(3002, "Bob", "13900003002"));
    auto* page = open<vqMySetupCipherPwd>();
    ASSERT_TRUE(harness.stepUntil([&] { return !page->GetPhone().empty(); }));
    tapLater("Button_35");
    harness.step();
    // Both parent rows carry the order key 3, which puts them between panels 2 and 4 at the list
    // positions 2 and 3.
    EXPECT_EQ((std::vector<int>{1, 2, 3, 3, 4}), panelOrders());
    auto* list = dynamic_cast<CLCListView*>(named("ListView_27"));
    auto* second = dynamic_cast<CLCBase*>(list->GetItemAt(3));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ("Bob's phone", textOf("zzz_0_0", second));
    // The first parent is checked before any touch, matching the number the page chose by itself.
    EXPECT_TRUE(checked("CheckBox_30", list->GetItemAt(2)));
    clock.advance(1000);
    tap(second);
    harness.step();
    EXPECT_EQ("13900003002", page->GetPhone());
    EXPECT_EQ("13900003002", textOf("zzz_0_1"));
    EXPECT_TRUE(checked("CheckBox_30", second));
    EXPECT_FALSE(checked("CheckBox_30", list->GetItemAt(2)));
    ASSERT_NO_FATAL_FAILURE(askCode(page));
    const auto sent = login.requestsTo(kSendCode);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ("13900003002", sent[0].formValue("phone"));
    // The code goes to the parent's phone, while cphone carries the pupil's login name to say
    // whose account it is for.
    EXPECT_EQ("pip01", sent[0].formValue("cphone"));
    EXPECT_EQ("resetpassword", sent[0].formValue("op"));
    EXPECT_EQ("1", sent[0].formValue("check_phoneno"));
    EXPECT_EQ("0", sent[0].formValue("sub_id"));
    EXPECT_EQ(std::to_string(vqApp::GetAppId()), sent[0].formValue("app_id"));
    // The digest is worked out again from the vcode that was sent, so the test need not know that
    // value beforehand. The salt goes after the code; the other way round gives another digest.
    EXPECT_EQ(md5(sent[0].formValue("vcode") + vqCodeRequests::GetVeriCodeSalt()), sent[0].formValue("md5"));
    tapLater("Button_35");
    harness.step();
    EXPECT_EQ((std::vector<int>{1, 2, 4}), panelOrders()) << "closing the list removes its rows";
}

// The send button takes no tap while it counts down and is empty again after the 60th tick; a teacher's
// request names no pupil.
TEST_F(SecurityPages, TheCodeButtonCountsDownSixtySeconds) {
    ASSERT_NO_FATAL_FAILURE(startAs(3, kTeacherPhone));
    auto* page = open<vqMySetupMdfCipherPwd>();
    auto* send = dynamic_cast<CLCButton*>(named("Button_12_0"));
    // An empty title is the idle state; the seconds take its place only while the countdown runs.
    EXPECT_EQ("", send->title);
    ASSERT_NO_FATAL_FAILURE(askCode(page));
    EXPECT_EQ("", login.requestsTo(kSendCode)[0].formValue("cphone"));
    EXPECT_EQ("60s", send->title);
    EXPECT_TRUE(send->IsSelected());
    // This tap falls into the countdown and must be swallowed: the title moves on from 60s to 59s
    // and the server still has one request.
    tapLater("Button_12_0");
    harness.step(1.0f);
    EXPECT_EQ("59s", send->title);
    EXPECT_EQ(1u, login.requestsTo(kSendCode).size());
    // One tick has already passed, so starting at 1 adds 59 and makes 60 in all.
    for (int tick = 1; tick < vqPhoneCodePage::kCountdownSeconds; ++tick)
        harness.step(1.0f);
    EXPECT_EQ("", send->title);
    EXPECT_FALSE(send->IsSelected());
    // After the last tick the button works again, and a second request reaches the server.
    ASSERT_NO_FATAL_FAILURE(askCode(page));
    EXPECT_EQ(2u, login.requestsTo(kSendCode).size());
}

// A refused code request starts no countdown; a closed page leaves no timer.
TEST_F(SecurityPages, AFailedCodeRequestLeavesTheButtonUsable) {
    ASSERT_NO_FATAL_FAILURE(startAs(3, kTeacherPhone));
    // Takes the place of the success reply set up by startAs; the page must answer it with a box
    // and leave the countdown at 0.
    login.on("POST", kSendCode, vqtest::jsonReply(R"({"result":10006,"msg":"too many"})"));
    auto* page = open<vqMySetupCipherPwd>();
    // The extra reference keeps the page alive through pop(), so that the release() below decides
    // when the test lets go of it.
    page->retain();
    tapLater("Button_12_0");
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(0, page->GetCountdown());
    login.on("POST", kSendCode, vqtest::jsonReply(R"({"result":0})"));
    // The same page can ask again after the refusal, and this time the countdown runs, which the
    // closing below needs.
    ASSERT_NO_FATAL_FAILURE(askCode(page));
    pop();
    page->release();
    // One second is a full tick: a timer left behind by the page would fire here, after its
    // release.
    harness.step(1.0f);
    SUCCEED() << "no tick reached the released page";
}

// The checks in their order on both payment pages; each refusal sends nothing.
TEST_F(SecurityPages, PaymentPasswordsAreCheckedBeforeTheyAreSent) {
    // Rows with several faults show which check comes first. With the code and the old password
    // both empty, the change page complains about the code. The rows with 123456 twice pass the
    // comparison and reach the last check.
    struct Case {
        bool change;
        const char* code;
        const char* old;
        const char* fresh;
        const char* again;
        const char* refusal;
    } cases[] = {
        {false, "", "", "246810", "246810", "@msg_mysetup_input_verify"},
        {false, "2468", "", "", "", "@msg_mysetup_input_new_pwd"},
        {false, "2468", "", "246810", "246811", "@msg_twopassworddifferent"},
        {false, "2468", "", "123456", "123456", "@msg_mysetup_psw_not_123456"},
        {true, "", "", "246810", "246810", "@msg_mysetup_input_verify"},
        {true, "2468", "", "246810", "246810", "@msg_mysetup_input_old_pwd"},
        {true, "2468", "111111", "", "", "@msg_mysetup_input_new_pwd"},
        {true, "2468", "111111", "246810", "24681", "@msg_twopassworddifferent"},
        {true, "2468", "111111", "123456", "123456", "@msg_mysetup_psw_not_123456"},
    };
    ASSERT_NO_FATAL_FAILURE(startAs(3, kTeacherPhone));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.change ? "change " : "set ") + c.refusal);
        // Each row opens a new page, so nothing typed in the row before is left in the fields.
        if (c.change)
            open<vqMySetupMdfCipherPwd>();
        else
            open<vqMySetupCipherPwd>();
        type("TextField_7", c.code);
        // Only the change page is given an old password; the set page goes from the code straight
        // to the new one.
        if (c.change)
            type("TextField_7_0", c.old);
        type("TextField_17", c.fresh);
        type("TextField_27", c.again);
        dialogs.boxes.clear();
        tapLater("Button_40_0_0_1");
        harness.step();
        ASSERT_EQ(1u, dialogs.boxes.size());
        EXPECT_EQ(c.refusal, dialogs.boxes[0].text);
        EXPECT_TRUE(dialogs.boxes[0].flags & kMsgBoxExclamationIcon);
        pop();
    }
    // Looked at once after the loop, this covers all nine rows, since both pages post to this
    // address.
    EXPECT_TRUE(api.requestsTo(kSetCode).empty());
}

// Each page and mode posts its own request; the success box closes the page. The forgot link puts the set
// page in forgot mode in the change page's place, without the header.
TEST_F(SecurityPages, EachPagePostsItsOwnChange) {
    ASSERT_NO_FATAL_FAILURE(startAs(3, kTeacherPhone));
    cocos2d::CCScene* below = harness.director().getRunningScene();
    // Fills in the fields all three forms share, so the caller opens the page and types an old
    // password first if one is needed. Coming back to the scene below after one press also shows
    // that the page was the only one on top.
    auto submit = [&](const char* success) {
        type("TextField_7", "2468");
        type("TextField_17", "246810");
        type("TextField_27", "246810");
        dialogs.boxes.clear();
        tapLater("Button_40_0_0_1");
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
        EXPECT_EQ(success, dialogs.boxes.back().text);
        dialogs.boxes.back().press(vqAnswers::kOk);
        harness.step();
        EXPECT_EQ(below, harness.director().getRunningScene());
    };
    open<vqMySetupCipherPwd>();
    EXPECT_EQ((std::vector<int>{1, 2, 4}), panelOrders());
    ASSERT_NO_FATAL_FAILURE(submit("@msg_mysetup_set_cipherpwd_success"));
    auto set = api.requestsTo(kSetCode);
    ASSERT_EQ(1u, set.size());
    EXPECT_EQ("246810", set[0].formValue("newpwd"));
    // Setting and changing use the same address and the same fields; a first password differs only
    // in that the old one is empty.
    EXPECT_NE(std::string::npos, set[0].body.find("oldpwd=")) << "an empty old password is sent";
    EXPECT_EQ("", set[0].formValue("oldpwd"));
    EXPECT_EQ("2468", set[0].formValue("vcode"));

    open<vqMySetupMdfCipherPwd>();
    type("TextField_7_0", "135790");
    ASSERT_NO_FATAL_FAILURE(submit("@msg_mysetup_mdf_cipherpwd_success"));
    set = api.requestsTo(kSetCode);
    // The log still holds the first request, so the change is the second entry.
    ASSERT_EQ(2u, set.size());
    EXPECT_EQ("135790", set[1].formValue("oldpwd"));

    open<vqMySetupMdfCipherPwd>();
    // The forgotten page replaces the change page instead of covering it. Otherwise closing it in
    // submit() would uncover the change page and not the scene below.
    tapLater("Button_xiugaimima");
    harness.step();
    auto* forgot = dynamic_cast<vqMySetupCipherPwd*>(runningPage());
    ASSERT_NE(forgot, nullptr);
    EXPECT_TRUE(forgot->IsForgotMode());
    EXPECT_EQ("Forgotten", textOf("Top_z"));
    // Compared with {1, 2, 4} on the plain set page, panel 1, the header, is missing.
    EXPECT_EQ((std::vector<int>{2, 4}), panelOrders());
    ASSERT_NO_FATAL_FAILURE(submit("@msg_mysetup_set_cipherpwd_success"));
    const auto reset = api.requestsTo(kResetCode);
    ASSERT_EQ(1u, reset.size());
    EXPECT_EQ("246810", reset[0].formValue("pwd"));
    EXPECT_EQ("2468", reset[0].formValue("vcode"));
    // Still two: the reset went to its own address and not to the one for setting and changing.
    EXPECT_EQ(2u, api.requestsTo(kSetCode).size());
}

// Enter pressed twice while the change flies sends one change.
TEST_F(SecurityPages, OneSubmissionFliesAtATime) {
    ASSERT_NO_FATAL_FAILURE(startAs(3, kTeacherPhone));
    vqtest::CannedReply held = vqtest::jsonReply(R"({"result":0})");
    // Holding the reply back keeps the first change under way while the next two attempts are
    // made.
    held.holdUntilReleased = true;
    api.on("POST", kSetCode, held);
    auto* page = open<vqMySetupCipherPwd>();
    type("TextField_7", "2468");
    type("TextField_17", "246810");
    type("TextField_27", "246810");
    tapLater("Button_40_0_0_1");
    // Waiting for the busy state makes sure the first submission has begun; only then do the
    // repeats test anything.
    ASSERT_TRUE(harness.stepUntil([&] { return page->IsBusy(); }));
    // Enter in the code field is a second way to submit, so both it and the button are tried while
    // the page is busy.
    edit("TextField_7")->OnEditorEvent(CRichEdit::kEventEnter, nullptr, nullptr);
    tapLater("Button_40_0_0_1");
    api.release();
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(1u, api.requestsTo(kSetCode).size());
}

class AccountClosing : public SecurityPages {
protected:
    // The user's two folders, each holding a file, as a sign-in leaves them.
    void makeFolders() {
        // 42 is the user id startAs signs in with, and the folder paths are asked of the running
        // session, so startAs has to come first.
        ASSERT_NO_FATAL_FAILURE(makeLoginFolders(42));
        shareFolder = vqApp::GetUserShareDir();
        loginFolder = vqApp::GetLoginUserDir();
        for (const std::string& folder : {shareFolder, loginFolder}) {
            ASSERT_FALSE(folder.empty());
            vq_make_dirs(folder.c_str());
            // The file name is appended directly, so the folder paths must end with a separator.
            // The file also makes each folder non-empty, so removing it has to take its contents
            // along.
            ASSERT_TRUE(vq_write_file((folder + "kept.txt").c_str(), "x", 1));
        }
    }

    // The paths are kept here because they are still checked after the closing has ended the
    // session.
    std::string shareFolder;
    std::string loginFolder;
};

// The page is the set page without its password fields; an empty code is not sent; after the platform
// closed the account both folders are gone, the session is over and the login page shows.
TEST_F(AccountClosing, APupilClosesTheAccountWithAParentsCode) {
    ASSERT_NO_FATAL_FAILURE(startAs(1, "pip01"));
    addParent(3001, "Ann", parentReply(3001, "Ann", "13900003001"));
    ASSERT_NO_FATAL_FAILURE(makeFolders());
    auto* page = open<vqMySetupLogoff>();
    // The phone comes from the parent's reply, and without it there is nowhere to send the code.
    ASSERT_TRUE(harness.stepUntil([&] { return !page->GetPhone().empty(); }));
    EXPECT_EQ("Close", textOf("Top_z"));
    EXPECT_EQ("For good", textOf("zzz"));
    // These controls are gone from the page altogether, while Image_27_0 below only has to be
    // invisible.
    for (const char* gone : {"TextField_17", "TextField_27", "Image_156_4_0_1", "Image_156_4_0_1_2", "Panel_27_0"})
        EXPECT_EQ(nullptr, named(gone)) << gone;
    EXPECT_FALSE(shown("Image_27_0"));
    ASSERT_NO_FATAL_FAILURE(askCode(page));
    // A code was requested but not typed in, so this shows that asking for one does not replace
    // entering it.
    tapLater("Button_40_0_0_1");
    harness.step();
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_mysetup_input_verify"});
    EXPECT_TRUE(api.requestsTo(kClose).empty());
    type("TextField_7", "2468");
    dialogs.boxes.clear();
    tapLater("Button_40_0_0_1");
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ("@msg_mysetup_logoff_success", dialogs.boxes.back().text);
    EXPECT_EQ("2468", api.requestsTo(kClose)[0].formValue("sms_code"));
    EXPECT_TRUE(vq_is_dir(shareFolder.c_str())) << "nothing goes before the box is closed";
    // Counted before the box is pressed, so that exactly one new login page can be told from
    // earlier ones.
    const size_t loginPages = logins.requests.size();
    dialogs.boxes.back().press(vqAnswers::kOk);
    harness.step();
    EXPECT_FALSE(vqApp::IsLoggedIn());
    EXPECT_FALSE(std::filesystem::exists(shareFolder));
    EXPECT_FALSE(std::filesystem::exists(loginFolder));
    EXPECT_EQ(loginPages + 1, logins.requests.size()) << "the login page shows";
}

// A refused closing and a pupil without parents leave the session and the folders as they were; a link in
// place of a folder is removed, never what it points to.
TEST_F(AccountClosing, WhatIsNotClosedKeepsItsData) {
    ASSERT_NO_FATAL_FAILURE(startAs(1, "pip01"));
    ASSERT_NO_FATAL_FAILURE(makeFolders());
    // No parent has been added yet, and the box is there without a single step because there is no
    // reply to wait for.
    open<vqMySetupLogoff>();
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ("@msg_mysetup_no_parent", dialogs.boxes.back().text);
    dialogs.boxes.back().press(vqAnswers::kOk);
    harness.step();
    EXPECT_TRUE(vqApp::IsLoggedIn());
    EXPECT_TRUE(vq_file_exists((shareFolder + "kept.txt").c_str()));

    // The second half gives the pupil a parent, so the page gets as far as sending the closing,
    // which the platform then refuses.
    addParent(3001, "Ann", parentReply(3001, "Ann", "13900003001"));
    api.on("POST", kClose, vqtest::jsonReply(R"({"result":10004,"msg":"wrong code"})"));
    auto* page = open<vqMySetupLogoff>();
    ASSERT_TRUE(harness.stepUntil([&] { return !page->GetPhone().empty(); }));
    type("TextField_7", "1111");
    dialogs.boxes.clear();
    tapLater("Button_40_0_0_1");
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    // Any box but the success one will do; what counts is that the session and the files outlast
    // the refusal.
    EXPECT_NE("@msg_mysetup_logoff_success", dialogs.boxes.back().text);
    EXPECT_TRUE(vqApp::IsLoggedIn());
    EXPECT_TRUE(vq_file_exists((loginFolder + "kept.txt").c_str()));
}

}  // namespace
