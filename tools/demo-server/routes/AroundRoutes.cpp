// The "/around/" service: where the signed-in user is (the demo places every user at their school), and the
// training directory: the ordered ids of a search, pages of institutions by id, one institution's detail,
// the user's roles, the type catalogue, phone numbers left for a call back and the usage log. Every call
// needs a session. Published institutions are for everybody; the others only for their creator, owner and
// seller and for the holders of the directory's power. Lists of one user's institutions are the session
// user's own.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoDocuments.h"
#include "tools/demo-server/routes/AroundShared.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace demo {
namespace {

using namespace around;

// A search with more hits is cut here without an error, whereas getUnits() refuses a list longer
// than kMaxIdsAsked.
constexpr size_t kMaxIdsAnswered = 10000;
constexpr size_t kMaxIdsAsked = 100;
constexpr size_t kMaxKeyword = 100;
constexpr size_t kMaxPhone = 32;
constexpr size_t kMaxStatRows = 1000;
constexpr double kEarthMetres = 6371000;

DemoReply myGps(const DemoRequest&, DemoContext& context) {
    // The joins and the test on lon leave out users without a school and schools without a
    // position. Both end in not found, where an empty text would otherwise be read as the
    // coordinate 0.
    DbRows rows = context.db.select(
        "SELECT s.lon, s.lat FROM users u JOIN schools s ON s.id = u.school_id WHERE u.id = ? AND s.lon <> ''",
        {context.userId});
    if (rows.empty())
        return ErrorReply(kResultNotFound, "Nothing is known of where you are.");
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->setDouble("lon", std::strtod(rows[0][0].c_str(), nullptr));
    data->setDouble("lat", std::strtod(rows[0][1].c_str(), nullptr));
    return JsonReply(body);
}

// The caller's position when the body gives one on the globe.
std::optional<std::pair<double, double>> positionOf(vqJson& body) {
    const vqJsonNode* lon = body.findNode("lon", false);
    const vqJsonNode* lat = body.findNode("lat", false);
    // Any JSON number will do, so a whole 13 is as good as 13.5, but a quoted one is not. A
    // missing or bad coordinate counts as no position at all, and the callers go on without
    // distances instead of refusing.
    const auto number = [](const vqJsonNode* node) {
        return node && (node->kind == vqJsonNode::kInt || node->kind == vqJsonNode::kInt64 ||
                        node->kind == vqJsonNode::kFloat || node->kind == vqJsonNode::kDouble);
    };
    if (!number(lon) || !number(lat))
        return std::nullopt;
    const double x = lon->getNumberAsDouble();
    const double y = lat->getNumberAsDouble();
    // Comparisons with NaN are false, so the two range tests alone would let it through.
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 180 || std::fabs(y) > 90)
        return std::nullopt;
    // Longitude comes first and latitude second, the order metresBetween() expects in its first
    // argument.
    return std::make_pair(x, y);
}

// The great-circle distance by the haversine formula on a sphere. Two points on one meridian, one
// degree of latitude apart, give 6371000 * pi / 180, about 111195 metres.
double metresBetween(std::pair<double, double> a, double lon, double lat) {
    constexpr double kRadians = 3.14159265358979323846 / 180;
    const double dLat = (lat - a.second) * kRadians;
    const double dLon = (lon - a.first) * kRadians;
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(a.second * kRadians) * std::cos(lat * kRadians) * std::sin(dLon / 2) * std::sin(dLon / 2);
    // Rounding can lift h slightly above 1 for points on opposite sides of the globe. Without the
    // min, asin would give NaN, and the sort in searchUnitIds() would lose the consistent order it
    // needs.
    return 2 * kEarthMetres * std::asin(std::sqrt(std::min(1.0, h)));
}

// The parts from which searchUnitIds() puts its statement together, filled by searchOf().
struct Search {
    // A condition that is always true, so that each further one can simply begin with AND.
    std::string where = " WHERE 1";
    // Bound in the order of the placeholders in where, so a condition and its value must be
    // appended together.
    DbValues values;
    // The id at the end settles ties, which gives equal rows the same order in each search.
    std::string order = " ORDER BY promoted DESC, id";
    std::optional<std::pair<double, double>> position;
    bool byDistance = false;
};

// A search's conditions, each a fixed text with its value bound; nullopt for a bad or foreign value.
std::optional<Search> searchOf(vqJson& body, DemoContext& context) {
    Search search;
    search.position = positionOf(body);
    // Lists of one user's institutions are only the session user's own.
    for (const char* own : {"audit_id", "create_id", "owner_id", "seller_id"}) {
        // An absent member or 0 means no filter, while another user's id refuses the whole search.
        const std::optional<int64_t> id = NumberOf(body, own, 0, kMaxId);
        if (!id || (*id != 0 && *id != context.userId))
            return std::nullopt;
        if (*id == 0)
            continue;
        // The creator's column is called user_id; the other names are used as they stand. Only
        // names from the list above get into the SQL text, never text from the call.
        const std::string column = std::string(own) == "create_id" ? "user_id" : own;
        if (column == "audit_id")
            continue;  // The demo keeps no auditors: every manager audited every published institution.
        search.where += " AND " + column + " = ?";
        search.values.push_back(*id);
    }
    // Each filter is skipped at 0. The tag and grade_code filters compare bits and match when at
    // least one is shared: a grade_code of 6 finds rows with 2 or 4 but not with 8. A row whose
    // own grade_code is 0 fits every grade asked for.
    const struct {
        const char* key;
        const char* condition;
    } filters[] = {{"type", " AND type = ?"},          {"tag", " AND (tag & ?) != 0"},
                   {"grade_code", " AND (grade_code = 0 OR (grade_code & ?) != 0)"},
                   {"province", " AND province = ?"}, {"city", " AND city = ?"},
                   {"county", " AND county = ?"}};
    for (const auto& filter : filters) {
        const std::optional<int64_t> value = NumberOf(body, filter.key, 0, kMaxId);
        if (!value)
            return std::nullopt;
        if (*value != 0) {
            search.where += filter.condition;
            search.values.push_back(*value);
        }
    }
    const std::string keyword = body.getString("keyword", "");
    if (keyword.size() > kMaxKeyword)
        return std::nullopt;
    // With instr the keyword is matched as it stands, so % and _ are ordinary characters here,
    // unlike in LIKE. SQLite's built-in lower() folds ASCII letters only.
    if (!keyword.empty()) {
        search.where += " AND instr(lower(name), lower(?)) > 0";
        search.values.push_back(keyword);
    }
    // Mode 1 sorts by distance, 2 by average stars and 7 by up_time; the other numbers from 0 to 7
    // keep the default order.
    const std::optional<int64_t> sort = NumberOf(body, "sort_mode", 0, 7);
    if (!sort)
        return std::nullopt;
    // The factor 1.0 makes the division a real one: a star_sum of 9 with a star_cnt of 2 gives
    // 4.5, not 4. Rows without stars count as 0, which also avoids dividing by zero.
    if (*sort == 2)
        search.order = " ORDER BY CASE WHEN star_cnt > 0 THEN star_sum * 1.0 / star_cnt ELSE 0 END DESC, id";
    else if (*sort == 7)
        search.order = " ORDER BY up_time DESC, id";
    // Distance is no column, so this flag leaves the sorting to searchUnitIds(). Mode 1 without a
    // usable position falls back to the default order.
    search.byDistance = *sort == 1 && search.position.has_value();
    // Joined to the filters by AND, so no filter of the call can widen what the caller may see.
    // Text and values are both appended last and stay in step.
    search.where += Visibility(context, &search.values);
    return search;
}

DemoReply refused() {
    return ErrorReply(kResultBadRequest, "That is no search of this directory.");
}

DemoReply searchUnitIds(const DemoRequest& request, DemoContext& context) {
    vqJson body;
    std::optional<Search> search = BodyOf(request, &body) ? searchOf(body, context) : std::nullopt;
    if (!search)
        return refused();
    const std::string sql = "SELECT id, promoted, lon, lat FROM training_units" + search->where + search->order;
    DbRows rows = context.db.select(sql.c_str(), search->values);
    // A stable sort keeps rows at equal distance in the order of the SELECT, promoted ones first.
    // It runs over all rows before the cut at kMaxIdsAnswered, so the cut drops the farthest ones.
    if (search->byDistance)
        std::stable_sort(rows.begin(), rows.end(), [&](const DbRow& a, const DbRow& b) {
            return metresBetween(*search->position, std::atof(a[2].c_str()), std::atof(a[3].c_str())) <
                   metresBetween(*search->position, std::atof(b[2].c_str()), std::atof(b[3].c_str()));
        });
    std::vector<int> ids;
    std::vector<int> listed;
    std::vector<int> top;
    // Promoted institutions stand in ids and in a list of their own as well. Rows 8, 5 and 9 with
    // promoted 2, 1 and 0 give ids 8, 5, 9, ids_ad_list 5 and ids_ad_top 8.
    for (const DbRow& row : rows) {
        if (ids.size() >= kMaxIdsAnswered)
            break;
        const int id = static_cast<int>(DemoDatabase::toInt(row[0]));
        const int64_t promoted = DemoDatabase::toInt(row[1]);
        ids.push_back(id);
        if (promoted == 1)
            listed.push_back(id);
        if (promoted == 2)
            top.push_back(id);
    }
    vqJson reply;
    vqJson* data = reply.getObject("data", true);
    data->addIntVector("ids_ad_list", &listed);
    data->addIntVector("ids", &ids);
    data->addIntVector("ids_ad_top", &top);
    reply.setInt("result", 0);
    return JsonReply(reply);
}

// The institution's list entry, with its detail when asked; the distance from the caller when known.
vqJson* unitOf(const DbRow& row, bool withDetail, const std::optional<std::pair<double, double>>& from,
               DemoContext& context) {
    // The row comes from kUnitColumns and is read by position: 0 to 9 are the numbers in ints, 10
    // and 11 the position, 12 the name, 14 the list entry and 15 the detail. The caller has to
    // hand the new object on.
    auto* unit = new vqJson();
    unit->parse(WithBaseUrl(row[14], context.baseUrl).c_str());
    if (withDetail)
        unit->parse(WithBaseUrl(row[15], context.baseUrl).c_str());
    // These are set after the stored JSON is parsed, so that ids, tag and place come from the
    // table's columns and not from the stored text.
    const char* ints[] = {"id", "user_id", "owner_id", "seller_id", "type", "tag", "grade_code", "province",
                          "city", "county"};
    for (size_t i = 0; i < std::size(ints); ++i)
        unit->setInt64(ints[i], DemoDatabase::toInt(row[i]));
    const double lon = std::atof(row[10].c_str());
    const double lat = std::atof(row[11].c_str());
    unit->setDouble("lon", lon, 6);
    unit->setDouble("lat", lat, 6);
    unit->setStdString("name", row[12]);
    // The count of its comments is the one the comment list answers.
    unit->setInt64("comment_cnt", DemoDatabase::toInt(context.db.selectOne(
                                      "SELECT COUNT(*) FROM training_comments WHERE unit_id = ? AND comment_id = 0",
                                      {DemoDatabase::toInt(row[0])}, "0")));
    // Whole metres, the fraction cut off. Without a caller's position the member is left out, so
    // that unknown is not mistaken for 0.
    if (from)
        unit->setInt64("distance", static_cast<int64_t>(metresBetween(*from, lon, lat)));
    return unit;
}

// The order is fixed by the positions unitOf() reads, so a new column belongs at the end. Both
// users append their own WHERE clause.
constexpr const char* kUnitColumns =
    "SELECT id, user_id, owner_id, seller_id, type, tag, grade_code, province, city, county, lon, lat, name, "
    "up_time, body, detail FROM training_units";

DemoReply getUnits(const DemoRequest& request, DemoContext& context) {
    vqJson body;
    std::vector<int> asked;
    // The count of integers read must equal the length of the array, so a list with an element
    // that was not read as an integer is refused as a whole.
    if (!BodyOf(request, &body) || !body.getArray("ids") || body.getIntVector("ids", &asked) < 0 ||
        asked.size() > kMaxIdsAsked || static_cast<size_t>(asked.size()) != body.getArray("ids")->size())
        return ErrorReply(kResultBadRequest, "Ask for at most 100 institutions by their ids.");
    const auto from = positionOf(body);
    vqJson reply;
    reply.setEmptyArray("data");
    // One query for each id keeps the order of the request. Missing and hidden institutions are
    // silently left out, so the answer can be shorter than the list and has to be matched by id,
    // not by position.
    for (int id : asked) {
        DbValues values = {int64_t{id}};
        const std::string sql = std::string(kUnitColumns) + " WHERE id = ?" + Visibility(context, &values);
        DbRows rows = context.db.select(sql.c_str(), values);
        if (!rows.empty())
            reply.appendObjectToArray("data", unitOf(rows[0], false, from, context), true);
    }
    reply.setInt("result", 0);
    return JsonReply(reply);
}

DemoReply unitDetail(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> id = BoundedNumber(request.param("id"), 1, kMaxId);
    if (!id)
        return ErrorReply(kResultBadRequest, "An institution is asked for by its id.");
    DbValues values = {*id};
    const std::string sql = std::string(kUnitColumns) + " WHERE id = ?" + Visibility(context, &values);
    DbRows rows = context.db.select(sql.c_str(), values);
    if (rows.empty())
        return ErrorReply(kResultNotFound, "There is no such institution.");
    vqJson reply;
    // No position is passed on, so the detail carries no distance.
    reply.setObject("data", unitOf(rows[0], true, std::nullopt, context), true);
    reply.setInt("result", 0);
    return JsonReply(reply);
}

DemoReply roles(const DemoRequest&, DemoContext& context) {
    DbRows rows = context.db.select(
        "SELECT is_creater, is_seller, is_owner FROM training_roles WHERE user_id = ?", {context.userId});
    vqJson reply;
    vqJson* data = reply.getObject("data", true);
    const char* keys[] = {"is_creater", "is_seller", "is_owner"};
    // A user without a row in training_roles gets three zeros, not an error.
    for (size_t i = 0; i < std::size(keys); ++i)
        data->setInt64(keys[i], rows.empty() ? 0 : DemoDatabase::toInt(rows[0][i]));
    reply.setInt("result", 0);
    return JsonReply(reply);
}

DemoReply types(const DemoRequest&, DemoContext& context) {
    vqJson reply;
    reply.setEmptyArray("data");
    for (const DbRow& row : context.db.select("SELECT id, name, img, w, h FROM training_types ORDER BY id")) {
        auto* type = new vqJson();
        type->setInt64("type", DemoDatabase::toInt(row[0]));
        type->setStdString("name", row[1]);
        type->setStdString("img", WithBaseUrl(row[2], context.baseUrl));
        type->setInt64("w", DemoDatabase::toInt(row[3]));
        type->setInt64("h", DemoDatabase::toInt(row[4]));
        reply.appendObjectToArray("data", type, true);
    }
    reply.setInt("result", 0);
    return JsonReply(reply);
}

DemoReply leaveMessage(const DemoRequest& request, DemoContext& context) {
    vqJson body;
    const std::string phone = BodyOf(request, &body) ? body.getString("msg", "") : "";
    // Stricter than isPhone() of the reservations: spaces and hyphens are refused here. An
    // unreadable body gives an empty text and is refused by the same test.
    const bool digits = !phone.empty() && phone.size() <= kMaxPhone &&
                        std::all_of(phone.begin(), phone.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '+'; });
    if (!digits)
        return ErrorReply(kResultBadRequest, "Leave a phone number to be called back on.");
    context.db.run("INSERT INTO training_messages (user_id, msg) VALUES (?, ?)", {context.userId, phone});
    return OkReply();
}

DemoReply stat(const DemoRequest& request, DemoContext& context) {
    vqJson body;
    std::vector<vqJsonNode*>* list = BodyOf(request, &body) ? body.getArray("list") : nullptr;
    // An absent user stands for the session's user, while an explicit 0 is read as 0 and fails the
    // comparison below.
    const std::optional<int64_t> user = list ? NumberOf(body, "user", 0, kMaxId, context.userId) : std::nullopt;
    const std::optional<int64_t> school = list ? NumberOf(body, "school", 0, kMaxId) : std::nullopt;
    if (!list || list->size() > kMaxStatRows || !user || !school)
        return ErrorReply(kResultBadRequest, "A usage log is a list of at most 1000 rows.");
    // A user logs only for himself.
    if (*user != context.userId)
        return ErrorReply(kResultNotAllowed, "That is another user's usage.");
    // All rows are checked and collected before the first is written, so one bad row refuses the
    // whole log and nothing of it is stored.
    std::vector<DbValues> rows;
    for (vqJsonNode* element : *list) {
        std::vector<int> numbers;
        // Both counts must be 7: numbers holds the integers that were read, getArray() the
        // elements that are there.
        if (!element || element->kind != vqJsonNode::kArray || !element->getIntVector(&numbers) ||
            numbers.size() != 7 || element->getArray()->size() != 7)
            return ErrorReply(kResultBadRequest, "Each row holds seven numbers.");
        // Numbers 0 and 2 of a row are not stored. The row [0, 3, 0, 12, 5, 0, 0] is kept as
        // action 3, unit 12, lesson 5, teacher 0 and extra 0, under the session's user.
        rows.push_back({context.userId, *school, int64_t{numbers[1]}, int64_t{numbers[3]}, int64_t{numbers[4]},
                        int64_t{numbers[5]}, int64_t{numbers[6]}});
    }
    context.db.transaction([&] {
        // The first insert that fails ends the loop and is returned to transaction() as false.
        for (const DbValues& row : rows)
            if (!context.db.run("INSERT INTO training_stats (user_id, school, action, unit, lesson, teacher, extra) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?)",
                                row))
                return false;
        return true;
    });
    return OkReply();
}

}  // namespace

// Also registers the comment and institution routes, so a single call sets up the whole service.
void AddAroundRoutes(DemoRouter& router) {
    router.add("GET", "/around/mygps", DemoAccess::Session, myGps);
    router.add("POST", "/around/search_unit_ids", DemoAccess::Session, searchUnitIds);
    router.add("POST", "/around/get_units", DemoAccess::Session, getUnits);
    router.add("GET", "/around/unit_detail", DemoAccess::Session, unitDetail);
    router.add("GET", "/around/role", DemoAccess::Session, roles);
    router.add("GET", "/around/train_types", DemoAccess::Session, types);
    router.add("POST", "/around/leave_msg", DemoAccess::Session, leaveMessage);
    router.add("POST", "/around/stat", DemoAccess::Session, stat);
    AddAroundCommentRoutes(router);
    AddAroundUnitRoutes(router);
}

}  // namespace demo
