#include "tools/demo-server/routes/DemoDocuments.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tools/demo-server/DemoRouter.h"

#include <algorithm>
#include <string>
#include <vector>

namespace demo {

bool LoadUserDocument(DemoContext& context, const char* name, vqJson* out) {
    const std::string text = context.db.selectOne(
        "SELECT body FROM documents WHERE name = ? AND owner_id IN (0, ?) ORDER BY owner_id DESC LIMIT 1",
        {std::string(name), context.userId}, "");
    return !text.empty() && out->parse(text.c_str());
}

std::vector<int64_t> PowerAreas(DemoContext& context, int appId) {
    std::vector<int64_t> found;
    vqJson powers;
    std::vector<vqJsonNode*>* entries = LoadUserDocument(context, "app_powers", &powers) ? powers.getArray("data")
                                                                                       : nullptr;
    for (vqJsonNode* node : entries ? *entries : std::vector<vqJsonNode*>{}) {
        vqJson* entry = node ? node->getObject() : nullptr;
        if (!entry || entry->getInt("app_id", 0) != appId)
            continue;
        // "area" is the text of a JSON array of zone ids.
        vqJson areas;
        const std::string text = std::string("{\"a\":") + entry->getString("area", "") + "}";
        std::vector<vqJsonNode*>* ids = areas.parse(text.c_str()) ? areas.getArray("a") : nullptr;
        for (vqJsonNode* id : ids ? *ids : std::vector<vqJsonNode*>{})
            if (id && (id->kind == vqJsonNode::kInt || id->kind == vqJsonNode::kInt64))
                found.push_back(id->getNumberAsInt64());
    }
    return found;
}

bool HasPlatformWidePower(DemoContext& context, int appId) {
    const std::vector<int64_t> areas = PowerAreas(context, appId);
    return std::find(areas.begin(), areas.end(), 0) != areas.end();
}

}  // namespace demo
