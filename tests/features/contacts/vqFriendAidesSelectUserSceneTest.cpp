#include "features/contacts/picker/vqFriendAidesSelectUserScene.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/vqShellServices.h"
#include "app/public/vqSpaceCodeDialog.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/CheckBox.h"
#include "engine/core/ui/Button.h"
#include "features/contacts/picker/vqPickerRequest.h"
#include "features/contacts/picker/vqSelectRowPages.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingShell.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/vqTextEntry.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Rows = std::vector<std::pair<int, int>>;
constexpr int kZone = 660001;
constexpr int kNewZone = 770001;
constexpr int kUser = vqSelectRowPages::kUser;
constexpr int kLetter = vqSelectRowPages::kLetterHeading;
constexpr int kStars = vqSelectRowPages::kStarsHeading;
constexpr const char* kTexts = R"js({"RscStrings":{"groupcreat_button":"OK(%d)","groupcreat_button_no":"OK",
  "btntxt_ok":"Done"},
  "MsgStrings":{"create_emptygroup_yes_or_no":"Only you?","groupadd_empty":"Add whom?",
  "groupchat_no_member_error":"Send to whom?"}})js";

TEST(SelectRowPages, UsersComeTwentyAPageAndALetterSpanningTwoPagesHasOneHeading) {
    std::vector<vqSelectRowPages::Candidate> candidates;
    for (int id = 1; id <= 25; ++id)
        candidates.push_back({id, "A" + std::to_string(id), 'A'});
    for (int id = 26; id <= 30; ++id)
        candidates.push_back({id, "B" + std::to_string(id), 'B'});
    vqSelectRowPages pages;
    pages.Reset(candidates, vqSelectRowPages::kUser, true);
    struct Page {
        size_t users;
        std::vector<char> headings;
        bool more;
    } expected[] = {{20, {'A'}, true}, {10, {'B'}, false}, {0, {}, false}};
    for (const Page& page : expected) {
        size_t users = 0;
        std::vector<char> headings;
        for (const vqSelectRowPages::Row& row : pages.NextPage()) {
            if (row.kind == vqSelectRowPages::kLetterHeading)
                headings.push_back(static_cast<char>(row.value));
            else
                ++users;
        }
        EXPECT_EQ(users, page.users);
        EXPECT_EQ(headings, page.headings);
        EXPECT_EQ(pages.HasMore(), page.more);
    }
    pages.Reset(candidates, vqSelectRowPages::kUser, false);
    std::vector<vqSelectRowPages::Row> rows = pages.NextPage();
    rows = pages.NextPage();
    ASSERT_FALSE(rows.empty());
    EXPECT_TRUE(rows.back().last) << "the last candidate takes the last-row look";
    EXPECT_FALSE(rows.front().last);
}

// Opens the picker as the group pages and the group send do: a kind and a request with the ids.
class Opener : public CEasyScene {
public:
    static Opener* create(int kind, std::vector<int> ids) {
        auto* opener = new Opener();
        opener->init();
        opener->autorelease();
        opener->kind = kind;
        opener->ids = std::move(ids);
        opener->request.userIds = &opener->ids;
        opener->completion.callback = [opener](CEasyScene*, int zoneId) {
            opener->completedWith.push_back(zoneId);
            return true;
        };
        return opener;
    }
    int GetPickerKind() override { return kind; }
    vqPickerRequest* GetPickerRequest(int index) override {
        if (index == 0)
            return &request;
        return answersCompletion ? &completion : nullptr;
    }

    int kind = 0;
    bool answersCompletion = false;
    std::vector<int> ids;
    vqPickerRequest request;
    vqPickerRequest completion;
    std::vector<int> completedWith;
};

class GroupMemberPicker : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(7, "Tom"), kTexts));
        // Tests run side by side: each has its own folder.
        folder = ::testing::TempDir() + "aides-picker-" + std::to_string(::getpid()) + "/";
        std::filesystem::remove_all(folder);
        session.readMembersFromApi(7, folder);
        below = runScene();
    }
    void friends(int count, char initial = 'F', int firstId = 11) {
        for (int id = firstId; id < firstId + count; ++id) {
            CFriendUserInfo* info = session.addFriend(id);
            info->m_strUserName = std::string(1, initial) + std::to_string(id);
            info->m_strInitials = std::string(1, initial);
        }
    }
    // With hold the members read is left under way until server.release().
    CGroupInfo* zoneWithMembers(int zoneId, int form, const std::vector<int>& members, bool hold = false) {
        CGroupInfo* zone = session.addZone(zoneId, form);
        zone->m_strZoneName = "Group" + std::to_string(zoneId);
        std::string body = R"({"result":0,"zm":[)";
        for (size_t i = 0; i < members.size(); ++i)
            body += (i ? "," : "") + std::string(R"({"user_id":)") + std::to_string(members[i]) +
                    R"(,"uname":"Kid)" + std::to_string(members[i]) + "\"}";
        vqtest::CannedReply reply = vqtest::jsonReply(body + "]}");
        reply.holdUntilReleased = hold;
        server.on("GET", "/rest/zone/" + std::to_string(zoneId) + "/all", reply);
        zone->ReadMembers(nullptr, nullptr, 0, 0, false, true);
        if (!hold) {
            EXPECT_TRUE(harness.stepUntil([&] { return zone->MembersLoaded(); }));
        }
        return zone;
    }
    vqFriendAidesSelectUserScene* open(Opener* opener, int fixedGroup = 0) {
        opener->retain();
        openers.push_back(opener);
        cocos2d::CCScene* scene = vqFriendAidesSelectUserScene::SceneFor(opener);
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        auto* picker = dynamic_cast<vqFriendAidesSelectUserScene*>(scene->getUserObject());
        if (picker && fixedGroup)
            picker->OpenFixedGroup(fixedGroup);
        harness.director().pushScene(scene);
        harness.step();
        return picker;
    }
    static Rows users(const Rows& rows) {
        Rows only;
        for (const auto& row : rows) {
            if (row.first == kUser)
                only.push_back(row);
        }
        return only;
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        for (Opener* opener : openers)
            opener->release();
    }

    std::string folder;
    vqtest::FakeHttpServer server;
    vqtest::RecordingShell shell;
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
    vqtest::TestAppBase app;
    cocos2d::CCScene* below = nullptr;
    std::vector<Opener*> openers;
};

TEST_F(GroupMemberPicker, FriendsComeAPageAtATimeAfterTheStarsAndEachLetterHasOneHeading) {
    friends(25, 'A');
    friends(5, 'B', 40);
    session.GetFriendList()[2]->m_nStar = 1;
    vqFriendAidesSelectUserScene* picker = open(Opener::create(vqFriendAidesSelectUserScene::kGroupSend, {}));
    ASSERT_NE(picker, nullptr);
    Rows first = picker->ShownRows();
    ASSERT_GE(first.size(), 3u);
    EXPECT_EQ(first[0], (std::pair<int, int>{kStars, 0}));
    EXPECT_EQ(first[1], (std::pair<int, int>{kUser, 13})) << "the starred friend";
    EXPECT_EQ(first[2], (std::pair<int, int>{kLetter, 0}));
    EXPECT_EQ(users(first).size(), 21u) << "twenty friends and the starred one";
    EXPECT_TRUE(picker->HasMore());
    picker->NextPage();
    Rows all = picker->ShownRows();
    int headings = 0;
    for (const auto& row : all)
        headings += row.first == kLetter;
    EXPECT_EQ(headings, 2) << "A once across the two pages, then B";
    EXPECT_EQ(users(all).size(), 31u);
    EXPECT_FALSE(picker->HasMore());
}

TEST_F(GroupMemberPicker, PupilsAndParentsSeeNoTabsAndTheListTakesTheirPlace) {
    struct Case {
        vqtest::SessionUser user;
        bool tabs;
    } cases[] = {{vqtest::SessionUser::pupil(7), false},
                 {vqtest::SessionUser::parent(7), false},
                 {vqtest::SessionUser::teacher(7), true}};
    float teacherList = 0;
    float otherList = 0;
    for (const Case& c : cases) {
        signIn(app, c.user);
        vqFriendAidesSelectUserScene* picker =
            open(Opener::create(vqFriendAidesSelectUserScene::kGroupSend, {}));
        ASSERT_NE(picker, nullptr);
        auto* tabs = named("Panel_45");
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->isVisible(), c.tabs) << c.user.role;
        CListView* list = picker->List();
        ASSERT_NE(list, nullptr);
        (c.tabs ? teacherList : otherList) = list->getViewSize().height;
        harness.director().popToSceneStackLevel(1);
        harness.step();
    }
    EXPECT_GT(otherList, teacherList);
}

TEST_F(GroupMemberPicker, MembersChosenInAGroupAndAFriendMakeOneChoice) {
    friends(3);
    zoneWithMembers(kZone, 201, {7, 21, 22, 23});
    vqFriendAidesSelectUserScene* picker = open(Opener::create(vqFriendAidesSelectUserScene::kNewGroup, {}));
    ASSERT_NE(picker, nullptr);
    picker->SelectTab(vqFriendAidesSelectUserScene::kGroups);
    EXPECT_EQ(users(picker->ShownRows()), Rows{}) << "groups, no users";
    EXPECT_EQ(picker->ShownRows(), (Rows{{vqSelectRowPages::kGroup, kZone}}));
    picker->OpenGroup(kZone);
    EXPECT_EQ(users(picker->ShownRows()), (Rows{{kUser, 21}, {kUser, 22}, {kUser, 23}})) << "not the user";
    picker->ToggleUser(21);
    picker->ToggleUser(23);
    picker->Back();
    EXPECT_EQ(picker->OpenedGroup(), 0);
    EXPECT_EQ(harness.director().getRunningScene()->getUserObject(), picker) << "back leaves the group";
    picker->SelectTab(vqFriendAidesSelectUserScene::kFriends);
    picker->ToggleUser(12);
    EXPECT_EQ(picker->Chosen(), (std::vector<int>{21, 23, 12}));
    EXPECT_EQ(picker->ConfirmTitle(), "OK(3)");
    picker->ToggleUser(12);
    EXPECT_EQ(picker->ConfirmTitle(), "OK(2)");
}

TEST_F(GroupMemberPicker, AddingLocksThePresentMembersAndSelectAllSkipsThem) {
    friends(3);
    zoneWithMembers(kZone, 301, {7, 11});
    server.on("POST", "/rest/chat/add.ashx", vqtest::jsonReply(R"({"result":0})"));
    vqFriendAidesSelectUserScene* picker = open(Opener::create(kZone, {11}));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->Kind(), vqFriendAidesSelectUserScene::kAddToZone);
    picker->ToggleUser(11);
    EXPECT_TRUE(picker->Chosen().empty()) << "a present member cannot be chosen";
    picker->ToggleSelectAll();
    EXPECT_EQ(picker->Chosen(), (std::vector<int>{12, 13}));
    picker->ToggleSelectAll();
    EXPECT_TRUE(picker->Chosen().empty());
    EXPECT_EQ(picker->ConfirmTitle(), "Done");
    picker->ToggleSelectAll();
    picker->Confirm();
    picker->Confirm();
    ASSERT_TRUE(harness.stepUntil([&] { return harness.director().getRunningScene() == below; }));
    const std::vector<vqtest::RecordedRequest> adds = server.requestsTo("/rest/chat/add.ashx");
    ASSERT_EQ(adds.size(), 1u) << "one add per confirm";
    EXPECT_EQ(adds[0].form[0].second, R"({"zone_id":660001,"user_id":[12,13],"relation":[1,1]})");
    EXPECT_EQ(shell.groupNotices,
              (std::vector<std::string>{"12 user 0 0", "13 user 0 0", "660001 zone 660001 0"}));
    EXPECT_EQ(openers[0]->ids, (std::vector<int>{12, 13})) << "the opener's list holds the choice";
}

// The select-all box shows what a tap made of the choice, and a tapped tab is the one shown chosen: each
// box toggles itself before the picker sets it.
TEST_F(GroupMemberPicker, TappedBoxesShowTheChoiceTheyMade) {
    friends(3);
    zoneWithMembers(kZone, 301, {7, 11});
    vqFriendAidesSelectUserScene* picker = open(Opener::create(kZone, {11}));
    ASSERT_NE(picker, nullptr);
    auto* all = dynamic_cast<cocos2d::ui::CheckBox*>(named("CheckBox_55"));
    ASSERT_NE(all, nullptr);
    for (bool chosen : {true, false, true}) {
        tap(all);
        EXPECT_EQ(picker->Chosen().empty(), !chosen);
        EXPECT_EQ(all->getSelectedState(), chosen);
    }
    ASSERT_TRUE(named("Panel_45")->isVisible()) << "a teacher's picker has tabs";
    for (const char* tabName : {"CheckBox_42_0", "CheckBox_42_0", "CheckBox_42"}) {
        SCOPED_TRACE(tabName);
        auto* tab = dynamic_cast<cocos2d::ui::CheckBox*>(named(tabName));
        ASSERT_NE(tab, nullptr);
        tap(tab);
        for (const char* other : {"CheckBox_42", "CheckBox_42_0"})
            EXPECT_EQ(dynamic_cast<cocos2d::ui::CheckBox*>(named(other))->getSelectedState(),
                      std::string(other) == tabName)
                << other;
    }
}

TEST_F(GroupMemberPicker, ConfirmWithNobodyChosenSaysWhatIsMissing) {
    struct Case {
        int kind;
        const char* text;
        bool question;
    } cases[] = {{vqFriendAidesSelectUserScene::kNewGroup, "Only you?", true},
                 {kZone, "Add whom?", false},
                 {vqFriendAidesSelectUserScene::kGroupSend, "Send to whom?", false}};
    zoneWithMembers(kZone, 301, {7});
    for (const Case& c : cases) {
        dialogs.boxes.clear();
        vqFriendAidesSelectUserScene* picker = open(Opener::create(c.kind, {}));
        ASSERT_NE(picker, nullptr);
        picker->Confirm();
        ASSERT_FALSE(dialogs.boxes.empty()) << c.kind;
        EXPECT_EQ(dialogs.boxes.back().text, c.text);
        EXPECT_EQ(dialogs.boxes.back().handled(), c.question) << c.kind;
        EXPECT_EQ(picker->CodeDialog(), nullptr) << "nothing before the answer; " << c.kind;
        harness.director().popToSceneStackLevel(1);
        harness.step();
    }
    EXPECT_TRUE(server.requestsTo("/rest/chat/add.ashx").empty());
}

TEST_F(GroupMemberPicker, AGroupWithNobodyElseIsMadeAfterTheQuestionAndTheCode) {
    server.on("POST", "/rest/chat/build.ashx", vqtest::jsonReply(R"({"result":0,"data":770001})"));
    server.on("GET", "/rest/zone/770001/all", vqtest::jsonReply(R"({"result":0,"zm":[{"user_id":7}]})"));
    Opener* opener = Opener::create(vqFriendAidesSelectUserScene::kNewGroup, {});
    opener->answersCompletion = true;
    vqFriendAidesSelectUserScene* picker = open(opener);
    ASSERT_NE(picker, nullptr);
    picker->Confirm();
    ASSERT_FALSE(dialogs.boxes.empty());
    dialogs.press(1000);
    vqSpaceCodeDialog* dialog = picker->CodeDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->GetCodeEntry()->SetText("246810");
    tap(dialog->GetConfirmButton());
    session.addZone(kNewZone, 301);
    ASSERT_TRUE(harness.stepUntil([&] { return !opener->completedWith.empty(); }));
    const std::vector<vqtest::RecordedRequest> builds = server.requestsTo("/rest/chat/build.ashx");
    ASSERT_EQ(builds.size(), 1u);
    EXPECT_EQ(builds[0].query, "code=246810");
    EXPECT_EQ(builds[0].form[0].second, R"({"zone_name":"  ","user_id":[0],"relation":[0]})");
    EXPECT_EQ(opener->completedWith, std::vector<int>{kNewZone});
    EXPECT_EQ(server.requestsTo("/rest/zone/770001/all").size(), 1u)
        << "the new group's members, read afresh";
}

TEST_F(GroupMemberPicker, AFixedGroupOpensInItsMembersAndBackClosesThePicker) {
    zoneWithMembers(kZone, 302, {7, 21});
    vqFriendAidesSelectUserScene* picker = open(Opener::create(kNewZone, {}), kZone);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(users(picker->ShownRows()), (Rows{{kUser, 21}}));
    EXPECT_FALSE(named("Panel_45")->isVisible());
    picker->Back();
    harness.step();
    EXPECT_EQ(harness.director().getRunningScene(), below);
}

// A group whose members read was already under way lists them when that read ends.
TEST_F(GroupMemberPicker, AGroupOpenedWhileItsMembersAreReadListsThemWhenTheyCome) {
    zoneWithMembers(kZone, 302, {7, 21}, true);
    vqFriendAidesSelectUserScene* picker = open(Opener::create(kNewZone, {}), kZone);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(users(picker->ShownRows()), Rows{});
    server.release();
    EXPECT_TRUE(harness.stepUntil([&] { return users(picker->ShownRows()) == Rows{{kUser, 21}}; }));
    EXPECT_EQ(server.requestsTo("/rest/zone/" + std::to_string(kZone) + "/all").size(), 1u);
}

TEST_F(GroupMemberPicker, ASearchInAGroupPagesItsMatchesWithoutRepeats) {
    std::vector<int> members{7};
    for (int id = 100; id < 145; ++id)
        members.push_back(id);
    members.push_back(99);
    zoneWithMembers(kZone, 201, members);
    vqFriendAidesSelectUserScene* picker = open(Opener::create(vqFriendAidesSelectUserScene::kNewGroup, {}));
    ASSERT_NE(picker, nullptr);
    picker->SelectTab(vqFriendAidesSelectUserScene::kGroups);
    picker->OpenGroup(kZone);
    picker->Search("kid1");
    std::vector<size_t> pages;
    pages.push_back(users(picker->ShownRows()).size());
    while (picker->HasMore()) {
        picker->NextPage();
        pages.push_back(users(picker->ShownRows()).size());
    }
    EXPECT_EQ(pages, (std::vector<size_t>{20, 40, 45})) << "Kid99 does not match";
    std::set<int> distinct;
    for (const auto& row : picker->ShownRows())
        distinct.insert(row.second);
    EXPECT_EQ(distinct.size(), 45u);
    EXPECT_EQ(picker->ShownRows().size(), 45u) << "no headings while searching";
}

}  // namespace
