/*
 * Builds the page on which a vote is written and turns it into the record's result. The options
 * live in m_options, apart from the fixed controls, and RebuildOptions puts them on the list again
 * after each addition or removal. Layout groups keep the page in order: 1 for title and
 * description, 2 for options and the add button, 3 for the rest. Confirm checks the texts, lets
 * BuildVote write them, adds mode and end time for an unpublished vote, stores the result and
 * leaves. A published vote lets its options, mode and end time alone.
 */
#include "ui/scene/edit/CCommonEditVoteScene.h"

#include "base/vqClock.h"
#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "ui/scene/CCommonEditParamInfo.h"
#include "ui/scene/edit/CLCVoteSelectEdit.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/richtext/CRichEdit.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/controls/CLCStdButtonList.h"
#include "ui/widgets/controls/CStdButtonNode.h"
#include "ui/widgets/popups/CMsgBox.h"

#include <algorithm>
#include <cstdint>
#include <vector>

using namespace cocos2d;

namespace {

constexpr ccColor3B kOptionColor{240, 240, 240};
constexpr ccColor3B kCaptionColor{128, 128, 128};
constexpr ccColor3B kAddTextColor{33, 33, 33};
constexpr int kOptionGroup = 2;
// Sorts the add button behind the options of its group, whose order is their index from 0.
constexpr int kAddOrder = 10000;
// BuildPage fills up to this number with blank rows, and OnEditEvent refuses to go below it.
constexpr int kMinOptions = 2;
constexpr int kTitleMax = 100, kAboutMax = 200, kHideMax = 500;
constexpr int64_t kDay = 86400;
// 9999-12-31 23:59:59 UTC.
constexpr int64_t kLatestTime = 253402300799;

}  // namespace

CCScene* CCommonEditVoteScene::scene() {
    return HoldInScene(create());
}

CCommonEditVoteScene::~CCommonEditVoteScene() {
    // Both were retained by this scene, because options and add button are taken off the list and
    // put back while the page is in use.
    if (m_options)
        m_options->release();
    if (m_pAddButton)
        m_pAddButton->release();
}

bool CCommonEditVoteScene::PrepareEdit() {
    // Must exist before BuildPage, whose AddOption calls append to it.
    m_options = CCArray::create();
    m_options->retain();
    return true;
}

// The factors are multiples of the font size: at size 20, 1.2 and 3 give a field that starts 24
// high and may grow to 60. The handler is attached last, so filling in the stored text does not
// reach OnEditEvent.
CLCEdit* CCommonEditVoteScene::MakeEdit(const char* hint, const char* key, float minFactor, float maxFactor,
                                        int maxLength) {
    CLCEdit* edit = CLCEdit::create();
    edit->editable = true;
    edit->fontSize = m_fFontSize;
    edit->height = edit->minHeight = minFactor * m_fFontSize;
    edit->maxHeight = maxFactor * m_fFontSize;
    edit->InitWithContent(nullptr, GetListView()->getViewSize().width);
    edit->SetHint(hint);
    edit->SetText(InputText(GetRecord()->inputJson, key));
    edit->SetMaxLength(maxLength);
    edit->event.SetHandler(this, event_selector(CCommonEditVoteScene::OnEditEvent), nullptr);
    return edit;
}

// Group and index are the sort key used later by RebuildOptions; the order of adding alone does
// not fix the place on the page.
void CCommonEditVoteScene::AddControl(CCArray* controls, CLCBase* control, int group, int index) {
    control->SetLayoutOrder(group, index, 0);
    controls->addObject(control);
}

// The option enters m_options only, which keeps it alive. It has no index, size or handler and is
// not on the list until RebuildOptions runs.
CLCVoteSelectEdit* CCommonEditVoteScene::AddOption(const char* text) {
    CLCVoteSelectEdit* option = CLCVoteSelectEdit::create();
    option->InitWithContent(nullptr, GetListView()->getViewSize().width);
    option->SetText(text);
    m_options->addObject(option);
    return option;
}

// Exactly one of the two radio buttons starts selected. The second one is button 1, which Confirm
// reads, so swapping the captions would swap the meaning.
CLCStdButtonList* CCommonEditVoteScene::MakeSelector(const char* caption, const char* first, const char* second,
                                                     bool secondOn) {
    CLCStdButtonList* selector = CLCStdButtonList::create();
    selector->Init(static_cast<int>(kButtonWidth), 1, 4, 5, 5, false, GetListView()->getViewSize().width);
    selector->SetCaption(caption, false, m_fFontSize, kCaptionColor);
    selector->AddButton(first, CStdButtonNode::kRadio, secondOn ? CStdButtonNode::kUnselected : CStdButtonNode::kSelected,
                        nullptr);
    selector->AddButton(second, CStdButtonNode::kRadio, secondOn ? CStdButtonNode::kSelected : CStdButtonNode::kUnselected,
                        nullptr);
    return selector;
}

void CCommonEditVoteScene::BuildPage() {
    SetKindTitle("@lc_vote");
    vqJson* input = GetRecord()->inputJson;
    if (input)
        m_voteId = InputText(input, "id");
    CCArray* controls = CCArray::create();
    m_pTitle = MakeEdit("@lc_vote_edit_title", "title", 1.2f, 3, kTitleMax);
    AddControl(controls, m_pTitle, 1, 0);
    AddControl(controls, MakeSeparator(), 1, 1);
    m_pAbout = MakeEdit("@lc_vote_edit_note", "about", 1.2f, 3, kAboutMax);
    m_pAbout->SetMaxTextCount(kAboutMax);
    AddControl(controls, m_pAbout, 1, 2);
    AddControl(controls, MakeSeparator(), 1, 3);

    if (std::vector<vqJsonNode*>* list = input ? input->getArray("list") : nullptr) {
        // Elements that are not objects are no options.
        for (vqJsonNode* node : *list)
            if (vqJson* element = node ? node->getObject() : nullptr)
                AddOption(InputText(element, "text"));
    }
    // An item with no options gets two blank rows, one with a single option gets one more.
    while (m_options->count() < kMinOptions)
        AddOption("");

    m_pAddButton = CLCMultiNodeButton::create();
    m_pAddButton->layoutWidth = GetListView()->getViewSize().width;
    m_pAddButton->AddStdButton("@lc_vote_edit_add", kAddTextColor, 400, 2, kAddOption);
    m_pAddButton->event.SetHandler(this, event_selector(CCommonEditFrameScene::OnButtonEvent), nullptr);
    m_pAddButton->SetLayoutOrder(kOptionGroup, kAddOrder, 0);
    m_pAddButton->Build();
    // Retained because it is not in the controls array and is off the list whenever no further
    // option may be added.
    m_pAddButton->retain();

    AddControl(controls, MakeSeparator(), 3, 0);
    m_pHide = MakeEdit("@lc_vote_edit_hide", "hide", 3, 3, kHideMax);
    m_pHide->SetMaxTextCount(kHideMax);
    AddControl(controls, m_pHide, 3, 1);
    AddControl(controls, MakeSeparator(), 3, 2);

    m_bMultiple = input && input->getInt("mul", 0) != 0;
    const int64_t now = vq_now();
    // A new vote ends a week from now; a stored end time replaces this. The stored value includes
    // the zone offset, which is taken off here and put back in Confirm.
    m_endTime = now + kWeek;
    if (input && input->indexOf("endtime", false) >= 0) {
        // A time from the item is kept within the calendar, so the zone offset cannot overflow it.
        m_endTime = vq_sub_local_offset(std::clamp<int64_t>(input->getInt64("endtime", 0), 0, kLatestTime));
    }
    // For a published vote both selectors stay null, and Confirm tests them for that reason.
    if (!IsPublished()) {
        m_pMode = MakeSelector("@lc_vote_edit_mode", "@labeltxt_research_singleselect",
                               "@labeltxt_research_multiselect", m_bMultiple);
        AddControl(controls, m_pMode, 3, 3);
        // Whole days, rounded towards zero: 7 days and 23 hours left give 7 and select the week, 8
        // days give 8 and select the month. A time already past is negative and selects the week.
        const int64_t days = (m_endTime - now) / kDay;
        m_pPeriod = MakeSelector("@btntxt_common_endtime", "@lc_vote_edit_week", "@lc_vote_edit_month", days >= 8);
        AddControl(controls, m_pPeriod, 3, 4);
    }
    CListView* list = GetListView();
    for (unsigned i = 0; i < controls->count(); ++i) {
        auto* control = static_cast<CLCBase*>(controls->objectAtIndex(i));
        control->Build();
        list->AddNode(control);
    }
    // The list holds only groups 1 and 3 so far; this adds the options and sorts them in between.
    RebuildOptions();
    if (IsPublished())
        ShowAutoClearPopNode("@msg_vote_noedit", MsgBoxFlag::CenterText, {0, 0, 0}, {211, 211, 211},
                             {255, 255, 255}, 200);
}

// Takes all rows off and adds them again, since one added or removed option changes the indexes,
// whether rows can be deleted, and whether the add button is shown. m_options keeps the rows alive
// meanwhile. On the call from BuildPage none of them is on the list yet.
void CCommonEditVoteScene::RebuildOptions() {
    CListView* list = GetListView();
    for (unsigned i = 0; i < m_options->count(); ++i)
        list->RemoveNode(static_cast<CCNode*>(m_options->objectAtIndex(i)));
    list->RemoveNode(m_pAddButton);
    const int count = static_cast<int>(m_options->count());
    for (int i = 0; i < count; ++i) {
        auto* option = static_cast<CLCVoteSelectEdit*>(m_options->objectAtIndex(static_cast<unsigned>(i)));
        // What was typed stays when the option is built again.
        option->SetText(option->GetText());
        option->index = i;
        option->SetLayoutOrder(kOptionGroup, i, 0);
        option->fontSize = m_fFontSize;
        option->height = option->minHeight = 1.2f * m_fFontSize;
        option->maxHeight = 3 * m_fFontSize;
        option->editable = !IsPublished();
        option->inputEnabled = !IsPublished();
        option->SetMaxTextCount(CLCVoteSelectEdit::kMaxLength);
        option->frameColor = kOptionColor;
        // With two options left neither can be deleted; a third makes all three deletable.
        option->deletable = count > kMinOptions;
        option->event.SetHandler(this, event_selector(CCommonEditVoteScene::OnEditEvent), nullptr);
        option->Build();
        list->AddNode(option);
    }
    // With a maximum of 10 the button shows at 9 options and is gone at 10.
    if (!IsPublished() && count < GetRecord()->vote.maxOptions)
        list->AddNode(m_pAddButton);
    // The rows were added behind group 3, so sorting has to come before the reload to bring them
    // back to the middle.
    list->SortCells(CompareControlOrder);
    list->Reload();
}

bool CCommonEditVoteScene::OnButton(int id) {
    if (id == kAddOption) {
        // The limit is tested again here, so the count holds even if a press arrives with no room
        // left. The press counts as handled either way.
        if (!IsPublished() && static_cast<int>(m_options->count()) < GetRecord()->vote.maxOptions) {
            AddOption("");
            RebuildOptions();
        }
        return true;
    }
    if (id == kSave) {
        Confirm();
        return true;
    }
    return false;
}

bool CCommonEditVoteScene::OnEditEvent(int event, void* sender, void*, void*) {
    // The tab key is reported as handled and has no effect.
    if (event == CRichEdit::kEventTab)
        return true;
    if (event != CLCBase::kEventNotify)
        return false;
    auto* option = static_cast<CLCVoteSelectEdit*>(sender);
    // Title, description and hidden text share this handler, so the sender may be no option at
    // all. It is only compared as a pointer until it was found in m_options.
    if (m_options->indexOfObject(option) == CC_INVALID_INDEX || static_cast<int>(m_options->count()) <= kMinOptions)
        return true;
    // Kept until the list has let the row go: the tap that asked for it is still being delivered.
    option->retain();
    option->autorelease();
    // The row leaves the list here because RebuildOptions removes only what is still in m_options;
    // dropped from the array alone, it would stay on the page.
    GetListView()->RemoveNode(option);
    m_options->removeObject(option);
    RebuildOptions();
    return true;
}

// Returns a new object that the scene does not keep. Mode and end time are not written here;
// Confirm adds them.
vqJson* CCommonEditVoteScene::BuildVote() const {
    vqJson* input = GetRecord()->inputJson;
    // A published vote keeps everything but its texts as read, so the votes cast stay attached to it.
    auto* json = IsPublished() && input ? input->clone() : new vqJson();
    json->setInt("type", CCommonEditParamInfo::kVote);
    json->setString("title", m_pTitle->GetText());
    // An emptied text removes its key, because the clone of a published vote would otherwise keep
    // the old text.
    for (auto [edit, key] : {std::pair{m_pAbout, "about"}, {m_pHide, "hide"}}) {
        const char* text = edit->GetText();
        if (*text)
            json->setString(key, text);
        else
            json->remove(key, true);
    }
    if (IsPublished())
        return json;
    // The list is appended to a fresh object, so options from the input are not doubled.
    for (unsigned i = 0; i < m_options->count(); ++i) {
        auto* option = static_cast<CLCVoteSelectEdit*>(m_options->objectAtIndex(i));
        auto* item = new vqJson();
        item->setString("text", option->GetText());
        json->appendObjectToArray("list", item, true);
    }
    return json;
}

// A blank title or a single blank option stops the save, and blank rows added by BuildPage count
// too. Description and hidden text may stay empty.
bool CCommonEditVoteScene::Confirm() {
    bool empty = m_pTitle->IsEmpty();
    for (unsigned i = 0; i < m_options->count() && !empty; ++i)
        empty = static_cast<CLCVoteSelectEdit*>(m_options->objectAtIndex(i))->IsEmpty();
    if (empty) {
        ShowWarning("msg_cmn_empty");
        return false;
    }
    vqJson* json = BuildVote();
    if (m_pMode)
        m_bMultiple = m_pMode->GetButton(1)->state == CStdButtonNode::kSelected;
    if (m_pPeriod) {
        const bool month = m_pPeriod->GetButton(1)->state == CStdButtonNode::kSelected;
        // Counted from the moment of confirming, not from the old end: a vote with 3 days left
        // that is confirmed as a week gets a full week again.
        m_endTime = vq_now() + (month ? kMonth : kWeek);
    }
    if (!IsPublished()) {
        // Written only when several choices are allowed; BuildPage reads a missing key as single
        // choice.
        if (m_bMultiple)
            json->setInt("mul", 1);
        json->setInt64("endtime", vq_add_local_offset(m_endTime));
    }
    // The result is stored before the screen is left.
    GetRecord()->SetResult(json);
    OnBackButton(nullptr, 2);
    return true;
}
