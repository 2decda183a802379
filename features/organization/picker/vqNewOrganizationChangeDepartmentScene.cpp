/*
 * Walks through the department tree one level at a time and lets the user tick departments, for
 * one of three uses: choosing one, choosing several, or moving a department under a new parent.
 * path holds the ids of the levels entered; an empty path means the top, where the root is the
 * only row. showTop and showLevel look the tree up anew in the session services and pass the
 * result to showRows, which rebuilds every row. Confirming writes the result for the opener or
 * posts the move, after which the reply reloads the tree and closes down to the organisation home.
 */
#include "features/organization/picker/vqNewOrganizationChangeDepartmentScene.h"

#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/organization/home/vqNewOrganizationHomeScene.h"
#include "features/organization/records/vqOrgPlatform.h"
#include "features/organization/vqOrgWidgets.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqSessionInfoServices.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>

using namespace cocos2d;
using vqOrgWidgets::IdOf;
using vqOrgWidgets::IdValue;

namespace {

// The rows of the layout that are never shown; "Panel_53" is the one copied for every department.
constexpr const char* kUnusedRows[] = {"Panel_15", "Panel_26", "Panel_43", "Panel_13", "Panel_30"};
// Ids 0 and 1 name the organisation's root.
constexpr int kRoot = 0;

}  // namespace

vqNewOrganizationChangeDepartmentScene* vqNewOrganizationChangeDepartmentScene::create() {
    auto* screen = new vqNewOrganizationChangeDepartmentScene();
    if (!screen->init()) {
        // The destructor releases rowTemplate if init had already taken it out.
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

vqNewOrganizationChangeDepartmentScene::~vqNewOrganizationChangeDepartmentScene() {
    CC_SAFE_RELEASE(rowTemplate);
}

bool vqNewOrganizationChangeDepartmentScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    list = FindChildAs<CLCListView>(root, "ListView_12");
    rowTemplate = list ? CLCBase::TakeOut(list->FindRow("Panel_53")) : nullptr;
    // rowTemplate is null when the list is missing, so this one test covers both. Every row is a
    // clone of the template, which is why showRows and onTick use the check box without a null
    // check.
    if (!rowTemplate || !FindChildAs<CLCCheckButton>(rowTemplate, "CheckBox_22") ||
        !rowTemplate->FindByName("Button_37") || !FindChildAs<CLCText>(rowTemplate, "Label_54")) {
        CCLog("organisation: %s lacks its widgets", kLayout);
        return false;
    }
    for (const char* name : kUnusedRows) {
        if (CLCBase* unused = CLCBase::TakeOut(list->FindRow(name)))
            unused->release();
    }
    vqOrgWidgets::BindClick(root, "back", this, event_selector(vqNewOrganizationChangeDepartmentScene::onBack),
                            nullptr);
    vqOrgWidgets::BindClick(root, "Button_112", this,
                            event_selector(vqNewOrganizationChangeDepartmentScene::onConfirm), nullptr);
    return true;
}

// Copies the ids as the starting ticks and keeps the pointer, which onConfirm writes through; the
// vector must therefore outlive the screen. Null means no ticks and no result.
void vqNewOrganizationChangeDepartmentScene::setChosenDepartments(std::vector<int>* ids) {
    resultIds = ids;
    chosenIds = ids ? *ids : std::vector<int>();
}

void vqNewOrganizationChangeDepartmentScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (!first)
        return;
    vqSessionDepartment top;
    if (GetSessionInfoServices().FindDepartment(kRoot, &top)) {
        showTop();
        return;
    }
    // Without a tree the picker asks for it and shows the top level once it came.
    retain();
    // The answer may come after the screen was closed. The retain above keeps the object alive for
    // the callback, the getParent test keeps a closed screen from being filled, and the release at
    // the end pairs with the retain.
    GetSessionInfoServices().LoadDepartmentTree([this] {
        if (getParent())
            showTop();
        release();
    });
}

// Shows the root itself as a single row, so it can be ticked like any department; its button leads
// to the first level below.
void vqNewOrganizationChangeDepartmentScene::showTop() {
    path.clear();
    vqSessionDepartment top;
    if (!GetSessionInfoServices().FindDepartment(kRoot, &top)) {
        tellGone();
        return;
    }
    // showRows needs only the id and the name, so the children of this local copy are dropped
    // before it is copied into the list.
    top.children.clear();
    showRows({top});
}

// Shows the children of a department, not the department itself.
void vqNewOrganizationChangeDepartmentScene::showLevel(int departId) {
    vqSessionDepartment department;
    if (!GetSessionInfoServices().FindDepartment(departId, &department)) {
        tellGone();
        return;
    }
    // keyBackClicked calls in with an id that is already last in path, and that must not be added
    // twice. From {1, 4, 9}, going back leaves {1, 4} and shows 4 with the path unchanged.
    if (path.empty() || path.back() != departId)
        path.push_back(departId);
    showRows(department.children);
}

void vqNewOrganizationChangeDepartmentScene::showRows(const std::vector<vqSessionDepartment>& departments) {
    list->listView->RemoveAllCells();
    // rows holds plain pointers to the cells just removed, so it has to be emptied along with
    // them.
    rows.clear();
    // A tick made on another level is forgotten.
    selectedId = initialId;
    for (const vqSessionDepartment& department : departments) {
        CLCBase* row = CLCBase::Clone(rowTemplate);
        if (!row)
            continue;
        row->setVisible(true);
        // The id is stored in the pointer value itself; ShownIds and RowOf read it back with IdOf.
        row->setUserData(IdValue(department.id));
        auto* box = FindChildAs<CLCCheckButton>(row, "CheckBox_22");
        box->manualCheck = true;
        // chosenIds lasts across levels, so several ticks can come from different branches, while
        // a single choice starts from initialId on each level.
        box->checked = mode == kChooseSeveral
                           ? std::find(chosenIds.begin(), chosenIds.end(), department.id) != chosenIds.end()
                           : department.id == selectedId;
        box->UpdateState();
        box->event.SetHandler(this, event_selector(vqNewOrganizationChangeDepartmentScene::onTick),
                              IdValue(department.id));
        vqOrgWidgets::BindClick(row, "Button_37", this,
                                event_selector(vqNewOrganizationChangeDepartmentScene::onEnterDepartment),
                                IdValue(department.id));
        vqOrgWidgets::SetText(row, "Label_54", department.name);
        list->AddItem(row, -1);
        rows.push_back(row);
    }
    list->Relayout(0);
}

std::vector<int> vqNewOrganizationChangeDepartmentScene::ShownIds() const {
    std::vector<int> ids;
    for (CLCBase* row : rows)
        ids.push_back(IdOf(row->getUserData()));
    return ids;
}

// Finds rows of the level now shown only; a department on another level gives nullptr.
CLCBase* vqNewOrganizationChangeDepartmentScene::RowOf(int departId) const {
    for (CLCBase* row : rows) {
        if (IdOf(row->getUserData()) == departId)
            return row;
    }
    return nullptr;
}

bool vqNewOrganizationChangeDepartmentScene::onEnterDepartment(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    const int departId = IdOf(userData);
    vqSessionDepartment department;
    // Looked up again on each tap, as the tree may have changed since the row was made.
    if (!GetSessionInfoServices().FindDepartment(departId, &department)) {
        tellGone();
        return true;
    }
    if (department.children.empty()) {
        vqOrgWidgets::ShowOkBox("@organization_department_no_child");
        return true;
    }
    // Keeps the user out of the department being moved, so none of its descendants can be ticked
    // as its new parent. The department itself is refused in onConfirm.
    if (mode != kChooseOne && movedDepartId != 0 && departId == movedDepartId) {
        vqOrgWidgets::ShowOkBox("@organization_department_no_self");
        return true;
    }
    showLevel(departId);
    return true;
}

// With manualCheck set, box->checked still holds the state before the tap, and the handler changes
// it.
bool vqNewOrganizationChangeDepartmentScene::onTick(int id, void* sender, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    const int departId = IdOf(userData);
    auto* box = static_cast<CLCCheckButton*>(static_cast<CLCBase*>(sender));
    if (mode == kChooseSeveral) {
        // Adds or removes by lookup, so an id is never listed twice: with {2, 6}, a tap on the
        // ticked 2 leaves {6}, and another gives {6, 2}.
        const auto known = std::find(chosenIds.begin(), chosenIds.end(), departId);
        if (box->checked && known != chosenIds.end())
            chosenIds.erase(known);
        else if (!box->checked && known == chosenIds.end())
            chosenIds.push_back(departId);
        box->checked = !box->checked;
        box->UpdateState();
        return true;
    }
    // In the single-choice modes a ticked box stays ticked; only ticking another row changes the
    // choice.
    if (box->checked)
        return true;
    for (CLCBase* row : rows) {
        auto* other = FindChildAs<CLCCheckButton>(row, "CheckBox_22");
        other->checked = false;
        other->UpdateState();
    }
    box->checked = true;
    box->UpdateState();
    selectedId = departId;
    return true;
}

// Serves the back key and the back button alike: one level up, or out of the screen at the top.
// Nothing is written to the opener's results.
void vqNewOrganizationChangeDepartmentScene::keyBackClicked() {
    if (path.empty()) {
        CCDirector::sharedDirector()->popScene();
        return;
    }
    path.pop_back();
    if (path.empty())
        showTop();
    else
        showLevel(path.back());
}

bool vqNewOrganizationChangeDepartmentScene::onBack(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        keyBackClicked();
    return true;
}

// moving blocks a second confirm while a move is on its way.
bool vqNewOrganizationChangeDepartmentScene::onConfirm(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || moving)
        return true;
    // Comes before the selectedId tests, since this mode does not use selectedId. An empty choice
    // is handed back as well.
    if (mode == kChooseSeveral) {
        if (resultIds)
            *resultIds = chosenIds;
        CCDirector::sharedDirector()->popScene();
        return true;
    }
    // Nothing was changed, so the screen closes without writing a result or sending a request.
    if (selectedId == initialId) {
        CCDirector::sharedDirector()->popScene();
        return true;
    }
    if (mode == kChooseOne) {
        if (resultId)
            *resultId = selectedId;
        CCDirector::sharedDirector()->popScene();
        return true;
    }
    // A department cannot become its own parent. Together with the check in onEnterDepartment this
    // keeps the move from making a loop in the tree.
    if (selectedId == movedDepartId) {
        vqOrgWidgets::ShowOkBox("@organization_department_no_self_child");
        return true;
    }
    CVQHttpClient* client = vqOrgPlatform::ApiClient();
    vqHttpParams params;
    params.addInt("school_id", vqOrgPlatform::CurrentSchoolId());
    params.addInt("depart_id", movedDepartId);
    params.addInt("parent_id", selectedId);
    params.addInt("branch", 1);
    if (!client || !client->PostForm("/platform/school/setdepartparent", this,
                                     httpresponse_selector(vqNewOrganizationChangeDepartmentScene::OnMoveReply),
                                     nullptr, true, &params))
        return true;
    // Set only once the request was accepted; after a failed start the confirm button still works.
    moving = true;
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
    return true;
}

void vqNewOrganizationChangeDepartmentScene::OnMoveReply(int status, vqHttpResponse* response, void*) {
    // Cleared before the reply is checked, so that after a failure the user can choose again and
    // retry.
    moving = false;
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply)
        return;
    // The reply carries the new tree. If it cannot be taken over, the picker stays open and no
    // flag is marked.
    if (!vqOrgPlatform::ReloadTreeFrom(reply)) {
        vqOrgWidgets::ShowOkBox("@organization_department_name_fail");
        return;
    }
    MarkChanged(changedFlag);
    closeToHome();
}

// Closes the screens above the nearest organisation home, which reloads.
void vqNewOrganizationChangeDepartmentScene::closeToHome() {
    CCDirector* director = CCDirector::sharedDirector();
    // Searches from the top of the stack down, so the nearest home wins. Index 0 is left to the
    // fallback below the loop.
    for (int level = director->getSceneStackCount() - 1; level > 0; --level) {
        CCScene* scene = director->getSceneStackLevelScene(level);
        // The screen is found through the scene's user object, and the cast gives null for any
        // other kind of screen.
        if (auto* home = scene ? dynamic_cast<vqNewOrganizationHomeScene*>(scene->getUserObject()) : nullptr) {
            MarkChanged(home->GetChangedFlag());
            // The argument is the number of scenes to keep: a home at index 2 needs 3, which
            // leaves indexes 0 to 2.
            director->popToSceneStackLevel(level + 1);
            return;
        }
    }
    // With no home found above the bottom scene, only that scene remains.
    director->popToSceneStackLevel(1);
}

// Used when a department is no longer in the tree: there is nothing left to show, so the picker
// closes with a message.
void vqNewOrganizationChangeDepartmentScene::tellGone() {
    vqOrgWidgets::ShowOkBox("@organization_department_name_fail");
    CCDirector::sharedDirector()->popScene();
}
