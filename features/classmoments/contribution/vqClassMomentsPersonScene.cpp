/*
 * Fetches one list of contributions and pages through it in a list view. onEnter sends a single
 * request whose kind depends on the member id, onReply parses the answer into m_rows, and showRows
 * turns those records into cells a step at a time. Later list events only walk m_rows again and
 * send nothing. init takes two row templates out of the layout, and makeRow clones one of them for
 * each record.
 */
#include "features/classmoments/contribution/vqClassMomentsPersonScene.h"

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

namespace {

constexpr ccColor3B kWaitText{255, 255, 255};
constexpr ccColor3B kWaitGround{0, 0, 0};

}  // namespace

vqClassMomentsPersonScene::~vqClassMomentsPersonScene() {
    // The request carries a bare pointer to this scene, so it is cancelled before the scene goes
    // away and no reply can reach a destroyed object.
    GetApiServerServices().CancelRequestsOf(this);
    CC_SAFE_RELEASE(m_pPlus);
    CC_SAFE_RELEASE(m_pMinus);
}

bool vqClassMomentsPersonScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* list = dynamic_cast<CLCListView*>(FindControl("ListView_71"));
    if (list == nullptr || list->listView == nullptr)
        return false;
    m_pList = list->listView;
    list->event.SetHandler(this, event_selector(vqClassMomentsPersonScene::OnListEvent), nullptr);
    if (auto* back = dynamic_cast<CLCButton*>(FindControl("return"))) {
        back->SetText("");
        back->event.SetHandler(this, event_selector(vqClassMomentsPersonScene::OnBack), nullptr);
    }
    // The templates leave the list here, so clearing its cells in showRows cannot remove them. If
    // one is missing init fails, and the destructor releases whichever was taken.
    m_pPlus = CLCBase::TakeOut(list->FindByName("Button_project_jia"));
    m_pMinus = CLCBase::TakeOut(list->FindByName("Button_project_jian"));
    return m_pPlus && m_pMinus;
}

void vqClassMomentsPersonScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    // Coming back to a page already entered keeps its rows and sends no second request.
    if (first)
        request();
}

void vqClassMomentsPersonScene::keyBackClicked() {
    CCDirector::sharedDirector()->popScene();
}

bool vqClassMomentsPersonScene::OnBack(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        keyBackClicked();
    return true;
}

bool vqClassMomentsPersonScene::request() {
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (client == nullptr)
        return false;
    vqJson params;
    params.setInt("v1", m_nClassId);
    const char* method = "get_dayvalue_groupby_action";
    if (m_nUserId != 0) {
        method = "get_member_action_list_by_time";
        params.setInt("v2", m_nUserId);
        params.setInt("v3", 100);
        params.setStdString("v4", m_strTimeCursor);
    }
    if (!client->CallRpc(vqContributionRows::kSpacePath, method, &params, this,
                         httpresponse_selector(vqClassMomentsPersonScene::onReply), nullptr))
        return false;
    // The box goes up only once the call has been accepted, because onReply is what takes it down.
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitText, kWaitGround);
    return true;
}

void vqClassMomentsPersonScene::onReply(int status, vqHttpResponse* response, void*) {
    // Hidden before the reply is checked, so a failed request does not leave the box up.
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0);
    if (reply == nullptr)
        return;
    int length = 0;
    m_rows = m_nUserId != 0 ? vqContributionRows::ParseActions(reply->getObject("v", false), &length)
                            : vqContributionRows::ParseDayValues(reply, &length);
    showRows(true);
}

void vqClassMomentsPersonScene::showRows(bool reset) {
    m_pList->EnableShowPrev(false);
    m_pList->EnableShowNext(false);
    if (reset) {
        m_pList->RemoveAllCells();
        m_nNext = 0;
    }
    // m_nNext counts positions in m_rows, not cells. With 45 non-zero records it goes 0, 20, 40,
    // 45, and at 45 the "next" entry is switched off.
    for (size_t at : vqContributionRows::NextStep(m_rows, m_nNext, true, &m_nNext))
        if (CLCBase* row = makeRow(m_rows[at]))
            m_pList->AddNode(row);
    m_pList->Relayout(0);
    m_pList->EnableShowNext(m_nNext < m_rows.size());
    if (reset)
        m_pList->ScrollToBeginning(false);
    m_pList->EnableShowPrev(true);
}

CLCBase* vqClassMomentsPersonScene::makeRow(const vqContributionRecord& record) const {
    // Zero records are skipped by NextStep, so in practice the second template gets the negative
    // ones.
    CLCBase* row =
        vqContributionRows::CloneForUser(record.addedValue > 0 ? m_pPlus : m_pMinus, record.userId);
    if (row == nullptr)
        return nullptr;
    vqContributionRows::SetLabel(row, "Label_35", record.reason, true);
    vqContributionRows::SetLabel(row, "Label_time", record.time);
    vqContributionRows::SetLabel(row, "Label_125", vqContributionRows::SignedValue(record.addedValue));
    return row;
}

bool vqClassMomentsPersonScene::OnListEvent(int id, void*, void*, void*) {
    // Pulling for the previous rows rebuilds the list from the first loaded record.
    if (id == CListView::kShowPrev)
        showRows(true);
    else if (id == CListView::kShowNext)
        showRows(false);
    else
        return false;
    return true;
}
