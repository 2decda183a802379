/*
 * Sends a viewer's favourite, view, score and use requests and writes the counters from the
 * replies into the shared record. Send packs the action and one extra number into the request's
 * user data, and OnReply unpacks them, so no member has to remember what was asked. The callback
 * runs last, when the record already holds the new values.
 */
#include "features/teaching_resources/older/vqRscInteractions.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "base/vqJson.h"
#include "features/teaching_resources/older/CRscInfo.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "ui/widgets/content/CLCInteraction.h"

#include <cstdint>
#include <string>

namespace {

void* ActionData(int action, int carried) {
    // The action fills the low 8 bits and must stay below 256. Setting a favourite gives 2 | 1 <<
    // 8 = 258, which OnReply splits into 258 & 0xFF = 2 and 258 >> 8 = 1.
    return reinterpret_cast<void*>(static_cast<intptr_t>(action | carried << 8));
}

}  // namespace

vqRscInteractions* vqRscInteractions::create(CRscInfo* record, std::function<void(int)> applied) {
    auto* interactions = new vqRscInteractions(record, std::move(applied));
    // The caller has to retain the result to keep it beyond the current autorelease pool.
    interactions->autorelease();
    return interactions;
}

vqRscInteractions::vqRscInteractions(CRscInfo* record, std::function<void(int)> applied)
    : record(record), applied(std::move(applied)) {
    record->retain();
}

vqRscInteractions::~vqRscInteractions() {
    // Open requests have this object as their target, so they are cancelled before it is gone.
    vqApp::CancelRequestsOf(this);
    record->release();
}

void vqRscInteractions::InitBar(CLCInteraction* bar, const CRscInfo& shown, float width) {
    bar->InitInteraction(0, 0, -1, false, -1, shown.sum_score / 2, shown.cnt_score, shown.cnt_collect,
                         shown.cnt_view, shown.cnt_buy, true, false, false, false, 0, false, false, width);
    bar->SetFavourite(shown.is_collect);
}

bool vqRscInteractions::Send(int action, int score, bool showWaiting) {
    vqApiSvr* api = vqApp::GetApiSvr();
    CVQHttpClient* client = api ? api->GetApiSocket() : nullptr;
    if (!client)
        return false;
    std::string url = "/rest/hwtemplate/hwaction.ashx?template_id=" + std::to_string(record->template_id) +
                      "&action=" + std::to_string(action);
    if (action == kFavourite && record->is_collect)
        url += "&cancel=1";
    else if (action == kScore)
        url += "&score=" + std::to_string(score);
    // A favourite carries the state it asks for.
    const int carried = action == kFavourite ? (record->is_collect ? 0 : 1) : score;
    if (!client->Request(url.c_str(), this, httpresponse_selector(vqRscInteractions::OnReply),
                         ActionData(action, carried)))
        return false;
    // Shown only once the request is out, because it is OnReply that hides the box again.
    if (showWaiting)
        GetDialogServices().ShowWaitingBoxOnRunningScene("", cocos2d::ccWHITE, cocos2d::ccBLACK);
    return true;
}

void vqRscInteractions::OnReply(int status, vqHttpResponse* response, void* userData) {
    const auto data = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    const int action = data & 0xFF;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, action != kView, 0);
    GetDialogServices().HideWaitingBox();
    // A failed reply leaves the record as it was, and the viewer is not called.
    if (!reply)
        return;
    const int total = reply->getInt("total", 0);
    switch (action) {
        case kFavourite:
            // Takes the state asked for when sending instead of flipping the present one, so a
            // change made in between does not invert the result.
            record->is_collect = (data >> 8) != 0;
            record->cnt_collect = total;
            break;
        case kView:
            record->cnt_view = total;
            break;
        case kScore:
            record->cnt_score = total;
            // A reply without "data" keeps the sum already held, whereas a missing "total" counts
            // as 0.
            record->sum_score = reply->getInt("data", record->sum_score);
            record->scoredState = CRscInfo::kScored;
            break;
        case kUse:
            record->cnt_buy = total;
            record->is_buy = true;
            break;
        default:
            return;
    }
    if (applied)
        applied(action);
}
