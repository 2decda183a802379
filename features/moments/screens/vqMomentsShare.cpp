/*
 * Carries one shared item from JSON to a posted link. The item is read and checked before the
 * screen is built, then handed over after init, so the picture and title are filled in on the
 * first entry. The share button turns the item and the typed comment into a draft and posts it,
 * with one request outstanding at a time. The reply picks a success or failure message, and
 * closing that message leaves the screen only after a success.
 */
#include "features/moments/screens/vqMomentsShare.h"

#include "app/public/vqAppClients.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqShellApp.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/moments/cells/vqMomentsCell.h"
#include "features/moments/records/vqMomentsRequests.h"
#include "features/moments/screens/vqMomentsPopup.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

namespace {

constexpr ccColor3B kWaitText{255, 255, 255};
constexpr ccColor3B kWaitGround{0, 0, 0};
// The layout's own picture stands in for an item without one.
constexpr const char* kDefaultPicture = "ui/Moments/background.png";
constexpr int kShellAppId = 11;

}  // namespace

vqMomentsShare* vqMomentsShare::create() {
    auto* screen = new vqMomentsShare();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

// The item is validated first, so a bad one costs no layout loading. init runs inside create,
// before SetItem, and therefore must not read m_item.
CCScene* vqMomentsShare::scene(const vqJson* share) {
    const std::optional<vqMomentsShareItem> item = vqMomentsShareItem::Read(share);
    if (!item)
        return nullptr;
    vqMomentsShare* screen = create();
    if (!screen)
        return nullptr;
    screen->SetItem(*item);
    return CEasyScene::SceneHolding(screen);
}

vqMomentsShare::~vqMomentsShare() {
    // The publish request holds this object as its reply target, so it is cancelled before the
    // object goes.
    vqApp::CancelRequestsOf(this);
}

bool vqMomentsShare::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pComment = dynamic_cast<CLCEdit*>(FindControl("TextField_content"));
    m_pPicture = dynamic_cast<CLCImage*>(FindControl("Image_12"));
    m_pTitle = dynamic_cast<CLCText*>(FindControl("Label_26"));
    CLCBase* cancel = CLCBase::AsControl(FindControl("cancel"));
    CLCBase* share = CLCBase::AsControl(FindControl("cancel_0"));
    if (!m_pComment || !m_pPicture || !m_pTitle || !cancel || !share) {
        CCLog("moments: %s lacks its widgets", kLayout);
        return false;
    }
    m_pComment->SetMaxTextCount(kMostCommentCharacters);
    for (CLCBase* button : {cancel, share})
        button->event.SetHandler(this, event_selector(vqMomentsShare::onButtonEvent), nullptr);
    return true;
}

void vqMomentsShare::onEnter() {
    CEasyScene::onEnter();
    // onEnter runs again whenever the scene comes back on top; the flag keeps the picture and
    // title from being set a second time.
    if (m_bEntered)
        return;
    m_bEntered = true;
    m_pPicture->SetImageURL(m_item.resource.empty() ? kDefaultPicture : m_item.resource.c_str());
    m_pTitle->SetOverflowEllipsis(true, "..");
    m_pTitle->SetText(m_item.Label(isMomentsTitle()).c_str());
}

bool vqMomentsShare::isMomentsTitle() const {
    vqShellApp* shell = vqApp::GetShellApp();
    const char* name = shell ? shell->GetAppNameById(kShellAppId) : nullptr;
    const std::string prefix = name && *name ? std::string(name) + "://" + kMomentsHost : "";
    return m_item.IsMomentsTitle(prefix, GetMsgString("@Share_Title_moments", ""));
}

void vqMomentsShare::keyBackClicked() {
    CCDirector* director = CCDirector::sharedDirector();
    // Pops only while this screen's own scene is running; otherwise the pop would remove whichever
    // scene is on top.
    if (director->getRunningScene() == getParent())
        director->popScene();
}

bool vqMomentsShare::onButtonEvent(int id, void* sender, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    // "cancel_0" is the share button despite its name; the other button, "cancel", leaves.
    if (vqMomentsPopup::NameOf(sender) == "cancel_0")
        send();
    else
        keyBackClicked();
    return true;
}

void vqMomentsShare::send() {
    if (m_bSending)
        return;
    vqMomentsDraft draft;
    draft.deviceKind = vqApp::GetDeviceKind();
    // A null text becomes an empty comment, since a std::string cannot be assigned from a null
    // pointer.
    draft.text = m_pComment->GetText() ? m_pComment->GetText() : "";
    draft.link = true;
    draft.linkName = m_item.resource;
    draft.linkTitle = m_item.PostTitle(isMomentsTitle());
    draft.linkKey = m_item.url;
    // The flag and the waiting box are set only once Publish accepts the request. After a refusal
    // no reply would come to clear them, and the button would stay dead.
    if (!vqMomentsRequests::Publish(draft, {this, httpresponse_selector(vqMomentsShare::onSent), nullptr}))
        return;
    m_bSending = true;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitText, kWaitGround);
}

void vqMomentsShare::onSent(int status, vqHttpResponse* response, void*) {
    m_bSending = false;
    GetDialogServices().HideWaitingBox();
    // A null result counts as failure. The outcome is kept in m_bShared because onToldClosed needs
    // it after the user has dismissed the message.
    m_bShared = CheckHttpResult(status, response, 0, nullptr, nullptr) != nullptr;
    const char* text = GetRscString(m_bShared ? "@moment_share_success" : "@moment_share_fail");
    GetDialogServices().ShowMessageBoxFor(text, {{"@btntxt_ok", vqAnswers::kOk}}, this,
                                          msgbox_selector(vqMomentsShare::onToldClosed));
}

void vqMomentsShare::onToldClosed(int, int, void*, void*) {
    // After a failure the screen stays with its comment, and m_bSending is already clear, so the
    // user can send again.
    if (!m_bShared)
        return;
    SetGlobalParam(vqMomentsCell::kUpdateParam, GlobalParamInt(1));
    keyBackClicked();
}
