/*
 * Lists the direct sub-departments of departId, one cloned row each, between a header and an add
 * row. The rows are drawn from the session's department tree, so the tree has to be reloaded
 * before build() runs. Screens opened from here get the flag `changed`, which onEnter takes on
 * return to rebuild and to tell the list below and the opener. Deleting runs from a question to a
 * request and its reply, with an SMS check in between when the platform asks for one.
 */
#include "features/organization/detail/vqNewOrganizationChildDepartmentScene.h"

#include "app/public/vqAppEntry.h"
#include "app/public/vqSchoolMgrContext.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/organization/records/vqOrgPlatform.h"
#include "features/organization/vqOrgScreens.h"
#include "features/organization/vqOrgWidgets.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqLoginServices.h"
#include "runtime/vqSessionInfoServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"

#include <string>

using namespace cocos2d;
using vqOrgWidgets::IdOf;
using vqOrgWidgets::IdValue;

namespace {

// The "result" of a delete reply that calls for the SMS check; the code below is the one
// onSmsVerified accepts.
constexpr int kSmsCheckNeeded = 414000;
constexpr int kSmsCheckPassed = 1001;

bool FullManagement() {
    return vqSchoolMgrContext::getInstance().IsFullManagement();
}

std::string Formatted(const char* key, int value) {
    std::string text;
    FormatRscString(&text, key, value);
    return text;
}

}  // namespace

vqNewOrganizationChildDepartmentScene* vqNewOrganizationChildDepartmentScene::create() {
    auto* screen = new vqNewOrganizationChildDepartmentScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

vqNewOrganizationChildDepartmentScene::~vqNewOrganizationChildDepartmentScene() {
    CC_SAFE_RELEASE(header);
    CC_SAFE_RELEASE(rowTemplate);
    CC_SAFE_RELEASE(addRow);
}

bool vqNewOrganizationChildDepartmentScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    list = FindChildAs<CLCListView>(root, "ListView_30");
    header = list ? CLCBase::TakeOut(list->FindRow("Panel_46")) : nullptr;
    rowTemplate = list ? CLCBase::TakeOut(list->FindRow("Panel_23")) : nullptr;
    addRow = list ? CLCBase::TakeOut(list->FindRow("Panel_13")) : nullptr;
    // The two panels are checked in the template because build() uses them in every clone without
    // a null check.
    if (!header || !rowTemplate || !addRow || !rowTemplate->FindByName("Panel_36") ||
        !rowTemplate->FindByName("Panel_35") || !addRow->FindByName("Button_14")) {
        CCLog("organisation: %s lacks its widgets", kLayout);
        return false;
    }
    // This row is not used. TakeOut hands over a reference and no member keeps it, so it is
    // released at once.
    if (CLCBase* unused = CLCBase::TakeOut(list->FindRow("Panel_30")))
        unused->release();
    vqOrgWidgets::BindClick(root, "back", this, event_selector(vqNewOrganizationChildDepartmentScene::onBack),
                            nullptr);
    vqOrgWidgets::BindClick(addRow, "Button_14", this, event_selector(vqNewOrganizationChildDepartmentScene::onAdd),
                            nullptr);
    return true;
}

void vqNewOrganizationChildDepartmentScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (first) {
        // departId is set by the opener after create(), so whatever depends on it waits for the
        // first showing instead of init.
        vqSessionDepartment department;
        const bool known = GetSessionInfoServices().FindDepartment(departId, &department);
        // Adding needs full management and a known department above the deepest level, since a new
        // child lies one level further down. onAdd tests the right again but not the level, so
        // this line alone keeps the depth limit.
        vqOrgWidgets::SetVisible(addRow, "Button_14",
                                 FullManagement() && known && department.level < kDeepestLevel);
        build();
        return;
    }
    // Without a change the rows stay as they are.
    if (!TakeChanged(changed))
        return;
    MarkChanged(parentListChanged);
    MarkChanged(openerChanged);
    build();
}

void vqNewOrganizationChildDepartmentScene::build() {
    // The header and the add row outlive this call through the references the screen holds, so the
    // same two objects are added again on each build.
    list->listView->RemoveAllCells();
    header->setVisible(true);
    list->AddItem(header, -1);
    vqSessionDepartment department;
    // A department the session no longer knows gives a list of only the header and the add row.
    if (GetSessionInfoServices().FindDepartment(departId, &department)) {
        for (const vqSessionDepartment& child : department.children) {
            CLCBase* row = CLCBase::Clone(rowTemplate);
            if (!row)
                continue;
            row->setVisible(true);
            // The row carries its department's id as user data; ShownIds and RowOf read it back
            // with IdOf.
            row->setUserData(IdValue(child.id));
            vqSessionDepartment withChildren;
            // The number of sub-departments comes from the child's own record, looked up by its
            // id. A child with three of them shows 3; one that isn't found shows 0.
            const int subCount = GetSessionInfoServices().FindDepartment(child.id, &withChildren)
                                     ? static_cast<int>(withChildren.children.size())
                                     : 0;
            // The same id goes to the four buttons, whose handlers receive it as userData and so
            // need no search for their row.
            void* id = IdValue(child.id);
            vqOrgWidgets::SetText(row, "Label_24", child.name);
            CLCBase* subs = row->FindByName("Panel_36");
            CLCBase* people = row->FindByName("Panel_35");
            vqOrgWidgets::SetText(subs, "Label_26", Formatted("@organization_label_count2", subCount));
            vqOrgWidgets::SetText(people, "Label_25", Formatted("@organization_label_count", child.userCount));
            vqOrgWidgets::BindClick(subs, "Button_32", this,
                                    event_selector(vqNewOrganizationChildDepartmentScene::onSubDepartments), id);
            vqOrgWidgets::BindClick(people, "Button_31", this,
                                    event_selector(vqNewOrganizationChildDepartmentScene::onMembers), id);
            vqOrgWidgets::BindClick(row, "Button_79", this,
                                    event_selector(vqNewOrganizationChildDepartmentScene::onDetail), id);
            vqOrgWidgets::BindClick(row, "Button_80", this,
                                    event_selector(vqNewOrganizationChildDepartmentScene::onDelete), id);
            vqOrgWidgets::SetVisible(row, "Button_80", FullManagement());
            list->AddItem(row, -1);
        }
    }
    addRow->setVisible(true);
    list->AddItem(addRow, -1);
    list->Relayout(0);
}

std::vector<int> vqNewOrganizationChildDepartmentScene::ShownIds() const {
    std::vector<int> ids;
    for (int i = 0; i < list->GetCellCount(); ++i) {
        auto* row = dynamic_cast<CLCBase*>(list->GetItemAt(i));
        // The header and the add row are no departments and are given no id, so they are left out.
        // The ids come in the order shown.
        if (row && row != header && row != addRow)
            ids.push_back(IdOf(row->getUserData()));
    }
    return ids;
}

CLCBase* vqNewOrganizationChildDepartmentScene::RowOf(int id) const {
    for (int i = 0; i < list->GetCellCount(); ++i) {
        auto* row = dynamic_cast<CLCBase*>(list->GetItemAt(i));
        if (row && row != header && row != addRow && IdOf(row->getUserData()) == id)
            return row;
    }
    // Null tells the caller that no row shows this department.
    return nullptr;
}

bool vqNewOrganizationChildDepartmentScene::onSubDepartments(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    auto* nested = vqNewOrganizationChildDepartmentScene::create();
    if (nested) {
        nested->departId = IdOf(userData);
        // The nested list shares the opener's flag directly, but its parentListChanged is this
        // list's `changed`. A delete made there thus rebuilds this list on return, and onEnter
        // passes the mark on to the list below, one level at a time.
        nested->openerChanged = openerChanged;
        nested->parentListChanged = changed;
    }
    vqAppEntryFactories::PushOrTell(nested ? CEasyScene::SceneHolding(nested) : nullptr,
                                    GetRscString("@organization_sub_departments", ""));
    return true;
}

bool vqNewOrganizationChildDepartmentScene::onMembers(int id, void*, void*, void* userData) {
    vqSessionDepartment department;
    // The department is looked up at the click, so the member list gets the current name, and a
    // row whose department is gone does nothing.
    if (id == vqEvents::kClicked && GetSessionInfoServices().FindDepartment(IdOf(userData), &department))
        vqOrgScreens::OpenMemberList(department.id, department.name, changed);
    return true;
}

bool vqNewOrganizationChildDepartmentScene::onDetail(int id, void*, void*, void* userData) {
    if (id == vqEvents::kClicked)
        vqOrgScreens::OpenDepartmentDetail(IdOf(userData), changed);
    return true;
}

bool vqNewOrganizationChildDepartmentScene::onAdd(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked && FullManagement())
        vqOrgScreens::OpenNewDepartment(departId, changed);
    return true;
}

bool vqNewOrganizationChildDepartmentScene::onDelete(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked || !FullManagement())
        return true;
    // The answer handler isn't given the row's id, so it is kept here until the user has answered.
    deleteId = IdOf(userData);
    GetDialogServices().ShowMessageBoxFor(GetMsgString("@organization_group_delete", ""),
                                          {{"@btntxt_ok", vqAnswers::kOk}, {"@btntxt_cancel", vqAnswers::kCancel}},
                                          this, msgbox_selector(vqNewOrganizationChildDepartmentScene::onDeleteAnswer));
    return true;
}

void vqNewOrganizationChildDepartmentScene::onDeleteAnswer(int, int buttonId, void*, void*) {
    if (buttonId == vqAnswers::kOk)
        sendDelete();
}

// Deletes the department in deleteId, which onDelete or onSmsVerified must have set before.
void vqNewOrganizationChildDepartmentScene::sendDelete() {
    CVQHttpClient* client = vqOrgPlatform::ApiClient();
    const std::string url = "/platform/school/deldepart?school_id=" +
                            std::to_string(vqOrgPlatform::CurrentSchoolId()) +
                            "&depart_id=" + std::to_string(deleteId) + "&branch=1";
    if (client && client->Request(url.c_str(), this,
                                  httpresponse_selector(vqNewOrganizationChildDepartmentScene::OnDeleteReply), nullptr))
        GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
}

void vqNewOrganizationChildDepartmentScene::OnDeleteReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = vqOrgPlatform::ParsedReply(status, response);
    // No reply and a reply without "result" both give -1, so only an explicit 0 counts as deleted.
    const int result = reply ? reply->getInt("result", -1) : -1;
    if (reply && result == kSmsCheckNeeded) {
        // The id travels with the check as its user value and comes back to onSmsVerified, which
        // doesn't depend on what deleteId holds by then.
        GetLoginServices().PushSmsDeviceCheck(
            this, smscheck_selector(vqNewOrganizationChildDepartmentScene::onSmsVerified), deleteId);
        return;
    }
    // The tree is reloaded only after a result of 0, and before build() reads it. If the reload
    // fails, the old rows stay and no flag is marked.
    if (result != 0 || !vqOrgPlatform::ReloadTreeFrom(reply)) {
        vqOrgPlatform::ShowFailure(status, response);
        return;
    }
    // The list below rebuilds too when it is shown again: its rows named the old tree.
    MarkChanged(openerChanged);
    MarkChanged(parentListChanged);
    // This screen is already showing, so no onEnter will follow to rebuild it; hence the direct
    // call.
    build();
}

// The same sub-department is deleted once the platform accepted the manager's code.
void vqNewOrganizationChildDepartmentScene::onSmsVerified(int code, int userValue) {
    // Any other code ends the attempt without a delete, and the row stays in the list.
    if (code != kSmsCheckPassed)
        return;
    deleteId = userValue;
    sendDelete();
}

bool vqNewOrganizationChildDepartmentScene::onBack(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}
