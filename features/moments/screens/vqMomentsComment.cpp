/*
 * Lets the user write one comment and sends it for the post given by SetPost(). The text goes from
 * the input through send() to the server, and onSent() handles the answer. Only an accepted
 * comment raises the post's count, sets the update parameter and closes the screen. SetPost() has
 * to come before sending, since send() does nothing without an item.
 */
#include "features/moments/screens/vqMomentsComment.h"

#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "features/moments/cells/vqMomentsCell.h"
#include "features/moments/records/vqMomentsRequests.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/content/CLCEdit.h"

using namespace cocos2d;

namespace {

constexpr ccColor3B kWaitText{255, 255, 255};
constexpr ccColor3B kWaitGround{0, 0, 0};
constexpr int kEmptyBoxFlags = 0x20000;

}  // namespace

vqMomentsComment* vqMomentsComment::create() {
    auto* screen = new vqMomentsComment();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

// The input and both buttons are required; if one is missing, create() releases the screen and
// returns null.
bool vqMomentsComment::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pInput = dynamic_cast<CLCEdit*>(FindControl("TextField_10"));
    CLCBase* sendButton = CLCBase::AsControl(FindControl("send"));
    CLCBase* cancel = CLCBase::AsControl(FindControl("cancel"));
    if (!m_pInput || !sendButton || !cancel) {
        CCLog("moments: %s lacks its widgets", kLayout);
        return false;
    }
    for (CLCBase* button : {sendButton, cancel})
        button->event.SetHandler(this, event_selector(vqMomentsComment::onButtonEvent), nullptr);
    // The style is added to the flags the layout set, which stay as they are.
    m_pInput->editFlags |= kInputStyle;
    m_pInput->SetMaxTextCount(kMostCharacters);
    return true;
}

bool vqMomentsComment::onButtonEvent(int id, void* sender, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    CLCBase* control = CLCBase::AsControl(static_cast<CCObject*>(sender));
    // Any clicked control other than "send" closes the screen.
    if (control && control->name == "send")
        send();
    else
        keyBackClicked();
    return true;
}

void vqMomentsComment::keyBackClicked() {
    CCDirector::sharedDirector()->popScene();
}

void vqMomentsComment::send() {
    // A null text counts as empty, since a std::string can't be built from null.
    const std::string text = m_pInput->GetText() ? m_pInput->GetText() : "";
    if (text.empty()) {
        GetDialogServices().ShowMsgBox(GetRscString("@moment_publish_empty"), nullptr, kEmptyBoxFlags, nullptr,
                                       nullptr);
        return;
    }
    if (!m_item)
        return;
    // The waiting box appears only when the request was accepted; otherwise no answer would come
    // to end the wait.
    if (vqMomentsRequests::AddComment(m_item->getInt("mid", 0), m_item->getInt("uid", 0), text,
                                      {this, httpresponse_selector(vqMomentsComment::onSent), nullptr}))
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitText, kWaitGround);
}

void vqMomentsComment::onSent(int status, vqHttpResponse* response, void*) {
    // A refused comment keeps the text and the screen; the check shows the server's word.
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr))
        return;
    // send() makes no request without an item, so there is one here. The count is changed in the
    // item itself: 4 becomes 5 without loading the post again.
    m_item->setInt("cnt_comment", m_item->getInt("cnt_comment", 0) + 1);
    // The parameter is set before the pop, so the screen below finds it when it is entered again.
    SetGlobalParam(vqMomentsCell::kUpdateParam, GlobalParamInt(1));
    CCDirector::sharedDirector()->popScene();
}
