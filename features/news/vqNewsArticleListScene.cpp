/*
 * Runs a paged list of articles whose details arrive one by one. RequestPage posts a page, OnPage
 * checks the reply and hands it to the subclass, and RequestArticles fetches the listed ids.
 * OnArticle then adds a cell for each accepted article, asks for its statistics if wanted, and
 * sorts the rows again. The reply handlers first take their ticket and stop if it is not of the
 * present load. The entries in m_held point to rows of the list, so both must change together.
 */
#include "features/news/vqNewsArticleListScene.h"

#include "app/public/vqAppClients.h"
#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "features/news/vqNewsArticleCell.h"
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
using Scene = vqNewsArticleListScene;

namespace {

constexpr float kGapHeight = 4;

CLCBase* TakeRootTemplate(CCNode* node) {
    CLCBase* control = CLCBase::AsControl(node);
    if (!control)
        return nullptr;
    // Retained before it leaves its parent, as the parent's reference may be the last one. The
    // caller owns this reference, and the destructor releases it.
    control->retain();
    control->removeFromParent();
    control->setVisible(false);
    return control;
}

}  // namespace

Scene::~vqNewsArticleListScene() {
    // Pending requests hold this scene as their target, so they are cancelled before its members
    // go.
    vqApp::CancelRequestsOf(this);
    CC_SAFE_RELEASE(m_pOneCell);
    CC_SAFE_RELEASE(m_pThreeCell);
    CC_SAFE_RELEASE(m_pDeletedPanel);
}

bool Scene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(m_layout))
        return false;
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_43"));
    auto* back = CLCBase::AsControl(FindControl("Button_back"));
    // The order matters: TakeTemplates searches in m_pList, so the list must have been found
    // first.
    if (!m_pList || !back || !TakeTemplates())
        return false;
    back->event.SetHandler(this, event_selector(Scene::OnButton), nullptr);
    for (const char* name : {"Panel_22", "Panel_81", "Panel_105_0"})
        if (CCNode* unused = FindControl(name))
            unused->setVisible(false);
    m_pList->listView->spacing = 0;
    m_pList->event.SetHandler(this, event_selector(Scene::OnListEvent), nullptr);
    m_pList->listView->CreateWaitingSpinner();
    // Hidden at the start, because an empty list means nothing until a reply has come.
    ShowPlaceholders(false);
    return true;
}

bool Scene::TakeTemplates() {
    m_pOneCell = CLCBase::TakeTemplate(m_pList, "Button_31");
    m_pThreeCell = CLCBase::TakeTemplate(m_pList, "Button_31_1_0");
    m_pDeletedPanel = TakeRootTemplate(FindControl("Panel_102"));
    return m_pOneCell && m_pThreeCell && m_pDeletedPanel;
}

void Scene::SetCellTemplates(CLCBase* onePicture, CLCBase* threePictures) {
    // The new templates are retained before the old ones are released, so passing in a template
    // that is already held does not destroy it.
    CC_SAFE_RETAIN(onePicture);
    CC_SAFE_RETAIN(threePictures);
    CC_SAFE_RELEASE(m_pOneCell);
    CC_SAFE_RELEASE(m_pThreeCell);
    m_pOneCell = onePicture;
    m_pThreeCell = threePictures;
}

// The cells come in the order their articles arrived, not in the order shown, and are not retained
// for the caller.
std::vector<CLCBase*> Scene::Cells() const {
    std::vector<CLCBase*> cells;
    for (const Held& held : m_held)
        cells.push_back(held.cell);
    return cells;
}

void Scene::Reload() {
    // The load number moves on first, so answers still under way for the old rows are no longer
    // accepted. The entries are then cleared along with the rows they point to.
    m_tickets.NextLoad();
    m_held.clear();
    m_pList->listView->RemoveAllCells();
    m_paging.page = m_paging.lastPage = 0;
    RequestPage(0);
}

bool Scene::Post(const vqNewsRequest& request, Handler handler, const std::string& id, bool waiting) {
    vqNewsTickets::Ticket ticket;
    ticket.id = id;
    return m_tickets.Post(request, static_cast<SEL_HttpResponse>(handler), std::move(ticket), waiting);
}

bool Scene::OfThisLoad(void* userData, std::string* id) {
    vqNewsTickets::Ticket ticket;
    const bool current = m_tickets.Take(userData, &ticket);
    // The id is handed out even when the result is false, so the caller must test the result
    // before using it.
    if (id)
        *id = std::move(ticket.id);
    return current;
}

void Scene::RequestPage(int page) {
    vqNewsTickets::Ticket ticket;
    ticket.page = page;
    // The flag takes the result of the post: if that is false, paging stays open for another try.
    m_bPaging = m_tickets.Post(PageRequest(page), static_cast<SEL_HttpResponse>(&Scene::OnPage),
                               std::move(ticket), WaitsOnPage(page));
}

void Scene::OnPage(int status, vqHttpResponse* response, void* userData) {
    vqNewsTickets::Ticket ticket;
    // A reply of an earlier load leaves here, before it can clear the paging flag or the waiting
    // box of the load that replaced it.
    if (!m_tickets.Take(userData, &ticket))
        return;
    m_bPaging = false;
    // The box goes whatever the answer: a failed page must not leave it taking every tap.
    GetDialogServices().HideWaitingBox();
    vqJson* reply = vqNewsCheckReply(vqNewsCheck::Parse, status, response);
    if (!reply) {
        m_pList->listView->EnableShowNext(false);
        OnPageFailed(ticket.page);
        return;
    }
    OnPageReply(reply, ticket.page);
}

void Scene::SetPages(int page, int64_t total) {
    // A total of zero or less also puts the page back to 0. Page and total must both be set before
    // HasNext is asked.
    m_paging.page = total > 0 ? page : 0;
    m_paging.TakeTotal(total);
    m_pList->listView->EnableShowNext(m_paging.HasNext());
}

void Scene::RequestArticles(const std::vector<Listed>& listed) {
    for (const Listed& entry : listed) {
        // Ids that are held or still being asked for are skipped, so pages that overlap do not
        // fetch an article twice.
        if (entry.id.empty() || Find(entry.id) || m_tickets.Asks(entry.id))
            continue;
        vqNewsTickets::Ticket ticket;
        ticket.id = entry.id;
        // The order value travels in the ticket, because Parse does not fill one from the detail
        // reply.
        ticket.order = entry.order;
        m_tickets.Post(
            vqNewsRequest(vqNewsPaths::kDetail, "GetInformationInfo").Text("informationid", entry.id),
            static_cast<SEL_HttpResponse>(&Scene::OnArticle), std::move(ticket), false);
    }
}

void Scene::OnArticle(int status, vqHttpResponse* response, void* userData) {
    vqNewsTickets::Ticket ticket;
    if (!m_tickets.Take(userData, &ticket))
        return;
    const std::optional<vqNewsArticle> article = vqNewsArticleOfReply(status, response);
    // The reply must carry the id that was asked for. The list is searched again because the
    // article may have been added since the request went out.
    if (article && article->informationid == ticket.id && !Find(article->informationid))
        AddArticle(*article, ticket.order);
}

void Scene::AddArticle(const vqNewsArticle& article, int64_t listed) {
    CLCBase* cell = vqNewsArticleCell::Make(article, m_pOneCell, m_pThreeCell, {false, true, 0});
    if (!cell)
        return;
    // Hidden before DecorateCell runs, so a subclass can show again the ones it uses.
    for (const char* unused : {"Image_35", "Label_34_0_1", "Label_34_0_0_0"})
        if (CLCBase* node = FindChildAs<CLCBase>(cell, unused))
            node->setVisible(false);
    DecorateCell(article, cell);
    CLCBase* item = ItemFor(article, cell);
    // Without a row the article is not held either, so a held entry has an item.
    if (!item)
        return;
    m_held.push_back({article, OrderOf(article, listed), cell, item, nullptr, nullptr});
    m_pList->AddItem(item, -1);
    // The reference to the last entry stays valid during the call, since AddDeletedPanel does not
    // add to m_held.
    if (const char* panelKey = DeletedPanelKey(article))
        AddDeletedPanel(m_held.back(), GetMsgString(panelKey, ""));
    if (WantsStatistics())
        Post(vqNewsRequest(vqNewsPaths::kDetail, "GetInformationStat")
                 .Text("informationid", article.informationid),
             &Scene::OnStatistics, article.informationid, false);
    OrderItems();
}

void Scene::AddDeletedPanel(Held& held, const std::string& text) {
    held.panel = CLCBase::Clone(m_pDeletedPanel);
    // Without a panel no gap is added either, and the article stays listed by its cell alone.
    if (!held.panel)
        return;
    held.panel->setVisible(true);
    if (auto* label = FindChildAs<CLCText>(held.panel, "Label_34_1"))
        label->SetText(text.c_str());
    DecoratePanel(held.panel);
    m_pList->AddItem(held.panel, -1);
    CLCEmpty* gap = CLCEmpty::create();
    if (gap && gap->Init(kGapHeight, 0)) {
        gap->borderGap = gap->lrBorderGap = gap->tbBorderGap = 0;
        held.gap = gap;
        m_pList->AddItem(gap, -1);
    }
}

// The largest key first, read whole; the earlier arrival first among equals.
void Scene::OrderItems() {
    std::vector<size_t> order(m_held.size());
    // Indices are sorted and m_held is left alone, so it keeps the order of arrival that breaks
    // ties.
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return m_held[a].order > m_held[b].order; });
    for (size_t rank = 0; rank < order.size(); ++rank) {
        const Held& held = m_held[order[rank]];
        // The rank stands in for the 64-bit key, which may not fit an int. Three numbers per
        // article keep its rows together: rank 2 gives 6 to the item, 7 to the panel and 8 to the
        // gap.
        const int key = static_cast<int>(rank) * 3;
        held.item->SetLayoutOrder(key, 1, 0);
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

// The pointer leads into m_held and holds until an entry is added or removed.
Scene::Held* Scene::Find(const std::string& id) {
    auto found = std::find_if(m_held.begin(), m_held.end(),
                              [&](const Held& held) { return held.article.informationid == id; });
    return found == m_held.end() ? nullptr : &*found;
}

void Scene::RemoveHeld(const std::string& id) {
    auto found = std::find_if(m_held.begin(), m_held.end(),
                              [&](const Held& held) { return held.article.informationid == id; });
    if (found == m_held.end())
        return;
    // The rows go before the entry that points to them. The cell is not listed here, as it is the
    // item itself or sits inside it.
    for (CLCBase* row : {found->item, found->panel, found->gap})
        if (row)
            vqNewsScreens::RemoveRow(m_pList, row);
    // The id may be a reference into the erased entry, so it is not read after this.
    m_held.erase(found);
    ShowPlaceholders(m_held.empty());
    m_pList->Relayout(0);
}

void Scene::OnStatistics(int status, vqHttpResponse* response, void* userData) {
    vqNewsTickets::Ticket ticket;
    if (!m_tickets.Take(userData, &ticket))
        return;
    vqJson* reply = vqNewsCheckReply(vqNewsCheck::Parse, status, response);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    // The article may have been removed while the request was under way, so it is looked up by id
    // and not kept as a pointer.
    Held* held = Find(ticket.id);
    if (!data || !held)
        return;
    held->article.TakeStatistics(data);
    vqNewsArticleCell::ShowStatistics(held->cell, held->article);
}

void Scene::AskText(const std::string& id) {
    Post(vqNewsRequest(vqNewsPaths::kDetail, "GetInformationText").Text("informationid", id), &Scene::OnText,
         id, true);
}

void Scene::OnText(int status, vqHttpResponse* response, void* userData) {
    vqNewsTickets::Ticket ticket;
    if (!m_tickets.Take(userData, &ticket))
        return;
    vqJson* reply = vqNewsCheckReply(vqNewsCheck::Outcome, status, response);
    Held* held = Find(ticket.id);
    const std::string text = reply ? reply->getString("data", "") : "";
    if (!held || !reply)
        return;
    if (text.empty()) {
        // An empty text opens nothing: the box goes and a notice is shown instead.
        GetDialogServices().HideWaitingBox();
        vqNewsScreens::ShowNotice("@msg_news_no_text");
        return;
    }
    held->article.text = text;
    // The opening is counted on the held copy without asking for statistics again, so 41 becomes
    // 42. The statistics line in the row is not redrawn here.
    ++held->article.readcount;
    OpenWithText(*held);
}

void Scene::keyBackClicked() {
    vqNewsScreens::Pop(this);
}

bool Scene::OnButton(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    vqNewsScreens::Pop(this);
    return true;
}

bool Scene::OnListEvent(int id, void* p1, void* p2, void*) {
    if (id == CListView::kShowNext) {
        // While a page is on its way a further pull asks for nothing, otherwise the same page
        // would be requested twice.
        if (!m_bPaging && m_paging.HasNext())
            RequestPage(m_paging.page + 1);
        return true;
    }
    if (id == CListView::kShowPrev) {
        OnPulledPastTop();
        return true;
    }
    if (id == CListView::kDoubleTap)
        return true;
    if (id != CListView::kRowTapped || !p2)
        return false;
    // The pointers have these types for a row tap, so the casts must stay below the test of the
    // event id.
    const CCPoint& where = *static_cast<CCPoint*>(p2);
    auto* row = static_cast<CCNode*>(p1);
    for (Held& held : m_held) {
        if (held.item == row) {
            // The loop ends right after this call: a handler that removes the article or reloads
            // the list would leave the reference and the iteration invalid.
            OnCellTapped(held, where);
            return true;
        }
        if (held.panel == row) {
            // Just the button of the panel acts, but a tap elsewhere on the panel is still taken
            // as handled.
            if (vqNewsScreens::Holds(FindChildAs<CLCBase>(held.panel, "Button_19"), where))
                OnPanelButton(held);
            return true;
        }
    }
    return true;
}
