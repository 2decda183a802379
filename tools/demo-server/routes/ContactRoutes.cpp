// The contacts' person page and friendships: any signed-in user reads another user's public record, school
// and classes, profile and counters; the account and the private profile values only reach the user, a
// member of the same school, or the user's friends. Friend requests are made, accepted and deleted by the
// two users they concern; a friendship is ended, starred or given a remark by either side for itself.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoFriends.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdint>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

namespace demo {
namespace {

// Answers the contact and friendship requests that AddContactRoutes() registers, each through a
// function that takes the request and the session's context and returns a DemoReply. Handlers that
// name a user bound the id first, then look up the user or the friendship, and then read or write.
// What outlives a request is kept in the database: beg() adds a row to friend_requests, act()
// marks that row and writes two friend_links rows, and removeFriend(), star() and remark() work on
// those links. basicRecord() and profile() share mayReadPrivate() to decide how much of another
// user the caller sees.
constexpr int kClassForm = 201;
// Sent as mode_form, 101 marks a zone as a school and 201 as a class. schoolAndClasses() puts both
// kinds into one array, so this value tells the entries apart.
constexpr int kSchoolForm = 101;
// A request's tag: bit 0 accepted, the value 4 deleted.
constexpr int64_t kDeletedTag = 4;
// A friend request's message and a friend remark are at most this long (bytes).
constexpr size_t kMaxRemark = 120;
// The highest user id taken, 2147483647; userParam() and userPaths() turn down larger ones before
// they reach a query.
constexpr int64_t kMaxId = std::numeric_limits<int32_t>::max();
// The platform search: the longest search text (bytes), page size and page number it takes.
constexpr size_t kMaxSearchText = 64;
constexpr int64_t kMaxSearchPageSize = 50;
// Together with the page size this limits how far searchUsers() can skip: page 1000 of 50 rows
// starts after 999 * 50 = 49950 rows.
constexpr int64_t kMaxSearchPage = 1000;


// Gives nullopt for anything but a number from 1 to kMaxId, so 0 is refused just like a word.
// Callers have to test the result before they dereference it.
std::optional<int64_t> userParam(const DemoRequest& request, const char* name) {
    return BoundedNumber(request.param(name), 1, kMaxId);
}

// COUNT(*) yields a row even when nothing matches, so the answer is the text "0" for an unknown id
// and is compared as text.
bool userExists(DemoContext& context, int64_t id) {
    return context.db.selectOne("SELECT COUNT(*) FROM users WHERE id = ?", {id}, "0") != "0";
}

// May the signed-in user see the user's account and private values: the user, the same school, a friend.
bool mayReadPrivate(DemoContext& context, int64_t id) {
    // The caller's own id and friendships are settled first; the school query below runs for the
    // remaining users.
    if (id == context.userId || AreFriends(context, context.userId, id))
        return true;
    // Here a is the signed-in user and b the other one. Without the test against 0, two users
    // whose school_id is 0 would count as members of the same school; two users with school_id 7
    // do pass.
    return context.db.selectOne(
               "SELECT COUNT(*) FROM users a JOIN users b ON a.school_id = b.school_id "
               "WHERE a.id = ? AND b.id = ? AND a.school_id != 0",
               {context.userId, id}, "0") != "0";
}

DemoReply unknownUser() {
    return ErrorReply(kResultNotFound, "No such user.");
}

// Fills the same keys for whoever asks: a caller without access gets login_name and birth as empty
// strings, whereas profile() leaves its private fields out.
DemoReply basicRecord(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> id = userParam(request, "user_id");
    if (!id)
        return ErrorReply(kResultBadRequest, "user_id is not a user id.");
    // The LEFT JOIN keeps a user who has no user_profiles row, and COALESCE turns the missing
    // values into '' and 0. With an inner join such a user would be reported as unknown.
    const DbRows rows = context.db.select(
        "SELECT u.id, u.role, u.name, u.gender, u.login_name, u.sign, COALESCE(p.birth, ''), "
        "COALESCE(p.hometown, 0) FROM users u LEFT JOIN user_profiles p ON p.user_id = u.id WHERE u.id = ?",
        {*id});
    if (rows.empty())
        return unknownUser();
    const DbRow& row = rows[0];
    // Nothing in this function deletes the object, so it has to reach setObject() below; a return
    // added in between would leak it.
    auto* ext = new vqJson();
    ext->setInt64("id", DemoDatabase::toInt(row[0]));
    ext->setInt64("user_role", DemoDatabase::toInt(row[1]));
    ext->setStdString("name", row[2]);
    ext->setInt64("gender", DemoDatabase::toInt(row[3]));
    ext->setInt("exper", 0);
    ext->setInt("rank", 0);
    ext->setStdString("sign", row[5]);
    const bool open = mayReadPrivate(context, *id);
    ext->setStdString("login_name", open ? row[4] : "");
    ext->setStdString("birth", open ? row[6] : "");
    ext->setInt64("hometown", DemoDatabase::toInt(row[7]));
    vqJson body;
    vqJson* data = body.getObject("data", true);
    // The name is sent twice, here and inside user_info_ext, both times from the same column.
    data->setStdString("name", row[2]);
    data->setObject("user_info_ext", ext, true);
    return JsonReply(body);
}

DemoReply children(DemoContext& context, int64_t id) {
    vqJson body;
    // Set before the rows are added, so the list is there, and empty, for a user without children.
    body.setEmptyArray("uis");
    // Columns are matched to reply names by position: u.id becomes uid and u.name becomes uname. A
    // change to the SELECT needs the same change in the list of names.
    AppendRows(&body, "uis",
               context.db.select("SELECT u.id, u.name FROM parents p JOIN users u ON u.id = p.child_id "
                                 "WHERE p.parent_id = ? ORDER BY u.id",
                                 {id}),
               {{"uid", DemoColumn::Int}, {"uname"}});
    return JsonReply(body);
}

// Builds one array from two queries, the class first and then the school. A user in class 7 of
// school 3 gets an entry with zone_id 7, mode_form 201 and parent_zone_id 3, then one with zone_id
// 3, mode_form 101 and school_id 3.
DemoReply schoolAndClasses(DemoContext& context, int64_t id) {
    vqJson body;
    body.setEmptyArray("zone");
    // The numbered placeholders tie the values to their places: ?1 is the user id and ?2 the form,
    // although ?2 comes first in the text. Plain question marks would swap the two.
    AppendRows(
        &body, "zone",
        context.db.select("SELECT c.id, c.name, ?2, c.school_id, s.province, s.city, s.county FROM users u "
                          "JOIN classes c ON c.id = u.class_id JOIN schools s ON s.id = c.school_id "
                          "WHERE u.id = ?1",
                          {id, int64_t{kClassForm}}),
        {{"zone_id", DemoColumn::Int},
         {"zone_name"},
         {"mode_form", DemoColumn::Int},
         {"parent_zone_id", DemoColumn::Int},
         {"province", DemoColumn::Int},
         {"city", DemoColumn::Int},
         {"county", DemoColumn::Int}});
    // Joined through the user's own school_id and not through the class, so a user without a class
    // still gets the school entry.
    AppendRows(&body, "zone",
               context.db.select("SELECT s.id, s.name, ?2, s.id, s.province, s.city, s.county FROM users u "
                                 "JOIN schools s ON s.id = u.school_id WHERE u.id = ?1",
                                 {id, int64_t{kSchoolForm}}),
               {{"zone_id", DemoColumn::Int},
                {"zone_name"},
                {"mode_form", DemoColumn::Int},
                {"school_id", DemoColumn::Int},
                {"province", DemoColumn::Int},
                {"city", DemoColumn::Int},
                {"county", DemoColumn::Int}});
    return JsonReply(body);
}

// "/rest/user/<id>/closefriend/child" and "/rest/user/<id>/zone/school_class".
// What anybody signed in may see of a user's zones: the school with its area (an author's line names it),
// nothing of the user's classes or groups.
DemoReply publicZones(DemoContext& context, int64_t id) {
    // The inner join gives no row for a user whose school_id matches no school, and the zone list
    // then stays without entries.
    const DbRows rows = context.db.select(
        "SELECT s.id, s.name, s.province, s.city, s.county FROM users u JOIN schools s ON s.id = u.school_id "
        "WHERE u.id = ?",
        {id});
    vqJson body;
    body.appendArrayNode("zone", nullptr);
    for (const DbRow& row : rows) {
        auto* zone = new vqJson();
        zone->setInt64("zone_id", DemoDatabase::toInt(row[0]));
        zone->setStdString("zone_name", row[1]);
        zone->setInt("mode_form", kSchoolForm);
        // The school is its own zone, so zone_id and school_id carry the same number, as in the
        // school entry of schoolAndClasses().
        zone->setInt64("school_id", DemoDatabase::toInt(row[0]));
        zone->setInt64("province", DemoDatabase::toInt(row[2]));
        zone->setInt64("city", DemoDatabase::toInt(row[3]));
        zone->setInt64("county", DemoDatabase::toInt(row[4]));
        body.appendObjectToArray("zone", zone, true);
    }
    return JsonReply(body);
}

// Splits the path by hand into an id and what is asked of that user. "/rest/user/42/zone/all"
// leaves "42/zone/all", the slash is at 2, the id is 42 and the remainder "/zone/all".
DemoReply userPaths(const DemoRequest& request, DemoContext& context) {
    static const std::string kPrefix = "/rest/user/";
    // Relies on the route having matched the prefix: substr() throws when the path is shorter than
    // the prefix.
    const std::string rest = request.path.substr(kPrefix.size());
    const size_t slash = rest.find('/');
    const std::optional<int64_t> id = BoundedNumber(rest.substr(0, slash), 1, kMaxId);
    // A path without a second slash must be turned away here, because rest.substr(slash) below
    // throws when slash is npos.
    if (!id || slash == std::string::npos)
        return ErrorReply(kResultNotFound, "No such path.", 404);
    // Checked once for the three branches below, which would otherwise answer an unknown id with
    // an empty list.
    if (!userExists(context, *id))
        return unknownUser();
    const std::string what = rest.substr(slash);
    if (what == "/closefriend/child")
        return children(context, *id);
    if (what == "/zone/school_class")
        return schoolAndClasses(context, *id);
    if (what == "/zone/all")
        return publicZones(context, *id);
    return ErrorReply(kResultNotFound, "No such path.", 404);
}

// Looks up each listed field on its own and leaves private ones out of the reply when the caller
// may not read them, so a client has to expect missing keys.
DemoReply profile(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> id = userParam(request, "userid");
    if (!id)
        return ErrorReply(kResultBadRequest, "userid is not a user id.");
    if (!userExists(context, *id))
        return unknownUser();
    // Pairs the key under which extend_info holds a value with the key the reply uses for it. A
    // new entry in kFields is enough to send another field, and its isPrivate flag decides who
    // gets it.
    struct Field {
        const char* stored;
        const char* name;
        bool isPrivate;
    };
    constexpr Field kFields[] = {{"user_nation", "UserNation", false},
                                 {"user_honour", "UserHonour", false},
                                 {"user_hobbies", "UserHobbies", false},
                                 {"user_political_state", "UserPoliticalState", true},
                                 {"user_post", "UserPost", true},
                                 {"user_professional_title", "UserProfessionalTitle", true},
                                 {"user_most_educational", "UserMostEducational", true},
                                 {"user_special_grade_teacher", "UserSpecialGradeTeacher", true}};
    // Worked out once before the loop, since the answer depends on the two users and not on the
    // field.
    const bool open = mayReadPrivate(context, *id);
    vqJson body;
    vqJson* data = body.getObject("data", true);
    for (const Field& field : kFields) {
        if (field.isPrivate && !open)
            continue;
        // One query per visible field: eight for a caller with full access, three for others. A
        // visible field with no stored row still gets its key in the reply.
        const std::string value =
            context.db.selectOne("SELECT value FROM extend_info WHERE user_id = ? AND field = ?",
                                 {*id, std::string(field.stored)});
        data->setStdString(field.name, value);
    }
    // These two lists are not read from the database and go out empty for every user.
    data->setEmptyArray("UserTeacherSubject");
    data->setEmptyArray("UserBackBone");
    return JsonReply(body);
}

// Stores a request from the signed-in user to the named one; no friendship exists until the other
// side calls act().
DemoReply beg(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> id = userParam(request, "uid");
    // The id is tested before it is dereferenced, and asking oneself is refused before the
    // database is queried.
    if (!id || *id == context.userId || !userExists(context, *id))
        return ErrorReply(kResultBadRequest, "uid names no other user.");
    if (AreFriends(context, context.userId, *id))
        return ErrorReply(kResultNotAllowed, "You are friends already.");
    // A longer message is cut to its first 120 bytes and the request still goes through, while
    // remark() refuses a text that is too long.
    const std::string remark = request.param("remark").substr(0, kMaxRemark);
    // State 0 is an open request; act() later sets 1 for accepted or 4 for deleted.
    context.db.run(
        "INSERT INTO friend_requests (from_id, to_id, state, remark, in_time) VALUES (?, ?, 0, ?, ?)",
        {context.userId, *id, remark, static_cast<int64_t>(std::time(nullptr))});
    return OkReply();
}

// Accepts (or, with tag 4, deletes) the open request between the user named and the signed-in user.
DemoReply act(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> id = userParam(request, "uid");
    // Tag 1 accepts and 4 deletes. Tag 5 differs from 4 and has bit 0 set, so it accepts; 0 and 2
    // have bit 0 clear and are refused further down.
    const std::optional<int64_t> tag = BoundedNumber(request.param("tag"), 0, 0xFFFF);
    if (!id || !tag)
        return ErrorReply(kResultBadRequest, "uid and tag are numbers.");
    // Looks in both directions, since either user may act on the request, and takes the one with
    // the highest id if there are several. Deleted requests, state 4, are passed over.
    const std::string requestId = context.db.selectOne(
        "SELECT id FROM friend_requests WHERE ((from_id = ?1 AND to_id = ?2) OR (from_id = ?2 AND to_id = "
        "?1)) "
        "AND state != 4 ORDER BY id DESC",
        {*id, context.userId});
    if (requestId.empty())
        return ErrorReply(kResultNotFound, "No request between you.");
    // Comes before the check on who sent the request, so the sender can withdraw it and the
    // receiver can decline it. The row stays, with state 4.
    if (*tag == kDeletedTag) {
        context.db.run("UPDATE friend_requests SET state = 4 WHERE id = ?", {DemoDatabase::toInt(requestId)});
        return OkReply();
    }
    // Accepting is left to the receiver. If user 5 asked user 9, then 9 calls with uid 5 and
    // from_id "5" matches; 5 calling with uid 9 compares "5" with "9" and is refused.
    const bool fromOther = context.db.selectOne("SELECT from_id FROM friend_requests WHERE id = ?",
                                                {DemoDatabase::toInt(requestId)}) == std::to_string(*id);
    if (!fromOther || (*tag & 1) == 0)
        return ErrorReply(kResultNotAllowed, "Only a request to you can be accepted.");
    // A friendship is two rows, one for each direction, written together with the request's new
    // state. The && skips the links when the request could not be marked, and the reply depends on
    // both writes.
    const bool done = context.db.transaction([&] {
        return context.db.run("UPDATE friend_requests SET state = 1 WHERE id = ?",
                              {DemoDatabase::toInt(requestId)}) &&
               context.db.run(
                   "INSERT OR REPLACE INTO friend_links (user_id, friend_id, removed) VALUES (?1, ?2, 0), "
                   "(?2, ?1, 0)",
                   {context.userId, *id});
    });
    return done ? OkReply() : ErrorReply(kResultBadRequest, "The request could not be accepted.");
}

// Either friend can end the friendship, and it ends for both.
DemoReply removeFriend(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> id = userParam(request, "uid");
    if (!id || !AreFriends(context, context.userId, *id))
        return ErrorReply(kResultNotFound, "uid is not your friend.");
    // Sets removed to 1 in both directions instead of deleting the rows. REPLACE writes a
    // conflicting row anew, so columns not named here, such as star and remark, go back to their
    // defaults.
    const bool done = context.db.run(
        "INSERT OR REPLACE INTO friend_links (user_id, friend_id, removed) VALUES "
        "(?1, ?2, 1), (?2, ?1, 1)",
        {context.userId, *id});
    return done ? OkReply() : ErrorReply(kResultBadRequest, "The friendship could not be ended.");
}

// Sets or clears the caller's own mark on a friend; the friend's row in the other direction is
// left as it is.
DemoReply star(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> id = userParam(request, "uid");
    const std::optional<int64_t> value = BoundedNumber(request.param("star"), 0, 1);
    if (!id || !value)
        return ErrorReply(kResultBadRequest, "uid and star are numbers.");
    if (!AreFriends(context, context.userId, *id))
        return ErrorReply(kResultNotFound, "uid is not your friend.");
    // The UPDATE below changes nothing if the caller has no row for this friend, so one is made
    // first. IGNORE leaves an existing row with its remark untouched, which REPLACE would not.
    context.db.run("INSERT OR IGNORE INTO friend_links (user_id, friend_id, removed) VALUES (?, ?, 0)",
                   {context.userId, *id});
    context.db.run("UPDATE friend_links SET star = ? WHERE user_id = ? AND friend_id = ?",
                   {*value, context.userId, *id});
    return OkReply();
}

// Keeps the caller's note about a friend in the caller's own link row, by the same two steps as
// star().
DemoReply remark(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> id = userParam(request, "uid");
    if (!id || !AreFriends(context, context.userId, *id))
        return ErrorReply(kResultNotFound, "uid is not your friend.");
    const std::string text = request.param("remark");
    // Tested before anything is written, so a refused text leaves the old remark in place. An
    // empty text passes and overwrites it.
    if (text.size() > kMaxRemark)
        return ErrorReply(kResultBadRequest, "The remark is too long.");
    context.db.run("INSERT OR IGNORE INTO friend_links (user_id, friend_id, removed) VALUES (?, ?, 0)",
                   {context.userId, *id});
    context.db.run("UPDATE friend_links SET remark = ? WHERE user_id = ? AND friend_id = ?",
                   {text, context.userId, *id});
    return OkReply();
}

// GET "arg", "page", "page_size": users whose name holds the text, or whose account or id it is; only
// what anyone may see of them.
DemoReply searchUsers(const DemoRequest& request, DemoContext& context) {
    const std::string text = request.param("arg");
    const std::optional<int64_t> page = BoundedNumber(request.param("page"), 1, kMaxSearchPage);
    const std::optional<int64_t> size = BoundedNumber(request.param("page_size"), 1, kMaxSearchPageSize);
    if (text.empty() || text.size() > kMaxSearchText || !page || !size)
        return ErrorReply(kResultBadRequest, "arg is a short text, page and page_size small numbers.");
    // The pattern serves the LIKE on the name, while the raw text is kept for the exact matches on
    // account and id.
    const std::string like = DemoDatabase::containsPattern(text);
    // Shared by the count and the page query so that total and rows follow the same condition. The
    // id is compared as text: "42" finds user 42, "042" does not, and a word needs no number
    // check.
    const char* where =
        " FROM users WHERE name LIKE ?1 ESCAPE '\\' OR login_name = ?2 OR CAST(id AS TEXT) = ?2";
    vqJson reply;
    // Counts all matches and not just this page, so a client can work out how many pages there
    // are.
    reply.setInt64("total", DemoDatabase::toInt(context.db.selectOne(
                                (std::string("SELECT COUNT(*)") + where).c_str(), {like, text}, "0")));
    reply.setEmptyArray("data");
    // Page 3 at 20 rows gives OFFSET (3 - 1) * 20 = 40 and so the 41st to 60th match. The order by
    // id keeps the pages from overlapping while the data stays the same.
    for (const DbRow& row : context.db.select(
             (std::string("SELECT id, name, sign, gender") + where + " ORDER BY id LIMIT ?3 OFFSET ?4")
                 .c_str(),
             {like, text, *size, (*page - 1) * *size})) {
        auto* user = new vqJson();
        user->setInt64("user_id", DemoDatabase::toInt(row[0]));
        user->setStdString("uname", row[1]);
        user->setStdString("sign", row[2]);
        user->setInt64("gender", DemoDatabase::toInt(row[3]));
        // A fixed 0 and not the user's birth date, which basicRecord() shows to permitted callers
        // alone.
        user->setInt64("birth", 0);
        reply.appendObjectToArray("data", user, true);
    }
    return JsonReply(reply);
}

}  // namespace

void AddContactRoutes(DemoRouter& router) {
    router.add("GET", "/platform/userinfo/getuserextinfo", DemoAccess::Session, basicRecord);
    // Registered as a prefix because the user id is part of the path; userPaths() takes the rest
    // apart.
    router.addPrefix("GET", "/rest/user/", DemoAccess::Session, userPaths);
    router.add("GET", "/platform/ExtendInfoManager/GetUserInfo", DemoAccess::Session, profile);
    // The same handler serves GET and POST, so a change to beg() affects both.
    router.add("GET", "/rest/relation/beg.ashx", DemoAccess::Session, beg);
    router.add("POST", "/rest/relation/beg.ashx", DemoAccess::Session, beg);
    router.add("GET", "/rest/relation/search.ashx", DemoAccess::Session, searchUsers);
    router.add("GET", "/rest/relation/act.ashx", DemoAccess::Session, act);
    router.add("GET", "/rest/relation/remove.ashx", DemoAccess::Session, removeFriend);
    router.add("GET", "/rest/userinfo/modifyfriendstar.ashx", DemoAccess::Session, star);
    router.add("POST", "/rest/userinfo/modifyfriendremark.ashx", DemoAccess::Session, remark);
}

}  // namespace demo
