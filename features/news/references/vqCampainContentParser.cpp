/*
 * Asks the server for one campaign work by its id and answers with the JSON object it lists, or
 * with a failure message when there is none. RequestContent keeps the target and posts the form,
 * OnWork picks the work out of the reply, and ReadRecord turns such an object into a name and
 * picture. Opening and replying need no earlier request, since they work from the reference alone.
 */
#include "features/news/references/vqCampainContentParser.h"

#include "app/public/vqAppEntry.h"
#include "app/public/vqCommentReplies.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/CURI.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqReplyChecks.h"

using namespace cocos2d;

namespace {

constexpr const char* kReadFailed = "@cam_n_m_read_fail";

}  // namespace

// A missing name reads as "", so one test covers both an absent and an empty name. On false the
// work is left untouched.
bool vqCampainContentParser::ReadRecord(vqJson* object, Work* work) {
    if (!object || !*object->getString("name", ""))
        return false;
    work->name = object->getString("name", "");
    work->image = object->getString("image", "");
    return true;
}

bool vqCampainContentParser::RequestContent(int kind, std::string reference, CCObject* target,
                                            SEL_ContentParsed callback, void* userData) {
    // The target is kept before the checks, so a refused request has already replaced the earlier
    // one.
    KeepTarget(target, callback, userData);
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    int workId = 0;
    if (kind != kKindItem || !client || !ReadReferenceId(reference, &workId))
        return false;
    vqHttpParams form;
    form.addInt("ua_id", workId);
    return client->PostForm(kPath, this, httpresponse_selector(vqCampainContentParser::OnWork), nullptr, true,
                            &form);
}

void vqCampainContentParser::OnWork(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, this, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    std::vector<vqJsonNode*>* works = data ? data->getArray("activity") : nullptr;
    // The work counts only when it is the sole entry: a list of none or of two answers as not
    // found.
    vqJson* work = works && works->size() == 1 ? FirstObject(works) : nullptr;
    AnswerFound(work, kResultGone, kReadFailed);
}

bool vqCampainContentParser::OpenContentScene(const std::string& reference, int, int, int,
                                              const std::string&) {
    int workId = 0;
    if (!ReadReferenceId(reference, &workId))
        return false;
    CURI params;
    params.AddParam("worksid", std::to_string(workId).c_str());
    params.RebuildQuery();
    vqAppEntry entry;
    entry.appId = kAppId;
    entry.entry = kSceneEntry;
    // The entry holds only a pointer to the local params, so they must outlive the Create call.
    entry.params = &params;
    CCScene* scene = vqAppEntryFactories::Create(entry);
    if (scene)
        CCDirector::sharedDirector()->pushScene(scene);
    return scene != nullptr;
}

bool vqCampainContentParser::ReplyComment(const std::string& reference, int commentId, int commentSubId,
                                          int commentUserId, const std::string& commentText,
                                          const std::string& replyText) {
    vqCommentReply reply = vqCommentReply::Compact(kAppId, commentUserId);
    reply.configRequired = false;
    return reply.Send(reference, {commentId, commentSubId, commentUserId, commentText}, replyText);
}
