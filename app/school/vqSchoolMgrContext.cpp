#include "app/public/vqSchoolMgrContext.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSchoolMgrRightsServices.h"
#include "ui/common/vqUiClock.h"

#include <memory>

namespace {

int SignedInUserId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

// Steady seconds: setting the time of day neither stretches nor ends a granted period.
int64_t NowSeconds() {
    return UiSteadyMs() / 1000;
}

}  // namespace

vqSchoolMgrContext& vqSchoolMgrContext::getInstance() {
    static std::mutex mutex;
    static std::unique_ptr<vqSchoolMgrContext> instance;
    std::lock_guard<std::mutex> lock(mutex);
    if (!instance)
        instance.reset(new vqSchoolMgrContext());
    return *instance;
}

void vqSchoolMgrContext::ResetFor(int userId) {
    m_nUserId = userId;
    m_nValidSeconds = 0;
    m_nCodeTime = 0;
    m_nVerifiedAt = 0;
    m_strCode.clear();
    m_bVerified = false;
    accessLevel = vqSchoolMgrRightsServices::kNoManagement;
}

void vqSchoolMgrContext::setup(int mode) {
    if (SignedInUserId() != m_nUserId)
        ResetFor(SignedInUserId());
    accessLevel = m_nUserId != 0 ? GetSchoolMgrRightsServices().GetAccessLevel(mode)
                                 : vqSchoolMgrRightsServices::kNoManagement;
}

int vqSchoolMgrContext::GetAccessLevel() {
    if (SignedInUserId() != m_nUserId)
        ResetFor(SignedInUserId());
    return accessLevel;
}

bool vqSchoolMgrContext::NeedsSmsVerification() {
    const int user = SignedInUserId();
    if (user != m_nUserId) {
        ResetFor(user);
        return true;
    }
    const int64_t age = NowSeconds() - m_nVerifiedAt;
    if (m_bVerified && m_nValidSeconds > 0 && age >= 0 && age <= m_nValidSeconds)
        return false;
    m_bVerified = false;
    return true;
}

void vqSchoolMgrContext::RememberSmsCode(const std::string& code) {
    if (SignedInUserId() != m_nUserId)
        ResetFor(SignedInUserId());
    m_strCode = code;
    m_nCodeTime = NowSeconds();
}

std::string vqSchoolMgrContext::GetSmsCode() const {
    return m_bVerified ? std::string() : m_strCode;
}

void vqSchoolMgrContext::GrantVerification(int64_t periodSeconds) {
    if (m_strCode.empty() || SignedInUserId() != m_nUserId)
        return;
    m_bVerified = periodSeconds > 0;
    m_nValidSeconds = periodSeconds > 0 ? periodSeconds : 0;
    m_nVerifiedAt = m_nCodeTime;
}

void vqSchoolMgrContext::ClearVerification() {
    m_nValidSeconds = 0;
    m_strCode.clear();
    m_bVerified = false;
}
