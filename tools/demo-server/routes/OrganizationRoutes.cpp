// A school's organisation: its departments with their members and administrators, the members' job
// titles, departments and office details. Its staff read it; only its administrators change it, and every
// change answers with the new definition.

#include "base/vqJson.h"
#include "base/vqText.h"
#include "tools/demo-server/DemoPasswords.h"
#include "tools/demo-server/DemoSmsCodes.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoOrganization.h"
#include "tools/demo-server/routes/DemoOrganizationAccess.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace demo {
namespace {

using namespace DemoOrgAccess;

// Reads and changes the staff, departments and accounts of one school, all held in the database.
// The handlers first settle which school the caller may read or administer and whether the named
// member or department belongs to it, then check the values, and only then write. The users table
// holds school and administrator flag, org_members the title and office details, org_departments a
// tree linked by parent_id, and org_memberships who is in which department since when. Small
// helpers such as MemberToChange and IdList carry the shared checks, and many writers answer
// through DefinitionReply.
constexpr int kResultBadProps = 2;
constexpr int64_t kMaxPage = 100;
constexpr int64_t kMaxWholeList = 2000;
constexpr size_t kMaxPropBytes = 50;
constexpr size_t kMaxEmailBytes = 100;
constexpr size_t kMaxIdsText = 4096;
constexpr size_t kMaxLoginNameBytes = 11;
constexpr int kMaxGender = 2;
constexpr int64_t kMaxDepartments = 500;
// What a reset password becomes; the member is told by the school.
constexpr const char* kResetPassword = "123456";
// What the removal's SMS code was asked for.
constexpr const char* kRemovalCodePurpose = "reganization";
// The organisation roles of a member: a school administrator's, and every other staff member's.
constexpr int kAdministratorRole = 0x100;
constexpr int kStaffRole = 0x20;
// The mask covers the five bits 0x40, 0x80, 0x100, 0x200 and 0x400; changeRole takes any one of
// them as an administrator's role.
constexpr int kAdministratorRoles = 0x7C0;

// This condition is pasted into longer statements and brings one placeholder of its own, so the
// school must be bound at the place where the text is inserted: in IsStaff that is after the user
// id.
constexpr const char* kStaffOfSchool = "role = 3 AND school_id = ?";

DemoReply NotYours() {
    return ErrorReply(kResultNotAllowed, "This is not your school's organisation.");
}

bool IsStaff(DemoContext& context, int64_t school, int64_t userId) {
    return !context.db
                .selectOne((std::string("SELECT 1 FROM users WHERE id = ? AND ") + kStaffOfSchool).c_str(),
                           {userId, school})
                .empty();
}

// Departments of different schools share one table, so an id from a request must pass this test
// before a statement uses the id alone.
bool IsDepartment(DemoContext& context, int64_t school, int64_t departId) {
    return !context.db
                .selectOne("SELECT 1 FROM org_departments WHERE id = ? AND school_id = ?", {departId, school})
                .empty();
}

// The numbers of a "[1,2,3]" text; nullopt for anything else.
std::optional<std::vector<int64_t>> IdList(const std::string& text) {
    vqJson parsed;
    // The list is wrapped in an object so that it can be fetched by name: "[1,2]" is parsed as
    // {"ids":[1,2]}. Texts of more than 4096 bytes are refused before they are parsed.
    if (text.size() > kMaxIdsText || !parsed.parse(("{\"ids\":" + text + "}").c_str()))
        return std::nullopt;
    std::vector<vqJsonNode*>* ids = parsed.getArray("ids");
    if (!ids)
        return std::nullopt;
    std::vector<int64_t> values;
    for (vqJsonNode* id : *ids) {
        // One element that is no whole number spoils the entire list. Repeated numbers are kept,
        // and an empty list is a valid result, which each caller has to judge for itself.
        if (id->kind != vqJsonNode::kInt && id->kind != vqJsonNode::kInt64)
            return std::nullopt;
        values.push_back(id->getNumberAsInt64());
    }
    return values;
}

// Writes the ids back as JSON so that a list of any length can be bound as one value and opened
// with json_each: 4 and 9 become "[4,9]".
std::string IdsText(const std::vector<int64_t>& ids) {
    std::string text = "[";
    for (size_t i = 0; i < ids.size(); ++i)
        text += (i ? "," : "") + std::to_string(ids[i]);
    return text + "]";
}

// A member without a row in org_members has title 0; such rows are made only when they are needed,
// see EnsureMemberRow.
int64_t TitleOf(DemoContext& context, int64_t userId) {
    return DemoDatabase::toInt(
        context.db.selectOne("SELECT title FROM org_members WHERE user_id = ?", {userId}, "0"));
}

// The table keeps just a flag, so the answer is one of two values, 0x100 or 0x20, whichever
// administrator bit changeRole was given.
int RoleOf(DemoContext& context, int64_t userId) {
    return context.db.selectOne("SELECT school_admin FROM users WHERE id = ?", {userId}, "0") == "1"
               ? kAdministratorRole
               : kStaffRole;
}

// "start" and "count" of a member page; count 0 (when allowed) asks for the whole list.
std::optional<std::pair<int64_t, int64_t>> Page(const DemoRequest& request, bool wholeAllowed) {
    const std::optional<int64_t> start = DemoPaging::Offset(request, "start");
    // With wholeAllowed both -1 and 0 are accepted and stand for the whole list; without it the
    // count starts at 1.
    std::optional<int64_t> count = BoundedNumber(request.param("count"), wholeAllowed ? -1 : 1, kMaxPage);
    if (!start || !count)
        return std::nullopt;
    // The pair is start and then count, while the queries bind LIMIT before OFFSET and so use
    // second before first. A count of 30 stays 30, and a count of 0 becomes 2000.
    return std::make_pair(*start, *count <= 0 ? kMaxWholeList : *count);
}

// Adds one entry to "memberlist", which the callers have set up as an array beforehand. "is_admin"
// speaks of the department being listed, "role" of the whole school, so the two can differ. Each
// entry costs two further queries, for role and title.
void AppendMember(vqJson* list, DemoContext& context, int64_t userId, int64_t inTime, bool isAdmin) {
    auto* member = new vqJson();
    member->setInt64("user_id", userId);
    member->setInt64("role", RoleOf(context, userId));
    member->setInt64("title", TitleOf(context, userId));
    member->setInt64("in_time", inTime);
    member->setBool("is_admin", isAdmin);
    list->appendObjectToArray("memberlist", member, true);
}

// The staff in no department of the school.
DemoReply spareMembers(const DemoRequest& request, DemoContext& context) {
    const auto school = CallerSchool(request, context);
    if (!school)
        return NotYours();
    const auto page = Page(request, false);
    if (!page)
        return DemoPaging::Refusal();
    // The count and the page use the same condition, so the total fits the list. The inner join
    // compares the department's school, so a membership in a department of another school does not
    // make a person count as placed.
    constexpr const char* kSpare =
        " FROM users u WHERE u.role = 3 AND u.school_id = ? AND NOT EXISTS (SELECT 1 FROM org_memberships m"
        " JOIN org_departments d ON d.id = m.depart_id WHERE m.user_id = u.id AND d.school_id = u.school_id)";
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->setInt64("total", DemoDatabase::toInt(context.db.selectOne(
                                (std::string("SELECT COUNT(*)") + kSpare).c_str(), {school->id}, "0")));
    data->setEmptyArray("memberlist");
    // These people are in no department, so there is no joining time and no department to
    // administer: 0 and false are passed.
    for (const DbRow& row :
         context.db.select((std::string("SELECT u.id") + kSpare + " ORDER BY u.id LIMIT ? OFFSET ?").c_str(),
                           {school->id, page->second, page->first}))
        AppendMember(data, context, DemoDatabase::toInt(row[0]), 0, false);
    return JsonReply(body);
}

DemoReply departmentMembers(const DemoRequest& request, DemoContext& context) {
    const auto school = CallerSchool(request, context);
    const int64_t departId = request.intParam("depart_id");
    // The test for a missing school must come first, because school->id is read in the second
    // half.
    if (!school || !IsDepartment(context, school->id, departId))
        return NotYours();
    const auto page = Page(request, true);
    if (!page)
        return DemoPaging::Refusal();
    const int64_t admin = DemoDatabase::toInt(
        context.db.selectOne("SELECT admin_id FROM org_departments WHERE id = ?", {departId}, "0"));
    vqJson body;
    vqJson* data = body.getObject("data", true);
    // The total counts the whole department, also when only a page of it is listed.
    data->setInt64("total",
                   DemoDatabase::toInt(context.db.selectOne(
                       "SELECT COUNT(*) FROM org_memberships WHERE depart_id = ?", {departId}, "0")));
    data->setEmptyArray("memberlist");
    // Members who joined in the same second are ordered by id, so that the pages do not overlap.
    for (const DbRow& row :
         context.db.select("SELECT user_id, in_time FROM org_memberships WHERE depart_id = ?"
                           " ORDER BY in_time, user_id LIMIT ? OFFSET ?",
                           {departId, page->second, page->first})) {
        const int64_t userId = DemoDatabase::toInt(row[0]);
        AppendMember(data, context, userId, DemoDatabase::toInt(row[1]), userId == admin);
    }
    return JsonReply(body);
}

DemoReply wholeOrganisation(const DemoRequest& request, DemoContext& context) {
    const auto school = CallerSchool(request, context);
    if (!school)
        return NotYours();
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->setEmptyArray("memberlist");
    // The total is counted from the listed rows and so does not go above kMaxWholeList, 2000.
    int64_t total = 0;
    for (const DbRow& row : context.db.select(
             (std::string("SELECT id FROM users WHERE ") + kStaffOfSchool + " ORDER BY id LIMIT ?").c_str(),
             {school->id, kMaxWholeList})) {
        AppendMember(data, context, DemoDatabase::toInt(row[0]), 0, false);
        ++total;
    }
    data->setInt64("total", total);
    return JsonReply(body);
}

// A member of the caller's school named by "user_id"; 0 when the caller may not read it.
int64_t MemberAsked(const DemoRequest& request, DemoContext& context, std::optional<School>* school) {
    *school = CallerSchool(request, context);
    const int64_t userId = request.intParam("user_id");
    // The school is handed out even when the result is 0, and it may then be empty. Callers must
    // test the id before they use the school.
    return *school && IsStaff(context, (*school)->id, userId) ? userId : 0;
}

DemoReply memberData(const DemoRequest& request, DemoContext& context) {
    std::optional<School> school;
    const int64_t userId = MemberAsked(request, context, &school);
    if (userId == 0)
        return NotYours();
    // The phone here is the office phone from org_members, not the one in users.
    const DbRows rows = context.db.select(
        "SELECT title, email, phone, employee_no FROM org_members WHERE user_id = ?", {userId});
    vqJson body;
    vqJson* member = body.getObject("data", true)->getObject("member_data", true);
    // A member whose details were not entered yet has no row and is answered with title 0 and
    // empty texts, not with an error.
    member->setInt64("title", rows.empty() ? 0 : DemoDatabase::toInt(rows[0][0]));
    member->setStdString("email", rows.empty() ? "" : rows[0][1]);
    member->setStdString("phone", rows.empty() ? "" : rows[0][2]);
    member->setStdString("employee_no", rows.empty() ? "" : rows[0][3]);
    return JsonReply(body);
}

DemoReply memberDepartments(const DemoRequest& request, DemoContext& context) {
    std::optional<School> school;
    const int64_t userId = MemberAsked(request, context, &school);
    if (userId == 0)
        return NotYours();
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->setEmptyArray("user_departs");
    // The comparison in the second column comes back from SQLite as 1 or 0 and tells whether the
    // member administers that department. Memberships in departments of another school are left
    // out.
    for (const DbRow& row : context.db.select(
             "SELECT m.depart_id, d.admin_id = m.user_id, m.in_time FROM org_memberships m"
             " JOIN org_departments d ON d.id = m.depart_id WHERE m.user_id = ? AND d.school_id = ?"
             " ORDER BY m.depart_id",
             {userId, school->id})) {
        auto* membership = new vqJson();
        membership->setInt64("depart_id", DemoDatabase::toInt(row[0]));
        membership->setBool("is_admin", row[1] == "1");
        membership->setInt64("in_time", DemoDatabase::toInt(row[2]));
        data->appendObjectToArray("user_departs", membership, true);
    }
    return JsonReply(body);
}

DemoReply renameDepartment(const DemoRequest& request, DemoContext& context) {
    const auto school = AdministeredSchool(request, context);
    const int64_t departId = request.intParam("depart_id");
    if (!school || !IsDepartment(context, school->id, departId))
        return OnlyAdministrators();
    const std::string name = request.param("depart_name");
    if (!FitText(name, kMaxNameBytes, false))
        return ErrorReply(kResultBadRequest, "A department's name has 1 to 60 bytes.");
    context.db.run("UPDATE org_departments SET name = ? WHERE id = ?", {name, departId});
    return DefinitionReply(context, school->id);
}

DemoReply deleteDepartment(const DemoRequest& request, DemoContext& context) {
    const auto school = AdministeredSchool(request, context);
    const int64_t departId = request.intParam("depart_id");
    if (!school || !IsDepartment(context, school->id, departId))
        return OnlyAdministrators();
    // The department goes with everything below it.
    std::vector<int64_t> open{departId};
    // Collects the ids to delete, and also guards the walk: an id that is already in it is not
    // followed again, so even a ring of parents comes to an end. With 6 and 7 under 5, and 8 under
    // 7, deleting 5 collects 5, 6, 7 and 8.
    std::set<int64_t> gone;
    while (!open.empty()) {
        const int64_t id = open.back();
        open.pop_back();
        if (!gone.insert(id).second)
            continue;
        for (const DbRow& row : context.db.select(
                 "SELECT id FROM org_departments WHERE parent_id = ? AND school_id = ?", {id, school->id}))
            open.push_back(DemoDatabase::toInt(row[0]));
    }
    // The set is complete before the first delete, since the walk needs the parent links that the
    // deletes remove. The function gives false at the first failed statement, which marks the
    // transaction as failed.
    context.db.transaction([&] {
        for (int64_t id : gone) {
            if (!context.db.run("DELETE FROM org_memberships WHERE depart_id = ?", {id}) ||
                !context.db.run("DELETE FROM org_departments WHERE id = ?", {id}))
                return false;
        }
        return true;
    });
    return DefinitionReply(context, school->id);
}

// The department goes under another of the school (0, 1 or the school's id: the school itself), never
// under itself or a department below it.
DemoReply moveDepartment(const DemoRequest& request, DemoContext& context) {
    const auto school = AdministeredSchool(request, context);
    const int64_t departId = request.intParam("depart_id");
    if (!school || !IsDepartment(context, school->id, departId))
        return OnlyAdministrators();
    const std::optional<int64_t> parent = BoundedNumber(request.param("parent_id"), 0, INT32_MAX);
    // The tree names the school itself by its own id.
    const int64_t parentId = parent && *parent > 1 && *parent != school->id ? *parent : 0;
    // A missing or unreadable parent also leaves parentId at 0, so it has to be refused here by
    // itself; otherwise it would pass for a move to the top.
    if (!parent || (parentId != 0 && !IsDepartment(context, school->id, parentId)))
        return ErrorReply(kResultBadRequest, "parent_id is no department of the school.");
    // Walks from the new parent up to the root. With 8 under 7 and 7 under 5, a move of 5 under 8
    // visits 8, 7 and then 5, and is refused. The set ends the walk should the stored parents
    // already form a ring.
    std::set<int64_t> seen;
    for (int64_t at = parentId; at != 0 && seen.insert(at).second;
         at = DemoDatabase::toInt(
             context.db.selectOne("SELECT parent_id FROM org_departments WHERE id = ?", {at}, "0"))) {
        if (at == departId)
            return ErrorReply(kResultBadRequest, "A department cannot go under itself or below itself.");
    }
    context.db.run("UPDATE org_departments SET parent_id = ? WHERE id = ?", {parentId, departId});
    return DefinitionReply(context, school->id);
}

// The administrator's school and the member of it named by "user_id"; 0 when the change is not allowed.
int64_t MemberToChange(const DemoRequest& request, DemoContext& context, std::optional<School>* school) {
    *school = AdministeredSchool(request, context);
    // Works like MemberAsked, but with the stricter right to administer; here too the school may
    // be used only after the id was found not to be 0.
    const int64_t userId = request.intParam("user_id");
    return *school && IsStaff(context, (*school)->id, userId) ? userId : 0;
}

// The updates of title and office details change nothing when the member has no row, so this must
// run before them. An existing row keeps its values.
void EnsureMemberRow(DemoContext& context, int64_t school, int64_t userId) {
    context.db.run("INSERT OR IGNORE INTO org_members(user_id, school_id) VALUES(?, ?)", {userId, school});
}

DemoReply setUserDepartments(const DemoRequest& request, DemoContext& context) {
    std::optional<School> school;
    const int64_t userId = MemberToChange(request, context, &school);
    if (userId == 0)
        return OnlyAdministrators();
    const auto ids = IdList(request.param("depart_ids"));
    if (!ids)
        return ErrorReply(kResultBadRequest, "depart_ids is a list of department ids.");
    // The whole list is checked before the first write, so one foreign department refuses the
    // request without a partial change.
    for (int64_t id : *ids) {
        if (!IsDepartment(context, school->id, id))
            return ErrorReply(kResultBadRequest, "A department of another school or none.");
    }
    const int64_t now = context.sessions.now();
    context.db.transaction([&] {
        // Only memberships that are not in the list are deleted, so that those that stay keep
        // their joining time. A member of 3 and 5 who is given [5,9] leaves 3, keeps 5 with its
        // old time and joins 9 now. An empty list takes the member out of all departments.
        if (!context.db.run("DELETE FROM org_memberships WHERE user_id = ? AND depart_id NOT IN"
                            " (SELECT value FROM json_each(?))",
                            {userId, IdsText(*ids)}))
            return false;
        for (int64_t id : *ids) {
            if (!context.db.run(
                    "INSERT OR IGNORE INTO org_memberships(depart_id, user_id, in_time) VALUES(?, ?, ?)",
                    {id, userId, now}))
                return false;
        }
        return true;
    });
    return DefinitionReply(context, school->id);
}

DemoReply setMemberTitle(const DemoRequest& request, DemoContext& context) {
    std::optional<School> school;
    const int64_t userId = MemberToChange(request, context, &school);
    if (userId == 0)
        return OnlyAdministrators();
    const int64_t title = request.intParam("title_id");
    // Titles belong to a school, so an id that exists only at another school is refused.
    if (context.db.selectOne("SELECT 1 FROM org_titles WHERE id = ? AND school_id = ?", {title, school->id})
            .empty())
        return ErrorReply(kResultBadRequest, "No such job title.");
    EnsureMemberRow(context, school->id, userId);
    context.db.run("UPDATE org_members SET title = ? WHERE user_id = ?", {title, userId});
    return DefinitionReply(context, school->id);
}

DemoReply setMemberProps(const DemoRequest& request, DemoContext& context) {
    std::optional<School> school;
    const int64_t userId = MemberToChange(request, context, &school);
    if (userId == 0)
        return OnlyAdministrators();
    vqJson props;
    // The limit for id lists, 4096 bytes, serves here as well and is tested before the parse.
    if (request.param("props").size() > kMaxIdsText || !props.parse(request.param("props").c_str()))
        return ErrorReply(kResultBadRequest, "props is a JSON object.");
    // A field that is missing from props reads as empty and is stored as such. The three details
    // are replaced together, so a caller must send also those that are to stay.
    const std::string phone = props.getString("phone", "");
    const std::string email = props.getString("email", "");
    const std::string employeeNo = props.getString("employee_no", "");
    // An empty phone passes this test, because no character outside the digits is found; FitText
    // with true lets the empty text through as well, so a detail can be cleared.
    const bool digits = phone.find_first_not_of("0123456789") == std::string::npos;
    if (!digits || !FitText(phone, kMaxPropBytes, true) || !FitText(employeeNo, kMaxPropBytes, true) ||
        !FitText(email, kMaxEmailBytes, true))
        return ErrorReply(kResultBadProps, "A phone has up to 50 digits, an employee number up to 50 bytes.");
    EnsureMemberRow(context, school->id, userId);
    context.db.run("UPDATE org_members SET phone = ?, email = ?, employee_no = ? WHERE user_id = ?",
                   {phone, email, employeeNo, userId});
    return OkReply();
}

DemoReply setDepartmentMembers(const DemoRequest& request, DemoContext& context) {
    const auto school = AdministeredSchool(request, context);
    const int64_t departId = request.intParam("depart_id");
    if (!school || !IsDepartment(context, school->id, departId))
        return OnlyAdministrators();
    const auto ids = IdList(request.param("user_ids"));
    if (!ids)
        return ErrorReply(kResultBadRequest, "user_ids is a list of user ids.");
    for (int64_t id : *ids) {
        if (!IsStaff(context, school->id, id))
            return ErrorReply(kResultBadRequest, "A user who is not on the school's staff.");
    }
    const int64_t now = context.sessions.now();
    context.db.transaction([&] {
        // The same exchange as in setUserDepartments, seen from the department: those who stay
        // keep their joining time, and an empty list clears the department.
        if (!context.db.run("DELETE FROM org_memberships WHERE depart_id = ? AND user_id NOT IN"
                            " (SELECT value FROM json_each(?))",
                            {departId, IdsText(*ids)}))
            return false;
        for (int64_t id : *ids) {
            if (!context.db.run(
                    "INSERT OR IGNORE INTO org_memberships(depart_id, user_id, in_time) VALUES(?, ?, ?)",
                    {departId, id, now}))
                return false;
        }
        // Runs after the memberships are final: an administrator who is no longer among the
        // members is replaced by 0, which stands for none. An administrator who stayed is not
        // touched.
        return context.db.run(
            "UPDATE org_departments SET admin_id = 0 WHERE id = ? AND admin_id NOT IN"
            " (SELECT user_id FROM org_memberships WHERE depart_id = ?)",
            {departId, departId});
    });
    return DefinitionReply(context, school->id);
}

// The new department's form asks with a query and reads the new definition back.
DemoReply setDepartmentAdmin(const DemoRequest& request, DemoContext& context, bool withDefinition) {
    const auto school = AdministeredSchool(request, context);
    const int64_t departId = request.intParam("depart_id");
    if (!school || !IsDepartment(context, school->id, departId))
        return OnlyAdministrators();
    const int64_t admin = request.intParam("adminid");
    // An id of 0 skips the test for membership and leaves the department without an administrator.
    if (admin != 0 &&
        context.db
            .selectOne("SELECT 1 FROM org_memberships WHERE depart_id = ? AND user_id = ?", {departId, admin})
            .empty())
        return ErrorReply(kResultBadRequest, "The administrator must be a member of the department.");
    context.db.run("UPDATE org_departments SET admin_id = ? WHERE id = ?", {admin, departId});
    return withDefinition ? DefinitionReply(context, school->id) : OkReply();
}

// A department of the school under another (0, 1 or the school's id: the school itself), named once.
DemoReply addDepartment(const DemoRequest& request, DemoContext& context) {
    const auto school = AdministeredSchool(request, context);
    if (!school)
        return OnlyAdministrators();
    const std::optional<int64_t> parent = BoundedNumber(request.param("parent_id"), 0, INT32_MAX);
    // The values 0, 1 and the school's own id all become 0, the stored parent of a top department.
    // In school 12 a parent_id of 12 gives 0, while 30 stays 30 and must be a department of the
    // school.
    const int64_t parentId = parent && *parent > 1 && *parent != school->id ? *parent : 0;
    if (!parent || (parentId != 0 && !IsDepartment(context, school->id, parentId)))
        return ErrorReply(kResultBadRequest, "parent_id is no department of the school.");
    const std::string name = request.param("depart_name");
    if (!FitText(name, kMaxNameBytes, false) || !IsCleanUtf8(name))
        return ErrorReply(kResultBadRequest, "A department's name has 1 to 60 bytes of text.");
    // Departments at all levels count towards the limit: with 500 in the table the next one is
    // refused.
    if (DemoDatabase::toInt(context.db.selectOne("SELECT COUNT(*) FROM org_departments WHERE school_id = ?",
                                                 {school->id}, "0")) >= kMaxDepartments)
        return ErrorReply(kResultBadRequest, "The school has as many departments as it may have.");
    // Above the school's own id, which the tree gives its root.
    const int64_t departId = DemoDatabase::toInt(context.db.selectOne(
        "SELECT MAX(COALESCE(MAX(id), 1), ?) + 1 FROM org_departments", {school->id}, "0"));
    if (!context.db.run("INSERT INTO org_departments(id, school_id, parent_id, name) VALUES(?, ?, ?, ?)",
                        {departId, school->id, parentId, name}))
        return ErrorReply(kResultBadRequest, "The department could not be made.");
    vqJson body;
    // The caller learns the new id together with the definition, which is read after the insert
    // and so already holds the department.
    vqJson* data = body.getObject("data", true);
    data->setInt64("departid", departId);
    data->setStdString("organ_define", DemoOrganDefine(context.db, school->id));
    return JsonReply(body);
}

// Staff members join a department; those already in it stay as they are.
DemoReply addDepartmentMembers(const DemoRequest& request, DemoContext& context) {
    const auto school = AdministeredSchool(request, context);
    const int64_t departId = request.intParam("depart_id");
    if (!school || !IsDepartment(context, school->id, departId))
        return OnlyAdministrators();
    const auto ids = IdList(request.param("user_ids"));
    // An empty list is refused here, while setDepartmentMembers accepts it: there it has a
    // meaning, here there would be nothing to add.
    if (!ids || ids->empty())
        return ErrorReply(kResultBadRequest, "user_ids is a list of user ids.");
    for (int64_t id : *ids) {
        if (!IsStaff(context, school->id, id))
            return ErrorReply(kResultBadRequest, "A user who is not on the school's staff.");
    }
    const int64_t now = context.sessions.now();
    context.db.transaction([&] {
        for (int64_t id : *ids) {
            // Nothing is deleted beforehand, which is the difference from setDepartmentMembers,
            // and OR IGNORE keeps the joining time of those already in the department.
            if (!context.db.run(
                    "INSERT OR IGNORE INTO org_memberships(depart_id, user_id, in_time) VALUES(?, ?, ?)",
                    {departId, id, now}))
                return false;
        }
        return true;
    });
    return DefinitionReply(context, school->id);
}

// A department's chat group: made once, with the department's members, the creating administrator owning it.
DemoReply createGroup(const DemoRequest& request, DemoContext& context) {
    const auto school = AdministeredSchool(request, context);
    const int64_t departId = request.intParam("depart_id");
    if (!school || !IsDepartment(context, school->id, departId))
        return OnlyAdministrators();
    int64_t group = DemoDatabase::toInt(
        context.db.selectOne("SELECT group_id FROM org_departments WHERE id = ?", {departId}, "0"));
    // A department that has a group already gets its id back and nothing is written, so the call
    // can be repeated.
    if (group == 0) {
        const bool made = context.db.transaction([&] {
            // Group ids start above 670000: the first one is 670001, and after 670005 comes
            // 670006. The number is worked out inside the transaction that uses it.
            group = DemoDatabase::toInt(context.db.selectOne(
                        "SELECT MAX(COALESCE(MAX(id), 0), 670000) FROM chat_groups", {}, "670000")) +
                    1;
            // The owner is entered before the members, with role 4. If the administrator is also a
            // member of the department, the second insert then ignores that row and the role
            // stays. The department gets the group's id last, once the group and its members were
            // written.
            return context.db.run(
                       "INSERT INTO chat_groups(id, name, owner_id) SELECT ?, name, ? FROM org_departments"
                       " WHERE id = ?",
                       {group, context.userId, departId}) &&
                   context.db.run(
                       "INSERT OR IGNORE INTO chat_group_members(group_id, user_id, role) VALUES(?, ?, 4)",
                       {group, context.userId}) &&
                   context.db.run(
                       "INSERT OR IGNORE INTO chat_group_members(group_id, user_id)"
                       " SELECT ?, user_id FROM org_memberships WHERE depart_id = ?",
                       {group, departId}) &&
                   context.db.run("UPDATE org_departments SET group_id = ? WHERE id = ?", {group, departId});
        });
        // By now group may hold a number even though the transaction failed, so the result is
        // tested before the number is given out.
        if (!made)
            return ErrorReply(kResultBadRequest, "The group could not be made.");
    }
    vqJson body;
    body.getObject("data", true)->setInt64("group_id", group);
    return JsonReply(body);
}

// A staff member becomes one of the school's administrators (any role bit of 0x7C0) or an ordinary teacher
// (0x10 or 0x20); an administrator does not demote himself, so the school keeps one.
DemoReply changeRole(const DemoRequest& request, DemoContext& context) {
    // The role request names the school as "zone_id".
    std::optional<School> school = CallerSchool(request, context, "zone_id");
    const int64_t userId = request.intParam("user_id");
    if (!school || !school->administers || !IsStaff(context, school->id, userId))
        return OnlyAdministrators();
    const std::optional<int64_t> role = BoundedNumber(request.param("school_role"), 0, 0xFFFF);
    // A number with a single bit shares no bit with the number below it: 0x100 and 0xFF give 0,
    // while 0x120 and 0x11F give 0x100 and are refused.
    const bool single = role && *role != 0 && (*role & (*role - 1)) == 0;
    const bool administrator = single && (*role & kAdministratorRoles) != 0;
    const bool teacher = single && (*role == 0x10 || *role == kStaffRole);
    // The caller may name an administrator's role for himself, which changes nothing, but not a
    // teacher's.
    if ((!administrator && !teacher) || (userId == context.userId && !administrator))
        return ErrorReply(kResultBadRequest,
                          "school_role is one role bit, and administrators keep their own role.");
    // Only the flag is stored, not the bit itself, so 0x40 and 0x400 have the same effect.
    context.db.run("UPDATE users SET school_admin = ? WHERE id = ?", {administrator ? 1 : 0, userId});
    return OkReply();
}

constexpr size_t kMaxSearchBytes = 100;
constexpr const char* kFindKeyPrefix = "find:";

// The staff of the school whose fields hold the text, each with the bits of the fields that matched:
// phone 0x1, login name 0x2, name 0x4, job title 0x8, department 0x10, employee number 0x40, e-mail 0x80,
// office phone 0x100.
DemoReply findMembers(DemoContext& context, int64_t school, const std::string& text, int64_t start,
                      int64_t count) {
    // The text becomes a LIKE pattern for "contains"; the ESCAPE clauses below belong to it, so
    // that signs with a meaning in LIKE can be searched as plain text.
    const std::string like = DemoDatabase::containsPattern(text);
    // Each comparison gives 1 or 0 and is multiplied by its bit, so a hit in name and e-mail makes
    // 4 + 128 = 132. Staff without an org_members row stay in through the LEFT JOIN, and COALESCE
    // gives their missing details as empty text: one NULL would make the whole sum NULL and drop
    // the person. The numbered placeholders let ?1 be bound once and used many times.
    constexpr const char* kMatches =
        " FROM (SELECT u.id AS id,"
        " (u.phone LIKE ?1 ESCAPE '\\') * 1 + (u.login_name LIKE ?1 ESCAPE '\\') * 2 + (u.name LIKE ?1 "
        "ESCAPE '\\') * 4"
        " + EXISTS (SELECT 1 FROM org_titles t WHERE t.id = m.title AND t.name LIKE ?1 ESCAPE '\\') * 8"
        " + EXISTS (SELECT 1 FROM org_memberships s JOIN org_departments d ON d.id = s.depart_id"
        "   WHERE s.user_id = u.id AND d.name LIKE ?1 ESCAPE '\\') * 16"
        " + (COALESCE(m.employee_no, '') LIKE ?1 ESCAPE '\\') * 64 + (COALESCE(m.email, '') LIKE ?1 ESCAPE "
        "'\\') * 128"
        " + (COALESCE(m.phone, '') LIKE ?1 ESCAPE '\\') * 256 AS reason"
        " FROM users u LEFT JOIN org_members m ON m.user_id = u.id WHERE u.role = 3 AND u.school_id = ?2)"
        " WHERE reason > 0";
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->setInt64("total", DemoDatabase::toInt(context.db.selectOne(
                                (std::string("SELECT COUNT(*)") + kMatches).c_str(), {like, school}, "0")));
    std::string key = kFindKeyPrefix;
    // The key holds the search text itself in hex, so nothing has to be remembered between two
    // pages: "Li" becomes "find:4c69". The byte must be unsigned, since a negative value would
    // index outside the digits for bytes from 0x80 on.
    for (unsigned char c : text) {
        static const char kHex[] = "0123456789abcdef";
        key += kHex[c >> 4];
        key += kHex[c & 15];
    }
    data->setStdString("find_key", key);
    data->setEmptyArray("find_users");
    // The count is bound to ?3 and the start to ?4, the other way round from the function's
    // parameters.
    for (const DbRow& row : context.db.select(
             (std::string("SELECT id, reason") + kMatches + " ORDER BY id LIMIT ?3 OFFSET ?4").c_str(),
             {like, school, count, start})) {
        auto* user = new vqJson();
        user->setInt64("user_id", DemoDatabase::toInt(row[0]));
        user->setInt64("find_reason", DemoDatabase::toInt(row[1]));
        data->appendObjectToArray("find_users", user, true);
    }
    return JsonReply(body);
}

// The text a continuation key stands for; nullopt for a key this platform did not give.
std::optional<std::string> SearchOfKey(const std::string& key) {
    const std::string prefix = kFindKeyPrefix;
    if (key.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    const std::string hex = key.substr(prefix.size());
    // The digits are checked before the conversion, because std::stoi throws on a text that is no
    // number. Only the lower-case digits that findMembers writes are accepted.
    if (hex.size() % 2 != 0 || hex.size() / 2 > kMaxSearchBytes ||
        hex.find_first_not_of("0123456789abcdef") != std::string::npos)
        return std::nullopt;
    // Two digits make one byte: "4c69" gives 0x4c and 0x69, "Li". A key with nothing after its
    // prefix gives an empty text, which search refuses.
    std::string text;
    for (size_t i = 0; i < hex.size(); i += 2)
        text += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return text;
}

DemoReply search(const DemoRequest& request, DemoContext& context, bool again) {
    // The school is taken from the caller each time and is not part of the key, so a key used by
    // someone else searches that person's own school.
    const auto school = CallerSchool(request, context);
    if (!school)
        return NotYours();
    const std::optional<int64_t> start = DemoPaging::Offset(request, "start");
    const std::optional<int64_t> count = BoundedNumber(request.param("count"), 1, kMaxPage);
    if (!start || !count)
        return DemoPaging::Refusal();
    // A first search brings its text, a continued one the key from the earlier answer. Both then
    // pass the same length test and run the same query, with only the start moved on.
    const std::optional<std::string> text = again ? SearchOfKey(request.param("find_key"))
                                                  : std::optional<std::string>(request.param("find_val"));
    if (!text || text->empty() || text->size() > kMaxSearchBytes)
        return ErrorReply(kResultBadRequest, "A search has 1 to 100 bytes and a key this platform gave.");
    return findMembers(context, school->id, *text, *start, *count);
}

// --- A member's account: name, login name, gender, password and the removal from the school ------------

// The member of the caller's school named by "user_id" when the caller administers that school; 0
// otherwise. The caller's own account is changed elsewhere.
int64_t AccountToChange(const DemoRequest& request, DemoContext& context) {
    // The account requests are judged by the caller's own row and not by a school named in the
    // request.
    const DbRows rows = context.db.select(
        "SELECT school_id FROM users WHERE id = ? AND role = 3 AND school_admin = 1", {context.userId});
    const std::optional<int64_t> userId = BoundedNumber(request.param("user_id"), 1, INT32_MAX);
    // The user id is tested before IsStaff reads it, and the rows before their first field. The
    // callers answer a refusal for any of these reasons in the same way.
    if (rows.empty() || !userId || *userId == context.userId ||
        !IsStaff(context, DemoDatabase::toInt(rows[0][0]), *userId))
        return 0;
    return *userId;
}

DemoReply changeAccountName(const DemoRequest& request, DemoContext& context) {
    const int64_t userId = AccountToChange(request, context);
    if (userId == 0)
        return OnlyAdministrators();
    const std::string name = request.param("uname");
    if (!FitText(name, kMaxNameBytes, false) || !IsCleanUtf8(name))
        return ErrorReply(kResultBadRequest, "A name has 1 to 60 bytes of text.");
    context.db.run("UPDATE users SET name = ? WHERE id = ?", {name, userId});
    // ErrorReply is given the success code here so that the answer can carry a message.
    return ErrorReply(kResultOk, "The name was changed.");
}

DemoReply setAccountLoginName(const DemoRequest& request, DemoContext& context) {
    const int64_t userId = AccountToChange(request, context);
    if (userId == 0)
        return OnlyAdministrators();
    const std::string loginName = request.param("login_name");
    // The flag starts with the length and is then only ever lowered: "138" stays valid, while
    // "13a" or twelve digits fail.
    bool digits = !loginName.empty() && loginName.size() <= kMaxLoginNameBytes;
    for (char c : loginName)
        digits = digits && c >= '0' && c <= '9';
    if (!digits)
        return ErrorReply(kResultBadRequest, "A login name here is 1 to 11 digits.");
    // The account itself is left out of the search, so setting the login name it already has
    // succeeds.
    if (!context.db.selectOne("SELECT 1 FROM users WHERE login_name = ? AND id <> ?", {loginName, userId})
             .empty())
        return ErrorReply(kResultBadRequest, "Another account has this login name.");
    context.db.run("UPDATE users SET login_name = ? WHERE id = ?", {loginName, userId});
    return ErrorReply(kResultOk, "The login name was changed.");
}

DemoReply changeAccountGender(const DemoRequest& request, DemoContext& context) {
    const int64_t userId = AccountToChange(request, context);
    if (userId == 0)
        return OnlyAdministrators();
    const std::optional<int64_t> gender = BoundedNumber(request.param("gender"), 0, kMaxGender);
    if (!gender)
        return ErrorReply(kResultBadRequest, "gender is 0, 1 or 2.");
    context.db.run("UPDATE users SET gender = ? WHERE id = ?", {*gender, userId});
    return OkReply();
}

DemoReply resetAccountPassword(const DemoRequest& request, DemoContext& context) {
    const int64_t userId = AccountToChange(request, context);
    if (userId == 0)
        return OnlyAdministrators();
    context.db.run("UPDATE users SET password_hash = ? WHERE id = ?",
                   {DemoPasswords::HashTyped(kResetPassword), userId});
    return ErrorReply(kResultOk, "The password was reset to the school's starting password.");
}

// The member leaves the school, its departments and office details with it, once the code sent to the
// administrator's login name for the removal is confirmed.
DemoReply removeFromSchool(const DemoRequest& request, DemoContext& context) {
    const int64_t userId = AccountToChange(request, context);
    const int64_t school = DemoDatabase::toInt(
        context.db.selectOne("SELECT school_id FROM users WHERE id = ?", {context.userId}, "0"));
    // An unreadable zone_id is an empty optional, which differs from every number, so it is
    // refused like a wrong school. The id of 0 is caught here as well.
    if (userId == 0 || BoundedNumber(request.param("zone_id"), 1, INT32_MAX) != school)
        return OnlyAdministrators();
    const std::string phone = context.db.selectOne("SELECT login_name FROM users WHERE id = ?", {context.userId});
    // The code is taken for the administrator's own login name, not the member's, and only after
    // the rights were checked.
    if (!DemoSmsCodes::Take(context, phone, kRemovalCodePurpose, request.param("code")))
        return ErrorReply(kResultWrongCode, "The SMS code is wrong.");
    // The steps belong together: memberships in this school's departments, the post of department
    // administrator, the office details and last the tie to the school. With school_id at 0 the
    // account itself stays and can be added to a school again.
    context.db.transaction([&] {
        return context.db.run("DELETE FROM org_memberships WHERE user_id = ? AND depart_id IN "
                              "(SELECT id FROM org_departments WHERE school_id = ?)",
                              {userId, school}) &&
               context.db.run("UPDATE org_departments SET admin_id = 0 WHERE admin_id = ? AND school_id = ?",
                              {userId, school}) &&
               context.db.run("DELETE FROM org_members WHERE user_id = ?", {userId}) &&
               context.db.run("UPDATE users SET school_id = 0, school_admin = 0 WHERE id = ?", {userId});
    });
    return OkReply();
}

}  // namespace

// Binds the handlers to their paths, and those of the titles and the import through their own
// functions. Handlers with a third parameter are wrapped in small lambdas that fix its value,
// because the router calls with request and context only.
void AddOrganizationRoutes(DemoRouter& router) {
    AddOrganizationTitleRoutes(router);
    AddOrganizationImportRoutes(router);
    router.add(
        "POST", "/platform/school/organfinduser", DemoAccess::Session,
        [](const DemoRequest& request, DemoContext& context) { return search(request, context, false); });
    router.add(
        "POST", "/platform/school/organfinduseragain", DemoAccess::Session,
        [](const DemoRequest& request, DemoContext& context) { return search(request, context, true); });
    router.add("GET", "/platform/school/getsparememberlist", DemoAccess::Session, spareMembers);
    router.add("GET", "/platform/school/getdepartmemberlist", DemoAccess::Session, departmentMembers);
    router.add("POST", "/platform/school/getorganmemberlist", DemoAccess::Session, wholeOrganisation);
    // The member selection pages the same list with a query.
    router.add("GET", "/platform/school/getorganmemberlist", DemoAccess::Session, wholeOrganisation);
    router.add("POST", "/platform/school/getmemberdata", DemoAccess::Session, memberData);
    // Two paths lead to the same handler, so a change to memberData is seen by the users of both.
    router.add("POST", "/platform/school/getorganmember", DemoAccess::Session, memberData);
    router.add("POST", "/platform/school/getuserdeparts", DemoAccess::Session, memberDepartments);
    router.add("POST", "/platform/school/setdepartname", DemoAccess::Session, renameDepartment);
    router.add("GET", "/platform/school/deldepart", DemoAccess::Session, deleteDepartment);
    router.add("POST", "/platform/school/setdepartparent", DemoAccess::Session, moveDepartment);
    router.add("POST", "/platform/school/setuserdepartments", DemoAccess::Session, setUserDepartments);
    router.add("POST", "/platform/school/setmembertitle", DemoAccess::Session, setMemberTitle);
    router.add("POST", "/platform/school/setmemberprops", DemoAccess::Session, setMemberProps);
    router.add("POST", "/platform/school/setdepartmentmembers", DemoAccess::Session, setDepartmentMembers);
    router.add("POST", "/platform/school/setdepartadmin", DemoAccess::Session,
               [](const DemoRequest& request, DemoContext& context) {
                   return setDepartmentAdmin(request, context, false);
               });
    // The method decides the answer: a GET brings the new definition back, while the POST above
    // gets a bare confirmation.
    router.add("GET", "/platform/school/setdepartadmin", DemoAccess::Session,
               [](const DemoRequest& request, DemoContext& context) {
                   return setDepartmentAdmin(request, context, true);
               });
    router.add("POST", "/platform/school/adddepart", DemoAccess::Session, addDepartment);
    router.add("POST", "/platform/school/adddepartmember", DemoAccess::Session, addDepartmentMembers);
    router.add("POST", "/platform/school/createdepartgroup", DemoAccess::Session, createGroup);
    router.add("POST", "/platform/school/changeteacherrole", DemoAccess::Session, changeRole);
    router.add("POST", "/platform/school/leadchangeuname", DemoAccess::Session, changeAccountName);
    router.add("POST", "/platform/school/leadsetloginname", DemoAccess::Session, setAccountLoginName);
    router.add("POST", "/platform/school/leadchangegender", DemoAccess::Session, changeAccountGender);
    router.add("POST", "/platform/school/leadresetpassword", DemoAccess::Session, resetAccountPassword);
    router.add("POST", "/platform/school/removeteacherfromschool", DemoAccess::Session, removeFromSchool);
}

}  // namespace demo
