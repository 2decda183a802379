#include "features/classboard/vqClassShowAppLaunchDelegate.h"

#include "app/public/CReturnBuf.h"
#include "app/public/vqAppSession.h"
#include "features/classboard/vqClassShowObject.h"
#include "features/classboard/vqClassShowWaitingScene.h"
#include "app/public/vqShellServices.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCScene.h"
#include "runtime/CPlatformInterface.h"

using namespace cocos2d;

vqClassShowAppLaunchDelegate::vqClassShowAppLaunchDelegate()
    : vqClassroomLaunchDelegate(kLaunchType), m_pBoard(vqClassShowObject::create()) {
    m_pBoard->retain();
}

vqClassShowAppLaunchDelegate::~vqClassShowAppLaunchDelegate() {
    m_pBoard->release();
}

bool vqClassShowAppLaunchDelegate::PrepareWaitingScene(CCScene* scene) {
    for (unsigned i = 0; scene->getChildren() && i < scene->getChildren()->count(); ++i) {
        if (auto* waiting = dynamic_cast<vqClassShowWaitingScene*>(scene->getChildren()->objectAtIndex(i))) {
            waiting->SetBoard(m_pBoard);
            m_pBoard->SetWaitingScene(waiting);
        }
    }
    return true;
}

bool vqClassShowAppLaunchDelegate::GetOrientation(CCEGLView* view, bool, bool* landscape, int* angle) {
    *landscape = true;
    GetPlatformInterface().SetScreenOrientation(90);
    *angle = 90;
    if (view) {
        CCSize frame = view->getFrameSize();
        if (frame.height > frame.width)
            view->setFrameSize(frame.height, frame.width);
    }
    return true;
}

bool vqClassShowAppLaunchDelegate::IsNotVendor29() {
    return m_pBoard->GetVendorId() != 29;
}

void vqClassShowAppLaunchDelegate::GetVersionKey(std::string* out, const char* platformName) {
    if (out)
        *out = std::string("vqDivavu_Version_") + (platformName ? platformName : "");
}

void vqClassShowAppLaunchDelegate::ShowWindowAndLogin() {
    vqApp::Logout(false, false, false);
    m_pBoard->SetStarted(false);
    m_pBoard->ForgetCardUser();
    vqLaunchLogin login;
    if (EnsureWaitingScene() && GetLaunchLogin(&login))
        GetShellServices().LoginAgain(m_pLaunchScene, login);
}

bool vqClassShowAppLaunchDelegate::OnLaunchCompleted() {
    return m_pBoard->OnLaunchFinished();
}

CCObject* vqClassShowAppLaunchDelegate::GetModeObject() {
    return m_pBoard;
}

void vqClassShowAppLaunchDelegate::OnTick(float seconds) {
    m_pBoard->Tick(seconds);
}

void vqClassShowAppLaunchDelegate::OnPause() {
    m_pBoard->SetPaused(true);
}

void vqClassShowAppLaunchDelegate::OnResume() {
    m_pBoard->SetPaused(false);
}

void vqClassShowAppLaunchDelegate::OnAppWindowClosed(int64_t, int appId) {
    if (appId == vqClassShowObject::kHomeAppId)
        m_pBoard->OnHomeWindowClosed();
}

void vqClassShowAppLaunchDelegate::CancelRequestsOf(CCObject* scene) {
    m_pBoard->CancelRequestsOf(scene);
}

void vqClassShowAppLaunchDelegate::ReleaseClients() {
    m_pBoard->ReleaseHttpClient();
}

bool vqClassShowAppLaunchDelegate::OnReturnBuf(CReturnBuf* buf) {
    if (buf && buf->m_nType != kCardReadBuf)
        return m_pBoard->HandleDeviceEvent(buf);
    if (!buf)
        return false;
    const std::string text(buf->m_pData ? buf->m_pData : "", buf->m_pData && buf->m_nLength > 0 ? buf->m_nLength : 0);
    // A card's text signs its user in: only its length and last two bytes are logged.
    const std::string tail = text.size() > 2 ? text.substr(text.size() - 2) : std::string();
    CCLog("board: a card of vendor %d was read, %d characters ending in \"%s\"", m_pBoard->GetVendorId(),
          static_cast<int>(text.size()), tail.c_str());
    if (m_pBoard->IsStarted())
        m_pBoard->OnCardScanned(text);
    return true;
}
