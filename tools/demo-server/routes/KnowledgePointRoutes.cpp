// The knowledge-point trees of the template courses (ids from 10010000): level 2 nodes under the course,
// level 3 nodes under a level 2 node. Everyone signed in reads them; only the school's administrators
// add, rename and remove nodes.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <string>

namespace demo {
namespace {

// Serves four session routes over one table, knowpot_nodes, where a row holds its course, level,
// parent id and name. Listing and adding both turn the request into a parent id through parentOf,
// so a node is stored under the same parent by which it is later listed. Renaming and removing go
// by the node's own id instead. The three changing handlers test mayChange before they read any
// other parameter.
constexpr int64_t kFirstTemplateCourse = 10010000;

// The "0" fallback means a user id without a row is refused like an ordinary user.
bool mayChange(DemoContext& context) {
    return context.db.selectOne("SELECT school_admin FROM users WHERE id = ?", {context.userId}, "0") == "1";
}

DemoReply refused() {
    return ErrorReply(kResultNotAllowed, "Only the school's administrators change the knowledge-point tree.");
}

// The parent a node of the level hangs under: 0 for level 2, the course's level 2 node for level 3; -1
// when the request names none.
int64_t parentOf(const DemoRequest& request, DemoContext& context, int64_t level) {
    const int64_t course = request.intParam("node_1");
    // Once this passes, level is 2 or 3, so the callers can put it in their SQL without a check of
    // their own.
    if (course < kFirstTemplateCourse || (level != 2 && level != 3))
        return -1;
    if (level == 2)
        return 0;
    const int64_t parent = request.intParam("node_2");
    // The parent must be a level 2 node of the same course: with node_1 = 10010001 and node_2 =
    // 57, a node 57 belonging to course 10010000 gives -1.
    const bool known = !context.db
                            .selectOne("SELECT 1 FROM knowpot_nodes WHERE id = ? AND course = ? AND level = 2",
                                       {parent, course})
                            .empty();
    return known ? parent : -1;
}

DemoReply levelNodes(const DemoRequest& request, DemoContext& context) {
    const int64_t level = request.intParam("level");
    const int64_t parent = parentOf(request, context, level);
    // 0 is a valid parent, that of level 2, so only a negative value is a refusal.
    if (parent < 0)
        return ErrorReply(kResultBadRequest, "Ask for level 2 of a template course or level 3 of its node.");
    const DbRows nodes = context.db.select(
        "SELECT id, name FROM knowpot_nodes WHERE course = ? AND level = ? AND parent_id = ? ORDER BY id",
        {request.intParam("node_1"), level, parent});
    vqJson body;
    // A level without nodes is answered without "data"; the tree carries no catalogue version.
    if (!nodes.empty())
        AppendRows(&body, "data", nodes, {{"id", DemoColumn::Int}, {"name"}});
    return JsonReply(body);
}

DemoReply addNode(const DemoRequest& request, DemoContext& context) {
    if (!mayChange(context))
        return refused();
    const std::string name = request.param("node_name");
    const int64_t level = request.intParam("level");
    const int64_t parent = parentOf(request, context, level);
    if (name.empty() || parent < 0)
        return ErrorReply(kResultBadRequest, "Name the node and where it goes.");
    context.db.run("INSERT INTO knowpot_nodes(course, level, parent_id, name) VALUES(?, ?, ?, ?)",
                   {request.intParam("node_1"), level, parent, name});
    vqJson body;
    body.setInt64("data", DemoDatabase::toInt(context.db.selectOne("SELECT MAX(id) FROM knowpot_nodes", {})));
    return JsonReply(body);
}

// Selects the constant 1 so that a found row gives non-empty text whatever its columns hold.
bool nodeExists(DemoContext& context, int64_t id) {
    return !context.db.selectOne("SELECT 1 FROM knowpot_nodes WHERE id = ?", {id}).empty();
}

DemoReply renameNode(const DemoRequest& request, DemoContext& context) {
    if (!mayChange(context))
        return refused();
    const std::string name = request.param("node_name");
    const int64_t id = request.intParam("node_id");
    if (name.empty() || !nodeExists(context, id))
        return ErrorReply(kResultNotFound, "No such node, or no name.");
    // Only the name changes; children refer to the id and so stay attached.
    context.db.run("UPDATE knowpot_nodes SET name = ? WHERE id = ?", {name, id});
    return OkReply();
}

DemoReply removeNode(const DemoRequest& request, DemoContext& context) {
    if (!mayChange(context))
        return refused();
    const int64_t id = request.intParam("node_id");
    // Must come before the delete: level 2 nodes are stored with parent_id 0, so an unchecked id
    // of 0 would match all of them, in every course.
    if (!nodeExists(context, id))
        return ErrorReply(kResultNotFound, "No such node.");
    // One statement takes the whole subtree, since nothing hangs below level 3.
    context.db.run("DELETE FROM knowpot_nodes WHERE id = ? OR parent_id = ?", {id, id});
    return OkReply();
}

}  // namespace

// Session access admits any signed-in user; the limit to administrators lies in the handlers, so a
// new changing route needs its own mayChange test.
void AddKnowledgePointRoutes(DemoRouter& router) {
    router.add("GET", "/rest/knowpot/get.ashx", DemoAccess::Session, levelNodes);
    router.add("POST", "/rest/knowpot/add.ashx", DemoAccess::Session, addNode);
    router.add("POST", "/rest/knowpot/modify.ashx", DemoAccess::Session, renameNode);
    router.add("GET", "/rest/knowpot/remove.ashx", DemoAccess::Session, removeNode);
}

}  // namespace demo
