/*
 * Sends the thumb and delete requests of the cells and reads their answers. A request that goes
 * out puts up a waiting box, and the matching reader takes it down before it judges the answer, so
 * each callback has to go through its reader. Deletion is meant to pass through ConfirmDelete
 * first. Forget belongs in a target's destructor, since requests and the box call back into it.
 */
#include "features/training/comments/vqTrainingCommentRequests.h"

#include "app/public/vqAppClients.h"
#include "base/vqJson.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"

#include <algorithm>
#include <limits>

namespace vqTrainingCommentRequests {
namespace {

bool Send(const std::string& url, cocos2d::CCObject* target, SEL_HttpResponse callback, vqJson* body) {
    CVQHttpClient* client = vqApp::GetApiClient();
    // The box is shown only once the request is accepted; after a refusal no answer would come to
    // hide it.
    if (!client || !client->RequestJsonBody(url.c_str(), target, callback, nullptr, true, body))
        return false;
    GetDialogServices().ShowWaitingBoxOnRunningScene("", cocos2d::ccWHITE, cocos2d::ccBLACK);
    return true;
}

}  // namespace

const char* ThumbIcon(bool mine) {
    return mine ? "ui/widgets/comment/zan06.png" : "ui/widgets/comment/zan08.png";
}

std::string ShortCount(int count) {
    if (count >= 100)
        return "99+";
    return count >= 1 ? std::to_string(count) : std::string();
}

bool SendThumb(cocos2d::CCObject* target, SEL_HttpResponse callback, int id, bool give) {
    vqJson body;
    // An id of 0 is left out of the body instead of being sent as a number.
    if (id != 0)
        body.setInt("comment_id", id);
    body.setInt("thumb", give ? 1 : 0);
    return Send("/around/thumb", target, callback, &body);
}

bool SendDelete(cocos2d::CCObject* target, SEL_HttpResponse callback, int id) {
    // The id travels in the address, so there is no body.
    return Send("/around/del_comment?id=" + std::to_string(id), target, callback, nullptr);
}

bool ReadThumbReply(int status, vqHttpResponse* response, int* count, bool* mine) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    // An answer that passes the check but has no data object counts as failed too.
    if (!data)
        return false;
    *count = static_cast<int>(std::clamp<int64_t>(data->getInt64("thumb_cnt", 0), 0, std::numeric_limits<int>::max()));
    *mine = data->getInt64("thumb_my", 0) != 0;
    return true;
}

bool ReadDeleteReply(int status, vqHttpResponse* response) {
    GetDialogServices().HideWaitingBox();
    // No content is read: passing the check is enough to count as deleted.
    return CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0) != nullptr;
}

void ConfirmDelete(cocos2d::CCObject* target, SEL_MsgBoxHandler callback) {
    GetDialogServices().ShowMsgBox("@tr_c_del", nullptr, kMsgBoxOk | kMsgBoxCancel, target, callback);
}

void Forget(cocos2d::CCObject* target) {
    // Without a client there are no requests to cancel, but the message box is still closed.
    if (CVQHttpClient* client = vqApp::GetApiClient())
        client->CancelRequestsOf(target);
    GetDialogServices().CloseMsgBoxOf(target);
}

}  // namespace vqTrainingCommentRequests
