#pragma once

#include "engine/core/CCObject.h"
#include "features/schoolmgr/public/vqSchoolMgrList.h"
#include "features/schoolmgr/public/vqUserInfo.h"

#include <map>
#include <vector>

class vqJson;

// The administrators of one school or bureau: those of the whole organisation and those of each app.
class vqManagerMngInfo : public cocos2d::CCObject {
public:
    static vqManagerMngInfo* create();
    // Clears, then reads "admins" and the "appadmins" object (app id in decimal to user ids); keys that are
    // no number and values that are no list are skipped. False for null.
    bool parse(vqJson* json);
    void clear();
    // How many administrators the app has; 0 (and no entry made) for an app without any.
    int appAdminCount(int appId) const;
    // `users`: one record per organisation administrator, then one per administrator of the app.
    void buildUsers(int appId);

    std::vector<int> admins;
    std::map<int, std::vector<int>> appAdmins;
    vqSchoolMgrList<vqUserInfo> users;
};
