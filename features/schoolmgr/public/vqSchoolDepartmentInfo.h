#pragma once

#include "engine/core/CCObject.h"

#include <string>

class vqJson;

// One department, custom group or child bureau as the platform gives it.
class vqSchoolDepartmentInfo : public cocos2d::CCObject {
public:
    static vqSchoolDepartmentInfo* create();
    // "id", "name", "parent_id", "org_id", "members"; false only for null.
    bool parseDepartment(vqJson* json);
    // "group_id", "name", "member_num"; false only for null.
    bool parseGroup(vqJson* json);
    // "zone_id", "name", "member_count" and the "area" object's codes; always true.
    bool parseChildBureau(vqJson* json);

    int id = 0;
    std::string name;
    int parentId = 0;
    int orgId = 0;
    int memberCount = 0;
    int province = 0;
    int city = 0;
    int county = 0;
};
