/*
 * Edits one question of a survey on a working copy, "work", and changes the survey's own question
 * list when a save passes its checks. The first entry builds the list of rows, and BuildList runs
 * again when the kind changes or a new question starts, so what it shows comes from "work" and the
 * rows held here. SaveQuestion reads the controls, hands the attachment's files to the opener's
 * upload batch, then overwrites the question being edited or inserts a new one. The survey and the
 * question are borrowed pointers taken from global parameters and must outlive the screen.
 */
#include "features/surveys/NewResearchEditProblem.h"

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/surveys/NewResearchInfo.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/CMultiContentEdit.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace cocos2d;

namespace {

constexpr int kOk = 1000;
constexpr int kCancel = 1001;
// Sorts the add button's row after the options. Orders from nextOrder start at 1: the four fixed
// rows take 1 to 4, the attachment 5 and the first option 6, so an option added later still lands
// above the button.
constexpr int kAddRowOrder = 1000;
constexpr ccColor3B kOptionColour{33, 33, 33};
// Indexes both "prototypes" and kPrototypeNames, so the names must stay in this order.
enum Prototype { kRequired, kTextHead, kText, kAttachmentHead, kOption, kAdd };
const char* const kPrototypeNames[] = {"Panel_40", "Panel_43", "Panel_44",
                                       "Panel_25", "Panel_47", "Panel_49"};
// Entry i holds the check box of question kind i + 1.
const char* const kKindPanels[] = {"Panel_50", "Panel_50_0", "Panel_50_1"};

// A ready-made question. Either "options" or "firstOption" has to be set, since ApplyPreset builds
// the text keys from one of them.
struct Preset {
    int kind;
    const char* text;  // null keeps the question's text
    const char* firstOption;
    int optionCount;  // options "<firstOption without its number><n>" from 1, or the listed ones
    const char* const* options;
};
const char* const kScoreOptions[] = {"@rsh_problem_score_2", "@rsh_problem_score_4", "@rsh_problem_score_6",
                                     "@rsh_problem_score_8", "@rsh_problem_score_10"};
const char* const kSexOptions[] = {"@male", "@female"};
const char* const kStageOptions[] = {"@btntxt_common_preschool", "@btntxt_common_primary",
                                     "@btntxt_common_junior", "@btntxt_common_senior"};
// Kinds 1 to 3 have no entry here, because they are plain question types rather than presets. A
// preset kind becomes an ordinary question of type 1 with its texts filled in.
const Preset kPresets[] = {
    {4, nullptr, nullptr, 5, kScoreOptions},
    {5, "@rsh_problem_sex_note", nullptr, 2, kSexOptions},
    {6, "@rsh_problem_duty_note", "@rsh_problem_duty_", 15, nullptr},
    {7, "@rsh_problem_range_note", nullptr, 4, kStageOptions},
    {8, "@rsh_problem_xueli_note", "@rsh_problem_xueli_", 8, nullptr},
};

// Carries a small number through a handler's user data pointer; the callbacks cast it back through
// intptr_t and never dereference it.
void* AsData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

void Tell(const char* key) {
    GetDialogServices().ShowMessageBox(key, {{"@btntxt_ok", kOk}});
}

}  // namespace

// insertAt is a position counted from 1; zero or a negative value means the end of the survey. It
// is set after create(), so init() can't rely on it.
CCScene* NewResearchEditProblem::scene(int insertAt) {
    NewResearchEditProblem* screen = create();
    if (screen)
        screen->insertAt = std::max(0, insertAt);
    return SceneHolding(screen);
}

// Gives back the references held here: the prototypes, the option rows, the add row, the upload
// batch and the attachment editor. The survey and the question are not released because they were
// never retained.
NewResearchEditProblem::~NewResearchEditProblem() {
    for (CLCBase* prototype : prototypes) {
        if (prototype)
            prototype->release();
    }
    for (CLCBase* row : optionRows)
        row->release();
    if (addRow)
        addRow->release();
    if (uploads)
        uploads->release();
    CC_SAFE_RELEASE_NULL(attachment);
}

// The parameters come first: without them no layout is loaded, and InitControls needs kindShown
// and "work" already filled.
bool NewResearchEditProblem::init() {
    if (!ReadParameters() || !CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    pageAppId = kAppId;
    return InitControls();
}

// The survey and the upload batch are required. A missing question isn't an error; it means a new
// one is being written.
bool NewResearchEditProblem::ReadParameters() {
    survey = static_cast<NewResearchInfo*>(GetGlobalParam("NewResearchInfo"));
    auto* batch = static_cast<CCObject*>(GetGlobalParam("NewResearchProblemUploadTask"));
    if (!survey || !batch)
        return false;
    uploads = batch;
    uploads->retain();
    question = static_cast<NewResearchProblemInfo*>(GetGlobalParam("NewResearchProblemInfo"));
    editingExisting = question != nullptr;
    if (auto* tag = static_cast<int*>(GetGlobalParam("NewResearchPreviewTag")))
        fromPreview = *tag == 1;
    // A positive kind from the opener wins over the question's own type, and without either the
    // kind is 1.
    int kind = question ? question->type : 1;
    if (auto* given = static_cast<int*>(GetGlobalParam("NewResearchProblemType")); given && *given > 0)
        kind = *given;
    // Options are copied one by one into new objects, so that leaving without saving keeps the
    // survey's question as it was.
    if (question) {
        work.number = question->number;
        work.describe = question->describe;
        work.required = question->required;
        work.minimum = question->minimum;
        work.attachment = question->attachment;
        for (const auto& option : question->options)
            work.options.push_back(std::make_unique<NewResearchProblemInfo::Option>(*option));
    }
    // Runs after the copy because a preset replaces copied fields, including the options. Kinds 4
    // to 8 are then shown as type 1: kind 5 gives the two listed options under kindShown 1.
    ApplyPreset(kind);
    kindShown = kind >= 1 && kind <= 3 ? kind : 1;
    work.type = kindShown;
    return true;
}

// Leaves "work" alone when the kind has no preset. Otherwise all but the attachment is reset, and
// the question's text too if the preset brings one.
void NewResearchEditProblem::ApplyPreset(int kind) {
    const Preset* preset = nullptr;
    for (const Preset& candidate : kPresets) {
        if (candidate.kind == kind)
            preset = &candidate;
    }
    if (!preset)
        return;
    work.number = 0;
    work.type = 1;
    work.required = true;
    work.minimum = 0;
    if (preset->text)
        work.describe = GetRscString(preset->text, "");
    work.options.clear();
    for (int i = 0; i < preset->optionCount; ++i) {
        // For kind 6 the keys run from "@rsh_problem_duty_1" to "@rsh_problem_duty_15"; kinds with
        // a list take their keys from it as they are.
        const std::string key =
            preset->options ? preset->options[i] : std::string(preset->firstOption) + std::to_string(i + 1);
        auto option = std::make_unique<NewResearchProblemInfo::Option>();
        option->index = i + 1;
        option->text = GetRscString(key.c_str(), "");
        work.options.push_back(std::move(option));
    }
}

// Finds the controls and connects their handlers. A missing control that later code uses unchecked
// makes init() fail here; only the "left" button may be absent.
bool NewResearchEditProblem::InitControls() {
    list = dynamic_cast<CLCListView*>(CLCBase::AsControl(FindControl("ListView_26")));
    if (!list || !list->listView)
        return false;
    // The first four prototypes go into the list themselves. The option and add prototypes stay
    // outside it and are cloned, and the option one also supplies the original sizes for
    // OnOptionEvent.
    for (int i = 0; i < 6; ++i) {
        prototypes[i] = CLCBase::TakeOut(list->FindByName(kPrototypeNames[i]));
        if (!prototypes[i])
            return false;
    }
    requiredBox = FindChildAs<CLCCheckButton>(prototypes[kRequired], "CheckBox_42");
    minimumEdit = FindChildAs<CLCEdit>(prototypes[kRequired], "TextField_92");
    textEdit = FindChildAs<CLCEdit>(prototypes[kText], "TextField_47");
    CLCBase* kinds = CLCBase::AsControl(FindControl("Panel_65"));
    for (int i = 0; i < 3; ++i)
        kindBoxes[i] =
            FindChildAs<CLCCheckButton>(kinds ? kinds->FindByName(kKindPanels[i]) : nullptr, "CheckBox_61");
    if (!requiredBox || !minimumEdit || !textEdit || !kindBoxes[0] || !kindBoxes[1] || !kindBoxes[2])
        return false;
    for (int i = 0; i < 3; ++i) {
        // SelectKind sets all three marks together, so that one kind is marked at a time.
        kindBoxes[i]->manualCheck = true;
        kindBoxes[i]->SetChecked(i + 1 == kindShown);
        kindBoxes[i]->event.SetHandler(this, event_selector(NewResearchEditProblem::OnKindClicked),
                                       AsData(i + 1));
    }
    requiredBox->manualCheck = true;
    requiredBox->event.SetHandler(this, event_selector(NewResearchEditProblem::OnRequiredClicked), nullptr);
    minimumEdit->SetInputMode(CLCEdit::kInputPhoneNumber);
    textEdit->event.SetHandler(this, event_selector(NewResearchEditProblem::OnQuestionTextEvent), nullptr);
    textEdit->SetPlainText(work.describe);
    if (CLCBase* left = CLCBase::AsControl(FindControl("left")))
        left->event.SetHandler(this, event_selector(NewResearchEditProblem::OnButton), AsData(0));
    CLCBase* saveNext = CLCBase::AsControl(FindControl("Button_29"));
    CLCBase* done = CLCBase::AsControl(FindControl("Button_30"));
    if (!saveNext || !done)
        return false;
    saveNext->event.SetHandler(this, event_selector(NewResearchEditProblem::OnButton), AsData(29));
    done->event.SetHandler(this, event_selector(NewResearchEditProblem::OnButton), AsData(30));
    // Opened from the preview, the screen handles a single question: only the finishing button
    // remains, moved to the middle of its bar.
    if (fromPreview) {
        saveNext->setVisible(false);
        if (CCNode* bar = done->getParent())
            done->setPositionX(bar->getContentSize().width / 2);
    }
    return true;
}

// Builds the rows on the first entry only. Coming back from a scene opened above this one must not
// rebuild them, or text typed so far would be replaced by the values in "work".
void NewResearchEditProblem::onEnter() {
    const bool first = IsFirstEnter();
    if (first)
        BuildList();
    CEasyScene::onEnter();
}

// Only adds the row with its order; the caller must run SortAndLayout afterwards to put it in
// place.
void NewResearchEditProblem::AddRow(CLCBase* row, int order) {
    row->SetLayoutOrder(order, 0, 0);
    row->setPosition(CCPoint(row->getPositionX(), 0));
    row->Build();
    list->listView->AddNode(row);
}

// Refills the whole list for kindShown. Rows survive RemoveAllCells because this class holds its
// own references to them, so they can be added again. The question's text box is not refilled
// here, as it keeps its text by itself.
void NewResearchEditProblem::BuildList() {
    list->listView->RemoveAllCells();
    nextOrder = 1;
    const bool fillIn = kindShown == NewResearchProblemInfo::kFillIn;
    // These parts of the first row belong to fill-in questions and are hidden for the choice
    // kinds.
    for (const char* name : {"Label_42", "Label_43", "Label_44", "Button_91"}) {
        if (CLCBase* part = prototypes[kRequired]->FindByName(name))
            part->setVisible(fillIn);
    }
    minimumEdit->SetPlainText(std::to_string(work.minimum));
    minimumEdit->inputEnabled = work.required;
    requiredBox->SetChecked(work.required);
    for (int i : {kRequired, kTextHead, kText, kAttachmentHead})
        AddRow(prototypes[i], nextOrder++);
    CC_SAFE_RELEASE_NULL(attachment);
    attachment = CMultiContentEdit::create();
    attachment->retain();
    if (CLCBase* box = prototypes[kOption]->FindByName("CheckBox_48"))
        attachment->contentWidth = box->getContentSize().width;
    // Stored content is used only if it is not empty, parses and has a "list" array; in other
    // cases the editor gets a null pointer instead.
    vqJson content;
    const bool parsed =
        !work.attachment.empty() && content.parse(work.attachment.c_str()) && content.getArray("list");
    {
        // The attachment is the user's own while it is being composed.
        CLCContentOriginScope own(vqContentOrigin::Own);
        attachment->Init(kAppId, list->listView, nextOrder++, parsed ? &content : nullptr, 30);
    }
    if (!fillIn) {
        // Rows are made anew from "work.options" when it holds any. When it is empty, the rows
        // already there are reused, so in a new question the typed options survive a switch to
        // fill-in and back.
        if (!work.options.empty()) {
            for (CLCBase* row : optionRows)
                row->release();
            optionRows.clear();
            for (const auto& option : work.options)
                optionRows.push_back(MakeOptionRow(option->text));
        }
        for (CLCBase* row : optionRows)
            AddRow(row, nextOrder++);
        Reletter();
        // Cloned once and kept across rebuilds, since it has no content of its own.
        if (!addRow) {
            addRow = CLCBase::Clone(prototypes[kAdd]);
            addRow->retain();
            if (CLCBase* button = addRow->FindByName("Button_72"))
                button->event.SetHandler(this, event_selector(NewResearchEditProblem::OnButton), AsData(72));
        }
        AddRow(addRow, kAddRowOrder);
    }
    SortAndLayout();
    list->listView->ScrollToBeginning(false);
}

// Returns a row whose reference the caller owns and must release, or null if the prototype lacks
// its text field. The row's address is the user data of both handlers, which is how they know the
// option they act on.
CLCBase* NewResearchEditProblem::MakeOptionRow(const std::string& text) {
    CLCBase* row = CLCBase::Clone(prototypes[kOption]);
    auto* box = FindChildAs<CLCCheckButton>(row, "CheckBox_48");
    auto* edit = FindChildAs<CLCEdit>(box, "text1");
    if (!edit)
        return nullptr;
    box->SetChecked(false);
    box->manualCheck = true;
    // The option grows to three lines of its text.
    edit->minHeight = edit->getContentSize().height;
    // At a font size of 20, for example, the field stops growing at 60.
    edit->maxHeight = 3 * edit->fontSize;
    edit->textColor = kOptionColour;
    edit->SetMaxTextCount(kOptionChars);
    edit->SetPlainText(text);
    edit->event.SetHandler(this, event_selector(NewResearchEditProblem::OnOptionEvent), row);
    if (CLCBase* remove = box->FindByName("Button_57"))
        remove->event.SetHandler(this, event_selector(NewResearchEditProblem::OnDeleteOptionClicked), row);
    row->retain();
    return row;
}

// Null for a row past the end as well as for a row without its field.
CLCEdit* NewResearchEditProblem::GetOptionEdit(size_t row) const {
    return row < optionRows.size() ? FindChildAs<CLCEdit>(optionRows[row], "text1") : nullptr;
}

// Letters follow the position, not the row: deleting B from A, B, C turns the old C into B. It
// must therefore run after every change to optionRows.
void NewResearchEditProblem::Reletter() {
    for (size_t i = 0; i < optionRows.size(); ++i) {
        if (auto* letter = FindChildAs<CLCText>(optionRows[i], "Label_50"))
            letter->SetText(std::string(1, static_cast<char>('A' + i)).c_str());
    }
}

void NewResearchEditProblem::SortAndLayout() {
    list->listView->SortCells(CompareControlOrder);
    list->Relayout(0);
}

// Does nothing once kMaxOptions rows exist. nextOrder isn't lowered by deletions, so the new row's
// order is higher than that of every option before it.
void NewResearchEditProblem::AddOption(const std::string& text) {
    if (optionRows.size() >= kMaxOptions)
        return;
    CLCBase* row = MakeOptionRow(text);
    if (!row)
        return;
    optionRows.push_back(row);
    AddRow(row, nextOrder++);
    Reletter();
    SortAndLayout();
    list->listView->ScrollToEnd(false);
}

// Ignores a row that is not in optionRows. The row leaves the list and the vector before its
// reference is given up, and isn't touched after that.
void NewResearchEditProblem::DeleteOption(CLCBase* row) {
    auto it = std::find(optionRows.begin(), optionRows.end(), row);
    if (it == optionRows.end())
        return;
    list->listView->RemoveNode(row);
    optionRows.erase(it);
    row->release();
    Reletter();
    SortAndLayout();
}

// Choosing the kind already shown returns early, because a rebuild would put the fields back to
// the values in "work".
void NewResearchEditProblem::SelectKind(int kind) {
    if (kind < 1 || kind > 3 || kind == kindShown)
        return;
    for (int i = 0; i < 3; ++i)
        kindBoxes[i]->SetChecked(i + 1 == kind);
    kindShown = kind;
    BuildList();
}

// The minimum can be typed only while an answer is required. Each toggle puts the stored minimum
// back into the field, since typing there does not change "work.minimum".
void NewResearchEditProblem::ToggleRequired() {
    minimumEdit->SetPlainText(std::to_string(work.minimum));
    work.required = !work.required;
    requiredBox->SetChecked(work.required);
    minimumEdit->inputEnabled = work.required;
}

// Every check comes before the first write to the survey, so a false result leaves its questions
// unchanged. Missing text and bad options are explained in a message; a failing attachment just
// returns false.
bool NewResearchEditProblem::SaveQuestion() {
    const std::string text = textEdit->GetText();
    if (text.empty()) {
        Tell("@msg_research_noquestion");
        return false;
    }
    const bool choice = kindShown != NewResearchProblemInfo::kFillIn;
    // Choice kinds need at least two options, each with text; fill-in questions skip both checks.
    if (choice && optionRows.size() < 2) {
        Tell("@msg_research_toolessselect");
        return false;
    }
    for (size_t i = 0; choice && i < optionRows.size(); ++i) {
        CLCEdit* edit = GetOptionEdit(i);
        if (!edit || !*edit->GetText()) {
            Tell("@msg_research_emptyselect");
            return false;
        }
    }
    // Stays an empty string when there is no attachment, which BuildList reads back as nothing to
    // parse.
    std::string attachmentText;
    if (!attachment->IsEmpty()) {
        vqJson saved;
        if (!attachment->SaveToJson(&saved, false) || !saved.getArray("list"))
            return false;
        saved.toString(&attachmentText);
    }
    // Placed after the other checks so that a question refused above adds no files to the batch.
    if (!attachment->CollectUploadFiles(uploads))
        return false;
    // An existing question is overwritten in place and keeps its number and position. A new one
    // belongs to "made" until it is moved into the survey.
    std::unique_ptr<NewResearchProblemInfo> made;
    NewResearchProblemInfo* target = editingExisting ? question : nullptr;
    if (!target) {
        made = std::make_unique<NewResearchProblemInfo>();
        // Numbers name the editor's rows: a new one passes every number the survey holds.
        int largest = 0;
        // With 2, 5 and 3 in use the new number is 6; an empty survey gives 1. Counting the
        // questions instead could repeat a number after a deletion.
        for (const auto& held : survey->questions)
            largest = std::max(largest, held->number);
        made->number = largest + 1;
        target = made.get();
    }
    target->type = kindShown;
    target->describe = text;
    target->attachment = attachmentText;
    target->required = work.required;
    // Text that doesn't start with a number gives 0.
    target->minimum = std::atoi(minimumEdit->GetText());
    // A fill-in question is saved without options, even if option rows from another kind are still
    // held.
    target->options.clear();
    for (size_t i = 0; choice && i < optionRows.size(); ++i) {
        auto option = std::make_unique<NewResearchProblemInfo::Option>();
        option->index = static_cast<int>(i);
        option->text = GetOptionEdit(i)->GetText();
        target->options.push_back(std::move(option));
    }
    if (made) {
        auto& questions = survey->questions;
        // With five questions, insertAt 3 gives index 2 and insertAt 9 is cut to index 5, the end.
        // Zero also appends.
        const size_t at =
            insertAt > 0 ? std::min(static_cast<size_t>(insertAt - 1), questions.size()) : questions.size();
        questions.insert(questions.begin() + static_cast<std::ptrdiff_t>(at), std::move(made));
        // The next new question goes after this one.
        if (insertAt > 0)
            ++insertAt;
    }
    // The next save must create a question rather than overwrite this one; SaveAndNext depends on
    // it.
    editingExisting = false;
    return true;
}

// A refused save keeps the screen open with everything typed.
void NewResearchEditProblem::Done() {
    if (SaveQuestion())
        CCDirector::sharedDirector()->popScene();
}

void NewResearchEditProblem::SaveAndNext() {
    if (SaveQuestion())
        StartNewQuestion();
}

// Returns to a blank, required question of type 1, while insertAt stays as SaveQuestion left it.
// Both "work.options" and the option rows must be emptied before BuildList, which would otherwise
// show the previous question's options again.
void NewResearchEditProblem::StartNewQuestion() {
    question = nullptr;
    work.describe.clear();
    work.number = 0;
    work.type = 1;
    work.required = true;
    work.minimum = 0;
    work.options.clear();
    work.attachment.clear();
    for (CLCBase* row : optionRows)
        row->release();
    optionRows.clear();
    textEdit->SetPlainText("");
    kindShown = 1;
    for (int i = 0; i < 3; ++i)
        kindBoxes[i]->SetChecked(i == 0);
    BuildList();
}

// The user data is the kind's number, 1 to 3. Like the other handlers here, it returns false for
// events it does not handle.
bool NewResearchEditProblem::OnKindClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    SelectKind(static_cast<int>(reinterpret_cast<intptr_t>(userData)));
    return true;
}

bool NewResearchEditProblem::OnRequiredClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    ToggleRequired();
    return true;
}

// Keeps the working copy in step with the field; SaveQuestion itself reads the field.
bool NewResearchEditProblem::OnQuestionTextEvent(int id, void*, void*, void*) {
    if (id != CLCEdit::kEventChanged)
        return false;
    work.describe = textEdit->GetText();
    return true;
}

// A taller option text makes its row taller.
bool NewResearchEditProblem::OnOptionEvent(int id, void*, void*, void* userData) {
    if (id != CLCEdit::kEventChanged)
        return false;
    auto* row = static_cast<CLCBase*>(userData);
    CLCEdit* edit = FindChildAs<CLCEdit>(row, "text1");
    auto* box = FindChildAs<CLCCheckButton>(row, "CheckBox_48");
    CLCBase* prototypeBox = prototypes[kOption]->FindByName("CheckBox_48");
    if (!edit || !box || !prototypeBox)
        return true;
    // Growth is measured from the field's first height and added to the prototype's sizes, not the
    // row's current ones, so repeated events don't add up and the row can shrink again. A field
    // grown from 40 to 70 makes a row of 60 become 90.
    const float grown = std::max(0.0f, edit->getContentSize().height - edit->minHeight);
    const CCSize rowSize = prototypes[kOption]->getContentSize();
    const CCSize boxSize = prototypeBox->getContentSize();
    row->setContentSize(CCSize(rowSize.width, rowSize.height + grown));
    box->setContentSize(CCSize(boxSize.width, boxSize.height + grown));
    // These parts are centred again because the box's height has just changed.
    for (const char* name : {"Image_49", "Button_57"}) {
        if (CLCBase* part = box->FindByName(name))
            part->setPositionY(box->getContentSize().height / 2);
    }
    SortAndLayout();
    return true;
}

bool NewResearchEditProblem::OnDeleteOptionClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    DeleteOption(static_cast<CLCBase*>(userData));
    return true;
}

// The case numbers are the ones given to AsData where each button's handler was set.
bool NewResearchEditProblem::OnButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    switch (static_cast<int>(reinterpret_cast<intptr_t>(userData))) {
        case 0:
            keyBackClicked();
            break;
        case 29:
            SaveAndNext();
            break;
        case 30:
            Done();
            break;
        case 72:
            AddOption("");
            break;
        default:
            break;
    }
    return true;
}

// Asks before leaving, for the back key and the "left" button alike. Confirming drops the question
// on screen, but questions already stored through SaveAndNext stay in the survey.
void NewResearchEditProblem::keyBackClicked() {
    GetDialogServices().ShowMessageBoxFor("@msg_abortresearchproblem",
                                          {{"@btntxt_ok", kOk}, {"@btntxt_cancel", kCancel}}, this,
                                          msgbox_selector(NewResearchEditProblem::OnLeaveAnswered));
}

// Any answer other than OK leaves the screen and its content as they are.
void NewResearchEditProblem::OnLeaveAnswered(int, int buttonId, void*, void*) {
    if (buttonId == kOk)
        CCDirector::sharedDirector()->popScene();
}
