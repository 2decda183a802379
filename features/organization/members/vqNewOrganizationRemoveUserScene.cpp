/*
 * Takes a teacher out of the school after a code sent by SMS was typed in. The rows are detached
 * from the layout at init and filled and listed at the first entry, when the member's id is known.
 * Asking for a code and confirming the removal are separate requests, each covered by a waiting
 * box that its reply hides. An acknowledged removal sets the caller's flag and pops the screen,
 * and the page below acts on that flag.
 */
#include "features/organization/members/vqNewOrganizationRemoveUserScene.h"

#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqCodeRequests.h"
#include "base/vqHttpParams.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/organization/records/vqOrgPlatform.h"
#include "features/organization/vqOrgWidgets.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqCodeCountdown.h"

#include <string>

using namespace cocos2d;

namespace {

// The order is both the order shown and the index into rows: "Panel_10_0" is the member, and
// kCodeRow must keep pointing at the row with the code's button and field.
constexpr const char* kRowNames[] = {"Panel_10_0", "Panel_50", "Panel_52"};
constexpr int kCodeRow = 2;
constexpr int kCheckPhoneNumber = 1;
constexpr const char* kReadyTitle = "@setup_modify_phoneno_verify_button";

}  // namespace

vqNewOrganizationRemoveUserScene* vqNewOrganizationRemoveUserScene::create() {
    auto* screen = new vqNewOrganizationRemoveUserScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

// Member and flag are filled in after init and before the first entry, which is why showRows, not
// init, reads userId.
CCScene* vqNewOrganizationRemoveUserScene::scene(int userId, const vqOrgChangedFlag& removedFlag) {
    vqNewOrganizationRemoveUserScene* screen = create();
    if (!screen)
        return nullptr;
    screen->userId = userId;
    screen->removedFlag = removedFlag;
    return CEasyScene::SceneHolding(screen);
}

// Each row holds the reference that came with TakeOut. Entries may be null when init stopped
// early.
vqNewOrganizationRemoveUserScene::~vqNewOrganizationRemoveUserScene() {
    for (CLCBase*& row : rows)
        CC_SAFE_RELEASE(row);
}

bool vqNewOrganizationRemoveUserScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    list = FindChildAs<CLCListView>(root, "ListView_49");
    // Without a list the loop does not run and the rows stay null, so the one check below covers
    // that case too.
    for (size_t i = 0; list && i < std::size(kRowNames); ++i)
        rows[i] = CLCBase::TakeOut(list->FindRow(kRowNames[i]));
    codeButton = rows[kCodeRow] ? FindChildAs<CLCButton>(rows[kCodeRow], "Button_17") : nullptr;
    codeField = rows[kCodeRow] ? FindChildAs<CLCEdit>(rows[kCodeRow], "TextField_14_0") : nullptr;
    // The button and the field exist only if the code row does, so passing this check proves all
    // three rows present; showRows relies on it.
    if (!list || !rows[0] || !rows[1] || !codeButton || !codeField || !root->FindByName("Button_53")) {
        CCLog("organisation: %s lacks its widgets", kLayout);
        return false;
    }
    vqOrgWidgets::BindClick(root, "back", this, event_selector(vqNewOrganizationRemoveUserScene::onBack), nullptr);
    vqOrgWidgets::BindClick(root, "Button_53", this, event_selector(vqNewOrganizationRemoveUserScene::onConfirm),
                            nullptr);
    codeButton->event.SetHandler(this, event_selector(vqNewOrganizationRemoveUserScene::onAskCode), nullptr);
    return true;
}

// Compares the text, not the pointer, so a caller's own copy of the name matches too.
CLCBase* vqNewOrganizationRemoveUserScene::GetRow(const char* name) const {
    for (size_t i = 0; i < std::size(kRowNames); ++i) {
        if (std::string(kRowNames[i]) == name)
            return rows[i];
    }
    return nullptr;
}

void vqNewOrganizationRemoveUserScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    // The rows go into the list once; filling it again on a return would add them a second time.
    if (first)
        showRows();
}

void vqNewOrganizationRemoveUserScene::onExit() {
    // A code reply after the screen went changes nothing.
    smsClient.Release();
    CEasyScene::onExit();
}

void vqNewOrganizationRemoveUserScene::showRows() {
    CLCBase* member = rows[0];
    if (auto* logo = FindChildAs<CLCImage>(member, "Image_12"))
        logo->SetUserLogo(userId, false);
    if (auto* name = FindChildAs<CLCText>(member, "Label_84"))
        name->SetNickName(userId, false, "%s");
    if (CLCBase* mark = member->FindByName("Image_74"))
        mark->removeFromParent();
    vqOrgWidgets::SetVisible(rows[kCodeRow], "Label_16", false);
    const char* loginName = vqApp::GetLoginName();
    // The code goes to the login name, so this is the number the manager sees; without a login
    // name the label is empty.
    vqOrgWidgets::SetText(rows[kCodeRow], "Label_14", loginName ? loginName : "");
    for (CLCBase* row : rows) {
        row->setVisible(true);
        list->AddItem(row, -1);
    }
    list->Relayout(0);
}

bool vqNewOrganizationRemoveUserScene::onBack(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}

// Clicks are ignored while the countdown on the button still runs. The waiting box comes only
// after the request has gone out, since nothing but its reply takes the box away.
bool vqNewOrganizationRemoveUserScene::onAskCode(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || vqCodeCountdown::SecondsLeft(codeButton) > 0)
        return true;
    // A new client drops the reply of a code asked for before.
    CVQHttpClient* client = smsClient.Replace();
    const char* loginName = vqApp::GetLoginName();
    if (!client || !vqCodeRequests::SendVeriCode(client, vqApp::GetAppId(), loginName ? loginName : "",
                                                 kCheckPhoneNumber, kCodeOp, this,
                                                 httpresponse_selector(vqNewOrganizationRemoveUserScene::OnCodeReply)))
        return true;
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
    return true;
}

void vqNewOrganizationRemoveUserScene::OnCodeReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    // The result is judged before the client is let go, because the response came through that
    // client.
    const bool sent = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0) != nullptr;
    smsClient.Release();
    // The countdown starts only for a code that was sent, so after a failure the button can be
    // used again at once.
    if (sent)
        vqCodeCountdown::Start(codeButton, kReadyTitle);
}

// Only an empty field is refused here; whether the code is right is for the platform to judge.
bool vqNewOrganizationRemoveUserScene::onConfirm(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    const char* typed = codeField->GetText();
    if (!typed || !*typed) {
        GetDialogServices().ShowMsgBox(GetMsgString("@class_mgr_input_verify", ""), nullptr, kMsgBoxExclamationIcon,
                                       nullptr, nullptr);
        return true;
    }
    vqHttpParams params;
    params.addInt("user_id", userId);
    // This request takes the school's id under the name zone_id.
    params.addInt("zone_id", vqOrgPlatform::CurrentSchoolId());
    params.add("code", typed);
    // Marked hidden: no trace holds the code.
    if (vqCodeRequests::PostForm(vqOrgPlatform::ApiClient(), "/platform/school/removeteacherfromschool", &params,
                                 this, httpresponse_selector(vqNewOrganizationRemoveUserScene::OnRemoveReply)))
        GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
    return true;
}

void vqNewOrganizationRemoveUserScene::OnRemoveReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    // On failure the screen stays with the typed code still in its field, so the manager can
    // correct it and confirm again.
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        return;
    GetDialogServices().ShowMsgBox(GetRscString("@choolMgr_remove_fromschool", ""), nullptr, kMsgBoxOk | kMsgBoxSuccessIcon,
                                   this,
                                   msgbox_selector(vqNewOrganizationRemoveUserScene::onRemovedAnswer));
}

// Runs when the success box is answered. The flag is set before the pop, so the member's page
// finds it on its next entry and closes itself as well.
void vqNewOrganizationRemoveUserScene::onRemovedAnswer(int, int buttonId, void*, void*) {
    if (buttonId != vqAnswers::kOk || !removedFlag)
        return;
    MarkChanged(removedFlag);
    CCDirector::sharedDirector()->popScene();
}
