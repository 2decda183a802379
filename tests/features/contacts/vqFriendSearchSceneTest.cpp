/*
 * Drives the screen that finds users and groups on the server, from the typed text through the
 * requests to the rows and what a tap on them leads to. A fake server gives prepared JSON answers,
 * while recording services for shell, chat and contacts keep what the screen asked of them. A test
 * sets the answers first, then opens the screen, searches and picks rows by their row data: a
 * user's id, or a group's zone id negated. Replies come in over later steps, so the harness is
 * stepped until the expected request or state is there.
 */
#include "features/contacts/find/vqFriendSearchScene.h"

#include "app/public/CGroupInfo.h"
#include "app/public/vqChatServices.h"
#include "app/public/vqContactsServices.h"
#include "app/public/vqShellServices.h"
#include "base/vqClock.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/contacts/find/vqFriendSearchUserListView.h"
#include "features/contacts/vqContactScreens.h"
#include "features/contacts/vqFriendRequestPopup.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingChat.h"
#include "testing/RecordingContacts.h"
#include "testing/RecordingShell.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/common/vqUiClock.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/richtext/CRichEdit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using View = vqFriendSearchUserListView;

// The signed-in user. The same id is sent as a search result in the row test, where the own row
// must offer no add button.
constexpr int kOwnId = 7;
// The expected row texts are built from these: "No. %d" with zone 660001 gives "No. 660001", and a
// user without a sign gets "Sign: " followed by "none".
constexpr const char* kTexts =
    R"({"RscStrings":{"sex":"Sex","age":"Age","male":"M","female":"F","sign":"Sign: "},
  "MsgStrings":{"msg_friend_groupnumber_string":"No. %d","msg_friend_groupremark_string":"Intro: %s",
  "msg_friend_groupname_isnull":"Unnamed","msg_friend_nosign_string":"none"}})";

// The list's clock: taps a test makes at one place a second apart are never a double tap.
int64_t g_uiNowMs = 0;
// Installed as a plain function, so the time it returns is a global and not a member of the
// fixture. Nothing sets it back between tests; tapRow only moves it forward.
int64_t UiNow() {
    return g_uiNowMs;
}

std::string repeat(const char* piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// Ids count up from first: usersReply(100, 2, 45) holds U100 and U101. The total is only what the
// server claims and may exceed count, which is how a test says that more pages exist.
std::string usersReply(int first, int count, int total) {
    std::string body = R"({"result":0,"total":)" + std::to_string(total) + R"(,"data":[)";
    for (int i = 0; i < count; ++i)
        body += (i ? "," : "") + std::string(R"({"user_id":)") + std::to_string(first + i) +
                R"(,"uname":"U)" + std::to_string(first + i) + R"(","gender":1})";
    return body + "]}";
}

// Zone ids start at 660001, and the rows later carry them negated. The test that expects the
// password panel passes 8 for modeOpen in place of the default 4.
std::string groupsReply(int count, int modeOpen = 4) {
    std::string body = R"({"result":0,"data":[)";
    for (int i = 0; i < count; ++i)
        body += (i ? "," : "") + std::string(R"({"zone_id":)") + std::to_string(660001 + i) +
                R"(,"zone_name":"G","comment":"","mode_form":301,"mode_open":)" + std::to_string(modeOpen) +
                "}";
    return body + "]}";
}

class FindUsers : public vqtest::SignedInScreenFixture {
protected:
    // The empty default answers give both searches a valid reply even if a test sets none of its
    // own.
    void SetUp() override {
        SetUiNowMsSource(&UiNow);
        ASSERT_NO_FATAL_FAILURE(
            startSignedIn(app, server, vqtest::SessionUser::teacher(kOwnId, "Tom"), kTexts));
        answer(0, 0, 0);
    }
    // The clock source outlives the fixture, so it is taken out here, or later tests in the same
    // program would run on this file's clock.
    void TearDown() override { SetUiNowMsSource(nullptr); }
    // Replaces the answers of both searches at once. Users start at id 100; total goes into the
    // user reply only.
    void answer(int users, int groups, int total, int modeOpen = 4) {
        server.on("GET", "/rest/relation/search.ashx", vqtest::jsonReply(usersReply(100, users, total)));
        server.on("GET", "/rest/chat/findz.ashx", vqtest::jsonReply(groupsReply(groups, modeOpen)));
    }
    // The scene underneath is kept in below: when it is the running scene again, the search screen
    // has closed.
    vqFriendSearchScene* open() {
        below = runScene();
        cocos2d::CCScene* scene = vqFriendSearchScene::scene();
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        return dynamic_cast<vqFriendSearchScene*>(scene->getUserObject());
    }
    // Searches the text and waits until the user search was answered.
    void search(vqFriendSearchScene* screen, const std::string& text) {
        // Counted before the click, so that the request of an earlier search cannot end the wait.
        // The waiting box must be gone as well, because the request is counted before its answer
        // has been handled.
        const size_t asked = server.requestsTo("/rest/relation/search.ashx").size();
        screen->GetSearchBox()->SetPlainText(text);
        click(CLCBase::AsControl(named("upload")));
        // A failed ASSERT leaves only this helper and not the test, which is why callers wrap it
        // in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(harness.stepUntil([&] {
            return server.requestsTo("/rest/relation/search.ashx").size() > asked &&
                   !dialogs.IsWaitingBoxShown();
        }));
        harness.step();
    }
    std::string textIn(CLCBase* row, const char* name) {
        auto* label = row ? FindChildAs<CLCText>(row, name) : nullptr;
        return label ? label->text : "<none>";
    }
    // A missing row or part counts as not shown, the same as a hidden one.
    bool shownIn(CLCBase* row, const char* name) {
        CLCBase* part = row ? row->FindByName(name) : nullptr;
        return part && part->isVisible();
    }
    // Taps apart in time, so that none reads as a double tap.
    void tapRow(vqFriendSearchScene* screen, int rowData, const char* part = nullptr) {
        CLCBase* row = screen->GetList()->RowOf(rowData);
        ASSERT_NE(row, nullptr) << rowData;
        g_uiNowMs += 1000;
        // Without a part name the whole row is tapped. The clock has moved on a second before
        // this, as the tap is read against it.
        tap(part ? row->FindByName(part) : row);
    }
    void tapAdd(vqFriendSearchScene* screen, int rowData) { tapRow(screen, rowData, "button_add_friends"); }

    vqtest::FakeHttpServer server;
    // Each recorder stands before the ScopedService that refers to it. Members are destroyed in
    // reverse order, so every registration ends while its recorder still exists; keep the pairs in
    // this order.
    vqtest::RecordingShell shell;
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
    vqtest::RecordingChat chat;
    vqtest::ScopedService<vqChatServices> chatRegistered{chat};
    vqtest::RecordingContacts contacts;
    vqtest::ScopedService<vqContactsServices> contactsRegistered{contacts};
    vqtest::TestAppBase app;
    cocos2d::CCScene* below = nullptr;
};

TEST_F(FindUsers, TheSearchTextIsTrimmedAndCutAndGroupsAreAskedFirst) {
    struct Case {
        // Only the outer blanks go; the one inside "ann lee" stays. "a&b=c?" arrives whole only if
        // it is escaped, as a bare "&" would start another parameter. The cut falls between
        // characters, not inside one: of seventeen four-byte characters sixteen are sent.
        std::string typed;
        std::string sent;
    } cases[] = {
        {"  ann lee \t", "ann lee"},
        {"a&b=c?", "a&b=c?"},
        {std::string(20, 'x'), std::string(16, 'x')},
        // Sixteen characters of four bytes each fill the 64 bytes sent.
        {repeat("\xF0\x9F\x98\x80", 17), repeat("\xF0\x9F\x98\x80", 16)},
    };
    vqFriendSearchScene* screen = open();
    ASSERT_NE(screen, nullptr);
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(search(screen, c.typed));
        const auto groups = server.requestsTo("/rest/chat/findz.ashx");
        const auto users = server.requestsTo("/rest/relation/search.ashx");
        // The screen is used again for each case, so the requests add up. Equal counts show that
        // every search asked each address equally often, and back() is then the pair of this case.
        ASSERT_EQ(groups.size(), users.size());
        EXPECT_EQ(groups.back().queryValue("args"), c.sent);
        EXPECT_EQ(groups.back().queryValue("top"), "30");
        EXPECT_EQ(users.back().queryValue("arg"), c.sent);
        EXPECT_EQ(users.back().queryValue("page"), "1");
        EXPECT_EQ(users.back().queryValue("page_size"), "30");
    }
    // Enter in the box searches too.
    screen->GetSearchBox()->SetPlainText("kim");
    // No button is clicked here, so the wait looks for "kim" in the newest request: until it is
    // sent, back() still holds the last case's text.
    screen->GetSearchBox()->event.Fire(CRichEdit::kEventEnter, screen->GetSearchBox(), nullptr);
    ASSERT_TRUE(harness.stepUntil(
        [&] { return server.requestsTo("/rest/relation/search.ashx").back().queryValue("arg") == "kim"; }));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.IsWaitingBoxShown(); }));
    // Only blanks: nothing is asked.
    const size_t asked = server.requests().size();
    screen->GetSearchBox()->SetPlainText("   ");
    click(CLCBase::AsControl(named("upload")));
    // A few steps give a request the chance to go out; without them the count below would be equal
    // even if one were on its way.
    harness.steps(3);
    EXPECT_EQ(server.requests().size(), asked);
}

TEST_F(FindUsers, AFailedGroupSearchStillAsksForUsers) {
    // The failure is in the reply's body, a result other than 0, and not in the connection. With
    // no groups to show, the two users are listed directly instead of under an overview.
    server.on("GET", "/rest/chat/findz.ashx", vqtest::jsonReply(R"({"result":5,"msg":"Busy"})"));
    server.on("GET", "/rest/relation/search.ashx", vqtest::jsonReply(usersReply(100, 2, 2)));
    vqFriendSearchScene* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_NO_FATAL_FAILURE(search(screen, "ann"));
    EXPECT_EQ(screen->GetUsers().size(), 2u);
    EXPECT_EQ(screen->GetState(), vqFriendSearchScene::kAllUsers);
}

TEST_F(FindUsers, WhatWasFoundDecidesTheListAndWhereBackGoes) {
    struct Case {
        const char* what;
        int users;
        int groups;
        int total;
        int state;
        // Row data from top to bottom. A 0 is a row that belongs to no user or group. Four users
        // are one more than the overview shows, so 100 to 102 are followed by the "more" row and
        // 103 is left out.
        std::vector<int> rows;
        bool hint;
        bool backStays;
    } cases[] = {
        {"users and groups",
         4,
         1,
         4,
         vqFriendSearchScene::kOverview,
         {0, 100, 101, 102, View::kMoreUsers, 0, 0, -660001},
         false,
         false},
        {"users only", 2, 0, 2, vqFriendSearchScene::kAllUsers, {100, 101}, false, false},
        {"groups only",
         0,
         4,
         0,
         vqFriendSearchScene::kAllGroups,
         {-660001, -660002, -660003, -660004},
         false,
         false},
        {"nothing", 0, 0, 0, vqFriendSearchScene::kAllUsers, {}, true, false},
    };
    for (const Case& c : cases) {
        answer(c.users, c.groups, c.total);
        vqFriendSearchScene* screen = open();
        ASSERT_NE(screen, nullptr);
        ASSERT_NO_FATAL_FAILURE(search(screen, "ann"));
        EXPECT_EQ(screen->GetState(), c.state) << c.what;
        EXPECT_EQ(screen->GetList()->RowData(), c.rows) << c.what;
        EXPECT_EQ(screen->IsNoResultShown(), c.hint) << c.what;
        // Back closes the screen in every case: from the overview, and also from a full list that
        // was reached without one, since there is no overview to return to.
        screen->keyBackClicked();
        harness.step();
        EXPECT_EQ(harness.director().getRunningScene(), below) << c.what;
    }
}

TEST_F(FindUsers, TheMoreRowListsEveryUserAndBackReturnsToTheOverview) {
    // The server claims 40 users but sends five. The full list below holds just the five that have
    // arrived, not forty rows.
    answer(5, 1, 40);
    vqFriendSearchScene* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_NO_FATAL_FAILURE(search(screen, "ann"));
    ASSERT_NO_FATAL_FAILURE(tapRow(screen, View::kMoreUsers));
    EXPECT_EQ(screen->GetState(), vqFriendSearchScene::kAllUsers);
    EXPECT_EQ(screen->GetList()->RowData(), (std::vector<int>{100, 101, 102, 103, 104}));
    screen->keyBackClicked();
    harness.step();
    EXPECT_EQ(screen->GetState(), vqFriendSearchScene::kOverview);
    EXPECT_NE(harness.director().getRunningScene(), below);
}

TEST_F(FindUsers, FurtherPagesAppendOnceAndAnEarlierSearchsPageIsDropped) {
    answer(30, 0, 45);
    vqFriendSearchScene* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_NO_FATAL_FAILURE(search(screen, "ann"));
    // Set before the next page is asked for. The new ids start at 200, so that the two pages can
    // be told apart in the rows.
    server.on("GET", "/rest/relation/search.ashx", vqtest::jsonReply(usersReply(200, 15, 45)));
    // The event is fired twice before any answer can come in. The second must not ask for the page
    // again: two requests in all, the first page and this one, and 30 + 15 = 45 users.
    screen->GetList()->Fire(CListView::kShowNext, nullptr, nullptr);
    screen->GetList()->Fire(CListView::kShowNext, nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->GetUsers().size() == 45u; }));
    const auto pages = server.requestsTo("/rest/relation/search.ashx");
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1].queryValue("page"), "2");
    const std::vector<int> rows = screen->GetList()->RowData();
    ASSERT_EQ(rows.size(), 45u);
    // 129 is the last user of the first page, 100 + 29, and the next row is the first of the
    // second page: it was appended, and replaced nothing.
    EXPECT_EQ(rows[29], 129);
    EXPECT_EQ(rows[30], 200);
}

TEST_F(FindUsers, RowsShowTheUserTheirRelationAndTheGroupsIntroduction) {
    // Makes user 101 a friend before the search, so that this row shows the mark in place of the
    // add button.
    session.addFriend(101);
    // A day short of eleven years ago, and a birth still to come.
    const int64_t now = vq_now();
    // The birth of user 101 lies 11 * 365 - 1 = 4014 days back, and the expected age is 10: a year
    // not yet complete does not count. A birth of 0 or one in the future leaves the age empty, and
    // so does gender 9 with the sex. The bare 5 at the end is no user object and must not disturb
    // the three rows.
    server.on("GET", "/rest/relation/search.ashx",
              vqtest::jsonReply(std::string(R"({"result":0,"total":3,"data":[)") +
                                R"({"user_id":7,"uname":"Me","gender":1,"birth":0},)" +
                                R"({"user_id":101,"uname":"Pal","gender":2,"sign":"Hi","birth":)" +
                                std::to_string(now - 11 * 31536000 + 86400) +
                                "},"
                                R"({"user_id":102,"uname":"New","gender":9,"birth":)" +
                                std::to_string(now + 86400) + "}, 5]}"));
    // The empty comment has to show as "Unnamed" after "Intro: ", and a mode_open of 8 has to make
    // Panel_60 visible.
    server.on("GET", "/rest/chat/findz.ashx",
              vqtest::jsonReply(R"({"result":0,"data":[{"zone_id":660001,"zone_name":"Club","comment":"",)"
                                R"("mode_form":301,"mode_open":8}]})"));
    vqFriendSearchScene* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_NO_FATAL_FAILURE(search(screen, "a"));
    // The three rows cover the relations: the own user gets neither button nor mark, a friend only
    // the mark, a stranger only the button.
    struct Case {
        int user;
        const char* line;
        const char* sign;
        bool add;
        bool mark;
    } cases[] = {
        {7, "Me    Sex:M    Age:", "Sign: none", false, false},
        {101, "Pal    Sex:F    Age:10", "Sign: Hi", false, true},
        {102, "New    Sex:    Age:", "Sign: none", true, false},
    };
    for (const Case& c : cases) {
        CLCBase* row = screen->GetList()->RowOf(c.user);
        ASSERT_NE(row, nullptr) << c.user;
        EXPECT_EQ(textIn(row, "_UserNickName"), c.line);
        EXPECT_EQ(textIn(row, "_UserSchool"), c.sign);
        EXPECT_EQ(shownIn(row, "button_add_friends"), c.add) << c.user;
        EXPECT_EQ(shownIn(row, "been_added"), c.mark) << c.user;
    }
    CLCBase* group = screen->GetList()->RowOf(-660001);
    EXPECT_EQ(textIn(group, "Label_50"), "No. 660001");
    EXPECT_EQ(textIn(group, "Label_52"), "Intro: Unnamed");
    EXPECT_TRUE(shownIn(group, "Panel_60"));
}

TEST_F(FindUsers, AFriendRequestGoesWithoutBlanksAndTheNoticeOnlyAfterTheServerTookIt) {
    answer(1, 1, 1);
    vqFriendSearchScene* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_NO_FATAL_FAILURE(search(screen, "ann"));
    struct Case {
        const char* reply;
        size_t notices;
    } cases[] = {{R"({"result":3,"msg":"Refused"})", 0}, {R"({"result":0})", 1}};
    // The order of the cases matters, as the recorder's notices add up: none after the refusal,
    // then one in all after the request that was taken.
    for (const Case& c : cases) {
        server.on("GET", "/rest/relation/beg.ashx", vqtest::jsonReply(c.reply));
        ASSERT_NO_FATAL_FAILURE(tapAdd(screen, 100));
        ASSERT_TRUE(screen->GetRequestPopup()->IsOpen());
        auto* message = FindChildAs<CLCEdit>(screen->GetRequestPopup()->GetPanel(), "i_am");
        ASSERT_NE(message, nullptr);
        // The blanks inside the message are dropped too, not just those around it.
        message->SetPlainText(" hello my friend ");
        click(screen->GetRequestPopup()->GetPanel()->FindByName("button_send_out"));
        // The popup closes after a refusal as well, so its closing does not show that the request
        // was taken. Only the notice count below does.
        ASSERT_TRUE(harness.stepUntil([&] { return !screen->GetRequestPopup()->IsOpen(); }));
        EXPECT_EQ(server.requestsTo("/rest/relation/beg.ashx").back().queryValue("remark"), "hellomyfriend");
        EXPECT_EQ(server.requestsTo("/rest/relation/beg.ashx").back().queryValue("uid"), "100");
        EXPECT_EQ(shell.friendNotices.size(), c.notices) << c.reply;
    }
}

// A user who already asked the signed-in user becomes a friend by asking back: the friend list is read
// again once the server took the request. Only that user's own open request counts.
TEST_F(FindUsers, AskingBackSomeoneWhoAskedRereadsTheFriendList) {
    answer(1, 0, 1);
    vqFriendSearchScene* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_NO_FATAL_FAILURE(search(screen, "ann"));
    server.on("GET", "/rest/relation/beg.ashx", vqtest::jsonReply(R"({"result":0})"));
    struct Case {
        const char* what;
        // Two places can show that the user asked: the notices the shell received and the requests
        // kept in the session. Either one is enough, as the two cases that expect a reread fill
        // only one of them each.
        std::vector<vqFriendNotice> notices;
        std::vector<vqFriendRequest> requests;
        bool rereads;
    };
    // Sets just the four fields the cases differ in or name; the rest keep their defaults. In the
    // table, type 2 with state 0 from user 100 is the one combination that leads to a reread.
    const auto request = [](int from, int type, int state, int tag) {
        vqFriendRequest r;
        r.oppUserId = from;
        r.askType = type;
        r.askState = state;
        r.tag = tag;
        return r;
    };
    const Case cases[] = {
        {"nobody asked", {}, {}, false},
        {"a request notice from the user", {{100, 1, 0, ""}}, {}, true},
        {"another kind of notice from the user", {{100, 1, 1, ""}}, {}, false},
        {"a request notice from someone else", {{200, 1, 0, ""}}, {}, false},
        {"an open request of the user", {}, {request(100, 2, 0, 0)}, true},
        {"an answered request of the user", {}, {request(100, 2, 1, 0)}, false},
        {"the own request to the user", {}, {request(100, 1, 0, 0)}, false},
        {"an open request of someone else", {}, {request(200, 2, 0, 0)}, false},
    };
    for (const Case& c : cases) {
        // receivedFriendNotices is what the screen reads, unlike friendNotices in the test above,
        // which records what it sent.
        shell.receivedFriendNotices = c.notices;
        session.friendRequests = c.requests;
        // One screen and one session serve all cases, so the calls of earlier cases must go, or an
        // old read would be counted here.
        session.calls.clear();
        ASSERT_NO_FATAL_FAILURE(tapAdd(screen, 100));
        ASSERT_TRUE(screen->GetRequestPopup()->IsOpen()) << c.what;
        const size_t sent = server.requestsTo("/rest/relation/beg.ashx").size();
        click(screen->GetRequestPopup()->GetPanel()->FindByName("button_send_out"));
        ASSERT_TRUE(harness.stepUntil([&] { return !screen->GetRequestPopup()->IsOpen(); })) << c.what;
        // Exactly one request went out, also where no reread is expected. A missing reread is
        // therefore a decision and not the result of a request that was never sent.
        EXPECT_EQ(server.requestsTo("/rest/relation/beg.ashx").size(), sent + 1) << c.what;
        // The count must be exactly one, so reading the list twice fails the cases that expect a
        // reread.
        const bool reread = std::count(session.calls.begin(), session.calls.end(), "read friends") == 1;
        EXPECT_EQ(reread, c.rereads) << c.what;
    }
}

TEST_F(FindUsers, AGroupJoinsAtOnceOrWithItsPasswordAndEndsInItsChat) {
    answer(0, 2, 0, 8);
    vqFriendSearchScene* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_NO_FATAL_FAILURE(search(screen, "club"));
    // The second group is chosen on purpose: the requests and the chat must carry 660002, the id
    // of the tapped row, and not that of the first result.
    ASSERT_NO_FATAL_FAILURE(tapAdd(screen, -660002));
    ASSERT_TRUE(screen->IsPasswordPanelShown());
    EXPECT_TRUE(server.requestsTo("/rest/chat/add.ashx").empty());

    server.on("GET", "/rest/chat/validc.ashx", vqtest::jsonReply(R"({"result":10002,"msg":"Wrong"})"));
    auto* edit = dynamic_cast<CLCEdit*>(named("i_am"));
    ASSERT_NE(edit, nullptr);
    // Unlike the message of a friend request, the password keeps its blank, and its "&" must
    // arrive as part of the value.
    edit->SetPlainText("x y&z");
    click(CLCBase::AsControl(named("determine")));
    // Waits for the message box and for the end of the waiting box. After a wrong password the
    // panel stays open for another try and no chat is opened.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty() && !dialogs.IsWaitingBoxShown(); }));
    EXPECT_EQ(server.requestsTo("/rest/chat/validc.ashx").back().queryValue("ps"), "x y&z");
    EXPECT_EQ(server.requestsTo("/rest/chat/validc.ashx").back().queryValue("zone_id"), "660002");
    EXPECT_TRUE(screen->IsPasswordPanelShown());
    EXPECT_TRUE(chat.chatSessions.empty());

    server.on("GET", "/rest/chat/validc.ashx", vqtest::jsonReply(R"({"result":0})"));
    // While holding is set, what the screen asks of the session stays in waiting until
    // answerAll(). That leaves time to add the joined zone, so that it is in the session when the
    // screen goes on.
    session.holding = true;
    click(CLCBase::AsControl(named("determine")));
    ASSERT_TRUE(harness.stepUntil([&] { return !session.waiting.empty(); }));
    session.addZone(660002, 301);
    session.answerAll();
    harness.step();
    EXPECT_EQ(shell.groupNotices, std::vector<std::string>{"660002 zone 660002 0"});
    // The chat takes the place of the search screen after joining, whereas a tap on the row of a
    // group already joined pushes it on top.
    EXPECT_EQ(chat.chatSessions, std::vector<std::string>{"660002 replace 0"});
}

TEST_F(FindUsers, RowTapsOpenThePersonPageTheChatOrTheGroupCard) {
    // With 660001 in the session and 660002 not, the same search gives both kinds of group row:
    // the first has no add button and opens its chat, the second opens the group card.
    session.addZone(660001, 301);
    answer(1, 2, 1);
    std::vector<int> pages;
    vqContactScreens screens = vqContactScreens::Get();
    screens.personPage = [&pages](int userId) {
        pages.push_back(userId);
        return cocos2d::CCScene::create();
    };
    vqScopedContactScreens scoped(screens);
    vqFriendSearchScene* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_NO_FATAL_FAILURE(search(screen, "g"));
    EXPECT_FALSE(shownIn(screen->GetList()->RowOf(-660001), "button_add_friends"));
    ASSERT_NO_FATAL_FAILURE(tapRow(screen, -660001));
    EXPECT_EQ(chat.chatSessions, std::vector<std::string>{"660001 push 0"});
    ASSERT_NO_FATAL_FAILURE(tapRow(screen, -660002));
    ASSERT_EQ(contacts.groupPages.size(), 1u);
    EXPECT_EQ(contacts.groupPages[0].zoneId, 660002);
    EXPECT_TRUE(contacts.groupPages[0].restricted);
    // Takes the group card's scene off again, so that the search screen is running when the user's
    // row is tapped. The chat before it needed no such step, as its recorder only notes the call.
    harness.director().popScene();
    harness.step();
    ASSERT_NO_FATAL_FAILURE(tapRow(screen, 100));
    EXPECT_EQ(pages, std::vector<int>{100});
}

}  // namespace
