// School management: a school's branch schools, its news channel and its teacher roster, and a teacher
// leaving it. Only the school's own staff see its data, only its administrators the teachers' phones;
// roles are set by its administrators with their account verified; leaving takes the SMS code sent to the
// teacher; every value is bound and every number bounded.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/DemoSmsCodes.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>

namespace demo {
namespace {

constexpr int64_t kMaxZoneId = 1LL << 31;
constexpr const char* kLeaveCodePurpose = "changeclassmaster";
constexpr int kResultVerificationExpired = 10002;
// The school roles a teacher may be given, one at a time.
constexpr int64_t kSchoolRoleBits[] = {0x10, 0x40, 0x80, 0x100, 0x200, 0x400};

// The school named by the field when the caller works there; nullopt otherwise.
std::optional<int64_t> OwnSchoolNamed(const DemoRequest& request, DemoContext& context, const char* field) {
    const std::optional<int64_t> school = BoundedNumber(request.param(field), 1, kMaxZoneId);
    if (!school || context.db
                       .selectOne("SELECT 1 FROM users WHERE id = ? AND school_id = ? AND role = 3",
                                  {context.userId, *school})
                       .empty())
        return std::nullopt;
    return school;
}

vqJson* SchoolEntry(const DbRow& row) {
    auto* school = new vqJson();
    school->setInt64("zone_id", DemoDatabase::toInt(row[0]));
    school->setStdString("name", row[1]);
    school->setInt64("parent_center_school_id", DemoDatabase::toInt(row[2]));
    school->setBool("is_center", DemoDatabase::toInt(row[3]) != 0);
    school->setChildInt64("area", "province", DemoDatabase::toInt(row[4]));
    school->setChildInt64("area", "city", DemoDatabase::toInt(row[5]));
    school->setChildInt64("area", "county", DemoDatabase::toInt(row[6]));
    school->setInt64("member_count", DemoDatabase::toInt(row[7]));
    return school;
}

// The school named by the field when the caller is one of its administrators; nullopt otherwise.
std::optional<int64_t> AdministeredSchoolNamed(const DemoRequest& request, DemoContext& context, const char* field) {
    const std::optional<int64_t> school = BoundedNumber(request.param(field), 1, kMaxZoneId);
    if (!school || context.db
                       .selectOne("SELECT 1 FROM users WHERE id = ? AND school_id = ? AND school_admin = 1",
                                  {context.userId, *school})
                       .empty())
        return std::nullopt;
    return school;
}

// The names and phones of the school's teachers, for its administrators only.
DemoReply teacherRoster(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> school = AdministeredSchoolNamed(request, context, "school_id");
    if (!school)
        return ErrorReply(kResultNotAllowed, "Only the school's administrators export its teachers.");
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->setEmptyArray("teachers");
    for (const DbRow& row : context.db.select(
             "SELECT name, phone FROM users WHERE school_id = ? AND role = 3 ORDER BY name, id", {*school})) {
        auto* teacher = new vqJson();
        teacher->setStdString("uname", row[0]);
        teacher->setStdString("phone_no", row[1]);
        data->appendObjectToArray("teachers", teacher, true);
    }
    return JsonReply(body);
}

// The administrator gives a teacher of the school exactly one school role, with the own account verified by
// an SMS code.
DemoReply setTeacherRole(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> school = AdministeredSchoolNamed(request, context, "school_id");
    const std::optional<int64_t> teacher = BoundedNumber(request.param("user_id"), 1, kMaxZoneId);
    if (!school || !teacher ||
        context.db.selectOne("SELECT 1 FROM users WHERE id = ? AND school_id = ? AND role = 3", {*teacher, *school})
            .empty())
        return ErrorReply(kResultNotAllowed, "Only the school's administrators set its teachers' roles.");
    const std::optional<int64_t> role = BoundedNumber(request.param("school_role"), 1, 0x400);
    if (!role || std::find(std::begin(kSchoolRoleBits), std::end(kSchoolRoleBits), *role) == std::end(kSchoolRoleBits))
        return ErrorReply(kResultBadRequest, "A school role is one role bit.");
    if (context.db.selectOne("SELECT 1 FROM sms_verified WHERE user_id = ? AND until >= ?",
                             {context.userId, context.sessions.now()})
            .empty())
        return ErrorReply(kResultVerificationExpired, "Please verify your account with an SMS code first.");
    context.db.run("INSERT OR REPLACE INTO school_roles(user_id, role_bits) VALUES(?, ?)", {*teacher, *role});
    vqJson body;
    return JsonReply(body);
}

// The schools bound below a centre school.
// The centre's staff and the staff of its branches list them.
DemoReply branchSchools(const DemoRequest& request, DemoContext& context) {
    std::optional<int64_t> school = OwnSchoolNamed(request, context, "zone_id");
    const std::optional<int64_t> named = BoundedNumber(request.param("zone_id"), 1, kMaxZoneId);
    if (!school && named &&
        !context.db
             .selectOne("SELECT 1 FROM users u JOIN schools own ON own.id = u.school_id JOIN schools centre ON "
                        "centre.id = own.parent_id WHERE u.id = ? AND u.role = 3 AND centre.id = ? AND "
                        "centre.center = 1",
                        {context.userId, *named})
             .empty())
        school = named;
    if (!school)
        return ErrorReply(kResultNotAllowed, "This is not your school.");
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->setEmptyArray("school_infos");
    for (const DbRow& row : context.db.select(
             "SELECT s.id, s.name, s.parent_id, s.center, s.province, s.city, s.county, "
             "(SELECT COUNT(*) FROM users u WHERE u.school_id = s.id) FROM schools s WHERE s.parent_id = ? "
             "ORDER BY s.id",
             {*school}))
        data->appendObjectToArray("school_infos", SchoolEntry(row), true);
    return JsonReply(body);
}

// The school's own news channel, asked for by its staff: "data" its id, 0 when it has none.
DemoReply schoolChannel(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> school = OwnSchoolNamed(request, context, "schid");
    if (!school)
        return ErrorReply(kResultNotAllowed, "This is not your school.");
    vqJson body;
    body.setInt64("data", DemoDatabase::toInt(context.db.selectOne(
                              "SELECT channel_id FROM news_channels WHERE type = 3 AND zone_id = ?", {*school}, "0")));
    return JsonReply(body);
}

// The caller leaves the school "zone_id" with the code sent to them: no classes, no administration.
DemoReply teacherExitSchool(const DemoRequest& request, DemoContext& context) {
    if (!OwnSchoolNamed(request, context, "zone_id"))
        return ErrorReply(kResultNotAllowed, "This is not your school.");
    const std::string login = context.db.selectOne("SELECT login_name FROM users WHERE id = ?", {context.userId});
    if (!DemoSmsCodes::Take(context, login, kLeaveCodePurpose, request.param("code")))
        return ErrorReply(kResultWrongCode, "The SMS code is wrong.");
    const bool left = context.db.transaction([&] {
        return context.db.run("DELETE FROM teaching WHERE teacher_id = ?", {context.userId}) &&
               context.db.run("UPDATE users SET school_id = 0, class_id = 0, head_teacher = 0, school_admin = 0 "
                              "WHERE id = ?",
                              {context.userId});
    });
    if (!left)
        return ErrorReply(kResultBadRequest, "The school could not be left.");
    vqJson body;
    return JsonReply(body);
}

}  // namespace

void AddSchoolManagementRoutes(DemoRouter& router) {
    router.add("POST", "/platform/school/teacherexitschool", DemoAccess::Session, teacherExitSchool);
    AddCustomGroupRoutes(router);
    AddCentreSchoolRoutes(router);
    router.add("POST", "/platform/school/getbranchschoollist", DemoAccess::Session, branchSchools);
    router.add("POST", "/platform/school/teachersroster", DemoAccess::Session, teacherRoster);
    router.add("POST", "/platform/school/setteacherrole", DemoAccess::Session, setTeacherRole);
    router.add("POST", "/edunews/getChannelIdBySchId.ashx", DemoAccess::Session, schoolChannel);
}

}  // namespace demo
