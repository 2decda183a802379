/*
 * Builds the menu from four rows taken out of the layout's list and puts them back in a fixed
 * order on the first showing. Either import button clears the shared flag `added` and hands it to
 * the import screen it opens. When the menu shows again, onEnter takes that flag and passes a set
 * one on to the opener's changedFlag.
 */
#include "features/organization/add/vqNewOrganizationNewUserScene.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "features/organization/vqOrgScreens.h"
#include "features/organization/vqOrgWidgets.h"
#include "runtime/vqEventIds.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"

using namespace cocos2d;

vqNewOrganizationNewUserScene* vqNewOrganizationNewUserScene::create() {
    auto* screen = new vqNewOrganizationNewUserScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

vqNewOrganizationNewUserScene::~vqNewOrganizationNewUserScene() {
    // TakeOut left this screen holding a reference to each row. After a failed init some rows are
    // still null, which the macro skips.
    for (CLCBase* row : {headRow, singleRow, sheetRow, hintRow})
        CC_SAFE_RELEASE(row);
}

bool vqNewOrganizationNewUserScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    list = FindChildAs<CLCListView>(root, "ListView_7");
    headRow = list ? CLCBase::TakeOut(list->FindRow("Panel_46")) : nullptr;
    singleRow = list ? CLCBase::TakeOut(list->FindRow("Panel_8")) : nullptr;
    sheetRow = list ? CLCBase::TakeOut(list->FindRow("Panel_9")) : nullptr;
    hintRow = list ? CLCBase::TakeOut(list->FindRow("Panel_20")) : nullptr;
    // Rows already taken out need no release on this path: create() drops the screen, and the
    // destructor lets them go.
    if (!headRow || !singleRow || !sheetRow || !hintRow) {
        CCLog("organisation: %s lacks its widgets", kLayout);
        return false;
    }
    vqOrgWidgets::BindClick(root, "back", this, event_selector(vqNewOrganizationNewUserScene::onBack), nullptr);
    vqOrgWidgets::BindClick(singleRow, "Button_17", this, event_selector(vqNewOrganizationNewUserScene::onSingle),
                            nullptr);
    vqOrgWidgets::BindClick(sheetRow, "Button_18", this, event_selector(vqNewOrganizationNewUserScene::onSheet),
                            nullptr);
    return true;
}

void vqNewOrganizationNewUserScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (!first) {
        // Taking the flag also clears it, so one import is reported to the opener once and not at
        // each later return.
        if (TakeChanged(added))
            MarkChanged(changedFlag);
        return;
    }
    // The layout's spare rows are not offered.
    list->listView->RemoveAllCells();
    for (CLCBase* row : {headRow, singleRow, sheetRow, hintRow}) {
        row->setVisible(true);
        list->AddItem(row, -1);
    }
    list->Relayout(0);
}

bool vqNewOrganizationNewUserScene::onBack(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}

bool vqNewOrganizationNewUserScene::onSingle(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked) {
        *added = false;
        vqOrgScreens::OpenSingleTeacherImport(added);
    }
    return true;
}

bool vqNewOrganizationNewUserScene::onSheet(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked) {
        *added = false;
        vqOrgScreens::OpenTeacherSheetImport(added);
    }
    return true;
}
