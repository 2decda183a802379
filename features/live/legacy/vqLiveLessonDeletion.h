#pragma once

#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"

class vqHttpResponse;
class vqLiveData;
class vqLiveItemInfo;

// Deleting a first-design lesson, shared by its cells and its detail screen: a lesson whose room is open
// cannot go; the user confirms; a draft leaves the draft file, a published lesson is deleted by the server.
namespace vqLiveLessonDeletion {

// Asks the user to confirm (the answer goes to the target), or says why the lesson cannot be deleted.
void Ask(const vqLiveItemInfo& record, cocos2d::CCObject* target, SEL_MsgBoxHandler answered);
enum class Outcome { DraftRemoved, Requested, Failed };
// After a confirmation: removes the draft, or sends the delete request whose reply goes to the target.
Outcome Delete(vqLiveData* hub, vqLiveItemInfo* record, cocos2d::CCObject* target, SEL_HttpResponse callback);
// The delete reply: true when the server deleted the lesson; a failure is told.
bool TakeReply(int status, vqHttpResponse* response);

}  // namespace vqLiveLessonDeletion
