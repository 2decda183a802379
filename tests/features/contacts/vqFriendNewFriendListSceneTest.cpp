/*
 * Drives the friend requests screen from the outside, with touches, fake server replies and a
 * recording shell, and checks what its rows show and what it sends. Each test fills
 * session.friendRequests first and then calls open(), since the list is checked right after the
 * screen comes up. Taps and drags go through the harness in world coordinates, while click() fires
 * a button's event directly. Server work finishes over several steps, so the tests step until a
 * condition holds before they check results.
 */
#include "features/contacts/requests/vqFriendNewFriendListScene.h"

#include "app/public/vqShellServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/contacts/requests/vqFriendNewFriendListView.h"
#include "features/contacts/vqContactScreens.h"
#include "runtime/vqEventIds.h"
#include "testing/FakeHttpServer.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cocos2d::CCPoint;
using View = vqFriendNewFriendListScene::vqFriendNewFriendListView;

// The shell as the requests screen tells it: notices emptied and friends told of an accept.
class RequestsShell : public vqShellServices {
public:
    void ClearFriendNotices() override { ++cleared; }
    bool SendFriendNotify(int target, int begId, int userId, int tag, const char*) override {
        notified.push_back({target, begId, userId, tag});
        return true;
    }
    // Keeps the four numbers of one call; the text argument is dropped.
    struct Notify {
        int target, begId, userId, tag;
    };
    int cleared = 0;
    std::vector<Notify> notified;
};

// Signs in as user 7, so a request whose second value is 7 was sent by this user. Unless a test
// registers another reply, the server accepts every change to a request.
class FriendRequests : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        // A fatal failure inside startSignedIn only leaves that function; the macro makes it end
        // SetUp too.
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(7, "Tom")));
        vqtest::CannedReply ok{200, "application/json", R"({"result":0})"};
        server.on("GET", "/rest/relation/act.ashx", ok);
    }
    // Returns null when no scene was made or its user object is not the screen, so callers assert
    // on the result. ASSERT macros need a void function, hence EXPECT and an explicit return here.
    vqFriendNewFriendListScene* open() {
        below = runScene();
        cocos2d::CCScene* scene = vqFriendNewFriendListScene::scene();
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.steps(2);
        return dynamic_cast<vqFriendNewFriendListScene*>(scene->getUserObject());
    }
    // Lists the request ids in display order. A row carries its id as the user data pointer's
    // value, not as a pointer to anything, so it is cast back to a number.
    static std::vector<int> shownRequests(View* list) {
        std::vector<int> ids;
        for (int i = 0; i < list->GetCellCount(); ++i)
            if (CLCBase* row = CLCBase::AsControl(list->GetNodeAt(i)))
                ids.push_back(static_cast<int>(reinterpret_cast<intptr_t>(row->getUserData())));
        return ids;
    }
    // Searches only the front part of the row, so a missing front or a missing part counts as not
    // shown.
    static bool shown(CLCBase* row, const char* name) {
        CLCBase* front = row->FindByName(View::kFront);
        CLCBase* part = front ? front->FindByName(name) : nullptr;
        return part && part->isVisible();
    }
    static CCPoint middleOf(cocos2d::CCNode* row) {
        const cocos2d::CCSize size = row->getContentSize();
        return row->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
    }
    // Swipes left by dx in four equal moves: 300 gives steps at 75, 150, 225 and 300. The start
    // point is taken once because the row itself may move under the finger. The final wait gives
    // the row time to settle open or closed.
    void drag(CLCBase* row, float dx) {
        const CCPoint from = middleOf(row);
        harness.touchBegin(from);
        for (int i = 1; i <= 4; ++i)
            harness.touchMove(CCPoint(from.x - dx * i / 4, from.y));
        harness.touchEnd(CCPoint(from.x - dx, from.y));
        harness.advance(0.3f);
    }
    // Bypasses hit testing, so it reaches a button even when something covers it or it is hidden.
    // A missing button ends only this helper, not the calling test.
    void click(CLCBase* row, const char* name) {
        auto* button = dynamic_cast<CLCButton*>(row->FindByName(name));
        ASSERT_NE(button, nullptr) << name;
        button->event.Fire(CLCButton::kEventClicked, button, nullptr);
        harness.step();
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    RequestsShell shell;
    // Declared after shell, so it is destroyed first, while the shell it refers to still exists.
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
    cocos2d::CCScene* below = nullptr;
};

TEST_F(FriendRequests, RowsShowTheRequestsNewestFirstWithTheirStateAndACutMessage) {
    const std::string fifty(50, 'a');
    // The seventh value sets the order: 300, 200, 150, 100. Request 5 has the highest, 400, but
    // its sixth value is 4, the deleted mark, so it must not appear.
    session.friendRequests = {
        {1, 7, 20, 1, 0, 0, 100, "sent"},     {2, 21, 21, 2, 0, 0, 300, fifty + "b"},
        {3, 22, 22, 2, 1, 1, 200, fifty},     {4, 23, 23, 2, 2, 0, 150, "no"},
        {5, 24, 24, 2, 0, 4, 400, "deleted"},
    };
    vqFriendNewFriendListScene* screen = open();
    ASSERT_NE(screen, nullptr);
    View* list = screen->GetList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(shell.cleared, 1) << "opening empties the friend notices";
    EXPECT_EQ(shownRequests(list), (std::vector<int>{2, 3, 4, 1}));
    struct Case {
        // Each row shows exactly one of the four states. The messages test both sides of the
        // limit: 51 characters are cut to 50 plus dots, exactly 50 stay whole.
        int askId;
        bool add, waiting, added, refused;
        std::string message;
    } cases[] = {
        {2, true, false, false, false, fifty + "..."},
        {3, false, false, true, false, fifty},
        {4, false, false, false, true, "no"},
        {1, false, true, false, false, "sent"},
    };
    for (const Case& c : cases) {
        CLCBase* row = list->RowOf(c.askId);
        ASSERT_NE(row, nullptr) << c.askId;
        EXPECT_EQ(shown(row, "button_add_friends"), c.add) << c.askId;
        EXPECT_EQ(shown(row, "apply"), c.waiting) << c.askId;
        EXPECT_EQ(shown(row, "been_added"), c.added) << c.askId;
        EXPECT_EQ(shown(row, "rejected"), c.refused) << c.askId;
        auto* message = dynamic_cast<CLCText*>(row->FindByName("_UserSchool"));
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->text, c.message) << c.askId;
    }
}

TEST_F(FriendRequests, AcceptingAnOpenRequestTurnsItsRowAddedAndTellsTheSender) {
    // Request 8 was received and starts with tag 2, so accepting gives 2 without bit 1, plus bit
    // 0, which is 1. Request 9 was sent by user 7 and must not be acceptable.
    session.friendRequests = {{8, 30, 30, 2, 0, 2, 100, "hi"}, {9, 7, 31, 1, 0, 0, 90, "mine"}};
    vqFriendNewFriendListScene* screen = open();
    ASSERT_NE(screen, nullptr);
    View* list = screen->GetList();
    click(list->RowOf(9), "button_add_friends");
    EXPECT_TRUE(server.requestsTo("/rest/relation/act.ashx").empty()) << "a sent request is not accepted";

    // The user's tap on the button.
    harness.tap(middleOf(list->RowOf(8)->FindByName("button_add_friends")));
    // Waits for both the waiting notice to go and the session to record the accept; the row and
    // the shell are checked only after that.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown && !session.accepted.empty(); }));
    const auto sent = server.requestsTo("/rest/relation/act.ashx");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].queryValue("uid"), "30");
    EXPECT_EQ(sent[0].queryValue("tag"), "1") << "bit 1 cleared, bit 0 set";
    ASSERT_EQ(shell.notified.size(), 1u);
    EXPECT_EQ(shell.notified[0].target, 30);
    EXPECT_EQ(shell.notified[0].begId, 8);
    EXPECT_EQ(shell.notified[0].tag, 1);
    CLCBase* row = list->RowOf(8);
    EXPECT_TRUE(shown(row, "been_added"));
    EXPECT_FALSE(shown(row, "button_add_friends"));
}

TEST_F(FriendRequests, ASwipeOpensTheDeleteButtonAndAConfirmedDeleteRemovesTheRow) {
    session.friendRequests = {{8, 30, 30, 2, 0, 0, 100, "hi"}, {9, 31, 31, 2, 1, 1, 90, "old"}};
    vqFriendNewFriendListScene* screen = open();
    ASSERT_NE(screen, nullptr);
    View* list = screen->GetList();
    drag(list->RowOf(8), 40);
    EXPECT_EQ(list->GetOpenRequest(), 0) << "a short move springs back";
    // Fired directly because a touch would land on the front of the closed row.
    click(list->RowOf(8), "button_delete_friends");
    EXPECT_TRUE(dialogs.boxes.empty()) << "a covered delete button does nothing";

    drag(list->RowOf(8), 300);
    ASSERT_EQ(list->GetOpenRequest(), 8);
    // The next touch only closes the open row.
    harness.tap(middleOf(list->RowOf(9)));
    harness.advance(0.3f);
    EXPECT_EQ(list->GetOpenRequest(), 0);
    EXPECT_EQ(harness.director().getRunningScene()->getUserObject(), screen) << "no page opened";

    drag(list->RowOf(8), 300);
    // The user's tap on the uncovered button: the list closes the row and the button asks.
    CLCBase* remove = list->RowOf(8)->FindByName("button_delete_friends");
    ASSERT_NE(remove, nullptr);
    harness.tap(middleOf(remove));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    dialogs.press(vqtest::DialogAnswer::Ok);
    // The row goes only after the confirmed request has been answered, so this steps until request
    // 9 alone is left.
    ASSERT_TRUE(harness.stepUntil([&] { return shownRequests(list) == std::vector<int>{9}; }));
    const auto sent = server.requestsTo("/rest/relation/act.ashx");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].queryValue("uid"), "30");
    // Request 8 had tag 0, and deleting sets bit 2, which gives 4.
    EXPECT_EQ(sent[0].queryValue("tag"), "4");
}

TEST_F(FriendRequests, ARefusedDeleteKeepsTheRowAndATapOpensTheOtherUsersPage) {
    // Takes the place of the accepting reply from SetUp for the same path; a result other than 0
    // is a refusal.
    server.on("GET", "/rest/relation/act.ashx",
              vqtest::CannedReply{200, "application/json", R"({"result":3,"msg":"No"})"});
    session.friendRequests = {{8, 30, 30, 2, 0, 0, 100, "hi"}};
    std::vector<int> pages;
    // Starts from a copy of the current screens and replaces one entry, so the others keep
    // working. The stub records the id it is given and returns an empty scene.
    vqContactScreens screens = vqContactScreens::Get();
    screens.personPage = [&](int userId) {
        pages.push_back(userId);
        return cocos2d::CCScene::create();
    };
    vqScopedContactScreens scoped(screens);
    vqFriendNewFriendListScene* screen = open();
    ASSERT_NE(screen, nullptr);
    View* list = screen->GetList();
    drag(list->RowOf(8), 300);
    click(list->RowOf(8), "button_delete_friends");
    dialogs.press(vqtest::DialogAnswer::Ok);
    // The confirm question is one box; the second appears once the refusal has come back.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown && dialogs.boxes.size() >= 2; }));
    EXPECT_EQ(shownRequests(list), std::vector<int>{8});
    EXPECT_EQ(session.friendRequests.size(), 1u);

    // The first tap closes the open row; the second (elsewhere, so not a double tap) opens the page.
    harness.tap(middleOf(list->RowOf(8)));
    harness.advance(0.3f);
    // Moved 200 to the left of the first tap but still on the same row.
    harness.tap(middleOf(list->RowOf(8)) + CCPoint(-200, 0));
    harness.step();
    EXPECT_EQ(pages, std::vector<int>{-30}) << "not a friend: the negative id";
}

}  // namespace
