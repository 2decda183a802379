#include "features/organization/roles/vqNewUserAuthRoleMgrScene.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "features/organization/roles/vqNewUserAuthRoleSetScene.h"
#include "features/organization/vqNewOrganizationMngData.h"
#include "features/organization/records/vqOrgPlatform.h"
#include "features/organization/vqOrgWidgets.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"

#include <cstdio>

using namespace cocos2d;

namespace {

void ShowCount(CLCBase* row, size_t count) {
    char text[128] = {};
    std::snprintf(text, sizeof text, GetRscString("@class_mgr_label_count", "%d"), static_cast<int>(count));
    vqOrgWidgets::SetText(row, "Label_16", text);
    vqOrgWidgets::SetVisible(row, "Label_16", true);
}

}  // namespace

vqNewUserAuthRoleMgrScene* vqNewUserAuthRoleMgrScene::create() {
    auto* screen = new vqNewUserAuthRoleMgrScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqNewUserAuthRoleMgrScene::scene() {
    vqNewUserAuthRoleMgrScene* screen = create();
    return screen ? CEasyScene::SceneHolding(screen) : nullptr;
}

vqNewUserAuthRoleMgrScene::~vqNewUserAuthRoleMgrScene() {
    CC_SAFE_RELEASE(orgData);
}

bool vqNewUserAuthRoleMgrScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    groupList = FindChildAs<CLCListView>(root, "ListView_11");
    topRow = groupList ? CLCBase::TakeOut(groupList->FindRow("Panel_4")) : nullptr;
    adminRow = groupList ? CLCBase::TakeOut(groupList->FindRow("Panel_13")) : nullptr;
    teacherRow = groupList ? CLCBase::TakeOut(groupList->FindRow("Panel_13_0")) : nullptr;
    if (!topRow || !adminRow || !teacherRow || !adminRow->FindByName("Label_16") ||
        !teacherRow->FindByName("Label_16")) {
        CCLog("organisation: %s lacks its widgets", kLayout);
        return false;
    }
    groupList->listView->RemoveAllCells();
    for (CLCBase* row : {topRow, adminRow, teacherRow}) {
        row->setVisible(true);
        groupList->AddItem(row, -1);
        // The list holds the rows now.
        row->release();
    }
    groupList->Relayout(0);
    vqOrgWidgets::SetVisible(adminRow, "Label_16", false);
    vqOrgWidgets::SetVisible(teacherRow, "Label_16", false);
    orgData = vqNewOrganizationMngData::create();
    orgData->retain();
    vqOrgWidgets::BindClick(root->FindByName("ding"), "Button_2", this,
                            event_selector(vqNewUserAuthRoleMgrScene::onBack), nullptr);
    vqOrgWidgets::BindClick(adminRow, "Button_38", this, event_selector(vqNewUserAuthRoleMgrScene::onGroup),
                            vqOrgWidgets::IdValue(vqNewUserAuthRoleSetScene::kAdministrators));
    vqOrgWidgets::BindClick(teacherRow, "Button_39", this, event_selector(vqNewUserAuthRoleMgrScene::onGroup),
                            vqOrgWidgets::IdValue(vqNewUserAuthRoleSetScene::kTeachers));
    return true;
}

void vqNewUserAuthRoleMgrScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (first || orgData->rolesChanged)
        load();
}

// A closed overview lets go of the replies that would call it or the group screen it lent its service to.
void vqNewUserAuthRoleMgrScene::cleanup() {
    orgData->cancelRequests();
    CEasyScene::cleanup();
}

void vqNewUserAuthRoleMgrScene::load() {
    orgData->rolesChanged = false;
    orgData->loadOrganMemberList(vqOrgPlatform::CurrentSchoolId(), this,
                                 (SEL_CallbackInfo)(&vqNewUserAuthRoleMgrScene::OnMembersLoaded));
}

void vqNewUserAuthRoleMgrScene::OnMembersLoaded(int, void*) {
    ShowCount(adminRow, orgData->foundUsers.size());
    ShowCount(teacherRow, orgData->otherMembers.size());
}

bool vqNewUserAuthRoleMgrScene::onGroup(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    orgData->rolesChanged = false;
    vqNewUserAuthRoleSetScene* screen = vqNewUserAuthRoleSetScene::create();
    if (!screen)
        return true;
    screen->orgData = orgData;
    screen->roleGroup = vqOrgWidgets::IdOf(userData);
    CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(screen));
    return true;
}

bool vqNewUserAuthRoleMgrScene::onBack(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}
