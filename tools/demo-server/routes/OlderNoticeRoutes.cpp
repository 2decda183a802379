// The older notice service: the notices a user received (with his read time and answer per receiving
// zone) and sent, paged back in publish time; teachers sending one to classes, their school or the schools
// of areas they manage by role,
// marking read, answering, deleting a sent notice, the read and answer counts per zone and the receivers
// of a zone, and a notice's replies.

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqText.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoDocuments.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace demo {
namespace {

// Upper limit of a page in both listings. pageClause clamps "step" to -50..-1, so -200 gives LIMIT
// 50, and 0 or a positive number gives LIMIT 1.
constexpr int64_t kMaxStep = 50;
// zoneCounts has one fixed column and key for each answer from 1 to 3, so a higher limit needs
// another SUM and another key there.
constexpr int64_t kMaxChoices = 3;
// Counted in bytes, so text outside ASCII reaches it with fewer characters. The refusal in
// newReply spells the number out and has to change with it.
constexpr int64_t kMaxReplyBytes = 10000;
constexpr int64_t kMaxBodyBytes = 200000;
// Counted in UTF-8 characters, unlike the two byte limits above.
constexpr int64_t kMaxSmsChars = 51;
// Value of users.role. The teacher query in addReceivers writes the same 3 into its SQL, and
// students are role 1 there.
constexpr int64_t kTeacherRole = 3;
// Role bits of "tag_filter".
constexpr int64_t kStudentBit = 0x02;
constexpr int64_t kParentBit = 0x04;
// Four bits, 0x08 to 0x40, tested together: one of them is enough to include the teachers, and
// addReceivers makes no difference between them. A filter of 0x0A therefore means students and
// teachers.
constexpr int64_t kTeacherBits = 0x78;
// "recv_range" of a notice to whole areas: "to" names provinces, cities or counties.
constexpr int64_t kWholeAreasRange = 100;
// The apps whose powers let a user write to the schools of an area.
constexpr int kLobbyAppId = 11;
constexpr int kNoticesAppId = 1005;

// The order is a contract: noticeObject reads these ten columns by index 0 to 9, and inbox reads
// its own from 10 on. A column added here shifts inbox's indexes. The statement using the list
// must name older_notices "n".
const char* const kNoticeColumns =
    "n.id, n.body, n.pub_time, n.publisher, n.tag_open, n.recv_range, n.ack_items, n.tag_filter, n.sms_text, "
    "n.status";

// Seconds since the epoch, the unit of the stored publish, read and reply times.
int64_t now() {
    return static_cast<int64_t>(std::time(nullptr));
}

// True only while the notice is not deleted, so after deleteSent the sender can no longer see its
// counts or receivers either. A matching row yields "1"; the empty fallback stands for no match.
bool isPublisher(DemoContext& context, const std::string& id) {
    return !context.db
                .selectOne("SELECT 1 FROM older_notices WHERE id = ? AND publisher = ? AND deleted = 0",
                           {id, context.userId}, "")
                .empty();
}

// A user may hold several rows for one notice, one per zone, and any of them is enough. The join
// is there to shut out deleted notices, whose receiver rows stay in the table.
bool isReceiver(DemoContext& context, const std::string& id) {
    return !context.db
                .selectOne("SELECT 1 FROM older_notice_receivers r JOIN older_notices n ON n.id = r.notice_id "
                           "WHERE r.notice_id = ? AND r.user_id = ? AND n.deleted = 0",
                           {id, context.userId}, "")
                .empty();
}

// {"ack_items": [...]} of the stored choices; empty when they do not parse.
std::unique_ptr<vqJson> choicesOf(const std::string& stored) {
    // The column holds a bare array, such as [{"id":1,"text":"Yes"}]. Wrapping it under a key
    // gives a named member that noticeObject can move into a notice and answer can count.
    auto choices = std::make_unique<vqJson>();
    choices->parse(("{\"ack_items\":" + stored + "}").c_str());
    return choices;
}

// Builds the part common to both boxes from a row that begins with kNoticeColumns. The object is
// allocated here and not freed here: the callers add their own fields and then append it to the
// reply's list.
vqJson* noticeObject(const DbRow& row) {
    auto* notice = new vqJson();
    notice->setStdString("notice_id", row[0]);
    notice->setStdString("body", row[1]);
    notice->setInt64("pub_time", DemoDatabase::toInt(row[2]));
    notice->setInt64("publisher", DemoDatabase::toInt(row[3]));
    notice->setInt64("tag_open", DemoDatabase::toInt(row[4]));
    notice->setInt64("recv_range", DemoDatabase::toInt(row[5]));
    // The parsed holder is a temporary that lives until the end of this statement, so its nodes
    // have to be moved out within it.
    notice->moveNodesFrom(nullptr, choicesOf(row[6]).get());
    notice->setInt64("tag_filter", DemoDatabase::toInt(row[7]));
    notice->setStdString("sms_text", row[8]);
    notice->setInt64("status", DemoDatabase::toInt(row[9]));
    return notice;
}

// The page before "start" (0: the newest), as many as the negative "step" asks.
std::string pageClause(const DemoRequest& request, DbValues* values) {
    // Clamped before it is negated: the most negative number has no opposite.
    const int64_t step = -std::clamp<int64_t>(request.intParam("step"), -kMaxStep, -1);
    // Exclusive upper bound on the publish time: passing 1000 returns notices published at 999 or
    // earlier. Zero or a negative number adds no condition.
    const int64_t start = request.intParam("start");
    std::string clause;
    if (start > 0) {
        clause = " AND n.pub_time < ?";
        // Appended behind the values the caller has already put in, so the caller's own
        // placeholders must all stand before this clause in the statement.
        values->emplace_back(std::in_place_type<int64_t>, start);
    }
    // The bound is a number clamped here, written into the statement as such.
    return clause + " ORDER BY n.pub_time DESC, n.id LIMIT " + std::to_string(step);
}

// Yields one entry per receiver row, not per notice: a user reached through two zones gets the
// notice twice, each with its own zone, read time and answer. The page limit counts these entries.
DemoReply inbox(const DemoRequest& request, DemoContext& context) {
    DbValues values{context.userId};
    // pageClause may add a value while the text is being built, so the statement has to be
    // complete before the values are handed to select.
    const std::string sql = std::string("SELECT ") + kNoticeColumns +
                            ", r.zone_id, r.read_time, r.ack_value FROM older_notices n JOIN older_notice_receivers "
                            "r ON r.notice_id = n.id WHERE r.user_id = ? AND n.deleted = 0" +
                            pageClause(request, &values);
    vqJson body;
    // Added before the loop, so the key does not depend on a row being found.
    body.appendArrayNode("list", nullptr);
    for (const DbRow& row : context.db.select(sql.c_str(), values)) {
        vqJson* notice = noticeObject(row);
        notice->setInt64("zone_id", DemoDatabase::toInt(row[10]));
        notice->setInt64("read_time", DemoDatabase::toInt(row[11]));
        notice->setInt64("ack_value", DemoDatabase::toInt(row[12]));
        body.appendObjectToArray("list", notice, true);
    }
    return JsonReply(body);
}

DemoReply outbox(const DemoRequest& request, DemoContext& context) {
    DbValues values{context.userId};
    const std::string sql = std::string("SELECT ") + kNoticeColumns +
                            " FROM older_notices n WHERE n.publisher = ? AND n.deleted = 0" +
                            pageClause(request, &values);
    vqJson body;
    body.appendArrayNode("list", nullptr);
    for (const DbRow& row : context.db.select(sql.c_str(), values)) {
        vqJson* notice = noticeObject(row);
        // The publish time again, from the same column as "pub_time"; no separate delivery time is
        // read.
        notice->setInt64("delivery_time", DemoDatabase::toInt(row[2]));
        std::vector<int> zones;
        // One more query per listed notice, which the page limit keeps to 50 at most. The zones
        // are those stored with the receivers: a notice to areas shows school ids, and people
        // named singly appear as zone 0, so class 301 plus one such person gives [0,301].
        for (const DbRow& zone : context.db.select(
                 "SELECT DISTINCT zone_id FROM older_notice_receivers WHERE notice_id = ? ORDER BY zone_id", {row[0]}))
            zones.push_back(static_cast<int>(DemoDatabase::toInt(zone[0])));
        notice->addIntVector("to", &zones);
        body.appendObjectToArray("list", notice, true);
    }
    return JsonReply(body);
}

DemoReply markRead(const DemoRequest& request, DemoContext& context) {
    const std::string id = request.param("notice_id");
    if (!isReceiver(context, id))
        return ErrorReply(kResultNotFound, "This notice is not yours to read.");
    // The condition on read_time keeps the first reading: a repeated call changes nothing and is
    // still answered as done. All of the user's zone rows for the notice are marked together.
    context.db.run("UPDATE older_notice_receivers SET read_time = ? WHERE notice_id = ? AND user_id = ? AND "
                   "read_time = 0",
                   {now(), id, context.userId});
    return OkReply();
}

DemoReply answer(const DemoRequest& request, DemoContext& context) {
    const std::string id = request.param("notice_id");
    const int64_t value = request.intParam("ack_value");
    if (!isReceiver(context, id))
        return ErrorReply(kResultNotFound, "Only a receiver answers a notice.");
    std::unique_ptr<vqJson> stored =
        choicesOf(context.db.selectOne("SELECT ack_items FROM older_notices WHERE id = ?", {id}, "[]"));
    std::vector<vqJsonNode*>* items = stored->getArray("ack_items");
    // Stored choices that do not parse leave no array, which counts as zero choices, so every
    // answer to such a notice is refused.
    const int64_t choices = items ? static_cast<int64_t>(items->size()) : 0;
    // Answers are numbered from 1, like the ids choiceItems gives out. With two choices, 1 and 2
    // pass while 0 and 3 are refused.
    if (value < 1 || value > std::min(choices, kMaxChoices))
        return ErrorReply(kResultBadRequest, "That is not one of the notice's choices.");
    // A later answer replaces the earlier one. Answering an unread notice also marks it read, so
    // that no answer is counted without a reading, while an existing read time is kept.
    context.db.run("UPDATE older_notice_receivers SET ack_value = ?, read_time = CASE WHEN read_time = 0 THEN ? "
                   "ELSE read_time END WHERE notice_id = ? AND user_id = ?",
                   {value, now(), id, context.userId});
    return OkReply();
}

DemoReply deleteSent(const DemoRequest& request, DemoContext& context) {
    const std::string id = request.param("notice_id");
    if (!isPublisher(context, id))
        return ErrorReply(kResultNotAllowed, "Only the sender deletes a notice.");
    // Only a flag is set; receivers and replies stay stored. The notice disappears because the
    // listings and both ownership checks ask for deleted = 0.
    context.db.run("UPDATE older_notices SET deleted = 1 WHERE id = ?", {id});
    return OkReply();
}

DemoReply zoneCounts(const DemoRequest& request, DemoContext& context) {
    const std::string id = request.param("notice_id");
    if (!isPublisher(context, id))
        return ErrorReply(kResultNotAllowed, "Only the sender sees who read it.");
    vqJson body;
    body.appendArrayNode("list", nullptr);
    // A comparison yields 1 or 0 in SQLite, so each SUM counts the rows that match. Three
    // receivers with read times 0, 50, 60 and answers 0, 1, 2 give sent 3, read 2, then 1, 1 and 0
    // for the answers.
    for (const DbRow& row : context.db.select(
             "SELECT zone_id, COUNT(*), SUM(read_time > 0), SUM(ack_value = 1), SUM(ack_value = 2), "
             "SUM(ack_value = 3) FROM older_notice_receivers WHERE notice_id = ? GROUP BY zone_id ORDER BY zone_id",
             {id})) {
        auto* zone = new vqJson();
        // Paired by position with the selected columns. The loop runs to the row's size, so a
        // column added to the query needs its key here, or the index runs past the array.
        const char* keys[] = {"zone_id", "cnt_sent", "cnt_read", "cnt_ack1", "cnt_ack2", "cnt_ack3"};
        for (size_t i = 0; i < row.size(); ++i)
            zone->setInt64(keys[i], DemoDatabase::toInt(row[i]));
        body.appendObjectToArray("list", zone, true);
    }
    return JsonReply(body);
}

DemoReply zoneReceivers(const DemoRequest& request, DemoContext& context) {
    const std::string id = request.param("notice_id");
    if (!isPublisher(context, id))
        return ErrorReply(kResultNotAllowed, "Only the sender sees who read it.");
    vqJson body;
    body.appendArrayNode("list", nullptr);
    // "read" is sent as 1 or 0, not as the time. Zone 0 lists the people who were named singly.
    for (const DbRow& row : context.db.select("SELECT user_id, read_time > 0, ack_value FROM older_notice_receivers "
                                              "WHERE notice_id = ? AND zone_id = ? ORDER BY user_id",
                                              {id, request.intParam("zone_id")})) {
        auto* receiver = new vqJson();
        receiver->setInt64("recv_user", DemoDatabase::toInt(row[0]));
        receiver->setInt64("read", DemoDatabase::toInt(row[1]));
        receiver->setInt64("ack_value", DemoDatabase::toInt(row[2]));
        body.appendObjectToArray("list", receiver, true);
    }
    return JsonReply(body);
}

DemoReply replies(const DemoRequest& request, DemoContext& context) {
    const std::string id = request.param("notice_id");
    if (!isReceiver(context, id) && !isPublisher(context, id))
        return ErrorReply(kResultNotFound, "This notice is not yours to read.");
    vqJson body;
    body.appendArrayNode("list", nullptr);
    // Replies of the same second are ordered by id, which keeps the sequence stable between calls.
    for (const DbRow& row : context.db.select("SELECT reply_tm, reply_user, body, session_user FROM "
                                              "older_notice_replies WHERE notice_id = ? ORDER BY reply_tm, id",
                                              {id})) {
        auto* reply = new vqJson();
        reply->setInt64("reply_tm", DemoDatabase::toInt(row[0]));
        reply->setInt64("reply_user", DemoDatabase::toInt(row[1]));
        reply->setStdString("body", row[2]);
        reply->setInt64("session_user", DemoDatabase::toInt(row[3]));
        body.appendObjectToArray("list", reply, true);
    }
    return JsonReply(body);
}

DemoReply newReply(const DemoRequest& request, DemoContext& context) {
    const std::string id = request.param("notice_id");
    const std::string text = request.param("body");
    if (!isReceiver(context, id) && !isPublisher(context, id))
        return ErrorReply(kResultNotFound, "This notice is not yours to answer.");
    if (text.empty() || static_cast<int64_t>(text.size()) > kMaxReplyBytes)
        return ErrorReply(kResultBadRequest, "A reply needs a text of at most 10000 bytes.");
    // The author is taken from the session, while session_user is stored as the request gives it.
    context.db.run("INSERT INTO older_notice_replies(notice_id, reply_user, session_user, body, reply_tm) "
                   "VALUES(?, ?, ?, ?, ?)",
                   {id, context.userId, request.intParam("session_user"), text, now()});
    return OkReply();
}

// The ids of a JSON array text such as "[301,302]"; false when it is no such array.
bool idList(const std::string& text, std::vector<int64_t>* ids) {
    vqJson holder;
    // An absent list is valid and adds nothing, so a notice may name only zones or only users.
    // newNotice refuses it later if nobody is reached.
    if (text.empty())
        return true;
    if (!holder.parse(("{\"ids\":" + text + "}").c_str()) || !holder.getArray("ids"))
        return false;
    for (vqJsonNode* node : *holder.getArray("ids")) {
        const bool whole = node && (node->kind == vqJsonNode::kInt || node->kind == vqJsonNode::kInt64);
        // The kind is checked before the number is read, so [301,"302"] and [301,0] both fail. Ids
        // before the bad one are already in the output by then; the caller must not use it after
        // false.
        if (!whole || node->getNumberAsInt64() <= 0)
            return false;
        ids->push_back(node->getNumberAsInt64());
    }
    return true;
}

// The answer choices as the display reads them, from the labels the composer sends; false when there are
// too many or they are no texts.
bool choiceItems(const std::string& ack, std::string* items) {
    vqJson holder, out;
    out.setEmptyArray("ack_items");
    if (!ack.empty()) {
        if (!holder.parse(("{\"labels\":" + ack + "}").c_str()) || !holder.getArray("labels") ||
            static_cast<int64_t>(holder.getArray("labels")->size()) > kMaxChoices)
            return false;
        int64_t id = 0;
        for (vqJsonNode* node : *holder.getArray("labels")) {
            if (!node || node->kind != vqJsonNode::kString)
                return false;
            auto* item = new vqJson();
            // Ids follow the order of the labels, starting at 1: ["Yes","No"] becomes
            // [{"id":1,"text":"Yes"},{"id":2,"text":"No"}]. These are the numbers answer accepts
            // and zoneCounts tallies.
            item->setInt64("id", ++id);
            item->setString("text", node->text);
            out.appendObjectToArray("ack_items", item, true);
        }
    }
    *items = out.findNode("ack_items", false)->toString();
    // The column must hold an array text, because choicesOf pastes it into a larger JSON text.
    if (items->empty())
        *items = "[]";
    return true;
}

// Who of a class or a school zone the roles name: (user, zone) pairs.
void addReceivers(DemoContext& context, int64_t zone, int64_t roles, DbRows* receivers) {
    // A zone is a bare id, so the classes are asked first, and only an id not found there is taken
    // as a school.
    const bool isClass = !context.db.selectOne("SELECT 1 FROM classes WHERE id = ?", {zone}, "").empty();
    // Both variants take exactly one value, the zone, so the same text works alone for the
    // students and as the inner query for their parents.
    const char* members = isClass ? "SELECT id FROM users WHERE class_id = ? AND role = 1"
                                  : "SELECT id FROM users WHERE school_id = ? AND role = 1";
    // The bits are tested independently: 0x06 adds students and parents, and 0 adds nobody. A
    // person may be added twice, for instance as teacher and as parent; the insert in newNotice
    // deals with repeats.
    if (roles & kStudentBit) {
        for (DbRow& row : context.db.select(members, {zone}))
            receivers->push_back({row[0], std::to_string(zone)});
    }
    if (roles & kParentBit) {
        // DISTINCT because a parent with two children in the zone would otherwise be returned once
        // per child.
        const std::string sql = std::string("SELECT DISTINCT p.parent_id FROM parents p WHERE p.child_id IN (") +
                                members + ")";
        for (DbRow& row : context.db.select(sql.c_str(), {zone}))
            receivers->push_back({row[0], std::to_string(zone)});
    }
    if (roles & kTeacherBits) {
        // A class's teachers come from the teaching table, where DISTINCT folds repeated rows of
        // one teacher; a school's come straight from its users.
        const char* teachers = isClass ? "SELECT DISTINCT teacher_id FROM teaching WHERE class_id = ?"
                                       : "SELECT id FROM users WHERE school_id = ? AND role = 3";
        for (DbRow& row : context.db.select(teachers, {zone}))
            receivers->push_back({row[0], std::to_string(zone)});
    }
}

// The schools of an area that also lie in one of the areas where the user manages the lobby or the notices.
std::vector<int64_t> managedSchoolsOf(DemoContext& context, int64_t area) {
    // The areas of both apps are merged, so a power in either is enough. Duplicates do no harm, as
    // the list is only searched for a match.
    std::vector<int64_t> managed = PowerAreas(context, kLobbyAppId);
    for (int64_t power : PowerAreas(context, kNoticesAppId))
        managed.push_back(power);
    std::vector<int64_t> schools;
    // The area's level is not known here, so its id is compared with all three columns.
    for (const DbRow& row : context.db.select("SELECT id, province, city, county FROM schools WHERE province = ? OR "
                                              "city = ? OR county = ? ORDER BY id",
                                              {area, area, area})) {
        // A power of 0 covers every school. Otherwise it must equal the school's province, city or
        // county; the search starts at the second column so that the school's own id is not taken
        // for an area. For area 44 and a power over 4401, only the schools in 4401 remain.
        const bool inManaged = std::any_of(managed.begin(), managed.end(), [&](int64_t power) {
            return power == 0 || std::any_of(row.begin() + 1, row.end(),
                                             [&](const std::string& part) { return DemoDatabase::toInt(part) == power; });
        });
        if (inManaged)
            schools.push_back(DemoDatabase::toInt(row[0]));
    }
    return schools;
}

// Checks the role, then the whole input, then gathers the receivers, and writes only after that,
// so a refused request leaves nothing stored.
DemoReply newNotice(const DemoRequest& request, DemoContext& context) {
    if (DemoDatabase::toInt(context.db.selectOne("SELECT role FROM users WHERE id = ?", {context.userId}, "0")) !=
        kTeacherRole)
        return ErrorReply(kResultNotAllowed, "Only teachers send notices.");
    const std::string body = request.param("body");
    const std::string sms = request.param("sms_text");
    std::vector<int64_t> zones, users;
    std::string items;
    // The parsing calls fill zones, users and items as the condition is evaluated, so these may be
    // used only once it has passed. The SMS text may be empty, the body may not.
    if (body.empty() || static_cast<int64_t>(body.size()) > kMaxBodyBytes || !idList(request.param("to"), &zones) ||
        !idList(request.param("touser"), &users) || !choiceItems(request.param("ack"), &items) ||
        vq_utf8_char_count(sms.c_str()) > kMaxSmsChars)
        return ErrorReply(kResultBadRequest, "The notice is incomplete.");
    DbRows receivers;
    const bool areas = request.intParam("recv_range") == kWholeAreasRange;
    for (int64_t zone : zones) {
        // Outside the area range each id is itself a class or school. Inside it, each id is an
        // area, which is first resolved to the schools the sender manages there.
        if (!areas) {
            addReceivers(context, zone, request.intParam("tag_filter"), &receivers);
            continue;
        }
        for (int64_t school : managedSchoolsOf(context, zone))
            addReceivers(context, school, request.intParam("tag_filter"), &receivers);
    }
    // Zone 0 marks a person addressed directly; outbox and the zone views report these people
    // under it.
    for (int64_t user : users)
        receivers.push_back({std::to_string(user), "0"});
    // Reached when no list was given, the role filter selects nobody, or none of the areas'
    // schools is managed by the sender.
    if (receivers.empty())
        return ErrorReply(kResultBadRequest, "Nobody receives this notice.");
    // Read once, so the time inside the id and the stored publish time agree.
    const int64_t sent = now();
    // The id is taken inside the transaction that stores the notice: the row id it gets names it.
    const bool stored = context.db.transaction([&] {
        // With time 1700000000 and a highest row id of 41, the id is "n1700000000-42". COALESCE
        // makes the first notice of an empty table number 1.
        const std::string id = "n" + std::to_string(sent) + "-" +
                               context.db.selectOne("SELECT COALESCE(MAX(rowid), 0) + 1 FROM older_notices", {}, "1");
        if (!context.db.run("INSERT INTO older_notices(id, body, pub_time, publisher, tag_open, recv_range, "
                            "ack_items, tag_filter, sms_text) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)",
                            {id, body, sent, context.userId, request.intParam("tag_open"),
                             request.intParam("recv_range"), items, request.intParam("tag_filter"), sms}))
            return false;
        // Stops at the first insert that fails, and that false becomes the result of the whole
        // step. OR IGNORE skips a row that would break a uniqueness rule of the table instead of
        // raising an error, since the same pair may have been gathered twice. Read time and answer
        // are left to the table's defaults.
        return std::all_of(receivers.begin(), receivers.end(), [&](const DbRow& receiver) {
            return context.db.run(
                "INSERT OR IGNORE INTO older_notice_receivers(notice_id, user_id, zone_id) VALUES(?, ?, ?)",
                {id, DemoDatabase::toInt(receiver[0]), DemoDatabase::toInt(receiver[1])});
        });
    });
    // A notice that was not stored is not answered as sent.
    if (!stored)
        return ErrorReply(kResultBadRequest, "The notice could not be stored; send it again.");
    return OkReply();
}

}  // namespace

// Each route asks for a session because its handler takes the user's identity from context.userId,
// never from a request parameter.
void AddOlderNoticeRoutes(DemoRouter& router) {
    router.add("POST", "/rest/notice2/new.ashx", DemoAccess::Session, newNotice);
    router.add("GET", "/rest/notice2/list_inbox.ashx", DemoAccess::Session, inbox);
    router.add("GET", "/rest/notice2/list_outbox.ashx", DemoAccess::Session, outbox);
    router.add("GET", "/rest/notice2/read.ashx", DemoAccess::Session, markRead);
    router.add("GET", "/rest/notice2/ack.ashx", DemoAccess::Session, answer);
    router.add("GET", "/rest/notice2/del_outbox.ashx", DemoAccess::Session, deleteSent);
    router.add("GET", "/rest/notice2/view_notice_state.ashx", DemoAccess::Session, zoneCounts);
    router.add("GET", "/rest/notice2/view_notice_state_users.ashx", DemoAccess::Session, zoneReceivers);
    router.add("GET", "/rest/notice2/list_reply.ashx", DemoAccess::Session, replies);
    router.add("POST", "/rest/notice2/new_reply.ashx", DemoAccess::Session, newReply);
}

}  // namespace demo
