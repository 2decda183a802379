/*
 * Shows one author's published and recommended articles under two tabs, with the author's picture
 * and name above. m_nState holds the chosen tab and decides which list PageRequest asks for and
 * how OnPageReply reads the answer. The first entry asks for the recommended count, and its reply
 * starts the first page of the published list. The author's label picture is requested separately
 * and may come before or after the cells, so both onUserLabels and DecorateCell apply it.
 * Switching tabs sets the state first and then loads the list again.
 */
#include "features/news/vqNewsVqzoPersonalPageScene.h"

#include "features/news/public/vqNewsAuthorPage.h"

#include "app/public/vqContentReferences.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/news/vqNewsScreenServices.h"
#include "features/news/vqNewsScreens.h"
#include "features/news/vqNewsUserLabels.h"
#include "features/news/vqNewsVqzoHomeScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqPersonInfoServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

using namespace cocos2d;
using Scene = vqNewsVqzoPersonalPageScene;

namespace {

constexpr ccColor3B kSelectedTab = {254, 101, 83};
constexpr ccColor3B kOtherTab = {0, 0, 0};

// Gives null for a missing node or one of another kind, so callers need a single check.
vqJson* objectOf(vqJsonNode* node) {
    return node && node->kind == vqJsonNode::kObject ? node->value.object : nullptr;
}

void ColourTab(CLCCheckButton* tab, const ccColor3B& colour) {
    for (const char* name : {"Label_120", "Label_121"})
        if (auto* label = FindChildAs<CLCText>(tab, name))
            label->SetTextColor(colour);
}

}  // namespace

// Lets callers open the page through the public header, without knowing the scene class.
CCScene* vqNewsAuthorPage(int userId) {
    return Scene::scene(userId);
}

CCScene* Scene::scene(int userId) {
    auto* screen = new vqNewsVqzoPersonalPageScene(userId);
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return vqNewsScreens::InScene(screen);
}

bool Scene::init() {
    if (!vqNewsArticleListScene::init())
        return false;
    CCNode* header = FindControl("Panel_81");
    CCNode* tabs = FindControl("Panel_22");
    m_pPublished = dynamic_cast<CLCCheckButton*>(FindControl("CheckBox_shz"));
    m_pRecommended = dynamic_cast<CLCCheckButton*>(FindControl("CheckBox_shz_0"));
    // The header and both tabs are required, since the code below uses them unchecked; the titles
    // and texts are optional.
    if (!header || !tabs || !m_pPublished || !m_pRecommended)
        return false;
    header->setVisible(true);
    tabs->setVisible(true);
    // The list starts below the tabs.
    const CCSize view = List()->GetViewSize();
    // The list's height runs from its own position up to the tabs: tabs at y = 900 and a list at y
    // = 100 leave 800.
    List()->SetViewSize(CCSize(view.width, tabs->getPositionY() - List()->getPositionY()));
    if (auto* title = dynamic_cast<CLCText*>(FindControl("Label_6"))) {
        title->SetText(GetRscString("@news_personal_news_list", ""));
        title->setPositionX((getContentSize().width - title->getContentSize().width) / 2);
    }
    // Both tabs share one handler, which tells them apart by the sender. The page marks the chosen
    // one itself, in SelectTab.
    for (CLCCheckButton* tab : {m_pPublished, m_pRecommended}) {
        tab->manualCheck = true;
        tab->event.SetHandler(this, event_selector(Scene::OnTab), nullptr);
    }
    // The "0" also serves as a mark: OnPageReply fills in the published count only while the label
    // still reads "0".
    ShowCount(m_pPublished, 0);
    // The empty list says so below the header and the tabs.
    const float shift = header->getContentSize().height + tabs->getContentSize().height;
    for (const char* name : {"Image_11_0", "Label_13_0"})
        if (CCNode* node = FindControl(name))
            node->setPositionY(node->getPositionY() - shift);
    if (auto* empty = dynamic_cast<CLCText*>(FindControl("Label_13_0")))
        empty->SetText(GetRscString("@news_no_news", ""));
    // Sets the state before any page is requested, as PageRequest depends on it.
    SelectTab(kPublished);
    List()->listView->EnableShowPrev(true);
    return true;
}

void Scene::onEnter() {
    // Read before the base onEnter runs. Later entries stop after the base's part, so coming back
    // from an article does not request the header, labels and counts again.
    const bool first = IsFirstEnter();
    vqNewsArticleListScene::onEnter();
    if (!first)
        return;
    CLCBase* header = CLCBase::AsControl(FindControl("Panel_81"));
    if (auto* avatar = FindChildAs<CLCImage>(header, "Image_40"))
        avatar->SetUserLogo(m_nAuthor, false);
    if (auto* name = FindChildAs<CLCText>(header, "Label_41"))
        name->SetNickName(m_nAuthor, false, "%s");
    if (header)
        header->AddTouchNode(header, this, touchnode_selector(Scene::onHeaderTouched), false);
    // Runs beside the list requests and does not hold them up.
    vqNewsUserLabels::Request(vqNewsVqzoHomeScene::kAppId, m_nAuthor, this,
                              static_cast<SEL_HttpResponse>(&Scene::onUserLabels), nullptr);
    requestRecommendedCount();
}

// The recommended count comes first; the published list follows whatever it says.
void Scene::requestRecommendedCount() {
    // Only the reply's total is wanted, so a single entry is asked for.
    const bool sent =
        vqNewsRequest(vqNewsPaths::kDetail, "GetBeRecommendList")
            .Number("userid", m_nAuthor)
            .Number("begin", 0)
            .Number("count", 1)
            .Send(this, static_cast<SEL_HttpResponse>(&Scene::onRecommendedCountReply), nullptr);
    if (sent)
        vqNewsScreens::ShowWaiting();
    else
        RequestPage(0);
}

void Scene::onRecommendedCountReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    // Requested before the reply is checked, so a failed count does not keep the list from
    // loading.
    RequestPage(0);
    if (reply)
        ShowCount(m_pRecommended, reply->getInt64("total", 0));
}

vqNewsRequest Scene::PageRequest(int page) {
    vqNewsRequest request(vqNewsPaths::kDetail,
                          m_nState == kPublished ? "GetPublishList" : "GetBeRecommendList");
    request.Number("userid", m_nAuthor);
    // Only the published list takes a state, and kPublished serves both as the tab's value and as
    // the one sent.
    if (m_nState == kPublished)
        request.Number("state", kPublished);
    request.Number("begin", page * kPageSize).Number("count", kPageSize);
    return request;
}

bool Scene::WaitsOnPage(int page) const {
    // True for the first page, and for later published pages while nothing is held, as when the
    // pages before brought no ids.
    return page == 0 || (m_nState == kPublished && Empty());
}

// Pulling the list down asks the first page again; only articles not held yet are added.
void Scene::OnPulledPastTop() {
    RequestPage(0);
}

// Without its first page the author's list says there is no news instead of showing an empty list.
void Scene::OnPageFailed(int page) {
    // A later page that fails leaves the articles already shown as they are.
    if (page != 0)
        return;
    ShowPlaceholders(true);
    List()->setVisible(false);
}

void Scene::OnPageReply(vqJson* reply, int page) {
    // Undoes the hiding in OnPageFailed once a page does arrive.
    List()->setVisible(true);
    const int64_t total = reply->getInt64("total", 0);
    // The published count is the first one heard.
    if (auto* count = FindChildAs<CLCText>(m_pPublished, "Label_121");
        m_nState == kPublished && count && count->text == "0")
        ShowCount(m_pPublished, total);
    // Articles already held count as content even if this reply's total is 0, so the placeholders
    // don't cover them.
    const bool any = total > 0 || !Empty();
    SetPages(any ? page : 0, any ? total : 0);
    ShowPlaceholders(!any);
    const std::vector<vqJsonNode*>* data = reply->getArray("data");
    // A page without its ids is stepped over, but a service that keeps sending none is not followed
    // page after page up to what its total claims.
    m_nSkipped = data ? 0 : m_nSkipped + 1;
    if (!data) {
        // SetPages above must come first, as HasNextPage relies on it. The count of skipped pages
        // restarts with each page that has data: with a limit of 3, three such pages in a row are
        // stepped over and the fourth ends the search.
        if (HasNextPage() && m_nSkipped <= kMaxSkippedPages)
            RequestPage(page + 1);
        return;
    }
    std::vector<Listed> listed;
    // The published list holds plain id strings, the recommended one objects with an
    // "informationid". Entries of the wrong kind for the current tab are left out.
    for (vqJsonNode* node : *data) {
        if (m_nState == kPublished && node && node->kind == vqJsonNode::kString && node->text)
            listed.push_back({node->text, 0});
        else if (vqJson* entry = m_nState != kPublished ? objectOf(node) : nullptr)
            listed.push_back({entry->getString("informationid", ""), 0});
    }
    RequestArticles(listed);
}

int64_t Scene::OrderOf(const vqNewsArticle& article, int64_t) const {
    return article.updatetime;
}

void Scene::DecorateCell(const vqNewsArticle&, CLCBase* cell) {
    // Empty until onUserLabels has a picture; cells built before that are updated there.
    if (!m_labelPicture.empty())
        vqNewsUserLabels::Show(cell, m_labelPicture);
}

const char* Scene::DeletedPanelKey(const vqNewsArticle& article) const {
    return article.deletestate == vqNewsArticle::kDeleted ? "@msg_news_have_delete" : nullptr;
}

// Within the portal the article opens with its text; from outside it, as the portal's shared content.
void Scene::OnCellTapped(Held& held, const CCPoint&) {
    // A deleted article stays in the list but gives only a notice when tapped.
    if (held.article.deletestate >= vqNewsArticle::kDeleted) {
        vqNewsScreens::ShowNotice("@msg_news_have_delete");
        return;
    }
    if (vqNewsVqzoHomeScene::Registered())
        AskText(held.article.informationid);
    else
        vqContentReferences::OpenContentReference(vqNewsVqzoHomeScene::kAppId, held.article.informationid,
                                                  vqUriOrigin::Program);
}

void Scene::OpenWithText(Held& held) {
    vqNewsScreens::PushOrTell(GetNewsScreenServices().CreateDetailsToRead(held.article));
}

void Scene::onUserLabels(int status, vqHttpResponse* response, void*) {
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, false);
    // Keeps only this author's entries that have a picture; if there are several, the last one
    // wins.
    for (const vqNewsUserLabels::Entry& entry : vqNewsUserLabels::Parse(reply))
        if (entry.userId == m_nAuthor && !entry.picture.empty())
            m_labelPicture = entry.picture;
    if (m_labelPicture.empty())
        return;
    // Covers the cells that already exist; later ones get the picture in DecorateCell.
    for (CLCBase* cell : Cells())
        vqNewsUserLabels::Show(cell, m_labelPicture);
}

void Scene::onHeaderTouched(CCNode*, int phase) {
    // Other touch phases are ignored, so the author's info opens only on a completed tap.
    if (phase == kTouchNodeTapped)
        GetPersonInfoServices().OpenPersonInfo(m_nAuthor);
}

bool Scene::OnTab(int id, void* p1, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    // p1 is the tab that sent the event; anything but the recommended tab counts as published.
    const int state = p1 == m_pRecommended ? kRecommended : kPublished;
    // A click on the current tab is handled but loads nothing.
    if (state == m_nState)
        return true;
    // The state must change before Reload, or the new requests would still ask for the old tab's
    // list.
    SelectTab(state);
    Reload();
    return true;
}

void Scene::SelectTab(int state) {
    m_nState = state;
    ColourTab(m_pPublished, state == kPublished ? kSelectedTab : kOtherTab);
    ColourTab(m_pRecommended, state == kRecommended ? kSelectedTab : kOtherTab);
}

// Writes "Label_121", the same label OnPageReply reads back to see whether a published count has
// been set.
void Scene::ShowCount(CLCCheckButton* tab, int64_t count) {
    if (auto* label = FindChildAs<CLCText>(tab, "Label_121"))
        label->SetText(std::to_string(count).c_str());
}
