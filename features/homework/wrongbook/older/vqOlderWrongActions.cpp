/*
 * Turns taps on a question's bar and drop-downs into server requests, and writes the outcome into
 * the question's record once the reply has passed its check. An event brings the question's id
 * packed into its user data pointer; Find resolves it to a record, and the event goes to the
 * comments object or to a handler here, which may first ask in a message box. askedCommId bridges
 * the wait for the box's answer, and the changes map the wait for a drop-down's reply. After
 * either wait the record is looked up again by id, because the list may have changed meanwhile.
 */
#include "features/homework/wrongbook/older/vqOlderWrongActions.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "features/homework/wrongbook/older/CWrongInfo.h"
#include "features/homework/wrongbook/older/vqOlderWrongCell.h"
#include "features/homework/wrongbook/older/vqOlderWrongComments.h"
#include "features/homework/wrongbook/older/vqOlderWrongExplanations.h"
#include "features/homework/wrongbook/older/vqOlderWrongRequests.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/content/CLCInteraction.h"
#include "ui/widgets/popups/CTouchSelectButton.h"

#include <cstdint>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

void* AsUserData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

int FromUserData(void* userData) {
    return static_cast<int>(reinterpret_cast<intptr_t>(userData));
}

}  // namespace

// The callback is copied into the member and into the comments object before the last initializer
// moves it away. explanations is declared last in the class, so its initializer runs last; moving
// that member up would leave the others an emptied callback.
vqOlderWrongActions::vqOlderWrongActions(CCArray* records, const vqWrongRanges::Source* source,
                                         std::function<void(int commId)> changed)
    : records(records),
      source(source),
      changed(changed),
      comments(new vqOlderWrongComments(records, changed)),
      explanations(new vqOlderWrongExplanations(records, source->viewer, std::move(changed))) {}

// Both helpers were made with new and are reference counted, so this object gives up its own
// reference instead of deleting them.
vqOlderWrongActions::~vqOlderWrongActions() {
    comments->release();
    explanations->release();
}

// The helpers hold their own copies of the list pointer and the callback, so they have to be
// detached as well.
void vqOlderWrongActions::Detach() {
    records = nullptr;
    changed = nullptr;
    comments->Detach();
    explanations->Detach();
}

CWrongInfo* vqOlderWrongActions::Find(int commId) const {
    return CWrongInfo::FindIn(records, commId);
}

bool vqOlderWrongActions::OnBarEvent(int id, void* p1, void* p2, void* userData) {
    CWrongInfo* record = Find(FromUserData(userData));
    if (!record)
        return false;
    // The comments object sees the event first and returns false for ids that are not about
    // comments, which leaves favourite and delete to the branches below.
    if (comments->OnBarEvent(id, p1, p2, record))
        return true;
    if (id == CLCInteraction::kEventFavouriteTapped)
        OnCollectTapped(record);
    else if (id == CLCInteraction::kEventDeleteTapped && record->canManage)
        OnDeleteTapped(record);
    else
        return false;
    return true;
}

bool vqOlderWrongActions::OnPairEvent(int id, void* p1, void*, void* userData) {
    int commId = 0;
    int pair = 0;
    vqOlderWrongCell::ReadPairUserData(userData, &commId, &pair);
    CWrongInfo* record = Find(commId);
    auto* item = static_cast<CTouchSelectItemInfo*>(p1);
    if (id != CTouchSelectButton::kChanged || !record || !item || !record->canManage)
        return false;
    // The reply brings back a single pointer, too little for question, drop-down and value
    // together. A serial number travels instead and leads back to the entry in changes. The first
    // choice, state 2 for question 57, gets serial 1 and is kept as {57, 0, 2}.
    const int serial = nextChange++;
    const CWrongInfo::ReplyTo reply{this, httpresponse_selector(vqOlderWrongActions::OnChangeReply),
                                    AsUserData(serial)};
    bool sent = false;
    if (pair == vqOlderWrongCell::kStatePair)
        sent = record->SetState(item->id, reply);
    else if (pair == vqOlderWrongCell::kReasonPair)
        sent = record->SetReasonType(item->id, reply);
    else
        sent = record->SetCourse(item->id, reply);
    // The drop-down is still reporting: the list is shown again only when the reply arrives.
    if (sent)
        changes[serial] = {commId, pair, item->id};
    return true;
}

void vqOlderWrongActions::OnChangeReply(int status, vqHttpResponse* response, void* userData) {
    auto found = changes.find(FromUserData(userData));
    if (found == changes.end())
        return;
    // Copied because erasing the entry invalidates the iterator; the entry goes whether the server
    // accepted the change or not.
    const Change change = found->second;
    changes.erase(found);
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    CWrongInfo* record = Find(change.commId);
    if (reply && record) {
        // Indexed by the pair number, so the order must match the Pair enum: state 0, reason 1,
        // course 2.
        int* fields[] = {&record->state, &record->reasonType, &record->course};
        *fields[change.pair] = change.value;
    }
    // A refused change shows the value kept again.
    if (changed)
        changed(change.commId);
}

void vqOlderWrongActions::OnCollectTapped(CWrongInfo* record) {
    askedCommId = record->commId;
    vqDialogServices& dialogs = GetDialogServices();
    // Un-collecting shares its answer handler with deletion: both send Delete, and OnDeleteReply
    // tells them apart by the record's collected flag.
    if (record->collected) {
        dialogs.ShowMessageBoxFor("@wrong_list_unfavorite",
                                  {{"@btntxt_ok", vqAnswers::kOk}, {"@btntxt_cancel", vqAnswers::kCancel}},
                                  this, msgbox_selector(vqOlderWrongActions::OnDeleteAnswer));
        return;
    }
    const vqWrongViewer& viewer = source->viewer;
    const int owner = record->userId != 0 ? record->userId : record->proxyUserId;
    // The choice of a class is offered only to a viewer who is neither pupil nor parent, does not
    // own the question and has at least one class. Otherwise the question is collected without a
    // box.
    if (viewer.IsPupilOrParent() || viewer.userId == owner || source->classes.empty()) {
        Collect(record);
        return;
    }
    std::vector<vqMsgBoxButton> buttons{{"@wrong_list_addtofavorite", kCollectButton}};
    // Class buttons are numbered on from kFirstClassButton, so the third class (i = 2) gets 2003,
    // and OnCollectAnswer gets back to index 2 by subtracting 2001.
    for (size_t i = 0; i < source->classes.size(); ++i) {
        std::string text;
        FormatRscString(&text, "@wrong_list_addtoclass", source->classes[i].name.c_str());
        buttons.push_back({text, kFirstClassButton + static_cast<int>(i)});
    }
    buttons.push_back({"@btntxt_cancel", vqAnswers::kCancel});
    dialogs.ShowMessageBoxFor("@wrong_list_collect_choose", buttons, this,
                              msgbox_selector(vqOlderWrongActions::OnCollectAnswer));
}

void vqOlderWrongActions::OnDeleteTapped(CWrongInfo* record) {
    askedCommId = record->commId;
    GetDialogServices().ShowMessageBoxFor(
        record->collected ? "@wrong_list_unfavorite" : "@wrong_list_delete",
        {{"@btntxt_ok", vqAnswers::kOk}, {"@btntxt_cancel", vqAnswers::kCancel}}, this,
        msgbox_selector(vqOlderWrongActions::OnDeleteAnswer));
}

void vqOlderWrongActions::OnDeleteAnswer(int, int buttonId, void*, void*) {
    // The question may have left the list while the box was open, so it is found again by id and a
    // missing one ends the matter.
    CWrongInfo* record = Find(askedCommId);
    if (buttonId == vqAnswers::kOk && record)
        Delete(record);
}

void vqOlderWrongActions::OnCollectAnswer(int, int buttonId, void*, void*) {
    CWrongInfo* record = Find(askedCommId);
    if (!record)
        return;
    if (buttonId == kCollectButton) {
        Collect(record);
        return;
    }
    const int index = buttonId - kFirstClassButton;
    // Drops an id that stands for no class, and also an index past the end should the class list
    // have become shorter since the box was built.
    if (index < 0 || index >= static_cast<int>(source->classes.size()))
        return;
    record->CopyToClass(source->classes[index].id, source->viewer.userId,
                        {this, httpresponse_selector(vqOlderWrongActions::OnCopyReply), nullptr});
}

void vqOlderWrongActions::Collect(CWrongInfo* record) {
    record->Collect(
        {this, httpresponse_selector(vqOlderWrongActions::OnCollectReply), AsUserData(record->commId)});
}

void vqOlderWrongActions::Delete(CWrongInfo* record) {
    record->Delete(
        {this, httpresponse_selector(vqOlderWrongActions::OnDeleteReply), AsUserData(record->commId)});
}

void vqOlderWrongActions::OnCollectReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    CWrongInfo* record = reply ? Find(FromUserData(userData)) : nullptr;
    if (!record)
        return;
    // The record takes over the collection id read from the reply's "Msg" text.
    record->OnCollected(vqOlderWrongRequests::CollectionIdOf(reply->getString("Msg", "")));
    if (changed)
        changed(record->commId);
}

void vqOlderWrongActions::OnDeleteReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    CWrongInfo* record = reply ? Find(FromUserData(userData)) : nullptr;
    if (!record)
        return;
    // Removing the record may free it.
    const int commId = record->commId;
    // A collected question stays in the list and merely loses its mark; one that was not collected
    // leaves the list. records cannot be null here, since Find has just found the record through
    // it.
    if (record->collected)
        record->OnUncollected();
    else
        records->removeObject(record);
    if (changed)
        changed(commId);
}

// The copy goes to a class and leaves the listed record as it was, so there is nothing to look up
// or redraw, and the request carries no user data.
void vqOlderWrongActions::OnCopyReply(int status, vqHttpResponse* response, void*) {
    if (CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        GetDialogServices().ShowMessageBox("@wrong_copy_successed", {{"@btntxt_ok", vqAnswers::kOk}});
}
