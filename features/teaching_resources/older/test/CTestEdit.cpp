#include "features/teaching_resources/older/test/CTestEdit.h"

#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/ui/Widget.h"
#include "features/teaching_resources/edit/CHWCBase.h"
#include "features/teaching_resources/home/vqRscSavedNode.h"
#include "features/teaching_resources/older/CRscInfo.h"
#include "features/teaching_resources/older/edit/vqRscGradeSwitch.h"
#include "features/teaching_resources/older/test/vqRscExplanation.h"
#include "features/teaching_resources/older/vqRscReviewer.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqActiveEditor.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/controls/CLCSelectKP.h"
#include "ui/widgets/controls/CLCSelectKPExt.h"
#include "ui/widgets/popups/CLabelSelect.h"
#include "ui/widgets/popups/CNodeSelect.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr int kTapped = 2001;
constexpr int kTextbookGrades = 16;
constexpr ccColor3B kCaptionColour = {128, 128, 128};
constexpr ccColor3B kMenuFill = {15, 132, 126};
constexpr const char* kLevelFields[] = {"course", "book_version", "node_vol", "node_unit", "node_section"};

struct ItemKind {
    int itemType;
    CHWCBase::Editor editor;
    const char* label;
};
constexpr ItemKind kItemKinds[] = {{1, CHWCBase::Editor::Notice, "@hw_edit_add_notice"},
                                   {2, CHWCBase::Editor::Upload, "@hw_edit_add_upload"},
                                   {3, CHWCBase::Editor::Judge, "@hw_edit_add_judge"},
                                   {4, CHWCBase::Editor::Select, "@hw_edit_add_select"},
                                   {5, CHWCBase::Editor::MultiSelect, "@hw_edit_add_multiselect"},
                                   {6, CHWCBase::Editor::Fill, "@hw_edit_add_fill"}};
constexpr const char* kTestKinds[] = {"@test_type_preview", "@test_type_homework", "@test_type_section",
                                      "@test_type_chapter", "@test_type_midterm",  "@test_type_endterm",
                                      "@test_type_upgrade", "@test_type_other"};

std::string PlainText(CLCEdit* edit) {
    const char* text = edit->GetText();
    return text ? text : "";
}

// A picker's node: all levels, -1 for none.
vqRscSavedNode::Ids NodeOf(CLCSelectKPBase* picker) {
    vqRscSavedNode::Ids ids{};
    for (int level = 0; level < vqRscSavedNode::kLevels; ++level)
        ids[static_cast<size_t>(level)] = picker->LevelId(level);
    return ids;
}

bool NoNode(CLCSelectKPBase* picker) {
    const vqRscSavedNode::Ids ids = NodeOf(picker);
    return std::all_of(ids.begin(), ids.end(), [](int id) { return id < 0; });
}

const CRscTemplateEdit::Texts kTexts = {"@test_edit_title", "@test_edit_success", "@test_modify_success",
                                        "@msg_aborthw"};

}  // namespace

CTestEdit* CTestEdit::create() {
    auto* screen = new CTestEdit();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* CTestEdit::scene() {
    CTestEdit* screen = create();
    return screen ? CEasyScene::SceneHolding(screen) : nullptr;
}

CTestEdit::CTestEdit() : CRscTemplateEdit(kType, kTexts) {}

CTestEdit::~CTestEdit() {
    for (CHWCBase* item : items)
        item->release();
    CC_SAFE_RELEASE(kpPicker);
    CC_SAFE_RELEASE(subTypeSwitch);
    CC_SAFE_RELEASE(kpExtPicker);
    CC_SAFE_RELEASE(gradeSwitch);
    CC_SAFE_RELEASE(explanation);
}

bool CTestEdit::init() {
    canManageCategories = IsRscReviewer();
    buttonOrder = {kMore, kSend};
    if (!CRscTemplateEdit::init())
        return false;
    explanation = vqRscExplanation::create(kExplainApp, kExplainSub, "testedit", [this] { BuildForm(); });
    explanation->retain();
    return true;
}

void CTestEdit::StartForm() {
    if (explanation->IsSilenced())
        BuildForm();
    else
        explanation->Open();
}

void CTestEdit::OnMoreButton(CCObject*, int event) {
    if (event != ui::TOUCH_EVENT_ENDED)
        return;
    vqDetachActiveEditor();
    explanation->Open();
}

bool CTestEdit::IsTextbookFiling() const {
    return Listed(kpPicker);
}

bool CTestEdit::Listed(CCNode* row) const {
    return row && listView->GetNodeIndex(row) >= 0;
}

void CTestEdit::AddRow(CCNode* row, int position) {
    if (auto* control = CLCBase::AsControl(row)) {
        control->SetLayoutOrder(0, position, 0);
        control->Build();
    }
    listView->AddNode(row);
}

void CTestEdit::BuildForm() {
    if (built)
        return;
    built = true;
    const bool textbook = !record || record->course < kCategoryCourse;
    mainTypeSwitch = CLCSwitchs::create();
    mainTypeSwitch->InitSwitchs(true, mainSize.width);
    mainTypeSwitch->fontSize = FontSize();
    mainTypeSwitch->SetCaption("@test_type_main", false, FontSize(), kCaptionColour);
    mainTypeSwitch->AddItem("@test_type_hw", textbook, 0);
    mainTypeSwitch->AddItem("@test_type_notice", !textbook, 0);
    mainTypeSwitch->event.SetHandler(this, event_selector(CTestEdit::OnMainTypeChanged), nullptr);
    AddRow(mainTypeSwitch, 0);
    MakeFilings();
    ShowTextbookFiling(textbook);
    titleEdit = AddEdit("@test_edit_name", 5, false, 0);
    keywordEdit = AddEdit("@rsc_edit_keywords", 6, false, 0);
    noteEdit = AddEdit("@rsc_edit_note", 7, true, 0);
    AddAddButton("@test_edit_addproblem", event_selector(CTestEdit::OnAddClicked));
    if (record) {
        vqJson content;
        content.parse(record->content.c_str());
        const std::string note = record->note.empty() ? content.getString("note", "") : record->note;
        for (const auto& [edit, text] : {std::pair{titleEdit, record->title}, std::pair{noteEdit, note},
                                         std::pair{keywordEdit, record->key_word}}) {
            if (!text.empty())
                edit->SetPlainText(text);
        }
        std::vector<vqJsonNode*>* loaded = content.getArray("item_array");
        for (vqJsonNode* node : loaded ? *loaded : std::vector<vqJsonNode*>{}) {
            if (vqJson* item = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr)
                MakeItem(item->getInt("item_type", 0), item);
        }
    }
    PlaceAddButton(LastItemGroup());
    listView->ScrollToBeginning(false);
}

void CTestEdit::MakeFilings() {
    const bool textbookRecord = record && record->course < kCategoryCourse;
    kpPicker = CLCSelectKP::create();
    kpPicker->retain();
    kpPicker->editable = true;
    const vqRscSavedNode::Ids ids =
        textbookRecord ? vqRscSavedNode::Ids{record->course, record->book_version, record->node_vol,
                                             record->node_unit, record->node_section}
                       : vqRscSavedNode::Read(kKpSection);
    for (int level = 0; level < vqRscSavedNode::kLevels; ++level)
        kpPicker->LevelId(level) = ids[static_cast<size_t>(level)];
    kpPicker->Setup(nullptr, FontSize(), mainSize.width);
    kpPicker->SetCaption("@lc_kp_title", true, FontSize(), kCaptionColour);
    subTypeSwitch = CLCSwitchs::create();
    subTypeSwitch->retain();
    subTypeSwitch->InitSwitchs(true, mainSize.width);
    subTypeSwitch->fontSize = FontSize();
    subTypeSwitch->SetCaption("@test_type_name", true, FontSize(), kCaptionColour);
    const int kind = record ? record->template_sub_type : kHomeworkKind;
    for (int value = 1; value <= static_cast<int>(std::size(kTestKinds)); ++value)
        subTypeSwitch->AddItem(kTestKinds[value - 1], value == kind, value);
    const bool categoryRecord = record && record->course >= kCategoryCourse;
    kpExtPicker = CLCSelectKPExt::create();
    kpExtPicker->retain();
    kpExtPicker->editable = true;
    kpExtPicker->manage = canManageCategories;
    kpExtPicker->courseId = kCategoryCourse;
    kpExtPicker->Setup(categoryRecord ? nullptr : kKpExtSection, FontSize(), mainSize.width);
    if (categoryRecord) {
        kpExtPicker->versionId = record->book_version;
        kpExtPicker->volumeId = record->node_vol;
        kpExtPicker->chapterId = record->node_unit;
        kpExtPicker->sectionId = record->node_section;
    }
    gradeSwitch = vqRscGradeSwitch::Create(categoryRecord ? record->grade_code : 0, FontSize(),
                                           mainSize.width, kTextbookGrades);
    gradeSwitch->retain();
}

void CTestEdit::ShowTextbookFiling(bool textbook) {
    CLCBase* shown[] = {textbook ? static_cast<CLCBase*>(kpPicker) : kpExtPicker,
                        textbook ? subTypeSwitch : gradeSwitch};
    CLCBase* hidden[] = {textbook ? static_cast<CLCBase*>(kpExtPicker) : kpPicker,
                         textbook ? gradeSwitch : subTypeSwitch};
    for (CLCBase* row : hidden) {
        if (Listed(row))
            listView->RemoveNode(row);
    }
    for (int i = 0; i < 2; ++i) {
        if (!Listed(shown[i]))
            AddRow(shown[i], (textbook ? 1 : 3) + i);
    }
    mainTypeSwitch->SetItemSelected(textbook ? 0 : 1, true);
    Relayout();
}

bool CTestEdit::MakeItem(int itemType, vqJson* item) {
    const ItemKind* kind = std::find_if(std::begin(kItemKinds), std::end(kItemKinds),
                                        [itemType](const ItemKind& k) { return k.itemType == itemType; });
    if (kind == std::end(kItemKinds))
        return false;
    CHWCBase* editor = CHWCBase::Create(kind->editor, itemType);
    if (!editor || !editor->Init(listView, nextItemOrder, item))
        return false;
    ++nextItemOrder;
    editor->onEvent = [this](int event, CHWCBase* which) { OnItemEvent(event, which); };
    editor->retain();
    items.push_back(editor);
    editor->Show(true);
    return true;
}

bool CTestEdit::AddItem(int itemType) {
    if (!MakeItem(itemType, nullptr))
        return false;
    PlaceAddButton(LastItemGroup());
    listView->ScrollToEnd(false);
    return true;
}

void CTestEdit::OnItemEvent(int event, CHWCBase* item) {
    auto found = std::find(items.begin(), items.end(), item);
    if (event != CHWCBase::kEventDelete || found == items.end())
        return;
    // Only the item's own rows go, whatever group the rows after it have.
    item->Show(false);
    items.erase(found);
    item->release();
    PlaceAddButton(LastItemGroup());
}

int CTestEdit::LastItemGroup() const {
    int last = 0;
    for (CHWCBase* item : items)
        last = std::max(last, item->GetOrder());
    return last;
}

bool CTestEdit::OnAddClicked(int id, void*, void*, void*) {
    if (id != kTapped && id != CLCBase::kEventClick)
        return false;
    CLabelSelect* menu = CLabelSelect::create();
    for (const ItemKind& kind : kItemKinds)
        menu->AddLabel(kind.label, kind.itemType);
    menu->SetHandlerRetained(this, event_selector(CTestEdit::OnAddKindChosen), nullptr);
    menu->Show(addButton, kMenuFill, 255);
    return true;
}

bool CTestEdit::OnAddKindChosen(int id, void* p1, void*, void*) {
    auto* menu = static_cast<CNodeSelect*>(p1);
    const int index = menu ? menu->GetSelectedIndex() : -1;
    if (id == CNodeSelect::kChosen && index >= 0 && index < static_cast<int>(std::size(kItemKinds)))
        AddItem(kItemKinds[index].itemType);
    return true;
}

bool CTestEdit::OnMainTypeChanged(int id, void*, void*, void*) {
    if (id != CLCSwitchs::kEventChanged)
        return false;
    ShowTextbookFiling(mainTypeSwitch->GetSelectedIndex() == 0);
    return true;
}

bool CTestEdit::GradeCode(int* code) const {
    if (IsTextbookFiling()) {
        *code = 0;
        return true;
    }
    return vqRscGradeSwitch::ReadMaskKeeping(gradeSwitch, record ? record->grade_code : 0, code);
}

int CTestEdit::SubType() const {
    if (!IsTextbookFiling())
        return 0;
    const int selected = std::max(0, subTypeSwitch->GetSelectedIndex());
    return subTypeSwitch->GetItemValue(selected);
}

const char* CTestEdit::CheckForm() {
    int grades = 0;
    if (IsTextbookFiling() && NoNode(kpPicker))
        return "@test_edit_nokp";
    if (!IsTextbookFiling() && kpExtPicker->versionId <= 0)
        return "@test_edit_nokpext";
    if (PlainText(titleEdit).empty())
        return "@test_edit_noname";
    if (!GradeCode(&grades))
        return "@rsc_edit_nograde";
    if (items.empty())
        return "@test_edit_empty";
    if (std::any_of(items.begin(), items.end(), [](CHWCBase* item) { return item->CheckItems(); }))
        return "@error_emptyhw_content";
    return nullptr;
}

bool CTestEdit::HasNothingToLose() const {
    return std::all_of(items.begin(), items.end(), [](CHWCBase* item) { return item->CheckItems(); });
}

bool CTestEdit::AddUploads(CUploadFiles* batch) {
    return std::all_of(items.begin(), items.end(),
                       [batch](CHWCBase* item) { return item->AddUploads(batch); });
}

std::string CTestEdit::ContentText() const {
    vqJson content;
    const std::string note = PlainText(noteEdit);
    if (!note.empty())
        content.setStdString("note", note);
    content.setEmptyArray("item_array");
    int priority = 0;
    for (CHWCBase* item : items) {
        auto* written = new vqJson();
        if (!item->SaveToJson(written)) {
            delete written;
            continue;
        }
        written->setInt("priority", priority++);
        content.appendObjectToArray("item_array", written, true);
    }
    std::string text;
    content.toString(&text);
    return text;
}

bool CTestEdit::FillForm(vqHttpParams* form) {
    if (!GradeCode(&sentGrades))
        return false;
    sentContent = ContentText();
    form->addInt("grade_code", sentGrades);
    CLCSelectKPBase* picker = IsTextbookFiling() ? static_cast<CLCSelectKPBase*>(kpPicker) : kpExtPicker;
    for (int level = CLCSelectKPBase::kCourse; level <= CLCSelectKPBase::kSection; ++level) {
        if (picker->LevelId(level) >= 0)
            form->addInt(kLevelFields[level], picker->LevelId(level));
    }
    form->addInt("template_type", kType);
    form->addInt("template_sub_type", SubType());
    form->add("title", PlainText(titleEdit).c_str());
    if (!PlainText(keywordEdit).empty())
        form->add("key_word", PlainText(keywordEdit).c_str());
    form->add("content", sentContent.c_str());
    return true;
}

void CTestEdit::Saved() {
    if (IsTextbookFiling() && !record)
        vqRscSavedNode::Write(kKpSection, NodeOf(kpPicker));
    if (!record)
        return;
    CLCSelectKPBase* picker = IsTextbookFiling() ? static_cast<CLCSelectKPBase*>(kpPicker) : kpExtPicker;
    const vqRscSavedNode::Ids ids = NodeOf(picker);
    record->course = ids[0];
    record->book_version = ids[1];
    record->node_vol = ids[2];
    record->node_unit = ids[3];
    record->node_section = ids[4];
    record->grade_code = sentGrades;
    record->template_sub_type = SubType();
    record->title = PlainText(titleEdit);
    record->key_word = PlainText(keywordEdit);
    record->note = PlainText(noteEdit);
    record->content = sentContent;
}
