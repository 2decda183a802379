/*
 * Draws a pupil's rank trend for the exams chosen in a filter bar. The bar works on m_target, a
 * private clone of the opener's target, and each change it reports sends a numbered request; only
 * the reply to the newest one replaces m_records and redraws the chart. Meanwhile a per-frame task
 * copies the subject and exam kind lists from the opener's target until it has them all. That
 * target is held as a raw pointer and has to stay alive while the task runs.
 */
#include "features/scores/stats/vqStatisticSections.h"
#include "features/scores/stats/vqLineChartScene.h"

#include "engine/core/CCCommon.h"
#include "features/scores/stats/vqRankTrendChart.h"
#include "features/scores/stats/vqStatisticRecords.h"
#include "features/scores/vqScoreQueryTarget.h"
#include "features/scores/vqScoreService.h"
#include "features/scores/vqSelector.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqLayerScenes.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>

using namespace cocos2d;

namespace {

constexpr ccColor3B kWaitingText = {255, 255, 255};
constexpr ccColor3B kWaitingGround = {0, 0, 0};
constexpr int kBarZOrder = 10;

}  // namespace

// A null source gives a fresh target instead of a clone, so m_target is never null.
vqLineChartScene::vqLineChartScene(vqScoreQueryTarget* source)
    : m_source(source), m_target(source ? source->Clone() : std::make_unique<vqScoreQueryTarget>()) {}

vqLineChartScene* vqLineChartScene::create(vqScoreQueryTarget* source) {
    auto* screen = new vqLineChartScene(source);
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqLineChartScene::scene(vqScoreQueryTarget* source) {
    vqLineChartScene* screen = create(source);
    return screen ? vqWrapLayer(screen) : nullptr;
}

vqLineChartScene::~vqLineChartScene() {
    if (m_filterBar)
        m_filterBar->release();
}

bool vqLineChartScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    if (!BuildLayout()) {
        CCLog("rank trend: %s lacks its widgets", kLayout);
        return false;
    }
    return true;
}

// Replaces the layout's bar and list with a vqSelector built from them, put at the same place
// under the same parent.
bool vqLineChartScene::BuildLayout() {
    CLCBase* back = CLCBase::AsControl(FindControl("Button_back"));
    CLCBase* bar = CLCBase::AsControl(FindControl("Panel_12"));
    auto* list = dynamic_cast<CLCListView*>(FindControl("ListView_56"));
    m_chartPanel = CLCBase::AsControl(FindControl("Panel_56_0_1"));
    auto* notice = m_chartPanel ? dynamic_cast<CLCText*>(m_chartPanel->FindByName("Label_26")) : nullptr;
    CLCBase* area = m_chartPanel ? m_chartPanel->FindByName("Panel_85") : nullptr;
    if (!back || !bar || !list || !notice || !area)
        return false;
    back->event.SetHandler(this, event_selector(vqLineChartScene::OnButtonEvent), nullptr);
    // Parent and position are read now because the bar is detached a few lines below and has no
    // parent afterwards.
    CCNode* root = bar->getParent();
    const CCPoint position = bar->getPosition();
    m_filterBar = vqSelector::create(bar, list, true);
    // Detached only after vqSelector::create has had them, since removal drops the parent's
    // reference and could free them.
    bar->removeFromParent();
    list->removeFromParent();
    if (!m_filterBar)
        return false;
    m_filterBar->retain();
    m_filterBar->setPosition(position);
    // The bar and this screen share one target: a choice made in the bar is what RequestSummary
    // reads from m_target.
    m_filterBar->setTarget(m_target.get());
    m_filterBar->event.SetHandler(this, event_selector(vqLineChartScene::OnSelectorEvent), nullptr);
    root->addChild(m_filterBar, kBarZOrder);
    notice->setVisible(false);
    notice->SetText(GetRscString("@scorequery_line_notice", ""));
    area->setOpacity(0);
    // m_records is still empty here, so this draws the state without data before the first reply.
    DrawChart();
    return true;
}

// The list copying and the first request start only on the first entry; coming back to the screen
// keeps the chart it had.
void vqLineChartScene::onEnter() {
    CEasyScene::onEnter();
    if (m_entered)
        return;
    m_entered = true;
    m_syncing = true;
    // Scheduled without an interval, so it runs every frame until SyncTargetLists or onExit()
    // stops it.
    schedule(schedule_selector(vqLineChartScene::SyncTargetLists));
    RequestSummary();
}

// Ends the copying, so the opener's target is no longer read once this screen is left.
void vqLineChartScene::onExit() {
    unschedule(schedule_selector(vqLineChartScene::SyncTargetLists));
    m_syncing = false;
    CEasyScene::onExit();
}

// Polls for lists that the opener's target may receive late. The captions are refreshed only in a
// frame where a list has turned up: if the subjects arrive first, that frame refreshes once, and a
// later one does so again for the exam kinds. Without a source the task ends on its first run.
void vqLineChartScene::SyncTargetLists(float) {
    const bool hadSubjects = m_target->subjectList;
    const bool hadKinds = m_target->examTypeList;
    const bool complete = !m_source || m_target->CopyMissingLists(*m_source);
    if (hadSubjects != (m_target->subjectList != nullptr) || hadKinds != (m_target->examTypeList != nullptr))
        m_filterBar->refreshCaptions();
    if (complete) {
        unschedule(schedule_selector(vqLineChartScene::SyncTargetLists));
        m_syncing = false;
    }
}

void vqLineChartScene::RequestSummary() {
    // Every change of the filter is a new request: replies of earlier ones are not drawn.
    const int number = ++m_request;
    // The number travels as the request's user data and comes back in OnSummaryReply.
    if (!vqScoreService::RequestRankSummary(m_target->studentId, m_target->filter, 0, this,
                                            httpresponse_selector(vqLineChartScene::OnSummaryReply),
                                            vqStatisticSections::AsData(number)))
        return;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitingText, kWaitingGround);
}

// After two quick filter changes m_request is 2, so the reply carrying 1 is dropped, even if it
// arrives last.
void vqLineChartScene::OnSummaryReply(int status, vqHttpResponse* response, void* userData) {
    const bool latest = vqStatisticSections::FromData(userData) == m_request;
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0, latest);
    // An outdated reply must leave the waiting box up, because the newest request is still
    // running.
    if (latest)
        GetDialogServices().HideWaitingBox();
    if (!latest)
        return;
    // A failed newest request passes null on and the chart is still redrawn, so it does not keep
    // showing the previous filter's points.
    m_records = vqStatisticRecords::RankSummary(reply ? reply->getObject("v", false) : nullptr);
    DrawChart();
}

// The viewer is worked out anew for every drawing, from the pupil and class in m_target at that
// moment.
void vqLineChartScene::DrawChart() {
    const vqRankVisibility::Viewer viewer = vqRankVisibility::Current(m_target->studentId, m_target->classId);
    m_trend =
        vqRankTrendChart::Draw(m_chartPanel->FindByName("Panel_85"), m_chartPanel->FindByName("Label_26"),
                               m_records.get(), viewer, 0, vqRankTrendChart::StepRange);
}

bool vqLineChartScene::OnSelectorEvent(int id, void*, void*, void*) {
    if (id == vqSelector::kFilterChanged) {
        RequestSummary();
        return true;
    }
    // A toggled popup counts as handled but needs no new data.
    return id == vqSelector::kPopupToggled;
}

bool vqLineChartScene::OnButtonEvent(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    vqPopLayer(this);
    return true;
}
