/*
 * Creates the organisation screens, gives them their inputs and passes the result to PushOrTell,
 * also when creation failed and the scene is null. Screens made by a static scene() come back
 * already wrapped, so ScreenOf digs the screen out of the scene to give it its flag. The others
 * are created bare, filled in and then wrapped by SceneHolding. Changed flags are shared pointers
 * and outlive either side, while the choice functions pass plain addresses that the opener must
 * keep alive as long as the selection is open.
 */
#include "features/organization/vqOrgScreens.h"

#include "app/public/vqAppEntry.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/organization/add/vqNewOrganizationImportMultiScene.h"
#include "features/organization/add/vqNewOrganizationImportSingleScene.h"
#include "features/organization/add/vqNewOrganizationNewUserScene.h"
#include "features/organization/create/vqNewOrganizationNewDepartmentScene.h"
#include "features/organization/detail/vqNewOrganizationChildDepartmentScene.h"
#include "features/organization/detail/vqNewOrganizationDetailScene.h"
#include "features/organization/home/vqNewOrganizationHomeScene.h"
#include "features/organization/members/vqNewOrganizationRemoveUserScene.h"
#include "features/organization/members/vqNewOrganizationUserInfoScene.h"
#include "features/organization/members/vqNewOrganizationUserListScene.h"
#include "features/organization/members/vqNewOrganizationUserSelectScene.h"
#include "features/organization/picker/vqNewOrganizationChangeDepartmentScene.h"
#include "features/organization/search/vqNewOrganizationSearchScene.h"
#include "features/organization/titles/vqNewOrganizationChangeTitleScene.h"
#include "features/organization/titles/vqNewOrganizationTitleListScene.h"
#include "runtime/vqSessionInfoServices.h"
#include "runtime/vqTextTables.h"

using namespace cocos2d;

namespace {

// Relies on the scene's user object being the screen itself. A null scene or a screen of another
// type gives null, so the caller skips its inputs and still hands the scene to PushOrTell.
template <class Screen>
Screen* ScreenOf(CCScene* scene) {
    return scene ? dynamic_cast<Screen*>(scene->getUserObject()) : nullptr;
}

// The choice is handed back: the opener stays on the stack below the selection, so the address holds.
void PushHandBackSelection(bool multiSelect, std::vector<int>* memberIds, int* adminId) {
    // Shared by the two hand-back choices. targetDepartId stays at its default, because the choice
    // goes to the opener's variable and not to a department.
    vqNewOrganizationUserSelectScene* screen = vqNewOrganizationUserSelectScene::create();
    if (screen) {
        screen->multiSelect = multiSelect;
        screen->departId = vqNewOrganizationUserSelectScene::kWholeOrganisation;
        screen->action = vqNewOrganizationUserSelectScene::kHandBack;
        // The callers fill one address and pass null for the other: memberIds goes with
        // multiSelect true, adminId with multiSelect false.
        screen->resultIds = memberIds;
        screen->resultId = adminId;
    }
    // A failed create() becomes a null scene here, which lets PushOrTell tell the user instead of
    // the tap having no effect.
    vqAppEntryFactories::PushOrTell(screen ? CEasyScene::SceneHolding(screen) : nullptr,
                                    GetRscString("@organization_member_selection", ""));
}

}  // namespace

namespace vqOrgScreens {

// The flag is handed over after scene() has built the screen, so code that runs during its
// creation cannot use it yet.
void OpenHome(int departId, const vqOrgChangedFlag& parentChanged) {
    CCScene* scene = vqNewOrganizationHomeScene::scene(departId);
    if (auto* home = ScreenOf<vqNewOrganizationHomeScene>(scene))
        home->SetParentChanged(parentChanged);
    vqAppEntryFactories::PushOrTell(scene, GetRscString("@organization_home_title", ""));
}

void OpenDepartmentDetail(int departId, const vqOrgChangedFlag& openerChanged) {
    CCScene* scene = vqNewOrganizationDetailScene::scene(departId);
    if (auto* detail = ScreenOf<vqNewOrganizationDetailScene>(scene))
        detail->openerChanged = openerChanged;
    vqAppEntryFactories::PushOrTell(scene, GetRscString("@organization_department_detail", ""));
}

// The title is set from here because scene() takes just the department id; both it and the flag
// are in place before the push.
void OpenMemberList(int departId, const std::string& title, const vqOrgChangedFlag& changedFlag) {
    CCScene* scene = vqNewOrganizationUserListScene::scene(departId);
    if (auto* list = ScreenOf<vqNewOrganizationUserListScene>(scene)) {
        list->setTitle(title.c_str());
        list->changedFlag = changedFlag;
    }
    vqAppEntryFactories::PushOrTell(scene, GetRscString("@organization_member_list", ""));
}

void OpenMemberDetail(int userId, const vqOrgChangedFlag& changedFlag) {
    // Returns before a scene is made, so a bad id shows no message either, unlike a screen that
    // could not be created.
    if (userId <= 0)
        return;
    CCScene* scene = vqNewOrganizationUserInfoScene::scene(userId);
    if (auto* member = ScreenOf<vqNewOrganizationUserInfoScene>(scene))
        member->changedFlag = changedFlag;
    vqAppEntryFactories::PushOrTell(scene, GetRscString("@organization_member_detail", ""));
}

void OpenMemberSearch(const std::string& text, const vqOrgChangedFlag& openerChanged) {
    vqNewOrganizationSearchScene* search = vqNewOrganizationSearchScene::create();
    // The fields are filled before the push because a cocos2d-x screen's onEnter runs once its
    // scene goes on stage.
    if (search) {
        search->openerChanged = openerChanged;
        search->setSearchText(text.c_str());
    }
    vqAppEntryFactories::PushOrTell(search ? CEasyScene::SceneHolding(search) : nullptr,
                                    GetRscString("@organization_member_search", ""));
}

// departId is assigned after create(), so the screen's init() runs without it and the id is first
// usable after that.
void OpenSubDepartments(int departId, const vqOrgChangedFlag& changedFlag) {
    vqNewOrganizationChildDepartmentScene* list = vqNewOrganizationChildDepartmentScene::create();
    if (list) {
        list->departId = departId;
        list->openerChanged = changedFlag;
    }
    vqAppEntryFactories::PushOrTell(list ? CEasyScene::SceneHolding(list) : nullptr,
                                    GetRscString("@organization_sub_departments", ""));
}

void OpenNewDepartment(int parentId, const vqOrgChangedFlag& changedFlag) {
    vqNewOrganizationNewDepartmentScene* screen = vqNewOrganizationNewDepartmentScene::create();
    if (screen) {
        screen->parentId = parentId;
        screen->changedFlag = changedFlag;
    }
    vqAppEntryFactories::PushOrTell(screen ? CEasyScene::SceneHolding(screen) : nullptr,
                                    GetRscString("@organization_new_department", ""));
}

// Two department ids with different roles: departId says whose members are listed, targetDepartId
// where the choice is saved. For department 12 the list covers the whole organisation and the save
// goes to 12.
void OpenMemberSelection(int departId, const std::vector<int>& memberIds, const vqOrgChangedFlag& changedFlag) {
    vqNewOrganizationUserSelectScene* screen = vqNewOrganizationUserSelectScene::create();
    if (screen) {
        screen->multiSelect = true;
        screen->departId = vqNewOrganizationUserSelectScene::kWholeOrganisation;
        screen->targetDepartId = departId;
        screen->action = vqNewOrganizationUserSelectScene::kSaveMembers;
        screen->selection = memberIds;
        screen->changedFlag = changedFlag;
    }
    vqAppEntryFactories::PushOrTell(screen ? CEasyScene::SceneHolding(screen) : nullptr,
                                    GetRscString("@organization_member_selection", ""));
}

// Here both ids are the same department, since its administrator is chosen from its own members.
// The current administrator goes in as the selected id.
void OpenAdministratorSelection(int departId, int adminId, const vqOrgChangedFlag& changedFlag) {
    vqNewOrganizationUserSelectScene* screen = vqNewOrganizationUserSelectScene::create();
    if (screen) {
        screen->departId = departId;
        screen->targetDepartId = departId;
        screen->action = vqNewOrganizationUserSelectScene::kSaveAdministrator;
        screen->selectedId = adminId;
        screen->changedFlag = changedFlag;
    }
    vqAppEntryFactories::PushOrTell(screen ? CEasyScene::SceneHolding(screen) : nullptr,
                                    GetRscString("@organization_member_selection", ""));
}

// The vector is read and written through this address, so it must outlive the selection; a member
// of the opening screen does, a local variable would not.
void OpenMembersChoice(std::vector<int>* memberIds) {
    PushHandBackSelection(true, memberIds, nullptr);
}

void OpenAdministratorChoice(int* adminId) {
    PushHandBackSelection(false, nullptr, adminId);
}

// Opens the picker in move mode with the department's present parent as the starting point. If
// department 7 lies under 3, initialId is 3; a department without a known parent starts at 0.
void OpenDepartmentPicker(int departId, const vqOrgChangedFlag& changedFlag) {
    vqNewOrganizationChangeDepartmentScene* picker = vqNewOrganizationChangeDepartmentScene::create();
    if (picker) {
        vqSessionDepartment parent;
        picker->mode = vqNewOrganizationChangeDepartmentScene::kMove;
        picker->movedDepartId = departId;
        picker->initialId = GetSessionInfoServices().FindParentDepartment(departId, &parent) ? parent.id : 0;
        picker->changedFlag = changedFlag;
    }
    vqAppEntryFactories::PushOrTell(picker ? CEasyScene::SceneHolding(picker) : nullptr,
                                    GetRscString("@organization_department_picker", ""));
}

// Uses the same picker as the move, but in the mode for several departments, with the opener's
// vector as the place of the choice.
void OpenDepartmentChoice(std::vector<int>* departments, const vqOrgChangedFlag& changedFlag) {
    vqNewOrganizationChangeDepartmentScene* picker = vqNewOrganizationChangeDepartmentScene::create();
    if (picker) {
        picker->mode = vqNewOrganizationChangeDepartmentScene::kChooseSeveral;
        picker->setChosenDepartments(departments);
        picker->changedFlag = changedFlag;
    }
    vqAppEntryFactories::PushOrTell(picker ? CEasyScene::SceneHolding(picker) : nullptr,
                                    GetRscString("@organization_department_picker", ""));
}

// The title goes back through the address and the change through the flag, so the opener has to
// keep titleId alive while the picker is open.
void OpenTitleChoice(int* titleId, const vqOrgChangedFlag& changedFlag) {
    vqNewOrganizationChangeTitleScene* picker = vqNewOrganizationChangeTitleScene::create();
    if (picker) {
        picker->titleIdOut = titleId;
        picker->changedFlag = changedFlag;
    }
    vqAppEntryFactories::PushOrTell(picker ? CEasyScene::SceneHolding(picker) : nullptr,
                                    GetRscString("@organization_job_titles", ""));
}

// The flag is an argument of scene() here, so no ScreenOf step is needed and the screen can have
// it from its creation on.
void OpenMemberRemoval(int userId, const vqOrgChangedFlag& removed) {
    vqAppEntryFactories::PushOrTell(vqNewOrganizationRemoveUserScene::scene(userId, removed),
                                    GetRscString("@organization_member_removal", ""));
}

void OpenJobTitles(const vqOrgChangedFlag& changedFlag) {
    CCScene* scene = vqNewOrganizationTitleListScene::scene();
    if (auto* list = ScreenOf<vqNewOrganizationTitleListScene>(scene))
        list->changedFlag = changedFlag;
    vqAppEntryFactories::PushOrTell(scene, GetRscString("@organization_job_titles", ""));
}

// An empty flag is a valid argument: MarkChanged and TakeChanged both test the pointer before they
// use it.
void OpenAddMember(const vqOrgChangedFlag& changedFlag) {
    vqNewOrganizationNewUserScene* menu = vqNewOrganizationNewUserScene::create();
    if (menu)
        menu->changedFlag = changedFlag;
    vqAppEntryFactories::PushOrTell(menu ? CEasyScene::SceneHolding(menu) : nullptr,
                                    GetRscString("@organization_add_member", ""));
}

void OpenSingleTeacherImport(const vqOrgChangedFlag& added) {
    vqNewOrganizationImportSingleScene* screen = vqNewOrganizationImportSingleScene::create();
    if (screen)
        screen->addedFlag = added;
    vqAppEntryFactories::PushOrTell(screen ? CEasyScene::SceneHolding(screen) : nullptr,
                                    GetRscString("@organization_add_single_teacher", ""));
}

// Same meaning of the flag as in the single import, but this screen's field is called
// importedFlag.
void OpenTeacherSheetImport(const vqOrgChangedFlag& added) {
    vqNewOrganizationImportMultiScene* screen = vqNewOrganizationImportMultiScene::create();
    if (screen)
        screen->importedFlag = added;
    vqAppEntryFactories::PushOrTell(screen ? CEasyScene::SceneHolding(screen) : nullptr,
                                    GetRscString("@organization_add_teacher_sheet", ""));
}

// departId must not be null, since its value is read here before the picker opens. With 5 in it,
// the picker starts at 5 with 5 selected, and resultId keeps the address for the new choice. No
// changed flag is involved.
void OpenDepartmentChoiceOfOne(int* departId) {
    vqNewOrganizationChangeDepartmentScene* picker = vqNewOrganizationChangeDepartmentScene::create();
    if (picker) {
        picker->mode = vqNewOrganizationChangeDepartmentScene::kChooseOne;
        picker->initialId = *departId;
        picker->selectedId = *departId;
        picker->resultId = departId;
    }
    vqAppEntryFactories::PushOrTell(picker ? CEasyScene::SceneHolding(picker) : nullptr,
                                    GetRscString("@organization_department_picker", ""));
}

}  // namespace vqOrgScreens
