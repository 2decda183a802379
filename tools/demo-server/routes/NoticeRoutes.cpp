// The school notices: the lists a user received, published or manages (a school administrator manages the
// notices of the school's teachers), a notice with its content and receiver scopes, the read statistics
// by scope, confirming and deleting, the receiver selector's look-ups (an area's schools, a school's
// teachers, the members of an area's bureau), publishing a notice to scopes of areas, classes, schools,
// bureau regions (they reach the members of the region's bureau) and single users, and sending an SMS
// notice. Reading the content marks the notice read for a receiver. Only teachers publish, each scope one
// they manage: the classes they teach, the schools they administer, the areas of their bureau and what lies
// in them, and the people of those (with their colleagues and their pupils' parents).

#include "base/vqJson.h"
#include "tools/demo-server/DemoNoticeAccess.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace demo {
namespace {

// Stores school notices and answers who may see, manage, confirm and publish them. publishNotice
// checks the sender's role and, through checkedScopes, each scope. storeNotice then writes the
// notice, its scopes and one notice_receivers row per reached user in a single transaction, and
// announceNotice tells the receivers. From then on notice_receivers is the shared state: the
// received list, the read and confirm marks, the statistics and the push all work from it, so
// later changes of class or school do not alter who received a notice. Requests about one notice
// first ask DemoNoticeAccess. The SQL fragments for managed schools, classes and areas serve both
// publishing and the selector's look-ups.
constexpr int64_t kMaxCount = 50;
// Scope types of the statistics.
constexpr int64_t kAreaScope = 8;
constexpr int64_t kSchoolScope = 16;
constexpr int64_t kClassScope = 32;
// The scope types are separate bits, but the code compares them for equality. A combined value
// such as 48 (16 + 32) matches no type and is refused by managesScope.
constexpr int64_t kUserScope = 128;
// Bureau regions: a province, a city, a county.
constexpr int64_t kProvinceScope = 1;
constexpr int64_t kCityScope = 2;
constexpr int64_t kCountyScope = 4;
// Set in the status by deleteNotice. The received list wants the two lowest bits clear, so a
// notice with this bit disappears from it.
constexpr int64_t kDeletedBit = 1;
constexpr int64_t kSmsType = 4;
// Limits both a notice's title and the text of an SMS notice, which is stored as its title as
// well. It counts bytes, so text outside ASCII reaches it with fewer characters.
constexpr size_t kMaxTitleBytes = 200;
// Bounds the work of one request: each scope costs a rights query, an insert and a look-up of its
// users, and then an insert per user.
constexpr size_t kMaxScopes = 1000;
// Roles of a scope: 0 everybody in it.
constexpr int64_t kAnyRole = 0;
constexpr int kNoticesApp = 1005;
// Some of the SQL in this file, such as that in managesScope and schoolTeachers, has the teacher
// role written out as 3, so a change of this number has to be made there too.
constexpr int64_t kTeacherRole = 3;
constexpr int64_t kParentRole = 2;

// In the statements below ?1 is the sender and ?2 the scope's id.
const std::string kManagedSchools =
    "SELECT s.id FROM schools s WHERE s.id IN (SELECT school_id FROM users WHERE id = ?1 AND school_admin = 1) "
    "OR EXISTS (SELECT 1 FROM bureau_members m WHERE m.user_id = ?1 AND m.area_id IN (s.province, s.city, "
    "s.county))";
// Built from kManagedSchools when the program starts, so it must stay below it: strings in one
// file are initialised in the order of their definition. Numbered placeholders let these fragments
// appear several times in a statement while the sender's id is bound once.
const std::string kManagedClasses = "SELECT class_id FROM teaching WHERE teacher_id = ?1 UNION SELECT id FROM "
                                    "classes WHERE school_id IN (" + kManagedSchools + ")";

// The sender is in the bureau of the area, or of a wider one that it lies in.
std::string managesAreaSql(const std::string& area) {
    // Returns a condition, not a whole statement. The area goes in as SQL text, "?2" or a column
    // name, and never as a value from a request. Which area lies in which is read from the
    // schools: with a school in province 1, city 12, county 123, a member of bureau 1 manages 12
    // and 123 too, a member of 12 also 123, and a member of 123 only that. An area without a
    // school is known to its own bureau alone.
    return "EXISTS (SELECT 1 FROM bureau_members m WHERE m.user_id = ?1 AND (m.area_id = " + area +
           " OR EXISTS (SELECT 1 FROM schools s WHERE (s.province = m.area_id AND (s.city = " + area +
           " OR s.county = " + area + ")) OR (s.city = m.area_id AND s.county = " + area + "))))";
}

// Decides whether the signed-in user may address a scope. Each type gets a statement that returns
// one row when allowed and none otherwise; a type not listed here is refused.
bool managesScope(DemoContext& context, int64_t type, int64_t id) {
    // A single user is accepted on any of five grounds: a pupil of a managed class, a member of a
    // managed school, a teacher of the sender's own school, a parent of a pupil in a managed
    // class, or a member of a managed bureau. For colleagues, school 0 is ruled out, as otherwise
    // two teachers without a school would count as being at the same one.
    std::string sql;
    if (type == kClassScope)
        sql = "SELECT 1 WHERE ?2 IN (" + kManagedClasses + ")";
    else if (type == kSchoolScope)
        sql = "SELECT 1 WHERE ?2 IN (" + kManagedSchools + ")";
    else if (type == kAreaScope || type == kProvinceScope || type == kCityScope || type == kCountyScope)
        sql = "SELECT 1 WHERE " + managesAreaSql("?2");
    else if (type == kUserScope)
        sql = "SELECT 1 FROM users u WHERE u.id = ?2 AND (u.class_id IN (" + kManagedClasses +
              ") OR u.school_id IN (" + kManagedSchools +
              ") OR (u.role = 3 AND u.school_id <> 0 AND u.school_id = (SELECT school_id FROM users WHERE id = "
              "?1)) OR u.id IN (SELECT p.parent_id FROM parents p JOIN users c ON c.id = p.child_id WHERE "
              "c.class_id IN (" + kManagedClasses + ")) OR EXISTS (SELECT 1 FROM bureau_members b WHERE "
              "b.user_id = u.id AND " + managesAreaSql("b.area_id") + "))";
    else
        return false;
    // Only the existence of a row counts. SELECT 1 never yields an empty string, so the fallback
    // "" can only mean that no row was found.
    return !context.db.selectOne(sql.c_str(), {context.userId, id}, "").empty();
}

// An unknown user falls back to role "0" and so is not a teacher.
bool isTeacher(DemoContext& context) {
    return DemoDatabase::toInt(context.db.selectOne("SELECT role FROM users WHERE id = ?", {context.userId}, "0")) ==
           kTeacherRole;
}

// Inside the transaction that stores the notice: the row id it will get names it, so that two notices
// published in one second never share an id.
std::string nextNoticeId(DemoContext& context, const char* prefix, int64_t now) {
    // With the highest rowid at 41 and now at 1000, the prefix "n-" gives "n-1000-42". COALESCE
    // covers the empty table, where MAX is NULL and the number becomes 1.
    return prefix + std::to_string(now) + "-" +
           context.db.selectOne("SELECT COALESCE(MAX(rowid), 0) + 1 FROM notices", {}, "1");
}

// noticeObject reads these columns by index 0 to 7, so order and count must stay in step with it.
// The aliases n for the notice and u for its author have to exist in the statements that use this
// list.
const char* const kNoticeColumns =
    "n.id, n.title, n.pubtime, n.creator_id, u.name, n.status, n.type, n.limittype";

DemoNoticeAccess accessOf(DemoContext& context) {
    return DemoNoticeAccess(context.db, context.userId);
}

// One notice as the lists and the info request send it, with the asking user's own state.
vqJson* noticeObject(const DbRow& row, DemoContext& context) {
    // The caller owns the returned object; both callers hand it straight to their reply tree with
    // the argument true.
    auto* notice = new vqJson();
    notice->setStdString("noticeid", row[0]);
    notice->setStdString("title", row[1]);
    notice->setInt64("pubtime", DemoDatabase::toInt(row[2]));
    notice->setInt64("creatorid", DemoDatabase::toInt(row[3]));
    notice->setStdString("creatorname", row[4]);
    notice->setInt64("status", DemoDatabase::toInt(row[5]));
    notice->setInt64("type", DemoDatabase::toInt(row[6]));
    notice->setInt64("limittype", DemoDatabase::toInt(row[7]));
    // Runs for each notice of a list, as does the query for the user's own state below. A full
    // page of 50 notices therefore costs 101 queries: one for the page and two per notice.
    std::vector<int> receivers;
    for (const DbRow& user :
         context.db.select("SELECT user_id FROM notice_receivers WHERE notice_id = ? ORDER BY "
                           "user_id",
                           {row[0]}))
        receivers.push_back(static_cast<int>(DemoDatabase::toInt(user[0])));
    notice->addIntVector("recvusers", &receivers);
    // Empty when the asking user is not a receiver, such as an author looking at his own notice.
    // The empty() tests below then give false for both marks and keep mine[0] from being read.
    const DbRows mine = context.db.select(
        "SELECT read, confirmed FROM notice_receivers WHERE notice_id = ? AND "
        "user_id = ?",
        {row[0], context.userId});
    vqJson* substatus = notice->getObject("substatus", true);
    substatus->setBool("readstatus", !mine.empty() && mine[0][0] == "1");
    substatus->setBool("confirmstatus", !mine.empty() && mine[0][1] == "1");
    return notice;
}

// The shared body of the three lists. where is joined into the statement as SQL, so callers pass
// fixed text with placeholders and put what varies into values, in the same order. It may refer to
// n, the notice, and u, its author.
DemoReply noticeList(const DemoRequest& request, DemoContext& context, const std::string& where,
                     const DbValues& values) {
    const std::optional<int64_t> begin = DemoPaging::Offset(request, "begin");
    if (!begin)
        return DemoPaging::Refusal();
    // Here the lower bound is 1, so a count of 0 still returns one notice; 200 is cut to 50.
    const int64_t count = std::clamp<int64_t>(request.intParam("count"), 1, kMaxCount);
    // Both bounds are numbers checked here, written into the statement as such.
    const std::string sql = std::string("SELECT ") + kNoticeColumns +
                            " FROM notices n JOIN users u ON u.id = n.creator_id WHERE " + where +
                            " ORDER BY n.pubtime DESC, n.id LIMIT " + std::to_string(count) + " OFFSET " +
                            std::to_string(*begin);
    vqJson body;
    vqJson* data = body.getObject("data", true);
    // The array is created before the loop, so a page without notices still carries "noticeinfos".
    data->appendArrayNode("noticeinfos", nullptr);
    for (const DbRow& row : context.db.select(sql.c_str(), values))
        data->appendObjectToArray("noticeinfos", noticeObject(row, context), true);
    return JsonReply(body);
}

DemoReply receivedList(const DemoRequest& request, DemoContext& context) {
    // The second kind is the message centre's.
    const std::string kind = request.param("type") == "2" ? "n.type = 2" : "n.type <> 2";
    // Both kinds come from fixed text; the request only chooses between them. A status with either
    // of the two lowest bits set hides the notice, for example 1 after a deletion.
    return noticeList(request, context,
                      kind +
                          " AND (n.status & 3) = 0 AND n.id IN (SELECT notice_id FROM notice_receivers WHERE "
                          "user_id = ?)",
                      {context.userId});
}

// The status is not filtered here, nor in the managed list. A deleted notice therefore stays
// visible to its author, with the deleted bit in the "status" it is sent with.
DemoReply publishedList(const DemoRequest& request, DemoContext& context) {
    return noticeList(request, context, "n.creator_id = ?", {context.userId});
}

// u is the author of the notice, so the list goes by the school the author belongs to now. For a
// user who is not an administrator the inner SELECT is empty, and so is the list.
DemoReply managedList(const DemoRequest& request, DemoContext& context) {
    return noticeList(request, context,
                      "u.school_id IN (SELECT school_id FROM users WHERE id = ? AND school_admin = 1)",
                      {context.userId});
}

DemoReply noticeInfo(const DemoRequest& request, DemoContext& context) {
    const std::string id = request.param("noticeid");
    if (!accessOf(context).MaySee(id))
        return ErrorReply(kResultNotFound, "This notice is not yours to read.");
    const std::string sql = std::string("SELECT ") + kNoticeColumns +
                            " FROM notices n JOIN users u ON u.id = n.creator_id WHERE n.id = ?";
    // The join needs the author's row in users as well. A notice whose author is gone gives no
    // row, and the test below answers that before rows[0] is used.
    DbRows rows = context.db.select(sql.c_str(), {id});
    if (rows.empty())
        return ErrorReply(kResultNotFound, "No such notice.");
    vqJson body;
    body.getObject("data", true)->setObject("noticeinfo", noticeObject(rows[0], context), true);
    return JsonReply(body);
}

DemoReply noticeContent(const DemoRequest& request, DemoContext& context) {
    const std::string id = request.param("noticeid");
    if (!accessOf(context).MaySee(id))
        return ErrorReply(kResultNotFound, "This notice is not yours to read.");
    // Matches only the reader's own receiver row. An author or administrator who opens the notice
    // without having received it changes nothing, so the statistics count receivers only.
    context.db.run("UPDATE notice_receivers SET read = 1 WHERE notice_id = ? AND user_id = ?",
                   {id, context.userId});
    vqJson body;
    body.getObject("data", true)
        ->setStdString("content", context.db.selectOne("SELECT content FROM notices WHERE id = ?", {id}));
    return JsonReply(body);
}

DemoReply noticeScope(const DemoRequest& request, DemoContext& context) {
    const std::string id = request.param("noticeid");
    if (!accessOf(context).MaySee(id))
        return ErrorReply(kResultNotFound, "This notice is not yours to read.");
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->appendArrayNode("scope", nullptr);
    // position is the place the scope had among those stored at publishing, so the scopes come
    // back in the order in which the author sent them.
    for (const DbRow& row :
         context.db.select("SELECT type, scope_id, role FROM notice_scopes WHERE notice_id = ? "
                           "ORDER BY position",
                           {id})) {
        auto* scope = new vqJson();
        scope->setInt64("type", DemoDatabase::toInt(row[0]));
        scope->setInt64("id", DemoDatabase::toInt(row[1]));
        scope->setInt64("role", DemoDatabase::toInt(row[2]));
        data->appendObjectToArray("scope", scope, true);
    }
    return JsonReply(body);
}

// {type: {id: {"readcount", "confirmcount"}}} for the receivers grouped by the column.
void addCounts(vqJson* stat, int64_t type, const DbRows& rows) {
    // Expects rows of id, read count and confirm count. The object for a type is fetched or
    // created, so repeated calls for one type fill the same object: school 7 with 3 readers, 1 of
    // whom confirmed, adds {"16": {"7": {"readcount": 3, "confirmcount": 1}}}.
    vqJson* byId = stat->getObject(std::to_string(type).c_str(), true);
    for (const DbRow& row : rows) {
        vqJson* counts = byId->getObject(row[0].c_str(), true);
        counts->setInt64("readcount", DemoDatabase::toInt(row[1]));
        counts->setInt64("confirmcount", DemoDatabase::toInt(row[2]));
    }
}

// The counts one level below the scope: the notice's scopes below the whole notice (type 0), the classes
// of a school, the receivers of a class.
DemoReply noticeStat(const DemoRequest& request, DemoContext& context) {
    const std::string id = request.param("noticeid");
    // Stricter than the read requests above: a receiver may see the notice but not who has read
    // it.
    if (!accessOf(context).Manages(id))
        return ErrorReply(kResultNotAllowed,
                          "Only the author and the school's administrators see who read it.");
    const int64_t type = request.intParam("scopetype");
    const int64_t scope = request.intParam("scopeid");
    // The common tail of the three statistics queries. It follows the grouping column in the
    // SELECT and ends inside the WHERE clause, so users of it can only add AND conditions and a
    // GROUP BY, and must bind the notice id first. SUM counts the receivers because the marks are
    // stored as 1.
    const char* counts =
        "SUM(r.read), SUM(r.confirmed) FROM notice_receivers r JOIN users u ON u.id = r.user_id "
        "WHERE r.notice_id = ?";
    vqJson body;
    vqJson* stat = body.getObject("data", true)->getObject("scopestat", true);
    if (type == 0) {
        for (const DbRow& row :
             context.db.select("SELECT type, scope_id FROM notice_scopes WHERE notice_id = ?", {id})) {
            const int64_t scopeType = DemoDatabase::toInt(row[0]);
            const std::string column = scopeType == kSchoolScope  ? "u.school_id"
                                       : scopeType == kClassScope ? "u.class_id"
                                                                  : "u.id";
            // The column name is one of the fixed strings above, while the scope's id is bound as
            // a value. With GROUP BY, a scope that matches no receiver gives no row and is missing
            // from the reply; a plain SUM would return one row of NULLs instead.
            const std::string sql =
                "SELECT " + column + ", " + counts + " AND " + column + " = ? GROUP BY " + column;
            addCounts(stat, scopeType, context.db.select(sql.c_str(), {id, row[1]}));
        }
    } else if (type == kSchoolScope) {
        // Opening a school lists its classes. Class 0 is left out, so receivers who belong to the
        // school but to no class, and have class_id 0, do not show up as a class of their own.
        addCounts(stat, kClassScope,
                  context.db.select((std::string("SELECT u.class_id, ") + counts +
                                     " AND u.school_id = ? AND u.class_id <> 0 GROUP BY u.class_id")
                                        .c_str(),
                                    {id, scope}));
    } else if (type == kClassScope) {
        // Grouping by the user leaves one receiver row per group, so each count is 0 or 1. A scope
        // type that none of the branches handles gets an empty "scopestat" and no error.
        addCounts(stat, kUserScope,
                  context.db.select(
                      (std::string("SELECT u.id, ") + counts + " AND u.class_id = ? GROUP BY u.id").c_str(),
                      {id, scope}));
    }
    return JsonReply(body);
}

DemoReply confirmNotice(const DemoRequest& request, DemoContext& context) {
    const std::string id = request.param("noticeid");
    if (!accessOf(context).IsReceiver(id))
        return ErrorReply(kResultNotFound, "Only a receiver confirms a notice.");
    // Confirming sets the read mark as well, so a notice confirmed without its content having been
    // opened still counts as read.
    context.db.run("UPDATE notice_receivers SET read = 1, confirmed = 1 WHERE notice_id = ? AND user_id = ?",
                   {id, context.userId});
    return OkReply();
}

DemoReply deleteNotice(const DemoRequest& request, DemoContext& context) {
    const std::string id = request.param("noticeid");
    if (!accessOf(context).Manages(id))
        return ErrorReply(kResultNotAllowed,
                          "Only the author and the school's administrators delete a notice.");
    // Only a bit is set, and the notice, its scopes and its receivers stay in the tables. The OR
    // keeps the other status bits and makes repeating harmless: 2 becomes 3, and 3 stays 3.
    context.db.run("UPDATE notices SET status = status | ? WHERE id = ?", {kDeletedBit, id});
    return OkReply();
}

// The users a scope reaches: the members of a class, a school or the schools of an area with the scope's
// role, or the user.
DbRows scopeUsers(DemoContext& context, int64_t type, int64_t id, int64_t role) {
    // Only class and school scopes are answered through this column. The other known types return
    // earlier with statements of their own, and an unknown type ends in the empty result below.
    const char* column = type == kClassScope ? "class_id" : type == kSchoolScope ? "school_id" : nullptr;
    if (type == kUserScope)
        return context.db.select("SELECT id FROM users WHERE id = ?", {id});
    // A bureau region reaches the staff of that very area, whatever role the scope carries, and
    // neither the schools in it nor the bureaus below.
    if (type == kProvinceScope || type == kCityScope || type == kCountyScope)
        return context.db.select("SELECT user_id FROM bureau_members WHERE area_id = ?", {id});
    // The id may stand for a province, a city or a county, so it is compared with all three. The
    // role is bound twice: when it is 0 the first half of the condition holds for everybody,
    // otherwise only users with that role pass.
    if (type == kAreaScope)
        return context.db.select("SELECT u.id FROM users u JOIN schools s ON s.id = u.school_id WHERE "
                                 "(s.province = ? OR s.city = ? OR s.county = ?) AND (? = 0 OR u.role = ?)",
                                 {id, id, id, role, role});
    if (!column)
        return {};
    // For class 5, role 3 gives only the members with role 3. Role 0 gives all members plus the
    // parents of its pupils, and role 2 the members with role 2 plus those parents. UNION drops
    // duplicates, so a parent of two pupils in the class appears once. The added half needs the
    // class id as a fourth value.
    std::string sql = std::string("SELECT id FROM users WHERE ") + column + " = ? AND (? = 0 OR role = ?)";
    // A class's parents are not in the class: they are the parents of its pupils.
    if (type == kClassScope && (role == kAnyRole || role == kParentRole))
        return context.db.select(
            (sql + " UNION SELECT p.parent_id FROM parents p JOIN users u ON u.id = p.child_id "
                   "WHERE u.class_id = ?")
                .c_str(),
            {id, role, role, id});
    return context.db.select(sql.c_str(), {id, role, role});
}

// One receiver scope as read from the request. The default type 0 is no known type, so a scope
// sent without a type is refused by managesScope.
struct Scope {
    int64_t type = 0;
    int64_t id = 0;
    int64_t role = kAnyRole;
};

// The scopes of the notice, each checked: nullopt with the refusal in *refusal otherwise.
std::optional<std::vector<Scope>> checkedScopes(DemoContext& context, const std::vector<vqJsonNode*>& nodes,
                                                std::string* refusal) {
    std::vector<Scope> scopes;
    for (vqJsonNode* node : nodes) {
        // Entries that are not JSON objects are skipped and do not cause a refusal.
        vqJson* scope = node ? node->getObject() : nullptr;
        if (!scope)
            continue;
        Scope checked{scope->getInt64("type", 0), scope->getInt64("id", 0), scope->getInt64("role", kAnyRole)};
        // A single scope the sender does not manage stops the whole notice, and the refusal names
        // it as type and id, such as 32:5 for class 5. As this runs before the transaction,
        // nothing has been written by then.
        if (!managesScope(context, checked.type, checked.id)) {
            *refusal = "You do not manage the receivers of scope " + std::to_string(checked.type) + ":" +
                       std::to_string(checked.id) + ".";
            return std::nullopt;
        }
        scopes.push_back(checked);
    }
    return scopes;
}

// Has to run inside a transaction: it writes to three tables, and false from any insert is meant
// to undo them all. The id is handed out through *id and counts only once the transaction has
// succeeded.
bool storeNotice(DemoContext& context, vqJson& notice, const std::vector<Scope>& scopes, std::string* id) {
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    *id = nextNoticeId(context, "n-", now);
    // The mask keeps the two lowest bits of "limittype", so a 6 is stored as 2. A notice without a
    // "type" becomes type 1, which the received list shows among the ordinary ones.
    if (!context.db.run("INSERT INTO notices (id, title, pubtime, creator_id, content, limittype, type) VALUES "
                        "(?, ?, ?, ?, ?, ?, ?)",
                        {*id, std::string(notice.getString("title", "")), now, context.userId,
                         std::string(notice.getString("content", "")),
                         static_cast<int64_t>(notice.getInt("limittype", 0) & 3),
                         static_cast<int64_t>(notice.getInt("type", 1))}))
        return false;
    // Counts up from 0 in request order; noticeScope sorts by it.
    int64_t position = 0;
    for (const Scope& scope : scopes) {
        if (!context.db.run(
                "INSERT INTO notice_scopes (notice_id, position, type, scope_id, role) VALUES (?, ?, ?, ?, ?)",
                {*id, position++, scope.type, scope.id, scope.role}))
            return false;
        for (const DbRow& user : scopeUsers(context, scope.type, scope.id, scope.role)) {
            // The sender is left out even if a scope includes him, such as his own school. OR
            // IGNORE lets overlapping scopes name the same user: a pupil reached through both the
            // school and the class does not make the store fail.
            if (DemoDatabase::toInt(user[0]) != context.userId &&
                !context.db.run("INSERT OR IGNORE INTO notice_receivers (notice_id, user_id) VALUES (?, ?)",
                                {*id, user[0]}))
                return false;
        }
    }
    return true;
}

// The receivers signed in now hear of the new notice at once, as the notices app's message: their clients
// badge the app's tile.
void announceNotice(DemoContext& context, const std::string& id, const std::string& title) {
    // Push is optional. Without it the notice is stored all the same, and receivers find it in
    // their list the next time they ask.
    if (!context.push)
        return;
    // Read back from the table and not gathered while storing, so the push goes to exactly the
    // users who hold a receiver row.
    std::set<int64_t> receivers;
    for (const DbRow& row : context.db.select("SELECT user_id FROM notice_receivers WHERE notice_id = ?", {id}))
        receivers.insert(DemoDatabase::toInt(row[0]));
    vqJson message;
    message.setInt("app_id", kNoticesApp);
    message.setInt64("from", context.userId);
    message.setInt("sub_id", 0);
    message.setStdString("msg", title);
    std::string text;
    message.toString(&text);
    (*context.push)(receivers, "Push.Notification", text);
}

// Takes the notice as a JSON body, not as parameters. The checks run from cheap to costly: role,
// JSON, title, number of scopes, and then the rights query for each scope.
DemoReply publishNotice(const DemoRequest& request, DemoContext& context) {
    if (!isTeacher(context))
        return ErrorReply(kResultNotAllowed, "Only teachers send notices.");
    vqJson notice;
    if (!notice.parse(request.body.c_str()))
        return ErrorReply(kResultBadRequest, "The notice is not a JSON object.");
    const std::string title = notice.getString("title", "");
    // Points into notice, so notice has to live on and keep its "scopes" until checkedScopes has
    // read them. It is null when the field is missing, which the test below covers before anything
    // is dereferenced.
    std::vector<vqJsonNode*>* nodes = notice.getArray("scopes");
    if (title.empty() || title.size() > kMaxTitleBytes)
        return ErrorReply(kResultBadRequest, "A notice needs a title of at most 200 bytes.");
    if (!nodes || nodes->empty() || nodes->size() > kMaxScopes)
        return ErrorReply(kResultBadRequest, "A notice needs between 1 and 1000 receiver scopes.");
    std::string refusal;
    const std::optional<std::vector<Scope>> scopes = checkedScopes(context, *nodes, &refusal);
    if (!scopes)
        return ErrorReply(kResultNotAllowed, refusal);
    std::string id;
    // The announcement comes after the transaction, so clients hear only of a notice that is
    // stored and can be fetched by its id.
    if (!context.db.transaction([&] { return storeNotice(context, notice, *scopes, &id); }))
        return ErrorReply(kResultBadRequest, "The notice could not be stored; publish it again.");
    announceNotice(context, id, title);
    vqJson body;
    body.getObject("data", true)->setStdString("noticeid", id);
    return JsonReply(body);
}

// An SMS notice is kept as a sent notice of the SMS kind; the request names no receivers.
DemoReply sendSmsNotice(const DemoRequest& request, DemoContext& context) {
    if (!isTeacher(context))
        return ErrorReply(kResultNotAllowed, "Only teachers send notices.");
    const std::string text = request.param("smstext");
    if (text.empty() || text.size() > kMaxTitleBytes)
        return ErrorReply(kResultBadRequest, "An SMS notice needs a text of at most 200 bytes.");
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    // The id is made inside the transaction because it depends on the highest rowid at that
    // moment. The text is stored as both title and content. No scope or receiver rows are written,
    // so the notice appears in its author's published list and in the managed list, but in
    // nobody's received list.
    const bool stored = context.db.transaction([&] {
        return context.db.run(
            "INSERT INTO notices (id, title, pubtime, creator_id, content, type) VALUES (?, ?, ?, ?, ?, ?)",
            {nextNoticeId(context, "sms-", now), text, now, context.userId, text, kSmsType});
    });
    return stored ? OkReply() : ErrorReply(kResultBadRequest, "The SMS notice could not be stored; send it again.");
}

DemoReply areaSchools(const DemoRequest& request, DemoContext& context) {
    // The presence of the "county" parameter decides, not its value: a county of 0 still searches
    // for county 0, while leaving the parameter out covers the whole city.
    const bool byCounty = request.has("county");
    DbRows rows = byCounty ? context.db.select("SELECT id, name FROM schools WHERE province = ? AND city = ? AND "
                                               "county = ? ORDER BY id LIMIT 1000",
                                               {request.intParam("pro"), request.intParam("city"),
                                                request.intParam("county")})
                           : context.db.select("SELECT id, name FROM schools WHERE province = ? AND city = ? "
                                               "ORDER BY id LIMIT 1000",
                                               {request.intParam("pro"), request.intParam("city")});
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->appendArrayNode("zone", nullptr);
    for (const DbRow& row : rows) {
        auto* zone = new vqJson();
        zone->setInt64("zone_id", DemoDatabase::toInt(row[0]));
        zone->setStdString("zone_name", row[1]);
        data->appendObjectToArray("zone", zone, true);
    }
    // The number of schools in this reply, so it cannot exceed the LIMIT of 1000 even if the area
    // has more.
    data->setInt("total", static_cast<int>(rows.size()));
    return JsonReply(body);
}

// A school's teachers are read by its own teachers and by those who manage the school.
constexpr int kTeacherRoleBit = 0x10;
// Combined with the teacher bit: an administrator is sent 0x10 | 0x80 = 0x90, which is 144, and
// any other teacher 0x10, which is 16.
constexpr int kSchoolManagerRoleBit = 0x80;

bool readsSchoolTeachers(DemoContext& context, int64_t schoolId) {
    // school_id <> 0 keeps a teacher without a school from matching a request for zone 0. The
    // second half is the same fragment that guards publishing to a school, so whoever may address
    // a school may also read its teachers.
    const std::string sql = "SELECT 1 WHERE ?2 IN (SELECT school_id FROM users WHERE id = ?1 AND role = 3 AND "
                            "school_id <> 0) OR ?2 IN (" + kManagedSchools + ")";
    return !context.db.selectOne(sql.c_str(), {context.userId, schoolId}, "").empty();
}

// A bureau's members are read by its own members and by the bureaus of the wider areas it lies in.
bool readsBureauMembers(DemoContext& context, int64_t areaId) {
    // The placeholder itself is passed as the area, so the id from the request stays a bound
    // value. The condition is the one managesScope uses for areas, which keeps the selector and
    // publishing in agreement.
    const std::string sql = "SELECT 1 WHERE " + managesAreaSql("?2");
    return !context.db.selectOne(sql.c_str(), {context.userId, areaId}, "").empty();
}

DemoReply schoolTeachers(const DemoRequest& request, DemoContext& context) {
    if (!readsSchoolTeachers(context, request.intParam("zone_id")))
        return ErrorReply(kResultNotAllowed, "Only the school's teachers and those who manage it read its teachers.");
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->appendArrayNode("teachers", nullptr);
    // An unknown school never gets this far unless the check above accepts it. Users of the school
    // with other roles are left out.
    for (const DbRow& row : context.db.select("SELECT id, name, login_name, school_admin FROM users WHERE "
                                              "school_id = ? AND role = 3 ORDER BY name",
                                              {request.intParam("zone_id")})) {
        auto* teacher = new vqJson();
        teacher->setInt64("id", DemoDatabase::toInt(row[0]));
        teacher->setStdString("name", row[1]);
        // The same login name goes out under two keys, "loginname" and "login_name"; bureauMembers
        // sends only the second.
        teacher->setStdString("loginname", row[2]);
        teacher->setStdString("login_name", row[2]);
        teacher->setInt("role", 3);
        // Role bits: every one a teacher, the school's administrators its managers too.
        teacher->setInt("user_role", DemoDatabase::toInt(row[3]) != 0 ? kTeacherRoleBit | kSchoolManagerRoleBit : kTeacherRoleBit);
        data->appendObjectToArray("teachers", teacher, true);
    }
    return JsonReply(body);
}

// Form field "zone_id": an area id.
DemoReply bureauMembers(const DemoRequest& request, DemoContext& context) {
    if (!readsBureauMembers(context, request.intParam("zone_id")))
        return ErrorReply(kResultNotAllowed, "Only the bureau's members and the bureaus above it read its members.");
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->appendArrayNode("members", nullptr);
    // Two different role columns are read: b.role goes out as "role" and b.edu_role as
    // "user_role". The join drops members that have no row in users.
    for (const DbRow& row : context.db.select("SELECT u.id, u.name, b.role, u.login_name, b.edu_role FROM "
                                              "bureau_members b JOIN users u ON u.id = b.user_id WHERE "
                                              "b.area_id = ? ORDER BY u.name",
                                              {request.intParam("zone_id")})) {
        auto* member = new vqJson();
        member->setInt64("id", DemoDatabase::toInt(row[0]));
        member->setStdString("name", row[1]);
        member->setInt64("role", DemoDatabase::toInt(row[2]));
        member->setStdString("login_name", row[3]);
        // The bureau role bits of the staff pages.
        member->setInt64("user_role", DemoDatabase::toInt(row[4]));
        data->appendObjectToArray("members", member, true);
    }
    return JsonReply(body);
}

}  // namespace

// The handlers rely on context.userId for their rights checks and their own-state queries, so the
// routes ask for a session. publishNotice is the one handler here that reads the raw request body;
// the others take named parameters.
void AddNoticeRoutes(DemoRouter& router) {
    router.add("GET", "/notice/base/getuserreceivelist", DemoAccess::Session, receivedList);
    router.add("GET", "/notice/base/getuserpublishlist", DemoAccess::Session, publishedList);
    router.add("GET", "/notice/base/getmanagenoticelist", DemoAccess::Session, managedList);
    router.add("GET", "/notice/base/getnoticeinfo", DemoAccess::Session, noticeInfo);
    router.add("GET", "/notice/base/getnoticecontent", DemoAccess::Session, noticeContent);
    router.add("GET", "/notice/base/getnoticescopev2", DemoAccess::Session, noticeScope);
    router.add("GET", "/notice/stat/getnoticestat", DemoAccess::Session, noticeStat);
    router.add("GET", "/notice/base/confirmnotice", DemoAccess::Session, confirmNotice);
    router.add("GET", "/notice/base/deletenotice", DemoAccess::Session, deleteNotice);
    router.add("POST", "/notice/base/publishnoticejsonv2", DemoAccess::Session, publishNotice);
    router.add("GET", "/notice/SMS/distributionsms", DemoAccess::Session, sendSmsNotice);
    router.add("GET", "/rest/classes/schlist.ashx", DemoAccess::Session, areaSchools);
    router.add("POST", "/platform/school/getteacherlist", DemoAccess::Session, schoolTeachers);
    router.add("POST", "/platform/bureau/getedumemberlist", DemoAccess::Session, bureauMembers);
}

}  // namespace demo
