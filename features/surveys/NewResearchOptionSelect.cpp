/*
 * Builds a list of a survey's choice questions with check boxes and edits a working copy of the
 * caller's conditions. The init method picks up the survey and the caller's pointers; the first
 * onEnter copies the conditions, takes the row templates out of the layout and builds the rows
 * from them. Taps then change the working copy and the boxes together, using the parallel vectors
 * of buttons and options. The caller's data is written on confirm alone, so closing or going back
 * just pops the screen.
 */
#include "features/surveys/NewResearchOptionSelect.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/surveys/COptionSelectInfo.h"
#include "features/surveys/NewResearchContentRows.h"
#include "features/surveys/NewResearchGrowingText.h"
#include "features/surveys/NewResearchInfo.h"
#include "features/surveys/NewResearchProblemInfo.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqImageViewerTool.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <string>

using namespace cocos2d;

namespace {

CLCText* TextIn(CLCBase* parent, const char* name) {
    return parent ? dynamic_cast<CLCText*>(parent->FindByName(name)) : nullptr;
}

}  // namespace

CCScene* NewResearchOptionSelect::scene() {
    return SceneHolding(create());
}

NewResearchOptionSelect::~NewResearchOptionSelect() {
    ForgetOptions();
    for (CLCBase* panel : {kindTemplate, titleTemplate, optionTemplate, divider})
        if (panel)
            panel->release();
    if (viewer)
        viewer->release();
    if (survey)
        survey->release();
}

bool NewResearchOptionSelect::init() {
    // The two caller pointers are kept as they are, so their targets must outlive this screen:
    // confirming writes through both.
    survey = static_cast<NewResearchInfo*>(GetGlobalParam("NewResearchInfo"));
    callerList = static_cast<NewResearchConditions*>(GetGlobalParam("NewResearchSelectOption"));
    callerReload = static_cast<bool*>(GetGlobalParam("ForceUpdate"));
    // Retained before the checks below, because the destructor releases a non-null survey even
    // when init fails.
    if (survey)
        survey->retain();
    if (!survey || !callerList || !callerReload || !CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    const std::pair<const char*, SEL_EventHandler> handlers[] = {
        {"left", event_selector(NewResearchOptionSelect::OnCloseClicked)},
        {"Button_66", event_selector(NewResearchOptionSelect::OnResetClicked)},
        {"Button_65", event_selector(NewResearchOptionSelect::OnConfirmClicked)},
    };
    for (const auto& [name, handler] : handlers)
        if (CLCBase* button = CLCBase::AsControl(FindControl(name)))
            button->event.SetHandler(this, handler, nullptr);
    return true;
}

void NewResearchOptionSelect::onEnter() {
    // Built on the first entry alone, so coming back from a screen pushed on top keeps the unsaved
    // ticks.
    if (IsFirstEnter()) {
        LoadSelection();
        BuildOptionList();
    }
    CEasyScene::onEnter();
}

void NewResearchOptionSelect::keyBackClicked() {
    CCDirector::sharedDirector()->popScene();
}

bool NewResearchOptionSelect::OnCloseClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}

void NewResearchOptionSelect::LoadSelection() {
    working = *callerList;
    list = dynamic_cast<CLCListView*>(CLCBase::AsControl(FindControl("ListView_7")));
    // Leaves the templates null, which makes BuildOptionList return without adding rows.
    if (!list || !list->listView)
        return;
    // The templates leave the list before BuildOptionList clears its cells, and are cloned for
    // each row from then on.
    kindTemplate = CLCBase::TakeOut(list->FindByName("Panel_12"));
    titleTemplate = CLCBase::TakeOut(list->FindByName("Panel_13"));
    optionTemplate = CLCBase::TakeOut(list->FindByName("Panel_47"));
    divider = CLCBase::TakeOut(list->FindByName("xian"));
}

// Drops the references held on the option records. Both vectors are cleared together because an
// index must mean the same option in each.
void NewResearchOptionSelect::ForgetOptions() {
    for (COptionSelectInfo* option : options)
        option->release();
    options.clear();
    buttons.clear();
}

CLCBase* NewResearchOptionSelect::Copy(CLCBase* templ) {
    CLCBase* row = templ ? CLCBase::Clone(templ) : nullptr;
    if (row)
        row->setVisible(true);
    return row;
}

CLCBase* NewResearchOptionSelect::Append(CLCBase* row) {
    if (!row)
        return nullptr;
    row->setPosition(CCPointZero);
    // Orders start at 1 and follow the sequence of Append calls, so rows must be appended from top
    // to bottom.
    row->SetLayoutOrder(++nextOrder, 0, 0);
    row->Build();
    list->listView->AddNode(row);
    return row;
}

void NewResearchOptionSelect::BuildOptionList() {
    if (!list || !kindTemplate || !titleTemplate || !optionTemplate || !divider)
        return;
    ForgetOptions();
    list->listView->RemoveAllCells();
    nextOrder = 0;
    int number = 0;
    for (const auto& question : survey->questions) {
        // Fill-in questions are counted though not shown, so numbers match the place in the
        // survey: single choice, fill-in, multiple choice gives 1 and 3.
        ++number;
        if (question->type != NewResearchProblemInfo::kFillIn)
            AddQuestion(*question, number);
    }
    list->Relayout(0);
    list->listView->ScrollToBeginning(false);
}

void NewResearchOptionSelect::AddQuestion(const NewResearchProblemInfo& question, int number) {
    // A failed copy passes through Append and TextIn as null, so the label is simply skipped.
    if (CLCText* kind = TextIn(Append(Copy(kindTemplate)), "Label_48")) {
        if (question.type == NewResearchProblemInfo::kSingleChoice)
            kind->SetText(GetRscString("@research_fill_type_single", ""));
        else if (question.type == NewResearchProblemInfo::kMultipleChoice)
            kind->SetText(GetRscString("@research_fill_type_multi", ""));
    }
    if (CLCBase* title = Copy(titleTemplate)) {
        CLCText* label = TextIn(title, "Label_52");
        SetGrowingText(title, label, std::to_string(number) + " . " + question.describe);
        Append(title);
        NewResearchContentRows content;
        content.list = list;
        content.fontSize = label ? label->fontSize : 40;
        CCNode* box = optionTemplate->FindByName("CheckBox_48");
        content.left = box ? box->getPositionX() : 0;
        // Uses up one order number between the title and the options: for the first question the
        // kind row has 1, the title 2, this content 3 and the first option 4.
        content.kind = ++nextOrder;
        content.viewer = &viewer;
        content.Add(question.attachment);
    }
    for (size_t k = 0; k < question.options.size(); ++k) {
        CLCBase* row = Copy(optionTemplate);
        auto* box = row ? FindChildAs<CLCCheckButton>(row, "CheckBox_48") : nullptr;
        // Skipped before either vector grows, which keeps buttons and options the same length.
        if (!box)
            continue;
        // Letters start again after Z, so option 26 shows A once more; conditions use the index k,
        // not the letter.
        if (CLCText* letter = TextIn(row, "Label_50"))
            letter->SetText(std::string(1, static_cast<char>('A' + k % 26)).c_str());
        const std::string& text = question.options[k]->text;
        auto* info = new COptionSelectInfo(number, static_cast<int>(k), text);
        options.push_back(info);
        buttons.push_back(box);
        // OnOptionClicked sets the tick itself and reads the box's state as it was before the tap.
        box->manualCheck = true;
        box->SetChecked(std::any_of(working.begin(), working.end(), [&](const NewResearchSelectedOption& c) {
            return c.question == number && c.option == static_cast<int>(k);
        }));
        box->event.SetHandler(this, event_selector(NewResearchOptionSelect::OnOptionClicked), info);
        SetGrowingText(row, TextIn(row, "Label_51"), text, box, box->FindByName("Image_49"));
        Append(row);
    }
    Append(Copy(divider));
}

// Gives the first condition of the question, or end() if it has none. Adding or erasing conditions
// invalidates the result.
NewResearchConditions::iterator NewResearchOptionSelect::ConditionOf(int question) {
    return std::find_if(working.begin(), working.end(),
                        [question](const NewResearchSelectedOption& c) { return c.question == question; });
}

bool NewResearchOptionSelect::OnOptionClicked(int id, void* p1, void*, void* userData) {
    auto* box = static_cast<CLCCheckButton*>(p1);
    auto* info = static_cast<COptionSelectInfo*>(userData);
    if (id != vqEvents::kClicked || !box || !info)
        return true;
    auto condition = ConditionOf(info->question);
    // Tapping a ticked option removes the question's condition, leaving that question
    // unrestricted.
    if (box->checked) {
        if (condition != working.end())
            working.erase(condition);
        box->SetChecked(false);
        return true;
    }
    // Unticks the whole question first, multiple choice included. With option 0 of question 3
    // chosen, a tap on option 2 clears that box and rewrites the same condition, so the number of
    // conditions stays the same.
    for (size_t i = 0; i < buttons.size(); ++i)
        if (options[i]->question == info->question)
            buttons[i]->SetChecked(false);
    if (condition != working.end()) {
        condition->option = info->option;
        condition->text = info->text;
    } else {
        working.push_back({info->question, info->option, info->text});
    }
    box->SetChecked(true);
    return true;
}

bool NewResearchOptionSelect::OnResetClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    for (CLCCheckButton* box : buttons)
        box->SetChecked(false);
    // The caller's list keeps its conditions until confirm, which then replaces them with an empty
    // list.
    working.clear();
    return true;
}

bool NewResearchOptionSelect::OnConfirmClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    // The limit is checked here and not on each tap: five conditions pass, while a sixth shows the
    // message and leaves the screen open with its ticks.
    if (working.size() > kMostConditions) {
        GetDialogServices().ShowMsgBox(GetMsgString("@msg_research_select_more", ""), nullptr,
                                       kMsgBoxFailIcon, nullptr, nullptr);
        return true;
    }
    *callerList = working;
    *callerReload = true;
    // Popped last, so the new conditions and the reload flag are in place before the caller's
    // screen returns.
    CCDirector::sharedDirector()->popScene();
    return true;
}
