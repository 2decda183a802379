/*
 * Asks the service for the masters of a record's textbook node and lists their names in a pop-up.
 * Request sends the form, OnReply filters the answer and shows either the list or a short message,
 * and a tapped name closes the pop-up before the person page opens. The popup and names pointers
 * are set only while the list is up, and the event handlers use them to ignore events that come
 * later.
 */
#include "features/teaching_resources/older/vqRscMastersBox.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "base/vqHttpParams.h"
#include "features/teaching_resources/older/CRscInfo.h"
#include "features/teaching_resources/older/vqRscPersonPage.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqReplyChecks.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/controls/CLCClickList.h"
#include "ui/widgets/popups/CPopListView.h"

#include <cstdint>
#include <string>

using namespace cocos2d;

namespace {

constexpr int kPopupWidthPercent = 80;
const ccColor3B kCaptionColour = {128, 128, 128};
const ccColor3B kMessageText = {255, 255, 255};
const ccColor3B kMessageGround = {3, 157, 149};

// Reads the screen's scale off the font size for 1000: if that were 1500, a gap of 60 would become
// 90.
float Scale() {
    return static_cast<float>(StdFontSize(1000)) / 1000.0f;
}

}  // namespace

// The box is autoreleased, so the caller must retain it before the pool is drained; otherwise the
// destructor cancels the request. When sending fails, the pool disposes of the box.
vqRscMastersBox* vqRscMastersBox::Request(CRscInfo* record) {
    auto* box = new vqRscMastersBox();
    box->autorelease();
    return box->Send(record) ? box : nullptr;
}

vqRscMastersBox::~vqRscMastersBox() {
    vqApp::CancelRequestsOf(this);
}

bool vqRscMastersBox::Send(CRscInfo* record) {
    vqApiSvr* api = vqApp::GetApiSvr();
    CVQHttpClient* client = api ? api->GetApiSocket() : nullptr;
    if (!client)
        return false;
    vqHttpParams form;
    const std::pair<const char*, int> levels[] = {{"course", record->course},
                                                  {"bv", record->book_version},
                                                  {"vol", record->node_vol},
                                                  {"unit", record->node_unit},
                                                  {"sec", record->node_section}};
    for (const auto& [name, value] : levels) {
        // Levels that are not set stay out of the form: a record with just course 3 and volume 1
        // sends course=3 and vol=1.
        if (value > 0)
            form.addInt(name, value);
    }
    if (!client->PostForm("/rest/hwtemplate/rescourse/findbycourse.ashx", this,
                          httpresponse_selector(vqRscMastersBox::OnReply), nullptr, true, &form))
        return false;
    // Shown only after the post went out, since OnReply is what takes it down.
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
    return true;
}

std::vector<CRscMasterInfo> vqRscMastersBox::Counted(vqJson* reply) {
    std::vector<CRscMasterInfo> counted;
    for (const CRscMasterInfo& master : CRscMasterInfo::ReadList(reply)) {
        // An entry without a course is dropped whatever its scope. Otherwise scope level 1 is
        // dropped and level 2 is kept.
        if (master.course != 0 && master.ScopeLevel() >= kLeastScopeLevel)
            counted.push_back(master);
    }
    return counted;
}

void vqRscMastersBox::OnReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    // Hidden before the reply is looked at, so a failed request does not leave the waiting box up.
    GetDialogServices().HideWaitingBox();
    if (reply) {
        masters = Counted(reply);
        if (masters.empty())
            ShowTouchClearMsg("@rsc_show_noadmin", kMessageText, kMessageGround, nullptr, nullptr);
        else
            ShowList();
    }
}

// Gaps, caption and items are all set before Build, and the finished list then goes into the
// pop-up.
void vqRscMastersBox::ShowList() {
    const float fontSize = static_cast<float>(StdFontSize(35));
    popup = CPopListView::create();
    popup->InitList(0, kPopupWidthPercent);
    popup->AddButton("@btntxt_back", vqAnswers::kBack);
    names = CLCClickList::create();
    names->Init(fontSize, popup->listWidth);
    names->SetCaption("@rsc_show_admininfo", true, fontSize, kCaptionColour);
    names->gap = 60 * Scale();
    names->lrBorderGap = 60 * Scale();
    names->tbBorderGap = 30 * Scale();
    for (const CRscMasterInfo& master : masters) {
        const std::string name = GetNameServices().GetDisplayName(master.user_id, false, true, nullptr);
        // A name is the user's own text, never a text key.
        const std::string shown = !name.empty() && name[0] == '@' ? " " + name : name;
        // A tap reports just the row, so the user id travels as the row's data. A name such as
        // "@abc" arrives here as " @abc".
        names->AddItem(nullptr, shown.c_str(), 1,
                       reinterpret_cast<void*>(static_cast<intptr_t>(master.user_id)));
    }
    names->event.SetHandler(this, event_selector(vqRscMastersBox::OnNameTapped), nullptr);
    names->Build();
    popup->AddItem(names);
    popup->event.SetHandlerRetained(this, event_selector(vqRscMastersBox::OnPopupEvent), nullptr);
    popup->Show();
}

bool vqRscMastersBox::OnPopupEvent(int id, void*, void*, void*) {
    if (id == CPopNode::kButtonEvent && popup)
        Close();
    return true;
}

bool vqRscMastersBox::OnNameTapped(int id, void* p1, void*, void*) {
    // After Close both pointers are null, so a second tap on the same list does nothing.
    if (id != CLCClickList::kEventRowTapped || !popup || !names)
        return false;
    const auto row = static_cast<int>(reinterpret_cast<intptr_t>(p1));
    if (row < 0 || row >= names->GetItemCount())
        return false;
    // The id has to be read before Close, which drops the list it is stored in.
    const auto userId = static_cast<int>(reinterpret_cast<intptr_t>(names->GetItemData(row)));
    if (userId == 0)
        return false;
    Close();
    vqRscPersonPage::Open(userId);
    return true;
}

void vqRscMastersBox::Close() {
    // Closing the pop-up can release its handler's reference to this box, perhaps the last one.
    // The extra reference keeps the box alive until its members are cleared.
    retain();
    names = nullptr;
    popup->Close();
    popup = nullptr;
    release();
}
