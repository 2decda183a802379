/*
 * Shows the user's own articles in four tabs by state, loading them page by page, and lets the
 * user open or delete them. Each tab tap and each entry to the screen goes through Reload, which
 * empties the list, raises the load number and asks for page 1; scrolling on asks for the
 * following pages. List requests carry the load number and page, so late replies can be told from
 * current ones. Row buttons lead by article id to Post, which notes the id and tab for the reply
 * handlers. Those open the article or editor, drop the one row, or reload the list.
 */
#include "features/news_channels/vqNewsMyNewsScene.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "features/news_channels/vqNewsChannelScreens.h"
#include "features/news_channels/vqNewsEditScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;
using Scene = vqNewsMyNewsScene;
using Cells = vqNewsMyNewsCells;

namespace {

enum Button : intptr_t { kBack = 1, kWrite };
// These values share a pointer-sized number with the row's address and get only its two lowest
// bits, so none may exceed 3.
enum RowButton : intptr_t { kOpen = 1, kRemove, kDelete };
// The tab names, state words and detail paths are all indexed by the Cells::State value, so their
// order must follow that enum. Rejected and draft articles share one detail path.
constexpr const char* kTabNames[] = {"CheckBox_ytg", "CheckBox_shz", "CheckBox_wtg", "CheckBox_cg"};
constexpr const char* kStateWords[] = {"passed", "review", "unpassed", "outline"};
constexpr const char* kDetailPaths[] = {
    "/edunews/getNewsDetailByID.ashx", "/edunews/getReviewNewsDetailByID.ashx",
    "/edunews/getOutlineNewsDetailByID.ashx", "/edunews/getOutlineNewsDetailByID.ashx"};
constexpr int kWritePriority = -20;
// The detail modes of released and in-review articles; the editor's mode of the others.
constexpr int kReadingMode = 1;
constexpr int kReadOnlyMode = 3;
// Page counts above this are the service's mistake.
constexpr int64_t kLargestPageCount = 10000;

void* AsData(intptr_t value) {
    return reinterpret_cast<void*>(value);
}

// A page request names its load and page.
void* PageTicket(int load, int page) {
    // Load 3 and page 2 become 0x300000002, from which LoadOf reads 3 and PageOf reads 2. The
    // packing needs a 64-bit intptr_t, and the unsigned cast keeps the page from spilling into the
    // load's half.
    return reinterpret_cast<void*>((static_cast<intptr_t>(load) << 32) | static_cast<uint32_t>(page));
}

int LoadOf(void* ticket) {
    return static_cast<int>(reinterpret_cast<intptr_t>(ticket) >> 32);
}

int PageOf(void* ticket) {
    return static_cast<int>(reinterpret_cast<intptr_t>(ticket) & 0xffffffff);
}

CVQHttpClient* Client() {
    vqApiSvr* server = vqApp::GetApiSvr();
    return server ? server->GetApiSocket() : nullptr;
}

void ShowWaiting() {
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
}

}  // namespace

// A screen whose init fails is released here and null is returned, so callers get either a fully
// set up, autoreleased screen or nothing.
vqNewsMyNewsScene* Scene::create() {
    auto* screen = new vqNewsMyNewsScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* Scene::scene() {
    vqNewsMyNewsScene* screen = create();
    return screen ? SceneHolding(screen) : nullptr;
}

Scene::~vqNewsMyNewsScene() {
    // Requests are posted with this screen as their target, so they must not outlive it.
    vqApp::CancelRequestsOf(this);
}

bool Scene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* back = CLCBase::AsControl(FindControl("Button_back"));
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_43"));
    // The templates must leave the list before the first Reload, because RemoveAllCells would
    // otherwise clear them away with the rows.
    if (!back || !m_pList || !m_templates.TakeTemplates(m_pList))
        return false;
    for (int i = 0; i < 4; ++i) {
        m_tabs[i] = dynamic_cast<CLCCheckButton*>(FindControl(kTabNames[i]));
        if (!m_tabs[i])
            return false;
        m_tabs[i]->manualCheck = true;
        // The handler gets the tab's index as its user data, and that index becomes m_nState.
        m_tabs[i]->event.SetHandler(this, event_selector(Scene::onStateTabClicked), AsData(i));
    }
    ShowTabs();
    back->event.SetHandler(this, event_selector(Scene::OnButton), AsData(kBack));
    // The layout's own button stays hidden; AddWriteButton later puts a floating copy of it on the
    // screen.
    if (CCNode* write = FindControl("Button_22"))
        write->setVisible(false);
    if (auto* title = dynamic_cast<CLCText*>(FindControl("Label_6")))
        m_pList->listView->spacing = title->fontSize / 2;
    m_pList->event.SetHandler(this, event_selector(Scene::onListEvent), nullptr);
    m_pList->listView->EnableShowNext(true);
    return true;
}

// The list is reloaded on each entry, not just the first, so coming back from the editor or an
// article shows the current data of the tab that was open. The write button is made once only.
void Scene::onEnter() {
    if (IsFirstEnter() && !m_bWriteMade)
        AddWriteButton();
    CEasyScene::onEnter();
    Reload();
}

void Scene::AddWriteButton() {
    m_bWriteMade = true;
    if (CLCBase* write = vqNewsChannelScreens::FloatCopy(this, "Button_22", kWritePriority))
        write->event.SetHandler(this, event_selector(Scene::OnButton), AsData(kWrite));
}

bool Scene::OnButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    if (reinterpret_cast<intptr_t>(userData) == kWrite)
        vqNewsChannelScreens::PushOrTell(vqNewsEditScene::scene());
    else
        vqNewsChannelScreens::Pop(this);
    return true;
}

void Scene::keyBackClicked() {
    vqNewsChannelScreens::Pop(this);
}

void Scene::ShowTabs() {
    for (int i = 0; i < 4; ++i)
        m_tabs[i]->SetChecked(i == m_nState);
}

// A tap while a tab's first page is on its way changes nothing; a tap on the current tab reloads it.
bool Scene::onStateTabClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    // The tap is still reported as handled, but neither the tab nor the list moves.
    if (m_bPending)
        return true;
    m_bPending = true;
    m_nState = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    ShowTabs();
    for (const char* name : {"Image_11_0", "Label_13_0"})
        if (CCNode* node = FindControl(name))
            node->setVisible(true);
    Reload();
    return true;
}

void Scene::Reload() {
    // Raising the number first makes replies to requests of the earlier load stale, so they can't
    // add their articles to the list emptied here.
    ++m_nLoad;
    m_bPaging = false;
    m_nPage = m_nPageCount = 0;
    m_records.clear();
    m_cells.clear();
    m_pList->listView->RemoveAllCells();
    requestPage(1);
}

void Scene::requestPage(int page) {
    CVQHttpClient* client = Client();
    if (!client)
        return;
    vqHttpParams form;
    form.add("action", kStateWords[m_nState]);
    form.addInt("pidx", page);
    form.addInt("psize", kPageSize);
    // The flag takes the outcome of the post: a refused request leaves it false, so the next
    // scroll to the end can try again. Only page 1 brings up the waiting box; later pages load
    // while the list stays usable.
    m_bPaging = client->PostForm("/edunews/getMyNewsInfList.ashx", this,
                                 httpresponse_selector(Scene::onArticleListReply), PageTicket(m_nLoad, page),
                                 true, &form);
    if (m_bPaging && page == 1)
        ShowWaiting();
}

// A reply of an earlier load or another tab leaves the list and the pending flag alone.
void Scene::onArticleListReply(int status, vqHttpResponse* response, void* userData) {
    if (LoadOf(userData) != m_nLoad)
        return;
    m_bPending = false;
    m_bPaging = false;
    GetDialogServices().HideWaitingBox();
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    // A failed reply leaves m_nPage as it was, so a later page that failed can be asked for again
    // by scrolling.
    if (!reply)
        return;
    vqJson* data = reply->getObject("data", false);
    if (!data) {
        m_pList->listView->EnableShowNext(false);
        return;
    }
    const int page = PageOf(userData);
    const int64_t total = data->getInt64("total", 0);
    m_nPage = total > 0 ? page : 0;
    // Rounds up to whole pages: with a page size of 20, a total of 41 gives 40 / 20 + 1 = 3. The
    // cap is applied before the cast, so a huge total can't overflow the int. A total of zero or
    // less gives no pages at all.
    m_nPageCount = total > 0 ? static_cast<int>(std::min((total - 1) / kPageSize + 1, kLargestPageCount)) : 0;
    if (std::vector<vqJsonNode*>* articles = data->getArray("news_data")) {
        for (const char* name : {"Image_11_0", "Label_13_0"})
            if (CCNode* node = FindControl(name))
                node->setVisible(false);
        for (vqJson* element : vqNewsObjectsOf(articles, kLargestPage))
            addArticle(vqNewsItemInfo::Read(element, vqNewsItemInfo::Reply::List));
    }
    m_pList->Relayout(0);
    m_pList->listView->EnableShowNext(m_nPage < m_nPageCount);
    // Later pages keep the scroll position, so the user goes on reading where the new rows were
    // appended.
    if (page == 1)
        m_pList->listView->ScrollToBeginning(false);
}

void Scene::addArticle(const vqNewsItemInfo& record) {
    // Articles may move between pages while the user scrolls, so an id already held is skipped
    // instead of being shown twice.
    if (record.newsId.empty() || Find(record.newsId))
        return;
    // The record is kept even when Add makes no row for it, so the same id is also skipped on
    // later pages.
    m_records.push_back(record);
    const Cells::Row row = m_templates.Add(m_pList, m_records.back(), static_cast<Cells::State>(m_nState));
    if (!row.row)
        return;
    m_cells.push_back({record.newsId, row.row});
    const std::pair<CLCBase*, RowButton> buttons[] = {
        {row.title, kOpen}, {row.removeButton, kRemove}, {row.deleteButton, kDelete}};
    for (const auto& [button, action] : buttons)
        if (button)
            button->event.SetHandler(
                this, event_selector(Scene::onRowButton),
                reinterpret_cast<void*>((reinterpret_cast<intptr_t>(row.row) << 2) | action));
}

const Scene::Cell* Scene::CellOf(const void* row) const {
    for (const Cell& cell : m_cells)
        if (cell.row == row)
            return &cell;
    return nullptr;
}

bool Scene::onRowButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    const intptr_t data = reinterpret_cast<intptr_t>(userData);
    // The address is only compared with the listed rows, never followed, so a click from a row
    // that is no longer listed is swallowed.
    const Cell* cell = CellOf(reinterpret_cast<void*>(data >> 2));
    if (!cell)
        return true;
    // A copy, because the id must stay valid even if the cell it came from is erased.
    const std::string articleId = cell->id;
    switch (data & 3) {
        case kOpen:
            onArticleClicked(articleId);
            break;
        case kRemove:
            onDeleteRemovedClicked(articleId);
            break;
        default:
            onDeleteDraftClicked(articleId);
            break;
    }
    return true;
}

bool Scene::onListEvent(int id, void*, void*, void*) {
    if (id == CListView::kShowNext) {
        // m_nPage moves on only when a reply arrives, so without the paging check repeated scroll
        // events would ask for the same page several times.
        if (!m_bPaging && m_nPage < m_nPageCount)
            requestPage(m_nPage + 1);
        return true;
    }
    return id == CListView::kRowTapped || id == CListView::kShowPrev || id == CListView::kDoubleTap;
}

vqNewsItemInfo* Scene::Find(const std::string& id) {
    for (vqNewsItemInfo& record : m_records)
        if (record.newsId == id)
            return &record;
    return nullptr;
}

// Sends an article's id to the given path, with the load number as user data. The id and tab are
// noted only once the request is accepted, and true means that a reply is to be expected.
bool Scene::Post(const char* path, const std::string& id, SEL_HttpResponse handler) {
    CVQHttpClient* client = Client();
    vqHttpParams form;
    form.add("newsid", id.c_str());
    if (!client || !client->PostForm(path, this, handler, AsData(m_nLoad), true, &form))
        return false;
    m_askedId = id;
    m_nAskedState = m_nState;
    ShowWaiting();
    return true;
}

void Scene::onArticleClicked(const std::string& id) {
    const vqNewsItemInfo* record = Find(id);
    if (!record)
        return;
    // A removed article can't be opened; the user gets a message and no request is sent.
    if (record->delStatus >= 1) {
        GetDialogServices().ShowMsgBox("@msg_news_have_delete", nullptr, kMsgBoxExclamationIcon, nullptr,
                                       nullptr);
        return;
    }
    Post(kDetailPaths[m_nState], id, httpresponse_selector(Scene::onArticleDetailReply));
}

// The reply finds its article by id: the list may have changed while it was on its way.
void Scene::onArticleDetailReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    vqNewsItemInfo* record = Find(m_askedId);
    if (!data)
        return;
    vqNewsItemInfo article = vqNewsItemInfo::Read(data, vqNewsItemInfo::Reply::Detail);
    // The record is gone if the list was reloaded meanwhile without this article. The reply's own
    // data is then used alone.
    if (record) {
        ++record->readCount;
        article.abstract = record->abstract;
        // Released and in-review articles take picture and creator from the list record. Rejected
        // and draft ones keep the picture of the reply, and fall back to the record's only when
        // the reply has none.
        if (m_nAskedState != Cells::kRejected && m_nAskedState != Cells::kDraft) {
            article.titleImage = record->titleImage;
            article.creatorId = record->creatorId;
            article.creatorName = record->creatorName;
            article.creatorZoneId = record->creatorZoneId;
            article.creatorZoneName = record->creatorZoneName;
            article.creatorZoneFullName = record->creatorZoneFullName;
        } else if (article.titleImage.empty()) {
            article.titleImage = record->titleImage;
        }
    }
    // The tab noted when the request was posted decides here, since the user may have changed tabs
    // before the reply came.
    if (m_nAskedState == Cells::kRejected || m_nAskedState == Cells::kDraft) {
        vqNewsEditScene* editor = vqNewsEditScene::create();
        if (editor)
            editor->setEditedNews(article, vqNewsEditScene::kOwnDraft, 0);
        vqNewsChannelScreens::PushOrTell(editor ? SceneHolding(editor) : nullptr);
        return;
    }
    if (m_nAskedState == Cells::kReleased)
        ++article.readCount;
    const int mode = m_nAskedState == Cells::kReleased ? kReadingMode : kReadOnlyMode;
    vqNewsChannelScreens::PushOrTell(
        vqNewsChannelScreens::details ? vqNewsChannelScreens::details(article, mode) : nullptr);
}

void Scene::onDeleteRemovedClicked(const std::string& id) {
    if (Find(id))
        Post("/edunews/delNewsInfByCreaterId.ashx", id, httpresponse_selector(Scene::onDeleteRemovedReply));
}

// The removed article leaves its row at once; the rest of the list stays as it is.
void Scene::onDeleteRemovedReply(int status, vqHttpResponse* response, void* userData) {
    // CheckHttpResult stands first so that it runs for stale replies too; after that, a reply from
    // an earlier load changes nothing.
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0) ||
        reinterpret_cast<intptr_t>(userData) != m_nLoad)
        return;
    const auto cell =
        std::find_if(m_cells.begin(), m_cells.end(), [&](const Cell& c) { return c.id == m_askedId; });
    if (cell != m_cells.end()) {
        // The row has to leave the list before the erase, which ends the life of the cell that
        // names it.
        m_pList->listView->RemoveNode(cell->row);
        m_cells.erase(cell);
        m_pList->Relayout(0);
    }
    // The record stays, marked as gone, so that addArticle still finds its id and skips the
    // article if a later page brings it again.
    if (vqNewsItemInfo* record = Find(m_askedId))
        record->delStatus = -1;
    GetDialogServices().ShowMsgBox("@msg_news_delete_success", nullptr, kMsgBoxSuccessIcon, nullptr, nullptr);
}

void Scene::onDeleteDraftClicked(const std::string& id) {
    // The message box's answer carries no article, so the id waits here for
    // onDeleteDraftConfirmed.
    m_askedId = id;
    GetDialogServices().ShowMsgBox("@msg_news_is_delete_news", nullptr, kMsgBoxOk | kMsgBoxCancel, this,
                                   msgbox_selector(Scene::onDeleteDraftConfirmed));
}

void Scene::onDeleteDraftConfirmed(int, int buttonId, void*, void*) {
    // The list may have been reloaded while the box was open, so the draft is looked up again
    // before anything is sent.
    if (buttonId == vqAnswers::kOk && Find(m_askedId))
        Post("/edunews/delDraftByCreaterId.ashx", m_askedId,
             httpresponse_selector(Scene::onDeleteDraftReply));
}

// The whole tab is fetched again instead of dropping one row. No load check is needed, because
// Reload asks for whichever tab is current.
void Scene::onDeleteDraftReply(int status, vqHttpResponse* response, void*) {
    if (CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        Reload();
}
