/*
 * Builds a scrolling survey form, keeps its list of questions in step with the controls on screen,
 * and reacts to the receiver, role, family and course choices. On first entry the fixed rows are
 * made, then questions are loaded from a template or the draft, and then the receiver handler is
 * run once by hand to settle the optional rows. Each question has a place in the vector, a group
 * that sorts its controls in the list, and a visible number, and an edit must leave all three in
 * the same order. Adding or removing a control only takes effect on screen after a sort and
 * relayout, so the edit paths end with one.
 */
#include "features/surveys/first/CResearchEdit.h"

#include "app/public/CSchoolInfo.h"
#include "app/public/CUploadFiles.h"
#include "app/public/vqOlderResourceServices.h"
#include "app/public/vqReceiverZones.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqClock.h"
#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Layout.h"
#include "features/surveys/NewResearchFiles.h"
#include "features/surveys/first/CRSHBase.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqValueFormats.h"
#include "ui/common/vqSessionUserServices.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCBeginEndTime.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCSelectRecvObject.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/popups/CLabelSelect.h"
#include "ui/widgets/popups/CMsgBox.h"

#include <algorithm>
#include <memory>

using namespace cocos2d;

namespace {

constexpr ccColor3B kBackground = {245, 245, 245};
constexpr ccColor3B kGrey = {128, 128, 128};
constexpr ccColor3B kMenuFill = {15, 132, 126};
constexpr int kListZOrder = 100;
constexpr int kAddClicked = 2001;
constexpr int kPickerSpan = 7948800;
constexpr int64_t kDefaultPeriod = 604800;
// AddRoles makes three items, teacher, student and parent; items from index 3 on are the school
// staff roles that OnReceiversChanged adds and removes.
constexpr int kRolesWithoutStaff = 3;
constexpr int kRangeAreasSent = 100;
constexpr int kSchoolRange = 4;
// Indexed by question kind less one, so the order must follow the kinds: kind 3 takes entry 2,
// "@rsh_problem_fill".
const char* const kKindKeys[] = {"@rsh_problem_select", "@rsh_problem_mselect", "@rsh_problem_fill",
                                 "@rsh_problem_score",  "@rsh_problem_sex",     "@rsh_problem_age",
                                 "@rsh_problem_duty",   "@rsh_problem_xueli"};

float Scale() {
    return GetScreenStateServices().GetDesignScale();
}

float FontSize() {
    return 35 * Scale();
}

}  // namespace

CCScene* CResearchEdit::scene() {
    return SceneHolding(create());
}

// Gives up the references taken by AddQuestion, MakeCourseControls and OnSendButton. The course
// controls may still be null, as when init fails before the form is built, hence the null-tolerant
// macro. Uploads are cancelled before their reference is dropped.
CResearchEdit::~CResearchEdit() {
    for (CRSHBase* question : questions)
        question->release();
    CC_SAFE_RELEASE(courseSwitch);
    CC_SAFE_RELEASE(courseList);
    if (uploads) {
        uploads->CancelAll();
        uploads->release();
    }
}

std::string CResearchEdit::DraftPath() {
    return NewResearchFiles::PathOf(kDraftFile);
}

bool CResearchEdit::init() {
    rscTemplate = GetGlobalParam("RscInfo");
    buttonOrder.push_back(kSend);
    if (!CCommonScene::init())
        return false;
    // OnPublishReply writes through this pointer without testing it, so the editor refuses to
    // start when the value is missing. The target has to outlive the editor.
    forceUpdate = static_cast<unsigned char*>(GetGlobalParam("ForceUpdate"));
    if (!forceUpdate)
        return false;
    if (auto* root = dynamic_cast<ui::Layout*>(layoutRoot)) {
        root->setBackGroundColor(kBackground);
        root->setBackGroundColorOpacity(255);
    }
    SetTitle(GetRscString("@rsh_edit", ""));
    list = CListView::create();
    // The last argument never drops below 1: at a scale of 0.4 the product is 0.8 and is raised to
    // 1.
    if (!list ||
        !list->InitWithViewSize(mainSize, CListView::kDirectionVertical, std::max(1.0f, 2 * Scale())))
        return false;
    list->setPosition(mainPosition);
    addChild(list, kListZOrder);
    return true;
}

void CResearchEdit::onEnter() {
    CCommonScene::onEnter();
    // onEnter runs again whenever a scene pushed on top is popped. The flag keeps a second pass
    // from adding every row twice and from losing what the user has typed.
    if (built)
        return;
    built = true;
    SetGlobalParam("curlistview", list);
    BuildForm();
}

// The order of steps matters. LoadQuestions writes into the title and description boxes, and
// OnReceiversChanged uses the role and course switches, so all of those must exist first. The
// remembered choices may be null, and the Add methods then fall back to their defaults.
void CResearchEdit::BuildForm() {
    vqJson* settings = GetSettingsDocumentServices().GetUserSettingsDocument();
    vqJson* remembered = settings ? settings->getObject("research", false) : nullptr;
    AddReceivers(remembered);
    AddRoles(remembered);
    MakeCourseControls();
    AddTitleAndDetail();
    AddPeriodAndVisibility(remembered);
    // Form rows share group 0 and the add button has group 1001. Starting at 10 puts the questions
    // between them: the first gets group 10, the next 11.
    groupCounter += kQuestionGroups;
    LoadQuestions();
    addButton = CLCButton::create();
    addButton->InitButton(GetRscString("@rsh_edit_add", ""), 45 * Scale(), list->getViewSize().width);
    addButton->gap = addButton->borderGap = addButton->lrBorderGap = 40 * Scale();
    addButton->tbBorderGap = 40 * Scale() * addButton->borderRatio;
    addButton->SetLayoutOrder(kAddButtonGroup, 0, 0);
    addButton->event.SetHandler(this, event_selector(CResearchEdit::OnAddQuestionClicked), nullptr);
    list->AddNode(addButton);
    // Called by hand because no commit event has come from the selector yet. Remembered receivers
    // may already be at school level, and the staff roles and the course switch have to match
    // them. With any other id the handler would return at once.
    OnReceiversChanged(CLCSelectRecvObject::kEventCommitted, receivers, nullptr, nullptr);
    Relayout();
    list->ScrollToBeginning(false);
}

// The node must be a CLCBase, since the cast is unchecked. The position decides the row's place
// within group 0, whatever the order of adding; 3 and 4 are left free for the course controls,
// which join the list later.
void CResearchEdit::AddFormRow(CCNode* node, int position) {
    auto* control = static_cast<CLCBase*>(node);
    control->SetLayoutOrder(0, position, 0);
    control->SetLayoutWidth(list->getViewSize().width);
    list->AddNode(control);
}

// Nodes are added in whatever order the user's actions bring, so sorting has to come before the
// layout pass. It is what moves a new question above the add button and a late course switch below
// the family row.
void CResearchEdit::Relayout() {
    list->SortCells(CompareControlOrder);
    list->Relayout(0);
}

// Presence in the list is the only record of whether a course control is shown; there is no
// separate flag to keep in step.
bool CResearchEdit::InList(CLCSwitchs* control) const {
    return control && list->GetNodeIndex(control) >= 0;
}

// The selector's modes by the user's survey permission: classes he heads, or the school's grades.
int CResearchEdit::ReceiverModeFlags() const {
    vqSessionDataServices& session = GetSessionDataServices();
    // The school record is looked up only from permission 2 upward. Permission 3 gives 94,
    // permission 2 gives 386 if the user has class grades of his own, and everything else stays at
    // 2. The own-area flag is added in each case.
    const int permission = session.GetPermissionValue("investigate_mgr", "send_investigate");
    int flags = 2;
    CSchoolInfo* school = permission >= 2 ? session.GetSchoolRecord() : nullptr;
    if (school) {
        if (school->FilesWaiting())
            school->LoadFromCache();
        school->Download(false);
        if (permission == 3)
            flags = 94;
        else if (!school->MyClassGrades().empty())
            flags = 386;
    }
    return flags | CLCSelectRecvObject::kOwnArea;
}

void CResearchEdit::AddReceivers(vqJson* remembered) {
    receivers = CLCSelectRecvObject::create();
    receivers->optionFlags = ReceiverModeFlags();
    receivers->editFlags = 65;
    receivers->SetCaption("@rsh_edit_recvlist", true, FontSize(), kGrey);
    receivers->minHeight = 1.5f * FontSize();
    receivers->maxHeight = 5 * FontSize();
    receivers->event.SetHandler(this, event_selector(CResearchEdit::OnReceiversChanged), nullptr);
    std::vector<int> zones;
    // The ids only make sense with the range they were chosen under, so both are restored or
    // neither is. Remember writes them as a pair too.
    if (remembered && remembered->getIntVector("zonelist", &zones) > 0) {
        receivers->range = remembered->getInt("recv_range", 0);
        receivers->SetSelectedList(zones);
    }
    AddFormRow(receivers, 0);
}

// The item order is a contract: OnFamilySwitch, Remember and ReceiverZones address teacher,
// student and parent as 0, 1 and 2. With nothing remembered, teacher is off while student and
// parent are on.
void CResearchEdit::AddRoles(vqJson* remembered) {
    roleSwitch = CLCSwitchs::create();
    roleSwitch->InitSwitchs(false, list->getViewSize().width);
    roleSwitch->SetCaption("@rsh_edit_range", false, FontSize(), kGrey);
    roleSwitch->AddItem("@labeltxt_common_teacher", remembered && remembered->getInt("teacher", 0) == 1,
                        vqTagFilterRoles::kTeacherBits);
    roleSwitch->AddItem("@labeltxt_common_student", !remembered || remembered->getInt("student", 1) == 1,
                        vqTagFilterRoles::kStudentBit);
    roleSwitch->AddItem("@labeltxt_common_parent", !remembered || remembered->getInt("parent", 1) == 1,
                        vqTagFilterRoles::kParentBit);
    AddFormRow(roleSwitch, 1);

    // Publish reads these by index: item 0 is the family option, item 1 the one-device option.
    // Both start off and are not remembered.
    familySwitch = CLCSwitchs::create();
    familySwitch->InitSwitchs(false, list->getViewSize().width);
    familySwitch->AddItem("@rsh_edit_family", false, 1);
    familySwitch->AddItem("@rsh_edit_unique_dev", false, 2);
    familySwitch->event.SetHandler(this, event_selector(CResearchEdit::OnFamilySwitch), nullptr);
    AddFormRow(familySwitch, 2);
}

// Both are kept aside until the receivers make them useful.
void CResearchEdit::MakeCourseControls() {
    // Neither control is handed to the list here, so without the retain calls nothing would keep
    // them alive until they are shown, or after they are removed again. Their positions 3 and 4
    // are fixed now so that a later sort puts them between the family row and the title.
    const float width = list->getViewSize().width;
    courseSwitch = CLCSwitchs::create();
    courseSwitch->retain();
    courseSwitch->InitSwitchs(false, width);
    courseSwitch->AddItem(GetRscString("@notice_edit_range_course", ""), false, 0);
    courseSwitch->SetLayoutOrder(0, 3, 0);
    courseSwitch->SetLayoutWidth(width);
    courseSwitch->event.SetHandler(this, event_selector(CResearchEdit::OnCourseSwitch), nullptr);
    courseList = CLCSwitchs::create();
    courseList->retain();
    courseList->InitSwitchs(false, width);
    courseList->SetLayoutOrder(0, 4, 0);
    courseList->SetLayoutWidth(width);
    vqSessionDataServices& session = GetSessionDataServices();
    for (const vqSessionUserServices::Course& course : GetSessionUserServices().GetCoursesOfStage(0)) {
        // Only courses named by the policy are offered, and each item's value is the course id.
        if (session.IsPolicyCourse(course.id))
            courseList->AddItem(GetSubjectName(course.id).c_str(), false, course.id);
    }
}

void CResearchEdit::AddTitleAndDetail() {
    titleEdit = CLCEdit::create();
    titleEdit->SetCaption("@rsh_edit_title", false, FontSize(), kGrey);
    titleEdit->editable = true;
    titleEdit->fontSize = FontSize();
    titleEdit->height = 2 * FontSize();
    titleEdit->editFlags = 1;
    AddFormRow(titleEdit, 5);

    detailEdit = CLCEdit::create();
    detailEdit->SetCaption("@rsh_edit_detail", true, FontSize(), kGrey);
    detailEdit->editable = true;
    detailEdit->fontSize = FontSize();
    detailEdit->SetTagText("@labeltxt_common_addobject");
    // At a scale of 1 the font size is 35, so the description's limits are 105 and 280, against a
    // fixed 70 for the title.
    detailEdit->minHeight = 3 * FontSize();
    detailEdit->maxHeight = 8 * FontSize();
    detailEdit->editFlags = 33;
    AddFormRow(detailEdit, 6);
}

void CResearchEdit::AddPeriodAndVisibility(vqJson* remembered) {
    periodControl = CLCBeginEndTime::create();
    periodControl->editable = true;
    periodControl->pickerSpan = kPickerSpan;
    const int64_t now = vq_now();
    periodControl->Setup(now, now + kDefaultPeriod, list->getViewSize().width);
    AddFormRow(periodControl, 7);

    viewResultSwitch = CLCSwitchs::create();
    viewResultSwitch->InitSwitchs(true, list->getViewSize().width);
    viewResultSwitch->SetCaption("@rsh_edit_viewresult", false, FontSize(), kGrey);
    const int stored = remembered ? remembered->getInt("viewresult", 0) : 0;
    // A stored value outside 0 to 2 falls back to 0, so that one item is selected from the start.
    // The item order matters as well, because Publish derives the value it sends from the selected
    // index.
    const int chosen = stored >= 0 && stored <= 2 ? stored : 0;
    const char* const keys[] = {"@rsh_edit_viewresult_self", "@rsh_edit_viewresult_join",
                                "@rsh_edit_viewresult_all"};
    for (int i = 0; i < 3; ++i)
        viewResultSwitch->AddItem(keys[i], i == chosen, i);
    AddFormRow(viewResultSwitch, 8);
}

// A template's questions, else the draft's; a template ignores the draft.
void CResearchEdit::LoadQuestions() {
    // A template that is set but cannot be read counts as none, and the draft is loaded instead.
    vqSurveyTemplate shared;
    const bool fromTemplate =
        rscTemplate && GetOlderResourceServices().ReadSurveyTemplate(rscTemplate, &shared);
    auto document = std::make_unique<vqJson>();
    if (fromTemplate) {
        if (!shared.title.empty())
            titleEdit->SetPlainText(shared.title);
        if (!shared.note.empty())
            detailEdit->SetPlainText(shared.note);
        // Content that fails to parse is dropped whole, so no half-read questions appear; the
        // title and note already filled in stay.
        if (!document->parse(shared.content.c_str()))
            document->clear(true);
    } else {
        NewResearchFiles::Load(DraftPath(), document.get());
    }
    std::vector<vqJsonNode*>* records = document->getArray("list");
    // The limit counts accepted questions, not records. Empty records and those of an unknown kind
    // are skipped, so a list of 60 with two unusable ones at the front still fills all 50 places.
    // A document without a list gives null and ends the loop at once.
    for (size_t i = 0; records && i < records->size() && questions.size() < kMaxQuestions; ++i) {
        vqJson* record = (*records)[i] ? (*records)[i]->getObject() : nullptr;
        CRSHBase* question = record ? CRSHBase::Create(CRSHBase::KindOfRecord(record)) : nullptr;
        if (!question)
            continue;
        // Both flags must be set before AddQuestion, which runs the question's Init. The record
        // brings its own content, so presets are turned off.
        question->addPresets = false;
        question->fromOutside = fromTemplate;
        AddQuestion(question, record);
    }
}

// The one place where questions enter the vector. The reference taken here is given back by
// DeleteQuestion or the destructor. A failed Init still uses up a group number, which does no harm
// because only the order of groups counts. The limit and the relayout are left to the callers.
bool CResearchEdit::AddQuestion(CRSHBase* question, vqJson* record) {
    if (!question->Init(static_cast<int>(questions.size()) + 1, list, groupCounter++, record))
        return false;
    question->SetHandler(this, event_selector(CResearchEdit::OnQuestionEvent), nullptr);
    question->retain();
    questions.push_back(question);
    return true;
}

// The record must not be null. The limit is not tested and the list is not laid out here;
// CopyQuestion does both around the call.
bool CResearchEdit::AddQuestionFromJson(vqJson* record) {
    CRSHBase* question = CRSHBase::Create(CRSHBase::KindOfRecord(record));
    if (!question)
        return false;
    question->addPresets = false;
    return AddQuestion(question, record);
}

bool CResearchEdit::AddQuestionOfKind(int kind) {
    // The limit and an unknown kind both end as a null question and return false. Unlike the
    // loading paths, this one leaves the presets on.
    CRSHBase* question = questions.size() < kMaxQuestions ? CRSHBase::Create(kind) : nullptr;
    if (!question || !AddQuestion(question, nullptr))
        return false;
    // The new controls have to be sorted and measured first, or the scroll would aim at the old
    // end of the list.
    Relayout();
    list->ScrollToEnd(false);
    return true;
}

bool CResearchEdit::OnAddQuestionClicked(int id, void*, void*, void*) {
    if (id != kAddClicked && id != CLCBase::kEventClick)
        return false;
    // Tested before the menu opens, so that the user is told the reason; AddQuestionOfKind would
    // refuse without a word.
    if (questions.size() >= kMaxQuestions) {
        std::string text;
        FormatMsgString(&text, "@rsh_toomany_problem", std::to_string(kMaxQuestions).c_str());
        GetDialogServices().ShowMsgBox(text.c_str(), nullptr, MsgBoxFlag::StopIcon, nullptr, nullptr);
        return true;
    }
    CLabelSelect* menu = CLabelSelect::create();
    // Labels go in by rising kind without gaps, which lets OnQuestionKindPicked turn the selected
    // index back into a kind by adding 1: index 2 is kind 3.
    for (int kind = CRSHBase::kSelect; kind <= CRSHBase::kXueLi; ++kind)
        menu->AddLabel(kKindKeys[kind - 1], kind);
    menu->SetHandlerRetained(this, event_selector(CResearchEdit::OnQuestionKindPicked), nullptr);
    menu->Show(addButton, kMenuFill, 255);
    return true;
}

bool CResearchEdit::OnQuestionKindPicked(int id, void* p1, void*, void*) {
    auto* menu = static_cast<CNodeSelect*>(p1);
    if (id != CNodeSelect::kChosen || !menu)
        return true;
    AddQuestionOfKind(menu->GetSelectedIndex() + 1);
    return true;
}

bool CResearchEdit::OnQuestionEvent(int id, void* p1, void*, void*) {
    auto* question = static_cast<CRSHBase*>(p1);
    // The sender is looked up by address before it is used, so an event from a question that has
    // already left the editor is turned away.
    auto found = std::find(questions.begin(), questions.end(), question);
    if (found == questions.end())
        return false;
    const int index = static_cast<int>(found - questions.begin());
    switch (id) {
        case CRSHBase::kDelete:
            DeleteQuestion(question);
            return true;
        case CRSHBase::kMoveUp:
            if (index > 0)
                SwapQuestions(index - 1, index);
            return true;
        case CRSHBase::kMoveDown:
            MoveQuestionDown(question);
            return true;
        case CRSHBase::kCopy:
            CopyQuestion(question);
            return true;
        default:
            return false;
    }
}

void CResearchEdit::DeleteQuestion(CRSHBase* question) {
    auto found = std::find(questions.begin(), questions.end(), question);
    if (found == questions.end())
        return;
    // The controls leave the list while the question is still held. Its release comes last, as it
    // may destroy the object, and nothing may touch the pointer afterwards.
    question->RemoveControls();
    questions.erase(found);
    question->release();
    // Deleting the second of four turns numbers 3 and 4 into 2 and 3. The groups keep their gap,
    // since the rest are still in rising order.
    RenumberQuestions();
    Relayout();
}

// Trades the groups along with the vector places, so both orders still agree. With groups 10 and
// 12, the first question takes 12 and the second 10; after the swap the vector again reads 10, 12,
// and the sort moves the controls. Indexes out of range or equal change nothing, which
// MoveQuestionDown relies on.
void CResearchEdit::SwapQuestions(int a, int b) {
    const int count = static_cast<int>(questions.size());
    if (a < 0 || b < 0 || a >= count || b >= count || a == b)
        return;
    const int groupA = questions[a]->group;
    questions[a]->SetGroup(questions[b]->group);
    questions[b]->SetGroup(groupA);
    std::swap(questions[a], questions[b]);
    RenumberQuestions();
    Relayout();
}

void CResearchEdit::MoveQuestionDown(CRSHBase* question) {
    auto found = std::find(questions.begin(), questions.end(), question);
    // For the last question the second index equals the count, and SwapQuestions ignores the call.
    if (found != questions.end())
        SwapQuestions(static_cast<int>(found - questions.begin()),
                      static_cast<int>(found - questions.begin()) + 1);
}

void CResearchEdit::RenumberQuestions() {
    for (size_t i = 0; i < questions.size(); ++i) {
        // Questions whose number is already right are left alone, so only the shifted ones are
        // updated.
        if (questions[i]->number != static_cast<int>(i) + 1)
            questions[i]->SetNumber(static_cast<int>(i) + 1);
    }
}

// Copies by saving to JSON and loading it back, so the copy holds just what SaveToJson writes. It
// goes to the end of the survey, not next to its source, and a question that cannot be saved is
// not copied.
void CResearchEdit::CopyQuestion(CRSHBase* question) {
    if (questions.size() >= kMaxQuestions)
        return;
    vqJson record;
    if (question->SaveToJson(&record) && AddQuestionFromJson(&record))
        Relayout();
}

bool CResearchEdit::StaffRolesShown() const {
    return roleSwitch->GetItemCount() > kRolesWithoutStaff;
}

// At school level the school's staff roles can be asked too, and the policy's courses chosen.
bool CResearchEdit::OnReceiversChanged(int id, void*, void*, void*) {
    if (id != CLCSelectRecvObject::kEventCommitted)
        return false;
    const int kind = receivers->range;
    // Publish sends range 6 as 100, so that value is accepted here too. Range 4 counts as school
    // level only with two or more zones: one zone keeps the short role list, a second one brings
    // in the staff roles.
    const bool schoolLevel = kind == CLCSelectRecvObject::kAreas || kind == kRangeAreasSent ||
                             (kind == kSchoolRange && ChosenZones().size() >= 2);
    // Items change only when the level changes. A repeated commit at the same level therefore
    // neither doubles the staff roles nor clears their ticks.
    if (schoolLevel && !StaffRolesShown()) {
        roleSwitch->AddItem(GetRscString("@labeltxt_common_schooldirector", ""), false,
                            vqTagFilterRoles::kDirectorBit);
        roleSwitch->AddItem(GetRscString("@labeltxt_common_schooldeputy", ""), false,
                            vqTagFilterRoles::kDeputyBit);
        roleSwitch->AddItem(GetRscString("@labeltxt_common_schoolmaster", ""), false,
                            vqTagFilterRoles::kMasterBit);
        if (GetSessionDataServices().HasPolicyCourses() && !InList(courseSwitch)) {
            // The switch comes back turned off, which matches the course list, still hidden at
            // this point.
            courseSwitch->SetItemSelected(0, false);
            courseSwitch->Build();
            list->AddNode(courseSwitch);
        }
    } else if (!schoolLevel && StaffRolesShown()) {
        // Runs from the back so that a removal does not shift the indexes still to be visited: 5,
        // 4, then 3.
        for (int i = roleSwitch->GetItemCount() - 1; i >= kRolesWithoutStaff; --i)
            roleSwitch->RemoveItem(i);
        for (CLCSwitchs* control : {courseSwitch, courseList}) {
            if (InList(control))
                list->RemoveNode(control);
        }
    }
    roleSwitch->SetCaption(GetRscString("@notice_edit_recvlist", ""), schoolLevel, FontSize(), kGrey);
    roleSwitch->Build();
    Relayout();
    return true;
}

bool CResearchEdit::OnCourseSwitch(int id, void*, void*, void*) {
    if (id != CLCSwitchs::kEventChanged)
        return false;
    const bool on = courseSwitch->GetItem(0) && courseSwitch->GetItem(0)->selected;
    // Hiding the list also lifts the demand for a course, because CheckForm asks for one only
    // while the list is shown.
    if (!on && InList(courseList))
        list->RemoveNode(courseList);
    if (on && GetSessionDataServices().HasPolicyCourses() && !InList(courseList)) {
        courseList->Build();
        list->AddNode(courseList);
    }
    Relayout();
    return true;
}

// A family survey goes to parents only.
bool CResearchEdit::OnFamilySwitch(int id, void*, void*, void*) {
    if (id != CLCSwitchs::kEventChanged)
        return false;
    const bool family = familySwitch->GetItem(0) && familySwitch->GetItem(0)->selected;
    if (family) {
        roleSwitch->SetItemSelected(0, false);
        roleSwitch->SetItemSelected(1, false);
        roleSwitch->SetItemSelected(2, true);
    }
    roleSwitch->interactive = !family;
    roleSwitch->Build();
    Relayout();
    return true;
}
