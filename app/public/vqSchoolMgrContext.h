#pragma once

#include <cstdint>
#include <mutex>
#include <string>

// What the management screens (class and school management) share for the whole process: the operator's
// SMS verification, which a successful check grants for a period the platform names, and how far the
// operator manages the organisation. It belongs to the signed-in user: another user finds it reset. Held in
// memory only. UI thread, but made under a mutex.
class vqSchoolMgrContext {
public:
    static vqSchoolMgrContext& getInstance();

    // False only while a successful check of the signed-in user granted a period above 0 that has not
    // run out; answering true once the period ran out forgets the verification.
    bool NeedsSmsVerification();
    // The code the operator typed; it grants nothing before a check accepts it.
    void RememberSmsCode(const std::string& code);
    // The remembered code; empty while verified (a verified operator sends no code) and for another user.
    std::string GetSmsCode() const;
    // A check accepted the remembered code: verified for the seconds from now. A period of 0 still asks for
    // a code but sends none (the platform's long-time grant stands for it); a negative one grants nothing.
    void GrantVerification(int64_t periodSeconds);
    // The platform says the verification ran out.
    void ClearVerification();
    // The same operations under the names the school-management pages use.
    bool needsVerification() { return NeedsSmsVerification(); }
    void setVerifyCode(const char* code) { RememberSmsCode(code ? code : ""); }
    void getVerifyCode(std::string* out) const { *out = GetSmsCode(); }

    // Sets the context up for a kind of management (2: the school the user manages): the access level is
    // asked of the school-management rule.
    void setup(int mode);
    // The access level of the signed-in user: 0 full management; the read-only level until setup ran for
    // this user. A gate of this client only: the platform refuses changes on its own.
    int GetAccessLevel();
    bool IsFullManagement() { return GetAccessLevel() == 0; }

    int64_t GetValidSeconds() const { return m_nValidSeconds; }
    bool IsVerified() const { return m_bVerified; }

private:
    vqSchoolMgrContext() = default;
    void ResetFor(int userId);

    int m_nUserId = 0;
    int64_t m_nValidSeconds = 0;
    int64_t m_nVerifiedAt = 0;
    std::string m_strCode;
    bool m_bVerified = false;

public:
    // Written by setup for the user it ran for; read through GetAccessLevel, which resets it for another.
    int accessLevel = 2;
};
