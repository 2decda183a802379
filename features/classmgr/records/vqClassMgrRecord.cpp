/*
 * Sends class-management requests for the records derived from it and leads each reply back to its
 * caller. Post and Get store the caller under a fresh id that travels as the request's user data;
 * a reply handler can look it up with CallerOf and ends with Finish, which removes the entry and
 * answers. Track raises the waiting indicator once per request sent and Finish lowers it once, so
 * a handler has to reach Finish exactly once on each of its paths.
 */
#include "features/classmgr/records/vqClassMgrRecord.h"

#include "app/public/vqAppClients.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "features/classmgr/vqClassMgrHelper.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"

namespace {

}  // namespace

vqClassMgrRecord::~vqClassMgrRecord() {
    for (auto& [id, caller] : m_callers)
        CC_SAFE_RELEASE(caller.screen);
}

vqJson* vqClassMgrRecord::ParsedReply(int status, vqHttpResponse* response) {
    if (status != 200 || !response)
        return nullptr;
    vqJson* reply = response->getJson();
    if (reply)
        NormalizeReplyResult(reply);
    return reply;
}

vqJson* vqClassMgrRecord::ActionReply(int status, vqHttpResponse* response, int* result) {
    vqJson* reply = ParsedReply(status, response);
    if (!reply) {
        CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
        return nullptr;
    }
    *result = reply->getInt("result", -1);
    return reply;
}

void vqClassMgrRecord::ShowRefusal(vqJson* reply) {
    const char* message = reply ? reply->getString("msg", "") : "";
    GetDialogServices().ShowMessageBox(GetMsgString(message && *message ? message : "@error_unknown"),
                                       {{"@btntxt_ok", vqAnswers::kOk}});
}

vqJson* vqClassMgrRecord::GoodReply(int status, vqHttpResponse* response) {
    vqJson* reply = ParsedReply(status, response);
    return reply && reply->getInt("result", -1) == 0 ? reply : nullptr;
}

bool vqClassMgrRecord::Post(const char* path, vqHttpParams& params, SEL_HttpResponse handler,
                            const vqClassMgrCaller& caller, int timeoutSeconds) {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return false;
    // The id goes out instead of a pointer, so a reply whose entry is gone finds nothing in the
    // map rather than a stale address. Ids are not reused, even when the send fails.
    const intptr_t id = m_nextId++;
    m_callers[id] = caller;
    // This reference is given back in one of three places: Track when the send fails, Finish after
    // the reply, or the destructor.
    CC_SAFE_RETAIN(caller.screen);
    return Track(
        client->PostForm(path, this, handler, reinterpret_cast<void*>(id), true, &params, 0, timeoutSeconds),
        id);
}

bool vqClassMgrRecord::Get(const char* path, SEL_HttpResponse handler, const vqClassMgrCaller& caller) {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return false;
    const intptr_t id = m_nextId++;
    m_callers[id] = caller;
    CC_SAFE_RETAIN(caller.screen);
    return Track(client->Request(path, this, handler, reinterpret_cast<void*>(id)), id);
}

bool vqClassMgrRecord::Track(bool sent, intptr_t id) {
    if (!sent) {
        // Takes back what Post or Get stored before sending. The indicator was not raised yet, so
        // there is nothing to lower.
        CC_SAFE_RELEASE(m_callers[id].screen);
        m_callers.erase(id);
        return false;
    }
    vqClassMgrHelper::ShowWaiting(cocos2d::ccWHITE, cocos2d::ccBLACK);
    return true;
}

const vqClassMgrCaller* vqClassMgrRecord::CallerOf(void* userData) const {
    const auto found = m_callers.find(reinterpret_cast<intptr_t>(userData));
    return found == m_callers.end() ? nullptr : &found->second;
}

void vqClassMgrRecord::Finish(void* userData, int status) {
    // Comes before the lookup, so the indicator is lowered even when the id is unknown.
    vqClassMgrHelper::HideWaiting();
    const auto found = m_callers.find(reinterpret_cast<intptr_t>(userData));
    if (found == m_callers.end())
        return;
    // Copied and erased before the call, because the callback may send another request and change
    // the map. The screen's reference is held until the callback has returned.
    const vqClassMgrCaller caller = found->second;
    m_callers.erase(found);
    // A screen held only by this request was closed meanwhile.
    if (caller.screen && caller.callback && caller.screen->retainCount() > 1)
        (caller.screen->*caller.callback)(status, caller.userValue);
    CC_SAFE_RELEASE(caller.screen);
}
