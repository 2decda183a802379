/*
 * Shows a class's results in one subject as a single scrolling list: figures, band pie, sort tabs
 * and pupil rows. init() takes the layout's rows apart into fixed panels and templates, and the
 * first onEnter() fills the header, loads the pie and asks for the scores. The reply is kept in
 * m_studentData and turned into rows one page at a time, the next page following when the list
 * asks for it. Each row carries a raw pointer to its pupil inside m_studentData; sorting and row
 * taps work through that pointer, so rows have to be removed before the data is replaced.
 */
#include "features/scores/stats/vqClassSubjectScene.h"

#include "base/vqJsonNode.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "features/scores/stats/vqBandPie.h"
#include "features/scores/stats/vqStatisticRecords.h"
#include "features/scores/stats/vqStatisticSections.h"
#include "features/scores/stats/vqStudentOrder.h"
#include "features/scores/stats/vqStudentStatisticScene.h"
#include "features/scores/vqScoreQueryHelper.h"
#include "features/scores/vqScoreService.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqLayerScenes.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>

using namespace cocos2d;

namespace {

constexpr ccColor3B kBlack = {0, 0, 0};
constexpr ccColor3B kWhite = {255, 255, 255};
constexpr ccColor3B kEven = {243, 250, 250};
constexpr ccColor3B kWaitingText = {255, 255, 255};
constexpr ccColor3B kWaitingGround = {0, 0, 0};
// 11 falls between the header (10) and the pie (20), 31 between the pie and the caption row (40).
constexpr int kSpacerOrders[] = {11, 31};
// Ties each tab panel of the layout to the sort key it stands for. The key also becomes the
// panel's tag, which is how a tap finds it again.
constexpr struct {
    const char* name;
    int key;
} kTabs[] = {{"Panel_68", vqStudentOrder::kScore},
             {"Panel_69", vqStudentOrder::kClassRank},
             {"Panel_70", vqStudentOrder::kGradeRank}};

}  // namespace

// A null subject gives id 0 and an empty object, so m_subject can be read later without a null
// check.
vqClassSubjectScene::vqClassSubjectScene(int classId, int examId, vqJson* subject)
    : m_classId(classId),
      m_examId(examId),
      m_subjectId(subject ? subject->getInt("id", 0) : 0),
      m_subject(subject ? subject->clone() : new vqJson()) {}

// When init() fails, release() drops the only reference and runs the destructor on a half-built
// screen, which is why the destructor tests each pointer.
vqClassSubjectScene* vqClassSubjectScene::create(int classId, int examId, vqJson* subject) {
    auto* screen = new vqClassSubjectScene(classId, examId, subject);
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqClassSubjectScene::scene(int classId, int examId, vqJson* subject) {
    vqClassSubjectScene* screen = create(classId, examId, subject);
    return screen ? vqWrapLayer(screen) : nullptr;
}

// Gives back the references held on panels and templates taken out of the list. Pupil rows are not
// released here, since m_rows only points at them.
vqClassSubjectScene::~vqClassSubjectScene() {
    for (CLCBase* held : {m_headerPanel, m_piePanel, m_legendTemplate, m_spacerTemplate, m_captionRow,
                          m_sortBar, m_rowTemplate, m_settingsTemplate})
        if (held)
            held->release();
    if (m_bandPie)
        m_bandPie->release();
}

bool vqClassSubjectScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    if (!BuildLayout()) {
        CCLog("class subject: %s lacks its widgets", kLayout);
        return false;
    }
    return true;
}

// Gives null for a key without a tab. m_sortBar is used unchecked, so init() must have succeeded
// first.
CLCBase* vqClassSubjectScene::sortTab(int key) const {
    for (const auto& tab : kTabs)
        if (tab.key == key)
            return m_sortBar->FindByName(tab.name);
    return nullptr;
}

// Every needed row is taken out of the list first and checked together, and only then is the list
// emptied and refilled. A false return part way is fine for what was already taken: the destructor
// releases it.
bool vqClassSubjectScene::BuildLayout() {
    m_scoreList = dynamic_cast<CLCListView*>(FindControl("ListView_89"));
    CLCBase* back = CLCBase::AsControl(FindControl("Button_back"));
    if (!m_scoreList || !m_scoreList->listView || !back)
        return false;
    back->event.SetHandler(this, event_selector(vqClassSubjectScene::OnButtonEvent), nullptr);
    m_scoreList->event.SetHandler(this, event_selector(vqClassSubjectScene::OnListEvent), nullptr);
    m_headerPanel = vqStatisticSections::Keep(m_scoreList->FindRow("Panel_47"), kHeader);
    m_piePanel = vqStatisticSections::Keep(m_scoreList->FindRow("Panel_56_0_0"), kPie);
    m_legendTemplate = CLCBase::TakeOut(m_scoreList->FindRow("Panel_74"));
    m_spacerTemplate = CLCBase::TakeOut(m_scoreList->FindRow("Panel_57"));
    m_captionRow = vqStatisticSections::Keep(m_scoreList->FindRow("Panel_55_0"), kCaption);
    m_sortBar = vqStatisticSections::Keep(m_scoreList->FindRow("Panel_55_0_1"), kSortBar);
    m_rowTemplate = CLCBase::TakeOut(m_scoreList->FindRow("Panel_47_0_2_1"));
    m_settingsTemplate = CLCBase::TakeOut(CLCBase::AsControl(FindControl("Panel_125")));
    if (CCNode* unused = FindControl("Panel_66"))
        unused->removeFromParent();
    CLCBase* link = m_piePanel ? m_piePanel->FindByName("Label_53_0") : nullptr;
    if (!m_headerPanel || !m_piePanel || !m_legendTemplate || !m_spacerTemplate || !m_captionRow ||
        !m_sortBar || !m_rowTemplate || !m_settingsTemplate || !link)
        return false;
    m_bandPie = vqBandPie::create(m_scoreList, m_piePanel, m_legendTemplate);
    if (!m_bandPie)
        return false;
    // Balanced by the release in the destructor.
    m_bandPie->retain();
    m_scoreList->AddTouchNode(link, this, touchnode_selector(vqClassSubjectScene::OnBandSettingsClicked),
                              false);
    for (const auto& tab : kTabs) {
        CLCBase* panel = m_sortBar->FindByName(tab.name);
        auto* box = panel ? dynamic_cast<CLCCheckButton*>(panel->FindByName("CheckBox_70")) : nullptr;
        if (!box)
            return false;
        // OnSortTabTouched reads the sort key back from this tag.
        panel->setTag(tab.key);
        box->manualCheck = true;
        box->SetChecked(false);
        // Just the box of the current key is enabled; this is how the tab in use is marked. The
        // touch is registered on the panel around the box, so the other tabs can still be tapped.
        box->SetEnabled(tab.key == m_sortKey);
        if (tab.key == m_sortKey)
            m_sortBox = box;
        m_scoreList->AddTouchNode(panel, this, touchnode_selector(vqClassSubjectScene::OnSortTabTouched),
                                  false);
    }
    // Drops whatever the layout left in the list. The panels added back below survive because this
    // screen holds its own references to them.
    m_scoreList->listView->RemoveAllCells();
    for (CLCBase* shown : {m_headerPanel, m_piePanel, m_captionRow, m_sortBar})
        m_scoreList->AddItem(shown, -1);
    for (int order : kSpacerOrders) {
        if (CLCBase* spacer = CLCBase::Clone(m_spacerTemplate)) {
            spacer->setVisible(true);
            spacer->SetLayoutOrder(order, 0, 0);
            m_scoreList->AddItem(spacer, -1);
        }
    }
    // Items are added without a position, so the layout orders set earlier decide the sequence.
    // Sorting has to come before Relayout, which places the cells.
    m_scoreList->listView->SortCells(CompareControlOrder);
    m_scoreList->Relayout(0);
    return true;
}

// Runs again when a pupil's screen pushed from here is popped. m_entered keeps that return from
// loading everything anew and losing the rows and their sorting.
void vqClassSubjectScene::onEnter() {
    CEasyScene::onEnter();
    if (m_entered)
        return;
    m_entered = true;
    const float rowHeight = m_rowTemplate->getContentSize().height;
    // A page is always more than one row taller than the view: with a view of 600 and rows of 80,
    // 7.5 + 2 is cut to 9 rows, or 720. A template without height gives pages of one row and
    // avoids the division by zero.
    m_pageSize = rowHeight > 0 ? static_cast<int>(m_scoreList->GetViewSize().height / rowHeight + 2) : 1;
    ShowSubjectInfo();
    ShowPieChartPanel();
    RequestScores();
}

void vqClassSubjectScene::ShowSubjectInfo() {
    vqStatisticSections::Put(m_scoreList, m_headerPanel);
    vqScoreQueryHelper::setLabelText(CLCBase::AsControl(FindControl("Panel_27")), "Label_6",
                                     m_subject->getString("name", ""), kWhite);
    vqScoreQueryHelper::setLabelPair(m_headerPanel, "Label_50_2_4",
                                     vqStatisticSections::Number(m_subject.get(), "chs"),
                                     vqStatisticSections::Number(m_subject.get(), "cas"), kBlack);
    // publishFlags applies to the grade figures only. It is read just once, during the first
    // onEnter(), so the opener has to set it before the screen is shown.
    vqScoreQueryHelper::setLabelPairFlags(m_headerPanel, publishFlags, "Label_50_0_2_4",
                                          vqStatisticSections::Number(m_subject.get(), "ghs"),
                                          vqStatisticSections::Number(m_subject.get(), "gas"), kBlack);
}

void vqClassSubjectScene::ShowPieChartPanel() {
    vqStatisticSections::Put(m_scoreList, m_piePanel);
    vqBandPie::Scope scope;
    scope.classId = m_classId;
    scope.examId = m_examId;
    scope.subjectId = m_subjectId;
    // A subject summary carries no full mark: the defaults come from the high scores.
    scope.classHigh = vqStatisticSections::Number(m_subject.get(), "chs");
    scope.gradeHigh = vqStatisticSections::Number(m_subject.get(), "ghs");
    m_bandPie->LoadBandSettings(scope);
}

// Without a class or exam id nothing is asked and the list stays without pupils.
void vqClassSubjectScene::RequestScores() {
    if (m_classId == 0 || m_examId == 0)
        return;
    // The waiting box is shown only for a request that was accepted, because OnScoresReply is what
    // hides it.
    if (vqScoreService::RequestClassExamScores(m_classId, m_examId, m_subjectId, this,
                                               httpresponse_selector(vqClassSubjectScene::OnScoresReply),
                                               nullptr))
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitingText, kWaitingGround);
}

// The waiting box is hidden before any early return. A reply without pupils leaves the current
// rows and their data as they are.
void vqClassSubjectScene::OnScoresReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0, false);
    GetDialogServices().HideWaitingBox();
    std::unique_ptr<vqJson> students =
        vqStatisticRecords::ClassSubjectStudents(reply ? reply->getObject("v", false) : nullptr, m_subjectId);
    std::vector<vqJsonNode*>* found = students->getArray("students");
    if (!found || found->empty())
        return;
    // The old rows point into the old m_studentData, which the assignment below frees, so they
    // must leave the list first. Each touch registration is removed while its row still exists.
    for (CLCBase* row : m_rows) {
        m_scoreList->RemoveTouchNode(row);
        m_scoreList->listView->RemoveNode(row);
    }
    m_rows.clear();
    m_shownRows = 0;
    // Moving the pointer leaves the pupils at their addresses, so rows can point straight at them.
    m_studentData = std::move(students);
    ShowNextPage();
}

// Adds the pupils from m_shownRows up to one page further. With 20 pupils and a page of 9 the
// calls cover 0 to 8, 9 to 17 and 18 to 19, and the last one switches off the list's request for
// more.
void vqClassSubjectScene::ShowNextPage() {
    std::vector<vqJsonNode*>* students = m_studentData->getArray("students");
    if (!students || students->empty())
        return;
    const int total = static_cast<int>(students->size());
    const int end = std::min(total, m_shownRows + m_pageSize);
    for (int i = m_shownRows; i < end; ++i) {
        if (CLCBase* row = CreateStudentRow((*students)[i]->getObject(), i)) {
            m_scoreList->AddItem(row, -1);
            m_scoreList->AddTouchNode(row, this, touchnode_selector(vqClassSubjectScene::OnStudentRowTouched),
                                      false);
            m_rows.push_back(row);
        }
    }
    // Counts pupils handled, not rows made: an entry that gave no row is passed over and not tried
    // again.
    m_shownRows = end;
    m_scoreList->listView->SortCells(CompareControlOrder);
    m_scoreList->Relayout(0);
    m_scoreList->listView->EnableShowNext(end < total);
}

CLCBase* vqClassSubjectScene::CreateStudentRow(vqJson* student, int index) {
    CLCBase* row = student ? CLCBase::Clone(m_rowTemplate) : nullptr;
    if (!row)
        return nullptr;
    row->setVisible(true);
    // A borrowed pointer into m_studentData, used by SortRows and OnStudentRowTouched.
    row->setUserData(student);
    // Starting at 1000 keeps pupils below all fixed panels, whose highest order is 50.
    row->SetLayoutOrder(kFirstRow + index, 0, 0);
    // Odd rows turn white while even ones keep the template's colour; after a sort Colour() sets
    // both.
    if (index % 2 == 1)
        row->setColor(kWhite);
    vqScoreQueryHelper::setLabelText(row, "Label_50", student->getString("name", ""), kBlack);
    // A pupil without an entry for the subject gets only the name; the other labels stay as the
    // template has them.
    if (vqJson* subject = student->getObject("subject", false)) {
        vqScoreQueryHelper::setLabelText(
            row, "Label_50_0",
            vqScoreQueryHelper::formatScore(vqStatisticSections::Number(subject, "score")).c_str(), kBlack);
        vqScoreQueryHelper::setLabelCount(row, "Label_50_2", subject->getInt("crk", 0), kBlack);
        vqScoreQueryHelper::setLabelCount(row, "Label_50_0_2", subject->getInt("grk", 0), kBlack);
    }
    return row;
}

// A tap on the tab in use flips its box; a tap on another tab makes that one current with its box
// unchecked. Tapping a new tab twice therefore sorts first with false, then with true.
void vqClassSubjectScene::OnSortTabTouched(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped || !node)
        return;
    auto* box = dynamic_cast<CLCCheckButton*>(CLCBase::AsControl(node)->FindByName("CheckBox_70"));
    if (!box)
        return;
    if (box == m_sortBox) {
        box->SetChecked(!box->checked);
    } else {
        box->SetEnabled(true);
        box->SetChecked(false);
        m_sortBox->SetEnabled(false);
        m_sortBox->SetChecked(false);
        m_sortBox = box;
        m_sortKey = node->getTag();
    }
    SortRows(m_sortBox->checked);
}

// Sorts the pupils rather than the rows, then finds each row again by comparing user data
// pointers, which works because no two rows share a pupil object. Only rows already built take
// part.
void vqClassSubjectScene::SortRows(bool checked) {
    std::vector<vqJson*> students;
    for (CLCBase* row : m_rows)
        students.push_back(static_cast<vqJson*>(row->getUserData()));
    vqStudentOrder::Sort(&students, m_sortKey, checked);
    std::vector<CLCBase*> sorted;
    for (vqJson* student : students)
        for (CLCBase* row : m_rows)
            if (row->getUserData() == student) {
                sorted.push_back(row);
                break;
            }
    m_rows = sorted;
    // Orders are handed out afresh by position, so a row moving from fourth to first changes from
    // 1003 to 1000 and SortCells puts it there.
    for (size_t i = 0; i < m_rows.size(); ++i)
        m_rows[i]->SetLayoutOrder(kFirstRow + static_cast<int>(i), 0, 0);
    Colour();
    m_scoreList->listView->SortCells(CompareControlOrder);
    m_scoreList->Relayout(0);
}

// The stripes belong to positions, not pupils, so this has to run after m_rows has its new order.
void vqClassSubjectScene::Colour() {
    for (size_t i = 0; i < m_rows.size(); ++i)
        m_rows[i]->setColor(i % 2 == 0 ? kEven : kWhite);
}

void vqClassSubjectScene::OnStudentRowTouched(CCNode* node, int phase) {
    auto* student = node && phase == kTouchNodeTapped ? static_cast<vqJson*>(node->getUserData()) : nullptr;
    if (!student)
        return;
    vqStudentStatisticScene* screen = vqStudentStatisticScene::create(student->getInt("id", 0), m_examId);
    if (!screen)
        return;
    screen->target = target;
    // This screen stays on the director's stack underneath and is entered again when the pupil's
    // screen closes.
    CCDirector::sharedDirector()->pushScene(vqWrapLayer(screen));
}

void vqClassSubjectScene::OnBandSettingsClicked(CCNode*, int phase) {
    if (phase == kTouchNodeTapped)
        m_bandPie->OpenSettings(m_settingsTemplate, getContentSize().width);
}

// The list's request for more is the only event handled here; others are reported as not handled.
bool vqClassSubjectScene::OnListEvent(int id, void*, void*, void*) {
    if (id != CListView::kShowNext)
        return false;
    ShowNextPage();
    return true;
}

bool vqClassSubjectScene::OnButtonEvent(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    vqPopLayer(this);
    return true;
}
