#include "app/departments/COrganizationDepartmentInfo.h"

#include "base/vqJson.h"

COrganizationDepartmentInfo::~COrganizationDepartmentInfo() {
    ClearChildren();
}

void COrganizationDepartmentInfo::Parse(vqJson* json) {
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
    for (vqJsonNode* element : *subs) {
        vqJson* object = element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        if (!object)
            continue;
        if (COrganizationDepartmentInfo* known = Find(object->getInt("id", 0))) {
            known->Parse(object);
            continue;
        }
        auto* child = new COrganizationDepartmentInfo();
        child->Parse(object);
        m_children.push_back(child);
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
