/*
 * Fills a list of panels with one pupil's exam. BuildLayout takes panels and row templates out of
 * the loaded layout, onEnter starts the exam request, and the replies fill the panels. Card,
 * comment and trend depend on m_summary, which comes from SetSummary or else from the exam reply;
 * the subject rows read m_examInfo. The trend has a request of its own, numbered so that outdated
 * replies are dropped. SetSummary has to be called before the scene is entered, because onEnter
 * looks at the summary once.
 */
#include "features/scores/stats/vqStudentStatisticScene.h"

#include "base/vqJsonNode.h"
#include "base/vqText.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "features/scores/stats/vqRankTrendChart.h"
#include "features/scores/stats/vqStatisticRecords.h"
#include "features/scores/stats/vqStatisticSections.h"
#include "features/scores/stats/vqStudentSubjectScene.h"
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
#include <cstdio>

using namespace cocos2d;

namespace {

constexpr ccColor3B kBlack = {0, 0, 0};
constexpr ccColor3B kWhite = {255, 255, 255};
constexpr ccColor3B kGrid = {211, 211, 211};
constexpr ccColor3B kWaitingText = {255, 255, 255};
constexpr ccColor3B kWaitingGround = {0, 0, 0};
// Layout orders of the two fixed gaps: 11 falls right after the card (10), 36 between the second
// rank section (35) and the subjects (40).
constexpr int kSpacerOrders[] = {11, 36};
constexpr int kSubjectListOrder = 10;
constexpr int kBarSlots = 7;

void Hide(CLCBase* panel, const char* name) {
    if (CLCBase* control = panel ? panel->FindByName(name) : nullptr)
        control->setVisible(false);
}

// The text cut after count characters with "..", cut before it is measured.
std::string Cut(const char* text, int count) {
    // The cut is made at a character boundary, so no multi-byte character is split. text[bytes] is
    // the terminator when nothing was left over: with a count of 100, a text of 100 characters
    // stays as it is and one of 101 becomes its first 100 plus "..".
    const int bytes = vq_utf8_prefix_bytes(text, count);
    std::string cut(text, static_cast<size_t>(bytes));
    return text[bytes] ? cut + ".." : cut;
}

// Tick count and vertical range of a subject's bars: its full mark, else the higher of its high scores.
int TickCount(double m) {
    // The count does not simply rise with the mark: 100 gives 6, 120 gives 7, 150 gives 6 again
    // and anything above gives 7.
    if (m <= 100)
        return 6;
    if (m <= 120)
        return 7;
    return m <= 150 ? 6 : 7;
}

}  // namespace

vqStudentStatisticScene* vqStudentStatisticScene::create(int studentId, int examId) {
    auto* screen = new vqStudentStatisticScene(studentId, examId);
    // When init fails, the reference from new is dropped at once and the destructor frees whatever
    // BuildLayout had already taken out.
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqStudentStatisticScene::scene(int studentId, int examId) {
    vqStudentStatisticScene* screen = create(studentId, examId);
    return screen ? vqWrapLayer(screen) : nullptr;
}

vqStudentStatisticScene::~vqStudentStatisticScene() {
    // These controls are held by a reference of the screen's own, because they can be outside the
    // control tree at this point. Some are null when BuildLayout stopped early. m_listView and
    // m_subjectList are not released here: the tree holds them.
    for (CLCBase* held : {m_examCard, m_commentPanel, m_trendPanel, m_rankSection1, m_rankSection2,
                          m_subjectPanel, m_spacerTemplate, m_subjectRowTemplate, m_subjectRowTemplateNoRank})
        if (held)
            held->release();
}

bool vqStudentStatisticScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    if (!BuildLayout()) {
        CCLog("pupil statistics: %s lacks its widgets", kLayout);
        return false;
    }
    return true;
}

// An order without a kept panel, such as kCommentSpacer, gives null.
CLCBase* vqStudentStatisticScene::section(Order order) const {
    switch (order) {
        case kCard:
            return m_examCard;
        case kComment:
            return m_commentPanel;
        case kTrend:
            return m_trendPanel;
        case kRanks1:
            return m_rankSection1;
        case kRanks2:
            return m_rankSection2;
        case kSubjects:
            return m_subjectPanel;
        default:
            return nullptr;
    }
}

bool vqStudentStatisticScene::BuildLayout() {
    m_listView = dynamic_cast<CLCListView*>(FindControl("ListView_89"));
    CLCBase* back = CLCBase::AsControl(FindControl("Button_back"));
    if (!m_listView || !m_listView->listView || !back)
        return false;
    back->event.SetHandler(this, event_selector(vqStudentStatisticScene::OnButtonEvent), nullptr);
    // The rows have to be found and kept before RemoveAllCells below empties the list; after that
    // FindRow would have nothing to look through. Keep also gets the order by which the list is
    // sorted later.
    m_examCard = vqStatisticSections::Keep(m_listView->FindRow("Panel_47"), kCard);
    m_commentPanel = vqStatisticSections::Keep(m_listView->FindRow("Panel_147"), kComment);
    m_spacerTemplate = CLCBase::TakeOut(m_listView->FindRow("Panel_57"));
    m_trendPanel = vqStatisticSections::Keep(m_listView->FindRow("Panel_56_0"), kTrend);
    m_rankSection1 = vqStatisticSections::Keep(m_listView->FindRow("Panel_74"), kRanks1);
    m_rankSection2 = vqStatisticSections::Keep(m_listView->FindRow("Panel_166"), kRanks2);
    m_subjectPanel = vqStatisticSections::Keep(m_listView->FindRow("Panel_83"), kSubjects);
    // One missing panel fails the whole screen, so the later methods use these members without a
    // null check.
    if (!m_examCard || !m_commentPanel || !m_spacerTemplate || !m_trendPanel || !m_rankSection1 ||
        !m_rankSection2 || !m_subjectPanel)
        return false;
    if (auto* name = dynamic_cast<CLCText*>(m_examCard->FindByName("Label_50_4")))
        name->SetOverflowEllipsis(true, "..");
    auto* notice = dynamic_cast<CLCText*>(m_trendPanel->FindByName("Label_26"));
    CLCBase* area = m_trendPanel->FindByName("Panel_85");
    CLCBase* header = m_subjectPanel->FindByName("Panel_47_0");
    // Both row templates leave the subject panel here, so that it shows clones of them and not the
    // templates themselves.
    m_subjectRowTemplate = CLCBase::TakeOut(m_subjectPanel->FindByName("Panel_47_0_1"));
    m_subjectRowTemplateNoRank = CLCBase::TakeOut(m_subjectPanel->FindByName("Panel_47_0_1_0"));
    if (!notice || !area || !header || !m_subjectRowTemplate || !m_subjectRowTemplateNoRank)
        return false;
    notice->setVisible(false);
    // The notice text is set once and stays hidden; DrawRankTrend hands the label to the chart
    // code along with the area.
    notice->SetText(GetRscString("@scorequery_line_notice", ""));
    area->setOpacity(0);
    vqScoreQueryHelper::setLabelText(m_trendPanel, "Label_53",
                                     GetRscString("@scorequery_selector_semester", ""), kBlack);
    Hide(m_trendPanel, "Panel_38");
    // Order 0 keeps the header above the subject list, which is added to the same panel later with
    // order 10.
    header->SetLayoutOrder(0, 0, 0);
    m_subjectPanel->LayoutChildren(false);
    m_listView->listView->RemoveAllCells();
    // The comment panel is left out on purpose: it joins the list in ShowComment, once there is a
    // comment to show.
    for (CLCBase* shown : {m_examCard, m_trendPanel, m_rankSection1, m_rankSection2, m_subjectPanel})
        m_listView->AddItem(shown, -1);
    for (int order : kSpacerOrders) {
        if (CLCBase* spacer = CLCBase::Clone(m_spacerTemplate)) {
            spacer->setVisible(true);
            spacer->SetLayoutOrder(order, 0, 0);
            m_listView->AddItem(spacer, -1);
        }
    }
    // The spacers were appended behind the panels, so the list is sorted by layout order: 10, 11,
    // 20, 30, 35, 36, 40. Relayout then places the cells in that sequence.
    m_listView->listView->SortCells(CompareControlOrder);
    m_listView->Relayout(0);
    // m_rankSummary is still the empty object it starts as, so this sets the trend panel and
    // m_trend to their state without data.
    DrawRankTrend();
    return true;
}

void vqStudentStatisticScene::SetSummary(vqJson* entry) {
    // The copy makes the screen independent of the opener's list; a null entry clears the summary.
    m_summary.reset(entry ? entry->clone() : nullptr);
}

void vqStudentStatisticScene::onEnter() {
    CEasyScene::onEnter();
    // cocos2d calls onEnter again when a scene pushed on top is popped. The flag keeps that return
    // from sending the requests and filling the panels a second time.
    if (m_entered)
        return;
    m_entered = true;
    // With a summary at hand these panels need not wait for the exam reply. Without one,
    // OnExamInfoReply makes the same three calls in the same order.
    if (m_summary) {
        ShowExamInfo();
        ShowComment();
        ShowRankTrendPanel();
    }
    RequestExamInfo();
}

vqRankVisibility::Viewer vqStudentStatisticScene::Viewer() const {
    // Without a target the viewer is determined for class 0.
    return vqRankVisibility::Current(m_studentId, target ? target->classId : 0);
}

void vqStudentStatisticScene::RequestExamInfo() {
    if (m_studentId == 0 || m_examId == 0)
        return;
    // The waiting box opens only after the request has gone out, because the reply handler is what
    // closes it; a request that did not start would leave it open.
    if (!vqScoreService::RequestPupilExamInfo(m_studentId, m_examId, this,
                                              httpresponse_selector(vqStudentStatisticScene::OnExamInfoReply),
                                              nullptr))
        return;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitingText, kWaitingGround);
}

void vqStudentStatisticScene::OnExamInfoReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0, true);
    // The box is closed before the reply is looked at, so a failed reply closes it too.
    GetDialogServices().HideWaitingBox();
    std::unique_ptr<vqJson> info =
        vqStatisticRecords::PupilExamInfo(reply ? reply->getObject("v", false) : nullptr);
    if (info) {
        // The subject rows keep raw pointers into m_examInfo, so it has to live as long as they
        // do.
        m_examInfo = std::move(info);
        if (!m_summary) {
            // A summary handed in by the opener is kept and the card not filled again.
            m_summary.reset(m_examInfo->getObject("summary", false)->clone());
            ShowExamInfo();
            ShowComment();
            ShowRankTrendPanel();
        }
        ShowSubjects();
    }
}

void vqStudentStatisticScene::ShowExamInfo() {
    vqStatisticSections::Put(m_listView, m_examCard);
    vqJson* s = m_summary.get();
    if (!vqStatisticSections::ShowKindIcon(m_examCard, s->getInt("etid", 0)))
        return;
    if (auto* name = dynamic_cast<CLCText*>(m_examCard->FindByName("Label_48")))
        name->SetOverflowEllipsis(true, "..");
    vqScoreQueryHelper::setLabelText(m_examCard, "Label_48", s->getString("exam_name", ""), kBlack);
    vqScoreQueryHelper::setLabelText(m_examCard, "Label_50_4_5", s->getString("date", ""), kBlack);
    vqScoreQueryHelper::setLabelText(m_examCard, "Label_50_4", s->getString("student_name", ""), kBlack);
    vqScoreQueryHelper::setLabelText(m_examCard, "Label_50_1_3", s->getString("grade_name", ""), kBlack);
    vqScoreQueryHelper::setLabelPair(m_examCard, "Label_50_1_3_4", s->getInt("classes", 0),
                                     s->getInt("students", 0), kBlack);
    vqScoreQueryHelper::setLabelText(
        m_examCard, "Label_50_0_4",
        vqScoreQueryHelper::formatScore(vqStatisticSections::Number(s, "score")).c_str(), kBlack);
    const vqRankVisibility::Viewer viewer = Viewer();
    const int prk = s->getInt("prk", 0);
    // Hiding the ranks has two degrees: both rank labels on the card go whenever ranks are not
    // visible, while the trend and rank sections leave the list only if HidesSections says so for
    // this viewer.
    if (vqRankVisibility::RanksVisible(viewer, prk)) {
        vqScoreQueryHelper::setRankRatioLabel(m_examCard, s->getInt("crk", 0), s->getInt("grk", 0), kBlack);
    } else {
        Hide(m_examCard, "Label_50_0_3");
        Hide(m_examCard, "Label_50_0_4_5");
        if (vqRankVisibility::HidesSections(viewer)) {
            for (CLCBase* ranks : {m_trendPanel, m_rankSection1, m_rankSection2})
                vqStatisticSections::Take(m_listView, ranks);
        }
    }
    vqScoreQueryHelper::setLabelScore(m_examCard, "Label_50_0_1_3",
                                      vqStatisticSections::Number(s, "subjects"), kBlack);
    vqScoreQueryHelper::setLabelPair(m_examCard, "Label_50_2_4", vqStatisticSections::Number(s, "chs"),
                                     vqStatisticSections::Number(s, "cas"), kBlack);
    // prk serves as a set of flags here, telling the label code which of the two grade figures is
    // missing.
    vqScoreQueryHelper::setLabelPairFlags(m_examCard, prk, "Label_50_0_2_4",
                                          vqStatisticSections::Number(s, "ghs"),
                                          vqStatisticSections::Number(s, "gas"), kBlack);
}

void vqStudentStatisticScene::ShowComment() {
    const char* comment = m_summary->getString("exam_comment", "");
    if (!*comment)
        return;
    // A panel already in the list has its text and size. Going on would add a second spacer, so a
    // new layout is enough.
    if (vqStatisticSections::Holds(m_listView, m_commentPanel)) {
        m_listView->Relayout(0);
        return;
    }
    auto* text = dynamic_cast<CLCText*>(m_commentPanel->FindByName("Label_148_0"));
    CLCBase* title = m_commentPanel->FindByName("Label_148");
    if (!text || !title)
        return;
    const std::string cut = Cut(comment, kCommentChars);
    const float before = text->getContentSize().height;
    // The old height is read before the new text is set, since the growth is the difference
    // between the two.
    const float needed = text->MeasureHeight(cut.c_str());
    text->SetText(cut.c_str());
    // The panel grows but does not shrink. With a text height of 40 and a need of 100, grow is 60:
    // the panel becomes 60 higher and the title moves up by 60, because y runs upwards from the
    // panel's bottom edge.
    if (needed > before) {
        // The panel grows by what the text needs more; the title keeps its distance from the top.
        const float grow = needed - before;
        const CCSize panel = m_commentPanel->getContentSize();
        m_commentPanel->setContentSize(CCSize(panel.width, panel.height + grow));
        text->setContentSize(CCSize(text->getContentSize().width, needed));
        title->setPositionY(title->getPositionY() + grow);
    }
    m_commentPanel->Build();
    vqStatisticSections::Put(m_listView, m_commentPanel);
    if (CLCBase* spacer = CLCBase::Clone(m_spacerTemplate)) {
        spacer->setVisible(true);
        // Order 16 puts this gap directly below the comment (15) and above the trend (20). It is
        // made here so that a pupil without a comment gets no empty gap.
        spacer->SetLayoutOrder(kCommentSpacer, 0, 0);
        vqStatisticSections::Put(m_listView, spacer);
    }
}

void vqStudentStatisticScene::ShowRankTrendPanel() {
    if (vqRankVisibility::RanksVisible(Viewer(), m_summary->getInt("prk", 0)))
        vqStatisticSections::Put(m_listView, m_trendPanel);
    // The summary is requested whether or not the panel was put in the list; the visibility test
    // above governs the panel alone.
    RequestRankSummary();
}

void vqStudentStatisticScene::RequestRankSummary() {
    // Each request takes the next number and carries it as user data. If request 2 goes out before
    // the reply to 1 arrives, that reply brings 1 while m_trendRequest is 2, and it is ignored.
    const int number = ++m_trendRequest;
    // The 0 stands where the subject screen passes its subject id: this trend is not tied to one
    // subject.
    if (!vqScoreService::RequestRankSummary(
            m_studentId, target ? target->filter : nullptr, 0, this,
            httpresponse_selector(vqStudentStatisticScene::OnRankSummaryReply),
            vqStatisticSections::AsData(number)))
        return;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitingText, kWaitingGround);
}

void vqStudentStatisticScene::OnRankSummaryReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0, true);
    // This comes before the number is compared, because an outdated request has opened a waiting
    // box as well.
    GetDialogServices().HideWaitingBox();
    if (vqStatisticSections::FromData(userData) == m_trendRequest) {
        m_rankSummary = vqStatisticRecords::RankSummary(reply ? reply->getObject("v", false) : nullptr);
        DrawRankTrend();
    }
}

void vqStudentStatisticScene::DrawRankTrend() {
    // The viewer is worked out anew for each drawing, so a target set after create is taken into
    // account. The result is kept for trend().
    m_trend =
        vqRankTrendChart::Draw(m_trendPanel->FindByName("Panel_85"), m_trendPanel->FindByName("Label_26"),
                               m_rankSummary.get(), Viewer(), m_examId, vqRankTrendChart::ExamRange);
}

void vqStudentStatisticScene::ShowSubjects() {
    vqStatisticSections::Put(m_listView, m_subjectPanel);
    std::vector<vqJsonNode*>* subjects = m_examInfo->getArray("subjects");
    // Without subjects the panel stays in the list with its header alone.
    if (!subjects || subjects->empty())
        return;
    const CCSize size = m_subjectPanel->getContentSize();
    // The inner list is created once and reused. On failure the member goes back to null, so that
    // a later call tries again and the code below does not meet a half-made list.
    if (!m_subjectList) {
        m_subjectList = CLCListView::create();
        if (!m_subjectList || !m_subjectList->InitList(1, 0, "subjects", CCPointZero, size)) {
            m_subjectList = nullptr;
            return;
        }
        m_subjectList->SetLayoutOrder(kSubjectListOrder, 0, 0);
        m_subjectPanel->addChild(m_subjectList);
    }
    // The rows are registered for touches with the outer list although they sit in the inner one.
    // They must be taken off there before RemoveAllCells drops them, or the outer list would keep
    // nodes that are gone.
    for (int i = 0; i < m_subjectList->listView->GetCellCount(); ++i)
        m_listView->RemoveTouchNode(m_subjectList->listView->GetNodeAt(i));
    m_subjectList->listView->RemoveAllCells();
    const float gap = 4 * vqStatisticSections::ScaleY();
    // Sums the rows with a gap after each: three rows of 60 with a gap of 4 make 192.
    float height = 0;
    for (size_t i = 0; i < subjects->size(); ++i) {
        vqJson* subject = (*subjects)[i]->getObject();
        CLCBase* row = subject ? CreateSubjectRow(subject) : nullptr;
        if (!row)
            continue;
        // OnSubjectRowTouched gets its subject from this pointer, which m_examInfo owns.
        row->setUserData(subject);
        m_listView->AddTouchNode(row, this, touchnode_selector(vqStudentStatisticScene::OnSubjectRowTouched),
                                 false);
        if (i % 2 == 1)
            row->setColor(kWhite);
        m_subjectList->AddItem(row, -1);
        height += row->getContentSize().height + gap;
    }
    // The inner list is made as high as all its rows, so the outer list does the scrolling. The
    // layouts then run from the inside out, since each container needs the final height of what it
    // holds.
    m_subjectList->SetViewSize(CCSize(size.width, height));
    m_subjectList->setContentSize(CCSize(size.width, height));
    m_subjectList->Relayout(0);
    m_subjectPanel->LayoutChildren(false);
    m_listView->Relayout(0);
}

CLCBase* vqStudentStatisticScene::CreateSubjectRow(vqJson* subject) {
    // Visibility is decided per subject by its own prk. The same flag picks the template and,
    // further down, whether the rank labels are filled, so the two must stay in step.
    const bool ranks = vqRankVisibility::RanksVisible(Viewer(), subject->getInt("prk", 0));
    CLCBase* row = CLCBase::Clone(ranks ? m_subjectRowTemplate : m_subjectRowTemplateNoRank);
    if (!row)
        return nullptr;
    row->setVisible(true);
    const char* name = subject->getString("name", "");
    // The template has two name labels: one for names of exactly four characters, one for all
    // other lengths. The one not used is hidden.
    const bool four = vq_utf8_char_count(name) == 4;
    Hide(row, four ? "Label_50" : "Label_50_1");
    if (auto* label = dynamic_cast<CLCText*>(row->FindByName(four ? "Label_50_1" : "Label_50")))
        label->SetOverflowEllipsis(true, "");
    vqScoreQueryHelper::setLabelText(row, four ? "Label_50_1" : "Label_50", name, kBlack);
    vqScoreQueryHelper::setLabelText(
        row, "Label_50_0",
        vqScoreQueryHelper::formatScore(vqStatisticSections::Number(subject, "score")).c_str(), kBlack);
    const char* level = subject->getString("level", "");
    if (auto* label = dynamic_cast<CLCText*>(row->FindByName("Label_50_0_1")))
        label->SetOverflowEllipsis(true, "..");
    vqScoreQueryHelper::setLabelText(row, "Label_50_0_1", *level ? level : "-", kBlack);
    if (ranks) {
        vqScoreQueryHelper::setLabelCount(row, "Label_50_0_2", subject->getInt("crk", 0), kBlack);
        vqScoreQueryHelper::setLabelCount(row, "Label_50_0_2_1", subject->getInt("grk", 0), kBlack);
    }
    const int prk = subject->getInt("prk", 0);
    vqScoreQueryHelper::setLabelScore(row, "Label_50_0_3", vqStatisticSections::Number(subject, "cas"),
                                      kBlack);
    vqScoreQueryHelper::setLabelScore(row, "Label_50_0_1_0", vqStatisticSections::Number(subject, "chs"),
                                      kBlack);
    // Each grade figure has its own bit in prk: kMissingB goes with "gas", kMissingA with "ghs".
    vqScoreQueryHelper::setLabelStat(row, prk & vqScoreQueryHelper::kMissingB, "Label_50_0_2_2",
                                     vqStatisticSections::Number(subject, "gas"), kBlack);
    vqScoreQueryHelper::setLabelStat(row, prk & vqScoreQueryHelper::kMissingA, "Label_50_0_2_1_0",
                                     vqStatisticSections::Number(subject, "ghs"), kBlack);
    DrawBars(row, subject);
    return row;
}

void vqStudentStatisticScene::DrawBars(CLCBase* row, vqJson* subject) {
    CLCBase* panel = row->FindByName("Panel_66");
    if (!panel)
        return;
    // The row is a clone, so anything the template's panel held is cleared before the chart goes
    // in.
    panel->removeAllChildren();
    panel->setOpacity(0);
    vqChart* chart = vqChart::create(panel->getContentSize(), vqChart::kBar);
    if (!chart)
        return;
    const float h = vqStatisticSections::ScaleX();
    chart->fontSize = 32 * vqStatisticSections::ScaleY();
    chart->textColor = kBlack;
    chart->setAxes(kBlack, CCPointZero, 5 * h, 3 * h);
    vqChartBarContext* bars = chart->barContext();
    const double total = vqStatisticSections::Number(subject, "total");
    // With a total of 150 the range is 150 and the tick count 6. With total 0, "ghs" 0 and "chs"
    // 91, m is 91, which gives a range of 91 and again 6 ticks.
    const double m = total > 0.1 ? total
                                 : std::max(vqStatisticSections::Number(subject, "ghs"),
                                            vqStatisticSections::Number(subject, "chs"));
    // Without a full mark the range is the same m the ticks use, so that bars are not all drawn past the top.
    bars->axes.xTickCount = kBarSlots;
    bars->axes.xRange = 1.0f;
    // The floor of 1 keeps the range above zero when a subject has neither a full mark nor high
    // scores.
    bars->axes.yRange = static_cast<float>(std::max(1.0, m));
    bars->axes.yTickCount = TickCount(m);
    bars->axes.gridColor = kGrid;
    bars->axes.gridLineWidth = h * h;
    // The bars are five figures, not values along x: the axis carries no x labels.
    bars->axes.showXLabels = 0;
    bars->showBarLabels = 1;
    const struct {
        const char* key;
        ccColor3B colour;
    } shown[] = {{"score", {251, 161, 199}},
                 {"cas", {130, 222, 181}},
                 {"chs", {119, 187, 234}},
                 {"gas", {246, 152, 118}},
                 {"ghs", {249, 213, 127}}};
    // The bars are added in table order, each with its figure taken from the subject by key.
    for (const auto& bar : shown)
        chart->addBar(static_cast<float>(vqStatisticSections::Number(subject, bar.key)), 20 * h, bar.colour);
    panel->addChild(chart);
}

bool vqStudentStatisticScene::OnButtonEvent(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    vqPopLayer(this);
    return true;
}

void vqStudentStatisticScene::OnSubjectRowTouched(CCNode* node, int phase) {
    // Other touch phases are ignored, as is a node without a subject attached.
    if (phase != kTouchNodeTapped || !node || !node->getUserData())
        return;
    // The new screen clones the subject in its constructor, so it does not depend on this screen's
    // m_examInfo.
    vqStudentSubjectScene* screen =
        vqStudentSubjectScene::create(m_studentId, m_examId, static_cast<vqJson*>(node->getUserData()));
    if (!screen)
        return;
    // The target is shared, not copied. It has to be set before the scene is pushed, because the
    // new screen reads the class id and the filter from it in onEnter.
    screen->target = target;
    CCDirector::sharedDirector()->pushScene(vqWrapLayer(screen));
}
