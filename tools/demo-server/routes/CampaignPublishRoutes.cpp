// Publishing and changing a campaign of the campaign app (1036): the one form field "data" holds the
// campaign's JSON text, encoded twice. The sender must manage every scope named: a class he teaches (or of
// the school he administers), the school he administers, an area whose bureau he belongs to; the demo keeps
// one class, school or area per campaign. A campaign is changed only by its creator or a manager of its
// scope, and its content names only objects of the store.

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqUrl.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"
#include "tools/demo-server/routes/DemoStoreReferences.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace demo {
namespace {

// Turns a posted campaign text into one row of the campaigns table, either new or overwritten.
// Both handlers run ReadDraft, which decodes and bounds the fields into a Draft and ends in
// ReadScope, where the sender's right to the named class, school or area is settled by database
// lookups. Columns then flattens the Draft into the value order that the INSERT and the UPDATE
// share. Changing a campaign needs a second right besides that one: MayChange checks the stored
// row, so the sender must hold both the old scope and the new one.
constexpr size_t kMaxDataBytes = 256 * 1024;
constexpr size_t kMaxContentBytes = 128 * 1024;
// Room for 36 characters of up to four UTF-8 bytes each, 144 bytes, because the check compares
// std::string::size(), which counts bytes.
constexpr size_t kMaxNameBytes = 36 * 4;
constexpr size_t kMaxPublisherBytes = 15 * 4;
constexpr int kMaxJoinRole = 7;
constexpr int kMaxWorksType = 31;
constexpr int kGroupMode = 100;

// The campaign as the sender describes it, checked.
struct Draft {
    std::string name;
    std::string content;
    std::string publisher;
    // ReadScope fills these three in one of three patterns: area alone, school alone, or class
    // together with its school. The campaign lists tell the kinds apart by which ids are 0.
    int64_t classId = 0;
    int64_t schoolId = 0;
    int64_t areaId = 0;
    int64_t begin = 0;
    int64_t end = 0;
    int64_t joinRole = 0;
    int64_t worksType = 0;
    int64_t isOpen = 0;
    int64_t groupMode = 0;
};

bool IsSchool(DemoContext& context, int64_t id) {
    return !context.db.selectOne("SELECT 1 FROM schools WHERE id = ?", {id}).empty();
}

// School 0 stands for "no school" and is refused before the query, so a user row without a school
// cannot match a campaign without one.
bool AdministersSchool(DemoContext& context, int64_t school) {
    return school != 0 && !context.db
                               .selectOne("SELECT 1 FROM users WHERE id = ? AND school_admin = 1 AND school_id = ?",
                                          {context.userId, school})
                               .empty();
}

// An unknown class yields an empty school text and is managed by nobody. Otherwise a teaching
// entry is enough, and the school's administrators are asked about only when there is none.
bool ManagesClass(DemoContext& context, int64_t classId) {
    const std::string school = context.db.selectOne("SELECT school_id FROM classes WHERE id = ?", {classId});
    if (school.empty())
        return false;
    return !context.db.selectOne("SELECT 1 FROM teaching WHERE teacher_id = ? AND class_id = ?",
                                 {context.userId, classId})
                .empty() ||
           AdministersSchool(context, DemoDatabase::toInt(school));
}

// Ids of 0 or below never reach the query, so MayChange can pass the area of a class's or school's
// campaign, which is 0, straight in.
bool InBureau(DemoContext& context, int64_t area) {
    return area > 0 &&
           !context.db.selectOne("SELECT 1 FROM bureau_members WHERE area_id = ? AND user_id = ?", {area, context.userId})
                .empty();
}

// The area of one "limit_area" object: its county, else city, else province; 0 for the "no area" object.
int64_t AreaOf(vqJson& object) {
    // The narrowest level that is set wins: county 0, city 3301 and province 33 give 3301. A
    // negative id counts as no area and ends the search.
    for (const char* key : {"county_id", "city_id", "province_id"}) {
        const int64_t id = object.getInt64(key, 0);
        if (id != 0)
            return id < 0 ? 0 : id;
    }
    return 0;
}

// The scope of the draft, every part of which the sender manages; the refusal's text otherwise.
std::optional<std::string> ReadScope(vqJson& campaign, DemoContext& context, Draft* draft) {
    std::vector<int64_t> zones;
    campaign.getInt64Vector("limit_zone", &zones);
    std::vector<int64_t> areas;
    if (const std::vector<vqJsonNode*>* limits = campaign.getArray("limit_area")) {
        for (const vqJsonNode* element : *limits) {
            vqJson* object = element ? element->getObject() : nullptr;
            if (!object)
                return "\"limit_area\" holds objects.";
            // Objects without an area are dropped here, so one of them next to a single
            // "limit_zone" id still adds up to one scope below.
            if (const int64_t area = AreaOf(*object); area != 0)
                areas.push_back(area);
        }
    }
    // Exactly one id must remain over both lists. One class plus one area makes 2 and is refused,
    // as is a campaign that names nothing; the indexing with [0] below relies on this.
    if (zones.size() + areas.size() != 1)
        return "The demo platform keeps one class, school or area per campaign.";
    if (!areas.empty()) {
        if (!InBureau(context, areas[0]))
            return "Only the area's bureau publishes for the area.";
        draft->areaId = areas[0];
    } else if (IsSchool(context, zones[0])) {
        // "limit_zone" mixes class and school ids without saying which is which. Schools are
        // looked up first, so an id present in both tables is taken for the school.
        if (!AdministersSchool(context, zones[0]))
            return "Only the school's administrators publish for the school.";
        draft->schoolId = zones[0];
    } else {
        if (!ManagesClass(context, zones[0]))
            return "Only the class's teachers and its school's administrators publish for the class.";
        draft->classId = zones[0];
        // The class's school is stored as well, which gives that school's administrators their
        // right over the class's campaign later on.
        draft->schoolId =
            DemoDatabase::toInt(context.db.selectOne("SELECT school_id FROM classes WHERE id = ?", {zones[0]}));
    }
    return std::nullopt;
}

// The field decoded once more and read; the refusal's text when it is not a campaign the sender may publish.
std::optional<std::string> ReadDraft(const DemoRequest& request, DemoContext& context, vqJson* campaign,
                                     Draft* draft) {
    const std::string field = request.param("data");
    if (field.empty() || field.size() > kMaxDataBytes)
        return "A campaign comes as the one field \"data\" of at most 256 KB.";
    // The parsed object belongs to the caller, because modifyCampaign still reads "active_id" from
    // it after the draft is filled.
    if (!campaign->parse(vq_url_decode(field).c_str()))
        return "\"data\" holds the campaign's JSON text.";
    draft->name = campaign->getString("active_name", "");
    draft->content = campaign->getString("active_content", "");
    draft->publisher = campaign->getString("publish_user", "");
    draft->begin = campaign->getInt64("begin_time", 0);
    draft->end = campaign->getInt64("end_time", 0);
    draft->joinRole = campaign->getInt64("join_role", 0);
    draft->worksType = campaign->getInt64("active_works_type", 0);
    draft->isOpen = campaign->getInt64("is_open", 0);
    // Any value other than 100 is stored as 0, so the column holds just these two.
    draft->groupMode = campaign->getInt64("group_mode", 0) == kGroupMode ? kGroupMode : 0;
    vqJson content;
    if (draft->name.empty() || draft->name.size() > kMaxNameBytes || draft->publisher.size() > kMaxPublisherBytes)
        return "A campaign has a name of 36 characters at most and a publisher of 15.";
    // "active_content" is JSON text inside the JSON and is parsed a second time for the check on
    // its references. What gets stored is the text as sent, not this parsed form.
    if (draft->content.size() > kMaxContentBytes || !content.parse(draft->content.c_str()))
        return "The campaign's content is a JSON object of at most 128 KB.";
    if (!ContentNamesStoreOnly(content, context.baseUrl))
        return "The campaign's content names only objects of the store.";
    // Times are in seconds. With a begin of 1000, an end of 4600 is accepted and 4599 refused.
    if (draft->begin <= 0 || draft->end < draft->begin + 3600)
        return "A campaign runs for an hour at least.";
    // A missing field reads as 0, which fails the lower bound of 1 for "join_role" and
    // "active_works_type" but is a valid "is_open".
    if (draft->joinRole < 1 || draft->joinRole > kMaxJoinRole || draft->worksType < 1 ||
        draft->worksType > kMaxWorksType || draft->isOpen < 0 || draft->isOpen > 2)
        return "A campaign names who joins, the kinds of works and whether works are open.";
    // The scope is read last, so the right to publish is looked up only for a draft whose own
    // fields have passed.
    return ReadScope(*campaign, context, draft);
}

// The order here is a contract with both SQL statements below: a field added or moved must change
// in the INSERT's columns, the UPDATE's SET list and this list together.
DbValues Columns(const Draft& draft) {
    return {draft.name,     draft.content,  draft.publisher, draft.classId,   draft.schoolId, draft.areaId,
            draft.begin,    draft.end,      draft.joinRole,  draft.worksType, draft.isOpen,   draft.groupMode};
}

DemoReply publishCampaign(const DemoRequest& request, DemoContext& context) {
    vqJson campaign;
    Draft draft;
    // Malformed campaigns and missing rights share one result code; the text alone tells them
    // apart.
    if (const std::optional<std::string> refusal = ReadDraft(request, context, &campaign, &draft))
        return ErrorReply(kResultNotAllowed, *refusal);
    DbValues values = Columns(draft);
    // The creator is the thirteenth value, after the twelve of Columns. The UPDATE leaves
    // creator_id alone, so a campaign keeps its creator when somebody else changes it.
    values.push_back(context.userId);
    context.db.run("INSERT INTO campaigns (name, content, publish_user, class_id, school_id, area_id, begin_time, "
                   "end_time, join_role, works_type, is_open, group_mode, creator_id) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   values);
    vqJson body;
    body.setInt("result", 0);
    // SQLite reports the latest insert of the connection, so no other insert may come between the
    // INSERT and this query.
    body.setInt64("active_id", DemoDatabase::toInt(context.db.selectOne("SELECT last_insert_rowid()", {})));
    return JsonReply(body);
}

// The creator, a teacher of its class, an administrator of its school or its area's bureau.
bool MayChange(DemoContext& context, int64_t id) {
    // Deleted campaigns are left out, so a change of one is refused like a change of an unknown
    // id.
    const DbRows rows = context.db.select(
        "SELECT creator_id, class_id, school_id, area_id FROM campaigns WHERE id = ? AND deleted = 0", {id});
    if (rows.empty())
        return false;
    const int64_t classId = DemoDatabase::toInt(rows[0][1]);
    return DemoDatabase::toInt(rows[0][0]) == context.userId || (classId != 0 && ManagesClass(context, classId)) ||
           AdministersSchool(context, DemoDatabase::toInt(rows[0][2])) ||
           InBureau(context, DemoDatabase::toInt(rows[0][3]));
}

DemoReply modifyCampaign(const DemoRequest& request, DemoContext& context) {
    vqJson campaign;
    Draft draft;
    if (const std::optional<std::string> refusal = ReadDraft(request, context, &campaign, &draft))
        return ErrorReply(kResultNotAllowed, *refusal);
    const int64_t id = campaign.getInt64("active_id", 0);
    // ReadDraft has judged the scope in the new text; this judges the scope already stored.
    // Without it a teacher could overwrite another class's campaign by naming a class of his own.
    if (!MayChange(context, id))
        return ErrorReply(kResultNotAllowed, "Only its creator or a manager of its scope changes a campaign.");
    DbValues values = Columns(draft);
    // The id goes last to meet the placeholder of the WHERE clause.
    values.push_back(id);
    context.db.run("UPDATE campaigns SET name = ?, content = ?, publish_user = ?, class_id = ?, school_id = ?, "
                   "area_id = ?, begin_time = ?, end_time = ?, join_role = ?, works_type = ?, is_open = ?, "
                   "group_mode = ? WHERE id = ?",
                   values);
    return OkReply();
}

}  // namespace

void AddCampaignPublishRoutes(DemoRouter& router) {
    router.add("POST", "/rest/activity/publish.ashx", DemoAccess::Session, publishCampaign);
    router.add("POST", "/rest/activity/modify.ashx", DemoAccess::Session, modifyCampaign);
}

}  // namespace demo
