#include "app/AppDelegateBase.h"
#include "app/vqApiSvr.h"
#include "app/vqAppRuntimeServices.h"
#include "app/vqAppScreenServices.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"

#include <memory>
#include <vector>

using namespace cocos2d;

namespace {

constexpr float kTickSeconds = 0.1f;
constexpr float kFlushSeconds = 5.0f;

}  // namespace

void AppDelegateBase::RegisterServices() {
    if (!m_pRuntimeServices)
        m_pRuntimeServices = std::make_unique<vqAppRuntimeServices>(*this);
    vqServiceSlot<vqAppServices>::set(m_pRuntimeServices.get());
    if (!m_pScreenServices)
        m_pScreenServices = std::make_unique<vqAppScreenServices>(*this);
    vqServiceSlot<vqScreenAppServices>::set(m_pScreenServices.get());
    vqServiceSlot<vqScreenScales>::set(m_pScreenServices.get());
}

bool AppDelegateBase::HasLiveHttpWorkers() const {
    return m_pRuntimeServices && m_pRuntimeServices->GetLiveWorkers() > 0;
}

void AppDelegateBase::UnregisterServices() {
    if (m_pScreenServices && &GetScreenAppServices() == m_pScreenServices.get()) {
        vqServiceSlot<vqScreenAppServices>::set(nullptr);
        vqServiceSlot<vqScreenScales>::set(nullptr);
    }
    if (!m_pRuntimeServices)
        return;
    if (&GetAppServices() == m_pRuntimeServices.get())
        vqServiceSlot<vqAppServices>::set(nullptr);
    // A worker that did not stop in time still holds these answers: they stay alive with it, in a list
    // that is never destroyed.
    if (m_pRuntimeServices->GetLiveWorkers() > 0) {
        CCLog("%d HTTP workers still running at exit", m_pRuntimeServices->GetLiveWorkers());
        m_pRuntimeServices->DetachApp();
        static auto& kept = *new std::vector<std::unique_ptr<vqAppRuntimeServices>>();
        kept.push_back(std::move(m_pRuntimeServices));
    }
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
    if (m_pRuntimeServices)
        m_pRuntimeServices->SetExiting();
    if (m_pApiSvr)
        m_pApiSvr->clear();
}

std::string AppDelegateBase::MakeTempFileName(const char* extension) {
    std::string folder = GetUserTmpDir();
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder + "tmp" + std::to_string(m_tempNames.Take()) + (extension ? extension : "");
}
