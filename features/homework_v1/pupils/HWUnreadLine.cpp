/*
 * Runs a clickable text line that switches between the number of unread pupils and their names. A
 * tap on the folded line sends a request, and its reply is reduced to ids, turned into names and
 * shown; a tap on the unfolded line folds it without a request. Both switches end in Rebuild. The
 * object is the target of the line's event and of the request, so it has to detach from both
 * before it goes.
 */
#include "features/homework_v1/pupils/HWUnreadLine.h"

#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqUrl.h"
#include "features/homework_v1/records/CRHWInfo.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/controls/CLCTitle.h"

#include <new>
#include <set>

namespace {

constexpr cocos2d::ccColor3B kLink = {64, 64, 255};
constexpr cocos2d::ccColor3B kCaption = {128, 128, 128};
constexpr int kLeft = 0;
constexpr int kCentre = 1;

}  // namespace

// Both bounds are strict: 604799 seconds after the start the line still shows, at 604800 it does
// not. A later start gives a negative difference and passes.
bool HWUnreadLine::IsShown(const CRHWInfo& record, int64_t now) {
    return record.cnt_stu_read < record.cnt_stu && now - record.start_time < kShownSeconds;
}

HWUnreadLine::HWUnreadLine(CRHWInfo* shown, CListView* view, float size) : record(shown), list(view), fontSize(size) {
    record->retain();
}

HWUnreadLine::~HWUnreadLine() {
    // A reply arriving after this point would call into a destroyed object. The line may live on
    // in the list, so its handler is cleared too; it is null when create stopped halfway.
    vqApp::CancelRequestsOf(this);
    if (line != nullptr)
        line->event.SetHandler(nullptr, nullptr, nullptr);
    CC_SAFE_RELEASE(line);
    record->release();
}

HWUnreadLine* HWUnreadLine::create(CRHWInfo* record, CListView* list, float fontSize, float width) {
    if (record == nullptr || list == nullptr)
        return nullptr;
    auto* unread = new (std::nothrow) HWUnreadLine(record, list, fontSize);
    if (unread == nullptr)
        return nullptr;
    // Handed to the pool before the line is made, so the early return below leaks nothing.
    unread->autorelease();
    unread->line = CLCClickText::create();
    if (unread->line == nullptr)
        return nullptr;
    unread->line->retain();
    unread->line->multiLine = true;
    unread->line->InitText("", fontSize, kCentre, kLink, width);
    unread->line->SetText(unread->CountText().c_str());
    unread->line->event.SetHandler(unread, event_selector(HWUnreadLine::OnUnreadLineClicked), nullptr);
    return unread;
}

std::string HWUnreadLine::CountText() const {
    std::string text;
    FormatRscString(&text, "@hw_parent_prompt", record->cnt_stu - record->cnt_stu_read);
    return text;
}

bool HWUnreadLine::OnUnreadLineClicked(int id, void*, void*, void*) {
    if (id != 2001)
        return false;
    if (unfolded) {
        Fold();
        return true;
    }
    CVQHttpClient* client = vqApp::GetApiClient();
    // While a request is pending the tap counts as handled but sends no second one; without a
    // client it counts as not handled.
    if (client == nullptr || asking)
        return client != nullptr;
    const std::string url = "/hw2/list_view_hw_stu_stat.ashx?hw_id=" + vq_url_encode_component(record->hw_id) +
                            "&class_id=" + std::to_string(record->class_id);
    if (!client->Request(url.c_str(), this, httpresponse_selector(HWUnreadLine::OnUnreadStatReply), nullptr))
        return false;
    // Set only once the request was accepted, so a refused one leaves the next tap free to try
    // again.
    asking = true;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, {255, 255, 255}, {0, 0, 0});
    return true;
}

// A missing time_read counts as unread. Rows of pupil 7 with time 0, pupil 8 with time 500, pupil
// 7 again and pupil 9 without a time give 7, 9.
std::vector<int> HWUnreadLine::UnreadPupils(vqJson* reply) {
    std::vector<int> ids;
    std::set<int> seen;
    std::vector<vqJsonNode*>* pupils = reply != nullptr ? reply->getArray("stu_stat_array") : nullptr;
    if (pupils == nullptr)
        return ids;
    for (vqJsonNode* node : *pupils) {
        vqJson* pupil = node != nullptr ? node->getObject() : nullptr;
        // The limit is on collected ids, not on rows looked at: read pupils do not use it up.
        if (pupil == nullptr || ids.size() == kMaxNames)
            continue;
        // A read time of any other type than a number of 0 counts as read.
        const vqJsonNode* read = pupil->findNode("time_read", false);
        const bool unread = read == nullptr || ((read->kind == vqJsonNode::kInt || read->kind == vqJsonNode::kInt64) &&
                                                pupil->getInt64("time_read", 0) == 0);
        const int userId = pupil->getInt("user_id", 0);
        // The id is inserted last in the condition, so a read row does not mark its pupil as seen
        // and a later unread row still counts.
        if (unread && userId > 0 && seen.insert(userId).second)
            ids.push_back(userId);
    }
    return ids;
}

void HWUnreadLine::OnUnreadStatReply(int status, vqHttpResponse* response, void*) {
    // Cleared before the reply is checked, so that a failed request does not block later taps.
    asking = false;
    vqJson* reply = CheckHttpResult(status, response, 0, this, nullptr, true, 0);
    if (reply == nullptr)
        return;
    GetDialogServices().HideWaitingBox();
    const std::vector<int> pupils = UnreadPupils(reply);
    // With nobody unread in the reply the line stays folded and keeps its count.
    if (pupils.empty())
        return;
    std::string names;
    vqNameServices& nameServices = GetNameServices();
    for (int pupil : pupils) {
        bool stale = false;
        std::string name = nameServices.GetDisplayName(pupil, false, true, &stale);
        // A pupil without a known name appears as the bare id, as in "Ann, 1042".
        if (name.empty())
            name = std::to_string(pupil);
        names += (names.empty() ? "" : ", ") + name;
    }
    line->SetCaption(GetRscString("@hw_parent_prompt_users", ""), true, line->fontSize, kCaption);
    line->hAlign = kLeft;
    line->SetDynamicText(names.c_str());
    unfolded = true;
    Rebuild();
}

void HWUnreadLine::Fold() {
    line->SetCaption("", false, line->fontSize, kCaption);
    line->SetDynamicText(CountText().c_str());
    line->hAlign = kCentre;
    unfolded = false;
    Rebuild();
}

void HWUnreadLine::Rebuild() {
    // The line is built before the list is laid out again, because the names can take more rows
    // than the count did.
    line->Build();
    list->Relayout(0);
}
