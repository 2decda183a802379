// The adding of teachers to a school's organisation: one known account by its number, one new teacher
// typed in, or many from a filled-in template. Only the school's administrators add; names and phones are
// bounded and every value is bound.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/DemoSpreadsheet.h"
#include "tools/demo-server/DemoUploadedSpreadsheet.h"
#include "tools/demo-server/routes/DemoImportAccounts.h"
#include "tools/demo-server/routes/DemoOrganizationAccess.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdint>
#include <optional>
#include <string>

namespace demo {
namespace {

using namespace DemoOrgAccess;
using namespace DemoImports;

// Three ways of adding teachers end in the same step, PlaceInSchool, which ties an account to a
// school. CreateTeacher checks the typed values and makes the account; the single form and the
// template rows both use it, while a known teacher without a school is placed directly. The
// handlers first find the school the caller administers, either the one named by "zone_id" or the
// one in the caller's own row, and refuse before reading anything else. For the template,
// teacherTemplate gives its address and importTeachers reads the filled-in sheet.
constexpr int64_t kTeacherRole = 3;
// The template's columns: name, mobile number, gender (1 or 2, empty for 1).
constexpr size_t kImportColumns = 3;
constexpr size_t kMaxImportedTeachers = 500;
// A school look-up names no other school: it says only that the teacher is at another one.
constexpr int64_t kAnotherSchool = -1;

// The school named by "zone_id" when the caller administers it.
std::optional<School> AdministeredZone(const DemoRequest& request, DemoContext& context) {
    std::optional<School> school = CallerSchool(request, context, "zone_id");
    return school && school->administers ? school : std::nullopt;
}

// The school the caller administers, whatever the request names.
std::optional<int64_t> OwnAdministeredSchool(DemoContext& context) {
    const DbRows rows = context.db.select(
        "SELECT school_id FROM users WHERE id = ? AND role = ? AND school_admin = 1 AND school_id > 0",
        {context.userId, kTeacherRole});
    return rows.empty() ? std::nullopt : std::optional<int64_t>(DemoDatabase::toInt(rows[0][0]));
}

// Keeps users.school_id and the org_members row in step. The old row is deleted and not updated,
// so details from an earlier membership do not come along. The callers make sure beforehand that
// the account is new or belongs to no school.
void PlaceInSchool(DemoContext& context, int64_t userId, int64_t school) {
    context.db.run("UPDATE users SET school_id = ? WHERE id = ?", {school, userId});
    context.db.run("DELETE FROM org_members WHERE user_id = ?", {userId});
    context.db.run("INSERT INTO org_members(user_id, school_id) VALUES(?, ?)", {userId, school});
}

// A new teacher of the school, or the reason there is none.
struct NewTeacher {
    // 0 means that no teacher was added, and fault then holds the reason.
    int64_t id = 0;
    std::string fault;
};

NewTeacher CreateTeacher(DemoContext& context, const std::string& name, const std::string& phone,
                         const std::string& gender, int64_t school) {
    if (!FitText(name, kMaxNameBytes, false) || !IsCleanUtf8(name))
        return {0, "A name has 1 to 60 bytes of text."};
    // From here on the digits stand for the phone as it was typed, so two spellings that give the
    // same digits meet the same account below.
    const std::string digits = MobileDigits(phone);
    if (digits.empty())
        return {0, "The phone is not a mobile number."};
    // "0" is let through as well and becomes 1 when the account is made; only "2" is kept as 2.
    if (gender != "0" && gender != "1" && gender != "2")
        return {0, "The gender is 1 or 2."};
    // Both columns are searched, because a number can be the phone of an account whose login name
    // is a different one.
    if (!context.db.selectOne("SELECT 1 FROM users WHERE login_name = ? OR phone = ?", {digits, digits}).empty())
        return {0, "This number belongs to an account already: add the teacher by the number."};
    const int64_t id = AddAccount(context, nullptr, digits, name, kTeacherRole, gender == "2" ? 2 : 1, digits,
                                  school, 0);
    // An id of 0 means that AddAccount made nothing, and then there is no one to place.
    if (id != 0)
        PlaceInSchool(context, id, school);
    return {id, id == 0 ? "The account could not be made." : ""};
}

// The school of a teacher account: none, the caller's, or another one.
DemoReply teacherSchool(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> mine = OwnAdministeredSchool(context);
    if (!mine)
        return OnlyAdministrators();
    const std::optional<int64_t> userId = BoundedNumber(request.param("user_id"), 1, INT32_MAX);
    // An id that is no number in range gives no rows and so the same answer as an unknown teacher.
    const DbRows rows =
        userId ? context.db.select("SELECT school_id FROM users WHERE id = ? AND role = ?", {*userId, kTeacherRole})
               : DbRows();
    if (rows.empty())
        return ErrorReply(kResultNotFound, "No teacher has this id.");
    const int64_t school = DemoDatabase::toInt(rows[0][0]);
    vqJson body;
    vqJson* data = body.getObject("data", true);
    // For a caller whose school is 12, a teacher of school 12 gives zone_id 12 and a teacher of
    // school 40 gives -1. A teacher of no school gets no "school_info" at all.
    if (school != 0)
        data->getObject("school_info", true)->setInt64("zone_id", school == *mine ? school : kAnotherSchool);
    return JsonReply(body);
}

DemoReply addTeacherToSchool(const DemoRequest& request, DemoContext& context) {
    const auto school = AdministeredZone(request, context);
    if (!school)
        return OnlyAdministrators();
    const std::optional<int64_t> userId = BoundedNumber(request.param("user_id"), 1, INT32_MAX);
    // The condition school_id = 0 keeps a teacher from being taken out of another school; one who
    // is already in the caller's school is refused too.
    if (!userId || context.db
                       .selectOne("SELECT 1 FROM users WHERE id = ? AND role = ? AND school_id = 0",
                                  {*userId, kTeacherRole})
                       .empty())
        return ErrorReply(kResultNotAllowed, "Only a teacher who belongs to no school can be added.");
    PlaceInSchool(context, *userId, school->id);
    return OkReply();
}

DemoReply importTeacher(const DemoRequest& request, DemoContext& context) {
    const auto school = AdministeredZone(request, context);
    if (!school)
        return OnlyAdministrators();
    // Name and phone are trimmed, but the gender is taken as sent and must be given here, whereas
    // a template row may leave it empty.
    const NewTeacher teacher = CreateTeacher(context, Trimmed(request.param("name")), Trimmed(request.param("phone")),
                                             request.param("gender"), school->id);
    if (teacher.id == 0)
        return ErrorReply(kResultBadRequest, teacher.fault);
    vqJson body;
    vqJson* info = body.getObject("data", true)->getObject("teacher_info", true);
    info->setInt64("id", teacher.id);
    // The name is read back from the table, so the answer shows what was stored.
    info->setStdString("name", context.db.selectOne("SELECT name FROM users WHERE id = ?", {teacher.id}));
    return JsonReply(body);
}

DemoReply teacherTemplate(const DemoRequest&, DemoContext& context) {
    if (!OwnAdministeredSchool(context))
        return OnlyAdministrators();
    vqJson body;
    body.getObject("data", true)
        ->setStdString("filename", WithBaseUrl("{base}/rest/dl/teacher-import-template.xlsx", context.baseUrl));
    return JsonReply(body);
}

// One row of the template: a new teacher, a known teacher of no school placed, or why neither.
vqJson* ImportedRow(DemoContext& context, int64_t school, const std::vector<std::string>& cells) {
    // The three cells are read without a test of the row's length, so a row must have
    // kImportColumns cells, the number importTeachers asks FirstSheetRows for.
    const std::string name = Trimmed(cells[0]);
    const std::string phone = Trimmed(cells[1]);
    const std::string gender = Trimmed(cells[2]).empty() ? "1" : Trimmed(cells[2]);
    // The row is made with new and handed to the caller, which must pass it on; importTeachers
    // gives it to the result array.
    auto* row = new vqJson();
    row->setStdString("name", name);
    row->setStdString("phone", phone);
    row->setInt64("gender", gender == "2" ? 2 : 1);
    const std::string digits = MobileDigits(phone);
    // Only the login name is searched here. A number that is merely some account's phone counts as
    // unknown and goes on to CreateTeacher, which refuses it.
    const DbRows known = digits.empty() ? DbRows()
                                        : context.db.select("SELECT id, school_id, role FROM users WHERE login_name = ?",
                                                            {digits});
    NewTeacher teacher;
    // A number that stands twice in the sheet is added once: by the second row its account exists
    // and has a school, so that row is reported with a fault.
    if (known.empty()) {
        teacher = CreateTeacher(context, name, phone, gender, school);
    } else if (DemoDatabase::toInt(known[0][2]) != kTeacherRole || DemoDatabase::toInt(known[0][1]) != 0) {
        teacher.fault = "This number's account is not a teacher of no school.";
    } else {
        // A known teacher keeps the stored name and gender; those in the sheet are only repeated
        // in the answer.
        teacher.id = DemoDatabase::toInt(known[0][0]);
        PlaceInSchool(context, teacher.id, school);
    }
    row->setInt64("user_id", teacher.id);
    row->setInt64("code", teacher.id != 0 ? kResultOk : kResultBadRequest);
    row->setStdString("msg", teacher.id != 0 ? "Added." : teacher.fault);
    return row;
}

// A filled-in template imported row by row: rows that cannot be added are reported and do not stop the
// others.
DemoReply importTeachers(const DemoRequest& request, DemoContext& context) {
    const auto school = AdministeredZone(request, context);
    if (!school)
        return OnlyAdministrators();
    std::string error;
    const std::optional<std::string> file = DemoUploadedSpreadsheet(context, request.param("filename"), &error);
    if (!file)
        return ErrorReply(kResultNotFound, error);
    // One row more for the captions.
    const std::optional<DemoSpreadsheet::Rows> rows =
        DemoSpreadsheet::FirstSheetRows(*file, kImportColumns, kMaxImportedTeachers + 1, &error);
    if (!rows)
        return ErrorReply(kResultBadRequest, error);
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->setEmptyArray("result");
    // Counting starts at 1 to pass over the captions. A sheet with nothing below them leaves the
    // empty array set above.
    for (size_t i = 1; i < rows->size(); ++i)
        data->appendObjectToArray("result", ImportedRow(context, school->id, (*rows)[i]), true);
    return JsonReply(body);
}

}  // namespace

void AddOrganizationImportRoutes(DemoRouter& router) {
    router.add("POST", "/platform/school/getteacherschoolinfo", DemoAccess::Session, teacherSchool);
    router.add("POST", "/platform/school/addteachertoschool", DemoAccess::Session, addTeacherToSchool);
    router.add("POST", "/platform/import/importteachertoschool", DemoAccess::Session, importTeacher);
    router.add("POST", "/platform/import/getteacherfilename", DemoAccess::Session, teacherTemplate);
    router.add("POST", "/platform/import/importteacherexceltoschool", DemoAccess::Session, importTeachers);
}

}  // namespace demo
