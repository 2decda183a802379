// The score upload: a class teacher creates an exam ("addexam"), reads its facts ("getclassexamscope") and
// the template's address ("GetDownPath"), and has his uploaded score sheet checked and saved by the job
// service
// ("registerjob", "joberror"). Only teachers of the exam's class, only their own uploads, every value bound.

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tools/demo-server/DemoHttp.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/DemoSpreadsheet.h"
#include "tools/demo-server/DemoUploadedSpreadsheet.h"
#include "tools/demo-server/routes/DemoRoutes.h"
#include "tools/demo-server/routes/DemoScoreAccess.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace demo {

namespace {

// A client registers a job here and gets back an id, then posts that id to the progress path below
// to fetch the stored outcome.
constexpr const char* kRegisterPath = "/tracejob/handler/registerjob.ashx";
constexpr const char* kProgressPath = "/tracejob/handler/joberror.ashx";
// The client picks the work by this number in its "job" parameter, and score_jobs.kind keeps it,
// so a save can demand that the job it refers to was a check.
constexpr int kCheckJob = 13;
constexpr int kSaveJob = 14;
constexpr int kJobDone = 3;
// Reported as job_state in place of kJobDone when the top left cell of the sheet is not the
// expected caption.
constexpr int kOldTemplate = 4;
constexpr int kResultOk = 0;
constexpr int kResultBadRequest = 400;
constexpr int kResultRefused = 403;
constexpr int kResultNotFound = 404;
// Counted in bytes, so a name in a multi-byte encoding may hold fewer than 100 characters.
constexpr size_t kMaxNameBytes = 100;
constexpr size_t kMaxClasses = 50;
// Applied to the raw argument text before it is parsed.
constexpr size_t kMaxArgsBytes = 2000;
// A sheet holds a class: its name column and at most this many subjects, at most this many pupils.
constexpr size_t kMaxSubjects = 20;
// Together with kMaxSubjects this sizes the read in registerJob: 201 rows (captions and 200
// pupils) and 22 columns (names, 20 subjects and one to detect excess).
constexpr size_t kMaxPupils = 200;
constexpr double kMaxScore = 1000;
constexpr const char* kNameCaption = "Name";

// --- Exams
// --------------------------------------------------------------------------------------------------

bool IsDate(const std::string& text) {
    // The length is tested first because the fixed positions read below depend on it. "2024-5-01"
    // fails here, having nine characters.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    for (size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (text[i] < '0' || text[i] > '9')
            return false;
    // Both parts are known to be two digits by now, so atoi sees no sign, blank or letter:
    // "2024-05-17" gives month 5 and day 17.
    const int month = std::atoi(text.substr(5, 2).c_str());
    const int day = std::atoi(text.substr(8, 2).c_str());
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// The row of the exam for the class: the exam itself, or the row of the same exam created for that class
// beside it (an exam of several classes has a row per class); 0 when the class has none.
int64_t ClassExamRow(DemoContext& context, int64_t examId, int64_t classId) {
    // The rows of one exam are tied together only by equal school, name and date. If exam 10
    // belongs to class 1 and row 11 is its twin for class 2, asking for (10, 2) gives 11 and (10,
    // 1) gives 10. The ordering prefers the given id itself when several rows match.
    return DemoDatabase::toInt(context.db.selectOne(
        "SELECT s.id FROM score_exams e JOIN score_exams s ON s.school_id = e.school_id AND s.name = e.name "
        "AND "
        "s.exam_date = e.exam_date AND s.class_id = ? WHERE e.id = ? ORDER BY s.id = e.id DESC LIMIT 1",
        {classId, examId}, "0"));
}

// The classes an exam is created for: the teacher's own classes named, or the whole grade of one of them.
std::optional<std::vector<int64_t>> ExamClasses(vqJson& args, DemoContext& context, int64_t schoolId,
                                                std::string* error) {
    // A returned list holds at least one class, which addExam relies on when it calls front(). On
    // refusal the error text is already set, because each branch writes it before testing
    // anything.
    std::vector<int64_t> classes;
    if (args.getInt("scope_type", 0) == 1) {
        // A client that has no name of the school's for the grade names it by its number ("Grade 3").
        const std::string grade = args.getString("grade_name", "");
        // The grade text is bound twice, once for the school's own grade name and once for the
        // numbered form. The subquery admits grades in which the caller teaches some class, so the
        // result can include classes of that grade taught by others.
        const DbRows rows = context.db.select(
            "SELECT c.id FROM classes c LEFT JOIN school_grades g ON g.school_id = c.school_id AND "
            "g.grade_id = "
            "c.grade WHERE c.school_id = ? AND (g.grade_name = ? OR 'Grade ' || c.grade = ?) AND c.grade IN "
            "(SELECT "
            "k.grade FROM classes k JOIN teaching t ON t.class_id = k.id WHERE t.teacher_id = ?) ORDER BY "
            "c.id LIMIT ?",
            {schoolId, grade, grade, context.userId, static_cast<int64_t>(kMaxClasses)});
        for (const DbRow& row : rows)
            classes.push_back(DemoDatabase::toInt(row[0]));
        *error = "Name the grade of one of your classes.";
        // An unknown grade, or one where the caller teaches nothing, gives no rows and is refused.
        // A grade of more than 50 classes yields the 50 with the lowest ids.
        return classes.empty() ? std::nullopt : std::optional(classes);
    }
    std::vector<vqJsonNode*>* ids = args.getArray("class_id");
    *error = "Name at most 50 of your own classes.";
    // The limit counts the entries as sent, before repeated ids are merged.
    if (!ids || ids->empty() || ids->size() > kMaxClasses)
        return std::nullopt;
    for (vqJsonNode* id : *ids) {
        // The node's kind is checked before its number is read, so an id sent as a string or a
        // fraction refuses the whole request instead of being converted.
        if (id->kind != vqJsonNode::kInt && id->kind != vqJsonNode::kInt64)
            return std::nullopt;
        const int64_t classId = id->getNumberAsInt64();
        // One class that fails either test refuses the entire list, so an exam is not created for
        // part of what was asked. The school is compared too, since the new rows carry schoolId.
        if (!ScoreTeachesClass(context, classId) ||
            context.db.selectOne("SELECT school_id FROM classes WHERE id = ?", {classId}, "0") !=
                std::to_string(schoolId))
            return std::nullopt;
        // A repeated id would otherwise insert a second exam row for the same class: [5, 7, 5]
        // becomes [5, 7], keeping the order in which the ids were sent.
        if (std::find(classes.begin(), classes.end(), classId) == classes.end())
            classes.push_back(classId);
    }
    return classes;
}

// A new exam of the teacher's school for his classes; an exam of that name and date there already is
// answered with its id and "is_new" 0.
void addExam(vqJson& args, vqJson& reply, DemoContext& context) {
    const int64_t schoolId = args.getInt64("school_id", 0);
    const std::string name = args.getString("exam_name", "");
    const std::string date = args.getString("exam_date", "");
    const int64_t kind = args.getInt64("exam_type_id", 0);
    if (context.db.selectOne("SELECT school_id FROM users WHERE id = ? AND role = 3", {context.userId},
                             "0") != std::to_string(schoolId)) {
        ScoreAnswer(reply, kScoreRefused, "You do not teach at this school.");
        return;
    }
    // The date is stored and later compared as text, so its form has to be settled before it
    // reaches the database. The exam kind must be one of this school's with state 0.
    if (name.empty() || name.size() > kMaxNameBytes || !IsDate(date) ||
        context.db
            .select("SELECT 1 FROM score_exam_types WHERE school_id = ? AND exam_type_id = ? AND state = 0",
                    {schoolId, kind})
            .empty()) {
        ScoreAnswer(reply, kScoreBadRequest,
                    "The exam needs a name, a date and one of the school's exam kinds.");
        return;
    }
    std::string error;
    const std::optional<std::vector<int64_t>> classes = ExamClasses(args, context, schoolId, &error);
    if (!classes) {
        ScoreAnswer(reply, kScoreRefused, error.c_str());
        return;
    }
    // Allocated after the last refusal, so the early returns above have no object to release.
    auto* result = new vqJson();
    // The first class stands for the exam here, and its row normally supplies the id in the reply
    // below too. Repeating a call with the same first class therefore answers with the same id.
    const std::string existing = context.db.selectOne(
        "SELECT id FROM score_exams WHERE school_id = ? AND class_id = ? AND name = ? AND exam_date = ?",
        {schoolId, classes->front(), name, date}, "0");
    if (existing != "0") {
        result->setInt64("exam_id", DemoDatabase::toInt(existing));
        result->setInt("is_new", 0);
        ScoreOk(reply, result);
        return;
    }
    // COALESCE turns a class whose grade has no name at the school into an empty text instead of a
    // database null.
    const std::string gradeName = context.db.selectOne(
        "SELECT COALESCE(g.grade_name, '') FROM classes c LEFT JOIN school_grades g ON g.school_id = "
        "c.school_id "
        "AND g.grade_id = c.grade WHERE c.id = ?",
        {classes->front()});
    int64_t first = 0;
    for (int64_t classId : *classes) {
        // The counts, figures and state start at 0 and are filled in by SaveScores. School, name
        // and date must be identical in the rows of all classes, because ClassExamRow and the
        // class count in examScope find sibling rows by them.
        const DbRows made = context.db.select(
            "INSERT INTO score_exams (school_id, class_id, exam_type_id, name, grade_name, exam_date, "
            "subject_count, "
            "students_count, pass_percent, publish_order, class_high, class_avg, grade_high, grade_avg, "
            "state, "
            "creator, editor) VALUES (?, ?, ?, ?, ?, ?, 0, 0, 0, ?, 0, 0, 0, 0, 0, ?, ?) RETURNING id",
            {schoolId, classId, kind, name, gradeName, date, args.getInt64("publish_order", 0),
             context.userId, context.userId});
        if (!first && !made.empty())
            first = DemoDatabase::toInt(made[0][0]);
    }
    // If no insert returned a row, first is still 0 and the reply carries exam_id 0 with is_new 0.
    result->setInt64("exam_id", first);
    result->setInt("is_new", first > 0 ? 1 : 0);
    ScoreOk(reply, result);
}

// The facts of a class's exam for its upload page.
void examScope(vqJson& args, vqJson& reply, DemoContext& context) {
    const int64_t classId = args.getInt64("class_id", 0);
    if (!ScoreTeachesClass(context, classId)) {
        ScoreAnswer(reply, kScoreRefused, "You do not teach this class.");
        return;
    }
    // The client may send the id of a sibling class's row; from here on the row of the requested
    // class is used. With no such row the id is 0, the query below finds nothing and the call
    // answers "not found".
    const int64_t examId = ClassExamRow(context, args.getInt64("exam_id", 0), classId);
    const DbRows rows = context.db.select(
        "SELECT e.id, e.name, e.exam_type_id, COALESCE(t.name, ''), e.grade_name, e.exam_date, "
        "e.publish_order, "
        "e.state, e.creator, e.editor, e.subject_count, e.students_count, s.id, s.name, s.province, s.city, "
        "s.county, (SELECT COUNT(*) FROM score_exams o WHERE o.school_id = e.school_id AND o.name = e.name "
        "AND "
        "o.exam_date = e.exam_date) FROM score_exams e JOIN schools s ON s.id = e.school_id LEFT JOIN "
        "score_exam_types t ON t.school_id = e.school_id AND t.exam_type_id = e.exam_type_id WHERE e.id = ?",
        {examId});
    if (rows.empty()) {
        ScoreAnswer(reply, kScoreNotFound, "This class has no such exam.");
        return;
    }
    // The indexes below follow the order of the SELECT list, so inserting a column there shifts
    // the ones after it. The last one, row[17], is the subquery's count of rows sharing this
    // exam's school, name and date.
    const DbRow& row = rows[0];
    auto* record = new vqJson();
    record->setInt64("exam_id", DemoDatabase::toInt(row[0]));
    record->setStdString("exam_name", row[1]);
    record->setInt64("exam_type_id", DemoDatabase::toInt(row[2]));
    record->setStdString("exam_type_name", row[3]);
    record->setStdString("grade_name", row[4]);
    record->setStdString("exam_date", row[5]);
    record->setInt64("publish_order", DemoDatabase::toInt(row[6]));
    record->setInt64("state", DemoDatabase::toInt(row[7]));
    record->setInt64("creator", DemoDatabase::toInt(row[8]));
    record->setInt64("editor", DemoDatabase::toInt(row[9]));
    record->setInt64("subject_count", DemoDatabase::toInt(row[10]));
    record->setInt64("students_count", DemoDatabase::toInt(row[11]));
    record->setInt64("school_id", DemoDatabase::toInt(row[12]));
    record->setStdString("school_name", row[13]);
    record->setInt64("province", DemoDatabase::toInt(row[14]));
    record->setInt64("city", DemoDatabase::toInt(row[15]));
    record->setInt64("county", DemoDatabase::toInt(row[16]));
    record->setInt64("class_count", DemoDatabase::toInt(row[17]));
    record->setInt("scope_type", 0);
    record->setString("last_update", "");
    auto* result = new vqJson();
    // Counts the pupils enrolled in the class now, whereas the record's students_count is the
    // number stored by the last save of scores.
    result->setInt64("class_student_count",
                     DemoDatabase::toInt(context.db.selectOne(
                         "SELECT COUNT(*) FROM users WHERE class_id = ? AND role = 1", {classId}, "0")));
    result->setObject("record", record, true);
    ScoreOk(reply, result);
}

void templatePath(vqJson&, vqJson& reply, DemoContext& context) {
    auto* result = new vqJson();
    // Prefixed with the server's base URL, so the client receives a complete address and not a
    // relative path.
    result->setStdString("path", context.baseUrl + "/rest/dl/score-sheet-template.xlsx");
    ScoreOk(reply, result);
}

// --- Jobs
// ---------------------------------------------------------------------------------------------------

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    const size_t last = text.find_last_not_of(" \t\r\n");
    // For a blank text both searches return npos, and substr would throw on that start, hence the
    // separate case. For "  Ann " first is 2 and last is 4, giving three characters.
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// A text as a JSON string.
std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    // Reading the bytes as unsigned keeps those from 0x80 up, as in UTF-8 text, out of the control
    // character branch; as negative chars they would pass the test for being below 0x20.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            quoted += escaped;
        } else {
            quoted += static_cast<char>(c);
        }
    }
    return quoted + "\"";
}

std::string JsonText(vqJson& json) {
    std::string text;
    json.toString(&text);
    return text;
}

// One pupil's row of a checked sheet.
struct SheetRow {
    // Stays 0 when the name matches no pupil of the class. Such a row also gets an error, and
    // registerJob does not save a check with errors.
    int64_t pupilId = 0;
    // Runs parallel to SheetCheck::subjects, one entry per subject. An entry without a value is an
    // empty cell or one that could not be read as a score.
    std::vector<std::optional<double>> scores;
};

// What the check read of a sheet: its rows for the preview, the errors by row, and the scores to save.
struct SheetCheck {
    DemoSpreadsheet::Rows rows;
    // Keyed by the row's index in the sheet, where 0 is the caption row and 1 the first pupil. The
    // map's ordering makes CheckData list the rows from top to bottom.
    std::map<int, std::vector<std::string>> errors;
    std::vector<std::string> subjects;
    std::vector<SheetRow> pupils;
    bool oldTemplate = false;
};

// An empty cell is a missing score and no error, and in that case *bad is left untouched, so the
// caller has to set it to false beforehand.
std::optional<double> Score(const std::string& cell, bool* bad) {
    const std::string text = Trimmed(cell);
    if (text.empty())
        return std::nullopt;
    char* end = nullptr;
    // The whole text must be consumed: "85" and "85.5" pass, while "85a" stops at the letter and
    // is bad. The range is written as a negated "inside" test so that strtod's NaN, for which both
    // comparisons are false, is refused as well.
    const double value = std::strtod(text.c_str(), &end);
    *bad = !end || *end != '\0' || !(value >= 0 && value <= kMaxScore);
    return *bad ? std::nullopt : std::optional(value);
}

// Collects the faults of the whole sheet instead of stopping at the first, so a teacher can see
// them together. It reads the database but writes nothing, which lets both the check and the save
// run it.
SheetCheck CheckSheet(DemoContext& context, int64_t classId, const DemoSpreadsheet::Rows& rows) {
    SheetCheck check;
    if (rows.empty() || Trimmed(rows[0].empty() ? "" : rows[0][0]) != kNameCaption) {
        check.oldTemplate = true;
        // The rows are kept for the preview even here, though none is interpreted. The errors stay
        // empty in this case, so callers must test oldTemplate as well.
        check.rows = rows;
        return check;
    }
    // The reader pads every row to the columns asked: the subjects end at the last caption.
    size_t columns = rows[0].size();
    // Column 0 is never dropped. With the captions "Name", "Maths", "", "Art", "", "" the count
    // falls from 6 to 4; the gap between two captions remains as a subject with an empty name.
    while (columns > 1 && Trimmed(rows[0][columns - 1]).empty())
        --columns;
    for (size_t c = 1; c < columns; ++c)
        check.subjects.push_back(Trimmed(rows[0][c]));
    // The preview is cut to the same columns, without the reader's padding. The min keeps the end
    // iterator valid for a row shorter than the caption row.
    for (const std::vector<std::string>& row : rows)
        check.rows.emplace_back(row.begin(), row.begin() + static_cast<long>(std::min(columns, row.size())));
    if (rows.size() < 2)
        check.errors[0].push_back("The sheet names no pupils.");
    std::set<int64_t> seen;
    for (size_t r = 1; r < rows.size(); ++r) {
        const int row = static_cast<int>(r);
        const std::string name = Trimmed(rows[r].empty() ? "" : rows[r][0]);
        SheetRow pupil;
        // Pupils are matched by exact name within this class; the 0 returned for no match is what
        // the next test looks for.
        pupil.pupilId = DemoDatabase::toInt(
            context.db.selectOne("SELECT id FROM users WHERE class_id = ? AND role = 1 AND name = ? LIMIT 1",
                                 {classId, name}, "0"));
        if (pupil.pupilId == 0)
            check.errors[row].push_back("No pupil of this class is called \"" + name + "\".");
        else if (!seen.insert(pupil.pupilId).second)
            check.errors[row].push_back(name + " is named twice.");
        for (size_t c = 0; c < check.subjects.size(); ++c) {
            bool bad = false;
            // Subject c sits in sheet column c + 1, after the name. A score is appended for bad
            // cells too, which keeps the positions aligned with the subjects.
            pupil.scores.push_back(Score(c + 1 < rows[r].size() ? rows[r][c + 1] : "", &bad));
            if (bad)
                check.errors[row].push_back("The score of " + check.subjects[c] +
                                            " is no number from 0 to 1000.");
        }
        // Rows with errors are added as well, so this list is fit for saving only when errors is
        // empty.
        check.pupils.push_back(pupil);
    }
    return check;
}

// The progress reply's "data" of a finished check: the table, then an item for every row with errors.
vqJson* CheckData(const SheetCheck& check) {
    auto* data = new vqJson();
    data->setInt("job_percent", 100);
    data->setInt("rcdid", 1);
    data->setInt("job_state", check.oldTemplate ? kOldTemplate : kJobDone);
    data->setEmptyArray("error");
    // Each "ex_msg" is itself a string holding JSON, so a client parses twice. The table is
    // assembled by hand as an array of arrays: rows {"Name","Art"} and {"Ann","9"} give
    // [["Name","Art"],["Ann","9"]].
    std::string table = R"({"err_type":1,"Rows":[)";
    for (size_t r = 0; r < check.rows.size(); ++r) {
        table += r ? ",[" : "[";
        for (size_t c = 0; c < check.rows[r].size(); ++c)
            table += (c ? "," : "") + Quoted(check.rows[r][c]);
        table += "]";
    }
    table += "]}";
    auto* tableItem = new vqJson();
    tableItem->setStdString("ex_msg", table);
    data->appendObjectToArray("error", tableItem, true);
    // A row with several faults makes one item, whose col_error array holds one entry per text.
    for (const auto& [row, texts] : check.errors) {
        vqJson item;
        item.setInt("err_type", 2);
        item.setInt("row_index", row);
        item.setEmptyArray("col_error");
        for (const std::string& text : texts) {
            auto* fault = new vqJson();
            fault->setInt("err_level", 1);
            fault->setStdString("errinfo", text);
            item.appendObjectToArray("col_error", fault, true);
        }
        auto* entry = new vqJson();
        entry->setStdString("ex_msg", JsonText(item));
        data->appendObjectToArray("error", entry, true);
    }
    return data;
}

// A score as the database's REAL columns take a bound text.
std::string ScoreText(double score) {
    char text[32];
    // One decimal is kept: 92 becomes "92.0" and 87.26 becomes "87.3". The highest possible total,
    // 20 subjects of 1000, fits the buffer easily.
    std::snprintf(text, sizeof text, "%.1f", score);
    return text;
}

// The checked scores of the class's exam: each pupil's total with the class's ranks, each subject of the
// school's subjects by its caption, and the exam's figures.
void SaveScores(DemoContext& context, int64_t examId, const SheetCheck& check) {
    // The check must be free of errors, since pupil ids are written as they stand. A missing score
    // adds 0 to the total, so 80, empty and 9.5 make 89.5, but it gets no subject row of its own
    // below.
    std::vector<std::pair<double, int64_t>> totals;
    for (const SheetRow& pupil : check.pupils) {
        double total = 0;
        for (const std::optional<double>& score : pupil.scores)
            total += score.value_or(0);
        totals.emplace_back(total, pupil.pupilId);
    }
    std::sort(totals.begin(), totals.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // Old results are removed and new ones written in one transaction, so that a repeated upload
    // replaces the earlier scores. The ok flag stops further statements after the first failure
    // and is what the callback returns.
    context.db.transaction([&] {
        bool ok = context.db.run("DELETE FROM score_subject_results WHERE exam_id = ?", {examId}) &&
                  context.db.run("DELETE FROM score_results WHERE exam_id = ?", {examId});
        for (size_t i = 0; ok && i < totals.size(); ++i)
            ok = context.db.run(
                "INSERT INTO score_results (exam_id, student_id, score, class_rank, grade_rank) "
                "VALUES (?, ?, ?, ?, ?)",
                {examId, totals[i].second, ScoreText(totals[i].first), static_cast<int64_t>(i + 1),
                 static_cast<int64_t>(i + 1)});
        for (size_t c = 0; ok && c < check.subjects.size(); ++c) {
            // The caption is looked up among the subjects of the exam's school. With no match the
            // subject's rows are skipped, while its scores remain in the totals and it still
            // counts in subject_count.
            const std::string subject = context.db.selectOne(
                "SELECT s.subject_id FROM score_subjects s JOIN score_exams e ON e.school_id = s.school_id "
                "WHERE "
                "e.id = ? AND s.name = ?",
                {examId, check.subjects[c]}, "0");
            for (const SheetRow& pupil : check.pupils)
                if (ok && subject != "0" && pupil.scores[c])
                    ok = context.db.run(
                        "INSERT INTO score_subject_results (exam_id, student_id, subject_id, score, "
                        "class_rank, grade_rank) VALUES (?, ?, ?, ?, 0, 0)",
                        {examId, pupil.pupilId, DemoDatabase::toInt(subject), ScoreText(*pupil.scores[c])});
        }
        // The figures are computed from score_results, so this must follow the inserts. The
        // grade's figures need a second statement: within one UPDATE the right-hand sides see the
        // row's old values, so class_high there would be the previous one.
        return ok &&
               context.db.run(
                   "UPDATE score_exams SET subject_count = ?, students_count = ?, class_high = "
                   "COALESCE((SELECT "
                   "MAX(score) FROM score_results WHERE exam_id = ?), 0), class_avg = COALESCE((SELECT "
                   "ROUND(AVG(score), 1) FROM score_results WHERE exam_id = ?), 0), state = 1, editor = ? "
                   "WHERE id = ?",
                   {static_cast<int64_t>(check.subjects.size()), static_cast<int64_t>(totals.size()), examId,
                    examId, context.userId, examId}) &&
               // The demo's grades are its classes: the grade's figures are the class's.
               context.db.run(
                   "UPDATE score_exams SET grade_high = class_high, grade_avg = class_avg WHERE id = ?",
                   {examId});
    });
}

struct JobArgs {
    int64_t classId = 0;
    // Holds the id of the class's own exam row, which may differ from the id the client sent.
    int64_t examId = 0;
    std::string file;
    // The id of the earlier check a save refers to; 0 when the client names none.
    int64_t checkJob = 0;
};

// The job's arguments, for the caller himself and a class he teaches; the exam's row of that class.
std::optional<JobArgs> ReadJobArgs(const DemoRequest& request, DemoContext& context, std::string* error) {
    const std::string text = request.param("args");
    vqJson args;
    *error = "The job's arguments are not understood.";
    if (text.empty() || text.size() > kMaxArgsBytes || !args.parse(text.c_str()))
        return std::nullopt;
    JobArgs job;
    job.classId = args.getInt64("classid", 0);
    job.file = args.getString("file", "");
    job.checkJob = args.getInt64("checkjob", 0);
    *error = "Only a teacher of the exam's class uploads its scores, as himself.";
    if (args.getInt64("editor", 0) != context.userId || !ScoreTeachesClass(context, job.classId))
        return std::nullopt;
    // Resolved here once, so that a check and its save record and compare the same row id even if
    // the client sent different sibling ids of one exam.
    job.examId = ClassExamRow(context, args.getInt64("examid", 0), job.classId);
    *error = "This class has no such exam.";
    return job.examId > 0 ? std::optional(job) : std::nullopt;
}

DemoReply JobReply(int64_t jobId) {
    vqJson body;
    body.setInt("result", kResultOk);
    body.setString("msg", "");
    body.setInt64("data", jobId);
    return JsonReply(body);
}

// Takes ownership of data: it is stored as text and then deleted, so the caller must not use it
// afterwards. That text is what jobProgress later returns. The result is the new job's id, or 0
// when the insert gave no row.
int64_t AddJob(DemoContext& context, int kind, const JobArgs& job, bool faults, vqJson* data) {
    const DbRows made = context.db.select(
        "INSERT INTO score_jobs (kind, user_id, class_id, exam_id, file, check_job, faults, data) VALUES (?, "
        "?, ?, "
        "?, ?, ?, ?, ?) RETURNING id",
        {static_cast<int64_t>(kind), context.userId, job.classId, job.examId, job.file, job.checkJob,
         static_cast<int64_t>(faults ? 1 : 0), JsonText(*data)});
    delete data;
    return made.empty() ? 0 : DemoDatabase::toInt(made[0][0]);
}

// A check reads the uploaded sheet at once; its result is the job's first progress reply. A save stores
// the scores of a check of the same upload that found no errors.
DemoReply registerJob(const DemoRequest& request, DemoContext& context) {
    const int64_t kind = request.intParam("job");
    std::string error;
    const std::optional<JobArgs> job = ReadJobArgs(request, context, &error);
    if (!job)
        return ErrorReply(kResultRefused, error);
    if (kind != kCheckJob && kind != kSaveJob)
        return ErrorReply(kResultBadRequest, "There is no such job.");
    // The check must be the caller's own, for the same class, exam row and file, and recorded
    // without faults. A clean check of one file thus does not allow saving another.
    if (kind == kSaveJob &&
        context.db
            .select("SELECT 1 FROM score_jobs WHERE id = ? AND kind = ? AND user_id = ? AND class_id = ? AND "
                    "exam_id = ? AND file = ? AND faults = 0",
                    {job->checkJob, static_cast<int64_t>(kCheckJob), context.userId, job->classId,
                     job->examId, job->file})
            .empty())
        return ErrorReply(kResultRefused, "Save a sheet after its check found no errors.");
    // A save reads and checks the file again, because the check job keeps only a preview and
    // messages, not the scores. This also catches a sheet or class list that has changed in the
    // meantime.
    const std::optional<std::string> file = DemoUploadedSpreadsheet(context, job->file, &error);
    if (!file)
        return ErrorReply(kResultNotFound, error);
    // One column more than a sheet may hold, so that a wider one is refused rather than cut.
    const std::optional<DemoSpreadsheet::Rows> rows =
        DemoSpreadsheet::FirstSheetRows(*file, kMaxSubjects + 2, kMaxPupils + 1, &error);
    if (!rows)
        return ErrorReply(kResultBadRequest, error);
    // The reader was asked for 22 columns, so a first row longer than 21 has its last cell in the
    // surplus column. Text there means a 21st subject; a blank is mere padding.
    if (!rows->empty() && rows->front().size() > kMaxSubjects + 1 && !Trimmed(rows->front().back()).empty())
        return ErrorReply(kResultBadRequest,
                          "The sheet holds more than " + std::to_string(kMaxSubjects) + " subjects.");
    const SheetCheck check = CheckSheet(context, job->classId, *rows);
    // A check is registered even when it finds errors, since they are its result. The faults flag
    // must also cover the old template, which leaves the error map empty, or a save could follow
    // it.
    if (kind == kCheckJob)
        return JobReply(
            AddJob(context, kCheckJob, *job, check.oldTemplate || !check.errors.empty(), CheckData(check)));
    if (check.oldTemplate || !check.errors.empty())
        return ErrorReply(kResultBadRequest, "The sheet changed since its check: upload it again.");
    // Saved before the job is recorded, so the job's id reaches the client after the scores have
    // been handled.
    SaveScores(context, job->examId, check);
    auto* saved = new vqJson();
    saved->setInt("job_percent", 100);
    saved->setInt("rcdid", 1);
    saved->setInt("job_state", kJobDone);
    saved->setEmptyArray("error");
    return JobReply(AddJob(context, kSaveJob, *job, false, saved));
}

DemoReply jobProgress(const DemoRequest& request, DemoContext& context) {
    // The user is part of the condition, so another user's job gets the same answer as one that
    // does not exist.
    const std::string data = context.db.selectOne("SELECT data FROM score_jobs WHERE id = ? AND user_id = ?",
                                                  {request.intParam("job"), context.userId});
    vqJson body;
    // The stored text is parsed straight into the reply's "data" object, which gives the client a
    // nested object and not a string.
    if (data.empty() || !body.getObject("data", true)->parse(data.c_str()))
        return ErrorReply(kResultNotFound, "There is no such job of yours.");
    body.setInt("result", kResultOk);
    body.setString("msg", "");
    return JsonReply(body);
}

}  // namespace

// The first three calls share one path and are told apart by name; the two job paths are plain
// POST routes that require a session.
void AddScoreUploadRoutes(DemoRouter& router) {
    router.addRemoteCall(kScorePath, "addexam", addExam);
    router.addRemoteCall(kScorePath, "getclassexamscope", examScope);
    router.addRemoteCall(kScorePath, "GetDownPath", templatePath);
    router.add("POST", kRegisterPath, DemoAccess::Session, registerJob);
    router.add("POST", kProgressPath, DemoAccess::Session, jobProgress);
}

}  // namespace demo
