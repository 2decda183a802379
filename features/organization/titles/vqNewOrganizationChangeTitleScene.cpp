#include "features/organization/titles/vqNewOrganizationChangeTitleScene.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "features/organization/titles/vqOrgTitles.h"
#include "features/organization/vqOrgWidgets.h"
#include "runtime/vqEventIds.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"

using namespace cocos2d;
using vqOrgWidgets::IdOf;
using vqOrgWidgets::IdValue;

vqNewOrganizationChangeTitleScene* vqNewOrganizationChangeTitleScene::create() {
    auto* screen = new vqNewOrganizationChangeTitleScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

vqNewOrganizationChangeTitleScene::~vqNewOrganizationChangeTitleScene() {
    CC_SAFE_RELEASE(rowTemplate);
}

bool vqNewOrganizationChangeTitleScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    titleList = FindChildAs<CLCListView>(root, "ListView_12");
    rowTemplate = titleList ? CLCBase::TakeOut(titleList->FindRow("Panel_23")) : nullptr;
    if (!rowTemplate || !rowTemplate->FindByName("Label_24") ||
        !FindChildAs<CLCCheckButton>(rowTemplate, "CheckBox_25")) {
        CCLog("organisation: %s lacks its widgets", kLayout);
        return false;
    }
    // The layout's other rows (headers, the add row, the gap) have no use in a picker.
    for (const char* unused : {"Panel_15", "Panel_26", "Panel_13", "Panel_30"}) {
        if (CLCBase* row = CLCBase::TakeOut(titleList->FindRow(unused)))
            row->release();
    }
    vqOrgWidgets::BindClick(root, "back", this, event_selector(vqNewOrganizationChangeTitleScene::onBack), nullptr);
    vqOrgWidgets::BindClick(root, "Button_112", this, event_selector(vqNewOrganizationChangeTitleScene::onConfirm),
                            nullptr);
    return true;
}

void vqNewOrganizationChangeTitleScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (first)
        fill();
}

void vqNewOrganizationChangeTitleScene::fill() {
    if (selectedTitleId == 0 && titleIdOut)
        selectedTitleId = *titleIdOut;
    titleList->listView->RemoveAllCells();
    titleRows.clear();
    for (const vqSessionDepartmentRole& title : vqOrgTitles::Listed()) {
        CLCBase* row = CLCBase::Clone(rowTemplate);
        if (!row)
            continue;
        row->setVisible(true);
        row->setUserData(IdValue(title.id));
        vqOrgWidgets::SetText(row, "Label_24", title.name);
        vqOrgWidgets::SetVisible(row, "Label_1", false);
        auto* box = FindChildAs<CLCCheckButton>(row, "CheckBox_25");
        box->manualCheck = true;
        box->checked = title.id == selectedTitleId;
        box->UpdateState();
        box->event.SetHandler(this, event_selector(vqNewOrganizationChangeTitleScene::onCheck), row);
        titleRows.push_back(row);
        titleList->AddItem(row, -1);
    }
    titleList->Relayout(0);
}

bool vqNewOrganizationChangeTitleScene::onCheck(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    auto* chosen = static_cast<CLCBase*>(userData);
    const int titleId = IdOf(chosen->getUserData());
    if (titleId == selectedTitleId)
        return true;
    for (CLCBase* row : titleRows) {
        auto* box = FindChildAs<CLCCheckButton>(row, "CheckBox_25");
        box->checked = row == chosen;
        box->UpdateState();
    }
    selectedTitleId = titleId;
    return true;
}

bool vqNewOrganizationChangeTitleScene::onConfirm(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    if (titleIdOut)
        *titleIdOut = selectedTitleId;
    CCDirector::sharedDirector()->popScene();
    return true;
}

bool vqNewOrganizationChangeTitleScene::onBack(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}
