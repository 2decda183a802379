#include "features/newcampaign/content/vqCampaignContentScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppEntry.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLayer.h"
#include "features/newcampaign/content/vqCampaignSubmitStart.h"
#include "features/newcampaign/content/vqCampcntDetailView.h"
#include "features/newcampaign/content/vqCampcntWorksView.h"
#include "features/newcampaign/kit/vqCampaignRoot.h"
#include "features/newcampaign/log/vqUserActionUpload.h"
#include "features/newcampaign/records/CampaignData.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CHorMenuBar.h"
#include "ui/widgets/controls/CLCText.h"

#include <map>
#include <string>

using namespace cocos2d;

namespace {

constexpr const char* kTabTexts[vqCampaignContentScene::kTabCount] = {
    "@asset_ruler_desc",        "@campaign_menu_workslist", "@blog_ch_self",      "@campaign_menu_ranklist_intr",
    "@campaign_menu_awardlist", "@campaign_menu_result",    "@campaign_menu_stat"};
constexpr int kStatisticsVersion = 122;
constexpr int kSubmitOrder = 201;
constexpr int kSubmitPriority = -201;

std::map<int, vqCampaignContentScene::TabViewFactory>& TabFactories() {
    static std::map<int, vqCampaignContentScene::TabViewFactory> factories;
    return factories;
}

void Toast(const char* text) {
    GetDialogServices().ShowAutoClearToast(text, 2, 4, ccWHITE, ccBLACK);
}

}  // namespace

std::vector<int> CampaignContentTabs(const CampaignData& campaign) {
    using Scene = vqCampaignContentScene;
    std::vector<int> tabs = {Scene::kDetail, Scene::kWorks};
    if (campaign.groupMode)
        tabs.push_back(Scene::kRecommended);
    if ((campaign.award_role & CampaignData::kAwardRoleMask) != 0)
        tabs.push_back(Scene::kAwards);
    else if (campaign.create_user == CampaignViewerId() || !campaign.result.empty())
        tabs.push_back(Scene::kResult);
    if (campaign.AreWorksOpen())
        tabs.push_back(Scene::kOwnWorks);
    if (campaign.client_ver >= kStatisticsVersion && campaign.CanViewStat())
        tabs.push_back(Scene::kStatistics);
    return tabs;
}

void vqCampaignContentScene::SetTabViewFactory(int tab, TabViewFactory factory) {
    if (factory)
        TabFactories()[tab] = std::move(factory);
    else
        TabFactories().erase(tab);
}

CCScene* vqCampaignContentScene::scene(CampaignData* campaign) {
    auto* screen = new vqCampaignContentScene();
    if (!campaign || !screen->InitWithCampaign(campaign)) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return SceneHolding(screen);
}

CCScene* vqCampaignContentScene::sceneWithId(int campaignId) {
    auto* screen = new vqCampaignContentScene();
    if (!screen->InitWithId(campaignId)) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return SceneHolding(screen);
}

vqCampaignContentScene::~vqCampaignContentScene() {
    vqCampaignMgr::getInstance()->removeDelegate(this);
    for (CCLayer*& view : m_tabViews) {
        if (view)
            view->release();
        view = nullptr;
    }
    if (m_pSubmit)
        m_pSubmit->release();
    if (m_pCampaign)
        m_pCampaign->release();
    if (m_pLog) {
        m_pLog->Stop();
        m_pLog->release();
    }
    vqCampaignMgr::getInstance()->releaseTemplates();
}

void vqCampaignContentScene::StartLog(int subId, int resourceId) {
    m_pLog = new vqUserActionUpload();
    const std::string resource = std::to_string(resourceId);
    m_pLog->Start(0, subId, resource);
    m_pLog->Send(vqUserActionUpload::kActionOpen, subId, 0, resource);
}

bool vqCampaignContentScene::InitWithCampaign(CampaignData* campaign) {
    campaign->retain();
    m_pCampaign = campaign;
    StartLog(1, campaign->active_id);
    return InitCommon();
}

bool vqCampaignContentScene::InitWithId(int campaignId) {
    m_nCampaignId = campaignId;
    StartLog(2, campaignId);
    return InitCommon();
}

bool vqCampaignContentScene::InitCommon() {
    vqCampaignMgr& kit = *vqCampaignMgr::getInstance();
    kit.retainTemplates();
    kit.addDelegate(this);
    if (!CEasyScene::init() || !BuildCampaignRoot(this))
        return false;
    if (auto* title = dynamic_cast<CLCText*>(CampaignRootPart(this, "Label_5")))
        title->SetText(GetRscString("@cam_n_m_title_detail"));
    if (CLCBase* sort = CampaignRootPart(this, "Panel_35"))
        sort->removeFromParent();
    m_pTabBar = kit.createMenuBar();
    if (!m_pTabBar)
        return false;
    for (int tab : {kDetail, kWorks})
        m_pTabBar->AddItem(GetRscString(kTabTexts[tab]), tab, nullptr);
    m_pTabBar->Layout();
    m_pTabBar->SetHandler(this, event_selector(vqCampaignContentScene::OnMenuBarEvent), nullptr);
    AddCampaignTabBar(this, m_pTabBar);
    m_fTabAreaHeight = m_pTabBar->getPositionY();
    if (CLCBase* area = CampaignRootPart(this, "Panel_13"))
        m_fTabAreaHeight = area->getPositionY() + area->getContentSize().height;
    return true;
}

void vqCampaignContentScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (!first) {
        // Back from an edit screen, which marks the new work's first item done as it closes.
        CheckNewWork();
        return;
    }
    if (m_pCampaign)
        FinishTabs();
    else
        LoadCampaign();
}

void vqCampaignContentScene::keyBackClicked() {
    CCDirector::sharedDirector()->popScene();
}

void vqCampaignContentScene::LoadCampaign() {
    if (CLCBase* submit = CampaignRootPart(this, "Button_29"))
        submit->setVisible(false);
    vqHttpParams params;
    params.addInt("size", 1);
    params.addInt("p", 1);
    params.addInt("active", m_nCampaignId);
    CVQHttpClient* client = vqApp::GetApiClient();
    // The waiting box only for a request that went out: nothing else would take it away.
    if (!client || !client->PostForm("/rest/activity/getactivity.ashx", this,
                                     httpresponse_selector(vqCampaignContentScene::OnLoadCampaignReply),
                                     nullptr, true, &params)) {
        Toast("@cam_n_m_read_fail");
        return;
    }
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
}

void vqCampaignContentScene::OnLoadCampaignReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    GetDialogServices().HideWaitingBox();
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    std::vector<vqJsonNode*>* list = data ? data->getArray("activity") : nullptr;
    vqJsonNode* element = list && list->size() == 1 ? (*list)[0] : nullptr;
    vqJson* object = element && element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
    if (object && object->getInt("active_status", 0) == 1) {
        GetDialogServices().ShowMsgBox(GetMsgString("@cam_n_m_have_delete"), "", kMsgBoxOk, nullptr,
                                       nullptr);
        return;
    }
    CampaignData* campaign = object ? CampaignData::create(*object) : nullptr;
    if (!campaign || campaign->active_id <= 0) {
        Toast("@cam_n_m_read_fail");
        return;
    }
    campaign->retain();
    m_pCampaign = campaign;
    FinishTabs();
}

void vqCampaignContentScene::FinishTabs() {
    for (int tab : CampaignContentTabs(*m_pCampaign)) {
        if (tab != kDetail && tab != kWorks)
            m_pTabBar->AddItem(GetRscString(kTabTexts[tab]), tab, nullptr);
    }
    m_pTabBar->Layout();
    if (CLCBase* submit = CampaignRootPart(this, "Button_29")) {
        if (m_pCampaign->CanJoinNow()) {
            submit->setVisible(true);
            submit->setZOrder(kSubmitOrder);
            submit->EnsureTouchPriority(kSubmitPriority);
            submit->event.SetHandler(this, event_selector(vqCampaignContentScene::OnSubmitClicked), nullptr);
        } else
            submit->removeFromParent();
    }
    if (m_pTabBar->GetCurrentIndex() != 0)
        m_pTabBar->SelectItem(0);
    if (m_nCurrentTab != kDetail)
        ShowTab(kDetail);
}

void vqCampaignContentScene::CheckNewWork() {
    if (m_pSubmit)
        m_pSubmit->CheckPending();
}

bool vqCampaignContentScene::OnSubmitClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || !m_pCampaign)
        return false;
    if (!m_pSubmit) {
        m_pSubmit = vqCampaignSubmitStart::create(m_pCampaign);
        m_pSubmit->retain();
    }
    m_pSubmit->ShowSheet();
    return true;
}

void vqCampaignContentScene::OnWorkSubmitted() {
    if (auto* works = dynamic_cast<vqCampcntWorksView*>(m_tabViews[kWorks]))
        works->SetReloadMark();
}

void vqCampaignContentScene::OnPickFinished() {
    CEasyScene::OnPickFinished();
    CheckNewWork();
}

void vqCampaignContentScene::OnReturnFile(const char* path, int width, int height) {
    CEasyScene::OnReturnFile(path, width, height);
    CheckNewWork();
}

void vqCampaignContentScene::OnReturnVoiceFile(float seconds, const char* path) {
    CEasyScene::OnReturnVoiceFile(seconds, path);
    CheckNewWork();
}

void vqCampaignContentScene::OnReturnVideoFile(const char* path) {
    CEasyScene::OnReturnVideoFile(path);
    CheckNewWork();
}

void vqCampaignContentScene::OnReturnDocumentsDone() {
    CEasyScene::OnReturnDocumentsDone();
    CheckNewWork();
}

bool vqCampaignContentScene::OnMenuBarEvent(int id, void* item, void*, void*) {
    if (id != CHorMenuBar::kTapEvent)
        return false;
    if (!m_pCampaign)
        return true;
    const int tab = ChooseCampaignTab(m_pTabBar, item, "vqCampaignContentScene");
    if (tab != m_nCurrentTab && tab >= 0 && tab < kTabCount)
        ShowTab(tab);
    return true;
}

void vqCampaignContentScene::ShowTab(int tab) {
    CCLayer* view = GetTabView(tab);
    if (!view)
        return;
    RemoveCurrentTab();
    m_nCurrentTab = tab;
    AddCampaignTabLayer(this, view);
}

CCLayer* vqCampaignContentScene::GetTabView(int tab) {
    if (m_tabViews[tab])
        return m_tabViews[tab];
    CCLayer* view = nullptr;
    if (tab == kDetail) {
        view = vqCampcntDetailView::create(this);
    } else if (auto found = TabFactories().find(tab); found != TabFactories().end()) {
        view = found->second(this);
    } else {
        // The tab's view comes with another part of the app.
        vqAppEntryFactories::TellNotInThisVersion(GetRscString(kTabTexts[tab]));
        return nullptr;
    }
    if (!view)
        return nullptr;
    view->setPosition(CCPointZero);
    view->setContentSize(CCSize(rootControl->getContentSize().width, m_fTabAreaHeight));
    view->retain();
    m_tabViews[tab] = view;
    return view;
}

void vqCampaignContentScene::RemoveCurrentTab() {
    if (m_nCurrentTab >= 0 && m_nCurrentTab < kTabCount && m_tabViews[m_nCurrentTab])
        m_tabViews[m_nCurrentTab]->removeFromParent();
    m_nCurrentTab = -1;
}

CCLayer* vqCampaignContentScene::tabView(int tab) const {
    return tab >= 0 && tab < kTabCount ? m_tabViews[tab] : nullptr;
}

bool vqCampaignContentScene::onCampaignEvent(int event, int campaignId, CampaignData* data) {
    // A campaign opened by its link holds its own record: an edit elsewhere is copied in.
    if (event == vqCampaignMgr::CampaignEventEdited && m_pCampaign && data && data != m_pCampaign &&
        campaignId == m_pCampaign->active_id)
        m_pCampaign->CopyFrom(*data);
    return false;
}
