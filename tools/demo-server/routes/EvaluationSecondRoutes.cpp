// The second-design evaluation service: titles and questions per school, grade and evaluating role (2 the
// parents' template, 3 the teachers'), the school's evaluation months, and a pupil's evaluations month by
// month by himself, his parents and his teachers with their answers and comments. Who may read or give an
// evaluation of whom is DemoEvaluationAccess's rule; a pupil evaluates himself on either template.

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tools/demo-server/DemoEvaluationAccess.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdint>
#include <climits>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace demo {
namespace {

// Role under which a pupil's own comment is stored in eval2_comments. Several queries below write
// this role as a literal 0, so the constant and those queries have to change together.
constexpr int64_t kOwnComment = 0;
// Counted in bytes of the content string, so text with multi-byte characters reaches the limit
// with fewer than 4000 characters.
constexpr size_t kMaxCommentBytes = 4000;
// Limits a submission twice: the raw body to 600 * 400 = 240000 bytes before it is parsed, then
// the parsed array to 600 elements.
constexpr size_t kMaxAnswers = 600;
// A version is a month written as year * 100 + month, so the smallest is January of year 1000 and
// the largest December of 9999.
constexpr int64_t kMinVersion = 100001;
constexpr int64_t kMaxVersion = 999912;

using Access = DemoEvaluationAccess;

DemoReply Refused() {
    return ErrorReply(kResultNotAllowed, "This pupil's evaluation is not yours to see or give.");
}

DemoReply BadRequest(const std::string& why) {
    return ErrorReply(kResultBadRequest, why);
}

// Reads a user id from a request parameter. An unusable value comes back as nullopt, which the
// handlers answer with the same refusal as a pupil the caller may not see.
std::optional<int64_t> Id(const DemoRequest& request, const char* name) {
    return BoundedNumber(request.param(name), 1, INT_MAX);
}

// The range check alone would let impossible months through: 202400 and 202413 lie between the
// limits, but their last two digits, 0 and 13, are no month. 202409 passes. Because the year comes
// first, comparing two versions as numbers also compares them in time, which OpenMonth relies on.
std::optional<int64_t> Version(const std::string& text) {
    const std::optional<int64_t> version = BoundedNumber(text, kMinVersion, kMaxVersion);
    if (!version || *version % 100 < 1 || *version % 100 > 12)
        return std::nullopt;
    return version;
}

// The school and grade select the pupil's template, so they are read from the database and not
// taken from the request. The questions handler is the exception: it has no pupil and builds one
// with id 0 from the request's school and grade.
struct Pupil {
    int64_t id = 0;
    int64_t school = 0;
    int64_t grade = 0;
};

// The pupil when the caller may read his evaluations.
std::optional<Pupil> SeenPupil(DemoContext& context, int64_t pupilId) {
    // Only the id is set here; school and grade are filled by PupilSchoolAndGrade in the condition
    // below. MaySee stands first, so that lookup is not made for a pupil the caller may not see.
    Pupil pupil{pupilId};
    const Access access(context.db, context.userId);
    if (!access.MaySee(pupilId) || !access.PupilSchoolAndGrade(pupilId, &pupil.school, &pupil.grade))
        return std::nullopt;
    return pupil;
}

// A school without a configuration row gets 0, which is below every valid version, so OpenMonth
// then treats all its months as not begun.
int64_t CurrentMonth(DemoDatabase& db, int64_t school) {
    return DemoDatabase::toInt(db.selectOne("SELECT current FROM eval2_config WHERE school_id = ?", {school}, "0"));
}

// A column name cannot be bound to a ? placeholder, so it is put into the SQL text. The callers
// pass fixed literals, and it must stay that way: never pass text from a request. A missing row
// reads as "0", meaning late work is not allowed.
bool LateAllowed(DemoDatabase& db, int64_t school, const char* column) {
    const std::string sql = std::string("SELECT ") + column + " FROM eval2_config WHERE school_id = ?";
    return db.selectOne(sql.c_str(), {school}, "0") == "1";
}

// The pupil has answered one of the templates himself that month.
bool PupilFinished(DemoDatabase& db, int64_t pupil, int64_t version) {
    return !db.selectOne("SELECT 1 FROM eval2_answers WHERE student_id = ?1 AND appraiser_id = ?1 AND version = ?2",
                         {pupil, version})
                .empty();
}

// Looks at one role only, unlike PupilFinished. This keeps the two templates apart when a pupil
// has answered both himself, since those rows differ only in role.
bool Submitted(DemoDatabase& db, int64_t pupil, int64_t appraiser, int64_t role, int64_t version) {
    return !db.selectOne("SELECT 1 FROM eval2_answers WHERE student_id = ? AND appraiser_id = ? AND role = ? "
                         "AND version = ?",
                         {pupil, appraiser, role, version})
                .empty();
}

// One title is enough for a yes, even if it has no questions yet; AppendQuestions would list
// nothing for such a title because it joins the two tables.
bool HasTemplate(DemoDatabase& db, const Pupil& pupil, int64_t role) {
    return !db.selectOne("SELECT 1 FROM eval2_titles WHERE school_id = ? AND grade = ? AND role = ?",
                         {pupil.school, pupil.grade, role})
                .empty();
}

DemoReply configs(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> pupilId = Id(request, "studentid");
    const std::optional<Pupil> pupil = pupilId ? SeenPupil(context, *pupilId) : std::nullopt;
    // The school named by the client must be the pupil's real one. A wrong school, an unknown
    // pupil and a pupil of somebody else all get the same refusal.
    if (!pupil || request.intParam("schoolid") != pupil->school)
        return Refused();
    DemoDatabase& db = context.db;
    vqJson body;
    vqJson* data = body.getObject("data", true);
    // Despite the key's name this is no clock time but the school's configured current month, such
    // as 202409, or 0 when nothing is configured.
    data->setInt64("servertime", CurrentMonth(db, pupil->school));
    data->setBool("can_stu_editcomment", LateAllowed(db, pupil->school, "can_stu_editcomment"));
    data->setBool("can_par_invalid", LateAllowed(db, pupil->school, "can_par_invalid"));
    data->setBool("can_tec_invalid", LateAllowed(db, pupil->school, "can_tec_invalid"));
    // Set before the loop so that a school without months still answers with an empty list instead
    // of a missing key.
    data->setEmptyArray("configs");
    for (const DbRow& month :
         db.select("SELECT version FROM eval2_months WHERE school_id = ? ORDER BY version", {pupil->school})) {
        const int64_t version = DemoDatabase::toInt(month[0]);
        // A new object is needed for each month, as the loop hands it to the array and does not
        // delete it here.
        auto* config = new vqJson();
        config->setInt64("appraiseDate", version);
        config->setBool("isFinished", PupilFinished(db, pupil->id, version));
        // There is no filter on role, so the self-evaluations on both templates are added up: 30
        // points on the parents' and 25 on the teachers' give 55. SUM over no rows is NULL, which
        // COALESCE turns into 0.
        config->setInt64("score", DemoDatabase::toInt(db.selectOne(
                                      "SELECT COALESCE(SUM(score), 0) FROM eval2_answers WHERE student_id = ?1 AND "
                                      "appraiser_id = ?1 AND version = ?2",
                                      {pupil->id, version}, "0")));
        data->appendObjectToArray("configs", config, true);
    }
    return JsonReply(body);
}

DemoReply description(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> pupilId = Id(request, "studentid");
    const std::optional<int64_t> version = Version(request.param("version"));
    const std::optional<Pupil> pupil = pupilId ? SeenPupil(context, *pupilId) : std::nullopt;
    if (!pupil || !version)
        return Refused();
    DemoDatabase& db = context.db;
    // One flag serves both sides below, because parents and teachers alike must wait for the
    // pupil's self-evaluation. The submit handler enforces the same condition, and also checks
    // that the month is open, which this flag does not tell.
    const bool finished = PupilFinished(db, pupil->id, *version);
    vqJson body;
    vqJson* data = body.getObject("data", true);
    // "Submit" tells whether the caller gave that side's evaluation (the pupil his own on it).
    data->setBool("parentSubmit", Submitted(db, pupil->id, context.userId, Access::kParentRole, *version));
    data->setBool("teacherSubmit", Submitted(db, pupil->id, context.userId, Access::kTeacherRole, *version));
    // Unlike the two flags above, this one is about the pupil's own comment whoever asks, so a
    // parent sees whether there is one to correct.
    data->setBool("commentSubmit",
                  !db.selectOne("SELECT 1 FROM eval2_comments WHERE student_id = ?1 AND from_user = ?1 AND role = 0 "
                                "AND version = ?2",
                                {pupil->id, *version})
                       .empty());
    // These two tell the client which templates exist for the pupil's school and grade,
    // independent of the month.
    data->setBool("hasParentConfig", HasTemplate(db, *pupil, Access::kParentRole));
    data->setBool("hasTeacherConfig", HasTemplate(db, *pupil, Access::kTeacherRole));
    data->setBool("canParentSubmit", finished);
    data->setBool("canTeacherSubmit", finished);
    return JsonReply(body);
}

// Each question of the school's template of the grade and role, with its options and, when asked, the two
// answers of the month.
void AppendQuestions(DemoDatabase& db, vqJson* body, const Pupil& pupil, int64_t role, const int64_t* answers) {
    // A grade without a template yields an empty list, not an error.
    body->setEmptyArray("data");
    const DbRows rows = db.select(
        "SELECT t.id, t.title, q.id, q.no, q.content FROM eval2_titles t JOIN eval2_questions q ON q.title_id = t.id "
        "WHERE t.school_id = ? AND t.grade = ? AND t.role = ? ORDER BY t.id, q.no, q.id",
        {pupil.school, pupil.grade, role});
    // The join gives one row per question, so the title's id and text are repeated in each element
    // and the client groups by title_id. The sort keeps a title's questions together, and the
    // question id settles equal numbers.
    for (const DbRow& row : rows) {
        auto* element = new vqJson();
        vqJson* question = element->getObject("question", true);
        question->setInt64("title_id", DemoDatabase::toInt(row[0]));
        question->setStdString("title", row[1]);
        question->setInt64("question_id", DemoDatabase::toInt(row[2]));
        question->setInt64("No", DemoDatabase::toInt(row[3]));
        question->setStdString("content", row[4]);
        // When given, answers points at exactly two values: the appraiser at index 0 and the
        // version at index 1. Null leaves both answer fields out of the reply.
        if (answers) {
            // Gives -1 when there is no answer row. ReadAnswers also stores -1 for a question sent
            // without an option, so the two cases look alike in the reply.
            const auto answer = [&](int64_t appraiser) {
                return DemoDatabase::toInt(db.selectOne(
                    "SELECT item_id FROM eval2_answers WHERE student_id = ? AND appraiser_id = ? AND role = ? AND "
                    "version = ? AND question_id = ?",
                    {pupil.id, appraiser, role, answers[1], row[2]}, "-1"));
            };
            // The pupil's own choice on the same template stands beside that of the named
            // appraiser. That appraiser need not be the caller, and if he is the pupil himself
            // both fields are equal.
            question->setInt64("answered_stu", answer(pupil.id));
            question->setInt64("answered_me", answer(answers[0]));
        }
        element->setEmptyArray("items");
        // The points of each option are sent for display only; on submission ReadAnswers looks the
        // score up again.
        for (const DbRow& item :
             db.select("SELECT id, content, score FROM eval2_items WHERE question_id = ? ORDER BY id", {row[2]})) {
            auto* option = new vqJson();
            option->setInt64("item_id", DemoDatabase::toInt(item[0]));
            option->setStdString("content", item[1]);
            option->setInt64("score", DemoDatabase::toInt(item[2]));
            element->appendObjectToArray("items", option, true);
        }
        body->appendObjectToArray("data", element, true);
    }
}

// The pupil's own role is no template: his self-evaluation is stored under role 2 or 3 with
// himself as the appraiser. This is why queries recognise it by student_id equal to appraiser_id
// and not by role.
bool IsTemplateRole(int64_t role) {
    return role == Access::kParentRole || role == Access::kTeacherRole;
}

// Serves the blank template, so no pupil is involved and belonging to the school is what counts.
// The version has to be well formed but does not affect the result, as templates are kept per
// school, grade and role and not per month.
DemoReply questions(const DemoRequest& request, DemoContext& context) {
    const int64_t school = request.intParam("schoolid");
    const int64_t role = request.intParam("role");
    const std::optional<int64_t> grade = BoundedNumber(request.param("grade"), 1, 12);
    if (!grade || !IsTemplateRole(role) || !Version(request.param("version")) ||
        !Access(context.db, context.userId).InSchool(school))
        return Refused();
    vqJson body;
    // The id 0 is never used, because AppendQuestions reads the pupil's id only when answers are
    // asked for.
    AppendQuestions(context.db, &body, Pupil{0, school, *grade}, role, nullptr);
    return JsonReply(body);
}

// Whoever may see the pupil may ask for the answers of a named appraiser. One who gave none that
// month simply yields -1 in answered_me for each question.
DemoReply answeredQuestions(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> pupilId = Id(request, "stuid");
    const std::optional<int64_t> appraiser = Id(request, "appraiserid");
    const std::optional<int64_t> version = Version(request.param("version"));
    const int64_t role = request.intParam("role");
    const std::optional<Pupil> pupil = pupilId ? SeenPupil(context, *pupilId) : std::nullopt;
    if (!pupil || !appraiser || !version || !IsTemplateRole(role))
        return Refused();
    vqJson body;
    // The order matters: AppendQuestions reads the appraiser from the first place and the version
    // from the second.
    const int64_t answers[] = {*appraiser, *version};
    AppendQuestions(context.db, &body, *pupil, role, answers);
    return JsonReply(body);
}

// A checked answer, ready to store. The score is copied into the answer row when it is given, so
// the totals, which add up the stored scores, do not move if an option's points are changed later.
struct Answer {
    int64_t question;
    int64_t item;
    int64_t score;
};

// The answers of a submission, each naming a question of the pupil's template of the role and one of its
// options (or none, -1): scores are the template's.
bool ReadAnswers(DemoDatabase& db, const std::vector<vqJsonNode*>& elements, const Pupil& pupil, int64_t appraiser,
                 int64_t role, int64_t version, std::vector<Answer>* answers) {
    // Question ids already met, so that naming a question twice fails the submission instead of
    // counting its points twice.
    std::set<int64_t> seen;
    for (vqJsonNode* node : elements) {
        vqJson* answer = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
        // The submit handler takes pupil, role and version from the first element only and stores
        // all rows under them. Each element must therefore repeat the same values, and its
        // appraiser must be the caller. A single deviating element rejects the whole submission.
        if (!answer || answer->getInt64("appraiser_id", 0) != appraiser || answer->getInt64("stu_id", 0) != pupil.id ||
            answer->getInt64("role", 0) != role || answer->getInt64("version", 0) != version)
            return false;
        const int64_t question = answer->getInt64("question_id", 0);
        const int64_t item = answer->getInt64("item_id", -1);
        // The join ties the question to the pupil's own school and grade and to the role, so an id
        // from another template is refused. The duplicate test comes last and records the question
        // only once it is known to belong.
        if (db.selectOne("SELECT 1 FROM eval2_questions q JOIN eval2_titles t ON t.id = q.title_id WHERE q.id = ? AND "
                         "t.school_id = ? AND t.grade = ? AND t.role = ?",
                         {question, pupil.school, pupil.grade, role})
                .empty() ||
            !seen.insert(question).second)
            return false;
        // An item of -1 means no option chosen and scores 0 without a lookup. Any other item must
        // belong to this very question, so an option of a neighbouring question finds no row.
        const std::string score =
            item == -1 ? "0" : db.selectOne("SELECT score FROM eval2_items WHERE id = ? AND question_id = ?", {item, question});
        // Empty means that no such option exists; an option worth nothing reads as "0" and passes.
        if (score.empty())
            return false;
        answers->push_back({question, item, DemoDatabase::toInt(score)});
    }
    // At least one answer is required, but not one for every question of the template.
    return !answers->empty();
}

// The month is one of the school's, has begun, and is this month or one the role may still do late.
bool OpenMonth(DemoDatabase& db, const Pupil& pupil, int64_t role, int64_t version) {
    // With 202409 as the current month, 202410 is refused as not begun, 202409 is open, and 202408
    // is open only if the school has set the late flag for that side. A month that the school does
    // not list is closed whatever the flags say.
    if (db.selectOne("SELECT 1 FROM eval2_months WHERE school_id = ? AND version = ?", {pupil.school, version}).empty())
        return false;
    const int64_t current = CurrentMonth(db, pupil.school);
    if (version > current)
        return false;
    // The flag depends on who evaluates, not on the template. The last branch takes every role
    // that is neither pupil nor parent as the teacher's, so a further role would need a branch of
    // its own.
    const char* late = role == Access::kPupilRole    ? "can_stu_editcomment"
                       : role == Access::kParentRole ? "can_par_invalid"
                                                     : "can_tec_invalid";
    return version == current || LateAllowed(db, pupil.school, late);
}

DemoReply submit(const DemoRequest& request, DemoContext& context) {
    vqJson body;
    // The size is tested before parsing, so an oversized body costs no parsing work.
    if (request.body.size() > kMaxAnswers * 400 || !body.parse(request.body.c_str()))
        return BadRequest("The answers are not a JSON array.");
    std::vector<vqJsonNode*>* elements = body.getArray(nullptr);
    // The first element speaks for the whole submission. Permissions and the month are settled
    // from it before the remaining elements are looked at.
    vqJson* first = elements && !elements->empty() && (*elements)[0]->kind == vqJsonNode::kObject
                        ? (*elements)[0]->getObject()
                        : nullptr;
    if (!first || elements->size() > kMaxAnswers)
        return BadRequest("The answers are a bounded array of answer objects.");
    const int64_t pupilId = first->getInt64("stu_id", 0);
    const int64_t role = first->getInt64("role", 0);
    // Turned into text only to reuse the month check of Version. A missing field reads as 0 and
    // fails it.
    const std::optional<int64_t> version = Version(std::to_string(first->getInt64("version", 0)));
    const Access access(context.db, context.userId);
    // A pupil evaluating himself may use either template, so his right is checked once under the
    // pupil's role and the role in the body then only picks the template.
    const bool self = pupilId == context.userId && access.Evaluates(pupilId, Access::kPupilRole);
    Pupil pupil{pupilId};
    // The permission tests stand before PupilSchoolAndGrade, which fills in the school and grade
    // that all later steps need.
    if (!IsTemplateRole(role) || !version || (!self && !access.Evaluates(pupilId, role)) ||
        !access.PupilSchoolAndGrade(pupilId, &pupil.school, &pupil.grade))
        return Refused();
    // For a self-evaluation the pupil's late flag decides, even though the rows are stored under
    // the template's role 2 or 3.
    if (!OpenMonth(context.db, pupil, self ? Access::kPupilRole : role, *version))
        return ErrorReply(kResultNotAllowed, "This month is closed for evaluations.");
    // Parents and teachers come after the pupil. He is exempt himself, since his own submission is
    // what makes PupilFinished true.
    if (!self && !PupilFinished(context.db, pupilId, *version))
        return ErrorReply(kResultNotAllowed, "The pupil has not evaluated himself yet.");
    std::vector<Answer> answers;
    // All answers are checked before anything is written, so a rejected submission leaves the
    // earlier answers as they were.
    if (!ReadAnswers(context.db, *elements, pupil, context.userId, role, *version, &answers))
        return BadRequest("The answers name questions and options of the pupil's template.");
    // Submitting again replaces the former evaluation. The old rows must go first: if 20 questions
    // were answered before and 5 are sent now, exactly those 5 remain and the other 15 do not
    // linger in the totals. The transaction keeps the deletion and the inserts together.
    context.db.transaction([&] {
        context.db.run("DELETE FROM eval2_answers WHERE student_id = ? AND appraiser_id = ? AND role = ? AND version = ?",
                       {pupilId, context.userId, role, *version});
        for (const Answer& answer : answers)
            context.db.run("INSERT INTO eval2_answers(student_id, appraiser_id, role, version, question_id, item_id, "
                           "score) VALUES(?, ?, ?, ?, ?, ?, ?)",
                           {pupilId, context.userId, role, *version, answer.question, answer.item, answer.score});
        return true;
    });
    return OkReply();
}

// Here to is the pupil commented on and from the side the comment is filed under, which is not
// always the caller: a parent correcting the pupil's comment sends the pupil's id as from.
struct Comment {
    int64_t version = 0;
    int64_t from = 0;
    int64_t to = 0;
    int64_t role = 0;
    std::string content;
};

// A comment the caller may write: his own on a pupil he evaluates, or the pupil's own (role 0) written by
// the pupil or corrected by his parent.
std::optional<Comment> ReadComment(const DemoRequest& request, DemoContext& context) {
    vqJson body;
    // Twice the content limit, 8000 bytes, leaves room for JSON escapes and the other fields; the
    // exact limit is applied to the decoded content below.
    if (request.body.size() > 2 * kMaxCommentBytes || !body.parse(request.body.c_str()))
        return std::nullopt;
    // A missing role reads as -1 and not 0, since 0 would pass for the pupil's own comment.
    Comment comment{body.getInt64("version", 0), body.getInt64("from_user", 0), body.getInt64("to_user", 0),
                    body.getInt64("role", -1), body.getString("content", "")};
    const Access access(context.db, context.userId);
    // An own comment names the pupil on both sides. If the pupil is 7 and his parent 9, the parent
    // sends from 7 and to 7 and is checked as a parent of 7; from 9 to 7 with role 0 is refused.
    // The row thus stays the pupil's after a correction.
    const bool own = comment.role == kOwnComment && comment.from == comment.to &&
                     (comment.from == context.userId ? access.Evaluates(comment.to, Access::kPupilRole)
                                                     : access.Evaluates(comment.to, Access::kParentRole));
    // For a comment by a parent or teacher the from field must be the caller, so nobody can write
    // in another's name, and he must evaluate the pupil in exactly that role.
    const bool given = IsTemplateRole(comment.role) && comment.from == context.userId &&
                       access.Evaluates(comment.to, comment.role);
    if (!Version(std::to_string(comment.version)) || (!own && !given) || comment.content.empty() ||
        comment.content.size() > kMaxCommentBytes)
        return std::nullopt;
    return comment;
}

DemoReply commentSubmit(const DemoRequest& request, DemoContext& context) {
    const std::optional<Comment> comment = ReadComment(request, context);
    if (!comment)
        return Refused();
    // One own comment a month: a second one is a correction of the first.
    if (comment->role == kOwnComment &&
        !context.db.selectOne("SELECT 1 FROM eval2_comments WHERE student_id = ? AND role = 0 AND version = ?",
                              {comment->to, comment->version})
             .empty())
        return ErrorReply(kResultNotAllowed, "The pupil's comment of this month exists; correct it instead.");
    // Files the comment under from, not under the caller's id. The limit of one a month above
    // holds for role 0 only; parents and teachers may add several.
    context.db.run("INSERT INTO eval2_comments(student_id, from_user, role, version, content) VALUES(?, ?, ?, ?, ?)",
                   {comment->to, comment->from, comment->role, comment->version, comment->content});
    return OkReply();
}

// Applies the same rights as commentSubmit through ReadComment, and the four key fields in the
// body must match an existing comment.
DemoReply updateComment(const DemoRequest& request, DemoContext& context) {
    const std::optional<Comment> comment = ReadComment(request, context);
    if (!comment)
        return Refused();
    const int64_t id = DemoDatabase::toInt(context.db.selectOne(
        "SELECT id FROM eval2_comments WHERE student_id = ? AND from_user = ? AND role = ? AND version = ?",
        {comment->to, comment->from, comment->role, comment->version}, "0"));
    // 0 is the fallback for no row found, so nothing is created here; a first comment has to go
    // through commentSubmit.
    if (id == 0)
        return ErrorReply(kResultNotFound, "There is no such comment to correct.");
    // Only the text changes. The row keeps its id, and with it its place in the lists that are
    // ordered by id.
    context.db.run("UPDATE eval2_comments SET content = ? WHERE id = ?", {comment->content, id});
    return OkReply();
}

DemoReply userComments(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> pupilId = Id(request, "touser");
    const std::optional<int64_t> version = Version(request.param("version"));
    // Both users must be the pupil, as this handler serves only his own comment; parentComments
    // returns those of the parents.
    if (!pupilId || !version || !SeenPupil(context, *pupilId) || request.intParam("fromuser") != *pupilId)
        return Refused();
    vqJson body;
    // Only the first row is used, which fits the rule in commentSubmit of one own comment per
    // pupil and month.
    const DbRows rows = context.db.select(
        "SELECT content FROM eval2_comments WHERE student_id = ?1 AND from_user = ?1 AND role = 0 AND version = ?2",
        {*pupilId, *version});
    // Without a comment the reply has no "data".
    if (!rows.empty())
        body.getObjectPath("data", "child", true)->setStdString("content", rows[0][0]);
    return JsonReply(body);
}

DemoReply parentComments(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> pupilId = Id(request, "touser");
    const std::optional<int64_t> version = Version(request.param("version"));
    if (!pupilId || !version || !SeenPupil(context, *pupilId))
        return Refused();
    vqJson body;
    body.setEmptyArray("data");
    // Role 2 is the parents', so teachers' comments do not appear. Each comment comes with its
    // writer, and the order by id is the order of writing.
    AppendRows(&body, "data",
               context.db.select("SELECT from_user, content FROM eval2_comments WHERE student_id = ? AND role = 2 AND "
                                 "version = ? ORDER BY id",
                                 {*pupilId, *version}),
               {{"from_user", DemoColumn::Int}, {"content"}});
    return JsonReply(body);
}

// The sides that evaluated the pupil in a role: per appraiser the months evaluated, their scores and comments.
DemoReply historyTotal(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> pupilId = Id(request, "touser");
    const int64_t role = request.intParam("role");
    if (!pupilId || !IsTemplateRole(role) || !SeenPupil(context, *pupilId))
        return Refused();
    vqJson body;
    body.setEmptyArray("data");
    // An evaluated month has one row per question, hence COUNT(DISTINCT version): two months of 20
    // answers count as 2, not 40. The condition on appraiser_id leaves out self-evaluations, which
    // selfHistoryTotal reports. A side that only commented has no answer rows and is not listed.
    // The JSON names follow the order of the selected columns, so change both together.
    AppendRows(&body, "data",
               context.db.select("SELECT a.appraiser_id, COUNT(DISTINCT a.version), SUM(a.score), (SELECT COUNT(*) FROM "
                                 "eval2_comments c WHERE c.student_id = a.student_id AND c.from_user = a.appraiser_id "
                                 "AND c.role = a.role) FROM eval2_answers a WHERE a.student_id = ?1 AND a.role = ?2 AND "
                                 "a.appraiser_id <> ?1 GROUP BY a.appraiser_id ORDER BY a.appraiser_id LIMIT 100",
                                 {*pupilId, role}),
               {{"user", DemoColumn::Int}, {"appraise_cou", DemoColumn::Int}, {"appraise_sco", DemoColumn::Int},
                {"coment_cou", DemoColumn::Int}});
    return JsonReply(body);
}

// The pupil's own evaluations per template and the count of his own comments.
DemoReply selfHistoryTotal(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> pupilId = Id(request, "userid");
    if (!pupilId || !SeenPupil(context, *pupilId))
        return Refused();
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->setEmptyArray("historytotal");
    // One row per template the pupil has used, the teachers' (3) before the parents' (2); a
    // template he never answered is absent and not shown with 0.
    AppendRows(data, "historytotal",
               context.db.select("SELECT role, COUNT(DISTINCT version), SUM(score) FROM eval2_answers WHERE "
                                 "student_id = ?1 AND appraiser_id = ?1 GROUP BY role ORDER BY role DESC",
                                 {*pupilId}),
               {{"role", DemoColumn::Int}, {"appraise_cou", DemoColumn::Int}, {"appraise_sco", DemoColumn::Int}});
    // Stands beside the list and not inside it, because own comments belong to no template.
    data->setInt64("coment_cou", DemoDatabase::toInt(context.db.selectOne(
                                     "SELECT COUNT(*) FROM eval2_comments WHERE student_id = ?1 AND from_user = ?1",
                                     {*pupilId}, "0")));
    return JsonReply(body);
}

// The months one side scored the pupil, with the template's role and the total.
DemoReply p2pScore(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> from = Id(request, "from");
    const std::optional<int64_t> pupilId = Id(request, "to");
    if (!from || !pupilId || !SeenPupil(context, *pupilId))
        return Refused();
    vqJson body;
    body.setEmptyArray("data");
    // Grouping by version and role gives a month two rows if the side used both templates, as a
    // pupil evaluating himself may. Passing the pupil as from therefore returns his own scores.
    AppendRows(&body, "data",
               context.db.select("SELECT version, role, SUM(score) FROM eval2_answers WHERE student_id = ? AND "
                                 "appraiser_id = ? GROUP BY version, role ORDER BY version LIMIT 600",
                                 {*pupilId, *from}),
               {{"version", DemoColumn::Int}, {"role", DemoColumn::Int}, {"total", DemoColumn::Int}});
    return JsonReply(body);
}

// The comments one side wrote on the pupil in a role (0 the pupil's own).
DemoReply p2pComment(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> from = Id(request, "from");
    const std::optional<int64_t> pupilId = Id(request, "to");
    // The range still admits 1, which the next condition excludes, leaving 0, 2 and 3, the roles
    // comments are stored under. For role 0 from must be the pupil, even if a parent wrote the
    // text.
    const std::optional<int64_t> role = BoundedNumber(request.param("role"), 0, 3);
    if (!from || !pupilId || !role || *role == 1 || !SeenPupil(context, *pupilId))
        return Refused();
    vqJson body;
    body.setEmptyArray("data");
    AppendRows(&body, "data",
               context.db.select("SELECT version, content FROM eval2_comments WHERE student_id = ? AND from_user = ? "
                                 "AND role = ? ORDER BY version, id LIMIT 600",
                                 {*pupilId, *from, *role}),
               {{"version", DemoColumn::Int}, {"content"}});
    return JsonReply(body);
}

// The pupil's school, grade and class, and his school's name.
DemoReply belongInfo(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> pupilId = Id(request, "studentid");
    const std::optional<Pupil> pupil = pupilId ? SeenPupil(context, *pupilId) : std::nullopt;
    if (!pupil)
        return Refused();
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->setInt64("schoolid", pupil->school);
    data->setInt64("grade", pupil->grade);
    // Pupil does not carry the class, so it is read separately; 0 stands for no value found.
    data->setInt64("classid",
                   DemoDatabase::toInt(context.db.selectOne("SELECT class_id FROM users WHERE id = ?", {pupil->id}, "0")));
    data->setString("schoolName",
                    context.db.selectOne("SELECT name FROM schools WHERE id = ?", {pupil->school}, "").c_str());
    return JsonReply(body);
}

// The pupil seen in the school the caller names.
std::optional<Pupil> SeenPupilOfSchool(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> pupilId = Id(request, "studentid");
    std::optional<Pupil> pupil = pupilId ? SeenPupil(context, *pupilId) : std::nullopt;
    // A wrong school looks to the callers just like an unseen pupil, so both end in one refusal.
    if (!pupil || request.intParam("schoolid") != pupil->school)
        return std::nullopt;
    return pupil;
}

// Each title of the pupil's grade with every point he was given on it.
DemoReply pupilTitles(const DemoRequest& request, DemoContext& context) {
    const std::optional<Pupil> pupil = SeenPupilOfSchool(request, context);
    if (!pupil)
        return Refused();
    vqJson body;
    body.setEmptyArray("data");
    // The total covers all months and all appraisers, the pupil included. Summing in a subquery
    // instead of joining the answers keeps titles without any answer in the list, with 0. Titles
    // of the parents' template come first.
    AppendRows(&body, "data",
               context.db.select("SELECT t.id, t.title, t.type_id, (SELECT COALESCE(SUM(a.score), 0) FROM eval2_answers a "
                                 "JOIN eval2_questions q ON q.id = a.question_id WHERE q.title_id = t.id AND "
                                 "a.student_id = ?1) FROM eval2_titles t WHERE t.school_id = ?2 AND t.grade = ?3 "
                                 "ORDER BY t.role, t.id LIMIT 200",
                                 {pupil->id, pupil->school, pupil->grade}),
               {{"title_id", DemoColumn::Int}, {"title"}, {"type_id", DemoColumn::Int}, {"total", DemoColumn::Int}});
    return JsonReply(body);
}

// Every title group with the pupil's share of all his points in it.
DemoReply pupilTypeShares(const DemoRequest& request, DemoContext& context) {
    const std::optional<Pupil> pupil = SeenPupilOfSchool(request, context);
    if (!pupil)
        return Refused();
    // Matches by school but, unlike pupilTitles, not by grade, so points from titles of another
    // grade in the same school count too. Groups without points are kept with 0.
    const DbRows groups = context.db.select(
        "SELECT g.type_id, g.name, (SELECT COALESCE(SUM(a.score), 0) FROM eval2_answers a JOIN eval2_questions q ON "
        "q.id = a.question_id JOIN eval2_titles t ON t.id = q.title_id WHERE t.type_id = g.type_id AND "
        "t.school_id = ?2 AND a.student_id = ?1) FROM eval2_title_groups g ORDER BY g.type_id LIMIT 64",
        {pupil->id, pupil->school});
    // The shares need the sum over all groups first, hence two passes over the same rows.
    int64_t all = 0;
    for (const DbRow& group : groups)
        all += DemoDatabase::toInt(group[2]);
    vqJson body;
    body.setEmptyArray("data");
    for (const DbRow& group : groups) {
        auto* element = new vqJson();
        element->setInt64("type_id", DemoDatabase::toInt(group[0]));
        element->setString("name", group[1].c_str());
        // Integer division rounds down, so the shares may add up to less than 100: three groups
        // with 10 points each get 33, together 99. A pupil without points gets 0 everywhere, which
        // also avoids dividing by zero.
        element->setInt64("percent", all > 0 ? DemoDatabase::toInt(group[2]) * 100 / all : 0);
        body.appendObjectToArray("data", element, true);
    }
    return JsonReply(body);
}

// The score service's exam records of a pupil, a bounded page at a time.
DemoReply examRecords(const DemoRequest& request, DemoContext& context) {
    vqJson query;
    if (request.body.size() > 1000 || !query.parse(request.body.c_str()))
        return BadRequest("The query is not a JSON object.");
    // The parameters come from a JSON body here, so missing ones read as 0 and are caught by the
    // range checks below.
    const int64_t pupilId = query.getInt64("student_id", 0);
    const int64_t size = query.getInt64("PageSize", 0);
    const int64_t page = query.getInt64("PageIndex", 0);
    // The limits also keep the offset small: at most 99999 * 4096 = 409595904.
    if (size < 1 || size > 4096 || page < 1 || page > 100000)
        return BadRequest("PageSize runs from 1 to 4096 and PageIndex from 1.");
    // Applies the same range as Id does for query parameters, before the pupil is looked up.
    if (pupilId < 1 || pupilId > INT_MAX || !SeenPupil(context, pupilId))
        return Refused();
    vqJson body;
    vqJson* data = body.getObject("data", true);
    // Counts all records of the pupil, not those of the page, so the client can work out how many
    // pages there are.
    data->setInt64("Total", DemoDatabase::toInt(context.db.selectOne(
                                "SELECT COUNT(*) FROM eval2_exam_records WHERE student_id = ?", {pupilId}, "0")));
    data->setEmptyArray("Data");
    // Pages count from 1: page 3 of size 20 skips 40 rows. The fixed order by id keeps pages from
    // overlapping, and a page past the end gives an empty Data with Total unchanged.
    AppendRows(data, "Data",
               context.db.select("SELECT id, exam_name, exam_level FROM eval2_exam_records WHERE student_id = ? "
                                 "ORDER BY id LIMIT ? OFFSET ?",
                                 {pupilId, size, (page - 1) * size}),
               {{"exam_id", DemoColumn::Int}, {"exam_name"}, {"exam_level"}});
    return JsonReply(body);
}

}  // namespace

// The handlers depend on context.userId, which is why the routes ask for a session. The session
// only says who is calling; whether he may see or evaluate the pupil is decided inside each
// handler, so a new route needs its own check. Paths are matched by clients as spelled, including
// GetP2PComent.
void AddEvaluationSecondRoutes(DemoRouter& router) {
    router.add("GET", "/evaluation2/Config/GetConfigs", DemoAccess::Session, configs);
    router.add("GET", "/evaluation2/Question/GetStuAnsweredDescription", DemoAccess::Session, description);
    router.add("GET", "/evaluation2/Question/GetQuestions", DemoAccess::Session, questions);
    router.add("GET", "/evaluation2/Question/GetAnsweredQuestions", DemoAccess::Session, answeredQuestions);
    router.add("POST", "/evaluation2/Question/QuestionSubmit", DemoAccess::Session, submit);
    router.add("POST", "/evaluation2/Question/CommentSubmit", DemoAccess::Session, commentSubmit);
    router.add("POST", "/evaluation2/Question/UpdateUserComment", DemoAccess::Session, updateComment);
    router.add("GET", "/evaluation2/Question/GetUserComments", DemoAccess::Session, userComments);
    router.add("GET", "/evaluation2/Question/GetParent2StuComment", DemoAccess::Session, parentComments);
    router.add("POST", "/evaluation2/History/HistoryTotal", DemoAccess::Session, historyTotal);
    router.add("GET", "/evaluation2/History/SelfHistoryTotal", DemoAccess::Session, selfHistoryTotal);
    router.add("GET", "/evaluation2/History/GetP2PScore", DemoAccess::Session, p2pScore);
    router.add("GET", "/evaluation2/History/GetP2PComent", DemoAccess::Session, p2pComment);
    router.add("GET", "/evaluation2/SysInfo/GetStuBelongInfo", DemoAccess::Session, belongInfo);
    router.add("GET", "/evaluation2/Title/GetTitles", DemoAccess::Session, pupilTitles);
    router.add("GET", "/evaluation2/Title/GetTitlesByType", DemoAccess::Session, pupilTypeShares);
    // The score service, served on the platform's own address.
    router.add("POST", "/StudentExamRecord/GetList", DemoAccess::Session, examRecords);
}

}  // namespace demo
