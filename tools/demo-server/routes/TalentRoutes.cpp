// The talent service: works of pupils listed by class, school, area, author, type, grade range and award
// ("gettalent"), published by a pupil, a parent for a child or a teacher for a class ("addtalent"),
// deleted ("removetalent"), awarded ("setaward" after a red flower, "give_gift" of subid 1033) and moved
// to another kind ("uptype"). Every route needs a session; the class feed reads a class's works from the
// same list ("data"."list").

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoClassSpaceCalls.h"
#include "tools/demo-server/routes/DemoDocuments.h"
#include "tools/demo-server/routes/DemoRoutes.h"
#include "tools/demo-server/routes/DemoTalentWorks.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace demo {
namespace {

using namespace DemoClassSpaceCalls;

constexpr int kTalentApp = 1033;
constexpr int kGiftDone = 200;
constexpr int kGiftRefused = 600;
constexpr size_t kMaxContentBytes = 64u << 10;
constexpr size_t kMaxSubKeyBytes = 80;
constexpr int64_t kMaxId = INT32_MAX;
bool IsWorkType(int64_t type) {
    return (type >= 101 && type <= 112) || type == 199;
}

bool teaches(DemoContext& context, int64_t classId) {
    return !context.db
                .selectOne("SELECT 1 FROM teaching WHERE teacher_id = ? AND class_id = ?",
                           {context.userId, classId})
                .empty();
}

bool isParentOf(DemoContext& context, int64_t childId) {
    return !context.db
                .selectOne("SELECT 1 FROM parents WHERE parent_id = ? AND child_id = ?",
                           {context.userId, childId})
                .empty();
}

// The clock reading of a stored time counted as if it were UTC, as the talent service sends "in_time".
struct Filter {
    std::string where;
    DbValues values;
    void add(const char* condition, DbValue value) {
        where += condition;
        values.push_back(std::move(value));
    }
};

// Each filter the request names, as a fixed condition with its bound value; nullopt for a value that is no
// number in range.
std::optional<Filter> filterOf(const DemoRequest& request) {
    struct Field {
        const char* name;
        const char* condition;
    };
    static constexpr Field kFields[] = {
        {"type", " AND t.type = ?"},
        {"user_id", " AND t.user_id = ?"},
        {"class_id", " AND t.class_id = ?"},
        {"school_id", " AND c.school_id = ?"},
        {"talent_id", " AND t.id = ?"},
        {"county", " AND s.county = ?"},
        {"city", " AND s.city = ?"},
        {"province", " AND s.province = ?"},
        {"start_grade_id", " AND c.grade >= ?"},
        {"end_grade_id", " AND c.grade <= ?"},
    };
    Filter filter;
    for (const Field& field : kFields) {
        if (!request.has(field.name))
            continue;
        const std::optional<int64_t> value = BoundedNumber(request.param(field.name), 0, kMaxId);
        if (!value)
            return std::nullopt;
        filter.add(field.condition, *value);
    }
    if (request.has("award")) {
        if (request.param("award") != "1")
            return std::nullopt;
        filter.where += " AND t.is_award = 1";
    }
    return filter;
}

// The works of the filter, newest first, a page at a time. Everyone signed in sees the show; a class's
// works are listed to its members only, as the class feed shows them.
DemoReply listWorks(const DemoRequest& request, DemoContext& context) {
    if (request.has("class_id") && !IsMember(context, request.intParam("class_id")) &&
        context.db
            .selectOne("SELECT 1 FROM parents p JOIN users u ON u.id = p.child_id WHERE p.parent_id = ? "
                       "AND u.class_id = ?",
                       {context.userId, request.intParam("class_id")})
            .empty())
        return ErrorReply(kResultNotAllowed, "Only the class's members see its art-show works.");
    const std::optional<DemoPaging> paging =
        DemoPaging::Of(request, {"page_index", "page_size", 1, DemoPaging::kMaxPageSize});
    std::optional<Filter> filter = filterOf(request);
    if (!paging)
        return DemoPaging::Refusal();
    if (!filter)
        return ErrorReply(kResultBadRequest, "A filter is a number.");
    // The paging bounds are numbers checked here, written into the statement as such.
    const std::string sql = std::string("SELECT ") + kTalentWorkColumns + " FROM " + kTalentWorkTables +
                            " WHERE t.del = 0 AND t.content <> ''" +
                            filter->where + " ORDER BY t.id DESC LIMIT " + std::to_string(paging->size) +
                            " OFFSET " + std::to_string(paging->offset());
    vqJson body;
    body.setInt("result", 0);
    vqJson* data = body.getObject("data", true);
    data->setEmptyArray("list");
    data->setEmptyArray("ut");
    for (const DbRow& row : context.db.select(sql.c_str(), filter->values)) {
        data->appendObjectToArray("list", TalentWorkJson(row, context.baseUrl), true);
        data->appendObjectToArray("ut", TalentWorkJson(row, context.baseUrl), true);
    }
    return JsonReply(body);
}

struct Work {
    int64_t id = 0;
    int64_t author = 0;
    int64_t proxy = 0;
    int64_t classId = 0;
    int64_t type = 0;
};

std::optional<Work> findWork(DemoContext& context, int64_t id) {
    const DbRows rows = context.db.select(
        "SELECT id, user_id, proxy_user_id, class_id, type FROM talent WHERE id = ? AND del = 0", {id});
    if (rows.empty())
        return std::nullopt;
    return Work{DemoDatabase::toInt(rows[0][0]), DemoDatabase::toInt(rows[0][1]),
                DemoDatabase::toInt(rows[0][2]), DemoDatabase::toInt(rows[0][3]),
                DemoDatabase::toInt(rows[0][4])};
}

DemoReply done() {
    vqJson body;
    body.setInt("result", 0);
    return JsonReply(body);
}

// The author, the parent who published it or who is the author's parent, a teacher of its class, and the
// show's platform-wide managers delete a work.
DemoReply removeWork(const DemoRequest& request, DemoContext& context) {
    const std::optional<Work> work = findWork(context, request.intParam("talent_id"));
    if (!work)
        return ErrorReply(kResultNotAllowed, "There is no such work.");
    if (work->author != context.userId && work->proxy != context.userId &&
        !isParentOf(context, work->author) && !teaches(context, work->classId) &&
        !HasPlatformWidePower(context, kTalentApp))
        return ErrorReply(kResultNotAllowed, "Only its author or a teacher of the class deletes a work.");
    context.db.run("UPDATE talent SET del = 1 WHERE id = ?", {work->id});
    return done();
}

bool mayAward(DemoContext& context, const Work& work) {
    return work.author != context.userId &&
           (teaches(context, work.classId) || HasPlatformWidePower(context, kTalentApp));
}

// "talent_id", "detail" the giver (the asker), "type" 1: marks a work awarded once its flower was given.
DemoReply awardWork(const DemoRequest& request, DemoContext& context) {
    const std::optional<Work> work = findWork(context, request.intParam("talent_id"));
    if (!work || request.intParam("detail") != context.userId || request.param("type") != "1")
        return ErrorReply(kResultBadRequest, "An award names a work, its giver and type 1.");
    if (!mayAward(context, *work))
        return ErrorReply(kResultNotAllowed, "The class's teachers award the works of others.");
    if (context.db
            .selectOne("SELECT 1 FROM talent_flowers WHERE work_id = ? AND giver_id = ?",
                       {work->id, context.userId})
            .empty())
        return ErrorReply(kResultNotAllowed, "A red flower comes before the award.");
    context.db.run("UPDATE talent SET is_award = 1 WHERE id = ?", {work->id});
    return done();
}

// "talent_id", "type": the show's platform-wide managers move a work to another kind.
DemoReply moveWork(const DemoRequest& request, DemoContext& context) {
    const std::optional<Work> work = findWork(context, request.intParam("talent_id"));
    const std::optional<int64_t> type = BoundedNumber(request.param("type"), 101, 199);
    if (!work || !type || !IsWorkType(*type))
        return ErrorReply(kResultBadRequest, "A move names a work and a kind.");
    if (!HasPlatformWidePower(context, kTalentApp))
        return ErrorReply(kResultNotAllowed, "Only the show's managers move works.");
    context.db.run("UPDATE talent SET type = ? WHERE id = ?", {*type, work->id});
    return done();
}

// "content" the work's JSON, "type" its kind, "user_id" the author (the asker or a child of the asker),
// "proxy_user_id" the asker when publishing for a child, "cls" a class of the asker.
DemoReply addWork(const DemoRequest& request, DemoContext& context) {
    const std::string content = request.param("content");
    const std::optional<int64_t> type = BoundedNumber(request.param("type"), 101, 199);
    vqJson parsed;
    if (content.empty() || content.size() > kMaxContentBytes || !parsed.parse(content.c_str()) || !type ||
        !IsWorkType(*type) || std::string(parsed.getString("name", "")).empty())
        return ErrorReply(kResultBadRequest, "A work has a kind and content with a title.");
    const int64_t author = request.has("user_id") ? request.intParam("user_id") : context.userId;
    const bool forChild = author != context.userId;
    if (forChild && (!isParentOf(context, author) || request.intParam("proxy_user_id") != context.userId))
        return ErrorReply(kResultNotAllowed, "Works are published for oneself or one's own child.");
    int64_t classId = 0;
    if (request.has("cls")) {
        classId = request.intParam("cls");
        if (!IsMember(context, classId))
            return ErrorReply(kResultNotAllowed, "Works are published to one's own classes.");
    } else {
        classId = DemoDatabase::toInt(
            context.db.selectOne("SELECT class_id FROM users WHERE id = ?", {author}, "0"));
    }
    const std::string title = parsed.getString("name", "");
    if (!context.db.run(
            "INSERT INTO talent (user_id, proxy_user_id, title, create_time, class_id, type, content) "
            "VALUES (?, ?, ?, datetime('now', 'localtime'), ?, ?, ?)",
            {author, forChild ? context.userId : int64_t{0}, title, classId, *type, content}))
        return ErrorReply(kResultBadRequest, "The work could not be stored.");
    vqJson body;
    body.setInt("result", 0);
    body.setInt64("talent_id",
                  DemoDatabase::toInt(context.db.selectOne("SELECT last_insert_rowid()", {}, "0")));
    return JsonReply(body);
}

void refuse(vqJson& reply, const char* message) {
    reply.setInt("c", kGiftRefused);
    reply.setString("msg", message);
}

}  // namespace

// One red flower of the giver for a work of another user: "dest_user" its author, "subkey" the work's link.
void GiveTalentFlower(vqJson& args, vqJson& reply, DemoContext& context) {
    const std::string subKey = args.getString("subkey", "");
    long long talentId = 0;
    if (args.getInt("gift_id", 0) != 1 || args.getInt("gift_num", 0) != 1 ||
        subKey.size() > kMaxSubKeyBytes ||
        std::sscanf(subKey.c_str(), "vqshell://artshow?id=%lld", &talentId) != 1) {
        refuse(reply, "A talent-show flower is one flower for one work.");
        return;
    }
    const std::optional<Work> work = findWork(context, talentId);
    if (!work || work->author != args.getInt64("dest_user", 0)) {
        refuse(reply, "There is no such work of that author.");
        return;
    }
    if (!mayAward(context, *work)) {
        refuse(reply, "Flowers go from the class's teachers to others' works.");
        return;
    }
    if (!context.db.run("INSERT OR IGNORE INTO talent_flowers (work_id, giver_id) VALUES (?, ?)",
                        {work->id, context.userId})) {
        refuse(reply, "The flower could not be given.");
        return;
    }
    reply.setInt("c", kGiftDone);
    reply.setString("msg", "");
    reply.setChildInt("v", "v1", 1);
}

void AddTalentRoutes(DemoRouter& router) {
    router.add("POST", "/rest/talent/gettalent.ashx", DemoAccess::Session, listWorks);
    router.add("POST", "/rest/talent/addtalent.ashx", DemoAccess::Session, addWork);
    router.add("GET", "/rest/talent/removetalent.ashx", DemoAccess::Session, removeWork);
    router.add("GET", "/rest/talent/setaward.ashx", DemoAccess::Session, awardWork);
    router.add("GET", "/rest/talent/uptype", DemoAccess::Session, moveWork);
}

}  // namespace demo
