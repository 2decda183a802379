// "/around/add_unit": an institution written in the editor, new (no "id") or changed in place. A creator
// or a holder of the directory's power creates; only an institution's user, owner or seller or a holder of
// the power changes it. Every published version goes back to audit; teachers and lessons keep their ids by
// their numbers within the institution.

#include "base/vqJson.h"
#include "base/vqText.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/AroundShared.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace demo {
namespace {

using namespace around;

// Takes one posted JSON object, checks it and writes it as one row of training_units. addUnit
// drives the work: numbers, types and coordinates are bounded first, then the short texts, then
// the right to create or change, and only then are teachers and lessons read and the row stored.
// Texts carries two JSON documents through these steps, which end in the body and detail columns.
// The id of a new institution must be settled before its teachers and lessons are read, because
// their ids are derived from it.
constexpr int64_t kAuditBits = 0x02 | 0x20;
// The bits a request may carry, 0x1e2 together. At least one of the audit bits must be among them,
// so 0x42 is accepted, while 0x40 alone and 0x03 are refused.
constexpr int64_t kSentBits = kAuditBits | 0x40 | 0x80 | 0x100;
constexpr size_t kMaxTypes = 64;
constexpr size_t kMaxSubRecords = 200;
// Must stay below the 10000 that readSubRecords multiplies by: unit 12 with number 9999 gives
// 129999 and unit 13 with number 1 gives 130001, so the derived ids of two institutions do not
// meet.
constexpr int64_t kMaxOrder = 9999;
constexpr int kMaxNameLetters = 100;
constexpr size_t kMaxTextBytes = 4000;
// Applied to each teacher, each lesson, the posters and the introduction separately, not to their
// sum.
constexpr size_t kMaxDocumentBytes = 256 * 1024;

DemoReply refused(const char* text) {
    return ErrorReply(kResultBadRequest, text);
}

struct Texts {
    vqJson list;    // what the list entry shows
    vqJson detail;  // what the detail adds
};

// The short texts, each within its bound; false for one that is too long or no text.
bool readTexts(vqJson& body, Texts* out) {
    const char* listed[] = {"name", "abs", "poster", "block", "key", "gift", "phonecallgift"};
    const char* detailed[] = {"addr", "addr_note", "phone", "opentime"};
    for (const char* key : listed) {
        const std::string text = body.getString(key, "");
        // The bound counts bytes, so 4000 leaves room for about 1333 Chinese characters of three
        // bytes in UTF-8. On false the output is half filled and the caller has to drop it.
        if (text.size() > kMaxTextBytes)
            return false;
        out->list.setStdString(key, text);
    }
    for (const char* key : detailed) {
        const std::string text = body.getString(key, "");
        if (text.size() > kMaxTextBytes)
            return false;
        out->detail.setStdString(key, text);
    }
    return true;
}

// The ids a changed institution's teachers or lessons had, by their numbers.
std::map<int64_t, int64_t> idsByOrder(vqJson& detail, const char* key) {
    // The number sits inside each element's "detail" text, not beside the id, so that text is
    // parsed again. For a new institution the document is empty and so is the map.
    std::map<int64_t, int64_t> ids;
    // The loop runs over a copy of the pointers, or over an empty vector when the list is absent;
    // the nodes themselves still belong to the document.
    for (vqJsonNode* element : detail.getArray(key) ? *detail.getArray(key) : std::vector<vqJsonNode*>{}) {
        vqJson* object = element && element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        vqJson fields;
        if (object && fields.parse(object->getString("detail", "")))
            ids[fields.getInt("order", 0)] = object->getInt("id", 0);
    }
    return ids;
}

// The sub-records in the stored form {"id", "detail": text}; false for more than the bound, an element that
// is no object, a number out of range or twice, or a detail too long.
bool readSubRecords(vqJson& body, const char* key, int64_t unitId, const std::map<int64_t, int64_t>& known,
                    vqJson* out, const char* outKey) {
    // Set before anything else, so a request that leaves the list out stores an empty one.
    out->setEmptyArray(outKey);
    std::vector<vqJsonNode*>* elements = body.getArray(key);
    if (!elements)
        return true;
    if (elements->size() > kMaxSubRecords)
        return false;
    std::map<int64_t, bool> seen;
    for (vqJsonNode* element : *elements) {
        vqJson* record = element && element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        // The fallback of -1 for a missing number is turned down by the test for less than 1
        // below.
        const std::optional<int64_t> order = record ? NumberOf(*record, "order", 1, kMaxOrder, -1) : std::nullopt;
        std::string text;
        // The order of these tests matters: the number must exist before it is looked up, and
        // toString must fill the text before its size is measured.
        if (!order || *order < 1 || seen[*order] || !record->toString(&text) || text.size() > kMaxDocumentBytes)
            return false;
        seen[*order] = true;
        const auto old = known.find(*order);
        auto* stored = new vqJson();
        // A number the institution already had keeps its id; otherwise unit 12 with number 3 gets
        // 12 * 10000 + 3 = 120003.
        stored->setInt64("id", old != known.end() && old->second > 0 ? old->second : unitId * 10000 + *order);
        stored->setStdString("detail", text);
        out->appendObjectToArray(outKey, stored, true);
    }
    return true;
}

// Fixed six decimals, so 116.4 becomes "116.400000". The caller has bounded the value to 180
// either way, which makes at most 11 characters and fits the buffer.
std::string degrees(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", value);
    return text;
}

bool mayCreate(DemoContext& context) {
    // A manager passes without the query; a user with no row in training_roles falls back to "0"
    // and may not create.
    return IsManager(context) ||
           context.db.selectOne("SELECT is_creater FROM training_roles WHERE user_id = ?", {context.userId}, "0") ==
               "1";
}

DemoReply addUnit(const DemoRequest& request, DemoContext& context) {
    vqJson body;
    if (!BodyOf(request, &body))
        return refused("Publish an institution as one JSON object.");
    // 0 stands for an absent id and so for a new institution, while an id out of range yields no
    // value and is refused below.
    const auto id = NumberOf(body, "id", 1, kMaxId, 0);
    const auto tag = NumberOf(body, "tag", 0, kSentBits, 0);
    const auto grade = NumberOf(body, "grade_code", 0, kMaxId, 0);
    std::vector<int64_t> area;
    // Only readable numbers are appended, so a size other than 3 reveals a bad one. The later code
    // relies on the order province, city, county.
    for (const char* key : {"province", "city", "county"})
        if (const auto value = NumberOf(body, key, 0, kMaxId, 0))
            area.push_back(*value);
    std::vector<int> types;
    // Comparing the two sizes refuses a list in which some element did not convert to a number,
    // rather than storing the rest of it.
    if (!id || !tag || (*tag & ~kSentBits) != 0 || (*tag & kAuditBits) == 0 || !grade || area.size() != 3 ||
        !body.getArray("types") || body.getIntVector("types", &types) < 0 || types.empty() ||
        types.size() > kMaxTypes || types.size() != body.getArray("types")->size())
        return refused("An institution names its types, a tag to audit and its area.");
    // The fallback lies outside both ranges, so a missing coordinate is refused. The negated test
    // below also refuses NaN, for which every comparison is false.
    const double lon = body.getFloat("lon", 10000);
    const double lat = body.getFloat("lat", 10000);
    if (!(lon >= -180 && lon <= 180 && lat >= -90 && lat <= 90))
        return refused("An institution lies on the map.");
    Texts texts;
    // The name has two bounds, 100 characters here and the byte bound in readTexts. The county,
    // area[2], may be 0.
    const std::string name = body.getString("name", "");
    if (!readTexts(body, &texts) || name.empty() || vq_utf8_char_count(name.c_str()) > kMaxNameLetters ||
        area[0] == 0 || area[1] == 0)
        return refused("An institution has a name of at most 100 characters, a province and a city.");
    vqJson old;
    if (*id != 0) {
        DbRows rows = context.db.select(
            "SELECT user_id, owner_id, seller_id, tag, detail FROM training_units WHERE id = ?", {*id});
        // A deleted institution is answered like one that never existed, before any question of
        // rights.
        if (rows.empty() || (DemoDatabase::toInt(rows[0][3]) & kDeleted) != 0)
            return ErrorReply(kResultNotFound, "There is no such institution.");
        const bool own = context.userId == DemoDatabase::toInt(rows[0][0]) ||
                         context.userId == DemoDatabase::toInt(rows[0][1]) ||
                         context.userId == DemoDatabase::toInt(rows[0][2]);
        if (!own && !IsManager(context))
            return ErrorReply(kResultNotAllowed, "That institution is not yours to change.");
        old.parse(rows[0][4].c_str());
    } else if (!mayCreate(context)) {
        return ErrorReply(kResultNotAllowed, "Only the directory's creators add institutions.");
    }
    int64_t unitId = *id;
    // Deleted rows still count towards the maximum, so their ids are not given out again. An empty
    // table gives 1.
    if (unitId == 0)
        unitId = DemoDatabase::toInt(context.db.selectOne("SELECT COALESCE(MAX(id), 0) + 1 FROM training_units", {}, "1"));
    // Lessons arrive as "lessons" but are stored as "lessons_list", which is why the old ids are
    // looked up under the other key.
    if (!readSubRecords(body, "teachers", unitId, idsByOrder(old, "teachers"), &texts.detail, "teachers") ||
        !readSubRecords(body, "lessons", unitId, idsByOrder(old, "lessons_list"), &texts.detail, "lessons_list"))
        return refused("At most 200 teachers and 200 lessons, each numbered once.");
    std::string posters;
    std::string intro;
    // Stored as a JSON text inside the detail, not as a nested object. The detail is rebuilt
    // whole, so a key left out of the request is absent afterwards.
    if (vqJson* given = body.getObject("posters", false); given && given->toString(&posters))
        texts.detail.setStdString("posters", posters);
    if (vqJson* given = body.getObject("intro", false); given && given->toString(&intro))
        texts.detail.setStdString("intro", intro);
    if (posters.size() > kMaxDocumentBytes || intro.size() > kMaxDocumentBytes)
        return refused("Posters and introduction are at most 256 KiB each.");
    std::vector<int> typeList(types.begin(), types.end());
    texts.list.addIntVector("types", &typeList);
    // A picture size out of range becomes 0 instead of refusing the institution.
    texts.list.setInt64("posterw", NumberOf(body, "posterw", 0, kMaxId, 0).value_or(0));
    texts.list.setInt64("posterh", NumberOf(body, "posterh", 0, kMaxId, 0).value_or(0));
    std::string listText;
    std::string detailText;
    texts.list.toString(&listText);
    texts.detail.toString(&detailText);
    // The order must match the placeholders of both statements below; the id comes last because
    // the UPDATE needs it in its WHERE. The first type also fills the type column, and the list is
    // known not to be empty.
    const DbValues values = {int64_t{types[0]}, *tag, *grade, area[0], area[1], area[2], degrees(lon), degrees(lat), name,
                             listText, detailText, unitId};
    // The UPDATE leaves user_id, owner_id and seller_id alone, so a manager's change does not take
    // the institution over.
    const bool stored =
        *id != 0 ? context.db.run("UPDATE training_units SET type = ?, tag = ?, grade_code = ?, province = ?, "
                                  "city = ?, county = ?, lon = ?, lat = ?, name = ?, body = ?, detail = ?, "
                                  "up_time = strftime('%s', 'now') WHERE id = ?",
                                  values)
                 : context.db.run("INSERT INTO training_units (type, tag, grade_code, province, city, county, lon, "
                                  "lat, name, body, detail, id, user_id, owner_id, seller_id, up_time) VALUES (?, ?, "
                                  "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, strftime('%s', 'now'))",
                                  [&] {
                                      DbValues inserted = values;
                                      // The creator fills all three roles, which later gives the
                                      // right to change the institution. They follow the twelve
                                      // shared values, as in the INSERT's column list.
                                      inserted.insert(inserted.end(), {context.userId, context.userId, context.userId});
                                      return inserted;
                                  }());
    if (!stored)
        return ErrorReply(kResultBadRequest, "The institution could not be stored.", 500);
    vqJson reply;
    reply.getObject("data", true)->setInt64("id", unitId);
    reply.setInt("result", 0);
    return JsonReply(reply);
}

}  // namespace

void AddAroundUnitRoutes(DemoRouter& router) {
    router.add("POST", "/around/add_unit", DemoAccess::Session, addUnit);
}

}  // namespace demo
