/*
 * Runs the course screen as a list that is emptied and refilled when something it shows changes.
 * The first onEnter settles the statistics scope and starts the loads; FinishLoad counts them
 * down, and the last one leads to Rebuild, which adds the header, the tab bar and the current
 * tab's rows. The tab bar and the statistics levels only set flags in their handlers, and visit
 * acts on them at the next frame, so the list is not emptied under a row that is still handling
 * its event. A purchase is followed the same way: the payment scene gets the address of
 * m_payStatus, and visit polls it.
 */
#include "features/mooc/detail/CMoocShow.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "features/mooc/detail/CMoocDirItem.h"
#include "features/mooc/detail/CMoocShowTitle.h"
#include "features/mooc/orders/CMoocOrdersTab.h"
#include "features/mooc/records/CMoocInfo.h"
#include "features/mooc/records/vqMoocSession.h"
#include "features/mooc/stats/CMoocStatInfo.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCUnderBarMenu.h"

#include <string>
#include <vector>

using namespace cocos2d;

namespace {

constexpr ccColor3B kBackground = {239, 239, 239};
constexpr ccColor3B kBar = {16, 140, 207};
constexpr int kListZOrder = 100;
// The order states the payment reports as paid.
bool IsPaid(int status) {
    return status == 2 || status == 6 || status == 7;
}

}  // namespace

CMoocShow* CMoocShow::create(CMoocInfo* course) {
    if (!course)
        return nullptr;
    auto* show = new CMoocShow();
    // Set before init, which reads the course's bought state and id and checks its author.
    show->m_course.reset(course);
    if (!show->init()) {
        delete show;
        return nullptr;
    }
    show->autorelease();
    return show;
}

CMoocShow::~CMoocShow() {
    // Requests name this object as their target, so a reply that came after the deletion would
    // call into freed memory.
    vqApp::CancelRequestsOf(this);
    if (m_orders)
        vqApp::CancelRequestsOf(m_orders.get());
    if (statRoot) {
        // Cleared before CloseBelow, so that nothing fired while closing can reach a screen that
        // is being destroyed.
        statRoot->event.ClearHandler();
        statRoot->CloseBelow();
        vqApp::CancelRequestsOf(statRoot.get());
    }
}

bool CMoocShow::init() {
    if (!CCommonScene::init())
        return false;
    if (m_course->isBuy)
        m_payStatus = 2;
    setColor(kBackground);
    if (isAuthorOrManager()) {
        // The callback holds this screen by bare pointer and must not run after it is gone. It
        // rebuilds with the scroll position kept, so the orders do not jump back to the top.
        auto* orders = new CMoocOrdersTab(m_course->id, [this] { Rebuild(true); });
        orders->autorelease();
        m_orders.reset(orders);
    }
    UseNewTitleBar(kBar, GetRscString("@mooc_s_title"), false, ccWHITE);
    // The list starts at y 0 and ends at the top of the main area: an area at y 100 that is 800
    // high gives a list 900 high.
    const CCSize listSize(mainSize.width, mainPosition.y + mainSize.height);
    m_listView = CListView::create();
    if (!m_listView || !m_listView->InitWithViewSize(listSize, CListView::kDirectionVertical, 0))
        return false;
    m_listView->setPosition(ccp(mainPosition.x, 0));
    addChild(m_listView, kListZOrder);
    // The list's rows leave the rest of the area to the screen's own colour.
    if (CCLayerColor* ground = CCLayerColor::create(ccc4(kBackground.r, kBackground.g, kBackground.b, 255),
                                                    listSize.width, listSize.height)) {
        ground->setPosition(m_listView->getPosition());
        // One step below the list, so the rows are drawn over the ground.
        addChild(ground, kListZOrder - 1);
    }
    return true;
}

void CMoocShow::onEnter() {
    SetGlobalParam("curlistview", m_listView);
    CCommonScene::onEnter();
    // Coming back from a pushed scene starts no loads and rebuilds only when the course was marked
    // as modified in the meantime.
    if (m_entered) {
        if (m_course->modified) {
            m_course->modified = false;
            RebuildContent();
        }
        return;
    }
    m_entered = true;
    SetupStatScope();
    if (!m_course->summaryLoaded) {
        // The summary is not counted in m_pendingLoads, so it does not hold up the first build;
        // visit notices its arrival.
        m_course->RequestPlaySummary();
        m_progressPending = true;
    }
    // The count starts at 1 for onEnter itself, given back by the FinishLoad at the end. With a
    // request it goes 1, 2, then 1, which shows the waiting box, and the reply brings it to 0 and
    // builds. Without one it goes from 1 to 0 and builds at once.
    m_pendingLoads = 1;
    CVQHttpClient* client = vqApp::GetApiClient();
    const std::string url = "/appframework/cont?_id=" + std::to_string(m_course->id);
    if (m_course->content.empty() && client &&
        client->Request(url.c_str(), this, httpresponse_selector(CMoocShow::OnContentReply), nullptr))
        ++m_pendingLoads;
    FinishLoad();
}

void CMoocShow::FinishLoad() {
    if (--m_pendingLoads > 0) {
        GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
        return;
    }
    m_pendingLoads = 0;
    GetDialogServices().HideWaitingBox();
    RebuildContent();
}

void CMoocShow::OnContentReply(int status, vqHttpResponse* response, void*) {
    // A failed reply leaves the content empty but still has to reach FinishLoad, or the waiting
    // box would stay and the screen would never be built.
    if (vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        m_course->content = reply->getString("msg", "");
    FinishLoad();
}

void CMoocShow::RebuildContent() {
    Rebuild(false);
}

void CMoocShow::Rebuild(bool keepPosition) {
    // Nothing is lost by returning here, since the last FinishLoad builds with whatever has
    // arrived by then.
    if (m_pendingLoads > 0)
        return;
    m_listView->RemoveAllCells();
    m_content.clear(true);
    // Content that does not parse leaves an empty object, so the header still appears and the
    // directory has no rows.
    if (!m_content.parse(m_course->content.c_str()))
        m_content.clear(true);
    BuildHeader();
    // Has to run before the tab is chosen below, because it brings currentTab up to date with the
    // bar's selection.
    BuildTabBar();
    // A tab that is no longer offered falls through to the directory.
    if (currentTab == kTabOrders && m_orders)
        BuildOrders();
    else if (currentTab == kTabStats && hasStatScope())
        BuildStats();
    else
        BuildLessonList();
    if (keepPosition) {
        m_listView->ReloadKeepPosition();
        return;
    }
    m_listView->Reload();
    m_listView->ScrollToBeginning(false);
}

void CMoocShow::BuildTabBar() {
    // The list has already dropped its rows, but m_tabBar still retains the old bar, so its
    // selection can be read before the bar is let go.
    if (m_tabBar && m_tabBar->GetItem(m_tabBar->selectedIndex))
        currentTab = m_tabBar->GetItem(m_tabBar->selectedIndex)->value;
    m_tabBar.reset(nullptr);
    if (!m_orders && !hasStatScope())
        return;
    CLCUnderBarMenu* bar = CLCUnderBarMenu::create();
    bar->AddItem("@mooc_s_dir", kTabDirectory);
    if (hasStatScope())
        bar->AddItem("@common_stat", kTabStats);
    if (m_orders)
        bar->AddItem("@mysetup_btn_order", kTabOrders);
    // The selection is found again by value, as positions depend on which tabs are offered: the
    // orders tab is at index 2 beside statistics and at index 1 without them.
    for (int i = 0; i < bar->GetItemCount(); ++i)
        if (bar->GetItem(i)->value == currentTab)
            bar->selectedIndex = i;
    bar->SetLayoutWidth(m_listView->getContentSize().width);
    bar->tbBorderGap = 0;
    bar->event.SetHandler(this, event_selector(CMoocShow::OnTabEvent), nullptr);
    if (bar->Build()) {
        m_tabBar.reset(bar);
        m_listView->AddNode(bar);
    }
}

bool CMoocShow::OnTabEvent(int id, void*, void*, void*) {
    if (id != CLCUnderBarMenu::kEventSelected)
        return false;
    m_tabChanged = true;
    // A change of tab is the user's own request, so the statistics may try a failed load again.
    m_statEventRebuild = false;
    return true;
}

void CMoocShow::SetupStatScope() {
    statRoot.reset(CMoocStatInfo::ForUser(m_course.get()));
    // A bare pointer into the levels that statRoot keeps alive; it is set anew together with the
    // root.
    currentStat = statRoot.get();
    if (hasStatScope())
        statRoot->event.SetHandler(this, event_selector(CMoocShow::OnStatEvent), nullptr);
}

bool CMoocShow::hasStatScope() const {
    // A missing root and a root of level kNone both mean that no statistics are offered.
    return statRoot && statRoot->level != CMoocStatInfo::kNone;
}

void CMoocShow::BuildStats() {
    if (!currentStat)
        currentStat = statRoot.get();
    m_buildingStats = true;
    currentStat->CloseBelow();
    // The second argument lets the level retry a failed load. It is false when the level's own
    // event asked for the rebuild; otherwise a failure would rebuild, load, fail and rebuild
    // without end. The flag is cleared afterwards, so it holds for one build.
    currentStat->BuildRows(m_listView, !m_statEventRebuild);
    m_buildingStats = false;
    m_statEventRebuild = false;
}

bool CMoocShow::OnStatEvent(int id, void* p1, void*, void*) {
    // Only ids from 1 to kEventShow with a level in p1 are taken, which is what the cast below
    // relies on.
    if (id < 1 || id > CMoocStatInfo::kEventShow || !p1)
        return false;
    auto* level = static_cast<CMoocStatInfo*>(p1);
    // A late name of a level above the one shown refreshes nothing and moves nowhere.
    if (id != CMoocStatInfo::kEventShow && level != currentStat)
        return true;
    currentStat = level;
    // On another tab only currentStat moves, and the level appears when the statistics tab is next
    // built. Events fired during BuildRows ask for no further rebuild.
    if (currentTab == kTabStats && !m_buildingStats) {
        m_tabChanged = true;
        m_statEventRebuild = id != CMoocStatInfo::kEventShow;
    }
    return true;
}

void CMoocShow::BuildOrders() {
    m_orders->BuildOrders(m_listView);
}

void CMoocShow::RequestOrders() {
    if (m_orders)
        m_orders->RequestOrders();
}

void CMoocShow::BuildHeader() {
    CMoocShowTitle* title = CMoocShowTitle::create();
    if (!title)
        return;
    title->SetCourse(m_course.get(), m_listView->getContentSize().width);
    title->event.SetHandler(this, event_selector(CMoocShow::OnTitleEvent), nullptr);
    if (title->Build())
        m_listView->AddNode(title);
}

void CMoocShow::BuildLessonList() {
    vqJson* lessons = m_content.getObject("lessons", false);
    std::vector<vqJsonNode*>* list = lessons ? lessons->getArray("list") : nullptr;
    int index = 0;
    for (vqJsonNode* node : list ? *list : std::vector<vqJsonNode*>{}) {
        vqJson* lesson = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
        // Entries that are not objects are passed over, and no more than kMaxLessons rows are
        // made.
        if (!lesson || index >= CMoocInfo::kMaxLessons)
            continue;
        CMoocDirItem* item = CMoocDirItem::create();
        item->SetLesson(m_course.get(), lesson, index++, m_listView->getContentSize().width);
        item->event.SetHandler(this, event_selector(CMoocShow::OnLessonItemEvent), nullptr);
        if (item->Build())
            m_listView->AddNode(item);
    }
}

bool CMoocShow::opensEveryLesson() const {
    return m_course->isBuy || isAuthorOrManager();
}

bool CMoocShow::isAuthorOrManager() const {
    const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    // Without a login record the app power alone decides.
    return (user && user->m_nUserID == m_course->userId) ||
           GetSessionDataServices().HasAppPower(vqMoocSession::CourseAppId(), -1, 0);
}

bool CMoocShow::OnTitleEvent(int id, void*, void*, void*) {
    // Asked again at the tap, since the course may have become bought after the badge was built.
    if (id == CMoocShowTitle::kBuy && !m_course->isBuy)
        RequestBuy();
    return true;
}

bool CMoocShow::OnLessonItemEvent(int id, void* item, void*, void*) {
    if (id != CLCBase::kEventItemTouch)
        return false;
    auto* row = static_cast<CMoocDirItem*>(item);
    // A locked lesson leads to the purchase, while a free one opens even when the course is not
    // bought.
    if (!opensEveryLesson() && !row->IsFreeLesson())
        RequestBuy();
    else
        OpenLesson(row->GetIndex());
    return true;
}

void CMoocShow::OpenLesson(int index) {
    vqJson* lessons = m_content.getObject("lessons", false);
    std::vector<vqJsonNode*>* list = lessons ? lessons->getArray("list") : nullptr;
    vqJson* lesson = list && index >= 0 && static_cast<size_t>(index) < list->size() && (*list)[index]
                         ? (*list)[index]->getObject()
                         : nullptr;
    vqAppEntryFactories::TellNotInThisVersion(lesson ? lesson->getString("name", "") : m_course->title);
}

void CMoocShow::RequestBuy() {
    CVQHttpClient* client = vqApp::GetApiClient();
    const std::string url =
        "/appframework/order/buy?_id=" + std::to_string(static_cast<unsigned>(m_course->id));
    // The waiting box is shown only for a request that was accepted, because the reply is what
    // hides it.
    if (!client || !client->Request(url.c_str(), this, httpresponse_selector(CMoocShow::OnBuyReply), nullptr))
        return;
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
}

void CMoocShow::OnBuyReply(int status, vqHttpResponse* response, void*) {
    // Hidden before the reply is checked, so a refused order does not leave the box standing.
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    const std::string orderNo = reply ? reply->getChildString("data", "order_no", "") : "";
    if (orderNo.empty())
        return;
    m_orderNo = orderNo;
    // Reset before the payment starts, so a paid state left from earlier is not taken for this
    // order. From here on the non-empty order number makes visit watch the status.
    m_payStatus = 0;
    // The payment scene holds the address of a member, so this screen has to outlive it; pushing
    // instead of replacing keeps this scene on the stack.
    if (CCScene* pay = vqCreatePaymentScene(m_orderNo.c_str(), &m_payStatus, 0, false))
        CCDirector::sharedDirector()->pushScene(pay);
}

void CMoocShow::visit() {
    if (m_tabChanged) {
        // Cleared before the rebuild, so a change asked for during it is kept for the next frame.
        m_tabChanged = false;
        Rebuild(true);
    }
    if (!m_orderNo.empty()) {
        if (IsPaid(m_payStatus)) {
            // Clearing the number makes this branch run once for each order, so the buyer count
            // rises by one and not at every frame.
            m_orderNo.clear();
            m_course->isBuy = true;
            m_course->modified = true;
            ++m_course->cntBuy;
            RebuildContent();
        } else if (CCDirector::sharedDirector()->getRunningScene() == getParent()) {
            // Drawn again with the order unpaid: the payment was left, and the next tap asks anew.
            m_orderNo.clear();
        }
    }
    // If the content is still loading, the rebuild returns early and the last FinishLoad draws the
    // progress instead. An empty progress list changes no row, so nothing is rebuilt for it.
    if (m_progressPending && m_course->summaryLoaded) {
        m_progressPending = false;
        if (!m_course->lessonProgress.empty())
            RebuildContent();
    }
    // Runs last, so this frame already draws the rows rebuilt above.
    CCommonScene::visit();
}
