#include "app/powers/vqAppPrivilegeInfo.h"

#include "base/vqJson.h"

namespace {

// The area ids of an item's "area" text, which must be a JSON array on its own. Only an empty text or an
// empty array mean everywhere; a text that grants nothing by mistake must not grant the whole country.
bool parseAreas(const std::string& text, std::vector<int>* out) {
    if (text.empty()) {
        out->push_back(0);
        return true;
    }
    // An array root is read as the one member without a key.
    auto parsed = std::make_unique<vqJson>();
    if (!parsed->parse(text.c_str()) || parsed->getNodeAt(1))
        return false;
    vqJsonNode* node = parsed->getNodeAt(0);
    if (!node || node->kind != vqJsonNode::kArray || (node->key && *node->key))
        return false;
    std::vector<vqJsonNode*>* elements = node->getArray();
    if (elements->empty()) {
        out->push_back(0);
        return true;
    }
    for (vqJsonNode* element : *elements)
        if (element->kind == vqJsonNode::kInt || element->kind == vqJsonNode::kInt64)
            out->push_back(static_cast<int>(element->getNumberAsInt64()));
    return !out->empty();
}

}  // namespace

bool vqAppPrivilegeInfo::vqAppPrivilegeItem::ParseJson(vqJson* json) {
    appId = json->getInt("app_id", 0);
    role = json->getInt("role", 0);
    return parseAreas(json->getString("area", ""), &areas);
}

vqAppPrivilegeInfo::vqAppPrivilegeInfo(std::shared_ptr<const vqSessionStoreHost> host)
    : vqPowerRecord(std::move(host), "appprivilegelist.json", "/rest/app_power/power.ashx", 0) {}

bool vqAppPrivilegeInfo::ParseJson(vqJson* json) {
    m_nVersion = json->getInt("ver", 0);
    std::vector<vqJsonNode*>* elements = json->getArray("data");
    if (!elements)
        return true;
    for (vqJsonNode* element : *elements) {
        vqJson* object = element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        auto item = std::make_unique<vqAppPrivilegeItem>();
        if (object && item->ParseJson(object))
            m_items.push_back(std::move(item));
    }
    return true;
}

void vqAppPrivilegeInfo::Clear() {
    m_nVersion = 0;
    m_items.clear();
}

const vqAppPrivilegeInfo::vqAppPrivilegeItem* vqAppPrivilegeInfo::FindEntry(int appId) const {
    for (const auto& item : m_items)
        if (item->appId == kLobbyAppId)
            return item.get();
    if (appId == -1)
        return m_items.empty() ? nullptr : m_items.front().get();
    for (const auto& item : m_items)
        if (item->appId == appId)
            return item.get();
    return nullptr;
}

bool vqAppPrivilegeInfo::GetZonesOfApp(int appId, std::vector<int>* out) const {
    const vqAppPrivilegeItem* item = FindEntry(appId);
    if (item && out)
        out->insert(out->end(), item->areas.begin(), item->areas.end());
    return item != nullptr;
}
