#pragma once

#include "engine/core/CCObject.h"
#include "features/schoolmgr/public/vqSchoolMgrList.h"
#include "features/schoolmgr/public/vqUserInfo.h"

#include <string>

// A custom group or an organisation as a page prepares it for a request: its name, the organisation's zone
// id and the chosen members.
class vqDepMgrInfo : public cocos2d::CCObject {
public:
    static vqDepMgrInfo* create() {
        auto* info = new vqDepMgrInfo();
        info->autorelease();
        return info;
    }
    void clearMembers() { members.clear(); }

    std::string name;
    int id = 0;
    vqSchoolMgrList<vqUserInfo> members;
};
