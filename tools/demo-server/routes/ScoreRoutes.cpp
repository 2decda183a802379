// The score service of the exam scores ("/score/score.ashx"): subjects, exam kinds, exam lists and saved
// band settings. A pupil reads his own scores, a parent his children's, a teacher those of his classes.

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"
#include "tools/demo-server/routes/DemoScoreAccess.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace demo {

// Fills the two envelope fields that every reply of these handlers carries. A handler that refuses
// a call uses it directly and returns at once, so a refused reply has "c" and "msg" but no "v".
void ScoreAnswer(vqJson& reply, int code, const char* message) {
    reply.setInt("c", code);
    reply.setString("msg", message);
}

// Turns a finished payload into a successful reply with an empty message and the data under "v".
// The handlers allocate the payload with new and neither touch nor delete it afterwards, so this
// call stays their last step.
void ScoreOk(vqJson& reply, vqJson* payload) {
    ScoreAnswer(reply, kScoreOk, "");
    reply.setObject("v", payload, true);
}

// True when a teaching row links the caller to the class. Only the row's existence counts, hence
// LIMIT 1. A class_id missing from a request arrives here as 0 and passes only if such a row
// exists.
bool ScoreTeachesClass(DemoContext& context, int64_t classId) {
    return !context.db.select("SELECT 1 FROM teaching WHERE teacher_id = ? AND class_id = ? LIMIT 1",
                              {context.userId, classId})
                .empty();
}

// Tries three grounds in turn: the caller is the pupil, is his parent, or teaches his class. A
// caller who names his own id is decided by the first test alone, so a user whose role is not 1
// gets false there even if he teaches.
bool ScoreMaySeePupil(DemoContext& context, int64_t pupilId) {
    if (pupilId == context.userId)
        return !context.db.select("SELECT 1 FROM users WHERE id = ? AND role = 1", {pupilId}).empty();
    if (!context.db.select("SELECT 1 FROM parents WHERE parent_id = ? AND child_id = ?", {context.userId, pupilId})
             .empty())
        return true;
    // The role filter makes this yield "0" for an id that is unknown or not a pupil's. The answer
    // then hangs on a teaching row for class 0, not on the class of some other user.
    const std::string classId = context.db.selectOne("SELECT class_id FROM users WHERE id = ? AND role = 1",
                                                     {pupilId}, "0");
    return ScoreTeachesClass(context, DemoDatabase::toInt(classId));
}

// Wider than ScoreTeachesClass: it also admits the pupils of the class and their parents. It
// guards the lists of subjects and exam kinds, while class results need ScoreTeachesClass.
bool ScoreBelongsToClass(DemoContext& context, int64_t classId) {
    if (ScoreTeachesClass(context, classId))
        return true;
    // One query covers both remaining cases: a pupil of the class who is the caller, or one who is
    // the caller's child. The caller's id is therefore bound twice after the class id.
    return !context.db
                .select("SELECT 1 FROM users u WHERE u.class_id = ? AND u.role = 1 AND (u.id = ? OR u.id IN "
                        "(SELECT child_id FROM parents WHERE parent_id = ?)) LIMIT 1",
                        {classId, context.userId, context.userId})
                .empty();
}

namespace {

constexpr const char* kPath = "/score/score.ashx";
constexpr int kOk = 200;
constexpr int kBadRequest = 400;
constexpr int kRefused = 403;
constexpr int kMaxPageSize = 100;
// Together with kMaxPageSize this bounds the row offset: the last page allowed starts at (10000 -
// 1) * 100 = 999900.
constexpr int kMaxPageIndex = 10000;
// Each id becomes a placeholder in an IN list, so this also bounds the length of the SQL text and
// the number of bound values.
constexpr size_t kMaxIds = 50;

// Goes by the school_id in the caller's own users row, whatever his role. A parent passes only if
// his own row names the school; his children's school is not looked at.
bool belongsToSchool(DemoContext& context, int64_t schoolId) {
    return !context.db.select("SELECT 1 FROM users WHERE id = ? AND school_id = ?", {context.userId, schoolId})
                .empty();
}

// Counts pages from 1. The defaults are the same as the fallbacks in readPage.
struct Page {
    int64_t index = 1;
    int64_t size = 10;
};

// On false the reply already holds the error, so the caller only has to return. Missing keys give
// page 1 with 10 rows.
bool readPage(vqJson& args, vqJson& reply, Page* page) {
    vqJson* v = &args;
    page->index = v ? v->getInt64("page_index", 1) : 1;
    page->size = v ? v->getInt64("page_size", 10) : 10;
    // The lower limits keep the offset from going negative: index 0 with size 10 would give -10. A
    // size of 100 still passes and 101 is refused.
    if (page->index < 1 || page->index > kMaxPageIndex || page->size < 1 || page->size > kMaxPageSize) {
        ScoreAnswer(reply, kBadRequest, "The page is out of range.");
        return false;
    }
    return true;
}

// A list of ids of the request, bounded; false when it is no int array or too long.
bool readIds(vqJson* v, const char* key, std::vector<int64_t>* ids) {
    // A key that is absent means no filter: the result is true and ids stays empty.
    vqJsonNode* node = v ? v->findNode(key, false) : nullptr;
    if (!node)
        return true;
    // Only an array without elements gets true here, and it too means no filter. An array of 51
    // ids, or a node of another kind such as a string, gives false.
    if (node->kind != vqJsonNode::kArray || !node->elements || node->elements->size() > kMaxIds)
        return node->kind == vqJsonNode::kArray && (!node->elements || node->elements->empty());
    // Ids read before a bad element stay in the list: [3, "x"] leaves 3 behind and returns false.
    // The list may only be used after true.
    for (vqJsonNode* element : *node->elements) {
        if (element->kind != vqJsonNode::kInt && element->kind != vqJsonNode::kInt64)
            return false;
        ids->push_back(element->getNumberAsInt64());
    }
    return true;
}

// Placeholders for an IN list: marks(3) gives "?,?,?". For 0 it gives empty text, so examList adds
// the condition only for a list that has ids. The caller must bind exactly count values.
std::string marks(size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i)
        text += i ? ",?" : "?";
    return text;
}

// A date of the request as "YYYY-MM-DD", or "" when it names none.
std::string readDate(vqJson* v, const char* key) {
    const std::string text = v ? v->getString(key, "") : "";
    // A text of another shape counts as no date: examList then leaves the condition out and does
    // not refuse the call.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return "";
    for (size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (text[i] < '0' || text[i] > '9')
            return "";
    return text;
}

// Reads each row by position: id, name, state, school_id, the order in which subjectsOrKinds
// selects them. The keys are passed in because subjects and exam kinds name the same fields
// differently.
void addList(vqJson& reply, const DbRows& rows, const char* idKey, const char* nameKey, const char* stateKey) {
    auto* v = new vqJson();
    // Set before the loop so that a result without rows still carries "record" as an empty array.
    v->setEmptyArray("record");
    for (const DbRow& row : rows) {
        auto* record = new vqJson();
        record->setInt64(idKey, DemoDatabase::toInt(row[0]));
        record->setStdString(nameKey, row[1]);
        record->setInt64(stateKey, DemoDatabase::toInt(row[2]));
        record->setInt64("school_id", DemoDatabase::toInt(row[3]));
        v->appendObjectToArray("record", record, true);
    }
    v->setInt("record_count", static_cast<int>(rows.size()));
    v->setInt("page_index", 1);
    v->setInt("page_count", 1);
    ScoreOk(reply, v);
}

// Serves four kinds of call through two flags: subjects picks the table, school picks whether the
// request names a school or a class.
void subjectsOrKinds(vqJson& args, vqJson& reply, DemoContext& context, bool subjects, bool school) {
    Page page;
    if (!readPage(args, reply, &page))
        return;
    vqJson* v = &args;
    const int64_t schoolId = v ? v->getInt64("school_id", 0) : 0;
    const int64_t classId = v ? v->getInt64("class_id", 0) : 0;
    // The scope decides the rule as well as the id: school calls need the caller's own school,
    // class calls a link to the class as teacher, pupil or parent.
    if (school ? !belongsToSchool(context, schoolId) : !ScoreBelongsToClass(context, classId)) {
        ScoreAnswer(reply, kRefused, school ? "You are not in this school." : "You are not in this class.");
        return;
    }
    // The SQL is joined from fixed literals only. What the request supplies is bound through
    // placeholders, and that has to stay so when a variant is added.
    const std::string table = subjects ? "score_subjects" : "score_exam_types";
    const std::string id = subjects ? "subject_id" : "exam_type_id";
    // Subjects and kinds are kept per school, so a class call first finds the school of the class
    // and then lists what that school has.
    const std::string where = school ? "school_id = ?" : "school_id = (SELECT school_id FROM classes WHERE id = ?)";
    // The one leading placeholder takes the school or the class id, matching the condition chosen
    // above. Page 3 of size 10 binds LIMIT 10 OFFSET 20.
    const DbRows rows = context.db.select(
        ("SELECT " + id + ", name, state, school_id FROM " + table + " WHERE " + where + " ORDER BY " + id +
         " LIMIT ? OFFSET ?")
            .c_str(),
        {school ? schoolId : classId, page.size, (page.index - 1) * page.size});
    addList(reply, rows, id.c_str(), subjects ? "subject_name" : "exam_type_name", subjects ? "subject_state" : "exam_state");
}

// Reads the row by position, so the indexes must follow the column list in examList. Columns 0 to
// 16 are common to both modes. Number columns arrive as text, and strtod turns empty text into 0.
void addExam(vqJson* v, const DbRow& row, bool pupil) {
    auto* record = new vqJson();
    record->setInt64("exam_id", DemoDatabase::toInt(row[0]));
    record->setInt64("class_id", DemoDatabase::toInt(row[1]));
    record->setInt64("exam_type_id", DemoDatabase::toInt(row[2]));
    record->setStdString("exam_name", row[3]);
    record->setStdString("grade_name", row[4]);
    record->setStdString("class_name", row[5]);
    record->setStdString("exam_date", row[6]);
    record->setInt64("subject_count", DemoDatabase::toInt(row[7]));
    record->setInt64("class_count", 1);
    record->setInt64("students_count", DemoDatabase::toInt(row[8]));
    record->setDouble("pass_percent", std::strtod(row[9].c_str(), nullptr), 2);
    record->setInt64("publish_order", DemoDatabase::toInt(row[10]));
    record->setDouble("class_high_score", std::strtod(row[11].c_str(), nullptr), 1);
    record->setDouble("class_avg_score", std::strtod(row[12].c_str(), nullptr), 1);
    record->setDouble("grade_high_score", std::strtod(row[13].c_str(), nullptr), 1);
    record->setDouble("grade_avg_score", std::strtod(row[14].c_str(), nullptr), 1);
    record->setInt64("exam_state", DemoDatabase::toInt(row[15]));
    record->setStdString("exam_type_name", row[16]);
    // From column 17 on the meaning depends on the mode: name, score and two ranks for a pupil,
    // creator and editor for a class. The flag must be the one the query was built with.
    if (pupil) {
        record->setStdString("student_name", row[17]);
        record->setDouble("exam_score", std::strtod(row[18].c_str(), nullptr), 1);
        record->setInt64("class_ranking", DemoDatabase::toInt(row[19]));
        record->setInt64("grade_ranking", DemoDatabase::toInt(row[20]));
    } else {
        record->setInt64("creator", DemoDatabase::toInt(row[17]));
        record->setInt64("editor", DemoDatabase::toInt(row[18]));
    }
    v->appendObjectToArray("record", record, true);
}

// One page of the exams of a class, or of one pupil with his results, under the request's filter.
void examList(vqJson& args, vqJson& reply, DemoContext& context, bool pupil) {
    Page page;
    if (!readPage(args, reply, &page))
        return;
    vqJson* v = &args;
    const int64_t id = v ? v->getInt64(pupil ? "student_id" : "class_id", 0) : 0;
    // Pupils and parents are refused the class list, even for their own class; they get results
    // through the pupil's list only.
    if (pupil ? !ScoreMaySeePupil(context, id) : !ScoreTeachesClass(context, id)) {
        ScoreAnswer(reply, kRefused, pupil ? "You may not see this pupil's scores." : "You do not teach this class.");
        return;
    }
    std::vector<int64_t> subjects;
    std::vector<int64_t> kinds;
    if (!readIds(v, "subject_id", &subjects) || !readIds(v, "exam_type_id", &kinds)) {
        ScoreAnswer(reply, kBadRequest, "The filter is not understood.");
        return;
    }
    // Values must be pushed in the order in which their conditions are appended. Class 7 with
    // subjects 3 and 5 gives "e.class_id = ? AND e.subject_id IN (?,?)" and the values 7, 3, 5.
    DbValues values;
    std::string where;
    if (pupil) {
        where = "r.student_id = ?";
        values.push_back(id);
    } else {
        where = "e.class_id = ?";
        values.push_back(id);
    }
    if (!subjects.empty()) {
        where += " AND e.subject_id IN (" + marks(subjects.size()) + ")";
        values.insert(values.end(), subjects.begin(), subjects.end());
    }
    if (!kinds.empty()) {
        where += " AND e.exam_type_id IN (" + marks(kinds.size()) + ")";
        values.insert(values.end(), kinds.begin(), kinds.end());
    }
    // Both ends are inclusive, and either may be given without the other.
    for (const auto& [key, op] : {std::pair{"date_begin", ">="}, std::pair{"date_end", "<="}}) {
        const std::string date = readDate(v, key);
        if (!date.empty()) {
            where += std::string(" AND e.exam_date ") + op + " ?";
            values.push_back(date);
        }
    }
    // The pupil's list starts from his results, so an exam without a result row for him does not
    // appear. The count and the page below share this text and the same conditions, which keeps
    // them in agreement.
    const std::string from = pupil ? " FROM score_results r JOIN score_exams e ON e.id = r.exam_id JOIN users u ON "
                                     "u.id = r.student_id"
                                   : " FROM score_exams e";
    const std::string count =
        context.db.selectOne(("SELECT COUNT(*)" + from + " WHERE " + where).c_str(), values, "0");
    DbValues paged = values;
    // LIMIT and OFFSET are the last placeholders in the statement, so their values go on after the
    // filter's.
    paged.push_back(page.size);
    paged.push_back((page.index - 1) * page.size);
    const std::string columns =
        "SELECT e.id, e.class_id, e.exam_type_id, e.name, e.grade_name, c.name, e.exam_date, e.subject_count, "
        "e.students_count, e.pass_percent, e.publish_order, e.class_high, e.class_avg, e.grade_high, e.grade_avg, "
        "e.state, COALESCE(t.name, '')" +
        std::string(pupil ? ", u.name, r.score, r.class_rank, r.grade_rank" : ", e.creator, e.editor");
    // The LEFT JOIN keeps an exam whose kind has no row for its school, with an empty kind name.
    // The id as second sort key fixes the order of exams on the same date, so that pages neither
    // repeat nor drop one.
    const DbRows rows = context.db.select(
        (columns + from +
         " JOIN classes c ON c.id = e.class_id LEFT JOIN score_exam_types t ON t.exam_type_id = e.exam_type_id "
         "AND t.school_id = e.school_id WHERE " +
         where + " ORDER BY e.exam_date DESC, e.id DESC LIMIT ? OFFSET ?")
            .c_str(),
        paged);
    auto* result = new vqJson();
    result->setEmptyArray("record");
    for (const DbRow& row : rows)
        addExam(result, row, pupil);
    const int64_t records = DemoDatabase::toInt(count);
    result->setInt64("record_count", records);
    result->setInt64("page_index", page.index);
    // Rounds up: 21 records at 10 a page give (21 + 9) / 10 = 3 pages, and no records give 0.
    result->setInt64("page_count", (records + page.size - 1) / page.size);
    result->setInt64(pupil ? "student_id" : "class_id", id);
    std::vector<int> subjectIds(subjects.begin(), subjects.end());
    std::vector<int> kindIds(kinds.begin(), kinds.end());
    // The reply repeats the filter that was applied; an empty list means that nothing was filtered
    // by it.
    result->addIntVector("subject_id", &subjectIds);
    result->addIntVector("exam_type_id", &kindIds);
    ScoreOk(reply, result);
}

// A teacher's saved band settings of an exam; only his own.
void getSaveRecord(vqJson& args, vqJson& reply, DemoContext& context) {
    vqJson* v = &args;
    if (!v || v->getInt64("TeacherID", 0) != context.userId) {
        ScoreAnswer(reply, kRefused, "You can only read your own settings.");
        return;
    }
    auto* result = new vqJson();
    // Returns the saved text as one string, without parsing it. The class is not checked, because
    // the caller's id in the condition already limits the search to his own rows.
    result->setStdString("record", context.db.selectOne(
                                       "SELECT detail FROM score_band_records WHERE teacher_id = ? AND exam_id = ? "
                                       "AND subject_id = ?",
                                       {context.userId, v->getInt64("ExamNameID", 0), v->getInt64("ExamSubjectID", 0)}));
    ScoreOk(reply, result);
}

}  // namespace

// The single entry point for the score routes: it also registers the statistics and upload calls.
// The lambdas fix the flags of the shared handlers, in the order subjects, then school.
void AddScoreRoutes(DemoRouter& router) {
    router.addRemoteCall(kPath, "getclasssubject",
                         [](vqJson& a, vqJson& r, DemoContext& c) { subjectsOrKinds(a, r, c, true, false); });
    router.addRemoteCall(kPath, "getschoolsubject",
                         [](vqJson& a, vqJson& r, DemoContext& c) { subjectsOrKinds(a, r, c, true, true); });
    router.addRemoteCall(kPath, "getclassexamtype",
                         [](vqJson& a, vqJson& r, DemoContext& c) { subjectsOrKinds(a, r, c, false, false); });
    router.addRemoteCall(kPath, "getschoolexamtype",
                         [](vqJson& a, vqJson& r, DemoContext& c) { subjectsOrKinds(a, r, c, false, true); });
    router.addRemoteCall(kPath, "getstudentexamlist",
                         [](vqJson& a, vqJson& r, DemoContext& c) { examList(a, r, c, true); });
    router.addRemoteCall(kPath, "getclassexamlist",
                         [](vqJson& a, vqJson& r, DemoContext& c) { examList(a, r, c, false); });
    // The upload screen's list of a class's exams, with who created and last edited each.
    router.addRemoteCall(kPath, "getclassallexamlist",
                         [](vqJson& a, vqJson& r, DemoContext& c) { examList(a, r, c, false); });
    // Registered with the same flags as "getschoolexamtype", so both names give the same answer.
    router.addRemoteCall(kPath, "getallexamtype",
                         [](vqJson& a, vqJson& r, DemoContext& c) { subjectsOrKinds(a, r, c, false, true); });
    router.addRemoteCall(kPath, "GetSaveRecord", getSaveRecord);
    AddScoreStatisticsRoutes(router);
    AddScoreUploadRoutes(router);
}

}  // namespace demo
