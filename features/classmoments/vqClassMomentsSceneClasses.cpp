// The class list, the class menu and switch, and the header's buttons of the class moments screen.
#include "features/classmoments/vqClassMomentsScene.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqRewardsServices.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqShellServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/classmoments/header/CClassMomentsReminderNode.h"
#include "features/classmoments/header/vqClassMomentsClassMenu.h"
#include "features/classmoments/vqClassMomentsFactories.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/popups/vqBottomButtonMenu.h"
#include "ui/widgets/popups/vqMySetupServices.h"

#include <cstdint>
#include <string>

using namespace cocos2d;

namespace {

// The pupil and parent roles are compared for equality with the user's m_nUserRole, while the head
// teacher and staff values below are bit masks tested against a zone's m_nEduRole. The two sets
// must not be mixed.
constexpr int kPupilRole = 1;
constexpr int kParentRole = 2;
constexpr int kHeadTeacherRole = 0x20;
// Six bits, 0x2000, 0x400, 0x200, 0x100, 0x80 and 0x40, of which one is enough for a match. The
// head teacher's 0x20 is not among them, so a zone role of 0x20 alone does not match this mask.
constexpr int kStaffRoles = 0x27c0;
// The full name is built in a buffer of 256 bytes.
constexpr size_t kMaxFullNameBytes = 255;
constexpr int kPickerButtonWidth = 600;
constexpr ccColor3B kToastText{255, 255, 255};
constexpr ccColor3B kToastGround{0, 0, 0};

// Returns 0 when there is no login user. As 0 is neither the pupil nor the parent role,
// ShowsStanding then answers true and onSignInClicked treats the user like staff.
int UserRole() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserRole : 0;
}

// Pupils and parents see the class's standing only while the platform shows rankings.
bool ShowsStanding() {
    const int role = UserRole();
    return (role != kPupilRole && role != kParentRole) || GetSessionDataServices().IsRankListEnabled();
}

// A class's own name, else its nickname code, which the menu's row rewrites when the name arrives.
std::string MenuTitle(int classId) {
    if (CGroupInfo* zone = GetSessionDataServices().FindZone(classId)) {
        const std::string name = zone->GetDisplayName();
        if (!name.empty())
            return name;
    }
    // Class 12 without a display name gives "#(G12)". Nothing is fetched here, unlike in
    // ClassName.
    return "#(G" + std::to_string(classId) + ")";
}

// Takes the zone's own name first, then the name service's. The result may be empty or out of date
// on the first call, since the fetch started here does not update the string already returned.
std::string ClassName(int classId) {
    if (CGroupInfo* zone = GetSessionDataServices().FindZone(classId)) {
        const std::string name = zone->GetDisplayName();
        if (!name.empty())
            return name;
    }
    bool stale = false;
    std::string name = GetNameServices().GetDisplayName(classId, true, true, &stale);
    if (stale || name.empty())
        GetNameServices().FetchIdInfo(classId, true, nullptr, nullptr, nullptr);
    return name;
}

// A null scene is the normal sign that a screen is not available, so callers pass factory results
// on without a check. The label is the text key of the screen's name and also its own fallback
// text.
void PushOrTell(CCScene* scene, const char* label) {
    if (scene)
        CCDirector::sharedDirector()->pushScene(scene);
    else
        vqAppEntryFactories::TellNotInThisVersion(GetRscString(label, label));
}

}  // namespace

// Settles which class the screen shows. With no usable entry it returns early and leaves the
// class, role and member flag as they were, so the title and dots are not set up either.
void vqClassMomentsScene::buildClassList() {
    vqSessionDataServices& data = GetSessionDataServices();
    // Must be read before m_nClassId is overwritten below: a class the caller named keeps the
    // member flag it came with, while one picked from the user's own list makes him a member.
    const bool given = m_nClassId > 0;
    m_classes =
        vqClassMomentsClassList::Build(m_nClassId, UserRole(), data.GetZoneList(), data.GetFriendList());
    const int first = m_classes.firstIndex(data.GetZoneList());
    if (first < 0)
        return;
    const vqClassMomentsClassEntry& entry = m_classes.entries()[static_cast<size_t>(first)];
    m_nClassId = entry.classId;
    m_nRoleKind = entry.role;
    if (!given)
        m_bMember = true;
    // The second argument tells the header whether there are at least two classes to choose from.
    m_header.showTitle(m_nClassId, m_classes.entries().size() >= 2);
    if (m_bMember)
        addUnreadDots();
}

// Dots are appended to m_dots and to the tabs' parent without removing earlier ones, so a second
// call would double them. On a class change switchClass gives the existing dots the new class id
// instead.
void vqClassMomentsScene::addUnreadDots() {
    vqClassMomentCounters* counters = GetShellServices().GetClassMomentCounters();
    const float scale = 0.9f * GetScreenStateServices().GetDesignScales().x;
    const std::pair<int, int> tabs[] = {{vqClassFeed::kPhotos, CClassMomentsReminderNode::kPhotos},
                                        {vqClassFeed::kGrowth, CClassMomentsReminderNode::kGrowth}};
    for (const auto& [kind, counter] : tabs) {
        CLCCheckButton* tab = GetTab(kind);
        CClassMomentsReminderNode* dot =
            tab && tab->getParent() ? CClassMomentsReminderNode::create(counter, m_nClassId, counters)
                                    : nullptr;
        if (dot == nullptr)
            continue;
        const CCSize size = tab->getContentSize();
        dot->setScale(scale);
        // The dot sits half the tab's height beyond its middle, near the top. A tab at (200, 10)
        // that measures 100 by 40 puts it at (270, 46).
        dot->setPosition(tab->getPositionX() + (size.width + size.height) / 2,
                         tab->getPositionY() + 0.9f * size.height);
        tab->getParent()->addChild(dot);
        m_dots.push_back(dot);
    }
}

// Depends on m_nClassId and m_bMember, so it has to run again after either changes, and on
// m_fCloudX, which bindHeaderButtons records.
void vqClassMomentsScene::placeClassButtons() {
    CGroupInfo* zone = GetSessionDataServices().FindZone(m_nClassId);
    CLCBase* settings = CLCBase::AsControl(FindControl("Button_shezhi"));
    CLCBase* cloud = CLCBase::AsControl(FindControl("cloud"));
    // The head teacher's bit is looked up in the zone of the shown class, so being head teacher of
    // another class does not bring up the settings button.
    const bool mayChange = m_bMember && zone && (zone->m_nEduRole & kHeadTeacherRole);
    if (settings)
        settings->setVisible(mayChange);
    if (cloud) {
        cloud->setVisible(m_bMember);
        // When the settings button is hidden the cloud button takes its place, so no gap is left.
        // Otherwise it goes back to its layout position, which undoes an earlier move after a
        // class switch.
        cloud->setPositionX(!mayChange && settings ? settings->getPositionX() : m_fCloudX);
    }
    // The ranking leads out of the class's own moments only: opened from it, or from outside the class,
    // it shows its selected look and does nothing.
    if (auto* ranking = dynamic_cast<CLCButton*>(FindControl("Button_contribution")))
        ranking->SetSelected(!m_bFromEntry || !m_bMember);
}

void vqClassMomentsScene::bindHeaderButtons() {
    // The layout position has to be saved before placeClassButtons first moves the button, or the
    // way back would be lost.
    if (CLCBase* cloud = CLCBase::AsControl(FindControl("cloud")))
        m_fCloudX = cloud->getPositionX();
    const bool standing = ShowsStanding();
    for (const char* name : {"Button_detail", "Button_flowers", "Button_experience", "Button_contribution"}) {
        CLCBase* button = CLCBase::AsControl(FindControl(name));
        if (button == nullptr)
            continue;
        button->setVisible(standing);
        button->event.SetHandler(this, event_selector(vqClassMomentsScene::onButtonEvent), nullptr);
    }
    if (CLCBase* level = CLCBase::AsControl(FindControl("Image_14"))) {
        const int role = UserRole();
        const bool shown = (role != kPupilRole && role != kParentRole) || standing;
        level->setVisible(shown);
        if (shown)
            level->AddTouchNode(level, this, touchnode_selector(vqClassMomentsScene::onClassLevelTouched),
                                false);
    }
    CLCBase* menuList = CLCBase::AsControl(FindControl("ListView_98"));
    // The row is taken out of the layout's list to serve as the class menu's row template. The
    // reference held here is released once the menu has been built with it.
    CLCBase* row = CLCBase::TakeOut(menuList ? menuList->FindByName("Button_100") : nullptr);
    if (menuList)
        menuList->setVisible(false);
    m_pClassMenu = new vqClassMomentsClassMenu(row, this, CLCBase::AsControl(FindControl("top_menu")));
    CC_SAFE_RELEASE(row);
    m_pClassMenu->onPicked = [this](int picked) { onClassMenuPicked(picked); };
    m_pClassPicker = vqBottomButtonMenu::create();
    // create() hands out an autoreleased object, so without this retain the picker would be gone
    // before showClassPicker opens it.
    m_pClassPicker->retain();
}

void vqClassMomentsScene::onClassTitleTapped() {
    report("@class_moment_002");
    // Graduated classes count too: with one current class and one graduated class the menu still
    // opens, holding just the graduated classes' row. An open menu is toggled in every case, so a
    // tap can close it.
    const bool otherClasses = m_classes.entries().size() >= 2 || !m_classes.graduated().empty();
    if (otherClasses || m_pClassMenu->isOpen()) {
        toggleClassMenu();
        return;
    }
    // A visitor's single class is told by its full name; a member's by its name (no dead tap either way).
    if (m_bMember || !m_classRecord) {
        const std::string title = ClassName(m_nClassId);
        if (!title.empty())
            GetDialogServices().ShowAutoClearToast(title.c_str(), 2, 4, kToastText, kToastGround);
        return;
    }
    bool stale = false;
    const std::string school = GetNameServices().GetDisplayName(m_classRecord->schoolId, true, false, &stale);
    // A name with '#' in it is taken for a code not yet replaced by the real name, like the
    // "#(G12)" of MenuTitle, and leads to a fetch just as an empty one does.
    if (!school.empty() && school.find('#') == std::string::npos) {
        showClassFullName(school);
        return;
    }
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kToastText, kToastGround);
    GetNameServices().FetchIdInfo(m_classRecord->schoolId, true, this,
                                  namefetched_selector(vqClassMomentsScene::onSchoolNameFetched), nullptr);
}

void vqClassMomentsScene::onSchoolNameFetched(int status, CCObject*) {
    // Comes before the status check so that a failed fetch also takes down the waiting box that
    // onClassTitleTapped put up.
    GetDialogServices().HideWaitingBox();
    // The record can have been reset by switchClass while the name was on its way, so it is tested
    // again here.
    if (status != 200 || !m_classRecord)
        return;
    showClassFullName(GetNameServices().GetDisplayName(m_classRecord->schoolId, true, false, nullptr));
}

std::string vqClassMomentsScene::ClassFullName(const vqClassRoomInfo& record, const std::string& school) {
    // The narrowest area above 0 wins: area 0, city 57 and province 3 give 57. If that id has no
    // area entry, the school follows the label text directly.
    const int areaId = record.area > 0 ? record.area : record.city > 0 ? record.city : record.province;
    CAreaInfo* area = GetSessionDataServices().GetArea(areaId);
    std::string text = GetRscString("@classspace_class_allname", "");
    text += (area ? area->GetFullName() + " " : std::string()) + school;
    return text.substr(0, kMaxFullNameBytes);
}

void vqClassMomentsScene::showClassFullName(const std::string& school) {
    if (!m_classRecord)
        return;
    const std::string text = ClassFullName(*m_classRecord, school);
    GetDialogServices().ShowAutoClearToast(text.c_str(), 2, 4, kToastText, kToastGround);
}

// Rows and m_menuClasses are filled in step, because the menu reports a pick by row index alone.
// With class 11 shown, 12 and 13 also listed and some graduated classes, m_menuClasses becomes
// {12, 13, 0}, so row 1 means class 13.
void vqClassMomentsScene::toggleClassMenu() {
    std::vector<vqClassMomentsClassMenu::Row> rows;
    m_menuClasses.clear();
    const auto& entries = m_classes.entries();
    if (entries.size() >= 2) {
        for (const vqClassMomentsClassEntry& entry : entries) {
            if (entry.classId == m_nClassId)
                continue;
            rows.push_back({entry.classId, MenuTitle(entry.classId)});
            m_menuClasses.push_back(entry.classId);
        }
    }
    if (!m_classes.graduated().empty()) {
        rows.push_back({0, GetRscString("@classspace_title_graduateclass", "Graduated classes")});
        m_menuClasses.push_back(0);
    }
    m_pClassMenu->toggle(rows);
}

void vqClassMomentsScene::onClassMenuPicked(int row) {
    // The index is checked against the list of the last toggle, which is the one the visible rows
    // were built from.
    if (row < 0 || row >= static_cast<int>(m_menuClasses.size()))
        return;
    const int classId = m_menuClasses[static_cast<size_t>(row)];
    m_pClassMenu->close();
    if (classId == 0) {
        showClassPicker();
        return;
    }
    if (m_classes.entries().size() == 1)
        return;
    // The class is looked up again to get its entry, since switchClass needs the role as well as
    // the id. A class that has left the list is ignored.
    for (const vqClassMomentsClassEntry& entry : m_classes.entries())
        if (entry.classId == classId) {
            switchClass(entry);
            return;
        }
}

void vqClassMomentsScene::showClassPicker() {
    CLCMultiNodeButton* classes = CLCMultiNodeButton::create();
    // Each button carries its class id, which the picker passes back to onClassPicked. ClassName
    // also starts fetches for names not yet known.
    for (const vqClassMomentsClassEntry& entry : m_classes.graduated())
        vqBottomButtonMenu::AddTextButton(classes, ClassName(entry.classId).c_str(), kPickerButtonWidth,
                                          entry.classId);
    m_pClassPicker->Open(classes, [this](int classId) { onClassPicked(classId); });
}

void vqClassMomentsScene::onClassPicked(int classId) {
    // A class no longer listed keeps the scope of the class shown.
    vqClassMomentsClassEntry picked{classId, m_nRoleKind};
    for (const vqClassMomentsClassEntry& entry : m_classes.graduated())
        if (entry.classId == classId)
            picked = entry;
    switchClass(picked);
}

// The order matters: the new class, role and member flag are set first because the header, dots
// and buttons read them, and loadClassInfo comes last so that its request is for the new class.
// Until the reply, the empty m_classRecord keeps the ranking and contribution pages from opening
// with the old class's data.
void vqClassMomentsScene::switchClass(const vqClassMomentsClassEntry& entry) {
    m_nClassId = entry.classId;
    m_nRoleKind = entry.role;
    m_bMember = true;
    // The previous class's record and flags go: an empty flag text of the new class means the defaults.
    m_classRecord.reset();
    // Overwritten in place, so the object keeps its address for whoever got it from GetVisibility.
    if (m_visibility)
        *m_visibility = vqClassMomentsVisibility();
    m_header.showTitle(m_nClassId, true);
    for (CClassMomentsReminderNode* dot : m_dots)
        dot->setClassId(m_nClassId);
    // The old tab has to be unmarked while m_nKind still names it.
    markTab(m_nKind, false);
    m_nKind = vqClassFeed::kSignIns;
    markTab(m_nKind, true);
    m_bFilterBarShown = false;
    resetFilters();
    placeClassButtons();
    loadClassInfo();
}

bool vqClassMomentsScene::onHeaderButton(const std::string& name) {
    if (name == "Button_detail") {
        report("@class_moment_007");
        openContribution();
    } else if (name == "Button_flowers") {
        report("@class_moment_008");
        // Set before the scene is created, so the flower list can find the class while it is being
        // built. The experience page below gets the same.
        SetGlobalParam("CurClassID", GlobalParamInt(m_nClassId));
        PushOrTell(GetRewardsServices().CreateFlowerListScene(), "@classmoments_header_flowers");
    } else if (name == "Button_experience") {
        report("@class_moment_009");
        SetGlobalParam("CurClassID", GlobalParamInt(m_nClassId));
        PushOrTell(GetMySetupServices().CreateExperienceScene(), "@classmoments_header_experience");
    } else if (name == "Button_contribution") {
        // The opposite of the condition under which placeClassButtons lets the button work, plus
        // the need for a record. It returns true because the button is still one of the header's,
        // and it does so before the statistic is counted.
        if (!m_bFromEntry || !m_bMember || !m_classRecord)
            return true;
        report("@class_moment_006");
        const auto& ranking = vqClassMomentsFactories::Get().rankingScene;
        const vqClassRoomInfo& record = *m_classRecord;
        PushOrTell(ranking ? ranking(record.province, record.city, record.area, record.schoolId, m_nClassId,
                                     computeRankingLevel())
                           : nullptr,
                   "@labeltxt_classmoment_ranking");
    } else {
        return false;
    }
    return true;
}

void vqClassMomentsScene::onClassLevelTouched(CCNode*, int phase) {
    if (phase != kTouchNodeTapped)
        return;
    report("@class_moment_018");
    openContribution();
}

void vqClassMomentsScene::openContribution() {
    // Without the class's own record the page would show another class's levels.
    if (!m_classRecord)
        return;
    const auto& contribution = vqClassMomentsFactories::Get().contributionScene;
    PushOrTell(contribution ? contribution(*m_classRecord) : nullptr, "@classmoments_header_level");
}

int vqClassMomentsScene::computeRankingLevel() const {
    vqSessionDataServices& data = GetSessionDataServices();
    std::vector<int> areas;
    std::vector<int> schools;
    // Without any powers over the app the level comes from the user's role in the shown class: 1
    // with a kStaffRoles bit, else 0.
    if (!data.CollectPowerZones(kAppId, &areas, &schools) && areas.empty() && schools.empty()) {
        CGroupInfo* zone = data.FindZone(m_nClassId);
        return zone && (zone->m_nEduRole & kStaffRoles) ? 1 : 0;
    }
    // Powers over schools alone give 0. Once there is an area, the first one decides and the
    // others are not looked at.
    if (areas.empty())
        return 0;
    CAreaInfo* area = data.GetArea(areas.front());
    if (area == nullptr)
        return 1;
    const int weight = area->GetLevelWeight();
    // Weight 10 gives level 3, 100 and 1000 give 4, and every other weight gives 2. An area that
    // is not known has already returned 1.
    return weight == 10 ? 3 : (weight == 100 || weight == 1000) ? 4 : 2;
}

void vqClassMomentsScene::onSignInClicked() {
    report("@class_moment_005");
    vqSessionDataServices& data = GetSessionDataServices();
    const int role = UserRole();
    bool childs = false;
    // One contact with the child relation is enough to get past the check below, even when the
    // user has no class-like zone himself.
    for (CFriendUserInfo* contact : data.GetFriendList())
        childs = childs || (contact && contact->m_nRelMode == vqClassMomentsClassList::kChildRelation);
    bool classLike = false;
    bool taughtClass = false;
    for (CGroupInfo* zone : data.GetZoneList()) {
        const int form = zone ? zone->m_nModeForm : 0;
        // Both ends of 601 to 799 count. A graduated class counts for pupils only, and a null zone
        // has form 0, which matches none of the numbers.
        classLike = classLike || form == 201 || form == 202 || form == 302 || (form >= 601 && form <= 799) ||
                    (role == kPupilRole && form == vqClassMomentsClassList::kGraduatedForm);
        taughtClass = taughtClass || form == vqClassMomentsClassList::kClassForm;
    }
    if (!childs && !classLike) {
        GetDialogServices().ShowMsgBox(GetMsgString("@msg_signin_unsupport", ""), nullptr, kMsgBoxOk, nullptr,
                                       nullptr);
        return;
    }
    vqRewardsServices& rewards = GetRewardsServices();
    // The teacher's screen is for users who are neither pupil nor parent and have a zone of
    // kClassForm. Staff with other class-like zones only get the same screen as pupils.
    const bool own = role == kPupilRole || role == kParentRole || !taughtClass;
    PushOrTell(own ? rewards.CreateSignInScene() : rewards.CreateSignInTeacherScene(),
               "@classmoments_sign_button");
}
