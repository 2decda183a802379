// Explanations under the older wrong-question book's questions: read and written by whoever may read the
// question, rated once by the question's pupil or who entered it, deleted by their writer or by them.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/DemoWrongQuestionAccess.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <string>

namespace demo {
namespace {

// Four handlers work on one table, older_wrong_explanations, and the last function binds them to
// their paths. Listing and adding take the question's id and ask DemoWrongQuestionAccess whether
// the session user may read it before they touch its rows. Deleting and rating take the
// explanation's id instead: ReadableExplanation loads the row and makes the same check on its
// question, and Manages then decides the stronger right. Nothing is kept in memory between
// requests.
constexpr int64_t kMaxId = 2147483647;
constexpr int64_t kMaxPageSize = 50;
constexpr size_t kMaxNote = 64 * 1024;

DemoReply list(const DemoRequest& request, DemoContext& context) {
    const auto commId = BoundedNumber(request.param("comm_id"), 1, kMaxId);
    const auto paging = DemoPaging::Of(request, {"page", "page_size", 1, kMaxPageSize});
    if (!commId || !paging)
        return ErrorReply(kResultBadRequest, "The question or the page is not known.");
    if (DemoWrongQuestionAccess(context.db, context.userId).Readable(*commId).empty())
        return ErrorReply(kResultNotFound, "There is no such question for you.");
    vqJson body;
    // The total counts all explanations of the question, not the rows of this page, so the caller
    // can work out how many pages there are.
    body.setInt64("total",
                  DemoDatabase::toInt(context.db.selectOne(
                      "SELECT COUNT(*) FROM older_wrong_explanations WHERE comm_id = ?", {*commId}, "0")));
    // The empty array is set before the rows are added, so a question without explanations still
    // answers with a list.
    body.setEmptyArray("data");
    // Columns and names are paired by position: the first selected column, id, goes out as
    // "ext_id". A change to the SELECT's order needs the same change in the list of names.
    AppendRows(
        &body, "data",
        context.db.select("SELECT id, comm_id, user_id, time_in, tag, score, note FROM "
                          "older_wrong_explanations WHERE comm_id = ? ORDER BY id DESC LIMIT ? OFFSET ?",
                          {*commId, paging->size, paging->offset()}),
        {{"ext_id", DemoColumn::Int},
         {"comm_id", DemoColumn::Int},
         {"user_id", DemoColumn::Int},
         {"time_in", DemoColumn::Int},
         {"tag", DemoColumn::Int},
         {"score", DemoColumn::Int},
         {"note"}});
    return JsonReply(body);
}

DemoReply add(const DemoRequest& request, DemoContext& context) {
    const auto commId = BoundedNumber(request.param("comm_id"), 1, kMaxId);
    const std::string note = request.param("note");
    vqJson parsed;
    // The note is parsed only to prove that it is JSON; the text itself is stored as it came. The
    // length test stands before the parse, so a note of more than 65536 bytes is not parsed at
    // all.
    if (!commId || note.empty() || note.size() > kMaxNote || !parsed.parse(note.c_str()))
        return ErrorReply(kResultBadRequest, "The question or the explanation is not known.");
    if (DemoWrongQuestionAccess(context.db, context.userId).Readable(*commId).empty())
        return ErrorReply(kResultNotFound, "There is no such question for you.");
    if (!context.db.run("INSERT INTO older_wrong_explanations (comm_id, user_id, note, time_in) VALUES "
                        "(?, ?, ?, CAST(strftime('%s', 'now') AS INTEGER))",
                        {*commId, context.userId, note}))
        return ErrorReply(kResultBadRequest, "The explanation was not kept.");
    vqJson body;
    // SQLite gives the id of the latest insert on the connection, so no other insert may come
    // between the two statements.
    body.setInt64("data", DemoDatabase::toInt(context.db.selectOne("SELECT last_insert_rowid()", {}, "0")));
    return JsonReply(body);
}

// The explanation's writer, its question and the question's id; empty when there is none the caller may read.
DbRow ReadableExplanation(const DemoRequest& request, DemoContext& context) {
    const auto extId = BoundedNumber(request.param("ext_id"), 1, kMaxId);
    if (!extId)
        return {};
    const DbRows rows = context.db.select(
        "SELECT id, user_id, comm_id, score FROM older_wrong_explanations WHERE id = ?", {*extId});
    // An unknown explanation and one under a question the caller may not read both give an empty
    // row, so the answers do not tell them apart. In a filled row index 0 is the id, 1 the writer,
    // 2 the question and 3 the score; remove and grade rely on these positions.
    if (rows.empty() ||
        DemoWrongQuestionAccess(context.db, context.userId).Readable(DemoDatabase::toInt(rows[0][2])).empty())
        return {};
    return rows[0];
}

DemoReply remove(const DemoRequest& request, DemoContext& context) {
    const DbRow explanation = ReadableExplanation(request, context);
    if (explanation.empty())
        return ErrorReply(kResultNotFound, "There is no such explanation for you.");
    // The writer passes on the first test; Manages is asked only about other callers.
    if (DemoDatabase::toInt(explanation[1]) != context.userId &&
        !DemoWrongQuestionAccess(context.db, context.userId).Manages(DemoDatabase::toInt(explanation[2])))
        return ErrorReply(kResultNotAllowed,
                          "Only who wrote it or owns the question deletes an explanation.");
    context.db.run("DELETE FROM older_wrong_explanations WHERE id = ?", {explanation[0]});
    return OkReply();
}

DemoReply grade(const DemoRequest& request, DemoContext& context) {
    const DbRow explanation = ReadableExplanation(request, context);
    const auto score = BoundedNumber(request.param("score"), 0, 10);
    if (explanation.empty() || !score)
        return ErrorReply(kResultNotFound, "There is no such explanation or score for you.");
    if (!DemoWrongQuestionAccess(context.db, context.userId).Manages(DemoDatabase::toInt(explanation[2])))
        return ErrorReply(kResultNotAllowed, "Only the question's owner rates its explanations.");
    // A negative score means unrated, and 0 is a real mark: after a 0 a second rating is refused
    // just as after a 10. The insert in add names no score, so a new row starts with the column's
    // default.
    if (DemoDatabase::toInt(explanation[3]) >= 0)
        return ErrorReply(kResultNotAllowed, "This explanation is rated already.");
    context.db.run("UPDATE older_wrong_explanations SET score = ? WHERE id = ?", {*score, explanation[0]});
    return OkReply();
}

}  // namespace

void AddOlderWrongExplanationRoutes(DemoRouter& router) {
    router.add("GET", "/rest/wrong/getexplain.ashx", DemoAccess::Session, list);
    router.add("POST", "/rest/wrong/addexplain.ashx", DemoAccess::Session, add);
    router.add("GET", "/rest/wrong/removeexplain.ashx", DemoAccess::Session, remove);
    router.add("GET", "/rest/wrong/graded.ashx", DemoAccess::Session, grade);
}

}  // namespace demo
