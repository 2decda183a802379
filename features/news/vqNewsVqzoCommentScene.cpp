/*
 * Pages through the signed-in user's own comments and puts under each a card of the article it was
 * written on. A page of comments goes into `comments`, and each new one asks for its article, for
 * which a placeholder enters `articles` at once; buildRows can then make the card before the
 * article has come, and the article's reply fills it in place. The list is rebuilt from these two
 * vectors after each page that brought something new. m_bPaging keeps page requests from
 * overlapping. A tap on a card first fetches the article's text and then pushes the details
 * screen.
 */
#include "features/news/vqNewsVqzoCommentScene.h"

#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCFileUtils.h"
#include "features/news/vqNewsArticleCell.h"
#include "features/news/public/vqNewsCommentMethods.h"
#include "features/news/vqNewsRequest.h"
#include "features/news/vqNewsScreenServices.h"
#include "features/news/vqNewsScreens.h"
#include "features/news/vqNewsTexts.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqPersonInfoServices.h"
#include "runtime/vqReplyChecks.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;
using Scene = vqNewsVqzoCommentScene;

namespace {

// The second part of a row's layout order. A comment and its card share the first part, so the
// lower kind puts the comment above its card.
constexpr int kCommentKind = 1;
constexpr int kCardKind = 3;

void* AsData(intptr_t value) {
    return reinterpret_cast<void*>(value);
}

// Newer comments first: the key falls as the time grows.
int OrderKey(int64_t recTime) {
    // The mask keeps the value within 0 to 0x7fffffff, so the negation cannot overflow. Time 1000
    // gives -1000 and time 2000 gives -2000, which sorts first in rising order.
    return -static_cast<int>(static_cast<uint32_t>(recTime) & 0x7fffffffu);
}

// The upper edge in the parent's coordinates for whatever anchor the node has: y 10, height 40 and
// anchor 0.5 give 10 + 20 = 30. Scale is not counted.
float TopOf(CCNode* node) {
    return node->getPositionY() + node->getContentSize().height * (1 - node->getAnchorPoint().y);
}

float BottomOf(CCNode* node) {
    return TopOf(node) - node->getContentSize().height;
}

// A layout without the named label is tolerated: nothing is done then.
void OneLine(CLCBase* row, const char* name) {
    if (auto* label = FindChildAs<CLCText>(row, name))
        label->SetOverflowEllipsis(true, "..");
}

}  // namespace

Scene* Scene::create() {
    auto* screen = new Scene();
    if (!screen->init()) {
        // Drops the reference that `new` gave, which destroys the half-built screen; the
        // destructor copes with templates that were not taken yet.
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* Scene::scene() {
    return vqNewsScreens::InScene(create());
}

Scene::~vqNewsVqzoCommentScene() {
    CC_SAFE_RELEASE(m_pCommentRow);
    CC_SAFE_RELEASE(m_pCard);
}

bool Scene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_43"));
    auto* back = CLCBase::AsControl(FindControl("Button_back"));
    if (!m_pList || !back)
        return false;
    // Rows and cards are cloned from these two at every rebuild, so they have to outlive the cells
    // that buildRows removes.
    m_pCommentRow = CLCBase::TakeTemplate(m_pList, "Panel_56_0");
    m_pCard = CLCBase::TakeTemplate(m_pList, "Button_31");
    if (!m_pCommentRow || !m_pCard)
        return false;
    for (const char* name : {"Button_31_0", "Panel_105"})
        if (CCNode* unused = FindControl(name))
            unused->setVisible(false);
    back->event.SetHandler(this, event_selector(Scene::onButton), nullptr);
    m_pList->listView->spacing = 0;
    m_pList->event.SetHandler(this, event_selector(Scene::onListEvent), nullptr);
    m_pList->listView->EnableShowNext(true);
    return true;
}

void Scene::onEnter() {
    // Read before the base class handles the entry. Coming back from a pushed article asks for
    // nothing, and the rows held stay.
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (first)
        requestPage(0);
}

// The start is the last comment held: pages of the service follow its ids, not page numbers.
void Scene::requestPage(int page) {
    vqHttpParams form;
    form.add("m", "get_user_comments");
    form.addInt("app_id", kNewsAppId);
    form.addInt("user_id", vqNewsLoginUserId());
    form.addInt("page_size", kPageSize);
    // If the last comment held has id 480, the next page starts from 480 whatever `page` says. The
    // page number only travels to the reply as user data and decides about the waiting box below.
    form.addInt("start_id", comments.empty() ? 0 : comments.back().id);
    // A post that returns false leaves the flag clear, so a later pull can ask again.
    m_bPaging = vqNewsPostToComments(kNewsAppId, "GetUserComments", &form, this,
                                     httpresponse_selector(Scene::onCommentsReply), AsData(page));
    // Pages count from 0, so the box comes up for the second page alone.
    if (m_bPaging && page == 1)
        vqNewsScreens::ShowWaiting();
}

void Scene::onCommentsReply(int status, vqHttpResponse* response, void* userData) {
    // Cleared ahead of all the early returns; otherwise one failed reply would block paging for
    // good.
    m_bPaging = false;
    GetDialogServices().HideWaitingBox();
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    if (!reply)
        return;
    // A reply without "result" counts as a failure. Failures leave the pull switched on, so the
    // same page can be asked again, whereas an empty list ends the paging.
    if (reply->getInt("result", -1) != 0) {
        vqNewsShowFailure(reply->getString("err", ""));
        return;
    }
    vqJson* ret = reply->getObject("ret", false);
    const std::vector<vqJsonNode*>* list = ret ? ret->getArray("list") : nullptr;
    if (!list || list->empty()) {
        endPaging();
        return;
    }
    m_nPage = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    bool added = false;
    for (vqJsonNode* node : *list) {
        vqJson* element = node && node->kind == vqJsonNode::kObject ? node->value.object : nullptr;
        if (!element)
            continue;
        vqNewsUserComment comment = vqNewsUserComment::Parse(element, vqNewsLoginUserId());
        // Copied before the comment is moved away on the next line, after which its strings can no
        // longer be relied on.
        const std::string article = comment.to_content;
        if (vqNewsUserComment::AddOnce(comments, std::move(comment))) {
            added = true;
            requestArticle(article);
        }
    }
    // A page of comments held already would be asked again from the same start, without end.
    if (!added) {
        endPaging();
        return;
    }
    buildRows();
}

void Scene::endPaging() {
    CListView* rows = m_pList->listView;
    // Looked up before the switch-off, so the answer does not depend on what that does to the
    // spinner. Without a spinner the layout has nothing to close up.
    const bool spinner = rows->GetBottomSpinner() != nullptr;
    rows->EnableShowNext(false);
    if (spinner)
        m_pList->Relayout(0);
}

void Scene::requestArticle(const std::string& id) {
    // The placeholder is found here too, so several comments on one article cost one request.
    if (id.empty() || findArticle(id))
        return;
    vqNewsTickets::Ticket ticket;
    ticket.id = id;
    m_tickets.Post(vqNewsRequest(vqNewsPaths::kDetail, "GetInformationInfo").Text("informationid", id),
                   httpresponse_selector(Scene::onArticleInfo), std::move(ticket), false);
    // Holds the id alone. onArticleInfo stores a reply only over an entry with the same id, so
    // without the placeholder the article would be dropped.
    vqNewsArticle pending;
    pending.informationid = id;
    articles.push_back(std::move(pending));
}

void Scene::onArticleInfo(int status, vqHttpResponse* response, void* userData) {
    vqNewsTickets::Ticket ticket;
    if (!m_tickets.Take(userData, &ticket))
        return;
    std::optional<vqNewsArticle> article = vqNewsArticleOfReply(status, response);
    // Matched by the id inside the reply; the ticket only tells whether the reply is still
    // expected.
    vqNewsArticle* stored = article ? findArticle(article->informationid) : nullptr;
    if (!stored)
        return;
    *stored = std::move(*article);
    updateArticleCards(*stored);
}

void Scene::buildRows() {
    m_pList->listView->RemoveAllCells();
    // The keys point to cards that have just left the list, so the map has to be emptied along
    // with it.
    m_cards.clear();
    for (const vqNewsUserComment& comment : comments) {
        const int key = OrderKey(comment.rec_time);
        if (CLCBase* row = makeCommentRow(comment)) {
            // A comment of time 1000 gets the order (-1000, 1) and its card (-1000, 3).
            row->SetLayoutOrder(key, kCommentKind, 0);
            m_pList->AddItem(row, -1);
        }
        // A comment that names no article has no entry here and stays without a card.
        const vqNewsArticle* article = findArticle(comment.to_content);
        CLCBase* card = article ? CLCBase::Clone(m_pCard) : nullptr;
        if (!card)
            continue;
        card->setVisible(true);
        fillCard(card, *article);
        card->SetLayoutOrder(key, kCardKind, 0);
        // Recorded even while the article is a placeholder: updateArticleCards finds the cards to
        // refill through this map.
        m_cards[card] = article->informationid;
        m_pList->AddItem(card, -1);
    }
    // Items were appended in the order of `comments`; the layout orders set above take effect only
    // with this sort, and the positions follow from the relayout.
    m_pList->listView->SortCells(CompareControlOrder);
    m_pList->Relayout(0);
}

CLCBase* Scene::makeCommentRow(const vqNewsUserComment& comment) {
    CLCBase* row = CLCBase::Clone(m_pCommentRow);
    if (!row)
        return nullptr;
    row->setVisible(true);
    if (auto* logo = FindChildAs<CLCImage>(row, "_userImage"))
        logo->SetUserLogo(comment.userid, false);
    if (auto* name = FindChildAs<CLCText>(row, "_UserNickName")) {
        name->SetOverflowEllipsis(true, "..");
        name->SetNickName(comment.userid, false, "%s");
    }
    SetChildText(row, "Label_64", comment.comment);
    OneLine(row, "Label_34_0_2");
    SetChildText(row, "Label_34_0_2", vqNewsFormatTime(comment.rec_time));
    // Has to follow the texts, because it measures the label with the comment in it.
    fitComment(row);
    for (const char* name : {"_userImage", "_UserNickName"}) {
        if (CLCBase* author = FindChildAs<CLCBase>(row, name)) {
            // The user id itself is stored in the pointer, not an address; onAuthorTouched turns
            // it back.
            author->setUserData(AsData(comment.userid));
            author->AddTouchNode(author, this, touchnode_selector(Scene::onAuthorTouched), false);
        }
    }
    return row;
}

// The comment keeps its top; a long one pushes the row down, so that its last line stays half a line above
// the time, which keeps its place at the bottom.
void Scene::fitComment(CLCBase* row) {
    auto* text = FindChildAs<CLCText>(row, "Label_64");
    // The template's label still stands where the layout put it, so it gives the top to keep.
    auto* shape = FindChildAs<CLCText>(m_pCommentRow, "Label_64");
    auto* time = FindChildAs<CLCText>(row, "Label_34_0_2");
    if (!text || !shape || !time)
        return;
    // With the anchor at the top, the y position is the upper edge and longer text grows
    // downwards.
    text->setAnchorPoint(ccp(text->getAnchorPoint().x, 1));
    text->setPositionY(TopOf(shape));
    // With the time's top at 40, its font size 20 and the text's bottom at 30, the shortfall is 40
    // + 10 - 30 = 20. The row grows by 20 and the text rises by 20, so its bottom ends at 50, ten
    // above the time.
    const float shortfall = TopOf(time) + time->fontSize / 2 - BottomOf(text);
    if (shortfall <= 0)
        return;
    const CCSize size = row->getContentSize();
    row->setContentSize(CCSize(size.width, size.height + shortfall));
    // Positions count from the row's bottom, so a taller row needs these moved up by the same
    // amount to keep their distance from its top. The time is left out on purpose of that rule.
    for (const char* name : {"_userImage", "_UserNickName", "Label_64"})
        if (CLCBase* moved = FindChildAs<CLCBase>(row, name))
            moved->setPositionY(moved->getPositionY() + shortfall);
}

// The article's picture: the packaged one without a picture, the first of a cover given as JSON, or the
// address given.
void Scene::fillCard(CLCBase* card, const vqNewsArticle& article) {
    if (auto* image = FindChildAs<CLCImage>(card, "Image_14")) {
        vqJson cover;
        if (article.image.empty()) {
            image->SetImageFile(
                CCFileUtils::sharedFileUtils()->fullPathForFilename(vqNewsArticleCell::kNoPicture).c_str());
        } else if (article.image.front() == '{' && cover.parse(article.image.c_str())) {
            // A cover without "name1" leaves the picture as it is. Text that starts with a brace
            // but does not parse is taken as an address by the last branch.
            const std::string name = cover.getString("name1", "");
            if (!name.empty())
                vqNewsReplaceWithDownloadImage(image->getParent(), image, cover.getInt("w1", 0),
                                               cover.getInt("h1", 0), name);
        } else {
            image->SetImageURL(article.image.c_str());
        }
    }
    OneLine(card, "Label_34");
    OneLine(card, "Label_34_1_0");
    SetChildText(card, "Label_34", article.title);
    SetChildText(card, "Label_34_1_0", "");
}

void Scene::updateArticleCards(const vqNewsArticle& article) {
    // Several cards can show the same article, so the search goes on after a match.
    for (const auto& [card, id] : m_cards)
        if (id == article.informationid)
            fillCard(card, article);
}

void Scene::openArticle(const std::string& id) {
    const vqNewsArticle* article = findArticle(id);
    if (!article)
        return;
    if (article->deletestate >= vqNewsArticle::kDeleted) {
        vqNewsScreens::ShowNotice("@msg_news_have_delete");
        return;
    }
    vqNewsTickets::Ticket ticket;
    ticket.id = id;
    m_tickets.Post(vqNewsRequest(vqNewsPaths::kDetail, "GetInformationText").Text("informationid", id),
                   httpresponse_selector(Scene::onArticleText), std::move(ticket), true);
}

void Scene::onArticleText(int status, vqHttpResponse* response, void* userData) {
    vqNewsTickets::Ticket ticket;
    if (!m_tickets.Take(userData, &ticket))
        return;
    vqJson* reply = vqNewsCheckReply(vqNewsCheck::Outcome, status, response);
    // Looked up again by the ticket's id: a pointer kept since the tap could dangle, as `articles`
    // may have grown meanwhile.
    vqNewsArticle* article = findArticle(ticket.id);
    const std::string text = reply ? reply->getString("data", "") : "";
    if (!article || text.empty())
        return;
    article->text = text;
    // Raised before the article is handed over, so the details screen gets a count that includes
    // this reading.
    ++article->readcount;
    vqNewsScreens::PushOrTell(GetNewsScreenServices().CreateDetailsToRead(*article));
}

// The pointer is valid only until the next push_back into `articles`, which may move the elements.
vqNewsArticle* Scene::findArticle(const std::string& id) {
    auto found = std::find_if(articles.begin(), articles.end(),
                              [&](const vqNewsArticle& article) { return article.informationid == id; });
    return found == articles.end() ? nullptr : &*found;
}

void Scene::keyBackClicked() {
    vqNewsScreens::Pop(this);
}

bool Scene::onButton(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    vqNewsScreens::Pop(this);
    return true;
}

// A card opens its article; other taps and the pull at the top do nothing.
bool Scene::onListEvent(int id, void* p1, void*, void*) {
    if (id == CListView::kShowNext) {
        // If the first page failed, m_nPage is still 0 and this asks for page 1, but with start_id
        // 0, so the first comments come all the same.
        if (!m_bPaging && m_pList->listView->GetBottomSpinner())
            requestPage(m_nPage + 1);
        return true;
    }
    if (id == CListView::kRowTapped) {
        // Comment rows are not in the map, which is how a tap on one is told from a tap on a card.
        auto found = m_cards.find(CLCBase::AsControl(static_cast<CCNode*>(p1)));
        if (found != m_cards.end())
            openArticle(std::string(found->second));
        return true;
    }
    return id == CListView::kShowPrev || id == CListView::kDoubleTap;
}

void Scene::onAuthorTouched(CCNode* node, int phase) {
    // A missing node counts as user 0, which opens nothing.
    const int userId = node ? static_cast<int>(reinterpret_cast<intptr_t>(node->getUserData())) : 0;
    if (phase == kTouchNodeTapped && userId > 0)
        GetPersonInfoServices().OpenPersonInfo(userId);
}
