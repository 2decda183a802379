// Names of users and zones asked in batches, and the signed-in user's friends and friend requests.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace demo {
namespace {

// The client asks for at most 200 names at once.
constexpr size_t kMaxIds = 200;

// The ids of a "_"-joined list; false when an element is no positive number or there are too many.
bool idsOf(const std::string& joined, std::vector<int64_t>* ids) {
    std::stringstream in(joined);
    std::string id;
    while (std::getline(in, id, '_')) {
        char* end = nullptr;
        const long long value = std::strtoll(id.c_str(), &end, 10);
        if (id.empty() || *end != '\0' || value <= 0 || ids->size() >= kMaxIds)
            return false;
        ids->push_back(value);
    }
    return !ids->empty();
}

DemoReply userNames(const DemoRequest& request, DemoContext& context) {
    std::vector<int64_t> ids;
    if (!idsOf(request.param("uid_post"), &ids))
        return ErrorReply(kResultBadRequest, "uid_post is not a list of user ids.");
    // Every seeded profile was last changed at the same time.
    const std::string updated = context.db.selectOne("SELECT value FROM meta WHERE key = 'names_updated'", {}, "1");
    vqJson body;
    for (int64_t id : ids)
        AppendRows(&body, "uig",
                   context.db.select("SELECT id, name, role, gender, ? FROM users WHERE id = ?", {updated, id}),
                   {{"uid", DemoColumn::Int},
                    {"uname"},
                    {"user_role", DemoColumn::Int},
                    {"gender", DemoColumn::Int},
                    {"update_time", DemoColumn::Int}});
    return JsonReply(body);
}

DemoReply zoneNames(const DemoRequest& request, DemoContext& context) {
    std::vector<int64_t> ids;
    if (!idsOf(request.param("zone_id"), &ids))
        return ErrorReply(kResultBadRequest, "zone_id is not a list of zone ids.");
    vqJson body;
    for (int64_t id : ids)
        AppendRows(
            &body, "data",
            context.db.select("SELECT id, name FROM (SELECT id, name, 0 AS k FROM classes WHERE id = ?1 "
                              "UNION ALL SELECT id, name, 1 FROM schools WHERE id = ?1 "
                              "UNION ALL SELECT id, name, 2 FROM doc_institutions WHERE id = ?1) "
                              "ORDER BY k LIMIT 1",
                              {id}),
            {{"zone_id", DemoColumn::Int}, {"zone_name"}});
    return JsonReply(body);
}

// A parent's children are class friends (relation 201) and a pupil's parents parents (103); everyone else in
// the user's class or befriended is an ordinary friend (0), unless the user ended that friendship. Relation 1001 marks
// customer-service accounts, which the demo has none of.
DemoReply friends(const DemoRequest&, DemoContext& context) {
    static constexpr const char* kFriendsSql =
        "SELECT f.id, f.name, f.role, f.user_type, f.gender, f.class_id, f.rel, COALESCE(l.star, 0), "
        "COALESCE(l.remark, '') FROM ("
        "SELECT u.id, u.name, u.role, u.user_type, u.gender, u.class_id, 201 AS rel FROM parents p "
        "JOIN users u ON u.id = p.child_id WHERE p.parent_id = ?1 "
        "UNION ALL SELECT u.id, u.name, u.role, u.user_type, u.gender, u.class_id, 103 FROM parents p "
        "JOIN users u ON u.id = p.parent_id WHERE p.child_id = ?1 "
        "UNION ALL SELECT u.id, u.name, u.role, u.user_type, u.gender, u.class_id, 0 FROM users u "
        "WHERE u.id != ?1 AND ((u.class_id != 0 AND u.class_id = (SELECT class_id FROM users WHERE id = ?1)) "
        "OR u.id IN (SELECT friend_id FROM friend_links WHERE user_id = ?1 AND removed = 0)) "
        "AND u.id NOT IN (SELECT friend_id FROM friend_links WHERE user_id = ?1 AND removed = 1)"
        ") f LEFT JOIN friend_links l ON l.user_id = ?1 AND l.friend_id = f.id";
    vqJson body;
    AppendRows(&body, "uis", context.db.select(kFriendsSql, {context.userId}),
               {{"uid", DemoColumn::Int},
                {"uname"},
                {"user_role", DemoColumn::Int},
                {"user_type", DemoColumn::Int},
                {"gender", DemoColumn::Int},
                {"class_id", DemoColumn::Int},
                {"rel_mode", DemoColumn::Int},
                {"star", DemoColumn::Int},
                {"remark"}});
    return JsonReply(body);
}

// Each request as its user sees it: the other party, 1 for a request the user sent and 2 for one to the user,
// and the tag of an accepted (1) or deleted (4, listed open) request.
DemoReply friendRequests(const DemoRequest&, DemoContext& context) {
    vqJson body;
    AppendRows(&body, "data",
               context.db.select(
                   "SELECT id, from_id, CASE WHEN from_id = ?1 THEN to_id ELSE from_id END, "
                   "CASE WHEN from_id = ?1 THEN 1 ELSE 2 END, CASE WHEN state = 4 THEN 0 ELSE state END, "
                   "CASE state WHEN 4 THEN 4 WHEN 1 THEN 1 ELSE 0 END, remark, in_time "
                   "FROM friend_requests WHERE from_id = ?1 OR to_id = ?1 ORDER BY id",
                   {context.userId}),
               {{"ask_id", DemoColumn::Int},
                {"user_id", DemoColumn::Int},
                {"opp_user_id", DemoColumn::Int},
                {"ask_type", DemoColumn::Int},
                {"ask_state", DemoColumn::Int},
                {"tag", DemoColumn::Int},
                {"remark"},
                {"in_time", DemoColumn::Int}});
    return JsonReply(body);
}

}  // namespace

void AddPeopleRoutes(DemoRouter& router) {
    router.add("POST", "/rest/userinfo/simple/1", DemoAccess::Session, userNames);
    router.add("POST", "/rest/zone/info.ashx", DemoAccess::Session, zoneNames);
    router.add("GET", "/rest/userinfo/closefriend2.ashx", DemoAccess::Session, friends);
    router.add("POST", "/rest/relation/beglist.ashx", DemoAccess::Session, friendRequests);
}

}  // namespace demo
