#pragma once

#include "engine/core/CCObject.h"
#include "features/organization/records/vqOrgPendingCalls.h"

#include <cstdint>

class vqJson;

// A row of a department's member list; the fields a list's reply does not carry stay 0.
class COrganizationMemberInfo : public cocos2d::CCObject {
public:
    // Null for a null object.
    static COrganizationMemberInfo* create(vqJson* json);
    // Reads "user_id", "title", "role", "is_admin" (true only for a JSON true or a number other than 0)
    // and "in_time".
    void readFrom(vqJson* json);

    int userId = 0;
    int title = 0;
    int role = 0;
    bool isAdmin = false;
    int64_t inTime = 0;
};

// A member row of the organisation screens that reads the member's job title when its row needs it.
class vqNewOrganizationMemberInfo : public COrganizationMemberInfo {
public:
    static vqNewOrganizationMemberInfo* create(vqJson* json);

    // "/platform/school/getmemberdata" under the counted waiting indicator; a read already on its way is
    // not repeated. On a good reply the title (kept when the reply has none) is marked loaded and the
    // requester hears 200; a failed read shows its message and answers nobody.
    void loadMemberData(cocos2d::CCObject* requester, SEL_CallbackInfo callback, void* userValue);
    bool isTitleLoading() const { return m_bTitleLoading; }
    // Drops a title read on its way, with its requester, as a closing screen does.
    void cancelLoad();

    bool titleLoaded = false;
    int rowIndex = -1;

    void OnMemberDataReply(int status, vqHttpResponse* response, void* userData);

private:
    vqNewOrganizationMemberInfo() = default;

    vqOrgPendingCalls m_calls;
    bool m_bTitleLoading = false;
};
