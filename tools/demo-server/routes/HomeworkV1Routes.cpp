// The first-design homework service ("/hw2/"): the homework a teacher sent and its detail, the homework a
// pupil (or a parent for each child) received, the pupil's handed-in answers, and marking it read, handing
// it in, marking an unkeyed answer and confirming it, a teacher's new homework, and the pupils whose parents get it by text message. A pupil acts only for himself, a parent only for his children, a teacher reads
// only what he sent or what his classes received; every value is bounded and bound.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoDocuments.h"
#include "tools/demo-server/routes/DemoRoutes.h"
#include "tools/demo-server/routes/HomeworkV1WrongRoutes.h"

#include <algorithm>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace demo {
namespace {

// Keeps one row per homework and one receiver row per pupil it reached; the receiver row holds the
// pupil's read, submit and approve times, where 0 means not yet, and his answers as JSON text.
// NewHomework creates both kinds of row, then Stamp, Submit and MarkAnswer change the receiver
// row, and the list and view handlers count over it. Requests about one pupil's row mostly pass
// through ReceiverOf, which returns the checked key of that row for the later SQL.
// AddHomeworkV1Routes registers the handlers and calls the functions that add the comment,
// statistics and wrong-item routes.
constexpr int64_t kMaxId = 2147483647;
constexpr size_t kMaxHomeworkId = 64;
constexpr size_t kMaxAnswersBytes = 1u << 20;
constexpr size_t kMaxAnswers = 200;
constexpr int kMaxPageSize = 50;
constexpr int kNotYours = 30001;

// The local-time seconds the service sends.
int64_t Now() {
    // std::time counts seconds from the epoch, so the value does not shift with the time zone of
    // the machine.
    return static_cast<int64_t>(std::time(nullptr));
}

// Checks only that the id is present and not too long; whether such a homework exists is left to
// the caller's query.
std::optional<std::string> HomeworkId(const DemoRequest& request) {
    std::string id = request.param("hw_id");
    if (id.empty() || id.size() > kMaxHomeworkId)
        return std::nullopt;
    return id;
}

bool IsParentOf(DemoContext& context, int64_t child) {
    return !context.db
                .selectOne("SELECT 1 FROM parents WHERE parent_id = ? AND child_id = ?", {context.userId, child})
                .empty();
}

// The pupil a request acts for: the signed-in pupil himself or a child of the signed-in parent.
bool ActsFor(DemoContext& context, int64_t pupil) {
    // Comparing with the signed-in user first spares the parents query when a pupil acts for
    // himself.
    return pupil == context.userId || IsParentOf(context, pupil);
}

bool IsPublisher(DemoContext& context, const std::string& hwId) {
    return !context.db.selectOne("SELECT 1 FROM hw2_homework WHERE id = ? AND publisher = ?", {hwId, context.userId})
                .empty();
}

// A class counts as taught in two ways: a row in teaching, or a user of role 3 whose own class_id
// is that class. Either half of the UNION is enough. The plain placeholders are filled in order,
// which is why the user and the class are each bound twice.
bool TeachesClass(DemoContext& context, int64_t classId) {
    return !context.db
                .selectOne("SELECT 1 FROM teaching WHERE teacher_id = ? AND class_id = ? UNION "
                           "SELECT 1 FROM users WHERE id = ? AND class_id = ? AND role = 3",
                           {context.userId, classId, context.userId, classId})
                .empty();
}

// ?1 is the signed-in user, used twice; SQLite numbers the plain placeholders after it 2 and 3, so
// the values are user, page size, offset. There is one result row per receiver, so a parent with
// two children in one homework gets it twice. The pupil counts cover only the class of the row,
// while the comment count covers the whole homework. The id and pupil in the ORDER BY keep the
// pages stable when several homeworks share one in_time.
constexpr const char* kReceivedSql =
    "SELECT h.id, h.name, h.publisher, h.course, h.tag_behf, h.in_time, h.start_time, h.expire_time, r.class_id,"
    " r.stu_id, r.time_read, r.time_submit, r.time_approve,"
    " (SELECT COUNT(*) FROM hw2_receivers c WHERE c.hw_id = h.id AND c.class_id = r.class_id),"
    " (SELECT COUNT(*) FROM hw2_receivers c WHERE c.hw_id = h.id AND c.class_id = r.class_id AND c.time_read > 0),"
    " h.tag_comment, (SELECT COUNT(*) FROM hw2_replies p WHERE p.hw_id = h.id)"
    " FROM hw2_homework h JOIN hw2_receivers r ON r.hw_id = h.id"
    " WHERE r.stu_id = ?1 OR r.stu_id IN (SELECT child_id FROM parents WHERE parent_id = ?1)"
    " ORDER BY h.in_time DESC, h.id, r.stu_id LIMIT ? OFFSET ?";

// Needs no separate access check: the WHERE clause of the query yields only rows of the signed-in
// user and his children.
DemoReply ListReceived(const DemoRequest& request, DemoContext& context) {
    auto paging = DemoPaging::Of(request, {"page", "page_size", 1, kMaxPageSize});
    if (!paging)
        return DemoPaging::Refusal();
    vqJson body;
    body.setInt("result", 0);
    body.setEmptyArray("hw_array");
    for (const DbRow& row : context.db.select(kReceivedSql, {context.userId, paging->size, paging->offset()})) {
        auto* hw = new vqJson();
        hw->setStdString("hw_id", row[0]);
        hw->setStdString("hw_name", row[1]);
        // The position in this table is the column position in kReceivedSql: entry 2 is the
        // publisher, entry 16 the comment count. The two null entries stand for the text columns
        // set above, and the loop starts at 2 to pass over them. A column added to the query needs
        // its name at the same place here.
        const char* const ints[] = {nullptr, nullptr, "publisher", "course", "tag_behf", "in_time", "start_time",
                                    "expire_time", "class_id", "stu_id", "time_read", "time_submit",
                                    "time_approve", "cnt_stu", "cnt_stu_read", "tag_comment", "cnt_comment"};
        for (size_t i = 2; i < std::size(ints); ++i)
            hw->setInt64(ints[i], DemoDatabase::toInt(row[i]));
        body.appendObjectToArray("hw_array", hw, true);
    }
    return JsonReply(body);
}

// Lists either what the signed-in user published or, when class_id is given, whatever reached that
// class from any publisher. The second form requires that he teaches the class.
DemoReply ListSent(const DemoRequest& request, DemoContext& context) {
    auto paging = DemoPaging::Of(request, {"page", "page_size", 1, kMaxPageSize});
    if (!paging)
        return DemoPaging::Refusal();
    vqJson body;
    body.setInt("result", 0);
    body.setEmptyArray("hw_array");
    // Delayed sends are not kept by this service: their list is empty.
    if (request.param("delay") == "1")
        return JsonReply(body);
    // The condition is one of two fixed texts, each with exactly one placeholder. That keeps the
    // order of the bound values the same in both cases: whose, page size, offset.
    std::string where = "h.publisher = ?";
    int64_t whose = context.userId;
    if (request.has("class_id")) {
        // An unreadable class_id is refused; it does not fall back to the user's own homework.
        auto classId = BoundedNumber(request.param("class_id"), 1, kMaxId);
        if (!classId || !TeachesClass(context, *classId))
            return ErrorReply(kNotYours, "That class is not yours to watch.");
        where = "EXISTS(SELECT 1 FROM hw2_receivers c WHERE c.hw_id = h.id AND c.class_id = ?)";
        whose = *classId;
    }
    DbValues values{whose};
    // in_place_type names the int64_t alternative outright, so the type of the paging field cannot
    // lead to another alternative being chosen.
    values.emplace_back(std::in_place_type<int64_t>, paging->size);
    values.emplace_back(std::in_place_type<int64_t>, paging->offset());
    // The class filter chooses which homeworks are listed, but the counts still run over all
    // receivers of each homework, in every class.
    const std::string sql =
        "SELECT h.id, h.name, h.publisher, h.tag_behf, h.in_time, h.start_time,"
        " (SELECT COUNT(DISTINCT class_id) FROM hw2_receivers r WHERE r.hw_id = h.id),"
        " (SELECT COUNT(*) FROM hw2_receivers r WHERE r.hw_id = h.id),"
        " (SELECT COUNT(*) FROM hw2_receivers r WHERE r.hw_id = h.id AND r.time_read > 0),"
        " (SELECT COUNT(*) FROM hw2_receivers r WHERE r.hw_id = h.id AND r.time_submit > 0),"
        " (SELECT COUNT(*) FROM hw2_receivers r WHERE r.hw_id = h.id AND r.time_approve > 0),"
        " h.tag_comment, (SELECT COUNT(*) FROM hw2_replies p WHERE p.hw_id = h.id)"
        " FROM hw2_homework h WHERE " + where + " ORDER BY h.in_time DESC, h.id LIMIT ? OFFSET ?";
    for (const DbRow& row : context.db.select(sql.c_str(), values)) {
        auto* hw = new vqJson();
        hw->setStdString("hw_id", row[0]);
        hw->setStdString("hw_name", row[1]);
        // Matched to the columns by position as in ListReceived, but the query differs: here entry
        // 3 is tag_behf and entry 6 the number of distinct classes.
        const char* const ints[] = {nullptr, nullptr, "owner_user", "tag_behf", "in_time", "start_time",
                                    "cnt_class", "cnt_stu", "cnt_stu_read", "cnt_stu_submit", "cnt_stu_approve",
                                    "tag_comment", "cnt_comment"};
        for (size_t i = 2; i < std::size(ints); ++i)
            hw->setInt64(ints[i], DemoDatabase::toInt(row[i]));
        hw->setInt("recv_range", 2);
        body.appendObjectToArray("hw_array", hw, true);
    }
    return JsonReply(body);
}

// The class rows of a homework: every class for its publisher, the one class asked for otherwise.
void AddClassRows(vqJson& body, DemoContext& context, const std::string& hwId, std::optional<int64_t> onlyClass) {
    body.setEmptyArray("hw_class_array");
    // A comparison gives 0 or 1 in SQLite, so SUM(time_read > 0) counts the pupils who have read
    // it: times 0, 500 and 0 give 1.
    std::string sql =
        "SELECT class_id, COUNT(*), SUM(time_read > 0), SUM(time_submit > 0), SUM(time_approve > 0)"
        " FROM hw2_receivers WHERE hw_id = ?";
    DbValues values{hwId};
    // The clause and its value are added together, so placeholders and values stay equal in number
    // and order.
    if (onlyClass) {
        sql += " AND class_id = ?";
        values.emplace_back(std::in_place_type<int64_t>, *onlyClass);
    }
    // GROUP BY also settles the empty case: with no matching receivers there are no groups and the
    // array stays empty, whereas a bare COUNT would still return one row.
    sql += " GROUP BY class_id ORDER BY class_id";
    for (const DbRow& row : context.db.select(sql.c_str(), values)) {
        auto* stat = new vqJson();
        const char* const ints[] = {"class_id", "cnt_stu", "cnt_read", "cnt_submit", "cnt_approve"};
        for (size_t i = 0; i < std::size(ints); ++i)
            stat->setInt64(ints[i], DemoDatabase::toInt(row[i]));
        body.appendObjectToArray("hw_class_array", stat, true);
    }
}

// The publisher sees the homework with all its classes and the item statistics. Anyone else must
// name a class, and sees the items and the counts of that class only.
DemoReply ViewHomework(const DemoRequest& request, DemoContext& context) {
    auto hwId = HomeworkId(request);
    if (!hwId)
        return ErrorReply(kResultBadRequest, "Which homework?");
    std::optional<int64_t> onlyClass;
    if (!IsPublisher(context, *hwId)) {
        // A missing or unreadable class_id leaves onlyClass empty, and both checks below then
        // fail. So past this block an empty onlyClass means the publisher, and the later code
        // relies on that.
        onlyClass = BoundedNumber(request.param("class_id"), 1, kMaxId);
        // A receiver (or his parent) of that class, or a teacher of it.
        const bool receiver =
            onlyClass &&
            !context.db
                 .selectOne("SELECT 1 FROM hw2_receivers WHERE hw_id = ?1 AND class_id = ?2 AND (stu_id = ?3 OR "
                            "stu_id IN (SELECT child_id FROM parents WHERE parent_id = ?3))",
                            {*hwId, *onlyClass, context.userId})
                 .empty();
        if (!receiver && !(onlyClass && TeachesClass(context, *onlyClass)))
            return ErrorReply(kNotYours, "This homework is not yours to see.");
    }
    const std::string items = context.db.selectOne("SELECT items FROM hw2_homework WHERE id = ?", {*hwId});
    vqJson body;
    // The items are stored as the text of a JSON array, so they are wrapped in an object before
    // parsing. No stored items, or text that cannot be parsed, gives an empty array and not an
    // error.
    if (!body.parse(("{\"item_array\":" + (items.empty() ? std::string("[]") : items) + "}").c_str()))
        body.setEmptyArray("item_array");
    body.setInt("result", 0);
    body.setInt("hw_list_type", 1);
    body.setChildInt("hw_recv", "recv_range", 2);
    AddClassRows(body, context, *hwId, onlyClass);
    // Only the publisher comes here with no class set, so the figures that span all classes are
    // added for him alone.
    if (!onlyClass) {
        AddHomeworkItemStats(body, context, *hwId, std::nullopt);
        AddHomeworkCorrectRates(body, context, *hwId);
    }
    return JsonReply(body);
}

// The receiver row a pupil's request names, when the signed-in user acts for that pupil.
struct Receiver {
    // The three fields together pick out one row of hw2_receivers, and the queries that read or
    // change answers and times use them as its key.
    std::string hwId;
    int64_t classId = 0;
    int64_t pupil = 0;
};

// Returns a value only if the receiver row exists, so the updates that follow have a row to work
// on. The ids are tested before ActsFor, which needs a readable pupil.
std::optional<Receiver> ReceiverOf(const DemoRequest& request, DemoContext& context) {
    auto hwId = HomeworkId(request);
    auto classId = BoundedNumber(request.param("class_id"), 1, kMaxId);
    auto pupil = BoundedNumber(request.param("user_id"), 1, kMaxId);
    if (!hwId || !classId || !pupil || !ActsFor(context, *pupil))
        return std::nullopt;
    if (context.db
            .selectOne("SELECT 1 FROM hw2_receivers WHERE hw_id = ? AND class_id = ? AND stu_id = ?",
                       {*hwId, *classId, *pupil})
            .empty())
        return std::nullopt;
    return Receiver{*hwId, *classId, *pupil};
}

// A pupil's answers for the one who watches the homework: of a class it reached (-1: the class the pupil got
// it in).
std::optional<Receiver> WatchedReceiver(const DemoRequest& request, DemoContext& context) {
    auto hwId = HomeworkId(request);
    // The lower bound is -1 to let the "any class" marker through; 0 lies inside that range
    // without a meaning, so it is refused separately below.
    auto classId = BoundedNumber(request.param("class_id"), -1, kMaxId);
    auto pupil = BoundedNumber(request.param("user_id"), 1, kMaxId);
    if (!hwId || !classId || *classId == 0 || !pupil || !WatchesHomeworkV1(*hwId, context))
        return std::nullopt;
    // The class is bound twice: once to test for the marker, once to compare. With -1 the first
    // half is true for every row, so a pupil who got the homework in class 12 yields "12".
    const std::string reached = context.db.selectOne(
        "SELECT class_id FROM hw2_receivers WHERE hw_id = ? AND stu_id = ? AND (? = -1 OR class_id = ?)",
        {*hwId, *pupil, *classId, *classId});
    if (reached.empty())
        return std::nullopt;
    // Takes the class from the row and not from the request, so the result never carries -1 and
    // can be used as a key.
    return Receiver{*hwId, DemoDatabase::toInt(reached), *pupil};
}

// Tries the pupil or parent path first and the watcher's path second. A request with class -1
// always fails the first, because ReceiverOf accepts classes from 1 up.
DemoReply PupilAnswers(const DemoRequest& request, DemoContext& context) {
    auto receiver = ReceiverOf(request, context);
    if (!receiver)
        receiver = WatchedReceiver(request, context);
    if (!receiver)
        return ErrorReply(kNotYours, "These answers are not yours to see.");
    // A pupil who has handed nothing in has empty answers, which are shown as an empty list.
    const std::string answers = context.db.selectOne(
        "SELECT answers FROM hw2_receivers WHERE hw_id = ? AND class_id = ? AND stu_id = ?",
        {receiver->hwId, receiver->classId, receiver->pupil});
    vqJson body;
    if (!body.parse(("{\"item_array\":" + (answers.empty() ? std::string("[]") : answers) + "}").c_str()))
        body.setEmptyArray("item_array");
    body.setInt("result", 0);
    return JsonReply(body);
}

// Sets one time of the receiver row once (a later call keeps the first time).
DemoReply Stamp(const DemoRequest& request, DemoContext& context, const char* column) {
    auto receiver = ReceiverOf(request, context);
    if (!receiver)
        return ErrorReply(kNotYours, "This homework is not yours.");
    // A column name cannot be bound as a value, so it is joined into the text. The callers pass
    // only the literals "time_read" and "time_approve"; a new caller must also pass a fixed name,
    // never request text.
    const std::string sql = std::string("UPDATE hw2_receivers SET ") + column + " = ? WHERE hw_id = ? AND class_id = ? AND stu_id = ? AND " + column + " = 0";
    // When the time is already set, the "= 0" condition matches no row and nothing changes. The
    // reply is still OK, so opening a homework again is no error.
    context.db.run(sql.c_str(), {Now(), receiver->hwId, receiver->classId, receiver->pupil});
    return OkReply();
}

// The answers handed in: an array of objects with a number "item_id" and a text answer, at most 1 MB.
bool ReadAnswers(const std::string& text, std::string* out) {
    // The size is tested before parsing, so an oversized text costs no parsing work.
    if (text.size() > kMaxAnswersBytes)
        return false;
    vqJson holder;
    if (!holder.parse(("{\"a\":" + text + "}").c_str()))
        return false;
    std::vector<vqJsonNode*>* answers = holder.getArray("a");
    if (answers == nullptr || answers->size() > kMaxAnswers)
        return false;
    // The answers are rebuilt with three known fields instead of being stored as sent. Anything
    // else is dropped, including a check_result, which only MarkAnswer is meant to write.
    vqJson clean;
    clean.setEmptyArray("a");
    for (vqJsonNode* node : *answers) {
        vqJson* answer = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
        // A missing item_id reads as 0 and is refused like a negative one. One bad entry rejects
        // the whole hand-in, so no partial set is stored.
        if (answer == nullptr || answer->getInt("item_id", 0) <= 0)
            return false;
        auto* kept = new vqJson();
        kept->setInt("item_id", answer->getInt("item_id", 0));
        kept->setString("answer_body", answer->getString("answer_body", ""));
        kept->setString("answer_options", answer->getString("answer_options", ""));
        clean.appendObjectToArray("a", kept, true);
    }
    std::string whole;
    // The cut below counts on the text having the single key "a" and no spaces: {"a": takes 5
    // characters and the closing brace 1. For {"a":[1]}, 9 characters long, it takes 3 from
    // position 5, which is [1].
    clean.toString(&whole);
    // {"a":[...]} without its wrapper.
    *out = whole.substr(5, whole.size() - 6);
    return true;
}

DemoReply Submit(const DemoRequest& request, DemoContext& context) {
    auto receiver = ReceiverOf(request, context);
    if (!receiver)
        return ErrorReply(kNotYours, "This homework is not yours to hand in.");
    std::string answers;
    if (!ReadAnswers(request.param("item_array"), &answers))
        return ErrorReply(kResultBadRequest, "The answers could not be read.");
    // MAX with two arguments picks the larger value, so a homework never opened (time_read 0)
    // counts as read once it is handed in. Handing in again replaces the answers, and with them
    // any check_result marked earlier.
    context.db.run("UPDATE hw2_receivers SET answers = ?, time_submit = ?, time_read = MAX(time_read, ?)"
                   " WHERE hw_id = ? AND class_id = ? AND stu_id = ?",
                   {answers, Now(), Now(), receiver->hwId, receiver->classId, receiver->pupil});
    return OkReply();
}

// A pupil (or parent) marks a handed-in answer of an item without a usable key right (1) or wrong (2).
DemoReply MarkAnswer(const DemoRequest& request, DemoContext& context) {
    // Unlike Submit, this request names no class and gives the item by its item_md5. The path is
    // item_md5 to item_id through the homework's items, then item_id to the entry in the pupil's
    // answers.
    auto hwId = HomeworkId(request);
    auto pupil = BoundedNumber(request.param("user_id"), 1, kMaxId);
    auto state = BoundedNumber(request.param("result_state"), 1, 2);
    const std::string md5 = request.param("item_md5");
    if (!hwId || !pupil || !state || md5.empty() || md5.size() > kMaxHomeworkId || !ActsFor(context, *pupil))
        return ErrorReply(kNotYours, "This answer is not yours to mark.");
    vqJson items;
    const std::string stored = context.db.selectOne("SELECT items FROM hw2_homework WHERE id = ?", {*hwId});
    // An empty result covers an unknown homework as well as one without items.
    if (stored.empty() || !items.parse(("{\"a\":" + stored + "}").c_str()) || items.getArray("a") == nullptr)
        return ErrorReply(kNotYours, "This answer is not yours to mark.");
    // 0 serves as "not found", which works because StoredItems numbers items from 1.
    int itemId = 0;
    for (vqJsonNode* node : *items.getArray("a")) {
        vqJson* item = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
        if (item && md5 == item->getString("item_md5", ""))
            itemId = item->getInt("item_id", 0);
    }
    // The time_submit condition limits marking to answers already handed in. The class is read
    // along with them because the update below needs it for the key.
    const DbRows rows = context.db.select(
        "SELECT class_id, answers FROM hw2_receivers WHERE hw_id = ? AND stu_id = ? AND time_submit > 0",
        {*hwId, *pupil});
    if (itemId == 0 || rows.empty())
        return ErrorReply(kNotYours, "There is no handed-in answer to mark.");
    vqJson answers;
    if (!answers.parse(("{\"a\":" + rows[0][1] + "}").c_str()) || answers.getArray("a") == nullptr)
        return ErrorReply(kResultBadRequest, "The answers could not be read.");
    for (vqJsonNode* node : *answers.getArray("a")) {
        vqJson* answer = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
        // The request says 1 for right and 2 for wrong, but the stored check_result is 1 or 0: a
        // state of 2 is kept as 0.
        if (answer && answer->getInt("item_id", 0) == itemId)
            answer->setInt("check_result", *state == 1 ? 1 : 0);
    }
    std::string whole;
    answers.toString(&whole);
    // Writes the whole array back with the wrapper cut off as in ReadAnswers; entries of other
    // items keep their values.
    context.db.run("UPDATE hw2_receivers SET answers = ? WHERE hw_id = ? AND class_id = ? AND stu_id = ?",
                   {whole.substr(5, whole.size() - 6), *hwId, DemoDatabase::toInt(rows[0][0]), *pupil});
    return OkReply();
}

// Uses IsParentOf and not ActsFor, so a pupil cannot confirm his own homework. Stamp then checks
// the homework, class and pupil again through ReceiverOf and keeps the first confirmation time.
DemoReply Approve(const DemoRequest& request, DemoContext& context) {
    auto pupil = BoundedNumber(request.param("user_id"), 1, kMaxId);
    // Only a parent confirms.
    if (!pupil || !IsParentOf(context, *pupil))
        return ErrorReply(kNotYours, "Only a parent confirms homework.");
    return Stamp(request, context, "time_approve");
}

// A new homework ("/hw2/new.ashx"): to classes the teacher teaches (range 2), to grades of the school he
// administers (4) or to grades of an area where he holds the homework app's power (100).
constexpr size_t kMaxItemsBytes = 1u << 20;
constexpr size_t kMaxItems = 1000;
constexpr size_t kMaxClasses = 200;
constexpr size_t kMaxName = 400;
constexpr size_t kMaxSmsText = 1000;
constexpr int kHomeworkApp = 1044;
constexpr int kRangeClasses = 2;
constexpr int kRangeSchool = 4;
// The largest range is also the upper bound with which NewHomework reads recv_range, so a higher
// range code would need that bound raised.
constexpr int kRangeArea = 100;

// One receiver row to be written. The class is stored with the pupil because the lists and counts
// group by it.
struct NewReceiver {
    int64_t classId;
    int64_t pupil;
};

// "7,8": at most 30 grade codes.
std::optional<std::vector<int64_t>> GradeCodes(const std::string& text) {
    // The brackets turn the comma list into an array text that BoundedIdArray can read. Empty text
    // becomes "[]", and RangeReceivers refuses the empty list.
    return BoundedIdArray("[" + text + "]", 30);
}

// The result goes straight into SQL text, which works because the ids are integers: 7 and 8 give
// "7,8". An empty vector gives an empty text, so callers must refuse that case first.
std::string InList(const std::vector<int64_t>& ids) {
    std::string list;
    for (int64_t id : ids)
        list += (list.empty() ? "" : ",") + std::to_string(id);
    return list;
}

// All or nothing: one class that is out of range or not taught by the user refuses the whole send,
// so he never reaches just part of the classes he named.
std::optional<std::vector<NewReceiver>> ClassReceivers(const DemoRequest& request, DemoContext& context) {
    const auto classes = BoundedIdArray(request.param("to"), kMaxClasses);
    if (!classes || classes->empty())
        return std::nullopt;
    std::vector<NewReceiver> receivers;
    for (int64_t classId : *classes) {
        if (classId < 1 || classId > kMaxId || !TeachesClass(context, classId))
            return std::nullopt;
        // Role 1 marks the pupils. A class without pupils simply adds none, so the result can be
        // an empty list, which is different from the refusal.
        for (const DbRow& row : context.db.select("SELECT id FROM users WHERE role = 1 AND class_id = ?", {classId}))
            receivers.push_back({classId, DemoDatabase::toInt(row[0])});
    }
    return receivers;
}

// The pupils of the grades of the schools the condition names; the grades were bounded as integers.
std::vector<NewReceiver> GradeReceivers(DemoContext& context, const std::string& schoolCondition, int64_t place,
                                     const std::vector<int64_t>& grades) {
    std::vector<NewReceiver> receivers;
    // The condition must contain ?1, the only bound value, which stands for the school or area.
    // The condition and the grades are joined in as text, so callers pass fixed conditions and
    // integer grades.
    const std::string sql = "SELECT u.class_id, u.id FROM users u JOIN classes c ON c.id = u.class_id JOIN schools s"
                            " ON s.id = c.school_id WHERE u.role = 1 AND " +
                            schoolCondition + " AND c.grade IN (" + InList(grades) + ") ORDER BY u.id";
    for (const DbRow& row : context.db.select(sql.c_str(), {place}))
        receivers.push_back({DemoDatabase::toInt(row[0]), DemoDatabase::toInt(row[1])});
    return receivers;
}

std::optional<std::vector<NewReceiver>> RangeReceivers(const DemoRequest& request, DemoContext& context, int64_t range) {
    if (range == kRangeClasses)
        return ClassReceivers(request, context);
    // For classes "to" is a list, but here it must hold exactly one id: the school for range 4,
    // the area for range 100.
    const auto to = BoundedIdArray(request.param("to"), 1);
    const auto grades = GradeCodes(request.param("grade"));
    if (!to || to->size() != 1 || !grades || grades->empty())
        return std::nullopt;
    const int64_t place = to->front();
    if (range == kRangeSchool) {
        // Being a school administrator is not enough; the user's own school must be the one he
        // sends to.
        const bool admin = !context.db
                                .selectOne("SELECT 1 FROM users WHERE id = ? AND school_admin = 1 AND school_id = ?",
                                           {context.userId, place})
                                .empty();
        // The pupils are collected only when the check passed, since the conditional evaluates
        // just one side.
        return admin ? std::optional(GradeReceivers(context, "s.id = ?1", place, *grades)) : std::nullopt;
    }
    const std::vector<int64_t> areas = PowerAreas(context, kHomeworkApp);
    if (place < 1 || std::find(areas.begin(), areas.end(), place) == areas.end())
        return std::nullopt;
    // The area may stand at any of three levels: a province id reaches all schools in it, a county
    // id only those of that county.
    return GradeReceivers(context, "?1 IN (s.province, s.city, s.county)", place, *grades);
}

// The items as stored: each an object of a known type, numbered in order.
std::optional<std::string> StoredItems(const std::string& text, const std::string& hwId) {
    vqJson items;
    // The order matters: the size is tested before the parse, and getArray is called only after
    // the parse succeeded.
    if (text.size() > kMaxItemsBytes || !items.parse(("{\"a\":" + text + "}").c_str()) || !items.getArray("a"))
        return std::nullopt;
    std::vector<vqJsonNode*>* list = items.getArray("a");
    if (list->empty() || list->size() > kMaxItems)
        return std::nullopt;
    int number = 0;
    for (vqJsonNode* node : *list) {
        vqJson* item = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
        // An entry that is not an object gets type 0 and is refused just below, so item cannot be
        // null where it is written to. The accepted types are 1 to 6 and 9.
        const int type = item ? item->getInt("item_type", 0) : 0;
        if (type < 1 || type > 9 || type == 7 || type == 8)
            return std::nullopt;
        // Overwrites any item_id or item_md5 sent along. The second item of homework "hw1-5-3"
        // gets id 2 and md5 "hw1-5-3-2", the value MarkAnswer later looks up.
        item->setInt("item_id", ++number);
        item->setStdString("item_md5", hwId + "-" + std::to_string(number));
    }
    std::string whole;
    items.toString(&whole);
    return whole.substr(5, whole.size() - 6);
}

// Checks the plain fields, then the right to reach the receivers, then the items, and writes only
// after all have passed. The id is made before the items are read because each item's md5 contains
// it.
DemoReply NewHomework(const DemoRequest& request, DemoContext& context) {
    const auto range = BoundedNumber(request.param("recv_range"), 0, kRangeArea);
    const auto behaviour = BoundedNumber(request.param("tag_behf"), 0, 255);
    const std::string name = request.param("hw_name");
    if (!range || (*range != kRangeClasses && *range != kRangeSchool && *range != kRangeArea) || !behaviour ||
        name.size() > kMaxName || request.param("sms_text").size() > kMaxSmsText)
        return ErrorReply(kResultBadRequest, "The homework could not be read.");
    const auto receivers = RangeReceivers(request, context, *range);
    if (!receivers)
        return ErrorReply(kNotYours, "Those receivers are not yours to send to.");
    // With two homeworks stored, user 5 gets "hw1-5-3": his id, then the count plus one.
    const std::string hwId = "hw1-" + std::to_string(context.userId) + "-" +
                             context.db.selectOne("SELECT COUNT(*) + 1 FROM hw2_homework", {}, "1");
    const auto items = StoredItems(request.param("item_array"), hwId);
    if (!items)
        return ErrorReply(kResultBadRequest, "The items could not be read.");
    const bool delayed = request.param("delay") == "1";
    // Without delay the start is now, whatever start_time says. With delay an unreadable
    // start_time becomes 0.
    const int64_t start = delayed ? BoundedNumber(request.param("start_time"), 0, kMaxId).value_or(0) : Now();
    // The homework and its receivers are written in one transaction, and returning false gives up
    // the whole send, so a homework does not stay behind with only some of its pupils.
    const bool saved = context.db.transaction([&] {
        if (!context.db.run("INSERT INTO hw2_homework (id, name, publisher, course, tag_behf, in_time, start_time,"
                            " items) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                            {hwId, name, context.userId, BoundedNumber(request.param("subject"), 0, kMaxId).value_or(0),
                             *behaviour, Now(), start, *items}))
            return false;
        for (const NewReceiver& receiver : *receivers) {
            // OR IGNORE skips a row that would break a unique key instead of failing, so a class
            // named twice in "to" does not stop the send.
            if (!context.db.run("INSERT OR IGNORE INTO hw2_receivers (hw_id, class_id, stu_id) VALUES (?, ?, ?)",
                                {hwId, receiver.classId, receiver.pupil}))
                return false;
        }
        return true;
    });
    if (!saved)
        return ErrorReply(kResultBadRequest, "The homework could not be saved.");
    vqJson body;
    body.setStdString("hw_id", hwId);
    return JsonReply(body);
}

// The recipients of text messages: only for classes the teacher teaches; zones that are not his are left out.
constexpr size_t kMaxZones = 200;
constexpr size_t kMaxClassPupils = 10000;

DemoReply TextSmsRecipients(const DemoRequest& request, DemoContext& context) {
    const auto zones = BoundedIdArray(request.param("zoneArray"), kMaxZones);
    if (!zones)
        return ErrorReply(kResultBadRequest, "The classes could not be read.");
    vqJson body;
    body.setEmptyArray("data");
    for (int64_t zone : *zones) {
        // A foreign or out-of-range zone is passed over and the rest is still answered, unlike
        // ClassReceivers, which refuses the whole request.
        if (zone < 1 || zone > kMaxId || !TeachesClass(context, zone))
            continue;
        // The rows of all zones go into the same "data" array, zones in the order asked for and
        // pupils by id within each.
        AppendRows(&body, "data",
                   context.db.select("SELECT zone_id, user_id FROM hw2_textsms WHERE zone_id = ? ORDER BY user_id",
                                     {zone}),
                   {{"zone_id", DemoColumn::Int}, {"user_id", DemoColumn::Int}});
    }
    return JsonReply(body);
}

// The share of a class's pupils that may be registered, as the login settings give it.
int64_t TextSmsLimit(DemoContext& context) {
    // A whole percentage. A missing setting counts as 0, and so does one that is unreadable or
    // outside 0 to 100.
    const std::string value =
        context.db.selectOne("SELECT value FROM login_settings WHERE key = 'var.hw.textsms'", {}, "0");
    return BoundedNumber(value, 0, 100).value_or(0);
}

// Replaces the whole choice for one class: the list sent becomes the full list, and an empty one
// clears it. The checks on the pupils and on the share come before the first write.
DemoReply UpdateTextSmsRecipients(const DemoRequest& request, DemoContext& context) {
    const auto zone = BoundedNumber(request.param("zone_id"), 1, kMaxId);
    if (!zone || !TeachesClass(context, *zone))
        return ErrorReply(kNotYours, "That class is not yours.");
    auto pupils = BoundedIdArray(request.param("stuArray"), kMaxClassPupils);
    if (!pupils)
        return ErrorReply(kResultBadRequest, "The pupils could not be read.");
    // unique drops only equal neighbours, so the list is sorted first: 9, 7, 9 becomes 7, 9.
    // Without this a repeated pupil would count twice in the share and be inserted twice.
    std::sort(pupils->begin(), pupils->end());
    pupils->erase(std::unique(pupils->begin(), pupils->end()), pupils->end());
    // A single id that is not a pupil of this class refuses the whole choice, and nothing stored
    // changes.
    for (int64_t pupil : *pupils) {
        if (context.db.selectOne("SELECT 1 FROM users WHERE id = ? AND role = 1 AND class_id = ?", {pupil, *zone})
                .empty())
            return ErrorReply(kNotYours, "Only pupils of the class can be chosen.");
    }
    const int64_t listed = DemoDatabase::toInt(
        context.db.selectOne("SELECT COUNT(*) FROM users WHERE role = 1 AND class_id = ?", {*zone}, "0"));
    // Integer division rounds the share down: 3 of 29 pupils is 300 / 29 = 10, which passes a
    // limit of 10, while 4 of 29 gives 13 and does not. An empty choice skips the test, so
    // clearing the list works under any limit. The max keeps the divisor from being 0.
    if (!pupils->empty() && static_cast<int64_t>(pupils->size()) * 100 / std::max<int64_t>(listed, 1) >
                                TextSmsLimit(context))
        return ErrorReply(kResultBadRequest, "Too many pupils of the class are chosen.");
    // The old rows are deleted before the new ones go in. One transaction holds both steps, so a
    // failed insert does not leave the class with half a list.
    const bool saved = context.db.transaction([&] {
        if (!context.db.run("DELETE FROM hw2_textsms WHERE zone_id = ?", {*zone}))
            return false;
        for (int64_t pupil : *pupils) {
            if (!context.db.run("INSERT INTO hw2_textsms (zone_id, user_id) VALUES (?, ?)", {*zone, pupil}))
                return false;
        }
        return true;
    });
    return saved ? OkReply() : ErrorReply(kResultBadRequest, "The choice could not be saved.");
}

}  // namespace

// The one entry point for the homework service: it also brings in the comment, statistics and
// wrong-item routes, so they need no registration of their own. Every route added here requires a
// session, since the handlers rely on context.userId.
void AddHomeworkV1Routes(DemoRouter& router) {
    router.add("GET", "/hw2/list_hw.ashx", DemoAccess::Session, ListReceived);
    router.add("GET", "/hw2/list_check.ashx", DemoAccess::Session, ListSent);
    router.add("GET", "/hw2/list_view_hw.ashx", DemoAccess::Session, ViewHomework);
    router.add("GET", "/hw2/list_view_hw_stu_item.ashx", DemoAccess::Session, PupilAnswers);
    // Opening a homework is a Stamp of time_read; the lambda only supplies the column, as Approve
    // does for time_approve.
    router.add("GET", "/hw2/open_hw.ashx", DemoAccess::Session,
               [](const DemoRequest& request, DemoContext& context) { return Stamp(request, context, "time_read"); });
    router.add("POST", "/hw2/submit_hw.ashx", DemoAccess::Session, Submit);
    router.add("GET", "/hw2/approve_hw.ashx", DemoAccess::Session, Approve);
    router.add("POST", "/hw2/hw_update_item.ashx", DemoAccess::Session,
               [](const DemoRequest& request, DemoContext& context) {
                   // Marking a handed-in answer names no mastery (0); the book's update names one.
                   const std::string mastery = request.param("master_state");
                   // The value is compared as text: absent or "0" leads to MarkAnswer, and
                   // anything else, even "00", to UpdateWrongItem.
                   return !mastery.empty() && mastery != "0" ? UpdateWrongItem(request, context)
                                                             : MarkAnswer(request, context);
               });
    router.add("POST", "/hw2/new.ashx", DemoAccess::Session, NewHomework);
    AddHomeworkV1CommentRoutes(router);
    router.add("POST", "/rest/zone/getNonSmartMobStuByCls.ashx", DemoAccess::Session, TextSmsRecipients);
    router.add("POST", "/rest/zone/updStuParentMobStatus.ashx", DemoAccess::Session, UpdateTextSmsRecipients);
    AddHomeworkV1StatsRoutes(router);
    AddHomeworkV1WrongRoutes(router);
}

}  // namespace demo
