/*
 * Runs the news home screen: a row of column tabs above one article list that is reloaded for
 * whichever view is selected. A load starts in loadSelectedView, asks for a page of article ids,
 * then fetches each article on its own, and every article that arrives gets its row before its
 * statistics and its author's label are requested. Replies find their way back through numbered
 * tickets, and the load number in a ticket lets replies meant for an earlier view be dropped.
 * m_articles holds the data and m_rows the matching row controls, both keyed by article id. The
 * columns must have arrived before the first view is loaded, as that load takes its column and its
 * carousel text from them.
 */
#include "features/news/vqNewsVqzoHomeScene.h"

#include "app/public/vqAppClients.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqShellApp.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCTouch.h"
#include "features/news/public/vqNewsReadList.h"
#include "features/news/vqNewsArticleCell.h"
#include "features/news/vqNewsColumnOrder.h"
#include "features/news/vqNewsColumnPicker.h"
#include "features/news/vqColumnListScene.h"
#include "features/news/vqNewsScreenServices.h"
#include "features/news/vqNewsScreens.h"
#include "features/news/vqNewsUserLabels.h"
#include "runtime/CURI.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdlib>

using namespace cocos2d;

namespace {

const ccColor3B kSelectedTab = {254, 101, 83};
const ccColor3B kOtherTab = {0, 0, 0};
// These values travel as the user data of the click handlers, so one OnButton serves all the
// buttons. The intptr_t base lets them pass through a pointer and back unchanged.
enum Button : intptr_t { kBack = 1, kMy, kAudit, kWrite, kMore };
constexpr int kFeedAdPosition = 400;
constexpr int kOtherFeedAdPosition = 300;

// The result is a number in pointer form, a button value or a ticket number, and is never
// dereferenced. Handlers cast it back to intptr_t, so no memory has to be freed when a request is
// cancelled.
void* AsData(intptr_t value) {
    return reinterpret_cast<void*>(value);
}

}  // namespace

// A link with a newsid wins over one with a columnid and opens the article's details without
// building this screen. A columnid that is not a number becomes 0 through atoi, and
// loadSelectedView turns 0 into the recommend view. An id that matches no column ends there too,
// once the columns are known.
CCScene* vqNewsVqzoHomeScene::sceneFromApp(const vqAppEntry& entry) {
    const CURI* params = entry.params;
    if (params && *params->GetParam("newsid", ""))
        return GetNewsScreenServices().CreateDetailsFromLink(params);
    int requested = kRecommendView;
    if (params && *params->GetParam("columnid", "")) {
        // The open portal stays as the user left it: the link is taken, not failed.
        if (Registered())
            return vqShellApp::HandledWithoutScene();
        requested = std::atoi(params->GetParam("columnid", ""));
    }
    return vqNewsScreens::InScene(create(requested));
}

vqNewsVqzoHomeScene* vqNewsVqzoHomeScene::create(int requestedColumnId) {
    auto* home = new vqNewsVqzoHomeScene(requestedColumnId);
    if (!home->init()) {
        home->release();
        return nullptr;
    }
    // Registration comes last, so Registered() never finds a screen whose init failed.
    home->autorelease();
    SetGlobalParam(kRegisteredName, home);
    return home;
}

vqNewsVqzoHomeScene* vqNewsVqzoHomeScene::Registered() {
    return static_cast<vqNewsVqzoHomeScene*>(GetGlobalParam(kRegisteredName));
}

vqNewsVqzoHomeScene::~vqNewsVqzoHomeScene() {
    // Requests carry this object as their target, so they are cancelled before the members that
    // their handlers use go away.
    vqApp::CancelRequestsOf(this);
    m_carousel.Forget();
    // A newer home screen may have registered itself under the same name since. The comparison
    // keeps this destructor from removing the newer one's entry.
    if (Registered() == this)
        RemoveGlobalParam(kRegisteredName);
    CC_SAFE_RELEASE(m_pTabTemplate);
    CC_SAFE_RELEASE(m_pOneRow);
    CC_SAFE_RELEASE(m_pThreeRow);
    CC_SAFE_RELEASE(m_pCarouselRow);
    CC_SAFE_RELEASE(m_pPickerTemplate);
}

// Looks up the layout's controls, takes the sample rows out of the lists as templates and connects
// the handlers. A missing list, main button or template fails the whole init, while the spare and
// hidden nodes are optional and are skipped when the layout lacks them.
bool vqNewsVqzoHomeScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout)) {
        return false;
    }
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_43"));
    m_pTabs = dynamic_cast<CLCListView*>(FindControl("ListView_38"));
    m_pWrite = CLCBase::AsControl(FindControl("Button_9"));
    m_pAudit = CLCBase::AsControl(FindControl("Button_22"));
    auto* back = CLCBase::AsControl(FindControl("Button_back"));
    auto* my = CLCBase::AsControl(FindControl("Button_22_0"));
    if (!m_pList || !m_pTabs || !m_pWrite || !m_pAudit || !back || !my)
        return false;
    m_pTabTemplate = CLCBase::TakeTemplate(m_pTabs, "Button_1");
    m_pOneRow = CLCBase::TakeTemplate(m_pList, vqNewsArticleCell::kOnePictureTemplate);
    m_pThreeRow = CLCBase::TakeTemplate(m_pList, vqNewsArticleCell::kThreePictureTemplate);
    m_pCarouselRow = CLCBase::TakeTemplate(m_pList, "Panel_81");
    m_pPickerTemplate = CLCBase::AsControl(FindControl("Panel_216"));
    if (!m_pTabTemplate || !m_pOneRow || !m_pThreeRow || !m_pCarouselRow || !m_pPickerTemplate)
        return false;
    // The retain has to come before removeFromParent, because the parent may hold the last
    // reference and removal would then destroy the template. The destructor gives this reference
    // back.
    m_pPickerTemplate->retain();
    m_pPickerTemplate->removeFromParent();
    // The layout comes with several sample tabs. One was taken as the template above, and these go
    // so that the list holds just the clones made by buildColumnTabs.
    for (const char* name : {"Button_2", "Button_3", "Button_4", "Button_5", "Button_6"})
        if (CLCBase* spare = m_pTabs->FindByName(name))
            spare->removeFromParent();
    for (const char* name : {"Panel_26", "Button_31_0_1", "Button_31_0"})
        if (CLCBase* spare = m_pList->FindByName(name))
            spare->removeFromParent();
    // These stay hidden until there is something to show: buildColumnTabs reveals the tab bar and
    // decides on the "more" button, and ShowEmpty reveals the empty panel.
    for (const char* name : {"Panel_22", "Panel_87_0", "Button_7"})
        if (CCNode* hidden = FindControl(name))
            hidden->setVisible(false);
    m_pWrite->setVisible(false);
    m_pAudit->setVisible(false);
    if (CCNode* badge = FindControl("Image_39"))
        badge->setVisible(false);
    back->event.SetHandler(this, event_selector(vqNewsVqzoHomeScene::OnButton), AsData(kBack));
    my->event.SetHandler(this, event_selector(vqNewsVqzoHomeScene::OnButton), AsData(kMy));
    m_pAudit->event.SetHandler(this, event_selector(vqNewsVqzoHomeScene::OnButton), AsData(kAudit));
    m_pWrite->event.SetHandler(this, event_selector(vqNewsVqzoHomeScene::OnButton), AsData(kWrite));
    if (CLCBase* more = CLCBase::AsControl(FindControl("Button_7")))
        more->event.SetHandler(this, event_selector(vqNewsVqzoHomeScene::OnButton), AsData(kMore));
    m_pList->event.SetHandler(this, event_selector(vqNewsVqzoHomeScene::OnListEvent), nullptr);
    m_pTabs->event.SetHandler(this, event_selector(vqNewsVqzoHomeScene::OnTab), nullptr);
    return true;
}

// The first entry starts the requests after the base class has entered. A later entry refreshes
// the existing rows before it. IsFirstEnter is read once, ahead of the base call, so both branches
// act on the same answer.
void vqNewsVqzoHomeScene::onEnter() {
    const bool first = IsFirstEnter();
    if (!first)
        ReEnter();
    CEasyScene::onEnter();
    if (first)
        StartUp();
}

// Sends the opening requests side by side, so their replies may come in any order. Without a read
// list nothing is requested and the screen stays empty.
void vqNewsVqzoHomeScene::StartUp() {
    m_pReadList = vqNewsReadList::ForSession();
    if (!m_pReadList)
        return;
    Post(vqNewsRequest(vqNewsPaths::kColumn, "GetColumnList"), &vqNewsVqzoHomeScene::onColumnsReply, {},
         true);
    // Either of the two powers is enough. The answer is kept in m_bAuditor, so ReEnter knows
    // whether to ask for the audit count again.
    m_bAuditor =
        GetSessionDataServices().HoldsAppPower(kAuditApp) || GetSessionDataServices().HoldsAppPower(kAppId);
    if (m_bAuditor) {
        m_pAudit->setVisible(true);
        Post(vqNewsRequest(vqNewsPaths::kDetail, "GetStatAudit").UserId(), &vqNewsVqzoHomeScene::OnAuditCount,
             {}, true);
    }
    // In a carousel ticket the page field holds the column id instead of a page, with 0 for the
    // home carousel. The load is left at 0 because onCarouselReply does not compare it: the text
    // stays useful after a change of view.
    Post(vqNewsRequest(vqNewsPaths::kCommon, "GetCarouselImages").Number("carouselid", 0),
         &vqNewsVqzoHomeScene::onCarouselReply, {0, 0, ""}, true);
    Post(vqNewsRequest::PathOnly("/information/Common.ashx?m=GetSegmentDefine"),
         &vqNewsVqzoHomeScene::OnSegments, {}, true);
}

// Back from another screen: the order the column screen may have changed, the articles deleted
// meanwhile, the counts changed in the detail, the read marks and the badge.
void vqNewsVqzoHomeScene::ReEnter() {
    // Without columns the rebuild would show a tab bar with nothing but the recommend tab, so it
    // waits for onColumnsReply.
    if (!m_columns.empty())
        buildColumnTabs();
    // Deleted rows go first. RequestChangedStatistics asks only for articles that have a row, so a
    // deleted article with changed counts causes no request.
    RemoveDeletedRows();
    RequestChangedStatistics();
    for (const auto& [id, row] : m_rows)
        vqNewsArticleCell::ShowRead(row, isRead(id));
    if (m_bAuditor)
        Post(vqNewsRequest(vqNewsPaths::kDetail, "GetStatAudit").UserId(), &vqNewsVqzoHomeScene::OnAuditCount,
             {}, false);
}

// Files the ticket under a fresh number and sends that number along as user data. The ticket is
// stored before Send, so it can be found however soon the reply comes, and is taken out again when
// sending fails. The return value tells whether a reply can be expected, which requestPage keeps
// as m_bPaging.
bool vqNewsVqzoHomeScene::Post(const vqNewsRequest& request, Handler handler, Ticket ticket, bool waiting) {
    const intptr_t number = ++m_nNextTicket;
    m_tickets[number] = std::move(ticket);
    if (!request.Send(this, static_cast<SEL_HttpResponse>(handler), AsData(number))) {
        m_tickets.erase(number);
        return false;
    }
    if (waiting)
        vqNewsScreens::ShowWaiting();
    return true;
}

// Each ticket can be taken once. A number that is not in the map gives false, and the calling
// handler then drops the reply.
bool vqNewsVqzoHomeScene::TakeTicket(void* userData, Ticket* ticket) {
    auto found = m_tickets.find(reinterpret_cast<intptr_t>(userData));
    if (found == m_tickets.end())
        return false;
    *ticket = std::move(found->second);
    m_tickets.erase(found);
    return true;
}

bool vqNewsVqzoHomeScene::isRead(const std::string& id) const {
    return m_pReadList && m_pReadList->isRead(id);
}

void vqNewsVqzoHomeScene::markRead(const std::string& id) {
    if (m_pReadList)
        m_pReadList->markRead(id);
}

// Id 0 stands for the first column, which is why callers that give 0 a different meaning must test
// for it before they call. The pointer aims into m_columns and must not be kept once that list is
// replaced.
vqNewsColumn* vqNewsVqzoHomeScene::findColumn(int columnId) {
    if (columnId == 0)
        return m_columns.empty() ? nullptr : &m_columns.front();
    auto found = std::find_if(m_columns.begin(), m_columns.end(),
                              [columnId](const vqNewsColumn& c) { return c.columnid == columnId; });
    return found == m_columns.end() ? nullptr : &*found;
}

std::string vqNewsVqzoHomeScene::getColumnName(int columnId) {
    const vqNewsColumn* column = findColumn(columnId);
    return column ? column->name : std::string();
}

bool vqNewsVqzoHomeScene::isRecommended(const std::string& id) const {
    return m_recommended.Contains(id);
}

// Adding changes just the recommended ids, and no row is made for the new article here. Removing
// also takes the row away, but only while the recommend view is open, since a column lists its
// articles whether or not they are recommended.
void vqNewsVqzoHomeScene::updateRecommended(bool add, bool atFront, const std::string& id, int64_t rate) {
    if (add) {
        m_recommended.Add(id, rate, atFront);
        return;
    }
    m_recommended.Remove(id);
    if (m_nRequestedColumnId != kRecommendView)
        return;
    auto row = m_rows.find(id);
    if (row == m_rows.end())
        return;
    // The row control is taken out of the list while the map entry still points to it, and the
    // entry goes afterwards.
    vqNewsScreens::RemoveRow(m_pList, row->second);
    m_rows.erase(row);
    m_pList->Relayout(0);
}

// The pointer aims into m_articles, which changes as articles arrive. Handlers therefore keep the
// id in their ticket and look the article up again for each reply.
vqNewsArticle* vqNewsVqzoHomeScene::FindArticle(const std::string& id) {
    auto found = std::find_if(m_articles.begin(), m_articles.end(),
                              [&id](const vqNewsArticle& a) { return a.informationid == id; });
    return found == m_articles.end() ? nullptr : &*found;
}

CLCBase* vqNewsVqzoHomeScene::FindArticleRow(const std::string& id) const {
    auto found = m_rows.find(id);
    return found == m_rows.end() ? nullptr : found->second;
}

void vqNewsVqzoHomeScene::onColumnsReply(int status, vqHttpResponse* response, void* userData) {
    Ticket ticket;
    if (!TakeTicket(userData, &ticket))
        return;
    vqJson* reply = vqNewsCheckReply(vqNewsCheck::Outcome, status, response);
    if (!reply)
        return;
    // A valid reply without a data array means there are no columns, so no view is loaded and the
    // empty panel says so.
    if (!reply->getArray("data")) {
        ShowEmpty("@news_edit_no_column");
        return;
    }
    m_columns = vqNewsColumn::ParseList(reply);
    // m_columns is filled before these requests go out, because each reply stores its text in the
    // column that findColumn returns for the ticket's page field. They run without the waiting
    // box, as the list can be used without them.
    for (const vqNewsColumn& column : m_columns)
        Post(vqNewsRequest(vqNewsPaths::kCommon, "GetCarouselImages").Number("carouselid", column.columnid),
             &vqNewsVqzoHomeScene::onCarouselReply, {0, column.columnid, ""}, false);
    buildColumnTabs();
    loadSelectedView();
}

// The tabs in the user's order, the recommend tab first.
void vqNewsVqzoHomeScene::buildColumnTabs() {
    if (CCNode* bar = FindControl("Panel_22"))
        bar->setVisible(true);
    // The tabs are rebuilt on every return to the screen. The cells and both records of them are
    // cleared together, since m_tabColumns is keyed by tab controls that are being replaced.
    m_pTabs->listView->RemoveAllCells();
    m_tabColumns.clear();
    m_tabOrder.clear();
    auto addTab = [this](const std::string& title, int columnId) {
        CLCBase* tab = CLCBase::Clone(m_pTabTemplate);
        auto* button = dynamic_cast<CLCButton*>(tab);
        if (!button)
            return;
        button->setVisible(true);
        const float templateWidth = button->getContentSize().width;
        button->SetText(title.c_str());
        // A title wider than the template widens its tab by the difference.
        if (button->titleLabel) {
            // A fifth of the template's width is kept as margin. With a template 100 wide, a title
            // of 70 needs 90 and the tab keeps its 100, while a title of 90 needs 110 and the tab
            // grows to that. The width was read before SetText, so the measure is the template's
            // own.
            const float titleWidth =
                button->titleLabel->getContentSize().width * button->titleLabel->getScaleX();
            const float margin = templateWidth * 0.2f;
            if (titleWidth + margin > templateWidth)
                button->SetButtonSize(CCSize(titleWidth + margin, button->getContentSize().height));
        }
        if (CLCBase* dot = FindChildAs<CLCBase>(button, "Image_21"))
            dot->setVisible(false);
        m_tabColumns[button] = columnId;
        m_tabOrder.push_back(columnId);
        m_pTabs->AddItem(button, -1);
    };
    addTab(GetRscString("@news_recommend", ""), kRecommendView);
    // Apply yields indexes into m_columns, so the stored order affects the tabs alone and
    // m_columns keeps the order of the reply.
    for (size_t index : vqNewsColumnOrder::Apply(m_columns, vqNewsColumnOrder::Stored()))
        addTab(m_columns[index].name, m_columns[index].columnid);
    if (CCNode* more = FindControl("Button_7"))
        more->setVisible(m_columns.size() >= 6);
    ColourTabs();
    m_pTabs->Relayout(0);
    scrollTabIntoView();
}

// Adds up the tab widths and spacings, noting in "before" where the selected tab starts. An id
// without a tab counts as the first one.
void vqNewsVqzoHomeScene::scrollTabIntoView() {
    CListView* list = m_pTabs->listView;
    const auto selected = std::find(m_tabOrder.begin(), m_tabOrder.end(), m_nRequestedColumnId);
    const int index = selected == m_tabOrder.end() ? 0 : static_cast<int>(selected - m_tabOrder.begin());
    float before = 0, total = 0;
    for (int i = 0; i < list->GetCellCount(); ++i) {
        if (i > 0)
            total += list->spacing;
        if (i == index)
            before = total;
        CCNode* tab = list->GetNodeAt(i);
        total += tab ? tab->getContentSize().width * tab->getScaleX() : 0;
    }
    const float view = m_pTabs->GetViewSize().width;
    // Tabs that all fit stay at the start.
    const float offset = total - before < view ? view - total : -before;
    // With five tabs of 100, spacing 10 and a view of 300, the total is 540. The second tab starts
    // at 110 and is brought to the left edge with -110. The last starts at 440 with just 100 left
    // from there, so the row stops at 300 - 540 = -240 and leaves no gap on the right. Two tabs
    // total 210, which would give +90, and min turns that into 0.
    m_pTabs->SetContentOffset(CCPoint(std::min(0.0f, offset), 0), false);
}

void vqNewsVqzoHomeScene::ColourTabs() {
    for (const auto& [tab, columnId] : m_tabColumns)
        if (auto* button = dynamic_cast<CLCButton*>(tab))
            button->SetTextColor(columnId == m_nRequestedColumnId ? kSelectedTab : kOtherTab);
}

void vqNewsVqzoHomeScene::SelectColumn(int columnId) {
    // Tapping the tab that is already selected keeps the list and its scroll position instead of
    // loading it again.
    if (columnId == m_nRequestedColumnId)
        return;
    m_nRequestedColumnId = columnId;
    loadSelectedView();
}

// Empties the list and starts the selected view from its first page. The id is settled before
// anything else, because the tab colours, the adverts, the carousel and the page request all read
// it. An unknown column falls back to the recommend view.
void vqNewsVqzoHomeScene::loadSelectedView() {
    if (m_nRequestedColumnId != kRecommendView && !findColumn(m_nRequestedColumnId))
        m_nRequestedColumnId = kRecommendView;
    if (m_nRequestedColumnId == 0)
        m_nRequestedColumnId = kRecommendView;
    ColourTabs();
    // From here on, list replies whose tickets carry an older load number are ignored. Without
    // this, articles asked for by the previous view would turn up in the new one.
    ++m_nLoad;
    m_paging = vqNewsPaging{kPageSize, 0, 0};
    m_ads = vqNewsAdRows::ForView(kAppId, m_nRequestedColumnId, m_nRequestedColumnId != kRecommendView);
    m_articles.clear();
    // The maps and the carousel let go of their row pointers before RemoveAllCells takes the rows
    // themselves away.
    m_rows.clear();
    m_carousel.Forget();
    m_pList->listView->RemoveAllCells();
    // The recommended ids are cleared only when OnPage is about to fill them again. While a column
    // is open they stay, so isRecommended can still answer from the last recommend view.
    if (m_nRequestedColumnId == kRecommendView)
        m_recommended.Clear();
    const vqNewsColumn* column = findColumn(m_nRequestedColumnId);
    buildCarousel(m_nRequestedColumnId == kRecommendView ? m_homeCarousel : column ? column->carousel : "");
    requestPage(0);
}

// Pages count from 0, so page 2 begins at article 2 * kPageSize. Only the first page shows the
// waiting box, because later ones load below rows that can already be read.
void vqNewsVqzoHomeScene::requestPage(int page) {
    const bool recommend = m_nRequestedColumnId == kRecommendView;
    vqNewsRequest request(vqNewsPaths::kDetail, recommend ? "GetRecomInformationList" : "GetInformationList");
    if (!recommend)
        request.Number("columnid", m_nRequestedColumnId);
    request.Number("begin", page * kPageSize).Number("count", kPageSize);
    // When sending fails this becomes false, so the next scroll event can try again. It also
    // overwrites the flag left by a previous view, whose reply no longer clears it.
    m_bPaging = Post(request, &vqNewsVqzoHomeScene::OnPage, {m_nLoad, page, ""}, page == 0);
}

void vqNewsVqzoHomeScene::OnPage(int status, vqHttpResponse* response, void* userData) {
    Ticket ticket;
    // The ticket is removed even when its load is old, as the left side runs first. Returning
    // before m_bPaging is touched keeps an old reply from ending the wait for the current view's
    // page.
    if (!TakeTicket(userData, &ticket) || ticket.load != m_nLoad)
        return;
    m_bPaging = false;
    vqJson* reply = vqNewsCheckReply(vqNewsCheck::Parse, status, response);
    // A failed later page leaves m_paging as it was, so the next scroll to the end asks for the
    // same page again. The empty panel is for a failed first page.
    if (!reply) {
        if (ticket.page == 0)
            ShowEmpty("@education_news_donot_intribute_now");
        return;
    }
    GetDialogServices().HideWaitingBox();
    const int64_t total = reply->getInt64("total", 0);
    m_paging.page = total > 0 ? ticket.page : 0;
    m_paging.TakeTotal(total);
    m_pList->listView->EnableShowNext(m_paging.HasNext());
    if (CCNode* empty = FindControl("Panel_87_0"))
        empty->setVisible(false);
    const bool recommend = m_nRequestedColumnId == kRecommendView;
    std::vector<std::string> ids;
    if (recommend) {
        for (const vqNewsRecommendedId& entry : vqNewsRecommendedId::ParseList(reply)) {
            // The ids are added at the back, in the order of the reply. OrderRows later reads each
            // row's place from this list, so it must be filled before the articles arrive.
            m_recommended.Add(entry.informationid, entry.rate, false);
            ids.push_back(entry.informationid);
        }
        m_pWrite->setVisible(true);
    } else {
        ids = vqNewsParseIdList(reply);
    }
    for (const std::string& id : ids)
        requestArticle(id);
}

// Skips articles that are already held or on their way. This matters when the first page is
// requested again without clearing the list: the known ids cost nothing and only new articles are
// fetched.
void vqNewsVqzoHomeScene::requestArticle(const std::string& id) {
    const bool held = FindArticle(id) != nullptr;
    // A page of -1 marks a ticket about a single article, which tells it apart from page tickets,
    // whose pages start at 0.
    const bool asked = std::any_of(m_tickets.begin(), m_tickets.end(), [&](const auto& entry) {
        return entry.second.load == m_nLoad && entry.second.id == id && entry.second.page == -1;
    });
    if (held || asked)
        return;
    Post(vqNewsRequest(vqNewsPaths::kDetail, "GetInformationInfo").Text("informationid", id),
         &vqNewsVqzoHomeScene::onArticleInfo, {m_nLoad, -1, id}, false);
}

void vqNewsVqzoHomeScene::onArticleInfo(int status, vqHttpResponse* response, void* userData) {
    Ticket ticket;
    if (!TakeTicket(userData, &ticket) || ticket.load != m_nLoad)
        return;
    const std::optional<vqNewsArticle> article = vqNewsArticleOfReply(status, response);
    // The reply names the article it is about; one about another article is not this one's.
    if (!article || article->informationid != ticket.id)
        return;
    // An article may name a different column from the one that listed it. Such an article is left
    // out of the column's list.
    if (m_nRequestedColumnId != kRecommendView && article->columnid != m_nRequestedColumnId)
        return;
    addArticleRow(*article);
}

void vqNewsVqzoHomeScene::addArticleRow(const vqNewsArticle& article) {
    if (m_rows.count(article.informationid))
        return;
    // Gives the advert rows a chance at count 0, before the first article is counted. OrderRows
    // asks again after each article is added.
    if (m_articles.empty())
        placeAdIfDue();
    const bool recommend = m_nRequestedColumnId == kRecommendView;
    auto place = m_articles.end();
    // A column keeps m_articles sorted by newest update. With 50, 30 and 10 held, a new 30 goes
    // before the 10, behind the 30 already there. The recommend view just appends, since its order
    // comes from m_recommended.
    if (!recommend)
        place = std::find_if(m_articles.begin(), m_articles.end(),
                             [&](const vqNewsArticle& held) { return held.updatetime < article.updatetime; });
    m_articles.insert(place, article);
    const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    vqNewsArticleCell::Look look{isRead(article.informationid), !recommend, user ? user->m_nUserID : 0};
    CLCBase* row = vqNewsArticleCell::Make(article, m_pOneRow, m_pThreeRow, look);
    if (!row)
        return;
    // The id doubles as the control's name, which is how OnListEvent gets from a tapped row back
    // to its article.
    row->name = article.informationid;
    m_rows[article.informationid] = row;
    // The row may go in at the end whatever its rank, because OrderRows sorts the list below.
    m_pList->AddItem(row, -1);
    RequestStatistics(article.informationid);
    OrderRows();
}

void vqNewsVqzoHomeScene::RequestStatistics(const std::string& id) {
    Post(vqNewsRequest(vqNewsPaths::kDetail, "GetInformationStat").Text("informationid", id),
         &vqNewsVqzoHomeScene::onArticleStat, {m_nLoad, -1, id}, false);
}

// Only the rows shown are asked again; an article not listed now gets its counts when it is listed.
void vqNewsVqzoHomeScene::RequestChangedStatistics() {
    for (const std::string& id : changedIds)
        if (FindArticleRow(id))
            RequestStatistics(id);
    changedIds.clear();
}

// Rows follow the recommended list in the recommend view, the newest update in a column.
void vqNewsVqzoHomeScene::OrderRows() {
    const bool recommend = m_nRequestedColumnId == kRecommendView;
    for (auto& entry : m_rows) {
        // A plain copy: lambdas cannot capture structured bindings on every compiler we build with.
        const auto id = entry.first;
        auto& row = entry.second;
        // Articles arrive in any order, so each arrival renumbers all rows. With A, B and C
        // recommended and C arriving first, C gets position 2, and A later gets 0 and moves above
        // it. An id missing from the list gets the list's size and sorts last.
        int position = 0;
        if (recommend) {
            const auto& entries = m_recommended.Entries();
            position = static_cast<int>(std::find_if(entries.begin(), entries.end(),
                                                     [&](const auto& e) { return e.informationid == id; }) -
                                        entries.begin());
        } else {
            position = static_cast<int>(std::find_if(m_articles.begin(), m_articles.end(),
                                                     [&](const auto& a) { return a.informationid == id; }) -
                                        m_articles.begin());
        }
        row->SetLayoutOrder(position, 1, 0);
    }
    // An advert that is due is placed before the sort, so that it is put in order along with the
    // articles.
    placeAdIfDue();
    m_pList->listView->SortCells(CompareControlOrder);
    m_pList->Relayout(0);
}

void vqNewsVqzoHomeScene::placeAdIfDue() {
    if (!m_ads.IsDue(static_cast<int>(m_articles.size())))
        return;
    const bool recommend = m_nRequestedColumnId == kRecommendView;
    // The ad system tells the feed's two kinds of advert apart by the hundreds of the position.
    const int kind = std::rand() % 2 == 0 ? kFeedAdPosition : kOtherFeedAdPosition;
    // The column id is added to the base: column 12 gives position 412 or 312, while the recommend
    // view uses the bare 400 or 300.
    m_ads.PlaceNext(m_pList, kind + (recommend ? 0 : m_nRequestedColumnId), m_pOneRow);
}

void vqNewsVqzoHomeScene::onArticleStat(int status, vqHttpResponse* response, void* userData) {
    Ticket ticket;
    if (!TakeTicket(userData, &ticket) || ticket.load != m_nLoad)
        return;
    vqJson* reply = vqNewsCheckReply(vqNewsCheck::Parse, status, response);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    vqNewsArticle* article = FindArticle(ticket.id);
    if (!data || !article)
        return;
    article->TakeStatistics(data);
    if (CLCBase* row = FindArticleRow(ticket.id))
        vqNewsArticleCell::ShowStatistics(row, *article);
    // The label request is sent by vqNewsUserLabels and not through Post, so the same steps are
    // done by hand: number the ticket, store it, send, and erase it if nothing was sent. The
    // ticket also notes the author in its last field.
    const intptr_t number = ++m_nNextTicket;
    m_tickets[number] = {m_nLoad, -1, ticket.id, article->creator};
    if (!vqNewsUserLabels::Request(kAppId, article->creator, this,
                                   static_cast<SEL_HttpResponse>(&vqNewsVqzoHomeScene::onUserLabels),
                                   AsData(number)))
        m_tickets.erase(number);
}

// Each author's first label picture goes to the author's articles and beside their rows' statistics.
void vqNewsVqzoHomeScene::onUserLabels(int status, vqHttpResponse* response, void* userData) {
    Ticket ticket;
    if (!TakeTicket(userData, &ticket) || ticket.load != m_nLoad)
        return;
    vqJson* reply = vqNewsCheckReply(vqNewsCheck::Outcome, status, response);
    for (const vqNewsUserLabels::Entry& entry : vqNewsUserLabels::Parse(reply)) {
        // An author can have several articles in the list, so the loop runs on after a match and
        // one reply updates them all.
        for (vqNewsArticle& article : m_articles) {
            if (article.creator != entry.userId)
                continue;
            article.labelimage = entry.picture;
            if (CLCBase* row = FindArticleRow(article.informationid))
                vqNewsUserLabels::Show(row, entry.picture);
        }
    }
}

// Opening takes two steps: the text is requested here, and onArticleText pushes the detail screen
// once it has arrived. The text is fetched on every tap, even if an earlier one has stored it.
void vqNewsVqzoHomeScene::openArticle(const std::string& id) {
    vqNewsArticle* article = FindArticle(id);
    if (!article)
        return;
    // A deleted article can still be in m_articles after RemoveDeletedRows has raised its state,
    // so the state is checked before any request.
    if (article->deletestate >= vqNewsArticle::kDeleted) {
        vqNewsScreens::ShowNotice("@msg_news_have_delete");
        return;
    }
    Post(vqNewsRequest(vqNewsPaths::kDetail, "GetInformationText").Text("informationid", id),
         &vqNewsVqzoHomeScene::onArticleText, {m_nLoad, -1, id}, true);
}

void vqNewsVqzoHomeScene::onArticleText(int status, vqHttpResponse* response, void* userData) {
    Ticket ticket;
    if (!TakeTicket(userData, &ticket) || ticket.load != m_nLoad)
        return;
    vqJson* reply = vqNewsCheckReply(vqNewsCheck::Outcome, status, response);
    const char* text = reply ? reply->getString("data", "") : "";
    vqNewsArticle* article = FindArticle(ticket.id);
    if (!reply || !article)
        return;
    GetDialogServices().HideWaitingBox();
    if (!*text) {
        vqNewsScreens::ShowNotice("@msg_news_no_text");
        return;
    }
    article->text = text;
    // Counts this reading at once, without waiting for new statistics. A count of 7 becomes 8, and
    // a negative one is taken as 0 and becomes 1.
    article->readcount = std::max(article->readcount, 0) + 1;
    markRead(ticket.id);
    if (CLCBase* row = FindArticleRow(ticket.id)) {
        vqNewsArticleCell::ShowRead(row, true);
        vqNewsArticleCell::ShowStatistics(row, *article);
    }
    vqNewsScreens::PushOrTell(GetNewsScreenServices().CreateDetailsToRead(*article));
}

// Takes away the rows of deleted articles but keeps the articles themselves with a raised
// deletestate. requestArticle therefore still sees them as held and does not fetch them again
// during this load.
void vqNewsVqzoHomeScene::RemoveDeletedRows() {
    bool removed = false;
    for (const std::string& id : deletedIds) {
        // deletedIds is not emptied here, so a later return to the screen may raise the same
        // article again. openArticle compares with >=, which makes further raises harmless.
        for (vqNewsArticle& article : m_articles)
            if (article.informationid == id)
                ++article.deletestate;
        auto row = m_rows.find(id);
        if (row != m_rows.end()) {
            vqNewsScreens::RemoveRow(m_pList, row->second);
            m_rows.erase(row);
            removed = true;
        }
    }
    if (removed)
        m_pList->Relayout(0);
}

// The ticket's load is not compared, because the badge belongs to the screen and not to one view.
// A reply without a count is read as 0 and hides the badge.
void vqNewsVqzoHomeScene::OnAuditCount(int status, vqHttpResponse* response, void* userData) {
    Ticket ticket;
    if (!TakeTicket(userData, &ticket))
        return;
    vqJson* reply = vqNewsCheckReply(vqNewsCheck::Outcome, status, response);
    if (!reply)
        return;
    if (CCNode* badge = FindControl("Image_39"))
        badge->setVisible(reply->getChildInt("data", "auditcount", 0) > 0);
}

void vqNewsVqzoHomeScene::onCarouselReply(int status, vqHttpResponse* response, void* userData) {
    Ticket ticket;
    if (!TakeTicket(userData, &ticket))
        return;
    vqJson* reply = vqNewsCheckReply(vqNewsCheck::Parse, status, response);
    if (!reply)
        return;
    const std::string text = reply->getString("data", "");
    // 0 must be tested first, because findColumn(0) would return the first column and the home
    // text would land there.
    if (ticket.page == 0)
        m_homeCarousel = text;
    else if (vqNewsColumn* column = findColumn(ticket.page))
        column->carousel = text;
    // A carousel that arrives after its view was shown joins it.
    const bool shown =
        ticket.page == 0 ? m_nRequestedColumnId == kRecommendView : ticket.page == m_nRequestedColumnId;
    // Before the columns are in, the text is only stored, and loadSelectedView builds the row from
    // it later. A carousel that is already showing is not replaced by a late reply.
    if (shown && !m_columns.empty() && m_carousel.IsEmpty())
        buildCarousel(text);
}

// Stores the text without touching the row on screen. It is used the next time loadSelectedView
// builds that view.
void vqNewsVqzoHomeScene::SetCarouselText(int columnId, const std::string& text) {
    if (columnId == 0)
        m_homeCarousel = text;
    else if (vqNewsColumn* column = findColumn(columnId))
        column->carousel = text;
}

void vqNewsVqzoHomeScene::buildCarousel(const std::string& text) {
    // The old clock stops first. If the new text yields no row, nothing starts it again and no
    // tick reaches an empty carousel.
    unschedule(schedule_selector(vqNewsVqzoHomeScene::OnCarouselTick));
    CLCBase* row = m_carousel.Build(text, m_pCarouselRow);
    if (!row)
        return;
    m_pList->AddItem(row, 0);
    m_pList->listView->SortCells(CompareControlOrder);
    m_pList->Relayout(0);
    ArmCarousel();
}

void vqNewsVqzoHomeScene::OnCarouselTick(float dt) {
    m_carousel.Tick(dt);
    ArmCarousel();
}

// Every tick and swipe sets the wait for the next tick, as the carousel's intervals can differ.
// Scheduling a selector that is already scheduled makes cocos2d update its interval, so no second
// timer builds up.
void vqNewsVqzoHomeScene::ArmCarousel() {
    schedule(schedule_selector(vqNewsVqzoHomeScene::OnCarouselTick), m_carousel.SecondsToNextTick());
}

void vqNewsVqzoHomeScene::OnSegments(int status, vqHttpResponse* response, void* userData) {
    Ticket ticket;
    if (!TakeTicket(userData, &ticket))
        return;
    vqJson* reply = vqNewsCheckReply(vqNewsCheck::Parse, status, response);
    for (vqNewsSegment& segment : vqNewsSegment::ParseReply(reply))
        m_segments.push_back(std::move(segment));
}

// Shows the empty panel with the text for the given key. OnPage hides it again when a page
// arrives. A layout without the panel shows nothing.
void vqNewsVqzoHomeScene::ShowEmpty(const char* textKey) {
    CCNode* panel = FindControl("Panel_87_0");
    if (!panel)
        return;
    panel->setVisible(true);
    if (auto* label = dynamic_cast<CLCText*>(FindControl("Label_39")))
        label->SetText(GetRscString(textKey, ""));
    if (CCNode* write = FindControl("Button_19_0"))
        write->setVisible(false);
}

void vqNewsVqzoHomeScene::keyBackClicked() {
    // The device's back key takes the same path as the back button, so both leave the screen in
    // the same way.
    OnButton(vqEvents::kClicked, nullptr, nullptr, AsData(kBack));
}

bool vqNewsVqzoHomeScene::OnButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    switch (reinterpret_cast<intptr_t>(userData)) {
        case kBack:
            vqNewsScreens::Pop(this);
            break;
        case kMy:
            vqNewsScreens::PushOrTell(GetNewsScreenServices().CreateMyPage(0));
            break;
        case kAudit:
            vqNewsScreens::PushOrTell(GetNewsScreenServices().CreateMyPage(1));
            break;
        case kWrite:
            vqNewsScreens::PushOrTell(GetNewsScreenServices().CreateEditor(nullptr, 0));
            break;
        case kMore:
            showColumnPicker();
            break;
        default:
            return false;
    }
    return true;
}

// Closes a picker that is still open, so there is at most one. The entries follow m_tabOrder and
// so match the tabs as they are shown, not the order of the columns reply.
void vqNewsVqzoHomeScene::showColumnPicker() {
    ClosePicker();
    std::vector<vqNewsColumnPicker::Entry> entries;
    for (int columnId : m_tabOrder)
        entries.push_back({columnId, columnId == kRecommendView ? GetRscString("@news_recommend", "")
                                                                : getColumnName(columnId)});
    m_pPicker = vqNewsColumnPicker::Open(this, m_pPickerTemplate, entries, m_nRequestedColumnId, this,
                                         event_selector(vqNewsVqzoHomeScene::OnPicker),
                                         touchnode_selector(vqNewsVqzoHomeScene::OnPickerTouched));
}

// Gives the column-order screen the columns as they are ordered now. The recommend tab is left out
// because buildColumnTabs always puts it first.
std::vector<vqNewsColumnName> vqNewsVqzoHomeScene::TabColumns() {
    std::vector<vqNewsColumnName> columns;
    for (int columnId : m_tabOrder)
        if (columnId != kRecommendView)
            columns.push_back({columnId, getColumnName(columnId)});
    return columns;
}

// The pointer is cleared along with the removal, so a second call does nothing and OnPickerTouched
// cannot match a picker that is gone.
void vqNewsVqzoHomeScene::ClosePicker() {
    if (m_pPicker)
        m_pPicker->removeFromParent();
    m_pPicker = nullptr;
}

// A box of the picker selects its column; the order button asks for the column-order screen.
bool vqNewsVqzoHomeScene::OnPicker(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    const int value = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    ClosePicker();
    // The order and close buttons share their number range with the column ids, so they are told
    // apart before the value is taken as a column. A new order takes effect when ReEnter rebuilds
    // the tabs.
    if (value == vqNewsColumnPicker::kOrder)
        vqNewsScreens::PushOrTell(vqColumnListScene::scene(TabColumns(), m_nRequestedColumnId));
    else if (value != vqNewsColumnPicker::kClose) {
        // The selection is changed first, since scrollTabIntoView looks for m_nRequestedColumnId.
        // The chosen tab may be out of view here, unlike one that was tapped directly.
        SelectColumn(value);
        scrollTabIntoView();
    }
    return true;
}

// A tap on the shade around the body closes the picker; the body only keeps its touches.
void vqNewsVqzoHomeScene::OnPickerTouched(CCNode* node, int phase) {
    if (phase == kTouchNodeTapped && node == m_pPicker)
        ClosePicker();
}

bool vqNewsVqzoHomeScene::OnTab(int id, void* p1, void*, void*) {
    if (id != CListView::kRowTapped)
        return false;
    // Climbs from the tapped node through its parents until one of them is a known tab, so a tap
    // on something inside a tab counts as well.
    for (auto* node = static_cast<CCNode*>(p1); node; node = node->getParent()) {
        auto found = m_tabColumns.find(CLCBase::AsControl(node));
        if (found != m_tabColumns.end()) {
            SelectColumn(found->second);
            return true;
        }
    }
    return false;
}

// Touches on the carousel row swipe its pictures; the list keeps handing them on while it is answered yes.
bool vqNewsVqzoHomeScene::OnCarouselTouch(int id, CCNode* row, CCTouch* touch) {
    if (!m_carousel.TakeListTouch(id, row, touch))
        return false;
    // A swipe starts a picture's fade and the clock again.
    ArmCarousel();
    return true;
}

bool vqNewsVqzoHomeScene::OnListEvent(int id, void* p1, void* p2, void*) {
    if (id == CListView::kShowNext) {
        // While a page is on its way, further scroll events are answered but send nothing, so the
        // same page is not requested twice.
        if (!m_bPaging && m_paging.HasNext())
            requestPage(m_paging.page + 1);
        return true;
    }
    if (id == CListView::kShowPrev) {
        // Pulling at the top asks for the first page again without emptying the list.
        // requestArticle passes over the articles already held, and new ones are sorted in by
        // OrderRows.
        if (!m_bPaging)
            requestPage(0);
        return true;
    }
    if (id >= CListView::kOwnerTouchBegan && id <= CListView::kOwnerTouchEnded)
        return OnCarouselTouch(id, static_cast<CCNode*>(p1), static_cast<CCTouch*>(p2));
    if (id != CListView::kRowTapped)
        return id == CListView::kDoubleTap;
    for (auto* node = static_cast<CCNode*>(p1); node; node = node->getParent()) {
        CLCBase* control = CLCBase::AsControl(node);
        if (m_carousel.IsRow(control))
            return m_carousel.OpenCurrent();
        // The name alone could belong to some control inside a row, so the control must also be
        // the very one stored under that id. The count test comes first because operator[] would
        // otherwise insert an empty entry into m_rows.
        if (control && m_rows.count(control->name) && m_rows[control->name] == control) {
            openArticle(control->name);
            return true;
        }
    }
    return false;
}
