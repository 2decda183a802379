// A school's custom groups: only the school's administrators list, make, fill, rename, empty and dismiss
// them (dismissing with an SMS code), and a group's members list its members too; every value is bound,
// every number bounded, every list and name sized.

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/DemoSmsCodes.h"
#include "tools/demo-server/routes/DemoCustomGroups.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace demo {
namespace {

// Serves the management of custom groups, stored as rows of custom_groups and
// custom_group_members. Handlers that change a group first pass through AdministeredSchool(),
// which ties the caller to the school named in the request, and then, for an existing group,
// through GroupOfSchool(), which ties the group to that school; later statements can therefore go
// by the group id alone. userInfos() and CustomGroupMembers() also admit people who share a group.
// SchoolGroupList() and CustomGroupMembers() are not routed here but are callable from outside,
// and return nullopt when the request is not about a school or a custom group.
constexpr int64_t kMaxId = 1LL << 31;
// Compared as text with the request's inst_type; the queries use the number 0 for the same type.
constexpr const char* kSchoolType = "0";
// Measured with size(), so it counts bytes: a character that takes three bytes in UTF-8 uses up
// three.
constexpr size_t kMaxNameBytes = 120;
constexpr size_t kMaxLoginNames = 1000;
constexpr size_t kMaxLoginNameBytes = 64;
// Checked before the text is parsed, to bound the parser's work. A plain array of 1000 names of 64
// bytes takes 67001 bytes with quotes, commas and brackets, well below these 262144.
constexpr size_t kMaxListBytes = 256 * 1024;
// These three are the result codes of importMembers() for a name that was not added; 0 stands for
// added.
constexpr int kRefusedUnknown = 1;
constexpr int kRefusedMember = 2;
constexpr int kRefusedOutsider = 3;
constexpr size_t kMaxUserIds = 1000;
constexpr const char* kDismissPurpose = "dismisgroup";

// The school the request names when the caller administers it; nullopt otherwise.
std::optional<int64_t> AdministeredSchool(const DemoRequest& request, DemoContext& context) {
    // Three things must hold: a number in range, the school type, and a user row that has both
    // this school_id and school_admin 1. An administrator of school 3 who sends inst_id 4 gets
    // nullopt. The || chain also keeps school from being dereferenced when it is empty.
    const std::optional<int64_t> school = BoundedNumber(request.param("inst_id"), 1, kMaxId);
    if (!school || request.param("inst_type") != kSchoolType ||
        context.db
            .selectOne("SELECT 1 FROM users WHERE id = ? AND school_id = ? AND school_admin = 1",
                       {context.userId, *school})
            .empty())
        return std::nullopt;
    return school;
}

// The group the request names when it belongs to the school.
std::optional<int64_t> GroupOfSchool(const DemoRequest& request, DemoContext& context, int64_t school) {
    // Checks the group against the school and not the caller, so the school passed in has to come
    // from AdministeredSchool(). Without the inst_id condition an administrator could name another
    // school's group.
    const std::optional<int64_t> group = BoundedNumber(request.param("group_id"), 1, kMaxId);
    if (!group || context.db
                      .selectOne("SELECT 1 FROM custom_groups WHERE id = ? AND inst_id = ? AND inst_type = 0",
                                 {*group, school})
                      .empty())
        return std::nullopt;
    return group;
}

// Returns a new object that the caller must hand on, as it is not kept here. The member count is
// taken from the table on each call, so it needs no upkeep when members come or go, and is 0 for
// an emptied group.
vqJson* GroupEntry(DemoContext& context, int64_t id) {
    DbRows rows = context.db.select(
        "SELECT g.id, g.name, (SELECT COUNT(*) FROM custom_group_members m WHERE m.group_id = g.id) "
        "FROM custom_groups g WHERE g.id = ?",
        {id});
    auto* group = new vqJson();
    // An id that matches no group gives an object without keys, not a null pointer, so callers can
    // put it into a reply without a test.
    if (rows.empty())
        return group;
    group->setInt64("group_id", DemoDatabase::toInt(rows[0][0]));
    group->setStdString("name", rows[0][1]);
    group->setInt64("member_num", DemoDatabase::toInt(rows[0][2]));
    return group;
}

// True for an empty name too, as find_first_not_of() then finds nothing. Spaces and tabs are the
// characters that count as blank.
bool BlankName(const std::string& name) {
    return name.find_first_not_of(" \t") == std::string::npos;
}

// Makes the group and its first membership together, then reads the group back for the reply.
DemoReply createGroup(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> school = AdministeredSchool(request, context);
    if (!school)
        return ErrorReply(kResultNotAllowed, "Only the school's administrators make its groups.");
    const std::string name = request.param("name");
    if (BlankName(name) || name.size() > kMaxNameBytes)
        return ErrorReply(kResultBadRequest, "Give the group a name of up to 12 characters.");
    // The owner is the caller or one of the school's teachers.
    const std::optional<int64_t> owner = BoundedNumber(request.param("owner"), 1, kMaxId);
    // The caller may own the group whatever his role, since he has just been found to administer
    // the school. Anyone else must have role 3 and belong to that same school.
    if (!owner ||
        (*owner != context.userId &&
         context.db
             .selectOne("SELECT 1 FROM users WHERE id = ? AND school_id = ? AND role = 3", {*owner, *school})
             .empty()))
        return ErrorReply(kResultBadRequest, "The group's owner is one of the school's teachers.");
    // Declared outside the lambda, which fills it by reference, because the reply needs the new id
    // after the transaction.
    int64_t id = 0;
    context.db.transaction([&] {
        if (!context.db.run("INSERT INTO custom_groups (inst_id, inst_type, name, owner) VALUES (?, 0, ?, ?)",
                            {*school, name, *owner}))
            return false;
        // Must follow the insert directly: last_insert_rowid() tells of the latest insert on the
        // connection, and the membership insert below would replace the value.
        id = DemoDatabase::toInt(context.db.selectOne("SELECT last_insert_rowid()", {}, "0"));
        // The owner is entered as an ordinary member, so a new group starts with a member_num of 1
        // and the owner can list it through CustomGroupMembers().
        return context.db.run("INSERT INTO custom_group_members (group_id, user_id) VALUES (?, ?)",
                              {id, *owner});
    });
    if (id == 0)
        return ErrorReply(kResultBadRequest, "The group could not be made.");
    vqJson reply;
    reply.getObject("data", true)->setObject("group_info", GroupEntry(context, id), true);
    return JsonReply(reply);
}

// Builds one line of the import's answer. The login name goes out as phone, and user_id is 0 when
// no account was found.
vqJson* ImportResult(const std::string& login, int64_t userId, int result, const char* message) {
    auto* entry = new vqJson();
    entry->setInt64("user_id", userId);
    entry->setStdString("phone", login);
    entry->setInt("result", result);
    entry->setString("msg", message);
    return entry;
}

// One result per login name of the list, in its order: added, or refused with the reason.
DemoReply importMembers(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> school = AdministeredSchool(request, context);
    // The group is looked up only after the school has passed, so a single test of group covers
    // both refusals.
    const std::optional<int64_t> group = school ? GroupOfSchool(request, context, *school) : std::nullopt;
    if (!group)
        return ErrorReply(kResultNotAllowed, "Only the school's administrators fill its groups.");
    const std::string text = request.param("login_names");
    vqJson list;
    // The size test comes first in the condition, so a text that is too long is never parsed. The
    // node belongs to list, which therefore has to outlive the loop below.
    const vqJsonNode* names =
        text.size() <= kMaxListBytes && list.parse(text.c_str()) ? list.findNode("", false) : nullptr;
    // The array is refused as a whole when it is empty or has more than 1000 elements; a bad
    // single element is answered with its own result in the loop.
    if (!names || names->kind != vqJsonNode::kArray || !names->elements || names->elements->empty() ||
        names->elements->size() > kMaxLoginNames)
        return ErrorReply(kResultBadRequest, "Name up to 1000 login names in a JSON array.");
    vqJson reply;
    vqJson* data = reply.getObject("data", true);
    data->setEmptyArray("results");
    for (const vqJsonNode* element : *names->elements) {
        const char* raw = element->kind == vqJsonNode::kString ? element->text : nullptr;
        // An element that is not a string, or is longer than 64 bytes, becomes an empty login, so
        // it ends as a refusal and the results still line up with the list.
        const std::string login = raw && std::string(raw).size() <= kMaxLoginNameBytes ? raw : "";
        DbRows user =
            context.db.select("SELECT id, school_id, role FROM users WHERE login_name = ?", {login});
        // The test for an empty login is needed besides the one for no row: it keeps a malformed
        // element from matching an account whose login_name is empty.
        if (login.empty() || user.empty()) {
            data->appendObjectToArray(
                "results", ImportResult(login, 0, kRefusedUnknown, "No account has this login name."), true);
            continue;
        }
        const int64_t userId = DemoDatabase::toInt(user[0][0]);
        // Role 3 is the teacher role that createGroup() asks of an owner as well; here it is
        // compared as text, the way the row holds it.
        if (DemoDatabase::toInt(user[0][1]) != *school || user[0][2] != "3") {
            data->appendObjectToArray(
                "results", ImportResult(login, userId, kRefusedOutsider, "Not a teacher of this school."),
                true);
            continue;
        }
        // This also catches a name given twice in one list: the first is added with result 0, and
        // the second finds that new row and gets result 2.
        if (!context.db
                 .selectOne("SELECT 1 FROM custom_group_members WHERE group_id = ? AND user_id = ?",
                            {*group, userId})
                 .empty()) {
            data->appendObjectToArray(
                "results", ImportResult(login, userId, kRefusedMember, "Already a member of the group."),
                true);
            continue;
        }
        // Every name is added on its own and not in a transaction, so a refusal later in the list
        // does not undo the members before it.
        context.db.run("INSERT INTO custom_group_members (group_id, user_id) VALUES (?, ?)",
                       {*group, userId});
        data->appendObjectToArray("results", ImportResult(login, userId, 0, ""), true);
    }
    return JsonReply(reply);
}

// The school's group of the request, for the school's administrators only.
std::optional<int64_t> AdministeredGroup(const DemoRequest& request, DemoContext& context) {
    // Runs the two checks in the order they need, and gives one nullopt whether the caller, the
    // school or the group is at fault. Callers can then use the group id without checking the
    // school again.
    const std::optional<int64_t> school = AdministeredSchool(request, context);
    return school ? GroupOfSchool(request, context, *school) : std::nullopt;
}

DemoReply renameGroup(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> group = AdministeredGroup(request, context);
    if (!group)
        return ErrorReply(kResultNotAllowed, "Only the school's administrators rename its groups.");
    const std::string name = request.param("name");
    // The same rule as in createGroup(); the two have to change together, or a group could be
    // renamed to something it could not be created with.
    if (BlankName(name) || name.size() > kMaxNameBytes)
        return ErrorReply(kResultBadRequest, "Give the group a name of up to 12 characters.");
    context.db.run("UPDATE custom_groups SET name = ? WHERE id = ?", {name, *group});
    return OkReply();
}

// Takes several members out of one group; the accounts themselves are not touched.
DemoReply removeMembers(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> group = AdministeredGroup(request, context);
    if (!group)
        return ErrorReply(kResultNotAllowed,
                          "Only the school's administrators remove members of its groups.");
    // An unreadable list gives nullopt and an empty one gives no ids. Both are refused here, while
    // userInfos() answers an empty list with an empty result.
    const std::optional<std::vector<int64_t>> ids = BoundedIdArray(request.param("user_ids"), kMaxUserIds);
    if (!ids || ids->empty())
        return ErrorReply(kResultBadRequest, "Name the members in a JSON array of up to 1000 ids.");
    context.db.transaction([&] {
        for (int64_t id : *ids) {
            // An id that is not in the group deletes no row, which is no failure, so the loop goes
            // on. A statement that fails ends the loop and makes the lambda return false.
            if (!context.db.run("DELETE FROM custom_group_members WHERE group_id = ? AND user_id = ?",
                                {*group, id}))
                return false;
        }
        return true;
    });
    return OkReply();
}

// Dismissing takes the SMS code sent to the administrator for it.
DemoReply dismissGroup(const DemoRequest& request, DemoContext& context) {
    // The rights are checked before the code, so a caller who may not dismiss the group never gets
    // as far as DemoSmsCodes::Take().
    const std::optional<int64_t> group = AdministeredGroup(request, context);
    if (!group)
        return ErrorReply(kResultNotAllowed, "Only the school's administrators dismiss its groups.");
    // The login name is read from the caller's own account and not from the request, so the code
    // is checked against that account.
    const std::string login =
        context.db.selectOne("SELECT login_name FROM users WHERE id = ?", {context.userId});
    if (!DemoSmsCodes::Take(context, login, kDismissPurpose, request.param("code")))
        return ErrorReply(kResultWrongCode, "The SMS code is wrong.");
    // Members go first and the group second, and the && keeps the group when its members could not
    // be deleted. Deleting the group alone would leave member rows that point to no group.
    const bool gone = context.db.transaction([&] {
        return context.db.run("DELETE FROM custom_group_members WHERE group_id = ?", {*group}) &&
               context.db.run("DELETE FROM custom_groups WHERE id = ?", {*group});
    });
    return gone ? OkReply() : ErrorReply(kResultBadRequest, "The group could not be dismissed.");
}

// The names of the users the caller may see: his school's people and the members of his groups; other ids
// are left out.
DemoReply userInfos(const DemoRequest& request, DemoContext& context) {
    // A list over the limit is refused outright and not shortened.
    const std::optional<std::vector<int64_t>> ids = BoundedIdArray(request.param("user_ids"), kMaxUserIds);
    if (!ids)
        return ErrorReply(kResultBadRequest, "Name the users in a JSON array of up to 1000 ids.");
    vqJson reply;
    vqJson* data = reply.getObject("data", true);
    data->setEmptyArray("user_infos");
    for (int64_t id : *ids) {
        // Joins the asked-for user u with the caller me, and gives a row if they share a school or
        // at least one custom group. A school_id of 0 does not count as shared. EXISTS keeps it to
        // one row however many groups the two have in common.
        DbRows rows = context.db.select(
            "SELECT u.id, u.login_name, u.name, u.role FROM users u, users me WHERE u.id = ? AND me.id = ? "
            "AND "
            "((u.school_id = me.school_id AND u.school_id != 0) OR EXISTS (SELECT 1 FROM "
            "custom_group_members a "
            "JOIN custom_group_members b ON a.group_id = b.group_id WHERE a.user_id = u.id AND b.user_id = "
            "me.id))",
            {id, context.userId});
        // An unknown id and one the caller may not see are skipped alike, so the reply can be
        // shorter than the list and has to be matched by id, not by position.
        if (rows.empty())
            continue;
        auto* user = new vqJson();
        user->setInt64("id", DemoDatabase::toInt(rows[0][0]));
        user->setStdString("login_name", rows[0][1]);
        user->setStdString("name", rows[0][2]);
        user->setInt64("user_role", DemoDatabase::toInt(rows[0][3]));
        data->appendObjectToArray("user_infos", user, true);
    }
    return JsonReply(reply);
}

}  // namespace

// Three outcomes: nullopt when inst_type is not the school type, which leaves the answer to the
// calling code; an error reply when the caller does not administer the school; otherwise the list.
std::optional<DemoReply> SchoolGroupList(const DemoRequest& request, DemoContext& context) {
    if (request.param("inst_type") != kSchoolType)
        return std::nullopt;
    const std::optional<int64_t> school = AdministeredSchool(request, context);
    if (!school)
        return ErrorReply(kResultNotAllowed, "Only the school's administrators list its groups.");
    vqJson reply;
    vqJson* data = reply.getObject("data", true);
    data->setEmptyArray("group_infos");
    // Each id goes through GroupEntry(), so an entry has the same form as the one createGroup()
    // returns, at the price of one more query per group.
    for (const DbRow& row : context.db.select(
             "SELECT id FROM custom_groups WHERE inst_id = ? AND inst_type = 0 ORDER BY id", {*school}))
        data->appendObjectToArray("group_infos", GroupEntry(context, DemoDatabase::toInt(row[0])), true);
    return JsonReply(reply);
}

// Gives nullopt when group_id is no number in range or names no custom group, so the calling code
// can tell that apart from a refusal, which comes back as an error reply.
std::optional<DemoReply> CustomGroupMembers(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> group = BoundedNumber(request.param("group_id"), 1, kMaxId);
    // Despite its name this holds the group's school, inst_id, and not the user who owns the
    // group. The conditional avoids dereferencing an empty group.
    DbRows owner =
        group ? context.db.select("SELECT inst_id FROM custom_groups WHERE id = ?", {*group}) : DbRows{};
    if (owner.empty())
        return std::nullopt;
    // The school is taken from the group's row, so this request needs no inst_id and a caller
    // cannot claim a different school.
    const bool admin =
        !context.db
             .selectOne("SELECT 1 FROM users WHERE id = ? AND school_id = ? AND school_admin = 1",
                        {context.userId, DemoDatabase::toInt(owner[0][0])})
             .empty();
    // Members of the group may list it without being administrators; one of the two conditions is
    // enough.
    const bool member =
        !context.db
             .selectOne("SELECT 1 FROM custom_group_members WHERE group_id = ? AND user_id = ?",
                        {*group, context.userId})
             .empty();
    if (!admin && !member)
        return ErrorReply(kResultNotAllowed,
                          "Only the group's members and the school's administrators list it.");
    vqJson reply;
    vqJson* data = reply.getObject("data", true);
    data->setEmptyArray("members");
    // Ordered by rowid, which normally follows the order of joining, so the owner entered by
    // createGroup() tends to come first.
    for (const DbRow& row : context.db.select(
             "SELECT user_id FROM custom_group_members WHERE group_id = ? ORDER BY rowid", {*group})) {
        auto* entry = new vqJson();
        entry->setInt64("user_id", DemoDatabase::toInt(row[0]));
        data->appendObjectToArray("members", entry, true);
    }
    return JsonReply(reply);
}

// The session gives the handlers their caller; the rights within a school are checked in each
// handler and not by the router.
void AddCustomGroupRoutes(DemoRouter& router) {
    router.add("POST", "/platform/institutiongroup/createinstgroup", DemoAccess::Session, createGroup);
    router.add("POST", "/platform/institutiongroup/importgroupmembers", DemoAccess::Session, importMembers);
    router.add("POST", "/platform/institutiongroup/setgroupname", DemoAccess::Session, renameGroup);
    router.add("POST", "/platform/institutiongroup/delgroupmembers", DemoAccess::Session, removeMembers);
    router.add("POST", "/platform/institutiongroup/deleteinstgroup", DemoAccess::Session, dismissGroup);
    router.add("POST", "/platform/userinfo/getuserinfos", DemoAccess::Session, userInfos);
}

}  // namespace demo
