#include "features/scores/stats/vqStatisticDetail.h"

#include "base/vqJsonNode.h"
#include "base/vqText.h"
#include "engine/core/CCDirector.h"
#include "features/scores/stats/vqClassSubjectScene.h"
#include "features/scores/stats/vqStatisticRecords.h"
#include "features/scores/stats/vqStatisticSections.h"
#include "features/scores/vqScoreQueryHelper.h"
#include "features/scores/vqScoreService.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqLayerScenes.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/controls/vqChart.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr ccColor3B kBlack = {0, 0, 0};
constexpr ccColor3B kWhite = {255, 255, 255};
constexpr ccColor3B kGrey = {128, 128, 128};
constexpr ccColor3B kValue = {0, 167, 144};

}  // namespace

vqStatisticDetail* vqStatisticDetail::create(CLCBase* panelTemplate, int classId, int examId,
                                             CLCListView* ownerList) {
    auto* panel = new vqStatisticDetail(classId, examId, ownerList);
    if (!panel->CLCLayout::init() || !panel->BuildPanel(panelTemplate)) {
        panel->release();
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

vqStatisticDetail::~vqStatisticDetail() {
    if (m_subjectRowTemplate)
        m_subjectRowTemplate->release();
}

bool vqStatisticDetail::BuildPanel(CLCBase* panelTemplate) {
    CLCBase* root = panelTemplate ? CLCBase::Clone(panelTemplate) : nullptr;
    m_subjectRowTemplate = root ? CLCBase::TakeOut(root->FindByName("Panel_47_0_1")) : nullptr;
    if (!m_subjectRowTemplate)
        return false;
    setContentSize(CCSize(panelTemplate->getContentSize().width, 0));
    setColor(kWhite);
    setOpacity(255);
    return true;
}

void vqStatisticDetail::onEnter() {
    CLCLayout::onEnter();
    if (m_entered)
        return;
    m_entered = true;
    ShowSubjectTab();
}

void vqStatisticDetail::ShowSubjectTab() {
    if (!m_subjects) {
        RequestExamInfo();
        return;
    }
    for (CLCBase* row : m_subjectRows) {
        RemoveTouchNode(row);
        row->removeFromParent();
    }
    m_subjectRows.clear();
    std::vector<vqJsonNode*>* subjects = m_subjects->getArray("subjects");
    for (size_t i = 0; subjects && i < subjects->size(); ++i) {
        vqJson* subject = (*subjects)[i]->getObject();
        CLCBase* row = subject ? CreateSubjectRow(subject) : nullptr;
        if (!row)
            continue;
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

void vqStatisticDetail::Stack() {
    const float gap = 3 * vqStatisticSections::ScaleY();
    float height = 0;
    for (CLCBase* row : m_subjectRows)
        height += row->getContentSize().height + gap;
    setContentSize(CCSize(getContentSize().width, height));
    float top = height;
    for (CLCBase* row : m_subjectRows) {
        top -= row->getContentSize().height + gap;
        row->setPosition(CCPoint(0, top));
    }
}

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
    if (!subjects)
        return;
    m_subjects = std::move(subjects);
    ShowSubjectTab();
}

CLCBase* vqStatisticDetail::CreateSubjectRow(vqJson* subject) {
    CLCBase* row = CLCBase::Clone(m_subjectRowTemplate);
    if (!row)
        return nullptr;
    row->setVisible(true);
    const char* name = subject->getString("name", "");
    const bool four = vq_utf8_char_count(name) == 4;
    if (CLCBase* hidden = row->FindByName(four ? "Label_50" : "Label_50_1"))
        hidden->setVisible(false);
    if (auto* label = dynamic_cast<CLCText*>(row->FindByName(four ? "Label_50_1" : "Label_50")))
        label->SetOverflowEllipsis(true, "");
    vqScoreQueryHelper::setLabelText(row, four ? "Label_50_1" : "Label_50", name, kBlack);
    vqScoreQueryHelper::setLabelScore(row, "Label_50_0", vqStatisticSections::Number(subject, "chs"), kBlack);
    vqScoreQueryHelper::setLabelScore(row, "Label_50_0_1", vqStatisticSections::Number(subject, "cas"),
                                      kBlack);
    vqScoreQueryHelper::setLabelStat(row, publishFlags & vqScoreQueryHelper::kMissingA, "Label_50_0_2",
                                     vqStatisticSections::Number(subject, "ghs"), kBlack);
    vqScoreQueryHelper::setLabelStat(row, publishFlags & vqScoreQueryHelper::kMissingB, "Label_50_0_2_1",
                                     vqStatisticSections::Number(subject, "gas"), kBlack);
    DrawPassRing(row, subject);
    return row;
}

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
    screen->target = target;
    screen->publishFlags = publishFlags;
    CCDirector::sharedDirector()->pushScene(vqWrapLayer(screen));
}
