#pragma once

#include "engine/core/CCObject.h"

#include <string>
#include <vector>

class vqJson;

// One department of a school's organisation, with its sub-departments.
class COrganizationDepartmentInfo : public cocos2d::CCObject {
public:
    ~COrganizationDepartmentInfo() override;

    // Sets the fields from json, then updates the sub-departments it names that are known below this one
    // (never this one itself) and appends the others. Departments the definition no longer names stay.
    void Parse(vqJson* json);
    // This department or the first below it, depth first, with that id.
    COrganizationDepartmentInfo* Find(int id);
    void ClearChildren();
    const std::vector<COrganizationDepartmentInfo*>& Children() const { return m_children; }

    int m_nId = 0;
    std::string m_strName;
    int m_nLevel = 0;
    int m_nNum = 0;
    int m_nGroupBranch = 0;
    int m_nGroupDepart = 0;
    int m_nAdminId = 0;

private:
    struct Index;
    // open: the indexes of the departments being read above, each told of every department added.
    void Parse(vqJson* json, std::vector<Index*>* open);
    void IndexBelow(Index* index) const;

    std::vector<COrganizationDepartmentInfo*> m_children;  // retained
};
