/*
 * Shows one exam of a class as a panel inside the owner's scrolling list, with a tab of subjects
 * and a tab of pupils. Showing a tab requests what is still missing, and the reply handler shows
 * the rows once the data is there. Pupils need the subjects first, for the table header, and then
 * the scores. Pupil rows are added in batches as the list scrolls, and the table header is handed
 * to the owner while the tab bar is out of view. After each change of rows, Stack sets the panel's
 * height and positions before the owner list is laid out again.
 */
#include "features/scores/stats/vqStatisticDetail.h"

#include "base/vqJsonNode.h"
#include "base/vqText.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCTouch.h"
#include "features/scores/stats/vqClassScoreTable.h"
#include "features/scores/stats/vqClassSubjectScene.h"
#include "features/scores/stats/vqStatisticRecords.h"
#include "features/scores/stats/vqStatisticSections.h"
#include "features/scores/stats/vqStudentRecord.h"
#include "features/scores/stats/vqStudentStatisticScene.h"
#include "features/scores/vqScoreQueryHelper.h"
#include "features/scores/vqScoreService.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqLayerScenes.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/controls/vqChart.h"
#include "ui/widgets/vqScrollStrips.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

using namespace cocos2d;

namespace {

constexpr ccColor3B kBlack = {0, 0, 0};
constexpr ccColor3B kWhite = {255, 255, 255};
constexpr ccColor3B kGrey = {128, 128, 128};
constexpr ccColor3B kValue = {0, 167, 144};
constexpr ccColor3B kWaitingText = {255, 255, 255};
constexpr ccColor3B kWaitingGround = {0, 0, 0};
constexpr float kLoadMoreDelay = 0.1f;
constexpr float kSideMargin = 20;

}  // namespace

vqStatisticDetail* vqStatisticDetail::create(CLCBase* panelTemplate, int classId, int examId,
                                             CLCListView* ownerList) {
    auto* panel = new vqStatisticDetail(classId, examId, ownerList);
    if (!panel->CLCLayout::init() || !panel->BuildPanel(panelTemplate)) {
        panel->release();
        return nullptr;
    }
    // The caller gets an autoreleased panel and must retain it or add it to a parent to keep it.
    panel->autorelease();
    return panel;
}

// The panel holds one reference on each record, on the pieces taken from the template, on the
// header holder and on the table. Rows go first, while the table and the records they show still
// exist.
vqStatisticDetail::~vqStatisticDetail() {
    ClearStudentRows();
    for (vqStudentRecord* record : m_records)
        record->release();
    for (CLCBase* held : {m_subjectRowTemplate, m_tabBar, m_headerHolder})
        if (held)
            held->release();
    if (m_table)
        m_table->release();
}

// Works on a clone, so the caller's template keeps its children. The pieces taken out of the clone
// serve as the tab bar and as the pattern for subject rows.
bool vqStatisticDetail::BuildPanel(CLCBase* panelTemplate) {
    CLCBase* root = panelTemplate ? CLCBase::Clone(panelTemplate) : nullptr;
    if (!root)
        return false;
    m_subjectRowTemplate = CLCBase::TakeOut(root->FindByName("Panel_47_0_1"));
    m_tabBar = CLCBase::TakeOut(root->FindByName("Panel_47_0"));
    CLCBase* headerTemplate = root->FindByName("Panel_55_0");
    CLCBase* rowTemplate = root->FindByName("Panel_47_0_2");
    m_table = vqClassScoreTable::create(headerTemplate, rowTemplate, kSideMargin * vqStatisticSections::ScaleX());
    if (!m_subjectRowTemplate || !m_tabBar || !m_table || !BuildTabs())
        return false;
    m_table->retain();
    // The table reports the chosen column, but the panel sorts, because it owns the records and
    // their order.
    m_table->onSort = [this](int key, bool ascending) { SortRows(key, ascending); };
    m_studentRowHeight = rowTemplate->getContentSize().height;
    m_headerHolder = CLCLayout::create();
    m_headerHolder->retain();
    m_headerHolder->setContentSize(headerTemplate->getContentSize());
    // The panel's children are put in here, not built from its items: the list must never rebuild it.
    lazyBuild = false;
    // The height starts at 0; Stack computes it from the nodes shown.
    setContentSize(CCSize(panelTemplate->getContentSize().width, 0));
    setColor(kWhite);
    setOpacity(255);
    m_tabBar->setVisible(true);
    addChild(m_tabBar);
    Stack();
    return true;
}

bool vqStatisticDetail::BuildTabs() {
    m_subjectTab = dynamic_cast<CLCCheckButton*>(m_tabBar->FindByName("CheckBox_65"));
    m_studentTab = dynamic_cast<CLCCheckButton*>(m_tabBar->FindByName("CheckBox_65_0"));
    if (!m_subjectTab || !m_studentTab)
        return false;
    const std::pair<CLCCheckButton*, int> tabs[] = {{m_subjectTab, kSubjects}, {m_studentTab, kPupils}};
    for (const auto& [tab, index] : tabs) {
        tab->manualCheck = true;
        tab->SetChecked(index == m_currentTab);
        // The panel takes the tab's taps: the button's own would toggle it.
        tab->RemoveTouchNode(tab);
        // The tab's index travels in the button's user data, and OnTabClicked reads it back to
        // tell the two buttons apart.
        tab->setUserData(vqStatisticSections::AsData(index));
        AddTouchNode(tab, this, touchnode_selector(vqStatisticDetail::OnTabClicked), false);
    }
    return true;
}

// The node enters again when a pushed screen is popped. Building only on the first entry keeps the
// rows and the tab the user left.
void vqStatisticDetail::onEnter() {
    CLCLayout::onEnter();
    if (m_entered)
        return;
    m_entered = true;
    const float viewHeight = m_ownerList->GetViewSize().height;
    // The 2 extra rows cover those cut off at the edges: a view of 1000 with rows of 120 gives
    // 8.33 + 2, cut to 10. A row height of 0 leaves 0, which AppendStudentRows treats as no limit.
    m_rowsPerScreen = m_studentRowHeight > 0 ? static_cast<int>(viewHeight / m_studentRowHeight + 2) : 0;
    if (m_currentTab == kSubjects)
        ShowSubjectTab();
    else
        ShowStudentTab(false, false);
}

void vqStatisticDetail::OnTabClicked(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped || !node)
        return;
    const int tab = static_cast<int>(vqStatisticSections::FromData(node->getUserData()));
    if (tab == m_currentTab)
        return;
    m_subjectTab->SetChecked(tab == kSubjects);
    m_studentTab->SetChecked(tab == kPupils);
    m_currentTab = tab;
    // Pupil rows built earlier are only put back here: the second argument keeps a tab change from
    // adding another batch.
    if (m_currentTab == kSubjects)
        ShowSubjectTab();
    else
        ShowStudentTab(false, true);
}

// Subject rows read publishFlags when they are created, so rebuilding them is how changed flags
// reach the labels. Before the subjects have arrived this does nothing and sends no request.
void vqStatisticDetail::ShowCurrentTab() {
    if (m_currentTab == kSubjects && m_subjects)
        ShowSubjectTab();
}

void vqStatisticDetail::ShowSubjectTab() {
    TakeStudentPart();
    for (CLCBase* row : m_subjectRows) {
        RemoveTouchNode(row);
        row->removeFromParent();
    }
    m_subjectRows.clear();
    // Only the tab bar shows while the request runs; OnExamInfoReply calls this method again once
    // m_subjects is set.
    if (!m_subjects) {
        Stack();
        m_ownerList->Relayout(0);
        RequestExamInfo();
        return;
    }
    std::vector<vqJsonNode*>* subjects = m_subjects->getArray("subjects");
    for (size_t i = 0; subjects && i < subjects->size(); ++i) {
        vqJson* subject = (*subjects)[i]->getObject();
        CLCBase* row = subject ? CreateSubjectRow(subject) : nullptr;
        if (!row)
            continue;
        // The row borrows a pointer into m_subjects, so the subject rows must be dropped whenever
        // m_subjects is replaced. Both tab methods do that before anything else uses them.
        row->setUserData(subject);
        if (i % 2 == 1)
            row->setColor(kWhite);
        addChild(row);
        AddTouchNode(row, this, touchnode_selector(vqStatisticDetail::OnSubjectRowTouched), false);
        m_subjectRows.push_back(row);
    }
    Stack();
    m_ownerList->Relayout(0);
}

// Positions count upwards from the panel's bottom, so the total height is needed before the first
// node can be placed. A tab bar of 60 and two rows of 100 with a gap of 3 make 266: the bar goes
// to 206, the rows to 103 and 0.
void vqStatisticDetail::Stack() {
    const float gap = 3 * vqStatisticSections::ScaleY();
    std::vector<CCNode*> shown = {m_tabBar};
    if (m_currentTab == kSubjects) {
        shown.insert(shown.end(), m_subjectRows.begin(), m_subjectRows.end());
    } else if (m_headerHolder->getParent() == this) {
        shown.push_back(m_headerHolder);
        shown.insert(shown.end(), m_studentRows.begin(), m_studentRows.end());
    }
    float height = 0;
    for (CCNode* node : shown)
        height += node->getContentSize().height + (node == m_tabBar ? 0 : gap);
    setContentSize(CCSize(getContentSize().width, height));
    float top = height;
    for (CCNode* node : shown) {
        top -= node->getContentSize().height + (node == m_tabBar ? 0 : gap);
        node->setPosition(CCPoint(0, top));
    }
}

// m_infoOut lets one request run at a time. It takes the result of the call, so a request that
// could not start leaves the way open for the next attempt.
void vqStatisticDetail::RequestExamInfo() {
    if (m_classId == 0 || m_examId == 0 || m_infoOut)
        return;
    m_infoOut = vqScoreService::RequestClassExamInfo(
        m_classId, m_examId, this, httpresponse_selector(vqStatisticDetail::OnExamInfoReply), nullptr);
}

void vqStatisticDetail::OnExamInfoReply(int status, vqHttpResponse* response, void*) {
    m_infoOut = false;
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0, false);
    std::unique_ptr<vqJson> subjects =
        vqStatisticRecords::ClassExamSubjects(reply ? reply->getObject("v", false) : nullptr);
    // After a failed reply the panel stays as it is, and showing a tab again repeats the request.
    if (!subjects)
        return;
    m_subjects = std::move(subjects);
    // The pupils tab waits for this reply too, since its table header is built from the subjects.
    if (m_currentTab == kSubjects)
        ShowSubjectTab();
    else
        ShowStudentTab(false, false);
}

CLCBase* vqStatisticDetail::CreateSubjectRow(vqJson* subject) {
    CLCBase* row = CLCBase::Clone(m_subjectRowTemplate);
    if (!row)
        return nullptr;
    row->setVisible(true);
    const char* name = subject->getString("name", "");
    // The template has two name labels, one for names of exactly four characters and one for all
    // others. The length is counted in characters, not bytes, and the label not used is hidden.
    const bool four = vq_utf8_char_count(name) == 4;
    if (CLCBase* hidden = row->FindByName(four ? "Label_50" : "Label_50_1"))
        hidden->setVisible(false);
    if (auto* label = dynamic_cast<CLCText*>(row->FindByName(four ? "Label_50_1" : "Label_50")))
        label->SetOverflowEllipsis(true, "");
    vqScoreQueryHelper::setLabelText(row, four ? "Label_50_1" : "Label_50", name, kBlack);
    vqScoreQueryHelper::setLabelScore(row, "Label_50_0", vqStatisticSections::Number(subject, "chs"), kBlack);
    vqScoreQueryHelper::setLabelScore(row, "Label_50_0_1", vqStatisticSections::Number(subject, "cas"),
                                      kBlack);
    // "ghs" and "gas" each depend on a bit of publishFlags, unlike "chs" and "cas" above, which
    // are set whatever the flags say.
    vqScoreQueryHelper::setLabelStat(row, publishFlags & vqScoreQueryHelper::kMissingA, "Label_50_0_2",
                                     vqStatisticSections::Number(subject, "ghs"), kBlack);
    vqScoreQueryHelper::setLabelStat(row, publishFlags & vqScoreQueryHelper::kMissingB, "Label_50_0_2_1",
                                     vqStatisticSections::Number(subject, "gas"), kBlack);
    DrawPassRing(row, subject);
    return row;
}

// Fills the ring with passes out of students, say 30 of 40. The panel is emptied before the
// numbers are checked, so a subject without usable counts shows no ring.
void vqStatisticDetail::DrawPassRing(CLCBase* row, vqJson* subject) {
    CLCBase* panel = row->FindByName("Panel_66");
    if (!panel)
        return;
    panel->setOpacity(0);
    panel->removeAllChildren();
    const int students = subject->getInt("students", 0);
    const int passes = subject->getInt("passes", 0);
    if (students < 1 || passes > students || passes < 0)
        return;
    const CCSize size = panel->getContentSize();
    // The ring is a square centred in the panel: 200 by 120 gives a side of 120, radii of 54 and
    // 42, and a position of (40, 0).
    const float side = std::min(size.width, size.height);
    vqChart* ring = vqChart::create(CCSize(side, side), vqChart::kRing);
    if (!ring)
        return;
    const float v = vqStatisticSections::ScaleY();
    ring->fontSize = 32 * v;
    ring->textColor = kBlack;
    ring->setRingCentre(CCPoint(side / 2, side / 2));
    ring->setRingTextStyle(40 * v, 32 * v, kValue, kGrey);
    ring->setRingTitle(GetRscString("@scorequery_pass_ratio", ""));
    ring->ringContext()->outerRadius = 0.45f * side;
    ring->ringContext()->innerRadius = 0.35f * side;
    ring->ringContext()->value = static_cast<float>(passes);
    ring->ringContext()->total = static_cast<float>(students);
    ring->setPosition(CCPoint((size.width - side) / 2, (size.height - side) / 2));
    panel->addChild(ring);
}

void vqStatisticDetail::OnSubjectRowTouched(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped || !node || !node->getUserData())
        return;
    vqClassSubjectScene* screen =
        vqClassSubjectScene::create(m_classId, m_examId, static_cast<vqJson*>(node->getUserData()));
    if (!screen)
        return;
    // These are set before the push, so the screen has them when it enters.
    screen->target = target;
    screen->publishFlags = publishFlags;
    CCDirector::sharedDirector()->pushScene(vqWrapLayer(screen));
}

void vqStatisticDetail::OnStudentRowTouched(CCNode* node, int phase) {
    auto* record = node && phase == kTouchNodeTapped ? static_cast<vqStudentRecord*>(node->getUserData()) : nullptr;
    if (!record)
        return;
    vqStudentStatisticScene* screen = vqStudentStatisticScene::create(record->data()->getInt("id", 0), m_examId);
    if (!screen)
        return;
    screen->target = target;
    CCDirector::sharedDirector()->pushScene(vqWrapLayer(screen));
}

void vqStatisticDetail::RequestExamScores() {
    if (m_classId == 0 || m_examId == 0 || m_scoresOut)
        return;
    m_scoresOut = vqScoreService::RequestClassExamScores(
        m_classId, m_examId, 0, this, httpresponse_selector(vqStatisticDetail::OnExamScoresReply), nullptr);
    // The waiting box appears only if a request went out, because OnExamScoresReply is what hides
    // it.
    if (m_scoresOut)
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitingText, kWaitingGround);
}

void vqStatisticDetail::OnExamScoresReply(int status, vqHttpResponse* response, void*) {
    m_scoresOut = false;
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0, false);
    // Hidden ahead of the early returns below, so a failed or empty reply cannot leave the box on
    // screen.
    GetDialogServices().HideWaitingBox();
    vqJson* v = reply ? reply->getObject("v", false) : nullptr;
    std::vector<vqJsonNode*>* found = v ? v->getArray("record") : nullptr;
    if (!found || found->empty())
        return;
    std::vector<vqStudentRecord*> records;
    bool comments = false;
    for (vqJsonNode* node : *found) {
        vqStudentRecord* record = vqStudentRecord::FromReply(node->getObject());
        if (!record)
            continue;
        if (static_cast<int>(records.size()) >= kMaxPupils) {
            CCLog("class score table: more than %d pupils; the rest is left out", kMaxPupils);
            break;
        }
        // This reference belongs to m_records later on; it is given back when a newer list
        // replaces it or the panel is destroyed.
        record->retain();
        records.push_back(record);
        // A comment counts only from two bytes on. One such pupil is enough to tell the table
        // header that there are comments.
        comments = comments || std::strlen(record->data()->getString("exam_comment", "")) > 1;
    }
    // Going on with an empty list would make ShowStudentTab send the same request again at once.
    if (records.empty())
        return;
    // Rows point to their records, so they are removed before the old records are released.
    ClearStudentRows();
    for (vqStudentRecord* record : m_records)
        record->release();
    m_records = std::move(records);
    // Once set, the flag stays set, even if a later reply has no comments.
    m_hasComments = m_hasComments || comments;
    ShowStudentTab(false, false);
}

// Goes through the stages in order: subjects, scores, header, rows. A missing stage is requested
// and the method returns, to be called again by the reply. With refreshOnly the existing rows are
// merely stacked; otherwise the next rows are added, a screenful for firstScreen and kBatch if
// not.
void vqStatisticDetail::ShowStudentTab(bool firstScreen, bool refreshOnly) {
    for (CLCBase* row : m_subjectRows) {
        RemoveTouchNode(row);
        row->removeFromParent();
    }
    m_subjectRows.clear();
    if (!m_subjects) {
        Stack();
        m_ownerList->Relayout(0);
        RequestExamInfo();
        return;
    }
    if (m_records.empty()) {
        Stack();
        m_ownerList->Relayout(0);
        RequestExamScores();
        return;
    }
    if (!m_table->BuildScoreHeader(m_subjects.get(), m_records, m_hasComments))
        return;
    PutStudentPart();
    if (!m_studentRows.empty() && refreshOnly) {
        Stack();
        m_ownerList->Relayout(0);
        return;
    }
    AppendStudentRows(firstScreen);
}

void vqStatisticDetail::AppendStudentRows(bool firstScreen) {
    const int total = static_cast<int>(m_records.size());
    // m_shownRows counts records handled, not rows built. A record whose row could not be created
    // is therefore passed over for good and does not hold up the next batch.
    int end = m_shownRows + kBatch;
    if (firstScreen)
        end = m_rowsPerScreen > 0 ? m_shownRows + m_rowsPerScreen : total;
    end = std::min(end, total);
    for (int i = m_shownRows; i < end; ++i) {
        CLCBase* row = m_table->CreateStudentRow(m_records[i]);
        if (!row)
            continue;
        // Striping goes by record index, so the pattern continues across batches.
        if (i % 2 == 1)
            row->setColor(kWhite);
        // The panel's own reference keeps the row alive while TakeStudentPart has it out of the
        // tree; ClearStudentRows gives it back.
        row->retain();
        addChild(row);
        AddTouchNode(row, this, touchnode_selector(vqStatisticDetail::OnStudentRowTouched), false);
        m_studentRows.push_back(row);
    }
    m_shownRows = end;
    Stack();
    m_ownerList->Relayout(0);
    PlaceOwnerList(firstScreen);
}

void vqStatisticDetail::PlaceOwnerList(bool firstScreen) {
    CListView* list = m_ownerList->listView;
    if (firstScreen) {
        // After a sort the new rows start at the top of the table. If the tab bar is out of view,
        // the list is moved so that the header comes to the top; otherwise it stays where it is.
        if (!list->isNodeVisible(m_tabBar))
            list->ScrollNodeToTop(m_headerHolder);
        return;
    }
    // Later batches need nothing: the list keeps its distance from the top as rows are added at its end.
    if (!m_offsetRestored) {
        m_offsetRestored = true;
        list->ScrollToBeginning(false);
    }
}

// Can be called repeatedly: a row gets its touch handler only when it is added, so it is never
// registered twice. A header that is pinned at the owner stays there.
void vqStatisticDetail::PutStudentPart() {
    if (m_headerHolder->getParent() != this) {
        addChild(m_headerHolder);
        if (!m_headerDetached && !m_table->tableHeader()->getParent())
            m_headerHolder->addChild(m_table->tableHeader());
    }
    for (CLCBase* row : m_studentRows) {
        if (row->getParent() != this) {
            addChild(row);
            AddTouchNode(row, this, touchnode_selector(vqStatisticDetail::OnStudentRowTouched), false);
        }
    }
}

// Rows leave the tree but remain in m_studentRows, and m_shownRows keeps its value, so coming back
// to the tab needs no rebuilding. A pinned header is fetched first, otherwise it would stay over
// the subject rows.
void vqStatisticDetail::TakeStudentPart() {
    Reattach();
    m_headerHolder->removeFromParent();
    for (CLCBase* row : m_studentRows) {
        RemoveTouchNode(row);
        row->removeFromParent();
    }
}

// The table is told to forget the rows before they are released. With m_shownRows back at 0, the
// next append starts from the first record.
void vqStatisticDetail::ClearStudentRows() {
    m_table->ForgetRows();
    for (CLCBase* row : m_studentRows) {
        RemoveTouchNode(row);
        row->removeFromParent();
        row->release();
    }
    m_studentRows.clear();
    m_shownRows = 0;
}

void vqStatisticDetail::SortRows(int key, bool ascending) {
    if (m_records.empty())
        return;
    // Rows are created in record order, so a new order means building them afresh. They point to
    // the records themselves and not to places in the vector, so they remain valid until they are
    // cleared.
    vqStudentRecord::Sort(&m_records, key, ascending);
    ClearStudentRows();
    ShowStudentTab(true, false);
}

void vqStatisticDetail::Reattach() {
    CLCBase* header = m_table->tableHeader();
    if (!m_headerDetached || !header)
        return;
    m_headerDetached = false;
    // The header has no parent between the two calls, so the table must hold a reference of its
    // own. The position is reset because the owner may have moved the header while it was pinned.
    header->removeFromParent();
    header->setPosition(CCPointZero);
    m_headerHolder->addChild(header);
}

// Does two jobs on each scroll of the pupils tab: it moves the table header between panel and
// owner as the tab bar leaves or enters the view, and it asks for more rows near the end.
void vqStatisticDetail::scrollViewDidScroll(cocos2d::extension::CCScrollView* view) {
    if (m_currentTab != kPupils || !m_table->tableHeader() || m_headerHolder->getParent() != this)
        return;
    const CCPoint offset = view->getContentOffset();
    const float contentHeight = view->getContainer()->getContentSize().height;
    if (-offset.y > contentHeight - headerOffset)
        return;
    const bool tabsShown = view->isNodeVisible(m_tabBar);
    if (tabsShown && m_headerDetached) {
        Reattach();
    } else if (!tabsShown && !m_headerDetached) {
        // The flag changes only with the move, so the event fires once per pinning and not at
        // every scroll step.
        m_headerDetached = true;
        CLCBase* header = m_table->tableHeader();
        header->removeFromParent();
        event.Fire(kEventPinHeader, header, nullptr);
    }
    // offset.y rises towards 0 as the end of the content comes into view. With rows of 120, an
    // offset of -100 loads more and -500 does not. The pending flag prevents a second timer.
    if (m_shownRows < static_cast<int>(m_records.size()) && offset.y > -m_studentRowHeight && !m_loadMorePending) {
        m_loadMorePending = true;
        // Runs once, after the delay. Adding rows lays out the very list that is reporting its
        // scroll, so it happens outside this callback.
        schedule(schedule_selector(vqStatisticDetail::OnLoadMoreTimer), 0, 0, kLoadMoreDelay);
    }
}

void vqStatisticDetail::OnLoadMoreTimer(float) {
    // Cleared even if the tab has changed meanwhile, or later scrolling could never load more
    // rows.
    m_loadMorePending = false;
    if (m_currentTab == kPupils)
        ShowStudentTab(false, false);
}

// The point is given in world coordinates and must lie both in the visible part of the list and in
// the rows. The rows fill the panel from 0 up to the holder's y, which is the lower edge of the
// header.
bool vqStatisticDetail::InRows(const CCPoint& point) {
    CListView* list = m_ownerList->listView;
    const CCPoint corner = list->convertToWorldSpace(CCPointZero);
    const CCRect view(corner.x, corner.y, list->getViewSize().width, list->getViewSize().height);
    if (m_currentTab != kPupils || m_studentRows.empty() || !view.containsPoint(point))
        return false;
    const CCPoint local = convertToNodeSpace(point);
    const float rowsTop = m_headerHolder->getPositionY();
    return local.x >= 0 && local.x <= getContentSize().width && local.y >= 0 && local.y <= rowsTop;
}

bool vqStatisticDetail::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    m_baseTouch = CLCLayout::ccTouchBegan(touch, event);
    m_dragTouch = m_currentTab == kPupils && m_table->tableHeader();
    // The strips hear of each touch that begins on the pupils tab with a header present, but moves
    // and the end reach them only if it began in the rows.
    if (m_dragTouch)
        m_table->strips()->Begin(touch->getLocation());
    m_dragTouch = m_dragTouch && InRows(touch->getLocation());
    // Claiming the touch for either user is needed to receive its later phases; the two flags then
    // direct those to the base class, the strips or both.
    return m_baseTouch || m_dragTouch;
}

void vqStatisticDetail::ccTouchMoved(CCTouch* touch, CCEvent* event) {
    if (m_baseTouch)
        CLCLayout::ccTouchMoved(touch, event);
    // The strips are told at each step whether the finger is still over the rows, as a drag may
    // leave them.
    if (m_dragTouch)
        m_table->strips()->Move(touch->getLocation(), InRows(touch->getLocation()));
}

void vqStatisticDetail::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    if (m_baseTouch)
        CLCLayout::ccTouchEnded(touch, event);
    if (m_dragTouch)
        m_table->strips()->End(InRows(touch->getLocation()));
    m_baseTouch = m_dragTouch = false;
}

void vqStatisticDetail::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
    if (m_baseTouch)
        CLCLayout::ccTouchCancelled(touch, event);
    if (m_dragTouch)
        m_table->strips()->Cancel();
    // Both flags describe a single touch, so they end with it here just as in ccTouchEnded.
    m_baseTouch = m_dragTouch = false;
}
