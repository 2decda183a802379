/*
 * Runs the class moments screen: a row of kind tabs over one shared list, with a class menu,
 * filters, publish buttons and settings around it. An app entry leads either to this screen or to
 * the class ranking. On first entry the class record is requested; its reply sets the visibility
 * flags and the admin mode, and showKind then fills the list. Sign-ins, embedded lists (blogs and
 * honours) and the paged feed each have their own way of filling it. Screens opened from here
 * report changes through flags whose addresses they are given, and onEnter reads those flags on
 * return.
 */
#include "features/classmoments/vqClassMomentsScene.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CAppInfo.h"
#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqClassMomentCounters.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqShellApp.h"
#include "app/public/vqShellServices.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "app/public/vqClassSpaceServices.h"
#include "features/classmoments/filters/vqClassMomentsFilterBar.h"
#include "features/classmoments/header/vqClassMomentsClassMenu.h"
#include "features/classmoments/publish/vqClassMomentsLabelPopup.h"
#include "features/classmoments/publish/vqClassMomentsPublishEntry.h"
#include "features/classmoments/settings/vqClassMomentsSetScene.h"
#include "features/classmoments/signin/vqClassMomentsSignIns.h"
#include "features/classmoments/vqClassMomentsFactories.h"
#include "features/search/public/vqSearchScreens.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

// Equal to kClassForm in value only: this one is compared with a friend's m_nRelMode, the other
// with a group's m_nModeForm.
constexpr int kChildRelation = 201;
constexpr int kClassForm = 201;
constexpr int kClassGroupForm = 210;
constexpr int kManagerRole = 3;
constexpr int kPublishButtonPriority = -201;
constexpr ccColor3B kWaitText{255, 255, 255};
constexpr ccColor3B kWaitGround{0, 0, 0};
// This parameter holds the address of one of the scene's own refresh flags, not a value, so it
// must not outlive the scene.
constexpr const char* kForceUpdate = "ForceUpdate";
constexpr const char* kArtShowUpdated = "UpdateNewArtShow";
constexpr const char* kAdminModeParam = "admin_mode";
constexpr float kAreaListPollSeconds = 0.2f;

struct KindTab {
    int kind;
    const char* widget;
    const char* title;      // null: the layout's own
    const char* statistic;  // null: none reported on leaving
};

// The one list of selectable tabs: bindKindTabs binds the widgets named here, and selectKind
// ignores a kind that has no row.
constexpr KindTab kKindTabs[] = {
    {vqClassFeed::kSignIns, "CheckBox_sign_in", nullptr, "@class_moment_010"},
    {vqClassFeed::kPhotos, "CheckBox_photo", "@classspace_photo_tab_down", "@class_moment_011"},
    {vqClassFeed::kArtShow, "CheckBox_talent", "@labeltxt_classmoment_artshow", "@class_moment_014"},
    {vqClassFeed::kCampaigns, "CheckBox_activity", nullptr, "@class_moment_013"},
    {vqClassFeed::kBlogs, "CheckBox_blog", nullptr, "@class_moment_015"},
    {vqClassFeed::kClassHonours, "CheckBox_honor", "@classspace_tabtitle_class", nullptr},
    {vqClassFeed::kCheckIns, "CheckBox_video", "@classspace_tabtitle_daka", nullptr},
    {vqClassFeed::kGrowth, "CheckBox_growth", nullptr, "@class_moment_016"},
};

const KindTab* TabOf(int kind) {
    for (const KindTab& tab : kKindTabs) {
        if (tab.kind == kind)
            return &tab;
    }
    return nullptr;
}

CUserLoginInfo* LoginUser() {
    return vqApp::GetLoginUserInfo();
}

// True when the session's friend list holds at least one child relation; null entries are skipped.
bool HasChildren() {
    for (CFriendUserInfo* child : GetSessionDataServices().GetFriendList()) {
        if (child && child->m_nRelMode == kChildRelation)
            return true;
    }
    return false;
}

void SetLabelText(CLCBase* tab, const char* name, const char* text) {
    if (auto* label = FindChildAs<CLCText>(tab, name))
        label->SetText(text);
}

}  // namespace

vqClassMomentsScene::vqClassMomentsScene(bool isMember, int classId, bool fromEntry)
    : m_bMember(isMember),
      m_nClassId(classId),
      m_bFromEntry(fromEntry),
      m_cache(std::make_unique<vqClassFeedCache>()) {}

// Requests are cancelled first because their callbacks are methods of this object. The null checks
// matter, since create also destroys a screen whose init stopped halfway.
vqClassMomentsScene::~vqClassMomentsScene() {
    GetApiServerServices().CancelRequestsOf(this);
    // Removed only while it points at this scene's flags; an address set by another owner is left
    // in place.
    if (GetGlobalParam(kForceUpdate) == &m_cRefresh || GetGlobalParam(kForceUpdate) == &m_cBlogRefresh)
        RemoveGlobalParam(kForceUpdate);
    if (m_pEmptyPanel)
        m_pEmptyPanel->release();
    if (m_pPublishEntry)
        m_pPublishEntry->release();
    if (m_pLabelPopup)
        m_pLabelPopup->release();
    if (m_pFilters)
        m_pFilters->release();
    CC_SAFE_RELEASE(m_pClassMenu);
    CC_SAFE_RELEASE(m_pClassPicker);
    CC_SAFE_RELEASE(m_pSignIns);
    // No null check is needed here: bindWidgets stores only panels it has found.
    for (auto& [name, panel] : m_templates)
        panel->release();
}

// Reads the entry's numbers as member flag, class id and from-entry flag, with 1, 0 and 1 for
// those left out. An entry of {0, 57} becomes sceneFromApp(false, 57, true), so membership of
// class 57 is looked up rather than assumed.
CCScene* vqClassMomentsScene::sceneForEntry(const vqAppEntry& entry) {
    const auto number = [&entry](size_t index, int fallback) {
        return index < entry.numbers.size() ? entry.numbers[index] : fallback;
    };
    return sceneFromApp(number(0, 1) != 0, number(1, 0), number(2, 1) != 0);
}

// A user belongs to a class through a zone of their own or through a child who is in it.
bool vqClassMomentsScene::IsMemberOf(int classId) {
    vqSessionDataServices& data = GetSessionDataServices();
    if (data.FindZone(classId))
        return true;
    for (CFriendUserInfo* child : data.GetFriendList()) {
        if (child && child->m_nRelMode == kChildRelation && child->m_nClassId == classId)
            return true;
    }
    return false;
}

// Decides whether the user gets the class ranking instead of a class's moments. Null means
// moments: no login, a role below 3, children in the friend list, or a class or class group of
// their own. Otherwise the range comes from the first area the user has power over, or from the
// first school if there is no area.
std::unique_ptr<vqClassRankingRange> vqClassMomentsScene::RankingRangeFor() {
    vqSessionDataServices& data = GetSessionDataServices();
    CUserLoginInfo* user = LoginUser();
    if (!user || user->m_nUserRole < kManagerRole || HasChildren())
        return nullptr;
    for (CGroupInfo* zone : data.GetZoneList()) {
        if (zone && (zone->m_nModeForm == kClassForm || zone->m_nModeForm == kClassGroupForm))
            return nullptr;
    }
    std::vector<int> areas;
    std::vector<int> schools;
    if (!data.CollectPowerZones(kAppId, &areas, &schools) && areas.empty() && schools.empty())
        return nullptr;
    auto range = std::make_unique<vqClassRankingRange>();
    if (!areas.empty()) {
        CAreaInfo* area = data.GetArea(areas.front());
        // An area id without a record still yields a range, with its default values, so the
        // ranking opens rather than the moments.
        if (!area)
            return range;
        const int weight = area->GetLevelWeight();
        range->province = area->GetProvinceId();
        // The weight decides how much of the place is filled in: 1000 or 100 sets the province
        // alone (level 4), 10 adds the city (level 3), and anything else adds city and county
        // (level 2).
        if (weight == 1000 || weight == 100) {
            range->level = 4;
        } else if (weight == 10) {
            range->city = area->GetCityId();
            range->level = 3;
        } else {
            range->city = area->GetCityId();
            range->county = area->m_nId;
            range->level = 2;
        }
    } else if (!schools.empty()) {
        if (CGroupInfo* zone = data.FindZone(schools.front())) {
            range->province = zone->m_nProvince;
            // A zone without a city or county has 0 there, which is passed on as -1.
            range->city = zone->m_nCity ? zone->m_nCity : -1;
            range->county = zone->m_nCounty ? zone->m_nCounty : -1;
            range->schoolId = zone->m_nSchoolId;
        }
    }
    return range;
}

// Opens the ranking when the entry asks for member mode and RankingRangeFor gives a range;
// otherwise opens this screen. Member mode without a range counts as membership unchecked, while
// the other mode looks it up. The result is null when the ranking cannot be made, after the user
// has been told, or when this screen fails to initialise.
CCScene* vqClassMomentsScene::sceneFromApp(bool asMember, int classId, bool fromEntry) {
    bool member = true;
    if (!asMember) {
        member = IsMemberOf(classId);
    } else if (std::unique_ptr<vqClassRankingRange> range = RankingRangeFor()) {
        const auto& ranking = vqClassMomentsFactories::Get().rankingScene;
        CCScene* scene =
            ranking ? ranking(range->province, range->city, range->county, range->schoolId, 0, range->level)
                    : nullptr;
        if (!scene)
            vqAppEntryFactories::TellNotInThisVersion(
                GetRscString("@labeltxt_classmoment_ranking", "Class ranking"));
        return scene;
    }
    vqClassMomentsScene* screen = create(member, classId, fromEntry);
    return screen ? CEasyScene::SceneHolding(screen) : nullptr;
}

// A failed init releases the only reference, which runs the destructor on a partly bound screen.
// On success the caller gets an autoreleased object and must retain it or put it in a scene to
// keep it.
vqClassMomentsScene* vqClassMomentsScene::create(bool isMember, int classId, bool fromEntry) {
    auto* screen = new vqClassMomentsScene(isMember, classId, fromEntry);
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

// The layout has to be loaded before bindWidgets, which looks its controls up by name. The global
// parameter is set only once both have succeeded.
bool vqClassMomentsScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    pageAppId = kPageId;
    if (!bindWidgets()) {
        CCLog("class moments: %s lacks its widgets", kLayout);
        return false;
    }
    // The home page leaves the app tile's count to this screen.
    SetGlobalParam("Manual_Reset_AppReminder", GlobalParamInt(1));
    return true;
}

CLCCheckButton* vqClassMomentsScene::GetTab(int kind) const {
    auto found = m_tabs.find(kind);
    return found == m_tabs.end() ? nullptr : found->second;
}

// Collects the controls, takes the template panels out of the layout and attaches the handlers. It
// returns false, which fails init, when a control the later code uses unchecked is absent;
// optional ones stay null and are tested where they are used.
bool vqClassMomentsScene::bindWidgets() {
    m_pMainList = dynamic_cast<CLCListView*>(FindControl("ListView_5"));
    m_pEmptyPanel = CLCBase::TakeOut(CLCBase::AsControl(FindControl("Panel_ nothing")));
    m_pNoClassPanel = CLCBase::AsControl(FindControl("Panel_ no"));
    m_pPublishButton = CLCBase::AsControl(FindControl("Button_221"));
    m_pLabelImage = CLCBase::AsControl(FindControl("Image_label_"));
    m_pLabelButton = CLCBase::AsControl(FindControl("Button_125"));
    m_pFilterBar = CLCBase::AsControl(FindControl("Panel_filter"));
    if (!m_pMainList || !m_pMainList->listView || !m_pEmptyPanel || !m_pNoClassPanel || !m_pPublishButton ||
        !bindFilterBar())
        return false;
    // The full height has to be read before the filter bar shortens the list, because
    // fitListToFilterBar restores the list to this value.
    m_fListHeight = m_pMainList->GetViewSize().height;
    // The size is taken now because the loop below removes this list from the layout.
    if (CLCBase* sign = CLCBase::AsControl(FindControl("ListView_sign")))
        m_emptyListSize = sign->getContentSize();
    for (const char* name : {"ListView_sign", "ListView_photo"}) {
        if (CCNode* unused = FindControl(name))
            unused->removeFromParent();
    }
    // These panels leave the layout to serve as templates. A name that is not found is skipped, so
    // a look-up in m_templates can fail for any panel but the four required below.
    for (const char* name :
         {"Panel_one", "Panel_two",  "Panel_three", "Panel_four", "Panel_sp", "Panel_huodong", "Panel_time",
          "Panel_zan", "Panel_zan2", "Panel_blank", "Panel_51",   "Panel_85", "Panel_01",      "Panel_02",
          "Panel_03",  "Panel_04",   "Panel_53",    "Image_20",   "Panel_5",  "Image_25",      "Button_28"}) {
        if (CLCBase* panel = CLCBase::TakeOut(CLCBase::AsControl(FindControl(name)))) {
            panel->setVisible(true);
            m_templates[name] = panel;
        }
    }
    if (!m_templates.count("Panel_two") || !m_templates.count("Panel_time") ||
        !m_templates.count("Panel_51") || !m_templates.count("Panel_zan"))
        return false;
    // Created only after the templates have been collected and checked, since it is given them.
    // The reference from new is kept and released in the destructor.
    m_pSignIns = new vqClassMomentsSignIns(m_templates, m_pEmptyPanel);
    m_pSignIns->onSignInTapped = [this] { onSignInClicked(); };
    m_pMainList->event.SetHandler(this, event_selector(vqClassMomentsScene::onMainListEvent), nullptr);
    m_pMainList->listView->StopBounce();
    // One handler serves all these buttons and tells them apart by name, so a button added here
    // also needs a branch in onButtonEvent or in the header.
    for (const char* name : {"return", "Button_221", "Button_38", "Button_39", "Button_40", "Button_41",
                             "Button_42", "Button_125", "Button_shezhi", "cloud", "Button_top_z"}) {
        if (CLCBase* button = CLCBase::AsControl(FindControl(name)))
            button->event.SetHandler(this, event_selector(vqClassMomentsScene::onButtonEvent), nullptr);
    }
    // The publish button floats over the list and takes its touches first.
    m_pPublishButton->EnsureTouchPriority(kPublishButtonPriority);
    // The publish buttons show once a kind's first page says which apply.
    for (const char* name : {"Button_38", "Button_39", "Button_40", "Button_41", "Button_42", "Button_221"}) {
        if (CLCBase* button = CLCBase::AsControl(FindControl(name)))
            button->setVisible(false);
    }
    if (CLCBase* top = CLCBase::AsControl(FindControl("top_menu")))
        top->AddTouchNode(top, this, touchnode_selector(vqClassMomentsScene::onTopBarTouched), false);
    bindKindTabs();
    bindHeaderButtons();
    return m_header.bind(this);
}

// The bar is optional: without it this succeeds and m_pFilters stays null. A bar whose filter
// object cannot be created is a failure.
bool vqClassMomentsScene::bindFilterBar() {
    if (!m_pFilterBar)
        return true;
    CUserLoginInfo* user = LoginUser();
    // Everyone but roles 1 and 2 gets the teacher's filters, including when there is no login
    // user.
    const bool teacher = !user || (user->m_nUserRole != 1 && user->m_nUserRole != 2);
    m_pFilters = vqClassMomentsFilterBar::create(m_pFilterBar, teacher);
    if (!m_pFilters)
        return false;
    m_pFilters->retain();
    // All the choices are stored before the single reload, so that one reload sees the whole new
    // selection.
    m_pFilters->onChanged = [this] {
        const std::vector<int> kinds = m_pFilters->GetKinds().Confirmed();
        SetPhotoOptions(&kinds);
        // Only a selection of exactly {1} narrows the feed to the user's own posts; an empty one,
        // or {1, 2}, does not.
        m_bMineOnly = m_pFilters->GetPublisher().Confirmed() == std::vector<int>{1};
        SetDateRange(m_pFilters->GetStartDate(), m_pFilters->GetEndDate());
        reloadFeed();
    };
    m_pFilters->onSearch = [this] { vqSearch::OpenSearch(vqSearch::kClassMomentsApp, m_nClassId); };
    return true;
}

// The kind travels as the handler's user data and is cast back in onTabEvent. A tab that the
// layout lacks gets no entry in m_tabs, so GetTab returns null for its kind.
void vqClassMomentsScene::bindKindTabs() {
    CLCBase* bar = CLCBase::AsControl(FindControl("ScrollView_navigation"));
    for (const KindTab& kind : kKindTabs) {
        auto* tab = FindChildAs<CLCCheckButton>(bar, kind.widget);
        if (!tab)
            continue;
        tab->manualCheck = true;
        tab->event.SetHandler(this, event_selector(vqClassMomentsScene::onTabEvent),
                              reinterpret_cast<void*>(static_cast<intptr_t>(kind.kind)));
        // Both labels get the title because markTab shows one or the other, depending on the
        // selection.
        if (kind.title) {
            SetLabelText(tab, "Label_r", GetRscString(kind.title));
            SetLabelText(tab, "Label_b", GetRscString(kind.title));
        }
        m_tabs[kind.kind] = tab;
        markTab(kind.kind, kind.kind == vqClassFeed::kSignIns);
    }
}

// Switches between the tab's two labels: Label_r shows while it is selected, Label_b while it is
// not. Does nothing for a kind without a tab.
void vqClassMomentsScene::markTab(int kind, bool selected) {
    CLCCheckButton* tab = GetTab(kind);
    if (!tab)
        return;
    tab->SetChecked(selected);
    if (auto* red = FindChildAs<CLCText>(tab, "Label_r")) {
        red->setVisible(selected);
        red->SetTextColor(kSelectedTab);
    }
    if (CLCBase* plain = tab->FindByName("Label_b"))
        plain->setVisible(!selected);
}

// Runs on first display and again whenever a scene pushed on top is popped. The first run builds
// the class list and requests the class record, or shows the no-class panel if there is no class
// id. Later runs only act on the refresh flags, so returning with nothing changed keeps the list
// and its position.
void vqClassMomentsScene::onEnter() {
    const bool first = m_bFirstEntry;
    m_bFirstEntry = false;
    CEasyScene::onEnter();
    if (first) {
        buildClassList();
        placeClassButtons();
        syncAppBadge();
        if (m_nClassId > 0) {
            m_pNoClassPanel->setVisible(false);
            loadClassInfo();
        } else {
            m_pNoClassPanel->setVisible(true);
            m_pMainList->setVisible(false);
            for (const char* name : {"Button_shezhi", "cloud", "Button_top_z", "Panel_8"}) {
                if (CCNode* hidden = FindControl(name))
                    hidden->setVisible(false);
            }
        }
        return;
    }
    // The flag is dropped even when another tab is showing; nothing is lost, because
    // showEmbeddedList loads the first page again whenever the blogs tab is opened.
    if (m_cBlogRefresh) {
        m_cBlogRefresh = 0;
        if (m_nKind == vqClassFeed::kBlogs)
            showEmbeddedList(m_nKind);
    }
    if (GetGlobalParam(kArtShowUpdated)) {
        RemoveGlobalParam(kArtShowUpdated);
        reloadFeed();
    }
    // The record is requested again, not just the feed: its reply updates the flags and the admin
    // mode, then onClassInfoLoaded calls showKind.
    if (m_cRefresh) {
        m_cRefresh = 0;
        resetFilters();
        loadClassInfo();
    }
}

// Returns the growth label to "all" without reloading, which is left to the caller. The photo
// filters in m_pFilters keep their choices.
void vqClassMomentsScene::resetFilters() {
    m_nGrowthLabel = 0;
    if (m_pLabelImage)
        m_pLabelImage->setVisible(false);
    if (auto* label = dynamic_cast<CLCButton*>(m_pLabelButton))
        label->SetText(GetRscString("@classspace_label_all"));
}

// Undoes one layer per press: an open label pop-up first, then whatever the publish entry has
// open, then the screen itself. The return button comes here too.
void vqClassMomentsScene::keyBackClicked() {
    report("@class_moment_001");
    if (m_pLabelPopup && m_pLabelPopup->IsOpen()) {
        m_pLabelPopup->Close();
        return;
    }
    if (m_pPublishEntry && m_pPublishEntry->CloseOpen())
        return;
    CCDirector::sharedDirector()->popScene();
}

void vqClassMomentsScene::report(const char* key) {
    if (vqShellApp* shell = vqApp::GetShellApp())
        shell->ReportButtonClick(kPageId, GetRscString(key));
}

void vqClassMomentsScene::onLabelButtonTapped() {
    report("@class_moment_019");
    if (m_nKind != vqClassFeed::kGrowth)
        return;
    // Created on first use and retained until the destructor, so later taps reopen the same
    // pop-up.
    if (!m_pLabelPopup) {
        m_pLabelPopup = vqClassMomentsLabelPopup::create();
        m_pLabelPopup->retain();
    }
    m_pLabelPopup->Open(this, vqClassMomentsLabelPopup::Use::Filter, m_nGrowthLabel, [this](int label) {
        m_nGrowthLabel = label;
        const char* key = vqClassMomentsLabelPopup::LabelKey(label);
        // A label without a key, such as the reset value if it has none, falls back to the "all"
        // text. The joined string is a temporary that lives to the end of this statement, long
        // enough for the look-up.
        if (auto* button = dynamic_cast<CLCButton*>(m_pLabelButton))
            button->SetText(GetRscString(key ? (std::string("@") + key).c_str() : "@classspace_label_all"));
        reloadFeed();
    });
}

void vqClassMomentsScene::onSettingsTapped() {
    report("@class_moment_004");
    // Until the class's own record is in, the flags at hand may be another class's: saving them would
    // overwrite this class's settings.
    if (!m_classRecord)
        return;
    if (!m_visibility)
        m_visibility = std::make_unique<vqClassMomentsVisibility>();
    // The settings scene receives the addresses of this screen's visibility flags and refresh
    // flag. This screen stays beneath it on the scene stack, and onEnter checks the refresh flag
    // on the way back.
    if (CCScene* settings = vqClassMomentsSetScene::scene(m_classRecord->schoolId, m_nClassId,
                                                          m_visibility.get(), &m_cRefresh))
        CCDirector::sharedDirector()->pushScene(settings);
}

void vqClassMomentsScene::onClassSpaceTapped() {
    report("@class_moment_003");
    if (CCScene* space = GetClassSpaceServices().CreateClassSpaceScene(m_nClassId))
        CCDirector::sharedDirector()->pushScene(space);
    else
        vqAppEntryFactories::TellNotInThisVersion(GetRscString("@class_moment_003", "Class space"));
}

// Creates the publish entry on first use and retains it until the destructor. It is given the
// address of m_cRefresh, which onEnter turns into a reload.
vqClassMomentsPublishEntry* vqClassMomentsScene::GetPublishEntry() {
    if (!m_pPublishEntry) {
        m_pPublishEntry = vqClassMomentsPublishEntry::create(this, &m_cRefresh);
        m_pPublishEntry->retain();
    }
    return m_pPublishEntry;
}

// The tag comes from the main publish button whichever of the publish buttons was tapped, so that
// tag must be kept right for the current kind.
void vqClassMomentsScene::onPublishClicked() {
    report("@class_moment_020");
    GetPublishEntry()->OnPublish(m_pPublishButton->getTag(), m_nClassId, m_nKind);
}

// The header is asked first, and a name it handles goes no further. Any other click counts as
// handled, even when no branch matches its name.
bool vqClassMomentsScene::onButtonEvent(int id, void* sender, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    CLCBase* button = CLCBase::AsControl(static_cast<CCObject*>(sender));
    const std::string name = button ? button->name : "";
    if (onHeaderButton(name))
        return true;
    if (name == "return") {
        keyBackClicked();
    } else if (name == "Button_top_z") {
        onClassTitleTapped();
    } else if (name == "Button_221" || name == "Button_38" || name == "Button_39" || name == "Button_40" ||
               name == "Button_41") {
        onPublishClicked();
    } else if (name == "Button_125") {
        onLabelButtonTapped();
    } else if (name == "cloud") {
        onClassSpaceTapped();
    } else if (name == "Button_shezhi") {
        onSettingsTapped();
    }
    return true;
}

void vqClassMomentsScene::onTopBarTouched(CCNode*, int phase) {
    if (phase == 2 && m_pMainList->listView)
        m_pMainList->listView->ScrollToBeginning(false);
}

// Shortens the list so that it ends at the filter bar's lower edge, or restores its full height
// when the bar is hidden. With a full height of 950, the list's bottom at y 100 and the bar's
// lower edge at y 900, the height becomes min(950, 800) = 800.
void vqClassMomentsScene::fitListToFilterBar() {
    if (!m_pMainList || !m_pFilterBar || !m_pMainList->getParent())
        return;
    float height = m_fListHeight;
    if (m_pFilterBar->isVisible()) {
        // The bar and the list may have different parents, so the bar's lower corner goes through
        // world space into the coordinates of the list's parent.
        const CCPoint barBottom = m_pMainList->getParent()->convertToNodeSpace(
            m_pFilterBar->convertToWorldSpace(CCPointZero));
        height = std::min(height, barBottom.y - m_pMainList->boundingBox().getMinY());
    }
    const CCSize view = m_pMainList->GetViewSize();
    // An unchanged height returns here and so keeps the scroll position; a height of zero or less
    // is never applied.
    if (height <= 0 || height == view.height)
        return;
    m_pMainList->SetViewSize(CCSize(view.width, height));
    m_pMainList->listView->Relayout(0);
    // The view changed at its top: the feed starts again from its first post, whole.
    m_pMainList->listView->ScrollToBeginning(false);
}

bool vqClassMomentsScene::onTabEvent(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    selectKind(static_cast<int>(reinterpret_cast<intptr_t>(userData)));
    return true;
}

// Switches to another kind, or, on a second tap of the photos tab, opens or closes the filter bar
// without reloading. A second tap on another current tab changes nothing.
void vqClassMomentsScene::selectKind(int kind) {
    if (!TabOf(kind))
        return;
    // Marked before the comparison, so that tapping the current tab again leaves it marked.
    markTab(kind, true);
    if (kind == m_nKind) {
        if (kind == vqClassFeed::kPhotos) {
            m_bFilterBarShown = !m_bFilterBarShown;
            if (m_pFilterBar)
                m_pFilterBar->setVisible(m_bFilterBarShown);
            fitListToFilterBar();
            const char* title =
                GetRscString(m_bFilterBarShown ? "@classspace_photo_tab_up" : "@classspace_photo_tab_down");
            SetLabelText(GetTab(kind), "Label_r", title);
            SetLabelText(GetTab(kind), "Label_b", title);
        }
        return;
    }
    // The statistic belongs to the kind being left, so it is sent before m_nKind changes.
    if (const KindTab* leaving = TabOf(m_nKind); leaving && leaving->statistic)
        report(leaving->statistic);
    markTab(m_nKind, false);
    m_nKind = kind;
    // Only members have their counters cleared. The clearing comes before the badge update, which
    // reads the class's remaining count.
    if (m_bMember) {
        clearCounterOf(kind);
        syncAppBadge();
    }
    showKind();
}

// Clears the class's counter for the kind just opened; kinds without a counter of their own fall
// through to the default.
void vqClassMomentsScene::clearCounterOf(int kind) {
    vqClassMomentCounters* counters = GetShellServices().GetClassMomentCounters();
    if (!counters)
        return;
    switch (kind) {
        case vqClassFeed::kPhotos:
            counters->ClearPhotos(m_nClassId);
            break;
        case vqClassFeed::kVideos:
            counters->ClearVideos(m_nClassId);
            break;
        case vqClassFeed::kHonours:
            counters->ClearHonours(m_nClassId);
            break;
        case vqClassFeed::kGrowth:
            counters->ClearGrowth(m_nClassId);
            break;
        default:
            break;
    }
}

// Brings the app tile into line with this class's count. A count of 3 with the tile at 0 calls
// Increase once, and a tile that already shows something is left as it is. A count of zero or less
// resets the tile.
void vqClassMomentsScene::syncAppBadge() {
    vqClassMomentCounters* counters = GetShellServices().GetClassMomentCounters();
    CAppInfo* tile = GetShellServices().FindAppInfo(kAppId);
    if (!m_bMember || !counters || !tile)
        return;
    if (counters->GetClassCount(m_nClassId) <= 0)
        tile->Reset();
    else if (tile->GetCount() == 0)
        tile->Increase();
}

// Asks for the class record, either with a waiting box and a full display afterwards, or quietly
// with only the record updated. Returns false when there is no client or the call was not sent.
bool vqClassMomentsScene::requestClass(bool withWaitingBox) {
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    CUserLoginInfo* user = LoginUser();
    if (!client)
        return false;
    const int role = user ? user->m_nUserRole : 0;
    // Roles 1 and 2 get the full record only if the rank list is enabled; other users, including
    // no login user (role 0), always do.
    const bool full = (role != 1 && role != 2) || GetSessionDataServices().IsRankListEnabled();
    vqJson params;
    params.setInt("v1", m_nClassId);
    if (withWaitingBox)
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitText, kWaitGround);
    // The class id goes along as user data, so that IsCurrentClass can recognise a reply for a
    // class that has since been switched away from.
    const bool sent =
        client->CallRpc(kSpacePath, full ? "get_class_room_info" : "get_class_room_info2", &params, this,
                        withWaitingBox ? httpresponse_selector(vqClassMomentsScene::onClassInfoLoaded)
                                       : httpresponse_selector(vqClassMomentsScene::onClassInfoRefreshed),
                        reinterpret_cast<void*>(static_cast<intptr_t>(m_nClassId)));
    // When the call was not sent, the waiting box shown above is taken down here.
    if (!sent && withWaitingBox)
        GetDialogServices().HideWaitingBox();
    return sent;
}

void vqClassMomentsScene::refreshClassInfo() {
    requestClass(false);
}

void vqClassMomentsScene::loadClassInfo() {
    requestClass(true);
}

// Shared by both reply handlers. The record is filled first, because the header and
// updateAdminMode read from it.
void vqClassMomentsScene::applyClassReply(vqJson* v) {
    if (!m_classRecord)
        m_classRecord = std::make_unique<vqClassRoomInfo>();
    m_classRecord->Fill(v);
    m_header.showRecord(*m_classRecord);
    if (!m_visibility)
        m_visibility = std::make_unique<vqClassMomentsVisibility>();
    vqJsonNode* flags = v->findNode("private_flag", false);
    // Flags are parsed only from a string; a reply without one leaves m_visibility as it was.
    if (flags && flags->kind == vqJsonNode::kString)
        m_visibility->Parse(v->getString("private_flag", ""));
    updateAdminMode();
}

// Sets the admin mode from the user's power over the class's area or school, or from the global
// parameter. While the area list is still loading, the mode is set from what is known now, and
// awaitAreaList works it out again later.
void vqClassMomentsScene::updateAdminMode() {
    const int area = m_classRecord ? m_classRecord->area : 0;
    const int school = m_classRecord ? m_classRecord->schoolId : 0;
    // The parameter carries a small number in the pointer itself, so it is cast and never
    // dereferenced; an unset one reads as 0.
    const intptr_t admin = reinterpret_cast<intptr_t>(GetGlobalParam(kAdminModeParam));
    vqSessionDataServices& session = GetSessionDataServices();
    // A power over an area is matched through the area list; on a fresh computer it is still on its way.
    if (!session.LoadAreaList(true))
        schedule(schedule_selector(vqClassMomentsScene::awaitAreaList), kAreaListPollSeconds);
    m_bAdminMode = session.HasAppPowerFor(kAppId, area, school) || admin == 1;
}

void vqClassMomentsScene::awaitAreaList(float) {
    if (!GetSessionDataServices().LoadAreaList(false))
        return;
    // The timer stops before updateAdminMode runs, because that method may schedule it again and a
    // later unschedule would cancel the new one.
    unschedule(schedule_selector(vqClassMomentsScene::awaitAreaList));
    const bool was = m_bAdminMode;
    updateAdminMode();
    // The cells took the mode when they were made, and the mode widens what the class shows.
    if (m_bAdminMode != was)
        showKind();
}

bool vqClassMomentsScene::IsCurrentClass(void* userData) const {
    return reinterpret_cast<intptr_t>(userData) == m_nClassId;
}

// The quiet counterpart of onClassInfoLoaded: it updates the record, header and admin mode but
// leaves the list alone.
void vqClassMomentsScene::onClassInfoRefreshed(int status, vqHttpResponse* response, void* userData) {
    // A late reply for the class shown before a switch changes nothing.
    if (!IsCurrentClass(userData))
        return;
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0);
    vqJson* v = reply ? reply->getObject("v", false) : nullptr;
    if (v)
        applyClassReply(v);
}

void vqClassMomentsScene::onClassInfoLoaded(int status, vqHttpResponse* response, void* userData) {
    if (!IsCurrentClass(userData))
        return;
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0);
    vqJson* v = reply ? reply->getObject("v", false) : nullptr;
    // A failed or empty reply leaves the previous record and list in place.
    if (!v)
        return;
    applyClassReply(v);
    showKind();
}

// Members and admins see every kind; others see what the class's flags allow, which is nothing
// until those flags exist.
bool vqClassMomentsScene::IsKindVisible(int kind) const {
    return m_bMember || m_bAdminMode || (m_visibility && m_visibility->ShowsKind(kind));
}

// Rebuilds the list for the current kind from scratch. Everything is cleared before the visibility
// check, so a kind the user may not see ends as an empty list with a notice and sends no request
// for its content.
void vqClassMomentsScene::showKind() {
    CListView* list = m_pMainList->listView;
    // Showing a kind starts from an empty list, so nothing of another class or load stays in it.
    m_pSignIns->leaveList();
    ++m_nLoad;
    m_bRequestPending = false;
    list->RemoveAllCells();
    m_cache->Clear();
    m_nShown = m_nCached = 0;
    list->EnableShowNext(false);
    list->EnableShowPrev(true);
    if (m_pLabelImage)
        m_pLabelImage->setVisible(false);
    if (m_pLabelButton)
        m_pLabelButton->setVisible(m_nKind == vqClassFeed::kGrowth);
    if (m_pFilterBar)
        m_pFilterBar->setVisible(m_nKind == vqClassFeed::kPhotos && m_bFilterBarShown);
    // Has to follow the change to the filter bar's visibility, which decides the height.
    fitListToFilterBar();
    // The first page of the kind shows its buttons; until then none of another kind stays.
    hidePublishButtons();
    if (m_nKind == vqClassFeed::kPhotos || m_nKind == vqClassFeed::kGrowth)
        resetFilters();
    if (!IsKindVisible(m_nKind)) {
        showEmptyState(true);
        return;
    }
    switch (m_nKind) {
        case vqClassFeed::kBlogs:
        case vqClassFeed::kClassHonours:
            showEmbeddedList(m_nKind);
            break;
        case vqClassFeed::kSignIns:
            // A false return means the sign-ins will not fill the list, so the empty panel is
            // shown at once.
            if (!m_pSignIns->request(m_nClassId, m_bMember, list))
                showEmptyState(false);
            break;
        default:
            reloadFeed();
            break;
    }
    // Publishes the address of the blog refresh flag once the blogs are on show. onEnter reads the
    // flag, and the destructor withdraws the address.
    if (m_nKind == vqClassFeed::kBlogs)
        SetGlobalParam(kForceUpdate, &m_cBlogRefresh);
}

// Puts one panel in the list, either the notice that the class does not show this kind or the
// notice that there is nothing to show. The barred version also turns off the list's previous-page
// event, since reloading would not help.
void vqClassMomentsScene::showEmptyState(bool notAllowed) {
    CListView* list = m_pMainList->listView;
    list->EnableShowPrev(!notAllowed);
    // A copy goes into the list because clearing the list removes it, while the original must
    // remain for the next use.
    CLCBase* panel = CLCBase::Clone(m_pEmptyPanel);
    if (!panel)
        return;
    const std::pair<const char*, bool> parts[] = {{"Image_9", notAllowed},
                                                  {"Label_shezi", notAllowed},
                                                  {"Image_10", !notAllowed},
                                                  {"Label_qiaodao", false},
                                                  {"Label_qita", !notAllowed}};
    for (const auto& [name, shown] : parts) {
        if (CLCBase* part = panel->FindByName(name))
            part->setVisible(shown);
    }
    panel->setVisible(true);
    list->AddNode(panel);
    list->Reload();
}

// Shows blogs or class honours through a list object that is created once per kind and then
// reused. An unset factory, or one that returns null, ends in the empty state.
void vqClassMomentsScene::showEmbeddedList(int kind) {
    const auto& factories = vqClassMomentsFactories::Get();
    const auto& make = kind == vqClassFeed::kBlogs ? factories.blogList : factories.honourList;
    auto found = m_embedded.find(kind);
    if (found == m_embedded.end() && make) {
        std::unique_ptr<vqClassMomentsEmbeddedList> made = make();
        if (made) {
            // Pages may arrive after the user has moved to another tab, so the callback compares
            // the kind with the current one before touching the shared list.
            made->onPageLoaded = [this, kind] {
                vqClassMomentsEmbeddedList* embedded = m_embedded[kind].get();
                CListView* list = m_pMainList->listView;
                if (m_nKind != kind || !embedded)
                    return;
                // Clearing the cells takes the embedded node out too, so the empty panel stands
                // alone; the parent check below adds the node again on the next showing.
                if (embedded->GetItemCount() == 0) {
                    list->RemoveAllCells();
                    showEmptyState(false);
                }
                list->EnableShowNext(embedded->HasMorePages());
                list->Reload();
            };
            found = m_embedded.emplace(kind, std::move(made)).first;
        }
    }
    if (found == m_embedded.end()) {
        showEmptyState(false);
        return;
    }
    vqClassMomentsEmbeddedList* embedded = found->second.get();
    // Width and class are set before LoadPage, so that the first page is requested for the right
    // class and laid out to the list's width.
    embedded->SetWidth(m_pMainList->listView->getViewSize().width);
    embedded->SetClass(m_nClassId);
    // On a refresh the node may still be in the list, and a node that has a parent must not be
    // added a second time.
    if (embedded->GetNode() && !embedded->GetNode()->getParent())
        m_pMainList->listView->AddNode(embedded->GetNode());
    embedded->LoadPage(true);
    // showKind has hidden the publish buttons, so members get the main one back here;
    // onPublishClicked passes its tag on to the publish entry.
    if (kind == vqClassFeed::kBlogs && m_bMember) {
        m_pPublishButton->setTag(4);
        m_pPublishButton->setVisible(true);
    }
}

// Passes only the previous-page and next-page events on to the feed; other list events are
// reported as not handled.
bool vqClassMomentsScene::onMainListEvent(int id, void*, void*, void*) {
    if (id != CListView::kShowPrev && id != CListView::kShowNext)
        return false;
    onFeedListEvent(id);
    return true;
}
