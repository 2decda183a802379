/*
 * Runs the legacy lesson list against canned server replies and checks the requests it sends, the
 * cells it builds and the screens its buttons open. A test sets the answers first, then opens the
 * home in a mode and tab, and steps frames until the expected calls or cells appear. Drafts come
 * from the shared hub instead of the server. Broadcast tests swap in a platform whose streamer can
 * be switched on and off, and advance the clock past the home's periodic looks at it. Screens the
 * home would open are replaced by factories that have to be unset before the test ends.
 */
#include "features/live/legacy/vqLiveHomeScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/live/legacy/vqLiveCellNode.h"
#include "app/public/vqShellServices.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/live/legacy/vqLiveBroadcastStart.h"
#include "features/live/legacy/vqLiveData.h"
#include "features/live/legacy/vqLegacyLiveScreens.h"
#include "runtime/CPlatformInterface.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"
#include "tests/features/live/legacy/LegacyLiveFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Short texts with known formats, so a cell's line can be compared exactly: "in " followed by "%d
// h %d min" gives "in 3 h 20 min".
constexpr const char* kHomeTexts = R"({"RscStrings":{"livevideo_reading_list":"No lessons",
  "livevideo_retain_time":"in ","livevideo_start_time":"at ","livevideo_time_hoursec":"%d h %d min",
  "livevideo_time_minonly":"%d min","livevideo_time_format":"%04d-%02d-%02d %02d:%02d","common_yuan":" coins"},
  "MsgStrings":{}})";

// The reply that the home reads before asking for lessons. The three numbers are flags in v2; the
// one filter in v1 stays the same.
std::string FilterKeys(int newLive, int newMeeting, int super) {
    return R"({"c":200,"v":{"v1":[{"filter_type":3,"filter_key":2,"filter_value":"On air"}],"v2":{"super":)" +
           std::to_string(super) + R"(,"newlive":)" + std::to_string(newLive) + R"(,"newmeeting":)" +
           std::to_string(newMeeting) + "}}}";
}

// A list page of lessons "<id>:<price>" starting at begin.
std::string Page(const std::vector<std::string>& lessons, int64_t begin = 1700003600) {
    std::string body = R"({"c":200,"v":{"v1":[)";
    for (size_t i = 0; i < lessons.size(); ++i) {
        // An entry needs its colon. Without one, both substrings would be the whole entry, and the
        // id would be written unquoted as the price. "L1:500" gives id "L1", name "Lesson L1" and
        // price 500.
        const size_t colon = lessons[i].find(':');
        // The default begin is 3600 s after the page's timestamp of 1700000000, so a lesson is
        // still ahead when listed, and it lasts an hour.
        body += (i ? "," : "") + std::string(R"({"basic_tag":{"id":")") + lessons[i].substr(0, colon) +
                R"(","name":"Lesson )" + lessons[i].substr(0, colon) + R"(","begin_t":)" +
                std::to_string(begin) + R"(,"end_t":)" + std::to_string(begin + 3600) +
                R"(,"live_state":1},"live_price":)" + lessons[i].substr(colon + 1) +
                R"(,"timestamp":1700000000})";
    }
    return body + "]}}";
}

class LegacyLiveHome : public live_test::LegacyLiveFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LegacyLiveFixture::SetUp());
        installTextTables(kHomeTexts);
        runScene();
        hub = new vqLiveData();
        // Answers must be in place before a home opens, as opening it starts the requests. Both
        // create flags are on and supervising is off.
        answer("getfilterkey", FilterKeys(1, 1, 0));
        // Each list starts out as a valid empty page, so a test replaces just the one it looks at.
        for (const char* list : {"livelist", "meetinglist", "mylivelist", "usermeetinglist"})
            answer(list, Page({}));
    }
    void TearDown() override {
        // The home was opened on the hub, so it is popped and given two frames to go before the
        // hub is released.
        cocos2d::CCDirector::sharedDirector()->popToRootScene();
        harness.steps(2);
        hub->release();
        LegacyLiveFixture::TearDown();
    }
    // Pushes a home on top of whatever is shown, so a test may open several in turn. Modes 3 and 4
    // with tab 1 show the drafts of courses and of meetings.
    vqLiveHomeScene* open(int mode, int tab = 0) {
        cocos2d::CCScene* scene = vqLiveHomeScene::scene(hub, mode, tab);
        EXPECT_NE(nullptr, scene);
        if (!scene)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        return static_cast<vqLiveHomeScene*>(scene->getUserObject());
    }
    // The parameters of the calls to one method, in the order sent, counted from the start of the
    // test.
    std::vector<std::string> sentTo(const std::string& method) {
        std::vector<std::string> out;
        for (const live_test::LessonCall& call : recordedCalls())
            if (call.method == method)
                out.push_back(call.v);
        return out;
    }
    // Counts from the start of the test, not from the last wait, and more calls than asked for
    // also satisfy it.
    bool waitForCalls(const std::string& method, size_t count) {
        return harness.stepUntil([&] { return sentTo(method).size() >= count; });
    }
    // The cells of the list, row by row.
    std::vector<vqLiveHomeScene::vqLiveCellNode*> cells(vqLiveHomeScene* home) {
        std::vector<vqLiveHomeScene::vqLiveCellNode*> out;
        CListView* list = home->list()->listView;
        for (int i = 0; i < list->GetCellCount(); ++i) {
            // Has the row built before it is read, so rows that have not been scrolled into view
            // are included.
            list->LoadCellAt(i);
            cocos2d::CCNode* row = list->GetNodeAt(i);
            // A row is either a cell itself or a holder with cells under tags 1 and 2. A missing
            // row or an empty second place is null, which dynamic_cast passes on as null, so it is
            // skipped.
            for (cocos2d::CCNode* node :
                 {row, row ? row->getChildByTag(1) : nullptr, row ? row->getChildByTag(2) : nullptr})
                if (auto* cell = dynamic_cast<vqLiveHomeScene::vqLiveCellNode*>(node))
                    out.push_back(cell);
        }
        return out;
    }
    std::string text(CLCBase* root, const char* name) {
        auto* label = FindChildAs<CLCText>(root, name);
        // "?" sets a missing label apart from one that is there but empty.
        return label ? label->GetDisplayText() : "?";
    }

    vqLiveData* hub = nullptr;
};

TEST_F(LegacyLiveHome, AFullPageOfPricedLessonsWithoutPaymentsLoadsTheNextPageAtOnce) {
    // With payments off, priced lessons are kept out of the list, so a full page of them leaves
    // nothing to show.
    app.GetAppSwitches().paymentsEnabled = false;
    // Every page the fake gives is full of priced lessons: each asks for the next at once.
    answer("livelist", Page({"L1:500", "L2:100", "L3:1", "L4:900"}));
    vqLiveHomeScene* home = open(0);
    ASSERT_TRUE(waitForCalls("livelist", 2));
    const std::vector<std::string> pages = sentTo("livelist");
    // The two requests differ in v1 alone, the page number, which goes from 1 to 2.
    EXPECT_EQ(R"({"v1":1,"v2":4,"v3":0,"v8":1068,"v9":0})", pages[0]);
    EXPECT_EQ(R"({"v1":2,"v2":4,"v3":0,"v8":1068,"v9":0})", pages[1]);
    EXPECT_EQ(1u, sentTo("getfilterkey").size()) << "keys first, then the list";
    EXPECT_TRUE(cells(home).empty());
    // Paging goes on for as long as frames are stepped, so the page has a lower bound and no exact
    // value.
    EXPECT_GE(home->page(), 2);
}

TEST_F(LegacyLiveHome, CellsShowTheTimeLeftOrTheStartAndThePriceOnTheCover) {
    // A fixed clock makes the time left depend on the cases alone.
    SetLegacyLiveServerTime(1700000000);
    struct Case {
        const char* name;
        int64_t begin;
        int32_t price;
        const char* time;
        const char* fare;
    };
    // Worked values: 12 * 60 + 30 s shows as "in 12 min", the odd seconds being dropped, and a
    // price of 1250 shows as 12.5 coins, so prices are in hundredths. Two days ahead or already
    // past gives the start time instead. Prices of 0 and -1 show no fare at all.
    const Case cases[] = {
        {"three hours twenty ahead", 1700000000 + 3 * 3600 + 20 * 60, 1200, "in 3 h 20 min", "12 coins"},
        {"twelve minutes ahead", 1700000000 + 12 * 60 + 30, 1250, "in 12 min", "12.5 coins"},
        {"two days ahead", 1700000000 + 2 * 86400, 0, "at ", nullptr},
        {"started but still waiting", 1700000000 - 600, -1, "at ", nullptr},
    };
    for (const Case& c : cases) {
        vqLiveItemInfo draft;
        draft.name = c.name;
        draft.beginT = c.begin;
        draft.livePrice = c.price;
        ASSERT_TRUE(hub->saveDraft(&draft));
    }
    vqLiveHomeScene* home = open(3, 1);
    const std::vector<vqLiveHomeScene::vqLiveCellNode*> shown = cells(home);
    ASSERT_EQ(4u, shown.size());
    for (vqLiveHomeScene::vqLiveCellNode* cell : shown) {
        const std::string name = cell->record()->name;
        SCOPED_TRACE(name);
        // Cells are matched to cases by name, so the test does not depend on the order in which
        // drafts are listed. The search is bound to succeed as long as the list holds nothing but
        // these drafts.
        const Case& c =
            *std::find_if(std::begin(cases), std::end(cases), [&](const Case& k) { return name == k.name; });
        // Position 0 means that the label starts with the expected text. For start times just the
        // "at " is compared, which keeps the test independent of the machine's time zone.
        EXPECT_EQ(0u, text(cell, "Label_25").find(c.time)) << text(cell, "Label_25");
        EXPECT_EQ(c.fare != nullptr, cell->FindByName("fare_rmb")->isVisible());
        if (c.fare) {
            EXPECT_EQ(c.fare, text(cell->FindByName("fare_rmb"), "Label_108"));
        }
    }
    EXPECT_TRUE(sentTo("mylivelist").empty()) << "the draft tab lists the drafts only";
}

// A name too long for one line wraps: the cell grows by the lines it adds, above its cover.
TEST_F(LegacyLiveHome, ALongNameGrowsItsCellAboveTheCover) {
    for (const char* name : {"Tides",
                             "Tides, the moon and the sea: why the water comes and goes twice a day "
                             "along every coast of the world, and what the sailors make of it"}) {
        vqLiveItemInfo draft;
        draft.name = name;
        // Both drafts share one far-off start, so their cells differ in nothing but the name.
        draft.beginT = 2000000000;
        ASSERT_TRUE(hub->saveDraft(&draft));
    }
    vqLiveHomeScene* home = open(3, 1);
    const std::vector<vqLiveHomeScene::vqLiveCellNode*> shown = cells(home);
    ASSERT_EQ(2u, shown.size());
    // "Tides" has 5 characters, so a limit of 10 tells the two apart whichever comes first.
    vqLiveHomeScene::vqLiveCellNode* longer = shown[0]->record()->name.size() > 10 ? shown[0] : shown[1];
    vqLiveHomeScene::vqLiveCellNode* shorter = longer == shown[0] ? shown[1] : shown[0];
    const float grow = longer->getContentSize().height - shorter->getContentSize().height;
    EXPECT_GT(grow, 1);
    // The frame has to grow by exactly as much as the cell, or a gap or an overlap would appear.
    EXPECT_FLOAT_EQ(grow, longer->FindByName("Panel_kuang")->getContentSize().height -
                              shorter->FindByName("Panel_kuang")->getContentSize().height);
    // Heights count from the cell's bottom. A cover that keeps its distance from the top of a cell
    // that is taller by grow must therefore sit higher by grow.
    EXPECT_FLOAT_EQ(shorter->FindByName("Panel_video")->getPositionY() + grow,
                    longer->FindByName("Panel_video")->getPositionY())
        << "the cover keeps its place under the title";
}

TEST_F(LegacyLiveHome, AnEmbeddedListHasNoFilterBarNoTitleAndNoTopButtonsButStillAsksForTheKeys) {
    CLCLayout* parent = CLCLayout::CreateClear(cocos2d::CCSize(900, 1200));
    cocos2d::CCDirector::sharedDirector()->getRunningScene()->addChild(parent);
    // The mode 9 is out of range and falls back to 0. The numbers 1133 and 255 come back in the
    // request below as v8 and v9.
    vqLiveHomeScene* home = vqLiveHomeScene::createEmbedded(parent, 1133, 255, 9);
    ASSERT_NE(nullptr, home);
    EXPECT_EQ(0, home->mode()) << "a mode outside 0 ... 4";
    EXPECT_EQ(parent, home->getParent());
    ASSERT_TRUE(waitForCalls("livelist", 1));
    EXPECT_EQ(1u, sentTo("getfilterkey").size());
    EXPECT_EQ(R"({"v1":1,"v2":4,"v3":0,"v8":1133,"v9":255})", sentTo("livelist")[0]);
    EXPECT_FALSE(named("Panel_zhuangtai", home)->isVisible());
    for (const char* gone : {"top_menu", "Panel_5_", "Button_nenlive", "Button_my", "Button_supervise"})
        EXPECT_EQ(nullptr, named(gone, home)) << gone;
    // The view, not the rows' extent: the first page may have arrived meanwhile.
    const cocos2d::CCSize list = home->list()->GetViewSize();
    // The list has to fit its 1200-high parent and yet fill more than 1000 of it.
    EXPECT_LE(list.height, 1200);
    EXPECT_GT(list.height, 1000) << "the list takes the filter bar's room";
    // This home lives in the root scene, which popToRootScene leaves standing, so it is taken out
    // here, before TearDown releases the hub.
    parent->removeFromParent();
}

// The draft tab lists the stored drafts of its kind, two to a row on a wide window, and says so when there are none.
TEST_F(LegacyLiveHome, TheDraftTabListsItsKindsDraftsTwoToARowOrSaysThereAreNone) {
    for (const char* name : {"First", "Second", "Third"}) {
        vqLiveItemInfo* course = vqLiveItemInfo::create();
        course->liveType = vqLiveItemInfo::kCourse;
        course->name = name;
        ASSERT_TRUE(hub->saveDraft(course));
    }
    vqLiveItemInfo* meeting = vqLiveItemInfo::create();
    // A draft of the other kind, which must stay out of the course list and be the one row of the
    // meeting list.
    meeting->liveType = vqLiveItemInfo::kMeeting;
    ASSERT_TRUE(hub->saveDraft(meeting));

    // The window is widened before the home opens, so the list is laid out with two columns from
    // the start.
    harness.resize(1920, 1080);
    vqLiveHomeScene* home = open(3, 1);
    harness.steps(2);
    EXPECT_TRUE(recordedCalls().empty()) << "drafts are local";
    // Three drafts at two a row fill one row and half of another. A stray meeting would still make
    // two rows, which is why the cells are counted as well.
    ASSERT_EQ(2, home->list()->listView->GetCellCount()) << "three drafts on a wide window make two rows";
    std::vector<std::string> names;
    for (vqLiveHomeScene::vqLiveCellNode* cell : cells(home))
        names.push_back(text(cell, "Label_48"));
    EXPECT_EQ(3u, names.size()) << "the first row holds two cells";
    EXPECT_TRUE(home->list()->isVisible());
    EXPECT_FALSE(named("Panel_139", home)->isVisible());

    vqLiveHomeScene* meetings = open(4, 1);
    harness.steps(2);
    EXPECT_EQ(1, meetings->list()->listView->GetCellCount());
    // The ids are copied out first, because removing a draft while walking hub->drafts() would
    // change the list being walked.
    std::vector<std::string> ids;
    for (const vqLiveItemInfo* draft : hub->drafts())
        ids.push_back(draft->id);
    for (const std::string& id : ids)
        ASSERT_TRUE(hub->removeDraft(id));
    // A new home is opened to read the emptied store. With no drafts the list gives way to the
    // panel with the notice.
    vqLiveHomeScene* none = open(3, 1);
    harness.steps(2);
    EXPECT_EQ(0, none->list()->listView->GetCellCount());
    EXPECT_FALSE(none->list()->isVisible());
    EXPECT_TRUE(named("Panel_139", none)->isVisible()) << "no drafts say so";
}

TEST_F(LegacyLiveHome, TheCreateMenuStartsANewLessonAndLeavingClearsSuperviseMode) {
    vqLiveHomeScene* home = open(0);
    ASSERT_TRUE(waitForCalls("livelist", 1));
    // The button becomes visible after the filter keys have been answered, so its presence alone
    // is not enough.
    ASSERT_TRUE(harness.stepUntil(
        [&] { return named("Button_nenlive", home) && named("Button_nenlive", home)->isVisible(); }));
    // The menu of both kinds, in a scene of its own; a tap beside its items chooses nothing.
    tap(named("Button_nenlive", home));
    ASSERT_TRUE(harness.stepUntil([&] { return named("Button_meeting") != nullptr; }));
    // The menu lists its items from the bottom up: the upper row (its layout names it "Button_course") is the
    // meeting.
    tap("Button_course");
    // No factory for the new-lesson screen is set in this test, so the choice ends in a message
    // box. The working record has been filled in by then.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(vqLiveItemInfo::kMeeting, hub->workingRecord.liveType);
    EXPECT_EQ(live_test::kUserId, hub->workingRecord.owner);
    EXPECT_TRUE(hub->workingRecord.isDraft);
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ("@msg_livevideo_screen_missing", dialogs.boxes.back().text)
        << "the new-lesson screen comes later";

    // Both flags start at the opposite of what leaving must produce, so the checks below cannot
    // pass by accident.
    hub->supervising = true;
    hub->listDirty = false;
    home->keyBackClicked();
    harness.steps(2);
    EXPECT_FALSE(hub->supervising);
    EXPECT_TRUE(hub->listDirty) << "the screen below lists again";
}

// The watch keeps the lesson's id: the cell showing it when the broadcaster has closed takes its new state.
TEST_F(LegacyLiveHome, AClosedBroadcastRefreshesTheCellOfItsLesson) {
    vqtest::RecordingPlatform platform;
    // Declared after the platform, so it is destroyed first and the registration ends while the
    // platform still exists.
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
    platform.liveStreamerRunning = true;
    answer("livelist", Page({"L1:0", "L2:0"}));
    vqLiveHomeScene* home = open(0);
    // The cells are gathered anew on each try, as rows may be rebuilt while replies arrive.
    ASSERT_TRUE(harness.stepUntil([&] { return cells(home).size() == 2; }));
    home->startBroadcastWatch("L1");
    // 12 s takes the watch past its first look, due after 10 s, while the streamer is still
    // running.
    harness.advance(12);
    EXPECT_TRUE(sentTo("getLiveinfo").empty()) << "still broadcasting";
    // The new answer is set before the streamer stops, so the one request that follows is bound to
    // get it.
    answer("getLiveinfo",
           R"({"c":200,"v":{"v1":{"basic_tag":{"id":"L1","name":"After the broadcast","live_state":3}}}})");
    platform.liveStreamerRunning = false;
    harness.advance(1);
    EXPECT_TRUE(sentTo("getLiveinfo").empty()) << "asked about 3 s after the watch saw it close";
    // Together with the second before, 4.5 s have passed since the close: enough for the watch to
    // notice it and for the wait of about 3 s.
    harness.advance(3.5f);
    ASSERT_TRUE(waitForCalls("getLiveinfo", 1));
    EXPECT_EQ(R"({"v1":"L1"})", sentTo("getLiveinfo")[0]);
    ASSERT_TRUE(harness.stepUntil([&] { return text(cells(home)[0], "Label_48") == "After the broadcast"; }));
    // The neighbouring cell keeps its name, so the reply was applied by lesson id and not to the
    // whole list.
    EXPECT_EQ("Lesson L2", text(cells(home)[1], "Label_48"));
    harness.advance(5);
    EXPECT_EQ(1u, sentTo("getLiveinfo").size()) << "the watch stopped";
}

// The outside broadcaster of the tests: it may stream and records what it was handed.
class StreamingPlatform : public vqtest::RecordingPlatform {
public:
    bool CanLiveStream() override { return canStream; }
    // Reports success and keeps the parameters, so a test can read what the home handed over
    // without a real broadcaster.
    bool StartLiveStreamer(const std::string& json) override {
        started.push_back(json);
        return true;
    }
    bool canStream = true;
    std::vector<std::string> started;
};

// While the broadcaster the home started runs, past the watch's looks at it, the buttons that would leave
// the home ask to close it first; once it has closed they do their job.
TEST_F(LegacyLiveHome, WhileItsBroadcastRunsTheTopButtonsAskToCloseItFirst) {
    StreamingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
    platform.liveStreamerRunning = true;
    vqLiveHomeScene* home = open(0);
    ASSERT_TRUE(
        harness.stepUntil([&] { return named("Button_my", home) && named("Button_my", home)->isVisible(); }));
    int opened = 0;
    // Counts the openings and supplies an empty scene. The lambda holds a reference to a local, so
    // the factory is unset at the end of the test.
    SetLegacyLiveScreenFactory(vqLegacyLiveScreen::NewLesson, [&opened](vqLiveData*, vqLiveItemInfo*, int) {
        ++opened;
        return cocos2d::CCScene::create();
    });
    home->startBroadcastWatch("L1");
    harness.advance(12);
    for (const char* button : {"Button_nenlive", "Button_my"}) {
        // Emptied for each button, so that the count of one below belongs to this button alone.
        dialogs.boxes.clear();
        tap(named(button, home));
        harness.step();
        ASSERT_EQ(1u, dialogs.boxes.size()) << button;
        EXPECT_EQ("@msg_livevideo_quitlivingfirst", dialogs.boxes.back().text) << button;
    }
    EXPECT_EQ(0, opened);
    platform.liveStreamerRunning = false;
    // A second lets the home see that the streamer has stopped; the same button then opens its
    // screen without asking.
    harness.advance(1);
    dialogs.boxes.clear();
    click(dynamic_cast<CLCBase*>(named("Button_my", home)));
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(1, opened);
    SetLegacyLiveScreenFactory(vqLegacyLiveScreen::NewLesson, nullptr);
}

// The program's check of the broadcaster's installed version: always up to date.
class ReadyShell : public vqShellServices {
public:
    // Answers within the call itself, so starting a broadcast goes on without waiting for a frame.
    void CheckLiveStreamer(cocos2d::CCObject* caller, SEL_vqCallBack callback) override {
        (caller->*callback)(0, 0);
    }
};

// No fixture is needed: the parameters are built from a record and a broadcaster alone, without a
// scene or a server.
TEST(LegacyLiveBroadcastParams, KeysComeInThisDesignsOrderWithTheRoomLimitAndTheRecordsPrivilege) {
    vqLiveItemInfo lesson;
    lesson.id = "L1";
    lesson.name = "Tides";
    lesson.streamAdd = "rtmp://push";
    lesson.limitNum = 40;
    lesson.privilege = 3;
    const vqLiveVideoV2::vqLiveBroadcaster li{1002, "Li Ming", 3, "http://127.0.0.1:80/newlive/newlive.ashx",
                                              "sc1=t"};
    vqJson json;
    ASSERT_TRUE(json.parse(BuildLegacyBroadcastParams(lesson, li).c_str()));
    std::vector<std::string> keys;
    // Walks the object's members by position until there is none, which keeps their order. Looking
    // them up by name would lose it.
    for (int i = 0; vqJsonNode* node = json.getNodeAt(i); ++i)
        keys.push_back(node->key ? node->key : "");
    EXPECT_EQ((std::vector<std::string>{"server", "key", "course", "userid", "nickname", "type", "liveid",
                                        "chatroomid", "chatip", "chatport", "starttime", "endtime",
                                        "viewentertime", "liveentertime", "roomclose", "max_connections",
                                        "privilege", "addr", "cookie"}),
              keys);
    EXPECT_EQ(40, json.getInt("max_connections", 0));
    EXPECT_EQ(3, json.getInt("privilege", 0));
    EXPECT_EQ(std::string("http://127.0.0.1:80/newlive/newlive.ashx"), json.getString("addr", ""));
}

// The owner's lesson whose room is open: the cell's broadcast button hands it over and the home watches it.
TEST_F(LegacyLiveHome, TheOwnerStartsTheBroadcasterFromTheCellOfAnOpenRoom) {
    StreamingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
    ReadyShell shell;
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
    // The list decides by owner who gets the broadcast button, so the first lesson carries the
    // fixture's own user id.
    const std::string owner = std::to_string(live_test::kUserId);
    // Measured from the timestamp, the host's entry opened 1000 s ago, the viewers' opens in 300 s
    // and the lesson begins in 600 s. The button must therefore follow the host's time.
    const std::string lesson = R"({"basic_tag":{"id":"L1","name":"On air","owner":)" + owner +
                               R"(,"begin_t":1700000600,"end_t":1700004200,"tm_liverenter":1699999000,)"
                               R"("tm_viewenter":1700000300,"live_state":1},"live_price":0,"limit_num":40,)"
                               R"("stream_add":"rtmp://push","timestamp":1700000000})";
    // The host's entry time has passed here too, but owner 77 is someone else, so the button must
    // not be offered.
    const std::string other =
        R"({"basic_tag":{"id":"L2","name":"Not mine","owner":77,"begin_t":1700000600,)"
        R"("end_t":1700004200,"tm_liverenter":1699999000,"live_state":2},"timestamp":1700000000})";
    answer("livelist", R"({"c":200,"v":{"v1":[)" + lesson + "," + other + "]}}");
    // The lesson is read once more when the button is pressed, and this reply is what the
    // broadcaster's parameters are built from.
    answer("getLiveinfo", R"({"c":200,"v":{"v1":)" + lesson + "}}");
    vqLiveHomeScene* home = open(0);
    ASSERT_TRUE(harness.stepUntil([&] { return cells(home).size() == 2; }));
    auto* start = FindChildAs<CLCButton>(cells(home)[0], "Button_opnlive");
    ASSERT_TRUE(start && start->isVisible()) << "the host's room opened before the viewers'";
    auto* notMine = FindChildAs<CLCButton>(cells(home)[1], "Button_opnlive");
    // The button may be left out of the cell or just hidden; both count as not offered.
    EXPECT_TRUE(!notMine || !notMine->isVisible());

    // A platform that cannot stream has to end in a message. The same button is then pressed again
    // with streaming allowed.
    platform.canStream = false;
    start->event.Fire(CLCButton::kEventClicked, start, nullptr);
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ("@msg_livevideo_notsupport", dialogs.boxes.back().text);
    platform.canStream = true;
    start->event.Fire(CLCButton::kEventClicked, start, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !platform.started.empty(); }));
    // The first recorded request came from the press that went through, which shows that the
    // lesson was fetched before the hand-over.
    EXPECT_EQ(R"({"v1":"L1"})", sentTo("getLiveinfo").at(0)) << "read again first";
    vqJson handed;
    ASSERT_TRUE(handed.parse(platform.started[0].c_str()));
    EXPECT_EQ(std::string("L1"), handed.getString("liveid", ""));
    EXPECT_EQ(std::string("rtmp://push"), handed.getString("server", ""));
    EXPECT_EQ(40, handed.getInt("max_connections", 0));
    // The broadcaster closes at once: the watch, first looking after 10 s, asks for the lesson again.
    platform.liveStreamerRunning = false;
    // 15 s covers the first look after 10 s and the wait of about 3 s before the lesson is asked
    // for, with some to spare.
    harness.advance(15);
    ASSERT_TRUE(waitForCalls("getLiveinfo", 2)) << "the home watches the broadcast";
}

}  // namespace

namespace {

// The user taps the buttons of a created lesson's edit bar: each does its own job, and the tap never also
// opens the lesson beneath them.
TEST_F(LegacyLiveHome, TheEditBarsButtonsTakeTheirTapsBeforeTheCell) {
    std::vector<std::string> opened;
    // The edit button leads to the new-lesson screen and a tap on the cell to the detail screen.
    // Recording both under different words shows which of them took the tap.
    for (vqLegacyLiveScreen screen : {vqLegacyLiveScreen::Detail, vqLegacyLiveScreen::NewLesson})
        SetLegacyLiveScreenFactory(screen, [&opened, screen](vqLiveData*, vqLiveItemInfo* record, int) {
            opened.push_back((screen == vqLegacyLiveScreen::Detail ? "detail " : "new ") + record->id);
            return cocos2d::CCScene::create();
        });
    // The start lies far beyond the page's timestamp, so the lesson has not begun and its cell
    // carries the edit bar.
    answer("mylivelist", Page({"L5:0"}, 1900000000));
    vqLiveHomeScene* home = open(3);
    ASSERT_TRUE(harness.stepUntil([&] { return cells(home).size() == 1; }));
    vqLiveHomeScene::vqLiveCellNode* cell = cells(home)[0];
    ASSERT_NE(nullptr, named("Button_edit", cell));

    tap(named("Button_edit", cell));
    // The whole list is compared: had the tap reached the cell as well, "detail L5" would stand
    // beside "new L5".
    EXPECT_EQ(std::vector<std::string>{"new L5"}, opened);
    // Brings the home back on top before the next tap, which would otherwise land on the empty
    // scene.
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.steps(2);
    opened.clear();
    tap(named("Button_delete", cell));
    EXPECT_TRUE(opened.empty()) << "the delete question, not the lesson";
    EXPECT_FALSE(dialogs.boxes.empty());

    // The factories refer to the local list of opened screens, so they are cleared before it goes
    // out of scope.
    for (vqLegacyLiveScreen screen : {vqLegacyLiveScreen::Detail, vqLegacyLiveScreen::NewLesson})
        SetLegacyLiveScreenFactory(screen, nullptr);
}

}  // namespace
