#include "app/AppDelegateBase.h"
#include "app/public/vqApiSvr.h"
#include "app/services/vqAppObjectServices.h"

#include "runtime/CBackgroundThread.h"

void AppDelegateBase::AttachServices(vqAppObjectServices& services) {
    m_pServices = &services;
    services.AttachApp(*this);
}

bool AppDelegateBase::HasLiveHttpWorkers() const {
    return m_pServices && m_pServices->GetLiveWorkers() > 0;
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
