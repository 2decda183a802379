// Class management's adding of members: one pupil (with the phones of its guardians) or one teacher typed
// in by a class manager, teachers and pupils of the school picked into a class, and the pupil import with
// its template.
// Only those who may act on the class's members add to it; names and phones are bounded and every value is
// bound.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/DemoSpreadsheet.h"
#include "tools/demo-server/DemoUploadedSpreadsheet.h"
#include "tools/demo-server/routes/DemoImportAccounts.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace demo {
namespace {

using namespace DemoImports;

constexpr int64_t kPupilRole = 1;
constexpr int64_t kParentRole = 2;
constexpr int64_t kTeacherRole = 3;
constexpr size_t kMaxNameBytes = 60;
constexpr size_t kMaxPhoneBytes = 20;
constexpr size_t kMaxTeachersAdded = 20;
constexpr size_t kMaxPupilsMoved = 100;

// Why a person of this name and gender cannot be added; nullopt when they can.
std::optional<std::string> NameOrGenderFault(const std::string& name, const std::string& gender) {
    if (name.empty() || name.size() > kMaxNameBytes)
        return "A name has 1 to 60 bytes.";
    if (gender != "1" && gender != "2")
        return "The gender is 1 for a boy or 2 for a girl.";
    return std::nullopt;
}

DemoReply NotAManager() {
    return ErrorReply(kResultNotAllowed, "Only the class's managers add members to it.");
}

// The name and gender every added member needs; a refusal when they are not usable.
std::optional<DemoReply> RefusedPerson(const DemoRequest& request, DemoContext& context, int64_t classId) {
    if (!ClassMgrMayActOnMembers(context, classId))
        return NotAManager();
    if (auto fault = NameOrGenderFault(request.param("name"), request.param("gender")))
        return ErrorReply(kResultBadRequest, *fault);
    return std::nullopt;
}

vqJson* MemberObject(DemoContext& context, int64_t id) {
    auto* member = new vqJson();
    member->setInt64("id", id);
    member->setStdString("login_name",
                         context.db.selectOne("SELECT login_name FROM users WHERE id = ?", {id}));
    member->setStdString("name", context.db.selectOne("SELECT name FROM users WHERE id = ?", {id}));
    return member;
}

DemoReply MemberReply(DemoContext& context, const char* key, int64_t id) {
    vqJson body;
    body.getObject("data", true)->setObject(key, MemberObject(context, id), true);
    return JsonReply(body);
}

// The parent account of the phone: the one that has it, else a new one.
int64_t ParentOf(DemoContext& context, const std::string& phone, const std::string& childName) {
    const int64_t known = DemoDatabase::toInt(
        context.db.selectOne("SELECT id FROM users WHERE phone = ? AND role = ?", {phone, kParentRole}, "0"));
    return known != 0 ? known
                      : AddAccount(context, "parent", "", childName + "'s parent", kParentRole, 1, phone, 0, 0);
}

// A pupil to be added, typed in or read from a spreadsheet, with its guardians' phones in the order of
// kGuardianFields (empty where there is none).
struct NewPupil {
    std::string name;
    std::string gender;
    std::string phones[3];
};

constexpr const char* kGuardianFields[] = {"father_phone", "mother_phone", "other_phone"};
// The phones as the uploader reads of them.
constexpr const char* kGuardianNames[] = {"father's", "mother's", "guardian's"};

std::optional<std::string> PupilFault(const NewPupil& pupil) {
    if (auto fault = NameOrGenderFault(pupil.name, pupil.gender))
        return fault;
    bool anyPhone = false;
    for (size_t i = 0; i < std::size(kGuardianFields); ++i) {
        const std::string& phone = pupil.phones[i];
        if (phone.empty())
            continue;
        if (phone.size() > kMaxPhoneBytes || !IsMobile(phone))
            return std::string("The ") + kGuardianNames[i] + " phone is not a mobile number.";
        anyPhone = true;
    }
    if (!anyPhone)
        return "A pupil needs at least one guardian's phone.";
    return std::nullopt;
}

// Adds a pupil PupilFault found nothing wrong with, bound to the parents of its phones.
int64_t AddPupil(DemoContext& context, int64_t classId, const NewPupil& pupil) {
    const int64_t schoolId = DemoDatabase::toInt(
        context.db.selectOne("SELECT school_id FROM classes WHERE id = ?", {classId}, "0"));
    const int64_t id = AddAccount(context, "pupil", "", pupil.name, kPupilRole, pupil.gender == "2" ? 2 : 1, "",
                                  schoolId, classId);
    for (const std::string& phone : pupil.phones) {
        if (phone.empty())
            continue;
        const int64_t parent = ParentOf(context, phone, pupil.name);
        if (context.db.selectOne("SELECT 1 FROM parents WHERE parent_id = ? AND child_id = ?", {parent, id})
                .empty())
            context.db.run("INSERT INTO parents(parent_id, child_id) VALUES(?, ?)", {parent, id});
    }
    return id;
}

DemoReply addPupil(const DemoRequest& request, DemoContext& context) {
    const int64_t classId = request.intParam("zone_id");
    if (!ClassMgrMayActOnMembers(context, classId))
        return NotAManager();
    NewPupil pupil{request.param("name"), request.param("gender"), {}};
    for (size_t i = 0; i < std::size(kGuardianFields); ++i)
        pupil.phones[i] = request.param(kGuardianFields[i]);
    if (auto fault = PupilFault(pupil))
        return ErrorReply(kResultBadRequest, *fault);
    return MemberReply(context, "student_info", AddPupil(context, classId, pupil));
}

void Teach(DemoContext& context, int64_t teacherId, int64_t classId) {
    if (!context.db
             .selectOne("SELECT 1 FROM teaching WHERE teacher_id = ? AND class_id = ?", {teacherId, classId})
             .empty())
        return;
    const int64_t course = DemoDatabase::toInt(context.db.selectOne("SELECT MIN(id) FROM courses", {}, "0"));
    context.db.run("INSERT INTO teaching(teacher_id, class_id, course) VALUES(?, ?, ?)",
                   {teacherId, classId, course});
}

DemoReply addTypedTeacher(const DemoRequest& request, DemoContext& context) {
    const int64_t classId = request.intParam("zone_id");
    if (auto refused = RefusedPerson(request, context, classId))
        return *refused;
    const std::string phone = request.param("phone");
    if (phone.size() > kMaxPhoneBytes || !IsMobile(phone))
        return ErrorReply(kResultBadRequest, "phone is not a mobile number.");
    const int64_t schoolId = DemoDatabase::toInt(
        context.db.selectOne("SELECT school_id FROM classes WHERE id = ?", {classId}, "0"));
    const int64_t teacher = AddAccount(context, "teacher", "", request.param("name"), kTeacherRole,
                                       request.intParam("gender"), phone, schoolId, 0);
    Teach(context, teacher, classId);
    return MemberReply(context, "teacher_info", teacher);
}

// The people of a "users" JSON array of 1 to max ids, each of the role in the class's school; a refusal
// otherwise.
std::optional<DemoReply> RefusedPicks(const DemoRequest& request, DemoContext& context, int64_t classId,
                                      int64_t role, size_t max, std::vector<int64_t>* ids) {
    if (!ClassMgrMayActOnMembers(context, classId))
        return NotAManager();
    vqJson holder;
    const std::string users = request.param("users");
    if (users.size() > max * 12 || !holder.parse(("{\"ids\":" + users + "}").c_str()) ||
        !holder.getInt64Vector("ids", ids) || ids->empty() || ids->size() > max)
        return ErrorReply(kResultBadRequest,
                          "users is a JSON array of 1 to " + std::to_string(max) + " ids.");
    const int64_t schoolId = DemoDatabase::toInt(
        context.db.selectOne("SELECT school_id FROM classes WHERE id = ?", {classId}, "0"));
    for (int64_t id : *ids) {
        if (context.db
                .selectOne("SELECT 1 FROM users WHERE id = ? AND role = ? AND school_id = ?",
                           {id, role, schoolId})
                .empty())
            return ErrorReply(kResultBadRequest, "Only people of the class's school can be added.");
    }
    return std::nullopt;
}

// Teachers of the class's school picked into the class.
DemoReply addPickedTeachers(const DemoRequest& request, DemoContext& context) {
    const int64_t classId = request.intParam("zone_id");
    std::vector<int64_t> ids;
    if (auto refused = RefusedPicks(request, context, classId, kTeacherRole, kMaxTeachersAdded, &ids))
        return *refused;
    for (int64_t id : ids)
        Teach(context, id, classId);
    return OkReply();
}

// Pupils of the school's other classes moved into the class.
DemoReply movePupils(const DemoRequest& request, DemoContext& context) {
    const int64_t classId = request.intParam("zone_id");
    std::vector<int64_t> ids;
    if (auto refused = RefusedPicks(request, context, classId, kPupilRole, kMaxPupilsMoved, &ids))
        return *refused;
    for (int64_t id : ids)
        context.db.run("UPDATE users SET class_id = ? WHERE id = ?", {classId, id});
    return OkReply();
}

// The spreadsheet the platform's pupil import reads, to be filled in one pupil a row.
DemoReply pupilTemplate(const DemoRequest&, DemoContext& context) {
    vqJson body;
    body.getObject("data", true)
        ->setStdString("filename", WithBaseUrl("{base}/rest/dl/pupil-import-template.xlsx", context.baseUrl));
    return JsonReply(body);
}

// --- The pupil import -------------------------------------------------------------------------------------

// The template's columns: name, gender, then the guardians' phones in the order of kGuardianFields.
constexpr size_t kImportColumns = 5;
constexpr size_t kMaxImportedPupils = 500;
// The result of one row: the pupil added, or why not.
vqJson* ImportedRow(DemoContext& context, int64_t classId, const std::vector<std::string>& cells) {
    NewPupil pupil{Trimmed(cells[0]), Trimmed(cells[1]), {}};
    auto* row = new vqJson();
    row->setStdString("name", pupil.name);
    row->setInt64("gender", pupil.gender == "1" || pupil.gender == "2" ? pupil.gender[0] - '0' : 0);
    for (size_t i = 0; i < std::size(kGuardianFields); ++i) {
        pupil.phones[i] = Trimmed(cells[2 + i]);
        row->setStdString(kGuardianFields[i], pupil.phones[i]);
    }
    if (auto fault = PupilFault(pupil)) {
        row->setInt64("code", kResultBadRequest);
        row->setStdString("msg", *fault);
        return row;
    }
    row->setInt64("user_id", AddPupil(context, classId, pupil));
    row->setInt64("code", kResultOk);
    row->setStdString("msg", "Added.");
    return row;
}

// A filled-in template imported into the class, row by row: rows that cannot be added are reported and
// do not stop the others.
DemoReply importPupils(const DemoRequest& request, DemoContext& context) {
    const int64_t classId = request.intParam("class_id");
    if (!ClassMgrMayActOnMembers(context, classId))
        return NotAManager();
    std::string error;
    const std::optional<std::string> file = DemoUploadedSpreadsheet(context, request.param("filename"), &error);
    if (!file)
        return ErrorReply(kResultNotFound, error);
    // One row more for the captions.
    const std::optional<DemoSpreadsheet::Rows> rows =
        DemoSpreadsheet::FirstSheetRows(*file, kImportColumns, kMaxImportedPupils + 1, &error);
    if (!rows)
        return ErrorReply(kResultBadRequest, error);
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->setEmptyArray("result");
    for (size_t i = 1; i < rows->size(); ++i)
        data->appendObjectToArray("result", ImportedRow(context, classId, (*rows)[i]), true);
    return JsonReply(body);
}

}  // namespace

void AddClassMgrAddRoutes(DemoRouter& router) {
    router.add("POST", "/platform/import/getstudentfilename", DemoAccess::Session, pupilTemplate);
    router.add("POST", "/platform/import/importstudenttoclass", DemoAccess::Session, addPupil);
    router.add("POST", "/platform/import/importteachertoclass", DemoAccess::Session, addTypedTeacher);
    router.add("POST", "/platform/class/addteacher", DemoAccess::Session, addPickedTeachers);
    router.add("POST", "/platform/class/changestudentclass", DemoAccess::Session, movePupils);
    router.add("POST", "/platform/import/importstudentexceltoclass", DemoAccess::Session, importPupils);
}

}  // namespace demo
