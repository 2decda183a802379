/*
 * Fetches the classes the signed-in teacher teaches and answers whether a class is one of them.
 * RequestTeacherClasses posts a request object and parks it in pending; its OnReply refills the
 * session's list, runs the caller's callback and then has Forget drop it. If the session's object
 * is destroyed first, its destructor releases the waiting requests, and with them the targets they
 * retain.
 */
#include "features/evaluation/second/data/vqEvaHelperDataMgr.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqSessionAttachment.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCObject.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

// One teacher-class request: keeps the caller alive until its answer.
class vqEvaTeacherClassesRequest : public cocos2d::CCObject {
public:
    vqEvaTeacherClassesRequest(cocos2d::CCObject* target, std::function<void(int)> done)
        : target(target), done(std::move(done)) {
        CC_SAFE_RETAIN(target);
    }
    ~vqEvaTeacherClassesRequest() override { CC_SAFE_RELEASE(target); }

    void OnReply(int status, vqHttpResponse* response, void*) {
        vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, false, 0);
        // Delivered only while the session that asked holds the request.
        vqEvaHelperDataMgr* classes = vqEvaHelperDataMgr::GetInstance();
        if (classes) {
            // Emptied before the reply is examined, so after a failed one RoleInClass gives 0
            // until the list is filled again.
            classes->Clear();
            vqJson* data = reply ? reply->getObject("data", false) : nullptr;
            std::vector<vqJsonNode*>* list = data ? data->getArray("classes") : nullptr;
            for (vqJsonNode* node : list ? *list : std::vector<vqJsonNode*>{}) {
                if (node && node->kind == vqJsonNode::kObject)
                    classes->Add(node->getObject()->getInt("zone_id", 0));
            }
        }
        GetDialogServices().HideWaitingBox();
        // Forget gives up the reference held in pending, which may be the last, so this extra one
        // keeps the object alive to the end of the method.
        retain();
        if (done)
            done(reply ? 200 : 400);
        if (classes)
            classes->Forget(this);
        release();
    }

private:
    cocos2d::CCObject* target;
    std::function<void(int)> done;
};

}  // namespace

vqEvaHelperDataMgr::~vqEvaHelperDataMgr() {
    for (cocos2d::CCObject* request : pending)
        request->release();
}

void vqEvaHelperDataMgr::Forget(cocos2d::CCObject* request) {
    const auto found = std::find(pending.begin(), pending.end(), request);
    if (found == pending.end())
        return;
    pending.erase(found);
    request->release();
}

vqEvaHelperDataMgr* vqEvaHelperDataMgr::GetInstance() {
    return GetSessionAttachment<vqEvaHelperDataMgr>();
}

int vqEvaHelperDataMgr::RoleInClass(int classId) {
    const vqEvaHelperDataMgr* classes = GetInstance();
    // An element without "zone_id" is stored as 0, so id 0 is refused here rather than looked up.
    if (!classes || classId == 0)
        return 0;
    const std::vector<int>& ids = classes->classIds;
    return std::find(ids.begin(), ids.end(), classId) != ids.end() ? kTeacherRole : 0;
}

void vqEvaHelperDataMgr::Add(int classId) {
    if (classIds.size() < kMaxClasses)
        classIds.push_back(classId);
}

bool vqEvaHelperDataMgr::RequestTeacherClasses(int userId, cocos2d::CCObject* target, std::function<void(int)> done) {
    vqEvaHelperDataMgr* classes = GetInstance();
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    if (!classes || !client)
        return false;
    auto* request = new vqEvaTeacherClassesRequest(target, std::move(done));
    vqHttpParams params;
    params.add("user_id", std::to_string(userId).c_str());
    const bool sent = client->PostForm("/platform/class/getteacherclasslist", request,
                                       httpresponse_selector(vqEvaTeacherClassesRequest::OnReply), nullptr, true,
                                       &params);
    // A sent request passes its creation reference to pending. One that was not sent gets no
    // reply, so it is released here, which also lets go of the target.
    if (sent)
        classes->pending.push_back(request);
    else
        request->release();
    return sent;
}
