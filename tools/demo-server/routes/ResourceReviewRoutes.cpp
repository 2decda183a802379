// The library's reviewers and masters: reviewers pass or reject resources and keep authors off the
// library for a while; the masters of a textbook node, and a teacher's own masteries, are listed. Only
// auditors (app 1062's power) review; every teacher may read the masters of a node.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoResourceViewer.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <optional>
#include <string>

namespace demo {
namespace {

constexpr int64_t kMaxId = 2147483647;
constexpr size_t kMaxReason = 200;
constexpr int64_t kPass = 1;
constexpr int64_t kReject = 2;
constexpr int64_t kPassedState = 200;
constexpr int64_t kRejectedState = 2;
constexpr int kMaxMastersListed = 200;

std::optional<DemoResourceViewer> AuditorOf(DemoContext& context) {
    std::optional<DemoResourceViewer> viewer = ResourceViewerOf(context);
    if (!viewer || !viewer->auditor)
        return std::nullopt;
    return viewer;
}

// "type" 1 passes, 2 rejects with a "reject" reason; each review is logged.
DemoReply auditPass(const DemoRequest& request, DemoContext& context) {
    const std::optional<DemoResourceViewer> viewer = AuditorOf(context);
    if (!viewer)
        return ErrorReply(kResultNotAllowed, "Only reviewers audit resources.");
    const int64_t id = SeenResource(request, context, *viewer);
    const auto type = BoundedNumber(request.param("type"), kPass, kReject);
    const std::string reason = *type == kReject ? request.param("reject") : std::string();
    if (id == 0 || !type)
        return ErrorReply(kResultBadRequest, "Name a resource and pass (1) or reject (2) it.");
    if (*type == kReject && (reason.empty() || reason.size() > kMaxReason))
        return ErrorReply(kResultBadRequest, "A rejection gives its reason in up to 200 bytes.");
    const int64_t state = *type == kPass ? kPassedState : kRejectedState;
    context.db.transaction([&] {
        return context.db.run(
                   "UPDATE resource_templates SET state = ?, reject = ?, audit_user_id = ? WHERE id = ?",
                   {state, reason, viewer->userId, id}) &&
               context.db.run("INSERT INTO resource_audits(template_id, op_user, op_state) VALUES(?, ?, ?)",
                              {id, viewer->userId, state});
    });
    return OkReply();
}

// Keeps an author off the library for "release_day" days (0: for good); one entry per author.
DemoReply blackAdd(const DemoRequest& request, DemoContext& context) {
    const std::optional<DemoResourceViewer> viewer = AuditorOf(context);
    if (!viewer)
        return ErrorReply(kResultNotAllowed, "Only reviewers keep authors off the library.");
    const auto user = BoundedNumber(request.param("user_id"), 1, kMaxId);
    const auto days = BoundedNumber(request.param("release_day"), 0, 365);
    const std::string reason = request.param("reason");
    const bool knownUser = user && *user != viewer->userId &&
                           !context.db.selectOne("SELECT 1 FROM users WHERE id = ?", {*user}).empty();
    if (!knownUser || !days || (*days != 0 && *days != 7 && *days != 30 && *days != 365) || reason.empty() ||
        reason.size() > kMaxReason)
        return ErrorReply(kResultBadRequest, "Name another user, 7, 30, 365 or 0 days and a reason.");
    context.db.transaction([&] {
        return context.db.run("DELETE FROM resource_blacklist WHERE user_id = ?", {*user}) &&
               context.db.run(
                   "INSERT INTO resource_blacklist(user_id, by_user, reason, release_day)"
                   " VALUES(?, ?, ?, ?)",
                   {*user, viewer->userId, reason, *days});
    });
    return OkReply();
}

// Master records, by user, as both master lists answer them.
DemoReply MastersReply(DemoContext& context, const std::string& where, DbValues values) {
    values.push_back(int64_t{kMaxMastersListed});
    vqJson body;
    body.setInt("result", 0);
    body.appendArrayNode("data", nullptr);
    AppendRows(
        &body, "data",
        context.db.select(("SELECT user_id, course, version, volume, chapter, section FROM resource_masters" +
                           where + " ORDER BY user_id, course LIMIT ?")
                              .c_str(),
                          values),
        {{"user_id", DemoColumn::Int},
         {"course", DemoColumn::Int},
         {"version", DemoColumn::Int},
         {"volume", DemoColumn::Int},
         {"chapter", DemoColumn::Int},
         {"section", DemoColumn::Int}});
    return JsonReply(body);
}

// The textbook nodes whose resources the user masters; only the user's own list.
DemoReply mastersOfUser(const DemoRequest& request, DemoContext& context) {
    if (BoundedNumber(request.param("user_id"), 1, kMaxId) != context.userId)
        return ErrorReply(kResultNotAllowed, "This is not your list.");
    return MastersReply(context, " WHERE user_id = ?", {context.userId});
}

// The masters of a textbook node: those of its course whose deeper levels are open (0) or the node's.
DemoReply mastersOfCourse(const DemoRequest& request, DemoContext& context) {
    if (!ResourceViewerOf(context))
        return ErrorReply(kResultNotAllowed, "The library is for teachers.");
    const auto course = BoundedNumber(request.param("course"), 1, kMaxId);
    if (!course)
        return ErrorReply(kResultBadRequest, "Name the course.");
    std::string where = " WHERE course = ?";
    DbValues values = {*course};
    const std::pair<const char*, const char*> levels[] = {
        {"bv", "version"}, {"vol", "volume"}, {"unit", "chapter"}, {"sec", "section"}};
    for (const auto& [field, column] : levels) {
        if (!request.has(field))
            continue;
        const auto id = BoundedNumber(request.param(field), 1, kMaxId);
        if (!id)
            return ErrorReply(kResultBadRequest, "Textbook levels are numbers.");
        where += std::string(" AND (") + column + " = 0 OR " + column + " = ?)";
        values.push_back(*id);
    }
    return MastersReply(context, where, values);
}

}  // namespace

void AddResourceReviewRoutes(DemoRouter& router) {
    router.add("POST", "/rest/hwtemplate/auditpass.ashx", DemoAccess::Session, auditPass);
    router.add("POST", "/rest/hwtemplate/black/add.ashx", DemoAccess::Session, blackAdd);
    router.add("GET", "/rest/hwtemplate/rescourse/findbyuser.ashx", DemoAccess::Session, mastersOfUser);
    router.add("POST", "/rest/hwtemplate/rescourse/findbycourse.ashx", DemoAccess::Session, mastersOfCourse);
}

}  // namespace demo
