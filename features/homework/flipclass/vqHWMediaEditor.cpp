/*
 * Runs the screen for one media item: it takes an existing item or makes a new one, shows its
 * parts as rows of a scrolling list, and either hands the item on or drops the edits. The scene
 * function creates the screen and clones the template rows before the screen enters; onEnter then
 * builds the rows once and records their state as text. A change of answer forms alters the item
 * at once, while title and content are written to the question in Save. Leave compares the present
 * state with the recorded text to decide whether to ask, and a dropped edit of an existing item is
 * undone from the snapshot taken in init.
 */
#include "features/homework/flipclass/vqHWMediaEditor.h"

#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/homework/common/vqHomeworkNotifiers.h"
#include "features/homework/editor/vqHWAnswerForms.h"
#include "features/homework/editor/vqHWEditorExplanation.h"
#include "features/homework/record/vqFlipClassItem.h"
#include "features/homework/topics/vqTopicObject.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/CMultiContentEdit.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

using namespace cocos2d;

namespace {

// These values travel to OnButton as the handler's user data, packed into a pointer by AsData.
enum Button { kBack = 1, kOk = 2 };
// The values index m_templates, so they must keep the order in which SetTemplates lists the
// samples. kTemplateCount is 5, and onEnter builds nothing unless that many clones are there.
enum Template { kAnswerForms = 0, kTitle, kToolbar, kSectionHeader, kContentHeader, kTemplateCount };
constexpr int kPictureForm = 0x02;
constexpr int kSizeChangedEvent = 111;
constexpr float kThinSpacer = 2;
constexpr ccColor3B kListColor = {240, 240, 246};

void* AsData(intptr_t value) {
    return reinterpret_cast<void*>(value);
}

void Tell(const char* key) {
    GetDialogServices().ShowMsgBox(GetRscString(key, ""), nullptr, kMsgBoxOk | kMsgBoxExclamationIcon,
                                   nullptr, nullptr);
}

// Constructing a std::string from a null pointer is undefined, so null becomes an empty string
// here.
std::string Text(const char* text) {
    return text ? text : "";
}

// A missing editor and an empty one both yield the text of an untouched vqJson, so StateText sees
// no difference between them.
std::string EditorText(CMultiContentEdit* editor) {
    vqJson saved;
    std::string text;
    if (editor && !editor->IsEmpty())
        editor->SaveToJson(&saved, false);
    saved.toString(&text);
    return text;
}

}  // namespace

// m_bReediting must be settled here: init fills m_pItem for a new item too, so afterwards the
// pointer no longer tells the two cases apart.
vqHWMediaEditor::vqHWMediaEditor(vqFlipClassItem* item) : m_pItem(item), m_bReediting(item != nullptr) {
    CC_SAFE_RETAIN(m_pItem);
}

vqHWMediaEditor::~vqHWMediaEditor() {
    CC_SAFE_RELEASE(m_pExplanation);
    if (m_pQuestion) {
        // The editor's controls lived in this screen's list: the question gets a fresh editor.
        m_pQuestion->GetContentEditor(vqTopicObject::kQuestion, true);
        m_pQuestion->release();
    }
    for (CLCBase* row : m_templates)
        row->release();
    CC_SAFE_RELEASE(m_pItem);
}

// When init fails, release drops the only reference and the destructor runs on a half-built
// screen, which is why it tests its members before releasing them.
vqHWMediaEditor* vqHWMediaEditor::create(vqFlipClassItem* item) {
    auto* screen = new vqHWMediaEditor(item);
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqHWMediaEditor::scene(vqFlipClassItem* item, vqEditorNotifier* notifier,
                                const vqHWMediaTemplates& templates) {
    vqHWMediaEditor* screen = create(item);
    // The templates must be in place before the scene is entered, since onEnter skips the build
    // without the full set. On failure the autoreleased screen is simply left to the pool.
    if (!screen || !screen->SetTemplates(templates))
        return nullptr;
    screen->SetNotifier(notifier);
    return SceneHolding(screen);
}

bool vqHWMediaEditor::init() {
    if (!CEasyScene::init())
        return false;
    if (m_pItem) {
        if (!TakeSnapshot())
            return false;
    } else {
        m_pItem = vqFlipClassItem::create(vqFlipClassItem::kSubjectiveItem);
        if (!m_pItem || !m_pItem->getFirstItem())
            return false;
        m_pItem->retain();
        // A new item starts with one answer form set, so Save's check for zero stops it only after
        // the teacher has cleared the forms.
        m_pItem->submitType = kPictureForm;
    }
    m_pQuestion = m_pItem->getFirstItem();
    m_pQuestion->retain();
    return LoadLayoutAsControls(kLayout) && BindFrame();
}

// The item as it opened, and its question started again from its stored form.
bool vqHWMediaEditor::TakeSnapshot() {
    vqJson* form = m_pItem->toJson(true);
    // The snapshot is a clone owned by this screen, so later edits to the item do not reach it.
    m_snapshot.reset(form ? form->clone() : nullptr);
    vqTopicObject* question = m_pItem->getFirstItem();
    if (!m_snapshot || !m_snapshot->getNodeAt(0) || !question)
        return false;
    vqJson* stored = question->SaveToJsonWithDraft();
    // The question is loaded from a separate copy, not from the JSON object it has just returned
    // itself.
    std::unique_ptr<vqJson> copy(stored ? stored->clone() : nullptr);
    return copy && copy->getNodeAt(0) && question->LoadFromJson(copy.get());
}

bool vqHWMediaEditor::BindFrame() {
    auto* bar = CLCBase::AsControl(FindControl("Panel_14"));
    auto* back = CLCBase::AsControl(FindControl("back"));
    auto* title = dynamic_cast<CLCText*>(FindControl("title"));
    if (!bar || !back || !title)
        return false;
    back->event.SetHandler(this, event_selector(vqHWMediaEditor::OnButton), AsData(kBack));
    title->SetText((Text(GetRscString("@hw_txt_add", "")) + GetRscString("@hw_txt_subject", "")).c_str());
    // The list fills the screen below the bar.
    m_pList = CLCListView::create();
    // The list starts at y 0 and is as high as the bar's y position: with the bar at 1200 it
    // covers 0 to 1200. SetTemplates later takes the toolbar's strip off the bottom.
    if (!m_pList->InitList(CListView::kDirectionVertical, 0, "media_list", CCPointZero,
                           CCSize(bar->getContentSize().width, bar->getPositionY())))
        return false;
    m_pList->listView->spacing = 0;
    m_pList->listView->rowColor = kListColor;
    m_pList->listView->rowOpacity = 255;
    addChild(m_pList);
    return true;
}

// Needs the list from init, because it resizes it. If a sample fails, the clones made so far stay
// in m_templates and the destructor releases them.
bool vqHWMediaEditor::SetTemplates(const vqHWMediaTemplates& templates) {
    for (CLCBase* sample : {templates.answerForms, templates.title, templates.toolbar,
                            templates.sectionHeader, templates.contentHeader}) {
        CLCBase* clone = sample ? CLCBase::Clone(sample) : nullptr;
        if (!clone)
            return false;
        clone->retain();
        m_templates.push_back(clone);
        // True once, right after the toolbar clone is stored: kToolbar is 2, so the size is 3. A
        // list 1200 high at y 0 with a toolbar of 100 becomes 1100 high at y 100.
        if (m_templates.size() == kToolbar + 1) {
            const float height = clone->getContentSize().height;
            const CCSize list = m_pList->GetViewSize();
            m_pList->SetViewSize(CCSize(list.width, list.height - height));
            m_pList->setPositionY(m_pList->getPositionY() + height);
        }
    }
    return true;
}

// cocos2d calls onEnter again whenever the scene returns to the top, so m_bBuilt keeps the rows
// from being added twice. It is set before Build, so a failed build is logged and not tried again.
void vqHWMediaEditor::onEnter() {
    CEasyScene::onEnter();
    if (m_bBuilt || m_templates.size() != kTemplateCount)
        return;
    m_bBuilt = true;
    if (!Build())
        CCLog("media item editor: a row could not be made");
    // Build adds its rows with the orders 1, 3, 6, 2, 4, 5; sorting by order puts them in their
    // places on the screen.
    m_pList->listView->SortCells(CompareControlOrder);
    m_pList->Relayout(0);
    m_pList->listView->ScrollToBeginning(false);
    // Recorded only after the rows and editors are filled, so loading the stored content does not
    // count as a change by the teacher.
    m_openingState = StateText();
}

// Adds a fresh clone and leaves the sample in m_templates untouched. The position comes from the
// order once onEnter sorts the list.
CLCLayout* vqHWMediaEditor::AddRow(CLCBase* sample, int order) {
    auto* row = dynamic_cast<CLCLayout*>(CLCBase::Clone(sample));
    if (!row)
        return nullptr;
    row->SetLayoutOrder(order, 0, 0);
    m_pList->AddItem(row, -1);
    return row;
}

bool vqHWMediaEditor::AddSpacer(int order, float height) {
    auto* spacer = CLCLayout::create();
    spacer->setContentSize(CCSize(m_pList->getContentSize().width, height));
    spacer->setOpacity(0);
    spacer->SetLayoutOrder(order, 0, 0);
    return m_pList->AddItem(spacer, -1);
}

bool vqHWMediaEditor::Build() {
    CLCBase* toolbar = m_templates[kToolbar];
    // Unlike the other templates, the toolbar clone itself is used, as a child of the screen and
    // not of the list, so it stays put while the rows scroll.
    toolbar->setPosition(CCPointZero);
    addChild(toolbar);
    for (const char* unused : {"Button_69_0_1", "Button_69_0_1_2"}) {
        if (CLCBase* button = toolbar->FindByName(unused))
            button->removeFromParent();
    }
    auto* ok = FindChildAs<CLCButton>(toolbar, "Button_82");
    if (!ok)
        return false;
    m_pOkButton = ok;
    ok->SetText(GetRscString("@btntxt_ok", ""));
    ok->event.SetHandler(this, event_selector(vqHWMediaEditor::OnButton), AsData(kOk));
    if (CCNode* spare = FindControl("Panel_20"))
        spare->removeFromParent();

    m_answerForms = vqHWAnswerForms::Bind(AddRow(m_templates[kAnswerForms], 1), m_pItem->submitType, this,
                                          event_selector(vqHWMediaEditor::OnAnswerForm));
    auto* section = FindChildAs<CLCText>(AddRow(m_templates[kSectionHeader], 3), "Label_15");
    CLCLayout* content = AddRow(m_templates[kContentHeader], 6);
    auto* note = FindChildAs<CLCText>(content, "Label_66");
    // The calls in this condition add rows as they run, and the first failure stops those after
    // it.
    if (m_answerForms.empty() || !section || !note || !AddSpacer(2, kThinSpacer * designScaleY) ||
        !BuildTitleRow() || !AddSpacer(5, kThinSpacer * designScaleY))
        return false;
    section->SetText(GetRscString("@hw_txt_section_homework", ""));
    note->SetText(GetRscString("@hw_txt_rsc_note", ""));
    if (CLCBase* count = content->FindByName("Label_19_0_0_0_0"))
        count->setVisible(false);
    if (!BuildContent())
        return false;
    m_pExplanation = vqHWEditorExplanation::create(m_pList, m_pQuestion, true);
    CC_SAFE_RETAIN(m_pExplanation);
    return m_pExplanation != nullptr;
}

bool vqHWMediaEditor::BuildTitleRow() {
    CLCLayout* row = AddRow(m_templates[kTitle], 4);
    m_pTitleEdit = FindChildAs<CLCEdit>(row, "TextField_67");
    if (!m_pTitleEdit)
        return false;
    // FitTitleRow finds the row again by this tag.
    row->setTag(kTitleRowTag);
    m_pTitleEdit->SetHint(GetRscString("@hw_ph_subject", ""));
    m_pTitleEdit->SetMaxTextCount(kMaxTitleChars);
    m_pTitleEdit->event.SetHandler(this, event_selector(vqHWMediaEditor::OnTitleEvent), nullptr);
    const std::string text = m_pQuestion->GetQuestionText();
    if (!text.empty())
        m_pTitleEdit->SetContent(text.c_str());
    // Sizes the row once for the text just loaded; later size changes arrive through OnTitleEvent.
    FitTitleRow();
    return true;
}

bool vqHWMediaEditor::BuildContent() {
    CMultiContentEdit* editor = m_pQuestion->GetContentEditor(vqTopicObject::kQuestion, true);
    if (!editor)
        return false;
    // A draft's question content wins over the stored content. If neither exists, content stays
    // null and Init gets a null pointer, as can happen with a new item.
    vqJson* draft = m_pQuestion->GetDraft();
    vqJson* shown = draft ? draft->getObject("question", false) : nullptr;
    std::unique_ptr<vqJson> content(shown ? shown->clone() : nullptr);
    if (!content) {
        vqJson* stored = m_pQuestion->GetContentJson(vqTopicObject::kQuestion);
        content.reset(stored ? stored->clone() : nullptr);
    }
    // The scope object lives until the return, so the question's origin is in force while Init
    // reads the content.
    CLCContentOriginScope origin(m_pQuestion->OriginOf(vqTopicObject::kQuestion));
    // The content's orders start at 1000, well after the header rows, which end at 6.
    return editor->Init(kAppId, m_pList->listView, kContentFirstOrder, content.get(), kInsertMask);
}

bool vqHWMediaEditor::OnTitleEvent(int id, void*, void*, void*) {
    if (id != kSizeChangedEvent)
        return false;
    FitTitleRow();
    return true;
}

void vqHWMediaEditor::FitTitleRow() {
    auto* row = dynamic_cast<CLCBase*>(m_pList->listView->getChildByTag(kTitleRowTag));
    if (!row && m_pTitleEdit)
        row = dynamic_cast<CLCBase*>(m_pTitleEdit->getParent());
    if (!row || !m_pTitleEdit)
        return;
    // The edit's y position serves as the margin below and above: an edit 60 high at y 10 gives a
    // row of 80. The frame follows the same rule, so at y 5 it becomes 70 high.
    const float height = m_pTitleEdit->getContentSize().height + m_pTitleEdit->getPositionY() * 2;
    row->setContentSize(CCSize(row->getContentSize().width, height));
    if (CLCBase* frame = row->FindByName("Panel_17"))
        frame->setContentSize(CCSize(frame->getContentSize().width, height - frame->getPositionY() * 2));
    m_pList->Relayout(0);
}

bool vqHWMediaEditor::OnAnswerForm(int id, void* p1, void*, void* userData) {
    auto* button = dynamic_cast<CLCCheckButton*>(static_cast<CCObject*>(p1));
    if (id != vqEvents::kClicked || !button)
        return false;
    // The user data carries the form this button stands for. The result goes straight into the
    // item, before OK, so dropping the edit depends on the snapshot to bring the old forms back.
    m_pItem->submitType = vqHWAnswerForms::Toggle(
        button, static_cast<int>(reinterpret_cast<intptr_t>(userData)), m_pItem->submitType);
    vqHWAnswerForms::Recolour(m_answerForms);
    return true;
}

bool vqHWMediaEditor::OnButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    // Every value other than kOk counts as back.
    if (reinterpret_cast<intptr_t>(userData) == kOk)
        Save();
    else
        Leave();
    return true;
}

void vqHWMediaEditor::OnBackClicked(CCObject*, int) {
    Leave();
}

// Used for comparison only. It must cover everything the teacher can edit, since a field left out
// here could be changed and then lost without a question from Leave.
std::string vqHWMediaEditor::StateText() {
    std::string state = std::to_string(m_pItem->submitType) + "\n";
    state += Text(m_pTitleEdit ? m_pTitleEdit->GetContent() : nullptr) + "\n";
    state += EditorText(m_pQuestion->GetContentEditor(vqTopicObject::kQuestion, false)) + "\n";
    CLCEdit* explanation = m_pExplanation ? m_pExplanation->GetEdit() : nullptr;
    state += Text(explanation ? explanation->GetContent() : nullptr) + "\n";
    return state + EditorText(m_pQuestion->GetContentEditor(vqTopicObject::kExplanation, false));
}

void vqHWMediaEditor::Save() {
    if (m_pItem->submitType == 0) {
        Tell("@hw_msg_answertype");
        return;
    }
    CMultiContentEdit* editor = m_pQuestion->GetContentEditor(vqTopicObject::kQuestion, false);
    const std::string title = Text(m_pTitleEdit ? m_pTitleEdit->GetText() : nullptr);
    // Either a title or some content is enough; only when both are empty is the item refused. Up
    // to here nothing has been written, so the teacher can carry on editing.
    if (title.empty() && (!editor || editor->IsEmpty())) {
        Tell("@hw_msg_homework_empty");
        return;
    }
    if (editor)
        m_pQuestion->SaveEditorToDraft(vqTopicObject::kQuestion, true);
    if (!title.empty())
        m_pQuestion->SetQuestionText(Text(m_pTitleEdit->GetContent()));
    if (m_pExplanation)
        m_pExplanation->WriteBack();
    // The item is handed over after all parts are written and before Pop, because popping the
    // scene can end this screen and its hold on the item.
    if (m_pNotifier)
        m_pNotifier->OnEditorChanged(1, m_pItem);
    Pop();
}

void vqHWMediaEditor::Leave() {
    // Without a build there is no recorded state to compare with, so the screen closes without
    // asking.
    if (!m_bBuilt || StateText() == m_openingState) {
        Pop();
        return;
    }
    GetDialogServices().ShowMsgBox(GetRscString("@hw_topic_msg_drop", ""), nullptr, kMsgBoxOk | kMsgBoxCancel,
                                   this, msgbox_selector(vqHWMediaEditor::OnDropAnswered));
}

void vqHWMediaEditor::OnDropAnswered(int, int buttonId, void*, void*) {
    if (buttonId != vqAnswers::kOk)
        return;
    // Only an item that existed before needs restoring. A new one was never passed to the
    // notifier, so it goes away with the screen.
    if (m_bReediting) {
        CLCContentOriginScope origin(vqContentOrigin::Own);
        m_pItem->fromJson(m_snapshot.get());
    }
    Pop();
}

void vqHWMediaEditor::Pop() {
    CCDirector* director = CCDirector::sharedDirector();
    // Pops only while this screen's scene is on top and another lies beneath it. A repeated tap
    // after the first pop therefore does not remove the scene below, and the last scene is never
    // popped, which would end the director.
    if (getParent() && director->getSceneStackCount() > 1 && director->getSceneStackTopScene() == getParent())
        director->popScene();
}
