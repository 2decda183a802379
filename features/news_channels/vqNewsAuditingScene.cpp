/*
 * Lists the articles of one audit state page by page and opens a tapped one in the details screen.
 * The first onEnter asks for the columns, whose reply builds the tab bar and asks for page one; in
 * landscape page one is asked for directly. Replies add records to m_articles and rows to m_rows,
 * tied together by article id. The page counters and m_bPaging decide whether reaching the list's
 * end asks for more. Tabs and later entries go through Reload, which starts again at page one.
 */
#include "features/news_channels/vqNewsAuditingScene.h"

#include "app/public/vqAppClients.h"
#include "app/public/vqAppSettings.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "features/news_channels/vqNewsArticleRow.h"
#include "features/news_channels/vqNewsChannelRecords.h"
#include "features/news_channels/vqNewsChannelScreens.h"
#include "features/news_channels/vqNewsHomeScene.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;
using Scene = vqNewsMyScene::vqAuditingScene;

namespace {

constexpr ccColor3B kSelectedTab = {254, 101, 83};
constexpr ccColor3B kOtherTab = {0, 0, 0};
// Modes handed to the details screen: reading for passed articles, auditing for pending ones,
// review for the rest.
constexpr int kReadingMode = 1;
constexpr int kAuditMode = 2;
constexpr int kReviewMode = 3;
// Bounds how many column records are read from one reply.
constexpr size_t kLargestColumns = 200;
// Page counts above this are the service's mistake.
constexpr int64_t kLargestPageCount = 10000;
constexpr int kListGap = 2;

// Carries a small number, a page or a tab index, in a callback's user data; the receiver casts it
// back and nothing may dereference it.
void* AsData(intptr_t value) {
    return reinterpret_cast<void*>(value);
}

}  // namespace

Scene* Scene::create() {
    auto* screen = new vqAuditingScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* Scene::scene(int filter) {
    vqAuditingScene* screen = create();
    if (!screen)
        return nullptr;
    // The filter has to be set before the scene is entered: onEnter picks the title by it and
    // requestPage the address.
    screen->setFilter(filter);
    return SceneHolding(screen);
}

Scene::~vqAuditingScene() {
    // Requests name this screen as their target, so a reply arriving after its end must not be
    // delivered.
    vqApp::CancelRequestsOf(this);
}

bool Scene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* back = CLCBase::AsControl(FindControl("Button_back"));
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_43"));
    if (!back || !m_pList || !m_rowMaker.TakeTemplates(m_pList))
        return false;
    // The layout is shared with the collections: their removal strip has no place here.
    for (const char* unused : {"Panel_105_0", "Panel_102"})
        if (CCNode* node = FindControl(unused))
            node->setVisible(false);
    back->event.SetHandler(this, event_selector(Scene::OnButton), nullptr);
    m_pList->listView->spacing = 0;
    m_pList->listView->EnableShowNext(true);
    m_pList->event.SetHandler(this, event_selector(Scene::onListEvent), nullptr);
    if (auto* notice = dynamic_cast<CLCText*>(FindControl("Label_13_0")))
        notice->SetText(GetRscString("@news_no_audit_news", ""));
    return true;
}

void Scene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    vqNewsHomeScene* home = vqNewsHomeScene::Registered();
    if (!home)
        return;
    if (!first) {
        // Coming back, for example from the details, fetches the list anew from page one and keeps
        // the chosen column.
        Reload();
        return;
    }
    static const char* const kTitles[] = {"@news_waiting_check", "@news_audit_pass", "@news_audit_unpass"};
    if (auto* title = dynamic_cast<CLCText*>(FindControl("Label_6")))
        if (m_nFilter >= kPending && m_nFilter <= kFailed)
            title->SetText(GetRscString(kTitles[m_nFilter], ""));
    // With both at 0 the list's end asks for nothing until a first page has arrived.
    m_nPage = m_nPageCount = 0;
    // A window turned by 90 or 270 degrees has no room for the tab bar.
    if (vqApp::IsLandscape())
        requestPage(1);
    else
        requestColumns(home->GetManagedChannelId());
}

bool Scene::OnButton(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    vqNewsChannelScreens::Pop(this);
    return true;
}

void Scene::keyBackClicked() {
    vqNewsChannelScreens::Pop(this);
}

bool Scene::Post(const char* path, vqHttpParams* form, SEL_HttpResponse handler, void* userData) {
    return vqNewsChannelScreens::PostForm(this, path, form, handler, userData, true);
}

void Scene::requestColumns(int channelId) {
    m_columns.clear();
    // -1 stands for all columns: requestPage then sends no "colid".
    m_nSelected = -1;
    vqHttpParams form;
    form.addInt("chaid", channelId);
    Post("/edunews/getColumnListByUser.ashx", &form, httpresponse_selector(Scene::onColumnListReply),
         nullptr);
}

void Scene::onColumnListReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    std::vector<vqJsonNode*>* data = reply ? reply->getArray("data") : nullptr;
    if (!data)
        return;
    for (vqJson* element : vqNewsObjectsOf(data, kLargestColumns)) {
        vqNewsColumnInfo column = vqNewsColumnInfo::Read(element);
        // Hidden columns are kept here as well and only skipped when the tabs are made, so a tab's
        // column number stays an index into m_columns.
        if (column.type == 0 && column.contribute)
            m_columns.push_back(column);
    }
    buildTabBar();
    m_nPage = m_nPageCount = 0;
    requestPage(1);
}

// The tab bar of the column home's layout sits at the list's top, which shrinks to make room for it.
void Scene::buildTabBar() {
    ui::Widget* widget = LoadLayoutWidget(kTabLayout);
    CLCBase* tree = widget ? CLCBase::CreateFromWidget(CCPointZero, widget) : nullptr;
    if (!tree)
        return;
    // Held until the end of the function, because the bar is still being lifted out of this tree.
    tree->retain();
    CLCBase* panel = tree->FindByName("Panel_22");
    auto* bar = panel ? dynamic_cast<CLCListView*>(panel->FindByName("ListView_38")) : nullptr;
    auto* shape = bar ? dynamic_cast<CLCButton*>(CLCBase::TakeTemplate(bar, "Button_1")) : nullptr;
    if (!shape) {
        tree->release();
        return;
    }
    for (const char* spare : {"Button_2", "Button_3", "Button_4"})
        if (CLCBase* node = bar->FindByName(spare))
            node->removeFromParent();
    const CCSize barSize(m_pList->getContentSize().width, bar->getContentSize().height);
    bar->SetViewSize(barSize);
    bar->setContentSize(barSize);
    bar->listView->spacing = 0;
    const float shapeWidth = vqNewsChannelScreens::TitleWidth(shape, shape->title);
    auto addTab = [&](const std::string& text, int column, const ccColor3B& colour) {
        auto* tab = dynamic_cast<CLCButton*>(CLCBase::Clone(shape));
        if (!tab)
            return;
        tab->setVisible(true);
        tab->SetText(text.c_str());
        tab->SetTextColor(colour);
        // A tab grows only by what its title needs beyond the template's: with 60 for the
        // template's title and 90 for this one it becomes 30 wider. Shorter titles keep the
        // template's width.
        const float extra = vqNewsChannelScreens::TitleWidth(shape, text) - shapeWidth;
        if (extra > 0)
            tab->SetButtonSize(CCSize(tab->getContentSize().width + extra, tab->getContentSize().height));
        if (CLCBase* mark = tab->FindByName("Image_21"))
            mark->setVisible(false);
        // Read before the push_back below, so the size is the index this tab is about to get.
        tab->event.SetHandler(this, event_selector(Scene::onColumnTabClicked), AsData(m_tabs.size()));
        m_tabs.push_back({tab, column});
        bar->AddItem(tab, -1);
    };
    addTab(GetRscString("@news_all_column", ""), -1, kSelectedTab);
    // Tab and column numbers drift apart when a column is hidden: with the second of three hidden,
    // tabs 0, 1 and 2 stand for columns -1, 0 and 2.
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].visible)
            addTab(m_columns[i].name, static_cast<int>(i), kOtherTab);
    shape->release();
    bar->Relayout(0);
    bar->SetContentOffset(CCPointZero, false);
    // Keeps the bar alive between leaving its old parent and joining the new one.
    bar->retain();
    bar->removeFromParent();
    const CCSize listSize = m_pList->GetViewSize();
    // Uses the list's height from before it shrinks: for a list of 800 and a bar of 60 the bar
    // sits at 740 and the list becomes 738 high, which leaves the gap of 2.
    bar->setPosition(CCPoint(0, listSize.height - barSize.height));
    m_pList->getParent()->addChild(bar);
    bar->release();
    const CCSize shorter(listSize.width, listSize.height - barSize.height - kListGap);
    m_pList->SetViewSize(shorter);
    m_pList->setContentSize(shorter);
    m_pTabBar = bar;
    tree->release();
}

bool Scene::onColumnTabClicked(int, void*, void*, void* userData) {
    const size_t tapped = reinterpret_cast<uintptr_t>(userData);
    // The index comes back from user data, so it is checked before it is used on m_tabs.
    if (tapped >= m_tabs.size())
        return true;
    for (size_t i = 0; i < m_tabs.size(); ++i)
        m_tabs[i].node->SetTextColor(i == tapped ? kSelectedTab : kOtherTab);
    // The "all" tab sets -1 here; the others set their place in m_columns.
    m_nSelected = m_tabs[tapped].column;
    Reload();
    return true;
}

// Cells, rows and articles are cleared together, as m_rows points at the removed cells and addNews
// would drop every article still held as a duplicate. The selected column is not touched.
void Scene::Reload() {
    m_pList->listView->RemoveAllCells();
    m_rows.clear();
    m_articles.clear();
    m_nPage = m_nPageCount = 0;
    requestPage(1);
}

void Scene::requestPage(int page) {
    vqNewsHomeScene* home = vqNewsHomeScene::Registered();
    if (!home)
        return;
    vqHttpParams form;
    form.addInt("pidx", page);
    form.addInt("psize", kPageSize);
    form.addInt("mchaid", home->GetManagedChannelId());
    // Both ends are checked, so -1 or an index past the loaded columns asks for all columns.
    if (m_nSelected >= 0 && static_cast<size_t>(m_nSelected) < m_columns.size())
        form.addInt("colid", m_columns[m_nSelected].columnId);
    // Passed and failed articles share one address and are told apart by "action"; pending ones
    // have their own.
    if (m_nFilter == kPassed || m_nFilter == kFailed)
        form.add("action", m_nFilter == kPassed ? "passed" : "unpassed");
    const char* path =
        m_nFilter == kPending ? "/edunews/getAuditNewsInfoList.ashx" : "/edunews/getMyAuditNewsInfList.ashx";
    // If the request could not be sent the flag stays false, so the list's end can ask again. The
    // page number travels with the request, as m_nPage changes only when the reply is in.
    m_bPaging = Post(path, &form, httpresponse_selector(Scene::onAuditListReply), AsData(page));
}

void Scene::onAuditListReply(int status, vqHttpResponse* response, void* userData) {
    const int page = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    // Cleared before any check, since a failed reply must not block later pages.
    m_bPaging = false;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data) {
        // Only a failed first page shows the notice. A later one leaves the loaded rows standing
        // and just stops the list from offering more.
        if (page == 1)
            showNotice(true);
        m_pList->listView->EnableShowNext(false);
        return;
    }
    const int64_t total = data->getInt64("total", 0);
    m_nPage = total > 0 ? page : 0;
    // Rounds up: if a page held 10, a total of 20 would give 2 pages and 21 would give 3. The cap
    // is applied in 64 bits, before the value is narrowed to int.
    m_nPageCount = total > 0 ? static_cast<int>(std::min((total - 1) / kPageSize + 1, kLargestPageCount)) : 0;
    std::vector<vqJsonNode*>* news = data->getArray("news_data");
    if (!news)
        return;
    showNotice(false);
    // Reads at most twice the page size, however many records the reply carries.
    for (vqJson* element : vqNewsObjectsOf(news, kPageSize * 2)) {
        vqNewsItemInfo record = vqNewsItemInfo::Read(element, vqNewsItemInfo::Reply::List);
        if (m_nFilter != kPassed)
            record.commentCount = -1;
        // addNewsRow makes no row for status 0, so the status is set here for each listed article.
        record.newsStatus = 1;
        addNews(record);
    }
    m_pList->Relayout(0);
    m_pList->listView->EnableShowNext(m_nPage < m_nPageCount);
    // Later pages are appended without moving the user's place in the list.
    if (page == 1)
        m_pList->listView->ScrollToBeginning(false);
}

void Scene::showNotice(bool shown) {
    for (const char* name : {"Image_11_0", "Label_13_0"})
        if (CCNode* node = FindControl(name))
            node->setVisible(shown);
}

void Scene::addNews(const vqNewsItemInfo& record) {
    // Ids tie rows, articles and detail replies together, so a record without one is dropped. So
    // is one already held, which can come again when the service's list shifts between two page
    // requests.
    if (record.newsId.empty() || Find(record.newsId))
        return;
    m_articles.push_back(record);
    addNewsRow(m_articles.back());
}

void Scene::addNewsRow(const vqNewsItemInfo& record) {
    if (record.newsStatus == 0)
        return;
    CLCBase* row = m_rowMaker.Make(record, vqNewsArticleRow::Kind::Audited);
    if (!row)
        return;
    // The row passes itself as user data, by which onItemClicked finds its entry in m_rows.
    row->event.SetHandler(this, event_selector(Scene::onItemClicked), row);
    m_rows.push_back({row, record.newsId});
    m_pList->AddItem(row, -1);
}

// The pointer leads into m_articles, so use it at once and do not keep it across addNews or
// Reload.
vqNewsItemInfo* Scene::Find(const std::string& id) {
    const auto found = std::find_if(m_articles.begin(), m_articles.end(),
                                    [&](const vqNewsItemInfo& r) { return r.newsId == id; });
    return found == m_articles.end() ? nullptr : &*found;
}

vqJson* Scene::DetailData(int status, vqHttpResponse* response) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    return reply ? reply->getObject("data", false) : nullptr;
}

bool Scene::onItemClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    // The user data is only compared as an address, so a row no longer in m_rows finds nothing and
    // is not dereferenced.
    const auto row =
        std::find_if(m_rows.begin(), m_rows.end(), [&](const Row& r) { return r.node == userData; });
    if (row == m_rows.end() || !Find(row->id))
        return true;
    vqHttpParams form;
    form.add("newsid", row->id.c_str());
    const bool sent = m_nFilter == kPassed ? Post("/edunews/getNewsDetailByID.ashx", &form,
                                                  httpresponse_selector(Scene::onNewsDetailReply), nullptr)
                                           : Post("/edunews/getReviewNewsDetailByID.ashx", &form,
                                                  httpresponse_selector(Scene::onReviewDetailReply), nullptr);
    // Remembered only for a request that went out; the detail reply looks the article up by this
    // id.
    if (sent)
        m_askedId = row->id;
    return true;
}

// Both detail replies find the tapped article again by id: the list may have been reloaded meanwhile.
void Scene::onNewsDetailReply(int status, vqHttpResponse* response, void*) {
    vqJson* data = DetailData(status, response);
    vqNewsItemInfo* held = Find(m_askedId);
    if (!data || !held)
        return;
    vqNewsItemInfo article = vqNewsItemInfo::Read(data, vqNewsItemInfo::Reply::Detail);
    // The detail reply is the base here, while the title image, author and abstract come from the
    // list's record.
    article.titleImage = held->titleImage;
    article.creatorId = held->creatorId;
    article.creatorName = held->creatorName;
    article.creatorZoneId = held->creatorZoneId;
    article.creatorZoneName = held->creatorZoneName;
    article.creatorZoneFullName = held->creatorZoneFullName;
    article.abstract = held->abstract;
    // Opening counts as a read in both copies, the one handed to the details screen and the one
    // the list holds. The row's text is not rewritten.
    ++article.readCount;
    ++held->readCount;
    held->collectCount = article.collectCount;
    if (vqNewsHomeScene* home = vqNewsHomeScene::Registered())
        home->markNewsRead(article.newsId);
    vqNewsChannelScreens::PushOrTell(
        vqNewsChannelScreens::details ? vqNewsChannelScreens::details(article, kReadingMode) : nullptr);
}

void Scene::onReviewDetailReply(int status, vqHttpResponse* response, void*) {
    vqJson* data = DetailData(status, response);
    vqNewsItemInfo* held = Find(m_askedId);
    if (!data || !held)
        return;
    ++held->readCount;
    const vqNewsItemInfo read = vqNewsItemInfo::Read(data, vqNewsItemInfo::Reply::Detail);
    // The other way round from onNewsDetailReply: the list's record is the base, and the reply
    // replaces the channel, column, id, texts and date.
    vqNewsItemInfo article = *held;
    article.channelId = read.channelId;
    article.channelName = read.channelName;
    article.columnId = read.columnId;
    article.columnName = read.columnName;
    article.newsId = read.newsId;
    article.title = read.title;
    article.source = read.source;
    article.abstract = read.abstract;
    article.detail = read.detail;
    article.releaseDate = read.releaseDate;
    // This reply serves every filter but passed, so whatever is not pending opens for review.
    const int mode = m_nFilter == kPending ? kAuditMode : kReviewMode;
    vqNewsChannelScreens::PushOrTell(
        vqNewsChannelScreens::details ? vqNewsChannelScreens::details(article, mode) : nullptr);
}

// The next page is asked for once, however often the list reports its end while it is on its way.
bool Scene::onListEvent(int id, void*, void*, void*) {
    if (id == CListView::kShowNext) {
        // Asks only while no page is on its way and the last reply left pages over: after page 3
        // of 3 nothing is sent.
        if (!m_bPaging && m_nPage < m_nPageCount)
            requestPage(m_nPage + 1);
        return true;
    }
    // These events are reported as handled though nothing is done for them; any other id is not.
    return id == CListView::kRowTapped || id == CListView::kShowPrev || id == CListView::kDoubleTap;
}
