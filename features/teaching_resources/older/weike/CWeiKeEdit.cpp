/*
 * Builds, checks and sends the form of a lecture made of one video and optional items. BuildForm
 * makes the rows once and fills them from the record, if there is one. Picker and switch events
 * then keep two grade masks up to date, one per filing, and ShowTextbookFiling swaps the rows and
 * shows the mask that belongs to them. FillForm stores what it sends in the sent fields, and Saved
 * copies those into the record, so Saved relies on a FillForm before it.
 */
#include "features/teaching_resources/older/weike/CWeiKeEdit.h"

#include "app/public/CUploadFiles.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "features/teaching_resources/older/CRscInfo.h"
#include "features/teaching_resources/older/edit/vqRscGradeSwitch.h"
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

// The values do not follow the order of the entries: 2 stands fourth and 99 last. A kind has to be
// told by its value, not by its position.
constexpr CRscItemsEdit::Choice kKinds[] = {{1, "@weike_type_preview"},   {3, "@weike_type_kp"},
                                            {4, "@weike_type_review"},    {2, "@weike_type_zuoye"},
                                            {5, "@weike_type_zuoyetype"}, {6, "@weike_type_method"},
                                            {99, "@weike_type_other"}};
constexpr CRscItemsEdit::Choice kScopes[] = {{1, "@rsc_edit_open_school"}, {3, "@rsc_edit_open_public"}};

const CRscTemplateEdit::Texts kTexts = {"@weike_edit_title", "@weike_edit_success", "@weike_modify_success",
                                        "@msg_aborthw"};

}  // namespace

CWeiKeEdit* CWeiKeEdit::create() {
    auto* screen = new CWeiKeEdit();
    if (!screen->init()) {
        // The pool does not hold the screen yet, so a failed init has to give up the creating
        // reference here.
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

CWeiKeEdit::CWeiKeEdit() : CRscItemsEdit(kType, kTexts, kCategoryCourse) {
    buttonOrder = {kSend};
}

CWeiKeEdit::~CWeiKeEdit() = default;

void CWeiKeEdit::BuildForm() {
    // A second run would make every control again and list the rows twice.
    if (built)
        return;
    built = true;
    const bool textbook = TextbookRecord();
    MakeFilingSwitch("@weike_type_main", "@rsc_search_weike", "@rsc_search_ext_weike");
    MakeFilings();
    // Only the mask of the record's own filing is set. The other stays at -1, which
    // ShowTextbookFiling reads as never set.
    if (record) {
        // A record's mask of 0 stands for the first sixteen grades.
        (textbook ? kpGradeBits : extGradeBits) =
            record->grade_code == 0 ? vqRscGradeSwitch::kFirstSixteen : record->grade_code;
    }
    // The number is the row's place in the form, not the order of the calls: the grades take place
    // 4 before the rows for 1 to 3 are added.
    AddRow(gradeSwitch, 4);
    ShowTextbookFiling(textbook);
    if (!record) {
        // A new lecture has had no picker event yet, so the handler is called by hand to take over
        // the picker's grades. It does nothing unless the textbook filing is shown.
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
    MakeFilingPickers("@weike_type_name", std::begin(kKinds), std::end(kKinds));
    // Has to follow MakeFilingPickers, which provides the picker.
    kpPicker->event.SetHandler(this, event_selector(CWeiKeEdit::OnKpEvent), nullptr);
    gradeSwitch = vqRscGradeSwitch::Create(0, FontSize(), mainSize.width);
    gradeSwitch->retain();
    gradeSwitch->event.SetHandler(this, event_selector(CWeiKeEdit::OnGradeChanged), nullptr);
}

void CWeiKeEdit::MakeScopes() {
    // A new lecture starts with the public scope (3); a record shows its own.
    openSwitch = MakeChoices("@rsc_edit_open", std::begin(kScopes), std::end(kScopes),
                             record ? record->tag_open : kPublicScope, FontSize(), mainSize.width);
    AddRow(openSwitch, 5);
}

void CWeiKeEdit::MakeVideo() {
    video = CLCVideo::create();
    video->editable = true;
    vqJson summary;
    // An empty summary is not parsed at all. The result points into the local summary, which
    // therefore has to outlive the InitFromJson call below.
    vqJson* stored = record && !record->summary.empty() && summary.parse(record->summary.c_str())
                         ? summary.getObject("video", false)
                         : nullptr;
    const bool loaded = stored && video->InitFromJson(stored, mainSize.width);
    video->SetCaption("@weike_edit_src", true, FontSize(), kCaptionColour);
    // Needed both when nothing was stored and when the stored video could not be read; the row is
    // then an empty one to be filled.
    if (!loaded)
        video->ResetBeforeInit();
    AddRow(video, 7);
}

// Returns a reference so that OnGradeChanged can store through it into the mask of the filing on
// show.
int& CWeiKeEdit::KeptGrades() {
    return IsTextbookFiling() ? kpGradeBits : extGradeBits;
}

void CWeiKeEdit::ShowTextbookFiling(bool textbook) {
    // Being on the right filing is not enough to stop here: on the first call neither picker is
    // listed yet, and the rows still have to be added.
    if (textbook == IsTextbookFiling() && (Listed(kpPicker) || Listed(kpExtPicker)))
        return;
    for (CCNode* row : {static_cast<CCNode*>(kpPicker), static_cast<CCNode*>(subTypeSwitch),
                        static_cast<CCNode*>(kpExtPicker)}) {
        // The loop covers the rows of both filings, so it meets some that are not in the list.
        if (Listed(row))
            listView->RemoveNode(row);
    }
    if (textbook) {
        AddRow(kpPicker, 1);
        AddRow(subTypeSwitch, 2);
    } else {
        AddRow(kpExtPicker, 3);
    }
    // A kept 0 is a choice of no grades and is shown as such; only a negative mask counts as never
    // set.
    const int kept = KeptGrades();
    // A filing whose grades were never set shows the first sixteen.
    vqRscGradeSwitch::SelectBits(gradeSwitch, kept < 0 ? vqRscGradeSwitch::kFirstSixteen : kept);
    gradeSwitch->Build();
    mainTypeSwitch->SetItemSelected(textbook ? 0 : 1, true);
    Relayout();
}

bool CWeiKeEdit::OnKpEvent(int id, void*, void*, void*) {
    if ((id != kPickerChanged && id != kPickerSectionChanged) || !IsTextbookFiling())
        return true;
    // The book's or school stage's grades replace the first sixteen; 201 to 209 stay as chosen.
    const int upper = vqRscGradeSwitch::SelectedBits(gradeSwitch) & vqRscGradeSwitch::kUpperGrades;
    // If the picker gives grades A and B while the switch has C and one upper grade selected, the
    // result is A, B and that upper grade: C is dropped.
    const int bits = (kpPicker->GetGradeMask() & vqRscGradeSwitch::kFirstSixteen) | upper;
    vqRscGradeSwitch::SelectBits(gradeSwitch, bits);
    gradeSwitch->Build();
    // Stored directly, as this point is reached only with the textbook filing on show. Without it,
    // switching the filing and back would bring the former grades back.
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

int CWeiKeEdit::Scope() const {
    return SelectedValue(openSwitch);
}

// Gives the text key of the first test that fails, or null when the form can be sent. The mask
// read here is dropped; FillForm reads it again for sending.
const char* CWeiKeEdit::CheckForm() {
    int grades = 0;
    if (const char* failed = CheckFiling("@weike_edit_noname"))
        return failed;
    if (!vqRscGradeSwitch::ReadMask(gradeSwitch, &grades))
        return "@rsc_edit_nograde";
    if (video->IsEmpty())
        return "@weike_edit_novideo";
    if (HasEmptyItem())
        return "@error_emptyhw_content";
    return nullptr;
}

bool CWeiKeEdit::HasNothingToLose() const {
    // Typed texts do not count: with a title but neither a video nor a filled item there is still
    // nothing to lose.
    return video->IsEmpty() && AreAllItemsEmpty();
}

CRscTemplateEdit::Queueing CWeiKeEdit::AddUploads(CUploadFiles* batch) {
    // The video goes first, and the items are queued only after it. A refusal over its length is
    // reported apart from other failures, since the user has already been told of it.
    if (!video->AddUploadFiles(batch))
        return video->LengthRefused() ? Queueing::kRefusedAndTold : Queueing::kFailed;
    return AddItemUploads(batch) ? Queueing::kQueued : Queueing::kFailed;
}

bool CWeiKeEdit::FillForm(vqHttpParams* form) {
    if (!vqRscGradeSwitch::ReadMask(gradeSwitch, &sentGrades))
        return false;
    vqJson summary;
    video->SaveToJson(&summary, "video");
    vqJson* videoJson = summary.getObject("video", false);
    // The id is read back from the JSON just written, so video_id and the summary name the same
    // video.
    sentVideoId = videoJson ? videoJson->getString("rsc", "") : "";
    summary.toString(&sentSummary);
    vqJson content;
    const std::string note = PlainText(noteEdit);
    if (!note.empty())
        content.setStdString("note", note);
    // Stays 0 without items, and problem_cnt is then left out, while content is sent in any case,
    // with the note if there is one.
    const int written = items.empty() ? 0 : WriteItems(&content);
    content.toString(&sentContent);
    sentScope = Scope();
    AddFiledFields(form, sentGrades);
    form->add("video_id", sentVideoId.c_str());
    form->addInt("tag_open", sentScope);
    form->add("summary", sentSummary.c_str());
    if (written > 0)
        form->addInt("problem_cnt", written);
    form->add("content", sentContent.c_str());
    return true;
}

void CWeiKeEdit::Saved() {
    // Works from the values kept by FillForm rather than from the controls, which may have changed
    // since the form was sent.
    KeepFiled(sentGrades, sentContent);
    if (!record)
        return;
    // The record holds what the service now holds, so a second edit starts from it.
    record->summary = sentSummary;
    record->video_id = sentVideoId;
    record->tag_open = sentScope;
}
