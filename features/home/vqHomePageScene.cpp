/*
 * Assembles the home page from its layout around one scrolling list, which holds the app grid,
 * then news rows and, in portrait, the user's card on top. init builds the fixed parts and fills
 * the list; the first onEnter starts the requests, and OnHomeColumnReply creates the loader whose
 * answers OnNewsPage appends page by page. RebuildList starts the list over, with listGeneration
 * telling apart answers meant for the older one. Global events refresh the grid or the carousel or
 * raise prompts, and an app list change that arrives while the page is not running waits in
 * gridReloadPending for a later onEnter.
 */
#include "features/home/vqHomePageScene.h"

#include "features/home/public/vqHomeTabBar.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqReplyResult.h"
#include "app/public/vqShellServices.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppReturnBufs.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqLoginRoad.h"
#include "app/public/vqShellApp.h"
#include "app/public/vqOrientedLayout.h"
#include "base/vqEdition.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/CReminderObject.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqLoginServices.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchLayerColor.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"

#include <ctime>
#include <utility>

using namespace cocos2d;

namespace {

constexpr char kLayout[] = "ui/NewHomeScene/home_new.json";
constexpr char kColumnPath[] = "/information/Column.ashx";
constexpr const char* kUserParams[] = {"_userImage_Widget_UserID", "_UserNickName_Widget_UserID"};
constexpr int kListEventShowPrev = 44;
constexpr int kListEventShowNext = 45;
const ccColor3B kGapColor = {248, 248, 248};
constexpr GLubyte kFirstTouchShade = 20;
// In cocos2d-x a lower priority value is asked first, so the cover gets a touch before nodes with
// a higher value.
constexpr int kFirstTouchPriority = -20;
// The header buttons lie over the banner carousel, whose holders take touches too.
constexpr int kHeaderButtonTouchPriority = -100;
constexpr int kFirstTouchZOrder = 100000;

// An id has to be here as well as in the switch of OnGlobalEvent; a new case alone would not be
// called.
constexpr int kPageEvents[] = {vqEvents::kAppGroupsChanged,  vqEvents::kZoneListChanged,
                               vqEvents::kAppListChanged,    vqEvents::kBannersChanged,
                               vqEvents::kUpdateKnown,       vqEvents::kAppsAllowedChanged,
                               vqEvents::kFriendListChanged, vqEvents::kSwitchesRead,
                               vqEvents::kLoggingOut,        vqEvents::kPasswordChangeDemanded};

bool IsInteger(const vqJsonNode* node) {
    return node && (node->kind == vqJsonNode::kInt || node->kind == vqJsonNode::kInt64);
}

CLCBase* ChildControl(CLCBase* parent, const char* name) {
    return parent ? parent->FindByName(name) : nullptr;
}

// Takes a control out of its parent, keeping it for the page.
CLCLayout* MakeSpacer(const CCSize& size, GLubyte opacity) {
    CLCLayout* spacer = CLCLayout::create();
    if (!spacer || !spacer->InitWithSize(size, CCPointZero, kGapColor))
        return nullptr;
    spacer->setOpacity(opacity);
    spacer->retain();
    return spacer;
}

}  // namespace

vqHomePageScene::vqHomePageScene() = default;

vqHomePageScene::~vqHomePageScene() {
    // Listeners go first, so no global event reaches a page that is partly torn down.
    CGlobalEvent::RemoveListenersOf(this);
    CloseAvatarChooser();
    ClearCarousel();
    CC_SAFE_RELEASE(taskReminder);
    if (newsLoader) {
        // The loader was given this page to answer to, so it is detached in case another reference
        // keeps it alive past the release.
        newsLoader->Detach();
        newsLoader->release();
    }
    for (CCObject* held : std::initializer_list<CCObject*>{listView, userCard, studentPanel, gapTemplate, endSpacer,
                                                          gridContainer, gridCellTemplate, gridTiles}) {
        if (held)
            held->release();
    }
}

vqHomePageScene* vqHomePageScene::create() {
    auto* page = new vqHomePageScene();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

bool vqHomePageScene::IsStudent() const {
    return userRole == kStudentRole;
}

CCNode* vqHomePageScene::GetGridContainer() const {
    return gridContainer;
}

bool vqHomePageScene::init() {
    if (!CEasyScene::init())
        return false;
    pageAppId = kPageAppId;
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    userRole = user ? user->m_nUserRole : 0;
    landscape = vqApp::IsLandscape();
    // The widget factory shows the user's own picture and name in the card's controls of these names.
    for (const char* param : kUserParams)
        SetGlobalParam(param, GlobalParamInt(user ? user->m_nUserID : 0));
    // In landscape the page is made from its landscape design, where the card stands beside the list.
    const bool loaded = LoadLayoutAsControls(vqOrientedLayout(kLayout).c_str());
    // The parameters are global, so they are taken away right after the load, also when it failed,
    // and layouts loaded later do not pick them up.
    for (const char* param : kUserParams)
        RemoveGlobalParam(param);
    if (!loaded)
        return false;
    // The order matters: SetUpUserCard removes scrollview_all in portrait, and SetUpList needs its
    // position and size; WireHeaderButtons searches the card and panel that SetUpUserCard stored;
    // FillRows appends the finished parts.
    SetUpTabBar();
    if (!SetUpList())
        return false;
    SetUpGap();
    if (!SetUpGrid())
        return false;
    SetUpUserCard();
    ListenToGlobalEvents();
    WireUserCard();
    WireHeaderButtons();
    RebuildCarousel();
    FillRows();
    if (listView && listView->listView)
        listView->listView->EnableShowPrev(true);
    ReloadList();
    return true;
}

void vqHomePageScene::SetUpTabBar() {
    vqHomeTabBar::SetUp(CLCBase::AsControl(FindControl("Panel_icon")), IsStudent(), vqHomeTabBar::kHomeTab,
                        this, event_selector(vqHomePageScene::OnTabButton));
}

// The list takes the place and size of scrollview_all, which stays in the tree for SetUpUserCard
// to take its children from. Without that frame this fails, and init with it.
bool vqHomePageScene::SetUpList() {
    CLCBase* frame = CLCBase::AsControl(FindControl("scrollview_all"));
    if (!frame || !rootControl)
        return false;
    listView = CLCListView::create();
    if (!listView || !listView->InitList(1, 0, "home_list", frame->getPosition(), frame->getContentSize()))
        return false;
    listView->retain();
    listView->setAnchorPoint(CCPointZero);
    listView->event.SetHandler(this, event_selector(vqHomePageScene::OnListEvent), nullptr);
    rootControl->addChild(listView);
    if (CLCBase* notices = ChildControl(frame, "Panel_notice_all"))
        notices->removeFromParent();
    return true;
}

void vqHomePageScene::SetUpGap() {
    CLCBase* holder = CLCBase::AsControl(FindControl("Panel_70"));
    CLCBase* source = ChildControl(holder, "Panel_18_0");
    if (source)
        gapTemplate = MakeSpacer(source->getContentSize(), 255);
    if (holder)
        holder->removeFromParent();
    CLCBase* bar = CLCBase::AsControl(FindControl("Panel_icon"));
    // As large as the tab bar and fully transparent, so the last news row can be scrolled clear of
    // the bar.
    if (bar)
        endSpacer = MakeSpacer(bar->getContentSize(), 0);
}

void vqHomePageScene::SetUpUserCard() {
    CLCBase* frame = CLCBase::AsControl(FindControl("scrollview_all"));
    // In landscape the card and the pupil's panel stay where the layout puts them.
    if (landscape) {
        userCard = CLCBase::AsControl(FindControl("Panel_8"));
        studentPanel = CLCBase::AsControl(FindControl("xues"));
        if (userCard)
            userCard->retain();
        // The destructor releases both members, so each one kept here needs a reference of its
        // own; the panel of a non-pupil is removed and set to null, since no reference was taken
        // for it.
        if (studentPanel && IsStudent())
            studentPanel->retain();
        else if (studentPanel) {
            studentPanel->removeFromParent();
            studentPanel = nullptr;
        }
    } else {
        // Taken out of the frame so that they survive its removal at the end and can become list
        // rows.
        userCard = CLCBase::TakeOut(ChildControl(frame, "Panel_8"));
        studentPanel = CLCBase::TakeOut(ChildControl(frame, "xues"));
        CLCBase* strip = ChildControl(userCard, "Panel_9");
        // A strip with a negative y hangs below the card's own origin, for which FillRows adds a
        // gap after the card: y = -40 sets the flag, y = 0 does not. This is measured before a
        // pupil's card loses Panel_9 below.
        cardWrapped = userCard && strip && strip->getPositionY() < 0;
        if (studentPanel && !IsStudent())
            studentPanel->setVisible(false);
    }
    if (IsStudent() && userCard) {
        for (const char* name : {"Panel_9", "Panel_17"}) {
            if (CLCBase* part = ChildControl(userCard, name))
                part->removeFromParent();
        }
        // A pupil's card carries the banner: a level bar of the pupil's own panel replaces the card's.
        CLCBase* cardLevel = ChildControl(userCard, "Panel_lv");
        if (cardLevel && ChildControl(studentPanel, "Panel_lv"))
            cardLevel->removeFromParent();
    }
    if (frame && !landscape)
        frame->removeFromParent();
}

void vqHomePageScene::WireHeaderButtons() {
    // A pupil's buttons are looked for in the pupil's panel first and in the card when the panel
    // has none; other roles use the card's.
    auto find = [this](const char* name) {
        CLCBase* found = IsStudent() ? ChildControl(studentPanel, name) : nullptr;
        return found ? found : ChildControl(userCard, name);
    };
    switchAccountButton = find("Button_100");
    scanButton = find("Button_101");
    if (switchAccountButton) {
        switchAccountButton->EnsureTouchPriority(kHeaderButtonTouchPriority);
        switchAccountButton->setZOrder(10);
        switchAccountButton->event.SetHandler(this, event_selector(vqHomePageScene::OnSwitchAccountButton), nullptr);
    }
    if (scanButton) {
        scanButton->EnsureTouchPriority(kHeaderButtonTouchPriority);
        scanButton->setZOrder(10);
        scanButton->event.SetHandler(this, event_selector(vqHomePageScene::OnScanButton), nullptr);
    }
}

void vqHomePageScene::AppendRow(CCNode* row) {
    if (listView && row)
        listView->AddItem(row, -1);
}

// Puts back the fixed rows and drops the news rows, so the news then has to be loaded again from
// page 0, as RebuildList does. The card, panel and grid are retained by the page and survive
// RemoveAllCells; the gap is cloned because it can appear twice and a node has one parent.
void vqHomePageScene::FillRows() {
    if (!listView || !listView->listView)
        return;
    listView->listView->RemoveAllCells();
    if (!landscape) {
        AppendRow(userCard);
        if (IsStudent())
            AppendRow(studentPanel);
        if (cardWrapped && gapTemplate)
            AppendRow(CLCBase::Clone(gapTemplate));
    }
    AppendRow(gridContainer);
    if (gapTemplate)
        AppendRow(CLCBase::Clone(gapTemplate));
}

void vqHomePageScene::ReloadList() {
    if (listView && listView->listView)
        listView->listView->Reload();
}

void vqHomePageScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    launching = false;
    if (first) {
        ShowForceChangePassword();
        ResumeRestoredSession();
        // The grid starts from the saved list; the platform's answer rebuilds it when it differs.
        GetShellServices().ReadAppList(false, false);
        // The parent edition checks for its own update at the points where other editions reload
        // the grid.
        if (vqEdition::IsParent())
            CheckOwnUpdate();
        else
            ReloadAppGrid();
        ResetCounterTexts();
        // Without a loader the column id has to be known first; its reply creates the loader and
        // loads the first page.
        if (newsLoader)
            LoadNextNewsPage();
        else
            RequestHomeColumn();
        if (vqApp::IsInitialAccessPromptAsked() && !vqEdition::IsParent())
            CoverForFirstTouch();
    } else {
        AddCarouselAds();
        ShowCarouselItem();
        // Set by OnGlobalEvent while the page was not running; several changes in that time cost
        // one reload.
        if (gridReloadPending) {
            gridReloadPending = false;
            if (vqEdition::IsParent())
                CheckOwnUpdate();
            else
                ReloadAppGrid();
        }
    }
    if (adListPending)
        onCreateADList();
    CheckNoClassPrompt(std::time(nullptr));
}

// The login screen ran the sign-in's follow-ups already; a session restored at start has not signed in
// yet: it does so with its saved token, and the reply refreshes the user's data, grid and counters.
void vqHomePageScene::ResumeRestoredSession() {
    if (vqApp::GetLoginUserInfo() && !vqApp::IsLoggedIn())
        vqApp::OnLoginSucceeded();
}

void vqHomePageScene::CoverForFirstTouch() {
    if (firstTouchCover)
        return;
    CTouchLayerColor* cover = CTouchLayerColor::create();
    const CCSize& size = getContentSize();
    cover->initWithColor(ccc4(0, 0, 0, kFirstTouchShade), size.width, size.height);
    cover->EnsureTouchPriority(kFirstTouchPriority);
    cover->AddTouchNode(cover, this, touchnode_selector(vqHomePageScene::OnFirstTouch), false);
    addChild(cover, kFirstTouchZOrder);
    firstTouchCover = cover;
}

void vqHomePageScene::OnFirstTouch(CCNode*, int phase) {
    if (phase != kTouchNodeBegan || !firstTouchCover)
        return;
    // The cover is in the middle of its own touch: it lets go of the press and stays alive until the
    // frame ends.
    CTouchLayerColor* cover = std::exchange(firstTouchCover, nullptr);
    // firstTouchCover is already null here, so a second touch in the same frame returns above and
    // the prompt is shown once per cover.
    cover->RemoveTouchNode(cover);
    cover->retain();
    cover->autorelease();
    cover->removeFromParent();
    vqApp::ShowInitialAccessPrompt();
}

void vqHomePageScene::keyBackClicked() {
    // The home page is never popped: the platform decides what leaving the client means.
    GetPlatformInterface().ExitToSystem();
}

bool vqHomePageScene::GetStatusBarColor(int* argb, bool* flag) {
    // As 0xAARRGGBB, -1 is 0xFFFFFFFF: opaque white.
    if (argb)
        *argb = -1;
    if (flag)
        *flag = true;
    return true;
}

void vqHomePageScene::RequestHomeColumn() {
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    if (!client)
        return;
    vqHttpParams form;
    form.add("m", "GetHomeColumnID");
    client->PostForm(kColumnPath, this, httpresponse_selector(vqHomePageScene::OnHomeColumnReply), nullptr, true,
                     &form);
}

void vqHomePageScene::OnHomeColumnReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    // A loader that is already there wins; overwriting the pointer would leak the reference the
    // page holds.
    if (!reply || newsLoader)
        return;
    int64_t result = -1;
    if (!GetReplyResult(reply, &result) || result != 0)
        return;
    vqJsonNode* data = reply->findNode("data", false);
    // The id is passed on as an int: 2147483648 would not fit and is refused here, like 0 and
    // negative ids.
    if (!IsInteger(data) || data->getNumberAsInt64() <= 0 || data->getNumberAsInt64() > INT32_MAX)
        return;
    newsLoader = vqNewsVqzoLayout::create(static_cast<int>(data->getNumberAsInt64()), this);
    if (!newsLoader)
        return;
    newsLoader->retain();
    LoadNextNewsPage();
}

void vqHomePageScene::LoadNextNewsPage() {
    // One request at a time. A call during a load is dropped, because the running request's answer
    // either moves the paging on or, when outdated, calls here again.
    if (newsLoading)
        return;
    if (!newsLoader) {
        EndNewsPaging(false);
        return;
    }
    // The first page loads without the waiting box, so the rest of the home page stays usable
    // meanwhile.
    if (newsPage > 0)
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccWHITE, ccBLACK);
    // Set before the call: if the answer came inside LoadPage, setting it afterwards would leave
    // it true and block later pages.
    newsLoading = true;
    if (!newsLoader->LoadPage(newsPage, listGeneration)) {
        newsLoading = false;
        GetDialogServices().HideWaitingBox();
    }
}

bool vqHomePageScene::OnNewsPage(int result, CCArray* rows, int generation) {
    // Whatever the answer, the box the request showed must go: it would take every tap of the page.
    GetDialogServices().HideWaitingBox();
    newsLoading = false;
    // An answer for a list that was rebuilt meanwhile is thrown away. If page 2 was asked under
    // generation 3 and RebuildList raised it to 4, RebuildList's own load was dropped by
    // newsLoading and newsPage is 0 again; this call then asks for page 0 under generation 4.
    if (generation != listGeneration) {
        LoadNextNewsPage();
        return false;
    }
    // A failed page and an empty one end the paging alike, and newsPage is not raised.
    if (result != kPageComplete || !rows || rows->count() == 0) {
        EndNewsPaging(!landscape);
        return false;
    }
    for (unsigned i = 0; i < rows->count(); ++i) {
        auto* row = static_cast<CCNode*>(rows->objectAtIndex(i));
        row->setVisible(true);
        AppendRow(row);
    }
    ReloadList();
    if (CListView* list = listView ? listView->listView : nullptr) {
        list->EnableShowPrev(true);
        list->EnableShowNext(true);
    }
    ++newsPage;
    return true;
}

void vqHomePageScene::EndNewsPaging(bool appendSpacer) {
    // The spacer goes in before the Reload that shows it. With show-next off the list stops asking
    // for pages past the last.
    if (appendSpacer && endSpacer)
        AppendRow(endSpacer);
    if (CListView* list = listView ? listView->listView : nullptr) {
        list->EnableShowNext(false);
        list->EnableShowPrev(false);
    }
    ReloadList();
}

bool vqHomePageScene::OnListEvent(int id, void*, void*, void*) {
    if (id == kListEventShowPrev) {
        RebuildList();
        return true;
    }
    if (id == kListEventShowNext) {
        LoadNextNewsPage();
        return true;
    }
    return false;
}

void vqHomePageScene::RebuildList() {
    // Raised first, so rows still on their way to the old list are recognised as outdated by
    // OnNewsPage.
    ++listGeneration;
    FillRows();
    if (CListView* list = listView ? listView->listView : nullptr)
        list->EnableShowPrev(true);
    ReloadList();
    if (CListView* list = listView ? listView->listView : nullptr)
        list->ScrollToBeginning(false);
    newsPage = 0;
    LoadNextNewsPage();
}

void vqHomePageScene::ListenToGlobalEvents() {
    for (int id : kPageEvents)
        CGlobalEvent::AddListener(id, 0, this, globalevent_selector(vqHomePageScene::OnGlobalEvent), nullptr);
}

void vqHomePageScene::OnGlobalEvent(int id, void* p1, void* p2, void*) {
    if (OnCounterEvent(id, p1, p2))
        return;
    switch (id) {
        case vqEvents::kAppGroupsChanged:
        case vqEvents::kAppListChanged:
            // Three cases: when the page is not running, the reload waits for onEnter; when it
            // runs but its first entry is not through, nothing happens, because onEnter starts the
            // grid itself; otherwise the work is done at once.
            if (!isRunning()) {
                gridReloadPending = true;
            } else if (!IsFirstEnter()) {
                // The parent program's new list may name a newer program.
                if (id == vqEvents::kAppListChanged && vqEdition::IsParent())
                    CheckOwnUpdate();
                else
                    ReloadAppGrid();
            }
            break;
        case vqEvents::kZoneListChanged:
        case vqEvents::kAppsAllowedChanged:
            ReloadAppGrid();
            break;
        case vqEvents::kFriendListChanged:
            OnFriendListSaved(std::time(nullptr));
            break;
        case vqEvents::kSwitchesRead:
            onCreateADList();
            break;
        case vqEvents::kLoggingOut:
            noClassCheckArmed = false;
            break;
        case vqEvents::kPasswordChangeDemanded:
            ShowForceChangePassword();
            break;
        case vqEvents::kUpdateKnown:
            // The flag is set only when an update is required, because && stops before the
            // exchange otherwise; an earlier event without a required update does not use up the
            // single prompt.
            if (GetShellServices().IsUpdateRequired() && !std::exchange(updatePromptShown, true))
                ShowForcedUpdatePrompt();
            break;
        case vqEvents::kBannersChanged:
            // Another user's banners change nothing here.
            if (p1 == nullptr)
                RebuildCarousel();
            break;
        default:
            break;
    }
}

bool vqHomePageScene::OnTabButton(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    const int tab = vqHomeTabBar::TabOf(userData);
    // The home tab is this page already, so its tap scrolls to the top instead of switching.
    if (tab == 0) {
        if (CListView* list = listView ? listView->listView : nullptr)
            list->ScrollToBeginning(false);
        return true;
    }
    if (vqShellApp* app = vqApp::GetShellApp())
        app->SwitchHomeTab(tab);
    return true;
}

bool vqHomePageScene::OnSwitchAccountButton(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    if (vqShellApp* app = vqApp::GetShellApp())
        app->ReportAppClick("userclick", 0, GetMsgString("@msg_homepage_changuser", ""));
    // pushScene leaves the home page on the scene stack, so coming back runs onEnter's branch for
    // later entries.
    if (CCScene* accounts = GetLoginServices().CreateSelectAccountScene())
        CCDirector::sharedDirector()->pushScene(accounts);
    return true;
}

bool vqHomePageScene::OnScanButton(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    vqShellApp* app = vqApp::GetShellApp();
    if (!app)
        return true;
    // Reported before the permission is asked, so the click counts even when no camera request
    // follows.
    app->ReportButtonClick(kPageAppId, "scan");
    // The scanner answers under the camera request's id; a link it read is opened by the application
    // object. While a request is pending there is no new one to wait for.
    if (const int request = vqApp::RequestCameraPermission(); request != 0)
        WaitForPickResult(request);
    return true;
}
