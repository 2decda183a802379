/*
 * Answers the runtime's questions, either from atomics filled by ReadSettings or by asking the
 * application object through WithApp. WithApp holds a shared lock for the whole call, so
 * DetachApp's exclusive lock waits for calls under way and later ones get their fallback. The
 * screen scales come from the screen services without that lock.
 */
#include "app/vqAppRuntimeServices.h"

#include "app/AppDelegateBase.h"
#include "base/vqBase64.h"
#include "base/vqJson.h"
#include "os/DeviceInfo.h"
#include "ui/scene/vqScreenAppServices.h"

#include <cstdlib>

template <class Ask, class Result>
Result vqAppRuntimeServices::WithApp(Ask ask, Result fallback) {
    // Several workers can ask at once. The callback must not call WithApp or DetachApp, since a
    // thread may not lock a std::shared_mutex it already holds.
    std::shared_lock<std::shared_mutex> lock(m_appMutex);
    return m_pApp ? ask(*m_pApp) : fallback;
}

void vqAppRuntimeServices::DetachApp() {
    std::unique_lock<std::shared_mutex> lock(m_appMutex);
    m_pApp = nullptr;
}

void vqAppRuntimeServices::ReadSettings(vqJson& settings) {
    // Each value is stored separately, so a worker may briefly see a new timeout beside an old
    // connection count.
    m_nNetTimeout.store(settings.getChildInt("net", "timeout", 0));
    m_nMaxConnect.store(settings.getChildInt("net", "maxconnectcount", 5));
    m_bLog.store(settings.getInt("enablelog", 0) != 0);
    m_nNetLogMode.store(settings.getInt("enablenetlog", 0));
}

int vqAppRuntimeServices::GetNetTimeout(int defaultSeconds) {
    int seconds = m_nNetTimeout.load();
    return seconds > 0 ? seconds : defaultSeconds;
}

void vqAppRuntimeServices::AppendNetLog(const char* text, int length) {
    WithApp(
        [&](AppDelegateBase& app) {
            // The results true and false only give WithApp a type to return; once detached, the
            // text is dropped.
            app.WriteNetLog(text, length);
            return true;
        },
        false);
}

std::string vqAppRuntimeServices::GetDeviceName() {
    return WithApp([](AppDelegateBase& app) { return app.GetDeviceName(); }, std::string());
}

int vqAppRuntimeServices::GetDeviceKind() {
    return WithApp([](AppDelegateBase& app) { return app.GetDeviceKind(); }, 0);
}

int vqAppRuntimeServices::GetClientType() {
    return WithApp([](AppDelegateBase& app) { return app.GetClientType(); }, 0);
}

bool vqAppRuntimeServices::GetExternalLoginServer(std::string* host, int* port, std::string* hostHeader) {
    vqHostPort entry =
        WithApp([](AppDelegateBase& app) { return app.GetServerEntry(AppDelegateBase::k3tpLoginServer); },
                vqHostPort());
    // The out parameters are left untouched on failure.
    if (entry.host.empty() || entry.port <= 0)
        return false;
    *host = entry.host;
    *port = entry.port;
    hostHeader->clear();
    return true;
}

float vqAppRuntimeServices::GetDpi() {
    int dpi = WithApp([](AppDelegateBase& app) { return app.GetDPI(); }, 0);
    // Zero, from a detached application or an unknown DPI, falls back to the base class's value.
    return dpi > 0 ? static_cast<float>(dpi) : vqAppServices::GetDpi();
}

std::string vqAppRuntimeServices::BuildClientInfo() {
    vqJson info;
    info.setStdString("localip", os::DeviceInfo::hostIpv4());
    info.setInt("appver", WithApp([](AppDelegateBase& app) { return app.GetClientVersion(); }, 0));
    std::string text;
    if (!info.toString(&text))
        return std::string();
    // Goes in as the length of the text and comes back as the length of the encoded result.
    int size = static_cast<int>(text.size());
    char* encoded = vq_base64_encode(reinterpret_cast<const unsigned char*>(text.data()), &size);
    if (!encoded)
        return std::string();
    std::string result(encoded, static_cast<size_t>(size));
    std::free(encoded);
    return result;
}

float vqAppRuntimeServices::GetScreenScaleX() {
    return GetScreenAppServices().GetLayoutScales().x;
}

float vqAppRuntimeServices::GetScreenScaleY() {
    return GetScreenAppServices().GetLayoutScales().y;
}
