#include "app/public/vqSpaceCodeDialog.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppSession.h"
#include "base/vqHttpParams.h"
#include "engine/core/CCCommon.h"
#include "engine/core/ui/Button.h"
#include "ui/widgets/vqCodeCountdown.h"
#include "ui/scene/vqCodeDialogLayout.h"
#include "app/public/vqCodeRequests.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/vqTextEntry.h"

#include <utility>

using namespace cocos2d;

namespace {

constexpr const char* kSendPath = "/platform/sms/sendsmscode";
constexpr const char* kSendTitle = "@setup_modify_phoneno_verify_button";

}  // namespace

vqSpaceCodeDialog* vqSpaceCodeDialog::create(float scaleX, float scaleY,
                                             std::function<void(const std::string&)> onCode) {
    auto* dialog = new vqSpaceCodeDialog();
    dialog->m_onCode = std::move(onCode);
    if (!dialog->init() || !dialog->Build(scaleX, scaleY)) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

vqSpaceCodeDialog::~vqSpaceCodeDialog() {
    CC_SAFE_RELEASE(m_pCode);
}

bool vqSpaceCodeDialog::Build(float scaleX, float scaleY) {
    ui::Widget* root = LoadLayoutWidget(kLayout);
    vqCodeDialogLayout widgets;
    if (!root || !widgets.FindIn(root)) {
        CCLog("space code dialog: cannot load %s", kLayout);
        return false;
    }
    root->setScale(scaleX, scaleY);
    addWidget(root);
    widgets.ShowSmsDialog(vqApp::GetLoginName(), "@create_group_tips");
    m_pSend = widgets.send;
    m_pConfirm = widgets.confirm;
    m_pCode = vqTextEntry::create(widgets.code);
    m_pCode->retain();
    m_pSend->addTouchEventListener(this, toucheventselector(vqSpaceCodeDialog::OnSendClicked));
    widgets.confirm->addTouchEventListener(this, toucheventselector(vqSpaceCodeDialog::OnConfirmClicked));
    widgets.cancel->addTouchEventListener(this, toucheventselector(vqSpaceCodeDialog::OnCancelClicked));
    return true;
}

void vqSpaceCodeDialog::onEnter() {
    TouchGroup::onEnter();
    m_pCode->Focus();
}

void vqSpaceCodeDialog::onExit() {
    m_pCode->Blur();
    TouchGroup::onExit();
}

// The platform knows the signed-in user's phone: the request carries no fields.
void vqSpaceCodeDialog::OnSendClicked(CCObject*, int type) {
    if (type != ui::TOUCH_EVENT_ENDED || vqCodeCountdown::SecondsLeft(m_pSend) > 0)
        return;
    vqHttpParams form;
    if (vqCodeRequests::PostForm(GetRunningApiClient(), kSendPath, &form, this,
                                 httpresponse_selector(vqSpaceCodeDialog::OnSendReply)))
        GetDialogServices().ShowWaitingBoxOnRunningScene("", ccc3(255, 255, 255), ccc3(0, 0, 0));
}

void vqSpaceCodeDialog::OnSendReply(int status, vqHttpResponse* response, void*) {
    // The check takes the waiting box down and shows a failure.
    if (CheckHttpResult(status, response, 0, nullptr, nullptr))
        vqCodeCountdown::Start(m_pSend, kSendTitle);
}

void vqSpaceCodeDialog::OnConfirmClicked(CCObject*, int type) {
    if (type != ui::TOUCH_EVENT_ENDED)
        return;
    const std::string code = m_pCode->GetText();
    if (vqCodeDialogLayout::RefuseEmptyCode(code))
        return;
    if (m_onCode)
        m_onCode(code);
}

void vqSpaceCodeDialog::OnCancelClicked(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        Close();
}

// The countdown lives on the send button and goes with the dialog.
void vqSpaceCodeDialog::Close() {
    removeFromParentAndCleanup(true);
}

vqCodeDialogHolder::~vqCodeDialogHolder() {
    CC_SAFE_RELEASE(m_pDialog);
}

vqSpaceCodeDialog* vqCodeDialogHolder::Open() const {
    return m_pDialog && m_pDialog->getParent() ? m_pDialog : nullptr;
}

void vqCodeDialogHolder::Show(cocos2d::CCNode* parent, float scaleX, float scaleY,
                              std::function<void(const std::string&)> onCode) {
    if (Open() || !parent)
        return;
    CC_SAFE_RELEASE_NULL(m_pDialog);
    m_pDialog = vqSpaceCodeDialog::create(scaleX, scaleY, std::move(onCode));
    if (!m_pDialog)
        return;
    m_pDialog->retain();
    parent->addChild(m_pDialog, vqSpaceCodeDialog::kZOrder);
}
