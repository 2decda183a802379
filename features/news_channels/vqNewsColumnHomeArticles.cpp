// The article list of the column home: pages of the selected column or of all news, their cells, and
// opening an article.
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "base/vqDateTime.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "features/news_channels/vqNewsChannelScreens.h"
#include "features/news_channels/vqNewsChannelTexts.h"
#include "features/news_channels/vqNewsColumnHomeScene.h"
#include "features/news_channels/vqNewsHomeScene.h"
#include "features/news_channels/vqNewsMyNewsCells.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>

using namespace cocos2d;
using Scene = vqNewsColumnHomeScene;

namespace {

constexpr ccColor3B kReadTitle = {125, 125, 125};
constexpr ccColor3B kUnreadTitle = {30, 30, 30};
constexpr int64_t kLargestPageCount = static_cast<int64_t>(Scene::kLargestArticles / Scene::kPageSize);
// A page request names its load, its page and whether it refreshes: a reply of another load is dropped.
constexpr intptr_t kPageSlots = 4096;

void* PageTicket(int load, int page, bool refresh) {
    return reinterpret_cast<void*>((static_cast<intptr_t>(load) * kPageSlots + page) * 2 + (refresh ? 1 : 0));
}
int LoadOf(void* ticket) {
    return static_cast<int>(reinterpret_cast<intptr_t>(ticket) / 2 / kPageSlots);
}
int PageOf(void* ticket) {
    return static_cast<int>(reinterpret_cast<intptr_t>(ticket) / 2 % kPageSlots);
}
bool RefreshOf(void* ticket) {
    return reinterpret_cast<intptr_t>(ticket) % 2 != 0;
}

int OwnUserId() {
    const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

float Bottom(CCNode* node) {
    return node->getPositionY() - node->getAnchorPoint().y * node->getContentSize().height;
}
float Top(CCNode* node) {
    return Bottom(node) + node->getContentSize().height;
}
void PlaceTop(CCNode* node, float top) {
    node->setPositionY(top - (1 - node->getAnchorPoint().y) * node->getContentSize().height);
}

// The title grows downwards, the abstract follows it and the pictures follow the abstract; when they run
// into the counts line the cell grows and they all move up, so that the counts and time stay at its bottom.
void LayOutCell(CLCBase* cell, const vqNewsItemInfo& news, bool read) {
    auto* title = FindChildAs<CLCText>(cell, "Label_34");
    auto* abstract = FindChildAs<CLCText>(cell, "Label_34_1_0_0");
    auto* counts = FindChildAs<CLCText>(cell, "Label_34_0_0_1_2_3_0");
    if (!title || !counts)
        return;
    std::vector<CCNode*> moving{title};
    title->multiLine = true;
    title->SetTextColor(read ? kReadTitle : kUnreadTitle);
    const float top = Top(title);
    const float needed = title->MeasureHeight(news.title.c_str());
    title->SetText(news.title.c_str());
    if (needed > title->getContentSize().height)
        title->setContentSize(CCSize(title->getContentSize().width, needed));
    PlaceTop(title, top);
    float running = Bottom(title);
    if (abstract) {
        abstract->setVisible(!news.abstract.empty());
        if (!news.abstract.empty()) {
            abstract->SetOverflowEllipsis(true, "..");
            abstract->SetText(news.abstract.c_str());
            PlaceTop(abstract, running - abstract->fontSize * 2 / 3);
            running = Bottom(abstract);
            moving.push_back(abstract);
        }
    }
    for (const char* name : {"Image_14", "Image_14_0", "Image_14_1"}) {
        CLCBase* picture = cell->FindByName(name);
        // A one-picture cell keeps its picture beside the text.
        if (!picture || cell->FindByName("Image_14_1") == nullptr)
            continue;
        PlaceTop(picture, running - (abstract ? abstract->fontSize / 2 : 0));
        moving.push_back(picture);
    }
    for (CCNode* node : moving)
        if (node != title && node != abstract)
            running = std::min(running, Bottom(node));
    if (CCNode* own = cell->FindByName("Image_35"))
        moving.push_back(own);
    const float floor = Top(counts) + counts->fontSize * 2 / 3;
    if (running >= floor)
        return;
    const float overlap = floor - running;
    cell->SetSize(CCSize(cell->getContentSize().width, cell->getContentSize().height + overlap));
    for (CCNode* node : moving)
        node->setPositionY(node->getPositionY() + overlap);
}

}  // namespace

void Scene::requestColumnNews(bool refresh) {
    RequestPage(refresh);
}

void Scene::requestAllNews(bool refresh) {
    RequestPage(refresh);
}

// One page request at a time; a refresh asks the next page again without advancing the counters.
void Scene::RequestPage(bool refresh) {
    if (m_bPaging)
        return;
    const vqNewsColumnInfo* column = GetSelectedColumn();
    if (m_nMode == kChannelMode && !column)
        return;
    const int page = m_nPagesLoaded + 1;
    vqHttpParams form;
    if (m_nMode == kChannelMode) {
        form.addInt("chaid", m_nChannelId);
        form.addInt("colid", column->columnId);
    }
    form.addInt("pidx", page);
    form.addInt("psize", kPageSize);
    const bool channel = m_nMode == kChannelMode;
    m_bPaging = Post(channel ? "/edunews/getNewsInfList.ashx" : "/edunews/getAllNewsInfList.ashx", &form,
                     channel ? httpresponse_selector(Scene::onColumnNewsReply)
                             : httpresponse_selector(Scene::onAllNewsReply),
                     PageTicket(m_nLoad, page, refresh));
    if (m_bPaging && m_nPagesLoaded == 0 && !m_startPicture.IsWaiting())
        ShowWaiting(channel);
}

bool Scene::onListEvent(int id, void*, void*, void*) {
    if (id == CListView::kShowPrev) {
        RequestPage(true);
        return true;
    }
    if (id == CListView::kShowNext) {
        if (m_nPagesLoaded < m_nPageCount)
            RequestPage(false);
        return true;
    }
    return id == CListView::kRowTapped || id == CListView::kDoubleTap;
}

void Scene::onColumnNewsReply(int status, vqHttpResponse* response, void* userData) {
    if (LoadOf(userData) != m_nLoad)
        return;
    m_bPaging = false;
    GetDialogServices().HideWaitingBox();
    hideStartPicture();
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    if (m_nSelected >= 0 && m_columns[static_cast<size_t>(m_nSelected)].hasNew) {
        m_columns[static_cast<size_t>(m_nSelected)].hasNew = false;
        for (const Tab& tab : m_tabs)
            if (static_cast<int>(tab.column) == m_nSelected)
                if (CLCBase* mark = tab.node->FindByName("Image_21"))
                    mark->setVisible(false);
    }
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (data) {
        m_pEmptyNotice->setVisible(false);
        TakePage(data, RefreshOf(userData), PageOf(userData), List::Column);
        return;
    }
    if (m_nPagesLoaded != 0)
        return;
    if (!m_pHome)
        ShowEmptyNotice(nullptr, false);
    else if (m_bContribute)
        ShowEmptyNotice("@education_news_do_intribute_now", true);
    else
        ShowEmptyNotice("@education_news_donot_intribute_now", false);
}

void Scene::onAllNewsReply(int status, vqHttpResponse* response, void* userData) {
    if (LoadOf(userData) != m_nLoad)
        return;
    m_bPaging = false;
    GetDialogServices().HideWaitingBox();
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data) {
        m_pList->listView->EnableShowNext(false);
        return;
    }
    TakePage(data, RefreshOf(userData), PageOf(userData), List::AllNews);
}

bool Scene::TakePage(vqJson* data, bool refresh, int page, List list) {
    if (!refresh) {
        const int64_t total = data->getInt64("total", 0);
        m_nPagesLoaded = total > 0 ? page : 0;
        m_nPageCount =
            total > 0 ? static_cast<int>(std::min((total - 1) / kPageSize + 1, kLargestPageCount)) : 0;
    }
    for (vqJson* element : vqNewsObjectsOf(data->getArray("news_data"), kLargestArticles))
        AddNews(vqNewsItemInfo::Read(element, vqNewsItemInfo::Reply::List), list);
    m_pList->setVisible(true);
    OrderArticleCells();
    ShowNextPages();
    if (m_nPagesLoaded == 1 || refresh)
        m_pList->listView->ScrollToBeginning(false);
    return true;
}

void Scene::AddNews(vqNewsItemInfo news, List list) {
    std::vector<vqNewsItemInfo>& kept = NewsOf(list);
    if (kept.size() >= kLargestArticles)
        return;
    if (std::any_of(kept.begin(), kept.end(),
                    [&](const vqNewsItemInfo& each) { return each.newsId == news.newsId; }))
        return;
    kept.push_back(std::move(news));
    AddNewsCell(kept.back());
}

void Scene::AddNewsCell(const vqNewsItemInfo& news) {
    if (news.delStatus > 0)
        return;
    const vqNewsTitleImages pictures = vqNewsTitleImages::Read(news.titleImage);
    const bool three = std::any_of(pictures.pictures.begin(), pictures.pictures.end(),
                                   [](const vqNewsTitleImages::Picture& p) { return p.slot == 3; });
    CLCBase* cell = CLCBase::Clone(three ? m_pThreeCell : m_pOneCell);
    if (!cell)
        return;
    cell->setVisible(true);
    if (CCNode* own = cell->FindByName("Image_35"))
        own->setVisible(news.creatorId == OwnUserId() && news.creatorId > 0);
    if (three)
        vqNewsMyNewsCells::ShowPictureSet(cell, news.titleImage);
    else
        vqNewsMyNewsCells::ShowFirstPicture(cell, news.titleImage);
    if (auto* time = FindChildAs<CLCText>(cell, "Label_time")) {
        char when[64] = "";
        vq_format_relative_time(when, &news.releaseDate, true, false);
        time->SetText(when);
    }
    if (auto* counts = FindChildAs<CLCText>(cell, "Label_34_0_0_1_2_3_0"))
        counts->SetText(NewsFormatStatLine(news).c_str());
    LayOutCell(cell, news, m_pHome && m_pHome->isNewsRead(news.newsId));
    cell->event.SetHandler(this, event_selector(Scene::onNewsCellClicked), nullptr);
    m_cells.push_back({cell, news.newsId, news.releaseDate, m_nArrivals++});
    m_pList->AddItem(cell, -1);
}

void Scene::ClearArticles() {
    m_nPagesLoaded = m_nPageCount = 0;
    m_columnNews.clear();
    m_allNews.clear();
    m_cells.clear();
    m_pList->listView->RemoveAllCells();
    m_pList->listView->EnableShowNext(false);
}

void Scene::rebuildColumnNewsCells() {
    m_pList->setVisible(true);
    m_cells.clear();
    m_pList->listView->RemoveAllCells();
    for (const vqNewsItemInfo& news : m_columnNews)
        AddNewsCell(news);
    OrderArticleCells();
    ShowNextPages();
    if (m_nPagesLoaded == 1)
        m_pList->listView->ScrollToBeginning(false);
}

// Newest first; articles of the same time keep the order they came in.
void Scene::OrderArticleCells() {
    std::stable_sort(m_cells.begin(), m_cells.end(), [](const ArticleCell& a, const ArticleCell& b) {
        return a.date != b.date ? a.date > b.date : a.arrival < b.arrival;
    });
    for (size_t i = 0; i < m_cells.size(); ++i)
        m_cells[i].node->SetLayoutOrder(0, static_cast<int>(i), 0);
    m_pList->listView->SortCells(CompareControlOrder);
    m_pList->Relayout(0);
}

void Scene::ShowNextPages() {
    m_pList->listView->EnableShowNext(m_nPagesLoaded < m_nPageCount);
}

bool Scene::onNewsCellClicked(int id, void* p1, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    auto cell =
        std::find_if(m_cells.begin(), m_cells.end(), [p1](const ArticleCell& c) { return c.node == p1; });
    if (cell == m_cells.end())
        return true;
    const List list = m_nMode == kChannelMode ? List::Column : List::AllNews;
    const std::vector<vqNewsItemInfo>& kept = NewsOf(list);
    auto news = std::find_if(kept.begin(), kept.end(),
                             [&](const vqNewsItemInfo& n) { return n.newsId == cell->newsId; });
    if (news == kept.end())
        return true;
    if (news->delStatus >= 1) {
        GetDialogServices().ShowMsgBox("@msg_news_have_delete", nullptr, kMsgBoxExclamationIcon, nullptr,
                                       nullptr);
        return true;
    }
    vqHttpParams form;
    form.add("newsid", news->newsId.c_str());
    if (vqNewsChannelScreens::PostForm(this, "/edunews/getNewsDetailByID.ashx", &form,
                                       httpresponse_selector(Scene::onNewsDetailReply),
                                       reinterpret_cast<void*>(static_cast<intptr_t>(m_nLoad)), true))
        m_askedNews = news->newsId;
    return true;
}

// The article is looked up again by its id: the page replies may have moved the records since the tap.
void Scene::onNewsDetailReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    const std::string asked = m_askedNews;
    m_askedNews.clear();
    GetDialogServices().HideWaitingBox();
    if (!data)
        return;
    vqNewsItemInfo detail = vqNewsItemInfo::Read(data, vqNewsItemInfo::Reply::Detail);
    std::vector<vqNewsItemInfo>& kept = NewsOf(m_nMode == kChannelMode ? List::Column : List::AllNews);
    auto news =
        std::find_if(kept.begin(), kept.end(), [&](const vqNewsItemInfo& n) { return n.newsId == asked; });
    const bool stillKept = news != kept.end() && reinterpret_cast<intptr_t>(userData) == m_nLoad;
    if (stillKept) {
        ++news->readCount;
        news->commentCount = detail.commentCount;
        detail.titleImage = news->titleImage;
        detail.creatorId = news->creatorId;
        detail.creatorName = news->creatorName;
        detail.creatorZoneId = news->creatorZoneId;
        detail.creatorZoneName = news->creatorZoneName;
        detail.creatorZoneFullName = news->creatorZoneFullName;
        detail.abstract = news->abstract;
    }
    if (detail.readCount >= 0)
        ++detail.readCount;
    if (m_pHome)
        m_pHome->markNewsRead(asked);
    vqNewsChannelScreens::PushOrTell(vqNewsChannelScreens::details ? vqNewsChannelScreens::details(detail, 1)
                                                                   : nullptr);
}

bool Scene::onContributeClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    const vqNewsColumnInfo* column = GetSelectedColumn();
    if (!column)
        return true;
    vqNewsItemInfo news;
    news.channelId = column->channelId;
    news.columnId = column->columnId;
    news.range = column->range;
    news.columnName = column->name;
    news.voteOn = true;
    news.goodOn = true;
    vqNewsChannelScreens::PushOrTell(
        vqNewsChannelScreens::editArticle ? vqNewsChannelScreens::editArticle(news, 0, 0) : nullptr);
    return true;
}
