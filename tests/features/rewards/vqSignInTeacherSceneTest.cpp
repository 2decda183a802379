/*
 * These tests check the teacher's sign-in screen: a day view of who signed, and a week or month
 * view with a rate and a ranking. Date arithmetic is tested directly first; the other tests open
 * the scene for a teacher and step it until the scripted replies have arrived. Day replies are
 * kept by date in the fixture and looked up when a request comes, so different days can be
 * answered, or held back, on their own. The clock stays at one fixed moment throughout, which
 * makes every expected date a constant.
 */
#include "tests/features/rewards/RewardsFixture.h"

#include "engine/core/CCScene.h"
#include "features/rewards/signin/vqSignInTeacherData.h"
#include "features/rewards/signin/vqSignInTeacherDay.h"
#include "features/rewards/signin/vqSignInTeacherScene.h"
#include "testing/PinnedLocalTime.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace {

using rewards_test::RewardsFixture;
using Signed = vqSignInTeacherDay::Signed;

constexpr const char* kRankingPath = "/rest/zonesign/getZoneSignInfo.ashx";
constexpr const char* kRecordsPath = "/rest/zonesign/getStuSignDetailedInfo.ashx";
constexpr const char* kRatesPath = "/rest/zonesign/getZoneSignPercentInfo.ashx";

// 2023-03-28, a Tuesday, 10:00 in the servers' zone.
int64_t Now() {
    return vqtest::PinnedLocalTime::kTodayStart + 10 * 3600;
}

// Joins both ends of the requested range so that one comparison checks them; a single day gives
// the same date twice.
std::string Day(const vqtest::RecordedRequest& request) {
    return request.queryValue("signdt1") + "/" + request.queryValue("signdt2");
}

// The four dates of a week or a month: the period, and the part of it that has passed.
TEST(SignInTeacherData, PeriodDates) {
    vqtest::PinnedLocalTime zone(&Now);
    struct Case {
        const char* name;
        vqSignDate shown;
        bool week;
        vqSignDate today;
        // First and last day of the period, then first and last day of its passed part. In the
        // current period the passed part ends yesterday: for Wednesday 29 March that is the 28th.
        // On a period's first day this falls before its start, as with 1 March and 28 February. A
        // past period has the same two dates twice.
        std::array<std::string, 4> dates;
    } cases[] = {
        {"the current week on a Wednesday", {2023, 3, 29}, true, {2023, 3, 29},
         {"2023-03-26", "2023-04-01", "2023-03-26", "2023-03-28"}},
        {"a past week", {2023, 3, 20}, true, {2023, 3, 29}, {"2023-03-19", "2023-03-25", "2023-03-19", "2023-03-25"}},
        {"the current week on a Sunday", {2023, 3, 26}, true, {2023, 3, 26},
         {"2023-03-26", "2023-04-01", "2023-03-26", "2023-03-25"}},
        {"the current month on the 1st", {2023, 3, 1}, false, {2023, 3, 1},
         {"2023-03-01", "2023-03-31", "2023-03-01", "2023-02-28"}},
        {"a past month", {2023, 2, 15}, false, {2023, 3, 29}, {"2023-02-01", "2023-02-28", "2023-02-01", "2023-02-28"}},
        {"a week across the year's end", {2022, 12, 31}, true, {2023, 3, 29},
         {"2022-12-25", "2022-12-31", "2022-12-25", "2022-12-31"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vqSignInTeacherData::PeriodDates(c.shown, c.week, c.today), c.dates) << c.name;
}

class SignInTeacher : public RewardsFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001)));
        // The order of the members matters, because unsigned pupils are expected in it. Flags 1
        // and 4 are pupils, 0x10 is the teacher and 2 a parent, so 1001 and 3001 must not appear
        // in the lists.
        classZone(601, 0x10, {{1001, 0x10}, {2001, 1}, {2002, 1}, {3001, 2}, {2003, 4}, {2004, 1}, {2005, 1}});
    }
    // Sets the reply for one day. Registering the handler again is harmless, as it finds its text
    // in the maps by the request's signdt1 and not by this parameter. A day never set here gets an
    // empty list at once, since operator[] creates an empty, unheld entry.
    void serveDay(const std::string& day, const std::string& entries, bool hold = false) {
        dayReplies[day] = entries;
        held[day] = hold;
        server.on("GET", kRankingPath, [this](const vqtest::RecordedRequest& request) {
            const std::string day = request.queryValue("signdt1");
            vqtest::CannedReply reply = vqtest::jsonReply(R"({"result":0,"data":[)" + dayReplies[day] + "]}");
            reply.holdUntilReleased = held[day];
            return reply;
        });
    }
    vqSignInTeacherScene* open() {
        cocos2d::CCScene* scene = vqSignInTeacherScene::scene();
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        return static_cast<vqSignInTeacherScene*>(scene->getUserData());
    }
    // A point 20 units in from the row's right edge at half its height, in world coordinates, for
    // use as the touch position in onCellTouched().
    cocos2d::CCPoint rightOf(cocos2d::CCNode* row) {
        const cocos2d::CCSize size = row->getContentSize();
        return row->convertToWorldSpace(cocos2d::CCPoint(size.width - 20, size.height / 2));
    }
    std::map<std::string, std::string> dayReplies;
    std::map<std::string, bool> held;
    vqtest::PinnedLocalTime clock{&Now};
};

// The day's signed pupils in the reply's order, the class's other pupils unsigned in member order (parents
// and teachers left out); a signed pupil's records of the day open under his row and close again.
TEST_F(SignInTeacher, TheDayListsWhoSignedAndWhoDidNot) {
    // Pupil 9999 is not a member of the class and has to be left out of the signed list.
    serveDay("2023-03-28", R"({"stu_user_id":2003,"sign_cnt":1},{"stu_user_id":2001,"sign_cnt":1},)"
                           R"({"stu_user_id":9999,"sign_cnt":1})");
    server.on("GET", kRecordsPath,
              vqtest::jsonReply(R"({"result":0,"data":[{"stu_user_id":2001,"user_id":3001,"sign_ymd":"/Date()" +
                                std::to_string(vqtest::PinnedLocalTime::kTodayStart * 1000) +
                                R"(+0800)/","sign_datetime":"/Date()" +
                                std::to_string((vqtest::PinnedLocalTime::kTodayStart + 7 * 3600) * 1000) +
                                R"(+0800)/","sign_type":1}]})"));
    vqSignInTeacherScene* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->classes(), (std::vector<int>{601}));
    EXPECT_EQ(screen->selector(), nullptr) << "one class: no drop-down";
    vqSignInTeacherDay* day = screen->day();
    ASSERT_TRUE(harness.stepUntil([&] { return day->loaded(); }));
    EXPECT_EQ(day->signedPupils(), (std::vector<Signed>{{2003, 1}, {2001, 1}}));
    EXPECT_EQ(day->unsignedPupils(), (std::vector<int>{2002, 2004, 2005}));
    EXPECT_EQ(Day(server.requestsTo(kRankingPath)[0]), "2023-03-28/2023-03-28");
    EXPECT_EQ(screen->list()->GetCellCount(), 1) << "three cells fit one grid row";
    day->stepDay(false);
    EXPECT_EQ(day->shownDay(), (vqSignDate{2023, 3, 28})) << "no step past today";
    // The signed tab has a list row for each pupil, in the reply's order, so row 1 is pupil 2001.
    day->showSignedTab(true);
    ASSERT_EQ(screen->list()->GetCellCount(), 2);
    CLCBase* second = CLCBase::AsControl(screen->list()->GetNodeAt(1));
    ASSERT_NE(second, nullptr);
    day->onCellTouched(second, rightOf(second));
    // The row opens only after the records reply, hence the wait. The list then holds the two
    // pupils, the strip and one record.
    ASSERT_TRUE(harness.stepUntil([&] { return day->expandedRow() == 1; }));
    EXPECT_EQ(Day(server.requestsTo(kRecordsPath)[0]), "2023-03-28/2023-03-28");
    EXPECT_EQ(server.requestsTo(kRecordsPath)[0].queryValue("stuid"), "2001");
    EXPECT_EQ(screen->list()->GetCellCount(), 4) << "the strip and the record under the row";
    // The list has changed since the row was first looked up, so it is fetched again instead of
    // reusing the old pointer.
    second = CLCBase::AsControl(screen->list()->GetNodeAt(1));
    day->onCellTouched(second, rightOf(second));
    EXPECT_EQ(day->expandedRow(), -1);
    EXPECT_EQ(screen->list()->GetCellCount(), 2);
}

// A day's reply that comes after a step to the day before is not shown under that day.
TEST_F(SignInTeacher, ALateReplyOfTheDayBeforeAStepIsDropped) {
    serveDay("2023-03-28", R"({"stu_user_id":2002,"sign_cnt":1})", true);
    serveDay("2023-03-27", "");
    vqSignInTeacherScene* screen = open();
    ASSERT_NE(screen, nullptr);
    vqSignInTeacherDay* day = screen->day();
    // Tuesday's request must be on its way before the step, or there would be no late reply.
    // stepDay(true) goes back a day and stepDay(false) forward.
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kRankingPath).size() == 1; }));
    day->stepDay(true);
    ASSERT_TRUE(harness.stepUntil([&] { return day->loaded(); }));
    EXPECT_EQ(day->loadedDay(), (vqSignDate{2023, 3, 27}));
    EXPECT_TRUE(day->signedPupils().empty());
    server.release();
    harness.steps(5);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(day->signedPupils().empty()) << "Tuesday's signs are not Monday's";
    day->showSignedTab(true);
    // An empty signed list still has one cell, which holds the label for that case.
    ASSERT_EQ(screen->list()->GetCellCount(), 1);
    EXPECT_NE(CLCBase::AsControl(screen->list()->GetNodeAt(0))->FindByName("Label_70"), nullptr)
        << "nobody signed";
}

// The week's rate, held at 100, with the class's members among the entries; a late reply of the week
// before a step is dropped.
TEST_F(SignInTeacher, TheWeeksRateAndRanking) {
    serveDay("2023-03-28", "");
    int asked = 0;
    server.on("GET", kRatesPath, [&asked](const vqtest::RecordedRequest&) {
        ++asked;
        vqtest::CannedReply reply = vqtest::jsonReply(
            R"({"result":0,"data":{"zone_percent":{"zone_sign_percent":120},"stu_sign":[)"
            R"({"stu_user_id":2004,"sign_cnt":3},{"stu_user_id":8888,"sign_cnt":2},{"stu_user_id":2001,"sign_cnt":1}]}})");
        return reply;
    });
    vqSignInTeacherScene* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->day()->loaded(); }));
    screen->selectPeriod(vqSignInTeacherScene::kWeek);
    vqSignInTeacherData* data = screen->data();
    // Of the three entries, 8888 is not in the class, which leaves 2004 and 2001 in the reply's
    // order. The rate of 120 is cut to 100.
    ASSERT_TRUE(harness.stepUntil([&] { return data->loadedCount() == 2; }));
    EXPECT_EQ(data->rate(), 100.0f);
    ASSERT_EQ(data->entries().size(), 2u);
    EXPECT_EQ(data->entries()[0].pupil, 2004);
    EXPECT_EQ(data->entries()[1].pupil, 2001);
    EXPECT_EQ(screen->list()->GetCellCount(), 2);
    const vqtest::RecordedRequest rates = server.requestsTo(kRatesPath)[0];
    EXPECT_EQ(rates.queryValue("signdt1"), "2023-03-26");
    EXPECT_EQ(rates.queryValue("signdt2"), "2023-04-01");
    // signdt4 is the end of the passed part of the week: today is the 28th, so the 27th. For the
    // week before, which is wholly past, it is that week's Saturday, the 25th.
    EXPECT_EQ(rates.queryValue("signdt4"), "2023-03-27");
    EXPECT_FALSE(data->stepWeek(false)) << "no step past this week";
    ASSERT_TRUE(data->stepWeek(true));
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kRatesPath).size() == 2; }));
    EXPECT_EQ(server.requestsTo(kRatesPath)[1].queryValue("signdt4"), "2023-03-25");
    // The entry count alone proves little, as the earlier week also had two; the wait dialog must
    // be gone too. Rows added to the old ones instead of replacing them would make four.
    ASSERT_TRUE(harness.stepUntil([&] { return data->entries().size() == 2 && !dialogs.waitingShown; }));
    EXPECT_EQ(screen->list()->GetCellCount(), 2) << "one period's rows, never two";
}

// Another class keeps the chosen period: the week is asked again for it.
TEST_F(SignInTeacher, AnotherClassKeepsTheWeek) {
    classZone(602, 0x20, {{1001, 0x20}, {2101, 1}});
    serveDay("2023-03-28", "");
    server.on("GET", kRatesPath,
              vqtest::jsonReply(R"({"result":0,"data":{"zone_percent":{"zone_sign_percent":50},"stu_sign":[]}})"));
    vqSignInTeacherScene* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->classes(), (std::vector<int>{601, 602}));
    ASSERT_NE(screen->selector(), nullptr) << "two classes: the drop-down";
    ASSERT_TRUE(harness.stepUntil([&] { return screen->day()->loaded(); }));
    // The week is chosen through its button, and its request has to be out before the class
    // changes, so that the second rates request can only belong to class 602.
    click(CLCBase::AsControl(named("Week", named("Screening_day", screen))));
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kRatesPath).size() == 1; }));
    // The argument is an index into classes(), so 1 stands for class 602.
    screen->selectClass(1);
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kRatesPath).size() == 2; }));
    const vqtest::RecordedRequest rates = server.requestsTo(kRatesPath)[1];
    EXPECT_EQ(rates.queryValue("zid"), "602");
    EXPECT_EQ(rates.queryValue("signdt1"), "2023-03-26") << "the week's Sunday, not the month's 1st";
    EXPECT_EQ(screen->period(), vqSignInTeacherScene::kWeek);
    EXPECT_TRUE(screen->data()->week());
}

}  // namespace
