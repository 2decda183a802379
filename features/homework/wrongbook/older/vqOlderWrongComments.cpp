/*
 * Keeps a question's comments in step with the server while its panel is in use. OnBarEvent notes
 * the panel's state and page in the record and sends the request; a loaded page replaces the
 * record's comments and triggers a redraw, while an accepted new or deleted comment leads to a
 * second request for the first page. Requests carry the question's id, so a reply for a question
 * no longer listed is dropped.
 */
#include "features/homework/wrongbook/older/vqOlderWrongComments.h"

#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/homework/wrongbook/older/CWrongInfo.h"
#include "runtime/vqReplyChecks.h"
#include "ui/widgets/content/CLCInteraction.h"
#include "ui/widgets/content/CLCInteractionComment.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

void* AsUserData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

int FromUserData(void* userData) {
    return static_cast<int>(reinterpret_cast<intptr_t>(userData));
}

// The bar names itself in either argument, depending on how the panel was opened.
CLCInteraction* BarOf(void* p1, void* p2) {
    // The pointers must lead to a CCObject: a void pointer has no type to check, so it is cast to
    // that base first and then tested for being a bar. A null argument simply fails the test.
    auto* bar = dynamic_cast<CLCInteraction*>(static_cast<cocos2d::CCObject*>(p1));
    return bar ? bar : dynamic_cast<CLCInteraction*>(static_cast<cocos2d::CCObject*>(p2));
}

}  // namespace

vqOlderWrongComments::vqOlderWrongComments(cocos2d::CCArray* records, std::function<void(int commId)> changed)
    : records(records), changed(std::move(changed)) {}

void vqOlderWrongComments::Detach() {
    records = nullptr;
    changed = nullptr;
}

bool vqOlderWrongComments::OnBarEvent(int id, void* p1, void* p2, CWrongInfo* record) {
    switch (id) {
        case CLCInteraction::kEventPanelOpened: {
            CLCInteraction* bar = BarOf(p1, p2);
            // Kept in the record because the row is rebuilt after a change, and the new bar opens
            // its panel from this flag.
            record->commentsOpen = true;
            // The page has to be stored before Load; without a bar to ask, the first page, 0, is
            // taken.
            record->commentPage = bar ? bar->currentCommentPage : 0;
            Load(record);
            return true;
        }
        case CLCInteraction::kEventPanelClosed:
            record->commentsOpen = false;
            // Closing needs nothing from the server, so the row is redrawn at once.
            if (changed)
                changed(record->commId);
            return true;
        case CLCInteraction::kEventSend: {
            const char* text = static_cast<const char*>(p1);
            record->SendComment(text ? text : "",
                                {this, httpresponse_selector(vqOlderWrongComments::OnChangeReply),
                                 AsUserData(record->commId)});
            return true;
        }
        case CLCInteraction::kEventDeleteComment: {
            auto* comment = static_cast<CLCInteractionComment*>(p1);
            // Without a comment nothing is sent, yet the event still counts as handled.
            if (comment)
                record->DeleteReply(comment->replyId,
                                    {this, httpresponse_selector(vqOlderWrongComments::OnChangeReply),
                                     AsUserData(record->commId)});
            return true;
        }
        default:
            return false;
    }
}

void vqOlderWrongComments::Load(CWrongInfo* record) {
    record->LoadComments(
        {this, httpresponse_selector(vqOlderWrongComments::OnCommentsReply), AsUserData(record->commId)});
}

void vqOlderWrongComments::OnCommentsReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    CWrongInfo* record = reply ? CWrongInfo::FindIn(records, FromUserData(userData)) : nullptr;
    if (!record)
        return;
    const int totals = reply->getInt("totals", 0);
    std::vector<vqJsonNode*>* items = reply->getArray("list");
    const size_t count = items ? items->size() : 0;
    // A page longer than the whole is not believed.
    if (totals < 0 || static_cast<size_t>(totals) < count)
        return;
    record->cntComment = totals;
    record->comments.clear();
    for (size_t i = 0; i < count; ++i) {
        // Entries that are not objects are skipped, so fewer comments than count may be kept.
        vqJson* item = (*items)[i] ? (*items)[i]->getObject() : nullptr;
        if (item)
            record->comments.push_back({item->getInt("reply_id", 0),
                                        vq_sub_local_offset(item->getInt64("reply_tm", 0)),
                                        item->getInt("reply_user", 0), item->getString("body", "")});
    }
    if (changed)
        changed(record->commId);
}

void vqOlderWrongComments::OnChangeReply(int status, vqHttpResponse* response, void* userData) {
    CWrongInfo* record = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0)
                             ? CWrongInfo::FindIn(records, FromUserData(userData))
                             : nullptr;
    if (!record)
        return;
    // Adding or deleting shifts the comments between pages, so the page shown before may no longer
    // fit.
    record->commentPage = 0;
    Load(record);
}
