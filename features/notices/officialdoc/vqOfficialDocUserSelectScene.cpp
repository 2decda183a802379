/*
 * Shows an institution's members and moves the administrator's check to the one tapped. Select
 * moves the check at once and sends the request; OnSetAdminReply either confirms the change or
 * puts the check back, and closing the confirmation hands the result to the manager and leaves.
 * checkedIndex is what the screen shows, adminIndex what the server last agreed to, and they
 * differ only while a request is running. The creator must set instType, instId and adminUserId
 * between create() and the first onEnter, which builds the list.
 */
#include "features/notices/officialdoc/vqOfficialDocUserSelectScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/notices/officialdoc/vqOfficialDocManagerScene.h"
#include "features/notices/officialdoc/vqOfficialDocSceneTools.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>
#include <cstdio>

using namespace cocos2d;
using namespace vqOfficialDocSceneTools;

namespace {

constexpr const char* kOkText = "@msg_officialdoc_admin_ok";

void Remove(CCNode* node) {
    if (node)
        node->removeFromParent();
}

}  // namespace

vqOfficialDocUserSelectScene* vqOfficialDocUserSelectScene::create() {
    auto* screen = new vqOfficialDocUserSelectScene();
    // A scene whose init fails is released right here, so the caller gets either null or an
    // autoreleased scene.
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

vqOfficialDocUserSelectScene::~vqOfficialDocUserSelectScene() {
    // A reply arriving after this point would call back into a destroyed scene, so open requests
    // are cancelled first.
    if (CVQHttpClient* client = ApiClient())
        client->CancelRequestsOf(this);
    if (cellTemplate)
        cellTemplate->release();
}

bool vqOfficialDocUserSelectScene::init() {
    // Both pointers are borrowed and never released here: the member list and the manager must
    // outlive this scene. The parameters are untyped, so the casts must match exactly what the
    // manager stored.
    members = static_cast<const std::vector<vqPickerUserInfo>*>(
        GetGlobalParam(vqOfficialDocManagerScene::kMembersParam));
    manager =
        static_cast<vqOfficialDocManagerScene*>(GetGlobalParam(vqOfficialDocManagerScene::kManagerParam));
    if (!members || !manager || !CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* back = CLCBase::AsControl(FindControl("return"));
    if (!back)
        return false;
    back->event.SetHandler(this, event_selector(vqOfficialDocUserSelectScene::OnBackButton), nullptr);
    // The upload button may be missing from the layout, while the back button above is required.
    if (CLCBase* upload = CLCBase::AsControl(FindControl("upload")))
        upload->setVisible(false);
    if (auto* title = dynamic_cast<CLCText*>(FindControl("top_z")))
        title->SetText(GetRscString("@officialdoc_admin_title", ""));
    return true;
}

void vqOfficialDocUserSelectScene::onEnter() {
    // Asked before the base onEnter, which may change the answer. The list is built on the first
    // entry only, so coming back to the scene does not add the members twice.
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (first && !MakeList())
        ShowNotice("@msg_officialdoc_main_nomember");
}

bool vqOfficialDocUserSelectScene::MakeList() {
    cellTemplate = CLCBase::TakeOut(CLCBase::AsControl(FindControl("button_friend")));
    CCNode* space = FindControl("panel_space");
    CCNode* header = FindControl("button_new_friends1");
    if (!cellTemplate || !space || !header || !rootControl)
        return false;
    // The list also takes over the header's height: a space of 800 and a header of 100 give 900.
    // Both have to be measured before the loop below removes them.
    const CCSize area(space->getContentSize().width,
                      space->getContentSize().height + header->getContentSize().height);
    for (const char* unused : {"panel_space", "button_new_friends1", "enlarge", "stars", "all", "A"})
        Remove(FindControl(unused));
    list = CLCListView::create();
    if (!list || !list->InitList(1, 0, "member_list", CCPointZero, area))
        return false;
    list->setAnchorPoint(CCPointZero);
    rootControl->addChild(list);
    for (size_t i = 0; i < members->size(); ++i) {
        const int userId = (*members)[i].userId;
        CLCBase* cell = CLCBase::Clone(cellTemplate);
        if (!cell)
            continue;
        // The check box takes no touches of its own, so a tap on it counts as a tap on the cell.
        if (CLCBase* check = cell->FindByName("Choice"))
            check->touchEnabledAfterBuild = false;
        if (auto* name = dynamic_cast<CLCText*>(cell->FindByName("_UserNickName")))
            name->SetNickName(userId, false, "%s");
        if (auto* picture = dynamic_cast<CLCImage*>(cell->FindByName("_userImage")))
            picture->SetUserLogo(userId, false);
        // The cell's own place in cells, read before it is added: the first gets 0. OnCellClicked
        // turns it back into an int.
        cell->event.SetHandler(this, event_selector(vqOfficialDocUserSelectScene::OnCellClicked),
                               AsData(static_cast<int>(cells.size())));
        if (userId == adminUserId)
            adminIndex = static_cast<int>(cells.size());
        cells.push_back(cell);
        list->listView->AddNode(cell);
    }
    // adminIndex is still -1 when the administrator is not among the members; SetChecked ignores
    // that and no check is shown.
    SetChecked(adminIndex, true);
    checkedIndex = adminIndex;
    list->listView->Reload();
    return !cells.empty();
}

void vqOfficialDocUserSelectScene::SetChecked(int index, bool on) {
    if (index < 0 || index >= static_cast<int>(cells.size()))
        return;
    if (auto* check = dynamic_cast<CLCCheckButton*>(cells[static_cast<size_t>(index)]->FindByName("Choice")))
        check->SetChecked(on);
}

bool vqOfficialDocUserSelectScene::OnCellClicked(int id, void*, void*, void* index) {
    if (id != vqEvents::kClicked)
        return false;
    Select(AsInt(index));
    return true;
}

void vqOfficialDocUserSelectScene::Select(int index) {
    // One change at a time: taps while the server decides do nothing.
    if (sending || index < 0 || index >= static_cast<int>(cells.size()))
        return;
    // A tap on the member already checked needs no request. It shows the same confirmation as a
    // successful change, and closing it leaves the scene.
    if (index == checkedIndex) {
        GetDialogServices().ShowMsgBox(kOkText, nullptr, kMsgBoxOk | kMsgBoxSuccessIcon, this,
                                       msgbox_selector(vqOfficialDocUserSelectScene::OnConfirmClosed));
        return;
    }
    CVQHttpClient* client = ApiClient();
    const int userId = (*members)[static_cast<size_t>(index)].userId;
    char path[128];
    std::snprintf(path, sizeof path, kSetAdminPath, instId, instType, userId);
    // Nothing has been changed yet, so a request that cannot start leaves the check as it was and
    // taps still work.
    if (!client ||
        !client->Request(path, this, httpresponse_selector(vqOfficialDocUserSelectScene::OnSetAdminReply),
                         AsData(index)))
        return;
    sending = true;
    // The check moves before the server answers, while adminIndex keeps the old place for the way
    // back. With administrator 2 and a tap on 5, a refusal switches 5 off and 2 on again.
    SetChecked(checkedIndex, false);
    SetChecked(index, true);
    checkedIndex = index;
    ShowWaiting();
}

void vqOfficialDocUserSelectScene::OnSetAdminReply(int status, vqHttpResponse* response, void* index) {
    // Cleared on success and failure alike, otherwise the list would ignore taps from then on.
    sending = false;
    HideWaiting();
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0)) {
        // The server keeps its administrator, and so does the screen.
        SetChecked(checkedIndex, false);
        SetChecked(adminIndex, true);
        checkedIndex = adminIndex;
        return;
    }
    // Takes the place the request was sent with, now that the server has accepted it;
    // OnConfirmClosed passes the user id on.
    adminIndex = AsInt(index);
    adminUserId = (*members)[static_cast<size_t>(adminIndex)].userId;
    GetDialogServices().ShowMsgBox(kOkText, nullptr, kMsgBoxOk | kMsgBoxSuccessIcon, this,
                                   msgbox_selector(vqOfficialDocUserSelectScene::OnConfirmClosed));
}

void vqOfficialDocUserSelectScene::OnConfirmClosed(int, int, void*, void*) {
    // Told before the scene is popped. After a tap on the current administrator this is the
    // unchanged id.
    manager->SetAdminUserId(adminUserId);
    CCDirector::sharedDirector()->popScene();
}

void vqOfficialDocUserSelectScene::keyBackClicked() {
    OnBackButton(vqEvents::kClicked, nullptr, nullptr, nullptr);
}

// Leaves without telling the manager anything; a choice is passed on only through OnConfirmClosed.
bool vqOfficialDocUserSelectScene::OnBackButton(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    CCDirector::sharedDirector()->popScene();
    return true;
}
