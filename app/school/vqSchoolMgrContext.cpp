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
    if (m_nValidSeconds <= 0)
        return true;
    const int64_t age = NowSeconds() - m_nVerifiedAt;
    if (m_bVerified && age >= 0 && age <= m_nValidSeconds)
        return false;
    m_bVerified = false;
    return true;
}

void vqSchoolMgrContext::RememberSmsCode(const std::string& code) {
    if (SignedInUserId() != m_nUserId)
        ResetFor(SignedInUserId());
    // A code typed now is the one the next check sends, whatever grant stood before.
    m_bVerified = false;
    m_strCode = code;
}

std::string vqSchoolMgrContext::GetSmsCode() const {
    // Another user's code, or one the platform's long-time grant stands for, is not sent.
    return m_bVerified || SignedInUserId() != m_nUserId ? std::string() : m_strCode;
}

void vqSchoolMgrContext::GrantVerification(int64_t periodSeconds) {
    if (m_strCode.empty() || SignedInUserId() != m_nUserId)
        return;
    if (periodSeconds < 0)
        return;
    m_bVerified = true;
    m_nValidSeconds = periodSeconds;
    // The period runs from the check's acceptance: a code typed earlier is no proof before that.
    m_nVerifiedAt = NowSeconds();
}

void vqSchoolMgrContext::ClearVerification() {
    m_nValidSeconds = 0;
    m_strCode.clear();
    m_bVerified = false;
}
