#include "features/login/registration/vqJoinClassStep.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/login/registration/vqRegisterJoinClassSuccessScene.h"
#include "features/login/vqWaitingRequest.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"

#include <cstdint>

using namespace cocos2d;

namespace {

constexpr const char* kClassInfoPath = "/platform/class/getclassinfo";
constexpr const char* kApplyPath = "/platform/class/applyjoinclass";

}  // namespace

void vqJoinClassStep::ShowBadClass() {
    GetDialogServices().ShowMsgBox("@msg_reg_bad_class_no", nullptr, kMsgBoxFailIcon, nullptr, nullptr);
}

int vqJoinClassStep::SignedInUserId() {
    CUserLoginInfo* user = vqApp::IsLoggedIn() ? vqApp::GetLoginUserInfo() : nullptr;
    return user ? user->m_nUserID : 0;
}

bool vqJoinClassStep::PostWaiting(const char* path, vqHttpParams* form, SEL_HttpResponse callback,
                                  int userValue) {
    return vqPostWaiting(this, path, form, callback, userValue);
}

void vqJoinClassStep::JoinClass(int classId) {
    vqHttpParams form;
    form.addInt("zone_id", classId);
    PostWaiting(kClassInfoPath, &form, httpresponse_selector(vqJoinClassStep::OnClassInfoReply), classId);
}

// Whatever the platform said, a class it does not give is a bad class number.
void vqJoinClassStep::OnClassInfoReply(int status, vqHttpResponse* response, void* userData) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, false);
    if (!reply) {
        ShowBadClass();
        return;
    }
    if (vqJson* info = reply->getObjectPath("data", "class_info", false)) {
        m_nSchoolZoneId = info->getInt("school_zone_id", 0);
        m_strClassName = info->getString("name", "");
        m_nHeadmasterId = info->getInt("headmaster_user_id", 0);
    }
    OnClassFound(vqWaitingUserValue(userData));
}

void vqJoinClassStep::ApplyForClass(int classId) {
    vqHttpParams form;
    form.addInt("zone_id", classId);
    if (m_nPupilId != 0)
        form.addInt("student_id", m_nPupilId);
    PostWaiting(kApplyPath, &form, httpresponse_selector(vqJoinClassStep::OnApplyReply), classId);
}

void vqJoinClassStep::OnApplyReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    if (!reply)
        return;
    GetDialogServices().HideWaitingBox();
    const bool admitted = reply->getChildInt("data", "auto_admit", 0) == 1;
    if (admitted && SignedInUserId() != 0)
        GetSessionDataServices().ReadZoneList();
    if (CCScene* result = vqRegisterJoinClassSuccessScene::scene(
            {m_nSchoolZoneId, m_nHeadmasterId, m_strClassName, m_nMode, admitted}))
        CCDirector::sharedDirector()->replaceScene(result);
}
