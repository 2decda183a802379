// Class moments, a class's experience and the rankings: every post a member publishes earns the class 10
// points (the class record's total counts them the same way). The level page lists those points by
// member, by day and newest first; members of the class only. The rankings rank classes, schools,
// districts, cities and provinces of the seeded school by their classes' points in the last 7 days, the
// last 30 days or overall, inside a school, district, city, province or the whole country, 20 a page;
// every signed-in user may read them.

#include "base/vqJson.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoClassSpaceCalls.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace demo {
namespace {

using namespace DemoClassSpaceCalls;

constexpr int64_t kMaxActions = 100;
constexpr int64_t kMaxMembers = 1000;
constexpr int64_t kMaxPageSize = 20;
constexpr int64_t kMaxPageIndex = 1000;

// A number of the call within bounds; false when it is missing or outside them.
bool bounded(vqJson& args, const char* key, int64_t low, int64_t high, int64_t* value) {
    *value = args.getInt64(key, low - 1);
    return *value >= low && *value <= high;
}

// v1 the class, v2 a member or 0 for everyone, v3 how many (up to 100), v4 the cursor ("0"): the posts'
// points newest first.
void memberActions(vqJson& args, vqJson& reply, DemoContext& context) {
    const int64_t classId = args.getInt64("v1", 0);
    int64_t count = 0;
    if (!IsMember(context, classId)) {
        Refuse(reply, "Only the class's members see its contributions.");
        return;
    }
    if (!bounded(args, "v3", 1, kMaxActions, &count)) {
        Refuse(reply, "Ask for at most 100 contributions.");
        return;
    }
    const int64_t member = args.getInt64("v2", 0);
    const DbRows rows = context.db.select(
        "SELECT c.publisher_uid, u.name, c.create_time FROM classroom_content c JOIN users u ON u.id = "
        "c.publisher_uid WHERE c.class_id = ? AND c.del = 0 AND (? = 0 OR c.publisher_uid = ?) "
        "ORDER BY c.create_time DESC, c.id DESC LIMIT ?",
        {classId, member, member, count});
    reply.setInt("c", kDone);
    vqJson* v = reply.getObject("v", true);
    v->setEmptyArray("v1");
    for (const DbRow& row : rows) {
        auto* item = new vqJson();
        item->setInt64("user_id", DemoDatabase::toInt(row[0]));
        item->setStdString("user_name", row[1]);
        item->setStdString("in_time", row[2]);
        item->setString("reason", "Posted to the class moments");
        item->setInt64("add_exp_value", kPointsPerPost);
        v->appendObjectToArray("v1", item, true);
    }
}

// v1 the class: its points by day.
void dayValues(vqJson& args, vqJson& reply, DemoContext& context) {
    const int64_t classId = args.getInt64("v1", 0);
    if (!IsMember(context, classId)) {
        Refuse(reply, "Only the class's members see its contributions.");
        return;
    }
    const DbRows rows = context.db.select(
        "SELECT date(create_time), COUNT(*) FROM classroom_content WHERE class_id = ? AND del = 0 "
        "GROUP BY date(create_time) ORDER BY date(create_time) DESC LIMIT 1000",
        {classId});
    reply.setInt("c", kDone);
    reply.setEmptyArray("v");
    for (const DbRow& row : rows) {
        auto* item = new vqJson();
        item->setStdString("day_time", row[0]);
        item->setString("action_name", "Posts");
        item->setInt64("add_value", DemoDatabase::toInt(row[1]) * kPointsPerPost);
        reply.appendObjectToArray("v", item, true);
    }
}

// v1 the class, v2 its school: the points in all and those of yesterday.
void classAddValue(vqJson& args, vqJson& reply, DemoContext& context) {
    const int64_t classId = args.getInt64("v1", 0);
    if (!IsMember(context, classId)) {
        Refuse(reply, "Only the class's members see its contributions.");
        return;
    }
    const auto points = [&](const char* when) {
        return DemoDatabase::toInt(context.db.selectOne(
                   (std::string("SELECT COUNT(*) FROM classroom_content WHERE class_id = ? AND del = 0") +
                    when)
                       .c_str(),
                   {classId}, "0")) *
               kPointsPerPost;
    };
    reply.setInt("c", kDone);
    vqJson* v = reply.getObject("v", true);
    v->setInt64("all_add_value", points(""));
    v->setInt64("last_day_add_value", points(" AND date(create_time) = date('now', 'localtime', '-1 day')"));
}

// v1 the class, v2 1, v3 how many (up to 1000): every member who posted with the points in all and today.
void memberContribution(vqJson& args, vqJson& reply, DemoContext& context) {
    const int64_t classId = args.getInt64("v1", 0);
    int64_t count = 0;
    if (!IsMember(context, classId)) {
        Refuse(reply, "Only the class's members see its contributions.");
        return;
    }
    if (!bounded(args, "v3", 1, kMaxMembers, &count)) {
        Refuse(reply, "Ask for at most 1000 members.");
        return;
    }
    const DbRows rows = context.db.select(
        "SELECT c.publisher_uid, u.name, COUNT(*), "
        "SUM(date(c.create_time) = date('now', 'localtime')) FROM classroom_content c "
        "JOIN users u ON u.id = c.publisher_uid WHERE c.class_id = ? AND c.del = 0 "
        "GROUP BY c.publisher_uid ORDER BY COUNT(*) DESC, c.publisher_uid LIMIT ?",
        {classId, count});
    reply.setInt("c", kDone);
    vqJson* v = reply.getObject("v", true);
    v->setEmptyArray("v3");
    for (const DbRow& row : rows) {
        auto* item = new vqJson();
        item->setInt64("user_id", DemoDatabase::toInt(row[0]));
        item->setStdString("user_name", row[1]);
        item->setInt64("all_contribution", DemoDatabase::toInt(row[2]) * kPointsPerPost);
        item->setInt64("today_contribution", DemoDatabase::toInt(row[3]) * kPointsPerPost);
        v->appendObjectToArray("v3", item, true);
    }
}

// The column of the zone type among c (classes) and s (schools): 5 class, 4 school, 3 district, 2 city,
// 1 province; empty for another.
std::string zoneColumn(int64_t type) {
    switch (type) {
        case 5:
            return "c.id";
        case 4:
            return "s.id";
        case 3:
            return "s.county";
        case 2:
            return "s.city";
        case 1:
            return "s.province";
        default:
            return std::string();
    }
}

// One ranked unit with its counts and points.
vqJson* rankedItem(DemoContext& context, const DbRow& row, int64_t type, int64_t rank) {
    auto* item = new vqJson();
    const std::string column = zoneColumn(type);
    const int64_t zone = DemoDatabase::toInt(row[0]);
    item->setInt64("zone_id", zone);
    item->setInt64("Ranking", rank);
    item->setInt64("sum_value", DemoDatabase::toInt(row[1]) * kPointsPerPost);
    const std::string in = " FROM classes c JOIN schools s ON s.id = c.school_id WHERE " + column + " = ?";
    const auto count = [&](const std::string& what) {
        return DemoDatabase::toInt(context.db.selectOne(("SELECT " + what + in).c_str(), {zone}, "0"));
    };
    const auto members = [&](int role) {
        return DemoDatabase::toInt(
            context.db.selectOne(("SELECT COUNT(*) FROM users WHERE role = ? AND (class_id IN (SELECT c.id" +
                                  in + ") OR (role = 3 AND school_id IN (SELECT s.id" + in + ")))")
                                     .c_str(),
                                 {role, zone, zone}, "0"));
    };
    item->setInt64("cnt_class", count("COUNT(DISTINCT c.id)"));
    item->setInt64("cnt_school", count("COUNT(DISTINCT s.id)"));
    item->setInt64("cnt_county", count("COUNT(DISTINCT s.county)"));
    item->setInt64("cnt_area", count("COUNT(DISTINCT s.county)"));
    item->setInt64("cnt_city", count("COUNT(DISTINCT s.city)"));
    item->setInt64("cnt_student", members(1));
    item->setInt64("cnt_parent", members(2));
    item->setInt64("cnt_teacher", members(3));
    const DbRows where = context.db.select(
        ("SELECT s.province, s.city, s.county, s.name, c.name" + in + " LIMIT 1").c_str(), {zone});
    if (!where.empty()) {
        item->setInt64("province_id", DemoDatabase::toInt(where[0][0]));
        item->setInt64("city_id", DemoDatabase::toInt(where[0][1]));
        item->setInt64("area_id", DemoDatabase::toInt(where[0][2]));
        if (type == 5 || type == 4)
            item->setStdString("zone_name", type == 5 ? where[0][4] : where[0][3]);
        if (type == 5) {
            item->setStdString("school_name", where[0][3]);
            FillClassLevel(*item->getObject("current_level_info", true), ClassPoints(context, zone), 0);
        }
    }
    return item;
}

// OrderType (2 weekly, 3 monthly, 1 overall), PageSize, PageIndex, DataZoneType (what is ranked),
// MyZoneId (the asker's own unit, 0 none), SearchZoneType and SearchZoneId (inside what; 0 the country):
// "v1" the page of ranked units, "v2" the own unit when it is ranked.
void zoneRanking(vqJson& args, vqJson& reply, DemoContext& context) {
    int64_t order = 0, size = 0, page = 0, type = 0, searchType = 0;
    if (!bounded(args, "OrderType", 1, 3, &order) || !bounded(args, "PageSize", 1, kMaxPageSize, &size) ||
        !bounded(args, "PageIndex", 1, kMaxPageIndex, &page) || !bounded(args, "DataZoneType", 1, 5, &type) ||
        !bounded(args, "SearchZoneType", 0, 4, &searchType) || searchType >= type) {
        Refuse(reply, "Ask for a ranking of units inside a wider zone, 20 at a time.");
        return;
    }
    const std::string column = zoneColumn(type);
    const std::string search = searchType == 0 ? std::string("1") : zoneColumn(searchType) + " = ?";
    const char* since = order == 2   ? "date('now', '-7 days')"
                        : order == 3 ? "date('now', '-30 days')"
                                     : "'0000'";
    const std::string sql =
        "SELECT " + column +
        ", COUNT(p.id) FROM classes c JOIN schools s ON s.id = "
        "c.school_id LEFT JOIN classroom_content p ON p.class_id = c.id AND p.del = 0 AND "
        "p.create_time >= " +
        since + " WHERE " + search + " GROUP BY " + column + " ORDER BY COUNT(p.id) DESC, " + column;
    DbValues values;
    if (searchType != 0)
        values.emplace_back(std::in_place_type<int64_t>, args.getInt64("SearchZoneId", 0));
    const DbRows rows = context.db.select(sql.c_str(), values);
    reply.setInt("c", kDone);
    vqJson* v = reply.getObject("v", true);
    v->setEmptyArray("v1");
    const int64_t mine = args.getInt64("MyZoneId", 0);
    for (size_t i = 0; i < rows.size(); ++i) {
        const int64_t rank = static_cast<int64_t>(i) + 1;
        if (rank > (page - 1) * size && rank <= page * size)
            v->appendObjectToArray("v1", rankedItem(context, rows[i], type, rank), true);
        if (mine > 0 && page == 1 && DemoDatabase::toInt(rows[i][0]) == mine) {
            v->setEmptyArray("v2");
            v->appendObjectToArray("v2", rankedItem(context, rows[i], type, rank), true);
        }
    }
}

}  // namespace

void AddClassMomentsRankingRoutes(DemoRouter& router) {
    router.addRemoteCall(kSpacePath, "get_member_action_list_by_time", memberActions);
    router.addRemoteCall(kSpacePath, "get_dayvalue_groupby_action", dayValues);
    router.addRemoteCall(kSpacePath, "get_class_room_add_value", classAddValue);
    router.addRemoteCall(kSpacePath, "get_member_contribution", memberContribution);
    router.addRemoteCall(kSpacePath, "GetZoneRanking", zoneRanking);
}

}  // namespace demo
