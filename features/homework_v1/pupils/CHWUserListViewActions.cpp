// The group headings' actions: reminding the class, and red flowers for a whole group.

#include "features/homework_v1/pupils/CHWUserListView.h"

#include "app/public/vqAppClients.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "engine/core/CCArray.h"
#include "features/homework_v1/public/CHWStatInfo.h"
#include "features/homework_v1/records/CHWInfo.h"
#include "features/homework_v1/teacher/HWRedFlowers.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/controls/CLCClickList.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdlib>

using namespace cocos2d;

namespace {

constexpr int kConfirmFlags = 8195;
constexpr int kFailFlags = 1024;
constexpr ccColor3B kWhite = {255, 255, 255};
constexpr ccColor3B kTeal = {3, 157, 149};
constexpr ccColor3B kBlack = {0, 0, 0};
constexpr const char* kFlower = "images/flower.png";

// Reads back the id AddGroupList packed into the row. Rows of a negated group give a negative
// number, so callers that need the plain id take std::abs.
int RowUser(CLCClickList* list, int row) {
    return static_cast<int>(reinterpret_cast<intptr_t>(list->GetItemData(row)));
}

}  // namespace

bool CHWUserListView::OnRemindClicked(int id, void*, void*, void*) {
    // Only a tap on the text pair that AddStateGroup adds to the heading starts the reminder;
    // other events are left unhandled. Nothing is sent until OnNotifyConfirmed gets the answer.
    if (id != CLCText::kEventPairTapped)
        return false;
    ShowTouchClearMsgBox(GetRscString("@hw_awake", ""), CTouchClearMsg::kOk | CTouchClearMsg::kCancel, this,
                         event_selector(CHWUserListView::OnNotifyConfirmed), kWhite, kTeal);
    return true;
}

bool CHWUserListView::OnNotifyConfirmed(int id, void*, void*, void*) {
    if (id != vqAnswers::kOk)
        return true;
    CVQHttpClient* client = vqApp::GetApiClient();
    if (client == nullptr)
        return false;
    // The parameter is a list even for one class: class 42 becomes "[42]", which is then
    // URL-encoded because of the brackets.
    const std::string classes = "[" + std::to_string(classId) + "]";
    const std::string url = "/hw2/notify_hw.ashx?hw_id=" + vq_url_encode_component(hwRecord->hw_id) +
                            "&class_array=" + vq_url_encode_component(classes) + "&tag_notify=3";
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWhite, kBlack);
    // The box is already up at this point. If the request does not start, no reply will take it
    // down, so it is hidden here.
    if (!client->Request(url.c_str(), this, httpresponse_selector(CHWUserListView::OnNotifyReply), nullptr))
        GetDialogServices().HideWaitingBox();
    return true;
}

void CHWUserListView::OnNotifyReply(int status, vqHttpResponse* response, void*) {
    if (CheckHttpResult(status, response, 0, this, nullptr, true, 0) == nullptr)
        return;
    GetDialogServices().HideWaitingBox();
    ShowTouchClearMsg(GetRscString("@hw_awake_successed", ""), kWhite, kTeal, nullptr, nullptr);
}

bool CHWUserListView::OnFlowerIconEvent(int id, void*, void*, void* userData) {
    if (id != CLCBase::kEventNotify)
        return false;
    // AddFlowerAction passed the group's list as user data, so one handler serves the headings of
    // all groups with flowers.
    auto* list = static_cast<CLCClickList*>(userData);
    if (list == nullptr || list->GetItemCount() == 0)
        return true;
    // Only the names shown are looked up; the count is the whole group's.
    std::vector<std::string> names(static_cast<size_t>(list->GetItemCount()));
    // PupilName can start a fetch, so the loop stops at kNamesShown. The entries after that stay
    // empty and serve only to give the vector the group's size.
    for (size_t row = 0; row < names.size() && row < HWRedFlowers::kNamesShown; ++row)
        names[row] = PupilName(std::abs(RowUser(list, static_cast<int>(row))));
    CC_SAFE_RELEASE(flowerList);
    flowerList = list;
    // The list is needed again after the dialog and after both requests, so it is retained until
    // another group is chosen or the page is destroyed.
    flowerList->retain();
    GetDialogServices().ShowMsgBox(HWRedFlowers::ConfirmationText(names).c_str(), nullptr, kConfirmFlags, this,
                                   msgbox_selector(CHWUserListView::OnGiftConfirmed));
    return true;
}

// With rows 5, 6 and 7, where 6 has a redflower of 1 and 7 is in given, ids ends as just 5. A row
// whose id matches no pupil of the class is passed over.
void CHWUserListView::CollectFlowerPupils(CLCClickList* list, std::vector<int>* ids) const {
    ids->clear();
    for (int row = 0; row < list->GetItemCount(); ++row) {
        const int pupil = RowUser(list, row);
        CHWStudentStatInfo* stat = FindPupil(pupil);
        if (stat != nullptr && stat->redflower == 0 && given.count(pupil) == 0)
            ids->push_back(pupil);
    }
}

void CHWUserListView::OnGiftConfirmed(int, int buttonId, void*, void*) {
    GetDialogServices().CloseCurrentPopup();
    if (buttonId != vqAnswers::kOk || flowerList == nullptr)
        return;
    // Collected at confirmation, not at the tap, so flowers recorded in between are taken into
    // account. The batch must then stay unchanged until OnRedFlowerSaved, as the gift, the record
    // and the icons all use it.
    CollectFlowerPupils(flowerList, &flowerBatch);
    // Everyone in the group has a flower already, so a message is shown and no request is made.
    if (flowerBatch.empty()) {
        ShowTouchClearMsg(GetRscString("@redflower_added", ""), kWhite, kTeal, nullptr, nullptr);
        return;
    }
    // The reason text follows the page kind, since a group by rate is praised for something other
    // than a group by state.
    const char* reason = GetRscString(pageKind == kByRate ? "@hw_redflower_reason1" : "@hw_redflower_reason", "");
    if (HWRedFlowers::CallGift(this, httpresponse_selector(CHWUserListView::OnGiftReply), *hwRecord, reason,
                               flowerBatch))
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWhite, kBlack);
}

// The second of three steps: the gift has been answered, and only if it was given is it recorded
// on the homework by PostRecord. OnRedFlowerSaved then updates the page.
void CHWUserListView::OnGiftReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0, true);
    if (reply == nullptr)
        return;
    // The gift's waiting box goes down before any message is shown; the record request below puts
    // up its own.
    GetDialogServices().HideWaitingBox();
    if (!HWRedFlowers::GiftGiven(reply)) {
        GetDialogServices().CloseCurrentPopup();
        GetDialogServices().ShowMsgBox(GetMsgString("@redflower_show_add_fail", ""), nullptr, kFailFlags, nullptr,
                                       nullptr);
        return;
    }
    // Given is given: a failed record below must not lead to a second flower from this page.
    given.insert(flowerBatch.begin(), flowerBatch.end());
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWhite, kBlack);
    if (!HWRedFlowers::PostRecord(this, httpresponse_selector(CHWUserListView::OnRedFlowerSaved), *hwRecord, classId,
                                  flowerBatch))
        GetDialogServices().HideWaitingBox();
}

void CHWUserListView::OnRedFlowerSaved(int status, vqHttpResponse* response, void*) {
    if (CheckHttpResult(status, response, 0, this, nullptr, true, 0) == nullptr || flowerList == nullptr)
        return;
    GetDialogServices().HideWaitingBox();
    // Only the pupils of this gift change; those who had a flower already keep their count.
    for (int row = 0; row < flowerList->GetItemCount(); ++row) {
        const int pupil = RowUser(flowerList, row);
        // The list may hold more pupils than the batch: with rows 5, 6 and 7 and a batch of 5,
        // only row 5 is changed.
        if (std::find(flowerBatch.begin(), flowerBatch.end(), pupil) == flowerBatch.end())
            continue;
        // FindPupil returns the class's own record, not a copy, so the new count is what
        // CollectFlowerPupils sees next time.
        if (CHWStudentStatInfo* stat = FindPupil(pupil))
            ++stat->redflower;
        flowerList->SetItemIcon(row, kFlower, false);
    }
    // Built once after all icons are set, and before Relayout, which places the cells again.
    flowerList->Build();
    Relayout(0);
}
