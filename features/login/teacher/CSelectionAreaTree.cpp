#include "features/login/teacher/CSelectionAreaTree.h"

#include "base/vqJson.h"
#include "features/login/teacher/CSelectionLayout.h"

namespace {

constexpr int kProvince = 1;
constexpr int kCity = 2;
constexpr int kCounty = 3;

CSelectionAreaNode& Slot(std::map<int32_t, CSelectionAreaNode>& nodes, int32_t id) {
    CSelectionAreaNode& node = nodes[id];
    node.id = id;
    return node;
}

}  // namespace

CSelectionAreaTree& CSelectionAreaTree::Registration() {
    static CSelectionAreaTree tree;
    return tree;
}

CSelectionAreaTree& CSelectionAreaTree::QRCode() {
    static CSelectionAreaTree tree;
    return tree;
}

void CSelectionAreaTree::Replace(vqJson* reply) {
    m_provinces.clear();
    std::vector<vqJsonNode*>* data = reply ? reply->getArray("data") : nullptr;
    for (size_t i = 0; data && i < data->size(); ++i) {
        vqJsonNode* element = (*data)[i];
        vqJson* area = element && element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        if (!area)
            continue;
        const int type = area->getInt("area_type", 0);
        const int32_t province = area->getInt("province_id", 0);
        const int32_t city = area->getInt("city_id", 0);
        const std::string name = area->getString("area_name", "");
        if (type == kProvince)
            Slot(m_provinces, province).name = name;
        else if (type == kCity)
            Slot(Slot(m_provinces, province).children, city).name = name;
        else if (type == kCounty)
            Slot(Slot(Slot(m_provinces, province).children, city).children, area->getInt("area_id", 0)).name =
                name;
    }
}

const CSelectionAreaNode& CSelectionAreaTree::Child(const std::map<int32_t, CSelectionAreaNode>& nodes,
                                                    int32_t id) {
    static const CSelectionAreaNode kEmpty;
    const auto found = nodes.find(id);
    return found == nodes.end() ? kEmpty : found->second;
}

const CSelectionAreaNode& CSelectionAreaTree::Province(int32_t province) const {
    return Child(m_provinces, province);
}

const CSelectionAreaNode& CSelectionAreaTree::City(int32_t province, int32_t city) const {
    return Child(Province(province).children, city);
}

const CSelectionAreaNode& CSelectionAreaTree::County(int32_t province, int32_t city, int32_t county) const {
    return Child(City(province, city).children, county);
}

int32_t CSelectionAreaTree::FirstChild(const CSelectionAreaNode& node) {
    return node.children.empty() ? 0 : node.children.begin()->first;
}

std::vector<CSelectItem> CSelectionAreaTree::Provinces() const {
    return ItemsOf(m_provinces);
}

std::vector<CSelectItem> CSelectionAreaTree::ItemsOf(const CSelectionAreaNode& node) {
    return ItemsOf(node.children);
}

std::vector<CSelectItem> CSelectionAreaTree::ItemsOf(const std::map<int32_t, CSelectionAreaNode>& nodes) {
    std::vector<CSelectItem> items;
    for (const auto& [id, child] : nodes)
        items.push_back({id, child.name, ""});
    return items;
}
