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

constexpr int kTextbookGrades = 16;
constexpr ccColor3B kCaptionColour = {128, 128, 128};
constexpr const char* kTestKinds[] = {"@test_type_preview", "@test_type_homework", "@test_type_section",
                                      "@test_type_chapter", "@test_type_midterm",  "@test_type_endterm",
                                      "@test_type_upgrade", "@test_type_other"};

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

CTestEdit::CTestEdit() : CRscItemsEdit(kType, kTexts) {}

CTestEdit::~CTestEdit() {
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
    AddAddButton("@test_edit_addproblem", event_selector(CRscItemsEdit::OnAddClicked));
    if (record)
        LoadRecord();
    PlaceAddButton(LastItemGroup());
    listView->ScrollToBeginning(false);
}

void CTestEdit::MakeFilings() {
    kpPicker = MakeTextbookPicker(kCategoryCourse, kKpSection);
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
    if (HasEmptyItem())
        return "@error_emptyhw_content";
    return nullptr;
}

bool CTestEdit::HasNothingToLose() const {
    return AreAllItemsEmpty();
}

bool CTestEdit::AddUploads(CUploadFiles* batch) {
    return AddItemUploads(batch);
}

std::string CTestEdit::ContentText() const {
    vqJson content;
    const std::string note = PlainText(noteEdit);
    if (!note.empty())
        content.setStdString("note", note);
    WriteItems(&content);
    std::string text;
    content.toString(&text);
    return text;
}

bool CTestEdit::FillForm(vqHttpParams* form) {
    if (!GradeCode(&sentGrades))
        return false;
    sentContent = ContentText();
    form->addInt("grade_code", sentGrades);
    AddNodeFields(form, IsTextbookFiling() ? static_cast<CLCSelectKPBase*>(kpPicker) : kpExtPicker);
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
    CopyNode(IsTextbookFiling() ? static_cast<CLCSelectKPBase*>(kpPicker) : kpExtPicker);
    record->grade_code = sentGrades;
    record->template_sub_type = SubType();
    record->title = PlainText(titleEdit);
    record->key_word = PlainText(keywordEdit);
    record->note = PlainText(noteEdit);
    record->content = sentContent;
}
