#pragma once

#include "engine/core/CCObject.h"
#include "features/organization/records/vqOrgPendingCalls.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class vqJson;

// One department membership of a member.
class vqOrgDepInfo : public cocos2d::CCObject {
public:
    // Null for a null object.
    static vqOrgDepInfo* create(vqJson* json);

    int departId = 0;
    bool isAdmin = false;
    int64_t inTime = 0;
};

// The bits of a search match: which of the member's fields matched.
enum vqOrgFindReason : int {
    kFindPhone = 0x1,
    kFindLoginName = 0x2,
    kFindUserName = 0x4,
    kFindTitle = 0x8,
    kFindDepartment = 0x10,
    kFindParentDepartment = 0x20,
    kFindEmployeeNo = 0x40,
    kFindEmail = 0x80,
    kFindOfficePhone = 0x100,
};

// A person found by a member search or listed by the organisation's member list, completing itself with
// the member's departments or the detail of why the search found the member.
class vqOrgUserInfo : public cocos2d::CCObject {
public:
    static vqOrgUserInfo* create();
    ~vqOrgUserInfo() override;

    // "/platform/school/getuserdeparts": the memberships, then callback(200 or 400, userValue).
    void loadDepartments(cocos2d::CCObject* requester, SEL_CallbackInfo callback, void* userValue);
    // The request of the first group of match bits; nothing is sent (and nobody answered) without one, nor
    // while one is on its way. A failure answers 400 and is shown unless failureTold was set already.
    void loadFoundDetail(cocos2d::CCObject* requester, SEL_CallbackInfo callback, void* userValue);
    // The label of the lowest known match bit followed by its value; text unchanged without a known bit.
    void getFindReasonText(std::string* text) const;
    void clearDepartments();
    // Drops the requests on their way and the requesters waiting for them (a closing screen).
    void cancelRequests();

    int userId = 0;
    std::string loginName;
    std::string name;
    int role = 0;
    int rowIndex = -1;
    bool departmentsLoaded = false;
    int title = 0;
    int findReason = 0;
    bool detailLoaded = false;
    bool detailLoading = false;
    // Shared by the records of one search, so that a failing server is told once; null: every failure.
    std::shared_ptr<bool> failureTold;
    int memberTitle = 0;
    std::string email;
    std::string officePhone;
    std::string employeeNo;
    std::vector<vqOrgDepInfo*> departments;  // retained

    void OnDepartmentsReply(int status, vqHttpResponse* response, void* userData);
    void OnFoundDetailReply(int status, vqHttpResponse* response, void* userData);

private:
    vqOrgUserInfo() = default;
    // Fills departments from "data"."user_departs"; false when it is no array.
    bool readDepartments(vqJson* data);

    vqOrgPendingCalls m_calls;
};
