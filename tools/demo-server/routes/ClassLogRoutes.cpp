// The classroom logs and lesson statistics: a teacher's tools post what happened in a lesson of a class
// the teacher teaches ("addtalent"), the class's teachers, pupils and parents page through its logs
// ("gettalent"), their authors take them back ("removetalent"), and the lesson-statistics service
// ("/api/...") tells its time and takes one action at a time about a class the signed-in teacher teaches, for
// the teacher or one of the class's pupils.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/DemoSessions.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace demo {
namespace {

// Serves five routes: three keep, page through and withdraw class logs in class_logs, one tells
// the time and one stores lesson actions in lesson_actions. The handlers that write check the
// input and the caller's rights first, asking the teaching table through TeachesClass, and then
// run one statement with its values bound. A withdrawn log keeps its row: removeLog sets del, and
// both it and listLogs pass over rows so marked. Who may read what is decided inside the SQL of
// listLogs, where the request's filters can only narrow the caller's own logs and those matched by
// kReadableClasses.
constexpr size_t kMaxTitle = 64 * 1024;
constexpr size_t kMaxId = 64;
constexpr int kActionTag = 0x200;
constexpr int kCrashTag = 0x400;
// Each kind is a single bit, which lets listLogs find several kinds with one mask: a filter of
// 0x204 matches logs of kind 0x4 and of kind 0x200. A new kind needs a bit of its own.
constexpr int kKindTags[] = {0x4, 0x8, 0x10, 0x20, 0x100, kActionTag, kCrashTag};
constexpr int kPupilRole = 1;
constexpr int64_t kPageSize = 20;
constexpr int64_t kMaxPageSize = 50;
constexpr int64_t kMaxPageIndex = 10000;
constexpr size_t kMaxClassFilter = 1024;
constexpr int kTeacherRole = 3;

// Ids of 0 or less are refused before the query runs, so a request without a usable class id never
// counts as a taught class.
bool TeachesClass(DemoContext& context, int64_t classId) {
    return classId > 0 && !context.db
                               .selectOne("SELECT 1 FROM teaching WHERE teacher_id = ? AND class_id = ?",
                                          {context.userId, classId})
                               .empty();
}

// Class 0 stands for no class and would match a pupil who is in none, so addAction relies on
// TeachesClass having refused that id first.
bool IsPupilOf(DemoContext& context, int64_t userId, int64_t classId) {
    return !context.db
                .selectOne("SELECT 1 FROM users WHERE id = ? AND class_id = ? AND role = 1",
                           {userId, classId})
                .empty();
}

// A log has exactly one kind, so the tag must equal an entry: 0xC, which is 0x4 and 0x8 together,
// is refused here although listLogs takes it as a filter.
bool IsKindTag(int64_t tag) {
    for (int kind : kKindTags)
        if (tag == kind)
            return true;
    return false;
}

// The length is tested before parsing, so at most 65536 bytes reach the parser. Asking for the
// root array after a successful parse turns away a list such as [1,2].
bool IsObjectText(const std::string& text) {
    if (text.size() > kMaxTitle)
        return false;
    std::unique_ptr<vqJson> json(new vqJson());
    return json->parse(text.c_str()) && json->getArray(nullptr) == nullptr;
}

DemoReply addLog(const DemoRequest& request, DemoContext& context) {
    const int64_t tag = request.intParam("tag");
    const int64_t classId = request.intParam("cls");
    const std::string title = request.param("title");
    if (request.intParam("user_id") != context.userId)
        return ErrorReply(kResultNotAllowed, "A log is posted by its own author.");
    if (!IsKindTag(tag) || !IsObjectText(title) || request.param("content") != "empty")
        return ErrorReply(kResultBadRequest, "The log record is not one the class log keeps.");
    // Actions and crash reports may belong to no class; every other record to a class its author teaches.
    const bool classless = classId == 0 && (tag == kActionTag || tag == kCrashTag);
    // The exemption holds for class id 0 alone: an action sent with class 7 still needs a teacher
    // of class 7.
    if (!classless && !TeachesClass(context, classId))
        return ErrorReply(kResultNotAllowed, "Only a teacher of the class keeps its log.");
    if (!context.db.run(
            "INSERT INTO class_logs (user_id, class_id, tag, type, proxy_user_id, title, in_time) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)",
            {context.userId, classId, tag, request.intParam("type"), request.intParam("proxy_user_id"), title,
             context.sessions.now()}))
        return ErrorReply(kResultBadRequest, "The log record could not be kept.");
    vqJson body;
    body.setInt("result", 0);
    // The new row's id is read back as the author's highest one, so this query has to follow the
    // insert and rests on ids that grow.
    body.setInt64("talent_id", DemoDatabase::toInt(context.db.selectOne(
                                   "SELECT MAX(id) FROM class_logs WHERE user_id = ?", {context.userId})));
    return JsonReply(body);
}

// The classes whose logs the asker reads: those taught, the asker's own and the children's.
constexpr const char* kReadableClasses =
    "class_id IN (SELECT class_id FROM teaching WHERE teacher_id = ?1 "
    "UNION SELECT class_id FROM users WHERE id = ?1 "
    "UNION SELECT u.class_id FROM users u JOIN parents p ON p.child_id = u.id WHERE p.parent_id = ?1)";

// The "class_id" filter, a JSON array of ids; false when it is not one.
bool ReadClassFilter(const std::string& text, std::vector<int>* ids) {
    // An absent filter leaves ids empty, and listLogs then adds no class condition.
    if (text.empty())
        return true;
    if (text.size() > kMaxClassFilter)
        return false;
    std::unique_ptr<vqJson> wrapped(new vqJson());
    // The list is wrapped so that it can be read by key: [3,5] becomes {"ids":[3,5]}. A plain 3
    // also parses, but there is no array under "ids" and it is refused.
    if (!wrapped->parse(("{\"ids\":" + text + "}").c_str()) || wrapped->getArray("ids") == nullptr)
        return false;
    wrapped->getIntVector("ids", ids);
    return true;
}

// The row is read by position, so the order here must stay that of the SELECT in listLogs.
vqJson* LogJson(const DbRow& row) {
    auto* log = new vqJson();
    log->setInt64("talent_id", DemoDatabase::toInt(row[0]));
    log->setInt64("user_id", DemoDatabase::toInt(row[1]));
    log->setInt64("class_id", DemoDatabase::toInt(row[2]));
    log->setInt64("tag", DemoDatabase::toInt(row[3]));
    log->setInt64("type", DemoDatabase::toInt(row[4]));
    log->setInt64("proxy_user_id", DemoDatabase::toInt(row[5]));
    log->setStdString("title", row[6]);
    log->setInt64("in_time", DemoDatabase::toInt(row[7]));
    return log;
}

DemoReply listLogs(const DemoRequest& request, DemoContext& context) {
    std::vector<int> classIds;
    if (!ReadClassFilter(request.param("class_id"), &classIds))
        return ErrorReply(kResultBadRequest, "The class filter is a list of class ids.");
    const int64_t pageSize = request.has("page_size")
                                 ? std::clamp<int64_t>(request.intParam("page_size"), 1, kMaxPageSize)
                                 : kPageSize;
    // Pages count from 1, and a value below that is raised to 1. The upper bounds keep the largest
    // offset at 9999 * 50 = 499950 rows.
    const int64_t pageIndex = std::clamp<int64_t>(request.intParam("page_index"), 1, kMaxPageIndex);
    // The brackets around the OR matter: without them a filter added below would bind to its last
    // part only, and the caller's own logs would escape it. In SQLite a plain ? takes the number
    // after the highest one used, so the first filter becomes ?2, which is the second entry of
    // values.
    std::string sql = std::string(
                          "SELECT id, user_id, class_id, tag, type, proxy_user_id, title, in_time "
                          "FROM class_logs WHERE del = 0 AND (user_id = ?1 OR ") +
                      kReadableClasses + ")";
    DbValues values{context.userId};
    const std::pair<const char*, const char*> filters[] = {
        {"talent_id", " AND id = ?"}, {"user_id", " AND user_id = ?"}, {"type", " AND type = ?"}};
    // Each clause and its value are added together; adding one without the other would shift every
    // later binding. A value of 0 means that the filter is not used.
    for (const auto& [name, clause] : filters) {
        if (request.intParam(name) != 0) {
            sql += clause;
            values.push_back(request.intParam(name));
        }
    }
    if (request.intParam("tag") != 0) {
        sql += " AND (tag & ?) != 0";
        values.push_back(request.intParam("tag"));
    }
    if (!classIds.empty()) {
        sql += " AND class_id IN (";
        for (size_t i = 0; i < classIds.size(); ++i) {
            sql += i == 0 ? "?" : ", ?";
            values.push_back(static_cast<int64_t>(classIds[i]));
        }
        sql += ")";
    }
    // The id breaks ties between logs of the same time, so the order is fixed from page to page.
    // With pages of 20, page 3 skips 40 rows.
    sql += " ORDER BY in_time DESC, id DESC LIMIT ? OFFSET ?";
    values.push_back(pageSize);
    values.push_back((pageIndex - 1) * pageSize);
    vqJson body;
    body.setInt("result", 0);
    body.setEmptyArray("data");
    for (const DbRow& row : context.db.select(sql.c_str(), values))
        body.appendObjectToArray("data", LogJson(row), true);
    return JsonReply(body);
}

DemoReply removeLog(const DemoRequest& request, DemoContext& context) {
    const int64_t talentId = request.intParam("talent_id");
    // The author is fetched as text with an empty default, so a log that does not exist or is
    // already withdrawn differs from one of another author.
    const std::string author =
        context.db.selectOne("SELECT user_id FROM class_logs WHERE id = ? AND del = 0", {talentId}, "");
    if (author.empty())
        return ErrorReply(kResultBadRequest, "There is no such log.");
    if (DemoDatabase::toInt(author) != context.userId)
        return ErrorReply(kResultNotAllowed, "Only its author takes a log back.");
    if (!context.db.run("UPDATE class_logs SET del = 1 WHERE id = ?", {talentId}))
        return ErrorReply(kResultBadRequest, "The log could not be taken back.");
    return OkReply();
}

DemoReply serverTime(const DemoRequest&, DemoContext& context) {
    vqJson body;
    body.setInt("result", 0);
    body.setInt64("data", context.sessions.now());
    return JsonReply(body);
}

// The one action of the body, or null when the body is not an array of exactly one object.
vqJson* OnlyAction(vqJson& body, const std::string& text) {
    if (!body.parse(text.c_str()))
        return nullptr;
    // A null key asks for the root itself, so a body that is a single object rather than an array
    // of one gives no array here.
    std::vector<vqJsonNode*>* actions = body.getArray(nullptr);
    if (actions == nullptr || actions->size() != 1 || actions->front()->kind != vqJsonNode::kObject)
        return nullptr;
    return actions->front()->getObject();
}

DemoReply addAction(const DemoRequest& request, DemoContext& context) {
    vqJson body;
    vqJson* action = OnlyAction(body, request.body);
    if (action == nullptr)
        return ErrorReply(kResultBadRequest, "One action is sent at a time.");
    const std::string lesson = action->getString("LessonId", "");
    const std::string actionId = action->getString("ActionId", "");
    const std::string content = action->getString("Content", "");
    const std::string title = action->getString("Title", "");
    const int64_t classId = action->getInt64("ClassId", 0);
    const int64_t userId = action->getInt64("UserId", 0);
    const int role = action->getInt("UserRole", 0);
    // Content and title have the limit of a log's title, 65536 bytes each, and the two ids 64
    // bytes each; nothing is cut to fit.
    if (lesson.size() > kMaxId || actionId.size() > kMaxId || content.size() > kMaxTitle ||
        title.size() > kMaxTitle)
        return ErrorReply(kResultBadRequest, "The action is too large.");
    if (!TeachesClass(context, classId))
        return ErrorReply(kResultNotAllowed, "Only a teacher of the class reports its lessons.");
    // The role sent must agree with the person: 3 only with the caller's own id, 1 only with a
    // pupil found in this class. Any other role is refused.
    const bool forSelf = role == kTeacherRole && userId == context.userId;
    const bool forPupil = role == kPupilRole && IsPupilOf(context, userId, classId);
    if (!forSelf && !forPupil)
        return ErrorReply(kResultNotAllowed, "The action is not about the teacher or a pupil of the class.");
    // user_id is the person the action is about and posted_by the signed-in teacher, so a pupil's
    // row still shows who sent it.
    if (!context.db.run(
            "INSERT INTO lesson_actions (user_id, class_id, lesson_id, action_id, action_type, "
            "action_subtype, user_role, content, title, start_time, end_time, result_num, posted_by) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {userId, classId, lesson, actionId, action->getInt64("ActionType", 0),
             action->getInt64("ActionSubType", 0), static_cast<int64_t>(role), content, title,
             action->getInt64("StartTime", 0), action->getInt64("EndTime", 0),
             action->getInt64("ActionResultNum", 0), context.userId}))
        return ErrorReply(kResultBadRequest, "The action could not be kept.");
    return OkReply();
}

}  // namespace

// The time is told without a session; the other four handlers depend on context.userId and so are
// registered with DemoAccess::Session.
void AddClassLogRoutes(DemoRouter& router) {
    router.add("POST", "/classtools/rest/blog/addtalent.ashx", DemoAccess::Session, addLog);
    router.add("POST", "/classtools/rest/blog/gettalent.ashx", DemoAccess::Session, listLogs);
    router.add("GET", "/classtools/rest/blog/removetalent.ashx", DemoAccess::Session, removeLog);
    router.add("GET", "/api/Meta/GetServerTime", DemoAccess::Public, serverTime);
    router.add("POST", "/api/Lesson/AddAction", DemoAccess::Session, addAction);
}

}  // namespace demo
