/*
 * Checks the live lesson detail screen at two levels: tables of records go straight into the
 * functions that decide tabs, status row, buy bar, room entry and file names, and whole screens
 * are opened and driven through clicks, touches and scripted server replies. The screen tests
 * share one path: a record is built, open() pushes its scene and runs a frame, then the harness
 * steps until the recorded calls, boxes or controls show the result. The fixtures build on one
 * another, with replay and export tests adding scripted players and a download handler to the
 * basic one. Server time is pinned to a constant, so lesson states follow from the offsets a test
 * writes into the record. Flags, factories and the clock source are process-wide, so whatever sets
 * them has to put them back.
 */
#include "features/live/vqLiveDetailScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/live/vqLiveData.h"
#include "app/public/CAreaInfo.h"
#include "app/public/vqCommentServices.h"
#include "features/live/vqLiveDetailRules.h"
#include "features/live/vqLiveFormats.h"
#include "features/live/vqLiveItemInfo.h"
#include "features/live/vqLiveScreens.h"
#include "features/live/vqLiveVisitFlags.h"
#include "runtime/vqEventIds.h"
#include "testing/FakeSessionData.h"
#include "testing/RecordingAppEntries.h"
#include "testing/RecordingNames.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScriptedVideoPlayers.h"
#include "tests/features/live/LiveFixture.h"
#include "tests/features/live/LiveTestServices.h"
#include "ui/common/vqUiClock.h"
#include "ui/layers/CHorMenuBar.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vqLiveVideoV2::SubLiveInfo;
using vqLiveVideoV2::vqLiveBuyBarLook;
using vqLiveVideoV2::vqLiveDetailScene;
using vqLiveVideoV2::vqLiveItemInfo;
using vqLiveVideoV2::vqLiveScreen;

namespace {

// The pinned server time in seconds. The scripted replies use begin times of 1900000000, which lie
// after it, so a lesson loaded from them in state 1 is still waiting.
constexpr int64_t kNow = 1800000000;
constexpr int kOtherUser = 77;

// By default the lesson is free, belongs to someone else, begins in an hour and lets people in ten
// minutes before that (3600 - 3000 = 600 seconds). A test changes just the fields its case depends
// on.
vqLiveItemInfo* Lesson(int state, int type = 1, int owner = kOtherUser) {
    vqLiveItemInfo* record = vqLiveItemInfo::create();
    record->id = "L1";
    record->name = "Fractions";
    record->liveType = type;
    record->liveState = state;
    record->owner = owner;
    record->livePrice = 0;
    record->beginT = kNow + 3600;
    record->endT = kNow + 7200;
    record->tmViewenter = kNow + 3000;
    record->tmLiverenter = kNow + 3000;
    return record;
}

// Ids count from 1 while subLive is indexed from 0, so the part with subId 1 is subLive[0]. Both
// times lie in the past whatever the state, so a test that needs a part still to come must
// overwrite them.
void AddSub(vqLiveItemInfo* series, int state, int livePrice, int reviewPrice = 0, const char* replay = "") {
    SubLiveInfo sub;
    sub.subId = static_cast<int32_t>(series->subLive.size()) + 1;
    sub.name = "Part " + std::to_string(sub.subId);
    sub.liveState = state;
    sub.livePrice = livePrice;
    sub.reviewPrice = reviewPrice;
    sub.reviewUrl = replay;
    sub.beginT = kNow - 7200;
    sub.endT = kNow - 3600;
    series->subLive.push_back(sub);
}

// Holds the id as a copy, so an entry can still be read after the record it came from has gone.
struct Opened {
    vqLiveScreen screen;
    std::string id;
};

class LiveDetail : public live_test::LiveFixture {
protected:
    void SetUp() override {
        // A failed ASSERT returns only from the function it stands in. Without this wrapper a
        // failed base SetUp would let the rest of this one run on a half-built fixture.
        ASSERT_NO_FATAL_FAILURE(LiveFixture::SetUp());
        vqLiveVideoV2::SetLiveLastServerTime(kNow);
        // The neighbouring screens are replaced by empty scenes, so a test sees which one was
        // asked for, and with what record, without building it. The lambdas keep this fixture's
        // address, which is why TearDown has to clear them.
        for (vqLiveScreen screen : kOthers)
            vqLiveVideoV2::SetLiveScreenFactory(screen, [this, screen](auto*, vqLiveItemInfo* record, int) {
                opened.push_back({screen, record->id});
                return cocos2d::CCScene::create();
            });
        hub = new vqLiveVideoV2::vqLiveData();
    }
    void TearDown() override {
        // Goes over the same array as SetUp, so a screen added there is both replaced and given
        // back.
        for (vqLiveScreen screen : kOthers)
            vqLiveVideoV2::SetLiveScreenFactory(screen, nullptr);
        // The flag is static and would otherwise carry over into the next test when a supervisor
        // test stops early on a failed check.
        vqLiveVideoV2::vqLiveVisitFlags::SetSupervising(false);
        // Gives back the reference that came with new in SetUp.
        hub->release();
        LiveFixture::TearDown();
    }
    // Pushes the screen of the record and steps a frame; mode below 0 opens it by id.
    vqLiveDetailScene* open(vqLiveItemInfo* record, int mode = 0) {
        cocos2d::CCScene* scene = vqLiveDetailScene::scene(hub, record, mode);
        EXPECT_NE(nullptr, scene);
        if (!scene)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        // pushScene only queues the scene; the director makes it the running one in its next
        // frame.
        harness.step();
        // The scene carries its detail screen as user object, and the unchecked cast relies on
        // that.
        return static_cast<vqLiveDetailScene*>(scene->getUserObject());
    }
    // True when the named control exists, has its own visible flag set and still hangs in the
    // tree. A null parent gives false. Hidden ancestors are not looked at, so a shown button in a
    // hidden panel counts as visible.
    static bool visible(CLCBase* parent, const char* name) {
        cocos2d::CCNode* node = parent ? parent->FindByName(name) : nullptr;
        return node && node->isVisible() && node->getParent();
    }
    // Keeps the order in which the calls were recorded, so tests can compare whole sequences as
    // well as counts.
    std::vector<std::string> methods() {
        std::vector<std::string> out;
        for (const live_test::LessonCall& call : recordedCalls())
            out.push_back(call.method);
        return out;
    }
    // Counts the boxes in the list, including those already answered. A test that has raised boxes
    // before must clear the list or count them in.
    bool waitForBox(size_t count) {
        return harness.stepUntil([&] { return dialogs.boxes.size() >= count; });
    }
    // Reaching the count is not enough, because the reply may still be outstanding then; the
    // waiting box must have gone too before a test reads what the reply changed.
    bool waitForCalls(size_t count) {
        return harness.stepUntil([&] { return recordedCalls().size() >= count && !dialogs.waitingShown; });
    }

    static constexpr vqLiveScreen kOthers[] = {vqLiveScreen::Room, vqLiveScreen::NewLesson,
                                               vqLiveScreen::SeriesPurchase};
    vqtest::RecordingPlatform platform;
    // Declared after the platform it registers. Members are destroyed in reverse order, so the
    // registration ends while the object is still alive.
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
    vqLiveVideoV2::vqLiveData* hub = nullptr;
    std::vector<Opened> opened;
};

TEST(LiveDetailTabs, TabsFollowTheKindAndTheRequest) {
    using namespace vqLiveVideoV2;
    EXPECT_EQ((std::vector<int>{4, 5}), LiveDetailTabs(vqLiveItemInfo::kMeeting));
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), LiveDetailTabs(1));
    EXPECT_EQ((std::vector<int>{6, 0, 1, 2, 3}), LiveDetailTabs(vqLiveItemInfo::kSeries));
    struct Case {
        int type;
        int requested;
        int tab;
    };
    // A tab that the kind does not have falls back to that kind's default: comments asked of a
    // meeting give its introduction, and the directory asked of a plain lesson gives the lesson's
    // introduction.
    const std::vector<Case> cases = {
        {1, kTabRequestDefault, kTabIntroduction},
        {vqLiveItemInfo::kSeries, kTabRequestDefault, kTabDirectory},
        {vqLiveItemInfo::kMeeting, kTabRequestDefault, kTabMeetingIntroduction},
        {1, kTabRequestComments, kTabComments},
        {vqLiveItemInfo::kSeries, kTabRequestComments, kTabComments},
        {vqLiveItemInfo::kMeeting, kTabRequestComments, kTabMeetingIntroduction},
        {1, kTabDirectory, kTabIntroduction},
        {vqLiveItemInfo::kMeeting, kTabMeetingCourseware, kTabMeetingCourseware},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.tab, InitialLiveDetailTab(c.type, c.requested)) << c.type << " asked " << c.requested;
}

// Calls the describing function without a screen. In each row of the table at most one of enter,
// setsStart and recheck is true, since entering, setting the replay start and waiting belong to
// different stages of a lesson.
TEST_F(LiveDetail, TheStatusRowNamesTheStateOfTheLesson) {
    struct Case {
        const char* what;
        vqLiveItemInfo* lesson;
        bool supervising;
        // Whether a player exists at that moment. It separates a replay that can be watched now
        // from one that is allowed but has no player yet.
        bool player;
        const char* textKey;
        const char* stateKey;
        bool enter;
        bool setsStart;
        // Set just for the waiting lesson, the one case here in which passing time alone changes
        // the row.
        bool recheck;
    };
    // The price of 300 makes the replay one that has to be bought, unless the case sets
    // isBuyReview, clears the price or looks at it as host or supervisor.
    auto ended = [](int state, bool review, int type = 1, int owner = kOtherUser) {
        vqLiveItemInfo* r = Lesson(state, type, owner);
        r->isReview = review;
        r->reviewPrice = 300;
        return r;
    };
    vqLiveItemInfo* bought = ended(3, true);
    bought->isBuyReview = true;
    vqLiveItemInfo* freeReplay = ended(3, true);
    freeReplay->reviewPrice = 0;
    vqLiveItemInfo* open = Lesson(1);
    // The state stays 1, but the entry time passed ten seconds ago. That is enough for the row to
    // offer the enter button as it does for a lesson on air.
    open->tmViewenter = kNow - 10;
    // The order of the decisions shows in the pairs: state 5 ends without a replay although
    // isReview is set, the host and a supervisor get the replay row without buying, and a series
    // shows its own text before any price is considered.
    const std::vector<Case> cases = {
        {"closed", ended(5, true), false, false, "@livevideo_ends_none", "@labeltxt_research_finished", false,
         false, false},
        {"no replay", ended(3, false), false, false, "@livevideo_ends_none", "@labeltxt_research_finished",
         false, false, false},
        {"series", ended(3, true, vqLiveItemInfo::kSeries), false, false, "@livevideo_ends_bottom",
         "@labeltxt_research_finished", false, false, false},
        {"host", ended(3, true, 1, live_test::kUserId), false, false, "@livevideo_ends_top",
         "@labeltxt_research_finished_settime", false, true, false},
        {"supervisor", ended(3, true), true, false, "@livevideo_ends_top",
         "@labeltxt_research_finished_settime", false, true, false},
        {"bought, playing", bought, false, true, "@livevideo_ends_top", "@labeltxt_research_finished", false,
         false, false},
        {"free replay, no player yet", freeReplay, false, false, "@livevideo_ends_building",
         "@labeltxt_research_finished", false, false, false},
        {"not bought", ended(3, true), false, false, "@livevideo_ended_coursenotbuy",
         "@labeltxt_research_finished", false, false, false},
        {"on air", Lesson(2), false, false, "@livevideo_livingnow", "", true, false, false},
        {"state 4", Lesson(4), false, false, "@livevideo_livingnow", "", true, false, false},
        {"entry window open", open, false, false, "@livevideo_livingnow", "", true, false, false},
        {"waiting", Lesson(1), false, false, "@livevideo_show_time", "", false, false, true},
    };
    for (const Case& c : cases) {
        const auto look = vqLiveVideoV2::DescribeLiveStatusRow(*c.lesson, c.supervising, c.player);
        EXPECT_EQ(c.textKey, look.textKey) << c.what;
        EXPECT_EQ(c.stateKey, look.stateKey) << c.what;
        EXPECT_EQ(c.enter, look.enterButton) << c.what;
        EXPECT_EQ(c.setsStart, look.setsReplayStart) << c.what;
        EXPECT_EQ(c.recheck, look.recheck) << c.what;
    }
    // A waiting series names the times of its part not yet over.
    vqLiveItemInfo* series = Lesson(1, vqLiveItemInfo::kSeries);
    AddSub(series, 3, 0);
    AddSub(series, 1, 0);
    // The first part is in state 3 and is passed over. The second is moved to a day after kNow and
    // lasts 1800 seconds, so the row must show those times and not the series' own begin at kNow +
    // 3600.
    series->subLive[1].beginT = kNow + 86400;
    series->subLive[1].endT = kNow + 86400 + 1800;
    std::string expected;
    vqLiveVideoV2::FormatLiveTime(&expected, kNow + 86400, kNow + 86400 + 1800);
    EXPECT_EQ(expected, vqLiveVideoV2::DescribeLiveStatusRow(*series, false, false).time);
}

// Covers who is never offered anything (host, supervisor, meeting, closed lesson) and then what
// the rest see, depending on state, price and what they have bought.
TEST_F(LiveDetail, TheBottomBarOffersWhatIsLeftToBuy) {
    struct Case {
        const char* what;
        vqLiveItemInfo* lesson;
        bool supervising;
        vqLiveBuyBarLook::Kind kind;
        const char* key;
    };
    // Changes the record in place and hands the same pointer back, so a case fits into one table
    // row. The change is a template parameter because each lambda has its own type.
    auto with = [](vqLiveItemInfo* r, auto change) {
        change(r);
        return r;
    };
    // Builds two equal parts whose state follows the series: 3 for an ended one, 1 for any other.
    // An each of -1 stands for no price per lesson, which the first series case needs to get the
    // single button; reviewPriceOne is -1 throughout.
    auto seriesOf = [](int state, int price, int each, int subPrice) {
        vqLiveItemInfo* r = Lesson(state, vqLiveItemInfo::kSeries);
        r->livePrice = price;
        r->livePriceOne = each;
        r->reviewPriceOne = -1;
        AddSub(r, state == 3 ? 3 : 1, subPrice);
        AddSub(r, state == 3 ? 3 : 1, subPrice);
        return r;
    };
    // Free and bought are kept apart: a free lesson still shows a buy button until isBuy is set,
    // while a free replay shows no bar. The ended series has livePriceOne at 500, yet gets the
    // single button, because for replays the price per lesson is -1.
    const std::vector<Case> cases = {
        {"meeting", Lesson(1, vqLiveItemInfo::kMeeting), false, vqLiveBuyBarLook::kNone, ""},
        {"host", Lesson(1, 1, live_test::kUserId), false, vqLiveBuyBarLook::kNone, ""},
        {"supervisor", Lesson(1), true, vqLiveBuyBarLook::kNone, ""},
        {"closed", with(Lesson(5), [](auto* r) { r->isReview = true; }), false, vqLiveBuyBarLook::kNone, ""},
        {"ended without replay", Lesson(3), false, vqLiveBuyBarLook::kNone, ""},
        {"ended, free replay", with(Lesson(3), [](auto* r) { r->isReview = true; }), false,
         vqLiveBuyBarLook::kNone, ""},
        {"free lesson", Lesson(1), false, vqLiveBuyBarLook::kBuy, "@living_buy_free"},
        {"free lesson signed up", with(Lesson(1), [](auto* r) { r->isBuy = true; }), false,
         vqLiveBuyBarLook::kBought, "@living_buy_live_free"},
        {"priced lesson", with(Lesson(1), [](auto* r) { r->livePrice = 500; }), false, vqLiveBuyBarLook::kBuy,
         "@living_buy_ticket"},
        {"priced lesson bought", with(Lesson(2), [](auto* r) { r->livePrice = 500, r->isBuy = true; }), false,
         vqLiveBuyBarLook::kBought, "@living_buy_live"},
        {"priced replay", with(Lesson(3), [](auto* r) { r->isReview = true, r->reviewPrice = 200; }), false,
         vqLiveBuyBarLook::kBuy, "@living_buy_review"},
        {"series, no price per lesson", seriesOf(1, 1000, -1, 500), false, vqLiveBuyBarLook::kBuy,
         "@living_buy_series_live"},
        {"series with a price per lesson", seriesOf(1, 1000, 500, 500), false, vqLiveBuyBarLook::kSeriesPrice,
         ""},
        {"free series", seriesOf(1, 0, 0, 0), false, vqLiveBuyBarLook::kBuy, "@living_buy_free"},
        {"series bought", with(seriesOf(1, 1000, 500, 500), [](auto* r) { r->isBuy = true; }), false,
         vqLiveBuyBarLook::kBought, "@living_buy_series_all"},
        {"ended series, replays per series",
         with(seriesOf(3, 1000, 500, 500), [](auto* r) { r->isReview = true, r->reviewPrice = 900; }), false,
         vqLiveBuyBarLook::kBuy, "@living_buy_series_review"},
    };
    for (const Case& c : cases) {
        const vqLiveBuyBarLook look = vqLiveVideoV2::DescribeLiveBuyBar(*c.lesson, c.supervising);
        EXPECT_EQ(c.kind, look.kind) << c.what;
        // The look with two prices is described by its numbers, not by one text, so the key in
        // that row is left empty and not compared.
        if (c.kind != vqLiveBuyBarLook::kSeriesPrice) {
            EXPECT_EQ(c.key, look.textKey) << c.what;
        }
    }
    // The series costs 1000 as a whole and 500 per lesson, and both numbers must reach the bar
    // together.
    const vqLiveBuyBarLook prices = vqLiveVideoV2::DescribeLiveBuyBar(*seriesOf(1, 1000, 500, 500), false);
    EXPECT_EQ(1000, prices.total);
    EXPECT_EQ(500, prices.each);
}

TEST_F(LiveDetail, TheEnterButtonOpensTheRoomOnlyForWhoMayEnter) {
    struct Case {
        const char* what;
        vqLiveItemInfo* lesson;
        bool supervising;
        // An empty refusal means the room may open. Otherwise it is the key of the message to
        // show, or kLiveRoomNothing when a series has no part to enter.
        const char* refusal;
    };
    auto priced = [](int state, bool bought) {
        vqLiveItemInfo* r = Lesson(state);
        r->livePrice = 500;
        r->isBuy = bought;
        return r;
    };
    // For a series the current part decides, not the series record. With a part priced 500 and
    // unpaid the visitor is refused; paying for that part lets them in although the series' own
    // isBuy stays false; and when the one part is in state 3 there is nothing to enter, though the
    // series is in state 2.
    vqLiveItemInfo* unpaidSeries = Lesson(2, vqLiveItemInfo::kSeries);
    AddSub(unpaidSeries, 2, 500);
    vqLiveItemInfo* paidPart = Lesson(2, vqLiveItemInfo::kSeries);
    AddSub(paidPart, 2, 500);
    paidPart->subLive[0].isBuy = true;
    vqLiveItemInfo* overSeries = Lesson(2, vqLiveItemInfo::kSeries);
    AddSub(overSeries, 3, 0);
    // State is judged before price, so an ended lesson gives the time message. The supervised case
    // is priced at 500 and not bought, and still gets in.
    const std::vector<Case> cases = {
        {"ended", Lesson(3), false, "@msg_livevideo_timeend"},
        {"closed", Lesson(5), false, "@msg_livevideo_timeend"},
        {"not started", Lesson(1), false, "@msg_livevideo_timenotstart"},
        {"free on air", Lesson(2), false, ""},
        {"priced on air", priced(2, false), false, "@msg_livevideo_purchase_first"},
        {"bought on air", priced(2, true), false, ""},
        {"supervised", priced(2, false), true, ""},
        {"series part unpaid", unpaidSeries, false, "@msg_livevideo_purchase_first"},
        {"series part paid", paidPart, false, ""},
        {"series with no part left", overSeries, false, vqLiveVideoV2::kLiveRoomNothing},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.refusal, vqLiveVideoV2::LiveRoomRefusal(*c.lesson, c.supervising)) << c.what;
}

TEST_F(LiveDetail, ALessonOpenedByIdWaitsForTheReplyAndClosesWhenUnknown) {
    answer("getLiveinfo", R"({"c":404,"msg":"no such lesson"})");
    // Gives the screen something to return to; the last check compares against this scene.
    cocos2d::CCScene* below = runScene();
    vqLiveItemInfo* record = vqLiveItemInfo::create();
    // Only the id is filled in. Everything else has to come from the reply, so the list must stay
    // hidden until then instead of showing an empty lesson.
    record->id = "L404";
    vqLiveDetailScene* screen = open(record, vqLiveVideoV2::kTabRequestDefault);
    ASSERT_NE(nullptr, screen);
    EXPECT_FALSE(screen->mainList()->isVisible());
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxTexts().size() >= 2 || methods().size() >= 2; }));
    // Searches all the texts, because other boxes may have been raised as well and the position of
    // this one does not matter.
    ASSERT_TRUE(harness.stepUntil([&] {
        const auto texts = dialogs.boxTexts();
        return std::find(texts.begin(), texts.end(), "@msg_livevideo_idnotfound") != texts.end();
    }));
    // The filter keys first (the hub had none), then the lesson, whatever the keys answered.
    EXPECT_EQ((std::vector<std::string>{"getfilterkey", "getLiveinfo"}), methods());
    EXPECT_FALSE(screen->mainList()->isVisible());
    dialogs.boxes.back().press(vqAnswers::kOk);
    // The director changes scenes in a frame, not inside the call that closes the screen, so
    // frames have to run before the running scene is read.
    harness.step();
    harness.step();
    EXPECT_EQ(below, cocos2d::CCDirector::sharedDirector()->getRunningScene());
}

TEST_F(LiveDetail, ASeriesOpensOnItsDirectoryAndAMeetingOnItsIntroduction) {
    vqLiveItemInfo* series = Lesson(1, vqLiveItemInfo::kSeries);
    // The parts differ in their replay address alone: the first has one, the second is empty, and
    // the directory has to open with both kinds of row.
    AddSub(series, 3, 0, 0, "https://replay.example/1.m3u8");
    AddSub(series, 3, 0, 0, "");
    series->isReview = true;
    vqLiveDetailScene* screen = open(series);
    ASSERT_NE(nullptr, screen);
    EXPECT_EQ(vqLiveVideoV2::kTabDirectory, screen->currentTab());
    EXPECT_EQ(5, screen->tabBar()->GetItemCount());

    // The meeting is pushed on top of the series screen, which stays on the stack below. Its two
    // tabs and the five above match the lists LiveDetailTabs gives for the two kinds.
    vqLiveDetailScene* meeting = open(Lesson(1, vqLiveItemInfo::kMeeting));
    ASSERT_NE(nullptr, meeting);
    EXPECT_EQ(vqLiveVideoV2::kTabMeetingIntroduction, meeting->currentTab());
    EXPECT_EQ(2, meeting->tabBar()->GetItemCount());
    // Without courseware the materials tab shows its note.
    meeting->selectTab(vqLiveVideoV2::kTabMeetingCourseware);
    EXPECT_NE(nullptr, named("Panel_47", meeting));
}

TEST_F(LiveDetail, AWaitingLessonSwitchesToTheEnterButtonOnceItsWindowOpens) {
    vqLiveItemInfo* record = Lesson(1);
    // Fifteen seconds lie between the two checks below: after 10.5 seconds the window is still
    // shut, after 21 it is open. The record's state stays 1 throughout, so nothing but the time
    // can bring the button up.
    record->tmViewenter = kNow + 15;
    vqLiveDetailScene* screen = open(record);
    ASSERT_NE(nullptr, screen);
    EXPECT_FALSE(visible(screen->statusRow(), "Button_into_live"));
    harness.advance(10.5f);
    EXPECT_FALSE(visible(screen->statusRow(), "Button_into_live"));
    harness.advance(10.5f);
    EXPECT_TRUE(visible(screen->statusRow(), "Button_into_live"));
    // The lesson is free, so with the window open nothing refuses the visitor, and the recording
    // factory gets the request for the room.
    click(screen->statusRow()->FindByName("Button_into_live"));
    EXPECT_EQ(1u, opened.size());
    EXPECT_EQ(vqLiveScreen::Room, opened.front().screen);
}

TEST_F(LiveDetail, CoursewareRowsKeepTheLastSeparatorAndDownloadOnlyWhenAllowed) {
    vqLiveItemInfo* record = Lesson(1);
    record->livePrice = 500;
    // The second name is over 4000 characters long and contains path characters. It must still
    // produce an ordinary row, which the count of three checks.
    record->attach = {{"u1", "notes.pdf", false},
                      {"u2", std::string(4096, 'n') + "/../x.doc", false},
                      {"u3", "sheet.xls", false}};
    vqLiveDetailScene* screen = open(record);
    ASSERT_NE(nullptr, screen);
    const auto& rows = screen->coursewareRows();
    ASSERT_EQ(3u, rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        // The two separators are tested for being in the tree at all, not for being hidden. With
        // three rows, rows 0 and 1 have Panel_31 and no Panel_32, and row 2 has it the other way
        // round.
        const bool last = i + 1 == rows.size();
        EXPECT_EQ(!last, rows[i]->FindByName("Panel_31") != nullptr) << i;
        EXPECT_EQ(last, rows[i]->FindByName("Panel_32") != nullptr) << i;
        // The download button is present in every row and merely hidden while the priced lesson is
        // not bought.
        EXPECT_FALSE(rows[i]->FindByName("Button_45")->isVisible()) << "not bought " << i;
    }
    record->isBuy = true;
    // Opens a second screen from the same record after the purchase flag has changed; the first
    // screen is not expected to follow the change.
    vqLiveDetailScene* bought = open(record);
    ASSERT_NE(nullptr, bought);
    ASSERT_EQ(3u, bought->coursewareRows().size());
    EXPECT_TRUE(bought->coursewareRows()[0]->FindByName("Button_45")->isVisible());
}

TEST_F(LiveDetail, OversizedListsFromTheServerAreCutNotCrashedOn) {
    vqLiveItemInfo* record = Lesson(1, vqLiveItemInfo::kSeries);
    // The names hold bytes that are not valid UTF-8. The explicit length of 14 takes in the zero
    // byte and what follows it, which a string built from the bare literal would lose.
    for (int i = 0; i < 10000; ++i)
        record->attach.push_back({"u" + std::to_string(i), std::string("bad\xff\xfe/..\0name", 14), false});
    // Parts are not cut the way attachments are: 1000 of them must still give at least 1001 cells.
    for (int i = 0; i < 1000; ++i)
        AddSub(record, 1, 100);
    // A negative price and a negative begin time must not keep the screen from opening.
    record->livePriceOne = -7;
    record->beginT = -5;
    vqLiveDetailScene* screen = open(record);
    ASSERT_NE(nullptr, screen);
    // Of the 10000 attachments exactly the permitted maximum become rows.
    EXPECT_EQ(vqLiveDetailScene::kMaxCoursewareRows, screen->coursewareRows().size());
    EXPECT_EQ(vqLiveVideoV2::kTabDirectory, screen->currentTab());
    // The header and one row per part.
    EXPECT_GE(screen->mainList()->GetCellCount(), 1001);
}

TEST_F(LiveDetail, ASupervisorSeesTheRangeAndNamesThatArriveLater) {
    vqtest::RecordingNames names;
    // Persons 11 and class 601 have names before the screen opens, and 12 has none. The flag in
    // the middle tells a class from a person, whose ids are looked up separately.
    names.NameArrived(11, false, "Li Ming");
    names.NameArrived(601, true, "Class 1");
    CAreaInfo area;
    area.m_strName = "North";
    // The session stores the address of a local object, so the entry is erased further down,
    // before the object goes out of scope.
    session.areas[3301] = &area;
    vqLiveVideoV2::vqLiveVisitFlags::SetSupervising(true);
    vqLiveItemInfo* record = Lesson(1);
    // Traced through: 11 gives Li Ming, 12 has no name yet and gives #, 601 gives Class 1, and
    // 3301 is looked up among the session's areas and gives North. The entry of type 9 adds
    // nothing, not even a comma.
    record->scope = R"({"rec_range":[{"rec_type":1,"rec_list":[11,12]},{"rec_type":2,"rec_list":[601]},
        {"rec_type":9,"rec_list":[5]},{"rec_type":100,"rec_list":[3301]}]})";
    vqLiveDetailScene* screen = open(record);
    ASSERT_NE(nullptr, screen);
    ASSERT_NE(nullptr, screen->rangeRow());
    // Fetches the row and its label anew on each call, so the text is right even if the row was
    // rebuilt in between.
    auto text = [&] { return static_cast<CLCText*>(screen->rangeRow()->FindByName("Label_zi"))->text; };
    EXPECT_EQ("Li Ming,#,Class 1,North", text());
    ASSERT_FALSE(names.fetches.empty());
    // Showing # is not the end of it: the name that was lacking must also have been asked for.
    EXPECT_EQ(12, names.fetches.back().id);
    names.NameArrived(12, false, "Wang Fang");
    // The arrival of the name is followed by a stretch of running time before the text is read, as
    // the row need not change in the same instant.
    harness.advance(2.2f);
    EXPECT_EQ("Li Ming,Wang Fang,Class 1,North", text());
    session.areas.erase(3301);

    vqLiveVideoV2::vqLiveVisitFlags::SetSupervising(false);
    EXPECT_EQ(nullptr, open(record)->rangeRow()) << "only supervisors see the range";
}

// Hands out plain blocks and keeps what each was asked with.
class RecordingCommentBlocks : public vqCommentServices {
public:
    // Stores a copy of the settings for later checks. The list, target and handler are ignored, so
    // this block never calls back into the screen.
    CLCBase* CreateCommentBlock(const vqCommentBlockSettings& settings, CListView*, cocos2d::CCObject*,
                                SEL_EventHandler) override {
        asked.push_back(settings);
        return CreateBlock();
    }
    // Only counts. The block itself is left to whoever holds it.
    void DetachCommentBlock(CLCBase*) override { ++detached; }
    // Builds a real control through the same JSON factory other controls use, because the screen
    // puts the result into its list.
    static CLCBase* CreateBlock() {
        vqJson item;
        item.setInt("type", 1);
        item.setString("text", "comments");
        return CLCBase::CreateFromJson(&item, 600);
    }
    std::vector<vqCommentBlockSettings> asked;
    int detached = 0;
};

TEST_F(LiveDetail, TheCommentsTabAsksForTheLessonsCommentBlock) {
    RecordingCommentBlocks comments;
    vqtest::ScopedService<vqCommentServices> commentsRegistered{comments};
    answer("getfilterkey",
           R"({"c":200,"v":{"v1":[{"filter_type":2,"filter_key":5,"filter_value":"Maths"}]}})");
    // The owner 77 in this reply is the same number as kOtherUser. It reaches the comment settings
    // as authorId, which proves they were filled after the load and not from the bare record.
    answer("getLiveinfo", R"({"c":200,"v":{"v1":{"live_type":1,"basic_tag":{"id":"L1","name":"Fractions",
        "live_state":1,"owner":77,"begin_t":1900000000,"end_t":1900003600}}}})");
    runScene();
    vqLiveItemInfo* record = vqLiveItemInfo::create();
    record->id = "L1";
    vqLiveDetailScene* screen = open(record, vqLiveVideoV2::kTabRequestComments);
    ASSERT_NE(nullptr, screen);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->mainList()->isVisible(); }));
    EXPECT_EQ(vqLiveVideoV2::kTabComments, screen->currentTab());
    // Exactly one block: the tab is asked for before the lesson has loaded, and the load must not
    // create a second one.
    ASSERT_EQ(1u, comments.asked.size());
    EXPECT_EQ(1068, comments.asked[0].appId);
    EXPECT_EQ("L1", comments.asked[0].contentId);
    EXPECT_EQ(4, comments.asked[0].featureMask);
    EXPECT_EQ(2, comments.asked[0].layoutType);
    EXPECT_EQ(kOtherUser, comments.asked[0].authorId);
    // Leaving the tab must detach the block once, or the comment service would go on holding one
    // that is no longer shown.
    screen->selectTab(vqLiveVideoV2::kTabIntroduction);
    EXPECT_EQ(1, comments.detached);
}

// The introduction shows its parts for reading, each note after its part, below a tab bar whose tabs show
// the bar's white whatever tab is chosen; the count stays a margin inside the cover's right edge.
TEST_F(LiveDetail, TheIntroductionTabsAndCountAreShownInsideTheirPlaces) {
    RecordingCommentBlocks comments;
    vqtest::ScopedService<vqCommentServices> commentsRegistered{comments};
    vqLiveItemInfo* record = Lesson(1);
    // Two parts, of which the first alone has a note. The list must therefore hold three matching
    // rows in the order part, note, part, with the second part gaining no empty note row.
    record->detail =
        R"({"list":[{"type":10,"text":"Bring paper.","note":"any colour"},{"type":6,"text":"Plan"}]})";
    vqLiveDetailScene* screen = open(record);
    ASSERT_NE(nullptr, screen);
    std::vector<std::string> parts;
    for (int i = 0; i < screen->mainList()->GetCellCount(); ++i) {
        CLCBase* row = CLCBase::AsControl(screen->mainList()->GetItemAt(i));
        // Rows of the introduction are recognised by layout order 100; the cover, tab bar and
        // other rows are skipped. Among them a plain text control is a note and any other control
        // is a part.
        if (row && row->layoutOrder == 100)
            parts.push_back(dynamic_cast<CLCText*>(row) ? "note " + static_cast<CLCText*>(row)->text
                                                        : "part");
    }
    EXPECT_EQ((std::vector<std::string>{"part", "note any colour", "part"}), parts);

    CLCText* count = nullptr;
    // Cells that are not controls give null and are passed over. The loop ends with the first row
    // that contains the label.
    for (int i = 0; !count && i < screen->mainList()->GetCellCount(); ++i)
        if (CLCBase* row = CLCBase::AsControl(screen->mainList()->GetItemAt(i)))
            count = dynamic_cast<CLCText*>(row->FindByName("Label_84"));
    ASSERT_NE(nullptr, count);
    // The bounding box is in the parent's coordinates, so the parent converts its origin before
    // the width is added. The comparison below then takes the list's left edge as x = 0.
    const float right = count->getParent()->convertToWorldSpace(count->boundingBox().origin).x +
                        count->boundingBox().size.width;
    EXPECT_LT(right, screen->mainList()->getContentSize().width - 10);

    // Moves the choice away from the opening tab, so the colours are checked after a change as
    // well as with a selected tab other than the first.
    screen->selectTab(vqLiveVideoV2::kTabComments);
    CHorMenuBar* bar = screen->tabBar();
    EXPECT_EQ(255, bar->getOpacity());
    EXPECT_EQ(255, bar->getColor().r);
    // Each tab is fully transparent, so the white of the bar behind it shows through; an opaque
    // tab would cover it.
    for (int i = 0; i < bar->GetItemCount(); ++i)
        EXPECT_EQ(0, bar->GetItem(i)->getOpacity()) << "tab " << i << " stands out as a box";
}

TEST_F(LiveDetail, TheTitleLongPressCopiesTheLessonLink) {
    vqLiveDetailScene* screen = open(Lesson(1));
    ASSERT_NE(nullptr, screen);
    // Calls the handler directly, which leaves the timing of a press out of this test and checks
    // only the form of the link.
    screen->onTitleLongPress();
    EXPECT_EQ((std::vector<std::string>{"vqshell://LiveVideo?liveid=L1"}), platform.clipboard);
}

// Above zero: a press at time zero would read as no press.
int64_t g_uiMs = 1000000;
// A plain function, because the clock source is set as a function pointer and cannot capture
// anything. That is why the time it returns is a global.
int64_t HeldUiNow() {
    return g_uiMs;
}

// Only holding the title copies the link, and only for who may create lessons or is supervising; a tap
// copies nothing.
TEST_F(LiveDetail, OnlyHoldingTheTitleCopiesTheLinkAndOnlyForWhoMayShareIt) {
    // From here on time passes for the screen's presses only when the test moves g_uiMs, so a hold
    // of 1.5 seconds takes no real time.
    SetUiNowMsSource(&HeldUiNow);
    // The clock goes back to the real one also when a check stops the test.
    struct RealClockAfter {
        ~RealClockAfter() { SetUiNowMsSource(nullptr); }
    } realClockAfter;
    struct Case {
        const char* what;
        bool mayCreate;
        // Milliseconds added between touching and letting go: 1500 counts as a hold, 0 as a tap.
        int heldMs;
        bool copied;
    };
    const Case cases[] = {
        {"held by a creator", true, 1500, true},
        {"tapped by a creator", true, 0, false},
        {"held by a viewer", false, 1500, false},
    };
    for (const Case& c : cases) {
        // The platform is shared by all the cases, so a link copied in an earlier one would be
        // counted again.
        platform.clipboard.clear();
        // Set before the screen opens, so the permission is in place whenever the screen reads it.
        hub->canCreateLive = c.mayCreate;
        vqLiveDetailScene* screen = open(Lesson(1));
        ASSERT_NE(nullptr, screen) << c.what;
        cocos2d::CCNode* title = named("Panel_17", screen);
        ASSERT_NE(nullptr, title) << c.what;
        const cocos2d::CCSize size = title->getContentSize();
        // The middle of the title in world coordinates, which the touch calls expect.
        const cocos2d::CCPoint point = title->convertToWorldSpace(ccp(size.width / 2, size.height / 2));
        harness.touchBegin(point);
        // One frame passes with the finger down, then the clock jumps and another frame runs
        // before the release. The hold is thus over its time while the finger still rests on the
        // title.
        harness.step();
        g_uiMs += c.heldMs;
        harness.step();
        harness.touchEnd(point);
        harness.step();
        // Separates the presses of two cases by a second, so the next one does not begin at the
        // time this one ended.
        g_uiMs += 1000;
        EXPECT_EQ(platform.clipboard.size(), c.copied ? 1u : 0u) << c.what;
        // Takes the screen away, so the next case's title is not laid over an old one.
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

TEST_F(LiveDetail, OpenByIdThenBuyReloadsAndShowsTheTicketBought) {
    answer("getLiveinfo", R"({"c":200,"v":{"v1":{"live_type":1,"basic_tag":{"id":"L7","name":"Algebra",
        "live_state":1,"owner":77,"live_price":0,"is_buy":0,"begin_t":1900000000,"end_t":1900003600}}}})");
    answer("getfilterkey",
           R"({"c":200,"v":{"v1":[{"filter_type":2,"filter_key":5,"filter_value":"Maths"}]}})");
    // With an empty order and v2 at 2 the ticket is granted at once; no payment scene is involved.
    // The payment test answers the same call with an order text and v2 at 1.
    answer("to_buy", R"({"c":200,"v":{"v1":"","v2":2}})");
    runScene();
    vqLiveItemInfo* record = vqLiveItemInfo::create();
    record->id = "L7";
    vqLiveDetailScene* screen = open(record, vqLiveVideoV2::kTabRequestDefault);
    ASSERT_NE(nullptr, screen);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->mainList()->isVisible(); }));
    // The reply is written into the record the test passed in, so its own pointer shows the loaded
    // name.
    EXPECT_EQ("Algebra", record->name);
    CLCBase* bar = CLCBase::AsControl(named("Panel_26", screen));
    ASSERT_TRUE(visible(bar, "Button_buy_ticket"));
    // Replaces the earlier answer before the click, because the purchase is followed straight away
    // by a reload. The button can change only if the screen takes is_buy from this second reply.
    answer("getLiveinfo", R"({"c":200,"v":{"v1":{"live_type":1,"basic_tag":{"id":"L7","name":"Algebra",
        "live_state":1,"owner":77,"live_price":0,"is_buy":1,"begin_t":1900000000,"end_t":1900003600}}}})");
    click(bar->FindByName("Button_buy_ticket"));
    ASSERT_TRUE(harness.stepUntil([&] { return methods().size() >= 4 && !dialogs.waitingShown; }));
    // The filter keys are asked for once. The reload after the purchase fetches the lesson alone,
    // since the hub has the keys by then.
    EXPECT_EQ((std::vector<std::string>{"getfilterkey", "getLiveinfo", "to_buy", "getLiveinfo"}), methods());
    const auto texts = dialogs.boxTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "@msg_livevideo_want_success"), texts.end());
    // The bar found before the purchase is read again here, so the reload must update that bar
    // instead of replacing it.
    EXPECT_FALSE(visible(bar, "Button_buy_ticket"));
    EXPECT_TRUE(visible(bar, "Button_purchased"));
}

TEST_F(LiveDetail, ComingBackFromPaymentReloadsTheLessonFromTheServer) {
    // Catches the call to entry 1048 and records its arguments, so the test sees what the payment
    // was started with.
    vqtest::RecordingAppEntries payment({1048});
    answer("to_buy", R"({"c":200,"v":{"v1":"order-7","v2":1}})");
    // The server would already say bought, yet the record must stay unpaid until this answer has
    // actually been fetched after the return.
    answer("getLiveinfo", R"({"c":200,"v":{"v1":{"live_type":1,"basic_tag":{"id":"L1","name":"Fractions",
        "live_state":1,"owner":77,"live_price":500,"is_buy":1,"begin_t":1900000000,"end_t":1900003600}}}})");
    answer("getfilterkey",
           R"({"c":200,"v":{"v1":[{"filter_type":2,"filter_key":5,"filter_value":"Maths"}]}})");
    runScene();
    vqLiveItemInfo* record = Lesson(1);
    record->livePrice = 500;
    vqLiveDetailScene* screen = open(record);
    ASSERT_NE(nullptr, screen);
    CLCBase* bar = CLCBase::AsControl(named("Panel_26", screen));
    click(bar->FindByName("Button_buy_ticket"));
    ASSERT_TRUE(harness.stepUntil([&] { return !payment.calls.empty(); }));
    // The order text from the first value of the to_buy reply is passed on unchanged.
    EXPECT_EQ("order-7", payment.calls[0].entry.text);
    EXPECT_EQ(std::vector<int>{0}, payment.calls[0].entry.numbers);
    // Clearing the loaded mark on the way out is what makes the screen ask again when it comes
    // back.
    EXPECT_FALSE(screen->loadedOnce());
    EXPECT_FALSE(record->isBuy) << "the payment scene's word is not taken for it";
    // Lets the payment scene become the running one, so that the pop is a true return to the
    // detail screen.
    harness.step();
    cocos2d::CCDirector::sharedDirector()->popScene();
    // Three calls make up the whole course: the purchase, the filter keys the hub did not have
    // yet, and the lesson, which comes last.
    ASSERT_TRUE(harness.stepUntil([&] { return methods().size() >= 3 && !dialogs.waitingShown; }));
    EXPECT_EQ("getLiveinfo", methods().back());
    EXPECT_TRUE(record->isBuy);
    EXPECT_TRUE(visible(bar, "Button_purchased"));
    EXPECT_FALSE(visible(bar, "Button_buy_ticket"));
}

TEST_F(LiveDetail, DeletingADraftNeedsNoRequestAndClosesTheScreen) {
    cocos2d::CCScene* below = runScene();
    vqLiveItemInfo* draft = Lesson(1, 1, live_test::kUserId);
    draft->isDraft = true;
    draft->id = "d1";
    // The draft has to be in the hub first, or the check for an empty draft list at the end would
    // prove nothing.
    ASSERT_TRUE(hub->saveDraft(draft));
    vqLiveDetailScene* screen = open(draft);
    ASSERT_NE(nullptr, screen);
    CLCBase* menu = CLCBase::AsControl(named("Panel_92", screen));
    click(menu->FindByName("Button_delete"));
    // Stops the test if no question was raised, since back() on an empty vector is undefined.
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ("@msg_livevideo_isdelete", dialogs.boxes.back().text);
    dialogs.boxes.back().press(vqAnswers::kOk);
    harness.step();
    harness.step();
    // Covers everything since the test began: neither opening the draft nor deleting it may reach
    // the server.
    EXPECT_TRUE(recordedCalls().empty());
    // Tells the lesson list to refresh, as the draft it may be showing is gone.
    EXPECT_TRUE(hub->listDirty);
    EXPECT_TRUE(hub->drafts().empty());
    EXPECT_EQ(below, cocos2d::CCDirector::sharedDirector()->getRunningScene());
}

TEST_F(LiveDetail, TheHostEditsACopyAndDeletesThroughTheServerButNothingOnAir) {
    cocos2d::CCScene* below = runScene();
    // In state 2 even the host is refused both actions. Each refusal is a box, in the order of the
    // clicks, and no editor opens.
    vqLiveItemInfo* onAir = Lesson(2, 1, live_test::kUserId);
    vqLiveDetailScene* live = open(onAir);
    CLCBase* menu = CLCBase::AsControl(named("Panel_92", live));
    click(menu->FindByName("Button_editor"));
    click(menu->FindByName("Button_delete"));
    EXPECT_EQ((std::vector<std::string>{"@msg_livevideo_cantedit_v2", "@msg_livevideo_cantdelete"}),
              dialogs.boxTexts());
    EXPECT_TRUE(opened.empty());
    // Removes the first screen, so the second one lies directly on the scene the test expects to
    // end on.
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step();

    vqLiveItemInfo* waiting = Lesson(1, 1, live_test::kUserId);
    vqLiveDetailScene* screen = open(waiting);
    // Looked up again, because the earlier menu belongs to the screen just closed.
    menu = CLCBase::AsControl(named("Panel_92", screen));
    click(menu->FindByName("Button_editor"));
    ASSERT_EQ(1u, opened.size());
    EXPECT_EQ(vqLiveScreen::NewLesson, opened[0].screen);
    EXPECT_EQ("Fractions", hub->workingRecord.name);
    // The editor works on the hub's own record. Same name but different address shows that the
    // lesson was copied, so an abandoned edit leaves the displayed one untouched.
    EXPECT_NE(waiting, &hub->workingRecord);
    EXPECT_FALSE(screen->loadedOnce()) << "the lesson reloads when the editor is left";
    harness.step();
    cocos2d::CCDirector::sharedDirector()->popScene();
    // Back from the editor the lesson is asked for again.
    ASSERT_TRUE(harness.stepUntil([&] {
        const auto asked = methods();
        return !asked.empty() && asked.back() == "getLiveinfo" && !dialogs.waitingShown;
    }));

    answer("del_live", R"({"c":200,"v":{"v1":1}})");
    // Drops the two refusals from the first half, so the counts below start from nothing.
    dialogs.boxes.clear();
    click(menu->FindByName("Button_delete"));
    ASSERT_EQ(1u, dialogs.boxes.size());
    dialogs.boxes.back().press(vqAnswers::kOk);
    ASSERT_TRUE(harness.stepUntil([&] { return methods().back() == "del_live" && !dialogs.waitingShown; }));
    // The first box is the question and the second reports the result. The screen closes only when
    // the second has been answered.
    ASSERT_TRUE(waitForBox(2));
    EXPECT_EQ("@msg_livevideo_delete_success", dialogs.boxes.back().text);
    EXPECT_TRUE(hub->listDirty);
    dialogs.boxes.back().press(vqAnswers::kOk);
    harness.steps(2);
    EXPECT_EQ(below, cocos2d::CCDirector::sharedDirector()->getRunningScene());
}

TEST_F(LiveDetail, OnlyTheHostOrASupervisorSeesTheMoreButton) {
    struct Case {
        const char* what;
        int owner;
        bool super;
        bool supervising;
        int mode;
        bool shown;
    };
    // Being the host is not enough: a lesson marked super hides the button from its own host, and
    // so does opening with mode 1. A supervisor gets it without owning the lesson.
    const std::vector<Case> cases = {
        {"host", live_test::kUserId, false, false, 0, true},
        {"someone else", kOtherUser, false, false, 0, false},
        {"supervisor", kOtherUser, false, true, 0, true},
        {"host of a super lesson", live_test::kUserId, true, false, 0, false},
        {"preview", live_test::kUserId, false, false, 1, false},
    };
    for (const Case& c : cases) {
        // Written in every case, including the false ones, because the flag keeps its value from
        // the case before.
        vqLiveVideoV2::vqLiveVisitFlags::SetSupervising(c.supervising);
        vqLiveItemInfo* record = Lesson(1, 1, c.owner);
        record->super = c.super;
        vqLiveDetailScene* screen = open(record, c.mode);
        ASSERT_NE(nullptr, screen);
        EXPECT_EQ(c.shown, visible(CLCBase::AsControl(named("top_menu", screen)), "Button_13")) << c.what;
    }
}

class LiveReplay : public LiveDetail {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LiveDetail::SetUp());
        // Long enough for the start position of 95 seconds used below to lie within the replay.
        players.state.duration = 600;
    }
    // The screens and their players go before the scripted players do.
    void TearDown() override {
        live_test::LeaveScreens(harness);
        LiveDetail::TearDown();
    }
    // An ended lesson whose replay has a price but counts as paid through isBuy, so the player
    // starts without a purchase. A replayPos of 0 means play from the beginning.
    vqLiveItemInfo* endedCourse(int replayPos) {
        vqLiveItemInfo* record = Lesson(3);
        record->isReview = true;
        record->isBuy = true;
        record->reviewPrice = 300;
        record->reviewUrl = "https://replay.example/L1.m3u8";
        record->replayPos = replayPos;
        return record;
    }
    // Waits for the player to exist and for a frame to have been delivered; the order of the two
    // conditions lets it be called before any player is made.
    bool firstPicture(vqLiveDetailScene* screen) {
        return harness.stepUntil([&] { return screen->player() && players.frames > 0; });
    }

    vqtest::ScriptedVideoPlayers players;
    // As with the platform, each registration follows the object it points to, so it is undone
    // first.
    vqtest::ScopedService<vqVideoPlayerServices> playersRegistered{players};
    live_test::WatchLogSession watchLog;
    vqtest::ScopedService<vqSessionDataServices> watchLogRegistered{watchLog};
};

TEST_F(LiveReplay, AnEndedCourseStartsAtItsReplayPositionAndReportsOnlyPlayedTime) {
    struct Case {
        int replayPos;
        bool seeks;
    };
    // Position 0 must not cause a seek at all, while 95 must be passed to the player as it stands.
    for (const Case& c : {Case{0, false}, Case{95, true}}) {
        players.calls.clear();
        watchLog.records.clear();
        vqLiveDetailScene* screen = open(endedCourse(c.replayPos));
        ASSERT_NE(nullptr, screen);
        ASSERT_TRUE(firstPicture(screen)) << c.replayPos;
        harness.steps(3);
        EXPECT_TRUE(players.Called("open https://replay.example/L1.m3u8"));
        EXPECT_EQ(c.seeks, players.Called("seek 95")) << c.replayPos;
        // The scripted player does not start by itself; watched time is reported only while its
        // state says playing.
        players.state.playing = true;
        harness.advance(10.2f);
        ASSERT_FALSE(watchLog.records.empty()) << c.replayPos;
        EXPECT_NE(std::string::npos,
                  watchLog.records[0].find(R"("UserID":5001,"VideoID":"L1","ViewIncrement":)"))
            << watchLog.records[0];
        EXPECT_EQ(0u, watchLog.records[0].find("2 ")) << "kind 2";
        // A paused replay reports nothing more.
        screen->player()->Pause();
        const size_t reported = watchLog.records.size();
        harness.advance(20.5f);
        // One more record is allowed, for the seconds played between the last report and the
        // pause.
        EXPECT_LE(watchLog.records.size(), reported + 1) << "at most the part played before the pause";
        const size_t afterPause = watchLog.records.size();
        harness.advance(20.5f);
        // By the second stretch that remainder has been sent, so the count must not move any more.
        EXPECT_EQ(afterPause, watchLog.records.size());
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

TEST_F(LiveReplay, OnlyNetworkAddressesPlay) {
    // The last address has a permitted scheme but nothing behind it, and is refused like the local
    // and script ones. The count of players made shows that none was created and then dropped.
    for (const char* url : {"/etc/passwd", "file:///tmp/x.mp4", "javascript:1", "https://"}) {
        vqLiveItemInfo* record = endedCourse(0);
        record->reviewUrl = url;
        vqLiveDetailScene* screen = open(record);
        ASSERT_NE(nullptr, screen);
        EXPECT_EQ(nullptr, screen->player()) << url;
        EXPECT_EQ(0, players.made) << url;
    }
    // The scheme is compared without regard to case, and streaming addresses pass as well as web
    // ones.
    EXPECT_TRUE(vqLiveDetailScene::IsReplayAddress("HTTPS://cdn.example/a.m3u8"));
    EXPECT_TRUE(vqLiveDetailScene::IsReplayAddress("rtmp://live.example/app/key"));
}

TEST_F(LiveReplay, TheDirectoryPlaysAPartUnlessItMustBeBought) {
    vqLiveItemInfo* series = Lesson(3, vqLiveItemInfo::kSeries);
    series->isReview = true;
    // The series replay costs 900 and is not bought. The first part has its own replay price of
    // 300, the second has none, and the part's price is what decides.
    series->reviewPrice = 900;
    AddSub(series, 3, 0, 300, "https://replay.example/p1.m3u8");
    AddSub(series, 3, 0, 0, "https://replay.example/p2.m3u8");
    vqLiveDetailScene* screen = open(series);
    ASSERT_NE(nullptr, screen);
    // Opening a series starts nothing; the player comes with the first part that is chosen.
    EXPECT_EQ(nullptr, screen->player());
    screen->onDirectoryItem(0);
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ("@msg_livevideo_not_review", dialogs.boxes.back().text);
    EXPECT_EQ(nullptr, screen->player());
    // A part without a replay price of its own plays though the series is not bought.
    screen->onDirectoryItem(1);
    ASSERT_NE(nullptr, screen->player());
    EXPECT_TRUE(players.Called("open https://replay.example/p2.m3u8"));
    CLCVideo* player = screen->player();
    // The purchase is entered directly in the record, and the next tap on the same part must take
    // notice of it.
    series->subLive[0].isBuyReview = true;
    screen->onDirectoryItem(0);
    EXPECT_EQ(player, screen->player()) << "the player switches its address, the list stays";
    EXPECT_TRUE(players.Called("open https://replay.example/p1.m3u8"));
    // The series has two parts, so index 7 lies outside the list. The call must simply return.
    screen->onDirectoryItem(7);
}

TEST_F(LiveReplay, TheHostStoresThePlayersSecondsAsTheReplayStart) {
    answer("set_replay_pos", R"({"c":200,"v":{"v1":true}})");
    vqLiveItemInfo* record = endedCourse(0);
    record->owner = live_test::kUserId;
    vqLiveDetailScene* screen = open(record);
    ASSERT_NE(nullptr, screen);
    ASSERT_TRUE(firstPicture(screen));
    struct Case {
        double position;
        const char* sent;
    };
    size_t calls = 0;
    // Fractions are cut off, not rounded: 59.7 is sent and stored as 59, and 61.2 as 61.
    for (const Case& c : {Case{59.7, R"({"v1":"L1","v2":59})"}, Case{61.2, R"({"v1":"L1","v2":61})"}}) {
        players.state.position = c.position;
        screen->onSetReplayPosClicked();
        // Each round waits for one call more than the last, so the check reads this round's
        // request and not the previous one.
        ASSERT_TRUE(waitForCalls(++calls));
        EXPECT_EQ(c.sent, recordedCalls().back().v);
        EXPECT_EQ(static_cast<int>(c.position), record->replayPos);
    }
    // With the player stopped there is no position to store. A box says so, and the unchanged call
    // count shows that nothing was sent.
    screen->player()->Stop();
    screen->onSetReplayPosClicked();
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ("@msg_livevideo_settimr_failed_noplay", dialogs.boxes.back().text);
    EXPECT_EQ(calls, recordedCalls().size());
}

}  // namespace

namespace {

class LiveExport : public LiveDetail {
protected:
    // The base's server answers from this fixture's members: it stops before they go.
    ~LiveExport() override { server.stop(); }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LiveDetail::SetUp());
        // Runs on the server's thread, not the test's. The mutex guards the body and the list of
        // ids, which both sides use.
        server.on("GET", "/statistic/statistic/ExportLiveUser",
                  [this](const vqtest::RecordedRequest& request) {
                      vqtest::CannedReply reply;
                      reply.contentType = "application/vnd.ms-excel";
                      std::lock_guard<std::mutex> lock(mutex);
                      exportQueries.push_back(request.queryValue("live_id"));
                      reply.body = exportBody;
                      return reply;
                  });
    }
    // The id holds a space and an ampersand to test the query encoding, and the name holds
    // characters that must not end up in a file name.
    vqLiveItemInfo* endedMeeting(int online) {
        vqLiveItemInfo* record = Lesson(3, vqLiveItemInfo::kMeeting, live_test::kUserId);
        record->onlineNum = online;
        record->id = "M 1&x";
        record->name = "Term: plans? <draft>|final";
        return record;
    }
    // Returns a copy made under the lock, so a test can look through it while the server may still
    // be adding.
    std::vector<std::string> queries() {
        std::lock_guard<std::mutex> lock(mutex);
        return exportQueries;
    }
    std::string exportBody = "<table><tr><td>Li</td></tr></table>";
    std::vector<std::string> exportQueries;
};

TEST_F(LiveExport, OnlyAnEndedMeetingWithAttendeesOffersTheExport) {
    EXPECT_EQ(nullptr, open(endedMeeting(0))->exportButton());
    // Has attendees but is still in state 1, so it fails the other of the two conditions.
    vqLiveItemInfo* running = endedMeeting(3);
    running->liveState = 1;
    EXPECT_EQ(nullptr, open(running)->exportButton());
    vqLiveDetailScene* screen = open(endedMeeting(3));
    ASSERT_NE(nullptr, screen->exportButton());
    EXPECT_TRUE(screen->exportButton()->isVisible());
}

TEST_F(LiveExport, TheAttendeeListIsOfferedForSavingUnderACleanedName) {
    vqLiveDetailScene* screen = open(endedMeeting(2));
    ASSERT_NE(nullptr, screen->exportButton());
    click(screen->exportButton());
    ASSERT_TRUE(harness.stepUntil([&] { return !platform.saveNames.empty(); }));
    EXPECT_EQ((std::vector<std::string>{"Term plans draftfinal.xls"}), platform.saveNames);
    EXPECT_EQ("<table><tr><td>Li</td></tr></table>", platform.savedDocuments[0]);
    ASSERT_EQ(1u, queries().size());
    EXPECT_EQ("M 1&x", queries()[0]) << "the id arrives whole, its & not taken as a new parameter";

    {
        // The lock ends with this block, before the click. Held any longer, it would keep the
        // handler waiting and the second request would never be answered.
        std::lock_guard<std::mutex> lock(mutex);
        exportBody.clear();
    }
    click(screen->exportButton());
    // An empty body counts as a failed download even though the request itself succeeded: a box
    // appears and no second file is offered.
    ASSERT_TRUE(harness.stepUntil([&] { return queries().size() == 2 && !dialogs.waitingShown; }));
    ASSERT_TRUE(waitForBox(1));
    EXPECT_EQ("@msg_livevideo_download_fail", dialogs.boxes.back().text);
    EXPECT_EQ(1u, platform.saveNames.size());
}

TEST(LiveExportName, NamesLoseWhatNoFileNameMayHold) {
    EXPECT_EQ("live.xls", vqLiveDetailScene::ExportFileName(""));
    // Nothing is left once the dots, colon and question mark are gone, so the name falls back to
    // live as it does for an empty title.
    EXPECT_EQ("live.xls", vqLiveDetailScene::ExportFileName("..:?"));
    // The length of 5 includes the final zero byte. Both it and the control character disappear,
    // while the space inside stays.
    EXPECT_EQ("a b.xls", vqLiveDetailScene::ExportFileName(std::string("a\x01 b\0", 5)));
    // A leading dot is removed, as it would make the file a hidden one on some systems.
    EXPECT_EQ("hidden.xls", vqLiveDetailScene::ExportFileName(".hidden"));
}

}  // namespace

namespace {

// The host opens the more menu and taps its items as the user does, through the touch dispatcher.
TEST_F(LiveDetail, TheMoreMenusItemsTakeRealTaps) {
    runScene();
    vqLiveItemInfo* waiting = Lesson(1, 1, live_test::kUserId);
    vqLiveDetailScene* screen = open(waiting);
    CLCBase* menu = CLCBase::AsControl(named("Panel_92", screen));
    ASSERT_NE(nullptr, menu);
    // The menu has to be opened first, since a hidden button takes no touches; the check that
    // follows makes sure of it before the item is tapped.
    tap(named("Button_13", screen));
    ASSERT_TRUE(menu->isVisible());
    tap(menu->FindByName("Button_editor"));
    ASSERT_EQ(1u, opened.size());
    EXPECT_EQ(vqLiveScreen::NewLesson, opened[0].screen);
}

}  // namespace
