/*
 * Turns a class post, named by a reference string, into a record that can be shared, and opens or
 * answers such posts. RequestContent fetches the post and OnPost reports it to the kept target;
 * ParseContent then builds the record from that post. GetTitle and GetImage read the finished
 * record, and FreeContent deletes it. OpenContentScene and ReplyComment need no record and work
 * from the reference alone.
 */
#include "features/classmoments/share/vqClassMomentsContentParser.h"

#include "app/public/vqClassSpaceReply.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/classmoments/share/vqClassMomentsShareScene.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"

using namespace cocos2d;

namespace {

constexpr const char* kSpacePath = vqClassMomentsShareScene::kSpacePath;
// These numbers are written into the record's objects by MakeRecord and looked for again by
// PictureOf, so both depend on them.
enum ObjectType { kText = 1, kPictures = 2, kVideo = 6 };

// Returns a new heap object; MakeRecord hands each one on to the record's array.
vqJson* Object(int type, const std::string& text) {
    auto* object = new vqJson();
    object->setInt("type", type);
    object->setStdString("text", text);
    return object;
}

// Keeps a failed request from being reported as 0: status 0 becomes 1, while 500 stays 500.
int StatusOf(int status) {
    return status != 0 ? status : 1;
}

}  // namespace

bool vqClassMomentsContentParser::SplitReference(const std::string& reference, int* postId, int* classId) {
    return vqClassSpaceReply::SplitReference(reference, postId, classId);
}

// Returns false without sending anything if the reference cannot be split or there is no client.
// The call takes the class id first, the reverse of the order in which SplitReference delivers the
// two.
bool vqClassMomentsContentParser::AskPost(const std::string& reference, SEL_HttpResponse reply) {
    int postId = 0;
    int classId = 0;
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (!SplitReference(reference, &postId, &classId) || !client)
        return false;
    vqJson params;
    params.setInt("v1", classId);
    params.setInt("v2", postId);
    return client->CallRpc(kSpacePath, "get_content_by_id", &params, this, reply, nullptr);
}

bool vqClassMomentsContentParser::RequestContent(int kind, std::string reference, CCObject* target,
                                                 SEL_ContentParsed callback, void* userData) {
    // The target must be kept before the request goes out, since OnPost has only the kept callback
    // and user data to report to.
    KeepTarget(target, callback, userData);
    return kind == kKindItem &&
           AskPost(reference, httpresponse_selector(vqClassMomentsContentParser::OnPost));
}

// Tells three outcomes apart: no usable reply passes on the status, a reply without a post means
// the post is gone, and anything else delivers the post.
void vqClassMomentsContentParser::OnPost(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0, true);
    vqJson* post = reply ? reply->getObject("v", false) : nullptr;
    if (!reply)
        NotifyResult(StatusOf(status), "", nullptr, GetUserData());
    else if (!post)
        NotifyResult(kResultGone, "", nullptr, GetUserData());
    else
        NotifyResult(kResultFound, "", post, GetUserData());
}

// Returns null for a post without a user and for one with neither picture nor video, so a post of
// text alone yields no record. The caller owns the result and gives it to FreeContent.
vqJson* vqClassMomentsContentParser::MakeRecord(vqJson* post) {
    if (!post || post->getInt("user_id", 0) == 0)
        return nullptr;
    vqJson value;
    const char* text = post->getString("content_value", "");
    // The post's content is JSON stored as a string inside the JSON reply, so it needs a parse of
    // its own. If it is empty or unreadable, picture and video stay empty and the check below ends
    // the method.
    const bool parsed = *text && value.parse(text);
    const std::string picture = parsed ? value.getString("img", "") : "";
    vqJson* video = parsed ? value.getObject("video", false) : nullptr;
    if (picture.empty() && !video)
        return nullptr;
    const std::string content = parsed ? value.getString("content", "") : "";
    // Allocated only after the checks above, so the early returns have nothing to free.
    auto* record = new vqJson();
    // The ids keep their names, but some later fields are renamed: in_time becomes publish_time
    // and comments_num becomes cnt_comment.
    for (const char* key : {"row_id", "user_id", "class_id"})
        record->setInt(key, post->getInt(key, 0));
    record->setStdString("publish_time", post->getString("in_time", ""));
    record->setInt("thumb_up_num", post->getInt("thumb_up_num", 0));
    record->setInt("thumb_up_list", post->getInt("thumb_up_list", 0));
    record->setInt("cnt_comment", post->getInt("comments_num", 0));
    record->setInt("category", post->getInt("category", 0));
    // The array is created first and then filled in the order text, video, pictures. Content "Hi"
    // with a video and pictures gives three objects of types 1, 6 and 2, each carrying the text
    // "Hi".
    record->setEmptyArray("object");
    if (!content.empty())
        record->appendObjectToArray("object", Object(kText, content), true);
    if (video) {
        vqJson* object = Object(kVideo, content);
        object->setStdString("video", video->getString("preview", ""));
        record->appendObjectToArray("object", object, true);
    }
    if (!picture.empty()) {
        vqJson* object = Object(kPictures, content);
        object->setStdString("images", picture);
        record->appendObjectToArray("object", object, true);
    }
    return record;
}

void* vqClassMomentsContentParser::ParseContent(int kind, void* data) {
    return kind == kKindItem ? MakeRecord(static_cast<vqJson*>(data)) : nullptr;
}

// The cast back to vqJson is needed for its destructor to run. A null record is fine, as delete
// ignores it.
bool vqClassMomentsContentParser::FreeContent(void* record) {
    delete static_cast<vqJson*>(record);
    return true;
}

// Categories 1 to 3 have captions of their own; every other value, including a missing one read as
// 0, gets the growup caption.
std::string vqClassMomentsContentParser::GetTitle(void* record) {
    if (!record)
        return "";
    const int category = static_cast<vqJson*>(record)->getInt("category", 0);
    const char* key = category == 1   ? "@classspace_share_title_photo"
                      : category == 2 ? "@classspace_share_title_video"
                      : category == 3 ? "@classspace_share_title_honor"
                                      : "@classspace_share_title_growup";
    std::string title;
    FormatRscString(&title, "@classspace_share_title", GetRscString(key, ""));
    return title;
}

// Searches the objects twice so that a video's preview wins wherever it stands in the array;
// pictures are considered only when there is no video object.
std::string vqClassMomentsContentParser::PictureOf(vqJson* record) {
    std::vector<vqJsonNode*>* objects = record ? record->getArray("object") : nullptr;
    // The conditional yields a temporary vector, empty when there is no array, which lives for the
    // whole loop. Only pointers are copied, and the objects stay with the record.
    for (vqJsonNode* element : objects ? *objects : std::vector<vqJsonNode*>()) {
        vqJson* object = element ? element->getObject() : nullptr;
        if (object && object->getInt("type", 0) == kVideo)
            return object->getString("video", "");
    }
    for (vqJsonNode* element : objects ? *objects : std::vector<vqJsonNode*>()) {
        vqJson* object = element ? element->getObject() : nullptr;
        if (!object || object->getInt("type", 0) != kPictures)
            continue;
        const std::string images = object->getString("images", "");
        const size_t first = images.find(',');
        // Requires two commas in the list: "a,b,c" gives "a", while "a" and "a,b" give an empty
        // text.
        const bool several = first != std::string::npos && images.find(',', first + 1) != std::string::npos;
        return several ? images.substr(0, first) : "";
    }
    return "";
}

std::string vqClassMomentsContentParser::GetImage(void* record) {
    return PictureOf(static_cast<vqJson*>(record));
}

bool vqClassMomentsContentParser::OpenContentScene(const std::string& reference, int, int, int,
                                                   const std::string&) {
    int postId = 0;
    int classId = 0;
    if (!SplitReference(reference, &postId, &classId))
        return false;
    // The ids reach the scene through global parameters that exist only while it is being created.
    // They are removed right after, so a scene opened later cannot pick up this post by mistake.
    SetGlobalParam("ClassMomentsClassID", GlobalParamInt(classId));
    SetGlobalParam("ClassMomentsContentID", GlobalParamInt(postId));
    CCScene* scene = vqClassMomentsShareScene::scene();
    RemoveGlobalParam("ClassMomentsClassID");
    RemoveGlobalParam("ClassMomentsContentID");
    if (scene)
        CCDirector::sharedDirector()->pushScene(scene);
    return true;
}

// The three ids are passed on in the order comment, sub-comment, user. A null result from Start
// means the reply was not started and becomes false.
bool vqClassMomentsContentParser::ReplyComment(const std::string& reference, int commentId, int commentSubId,
                                               int commentUserId, const std::string&,
                                               const std::string& replyText) {
    return vqClassSpaceReply::Start(reference, {commentId, commentSubId, commentUserId}, replyText) !=
           nullptr;
}
