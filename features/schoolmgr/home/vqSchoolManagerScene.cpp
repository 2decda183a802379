/*
 * Builds the school manager's home menu from a layout, fits it to the user's rights and runs its
 * banner. init takes the sections out of the list, binds the taps and puts the sections back in
 * order. onEnter then turns away refused users or, on the first entry, requests the school's data,
 * and the reply leads to updateMenu. Taps on a panel and on its button both end in OnEntry, which
 * opens the page. When the user returns, m_nLastPageIndex and m_bPageChanged tell onEnter what to
 * load again.
 */
#include "features/schoolmgr/home/vqSchoolManagerScene.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CSchoolInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqBannerInfo.h"
#include "app/public/vqSchoolMgrContext.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/ccMacros.h"
#include "features/schoolmgr/helpers/vqSchoolBannerFade.h"
#include "features/schoolmgr/public/vqSchoolBannerLink.h"
#include "features/schoolmgr/public/vqSchoolMgrHelpers.h"
#include "features/schoolmgr/public/vqSchoolMgrInfo.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstring>

using namespace cocos2d;

namespace {

// The order is both the order in the list and the numbering that Section uses, so moving a name
// means changing the enum as well.
constexpr const char* kSectionNames[vqSchoolManagerScene::kSectionCount] = {
    "Panel_53", "Panel_51", "Panel_52", "Panel_83", "Panel_84", "Panel_55", "Panel_54", "Panel_64"};
// Indexes into kSectionNames; the numbers left out belong to sections that are shown without being
// addressed one by one.
enum Section { kBanner = 0, kGroupsSection = 2, kLiveSection = 4, kStatisticsSection = 5, kBoardSection = 7 };
constexpr const char* kImportPicture = "ui/NewSchoolManager/gulit12.png";
constexpr int kPupilRole = 1;
constexpr int kParentRole = 2;
constexpr int kSchoolMode = 2;
constexpr int kSchoolManagerApp = 1130;
constexpr int kBannerApp = 1144;

// One menu entry: its panel is sought inside the given section and its button inside that panel.
// Both receive the tag.
struct Entry {
    const char* name;
    int section;
    const char* button;
    int tag;
};
// Every row must be found in the layout, or BindEntries fails and the screen is not created.
constexpr Entry kEntries[] = {
    {"Panel_25_0", kGroupsSection, "Button_61", vqSchoolManagerScene::kOrganisation},
    {"Panel_25_0_1", kGroupsSection, "Button_61", vqSchoolManagerScene::kClasses},
    {"qunz", kGroupsSection, "Button_61", vqSchoolManagerScene::kCustomGroups},
    {"fengcai", kLiveSection, "Button_fc", vqSchoolManagerScene::kNewsChannel},
    {"zhibo", kLiveSection, "Button_zib", vqSchoolManagerScene::kLiveLessons},
    {"Panel_25_0_1_2", kLiveSection, "Button_61", vqSchoolManagerScene::kCentreSchools},
    {"Panel_25_1", kLiveSection, "Button_61", vqSchoolManagerScene::kBannerPicture},
    {"tongji", kStatisticsSection, "Button_61", vqSchoolManagerScene::kLoginStatistics},
    {"Panel_26", kStatisticsSection, "Button_610", vqSchoolManagerScene::kRoleAuthorisation},
    {"Panel_25_2", kStatisticsSection, "Button_61", vqSchoolManagerScene::kAppAdministrators},
    {"divavu", kBoardSection, "Button_bp", vqSchoolManagerScene::kClassBoard},
};

// Packs the tag into the pointer value itself, so nothing is allocated or freed; onMenuEvent
// unpacks it the same way.
void* TagData(int tag) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(tag));
}

void SetLabel(CLCBase* parent, const char* name, const char* text) {
    if (auto* label = FindChildAs<CLCText>(parent, name))
        label->SetText(text);
}

// Without a signed-in user this gives 0, which is neither the pupil's nor the parent's role.
int SignedInRole() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserRole : 0;
}

}  // namespace

vqSchoolManagerScene::vqSchoolManagerScene() {
    pageAppId = kAppId;
    m_pMgrInfo = vqSchoolMgrInfo::create();
    // Paired with the release in the destructor.
    m_pMgrInfo->retain();
    vqSchoolMgrContext::getInstance().setup(kSchoolMode);
}

void vqSchoolManagerScene::cleanup() {
    // The school info request calls back into this screen, so it is cancelled when the screen is
    // cleaned up, before the base class does its part.
    if (m_pMgrInfo)
        m_pMgrInfo->cancelRequests();
    CEasyScene::cleanup();
}

// TakeSections adds no retain of its own, so the release here gives up the reference that came
// with TakeOut. Null members are skipped, which lets a screen whose init failed midway be
// destroyed as well.
vqSchoolManagerScene::~vqSchoolManagerScene() {
    for (CLCBase* section : m_sections)
        CC_SAFE_RELEASE(section);
    CC_SAFE_RELEASE(m_pBannerImage);
    CC_SAFE_RELEASE(m_pBannerPlaceholder);
    CC_SAFE_RELEASE(m_pMgrInfo);
}

vqSchoolManagerScene* vqSchoolManagerScene::create() {
    auto* screen = new vqSchoolManagerScene();
    if (!screen->init()) {
        // The new object has a single reference, so this release destroys it; a finished screen
        // goes to the autorelease pool, and the caller must retain it or add it to a parent.
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

bool vqSchoolManagerScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    m_pList = FindChildAs<CLCListView>(root, "ListView_24");
    m_pTitle = FindChildAs<CLCText>(root, "Label_2");
    auto* back = FindChildAs<CLCButton>(root, "Button_back");
    auto* exit = FindChildAs<CLCButton>(root, "tui");
    // The order of the calls matters: PrepareBanner and BindEntries search the sections that
    // TakeSections stores, and AddImportEntry copies the m_pGroups that BindEntries sets. The
    // first failure stops the chain.
    if (!m_pList || !m_pTitle || !back || !exit || !TakeSections() || !PrepareBanner() || !BindEntries() ||
        !AddImportEntry()) {
        CCLog("school management: %s lacks its widgets", kLayout);
        return false;
    }
    back->event.SetHandler(this, event_selector(vqSchoolManagerScene::OnBackTapped), nullptr);
    exit->event.SetHandler(this, event_selector(vqSchoolManagerScene::OnExitTapped), nullptr);
    FitTitle(root);
    // The banner's image goes into the list itself, in place of section 0, which is why the loop
    // starts at 1.
    m_pList->AddItem(m_pBannerImage, -1);
    for (int i = 1; i < kSectionCount; ++i) {
        m_sections[i]->setVisible(true);
        m_pList->AddItem(m_sections[i], -1);
    }
    m_pList->Relayout(0);
    return true;
}

// Lifts the sections out of the list so that init can add them again as list items in the order of
// kSectionNames.
bool vqSchoolManagerScene::TakeSections() {
    for (int i = 0; i < kSectionCount; ++i) {
        m_sections[i] = CLCBase::TakeOut(m_pList->FindByName(kSectionNames[i]));
        if (!m_sections[i])
            return false;
    }
    // Optional: a layout without this panel is accepted, unlike one that lacks a section.
    if (CLCBase* unused = m_pList->FindByName("Panel_22"))
        unused->removeFromParent();
    return true;
}

bool vqSchoolManagerScene::PrepareBanner() {
    m_pBannerImage = FindChildAs<CLCImage>(m_sections[kBanner], "Image_21");
    if (!m_pBannerImage)
        return false;
    // Retained before the removal, as the parent may hold the last reference and the image would
    // be destroyed with it.
    m_pBannerImage->retain();
    m_pBannerImage->removeFromParent();
    // Cloned before the image gets a child or a tap of its own, so the copy holds neither. It
    // becomes the cover of the cross-fade.
    m_pBannerPlaceholder = dynamic_cast<CLCImage*>(CLCBase::Clone(m_pBannerImage));
    if (!m_pBannerPlaceholder)
        return false;
    m_pBannerPlaceholder->retain();
    // With anchor and position at zero the copy lies exactly over the image that becomes its
    // parent.
    m_pBannerPlaceholder->setAnchorPoint(CCPointZero);
    m_pBannerPlaceholder->setPosition(CCPointZero);
    m_pBannerImage->addChild(m_pBannerPlaceholder);
    m_pBannerImage->AddTouchNode(m_pBannerImage, this, touchnode_selector(vqSchoolManagerScene::onBannerTouched),
                                 false);
    return true;
}

bool vqSchoolManagerScene::BindEntries() {
    for (const Entry& entry : kEntries) {
        CLCBase* panel = m_sections[entry.section]->FindByName(entry.name);
        auto* button = FindChildAs<CLCButton>(panel, entry.button);
        if (!panel || !button)
            return false;
        // The panel's own tag serves OnEntryTouched, while the button carries the same number as
        // its handler's data. m_entries keeps the panel for TellNotBuilt, which reads the caption
        // from it.
        panel->setTag(entry.tag);
        m_entries[entry.tag] = panel;
        panel->AddTouchNode(panel, this, touchnode_selector(vqSchoolManagerScene::OnEntryTouched), false);
        button->event.SetHandler(this, event_selector(vqSchoolManagerScene::onMenuEvent), TagData(entry.tag));
    }
    CLCBase* live = m_sections[kLiveSection]->FindByName("zhibo");
    SetLabel(live, "Label_85", GetRscString("@schoolMgr_live", ""));
    // The panels kept from here on are the ones updateMenu may hide. Their names all occur in
    // kEntries, so the loop has already proved that they exist.
    m_pRoles = m_sections[kStatisticsSection]->FindByName("Panel_26");
    SetLabel(m_pRoles, "Label_85", GetMsgString("@organization_mgr_role"));
    m_pBannerEntry = m_sections[kLiveSection]->FindByName("Panel_25_1");
    m_pStatistics = m_sections[kStatisticsSection]->FindByName("tongji");
    m_pAdministrators = m_sections[kStatisticsSection]->FindByName("Panel_25_2");
    m_pGroups = m_sections[kGroupsSection]->FindByName("qunz");
    return true;
}

// The import entry is a copy of the custom groups' one, to its right with the gap that lies between the
// organisation's entry and the groups'.
bool vqSchoolManagerScene::AddImportEntry() {
    CLCBase* first = m_sections[kGroupsSection]->FindByName("Panel_25_0");
    m_pImport = CLCBase::Clone(m_pGroups);
    if (!first || !m_pImport || !m_pGroups->getParent())
        return false;
    // The parent's reference keeps the copy alive; m_pImport is not retained and the destructor
    // does not release it.
    m_pGroups->getParent()->addChild(m_pImport);
    // With the organisation's entry at x 10, the groups' at 230 and a width of 100, the gap is 120
    // and the copy lands at 450: as far from the groups as they are from the organisation.
    const float width = m_pGroups->getContentSize().width;
    const float gap = m_pGroups->getPositionX() - first->getPositionX() - width;
    m_pImport->setPosition(CCPoint(m_pGroups->getPositionX() + width + gap, m_pGroups->getPositionY()));
    // The copy needs a tag, a map entry and handlers of its own, or it would not lead to the web
    // administration.
    m_pImport->setTag(kWebAdministration);
    m_entries[kWebAdministration] = m_pImport;
    SetLabel(m_pImport, "Label_85", GetRscString("@schoolMgr_import", ""));
    auto* button = FindChildAs<CLCButton>(m_pImport, "Button_61");
    if (!button)
        return false;
    // The size is read before the pictures are replaced and set again afterwards, so the button
    // keeps the layout's size whatever the new picture measures.
    const CCSize size = button->getContentSize();
    button->InitImageButton(kImportPicture, kImportPicture, nullptr, size);
    button->SetButtonSize(size);
    button->event.SetHandler(this, event_selector(vqSchoolManagerScene::onMenuEvent), TagData(kWebAdministration));
    m_pImport->AddTouchNode(m_pImport, this, touchnode_selector(vqSchoolManagerScene::OnEntryTouched), false);
    return true;
}

// One line between the two edge buttons, cut with ".." when longer, hidden until the school is known.
void vqSchoolManagerScene::FitTitle(CLCBase* root) {
    CLCBase* exit = root->FindByName("tui");
    // Worked out before size and anchor change, so that the title stays centred where the layout
    // put it. With anchor 0, x 200 and width 100 the centre is 250.
    const CCPoint centre(m_pTitle->getPositionX() + m_pTitle->getContentSize().width *
                                                        (0.5f - m_pTitle->getAnchorPoint().x),
                         m_pTitle->getPositionY() + m_pTitle->getContentSize().height *
                                                        (0.5f - m_pTitle->getAnchorPoint().y));
    // The exit button's width is taken off twice, once for each side, which keeps the title
    // symmetrical: 1280 less two times 100 leaves 1080.
    const float width = root->getContentSize().width - 2 * exit->getContentSize().width;
    m_pTitle->SetOverflowEllipsis(true, "..");
    m_pTitle->setContentSize(CCSize(width > 0 ? width : 0, m_pTitle->getContentSize().height));
    m_pTitle->setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_pTitle->setPosition(centre);
    m_pTitle->setVisible(false);
}

// Pupils and parents need the manager app's power for their school; other roles pass that test.
// Whatever the role, a user without a school record is refused, and onEnter relies on this when it
// uses m_pSchool afterwards. The entry's scene method asks the same question before it opens a
// page directly.
bool vqSchoolManagerScene::IsRefusedUser() {
    vqSessionDataServices& data = GetSessionDataServices();
    CSchoolInfo* school = data.GetSchoolRecord();
    const int role = SignedInRole();
    if ((role == kPupilRole || role == kParentRole) &&
        !data.HasAppPower(kSchoolManagerApp, -1, school ? school->m_nZoneId : 0))
        return true;
    return !school;
}

void vqSchoolManagerScene::onEnter() {
    const bool first = IsFirstEnter();
    m_pSchool = GetSessionDataServices().GetSchoolRecord();
    // m_pSchool may be null here, so this branch must return before the zone id is read from it.
    // The message box's answer pops the screen.
    if (IsRefusedUser()) {
        CEasyScene::onEnter();
        GetDialogServices().ShowMsgBox(GetRscString("@choolMgr_no_permission", ""), nullptr, kMsgBoxOk, this,
                                       msgbox_selector(vqSchoolManagerScene::OnRefusalAnswered));
        return;
    }
    m_pMgrInfo->zoneId = m_pSchool->m_nZoneId;
    if (first) {
        m_pManagedArea = GetManagedArea(kSchoolMode);
        CEasyScene::onEnter();
        // Must come before refreshBanner, which compares banners with the ids chosen here.
        ChooseOrganisation();
        refreshBanner();
        if (m_pMgrInfo->zoneId != 0)
            RequestSchoolInfo();
        return;
    }
    // Coming back from a page reloads just what that page could have altered: the banner after the
    // banner page, the school info after two of the centre pages, and that only if they reported a
    // change.
    if (m_nLastPageIndex == kBannerPicture)
        refreshBanner();
    else if ((m_nLastPageIndex == kCentreSchools || m_nLastPageIndex == kLowerSchools) && m_bPageChanged)
        RequestSchoolInfo();
    // Cleared on each return, so that a change reported by one page is not credited to the next.
    m_bPageChanged = false;
    CEasyScene::onEnter();
}

void vqSchoolManagerScene::OnRefusalAnswered(int, int, void*, void*) {
    CCDirector::sharedDirector()->popScene();
}

// Sets the ids a banner must match. A managed area fills them down to its own level: level 0
// leaves all three at 0, 1 gives the province, 2 adds the city, and 3 adds the area's own id as
// county. Without such an area the school's own ids are used. The school zone is the same in both
// cases.
void vqSchoolManagerScene::ChooseOrganisation() {
    m_nSchoolZoneId = m_pSchool->m_nZoneId;
    if (m_pManagedArea) {
        const int level = m_pManagedArea->m_nLevel;
        m_nProvinceId = level != 0 ? m_pManagedArea->GetProvinceId() : 0;
        m_nCityId = level != 0 && level != 1 ? m_pManagedArea->GetCityId() : 0;
        m_nCountyId = level > 2 ? m_pManagedArea->m_nId : 0;
        m_strOrgName = m_pManagedArea->GetFullName();
        return;
    }
    m_nProvinceId = m_pSchool->m_nProvince;
    m_nCityId = m_pSchool->m_nCity;
    m_nCountyId = m_pSchool->m_nCounty;
    m_strOrgName = m_pSchool->m_strZoneName;
}

void vqSchoolManagerScene::RequestSchoolInfo() {
    // The cast silences the compiler's check, so onSchoolInfoReply must keep exactly the signature
    // that SEL_CallbackInfo describes.
    m_pMgrInfo->getSchoolInfo(this, (SEL_CallbackInfo)(&vqSchoolManagerScene::onSchoolInfoReply));
}

// Sorts the school into 1 for a centre, 2 for a branch and 0 for neither, by the tests
// OpenCentrePage uses. The menu is updated even when no school info came, with the value 0.
void vqSchoolManagerScene::onSchoolInfoReply(int, void*) {
    m_nCentreFlags = 0;
    if (vqSchoolInfo* info = m_pMgrInfo->schoolInfo) {
        if (info->parentCenterSchoolId == 0) {
            const int center = m_pSchool ? m_pSchool->m_nCenter : 0;
            m_nCentreFlags = center == 1 ? 1 : center > 1 ? 2 : 0;
        } else {
            m_nCentreFlags = info->isCenter ? 1 : info->parentCenterSchoolId > 1 ? 2 : 0;
        }
    }
    updateMenu();
}

// Nothing shows an entry again, so once hidden it stays so for the life of this screen, even if a
// later updateMenu finds more rights.
void vqSchoolManagerScene::HideEntry(CLCBase* entry) {
    entry->setVisible(false);
    // A hidden entry keeps no tap at its place.
    entry->RemoveTouchNode(entry);
}

// Level 0 keeps the full menu. Other levels lose the roles and administrators entries, and those
// without the manager app's power also lose the groups, the import and the whole statistics
// section. Every step can be repeated, because each school info reply leads here.
void vqSchoolManagerScene::updateMenu() {
    vqSchoolMgrContext& context = vqSchoolMgrContext::getInstance();
    context.setup(kSchoolMode);
    const int level = context.GetAccessLevel();
    if (level != 0) {
        HideEntry(m_pRoles);
        HideEntry(m_pAdministrators);
        vqSessionDataServices& data = GetSessionDataServices();
        if (!data.HoldsAppPower(kSchoolManagerApp)) {
            if (m_nCentreFlags == 0 && level == 2)
                HideEntry(m_pStatistics);
            HideEntry(m_pGroups);
            HideEntry(m_pImport);
            // The flag keeps a second reply from removing the section twice. m_sections still
            // holds its reference, so the panels inside stay valid for the HideEntry calls above.
            if (!m_bStatisticsSectionRemoved) {
                m_bStatisticsSectionRemoved = true;
                m_pList->listView->RemoveNode(m_sections[kStatisticsSection]);
                m_pList->Relayout(0);
            }
        }
        // The banner entry hangs on a power of its own, so a user may lack the manager app's power
        // and still keep this entry.
        if (!data.HoldsAppPower(kBannerApp))
            HideEntry(m_pBannerEntry);
    }
    m_pTitle->setVisible(true);
    if (m_pMgrInfo->schoolInfo)
        m_pTitle->SetText(m_pMgrInfo->schoolInfo->name.c_str());
}

// Takes the first banner of type 0 whose province, city, county and school all equal the ids from
// ChooseOrganisation, and starts its fade.
void vqSchoolManagerScene::refreshBanner() {
    m_pBannerImage->setVisible(true);
    const vqBannerInfo::vqBannerGroupInfo* group = GetSessionDataServices().GetMainBannerGroup();
    const vqBannerItem* found = nullptr;
    // A named object rather than a temporary: the conditional then yields a reference and copies
    // nothing, so found points into the group's own list and stays valid after the loop.
    static const std::vector<vqBannerItem> kNone;
    for (const vqBannerItem& item : group ? group->items : kNone) {
        if (item.province == m_nProvinceId && item.city == m_nCityId && item.county == m_nCountyId &&
            item.schoolId == m_nSchoolZoneId && item.type == 0) {
            found = &item;
            break;
        }
    }
    if (found) {
        m_strBannerLink = found->linkUrl == "\t\n" ? "" : found->linkUrl;
        m_strBannerImageName = found->image;
        // cocos2d only updates the interval of a selector that is already scheduled, so a refresh
        // during a running fade does not add a second timer.
        schedule(schedule_selector(vqSchoolManagerScene::onBannerFadeTick), vqSchoolBannerFade::kInterval);
        m_fade.Start(m_pBannerImage, m_pBannerPlaceholder);
    } else if (m_nLastPageIndex == kBannerPicture) {
        unschedule(schedule_selector(vqSchoolManagerScene::onBannerFadeTick));
        m_pBannerImage->setOpacity(0);
        m_pBannerPlaceholder->setOpacity(255);
    }
}

void vqSchoolManagerScene::onBannerFadeTick(float) {
    // The image is set on the first tick after its name changed; comparing it with the shown one
    // spares the ticks that follow from loading it again. The opacity of 100 matches the fade's
    // starting value.
    if (!m_strBannerImageName.empty() && m_strBannerImageName != m_strShownImage) {
        m_pBannerImage->setOpacity(100);
        m_pBannerImage->SetImageURL(m_strBannerImageName.c_str());
        m_strShownImage = m_strBannerImageName;
    }
    if (!m_fade.Step(m_pBannerImage, m_pBannerPlaceholder))
        unschedule(schedule_selector(vqSchoolManagerScene::onBannerFadeTick));
}

void vqSchoolManagerScene::onBannerTouched(CCNode*, int phase) {
    // Other phases are ignored. A link that OpenSchoolBannerLink turns down leaves the tap without
    // effect, as its result is not used.
    if (phase == 2)
        OpenSchoolBannerLink(m_strBannerLink);
}

void vqSchoolManagerScene::OnEntryTouched(CCNode* node, int phase) {
    // The tag was put on the panel by BindEntries or AddImportEntry; a panel that is not visible
    // does not react.
    if (phase == 2 && node && node->isVisible())
        OnEntry(node->getTag());
}

// The button's way into OnEntry: the tag comes from the handler's data, not from a node. Events
// other than a click are returned as not handled.
bool vqSchoolManagerScene::onMenuEvent(int event, void*, void*, void* tag) {
    if (event != vqEvents::kClicked)
        return false;
    OnEntry(static_cast<int>(reinterpret_cast<intptr_t>(tag)));
    return true;
}

bool vqSchoolManagerScene::OnBackTapped(int event, void*, void*, void*) {
    if (event == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}
