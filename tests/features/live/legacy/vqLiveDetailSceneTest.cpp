#include "features/live/legacy/vqLiveDetailScene.h"

#include "base/vqClock.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCScene.h"
#include "features/live/legacy/vqLegacyLiveScreens.h"
#include "features/live/legacy/vqLiveData.h"
#include "features/live/legacy/vqLiveDetailInfoRow.h"
#include "features/live/legacy/vqLiveHomeScene.h"
#include "features/live/legacy/vqLiveItemInfo.h"
#include "testing/AppTestFixture.h"
#include "runtime/CPlatformInterface.h"
#include "testing/RecordingAppEntries.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"
#include "testing/ScopedTimeZone.h"
#include "testing/ScriptedVideoPlayers.h"
#include "testing/WorldBox.h"
#include "tests/features/live/legacy/LegacyLiveFixture.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// This moment is 2027-01-15 08:00:00 UTC, which is where the calendar text expected for a start
// more than a day away comes from. Record times are offsets from it, and replies carry it as the
// server's time unless told otherwise.
constexpr int64_t kNow = 1800000000;
constexpr int kOtherUser = 77;

// Each state has a wording of its own, so comparing one text tells which rule was chosen. The
// countdown formats pad nothing: 3600 seconds give "1:0:0", not "01:00:00".
constexpr const char* kDetailTexts = R"({"RscStrings":{"livevideo_retain_time":"in ",
  "livevideo_start_time":"at ","livevideo_time_format":"%04d-%02d-%02d %02d:%02d",
  "livevideo_time_hour":"%d:%d:%d","livevideo_time_minute":"%d:%d","livevideo_time_second":"%d",
  "livevideo_livingnow":"on air","livevideo_ended_meeting":"meeting over","livevideo_ended_course":"lesson over",
  "livevideo_ended_meetingback":"meeting again","livevideo_ended_courseback":"replay",
  "livevideo_ended_coursenotbuy":"buy the replay","livevideo_enter":"Enter","common_yuan":" coins",
  "livevideo_wantcount":"%s interested","livevideo_detail_nocomment":"no comments"},
  "MsgStrings":{}})";

// The default times put the host's entry at +1800 s, the viewer's entry at +3000 s, the start at
// +3600 s and the end at +7200 s from kNow. Tests rely on that order and move single fields. The
// owner is another user, so a screen opened with this record shows the viewer's side until a test
// changes the owner.
vqLiveItemInfo* Lesson(int type = vqLiveItemInfo::kCourse, int price = 0) {
    vqLiveItemInfo* record = vqLiveItemInfo::create();
    record->id = "L1";
    record->name = "Tides";
    record->liveType = type;
    record->owner = kOtherUser;
    record->livePrice = price;
    record->beginT = kNow + 3600;
    record->endT = kNow + 7200;
    record->tmViewenter = kNow + 3000;
    record->tmLiverenter = kNow + 1800;
    return record;
}

// The lesson server's answer for that record at the server time now.
std::string DetailReply(const vqLiveItemInfo& lesson, int64_t now = kNow) {
    std::string files;
    for (const vqLegacyAttachment& file : lesson.attach)
        files += std::string(files.empty() ? "" : ",") + R"({\"unique\":\")" + file.unique +
                 R"(\",\"name\":\")" + file.name + R"(\"})";
    // Without files the whole att_tag member is left out instead of being sent with an empty list.
    // The text starts with its own comma because it follows the timestamp directly.
    const std::string courseware =
        files.empty() ? "" : R"(,"att_tag":[{"att_type":4,"att_value":"{\"attach\":[)" + files + R"(]}"}])";
    return R"({"c":200,"v":{"v1":{"type":)" + std::to_string(lesson.liveType) + R"(,"basic_tag":{"id":")" +
           lesson.id + R"(","name":")" + lesson.name + R"(","owner":)" + std::to_string(lesson.owner) +
           R"(,"begin_t":)" + std::to_string(lesson.beginT) + R"(,"end_t":)" + std::to_string(lesson.endT) +
           R"(,"tm_viewenter":)" + std::to_string(lesson.tmViewenter) + R"(,"tm_liverenter":)" +
           std::to_string(lesson.tmLiverenter) + R"(,"live_state":)" + std::to_string(lesson.liveState) +
           R"(,"is_buy":)" + (lesson.isBuy ? "1" : "0") + R"(},"live_price":)" +
           std::to_string(lesson.livePrice) + R"(,"order_no":")" + lesson.orderNo + R"(","order_state":)" +
           std::to_string(lesson.orderState) + R"(,"is_review":)" + (lesson.isReview ? "1" : "0") +
           R"(,"review_url":")" + lesson.reviewUrl + R"(","timestamp":)" + std::to_string(now) + courseware +
           "}}}";
}

// The info row's and bottom bar's rules, with the texts that show them.
class LegacyLiveDetailRules : public vqtest::AppTestFixture {
protected:
    void SetUp() override { installTextTables(kDetailTexts); }
};

// The limit of a day is inclusive: 86400 s still count down as "24:0:0", while 86401 s switch to
// the date. Leading units disappear once they are zero, so 3599 s give "59:59" and 59 s give "59".
TEST_F(LegacyLiveDetailRules, TheInfoRowCountsDownWithinADayAndNamesTheStartBeyond) {
    struct Case {
        int64_t secondsToStart;
        std::string text;
        std::string time;
    };
    const Case cases[] = {
        {3600, "in ", "1:0:0"},
        {86400, "in ", "24:0:0"},
        {3599, "in ", "59:59"},
        {59, "in ", "59"},
    };
    for (const Case& c : cases) {
        vqLiveItemInfo* lesson = Lesson();
        lesson->beginT = kNow + c.secondsToStart;
        // The viewer's entry moves along with the start, so the room does not open ahead of it and
        // the row stays in its waiting state in each case.
        lesson->tmViewenter = lesson->beginT;
        const vqLiveDetailInfoRow row = DescribeLiveDetailInfoRow(*lesson, kNow);
        EXPECT_EQ(c.text, row.text) << c.secondsToStart;
        EXPECT_EQ(c.time, row.time) << c.secondsToStart;
        EXPECT_FALSE(row.entersRoom);
    }
    // The start is written in local time, so the zone has to be fixed for the text to be the same
    // on every machine. kNow + 86401 is 08:00:01 on the next day in UTC, and the format drops the
    // second.
    vqtest::ScopedTimeZone zone("UTC");
    vqLiveItemInfo* later = Lesson();
    later->beginT = kNow + 86401;
    later->tmViewenter = later->beginT;
    const vqLiveDetailInfoRow row = DescribeLiveDetailInfoRow(*later, kNow);
    EXPECT_EQ("at ", row.text);
    EXPECT_EQ("2027-01-16 08:00", row.time);
}

// Both limits belong to the later state: at exactly +3000 s the row is on air, at exactly +7200 s
// the lesson is over. After the end a replay changes the wording, and for a priced course it
// depends on the purchase as well: 500 unbought gives "buy the replay", 500 bought gives "replay".
TEST_F(LegacyLiveDetailRules, FromTheEnterTimeTheRowSaysOnAirThenEndedByKindAndReplay) {
    struct Case {
        int type;
        int price;
        bool bought;
        bool replay;
        int64_t clock;
        std::string text;
        bool enters;
    };
    // The viewer's room opens 600 s before the start, the lesson ends 7200 s after now.
    const Case cases[] = {
        {vqLiveItemInfo::kCourse, 0, false, false, kNow + 3000, "on air", true},
        {vqLiveItemInfo::kCourse, 500, false, false, kNow + 2999, "in ", false},
        {vqLiveItemInfo::kCourse, 0, false, false, kNow + 7200, "lesson over", false},
        {vqLiveItemInfo::kMeeting, 0, false, false, kNow + 7200, "meeting over", false},
        {vqLiveItemInfo::kMeeting, 0, false, true, kNow + 7200, "meeting again", false},
        {vqLiveItemInfo::kCourse, 0, false, true, kNow + 7200, "replay", false},
        {vqLiveItemInfo::kCourse, 500, true, true, kNow + 7200, "replay", false},
        {vqLiveItemInfo::kCourse, 500, false, true, kNow + 7200, "buy the replay", false},
    };
    for (const Case& c : cases) {
        vqLiveItemInfo* lesson = Lesson(c.type, c.price);
        lesson->isBuy = c.bought;
        lesson->isReview = c.replay;
        const vqLiveDetailInfoRow row = DescribeLiveDetailInfoRow(*lesson, c.clock);
        EXPECT_EQ(c.text, row.text) << c.type << " " << c.price << " " << c.clock - kNow;
        EXPECT_EQ(c.enters, row.entersRoom) << c.text;
        // Only the countdown carries a time; the on-air and ended texts must leave the second
        // label's text empty.
        EXPECT_TRUE(row.time.empty() || c.text == "in ") << c.text;
    }
    // The host's room opens earlier, and a draft's at its start.
    vqLiveItemInfo* hosted = Lesson();
    // At +1800 s a viewer would still wait for another 1200 s, so "on air" here can only come from
    // the host's own entry time.
    hosted->hostFlag = true;
    EXPECT_EQ("on air", DescribeLiveDetailInfoRow(*hosted, kNow + 1800).text);
    vqLiveItemInfo* draft = Lesson();
    // At +3000 s an ordinary record would already be on air. The draft ignores the viewer's entry
    // time and still counts the 600 s left to its start.
    draft->isDraft = true;
    EXPECT_EQ("in ", DescribeLiveDetailInfoRow(*draft, kNow + 3000).text);
}

// Begun is tested at +3601 s with state 2. For a free course that was signed up the mark then
// gives way to an action that enters. A priced one that was not bought keeps its ticket action,
// because the start alone gives no right to enter.
TEST_F(LegacyLiveDetailRules, TheBottomBarOffersSignUpOrTicketToViewersOnlyAndEnteringOnceBegun) {
    struct Case {
        const char* what;
        int type;
        int price;
        bool host;
        bool supervising;
        int state;
        bool bought;
        int64_t clock;
        vqLiveDetailBottomBar expected;
    };
    // The five expected flags stand in the order in which they are compared below: shown, free,
    // markShown, actionShown, actionEnters. An empty pair of braces expects a default bar, used
    // where no bar is offered. The ended case keeps the clock at kNow, long before the end time,
    // so the state by itself has to hide the bar.
    const Case cases[] = {
        {"free, not signed up", 0, 0, false, false, 1, false, kNow, {true, true, false, true, false}},
        {"free, signed up", 0, 0, false, false, 1, true, kNow, {true, true, true, false, false}},
        {"free, signed up, begun", 0, 0, false, false, 2, true, kNow + 3601, {true, true, false, true, true}},
        {"priced, not bought", 0, 500, false, false, 1, false, kNow, {true, false, false, true, false}},
        {"priced, bought", 0, 500, false, false, 1, true, kNow, {true, false, true, false, false}},
        {"priced, not bought, begun",
         0,
         500,
         false,
         false,
         2,
         false,
         kNow + 3601,
         {true, false, false, true, false}},
        {"host", 0, 500, true, false, 1, false, kNow, {}},
        {"meeting", 1, 0, false, false, 1, false, kNow, {}},
        {"supervising", 0, 500, false, true, 1, false, kNow, {}},
        {"ended", 0, 500, false, false, 3, false, kNow, {}},
    };
    for (const Case& c : cases) {
        vqLiveItemInfo* lesson = Lesson(c.type, c.price);
        lesson->hostFlag = c.host;
        lesson->liveState = c.state;
        lesson->isBuy = c.bought;
        // Supervising is handed over as an argument and not read from the record, so the same
        // record can give a bar to one user and none to another.
        const vqLiveDetailBottomBar bar = DescribeLiveDetailBottomBar(*lesson, c.supervising, c.clock);
        EXPECT_EQ(c.expected.shown, bar.shown) << c.what;
        EXPECT_EQ(c.expected.free, bar.free) << c.what;
        EXPECT_EQ(c.expected.markShown, bar.markShown) << c.what;
        EXPECT_EQ(c.expected.actionShown, bar.actionShown) << c.what;
        EXPECT_EQ(c.expected.actionEnters, bar.actionEnters) << c.what;
    }
}

class LegacyLiveDetail : public live_test::LegacyLiveFixture {
protected:
    void SetUp() override {
        // The macro leaves this method when the base setup failed fatally, so nothing below runs
        // on a half-built application.
        ASSERT_NO_FATAL_FAILURE(LegacyLiveFixture::SetUp());
        installTextTables(kDetailTexts);
        runScene();
        // Created with new, so the fixture holds the first reference and gives it back with
        // release() in TearDown.
        hub = new vqLiveData();
        vqLiveDetailScene::Register();
        SetLegacyLiveScreenFactory(vqLegacyLiveScreen::Room,
                                   [this](vqLiveData*, vqLiveItemInfo* record, int) {
                                       rooms.push_back(record->id);
                                       return cocos2d::CCScene::create();
                                   });
    }
    void TearDown() override {
        // The screens go first, with two steps for the director to finish the change, because they
        // were opened with the hub that is released further down. The factories are reset as well,
        // so that the next test starts without this one's entries.
        cocos2d::CCDirector::sharedDirector()->popToRootScene();
        harness.steps(2);
        SetLegacyLiveScreenFactory(vqLegacyLiveScreen::Room, nullptr);
        SetLegacyLiveScreenFactory(vqLegacyLiveScreen::Detail, nullptr);
        hub->release();
        LegacyLiveFixture::TearDown();
    }
    // Opens the record's screen, the server answering with the record as it stands, and waits for it.
    vqLiveDetailScene* open(vqLiveItemInfo* record) {
        // Meetings and courses are fetched by different server methods, so the reply has to be
        // filed under the name that matches the record's kind. It is prepared before the scene
        // exists, as the request may go out while the screen opens.
        answer(record->isMeeting() ? "getmeeting" : "getLiveinfo", DetailReply(*record));
        cocos2d::CCScene* scene = CreateLegacyLiveScreen(vqLegacyLiveScreen::Detail, hub, record, 0);
        EXPECT_NE(nullptr, scene);
        if (!scene)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        auto* screen = static_cast<vqLiveDetailScene*>(scene->getUserObject());
        // The server clock is zero until a reply's timestamp has been taken in, and the waiting
        // box goes away when the request is done. Only both together mean that the labels can be
        // read. A timeout gives null, which is why callers assert on the result first.
        if (!harness.stepUntil([&] { return screen->serverClock() != 0 && !dialogs.waitingShown; }))
            return nullptr;
        return screen;
    }
    // A missing label, or a control of another type, reads as "(none)". It therefore fails a
    // comparison instead of crashing the test, and stays distinct from a label that is there but
    // empty.
    std::string text(vqLiveDetailScene* screen, const char* name) {
        auto* label = dynamic_cast<CLCText*>(named(name, screen));
        return label ? label->text : std::string("(none)");
    }
    CLCBase* control(vqLiveDetailScene* screen, const char* name) {
        return CLCBase::AsControl(named(name, screen));
    }
    // A missing control counts as not shown. Where a test needs to know that a control does not
    // exist at all, it asks named() for null instead.
    bool shown(vqLiveDetailScene* screen, const char* name) {
        cocos2d::CCNode* node = named(name, screen);
        return node && node->isVisible();
    }
    // The names come in calling order and cover the whole test, including calls from screens that
    // were already closed. Tests that open several screens therefore look at the last entry or at
    // a known position.
    std::vector<std::string> methods() {
        std::vector<std::string> out;
        for (const live_test::LessonCall& call : recordedCalls())
            out.push_back(call.method);
        return out;
    }

    vqLiveData* hub = nullptr;
    std::vector<std::string> rooms;
};

// The countdown runs to the start, not to the entry: 62 s give "1:2" although the room opens after
// 60. After 3.5 s three whole seconds have passed, leaving 59; the half second keeps the check
// away from a tick. Another 58 s make 61.5, past the entry at 60 and still before the start at 62.
TEST_F(LegacyLiveDetail, TheInfoRowCountsDownEverySecondAndSaysOnAirAtTheEnterTime) {
    vqLiveItemInfo* lesson = Lesson();
    lesson->beginT = kNow + 62;
    lesson->tmViewenter = kNow + 60;
    vqLiveDetailScene* screen = open(lesson);
    ASSERT_NE(nullptr, screen);
    EXPECT_EQ("in ", text(screen, "Label_zi"));
    EXPECT_EQ("1:2", text(screen, "Label_214"));
    harness.advance(3.5f);
    EXPECT_EQ("59", text(screen, "Label_214"));
    harness.advance(58);
    EXPECT_EQ("on air", text(screen, "Label_zi"));
    EXPECT_FALSE(shown(screen, "Label_214"));
    screen->onInfoRowTapped();
    harness.step();
    EXPECT_EQ(std::vector<std::string>{"L1"}, rooms) << "a free lesson on air is entered from the row";
}

// One button serves two purposes: Button_look signs up before the start and enters the room after
// it, with Button_attention shown in between. The purchase reply carries no order number, so no
// payment follows and the screen reads the lesson again.
TEST_F(LegacyLiveDetail, SigningUpForAFreeCourseShowsTheMarkUntilTheStartThenEnters) {
    vqLiveItemInfo* lesson = Lesson();
    vqLiveDetailScene* screen = open(lesson);
    ASSERT_NE(nullptr, screen);
    EXPECT_TRUE(shown(screen, "Button_look"));
    EXPECT_FALSE(shown(screen, "Button_attention"));
    EXPECT_FALSE(shown(screen, "Button_buy_ticket"));
    answer("to_buy", R"({"c":200,"v":{"v1":"","v2":2}})");
    // The flag is set only while the second reply is being built, then taken back. The mark can
    // thus appear only if the screen reads the lesson again and takes the purchase from the
    // server's answer.
    lesson->isBuy = true;
    answer("getLiveinfo", DetailReply(*lesson));
    lesson->isBuy = false;
    click(control(screen, "Button_look"));
    ASSERT_TRUE(harness.stepUntil([&] { return methods().size() >= 3 && !dialogs.waitingShown; }));
    EXPECT_EQ((std::vector<std::string>{"getLiveinfo", "to_buy", "getLiveinfo"}), methods());
    EXPECT_TRUE(shown(screen, "Button_attention"));
    EXPECT_FALSE(shown(screen, "Button_look"));
    // The start lies 3600 s ahead, so this passes it by two seconds. No reply is prepared for the
    // change: the passing clock has to turn the mark into the enter button.
    harness.advance(3602);
    ASSERT_TRUE(shown(screen, "Button_look"));
    EXPECT_FALSE(shown(screen, "Button_attention"));
    EXPECT_EQ("Enter", static_cast<CLCButton*>(control(screen, "Button_look"))->title);
    click(control(screen, "Button_look"));
    EXPECT_EQ(std::vector<std::string>{"L1"}, rooms);
}

// The order's state decides what a tap on the ticket does. State 1 goes straight to payment with
// the stored number order-3, and the call list still holds nothing but the first read. State 4
// makes the stored number useless, so to_buy is called and payment gets the new order-4.
TEST_F(LegacyLiveDetail, APendingOrderIsPaidWithoutANewBuyRequestAndAClosedOneBuysAgain) {
    vqtest::RecordingAppEntries payment({1048});
    vqLiveItemInfo* pending = Lesson(vqLiveItemInfo::kCourse, 500);
    pending->orderNo = "order-3";
    pending->orderState = 1;
    vqLiveDetailScene* screen = open(pending);
    ASSERT_NE(nullptr, screen);
    ASSERT_TRUE(shown(screen, "Button_buy_ticket"));
    EXPECT_EQ(nullptr, named("Button_release", screen)) << "publishing belongs to the preview";
    click(control(screen, "Button_buy_ticket"));
    ASSERT_TRUE(harness.stepUntil([&] { return !payment.calls.empty(); }));
    EXPECT_EQ("order-3", payment.calls[0].entry.text);
    EXPECT_EQ(std::vector<std::string>{"getLiveinfo"}, methods());
    // The first screen must be gone before the next one opens, so that lookups by name and the
    // click reach the second screen's controls.
    cocos2d::CCDirector::sharedDirector()->popToRootScene();
    harness.steps(2);

    vqLiveItemInfo* closed = Lesson(vqLiveItemInfo::kCourse, 500);
    closed->orderNo = "order-3";
    closed->orderState = 4;
    screen = open(closed);
    ASSERT_NE(nullptr, screen);
    answer("to_buy", R"({"c":200,"v":{"v1":"order-4","v2":1}})");
    click(control(screen, "Button_buy_ticket"));
    // The recorder still holds the first payment, so the second one is awaited by count and read
    // at index 1.
    ASSERT_TRUE(harness.stepUntil([&] { return payment.calls.size() >= 2; }));
    EXPECT_EQ("order-4", payment.calls[1].entry.text);
    EXPECT_EQ("to_buy", methods().back());
}

// The attachment reaches the screen through the server's reply, and its name appears only after
// the courseware tab has been chosen. A second click on a selected check button must not switch it
// off, since one tab has to stay selected.
TEST_F(LegacyLiveDetail, AMeetingShowsItsTwoTabsAndATapOnTheSelectedTabLeavesTheList) {
    vqLiveItemInfo* meeting = Lesson(vqLiveItemInfo::kMeeting);
    vqLegacyAttachment file;
    file.unique = "u1";
    file.name = "agenda.pdf";
    meeting->attach.push_back(file);
    vqLiveDetailScene* screen = open(meeting);
    ASSERT_NE(nullptr, screen);
    EXPECT_EQ(vqLiveDetailScene::kMeetingIntroduction, screen->currentTab());
    for (const char* name :
         {"course_introduce", "teacher_introduce", "related_introduce", "evaluation_introduce"})
        EXPECT_FALSE(shown(screen, name)) << name;
    auto* information = dynamic_cast<CLCCheckButton*>(named("conference_information", screen));
    ASSERT_NE(nullptr, information);
    EXPECT_FALSE(information->checked);
    EXPECT_FALSE(shown(screen, "Panel_26")) << "meetings have no bottom bar";
    auto* introduction = dynamic_cast<CLCCheckButton*>(named("conference_introduction", screen));
    ASSERT_NE(nullptr, introduction);
    auto colour = [](CLCCheckButton* tab) { return FindChildAs<CLCText>(tab, "Label_43")->textColor; };
    const cocos2d::ccColor3B selected = colour(introduction);
    const cocos2d::ccColor3B other = colour(information);
    // If both colours were equal, the comparisons after the click would pass whether or not the
    // titles changed, so the difference is made a precondition.
    ASSERT_FALSE(selected.r == other.r && selected.g == other.g && selected.b == other.b);
    click(information);
    EXPECT_EQ(vqLiveDetailScene::kMeetingCourseware, screen->currentTab());
    EXPECT_TRUE(information->checked);
    EXPECT_FALSE(introduction->checked);
    EXPECT_EQ(selected.b, colour(information).b) << "the selected tab's title takes the selected colour";
    EXPECT_EQ(other.b, colour(introduction).b);
    ASSERT_NE(nullptr, named("_kejianname", screen));
    EXPECT_EQ("agenda.pdf", text(screen, "_kejianname"));
    click(information);
    EXPECT_TRUE(information->checked) << "the selected tab stays selected";
    EXPECT_EQ(vqLiveDetailScene::kMeetingCourseware, screen->currentTab());
}

// Texts sized by themselves stay where the layout meant them: each tab's title centred in its tab, the
// count ending at its right edge however long it grows.
TEST_F(LegacyLiveDetail, TabTitlesAndTheCountStayInsideTheirPlaces) {
    vqLiveItemInfo* course = Lesson();
    course->liveState = 1;
    vqLiveDetailScene* screen = open(course);
    ASSERT_NE(nullptr, screen);
    for (const char* name :
         {"course_introduce", "teacher_introduce", "related_introduce", "evaluation_introduce"}) {
        CLCBase* tab = control(screen, name);
        ASSERT_NE(nullptr, tab) << name;
        CLCBase* title = FindChildAs<CLCText>(tab, "Label_43");
        ASSERT_NE(nullptr, title) << name;
        // The title's position is its left edge, so its centre is that position plus half its
        // width. A title 60 wide in a tab 200 wide has to start at 70.
        EXPECT_FLOAT_EQ(tab->getContentSize().width / 2,
                        title->getPositionX() + title->getContentSize().width / 2)
            << name;
    }
    CLCBase* count = control(screen, "Label_84");
    ASSERT_NE(nullptr, count);
    ASSERT_GT(count->getContentSize().width, 0) << "the count shows a text";
    // The layout is drawn 1080 wide and ends the count at 1020; the factor carries that edge over
    // to the parent's real width. In a parent 1080 wide, a count 200 wide starts at 820, and one
    // 300 wide moves back to 720.
    EXPECT_FLOAT_EQ(1020 * count->getParent()->getContentSize().width / 1080,
                    count->getPositionX() + count->getContentSize().width);
}

// Three lessons go through the same button: a viewer does not see it, a host whose room is open
// gets a refusal, and a host whose room is still closed is asked to confirm. Being the host
// follows from the owner in the reply matching the signed-in user.
TEST_F(LegacyLiveDetail, TheHostDeletesALessonOnlyWhileItsRoomIsClosed) {
    vqLiveItemInfo* viewed = Lesson();
    vqLiveDetailScene* screen = open(viewed);
    ASSERT_NE(nullptr, screen);
    EXPECT_FALSE(shown(screen, "Button_delete")) << "only the host deletes";
    cocos2d::CCDirector::sharedDirector()->popToRootScene();
    harness.steps(2);

    // The host's room opens 1800 s before the start: it is open now.
    vqLiveItemInfo* open_ = Lesson();
    open_->owner = live_test::kUserId;
    open_->tmLiverenter = kNow - 10;
    screen = open(open_);
    ASSERT_NE(nullptr, screen);
    ASSERT_TRUE(shown(screen, "Button_delete"));
    click(control(screen, "Button_delete"));
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ("@msg_livevideo_cantdelete", dialogs.boxes.back().text);
    cocos2d::CCDirector::sharedDirector()->popToRootScene();
    harness.steps(2);

    // The default entry time for the host is kNow + 1800, so this room has not opened yet and the
    // deletion may go ahead.
    vqLiveItemInfo* closed = Lesson();
    closed->owner = live_test::kUserId;
    screen = open(closed);
    ASSERT_NE(nullptr, screen);
    answer("del_live", R"({"c":200,"v":{"v1":1}})");
    click(control(screen, "Button_delete"));
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ("@msg_livevideo_isdelete", dialogs.boxes.back().text);
    // Confirming sends del_live. The success box that follows has to be answered too before the
    // screen closes, and by then the hub's list is already marked for reloading.
    dialogs.boxes.back().press(vqAnswers::kOk);
    ASSERT_TRUE(
        harness.stepUntil([&] { return dialogs.boxes.back().text == "@msg_livevideo_delete_success"; }));
    EXPECT_EQ("del_live", methods().back());
    EXPECT_TRUE(hub->listDirty);
    dialogs.boxes.back().press(vqAnswers::kOk);
    harness.step();
    // The scene left running may have no user object or one of another type; the cast gives null
    // for both, so only a detail screen that is still open fails the check.
    EXPECT_EQ(nullptr, dynamic_cast<vqLiveDetailScene*>(
                           cocos2d::CCDirector::sharedDirector()->getRunningScene()->getUserObject()))
        << "the screen of a deleted lesson closes";
}

TEST_F(LegacyLiveDetail, ALongPressOnTheTitleCopiesTheLinkForThoseWhoMayCreateLessons) {
    vqtest::RecordingPlatform platform;
    // Declared after the recorder, so it is destroyed first and the service is unregistered while
    // the recorder still exists.
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
    vqLiveDetailScene* screen = open(Lesson());
    ASSERT_NE(nullptr, screen);
    screen->onTitleLongPress();
    EXPECT_TRUE(platform.clipboard.empty()) << "a viewer who creates no lessons";
    // The same screen gives another result once this flag changes, so the right has to be looked
    // up at each press and not remembered from the opening.
    hub->canCreateLive = true;
    screen->onTitleLongPress();
    EXPECT_EQ(std::vector<std::string>{"vqshell://LiveVideo?liveid=L1"}, platform.clipboard);
}

// An ended lesson plays its recording in its video block for those who may watch it; an address that is
// not a network stream never opens.
TEST_F(LegacyLiveDetail, AnEndedLessonsRecordingPlaysForThoseWhoMayWatchIt) {
    vqtest::ScriptedVideoPlayers players;
    vqtest::ScopedService<vqVideoPlayerServices> playersRegistered{players};
    const struct {
        const char* what;
        int32_t price;
        bool bought;
        const char* url;
        bool plays;
    } cases[] = {
        {"free", 0, false, "https://replay.example/L1.m3u8", true},
        {"bought", 1250, true, "https://replay.example/L1.m3u8", true},
        {"not bought", 1250, false, "https://replay.example/L1.m3u8", false},
        {"a local path", 0, false, "/home/li/lesson.mp4", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The first three cases share one address. Without clearing, the case that was not bought
        // would still find the "open" call left by an earlier one and fail.
        players.calls.clear();
        vqLiveItemInfo* record = Lesson(vqLiveItemInfo::kCourse, c.price);
        record->liveState = 3;
        // State, start and end all lie in the past relative to the server's time, and a review is
        // announced, so what is left to decide is the price, the purchase and the kind of address.
        record->beginT = kNow - 7200;
        record->endT = kNow - 3600;
        record->isReview = true;
        record->isBuy = c.bought;
        record->reviewUrl = c.url;
        vqLiveDetailScene* screen = open(record);
        ASSERT_NE(nullptr, screen);
        EXPECT_EQ(c.plays, screen->player() != nullptr);
        EXPECT_EQ(c.plays, players.Called(std::string("open ") + c.url));
        EXPECT_EQ(!c.plays, named("Panel_video_di", screen) != nullptr)
            << "the player takes the cover's place";
        // Each screen is closed inside the loop, while the scripted players are still registered.
        // They are locals of the test and are gone by the time TearDown runs.
        cocos2d::CCDirector::sharedDirector()->popToRootScene();
        harness.steps(2);
    }
}

// A name too long for one line wraps inside its block, which grows with it; a short one keeps the block.
TEST_F(LegacyLiveDetail, ALongTitleGrowsItsBlock) {
    // The flag is compared with both heights, so the short name must stay under the limits just as
    // the long one must pass them. The extra half unit in 110.5 and 1020.5 absorbs rounding in the
    // layout.
    for (const auto& [name, grows] :
         {std::pair{"Tides", false}, std::pair{"Tides, the moon and the sea: why the water comes and goes "
                                               "twice a day along every coast of the world",
                                               true}}) {
        vqLiveItemInfo* record = Lesson();
        record->name = name;
        vqLiveDetailScene* screen = open(record);
        ASSERT_NE(nullptr, screen);
        CLCBase* block = control(screen, "Panel_17");
        ASSERT_NE(nullptr, block);
        EXPECT_EQ(grows, block->getContentSize().height > 110.5f) << block->getContentSize().height;
        auto* title = dynamic_cast<CLCText*>(named("Label_title", screen));
        ASSERT_TRUE(title && title->GetLabel());
        // The inner label is measured because it is the text as drawn. More than 60 in height
        // means a further line, and the width limit shows that the text was wrapped and not merely
        // allowed to run on.
        EXPECT_EQ(grows, title->GetLabel()->getContentSize().height > 60) << "the shown text wraps";
        EXPECT_LE(title->GetLabel()->getContentSize().width, 1020.5f);
        cocos2d::CCDirector::sharedDirector()->popToRootScene();
        harness.steps(2);
    }
}

TEST_F(LegacyLiveDetail, ALessonOpenedByIdIsShownAsTheServerDescribesIt) {
    // This record is only the source of the reply. The screen is given nothing but the id, so the
    // name, price and kind it shows have to come from the server. The price is kept in hundredths:
    // 1250 is shown as 12.5.
    vqLiveItemInfo* served = Lesson(vqLiveItemInfo::kCourse, 1250);
    served->name = "Star maps";
    answer("getLiveinfo", DetailReply(*served));
    cocos2d::CCScene* scene = CreateLegacyLiveScene("L1", 0);
    ASSERT_NE(nullptr, scene);
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    auto* screen = dynamic_cast<vqLiveDetailScene*>(scene->getUserObject());
    ASSERT_NE(nullptr, screen);
    // The screen exists before it knows its lesson, so the wait is for the served title and not
    // merely for a running scene.
    ASSERT_TRUE(harness.stepUntil([&] { return text(screen, "Label_title") == "Star maps"; }));
    EXPECT_EQ("12.5 coins", text(screen, "Label_108"));
    EXPECT_TRUE(shown(screen, "Button_buy_ticket"));
    EXPECT_TRUE(shown(screen, "course_introduce"));
    EXPECT_FALSE(shown(screen, "conference_introduction"));
    cocos2d::CCDirector::sharedDirector()->popToRootScene();
    harness.steps(2);

    // An id the server does not know: said, and the empty screen closes.
    answer("getLiveinfo", R"({"c":600,"msg":"There is no such lesson."})");
    scene = CreateLegacyLiveScene("L404", 0);
    ASSERT_NE(nullptr, scene);
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ("@msg_livevideo_idnotfound", dialogs.boxes.back().text);
    dialogs.boxes.back().press(vqAnswers::kOk);
    harness.steps(2);
    // The closed scene may already be freed here; its address is only compared, never followed.
    EXPECT_NE(scene, cocos2d::CCDirector::sharedDirector()->getRunningScene());
}

// The preview of a lesson being made names its start (no count-down, whatever the clock says), asks
// the server nothing, offers no purchase, and holds the draft and publish buttons.
TEST_F(LegacyLiveDetail, ThePreviewNamesTheStartAndOffersOnlyDraftAndPublish) {
    vqLiveItemInfo* draft = Lesson();
    draft->isDraft = true;
    draft->id = "1";
    // Ten minutes ahead of the client's own clock is well inside the day in which a normal screen
    // counts down, so the date text can only come from the preview.
    draft->beginT = vq_now() + 600;
    // The last argument, 1, asks for the preview; open() passes 0. That helper cannot be used here
    // in any case, because it waits for a server reply and the preview never requests one.
    cocos2d::CCScene* scene = CreateLegacyLiveScreen(vqLegacyLiveScreen::Detail, hub, draft, 1);
    ASSERT_NE(nullptr, scene);
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    harness.step();
    auto* screen = static_cast<vqLiveDetailScene*>(scene->getUserObject());
    EXPECT_EQ("at ", text(screen, "Label_zi"));
    const std::string start = text(screen, "Label_214");
    // The date format yields 16 characters, as in "2027-01-16 08:00". Checking the length avoids
    // depending on the current time and zone.
    EXPECT_EQ(16u, start.size()) << start;
    harness.advance(3.5f);
    EXPECT_EQ(start, text(screen, "Label_214")) << "the preview does not count down";
    for (const char* name : {"Button_purchased", "Button_buy_ticket", "Button_attention", "Button_look"})
        EXPECT_FALSE(shown(screen, name)) << name;
    EXPECT_TRUE(shown(screen, "Panel_26")) << "the bar holding them";
    EXPECT_TRUE(shown(screen, "Button_release"));
    EXPECT_TRUE(shown(screen, "Button_draft"));
    EXPECT_EQ(nullptr, named("Button_delete", screen));
    screen->onInfoRowTapped();
    harness.step();
    EXPECT_TRUE(rooms.empty());
    EXPECT_TRUE(methods().empty()) << "nothing is asked of the server";
}

// The client turned to landscape (angle 90, a 1920 x 1080 window) shows the screen's landscape design.
class LegacyLiveDetailLandscape : public LegacyLiveDetail {
protected:
    std::string launchSettings() const override { return R"({"landscape":{"rotateangle":90}})"; }
    // Climbs the parents, and a node counts as inside itself. A null node gives false, so a
    // control that was not found fails an expected containment without a crash.
    static bool inside(cocos2d::CCNode* node, cocos2d::CCNode* ancestor) {
        for (; node; node = node->getParent())
            if (node == ancestor)
                return true;
        return false;
    }
};

// The cover with the title and the info row stand in the side list, the tabs above the content beside
// it; taps on the tabs switch the content, comments have no room there, and the bar still signs up.
TEST_F(LegacyLiveDetailLandscape, TheCoverStandsBesideTheTabsWhoseTapsSwitchTheContent) {
    vqLiveItemInfo* course = Lesson();
    vqLegacyAttachment file;
    file.unique = "u1";
    file.name = "tides.pdf";
    course->attach.push_back(file);
    vqLiveDetailScene* screen = open(course);
    ASSERT_NE(nullptr, screen);
    ASSERT_TRUE(screen->landscape());
    cocos2d::CCNode* side = named("ListView_81", screen);
    cocos2d::CCNode* content = named("ListView_5", screen);
    ASSERT_NE(nullptr, side);
    ASSERT_NE(nullptr, content);
    // Boxes are compared in world coordinates because the two lists have different parents. The
    // half unit allows for rounding where their edges touch.
    EXPECT_LE(vqtest::WorldBox(side).getMaxX(), vqtest::WorldBox(content).getMinX() + 0.5f) << "side by side";
    EXPECT_LE(vqtest::WorldBox(content).getMaxX(), 1920.5f);
    cocos2d::CCNode* title = named("Label_title", screen);
    ASSERT_NE(nullptr, title);
    EXPECT_TRUE(inside(title, named("Panel_kuang", screen)));
    EXPECT_EQ("Tides", text(screen, "Label_title"));
    EXPECT_TRUE(inside(named("Panel_kuang", screen), side));
    EXPECT_TRUE(inside(named("Label_zi", screen), side));
    // The y axis points upwards, so standing below means that the row's top edge is not above the
    // cover's bottom edge.
    EXPECT_LE(vqtest::WorldBox(named("Panel_n2", screen)).getMaxY(),
              vqtest::WorldBox(named("Panel_kuang", screen)).getMinY() + 0.5f)
        << "the info row stands below the cover";
    EXPECT_GE(vqtest::WorldBox(named("Panel_video_di", screen)).getMinY(),
              vqtest::WorldBox(named("Panel_n2", screen)).getMaxY() - 0.5f)
        << "nothing covers the price bar";
    EXPECT_EQ("in ", text(screen, "Label_zi"));
    // Tabs inside the content list would scroll away with it, so they have to be placed outside.
    EXPECT_FALSE(inside(named("Panel_5_", screen), content)) << "the tabs keep their place";

    tap("related_introduce", screen);
    EXPECT_EQ(vqLiveDetailScene::kCourseCourseware, screen->currentTab());
    cocos2d::CCNode* row = named("_kejianname", content);
    ASSERT_NE(nullptr, row);
    EXPECT_EQ("tides.pdf", text(screen, "_kejianname"));
    EXPECT_EQ(nullptr, named("Panel_kuang", content)) << "no header rows in the content";
    tap("evaluation_introduce", screen);
    EXPECT_EQ(vqLiveDetailScene::kComments, screen->currentTab());
    EXPECT_EQ("no comments", text(screen, "Label_23"));
    EXPECT_TRUE(shown(screen, "Button_look")) << "no comment view takes the bar's place";
    tap("course_introduce", screen);
    EXPECT_EQ(vqLiveDetailScene::kCourseIntroduction, screen->currentTab());

    ASSERT_TRUE(shown(screen, "Button_look"));
    answer("to_buy", R"({"c":200,"v":{"v1":"","v2":2}})");
    tap("Button_look", screen);
    ASSERT_TRUE(harness.stepUntil([&] { return methods().size() >= 2; }));
    // The position is checked and not the last call, since signing up may be followed by another
    // read of the lesson.
    EXPECT_EQ("to_buy", methods()[1]);
}

}  // namespace
