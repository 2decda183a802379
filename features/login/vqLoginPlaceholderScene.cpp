#include "features/login/vqLoginPlaceholderScene.h"

#include "app/AppDelegateBase.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Label.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqTextTables.h"

using namespace cocos2d;

namespace {

constexpr int kCheckSeconds = 5;

vqLoginPlaceholderScene* g_current = nullptr;

}  // namespace

CCScene* vqLoginPlaceholderScene::scene(CVQHttpClient* loginClient, vqJson* autoLogin) {
    vqLoginPlaceholderScene* screen = create(loginClient);
    CCScene* scene = screen ? CCScene::create() : nullptr;
    if (scene)
        scene->addChild(screen);
    if (scene && autoLogin)
        screen->StartAutoLogin(autoLogin);
    return scene;
}

vqLoginPlaceholderScene* vqLoginPlaceholderScene::Current() {
    return g_current;
}

vqLoginPlaceholderScene* vqLoginPlaceholderScene::create(CVQHttpClient* loginClient) {
    auto* screen = new vqLoginPlaceholderScene();
    // Held from here on, so that the destructor lets it go whatever happens next.
    if (loginClient)
        loginClient->retain();
    screen->m_pClient = loginClient;
    if (!loginClient || !screen->initWithClient()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

vqLoginPlaceholderScene::~vqLoginPlaceholderScene() {
    AppDelegateBase::ReleaseHttpClient(m_pClient);
}

bool vqLoginPlaceholderScene::initWithClient() {
    if (!CEasyScene::init() || !LoadLayout(kLayout)) {
        CCLog("login: cannot load %s", kLayout);
        return false;
    }
    auto* title = dynamic_cast<ui::Label*>(GetWidget(nullptr, "Label_title"));
    m_pStatus = dynamic_cast<ui::Label*>(GetWidget(nullptr, "Label_status"));
    if (!title || !m_pStatus) {
        CCLog("login: %s lacks its labels", kLayout);
        return false;
    }
    title->setText(GetRscString("@appchinesename", "Quillan"));
    ShowStatus(GetMsgString("@msg_connecting", "Connecting to the server..."));
    return true;
}

void vqLoginPlaceholderScene::onEnter() {
    CEasyScene::onEnter();
    g_current = this;
    if (!m_bWaiting && !m_bAnswered && !m_bLoggingIn)
        Ask();
}

// The waiting request holds this screen and the screen holds the client: leaving drops the request, so
// that neither keeps the other alive. The next entry asks again.
void vqLoginPlaceholderScene::onExit() {
    if (g_current == this)
        g_current = nullptr;
    if (m_bWaiting || m_bLoggingIn) {
        m_pClient->CancelRequestsOf(this);
        m_bWaiting = false;
        m_bLoggingIn = false;
    }
    CEasyScene::onExit();
}

bool vqLoginPlaceholderScene::StartAutoLogin(vqJson* info) {
    AppDelegateBase* app = GetAppDelegateBase();
    const char* name = info ? info->getString("username", "") : "";
    const char* code = info ? info->getString("authcode", "") : "";
    const char* token = info ? info->getString("usertoken", "") : "";
    if (!app || m_bLoggingIn || !*name || (!*code && !*token))
        return false;
    if (m_bWaiting) {
        m_pClient->CancelRequestsOf(this);
        m_bWaiting = false;
    }
    m_strLoginName = name;
    m_bLoggingIn = m_pClient->Login(name, *code ? code : nullptr, nullptr, nullptr, nullptr, nullptr,
                                    *code ? nullptr : token, app->GetAppId(), app->GetClientVersion(), this,
                                    httpresponse_selector(vqLoginPlaceholderScene::OnLoginReply), 0, 0,
                                    nullptr, nullptr);
    if (m_bLoggingIn)
        ShowStatus(GetMsgString("@msg_logging_in", "Signing in..."));
    return m_bLoggingIn;
}

void vqLoginPlaceholderScene::OnLoginReply(int status, vqHttpResponse* response, void*) {
    m_bLoggingIn = false;
    m_bAnswered = true;
    m_pClient->Stop();
    AppDelegateBase* app = GetAppDelegateBase();
    if (!app || !app->OnLoginReply(status, response, false, m_strLoginName.c_str(), "")) {
        ShowStatus(GetMsgString("@error_loginfail", "Signing in failed."));
        return;
    }
    // Stays readable while no home page replaces this screen.
    ShowStatus(GetMsgString("@msg_login_signedin", "Signed in."));
    app->OnLoginSucceeded();
    app->ShowMainScene();
}

void vqLoginPlaceholderScene::Ask() {
    m_bWaiting = m_pClient->Request("/", this, httpresponse_selector(vqLoginPlaceholderScene::OnCheckReply),
                                    nullptr, nullptr, true, 0, kCheckSeconds);
    if (!m_bWaiting)
        OnCheckReply(0, nullptr, nullptr);
}

void vqLoginPlaceholderScene::OnCheckReply(int, vqHttpResponse* response, void*) {
    m_bWaiting = false;
    m_bAnswered = true;
    // One question per screen: the client's worker may go now.
    m_pClient->Stop();
    // Any HTTP status means the server answered; a failed transfer carries libcurl's result instead.
    if (response && response->result == 0 && response->status > 0)
        ShowStatus(
            GetMsgString("@msg_login_unavailable", "The server answered; signing in is not available yet."));
    else
        ShowStatus(GetMsgString("@error_connectfail", "Could not connect to the server."));
}

void vqLoginPlaceholderScene::ShowStatus(const char* text) {
    m_pStatus->setText(text);
    CCLog("login: %s", text);
}
