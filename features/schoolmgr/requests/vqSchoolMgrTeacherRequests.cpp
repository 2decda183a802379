#include "features/schoolmgr/public/vqSchoolMgrInfo.h"

#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "features/schoolmgr/requests/vqSchoolMgrReplies.h"

bool vqSchoolMgrInfo::getTeacherList(int kind, int zoneId, cocos2d::CCObject* target, SEL_CallbackInfo callback) {
    teachersLoaded = false;
    const char* path = kind == kSchoolKind   ? "/platform/school/getteacherlist"
                       : kind == kBureauKind ? "/platform/bureau/getedumemberlist"
                                             : nullptr;
    if (!path)
        return false;
    vqHttpParams params;
    params.addInt("zone_id", zoneId);
    return Send({Verb::PostForm, path, &params, httpresponse_selector(vqSchoolMgrInfo::OnTeacherListReply),
                 Fills::Teachers, 0},
                target, callback, nullptr);
}

void vqSchoolMgrInfo::OnTeacherListReply(int status, vqHttpResponse* response, void* userData) {
    Pending pending;
    if (!Take(userData, &pending))
        return;
    teachersLoaded = true;
    teachers.clear();
    vqJson* reply = Checked(status, response, Check::Quiet);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    const char* key = data && data->getArray("teachers") ? "teachers" : "members";
    ForEachObjectIn(data, key, [this](vqJson* entry) {
        vqUserInfo* teacher = vqUserInfo::create(0);
        teacher->parseBrief(entry);
        // Class management's teacher records name the role "role".
        if (!entry->findNode("user_role", false))
            teacher->userRole = entry->getInt("role", 0);
        if (teacher->userId != 0)
            teachers.push_back(teacher);
    });
    Finish(pending, data ? kStatusOk : kStatusFailed);
}
