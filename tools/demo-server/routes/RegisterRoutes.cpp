// The registration of a pupil together with a parent through the head teacher's phone: the teacher's
// classes, the phone and same-name checks, the accounts themselves, the class application and the user
// card the success screen shows. Joining a class later uses the same classes, applications and cards.

#include "base/vqJson.h"
#include "tools/demo-server/DemoPasswords.h"
#include "tools/demo-server/DemoPersonalData.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/DemoSmsCodes.h"
#include "tools/demo-server/routes/DemoRoutes.h"

namespace demo {
namespace {

// The platform's answer for a phone that already is an account.
constexpr int kResultPhoneRegistered = 110;
constexpr int kRolePupil = 1;
constexpr int kRoleParent = 2;
constexpr int kMaxParents = 6;
// The registration form asks for its code with the operation the code server knows it by.
constexpr const char* kCodePurpose = "resetpassword";

constexpr int kResultNoAccount = 11001;

vqJson* userObject(const DbRow& row) {
    auto* user = new vqJson();
    user->setInt64("id", DemoDatabase::toInt(row[0]));
    user->setInt64("gender", DemoDatabase::toInt(row[1]));
    user->setStdString("login_name", row[2]);
    user->setStdString("name", row[3]);
    return user;
}

DemoReply usersReply(const char* key, const DbRows& rows) {
    vqJson body;
    vqJson* data = body.getObject("data", true);
    const std::vector<int> none;
    data->addIntVector(key, &none);
    for (const DbRow& row : rows)
        data->appendObjectToArray(key, userObject(row), true);
    return JsonReply(body);
}

// The classes a head teacher heads, found by a column of the teacher's row: id, school, name, teacher.
DbRows headedClasses(DemoContext& context, const char* column, const DbValue& value) {
    const std::string by = std::string("u.") + column + " = ?";
    const std::string sql =
        "SELECT c.id, c.school_id, c.name, u.id FROM users u JOIN classes c ON c.id = u.class_id WHERE " + by +
        " AND u.role = 3 AND u.head_teacher = 1 "
        "UNION SELECT c.id, c.school_id, c.name, u.id FROM users u JOIN teaching t ON t.teacher_id = u.id "
        "JOIN classes c ON c.id = t.class_id WHERE " + by + " AND t.master = 1 ORDER BY 1";
    return context.db.select(sql.c_str(), {value, value});
}

// The signed-in teacher's own classes with the teacher's role in each (0x20 heads it, 8 teaches it): the
// form with "user_id" is asked by the timetable and tells only the session's own user.
DemoReply ownClassesWithRoles(const DemoRequest& request, DemoContext& context) {
    const int64_t userId = context.sessions.userOf(request.cookie("sc1"));
    if (userId == 0)
        return ErrorReply(kResultNotLoggedIn, "You are not signed in, or your session has ended.");
    if (request.intParam("user_id") != userId)
        return ErrorReply(kResultNotAllowed, "Only the teacher's own classes are told.");
    const DbRows rows = context.db.select(
        "SELECT c.id, c.school_id, c.name, MAX(x.head) FROM classes c JOIN ("
        "SELECT class_id, head_teacher AS head FROM users WHERE id = ? AND role = 3 AND class_id > 0 "
        "UNION ALL SELECT class_id, master FROM teaching WHERE teacher_id = ?) x ON x.class_id = c.id "
        "GROUP BY c.id ORDER BY c.id",
        {userId, userId});
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->setEmptyArray("classes");
    for (const DbRow& row : rows) {
        auto* item = new vqJson();
        vqJson* info = item->getObject("class_info", true);
        info->setInt64("zone_id", DemoDatabase::toInt(row[0]));
        info->setInt64("school_zone_id", DemoDatabase::toInt(row[1]));
        info->setStdString("name", row[2]);
        item->setChildInt64("teacher_info", "id", userId);
        item->setChildInt64("teacher_info", "role", DemoDatabase::toInt(row[3]) ? 0x20 | 8 : 8);
        data->appendObjectToArray("classes", item, true);
    }
    return JsonReply(body);
}

DemoReply teacherClasses(const DemoRequest& request, DemoContext& context) {
    if (request.has("user_id"))
        return ownClassesWithRoles(request, context);
    const DbRows rows = headedClasses(context, "phone", request.param("phone"));
    vqJson body;
    vqJson* data = body.getObject("data", true);
    for (const DbRow& row : rows) {
        auto* item = new vqJson();
        vqJson* info = item->getObject("class_info", true);
        info->setInt64("zone_id", DemoDatabase::toInt(row[0]));
        info->setInt64("school_zone_id", DemoDatabase::toInt(row[1]));
        info->setStdString("name", row[2]);
        item->setChildInt64("teacher_info", "id", DemoDatabase::toInt(row[3]));
        data->appendObjectToArray("classes", item, true);
    }
    return JsonReply(body);
}

// The joining by phone knows the teacher by id already: one flat row per class.
DemoReply teacherClassesById(const DemoRequest& request, DemoContext& context) {
    if (request.intParam("user_id") == context.userId)
        return ClassMgrTeacherClasses(context);
    vqJson body;
    vqJson* data = body.getObject("data", true);
    const std::vector<int> none;
    data->addIntVector("classes", &none);
    for (const DbRow& row : headedClasses(context, "id", request.intParam("user_id"))) {
        auto* item = new vqJson();
        item->setInt64("zone_id", DemoDatabase::toInt(row[0]));
        item->setInt64("school_zone_id", DemoDatabase::toInt(row[1]));
        item->setStdString("name", row[2]);
        // Every class listed here is one the teacher heads.
        item->setInt64("headmaster_user_id", DemoDatabase::toInt(row[3]));
        data->appendObjectToArray("classes", item, true);
    }
    return JsonReply(body);
}

DemoReply searchInClass(const DemoRequest& request, DemoContext& context) {
    return usersReply("users", context.db.select("SELECT id, gender, login_name, name FROM users "
                                                 "WHERE class_id = ? AND name = ? AND role = ? ORDER BY id",
                                                 {request.intParam("zone_id"), request.param("name"),
                                                  request.intParam("user_type")}));
}

// A registration asks before anyone signs in: a parent's login name is shown whole only to the caller who
// names it as "phone" (the phone being registered), and hidden from everybody else.
DemoReply parentList(const DemoRequest& request, DemoContext& context) {
    DbRows parents = context.db.select(
        "SELECT u.id, u.gender, u.login_name, u.name FROM users u "
        "JOIN parents p ON p.parent_id = u.id WHERE p.child_id = ? ORDER BY u.id",
        {request.intParam("user_id")});
    for (DbRow& parent : parents) {
        if (parent[2] != request.param("phone"))
            parent[2] = DemoPersonalData::MaskedLoginName(parent[2]);
    }
    return usersReply("parents", parents);
}

int64_t addUser(DemoContext& context, const std::string& loginName, const std::string& name, int role,
                int64_t gender, const std::string& phone, const std::string& passmd5) {
    context.db.run(
        "INSERT INTO users(login_name, name, role, gender, phone, password_hash) "
        "VALUES(?, ?, ?, ?, ?, ?)",
        {loginName, name, static_cast<int64_t>(role), gender, phone, DemoPasswords::HashSent(passmd5)});
    return DemoDatabase::toInt(
        context.db.selectOne("SELECT id FROM users WHERE login_name = ?", {loginName}));
}

// Refuses what the platform refuses before an account is made; "" when the request may go on.
std::string refusal(const DemoRequest& request, DemoContext& context, int* result) {
    const std::string phone = request.param("phone");
    *result = kResultBadRequest;
    if (request.param("name").empty() || phone.empty() || request.param("passmd5").size() != 32)
        return "The registration needs a name, a phone and a password.";
    *result = kResultPhoneRegistered;
    if (!context.db.selectOne("SELECT 1 FROM users WHERE login_name = ?", {phone}).empty())
        return "This phone is already registered.";
    *result = kResultWrongCode;
    if (!DemoSmsCodes::Take(context, phone, kCodePurpose, request.param("code")))
        return "The SMS code is wrong.";
    return "";
}

// The pupil's login name is made by the platform; the parent signs in with the phone.
DemoReply registerPupilAndParent(const DemoRequest& request, DemoContext& context) {
    int result = 0;
    const std::string refused = refusal(request, context, &result);
    if (!refused.empty())
        return ErrorReply(result, refused);
    const std::string phone = request.param("phone");
    const std::string passmd5 = request.param("passmd5");
    const int64_t gender = request.intParam("gender") == 2 ? 2 : 1;
    const int64_t next =
        DemoDatabase::toInt(context.db.selectOne("SELECT COALESCE(MAX(id), 0) + 1 FROM users", {}));
    const std::string pupilLogin = "pupil" + std::to_string(next);
    const int64_t pupil =
        addUser(context, pupilLogin, request.param("name"), kRolePupil, gender, "", passmd5);
    const int64_t parent = addUser(context, phone, request.param("name") + " (parent)", kRoleParent,
                                   request.intParam("relation") == 1 ? 1 : 2, phone, passmd5);
    context.db.run("INSERT INTO parents(parent_id, child_id) VALUES(?, ?)", {parent, pupil});
    vqJson body;
    body.getObjectPath("data", "child_info", true)->setStdString("login_name", pupilLogin);
    body.getObjectPath("data", "parent_info", true)->setStdString("login_name", phone);
    return JsonReply(body);
}

DemoReply registerParent(const DemoRequest& request, DemoContext& context) {
    int result = 0;
    const std::string refused = refusal(request, context, &result);
    if (!refused.empty())
        return ErrorReply(result, refused);
    const std::string phone = request.param("phone");
    addUser(context, phone, request.param("name"), kRoleParent, request.intParam("gender") == 1 ? 1 : 2,
            phone, request.param("passmd5"));
    return OkReply();
}

// The signed-in parent takes a pupil whose password it knows; a pupil has at most six parents.
DemoReply bindChild(const DemoRequest& request, DemoContext& context) {
    const DbRows rows =
        context.db.select("SELECT id, password_hash FROM users WHERE login_name = ? AND role = ?",
                          {request.param("child_loginname"), static_cast<int64_t>(kRolePupil)});
    if (rows.empty() || !DemoPasswords::Matches(rows[0][1], request.param("child_passmd5")))
        return ErrorReply(kResultNotAllowed, "The pupil's account or password is wrong.");
    const int64_t pupil = DemoDatabase::toInt(rows[0][0]);
    const DbValues pair = {context.userId, pupil};
    if (!context.db.selectOne("SELECT 1 FROM parents WHERE parent_id = ? AND child_id = ?", pair).empty())
        return OkReply();
    if (DemoDatabase::toInt(
            context.db.selectOne("SELECT COUNT(*) FROM parents WHERE child_id = ?", {pupil})) >= kMaxParents)
        return ErrorReply(kResultNotAllowed, "This pupil already has six parents.");
    context.db.run("INSERT INTO parents(parent_id, child_id) VALUES(?, ?)", pair);
    return OkReply();
}

// A class by its zone id, with its school and its head teacher (0 when it has none).
DemoReply classInfo(const DemoRequest& request, DemoContext& context) {
    const DbRows rows = context.db.select(
        "SELECT c.id, c.school_id, c.name, COALESCE((SELECT u.id FROM users u WHERE u.class_id = c.id AND "
        "u.role = 3 AND u.head_teacher = 1 ORDER BY u.id LIMIT 1), 0) FROM classes c WHERE c.id = ?",
        {request.intParam("zone_id")});
    if (rows.empty())
        return ErrorReply(kResultNotFound, "There is no such class.");
    vqJson body;
    vqJson* info = body.getObjectPath("data", "class_info", true);
    info->setInt64("zone_id", DemoDatabase::toInt(rows[0][0]));
    info->setInt64("school_zone_id", DemoDatabase::toInt(rows[0][1]));
    info->setStdString("name", rows[0][2]);
    info->setInt64("headmaster_user_id", DemoDatabase::toInt(rows[0][3]));
    return JsonReply(body);
}

// The pupil applies for itself; a parent names the child with "student_id". Seeded classes listed in
// "auto_admit_classes" take the pupil at once.
DemoReply applyJoinClass(const DemoRequest& request, DemoContext& context) {
    const int64_t classId = request.intParam("zone_id");
    const std::string schoolId =
        context.db.selectOne("SELECT school_id FROM classes WHERE id = ?", {classId});
    if (schoolId.empty())
        return ErrorReply(kResultNotFound, "There is no such class.");
    int64_t pupil = context.userId;
    if (!request.param("student_id").empty()) {
        pupil = request.intParam("student_id");
        if (context.db
                .selectOne("SELECT 1 FROM parents WHERE parent_id = ? AND child_id = ?",
                           {context.userId, pupil})
                .empty())
            return ErrorReply(kResultNotAllowed, "That pupil is not your child.");
    }
    const std::string admitting = "," + context.db.meta("auto_admit_classes") + ",";
    const bool admitted = admitting.find("," + std::to_string(classId) + ",") != std::string::npos ||
                          ClassMgrAdmitsAtOnce(context, classId);
    if (admitted)
        context.db.run("UPDATE users SET class_id = ?, school_id = ? WHERE id = ?",
                       {classId, DemoDatabase::toInt(schoolId), pupil});
    else if (context.db
                 .selectOne(
                     "SELECT 1 FROM class_applications WHERE class_id = ? AND user_id = ? AND state = 0",
                     {classId, pupil})
                 .empty())
        context.db.run(
            "INSERT INTO class_applications(class_id, user_id, role, src_class_id, time) "
            "SELECT ?1, id, role, class_id, CAST(strftime('%s', 'now') AS INTEGER) FROM users "
            "WHERE id = ?2",
            {classId, pupil});
    vqJson body;
    body.setChildInt("data", "auto_admit", admitted ? 1 : 0);
    return JsonReply(body);
}

// By id, or by login name, which a mobile number of an account stands for too (the login name first).
DemoReply userInfo(const DemoRequest& request, DemoContext& context) {
    DbRows rows =
        request.param("loginname").empty()
            ? context.db.select("SELECT id, gender, login_name, name, role FROM users WHERE id = ?",
                                {request.intParam("user_id")})
            : context.db.select("SELECT id, gender, login_name, name, role FROM users WHERE login_name = ? OR "
                                "phone = ? ORDER BY login_name <> ?, id LIMIT 1",
                                {request.param("loginname"), request.param("loginname"),
                                 request.param("loginname")});
    // A number that belongs to no account is told apart, so a teacher can be registered for it.
    if (rows.empty() && !request.param("loginname").empty())
        return ErrorReply(kResultNoAccount, "No account has this number.");
    if (rows.empty())
        return ErrorReply(kResultUnknownUser, "There is no such user.");
    vqJson* user = userObject(rows[0]);
    // The role decides the management pages' next look-up (a pupil, a parent, a bureau member, a teacher).
    user->setInt64("user_role", DemoDatabase::toInt(rows[0][4]));
    vqJson body;
    body.getObject("data", true)->setObject("user_info", user, true);
    return JsonReply(body);
}

}  // namespace

void AddRegisterRoutes(DemoRouter& router) {
    router.add("POST", "/platform/class/getteacherclasslistv2", DemoAccess::Public, teacherClasses);
    AddPhoneCheckRoute(router);
    router.add("POST", "/platform/search/searchuserfromclass", DemoAccess::Public, searchInClass);
    router.add("POST", "/platform/relation/getparentlist", DemoAccess::Public, parentList);
    router.add("POST", "/platform/register/registerstudentandparent", DemoAccess::Public,
               registerPupilAndParent);
    router.add("POST", "/platform/register/registerparent", DemoAccess::Public, registerParent);
    // The notice editor looks login names up with GET.
    router.add("GET", "/platform/userinfo/getuserinfo", DemoAccess::Session, userInfo);
    router.add("POST", "/platform/relation/bindchild", DemoAccess::Session, bindChild);
    router.add("POST", "/platform/class/getteacherclasslist", DemoAccess::Session, teacherClassesById);
    router.add("POST", "/platform/class/getclassinfo", DemoAccess::Session, classInfo);
    router.add("POST", "/platform/class/applyjoinclass", DemoAccess::Session, applyJoinClass);
    router.add("POST", "/platform/userinfo/getuserinfo", DemoAccess::Session, userInfo);
}

}  // namespace demo
