/*
 * Runs the form in which one homework question is edited, several new ones are written, or a
 * library resource is imported instead. Without a question the first entry opens the kind menu;
 * with one it goes straight to the form. The form is a list of rows cloned from templates lifted
 * out of the layout, and each row's layout order decides its place after sorting. Saving copies
 * the widgets into m_pQuestion and clears the row pointers, so the next build starts fresh.
 * m_pQuestions holds the questions handed to the opener through events fired before the screen
 * pops.
 */
#include "features/homework/authoring/vqTopicEditor.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/homework/authoring/vqResourceQuestions.h"
#include "features/homework/topics/vqTopicChoice.h"
#include "features/homework/topics/vqTopicFill.h"
#include "features/homework/topics/vqTopicObject.h"
#include "features/homework/topics/vqTopicTruefalse.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/scene/CMultiContentEdit.h"
#include "ui/scene/vqLayerScenes.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/scene/vqLibraryPick.h"
#include "ui/scene/vqRscServices.h"
#include "ui/scene/vqSideMenu.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr int kHomeworkAppId = 1146;
constexpr int kPageId = 15;
constexpr const char* kPageName = "hwstat_page_edittopic";
constexpr int kInsertMenuMask = 14;
constexpr int kKindMenuPriority = -400;
constexpr int kVideoControl = 30;
constexpr int kOkButton = 1000;
// Rows from this order up belong to the explanation and are what the toggle shows and hides. The
// other bands are 1 to 3 for the title and question editor, 1000 up for the question's media
// items, and 2000 up for the answer and the explanation header.
constexpr int kFirstExplanationOrder = 3000;
// Box i stands for i + 2 options, so the five boxes cover 2 to 6. The option row reuses these
// widget names, which is why boxes are looked up inside their own row and not in the whole list.
constexpr const char* kCountBoxes[] = {"CheckBox_114", "CheckBox_114_0", "CheckBox_114_1", "CheckBox_114_2",
                                       "CheckBox_114_3"};
constexpr const char* kOptionBoxes[] = {"CheckBox_114",   "CheckBox_114_0", "CheckBox_114_1",
                                        "CheckBox_114_2", "CheckBox_114_3", "CheckBox_114_3_0"};
constexpr const char* kKindRows[] = {"Panel_11", "Panel_12", "Panel_13", "Panel_14", "Panel_15"};
constexpr ccColor3B kGrey = {141, 141, 146};
constexpr ccColor3B kChosenCount = {87, 180, 215};
constexpr ccColor3B kWhite = {255, 255, 255};
enum Control { kBack = 0, kContinue = 1, kFinish = 2 };
enum KindChoice { kImport = 0, kCloseMenu = 5 };

void* AsData(intptr_t value) {
    return reinterpret_cast<void*>(value);
}

int AsInt(void* data) {
    return static_cast<int>(reinterpret_cast<intptr_t>(data));
}

// A null parent, a missing name and a widget of another type all give null, so a lookup can be
// chained on the result of AddRow and tested once at the end.
template <class Control>
Control* Find(CLCBase* parent, const char* name) {
    return parent ? dynamic_cast<Control*>(parent->FindByName(name)) : nullptr;
}

void ColourLabel(CLCBase* box, const ccColor3B& colour) {
    if (auto* label = Find<CLCText>(box, "Label_19_0"))
        label->SetTextColor(colour);
}

const char* KindKey(int kind) {
    switch (kind) {
        case vqTopicObject::kSingleChoice:
            return "@hw_topic_choice";
        case vqTopicObject::kMultiChoice:
            return "@hw_topic_multichoice";
        case vqTopicObject::kTruefalse:
            return "@hw_topic_truefalse";
        case vqTopicObject::kFill:
            return "@hw_topic_fill";
        default:
            return nullptr;
    }
}

// Null and empty text count as blank. The plain space is the one character skipped, so a tab or a
// line break counts as content.
bool HasNonSpace(const char* text) {
    for (; text && *text; ++text) {
        if (*text != ' ')
            return true;
    }
    return false;
}

void ShowCheckFailure() {
    vqDialogServices& dialogs = GetDialogServices();
    dialogs.CloseCurrentPopup();
    dialogs.ShowMsgBox("@hw_topic_msg_title_key", nullptr, kMsgBoxOk, nullptr, nullptr);
}

}  // namespace

vqTopicEditor::vqTopicEditor() = default;

vqTopicEditor* vqTopicEditor::create(vqTopicObject* question) {
    auto* screen = new vqTopicEditor();
    if (!screen->InitWith(question)) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

vqTopicEditor::~vqTopicEditor() {
    for (CLCLayout* held : {m_pSectionHeaderWithToggle, m_pSectionHeader, m_pTextEditRow, m_pContentEditorRow,
                            m_pOptionCountRow, m_pBlankRow, m_pAddBlankTemplate, m_pTrueFalseRow,
                            m_pCorrectOptionRow, m_pQuestionLayout, m_pMenuPanel}) {
        if (held)
            held->release();
    }
    if (m_pKindMenu)
        m_pKindMenu->release();
    if (m_pQuestions)
        m_pQuestions->release();
}

bool vqTopicEditor::init() {
    return InitWith(nullptr);
}

// Both modes go through here. With a question the kind comes from it and the snapshot is taken
// before anything is reset; without one the kind stays open until ChooseKind.
bool vqTopicEditor::InitWith(vqTopicObject* question) {
    m_pQuestions = CCArray::create();
    m_pQuestions->retain();
    if (question) {
        m_nKind = question->GetItemType();
        vqJson* form = question->SaveToJsonWithDraft();
        // The clone is this screen's own copy: OnBackClicked compares the form with it and
        // OnDropConfirmed reloads the question from it.
        m_snapshot.reset(form ? form->clone() : nullptr);
        if (!m_snapshot)
            return false;
        // A borrowed pointer until BuildCommonSection adds the question to m_pQuestions, which
        // retains it.
        m_pQuestion = question;
        // The question starts from its stored state; the load takes the draft block out of the snapshot.
        ResetEditors(question);
        CLCContentOriginScope origin(question->OriginOf(vqTopicObject::kQuestion));
        question->LoadFromJson(m_snapshot.get());
    }
    if (!CEasyScene::init() || !LoadLayoutAsControls(question ? kQuestionLayout : kMenuLayout))
        return false;
    pageAppId = kHomeworkAppId;
    pageSubId = kPageId;
    pageDesc = kPageName;
    if (!question && !TakeMenuPanel())
        return false;
    if (question)
        m_pQuestionLayout = dynamic_cast<CLCLayout*>(FindControl(nullptr));
    if (!m_pQuestionLayout || !BindQuestionArea() || !TakeTemplates()) {
        CCLog("question editor: the layouts lack their widgets");
        return false;
    }
    m_pQuestionLayout->retain();
    return true;
}

// Prepares creation mode: lifts the kind panel out of the menu layout for OpenKindMenu to show,
// wires its rows and close button, and loads the question layout, which gets no parent until
// ChooseKind adds it.
bool vqTopicEditor::TakeMenuPanel() {
    if (auto* backdrop = dynamic_cast<CLCLayout*>(FindControl("Panel_39")))
        backdrop->setOpacity(0);
    else
        return false;
    m_pMenuPanel = dynamic_cast<CLCLayout*>(CLCBase::TakeOut(dynamic_cast<CLCLayout*>(FindControl("Panel_227_0"))));
    if (!m_pMenuPanel)
        return false;
    for (const char* name : kKindRows) {
        auto* row = Find<CLCLayout>(m_pMenuPanel, name);
        if (!row)
            return false;
        row->EnsureTouchPriority(kKindMenuPriority);
        row->AddTouchNode(row, this, touchnode_selector(vqTopicEditor::OnKindPicked), false);
    }
    CLCBase* close = CLCBase::AsControl(m_pMenuPanel->FindByName("Button_249"));
    if (!close)
        return false;
    close->event.SetHandler(this, event_selector(vqTopicEditor::OnKindMenuButton), AsData(kCloseMenu));
    m_pQuestionLayout = dynamic_cast<CLCLayout*>(CLCBase::CreateFromWidget(CCPointZero, LoadLayoutWidget(kQuestionLayout)));
    return m_pQuestionLayout != nullptr;
}

bool vqTopicEditor::BindQuestionArea() {
    CLCBase* back = CLCBase::AsControl(m_pQuestionLayout->FindByName("Button_3"));
    CLCBase* preview = CLCBase::AsControl(m_pQuestionLayout->FindByName("Button_45"));
    auto* bottom = Find<CLCLayout>(m_pQuestionLayout, "Panel_162");
    CLCBase* next = CLCBase::AsControl(bottom ? bottom->FindByName("Button_163") : nullptr);
    CLCBase* finish = CLCBase::AsControl(bottom ? bottom->FindByName("Button_163_0") : nullptr);
    m_pList = Find<CLCListView>(m_pQuestionLayout, "ListView_22");
    if (!back || !preview || !next || !finish || !m_pList)
        return false;
    back->event.SetHandler(this, event_selector(vqTopicEditor::OnControlEvent), AsData(kBack));
    next->event.SetHandler(this, event_selector(vqTopicEditor::OnControlEvent), AsData(kContinue));
    finish->event.SetHandler(this, event_selector(vqTopicEditor::OnControlEvent), AsData(kFinish));
    preview->setVisible(false);
    // An edit covers a single question, so there is nothing to continue to. The finish button is
    // centred through its anchor: with a layout 640 wide, a button 200 wide and anchor 0.5, left
    // is 220 and x becomes 220 + 100 = 320.
    if (IsEditMode()) {
        next->setVisible(false);
        const float width = finish->getContentSize().width;
        const float left = (m_pQuestionLayout->getContentSize().width - width) / 2;
        finish->setPositionX(left + finish->getAnchorPoint().x * width);
    }
    return true;
}

// The samples are lifted out of the list before its cells are removed, since they are found by
// name among those cells. AddRow later clones them for each question.
bool vqTopicEditor::TakeTemplates() {
    const std::pair<CLCLayout**, const char*> templates[] = {
        {&m_pSectionHeaderWithToggle, "Panel_14"}, {&m_pSectionHeader, "Panel_14_0"},
        {&m_pTextEditRow, "Panel_18_0_1_2"},       {&m_pContentEditorRow, "Panel_44"},
        {&m_pOptionCountRow, "Panel_18_0"},        {&m_pBlankRow, "Panel_18_0_3_4"},
        {&m_pAddBlankTemplate, "Panel_18_0_4_0"},  {&m_pTrueFalseRow, "Panel_18_0_3"},
        {&m_pCorrectOptionRow, "Panel_18_0_4"},
    };
    for (const auto& [slot, name] : templates) {
        *slot = dynamic_cast<CLCLayout*>(CLCBase::TakeOut(Find<CLCLayout>(m_pList, name)));
        if (!*slot)
            return false;
    }
    m_pList->listView->RemoveAllCells();
    m_pList->Relayout(0);
    return true;
}

void vqTopicEditor::Show() {
    if (CCScene* scene = vqWrapLayer(this))
        CCDirector::sharedDirector()->pushScene(scene);
}

// The engine calls this each time the scene comes to the front, also after a scene pushed over it
// is popped. Building again on a return would add the question to m_pQuestions a second time and
// wipe what was typed, so only the first entry builds.
void vqTopicEditor::onEnter() {
    const bool first = !m_bEntered;
    m_bEntered = true;
    CEasyScene::onEnter();
    if (first) {
        if (IsEditMode())
            BuildSection();
        else
            OpenKindMenu();
    } else if (m_bResourcePickPending) {
        TakeLibraryAnswer();
    }
}

void vqTopicEditor::OpenKindMenu() {
    m_pKindMenu = vqSideMenu::create(CCPointZero, m_pMenuPanel, vqSideMenu::kFromBottom);
    if (!m_pKindMenu) {
        PopScreen();
        return;
    }
    m_pKindMenu->retain();
    m_pKindMenu->SetHandler(this, event_selector(vqTopicEditor::OnKindMenuClosed), nullptr);
    m_pKindMenu->show();
}

void vqTopicEditor::OnKindPicked(CCNode* node, int phase) {
    auto* row = dynamic_cast<CLCBase*>(node);
    if (phase != kTouchNodeTapped || !row)
        return;
    // The row's name is turned back into its index, the value ChooseKind expects: Panel_11 gives
    // 0, the import, and Panel_14 gives 3, which kKinds maps to true/false.
    for (int value = 0; value < static_cast<int>(std::size(kKindRows)); ++value) {
        if (row->name == kKindRows[value])
            ChooseKind(value);
    }
}

bool vqTopicEditor::OnKindMenuButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    ChooseKind(AsInt(userData));
    return true;
}

bool vqTopicEditor::OnKindMenuClosed(int id, void*, void*, void*) {
    if (id == vqSideMenu::kEventDismissed)
        PopScreen();
    return true;
}

// Closing and importing return before kKinds is read, so its entry 0 is a filler and value 5 never
// indexes past its end.
void vqTopicEditor::ChooseKind(int value) {
    static constexpr int kKinds[] = {0, vqTopicObject::kSingleChoice, vqTopicObject::kMultiChoice,
                                     vqTopicObject::kTruefalse, vqTopicObject::kFill};
    if (!m_pKindMenu || value < kImport || value > kCloseMenu)
        return;
    if (value == kCloseMenu) {
        // The screen is not popped here but in OnKindMenuClosed, so the menu is asked to report
        // this close.
        m_pKindMenu->SetReportOnClose();
        m_pKindMenu->close(true);
        return;
    }
    m_pKindMenu->close(false);
    if (value == kImport) {
        ImportResource(nullptr);
        return;
    }
    m_nKind = kKinds[value];
    if (!BuildSection()) {
        PopScreen();
        return;
    }
    if (!m_pQuestionLayout->getParent())
        addChild(m_pQuestionLayout);
}

// Ends an import: the opener hears the resource title, then the new questions, and the screen
// pops. When nothing was picked the array is still sent, so a handler of kEventNewQuestions must
// accept an empty one.
void vqTopicEditor::TakeLibraryAnswer() {
    vqSelectedRsc* picked = nullptr;
    vqLibraryPick::TakeAnswer(&picked);
    if (picked) {
        vqJson details;
        details.parse(picked->details.c_str());
        event.Fire(kEventResourcePicked, const_cast<char*>(details.getString("title", "")), nullptr);
        ImportResource(picked);
        picked->release();
    }
    event.Fire(kEventNewQuestions, m_pQuestions, nullptr);
    PopScreen();
    m_bResourcePickPending = false;
}

// Pops the screen if its own scene is on top of the stack and is not the last one. A second call
// after a successful pop finds another scene on top and does nothing, so callers need not track
// whether the screen has already left.
void vqTopicEditor::PopScreen() {
    // By the stack, not the running scene: the kind menu's scene may have been popped in this same frame.
    CCDirector* director = CCDirector::sharedDirector();
    if (getParent() && director->getSceneStackCount() > 1 && director->getSceneStackTopScene() == getParent())
        director->popScene();
}

bool vqTopicEditor::BuildSection() {
    switch (m_nKind) {
        case vqTopicObject::kTruefalse:
            return BuildTrueFalseEditor();
        case vqTopicObject::kSingleChoice:
        case vqTopicObject::kMultiChoice:
            return BuildChoiceEditor();
        case vqTopicObject::kFill:
            return BuildFillEditor();
        default:
            return false;
    }
}

// Rows may be appended in any sequence, as SortAndLayout places them by their layout order;
// subOrder tells apart the blanks that share order 2001.
CLCLayout* vqTopicEditor::AddRow(CLCLayout* sample, int order, int subOrder) {
    auto* row = dynamic_cast<CLCLayout*>(CLCBase::Clone(sample));
    if (!row)
        return nullptr;
    row->SetLayoutOrder(order, subOrder, 0);
    m_pList->AddItem(row, -1);
    return row;
}

CLCLayout* vqTopicEditor::AddHeader(int order, const char* key) {
    CLCLayout* row = AddRow(m_pSectionHeader, order, 0);
    auto* label = Find<CLCText>(row, "Label_15");
    if (!label)
        return nullptr;
    label->SetText(GetRscString(key));
    return row;
}

CLCEdit* vqTopicEditor::AddTextRow(int order, const char* hint, int maxChars, const std::string& markup) {
    auto* edit = Find<CLCEdit>(AddRow(m_pTextEditRow, order, 0), "TextField_67");
    if (!edit)
        return nullptr;
    edit->SetHint(hint);
    edit->SetMaxTextCount(maxChars);
    if (!markup.empty())
        edit->SetContent(markup.c_str());
    return edit;
}

bool vqTopicEditor::BindContentEditor(int which, int rowOrder, int firstItemOrder) {
    CMultiContentEdit* editor = m_pQuestion->GetContentEditor(which, false);
    if (!editor || !AddRow(m_pContentEditorRow, rowOrder, 0))
        return false;
    editor->noteForMedia = false;
    editor->newItemFlag = false;
    vqJson* draft = m_pQuestion->GetDraft();
    // A draft wins over the stored content, but only if its block has a list. The draft keeps the
    // explanation under the key resolve.
    vqJson* content = draft ? draft->getObject(which == vqTopicObject::kQuestion ? "question" : "resolve", false) : nullptr;
    if (!content || !content->getArray("list"))
        content = m_pQuestion->GetContentJson(which);
    CLCContentOriginScope origin(m_pQuestion->OriginOf(which));
    if (!editor->Init(kHomeworkAppId, m_pList->listView, firstItemOrder, content, kInsertMenuMask))
        return false;
    editor->SetHandler(this, event_selector(vqTopicEditor::OnContentEditorEvent), nullptr);
    return true;
}

// The start shared by the three builders. Creation makes a new question for each form, while an
// edit reuses its own. Adding it to m_pQuestions makes it the last entry, which lets
// OnDropConfirmed remove an unfinished one.
bool vqTopicEditor::BuildCommonSection() {
    if (!IsEditMode())
        m_pQuestion = vqTopicObject::Create(m_nKind);
    const char* kindKey = KindKey(m_nKind);
    if (!m_pQuestion || !kindKey)
        return false;
    m_pQuestions->addObject(m_pQuestion);
    m_pList->listView->RemoveAllCells();
    m_pTitleEdit = AddHeader(1, kindKey) ? AddTextRow(2, "@hw_topic_ph_title", kMaxTitleChars, m_pQuestion->GetQuestionText())
                                         : nullptr;
    return m_pTitleEdit && BindContentEditor(vqTopicObject::kQuestion, 3, 1000);
}

bool vqTopicEditor::BuildChoiceEditor() {
    if (!BuildCommonSection())
        return false;
    auto* choice = static_cast<vqTopicChoice*>(m_pQuestion);
    if (!IsEditMode())
        choice->optionCount = 4;
    CLCLayout* counts = AddHeader(2000, "@hw_topic_options") ? AddRow(m_pOptionCountRow, 2001, 0) : nullptr;
    CLCLayout* options = AddHeader(2002, "@hw_topic_answer") ? AddRow(m_pCorrectOptionRow, 2003, 0) : nullptr;
    for (int i = 0; i < static_cast<int>(std::size(kCountBoxes)); ++i) {
        auto* box = Find<CLCCheckButton>(counts, kCountBoxes[i]);
        if (!box)
            return false;
        box->manualCheck = true;
        // The widget's user data holds the option count and the handler's holds the index: box 2
        // carries 4 and 2. SelectCount reads the first through the second.
        box->setUserData(AsData(i + 2));
        box->event.SetHandler(this, event_selector(vqTopicEditor::OnOptionCountClicked), AsData(i));
        m_countBoxes.push_back(box);
    }
    for (int i = 0; i < static_cast<int>(std::size(kOptionBoxes)); ++i) {
        auto* box = Find<CLCCheckButton>(options, kOptionBoxes[i]);
        if (!box)
            return false;
        box->manualCheck = true;
        box->setUserData(AsData(i));
        box->event.SetHandler(this, event_selector(vqTopicEditor::OnCorrectOptionClicked), AsData(i));
        m_optionBoxes.push_back(box);
    }
    const int count = IsEditMode() ? m_snapshot->getInt("options_count", 2) : 2;
    for (int i = 0; IsEditMode() && i < count && i < static_cast<int>(m_optionBoxes.size()); ++i) {
        const auto& correct = choice->correctOptions;
        m_optionBoxes[i]->SetChecked(std::find(correct.begin(), correct.end(), i) != correct.end());
    }
    // This follows the checks because SelectCount colours the option labels by them. A stored
    // count of 4 becomes index 2, whose box carries 4 again; a new question uses index 0 and gets
    // two options.
    SelectCount(count - 2);
    if (!BuildExplanationSection(2004))
        return false;
    SortAndLayout();
    return true;
}

// Box 0 means true and box 1 false, here, in the click handler and in ReadAnswer. A new question
// starts with neither checked, so it cannot be saved until one is picked.
bool vqTopicEditor::BuildTrueFalseEditor() {
    if (!BuildCommonSection())
        return false;
    CLCLayout* row = AddHeader(2000, "@hw_topic_answer") ? AddRow(m_pTrueFalseRow, 2001, 0) : nullptr;
    const char* names[] = {"CheckBox_114", "CheckBox_114_0"};
    for (int i = 0; i < 2; ++i) {
        auto* box = Find<CLCCheckButton>(row, names[i]);
        if (!box)
            return false;
        box->manualCheck = true;
        box->event.SetHandler(this, event_selector(vqTopicEditor::OnTrueFalseClicked), AsData(i));
        m_trueFalseBoxes.push_back(box);
    }
    if (IsEditMode())
        m_trueFalseBoxes[static_cast<vqTopicTruefalse*>(m_pQuestion)->correctIsTrue ? 0 : 1]->SetChecked(true);
    if (!BuildExplanationSection(2002))
        return false;
    SortAndLayout();
    return true;
}

bool vqTopicEditor::BuildFillEditor() {
    if (!BuildCommonSection() || !AddHeader(2000, "@hw_topic_answer"))
        return false;
    auto* fill = static_cast<vqTopicFill*>(m_pQuestion);
    const std::vector<std::string> blanks = IsEditMode() ? fill->correctBlanks : std::vector<std::string>();
    const int rows = blanks.empty() ? 1 : std::min(static_cast<int>(blanks.size()), kMaxBlanks);
    for (int i = 0; i < rows; ++i) {
        if (!AddBlankRow(i, 2001, i < static_cast<int>(blanks.size()) ? blanks[i] : std::string()))
            return false;
    }
    // Every row shown is read back, whatever count was stored.
    fill->blankCount = rows;
    // m_pAddBlankRow is replaced before RefreshBlankButtons uses it, as the row of the question
    // before went with the cleared list.
    m_pAddBlankRow = AddRow(m_pAddBlankTemplate, 2002, 0);
    CLCBase* add = CLCBase::AsControl(m_pAddBlankRow ? m_pAddBlankRow->FindByName("Button_91") : nullptr);
    if (!add)
        return false;
    add->setUserData(AsData(1));
    // The add button passes its row as well, and OnBlankButtonClicked tells it from a blank by
    // comparing with m_pAddBlankRow.
    add->event.SetHandler(this, event_selector(vqTopicEditor::OnBlankButtonClicked), m_pAddBlankRow);
    RefreshBlankButtons();
    if (!BuildExplanationSection(2003))
        return false;
    SortAndLayout();
    return true;
}

// The index is zero-based, while the shown number and the sub-order are one-based: index 2 is
// labelled 3 and sorts third among the blanks.
bool vqTopicEditor::AddBlankRow(int index, int order, const std::string& text) {
    CLCLayout* row = AddRow(m_pBlankRow, order, index + 1);
    auto* number = Find<CLCText>(row, "Label_161");
    auto* edit = Find<CLCEdit>(row, "TextField_162");
    CLCBase* remove = CLCBase::AsControl(row ? row->FindByName("Button_59") : nullptr);
    if (!number || !edit || !remove)
        return false;
    number->SetText(std::to_string(index + 1).c_str());
    edit->SetMaxTextCount(kMaxBlankChars);
    edit->SetHint("@hw_topic_ph_answer");
    if (!text.empty())
        edit->SetPlainText(text);
    remove->setUserData(AsData(2));
    remove->event.SetHandler(this, event_selector(vqTopicEditor::OnBlankButtonClicked), row);
    m_blankRows.push_back(row);
    return true;
}

// The order passed is that of the header, which sits after the answer rows: 2002 for true/false,
// 2003 for blanks and 2004 for choices. The explanation's own rows start at 3000 in each form.
bool vqTopicEditor::BuildExplanationSection(int order) {
    if (!m_pQuestion)
        return false;
    CLCLayout* header = AddRow(m_pSectionHeaderWithToggle, order, 0);
    auto* label = Find<CLCText>(header, "Label_15");
    m_pToggleButton = Find<CLCButton>(header, "Button_69");
    if (!label || !m_pToggleButton || !header->FindByName("Image_57") || !header->FindByName("Image_58"))
        return false;
    label->SetText(GetRscString("@hw_topic_resolve_alt"));
    m_pToggleButton->SetText(GetRscString("@hw_topic_open"));
    m_pToggleButton->event.SetHandler(this, event_selector(vqTopicEditor::OnToggleExplanationClicked), m_pToggleButton);
    m_pExplanationEdit = AddTextRow(kFirstExplanationOrder, "@hw_topic_ph_resolve", kMaxExplanationChars,
                                    m_pQuestion->GetExplanationText());
    if (!m_pExplanationEdit || !BindContentEditor(vqTopicObject::kExplanation, 3001, 3002))
        return false;
    // The section starts collapsed by playing one click, which relies on m_bExplanationExpanded
    // being true at this point. The call comes after the rows are added because the toggle walks
    // the cells already in the list.
    OnToggleExplanationClicked(vqEvents::kClicked, m_pToggleButton, nullptr, m_pToggleButton);
    return true;
}

void vqTopicEditor::SortAndLayout() {
    m_pList->listView->SortCells(CompareControlOrder);
    m_pList->Relayout(0);
}

// Keeps the node's visibility and its cell's hidden flag in step; an item without a cell gets the
// first alone.
void vqTopicEditor::SetItemShown(CCNode* item, bool shown) {
    item->setVisible(shown);
    if (vqListViewCellNodeData* data = m_pList->GetCellAt(m_pList->GetNodeIndex(item)))
        m_pList->listView->SetCellHidden(data, !shown);
}

void vqTopicEditor::SelectCount(int index) {
    if (index < 0 || index >= static_cast<int>(m_countBoxes.size()))
        return;
    const int count = AsInt(m_countBoxes[index]->getUserData());
    if (count <= 0)
        return;
    for (int i = 0; i < static_cast<int>(m_countBoxes.size()); ++i) {
        m_countBoxes[i]->SetChecked(i == index);
        ColourLabel(m_countBoxes[i], i == index ? kChosenCount : kGrey);
    }
    if (count <= static_cast<int>(m_optionBoxes.size())) {
        static_cast<vqTopicChoice*>(m_pQuestion)->optionCount = count;
        ShowOptionBoxes(count);
    }
}

void vqTopicEditor::ShowOptionBoxes(int count) {
    // Hidden boxes keep their state but are not read.
    for (int i = 0; i < static_cast<int>(m_optionBoxes.size()); ++i) {
        // Going from 4 options to 3 and back shows the fourth box with its old check, while at 3
        // ReadAnswer stops before it.
        m_optionBoxes[i]->setVisible(i < count);
        ColourLabel(m_optionBoxes[i], m_optionBoxes[i]->checked ? kWhite : kGrey);
    }
}

bool vqTopicEditor::OnOptionCountClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    SelectCount(AsInt(userData));
    return true;
}

bool vqTopicEditor::OnCorrectOptionClicked(int id, void*, void*, void* userData) {
    const int index = AsInt(userData);
    if (id != vqEvents::kClicked || index < 0 || index >= static_cast<int>(m_optionBoxes.size()))
        return false;
    CLCCheckButton* box = m_optionBoxes[index];
    // The click flips the box, so the last correct option can be unchecked too; ReadAnswer then
    // refuses the save.
    box->SetChecked(!box->checked);
    ColourLabel(box, box->checked ? kWhite : kGrey);
    // For single choice the loop also clears boxes hidden by a smaller count; one left checked
    // there would return as a second answer when the count grows again. Unchecking a box skips the
    // loop.
    for (int i = 0; m_nKind == vqTopicObject::kSingleChoice && box->checked && i < static_cast<int>(m_optionBoxes.size()); ++i) {
        if (i != index) {
            m_optionBoxes[i]->SetChecked(false);
            ColourLabel(m_optionBoxes[i], kGrey);
        }
    }
    return true;
}

bool vqTopicEditor::OnTrueFalseClicked(int id, void*, void*, void* userData) {
    const int index = AsInt(userData);
    if (id != vqEvents::kClicked || index < 0 || index >= static_cast<int>(m_trueFalseBoxes.size()))
        return false;
    for (int i = 0; i < static_cast<int>(m_trueFalseBoxes.size()); ++i)
        m_trueFalseBoxes[i]->SetChecked(i == index);
    return true;
}

// Serves the add button and the remove button of each blank, told apart by the row in userData.
// Adding beyond kMaxBlanks, or removing the last blank left, consumes the click without a change.
bool vqTopicEditor::OnBlankButtonClicked(int id, void*, void*, void* userData) {
    auto* row = static_cast<CLCLayout*>(userData);
    if (id != vqEvents::kClicked || !row)
        return false;
    const bool adding = row == m_pAddBlankRow;
    if (adding) {
        if (static_cast<int>(m_blankRows.size()) >= kMaxBlanks ||
            !AddBlankRow(static_cast<int>(m_blankRows.size()), 2001, std::string()))
            return true;
    } else {
        auto found = std::find(m_blankRows.begin(), m_blankRows.end(), row);
        if (m_blankRows.size() <= 1 || found == m_blankRows.end())
            return true;
        // The rows after the removed one are renumbered before it is erased, since erasing
        // invalidates the iterators. A row's old zero-based index is its new number: with four
        // blanks and the second removed, the row at index 2 goes from 3 to 2.
        for (auto later = found + 1; later != m_blankRows.end(); ++later) {
            const int number = static_cast<int>(later - m_blankRows.begin());
            (*later)->SetLayoutOrder((*later)->layoutOrder, number, 0);
            Find<CLCText>(*later, "Label_161")->SetText(std::to_string(number).c_str());
        }
        m_blankRows.erase(found);
        m_pList->listView->RemoveNode(row);
    }
    RefreshBlankButtons();
    SortAndLayout();
    static_cast<vqTopicFill*>(m_pQuestion)->blankCount = static_cast<int>(m_blankRows.size());
    // This comes after the layout, so that the end of the list already includes the new row.
    if (adding)
        m_pList->listView->ScrollToEnd(false);
    return true;
}

// A lone blank cannot be removed, so its button is hidden. Touching the first row is enough, as a
// lone row is the first, and its button comes back once a second one exists.
void vqTopicEditor::RefreshBlankButtons() {
    if (!m_blankRows.empty())
        m_blankRows.front()->FindByName("Button_59")->setVisible(m_blankRows.size() > 1);
    if (m_pAddBlankRow)
        SetItemShown(m_pAddBlankRow, static_cast<int>(m_blankRows.size()) < kMaxBlanks);
}

bool vqTopicEditor::OnToggleExplanationClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || !m_pToggleButton)
        return false;
    m_bExplanationExpanded = !m_bExplanationExpanded;
    for (int i = 0; i < m_pList->GetCellCount(); ++i) {
        auto* item = dynamic_cast<CLCBase*>(m_pList->GetItemAt(i));
        if (item && item->layoutOrder >= kFirstExplanationOrder)
            SetItemShown(item, m_bExplanationExpanded);
    }
    m_pToggleButton->SetText(GetRscString(m_bExplanationExpanded ? "@hw_topic_close" : "@hw_topic_open"));
    if (auto* header = dynamic_cast<CLCBase*>(m_pToggleButton->getParent())) {
        header->FindByName("Image_57")->setVisible(m_bExplanationExpanded);
        header->FindByName("Image_58")->setVisible(!m_bExplanationExpanded);
    }
    m_pList->Relayout(0);
    return true;
}

bool vqTopicEditor::OnContentEditorEvent(int id, void* p1, void*, void*) {
    auto* item = static_cast<CLCBase*>(p1);
    if (id == CMultiContentEdit::kEventItemBuilt && item && item->typeCode == kVideoControl)
        m_pList->Relayout(0);
    return false;
}

// Copies the answer widgets into a question of kind m_nKind, which the casts rely on. The target
// is m_pQuestion on a save and a probe when the form is compared on leaving. False means no usable
// answer, and nothing has then been written to the target.
bool vqTopicEditor::ReadAnswer(vqTopicObject* into, bool forSave) {
    switch (m_nKind) {
        case vqTopicObject::kTruefalse: {
            for (size_t i = 0; i < m_trueFalseBoxes.size(); ++i) {
                if (m_trueFalseBoxes[i]->checked) {
                    static_cast<vqTopicTruefalse*>(into)->correctIsTrue = i == 0;
                    return true;
                }
            }
            return false;
        }
        case vqTopicObject::kSingleChoice:
        case vqTopicObject::kMultiChoice: {
            // Read from m_pQuestion, as SelectCount writes it there; a probe has not been given
            // the count yet.
            const int count = static_cast<vqTopicChoice*>(m_pQuestion)->optionCount;
            std::vector<int> checked;
            for (int i = 0; i < count && i < static_cast<int>(m_optionBoxes.size()); ++i) {
                if (m_optionBoxes[i]->checked)
                    checked.push_back(i);
            }
            if (checked.empty())
                return false;
            auto* choice = static_cast<vqTopicChoice*>(into);
            choice->correctOptions = checked;
            choice->optionCount = count;
            return true;
        }
        case vqTopicObject::kFill: {
            std::vector<std::string> texts;
            // On a save one bad blank rejects the whole answer. The test for content comes first,
            // so a null text never reaches std::string. Without forSave the blanks are taken as
            // they are, empty ones included.
            for (CLCLayout* row : m_blankRows) {
                const char* text = Find<CLCEdit>(row, "TextField_162")->GetText();
                // A blank holding "|" would split in two where the blanks are joined.
                if (forSave && (!HasNonSpace(text) || std::string(text).find('|') != std::string::npos))
                    return false;
                texts.emplace_back(text ? text : "");
            }
            auto* fill = static_cast<vqTopicFill*>(into);
            fill->SetCorrectBlanks(texts);
            fill->blankCount = static_cast<int>(texts.size());
            return true;
        }
        default:
            return false;
    }
}

// Checks the form, moves it into m_pQuestion and lets go of the question, which stays in
// m_pQuestions. False leaves the form open and m_pQuestion set. True without a question means
// there was nothing to save.
bool vqTopicEditor::ValidateAndSave() {
    if (!m_pQuestion)
        return true;
    CMultiContentEdit* questionEditor = m_pQuestion->GetContentEditor(vqTopicObject::kQuestion, false);
    if (!HasNonSpace(m_pTitleEdit->GetText()) && (!questionEditor || questionEditor->IsEmpty())) {
        ShowCheckFailure();
        return false;
    }
    // These writes come before the answer check, so a refused save has already changed the
    // question. The next save writes them again, and OnDropConfirmed reloads an edited question
    // from the snapshot.
    m_pQuestion->SetQuestionText(m_pTitleEdit->GetContent());
    m_pQuestion->SetExplanationText(m_pExplanationEdit->GetContent());
    m_pQuestion->SaveEditorToDraft(vqTopicObject::kQuestion, false);
    CMultiContentEdit* explanationEditor = m_pQuestion->GetContentEditor(vqTopicObject::kExplanation, false);
    auto resolve = std::make_unique<vqJson>();
    // The object is released to the draft once it has been filled; without a draft, or if saving
    // fails, the unique_ptr still frees it.
    if (m_pQuestion->GetDraft() && explanationEditor->SaveToJson(resolve.get(), true))
        m_pQuestion->GetDraft()->setObject("resolve", resolve.release(), true);
    if (!ReadAnswer(m_pQuestion, true)) {
        ShowCheckFailure();
        return false;
    }
    for (int which : {vqTopicObject::kQuestion, vqTopicObject::kExplanation}) {
        vqJson content;
        CMultiContentEdit* editor = m_pQuestion->GetContentEditor(which, false);
        // SetContentJson is called for an empty editor too, with an object nothing was written to,
        // and not skipped as in BuildItemJsonText.
        if (!editor->IsEmpty())
            editor->SaveToJson(&content, false);
        m_pQuestion->SetContentJson(which, &content);
    }
    m_pQuestion->SaveToJson();
    ResetEditors(m_pQuestion);
    // The next BuildCommonSection removes the boxes and rows from the list, and the builders
    // append to these vectors, so old pointers must not remain.
    m_countBoxes.clear();
    m_optionBoxes.clear();
    m_trueFalseBoxes.clear();
    m_blankRows.clear();
    // Makes the click played by the next BuildExplanationSection collapse the section again.
    m_bExplanationExpanded = true;
    m_pQuestion = nullptr;
    return true;
}

void vqTopicEditor::ResetEditors(vqTopicObject* question) {
    question->GetContentEditor(vqTopicObject::kQuestion, true);
    question->GetContentEditor(vqTopicObject::kExplanation, true);
}

bool vqTopicEditor::OnControlEvent(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    switch (AsInt(userData)) {
        case kBack:
            OnBackClicked(nullptr, 0);
            break;
        case kContinue:
            if (ValidateAndSave())
                BuildSection();
            break;
        case kFinish:
            if (!ValidateAndSave())
                break;
            // The opener gets the edited question itself, or the whole array of new ones, before
            // the screen leaves.
            if (IsEditMode())
                event.Fire(kEventEdited, m_pQuestions->count() ? m_pQuestions->objectAtIndex(0) : nullptr, nullptr);
            else
                event.Fire(kEventNewQuestions, m_pQuestions, nullptr);
            PopScreen();
            break;
        default:
            break;
    }
    return true;
}

// Gives the form as JSON text for comparison: the widgets are read into a probe of the same kind,
// not into m_pQuestion, and the probe is serialised. A missing question, title field or
// explanation field gives an empty string, which OnBackClicked takes as changed.
std::string vqTopicEditor::BuildItemJsonText() {
    vqTopicObject* probe = m_pQuestion ? vqTopicObject::Create(m_nKind) : nullptr;
    if (!probe || !m_pTitleEdit || !m_pExplanationEdit)
        return std::string();
    probe->SetQuestionText(m_pQuestion->MergeLeadingTag(vqTopicObject::kQuestion, m_pTitleEdit->GetContent()));
    probe->SetExplanationText(m_pQuestion->MergeLeadingTag(vqTopicObject::kExplanation, m_pExplanationEdit->GetContent()));
    for (int which : {vqTopicObject::kQuestion, vqTopicObject::kExplanation}) {
        CMultiContentEdit* editor = m_pQuestion->GetContentEditor(which, false);
        vqJson content;
        if (!editor->IsEmpty() && editor->SaveToJson(&content, false))
            probe->SetContentJson(which, &content);
    }
    // The result is ignored, because a form without an answer still has to be compared.
    ReadAnswer(probe, false);
    vqJson* form = probe->SaveToJson();
    std::string text;
    return form && form->toString(&text) ? text : std::string();
}

// An edited question that serialises to the same text as the snapshot leaves at once. A new
// question asks every time, even with an untouched form.
void vqTopicEditor::OnBackClicked(CCObject*, int) {
    if (IsEditMode()) {
        const std::string now = BuildItemJsonText();
        std::string stored;
        if (!now.empty() && m_snapshot->toString(&stored) && now == stored) {
            PopScreen();
            return;
        }
    }
    GetDialogServices().ShowMsgBox("@hw_topic_msg_drop", nullptr, kMsgBoxOk | kMsgBoxCancel, this,
                                   msgbox_selector(vqTopicEditor::OnDropConfirmed));
}

void vqTopicEditor::OnDropConfirmed(int, int buttonId, void*, void*) {
    if (buttonId != kOkButton)
        return;
    if (IsEditMode()) {
        vqTopicObject* question = static_cast<vqTopicObject*>(m_pQuestions->count() ? m_pQuestions->objectAtIndex(0) : nullptr);
        if (question) {
            // Undoes what a refused save wrote into the question. The editors are reset before the
            // load, as in InitWith.
            ResetEditors(question);
            CLCContentOriginScope origin(question->OriginOf(vqTopicObject::kQuestion));
            question->LoadFromJson(m_snapshot.get());
        }
    } else if (m_pQuestions->count() > 1) {
        // m_pQuestion is the unfinished entry at the end of the array. With two saved and a third
        // begun the count is 3, the third is removed and the opener gets two. A first question
        // dropped unfinished gives a count of 1, and nothing is sent.
        if (m_pQuestion)
            m_pQuestions->removeLastObject();
        event.Fire(kEventNewQuestions, m_pQuestions, nullptr);
    }
    PopScreen();
}

// Works in two steps. Without a record it opens the library and notes that an answer is due; on
// the return onEnter calls TakeLibraryAnswer, which calls back with the record, and its questions
// go into m_pQuestions.
bool vqTopicEditor::ImportResource(const vqSelectedRsc* record) {
    if (!record) {
        m_bResourcePickPending = vqLibraryPick::Open(kHomeworkResourceKind);
        return m_bResourcePickPending;
    }
    return vqResourceQuestions::Import(*record, m_pQuestions);
}
