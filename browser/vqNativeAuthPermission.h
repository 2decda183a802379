#pragma once

#include "engine/core/CCObject.h"

#include <functional>
#include <string>
#include <vector>

// Asks for a permission before a feature uses the camera, the microphone, screen recording, storage, the
// phone state or the location: grants at once when the platform allows it, else asks the platform and
// waits for its answer (a return buffer of kind 4000), explains a refusal when asked to, and calls the
// requester back once. One request at a time. UI thread only.
class vqNativeAuthPermission : public cocos2d::CCObject {
public:
    // (target, permission, granted 0 or 1, user data)
    using Callback = std::function<void(cocos2d::CCObject* target, const std::string& permission, int granted,
                                        int userData)>;
    // Buttons of the platform's native explanation.
    enum : int { kButtonSettingsOnly = 901, kButtonSettings = 902, kButtonCancel = 903, kButtonLocationSettings = 904 };
    // Buttons of the client's own explanation box.
    enum : int { kBoxButtonSettings = 1000, kBoxButtonCancel = 1006 };

    // The platform permissions behind a permission name.
    static std::vector<std::string> PlatformNamesOf(const std::string& permission);
    // The text-table key that explains a refused permission; "" when there is none.
    static std::string RefusalKeyOf(const std::string& permission);

    // False while a request is pending, or without target or callback. The callback may run before this
    // returns.
    bool Request(const std::string& permission, cocos2d::CCObject* target, Callback callback, int userData,
                 bool nativeDialog, bool explainOnRefusal);
    bool IsAllowed(const std::string& permission);
    void OnPlatformAnswer(int requestId, const char* text);
    // Forgets the request without calling back.
    void Cancel();
    bool IsPending() const { return m_pTarget != nullptr; }

    void OnExplainClosed(int eventId, int buttonId, void* box, void* sender);

private:
    void Notify(bool granted);
    // With location services off the native dialog always offers their settings.
    void Explain(const std::string& key, bool location, bool servicesOff);
    void Forget();

    std::string m_strPermission;
    bool m_bNativeDialog = false;
    bool m_bExplainOnRefusal = true;
    cocos2d::CCObject* m_pTarget = nullptr;  // one reference held
    Callback m_callback;
    int m_nUserData = 0;
    int m_nRequestId = 0;
    bool m_bLocationExplained = false;
};

// The process-wide requester, made on first use.
vqNativeAuthPermission* GetNativeAuthPermission();
