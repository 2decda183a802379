#pragma once

#include "app/public/vqSessionAttachment.h"
#include "app/public/CUserLoginInfo.h"
#include "app/session/vqLoginSettings.h"
#include "app/session/vqSessionParts.h"
#include "app/session/vqSessionState.h"
#include "base/vqJson.h"
#include "runtime/vqSessionToken.h"

#include <cstdint>
#include <memory>
#include <string>

// One login: the user, their own settings document, the values and switches the login reply set, the
// facts other parts set while the user works, a pending carrier notice, the session's data stores and
// what features attach to it. The application object makes it when a user is installed and drops it at
// logout, so nothing of one login reaches the next.
class vqLoginSession {
public:
    // parts: the data stores of this login (null: none).
    explicit vqLoginSession(std::unique_ptr<vqSessionParts> parts = nullptr);
    ~vqLoginSession();
    vqLoginSession(const vqLoginSession&) = delete;
    vqLoginSession& operator=(const vqLoginSession&) = delete;

    CUserLoginInfo* GetUser() const { return m_pUser.get(); }
    void SetUser(std::unique_ptr<CUserLoginInfo> user) { m_pUser = std::move(user); }

    // A login reply installed the user.
    void SetLoggedIn(int64_t loginTime);
    // The login scene is up again: the user stays known, so a launch mode can log in with the saved
    // token, but is no longer logged in and their settings are closed.
    void LeaveForLoginScene();
    bool IsLoggedIn() const { return m_bLoggedIn; }
    // Only the flag: the user and their settings stay (the registration road starts anew from here).
    void ClearLoggedIn() { m_bLoggedIn = false; }
    int64_t GetLoginTime() const { return m_nLoginTime; }

    // The user's settings file; a missing or empty path gives an empty document.
    void LoadUserSettings(const std::string& path);
    bool SaveUserSettings(const std::string& path) const;
    vqJson* GetUserSettings() const { return m_pUserSettings.get(); }

    const vqLoginAppValues& GetLoginAppValues() const { return m_loginValues; }
    void SetLoginAppValues(const vqLoginAppValues& values) { m_loginValues = values; }
    vqAppSwitches& GetAppSwitches() { return m_appSwitches; }
    vqSessionState& GetSessionState() { return m_sessionState; }
    int GetNetworkType() const { return m_nNetworkType; }
    void SetNetworkType(int type) { m_nNetworkType = type; }
    bool IsEyeProtectionOn() const { return m_bEyeProtection; }
    void SetEyeProtection(bool on) { m_bEyeProtection = on; }
    int64_t GetMsgCountTime() const { return m_nMsgCountTime; }
    void SetMsgCountTime(int64_t time) { m_nMsgCountTime = time; }

    // Keeps the carrier's refusal as the pending notice when it holds every text the user must see.
    void KeepPhoneNotice(vqJson* reply);
    vqJson* GetPhoneNotice() const { return m_pPhoneNotice.get(); }
    void DropPhoneNotice() { m_pPhoneNotice.reset(); }

    // The login token, held here once: the session's clients read it for each request. Emptied when the
    // session goes, so a client kept past it sends nothing.
    const std::shared_ptr<vqSessionToken>& GetToken() const { return m_pToken; }
    vqSessionAttachments& GetAttachments() { return m_attachments; }
    // The first step of the session's end: what features attached goes, then the data stores, while the
    // user is still known to them. Later calls do nothing.
    void CloseStores();

private:
    std::unique_ptr<CUserLoginInfo> m_pUser;
    std::unique_ptr<vqJson> m_pUserSettings;
    std::unique_ptr<vqJson> m_pPhoneNotice;
    std::shared_ptr<vqSessionToken> m_pToken = std::make_shared<vqSessionToken>();
    vqLoginAppValues m_loginValues;
    vqAppSwitches m_appSwitches;
    vqSessionState m_sessionState;
    int m_nNetworkType = 0;
    int64_t m_nLoginTime = 0;
    int64_t m_nMsgCountTime = 0;
    bool m_bLoggedIn = false;
    bool m_bEyeProtection = false;
    // Declared last: they go first, while the user above is still there.
    std::unique_ptr<vqSessionParts> m_pParts;
    vqSessionAttachments m_attachments;
};
