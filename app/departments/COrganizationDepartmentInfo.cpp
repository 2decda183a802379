#include "app/departments/COrganizationDepartmentInfo.h"

#include "base/vqJson.h"

#include <unordered_map>

// The departments below one department by id, the first met depth first winning as Find does.
struct COrganizationDepartmentInfo::Index {
    std::unordered_map<int, COrganizationDepartmentInfo*> ids;
};

COrganizationDepartmentInfo::~COrganizationDepartmentInfo() {
    ClearChildren();
}

void COrganizationDepartmentInfo::Parse(vqJson* json) {
    std::vector<Index*> open;
    Parse(json, &open);
}

void COrganizationDepartmentInfo::Parse(vqJson* json, std::vector<Index*>* open) {
    m_nId = json->getInt("id", 0);
    m_strName = json->getString("name", "");
    m_nLevel = json->getInt("level", 0);
    m_nNum = json->getInt("num", 0);
    m_nGroupBranch = json->getInt("group_branch", 0);
    m_nGroupDepart = json->getInt("group_depart", 0);
    m_nAdminId = json->getInt("admin_id", 0);
    std::vector<vqJsonNode*>* subs = json->getArray("subs");
    if (!subs)
        return;
    // One index per department read keeps a wide definition from searching the subtree per entry.
    Index below;
    IndexBelow(&below);
    open->push_back(&below);
    for (vqJsonNode* element : *subs) {
        vqJson* object = element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        if (!object)
            continue;
        const int id = object->getInt("id", 0);
        if (auto known = below.ids.find(id); known != below.ids.end()) {
            known->second->Parse(object, open);
            continue;
        }
        auto* child = new COrganizationDepartmentInfo();
        m_children.push_back(child);
        for (Index* index : *open)
            index->ids.emplace(id, child);
        child->Parse(object, open);
    }
    open->pop_back();
}

void COrganizationDepartmentInfo::IndexBelow(Index* index) const {
    for (COrganizationDepartmentInfo* child : m_children) {
        index->ids.emplace(child->m_nId, child);
        child->IndexBelow(index);
    }
}

COrganizationDepartmentInfo* COrganizationDepartmentInfo::Find(int id) {
    if (m_nId == id)
        return this;
    for (COrganizationDepartmentInfo* child : m_children)
        if (COrganizationDepartmentInfo* found = child->Find(id))
            return found;
    return nullptr;
}

void COrganizationDepartmentInfo::ClearChildren() {
    for (COrganizationDepartmentInfo* child : m_children)
        child->release();
    m_children.clear();
}
