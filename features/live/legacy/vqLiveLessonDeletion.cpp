/*
 * Carries a lesson's deletion from question to result: Ask confirms, Delete sends the request or
 * drops the draft, and TakeReply judges the server's answer. Refusals and failures are shown here,
 * so callers need no message of their own.
 */
#include "features/live/legacy/vqLiveLessonDeletion.h"

#include "features/live/legacy/vqLiveData.h"
#include "features/live/legacy/vqLiveItemInfo.h"
#include "features/live/vqLiveData.h"
#include "runtime/vqEventIds.h"

namespace {

void Refuse(const char* key) {
    GetDialogServices().ShowMsgBox(key, nullptr, kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
}

}  // namespace

namespace vqLiveLessonDeletion {

// When the room is open the lesson is refused and answered is never called.
void Ask(const vqLiveItemInfo& record, cocos2d::CCObject* target, SEL_MsgBoxHandler answered) {
    if (!record.isDraft && record.canEnterRoom()) {
        Refuse("@msg_livevideo_cantdelete");
        return;
    }
    GetDialogServices().ShowMessageBoxFor(
        "@msg_livevideo_isdelete", {{"@btntxt_ok", vqAnswers::kOk}, {"@btntxt_cancel", vqAnswers::kCancel}},
        target, answered);
}

Outcome Delete(vqLiveData* hub, vqLiveItemInfo* record, cocos2d::CCObject* target,
               SEL_HttpResponse callback) {
    if (!record->isDraft && hub->requestDeleteLive(record, target, callback))
        return Outcome::Requested;
    // Reached by drafts and by lessons whose request was not made; the latter fail on the first
    // test, so removeDraft runs only for drafts.
    if (!record->isDraft || !hub->removeDraft(record->id)) {
        Refuse("@msg_livevideo_delete_failed");
        return Outcome::Failed;
    }
    return Outcome::DraftRemoved;
}

bool TakeReply(int status, vqHttpResponse* response) {
    if (!vqLiveVideoV2::vqLiveData::parseResultFlag(status, response)) {
        Refuse("@msg_livevideo_delete_failed");
        return false;
    }
    return true;
}

}  // namespace vqLiveLessonDeletion
