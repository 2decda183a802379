#include "features/classmoments/share/vqClassMomentsContentParser.h"

#include "app/public/vqAppSession.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/classmoments/share/vqClassMomentsShareScene.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"

#include <cstdlib>

using namespace cocos2d;

namespace {

constexpr const char* kSpacePath = vqClassMomentsShareScene::kSpacePath;
constexpr size_t kLongestId = 9;
enum ObjectType { kText = 1, kPictures = 2, kVideo = 6 };

bool ReadId(const std::string& text, int* id) {
    if (text.empty() || text.size() > kLongestId || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    *id = std::atoi(text.c_str());
    return *id > 0;
}

vqJson* Object(int type, const std::string& text) {
    auto* object = new vqJson();
    object->setInt("type", type);
    object->setStdString("text", text);
    return object;
}

int StatusOf(int status) {
    return status != 0 ? status : 1;
}

}  // namespace

bool vqClassMomentsContentParser::SplitReference(const std::string& reference, int* postId, int* classId) {
    size_t at = reference.find('_');
    if (at == std::string::npos)
        at = reference.find('-');
    return at != std::string::npos && ReadId(reference.substr(0, at), postId) &&
           ReadId(reference.substr(at + 1), classId);
}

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
    KeepTarget(target, callback, userData);
    return kind == kKindItem &&
           AskPost(reference, httpresponse_selector(vqClassMomentsContentParser::OnPost));
}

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

vqJson* vqClassMomentsContentParser::MakeRecord(vqJson* post) {
    if (!post || post->getInt("user_id", 0) == 0)
        return nullptr;
    vqJson value;
    const char* text = post->getString("content_value", "");
    const bool parsed = *text && value.parse(text);
    const std::string picture = parsed ? value.getString("img", "") : "";
    vqJson* video = parsed ? value.getObject("video", false) : nullptr;
    if (picture.empty() && !video)
        return nullptr;
    const std::string content = parsed ? value.getString("content", "") : "";
    auto* record = new vqJson();
    for (const char* key : {"row_id", "user_id", "class_id"})
        record->setInt(key, post->getInt(key, 0));
    record->setStdString("publish_time", post->getString("in_time", ""));
    record->setInt("thumb_up_num", post->getInt("thumb_up_num", 0));
    record->setInt("thumb_up_list", post->getInt("thumb_up_list", 0));
    record->setInt("cnt_comment", post->getInt("comments_num", 0));
    record->setInt("category", post->getInt("category", 0));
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

bool vqClassMomentsContentParser::FreeContent(void* record) {
    delete static_cast<vqJson*>(record);
    return true;
}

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

std::string vqClassMomentsContentParser::PictureOf(vqJson* record) {
    std::vector<vqJsonNode*>* objects = record ? record->getArray("object") : nullptr;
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
    SetGlobalParam("ClassMomentsClassID", GlobalParamInt(classId));
    SetGlobalParam("ClassMomentsContentID", GlobalParamInt(postId));
    CCScene* scene = vqClassMomentsShareScene::scene();
    RemoveGlobalParam("ClassMomentsClassID");
    RemoveGlobalParam("ClassMomentsContentID");
    if (scene)
        CCDirector::sharedDirector()->pushScene(scene);
    return true;
}

bool vqClassMomentsContentParser::ReplyComment(const std::string& reference, int commentId, int commentSubId,
                                               int commentUserId, const std::string&,
                                               const std::string& replyText) {
    m_nCommentId = commentId;
    m_nCommentSubId = commentSubId;
    m_nCommentUserId = commentUserId;
    m_replyText = replyText;
    if (!AskPost(reference, httpresponse_selector(vqClassMomentsContentParser::OnReplyPost)))
        return false;
    // The reply goes on after its requester let go of the parser.
    retain();
    return true;
}

void vqClassMomentsContentParser::OnReplyPost(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0, true);
    vqJson* post = reply ? reply->getObject("v", false) : nullptr;
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (reply && !post) {
        GetDialogServices().CloseCurrentPopup();
        GetDialogServices().ShowMessageBox("@msg_classspace_no_exist", {{"@btntxt_ok", 1000}});
    }
    if (!post || !client) {
        release();
        return;
    }
    const std::string name = GetNameServices().GetDisplayName(m_nCommentUserId, false, true, nullptr);
    const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    // Names go in as plain text: the form encodes them.
    std::string comments =
        GetRscString("@labeltxt_share_reply", "") + std::string("@") + name + ":" + m_replyText;
    vqJson params;
    params.setInt("to_row_id", m_nCommentSubId != 0 ? m_nCommentSubId : m_nCommentId);
    params.setInt("to_user_id", m_nCommentUserId);
    params.setStdString("to_user_name", name);
    params.setInt("class_id", post->getInt("class_id", 0));
    params.setInt("room_content_id", post->getInt("row_id", 0));
    params.setInt("user_id", post->getInt("user_id", 0));
    params.setStdString("user_name", user ? user->m_strUserName : "");
    params.setStdString("comments", comments);
    params.setInt("category", post->getInt("category", 0));
    if (!client->CallRpc(kSpacePath, "save_content_comments", &params, this,
                         httpresponse_selector(vqClassMomentsContentParser::OnReplySaved), nullptr))
        release();
}

void vqClassMomentsContentParser::OnReplySaved(int status, vqHttpResponse* response, void*) {
    if (status != 200 || !response || response->body.empty()) {
        GetDialogServices().CloseCurrentPopup();
        GetDialogServices().ShowMessageBox("@msg_share_addcommentfail", {});
    }
    release();
}
