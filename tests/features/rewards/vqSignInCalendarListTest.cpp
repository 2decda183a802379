/*
 * Checks the calendar screen that pairs a month grid of six Sunday-first weeks with a list of sign
 * records. The first test calls the static date arithmetic alone. The other two push the screen on
 * the harness, answer its record requests with canned replies and step until a request or the
 * list's rows appear. Replies are registered before a screen is opened, because opening one
 * already leads to the first request.
 */
#include "tests/features/rewards/RewardsFixture.h"

#include "features/rewards/signin/vqSignInCalendarList.h"
#include "testing/PinnedLocalTime.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using rewards_test::RewardsFixture;

constexpr const char* kRecordsPath = "/rest/zonesign/getStuSignDetailedInfo.ashx";
// 2024-05-28 00:00 in the servers' zone.
constexpr int64_t kMay28 = 1716825600;

// May is the current month at this time, 10:00 on the 28th. A time in June would let the right
// arrow go one month further than both screen tests expect.
int64_t Now() {
    return kMay28 + 10 * 3600;
}

// Gives the service's date form in milliseconds and without quotes, so the JSON text around the
// call has to supply them: kMay28 becomes /Date(1716825600000+0800)/.
std::string Date(int64_t seconds) {
    return "/Date(" + std::to_string(seconds * 1000) + "+0800)/";
}

// The grid of May 2024 (the 1st a Wednesday) and its neighbours' days in its first and last rows.
TEST(SignInCalendarList, TheMonthGrid) {
    vqtest::PinnedLocalTime zone(&Now);
    const vqSignDate may{2024, 5, 22};
    struct CellCase {
        vqSignDate date;
        int cell;
    } cells[] = {{{2024, 5, 1}, 3},  {{2024, 5, 31}, 33}, {{2024, 4, 30}, 2}, {{2024, 4, 28}, 0},
                 {{2024, 4, 27}, -1}, {{2024, 6, 8}, 41},  {{2024, 6, 9}, -1}, {{2024, 3, 31}, -1}};
    // Cells count from 0, row by row from Sunday, and a date outside the 42 cells gives -1. With 1
    // May in cell 3, 31 May is 3 + 30 = 33 and 8 June is 41, the last cell, so 9 June falls out.
    for (const CellCase& c : cells)
        EXPECT_EQ(vqSignInCalendarList::CellOfDate(c.date, may), c.cell) << c.date.month << "-" << c.date.day;
    struct RowCase {
        int row;
        vqSignDate first;
    } rows[] = {{0, {2024, 5, 1}}, {3, {2024, 5, 19}}, {4, {2024, 5, 26}}, {5, {2024, 6, 2}}};
    // Row 0 begins on 28 April, yet its date is 1 May: a first row that starts in the month before
    // gives the month's first day. Row 5 is not held back in the same way and gives 2 June.
    for (const RowCase& c : rows)
        EXPECT_EQ(vqSignInCalendarList::DateOfRow(c.row, may), c.first) << c.row;
    vqSignDate first, last;
    vqSignInCalendarList::GridRange(may, &first, &last);
    EXPECT_EQ(first, (vqSignDate{2024, 4, 28}));
    EXPECT_EQ(last, (vqSignDate{2024, 6, 8}));
    // 1 December 2024 is a Sunday, so the grid starts on it without a day of November and ends 41
    // days later.
    vqSignInCalendarList::GridRange({2024, 12, 15}, &first, &last);
    EXPECT_EQ(first, (vqSignDate{2024, 12, 1}));
    EXPECT_EQ(last, (vqSignDate{2025, 1, 11})) << "across the year's end";
}

class SignInCalendarListScreen : public RewardsFixture {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001))); }
    // ASSERT macros need a function returning void, so a failure is recorded with EXPECT and
    // passed on as null, which the callers test. The cast starts from untyped user data and holds
    // only while scene() stores this very type there.
    vqSignInCalendarList* open(bool week, const vqSignDate& date) {
        cocos2d::CCScene* scene = vqSignInCalendarList::scene(2001, week, date);
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        return static_cast<vqSignInCalendarList*>(scene->getUserData());
    }
    // A member, so the time is pinned before SetUp starts the session and stays pinned through the
    // test body.
    vqtest::PinnedLocalTime clock{&Now};
};

// Week mode on 22 May: the six weeks of May's grid are asked, the week of the 19th is highlighted with its
// records; the signed 30 April carries its mark in May's first row; "Left" shows April with 30 April chosen.
TEST_F(SignInCalendarListScreen, AWeekOfTheMonthWithItsRecords) {
    const int64_t may1 = kMay28 - 27 * 86400;
    // The records are 30 April and 19 May, each signed on its own day, and 21 May, signed on the
    // 23rd. The two of May arrive with the later sign time first, so the order of the rows cannot
    // come from the reply.
    server.on("GET", kRecordsPath,
              vqtest::jsonReply(R"({"result":0,"data":[{"stu_user_id":2001,"user_id":3001,"sign_ymd":")" +
                                Date(may1 - 86400) + R"(","sign_datetime":")" + Date(may1 - 86400 + 3600) +
                                R"(","sign_type":1},{"stu_user_id":2001,"user_id":3001,"sign_ymd":")" +
                                Date(may1 + 20 * 86400) + R"(","sign_datetime":")" + Date(may1 + 22 * 86400) +
                                R"(","sign_type":1},{"stu_user_id":2001,"user_id":2001,"sign_ymd":")" +
                                Date(may1 + 18 * 86400) + R"(","sign_datetime":")" + Date(may1 + 18 * 86400 + 60) +
                                R"(","sign_type":1}]})"));
    vqSignInCalendarList* screen = open(true, {2024, 5, 22});
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->list()->GetCellCount() == 2; }));
    const vqtest::RecordedRequest asked = server.requestsTo(kRecordsPath)[0];
    EXPECT_EQ(asked.queryValue("signdt1"), "2024-04-28");
    EXPECT_EQ(asked.queryValue("signdt2"), "2024-06-08");
    // 22 May is cell 3 + 21 = 24, and 24 / 7 gives row 3. Cell 21, checked below, opens that row
    // and is 19 May.
    EXPECT_EQ(screen->highlightedRow(), 3);
    EXPECT_TRUE(screen->cellSigned(2)) << "30 April in May's first row";
    EXPECT_TRUE(screen->cellSigned(21));
    EXPECT_FALSE(screen->rightShown()) << "the current month";
    // The sign made on the 23rd for the 21st is a retroactive one; the rows go by sign time.
    EXPECT_FALSE(CLCBase::AsControl(screen->list()->GetNodeAt(0))->FindByName("Fill")->isVisible());
    EXPECT_TRUE(CLCBase::AsControl(screen->list()->GetNodeAt(1))->FindByName("Fill")->isVisible());
    // The list is read without a step in between, so the new week's rows have to come from records
    // already held.
    screen->SelectWeekRow(0);
    EXPECT_EQ(screen->selectedDate(), (vqSignDate{2024, 5, 1}));
    EXPECT_EQ(screen->highlightedRow(), 0);
    EXPECT_EQ(screen->list()->GetCellCount(), 1) << "30 April's sign, in the week of the 1st";
    screen->SelectWeekRow(3);
    // Going back chooses the last day of April, not the day number chosen in May.
    screen->OnMonthArrow(true);
    EXPECT_EQ(screen->shownMonth().month, 4);
    EXPECT_EQ(screen->selectedDate(), (vqSignDate{2024, 4, 30}));
    EXPECT_TRUE(screen->rightShown());
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kRecordsPath).size() == 2; }));
    // Index 1 is already April's request, so choosing rows before it sent nothing.
    EXPECT_EQ(server.requestsTo(kRecordsPath)[1].queryValue("signdt1"), "2024-03-31");
    EXPECT_EQ(server.requestsTo(kRecordsPath)[1].queryValue("signdt2"), "2024-05-11");
}

// Month mode asks the month's own days and lists all its records.
TEST_F(SignInCalendarListScreen, AMonthWithItsRecords) {
    server.on("GET", kRecordsPath, vqtest::jsonReply(R"({"result":0,"data":[]})"));
    vqSignInCalendarList* screen = open(false, {2024, 5, 31});
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kRecordsPath).size() == 1; }));
    EXPECT_EQ(server.requestsTo(kRecordsPath)[0].queryValue("signdt1"), "2024-05-01");
    EXPECT_EQ(server.requestsTo(kRecordsPath)[0].queryValue("signdt2"), "2024-05-31");
    screen->OnMonthArrow(true);
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kRecordsPath).size() == 2; }));
    EXPECT_EQ(server.requestsTo(kRecordsPath)[1].queryValue("signdt2"), "2024-04-30") << "31 May back to April";
    screen->OnMonthArrow(false);
    // The first step returns to May and asks for it again; this second one has to be ignored.
    screen->OnMonthArrow(false);
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kRecordsPath).size() == 3; }));
    // Gives an unwanted fourth request time to go out before the count.
    harness.steps(3);
    EXPECT_EQ(server.requestsTo(kRecordsPath).size(), 3u) << "no month after the current one";
    EXPECT_EQ(screen->shownMonth().month, 5);
}

}  // namespace
