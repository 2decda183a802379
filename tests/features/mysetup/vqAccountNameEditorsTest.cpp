// The nickname and login-name pages against the test's API server: the name rules, what is sent, and
// what the saved account, the login record and the settings hold after a change.
#include "features/mysetup/names/vqMdfNickName.h"
#include "features/mysetup/names/vqMdfUserID.h"

#include "app/accounts/vqSavedAccounts.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqLoginRoad.h"
#include "base/vqJson.h"
#include "runtime/CGlobalEvent.h"
#include "testing/RecordingGlobalEvents.h"
#include "tests/features/mysetup/MySetupPageFixture.h"
#include "ui/widgets/content/CLCEdit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kRename = "/rest/userinfo/rename.ashx";
constexpr const char* kSetLogin = "/rest/account/setlgname.ashx";
constexpr const char* kNameTexts =
    R"({"RscStrings":{"appchinesename":"Quillan"},"MsgStrings":{"msg_mysetup_stu_mdf_name":"school keeps it"}})";

class NameEditors : public vqtest::MySetupPageFixture {
protected:
    void startAs(int role, const char* loginName, const char* name) {
        vqtest::SessionUser user{42, role, name};
        user.loginName = loginName;
        if (launched) {
            signIn(app, user);
            return;
        }
        launched = true;
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, api, user, kNameTexts));
        api.on("POST", kRename, vqtest::jsonReply(R"({"result":0})"));
        api.on("POST", kSetLogin, vqtest::jsonReply(R"({"result":0})"));
    }
    void submit(const std::string& typed) {
        dynamic_cast<CLCEdit*>(named("phone"))->SetPlainText(typed);
        dialogs.boxes.clear();
        tapLater("Button_4");
    }
    bool running(cocos2d::CCScene* scene) { return harness.director().getRunningScene() == scene; }
    // The "LoginUserInfo" of the saved settings.
    std::string savedRecord(const char* key) {
        vqJson* settings = vqApp::GetShareSettings();
        vqJson* record = settings ? settings->getObject("LoginUserInfo", false) : nullptr;
        return record ? record->getString(key, "") : "<none>";
    }

    bool launched = false;
    vqtest::RecordingGlobalEvents renamed{vqMdfNickName::kRenamedEvent};
    vqtest::RecordingGlobalEvents loginRenamed{vqMdfUserID::kRenamedEvent};
};

// A staff member's new name: refused by the rule or for the application's name, else sent as typed
// without the spaces around it.
TEST_F(NameEditors, ANicknameKeepsTheRules) {
    startAs(3, "t.wu", "Wu");
    struct Case {
        const char* typed;
        const char* refusal;  // null: sent
        const char* sent;
    } cases[] = {
        {"A", "@msg_invalidnickname", nullptr},
        {"Wu2", "@msg_invalidnickname", nullptr},
        {"Wu!", "@msg_invalidnickname", nullptr},
        {"IQuillan", "@msg_mysetup_nickname_no_vqzo", nullptr},
        {"  Ab \t", nullptr, "Ab"},
        {"Abcdefghijk", nullptr, "Abcdefghij"},  // the field takes ten characters
        {"\xe5\xad\x99\xe8\x80\x81\xe5\xb8\x88", nullptr, "\xe5\xad\x99\xe8\x80\x81\xe5\xb8\x88"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const size_t sent = api.requestsTo(kRename).size();
        push(vqMdfNickName::scene());
        submit(c.typed);
        if (c.refusal) {
            EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{c.refusal});
            EXPECT_EQ(sent, api.requestsTo(kRename).size());
        } else {
            ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
            EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_modifynicknamesuccessed"});
            EXPECT_EQ(c.sent, api.requestsTo(kRename).back().formValue("uname"));
            vqApp::GetLoginUserInfo()->m_strUserName = "Wu";
        }
        pop();
    }
}

// Nothing new, or the same name in another case, closes the page without a request.
TEST_F(NameEditors, AnUnchangedNicknameJustCloses) {
    startAs(3, "t.wu", "Wu Li");
    for (const char* typed : {"", "  ", "wu li"}) {
        SCOPED_TRACE(typed);
        cocos2d::CCScene* below = harness.director().getRunningScene();
        push(vqMdfNickName::scene());
        submit(typed);
        harness.step();
        EXPECT_TRUE(running(below));
    }
    EXPECT_TRUE(api.requestsTo(kRename).empty());
}

// A rename reaches the saved account of that login name, the login record and the settings, refreshes the
// own name and fires 1000; closing the box closes the page.
TEST_F(NameEditors, ARenameFollowsIntoTheLocalRecords) {
    startAs(3, "t.wu", "Wu");
    ASSERT_TRUE(app.GetSavedAccounts()->SaveAccount("T.WU", "Other", "", "", 43));
    ASSERT_TRUE(app.GetSavedAccounts()->SaveAccount("t.wu", "Wu", "", "", 42));
    cocos2d::CCScene* below = harness.director().getRunningScene();
    push(vqMdfNickName::scene());
    submit("Wulan");
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ("Wulan", vqApp::GetLoginUserInfo()->m_strUserName);
    EXPECT_EQ("Wulan", vqApp::GetSavedNickName(vqApp::FindSavedSlot("t.wu")));
    EXPECT_EQ("Wulan", savedRecord("uname"));
    EXPECT_EQ(1u, renamed.values.size());
    dialogs.boxes.back().press(vqAnswers::kOk);
    harness.step();
    EXPECT_TRUE(running(below));
}

// A refused rename changes nothing here and keeps the page.
TEST_F(NameEditors, ARefusedRenameChangesNothing) {
    startAs(3, "t.wu", "Wu");
    api.on("POST", kRename, vqtest::jsonReply(R"({"result":3,"msg":"Taken"})"));
    push(vqMdfNickName::scene());
    submit("Wulan");
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ("Taken", dialogs.boxes.back().title);
    EXPECT_EQ("Wu", vqApp::GetLoginUserInfo()->m_strUserName);
    EXPECT_TRUE(renamed.values.empty());
    EXPECT_NE(nullptr, named("Button_4"));
}

// Pupils and parents see their name in grey with no way to submit it.
TEST_F(NameEditors, PupilsAndParentsOnlyLookAtTheirName) {
    for (int role : {1, 2}) {
        SCOPED_TRACE(role);
        startAs(role, "kid01", "Kid");
        push(vqMdfNickName::scene());
        EXPECT_FALSE(named("Button_4")->isVisible());
        auto* edit = dynamic_cast<CLCEdit*>(named("phone"));
        EXPECT_FALSE(edit->inputEnabled);
        EXPECT_EQ("Kid", std::string(edit->GetText()));
        EXPECT_EQ("school keeps it", textOf("Label_8"));
        EXPECT_EQ("", textOf("Label_8_1"));
        pop();
    }
}

// A pupil's login name keeps the rule; other roles' names are sent as typed; the current name in another
// case sends nothing.
TEST_F(NameEditors, ALoginNameKeepsThePupilsRule) {
    struct Case {
        int role;
        const char* typed;
        const char* refusal;  // null: sent; "" nothing at all
    } cases[] = {
        {1, "abcd", "@msg_invalidusername"},
        {1, "1abcde", "@msg_invalidusername"},
        {1, "ab-cde", "@msg_invalidusername"},
        {1, "abcdefghij_1234", nullptr},
        {1, " newname1 ", nullptr},
        {1, "PIP01", ""},
        {3, "13-x", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        startAs(c.role, "pip01", "Pip");
        const size_t sent = api.requestsTo(kSetLogin).size();
        push(vqMdfUserID::scene());
        submit(c.typed);
        if (!c.refusal) {
            ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
            EXPECT_EQ(sent + 1, api.requestsTo(kSetLogin).size());
        } else {
            harness.step();
            EXPECT_EQ(sent, api.requestsTo(kSetLogin).size());
            EXPECT_EQ(dialogs.boxTexts(), *c.refusal ? std::vector<std::string>{c.refusal} : std::vector<std::string>{});
        }
        pop();
    }
    EXPECT_EQ("newname1", api.requestsTo(kSetLogin)[1].formValue("login_name"));
}

// The new login name takes the saved account that held the old one exactly, the login record and the
// settings, and fires 1001; the role names what changed.
TEST_F(NameEditors, ALoginNameFollowsIntoTheLocalRecords) {
    struct Case {
        int role;
        const char* success;
    } cases[] = {{1, "@msg_modifyusernamesuccessed"}, {3, "@msg_modifyphonenosuccessed"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        startAs(c.role, "pip01", "Pip");
        ASSERT_TRUE(app.GetSavedAccounts()->ClearAll());
        ASSERT_TRUE(app.GetSavedAccounts()->SaveAccount("other9", "Other", "", "", 43));
        ASSERT_TRUE(app.GetSavedAccounts()->SaveAccount("pip01", "Pip", "", "", 42));
        const size_t fired = loginRenamed.values.size();
        push(vqMdfUserID::scene());
        submit("newname1");
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
        EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{c.success});
        EXPECT_EQ(0, vqApp::FindSavedSlot("newname1"));
        EXPECT_EQ(-1, vqApp::FindSavedSlot("pip01"));
        EXPECT_EQ(1, vqApp::FindSavedSlot("other9"));
        EXPECT_EQ("newname1", vqApp::GetLoginUserInfo()->m_strLoginName);
        EXPECT_EQ("newname1", savedRecord("username"));
        EXPECT_EQ(fired + 1, loginRenamed.values.size());
        pop();
    }
}

}  // namespace
