#pragma once

#include "runtime/vqAppServices.h"

#include <atomic>
#include <shared_mutex>

class AppDelegateBase;
class vqJson;

// The application object's answers to the runtime. Settings the HTTP workers read are copied into
// atomics whenever the settings document is applied, so no worker touches the document itself.
class vqAppRuntimeServices : public vqAppServices {
public:
    explicit vqAppRuntimeServices(AppDelegateBase& app) : m_pApp(&app) {}

    // The application object is going while a worker may still call: from now on the answers that need it
    // give their defaults. Waits for calls into the object that are under way.
    void DetachApp();

    // UI thread, after the settings document has been read or changed.
    void ReadSettings(vqJson& settings);
    // From now on workers stop waiting for work.
    void SetExiting() { m_bExiting.store(true); }
    int GetLiveWorkers() const { return m_nLiveWorkers.load(); }

    int GetNetTimeout(int defaultSeconds) override;
    int GetMaxConnectCount() override { return m_nMaxConnect.load(); }
    bool IsLogEnabled() override { return m_bLog.load(); }
    int GetNetLogMode() override { return m_nNetLogMode.load(); }
    void AppendNetLog(const char* text, int length) override;
    void CountLiveWorker(int delta) override { m_nLiveWorkers.fetch_add(delta); }
    bool IsExiting() override { return m_bExiting.load(); }

    std::string GetDeviceName() override;
    int GetDeviceKind() override;
    int GetClientType() override;
    bool GetExternalLoginServer(std::string* host, int* port, std::string* hostHeader) override;
    std::string BuildClientInfo() override;
    float GetDpi() override;
    // The current screen's layout scales.
    float GetScreenScaleX() override;
    float GetScreenScaleY() override;

private:
    // Runs ask(app) while the application object is attached, else answers fallback.
    template <class Ask, class Result>
    Result WithApp(Ask ask, Result fallback);

    std::shared_mutex m_appMutex;
    AppDelegateBase* m_pApp;  // null once detached
    std::atomic<int> m_nNetTimeout{0};  // 0: the caller's default
    std::atomic<int> m_nMaxConnect{5};
    std::atomic<bool> m_bLog{false};
    std::atomic<int> m_nNetLogMode{0};
    std::atomic<int> m_nLiveWorkers{0};
    std::atomic<bool> m_bExiting{false};
};
