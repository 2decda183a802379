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

namespace {

bool AdministersAny(vqJson* admins) {
    for (const char* kind : {"areas", "bureaus", "schools"}) {
        std::vector<vqJsonNode*>* ids = admins ? admins->getArray(kind) : nullptr;
        if (ids && !ids->empty())
            return true;
    }
    return false;
}

// "manages" maps each kind of place to {"<place id>": [app ids]}.
bool ManagesApp(vqJson* manages, int appId) {
    for (const char* kind : {"areaapps", "bureauapps", "schoolapps"}) {
        vqJson* places = manages ? manages->getObject(kind, false) : nullptr;
        for (int index = 0; places && places->getNodeAt(index); ++index) {
            std::vector<int> apps;
            vqJsonNode* place = places->getNodeAt(index);
            if (place->kind == vqJsonNode::kArray)
                place->getIntVector(&apps);
            if (std::find(apps.begin(), apps.end(), appId) != apps.end())
                return true;
        }
    }
    return false;
}

}  // namespace

bool HoldsAppPower(DemoContext& context, int appId) {
    if (!PowerAreas(context, appId).empty())
        return true;
    vqJson organise;
    vqJson* data =
        LoadUserDocument(context, "organize_powers", &organise) ? organise.getObject("data", false) : nullptr;
    return data && (AdministersAny(data->getObject("admins", false)) ||
                    ManagesApp(data->getObject("manages", false), appId));
}

}  // namespace demo
