#include "app/public/vqUserDatabaseServices.h"
#include "features/organization/members/vqOrgGenderSheet.h"
#include "testing/RecordingUserList.h"
#include "tests/features/organization/OrgMemberDetailFixture.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/popups/CBottomListView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vqtest;

constexpr const char* kRename = "/platform/school/leadchangeuname";
constexpr const char* kLoginName = "/platform/school/leadsetloginname";
constexpr const char* kGender = "/platform/school/leadchangegender";
constexpr const char* kReset = "/platform/school/leadresetpassword";
// Any level but full management shows the page read-only.
constexpr int kReadOnlyLevel = 1;

// The member page of a school manager with the four account operations answered as the test says.
class OrgAccountOperations : public OrgMemberDetail {
protected:
    void SetUp() override {
        OrgMemberDetail::SetUp();
        for (const char* path : {kRename, kLoginName, kGender, kReset})
            server.on("POST", path, [this](const RecordedRequest&) { return answer; });
    }
    vqNewOrganizationUserInfoScene* openPage() {
        start();
        vqNewOrganizationUserInfoScene* screen = open();
        EXPECT_NE(nullptr, screen);
        return screen;
    }
    // Types into the open edit box and confirms it, waiting for a reply when a request went out.
    void confirm(vqNewOrganizationUserInfoScene* screen, const std::string& text, bool sends = true) {
        const size_t before = server.requests().size();
        field(screen)->SetText(text.c_str());
        click(static_cast<CLCBase*>(screen->GetEditBox()->FindByName("Button_31")));
        if (sends) {
            EXPECT_TRUE(harness.stepUntil([&] { return server.requests().size() > before; }));
        }
        settle();
    }
    static CLCEdit* field(vqNewOrganizationUserInfoScene* screen) {
        return dynamic_cast<CLCEdit*>(screen->GetEditBox()->FindByName("TextField_29"));
    }
    // Runs an operation that sends at once and waits for its reply.
    void run(const std::function<void()>& operation, const char* path) {
        const size_t before = server.requestsTo(path).size();
        operation();
        ASSERT_TRUE(waitForRequests(path, before + 1));
        settle();
    }
    std::string lastBox() const { return dialogs.boxTexts().empty() ? "" : dialogs.boxTexts().back(); }
    std::string lastToast() const { return dialogs.toastTexts().empty() ? "" : dialogs.toastTexts().back(); }

    CannedReply answer = jsonReply(R"({"result":0,"msg":"Done"})");
    RecordingUserList users;
    ScopedService<vqUserDatabaseServices> usersRegistered{users};
};

TEST_F(OrgAccountOperations, TheNameAndLoginNameAreCheckedBeforeAnythingIsSent) {
    struct Case {
        int kind;
        std::string typed;
        const char* refusal;  // the box's text, or null when the value is sent
        const char* sent;  // what is sent; null: as much as the box holds
    } const cases[] = {
        {vqNewOrganizationUserInfoScene::kName, "", "Type a value", nullptr},
        {vqNewOrganizationUserInfoScene::kName, " \t ", "Type a value", nullptr},
        {vqNewOrganizationUserInfoScene::kName, "  Zhao Lan  ", nullptr, "Zhao Lan"},
        // The box holds at most 60 characters of 10 KB typed.
        {vqNewOrganizationUserInfoScene::kName, std::string(10240, 'z'), nullptr, nullptr},
        {vqNewOrganizationUserInfoScene::kLoginName, "", "Type a value", nullptr},
        {vqNewOrganizationUserInfoScene::kLoginName, "139000099990", "Too long", nullptr},
        {vqNewOrganizationUserInfoScene::kLoginName, "1390000999a", "Digits only", nullptr},
        {vqNewOrganizationUserInfoScene::kLoginName, "\xef\xbc\x91\xef\xbc\x93\xef\xbc\x99", "Digits only", nullptr},
        // The box keeps no control characters.
        {vqNewOrganizationUserInfoScene::kLoginName, "139\x01" "0000999", nullptr, "1390000999"},
        {vqNewOrganizationUserInfoScene::kLoginName, " 13900009999 ", nullptr, "13900009999"},
    };
    vqNewOrganizationUserInfoScene* screen = openPage();
    ASSERT_NE(nullptr, screen);
    for (const Case& c : cases) {
        const char* path = c.kind == vqNewOrganizationUserInfoScene::kName ? kRename : kLoginName;
        const char* fieldName = c.kind == vqNewOrganizationUserInfoScene::kName ? "uname" : "login_name";
        const size_t sentBefore = server.requestsTo(path).size();
        const size_t boxesBefore = dialogs.boxTexts().size();
        answer = jsonReply(R"({"result":5,"msg":"No"})");
        screen->OpenEditBox(c.kind);
        confirm(screen, c.typed, c.refusal == nullptr);
        if (c.refusal) {
            EXPECT_EQ(server.requestsTo(path).size(), sentBefore) << c.typed;
            EXPECT_EQ(lastBox(), c.refusal) << c.typed;
        } else {
            ASSERT_EQ(server.requestsTo(path).size(), sentBefore + 1) << c.typed;
            EXPECT_EQ(formValue(path, "user_id", sentBefore), "1003");
            EXPECT_EQ(formValue(path, fieldName, sentBefore), c.sent ? std::string(c.sent) : std::string(60, 'z'));
            EXPECT_EQ(dialogs.boxTexts().size(), boxesBefore + 1) << "the refusal shows its message";
        }
        EXPECT_TRUE(screen->GetEditBox()->isVisible()) << "a refused value keeps the box open: " << c.typed;
    }
}

// Each operation's replies: only an accepted one changes the page, a refusal shows the platform's
// message, and a reply that is no JSON shows the transfer's failure and changes nothing.
TEST_F(OrgAccountOperations, OnlyAnAcceptedReplyChangesThePageAndTheNameStore) {
    struct Case {
        int kind;
        CannedReply reply;
        const char* box;    // the OK box shown ("" any text), or null
        const char* toast;  // the toast shown ("" any text), or null
        bool changed;
    } const cases[] = {
        {vqNewOrganizationUserInfoScene::kChangeName, jsonReply(R"({"result":0,"msg":"Renamed"})"), nullptr,
         "Renamed", true},
        {vqNewOrganizationUserInfoScene::kChangeName, jsonReply(R"({"result":7,"msg":"@server_says"})"),
         "Said by key", nullptr, false},
        {vqNewOrganizationUserInfoScene::kChangeName, jsonReply("<html>busy</html>"), "", nullptr, false},
        {vqNewOrganizationUserInfoScene::kChangeName, jsonReply(R"({"result":0})", 500), nullptr, "", false},
        {vqNewOrganizationUserInfoScene::kSetLoginName, jsonReply(R"({"code":0,"msg":"Login changed"})"), nullptr,
         "Login changed", true},
        {vqNewOrganizationUserInfoScene::kSetLoginName, jsonReply(R"({"result":10002,"msg":"Taken"})"), "Taken",
         nullptr, false},
        {vqNewOrganizationUserInfoScene::kSetLoginName, jsonReply(R"({"result":3})"), "Unknown error", nullptr,
         false},
        {vqNewOrganizationUserInfoScene::kChangeGender, jsonReply(R"({"result":0})"), nullptr, nullptr, true},
        {vqNewOrganizationUserInfoScene::kChangeGender, jsonReply(R"({"result":10002,"msg":"No"})"), "No",
         nullptr, false},
        {vqNewOrganizationUserInfoScene::kResetPassword, jsonReply(R"({"result":0,"msg":"Reset to 123456"})"),
         nullptr, "Reset to 123456", true},
        {vqNewOrganizationUserInfoScene::kResetPassword, jsonReply(R"({"result":9,"msg":"Not now"})"), nullptr,
         "Not now", false},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.reply.body);
        // A fresh page each time, over the one before.
        vqNewOrganizationUserInfoScene* screen = open();
        ASSERT_NE(nullptr, screen);
        answer = c.reply;
        const size_t boxes = dialogs.boxTexts().size();
        const size_t toasts = dialogs.toastTexts().size();
        *caller = false;
        if (c.kind == vqNewOrganizationUserInfoScene::kChangeName) {
            screen->OpenEditBox(vqNewOrganizationUserInfoScene::kName);
            confirm(screen, "  Zhao Lan-Li ");
        } else if (c.kind == vqNewOrganizationUserInfoScene::kSetLoginName) {
            screen->OpenEditBox(vqNewOrganizationUserInfoScene::kLoginName);
            confirm(screen, "13900009999");
        } else if (c.kind == vqNewOrganizationUserInfoScene::kChangeGender) {
            screen->chosenGender = 1;
            run([&] { screen->changeGender(); }, kGender);
        } else {
            run([&] { screen->resetPassword(); }, kReset);
        }
        EXPECT_EQ(dialogs.boxTexts().size(), boxes + (c.box ? 1 : 0));
        if (c.box && *c.box) {
            EXPECT_EQ(lastBox(), c.box);
        }
        EXPECT_EQ(dialogs.toastTexts().size(), toasts + (c.toast ? 1 : 0));
        if (c.toast && *c.toast) {
            EXPECT_EQ(lastToast(), c.toast);
        }
        EXPECT_TRUE(loginServices.smsChecks.empty());
        switch (c.kind) {
        case vqNewOrganizationUserInfoScene::kChangeName: {
            // What the page and the name store keep is exactly what the platform got.
            EXPECT_EQ(screen->name, c.changed ? "Zhao Lan-Li" : "Zhao Lan");
            const std::string stored = users.rows.count({kMember, false}) ? users.rows[{kMember, false}].name : "";
            EXPECT_EQ(stored, c.changed ? "Zhao Lan-Li" : "");
            EXPECT_EQ(*caller, c.changed) << "the list below reloads its names";
            EXPECT_EQ(screen->GetEditBox()->isVisible(), !c.changed);
            break;
        }
        case vqNewOrganizationUserInfoScene::kSetLoginName:
            EXPECT_EQ(screen->loginName, c.changed ? "13900009999" : "teacher.zhao");
            EXPECT_EQ(textOf(screen->GetRow("Panel_14"), "Label_15_0"), screen->loginName);
            EXPECT_EQ(screen->GetEditBox()->isVisible(), !c.changed);
            break;
        case vqNewOrganizationUserInfoScene::kChangeGender:
            EXPECT_EQ(screen->gender, c.changed ? 1 : 2);
            EXPECT_EQ(textOf(screen->GetRow("Panel_24"), "Label_26"), c.changed ? "Boy" : "Girl");
            break;
        default:
            EXPECT_EQ(formValue(kReset, "user_id", server.requestsTo(kReset).size() - 1), "1003");
            break;
        }
        users.rows.clear();
    }
}

// A platform that asks for the manager's device first: the SMS check opens with the operation's kind, and
// once the code was accepted the same operation runs again reading its input anew, with no second question.
TEST_F(OrgAccountOperations, AnSmsConfirmationRepeatsTheOperationWithItsInputReadAgain) {
    struct Case {
        int kind;
        int result;
        const char* path;
    } const cases[] = {
        {vqNewOrganizationUserInfoScene::kChangeName, 414000, kRename},
        {vqNewOrganizationUserInfoScene::kChangeName, 10002, kRename},
        {vqNewOrganizationUserInfoScene::kSetLoginName, 414000, kLoginName},
        {vqNewOrganizationUserInfoScene::kChangeGender, 414000, kGender},
        {vqNewOrganizationUserInfoScene::kResetPassword, 414000, kReset},
    };
    vqNewOrganizationUserInfoScene* screen = openPage();
    ASSERT_NE(nullptr, screen);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + std::string(" ") + std::to_string(c.result));
        answer = jsonReply(R"({"result":)" + std::to_string(c.result) + R"(,"msg":"Confirm first"})");
        const size_t sent = server.requestsTo(c.path).size();
        const size_t checks = loginServices.smsChecks.size();
        if (c.kind == vqNewOrganizationUserInfoScene::kChangeName) {
            screen->OpenEditBox(vqNewOrganizationUserInfoScene::kName);
            confirm(screen, "First name");
        } else if (c.kind == vqNewOrganizationUserInfoScene::kSetLoginName) {
            screen->OpenEditBox(vqNewOrganizationUserInfoScene::kLoginName);
            confirm(screen, "13900000001");
        } else if (c.kind == vqNewOrganizationUserInfoScene::kChangeGender) {
            screen->chosenGender = 1;
            run([&] { screen->changeGender(); }, kGender);
        } else {
            click(static_cast<CLCBase*>(named("Button_reset")));
            ASSERT_FALSE(dialogs.boxTexts().empty());
            EXPECT_EQ(lastBox(), "Reset?");
            run([&] { dialogs.press(vqAnswers::kOk); }, kReset);
        }
        ASSERT_EQ(loginServices.smsChecks.size(), checks + 1);
        EXPECT_EQ(loginServices.smsChecks.back().userValue, c.kind);
        if (c.kind == vqNewOrganizationUserInfoScene::kChangeGender) {
            EXPECT_EQ(screen->gender, 2) << "nothing changes before the repeat";
        }
        const size_t boxesAfterQuestion = dialogs.boxTexts().size();
        if (c.kind == vqNewOrganizationUserInfoScene::kChangeName)
            field(screen)->SetText("Second name");
        answer = jsonReply(R"({"result":0,"msg":"Done"})");
        run([&] { loginServices.PassSmsDeviceCheck(); }, c.path);
        EXPECT_EQ(server.requestsTo(c.path).size(), sent + 2);
        EXPECT_EQ(dialogs.boxTexts().size(), boxesAfterQuestion) << "no second question";
        EXPECT_EQ(loginServices.smsChecks.size(), checks + 1);
        if (c.kind == vqNewOrganizationUserInfoScene::kChangeName) {
            EXPECT_EQ(formValue(kRename, "uname", sent + 1), "Second name");
        }
    }
    EXPECT_EQ(screen->name, "Second name");
    EXPECT_EQ(screen->loginName, "13900000001");
    EXPECT_EQ(screen->gender, 1);
}

// The gender row opens the sheet; a choice other than the current gender is sent, the same one is not,
// and back closes the sheet before the page.
TEST_F(OrgAccountOperations, TheGenderSheetSendsOnlyAChangedChoice) {
    vqNewOrganizationUserInfoScene* screen = openPage();
    ASSERT_NE(nullptr, screen);
    const auto choose = [&](int value) {
        click(static_cast<CLCBase*>(screen->GetRow("Panel_24")->FindByName("Button_24")));
        ASSERT_NE(nullptr, screen->GetGenderSheet());
        ASSERT_TRUE(screen->GetGenderSheet()->IsOpen());
        auto* choices =
            static_cast<CLCMultiNodeButton*>(screen->GetGenderSheet()->GetSheet()->items->objectAtIndex(0));
        choices->selectedIndex = value;
        choices->event.Fire(vqEvents::kClicked, choices, nullptr);
        harness.step();
    };
    choose(2);
    settle();
    EXPECT_TRUE(server.requestsTo(kGender).empty()) << "the gender she has";
    EXPECT_FALSE(screen->GetGenderSheet()->IsOpen());
    choose(0);
    ASSERT_TRUE(waitForRequests(kGender, 1));
    settle();
    EXPECT_EQ(formValue(kGender, "gender"), "0");
    EXPECT_EQ(textOf(screen->GetRow("Panel_24"), "Label_26"), "None");

    click(static_cast<CLCBase*>(screen->GetRow("Panel_24")->FindByName("Button_24")));
    ASSERT_TRUE(screen->GetGenderSheet()->IsOpen());
    auto* close =
        static_cast<CLCMultiNodeButton*>(screen->GetGenderSheet()->GetSheet()->bottomItems->objectAtIndex(0));
    close->selectedIndex = 0;
    close->event.Fire(vqEvents::kClicked, close, nullptr);
    settle();
    EXPECT_FALSE(screen->GetGenderSheet()->IsOpen());
    EXPECT_EQ(server.requestsTo(kGender).size(), 1u) << "the closing row chooses nothing";

    click(static_cast<CLCBase*>(screen->GetRow("Panel_24")->FindByName("Button_24")));
    ASSERT_TRUE(screen->GetGenderSheet()->IsOpen());
    screen->keyBackClicked();
    harness.step();
    EXPECT_FALSE(screen->GetGenderSheet()->IsOpen());
    EXPECT_EQ(running<vqNewOrganizationUserInfoScene>(), screen) << "back closed only the sheet";
}

// Without full management the name, login-name and gender rows open nothing and nothing is sent.
TEST_F(OrgAccountOperations, AReadOnlyPageSendsNoAccountChange) {
    start(kReadOnlyLevel);
    vqNewOrganizationUserInfoScene* screen = open();
    ASSERT_NE(nullptr, screen);
    EXPECT_FALSE(screen->GetRow("Panel_44")->FindByName("Image_44")->isVisible());
    screen->OpenEditBox(vqNewOrganizationUserInfoScene::kName);
    EXPECT_FALSE(screen->GetEditBox()->isVisible());
    click(static_cast<CLCBase*>(screen->GetRow("Panel_24")->FindByName("Button_24")));
    EXPECT_TRUE(screen->GetGenderSheet() == nullptr || !screen->GetGenderSheet()->IsOpen());
    screen->chosenGender = 1;
    screen->changeGender();
    screen->resetPassword();
    harness.steps(5);
    for (const char* path : {kRename, kLoginName, kGender, kReset})
        EXPECT_TRUE(server.requestsTo(path).empty()) << path;
}

// Every title a control and the controls below it show, in child order; hidden ones show none.
std::vector<std::string> TitlesOf(cocos2d::CCNode* node) {
    std::vector<std::string> titles;
    if (node && !node->isVisible())
        return titles;
    if (auto* text = dynamic_cast<CLCText*>(node))
        titles.push_back(text->text);
    if (auto* button = dynamic_cast<CLCButton*>(node); button && !button->title.empty())
        titles.push_back(button->title);
    cocos2d::CCArray* children = node ? node->getChildren() : nullptr;
    for (unsigned i = 0; children && i < children->count(); ++i) {
        std::vector<std::string> below = TitlesOf(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)));
        titles.insert(titles.end(), below.begin(), below.end());
    }
    return titles;
}

TEST_F(OrgAccountOperations, TheResetButtonShowsOnlyItsOwnTitle) {
    vqNewOrganizationUserInfoScene* screen = openPage();
    ASSERT_NE(nullptr, screen);
    for (const auto& [button, title] : {std::pair{"Button_reset", "Reset password"}, std::pair{"Button_84", "Remove"}}) {
        const std::vector<std::string> titles = TitlesOf(named(button));
        EXPECT_FALSE(titles.empty()) << button;
        for (const std::string& shown : titles)
            EXPECT_EQ(shown, title) << button;
    }
}

}  // namespace
