/*
 * Gives the organisation requests their client, session ids and reply handling, and keeps no state
 * itself. Replies are narrowed in steps: ParsedReply checks the transfer and the body, GoodReply
 * accepts only result 0, and ShowFailure parses again to choose between the server's message and
 * the transfer's error.
 */
#include "features/organization/records/vqOrgPlatform.h"

#include "app/public/CSchoolInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqSessionInfoServices.h"
#include "runtime/vqTextTables.h"

namespace vqOrgPlatform {

CVQHttpClient* ApiClient() {
    vqApiSvr* server = vqApp::GetApiSvr();
    return server ? server->GetApiSocket() : nullptr;
}

int CurrentSchoolId() {
    CSchoolInfo* school = GetSessionDataServices().GetSchoolRecord();
    return school ? school->m_nZoneId : 0;
}

int LoginUserId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

vqJson* ParsedReply(int status, vqHttpResponse* response) {
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    // Later readers then test one key: a reply with only "code" 5 gets "result" 5, so GoodReply
    // refuses it while ShowFailure can still show its message.
    if (reply)
        NormalizeReplyResult(reply);
    return reply;
}

vqJson* GoodReply(int status, vqHttpResponse* response) {
    vqJson* reply = ParsedReply(status, response);
    return reply && reply->getInt("result", -1) == 0 ? reply : nullptr;
}

void ShowReplyMessage(vqJson* reply) {
    const char* message = reply ? reply->getString("msg", "") : "";
    GetDialogServices().ShowMessageBox(GetMsgString(message && *message ? message : "@error_unknown"),
                                       {{"@btntxt_ok", vqAnswers::kOk}});
}

void ShowFailure(int status, vqHttpResponse* response) {
    // Uses ParsedReply, not GoodReply, since a reply with a result other than 0 is the one that
    // carries the reason.
    if (vqJson* reply = ParsedReply(status, response))
        ShowReplyMessage(reply);
    else
        CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
}

bool ReloadTreeFrom(vqJson* reply) {
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    const char* definition = data ? data->getString("organ_define", "") : "";
    // A missing or empty definition stops the chain before LoadOrganDefine is called, so the
    // present tree stays.
    return definition && *definition && GetSessionInfoServices().LoadOrganDefine(definition, true);
}

}  // namespace vqOrgPlatform
