#pragma once

#include <cstdint>
#include <string>

class vqJson;

// The logged-in user, read from the login reply and kept as "LoginUserInfo" in the shared settings.
// The login token lives here and in that 0600 file only: it is never logged.
class CUserLoginInfo {
public:
    virtual ~CUserLoginInfo() = default;
    // False (the record partly filled) without a user id, a role or a login token.
    virtual bool InitFromJson(vqJson* json);
    virtual bool SaveToJsonGenerate(vqJson* json);
    // Refreshes the record from the server's user-info object; a change of rank alone is not reported.
    // False when the object is for another user or lacks a role or a name.
    virtual bool UpdateFromJson(vqJson* json, bool* outChanged);
    // A record when json makes a valid one, else null.
    static CUserLoginInfo* CreateFromJson(vqJson* json);

    int m_nUserID = 0;
    std::string m_strLoginName;
    int m_nUserType = 0;
    int m_nUserRole = 0;
    std::string m_strUserName;
    std::string m_strLoginToken;
    std::string m_strExternalId;
    int m_nAuthType = 0;
    int m_nGender = 1;
    int m_nExper = 0;
    int m_nRank = 0;
    int64_t m_nBirth = 0;
    bool m_bShowPhoneNo = false;
    int m_nGoldCoins = 0;
    int m_nCoins = 0;
    int m_nAreaVersion = 0;
    int m_nGeVersion = 0;
    int m_nCourseVersion = 0;
    int m_nAppVersion = 0;
    bool m_bMessengerBinding = false;
    std::string m_strMessengerSubscriptions;
    std::string m_strSign;
    std::string m_strAppMembers;
    bool m_bMainDevice = false;
};
