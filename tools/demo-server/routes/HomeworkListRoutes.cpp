// The homework lists of pupils and parents: a pupil's homework page by page, one homework whole, how much
// homework each of a parent's children has not answered yet, and a pupil's wrong-question statistics. A
// pupil reads only their own, a parent only their children's; every value is bounded and bound.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"
#include "tools/demo-server/routes/DemoWrongRates.h"

#include <optional>
#include <string>
#include <vector>

namespace demo {
namespace {

// The largest signed 32-bit value, so an id that passes this bound also fits an int.
constexpr int64_t kMaxId = 2147483647;
constexpr int64_t kMaxPageSize = 50;
// With kMaxPageSize this caps the row offset of homeworkPage at (100000 - 1) * 50 = 4999950.
constexpr int64_t kMaxPage = 100000;
constexpr int64_t kMaxDuring = 3;
// Bound as a value in childrenCounts, while kHomeworkSql has the same -1 written into its text;
// the two must change together.
constexpr int64_t kDraft = -1;
constexpr int kTopReaders = 5;

// The pupil a request names, when the signed-in user is that pupil or a parent of theirs.
std::optional<int64_t> Pupil(const DemoRequest& request, DemoContext& context) {
    const auto uid = BoundedNumber(request.param("uid"), 1, kMaxId);
    if (!uid)
        return std::nullopt;
    // The parents table is asked only when the id is not the signed-in user's own.
    const bool mine =
        *uid == context.userId ||
        !context.db
             .selectOne("SELECT 1 FROM parents WHERE parent_id = ? AND child_id = ?", {context.userId, *uid})
             .empty();
    // The role check still matters when the id is the user's own: a teacher who names their own
    // uid passes the test above but is no pupil, and gets nullopt here.
    if (!mine || context.db.selectOne("SELECT 1 FROM users WHERE id = ? AND role = 1", {*uid}).empty())
        return std::nullopt;
    return *uid;
}

// The homework given to the pupil's class, with the pupil's own marks; times as wall-clock seconds.
constexpr const char* kHomeworkSql =
    "SELECT h.id, h.hw_type, h.name, h.owner_id, COALESCE(CAST(strftime('%s', h.start_time) AS INTEGER), 0),"
    " COALESCE(CAST(strftime('%s', h.expire_time) AS INTEGER), 0), h.tag_behf, h.submit_type,"
    " EXISTS(SELECT 1 FROM homework_answers a WHERE a.homework_id = h.id AND a.user_id = ?1),"
    " EXISTS(SELECT 1 FROM homework_reads r WHERE r.homework_id = h.id AND r.user_id = ?1),"
    " EXISTS(SELECT 1 FROM homework_flowers f WHERE f.homework_id = h.id AND f.user_id = ?1),"
    " (SELECT COUNT(*) FROM homework_reads r WHERE r.homework_id = h.id),"
    " (SELECT COUNT(*) FROM homework_answers a WHERE a.homework_id = h.id), h.items"
    " FROM homework h JOIN homework_classes c ON c.homework_id = h.id JOIN users u ON u.class_id = c.class_id"
    " WHERE u.id = ?1 AND h.state <> -1";

// Reads columns 0 to 12 of kHomeworkSql by position, so a column added or moved there must be
// followed here. Column 13, the stored items, is left to homeworkDetail. The object is allocated
// here and not freed; both callers hand it on to the reply's body.
vqJson* HomeworkOf(const DbRow& row) {
    auto* homework = new vqJson();
    homework->setStdString("hw_id", row[0]);
    homework->setInt64("hw_type", DemoDatabase::toInt(row[1]));
    homework->setStdString("hw_name", row[2]);
    homework->setInt64("owner_user", DemoDatabase::toInt(row[3]));
    homework->setInt64("start_time", DemoDatabase::toInt(row[4]));
    homework->setInt64("expire_time", DemoDatabase::toInt(row[5]));
    homework->setInt64("tag_behf", DemoDatabase::toInt(row[6]));
    homework->setInt64("hw_submit_type", DemoDatabase::toInt(row[7]));
    // This and the next two marks come from EXISTS and are 1 or 0 for the pupil bound as ?1.
    homework->setInt64("submitstate", DemoDatabase::toInt(row[8]));
    homework->setInt64("readestate", DemoDatabase::toInt(row[9]));
    homework->setInt64("isRedflower", DemoDatabase::toInt(row[10]));
    homework->setInt64("cnt_read", DemoDatabase::toInt(row[11]));
    homework->setInt64("cnt_submit", DemoDatabase::toInt(row[12]));
    return homework;
}

// "uid", "pagenum" (from 1), "pagesize", "during".
DemoReply homeworkPage(const DemoRequest& request, DemoContext& context) {
    const auto pupil = Pupil(request, context);
    // Checked before the page values, so a stranger is refused the same way whether or not the
    // page is valid.
    if (!pupil)
        return ErrorReply(kResultNotAllowed, "These are not your homework.");
    const auto page = BoundedNumber(request.param("pagenum"), 1, kMaxPage);
    const auto size = BoundedNumber(request.param("pagesize"), 1, kMaxPageSize);
    if (!page || !size || !BoundedNumber(request.param("during"), 0, kMaxDuring))
        return ErrorReply(kResultBadRequest, "The page is not known.");
    vqJson body;
    body.appendArrayNode("data", nullptr);
    // kHomeworkSql uses ?1 for the pupil, so what is appended continues with ?2 and ?3. The id in
    // the ordering settles equal start times; without it, rows with the same time could repeat or
    // go missing between two pages.
    const std::string sql =
        std::string(kHomeworkSql) + " ORDER BY h.start_time DESC, h.id DESC LIMIT ?2 OFFSET ?3";
    // Pages count from 1: page 3 of size 20 skips (3 - 1) * 20 = 40 rows.
    const DbRows rows = context.db.select(sql.c_str(), {*pupil, *size, (*page - 1) * *size});
    for (const DbRow& row : rows)
        body.appendObjectToArray("data", HomeworkOf(row), true);
    return JsonReply(body);
}

// "hw_id", "uid": the homework with its items and its first readers.
DemoReply homeworkDetail(const DemoRequest& request, DemoContext& context) {
    const auto pupil = Pupil(request, context);
    const auto id = BoundedNumber(request.param("hw_id"), 1, kMaxId);
    if (!pupil || !id)
        return ErrorReply(kResultNotAllowed, "This homework is not yours.");
    // The condition extends the WHERE of kHomeworkSql, so the pupil's class and the draft test
    // still apply. A homework of another class gives no row and is answered like one that does not
    // exist.
    const std::string sql = std::string(kHomeworkSql) + " AND h.id = ?2";
    const DbRows rows = context.db.select(sql.c_str(), {*pupil, *id});
    if (rows.empty())
        return ErrorReply(kResultNotFound, "No such homework.");
    vqJson* homework = HomeworkOf(rows[0]);
    vqJson items;
    // The stored text is a bare array, and getArray looks arrays up by name, so it is wrapped
    // first: [{"item_id":1}] becomes {"a":[{"item_id":1}]}. Text that does not parse adds no
    // items, and the rest of the homework is still sent.
    if (items.parse(("{\"a\":" + rows[0][13] + "}").c_str()) && items.getArray("a")) {
        for (vqJsonNode* item : *items.getArray("a")) {
            // Cloned because the parsed nodes belong to the local items, which is gone when the
            // function returns.
            if (vqJson* object = item ? item->getObject() : nullptr)
                homework->appendObjectToArray("item_array", object->clone(), true);
        }
    }
    std::vector<int> readers;
    // Sorted by rowid, which follows the order in which the reads were inserted.
    for (const DbRow& reader :
         context.db.select("SELECT user_id FROM homework_reads WHERE homework_id = ? ORDER BY rowid LIMIT ?",
                           {*id, kTopReaders}))
        readers.push_back(static_cast<int>(DemoDatabase::toInt(reader[0])));
    homework->addIntVector("readtop5", &readers);
    vqJson body;
    body.setObject("data", homework, true);
    return JsonReply(body);
}

// The signed-in parent's children: how much of the homework given to each one's class they have not answered.
DemoReply childrenCounts(const DemoRequest&, DemoContext& context) {
    vqJson body;
    body.appendArrayNode("data", nullptr);
    // Starts from the signed-in user's own rows in parents and takes nothing from the request, so
    // no call to Pupil is needed. A child whose class was given four homeworks that are not
    // drafts, one of them answered, counts 3; a child with nothing open keeps a row with 0.
    const DbRows rows = context.db.select(
        "SELECT p.child_id, (SELECT COUNT(*) FROM homework h JOIN homework_classes c ON c.homework_id = h.id"
        " WHERE c.class_id = u.class_id AND h.state <> ? AND NOT EXISTS (SELECT 1 FROM homework_answers a"
        " WHERE a.homework_id = h.id AND a.user_id = p.child_id)) FROM parents p JOIN users u ON u.id = "
        "p.child_id"
        " WHERE p.parent_id = ? ORDER BY p.child_id",
        {kDraft, context.userId});
    // The names are paired with the selected columns by position: child_id becomes "uid", the
    // count "hw_count".
    AppendRows(&body, "data", rows, {{"uid", DemoColumn::Int}, {"hw_count", DemoColumn::Int}});
    return JsonReply(body);
}

// "class_id" -1 and "uid": the pupil's entry, with the correct rates (percent) of the checked homework in
// order.
DemoReply wrongStatistics(const DemoRequest& request, DemoContext& context) {
    // Handled before Pupil because a request for class 0 goes to another handler, which gets the
    // request whole; the checks below hold only for a single pupil's entry.
    if (request.param("class_id") == "0")
        return HomeworkClassStatistics(request, context);
    const auto pupil = Pupil(request, context);
    if (!pupil || request.param("class_id") != "-1")
        return ErrorReply(kResultNotAllowed, "These are not your statistics.");
    vqJson body;
    body.appendArrayNode("data", nullptr);
    const DbRows rates = context.db.select(
        "SELECT rate, wrong FROM homework_results WHERE user_id = ? ORDER BY homework_id", {*pupil});
    // A pupil without checked homework gets the empty "data", not an entry without rates.
    if (rates.empty())
        return JsonReply(body);
    body.appendObjectToArray("data", WrongRateEntry(*pupil, rates), true);
    return JsonReply(body);
}

}  // namespace

// All four routes are registered with the same Session access. Whose data a user may read is
// decided inside the handlers: through Pupil, or in childrenCounts by the parent id in its query.
void AddHomeworkListRoutes(DemoRouter& router) {
    router.add("GET", "/hw3/rest/hwlist/stuhwlist", DemoAccess::Session, homeworkPage);
    router.add("GET", "/hw3/rest/hwlist/stuhwinfo", DemoAccess::Session, homeworkDetail);
    router.add("POST", "/hw3/rest/parent/GetMychildHwList", DemoAccess::Session, childrenCounts);
    router.add("GET", "/hw3/rest/teacher/list_hw_class_statistic", DemoAccess::Session, wrongStatistics);
}

}  // namespace demo
