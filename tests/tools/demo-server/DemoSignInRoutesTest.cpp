/*
 * Asks the demo server's sign-in routes over HTTP as named demo users, then checks the result
 * code, the reply's data and, in places, the rows stored in the platform's database. Result 0
 * means accepted; the case tables take any other number as a refusal without fixing which one. The
 * fixture's helpers combine into one request: as() gives a login's headers, day() a date and
 * sign() the path. Some tests write signs, coins or the roll straight into the database first.
 * Inside a test the order of requests matters, because an accepted sign changes what the later
 * ones meet.
 */
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tests/tools/demo-server/DemoHttpFixture.h"

#include <map>
#include <string>
#include <vector>

namespace {

// Ends in the question mark, so the first parameter is appended without an ampersand.
const char* const kSign = "/rest/zonesign/signForStuId.ashx?";

class DemoSignInRoutes : public vqtest::DemoHttpFixture {
protected:
    // Signs the login in and returns its headers. The password follows from how the name begins,
    // since rfind from position 0 matches only a prefix; a login that is neither pupil nor parent
    // gets the teachers' password.
    httplib::Headers as(const std::string& login) {
        const bool pupil = login.rfind("pupil", 0) == 0;
        const bool parent = login.rfind("parent", 0) == 0;
        return signIn(login, pupil ? "pupil123" : parent ? "parent123" : "teach123");
    }
    // The demo's day, shifted by days.
    std::string day(int days = 0) {
        // SQLite does the date arithmetic: day(-1) binds "-1", which makes the modifier "-1 days",
        // and the result reads as YYYY-MM-DD. Month and year ends therefore need no care here, and
        // the substr calls below can rely on the fixed width.
        return platform.db().selectOne("SELECT date('now', 'localtime', ? || ' days')", {std::to_string(days)});
    }
    // The path that signs signDay for pupil, with uid as the one who signs. The tests use type 1
    // for the normal sign of today and type 2 for a missed day paid with coins.
    std::string sign(int64_t pupil, int64_t uid, const std::string& signDay, int type) {
        return std::string(kSign) + "stuid=" + std::to_string(pupil) + "&uid=" + std::to_string(uid) +
               "&signdt=" + signDay + "&signtype=" + std::to_string(type);
    }
    // The user's gold coins, currency 3. The sum over no rows is NULL, so COALESCE turns it into 0
    // and stoll gets a number for a user without assets too.
    int64_t coins(int64_t user) {
        return std::stoll(platform.db().selectOne(
            "SELECT COALESCE(SUM(amount), 0) FROM assets WHERE user_id = ? AND currency_id = 3", {user}, "0"));
    }
};

// Today is signed once, by the pupil or a parent; nobody else signs for him and no other day is signed so.
TEST_F(DemoSignInRoutes, TodayIsSignedOnceByThePupilOrAParent) {
    // The rows run from top to bottom and build on each other: the first signs pupil 2002, which
    // is why the next two are refused. The last row signs 2004 after five refusals for him, so it
    // also shows that none of those stored a sign for today.
    struct Case {
        const char* login;
        int64_t pupil;
        int64_t uid;
        int dayShift;
        int type;
        bool ok;
    } cases[] = {
        {"pupil02", 2002, 2002, 0, 1, true},
        {"pupil02", 2002, 2002, 0, 1, false},   // once a day
        {"parent02", 2002, 3002, 0, 1, false},  // signed already, also for the parent
        {"parent01", 2001, 3001, 0, 1, true},
        {"parent01", 2003, 3001, 0, 1, false},  // not his child
        {"teacher.wang", 2004, 1001, 0, 1, false},
        {"pupil04", 2004, 2002, 0, 1, false},  // uid of another user
        {"pupil04", 2004, 2004, -1, 1, false},  // a normal sign is today's
        {"pupil04", 2004, 2004, 1, 1, false},
        {"pupil04", 2004, 2004, 0, 3, false},
        {"pupil04", 2004, 2004, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.login) + " " + std::to_string(c.pupil));
        vqJson reply;
        EXPECT_EQ(get(sign(c.pupil, c.uid, day(c.dayShift), c.type), as(c.login), &reply) == 0, c.ok);
    }
    // The stored signer is the parent who asked, not the pupil whose day it is.
    EXPECT_EQ(platform.db().selectOne("SELECT signer_id FROM pupil_signs WHERE pupil_id = 2001 AND day = ?", {day()}),
              "3001");
    vqJson reply;
    // Written in the right form but not on the calendar, as February has no 30th.
    EXPECT_NE(get(std::string(kSign) + "stuid=2004&uid=2004&signdt=2027-02-30&signtype=1", as("pupil04"), &reply), 0);
    vqJson state;
    // Pupil 2004 counts as signed here only because the last row of the table was accepted.
    ASSERT_EQ(get("/rest/zonesign/getUserSignInfo.ashx?uid=2004", as("pupil04"), &state), 0);
    EXPECT_EQ(state.getObject("data", false)->getInt("sign", 0), 1) << "the home card sees the stored sign";
    EXPECT_GE(state.getObject("data", false)->getInt("sign_cnt", 0), 1);
}

// A missed day of this month is signed afterwards for 3 gold coins, three times a month at most.
TEST_F(DemoSignInRoutes, MissedDaysOfTheMonthAreSignedForCoinsThreeTimesAMonth) {
    const std::string today = day();
    // On the 1st the list of missed days would be empty and the first of the month would be today,
    // so the expectations below could not hold.
    if (today.substr(8) == "01")
        GTEST_SKIP() << "no day of this month is missed yet";
    // Without any signs, each earlier day of the month counts as missed, whatever was stored for
    // the pupil before.
    platform.db().run("DELETE FROM pupil_signs WHERE pupil_id = 2001", {});
    platform.db().run("DELETE FROM assets WHERE user_id = 3001 AND currency_id = 3", {});
    // With 7 coins one payment of 3 leaves 4, which would still pay for another day. The refusals
    // in the table therefore do not come from a lack of coins.
    platform.db().run("INSERT INTO assets (user_id, currency_id, amount) VALUES (3001, 3, 7)", {});
    const httplib::Headers parent = as("parent01");
    vqJson missed;
    ASSERT_EQ(get("/rest/zonesign/getSignSupplementDays.ashx?stuid=2001&signdt=" + today, parent, &missed), 0);
    EXPECT_EQ(missed.getObject("data", false)->getInt("deductionJB", 0), 3);
    const std::vector<vqJsonNode*>* days = missed.getObject("data", false)->getArray("SupplementDays");
    ASSERT_NE(days, nullptr);
    // The day of the month less one: on the 15th, 14 days are listed.
    EXPECT_EQ(days->size(), static_cast<size_t>(std::stoi(today.substr(8)) - 1)) << "every day before today";
    const std::string first = today.substr(0, 8) + "01";
    // Only the first row is accepted and paid for. The balance is checked after each row, so a
    // refusal that still took coins would show as 1 instead of 4.
    struct Case {
        std::string day;
        bool ok;
        int64_t coinsAfter;
    } cases[] = {
        {first, true, 4},
        {first, false, 4},   // signed already
        {today, false, 4},   // today is signed the normal way
        {day(1), false, 4},  // not missed yet
        {platform.db().selectOne("SELECT date(?, '-1 day')", {first}), false, 4},  // last month
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        vqJson reply;
        EXPECT_EQ(get(sign(2001, 3001, c.day, 2), parent, &reply) == 0, c.ok);
        EXPECT_EQ(coins(3001), c.coinsAfter);
    }
    vqJson reply;
    EXPECT_NE(get(sign(2001, 3001, first, 2), as("pupil02"), &reply), 0) << "another pupil's day";
    // Opens the first of the month again, so that the price is the only thing in the way of the
    // next request.
    platform.db().run("DELETE FROM pupil_signs WHERE pupil_id = 2001", {});
    platform.db().run("UPDATE assets SET amount = 2 WHERE user_id = 3001 AND currency_id = 3", {});
    EXPECT_NE(get(sign(2001, 3001, first, 2), parent, &reply), 0) << "2 coins do not pay";
    // A payment that fails must leave both sides alone: the 2 coins are still there and no sign is
    // stored.
    EXPECT_EQ(coins(3001), 2);
    EXPECT_EQ(platform.db().selectOne("SELECT COUNT(*) FROM pupil_signs WHERE pupil_id = 2001", {}), "0");
    // Plenty of coins this time, so that the refusal below comes from the monthly limit and not
    // from the price.
    platform.db().run("UPDATE assets SET amount = 100 WHERE user_id = 3001 AND currency_id = 3", {});
    // Three paid signs (type 2) use up the month's allowance. The 26th to the 28th exist in
    // February too, and the first of the month stays unsigned for the request below.
    for (const char* used : {"26", "27", "28"})
        platform.db().run("INSERT INTO pupil_signs (pupil_id, signer_id, day, sign_time, sign_type) VALUES "
                          "(2001, 3001, ?, 1, 2)",
                          {today.substr(0, 8) + used});
    vqJson summary;
    ASSERT_EQ(get("/rest/zonesign/getStuSingInfo.ashx?stuid=2001&signdt=" + today, parent, &summary), 0);
    // None of the three is left. The default of -1 keeps a missing field from passing as 0.
    EXPECT_EQ(summary.getObject("data", false)->getInt("supplement_days", -1), 0);
    EXPECT_NE(get(sign(2001, 3001, first, 2), parent, &reply), 0) << "three a month";
    EXPECT_EQ(coins(3001), 100);
    vqJson none;
    // Days are still missed, but with the allowance used up none is offered; a missing list and an
    // empty one are both accepted.
    ASSERT_EQ(get("/rest/zonesign/getSignSupplementDays.ashx?stuid=2001&signdt=" + today, parent, &none), 0);
    EXPECT_TRUE(none.getObject("data", false)->getArray("SupplementDays") == nullptr ||
                none.getObject("data", false)->getArray("SupplementDays")->empty());
}

// A pupil's signs are his own, his parents' and his class's teachers' to read; a class's sign-ins its
// members'; its rates its teachers' only.
TEST_F(DemoSignInRoutes, ReadersAreThePupilsPeopleAndTheClasssMembers) {
    // Both ends are included, so the period covers seven days.
    const std::string range = "signdt1=" + day(-6) + "&signdt2=" + day();
    // Pupil 2005 gets three signs on three days, one of them made by a parent and one of type 2,
    // and pupil 2006 gets one. The ranking and the paging below count on these rows.
    ASSERT_EQ(platform.db().run("INSERT INTO pupil_signs (pupil_id, signer_id, day, sign_time, sign_type) VALUES "
                                "(2005, 2005, ?, 1, 1), (2005, 3005, ?, 2, 1), (2005, 2005, ?, 4, 2), (2006, 2006, ?, 3, 1)",
                                {day(-1), day(-2), day(-3), day(-1)}),
              true);
    // Besides the readers, two rows test the period itself: the pupil may read his own signs, yet
    // 70 days back is too long and a start after the end is refused.
    struct Case {
        const char* login;
        std::string path;
        bool ok;
    } cases[] = {
        {"pupil05", "/rest/zonesign/getStuSignDetailedInfo.ashx?stuid=2005&" + range, true},
        {"parent05", "/rest/zonesign/getStuSignDetailedInfo.ashx?stuid=2005&" + range, true},
        {"teacher.wang", "/rest/zonesign/getStuSignDetailedInfo.ashx?stuid=2005&" + range, true},
        {"teacher.li", "/rest/zonesign/getStuSignDetailedInfo.ashx?stuid=2005&" + range, false},
        {"pupil06", "/rest/zonesign/getStuSignDetailedInfo.ashx?stuid=2005&" + range, false},
        {"pupil05", "/rest/zonesign/getStuSignDetailedInfo.ashx?stuid=2005&signdt1=" + day(-70) + "&signdt2=" + day(),
         false},
        {"pupil05", "/rest/zonesign/getStuSignDetailedInfo.ashx?stuid=2005&signdt1=" + day() + "&signdt2=" + day(-1),
         false},
        {"pupil06", "/rest/zonesign/getZoneSignInfo.ashx?zid=601&" + range, true},
        {"parent05", "/rest/zonesign/getZoneSignInfo.ashx?zid=601&" + range, true},
        {"pupil21", "/rest/zonesign/getZoneSignInfo.ashx?zid=601&" + range, false},
        {"teacher.wang", "/rest/zonesign/getZoneSignPercentInfo.ashx?zid=601&" + range + "&signdt3=" + day(-6) +
                             "&signdt4=" + day(-1),
         true},
        {"pupil05", "/rest/zonesign/getZoneSignPercentInfo.ashx?zid=601&" + range + "&signdt3=" + day(-6) +
                        "&signdt4=" + day(-1),
         false},
        {"teacher.li", "/rest/zonesign/getZoneSignPercentInfo.ashx?zid=601&" + range + "&signdt3=" + day(-6) +
                           "&signdt4=" + day(-1),
         false},
        {"pupil21", "/rest/zonesign/getZoneSignDetailedInfo.ashx?zid=601&" + range + "&pidx=1&psize=20", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.login) + " " + c.path);
        vqJson reply;
        EXPECT_EQ(get(c.path, as(c.login), &reply) == 0, c.ok);
    }
    vqJson ranking;
    ASSERT_EQ(get("/rest/zonesign/getZoneSignInfo.ashx?zid=601&" + range, as("pupil06"), &ranking), 0);
    const std::vector<vqJsonNode*>* entries = ranking.getArray("data");
    ASSERT_NE(entries, nullptr);
    ASSERT_GE(entries->size(), 2u);
    EXPECT_EQ(entries->at(0)->getObject()->getInt("stu_user_id", 0), 2005) << "most signs first";
    // The parent's sign and the paid one count as much as his own normal one, which makes 3.
    EXPECT_EQ(entries->at(0)->getObject()->getInt("sign_cnt", 0), 3);
    vqJson log;
    // The second page with one row a page: total_rows must still count the whole period, not the
    // page.
    ASSERT_EQ(get("/rest/zonesign/getZoneSignDetailedInfo.ashx?zid=601&" + range + "&pidx=2&psize=1", as("pupil06"),
                  &log),
              0);
    vqJson* data = log.getObject("data", false);
    ASSERT_NE(data, nullptr);
    EXPECT_GE(data->getInt("total_rows", 0), 3);
    ASSERT_EQ(data->getArray("detailed_inf")->size(), 1u) << "one row a page";
    vqJson rates;
    // The period from signdt3 to signdt4 ends a day before it begins and so holds no day. Unlike
    // the detailed route, which refuses a reversed period, this one answers, with a rate of 0.
    ASSERT_EQ(get("/rest/zonesign/getZoneSignPercentInfo.ashx?zid=601&" + range + "&signdt3=" + day(-6) +
                      "&signdt4=" + day(-7),
                  as("teacher.wang"), &rates),
              0);
    EXPECT_EQ(rates.getObject("data", false)->getObject("zone_percent", false)->getInt("zone_sign_percent", -1), 0)
        << "no day of the period has passed";
}

// A task's stars are collected once its days are signed, once per pupil, into his stars.
TEST_F(DemoSignInRoutes, AFinishedTasksStarsAreCollectedOnce) {
    const httplib::Headers pupil = as("pupil07");
    const httplib::Params first = {{"tid", "st-first"}, {"stuid", "2007"}, {"zid", "601"},
                                   {"ren", "done"},     {"rek", "first"}, {"sky", "vqshell://signIn"}};
    vqJson reply;
    // Asked before the sign and again after it, so it is the sign that opens the reward.
    EXPECT_NE(postForm("/rest/zonesign/receiveSignTaskReward.ashx", first, pupil, &reply), 0) << "not signed yet";
    ASSERT_EQ(get(sign(2007, 2007, day(), 1), pupil, &reply), 0);
    vqJson tasks;
    ASSERT_EQ(get("/rest/zonesign/getStuSignTaskInfo.ashx?stuid=2007&signdt=" + day(), pupil, &tasks), 0);
    // Both tasks count the one day signed above, and neither has been collected. The list holds
    // st-first, then st-year, an order the checks at the end rely on.
    ASSERT_EQ(tasks.getArray("data")->size(), 2u);
    for (vqJsonNode* node : *tasks.getArray("data")) {
        EXPECT_EQ(node->getObject()->getInt("qualified_day", -1), 1);
        EXPECT_EQ(node->getObject()->getInt("task_receive", -1), 0);
    }
    // The parent of another child asks while the stars are still there to collect, so he is
    // refused for who he is. The pupil's second request differs from his first only in coming
    // later.
    struct Case {
        const char* login;
        httplib::Params form;
        bool ok;
    } cases[] = {
        {"parent01", first, false},  // another's child
        {"pupil07", first, true},
        {"pupil07", first, false},  // once
        {"pupil07", {{"tid", "st-year"}, {"stuid", "2007"}}, false},  // 1 of 5 days
        {"pupil07", {{"tid", "nothing"}, {"stuid", "2007"}}, false},
        {"pupil07", {{"tid", "st-first"}, {"stuid", "2007"}, {"rek", std::string(2000, 'x')}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.login);
        EXPECT_EQ(postForm("/rest/zonesign/receiveSignTaskReward.ashx", c.form, as(c.login), &reply) == 0, c.ok);
    }
    vqJson summary;
    ASSERT_EQ(get("/rest/zonesign/getStuSingInfo.ashx?stuid=2007&signdt=" + day(), pupil, &summary), 0);
    EXPECT_GE(summary.getObject("data", false)->getInt("redstar_cnt", 0), 1);
    // The key is spelled "sing" in this reply, while getUserSignInfo calls its own "sign".
    EXPECT_EQ(summary.getObject("data", false)->getInt("sing", 0), 1);
    EXPECT_EQ(summary.getObject("data", false)->getInt("sign_continuous_days", 0), 1);
    vqJson after;
    ASSERT_EQ(get("/rest/zonesign/getStuSignTaskInfo.ashx?stuid=2007&signdt=" + day(), pupil, &after), 0);
    EXPECT_EQ(after.getArray("data")->at(0)->getObject()->getInt("task_receive", 0), 1) << "st-first";
    EXPECT_EQ(after.getArray("data")->at(1)->getObject()->getInt("task_receive", 0), 0) << "st-year";
}

// Ben (pupil02) is off the class's daily roll: however late the roll has signed the others, his Sign stays
// open until he signs himself, and his stored sign then joins the class's sign-ins of the day, once, as does
// a parent's sign of a pupil on the roll.
TEST_F(DemoSignInRoutes, APupilOffTheRollSignsHimselfAndTheClasssDayShowsHisSign) {
    // Midnight puts the roll's times behind the clock at whatever hour the test runs, so the
    // others count as signed by now.
    ASSERT_TRUE(platform.db().run("UPDATE class_sign_roll SET sign_time = '00:00:00' WHERE class_id = 601", {}));
    const httplib::Headers ben = as("pupil02");
    // Asks the server afresh at each call, so the same check serves before and after the sign. A
    // reply without the field gives -1 and fails both.
    const auto signedState = [&] {
        vqJson state;
        EXPECT_EQ(get("/rest/zonesign/getUserSignInfo.ashx?uid=2002", ben, &state), 0);
        return state.getObject("data", true)->getInt("sign", -1);
    };
    EXPECT_EQ(signedState(), 0) << "the roll does not sign him";
    vqJson reply;
    ASSERT_EQ(get(sign(2002, 2002, day(), 1), ben, &reply), 0);
    EXPECT_EQ(signedState(), 1);
    // Pupil 2001 is on the roll, so his day now has two sources that must end up as one row.
    ASSERT_EQ(get(sign(2001, 3001, day(), 1), as("parent01"), &reply), 0);

    vqJson list;
    // One day on one large page, so that the counts below do not depend on paging.
    ASSERT_EQ(get("/rest/zonesign/getZoneSignDetailedInfo.ashx?zid=601&signdt1=" + day() + "&signdt2=" + day() +
                      "&pidx=1&psize=200",
                  as("teacher.wang"), &list),
              0);
    // Counts rows per pupil instead of collecting ids, so that a pupil listed twice shows up as 2.
    std::map<int, int> listed;
    // A missing list is read as an empty one; the counts below then fail as 0 instead of a null
    // pointer being followed.
    std::vector<vqJsonNode*>* rows = list.getObject("data", true)->getArray("detailed_inf");
    // Arrivals only: the roll's other kinds are not sign-ins.
    for (vqJsonNode* row : rows ? *rows : std::vector<vqJsonNode*>{})
        if (row->getObject()->getInt("sign_type", 0) == 1)
            ++listed[row->getObject()->getInt("stu_user_id", 0)];
    EXPECT_EQ(listed[2002], 1) << "his own sign";
    EXPECT_EQ(listed[2001], 1) << "the roll's arrival, not a second row for the parent's sign";
    // The pupils with an arrival on the roll, each counted once, plus Ben, who is not on it.
    EXPECT_EQ(listed.size(), static_cast<size_t>(platform.db().select(
                                 "SELECT DISTINCT student_id FROM class_sign_roll WHERE class_id = 601 AND sign_type = 1",
                                 {}).size()) + 1);
}

}  // namespace
