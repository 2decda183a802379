// The first-design evaluation service: the six quality items, each school's template per grade (copied
// from the platform's default on its first read), the school's evaluation period and the evaluations of a
// pupil by himself, his parents and his teachers with their answers and remarks. Who may read or evaluate
// whom is DemoEvaluationAccess's rule; only a school's administrator changes its templates.

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tools/demo-server/DemoEvaluationAccess.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace demo {
namespace {

// Serves the older evaluation routes, from a school's question template to a pupil's stored
// answers. A template is copied from the rows of school 0 the first time a school's grade is read
// or changed, and template changes then work on that copy. Submissions are matched against the
// same copy, so it must exist before answers can be accepted. Evaluations are keyed by pupil,
// valuator, role, year and month, and the reads and the remark update find them through the period
// of the pupil's school. Handlers check the caller's rights before they touch a pupil or a school,
// and writes of several rows run in one transaction.
constexpr int64_t kFirstItem = 1;
constexpr int64_t kLastItem = 6;
// This and the title limit count bytes, not characters: a remark written in three-byte UTF-8
// characters fits 1333 of them.
constexpr size_t kMaxRemarkBytes = 4000;
constexpr size_t kMaxTitleBytes = 1000;
constexpr size_t kMaxAnswers = 600;
// Counts every entry of the submitted list, the unmodified ones included.
constexpr size_t kMaxTemplateChanges = 600;
constexpr size_t kMaxOptions = 26;
// The values of a change's IsModify field. 0, which has no constant here, marks an entry the
// client left as it was.
constexpr int64_t kRemoved = -1;
constexpr int64_t kChanged = 1;
constexpr int64_t kAdded = 2;

using Access = DemoEvaluationAccess;

DemoReply Refused() {
    return ErrorReply(kResultNotAllowed, "This pupil's evaluation is not yours to see or give.");
}

DemoReply BadRequest(const std::string& why) {
    return ErrorReply(kResultBadRequest, why);
}

// A period left at its defaults stands for a school without a row in eval_periods: begun is false,
// so submit refuses, and year and month are 0.
struct Period {
    int64_t year = 0;
    int64_t month = 0;
    std::string date;
    bool begun = false;
    int64_t leftDays = 0;
};

Period CurrentPeriod(DemoDatabase& db, int64_t schoolId) {
    Period period;
    const DbRows rows =
        db.select("SELECT year, month, date, is_begin, left_days FROM eval_periods WHERE school_id = ?", {schoolId});
    if (!rows.empty()) {
        // The fields are filled by position, so the order of the SELECT's columns must stay the
        // order of the struct's members.
        period = {DemoDatabase::toInt(rows[0][0]), DemoDatabase::toInt(rows[0][1]), rows[0][2],
                  DemoDatabase::toInt(rows[0][3]) != 0, DemoDatabase::toInt(rows[0][4])};
    }
    return period;
}

// A school reads the platform's default template of a grade until it keeps one of its own.
void EnsureTemplate(DemoDatabase& db, int64_t schoolId, int64_t grade) {
    // The marker row decides, not the presence of questions: a school that has removed all its
    // questions still keeps its own template and doesn't get the default one back.
    if (!db.selectOne("SELECT 1 FROM eval_school_templates WHERE school_id = ? AND grade = ?", {schoolId, grade})
             .empty())
        return;
    // The marker and the copied questions belong to one transaction, since a marker without its
    // questions would stop any later copying.
    db.transaction([&] {
        db.run("INSERT INTO eval_school_templates(school_id, grade) VALUES(?, ?)", {schoolId, grade});
        // The default questions carry no grade condition, so each grade starts from the same set
        // and differs only once the school changes it.
        for (const DbRow& question :
             db.select("SELECT id, item_id, no, title FROM eval_questions WHERE school_id = 0 ORDER BY id")) {
            db.run("INSERT INTO eval_questions(school_id, grade, item_id, no, title) VALUES(?, ?, ?, ?, ?)",
                   {schoolId, grade, DemoDatabase::toInt(question[1]), DemoDatabase::toInt(question[2]), question[3]});
            // Must be read straight after the question's insert, because the option inserts below
            // move last_insert_rowid() on to their own rows.
            const int64_t copy = DemoDatabase::toInt(db.selectOne("SELECT last_insert_rowid()", {}, "0"));
            db.run("INSERT INTO eval_options(question_id, no, content, score) SELECT ?, no, content, score "
                   "FROM eval_options WHERE question_id = ? ORDER BY id",
                   {copy, DemoDatabase::toInt(question[0])});
        }
        return true;
    });
}

// Expects the row's columns as id, no, title. The object is created on the heap and handed to
// TemplateReply, which appends it to its item.
vqJson* QuestionObject(DemoDatabase& db, const DbRow& row) {
    auto* question = new vqJson();
    question->setInt64("id", DemoDatabase::toInt(row[0]));
    question->setInt64("no", DemoDatabase::toInt(row[1]));
    question->setStdString("title", row[2]);
    question->setEmptyArray("options");
    for (const DbRow& option :
         db.select("SELECT id, no, content, score FROM eval_options WHERE question_id = ? ORDER BY id", {row[0]})) {
        auto* object = new vqJson();
        object->setInt64("id", DemoDatabase::toInt(option[0]));
        object->setStdString("no", option[1]);
        object->setStdString("content", option[2]);
        object->setInt64("score", DemoDatabase::toInt(option[3]));
        question->appendObjectToArray("options", object, true);
    }
    return question;
}

DemoReply TemplateReply(DemoDatabase& db, int64_t schoolId, int64_t grade) {
    // Needed before the query below, which looks only at the school's own rows and would find
    // nothing for a grade not copied yet. A plain read can therefore write to the database.
    EnsureTemplate(db, schoolId, grade);
    vqJson body;
    body.setEmptyArray("data");
    // An item without questions still appears, with an empty array, so the client gets the full
    // list of items for every grade.
    for (const DbRow& item : db.select("SELECT id, name FROM eval_items ORDER BY id")) {
        auto* object = new vqJson();
        object->setInt64("id", DemoDatabase::toInt(item[0]));
        object->setStdString("name", item[1]);
        object->setEmptyArray("questions");
        // Numbers can repeat within an item, because a change may move a question to another item
        // and leaves its number alone. If number 3 moves to an item that already has a 3, the id
        // settles which comes first.
        for (const DbRow& row : db.select("SELECT id, no, title FROM eval_questions WHERE school_id = ? AND grade = ? "
                                          "AND item_id = ? AND removed = 0 ORDER BY no, id",
                                          {schoolId, grade, item[0]}))
            object->appendObjectToArray("questions", QuestionObject(db, row), true);
        body.appendObjectToArray("data", object, true);
    }
    return JsonReply(body);
}

// The items hold nothing of a school or a pupil, so the session alone is enough here.
DemoReply items(const DemoRequest&, DemoContext& context) {
    vqJson body;
    body.setEmptyArray("data");
    AppendRows(&body, "data", context.db.select("SELECT id, name FROM eval_items ORDER BY id"),
               {{"id", DemoColumn::Int}, {"name"}});
    return JsonReply(body);
}

DemoReply schoolTemplate(const DemoRequest& request, DemoContext& context) {
    const int64_t schoolId = request.intParam("schoolid");
    const int64_t grade = request.intParam("grade");
    // The grade's range is checked before TemplateReply runs, since reading a grade creates its
    // copy: without the bound, any number in the request would add another template to the
    // database.
    if (!Access(context.db, context.userId).InSchool(schoolId) || grade < 0 || grade > 12)
        return ErrorReply(kResultNotAllowed, "The template of another school is not yours to see.");
    return TemplateReply(context.db, schoolId, grade);
}

DemoReply templateReset(const DemoRequest& request, DemoContext& context) {
    const int64_t schoolId = request.intParam("schoolid");
    const int64_t grade = request.intParam("grade");
    // Stricter than reading: being in the school is enough to see a template, but not to reset it.
    if (!Access(context.db, context.userId).AdministersSchool(schoolId))
        return ErrorReply(kResultNotAllowed, "Only the school's administrator resets its templates.");
    context.db.transaction([&] {
        // Options go first, because they are found through the questions that the next statement
        // deletes.
        context.db.run("DELETE FROM eval_options WHERE question_id IN (SELECT id FROM eval_questions "
                       "WHERE school_id = ? AND grade = ?)",
                       {schoolId, grade});
        context.db.run("DELETE FROM eval_questions WHERE school_id = ? AND grade = ?", {schoolId, grade});
        // Without the marker the next EnsureTemplate copies the default again. Nothing is copied
        // here; the new questions appear with the next read or change, under rows of their own.
        context.db.run("DELETE FROM eval_school_templates WHERE school_id = ? AND grade = ?", {schoolId, grade});
        return true;
    });
    return OkReply();
}

// Replaces a question's options as a whole instead of comparing old and new, so an option must not
// be expected to keep its id over a change. Call it inside a transaction: a bad option in the
// middle of the list returns false after the old ones were deleted and some new ones inserted.
bool ReplaceOptions(DemoDatabase& db, int64_t questionId, vqJson* change) {
    std::vector<vqJsonNode*>* options = change->getArray("Options");
    // Tested before the delete, so a change without a usable list leaves the stored options alone.
    // A question needs at least one option.
    if (!options || options->empty() || options->size() > kMaxOptions)
        return false;
    db.run("DELETE FROM eval_options WHERE question_id = ?", {questionId});
    for (vqJsonNode* node : *options) {
        // A node that is not an object becomes null, and the reads below then fall back to empty
        // texts until the test refuses it.
        vqJson* option = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
        const std::string content = option ? option->getString("Content", "") : "";
        const std::string label = option ? option->getString("No", "") : "";
        if (!option || content.size() > kMaxTitleBytes || label.size() > 16)
            return false;
        db.run("INSERT INTO eval_options(question_id, no, content, score) VALUES(?, ?, ?, ?)",
               {questionId, label, content, option->getInt64("Score", 0)});
    }
    return true;
}

// One change of the template; false for a change that names another school's question or is malformed.
bool ApplyTemplateChange(DemoDatabase& db, vqJson* change, int64_t schoolId, int64_t grade) {
    // A missing IsModify counts as unmodified, and the change succeeds without doing anything.
    const int64_t state = change->getInt64("IsModify", 0);
    if (state == 0)
        return true;
    const int64_t itemId = change->getInt64("ItemId", 0);
    const std::string title = change->getString("Title", "");
    // The two defaults differ on purpose of this test: the caller reads a missing Grade as 0, here
    // it reads as -1, so a change without a grade is refused instead of landing in grade 0. The
    // item and title are checked for removals too.
    if (change->getInt64("SchoolId", 0) != schoolId || change->getInt64("Grade", -1) != grade ||
        itemId < kFirstItem || itemId > kLastItem || title.size() > kMaxTitleBytes)
        return false;
    if (state == kAdded) {
        if (title.empty())
            return false;
        // The next number counts removed questions as well, for they stay in the table: with 1, 2
        // and 3 stored and 3 removed, the new question gets 4. The first question of an item gets
        // 1.
        db.run("INSERT INTO eval_questions(school_id, grade, item_id, no, title) VALUES(?, ?, ?, "
               "(SELECT COALESCE(MAX(no), 0) + 1 FROM eval_questions WHERE school_id = ? AND grade = ? AND item_id = ?), ?)",
               {schoolId, grade, itemId, schoolId, grade, itemId, title});
        return ReplaceOptions(db, DemoDatabase::toInt(db.selectOne("SELECT last_insert_rowid()", {}, "0")), change);
    }
    const int64_t questionId = change->getInt64("QuestionId", 0);
    // The id comes from the client, so it must belong to this school and grade. A question already
    // removed can be neither changed nor removed again.
    if (db.selectOne("SELECT 1 FROM eval_questions WHERE id = ? AND school_id = ? AND grade = ? AND removed = 0",
                     {questionId, schoolId, grade})
            .empty())
        return false;
    // A removed question is only marked. The reads of the template and the check of answers leave
    // it out through removed = 0.
    if (state == kRemoved)
        return db.run("UPDATE eval_questions SET removed = 1 WHERE id = ?", {questionId});
    // Catches any IsModify value other than the three constants, and a change that would leave the
    // question without a title.
    if (state != kChanged || title.empty())
        return false;
    db.run("UPDATE eval_questions SET title = ?, item_id = ? WHERE id = ?", {title, itemId, questionId});
    return ReplaceOptions(db, questionId, change);
}

DemoReply templateUpdate(const DemoRequest& request, DemoContext& context) {
    vqJson holder;
    const std::string text = request.param("json");
    // The client sends a bare array, while the parser is used on an object here, so the text is
    // wrapped first: [] becomes {"changes":[]}, which is valid and changes nothing.
    if (!holder.parse(("{\"changes\":" + text + "}").c_str()))
        return BadRequest("The template changes are not a JSON array.");
    std::vector<vqJsonNode*>* changes = holder.getArray("changes");
    if (!changes || changes->size() > kMaxTemplateChanges)
        return BadRequest("The template changes are not a list of bounded size.");
    Access access(context.db, context.userId);
    // Borrowed pointers into holder, which must outlive the transaction below.
    std::vector<vqJson*> applied;
    for (vqJsonNode* node : *changes) {
        vqJson* change = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
        // Skipped before the rights check, so a client can send its whole template back with only
        // the altered entries marked.
        if (change && change->getInt64("IsModify", 0) == 0)
            continue;
        // Checked for each change, since each names its own school and one list may hold several.
        // An entry that is not an object is refused here too.
        if (!change || !access.AdministersSchool(change->getInt64("SchoolId", 0)))
            return ErrorReply(kResultNotAllowed, "Only the school's administrator changes its template's questions.");
        // The school's own copy first, outside the changes' transaction.
        EnsureTemplate(context.db, change->getInt64("SchoolId", 0), change->getInt64("Grade", 0));
        applied.push_back(change);
    }
    // The first change that fails ends the run, and the reply doesn't say which one it was. Copies
    // made by EnsureTemplate above are not part of this transaction.
    const bool done = context.db.transaction([&] {
        for (vqJson* change : applied) {
            if (!ApplyTemplateChange(context.db, change, change->getInt64("SchoolId", 0), change->getInt64("Grade", 0)))
                return false;
        }
        return true;
    });
    if (!done)
        return ErrorReply(kResultNotAllowed, "A change names a question that is not the school's, or is malformed.");
    return OkReply();
}

// The evaluation of the pupil by the valuator in the role and period; 0 when there is none.
int64_t EvaluationId(DemoDatabase& db, int64_t pupilId, int64_t valuatorId, int64_t role, const Period& period) {
    return DemoDatabase::toInt(db.selectOne("SELECT id FROM eval_evaluations WHERE student_id = ? AND valuator_id = ? "
                                            "AND role = ? AND year = ? AND month = ?",
                                            {pupilId, valuatorId, role, period.year, period.month},
                                            "0"));
}

// The user id 0 stands for no caller: this only looks up the pupil's school and grade, so handlers
// must have checked the real caller before. The grade is returned through the pointer.
Period PeriodOfPupil(DemoDatabase& db, int64_t pupilId, int64_t* grade) {
    int64_t school = 0;
    Access(db, 0).PupilSchoolAndGrade(pupilId, &school, grade);
    return CurrentPeriod(db, school);
}

DemoReply result(const DemoRequest& request, DemoContext& context) {
    const int64_t pupilId = request.intParam("studentid");
    if (!Access(context.db, context.userId).MaySee(pupilId))
        return Refused();
    int64_t grade = 0;
    Period period = PeriodOfPupil(context.db, pupilId, &grade);
    // A year in the request replaces both year and month, so the two must be sent together. With
    // year 0 the school's current period is used and any month sent is ignored.
    if (request.intParam("year") != 0) {
        period.year = request.intParam("year");
        period.month = request.intParam("month");
    }
    const int64_t role = request.intParam("role");
    // A pupil's evaluation in his own role is always by himself, so validatorid counts only for
    // the other roles.
    const int64_t valuator = role == Access::kPupilRole ? pupilId : request.intParam("validatorid");
    vqJson body;
    body.setEmptyArray("data");
    // Without an evaluation EvaluationId gives 0, no answers match, and the reply is an empty
    // list, not an error. Row order keeps the answers in the order in which they were submitted.
    AppendRows(&body, "data",
               context.db.select("SELECT item_id, question_id, option_id FROM eval_answers WHERE evaluation_id = ? "
                                 "ORDER BY rowid",
                                 {EvaluationId(context.db, pupilId, valuator, role, period)}),
               {{"itemid", DemoColumn::Int}, {"questionid", DemoColumn::Int}, {"optionid", DemoColumn::Int}});
    return JsonReply(body);
}

DemoReply remark(const DemoRequest& request, DemoContext& context) {
    const int64_t pupilId = request.intParam("studentid");
    if (!Access(context.db, context.userId).MaySee(pupilId))
        return Refused();
    int64_t grade = 0;
    const Period period = PeriodOfPupil(context.db, pupilId, &grade);
    vqJson body;
    body.setEmptyArray("data");
    // Returns one row for each valuator of the role, so a pupil with several teachers gets several
    // remarks. Unlike result, this reads the current period only.
    AppendRows(&body, "data",
               context.db.select("SELECT valuator_id, remark FROM eval_evaluations WHERE student_id = ? AND role = ? "
                                 "AND year = ? AND month = ? ORDER BY id",
                                 {pupilId, request.intParam("role"), period.year, period.month}),
               {{"valuatorid", DemoColumn::Int}, {"remark"}});
    return JsonReply(body);
}

bool ParseForm(const DemoRequest& request, vqJson* body) {
    return body->parse(request.param("json").c_str());
}

DemoReply updateSelfRemark(const DemoRequest& request, DemoContext& context) {
    vqJson body;
    if (!ParseForm(request, &body))
        return BadRequest("The remark is not a JSON object.");
    const int64_t pupilId = body.getInt64("studentid", 0);
    const std::string text = body.getString("remark", "");
    Access access(context.db, context.userId);
    // A parent may write this remark as well as the pupil, but it goes into the pupil's own
    // evaluation either way.
    if (!access.Evaluates(pupilId, Access::kPupilRole) && !access.Evaluates(pupilId, Access::kParentRole))
        return Refused();
    if (text.empty() || text.size() > kMaxRemarkBytes)
        return BadRequest("A remark is a text of bounded length.");
    int64_t grade = 0;
    const int64_t evaluation =
        EvaluationId(context.db, pupilId, pupilId, Access::kPupilRole, PeriodOfPupil(context.db, pupilId, &grade));
    if (evaluation == 0)
        return ErrorReply(kResultNotFound, "The pupil has not evaluated himself yet.");
    // Only the remark changes here. If the pupil submits again in the same period, submit replaces
    // the whole row, and this text gives way to the Remark of that submission.
    context.db.run("UPDATE eval_evaluations SET remark = ? WHERE id = ?", {text, evaluation});
    return OkReply();
}

struct Answer {
    int64_t item;
    int64_t question;
    int64_t option;
    int64_t score;
};

// The answers of a submission, each checked against the pupil's template: scores are the template's.
bool ReadAnswers(DemoDatabase& db, vqJson& body, int64_t schoolId, int64_t grade, std::vector<Answer>* answers) {
    std::vector<vqJsonNode*>* options = body.getArray("options");
    if (!options || options->empty() || options->size() > kMaxAnswers)
        return false;
    // Question ids met so far, so that no question is answered twice.
    std::set<int64_t> seen;
    for (vqJsonNode* node : *options) {
        vqJson* option = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
        if (!option)
            return false;
        // The score starts at 0 and is filled from the database below; a score sent by the client
        // is never read.
        const Answer answer{option->getInt64("QualityItemId", 0), option->getInt64("QuestionId", 0),
                            option->getInt64("OptionId", -1), 0};
        // The joined conditions tie option, question, item, school and grade together, so a real
        // option paired with the wrong question finds no row.
        const std::string score = db.selectOne(
            "SELECT o.score FROM eval_options o JOIN eval_questions q ON q.id = o.question_id WHERE o.id = ? AND "
            "q.id = ? AND q.item_id = ? AND q.school_id = ? AND q.grade = ? AND q.removed = 0",
            {answer.option, answer.question, answer.item, schoolId, grade});
        // An empty result means no such option in this template. A second answer to one question,
        // say two entries with QuestionId 12, fails at the set's insert. Either refuses the
        // submission as a whole.
        if (score.empty() || !seen.insert(answer.question).second)
            return false;
        answers->push_back({answer.item, answer.question, answer.option, DemoDatabase::toInt(score)});
    }
    return true;
}

DemoReply submit(const DemoRequest& request, DemoContext& context) {
    vqJson body;
    if (!ParseForm(request, &body))
        return BadRequest("The evaluation is not a JSON object.");
    const int64_t pupilId = body.getInt64("StudentId", 0);
    const int64_t role = body.getInt64("ValuatorRole", 0);
    const std::string text = body.getString("Remark", "");
    // The valuator named in the body must be the user of the session, so nobody submits in
    // another's name, whatever role he holds.
    if (body.getInt64("ValuatorId", 0) != context.userId ||
        !Access(context.db, context.userId).Evaluates(pupilId, role))
        return Refused();
    int64_t grade = 0;
    const Period period = PeriodOfPupil(context.db, pupilId, &grade);
    if (!period.begun)
        return ErrorReply(kResultNotAllowed, "The evaluation period has not begun.");
    int64_t school = 0;
    // The first lookup kept the school to itself; ReadAnswers needs it to pick the template.
    Access(context.db, 0).PupilSchoolAndGrade(pupilId, &school, &grade);
    std::vector<Answer> answers;
    // Answers are read completely before anything is deleted, so a refused submission leaves the
    // earlier evaluation as it was.
    if (text.size() > kMaxRemarkBytes || !ReadAnswers(context.db, body, school, grade, &answers))
        return BadRequest("An evaluation answers the questions of the pupil's template, with a bounded remark.");
    context.db.transaction([&] {
        // A new submission replaces the earlier one of the same valuator, role and period. On a
        // first submission this is 0, the value for none, and the two deletes find nothing.
        const int64_t old = EvaluationId(context.db, pupilId, context.userId, role, period);
        context.db.run("DELETE FROM eval_answers WHERE evaluation_id = ?", {old});
        context.db.run("DELETE FROM eval_evaluations WHERE id = ?", {old});
        context.db.run("INSERT INTO eval_evaluations(student_id, valuator_id, role, year, month, grade, remark) "
                       "VALUES(?, ?, ?, ?, ?, ?, ?)",
                       {pupilId, context.userId, role, period.year, period.month, grade, text});
        // Read before the answers are inserted, as each of those inserts changes
        // last_insert_rowid().
        const int64_t id = DemoDatabase::toInt(context.db.selectOne("SELECT last_insert_rowid()", {}, "0"));
        // The score is stored with the answer, so it stays what it was at submission even if the
        // school later changes the option.
        for (const Answer& answer : answers)
            context.db.run("INSERT INTO eval_answers(evaluation_id, item_id, question_id, option_id, score) "
                           "VALUES(?, ?, ?, ?, ?)",
                           {id, answer.item, answer.question, answer.option, answer.score});
        return true;
    });
    return OkReply();
}

}  // namespace

// The router asks only for a session; the rights over a school or a pupil are checked in the
// handlers, so a new route needs its own check there.
void AddEvaluationRoutes(DemoRouter& router) {
    router.add("GET", "/evaluation/evaluate/items", DemoAccess::Session, items);
    router.add("GET", "/evaluation/school/template", DemoAccess::Session, schoolTemplate);
    // Past templates are not kept: a period's template is the one it was given now.
    router.add("GET", "/evaluation/school/histemplate", DemoAccess::Session, schoolTemplate);
    router.add("GET", "/evaluation/school/template-reset", DemoAccess::Session, templateReset);
    router.add("POST", "/evaluation/school/template-update", DemoAccess::Session, templateUpdate);
    router.add("GET", "/evaluation/evaluate/result", DemoAccess::Session, result);
    router.add("GET", "/evaluation/evaluate/remark", DemoAccess::Session, remark);
    router.add("POST", "/evaluation/evaluate/update-selfremark", DemoAccess::Session, updateSelfRemark);
    router.add("POST", "/evaluation/evaluate/submit", DemoAccess::Session, submit);
}

}  // namespace demo
