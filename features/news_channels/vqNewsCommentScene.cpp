/*
 * Loads the user's comments page by page, merges them into one sorted list and shows each with a
 * row for its article. A comment reply first records the articles it names, which sends one
 * request per new article, and then rebuilds all rows; article replies arrive later and fill the
 * rows already there. A click on an article row asks for its details, and that reply opens the
 * article. Comments, articles and rows are linked by news id, since replies may come in any order.
 */
#include "features/news_channels/vqNewsCommentScene.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "base/vqDateTime.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqText.h"
#include "engine/core/CCScene.h"
#include "features/news/public/vqNewsCommentMethods.h"
#include "features/news_channels/vqNewsChannelScreens.h"
#include "features/news_channels/vqNewsHomeScene.h"
#include "features/news_channels/vqNewsMyNewsCells.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>

using namespace cocos2d;
using Scene = vqNewsCommentScene;

namespace {

constexpr const char* kCommentsMethod = "GetUserComments";
constexpr int kReadingMode = 1;

void Write(CLCBase* row, const char* name, const std::string& text) {
    if (auto* label = FindChildAs<CLCText>(row, name)) {
        label->SetOverflowEllipsis(true, "..");
        label->SetText(text.c_str());
    }
}

// Answers 0 while there is no login record.
int LoginUserId() {
    const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

CVQHttpClient* Client() {
    vqApiSvr* server = vqApp::GetApiSvr();
    return server ? server->GetApiSocket() : nullptr;
}

// The id breaks ties, so comments of the same time have a fixed order. addComment's sorted insert
// relies on this same rule.
bool Newer(const vqNewsCommentItem& a, const vqNewsCommentItem& b) {
    return a.time != b.time ? a.time > b.time : a.id > b.id;
}

}  // namespace

vqNewsCommentScene* Scene::create() {
    auto* screen = new vqNewsCommentScene();
    if (!screen->init()) {
        // The object is not in the autorelease pool yet, so a failed one has to be released by
        // hand.
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* Scene::scene() {
    vqNewsCommentScene* screen = create();
    return screen ? SceneHolding(screen) : nullptr;
}

Scene::~vqNewsCommentScene() {
    // Requests name this scene as their target; cancelling them first keeps a late reply from
    // reaching a destroyed object.
    vqApp::CancelRequestsOf(this);
    CC_SAFE_RELEASE(m_pCommentRow);
    CC_SAFE_RELEASE(m_pArticleRow);
}

bool Scene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* back = CLCBase::AsControl(FindControl("Button_back"));
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_43"));
    if (!back || !m_pList)
        return false;
    // The two rows are taken out of the list as templates and cloned for each entry. The scene
    // holds them until its destructor, which also copes with an init that stopped halfway.
    m_pCommentRow = CLCBase::TakeTemplate(m_pList, "Panel_56_0");
    m_pArticleRow = CLCBase::TakeTemplate(m_pList, "Button_31");
    if (!m_pCommentRow || !m_pArticleRow)
        return false;
    if (CCNode* unused = m_pList->FindByName("Button_31_0"))
        unused->removeFromParent();
    if (CCNode* unused = FindControl("Panel_105"))
        unused->setVisible(false);
    back->event.SetHandler(this, event_selector(Scene::OnButton), nullptr);
    m_pList->event.SetHandler(this, event_selector(Scene::onListEvent), nullptr);
    m_pList->listView->EnableShowNext(true);
    return true;
}

// Loads only on the first entry: coming back from an article keeps the comments, the rows and the
// page reached.
void Scene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (!first)
        return;
    m_pList->listView->spacing = 0;
    requestPage(1);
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

// The service continues from start_id, the id of the comment kept last, and 0 on the first
// request. The page number is not sent; it travels as user data, so the reply knows which page it
// answers.
void Scene::requestPage(int page) {
    vqHttpParams form;
    form.add("m", "get_user_comments");
    form.addInt("app_id", vqNewsHomeScene::kAppId);
    form.addInt("user_id", LoginUserId());
    form.addInt("page_size", kPageSize);
    form.add("start_id", std::to_string(m_nLastKeptId).c_str());
    // Stays false when the request could not be sent, so the next end of the list may try again.
    m_bPaging = vqNewsPostToComments(vqNewsHomeScene::kAppId, kCommentsMethod, &form, this,
                                     httpresponse_selector(Scene::onCommentListReply),
                                     reinterpret_cast<void*>(static_cast<intptr_t>(page)));
    // Later pages load without covering the list.
    if (m_bPaging && page == 1)
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
}

void Scene::onCommentListReply(int status, vqHttpResponse* response, void* userData) {
    // Cleared before the checks, so no way out of this method leaves paging blocked.
    m_bPaging = false;
    GetDialogServices().HideWaitingBox();
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    if (!reply)
        return;
    // An error keeps paging on: the next end of the list asks again.
    if (reply->getInt("result", -1) != 0) {
        const std::string err = reply->getString("err", "");
        GetDialogServices().ShowMsgBox(err.empty() ? GetRscString("@common_error_unknown", "") : err.c_str(),
                                       nullptr, kMsgBoxOk | kMsgBoxFailIcon, nullptr, nullptr);
        return;
    }
    vqJson* ret = reply->getObject("ret", false);
    const std::vector<vqJson*> elements =
        vqNewsObjectsOf(ret ? ret->getArray("list") : nullptr, kLargestPage);
    // An empty page is taken as the end of the comments: the list stops asking for more, and the
    // rows stay as they are.
    if (elements.empty()) {
        m_pList->listView->EnableShowNext(false);
        m_pList->Relayout(0);
        return;
    }
    const int page = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    // Moves on only after a page with comments, so a failed later page is asked for under the same
    // number again.
    m_nPage = page;
    for (vqJson* element : elements) {
        vqNewsCommentItem comment;
        comment.id = element->getInt64("id", 0);
        comment.newsId = element->getString("to_content", "");
        // The service is asked for this user's comments only, so the writer is the login user.
        comment.userId = LoginUserId();
        comment.toUserId = element->getInt("to_user", 0);
        comment.text = element->getString("comment", "");
        comment.time = vq_parse_date_time(element->getString("rec_time", ""));
        // The record has to exist before rebuildRows runs, or the comment would get no article
        // row.
        addArticleRecord(comment.newsId);
        addComment(comment);
    }
    rebuildRows();
    if (page == 1)
        m_pList->listView->ScrollToBeginning(false);
}

// Stores a record holding just the id before asking for the rest. Several comments on one article
// thus share one record and one request, and the article's row can stand in the list before its
// title is known. If the answer fails, the record stays that way and is not asked for again.
void Scene::addArticleRecord(const std::string& id) {
    if (id.empty() || findArticle(id))
        return;
    vqNewsItemInfo article;
    article.newsId = id;
    m_articles.push_back(article);
    CVQHttpClient* client = Client();
    vqHttpParams form;
    form.add("newsid", id.c_str());
    if (client)
        client->PostForm("/edunews/getNewsInfoByID.ashx", this,
                         httpresponse_selector(Scene::onArticleInfoReply), nullptr, true, &form);
}

// The pointer goes into m_articles and is valid only until the next record is added.
const vqNewsItemInfo* Scene::findArticle(const std::string& id) const {
    for (const vqNewsItemInfo& article : m_articles)
        if (article.newsId == id)
            return &article;
    return nullptr;
}

void Scene::onArticleInfoReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data)
        return;
    // The reply says itself which article it is about, so answers may arrive in any order. The
    // whole record is replaced, then its rows are refreshed.
    const vqNewsItemInfo info = vqNewsItemInfo::Read(data, vqNewsItemInfo::Reply::List);
    for (vqNewsItemInfo& article : m_articles)
        if (article.newsId == info.newsId) {
            article = info;
            updateArticleRows(article);
            return;
        }
}

// A comment repeated with the same id is kept once; comments of one time are all kept.
void Scene::addComment(const vqNewsCommentItem& comment) {
    if (std::any_of(m_comments.begin(), m_comments.end(),
                    [&](const vqNewsCommentItem& kept) { return kept.id == comment.id; }))
        return;
    // The next request starts from this id. It follows the order of arrival, not the sorted order,
    // and a repeated comment does not move it.
    m_nLastKeptId = comment.id;
    // Keeps the list sorted while inserting: with times 30, 20 and 10, a new comment of time 20
    // and a smaller id goes between 20 and 10.
    m_comments.insert(std::upper_bound(m_comments.begin(), m_comments.end(), comment, Newer), comment);
}

// Builds the list anew from the records, because a new page may place comments between older ones.
// m_rows is emptied together with the cells, as its node pointers would otherwise outlive them.
void Scene::rebuildRows() {
    m_rows.clear();
    m_pList->listView->RemoveAllCells();
    for (const vqNewsCommentItem& comment : m_comments) {
        CLCBase* row = MakeCommentRow(comment);
        m_pList->AddItem(row, -1);
        m_rows.push_back({row, ""});
        // A comment without a news id has no record and stands alone.
        if (const vqNewsItemInfo* article = findArticle(comment.newsId)) {
            CLCBase* articleRow = MakeArticleRow(*article);
            m_pList->AddItem(articleRow, -1);
            m_rows.push_back({articleRow, article->newsId});
        }
    }
    m_pList->listView->EnableShowNext(true);
    m_pList->Relayout(0);
}

CLCBase* Scene::MakeCommentRow(const vqNewsCommentItem& comment) {
    CLCBase* row = CLCBase::Clone(m_pCommentRow);
    row->setVisible(true);
    if (auto* logo = FindChildAs<CLCImage>(row, "_userImage"))
        logo->SetUserLogo(comment.userId, false);
    if (auto* name = FindChildAs<CLCText>(row, "_UserNickName")) {
        name->SetOverflowEllipsis(true, "..");
        name->SetNickName(comment.userId, false, "%s");
    }
    Write(row, "Label_64", comment.text);
    // Stays empty for a time of 0 or less, so a comment without a usable date shows none.
    char time[kVqDateTextSize] = "";
    if (comment.time > 0)
        vq_format_relative_time(time, &comment.time, true, false);
    Write(row, "Label_34_0_2", time);
    return row;
}

CLCBase* Scene::MakeArticleRow(const vqNewsItemInfo& article) {
    CLCBase* row = CLCBase::Clone(m_pArticleRow);
    row->setVisible(true);
    vqNewsMyNewsCells::ShowFirstPicture(row, article.titleImage);
    std::string author = article.creatorName + " " + article.creatorZoneFullName;
    // Removes the joining space when the name or the zone is empty; a record that holds only its
    // id gives an empty author line.
    vq_trim(&author, true, true);
    Write(row, "Label_34", article.title);
    Write(row, "Label_34_1_0", author);
    row->event.SetHandler(this, event_selector(Scene::onArticleClicked), nullptr);
    return row;
}

// Rows refreshed by a late answer show the title; the author line comes with the next build.
void Scene::updateArticleRows(const vqNewsItemInfo& article) {
    // Goes through all rows, as an article has one row for each of its comments. Comment rows
    // carry an empty id and never match a record.
    for (const Row& row : m_rows)
        if (row.articleId == article.newsId) {
            vqNewsMyNewsCells::ShowFirstPicture(row.node, article.titleImage);
            Write(row.node, "Label_34", article.title);
            Write(row.node, "Label_34_1_0", "");
        }
}

bool Scene::onArticleClicked(int id, void* p1, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    // The handler has no user data; the clicked node itself is searched in m_rows and leads to the
    // article id.
    const auto row = std::find_if(m_rows.begin(), m_rows.end(), [&](const Row& r) { return r.node == p1; });
    const vqNewsItemInfo* article = row != m_rows.end() ? findArticle(row->articleId) : nullptr;
    if (!article)
        return true;
    // The deletion status comes from the article's own reply, so a deleted article is stopped here
    // without a request for details.
    if (article->delStatus >= 1) {
        GetDialogServices().ShowMsgBox("@msg_news_have_delete", nullptr, kMsgBoxExclamationIcon, nullptr,
                                       nullptr);
        return true;
    }
    CVQHttpClient* client = Client();
    vqHttpParams form;
    form.add("newsid", article->newsId.c_str());
    if (client && client->PostForm("/edunews/getNewsDetailByID.ashx", this,
                                   httpresponse_selector(Scene::onNewsDetailReply), nullptr, true, &form)) {
        // Remembered only when the request was accepted; onNewsDetailReply uses it to find the
        // list record.
        m_askedId = article->newsId;
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
    }
    return true;
}

// The reply finds its article by id: pages that came meanwhile may have moved the records.
void Scene::onNewsDetailReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data)
        return;
    vqNewsItemInfo detail = vqNewsItemInfo::Read(data, vqNewsItemInfo::Reply::Detail);
    // Counts this reading in the copy handed on and, below, in the list's record as well, so both
    // show the same step.
    ++detail.readCount;
    for (vqNewsItemInfo& article : m_articles)
        if (article.newsId == m_askedId) {
            ++article.readCount;
            // The picture and the author's fields come from the list record and replace what the
            // detail reply held. If no record matches, the reply's own values stay.
            detail.titleImage = article.titleImage;
            detail.creatorId = article.creatorId;
            detail.creatorName = article.creatorName;
            detail.creatorZoneId = article.creatorZoneId;
            detail.creatorZoneName = article.creatorZoneName;
            detail.creatorZoneFullName = article.creatorZoneFullName;
        }
    // The details hook may be unset, so it is tested before the call; null is passed on in that
    // case.
    vqNewsChannelScreens::PushOrTell(
        vqNewsChannelScreens::details ? vqNewsChannelScreens::details(detail, kReadingMode) : nullptr);
}

bool Scene::onListEvent(int id, void*, void*, void*) {
    if (id == CListView::kShowNext) {
        // Ignored while a page is on its way, which prevents asking twice from the same start id,
        // and until a first page has arrived.
        if (!m_bPaging && m_nPage > 0)
            requestPage(m_nPage + 1);
        return true;
    }
    // Row taps, the pull at the top and double taps count as handled but do nothing here; article
    // rows have their own click handler.
    return id == CListView::kRowTapped || id == CListView::kShowPrev || id == CListView::kDoubleTap;
}
