// The daily sign-in of pupils: a pupil, or a parent for a child, signs once a day; a missed day of the month
// is signed afterwards for gold coins while the month's retroactive signs last; sign-in tasks pay red stars
// for enough signed days; the pupil's records, the class's log and ranking, and the teachers' sign-in rates.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"
#include "tools/demo-server/routes/DemoSignIns.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace demo {
namespace {

// These values are stored in pupil_signs.sign_type and accepted as "signtype". The SQL in
// retroactiveLeft spells the 1 out, so it has to change along with this constant.
constexpr int64_t kNormalSign = 1;
constexpr int64_t kRetroactiveSign = 2;
constexpr int64_t kRetroactivePerMonth = 3;
// The refusal text in signForPupil repeats this price as a plain number and has to follow any
// change here.
constexpr int64_t kRetroactiveCost = 3;
constexpr int64_t kGoldCoins = 3;
// The record calendar asks six weeks; nothing the client shows spans more.
constexpr int64_t kMaxRangeDays = 62;
// The largest "psize" of ClassSignLog; it also bounds the page number there, so that the offset
// stays within 32 bits.
constexpr int64_t kMaxLogPage = 50;
constexpr int64_t kMaxRecords = 2000;
constexpr size_t kMaxFormText = 512;

// The day in the server's own time zone. The fixed width "yyyy-mm-dd" lets the rest of the file
// compare days as plain strings and cut the month out as the first seven characters.
std::string today() {
    const time_t seconds = std::time(nullptr);
    struct tm clock {};
    localtime_r(&seconds, &clock);
    char text[16];
    std::strftime(text, sizeof(text), "%Y-%m-%d", &clock);
    return text;
}

// The calendar day a "yyyy-mm-dd" text names; nothing for any other text.
std::optional<std::string> dayParam(DemoContext& context, const DemoRequest& request, const char* name) {
    const std::string text = request.param(name);
    // The length test spares the database a query for texts that cannot match. SQLite's date()
    // also reads other forms, such as a Julian day: "2451545.25" gives "2000-01-01", which differs
    // from the text and is refused. A thirteenth month gives NULL, which does not compare as equal
    // either.
    if (text.size() != 10 || context.db.selectOne("SELECT date(?1) = ?1", {text}, "0") != "1")
        return std::nullopt;
    return text;
}

// Both ends belong to the range, as the BETWEEN conditions of the queries take them, and
// rangeParam makes sure that first is not after last.
struct DayRange {
    std::string first;
    std::string last;
};

// Two days in order, at most kMaxRangeDays apart.
std::optional<DayRange> rangeParam(DemoContext& context, const DemoRequest& request, const char* from, const char* to) {
    const std::optional<std::string> first = dayParam(context, request, from);
    const std::optional<std::string> last = dayParam(context, request, to);
    if (!first || !last || *last < *first)
        return std::nullopt;
    // The difference does not count the first day, so a single day has a span of 0. From
    // 2024-01-01 to 2024-03-02 the span is 61, which passes and covers 62 days; one day more gives
    // 62 and is refused.
    const int64_t span = DemoDatabase::toInt(
        context.db.selectOne("SELECT julianday(?) - julianday(?)", {*last, *first}, "0"));
    if (span >= kMaxRangeDays)
        return std::nullopt;
    return DayRange{*first, *last};
}

std::optional<int64_t> idParam(const DemoRequest& request, const char* name) {
    // Zero and negative numbers lie outside the bounds, so a handler that gets a value can use it
    // as an id without a further test.
    return BoundedNumber(request.param(name), 1, INT32_MAX);
}

// The pupil himself or one of his parents: the ones who sign for him and collect his rewards.
bool signsFor(DemoContext& context, int64_t pupil) {
    // The role condition covers both ways in, so an id that is not a pupil's is refused even when
    // it is the asker's own. The numbered parameters let the user's id be bound once and used
    // twice.
    return !context.db
                .selectOne("SELECT 1 FROM users u WHERE u.id = ?1 AND u.role = 1 AND (u.id = ?2 OR "
                           "EXISTS(SELECT 1 FROM parents p WHERE p.parent_id = ?2 AND p.child_id = u.id))",
                           {pupil, context.userId})
                .empty();
}

// Besides those who sign for him, his class's teachers read a pupil's signs.
bool readsSignsOf(DemoContext& context, int64_t pupil) {
    // The teaching table is only asked when the user is neither the pupil nor a parent. This test
    // is for reading; signing and collecting rewards use signsFor alone, which leaves teachers
    // out.
    return signsFor(context, pupil) ||
           !context.db
                .selectOne("SELECT 1 FROM users u JOIN teaching t ON t.class_id = u.class_id WHERE u.id = ? AND "
                           "u.role = 1 AND t.teacher_id = ?",
                           {pupil, context.userId})
                .empty();
}

// A class's pupils, their parents and its teachers.
bool isClassMember(DemoContext& context, int64_t classId) {
    // A SELECT without a FROM gives one row when its WHERE holds and none otherwise, so a
    // non-empty answer means that at least one of the three ties to the class exists.
    return !context.db
                .selectOne("SELECT 1 WHERE EXISTS(SELECT 1 FROM users WHERE id = ?2 AND class_id = ?1) OR "
                           "EXISTS(SELECT 1 FROM teaching WHERE teacher_id = ?2 AND class_id = ?1) OR "
                           "EXISTS(SELECT 1 FROM parents p JOIN users u ON u.id = p.child_id WHERE "
                           "p.parent_id = ?2 AND u.class_id = ?1)",
                           {classId, context.userId})
                .empty();
}

// Narrower than isClassMember: pupils and parents do not pass. classRates uses it.
bool teachesClass(DemoContext& context, int64_t classId) {
    return !context.db
                .selectOne("SELECT 1 FROM teaching WHERE teacher_id = ? AND class_id = ?", {context.userId, classId})
                .empty();
}

// The server's date form: UTC milliseconds of the local day's midnight or of a time.
std::string jsonDate(int64_t seconds) {
    // The offset is a fixed text and does not shift the number before it. 1704038400 seconds,
    // which is midnight of 2024-01-01 at +0800, becomes "/Date(1704038400000+0800)/".
    return "/Date(" + std::to_string(seconds * 1000) + "+0800)/";
}

// The 'utc' modifier reads the day as local time and converts it. Without it the result would be
// midnight in UTC: for 2024-01-01 on a server at +0800 that is 1704067200 instead of 1704038400,
// eight hours late. strftime gives text, hence the cast.
int64_t dayStart(DemoContext& context, const std::string& day) {
    return DemoDatabase::toInt(context.db.selectOne("SELECT CAST(strftime('%s', ?, 'utc') AS INTEGER)", {day}, "0"));
}

// Serves for any statement that gives a single number, not just a COUNT: payRetroactive reads a
// balance with it and classRates a difference of days.
int64_t count(DemoContext& context, const char* sql, const DbValues& values) {
    return DemoDatabase::toInt(context.db.selectOne(sql, values, "0"));
}

// Signs of both kinds count, and the month is that of the signed day, compared by its "yyyy-mm"
// part.
int64_t MonthSigns(DemoContext& context, int64_t pupil) {
    return count(context, "SELECT COUNT(*) FROM pupil_signs WHERE pupil_id = ? AND substr(day, 1, 7) = substr(?, 1, 7)",
                 {pupil, today()});
}

// Any sign that is not a normal one uses up a part of the month's allowance. With two used, one is
// left; the lower bound of 0 keeps the result from going negative, so callers can test for 0.
int64_t retroactiveLeft(DemoContext& context, int64_t pupil) {
    const int64_t used = count(context,
                               "SELECT COUNT(*) FROM pupil_signs WHERE pupil_id = ? AND sign_type != 1 AND "
                               "substr(day, 1, 7) = substr(?, 1, 7)",
                               {pupil, today()});
    return std::max<int64_t>(kRetroactivePerMonth - used, 0);
}

// The days of this month before today that the pupil has not signed.
DbRows missedDays(DemoContext& context, int64_t pupil) {
    // The recursion lists the days from the first of the month to yesterday: on the 4th it gives
    // the 1st, 2nd and 3rd. On the 1st its starting row is today itself, and the outer "day < ?1"
    // removes it, so the result is empty.
    return context.db.select(
        "WITH RECURSIVE d(day) AS (SELECT date(?1, 'start of month') UNION ALL SELECT date(day, '+1 day') FROM d "
        "WHERE date(day, '+1 day') < ?1) SELECT day FROM d WHERE day < ?1 AND NOT EXISTS(SELECT 1 FROM "
        "pupil_signs WHERE pupil_id = ?2 AND pupil_signs.day = d.day) ORDER BY day",
        {today(), pupil});
}

// The signed-in user pays, so a parent who signs for a child spends the parent's own coins. It has
// to run inside signForPupil's transaction, so that the coins are not taken when the sign cannot
// be stored.
bool payRetroactive(DemoContext& context) {
    const int64_t coins = count(context, "SELECT amount FROM assets WHERE user_id = ? AND currency_id = ?",
                                {context.userId, kGoldCoins});
    // The balance is tested first because the UPDATE has no lower limit of its own. The same
    // amount is added to out_amount, which keeps the sum of coins spent.
    return coins >= kRetroactiveCost &&
           context.db.run("UPDATE assets SET amount = amount - ?, out_amount = out_amount + ? WHERE user_id = ? AND "
                          "currency_id = ?",
                          {kRetroactiveCost, kRetroactiveCost, context.userId, kGoldCoins});
}

// Today's sign once a day; a missed day of this month for gold coins while the month's retroactive signs last.
DemoReply signForPupil(const DemoRequest& request, DemoContext& context) {
    // The checks run from the form of the request to the rights of the user and then to the state
    // of the day, and nothing is written before all of them have passed.
    const std::optional<int64_t> pupil = idParam(request, "stuid");
    const std::optional<std::string> day = dayParam(context, request, "signdt");
    const std::optional<int64_t> type = BoundedNumber(request.param("signtype"), kNormalSign, kRetroactiveSign);
    if (!pupil || !day || !type)
        return ErrorReply(kResultBadRequest, "stuid, signdt and signtype name a pupil, a day and the kind of sign.");
    // "uid" has to repeat the session's user; it cannot name somebody else as the signer.
    if (request.intParam("uid") != context.userId || !signsFor(context, *pupil))
        return ErrorReply(kResultNotAllowed, "Only the pupil or a parent signs for the pupil.");
    // Both kinds of sign share this test, so a day signed normally cannot be signed again for
    // coins. The day counts and continuousDays rely on one row for each pupil and day.
    if (count(context, "SELECT COUNT(*) FROM pupil_signs WHERE pupil_id = ? AND day = ?", {*pupil, *day}) > 0)
        return ErrorReply(kResultNotAllowed, "That day is signed already.");
    // Read once so that the date tests below agree on the day even when midnight passes between
    // them.
    const std::string now = today();
    if (*type == kNormalSign && *day != now)
        return ErrorReply(kResultNotAllowed, "Only today is signed this way.");
    // On 2024-05-10 the 9th passes, while the 10th is not yet missed and 2024-04-30 belongs to
    // another month. The fixed width of the texts makes the string comparison follow the calendar.
    if (*type == kRetroactiveSign && (*day >= now || day->substr(0, 7) != now.substr(0, 7)))
        return ErrorReply(kResultNotAllowed, "Only a missed day of this month is signed afterwards.");
    if (*type == kRetroactiveSign && retroactiveLeft(context, *pupil) == 0)
        return ErrorReply(kResultNotAllowed, "This month's retroactive signs are used up.");
    const bool stored = context.db.transaction([&] {
        // A normal sign skips the payment. For a retroactive one, too few coins end the step with
        // false before the insert, and a failed insert also undoes the payment.
        return (*type == kNormalSign || payRetroactive(context)) &&
               context.db.run("INSERT INTO pupil_signs (pupil_id, signer_id, day, sign_time, sign_type) VALUES "
                              "(?, ?, ?, ?, ?)",
                              {*pupil, context.userId, *day, static_cast<int64_t>(std::time(nullptr)), *type});
    });
    if (!stored)
        return ErrorReply(kResultNotAllowed, "A retroactive sign costs 3 gold coins.");
    vqJson body;
    body.setInt("result", 0);
    return JsonReply(body);
}

// Consecutive signed days up to today, or up to yesterday while today is still open.
int64_t continuousDays(DemoContext& context, int64_t pupil) {
    // Newest day first, since the loop walks backwards from today. The limit also caps the streak
    // that can be reported at 400 days.
    const DbRows days = context.db.select(
        "SELECT day FROM pupil_signs WHERE pupil_id = ? AND day <= ? ORDER BY day DESC LIMIT 400", {pupil, today()});
    int64_t run = 0;
    std::string expected = today();
    for (const DbRow& row : days) {
        // Only the first row may be yesterday instead of today. With the 9th, 8th and 6th signed
        // and today the 10th, the 9th passes as the exception, the 8th is expected next, and the
        // 6th ends the run at 2.
        if (row.at(0) != expected && !(run == 0 && row.at(0) == context.db.selectOne("SELECT date(?, '-1 day')", {expected})))
            break;
        ++run;
        // Counted from the row and not from the old expected day, because after a start from
        // yesterday the two differ by one day.
        expected = context.db.selectOne("SELECT date(?, '-1 day')", {row.at(0)});
    }
    return run;
}

// "signdt" must be a valid day but does not choose the figures: they are reckoned as of the
// server's today or over all time.
DemoReply signSummary(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> pupil = idParam(request, "stuid");
    if (!pupil || !dayParam(context, request, "signdt"))
        return ErrorReply(kResultBadRequest, "stuid and signdt name a pupil and a day.");
    if (!readsSignsOf(context, *pupil))
        return ErrorReply(kResultNotAllowed, "Only the pupil, the parents and the class's teachers see these signs.");
    const std::string now = today();
    vqJson body;
    body.setInt("result", 0);
    vqJson* data = body.getObject("data", true);
    data->setInt64("sign_cnt", count(context, "SELECT COUNT(*) FROM pupil_signs WHERE pupil_id = ?", {*pupil}));
    data->setInt64("month_sign_cnt", MonthSigns(context, *pupil));
    data->setInt64("sign_continuous_days", continuousDays(context, *pupil));
    data->setInt64("redstar_cnt", count(context, "SELECT COALESCE(SUM(reward_number), 0) FROM star_rewards WHERE "
                                                 "stu_user_id = ?",
                                        {*pupil}));
    // With one sign a day this is 0 or 1 and tells whether today is signed.
    data->setInt64("sing", count(context, "SELECT COUNT(*) FROM pupil_signs WHERE pupil_id = ? AND day = ?",
                                 {*pupil, now}));
    // The days that can still be made up are limited both by the allowance and by what was missed:
    // with three signs left and one missed day it is 1.
    data->setInt64("supplement_days", std::min<int64_t>(retroactiveLeft(context, *pupil),
                                                         static_cast<int64_t>(missedDays(context, *pupil).size())));
    return JsonReply(body);
}

DemoReply missedDaysReply(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> pupil = idParam(request, "stuid");
    if (!pupil || !dayParam(context, request, "signdt"))
        return ErrorReply(kResultBadRequest, "stuid and signdt name a pupil and a day.");
    // Uses signsFor and not readsSignsOf, because the list is an offer to sign and teachers cannot
    // take it up.
    if (!signsFor(context, *pupil))
        return ErrorReply(kResultNotAllowed, "Only the pupil or a parent signs for the pupil.");
    vqJson body;
    body.setInt("result", 0);
    vqJson* data = body.getObject("data", true);
    data->setInt64("deductionJB", kRetroactiveCost);
    std::vector<std::string> days;
    // Once the month's allowance is used up the list stays empty, even if there are missed days.
    if (retroactiveLeft(context, *pupil) > 0) {
        for (const DbRow& row : missedDays(context, *pupil))
            days.push_back(jsonDate(dayStart(context, row.at(0))));
    }
    // The pointers refer into the strings of days, so they are gathered only after that vector is
    // complete; a later push_back could move the strings and leave the pointers dangling. days
    // also has to live until the reply has taken the texts.
    std::vector<const char*> texts;
    for (const std::string& day : days)
        texts.push_back(day.c_str());
    data->addStringVector("SupplementDays", &texts);
    return JsonReply(body);
}

// Reads its columns by position: pupil, signer, day, sign time, kind. The queries of pupilRecords
// and ClassSignLog have to keep this order. The day and the time are separate because a
// retroactive sign is made later than the day it stands for.
vqJson* signRecord(DemoContext& context, const DbRow& row) {
    auto* record = new vqJson();
    record->setInt64("stu_user_id", DemoDatabase::toInt(row.at(0)));
    record->setInt64("user_id", DemoDatabase::toInt(row.at(1)));
    record->setStdString("sign_ymd", jsonDate(dayStart(context, row.at(2))));
    record->setStdString("sign_datetime", jsonDate(DemoDatabase::toInt(row.at(3))));
    record->setInt64("sign_type", DemoDatabase::toInt(row.at(4)));
    return record;
}

DemoReply pupilRecords(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> pupil = idParam(request, "stuid");
    const std::optional<DayRange> range = rangeParam(context, request, "signdt1", "signdt2");
    if (!pupil || !range)
        return ErrorReply(kResultBadRequest, "stuid names a pupil, signdt1 and signdt2 at most 62 days in order.");
    if (!readsSignsOf(context, *pupil))
        return ErrorReply(kResultNotAllowed, "Only the pupil, the parents and the class's teachers see these signs.");
    vqJson body;
    body.setInt("result", 0);
    // Set before the loop so that a range without signs still answers with an array.
    body.setEmptyArray("data");
    for (const DbRow& row : context.db.select(
             "SELECT pupil_id, signer_id, day, sign_time, sign_type FROM pupil_signs WHERE pupil_id = ? AND "
             "day BETWEEN ? AND ? ORDER BY day LIMIT ?",
             {*pupil, range->first, range->last, kMaxRecords}))
        body.appendObjectToArray("data", signRecord(context, row), true);
    return JsonReply(body);
}

// Each pupil of the class who signed in the range, most signs first.
DbRows classCounts(DemoContext& context, int64_t classId, const DayRange& range) {
    // A pupil without a sign in the range has no row here and so is missing from the list. Equal
    // counts are ordered by id, which keeps the ranking stable between calls. Membership is the
    // pupil's present class, whatever the class was on the day of the sign.
    return context.db.select(
        "SELECT s.pupil_id, COUNT(*) AS n FROM pupil_signs s JOIN users u ON u.id = s.pupil_id WHERE u.class_id = ? "
        "AND u.role = 1 AND s.day BETWEEN ? AND ? GROUP BY s.pupil_id ORDER BY n DESC, s.pupil_id LIMIT ?",
        {classId, range.first, range.last, kMaxRecords});
}

// Expects the rows of classCounts, pupil first and count second, and keeps their order.
// classRanking puts the list straight under the reply, classRates inside its "data" object.
void appendCounts(vqJson& into, const char* name, const DbRows& rows) {
    into.setEmptyArray(name);
    for (const DbRow& row : rows) {
        auto* entry = new vqJson();
        entry->setInt64("stu_user_id", DemoDatabase::toInt(row.at(0)));
        entry->setInt64("sign_cnt", DemoDatabase::toInt(row.at(1)));
        into.appendObjectToArray(name, entry, true);
    }
}

DemoReply classRanking(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> classId = idParam(request, "zid");
    const std::optional<DayRange> range = rangeParam(context, request, "signdt1", "signdt2");
    if (!classId || !range)
        return ErrorReply(kResultBadRequest, "zid names a class, signdt1 and signdt2 at most 62 days in order.");
    // Pupils and parents may see the ranking too, unlike the rates, which ask for teachesClass.
    if (!isClassMember(context, *classId))
        return ErrorReply(kResultNotAllowed, "Only the class's members see its sign-ins.");
    vqJson body;
    body.setInt("result", 0);
    appendCounts(body, "data", classCounts(context, *classId, *range));
    return JsonReply(body);
}

// The share of the class's pupil days from signdt3 to signdt4 that were signed, and each pupil's signs of
// the whole period (signdt1 to signdt2); for the class's teachers.
DemoReply classRates(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> classId = idParam(request, "zid");
    const std::optional<DayRange> period = rangeParam(context, request, "signdt1", "signdt2");
    // These two days are read one by one and not through rangeParam, so a reversed pair is not
    // refused; it counts as 0 days below.
    const std::optional<std::string> from = dayParam(context, request, "signdt3");
    const std::optional<std::string> to = dayParam(context, request, "signdt4");
    if (!classId || !period || !from || !to)
        return ErrorReply(kResultBadRequest, "zid names a class and signdt1 to signdt4 four days.");
    if (!teachesClass(context, *classId))
        return ErrorReply(kResultNotAllowed, "Only the class's teachers see its sign-in rates.");
    // Counts every pupil of the class, also those who never signed, since each of them could have
    // signed on each day.
    const int64_t pupils = count(context, "SELECT COUNT(*) FROM users WHERE class_id = ? AND role = 1", {*classId});
    // One is added because both end days count: from the 1st to the 5th the difference is 4, but
    // there are 5 days to sign.
    const int64_t days = *to < *from ? 0
                                     : 1 + count(context, "SELECT CAST(julianday(?) - julianday(?) AS INTEGER)",
                                                 {*to, *from});
    const int64_t signs = count(context,
                                "SELECT COUNT(*) FROM pupil_signs s JOIN users u ON u.id = s.pupil_id WHERE "
                                "u.class_id = ? AND u.role = 1 AND s.day BETWEEN ? AND ?",
                                {*classId, *from, *to});
    vqJson body;
    body.setInt("result", 0);
    vqJson* data = body.getObject("data", true);
    const int64_t possible = pupils * std::min<int64_t>(days, kMaxRangeDays);
    // With 20 pupils and 5 days there are 100 possible signs, so 40 signs give 40.0. A class
    // without pupils or a reversed pair of days leaves nothing possible and gives 0.0 instead of a
    // division by zero.
    data->getObject("zone_percent", true)
        ->setDouble("zone_sign_percent", possible > 0 ? 100.0 * static_cast<double>(signs) / possible : 0.0);
    appendCounts(*data, "stu_sign", classCounts(context, *classId, *period));
    return JsonReply(body);
}

// A task counts the pupil's signs within its days.
DemoReply pupilTasks(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> pupil = idParam(request, "stuid");
    if (!pupil || !dayParam(context, request, "signdt"))
        return ErrorReply(kResultBadRequest, "stuid and signdt name a pupil and a day.");
    if (!readsSignsOf(context, *pupil))
        return ErrorReply(kResultNotAllowed, "Only the pupil, the parents and the class's teachers see these tasks.");
    vqJson body;
    body.setInt("result", 0);
    body.setEmptyArray("data");
    // Lists the tasks whether or not their days have come or are over. The first subquery counts
    // the pupil's signs from the first to the last day of the task, the EXISTS gives 1 once the
    // reward has been collected. The fields below read the columns by position.
    for (const DbRow& row : context.db.select(
             "SELECT t.task_id, t.task_name, t.reward_name, t.reward_number, t.task_day, t.first_day, t.last_day, "
             "(SELECT COUNT(*) FROM pupil_signs s WHERE s.pupil_id = ?1 AND s.day BETWEEN t.first_day AND "
             "t.last_day), EXISTS(SELECT 1 FROM sign_task_receipts r WHERE r.task_id = t.task_id AND "
             "r.pupil_id = ?1) FROM sign_tasks t ORDER BY t.first_day, t.task_id",
             {*pupil})) {
        auto* task = new vqJson();
        task->setStdString("task_id", row.at(0));
        task->setStdString("task_name", row.at(1));
        task->setStdString("reward_name", row.at(2));
        task->setInt64("reward_number", DemoDatabase::toInt(row.at(3)));
        task->setInt64("task_day", DemoDatabase::toInt(row.at(4)));
        task->setStdString("task_start_ymd", jsonDate(dayStart(context, row.at(5))));
        task->setStdString("task_end_ymd", jsonDate(dayStart(context, row.at(6))));
        // The plain count, which may be higher than "task_day"; the client gets both numbers.
        // receiveTaskReward counts again for itself before it pays.
        task->setInt64("qualified_day", DemoDatabase::toInt(row.at(7)));
        task->setInt64("task_receive", DemoDatabase::toInt(row.at(8)));
        body.appendObjectToArray("data", task, true);
    }
    return JsonReply(body);
}

// A finished task's stars go to the pupil once; the form's texts become the star record's reason and remark.
DemoReply receiveTaskReward(const DemoRequest& request, DemoContext& context) {
    const std::string taskId = request.param("tid");
    const std::optional<int64_t> pupil = idParam(request, "stuid");
    // The limit applies to each text by itself and counts bytes, not characters.
    if (taskId.empty() || !pupil || request.param("ren").size() > kMaxFormText ||
        request.param("rek").size() > kMaxFormText || request.param("sky").size() > kMaxFormText)
        return ErrorReply(kResultBadRequest, "tid and stuid name a task and a pupil; the texts are short.");
    if (!signsFor(context, *pupil))
        return ErrorReply(kResultNotAllowed, "Only the pupil or a parent collects the pupil's rewards.");
    // The third column is the comparison itself, "1" when enough days are signed: a task of 5 days
    // with 6 signs gives 5 <= 6. The signs are counted in the database at the time of the request.
    const DbRows task = context.db.select(
        "SELECT t.reward_number, t.reward_name, t.task_day <= (SELECT COUNT(*) FROM pupil_signs s WHERE "
        "s.pupil_id = ?2 AND s.day BETWEEN t.first_day AND t.last_day) FROM sign_tasks t WHERE t.task_id = ?1",
        {taskId, *pupil});
    // An unknown task id gives no row and gets the same answer as an unfinished task.
    if (task.empty() || task.at(0).at(2) != "1")
        return ErrorReply(kResultNotAllowed, "Only a finished task's reward is collected.");
    // The receipt comes first, and no query looks for an earlier one: collecting only once rests
    // on this insert failing for a second receipt of the same task and pupil. Its failure keeps
    // the stars from being added, and a failure to add the stars takes the receipt back, so the
    // pupil can try again.
    const bool stored = context.db.transaction([&] {
        return context.db.run("INSERT INTO sign_task_receipts (task_id, pupil_id) VALUES (?, ?)", {taskId, *pupil}) &&
               context.db.run("INSERT INTO star_rewards (stu_user_id, reward_number, reward_time, reward_name, "
                              "reason, remark, subkey) VALUES (?, ?, ?, ?, ?, ?, ?)",
                              {*pupil, DemoDatabase::toInt(task.at(0).at(0)), static_cast<int64_t>(std::time(nullptr)),
                               task.at(0).at(1), request.param("ren"), request.param("rek"), taskId});
    });
    if (!stored)
        return ErrorReply(kResultNotAllowed, "The reward is collected once.");
    vqJson body;
    body.setInt("result", 0);
    return JsonReply(body);
}

}  // namespace

// Stands outside the unnamed namespace, so code in other files can call it.
DemoReply ClassSignLog(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> classId = idParam(request, "zid");
    const std::optional<DayRange> range = rangeParam(context, request, "signdt1", "signdt2");
    const std::optional<int64_t> page = BoundedNumber(request.param("pidx"), 1, INT32_MAX);
    const std::optional<int64_t> size = BoundedNumber(request.param("psize"), 1, kMaxLogPage);
    if (!classId || !range || !page || !size)
        return ErrorReply(kResultBadRequest, "zid, a range of at most 62 days and a page of at most 50.");
    if (!isClassMember(context, *classId))
        return ErrorReply(kResultNotAllowed, "Only the class's members see its sign-ins.");
    // The same three values and the same FROM text serve both the total and the page, so
    // "total_rows" counts exactly the rows that can be paged through. The order of the values has
    // to match the placeholders in that text.
    const DbValues where = {*classId, range->first, range->last};
    const char* from = " FROM pupil_signs s JOIN users u ON u.id = s.pupil_id WHERE u.class_id = ? AND u.role = 1 "
                       "AND s.day BETWEEN ? AND ?";
    vqJson body;
    body.setInt("result", 0);
    vqJson* data = body.getObject("data", true);
    data->setInt64("total_rows", count(context, (std::string("SELECT COUNT(*)") + from).c_str(), where));
    data->setEmptyArray("detailed_inf");
    DbValues paged = where;
    // Size and offset follow the three filter values, as LIMIT and OFFSET come last in the
    // statement. The in_place_type names the integer kind of the value outright.
    paged.emplace_back(std::in_place_type<int64_t>, *size);
    // Page 3 of size 20 skips 40 rows. The page is capped at INT32_MAX / 50 = 42949672, so even
    // with the largest size the offset is at most 2147483600. A page past the end gives an empty
    // list beside the full total.
    paged.emplace_back(std::in_place_type<int64_t>, std::min<int64_t>(*page - 1, INT32_MAX / kMaxLogPage) * *size);
    // The latest sign comes first, by the time it was made and not by the day it stands for. The
    // pupil's id settles equal times, so that pages do not mix up such rows.
    for (const DbRow& row : context.db.select(
             (std::string("SELECT s.pupil_id, s.signer_id, s.day, s.sign_time, s.sign_type") + from +
              " ORDER BY s.sign_time DESC, s.pupil_id LIMIT ? OFFSET ?")
                 .c_str(),
             paged))
        data->appendObjectToArray("detailed_inf", signRecord(context, row), true);
    return JsonReply(body);
}

// Makes no check of the user's rights, so a caller that passes the answer on has to decide who may
// see it.
bool SignedToday(DemoContext& context, int64_t pupil) {
    return count(context, "SELECT COUNT(*) FROM pupil_signs WHERE pupil_id = ? AND day = ?", {pupil, today()}) > 0;
}

// All routes ask for a session because their handlers compare context.userId with the pupil, the
// parents or the class.
void AddSignInRoutes(DemoRouter& router) {
    router.add("GET", "/rest/zonesign/signForStuId.ashx", DemoAccess::Session, signForPupil);
    router.add("GET", "/rest/zonesign/getStuSingInfo.ashx", DemoAccess::Session, signSummary);
    router.add("GET", "/rest/zonesign/getSignSupplementDays.ashx", DemoAccess::Session, missedDaysReply);
    router.add("GET", "/rest/zonesign/getStuSignTaskInfo.ashx", DemoAccess::Session, pupilTasks);
    router.add("POST", "/rest/zonesign/receiveSignTaskReward.ashx", DemoAccess::Session, receiveTaskReward);
    router.add("GET", "/rest/zonesign/getStuSignDetailedInfo.ashx", DemoAccess::Session, pupilRecords);
    router.add("GET", "/rest/zonesign/getZoneSignInfo.ashx", DemoAccess::Session, classRanking);
    router.add("GET", "/rest/zonesign/getZoneSignPercentInfo.ashx", DemoAccess::Session, classRates);
}

}  // namespace demo
