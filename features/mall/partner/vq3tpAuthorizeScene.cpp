#include "features/mall/partner/vq3tpAuthorizeScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppDispatch.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "base/vqHttpRequest.h"
#include "base/vqJson.h"
#include "engine/core/CCClippingNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/mall/partner/vq3tpLoginScene.h"
#include "features/mall/partner/vq3tpRequests.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqDisplayNodes.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/nodes/CDownloadImageNode.h"

#include <cstdint>

using namespace cocos2d;

namespace {

constexpr ccColor3B kIconGround = {211, 211, 211};

CUserLoginInfo* SignedIn() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user && user->m_nUserID != 0 ? user : nullptr;
}

}  // namespace

vq3tpAuthorizeScene::vq3tpAuthorizeScene() : waitTicket(vqApp::CurrentWaitTicket()) {}

vq3tpAuthorizeScene::~vq3tpAuthorizeScene() {
    vqApp::CancelRequestsOf(this);
}

CCScene* vq3tpAuthorizeScene::scene(int appId) {
    if (appId == 0)
        return nullptr;
    if (!SignedIn()) {
        vq3tpLoginScene* login = vq3tpLoginScene::create();
        if (!login)
            return nullptr;
        login->setApp(appId, "");
        return SceneHolding(login);
    }
    vq3tpAuthorizeScene* screen = create();
    if (!screen)
        return nullptr;
    screen->setApp(appId);
    return SceneHolding(screen);
}

CCScene* vq3tpAuthorizeScene::sceneFor(int appId, int userId, const std::string& sessionToken, int ticket) {
    vq3tpAuthorizeScene* screen = create();
    if (!screen)
        return nullptr;
    screen->setApp(appId);
    screen->setAccount(userId, sessionToken);
    screen->setWaitTicket(ticket);
    return SceneHolding(screen);
}

bool vq3tpAuthorizeScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* root = static_cast<CLCBase*>(rootControl);
    const std::pair<const char*, SEL_EventHandler> buttons[] = {
        {"Button_3", event_selector(vq3tpAuthorizeScene::onCancel)},
        {"gui_ze", event_selector(vq3tpAuthorizeScene::onSwitchAccount)},
        {"Button_40_0", event_selector(vq3tpAuthorizeScene::onAuthorize)}};
    for (const auto& [name, handler] : buttons)
        if (auto* button = dynamic_cast<CLCButton*>(root->FindByName(name)))
            button->event.SetHandler(this, handler, nullptr);
    if (auto* name = dynamic_cast<CLCText*>(root->FindByName("Label_27")))
        name->SetOverflowEllipsis(true, "..");
    return true;
}

void vq3tpAuthorizeScene::setAccount(int userId, const std::string& sessionToken) {
    accountUserId = userId;
    token = sessionToken;
}

void vq3tpAuthorizeScene::onEnter() {
    CEasyScene::onEnter();
    if (!entered) {
        entered = true;
        if (accountUserId == 0)
            if (CUserLoginInfo* user = SignedIn())
                accountUserId = user->m_nUserID;
        ShowPartnerIcon();
        if (vq3tpRequests::SendAppInfo(partnerAppId, this,
                                       httpresponse_selector(vq3tpAuthorizeScene::OnAppInfoReply)))
            GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccWHITE, ccBLACK);
    }
    ShowAccount();
}

void vq3tpAuthorizeScene::ShowPartnerIcon() {
    CLCBase* root = static_cast<CLCBase*>(rootControl);
    CLCBase* panel = root->FindByName("Panel_25");
    CCNode* place = panel ? panel->FindByName("Image_26") : nullptr;
    CDownloadImageNode* icon = place ? CDownloadImageNode::create() : nullptr;
    if (!icon)
        return;
    const std::string reference = vqApp::GetAppLogoResource(partnerAppId);
    icon->InitWithColour(place->getContentSize(), reference.c_str(), 0, 0, kIconGround);
    icon->setAnchorPoint(place->getAnchorPoint());
    icon->setPosition(place->getPosition());
    panel->addChild(icon, kIconZOrder);
    icon->StartTask();
    place->removeFromParent();
}

void vq3tpAuthorizeScene::ShowAccount() {
    CLCBase* root = static_cast<CLCBase*>(rootControl);
    CLCBase* panel = root->FindByName("Panel_78");
    if (!panel)
        return;
    if (avatar) {
        avatar->removeFromParent();
        avatar = nullptr;
    }
    if (auto* name = dynamic_cast<CLCText*>(panel->FindByName("Label_34")))
        name->SetNickName(accountUserId, false, "%s");
    CCNode* place = panel->FindByName("Panel_17");
    if (!place)
        return;
    place->setVisible(false);
    CDownloadImageNode* logo = CDownloadImageNode::create();
    if (!logo)
        return;
    const std::string reference = "userlogo:" + std::to_string(accountUserId);
    logo->InitWithColour(place->getContentSize(), reference.c_str(), 0, 0, kIconGround);
    logo->StartTask();
    logo->setTag(kAvatarTag);
    CCNode* round = CreateCircleClipNode(logo);
    if (!round)
        return;
    round->setAnchorPoint(place->getAnchorPoint());
    round->setPosition(place->getPosition());
    panel->addChild(round);
    avatar = round;
}

void vq3tpAuthorizeScene::OnAppInfoReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    if (!reply)
        return;
    GetDialogServices().HideWaitingBox();
    const std::optional<std::string> name = vq3tpRequests::AppNameOf(reply);
    if (!name) {
        GetDialogServices().ShowMsgBox(GetMsgString("@msg_3tpauthorize_no_data", ""), nullptr, kMsgBoxOk, this,
                                       msgbox_selector(vq3tpAuthorizeScene::OnNoDataClosed));
        return;
    }
    partnerAppName = *name;
    if (auto* label = dynamic_cast<CLCText*>(static_cast<CLCBase*>(rootControl)->FindByName("Label_27")))
        label->SetText(partnerAppName.c_str());
}

void vq3tpAuthorizeScene::OnNoDataClosed(int, int, void*, void*) {
    Cancel();
}

std::string vq3tpAuthorizeScene::TokenToSend() const {
    if (!token.empty())
        return token;
    CUserLoginInfo* user = SignedIn();
    return user ? user->m_strLoginToken : std::string();
}

// The token goes in the form of a request marked hide-data, so no trace shows it.
bool vq3tpAuthorizeScene::Authorize() {
    CVQHttpClient* client = vqApp::GetApiClient();
    const std::string url = vqApp::GetAuthorizeUrl();
    if (!client || url.empty() || handedBack)
        return false;
    auto* request = new vqHttpRequest();
    request->setUrl(url.c_str());
    request->method = vqHttpRequest::POST;
    request->hideData = true;
    request->addFormInt("app_id", partnerAppId);
    request->addFormInt("device_type", vqApp::GetDeviceKind());
    request->addFormParam("token", TokenToSend().c_str());
    if (!client->Enqueue(request, this, httpresponse_selector(vq3tpAuthorizeScene::OnAuthorizeReply), nullptr, 0,
                         false))
        return false;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccWHITE, ccBLACK);
    return true;
}

void vq3tpAuthorizeScene::OnAuthorizeReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    if (!reply)
        return;
    GetDialogServices().HideWaitingBox();
    vqJson result;
    result.setInt("result", reply->getInt("code", 0));
    vqJson* data = reply->getObject("data", false);
    result.setString("authcode", data ? data->getString("Code", "") : "");
    result.setString("msg", reply->getString("message", ""));
    std::string text;
    result.toString(&text);
    Finish(0, text);
}

void vq3tpAuthorizeScene::Cancel() {
    Finish(vq3tpRequests::kCancelled, "");
}

// The outcome is handed back once, and the screen goes.
void vq3tpAuthorizeScene::Finish(int code, const std::string& text) {
    if (handedBack)
        return;
    handedBack = true;
    vqApp::CancelRequestsOf(this);
    vq3tpRequests::HandBack(waitTicket, code, text);
    CCDirector::sharedDirector()->popScene();
}

void vq3tpAuthorizeScene::keyBackClicked() {
    Cancel();
}

bool vq3tpAuthorizeScene::onCancel(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        Cancel();
    return true;
}

bool vq3tpAuthorizeScene::onAuthorize(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        Authorize();
    return true;
}

bool vq3tpAuthorizeScene::onSwitchAccount(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked || handedBack)
        return true;
    vq3tpLoginScene* login = vq3tpLoginScene::create();
    if (!login)
        return true;
    login->setApp(partnerAppId, partnerAppName);
    login->setOpener(this);
    CCDirector::sharedDirector()->pushScene(SceneHolding(login));
    return true;
}
