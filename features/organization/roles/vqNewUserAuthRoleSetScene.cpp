#include "features/organization/roles/vqNewUserAuthRoleSetScene.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "features/organization/records/vqOrgUserInfo.h"
#include "features/organization/vqNewOrganizationMngData.h"
#include "features/organization/vqOrgWidgets.h"
#include "features/organization/vqOrganizationTexts.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr int kChanged = 200;

bool IsAdministrator(const vqOrgUserInfo* member) {
    return (member->role & vqNewUserAuthRoleSetScene::kRoleMask) != 0;
}

}  // namespace

vqNewUserAuthRoleSetScene* vqNewUserAuthRoleSetScene::create() {
    auto* screen = new vqNewUserAuthRoleSetScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

vqNewUserAuthRoleSetScene::~vqNewUserAuthRoleSetScene() {
    for (CLCBase* control : {headTemplate, memberTemplate, footTemplate})
        CC_SAFE_RELEASE(control);
    CC_SAFE_RELEASE(pendingMember);
}

bool vqNewUserAuthRoleSetScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    memberList = FindChildAs<CLCListView>(root, "ListView_90");
    headTemplate = memberList ? CLCBase::TakeOut(memberList->FindRow("Panel_62")) : nullptr;
    memberTemplate = memberList ? CLCBase::TakeOut(memberList->FindRow("Panel_28_0")) : nullptr;
    footTemplate = memberList ? CLCBase::TakeOut(memberList->FindRow("Panel_30")) : nullptr;
    if (!headTemplate || !memberTemplate || !footTemplate ||
        !FindChildAs<CLCCheckButton>(memberTemplate, "CheckBox_31")) {
        CCLog("organisation: %s lacks its widgets", kLayout);
        return false;
    }
    vqOrgWidgets::BindClick(root->FindByName("ding"), "back", this, event_selector(vqNewUserAuthRoleSetScene::onBack),
                            nullptr);
    return true;
}

void vqNewUserAuthRoleSetScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (first)
        fill();
}

void vqNewUserAuthRoleSetScene::addRow(CLCBase* row) {
    if (!row)
        return;
    row->setVisible(true);
    memberList->AddItem(row, -1);
}

void vqNewUserAuthRoleSetScene::fill() {
    memberList->listView->RemoveAllCells();
    checkBoxes.clear();
    CLCBase* head = CLCBase::Clone(headTemplate);
    if (head && roleGroup == kTeachers)
        vqOrgWidgets::SetText(head, "Label_63_0", GetMsgString("@organization_common_noraml_teacher", ""));
    addRow(head);
    const std::vector<vqOrgUserInfo*> none;
    const std::vector<vqOrgUserInfo*>& members =
        !orgData ? none : roleGroup == kAdministrators ? orgData->foundUsers : orgData->otherMembers;
    for (vqOrgUserInfo* member : members) {
        CLCBase* row = CLCBase::Clone(memberTemplate);
        if (!row)
            continue;
        // The row holds its record: a reload of the overview's lists lets go of them.
        row->setUserObject(member);
        if (auto* name = FindChildAs<CLCText>(row, "Label_30"))
            name->SetNickName(member->userId, false, "%s");
        if (auto* avatar = FindChildAs<CLCImage>(row, "Image_29"))
            avatar->SetUserLogo(member->userId, false);
        if (auto* title = FindChildAs<CLCText>(row, "Label_30_0"))
            vqShowTitleName(title, member->title);
        auto* box = FindChildAs<CLCCheckButton>(row, "CheckBox_31");
        box->manualCheck = true;
        box->checked = !IsAdministrator(member);
        box->UpdateState();
        box->event.SetHandler(this, event_selector(vqNewUserAuthRoleSetScene::onToggle), member);
        checkBoxes.push_back(box);
        addRow(row);
    }
    addRow(CLCBase::Clone(footTemplate));
    memberList->Relayout(0);
}

bool vqNewUserAuthRoleSetScene::onToggle(int id, void* sender, void*, void* userData) {
    if (id != vqEvents::kClicked || !orgData || pendingMember)
        return true;
    auto* member = static_cast<vqOrgUserInfo*>(userData);
    const bool administrator = IsAdministrator(member);
    if (administrator && roleGroup == kAdministrators &&
        std::count_if(orgData->foundUsers.begin(), orgData->foundUsers.end(), IsAdministrator) == 1) {
        vqOrgWidgets::ShowOkBox("@organization_reserve_one_mgr");
        return true;
    }
    const int role = administrator ? kTeacherRole : kAdministratorRole;
    if (!orgData->changeTeacherRole(member->userId, role, this,
                                    (SEL_CallbackInfo)(&vqNewUserAuthRoleSetScene::OnRoleChanged),
                                    vqOrgWidgets::IdValue(role)))
        return true;
    pendingMember = member;
    pendingMember->retain();
    pendingCheckBox = static_cast<CLCCheckButton*>(static_cast<CLCBase*>(sender));
    return true;
}

void vqNewUserAuthRoleSetScene::OnRoleChanged(int status, void* userData) {
    vqOrgUserInfo* member = pendingMember;
    pendingMember = nullptr;
    if (status == kChanged && member) {
        orgData->rolesChanged = true;
        member->role = vqOrgWidgets::IdOf(userData);
        pendingCheckBox->checked = !pendingCheckBox->checked;
        pendingCheckBox->UpdateState();
    } else if (status != kChanged) {
        const char* text = GetRscString("@choolMgr_changeteacheruser_fail", "");
        GetDialogServices().ShowMsgBox(text && *text == '@' ? GetMsgString(text, "") : text, nullptr,
                                       kMsgBoxOk | kMsgBoxFailIcon, nullptr, nullptr);
    }
    pendingCheckBox = nullptr;
    CC_SAFE_RELEASE(member);
}

bool vqNewUserAuthRoleSetScene::onBack(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}
