#include "features/moments/screens/vqMomentsPersonPage.h"

#include "app/public/vqAppClients.h"
#include "app/public/vqKeyValueStore.h"
#include "app/public/vqMomentsNoticeCounts.h"
#include "app/public/vqShellServices.h"
#include "base/vqDateTime.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/moments/cells/vqMomentsCell.h"
#include "features/moments/public/vqMomentsPersonPageScene.h"
#include "features/moments/records/vqMomentsRequests.h"
#include "features/moments/records/vqMomentsViewer.h"
#include "features/moments/screens/vqMomentsDetail.h"
#include "features/moments/screens/vqMomentsMessage.h"
#include "features/moments/screens/vqMomentsPublish.h"
#include "features/moments/screens/vqMomentsTemplates.h"
#include "features/moments/screens/vqMomentsToolbar.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqPersonInfoServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr ccColor3B kWaitText{255, 255, 255};
constexpr ccColor3B kWaitGround{0, 0, 0};
constexpr int kPageSize = vqMomentsRequests::kPageSize;
constexpr const char* kTemplateNames[] = {"Panel_ signature", "Panel_one", "Panel_character", "Panel_two",
                                          "Panel_three"};

void ShowWaiting() {
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitText, kWaitGround);
}

void Push(CCScene* scene) {
    if (scene)
        CCDirector::sharedDirector()->pushScene(scene);
}

}  // namespace

vqMomentsPersonPage* vqMomentsPersonPage::create() {
    auto* screen = new vqMomentsPersonPage();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqMomentsPersonPage::scene(int userId) {
    // The header's and title's name and avatar show the person.
    vqMomentsPersonPage* screen = vqMomentsTemplates::WithUser(userId, [] { return create(); });
    if (!screen)
        return nullptr;
    screen->SetPerson(userId);
    return CEasyScene::SceneHolding(screen);
}

CCScene* vqMomentsPersonPageScene(int userId) {
    return vqMomentsPersonPage::scene(userId);
}

vqMomentsPersonPage::~vqMomentsPersonPage() {
    vqApp::CancelRequestsOf(this);
    for (CLCBase* kept : {m_pHeader, m_pSignRow, m_pPublishRow}) {
        if (kept)
            kept->release();
    }
    for (auto& [name, panel] : m_templates)
        panel->release();
}

bool vqMomentsPersonPage::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    if (!bindWidgets()) {
        CCLog("moments: %s lacks its widgets", kLayout);
        return false;
    }
    return true;
}

bool vqMomentsPersonPage::bindWidgets() {
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_20"));
    if (!m_pList || !m_pList->listView)
        return false;
    CLCBase* header = m_pList->FindRow("Panel_information");
    m_bHeaderInList = header != nullptr;
    m_pHeader = m_bHeaderInList ? CLCBase::TakeOut(header) : CLCBase::AsControl(FindControl("Panel_information"));
    if (!m_pHeader)
        return false;
    if (!m_bHeaderInList)
        m_pHeader->retain();
    m_pHeader->setVisible(true);
    for (const char* name : kTemplateNames) {
        CLCBase* found = m_pList->FindRow(name);
        if (!found)
            found = CLCBase::AsControl(FindControl(name));
        if (CLCBase* panel = CLCBase::TakeOut(found)) {
            panel->setPosition(CCPointZero);
            m_templates[name] = panel;
        }
    }
    if (m_templates.size() != std::size(kTemplateNames))
        return false;
    m_pSignRow = CLCBase::Clone(m_templates["Panel_ signature"]);
    m_pPublishRow = CLCBase::Clone(m_templates["Panel_one"]);
    m_pMore = CLCBase::AsControl(FindControl("Button_more"));
    CLCBase* back = CLCBase::AsControl(FindControl("send_circle_of_friends"));
    if (!m_pSignRow || !m_pPublishRow || !m_pMore || !back)
        return false;
    for (CLCBase* row : {m_pSignRow, m_pPublishRow}) {
        row->retain();
        row->setVisible(true);
    }
    for (CLCBase* button : {m_pMore, back, m_pPublishRow->FindByName("Button_published")}) {
        if (button)
            button->event.SetHandler(this, event_selector(vqMomentsPersonPage::onButtonEvent), nullptr);
    }
    for (const char* name : {"Panel_head_portrait", "Panel_10"}) {
        if (CLCBase* panel = m_pHeader->FindByName(name))
            panel->setOpacity(0);
    }
    if (CLCBase* avatar = m_pHeader->FindByName("_userImage"))
        m_pHeader->AddTouchNode(avatar, this, touchnode_selector(vqMomentsPersonPage::onAvatarTouch), false);
    m_pList->event.SetHandler(this, event_selector(vqMomentsPersonPage::onListEvent), nullptr);
    m_pList->listView->EnableShowPrev(true);
    return true;
}

bool vqMomentsPersonPage::isOwnPage() const {
    return m_nPerson != 0 && m_nPerson == vqMomentsViewer::Id();
}

void vqMomentsPersonPage::onEnter() {
    CEasyScene::onEnter();
    m_pMore->setVisible(isOwnPage());
    if (!m_bEntered) {
        m_bEntered = true;
        showCachedPosts(0, 0);
        vqApp::GetServerValue(vqKeyValueStore::LobbyLogoKey(static_cast<unsigned>(m_nPerson), 2).c_str(), this,
                              kvcallback_selector(vqMomentsPersonPage::onBackgroundValue), nullptr);
        RemoveGlobalParam(vqMomentsCell::kDeleteParam);
        RemoveGlobalParam(vqMomentsCell::kUpdateParam);
        if (CVQHttpClient* client = vqApp::GetApiClient())
            client->Request(("/rest/userinfo/full/" + std::to_string(m_nPerson)).c_str(), this,
                            httpresponse_selector(vqMomentsPersonPage::onSignReply), nullptr);
        loadPage(1, m_pList->GetCellCount() > 1);
        if (isOwnPage())
            SetChildText(CLCBase::AsControl(FindControl("top_menu")), "_UserNickName",
                         GetRscString("@moment_PersonPage_Name"));
        return;
    }
    const auto deleted = static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam(vqMomentsCell::kDeleteParam)));
    if (deleted > 0)
        removePost(deleted);
    RemoveGlobalParam(vqMomentsCell::kDeleteParam);
    // The parameter stays for the feed under this page.
    if (GetGlobalParam(vqMomentsCell::kUpdateParam) == GlobalParamInt(1))
        m_cRefresh = 1;
    if (m_cRefresh) {
        m_cRefresh = 0;
        loadPage(1, false);
        SetGlobalParam(vqMomentsCell::kUpdateParam, GlobalParamInt(1));
    }
}

void vqMomentsPersonPage::keyBackClicked() {
    if (m_morePopup.Close())
        return;
    CCDirector* director = CCDirector::sharedDirector();
    if (director->getRunningScene() == getParent())
        director->popScene();
}

bool vqMomentsPersonPage::loadPage(int page, bool quiet) {
    if (m_bBusy)
        return false;
    m_bFirstPage = page == 1;
    if (page == 1)
        m_nTag = 0;
    if (!vqMomentsRequests::RequestPage(m_nPerson, true, m_nTag, page,
                                        {this, httpresponse_selector(vqMomentsPersonPage::onPageReply), nullptr}))
        return false;
    m_bQuiet = quiet;
    if (!quiet)
        ShowWaiting();
    m_nPage = page;
    m_bBusy = true;
    return true;
}

void vqMomentsPersonPage::refresh() {
    m_pList->listView->EnableShowNext(true);
    loadPage(1, false);
}

void vqMomentsPersonPage::onPageReply(int status, vqHttpResponse* response, void*) {
    m_bBusy = false;
    CListView* list = m_pList->listView;
    vqJson* reply = status == 200 ? ParseHttpJson(status, response, 0, 0, 0, !m_bQuiet) : nullptr;
    std::vector<vqJsonNode*>* data = reply ? reply->getArray("data") : nullptr;
    if (!data) {
        if (reply) {
            list->EnableShowNext(false);
            if (m_nPage == 1) {
                m_cache->Clear();
                showCachedPosts(0, 0);
            }
        }
        GetDialogServices().HideWaitingBox();
        return;
    }
    const bool firstPage = m_bFirstPage;
    if (firstPage) {
        m_cache->Clear();
        m_nShown = 0;
        m_nLastTime = 0;
        m_bFirstPage = false;
    }
    list->EnableShowNext(data->size() >= static_cast<size_t>(kPageSize));
    if (m_nPage == 1 && !data->empty() && (*data)[0] && (*data)[0]->getObject())
        m_nTag = (*data)[0]->getObject()->getInt("sns_id", 0);
    const int before = static_cast<int>(m_cache->Size());
    m_cache->AppendReply(reply);
    markDays(before);
    const int added = static_cast<int>(m_cache->Size()) - before;
    const float oldHeight = list->getContainer()->getContentSize().height;
    const float oldY = list->getContentOffset().y;
    if (added > 0 || firstPage)
        showCachedPosts(firstPage ? 0 : before, std::min(added, kMostCellsPerReply));
    if (!firstPage && added > 0) {
        // Later pages keep what was in view where it was, as far as the content reaches.
        const float height = list->getContainer()->getContentSize().height;
        const float view = list->getViewSize().height;
        float y = oldY - (height - oldHeight);
        if (-y > height - view)
            y = view - height;
        list->setContentOffset(CCPoint(list->getContentOffset().x, y), false);
    }
    GetDialogServices().HideWaitingBox();
}

// Only the first post of a day carries "NewDay" 1; the first after a reload of page 1 always does.
void vqMomentsPersonPage::markDays(int from) {
    const std::vector<vqMomentsPostCache::Item>& items = m_cache->Items();
    for (size_t i = static_cast<size_t>(from); i < items.size(); ++i) {
        const int64_t time = items[i]->getInt64("timestamp", 0);
        items[i]->setInt("NewDay", m_nLastTime == 0 || !vq_is_same_day(time, m_nLastTime) ? 1 : 0);
        m_nLastTime = time;
    }
}

void vqMomentsPersonPage::showCachedPosts(int start, int count) {
    CListView* list = m_pList->listView;
    if (start == 0) {
        m_pList->RemoveAll();
        addHeaderRows();
    }
    const std::vector<vqMomentsPostCache::Item>& items = m_cache->Items();
    int index = start;
    int made = 0;
    while (index < static_cast<int>(items.size()) && made < count) {
        if (makeCell(items[static_cast<size_t>(index++)]))
            ++made;
    }
    m_nShown = index;
    list->Reload();
}

void vqMomentsPersonPage::addHeaderRows() {
    CListView* list = m_pList->listView;
    m_nHeaderRows = 0;
    if (m_bHeaderInList) {
        list->AddNode(m_pHeader);
        list->AddNode(m_pSignRow);
        m_nHeaderRows = 2;
    }
    if (isOwnPage()) {
        list->AddNode(m_pPublishRow);
        ++m_nHeaderRows;
    }
}

vqMomentsCell* vqMomentsPersonPage::makeCell(const vqMomentsPostCache::Item& item) {
    const char* chosen = nullptr;
    if (std::vector<vqJsonNode*>* objects = item ? item->getArray("object") : nullptr) {
        for (vqJsonNode* node : *objects) {
            const int type = node && node->getObject() ? node->getObject()->getInt("type", 0) : 0;
            chosen = type == vqMomentsPost::kText       ? "Panel_character"
                     : type == vqMomentsPost::kPictures ? "Panel_two"
                     : type == vqMomentsPost::kLink     ? "Panel_three"
                                                        : chosen;
        }
    }
    CLCBase* content = chosen ? CLCBase::Clone(m_templates[chosen]) : nullptr;
    if (!content)
        return nullptr;
    vqMomentsCellArgs args;
    args.item = item;
    args.cache = m_cache;
    args.content = content;
    args.list = m_pList->listView;
    args.owner = this;
    args.mode = vqMomentsCell::kTimelineMode;
    vqMomentsCell* cell = vqMomentsCell::create(args);
    if (!cell)
        return nullptr;
    cell->onOpenPost = [this](const vqMomentsPostCache::Item& post) { openPost(post); };
    cell->makePictureBar = [this](const vqMomentsPostCache::Item& post) -> CCNode* {
        vqMomentsToolbar* bar = vqMomentsToolbar::create(post, m_cache);
        if (bar)
            bar->updateCounts();
        return bar;
    };
    m_pList->listView->AddNode(cell);
    return cell;
}

void vqMomentsPersonPage::showNext() {
    const int cached = static_cast<int>(m_cache->Size());
    if (m_nShown < cached) {
        showCachedPosts(m_nShown, std::min(cached - m_nShown, kPageSize));
        return;
    }
    loadPage(m_nPage + 1, true);
}

void vqMomentsPersonPage::openPost(const vqMomentsPostCache::Item& item) {
    CCLog("Click Cell");
    vqMomentsDetail* detail = vqMomentsDetail::create();
    if (!detail)
        return;
    detail->SetPost(item, m_cache);
    Push(CEasyScene::SceneHolding(detail));
}

void vqMomentsPersonPage::removePost(int postId) {
    CListView* list = m_pList->listView;
    bool removed = false;
    for (int i = list->GetCellCount() - 1; i >= 0; --i) {
        auto* cell = dynamic_cast<vqMomentsCell*>(list->GetNodeAt(i));
        if (cell && cell->GetPostId() == postId) {
            list->RemoveNode(cell);
            removed = true;
        }
    }
    if (m_cache->Remove(postId))
        m_nShown = std::max(0, m_nShown - 1);
    if (removed)
        list->Reload();
}

void vqMomentsPersonPage::onSignReply(int status, vqHttpResponse* response, void*) {
    m_bSignAnswered = true;
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    if (!reply || NormalizeReplyResult(reply) != 0) {
        showSignature("");
        return;
    }
    std::vector<vqJsonNode*>* info = reply->getArray("uig");
    // Only one user's information names the signature; anything else leaves the label as it is.
    if (!info || info->size() != 1 || !(*info)[0] || !(*info)[0]->getObject())
        return;
    showSignature((*info)[0]->getObject()->getString("sign", ""));
}

void vqMomentsPersonPage::showSignature(const std::string& sign) {
    auto* label = FindChildAs<CLCText>(m_pSignRow, "Label_26");
    if (!label)
        return;
    label->SetOverflowEllipsis(true, "..");
    label->SetText(sign.empty() ? GetRscString("@default_sign") : sign.c_str());
}

void vqMomentsPersonPage::onBackgroundValue(int result, void*, const char* text) {
    if (result != 0 || !text || !*text)
        return;
    if (auto* image = FindChildAs<CLCImage>(m_pHeader, "Image_background"))
        image->SetImageURL(text);
}

bool vqMomentsPersonPage::onListEvent(int id, void*, void*, void*) {
    if (id == CListView::kShowPrev)
        refresh();
    else if (id == CListView::kShowNext)
        showNext();
    else if (id == CListView::kDoubleTap && m_pList->GetCellCount() > 0)
        m_pList->listView->ScrollToBeginning(true);
    else
        return id == CListView::kRowTapped;
    return true;
}

bool vqMomentsPersonPage::onButtonEvent(int id, void* sender, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    const std::string name = vqMomentsPopup::NameOf(sender);
    if (name == "Button_more")
        openMore();
    else if (name == "Button_published")
        onPublish();
    else if (name == "Button_information")
        openHistory();
    else if (name == "Button_cancel")
        m_morePopup.Close();
    else
        keyBackClicked();
    return true;
}

void vqMomentsPersonPage::openMore() {
    m_morePopup.Open(this, kMoreLayout, {"Button_information", "Button_cancel"}, this,
                     event_selector(vqMomentsPersonPage::onButtonEvent));
}

void vqMomentsPersonPage::openHistory() {
    m_morePopup.Close();
    if (vqMomentsNoticeCounts* counts = GetShellServices().GetMomentsNoticeCounts())
        counts->ClearInteractions();
    Push(vqMomentsMessage::scene(0));
}

void vqMomentsPersonPage::onPublish() {
    Push(vqMomentsPublish::scene(&m_cRefresh));
}

void vqMomentsPersonPage::onAvatarTouch(CCNode*, int phase) {
    if (phase == 2)
        GetPersonInfoServices().OpenPersonInfo(m_nPerson);
}
