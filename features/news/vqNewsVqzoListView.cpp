/*
 * Shows one column's articles as a scrolling list that grows page by page, with the column's
 * carousel. initWithColumn builds the list and asks for the carousel; the first page comes only
 * when loadPage(0) is called. OnPage turns the id list into one request per unknown article, and
 * each arriving article is inserted by update time, gets a cell and then asks for its statistics.
 * Replies find their article through m_tickets, which article and statistics requests share. The
 * list's events come back through OnEvent, which starts refreshes and further pages and passes on
 * taps and swipes.
 */
#include "features/news/vqNewsVqzoListView.h"

#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqContentReferences.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCTouch.h"
#include "features/news/vqNewsArticleCell.h"
#include "features/news/vqNewsRecords.h"
#include "features/news/vqNewsScreens.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/scene/vqWidgetControls.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr int kTouchPriority = -10;

}  // namespace

vqNewsVqzoListView::~vqNewsVqzoListView() {
    // Comes first because pending replies would call back into this object once it is gone.
    vqApp::CancelRequestsOf(this);
    m_carousel.Forget();
    // The name is shared, and a view created later overwrites it. It is removed only while it
    // still refers to this view's list, so that the later one's entry survives.
    if (listView && GetGlobalParam(kPublishedName) == listView)
        RemoveGlobalParam(kPublishedName);
    CC_SAFE_RELEASE(m_pOneCell);
    CC_SAFE_RELEASE(m_pThreeCell);
    CC_SAFE_RELEASE(m_pCarouselPanel);
}

void vqNewsVqzoListView::onExit() {
    if (listView && GetGlobalParam(kPublishedName) == listView)
        RemoveGlobalParam(kPublishedName);
    CLCListView::onExit();
}

bool vqNewsVqzoListView::initWithColumn(CCPoint position, CCSize size, int columnId) {
    m_nColumnId = columnId;
    // InitList has to come before the rest, as the calls below use the listView it leaves behind.
    if (!InitList(CListView::kDirectionVertical, 0, "", position, size) || !listView)
        return false;
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    listView->EnableShowPrev(true);
    listView->CreateWaitingSpinner();
    listView->PlaceTopSpinner();
    event.SetHandler(this, event_selector(vqNewsVqzoListView::OnEvent), nullptr);
    // Published before the templates are checked. If a template is missing, the entry stays until
    // onExit or the destructor withdraws it.
    SetGlobalParam(kPublishedName, listView);
    CCNode* root = nullptr;
    CLCListView* templates = vqNewsScreens::LoadTemplateList(kLayout, &root);
    m_pOneCell = CLCBase::TakeTemplate(templates, vqNewsArticleCell::kOnePictureTemplate);
    m_pThreeCell = CLCBase::TakeTemplate(templates, vqNewsArticleCell::kThreePictureTemplate);
    m_pCarouselPanel = CLCBase::TakeTemplate(templates, "Panel_81");
    if (!m_pOneCell || !m_pThreeCell || !m_pCarouselPanel)
        return false;
    // The column id doubles as the carousel id.
    loadCarousel(columnId);
    return true;
}

// Does not check for a page already under way; OnEvent does that through m_bPaging. The page
// number itself travels as the user data, and page 2 asks for six ids from position 12.
bool vqNewsVqzoListView::loadPage(int page) {
    vqNewsRequest request(vqNewsPaths::kDetail, "GetInformationList");
    request.Number("columnid", m_nColumnId).Number("begin", page * kPageSize).Number("count", kPageSize);
    if (!request.Send(this, static_cast<SEL_HttpResponse>(&vqNewsVqzoListView::OnPage),
                      reinterpret_cast<void*>(static_cast<intptr_t>(page))))
        return false;
    // Set only after a successful send, since OnPage is what clears it; a failed send would
    // otherwise block paging for good.
    m_bPaging = true;
    if (page == 0)
        vqNewsScreens::ShowWaiting();
    return true;
}

void vqNewsVqzoListView::OnPage(int status, vqHttpResponse* response, void* userData) {
    const int page = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    m_bPaging = false;
    vqJson* reply = vqNewsCheckReply(vqNewsCheck::Parse, status, response);
    // A failed reply leaves m_paging as it was, so the next request for more asks for the same
    // page again.
    if (!reply) {
        if (m_paging.page == 0)
            setVisible(false);
        return;
    }
    const int64_t total = reply->getInt64("total", 0);
    // An empty column goes back to page 0, whichever page was asked for.
    m_paging.page = total > 0 ? page : 0;
    m_paging.TakeTotal(total);
    listView->EnableShowNext(m_paging.HasNext());
    const std::vector<std::string> ids = vqNewsParseIdList(reply);
    m_nPageIds = static_cast<int>(ids.size());
    for (const std::string& id : ids)
        RequestArticle(id);
}

// Numbers start at 1, so a null user data never matches a ticket.
void* vqNewsVqzoListView::Ticket(const std::string& id) {
    const intptr_t number = ++m_nNextTicket;
    m_tickets[number] = id;
    return reinterpret_cast<void*>(number);
}

// Removes the ticket as it reads it, so each one can be redeemed once; a repeated reply gets an
// empty id.
std::string vqNewsVqzoListView::TakeId(void* userData) {
    auto found = m_tickets.find(reinterpret_cast<intptr_t>(userData));
    if (found == m_tickets.end())
        return std::string();
    std::string id = std::move(found->second);
    m_tickets.erase(found);
    return id;
}

void vqNewsVqzoListView::RequestArticle(const std::string& id) {
    const bool known = std::any_of(m_articles.begin(), m_articles.end(),
                                   [&id](const vqNewsArticle& held) { return held.informationid == id; });
    // Tickets of article requests carry the prefix "info ", those of statistics the bare id. For
    // article 88 a pending "88" therefore does not stop the article request, but a pending "info
    // 88" does.
    const bool asked = std::any_of(m_tickets.begin(), m_tickets.end(),
                                   [&id](const auto& entry) { return entry.second == "info " + id; });
    if (known || asked)
        return;
    vqNewsRequest request(vqNewsPaths::kDetail, "GetInformationInfo");
    request.Text("informationid", id);
    void* ticket = Ticket("info " + id);
    // Without a reply the ticket would stay in the map and count as asked, so the article could
    // not be requested again.
    if (!request.Send(this, static_cast<SEL_HttpResponse>(&vqNewsVqzoListView::OnArticle), ticket))
        TakeId(ticket);
}

void vqNewsVqzoListView::OnArticle(int status, vqHttpResponse* response, void* userData) {
    // Taken before the reply is examined, so that a failed reply also frees the article to be
    // asked for again.
    const std::string asked = TakeId(userData);
    const std::optional<vqNewsArticle> article = vqNewsArticleOfReply(status, response);
    // The article must be the one that was asked for; a reply carrying another id is ignored.
    if (article && !asked.empty() && "info " + article->informationid == asked)
        AddArticle(*article);
}

void vqNewsVqzoListView::AddArticle(const vqNewsArticle& article) {
    if (m_cells.count(article.informationid))
        return;
    // Relies on m_articles being sorted newest first. With 900, 700 and 500 held, a new 700 goes
    // before the 500, behind the equal one already there.
    auto place = std::find_if(m_articles.begin(), m_articles.end(), [&](const vqNewsArticle& held) {
        return held.updatetime < article.updatetime;
    });
    m_articles.insert(place, article);
    const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    // The first value is the read state: this view draws its cells as unread. The user id is 0
    // when nobody is logged in.
    vqNewsArticleCell::Look look{false, true, user ? user->m_nUserID : 0};
    CLCBase* cell = vqNewsArticleCell::Make(article, m_pOneCell, m_pThreeCell, look);
    // The article stays in m_articles without a cell, so RequestArticle treats it as known and
    // OrderCells passes over it.
    if (!cell)
        return;
    cell->name = article.informationid;
    // A plain pointer without a retain, unlike the templates.
    m_cells[article.informationid] = cell;
    AddItem(cell, -1);
    vqNewsRequest(vqNewsPaths::kDetail, "GetInformationStat")
        .Text("informationid", article.informationid)
        .Send(this, static_cast<SEL_HttpResponse>(&vqNewsVqzoListView::OnStatistics),
              Ticket(article.informationid));
    OrderCells();
    if (++m_nArrived == m_nPageIds)
        Relayout(0);
    if (m_paging.page == 0)
        listView->ScrollToBeginning(false);
}

// Cells follow their articles, newest update first, under the carousel.
void vqNewsVqzoListView::OrderCells() {
    // The sort compares the layout orders, so they are renewed first: one insertion shifts the
    // index of every later article. An article without a cell only leaves a gap in the numbers.
    for (size_t index = 0; index < m_articles.size(); ++index) {
        auto cell = m_cells.find(m_articles[index].informationid);
        if (cell != m_cells.end())
            cell->second->SetLayoutOrder(static_cast<int>(index), 1, 0);
    }
    listView->SortCells(CompareControlOrder);
    Relayout(0);
}

void vqNewsVqzoListView::OnStatistics(int status, vqHttpResponse* response, void* userData) {
    const std::string id = TakeId(userData);
    vqJson* reply = vqNewsCheckReply(vqNewsCheck::Parse, status, response);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    auto article = std::find_if(m_articles.begin(), m_articles.end(),
                                [&id](const vqNewsArticle& held) { return held.informationid == id; });
    if (!data || article == m_articles.end())
        return;
    // The stored article is updated even when no cell shows it.
    article->TakeStatistics(data);
    if (CLCBase* cell = FindCell(id))
        vqNewsArticleCell::ShowStatistics(cell, *article);
}

CLCBase* vqNewsVqzoListView::FindCell(const std::string& id) const {
    auto found = m_cells.find(id);
    return found == m_cells.end() ? nullptr : found->second;
}

void vqNewsVqzoListView::Open(const std::string& id) {
    auto article = std::find_if(m_articles.begin(), m_articles.end(),
                                [&id](const vqNewsArticle& held) { return held.informationid == id; });
    if (article == m_articles.end())
        return;
    if (article->deletestate >= vqNewsArticle::kDeleted) {
        vqNewsScreens::ShowNotice("@msg_news_have_delete");
        return;
    }
    vqContentReferences::OpenContentReference(kAppId, id, vqUriOrigin::Program);
}

// A tap on a cell opens its article, one on the carousel the shown picture's link.
bool vqNewsVqzoListView::OnRowTapped(CCNode* node) {
    // The touched node may be a picture or text deep inside a cell, so the search climbs through
    // its parents. Comparing the found cell with the control itself keeps an inner widget that
    // merely bears the same name from matching.
    for (; node; node = node->getParent()) {
        CLCBase* control = CLCBase::AsControl(node);
        if (m_carousel.IsRow(control))
            return m_carousel.OpenCurrent();
        if (control && FindCell(control->name) == control) {
            Open(control->name);
            return true;
        }
    }
    // A tap that hits neither a cell nor the carousel still counts as handled.
    return true;
}

void vqNewsVqzoListView::loadCarousel(int carouselId) {
    vqNewsRequest(vqNewsPaths::kCommon, "GetCarouselImages")
        .Number("carouselid", carouselId)
        .Send(this, static_cast<SEL_HttpResponse>(&vqNewsVqzoListView::OnCarousel), nullptr);
}

void vqNewsVqzoListView::OnCarousel(int status, vqHttpResponse* response, void*) {
    vqJson* reply = vqNewsCheckReply(vqNewsCheck::Parse, status, response);
    // Once the carousel has content, a later reply does not replace it.
    if (!reply || !m_carousel.IsEmpty())
        return;
    CLCBase* panel = m_carousel.Build(reply->getString("data", ""), m_pCarouselPanel);
    if (!panel)
        return;
    AddItem(panel, 0);
    // The carousel may arrive after some articles, so the list is sorted and laid out again here
    // too.
    listView->SortCells(CompareControlOrder);
    Relayout(0);
    ArmCarousel();
}

void vqNewsVqzoListView::OnCarouselTick(float dt) {
    m_carousel.Tick(dt);
    ArmCarousel();
}

void vqNewsVqzoListView::ArmCarousel() {
    // Scheduling a selector that is already scheduled changes its interval instead of adding a
    // second timer, so this can be called from the tick itself. An interval of 0 means every
    // frame.
    schedule(schedule_selector(vqNewsVqzoListView::OnCarouselTick), m_carousel.SecondsToNextTick());
}

bool vqNewsVqzoListView::OnEvent(int id, void* p1, void* p2, void*) {
    switch (id) {
        case CListView::kShowPrev:
            // A refresh ends with the same relayout as a first load.
            if (!m_bPaging) {
                // The count is compared with the ids of a single page, so it starts from zero for
                // each one: with six new ids, the sixth arrival matches.
                m_nArrived = 0;
                loadPage(0);
            }
            return true;
        case CListView::kShowNext:
            // The list asks again while it shows its end; one page is asked at a time.
            if (!m_bPaging && m_paging.HasNext()) {
                m_nArrived = 0;
                loadPage(m_paging.page + 1);
            }
            return true;
        case CListView::kRowTapped:
            return OnRowTapped(static_cast<CCNode*>(p1));
        case CListView::kDoubleTap:
            return true;
        case CListView::kOwnerTouchBegan:
        case CListView::kOwnerTouchMoved:
        case CListView::kOwnerTouchEnded:
            // False leaves the touch to the list, so that movements the carousel does not take can
            // still scroll it.
            if (!m_carousel.TakeListTouch(id, static_cast<CCNode*>(p1), static_cast<CCTouch*>(p2)))
                return false;
            // A swipe starts a picture's fade and the clock again.
            ArmCarousel();
            return true;
        default:
            return false;
    }
}
