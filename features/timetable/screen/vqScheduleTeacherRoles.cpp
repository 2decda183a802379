/*
 * Fetches the classes a user teaches and turns the reply into a map from class id to role bits.
 * One request runs at a time: Request posts the form, then stores and retains the asker, and
 * OnClassListReply fills the map before it calls the asker back. The stored target doubles as the
 * busy flag, so it is set only after the post was accepted.
 */
#include "features/timetable/screen/vqScheduleTeacherRoles.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"

namespace {

// A school's teacher teaches a handful of classes; a longer list is not read further.
constexpr size_t kMaxClasses = 200;

}  // namespace

vqScheduleTeacherRoles* vqScheduleTeacherRoles::create() {
    auto* roles = new vqScheduleTeacherRoles();
    roles->autorelease();
    return roles;
}

bool vqScheduleTeacherRoles::Request(int userId, cocos2d::CCObject* target, SEL_ScheduleCallback callback) {
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    if (!client || IsAsking())
        return false;
    vqHttpParams params;
    params.addInt("user_id", userId);
    if (!client->PostForm("/platform/class/getteacherclasslistv2", this,
                          httpresponse_selector(vqScheduleTeacherRoles::OnClassListReply), nullptr, true,
                          &params))
        return false;
    m_target = target;
    m_callback = callback;
    CC_SAFE_RETAIN(m_target);
    GetDialogServices().ShowWaitingBoxOnRunningScene("", cocos2d::ccWHITE, cocos2d::ccBLACK);
    return true;
}

void vqScheduleTeacherRoles::OnClassListReply(int status, vqHttpResponse* response, void*) {
    // Cleared before the reply is checked, so a failed answer leaves no roles of an earlier one
    // behind.
    roles.clear();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    const std::vector<vqJsonNode*>* classes = data ? data->getArray("classes") : nullptr;
    for (size_t i = 0; classes && i < classes->size() && i < kMaxClasses; ++i) {
        const vqJsonNode* node = (*classes)[i];
        if (node->kind != vqJsonNode::kObject || !node->value.object)
            continue;
        const int classId = node->value.object->getChildInt("class_info", "zone_id", 0);
        // try_emplace keeps the first entry of a class: if zone_id 7 comes with role 32 and later
        // with 8, the map holds 32.
        if (classId > 0)
            roles.try_emplace(classId, node->value.object->getChildInt("teacher_info", "role", 0));
    }
    // The members are emptied before the call, so IsAsking is already false inside the callback
    // and the asker can start another Request from there.
    cocos2d::CCObject* target = m_target;
    SEL_ScheduleCallback callback = m_callback;
    m_target = nullptr;
    m_callback = nullptr;
    // A screen held only by this request was closed meanwhile.
    if (target && callback && target->retainCount() > 1)
        (target->*callback)(
            reply ? vqScheduleMgrSubjectsInfo::kStatusOk : vqScheduleMgrSubjectsInfo::kStatusFailed, nullptr);
    // Balances the retain in Request; it comes last because the callback still runs on the target.
    CC_SAFE_RELEASE(target);
}
