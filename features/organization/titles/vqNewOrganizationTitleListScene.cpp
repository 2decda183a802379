#include "features/organization/titles/vqNewOrganizationTitleListScene.h"

#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "features/classmgr/public/vqClassMgrPanels.h"
#include "features/organization/records/vqOrgPlatform.h"
#include "features/organization/titles/vqOrgTitles.h"
#include "features/organization/vqOrgEditPopup.h"
#include "features/organization/vqOrgWidgets.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;
using vqOrgWidgets::IdOf;
using vqOrgWidgets::IdValue;

namespace {

// What a change was: the text its failure shows.
enum Change { kNamed = 1, kDeleted = 2 };

}  // namespace

vqNewOrganizationTitleListScene* vqNewOrganizationTitleListScene::create() {
    auto* screen = new vqNewOrganizationTitleListScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqNewOrganizationTitleListScene::scene() {
    vqNewOrganizationTitleListScene* screen = create();
    return screen ? CEasyScene::SceneHolding(screen) : nullptr;
}

vqNewOrganizationTitleListScene::~vqNewOrganizationTitleListScene() {
    for (CLCBase* control : {headRow, rowTemplate, addRow, titlePopup})
        CC_SAFE_RELEASE(control);
}

bool vqNewOrganizationTitleListScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    titleList = FindChildAs<CLCListView>(root, "ListView_29");
    headRow = titleList ? CLCBase::TakeOut(titleList->FindRow("Panel_46")) : nullptr;
    rowTemplate = titleList ? CLCBase::TakeOut(titleList->FindRow("Panel_23_0")) : nullptr;
    addRow = titleList ? CLCBase::TakeOut(titleList->FindRow("Panel_13")) : nullptr;
    titlePopup = vqOrgEditPopup::Create(this, this, event_selector(vqNewOrganizationTitleListScene::onPopupButton));
    if (!headRow || !rowTemplate || !addRow || !titlePopup || !rowTemplate->FindByName("Label_24") ||
        !rowTemplate->FindByName("Button_14") || !rowTemplate->FindByName("Button_13")) {
        CCLog("organisation: %s lacks its widgets", kLayout);
        return false;
    }
    if (CLCBase* gap = CLCBase::TakeOut(titleList->FindRow("Panel_30")))
        gap->release();
    vqOrgWidgets::BindClick(root, "back", this, event_selector(vqNewOrganizationTitleListScene::onBack), nullptr);
    vqOrgWidgets::BindClick(addRow, "Button_14", this, event_selector(vqNewOrganizationTitleListScene::onAdd),
                            nullptr);
    return true;
}

void vqNewOrganizationTitleListScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (first)
        fill();
}

// A closed screen lets go of the replies that would call it.
void vqNewOrganizationTitleListScene::cleanup() {
    if (CVQHttpClient* client = vqOrgPlatform::ApiClient())
        client->CancelRequestsOf(this);
    CEasyScene::cleanup();
}

void vqNewOrganizationTitleListScene::fill() {
    titleList->listView->RemoveAllCells();
    titleRows.clear();
    for (CLCBase* fixed : {headRow, addRow}) {
        fixed->setVisible(true);
        titleList->AddItem(fixed, -1);
    }
    for (const vqSessionDepartmentRole& title : vqOrgTitles::Listed()) {
        CLCBase* row = CLCBase::Clone(rowTemplate);
        if (!row)
            continue;
        row->setVisible(true);
        row->setUserData(IdValue(title.id));
        vqOrgWidgets::SetText(row, "Label_24", title.name);
        vqOrgWidgets::BindClick(row, "Button_14", this, event_selector(vqNewOrganizationTitleListScene::onRename),
                                row);
        vqOrgWidgets::BindClick(row, "Button_13", this, event_selector(vqNewOrganizationTitleListScene::onDelete),
                                IdValue(title.id));
        titleRows.push_back(row);
        titleList->AddItem(row, -1);
    }
    titleList->Relayout(0);
}

void vqNewOrganizationTitleListScene::openPopup(bool rename, int titleId, const std::string& name) {
    renameMode = rename;
    renameTitleId = titleId;
    auto* field = FindChildAs<CLCEdit>(titlePopup, "TextField_29");
    field->SetText(name.c_str());
    vqClassMgrPanels::ShowPanel(titlePopup, true);
    field->Focus();
}

bool vqNewOrganizationTitleListScene::onAdd(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        openPopup(false, 0, "");
    return true;
}

bool vqNewOrganizationTitleListScene::onRename(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    auto* row = static_cast<CLCBase*>(userData);
    auto* label = FindChildAs<CLCText>(row, "Label_24");
    openPopup(true, IdOf(row->getUserData()), label ? label->text : "");
    return true;
}

bool vqNewOrganizationTitleListScene::onDelete(int id, void*, void*, void* userData) {
    if (id == vqEvents::kClicked)
        send("/platform/school/deltitle", false, IdOf(userData));
    return true;
}

bool vqNewOrganizationTitleListScene::onPopupButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    if (IdOf(userData) == vqOrgEditPopup::kCancel) {
        vqClassMgrPanels::ShowPanel(titlePopup, false);
        return true;
    }
    auto* field = FindChildAs<CLCEdit>(titlePopup, "TextField_29");
    const std::string typed = field->GetText() ? field->GetText() : "";
    if (typed.empty()) {
        field->Focus();
        vqOrgWidgets::ShowOkBox("@organization_title_name_empty");
        return true;
    }
    if (renameMode)
        send("/platform/school/settitlename", true, renameTitleId);
    else
        send("/platform/school/addtitle", true, 0);
    return true;
}

void vqNewOrganizationTitleListScene::send(const char* path, bool withName, int titleId) {
    CVQHttpClient* client = vqOrgPlatform::ApiClient();
    vqHttpParams params;
    params.addInt("school_id", vqOrgPlatform::CurrentSchoolId());
    if (withName) {
        const char* typed = FindChildAs<CLCEdit>(titlePopup, "TextField_29")->GetText();
        params.add("title_name", typed ? typed : "");
    }
    if (titleId != 0)
        params.addInt("title_id", titleId);
    if (client && client->PostForm(path, this, httpresponse_selector(vqNewOrganizationTitleListScene::OnChangeReply),
                                   IdValue(withName ? kNamed : kDeleted), true, &params))
        GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
}

void vqNewOrganizationTitleListScene::OnChangeReply(int status, vqHttpResponse* response, void* userData) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply)
        return;
    // A reply whose definition the tree does not take changed nothing here: the titles shown stay.
    if (!reply->getObject("data", false) || !vqOrgPlatform::ReloadTreeFrom(reply)) {
        vqOrgWidgets::ShowOkBox(IdOf(userData) == kNamed ? "@organization_title_name_fail"
                                                         : "@organization_title_delete_fail");
        return;
    }
    MarkChanged(changedFlag);
    vqClassMgrPanels::ShowPanel(titlePopup, false);
    fill();
}

bool vqNewOrganizationTitleListScene::onBack(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}
