// The signed-in user's zones (the school and the classes), a school's information, a zone's members and its
// muted members.
// A school zone's members are its teachers; a class's are its pupils, its teachers and its pupils'
// parents, a profession space's those who joined it (its owner with role 4). Only members may read a zone.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/DemoZoneIds.h"
#include "tools/demo-server/routes/DemoChatGroups.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace demo {
namespace {

// Zone forms the client tells apart.
constexpr int kFormSchool = 101;
constexpr int kFormClass = 201;
constexpr int kFormSpace = 330;
// An education bureau whose users handle official documents; its zone id is its area's.
constexpr int kFormBureau = 501;
// A bureau organisation its staff manage; its zone id is the bureau's, its role the user's there.
constexpr int kFormOrganisation = 103;
constexpr int kFormParentsGroup = 302;
// Edu roles: pupil, parent, teacher, school administrator (a class's head teacher adds 0x20).
constexpr int kEduPupil = 1;
constexpr int kEduParent = 2;
// The queries below write these bits in decimal: 16 is this one, 32 the head teacher's and 64 the
// school administrator's. A value changed here has to change in the SQL too.
constexpr int kEduTeacher = 0x10;
constexpr int kEduSchoolAdmin = 0x40;
// Zone role of an administrator.
constexpr int kRoleAdmin = 4;
// Member lists do not change while the demo runs: one version serves every zone.
constexpr int kMemberVersion = 1;
// The client reads a whole class in one page.
constexpr int64_t kMaxMembersPage = 1000;

// Every member of a zone with its edu role and zone role (1 a teacher of the class, 4 an administrator).
constexpr const char* kMembersSql =
    "SELECT id, name, role, edu_role, zone_role FROM ("
    " SELECT u.id, u.name, u.role, 16 + 64 * u.school_admin AS edu_role, 4 * u.school_admin AS zone_role"
    "  FROM users u WHERE u.role = 3 AND u.school_id = ?1"
    " UNION ALL"
    " SELECT u.id, u.name, u.role, 1, 0 FROM users u WHERE u.role = 1 AND u.class_id = ?1"
    " UNION ALL"
    " SELECT u.id, u.name, u.role, 16 + 32 * MAX(t.master), 1 FROM users u JOIN teaching t ON t.teacher_id = "
    "u.id"
    "  WHERE t.class_id = ?1 GROUP BY u.id"
    " UNION ALL"
    " SELECT DISTINCT u.id, u.name, u.role, 2, 0 FROM users u JOIN parents p ON p.parent_id = u.id"
    "  JOIN users c ON c.id = p.child_id WHERE c.class_id = ?1"
    " UNION ALL"
    " SELECT u.id, u.name, u.role, CASE u.role WHEN 3 THEN 16 WHEN 2 THEN 2 ELSE 1 END, 4 * (s.owner_id = "
    "u.id)"
    "  FROM space_members m JOIN users u ON u.id = m.user_id JOIN spaces s ON s.id = m.space_id"
    "  WHERE m.space_id = ?1"
    " UNION ALL"
    " SELECT u.id, u.name, u.role, 16, 4 * (b.role = 2) FROM bureau_members b JOIN users u ON u.id = "
    "b.user_id"
    "  WHERE b.area_id = ?1"
    " UNION ALL"
    " SELECT u.id, u.name, u.role, CASE u.role WHEN 3 THEN 16 WHEN 2 THEN 2 ELSE 1 END, g.role"
    "  FROM chat_group_members g JOIN users u ON u.id = g.user_id WHERE g.group_id = ?1"
    ") ORDER BY edu_role DESC, id";

// The parents of a class's pupils, as the members of the class's parents' group.
constexpr const char* kParentsGroupSql =
    "SELECT DISTINCT u.id, u.name, u.role, 2, 0 FROM users u JOIN parents p ON p.parent_id = u.id"
    " JOIN users c ON c.id = p.child_id WHERE c.class_id = ?1 ORDER BY u.id";

// Both queries give the same five columns in the same order (id, name, role, edu role, zone role),
// because callers read them by index whichever query ran. A parents' group has no id of its own:
// it is the base plus the class id, so taking the base off gives the class to look up.
DbRows membersOf(DemoDatabase& db, int64_t zoneId) {
    if (zoneId > kParentsGroupBase)
        return db.select(kParentsGroupSql, {zoneId - kParentsGroupBase});
    // This one query tries the id against schools, classes, spaces, bureau areas and chat groups
    // together. Their ids must therefore not overlap, or one zone would list the members of two.
    return db.select(kMembersSql, {zoneId});
}

// Scans the same rows that the member list is made from, so the right to read a zone and being
// listed in it cannot drift apart. An id that matches nothing yields no rows and so false.
bool isMember(DemoDatabase& db, int64_t zoneId, int64_t userId) {
    for (const DbRow& row : membersOf(db, zoneId))
        if (DemoDatabase::toInt(row[0]) == userId)
            return true;
    return false;
}

// Turns request text into a zone or user id, with 0 standing for "not an id": "12" gives 12, while
// "12a", "-3" and "" give 0. Callers have to treat 0 as a refusal.
int64_t zoneIdOf(const std::string& text) {
    char* end = nullptr;
    const long long id = std::strtoll(text.c_str(), &end, 10);
    // The first test catches text without any digits, the second anything left over after the
    // number.
    return end != text.c_str() && *end == '\0' && id > 0 ? id : 0;
}

// Null when there is no such school, which both callers check. The two roles come from the caller
// because they describe the user asking, not the school. Both callers attach the result to a reply
// body at once, and nothing here deletes it.
vqJson* schoolZone(DemoDatabase& db, int64_t schoolId, int eduRole, int role) {
    DbRows rows = db.select("SELECT name, province, city, county, campus, center FROM schools WHERE id = ?",
                            {schoolId});
    if (rows.empty())
        return nullptr;
    auto* zone = new vqJson();
    zone->setInt64("zone_id", schoolId);
    zone->setStdString("zone_name", rows[0][0]);
    zone->setInt("mode_form", kFormSchool);
    zone->setInt64("school_id", schoolId);
    zone->setInt("edu_role", eduRole);
    zone->setInt("role", role);
    zone->setInt("version", kMemberVersion);
    zone->setInt64("province", DemoDatabase::toInt(rows[0][1]));
    zone->setInt64("city", DemoDatabase::toInt(rows[0][2]));
    zone->setInt64("county", DemoDatabase::toInt(rows[0][3]));
    zone->setInt64("campus", DemoDatabase::toInt(rows[0][4]));
    zone->setInt64("center", DemoDatabase::toInt(rows[0][5]));
    zone->setInt("sch_lab", 0);
    zone->setChildInt("ext_info", "sc_study_year", 63);
    zone->setChildInt("ext_info", "sch_mode", 6);
    return zone;
}

// Takes the columns in the order of kClassesSql in zoneList: id, name, school, grade. The fifth
// column, the edu role, comes in separately as a number.
vqJson* classZone(const DbRow& row, int eduRole) {
    auto* zone = new vqJson();
    zone->setInt64("zone_id", DemoDatabase::toInt(row[0]));
    zone->setStdString("zone_name", row[1]);
    zone->setInt("mode_form", kFormClass);
    // A school's zone id is its school id, so one column serves as both parent zone and school.
    zone->setInt64("parent_zone_id", DemoDatabase::toInt(row[2]));
    zone->setInt64("school_id", DemoDatabase::toInt(row[2]));
    zone->setInt("edu_role", eduRole);
    // The class's teachers run it: they manage its files and its chat.
    zone->setInt("role", (eduRole & kEduTeacher) != 0 ? kRoleAdmin : 0);
    zone->setInt("version", kMemberVersion);
    zone->setChildInt64("ext_info", "yearnum", DemoDatabase::toInt(row[3]));
    zone->setChildInt("ext_info", "sc_study_year", 63);
    zone->setChildInt("ext_info", "graduate_year", 1);
    return zone;
}

// Expects class id, name and school id. The zone id made here is the one membersOf takes apart
// again: class 12 becomes the base plus 12, and its members are found by 12.
vqJson* parentsGroupZone(const DbRow& row) {
    auto* zone = new vqJson();
    zone->setInt64("zone_id", kParentsGroupBase + DemoDatabase::toInt(row[0]));
    zone->setStdString("zone_name", row[1] + " parents");
    zone->setInt("mode_form", kFormParentsGroup);
    // The parent is the class itself, whereas a class's own parent is its school.
    zone->setInt64("parent_zone_id", DemoDatabase::toInt(row[0]));
    zone->setInt64("school_id", DemoDatabase::toInt(row[2]));
    zone->setInt("edu_role", kEduParent);
    zone->setInt("version", kMemberVersion);
    return zone;
}

// Reads id, name, province, city and county. The edu role is fixed to teacher, matching the 16
// that the member query gives everyone in a bureau.
vqJson* bureauZone(const DbRow& row) {
    auto* zone = new vqJson();
    zone->setInt64("zone_id", DemoDatabase::toInt(row[0]));
    zone->setStdString("zone_name", row[1]);
    zone->setInt("mode_form", kFormBureau);
    zone->setInt("edu_role", kEduTeacher);
    zone->setInt("version", kMemberVersion);
    zone->setInt64("province", DemoDatabase::toInt(row[2]));
    zone->setInt64("city", DemoDatabase::toInt(row[3]));
    zone->setInt64("county", DemoDatabase::toInt(row[4]));
    return zone;
}

// Starts from the bureau's zone, so the row must begin with the same five columns and carry the
// role as its sixth. The form is set a second time and has to replace the one bureauZone wrote.
vqJson* organisationZone(const DbRow& row) {
    vqJson* zone = bureauZone(row);
    zone->setInt("mode_form", kFormOrganisation);
    zone->setInt64("role", DemoDatabase::toInt(row[5]));
    return zone;
}

vqJson* spaceZone(const DbRow& row, int64_t userId) {
    auto* zone = new vqJson();
    zone->setInt64("zone_id", DemoDatabase::toInt(row[0]));
    zone->setStdString("zone_name", row[1]);
    zone->setInt("mode_form", kFormSpace);
    zone->setInt64("mode_open", DemoDatabase::toInt(row[2]));
    // The same ownership rule as in the member query, so the owner has role 4 both in their zone
    // list and among the members.
    zone->setInt("role", DemoDatabase::toInt(row[3]) == userId ? kRoleAdmin : 0);
    zone->setInt("version", kMemberVersion);
    return zone;
}

// The school first, then the classes: a pupil's own, a teacher's taught ones, a parent's children's; a
// parent's parents' groups of those classes; then the profession spaces and the bureaus the user belongs to.
DemoReply zoneList(const DemoRequest& request, DemoContext& context) {
    // "/rest/user/<id>/zone/all": a user reads only their own zones.
    const std::string prefix = "/rest/user/";
    // For "/rest/user/17/zone/all" this leaves "17/zone/all". The prefix has to stay equal to the
    // one registered in AddZoneRoutes.
    const std::string rest = request.path.substr(prefix.size());
    const size_t slash = rest.find('/');
    // The test for a missing slash must come first, since substr throws when its start lies past
    // the end of the text. An id that is not a number becomes 0 and is then compared like any
    // other.
    if (slash == std::string::npos || rest.substr(slash) != "/zone/all" ||
        zoneIdOf(rest.substr(0, slash)) != context.userId)
        return ErrorReply(kResultNotAllowed, "These are not your zones.");
    DemoDatabase& db = context.db;
    DbRows user = db.select("SELECT role, school_id, school_admin FROM users WHERE id = ?", {context.userId});
    vqJson body;
    body.appendArrayNode("zone", nullptr);
    // A user without a row gets a normal reply with no zones, not an error.
    if (user.empty())
        return JsonReply(body);
    const int64_t role = DemoDatabase::toInt(user[0][0]);
    const bool admin = user[0][2] == "1";
    // A teacher who administers the school gets 0x10 | 0x40 = 80, the same as 16 + 64 in the
    // member query. Any role other than 3 or 2 counts as a pupil.
    const int schoolRole = role == 3   ? kEduTeacher | (admin ? kEduSchoolAdmin : 0)
                           : role == 2 ? kEduParent
                                       : kEduPupil;
    // A school that is not in the table is left out, and the rest of the list still follows.
    if (vqJson* school = schoolZone(db, DemoDatabase::toInt(user[0][1]), schoolRole, admin ? kRoleAdmin : 0))
        body.appendObjectToArray("zone", school, true);
    // A user can be tied to one class in several ways, and GROUP BY with MAX keeps one row holding
    // the strongest. Teaching it twice, once as head teacher, gives 16 and 48, so 48 remains; a
    // teacher who is also a parent there has 16 and 2 and is listed as a teacher.
    constexpr const char* kClassesSql =
        "SELECT c.id, c.name, c.school_id, c.grade, MAX(x.edu_role) FROM classes c JOIN ("
        " SELECT class_id, 1 AS edu_role FROM users WHERE id = ?1 AND role = 1"
        " UNION ALL SELECT class_id, 16 + 32 * master FROM teaching WHERE teacher_id = ?1"
        " UNION ALL SELECT u.class_id, 2 FROM parents p JOIN users u ON u.id = p.child_id WHERE p.parent_id "
        "= ?1"
        ") x ON x.class_id = c.id GROUP BY c.id ORDER BY c.id";
    for (const DbRow& row : db.select(kClassesSql, {context.userId})) {
        body.appendObjectToArray("zone", classZone(row, static_cast<int>(DemoDatabase::toInt(row[4]))), true);
    }
    // A parent's children's classes each have a parents' group the parent belongs to.
    for (const DbRow& row :
         db.select("SELECT DISTINCT c.id, c.name, c.school_id FROM parents p JOIN users u ON"
                   " u.id = p.child_id JOIN classes c ON c.id = u.class_id WHERE p.parent_id = ?"
                   " ORDER BY c.id",
                   {context.userId}))
        body.appendObjectToArray("zone", parentsGroupZone(row), true);
    for (const DbRow& row : db.select("SELECT s.id, s.name, s.mode_open, s.owner_id FROM spaces s JOIN space_members m"
                                      " ON m.space_id = s.id WHERE m.user_id = ? ORDER BY s.id",
                                      {context.userId}))
        body.appendObjectToArray("zone", spaceZone(row, context.userId), true);
    // The inner join drops a membership whose area has no institution of type 1.
    for (const DbRow& row : db.select("SELECT i.id, i.name, i.province, i.city, i.county FROM bureau_members b"
                                      " JOIN doc_institutions i ON i.id = b.area_id AND i.type = 1"
                                      " WHERE b.user_id = ? ORDER BY i.id",
                                      {context.userId}))
        body.appendObjectToArray("zone", bureauZone(row), true);
    // A user found in both tables for one area gets two zones with the same zone_id, told apart by
    // mode_form.
    for (const DbRow& row : db.select("SELECT i.id, i.name, i.province, i.city, i.county, o.role FROM"
                                      " organisation_staff o JOIN doc_institutions i ON i.id = o.zone_id AND"
                                      " i.type = 1 WHERE o.user_id = ? ORDER BY i.id",
                                      {context.userId}))
        body.appendObjectToArray("zone", organisationZone(row), true);
    DemoChatGroups::AppendZonesOf(db, context.userId, &body);
    return JsonReply(body);
}

// "/rest/zone/<id>/all" with "page" and "page_size".
DemoReply zoneMembers(const DemoRequest& request, DemoContext& context) {
    const std::string prefix = "/rest/zone/";
    const std::string rest = request.path.substr(prefix.size());
    const size_t slash = rest.find('/');
    // Without a slash the id becomes 0, so the next test stops before it calls substr with npos.
    const int64_t zoneId = slash == std::string::npos ? 0 : zoneIdOf(rest.substr(0, slash));
    if (zoneId == 0 || rest.substr(slash) != "/all")
        return ErrorReply(kResultNotFound, "No such zone.");
    // Zones that IsJoinable accepts can be read by people who have not joined; mutedMembers makes
    // no such exception.
    if (!isMember(context.db, zoneId, context.userId) && !DemoChatGroups::IsJoinable(context.db, zoneId))
        return ErrorReply(kResultNotAllowed, "You are not a member of this zone.");
    const std::optional<DemoPaging> paging = DemoPaging::Of(request, {"page", "page_size", 1, kMaxMembersPage});
    if (!paging)
        return DemoPaging::Refusal();
    // The whole list is loaded and cut into pages in memory. The queries sort by id within equal
    // edu roles, which keeps the order steady from one page request to the next.
    DbRows members = membersOf(context.db, zoneId);
    vqJson body;
    body.appendArrayNode("zm", nullptr);
    const size_t from = static_cast<size_t>(paging->offset());
    // With offset 2 and size 2, five members give entries 2 and 3. An offset past the end gives an
    // empty page.
    for (size_t i = from; i < members.size() && i < from + static_cast<size_t>(paging->size); ++i) {
        const DbRow& row = members[i];
        auto* member = new vqJson();
        member->setInt64("user_id", DemoDatabase::toInt(row[0]));
        member->setStdString("uname", row[1]);
        member->setStdString("c_uname",
                             DemoChatGroups::CardName(context.db, zoneId, DemoDatabase::toInt(row[0])));
        // Columns 3 and 4 of membersOf; column 2, the user's account role, is not sent.
        member->setInt64("edu_role", DemoDatabase::toInt(row[3]));
        member->setInt64("role", DemoDatabase::toInt(row[4]));
        member->setString("remark", "");
        // Looked up for the members of this page only; "0" stands for a member without a muted
        // row.
        member->setInt64("block_time", DemoDatabase::toInt(context.db.selectOne(
                                           "SELECT block_time FROM muted WHERE zone_id = ? AND user_id = ?",
                                           {zoneId, DemoDatabase::toInt(row[0])}, "0")));
        body.appendObjectToArray("zm", member, true);
    }
    return JsonReply(body);
}

// Form field "zone_id".
DemoReply mutedMembers(const DemoRequest& request, DemoContext& context) {
    const int64_t zoneId = zoneIdOf(request.param("zone_id"));
    // A malformed id gets the same answer as a zone the user does not belong to.
    if (zoneId == 0 || !isMember(context.db, zoneId, context.userId))
        return ErrorReply(kResultNotAllowed, "You are not a member of this zone.");
    vqJson body;
    AppendRows(&body, "data",
               context.db.select("SELECT user_id, block_time FROM muted WHERE zone_id = ? ORDER BY user_id",
                                 {zoneId}),
               {{"user_id", DemoColumn::Int}, {"block_time", DemoColumn::Int}});
    return JsonReply(body);
}

// "zone_id": a school the user belongs to or teaches a class of, as the user's zone list shows it.
DemoReply zoneInformation(const DemoRequest& request, DemoContext& context) {
    const int64_t schoolId = zoneIdOf(request.param("zone_id"));
    // An id of 0 skips the query. Otherwise one row from either half is enough: the user's own
    // school, or the school of a class they teach.
    const bool related =
        schoolId != 0 &&
        !context.db
             .selectOne(
                 "SELECT 1 FROM users WHERE id = ?1 AND school_id = ?2 UNION SELECT 1 FROM teaching t"
                 " JOIN classes c ON c.id = t.class_id WHERE t.teacher_id = ?1 AND c.school_id = ?2",
                 {context.userId, schoolId})
             .empty();
    // Both roles are passed as 0, so the reply does not tell the user's standing in the school. A
    // related school without a row also ends as null and gets the same refusal.
    vqJson* zone = related ? schoolZone(context.db, schoolId, 0, 0) : nullptr;
    if (!zone)
        return ErrorReply(kResultNotFound, "No such school of yours.");
    vqJson body;
    body.setObject("data", zone, true);
    return JsonReply(body);
}

}  // namespace

// The handlers take context.userId as the signed-in user, so each route asks for a session.
void AddZoneRoutes(DemoRouter& router) {
    router.addPrefix("POST", "/rest/user/", DemoAccess::Session, zoneList);
    router.addPrefix("GET", "/rest/zone/", DemoAccess::Session, zoneMembers);
    // This path also starts with the prefix above, so the exact route has to win. In zoneMembers
    // it would have no slash after "fullinfo.ashx" and end as "No such zone."
    router.add("GET", "/rest/zone/fullinfo.ashx", DemoAccess::Session, zoneInformation);
    router.add("POST", "/rest/muzzled/getmuzzled.ashx", DemoAccess::Session, mutedMembers);
}

}  // namespace demo
