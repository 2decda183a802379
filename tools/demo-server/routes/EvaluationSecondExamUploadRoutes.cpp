// A grade's offline exam results: the spreadsheet template to fill in, and the filled-in sheet the client
// uploaded, read by the name of the caller's own upload. One row is a pupil's login name, an exam and its
// level; an empty level deletes the pupil's record of that exam. Only the school's administrators, for a
// grade's template they hold; a sheet with one bad row changes nothing and says which row.

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tools/demo-server/DemoEvaluationAccess.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/DemoSpreadsheet.h"
#include "tools/demo-server/DemoUploadedSpreadsheet.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <climits>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace demo {
namespace {

// Hands out a spreadsheet template and stores the exam levels of a filled-in one. Both routes go
// through FromBody, which parses the request and checks the school, grade, role and titles. An
// upload is then read into cells, and each row is resolved to a pupil by RowProblem before Stored
// writes any of them. Rows are applied in sheet order inside one transaction, and the reply lists
// what was added, deleted and updated.
constexpr size_t kMaxBodyBytes = 4000;
constexpr size_t kMaxTitles = 10;
constexpr size_t kColumns = 3;
// Pupils' rows only; the heading comes on top, so a sheet may have 2001 rows in all.
constexpr size_t kMaxRows = 2000;
constexpr size_t kMaxExamBytes = 80;
constexpr size_t kMaxLevelBytes = 8;
constexpr const char* kTemplateFile = "eval2-exam-template.xlsx";

DemoReply Refused() {
    return ErrorReply(kResultNotAllowed, "Only the school's administrators upload its exam results.");
}

// The request's school, grade and template role, checked: the caller administers the school and every
// title id names a title of that grade's template.
struct ExamSheet {
    int64_t school = 0;
    int64_t grade = 0;
    int64_t role = 0;
};

// On failure, why tells the caller which reply to give: a text means a bad request, an empty text
// means the caller has no right to the school. After a success it still holds the first message
// and must not be read.
std::optional<ExamSheet> Checked(vqJson& body, DemoContext& context, std::string* why) {
    *why = "The template's school, grade, role and titles are needed.";
    const int64_t school = body.getInt64("schoolid", 0);
    const int64_t grade = body.getInt64("grade", 0);
    const int64_t role = body.getInt64("role", 0);
    std::vector<int64_t> titles;
    // These tests need no database. The bound on titles also limits the queries in the loop below
    // to ten.
    if (school < 1 || grade < 1 || grade > 12 ||
        (role != DemoEvaluationAccess::kParentRole && role != DemoEvaluationAccess::kTeacherRole) ||
        !body.getInt64Vector("titleid", &titles) || titles.empty() || titles.size() > kMaxTitles)
        return std::nullopt;
    if (!DemoEvaluationAccess(context.db, context.userId).AdministersSchool(school)) {
        why->clear();
        return std::nullopt;
    }
    for (int64_t title : titles)
        if (context.db
                .selectOne("SELECT 1 FROM eval2_titles WHERE id = ? AND school_id = ? AND grade = ? AND role = ?",
                           {title, school, grade, role})
                .empty()) {
            *why = "A title is not one of this grade's template.";
            return std::nullopt;
        }
    return ExamSheet{school, grade, role};
}

// The body stays with the caller, since uploadExcel reads more fields from it. The refusal is set
// only when no sheet is returned.
std::optional<ExamSheet> FromBody(const DemoRequest& request, DemoContext& context, vqJson* body,
                                  DemoReply* refusal) {
    std::string why = "The request is not a JSON object.";
    std::optional<ExamSheet> sheet;
    // The size is tested first, so an oversized body is never parsed; it gets the same message as
    // malformed JSON.
    if (request.body.size() <= kMaxBodyBytes && body->parse(request.body.c_str()))
        sheet = Checked(*body, context, &why);
    if (!sheet)
        *refusal = why.empty() ? Refused() : ErrorReply(kResultBadRequest, why);
    return sheet;
}

DemoReply examTemplate(const DemoRequest& request, DemoContext& context) {
    vqJson body;
    DemoReply refusal;
    if (!FromBody(request, context, &body, &refusal))
        return refusal;
    DemoReply reply;
    reply.contentType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
    // The same stored file serves every grade and title; the checks above only decide who may
    // fetch it.
    reply.body = context.db.selectOne("SELECT data FROM files WHERE id = ?", {kTemplateFile});
    return reply;
}

// One row of the sheet as it will be stored.
struct ExamRow {
    int64_t pupil = 0;
    // Kept for the texts of the reply; the record itself is stored under the pupil's id.
    std::string login;
    std::string exam;
    std::string level;
};

// Used for problems with the sheet's content: result is 0, as for a success, and the text in
// data.info tells the user what to correct. Problems with the request itself go through
// ErrorReply.
DemoReply Info(const std::string& text) {
    vqJson reply;
    reply.setInt("result", 0);
    reply.getObject("data", true)->setStdString("info", text);
    return JsonReply(reply);
}

// Returns an empty text when the row is good. The row is filled in as it goes, so after a problem
// it may be only partly set and should be dropped.
std::string RowProblem(DemoContext& context, const ExamSheet& sheet, const std::vector<std::string>& cells,
                       ExamRow* row) {
    // A row may have fewer cells than columns, and missing ones count as empty. A row of two cells
    // therefore has an empty level, which asks for a deletion.
    row->login = cells.size() > 0 ? cells[0] : "";
    row->exam = cells.size() > 1 ? cells[1] : "";
    row->level = cells.size() > 2 ? cells[2] : "";
    if (row->exam.empty() || row->exam.size() > kMaxExamBytes)
        return "the exam's name is empty or longer than 80 characters.";
    if (row->level.size() > kMaxLevelBytes)
        return "the level is longer than 8 characters.";
    // An unknown login name gives 0, and the test below then stops before looking up a school.
    row->pupil = DemoDatabase::toInt(
        context.db.selectOne("SELECT id FROM users WHERE login_name = ? AND role = 1", {row->login}, "0"));
    int64_t school = 0;
    int64_t grade = 0;
    // The pupil must be in the very school and grade that were checked for the request; otherwise
    // an administrator could write results for pupils elsewhere.
    if (row->pupil == 0 ||
        !DemoEvaluationAccess(context.db, context.userId).PupilSchoolAndGrade(row->pupil, &school, &grade) ||
        school != sheet.school || grade != sheet.grade)
        return "\"" + row->login + "\" is not a pupil of this grade.";
    return "";
}

// Stores one row; the count it falls in ("cnt_add", "cnt_del", "cnt_update"), "" for a deletion of
// nothing, nullopt when the database failed.
std::optional<std::string> Apply(DemoDatabase& db, const ExamRow& row) {
    // A pupil has one record for an exam name. The lookup also sees rows applied earlier in the
    // same transaction, so if a sheet names the same pupil and exam twice, the first row adds and
    // the second updates.
    const std::string id =
        db.selectOne("SELECT id FROM eval2_exam_records WHERE student_id = ? AND exam_name = ?", {row.pupil, row.exam});
    if (row.level.empty()) {
        if (id.empty())
            return std::string();
        return db.run("DELETE FROM eval2_exam_records WHERE id = ?", {DemoDatabase::toInt(id)})
                   ? std::optional<std::string>("cnt_del")
                   : std::nullopt;
    }
    if (id.empty())
        return db.run("INSERT INTO eval2_exam_records (student_id, exam_name, exam_level) VALUES (?, ?, ?)",
                      {row.pupil, row.exam, row.level})
                   ? std::optional<std::string>("cnt_add")
                   : std::nullopt;
    // An unchanged level is written and counted as an update too.
    return db.run("UPDATE eval2_exam_records SET exam_level = ? WHERE id = ?", {row.level, DemoDatabase::toInt(id)})
               ? std::optional<std::string>("cnt_update")
               : std::nullopt;
}

// Applies the rows in one transaction; the counts' arrays name "login: exam" of each row.
DemoReply Stored(DemoContext& context, const std::vector<ExamRow>& rows) {
    // The three keys are set up front so that the reply has all three arrays even when some are
    // empty. They must match the texts Apply returns.
    std::map<std::string, std::vector<std::string>> counted = {{"cnt_add", {}}, {"cnt_del", {}}, {"cnt_update", {}}};
    const bool saved = context.db.transaction([&] {
        for (const ExamRow& row : rows) {
            const std::optional<std::string> count = Apply(context.db, row);
            // No value means a failure and ends the transaction; an empty text means there was
            // nothing to delete, and the row is left out of the counts.
            if (!count)
                return false;
            if (!count->empty())
                counted[*count].push_back(row.login + ": " + row.exam);
        }
        return true;
    });
    if (!saved)
        return ErrorReply(kResultBadRequest, "The exam results could not be saved.");
    vqJson reply;
    reply.setInt("result", 0);
    // The counts sit two levels deep, in data.data, while Info puts its text directly in data.
    vqJson* counts = reply.getObject("data", true)->getObject("data", true);
    for (const auto& [key, names] : counted) {
        // These pointers borrow from the strings in counted, which is not changed while they are
        // in use.
        std::vector<const char*> texts;
        for (const std::string& name : names)
            texts.push_back(name.c_str());
        counts->setEmptyArray(key.c_str());
        counts->addStringVector(key.c_str(), &texts);
    }
    return JsonReply(reply);
}

DemoReply uploadExcel(const DemoRequest& request, DemoContext& context) {
    vqJson body;
    DemoReply refusal;
    const std::optional<ExamSheet> sheet = FromBody(request, context, &body, &refusal);
    if (!sheet)
        return refusal;
    // Asked before the file is opened, so an unconfirmed request does no work on the sheet.
    if (body.getInt("sure", 0) != 1)
        return ErrorReply(kResultBadRequest, "The upload is not confirmed.");
    std::string error;
    const std::optional<std::string> file = DemoUploadedSpreadsheet(context, body.getString("excel_file", ""), &error);
    if (!file)
        return ErrorReply(kResultNotFound, error);
    // Asks for up to 2002 rows, one more than a full sheet with its heading, so that a sheet that
    // is too long can be told from one that is just full.
    const std::optional<DemoSpreadsheet::Rows> cells = DemoSpreadsheet::FirstSheetRows(*file, kColumns, kMaxRows + 2, &error);
    if (!cells)
        return Info(error);
    if (cells->size() > kMaxRows + 1)
        return Info("A sheet holds at most 2000 pupils' results.");
    std::vector<ExamRow> rows;
    // The first row is the template's heading.
    for (size_t i = 1; i < cells->size(); ++i) {
        ExamRow row;
        const std::string problem = RowProblem(context, *sheet, (*cells)[i], &row);
        if (!problem.empty())
            return Info("Row " + std::to_string(i + 1) + ": " + problem + " Nothing was changed.");
        rows.push_back(row);
    }
    // Reached only when every row has passed, so what can still fail from here is the database.
    return Stored(context, rows);
}

}  // namespace

void AddEvaluationSecondExamUploadRoutes(DemoRouter& router) {
    router.add("POST", "/evaluation2/Examupload/getmodels", DemoAccess::Session, examTemplate);
    router.add("POST", "/evaluation2/Examupload/uploadexcel", DemoAccess::Session, uploadExcel);
}

}  // namespace demo
