#pragma once

#include "ui/scene/CEasyScene.h"

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCListView;
class vqNewOrganizationMngData;

// The school's administrators and ordinary teachers with their numbers; each group opens the screen that
// changes its members' roles, and the numbers are read again after a change.
class vqNewUserAuthRoleMgrScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/Organization/juese.json";

    static vqNewUserAuthRoleMgrScene* create();
    static cocos2d::CCScene* scene();
    ~vqNewUserAuthRoleMgrScene() override;

    bool init() override;
    void onEnter() override;
    void cleanup() override;

    CLCListView* groupList = nullptr;
    CLCBase* topRow = nullptr;
    CLCBase* adminRow = nullptr;
    CLCBase* teacherRow = nullptr;
    vqNewOrganizationMngData* orgData = nullptr;  // retained

    void OnMembersLoaded(int status, void* userData);

private:
    vqNewUserAuthRoleMgrScene() = default;
    void load();
    bool onBack(int id, void* p1, void* p2, void* userData);
    bool onGroup(int id, void* p1, void* p2, void* userData);
};
