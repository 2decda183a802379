/*
 * Shows one subject of a pupil's exam in a list of panels: a card, the rank trend, a rank section
 * and a ring for the share of the class behind the pupil. The constructor copies the subject,
 * BuildLayout prepares the panels, and the first onEnter fills the card and ring from that copy
 * while requesting the trend. RanksVisible decides whether the rank labels and the ring appear,
 * and whether the trend panel is put back. Panels are kept by reference, so they can leave and
 * rejoin m_listView.
 */
#include "features/scores/stats/vqStudentSubjectScene.h"

#include "engine/core/CCCommon.h"
#include "features/scores/stats/vqRankTrendChart.h"
#include "features/scores/stats/vqStatisticRecords.h"
#include "features/scores/stats/vqStatisticSections.h"
#include "features/scores/vqScoreQueryHelper.h"
#include "features/scores/vqScoreQueryTarget.h"
#include "features/scores/vqScoreService.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqLayerScenes.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/controls/vqChart.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr ccColor3B kBlack = {0, 0, 0};
constexpr ccColor3B kWhite = {255, 255, 255};
constexpr ccColor3B kRest = {211, 211, 211};
constexpr ccColor3B kWaitingText = {255, 255, 255};
constexpr ccColor3B kWaitingGround = {0, 0, 0};
// Layout orders of the two gaps; SortCells moves them between the panels by these numbers.
constexpr int kSpacerOrders[] = {11, 31};
// Both radii are shares of the shorter side of the area: 300 by 200 gives an outer radius of 70
// and an inner one of 60.
constexpr float kOuterRadius = 0.35f;
constexpr float kInnerRadius = 0.3f;

void Hide(CLCBase* panel, const char* name) {
    if (CLCBase* control = panel ? panel->FindByName(name) : nullptr)
        control->setVisible(false);
}

}  // namespace

// The clone lets the screen outlive the opener's data. A null subject gives id 0 and an empty
// m_subject, which the methods below test for.
vqStudentSubjectScene::vqStudentSubjectScene(int studentId, int examId, vqJson* subject)
    : m_studentId(studentId),
      m_examId(examId),
      m_subjectId(subject ? subject->getInt("id", 0) : 0),
      m_subject(subject ? subject->clone() : nullptr) {}

vqStudentSubjectScene* vqStudentSubjectScene::create(int studentId, int examId, vqJson* subject) {
    auto* screen = new vqStudentSubjectScene(studentId, examId, subject);
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqStudentSubjectScene::scene(int studentId, int examId, vqJson* subject) {
    vqStudentSubjectScene* screen = create(studentId, examId, subject);
    return screen ? vqWrapLayer(screen) : nullptr;
}

vqStudentSubjectScene::~vqStudentSubjectScene() {
    // Gives back the screen's own references; after a failed BuildLayout some of these are still
    // null.
    for (CLCBase* held : {m_examCard, m_trendPanel, m_rankSection, m_ringPanel, m_spacerTemplate})
        if (held)
            held->release();
}

bool vqStudentSubjectScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    if (!BuildLayout()) {
        CCLog("pupil subject: %s lacks its widgets", kLayout);
        return false;
    }
    return true;
}

CLCBase* vqStudentSubjectScene::section(Order order) const {
    switch (order) {
        case kCard:
            return m_examCard;
        case kTrend:
            return m_trendPanel;
        case kRanks:
            return m_rankSection;
        case kRing:
            return m_ringPanel;
    }
    return nullptr;
}

bool vqStudentSubjectScene::BuildLayout() {
    m_listView = dynamic_cast<CLCListView*>(FindControl("ListView_89"));
    CLCBase* back = CLCBase::AsControl(FindControl("Button_back"));
    if (!m_listView || !m_listView->listView || !back)
        return false;
    back->event.SetHandler(this, event_selector(vqStudentSubjectScene::OnButtonEvent), nullptr);
    // Clears the layout's placeholder title until ShowSubjectInfo writes the subject's name.
    vqScoreQueryHelper::setLabelText(CLCBase::AsControl(FindControl("Panel_27")), "Label_6", "", kWhite);
    m_spacerTemplate = CLCBase::TakeOut(m_listView->FindRow("Panel_57"));
    m_examCard = vqStatisticSections::Keep(m_listView->FindRow("Panel_47"), kCard);
    m_trendPanel = vqStatisticSections::Keep(m_listView->FindRow("Panel_56_0"), kTrend);
    m_rankSection = vqStatisticSections::Keep(m_listView->FindRow("Panel_74"), kRanks);
    m_ringPanel = vqStatisticSections::Keep(m_listView->FindRow("Panel_56_0_0"), kRing);
    if (!m_spacerTemplate || !m_examCard || !m_trendPanel || !m_rankSection || !m_ringPanel)
        return false;
    // Both panels use the same names for their notice and drawing area, so one loop prepares them.
    // The check here is what lets ShowBeatenRing use both controls without testing them for null.
    for (CLCBase* panel : {m_trendPanel, m_ringPanel}) {
        auto* notice = dynamic_cast<CLCText*>(panel->FindByName("Label_26"));
        CLCBase* area = panel->FindByName("Panel_85");
        if (!notice || !area)
            return false;
        notice->setVisible(false);
        notice->SetText(
            GetRscString(panel == m_trendPanel ? "@scorequery_line_notice" : "@scorequery_stat_notice", ""));
        area->setOpacity(0);
    }
    vqScoreQueryHelper::setLabelText(m_trendPanel, "Label_53",
                                     GetRscString("@scorequery_selector_semester", ""), kBlack);
    Hide(m_trendPanel, "Panel_38");
    // These two controls are removed from the layout outright, not hidden.
    for (const char* unused : {"Panel_66", "Panel_125"})
        if (CCNode* node = FindControl(unused))
            node->removeFromParent();
    // The kept panels survive the clearing through the screen's references and go back in,
    // followed by the spacers; the sort then settles the sequence.
    m_listView->listView->RemoveAllCells();
    for (CLCBase* shown : {m_examCard, m_trendPanel, m_rankSection, m_ringPanel})
        m_listView->AddItem(shown, -1);
    for (int order : kSpacerOrders) {
        if (CLCBase* spacer = CLCBase::Clone(m_spacerTemplate)) {
            spacer->setVisible(true);
            spacer->SetLayoutOrder(order, 0, 0);
            m_listView->AddItem(spacer, -1);
        }
    }
    m_listView->listView->SortCells(CompareControlOrder);
    m_listView->Relayout(0);
    // Draws the trend panel before any reply has come. The target is not set yet at this point, so
    // Viewer works with class 0.
    DrawRankTrend();
    return true;
}

void vqStudentSubjectScene::onEnter() {
    CEasyScene::onEnter();
    // Coming back from a scene pushed on top runs onEnter again; the panels are filled and the
    // trend requested on the first entry alone.
    if (m_entered)
        return;
    m_entered = true;
    ShowSubjectInfo();
    // Runs after ShowSubjectInfo, which may take the trend panel out. It puts the panel in only if
    // ranks are visible, so it does not undo that removal.
    ShowRankTrendPanel();
    ShowBeatenRing();
}

vqRankVisibility::Viewer vqStudentSubjectScene::Viewer() const {
    return vqRankVisibility::Current(m_studentId, target ? target->classId : 0);
}

bool vqStudentSubjectScene::RanksVisible() const {
    // A missing subject counts as not visible, so after a true result m_subject can be used
    // without a further check.
    return m_subject && vqRankVisibility::RanksVisible(Viewer(), m_subject->getInt("prk", 0));
}

void vqStudentSubjectScene::ShowSubjectInfo() {
    if (!m_subject)
        return;
    vqStatisticSections::Put(m_listView, m_examCard);
    vqJson* s = m_subject.get();
    vqScoreQueryHelper::setLabelText(CLCBase::AsControl(FindControl("Panel_27")), "Label_6",
                                     s->getString("name", ""), kWhite);
    // A subject without a "type" is treated as scored and shows its formatted score; a graded one
    // shows its level text in the same label.
    if (s->getInt("type", vqStatisticRecords::kScored) == vqStatisticRecords::kGraded)
        vqScoreQueryHelper::setLabelText(m_examCard, "Label_50_0_4", s->getString("level", ""), kBlack);
    else
        vqScoreQueryHelper::setLabelText(
            m_examCard, "Label_50_0_4",
            vqScoreQueryHelper::formatScore(vqStatisticSections::Number(s, "score")).c_str(), kBlack);
    if (RanksVisible()) {
        vqScoreQueryHelper::setRankRatioLabel(m_examCard, s->getInt("crk", 0), s->getInt("grk", 0), kBlack);
    } else {
        Hide(m_examCard, "Label_50_0_3");
        Hide(m_examCard, "Label_50_0_4_5");
        // Losing the rank labels does not by itself remove the trend and rank sections; that takes
        // HidesSections as well.
        if (vqRankVisibility::HidesSections(Viewer())) {
            vqStatisticSections::Take(m_listView, m_trendPanel);
            vqStatisticSections::Take(m_listView, m_rankSection);
        }
    }
    vqScoreQueryHelper::setLabelPair(m_examCard, "Label_50_2_4", vqStatisticSections::Number(s, "chs"),
                                     vqStatisticSections::Number(s, "cas"), kBlack);
    // prk is passed as flags that mark a missing grade figure.
    vqScoreQueryHelper::setLabelPairFlags(m_examCard, s->getInt("prk", 0), "Label_50_0_2_4",
                                          vqStatisticSections::Number(s, "ghs"),
                                          vqStatisticSections::Number(s, "gas"), kBlack);
}

void vqStudentSubjectScene::ShowRankTrendPanel() {
    if (RanksVisible())
        vqStatisticSections::Put(m_listView, m_trendPanel);
    // Requested even when the panel was not put in the list.
    RequestRankSummary();
}

void vqStudentSubjectScene::RequestRankSummary() {
    // The number travels with the request as user data. After a second request m_trendRequest is
    // 2, so a reply that brings back 1 is dropped.
    const int number = ++m_trendRequest;
    if (!vqScoreService::RequestRankSummary(m_studentId, target ? target->filter : nullptr, m_subjectId, this,
                                            httpresponse_selector(vqStudentSubjectScene::OnRankSummaryReply),
                                            vqStatisticSections::AsData(number)))
        return;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitingText, kWaitingGround);
}

void vqStudentSubjectScene::OnRankSummaryReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0, true);
    // Closes the box ahead of the number check, because a request that is now outdated opened one
    // too.
    GetDialogServices().HideWaitingBox();
    if (vqStatisticSections::FromData(userData) != m_trendRequest)
        return;
    m_rankSummary = vqStatisticRecords::RankSummary(reply ? reply->getObject("v", false) : nullptr);
    DrawRankTrend();
}

void vqStudentSubjectScene::DrawRankTrend() {
    // StepRange is the range rule for this screen's trend, where the whole-exam screen passes
    // ExamRange.
    m_trend =
        vqRankTrendChart::Draw(m_trendPanel->FindByName("Panel_85"), m_trendPanel->FindByName("Label_26"),
                               m_rankSummary.get(), Viewer(), m_examId, vqRankTrendChart::StepRange);
}

void vqStudentSubjectScene::ShowBeatenRing() {
    if (!RanksVisible()) {
        // The ring is built from the class rank, so it goes wherever ranks may not be seen, and
        // also when there is no subject.
        vqStatisticSections::Take(m_listView, m_ringPanel);
        return;
    }
    vqStatisticSections::Put(m_listView, m_ringPanel);
    CLCBase* area = m_ringPanel->FindByName("Panel_85");
    CLCBase* notice = m_ringPanel->FindByName("Label_26");
    area->setOpacity(0);
    // Clears an earlier ring, so that a repeated call does not stack charts.
    area->removeAllChildren();
    const int students = m_subject->getInt("students", 0);
    const int rank = m_subject->getInt("crk", 0);
    // Without a class size or a rank, or with a rank beyond the class size, there is no sensible
    // share; the last case would even give a negative value. The notice is shown in place of the
    // ring.
    if (students == 0 || rank == 0 || rank > students) {
        notice->setVisible(true);
        return;
    }
    const CCSize size = area->getContentSize();
    vqChart* ring = vqChart::create(size, vqChart::kRing);
    if (!ring)
        return;
    const float side = std::min(size.width, size.height);
    ring->setRingCentre(CCPoint(size.width / 2, size.height / 2));
    vqChartRingContext* context = ring->ringContext();
    context->outerRadius = kOuterRadius * side;
    context->innerRadius = kInnerRadius * side;
    context->restColor = kRest;
    context->holeColor = kWhite;
    // The value is the number of pupils ranked behind: rank 3 of 50 gives 47 out of 50, and the
    // last rank gives 0 with the ring still drawn.
    context->value = static_cast<float>(students - rank);
    context->total = static_cast<float>(students);
    context->showPercent = false;
    ring->setRingTitle(GetRscString("@scorequery_static_won", ""));
    area->addChild(ring);
    notice->setVisible(false);
    // Set only once a ring is in place; the earlier returns leave m_ringValue as it was.
    m_ringValue = students - rank;
}

bool vqStudentSubjectScene::OnButtonEvent(int id, void*, void*, void*) {
    // Other button events are reported as not handled.
    if (id != CLCButton::kEventClicked)
        return false;
    vqPopLayer(this);
    return true;
}
