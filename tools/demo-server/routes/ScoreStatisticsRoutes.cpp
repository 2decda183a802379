// The class and pupil statistics of the score service: an exam's record for its class, the pupils per score
// band, the teachers' band settings, deleting an exam, and a pupil's exam with his subjects and rank trend.
// A class's figures go to its teachers, a pupil's to him, his parents and his class's teachers.

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoScoreAccess.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace demo {
namespace {

// At most 100 bands (two bounds each) are counted; saved settings are at most 64 KB of text.
constexpr size_t kMaxBounds = 200;
constexpr size_t kMaxDetail = 64 * 1024;
// Limits each filter list. studentExamSummary binds the subject ids twice, so its longest query
// has 154 values: 2 * 50 subjects, 50 kinds, the pupil's id twice and two dates.
constexpr size_t kMaxIds = 50;
// Used for the full marks in the replies only. The pass mark of 60 stands as a literal in the SQL
// of classExamInfo and does not follow a change here.
constexpr int kFullMarkPerSubject = 100;

// Number columns arrive as text. Text that is empty or does not start with a number gives 0.
double real(const std::string& text) {
    return std::strtod(text.c_str(), nullptr);
}

// The exam's class, or 0 when there is no such exam.
int64_t classOfExam(DemoContext& context, int64_t examId) {
    // The 0 for an unknown exam is an ordinary return value, so each caller has to deal with it:
    // readClassExam compares it with the class named, addSaveRecord passes it on to the teaching
    // check.
    return DemoDatabase::toInt(
        context.db.selectOne("SELECT class_id FROM score_exams WHERE id = ?", {examId}, "0"));
}

// The call names a class and one of its exams, and the caller teaches it.
bool readClassExam(vqJson& args, vqJson& reply, DemoContext& context, int64_t* classId, int64_t* examId) {
    *classId = args.getInt64("class_id", 0);
    *examId = args.getInt64("exam_id", 0);
    // Checked before the exam is looked up, so someone who does not teach the class gets the same
    // refusal whether or not the exam exists.
    if (!ScoreTeachesClass(context, *classId)) {
        ScoreAnswer(reply, kScoreRefused, "You do not teach this class.");
        return false;
    }
    // The exam must belong to the class just checked. Otherwise a teacher of class 3 could name
    // class 3 with an exam of class 4 and read or delete it. Once this has passed, the handlers
    // may query by exam id alone.
    if (*examId <= 0 || classOfExam(context, *examId) != *classId) {
        ScoreAnswer(reply, kScoreNotFound, "There is no such exam in this class.");
        return false;
    }
    return true;
}

// Answers with the exam's own row, joined with the names of its class, kind and school. No pupil's
// result is read; the figures are those stored with the exam.
void classExamRecord(vqJson& args, vqJson& reply, DemoContext& context) {
    int64_t classId = 0;
    int64_t examId = 0;
    if (!readClassExam(args, reply, context, &classId, &examId))
        return;
    // The class is joined strictly, kind and school loosely: a missing kind or school gives an
    // empty name, a missing class gives no row at all.
    const DbRows rows = context.db.select(
        "SELECT e.school_id, e.exam_type_id, e.name, e.grade_name, c.name, e.exam_date, e.subject_count, "
        "e.students_count, e.pass_percent, e.publish_order, e.class_high, e.class_avg, e.grade_high, "
        "e.grade_avg, "
        "e.state, COALESCE(t.name, ''), COALESCE(s.name, '') FROM score_exams e JOIN classes c ON c.id = "
        "e.class_id "
        "LEFT JOIN score_exam_types t ON t.exam_type_id = e.exam_type_id AND t.school_id = e.school_id "
        "LEFT JOIN schools s ON s.id = e.school_id WHERE e.id = ?",
        {examId});
    // Still possible after readClassExam, which looks at the teaching and exam tables but not at
    // classes.
    if (rows.empty()) {
        ScoreAnswer(reply, kScoreNotFound, "There is no such exam in this class.");
        return;
    }
    // The indexes below follow the column list of the query. A column added in the middle shifts
    // every later one.
    const DbRow& row = rows.front();
    auto* record = new vqJson();
    record->setInt64("class_id", classId);
    record->setInt64("school_id", DemoDatabase::toInt(row[0]));
    record->setInt64("exam_id", examId);
    record->setInt64("exam_type_id", DemoDatabase::toInt(row[1]));
    record->setStdString("exam_name", row[2]);
    record->setStdString("grade_name", row[3]);
    record->setStdString("class_name", row[4]);
    record->setStdString("exam_date", row[5]);
    record->setInt64("subject_count", DemoDatabase::toInt(row[6]));
    record->setInt64("class_count", 1);
    record->setInt64("students_count", DemoDatabase::toInt(row[7]));
    // The highest total that can be reached, not a sum of results: an exam over 3 subjects gives
    // 300.
    record->setDouble("sum_score", kFullMarkPerSubject * static_cast<double>(DemoDatabase::toInt(row[6])), 1);
    record->setDouble("pass_percent", real(row[8]), 2);
    record->setInt64("publish_order", DemoDatabase::toInt(row[9]));
    record->setDouble("class_high_score", real(row[10]), 1);
    record->setDouble("class_avg_score", real(row[11]), 1);
    record->setDouble("grade_high_score", real(row[12]), 1);
    record->setDouble("grade_avg_score", real(row[13]), 1);
    record->setInt64("exam_state", DemoDatabase::toInt(row[14]));
    record->setStdString("exam_type_name", row[15]);
    record->setStdString("school_name", row[16]);
    // The same column as "exam_date"; the query selects no separate time of change.
    record->setStdString("last_update", row[5]);
    auto* v = new vqJson();
    v->setObject("record", record, true);
    ScoreOk(reply, v);
}

// The "score" bounds of the call in pairs, bounded; false when they are no even list of ints.
bool readBounds(vqJson& args, std::vector<int64_t>* bounds) {
    // The bounds are required here, unlike the id filters, so an absent "score" gives false. An
    // odd number is refused because the last start would have no stop.
    vqJsonNode* node = args.findNode("score", false);
    if (!node || node->kind != vqJsonNode::kArray || !node->elements || node->elements->size() > kMaxBounds ||
        node->elements->size() % 2 != 0)
        return false;
    // Whole numbers only: a bound such as 59.5 makes the whole list invalid. The order of the
    // bounds is not checked here, and the bands are counted just as they are given.
    for (vqJsonNode* element : *node->elements) {
        if (element->kind != vqJsonNode::kInt && element->kind != vqJsonNode::kInt64)
            return false;
        bounds->push_back(element->getNumberAsInt64());
    }
    return true;
}

// The pupils of the class per band [start, stop); the band ending at the highest stop holds that score too.
void bandCounts(vqJson& args, vqJson& reply, DemoContext& context, bool subject) {
    int64_t classId = 0;
    int64_t examId = 0;
    if (!readClassExam(args, reply, context, &classId, &examId))
        return;
    std::vector<int64_t> bounds;
    if (!readBounds(args, &bounds)) {
        ScoreAnswer(reply, kScoreBadRequest, "The score bands are not understood.");
        return;
    }
    // Stops stand at the odd positions, so the loop starts at 1 and steps by 2. For the bounds 0,
    // 60, 60, 80, 80, 100 it finds 100.
    int64_t top = 0;
    for (size_t i = 1; i < bounds.size(); i += 2)
        top = std::max(top, bounds[i]);
    // A subject of an exam over one subject has the exam's results.
    const int64_t subjectId = subject ? args.getInt64("subject_id", 0) : 0;
    // A subject_id of 0 in the exam row marks an exam over several subjects, the only kind whose
    // scores are looked up per subject. For any other exam the totals are counted, and the subject
    // the call names plays no part.
    const bool perSubject =
        subject && DemoDatabase::toInt(context.db.selectOne("SELECT subject_id FROM score_exams WHERE id = ?",
                                                            {examId}, "0")) == 0;
    // The closing "? = ?" compares the band's stop with the highest stop, which lets the top band
    // alone include its upper end. With the bands 60-80 and 80-100 a score of 80 counts once, in
    // the second, and a score of 100 is not lost.
    const char* sql =
        perSubject ? "SELECT COUNT(*) FROM score_subject_results WHERE exam_id = ? AND subject_id = ? "
                     "AND score >= ? AND (score < ? OR (score = ? AND ? = ?))"
                   : "SELECT COUNT(*) FROM score_results WHERE exam_id = ? AND score >= ? AND (score < "
                     "? OR (score = ? AND ? = ?))";
    auto* v = new vqJson();
    v->setEmptyArray("result");
    // Runs one count per band, so kMaxBounds also limits the number of queries a call can cause to
    // 100.
    for (size_t i = 0; i + 1 < bounds.size(); i += 2) {
        const int64_t start = bounds[i];
        const int64_t stop = bounds[i + 1];
        // The order must match the placeholders of the statement chosen above: exam, subject if
        // there is one, start, then stop three times and top. The band 60-80 under a top of 100
        // binds 60, 80, 80, 80, 100; as 80 is not 100, a score of exactly 80 stays out.
        DbValues values{examId};
        if (perSubject)
            values.push_back(subjectId);
        values.insert(values.end(), {start, stop, stop, stop, top});
        // Large enough for any two bounds: a 64-bit number takes at most 20 characters, so the
        // text needs at most 43 and its end mark.
        char period[64];
        std::snprintf(period, sizeof period, "(%lld-%lld)", static_cast<long long>(start),
                      static_cast<long long>(stop));
        auto* entry = new vqJson();
        entry->setString("period", period);
        entry->setInt64("count", DemoDatabase::toInt(context.db.selectOne(sql, values, "0")));
        v->appendObjectToArray("result", entry, true);
    }
    ScoreOk(reply, v);
}

// Each subject of a class exam: its pupils with a score, those who passed (60 of 100) and the figures.
void classExamInfo(vqJson& args, vqJson& reply, DemoContext& context) {
    int64_t classId = 0;
    int64_t examId = 0;
    if (!readClassExam(args, reply, context, &classId, &examId))
        return;
    // Decides where the scores are: an exam over one subject keeps them in score_results alone,
    // one over several has a row per pupil and subject in score_subject_results.
    const int64_t examSubject = DemoDatabase::toInt(
        context.db.selectOne("SELECT subject_id FROM score_exams WHERE id = ?", {examId}, "0"));
    // Both statements return the same eight columns in the same order, so one loop reads either.
    // COUNT skips pupils whose score is NULL, and SUM adds 1 for each comparison that holds: 55,
    // 60 and 72 give a pass count of 2. Because of GROUP BY an exam without results gives no row
    // rather than a row of NULLs.
    const char* sql =
        examSubject != 0
            ? "SELECT e.subject_id, COALESCE(s.name, ''), COUNT(r.score), SUM(r.score >= 60), MAX(r.score), "
              "ROUND(AVG(r.score), 1), e.grade_high, e.grade_avg FROM score_exams e JOIN score_results r ON "
              "r.exam_id = e.id LEFT JOIN score_subjects s ON s.school_id = e.school_id AND s.subject_id = "
              "e.subject_id WHERE e.id = ? GROUP BY e.id"
            : "SELECT r.subject_id, COALESCE(s.name, ''), COUNT(r.score), SUM(r.score >= 60), MAX(r.score), "
              "ROUND(AVG(r.score), 1), MAX(r.score), ROUND(AVG(r.score), 1) FROM score_subject_results r "
              "JOIN "
              "score_exams e ON e.id = r.exam_id LEFT JOIN score_subjects s ON s.school_id = e.school_id AND "
              "s.subject_id = r.subject_id WHERE r.exam_id = ? GROUP BY r.subject_id ORDER BY r.subject_id";
    auto* v = new vqJson();
    v->setEmptyArray("subject");
    for (const DbRow& row : context.db.select(sql, {examId})) {
        auto* subject = new vqJson();
        subject->setInt64("subject_id", DemoDatabase::toInt(row[0]));
        subject->setStdString("subject_name", row[1]);
        subject->setInt("score_type", 1);
        subject->setInt64("score_count", DemoDatabase::toInt(row[2]));
        subject->setInt64("pass_count", DemoDatabase::toInt(row[3]));
        subject->setDouble("class_high_score", real(row[4]), 1);
        subject->setDouble("class_avg_score", real(row[5]), 1);
        subject->setDouble("grade_high_score", real(row[6]), 1);
        subject->setDouble("grade_avg_score", real(row[7]), 1);
        subject->setInt("subject_state", 0);
        v->appendObjectToArray("subject", subject, true);
    }
    ScoreOk(reply, v);
}

// Every pupil of a class exam with his total and his subjects' results, best total first.
void classExamScore(vqJson& args, vqJson& reply, DemoContext& context) {
    int64_t classId = 0;
    int64_t examId = 0;
    if (!readClassExam(args, reply, context, &classId, &examId))
        return;
    // Read once before the loop, since it is the same for every pupil and decides where his
    // subject results come from.
    const int64_t examSubject = DemoDatabase::toInt(
        context.db.selectOne("SELECT subject_id FROM score_exams WHERE id = ?", {examId}, "0"));
    auto* v = new vqJson();
    v->setEmptyArray("record");
    // Ordered by the stored rank, not by the score itself. Pupils who share a rank follow by id,
    // which keeps their order the same from call to call. At most 1000 pupils are returned.
    const DbRows pupils = context.db.select(
        "SELECT r.student_id, u.name, r.score, r.class_rank, r.grade_rank FROM score_results r JOIN users u "
        "ON u.id = "
        "r.student_id WHERE r.exam_id = ? ORDER BY r.class_rank, r.student_id LIMIT 1000",
        {examId});
    for (const DbRow& pupil : pupils) {
        // Each record has two parts: "info" with the pupil and his total, and "score" with one
        // entry per subject.
        auto* element = new vqJson();
        auto* info = new vqJson();
        info->setInt64("student_id", DemoDatabase::toInt(pupil[0]));
        info->setStdString("student_name", pupil[1]);
        info->setDouble("exam_score", real(pupil[2]), 1);
        info->setInt64("class_ranking", DemoDatabase::toInt(pupil[3]));
        info->setInt64("grade_ranking", DemoDatabase::toInt(pupil[4]));
        info->setString("exam_comment", "");
        element->setObject("info", info, true);
        // An exam over one subject has no rows per subject, so a single row is made from the
        // pupil's total and ranks. It has the same four columns as the query: subject, score,
        // class rank, grade rank. Exams over several subjects cost one more query for each pupil.
        const DbRows subjects =
            examSubject != 0
                ? DbRows{DbRow{std::to_string(examSubject), pupil[2], pupil[3], pupil[4]}}
                : context.db.select(
                      "SELECT subject_id, score, class_rank, grade_rank FROM score_subject_results WHERE "
                      "exam_id = ? AND student_id = ? ORDER BY subject_id",
                      {examId, DemoDatabase::toInt(pupil[0])});
        // Makes sure a pupil without subject results still has a "score" array, though an empty
        // one.
        element->setEmptyArray("score");
        for (const DbRow& row : subjects) {
            auto* subject = new vqJson();
            subject->setInt64("subject_id", DemoDatabase::toInt(row[0]));
            subject->setInt("score_type", 1);
            subject->setDouble("exam_score", real(row[1]), 1);
            subject->setString("exam_level", "");
            subject->setInt64("class_ranking", DemoDatabase::toInt(row[2]));
            subject->setInt64("grade_ranking", DemoDatabase::toInt(row[3]));
            element->appendObjectToArray("score", subject, true);
        }
        v->appendObjectToArray("record", element, true);
    }
    ScoreOk(reply, v);
}

// A teacher keeps one band settings record per exam of his class and subject (0 for the whole exam).
void addSaveRecord(vqJson& args, vqJson& reply, DemoContext& context) {
    const int64_t examId = args.getInt64("ExamNameID", 0);
    // The call names no class, so it is taken from the exam. The TeacherID sent must be the
    // caller's own, and the statements below bind the caller's id. Whoever does not teach the
    // exam's class is refused before anything is deleted.
    if (args.getInt64("TeacherID", 0) != context.userId ||
        !ScoreTeachesClass(context, classOfExam(context, examId))) {
        ScoreAnswer(reply, kScoreRefused, "You can only save settings of your own classes' exams.");
        return;
    }
    // The settings are kept as JSON text and their content is not examined. The size limit applies
    // to the text written out here, not to the request as it was sent.
    vqJson* detail = args.getObject("Detail", false);
    std::string text;
    if (!detail || !detail->toString(&text) || text.size() > kMaxDetail) {
        ScoreAnswer(reply, kScoreBadRequest, "The score bands are not understood.");
        return;
    }
    const int64_t subjectId = args.getInt64("ExamSubjectID", 0);
    // Deleting first makes a second save replace the first, and also covers a first save, where
    // nothing matches. In the reverse order the new row would be deleted as well. "GetSaveRecord"
    // finds the record by the same three ids.
    context.db.run("DELETE FROM score_band_records WHERE teacher_id = ? AND exam_id = ? AND subject_id = ?",
                   {context.userId, examId, subjectId});
    context.db.run(
        "INSERT INTO score_band_records (teacher_id, exam_id, subject_id, detail) VALUES (?, ?, ?, ?)",
        {context.userId, examId, subjectId, text});
    auto* v = new vqJson();
    v->setInt("result", 0);
    ScoreOk(reply, v);
}

// Removes an exam together with its results and the band settings saved for it. Teaching the class
// is required first, then the rule about the creator applies.
void deleteClassExam(vqJson& args, vqJson& reply, DemoContext& context) {
    int64_t classId = 0;
    int64_t examId = 0;
    if (!readClassExam(args, reply, context, &classId, &examId))
        return;
    // An exam that names its creator is deleted by him alone; the older ones by any teacher of the class.
    const int64_t creator =
        DemoDatabase::toInt(context.db.selectOne("SELECT creator FROM score_exams WHERE id = ?", {examId}, "0"));
    // This refusal travels in a successful reply: the code is kScoreOk, while "result" is 1 and
    // "reason" gives the text to show. A client has to look at "result", which is 0 after a
    // deletion.
    if (creator != 0 && creator != context.userId) {
        auto* refused = new vqJson();
        refused->setInt("result", 1);
        refused->setString("reason", "Only the teacher who created this exam can delete it.");
        ScoreOk(reply, refused);
        return;
    }
    // The exam's own row goes last. As long as it exists readClassExam still accepts the exam, so
    // a deletion that stopped partway can be called again. The band settings of all teachers go,
    // not only the caller's. Each statement has the exam id as its one placeholder.
    for (const char* sql :
         {"DELETE FROM score_subject_results WHERE exam_id = ?",
          "DELETE FROM score_results WHERE exam_id = ?", "DELETE FROM score_band_records WHERE exam_id = ?",
          "DELETE FROM score_exams WHERE id = ?"})
        context.db.run(sql, {examId});
    auto* v = new vqJson();
    v->setInt("result", 0);
    ScoreOk(reply, v);
}

// Adds one entry to the "score" array, which addSubjects has set up before. stats must hold two
// values, the highest score first and then the average.
void addSubject(vqJson* v, int64_t id, const std::string& name, double score, int64_t classRank,
                int64_t gradeRank, const DbRow& stats) {
    auto* subject = new vqJson();
    subject->setInt64("subject_id", id);
    subject->setStdString("subject_name", name);
    subject->setInt("score_type", 1);
    subject->setDouble("exam_score", score, 1);
    subject->setString("exam_level", "");
    subject->setInt64("class_ranking", classRank);
    subject->setInt64("grade_ranking", gradeRank);
    subject->setDouble("class_high_score", real(stats[0]), 1);
    subject->setDouble("class_avg_score", real(stats[1]), 1);
    subject->setDouble("grade_high_score", real(stats[0]), 1);
    subject->setDouble("grade_avg_score", real(stats[1]), 1);
    subject->setDouble("full_score", kFullMarkPerSubject, 1);
    v->appendObjectToArray("score", subject, true);
}

// The pupil's subjects: his results per subject for an exam over several, else the exam's one subject.
void addSubjects(vqJson* v, DemoContext& context, int64_t examId, int64_t pupilId, int64_t examSubject,
                 const DbRow& pupil) {
    v->setEmptyArray("score");
    // Here the pupil's result is the exam's total, already present in the row that studentExamInfo
    // read: score, class rank and grade rank at positions 1 to 3. Only the figures for comparison
    // and the subject's name need a query.
    if (examSubject != 0) {
        // Without GROUP BY an aggregate query gives exactly one row, even when no score matches;
        // stats.front() below relies on that. Adding a GROUP BY would break it for an exam without
        // results.
        const DbRows stats = context.db.select(
            "SELECT MAX(score), ROUND(AVG(score), 1) FROM score_results WHERE "
            "exam_id = ?",
            {examId});
        // The exam is joined in to find its school, since a subject id is only looked up within a
        // school.
        const std::string name = context.db.selectOne(
            "SELECT s.name FROM score_subjects s JOIN score_exams e ON e.school_id = s.school_id WHERE e.id "
            "= ? AND "
            "s.subject_id = ?",
            {examId, examSubject});
        addSubject(v, examSubject, name, real(pupil[1]), DemoDatabase::toInt(pupil[2]),
                   DemoDatabase::toInt(pupil[3]), stats.front());
        return;
    }
    // The highest and average scores come from subqueries over all pupils of the exam and subject.
    // Computed in the outer query, which is limited to this pupil, they would show only his own
    // score.
    const DbRows rows = context.db.select(
        "SELECT r.subject_id, COALESCE(s.name, ''), r.score, r.class_rank, r.grade_rank, (SELECT MAX(score) "
        "FROM "
        "score_subject_results a WHERE a.exam_id = r.exam_id AND a.subject_id = r.subject_id), (SELECT "
        "ROUND(AVG(score), 1) FROM score_subject_results a WHERE a.exam_id = r.exam_id AND a.subject_id = "
        "r.subject_id) FROM score_subject_results r JOIN score_exams e ON e.id = r.exam_id LEFT JOIN "
        "score_subjects s "
        "ON s.school_id = e.school_id AND s.subject_id = r.subject_id WHERE r.exam_id = ? AND r.student_id = "
        "? ORDER "
        "BY r.subject_id",
        {examId, pupilId});
    // Columns 5 and 6 are packed into a row of their own to give addSubject the same pair, highest
    // then average, as for an exam over one subject.
    for (const DbRow& row : rows)
        addSubject(v, DemoDatabase::toInt(row[0]), row[1], real(row[2]), DemoDatabase::toInt(row[3]),
                   DemoDatabase::toInt(row[4]), DbRow{row[5], row[6]});
}

// The call names no class: access depends on the pupil alone, and the query then ties the exam to
// him through his result.
void studentExamInfo(vqJson& args, vqJson& reply, DemoContext& context) {
    const int64_t pupilId = args.getInt64("student_id", 0);
    const int64_t examId = args.getInt64("exam_id", 0);
    if (!ScoreMaySeePupil(context, pupilId)) {
        ScoreAnswer(reply, kScoreRefused, "You may not see this pupil's scores.");
        return;
    }
    // Starts from the pupil's result, so an exam that does not exist and one he did not take both
    // give no row and the same answer. Score and ranks must stay at positions 1 to 3, because
    // addSubjects reads them there, and the exam's subject_id is the last column, 19.
    const DbRows rows = context.db.select(
        "SELECT u.name, r.score, r.class_rank, r.grade_rank, e.exam_type_id, e.name, e.grade_name, c.name, "
        "e.exam_date, e.subject_count, e.students_count, e.pass_percent, e.publish_order, e.class_high, "
        "e.class_avg, "
        "e.grade_high, e.grade_avg, e.state, COALESCE(t.name, ''), e.subject_id FROM score_results r JOIN "
        "score_exams "
        "e ON e.id = r.exam_id JOIN users u ON u.id = r.student_id JOIN classes c ON c.id = e.class_id LEFT "
        "JOIN "
        "score_exam_types t ON t.exam_type_id = e.exam_type_id AND t.school_id = e.school_id WHERE r.exam_id "
        "= ? AND "
        "r.student_id = ?",
        {examId, pupilId});
    if (rows.empty()) {
        ScoreAnswer(reply, kScoreNotFound, "This pupil has no result in this exam.");
        return;
    }
    const DbRow& row = rows.front();
    auto* info = new vqJson();
    info->setInt64("student_id", pupilId);
    info->setStdString("student_name", row[0]);
    info->setDouble("exam_score", real(row[1]), 1);
    info->setInt64("class_ranking", DemoDatabase::toInt(row[2]));
    info->setInt64("grade_ranking", DemoDatabase::toInt(row[3]));
    info->setInt64("exam_id", examId);
    info->setInt64("exam_type_id", DemoDatabase::toInt(row[4]));
    info->setStdString("exam_name", row[5]);
    info->setStdString("grade_name", row[6]);
    info->setStdString("class_name", row[7]);
    info->setStdString("exam_date", row[8]);
    info->setInt64("subject_count", DemoDatabase::toInt(row[9]));
    info->setInt64("class_count", 1);
    info->setInt64("students_count", DemoDatabase::toInt(row[10]));
    info->setDouble("pass_percent", real(row[11]), 2);
    info->setInt64("publish_order", DemoDatabase::toInt(row[12]));
    info->setDouble("class_high_score", real(row[13]), 1);
    info->setDouble("class_avg_score", real(row[14]), 1);
    info->setDouble("grade_high_score", real(row[15]), 1);
    info->setDouble("grade_avg_score", real(row[16]), 1);
    info->setInt64("exam_state", DemoDatabase::toInt(row[17]));
    info->setStdString("exam_type_name", row[18]);
    info->setString("exam_comment", "");
    auto* v = new vqJson();
    // "info" and the "score" array that addSubjects adds stand side by side in the payload. The
    // total is in the first, the subjects in the second.
    v->setObject("info", info, true);
    addSubjects(v, context, examId, pupilId, DemoDatabase::toInt(row[19]), row);
    ScoreOk(reply, v);
}

// The ids of a filter list, bounded; false when it is no int array or too long.
bool readIds(vqJson& args, const char* key, std::vector<int64_t>* ids) {
    // An absent key leaves the list empty and returns true, which the caller takes as no filter.
    vqJsonNode* node = args.findNode(key, false);
    if (!node)
        return true;
    if (node->kind != vqJsonNode::kArray)
        return false;
    if (!node->elements)
        return true;
    // Counted before zeros are dropped, so 51 elements are refused even if some of them are 0.
    if (node->elements->size() > kMaxIds)
        return false;
    for (vqJsonNode* element : *node->elements) {
        if (element->kind != vqJsonNode::kInt && element->kind != vqJsonNode::kInt64)
            return false;
        // Zero stands for no particular id and is left out: [0, 4] filters by 4 alone, and [0]
        // leaves the list empty, so nothing is filtered.
        if (element->getNumberAsInt64() != 0)
            ids->push_back(element->getNumberAsInt64());
    }
    return true;
}

// Gives one placeholder per id, "?,?" for 2. An empty list would produce "IN ()", so the callers
// test for that first.
std::string marks(size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i)
        text += i ? ",?" : "?";
    return text;
}

// "YYYY-MM-DD" of the call, or "" when the text is no such date.
std::string readDate(vqJson& args, const char* key) {
    int year = 0;
    int month = 0;
    int day = 0;
    const std::string text = args.getString(key, "");
    // sscanf returns how many of the three numbers it could read. Text that fails here is treated
    // like a missing date, and studentExamSummary then leaves that end of the period open.
    if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2d-%2d", &year, &month, &day) != 3)
        return "";
    return text;
}

// The pupil's ranks in the exams of the filter, oldest first.
void studentExamSummary(vqJson& args, vqJson& reply, DemoContext& context) {
    const int64_t pupilId = args.getInt64("student_id", 0);
    if (!ScoreMaySeePupil(context, pupilId)) {
        ScoreAnswer(reply, kScoreRefused, "You may not see this pupil's scores.");
        return;
    }
    std::vector<int64_t> subjects;
    std::vector<int64_t> kinds;
    if (!readIds(args, "subject_id", &subjects) || !readIds(args, "exam_type_id", &kinds)) {
        ScoreAnswer(reply, kScoreBadRequest, "The filter is not understood.");
        return;
    }
    std::string where = "r.student_id = ?";
    DbValues values{pupilId};
    // An exam matches a subject in two ways: it is an exam over that subject alone, or this pupil
    // has a result in that subject within a larger exam. The first test by itself would miss every
    // exam over several subjects.
    if (!subjects.empty()) {
        where += " AND (e.subject_id IN (" + marks(subjects.size()) +
                 ") OR e.id IN (SELECT exam_id FROM "
                 "score_subject_results WHERE student_id = ? AND subject_id IN (" +
                 marks(subjects.size()) + ")))";
        // The ids are bound twice, once for each half of the condition, with the pupil's id
        // between them. Pupil 12 with subjects 3 and 5 gives 12, 3, 5, 12, 3, 5, where the first
        // 12 belongs to the opening condition.
        values.insert(values.end(), subjects.begin(), subjects.end());
        values.push_back(pupilId);
        values.insert(values.end(), subjects.begin(), subjects.end());
    }
    if (!kinds.empty()) {
        where += " AND e.exam_type_id IN (" + marks(kinds.size()) + ")";
        values.insert(values.end(), kinds.begin(), kinds.end());
    }
    // Appended last, text and value together, so that the order of placeholders and values stays
    // the same. Both dates are themselves part of the period.
    for (const auto& [key, op] : {std::pair{"date_begin", ">="}, std::pair{"date_end", "<="}}) {
        const std::string date = readDate(args, key);
        if (!date.empty()) {
            where += std::string(" AND e.exam_date ") + op + " ?";
            values.push_back(date);
        }
    }
    // Exams on the same date follow by id, which gives the trend a fixed order. The reply holds at
    // most 200 exams and has no paging.
    const DbRows rows = context.db.select(
        ("SELECT e.id, e.exam_type_id, r.class_rank, r.grade_rank, e.students_count, e.students_count + 20, "
         "e.publish_order, e.state FROM score_results r JOIN score_exams e ON e.id = r.exam_id WHERE " +
         where + " ORDER BY e.exam_date, e.id LIMIT 200")
            .c_str(),
        values);
    auto* v = new vqJson();
    v->setEmptyArray("record");
    for (const DbRow& row : rows) {
        auto* record = new vqJson();
        // The names run parallel to the eight selected columns. The loop goes by the length of the
        // row, so a column added to the query without a name here would read past the end of the
        // array. All the columns are written as whole numbers.
        const char* keys[] = {"exam_id",
                              "exam_type_id",
                              "class_ranking",
                              "grade_ranking",
                              "class_students_count",
                              "grade_students_count",
                              "publish_order",
                              "exam_state"};
        for (size_t i = 0; i < row.size(); ++i)
            record->setInt64(keys[i], DemoDatabase::toInt(row[i]));
        v->appendObjectToArray("record", record, true);
    }
    ScoreOk(reply, v);
}

}  // namespace

// Called from AddScoreRoutes, so these calls share its path and are told apart by their names.
void AddScoreStatisticsRoutes(DemoRouter& router) {
    router.addRemoteCall(kScorePath, "getclassexamrecord", classExamRecord);
    router.addRemoteCall(kScorePath, "getclassexaminfo", classExamInfo);
    router.addRemoteCall(kScorePath, "getclassexamscore", classExamScore);
    // The flag chooses what is counted: false takes the pupils' totals in the exam, true their
    // scores in the subject the call names.
    router.addRemoteCall(kScorePath, "getclasssumscorecount",
                         [](vqJson& a, vqJson& r, DemoContext& c) { bandCounts(a, r, c, false); });
    router.addRemoteCall(kScorePath, "getclasssubjectscorecount",
                         [](vqJson& a, vqJson& r, DemoContext& c) { bandCounts(a, r, c, true); });
    router.addRemoteCall(kScorePath, "AddSaveRecord", addSaveRecord);
    router.addRemoteCall(kScorePath, "deleteclassexam", deleteClassExam);
    router.addRemoteCall(kScorePath, "getstudentexaminfo", studentExamInfo);
    router.addRemoteCall(kScorePath, "getstudentexamsummary", studentExamSummary);
}

}  // namespace demo
