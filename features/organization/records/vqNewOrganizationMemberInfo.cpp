/*
 * Turns JSON objects into autoreleased member records and reads a record's title on demand.
 * loadMemberData leaves the requester's callback with m_calls, and OnMemberDataReply takes it out
 * again, stores the title and answers. The loading flag and the waiting indicator rise together
 * and fall together, either in the reply or in cancelLoad.
 */
#include "features/organization/records/vqNewOrganizationMemberInfo.h"

#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "features/classmgr/public/vqClassMgrWaiting.h"
#include "features/organization/records/vqOrgPlatform.h"
#include "runtime/vqReplyChecks.h"

COrganizationMemberInfo* COrganizationMemberInfo::create(vqJson* json) {
    if (!json)
        return nullptr;
    auto* member = new COrganizationMemberInfo();
    member->readFrom(json);
    member->autorelease();
    return member;
}

void COrganizationMemberInfo::readFrom(vqJson* json) {
    userId = json->getInt("user_id", 0);
    title = json->getInt("title", 0);
    role = json->getInt("role", 0);
    isAdmin = json->getBool("is_admin", false);
    inTime = json->getInt64("in_time", 0);
}

vqNewOrganizationMemberInfo* vqNewOrganizationMemberInfo::create(vqJson* json) {
    if (!json)
        return nullptr;
    auto* member = new vqNewOrganizationMemberInfo();
    member->readFrom(json);
    member->autorelease();
    return member;
}

void vqNewOrganizationMemberInfo::loadMemberData(cocos2d::CCObject* requester, SEL_CallbackInfo callback,
                                                 void* userValue) {
    if (m_bTitleLoading)
        return;
    vqHttpParams params;
    params.addInt("school_id", vqOrgPlatform::CurrentSchoolId());
    params.addInt("user_id", userId);
    if (!m_calls.Send("/platform/school/getmemberdata", &params, this,
                      httpresponse_selector(vqNewOrganizationMemberInfo::OnMemberDataReply),
                      {NewCallbackInfo(requester, callback, userValue)}))
        return;
    // Raised only once the request is accepted: after a refused one no reply would come to lower
    // the flag and the indicator.
    m_bTitleLoading = true;
    vqClassMgrWaiting::Show();
}

void vqNewOrganizationMemberInfo::cancelLoad() {
    // The indicator is counted, so Hide must match this record's own Show; a second cancelLoad
    // lowers nothing.
    if (m_bTitleLoading)
        vqClassMgrWaiting::Hide();
    m_bTitleLoading = false;
    m_calls.CancelAll(this);
}

void vqNewOrganizationMemberInfo::OnMemberDataReply(int status, vqHttpResponse* response, void* userData) {
    // The call now holds the requester's record, so each way out below has to Answer or Drop it.
    const vqOrgPendingCalls::Call call = m_calls.Take(userData);
    m_bTitleLoading = false;
    titleLoaded = false;
    // Every outcome lowers the indicator: a failed read must not leave it up.
    vqClassMgrWaiting::Hide();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply) {
        vqOrgPendingCalls::Drop(call);
        return;
    }
    vqJson* data = reply->getObject("data", false);
    vqJson* member = data ? data->getObject("member_data", false) : nullptr;
    // The current title is the default: a list title of 3 stays 3 when the reply has no "title",
    // and still counts as loaded.
    if (member)
        title = member->getInt("title", title);
    titleLoaded = true;
    vqOrgPendingCalls::Answer(call, 200);
}
