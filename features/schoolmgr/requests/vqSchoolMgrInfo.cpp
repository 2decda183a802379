#include "features/schoolmgr/public/vqSchoolMgrInfo.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/ccMacros.h"
#include "features/classmgr/public/vqClassMgrWaiting.h"
#include "features/organization/public/vqSchoolTeacherImportResultInfo.h"
#include "features/schoolmgr/requests/vqSchoolMgrReplies.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"

#include <vector>

namespace {

CVQHttpClient* ApiClient() {
    vqApiSvr* server = vqApp::GetApiSvr();
    return server ? server->GetApiSocket() : nullptr;
}

void ShowRefusal(vqJson* reply) {
    const char* message = reply ? reply->getString("msg", "") : "";
    GetDialogServices().ShowMessageBox(GetMsgString(message && *message ? message : "@error_unknown"),
                                       {{"@btntxt_ok", vqAnswers::kOk}});
}

}  // namespace

vqSchoolMgrInfo* vqSchoolMgrInfo::create() {
    auto* info = new vqSchoolMgrInfo();
    info->autorelease();
    return info;
}

vqSchoolMgrInfo::~vqSchoolMgrInfo() {
    CC_SAFE_RELEASE(schoolInfo);
    CC_SAFE_RELEASE(managers);
    // Requests dropped with their client never come back: their share of the indicator goes here.
    for (auto& [id, pending] : m_pending) {
        HideWaitingOf(pending);
        FreeCallbackInfo(pending.caller);
        CC_SAFE_RELEASE(pending.record);
    }
}

void vqSchoolMgrInfo::clear() {
    memberResults.clear();
    departments.clear();
    members.clear();
    schools.clear();
    apps.clear();
    CC_SAFE_RELEASE_NULL(schoolInfo);
    schoolsLoaded = false;
    departmentsLoaded = false;
}

void vqSchoolMgrInfo::cancelRequests() {
    vqApp::CancelRequestsOf(this);
    std::map<intptr_t, Pending> pending;
    pending.swap(m_pending);
    for (auto& [id, request] : pending)
        Drop(request);
}

bool vqSchoolMgrInfo::Send(const Request& request, cocos2d::CCObject* target, SEL_CallbackInfo callback,
                           void* userValue, cocos2d::CCObject* record) {
    CVQHttpClient* client = ApiClient();
    if (!client)
        return false;
    const intptr_t id = m_nextId;
    void* userData = reinterpret_cast<void*>(id);
    const bool sent =
        request.verb == Verb::Get
            ? client->Request(request.path, this, request.handler, userData, nullptr, true, 0,
                              request.timeoutSeconds)
            : client->PostForm(request.path, this, request.handler, userData, true, request.params, 0,
                               request.timeoutSeconds);
    if (!sent)
        return false;
    ++m_nextId;
    Pending pending;
    pending.caller = NewCallbackInfo(target, callback, userValue);
    pending.fills = request.fills;
    pending.record = record;
    pending.ownWaitingBox = request.ownWaitingBox;
    CC_SAFE_RETAIN(record);
    if (request.fills != Fills::Nothing)
        pending.serial = ++m_serials[static_cast<size_t>(request.fills)];
    m_pending[id] = pending;
    if (request.ownWaitingBox)
        GetDialogServices().ShowWaitingBoxOnRunningScene("", cocos2d::ccWHITE, cocos2d::ccBLACK);
    else
        vqClassMgrWaiting::Show();
    return true;
}

bool vqSchoolMgrInfo::Take(void* userData, Pending* out) {
    const auto found = m_pending.find(reinterpret_cast<intptr_t>(userData));
    if (found == m_pending.end())
        return false;
    *out = found->second;
    m_pending.erase(found);
    const bool current =
        out->fills == Fills::Nothing || out->serial == m_serials[static_cast<size_t>(out->fills)];
    if (!current)
        Drop(*out);
    return current;
}

vqJson* vqSchoolMgrInfo::Checked(int status, vqHttpResponse* response, Check check) {
    const bool standard = check == Check::Standard;
    if (status != 200 || !response) {
        if (standard && response)
            ShowHttpError(status, response, nullptr, nullptr, true);
        return nullptr;
    }
    vqJson* reply = response->getJson();
    if (reply && NormalizeReplyResult(reply) == 0)
        return reply;
    if (standard)
        ShowRefusal(reply);
    return nullptr;
}

void vqSchoolMgrInfo::HideWaitingOf(const Pending& pending) {
    if (pending.ownWaitingBox)
        GetDialogServices().HideWaitingBox();
    else
        vqClassMgrWaiting::Hide();
}

void vqSchoolMgrInfo::Drop(Pending& pending) {
    HideWaitingOf(pending);
    FreeCallbackInfo(pending.caller);
    pending.caller = nullptr;
    CC_SAFE_RELEASE_NULL(pending.record);
}

void vqSchoolMgrInfo::Finish(Pending& pending, int status) {
    HideWaitingOf(pending);
    AnswerCallbackInfo(pending.caller, status);
    pending.caller = nullptr;
    CC_SAFE_RELEASE_NULL(pending.record);
}

bool vqSchoolMgrInfo::getSchoolInfo(cocos2d::CCObject* target, SEL_CallbackInfo callback) {
    vqHttpParams params;
    params.addUInt("zone_id", static_cast<unsigned>(zoneId));
    return Send({Verb::PostForm, "/platform/school/getschoolinfo", &params,
                 httpresponse_selector(vqSchoolMgrInfo::OnSchoolInfoReply), Fills::SchoolInfo, 0},
                target, callback, nullptr);
}

void vqSchoolMgrInfo::OnSchoolInfoReply(int status, vqHttpResponse* response, void* userData) {
    Pending pending;
    if (!Take(userData, &pending))
        return;
    vqJson* reply = Checked(status, response, Check::Quiet);
    vqJson* info = reply ? reply->getObjectPath("data", "school_info", false) : nullptr;
    if (info) {
        if (!schoolInfo) {
            schoolInfo = vqSchoolInfo::create(info);
            schoolInfo->retain();
        } else {
            schoolInfo->parse(info);
        }
    }
    Finish(pending, info ? kStatusOk : kStatusFailed);
}

bool vqSchoolMgrInfo::getSchoolListByArea(cocos2d::CCObject* target, SEL_CallbackInfo callback, void*,
                                          int areaId, int schoolMode) {
    vqHttpParams params;
    params.addInt("area_id", areaId);
    params.addInt("sch_mode", schoolMode);
    schools.clear();
    return Send({Verb::PostForm, "/platform/school/getschoollistbyarea", &params,
                 httpresponse_selector(vqSchoolMgrInfo::OnSchoolListReply), Fills::Schools, kTimeoutSeconds},
                target, callback, nullptr);
}

bool vqSchoolMgrInfo::getBranchSchoolList(int zoneId, cocos2d::CCObject* target, SEL_CallbackInfo callback) {
    vqHttpParams params;
    params.addInt("zone_id", zoneId);
    schools.clear();
    return Send({Verb::PostForm, "/platform/school/getbranchschoollist", &params,
                 httpresponse_selector(vqSchoolMgrInfo::OnSchoolListReply), Fills::Schools, kTimeoutSeconds},
                target, callback, nullptr);
}

void vqSchoolMgrInfo::OnSchoolListReply(int status, vqHttpResponse* response, void* userData) {
    Pending pending;
    if (!Take(userData, &pending))
        return;
    vqJson* reply = Checked(status, response, Check::Standard);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (data) {
        ForEachObjectIn(data, "school_infos", [this](vqJson* element) {
            if (vqSchoolInfo* school = vqSchoolInfo::create(element))
                schools.push_back(school);
        });
        schoolsLoaded = true;
    }
    Finish(pending, data ? kStatusOk : kStatusFailed);
}

bool vqSchoolMgrInfo::getClassList(int zoneId, cocos2d::CCObject* target, SEL_CallbackInfo callback) {
    vqHttpParams params;
    params.addInt("zone_id", zoneId);
    return Send({Verb::PostForm, "/platform/school/getclasslist", &params,
                 httpresponse_selector(vqSchoolMgrInfo::OnClassListReply), Fills::Classes, 0},
                target, callback, nullptr);
}

void vqSchoolMgrInfo::OnClassListReply(int status, vqHttpResponse* response, void* userData) {
    Pending pending;
    if (!Take(userData, &pending))
        return;
    classes.clear();
    vqJson* reply = Checked(status, response, Check::Quiet);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    ForEachObjectIn(data, "classes", [this](vqJson* element) {
        if (vqClassInfo* classInfo = vqClassInfo::create(element))
            classes.push_back(classInfo);
    });
    Finish(pending, data ? kStatusOk : kStatusFailed);
}
