/*
 * Shows one class exam as a list of panels: the exam's header, the band pie and the detail tabs.
 * init takes the panels and templates out of the loaded layout and rebuilds the list from them;
 * the first onEnter asks for the exam's record and adds the detail panel. The reply replaces
 * m_summary, from which the header labels, the detail panel's flags and the pie's scope are
 * filled. The screen can also delete the exam after a confirmation, tell its delegate to reload
 * and close itself.
 */
#include "features/scores/stats/vqClassStatisticScene.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "features/scores/stats/vqBandPie.h"
#include "features/scores/stats/vqStatisticDetail.h"
#include "features/scores/stats/vqStatisticRecords.h"
#include "features/scores/stats/vqStatisticSections.h"
#include "features/scores/vqScoreQueryDelegate.h"
#include "features/scores/vqScoreQueryHelper.h"
#include "features/scores/vqScoreService.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqLayerScenes.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>
#include <cstdio>

using namespace cocos2d;

namespace {

constexpr ccColor3B kBlack = {0, 0, 0};
constexpr ccColor3B kWaitingText = {255, 255, 255};
constexpr ccColor3B kWaitingGround = {0, 0, 0};
// Places of the two spacers among the list's panels; 35 lies past the pie legend's 30.
constexpr int kSpacerOrders[] = {11, 35};
// Passed as user data with the buttons' handlers, so that one method can tell them apart.
enum Control { kBack = 1, kDelete = 2 };

}  // namespace

vqClassStatisticScene* vqClassStatisticScene::create(int classId, int examId) {
    auto* screen = new vqClassStatisticScene(classId, examId);
    if (!screen->init()) {
        // Runs the destructor on a screen that may be half built, which is why that one checks its
        // pointers for null.
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqClassStatisticScene::scene(int classId, int examId) {
    vqClassStatisticScene* screen = create(classId, examId);
    return screen ? vqWrapLayer(screen) : nullptr;
}

vqClassStatisticScene::~vqClassStatisticScene() {
    // Each of these carries a reference of the screen's own, apart from any the list holds, so it
    // is given back whether or not the panel is in the list.
    for (CLCBase* held : {m_headerPanel, m_piePanel, m_legendTemplate, m_spacerTemplate, m_settingsTemplate,
                          m_detailTemplate})
        if (held)
            held->release();
    if (m_bandPie)
        m_bandPie->release();
    if (m_detailPanel) {
        // The list view has the detail panel as its delegate and is still alive here, since child
        // nodes go later, in the base class. Clearing the delegate first keeps it from calling a
        // freed panel.
        m_scoreList->listView->setDelegate(nullptr);
        m_detailPanel->release();
    }
}

bool vqClassStatisticScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    if (!BuildLayout()) {
        CCLog("class statistics: %s lacks its widgets", kLayout);
        return false;
    }
    return true;
}

// Returns false as soon as a needed widget is missing. What was taken out up to then is stored in
// members and released by the destructor.
bool vqClassStatisticScene::BuildLayout() {
    m_scoreList = dynamic_cast<CLCListView*>(FindControl("ListView_89"));
    CLCBase* back = CLCBase::AsControl(FindControl("Button_back"));
    CLCBase* remove = CLCBase::AsControl(FindControl("Button_34"));
    if (!m_scoreList || !m_scoreList->listView || !back || !remove)
        return false;
    back->event.SetHandler(this, event_selector(vqClassStatisticScene::OnButtonEvent),
                           vqStatisticSections::AsData(kBack));
    remove->event.SetHandler(this, event_selector(vqClassStatisticScene::OnButtonEvent),
                             vqStatisticSections::AsData(kDelete));
    // Only a teacher of the class is offered the delete; the score service still decides.
    remove->setVisible(vqScoreQueryHelper::isZoneTeacher(m_classId));
    // Panels and templates have to be fetched while the list still has its layout rows, before
    // RemoveAllCells below. The results are checked together after the last one.
    m_headerPanel = vqStatisticSections::Keep(m_scoreList->FindRow("Panel_47"), kHeaderOrder);
    m_piePanel = vqStatisticSections::Keep(m_scoreList->FindRow("Panel_56_0"), kPieOrder);
    m_legendTemplate = CLCBase::TakeOut(m_scoreList->FindRow("Panel_74"));
    m_spacerTemplate = CLCBase::TakeOut(m_scoreList->FindRow("Panel_57"));
    m_settingsTemplate = CLCBase::TakeOut(CLCBase::AsControl(FindControl("Panel_125")));
    m_detailTemplate = CLCBase::TakeOut(CLCBase::AsControl(FindControl("Panel_83")));
    if (CCNode* unused = FindControl("Panel_66"))
        unused->removeFromParent();
    CLCBase* link = m_piePanel ? m_piePanel->FindByName("Label_53") : nullptr;
    if (!m_headerPanel || !m_piePanel || !m_legendTemplate || !m_spacerTemplate || !m_settingsTemplate ||
        !m_detailTemplate || !link)
        return false;
    m_bandPie = vqBandPie::create(m_scoreList, m_piePanel, m_legendTemplate);
    if (!m_bandPie)
        return false;
    m_bandPie->retain();
    if (auto* notice = dynamic_cast<CLCText*>(m_piePanel->FindByName("Label_26")))
        notice->SetText(GetRscString("@scorequery_pie_notice", ""));
    // The label is no button, so it gets its taps through a touch node registered on the list.
    m_scoreList->AddTouchNode(link, this, touchnode_selector(vqClassStatisticScene::OnBandSettingsClicked),
                              false);
    // The header and the pie panel outlast this because the screen holds them, and they go
    // straight back in.
    m_scoreList->listView->RemoveAllCells();
    m_scoreList->AddItem(m_headerPanel, -1);
    m_scoreList->AddItem(m_piePanel, -1);
    for (int order : kSpacerOrders) {
        if (CLCBase* spacer = CLCBase::Clone(m_spacerTemplate)) {
            spacer->SetLayoutOrder(order, 0, 0);
            m_scoreList->AddItem(spacer, -1);
        }
    }
    // Items are added with -1 and get their final places from this sort by layout order; Relayout
    // follows so that the positions match the sorted order.
    m_scoreList->listView->SortCells(CompareControlOrder);
    m_scoreList->Relayout(0);
    return true;
}

CLCBase* vqClassStatisticScene::piePanelLink() const {
    return m_piePanel->FindByName("Label_53");
}

// Keeps a copy, so the caller's entry stays its own. Null gives an empty object, from which later
// reads get their defaults.
void vqClassStatisticScene::SetExamSummary(vqJson* entry) {
    m_summary.reset(entry ? entry->clone() : new vqJson());
}

void vqClassStatisticScene::onEnter() {
    CEasyScene::onEnter();
    // onEnter runs again when the screen returns to the front, and a second pass would repeat the
    // request.
    if (m_entered)
        return;
    m_entered = true;
    RequestExamRecord();
    CreateDetailPanel();
}

// Made on the first onEnter rather than in init, so the flags and the target set on the screen
// after create can still reach the panel.
void vqClassStatisticScene::CreateDetailPanel() {
    if (m_detailPanel)
        return;
    m_detailPanel = vqStatisticDetail::create(m_detailTemplate, m_classId, m_examId, m_scoreList);
    if (!m_detailPanel)
        return;
    m_detailPanel->retain();
    m_detailPanel->event.SetHandler(this, event_selector(vqClassStatisticScene::OnDetailEvent), nullptr);
    m_scoreList->listView->setDelegate(m_detailPanel);
    m_detailPanel->SetLayoutOrder(kDetailOrder, 0, 0);
    m_detailPanel->publishFlags = m_summary->getInt("prk", 0);
    m_detailPanel->target = target;
    m_scoreList->AddItem(m_detailPanel, -1);
    m_scoreList->listView->SortCells(CompareControlOrder);
    m_scoreList->Relayout(0);
    // Adding and sorting change the content, so the view is put back to its start.
    m_scoreList->listView->ScrollToBeginning(false);
}

// The table header stays at the top of the list's view while the tab bar is scrolled away.
bool vqClassStatisticScene::OnDetailEvent(int id, void* header, void*, void*) {
    // Handles the pin event and leaves others to the sender by returning false. With the list at y
    // 100, a view 800 high and a header of 60, the header is placed at y 840, its top level with
    // the view's.
    auto* pinned = static_cast<CCNode*>(header);
    if (id != vqStatisticDetail::kEventPinHeader || !pinned)
        return false;
    const CCPoint top = m_scoreList->getPosition() + CCPoint(0, m_scoreList->GetViewSize().height);
    pinned->setPosition(top - CCPoint(0, pinned->getContentSize().height));
    // Added beside the list and one step above it, so it neither scrolls nor is covered by the
    // rows. The node must have no parent at this point, as addChild requires.
    m_scoreList->getParent()->addChild(pinned, m_scoreList->getZOrder() + 1);
    return true;
}

void vqClassStatisticScene::RequestExamRecord() {
    // Without both ids nothing is asked for, and so ShowExamInfo is not reached from here.
    if (m_classId == 0 || m_examId == 0)
        return;
    vqScoreService::RequestClassExamRecord(
        m_classId, m_examId, this, httpresponse_selector(vqClassStatisticScene::OnExamRecordReply), nullptr);
}

void vqClassStatisticScene::OnExamRecordReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0, true);
    vqJson* record = reply ? reply->getObjectPath("v", "record", false) : nullptr;
    // A failed reply or one without a record leaves the earlier summary and the shown panels as
    // they are.
    if (record) {
        m_summary = vqStatisticRecords::ClassExamSummary(record);
        ShowExamInfo();
    }
}

void vqClassStatisticScene::ShowExamInfo() {
    vqStatisticSections::Put(m_scoreList, m_headerPanel);
    // If no icon can be shown for the exam's kind, the method ends here and neither the labels nor
    // the pie are filled.
    if (!vqStatisticSections::ShowKindIcon(m_headerPanel, m_summary->getInt("etid", 0)))
        return;
    vqJson* s = m_summary.get();
    if (auto* name = dynamic_cast<CLCText*>(m_headerPanel->FindByName("Label_48")))
        name->SetOverflowEllipsis(true, "..");
    vqScoreQueryHelper::setLabelText(m_headerPanel, "Label_48", s->getString("exam_name", ""), kBlack);
    vqScoreQueryHelper::setLabelText(m_headerPanel, "Label_50_0_4", s->getString("date", ""), kBlack);
    vqScoreQueryHelper::setLabelText(m_headerPanel, "Label_50_1_3", s->getString("grade_name", ""), kBlack);
    vqScoreQueryHelper::setLabelInt(m_headerPanel, "Label_50_0_1_3", s->getInt("subjects", 0), kBlack);
    char counts[64];
    // Classes before students: 8 and 320 give "8/320". Two ints and the slash need at most 24
    // bytes with the terminator.
    std::snprintf(counts, sizeof counts, "%d/%d", s->getInt("classes", 0), s->getInt("students", 0));
    vqScoreQueryHelper::setLabelText(m_headerPanel, "Label_50_1_3_4", counts, kBlack);
    vqScoreQueryHelper::setLabelPair(m_headerPanel, "Label_50_2_4", vqStatisticSections::Number(s, "chs"),
                                     vqStatisticSections::Number(s, "cas"), kBlack);
    // The grade's pair goes through the record's flags, while the class's own pair above is shown
    // without them.
    vqScoreQueryHelper::setLabelPairFlags(m_headerPanel, s->getInt("prk", 0), "Label_50_0_2_4",
                                          vqStatisticSections::Number(s, "ghs"),
                                          vqStatisticSections::Number(s, "gas"), kBlack);
    // The record's flags decide which grade figures the subject rows hide.
    if (m_detailPanel && m_detailPanel->publishFlags != s->getInt("prk", 0)) {
        m_detailPanel->publishFlags = s->getInt("prk", 0);
        m_detailPanel->ShowCurrentTab();
    }
    ShowPieChartPanel();
}

void vqClassStatisticScene::ShowPieChartPanel() {
    // The view jumps to the start when the panel is newly put in; a panel already in the list
    // leaves the scroll position alone.
    if (!vqStatisticSections::Holds(m_scoreList, m_piePanel)) {
        vqStatisticSections::Put(m_scoreList, m_piePanel);
        m_scoreList->listView->ScrollToBeginning(false);
    }
    // subjectId keeps its default of 0, which makes this the pie of the whole exam.
    vqBandPie::Scope scope;
    scope.classId = m_classId;
    scope.examId = m_examId;
    scope.total = vqStatisticSections::Number(m_summary.get(), "total");
    scope.classHigh = vqStatisticSections::Number(m_summary.get(), "chs");
    scope.gradeHigh = vqStatisticSections::Number(m_summary.get(), "ghs");
    m_bandPie->LoadBandSettings(scope);
}

void vqClassStatisticScene::OnBandSettingsClicked(CCNode*, int phase) {
    if (phase == kTouchNodeTapped)
        OpenBandSettings();
}

void vqClassStatisticScene::OpenBandSettings() {
    m_bandPie->OpenSettings(m_settingsTemplate, getContentSize().width);
}

bool vqClassStatisticScene::OnButtonEvent(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    // Any other value counts as the delete, so a further button wired to this handler needs a case
    // of its own.
    if (reinterpret_cast<intptr_t>(userData) == kBack)
        vqPopLayer(this);
    else
        OnDeleteClicked();
    return true;
}

// Just asks; the request goes out from OnDeleteConfirmed once the answer is kOk.
void vqClassStatisticScene::OnDeleteClicked() {
    GetDialogServices().ShowMsgBox(GetRscString("@scorequery_delete_confirm", ""), "", kDeleteConfirmFlags,
                                   this, msgbox_selector(vqClassStatisticScene::OnDeleteConfirmed));
}

void vqClassStatisticScene::OnDeleteConfirmed(int, int buttonId, void*, void*) {
    if (buttonId != kOk)
        return;
    // When no request was started, no reply will come to hide a waiting box, so none is shown.
    if (!vqScoreService::DeleteClassExam(
            m_classId, m_examId, this, httpresponse_selector(vqClassStatisticScene::OnDeleteReply), nullptr))
        return;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitingText, kWaitingGround);
}

void vqClassStatisticScene::OnDeleteReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0, true);
    // Hidden before the result is looked at, so that a failed delete does not leave the box over
    // the screen.
    GetDialogServices().HideWaitingBox();
    // A missing result reads as -1 and counts as a failure; the screen then stays open.
    if (reply && reply->getChildInt("v", "result", -1) == 0) {
        // The delegate is told first, because the screen may be gone once its layer is popped.
        if (scoreDelegate)
            scoreDelegate->requestReload();
        vqPopLayer(this);
    }
}
