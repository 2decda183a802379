#include "features/teaching_resources/older/weike/CWeiKeEdit.h"

#include "app/public/CUploadFiles.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "features/teaching_resources/older/CRscInfo.h"
#include "features/teaching_resources/older/edit/vqRscGradeSwitch.h"
#include "features/teaching_resources/older/vqRscReviewer.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCSelectKP.h"
#include "ui/widgets/controls/CLCSelectKPExt.h"

#include <iterator>

using namespace cocos2d;

namespace {

constexpr int kPickerChanged = 3001;
constexpr int kPickerSectionChanged = 3003;
constexpr int kMaxLineLength = 128;
constexpr ccColor3B kCaptionColour = {128, 128, 128};

struct Choice {
    int value;
    const char* label;
};
constexpr Choice kKinds[] = {{1, "@weike_type_preview"},   {3, "@weike_type_kp"},
                             {4, "@weike_type_review"},    {2, "@weike_type_zuoye"},
                             {5, "@weike_type_zuoyetype"}, {6, "@weike_type_method"},
                             {99, "@weike_type_other"}};
constexpr Choice kScopes[] = {{1, "@rsc_edit_open_school"}, {3, "@rsc_edit_open_public"}};

const CRscTemplateEdit::Texts kTexts = {"@weike_edit_title", "@weike_edit_success", "@weike_modify_success",
                                        "@msg_aborthw"};

CLCSwitchs* MakeChoices(const char* caption, const Choice* first, const Choice* last, int selected,
                        float fontSize, float width) {
    CLCSwitchs* choices = CLCSwitchs::create();
    choices->InitSwitchs(true, width);
    choices->fontSize = fontSize;
    choices->SetCaption(caption, true, fontSize, kCaptionColour);
    for (const Choice* choice = first; choice != last; ++choice)
        choices->AddItem(choice->label, choice->value == selected, choice->value);
    return choices;
}

int SelectedValue(const CLCSwitchs* choices) {
    return choices->GetItemValue(std::max(0, choices->GetSelectedIndex()));
}

}  // namespace

CWeiKeEdit* CWeiKeEdit::create() {
    auto* screen = new CWeiKeEdit();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* CWeiKeEdit::scene() {
    CWeiKeEdit* screen = create();
    return screen ? CEasyScene::SceneHolding(screen) : nullptr;
}

CWeiKeEdit::CWeiKeEdit() : CRscItemsEdit(kType, kTexts) {
    canManageCategories = IsRscReviewer();
    buttonOrder = {kSend};
}

CWeiKeEdit::~CWeiKeEdit() {
    CC_SAFE_RELEASE(kpPicker);
    CC_SAFE_RELEASE(subTypeSwitch);
    CC_SAFE_RELEASE(kpExtPicker);
    CC_SAFE_RELEASE(gradeSwitch);
}

bool CWeiKeEdit::IsTextbookFiling() const {
    return Listed(kpPicker);
}

void CWeiKeEdit::BuildForm() {
    if (built)
        return;
    built = true;
    const bool textbook = !record || record->course < kCategoryThreshold;
    mainTypeSwitch = CLCSwitchs::create();
    mainTypeSwitch->InitSwitchs(true, mainSize.width);
    mainTypeSwitch->fontSize = FontSize();
    mainTypeSwitch->SetCaption("@weike_type_main", false, FontSize(), kCaptionColour);
    mainTypeSwitch->AddItem("@rsc_search_weike", textbook, 0);
    mainTypeSwitch->AddItem("@rsc_search_ext_weike", !textbook, 0);
    mainTypeSwitch->event.SetHandler(this, event_selector(CWeiKeEdit::OnMainTypeChanged), nullptr);
    AddRow(mainTypeSwitch, 0);
    MakeFilings();
    if (record) {
        // A record's mask of 0 stands for the first sixteen grades.
        (textbook ? kpGradeBits : extGradeBits) =
            record->grade_code == 0 ? vqRscGradeSwitch::kFirstSixteen : record->grade_code;
    }
    AddRow(gradeSwitch, 4);
    ShowTextbookFiling(textbook);
    if (!record) {
        OnKpEvent(kPickerChanged, nullptr, nullptr, nullptr);
        extGradeBits = vqRscGradeSwitch::kFirstSixteen;
    }
    MakeScopes();
    titleEdit = AddEdit("@test_edit_name", 6, false, kMaxLineLength);
    MakeVideo();
    keywordEdit = AddEdit("@rsc_edit_keywords", 8, false, kMaxLineLength);
    noteEdit = AddEdit("@rsc_edit_note", 9, true, 0);
    AddAddButton("@rsc_edit_addproblem", event_selector(CRscItemsEdit::OnAddClicked));
    if (record)
        LoadRecord();
    PlaceAddButton(LastItemGroup());
    listView->ScrollToBeginning(false);
}

void CWeiKeEdit::MakeFilings() {
    const bool textbookRecord = record && record->course < kCategoryThreshold;
    kpPicker = MakeTextbookPicker(kCategoryThreshold, kKpSection);
    kpPicker->event.SetHandler(this, event_selector(CWeiKeEdit::OnKpEvent), nullptr);
    subTypeSwitch =
        MakeChoices("@weike_type_name", std::begin(kKinds), std::end(kKinds),
                    record ? record->template_sub_type : kHomeworkKind, FontSize(), mainSize.width);
    subTypeSwitch->retain();
    const bool categoryRecord = record && !textbookRecord;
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
    gradeSwitch = vqRscGradeSwitch::Create(0, FontSize(), mainSize.width);
    gradeSwitch->retain();
    gradeSwitch->event.SetHandler(this, event_selector(CWeiKeEdit::OnGradeChanged), nullptr);
}

void CWeiKeEdit::MakeScopes() {
    openSwitch = MakeChoices("@rsc_edit_open", std::begin(kScopes), std::end(kScopes),
                             record ? record->tag_open : kPublicScope, FontSize(), mainSize.width);
    AddRow(openSwitch, 5);
}

void CWeiKeEdit::MakeVideo() {
    video = CLCVideo::create();
    video->editable = true;
    vqJson summary;
    vqJson* stored = record && !record->summary.empty() && summary.parse(record->summary.c_str())
                         ? summary.getObject("video", false)
                         : nullptr;
    const bool loaded = stored && video->InitFromJson(stored, mainSize.width);
    video->SetCaption("@weike_edit_src", true, FontSize(), kCaptionColour);
    if (!loaded)
        video->ResetBeforeInit();
    AddRow(video, 7);
}

int& CWeiKeEdit::KeptGrades() {
    return IsTextbookFiling() ? kpGradeBits : extGradeBits;
}

void CWeiKeEdit::ShowTextbookFiling(bool textbook) {
    if (textbook == IsTextbookFiling() && (Listed(kpPicker) || Listed(kpExtPicker)))
        return;
    for (CCNode* row : {static_cast<CCNode*>(kpPicker), static_cast<CCNode*>(subTypeSwitch),
                        static_cast<CCNode*>(kpExtPicker)}) {
        if (Listed(row))
            listView->RemoveNode(row);
    }
    if (textbook) {
        AddRow(kpPicker, 1);
        AddRow(subTypeSwitch, 2);
    } else {
        AddRow(kpExtPicker, 3);
    }
    const int kept = KeptGrades();
    // A filing whose grades were never set shows the first sixteen.
    vqRscGradeSwitch::SelectBits(gradeSwitch, kept < 0 ? vqRscGradeSwitch::kFirstSixteen : kept);
    gradeSwitch->Build();
    mainTypeSwitch->SetItemSelected(textbook ? 0 : 1, true);
    Relayout();
}

bool CWeiKeEdit::OnMainTypeChanged(int id, void*, void*, void*) {
    if (id != CLCSwitchs::kEventChanged)
        return false;
    ShowTextbookFiling(mainTypeSwitch->GetSelectedIndex() == 0);
    return true;
}

bool CWeiKeEdit::OnKpEvent(int id, void*, void*, void*) {
    if ((id != kPickerChanged && id != kPickerSectionChanged) || !IsTextbookFiling())
        return true;
    // The book's or school stage's grades replace the first sixteen; 201 to 209 stay as chosen.
    const int upper = vqRscGradeSwitch::SelectedBits(gradeSwitch) & vqRscGradeSwitch::kUpperGrades;
    const int bits = (kpPicker->GetGradeMask() & vqRscGradeSwitch::kFirstSixteen) | upper;
    vqRscGradeSwitch::SelectBits(gradeSwitch, bits);
    gradeSwitch->Build();
    kpGradeBits = bits;
    Relayout();
    return true;
}

bool CWeiKeEdit::OnGradeChanged(int id, void*, void*, void*) {
    if (id != CLCSwitchs::kEventChanged)
        return false;
    KeptGrades() = vqRscGradeSwitch::SelectedBits(gradeSwitch);
    return true;
}

int CWeiKeEdit::SubType() const {
    return IsTextbookFiling() ? SelectedValue(subTypeSwitch) : 0;
}

int CWeiKeEdit::Scope() const {
    return SelectedValue(openSwitch);
}

const char* CWeiKeEdit::CheckForm() {
    int grades = 0;
    if (IsTextbookFiling() && NoNode(kpPicker))
        return "@test_edit_nokp";
    if (!IsTextbookFiling() && kpExtPicker->versionId <= 0)
        return "@test_edit_nokpext";
    if (PlainText(titleEdit).empty())
        return "@weike_edit_noname";
    if (!vqRscGradeSwitch::ReadMask(gradeSwitch, &grades))
        return "@rsc_edit_nograde";
    if (video->IsEmpty())
        return "@weike_edit_novideo";
    if (HasEmptyItem())
        return "@error_emptyhw_content";
    return nullptr;
}

bool CWeiKeEdit::HasNothingToLose() const {
    return video->IsEmpty() && AreAllItemsEmpty();
}

bool CWeiKeEdit::AddUploads(CUploadFiles* batch) {
    // The video control says itself why it refuses its files.
    return video->AddUploadFiles(batch) && AddItemUploads(batch);
}

bool CWeiKeEdit::FillForm(vqHttpParams* form) {
    if (!vqRscGradeSwitch::ReadMask(gradeSwitch, &sentGrades))
        return false;
    vqJson summary;
    video->SaveToJson(&summary, "video");
    vqJson* videoJson = summary.getObject("video", false);
    sentVideoId = videoJson ? videoJson->getString("rsc", "") : "";
    summary.toString(&sentSummary);
    vqJson content;
    const std::string note = PlainText(noteEdit);
    if (!note.empty())
        content.setStdString("note", note);
    const int written = items.empty() ? 0 : WriteItems(&content);
    content.toString(&sentContent);
    sentScope = Scope();
    form->addInt("grade_code", sentGrades);
    AddNodeFields(form, IsTextbookFiling() ? static_cast<CLCSelectKPBase*>(kpPicker) : kpExtPicker);
    form->addInt("template_type", kType);
    form->addInt("template_sub_type", SubType());
    form->add("title", PlainText(titleEdit).c_str());
    if (!PlainText(keywordEdit).empty())
        form->add("key_word", PlainText(keywordEdit).c_str());
    form->add("video_id", sentVideoId.c_str());
    form->addInt("tag_open", sentScope);
    form->add("summary", sentSummary.c_str());
    if (written > 0)
        form->addInt("problem_cnt", written);
    form->add("content", sentContent.c_str());
    return true;
}

void CWeiKeEdit::Saved() {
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
    // The record holds what the service now holds, so a second edit starts from it.
    record->summary = sentSummary;
    record->video_id = sentVideoId;
    record->tag_open = sentScope;
}
