#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <utility>

class vqJson;

// Per-chat settings by session key, kept in the signed-in user's settings document: the new-message ring,
// the time a chat was put on top and its background picture. While a login is pending they are neither
// written nor read (the defaults answer). UI thread.
class vqChatSettings {
public:
    struct Host {
        // The user's settings document; null without a session.
        std::function<vqJson*()> userSettings;
        std::function<void()> saveUserSettings;
        // A connection exception ended the session and the next login has not come yet, or a login runs.
        std::function<bool()> sessionPending;
        std::function<time_t()> now;
    };

    explicit vqChatSettings(Host host) : m_host(std::move(host)) {}

    void SetRing(const char* key, bool on);
    bool IsRingOn(const char* key);
    void SetStick(const char* key, bool on);
    int64_t GetStick(const char* key);
    void SetChatBackground(const char* key, const char* text);
    // Null when none is kept.
    const char* GetChatBackground(const char* key);

private:
    void SetChatSetting(const char* prefix, const char* key, const char* text, int64_t value);
    // Null while a login is pending or nobody is signed in.
    vqJson* ReadableSettings();

    Host m_host;
};
