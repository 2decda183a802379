// The report-form service of the usage reports: the report kinds a manager may open, the form of a kind at
// a level, its columns, and pages of usage counts of the areas, schools or classes below the places asked
// for. Counts are kept per class and day and summed up to schools and areas. A user reads only the places
// his powers of the reports app name (an area or school, or one of the areas above it).

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tools/demo-server/DemoDatabase.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoDocuments.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace demo {
namespace {

// Requests are answered from the context's database and from two JSON documents, the area list and
// the user's organisation powers, and these functions keep nothing between requests. queryData is
// the longest path: it checks the request values, gathers the user's places with PowerPlaces,
// tests every requested id with MayRead, expands it with PlacesBelow and sums each resulting place
// with Usage before it cuts out the page. support relies on the same powers, reduced to one number
// by PowerKind. findFormName and discovery read form descriptions without looking at powers;
// discovery finds a form's columns by app and form name.
constexpr int kReportsApp = 1058;
// These level codes serve both as the scope of the ids asked for and as the type of the places to
// list. The three area codes differ from the area_type numbers in the area list, so PlacesBelow
// translates them before comparing.
constexpr int kClass = 2;
constexpr int kSchool = 4;
constexpr int kProvince = 101;
constexpr int kCity = 102;
constexpr int kCounty = 103;
// ParseIds refuses a longer list as a whole instead of cutting it, so a report never covers fewer
// places than were asked for.
constexpr size_t kMaxIds = 100;
constexpr size_t kMaxFormName = 128;
constexpr int64_t kMaxPageSize = 100;
constexpr int64_t kMaxPage = 100000;

// One line of a report before its counts are known. The name is a copy, so a Place stays valid
// after the JSON document or the database rows it was read from are gone.
struct Place {
    int64_t id = 0;
    std::string name;
};

// Collects the integers of the array under key. A null parent or missing array gives an empty
// list, and entries of another kind are skipped without an error, unlike in ParseIds, where one
// bad entry refuses everything.
std::vector<int64_t> Ids(vqJson* parent, const char* key) {
    std::vector<int64_t> ids;
    std::vector<vqJsonNode*>* nodes = parent ? parent->getArray(key) : nullptr;
    // The conditional yields a copy of the pointer vector, so the loop also works when there is no
    // array. The nodes themselves are not copied, so the document must outlive the loop.
    for (vqJsonNode* node : nodes ? *nodes : std::vector<vqJsonNode*>{})
        if (node && (node->kind == vqJsonNode::kInt || node->kind == vqJsonNode::kInt64))
            ids.push_back(node->getNumberAsInt64());
    return ids;
}

// The areas and schools where the user may read reports: app powers of the reports app, the places the
// user's organisation roles administer, and places where they manage the app.
std::vector<int64_t> PowerPlaces(DemoContext& context) {
    // The three sources are simply appended to one another. An id may occur twice, which does no
    // harm because callers only search the list or test its entries one by one.
    std::vector<int64_t> places = PowerAreas(context, kReportsApp);
    vqJson organise;
    vqJson* data =
        LoadUserDocument(context, "organize_powers", &organise) ? organise.getObject("data", false) : nullptr;
    // The nodes behind admins and manages belong to organise, so that document has to stay alive
    // until the last id has been read.
    vqJson* admins = data ? data->getObject("admins", false) : nullptr;
    for (const char* kind : {"areas", "bureaus", "schools"})
        for (int64_t id : Ids(admins, kind))
            places.push_back(id);
    vqJson* manages = data ? data->getObject("manages", false) : nullptr;
    // Here the place is the key and the value is the array of apps managed there: an entry "12":
    // [7, 1058] under schoolapps adds place 12, while "12": [7] adds nothing.
    for (const char* kind : {"areaapps", "bureauapps", "schoolapps"}) {
        vqJson* byPlace = manages ? manages->getObject(kind, false) : nullptr;
        for (int index = 0; byPlace && byPlace->getNodeAt(index); ++index) {
            // A fresh list for every place keeps the apps of one place from counting for the next.
            // It stays empty when the value is not an array, and the place is then passed over.
            std::vector<int> apps;
            vqJsonNode* place = byPlace->getNodeAt(index);
            if (place->kind == vqJsonNode::kArray)
                place->getIntVector(&apps);
            if (std::find(apps.begin(), apps.end(), kReportsApp) != apps.end())
                places.push_back(DemoDatabase::toInt(place->key ? place->key : ""));
        }
    }
    return places;
}

// 1 school power only, 2 area power, -1 none; the kinds a user sees follow the power he holds.
int PowerKind(DemoContext& context) {
    // The result is ordered so that support can compare it with the kind asked for: 2 covers kinds
    // 1 and 2, 1 covers kind 1, and -1 covers neither.
    const std::vector<int64_t> places = PowerPlaces(context);
    if (places.empty())
        return -1;
    for (int64_t id : places) {
        // A place counts as a school when the schools table has its id. Any other id, 0 included,
        // is taken as an area and settles the answer at once: places {school 7, school 9} give 1,
        // and adding one area gives 2.
        const bool school = !context.db.select("SELECT id FROM schools WHERE id = ?", {id}).empty();
        if (!school)
            return 2;
    }
    return 1;
}

// The place and the areas above it: a school's county, city and province, an area's city and province.
std::vector<int64_t> PlaceAndAbove(DemoContext& context, int scope, int64_t id) {
    // Only the school level is told apart here. Any other scope is looked up in the area list by
    // id alone, which is why queryData may pass kProvince for cities and counties too.
    if (scope == kSchool) {
        const DbRows rows =
            context.db.select("SELECT id, county, city, province FROM schools WHERE id = ?", {id});
        // An unknown school has an empty chain, so only a power over place 0 lets a user read it.
        if (rows.empty())
            return {};
        std::vector<int64_t> chain;
        for (const std::string& cell : rows[0])
            chain.push_back(DemoDatabase::toInt(cell));
        // A branch school belongs to its centre school's managers too.
        const std::string centre =
            context.db.selectOne("SELECT parent_id FROM schools WHERE id = ?", {id}, "0");
        // Only the centre's own id joins the chain, not the county, city or province of the
        // centre. A school without a centre adds 0, which MayRead passes over.
        chain.push_back(DemoDatabase::toInt(centre));
        return chain;
    }
    vqJson doc;
    std::vector<vqJsonNode*>* areas =
        LoadUserDocument(context, "area_list", &doc) ? doc.getArray("data") : nullptr;
    for (vqJsonNode* node : areas ? *areas : std::vector<vqJsonNode*>{}) {
        vqJson* area = node ? node->getObject() : nullptr;
        // The default of -1 keeps an entry without an area_id from matching, as the ids asked for
        // are positive.
        if (area && area->getInt64("area_id", -1) == id)
            return {id, area->getInt64("city_id", 0), area->getInt64("province_id", 0)};
    }
    return {};
}

// Decides whether one of the user's places covers the place id. It walks up from the place asked
// for instead of down from the powers, so a handful of comparisons is enough: a school in county
// 30 of city 20 is readable with a power over the school itself, 30, 20 or their province.
bool MayRead(DemoContext& context, const std::vector<int64_t>& powers, int scope, int64_t id) {
    // A power over place 0 covers everything and is tested first, before any lookup, so it also
    // holds for ids that neither the schools table nor the area list knows.
    if (std::find(powers.begin(), powers.end(), 0) != powers.end())
        return true;
    for (int64_t place : PlaceAndAbove(context, scope, id))
        if (place > 0 && std::find(powers.begin(), powers.end(), place) != powers.end())
            return true;
    return false;
}

// "[5,7]": at most kMaxIds positive ids; nullopt for anything else.
std::optional<std::vector<int64_t>> ParseIds(const std::string& text) {
    vqJson doc;
    // The list is wrapped in an object so that it can be fetched by key: "[5,7]" is parsed as
    // {"a":[5,7]}. Text of 4096 bytes or more is refused before the parser sees it.
    const std::string wrapped = "{\"a\":" + text + "}";
    std::vector<vqJsonNode*>* nodes =
        text.size() < 4096 && doc.parse(wrapped.c_str()) ? doc.getArray("a") : nullptr;
    if (!nodes || nodes->size() > kMaxIds)
        return std::nullopt;
    std::vector<int64_t> ids;
    // A single entry that is not a positive integer refuses the whole list, so the caller never
    // reports on part of what was asked.
    for (vqJsonNode* node : *nodes) {
        if (!node || (node->kind != vqJsonNode::kInt && node->kind != vqJsonNode::kInt64) ||
            node->getNumberAsInt64() <= 0)
            return std::nullopt;
        ids.push_back(node->getNumberAsInt64());
    }
    return ids;
}

// "2027-01-03", checked digit by digit, so that only dates reach the comparison.
bool IsDate(const std::string& text) {
    // The length is tested first, so that the indexes 4 and 7 exist. The check is one of form, not
    // of the calendar; dates of this form sort as text in the order of their days, which the
    // BETWEEN in Usage relies on.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (i != 4 && i != 7 && (text[i] < '0' || text[i] > '9'))
            return false;
    return true;
}

// The areas of the seeded area list that match.
std::vector<Place> AreasWhere(DemoContext& context, const std::function<bool(vqJson*)>& matches) {
    std::vector<Place> found;
    vqJson doc;
    std::vector<vqJsonNode*>* areas =
        LoadUserDocument(context, "area_list", &doc) ? doc.getArray("data") : nullptr;
    for (vqJsonNode* node : areas ? *areas : std::vector<vqJsonNode*>{}) {
        vqJson* area = node ? node->getObject() : nullptr;
        // The area is handed to matches while doc is still alive, and what is kept is copied into
        // a Place. A predicate must not hold on to the pointer it is given.
        if (area && matches(area))
            found.push_back({area->getInt64("area_id", 0), area->getString("area_name", "")});
    }
    return found;
}

// The places of level `type` directly below (or, for schools, anywhere below) the place `id` of `scope`.
std::vector<Place> PlacesBelow(DemoContext& context, int scope, int type, int64_t id) {
    std::vector<Place> found;
    auto add = [&found](const DbRows& rows) {
        for (const DbRow& row : rows)
            found.push_back({DemoDatabase::toInt(row[0]), row[1]});
    };
    // The order of these branches matters. Schools are not in the area list, so school within
    // school has to be handled before the general type == scope branch, which searches that list.
    if (type == kClass && scope == kSchool) {
        add(context.db.select("SELECT id, name FROM classes WHERE school_id = ? ORDER BY id", {id}));
    } else if (type == kSchool && scope == kSchool) {
        add(context.db.select("SELECT id, name FROM schools WHERE id = ?", {id}));
    } else if (type == scope) {
        // The totals report asks for the areas themselves.
        for (const Place& area :
             AreasWhere(context, [id](vqJson* area) { return area->getInt64("area_id", 0) == id; }))
            found.push_back(area);
    } else if (type == kSchool) {
        // The column follows the scope, so a province lists its schools in all cities and counties
        // with one query, without walking through the levels in between.
        const char* sql = scope == kProvince ? "SELECT id, name FROM schools WHERE province = ? ORDER BY id"
                          : scope == kCity   ? "SELECT id, name FROM schools WHERE city = ? ORDER BY id"
                                             : "SELECT id, name FROM schools WHERE county = ? ORDER BY id";
        add(context.db.select(sql, {id}));
    } else {
        // Cities are area_type 2 in the area list and counties 3. Counties asked for within a
        // province are matched by province_id, so those of all its cities are found; within a city
        // they are matched by city_id.
        const int level = type == kCity ? 2 : 3;
        const char* parentKey = scope == kProvince ? "province_id" : "city_id";
        for (const Place& area : AreasWhere(context, [&](vqJson* area) {
                 // An entry without the parent key reads as -1 and cannot match a positive id. The
                 // last condition keeps an area from being listed below itself when its own entry
                 // names it as its parent.
                 return area->getInt("area_type", 0) == level && area->getInt64(parentKey, -1) == id &&
                        area->getInt64("area_id", 0) != id;
             }))
            found.push_back(area);
    }
    return found;
}

// The sums of sends and reads of the app in the place over the days from..end.
std::pair<int64_t, int64_t> Usage(DemoContext& context, int64_t app, int type, int64_t id,
                                  const std::string& from, const std::string& end) {
    // The column name cannot be bound as a parameter, so it is picked from these five literals.
    // The values that come from the request go through the placeholders.
    const char* column = type == kClass    ? "c.id"
                         : type == kSchool ? "s.id"
                         : type == kCounty ? "s.county"
                         : type == kCity   ? "s.city"
                                           : "s.province";
    // Usage rows hold an age in days instead of a date, so their day moves with today's local
    // date: on 2027-01-10 a row with days_ago 3 counts for 2027-01-07. Both ends of the range are
    // included, and a range whose start lies after its end sums to 0. COALESCE turns the NULL sum
    // of no rows into 0.
    const std::string sql =
        std::string(
            "SELECT COALESCE(SUM(u.sent), 0), COALESCE(SUM(u.seen), 0) FROM report_usage u "
            "JOIN classes c ON c.id = u.class_id JOIN schools s ON s.id = c.school_id "
            "WHERE u.app_id = ? AND ") +
        column + " = ? AND date('now', 'localtime', '-' || u.days_ago || ' days') BETWEEN ? AND ?";
    const DbRows rows = context.db.select(sql.c_str(), {app, id, from, end});
    if (rows.empty())
        return {0, 0};
    return {DemoDatabase::toInt(rows[0][0]), DemoDatabase::toInt(rows[0][1])};
}

// Lists the report kinds for one kind of power. A user without enough power gets an empty list
// instead of an error, and so does a type of -1 or 0, for which the powers are not even read.
DemoReply support(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> type = BoundedNumber(request.param("type"), -1, 2);
    if (!type)
        return ErrorReply(kResultBadRequest, "Unknown power kind.");
    vqJson body;
    // The empty array is set first so that the reply carries data even when no row is appended.
    body.setEmptyArray("data");
    // The kinds of the power named, only for a user who holds at least that much.
    if (*type > 0 && PowerKind(context) >= *type)
        AppendRows(&body, "data",
                   context.db.select(
                       "SELECT id, name, url FROM report_kinds WHERE power_kind = ? ORDER BY rank", {*type}),
                   {{"id", DemoColumn::Int}, {"name"}, {"url"}});
    return JsonReply(body);
}

// Finds the name of the form for an app, a form kind and a level. A combination without a form is
// no error: msg is then empty. The bounds 2 and 103 span the level codes, and a number between
// them that is no level simply finds nothing.
DemoReply findFormName(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> kind = BoundedNumber(request.param("type"), 1, 2);
    const std::optional<int64_t> scope = BoundedNumber(request.param("range"), 2, 103);
    const std::optional<int64_t> app = BoundedNumber(request.param("app_id"), 0, 1000000);
    if (!kind || !scope || !app)
        return ErrorReply(kResultBadRequest, "Unknown form kind, level or app.");
    vqJson body;
    body.setStdString(
        "msg", context.db.selectOne(
                   "SELECT form_name FROM report_forms WHERE app_id = ? AND form_kind = ? AND scope = ?",
                   {*app, *kind, *scope}, ""));
    return JsonReply(body);
}

// Describes the columns of a form in the order of their position. A form exists here only through
// its fields, so one without any is answered as not found.
DemoReply discovery(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> app = BoundedNumber(request.param("app_id"), 0, 1000000);
    const std::string name = request.param("form_name");
    if (!app || name.empty() || name.size() > kMaxFormName)
        return ErrorReply(kResultBadRequest, "Unknown form.");
    const DbRows fields = context.db.select(
        "SELECT show_name, visible FROM report_form_fields WHERE app_id = ? AND form_name = ? ORDER BY "
        "position",
        {*app, name});
    if (fields.empty())
        return ErrorReply(kResultNotFound, "This form does not exist.");
    vqJson body;
    auto* schema = new vqJson();
    AppendRows(schema, "fields", fields, {{"show_name"}, {"visible", DemoColumn::Int}});
    body.appendObjectToArray("schema_array", schema, true);
    return JsonReply(body);
}

// Appends one line to rows. Data lines have row_type 0 and their place's id as row_key; the total
// line has row_type 1 and is passed key 0, which becomes an empty row_key.
void AddRow(vqJson* body, const std::vector<std::string>& fields, int rowType, int64_t key) {
    auto* row = new vqJson();
    // These pointers lead into the strings of fields, which the caller keeps alive for the whole
    // call.
    std::vector<const char*> texts;
    for (const std::string& field : fields)
        texts.push_back(field.c_str());
    row->addStringVector("fields", &texts);
    row->setInt("row_type", rowType);
    row->setStdString("row_key", key > 0 ? std::to_string(key) : std::string());
    body->appendObjectToArray("rows", row, true);
}

// Answers one page of usage counts with a total. All values are checked before the first database
// access, and the order of the ids is kept in the rows.
DemoReply queryData(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> app = BoundedNumber(request.param("app_id"), 0, 1000000);
    const std::optional<int64_t> scope = BoundedNumber(request.param("object_range"), 2, 103);
    const std::optional<int64_t> type = BoundedNumber(request.param("object_type"), 2, 103);
    const std::optional<int64_t> page = BoundedNumber(request.param("page_index"), 1, kMaxPage);
    const std::optional<int64_t> size = BoundedNumber(request.param("page_size"), 1, kMaxPageSize);
    const std::optional<std::vector<int64_t>> ids = ParseIds(request.param("range_value"));
    const std::string from = request.param("from_time");
    const std::string end = request.param("end_time");
    const std::string form = request.param("form_name");
    if (!app || !scope || !type || !page || !size || !ids || !IsDate(from) || !IsDate(end) || form.empty() ||
        form.size() > kMaxFormName)
        return ErrorReply(kResultBadRequest, "The report was asked for with values out of range.");
    const std::vector<int64_t> powers = PowerPlaces(context);
    const int placeScope = *scope == kSchool ? kSchool : static_cast<int>(*scope);
    std::vector<Place> places;
    for (int64_t id : *ids) {
        // Each id is checked before its places are gathered, and one that the user may not read
        // refuses the whole report instead of being left out of the totals.
        if (!MayRead(context, powers, placeScope == kSchool ? kSchool : kProvince, id))
            return ErrorReply(kResultNotAllowed, "You may not read the reports of this place.");
        for (const Place& place : PlacesBelow(context, placeScope, static_cast<int>(*type), id))
            places.push_back(place);
    }
    vqJson body;
    // This counts the places of all pages, without the total line, so a client can work out the
    // number of pages from it.
    body.setInt64("total_items", static_cast<int64_t>(places.size()));
    body.setEmptyArray("rows");
    // Pages count from 1: page 3 of size 20 starts at index 40, and with 45 places it holds the
    // indexes 40 to 44. The limits on page and size keep the product below ten million.
    const size_t first = static_cast<size_t>((*page - 1) * *size);
    int64_t sent = 0;
    int64_t seen = 0;
    // The sums run over all places and not just those of the page, so the total line is the same
    // on every page. The cost grows with the number of places, whatever the page size.
    for (const Place& place : places) {
        const auto [s, r] = Usage(context, *app, static_cast<int>(*type), place.id, from, end);
        sent += s;
        seen += r;
    }
    for (size_t i = first; i < places.size() && i < first + static_cast<size_t>(*size); ++i) {
        const auto [s, r] = Usage(context, *app, static_cast<int>(*type), places[i].id, from, end);
        AddRow(&body, {places[i].name, std::to_string(s), std::to_string(r)}, 0, places[i].id);
    }
    // A page past the end has neither data lines nor a total line, though total_items still tells
    // how many places there are.
    if (first < places.size())
        AddRow(&body, {"Total", std::to_string(sent), std::to_string(seen)}, 1, 0);
    return JsonReply(body);
}

}  // namespace

// All four routes need a session, because the handlers that check powers look them up for the
// signed-in user.
void AddReportFormRoutes(DemoRouter& router) {
    router.add("GET", "/reportform/support.ashx", DemoAccess::Session, support);
    router.add("GET", "/reportform/find_form_name.ashx", DemoAccess::Session, findFormName);
    router.add("GET", "/reportform/discovery.ashx", DemoAccess::Session, discovery);
    router.add("POST", "/reportform/query_data.ashx", DemoAccess::Session, queryData);
}

}  // namespace demo
