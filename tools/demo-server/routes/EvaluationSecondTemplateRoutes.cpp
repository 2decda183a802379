// A school's second-design templates as its administrators edit them: the titles of a grade and evaluating
// role (2 the parents', 3 the teachers'), their questions with scored options, and the reset to the standard
// set (the titles of school 0). Only the school's administrators read or change them; every value is bound
// and bounded; what pupils have already answered is never deleted.

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tools/demo-server/DemoEvaluationAccess.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace demo {
namespace {

// The size is tested on the raw body before parsing. The largest question the other bounds allow
// has 600 + 6 * 200 = 1800 bytes of text, so 16000 leaves ample room for keys, numbers and JSON
// escapes.
constexpr size_t kMaxBodyBytes = 16000;
// Text bounds count bytes, not characters: in UTF-8 a title of 120 bytes holds 120 ASCII letters,
// but only 40 characters of three bytes each. The error replies spell out this 120, and likewise
// the 10 titles, 50 questions, 2 to 6 options and the score of 1000, so a changed constant needs
// its message changed too.
constexpr size_t kMaxTitleBytes = 120;
constexpr size_t kMaxQuestionBytes = 600;
constexpr size_t kMaxOptionBytes = 200;
constexpr size_t kMaxTitles = 10;
constexpr size_t kMaxQuestions = 50;
constexpr size_t kMinOptions = 2;
constexpr size_t kMaxOptions = 6;
constexpr int64_t kMaxScore = 1000;
// CopyStandard reads its source titles from this school. FromQuery takes school ids from 1 up, so
// the GET routes cannot name it.
constexpr int64_t kStandardSchool = 0;

// Answers both a missing right and an id that does not belong to the named template, so the caller
// cannot tell a title that does not exist from one of another school.
DemoReply Refused() {
    return ErrorReply(kResultNotAllowed, "Only the school's administrators edit its templates.");
}

// For malformed or out-of-bounds input and for changes that the stored data rules out; questions
// of right and ownership go to Refused instead.
DemoReply BadRequest(const std::string& why) {
    return ErrorReply(kResultBadRequest, why);
}

// The reply carries no id, so a client that has added a title or question must read the list again
// to learn the new one.
DemoReply Saved() {
    vqJson reply;
    reply.setInt("result", 0);
    return JsonReply(reply);
}

// One grade's template of one role at a school the caller administers.
struct Template {
    int64_t school = 0;
    int64_t grade = 0;
    int64_t role = 0;
};

// Turns three plain numbers into a Template, or nothing when the caller may not edit it. Helpers
// such as HoldsTitle and CopyStandard check no rights themselves and rely on their Template having
// come from here. The cheap range tests come first, so a grade of 13 or a role of 1 never reaches
// the access check.
std::optional<Template> Administered(DemoContext& context, int64_t school, int64_t grade, int64_t role) {
    if (grade < 1 || grade > 12 ||
        (role != DemoEvaluationAccess::kParentRole && role != DemoEvaluationAccess::kTeacherRole) ||
        !DemoEvaluationAccess(context.db, context.userId).AdministersSchool(school))
        return std::nullopt;
    return Template{school, grade, role};
}

// The GET routes' way to a Template. A missing, malformed or out-of-range parameter ends in the
// same empty result as a missing right, so the handlers answer both with Refused.
std::optional<Template> FromQuery(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> school = BoundedNumber(request.param("schoolid"), 1, INT_MAX);
    const std::optional<int64_t> grade = BoundedNumber(request.param("grade"), 1, 12);
    const std::optional<int64_t> role = BoundedNumber(request.param("role"), 2, 3);
    if (!school || !grade || !role)
        return std::nullopt;
    return Administered(context, *school, *grade, *role);
}

// Ties a title id from the request to the template whose rights were checked. Without this test an
// administrator of one school could pair his own school id with a title of another; later
// statements can then go by the title id alone.
bool HoldsTitle(DemoDatabase& db, const Template& t, int64_t titleId) {
    return !db.selectOne(
                  "SELECT 1 FROM eval2_titles WHERE id = ? AND school_id = ? AND grade = ? AND role = ?",
                  {titleId, t.school, t.grade, t.role})
                .empty();
}

// Checked before a title is written, so that its type_id names an existing group. A body without
// "typeid" arrives here as 0.
bool IsGroup(DemoDatabase& db, int64_t typeId) {
    return !db.selectOne("SELECT 1 FROM eval2_title_groups WHERE type_id = ?", {typeId}).empty();
}

// Runs a query that yields a single number and reads a missing row as 0. Besides the COUNT queries
// it also serves the MAX(no) + 1 query in saveQuestion.
int64_t Count(DemoDatabase& db, const char* sql, const DbValues& values) {
    return DemoDatabase::toInt(db.selectOne(sql, values, "0"));
}

// The highest id in use plus one: 1 for an empty table, 8 when the highest is 7. Nothing is
// reserved, so a second call before the insert gives the same id again; callers insert the row
// before they ask for the next. The table name is joined into the SQL because a placeholder cannot
// stand for one, so pass literals here, never request data.
int64_t NextId(DemoDatabase& db, const char* table) {
    const std::string sql = std::string("SELECT COALESCE(MAX(id), 0) + 1 FROM ") + table;
    return DemoDatabase::toInt(db.selectOne(sql.c_str(), {}, "1"));
}

// Tells whether an answer exists below a title, a question or a whole template, depending on the
// condition. The condition is SQL text and may use the aliases a, q and t of the join; callers
// pass literals and bind their values through the placeholders. LIMIT 1 suffices, as only
// existence matters.
bool Answered(DemoDatabase& db, const char* where, const DbValues& values) {
    const std::string sql =
        std::string(
            "SELECT 1 FROM eval2_answers a JOIN eval2_questions q ON q.id = a.question_id "
            "JOIN eval2_titles t ON t.id = q.title_id WHERE ") +
        where + " LIMIT 1";
    return !db.selectOne(sql.c_str(), values).empty();
}

// Null json, an absent key and an empty text all give nothing, so callers can pass the result of
// ObjectOf or a failed lookup without a test of their own. A text of exactly maxBytes still
// passes.
std::optional<std::string> BoundedText(vqJson* json, const char* key, size_t maxBytes) {
    const std::string text = json ? json->getString(key, "") : "";
    if (text.empty() || text.size() > maxBytes)
        return std::nullopt;
    return text;
}

// Gives null for a node that is not an object, such as a bare number in the items array, which
// BoundedText then turns into a refusal.
vqJson* ObjectOf(vqJsonNode* node) {
    return node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
}

DemoReply editTitles(const DemoRequest& request, DemoContext& context) {
    const std::optional<Template> t = FromQuery(request, context);
    if (!t)
        return Refused();
    vqJson body;
    // Set before the rows are added, so a template without titles still answers with an empty
    // "data" array.
    body.setEmptyArray("data");
    AppendRows(
        &body, "data",
        context.db.select("SELECT id, title, type_id FROM eval2_titles WHERE school_id = ? AND grade = ? AND "
                          "role = ? ORDER BY id LIMIT 200",
                          {t->school, t->grade, t->role}),
        {{"title_id", DemoColumn::Int}, {"title"}, {"type_id", DemoColumn::Int}});
    return JsonReply(body);
}

// The groups are shared by all schools and carry no school data, so this handler makes no
// administrator check, unlike the others here.
DemoReply titleGroups(const DemoRequest&, DemoContext& context) {
    vqJson body;
    body.setEmptyArray("data");
    AppendRows(&body, "data",
               context.db.select("SELECT type_id, name FROM eval2_title_groups ORDER BY type_id LIMIT 100"),
               {{"type_id", DemoColumn::Int}, {"name"}});
    return JsonReply(body);
}

DemoReply editQuestions(const DemoRequest& request, DemoContext& context) {
    const std::optional<Template> t = FromQuery(request, context);
    const std::optional<int64_t> titleId = BoundedNumber(request.param("titleid"), 1, INT_MAX);
    // The order matters: HoldsTitle dereferences t and titleId, and the tests to its left keep it
    // from running when either is empty.
    if (!t || !titleId || !HoldsTitle(context.db, *t, *titleId))
        return Refused();
    DemoDatabase& db = context.db;
    vqJson body;
    body.setEmptyArray("data");
    // The title's name comes through the join and is repeated in every element. Questions sort by
    // their number, and the id settles the order when two share one.
    for (const DbRow& row :
         db.select("SELECT q.id, q.no, q.content, t.title FROM eval2_questions q JOIN eval2_titles t "
                   "ON t.id = q.title_id WHERE q.title_id = ? ORDER BY q.no, q.id LIMIT 500",
                   {*titleId})) {
        auto* element = new vqJson();
        // Each element keeps the question's own fields under "question" and its options beside it
        // under "items", the same layout saveQuestion reads back.
        vqJson* question = element->getObject("question", true);
        question->setInt64("title_id", *titleId);
        question->setStdString("title", row[3]);
        question->setInt64("question_id", DemoDatabase::toInt(row[0]));
        question->setInt64("No", DemoDatabase::toInt(row[1]));
        question->setStdString("content", row[2]);
        element->setEmptyArray("items");
        AppendRows(
            element, "items",
            db.select("SELECT id, content, score FROM eval2_items WHERE question_id = ? ORDER BY id LIMIT 26",
                      {row[0]}),
            {{"item_id", DemoColumn::Int}, {"content"}, {"score", DemoColumn::Int}});
        body.appendObjectToArray("data", element, true);
    }
    return JsonReply(body);
}

// The body as JSON within the size bound.
bool ParseBody(const DemoRequest& request, vqJson* body) {
    // The length is tested first, so an oversized body is never parsed.
    return request.body.size() <= kMaxBodyBytes && body->parse(request.body.c_str());
}

// Shared by AddTitle and UpdateTitle. Rights are checked before the title's text and group, so a
// caller without them learns nothing about the rest of his input. An update changes the name and
// group but never the school, grade or role, so a title cannot move to another template.
DemoReply saveTitle(const DemoRequest& request, DemoContext& context, bool isNew) {
    vqJson body;
    if (!ParseBody(request, &body))
        return BadRequest("The title is not a JSON object.");
    const std::optional<Template> t = Administered(context, body.getInt64("schoolid", 0),
                                                   body.getInt64("grade", 0), body.getInt64("role", 0));
    if (!t)
        return Refused();
    DemoDatabase& db = context.db;
    const std::optional<std::string> name = BoundedText(&body, "title", kMaxTitleBytes);
    const int64_t typeId = body.getInt64("typeid", 0);
    if (!name || !IsGroup(db, typeId))
        return BadRequest("A title has a name of at most 120 bytes and one of the groups.");
    if (!isNew) {
        const int64_t titleId = body.getInt64("titleid", 0);
        if (!HoldsTitle(db, *t, titleId))
            return Refused();
        // The id alone is enough in the WHERE clause because HoldsTitle has just tied it to the
        // template.
        return db.run("UPDATE eval2_titles SET title = ?, type_id = ? WHERE id = ?", {*name, typeId, titleId})
                   ? Saved()
                   : BadRequest("The title could not be saved.");
    }
    // Counting and inserting share one transaction, so that the limit is tested against the state
    // the insert adds to. With 9 titles the tenth goes in; with 10 the lambda returns false before
    // it takes an id.
    const bool added = db.transaction([&] {
        if (Count(db, "SELECT COUNT(*) FROM eval2_titles WHERE school_id = ? AND grade = ? AND role = ?",
                  {t->school, t->grade, t->role}) >= static_cast<int64_t>(kMaxTitles))
            return false;
        return db.run(
            "INSERT INTO eval2_titles (id, school_id, grade, role, type_id, title) VALUES (?, ?, ?, ?, ?, ?)",
            {NextId(db, "eval2_titles"), t->school, t->grade, t->role, typeId, *name});
    });
    return added ? Saved() : BadRequest("A template holds at most 10 titles.");
}

DemoReply addTitle(const DemoRequest& request, DemoContext& context) {
    return saveTitle(request, context, true);
}

DemoReply updateTitle(const DemoRequest& request, DemoContext& context) {
    return saveTitle(request, context, false);
}

// Removes a title with its questions and options, unless pupils have answered one of its questions
// or it is the template's last.
DemoReply delTitle(const DemoRequest& request, DemoContext& context) {
    vqJson body;
    if (!ParseBody(request, &body))
        return BadRequest("The title is not a JSON object.");
    const std::optional<Template> t = Administered(context, body.getInt64("schoolid", 0),
                                                   body.getInt64("grade", 0), body.getInt64("role", 0));
    const int64_t titleId = body.getInt64("titleid", 0);
    if (!t || !HoldsTitle(context.db, *t, titleId))
        return Refused();
    DemoDatabase& db = context.db;
    // Tested before the transaction starts, so that the reply can name this reason apart from the
    // one for the last title.
    if (Answered(db, "t.id = ?", {titleId}))
        return BadRequest("Pupils have been evaluated on this title: it stays.");
    const bool deleted = db.transaction([&] {
        // The && chain stops at the first failure, so the count guards the deletes. Rows go from
        // the bottom up: options are found through their questions, and with the questions deleted
        // first the subquery would match nothing and leave the options behind.
        return Count(db, "SELECT COUNT(*) FROM eval2_titles WHERE school_id = ? AND grade = ? AND role = ?",
                     {t->school, t->grade, t->role}) > 1 &&
               db.run(
                   "DELETE FROM eval2_items WHERE question_id IN (SELECT id FROM eval2_questions WHERE "
                   "title_id = ?)",
                   {titleId}) &&
               db.run("DELETE FROM eval2_questions WHERE title_id = ?", {titleId}) &&
               db.run("DELETE FROM eval2_titles WHERE id = ?", {titleId});
    });
    return deleted ? Saved() : BadRequest("A template keeps at least one title.");
}

// A choice on its way to InsertOptions, read either from a request body or from the standard set.
// It has no id, as InsertOptions gives each row a new one.
struct Option {
    std::string content;
    int64_t score = 0;
};

// The options of a question body: 2 to 6, each with a text and a score of 0 to 1000.
std::optional<std::vector<Option>> OptionsOf(vqJson& body) {
    // One bad option rejects the whole list, so a question is never saved with part of its
    // options.
    std::vector<vqJsonNode*>* items = body.getArray("items");
    if (!items || items->size() < kMinOptions || items->size() > kMaxOptions)
        return std::nullopt;
    std::vector<Option> options;
    for (vqJsonNode* node : *items) {
        vqJson* item = ObjectOf(node);
        const std::optional<std::string> content = BoundedText(item, "content", kMaxOptionBytes);
        // The default of -1 makes a missing score fail the range test, whereas an explicit 0 is a
        // valid score.
        const int64_t score = item ? item->getInt64("score", -1) : -1;
        if (!content || score < 0 || score > kMaxScore)
            return std::nullopt;
        options.push_back({*content, score});
    }
    return options;
}

// Ids are taken one by one, after the previous row is in, because NextId looks at the stored rows.
// A failure returns false with the earlier rows already written, so call it inside a transaction
// whose lambda passes the result on.
bool InsertOptions(DemoDatabase& db, int64_t questionId, const std::vector<Option>& options) {
    for (const Option& option : options)
        if (!db.run("INSERT INTO eval2_items (id, question_id, content, score) VALUES (?, ?, ?, ?)",
                    {NextId(db, "eval2_items"), questionId, option.content, option.score}))
            return false;
    return true;
}

// Shared by AddQuestion and UpdateQuestion. The ids and the text stand under "question" while the
// options stand at the top level, hence the two sources head and body.
DemoReply saveQuestion(const DemoRequest& request, DemoContext& context, bool isNew) {
    vqJson body;
    if (!ParseBody(request, &body))
        return BadRequest("The question is not a JSON object.");
    vqJson* head = body.getObject("question", false);
    // Without a "question" object t stays empty, and the request ends in Refused before head is
    // dereferenced further down.
    const std::optional<Template> t =
        head ? Administered(context, head->getInt64("school_id", 0), head->getInt64("grade", 0),
                            head->getInt64("role", 0))
             : std::nullopt;
    const int64_t titleId = head ? head->getInt64("title_id", 0) : 0;
    if (!t || !HoldsTitle(context.db, *t, titleId))
        return Refused();
    const std::optional<std::string> content = BoundedText(head, "content", kMaxQuestionBytes);
    const std::optional<std::vector<Option>> options = OptionsOf(body);
    if (!content || !options)
        return BadRequest(
            "A question has a text and 2 to 6 options, each with a text and a score of 0 to 1000.");
    DemoDatabase& db = context.db;
    const int64_t questionId = isNew ? 0 : head->getInt64("question_id", 0);
    // HoldsTitle has covered the title; this ties the question to that title, so the update below
    // can go by the question id alone.
    if (!isNew && Count(db, "SELECT COUNT(*) FROM eval2_questions WHERE id = ? AND title_id = ?",
                        {questionId, titleId}) != 1)
        return Refused();
    const bool saved = db.transaction([&] {
        // An update keeps the question's number and place. Its options are replaced as a whole
        // rather than matched one by one, so the client must send the full list, unchanged options
        // included.
        if (!isNew)
            return db.run("UPDATE eval2_questions SET content = ? WHERE id = ?", {*content, questionId}) &&
                   db.run("DELETE FROM eval2_items WHERE question_id = ?", {questionId}) &&
                   InsertOptions(db, questionId, *options);
        if (Count(db, "SELECT COUNT(*) FROM eval2_questions WHERE title_id = ?", {titleId}) >=
            static_cast<int64_t>(kMaxQuestions))
            return false;
        const int64_t id = NextId(db, "eval2_questions");
        // New questions go to the end: after numbers 1, 2 and 4 the next is 5. Gaps left by
        // deletions are not filled, and a title's first question gets 1.
        const int64_t no =
            Count(db, "SELECT COALESCE(MAX(no), 0) + 1 FROM eval2_questions WHERE title_id = ?", {titleId});
        return db.run("INSERT INTO eval2_questions (id, title_id, no, content) VALUES (?, ?, ?, ?)",
                      {id, titleId, no, *content}) &&
               InsertOptions(db, id, *options);
    });
    return saved ? Saved() : BadRequest("A title holds at most 50 questions.");
}

DemoReply addQuestion(const DemoRequest& request, DemoContext& context) {
    return saveQuestion(request, context, true);
}

DemoReply updateQuestion(const DemoRequest& request, DemoContext& context) {
    return saveQuestion(request, context, false);
}

// Here the ids stand at the top level of the body, not under "question" as in saveQuestion. The
// keys are "school_id" and "title_id", whereas the title routes read "schoolid" and "titleid".
DemoReply delQuestion(const DemoRequest& request, DemoContext& context) {
    vqJson body;
    if (!ParseBody(request, &body))
        return BadRequest("The question is not a JSON object.");
    const std::optional<Template> t = Administered(context, body.getInt64("school_id", 0),
                                                   body.getInt64("grade", 0), body.getInt64("role", 0));
    const int64_t titleId = body.getInt64("title_id", 0);
    const int64_t questionId = body.getInt64("question_id", 0);
    DemoDatabase& db = context.db;
    // The chain goes from template to title to question, so each id is proved to belong to the one
    // before it.
    if (!t || !HoldsTitle(db, *t, titleId) ||
        Count(db, "SELECT COUNT(*) FROM eval2_questions WHERE id = ? AND title_id = ?",
              {questionId, titleId}) != 1)
        return Refused();
    if (Answered(db, "q.id = ?", {questionId}))
        return BadRequest("Pupils have answered this question: it stays.");
    const bool deleted = db.transaction([&] {
        // Of two questions one can go, the last cannot. The options are deleted before the
        // question they point to.
        return Count(db, "SELECT COUNT(*) FROM eval2_questions WHERE title_id = ?", {titleId}) > 1 &&
               db.run("DELETE FROM eval2_items WHERE question_id = ?", {questionId}) &&
               db.run("DELETE FROM eval2_questions WHERE id = ?", {questionId});
    });
    return deleted ? Saved() : BadRequest("A title keeps at least one question.");
}

// Copies the standard titles of the role with their questions and options into the template.
bool CopyStandard(DemoDatabase& db, const Template& t) {
    // The standard titles are chosen by role and not by grade, so one set serves all twelve
    // grades. The caller must have emptied the template first, as nothing here looks for titles
    // already in it.
    for (const DbRow& title :
         db.select("SELECT id, type_id, title FROM eval2_titles WHERE school_id = ? AND role = ? "
                   "ORDER BY id",
                   {kStandardSchool, t.role})) {
        // The title is inserted before its questions are copied, so that they can refer to the new
        // id and the next title gets a different one.
        const int64_t titleId = NextId(db, "eval2_titles");
        if (!db.run("INSERT INTO eval2_titles (id, school_id, grade, role, type_id, title) VALUES (?, ?, ?, "
                    "?, ?, ?)",
                    {titleId, t.school, t.grade, t.role, DemoDatabase::toInt(title[1]), title[2]}))
            return false;
        for (const DbRow& question :
             db.select("SELECT id, no, content FROM eval2_questions WHERE title_id = ? ORDER BY no, id",
                       {title[0]})) {
            // The new id is used twice, for the question and for its options, while question[0]
            // remains the key for reading the source rows.
            const int64_t questionId = NextId(db, "eval2_questions");
            std::vector<Option> options;
            for (const DbRow& item :
                 db.select("SELECT content, score FROM eval2_items WHERE question_id = ? ORDER BY id",
                           {question[0]}))
                options.push_back({item[0], DemoDatabase::toInt(item[1])});
            // The question keeps its number from the standard set, so the copy has the same order
            // and the same gaps.
            if (!db.run("INSERT INTO eval2_questions (id, title_id, no, content) VALUES (?, ?, ?, ?)",
                        {questionId, titleId, DemoDatabase::toInt(question[1]), question[2]}) ||
                !InsertOptions(db, questionId, options))
                return false;
        }
    }
    return true;
}

// Replaces the template with the standard set. A single answer anywhere in the template blocks it,
// because the reset deletes the questions such answers refer to.
DemoReply recoverQuestion(const DemoRequest& request, DemoContext& context) {
    vqJson body;
    if (!ParseBody(request, &body))
        return BadRequest("The template is not a JSON object.");
    const std::optional<Template> t = Administered(context, body.getInt64("school_id", 0),
                                                   body.getInt64("grade", 0), body.getInt64("role", 0));
    if (!t)
        return Refused();
    DemoDatabase& db = context.db;
    // The same three values serve the Answered test and the three deletes, so each of those
    // statements must keep its placeholders in the order school, grade, role.
    const DbValues where = {t->school, t->grade, t->role};
    if (Answered(db, "t.school_id = ? AND t.grade = ? AND t.role = ?", where))
        return BadRequest("Pupils have been evaluated on this template: it cannot be reset.");
    // Deletes and copy share one transaction, and a failed copy makes the lambda return false just
    // as a failed delete does. Options and questions are found through the titles, so the titles
    // go last and the copy follows them.
    const bool reset = db.transaction([&] {
        return db.run(
                   "DELETE FROM eval2_items WHERE question_id IN (SELECT q.id FROM eval2_questions q JOIN "
                   "eval2_titles "
                   "t ON t.id = q.title_id WHERE t.school_id = ? AND t.grade = ? AND t.role = ?)",
                   where) &&
               db.run(
                   "DELETE FROM eval2_questions WHERE title_id IN (SELECT id FROM eval2_titles WHERE "
                   "school_id = ? "
                   "AND grade = ? AND role = ?)",
                   where) &&
               db.run("DELETE FROM eval2_titles WHERE school_id = ? AND grade = ? AND role = ?", where) &&
               CopyStandard(db, *t);
    });
    return reset ? Saved() : BadRequest("The template could not be reset.");
}

}  // namespace

// The router asks for no more than DemoAccess::Session here; the administrator check lies in the
// handlers, so a new route that touches a template must go through Administered or FromQuery
// itself.
void AddEvaluationSecondTemplateRoutes(DemoRouter& router) {
    router.add("GET", "/evaluation2/Title/GetEditTitles", DemoAccess::Session, editTitles);
    router.add("GET", "/evaluation2/Title/GetTitleGroup", DemoAccess::Session, titleGroups);
    router.add("GET", "/evaluation2/Question/GetEditQuestions", DemoAccess::Session, editQuestions);
    router.add("POST", "/evaluation2/Title/AddTitle", DemoAccess::Session, addTitle);
    router.add("POST", "/evaluation2/Title/UpdateTitle", DemoAccess::Session, updateTitle);
    router.add("POST", "/evaluation2/Title/DelTitle", DemoAccess::Session, delTitle);
    router.add("POST", "/evaluation2/Question/AddQuestion", DemoAccess::Session, addQuestion);
    router.add("POST", "/evaluation2/Question/UpdateQuestion", DemoAccess::Session, updateQuestion);
    router.add("POST", "/evaluation2/Question/DelQuestion", DemoAccess::Session, delQuestion);
    router.add("POST", "/evaluation2/Question/RecoverQuestion", DemoAccess::Session, recoverQuestion);
}

}  // namespace demo
