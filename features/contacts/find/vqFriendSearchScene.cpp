/*
 * Searches the platform for groups and users by one text and lets the user add what was found. A
 * search asks for the groups first, and their reply, good or failed, starts the request for the
 * first page of users, whose reply builds the list. Each search gets a new serial that travels
 * with its requests as user data, so replies to an earlier search are dropped. m_nState decides
 * between the overview and the full list of one kind, and with it paging and the back key.
 */
#include "features/contacts/find/vqFriendSearchScene.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqText.h"
#include "base/vqUrl.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Label.h"
#include "engine/core/ui/Widget.h"
#include "features/contacts/find/vqFriendSearchUserListView.h"
#include "features/contacts/groups/vqGroupJoiner.h"
#include "features/contacts/vqFriendListBaseScene.h"
#include "features/contacts/vqFriendRequestPopup.h"
#include "features/contacts/vqNamedLayout.h"
#include "features/contacts/vqPopOwnScene.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqNodeGeometry.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/richtext/CRichEdit.h"

#include <cstdint>

using namespace cocos2d;

namespace {

constexpr const char* kTemplateNames[] = {"button_new_friends", "button_new_friends_1", "Image_personal",
                                          "Image_25_0",         "button_more_1",        "Panel_45"};
constexpr int kListPriority = -5;
// Lower values are offered a touch first in cocos2d, so the search button comes before the list at
// -5.
constexpr int kSearchButtonPriority = -9;
// What the search edit's option 1 means to the editor: a single line.
constexpr int kSearchInputOption = 1;
// Users beyond this many are not paged in: the list stays bounded whatever "total" says.
constexpr size_t kMaxUsers = 3000;

// Carries the search serial through the request's user data pointer; the reply handlers turn it
// back into a number and never follow it.
void* AsData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

void ShowWaiting() {
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
}

// The reply's "data" objects, elements that are not objects skipped.
template <typename Record, typename Read>
void AppendRecords(vqJson* reply, std::vector<Record>* out, Read read, size_t limit) {
    std::vector<vqJsonNode*>* data = reply->getArray("data");
    // The limit is on the size of the whole output, not on what this call adds. A missing "data"
    // array adds nothing.
    for (size_t i = 0; data && i < data->size() && out->size() < limit; ++i) {
        vqJson* object = (*data)[i] ? (*data)[i]->getObject() : nullptr;
        // A fresh record for each element, so no field of a refused one carries over into the
        // next.
        Record record;
        if (object && read(object, &record))
            out->push_back(std::move(record));
    }
}

}  // namespace

vqFriendSearchScene* vqFriendSearchScene::create() {
    auto* screen = new vqFriendSearchScene();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqFriendSearchScene::scene() {
    return SceneHolding(create());
}

vqFriendSearchScene::~vqFriendSearchScene() {
    // The map holds only widgets that TakeTemplates has retained, even if it stopped halfway, so
    // each is released once.
    for (auto& [name, widget] : m_templates)
        widget->release();
    if (m_pRequestPopup) {
        m_pRequestPopup->Detach();
        m_pRequestPopup->release();
    }
    if (m_pJoiner) {
        // The joiner's callback holds a plain pointer to this screen, so the tie is cut before the
        // reference is given up.
        m_pJoiner->Detach();
        m_pJoiner->release();
    }
}

bool vqFriendSearchScene::init() {
    if (!CEasyScene::init() || !vqLoadNamedLayout(this, kLayout, vqLayoutAs::Widgets))
        return false;
    m_pRequestPopup = vqFriendRequestPopup::create(this, vqFriendRequestPopup::AfterRead::PostForm);
    ui::Widget* space = vqFindWidget(layoutRoot, "panel_space");
    if (!m_pRequestPopup || !space || !SetUpSearchPanel() || !TakeTemplates(space)) {
        CCLog("platform search: %s lacks its widgets", kLayout);
        return false;
    }
    m_pRequestPopup->retain();
    // Comes after TakeTemplates, which still needs the space panel's children; the list then takes
    // the place of that panel.
    SetUpList(space);
    // The password panel is optional for init: without it the screen still opens and searches.
    if (ui::Widget* panel = vqFindWidget(layoutRoot, "panel_15")) {
        CLCBase* control = CLCBase::CreateFromWidget(CCPointZero, panel);
        panel->removeFromParent();
        if (control) {
            addChild(control);
            m_passwordPanel.Hold(control, this, event_selector(vqFriendSearchScene::OnPasswordButton));
        }
    }
    m_pJoiner = vqGroupJoiner::create(this, [this](bool chatOpened) {
        // Only an opened chat closes the password panel and forgets the group. After a failed try
        // both stay, so another password can be typed for the same group.
        if (chatOpened) {
            m_passwordPanel.Show(false);
            m_nPendingZone = 0;
        }
    });
    m_pJoiner->retain();
    SetUpTopMenu();
    return true;
}

bool vqFriendSearchScene::SetUpSearchPanel() {
    ui::Widget* panel = vqFindWidget(layoutRoot, "panel_search");
    CLCBase* control = panel ? CLCBase::CreateFromWidget(CCPointZero, panel) : nullptr;
    m_pSearch = control ? FindChildAs<CLCEdit>(control, "search") : nullptr;
    CLCBase* upload = control ? control->FindByName("upload") : nullptr;
    // Checked before the layout is touched: without the edit or its button no search is possible,
    // and init fails.
    if (!m_pSearch || !upload)
        return false;
    panel->removeFromParent();
    addChild(control);
    m_pSearch->SetHint("@addfriend_title");
    m_pSearch->SetMaxLength(kMaxSearchCharacters);
    m_pSearch->SetInputOption(kSearchInputOption);
    m_pSearch->event.SetHandler(this, event_selector(vqFriendSearchScene::OnEditEvent), nullptr);
    upload->EnsureTouchPriority(kSearchButtonPriority);
    upload->event.SetHandler(this, event_selector(vqFriendSearchScene::OnSearchClicked), nullptr);
    return true;
}

// The templates leave the layout: a visible node inside a hidden panel would still take taps.
bool vqFriendSearchScene::TakeTemplates(ui::Widget* space) {
    for (const char* name : kTemplateNames) {
        // All templates are looked up and retained before the next loop removes any, so a template
        // lying inside another is still found, and none is freed on leaving the layout.
        ui::Widget* widget = vqFindWidget(space, name);
        if (!widget)
            return false;
        widget->retain();
        m_templates[name] = widget;
    }
    for (auto& [name, widget] : m_templates)
        widget->removeFromParent();
    // The "no result" hint is optional; it starts hidden and ShowResults switches it.
    if (ui::Widget* hint = vqFindWidget(space, "tag_2_0")) {
        m_pNoResult = CLCBase::CreateFromWidget(CCPointZero, hint);
        if (m_pNoResult) {
            m_pNoResult->setVisible(false);
            addChild(m_pNoResult);
        }
        hint->removeFromParent();
    }
    return true;
}

void vqFriendSearchScene::SetUpList(ui::Widget* space) {
    CCPoint origin;
    CCSize size;
    // Measured first, then the panel is hidden and the list takes its rectangle.
    GetNodeScreenRect(space, &origin, &size);
    space->setVisible(false);
    vqFriendSearchUserListView* list = vqFriendSearchUserListView::create();
    // m_pList stays null on failure, which is why its users check it before each use.
    if (!list || !list->InitWithScene(origin, size, this))
        return;
    list->setTouchPriority(kListPriority);
    list->SetHandler(this, event_selector(vqFriendSearchScene::OnShowNext), nullptr);
    addChild(list);
    m_pList = list;
}

void vqFriendSearchScene::SetUpTopMenu() {
    ui::Widget* topMenu = vqFindWidget(layoutRoot, "top_menu");
    if (auto* title = dynamic_cast<ui::Label*>(vqFindWidget(topMenu, "top_z")))
        title->setText(GetRscString("@addfriend_main_title", ""));
    if (ui::Widget* back = vqFindWidget(topMenu, "return")) {
        back->setTouchEnabled(true);
        back->addTouchEventListener(this, toucheventselector(vqFriendSearchScene::OnReturnClicked));
    }
}

// Null for a name that is not among kTemplateNames.
ui::Widget* vqFriendSearchScene::TemplateOf(const std::string& name) const {
    const auto found = m_templates.find(name);
    return found == m_templates.end() ? nullptr : found->second;
}

bool vqFriendSearchScene::IsNoResultShown() const {
    return m_pNoResult && m_pNoResult->isVisible();
}

// The pointer leads into m_groups, so it must not be kept beyond the next ClearResults.
const CSearchGroupInfo* vqFriendSearchScene::FindGroup(int zoneId) const {
    for (const CSearchGroupInfo& group : m_groups)
        if (group.zoneId == zoneId)
            return &group;
    return nullptr;
}

bool vqFriendSearchScene::OnSearchClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    std::string text = m_pSearch->GetText() ? m_pSearch->GetText() : "";
    vq_trim(&text, true, true);
    // Cut after trimming, so blanks at the ends do not use up the bytes allowed.
    m_strSearch = vq_utf8_cut_bytes(text, kMaxSearchBytes);
    m_nState = kOverview;
    m_nPagesReceived = 0;
    // From here on, replies to the previous search no longer match and are dropped. Such a reply
    // returns before it clears m_bPageAsked, so the flag must be reset here or paging would stay
    // blocked.
    ++m_nSearchSerial;
    m_bPageAsked = false;
    // An empty text asks nothing and leaves the shown results as they are.
    if (!m_strSearch.empty())
        RequestGroups();
    return true;
}

// Enter in the search box searches as the button does.
bool vqFriendSearchScene::OnEditEvent(int id, void*, void*, void*) {
    // Passed on as a click, because OnSearchClicked ignores other events.
    if (id == CRichEdit::kEventEnter)
        OnSearchClicked(vqEvents::kClicked, nullptr, nullptr, nullptr);
    return true;
}

void vqFriendSearchScene::RequestGroups() {
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (!client)
        return;
    const std::string url = "/rest/chat/findz.ashx?top=" + std::to_string(kPageSize) +
                            "&args=" + vq_url_encode_component(m_strSearch);
    ShowWaiting();
    // A request that did not start brings no reply to close the waiting box, so it is closed here.
    if (!client->Request(url.c_str(), this, httpresponse_selector(vqFriendSearchScene::OnGroupsReply),
                         AsData(m_nSearchSerial)))
        GetDialogServices().HideWaitingBox();
}

void vqFriendSearchScene::OnGroupsReply(int status, vqHttpResponse* response, void* userData) {
    GetDialogServices().HideWaitingBox();
    // An outdated reply still closes the waiting box above, but changes no results and asks for no
    // users.
    if (reinterpret_cast<intptr_t>(userData) != m_nSearchSerial)
        return;
    // A failed group search keeps the results shown; the users are asked all the same.
    if (vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr)) {
        ClearResults();
        AppendRecords(reply, &m_groups, vqReadSearchGroup, kPageSize);
    }
    RequestUsers(m_nSearchSerial);
}

void vqFriendSearchScene::ClearResults() {
    // With no users left, the next users reply has its first new user at 0, and ShowResults builds
    // the list anew.
    m_users.clear();
    m_groups.clear();
    if (m_pList)
        m_pList->RemoveAllCells();
}

void vqFriendSearchScene::RequestUsers(int serial) {
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (!client || m_strSearch.empty())
        return;
    // Pages count from 1: after two received pages the third is asked for.
    const std::string url = "/rest/relation/search.ashx?page=" + std::to_string(m_nPagesReceived + 1) +
                            "&page_size=" + std::to_string(kPageSize) +
                            "&arg=" + vq_url_encode_component(m_strSearch);
    ShowWaiting();
    // True only while a page is on its way; a request that did not start leaves the next one
    // possible.
    m_bPageAsked = client->Request(url.c_str(), this,
                                   httpresponse_selector(vqFriendSearchScene::OnUsersReply), AsData(serial));
    if (!m_bPageAsked)
        GetDialogServices().HideWaitingBox();
}

void vqFriendSearchScene::OnUsersReply(int status, vqHttpResponse* response, void* userData) {
    GetDialogServices().HideWaitingBox();
    if (reinterpret_cast<intptr_t>(userData) != m_nSearchSerial)
        return;
    // Cleared before the reply is checked, so a failed page can be asked for again.
    m_bPageAsked = false;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    if (!reply)
        return;
    const int total = reply->getInt("total", 0);
    // Only a good reply counts, so a retry after a failure asks for the same page number.
    ++m_nPagesReceived;
    const size_t firstNew = m_users.size();
    // At most one page is taken from a reply, however many elements it holds: with 40 users shown,
    // the limit is 40 plus kPageSize.
    AppendRecords(reply, &m_users, CSearchUserInfo::FromJson, firstNew + kPageSize);
    // The offer of more ends when the total is below one page or kMaxUsers is reached.
    if (m_pList)
        m_pList->EnableShowNext(total >= kPageSize && m_users.size() < kMaxUsers);
    ShowResults(firstNew);
}

// A first page builds the list anew; a further page appends its users to those shown.
void vqFriendSearchScene::ShowResults(size_t firstNewUser) {
    if (!m_pList)
        return;
    const bool nothing = m_users.empty() && m_groups.empty();
    if (m_pNoResult)
        m_pNoResult->setVisible(nothing);
    // The state is left alone here, as a further page only makes the shown list longer.
    if (firstNewUser > 0) {
        m_pList->BuildRows(false, firstNewUser);
        return;
    }
    // When only one kind was found the overview is skipped: groups without users open as all
    // groups, users without groups as all users. With neither, the second check has the last word
    // and the state is kAllUsers.
    if (m_users.empty())
        m_nState = kAllGroups;
    if (m_groups.empty())
        m_nState = kAllUsers;
    m_pList->BuildRows(true, 0);
}

// Further pages of users come in the all-users list only, one page at a time.
bool vqFriendSearchScene::OnShowNext(int id, void*, void*, void*) {
    // The page count must be above 0, so that scrolling cannot ask for a page before the search
    // has brought its first.
    if (id == CListView::kShowNext && m_nState == kAllUsers && !m_bPageAsked && m_nPagesReceived > 0)
        RequestUsers(m_nSearchSerial);
    return true;
}

void vqFriendSearchScene::AddUser(int userId) {
    m_pRequestPopup->Open(userId);
}

void vqFriendSearchScene::AddGroup(int zoneId) {
    const CSearchGroupInfo* group = FindGroup(zoneId);
    // A group no longer in the results is ignored, and so is a tap during a running join, which
    // would otherwise change m_nPendingZone under it.
    if (!group || m_pJoiner->IsJoining())
        return;
    // Remembered because the password panel's buttons do not say which group they are for.
    m_nPendingZone = zoneId;
    if (group->needsPassword)
        m_passwordPanel.Show(true);
    else
        m_pJoiner->Join(zoneId, 0);
}

bool vqFriendSearchScene::OnPasswordButton(int id, void*, void*, void* userData) {
    // Cancel is ignored as well while a join runs, so the pending group stays until its answer is
    // in.
    if (id != vqEvents::kClicked || m_pJoiner->IsJoining())
        return true;
    if (reinterpret_cast<intptr_t>(userData) == vqGroupPasswordPanel::kCancel) {
        m_nPendingZone = 0;
        m_passwordPanel.Show(false);
    } else {
        // The panel stays open after this; the joiner's callback closes it once the chat has
        // opened.
        m_pJoiner->JoinWithPassword(m_nPendingZone, m_passwordPanel.Typed(), 0);
    }
    return true;
}

void vqFriendSearchScene::OnReturnClicked(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        keyBackClicked();
}

void vqFriendSearchScene::keyBackClicked() {
    // The screen stays while a join or friend request is under way.
    if (m_pJoiner->IsJoining() || m_pRequestPopup->IsBusy())
        return;
    // Back leads from the full list of one kind to the overview only if the other kind has results
    // too. With 12 users and no groups there is no overview to return to, so the screen closes.
    if ((m_nState == kAllGroups && !m_users.empty()) || (m_nState == kAllUsers && !m_groups.empty())) {
        m_nState = kOverview;
        if (m_pList)
            m_pList->BuildRows(true, 0);
        return;
    }
    vqPopOwnScene(this);
}
