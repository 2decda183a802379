/*
 * Reads numbers from a call's JSON body and builds the SQL condition that limits training_units to
 * what the caller may see. The manager check decides whether that condition is needed at all.
 */
#include "tools/demo-server/routes/AroundShared.h"

#include "base/vqJson.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoDocuments.h"

namespace demo::around {

bool BodyOf(const DemoRequest& request, vqJson* body) {
    return !request.body.empty() && body->parse(request.body.c_str()) && !body->getArray("");
}

std::optional<int64_t> NumberOf(vqJson& body, const char* key, int64_t low, int64_t high, int64_t def) {
    const vqJsonNode* node = body.findNode(key, false);
    if (!node)
        return def;
    if (node->kind != vqJsonNode::kInt && node->kind != vqJsonNode::kInt64)
        return std::nullopt;
    const int64_t value = node->getNumberAsInt64();
    return value >= low && value <= high ? std::optional<int64_t>(value) : std::nullopt;
}

bool IsManager(DemoContext& context) {
    return HoldsAppPower(context, kTrainingApp);
}

// Everybody sees the published institutions, their people their own, managers all.
std::string Visibility(DemoContext& context, DbValues* values) {
    if (IsManager(context))
        return "";
    // Number and order match the five placeholders below. AND binds tighter than OR there, so a
    // tag of 17 (1 + 16) hides an institution from all but its people.
    values->insert(values->end(), {kPublic, kDeleted, context.userId, context.userId, context.userId});
    return " AND ((tag & ?) != 0 AND (tag & ?) = 0 OR user_id = ? OR owner_id = ? OR seller_id = ?)";
}

}  // namespace demo::around
