#include "app/session/vqChatSettings.h"

#include "base/vqJson.h"

#include <strings.h>

#include <algorithm>
#include <string>

vqJson* vqChatSettings::ReadableSettings() {
    return m_host.sessionPending() ? nullptr : m_host.userSettings();
}

void vqChatSettings::SetChatSetting(const char* prefix, const char* key, const char* text, int64_t value) {
    vqJson* settings = m_host.userSettings();
    if (!settings)
        return;
    const std::string name = std::string(prefix) + (key ? key : "");
    if (text)
        settings->setString(name.c_str(), text);
    else
        settings->setInt64(name.c_str(), value);
    m_host.saveUserSettings();
}

void vqChatSettings::SetRing(const char* key, bool on) {
    if (!m_host.sessionPending())
        SetChatSetting("Ring", key, nullptr, on ? 1 : 0);
}

bool vqChatSettings::IsRingOn(const char* key) {
    vqJson* settings = ReadableSettings();
    return !settings || settings->getInt(("Ring" + std::string(key ? key : "")).c_str(), 1) != 0;
}

// Chats put on top show the latest first, so two put on top within one second still get distinct times:
// the later one takes a second after the newest time held.
void vqChatSettings::SetStick(const char* key, bool on) {
    if (m_host.sessionPending())
        return;
    int64_t time = on ? static_cast<int64_t>(m_host.now()) : 0;
    vqJson* settings = m_host.userSettings();
    for (int i = 0; on && settings && settings->getNodeAt(i); ++i) {
        const char* name = settings->getNodeAt(i)->key;
        if (name && strncasecmp(name, "Stick", 5) == 0)
            time = std::max(time, settings->getInt64(name, 0) + 1);
    }
    SetChatSetting("Stick", key, nullptr, time);
}

int64_t vqChatSettings::GetStick(const char* key) {
    vqJson* settings = ReadableSettings();
    return settings ? settings->getInt64(("Stick" + std::string(key ? key : "")).c_str(), 0) : 0;
}

void vqChatSettings::SetChatBackground(const char* key, const char* text) {
    if (!m_host.sessionPending() || (text && *text))
        SetChatSetting("ChatBack", key, text ? text : "", 0);
}

const char* vqChatSettings::GetChatBackground(const char* key) {
    vqJson* settings = ReadableSettings();
    return settings ? settings->getString(("ChatBack" + std::string(key ? key : "")).c_str(), nullptr)
                    : nullptr;
}
