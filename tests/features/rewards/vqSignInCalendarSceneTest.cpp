/*
 * Drives the calendar on which a parent sees a pupil's signed and missed days and pays coins to
 * make up a missed one. The day marks have two sources: the current month asks for its missed days
 * and takes the other past days as signed, while an earlier month asks for its sign records.
 * Making up a day runs from touch to question to request, and the tests hold that request's reply
 * on the server to examine the screen in between.
 */
#include "tests/features/rewards/RewardsFixture.h"

#include "features/rewards/signin/vqSignInCalendarScene.h"
#include "runtime/vqEventIds.h"
#include "testing/PinnedLocalTime.h"
#include "ui/widgets/content/vqCalendarNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using rewards_test::RewardsFixture;
using State = vqSignInCalendarScene::DayState;

constexpr const char* kMissedPath = "/rest/zonesign/getSignSupplementDays.ashx";
constexpr const char* kRecordsPath = "/rest/zonesign/getStuSignDetailedInfo.ashx";
constexpr const char* kSignPath = "/rest/zonesign/signForStuId.ashx";
// 2023-03-10 00:00 in the servers' zone.
constexpr int64_t kTenthOfMarch = vqtest::PinnedLocalTime::kTodayStart - 18 * 86400;

// At 9:00 on 10 March, days 1 to 9 are past, day 10 is today and the rest are still to come.
int64_t Now() {
    return kTenthOfMarch + 9 * 3600;
}

// The quotes are part of the result, so it can stand in the JSON text as a complete value.
std::string Date(int64_t seconds) {
    return "\"/Date(" + std::to_string(seconds * 1000) + "+0800)/\"";
}

class SignInCalendar : public RewardsFixture {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::parent(3001))); }
    // The cost is a JSON fragment that brings its own trailing comma; an empty one leaves the
    // field out. The dates are 3 March, 5 March and 29 January, the last of them outside the month
    // shown.
    void serveMissed(const std::string& cost) {
        server.on("GET", kMissedPath,
                  vqtest::jsonReply(R"({"result":0,"data":{)" + cost + R"("SupplementDays":[)" +
                                    Date(kTenthOfMarch - 7 * 86400) + "," + Date(kTenthOfMarch - 5 * 86400) + "," +
                                    Date(kTenthOfMarch - 40 * 86400) + "]}}"));
    }
    // A pushed scene starts running on the director's next pass, hence the step before the screen
    // is handed out. On failure the result is null, and the caller's ASSERT_NE ends the test.
    vqSignInCalendarScene* open(int pupil) {
        cocos2d::CCScene* scene = vqSignInCalendarScene::scene(pupil);
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        return static_cast<vqSignInCalendarScene*>(scene->getUserData());
    }
    // Index 0 holds day 1. The states convert to int without a cast, so a run of days is compared
    // as one vector.
    std::vector<int> states(vqSignInCalendarScene* screen, int days) {
        std::vector<int> found;
        for (int day = 1; day <= days; ++day)
            found.push_back(screen->dayState(day));
        return found;
    }

    vqtest::PinnedLocalTime clock{&Now};
};

// The current month: the missed days the service names can be made up, the other days before today are
// signed, today is marked, later days are plain; the cost stays 3 unless the service names one.
TEST_F(SignInCalendar, TheCurrentMonthShowsSignedMissedAndTodaysDays) {
    struct Case {
        std::string cost;
        int expected;
    } cases[] = {{"", 3}, {R"("deductionJB":5,)", 5}, {R"("deductionJB":-1,)", 3}};
    // A new screen is opened for each round. A negative cost counts as none named, so -1 leaves
    // the 3 in place.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cost);
        serveMissed(c.cost);
        vqSignInCalendarScene* screen = open(2001);
        ASSERT_NE(screen, nullptr);
        // Past days stay unknown until the missed days are in, so a signed day 1 shows that the
        // reply has been handled.
        ASSERT_TRUE(harness.stepUntil([&] { return screen->dayState(1) == State::kSigned; }));
        const int R = State::kRetroactive, S = State::kSigned, T = State::kToday, U = State::kUnknown;
        EXPECT_EQ(states(screen, 12), (std::vector<int>{S, S, R, S, R, S, S, S, S, T, U, U}));
        EXPECT_EQ(screen->cost(), c.expected);
        // Requests add up over the rounds, and back() picks the one of this round.
        EXPECT_EQ(server.requestsTo(kMissedPath).back().queryValue("signdt"), "2023-03-10");
        harness.director().popScene();
        harness.steps(2);
    }
}

// A signed day says so; a missed day asks for the cost and signs that day afterwards, once, while the
// sign is on its way nothing else is asked.
TEST_F(SignInCalendar, AMissedDayIsSignedAfterTheCostIsConfirmed) {
    serveMissed("");
    // The reply waits for release(), which keeps the screen in its pending state for the checks in
    // between.
    vqtest::CannedReply held = vqtest::jsonReply(R"({"result":0})");
    held.holdUntilReleased = true;
    server.on("GET", kSignPath, held);
    vqSignInCalendarScene* screen = open(2001);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->dayState(3) == State::kRetroactive; }));
    ASSERT_TRUE(settle());
    screen->OnDayMarkTouched(2);
    ASSERT_EQ(dialogs.boxTexts().size(), 1u);
    EXPECT_EQ(dialogs.boxTexts().back(), "Signed");
    // In the question that follows, the first 3 is the default cost and the second is the day.
    screen->OnDayMarkTouched(3);
    ASSERT_EQ(dialogs.boxTexts().size(), 2u);
    EXPECT_EQ(dialogs.boxTexts().back(), "3 coins for day 3?");
    dialogs.press(vqAnswers::kOk);
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kSignPath).size() == 1; }));
    EXPECT_TRUE(screen->signPending());
    // Day 5 is missed as well and would bring up a question of its own if no sign were pending.
    screen->OnDayMarkTouched(5);
    EXPECT_EQ(dialogs.boxTexts().size(), 2u) << "no second paid sign while one is out";
    // The request names the pupil as stuid, the logged-in parent as uid and the missed day, not
    // today's 10 March, as signdt.
    const vqtest::RecordedRequest sign = server.requestsTo(kSignPath)[0];
    EXPECT_EQ(sign.queryValue("stuid"), "2001");
    EXPECT_EQ(sign.queryValue("uid"), "3001");
    EXPECT_EQ(sign.queryValue("signdt"), "2023-03-03");
    EXPECT_EQ(sign.queryValue("signtype"), "2");
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return screen->dayState(3) == State::kSigned; }));
    EXPECT_FALSE(screen->signPending());
    // The touch made during the wait was dropped, not queued: day 5 can still be made up.
    EXPECT_EQ(screen->dayState(5), State::kRetroactive);
}

// A sign whose reply comes after a step to the month before marks nothing there; that month asks for its
// signed days, a later month asks nothing.
TEST_F(SignInCalendar, RepliesMarkOnlyTheirOwnMonth) {
    serveMissed("");
    vqtest::CannedReply held = vqtest::jsonReply(R"({"result":0})");
    held.holdUntilReleased = true;
    server.on("GET", kSignPath, held);
    // Thirty days before 10 March is 8 February, the day awaited below.
    server.on("GET", kRecordsPath,
              vqtest::jsonReply(R"({"result":0,"data":[{"stu_user_id":2001,"sign_ymd":)" +
                                Date(kTenthOfMarch - 30 * 86400) + R"(,"sign_type":1}]})"));
    vqSignInCalendarScene* screen = open(2001);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->dayState(3) == State::kRetroactive; }));
    // Called directly, so there is no question to confirm first.
    screen->SignRetroactive(3);
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kSignPath).size() == 1; }));
    screen->ShowMonth(2023, 2);
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kRecordsPath).size() == 1; }));
    // February's own mark has to be there before the release. Otherwise the late reply could meet
    // a month not yet filled, and an unmarked 3rd would prove little.
    ASSERT_TRUE(harness.stepUntil([&] { return screen->dayState(8) == State::kSigned; }));
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return !screen->signPending(); }));
    ASSERT_TRUE(settle());
    // Both months have a 3rd, so marking by day number alone would show February's as signed.
    EXPECT_EQ(screen->dayState(3), State::kUnknown) << "February's 3rd";
    const vqtest::RecordedRequest month = server.requestsTo(kRecordsPath)[0];
    EXPECT_EQ(month.queryValue("signdt1"), "2023-02-01");
    EXPECT_EQ(month.queryValue("signdt2"), "2023-02-28");
    // Counts the requests to every path, so anything sent for April would show.
    const size_t asked = server.requests().size();
    screen->ShowMonth(2023, 4);
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.requests().size(), asked) << "a later month asks nothing";
    // Today's mark belongs to 10 March and must not reappear on the 10th of April.
    EXPECT_EQ(screen->dayState(10), State::kUnknown);
}

// Without a pupil the current month shows only the numbers and today, and nothing is asked.
TEST_F(SignInCalendar, WithoutAPupilOnlyTodayIsMarked) {
    vqSignInCalendarScene* screen = open(0);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(settle());
    EXPECT_EQ(screen->dayState(10), State::kToday);
    // With no reply to rely on, a past day is not taken as signed.
    EXPECT_EQ(screen->dayState(9), State::kUnknown);
    EXPECT_TRUE(server.requestsTo(kMissedPath).empty());
    screen->OnDayMarkTouched(10);
    EXPECT_TRUE(dialogs.boxes.empty());
}

}  // namespace
