/*
 * Opens the user picker inside a signed-in test app, acts on its rows, search field and buttons,
 * and compares what is shown, what the fake server recorded and what is handed back. A picker
 * comes from SceneForNewGroup, whose callback fills `created`, or from SceneFor with an Opener,
 * whose kind sets the mode and whose completion receives the zone and the user ids. Tests about an
 * existing zone call zoneWithMembers first, because the picker looks the zone up in the session.
 * Each helper that changes something steps the harness once, so the checks that follow see the
 * settled screen.
 */
#include "features/contacts/picker/vqFriendSelectUserScene.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CGroupUserInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqShellServices.h"
#include "app/public/vqSpaceCodeDialog.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Button.h"
#include "features/contacts/picker/vqFriendSearchListView.h"
#include "features/contacts/picker/vqPickerRequest.h"
#include "features/contacts/picker/vqSelectUserSearchPanel.h"
#include "features/contacts/vqFriendListView.h"
#include "features/contacts/vqFriendObject.h"
#include "features/contacts/vqFriendPanelItem.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "runtime/vqEventIds.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingShell.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/vqTextEntry.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kZone = 660001;
constexpr int kNewZone = 770001;
// The expected button titles and box texts in the tests are these words. The confirm title adds
// the count to its text, so two chosen users read "OK(2)".
constexpr const char* kTexts = R"({"RscStrings":{"selectuser_confirm":"OK"},
  "MsgStrings":{"create_emptylabel_error":"Choose someone","create_group_only_teacher":"Teachers only",
  "groupinfo_no_exist":"Gone"}})";

// A screen that opens the picker as the group pages do: it answers the kind and takes the completion.
class Opener : public CEasyScene {
public:
    // The opener comes back autoreleased, so a caller that needs it for longer has to retain it,
    // as openFrom does.
    static Opener* create(int kind) {
        auto* opener = new Opener();
        opener->init();
        opener->autorelease();
        opener->m_nKind = kind;
        // The lambda holds a plain pointer to the opener that owns it. That avoids a reference
        // cycle, but the opener must still be alive when the picker completes. Its result is true
        // only if the picker hands back this same opener.
        opener->completion.callback = [opener](CEasyScene* from, int zoneId) {
            opener->completedWith.push_back(zoneId);
            return from == opener;
        };
        // The request points at the opener's own vector, so the ids the picker reports can be read
        // from `ids` after completion.
        opener->completion.userIds = &opener->ids;
        return opener;
    }
    int GetPickerKind() override { return m_nKind; }
    // Index 0 asks for the preset and gets null unless preset.userIds is set; any other index gets
    // the completion.
    vqPickerRequest* GetPickerRequest(int index) override {
        return index == 0 ? (preset.userIds ? &preset : nullptr) : &completion;
    }

    vqPickerRequest preset;
    vqPickerRequest completion;
    std::vector<int> ids;
    std::vector<int> presetIds;
    std::vector<int> completedWith;

private:
    int m_nKind = 0;
};

// Shared world of these tests: user 7 is signed in as a teacher with friends 11, 12 and 13, and
// `below` is the scene beneath each picker. Finding `below` running again is how a test proves
// that the picker has closed.
class UserPicker : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        // Sign-in comes first because the session and scene calls below build on it. A fatal
        // failure in it ends SetUp here.
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(7, "Tom"), kTexts));
        // Tests run side by side: each has its own folder.
        folder = ::testing::TempDir() + "picker-groups-" + std::to_string(::getpid()) + "/";
        // Clears what an earlier run with the same process id may have left in the folder.
        std::filesystem::remove_all(folder);
        session.readMembersFromApi(7, folder);
        // The names are Friend11 to Friend13, all under the initial F. A search for "f" therefore
        // finds all three, and one for "13" finds a single friend.
        for (int id : {11, 12, 13}) {
            CFriendUserInfo* info = session.addFriend(id);
            info->m_strUserName = "Friend" + std::to_string(id);
            info->m_strInitials = "F";
        }
        below = runScene();
        server.on("GET", "/rest/zone/" + std::to_string(kNewZone) + "/all",
                  vqtest::jsonReply(R"({"result":0,"zm":[{"user_id":7,"uname":"Tom"}]})"));
    }
    // Puts zone 660001 into the session with the given members and returns once they are loaded.
    // Members are named M plus their id, so {7, 11} gives M7 and M11, names that differ from the
    // friends' names for the same ids. Call it before opening a picker on the zone.
    CGroupInfo* zoneWithMembers(std::vector<int> members) {
        CGroupInfo* zone = session.addZone(kZone, 301);
        std::string body = R"({"result":0,"zm":[)";
        for (size_t i = 0; i < members.size(); ++i)
            body += (i ? "," : "") + std::string(R"({"user_id":)") + std::to_string(members[i]) +
                    R"(,"uname":"M)" + std::to_string(members[i]) + "\"}";
        server.on("GET", "/rest/zone/660001/all", vqtest::jsonReply(body + "]}"));
        zone->ReadMembers(nullptr, nullptr, 0, 0, false, true);
        // The member list arrives as a server reply, so the harness is stepped until it is in.
        // EXPECT is used because gtest's ASSERT macros need a function that returns void.
        EXPECT_TRUE(harness.stepUntil([&] { return zone->MembersLoaded(); }));
        return zone;
    }
    // Shows the scene and returns its picker, or null if the scene is null or carries another kind
    // of object. The director switches scenes on a later frame, hence the step before the picker
    // is used.
    vqFriendSelectUserScene* push(cocos2d::CCScene* scene) {
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        return dynamic_cast<vqFriendSelectUserScene*>(scene->getUserObject());
    }
    // With the default 0 nobody starts chosen. The callback only appends the zone id, so `created`
    // also shows how often it was called.
    vqFriendSelectUserScene* openForNewGroup(int preset = 0) {
        return push(vqFriendSelectUserScene::SceneForNewGroup(
            preset, [this](int zoneId) { created.push_back(zoneId); }));
    }
    // Retains the opener because its callback and the picker's requests point into it, and the
    // autorelease alone would let it go too early. TearDown gives the reference back.
    vqFriendSelectUserScene* openFrom(Opener* opener) {
        opener->retain();
        openers.push_back(opener);
        return push(vqFriendSelectUserScene::SceneFor(opener, kZone));
    }
    // Finds the user's record in the list, or null if the user is not listed. The kind is checked
    // as well as the id, so a record of another kind with the same number is not taken for the
    // user.
    vqFriendObject* row(vqFriendSelectUserScene* picker, int userId) {
        vqFriendListView* list = picker->List();
        for (int i = 0; list && i < list->GetCellCount(); ++i) {
            vqFriendObject* record = list->RecordAt(i);
            if (record && vqFriendObject::IsFriendRow(record->kind) && record->id == userId)
                return record;
        }
        return nullptr;
    }
    // The check box the user sees on the user's row; "none" while the row has no node.
    std::string box(vqFriendSelectUserScene* picker, int userId) {
        vqFriendListView* list = picker->List();
        for (int i = 0; list && i < list->GetCellCount(); ++i) {
            vqFriendObject* record = list->RecordAt(i);
            if (!record || record->id != userId || !vqFriendObject::IsFriendRow(record->kind))
                continue;
            // A missing node, content or check box all end as "none". A test that expects "clear"
            // thus also proves that the box is there.
            auto* row = dynamic_cast<vqFriendPanelItem*>(list->GetNodeAt(i));
            auto* check = row && row->content
                              ? dynamic_cast<CLCCheckButton*>(row->content->FindByName("Choice"))
                              : nullptr;
            return check ? (check->checked ? "checked" : "clear") : "none";
        }
        return "none";
    }
    std::vector<int> friendRows(vqFriendSelectUserScene* picker) {
        std::vector<int> ids;
        for (int i = 0; i < picker->List()->GetCellCount(); ++i) {
            vqFriendObject* record = picker->List()->RecordAt(i);
            if (record && vqFriendObject::IsFriendRow(record->kind))
                ids.push_back(record->id);
        }
        return ids;
    }
    // The result panel's rows: the user and its box, in their order.
    std::vector<std::pair<int, std::string>> results(vqFriendSelectUserScene* picker) {
        std::vector<std::pair<int, std::string>> rows;
        for (const auto& [control, id] : picker->ResultPanel()->Rows()) {
            auto* check = dynamic_cast<CLCCheckButton*>(control->FindByName("Choice"));
            // The order of the checks matters: a disabled box reads "disabled" even if it is
            // checked too.
            rows.emplace_back(id, !check ? "none" : check->disabled ? "disabled" : check->checked ? "checked" : "clear");
        }
        return rows;
    }
    // Fires the list's row event instead of touching the screen. A user who is not among the
    // results is passed over silently, so tests compare results() before they rely on a tap.
    void tapResult(vqFriendSelectUserScene* picker, int userId) {
        for (const auto& [control, id] : picker->ResultPanel()->Rows())
            if (id == userId)
                picker->ResultPanel()->List()->Fire(CListView::kRowTapped, control, nullptr);
        harness.step();
    }
    // The text is set before the changed event is fired, so whoever handles the event reads the
    // new text.
    void type(vqFriendSelectUserScene* picker, const char* text) {
        auto* edit = dynamic_cast<CLCEdit*>(picker->SearchPanel()->Field());
        ASSERT_NE(edit, nullptr);
        edit->SetPlainText(text);
        edit->event.Fire(CLCEdit::kEventChanged, edit, nullptr);
        harness.step();
    }
    // Calls the click handler directly, so the row need not be in view. If the row is missing, the
    // assertion leaves only this helper and the test carries on.
    void tapRow(vqFriendSelectUserScene* picker, int userId) {
        vqFriendObject* record = row(picker, userId);
        ASSERT_NE(record, nullptr) << userId;
        picker->OnFriendClicked(record);
        harness.step();
    }
    std::string confirmTitle() {
        auto* button = dynamic_cast<cocos2d::ui::Button*>(named(vqFriendSelectUserScene::kConfirmName));
        return button && button->getTitleText() ? button->getTitleText() : "<none>";
    }
    void confirm() {
        auto* button = dynamic_cast<cocos2d::ui::Button*>(named(vqFriendSelectUserScene::kConfirmName));
        ASSERT_NE(button, nullptr);
        tap(button);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        // Balances the retain in openFrom, once for each opener.
        for (Opener* opener : openers)
            opener->release();
    }

    // Members are destroyed in reverse order: the app goes first, then the service registration,
    // then the shell it refers to, and the server last. Keep a service declared before its
    // registration, and both before the app.
    std::string folder;
    vqtest::FakeHttpServer server;
    vqtest::RecordingShell shell;
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
    vqtest::TestAppBase app;
    cocos2d::CCScene* below = nullptr;
    std::vector<int> created;
    std::vector<Opener*> openers;
};

TEST_F(UserPicker, TheOpenersKindDecidesWhatIsListedAndWhatConfirmDoes) {
    // Zone and friends overlap on purpose: 12 is only a friend, 21 only a member, 11 is both, and
    // 7 is the signed-in user. Each kind can then be told apart by which of these rows it shows.
    zoneWithMembers({7, 11, 21});
    struct Case {
        int kind;
        int mode;
        bool friendListed;        // friend 12, not in the zone
        bool memberListed;        // member 21, no friend
        bool friendInZoneMarked;  // friend 11, already in the zone
    } cases[] = {
        {1, 1, true, false, false}, {2, 0, true, false, false}, {3, 2, true, false, false},
        {6, 5, true, false, true},  {7, 6, false, true, false}, {9, 0, true, false, false},
    };
    for (const Case& c : cases) {
        vqFriendSelectUserScene* picker = openFrom(Opener::create(c.kind));
        ASSERT_NE(picker, nullptr) << c.kind;
        EXPECT_EQ(picker->PickMode(), c.mode) << c.kind;
        EXPECT_EQ(row(picker, 12) != nullptr, c.friendListed) << c.kind;
        EXPECT_EQ(row(picker, 21) != nullptr, c.memberListed) << c.kind;
        EXPECT_EQ(row(picker, 7), nullptr) << "the signed-in user is never offered; kind " << c.kind;
        vqFriendObject* inZone = row(picker, 11);
        // False means either that 11 is not listed or that its row has no mark. Kind 7 lists 11 as
        // a member without a mark, while kind 6 lists the friend with one.
        EXPECT_EQ(inZone && inZone->mark != 0, c.friendInZoneMarked) << c.kind;
        // Holds for kind 6 as well, where the row is marked: a mark on the row is not yet a
        // choice.
        EXPECT_FALSE(picker->IsChosen(11)) << c.kind;
        // Takes the picker off again so that the next kind opens over the base scene and not on
        // top of this one.
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(UserPicker, ThePresetUserStartsChosenAndTheTitleCountsTheChoice) {
    vqFriendSelectUserScene* picker = openForNewGroup(12);
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->IsChosen(12));
    EXPECT_NE(row(picker, 12)->mark, 0);
    EXPECT_EQ(box(picker, 12), "checked");
    EXPECT_EQ(confirmTitle(), "OK(1)");
    tapRow(picker, 13);
    EXPECT_EQ(confirmTitle(), "OK(2)");
    // The search panel keeps the order of choosing, with the preset user first.
    EXPECT_EQ(picker->SearchPanel()->Chosen(), (std::vector<int>{12, 13}));
}

TEST_F(UserPicker, RowsAndAvatarsTakeUsersOutOfTheChoice) {
    vqFriendSelectUserScene* picker = openForNewGroup();
    ASSERT_NE(picker, nullptr);
    tapRow(picker, 11);
    tapRow(picker, 12);
    ASSERT_TRUE(picker->IsChosen(11));
    tapRow(picker, 11);
    EXPECT_FALSE(picker->IsChosen(11)) << "a tap on a checked row";
    EXPECT_EQ(picker->SearchPanel()->AvatarOf(11), nullptr);
    // The avatar is the second way out of the choice. Its touch has to reach the list as well, so
    // the row's mark and box are checked after it.
    CLCBase* avatar = picker->SearchPanel()->AvatarOf(12);
    ASSERT_NE(avatar, nullptr);
    avatar->event.Fire(CLCBase::kEventItemTouch, avatar, nullptr);
    harness.step();
    EXPECT_FALSE(picker->IsChosen(12)) << "a tap on the avatar";
    EXPECT_EQ(row(picker, 12)->mark, 0) << "its row is unmarked";
    EXPECT_EQ(box(picker, 12), "clear");
    tapRow(picker, 13);
    EXPECT_EQ(box(picker, 13), "checked") << "a row on screen shows its mark at once";
    // 11 and 12 were each added and removed and only 13 was added last, so the count is 1 and not
    // 3.
    EXPECT_EQ(confirmTitle(), "OK(1)");
}

// The choice is shared by two views. The preset 12 must appear checked in the results, and taps
// made there must show in the list once the search text is cleared.
TEST_F(UserPicker, ASearchShowsItsResultsInTheirOwnPanelAndNoTextTheWholeListAgain) {
    vqFriendSelectUserScene* picker = openForNewGroup(12);
    ASSERT_NE(picker, nullptr);
    ASSERT_NE(picker->ResultPanel(), nullptr);
    type(picker, "13");
    using Rows = std::vector<std::pair<int, std::string>>;
    EXPECT_EQ(results(picker), (Rows{{13, "clear"}}));
    EXPECT_TRUE(picker->ResultPanel()->List()->isVisible());
    EXPECT_FALSE(picker->List()->isVisible()) << "the results are not in the list";
    EXPECT_EQ(friendRows(picker), (std::vector<int>{11, 12, 13})) << "the list keeps its rows";
    type(picker, "f");
    EXPECT_EQ(results(picker), (Rows{{11, "clear"}, {12, "checked"}, {13, "clear"}}));
    tapResult(picker, 13);
    EXPECT_TRUE(picker->IsChosen(13)) << "a result row chooses as a list row does";
    EXPECT_EQ(results(picker), (Rows{{11, "clear"}, {12, "checked"}, {13, "checked"}}));
    tapResult(picker, 12);
    EXPECT_FALSE(picker->IsChosen(12)) << "and a second tap takes it out";
    type(picker, "");
    EXPECT_FALSE(picker->ResultPanel()->List()->isVisible());
    EXPECT_TRUE(picker->List()->isVisible());
    EXPECT_EQ(friendRows(picker), (std::vector<int>{11, 12, 13}));
    EXPECT_EQ(box(picker, 13), "checked");
    EXPECT_EQ(box(picker, 12), "clear");
}

TEST_F(UserPicker, TheSearchFindsFriendsOrTheZonesMembersAndAPresentMemberCannotBeChosen) {
    // The members are M7 and M11 while the friends are Friend11 to Friend13. The text "f" can
    // match only friends and "m" only members, so the results tell which set was searched.
    zoneWithMembers({7, 11});
    using Rows = std::vector<std::pair<int, std::string>>;
    struct Case {
        const char* what;
        int kind;
        const char* text;
        Rows rows;
    } cases[] = {
        {"adding on the members page", 4, "f", {{11, "disabled"}, {12, "clear"}, {13, "clear"}}},
        {"adding on the group page", 6, "f", {{11, "disabled"}, {12, "clear"}, {13, "clear"}}},
        {"a new label", 1, "f", {{11, "clear"}, {12, "clear"}, {13, "clear"}}},
        {"removing: the members but the user", 5, "m", {{11, "clear"}}},
    };
    for (const Case& c : cases) {
        vqFriendSelectUserScene* picker = openFrom(Opener::create(c.kind));
        ASSERT_NE(picker, nullptr) << c.what;
        type(picker, c.text);
        EXPECT_EQ(results(picker), c.rows) << c.what;
        // The first result is user 11 in every case, so its box tells whether the tap below should
        // be accepted. A disabled row must return false and leave 11 unchosen.
        const bool disabled = c.rows.front().second == "disabled";
        EXPECT_EQ(picker->ResultPanel()->List()->ItemTapped(picker->ResultPanel()->Rows().front().first),
                  !disabled)
            << c.what;
        EXPECT_EQ(picker->IsChosen(11), !disabled) << c.what;
        // A tap without a row control is refused in every mode.
        EXPECT_FALSE(picker->ResultPanel()->List()->ItemTapped(nullptr)) << c.what;
    }
}

// A list row treats a present member differently from a search result, which is disabled. User 11
// starts with a mark but unchosen; the first tap clears the mark and the second chooses the user.
TEST_F(UserPicker, AZonesPresentMemberStartsMarkedButIsChosenOnlyAtTheSecondTap) {
    zoneWithMembers({7, 11});
    vqFriendSelectUserScene* picker = openFrom(Opener::create(6));
    ASSERT_NE(picker, nullptr);
    tapRow(picker, 11);
    EXPECT_FALSE(picker->IsChosen(11));
    EXPECT_EQ(row(picker, 11)->mark, 0);
    tapRow(picker, 11);
    EXPECT_TRUE(picker->IsChosen(11));
}

TEST_F(UserPicker, ConfirmRefusesWhatCannotBeDone) {
    zoneWithMembers({7, 11});
    // A null box means that no message is expected. The last case shows that a teacher may go on
    // with nobody chosen: the code dialog opens where the other roles get a message.
    struct Case {
        const char* what;
        int kind;
        int role;
        const char* box;
        bool codeDialog;
    } cases[] = {
        {"removing nobody", 7, 3, "Choose someone", false},
        {"a label of nobody", 1, 3, "Choose someone", false},
        {"a pupil's group", 2, 1, "Teachers only", false},
        {"a parent's group", 2, 2, "Teachers only", false},
        {"a teacher's group of nobody", 2, 3, nullptr, true},
    };
    for (const Case& c : cases) {
        // The role is written into the shared login info and stays there for the next round, so
        // each case sets its own before the picker opens.
        vqApp::GetLoginUserInfo()->m_nUserRole = c.role;
        dialogs.boxes.clear();
        vqFriendSelectUserScene* picker = openFrom(Opener::create(c.kind));
        ASSERT_NE(picker, nullptr) << c.what;
        confirm();
        EXPECT_EQ(dialogs.boxTexts(), c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{})
            << c.what;
        EXPECT_EQ(picker->CodeDialog() != nullptr, c.codeDialog) << c.what;
        // Both addresses must stay untouched in every case: refusals come before any request, and
        // opening the code dialog sends nothing either.
        EXPECT_TRUE(server.requestsTo("/rest/chat/build.ashx").empty()) << c.what;
        EXPECT_TRUE(server.requestsTo("/rest/chat/remove.ashx").empty()) << c.what;
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(UserPicker, ANewGroupGoesWithTheCodeAndTheChoiceAndOpensOnce) {
    // The build's reply waits until both taps are done, so the second one surely falls while it is out.
    vqtest::CannedReply built = vqtest::jsonReply(R"({"result":0,"data":770001})");
    built.holdUntilReleased = true;
    server.on("POST", "/rest/chat/build.ashx", built);
    vqFriendSelectUserScene* picker = openForNewGroup(12);
    ASSERT_NE(picker, nullptr);
    tapRow(picker, 11);
    confirm();
    vqSpaceCodeDialog* dialog = picker->CodeDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->GetCodeEntry()->SetText("24 68&10");
    tap(dialog->GetConfirmButton());
    tap(dialog->GetConfirmButton());
    // The zone is put into the session before the held reply is released, so it can be found when
    // the picker handles the new id.
    session.addZone(kNewZone, 301);
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return !created.empty(); }));
    const std::vector<vqtest::RecordedRequest> builds = server.requestsTo("/rest/chat/build.ashx");
    ASSERT_EQ(builds.size(), 1u) << "a second tap while the build is out sends nothing";
    // The code is form-encoded: the space becomes "+" and "&" becomes "%26", so "24 68&10" turns
    // into "24+68%2610". Left as it is, the "&" would end the parameter early.
    EXPECT_EQ(builds[0].query, "code=24+68%2610");
    ASSERT_EQ(builds[0].form.size(), 1u);
    // The ids follow the order of choosing, the preset 12 before 11, and `relation` has one entry
    // for each id.
    EXPECT_EQ(builds[0].form[0].second, R"({"zone_name":"  ","user_id":[12,11],"relation":[1,1]})");
    EXPECT_EQ(created, std::vector<int>{kNewZone});
    EXPECT_EQ(shell.groupNotices, std::vector<std::string>{"770001 zone 0 0"});
    EXPECT_FALSE(dialogs.IsWaitingBoxShown());
    EXPECT_EQ(harness.director().getRunningScene(), below);
}

TEST_F(UserPicker, AFailedBuildKeepsThePickerAndAsksForTheCodeAgain) {
    server.on("POST", "/rest/chat/build.ashx", vqtest::jsonReply(R"({"result":10004,"msg":"Wrong code"})"));
    vqFriendSelectUserScene* picker = openForNewGroup();
    ASSERT_NE(picker, nullptr);
    confirm();
    ASSERT_NE(picker->CodeDialog(), nullptr);
    picker->CodeDialog()->GetCodeEntry()->SetText("1111");
    tap(picker->CodeDialog()->GetConfirmButton());
    // A failed build adds nothing to `created`, so the wait watches the waiting box instead.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.IsWaitingBoxShown(); }));
    const std::vector<vqtest::RecordedRequest> builds = server.requestsTo("/rest/chat/build.ashx");
    ASSERT_EQ(builds.size(), 1u);
    // An empty choice is sent as a single 0 in both arrays, not as empty arrays.
    EXPECT_EQ(builds[0].form[0].second, R"({"zone_name":"  ","user_id":[0],"relation":[0]})");
    EXPECT_TRUE(created.empty());
    EXPECT_NE(picker->CodeDialog(), nullptr) << "the dialog stays";
    EXPECT_EQ(harness.director().getRunningScene()->getUserObject(), picker);
    confirm();
    // Confirming again must not resend the earlier code, so the count of requests stays at 1.
    EXPECT_EQ(server.requestsTo("/rest/chat/build.ashx").size(), 1u) << "the used code is gone";
}

TEST_F(UserPicker, RemovingFromTheGroupPageDropsTheMembersAtOnceAndCompletes) {
    CGroupInfo* zone = zoneWithMembers({7, 11, 21, 22});
    server.on("POST", "/rest/chat/remove.ashx", vqtest::jsonReply(R"({"result":0})"));
    Opener* opener = Opener::create(7);
    vqFriendSelectUserScene* picker = openFrom(opener);
    ASSERT_NE(picker, nullptr);
    tapRow(picker, 21);
    tapRow(picker, 22);
    confirm();
    ASSERT_TRUE(harness.stepUntil([&] { return !opener->completedWith.empty(); }));
    const std::vector<vqtest::RecordedRequest> removes = server.requestsTo("/rest/chat/remove.ashx");
    ASSERT_EQ(removes.size(), 1u);
    EXPECT_EQ(removes[0].form[0].second, R"({"zone_id":660001,"user_id":[21,22],"relation":[1,1]})");
    // The canned member list still names 21 and 22, so reading it again would bring them back.
    // Their absence shows that the zone's own list was changed.
    EXPECT_EQ(zone->FindMember(21), nullptr);
    EXPECT_EQ(zone->FindMember(22), nullptr);
    EXPECT_NE(zone->FindMember(11), nullptr);
    EXPECT_EQ(opener->completedWith, std::vector<int>{kZone});
    EXPECT_EQ(opener->ids, (std::vector<int>{21, 22}));
    // The order counts: one notice for each removed user, then one for the zone.
    EXPECT_EQ(shell.groupNotices,
              (std::vector<std::string>{"21 user 0 660001", "22 user 0 660001", "660001 zone 660001 0"}));
}

TEST_F(UserPicker, AZoneThatIsGoneIsToldAndClosesOnOk) {
    // No zone was added to the session, so 660001 is unknown there. The scene is still created and
    // shows the message as it opens.
    vqFriendSelectUserScene* picker = openFrom(Opener::create(7));
    ASSERT_NE(picker, nullptr);
    // Asserting exactly one box also makes the back() call below valid.
    ASSERT_EQ(dialogs.boxTexts(), std::vector<std::string>{"Gone"});
    dialogs.boxes.back().press(1000);
    harness.step();
    EXPECT_EQ(harness.director().getRunningScene(), below);
}

TEST_F(UserPicker, TheBackKeyLeavesWithoutAChoiceAsTheBackButtonDoes) {
    vqFriendSelectUserScene* picker = openForNewGroup(11);
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(harness.backKey());
    harness.step();
    EXPECT_EQ(harness.director().getRunningScene(), below);
    // The preset user 11 was chosen when the key was pressed, yet the callback is not called.
    EXPECT_TRUE(created.empty());
}

}  // namespace
