#include "tools/demo-server/routes/DemoBureauAccess.h"

namespace demo {

namespace {

constexpr int64_t kOwnerBit = 2;
constexpr int64_t kAdministratorBit = 4;

}  // namespace

bool DemoBureauAccess::IsMemberOf(DemoContext& context, int64_t bureau, int64_t userId) {
    return !context.db.selectOne("SELECT 1 FROM bureau_members WHERE area_id = ? AND user_id = ?", {bureau, userId})
                .empty();
}

bool DemoBureauAccess::Manages(DemoContext& context, int64_t bureau) {
    return !context.db
                .selectOne("SELECT 1 FROM organisation_staff o JOIN doc_institutions i ON i.id = o.zone_id AND "
                           "i.type = 1 WHERE o.zone_id = ? AND o.user_id = ? AND (o.role & ?) <> 0",
                           {bureau, context.userId, kOwnerBit | kAdministratorBit})
                .empty();
}

}  // namespace demo
