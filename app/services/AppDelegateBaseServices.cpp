#include "app/AppDelegateBase.h"
#include "app/server/vqApiSvr.h"
#include "app/services/vqAppObjectServices.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "runtime/CBackgroundThread.h"


using namespace cocos2d;

namespace {

constexpr float kTickSeconds = 0.1f;
constexpr float kFlushSeconds = 5.0f;

}  // namespace

void AppDelegateBase::AttachServices(vqAppObjectServices& services) {
    m_pServices = &services;
    services.AttachApp(*this);
}

bool AppDelegateBase::HasLiveHttpWorkers() const {
    return m_pServices && m_pServices->GetLiveWorkers() > 0;
}

void AppDelegateBase::StartFrameTick() {
    m_fFlushSeconds = 0;
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(AppDelegateBase::OnFrameTick), this, kTickSeconds, false);
}

void AppDelegateBase::OnFrameTick(float seconds) {
    TickRotatePrompt(seconds);
    TickSurfaceChanges();
    if (IsLoggedIn())
        UploadPageActivity();
    m_fFlushSeconds += seconds;
    if (m_fFlushSeconds >= kFlushSeconds) {
        m_fFlushSeconds = 0;
        FlushLogs();
    }
}

// The shared clients end while the engine is still up: their last callbacks go to a live director.
void AppDelegateBase::ReleaseClients() {
    if (m_pServices)
        m_pServices->SetExiting();
    if (m_pApiSvr)
        m_pApiSvr->clear();
    CBackgroundThread::DestroyBackgroundThread();
}

std::string AppDelegateBase::MakeTempFileName(const char* extension) {
    std::string folder = GetUserTmpDir();
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder + "tmp" + std::to_string(m_tempNames.Take()) + (extension ? extension : "");
}
