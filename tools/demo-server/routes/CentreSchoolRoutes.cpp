// Centre and branch schools: a school's administrator binds it to a centre school by the centre's id, and a
// centre's administrator dissolves a branch's binding. A centre is never itself a branch, so no chain or loop
// of centres can form; every value is bound and every id bounded.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdint>
#include <optional>
#include <string>

namespace demo {
namespace {

constexpr int64_t kMaxZoneId = 1LL << 31;

// The school the field names when the caller administers it.
std::optional<int64_t> AdministeredSchool(const DemoRequest& request, DemoContext& context,
                                          const char* field) {
    const std::optional<int64_t> school = BoundedNumber(request.param(field), 1, kMaxZoneId);
    if (!school || context.db
                       .selectOne("SELECT 1 FROM users WHERE id = ? AND school_id = ? AND school_admin = 1",
                                  {context.userId, *school})
                       .empty())
        return std::nullopt;
    return school;
}

int64_t CentreOf(DemoDatabase& db, int64_t school) {
    return DemoDatabase::toInt(db.selectOne("SELECT parent_id FROM schools WHERE id = ?", {school}, "0"));
}

bool HasBranches(DemoDatabase& db, int64_t school) {
    return !db.selectOne("SELECT 1 FROM schools WHERE parent_id = ?", {school}).empty();
}

DemoReply bindCentre(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> own = AdministeredSchool(request, context, "zone_id");
    if (!own)
        return ErrorReply(kResultNotAllowed, "Only the school's administrators bind it to a centre school.");
    const std::optional<int64_t> centre = BoundedNumber(request.param("center_zone_id"), 1, kMaxZoneId);
    if (!centre || *centre == *own ||
        context.db.selectOne("SELECT 1 FROM schools WHERE id = ?", {*centre}).empty())
        return ErrorReply(kResultNotFound, "No other school has this id.");
    if (CentreOf(context.db, *centre) != 0)
        return ErrorReply(kResultBadRequest, "That school is itself a branch school.");
    if (CentreOf(context.db, *own) != 0 || HasBranches(context.db, *own))
        return ErrorReply(kResultBadRequest, "The school already has a centre school or branch schools.");
    const bool bound = context.db.transaction([&] {
        return context.db.run("UPDATE schools SET parent_id = ? WHERE id = ?", {*centre, *own}) &&
               context.db.run("UPDATE schools SET center = 1 WHERE id = ?", {*centre});
    });
    return bound ? OkReply() : ErrorReply(kResultBadRequest, "The school could not be bound.");
}

// "center_zone_id" is the caller's own school, "zone_id" one of its branches.
DemoReply unbindCentre(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> centre = AdministeredSchool(request, context, "center_zone_id");
    if (!centre)
        return ErrorReply(kResultNotAllowed,
                          "Only the centre school's administrators dissolve its bindings.");
    const std::optional<int64_t> branch = BoundedNumber(request.param("zone_id"), 1, kMaxZoneId);
    if (!branch || CentreOf(context.db, *branch) != *centre)
        return ErrorReply(kResultNotFound, "That school is no branch of this school.");
    const bool dissolved = context.db.transaction([&] {
        return context.db.run("UPDATE schools SET parent_id = 0 WHERE id = ?", {*branch}) &&
               (HasBranches(context.db, *centre) ||
                context.db.run("UPDATE schools SET center = 0 WHERE id = ?", {*centre}));
    });
    return dissolved ? OkReply() : ErrorReply(kResultBadRequest, "The binding could not be dissolved.");
}

}  // namespace

void AddCentreSchoolRoutes(DemoRouter& router) {
    router.add("POST", "/platform/school/bindcenterschool", DemoAccess::Session, bindCentre);
    router.add("POST", "/platform/school/unbindcenterschool", DemoAccess::Session, unbindCentre);
}

}  // namespace demo
