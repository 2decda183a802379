#include "features/news/vqNewsVqzoMyNewsScene.h"

#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "features/news/vqNewsArticleCell.h"
#include "features/news/vqNewsRecords.h"
#include "features/news/vqNewsScreenServices.h"
#include "features/news/vqNewsScreens.h"
#include "features/news/vqNewsTexts.h"
#include "features/news/vqNewsVqzoHomeScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>

using namespace cocos2d;
using Scene = vqNewsVqzoMyNewsScene;

namespace {

// The panels of the layout: a deleted passed article and a rejected one, each with one or three pictures.
enum Panel { kDeletedOne, kDeletedThree, kRejectedOne, kRejectedThree };
const char* const kPanelNames[] = {"Panel_64_0", "Panel_54", "Panel_64", "Panel_54_0"};
constexpr const char* kOneCell = "Button_31";
constexpr const char* kThreeCell = "Button_31_1_0";
constexpr float kReasonShrink = 2;

float heightOf(CCNode* node) {
    return node->getContentSize().height * node->getScaleY();
}

const char* TitleKey(int state) {
    switch (state) {
        case Scene::kDraft:
            return "@news_draft";
        case Scene::kUnderAudit:
            return "@rsc_auditing";
        case Scene::kRejected:
            return "@rsc_rejected";
        default:
            return "@news_my_passed";
    }
}

// Deletes go by the portal's reply rule: its error codes only while the portal is underneath.
vqNewsCheck DeleteCheck() {
    return vqNewsVqzoHomeScene::Registered() ? vqNewsCheck::ErrorCodes : vqNewsCheck::Outcome;
}

}  // namespace

CCScene* Scene::scene(int state) {
    auto* screen = new vqNewsVqzoMyNewsScene();
    screen->m_nState = state;
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return vqNewsScreens::InScene(screen);
}

Scene::~vqNewsVqzoMyNewsScene() {
    vqApp::CancelRequestsOf(this);
    for (CLCBase* panel : m_pPanels)
        CC_SAFE_RELEASE(panel);
    CC_SAFE_RELEASE(m_pOneCell);
    CC_SAFE_RELEASE(m_pThreeCell);
}

bool Scene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_43"));
    auto* back = CLCBase::AsControl(FindControl("Button_back"));
    if (!m_pList || !back || !TakeTemplates())
        return false;
    back->event.SetHandler(this, event_selector(Scene::OnButton), nullptr);
    if (CCNode* unused = FindControl("Button_22"))
        unused->setVisible(false);
    m_pList->event.SetHandler(this, event_selector(Scene::OnListEvent), nullptr);
    m_pList->listView->CreateWaitingSpinner();
    ShowPlaceholders(false);
    return true;
}

bool Scene::TakeTemplates() {
    for (int i = 0; i < 4; ++i)
        m_pPanels[i] = vqNewsScreens::TakeTemplate(m_pList, kPanelNames[i]);
    m_pOneCell = FindChildAs<CLCBase>(m_pPanels[kDeletedOne], kOneCell);
    m_pThreeCell = FindChildAs<CLCBase>(m_pPanels[kDeletedThree], kThreeCell);
    if (!m_pOneCell || !m_pThreeCell || !m_pPanels[kRejectedOne] || !m_pPanels[kRejectedThree])
        return false;
    m_pOneCell->retain();
    m_pThreeCell->retain();
    return true;
}

void Scene::onEnter() {
    if (IsFirstEnter() && m_nState == kRejected)
        if (auto* title = dynamic_cast<CLCText*>(FindControl("Label_6")))
            m_pList->listView->spacing = title->fontSize / 2;
    CEasyScene::onEnter();
    Reload();
}

// Every load numbers itself: replies of an earlier one are dropped.
void Scene::Reload() {
    m_tickets.NextLoad();
    m_articles.clear();
    m_items.clear();
    m_cells.clear();
    m_deleteButtons.clear();
    m_pList->listView->RemoveAllCells();
    m_paging.page = m_paging.lastPage = 0;
    if (auto* title = dynamic_cast<CLCText*>(FindControl("Label_6"))) {
        title->SetText(GetRscString(TitleKey(m_nState), ""));
        title->setPositionX((getContentSize().width - title->getContentSize().width) / 2);
    }
    RequestPage(0);
}

void Scene::RequestPage(int page) {
    m_bPaging = Post(vqNewsRequest(vqNewsPaths::kDetail, "GetPublishList")
                         .UserId()
                         .Number("state", m_nState)
                         .Number("begin", page * kPageSize)
                         .Number("count", kPageSize),
                     &Scene::OnPage, "", page, page == 0);
}

bool Scene::Post(const vqNewsRequest& request, Handler handler, const std::string& id, int page,
                 bool waiting) {
    vqNewsTickets::Ticket ticket;
    ticket.page = page;
    ticket.id = id;
    return m_tickets.Post(request, static_cast<SEL_HttpResponse>(handler), std::move(ticket), waiting);
}

void Scene::OnPage(int status, vqHttpResponse* response, void* userData) {
    vqNewsTickets::Ticket ticket;
    if (!m_tickets.Take(userData, &ticket))
        return;
    m_bPaging = false;
    vqJson* reply = vqNewsCheckReply(vqNewsCheck::Parse, status, response);
    if (!reply) {
        m_pList->listView->EnableShowNext(false);
        return;
    }
    GetDialogServices().HideWaitingBox();
    const int64_t total = reply->getInt64("total", 0);
    m_paging.page = total > 0 ? ticket.page : 0;
    m_paging.TakeTotal(total);
    m_pList->listView->EnableShowNext(m_paging.HasNext());
    ShowPlaceholders(total <= 0 && m_items.empty());
    for (const std::string& id : vqNewsParseIdList(reply)) {
        if (!FindArticle(id) && !m_tickets.Asks(id))
            Post(vqNewsRequest(vqNewsPaths::kDetail, "GetInformationInfo").Text("informationid", id),
                 &Scene::OnArticle, id, -1, false);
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
    if (article.informationid == ticket.id && !FindArticle(article.informationid))
        AddArticle(article);
}

void Scene::AddArticle(const vqNewsArticle& article) {
    CLCBase* cell = vqNewsArticleCell::Make(article, m_pOneCell, m_pThreeCell, {false, true, 0});
    if (!cell)
        return;
    FillLines(article, cell);
    CLCBase* item = MakeItem(article, cell);
    if (!item)
        return;
    m_articles.push_back(article);
    m_items[article.informationid] = item;
    m_cells[article.informationid] = cell;
    m_pList->AddItem(item, -1);
    ShowPlaceholders(false);
    if (m_nState == kPassed)
        Post(vqNewsRequest(vqNewsPaths::kDetail, "GetInformationStat")
                 .Text("informationid", article.informationid),
             &Scene::OnStatistics, article.informationid, -1, false);
    OrderItems();
}

void Scene::FillLines(const vqNewsArticle& article, CLCBase* cell) {
    std::string source;
    if (m_nState == kUnderAudit || m_nState == kRejected) {
        source = std::string(GetRscString("@news_send_column", "")) + GetRscString("@news_vqzo_app_name", "");
        vqNewsVqzoHomeScene* home = vqNewsVqzoHomeScene::Registered();
        const std::string column = home ? home->getColumnName(article.columnid) : "";
        if (!column.empty())
            source += "-" + column;
    }
    if (auto* line = FindChildAs<CLCText>(cell, "Label_34_0")) {
        line->SetOverflowEllipsis(true, "..");
        line->SetText(source.c_str());
    }
    if (CLCBase* stat = FindChildAs<CLCBase>(cell, "Label_34_0_0_1_2_3_0"))
        stat->setVisible(m_nState == kPassed);
    if (CLCBase* mine = FindChildAs<CLCBase>(cell, "Image_35"))
        mine->setVisible(false);
    if (CLCBase* trash = FindChildAs<CLCBase>(cell, "trash")) {
        trash->setVisible(m_nState != kPassed);
        if (m_nState != kPassed)
            m_deleteButtons[trash] = article.informationid;
    }
}

CLCBase* Scene::MakeItem(const vqNewsArticle& article, CLCBase* cell) {
    const bool three = article.Cover().threePictures;
    const bool deleted = m_nState == kPassed && article.deletestate >= 1;
    if (!deleted && m_nState != kRejected)
        return cell;
    CLCBase* shape =
        m_pPanels[deleted ? (three ? kDeletedThree : kDeletedOne) : (three ? kRejectedThree : kRejectedOne)];
    CLCBase* panel = CLCBase::Clone(shape);
    CLCBase* shapeCell = FindChildAs<CLCBase>(shape, three ? kThreeCell : kOneCell);
    if (!panel || !shapeCell)
        return nullptr;
    if (CLCBase* placeholder = FindChildAs<CLCBase>(panel, three ? kThreeCell : kOneCell))
        placeholder->removeFromParent();
    // The cell takes the lines its texts need; the panel's own area below it keeps its height.
    const float below = heightOf(shape) - heightOf(shapeCell);
    panel->setVisible(true);
    panel->setContentSize(CCSize(panel->getContentSize().width, heightOf(cell) + below));
    cell->setPosition(ccp(0, below));
    panel->addChild(cell);
    if (deleted) {
        if (auto* label = FindChildAs<CLCText>(panel, "Label_46"))
            label->SetText(GetRscString("@news_have_delete", ""));
        if (CLCBase* remove = FindChildAs<CLCBase>(panel, "Button_19_0"))
            m_deleteButtons[remove] = article.informationid;
    } else {
        if (CLCBase* unused = FindChildAs<CLCBase>(panel, "Label_46_0"))
            unused->setVisible(false);
        ShowReason(article, panel);
    }
    return panel;
}

std::string Scene::FirstReasonText(const std::string& reason) {
    vqJson reasons;
    const std::vector<vqJsonNode*>* list =
        !reason.empty() && reasons.parse(reason.c_str()) ? reasons.getArray("reason") : nullptr;
    if (!list || list->empty())
        return {};
    vqJsonNode* first = list->front();
    vqJson* entry = first && first->kind == vqJsonNode::kObject ? first->value.object : nullptr;
    return entry ? entry->getString("text", "") : "";
}

// A reason too long for its area is written smaller and centred in it.
void Scene::ShowReason(const vqNewsArticle& article, CLCBase* panel) {
    CLCBase* area = FindChildAs<CLCBase>(panel, "Panel_33_0");
    auto* label = FindChildAs<CLCText>(panel, "Label_99");
    if (!area || !label)
        return;
    const std::string text =
        std::string(GetRscString("@wrong_new_type", "")) + FirstReasonText(article.reason);
    const CCSize layoutSize = label->getContentSize();
    if (label->MeasureHeight(text.c_str()) > layoutSize.height) {
        label->fontSize -= kReasonShrink;
        label->SetText(text.c_str());
        label->setContentSize(layoutSize);
        label->setAnchorPoint(ccp(label->getAnchorPoint().x, 0));
        label->setPositionY((heightOf(area) - heightOf(label)) * 0.5f);
        return;
    }
    label->SetText(text.c_str());
}

// Newest update first, the earlier arrival first among equal times; times are read whole (64 bits).
void Scene::OrderItems() {
    std::vector<size_t> order(m_articles.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return m_articles[a].updatetime > m_articles[b].updatetime; });
    for (size_t rank = 0; rank < order.size(); ++rank) {
        auto item = m_items.find(m_articles[order[rank]].informationid);
        if (item != m_items.end())
            item->second->SetLayoutOrder(static_cast<int>(rank), 1, 0);
    }
    m_pList->listView->SortCells(CompareControlOrder);
    m_pList->Relayout(0);
}

void Scene::ShowPlaceholders(bool shown) {
    for (const char* name : {"Image_11_0", "Label_13_0"})
        if (CCNode* node = FindControl(name))
            node->setVisible(shown);
}

vqNewsArticle* Scene::FindArticle(const std::string& id) {
    auto found = std::find_if(m_articles.begin(), m_articles.end(),
                              [&](const vqNewsArticle& article) { return article.informationid == id; });
    return found == m_articles.end() ? nullptr : &*found;
}

void Scene::OnStatistics(int status, vqHttpResponse* response, void* userData) {
    vqNewsTickets::Ticket ticket;
    if (!m_tickets.Take(userData, &ticket))
        return;
    vqJson* reply = vqNewsCheckReply(vqNewsCheck::Parse, status, response);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    vqNewsArticle* article = FindArticle(ticket.id);
    auto cell = m_cells.find(ticket.id);
    if (!data || !article || cell == m_cells.end())
        return;
    article->TakeStatistics(data);
    vqNewsArticleCell::ShowStatistics(cell->second, *article);
}

void Scene::Open(const std::string& id) {
    const vqNewsArticle* article = FindArticle(id);
    if (!article)
        return;
    if (article->deletestate >= 1) {
        vqNewsScreens::ShowNotice("@msg_news_have_delete");
        return;
    }
    Post(vqNewsRequest(vqNewsPaths::kDetail, "GetInformationText").Text("informationid", id), &Scene::OnText,
         id, -1, true);
}

void Scene::OnText(int status, vqHttpResponse* response, void* userData) {
    vqNewsTickets::Ticket ticket;
    if (!m_tickets.Take(userData, &ticket))
        return;
    vqJson* reply = vqNewsCheckReply(vqNewsCheck::Outcome, status, response);
    vqNewsArticle* article = FindArticle(ticket.id);
    const std::string text = reply ? reply->getString("data", "") : "";
    if (!article || text.empty())
        return;
    article->text = text;
    ++article->readcount;
    if (m_nState == kPassed)
        vqNewsScreens::PushOrTell(GetNewsScreenServices().CreateDetailsToRead(*article));
    else
        vqNewsScreens::PushOrTell(GetNewsScreenServices().CreateEditor());
}

void Scene::AskDelete(const std::string& id) {
    m_chosen = id;
    GetDialogServices().ShowMsgBox("@msg_news_is_delete_news", nullptr, kMsgBoxOk | kMsgBoxCancel, this,
                                   msgbox_selector(Scene::OnDeleteAnswer));
}

void Scene::OnDeleteAnswer(int, int buttonId, void*, void*) {
    const std::string id = std::move(m_chosen);
    m_chosen.clear();
    const vqNewsArticle* article = FindArticle(id);
    if (buttonId != vqAnswers::kOk || !article)
        return;
    if (m_nState != kPassed && article->deletestate >= 1) {
        vqNewsScreens::ShowNotice("@msg_news_have_delete");
        return;
    }
    Post(vqNewsRequest(vqNewsPaths::kDetail, "DeleteInformation").Text("informationid", id),
         &Scene::OnDeleted, id, -1, true);
}

void Scene::OnDeleted(int status, vqHttpResponse* response, void* userData) {
    vqNewsTickets::Ticket ticket;
    if (!m_tickets.Take(userData, &ticket) || !vqNewsCheckReply(DeleteCheck(), status, response))
        return;
    GetDialogServices().ShowMsgBox("@msg_news_delete_success", nullptr, kMsgBoxSuccessIcon, nullptr, nullptr);
    if (m_nState == kPassed)
        RemoveItem(ticket.id);
    else
        Reload();
}

void Scene::RemoveItem(const std::string& id) {
    auto item = m_items.find(id);
    if (item == m_items.end())
        return;
    vqNewsScreens::RemoveRow(m_pList, item->second);
    for (auto button = m_deleteButtons.begin(); button != m_deleteButtons.end();)
        button = button->second == id ? m_deleteButtons.erase(button) : std::next(button);
    m_items.erase(item);
    m_cells.erase(id);
    if (vqNewsArticle* article = FindArticle(id))
        article->deletestate = -1;
    ShowPlaceholders(m_items.empty());
    m_pList->Relayout(0);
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
    for (const auto& [itemId, item] : m_items) {
        if (item != row)
            continue;
        for (const auto& [button, buttonId] : m_deleteButtons)
            if (buttonId == itemId && vqNewsScreens::Holds(button, where)) {
                AskDelete(itemId);
                return true;
            }
        if (vqNewsScreens::Holds(m_cells[itemId], where))
            Open(itemId);
        return true;
    }
    return true;
}
