// Class management's adding of members: one pupil (with the phones of its guardians) or one teacher typed
// in by a class manager, teachers and pupils of the school picked into a class, and the import's template.
// Only those who may act on the class's members add to it; names and phones are bounded and every value is
// bound.

#include "base/vqJson.h"
#include "tools/demo-server/DemoPasswords.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cctype>
#include <optional>
#include <string>
#include <vector>

namespace demo {
namespace {

constexpr int64_t kPupilRole = 1;
constexpr int64_t kParentRole = 2;
constexpr int64_t kTeacherRole = 3;
constexpr size_t kMaxNameBytes = 60;
constexpr size_t kMaxPhoneBytes = 20;
constexpr size_t kMaxTeachersAdded = 20;
constexpr size_t kMaxPupilsMoved = 100;
// New accounts start with this password, as a reset gives.
constexpr const char* kFirstPassword = "123456";

// A mobile number: 11 digits starting with 1, optionally after "+86", "0086" or "0".
bool IsMobile(const std::string& phone) {
    std::string digits = phone;
    for (const char* prefix : {"+86", "0086", "0"}) {
        const std::string start = prefix;
        if (digits.size() == 11 + start.size() && digits.compare(0, start.size(), start) == 0) {
            digits = digits.substr(start.size());
            break;
        }
    }
    if (digits.size() != 11 || digits[0] != '1')
        return false;
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

// A free login name made of the prefix and a number.
std::string FreeLoginName(DemoContext& context, const char* prefix) {
    int64_t next =
        DemoDatabase::toInt(context.db.selectOne("SELECT COALESCE(MAX(id), 0) + 1 FROM users", {}));
    std::string login;
    do {
        login = prefix + std::to_string(next++);
    } while (!context.db.selectOne("SELECT 1 FROM users WHERE login_name = ?", {login}).empty());
    return login;
}

int64_t AddAccount(DemoContext& context, const char* prefix, const std::string& name, int64_t role,
                   int64_t gender, const std::string& phone, int64_t schoolId, int64_t classId) {
    const std::string login = FreeLoginName(context, prefix);
    context.db.run(
        "INSERT INTO users(login_name, name, role, gender, phone, school_id, class_id, password_hash) "
        "VALUES(?, ?, ?, ?, ?, ?, ?, ?)",
        {login, name, role, gender, phone, schoolId, classId, DemoPasswords::HashTyped(kFirstPassword)});
    return DemoDatabase::toInt(context.db.selectOne("SELECT id FROM users WHERE login_name = ?", {login}));
}

// The name and gender every added member needs; a refusal when they are not usable.
std::optional<DemoReply> RefusedPerson(const DemoRequest& request, DemoContext& context, int64_t classId) {
    if (!ClassMgrMayActOnMembers(context, classId))
        return ErrorReply(kResultNotAllowed, "Only the class's managers add members to it.");
    const std::string name = request.param("name");
    if (name.empty() || name.size() > kMaxNameBytes)
        return ErrorReply(kResultBadRequest, "A name has 1 to 60 bytes.");
    const std::string gender = request.param("gender");
    if (gender != "1" && gender != "2")
        return ErrorReply(kResultBadRequest, "gender is 1 or 2.");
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
                      : AddAccount(context, "parent", childName + "'s parent", kParentRole, 1, phone, 0, 0);
}

DemoReply addPupil(const DemoRequest& request, DemoContext& context) {
    const int64_t classId = request.intParam("zone_id");
    if (auto refused = RefusedPerson(request, context, classId))
        return *refused;
    std::vector<std::string> phones;
    for (const char* field : {"father_phone", "mother_phone", "other_phone"}) {
        const std::string phone = request.param(field);
        if (phone.empty())
            continue;
        if (phone.size() > kMaxPhoneBytes || !IsMobile(phone))
            return ErrorReply(kResultBadRequest, std::string(field) + " is not a mobile number.");
        phones.push_back(phone);
    }
    if (phones.empty())
        return ErrorReply(kResultBadRequest, "A pupil needs at least one guardian's phone.");
    const int64_t schoolId = DemoDatabase::toInt(
        context.db.selectOne("SELECT school_id FROM classes WHERE id = ?", {classId}, "0"));
    const std::string name = request.param("name");
    const int64_t pupil =
        AddAccount(context, "pupil", name, kPupilRole, request.intParam("gender"), "", schoolId, classId);
    for (const std::string& phone : phones) {
        const int64_t parent = ParentOf(context, phone, name);
        if (context.db
                .selectOne("SELECT 1 FROM parents WHERE parent_id = ? AND child_id = ?", {parent, pupil})
                .empty())
            context.db.run("INSERT INTO parents(parent_id, child_id) VALUES(?, ?)", {parent, pupil});
    }
    return MemberReply(context, "student_info", pupil);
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
    const int64_t teacher = AddAccount(context, "teacher", request.param("name"), kTeacherRole,
                                       request.intParam("gender"), phone, schoolId, 0);
    Teach(context, teacher, classId);
    return MemberReply(context, "teacher_info", teacher);
}

// The people of a "users" JSON array of 1 to max ids, each of the role in the class's school; a refusal
// otherwise.
std::optional<DemoReply> RefusedPicks(const DemoRequest& request, DemoContext& context, int64_t classId,
                                      int64_t role, size_t max, std::vector<int64_t>* ids) {
    if (!ClassMgrMayActOnMembers(context, classId))
        return ErrorReply(kResultNotAllowed, "Only the class's managers add members to it.");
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

}  // namespace

void AddClassMgrAddRoutes(DemoRouter& router) {
    router.add("POST", "/platform/import/getstudentfilename", DemoAccess::Session, pupilTemplate);
    router.add("POST", "/platform/import/importstudenttoclass", DemoAccess::Session, addPupil);
    router.add("POST", "/platform/import/importteachertoclass", DemoAccess::Session, addTypedTeacher);
    router.add("POST", "/platform/class/addteacher", DemoAccess::Session, addPickedTeachers);
    router.add("POST", "/platform/class/changestudentclass", DemoAccess::Session, movePupils);
}

}  // namespace demo
