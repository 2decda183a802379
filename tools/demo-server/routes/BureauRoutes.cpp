// The bureau staff pages: the change of a member's bureau role, leaving a bureau, removing a member from it,
// a person's bureau, adding a person to the staff and registering a new account into it. A bureau is a doc_institutions bureau whose id is its area's; its members are its bureau_members, its
// managers the organisation_staff owners and administrators of its zone. Only managers change roles and
// remove members, and only of their own bureau; leaving and removing take the SMS code sent to the
// operator's account for it.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoSmsCodes.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoBureauAccess.h"
#include "tools/demo-server/routes/DemoImportAccounts.h"
#include "tools/demo-server/routes/DemoOrganizationAccess.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdint>
#include <string>

namespace demo {
namespace {

constexpr int64_t kOwnerBit = 2;
constexpr int64_t kAdministratorBit = 4;
constexpr int64_t kBureauMaster = 0x2000;
constexpr int64_t kPartySecretary = 0x4000;
constexpr int64_t kBureauAdministrator = 0x8000;
constexpr const char* kExitCodePurpose = "exitbureau";
constexpr int64_t kBureauUserRole = 4;
constexpr size_t kMaxNameBytes = 60;

bool isBureauRole(int64_t role) {
    return role == 0 || role == kBureauMaster || role == kPartySecretary || role == kBureauAdministrator;
}

// Form fields "zone_id" (the bureau), "user_id" and "edu_role" (exactly one role bit, or 0).
DemoReply changeRole(const DemoRequest& request, DemoContext& context) {
    const int64_t bureau = request.intParam("zone_id");
    const int64_t userId = request.intParam("user_id");
    const int64_t role = request.intParam("edu_role");
    if (!DemoBureauAccess::Manages(context, bureau))
        return ErrorReply(kResultNotAllowed, "Only the bureau's managers change its members' roles.");
    if (!DemoBureauAccess::IsMemberOf(context, bureau, userId))
        return ErrorReply(kResultNotFound, "The person is no member of this bureau.");
    if (!isBureauRole(role))
        return ErrorReply(kResultBadRequest, "The role is none of the bureau's roles.");
    context.db.run("UPDATE bureau_members SET edu_role = ? WHERE area_id = ? AND user_id = ?", {role, bureau, userId});
    return OkReply();
}

bool takesExitCode(const DemoRequest& request, DemoContext& context) {
    const std::string login = context.db.selectOne("SELECT login_name FROM users WHERE id = ?", {context.userId});
    return DemoSmsCodes::Take(context, login, kExitCodePurpose, request.param("code"));
}

// The person leaves the bureau's members and its organisation's staff.
bool leave(DemoContext& context, int64_t bureau, int64_t userId) {
    return context.db.transaction([&] {
        return context.db.run("DELETE FROM bureau_members WHERE area_id = ? AND user_id = ?", {bureau, userId}) &&
               context.db.run("DELETE FROM organisation_staff WHERE zone_id = ? AND user_id = ?", {bureau, userId});
    });
}

// Form fields "zone_id" (the bureau) and "code".
DemoReply exitBureau(const DemoRequest& request, DemoContext& context) {
    const int64_t bureau = request.intParam("zone_id");
    if (!DemoBureauAccess::IsMemberOf(context, bureau, context.userId))
        return ErrorReply(kResultNotAllowed, "You are no member of this bureau.");
    if (!takesExitCode(request, context))
        return ErrorReply(kResultWrongCode, "The SMS code is wrong.");
    if (!leave(context, bureau, context.userId))
        return ErrorReply(kResultBadRequest, "The bureau could not be left.");
    return OkReply();
}

// Form fields "user_id", "zone_id" (the bureau) and "code".
DemoReply removeMember(const DemoRequest& request, DemoContext& context) {
    const int64_t bureau = request.intParam("zone_id");
    const int64_t userId = request.intParam("user_id");
    if (!DemoBureauAccess::Manages(context, bureau))
        return ErrorReply(kResultNotAllowed, "Only the bureau's managers remove its members.");
    if (userId == context.userId || !DemoBureauAccess::IsMemberOf(context, bureau, userId))
        return ErrorReply(kResultNotFound, "The person is no other member of this bureau.");
    if (!takesExitCode(request, context))
        return ErrorReply(kResultWrongCode, "The SMS code is wrong.");
    if (!leave(context, bureau, userId))
        return ErrorReply(kResultBadRequest, "The member could not be removed.");
    return OkReply();
}

bool managesAnyBureau(DemoContext& context) {
    return !context.db
                .selectOne("SELECT 1 FROM organisation_staff WHERE user_id = ? AND (role & ?) <> 0",
                           {context.userId, kOwnerBit | kAdministratorBit})
                .empty();
}

// Form field "user_id": the bureau the person is a member of, for a bureau's manager; no "edu_info" for none.
DemoReply memberBureau(const DemoRequest& request, DemoContext& context) {
    if (!managesAnyBureau(context))
        return ErrorReply(kResultNotAllowed, "Only a bureau's managers look up a person's bureau.");
    const DbRows rows = context.db.select("SELECT i.id, i.name FROM bureau_members b JOIN doc_institutions i ON "
                                          "i.id = b.area_id AND i.type = 1 WHERE b.user_id = ? ORDER BY i.id LIMIT 1",
                                          {request.intParam("user_id")});
    vqJson body;
    vqJson* data = body.getObject("data", true);
    if (!rows.empty()) {
        vqJson* bureau = data->getObject("edu_info", true);
        bureau->setInt64("zone_id", DemoDatabase::toInt(rows[0][0]));
        bureau->setStdString("name", rows[0][1]);
    }
    return JsonReply(body);
}

// Form fields "zone_id" (the bureau) and "user_id": a person of no bureau, neither a pupil nor a school's
// teacher.
DemoReply addMember(const DemoRequest& request, DemoContext& context) {
    const int64_t bureau = request.intParam("zone_id");
    const int64_t userId = request.intParam("user_id");
    if (!DemoBureauAccess::Manages(context, bureau))
        return ErrorReply(kResultNotAllowed, "Only the bureau's managers add its staff.");
    const bool free = !context.db
                           .selectOne("SELECT 1 FROM users u WHERE u.id = ? AND u.role <> 1 AND (u.role <> 3 OR u.school_id = 0) AND "
                                      "NOT EXISTS (SELECT 1 FROM bureau_members b WHERE b.user_id = u.id)",
                                      {userId})
                           .empty();
    if (!free)
        return ErrorReply(kResultNotAllowed, "Only a person of no bureau who is neither a pupil nor a school's teacher can be added.");
    context.db.run("INSERT INTO bureau_members (area_id, user_id, role) VALUES (?, ?, 1)", {bureau, userId});
    return OkReply();
}

// Form fields "name", "phone" (a mobile number of no account yet), "gender" (1 or 2) and "zone_id" (the
// bureau): a new bureau account of the number, a member of the bureau.
DemoReply importMember(const DemoRequest& request, DemoContext& context) {
    const int64_t bureau = request.intParam("zone_id");
    if (!DemoBureauAccess::Manages(context, bureau))
        return ErrorReply(kResultNotAllowed, "Only the bureau's managers register its staff.");
    const std::string name = DemoImports::Trimmed(request.param("name"));
    const std::string digits = DemoImports::MobileDigits(DemoImports::Trimmed(request.param("phone")));
    const std::string gender = request.param("gender");
    if (!DemoOrgAccess::FitText(name, kMaxNameBytes, false) || !DemoOrgAccess::IsCleanUtf8(name))
        return ErrorReply(kResultBadRequest, "A name has 1 to 60 bytes of text.");
    if (digits.empty() || (gender != "1" && gender != "2"))
        return ErrorReply(kResultBadRequest, "The phone is a mobile number and the gender 1 or 2.");
    if (!context.db.selectOne("SELECT 1 FROM users WHERE login_name = ? OR phone = ?", {digits, digits}).empty())
        return ErrorReply(kResultBadRequest, "This number belongs to an account already: add the person by the number.");
    int64_t id = 0;
    const bool made = context.db.transaction([&] {
        id = DemoImports::AddAccount(context, nullptr, digits, name, kBureauUserRole, gender == "2" ? 2 : 1, digits,
                                     0, 0);
        return id != 0 &&
               context.db.run("INSERT INTO bureau_members (area_id, user_id, role) VALUES (?, ?, 1)", {bureau, id});
    });
    if (!made)
        return ErrorReply(kResultBadRequest, "The account could not be made.");
    vqJson body;
    vqJson* info = body.getObject("data", true)->getObject("member_info", true);
    info->setInt64("id", id);
    info->setStdString("name", name);
    return JsonReply(body);
}

}  // namespace

void AddBureauRoutes(DemoRouter& router) {
    router.add("POST", "/platform/import/importmembertoedu", DemoAccess::Session, importMember);
    router.add("POST", "/platform/bureau/getmembereduinfo", DemoAccess::Session, memberBureau);
    router.add("POST", "/platform/bureau/addmembertoedu", DemoAccess::Session, addMember);
    router.add("POST", "/platform/bureau/exitedu", DemoAccess::Session, exitBureau);
    router.add("POST", "/platform/bureau/removememberfromedu", DemoAccess::Session, removeMember);
    router.add("POST", "/platform/bureau/changeedurole", DemoAccess::Session, changeRole);
    AddOlderManagementRoutes(router);
}

}  // namespace demo
