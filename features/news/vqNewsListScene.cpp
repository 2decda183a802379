#include "features/news/vqNewsListScene.h"

#include "app/public/vqAppClients.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCScene.h"
#include "features/news/vqNewsArticleCell.h"
#include "features/news/vqNewsScreenServices.h"
#include "features/news/vqNewsScreens.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>

using namespace cocos2d;
using Scene = vqNewsVqzoMyScene::vqNewsListScene;

namespace {

constexpr float kGapHeight = 4;

vqJson* objectOf(vqJsonNode* node) {
    return node && node->kind == vqJsonNode::kObject ? node->value.object : nullptr;
}

CLCBase* TakeRootTemplate(CCNode* node) {
    CLCBase* control = CLCBase::AsControl(node);
    if (!control)
        return nullptr;
    control->retain();
    control->removeFromParent();
    control->setVisible(false);
    return control;
}

}  // namespace

CCScene* Scene::scene(int mode) {
    auto* screen = new vqNewsListScene();
    screen->m_nMode = mode;
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return vqNewsScreens::InScene(screen);
}

Scene::~vqNewsListScene() {
    vqApp::CancelRequestsOf(this);
    CC_SAFE_RELEASE(m_pOneCell);
    CC_SAFE_RELEASE(m_pThreeCell);
    CC_SAFE_RELEASE(m_pDeletedPanel);
}

bool Scene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_43"));
    auto* back = CLCBase::AsControl(FindControl("Button_back"));
    if (!m_pList || !back || !TakeTemplates())
        return false;
    back->event.SetHandler(this, event_selector(Scene::OnButton), nullptr);
    for (const char* name : {"Panel_22", "Panel_81", "Panel_105_0"})
        if (CCNode* unused = FindControl(name))
            unused->setVisible(false);
    m_pList->listView->spacing = 0;
    m_pList->event.SetHandler(this, event_selector(Scene::OnListEvent), nullptr);
    m_pList->listView->CreateWaitingSpinner();
    const bool recommended = m_nMode == kRecommended;
    if (auto* title = dynamic_cast<CLCText*>(FindControl("Label_6"))) {
        title->SetText(GetRscString(recommended ? "@news_berecommend_news" : "@rsc_favorite", ""));
        title->setPositionX((getContentSize().width - title->getContentSize().width) / 2);
    }
    if (auto* empty = dynamic_cast<CLCText*>(FindControl("Label_13_0")))
        empty->SetText(GetRscString(recommended ? "@news_no_berecommend_news" : "@news_no_collection", ""));
    ShowPlaceholders(false);
    return true;
}

bool Scene::TakeTemplates() {
    m_pOneCell = vqNewsScreens::TakeTemplate(m_pList, "Button_31");
    m_pThreeCell = vqNewsScreens::TakeTemplate(m_pList, "Button_31_1_0");
    m_pDeletedPanel = TakeRootTemplate(FindControl("Panel_102"));
    return m_pOneCell && m_pThreeCell && m_pDeletedPanel;
}

void Scene::onEnter() {
    CEasyScene::onEnter();
    Reload();
}

void Scene::Reload() {
    m_tickets.NextLoad();
    m_held.clear();
    m_pList->listView->RemoveAllCells();
    m_paging.page = m_paging.lastPage = 0;
    RequestPage(0);
}

bool Scene::Post(const vqNewsRequest& request, Handler handler, vqNewsTickets::Ticket ticket, bool waiting) {
    return m_tickets.Post(request, static_cast<SEL_HttpResponse>(handler), std::move(ticket), waiting);
}

void Scene::RequestPage(int page) {
    if (m_nMode != kCollections && m_nMode != kRecommended)
        return;
    vqNewsRequest request =
        m_nMode == kCollections
            ? vqNewsRequest(vqNewsPaths::kCollect, "GetCollectList")
            : std::move(vqNewsRequest(vqNewsPaths::kDetail, "GetBeRecommendList").UserId());
    request.Number("begin", page * kPageSize).Number("count", kPageSize);
    vqNewsTickets::Ticket ticket;
    ticket.page = page;
    m_bPaging = Post(request, &Scene::OnPage, std::move(ticket), page == 0);
}

void Scene::OnPage(int status, vqHttpResponse* response, void* userData) {
    vqNewsTickets::Ticket ticket;
    if (!m_tickets.Take(userData, &ticket))
        return;
    m_bPaging = false;
    vqJson* reply = vqNewsCheckReply(vqNewsCheck::Parse, status, response);
    if (!reply)
        return;
    GetDialogServices().HideWaitingBox();
    const std::vector<vqJsonNode*>* data = reply->getArray("data");
    if (!data || data->empty()) {
        ShowPlaceholders(true);
        m_paging.page = m_paging.lastPage = 0;
        m_pList->listView->EnableShowNext(false);
        return;
    }
    ShowPlaceholders(false);
    m_paging.page = ticket.page;
    m_paging.TakeTotal(reply->getInt64("total", 0));
    m_pList->listView->EnableShowNext(m_paging.HasNext());
    const bool collections = m_nMode == kCollections;
    for (vqJsonNode* node : *data) {
        vqJson* entry = objectOf(node);
        if (!entry)
            continue;
        vqNewsTickets::Ticket article;
        article.id = entry->getString(collections ? "content" : "informationid", "");
        article.order = entry->getInt64(collections ? "collecttime" : "rate", 0);
        if (article.id.empty() || Find(article.id) || m_tickets.Asks(article.id))
            continue;
        const std::string id = article.id;
        Post(vqNewsRequest(vqNewsPaths::kDetail, "GetInformationInfo").Text("informationid", id),
             &Scene::OnArticle, std::move(article), false);
    }
}

void Scene::OnArticle(int status, vqHttpResponse* response, void* userData) {
    vqNewsTickets::Ticket ticket;
    if (!m_tickets.Take(userData, &ticket))
        return;
    vqJson* reply = vqNewsCheckReply(vqNewsCheck::Parse, status, response);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data)
        return;
    vqNewsArticle article = vqNewsArticle::Parse(data);
    if (article.informationid == ticket.id && !Find(article.informationid))
        AddArticle(article, ticket.order);
}

void Scene::AddArticle(const vqNewsArticle& article, int64_t order) {
    CLCBase* cell = vqNewsArticleCell::Make(article, m_pOneCell, m_pThreeCell, {false, true, 0});
    if (!cell)
        return;
    if (CLCBase* mine = FindChildAs<CLCBase>(cell, "Image_35"))
        mine->setVisible(false);
    m_held.push_back({article, order, cell, nullptr, nullptr});
    m_pList->AddItem(cell, -1);
    if (article.deletestate > 0)
        AddDeletedPanel(m_held.back());
    vqNewsTickets::Ticket ticket;
    ticket.id = article.informationid;
    Post(vqNewsRequest(vqNewsPaths::kDetail, "GetInformationStat")
             .Text("informationid", article.informationid),
         &Scene::OnStatistics, std::move(ticket), false);
    OrderItems();
}

void Scene::AddDeletedPanel(Held& held) {
    held.panel = CLCBase::Clone(m_pDeletedPanel);
    if (!held.panel)
        return;
    held.panel->setVisible(true);
    if (auto* label = FindChildAs<CLCText>(held.panel, "Label_34_1"))
        label->SetText(GetMsgString("@msg_news_have_delete", ""));
    m_pList->AddItem(held.panel, -1);
    CLCEmpty* gap = CLCEmpty::create();
    if (gap && gap->Init(kGapHeight, 0)) {
        gap->borderGap = gap->lrBorderGap = gap->tbBorderGap = 0;
        held.gap = gap;
        m_pList->AddItem(gap, -1);
    }
}

// The latest collected (or highest rated) first, read whole; the earlier arrival first among equals.
void Scene::OrderItems() {
    std::vector<size_t> order(m_held.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return m_held[a].order > m_held[b].order; });
    for (size_t rank = 0; rank < order.size(); ++rank) {
        const Held& held = m_held[order[rank]];
        const int key = static_cast<int>(rank) * 3;
        held.cell->SetLayoutOrder(key, 1, 0);
        if (held.panel)
            held.panel->SetLayoutOrder(key + 1, 1, 0);
        if (held.gap)
            held.gap->SetLayoutOrder(key + 2, 1, 0);
    }
    m_pList->listView->SortCells(CompareControlOrder);
    m_pList->Relayout(0);
}

void Scene::ShowPlaceholders(bool shown) {
    for (const char* name : {"Image_11_0", "Label_13_0"})
        if (CCNode* node = FindControl(name))
            node->setVisible(shown);
}

Scene::Held* Scene::Find(const std::string& id) {
    auto found = std::find_if(m_held.begin(), m_held.end(),
                              [&](const Held& held) { return held.article.informationid == id; });
    return found == m_held.end() ? nullptr : &*found;
}

void Scene::OnStatistics(int status, vqHttpResponse* response, void* userData) {
    vqNewsTickets::Ticket ticket;
    if (!m_tickets.Take(userData, &ticket))
        return;
    vqJson* reply = vqNewsCheckReply(vqNewsCheck::Parse, status, response);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    Held* held = Find(ticket.id);
    if (!data || !held)
        return;
    held->article.TakeStatistics(data);
    vqNewsArticleCell::ShowStatistics(held->cell, held->article);
}

void Scene::Open(const std::string& id) {
    const Held* held = Find(id);
    if (!held)
        return;
    if (held->article.deletestate >= vqNewsArticle::kDeleted) {
        vqNewsScreens::ShowNotice("@msg_news_have_delete");
        return;
    }
    vqNewsTickets::Ticket ticket;
    ticket.id = id;
    Post(vqNewsRequest(vqNewsPaths::kDetail, "GetInformationText").Text("informationid", id), &Scene::OnText,
         std::move(ticket), true);
}

void Scene::OnText(int status, vqHttpResponse* response, void* userData) {
    vqNewsTickets::Ticket ticket;
    if (!m_tickets.Take(userData, &ticket))
        return;
    vqJson* reply = vqNewsCheckReply(vqNewsCheck::Outcome, status, response);
    Held* held = Find(ticket.id);
    const std::string text = reply ? reply->getString("data", "") : "";
    if (!held || text.empty())
        return;
    held->article.text = text;
    ++held->article.readcount;
    vqNewsScreens::PushOrTell(GetNewsScreenServices().CreateDetailsToRead(held->article));
}

void Scene::Remove(const std::string& id) {
    vqNewsTickets::Ticket ticket;
    ticket.id = id;
    Post(vqNewsRequest(vqNewsPaths::kCollect, "Collect").UserId().Text("content", id).Number("collect", 0),
         &Scene::OnRemoved, std::move(ticket), true);
}

void Scene::OnRemoved(int status, vqHttpResponse* response, void* userData) {
    vqNewsTickets::Ticket ticket;
    if (m_tickets.Take(userData, &ticket) && vqNewsCheckReply(vqNewsCheck::Outcome, status, response))
        Reload();
}

bool Scene::OnButton(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    vqNewsScreens::Pop(this);
    return true;
}

bool Scene::OnListEvent(int id, void* p1, void* p2, void*) {
    if (id == CListView::kShowNext) {
        if (!m_bPaging && m_paging.HasNext())
            RequestPage(m_paging.page + 1);
        return true;
    }
    if (id == CListView::kShowPrev || id == CListView::kDoubleTap)
        return true;
    if (id != CListView::kRowTapped || !p2)
        return false;
    const CCPoint& where = *static_cast<CCPoint*>(p2);
    auto* row = static_cast<CCNode*>(p1);
    for (const Held& held : m_held) {
        if (held.cell == row) {
            Open(held.article.informationid);
            return true;
        }
        if (held.panel == row) {
            if (vqNewsScreens::Holds(FindChildAs<CLCBase>(held.panel, "Button_19"), where))
                Remove(held.article.informationid);
            return true;
        }
    }
    return true;
}
