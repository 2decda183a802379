/*
 * Turns the filter fields into a form, posts it for one page of courses, and appends the reply's
 * courses to the items. A course already in the current session's cache is refilled in place and
 * shared; a new one enters the cache once it has parsed. Each request moves the page on, so
 * repeated calls walk through the list and Clear goes back to its start. A send that fails and a
 * reply of either outcome all end in kReplied.
 */
#include "features/mooc/records/CMoocRecList.h"

#include "app/public/vqAppClients.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "features/mooc/records/CMoocInfo.h"
#include "features/mooc/records/vqMoocSession.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"

#include <algorithm>
#include <vector>

namespace {

void AddSet(vqHttpParams* form, const char* name, int value) {
    // Zero stands for "no filter", so the field is left out of the form instead of being sent as
    // 0.
    if (value != 0)
        form->addInt(name, value);
}

}  // namespace

CMoocRecList* CMoocRecList::create() {
    auto* list = new CMoocRecList();
    list->autorelease();
    return list;
}

CMoocRecList::~CMoocRecList() {
    vqApp::CancelRequestsOf(this);
}

bool CMoocRecList::Request(bool interactive) {
    showErrors = interactive;
    vqHttpParams form;
    form.addInt("app_id", vqMoocSession::CourseAppId());
    AddSet(&form, "_id", param.id);
    AddSet(&form, "user_id", param.userId);
    AddSet(&form, "type", param.type);
    AddSet(&form, "tag", param.tag);
    AddSet(&form, "grade_code", param.gradeCode);
    AddSet(&form, "province", param.province);
    AddSet(&form, "city", param.city);
    AddSet(&form, "county", param.county);
    AddSet(&form, "school_id", param.schoolId);
    AddSet(&form, "collect", param.collect ? 1 : 0);
    AddSet(&form, "is_buy", param.isBuy ? 1 : 0);
    // The index moves on as the form is built: the first call sends 1 and leaves 2 for the next.
    form.addInt("page_index", pageIndex++);
    form.addInt("page_size", std::clamp(pageSize, 1, kMaxPageSize));
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client ||
        !client->PostForm("/appframework/get", this, httpresponse_selector(CMoocRecList::OnListReply),
                          nullptr, true, &form)) {
        // A failed send answers through the same event, before Request returns, so a listener must
        // be ready for kReplied before it calls.
        Fire(kReplied, this, nullptr);
        return true;
    }
    if (interactive)
        GetDialogServices().ShowWaitingBoxOnRunningScene("", cocos2d::ccWHITE, cocos2d::ccBLACK);
    return true;
}

CMoocInfo* CMoocRecList::FindCachedInfo(int courseId) {
    const vqMoocSession* session = vqMoocSession::Current();
    return session ? session->FindCachedInfo(courseId) : nullptr;
}

void CMoocRecList::Clear() {
    items.clear();
    pageIndex = 1;
}

void CMoocRecList::OnListReply(int status, vqHttpResponse* response, void*) {
    // Answers for a session that ended find no cache and add nothing.
    vqMoocSession* session = vqMoocSession::Current();
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, showErrors);
    if (showErrors)
        GetDialogServices().HideWaitingBox();
    std::vector<vqJsonNode*>* data = reply && session ? reply->getArray("data") : nullptr;
    int taken = 0;
    for (vqJsonNode* entry : data ? *data : std::vector<vqJsonNode*>{}) {
        vqJson* object = entry && entry->kind == vqJsonNode::kObject ? entry->getObject() : nullptr;
        if (!object || taken >= kMaxPageSize)
            continue;
        ++taken;
        CMoocInfo* cached = session->FindCachedInfo(object->getInt("_id", 0));
        CMoocInfo* info = cached ? cached : CMoocInfo::create();
        // For a cached course this overwrites the shared record, so other lists that hold it show
        // the new values too.
        if (!info->ParseJson(object))
            continue;
        items.append(info);
        if (!cached)
            session->AddToCache(info);
    }
    Fire(kReplied, this, nullptr);
}
