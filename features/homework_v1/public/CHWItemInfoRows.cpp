// How an item lays out its controls, reads the pupil's input back and keeps an unsent answer.

#include "features/homework_v1/public/CHWItemInfo.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "features/homework_v1/public/CHWAnswerText.h"
#include "features/homework_v1/public/CHWClassItemStatInfo.h"
#include "features/homework_v1/public/CHWItemAnswer.h"
#include "features/homework_v1/public/CHWStatInfo.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/content/CLCDocList.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImageList.h"
#include "ui/widgets/content/CLCMultiEdit.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/content/CLCVoice.h"
#include "ui/widgets/content/CLCVoiceImage.h"
#include "ui/widgets/controls/CLCClickList.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/CLabelSelect.h"

#include <algorithm>
#include <cstdio>

using namespace cocos2d;

namespace {

constexpr ccColor3B kText = {33, 33, 33};
constexpr ccColor3B kReadOnly = {80, 80, 80};
constexpr ccColor3B kCaption = {128, 128, 128};
constexpr ccColor3B kWrong = {255, 0, 0};
constexpr ccColor3B kSelector = {215, 245, 215};
constexpr ccColor3B kMenuFill = {3, 157, 149};
constexpr int kUploadKinds = 5;
// This table and the two below share one index, the chooser order that UploadControl also uses, so
// a new kind needs its entry at the same place in all of them. The bits combine: 5 is 1 + 4 and
// preselects text and voice.
const int kUploadBits[kUploadKinds] = {1, 2, 4, 8, 16};
const int kUploadTypes[kUploadKinds] = {CLCEdit::kTypeCode, CLCVoiceImage::kTypeCode, CLCVoice::kTypeCode,
                                        CLCImageList::kTypeCode, CLCDocList::kTypeCode};
const char* const kUploadTitles[kUploadKinds] = {"@lc_uploadtype_text", "@lc_uploadtype_image",
                                                 "@lc_uploadtype_voice", "@lc_uploadtype_imagelist",
                                                 "@lc_uploadtype_doc"};

// Index 0 gives "A" and 25 gives "Z"; the caller's index stays in this range through
// GetOptionCount.
std::string Letter(int index) {
    return std::string(1, static_cast<char>('A' + index));
}

// Having a parent is what counts as being shown. Input, restoring and file collection all rely on
// this test to tell the chosen upload kinds from those merely held by the item.
bool InList(CLCBase* control) {
    return control != nullptr && control->getParent() != nullptr;
}

// The returned nodes belong to json, so the caller passes its own object in and must keep it alive
// while it walks the list. Empty text, unreadable text and an empty list all give null.
std::vector<vqJsonNode*>* ListOf(vqJson& json, const std::string& text) {
    if (text.empty() || !json.parse(text.c_str()))
        return nullptr;
    std::vector<vqJsonNode*>* list = json.getArray("list");
    return list && !list->empty() ? list : nullptr;
}

// The member of the item in the unsent-answers object.
std::string MemberOf(int priority) {
    // Priority 3 is kept under "3", so the items that share one object need different priorities,
    // or they would overwrite each other's answers.
    return std::to_string(priority);
}

}  // namespace

// Null for a kind outside the table, and also for a valid kind while the upload controls do not
// exist, that is before AddInputs or after ReleaseControls.
CLCBase* CHWItemInfo::UploadControl(int kind) const {
    CLCBase* const controls[kUploadKinds] = {reinterpret_cast<CLCBase*>(textEdit),
                                             reinterpret_cast<CLCBase*>(voiceImage), reinterpret_cast<CLCBase*>(voice),
                                             reinterpret_cast<CLCBase*>(imageList), reinterpret_cast<CLCBase*>(docList)};
    return kind >= 0 && kind < kUploadKinds ? controls[kind] : nullptr;
}

// Drops the item's own references and nulls the pointers, so the methods that read input can test
// them. It runs before each new layout and in the destructor, and calling it twice does no harm.
void CHWItemInfo::ReleaseControls() {
    CC_SAFE_RELEASE_NULL(textEdit);
    CC_SAFE_RELEASE_NULL(voiceImage);
    CC_SAFE_RELEASE_NULL(voice);
    CC_SAFE_RELEASE_NULL(imageList);
    CC_SAFE_RELEASE_NULL(docList);
    CC_SAFE_RELEASE_NULL(kindSwitch);
    CC_SAFE_RELEASE_NULL(choiceSwitch);
    CC_SAFE_RELEASE_NULL(summaryList);
    CC_SAFE_RELEASE_NULL(fillEdit);
}

void CHWItemInfo::AddRow(CCArray* rows, CLCBase* control, int* rowId, int* nextOrder, bool owned) {
    control->layoutOrder = *rowId;
    // Every control takes the next number, even one that does not join the rows, while *rowId
    // stays the same for the whole item. Sorting by these two values restores the layout order
    // later.
    control->layoutSubOrder = (*nextOrder)++;
    // The item's rows name it (not holding it: the item holds its upload controls), so that a view finds
    // the item of a control.
    if (owned)
        control->setUserData(this);
    if (rows != nullptr)
        rows->addObject(control);
}

bool CHWItemInfo::AddContentOf(const std::string& text, CCArray* rows, int* rowId, int* nextOrder,
                               const char* firstCaption) {
    vqJson json;
    std::vector<vqJsonNode*>* list = ListOf(json, text);
    // Only a missing or empty list fails. A list whose elements yield no controls still returns
    // true and adds no rows.
    if (list == nullptr)
        return false;
    // Content and handed-in answers are both read as outside content; the scope must cover every
    // CreateFromJson of the loop.
    CLCContentOriginScope outside(vqContentOrigin::Outside);
    bool first = true;
    for (vqJsonNode* element : *list) {
        vqJson* object = element && element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        CLCBase* control = object ? CLCBase::CreateFromJson(object, 0) : nullptr;
        if (control == nullptr)
            continue;
        if (auto* text = dynamic_cast<CLCText*>(control)) {
            text->textColor = kReadOnly;
            if (object->getInt("fontsize", 0) <= 0)
                text->fontSize = fontSize;
            text->multiLine = true;
        }
        if (auto* edit = dynamic_cast<CLCEdit*>(control)) {
            // An edit control shown here only displays its text. The wide height range lets it
            // shrink to one line's font size or grow with a long text instead of keeping an
            // input's height.
            edit->editable = false;
            edit->SetTextColor(kReadOnly);
            edit->minHeight = fontSize;
            edit->maxHeight = 1000 * fontSize;
        }
        // The caption goes to the first control really made, so unusable elements at the head of
        // the list do not swallow it.
        if (first && firstCaption != nullptr)
            control->SetCaption(firstCaption, true, fontSize, kCaption);
        first = false;
        AddRow(rows, control, rowId, nextOrder, true);
    }
    return true;
}

bool CHWItemInfo::AddContentRows(CCArray* rows, int* rowId, int* nextOrder, unsigned options) {
    // The controls of an earlier layout are let go first; otherwise the pointers set below would
    // overwrite references still held, and input could be read from old rows.
    ReleaseControls();
    if (options & kShowContent) {
        if (item_type == 2) {
            vqJson content;
            // "extra" is a number in text form, so "5" preselects text and voice. Unreadable
            // content gives 0, which AddInputs later takes as 4, voice.
            uploadKinds = content.parse(item_context.c_str()) ? std::atoi(content.getString("extra", "0")) : 0;
        }
        // On false the caller's rows may already hold some controls, since nothing is taken back
        // here or after the summary below.
        if (!AddContentOf(item_context, rows, rowId, nextOrder, nullptr))
            return false;
    }
    // A notice or another kind without an answer ends with its content, whatever other options are
    // set.
    if (!IsAnswerable())
        return true;
    bool ok = true;
    if (options & (kShowKey | kShowAnswer))
        AddSummary(rows, rowId, nextOrder, options, &ok);
    if (!ok)
        return false;
    if (options & kShowInputs)
        AddInputs(rows, rowId, nextOrder);
    // AddStatistics reads classStat without a test of its own, so this condition has to stay in
    // front of it.
    if ((options & kShowStatistics) && classStat != nullptr)
        AddStatistics(rows, rowId, nextOrder);
    return true;
}

// Builds the list of key, answer and marking state, followed by the explanation. *ok becomes false
// only when a handed-in upload answer has no elements; leaving early because there is nothing to
// show is no failure.
void CHWItemInfo::AddSummary(CCArray* rows, int* rowId, int* nextOrder, unsigned options, bool* ok) {
    const std::string shown = myAnswer ? myAnswer->answer_body : answerText;
    bool stateTappable = !(options & kStateFixed);
    if ((options & kShowAnswer) && myAnswer != nullptr) {
        // Maps check_result to the item's state: 1 gives 1 (right), 0 gives 2 (wrong), and
        // anything else, such as -1, gives 3 (undecided). An answer that is already decided cannot
        // be marked by a tap.
        answerState = myAnswer->check_result == 1 ? 1 : (myAnswer->check_result == 0 ? 2 : 3);
        if (answerState != 3)
            stateTappable = false;
    }
    bool keyRow = (options & kShowKey) != 0;
    bool answerRow = (options & kShowAnswer) != 0;
    // Marking by hand is offered only where no usable key exists and there is an answer to judge.
    bool stateRow = !HasCorrectAnswer() && !shown.empty();
    if (item_type == 2) {
        if (shown.empty())
            return;
        // An upload answer is a set of controls, not a line of text, so it is laid out as content
        // rows and gets neither a key row nor an answer row.
        keyRow = answerRow = false;
        if (options & kShowAnswer) {
            if (!AddContentOf(shown, rows, rowId, nextOrder, "@hw_info_submitanswer_upload")) {
                *ok = false;
                return;
            }
        }
        // Sub type 1 shows no marking state.
        stateRow = sub_type != 1;
    } else if (item_type == 9) {
        keyRow = false;
        stateRow = false;
    }
    if (!keyRow && !answerRow && !stateRow)
        return;
    // Held by the item: a list may let go of a row's node while the item still reads it.
    summaryList = CLCClickList::create();
    summaryList->retain();
    summaryList->Init(fontSize, 0);
    summaryList->fontSize = fontSize;
    if (keyRow)
        summaryList->AddItem("@hw_info_answer", GetCorrectAnswerText().c_str(), 0, nullptr);
    if (answerRow)
        summaryList->AddItem(item_type == 9 ? "@hw_info_submitvote" : "@hw_info_submitanswer",
                             GetMyAnswerText().c_str(), 0, reinterpret_cast<void*>(1));
    // This row has to be added last: the tap handler and the reply handler both find it as the
    // item count minus one.
    if (stateRow) {
        summaryList->AddItem("@hw_item_answerstatus", GetAnswerStateText(), stateTappable ? 1 : 0,
                             reinterpret_cast<void*>(2));
        if (stateTappable)
            summaryList->event.SetHandler(this, event_selector(CHWItemInfo::OnAnswerStateClicked), nullptr);
    }
    // Compares the raw encodings, not the display texts: key "1" and answer "0" turn the list red.
    // Without a key or without an answer nothing is marked wrong.
    const bool wrong = !shown.empty() && !correct_answer.empty() && shown != correct_answer;
    summaryList->normalColor = wrong ? kWrong : kText;
    AddRow(rows, summaryList, rowId, nextOrder, true);
    if (options & kShowKey)
        AddExplainRows(rows, rowId, nextOrder);
}

void CHWItemInfo::AddExplainRows(CCArray* rows, int* rowId, int* nextOrder) {
    if (!explain.empty())
        AddContentOf(explain, rows, rowId, nextOrder, "@hw_info_explain");
}

// Creates the controls the pupil answers with. Each one is retained because GetInputAnswer and
// RestoreUnsentAnswer use it later through the item's pointers, independent of the list's hold on
// it.
void CHWItemInfo::AddInputs(CCArray* rows, int* rowId, int* nextOrder) {
    if (item_type == 2) {
        // With no preselection the pupil starts with voice, the bit 4.
        const int preselected = uploadKinds != 0 ? uploadKinds : 4;
        kindSwitch = CLCSwitchs::create();
        kindSwitch->retain();
        kindSwitch->InitSwitchs(false, 0);
        kindSwitch->SetCaption("@hw_submit_upload", true, fontSize, kWrong);
        for (int kind = 0; kind < kUploadKinds; ++kind)
            kindSwitch->AddItem(kUploadTitles[kind], (preselected & kUploadBits[kind]) != 0, kind);
        kindSwitch->event.SetHandler(this, event_selector(CHWItemInfo::OnUploadKindChanged), nullptr);
        AddRow(rows, kindSwitch, rowId, nextOrder, true);
        textEdit = CLCEdit::create();
        textEdit->editable = true;
        textEdit->minHeight = 3 * fontSize;
        textEdit->maxHeight = 8 * fontSize;
        voiceImage = CLCVoiceImage::create();
        voice = CLCVoice::create();
        imageList = CLCImageList::create();
        docList = CLCDocList::create();
        for (int kind = 0; kind < kUploadKinds; ++kind) {
            // All five controls are created and numbered at once. If the chooser has order 7, text
            // gets 8 and voice 10; with voice alone preselected, text chosen later still sorts
            // between the chooser and voice.
            CLCBase* control = UploadControl(kind);
            control->retain();
            control->editable = true;
            // Only the chosen kinds join the list now; the others keep their place for when they are chosen.
            AddRow((preselected & kUploadBits[kind]) ? rows : nullptr, control, rowId, nextOrder, kind >= 3);
        }
        return;
    }
    if (item_type == 6) {
        fillEdit = CLCMultiEdit::create();
        fillEdit->retain();
        const int blanks = GetBlankCount();
        fillEdit->fontSize = fontSize;
        fillEdit->SetCaption(blanks == 1 ? "@hw_submit_answer_fill_1" : "@hw_submit_answer_fill", true, fontSize,
                             kCaption);
        // At most four blanks stand in a row: 3 blanks make a row of 3, while 6 are sized for a
        // row of 4. GetBlankCount gives at least 1, so the division below never meets zero.
        const int perRow = std::min(blanks, 4);
        // The blanks share the width of the list the rows go to.
        auto* list = static_cast<CListView*>(GetGlobalParam("curlistview"));
        const float frame = list ? list->getViewSize().width : CCDirector::sharedDirector()->getWinSize().width;
        // The control lays its blanks out across the width it is given.
        fillEdit->SetLayoutWidth(frame);
        // Two gaps per blank and two more for the row are taken off first. With 4 blanks, a frame
        // of 1000 and a gap of 10, that is (1000 - 100) / 4 = 225 for each.
        const float width = (frame - (perRow * 2 + 2) * fillEdit->gap) / perRow;
        for (int i = 0; i < blanks; ++i)
            fillEdit->AddItem("", "", width);
        AddRow(rows, fillEdit, rowId, nextOrder, true);
        return;
    }
    choiceSwitch = CLCSwitchs::create();
    choiceSwitch->retain();
    // True/false and single choice allow one selection; a vote does so unless its settings permit
    // several, and kind 5 always allows several.
    const bool single = item_type == 3 || item_type == 4 || (item_type == 9 && !voteMulti);
    choiceSwitch->InitSwitchs(single, 0);
    choiceSwitch->SetCaption(item_type == 9 ? "@hw_submit_answer_vote" : "@hw_submit_answer", false, fontSize,
                             kCaption);
    // Position and stored value run opposite ways here: "right" is item 0 but is stored as "1".
    // GetInputAnswer and RestoreUnsentAnswer both depend on this order.
    if (item_type == 3) {
        choiceSwitch->AddItem("@hw_edit_judge_right", false, 1);
        choiceSwitch->AddItem("@hw_edit_judge_wrong", false, 0);
    } else {
        for (int i = 0; i < GetOptionCount(); ++i)
            choiceSwitch->AddItem(Letter(i).c_str(), false, i);
    }
    choiceSwitch->layerColor = kSelector;
    AddRow(rows, choiceSwitch, rowId, nextOrder, true);
}

void CHWItemInfo::AddStatistics(CCArray* rows, int* rowId, int* nextOrder) {
    // A class without an entry of its own falls back to the entry for all classes; with neither,
    // no line is shown.
    CHWClassItemStatInfo* stat = FindClassItemStat(classStat->class_id);
    if (stat == nullptr)
        return;
    // A class without pupils shows 0 % rather than dividing by zero.
    const double submitted = classStat->cnt_stu > 0 ? stat->cnt_stu * 100.0 / classStat->cnt_stu : 0;
    std::string text;
    FormatRscString(&text, "@hw_info_submit", stat->cnt_stu, submitted);
    // The rate is taken over the pupils counted for this item, not over the class: with 40 in the
    // class, 20 counted and 15 correct, the line shows 50 % submitted and 75 % correct. The last
    // test keeps the division from zero.
    if (classStat->cnt_submit != 0 && HasCorrectAnswer() && stat->cnt_stu != 0) {
        std::string rate;
        FormatRscString(&rate, "@hw_info_correctrate", stat->cnt_correct * 100.0 / stat->cnt_stu);
        text += ", " + rate;
    }
    CLCText* line = CLCText::create();
    line->multiLine = true;
    line->InitText("", fontSize, 0, kText, 0);
    line->SetText(text.c_str());
    AddRow(rows, line, rowId, nextOrder, true);
}

// Brings the list in line with the chooser after a change. The upload controls exist whenever
// kindSwitch does, since AddInputs creates them and ReleaseControls drops them together, so the
// loop needs no null test.
bool CHWItemInfo::OnUploadKindChanged(int id, void*, void*, void*) {
    if (id != CLCSwitchs::kEventChanged || kindSwitch == nullptr)
        return false;
    auto* list = static_cast<CListView*>(GetGlobalParam("curlistview"));
    if (list == nullptr)
        return true;
    for (int kind = 0; kind < kUploadKinds; ++kind) {
        CLCBase* control = UploadControl(kind);
        const bool chosen = kindSwitch->GetItem(kind) && kindSwitch->GetItem(kind)->selected;
        if (chosen && !InList(control)) {
            // Built before it joins the list, as the control may have been left out of the rows
            // until now.
            control->Build();
            list->AddNode(control);
        } else if (!chosen && InList(control)) {
            // The item's reference keeps the removed control alive, so what the pupil entered is
            // still there if the kind is chosen again.
            list->RemoveNode(control);
        }
    }
    // New nodes were added without regard to position; sorting by the numbers from AddRow puts
    // them in chooser order before the list is laid out.
    list->SortCells(&CompareControlOrder);
    list->Relayout(0);
    return true;
}

bool CHWItemInfo::OnAnswerStateClicked(int id, void* p1, void*, void*) {
    if (id != CLCClickList::kEventRowTapped || summaryList == nullptr)
        return false;
    // Only the state row (the last) is tappable.
    if (reinterpret_cast<intptr_t>(p1) != summaryList->GetItemCount() - 1)
        return true;
    CLabelSelect* menu = CLabelSelect::create();
    // The order of the two labels matters: OnAnswerStateChosen goes by the selected index, where 0
    // means right.
    menu->AddLabel("@hw_item_answerstatus_yes", 1);
    menu->AddLabel("@hw_item_answerstatus_no", 2);
    menu->SetHandlerRetained(this, event_selector(CHWItemInfo::OnAnswerStateChosen), nullptr);
    menu->Show(summaryList, kMenuFill, 255);
    return true;
}

bool CHWItemInfo::OnAnswerStateChosen(int id, void* p1, void*, void*) {
    auto* menu = static_cast<CNodeSelect*>(p1);
    if (id != CNodeSelect::kChosen || menu == nullptr)
        return false;
    CVQHttpClient* client = vqApp::GetApiSvr() ? vqApp::GetApiSvr()->GetApiSocket() : nullptr;
    if (client == nullptr)
        return false;
    // Set before the request because the address below carries it and the reply handler reads it
    // again to update the answer and the row.
    answerState = menu->GetSelectedIndex() == 0 ? 1 : 2;
    // item_md5 and hw_id are texts from the record, so they are encoded to keep characters such as
    // "&" from splitting the query.
    const std::string url = "/hw2/hw_update_item.ashx?user_id=" + std::to_string(answerUserId) +
                            "&item_md5=" + vq_url_encode_component(item_md5) +
                            "&hw_id=" + vq_url_encode_component(hw_id) + "&master_state=0&result_state=" +
                            std::to_string(answerState);
    vqHttpParams noFields;
    if (!client->PostForm(url.c_str(), this, httpresponse_selector(CHWItemInfo::OnUpdateItemReply), nullptr, true,
                          &noFields))
        return false;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
    return true;
}

// Runs when the server has answered the marking request. Nothing is stored or redrawn unless the
// result check passes.
void CHWItemInfo::OnUpdateItemReply(int status, vqHttpResponse* response, void*) {
    if (CheckHttpResult(status, response, 0, this, nullptr, true, 0) == nullptr)
        return;
    GetDialogServices().HideWaitingBox();
    // Translates the state back into check_result: 1 stays 1, 2 becomes 0 and 3 becomes -1. A
    // later AddSummary then derives the same state from the answer and no longer offers the tap.
    if (myAnswer != nullptr)
        myAnswer->check_result = answerState == 1 ? 1 : (answerState == 2 ? 0 : -1);
    // The controls may have been released while the request was running; the answer above is
    // updated even so.
    if (summaryList == nullptr)
        return;
    // Rewrites the last row, which is the state row, since only a list with that row can have
    // started the request.
    summaryList->SetItemText(summaryList->GetItemCount() - 1, GetRscString(GetAnswerStateText(), ""));
    summaryList->Build();
    if (auto* list = static_cast<CListView*>(GetGlobalParam("curlistview")))
        list->Relayout(0);
}

std::string CHWItemInfo::GetFillAnswerText() {
    std::string text;
    for (int i = 0; fillEdit != nullptr && i < fillEdit->GetItemCount(); ++i) {
        std::string blank = fillEdit->GetItemText(i);
        // The bar separates blanks, so one typed by the pupil would shift all later blanks. The
        // inputs "3", "" and "x|y" become "3||x y", where the empty blank keeps its place.
        std::replace(blank.begin(), blank.end(), '|', ' ');
        text += (i ? "|" : "") + blank;
    }
    return text;
}

std::string CHWItemInfo::GetInputAnswer() {
    switch (item_type) {
        case 2: {
            vqJson answer;
            // Created up front so that the parts have an array to go into; whether it received any
            // is tracked by the flag.
            answer.setEmptyArray("list");
            bool any = false;
            for (int kind = 0; kind < kUploadKinds; ++kind) {
                CLCBase* control = UploadControl(kind);
                // A kind the pupil has deselected is left out even if its control still holds
                // something, and so is a chosen kind left empty.
                if (!InList(control) || control->IsEmpty())
                    continue;
                auto* part = new vqJson();
                control->SaveToJson(part, nullptr);
                answer.appendObjectToArray("list", part, true);
                any = true;
            }
            std::string text;
            // Without a part the text stays empty, so that callers see "no answer" instead of a
            // JSON text with an empty list.
            if (any)
                answer.toString(&text);
            return text;
        }
        case 3:
            if (choiceSwitch == nullptr || !choiceSwitch->HasSelection())
                return "";
            // Something is selected at this point, so if it is not item 0 ("right"), it is
            // "wrong".
            return choiceSwitch->GetItem(0)->selected ? "1" : "0";
        case 4:
        case 5:
        case 9: {
            std::string digits;
            // One digit stands for one option, in ascending order: A and C give "02". The bound of
            // 10 keeps the character within '0' to '9'.
            for (int i = 0; choiceSwitch != nullptr && i < choiceSwitch->GetItemCount() && i < 10; ++i)
                if (choiceSwitch->GetItem(i)->selected)
                    digits += static_cast<char>('0' + i);
            return digits;
        }
        case 6:
            // Without this test three untouched blanks would give "||", which is not empty and
            // would pass for an answer.
            return IsInputEmpty() ? "" : GetFillAnswerText();
        default:
            return "";
    }
}

// Judges by the same controls as GetInputAnswer. Missing controls count as empty, and so does an
// item that takes no answer.
bool CHWItemInfo::IsInputEmpty() {
    switch (item_type) {
        case 2:
            for (int kind = 0; kind < kUploadKinds; ++kind)
                if (InList(UploadControl(kind)) && !UploadControl(kind)->IsEmpty())
                    return false;
            return true;
        case 3:
        case 4:
        case 5:
        case 9:
            return choiceSwitch == nullptr || !choiceSwitch->HasSelection();
        case 6: {
            for (int i = 0; fillEdit != nullptr && i < fillEdit->GetItemCount(); ++i)
                if (!fillEdit->GetItemText(i).empty())
                    return false;
            return true;
        }
        default:
            return true;
    }
}

// Compares the present input with the kept text and touches the object only when they differ, so
// the caller can use the result to decide whether it has to be stored.
bool CHWItemInfo::SaveUnsentAnswer(vqJson* hwtmp) {
    if (hwtmp == nullptr || !IsAnswerable())
        return false;
    const std::string member = MemberOf(priority);
    const std::string answer = GetInputAnswer();
    vqJsonNode* kept = hwtmp->findNode(member.c_str(), false);
    if (answer.empty()) {
        // An answer the pupil erased must not come back.
        return kept != nullptr && hwtmp->remove(member.c_str(), true);
    }
    // A kept node that is not a text counts as an empty one and is replaced by the setStdString
    // below.
    const char* old = kept && kept->kind == vqJsonNode::kString && kept->text ? kept->text : "";
    if (answer == old && kept != nullptr && kept->kind == vqJsonNode::kString)
        return false;
    hwtmp->setStdString(member.c_str(), answer);
    return true;
}

// The input controls must already exist, so AddContentRows with kShowInputs has to come first;
// without them nothing is restored and the result is false.
bool CHWItemInfo::RestoreUnsentAnswer(CListView* list, vqJson* hwtmp) {
    if (hwtmp == nullptr || !IsAnswerable())
        return false;
    const std::string text = hwtmp->getString(MemberOf(priority).c_str(), "");
    if (text.empty())
        return false;
    switch (item_type) {
        case 2: {
            vqJson json;
            std::vector<vqJsonNode*>* parts = ListOf(json, text);
            if (parts == nullptr || kindSwitch == nullptr)
                return false;
            bool restored = false;
            // What the pupil entered is read back as own content, unlike the outside content that
            // AddContentOf shows.
            CLCContentOriginScope own(vqContentOrigin::Own);
            for (vqJsonNode* node : *parts) {
                vqJson* part = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
                const int type = part ? part->getInt("type", 0) : 0;
                // Finds the chooser index for the part's type code. A type not in the table gives
                // 5, for which UploadControl returns null, and the part is skipped.
                const int kind = static_cast<int>(std::find(kUploadTypes, kUploadTypes + kUploadKinds, type) - kUploadTypes);
                CLCBase* control = UploadControl(kind);
                if (control == nullptr)
                    continue;
                restored = true;
                // The chooser has to show the kind as selected too, or the next change in it would
                // take the restored control out of the list again.
                kindSwitch->SetItemSelected(kind, true);
                control->InitFromJson(part, 0);
                control->editable = true;
                control->Build();
                // A preselected control is already in the list and is only refilled, not added a
                // second time.
                if (!InList(control) && list != nullptr)
                    list->AddNode(control);
            }
            if (restored)
                kindSwitch->Build();
            return restored;
        }
        case 3:
            if (choiceSwitch == nullptr)
                return false;
            // "1" means right, which is item 0; any other text selects item 1. The text is not
            // empty here, as that case has returned above.
            choiceSwitch->SetItemSelected(text[0] == '1' ? 0 : 1, true);
            choiceSwitch->Build();
            return true;
        case 4:
        case 5:
        case 9: {
            bool restored = false;
            for (char digit : text) {
                const int option = digit - '0';
                // Characters outside the offered options are passed over: with 4 options "17"
                // selects only B, and a text without a usable digit restores nothing.
                if (choiceSwitch != nullptr && option >= 0 && option < choiceSwitch->GetItemCount()) {
                    choiceSwitch->SetItemSelected(option, true);
                    restored = true;
                }
            }
            if (restored)
                choiceSwitch->Build();
            return restored;
        }
        case 6: {
            if (fillEdit == nullptr)
                return false;
            bool restored = false;
            size_t start = 0;
            // Takes one piece per blank: "3||x" fills three blanks with "3", nothing and "x".
            // Pieces beyond the number of blanks are dropped.
            for (int blank = 0; blank < fillEdit->GetItemCount() && start <= text.size(); ++blank) {
                const size_t bar = text.find('|', start);
                const std::string piece = text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
                // An empty piece after the last bar ends the loop: "a|" sets the first blank only.
                if (bar == std::string::npos && piece.empty())
                    break;
                fillEdit->SetItemText(blank, piece.c_str());
                restored = true;
                if (bar == std::string::npos)
                    break;
                start = bar + 1;
            }
            if (restored)
                fillEdit->Build();
            return restored;
        }
        default:
            return false;
    }
}

// Passes over upload kinds that are not in the list, as GetInputAnswer does, so no files are
// gathered for a kind the answer leaves out. Other item kinds and a missing batch are no failure.
bool CHWItemInfo::CollectUploadFiles(CCObject* uploader) {
    if (item_type != 2 || uploader == nullptr)
        return true;
    for (int kind = 0; kind < kUploadKinds; ++kind)
        if (InList(UploadControl(kind)))
            UploadControl(kind)->AddUploadFiles(uploader);
    return true;
}
