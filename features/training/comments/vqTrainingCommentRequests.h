#pragma once

#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"

#include <string>

namespace cocos2d {
class CCNode;
}
class vqHttpResponse;

// The requests and pieces the comment and reply cells share.
namespace vqTrainingCommentRequests {

// The thumb icon for the user's own thumb given or not.
const char* ThumbIcon(bool mine);
// A thumb count as the reply cells and the comment bar show it: "99+" from 100 on, nothing below 1.
std::string ShortCount(int count);

// "/around/thumb" {"comment_id", "thumb": 1 to give, 0 to take back} with the waiting box; false when it
// could not be sent.
bool SendThumb(cocos2d::CCObject* target, SEL_HttpResponse callback, int id, bool give);
// "/around/del_comment?id=" with the waiting box.
bool SendDelete(cocos2d::CCObject* target, SEL_HttpResponse callback, int id);
// Hides the waiting box and checks the reply (its failure shown); the thumb reply's new count and own
// thumb. False, changing nothing, for a failed request.
bool ReadThumbReply(int status, vqHttpResponse* response, int* count, bool* mine);
// The same for a delete reply.
bool ReadDeleteReply(int status, vqHttpResponse* response);
// "@tr_c_del" with OK and Cancel; OK calls back with button 1000.
void ConfirmDelete(cocos2d::CCObject* target, SEL_MsgBoxHandler callback);
// Drops the target's requests and its open confirmation.
void Forget(cocos2d::CCObject* target);

}  // namespace vqTrainingCommentRequests
