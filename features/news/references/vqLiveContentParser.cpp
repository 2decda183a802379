/*
 * Serves two designs of live lessons with one set of methods, which take their differences from
 * the virtual GetDesign. A lesson is fetched over RPC and answered in OnLesson, while a list
 * description is parsed from the reference and answered at once. ParseContent makes a different
 * record type for each kind, and the later calls tell them apart by dynamic_cast. Records travel
 * as void* and belong to the caller until FreeContent.
 */
#include "features/news/references/vqLiveContentParser.h"

#include "app/public/vqAppEntry.h"
#include "app/public/vqCommentReplies.h"
#include "app/public/vqLegacyLiveListServices.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqReplyChecks.h"
#include "ui/widgets/base/CLCLayout.h"

using namespace cocos2d;

namespace {

constexpr const char* kReadFailed = "@cam_n_m_read_fail";

// The cast from void* is right only because ParseContent converts each record to tagContentBase*
// before handing it out. A new record type has to do the same.
vqLiveContentParser::tagContentBase* AsRecord(void* record) {
    return static_cast<vqLiveContentParser::tagContentBase*>(record);
}

// Null for a null record and for a list's record, so callers need just one check.
const vqLiveContentParser::tagContentData* AsLesson(void* record) {
    return record ? dynamic_cast<const vqLiveContentParser::tagContentData*>(AsRecord(record)) : nullptr;
}

const vqLiveContentParser::tagContentJson* AsList(void* record) {
    return record ? dynamic_cast<const vqLiveContentParser::tagContentJson*>(AsRecord(record)) : nullptr;
}

}  // namespace

// The description must not be null; ParseContent checks that first. The clone is owned by the
// record and outlives the answer it came from.
vqLiveContentParser::tagContentJson::tagContentJson(vqJson* description) : json(description->clone()) {}

vqLiveContentParser::tagContentJson::~tagContentJson() {
    delete json;
}

const vqLiveContentParser::Design& vqLiveContentParser::GetDesign() const {
    static const Design first{kPath, "CreateLegacyLiveScene", 0, true, true};
    return first;
}

// Here kPath is this class's own constant, which hides the base's. Since kAppId is not redeclared,
// both designs use 1068.
const vqLiveContentParser::Design& vqLiveV2ContentParser::GetDesign() const {
    static const Design second{kPath, "vqLiveVideoV2::CreateLiveScene", 3, false, false};
    return second;
}

bool vqLiveContentParser::RequestContent(int kind, std::string reference, CCObject* target,
                                         SEL_ContentParsed callback, void* userData) {
    const Design& design = GetDesign();
    if (kind == kKindList) {
        if (!design.takesLists || !target || !callback)
            return false;
        // A list's description lives on the stack and the callback runs before this method
        // returns, so the receiver has to copy what it keeps. No target is stored on this path.
        vqJson description;
        description.parse(reference.c_str());
        (target->*callback)(kResultFound, nullptr, &description, userData);
        return true;
    }
    if (kind != kKindItem)
        return false;
    KeepTarget(target, callback, userData);
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (!client || !IsPlainId(reference))
        return false;
    vqJson params;
    // The id goes out as text, exactly as it stands in the reference, once IsPlainId has accepted
    // it.
    params.setStdString("v1", reference);
    return client->CallRpc(design.path, "getLiveinfo", &params, this,
                           httpresponse_selector(vqLiveContentParser::OnLesson), nullptr);
}

// The lesson sits at "v", then "v1", in the reply. A failed call and a reply without that object
// end alike, with result 1 and the read-failed text. GetDesign is virtual, so the error flag
// passed on is true for the first design and false for the second.
void vqLiveContentParser::OnLesson(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0, GetDesign().showsErrors);
    vqJson* lesson = reply ? reply->getObjectPath("v", "v1", false) : nullptr;
    if (lesson)
        NotifyResult(kResultFound, "", lesson, GetUserData());
    else
        NotifyResult(1, kReadFailed, nullptr, GetUserData());
}

void* vqLiveContentParser::ParseContent(int kind, void* data) {
    auto* json = static_cast<vqJson*>(data);
    if (!json)
        return nullptr;
    if (kind == kKindList)
        return static_cast<tagContentBase*>(new tagContentJson(json));
    // The name and picture are in the nested "basic_tag" object, not at the top level of the
    // lesson.
    vqJson* basic = json->getObject("basic_tag", false);
    if (!basic)
        return nullptr;
    auto* lesson = new tagContentData();
    lesson->name = basic->getString("name", "");
    lesson->image = basic->getString("img", "");
    return static_cast<tagContentBase*>(lesson);
}

bool vqLiveContentParser::FreeContent(void* record) {
    // The virtual destructor of the base picks the right cleanup, so a list's record also deletes
    // its JSON here.
    delete AsRecord(record);
    return true;
}

std::string vqLiveContentParser::GetTitle(void* record) {
    const tagContentData* lesson = AsLesson(record);
    return lesson ? lesson->name : "";
}

std::string vqLiveContentParser::GetImage(void* record) {
    const tagContentData* lesson = AsLesson(record);
    return lesson ? lesson->image : "";
}

CCNode* vqLiveContentParser::CreateContentView(void* record, int width, int height, int) {
    const tagContentJson* list = AsList(record);
    if (!list || !list->json || !GetDesign().takesLists)
        return nullptr;
    CLCLayout* layout = CLCLayout::create();
    layout->setContentSize(CCSize(static_cast<float>(width), static_cast<float>(height)));
    layout->setAnchorPoint(CCPointZero);
    vqJson* description = list->json;
    // Missing numbers in the description are passed on as 0. The layout gets its size before the
    // list is embedded in it.
    const bool embedded = GetLegacyLiveListServices().EmbedLiveList(layout, description->getInt("appid", 0),
                                                                    description->getInt("subtag", 0),
                                                                    description->getInt("type", 0));
    return embedded ? layout : nullptr;
}

bool vqLiveContentParser::OpenContentScene(const std::string& reference, int, int, int, const std::string&) {
    if (!IsPlainId(reference))
        return false;
    const Design& design = GetDesign();
    vqAppEntry entry;
    entry.appId = kAppId;
    entry.entry = design.sceneEntry;
    entry.text = reference;
    // The tab is 0 for the first design and 3 for the second. It travels with the scene entry
    // name, so both must come from the same Design.
    entry.numbers = {design.tab};
    CCScene* scene = vqAppEntryFactories::Create(entry);
    if (scene)
        CCDirector::sharedDirector()->pushScene(scene);
    return scene != nullptr;
}

bool vqLiveContentParser::ReplyComment(const std::string& reference, int commentId, int commentSubId,
                                       int commentUserId, const std::string& commentText,
                                       const std::string& replyText) {
    return vqCommentReply::Standard(kAppId).Send(
        reference, {commentId, commentSubId, commentUserId, commentText}, replyText);
}
