#include "app/vqAppRuntimeServices.h"

#include "app/AppDelegateBase.h"
#include "base/vqBase64.h"
#include "base/vqJson.h"
#include "os/DeviceInfo.h"
#include "ui/scene/vqScreenAppServices.h"

#include <cstdlib>

void vqAppRuntimeServices::ReadSettings(vqJson& settings) {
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
    m_app.WriteNetLog(text, length);
}

std::string vqAppRuntimeServices::GetDeviceName() {
    return m_app.GetDeviceName();
}

int vqAppRuntimeServices::GetDeviceKind() {
    return m_app.GetDeviceKind();
}

int vqAppRuntimeServices::GetClientType() {
    return m_app.GetClientType();
}

bool vqAppRuntimeServices::GetExternalLoginServer(std::string* host, int* port, std::string* hostHeader) {
    const vqHostPort& entry = m_app.GetServerEntry(AppDelegateBase::k3tpLoginServer);
    if (entry.host.empty() || entry.port <= 0)
        return false;
    *host = entry.host;
    *port = entry.port;
    hostHeader->clear();
    return true;
}

float vqAppRuntimeServices::GetDpi() {
    int dpi = m_app.GetDPI();
    return dpi > 0 ? static_cast<float>(dpi) : vqAppServices::GetDpi();
}

std::string vqAppRuntimeServices::BuildClientInfo() {
    vqJson info;
    info.setStdString("localip", os::DeviceInfo::hostIpv4());
    info.setInt("appver", m_app.GetClientVersion());
    std::string text;
    if (!info.toString(&text))
        return std::string();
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
