// The reward module of content items (who rewarded a content item with points, and how many), the red
// flowers of classes (a pupil's flower records, class rankings by period, clearing a class) and the red
// stars pupils earn from sign-in tasks (a pupil's star rewards and a class's star ranking).

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace demo {
namespace {

// Three modules share this registration but answer in different shapes. The reward module has one
// route whose "m" parameter picks the method, and it answers under "ret". The flower calls are
// remote calls that write into a given reply through refuse, succeed or rankReply, with "c", "msg"
// and "v". The star routes use plain REST replies. Flowers and stars share the access checks
// mayReadFlowersOf and isClassMember, so a change to either check alters both modules.
constexpr int64_t kMaxListCount = 100;

// "total" and "coins" of all rewards, "list" the latest "cnt" rewarders, newest first.
DemoReply getRewardUsers(const DemoRequest& request, DemoContext& context) {
    // Both queries bind the same two values, and the second one adds its limit to a copy, so the
    // sums and the list speak of the same content item.
    const DbValues content = {request.intParam("app_id"), request.param("content_id")};
    const DbRows sums = context.db.select(
        "SELECT COUNT(*), COALESCE(SUM(coin), 0) FROM rewards WHERE app_id = ? AND content_id = ?", content);
    DbValues page = content;
    // A cnt of 0 becomes 1 and one of 500 becomes 100, so odd values are corrected instead of
    // refused. The in_place_type picks the integer alternative of the value type explicitly.
    page.emplace_back(std::in_place_type<int64_t>, std::clamp<int64_t>(request.intParam("cnt"), 1, kMaxListCount));
    std::vector<int> users;
    // There is one entry per reward and not per person, so somebody who rewarded the item twice is
    // listed twice, in line with the count in "total".
    for (const DbRow& row : context.db.select(
             "SELECT from_user FROM rewards WHERE app_id = ? AND content_id = ? ORDER BY id DESC LIMIT ?", page))
        users.push_back(static_cast<int>(DemoDatabase::toInt(row.at(0))));
    vqJson body;
    vqJson* ret = body.getObject("ret", true);
    // An aggregate query without GROUP BY gives one row even when nothing matches, so an item
    // without rewards answers 0 and 0.
    ret->setInt64("total", DemoDatabase::toInt(sums.at(0).at(0)));
    ret->setInt64("coins", DemoDatabase::toInt(sums.at(0).at(1)));
    ret->addIntVector("list", &users);
    return JsonReply(body);
}

constexpr int64_t kVorinPoints = 3;
constexpr int kTooFewPoints = 10002;

// The signed-in user gives "coin" points of his Vorin balance to "to_user" for the content; the answer
// carries the content's new reward counts, or code 10002 when the balance does not cover them.
DemoReply addReward(const DemoRequest& request, DemoContext& context) {
    const int64_t coin = request.intParam("coin");
    const int64_t balance = DemoDatabase::toInt(context.db.selectOne(
        "SELECT amount FROM assets WHERE user_id = ? AND currency_id = ?", {context.userId, kVorinPoints}));
    // A negative coin would pass the balance check below and then raise the balance through the
    // subtraction, so it is refused here together with 0.
    if (coin <= 0 || request.param("content_id").empty())
        return ErrorReply(kResultBadRequest, "A reward needs points and a content item.");
    vqJson body;
    vqJson* ret = body.getObject("ret", true);
    // Too small a balance is an ordinary answer with a code and not an error reply, and nothing
    // has been written yet. Giving away the exact balance is allowed.
    if (coin > balance) {
        ret->setInt("code", kTooFewPoints);
        return JsonReply(body);
    }
    // The amount moves from amount to out_amount: 4 points given from a balance of 10 leave 6 and
    // add 4 to the points given out.
    context.db.run("UPDATE assets SET amount = amount - ?, out_amount = out_amount + ? WHERE user_id = ? AND "
                   "currency_id = ?",
                   {coin, coin, context.userId, kVorinPoints});
    context.db.run("INSERT INTO rewards (app_id, content_id, from_user, to_user, coin) VALUES (?, ?, ?, ?, ?)",
                   {request.intParam("app_id"), request.param("content_id"), context.userId,
                    request.intParam("to_user"), coin});
    // The counts are read after the insert, so they include the new reward. The same request is
    // passed on, which means that a "cnt" sent along with add_reward sets the length of the list
    // here too.
    DemoReply counts = getRewardUsers(request, context);
    vqJson reply;
    if (!reply.parse(counts.body.c_str()))
        return counts;
    // The reply of getRewardUsers has no code, so its body is parsed again to add the 0 that marks
    // success.
    reply.getObject("ret", true)->setInt("code", 0);
    return JsonReply(reply);
}

// Dispatches on "m", which has to match exactly; a missing or unknown method is a bad request.
DemoReply rewardModule(const DemoRequest& request, DemoContext& context) {
    if (request.param("m") == "get_reward_users")
        return getRewardUsers(request, context);
    if (request.param("m") == "add_reward")
        return addReward(request, context);
    return ErrorReply(kResultBadRequest, "Unknown reward method.");
}


constexpr int kDone = 200;
constexpr int kRefused = 600;
// These limits hold for the flower records. The largest offset they allow is 99999 * 50 = 4999950.
constexpr int64_t kMaxPageSize = 50;
constexpr int64_t kMaxPage = 100000;

// Writes a refusal into a remote call's reply. It does not end the call, so the caller has to
// return right after it.
void refuse(vqJson& reply, const char* message) {
    reply.setInt("c", kRefused);
    reply.setString("msg", message);
}

// Marks the reply as successful and gives the "v" object for the caller to fill. The pointer leads
// into reply and is of use only as long as reply lives. rankReply does not use it, because its "v"
// is an array.
vqJson* succeed(vqJson& reply) {
    reply.setInt("c", kDone);
    reply.setString("msg", "");
    return reply.getObject("v", true);
}

// A pupil's flowers are his own, his parents' and his class's teachers' to read.
bool mayReadFlowersOf(DemoContext& context, int64_t pupil) {
    // Reading one's own flowers needs no query and is not tied to a role.
    if (pupil == context.userId)
        return true;
    // ?1 is the pupil and ?2 the reader, each used by number in several places. Teachers are
    // matched through the pupil's present class, so a teacher of a former class no longer has
    // access. The query gives one row or none, and no row reads as empty text.
    return !context.db
                .selectOne("SELECT 1 FROM users u WHERE u.id = ?1 AND ("
                           "EXISTS(SELECT 1 FROM parents p WHERE p.parent_id = ?2 AND p.child_id = u.id) OR "
                           "EXISTS(SELECT 1 FROM teaching t WHERE t.teacher_id = ?2 AND t.class_id = u.class_id))",
                           {pupil, context.userId})
                .empty();
}

// A class's members: its pupils, their parents and its teachers.
bool isClassMember(DemoContext& context, int64_t classId) {
    // The outer SELECT has no table, so it gives a single 1 when one of the three ties exists and
    // no row otherwise. Parents are tied to the class through the class of their child.
    return !context.db
                .selectOne("SELECT 1 WHERE EXISTS(SELECT 1 FROM users WHERE id = ?2 AND class_id = ?1) OR "
                           "EXISTS(SELECT 1 FROM teaching WHERE teacher_id = ?2 AND class_id = ?1) OR "
                           "EXISTS(SELECT 1 FROM parents p JOIN users u ON u.id = p.child_id WHERE "
                           "p.parent_id = ?2 AND u.class_id = ?1)",
                           {classId, context.userId})
                .empty();
}

// Narrower than isClassMember: pupils and parents of the class do not pass, which is what clearing
// the flowers needs.
bool teachesClass(DemoContext& context, int64_t classId) {
    return !context.db
                .selectOne("SELECT 1 FROM teaching WHERE teacher_id = ? AND class_id = ?", {context.userId, classId})
                .empty();
}

// The count is a figure of the person page, which any signed-in user may open.
void giftCount(vqJson& args, vqJson& reply, DemoContext& context) {
    // A missing or non-positive user_id is answered with 0 and not refused. The sum has no filter
    // on cleared, so it does not drop when a teacher clears the class.
    const int64_t id = args.getInt64("user_id", 0);
    succeed(reply)->setInt64(
        "v1", id > 0 ? DemoDatabase::toInt(context.db.selectOne(
                           "SELECT COALESCE(SUM(gift_num), 0) FROM flower_records WHERE dest_user = ?", {id}, "0"))
                     : 0);
}

// Answers one page of a pupil's flower records: v1 is the number of all records, v2 the page
// itself. Cleared records are counted and listed as well.
void userGifts(vqJson& args, vqJson& reply, DemoContext& context) {
    const int64_t pupil = args.getInt64("user_id", 0);
    const int64_t page = args.getInt64("page_index", 0);
    const int64_t size = args.getInt64("page_size", 0);
    // Missing arguments read as 0 and fail these tests, so page and size have no silent defaults.
    if (pupil <= 0 || page < 1 || page > kMaxPage || size < 1 || size > kMaxPageSize) {
        refuse(reply, "The records name a pupil, a page from 1 and a page size of 1 to 50.");
        return;
    }
    if (!mayReadFlowersOf(context, pupil)) {
        refuse(reply, "Only the pupil, the parents and the class's teachers see these flowers.");
        return;
    }
    vqJson* value = succeed(reply);
    value->setInt64("v1", DemoDatabase::toInt(context.db.selectOne(
                              "SELECT COUNT(*) FROM flower_records WHERE dest_user = ?", {pupil}, "0")));
    value->setEmptyArray("v2");
    // The id settles the order of records with the same add_time, so pages do not overlap or skip
    // any. Page 3 of size 20 skips 40 records.
    for (const DbRow& row : context.db.select(
             "SELECT id, dest_user, src_user, gift_num, reason, remark, add_time FROM flower_records WHERE "
             "dest_user = ? ORDER BY add_time DESC, id DESC LIMIT ? OFFSET ?",
             {pupil, size, (page - 1) * size})) {
        auto* record = new vqJson();
        record->setInt64("id", DemoDatabase::toInt(row[0]));
        record->setInt64("dest_user", DemoDatabase::toInt(row[1]));
        record->setInt64("src_user", DemoDatabase::toInt(row[2]));
        record->setInt("gift_type", 1);
        record->setInt("gift_id", 1);
        record->setInt64("gift_num", DemoDatabase::toInt(row[3]));
        record->setStdString("reason", row[4]);
        record->setStdString("remark", row[5]);
        record->setStdString("add_time", row[6]);
        value->appendObjectToArray("v2", record, true);
    }
}

// The first local day of the period as "YYYY-MM-DD": this week's Monday, this month's first, this term's
// first (1 February or 1 September); empty for an unknown period.
std::string periodStart(const std::string& period) {
    std::time_t now = std::time(nullptr);
    std::tm day{};
    localtime_r(&now, &day);
    if (period == "week") {
        // tm_wday counts from Sunday as 0, so this gives the days since Monday: 0 for a Monday, 6
        // for a Sunday. The day may fall below 1, which mktime puts right: Friday 2 April 2027
        // gives day -2, that is 29 March.
        day.tm_mday -= (day.tm_wday + 6) % 7;
    } else if (period == "month") {
        day.tm_mday = 1;
    } else if (period == "term") {
        // tm_mon counts from 0, so 8 is September. January still belongs to the term begun the
        // September before: 15 January 2027 gives 2026-09-01, while February to August give 1
        // February of the same year.
        const bool autumn = day.tm_mon >= 8 || day.tm_mon == 0;
        // The year has to be set back while tm_mon still holds the present month, before it is
        // overwritten below.
        if (day.tm_mon == 0)
            --day.tm_year;
        day.tm_mon = autumn ? 8 : 1;
        day.tm_mday = 1;
    } else {
        return std::string();
    }
    // The daylight-saving flag is still that of today, so mktime may move the time by an hour when
    // the start lies on the other side of a clock change. From noon such a shift stays within the
    // same day.
    day.tm_hour = 12;
    std::mktime(&day);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &day);
    return text;
}

// Writes a ranking in the order of the rows, which must carry the user id first and the sum
// second. No rows give a success with an empty "v".
void rankReply(vqJson& reply, const DbRows& rows) {
    reply.setInt("c", kDone);
    reply.setString("msg", "");
    reply.setEmptyArray("v");
    for (const DbRow& row : rows) {
        auto* entry = new vqJson();
        entry->setInt64("user_id", DemoDatabase::toInt(row[0]));
        entry->setInt64("gift_count", DemoDatabase::toInt(row[1]));
        reply.appendObjectToArray("v", entry, true);
    }
}

// The class's pupils with flowers since the period's start (all that were not cleared for none), most first.
void classRank(vqJson& args, vqJson& reply, DemoContext& context, const std::string& since) {
    const int64_t classId = args.getInt64("class_zone_id", 0);
    // The membership test comes before any count is read, and a missing class_zone_id reads as 0
    // and is refused with the same message.
    if (classId <= 0 || !isClassMember(context, classId)) {
        refuse(reply, "Only the class's members see its ranking.");
        return;
    }
    // The join on the class drops pupils who have since moved elsewhere, even though their records
    // still name this class. add_time is compared as text, so an empty since lets every time
    // through. Pupils with equal sums are ordered by id, which keeps the ranking stable between
    // calls.
    rankReply(reply, context.db.select("SELECT f.dest_user, SUM(f.gift_num) AS n FROM flower_records f JOIN users u "
                                       "ON u.id = f.dest_user AND u.class_id = f.class_id WHERE f.class_id = ? AND "
                                       "f.cleared = 0 AND f.add_time >= ? GROUP BY f.dest_user ORDER BY n DESC, "
                                       "f.dest_user LIMIT 1000",
                                       {classId, since}));
}

// Ranks the class for the present week, month or term.
void periodRank(vqJson& args, vqJson& reply, DemoContext& context) {
    const std::string since = periodStart(args.getString("rank_type", ""));
    // An unknown period has to be stopped here, because classRank takes an empty start as no limit
    // and would answer with the ranking of all time.
    if (since.empty()) {
        refuse(reply, "rank_type is week, month or term.");
        return;
    }
    classRank(args, reply, context, since);
}

// Ranks by all flowers not yet cleared, with the empty start standing for no limit in time.
void classZoneGift(vqJson& args, vqJson& reply, DemoContext& context) {
    classRank(args, reply, context, "");
}

// Starts the rankings of a class afresh. The class comes in "v1" here, not in "class_zone_id" as
// in the ranking calls.
void resetZoneGift(vqJson& args, vqJson& reply, DemoContext& context) {
    const int64_t classId = args.getInt64("v1", 0);
    if (classId <= 0 || !teachesClass(context, classId)) {
        refuse(reply, "Only the class's teachers clear its flowers.");
        return;
    }
    // The records are marked and not deleted. They vanish from both rankings but still appear in a
    // pupil's own records and count; flowers added later are ranked again unless they are stored
    // as cleared.
    const bool cleared = context.db.run("UPDATE flower_records SET cleared = 1 WHERE class_id = ?", {classId});
    succeed(reply)->setBool("v1", cleared);
}

constexpr int64_t kMaxStarPage = 50;

// Reads an id from 1 to INT32_MAX. Both star routes answer a missing value as a bad request.
std::optional<int64_t> idParam(const DemoRequest& request, const char* name) {
    return BoundedNumber(request.param(name), 1, INT32_MAX);
}

// The total of a pupil's stars is anyone's to see (the person page shows it); the rewards themselves, a
// page of "psize" from "pidx", are the pupil's, his parents' and his class's teachers'.
DemoReply starRewards(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> pupil = idParam(request, "stuid");
    if (!pupil)
        return ErrorReply(kResultBadRequest, "stuid names a pupil.");
    vqJson body;
    vqJson* data = body.getObject("data", true);
    // The total is read before any check of the reader, as it is open to all; what follows the
    // test for pidx is not.
    data->setInt64("total_reward", DemoDatabase::toInt(context.db.selectOne(
                                       "SELECT COALESCE(SUM(reward_number), 0) FROM star_rewards WHERE stu_user_id = ?",
                                       {*pupil}, "0")));
    // Without pidx only the total is wanted, and psize is not looked at. With it, a bad page or a
    // refused reader gives an error reply, and the total gathered so far is dropped.
    if (request.param("pidx").empty())
        return JsonReply(body);
    const std::optional<int64_t> page = BoundedNumber(request.param("pidx"), 1, INT32_MAX);
    const std::optional<int64_t> size = BoundedNumber(request.param("psize"), 1, kMaxStarPage);
    if (!page || !size)
        return ErrorReply(kResultBadRequest, "pidx counts from 1, psize is 1 to 50.");
    if (!mayReadFlowersOf(context, *pupil))
        return ErrorReply(kResultNotAllowed, "Only the pupil, the parents and the class's teachers see these stars.");
    data->setInt64("total_rows", DemoDatabase::toInt(context.db.selectOne(
                                     "SELECT COUNT(*) FROM star_rewards WHERE stu_user_id = ?", {*pupil}, "0")));
    data->setEmptyArray("detailed_inf");
    // Rewards of the same time are ordered by id, so that the pages fit together.
    for (const DbRow& row : context.db.select(
             "SELECT stu_user_id, reward_type, reward_number, reward_time, reward_name, reason, remark, subkey FROM "
             "star_rewards WHERE stu_user_id = ? ORDER BY reward_time DESC, id DESC LIMIT ? OFFSET ?",
             {*pupil, *size, (*page - 1) * *size})) {
        auto* item = new vqJson();
        item->setInt64("stu_user_id", DemoDatabase::toInt(row.at(0)));
        item->setInt64("reward_type", DemoDatabase::toInt(row.at(1)));
        item->setInt64("reward_number", DemoDatabase::toInt(row.at(2)));
        // reward_time is kept in seconds and the date text takes milliseconds: 1700000000 becomes
        // "/Date(1700000000000+0800)/". The offset is fixed text and does not change the number.
        item->setStdString("reward_ymd", "/Date(" + std::to_string(DemoDatabase::toInt(row.at(3)) * 1000) + "+0800)/");
        item->setStdString("reward_name", row.at(4));
        item->setStdString("reason", row.at(5));
        item->setStdString("remark", row.at(6));
        item->setStdString("subkey", row.at(7));
        data->appendObjectToArray("detailed_inf", item, true);
    }
    return JsonReply(body);
}

// The stars of each pupil of the class who has any, most first; for the class's members only.
DemoReply zoneStarRanking(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> classId = idParam(request, "zid");
    if (!classId)
        return ErrorReply(kResultBadRequest, "zid names a class.");
    if (!isClassMember(context, *classId))
        return ErrorReply(kResultNotAllowed, "Only the class's members see its star ranking.");
    vqJson body;
    body.setEmptyArray("data");
    // Stars are summed per pupil and the class is taken from the pupil's present entry, so stars
    // earned earlier move along to a new class. In the flower ranking the record's own class has
    // to match as well.
    for (const DbRow& row : context.db.select(
             "SELECT s.stu_user_id, SUM(s.reward_number) AS n FROM star_rewards s JOIN users u ON u.id = s.stu_user_id "
             "WHERE u.class_id = ? GROUP BY s.stu_user_id ORDER BY n DESC, s.stu_user_id",
             {*classId})) {
        auto* item = new vqJson();
        item->setInt64("stu_user_id", DemoDatabase::toInt(row.at(0)));
        item->setInt64("reward_number", DemoDatabase::toInt(row.at(1)));
        body.appendObjectToArray("data", item, true);
    }
    return JsonReply(body);
}

}  // namespace

// The five flower calls share one address and are told apart by their method name, so each name
// has to be unique under it.
void AddRewardRoutes(DemoRouter& router) {
    router.add("POST", "/gecomment/reward.ashx", DemoAccess::Session, rewardModule);
    router.addRemoteCall("/gift/gift.ashx", "get_user_gift_count", giftCount);
    router.addRemoteCall("/gift/gift.ashx", "get_user_gift", userGifts);
    router.addRemoteCall("/gift/gift.ashx", "get_period_rank", periodRank);
    router.addRemoteCall("/gift/gift.ashx", "get_class_zone_gift", classZoneGift);
    router.addRemoteCall("/gift/gift.ashx", "reset_zone_gift_num", resetZoneGift);
    router.add("GET", "/rest/zonesign/getStuSignTaskRewardInfo.ashx", DemoAccess::Session, starRewards);
    router.add("GET", "/rest/zonesign/getZoneSignRewardInfo.ashx", DemoAccess::Session, zoneStarRanking);
}

}  // namespace demo
