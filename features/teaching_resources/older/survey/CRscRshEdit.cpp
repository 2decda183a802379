/*
 * Builds and saves the form of a survey template. The base class drives it through overridden
 * hooks: BuildForm lays out the rows and loads an existing record, CheckForm names the first
 * problem, AddUploads queues the questions' files, FillForm writes the request and Saved copies
 * the result back into the record. FillForm keeps the grades and content it sent, and Saved relies
 * on them, so it must run after FillForm. The question list is borrowed from the survey services
 * and may be null, which the methods check before using it.
 */
#include "features/teaching_resources/older/survey/CRscRshEdit.h"

#include "app/public/CUploadFiles.h"
#include "app/public/vqSurveyQuestionServices.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "features/teaching_resources/older/CRscInfo.h"
#include "features/teaching_resources/older/edit/vqRscGradeSwitch.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCSelectKPExt.h"
#include "ui/widgets/popups/CLabelSelect.h"
#include "ui/widgets/popups/CNodeSelect.h"

using namespace cocos2d;

namespace {

constexpr int kTapped = 2001;
constexpr ccColor3B kMenuFill = {15, 132, 126};
// Indexed by picker level in FillForm, so the order must follow the CLCSelectKPBase levels from
// kCourse to kSection.
constexpr const char* kLevelFields[] = {"course", "book_version", "node_vol", "node_unit", "node_section"};

const CRscTemplateEdit::Texts kTexts = {"@rsh_edit", "@rsh_edit_success", "@rsh_modify_success",
                                        "@msg_abortresearch"};

// A null text becomes an empty string, since constructing a std::string from null is undefined.
std::string PlainText(CLCEdit* edit) {
    const char* text = edit->GetText();
    return text ? text : "";
}

}  // namespace

CRscRshEdit* CRscRshEdit::create() {
    auto* screen = new CRscRshEdit();
    if (!screen->init()) {
        // The new object holds one reference, so releasing it destroys it and runs the destructor,
        // which copes with members that are still null.
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* CRscRshEdit::scene() {
    CRscRshEdit* screen = create();
    return screen ? CEasyScene::SceneHolding(screen) : nullptr;
}

CRscRshEdit::CRscRshEdit() : CRscTemplateEdit(kType, kTexts) {}

CRscRshEdit::~CRscRshEdit() {
    CC_SAFE_RELEASE(questions);
    CC_SAFE_RELEASE(nodePicker);
    CC_SAFE_RELEASE(gradeSwitch);
}

bool CRscRshEdit::init() {
    buttonOrder = {kSend};
    if (!CRscTemplateEdit::init())
        return false;
    // The question list is handed listView, so it is created only once the base init has
    // succeeded. Its groups start at 1, behind the rows of group 0.
    questions = GetSurveyQuestionServices().CreateQuestionList(listView, kFirstQuestionGroup);
    CC_SAFE_RETAIN(questions);
    return true;
}

void CRscRshEdit::BuildForm() {
    AddNodePicker();
    gradeSwitch = vqRscGradeSwitch::Create(record ? record->grade_code : 0, FontSize(), mainSize.width);
    // This reference is dropped in the destructor; the getter and the later reads of the grades
    // depend on it.
    gradeSwitch->retain();
    gradeSwitch->SetLayoutOrder(0, 1, 0);
    gradeSwitch->Build();
    listView->AddNode(gradeSwitch);
    titleEdit = AddEdit("@test_edit_name", 2, false, kMaxTextCount);
    noteEdit = AddEdit("@test_edit_note", 3, true, 0);
    keywordEdit = AddEdit("@rsc_edit_keywords", 4, false, kMaxTextCount);
    AddAddButton("@rsh_edit_add", event_selector(CRscRshEdit::OnAddQuestionClicked));
    if (record)
        LoadRecord();
    // Attached after LoadRecord, so loading saved questions does not go through this handler. The
    // single PlaceAddButton call below covers them all, or uses group 0 when there is no question
    // list.
    if (questions)
        questions->onChanged = [this] { PlaceAddButton(questions->LastGroup()); };
    PlaceAddButton(questions ? questions->LastGroup() : 0);
    listView->ScrollToBeginning(false);
}

void CRscRshEdit::AddNodePicker() {
    nodePicker = MakeCategoryPicker(kCategoryCourse);
    nodePicker->SetLayoutOrder(0, 0, 0);
    nodePicker->Build();
    listView->AddNode(nodePicker);
}

// Fills the form from the record. Content that does not parse costs the questions and the fallback
// note, while title, keywords and the record's own note are still shown.
void CRscRshEdit::LoadRecord() {
    vqJson content;
    const bool parsed = content.parse(record->content.c_str());
    // The record's own note wins; the one inside the content is used only when that is empty. With
    // an empty record note and "Term 1" in the content, the field shows "Term 1".
    const std::string note = record->note.empty() && parsed ? content.getString("note", "") : record->note;
    for (const auto& [edit, text] : {std::pair{titleEdit, record->title}, std::pair{noteEdit, note},
                                     std::pair{keywordEdit, record->key_word}}) {
        if (!text.empty())
            edit->SetPlainText(text);
    }
    std::vector<vqJsonNode*>* list = parsed && questions ? content.getArray("list") : nullptr;
    // A missing list is walked as an empty one, and entries that are null or not objects are
    // skipped.
    for (vqJsonNode* node : list ? *list : std::vector<vqJsonNode*>{}) {
        if (vqJson* question = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr)
            questions->AddRecord(question);
    }
}

bool CRscRshEdit::OnAddQuestionClicked(int id, void*, void*, void*) {
    if (id != kTapped && id != CLCBase::kEventClick)
        return false;
    CLabelSelect* menu = CLabelSelect::create();
    // Labels are added in the order of Kinds(), because OnQuestionKindChosen uses the selected
    // index to look the kind up again.
    for (const auto& [kind, key] : GetSurveyQuestionServices().Kinds())
        menu->AddLabel(key.c_str(), kind);
    menu->SetHandlerRetained(this, event_selector(CRscRshEdit::OnQuestionKindChosen), nullptr);
    menu->Show(addButton, kMenuFill, 255);
    return true;
}

bool CRscRshEdit::OnQuestionKindChosen(int id, void* p1, void*, void*) {
    auto* menu = static_cast<CNodeSelect*>(p1);
    const auto kinds = GetSurveyQuestionServices().Kinds();
    // The index is checked against a freshly fetched list: with four kinds, 0 to 3 are accepted,
    // while -1 and 4 add nothing. The event is reported as handled either way.
    if (id != CNodeSelect::kChosen || !menu || !questions || menu->GetSelectedIndex() < 0 ||
        menu->GetSelectedIndex() >= static_cast<int>(kinds.size()))
        return true;
    // The list scrolls down only when a question was really added.
    if (questions->AddOfKind(kinds[static_cast<size_t>(menu->GetSelectedIndex())].first))
        listView->ScrollToEnd(false);
    return true;
}

// Judged by the questions alone: text in the title, note or keywords does not count, and a missing
// question list means there is nothing to lose.
bool CRscRshEdit::HasNothingToLose() const {
    return !questions || questions->AllIncomplete();
}

// Returns the text key of the first problem, or null when the form can be sent. The checks go from
// category node to title, grades and questions, so a form lacking both node and title reports the
// node.
const char* CRscRshEdit::CheckForm() {
    int grades = 0;
    if (nodePicker->versionId <= 0)
        return "@rsh_edit_nokpext";
    if (PlainText(titleEdit).empty())
        return "@rsh_edit_noname";
    // The mask read here is dropped; FillForm reads it again for sending.
    if (!vqRscGradeSwitch::ReadMask(gradeSwitch, &grades))
        return "@rsc_edit_nograde";
    if (questions && questions->AnyIncomplete())
        return "@error_emptyrsh_content";
    return nullptr;
}

CRscTemplateEdit::Queueing CRscRshEdit::AddUploads(CUploadFiles* batch) {
    // Without a question list there is nothing to upload, which counts as queued so that saving
    // can go on.
    return !questions || questions->AddUploads(batch) ? Queueing::kQueued : Queueing::kFailed;
}

std::string CRscRshEdit::ContentText() const {
    vqJson content;
    const std::string note = PlainText(noteEdit);
    if (!note.empty())
        content.setStdString("note", note);
    // The "list" key is written even without questions: a template holding just a note becomes an
    // object with that note and an empty array.
    if (!questions || questions->WriteRecords(&content, "list") == 0)
        content.setEmptyArray("list");
    std::string text;
    content.toString(&text);
    return text;
}

bool CRscRshEdit::FillForm(vqHttpParams* form) {
    if (!vqRscGradeSwitch::ReadMask(gradeSwitch, &sentGrades))
        return false;
    // Kept as a member so that Saved stores the very text that was sent, not one built again from
    // the form.
    sentContent = ContentText();
    form->addInt("grade_code", sentGrades);
    for (int level = CLCSelectKPBase::kCourse; level <= CLCSelectKPBase::kSection; ++level) {
        // A negative id leaves its field out, while 0 is sent. With a section id of -1, the
        // request has no "node_section".
        if (nodePicker->LevelId(level) >= 0)
            form->addInt(kLevelFields[level], nodePicker->LevelId(level));
    }
    form->addInt("template_type", kType);
    form->addInt("template_sub_type", 0);
    form->add("title", PlainText(titleEdit).c_str());
    if (!PlainText(keywordEdit).empty())
        form->add("key_word", PlainText(keywordEdit).c_str());
    form->add("summary", "");
    form->add("content", sentContent.c_str());
    // The questions are counted in the serialized text itself, so the number agrees with the
    // content sent: three entries give 3. With an empty list the field is left out.
    vqJson parsed;
    parsed.parse(sentContent.c_str());
    const std::vector<vqJsonNode*>* list = parsed.getArray("list");
    if (list && !list->empty())
        form->addInt("problem_cnt", static_cast<int>(list->size()));
    return true;
}

void CRscRshEdit::Saved() {
    // A new template has no record to bring up to date.
    if (!record)
        return;
    // Grades and content come from what FillForm kept; the other fields are read from the widgets
    // now.
    record->grade_code = sentGrades;
    record->course = nodePicker->LevelId(CLCSelectKPBase::kCourse);
    record->book_version = nodePicker->LevelId(CLCSelectKPBase::kVersion);
    record->node_vol = nodePicker->LevelId(CLCSelectKPBase::kVolume);
    record->node_unit = nodePicker->LevelId(CLCSelectKPBase::kChapter);
    record->node_section = nodePicker->LevelId(CLCSelectKPBase::kSection);
    record->template_sub_type = 0;
    record->title = PlainText(titleEdit);
    record->key_word = PlainText(keywordEdit);
    record->note = PlainText(noteEdit);
    record->content = sentContent;
}
