/*
 * Builds and saves the form of a test that is filed either under a textbook node with a test kind
 * or under a category with grades. StartForm builds the form at once or opens the explanation
 * first, whose callback builds it. Both pairs of filing rows exist from then on, and
 * ShowTextbookFiling swaps them in the list. On sending, FillForm keeps the grades and content it
 * used, and Saved hands them to the base class, so Saved depends on FillForm having run.
 */
#include "features/teaching_resources/older/test/CTestEdit.h"

#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/ui/Widget.h"
#include "features/teaching_resources/older/CRscInfo.h"
#include "features/teaching_resources/older/edit/vqRscGradeSwitch.h"
#include "features/teaching_resources/older/test/vqRscExplanation.h"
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

#include <iterator>

using namespace cocos2d;

namespace {

constexpr int kTextbookGrades = 16;
constexpr CRscItemsEdit::Choice kTestKinds[] = {{1, "@test_type_preview"}, {2, "@test_type_homework"},
                                                {3, "@test_type_section"}, {4, "@test_type_chapter"},
                                                {5, "@test_type_midterm"}, {6, "@test_type_endterm"},
                                                {7, "@test_type_upgrade"}, {8, "@test_type_other"}};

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

CTestEdit::CTestEdit() : CRscItemsEdit(kType, kTexts, kCategoryCourse) {}

CTestEdit::~CTestEdit() {
    CC_SAFE_RELEASE(explanation);
}

bool CTestEdit::init() {
    buttonOrder = {kMore, kSend};
    if (!CRscTemplateEdit::init())
        return false;
    // The callback is the way to the form when StartForm opens the explanation instead of building
    // directly. It captures this screen, so it must not be called after the screen is gone.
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
    // Touch callbacks come for several phases; acting on the end alone opens the explanation once
    // per tap.
    if (event != ui::TOUCH_EVENT_ENDED)
        return;
    // The active text editor is detached before the explanation opens over the form.
    vqDetachActiveEditor();
    explanation->Open();
}

void CTestEdit::BuildForm() {
    // Both StartForm and the explanation's callback lead here, and the more button can open the
    // explanation again. Without this guard, a second call would create and add all rows twice.
    if (built)
        return;
    built = true;
    MakeFilingSwitch("@test_type_main", "@test_type_hw", "@test_type_notice");
    MakeFilingPickers("@test_type_name", std::begin(kTestKinds), std::end(kTestKinds));
    const bool categoryRecord = !TextbookRecord();
    // Only a record filed under a category brings its grades along; otherwise the switch starts
    // with 0.
    gradeSwitch = vqRscGradeSwitch::Create(categoryRecord ? record->grade_code : 0, FontSize(),
                                           mainSize.width, kTextbookGrades);
    // The switch may be out of the list while the textbook filing is shown, so it needs a
    // reference that does not depend on being listed.
    gradeSwitch->retain();
    // Needs both pickers and both switches, so it comes after all of them are made.
    ShowTextbookFiling(TextbookRecord());
    titleEdit = AddEdit("@test_edit_name", 5, false, 0);
    keywordEdit = AddEdit("@rsc_edit_keywords", 6, false, 0);
    noteEdit = AddEdit("@rsc_edit_note", 7, true, 0);
    AddAddButton("@test_edit_addproblem", event_selector(CRscItemsEdit::OnAddClicked));
    if (record)
        LoadRecord();
    // Placed after loading, so the button goes behind the last item of an existing record.
    PlaceAddButton(LastItemGroup());
    listView->ScrollToBeginning(false);
}

// Can be called again with the same value: rows are removed only if listed and added only if not.
void CTestEdit::ShowTextbookFiling(bool textbook) {
    // The two pickers have different pointer types, so one is cast to the common base for the
    // conditional to compile.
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
    // Keeps the filing switch in step with the rows: item 0 is the textbook, item 1 the category.
    mainTypeSwitch->SetItemSelected(textbook ? 0 : 1, true);
    Relayout();
}

// Gives the grades to send and returns false when they cannot be read. A textbook filing has no
// grades, so it yields 0 and cannot fail.
bool CTestEdit::GradeCode(int* code) const {
    if (IsTextbookFiling()) {
        *code = 0;
        return true;
    }
    return vqRscGradeSwitch::ReadMaskKeeping(gradeSwitch, record ? record->grade_code : 0, code);
}

const char* CTestEdit::CheckForm() {
    int grades = 0;
    // The filing is checked first, then grades, then items; the first failure decides the message.
    if (const char* failed = CheckFiling("@test_edit_noname"))
        return failed;
    if (!GradeCode(&grades))
        return "@rsc_edit_nograde";
    // Having no items at all is told apart from having an unfilled one, as each has its own
    // message.
    if (items.empty())
        return "@test_edit_empty";
    if (HasEmptyItem())
        return "@error_emptyhw_content";
    return nullptr;
}

bool CTestEdit::HasNothingToLose() const {
    return AreAllItemsEmpty();
}

CRscTemplateEdit::Queueing CTestEdit::AddUploads(CUploadFiles* batch) {
    return AddItemUploads(batch) ? Queueing::kQueued : Queueing::kFailed;
}

std::string CTestEdit::ContentText() const {
    vqJson content;
    const std::string note = PlainText(noteEdit);
    // An empty note is left out of the content altogether.
    if (!note.empty())
        content.setStdString("note", note);
    WriteItems(&content);
    std::string text;
    content.toString(&text);
    return text;
}

bool CTestEdit::FillForm(vqHttpParams* form) {
    // Grades and content are stored as sent, so Saved records these values even if the form has
    // changed in the meantime.
    if (!GradeCode(&sentGrades))
        return false;
    sentContent = ContentText();
    AddFiledFields(form, sentGrades);
    form->add("content", sentContent.c_str());
    return true;
}

void CTestEdit::Saved() {
    KeepFiled(sentGrades, sentContent);
}
