/*
 * Sends the request for a signed-in user's list and takes in its answer. Send puts the waiting box
 * up only once the client has accepted the request, and TakeReply takes it down again, so the
 * callback given to Send has to pass every reply on to TakeReply.
 */
#include "features/teaching_resources/older/vqRscMastersRequest.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"

#include <string>

bool vqRscMastersRequest::Send(cocos2d::CCObject* target, SEL_HttpResponse callback) {
    vqApiSvr* api = vqApp::GetApiSvr();
    CVQHttpClient* client = api ? api->GetApiSocket() : nullptr;
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    // With no user info the id goes out as 0; only a missing client or a refused request makes
    // Send fail.
    const std::string url =
        "/rest/hwtemplate/rescourse/findbyuser.ashx?user_id=" + std::to_string(user ? user->m_nUserID : 0);
    if (!client || !client->Request(url.c_str(), target, callback, nullptr))
        return false;
    GetDialogServices().ShowWaitingBoxOnRunningScene("", cocos2d::ccWHITE, cocos2d::ccBLACK);
    return true;
}

bool vqRscMastersRequest::TakeReply(int status, vqHttpResponse* response) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    // Hidden before the result is tested, so that a failed reply does not leave the box up.
    GetDialogServices().HideWaitingBox();
    if (!reply)
        return false;
    GetSessionDataServices().ParseResourceMasters(reply);
    return true;
}
