#pragma once

#include "engine/core/CCObject.h"
#include "features/schoolmgr/public/vqSchoolDepartmentInfo.h"
#include "features/schoolmgr/public/vqSchoolMgrList.h"
#include "runtime/CallbackInfo.h"

#include <string>

class vqSchoolMgrInfo;

// The requests about one teacher of a school (type 2) or member of a bureau (type 1): the profile
// completeness and the role change. Answered (status, userValue) like the management requests. UI thread
// only.
class vqSchoolTeacherMgrInfo : public cocos2d::CCObject {
public:
    static constexpr int kBureauType = 1;
    static constexpr int kSchoolType = 2;

    static vqSchoolTeacherMgrInfo* create();
    ~vqSchoolTeacherMgrInfo() override;

    // The completeness of the person's extended information into `completeness`. Another type sends nothing
    // and answers true; false when nothing could be sent.
    bool requestExtendInfo(int type, cocos2d::CCObject* target, SEL_CallbackInfo callback, int userId);
    // Gives the person exactly the role bits of roleMask in the user's school (with the operator's
    // verification code) or bureau; the reply's result and data go to `roleResult` and `roleData`, and any
    // reply that came answers 200. Another type sends nothing and answers true.
    bool setRole(int type, int userId, int roleMask, cocos2d::CCObject* target, SEL_CallbackInfo callback,
                 void* userValue);
    // Drops the requests on their way: their replies answer nobody.
    void cancelRequests();

    std::string text;
    int requestZoneId = 0;
    // In percent; -1 when the last reply held none.
    int completeness = -1;
    int roleResult = -1;
    int roleData = -1;
    vqSchoolMgrList<vqSchoolDepartmentInfo> departments;

private:
    vqSchoolTeacherMgrInfo() = default;
    vqSchoolMgrInfo* m_requests = nullptr;  // retained
};
