/*
 * Fetches a blog post and turns it into a record with a title and an image. RequestContent posts
 * the query, OnPost hands the found post on as JSON text, and ParseContent makes a Post from that
 * text. The record is passed around as an untyped pointer until FreeContent deletes it.
 */
#include "features/news/references/vqBlogContentParser.h"

#include "app/public/vqCommentReplies.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqNetErrorKeys.h"
#include "runtime/vqReplyChecks.h"

using namespace cocos2d;

namespace {

// Valid only for pointers that came from ParseContent, as nothing checks the type.
vqBlogContentParser::Post* AsPost(void* record) {
    return static_cast<vqBlogContentParser::Post*>(record);
}

}  // namespace

bool vqBlogContentParser::ReadPost(vqJson* object, Post* post) {
    const char* text = object ? object->getString("title", nullptr) : nullptr;
    if (!text || object->getInt("talent_id", 0) == 0)
        return false;
    vqJson title;
    // The title field is itself JSON text holding the real title and the image. When it does not
    // parse, the post is still accepted, with both left empty.
    if (title.parse(text)) {
        post->title = title.getString("title", "");
        post->image = title.getChildString("img", "image", "");
    }
    return true;
}

bool vqBlogContentParser::RequestContent(int, std::string reference, CCObject* target,
                                         SEL_ContentParsed callback, void* userData) {
    // The target is kept before the checks, so it is already stored when false is returned for a
    // missing client or an unreadable reference; nothing is sent then.
    KeepTarget(target, callback, userData);
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    int postId = 0;
    if (!client || !ReadReferenceId(reference, &postId))
        return false;
    vqHttpParams form;
    form.addInt("talent_id", postId);
    form.addInt("page_index", 1);
    form.addInt("page_size", 1);
    return client->PostForm(kPath, this, httpresponse_selector(vqBlogContentParser::OnPost), nullptr, true,
                            &form);
}

void vqBlogContentParser::OnPost(int status, vqHttpResponse* response, void*) {
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    if (!reply) {
        const std::string message = std::string("@") + GetNetErrorKey(status);
        // A reply can be unreadable although its status is 0; it is reported as 1 so that the
        // failure does not carry a zero status.
        NotifyResult(status != 0 ? status : 1, message.c_str(), nullptr, GetUserData());
        return;
    }
    vqJson* post = FirstObject(reply->getArray("data"));
    if (!post) {
        // A non-zero result passes on the server's own message; a zero result without a post gets
        // the fixed text. Both count as gone.
        const bool refused = reply->getInt("result", 0) != 0;
        NotifyResult(kResultGone, refused ? reply->getString("msg", "") : "Not found !", nullptr,
                     GetUserData());
        return;
    }
    m_post.clear();
    post->toString(&m_post);
    // The receiver gets a pointer to a member, not a copy: the next reply overwrites the text, so
    // it must be parsed or copied before then.
    NotifyResult(kResultFound, "", &m_post, GetUserData());
}

void* vqBlogContentParser::ParseContent(int, void* data) {
    const auto* text = static_cast<const std::string*>(data);
    vqJson object;
    Post post;
    // The caller owns the new record and gives it back through FreeContent. Missing text, text
    // that is not JSON or a post without an id gives null.
    return text && object.parse(text->c_str()) && ReadPost(&object, &post) ? new Post(post) : nullptr;
}

bool vqBlogContentParser::FreeContent(void* record) {
    delete AsPost(record);
    return true;
}

std::string vqBlogContentParser::GetTitle(void* record) {
    return record ? AsPost(record)->title : "";
}

std::string vqBlogContentParser::GetImage(void* record) {
    return record ? AsPost(record)->image : "";
}

std::string vqBlogContentParser::GetLinkUri(const std::string& reference, int commentId, int,
                                            int commentUserId, const std::string&) {
    // The reference is encoded so that characters such as & cannot split the query. The ids are
    // written as unsigned, so -1 becomes 4294967295.
    return "vqshell://blog?id=" + vq_url_encode_component(reference) +
           "&replyid=" + std::to_string(static_cast<unsigned>(commentId)) +
           "&reply2userid=" + std::to_string(static_cast<unsigned>(commentUserId));
}

bool vqBlogContentParser::ReplyComment(const std::string& reference, int commentId, int commentSubId,
                                       int commentUserId, const std::string& commentText,
                                       const std::string& replyText) {
    return vqCommentReply::Standard(kAppId).Send(
        reference, {commentId, commentSubId, commentUserId, commentText}, replyText);
}
