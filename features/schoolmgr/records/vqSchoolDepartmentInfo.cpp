#include "features/schoolmgr/public/vqSchoolDepartmentInfo.h"

#include "base/vqJson.h"

vqSchoolDepartmentInfo* vqSchoolDepartmentInfo::create() {
    auto* department = new vqSchoolDepartmentInfo();
    department->autorelease();
    return department;
}

bool vqSchoolDepartmentInfo::parseDepartment(vqJson* json) {
    if (!json)
        return false;
    id = json->getInt("id", 0);
    name = json->getString("name", "");
    parentId = json->getInt("parent_id", 0);
    orgId = json->getInt("org_id", 0);
    memberCount = json->getInt("members", 0);
    return true;
}

bool vqSchoolDepartmentInfo::parseGroup(vqJson* json) {
    if (!json)
        return false;
    id = json->getInt("group_id", 0);
    name = json->getString("name", "");
    memberCount = json->getInt("member_num", 0);
    return true;
}

bool vqSchoolDepartmentInfo::parseChildBureau(vqJson* json) {
    if (!json)
        return true;
    id = json->getInt("zone_id", 0);
    name = json->getString("name", "");
    memberCount = json->getInt("member_count", 0);
    if (vqJson* area = json->getObject("area", false)) {
        province = area->getInt("province", 0);
        city = area->getInt("city", 0);
        county = area->getInt("county", 0);
    }
    return true;
}
