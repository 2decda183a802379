/*
 * Sends the moments service's requests and judges its replies. Each request method builds its
 * query or form and hands it to Get or Post, which fetch the shared client anew and return false
 * without one. The return value tells just about sending; the outcome comes through the Target's
 * handler, which can pass its status and response to PostReply, Succeeded or DeleteSucceeded.
 * These three differ in how they treat the result fields, so the choice among them matters.
 */
#include "features/moments/records/vqMomentsRequests.h"

#include "app/public/vqAppClients.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "runtime/vqReplyChecks.h"

#include <iterator>

namespace {

// params lives in the caller's frame, so the pointer passed on is good only for the length of this
// call.
bool Post(const char* path, const vqMomentsRequests::Target& to, vqHttpParams& params) {
    CVQHttpClient* client = vqApp::GetApiClient();
    return client && client->PostForm(path, to.object, to.handler, to.userData, true, &params);
}

bool Get(const std::string& url, const vqMomentsRequests::Target& to) {
    CVQHttpClient* client = vqApp::GetApiClient();
    return client && client->Request(url.c_str(), to.object, to.handler, to.userData);
}

// Starts the form for the requests that act on one post; the caller then adds its own fields.
vqHttpParams PostField(int postId) {
    vqHttpParams params;
    params.addInt("sns_id", postId);
    return params;
}

// Any status but 200 counts as no reply, even if a body came with it.
vqJson* JsonOf(int status, vqHttpResponse* response) {
    if (status != 200 || !response)
        return nullptr;
    return response->getJson();
}

}  // namespace

bool vqMomentsRequests::RequestPage(int userId, bool owner, int tag, int page, const Target& to) {
    return Get("/rest/sns/gsns.ashx?user_id=" + std::to_string(userId) + "&owner=" + (owner ? "1" : "0") +
                   "&tag=" + std::to_string(tag) + "&page=" + std::to_string(page) +
                   "&page_size=" + std::to_string(kPageSize),
               to);
}

bool vqMomentsRequests::RequestPost(int postId, const Target& to) {
    return Get("/rest/sns/gsns.ashx?sns_id=" + std::to_string(postId), to);
}

bool vqMomentsRequests::SendLike(int postId, bool like, int authorId, const Target& to) {
    vqHttpParams params = PostField(postId);
    params.addInt("act", like ? 1 : 2);
    params.addInt("to_id", authorId);
    return Post("/rest/sns/good.ashx", to, params);
}

bool vqMomentsRequests::AddComment(int postId, int toUserId, const std::string& text, const Target& to) {
    vqHttpParams params = PostField(postId);
    params.addInt("to_user_id", toUserId);
    params.add("cont", text.c_str());
    return Post("/rest/sns/addcomment.ashx", to, params);
}

bool vqMomentsRequests::DeleteComment(int postId, int commentId, const Target& to) {
    vqHttpParams params = PostField(postId);
    params.addInt("cmt_id", commentId);
    return Post("/rest/sns/rcomment.ashx", to, params);
}

bool vqMomentsRequests::RequestComments(int postId, int page, const Target& to) {
    vqHttpParams params = PostField(postId);
    params.addInt("page", page);
    params.addInt("page_size", kPageSize);
    return Post("/rest/sns/gcomment.ashx", to, params);
}

bool vqMomentsRequests::DeletePost(int postId, const Target& to) {
    vqHttpParams params = PostField(postId);
    return Post("/rest/sns/remove.ashx", to, params);
}

bool vqMomentsRequests::Publish(const vqMomentsDraft& draft, const Target& to) {
    vqHttpParams params;
    if (!draft.text.empty())
        params.add("cont", draft.text.c_str());
    params.addInt("device", DeviceCode(draft.deviceKind));
    params.addInt("from", 1);
    // A link wins: pictures in the same draft are then not sent. A draft with neither goes as its
    // text alone.
    if (draft.link) {
        params.add("name", draft.linkName.c_str());
        params.add("title", draft.linkTitle.c_str());
        params.add("key", draft.linkKey.c_str());
    } else if (!draft.pictures.empty()) {
        // Written in the form ReadMomentsPictures takes apart, such as
        // "a.jpg,640,480|b.jpg,100,50". The list is still unchanged when the separator is chosen,
        // so the first entry gets no "|".
        std::string list;
        for (const vqMomentsPicture& picture : draft.pictures) {
            list += (list.empty() ? "" : "|") + picture.path + "," + std::to_string(picture.width) + "," +
                    std::to_string(picture.height);
        }
        params.add("mume", list.c_str());
    }
    return Post("/rest/sns/add.ashx", to, params);
}

int vqMomentsRequests::DeviceCode(int deviceKind) {
    // browser, win, wp, android phone, android pad, iphone, ipad
    static constexpr int kCodes[] = {1, 5000, 6000, 1000, 2000, 3000, 4000};
    // Kinds count from 1 and the table from 0, so last is 7: kind 2 gives kCodes[1], 5000, and
    // kind 7 gives 4000. Kind 0, a draft's default, and kind 8 lie outside and come back
    // unchanged.
    const int first = 1;
    const int last = first + static_cast<int>(std::size(kCodes)) - 1;
    return deviceKind >= first && deviceKind <= last ? kCodes[deviceKind - first] : deviceKind;
}

bool vqMomentsRequests::RequestNotices(int userId, int page, int pageSize, const Target& to) {
    vqHttpParams params;
    params.addInt("user_id", userId);
    params.addInt("page", page);
    // A negative size is replaced in the same way as 0.
    params.addInt("page_size", pageSize > 0 ? pageSize : kPageSize);
    return Post("/rest/sns/msg.ashx", to, params);
}

bool vqMomentsRequests::CleanNotices(const Target& to) {
    return Get("/rest/sns/clean.ashx", to);
}

vqJson* vqMomentsRequests::PostReply(int status, vqHttpResponse* response) {
    vqJson* reply = JsonOf(status, response);
    // A reply with another result becomes null too, so the caller cannot tell a refusal from a
    // failed transfer.
    return reply && NormalizeReplyResult(reply) == 0 ? reply : nullptr;
}

bool vqMomentsRequests::Succeeded(int status, vqHttpResponse* response) {
    vqJson* reply = JsonOf(status, response);
    // The default of 0 makes a body without "result" a success; DeleteSucceeded takes the opposite
    // default.
    return reply && reply->getInt("result", 0) == 0;
}

bool vqMomentsRequests::DeleteSucceeded(int status, vqHttpResponse* response) {
    vqJson* reply = JsonOf(status, response);
    if (!reply)
        return false;
    // Marks a missing field: {"code":0} succeeds, {} ends at -1 and fails, and
    // {"result":3,"code":0} fails because "result" goes first.
    const int absent = -1;
    const int result = reply->getInt("result", absent);
    return (result != absent ? result : reply->getInt("code", absent)) == 0;
}
