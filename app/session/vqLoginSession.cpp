#include "app/session/vqLoginSession.h"

#include "base/vqFileSystem.h"

namespace {

bool hasText(vqJson* reply, const char* key) {
    const char* text = reply->getString(key, "");
    return text && *text;
}

}  // namespace

vqLoginSession::vqLoginSession(std::unique_ptr<vqSessionParts> parts) : m_pParts(std::move(parts)) {}

vqLoginSession::~vqLoginSession() {
    CloseStores();
    m_pToken->Set(std::string());
}

void vqLoginSession::CloseStores() {
    m_attachments.Clear();
    m_pParts.reset();
}

void vqLoginSession::SetLoggedIn(int64_t loginTime) {
    m_bLoggedIn = true;
    m_nLoginTime = loginTime;
}

void vqLoginSession::LeaveForLoginScene() {
    m_pUserSettings.reset();
    m_bLoggedIn = false;
}

void vqLoginSession::LoadUserSettings(const std::string& path) {
    m_pUserSettings = std::make_unique<vqJson>();
    if (!path.empty())
        m_pUserSettings->loadFromFile(path.c_str());
}

bool vqLoginSession::SaveUserSettings(const std::string& path) const {
    if (!m_pUserSettings || path.empty())
        return false;
    vq_make_parent_dirs(path.c_str());
    return m_pUserSettings->saveToFile(path.c_str());
}

void vqLoginSession::KeepPhoneNotice(vqJson* reply) {
    if (hasText(reply, "msg") && hasText(reply, "phone") && hasText(reply, "content"))
        m_pPhoneNotice.reset(reply->clone());
}
