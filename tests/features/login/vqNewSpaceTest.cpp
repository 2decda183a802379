/*
 * Follows the creation of a space from choosing members to the new space's page, against a fake
 * server and recorded services. SetUp provides two classes, signs the user in, reads the zone list
 * and only then pushes the screen. Members come from a recorded group selector, whose answer makes
 * the screen fetch the members of the chosen classes. Confirming checks the name, opens a code
 * dialog and sends the request from there. Tests change the server's reply between confirmations
 * to walk through refusal, incomplete success and success.
 */
#include "features/login/spaces/vqNewSpace.h"

#include "app/public/CUserLoginInfo.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Button.h"
#include "ui/widgets/vqCodeCountdown.h"
#include "features/login/vqSideScene.h"
#include "app/public/vqSpaceCodeDialog.h"
#include "features/login/spaces/vqSuccessSpace.h"
#include "testing/RecordingClassTools.h"
#include "testing/RecordingShell.h"
#include "tests/features/login/SideScreenFixture.h"
#include "tests/features/login/SpaceZones.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/vqTextEntry.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

// The signed-in user's id. The zone list address and the member list of class 601 below spell out
// the same 7 and must change with it.
constexpr int kMe = 7;

TEST(SpaceNames, AreOneToFortyEightBytesAndASpaceNeedsAMember) {
    // The limit counts bytes, not characters: 16 characters of three bytes make exactly 48 and
    // pass, and one more letter makes 49 and fails.
    std::string wide;
    for (int i = 0; i < 16; ++i)
        wide += "\xe6\x95\xb0";  // 16 characters of three bytes
    struct Case {
        std::string name;
        size_t members;
        // Null means that the name and the member count are accepted.
        const char* refusal;
    } cases[] = {
        {"", 1, "@msg_pro_spc_e_space_name_toless"},
        {std::string(48, 'a'), 1, nullptr},
        {std::string(49, 'a'), 1, "@msg_pro_spc_e_space_name_tolong"},
        {wide, 1, nullptr},
        {wide + "a", 1, "@msg_pro_spc_e_space_name_tolong"},
        {"Maths", 0, "@msg_pro_spc_e_space_new_nomember"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const char* refusal = vqNewSpace::RefusalOf(c.name, c.members);
        // A std::string must not be built from a null pointer, so null becomes an empty string on
        // both sides before comparing.
        EXPECT_EQ(std::string(refusal ? refusal : ""), std::string(c.refusal ? c.refusal : ""));
    }
}

// The creating screen over a zone list of two classes whose members the server has (602's fail).
class NewSpaceScreen : public vqtest::SideScreenFixture {
protected:
    void SetUp() override {
        installTextTables(R"({"MsgStrings":{"msg_pro_spc_e_space_members_failed":"Left out",)"
                          R"("msg_pro_spc_e_space_name_toless":"Name it","msg_pro_spc_e_space_new_failed":"Not made"}})");
        zoneList(R"({"zone_id":601,"zone_name":"Class 1","mode_form":201,"version":1},)"
                 R"({"zone_id":602,"zone_name":"Class 2","mode_form":201,"version":1})");
        // Class 601 lists the user as well as 9, 10 and 11, so the screen has someone to leave
        // out.
        server.on("GET", "/rest/zone/601/all",
                  json(R"({"result":0,"zm":[{"user_id":7,"uname":"Me","role":1},{"user_id":9,"uname":"Nine"},)"
                       R"({"user_id":10,"uname":"Ten"},{"user_id":11,"uname":"Eleven"}]})"));
        vqtest::CannedReply broken;
        broken.status = 500;
        server.on("GET", "/rest/zone/602/all", broken);
        server.on("POST", "/platform/sms/sendsmscode", json(R"({"result":0})"));
        ASSERT_NO_FATAL_FAILURE(launch());
        signIn({.id = kMe});
        ASSERT_TRUE(zones.zones->ReadZoneList(nullptr, nullptr));
        // The list arrives over later frames. The screen is created only when both classes are
        // known, since the tests choose them by id.
        ASSERT_TRUE(harness.stepUntil([&] { return zones.zones->Zones().size() == 2; }));
        screen = vqNewSpace::create();
        ASSERT_NE(screen, nullptr);
        push(vqSideScene::Wrap(screen));
    }
    void zoneList(const std::string& zones) {
        // Setting the reply again replaces the earlier one, which lets a test change the list
        // after SetUp.
        server.on("POST", "/rest/user/7/zone/all", json(R"({"result":0,"zone":[)" + zones + "]}"));
    }
    void click(const char* name) {
        // Fires the control's click event directly, without a touch, so the control's place on the
        // screen does not matter.
        CLCBase::AsControl(screen->FindControl(name))->event.Fire(CLCButton::kEventClicked, nullptr, nullptr);
        harness.step();
    }
    void choose(const std::vector<int>& groups, const std::vector<int>& users) {
        click("jiaren");
        ASSERT_FALSE(classTools.groupSelectors.empty());
        classTools.ChooseGroups(groups, users);
        // Members of chosen groups are fetched after the choice, so the step ends only when the
        // waiting sign has gone.
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
    }
    // Frames that let replies in without moving the screens' clocks, for waits the screen bounds by its
    // own time: a loaded machine answers later than a few hundred quick frames take.
    bool framesWithoutTime(const std::function<bool()>& condition) {
        // The limit runs on the real clock, since the frames pass no time: a reply that never
        // comes fails the test instead of hanging it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            harness.step(0);
        }
        return true;
    }
    size_t requestsTo(const std::string& path) {
        size_t count = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& request : server.requests())
            count += request.path == path;
        return count;
    }
    void tapButton(cocos2d::ui::Button* button) {
        ASSERT_NE(button, nullptr);
        tap(button);
    }

    // The services are declared before their registrations, so they are still alive when those are
    // undone in reverse order.
    vqtest::SpaceZones zones{harness.home(), kMe};
    vqtest::ScopedService<vqSessionDataServices> zonesRegistered{zones};
    vqtest::RecordingClassTools classTools;
    vqtest::RecordingShell shell;
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
    vqNewSpace* screen = nullptr;
};

// A class chosen as a group brings all its members but the user, none twice; a group whose members do not
// come is left out with a message and the rest stays.
TEST_F(NewSpaceScreen, GroupsBringTheirMembersWithoutTheUserOrRepeatsAndAFailedGroupIsLeftOut) {
    click("jiaren");
    ASSERT_EQ(classTools.groupSelectors.size(), 1u);
    EXPECT_EQ(classTools.groupSelectors[0].appId, 1118);
    EXPECT_EQ(classTools.groupSelectors[0].range, 3);
    EXPECT_EQ(classTools.groupSelectors[0].flag, 1);
    // The failing class is named first, to show that it does not stop the second. Users 9, 5, 9
    // give 9 and 5; class 601 then adds 10 and 11, because 7 is the user and 9 is already there.
    classTools.ChooseGroups({602, 601}, {9, 5, 9});
    EXPECT_TRUE(dialogs.waitingShown) << "601's members are read first";
    ASSERT_TRUE(framesWithoutTime([&] { return zones.zones->FindZone(601)->MembersLoaded(); }));
    // Both conditions are needed: the waiting sign must go and the message about class 602 must
    // have appeared.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown && !dialogs.toasts.empty(); }));
    harness.steps(2);
    EXPECT_EQ(screen->GetMembers(), (std::vector<int>{9, 5, 10, 11}));
    EXPECT_EQ(dialogs.toastTexts(), (std::vector<std::string>{"Left out"}));
    EXPECT_FALSE(dialogs.waitingShown);
    EXPECT_EQ(screen->GetGrid()->listView->GetCellCount(), 1) << "four members fill one row of five";

    // Six members at five to a row need two rows, with 13 alone in the second.
    choose({}, {9, 5, 10, 11, 12, 13});
    EXPECT_EQ(classTools.groupSelectors[1].selection[vqGroupSelectorRequest::kUsers],
              (std::vector<int>{9, 5, 10, 11}))
        << "the selector opens with the members chosen";
    EXPECT_EQ(screen->GetCellsPerRow(), 5);
    EXPECT_EQ(screen->GetGrid()->listView->GetCellCount(), 2);
    harness.step();
    // A tap on a member's picture takes the member out.
    auto* secondRow = CLCBase::AsControl(screen->GetGrid()->GetItemAt(1));
    ASSERT_NE(secondRow, nullptr);
    // The second row's first place shows member 13. Taking it out leaves five members, so the grid
    // falls back to one row.
    auto* picture = secondRow->FindByName("r1")->FindByName("ren");
    const cocos2d::CCSize& size = picture->getContentSize();
    harness.tap(picture->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
    harness.steps(3);
    EXPECT_EQ(screen->GetMembers(), (std::vector<int>{9, 5, 10, 11, 12}));
    EXPECT_EQ(screen->GetGrid()->listView->GetCellCount(), 1);
}

// No code yet: the dialog asks for one and nothing is sent. Its code goes with the request, which a failure
// leaves the dialog for; the next confirmation sends again, and the new space's page replaces the screen.
TEST_F(NewSpaceScreen, ASpaceIsSentWithTheSmsCodeAndItsPageReplacesTheScreen) {
    server.on("POST", "/rest/chat/build.ashx", json(R"({"result":1,"msg":"The code is wrong."})"));
    // With no name yet, the screen only shows a message; the name is checked before the dialog
    // opens.
    click("quer");
    EXPECT_EQ(dialogs.toastTexts(), (std::vector<std::string>{"Name it"}));
    // The ampersand would split a form body if it were sent unescaped, so the name also tests the
    // encoding of the request.
    dynamic_cast<CLCEdit*>(screen->FindControl("shuru"))->SetPlainText("Maths & more");
    ASSERT_NO_FATAL_FAILURE(choose({}, {9, 5}));
    click("quer");
    vqSpaceCodeDialog* dialog = screen->GetCodeDialog();
    ASSERT_NE(dialog, nullptr);
    // A second confirmation while the dialog is open must neither replace it nor send anything.
    click("quer");
    EXPECT_EQ(screen->GetCodeDialog(), dialog) << "one dialog";
    EXPECT_EQ(requestsTo("/rest/chat/build.ashx"), 0u);
    // The dialog is let go over the next frames, so two are run before the screen is asked about
    // it again.
    dialog->Close();
    harness.steps(2);
    EXPECT_EQ(screen->GetCodeDialog(), nullptr);
    click("quer");
    dialog = screen->GetCodeDialog();
    ASSERT_NE(dialog, nullptr) << "a cancelled dialog comes again";

    tapButton(dialog->GetSendButton());
    ASSERT_TRUE(harness.stepUntil([&] { return requestsTo("/platform/sms/sendsmscode") == 1 && !dialogs.waitingShown; }));
    harness.step();
    EXPECT_TRUE(server.requestsTo("/platform/sms/sendsmscode").back().form.empty())
        << "the platform knows the user's phone";
    // Right after sending, the button counts down from 60 seconds; no frame time may be lost
    // between the reply and this check beyond what rounds to 60.
    EXPECT_EQ(vqCodeCountdown::SecondsLeft(dialog->GetSendButton()), 60);

    // No code has been typed yet, so confirming only shows a message box.
    tapButton(dialog->GetConfirmButton());
    EXPECT_EQ(dialogs.boxTexts(), (std::vector<std::string>{"@class_mgr_input_verify"}));
    dialog->GetCodeEntry()->SetText("4821");
    // A refusal, then a success that names no space, then the space.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE(attempt);
        if (attempt == 2)
            server.on("POST", "/rest/chat/build.ashx", json(R"({"result":0})"));
        if (attempt == 3) {
            server.on("POST", "/rest/chat/build.ashx", json(R"({"result":0,"data":880009})"));
            // The screen reads the list as soon as the space is made: the new space is in it by then.
            zoneList(
                R"({"zone_id":880009,"zone_name":"Maths & more","mode_form":330,"mode_open":8,"version":1})");
        }
        tapButton(dialog->GetConfirmButton());
        // The total must equal the round's number, so each confirmation sends one request.
        ASSERT_TRUE(harness.stepUntil([&] { return requestsTo("/rest/chat/build.ashx") == size_t(attempt); }));
        // The screen's next requests may already have come after it.
        const vqtest::RecordedRequest build = server.requestsTo("/rest/chat/build.ashx").back();
        // The code travels in the query and the space itself as JSON in the form field.
        EXPECT_EQ(build.queryValue("code"), "4821");
        vqJson data;
        ASSERT_TRUE(data.parse(build.formValue("data").c_str()));
        std::string text;
        data.toString(&text);
        // The members keep the order in which they were chosen, with one relation entry for each;
        // the user's own id is not among them.
        EXPECT_EQ(text, R"({"user_id":[9,5],"relation":[1,1],"zone_name":"Maths & more","mode_form":330})");
        if (attempt < 3) {
            // The screen must finish with the failed reply before the next round confirms again.
            ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
            harness.steps(2);
            EXPECT_EQ(screen->GetCodeDialog(), dialog) << "a failed creation keeps the dialog";
            EXPECT_TRUE(shell.groupNotices.empty());
        }
        if (attempt == 2) {
            // A result of 0 without an id is treated as a failure and gets the general message.
            ASSERT_FALSE(dialogs.toasts.empty());
            EXPECT_EQ(dialogs.toastTexts().back(), "Not made");
        }
    }
    ASSERT_TRUE(harness.stepUntil([&] {
        // The page is recognized by its type. The user data may be null while scenes change, so it
        // is tested before the cast.
        auto* page = harness.director().getRunningScene()->getUserData();
        return page && dynamic_cast<vqSuccessSpace*>(static_cast<CEasyScene*>(page));
    }));
    // The failed rounds left no notice, so the single entry belongs to the space that was made.
    EXPECT_EQ(shell.groupNotices, (std::vector<std::string>{"880009 zone 0 0"}));
    EXPECT_EQ(zones.listReads, 1);
    // The new space is known here because the list reply was changed before the last confirmation.
    EXPECT_NE(zones.FindZone(880009), nullptr);
    EXPECT_FALSE(dialogs.waitingShown);
}

}  // namespace
