/*
 * Runs a reviewer's pop-up from its buttons to the server's answer. The two Show functions make a
 * box, and Open fills a pop-up for its kind and registers the box as the retained handler. A press
 * comes to OnButton, which cancels, refuses an empty reason or lets Send post the form; OnReply
 * closes the pop-up once a reply has passed the check. The popup pointer doubles as the open
 * state: it is null before Open and after Close, and both handlers test it.
 */
#include "features/teaching_resources/older/vqRscReviewBox.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "base/vqHttpParams.h"
#include "features/teaching_resources/older/CRscInfo.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/popups/CPopListView.h"

#include <cstdint>
#include <string>

using namespace cocos2d;

namespace {

constexpr int kPopupWidthPercent = 80;
constexpr int kPassType = 1;
constexpr int kRejectType = 2;
const ccColor3B kCaptionColour = {128, 128, 128};

// Asking for the size of 1000 and dividing by 1000 gives the factor for design units: if 1000
// comes back as 1500, the factor is 1.5 and a gap of 60 becomes 90.
float Scale() {
    return static_cast<float>(StdFontSize(1000)) / 1000.0f;
}

void Refuse(const char* key) {
    GetDialogServices().ShowMsgBox(GetMsgString(key, ""), nullptr, kMsgBoxExclamationIcon, nullptr, nullptr);
}

}  // namespace

vqRscReviewBox* vqRscReviewBox::ShowAudit(CRscInfo* record) {
    auto* box = new vqRscReviewBox(kAudit, record, 0);
    // The creating reference is left to the pool, and the pop-up's handler then keeps the box. A
    // caller that wants to hold the returned pointer longer than the pop-up has to retain it.
    box->autorelease();
    return box->Open() ? box : nullptr;
}

vqRscReviewBox* vqRscReviewBox::ShowBlacklist(int userId) {
    auto* box = new vqRscReviewBox(kBlacklist, nullptr, userId);
    box->autorelease();
    return box->Open() ? box : nullptr;
}

vqRscReviewBox::vqRscReviewBox(Kind kind, CRscInfo* record, int userId)
    : kind(kind), record(record), userId(userId) {
    // A black-list box passes null here, which the macro skips.
    CC_SAFE_RETAIN(record);
}

vqRscReviewBox::~vqRscReviewBox() {
    // Requests are sent with this box as their target, so they have to end before it does; a late
    // reply would otherwise call a destroyed object.
    vqApp::CancelRequestsOf(this);
    CC_SAFE_RELEASE(record);
}

bool vqRscReviewBox::Open() {
    popup = CPopListView::create();
    popup->InitList(0, kPopupWidthPercent);
    if (kind == kAudit) {
        popup->AddButton("@rsc_auditing_pass", vqAnswers::kOk);
        popup->AddButton("@rsc_auditing_reject", kReject);
        popup->AddButton("@btntxt_cancel", vqAnswers::kCancel);
        AddReasonEdit("@rsc_auditing_reject_name", 1);
    } else {
        popup->AddButton("@btntxt_ok", vqAnswers::kOk);
        popup->AddButton("@btntxt_cancel", vqAnswers::kCancel);
        AddReasonEdit("@rsc_blacklist_reason", 2.0f / 3);
        AddDurations();
    }
    popup->event.SetHandlerRetained(this, event_selector(vqRscReviewBox::OnButton), nullptr);
    if (!popup->Show()) {
        // IsOpen and the handlers go by this pointer, so it must not keep naming a pop-up that was
        // never shown.
        popup = nullptr;
        return false;
    }
    reasonEdit->Focus();
    return true;
}

// Gaps of 60, 60 and 30 design units in the audit box, two thirds of that in the black-list box.
void vqRscReviewBox::AddReasonEdit(const char* caption, float gapScale) {
    const float fontSize = static_cast<float>(StdFontSize(35));
    reasonEdit = CLCEdit::create();
    reasonEdit->SetCaption(caption, false, fontSize, kCaptionColour);
    reasonEdit->editable = true;
    reasonEdit->height = 2 * fontSize;
    // The starting height is also the lower limit: the edit does not get smaller than two font
    // sizes.
    reasonEdit->minHeight = reasonEdit->height;
    reasonEdit->gap = 60 * gapScale * Scale();
    reasonEdit->lrBorderGap = 60 * gapScale * Scale();
    reasonEdit->tbBorderGap = 30 * gapScale * Scale();
    reasonEdit->SetLayoutWidth(popup->listWidth);
    reasonEdit->Build();
    // Only a plain pointer to the edit is kept here, without a reference, as with the duration
    // switch; both are used while the pop-up is open.
    popup->AddItem(reasonEdit);
}

void vqRscReviewBox::AddDurations() {
    durationSwitch = CLCSwitchs::create();
    // 80 units off the width together with the offset of 40 below leave a margin of 40 on either
    // side.
    durationSwitch->InitSwitchs(true, popup->listWidth - 80 * Scale());
    durationSwitch->SetCaption("@rsc_blacklist_duration", false, static_cast<float>(StdFontSize(35)),
                               kCaptionColour);
    durationSwitch->setPosition(CCPoint(40 * Scale(), 0));
    // Each value is the number of days sent as release_day, with 0 for the entry without an end.
    // The entry equal to kDefaultDays starts selected, so changing that constant alone would leave
    // none selected.
    const std::pair<const char*, int> durations[] = {{"@rsc_blacklist_1week", 7},
                                                     {"@rsc_blacklist_1month", 30},
                                                     {"@rsc_blacklist_1year", kDefaultDays},
                                                     {"@rsc_blacklist_forever", 0}};
    for (const auto& [text, days] : durations)
        durationSwitch->AddItem(text, days == kDefaultDays, days);
    durationSwitch->Build();
    popup->AddItem(durationSwitch);
}

bool vqRscReviewBox::OnButton(int id, void* buttonId, void*, void*) {
    if (id != CPopNode::kButtonEvent || !popup)
        return false;
    // The button's id travels in the pointer value itself; nothing is pointed to.
    const auto button = static_cast<int>(reinterpret_cast<intptr_t>(buttonId));
    if (button == vqAnswers::kCancel) {
        Close();
        return true;
    }
    // Passing a resource is the one answer that goes without a reason.
    const bool needsReason = kind == kBlacklist || button == kReject;
    if (needsReason && std::string(reasonEdit->GetText()).empty()) {
        Refuse(kind == kAudit ? "@test_reject_reason" : "@test_blacklist_reason");
        return true;
    }
    // The result is not needed: when nothing was sent the pop-up is still open, and the button can
    // be pressed again.
    Send(button);
    return true;
}

bool vqRscReviewBox::Send(int button) {
    vqApiSvr* api = vqApp::GetApiSvr();
    CVQHttpClient* client = api ? api->GetApiSocket() : nullptr;
    if (!client)
        return false;
    vqHttpParams form;
    const char* path = nullptr;
    if (kind == kAudit) {
        path = "/rest/hwtemplate/auditpass.ashx";
        // A button id is not what the service takes: kReject (1003) is sent as type 2, and the OK
        // button as type 1.
        form.addInt("type", button == kReject ? kRejectType : kPassType);
        form.addInt("template_id", record->template_id);
        if (button == kReject)
            form.add("reject", reasonEdit->GetText());
    } else {
        path = "/rest/hwtemplate/black/add.ashx";
        // Without a selection the first entry counts, which is the week: release_day is then 7.
        const int index = durationSwitch->HasSelection() ? durationSwitch->GetSelectedIndex() : 0;
        form.addInt("user_id", userId);
        form.add("reason", reasonEdit->GetText());
        form.addInt("release_day", durationSwitch->GetItemValue(index));
    }
    if (!client->PostForm(path, this, httpresponse_selector(vqRscReviewBox::OnReply), nullptr, true, &form))
        return false;
    // Comes after the post was accepted, since only OnReply takes this box down again.
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
    return true;
}

void vqRscReviewBox::OnReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    GetDialogServices().HideWaitingBox();
    // After a failed check the pop-up stays as it is, with the reason still in its edit.
    if (!reply || !popup)
        return;
    // The viewer shows the new state when it is entered again.
    if (record)
        record->changed = true;
    Close();
}

void vqRscReviewBox::Close() {
    // The pop-up holds this box: it may go with the pop-up.
    retain();
    popup->Close();
    popup = nullptr;
    // Has to stay the last statement: it may drop the last reference and destroy the box, while
    // the line above still writes to a member.
    release();
}
