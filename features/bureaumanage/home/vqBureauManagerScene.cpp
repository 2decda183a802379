/*
 * Builds the home from its layout in init and fits it to the user on the first onEnter, where the
 * managed area is fetched, rows without a right go out and the area's banner is looked up. The
 * designed rows are taken out of the list and the shown ones added again in table order, each
 * tagged with its menu type, which a tap hands to openPage. The banner fades in on a scheduled
 * tick that runs until the fade is done. A return from the banner editor looks the banner up
 * again.
 */
#include "features/bureaumanage/home/vqBureauManagerScene.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CSchoolInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqBannerInfo.h"
#include "app/public/vqSchoolMgrContext.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqShellApp.h"
#include "app/public/vqShellServices.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "features/bureaumanage/home/vqBureauBannerLink.h"
#include "features/bureaumanage/vqBureauPages.h"
#include "features/schoolmgr/public/vqSchoolMgrHelpers.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqSessionUserServices.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

namespace {

constexpr int kBureauRole = 4;
constexpr int kBureauMode = 1;
constexpr int kCountyLevel = 3;
constexpr int kBannerApp = 1144;
constexpr int kNoType = -1;

// Ties a layout row to the menu type that becomes its tag. A row of kNoType gets no touch handler.
// A row with shown false must still be in the layout, because TakeRows fails on any name it can't
// find.
struct Row {
    const char* name;
    int type;
    bool shown;
};
// In the order the list shows them; rows that are not shown leave the list.
constexpr Row kRows[] = {
    {"Panel_1", vqBureauManagerScene::kBannerPicture, true}, {"Panel_2", vqBureauManagerScene::kStaff, true},
    {"Panel_3", kNoType, false},
    {"Panel_4", vqBureauManagerScene::kAuthorisation, true}, {"Panel_5", 7, false},
    {"qunzhu", vqBureauManagerScene::kCustomGroups, true},  {"xian10", kNoType, true},
    {"Panel_1_1", vqBureauManagerScene::kLowerBureaus, true}, {"Panel_2_1", 9, false},
    {"Panel_5_1", vqBureauManagerScene::kAreaSchools, true},
};
constexpr struct {
    const char* name;
    int type;
} kIcons[] = {{"Panel_79", vqBureauManagerScene::kNotices},
              {"Panel_78", vqBureauManagerScene::kLiveLessons},
              {"Panel_80", vqBureauManagerScene::kCampusChannel}};

}  // namespace

vqBureauManagerScene::vqBureauManagerScene() {
    pageAppId = kAppId;
}

vqBureauManagerScene::~vqBureauManagerScene() = default;

vqBureauManagerScene* vqBureauManagerScene::create() {
    auto* screen = new vqBureauManagerScene();
    if (!screen->init()) {
        // A new object starts with one reference, so release destroys it after a failed init. On
        // success autorelease gives that reference to the pool, and a caller that wants to keep
        // the screen has to retain it or put it into a scene.
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

bool vqBureauManagerScene::IsBureauUser() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user && user->m_nUserRole == kBureauRole && CurrentBureau() != 0;
}

int vqBureauManagerScene::CurrentBureau() {
    return GetSessionUserServices().GetCurrentSchoolId();
}

bool vqBureauManagerScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    m_pList = FindChildAs<CLCListView>(root, "ListView_24");
    m_pTitle = FindChildAs<CLCText>(root, "Label_2");
    auto* back = FindChildAs<CLCButton>(root, "Button_back");
    // The order counts: both helpers need m_pList, and PrepareBanner adds the banner row before
    // TakeRows adds the icons and the menu.
    if (!m_pList || !m_pTitle || !back || !PrepareBanner() || !TakeRows()) {
        CCLog("bureau management: %s lacks its widgets", kLayout);
        return false;
    }
    back->event.SetHandler(this, event_selector(vqBureauManagerScene::onBackTapped), nullptr);
    // One layout pass after all rows are in, then the list is put back to its start.
    m_pList->Relayout(0);
    m_pList->SetContentOffset(CCPointZero, false);
    ShowTitle();
    return true;
}

bool vqBureauManagerScene::PrepareBanner() {
    if (CLCBase* unused = m_pList->FindRow("Panel_25"))
        unused->removeFromParent();
    CCRetained<CLCBase> bannerRow;
    // Between leaving the list and being added again the row has no parent; this hold keeps it
    // alive meanwhile.
    HoldTakenOut(bannerRow, CLCBase::TakeOut(m_pList->FindRow("Panel_73")));
    if (!m_fade.Prepare(FindChildAs<CLCImage>(bannerRow.get(), "Image_21")))
        return false;
    m_fade.image()->AddTouchNode(m_fade.image(), this, touchnode_selector(vqBureauManagerScene::onBannerTouched),
                                 false);
    bannerRow->setVisible(true);
    bannerRow->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(kNoType)));
    return m_pList->AddItem(bannerRow.get(), -1);
}

bool vqBureauManagerScene::TakeRows() {
    CCRetained<CLCBase> icons;
    HoldTakenOut(icons, CLCBase::TakeOut(m_pList->FindRow("icon")));
    if (!icons)
        return false;
    for (const auto& icon : kIcons) {
        CLCBase* entry = icons->FindByName(icon.name);
        if (!entry)
            return false;
        // The tag is all that onEntryTouched knows of an entry, so icons and menu rows can share
        // one handler.
        entry->setTag(icon.type);
        entry->AddTouchNode(entry, this, touchnode_selector(vqBureauManagerScene::onEntryTouched), false);
    }
    if (auto* live = FindChildAs<CLCText>(icons->FindByName("Panel_78"), "Label_80"))
        live->SetText(GetRscString("@schoolMgr_live", live->text.c_str()));
    icons->setVisible(true);
    m_pList->AddItem(icons.get(), -1);
    for (const Row& row : kRows) {
        CCRetained<CLCBase> panel;
        // Each row leaves the list, also one that is not shown; that one is just not added again,
        // and its hold ends with this pass of the loop.
        HoldTakenOut(panel, CLCBase::TakeOut(m_pList->FindRow(row.name)));
        if (!panel)
            return false;
        if (!row.shown)
            continue;
        panel->setTag(row.type);
        panel->setVisible(true);
        if (row.type != kNoType)
            panel->AddTouchNode(panel.get(), this, touchnode_selector(vqBureauManagerScene::onEntryTouched), false);
        m_pList->AddItem(panel.get(), -1);
        // These four are kept because updateMenu may take them out by right or area level; the
        // other rows stay for every bureau user.
        if (row.type == kAuthorisation)
            m_pAuthorisationRow = panel;
        else if (row.type == kCustomGroups)
            m_pGroupsRow = panel;
        else if (row.type == kLowerBureaus)
            m_pLowerBureausRow = panel;
        else if (row.type == kBannerPicture)
            m_pBannerRow = panel;
    }
    return true;
}

void vqBureauManagerScene::ShowTitle() {
    m_pTitle->SetOverflowEllipsis(true, "..");
    CGroupInfo* zone = GetSessionDataServices().FindZone(CurrentBureau());
    // Without a zone, or with a nameless one, the text of the layout stays as the title.
    if (zone && !zone->m_strZoneName.empty())
        m_pTitle->SetText(zone->m_strZoneName.c_str());
    m_pTitle->setVisible(true);
}

std::vector<std::string> vqBureauManagerScene::ListedRows() const {
    std::vector<std::string> names;
    for (int i = 0; i < m_pList->GetCellCount(); ++i) {
        if (auto* row = dynamic_cast<CLCBase*>(m_pList->listView->GetNodeAt(i)))
            names.push_back(row->name);
    }
    return names;
}

void vqBureauManagerScene::onEnter() {
    // Tested on every entry, not just the first, so a user whose role or bureau has changed
    // meanwhile is sent away on return too. Each path through this method calls the base's onEnter
    // once.
    if (!IsBureauUser()) {
        CEasyScene::onEnter();
        GetDialogServices().ShowMsgBox(GetRscString("@bureaMgr_no_permission", ""), nullptr, kMsgBoxOk, this,
                                       msgbox_selector(vqBureauManagerScene::onRefusalAnswered));
        return;
    }
    // On a return the area and the menu stay as the first entry made them; only the banner is
    // looked up again, and only after its editor was opened.
    if (!IsFirstEnter()) {
        CEasyScene::onEnter();
        if (m_nLastOpenedType == kBannerPicture)
            refreshBanner();
        return;
    }
    // The area comes first because updateMenu and ChooseBannerKey both read it, and refreshBanner
    // in turn compares against the key chosen before it.
    m_pManagedArea.reset(GetManagedArea(kBureauMode));
    updateMenu();
    CEasyScene::onEnter();
    ChooseBannerKey();
    refreshBanner();
}

void vqBureauManagerScene::onRefusalAnswered(int, int, void*, void*) {
    CCDirector::sharedDirector()->popScene();
}

// Works on the member itself, so the hold goes together with the list's node. A row that is
// already gone is left alone, so a second call does no harm.
void vqBureauManagerScene::TakeOutRow(CCRetained<CLCBase>& row) {
    if (row && row->getParent())
        m_pList->listView->RemoveNode(row.get());
    row.reset(nullptr);
}

// Rows only go out here and never come back, so a right gained later shows in a new home. Example:
// a user with access level 1 and only the power for app 1144, in an area of level 3, keeps the
// banner row and loses authorisation, groups and lower bureaus.
void vqBureauManagerScene::updateMenu() {
    vqSchoolMgrContext& context = vqSchoolMgrContext::getInstance();
    context.setup(kBureauMode);
    bool changed = false;
    if (context.GetAccessLevel() != 0) {
        vqSessionDataServices& data = GetSessionDataServices();
        TakeOutRow(m_pAuthorisationRow);
        if (!data.HoldsAppPower(kAppId))
            TakeOutRow(m_pGroupsRow);
        if (!data.HoldsAppPower(kBannerApp))
            TakeOutRow(m_pBannerRow);
        changed = true;
    }
    if (m_pManagedArea && m_pManagedArea->m_nLevel == kCountyLevel) {
        TakeOutRow(m_pLowerBureausRow);
        changed = true;
    }
    if (changed)
        m_pList->Relayout(0);
}

// The key names an area down to its own level and leaves the deeper parts 0: level 2 sets province
// and city, with county 0. At level 3 the county is the area's own id. With no area the school
// record gives all four parts; with neither they stay at -1.
void vqBureauManagerScene::ChooseBannerKey() {
    if (CAreaInfo* area = m_pManagedArea.get()) {
        const int level = area->m_nLevel;
        m_nProvinceId = level > 0 ? area->m_nProvinceId : 0;
        m_nCityId = level > 1 ? area->m_nCityId : 0;
        m_nCountyId = level > 2 ? area->m_nId : 0;
        m_nSchoolId = 0;
    } else if (CSchoolInfo* school = GetSessionDataServices().GetSchoolRecord()) {
        m_nProvinceId = school->m_nProvince;
        m_nCityId = school->m_nCity;
        m_nCountyId = school->m_nCounty;
        m_nSchoolId = school->m_nZoneId;
    }
}

void vqBureauManagerScene::refreshBanner() {
    m_fade.image()->setVisible(true);
    const vqBannerInfo::vqBannerGroupInfo* group = GetSessionDataServices().GetMainBannerGroup();
    if (group) {
        for (const vqBannerItem& item : group->items) {
            // All four parts of the key and type 0 must agree, and the first such item wins.
            if (item.province != m_nProvinceId || item.city != m_nCityId || item.county != m_nCountyId ||
                item.schoolId != m_nSchoolId || item.type != 0)
                continue;
            // A link of a single tab counts as no link.
            m_strBannerLink = item.linkUrl == "\t" ? "" : item.linkUrl;
            m_strBannerImageUrl = item.image;
            // The shown address is remembered so that the image isn't given the same picture again
            // when the banner is looked up after a return.
            if (!m_strBannerImageUrl.empty() && m_strBannerImageUrl != m_strShownImageUrl) {
                m_fade.image()->SetImageURL(m_strBannerImageUrl.c_str());
                m_strShownImageUrl = m_strBannerImageUrl;
            }
            schedule(schedule_selector(vqBureauManagerScene::onBannerTick), vqBureauBannerFade::kInterval);
            m_fade.Start();
            return;
        }
    }
    // Reached when no item matches. After the editor the tick has to stop before the placeholder
    // is shown, or a fade still running would go on changing the banner.
    if (m_nLastOpenedType == kBannerPicture) {
        unschedule(schedule_selector(vqBureauManagerScene::onBannerTick));
        m_fade.ShowPlaceholder();
    }
}

void vqBureauManagerScene::onBannerTick(float) {
    if (!m_strBannerImageUrl.empty() && m_strBannerImageUrl != m_strShownImageUrl) {
        m_fade.image()->setOpacity(100);
        m_fade.image()->SetImageURL(m_strBannerImageUrl.c_str());
        m_strShownImageUrl = m_strBannerImageUrl;
    }
    // Tick returns false once it needs no more calls; refreshBanner sets the schedule up again for
    // the next fade.
    if (!m_fade.Tick())
        unschedule(schedule_selector(vqBureauManagerScene::onBannerTick));
}

void vqBureauManagerScene::onBannerTouched(CCNode*, int phase) {
    if (phase == 2)
        OpenBannerLink(m_strBannerLink);
}

void vqBureauManagerScene::onEntryTouched(CCNode* node, int phase) {
    if (phase == 2 && node && node->isVisible())
        openPage(node->getTag());
}

bool vqBureauManagerScene::onBackTapped(int event, void*, void*, void*) {
    if (event == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}
