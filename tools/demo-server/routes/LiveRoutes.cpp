// The lesson server of the live lessons: filter keys, the lesson and meeting lists (all, the user's own and
// the ones the user created), a lesson's detail with its sub-lessons, and deletion by the lesson's owner.
// Every call needs a session; only the owner deletes or stops a stream. A lesson on air streams its seeded
// video.

#include "base/vqJson.h"
#include "tools/demo-server/DemoDatabase.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/liveroom/DemoLiveRoomTickets.h"
#include "tools/demo-server/routes/DemoLiveLessons.h"
#include "tools/demo-server/routes/DemoLivePatrol.h"
#include "tools/demo-server/routes/DemoLivePublish.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace demo {
namespace {

// Builds the SQL for the lesson and meeting lists, turns the rows into JSON and handles detail,
// joining, deletion and stopping a stream. Lists and detail first move overdue lessons to ended,
// so that filters and stream addresses work from current states. LiveLessonOf then writes the part
// common to both, and helpers add what depends on the case, such as a series' parts or the stream.
// The database is the only shared state: membership rows decide what counts as bought, and the
// owner column decides who may delete or stop.
constexpr const char* kPath = "/live2/newlive/newlive.ashx";
constexpr int kDone = 200;
constexpr int kRefused = 600;
// kMeeting and kSeries are values of live_type, while kOnAir and kEnded are values of live_state.
// The two that equal 2 are not interchangeable.
constexpr int kMeeting = 2;
constexpr int kOnAir = 2;
constexpr int kEnded = 3;
constexpr int kSeries = 4;
constexpr int kMaxPageSize = 20;
// A filter list longer than this is refused.
constexpr size_t kMaxFilterValues = 50;
constexpr int kTeacherRole = 3;

// LiveLessonOf reads its row by position (0 id, 1 live_type, 3 owner, 5 and 6 begin and end, 7
// live_state, 13 sub_id), so each query that feeds it must select exactly this list. A change of
// order would put values in the wrong fields without an error.
constexpr const char* kColumns = kLiveLessonColumns;

void refuse(vqJson& reply, const char* message) {
    reply.setInt("c", kRefused);
    reply.setString("msg", message);
}

// One lesson as the lists and the detail write it.
}  // namespace

// Returns a new object that the callers here attach to a parent or array. The caller looks up
// bought, because the row says nothing about membership.
vqJson* LiveLessonOf(const DbRow& row, int64_t userId, bool bought) {
    vqJson* lesson = new vqJson();
    vqJson* tag = lesson->getObject("basic_tag", true);
    tag->setStdString("id", row[0]);
    tag->setStdString("name", row[2]);
    tag->setInt64("owner", DemoDatabase::toInt(row[3]));
    tag->setInt64("begin_t", DemoDatabase::toInt(row[5]));
    tag->setInt64("end_t", DemoDatabase::toInt(row[6]));
    // Rooms open ten minutes early for viewers, half an hour for hosts.
    tag->setInt64("tm_viewenter", DemoDatabase::toInt(row[5]) - 600);
    // In seconds: a begin_t of 10000 lets viewers in from 9400 and hosts from 8200. The room
    // closes at end_t itself, with no extra time.
    tag->setInt64("tm_liverenter", DemoDatabase::toInt(row[5]) - 1800);
    tag->setInt64("tm_roomclose", DemoDatabase::toInt(row[6]));
    tag->setInt64("live_state", DemoDatabase::toInt(row[7]));
    tag->setStdString("introduce", row[12]);
    tag->setInt("is_buy", bought ? 1 : 0);
    tag->setInt("privilege", DemoDatabase::toInt(row[3]) == userId ? 1 : 0);
    lesson->setInt64("live_type", DemoDatabase::toInt(row[1]));
    lesson->setStdString("teacher_name", row[4]);
    lesson->setInt64("is_review", DemoDatabase::toInt(row[8]));
    lesson->setInt64("live_price", DemoDatabase::toInt(row[9]));
    // The table holds one grade, but the field is sent as an array, so grade 7 becomes [7].
    std::vector<int> grade{static_cast<int>(DemoDatabase::toInt(row[10]))};
    lesson->addIntVector("grade", &grade);
    lesson->setInt64("subject", DemoDatabase::toInt(row[11]));
    lesson->setInt64("sub_id", DemoDatabase::toInt(row[13]));
    lesson->setInt64("timestamp", static_cast<int64_t>(std::time(nullptr)));
    return lesson;
}

void LiveAddAttachments(DemoContext& context, const std::string& liveId, vqJson* lesson) {
    for (const DbRow& row : context.db.select(
             "SELECT att_type, att_value FROM live_attachments WHERE live_id = ? ORDER BY att_type",
             {liveId})) {
        auto* entry = new vqJson();
        entry->setInt64("att_type", DemoDatabase::toInt(row[0]));
        entry->setStdString("att_value", row[1]);
        lesson->appendObjectToArray("att_tag", entry, true);
    }
}

// Owning a lesson does not make the user a member, so a host can see is_buy 0 together with
// privilege 1.
bool LiveIsMember(DemoContext& context, const std::string& liveId) {
    return !context.db
                .selectOne("SELECT 1 FROM live_members WHERE live_id = ? AND user_id = ?",
                           {liveId, context.userId})
                .empty();
}

namespace {

// A series' list entry names its part not yet over (the first not started or on air), as its card shows it.
void addCurrentPart(DemoContext& context, const std::string& seriesId, vqJson* lesson) {
    // With part 1 ended, part 2 on air and part 3 coming, part 2 is chosen. When all parts have
    // ended, sub_current is not written.
    const DbRows parts = context.db.select((std::string("SELECT ") + kColumns +
                                            " FROM live_lessons WHERE series_id = ? AND del = 0 AND "
                                            "live_state IN (1, 2) ORDER BY sub_id LIMIT 1")
                                               .c_str(),
                                           {seriesId});
    if (!parts.empty())
        lesson->setObject("sub_current",
                          LiveLessonOf(parts[0], context.userId, LiveIsMember(context, parts[0][0])), true);
}

bool isTeacher(DemoContext& context) {
    return DemoDatabase::toInt(context.db.selectOne("SELECT role FROM users WHERE id = ?", {context.userId},
                                                    "0")) == kTeacherRole;
}

}  // namespace

// Must be called after all conditions are added, since it closes the statement with ORDER BY and
// LIMIT. The sql needs a WHERE clause already, and prefix is joined in as it stands, so it is
// either empty or a table alias with its dot.
void LiveAddOwnAndPage(vqJson& args, DemoContext& context, bool mine, const std::string& prefix, int64_t page,
                       int64_t size, std::string* sql, DbValues* values) {
    if (mine) {
        // Any other "v3" takes lessons the user created as well as those signed up for. That
        // condition has two placeholders, hence the user id twice.
        if (args.getInt("v3", 0) == 1) {
            *sql += " AND " + prefix + "owner = ?";
            values->push_back(context.userId);
        } else {
            *sql += " AND (" + prefix + "owner = ? OR " + prefix +
                    "id IN (SELECT live_id FROM live_members WHERE user_id = ?))";
            values->push_back(context.userId);
            values->push_back(context.userId);
        }
    }
    *sql += " ORDER BY " + prefix + "begin_t DESC, " + prefix + "id LIMIT ? OFFSET ?";
    // The id as second sort key gives lessons with the same begin_t a fixed order; without it a
    // lesson could show up on two pages or on none.
    values->push_back(size);
    // Page 3 of size 4 skips 8 rows. The 64-bit arguments keep a very large page number from
    // overflowing the product.
    values->push_back((page - 1) * size);
}

// False means only that the list is too long. A key that is absent or holds no values returns true
// and leaves the query unfiltered.
bool LiveAddInFilter(vqJson& args, const char* key, const char* column, std::string* sql, DbValues* values) {
    std::vector<int> list;
    if (!args.findNode(key, false))
        return true;
    args.getIntVector(key, &list);
    if (list.empty())
        return true;
    // Tested before anything is appended, so a refused list leaves sql and values as they were.
    if (list.size() > kMaxFilterValues)
        return false;
    *sql += std::string(" AND ") + column + " IN (";
    // Three grades become " AND grade IN (?,?,?)" with three bound values. Text and values grow
    // together, which keeps each placeholder paired with its own value.
    for (size_t i = 0; i < list.size(); ++i) {
        *sql += i ? ",?" : "?";
        values->push_back(static_cast<int64_t>(list[i]));
    }
    *sql += ")";
    return true;
}

namespace {

enum class Kind { Lessons, Meetings };
// Patrolled has an effect for meetings only, where listPage checks the caller's powers. With
// Lessons it would be ignored and list everything.
enum class Whose { All, Mine, Patrolled };

// One page of a list: "v1" the page from 1, "v2" its size; lessons filter grades ("v4"), subjects ("v5")
// and states ("v6"), meetings states ("v4"); the user's own lists hold what the user signed up for, or with
// "v3" = 1 what the user created.
void listPage(vqJson& args, vqJson& reply, DemoContext& context, Kind kind, Whose whose) {
    // Has to run before the query; otherwise a lesson past its end could still match the "on air"
    // filter.
    LiveEndPastLessons(context);
    const int page = std::max(1, args.getInt("v1", 1));
    // Sizes outside the range are moved into it instead of refused: 0 becomes 1 and 100 becomes
    // 20. A page below 1 likewise becomes page 1.
    const int size = std::clamp(args.getInt("v2", 4), 1, kMaxPageSize);
    std::string sql =
        std::string("SELECT ") + kColumns + " FROM live_lessons WHERE del = 0 AND series_id = ''";
    DbValues values;
    sql += kind == Kind::Meetings ? " AND live_type = 2" : " AND live_type <> 2";
    bool valid = true;
    if (kind == Kind::Lessons) {
        valid = LiveAddInFilter(args, "v4", "grade", &sql, &values) &&
                LiveAddInFilter(args, "v5", "subject", &sql, &values) &&
                LiveAddInFilter(args, "v6", "live_state", &sql, &values);
    } else if (whose == Whose::Patrolled) {
        // A patroller's meetings of a zone: "v3" the states, "v5" the zone's kind, "v6" the zone.
        std::string column;
        // Refuses before any meeting is read. The column that comes back is one of a fixed set of
        // names, which is why it can be joined into the SQL below.
        if (!LivePatrolColumn(context, args.getInt("v5", 0), args.getInt64("v6", 0), &column)) {
            refuse(reply, "You do not patrol the lessons of this zone.");
            return;
        }
        sql += " AND owner IN (SELECT u.id FROM users u JOIN schools s ON s.id = u.school_id WHERE s." +
               column + " = ?)";
        // Pushed before the state filter is added, because the zone's placeholder stands earlier
        // in the statement.
        values.push_back(args.getInt64("v6", 0));
        valid = LiveAddInFilter(args, "v3", "live_state", &sql, &values);
    } else {
        valid = LiveAddInFilter(args, "v4", "live_state", &sql, &values);
    }
    if (!valid) {
        refuse(reply, "Too many filter values.");
        return;
    }
    LiveAddOwnAndPage(args, context, whose == Whose::Mine, "", page, size, &sql, &values);
    vqJson* v = reply.getObject("v", true);
    v->setEmptyArray("v1");
    for (const DbRow& row : context.db.select(sql.c_str(), values)) {
        // Each row costs a membership query of its own, and a series up to two more; the cap on
        // the page size keeps that number small.
        vqJson* lesson = LiveLessonOf(row, context.userId, LiveIsMember(context, row[0]));
        if (DemoDatabase::toInt(row[1]) == kSeries)
            addCurrentPart(context, row[0], lesson);
        v->appendObjectToArray("v1", lesson, true);
    }
    reply.setBool("result", true);
    reply.setInt("c", kDone);
}

}  // namespace

// No timer appears here: states catch up when a list or a detail is asked for. A lesson that was
// never on air also goes from 1 to 3, and end_t equal to the present second already counts as
// over. The parts of a series are included.
void LiveEndPastLessons(DemoContext& context) {
    context.db.run("UPDATE live_lessons SET live_state = 3 WHERE live_state IN (1, 2) AND end_t <= ?",
                   {static_cast<int64_t>(std::time(nullptr))});
}

namespace {

// The chat server and the user's own ticket into the lesson's room, for a user allowed in it.
void addChatRoom(DemoContext& context, const std::string& liveId, vqJson* lesson) {
    const std::string port = context.db.meta("live_chat_port");
    // The ticket is issued for this session's token and user before the port is checked. The
    // room's fields are written only when both the port and the ticket exist, so the client gets
    // all of them or none.
    std::optional<DemoLiveRoomTickets::Ticket> ticket =
        DemoLiveRoomTickets(context.db, context.sessions).issue(context.token, context.userId, liveId);
    if (port.empty() || !ticket)
        return;
    lesson->setInt("CID", ticket->cid);
    // This is the loopback address, so the chat is reachable only from the machine the server runs
    // on.
    lesson->setString("chat_ip", "127.0.0.1");
    lesson->setInt64("chat_port", DemoDatabase::toInt(port));
    lesson->setInt("limited_num", 0);
}

}  // namespace

// Relies on the state in the row, so the row must be read after LiveEndPastLessons; an older one
// could still hand out an address for a lesson that is over.
void LiveAddStream(DemoContext& context, const DbRow& row, vqJson* lesson) {
    if (DemoDatabase::toInt(row[7]) != kOnAir)
        return;
    const std::string video =
        context.db.selectOne("SELECT stream_video FROM live_lessons WHERE id = ?", {row[0]}, "");
    const std::string address =
        video.empty() ? std::string() : LiveStreamAddress(context, video, DemoDatabase::toInt(row[6]));
    if (!address.empty())
        lesson->setStdString("customer_add", address);
    // Added even when the lesson has no video, since the chat does not depend on one.
    addChatRoom(context, row[0], lesson);
}

namespace {

// A recorded broadcast names its video by its resource name, which the client asks the video check about.
void addRecording(DemoContext& context, const std::string& id, vqJson* lesson) {
    const std::string name = context.db.selectOne("SELECT rec_url FROM live_lessons WHERE id = ?", {id}, "");
    if (name.empty())
        return;
    lesson->setInt("is_rec", 1);
    lesson->setStdString("rec_url", name);
}

void detail(vqJson& args, vqJson& reply, DemoContext& context, Kind kind) {
    const std::string id = args.getString("v1", "");
    LiveEndPastLessons(context);
    // The empty series_id means that a part cannot be opened by its own id here; parts appear
    // inside their series under "sub_live".
    const DbRows rows = context.db.select(
        (std::string("SELECT ") + kColumns + " FROM live_lessons WHERE id = ? AND del = 0 AND series_id = ''")
            .c_str(),
        {id});
    // The call must fit the kind: asking getmeeting for a lesson of type 1 compares true with
    // false and is refused, with the same answer as an unknown id.
    if (rows.empty() || (kind == Kind::Meetings) != (DemoDatabase::toInt(rows[0][1]) == kMeeting)) {
        refuse(reply, "There is no such lesson.");
        return;
    }
    vqJson* lesson = LiveLessonOf(rows[0], context.userId, LiveIsMember(context, id));
    LiveAddStream(context, rows[0], lesson);
    addRecording(context, id, lesson);
    LiveAddAttachments(context, id, lesson);
    // Without a stored position the replay starts at 0.
    lesson->setInt64("replay_pos", DemoDatabase::toInt(context.db.selectOne(
                                       "SELECT pos FROM live_replay_pos WHERE live_id = ?", {id}, "0")));
    if (DemoDatabase::toInt(rows[0][1]) == kSeries) {
        // Set first, so a series without parts still has the array. Unlike the current part in the
        // lists, ended parts are included. They carry the basic fields only, without stream or
        // attachments.
        lesson->setEmptyArray("sub_live");
        for (const DbRow& sub :
             context.db.select((std::string("SELECT ") + kColumns +
                                " FROM live_lessons WHERE series_id = ? AND del = 0 ORDER BY sub_id")
                                   .c_str(),
                               {id}))
            lesson->appendObjectToArray(
                "sub_live", LiveLessonOf(sub, context.userId, LiveIsMember(context, sub[0])), true);
    }
    reply.getObject("v", true)->setObject("v1", lesson, true);
    reply.setInt("c", kDone);
}

}  // namespace

// The id comes in "v2" here, not in "v1" as in the other calls that take one.
void LiveDeleteLesson(vqJson& args, vqJson& reply, DemoContext& context) {
    const std::string id = args.getString("v2", "");
    const int64_t owner = DemoDatabase::toInt(
        context.db.selectOne("SELECT owner FROM live_lessons WHERE id = ? AND del = 0", {id}, "0"));
    // An unknown or already deleted lesson reads as owner 0. Testing for 0 separately keeps it
    // from matching a caller whose user id is 0.
    if (owner == 0 || owner != context.userId) {
        refuse(reply, "Only the lesson's creator may delete it.");
        return;
    }
    // The rows stay in the table and are only marked, and the lesson queries here leave them out
    // by del = 0. The second condition marks the parts of a series along with it.
    if (!context.db.run("UPDATE live_lessons SET del = 1 WHERE id = ? OR series_id = ?", {id, id})) {
        refuse(reply, "The lesson could not be deleted.");
        return;
    }
    reply.getObject("v", true)->setInt("v1", 1);
    reply.setInt("c", kDone);
}

void LiveAddMeetingUser(vqJson& args, vqJson& reply, DemoContext& context) {
    const std::string id = args.getString("v1", "");
    const int64_t type = DemoDatabase::toInt(
        context.db.selectOne("SELECT live_type FROM live_lessons WHERE id = ? AND del = 0", {id}, "0"));
    // A missing lesson gives type 0 and fails the first test, so nothing is inserted for it. OR
    // IGNORE lets a user who has already joined get the same success answer.
    if (type != kMeeting ||
        !context.db.run("INSERT OR IGNORE INTO live_members(live_id, user_id) VALUES(?, ?)",
                        {id, context.userId})) {
        refuse(reply, "There is no such meeting.");
        return;
    }
    reply.getObject("v", true)->setInt("v1", 1);
    reply.setInt("c", kDone);
}

namespace {

// The user ids of a meeting's members, for its creator and its members only.
void meetingMembers(vqJson& args, vqJson& reply, DemoContext& context) {
    const std::string id = args.getString("v1", "");
    const DbRows owner = context.db.select(
        "SELECT owner FROM live_lessons WHERE id = ? AND del = 0 AND live_type = ?", {id, int64_t{kMeeting}});
    // The creator is tested separately because creating a meeting does not by itself add a member
    // row. Callers with no part in it get the same answer as for an unknown id.
    if (owner.empty() || (DemoDatabase::toInt(owner[0][0]) != context.userId && !LiveIsMember(context, id))) {
        refuse(reply, "There is no such meeting.");
        return;
    }
    std::string list;
    for (const DbRow& member : context.db.select(
             "SELECT user_id FROM live_members WHERE live_id = ? ORDER BY user_id LIMIT 5000", {id}))
        list += (list.empty() ? "" : ",") + std::to_string(DemoDatabase::toInt(member[0]));
    auto* v = new vqJson();
    // Members 4 and 9 give {"v1":[4,9]}, and no members give an empty array. The ids pass through
    // toInt first, so only digits, signs and commas can reach the parsed text.
    v->parse(("{\"v1\":[" + list + "]}").c_str());
    reply.setObject("v", v, true);
    reply.setInt("c", kDone);
}

// Ends a lesson's stream for everybody; only its creator may.
void forbidStream(vqJson& args, vqJson& reply, DemoContext& context) {
    const std::string id = args.getString("v1", "");
    const int64_t owner = DemoDatabase::toInt(
        context.db.selectOne("SELECT owner FROM live_lessons WHERE id = ? AND del = 0", {id}, "0"));
    if (owner == 0 || owner != context.userId) {
        refuse(reply, "Only the lesson's creator may stop its stream.");
        return;
    }
    // Once the state is ended, LiveAddStream gives out neither address nor chat room. The current
    // state is not tested, so a lesson that has not started can be ended too; end_t keeps its
    // planned value.
    if (!context.db.run("UPDATE live_lessons SET live_state = ? WHERE id = ?", {int64_t{kEnded}, id})) {
        refuse(reply, "The stream could not be stopped.");
        return;
    }
    reply.getObject("v", true)->setInt("v1", 1);
    reply.setInt("c", kDone);
}

// All three filters share the one array "v1" and are told apart by type: 1 grades, 2 subjects, 3
// states.
void addOption(vqJson* list, int type, int key, const char* text) {
    vqJson* option = new vqJson();
    option->setInt("filter_type", type);
    option->setInt("filter_key", key);
    option->setString("filter_value", text);
    list->appendObjectToArray("v1", option, true);
}

}  // namespace

void LiveFilterKeys(vqJson&, vqJson& reply, DemoContext& context) {
    vqJson* v = reply.getObject("v", true);
    addOption(v, 1, -1, "All grades");
    addOption(v, 1, 3, "Primary 3");
    addOption(v, 1, 7, "Junior 1");
    addOption(v, 2, -1, "All subjects");
    addOption(v, 2, 1, "Maths");
    addOption(v, 2, 2, "Language");
    addOption(v, 2, 3, "Science");
    addOption(v, 3, -1, "All states");
    // The keys 1 to 3 are the live_state values themselves, which the list calls compare with that
    // column.
    addOption(v, 3, 1, "Coming");
    addOption(v, 3, 2, "On air");
    addOption(v, 3, 3, "Ended");
    // A user id without a row reads as role 0, so it gets neither of the two creation flags.
    const int teacher = isTeacher(context) ? 1 : 0;
    vqJson* rights = v->getObject("v2", true);
    rights->setInt("super", 0);
    rights->setInt("newlive", teacher);
    rights->setInt("newmeeting", teacher);
    rights->setInt("isblack", 0);
    reply.setInt("c", kDone);
}

// The calls share one path and are told apart by name. The lambdas fix kind and selection, which a
// handler's three arguments cannot carry.
void AddLiveRoutes(DemoRouter& router) {
    router.addRemoteCall(kPath, "getfilterkey", LiveFilterKeys);
    router.addRemoteCall(kPath, "livelist", [](vqJson& a, vqJson& r, DemoContext& c) {
        listPage(a, r, c, Kind::Lessons, Whose::All);
    });
    router.addRemoteCall(kPath, "mylivelist", [](vqJson& a, vqJson& r, DemoContext& c) {
        listPage(a, r, c, Kind::Lessons, Whose::Mine);
    });
    router.addRemoteCall(kPath, "meetinglist", [](vqJson& a, vqJson& r, DemoContext& c) {
        listPage(a, r, c, Kind::Meetings, Whose::All);
    });
    router.addRemoteCall(kPath, "usermeetinglist", [](vqJson& a, vqJson& r, DemoContext& c) {
        listPage(a, r, c, Kind::Meetings, Whose::Mine);
    });
    router.addRemoteCall(kPath, "meetinglist_patrol", [](vqJson& a, vqJson& r, DemoContext& c) {
        listPage(a, r, c, Kind::Meetings, Whose::Patrolled);
    });
    router.addRemoteCall(kPath, "getLiveinfo",
                         [](vqJson& a, vqJson& r, DemoContext& c) { detail(a, r, c, Kind::Lessons); });
    router.addRemoteCall(kPath, "getmeeting",
                         [](vqJson& a, vqJson& r, DemoContext& c) { detail(a, r, c, Kind::Meetings); });
    router.addRemoteCall(kPath, "del_live", LiveDeleteLesson);
    router.addRemoteCall(kPath, "addmeetinguser", LiveAddMeetingUser);
    router.addRemoteCall(kPath, "get_meetingmember", meetingMembers);
    router.addRemoteCall(kPath, "forbidStream", forbidStream);
    // The path is passed along, so the publishing calls follow if it changes here.
    AddLivePublishRoutes(router, kPath);
}

}  // namespace demo
