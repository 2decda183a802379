// The live lessons' patrol statistics: for a zone the caller patrols, the lessons not started, on air and
// ended in each area (or school) directly below it, counted by the school of each lesson's creator.

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tools/demo-server/DemoDatabase.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoDocuments.h"
#include "tools/demo-server/routes/DemoLivePatrol.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace demo {
namespace {

// Answers the patrol summary with one row of lesson counts for each child of a zone, and hands the
// meeting list the schools column that limits it to a patrolled zone. Both entry points load the
// caller's area list first, then use it to place the zone among its parent areas. Nothing is
// counted and no column is given out until the caller's powers over that zone are confirmed.
// Nothing is kept between calls, so the powers are read again on each one.
constexpr const char* kPath = "/live2/newlive/newlive.ashx";
constexpr int kLiveApp = 1068;
constexpr int kDone = 200;
constexpr int kRefused = 600;
// Zone types are numbered 1 province, 2 city, 3 county and 4 school. This is also the upper bound
// of the type checks below.
constexpr int kSchool = 4;

struct Area {
    int64_t id = 0;
    int type = 0;
    int64_t province = 0;
    int64_t city = 0;
};

// Without the document or its data array the list is empty: no province, city or county can then
// be found in it, while schools are still resolved from their own table.
std::vector<Area> AreaList(DemoContext& context) {
    std::vector<Area> areas;
    vqJson doc;
    std::vector<vqJsonNode*>* entries =
        LoadUserDocument(context, "area_list", &doc) ? doc.getArray("data") : nullptr;
    // Null nodes and entries that are not objects are skipped, and a missing field becomes 0,
    // which Patrols passes over as a parent.
    for (vqJsonNode* node : entries ? *entries : std::vector<vqJsonNode*>{})
        if (vqJson* entry = node ? node->getObject() : nullptr)
            areas.push_back({entry->getInt64("area_id", 0), entry->getInt("area_type", 0),
                             entry->getInt64("province_id", 0), entry->getInt64("city_id", 0)});
    return areas;
}

// The zone and the areas above it (a school's county, city and province).
std::vector<int64_t> ZoneAndAbove(DemoContext& context, const std::vector<Area>& areas, int type,
                                  int64_t id) {
    if (type == kSchool) {
        const DbRows rows =
            context.db.select("SELECT id, county, city, province FROM schools WHERE id = ?", {id});
        if (rows.empty())
            return {};
        // The school's own id is negated so that it cannot match an area with the same number.
        // School 12 in county 305 gives -12, 305 and then its city and province, and Patrols
        // ignores the -12.
        return {-DemoDatabase::toInt(rows[0][0]), DemoDatabase::toInt(rows[0][1]),
                DemoDatabase::toInt(rows[0][2]), DemoDatabase::toInt(rows[0][3])};
    }
    for (const Area& area : areas)
        if (area.id == id && area.type == type)
            return {area.id, area.city, area.province};
    return {};
}

// The caller's organisation powers hand him the live lessons there: a school, or a bureau organisation,
// whose id is its area's.
bool GrantedByOrganisation(DemoContext& context, int64_t id) {
    // The path is data, manages, schoolapps and then the id as a decimal key. A step that is
    // absent ends in a null pointer and so in no grant.
    vqJson organise;
    vqJson* data =
        LoadUserDocument(context, "organize_powers", &organise) ? organise.getObject("data", false) : nullptr;
    vqJson* manages = data ? data->getObject("manages", false) : nullptr;
    vqJson* places = manages ? manages->getObject("schoolapps", false) : nullptr;
    std::vector<vqJsonNode*>* apps = places ? places->getArray(std::to_string(id).c_str()) : nullptr;
    for (vqJsonNode* app : apps ? *apps : std::vector<vqJsonNode*>{})
        if (app && (app->kind == vqJsonNode::kInt || app->kind == vqJsonNode::kInt64) &&
            app->getNumberAsInt64() == kLiveApp)
            return true;
    return false;
}

bool Patrols(DemoContext& context, const std::vector<Area>& areas, int type, int64_t id) {
    // A grant on the school itself has to be tested here, because the loop below skips the negated
    // school id.
    if (type == kSchool && GrantedByOrganisation(context, id))
        return true;
    const std::vector<int64_t> powers = PowerAreas(context, kLiveApp);
    // A power area of 0 covers every zone, even one that ZoneAndAbove cannot find.
    if (std::find(powers.begin(), powers.end(), 0) != powers.end())
        return true;
    // A power over a parent reaches down: a caller with city 20 patrols county 305 when that
    // county's city is 20. Parents stored as 0 are skipped.
    for (int64_t zone : ZoneAndAbove(context, areas, type, id))
        if (zone > 0 && (std::find(powers.begin(), powers.end(), zone) != powers.end() ||
                         GrantedByOrganisation(context, zone)))
            return true;
    return false;
}

// The lessons of the schools in the place, by state.
void AddCounts(DemoContext& context, const char* column, int64_t place, vqJson* row) {
    // A column name cannot be bound, so it is joined into the text and must stay one of the
    // callers' literals; the place is bound. The empty series_id leaves out the parts of a series,
    // which therefore counts once.
    const std::string sql =
        std::string(
            "SELECT l.live_state, COUNT(*) FROM live_lessons l JOIN users u ON u.id = l.owner "
            "JOIN schools s ON s.id = u.school_id WHERE l.del = 0 AND l.series_id = '' AND s.") +
        column + " = ? GROUP BY l.live_state";
    // Indexed by live_state, 1 to 3. A state without lessons returns no group, so its count stays
    // 0.
    int64_t counts[4] = {};
    for (const DbRow& state : context.db.select(sql.c_str(), {place})) {
        const int64_t code = DemoDatabase::toInt(state[0]);
        if (code >= 1 && code <= 3)
            counts[code] = DemoDatabase::toInt(state[1]);
    }
    row->setInt64("pre", counts[1]);
    row->setInt64("ing", counts[2]);
    row->setInt64("ended", counts[3]);
}

void patrolSummary(vqJson& args, vqJson& reply, DemoContext& context) {
    const int type = args.getInt("v1", 0);
    const int64_t id = args.getInt64("v2", 0);
    const std::vector<Area> areas = AreaList(context);
    if (type < 1 || type > kSchool || id <= 0 || !Patrols(context, areas, type, id)) {
        reply.setInt("c", kRefused);
        reply.setString("msg", "You do not patrol the lessons of this zone.");
        return;
    }
    vqJson* v = reply.getObject("v", true);
    // Set before the rows, so a zone with nothing below it still answers an array.
    v->setEmptyArray("v1");
    auto addRow = [&](int childType, int64_t childId, const char* column) {
        vqJson* row = new vqJson();
        row->setInt("area_type", childType);
        row->setInt64("area_id", childId);
        AddCounts(context, column, childId, row);
        v->appendObjectToArray("v1", row, true);
    };
    // For province 3 this takes the areas of type 2 whose province is 3, counted by "city"; for
    // city 20, those of type 3 whose city is 20, counted by "county". The column must fit the
    // child's type, not the zone's.
    if (type == 1 || type == 2) {
        for (const Area& area : areas)
            if (area.type == type + 1 && (type == 1 ? area.province : area.city) == id && area.id != id)
                addRow(area.type, area.id, type == 1 ? "city" : "county");
    } else if (type == 3) {
        for (const DbRow& school :
             context.db.select("SELECT id FROM schools WHERE county = ? ORDER BY id", {id}))
            addRow(kSchool, DemoDatabase::toInt(school[0]), "id");
    } else {
        // A bureau organisation: the schools of its county.
        for (const DbRow& school : context.db.select("SELECT s.id FROM schools s JOIN doc_institutions i ON "
                                                     "i.id = ? AND i.type = 1 AND i.county <> 0"
                                                     " WHERE s.county = i.county ORDER BY s.id",
                                                     {id}))
            addRow(kSchool, DemoDatabase::toInt(school[0]), "id");
    }
    reply.setInt("c", kDone);
}

}  // namespace

// A kind other than school is not relied on: the type is then taken from the caller's area list,
// and a zone missing there stays 0 and is refused. On false, column is left untouched.
bool LivePatrolColumn(DemoContext& context, int kind, int64_t zone, std::string* column) {
    const std::vector<Area> areas = AreaList(context);
    int type = kind == kSchool ? kSchool : 0;
    for (const Area& area : areas)
        if (type == 0 && area.id == zone)
            type = area.type;
    static const char* const kColumns[] = {"", "province", "city", "county", "id"};
    if (type < 1 || type > kSchool || zone <= 0 || !Patrols(context, areas, type, zone))
        return false;
    *column = kColumns[type];
    return true;
}

void AddLivePatrolRoutes(DemoRouter& router) {
    router.addRemoteCall(kPath, "patrol_summery", patrolSummary);
}

}  // namespace demo
