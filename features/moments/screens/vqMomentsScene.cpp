/*
 * Shows the moments feed as a paged list with a header and a bar for unread notices on top, or
 * opens a person's page or a single post instead. Posts go from loadPage through onPageReply into
 * m_cache, and showCachedPosts makes cells from there; m_nShown marks how far the cache has been
 * used. The first onEnter loads page 1, and later ones reload only when a flag or a global param
 * asks for it. While the screen is entered, a scheduled check compares the notice counts and shows
 * or hides the bar.
 */
#include "features/moments/screens/vqMomentsScene.h"

#include "app/public/vqAppClients.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqMomentsNoticeCounts.h"
#include "app/public/vqShellServices.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/moments/cells/vqMomentsCell.h"
#include "features/moments/records/vqMomentsRequests.h"
#include "features/moments/screens/vqMomentsBackground.h"
#include "features/moments/screens/vqMomentsDetail.h"
#include "features/moments/vqMomentsFactories.h"
#include "features/moments/records/vqMomentsViewer.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

using namespace cocos2d;

namespace {

constexpr ccColor3B kWaitText{255, 255, 255};
constexpr ccColor3B kWaitGround{0, 0, 0};
constexpr const char* kNameParam = "_UserNickName_Widget_UserID";
constexpr const char* kImageParam = "_userImage_Widget_UserID";
// The space at the end is part of the name the row is looked up by.
constexpr const char* kBarName = "Panel_information ";

// A post id as a link gives it: a decimal of 1 to 2^31 - 1; anything else (empty, zero, negative, wider)
// names no post.
int PostIdOf(const char* text) {
    if (!text || !*text)
        return 0;
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    // The range check also covers overflow: strtoll returns the largest long long for a number
    // that is too wide, which lies above INT_MAX and gives 0, as 2147483648 does.
    return value > 0 && value <= INT_MAX ? static_cast<int>(value) : 0;
}

void ShowWaiting() {
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitText, kWaitGround);
}

}  // namespace

CCScene* vqMomentsScene::sceneForEntry(const vqAppEntry& entry) {
    return scene(entry.numbers.empty() ? 0 : entry.numbers[0], entry.text.c_str());
}

CCScene* vqMomentsScene::scene(int userId, const char* postId) {
    // A positive user id wins over a post id, and the feed is the last resort: (7, "42") opens the
    // page of user 7, (0, "42") post 42 and (0, "") the feed.
    if (userId > 0) {
        const auto& make = vqMomentsFactories::Get().personPage;
        CCScene* page = make ? make(userId) : nullptr;
        if (!page)
            vqAppEntryFactories::TellNotInThisVersion(GetRscString("@labeltxt_moment_title"));
        return page;
    }
    if (const int post = PostIdOf(postId))
        return vqMomentsDetail::scene(post);
    vqMomentsScene* feed = create();
    return feed ? CEasyScene::SceneHolding(feed) : nullptr;
}

vqMomentsScene* vqMomentsScene::create() {
    auto* screen = new vqMomentsScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

vqMomentsScene::vqMomentsScene() : m_nViewer(vqMomentsViewer::Id()) {
    pageAppId = kAppId;
}

vqMomentsScene::~vqMomentsScene() {
    if (m_pBackground) {
        m_pBackground->Drop();
        m_pBackground->release();
    }
    // Child nodes are let go by the base destructor, after this body has run, so the list must
    // lose its handler here or it could still call into a screen that is half gone.
    if (m_pList)
        m_pList->event.SetHandler(nullptr, nullptr, nullptr);
    if (m_pHeader)
        m_pHeader->release();
    if (m_pUnreadBar)
        m_pUnreadBar->release();
}

bool vqMomentsScene::init() {
    if (!CEasyScene::init())
        return false;
    SetGlobalParam(kNameParam, GlobalParamInt(m_nViewer));
    SetGlobalParam(kImageParam, GlobalParamInt(m_nViewer));
    const bool loaded = LoadLayoutAsControls(vqMomentsTemplates::kLayout);
    // The params are needed only while the layout loads. They are removed before the result is
    // checked, so a failed load leaves none behind for other layouts.
    RemoveGlobalParam(kNameParam);
    RemoveGlobalParam(kImageParam);
    if (!loaded || !bindWidgets()) {
        CCLog("moments: %s lacks its widgets", vqMomentsTemplates::kLayout);
        return false;
    }
    m_cRefresh = 0;
    return true;
}

bool vqMomentsScene::bindWidgets() {
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_content"));
    if (!m_pList || !m_pList->listView || !m_templates.TakeFrom(this, m_pList))
        return false;
    m_pUnreadBar = CLCBase::TakeOut(m_pList->FindRow(kBarName));
    if (!m_pUnreadBar)
        return false;
    m_pUnreadBar->setVisible(true);
    // Kept because showUnreadBar hides the bar by setting its height to 0 and needs the full value
    // to bring it back.
    m_fBarHeight = m_pUnreadBar->getContentSize().height;
    // The header may be a row of the list or a control outside it. A row is taken out and added
    // again at each rebuild, while a control outside stays where the layout put it.
    m_pHeader = m_pList->FindRow("Panel_bj");
    m_bHeaderInList = m_pHeader != nullptr;
    if (m_bHeaderInList)
        m_pHeader = CLCBase::TakeOut(m_pHeader);
    else
        m_pHeader = CLCBase::AsControl(FindControl("Panel_bj"));
    if (!m_pHeader)
        return false;
    // A header from TakeOut already carries a reference; this one gets its own, so the destructor
    // can release either kind the same way.
    if (!m_bHeaderInList)
        m_pHeader->retain();
    m_pHeader->setVisible(true);
    m_pBackground = vqMomentsBackground::create(this, m_pHeader, kAppId);
    // The background is optional: its later uses test for null, and the screen also loads without
    // it.
    if (m_pBackground)
        m_pBackground->retain();
    m_pList->event.SetHandler(this, event_selector(vqMomentsScene::onListEvent), nullptr);
    m_pList->listView->EnableShowPrev(true);
    for (const char* name : {"return", "Button_send_circle_of_friends"}) {
        if (CLCBase* button = CLCBase::AsControl(FindControl(name)))
            button->event.SetHandler(this, event_selector(vqMomentsScene::onButtonEvent), nullptr);
    }
    if (CLCBase* open = m_pUnreadBar->FindByName("Button_new_information"))
        open->event.SetHandler(this, event_selector(vqMomentsScene::onButtonEvent), nullptr);
    bindHeader();
    return true;
}

void vqMomentsScene::bindHeader() {
    for (const char* name : {"Panel_head_portrait", "Panel_10"}) {
        if (CLCBase* panel = m_pHeader->FindByName(name))
            panel->setOpacity(0);
    }
    if (CLCBase* avatar = m_pHeader->FindByName("_userImage"))
        m_pHeader->AddTouchNode(avatar, this, touchnode_selector(vqMomentsScene::onHeaderTouch), false);
    if (CLCBase* change = m_pHeader->FindByName("huanbeijing"))
        change->event.SetHandler(this, event_selector(vqMomentsScene::onButtonEvent), nullptr);
}

void vqMomentsScene::onEnter() {
    CEasyScene::onEnter();
    if (!m_bEntered) {
        m_bEntered = true;
        // A count of 0 builds the list from its header rows alone, which gives the screen
        // something to show until page 1 arrives.
        showCachedPosts(0, 0);
        loadPage(1, false);
        if (m_pBackground)
            m_pBackground->Read();
        RemoveGlobalParam(vqMomentsCell::kDeleteParam);
    } else if (GetGlobalParam(vqMomentsCell::kUpdateParam) == GlobalParamInt(1)) {
        // An update reported by a cell is treated like the 1 a publish screen writes into
        // m_cRefresh, so both lead to the one refresh below. The first entry skips this, as it has
        // just asked for page 1.
        m_cRefresh = 1;
    }
    RemoveGlobalParam(vqMomentsCell::kUpdateParam);
    checkUnread();
    // Pairs with the unschedule in onExit: the check rests while another screen is on top, and the
    // direct call above catches up on return.
    schedule(schedule_selector(vqMomentsScene::checkUnread), kUnreadCheckSeconds);
    if (m_cRefresh) {
        // Cleared before the reload, so one request for a refresh causes one reload and not
        // another at every entry.
        m_cRefresh = 0;
        refresh();
    }
}

void vqMomentsScene::onExit() {
    CEasyScene::onExit();
    unschedule(schedule_selector(vqMomentsScene::checkUnread));
}

bool vqMomentsScene::loadPage(int page, bool quiet) {
    // One page request at a time; onPageReply clears the flag. The reply handler relies on this,
    // because it reads the page number and the first-page mark from members.
    if (m_bBusy)
        return false;
    m_bFirstPage = page == 1;
    if (page == 1)
        m_nTag = 0;
    if (vqMomentsNoticeCounts* counts = GetShellServices().GetMomentsNoticeCounts())
        counts->ClearNewShare();
    if (!vqMomentsRequests::RequestPage(m_nViewer, false, m_nTag, page,
                                        {this, httpresponse_selector(vqMomentsScene::onPageReply), nullptr}))
        return false;
    m_bQuiet = quiet;
    if (!quiet)
        ShowWaiting();
    // The page number moves on only after the request went out, so if it was refused, showNext
    // asks for the same page again.
    m_nPage = page;
    m_bBusy = true;
    return true;
}

void vqMomentsScene::onPageReply(int status, vqHttpResponse* response, void*) {
    // Cleared before any of the early returns, so a failed reply does not block later loads.
    m_bBusy = false;
    CListView* list = m_pList->listView;
    if (status != 200) {
        GetDialogServices().HideWaitingBox();
        list->EnableShowNext(false);
        return;
    }
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, !m_bQuiet);
    std::vector<vqJsonNode*>* data = reply ? reply->getArray("data") : nullptr;
    if (!data) {
        GetDialogServices().HideWaitingBox();
        if (reply)
            list->EnableShowNext(false);
        return;
    }
    const bool firstPage = m_bFirstPage;
    if (firstPage) {
        // The cache is emptied here and not in loadPage, so when a refresh fails the old posts
        // stay on screen.
        m_cache->Clear();
        m_nShown = 0;
        m_bFirstPage = false;
    }
    const int before = static_cast<int>(m_cache->Size());
    // A full page suggests that more will follow; a shorter one is taken as the last and switches
    // off loading further down.
    list->EnableShowNext(data->size() >= static_cast<size_t>(vqMomentsRequests::kPageSize));
    // Later pages count from the newest post page 1 gave, so posts published meanwhile shift nothing.
    if (m_nPage == 1 && !data->empty() && (*data)[0] && (*data)[0]->getObject())
        m_nTag = (*data)[0]->getObject()->getInt("sns_id", 0);
    m_cache->AppendReply(reply);
    // Counted from the cache rather than from the reply, so entries that AppendReply did not take
    // are not expected as rows.
    const int added = static_cast<int>(m_cache->Size()) - before;
    const CCPoint offset = list->getContentOffset();
    const float height = list->getContainer()->getContentSize().height;
    // An empty first page still rebuilds the list, otherwise rows of the posts just dropped from
    // the cache would remain.
    if (added > 0)
        showCachedPosts(before, std::min(added, vqMomentsRequests::kPageSize));
    else if (firstPage)
        showCachedPosts(0, 0);
    if (before == 0) {
        list->ScrollToBeginning(false);
    } else {
        // Keeps the visible posts in place when rows are added below. If the container grows from
        // 1000 to 1600 and the offset was -200, it becomes -200 - 600 = -800; without this the
        // view would jump by the added height.
        const float grown = list->getContainer()->getContentSize().height - height;
        list->setContentOffset(CCPoint(offset.x, offset.y - grown), false);
    }
    GetDialogServices().HideWaitingBox();
}

void vqMomentsScene::showCachedPosts(int start, int count) {
    CListView* list = m_pList->listView;
    bool rebuilt = false;
    // Starting at 0 means a rebuild from the header down; any other start appends to the rows that
    // are there.
    if (start == 0) {
        m_pList->RemoveAll();
        addHeaderRows();
        rebuilt = true;
    }
    const std::vector<vqMomentsPostCache::Item>& items = m_cache->Items();
    int index = start;
    int made = 0;
    // An item may yield no cell. The index then moves on while made does not, so the gap is filled
    // from later items: for a count of 3 with the second item left out, four items are used up.
    while (index < static_cast<int>(items.size()) && made < count) {
        const vqMomentsPostCache::Item& item = items[static_cast<size_t>(index++)];
        if (vqMomentsCell* cell = m_templates.AddCell(item, m_cache, m_pList, this, true)) {
            cell->SetFeed(true);
            cell->onDeleted = [this](int) {
                // The cache lost one item: the next one to show moves up with it.
                m_nShown = std::max(0, m_nShown - 1);
            };
            ++made;
        }
    }
    // Counts the cache items passed, including those that gave no cell, so the next call does not
    // try them again.
    m_nShown = index;
    if (rebuilt || made > 0)
        list->Reload();
}

// Called after RemoveAll. Header and bar survive that because this screen holds its own references
// to them.
void vqMomentsScene::addHeaderRows() {
    CListView* list = m_pList->listView;
    if (m_bHeaderInList)
        list->AddNode(m_pHeader);
    list->AddNode(m_pUnreadBar);
    // Applies the last known state to the bar again, so a hidden one takes no room after a rebuild
    // either.
    showUnreadBar(m_bBarShown);
}

void vqMomentsScene::showNext() {
    const int cached = static_cast<int>(m_cache->Size());
    // Posts that are cached but not shown yet come first and need no request; the server is asked
    // only when the cache is used up.
    if (m_nShown < cached) {
        showCachedPosts(m_nShown, std::min(cached - m_nShown, vqMomentsRequests::kPageSize));
        ++m_nPage;
        return;
    }
    loadPage(m_nPage + 1, true);
}

void vqMomentsScene::refresh() {
    loadPage(1, false);
    // An earlier short page may have switched this off; after a refresh there can be more pages
    // again.
    m_pList->listView->EnableShowNext(true);
}

int vqMomentsScene::UnreadTotal() const {
    vqMomentsNoticeCounts* counts = GetShellServices().GetMomentsNoticeCounts();
    return counts ? counts->GetLikeCount() + counts->GetCommentCount() + counts->GetReplyCount() : 0;
}

void vqMomentsScene::checkUnread(float) {
    const int total = UnreadTotal();
    const int last = m_nLastTotal;
    // Stored before the request because onUnreadReply prints this number in the bar.
    m_nLastTotal = total;
    // Asks the server when the total grew, or when there is something unread and no bar yet. Going
    // from 2 to 3 asks; staying at 3 with the bar shown does nothing; 0 with the bar shown hides
    // it.
    if (total > last || (total > 0 && !m_bBarShown)) {
        CVQHttpClient* client = vqApp::GetApiClient();
        // One entry is enough: the bar needs only the newest sender for its picture, while the
        // number comes from the local counts.
        const std::string url = std::string(kUnreadPath) + "?user_id=" + std::to_string(m_nViewer) +
                                "&page=1&page_size=1";
        if (client)
            client->Request(url.c_str(), this, httpresponse_selector(vqMomentsScene::onUnreadReply), nullptr);
    } else if (total == 0 && m_bBarShown) {
        hideUnreadBar();
    }
}

void vqMomentsScene::onUnreadReply(int status, vqHttpResponse* response, void*) {
    // A failed check keeps the counts: the next one asks again, and no box covers the screen for it.
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    if (!reply || NormalizeReplyResult(reply) != 0)
        return;
    std::vector<vqJsonNode*>* data = reply->getArray("data");
    vqJson* newest = data && !data->empty() && (*data)[0] ? (*data)[0]->getObject() : nullptr;
    const int sender = newest ? newest->getInt("from_user_id", 0) : 0;
    // Without a sender the server has no notice to show, so the local counts are cleared;
    // otherwise each check would find the old total and ask again.
    if (sender < 1) {
        if (vqMomentsNoticeCounts* counts = GetShellServices().GetMomentsNoticeCounts())
            counts->ClearInteractions();
        m_nLastTotal = 0;
        return;
    }
    if (auto* avatar = FindChildAs<CLCImage>(m_pUnreadBar, "_userImage"))
        avatar->SetUserLogo(sender, false);
    if (auto* text = FindChildAs<CLCText>(m_pUnreadBar, "Label_24")) {
        char line[256];
        // The format comes from the string table, so its text must take exactly one int. snprintf
        // cuts a line that does not fit the buffer.
        std::snprintf(line, sizeof(line), GetRscString("@moment_unread_message"), m_nLastTotal);
        text->SetText(line);
    }
    showUnreadBar(true);
}

void vqMomentsScene::showUnreadBar(bool shown) {
    m_bBarShown = shown;
    m_pUnreadBar->setVisible(shown);
    // Hiding alone would leave an empty gap, as the row keeps its place in the list; with height 0
    // and a new layout the posts move up.
    m_pUnreadBar->setContentSize(CCSize(m_pUnreadBar->getContentSize().width, shown ? m_fBarHeight : 0));
    m_pList->listView->Relayout(0);
}

void vqMomentsScene::hideUnreadBar() {
    showUnreadBar(false);
    if (vqMomentsNoticeCounts* counts = GetShellServices().GetMomentsNoticeCounts())
        counts->ClearInteractions();
    m_nLastTotal = 0;
}

void vqMomentsScene::onNewInformation() {
    // Read before the counts are cleared, because the notification list is given this number.
    const int count = UnreadTotal();
    if (vqMomentsNoticeCounts* counts = GetShellServices().GetMomentsNoticeCounts())
        counts->ClearInteractions();
    // The bar is still shown at this point. The next checkUnread, at the latest on return to this
    // screen, finds a total of 0 and hides it.
    m_nLastTotal = 0;
    const auto& make = vqMomentsFactories::Get().notificationList;
    vqAppEntryFactories::PushOrTell(make ? make(count) : nullptr, GetRscString("@labeltxt_moment_title"));
}

void vqMomentsScene::onPublish() {
    const auto& make = vqMomentsFactories::Get().publishScreen;
    // The publish screen gets the address of m_cRefresh, and onEnter reads it after the return.
    // The feed must therefore stay alive while that screen is open.
    vqAppEntryFactories::PushOrTell(make ? make(&m_cRefresh) : nullptr, GetRscString("@labeltxt_moment_title"));
}

bool vqMomentsScene::onListEvent(int id, void*, void*, void*) {
    if (id == CListView::kShowPrev)
        refresh();
    else if (id == CListView::kShowNext)
        showNext();
    else if (id == CListView::kDoubleTap && m_pList->GetCellCount() > 0)
        m_pList->listView->ScrollToBeginning(true);
    else
        return false;
    // True is returned only for events handled above; a double tap on an empty list counts as not
    // handled.
    return true;
}

bool vqMomentsScene::onButtonEvent(int id, void* sender, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    CLCBase* control = CLCBase::AsControl(static_cast<CCObject*>(sender));
    const std::string name = control ? control->name : "";
    if (name == "return")
        keyBackClicked();
    else if (name == "Button_send_circle_of_friends")
        onPublish();
    else if (name == "Button_new_information")
        onNewInformation();
    else if (name == "huanbeijing" && m_pBackground)
        m_pBackground->ShowChoices();
    else
        return false;
    return true;
}

void vqMomentsScene::onHeaderTouch(CCNode*, int phase) {
    if (phase != 2)
        return;
    const auto& make = vqMomentsFactories::Get().personPage;
    vqAppEntryFactories::PushOrTell(make ? make(m_nViewer) : nullptr, GetRscString("@labeltxt_moment_title"));
}

void vqMomentsScene::keyBackClicked() {
    // An open background pop-up takes the key press for itself; the scene is popped only when
    // there was nothing to close.
    if (!m_pBackground || !m_pBackground->ClosePopup())
        CCDirector::sharedDirector()->popScene();
}

void vqMomentsScene::GetClipSize(CCSize* out) {
    *out = m_pBackground ? m_pBackground->ClipSize() : CCSize(0, 0);
}

float vqMomentsScene::GetClipAspectRatio() {
    // Without a background the ratio falls back to 1, a square.
    return m_pBackground ? m_pBackground->ClipAspectRatio() : 1;
}

bool vqMomentsScene::SaveReturnedImage(int result, void* image, void*, void*) {
    // Any result other than 1 is reported as handled without saving. With 1, false comes back when
    // there is no background or when it could not save the image.
    if (result != 1)
        return true;
    return m_pBackground && m_pBackground->SavePicked(image);
}
