/*
 * Drives the first design's live room through a test harness: each test enters a lesson, taps
 * controls or feeds the fake player and chat server, steps frames until the room has reacted, and
 * checks what it shows or sends. Requests and player calls are recorded in shared lists, which are
 * cleared before a step whose own calls matter. Waiting is done with stepUntil or until, because
 * replies and stream changes reach the room some frames later. Tests that enter several rooms
 * leave the screens between cases.
 */
#include "features/live/legacy/vqLiveLivingScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCSprite.h"
#include "features/live/legacy/vqLiveChatView.h"
#include "features/live/legacy/vqLiveData.h"
#include "features/live/legacy/vqLiveItemInfo.h"
#include "tests/features/live/LiveTestServices.h"
#include "tests/features/live/legacy/LegacyLiveRoomFixture.h"
#include "ui/scene/vqInputLayer.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/vqListViewCellNodeData.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace legacy_room_test;

TEST_F(LegacyLiveRoom, EnteringAsksTheLessonAndRegistersOnlyAFreeLessonAsJoined) {
    // The expected methods stand in alphabetical order because the sent ones are sorted before
    // comparing. A price of 0 adds "to_buy"; -1, no price known, and 500 don't. A meeting uses its
    // own two requests and shows tabs 4 to 6 in place of 1 to 3.
    const struct {
        int liveType;
        int32_t price;
        std::vector<std::string> methods;
        std::vector<int> tabs;
    } cases[] = {
        {vqLiveItemInfo::kCourse, 0, {"getLiveinfo", "to_buy"}, {0, 1, 2, 3}},
        {vqLiveItemInfo::kCourse, -1, {"getLiveinfo"}, {0, 1, 2, 3}},
        {vqLiveItemInfo::kCourse, 500, {"getLiveinfo"}, {0, 1, 2, 3}},
        {vqLiveItemInfo::kMeeting, 0, {"addmeetinguser", "getmeeting"}, {0, 4, 5, 6}},
    };
    for (const auto& c : cases) {
        {
            // Drops the calls of the case before. The inner block releases the mutex before the
            // room is entered and its calls are read.
            std::lock_guard<std::mutex> lock(mutex);
            calls.clear();
        }
        vqLiveLivingScene* room = enter(c.liveType, c.price);
        ASSERT_NE(nullptr, room);
        ASSERT_TRUE(harness.stepUntil([&] { return methods().size() >= c.methods.size(); }));
        // Reaching the expected count isn't enough: a few more frames give an unwanted request,
        // such as "to_buy" for a priced lesson, time to show up.
        harness.steps(3);
        std::vector<std::string> sent = methods();
        std::sort(sent.begin(), sent.end());
        EXPECT_EQ(c.methods, sent) << c.liveType << " " << c.price;
        EXPECT_EQ(c.tabs, shownTabs(room)) << c.liveType;
        EXPECT_TRUE(room->tabButton(0)->checked);
        EXPECT_EQ(vqLiveVideoV2::kQualityHigh, room->quality());
        // The next case must start without this room, or its requests and controls could mix with
        // the new ones.
        live_test::LeaveScreens(harness);
    }
}

TEST_F(LegacyLiveRoom, ASecondTapOnTheCheckedTabBuildsNothingAndAnotherTabIsTheOnlyOneChecked) {
    vqLiveLivingScene* room = enter(vqLiveItemInfo::kCourse, -1);
    ASSERT_NE(nullptr, room);
    // Entering has already built a page, so the checks count from here rather than from 0.
    const int builds = room->pageBuilds();
    click(room->tabButton(0));
    EXPECT_EQ(builds, room->pageBuilds());
    click(room->tabButton(3));
    EXPECT_EQ(builds + 1, room->pageBuilds());
    EXPECT_EQ(3, room->currentTab());
    for (int tab = 0; tab < vqLiveLivingScene::kTabCount; ++tab)
        EXPECT_EQ(tab == 3, room->tabButton(tab)->checked) << tab;
    click(room->tabButton(3));
    EXPECT_EQ(builds + 1, room->pageBuilds());
}

TEST_F(LegacyLiveRoom, AQualityOptionPlaysTheStreamAgainAtThatQualitysAddress) {
    vqLiveLivingScene* room = enter(vqLiveItemInfo::kCourse, -1);
    ASSERT_NE(nullptr, room);
    // The order of these steps matters, as an option's meaning depends on the quality now playing.
    // The room starts at high, where Button_112 gives the "_ld" stream; from there the same button
    // gives "_sd", and then Button_112_0 leads back to "_hd".
    const struct {
        const char* option;
        const char* url;
    } steps[] = {{"Button_112", "open rtmp://live.example/app/L1_ld"},
                 {"Button_112", "open rtmp://live.example/app/L1_sd"},
                 {"Button_112_0", "open rtmp://live.example/app/L1_hd"}};
    for (const auto& step : steps) {
        // Without this an opening from an earlier step, or from entering the room, could satisfy
        // the check.
        players.calls.clear();
        click(CLCBase::AsControl(room->FindControl(step.option)));
        EXPECT_TRUE(harness.stepUntil([&] { return players.Called(step.url); })) << step.url;
    }
}

// The lesson's introduction in its reply: one text part.
constexpr const char* kIntroduction =
    R"("att_tag":[{"att_type":2,"att_value":"{\"list\":[{\"type\":10,\"text\":\"Hello\"}]}"}],)";

// The page list's rows, as the list holds them.
std::vector<cocos2d::CCNode*> ListRows(vqLiveLivingScene* room) {
    // The pointers are borrowed from the list and serve to compare identity. A missing list gives
    // no rows, so the callers' size checks fail instead of the test crashing.
    std::vector<cocos2d::CCNode*> rows;
    auto* list = dynamic_cast<CLCListView*>(room->FindControl("ListView_5"));
    for (int row = 0; list && row < list->GetCellCount(); ++row)
        if (vqListViewCellNodeData* cell = list->GetCellAt(row))
            rows.push_back(cell->GetNode());
    return rows;
}

// An introduction page is made once and kept, closed by a blank a quarter of the title's text size high:
// coming back shows the same controls, not new ones (whose pictures and players would start again).
TEST_F(LegacyLiveRoom, AnIntroductionPageIsBuiltOnceAndKeptWithItsClosingBlank) {
    // The extra argument puts the introduction into the lesson's reply; it ends with a comma
    // because more members follow it there.
    vqLiveLivingScene* room = enter(vqLiveItemInfo::kCourse, -1, kNow - 60, kIntroduction);
    ASSERT_NE(nullptr, room);
    click(room->tabButton(1));
    const std::vector<cocos2d::CCNode*> page = ListRows(room);
    ASSERT_EQ(2u, page.size()) << "the text and the closing blank";
    auto* closing = dynamic_cast<CLCEmpty*>(page.back());
    ASSERT_NE(nullptr, closing);
    auto* title = dynamic_cast<CLCButton*>(room->FindControl("Button_top_z"));
    ASSERT_NE(nullptr, title);
    EXPECT_FLOAT_EQ(title->fontSize / 4, closing->spacerHeight);
    click(room->tabButton(2));
    ASSERT_EQ(1u, ListRows(room).size());
    EXPECT_EQ(nullptr, dynamic_cast<CLCEmpty*>(ListRows(room).front())) << "no teacher text: the note alone";
    click(room->tabButton(1));
    // Vectors of pointers are equal only if each row is the same object in the same place, so a
    // rebuilt page with equal text would fail.
    EXPECT_EQ(page, ListRows(room)) << "the same controls again";
}

// Each page's rows are laid out and shown: the introduction's text, and a note where there is nothing to
// show; no template of the layout is left standing under them.
TEST_F(LegacyLiveRoom, EveryPageShowsItsRowsAndNothingElse) {
    vqLiveLivingScene* room = enter(vqLiveItemInfo::kCourse, -1, kNow - 60, kIntroduction);
    ASSERT_NE(nullptr, room);
    auto* list = dynamic_cast<CLCListView*>(room->FindControl("ListView_5"));
    ASSERT_NE(nullptr, list);
    // Tab 0 is left out: its page is the chat, not rows of this list.
    for (int tab : {1, 2, 3}) {
        click(room->tabButton(tab));
        harness.step();
        cocos2d::CCNode* first = list->listView->GetNodeAt(0);
        ASSERT_NE(nullptr, first) << "tab " << tab;
        // A node runs only while it hangs in a running scene, so this tells a shown row from one
        // that was merely created.
        EXPECT_TRUE(first->isRunning()) << "tab " << tab;
        for (cocos2d::CCObject* child : *list->getChildren())
            EXPECT_EQ(list->listView, child) << "tab " << tab << ": only the list itself";
    }
}

// In a window wider than high the room's input bar takes its landscape form where the input area stood.
TEST_F(LegacyLiveRoom, InALandscapeWindowTheInputBarTakesItsLandscapeForm) {
    // The window is resized before entering, so the room is built for the wide shape from the
    // start.
    harness.resize(1920, 1080);
    vqLiveLivingScene* room = enter(vqLiveItemInfo::kCourse, -1);
    ASSERT_NE(nullptr, room);
    ASSERT_NE(nullptr, room->inputBar());
    EXPECT_TRUE(room->inputBar()->IsSecondLayout());
    EXPECT_FLOAT_EQ(0, room->inputBar()->getPositionX()) << "the layout's input area stands at the left edge";
}

// While a broken stream waits for its next try the turning picture stands over the overlay that says why.
TEST_F(LegacyLiveRoom, TheTurningPictureShowsOverTheOverlayWhileTheStreamIsRetried) {
    vqLiveLivingScene* room = enter(vqLiveItemInfo::kCourse, -1);
    ASSERT_NE(nullptr, room);
    ASSERT_TRUE(harness.stepUntil([&] { return room->videoStarted(); }));
    // Breaks the playing stream. The first retry waits 5 seconds, and reaching that delay shows
    // that the room has noticed the error.
    players.state.error = true;
    ASSERT_TRUE(harness.stepUntil([&] { return room->retryDelay() == 5; }));
    ASSERT_TRUE(room->isWaitingSpriteShown());
    cocos2d::CCNode* overlay = room->FindControl("bg");
    ASSERT_TRUE(overlay && overlay->isVisible());
    // Only the overlay's siblings are searched, since z orders can be compared only between
    // children of one parent.
    cocos2d::CCNode* spinner = nullptr;
    for (cocos2d::CCObject* child : *overlay->getParent()->getChildren())
        if (auto* sprite = dynamic_cast<cocos2d::CCSprite*>(child))
            spinner = sprite;
    ASSERT_NE(nullptr, spinner) << "beside the overlay, not under it in the picture area";
    EXPECT_GT(spinner->getZOrder(), overlay->getZOrder());
    // It turns in the middle of the picture, the overlay's text below it.
    EXPECT_NEAR(live_test::ScreenBox(spinner).getMidY(), live_test::ScreenBox(overlay).getMidY(), 1);
    cocos2d::CCNode* text = room->FindControl("describe01");
    ASSERT_NE(nullptr, text);
    EXPECT_FALSE(live_test::CoverEachOther(text, spinner));
    // Y grows upwards, so text below the picture has its top edge under the picture's bottom edge.
    EXPECT_LT(live_test::ScreenBox(text).getMaxY(), live_test::ScreenBox(spinner).getMinY());
}

// The server's clock is whole seconds: one second past the start is past it.
TEST_F(LegacyLiveRoom, ABrokenStreamSaysWhyByTheServersClockAndIsOpenedAgainAfterAGrowingDelay) {
    // The start time alone picks the text for the same error: one second ago is "broken", thirty
    // seconds ahead is "waiting".
    const struct {
        int64_t begin;
        const char* text;
    } cases[] = {{kNow - 1, "broken"}, {kNow + 30, "waiting"}};
    for (const auto& c : cases) {
        vqLiveLivingScene* room = enter(vqLiveItemInfo::kCourse, -1, c.begin);
        ASSERT_NE(nullptr, room);
        ASSERT_TRUE(harness.stepUntil([&] { return room->videoStarted(); }));
        // The begin times above are relative to kNow, so they mean what they say only if the
        // room's clock shows kNow.
        EXPECT_EQ(kNow, room->serverTime());
        // The second break in a row must wait 10 seconds, not 5 again.
        for (int32_t delay : {5, 10}) {
            players.state.error = true;
            ASSERT_TRUE(harness.stepUntil([&] { return room->retryDelay() == delay; })) << delay;
            EXPECT_EQ(c.text, room->statusText()) << c.begin;
            players.calls.clear();
            // Looks half a second before and half a second after the moment: for a delay of 5,
            // nothing is opened at 4.5 seconds and the stream is opened by 5.5.
            harness.advance(static_cast<float>(delay) - 0.5f);
            EXPECT_FALSE(players.Called("open rtmp://live.example/app/L1_hd")) << "not before " << delay;
            // No frame is due while the stream is opened again, so this attempt brings no picture;
            // the next round then expects the longer delay.
            players.state.frameDue = false;
            harness.advance(1);
            EXPECT_TRUE(players.Called("open rtmp://live.example/app/L1_hd")) << delay;
            players.state.frameDue = true;
        }
        // The error is cleared before stopping, so that the stop itself, not a stream still
        // broken, is what keeps the player quiet.
        players.state.error = false;
        players.calls.clear();
        room->stopLesson();
        EXPECT_EQ("ended", room->statusText());
        // Longer than either delay seen above, so a retry left pending by the stop would have
        // fired by now.
        harness.advance(31);
        EXPECT_FALSE(players.Called("open rtmp://live.example/app/L1_hd"))
            << "a stopped lesson stays stopped";
        live_test::LeaveScreens(harness);
    }
}

// Records from users and lines from the server take different ways into the room. This follows
// both, ending with the stop because nothing can be checked in a running lesson after it.
TEST_F(LegacyLiveRoomChat, EveryRecordIsPlainTextAndAServersStopEndsTheLesson) {
    vqLiveLivingScene* room = enterChat();
    ASSERT_NE(nullptr, room);
    ASSERT_NE(nullptr, room->chatView()->getParent()) << "the chat page is the first";
    EXPECT_NE(nullptr, room->inputBar()->getParent());
    EXPECT_FALSE(room->showsBarrage());
    // The chat line joins name and text with ":", the barrage with ": ". A record sent by the
    // user's own id is shown without a name and adds no barrage comment.
    const struct {
        uint8_t command;
        const char* text;
        const char* name;
        uint32_t sender;
        const char* line;
        const char* barrage;  // "" for none
    } cases[] = {
        {51, "hi all", "Ann", 9, "Ann:hi all", "Ann: hi all"},
        {51, "my echo", "Me", live_test::kUserId, "my echo", ""},
        // A second-design room's gift in the same chat is only its text here.
        {60, R"(<zo_chat_ext>{"Type":"gift","Name":"Rose"})", "Ann", 9,
         R"(Ann:<zo_chat_ext>{"Type":"gift","Name":"Rose"})",
         R"(Ann: <zo_chat_ext>{"Type":"gift","Name":"Rose"})"},
    };
    for (const auto& c : cases) {
        // Comments are counted in the hub, which collects them even though this room doesn't show
        // the barrage. The count is taken before sending so that each record is judged by its own
        // effect.
        const size_t flown = hub->barrage().comments().size();
        sendUserRecord(c.command, c.text, c.name, c.sender);
        // Only the end of the line is compared, so whatever the chat view puts in front of it
        // doesn't matter.
        ASSERT_TRUE(until([&] { return endsWith(lastLine(room), c.line); }))
            << c.text << " shows " << lastLine(room);
        if (*c.barrage) {
            ASSERT_EQ(flown + 1, hub->barrage().comments().size()) << c.text;
            EXPECT_EQ(c.barrage, hub->barrage().comments().back().text);
        } else {
            EXPECT_EQ(flown, hub->barrage().comments().size()) << c.text;
        }
    }
    sendServerLine("Welcome");
    ASSERT_TRUE(until([&] { return endsWith(lastLine(room), "Welcome"); }));
    // A leading backquote turns a server line into a command: this one sets the viewer count, and
    // "`stop" below ends the lesson. "Welcome", without it, was an ordinary chat line.
    sendServerLine("`user_count=12");
    ASSERT_TRUE(until([&] { return room->viewerCount() == 12; }));
    sendServerLine("`stop");
    ASSERT_TRUE(until([&] { return room->isStopped(); }));
    EXPECT_EQ("ended", room->statusText());
}

TEST_F(LegacyLiveRoomChat, AMeetingsMembersAreAskedOnceTheirTabOpensAndFollowWhoIsOnline) {
    // The answer is set before the room is entered, so it is ready whenever the tab asks for it.
    answer("get_meetingmember", R"({"c":200,"v":{"v1":[1,2,3]}})");
    vqLiveLivingScene* room = enterChat(vqLiveItemInfo::kMeeting);
    ASSERT_NE(nullptr, room);
    click(room->tabButton(vqLiveLivingScene::kMembersTab));
    using Page = std::vector<std::string>;
    // Nobody is known to be online yet, so all three members are offline, and the empty online
    // group has no heading.
    ASSERT_TRUE(until([&] { return page(room) == Page{"offline 3", "1 2 3"}; })) << page(room).size();
    // Member 3 moves to the online group, leaving 1 and 2 offline. User 9 isn't among the members
    // read but is still listed and counted as online.
    sendServerLine("`user_list=[3,9]");
    ASSERT_TRUE(until([&] {
        return page(room) == Page{"offline 2", "1 2", "online 2", "3 9"};
    })) << page(room).size();
    // Each comparison adds 0 or 1. The online list above changed the page without a second
    // request.
    int asks = 0;
    for (const live_test::LessonCall& call : recordedCalls())
        asks += call.method == "get_meetingmember";
    EXPECT_EQ(1, asks) << "read once, then only shown again";
}

// A tap on a tab, the checked chat tab too, folds the input bar and takes its keyboard: what is typed then
// goes nowhere, and the text typed before stays in the bar, shown as ready to send.
TEST_F(LegacyLiveRoomChat, ATapOnATabTakesTheKeyboardFromTheInputBar) {
    vqLiveLivingScene* room = enterChat();
    ASSERT_NE(nullptr, room);
    CLCEdit* field = room->inputBar()->GetTextField();
    ASSERT_NE(nullptr, field);
    // Tab 0 is already checked, so its tap changes no page and must still take the keyboard; tab 1
    // takes the bar's page away as well.
    for (int tab : {0, 1}) {
        field->Focus();
        harness.typeText("ab");
        harness.step();
        click(room->tabButton(tab));
        harness.typeText("cd");
        harness.step();
        EXPECT_STREQ("ab", field->GetText()) << "after a tap on tab " << tab;
        // After tab 1 the chat page has to come back before the bar can be found in the room
        // again.
        click(room->tabButton(0));
        ASSERT_NE(nullptr, room->inputBar()->getParent());
        EXPECT_TRUE(room->inputBar()->GetSendButton()->isVisible());
        // Otherwise the second round would start with "ab" in the field and end with "abab".
        room->inputBar()->ClearText();
    }
}

}  // namespace
