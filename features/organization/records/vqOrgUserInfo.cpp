/*
 * Holds a user's details and fetches the missing ones from the platform. Requests go out through
 * m_calls, and the two reply handlers fill the fields and answer the requester with 200 or 400.
 * The bits of findReason decide which detail is fetched and which label and value
 * getFindReasonText builds, so the detail has to be loaded before the text can be complete. Both
 * handlers fill the same departments list, whose records are retained.
 */
#include "features/organization/records/vqOrgUserInfo.h"

#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "features/organization/records/vqOrgPlatform.h"
#include "features/organization/vqOrganizationTexts.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqSessionInfoServices.h"
#include "runtime/vqTextTables.h"

namespace {

constexpr int kOk = 200;
constexpr int kFailed = 400;
// Each group holds the bits whose values one request brings; it picks the path when sending and
// the fields when reading the reply.
constexpr int kUserInfoBits = kFindPhone | kFindLoginName | kFindUserName;
constexpr int kDepartmentBits = kFindDepartment | kFindParentDepartment;
constexpr int kMemberDataBits = kFindTitle | kFindEmployeeNo | kFindEmail | kFindOfficePhone;

int LowestBit(int bits) {
    // In two's complement only the lowest set bit survives: 12 (1100) gives 4 (0100), and 0 gives
    // 0.
    return bits & -bits;
}

vqHttpParams MemberFields(int userId, bool withSchool) {
    vqHttpParams params;
    if (withSchool)
        params.addInt("school_id", vqOrgPlatform::CurrentSchoolId());
    params.addInt("user_id", userId);
    return params;
}

}  // namespace

vqOrgDepInfo* vqOrgDepInfo::create(vqJson* json) {
    if (!json)
        return nullptr;
    auto* membership = new vqOrgDepInfo();
    membership->departId = json->getInt("depart_id", 0);
    membership->isAdmin = json->getBool("is_admin", false);
    membership->inTime = json->getInt64("in_time", 0);
    membership->autorelease();
    return membership;
}

vqOrgUserInfo* vqOrgUserInfo::create() {
    auto* record = new vqOrgUserInfo();
    record->autorelease();
    return record;
}

vqOrgUserInfo::~vqOrgUserInfo() {
    clearDepartments();
}

void vqOrgUserInfo::cancelRequests() {
    m_calls.CancelAll(this);
    // A cancelled request brings no reply to lower this flag, and loadFoundDetail would go on
    // returning early.
    detailLoading = false;
}

void vqOrgUserInfo::clearDepartments() {
    for (vqOrgDepInfo* membership : departments)
        membership->release();
    departments.clear();
}

void vqOrgUserInfo::loadDepartments(cocos2d::CCObject* requester, SEL_CallbackInfo callback,
                                    void* userValue) {
    vqHttpParams params = MemberFields(userId, true);
    // When Send refuses, it has already freed the callback record: no box is shown and the
    // requester hears nothing.
    if (m_calls.Send("/platform/school/getuserdeparts", &params, this,
                     httpresponse_selector(vqOrgUserInfo::OnDepartmentsReply),
                     {NewCallbackInfo(requester, callback, userValue)}))
        GetDialogServices().ShowWaitingBoxOnRunningScene("", cocos2d::ccWHITE, cocos2d::ccBLACK);
}

void vqOrgUserInfo::OnDepartmentsReply(int status, vqHttpResponse* response, void* userData) {
    const vqOrgPendingCalls::Call call = m_calls.Take(userData);
    // Cleared before the reply is judged, so a failed read leaves an empty list and not the
    // previous departments.
    clearDepartments();
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    const bool read = reply && readDepartments(reply->getObject("data", false));
    if (read)
        departmentsLoaded = true;
    vqOrgPendingCalls::Answer(call, read ? kOk : kFailed);
}

// Replaces the list from "user_departs". A missing array is a failure, while an empty one is a
// good answer that leaves no departments. An element that is not an object becomes null, for which
// create returns null, and is skipped.
bool vqOrgUserInfo::readDepartments(vqJson* data) {
    clearDepartments();
    std::vector<vqJsonNode*>* memberships = data ? data->getArray("user_departs") : nullptr;
    if (!memberships)
        return false;
    for (vqJsonNode* element : *memberships) {
        vqJson* object = element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        if (vqOrgDepInfo* membership = vqOrgDepInfo::create(object)) {
            membership->retain();
            departments.push_back(membership);
        }
    }
    return true;
}

void vqOrgUserInfo::loadFoundDetail(cocos2d::CCObject* requester, SEL_CallbackInfo callback,
                                    void* userValue) {
    const char* path = nullptr;
    vqHttpParams params;
    // The first matching group wins and one request is sent: with both kFindPhone and kFindTitle
    // set, only the user info is asked for.
    if (findReason & kUserInfoBits) {
        path = "/platform/userinfo/getuserinfo";
        params = MemberFields(userId, false);
    } else if (findReason & kDepartmentBits) {
        path = "/platform/school/getuserdeparts";
        params = MemberFields(userId, true);
    } else if (findReason & kMemberDataBits) {
        path = "/platform/school/getorganmember";
        params = MemberFields(userId, true);
    } else {
        // No bit of the three groups is set: nothing is sent and the requester is not answered.
        return;
    }
    // Tested before NewCallbackInfo makes a record, so returning here leaves nothing to free.
    if (detailLoading)
        return;
    // The bit group travels with the request: the reply is read for the fields it asked.
    detailLoading = m_calls.Send(path, &params, this, httpresponse_selector(vqOrgUserInfo::OnFoundDetailReply),
                                 {NewCallbackInfo(requester, callback, userValue), findReason});
}

void vqOrgUserInfo::OnFoundDetailReply(int status, vqHttpResponse* response, void* userData) {
    const vqOrgPendingCalls::Call call = m_calls.Take(userData);
    detailLoaded = false;
    detailLoading = false;
    // Records pointing at the same flag report a failure once between them: if five fail, the
    // first shows the message and sets the flag, and the other four stay silent. Without a flag
    // each failure is shown.
    const bool tell = !failureTold || !*failureTold;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, tell, 0);
    if (!reply) {
        if (failureTold)
            *failureTold = true;
        vqOrgPendingCalls::Answer(call, kFailed);
        return;
    }
    vqJson* data = reply->getObject("data", false);
    // Read from the call, since findReason may have changed while the request travelled. The
    // groups must be tested in the order loadFoundDetail uses, or a reply would be read for fields
    // it was not asked for.
    const int bits = static_cast<int>(call.tag);
    if (data && (bits & kUserInfoBits)) {
        // Without "user_info" the fields keep their values and the detail still counts as loaded;
        // the two groups below answer 400 when their part is missing.
        if (vqJson* info = data->getObject("user_info", false)) {
            name = info->getString("name", "");
            loginName = info->getString("login_name", "");
            role = info->getInt("user_role", 0);
        }
    } else if (data && (bits & kDepartmentBits)) {
        if (!readDepartments(data)) {
            vqOrgPendingCalls::Answer(call, kFailed);
            return;
        }
        departmentsLoaded = true;
    } else if (data) {
        vqJson* member = data->getObject("member_data", false);
        if (!member) {
            vqOrgPendingCalls::Answer(call, kFailed);
            return;
        }
        memberTitle = member->getInt("title", 0);
        email = member->getString("email", "");
        // The reply's "phone" is the office number here.
        officePhone = member->getString("phone", "");
        employeeNo = member->getString("employee_no", "");
    }
    detailLoaded = true;
    vqOrgPendingCalls::Answer(call, kOk);
}

void vqOrgUserInfo::getFindReasonText(std::string* text) const {
    // Only the low nine bits count, and the lowest one set gives the reason: 0x300 is masked to
    // 0x100, while 0x600 is masked to 0 and leaves the text untouched.
    const int bit = LowestBit(findReason & 0x1FF);
    if (!text || bit == 0)
        return;
    std::string label;
    vqGetFindReasonLabel(bit, &label);
    switch (bit) {
        case kFindPhone:
        case kFindLoginName:
            *text = label + loginName;
            return;
        case kFindUserName:
            *text = label + name;
            return;
        case kFindTitle:
            *text = label + vqTitleName(memberTitle);
            return;
        case kFindDepartment: {
            std::string names;
            const std::string separator = GetRscString("@btntxt_common_caesura", "");
            for (const vqOrgDepInfo* membership : departments) {
                vqSessionDepartment department;
                // A department no longer in the tree has no name to show and is passed over.
                if (!GetSessionInfoServices().FindDepartment(membership->departId, &department))
                    continue;
                // The separator depends on names, not on the position, so a skipped first
                // department leaves no leading separator.
                names += (names.empty() ? "" : separator) + department.name;
            }
            *text = label + names;
            return;
        }
        case kFindEmployeeNo:
            *text = label + employeeNo;
            return;
        case kFindEmail:
            *text = label + email;
            return;
        case kFindOfficePhone:
            *text = label + officePhone;
            return;
        // Bits without a case, such as kFindParentDepartment, show the label alone.
        default:
            *text = label;
    }
}
