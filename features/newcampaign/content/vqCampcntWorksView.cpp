/*
 * Fills two campaign tabs, the works and the recommended works, each with a paged list that has
 * the view as its host. The list asks for a page through loadPage, the view posts the request with
 * the list's load ticket, and OnReadWorksAck feeds the reply back if that load is still current.
 * The works tab can also carry a bar that switches between time and praise order; m_bSort, true
 * for praise, decides the request, the marks and the colours. Switching the order starts the list
 * again.
 */
#include "features/newcampaign/content/vqCampcntWorksView.h"

#include "app/public/vqAppClients.h"
#include "app/public/vqAppSettings.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "features/newcampaign/content/vqCampaignContentScene.h"
#include "features/newcampaign/kit/vqCampaignMgr.h"
#include "features/newcampaign/records/CampaignData.h"
#include "features/newcampaign/works/vqCampaignWorksPage.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqAppLogServices.h"
#include "runtime/vqReplyChecks.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

using namespace cocos2d;

namespace {

constexpr int kWorkTypes = 63;

void Log(const char* line) {
    const std::string text = std::string(line) + "\n";
    GetAppLogServices().WriteRawLog(text.c_str(), static_cast<int>(text.size()));
}

// Accepts null, so a box missing from the layout needs no test by the callers.
CLCText* LabelOf(CLCBase* box) {
    return box ? FindChildAs<CLCText>(box, "Label_open") : nullptr;
}

// The works list of a campaign tab: app 1036, the campaign's id, the tab view as its host.
vqCLCWorkList* MakeList(vqCLCWorkList::vqWorkListDelegate* host, const CampaignData* campaign) {
    vqCLCWorkList* list = vqCLCWorkList::create();
    if (!list)
        return nullptr;
    list->setHost(host);
    list->setAppId(CampaignData::kAppId);
    list->setCampaignId(campaign ? campaign->active_id : 0);
    list->setPosition(CCPointZero);
    return list;
}

// Shared by both tabs, so that their requests give the page, its size and the campaign in the same
// way.
void AddPageParams(vqHttpParams& params, const CampaignData* campaign, int page) {
    params.addInt("p", page);
    params.addInt("size", vqCLCWorkList::kPageSize);
    params.addInt("active", campaign ? campaign->active_id : 0);
}

}  // namespace

vqCampcntWorksView* vqCampcntWorksView::create(vqCampaignContentScene* scene) {
    auto* view = new vqCampcntWorksView(scene);
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool vqCampcntWorksView::init() {
    if (!CCLayer::init())
        return false;
    m_pCampaign = m_pScene ? m_pScene->campaign() : nullptr;
    // A view without a record is never handed out, which is why the other methods use m_pCampaign
    // untested.
    return m_pCampaign != nullptr;
}

// The first entry builds the tab; later ones leave the list alone unless m_bReload asks for a
// fresh start.
void vqCampcntWorksView::onEnter() {
    CCLayer::onEnter();
    if (!m_pList) {
        m_bSort = false;
        const CCSize size = getContentSize();
        // The bar is there only when the works are open, and the list gets what is left: a view
        // 1000 high with a bar of 80 leaves 920.
        const float listHeight = m_pCampaign->AreWorksOpen() ? size.height - addSortBar() : size.height;
        m_pList = MakeList(this, m_pCampaign);
        if (!m_pList)
            return;
        m_pList->setContentSize(CCSize(size.width, listHeight));
        addChild(m_pList);
        return;
    }
    if (!m_bReload)
        return;
    m_bReload = false;
    // A return to time order reloads the list by itself. When that order is already set, SetSort
    // would return early, so the reload has to be asked for directly.
    if (m_bSort)
        SetSort(false);
    else
        m_pList->reload();
}

// Returns the height taken from the top of the view, or 0 when there is no prototype, which leaves
// the list the full height.
float vqCampcntWorksView::addSortBar() {
    const CLCBase* prototype = vqCampaignMgr::getInstance()->prototype(vqCampaignMgr::kSortRow);
    m_pSortBar = prototype ? CLCBase::Clone(prototype) : nullptr;
    if (!m_pSortBar)
        return 0;
    const float height = m_pSortBar->getContentSize().height;
    // Positions count from the bottom, so the view's height less the bar's puts the bar at the top
    // edge.
    m_pSortBar->setPosition(CCPoint(0, getContentSize().height - height));
    addChild(m_pSortBar, 1);
    m_pTimeBox = FindChildAs<CLCCheckButton>(m_pSortBar, "CheckBox_time");
    m_pPraiseBox = FindChildAs<CLCCheckButton>(m_pSortBar, "CheckBox_praise");
    for (CLCCheckButton* box : {m_pTimeBox, m_pPraiseBox}) {
        if (!box)
            continue;
        // The two boxes act as one choice, with showSort setting both marks.
        box->manualCheck = true;
        box->event.SetHandler(this, event_selector(vqCampcntWorksView::OnSortClicked), nullptr);
    }
    // Both colours have to be read before the first showSort, which overwrites them on the labels.
    if (CLCText* label = LabelOf(m_pTimeBox))
        m_timeColour = label->textColor;
    if (CLCText* label = LabelOf(m_pPraiseBox))
        m_praiseColour = label->textColor;
    showSort();
    showTotal();
    return height;
}

// Brings both boxes in line with m_bSort. Either may be missing, and the other is still updated.
void vqCampcntWorksView::showSort() {
    CLCCheckButton* checked = m_bSort ? m_pPraiseBox : m_pTimeBox;
    CLCCheckButton* unchecked = m_bSort ? m_pTimeBox : m_pPraiseBox;
    if (checked) {
        checked->SetChecked(true);
        checked->UpdateState();
    }
    if (unchecked) {
        unchecked->SetChecked(false);
        unchecked->UpdateState();
    }
    // The checked box reads in the colour the layout gives the praise box, the other in the time box's.
    if (CLCText* label = LabelOf(checked))
        label->SetTextColor(m_praiseColour);
    if (CLCText* label = LabelOf(unchecked))
        label->SetTextColor(m_timeColour);
}

void vqCampcntWorksView::showTotal() {
    if (m_pSortBar)
        SetChildText(m_pSortBar, "Label_37", std::to_string(m_nTotal));
}

// The sender tells which box was tapped. A tap on the box already checked ends in SetSort's early
// return, so it causes no new request.
bool vqCampcntWorksView::OnSortClicked(int event, void* sender, void*, void*) {
    if (event != CLCCheckButton::kEventClicked)
        return false;
    if (sender == m_pTimeBox)
        SetSort(false);
    else if (sender == m_pPraiseBox)
        SetSort(true);
    return true;
}

void vqCampcntWorksView::SetSort(bool sort) {
    if (sort == m_bSort)
        return;
    // Set before the reload, because loadPage reads it to build the request.
    m_bSort = sort;
    showSort();
    // The old order's total is cleared at once; the bar shows 0 until a reply brings a new one.
    m_nTotal = 0;
    showTotal();
    if (m_pList)
        m_pList->reload();
}

void vqCampcntWorksView::loadPage(vqCLCWorkList* list, int page) {
    list->setState(vqCLCWorkList::kLoading);
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return;
    vqHttpParams params;
    AddPageParams(params, m_pCampaign, page);
    params.addInt("work_type", kWorkTypes);
    params.addInt("client_version", vqApp::GetClientVersion());
    // These parameters belong to the path chosen below by the same flag, so the two choices must
    // stay in step.
    if (m_bSort) {
        params.addInt("members", 1);
        params.addInt("type", 1);
    } else {
        params.addInt("award_type", 0);
        // When the works are not open, the request names the viewer as the user.
        if (!m_pCampaign->AreWorksOpen())
            params.addInt("user_id", CampaignViewerId());
    }
    // The ticket goes along as user data and comes back with the reply, where it shows which load
    // was answered.
    client->PostForm(m_bSort ? kPraisePath : kTimePath, this,
                     httpresponse_selector(vqCampcntWorksView::OnReadWorksAck), list->loadTicket(), true,
                     &params);
}

void vqCampcntWorksView::OnReadWorksAck(int status, vqHttpResponse* response, void* userData) {
    // A reply to a load the list has given up is dropped here, before it can touch the total or
    // the rows.
    if (!m_pList || !m_pList->isCurrentLoad(userData))
        return;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply) {
        Log("OnReadWorksAck error 1");
        return;
    }
    vqJson* data = reply->getObject("data", false);
    if (!data) {
        Log("OnReadWorksAck error 2");
        return;
    }
    // Only a positive total is taken, so a later page that comes without one keeps the number
    // already shown.
    if (const int total = data->getInt("total", 0); total > 0) {
        m_nTotal = total;
        showTotal();
    }
    // The feed gets the whole reply, not just the data object that was needed for the total.
    FeedCampaignWorksPage(reply, m_pCampaign, m_pCampaign->active_id, m_pList);
}

void vqCampcntWorksView::onUserAction(vqCLCWorkList*, int action, int id) {
    OpenWorksListFiltered(m_pCampaign, m_pCampaign->active_id, action, id);
}

vqCampcntRecomentView* vqCampcntRecomentView::create(vqCampaignContentScene* scene) {
    auto* view = new vqCampcntRecomentView(scene);
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

// The list is made here and not at the first entry, and a failure fails the view. The other
// methods can therefore use m_pList without a test.
bool vqCampcntRecomentView::init() {
    if (!CCLayer::init())
        return false;
    m_pCampaign = m_pScene ? m_pScene->campaign() : nullptr;
    m_pList = m_pCampaign ? MakeList(this, m_pCampaign) : nullptr;
    if (!m_pList)
        return false;
    addChild(m_pList);
    return true;
}

void vqCampcntRecomentView::onEnter() {
    // The size is set before the base call, which passes the entry on to the children, so the list
    // already has its size when it enters.
    m_pList->setContentSize(getContentSize());
    CCLayer::onEnter();
}

// Unlike the works tab there is one order and one path, so nothing but the page changes between
// requests.
void vqCampcntRecomentView::loadPage(vqCLCWorkList* list, int page) {
    list->setState(vqCLCWorkList::kLoading);
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return;
    vqHttpParams params;
    AddPageParams(params, m_pCampaign, page);
    params.addInt("client_version", vqApp::GetClientVersion());
    client->PostForm("/rest/activity/rerank.ashx", this,
                     httpresponse_selector(vqCampcntRecomentView::OnReadWorksAck), list->loadTicket(), true,
                     &params);
}

void vqCampcntRecomentView::OnReadWorksAck(int status, vqHttpResponse* response, void* userData) {
    if (!m_pList->isCurrentLoad(userData))
        return;
    // This tab shows no total, so the checked reply goes straight to the feed.
    FeedCampaignWorksPage(CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0), m_pCampaign,
                          m_pCampaign->active_id, m_pList);
}

void vqCampcntRecomentView::onUserAction(vqCLCWorkList*, int action, int id) {
    OpenWorksListFiltered(m_pCampaign, m_pCampaign->active_id, action, id);
}
