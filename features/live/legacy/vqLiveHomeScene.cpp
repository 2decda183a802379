/*
 * Shows lists of courses or meetings page by page, as a screen of its own or embedded in another
 * layout, with tabs, filters and buttons that depend on the mode. The first entry may ask for the
 * filter keys; after that refreshList() requests a page, onLiveListReply() turns it into cells and
 * finishPage() settles layout and paging. The hub is retained and shared with the screens opened
 * from here, which ask for a reload through its listDirty flag. A separate timer watches a running
 * broadcast and, once it has stopped, updates the cell of that lesson.
 */
#include "features/live/legacy/vqLiveHomeScene.h"

#include "app/public/vqAppSettings.h"
#include "app/public/vqOrientedLayout.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCTouch.h"
#include "features/live/legacy/vqLegacyLiveScreens.h"
#include "features/live/legacy/vqLiveBroadcastStart.h"
#include "features/live/legacy/vqLiveCellNode.h"
#include "features/live/legacy/vqLiveData.h"
#include "features/live/vqLiveData.h"
#include "features/live/vqLivePopMenuScene.h"
#include "features/live/vqLiveVisitFlags.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

// The first two buttons belong to mode 0, the last two to the created lists; setUpTabs() and
// selectTab() start at index 0 or 2 accordingly, so the order matters.
constexpr const char* kTabButtons[] = {"Button_live", "Button_course", "Button_already_released",
                                       "Button_draft"};
// Indexed by mode. Mode 0 has no entry because setUpTitle() leaves the layout's own title there.
constexpr const char* kTitles[] = {nullptr, "@livevideo_home_title_mycourse",
                                   "@livevideo_home_title_mymeeting", "@livevideo_home_title_mycreatecourse",
                                   "@livevideo_home_title_mycreatemeeting"};
constexpr const ccColor3B kTabOn = {64, 140, 230};
constexpr const ccColor3B kTabOff = {51, 51, 51};
// Marks a list row that can be opened and also the first cell inside a landscape row; in portrait
// the cell is the row itself. openRow() relies on both uses.
constexpr int kRowTag = 1;
constexpr int kSecondCellTag = 2;

// The number travels inside the pointer itself, so nothing is allocated or freed; FromUserData()
// is the exact reverse.
void* AsUserData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

int FromUserData(void* data) {
    return static_cast<int>(reinterpret_cast<intptr_t>(data));
}

void Move(CCNode* node, float dy) {
    if (node)
        node->setPositionY(node->getPositionY() + dy);
}

void Grow(CCNode* node, float dy) {
    if (!node)
        return;
    CCSize size = node->getContentSize();
    size.height += dy;
    node->setContentSize(size);
}

// A list's own size is its view: its content size is the rows' extent.
void SetListHeight(CLCListView* list, float height) {
    CCSize size = list->GetViewSize();
    size.height = height;
    list->SetViewSize(size);
}

}  // namespace

// Out-of-range arguments fall back instead of failing: mode 7 with tab 3 becomes mode 0 with tab
// 0. Keeping the mode within 0 to 4 also keeps kTitles[m_nMode] inside its table.
vqLiveHomeScene::vqLiveHomeScene(vqLiveData* hub, int mode, int startTab)
    : m_pHub(hub), m_nMode(mode >= 0 && mode <= 4 ? mode : 0), m_nTab(startTab == 1 ? 1 : 0) {
    m_pHub->retain();
    for (auto& selection : m_selections)
        selection = {-1};
}

vqLiveHomeScene::~vqLiveHomeScene() {
    // Passing null tells the held start that this home is gone and drops it, so it does not go on
    // addressing a destroyed screen.
    keepBroadcastStart(nullptr);
    stopWatch();
    if (m_pTemplate)
        m_pTemplate->release();
    // The screen below lists again on its next entry.
    m_pHub->listDirty = true;
    // Must stay after the write to listDirty, since this may be the last reference to the hub.
    m_pHub->release();
}

CCScene* vqLiveHomeScene::scene(vqLiveData* hub, int mode, int startTab) {
    if (!hub)
        return nullptr;
    return CEasyScene::SceneOfNew(new vqLiveHomeScene(hub, mode, startTab));
}

// Makes a home with a hub of its own. The result is autoreleased: a given parent keeps it as its
// child, while without a parent the caller has to retain it. Null when the layout cannot be set
// up.
vqLiveHomeScene* vqLiveHomeScene::createEmbedded(CLCLayout* parent, int appId, int listValue, int mode) {
    auto* hub = new vqLiveData();
    hub->appId = appId;
    hub->subTag = listValue;
    auto* home = new vqLiveHomeScene(hub, mode, 0);
    // The hub's count went from 1 to 2 in the constructor and is now 1 again, so the home is its
    // sole owner and deleting the home on failure frees the hub too.
    hub->release();
    // Has to be set before initWithParent(), because fitIntoParent() and selectTab() read it
    // there.
    home->m_bEmbedded = true;
    if (!home->initWithParent(parent)) {
        delete home;
        return nullptr;
    }
    home->autorelease();
    if (parent)
        parent->addChild(home);
    return home;
}

// In mode 0 the tab decides between courses and meetings. Modes 1 and 3 are courses and modes 2
// and 4 meetings whatever the tab, as the tabs of the created lists separate released lessons from
// drafts.
bool vqLiveHomeScene::showsCourses() const {
    return m_nMode == 1 || m_nMode == 3 || (m_nMode == 0 && m_nTab == 0);
}

bool vqLiveHomeScene::init() {
    return initWithParent(nullptr);
}

bool vqLiveHomeScene::initWithParent(CLCLayout* parent) {
    const bool ownLists = (m_nMode == 1 || m_nMode == 2) && !vqApp::IsLandscape();
    if (!CEasyScene::init() ||
        !LoadLayoutAsControls(vqOrientedLayout(ownLists ? kLayoutOwnLists : kLayout).c_str()))
        return false;
    CCNode* root = FindControl(nullptr);
    // Taken from the loaded layout's shape; it decides whether list rows hold one cell or two.
    m_bLandscape = root && root->getContentSize().width > root->getContentSize().height;
    if (CCNode* audit = FindControl("Button_audit"))
        audit->removeFromParent();
    setUpTitle();
    // Hidden until setUpTopButtons() shows or removes them, which onEnter() may put off until the
    // filter keys have been answered.
    for (const char* later : {"Button_nenlive", "Button_my", "Button_supervise"})
        if (CCNode* node = FindControl(later))
            node->setVisible(false);
    if (!setUpTabs() || !setUpList())
        return false;
    if (CCNode* dropDown = FindControl("Panel__state"))
        dropDown->removeFromParent();
    for (int i = 0; i < 4; ++i)
        if (CLCBase* button = header(i))
            button->event.SetHandler(this, event_selector(vqLiveHomeScene::onFilterHeaderClicked),
                                     AsUserData(i));
    // Comes before selectTab(), which computes the list height from the base height that this step
    // may change.
    fitIntoParent(parent);
    selectTab(m_nTab);
    updateEmptyHint(false);
    return true;
}

void vqLiveHomeScene::setUpTitle() {
    if (auto* back = dynamic_cast<CLCButton*>(FindControl("return"))) {
        back->event.SetHandler(this, event_selector(vqLiveHomeScene::onBackClicked), nullptr);
        back->SetText(GetRscString(m_nMode == 0 && !m_pHub->supervising ? "@livevideo_home_returnhome"
                                                                        : "@livevideo_home_returnback"));
    }
    if (m_nMode > 0)
        if (auto* title = dynamic_cast<CLCText*>(FindControl("Button_top_z")))
            title->SetText(GetRscString(kTitles[m_nMode]));
}

// Keeps the two tabs the mode needs and removes the other two. A missing panel or button makes the
// whole setup fail; modes 1 and 2 need the panel as well, although fitIntoParent() takes it out
// later.
bool vqLiveHomeScene::setUpTabs() {
    if (!FindControl("Panel_5_"))
        return false;
    if (m_nMode == 1 || m_nMode == 2) {
        m_nTab = 0;
        return true;
    }
    const int first = createdLessons() ? 2 : 0;
    CCNode* bar = FindControl("Panel_5_");
    for (int i = 0; i < 4; ++i) {
        auto* button = FindChildAs<CLCButton>(CLCBase::AsControl(bar), kTabButtons[i]);
        if (!button)
            return false;
        if (i < first || i >= first + 2) {
            button->removeFromParent();
            continue;
        }
        // The handler receives 0 or 1, not the button's index: in a created list buttons 2 and 3
        // report tabs 0 and 1.
        button->event.SetHandler(this, event_selector(vqLiveHomeScene::onTabClicked), AsUserData(i - first));
        if (first == 0)
            if (auto* label = FindChildAs<CLCText>(button, "Label_44"))
                label->SetText(
                    GetRscString(i == 0 ? "@livevideo_home_title_course" : "@livevideo_home_title_meeting"));
    }
    return true;
}

bool vqLiveHomeScene::setUpList() {
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_5"));
    if (!m_pList || !m_pList->listView)
        return false;
    CLCBase* cell = m_pList->FindByName("Panel_24");
    if (!cell)
        return false;
    // Only the created lists keep the edit bar under the cell.
    CLCBase* edit = cell->FindByName("Panel_edit");
    // Without the edit bar the frame drops to the cell's bottom edge and the cell loses the bar's
    // height, so no empty strip remains between rows.
    if (edit && !createdLessons()) {
        const float height = edit->getContentSize().height;
        edit->removeFromParent();
        if (CLCBase* frame = cell->FindByName("Panel_liveing"))
            frame->setPositionY(0);
        Grow(cell, -height);
    }
    // Taken out after the trimming, so that each copy made by makeCell() has the final shape. The
    // destructor releases it.
    m_pTemplate = CLCBase::TakeOut(cell);
    m_pList->event.SetHandler(this, event_selector(vqLiveHomeScene::onListEvent), nullptr);
    // The height with the filter bar showing. selectTab() computes from this fixed value rather
    // than from the current height, so repeated tab changes do not add up.
    m_fListBaseHeight = m_pList->GetViewSize().height;
    return true;
}

// Own lists and embedded homes have no tabs; an embedded one fills its parent below the top of the
// parent, an embedded mode-0 one without its filter bar.
void vqLiveHomeScene::fitIntoParent(CLCLayout* parent) {
    CCNode* tabs = FindControl("Panel_5_");
    CCNode* filters = FindControl("Panel_zhuangtai");
    if (!(m_nMode == 1 || m_nMode == 2 || m_bEmbedded) || !tabs || !filters)
        return;
    const bool embeddedAll = m_bEmbedded && m_nMode == 0;
    // Portrait lists and the embedded mode 0 move up into the space of the tab bar; other
    // landscape lists stay where they are unless a parent is given.
    float shift = !m_bLandscape || embeddedAll ? tabs->getContentSize().height : 0;
    if (embeddedAll && m_bLandscape)
        if (CCNode* top = FindControl("top_menu"))
            top->removeFromParent();
    float grow = shift;
    CCNode* root = FindControl(nullptr);
    if (parent) {
        root->setContentSize(parent->getContentSize());
        root->setPosition(CCPointZero);
        filters->setAnchorPoint(CCPointZero);
        if (CCNode* top = FindControl("top_menu"))
            top->removeFromParent();
        // With a parent the filter bar's top edge lands on the parent's top edge: for a parent
        // 1000 high and a bar 80 high at y 700 the shift is 220, and 700 + 220 + 80 is 1000. The
        // zero anchor set above makes the position the bar's lower edge.
        shift = grow =
            parent->getContentSize().height - filters->getContentSize().height - filters->getPositionY();
    }
    if (embeddedAll) {
        filters->setVisible(false);
        // The hidden bar's own height goes to the list too. With the numbers above the list grows
        // by 220 + 80 = 300.
        shift += filters->getContentSize().height;
        grow += filters->getContentSize().height;
        if (parent) {
            const float width = parent->getContentSize().width;
            filters->setPositionX((width - filters->getContentSize().width) / 2);
            m_pList->setPositionX((width - m_pList->GetViewSize().width) / 2);
        }
    }
    Move(filters, shift);
    SetListHeight(m_pList, m_pList->GetViewSize().height + grow);
    // The fitted height becomes the new base; otherwise the next selectTab() would set the list
    // back to its size from the layout.
    m_fListBaseHeight = m_pList->GetViewSize().height;
    tabs->removeFromParent();
}

// Runs each time the scene comes to the front. The first entry loads the list, later ones reload
// from page 1 if a screen has set listDirty, and otherwise leave rows and scroll position alone.
void vqLiveHomeScene::onEnter() {
    CEasyScene::onEnter();
    if (!m_bFirstEntry) {
        if (m_pHub->listDirty) {
            m_nPage = 1;
            m_pHub->listDirty = false;
            refreshList();
        }
        return;
    }
    m_bFirstEntry = false;
    const bool askKeys = (m_nMode == 0 && !m_pHub->supervising) || m_bEmbedded;
    // When the request goes out, onFilterKeys() carries on with the buttons and the list; if not,
    // both follow here at once.
    if (askKeys &&
        m_pHub->requestFilterKeys(this, httpresponse_selector(vqLiveHomeScene::onFilterKeys), nullptr))
        return;
    setUpTopButtons();
    refreshList();
}

void vqLiveHomeScene::onFilterKeys(int status, vqHttpResponse* response, void*) {
    // Without the keys the list still shows, unfiltered.
    m_pHub->parseFilterKeys(status, response);
    setUpTopButtons();
    refreshList();
}

// Settles the three top buttons for good: one that does not apply is removed rather than hidden,
// so a second call could not bring it back after a right has changed.
void vqLiveHomeScene::setUpTopButtons() {
    const bool own = m_nMode == 0 && !m_bEmbedded;
    const bool supervising = m_pHub->supervising;
    const std::pair<const char*, bool> buttons[] = {
        {"Button_nenlive", own && (supervising || m_pHub->canCreateLive || m_pHub->canCreateMeeting)},
        {"Button_my", own},
        {"Button_supervise", own && m_pHub->super && !supervising},
    };
    // In the same order as the table above, since the loop pairs button and handler by index.
    const SEL_EventHandler handlers[] = {event_selector(vqLiveHomeScene::onNewLessonClicked),
                                         event_selector(vqLiveHomeScene::onMyClicked),
                                         event_selector(vqLiveHomeScene::onSuperviseClicked)};
    for (size_t i = 0; i < 3; ++i) {
        auto* button = dynamic_cast<CLCButton*>(FindControl(buttons[i].first));
        if (!button)
            continue;
        if (!buttons[i].second) {
            button->removeFromParent();
            continue;
        }
        button->setVisible(true);
        button->event.SetHandler(this, handlers[i], nullptr);
    }
}

// Switches colours, filter bar and selections to the tab without loading anything; the caller has
// to refresh the list afterwards.
void vqLiveHomeScene::selectTab(int tab) {
    m_nTab = tab;
    const int first = createdLessons() ? 2 : 0;
    for (int i = 0; i < 2 && (m_nMode == 0 || createdLessons()); ++i)
        if (auto* button = dynamic_cast<CLCButton*>(FindControl(kTabButtons[first + i])))
            if (auto* label = FindChildAs<CLCText>(button, "Label_44"))
                label->SetTextColor(i == tab ? kTabOn : kTabOff);
    CCNode* filters = FindControl("Panel_zhuangtai");
    if (filters && !(m_bEmbedded && m_nMode == 0)) {
        filters->setVisible(!onDraftTab());
        // The draft tab has no filters, so the list takes over their height: with a base of 900
        // and a bar of 80 it is 980 on the draft tab and 900 again on the other.
        SetListHeight(m_pList, m_fListBaseHeight + (onDraftTab() ? filters->getContentSize().height : 0));
    }
    // Filter choices do not carry over to another tab; showHeaders() puts the matching "no limit"
    // texts back, so labels and selections agree.
    for (auto& selection : m_selections)
        selection = {-1};
    showHeaders();
}

bool vqLiveHomeScene::onTabClicked(int id, void*, void*, void* userData) {
    const int tab = FromUserData(userData);
    if (id != vqEvents::kClicked || tab == m_nTab)
        return true;
    // The watch belongs to the list being left: checkBroadcastLesson() derives the lesson's type
    // from the current tab, which would be wrong after a change.
    stopWatch();
    m_broadcastId.clear();
    selectTab(tab);
    if (onDraftTab())
        m_pList->listView->EnableShowNext(false);
    m_nPage = 1;
    refreshList();
    return true;
}

// The list

void vqLiveHomeScene::clearRows() {
    m_pList->listView->RemoveAllCells();
    m_pList->listView->ScrollToBeginning(false);
}

void vqLiveHomeScene::refreshList() {
    // Each refresh makes earlier replies stale. If request 5 is under way when a tab is tapped,
    // the new refresh has ticket 6 and the reply carrying 5 is dropped. Drafts count as well, so a
    // late server reply cannot add rows to them.
    ++m_nListTicket;
    if (onDraftTab()) {
        showDrafts();
        return;
    }
    const bool lessons = showsCourses();
    // When the request is refused no reply will finish the page, so it is finished here with zero
    // entries, which also turns off loading further pages.
    if (!m_pHub->requestLiveList(m_nPage, kPageSize, lessons, m_nMode != 0, createdLessons(),
                                 m_selections[kGrade], m_selections[kSubject], m_selections[kState], this,
                                 httpresponse_selector(vqLiveHomeScene::onLiveListReply),
                                 AsUserData(m_nListTicket)))
        finishPage(0);
}

void vqLiveHomeScene::showDrafts() {
    clearRows();
    std::vector<vqLiveItemInfo*> shown;
    // Mode 4 keeps the meetings among the drafts, otherwise the courses are kept.
    for (vqLiveItemInfo* draft : m_pHub->drafts())
        if (draft->isMeeting() == (m_nMode == 4))
            shown.push_back(draft);
    // In landscape two drafts share a row: three drafts give the rows (0, 1) and (2, none).
    for (size_t i = 0; i < shown.size(); i += m_bLandscape ? 2 : 1)
        addCells(shown[i], m_bLandscape && i + 1 < shown.size() ? shown[i + 1] : nullptr);
    m_pList->listView->EnableShowNext(false);
    m_pList->Relayout(0);
    updateEmptyHint(m_pList->GetCellCount() == 0);
}

void vqLiveHomeScene::onLiveListReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* payload = vqLiveVideoV2::vqLiveData::checkedPayload(status, response);
    if (FromUserData(userData) != m_nListTicket)
        return;
    // Old rows stay visible until the reply for page 1 is here; later pages are appended. A
    // payload that cannot be used counts as a page without entries.
    if (m_nPage == 1)
        clearRows();
    vqJsonNode* page = payload ? payload->findNode("v1", false) : nullptr;
    std::vector<vqJsonNode*>* entries = page && page->kind == vqJsonNode::kArray ? page->getArray() : nullptr;
    const int count = entries ? static_cast<int>(entries->size()) : 0;
    std::vector<vqLiveItemInfo*> records;
    for (int i = 0; i < count; ++i) {
        vqJsonNode* entry = (*entries)[static_cast<size_t>(i)];
        if (entry->kind != vqJsonNode::kObject)
            continue;
        vqJson* lesson = entry->getObject();
        // Priced lessons are left out where paying is disabled. An entry without a price reads as
        // -1 and stays.
        if (lesson->getInt("live_price", -1) > 0 && !vqApp::IsPayEnabled())
            continue;
        vqLiveItemInfo* record = vqLiveItemInfo::create();
        record->readFromDetail(lesson);
        // The type follows the list that was asked for and replaces whatever readFromDetail() has
        // set: 0 is a course, 1 a meeting.
        record->liveType = m_nMode == 0 ? m_nTab : (m_nMode == 1 || m_nMode == 3 ? 0 : 1);
        records.push_back(record);
    }
    // A full page whose entries were all skipped adds no rows, so the next page is requested right
    // away instead of showing the empty hint while more may follow. This ends at the first page
    // with a usable entry or with fewer than kPageSize entries.
    if (count >= kPageSize && records.empty()) {
        ++m_nPage;
        refreshList();
        return;
    }
    for (size_t i = 0; i < records.size(); i += m_bLandscape ? 2 : 1)
        addCells(records[i], m_bLandscape && i + 1 < records.size() ? records[i + 1] : nullptr);
    // Passes the number of entries received, not of cells added, because skipped entries must not
    // make a full page look like the last one.
    finishPage(count);
}

void vqLiveHomeScene::finishPage(int entries) {
    updateEmptyHint(m_pList->GetCellCount() == 0);
    m_pList->Relayout(0);
    if (m_nPage == 1)
        m_pList->listView->ScrollToBeginning(false);
    // A full page suggests there are more. If the total is an exact multiple of kPageSize, one
    // further request comes back empty and ends the paging.
    m_pList->listView->EnableShowNext(entries >= kPageSize);
}

vqLiveHomeScene::vqLiveCellNode* vqLiveHomeScene::makeCell(vqLiveItemInfo* record) {
    vqLiveCellNode* cell = vqLiveCellNode::create(record, this);
    if (!cell)
        return nullptr;
    // The template's nickname and picture show the owner.
    SetGlobalParam("_UserNickName_Widget_UserID", GlobalParamInt(record->owner));
    SetGlobalParam("_userImage_Widget_UserID", GlobalParamInt(record->owner));
    cell->CopyFrom(m_pTemplate);
    // Removed straight after the copy, so that widgets created later elsewhere do not pick up this
    // record's owner.
    RemoveGlobalParam("_UserNickName_Widget_UserID");
    RemoveGlobalParam("_userImage_Widget_UserID");
    cell->fill(true, m_nMode);
    cell->setTag(kRowTag);
    return cell;
}

// Adds one list row. In portrait it is the cell of the first record; in landscape it is a clear
// container with one or two cells, and the second is simply left out when its record is null or
// its cell cannot be made.
void vqLiveHomeScene::addCells(vqLiveItemInfo* first, vqLiveItemInfo* second) {
    vqLiveCellNode* cell = makeCell(first);
    if (!cell)
        return;
    if (!m_bLandscape) {
        m_pList->AddItem(cell, -1);
        return;
    }
    const float templateHeight = m_pTemplate->getContentSize().height;
    CLCLayout* row = CLCLayout::CreateClear(CCSize(m_pList->GetViewSize().width, templateHeight));
    row->setAnchorPoint(CCPointZero);
    row->setPosition(CCPointZero);
    cell->setAnchorPoint(CCPointZero);
    cell->setPosition(CCPointZero);
    row->addChild(cell);
    float height = cell->getContentSize().height;
    if (vqLiveCellNode* other = second ? makeCell(second) : nullptr) {
        other->setTag(kSecondCellTag);
        other->setAnchorPoint(CCPointZero);
        other->setPosition(CCPoint(cell->getContentSize().width + kLandscapeGap * layoutScaleY, 0));
        row->addChild(other);
        height = std::max(height, other->getContentSize().height);
    }
    // The row grows to its taller cell and does not shrink below the template: a template of 200
    // with cells of 200 and 260 gives a row of 260.
    if (height > templateHeight)
        row->setContentSize(CCSize(row->getContentSize().width, height));
    row->setTag(kRowTag);
    m_pList->AddItem(row, -1);
}

void vqLiveHomeScene::removeCell(vqLiveCellNode* cell) {
    // A landscape cell shares its row with a neighbour, so taking it out alone would leave a hole;
    // the list is refreshed instead. In portrait the cell is the row and can be removed directly.
    if (m_bLandscape) {
        refreshList();
        return;
    }
    m_pList->listView->RemoveNode(cell);
    m_pList->Relayout(0);
    updateEmptyHint(m_pList->GetCellCount() == 0);
}

bool vqLiveHomeScene::onListEvent(int id, void* data1, void* data2, void*) {
    if (id == CListView::kShowNext) {
        ++m_nPage;
        refreshList();
        return true;
    }
    if (id == CListView::kOwnerTouchBegan) {
        auto* row = static_cast<CCNode*>(data1);
        auto* touch = static_cast<CCTouch*>(data2);
        // Kept in the row's own coordinates for openRow(), because the later tap is handled
        // without a position. The value -1 means unknown, and in landscape such a tap opens
        // nothing.
        m_fLastTouchX = row && touch ? row->convertTouchToNodeSpace(touch).x : -1;
        return false;
    }
    if (id == CListView::kOwnerTap) {
        openRow(static_cast<CCNode*>(data1));
        return true;
    }
    return false;
}

void vqLiveHomeScene::openRow(CCNode* row) {
    if (!row || row->getTag() != kRowTag)
        return;
    vqLiveCellNode* cell = dynamic_cast<vqLiveCellNode*>(row);
    if (m_bLandscape) {
        // The two cells of a row; a tap in the gap between them opens nothing.
        const float width = static_cast<float>(static_cast<int>(kLandscapeCellWidth * layoutScaleX));
        // With a cell width of 400 and a gap of 20, a touch at 150 opens the first cell, one at
        // 410 opens nothing and one at 430 opens the second. A row without a second cell yields
        // null there.
        if (m_fLastTouchX >= 0 && m_fLastTouchX < width)
            cell = dynamic_cast<vqLiveCellNode*>(row->getChildByTag(kRowTag));
        else if (m_fLastTouchX > width + kLandscapeGap * layoutScaleX)
            cell = dynamic_cast<vqLiveCellNode*>(row->getChildByTag(kSecondCellTag));
        else
            cell = nullptr;
    }
    if (cell)
        cell->openLesson();
}

void vqLiveHomeScene::updateEmptyHint(bool show) {
    CLCBase* hint = CLCBase::AsControl(FindControl("Panel_139"));
    if (!hint)
        return;
    CCNode* root = FindControl(nullptr);
    if (m_bEmbedded && m_nMode == 0) {
        const float rootWidth = root->getContentSize().width;
        const float hintWidth = hint->getContentSize().width;
        const float listWidth = m_pList->GetViewSize().width;
        // In landscape the hint's right edge lines up with that of the centred list: for a root of
        // 1000, a list of 800 and a hint of 900, x is 100 - 100 = 0 and both end at 900. In
        // portrait the hint itself is centred, here at 50.
        hint->setPositionX(m_bLandscape ? (rootWidth - listWidth) / 2 - (hintWidth - listWidth)
                                        : (rootWidth - hintWidth) / 2);
    }
    m_pList->setVisible(!show);
    hint->setVisible(show);
    if (!show)
        return;
    const bool courses = showsCourses();
    for (const char* name : {"course", "Label_course"})
        if (CLCBase* widget = hint->FindByName(name))
            widget->setVisible(courses);
    for (const char* name : {"conference", "Label_conference"})
        if (CLCBase* widget = hint->FindByName(name))
            widget->setVisible(!courses);
    if (auto* label = FindChildAs<CLCText>(hint, courses ? "Label_course" : "Label_conference"))
        label->SetText(GetRscString("@livevideo_reading_list"));
}

// Top buttons and the create menu

bool vqLiveHomeScene::broadcasting() const {
    CPlatformInterface& platform = GetPlatformInterface();
    // The flag alone may lag behind, as the watch clears it at its next tick, so the platform is
    // asked too.
    return m_bBroadcasting && platform.CanLiveStream() && platform.IsLiveStreamerRunning(0);
}

// Returns true after telling the user to end the broadcast first; the caller must then stop.
// Callers test the event id before this, so the message appears for real clicks and not for other
// button events.
bool vqLiveHomeScene::refusesWhileBroadcasting() {
    if (!broadcasting())
        return false;
    GetDialogServices().ShowMsgBox("@msg_livevideo_quitlivingfirst", nullptr, kMsgBoxOk, nullptr, nullptr);
    return true;
}

bool vqLiveHomeScene::onNewLessonClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || refusesWhileBroadcasting())
        return true;
    // Supervising or holding both rights opens the menu. A single right starts that kind of lesson
    // directly, and without either nothing happens.
    if (m_pHub->supervising || (m_pHub->canCreateLive && m_pHub->canCreateMeeting)) {
        vqLiveVideoV2::vqLivePopMenuScene::show(
            this, livemenu_selector(vqLiveHomeScene::onCreateMenuChosen),
            {GetRscString("@livevideo_newitem_course"), GetRscString("@livevideo_newitem_meeting")}, nullptr);
    } else if (m_pHub->canCreateLive) {
        startNewLesson(vqLiveItemInfo::kCourse);
    } else if (m_pHub->canCreateMeeting) {
        startNewLesson(vqLiveItemInfo::kMeeting);
    }
    return true;
}

// The index follows the order of the menu texts, course then meeting; any other value creates
// nothing.
void vqLiveHomeScene::onCreateMenuChosen(vqLiveVideoV2::vqLivePopMenuScene*, int index) {
    if (index == 0 || index == 1)
        startNewLesson(index == 0 ? vqLiveItemInfo::kCourse : vqLiveItemInfo::kMeeting);
}

void vqLiveHomeScene::startNewLesson(int type) {
    vqLiveItemInfo& record = m_pHub->workingRecord;
    // The hub has one working record for new lessons, so what an earlier one left is cleared
    // before the type, owner and draft mark are set. The next screen gets a pointer into the hub,
    // not a copy.
    record.reset();
    record.liveType = type;
    record.owner = vqLiveVideoV2::LiveLoginUserId();
    record.isDraft = true;
    PushLegacyLiveScreen(vqLegacyLiveScreen::NewLesson, m_pHub, &record, 0);
}

bool vqLiveHomeScene::onMyClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked && !refusesWhileBroadcasting())
        PushLegacyLiveScreen(vqLegacyLiveScreen::NewLesson, m_pHub, nullptr, 0);
    return true;
}

bool vqLiveHomeScene::onSuperviseClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || refusesWhileBroadcasting())
        return true;
    // Set before the new scene is built, since its setup reads the flag from the same hub.
    // keyBackClicked() clears it again for the screen below.
    m_pHub->supervising = true;
    if (CCScene* next = vqLiveHomeScene::scene(m_pHub, 0, 0))
        CCDirector::sharedDirector()->pushScene(next);
    return true;
}

bool vqLiveHomeScene::onBackClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        keyBackClicked();
    return true;
}

void vqLiveHomeScene::keyBackClicked() {
    // An embedded list belongs to the screen around it.
    if (m_bEmbedded)
        return;
    if (m_nMode == 0)
        m_pHub->supervising = false;
    // During a broadcast the screen stays until the question is answered, and
    // onQuitLivingAnswered() leaves on OK alone.
    if (broadcasting()) {
        GetDialogServices().ShowMsgBox("@msg_livevideo_quitliving", nullptr, kMsgBoxOk | kMsgBoxCancel, this,
                                       msgbox_selector(vqLiveHomeScene::onQuitLivingAnswered));
        return;
    }
    CCDirector::sharedDirector()->popScene();
}

void vqLiveHomeScene::onQuitLivingAnswered(int, int buttonId, void*, void*) {
    if (buttonId == vqAnswers::kOk)
        CCDirector::sharedDirector()->popScene();
}

// The broadcast watch

void vqLiveHomeScene::keepBroadcastStart(vqLiveBroadcastStart* start) {
    // The new start is retained before the old one is released, so passing the one already held
    // cannot destroy it in between.
    if (start)
        start->retain();
    if (m_pBroadcastStart) {
        m_pBroadcastStart->homeGone();
        m_pBroadcastStart->release();
    }
    m_pBroadcastStart = start;
}

void vqLiveHomeScene::startBroadcastWatch(const std::string& liveId) {
    // Comes first because it clears m_bBroadcasting and drops the record of an earlier watch;
    // after the lines below it would cancel the new one.
    stopWatch();
    m_broadcastId = liveId;
    m_bBroadcasting = true;
    schedule(schedule_selector(vqLiveHomeScene::watchBroadcaster), kWatchInterval, kCCRepeatForever,
             kWatchDelay);
}

void vqLiveHomeScene::watchBroadcaster(float) {
    // Nothing to do while the streamer runs. Once it has stopped, the lesson is looked up after a
    // delay if its id is known, and the timer ends itself.
    if (!m_bBroadcasting || GetPlatformInterface().IsLiveStreamerRunning(0))
        return;
    if (!m_broadcastId.empty())
        scheduleOnce(schedule_selector(vqLiveHomeScene::checkBroadcastLesson), kRecheckDelay);
    m_bBroadcasting = false;
    unschedule(schedule_selector(vqLiveHomeScene::watchBroadcaster));
}

void vqLiveHomeScene::checkBroadcastLesson(float) {
    if (m_pWatchRecord)
        m_pWatchRecord->release();
    // A separate record receives the answer, since the cells may be cleared and rebuilt before it
    // arrives; the reply finds its cell by id. The reference from new belongs to this screen until
    // stopWatch() or the next check releases it.
    m_pWatchRecord = new vqLiveItemInfo();
    m_pWatchRecord->id = m_broadcastId;
    m_pWatchRecord->liveType = showsCourses() ? vqLiveItemInfo::kCourse : vqLiveItemInfo::kMeeting;
    m_pHub->requestLiveInfo(m_pWatchRecord, this,
                            httpresponse_selector(vqLiveHomeScene::onBroadcastLessonReply), nullptr);
}

// The cell showing the lesson now, if any, takes the new state.
void vqLiveHomeScene::onBroadcastLessonReply(int status, vqHttpResponse* response, void*) {
    // stopWatch() sets the record to null, so a reply that arrives after a tab change is ignored.
    if (!m_pWatchRecord || !m_pHub->parseLiveInfo(m_pWatchRecord, status, response))
        return;
    const int rows = m_pList->GetCellCount();
    for (int i = 0; i < rows; ++i) {
        CCNode* row = m_pList->listView->GetNodeAt(i);
        // In portrait the row is the cell, in landscape the cells are its children; the cast
        // passes over containers and nulls, so one loop serves both.
        for (CCNode* node : {row, row ? row->getChildByTag(kRowTag) : nullptr,
                             row ? row->getChildByTag(kSecondCellTag) : nullptr})
            if (auto* cell = dynamic_cast<vqLiveCellNode*>(node);
                cell && cell->record()->id == m_pWatchRecord->id) {
                // The assignment replaces the whole record, so the type given by the list is saved
                // first and put back after it.
                const int type = cell->record()->liveType;
                *cell->record() = *m_pWatchRecord;
                cell->record()->liveType = type;
                cell->fill(false, m_nMode);
            }
    }
}

// May be called when nothing is being watched. It leaves m_broadcastId alone; onTabClicked()
// clears that itself.
void vqLiveHomeScene::stopWatch() {
    unschedule(schedule_selector(vqLiveHomeScene::watchBroadcaster));
    unschedule(schedule_selector(vqLiveHomeScene::checkBroadcastLesson));
    m_bBroadcasting = false;
    if (m_pWatchRecord) {
        m_pWatchRecord->release();
        m_pWatchRecord = nullptr;
    }
}

// Filters: grade and state take several options and a confirm, the subject one at once.

CLCBase* vqLiveHomeScene::header(int index) {
    // The first three headers serve courses; the fourth is the state header for meetings, which
    // have no other filter.
    static constexpr const char* kHeaders[] = {"CheckBox_nianji", "CheckBox_kemu", "CheckBox_lemu",
                                               "CheckBox_lemu_2"};
    return CLCBase::AsControl(FindControl(kHeaders[index]));
}

void vqLiveHomeScene::showHeaders() {
    static constexpr const char* kNoLimit[] = {
        "@livevideo_filter_nolimit_grade", "@livevideo_filter_nolimit_subject",
        "@livevideo_filter_nolimit_state", "@livevideo_filter_nolimit_state"};
    const bool courses = showsCourses();
    for (int i = 0; i < 4; ++i) {
        CLCBase* control = header(i);
        if (!control)
            continue;
        control->setVisible(i == 3 ? !courses : courses);
        if (auto* label = FindChildAs<CLCText>(control, "Label"))
            label->SetText(GetRscString(kNoLimit[i]));
    }
}

bool vqLiveHomeScene::onFilterHeaderClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    const int tapped = FromUserData(userData);
    // Meetings show just the fourth header, so its index 3 is mapped to kState; for courses the
    // header's index is the filter.
    const int filter = showsCourses() ? tapped : kState;
    // The option groups are keyed from 1, so filter 0 finds its texts under key 1.
    auto group = m_pHub->filterTexts.find(filter + 1);
    std::vector<vqLiveVideoV2::vqLiveFilterChoice::Option> options;
    if (group != m_pHub->filterTexts.end())
        options.assign(group->second.begin(), group->second.end());
    if (options.empty()) {
        GetDialogServices().ShowMsgBox("@msg_livevideo_nofilter", nullptr, kMsgBoxOk, nullptr, nullptr);
        return true;
    }
    vqLiveVideoV2::vqLiveFilterScene::show(
        this, filter, vqLiveVideoV2::vqLiveFilterChoice(options, filter != kSubject, m_selections[filter]));
    return true;
}

void vqLiveHomeScene::onFilterChosen(int filter, const std::vector<int32_t>& keys, const std::string& text) {
    // The number indexes m_selections, so one outside the array is dropped.
    if (filter < 0 || filter >= kFilters)
        return;
    m_selections[filter] = keys;
    // For meetings the text goes to header 3, the reverse of the mapping in
    // onFilterHeaderClicked(). An empty text keeps the label as it is.
    if (auto* label = FindChildAs<CLCText>(header(showsCourses() ? filter : 3), "Label"))
        if (!text.empty())
            label->SetText(text.c_str());
    // Back to page 1, so that the reply replaces the rows instead of appending filtered ones to
    // them.
    m_nPage = 1;
    refreshList();
}

// Closing without a choice changes neither the selections nor the list.
void vqLiveHomeScene::onFilterClosed() {}

// Opens the detail screen for a lesson id, or the mode 0 home on the given tab when the id is null
// or empty. Null when that screen cannot be made.
CCScene* CreateLegacyLiveScene(const char* liveId, int tab) {
    auto* hub = new vqLiveData();
    CCScene* scene = nullptr;
    if (liveId && *liveId) {
        vqLiveItemInfo* record = vqLiveItemInfo::create();
        record->id = liveId;
        scene = CreateLegacyLiveScreen(vqLegacyLiveScreen::Detail, hub, record, 0);
    } else {
        scene = vqLiveHomeScene::scene(hub, 0, tab);
    }
    // Gives up the local reference. The home took its own in its constructor; if no screen kept
    // one, the hub is destroyed here.
    hub->release();
    return scene;
}
