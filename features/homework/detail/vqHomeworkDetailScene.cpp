/*
 * Shows one section of a flip class and lets the pupil answer it. Open gives the screen its entry
 * and pushes it; the first onEnter builds the rows for the entry's kind, later ones only refresh
 * what another screen changed. Rows carry order numbers and are sorted before each reload, so they
 * may be added in any sequence. The answer editor hangs on the item's first question, not on this
 * screen; its change events remove the read-only copy of the answer and store a draft.
 */
#include "features/homework/detail/vqHomeworkDetailScene.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ccMacros.h"
#include "features/homework/answer/vqContentEditor.h"
#include "features/homework/answering/vqHWAnswerDraft.h"
#include "features/homework/answering/vqHWTopicScene.h"
#include "features/homework/common/vqStudentInfo.h"
#include "features/homework/detail/vqHWDetailEntry.h"
#include "features/homework/record/vqFlipClassItem.h"
#include "features/homework/record/vqHomework.h"
#include "features/homework/topics/vqTopicObject.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqLayerScenes.h"
#include "ui/scene/vqSideMenu.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>
#include <utility>
#include <vector>

using namespace cocos2d;

namespace {

// Row patterns that init takes out of the list and AddRow clones. The unused ones below are taken
// out and dropped.
constexpr const char* kTemplates[] = {"Panel_18", "Panel_18_1", "Panel_14_0_0_0", "Panel_117", "Panel_117_0"};
constexpr const char* kUnused[] = {"Panel_35", "Panel_11"};
constexpr float kStandardTextSize = 35;

void SetShown(CLCBase* control, bool shown) {
    if (control)
        control->setVisible(shown);
}

// A saved answer's text is the pupil's own words, shown as they are and not editable here.
void ShowAsText(CLCEdit* edit) {
    edit->borderGap = edit->lrBorderGap = edit->tbBorderGap = 0;
    // At a font scale of 1.2 this gives 42.
    edit->fontSize = kStandardTextSize * GetScreenStateServices().GetFontScale();
    edit->editable = false;
    edit->inputEnabled = false;
}

}  // namespace

vqHomeworkDetailScene* vqHomeworkDetailScene::create() {
    auto* screen = new vqHomeworkDetailScene();
    if (!screen->init()) {
        // Balances the new above; the destructor then frees whatever init had already taken.
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

bool vqHomeworkDetailScene::Open(vqHWDetailEntry* entry) {
    vqHomeworkDetailScene* screen = entry ? create() : nullptr;
    CCScene* holder = screen ? vqWrapLayer(screen) : nullptr;
    if (!holder)
        return false;
    // Must come before the scene is pushed, because onEnter builds the rows from the entry.
    screen->SetEntry(entry);
    CCDirector::sharedDirector()->pushScene(holder);
    return true;
}

// The video and the editors can live on with their items after the screen is gone, so each
// callback pointing here is cleared first. The entry is released after that, since the items are
// reached through it.
vqHomeworkDetailScene::~vqHomeworkDetailScene() {
    if (entry) {
        vqFlipClassItem* item = entry->GetSubItem();
        if (CLCVideo* video = item ? item->GetProgressVideo() : nullptr)
            video->event.SetNextHandler(nullptr, nullptr, nullptr);
        // Both may be the same item, whose handler is then just cleared twice.
        for (vqFlipClassItem* answered : {item, currentItem}) {
            vqTopicObject* first = answered ? answered->getFirstItem() : nullptr;
            if (auto* editor = first ? dynamic_cast<vqContentEditor*>(first->GetAnswerEditor()) : nullptr)
                editor->SetHandler(nullptr, nullptr, nullptr);
        }
        // Also when the video never started: the report then sends nothing.
        if (entry->GetKind() == vqHWDetailEntry::kWeike && entry->GetStudent())
            entry->GetHomework()->reportReadingProgress(entry->GetStudent());
        entry->release();
    }
    // Each template still has the reference that TakeOut handed over.
    for (auto& [name, row] : templates)
        row->release();
    CC_SAFE_RELEASE(kindPicker);
}

bool vqHomeworkDetailScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* close = dynamic_cast<CLCButton*>(FindControl("Button_3"));
    listView = dynamic_cast<CLCListView*>(FindControl("ListView_10"));
    // A layout without one of these widgets fails here, so create returns null and no half-bound
    // screen is opened.
    if (!close || !listView || !dynamic_cast<CLCText*>(FindControl("Label_4")) || !BindTemplates()) {
        CCLog("homework detail: %s lacks its widgets", kLayout);
        return false;
    }
    close->event.SetHandler(this, event_selector(vqHomeworkDetailScene::OnDoneClicked), nullptr);
    listView->listView->spacing = 0;
    return true;
}

// A control taken out of the list comes with a reference that is ours to release: templates keep
// it until the destructor, unused panels give it back at once. If one is missing, those already
// stored are released when create drops the screen.
bool vqHomeworkDetailScene::BindTemplates() {
    for (const char* name : kTemplates) {
        CLCBase* found = listView->FindByName(name);
        if (!found)
            return false;
        templates[name] = CLCBase::TakeOut(found);
    }
    for (const char* name : kUnused) {
        CLCBase* found = listView->FindByName(name);
        if (!found)
            return false;
        CLCBase::TakeOut(found)->release();
    }
    return true;
}

void vqHomeworkDetailScene::SetEntry(vqHWDetailEntry* value) {
    // Retained first, so setting the same entry again does not free it.
    CC_SAFE_RETAIN(value);
    CC_SAFE_RELEASE(entry);
    entry = value;
}

// The template itself stays untouched, so one pattern can give several rows. Callers must expect
// null, for an unknown name or a failed clone.
CLCBase* vqHomeworkDetailScene::AddRow(const char* templateName) {
    const auto found = templates.find(templateName);
    CLCBase* row = found == templates.end() ? nullptr : CLCBase::Clone(found->second);
    if (!row)
        return nullptr;
    // The order number is used up only once a row exists, so a failed clone leaves no gap.
    row->SetLayoutOrder(nextOrder++, 0, 0);
    listView->AddItem(row, -1);
    return row;
}

CLCBase* vqHomeworkDetailScene::AddHeader() {
    CLCBase* row = AddRow("Panel_18");
    if (!row)
        return nullptr;
    // These labels belong to the pattern but have no content on this page.
    SetShown(FindChildAs<CLCBase>(row, "Label_19_0_0"), false);
    SetShown(FindChildAs<CLCBase>(row, "Label_19_0_0_1"), false);
    if (auto* number = FindChildAs<CLCText>(row, "Label_30"))
        number->SetText(std::to_string(entry->GetNumber()).c_str());
    return row;
}

// Runs when the screen first shows and again whenever a screen pushed above it is closed. The rows
// are built only the first time; doing it again would add them twice.
void vqHomeworkDetailScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (first && entry) {
        const int kind = entry->GetKind();
        const bool built = kind == vqHWDetailEntry::kContentRun   ? BuildContentRun()
                           : kind == vqHWDetailEntry::kWeike      ? BuildWeike()
                           : kind == vqHWDetailEntry::kAnswerItem ? BuildAnswerItem()
                                                                  : true;
        // A failed build shows the rows added so far but leaves out the editor and the answer
        // buttons.
        if (!built) {
            SortAndReload();
            return;
        }
    } else if (!first) {
        // Takes up an answer kind chosen while another screen was in front.
        ApplyAnswerType();
    }
    // What a picker or an edit screen returned meanwhile.
    if (vqContentEditor* editor = currentItem ? EditorOf(currentItem) : nullptr)
        editor->OnContentEdited();
    ShowAnswerButtons();
    SortAndReload();
}

bool vqHomeworkDetailScene::BuildContentRun() {
    if (auto* title = dynamic_cast<CLCText*>(FindControl("Label_4")))
        title->SetText(GetRscString("@hw_txt_detail"));
    for (vqFlipClassItem* item : entry->GetItems()) {
        vqTopicObject* first = item->getFirstItem();
        // The run ends at the first item that makes no row. The rows before it stay, and the page
        // still counts as built.
        if (!first || !first->AddToListView(listView, nextOrder, vqTopicObject::kModePreview))
            break;
        ++nextOrder;
    }
    return true;
}

bool vqHomeworkDetailScene::BuildWeike() {
    if (auto* title = dynamic_cast<CLCText*>(FindControl("Label_4")))
        title->SetText(GetRscString("@hw_txt_weike"));
    CLCBase* header = AddHeader();
    vqFlipClassItem* item = entry->GetSubItem();
    if (!header || !item || !item->getFirstItem())
        return false;
    if (auto* label = FindChildAs<CLCText>(header, "Label_19_0"))
        label->SetText(GetRscString("@hw_txt_weike"));
    // The counter moves on even when the preview fails, which does no harm as the build ends
    // there.
    if (!item->buildPreview(listView, nextOrder++, listView->GetViewSize().width))
        return false;
    if (CLCVideo* video = item->GetProgressVideo())
        // Chained: the video's own receiver keeps its events.
        video->event.SetNextHandler(this, event_selector(vqHomeworkDetailScene::OnVideoEvent), nullptr);
    return true;
}

bool vqHomeworkDetailScene::BuildAnswerItem() {
    vqFlipClassItem* item = entry->GetSubItem();
    // The header is added by this very test, so it has to stay ahead of the other rows.
    if (!item || !AddHeader())
        return false;
    if (auto* kinds = FindChildAs<CLCText>(AddRow("Panel_14_0_0_0"), "Label_260"))
        kinds->SetText(vqHWAnswerKinds::Captions(item->submitType).c_str());
    for (vqTopicObject* question : item->items) {
        if (!question || !question->AddToListView(listView, nextOrder++, vqTopicObject::kModeCompact))
            return false;
    }
    // Without answering, the question rows are the whole page: no panels, saved answer or draft.
    if (!entry->answerable)
        return true;
    // Jumping the counter gives the two panels fixed places, the second one above the first, so
    // ShowAnswerButtons can find them by order however many question rows come before.
    nextOrder = kAnswerPanel;
    AddRow("Panel_117");
    AddRow("Panel_117_0");
    if (!entry->GetHomework()->hasState(vqHomework::kSubmitted))
        AddSavedAnswer();
    // Comes after the saved answer: a change event raised while the draft goes in then finds that
    // row and removes it, so the answer is not shown twice.
    RestoreDraft();
    return true;
}

// Only the first question is asked, as it carries the answer of the whole item. An empty text
// means nothing is saved, and ShowAnswerButtons picks its buttons by that.
std::string vqHomeworkDetailScene::SavedAnswerOf(vqFlipClassItem* item) const {
    vqTopicObject* first = item ? item->getFirstItem() : nullptr;
    return first ? first->GetAnswerText(false) : std::string();
}

// The answer the pupil composed before, read-only above the buttons until the answer is edited.
void vqHomeworkDetailScene::AddSavedAnswer() {
    const std::string text = SavedAnswerOf(entry->GetSubItem());
    vqJson answer;
    // A text that does not parse as JSON gets no row.
    if (text.empty() || !answer.parse(text.c_str()))
        return;
    const float width = listView->GetViewSize().width;
    CLCLayout* row = CLCLayout::create();
    // Starts with no height; the children are laid out once they are all in.
    row->InitWithSize(CCSize(width, 0), CCPointZero, ccc3(255, 255, 255));
    row->setOpacity(0);
    int order = 0;
    std::vector<vqJsonNode*>* list = answer.getArray("list");
    for (size_t i = 0; list && i < list->size(); ++i) {
        vqJson* element = (*list)[i] ? (*list)[i]->getObject() : nullptr;
        CLCBase* control = element ? CLCBase::CreateFromJson(element, width) : nullptr;
        // Elements that make no control are skipped without using an order number.
        if (!control)
            continue;
        if (auto* edit = dynamic_cast<CLCEdit*>(control))
            ShowAsText(edit);
        // The text settings above are changed before Build, so the control is built with them.
        control->SetLayoutOrder(order++, 0, 0);
        control->Build();
        row->addChild(control);
    }
    row->LayoutChildren(false);
    row->SetLayoutOrder(kSavedAnswer, 0, 0);
    row->setTag(kSavedAnswerTag);
    listView->AddItem(row, -1);
    // A borrowed pointer: the list holds the row, and OnEditorEvent clears the pointer when it
    // removes it.
    savedAnswer = row;
}

// Brings the buttons in line with the homework's state and the saved answer. It runs on each
// normal onEnter, so it must give the right result from any earlier state.
void vqHomeworkDetailScene::ShowAnswerButtons() {
    CLCBase* answerPanel = FindListControlByOrder(listView, kAnswerPanel);
    CLCBase* donePanel = FindListControlByOrder(listView, kDonePanel);
    auto* answer = FindChildAs<CLCButton>(answerPanel, "Button_119");
    auto* edit = FindChildAs<CLCButton>(donePanel, "Button_119_0");
    auto* done = FindChildAs<CLCButton>(donePanel, "Button_119");
    // Only BuildAnswerItem adds these panels. For other kinds, or without an entry, the method
    // ends here, before entry is read.
    if (!answer || !edit || !done)
        return;
    // All are hidden first, so the return below leaves none showing once the homework is
    // submitted.
    for (CLCButton* button : {answer, edit, done})
        button->setVisible(false);
    vqHomework* homework = entry->GetHomework();
    if (!entry->answerable || homework->hasState(vqHomework::kSubmitted))
        return;
    if (homework->hasState(vqHomework::kExpired))
        answer->SetText("@hw_txt_makeup");
    // Either the answer button shows alone, or edit and done show together. Answer and edit lead
    // to the same handler, as the editor is reused when there is one.
    const bool saved = !SavedAnswerOf(entry->GetSubItem()).empty();
    answer->setVisible(!saved);
    edit->setVisible(saved);
    done->setVisible(saved);
    answer->event.SetHandler(this, event_selector(vqHomeworkDetailScene::OnAnswerClicked), nullptr);
    edit->event.SetHandler(this, event_selector(vqHomeworkDetailScene::OnAnswerClicked), nullptr);
    done->event.SetHandler(this, event_selector(vqHomeworkDetailScene::OnDoneClicked), nullptr);
}

void vqHomeworkDetailScene::SortAndReload() {
    // Rows are appended at the end of the list, so they stand in their proper places only after
    // this sort; the reload then shows them.
    listView->listView->SortCells(CompareControlOrder);
    listView->listView->Reload();
}

bool vqHomeworkDetailScene::OnAnswerClicked(int eventId, void*, void*, void*) {
    if (eventId != vqEvents::kClicked || !entry)
        return false;
    OpenAnswerEditor(entry->GetSubItem());
    return true;
}

bool vqHomeworkDetailScene::OnDoneClicked(int eventId, void*, void*, void*) {
    if (eventId != vqEvents::kClicked)
        return false;
    vqPopLayer(this);
    return true;
}

void vqHomeworkDetailScene::OnBackClicked(CCObject*, int) {
    vqPopLayer(this);
}

// Null when the question has no editor or one of another type, so callers can treat both as
// nothing composed here.
vqContentEditor* vqHomeworkDetailScene::EditorOf(vqFlipClassItem* item) {
    vqTopicObject* first = item ? item->getFirstItem() : nullptr;
    return first ? dynamic_cast<vqContentEditor*>(first->GetAnswerEditor()) : nullptr;
}

// Online items are answered on a page of their own. Record and multimedia items are answered in
// this list by an attached editor, and any other type does nothing.
void vqHomeworkDetailScene::OpenAnswerEditor(vqFlipClassItem* item) {
    // Set before the type is looked at, because ApplyAnswerType, onEnter and the destructor find
    // the editor through it.
    currentItem = item;
    const int kind = item ? item->getType() : 0;
    if (kind == vqHomework::kOnline) {
        vqHWTopicScene* page = nullptr;
        CCScene* holder = vqHWTopicScene::scene(vqHWTopicScene::kModeQuestions, &page);
        if (!holder)
            return;
        page->SetStudentInfo(entry->GetStudent());
        page->SetHomework(item, nullptr);
        page->SetStatusNotifier(this);
        CCDirector::sharedDirector()->pushScene(holder);
        return;
    }
    vqTopicObject* first = item ? item->getFirstItem() : nullptr;
    // A null item also ends here, as it has no first question.
    if ((kind != vqHomework::kRecord && kind != vqHomework::kMultiMedia) || !first)
        return;
    vqContentEditor* editor = AttachEditor(item);
    if (!editor)
        return;
    // The controls came along: the saved copy would show the answer twice.
    if (!editor->isAllEmpty())
        OnEditorEvent(vqContentEditor::kEventChanged, editor, nullptr, nullptr);
    // With one accepted kind there is nothing to choose, so its insert menu opens at once. With
    // several a picker is shown, and the choice it leaves is applied by a later onEnter. With
    // none, the editor is attached and no menu follows.
    const std::vector<int> kinds = vqHWAnswerKinds::Accepted(item->submitType);
    if (kinds.size() == 1) {
        pendingAnswerType = kinds.front();
        ApplyAnswerType();
    } else if (kinds.size() > 1) {
        // The previous picker is let go before a new one is shown; the destructor releases the
        // last.
        CC_SAFE_RELEASE_NULL(kindPicker);
        kindPicker = vqHWAnswerKinds::ShowPicker(this, getContentSize().width, kinds);
        CC_SAFE_RETAIN(kindPicker);
    }
}

// Gives the item's first question an editor that works on this screen's list, reusing the one it
// has so that content already composed is kept.
vqContentEditor* vqHomeworkDetailScene::AttachEditor(vqFlipClassItem* item) {
    vqTopicObject* first = item ? item->getFirstItem() : nullptr;
    if (!first)
        return nullptr;
    vqContentEditor* editor = EditorOf(item);
    if (!editor) {
        editor = vqContentEditor::create(listView->listView, kEditorRows, 0);
        if (!editor)
            return nullptr;
        first->SetAnswerEditor(editor);
    }
    // Repeated for a reused editor too: it may have been attached by an earlier screen, whose
    // destructor cleared the handler and whose list is gone.
    editor->SetListView(listView->listView);
    editor->replaceSingle = true;
    editor->SetHandler(this, event_selector(vqHomeworkDetailScene::OnEditorEvent), editor);
    return editor;
}

// Says whether this section may have a draft. KeepDraft and RestoreDraft both ask it first, so
// they agree on when one is written and read. Both ids must be there because the key is made from
// them.
bool vqHomeworkDetailScene::TakesDraft() const {
    vqFlipClassItem* item = entry ? entry->GetSubItem() : nullptr;
    const int kind = item ? item->getType() : 0;
    return item && entry->answerable && (kind == vqHomework::kRecord || kind == vqHomework::kMultiMedia) &&
           !entry->GetHomework()->hasState(vqHomework::kSubmitted) &&
           !entry->GetHomework()->getId().empty() && !item->getId().empty();
}

// Reads the entry and its item unchecked; call it only after TakesDraft has answered true.
std::string vqHomeworkDetailScene::DraftKey() const {
    // The pupil is part of the key, so two children answering the same section on one computer
    // keep separate drafts; without a pupil it is 0.
    vqStudentInfo* pupil = entry->GetStudent();
    return vqHWAnswerDraft::SectionKey(entry->GetHomework()->getId(), entry->GetSubItem()->getId(),
                                       pupil ? pupil->uid : 0);
}

void vqHomeworkDetailScene::KeepDraft() {
    // While a draft is being restored nothing is written. Otherwise a change event after the first
    // of three pieces would replace the stored draft with that one piece.
    vqContentEditor* editor = TakesDraft() && !restoringDraft ? EditorOf(entry->GetSubItem()) : nullptr;
    if (!editor)
        return;
    vqJson composed;
    editor->SaveToJson(&composed);
    // The whole answer is written at each change. A failed write is only logged, and the pupil can
    // go on composing.
    if (!vqHWAnswerDraft(vqHWAnswerDraft::PathForUser()).Write(DraftKey(), &composed))
        CCLog("homework detail: the answer could not be kept on this computer");
}

// What the pupil composed before the client was closed comes back, unless an answer is in memory.
void vqHomeworkDetailScene::RestoreDraft() {
    vqFlipClassItem* item = TakesDraft() ? entry->GetSubItem() : nullptr;
    vqJson kept;
    // An editor already on the question holds newer content than the file, so the draft is then
    // not even read.
    if (!item || EditorOf(item) || !vqHWAnswerDraft(vqHWAnswerDraft::PathForUser()).Read(DraftKey(), &kept))
        return;
    std::vector<vqJsonNode*>* items = kept.getArray("list");
    // No editor is attached for a draft without a list, so the question still counts as having
    // none.
    vqContentEditor* editor = items ? AttachEditor(item) : nullptr;
    if (!editor)
        return;
    // The client's own saved state: its pictures are files of this computer, as when they were picked.
    CLCContentOriginScope own(vqContentOrigin::Own);
    restoringDraft = true;
    for (vqJsonNode* node : *items)
        editor->AddContent(node->getObject());
    // Cleared only after the last piece, so the pupil's next change is stored again.
    restoringDraft = false;
}

void vqHomeworkDetailScene::ChooseAnswerKind(int kind) {
    // Only remembered here; the insert menu opens when ApplyAnswerType runs.
    pendingAnswerType = kind;
}

void vqHomeworkDetailScene::ApplyAnswerType() {
    // A negative value means that no choice is waiting.
    if (pendingAnswerType < 0 || !currentItem)
        return;
    // The choice is cleared as it is read, before any return below: a pending 2 is used once and
    // leaves -1, so coming back to the screen later does not open the menu again.
    const int insertKinds = vqHWAnswerKinds::InsertKinds(std::exchange(pendingAnswerType, -1));
    vqContentEditor* editor = EditorOf(currentItem);
    if (!editor || insertKinds == 0)
        return;
    editor->kinds = insertKinds;
    editor->ShowInsertMenu();
}

// Handles the editor's change events, and is also called directly by OpenAnswerEditor when the
// editor already has content.
bool vqHomeworkDetailScene::OnEditorEvent(int eventId, void*, void*, void*) {
    if (eventId != vqContentEditor::kEventChanged)
        return false;
    // Only the first change finds the read-only copy; from then on the editor's own rows show the
    // answer.
    if (savedAnswer) {
        listView->listView->RemoveNode(savedAnswer);
        savedAnswer = nullptr;
        SortAndReload();
    }
    // Runs on every change, whether or not a saved copy was removed.
    KeepDraft();
    return true;
}

bool vqHomeworkDetailScene::OnVideoEvent(int, void*, void*, void*) {
    // Each video event triggers a report, whatever its id, but only when there is a student to
    // report for.
    if (entry && entry->GetStudent())
        entry->GetHomework()->reportReadingProgress(entry->GetStudent());
    // False even after a report, unlike the click handlers, so the event is not claimed as
    // handled.
    return false;
}
