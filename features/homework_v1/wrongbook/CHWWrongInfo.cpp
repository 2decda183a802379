/*
 * Reads one wrong-book item, builds its cells in the list and sends changes of its mastery to the
 * server. Attach ties a parsed item to its list and row id, and from then on BuildRows replaces
 * the item's cells whenever its state changes. A choice in the status menu goes through
 * SendUpdate, which only parks the new values in the pending fields. OnUpdateReply makes them
 * current once the server has accepted them, so a failed request leaves the item as it was. One
 * update runs at a time, guarded by m_updating, which also tracks the waiting box.
 */
#include "features/homework_v1/wrongbook/CHWWrongInfo.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "engine/core/CCArray.h"
#include "features/homework_v1/wrongbook/CHWWrongListView.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/controls/CLCClickList.h"
#include "ui/widgets/controls/CLCTitle.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/CLabelSelect.h"

#include <algorithm>
#include <cstdio>

using namespace cocos2d;

namespace {

const ccColor3B kGapColour = {211, 211, 211};
const ccColor3B kLinkColour = {64, 64, 255};
const ccColor3B kCaptionColour = {128, 128, 128};
const ccColor3B kTextColour = {33, 33, 33};
const ccColor3B kMenuColour = {3, 157, 149};
const ccColor3B kMenuBackground = {15, 132, 126};

// Question, key and explanation, the pupil's answer with its result, the result without its tap.
constexpr unsigned kExpandedRows = CHWItemInfo::kShowContent | CHWItemInfo::kShowKey |
                                   CHWItemInfo::kShowAnswer | CHWItemInfo::kStateFixed;
constexpr int kNoteTextType = 10;

int Count(vqJson* json, const char* key) {
    return std::max(0, json->getInt(key, 0));
}

// The text of a note: the "content" of its text element, or the whole note when it is no content JSON.
std::string NoteText(const std::string& note) {
    // Valid JSON without a text element gives an empty string, not the raw note. If there are
    // several text elements, the last one wins.
    vqJson json;
    if (!json.parse(note.c_str()))
        return note;
    std::string text;
    std::vector<vqJsonNode*>* list = json.getArray("list");
    for (size_t i = 0; list != nullptr && i < list->size(); ++i) {
        vqJsonNode* node = (*list)[i];
        vqJson* element = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
        if (element != nullptr && element->getInt("type", 0) == kNoteTextType)
            text = element->getString("content", "");
    }
    return text;
}

}  // namespace

CHWWrongInfo* CHWWrongInfo::create() {
    auto* item = new CHWWrongInfo();
    item->autorelease();
    return item;
}

CHWWrongInfo::~CHWWrongInfo() {
    // A reply must not reach a destroyed item. As the cancelled request no longer gets to
    // OnUpdateReply, the waiting box it would have closed is closed here.
    vqApp::CancelRequestsOf(this);
    if (m_updating)
        GetDialogServices().HideWaitingBox();
}

// Values outside 1 to 5 give the text for "all", which the list's status filter relies on for its
// value 0.
const char* CHWWrongInfo::MasteryText(int state) {
    switch (state) {
        case 1: return "@hw_wrong_status_no";
        case 2: return "@hw_wrong_status_yes";
        case 3: return "@hw_wrong_status_forget";
        case 4: return "@hw_wrong_status_difficult";
        case 5: return "@hw_wrong_status_question";
        default: return "@labeltxt_common_all";
    }
}

bool CHWWrongInfo::ParseJson(vqJson* item) {
    // The base parse comes first because it fills item_context, which is checked below.
    if (item == nullptr || !CHWItemInfo::ParseJson(item))
        return false;
    // An item whose content is no JSON shows nothing.
    vqJson content;
    if (!content.parse(item_context.c_str()))
        return false;
    answerText = item->getString("answer_body", "");
    if (answerText.empty())
        answerText = item->getString("answer_options", "");
    resultState = item->getInt("result_state", 2);
    // Kept equal to resultState here and again after each accepted update; a new place that
    // changes one must change the other.
    answerState = resultState;
    masterState = item->getInt("master_state", 1);
    publicRight = Count(item, "public_right");
    publicWrong = Count(item, "public_wrong");
    note = item->getString("note", "");
    // The buffer starts as a copy of the note, so a pure status change compares as "note
    // unchanged" in SendUpdate.
    noteBuffer = note;
    return true;
}

// The list and row id must be set before BuildRows, which does nothing without a list and tags the
// cells with the row id. Sorting is left to the caller, which can then do it once for a whole
// page.
bool CHWWrongInfo::Attach(CHWWrongListView* owner, int row, bool expand) {
    list = owner;
    rowId = row;
    expanded = expand;
    BuildRows(false);
    return true;
}

bool CHWWrongInfo::ReadOnly() const {
    return list == nullptr || list->viewedUser != 0;
}

std::string CHWWrongInfo::KindTitle() const {
    std::string title = GetKindTitle(item_type, sub_type, true);
    // Summed in 64 bits, as two large ints could overflow. With 3 right and 1 wrong the title ends
    // in "(75.0%/4)"; with no answers it gets no suffix, which also avoids dividing by zero.
    const int64_t answered = static_cast<int64_t>(publicRight) + publicWrong;
    if (answered > 0) {
        char rate[64];
        std::snprintf(rate, sizeof rate, "(%.1f%%/%lld)", static_cast<double>(publicRight) * 100 / answered,
                      static_cast<long long>(answered));
        title += rate;
    }
    return title;
}

void CHWWrongInfo::AddControl(CCArray* rows, CLCBase* control, int* order) {
    control->SetLayoutOrder(rowId, (*order)++, 0);
    rows->addObject(control);
}

void CHWWrongInfo::BuildRows(bool resort) {
    if (list == nullptr)
        return;
    // Runs backwards because removing a cell shifts the ones after it. The item's own cells are
    // recognised by their layoutOrder alone, so row ids must be unique within the list.
    for (int i = list->GetCellCount() - 1; i >= 0; --i) {
        auto* control = dynamic_cast<CLCBase*>(list->GetNodeAt(i));
        if (control != nullptr && control->layoutOrder == rowId)
            list->RemoveNode(control);
    }
    designScale = list->designScale;
    fontSize = list->fontSize;
    const float width = list->getViewSize().width;
    CCArray* rows = CCArray::create();
    int order = 0;
    AddControl(rows, CLCEmpty::CreateSeparator(40 * designScale, kGapColour), &order);

    auto* header = CLCClickList::create();
    header->Init(fontSize, width);
    header->fontSize = fontSize;
    header->AddItem(KindTitle().c_str(), "", 0, nullptr);
    // The mastery has to stay the second entry: OnHeaderRowTapped reacts to row index 1 only.
    header->AddItem("", MasteryText(masterState), ReadOnly() ? 0 : 1, nullptr);
    header->event.SetHandler(this, event_selector(CHWWrongInfo::OnHeaderRowTapped), nullptr);
    AddControl(rows, header, &order);

    int group = rowId;
    if (expanded) {
        AddContentRows(rows, &group, &order, kExpandedRows);
        if (ReadOnly())
            editing = false;
        if (!noteBuffer.empty())
            AddNoteRows(rows, &order);
    } else {
        AddContentRows(rows, &group, &order, kShowContent);
        auto* show = CLCClickText::create();
        show->InitText(GetRscString("@hw_wrong_clicktoshow", ""), fontSize, 0, kLinkColour, width);
        show->event.SetHandler(this, event_selector(CHWWrongInfo::OnShowClicked), nullptr);
        AddControl(rows, show, &order);
    }
    for (unsigned i = 0; i < rows->count(); ++i) {
        auto* control = static_cast<CLCBase*>(rows->objectAtIndex(i));
        // Set once more for every row, including those from AddContentRows, which gets its group
        // by pointer. A cell with another value would be missed by the removal loop at the next
        // build and stay behind as a duplicate.
        control->layoutOrder = rowId;
        control->Build();
        list->AddNode(control, -1);
    }
    if (resort)
        list->SortAndLayout();
}

void CHWWrongInfo::AddNoteRows(CCArray* rows, int* order) {
    const float width = list->getViewSize().width;
    auto* caption = CLCText::create();
    caption->InitText("@btntxt_common_note", fontSize, 0, kCaptionColour, width);
    AddControl(rows, caption, order);
    // A note can be non-empty and still hold no text, for example JSON without a text element;
    // then only the caption is shown.
    const std::string text = NoteText(noteBuffer);
    if (text.empty())
        return;
    auto* body = CLCText::create();
    body->multiLine = true;
    body->InitText("", fontSize, 0, kTextColour, width);
    body->SetText(text.c_str());
    AddControl(rows, body, order);
}

bool CHWWrongInfo::OnShowClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    expanded = true;
    BuildRows(true);
    return true;
}

bool CHWWrongInfo::OnHeaderRowTapped(int id, void* p1, void* p2, void*) {
    if (id != CLCClickList::kEventRowTapped)
        return false;
    // A tap on the title row or in a read-only book counts as handled but opens nothing.
    if (reinterpret_cast<intptr_t>(p1) != 1 || ReadOnly())
        return true;
    CLabelSelect* menu = CLabelSelect::create();
    // Added in the order 1 to 5, so OnStatusChosen can derive the state from the label's index.
    for (int state = 1; state <= 5; ++state)
        menu->AddLabel(MasteryText(state), state);
    menu->labelColor = kMenuColour;
    menu->SetHandlerRetained(this, event_selector(CHWWrongInfo::OnStatusChosen), menu);
    menu->Show(p2 ? static_cast<CCNode*>(p2) : list, kMenuBackground, 255);
    return true;
}

bool CHWWrongInfo::OnStatusChosen(int id, void* p1, void*, void*) {
    if (id != CNodeSelect::kChosen || p1 == nullptr)
        return true;
    const int index = static_cast<CLabelSelect*>(p1)->GetSelectedIndex();
    // Index 2 stands for state 3. An index outside the five labels sends nothing. The result state
    // is passed on unchanged.
    if (index >= 0 && index < 5)
        SendUpdate(resultState, index + 1, &noteBuffer);
    return true;
}

// Without any change it only redraws and reports true. It returns false when there is no client or
// list, when an update is still running, or when the request can't be started. A null newNote
// leaves the note out of the form and keeps the current one.
bool CHWWrongInfo::SendUpdate(int newResultState, int newMasterState, const std::string* newNote) {
    if (newResultState == resultState && newMasterState == masterState && (newNote == nullptr || *newNote == note)) {
        editing = false;
        BuildRows(true);
        return true;
    }
    CVQHttpClient* client = vqApp::GetApiSvr() ? vqApp::GetApiSvr()->GetApiSocket() : nullptr;
    if (client == nullptr || list == nullptr || m_updating)
        return false;
    pendingResultState = newResultState;
    pendingMasterState = newMasterState;
    // With no new note the current one is parked, so OnUpdateReply finds no difference and doesn't
    // expand the item.
    pendingNote = newNote ? *newNote : note;
    vqHttpParams form;
    if (newNote != nullptr)
        form.add("note", newNote->c_str());
    const std::string path = "/hw2/hw_update_item.ashx?user_id=" + std::to_string(list->userFilter) +
                             "&item_md5=" + vq_url_encode_component(item_md5) +
                             "&hw_id=" + vq_url_encode_component(hw_id) +
                             "&master_state=" + std::to_string(newMasterState) +
                             "&result_state=" + std::to_string(newResultState);
    if (!client->PostForm(path.c_str(), this, httpresponse_selector(CHWWrongInfo::OnUpdateReply), nullptr, true,
                          &form))
        return false;
    // Set only after the post was accepted; otherwise a failed start would block later updates and
    // leave a waiting box that no reply closes.
    m_updating = true;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
    return true;
}

void CHWWrongInfo::OnUpdateReply(int status, vqHttpResponse* response, void*) {
    // The box is closed before the reply is checked, so it goes away on failure too.
    if (m_updating) {
        m_updating = false;
        GetDialogServices().HideWaitingBox();
    }
    if (CheckHttpResult(status, response, 0, this, nullptr, true, 0) == nullptr)
        return;
    resultState = pendingResultState;
    answerState = resultState;
    masterState = pendingMasterState;
    // A changed note opens the item, because the collapsed form has no note rows.
    if (pendingNote != note) {
        note = pendingNote;
        expanded = true;
    }
    noteBuffer = note;
    editing = false;
    BuildRows(true);
}
