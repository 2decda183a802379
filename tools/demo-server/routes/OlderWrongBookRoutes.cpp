// The older wrong-question book: the questions pupils entered for themselves or that were sent to a class,
// read by the pupil, the pupil's parents and the class's teachers and classmates; collected by whoever may
// read them, sent or copied to a class by its teachers and pupils, deleted by the pupil or who entered them.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/DemoWrongQuestionAccess.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace demo {
namespace {

// The largest signed 32-bit number, used as the upper bound for every id, and for subject numbers,
// that a request may name.
constexpr int64_t kMaxId = 2147483647;
constexpr int64_t kMaxPageSize = 50;
// Bounds both the membership checks made for one request in read and the length of the list handed
// to its query.
constexpr size_t kMaxClasses = 20;

// The "-"-joined class ids; null when one is not a number.
std::optional<std::vector<int64_t>> ClassIds(const std::string& text) {
    // An empty text gives an empty list, not null, and read takes that as no class filter. "12-7"
    // gives 12 and 7, and a trailing dash as in "12-" adds no part.
    std::vector<int64_t> ids;
    std::stringstream parts(text);
    for (std::string part; std::getline(parts, part, '-');) {
        const auto id = BoundedNumber(part, 1, kMaxId);
        // The size is tested before the push, so twenty ids pass and a twenty-first makes the
        // whole list null instead of being cut off. Repeated ids count each time.
        if (!id || ids.size() == kMaxClasses)
            return std::nullopt;
        ids.push_back(*id);
    }
    return ids;
}

DemoReply read(const DemoRequest& request, DemoContext& context) {
    const std::string commText = request.param("comm_id");
    // For the optional filters in this function 0 stands for "not asked for" and null for a
    // malformed value, so a missing parameter and a bad one stay apart. A comm_id that is sent
    // must be at least 1.
    const auto commId = commText.empty() ? std::optional<int64_t>(0) : BoundedNumber(commText, 1, kMaxId);
    // A question asked for by its id is one page of one, whatever page the asker counts from.
    const auto paging = commId && *commId != 0
                            ? std::optional<DemoPaging>(DemoPaging{1, 1})
                            : DemoPaging::Of(request, {"page_index", "page_size", 1, kMaxPageSize});
    const std::string uidText = request.param("uid");
    const auto userId = uidText.empty() ? std::optional<int64_t>(0) : BoundedNumber(uidText, 1, kMaxId);
    const auto classes = ClassIds(request.param("cls"));
    const std::string courseText = request.param("course");
    const std::string stateText = request.param("state");
    // Here 0 may also be sent, and like a missing parameter it switches the filter off. The same
    // holds for state below.
    const auto course = courseText.empty() ? std::optional<int64_t>(0) : BoundedNumber(courseText, 0, kMaxId);
    const auto state = stateText.empty() ? std::optional<int64_t>(0) : BoundedNumber(stateText, 0, 3);
    // All the optionals are tested before any is used; the dereferences further down depend on
    // this.
    if (!paging || !userId || !classes || !course || !state || !commId)
        return ErrorReply(kResultBadRequest, "The range, the filters or the page are not known.");
    const DemoWrongQuestionAccess access(context.db, context.userId);
    if (*userId != 0 && !access.MaySeeUser(*userId))
        return ErrorReply(kResultNotAllowed, "You may not see this user's wrong questions.");
    // One class the caller is not in refuses the whole request; it is not quietly dropped from the
    // list.
    for (int64_t classId : *classes)
        if (!access.InClass(classId))
            return ErrorReply(kResultNotAllowed, "This is not your class.");
    vqJson body;
    // Set before the early returns, so an answer without questions still carries "data" as an
    // empty array.
    body.setEmptyArray("data");
    // One question asked for by its id comes to whoever may read it, whatever the range.
    if (*commId != 0 && access.Readable(*commId).empty())
        return JsonReply(body);
    // Only own and class ranges hold questions here: favourites, grades, help requests and areas are empty.
    if (*userId == 0 && classes->empty() && *commId == 0)
        return JsonReply(body);
    // Classes 12 and 7 become "12,7", which the query wraps into the JSON array "[12,7]" for
    // json_each. This lets a list of varying length be bound as one parameter, so the SQL text
    // stays the same.
    std::string classList;
    for (int64_t classId : *classes)
        classList += (classList.empty() ? "" : ",") + std::to_string(classId);
    // Each filter is a pair such as (? = 0 OR ext_state = ?) with the same value bound twice:
    // state 0 makes the first half true for every row, state 2 leaves only rows with ext_state 2.
    // The class filter does the same with the empty text. Filters are joined by AND, so a user
    // together with classes gives only that user's questions in those classes. The first subquery
    // yields the caller's own collection entry, or 0 when there is none.
    const std::string sql =
        "SELECT q.comm_id, q.user_id, q.proxy_user_id, q.class_id, q.school_id, q.course, q.ext_state, "
        "q.common_type, q.in_time, q.content, COALESCE((SELECT c.id FROM older_wrong_collections c WHERE "
        "c.comm_id = "
        "q.comm_id AND c.user_id = ?), 0), (SELECT COUNT(*) FROM older_wrong_replies r WHERE r.comm_id = "
        "q.comm_id) "
        "FROM older_wrong_questions q WHERE (? = 0 OR user_id = ?) AND (? = "
        "'' OR class_id IN "
        "(SELECT value FROM json_each('[' || ? || ']'))) AND (? = 0 OR course = ?) AND (? = 0 OR ext_state = "
        "?) AND (? = 0 OR q.comm_id = ?) "
        "ORDER BY comm_id DESC LIMIT ? OFFSET ?";
    // The values follow the order of the question marks: the caller for the collection subquery
    // first, then the doubled filters, then size and offset. The names below match the selected
    // columns by position, so a column added to the query needs its name at the same place here.
    AppendRows(&body, "data",
               context.db.select(sql.c_str(),
                                 {context.userId, *userId, *userId, classList, classList, *course, *course,
                                  *state, *state, *commId, *commId, paging->size, paging->offset()}),
               {{"comm_id", DemoColumn::Int},
                {"user_id", DemoColumn::Int},
                {"proxy_user_id", DemoColumn::Int},
                {"class_id", DemoColumn::Int},
                {"school_id", DemoColumn::Int},
                {"course", DemoColumn::Int},
                {"ext_state", DemoColumn::Int},
                {"common_type", DemoColumn::Int},
                {"in_time", DemoColumn::Int},
                {"content"},
                {"my_id", DemoColumn::Int},
                {"cnt_comment", DemoColumn::Int}});
    return JsonReply(body);
}

DemoReply collect(const DemoRequest& request, DemoContext& context) {
    const auto commId = BoundedNumber(request.param("id"), 1, kMaxId);
    if (!commId)
        return ErrorReply(kResultBadRequest, "The question is named by its id.");
    // A question that does not exist and one the caller may not read get the same answer.
    if (DemoWrongQuestionAccess(context.db, context.userId).Readable(*commId).empty())
        return ErrorReply(kResultNotFound, "There is no such question for you.");
    // OR IGNORE skips a row that would break a uniqueness constraint without raising an error. The
    // entry's id is therefore read back by user and question instead of being taken from the
    // insert.
    context.db.run("INSERT OR IGNORE INTO older_wrong_collections (user_id, comm_id) VALUES (?, ?)",
                   {context.userId, *commId});
    vqJson body;
    // The id of the collection entry, not of the question, and "0" if no entry is found. It is the
    // id that deleteComm expects with range 2.
    body.setStdString("Msg",
                      context.db.selectOne("SELECT id FROM older_wrong_collections WHERE user_id = ? AND "
                                           "comm_id = ?",
                                           {context.userId, *commId}, "0"));
    return JsonReply(body);
}

// A collection entry of the caller (range 2), or a question the caller entered or is the pupil of.
DemoReply deleteComm(const DemoRequest& request, DemoContext& context) {
    // The same parameter names two different things: an older_wrong_collections id when range is
    // 2, otherwise the comm_id of a question.
    const auto id = BoundedNumber(request.param("id"), 1, kMaxId);
    if (!id)
        return ErrorReply(kResultBadRequest, "The question is named by its id.");
    if (request.param("range") == "2") {
        // The owner is checked here because the DELETE below goes by the entry's id alone.
        if (context.db
                .selectOne("SELECT 1 FROM older_wrong_collections WHERE id = ? AND user_id = ?",
                           {*id, context.userId})
                .empty())
            return ErrorReply(kResultNotFound, "This is not one of your favourites.");
        context.db.run("DELETE FROM older_wrong_collections WHERE id = ?", {*id});
        return OkReply();
    }
    if (!DemoWrongQuestionAccess(context.db, context.userId).Manages(*id))
        return ErrorReply(kResultNotAllowed, "Only the pupil or who entered it deletes a question.");
    // The rows that refer to the question go first and the question itself last. The && chain
    // stops at the first statement that fails and passes false on as the result of the
    // transaction's function. It counts on a DELETE that matches no row being a success, since a
    // question may have no comments or collections.
    const bool removed = context.db.transaction([&] {
        return context.db.run("DELETE FROM older_wrong_collections WHERE comm_id = ?", {*id}) &&
               context.db.run("DELETE FROM older_wrong_replies WHERE comm_id = ?", {*id}) &&
               context.db.run("DELETE FROM older_wrong_explanations WHERE comm_id = ?", {*id}) &&
               context.db.run("DELETE FROM older_wrong_questions WHERE comm_id = ?", {*id});
    });
    return removed ? OkReply() : ErrorReply(kResultBadRequest, "The question was not deleted.");
}

// The status, reason or subject of a question, changed by its pupil or who entered it.
DemoReply changeField(const DemoRequest& request, DemoContext& context, const char* name, const char* column,
                      int64_t low, int64_t high) {
    // The bounds come from the caller, so each of the three setters below decides which values its
    // column may hold; name is the request parameter and column the database column.
    const auto id = BoundedNumber(request.param("id"), 1, kMaxId);
    const auto value = BoundedNumber(request.param(name), low, high);
    if (!id || !value)
        return ErrorReply(kResultBadRequest, "The question or the value is not known.");
    if (!DemoWrongQuestionAccess(context.db, context.userId).Manages(*id))
        return ErrorReply(kResultNotAllowed, "Only the pupil or who entered it changes a question.");
    // A column name cannot be bound as a parameter, so it is joined into the text. It must stay a
    // fixed literal, as it is in the setters below, and never come from the request; the value and
    // the id are bound.
    const std::string sql =
        std::string("UPDATE older_wrong_questions SET ") + column + " = ? WHERE comm_id = ?";
    return context.db.run(sql.c_str(), {*value, *id})
               ? OkReply()
               : ErrorReply(kResultBadRequest, "The change was not kept.");
}

// Starts at 1 because read takes state 0 as "any state": a question stored with 0 could not be
// picked out by that filter.
DemoReply setState(const DemoRequest& request, DemoContext& context) {
    return changeField(request, context, "state", "ext_state", 1, 3);
}

// The same range that add accepts for its "type" parameter; both end up in common_type.
DemoReply setReason(const DemoRequest& request, DemoContext& context) {
    return changeField(request, context, "type", "common_type", 0, 5);
}

// Starts at 1, while add also accepts 0, so a subject of 0 can be given on entry but not set
// afterwards.
DemoReply setCourse(const DemoRequest& request, DemoContext& context) {
    return changeField(request, context, "course", "course", 1, kMaxId);
}

// Whom a new question may go to: a class of the caller's (taught or attended), or the caller or a child of
// theirs. Answers the question's pupil and class, or nothing.
std::optional<std::pair<int64_t, int64_t>> AddTarget(const DemoRequest& request, DemoContext& context) {
    // A class takes precedence: with class_id 12 the user_id parameter is not looked at and the
    // answer is the caller and 12. Without a class, or with class_id 0, user_id 9 gives 9 and 0,
    // where 0 means no class.
    const std::string classText = request.param("class_id");
    const auto classId = classText.empty() ? std::optional<int64_t>(0) : BoundedNumber(classText, 0, kMaxId);
    if (!classId)
        return std::nullopt;
    if (*classId > 0) {
        // One row from either half is enough: the first finds a teacher of the class, the second a
        // pupil whose own class it is. A parent does not qualify through a child's class.
        const bool member = !context.db
                                 .selectOne(
                                     "SELECT 1 FROM teaching WHERE teacher_id = ? AND class_id = ? UNION "
                                     "SELECT 1 FROM users WHERE id = ? AND class_id = ?",
                                     {context.userId, *classId, context.userId, *classId})
                                 .empty();
        return member ? std::optional(std::pair(context.userId, *classId)) : std::nullopt;
    }
    const auto userId = BoundedNumber(request.param("user_id"), 1, kMaxId);
    if (!userId)
        return std::nullopt;
    // The parents table is asked only when the named user is not the caller.
    const bool own = *userId == context.userId ||
                     !context.db
                          .selectOne("SELECT 1 FROM parents WHERE parent_id = ? AND child_id = ?",
                                     {context.userId, *userId})
                          .empty();
    return own ? std::optional(std::pair(*userId, int64_t{0})) : std::nullopt;
}

// A new question, or one copied to a class, entered by the caller.
DemoReply add(const DemoRequest& request, DemoContext& context) {
    // Counted in bytes, as size() does, so text outside ASCII reaches the limit with fewer
    // characters.
    constexpr size_t kMaxContent = 64 * 1024;
    const auto course = BoundedNumber(request.param("course"), 0, kMaxId);
    const auto type = BoundedNumber(request.param("type"), 0, 5);
    const std::string stateText = request.param("state");
    // A question sent without a status starts at 1; a status that is sent has the same range as in
    // setState.
    const auto state = stateText.empty() ? std::optional<int64_t>(1) : BoundedNumber(stateText, 1, 3);
    const std::string content = request.param("content");
    // Serves only to test that the content is JSON. The text is stored exactly as it was received,
    // and parsing comes last in the condition below, after the size has been checked.
    vqJson parsed;
    if (!course || !type || !state || content.empty() || content.size() > kMaxContent ||
        !parsed.parse(content.c_str()))
        return ErrorReply(kResultBadRequest,
                          "The subject, the reason, the status or the question are not known.");
    const auto target = AddTarget(request, context);
    if (!target)
        return ErrorReply(kResultNotAllowed, "Questions go to your own classes, yourself or your children.");
    const auto [userId, classId] = *target;
    // The school is derived and not taken from the request: from the target class if there is one,
    // else from the pupil's own class. The LEFT JOIN keeps a pupil without a class in the result,
    // and COALESCE turns the missing school into 0.
    const std::string school =
        classId > 0 ? context.db.selectOne("SELECT school_id FROM classes WHERE id = ?", {classId}, "0")
                    : context.db.selectOne(
                          "SELECT COALESCE(c.school_id, 0) FROM users u LEFT JOIN classes c ON "
                          "c.id = u.class_id WHERE u.id = ?",
                          {userId}, "0");
    // user_id is the pupil and proxy_user_id the caller. When parent 5 enters a question for child
    // 9, the row holds 9 and 5; for a class question or one's own, both are the caller. strftime
    // yields text, hence the cast to whole Unix seconds.
    if (!context.db.run(
            "INSERT INTO older_wrong_questions (user_id, proxy_user_id, class_id, school_id, course, "
            "ext_state, common_type, in_time, content) VALUES (?, ?, ?, ?, ?, ?, ?, "
            "CAST(strftime('%s', 'now') AS INTEGER), ?)",
            {userId, context.userId, classId, DemoDatabase::toInt(school), *course, *state, *type, content}))
        return ErrorReply(kResultBadRequest, "The question was not kept.");
    return OkReply();
}

// Comments of the older book (app 1032); the first-design homework (app 1044) keeps its own.
std::optional<int64_t> CommentedQuestion(const DemoRequest& request, DemoContext& context,
                                         const char* idName) {
    // The parameter's name varies by route: listing and writing send the question as "id",
    // deleting sends it as "topic_id".
    const auto commId = BoundedNumber(request.param(idName), 1, kMaxId);
    // The order matters: the id is dereferenced only after it is known to be valid. A different
    // app, a bad id and an unreadable question all give null, and callers answer them alike.
    if (request.param("app_id") != "1032" || !commId ||
        DemoWrongQuestionAccess(context.db, context.userId).Readable(*commId).empty())
        return std::nullopt;
    return commId;
}

DemoReply listReplies(const DemoRequest& request, DemoContext& context) {
    // Handed over before any parameter is read, so an id of the other app is not looked up in this
    // book's tables.
    if (request.param("app_id") == "1044")
        return HomeworkV1ListReplies(request, context);
    const auto commId = CommentedQuestion(request, context, "id");
    const auto paging = DemoPaging::Of(request, {"page", "page_size", 1, kMaxPageSize});
    if (!commId || !paging)
        return ErrorReply(kResultNotFound, "There is no such question for you.");
    vqJson body;
    // Counts all comments of the question and not just this page: with 120 comments and a page
    // size of 50, totals is 120 while the list holds at most 50.
    body.setInt64("totals",
                  DemoDatabase::toInt(context.db.selectOne(
                      "SELECT COUNT(*) FROM older_wrong_replies WHERE comm_id = ?", {*commId}, "0")));
    body.setEmptyArray("list");
    // Newest first by id. The writer's user_id goes out under the name reply_user.
    AppendRows(
        &body, "list",
        context.db.select("SELECT id, reply_tm, user_id, body, session_user FROM older_wrong_replies WHERE "
                          "comm_id = ? ORDER BY id DESC LIMIT ? OFFSET ?",
                          {*commId, paging->size, paging->offset()}),
        {{"reply_id", DemoColumn::Int},
         {"reply_tm", DemoColumn::Int},
         {"reply_user", DemoColumn::Int},
         {"body"},
         {"session_user", DemoColumn::Int}});
    return JsonReply(body);
}

DemoReply newReply(const DemoRequest& request, DemoContext& context) {
    if (request.param("app_id") == "1044")
        return HomeworkV1NewReply(request, context);
    constexpr size_t kMaxBody = 2048;
    const auto commId = CommentedQuestion(request, context, "id");
    const auto sessionUser = BoundedNumber(request.param("session_user"), 0, kMaxId);
    const std::string text = request.param("body");
    // Access is settled before the text is judged, so an unreadable question is answered as not
    // found even when the comment is empty or too long.
    if (!commId || !sessionUser)
        return ErrorReply(kResultNotFound, "There is no such question for you.");
    if (text.empty() || text.size() > kMaxBody)
        return ErrorReply(kResultBadRequest, "A comment holds some text, at most 2 KB.");
    return context.db.run(
               "INSERT INTO older_wrong_replies (comm_id, user_id, session_user, body, reply_tm) VALUES "
               "(?, ?, ?, ?, CAST(strftime('%s', 'now') AS INTEGER))",
               {*commId, context.userId, *sessionUser, text})
               ? OkReply()
               : ErrorReply(kResultBadRequest, "The comment was not kept.");
}

// The comment's writer, or the question's pupil or who entered it.
DemoReply deleteReply(const DemoRequest& request, DemoContext& context) {
    if (request.param("app_id") == "1044")
        return HomeworkV1DeleteReply(request, context);
    const auto commId = CommentedQuestion(request, context, "topic_id");
    const auto replyId = BoundedNumber(request.param("reply_id"), 1, kMaxId);
    if (!commId || !replyId)
        return ErrorReply(kResultNotFound, "There is no such comment for you.");
    // The join ties the comment to the question whose readability was just checked. A reply_id
    // that belongs to another question finds no row and is refused, even if the caller wrote it.
    if (context.db
            .selectOne(
                "SELECT 1 FROM older_wrong_replies r JOIN older_wrong_questions q ON q.comm_id = r.comm_id "
                "WHERE r.id = ? AND r.comm_id = ? AND (r.user_id = ? OR q.user_id = ? OR q.proxy_user_id = "
                "?)",
                {*replyId, *commId, context.userId, context.userId, context.userId})
            .empty())
        return ErrorReply(kResultNotAllowed, "Only who wrote it or owns the question deletes a comment.");
    // The id alone is enough here, because the query above has matched it to the question and to
    // the caller's right to delete.
    context.db.run("DELETE FROM older_wrong_replies WHERE id = ?", {*replyId});
    return OkReply();
}

}  // namespace

// The handlers have internal linkage, so they are reached from outside only through this table.
// They take the caller from context.userId, which is why each route is registered with Session
// access. The three reply routes serve both app 1032 and app 1044.
void AddOlderWrongBookRoutes(DemoRouter& router) {
    router.add("POST", "/rest/wrong/read.ashx", DemoAccess::Session, read);
    router.add("GET", "/rest/wrong/collect.ashx", DemoAccess::Session, collect);
    router.add("GET", "/rest/common/deletecomm.ashx", DemoAccess::Session, deleteComm);
    router.add("POST", "/rest/wrong/add.ashx", DemoAccess::Session, add);
    router.add("GET", "/rest/wrong/setstate.ashx", DemoAccess::Session, setState);
    router.add("GET", "/rest/common/modifycommtype.ashx", DemoAccess::Session, setReason);
    router.add("GET", "/rest/wrong/setcourse.ashx", DemoAccess::Session, setCourse);
    router.add("GET", "/rest/common/listreply.ashx", DemoAccess::Session, listReplies);
    router.add("POST", "/rest/common/newreply.ashx", DemoAccess::Session, newReply);
    router.add("GET", "/rest/mbs/del_reply.ashx", DemoAccess::Session, deleteReply);
}

}  // namespace demo
