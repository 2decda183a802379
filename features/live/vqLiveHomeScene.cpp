/*
 * Builds the live home as a scene in one of five modes, over a hub it shares with the screens it
 * opens. init lays out the title, tabs, list and filter bar, and the first onEnter requests the
 * filter keys if they are needed. reloadList then gives the list its hub and delegate, and from
 * there the list calls back through requestPage. That turns mode, tab and filters into a request
 * or, on the draft tab, fills the list from the hub's drafts. A home that closes marks the hub's
 * list dirty, so the home below reloads when it is entered again.
 */
#include "features/live/vqLiveHomeScene.h"

#include "app/public/vqAppSettings.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/live/vqLiveCardList.h"
#include "features/live/vqLiveData.h"
#include "features/live/vqLivePopMenuScene.h"
#include "features/live/vqLiveScreens.h"
#include "features/live/vqLiveTourStatistics.h"
#include "features/live/vqLiveVisitFlags.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/CURI.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>

using namespace cocos2d;

namespace vqLiveVideoV2 {
namespace {

// Two pairs in a fixed order: the first two are the tabs of mode 0, the last two those of modes 3
// and 4. A button's tab number is its index minus 0 or 2.
constexpr const char* kTabButtons[] = {"Button_live", "Button_course", "Button_already_released",
                                       "Button_draft"};
// Indexed by mode. Mode 0 has no entry to show, so setUpTitle must skip it.
constexpr const char* kTitles[] = {nullptr, "@livevideo_home_title_mycourse",
                                   "@livevideo_home_title_mymeeting", "@livevideo_home_title_mycreatecourse",
                                   "@livevideo_home_title_mycreatemeeting"};
constexpr const char* kOpeningUri = "special_item_uri";
constexpr const char* kPatrolButtonImage = "ui/NewLiveV2/caoguanrukou02.png";
constexpr const ccColor3B kTabOn = {64, 140, 230};
constexpr const ccColor3B kTabOff = {51, 51, 51};

// Carries a small number through a handler's user data; onTabClicked casts it back the same way.
// Nothing is pointed to, so it must not be dereferenced.
void* AsUserData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

}  // namespace

// Any start tab but 1 becomes 0. The patrol scope is written into the shared hub even when it is 0
// and 0, while a preset state of -1 leaves the hub's own value untouched. The hub must not be
// null, which the static factories check first.
vqLiveHomeScene::vqLiveHomeScene(vqLiveData* hub, int mode, int startTab, int patrolKind, int patrolZoneId,
                                 int presetState)
    : m_pHub(hub), m_nMode(mode), m_nTab(startTab == 1 ? 1 : 0), m_nPresetState(presetState) {
    m_pHub->retain();
    m_pHub->patrolKind = patrolKind;
    m_pHub->patrolZoneId = patrolZoneId;
    if (presetState != -1)
        m_pHub->presetState = presetState;
    resetFilters();
}

vqLiveHomeScene::~vqLiveHomeScene() {
    // The screen below lists again on its next entry.
    m_pHub->listDirty = true;
    // This may be the last reference, so the hub is not touched after it.
    m_pHub->release();
}

// Takes over a newly made home: deletes it if init fails and returns null, otherwise hands it to a
// scene that keeps it alive.
CCScene* vqLiveHomeScene::wrap(vqLiveHomeScene* home) {
    if (!home->init()) {
        delete home;
        return nullptr;
    }
    home->autorelease();
    CCScene* scene = CCScene::create();
    scene->addChild(home);
    // Lets code that holds only the scene reach the home without searching its children.
    scene->setUserObject(home);
    return scene;
}

CCScene* vqLiveHomeScene::scene(vqLiveData* hub, int mode, int startTab) {
    return hub ? wrap(new vqLiveHomeScene(hub, mode, startTab)) : nullptr;
}

CCScene* vqLiveHomeScene::sceneForLaunch(vqLiveData* hub, int startTab, vqUriOrigin origin) {
    if (!hub)
        return nullptr;
    auto* home = new vqLiveHomeScene(hub, 0, startTab);
    // Must be set before wrap, because wrap runs init, and init reads the opening URI and judges
    // it by this origin.
    home->m_launchOrigin = origin;
    return wrap(home);
}

CCScene* vqLiveHomeScene::sceneForPatrol(vqLiveData* hub, int mode, int startTab, int patrolKind,
                                         int patrolZoneId, int presetState) {
    return hub ? wrap(new vqLiveHomeScene(hub, mode, startTab, patrolKind, patrolZoneId, presetState))
               : nullptr;
}

// Mode 0 follows its tab, modes 1 and 3 are courses on either tab, and modes 2 and 4 are meetings.
bool vqLiveHomeScene::showsCourses() const {
    return m_nMode == 1 || m_nMode == 3 || (m_nMode == 0 && m_nTab == 0);
}

// The order matters: the URI may change the tab before the tabs are built, and the steps after
// createList use m_pList.
bool vqLiveHomeScene::init() {
    readLaunchParams();
    // In landscape the user's own lists share the common layout; the separate one is for portrait
    // only.
    const bool ownLists = (m_nMode == 1 || m_nMode == 2) && !vqApp::IsLandscape();
    if (!CEasyScene::init() || !LoadLayoutAsControls(ownLists ? kLayoutOwnLists : kLayout))
        return false;
    // Records the shape of the loaded layout, which moveUpOwnLists goes by when it decides whether
    // to shift anything.
    if (CCNode* root = FindControl(nullptr))
        m_bLandscape = root->getContentSize().width > root->getContentSize().height;
    for (const char* unused : {"Button_audit", "Panel_95"})
        if (CCNode* node = FindControl(unused))
            node->removeFromParent();
    setUpTitle();
    // Hidden until setUpTopButtons decides which of them this user gets.
    for (const char* later : {"Button_nenlive", "Button_my", "Button_supervise"})
        if (CCNode* node = FindControl(later))
            node->setVisible(false);
    if (!setUpTabs() || !createList())
        return false;
    setUpFilterBar();
    if (m_nMode == 1 || m_nMode == 2)
        moveUpOwnLists();
    // The list and headers were just built for tab 0, so that tab needs only its colours. Tab 1
    // needs the full switch of list height, default type and headers.
    if (m_nTab == 1)
        selectTab(1);
    else
        showTabColours();
    // Comes after selectTab, which resets the filters and would wipe the preset state.
    showPresetState();
    updateEmptyHint();
    return true;
}

// The opening URI is there while the app's entry builds the screen. Any link may pick the start tab, but
// only the program that launched the client may switch off the phone check: a page or a message could
// otherwise publish meetings unverified.
void vqLiveHomeScene::readLaunchParams() {
    const char* uri = static_cast<const char*>(GetGlobalParam(kOpeningUri));
    if (!uri)
        return;
    const CURI parsed(uri);
    // Without the parameter the tab passed by the caller stays; with it, any value but 1 gives tab
    // 0, so startTabId=3 opens tab 0.
    m_nTab = parsed.GetParamInt("startTabId", m_nTab) == 1 ? 1 : 0;
    // Cleared first, so a value set by an earlier link does not carry over to one that lacks the
    // parameter or may not set it.
    RemoveGlobalParam(vqLiveVisitFlags::kIgnoreSmsCheck);
    const int ignore = parsed.GetParamInt(vqLiveVisitFlags::kIgnoreSmsCheck, 0);
    if (ignore == 0)
        return;
    if (m_launchOrigin != vqUriOrigin::LaunchingProgram) {
        CCLog("vqLiveHomeScene: IgnoreSMSCheck from a link the launching program did not send is ignored");
        return;
    }
    SetGlobalParam(vqLiveVisitFlags::kIgnoreSmsCheck, GlobalParamInt(ignore));
}

void vqLiveHomeScene::setUpTitle() {
    if (auto* back = dynamic_cast<CLCButton*>(FindControl("return"))) {
        back->event.SetHandler(this, event_selector(vqLiveHomeScene::onBackClicked), nullptr);
        back->SetText(GetRscString(m_nMode == 0 && !vqLiveVisitFlags::IsSupervising()
                                       ? "@livevideo_home_returnhome"
                                       : "@livevideo_home_returnback"));
    }
    // The bounds keep a mode outside the table from reading past it.
    if (m_nMode > 0 && m_nMode < 5)
        if (auto* title = dynamic_cast<CLCText*>(FindControl("Button_top_z")))
            title->SetText(GetRscString(kTitles[m_nMode]));
}

// Keeps the pair of tab buttons the mode uses and removes the other pair. Fails when one of the
// four buttons or the bar is missing, but modes 1 and 2 have no tabs and need neither.
bool vqLiveHomeScene::setUpTabs() {
    CCNode* bar = FindControl("Panel_5_");
    if (m_nMode == 1 || m_nMode == 2) {
        m_nTab = 0;
        return true;
    }
    const int first = createdLessons() ? 2 : 0;
    for (int i = 0; i < 4; ++i) {
        auto* button = dynamic_cast<CLCButton*>(FindControl(kTabButtons[i]));
        if (!button)
            return false;
        if (i < first || i >= first + 2) {
            button->removeFromParent();
            continue;
        }
        // The handler gets the tab, not the button index: in mode 3 or 4, button 3 is passed as 3
        // - 2 = 1, the draft tab.
        button->event.SetHandler(this, event_selector(vqLiveHomeScene::onTabClicked), AsUserData(i - first));
        // Only mode 0 sets captions here; the other pair keeps those of the layout.
        if (first == 0)
            if (auto* label = FindChildAs<CLCText>(button, "Label_44"))
                label->SetText(
                    GetRscString(i == 0 ? "@livevideo_home_title_course" : "@livevideo_home_title_meeting"));
    }
    return bar != nullptr;
}

// Puts the card list where the layout has its placeholder, copying the placeholder's size and
// position and then hiding it. The list has no hub or delegate yet; reloadList supplies both.
bool vqLiveHomeScene::createList() {
    CCNode* place = FindControl("ListView_5");
    if (!place)
        return false;
    auto* list = new vqLiveCardList();
    // Autoreleased at once, so the early returns below need no delete.
    list->autorelease();
    if (!list->init() ||
        !list->takeLayoutParts(this, !showsCourses(),
                               !showsCourses() ? "@livevideo_home_nomeeting" : "@livevideo_home_nocourse"))
        return false;
    list->setEditBars(createdLessons());
    list->setDefaultType(showsCourses() ? vqLiveItemInfo::kCourse : vqLiveItemInfo::kMeeting);
    list->setContentSize(place->getContentSize());
    list->setAnchorPoint(CCPointZero);
    list->setPosition(place->getPosition());
    place->getParent()->addChild(list, 10);
    place->setVisible(false);
    // The height with the filter bar showing. selectTab computes from it, so switching tabs back
    // and forth does not add up.
    m_fListBaseHeight = place->getContentSize().height;
    // Not retained: the list lives through the parent it was just added to.
    m_pList = list;
    return true;
}

// The user's own lists have no tabs: the filters and the list take their room.
void vqLiveHomeScene::moveUpOwnLists() {
    CCNode* bar = FindControl("Panel_5_");
    if (!bar)
        return;
    // With a bar 80 high and a list 600 high, the filters move up by 80 and the list grows to 680.
    // Its anchor is its lower left corner, so it grows upwards into the freed room.
    const float height = bar->getContentSize().height;
    if (!m_bLandscape) {
        if (CCNode* filters = FindControl("Panel_zhuangtai"))
            filters->setPositionY(filters->getPositionY() + height);
        CCSize size = m_pList->getContentSize();
        size.height += height;
        m_pList->setContentSize(size);
        m_fListBaseHeight = size.height;
    }
    bar->removeFromParent();
}

// Runs again each time a screen above is closed. Later entries reload only if something marked the
// list dirty, otherwise the cards stay.
void vqLiveHomeScene::onEnter() {
    CEasyScene::onEnter();
    if (!m_bFirstEntry) {
        if (m_pHub->listDirty)
            reloadList();
        return;
    }
    m_bFirstEntry = false;
    // A group that is present but empty does not count as known.
    bool knownKeys = false;
    for (const auto& group : m_pHub->filterTexts)
        knownKeys = knownKeys || !group.second.empty();
    const bool askKeys = (m_nMode == 0 || m_nMode == 1) && !knownKeys;
    // Once the request is sent, the buttons and the first load wait for onFilterKeys. If it cannot
    // be sent, the home goes on below without the keys.
    if (askKeys &&
        m_pHub->requestFilterKeys(this, httpresponse_selector(vqLiveHomeScene::onFilterKeys), nullptr))
        return;
    setUpTopButtons();
    reloadList();
}

void vqLiveHomeScene::onFilterKeys(int status, vqHttpResponse* response, void*) {
    const bool parsed = m_pHub->parseFilterKeys(status, response);
    setUpTopButtons();
    // Repeated because the preset's option text can be found only after the keys have been parsed;
    // init could show no more than the general caption.
    showPresetState();
    // Without the keys the list still shows, unfiltered.
    (void)parsed;
    reloadList();
}

// The list asks for nothing before its first reload, which waits for the filter keys.
void vqLiveHomeScene::reloadList() {
    // A list without a hub has not been loaded yet, so hub and delegate are set exactly once.
    if (!m_pList->hub()) {
        m_pList->setHub(m_pHub);
        m_pList->setDelegate(this);
    }
    m_pHub->listDirty = false;
    m_pList->reload();
    updateEmptyHint();
}

// Shows or removes the three buttons held back by init. A removed button does not return on a
// later call, so the hub's permissions should be in place before the first one.
void vqLiveHomeScene::setUpTopButtons() {
    const bool supervising = vqLiveVisitFlags::IsSupervising();
    if (auto* add = dynamic_cast<CLCButton*>(FindControl("Button_nenlive"))) {
        if (m_nMode == 0 && (supervising || m_pHub->canCreateLive || m_pHub->canCreateMeeting)) {
            add->setVisible(true);
            add->event.SetHandler(this, event_selector(vqLiveHomeScene::onNewClicked), nullptr);
        } else {
            add->removeFromParent();
        }
    }
    if (auto* mine = dynamic_cast<CLCButton*>(FindControl("Button_my"))) {
        if (m_nMode == 0 && !supervising) {
            mine->setVisible(true);
            mine->event.SetHandler(this, event_selector(vqLiveHomeScene::onMyClicked), nullptr);
        } else {
            mine->removeFromParent();
        }
    }
    if (auto* supervise = dynamic_cast<CLCButton*>(FindControl("Button_supervise"))) {
        const bool patrol = vqLiveVisitFlags::HasPatrolPermission();
        // Offered only in mode 0, outside supervision, to a user who is super or has the patrol
        // permission.
        if (m_nMode != 0 || supervising || (!m_pHub->super && !patrol)) {
            supervise->removeFromParent();
            return;
        }
        // A user who has only the patrol permission gets a different picture on the same button.
        if (!m_pHub->super) {
            supervise->SetStateImage(1, kPatrolButtonImage);
            supervise->SetStateImage(2, kPatrolButtonImage);
        }
        supervise->setVisible(true);
        supervise->event.SetHandler(this, event_selector(vqLiveHomeScene::onSuperviseClicked), nullptr);
    }
}

void vqLiveHomeScene::showTabColours() {
    const int first = createdLessons() ? 2 : 0;
    // The condition stops the loop at once in modes 1 and 2, which have no tabs.
    for (int i = 0; i < 2 && (m_nMode == 0 || createdLessons()); ++i)
        if (auto* button = dynamic_cast<CLCButton*>(FindControl(kTabButtons[first + i])))
            if (auto* label = FindChildAs<CLCText>(button, "Label_44"))
                label->SetTextColor(i == m_nTab ? kTabOn : kTabOff);
}

// Switches the view without loading anything, so a caller that wants new records follows it with
// reloadList. The filters go back to no limit, as the two tabs show different headers.
void vqLiveHomeScene::selectTab(int tab) {
    m_nTab = tab;
    showTabColours();
    if (CCNode* filters = FindControl("Panel_zhuangtai")) {
        filters->setVisible(!onDraftTab());
        CCSize size = m_pList->getContentSize();
        // Drafts are not filtered, so the list takes the bar's room: a base of 600 and a bar of 60
        // give 660 on the draft tab and 600 again on the other.
        size.height = m_fListBaseHeight + (onDraftTab() ? filters->getContentSize().height : 0);
        m_pList->setContentSize(size);
    }
    m_pList->setDefaultType(showsCourses() ? vqLiveItemInfo::kCourse : vqLiveItemInfo::kMeeting);
    resetFilters();
    showHeaders();
}

bool vqLiveHomeScene::onTabClicked(int id, void*, void*, void* userData) {
    const int tab = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    if (id != vqEvents::kClicked || tab == m_nTab)
        return true;
    selectTab(tab);
    reloadList();
    return true;
}

// Called by the list for each page it wants. A request that cannot be sent is reported as failed
// here, since no reply will follow.
void vqLiveHomeScene::requestPage(vqLiveItemListView* list, int page) {
    if (onDraftTab()) {
        showDrafts(list);
        return;
    }
    list->setEndState(vqLiveItemListView::kLoading);
    const vqLiveFilters filters{m_selections[kGrade], m_selections[kSubject], m_selections[kState]};
    // The reply goes straight to the list, not to this scene, and carries the ticket the list gave
    // for this page.
    if (!m_pHub->requestLiveList(page, showsCourses(), m_nMode != 0, createdLessons(), filters, list,
                                 httpresponse_selector(vqLiveItemListView::onPageReply), list->pageTicket()))
        list->pageFailed();
}

void vqLiveHomeScene::showDrafts(vqLiveItemListView* list) {
    // Mode 4 takes the meetings and mode 3 everything else, so a series draft appears among the
    // courses.
    for (vqLiveItemInfo* draft : m_pHub->drafts())
        if ((draft->liveType == vqLiveItemInfo::kMeeting) == (m_nMode == 4))
            list->addRecord(draft);
    // The drafts are all in the hub, so the list is ended after one call and there is no further
    // page to ask for.
    list->setEndState(vqLiveItemListView::kEnded);
    list->refresh();
    updateEmptyHint();
}

bool vqLiveHomeScene::broadcasting() const {
    CPlatformInterface& platform = GetPlatformInterface();
    // All three must hold: the list has a broadcast id, the platform can stream, and the streamer
    // is running.
    return !m_pList->broadcastId.empty() && platform.CanLiveStream() && platform.IsLiveStreamerRunning(0);
}

bool vqLiveHomeScene::refusesWhileBroadcasting() {
    if (!broadcasting())
        return false;
    GetDialogServices().ShowMsgBox("@msg_livevideo_quitlivingfirst", nullptr, kMsgBoxOk, nullptr, nullptr);
    return true;
}

bool vqLiveHomeScene::onNewClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || refusesWhileBroadcasting())
        return true;
    const bool supervising = vqLiveVisitFlags::IsSupervising();
    // Someone who may not create live courses goes straight to a new meeting, without a menu. A
    // supervising user without the patrol permission gets the menu even when canCreateLive is
    // false.
    if (!(supervising && !vqLiveVisitFlags::HasPatrolPermission()) && !m_pHub->canCreateLive) {
        startNewLesson(vqLiveItemInfo::kMeeting);
        return true;
    }
    std::vector<std::string> items = {GetRscString("@livevideo_newitem_series"),
                                      GetRscString("@livevideo_newitem_course")};
    // Runs parallel to the menu items: onNewKindChosen uses the chosen index to look up the kind,
    // so both must grow in the same order.
    m_newKinds = {vqLiveItemInfo::kSeries, vqLiveItemInfo::kCourse};
    if (m_pHub->canCreateMeeting) {
        items.push_back(GetRscString("@livevideo_newitem_meeting"));
        m_newKinds.push_back(vqLiveItemInfo::kMeeting);
    }
    vqLivePopMenuScene::show(this, livemenu_selector(vqLiveHomeScene::onNewKindChosen), items, nullptr);
    return true;
}

void vqLiveHomeScene::onNewKindChosen(vqLivePopMenuScene*, int index) {
    // An index outside the menu, such as a negative one, starts nothing.
    if (index >= 0 && index < static_cast<int>(m_newKinds.size()))
        startNewLesson(m_newKinds[static_cast<size_t>(index)]);
}

void vqLiveHomeScene::startNewLesson(int type) {
    // The hub has a single working record, so starting a new lesson discards what the last one
    // left in it.
    vqLiveItemInfo& record = m_pHub->workingRecord;
    record.reset();
    record.liveType = type;
    record.owner = LiveLoginUserId();
    record.isDraft = true;
    PushLiveScreen(vqLiveScreen::NewLesson, m_pHub, &record, 0);
}

bool vqLiveHomeScene::onMyClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked && !refusesWhileBroadcasting())
        PushLiveScreen(vqLiveScreen::NewLesson, m_pHub, nullptr, 0);
    return true;
}

bool vqLiveHomeScene::onSuperviseClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || refusesWhileBroadcasting())
        return true;
    // Set before the next screen is built, because a home reads the flag in init to choose its
    // back caption.
    vqLiveVisitFlags::SetSupervising(true);
    const int32_t zone = vqLiveData::findPatrolZone();
    const bool patrols = vqLiveVisitFlags::HasPatrolPermission() && zone > 0;
    // A positive zone with the patrol permission opens the statistics, and so does a negative zone
    // whose bureau the user manages. Zone 0 fits neither and opens a supervising home.
    CCScene* next = patrols || managesBureauOf(zone) ? vqLiveTourStatistics::scene(m_pHub, 0, m_nTab, 0, 0)
                                                     : vqLiveHomeScene::scene(m_pHub, 0, m_nTab);
    if (next)
        CCDirector::sharedDirector()->pushScene(next);
    return true;
}

// A manager of the education bureau whose organisation the power names sees its statistics too.
bool vqLiveHomeScene::managesBureauOf(int32_t zone) {
    vqBureauRecord bureau;
    // A negative zone names a bureau area by its absolute value: zone -12 matches areaId 12. The
    // record is read only after GetBureauRecord has succeeded.
    return zone < 0 && GetSessionDataServices().GetBureauRecord(&bureau) && bureau.areaId == -zone &&
           (bureau.managerFlags[0] == 1 || bureau.managerFlags[1] == 1);
}

bool vqLiveHomeScene::onBackClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        keyBackClicked();
    return true;
}

void vqLiveHomeScene::keyBackClicked() {
    // Only a mode 0 home without a patrol scope ends supervision; one opened for a patrolled zone
    // leaves the flag on.
    if (m_nMode == 0 && m_pHub->patrolKind == 0 && m_pHub->patrolZoneId == 0)
        vqLiveVisitFlags::SetSupervising(false);
    // While broadcasting, the scene is popped only by onQuitLivingAnswered, after OK; any other
    // answer keeps the home open.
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

CCScene* CreateLiveScene(const char* liveId, int tab, vqUriOrigin origin) {
    vqLiveData* hub = new vqLiveData();
    CCScene* scene = nullptr;
    // A null or empty id opens the home instead of a lesson.
    if (liveId && *liveId) {
        vqLiveItemInfo* record = vqLiveItemInfo::create();
        record->id = liveId;
        scene = CreateLiveScreen(vqLiveScreen::Detail, hub, record, tab == 0 ? -100 : -99);
    } else {
        scene = vqLiveHomeScene::sceneForLaunch(hub, tab, origin);
    }
    // Drops the creator's reference. A home has retained the hub by now; if no scene was made,
    // this lets the hub go.
    hub->release();
    return scene;
}

// Mode 1 shows the user's own courses, and the hub's reference is handed over as in
// CreateLiveScene.
CCScene* CreateReaderLiveScene() {
    vqLiveData* hub = new vqLiveData();
    CCScene* scene = vqLiveHomeScene::scene(hub, 1, 0);
    hub->release();
    return scene;
}

}  // namespace vqLiveVideoV2
