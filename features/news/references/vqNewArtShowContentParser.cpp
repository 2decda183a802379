/*
 * Fetches a talent-show work by its id and opens the show at that work. The fetch runs from
 * RequestContent to OnWork, which answers with the first object listed under "ut". The show is
 * told which work to open through global parameters, not through its entry, so OpenContentScene
 * sets them just before the scene is created and clears them straight after.
 */
#include "features/news/references/vqNewArtShowContentParser.h"

#include "app/public/vqAppEntry.h"
#include "app/public/vqCommentReplies.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"

#include <cstdlib>

using namespace cocos2d;

namespace {

constexpr const char* kNamedValues[] = {"special_area_id", "special_school_id", "special_class_id",
                                        "special_user_id", "special_item_id",   "special_item_uri"};

// Clears all the names, not just the one set in this file, so that a value left by other code
// cannot steer the show.
void RemoveNamedValues() {
    for (const char* name : kNamedValues)
        RemoveGlobalParam(name);
}

}  // namespace

bool vqNewArtShowContentParser::ReadRecord(vqJson* object, Work* work) {
    if (!object || !*object->getString("name", ""))
        return false;
    work->name = object->getString("name", "");
    work->cover = object->getString("cover", "");
    work->resource = object->getString("rsc", "");
    work->kind = object->getInt("kind", 0);
    // The vector receives bare pointers; copying them into strings frees the record from the JSON
    // object's lifetime.
    std::vector<const char*> pictures;
    object->getStringVector("pictures", &pictures);
    work->pictures.assign(pictures.begin(), pictures.end());
    return true;
}

std::string vqNewArtShowContentParser::PictureOf(const Work& work) {
    if (!work.cover.empty())
        return work.cover;
    // A single-resource work never falls through to its pictures: without a cover, an empty
    // resource gives "" even if pictures are listed.
    if (work.kind == Work::kSingleResource)
        return work.resource;
    return work.pictures.empty() ? "" : work.pictures.front();
}

bool vqNewArtShowContentParser::RequestContent(int, std::string reference, CCObject* target,
                                               SEL_ContentParsed callback, void* userData) {
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    int workId = 0;
    if (!client || !ReadReferenceId(reference, &workId))
        return false;
    // The target is kept only after the checks, so a refused request leaves the previous one in
    // place.
    KeepTarget(target, callback, userData);
    vqHttpParams form;
    form.addInt("talent_id", workId);
    form.addInt("page_index", 0);
    form.addInt("page_size", 1);
    return client->PostForm(kPath, this, httpresponse_selector(vqNewArtShowContentParser::OnWork), nullptr,
                            true, &form);
}

void vqNewArtShowContentParser::OnWork(int status, vqHttpResponse* response, void*) {
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, false);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    vqJson* work = data ? FirstObject(data->getArray("ut")) : nullptr;
    // A reply without a work means the work is gone, whereas no readable reply gives a result
    // derived from the status.
    AnswerFound(work, reply ? kResultGone : FailedResult(status), "");
}

bool vqNewArtShowContentParser::OpenContentScene(const std::string& reference, int, int, int,
                                                 const std::string&) {
    int workId = 0;
    // An unreadable reference does not stop the opening. It is set to 0, the value tested below
    // for having no work.
    if (!ReadReferenceId(reference, &workId))
        workId = 0;
    RemoveNamedValues();
    // The show opens at the work, or at its start without one.
    if (workId != 0)
        SetGlobalParam("special_item_id", GlobalParamInt(workId));
    vqAppEntry entry;
    entry.appId = kAppId;
    entry.entry = kSceneEntry;
    CCScene* scene = vqAppEntryFactories::Create(entry);
    // The parameters exist only during Create, so the scene has to read them while it is being
    // made, not once it is shown.
    RemoveNamedValues();
    if (scene)
        CCDirector::sharedDirector()->pushScene(scene);
    return true;
}

bool vqNewArtShowContentParser::ReplyComment(const std::string& reference, int commentId, int commentSubId,
                                             int commentUserId, const std::string& commentText,
                                             const std::string& replyText) {
    return vqCommentReply::Compact(kAppId, commentUserId)
        .Send(reference, {commentId, commentSubId, commentUserId, commentText}, replyText);
}
