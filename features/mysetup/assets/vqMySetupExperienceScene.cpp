/*
 * Shows the user's level and two tabs: the experience history of the base page and a ranking of
 * users by scope. init checks and keeps the controls; the first onEnter works out from the
 * session's zones which scopes to offer, then opens the history or the ranking of a class handed
 * over in a global parameter. A tapped scope leads to an area request, a zone request or, with
 * several schools or classes, a picker whose choice makes the zone request. Picker and ranking
 * share one list, emptied at each change. Requests are numbered so that outdated replies can be
 * told apart.
 */
#include "features/mysetup/assets/vqMySetupExperienceScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/CAreaInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqText.h"
#include "engine/core/CCScene.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCProgress.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

constexpr const char* kDetailTab = "CheckBox_46";
constexpr const char* kRankTab = "CheckBox_47";
constexpr const char* kRankPanel = "Panel_paihang";
constexpr int kPupil = 1;
constexpr int kParent = 2;
// The area scopes come first; the school, the class and the one class asked for follow.
constexpr int kAreaScopes = 4;
constexpr int kSchoolScope = 4;
constexpr int kClassScope = 5;
constexpr int kViewClassScope = 6;
// The index is the scope's place, the number each box carries as user data and the index into
// m_scopes and m_registered, so the order must agree with the place constants above.
constexpr const char* kScopeBoxes[] = {"CheckBox_quanguo",   "CheckBox_bensheng", "CheckBox_benshi",
                                       "CheckBox_benquxian", "CheckBox_benxiao",  "CheckBox_benban",
                                       "CheckBox_chakanbanji"};
constexpr const char* kScopeNames[kAreaScopes] = {nullptr, "@common_province", "@common_city", "@common_county"};
constexpr int kSchoolForm = 101;
constexpr int kCentreSchoolForm = 103;
constexpr int kClassForm = 201;
constexpr int kParentClassForm = 302;
constexpr int kTouchEnded = 2;
constexpr const char* kRankPath = "/rest/asset/arearank.ashx";
constexpr int kTop = 100;
// A ranking longer than the top asked for is read no further.
constexpr size_t kMostRanked = 100;

int64_t numberOf(vqJson* object, const char* key) {
    vqJsonNode* node = object->findNode(key, false);
    return node && (node->kind == vqJsonNode::kInt || node->kind == vqJsonNode::kInt64)
               ? node->getNumberAsInt64()
               : 0;
}

int userRole() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    // Without a signed-in user the role is 0, which rankRole then puts into group 3.
    return user ? user->m_nUserRole : 0;
}

// Pupils and parents are ranked among their own kind, everyone else among the staff.
int rankRole() {
    const int role = userRole();
    return role == kPupil || role == kParent ? role : 3;
}

// A parent's class entry names the class as its parent zone.
int classIdOf(const CGroupInfo& zone) {
    return zone.m_nModeForm == kParentClassForm ? zone.m_nParentZoneId : zone.m_nZoneId;
}

// A school's or class's name; a stale one is asked for again and shows once it has come.
std::string zoneName(int id) {
    bool stale = false;
    std::string name = GetNameServices().GetDisplayName(id, true, true, &stale);
    if (stale)
        GetNameServices().FetchIdInfo(id, true, nullptr, nullptr, nullptr);
    return name;
}

std::string rankTitle(const std::string& name) {
    std::string title;
    FormatRscString(&title, "@mysetup_rank_list", name.c_str());
    return title;
}

}  // namespace

vqMySetupExperienceScene::vqMySetupExperienceScene() : vqAssetDetailPage(vqAssetDetailMember::kExperience) {}

vqMySetupExperienceScene* vqMySetupExperienceScene::create() {
    auto* page = new vqMySetupExperienceScene();
    // A page that fails here is not yet in the autorelease pool and is deleted directly. Its
    // destructor can run at any stage of init, as templates not yet taken are still null.
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

CCScene* vqMySetupExperienceScene::scene() {
    vqMySetupExperienceScene* page = create();
    return page ? SceneHolding(page) : nullptr;
}

bool vqMySetupExperienceScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout) || !bindDetailList(kRuleKind))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    auto* detailTab = FindChildAs<CLCCheckButton>(root, kDetailTab);
    auto* rankTab = FindChildAs<CLCCheckButton>(root, kRankTab);
    CLCBase* rankPanel = root->FindByName(kRankPanel);
    // The progress bar is checked here because showLevel uses it without a test of its own; the
    // tabs and the panel are likewise taken for granted by showTab.
    if (!detailTab || !rankTab || !rankPanel || !FindChildAs<CLCProgress>(root, "ProgressBar_4"))
        return false;
    detailTab->manualCheck = true;
    detailTab->event.SetHandler(this, event_selector(vqMySetupExperienceScene::onDetailTabClicked), nullptr);
    rankTab->manualCheck = true;
    const int role = userRole();
    if (role == kPupil || role == kParent) {
        // Pupils and parents get no ranking tab and no handler for it. They can still reach a
        // ranking through openClassRank, which does not look at the role.
        rankTab->setVisible(false);
        rankTab->setTouchEnabled(false);
    } else {
        rankTab->event.SetHandler(this, event_selector(vqMySetupExperienceScene::onRankTabClicked), nullptr);
    }
    rankPanel->setVisible(false);
    for (int place = 0; place < kScopePlaces; ++place) {
        m_scopes[place] = FindChildAs<CLCCheckButton>(rankPanel, kScopeBoxes[place]);
        if (!m_scopes[place])
            return false;
        m_scopes[place]->manualCheck = true;
        m_scopes[place]->SetChecked(place == 0);
        // Only the four area boxes are bound here. School and class follow in prepareScopes once
        // the user's zones are known, and the single-class box in openClassRank; until a place is
        // registered, onScopeClicked ignores it.
        if (place < kAreaScopes) {
            m_registered[place] = true;
            m_scopes[place]->event.SetHandler(this, event_selector(vqMySetupExperienceScene::onScopeClicked),
                                              reinterpret_cast<void*>(static_cast<intptr_t>(place)));
        }
    }
    auto* rankList = FindChildAs<CLCListView>(rankPanel, "ListView_95");
    auto* title = FindChildAs<CLCText>(rankPanel, "Label_39");
    CLCBase* pickerArea = rankPanel->FindByName("Panel_56");
    if (!rankList || !rankList->listView || !title || !pickerArea)
        return false;
    // The layout's own text serves as the country's title. It is kept because the other scopes
    // overwrite the label, and chooseScope puts it back.
    m_countryTitle = title->text;
    m_rankListSize = rankList->getContentSize();
    m_pickerSize = CCSize(m_rankListSize.width, pickerArea->getContentSize().height);
    m_pRankRow = CLCBase::TakeTemplate(rankList, "Panel_166");
    m_pPickerRow = CLCBase::TakeTemplate(rankList, "Panel_166_0");
    m_pPickerHeader = CLCBase::TakeTemplate(rankList, "Panel_39");
    // showPicker uses the check box of each cloned row without a test, so a template that lacks it
    // has to fail here.
    if (!m_pRankRow || !m_pPickerRow || !m_pPickerHeader || !FindChildAs<CLCText>(m_pPickerRow, "Label_21") ||
        !FindChildAs<CLCCheckButton>(m_pPickerRow, "CheckBox_38"))
        return false;
    m_pRankList = rankList->listView;
    m_pRankList->RemoveAllCells();
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    showLevel(user ? user->m_nRank : 0);
    return true;
}

void vqMySetupExperienceScene::onEnter() {
    // The director calls onEnter again when the pushed rules scene is popped. Without this test
    // that would collect the zones a second time and throw away the tab and scope the user had
    // chosen.
    if (IsFirstEnter()) {
        SetChildText(static_cast<CLCBase*>(rootControl), "Label_6",
                     GetRscString("@mysetup_exper_detail", ""));
        const int role = userRole();
        if (role == kPupil || role == kParent) {
            CCNode* tab = CLCBase::AsControl(FindControl(kDetailTab));
            const float width = static_cast<CLCBase*>(rootControl)->getContentSize().width;
            // With the ranking tab hidden, the remaining one is centred: a root 640 wide and a tab
            // 200 wide give x = 220.
            tab->setPositionX((width - tab->getContentSize().width) * 0.5f);
        }
        prepareScopes();
        const int classId = static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam("CurClassID")));
        if (classId != 0) {
            // Removed once read, so that the next opening of this page starts with the history and
            // not with the same class.
            RemoveGlobalParam("CurClassID");
            openClassRank(classId);
        } else {
            hideScope(kViewClassScope);
            showTab(true);
        }
    }
    CEasyScene::onEnter();
}

void vqMySetupExperienceScene::showLevel(int rank) {
    auto* root = static_cast<CLCBase*>(rootControl);
    std::string level;
    FormatRscString(&level, "@mysetup_rank", LevelOf(rank));
    SetChildText(root, "Label_26_0", level);
    // A rank of 345 shows level 3 and a bar at 45 percent.
    FindChildAs<CLCProgress>(root, "ProgressBar_4")->SetPercent(ProgressOf(rank));
}

// The history asks its first page each time its tab opens again.
void vqMySetupExperienceScene::showTab(bool detail) {
    auto* root = static_cast<CLCBase*>(rootControl);
    FindChildAs<CLCCheckButton>(root, kDetailTab)->SetChecked(detail);
    FindChildAs<CLCCheckButton>(root, kRankTab)->SetChecked(!detail);
    // The boxes are set before this return, so a tap on the open tab leaves them right without
    // loading again. The flag starts as false, which is why the first showTab(true) gets past this
    // line and loads the history.
    if (detail == m_bDetailTabActive)
        return;
    m_bDetailTabActive = detail;
    if (CLCBase* list = root->FindByName(member().list))
        list->setVisible(detail);
    root->FindByName(kRankPanel)->setVisible(!detail);
    if (!detail)
        return;
    // The last page of an earlier visit has switched show-next off, so it is switched on again
    // along with emptying the list; otherwise the reloaded history would stop after one page.
    detailList()->RemoveAllCells();
    detailList()->EnableShowNext(true);
    requestDetailPage(true);
}

bool vqMySetupExperienceScene::onDetailTabClicked(int id, void*, void*, void*) {
    if (id != CLCCheckButton::kEventClicked)
        return false;
    showTab(true);
    return true;
}

bool vqMySetupExperienceScene::onRankTabClicked(int id, void*, void*, void*) {
    if (id != CLCCheckButton::kEventClicked)
        return false;
    showTab(false);
    // The first visit asks for the country, as m_nScope is still 0. Later visits keep the ranking
    // already there, including one that openClassRank asked for.
    if (!m_bRankRequested)
        requestAreaRank();
    return true;
}

vqMySetupExperienceScene::~vqMySetupExperienceScene() {
    CC_SAFE_RELEASE(m_pRankRow);
    CC_SAFE_RELEASE(m_pPickerRow);
    CC_SAFE_RELEASE(m_pPickerHeader);
}

void vqMySetupExperienceScene::hideScope(int place) {
    m_scopes[place]->setVisible(false);
    m_scopes[place]->setTouchEnabled(false);
}

// The user's classes and schools, each once, and the area of the first school (else of the first class of a
// pupil, or a parent's first child's class).
void vqMySetupExperienceScene::collectZones() {
    const int role = userRole();
    const std::vector<CGroupInfo*>& zones = GetSessionDataServices().GetZoneList();
    std::vector<const CGroupInfo*> classZones;
    std::vector<int> schoolZones;
    const CGroupInfo* area = nullptr;
    for (const CGroupInfo* zone : zones) {
        if (!zone)
            continue;
        const int form = zone->m_nModeForm;
        if (form == kSchoolForm || form == kCentreSchoolForm) {
            schoolZones.push_back(zone->m_nZoneId);
            if (!area)
                area = zone;
        } else if (form == kClassForm || (form == kParentClassForm && role == kParent)) {
            // A parent's entry and the class's own entry can lead to the same id: form 302 with
            // parent zone 500 and form 201 with zone 500 give one class, 500. The first entry
            // found is the one kept for the school and area below.
            const int classId = classIdOf(*zone);
            if (std::find(m_classes.begin(), m_classes.end(), classId) == m_classes.end()) {
                m_classes.push_back(classId);
                classZones.push_back(zone);
            }
        }
    }
    m_schools = schoolZones;
    for (const CGroupInfo* zone : classZones) {
        const int school = zone->m_nSchoolId;
        // Only pupils and parents gain schools through their classes. With school zone 10 and
        // classes of schools 10 and 20, the result is 10 and 20; a school id of 0 is passed over.
        if ((role == kPupil || role == kParent) && school != 0 &&
            std::find(m_schools.begin(), m_schools.end(), school) == m_schools.end())
            m_schools.push_back(school);
        // Reached with no area only when the first loop met no school zone. For staff the area
        // then stays unknown, the three values remain 0 and prepareScopes leaves them no area box
        // but the country's.
        if (!area && (role == kPupil || (role == kParent && zone->m_nModeForm == kParentClassForm)))
            area = zone;
    }
    if (area) {
        m_areas[0] = area->m_nProvince;
        m_areas[1] = area->m_nCity;
        m_areas[2] = area->m_nCounty;
    }
}

// The scopes of unknown areas, of no school and of no class are hidden.
void vqMySetupExperienceScene::prepareScopes() {
    collectZones();
    // The country is place 0 and has no area value, hence the shift by one: an unknown city,
    // m_areas[1] == 0, hides place 2.
    for (int place = 1; place < kAreaScopes; ++place)
        if (m_areas[place - 1] == 0)
            hideScope(place);
    const std::vector<CGroupInfo*>& zones = GetSessionDataServices().GetZoneList();
    // A last zone of form 103 takes the school box away, even when m_schools has entries.
    const bool centreLast = !zones.empty() && zones.back() && zones.back()->m_nModeForm == kCentreSchoolForm;
    const int shown[] = {kSchoolScope, kClassScope};
    const bool offered[] = {!m_schools.empty() && !centreLast, !m_classes.empty()};
    for (int i = 0; i < 2; ++i) {
        if (!offered[i]) {
            hideScope(shown[i]);
            continue;
        }
        m_registered[shown[i]] = true;
        m_scopes[shown[i]]->event.SetHandler(this, event_selector(vqMySetupExperienceScene::onScopeClicked),
                                             reinterpret_cast<void*>(static_cast<intptr_t>(shown[i])));
    }
}

// The view-class box goes below the visible box of the highest scope, and the class's ranking opens.
void vqMySetupExperienceScene::openClassRank(int classId) {
    // The history is not shown yet: its tab loads it when it is chosen.
    m_bDetailTabActive = true;
    // showTab returns early when the wanted tab is already the active one. The flag starts as
    // false, so without setting it to true first this call would leave the ranking panel hidden.
    showTab(false);
    int highest = 0;
    for (int place = 0; place < kViewClassScope; ++place)
        if (m_registered[place] && m_scopes[place]->isVisible())
            highest = place;
    CLCCheckButton* under = m_scopes[highest];
    CLCCheckButton* box = m_scopes[kViewClassScope];
    // The y axis points up, so the box goes below by subtracting: under a box at y 300 with height
    // 60 it lands at 240. The country box is registered from init on, so there is a box to start
    // from.
    box->setPosition(under->getPositionX(), under->getPositionY() - under->getContentSize().height);
    box->setVisible(true);
    box->setTouchEnabled(true);
    m_nViewClassId = classId;
    m_registered[kViewClassScope] = true;
    box->event.SetHandler(this, event_selector(vqMySetupExperienceScene::onScopeClicked),
                          reinterpret_cast<void*>(static_cast<intptr_t>(kViewClassScope)));
    for (int place = 0; place < kScopePlaces; ++place)
        m_scopes[place]->SetChecked(place == kViewClassScope);
    m_nScope = kClassScope;
    SetChildText(static_cast<CLCBase*>(rootControl), "Label_39", zoneName(classId));
    requestZoneRank(classId);
}

bool vqMySetupExperienceScene::onScopeClicked(int id, void*, void*, void* userData) {
    if (id != CLCCheckButton::kEventClicked)
        return false;
    const intptr_t place = reinterpret_cast<intptr_t>(userData);
    if (place >= 0 && place < kScopePlaces && m_registered[place])
        chooseScope(static_cast<int>(place));
    return true;
}

void vqMySetupExperienceScene::chooseScope(int place) {
    for (int i = 0; i < kScopePlaces; ++i)
        m_scopes[i]->SetChecked(i == place);
    m_nScope = place == kViewClassScope ? kClassScope : place;
    if (place == kViewClassScope) {
        SetChildText(static_cast<CLCBase*>(rootControl), "Label_39", rankTitle(zoneName(m_nViewClassId)));
        requestZoneRank(m_nViewClassId);
        return;
    }
    if (place >= kAreaScopes) {
        // Set before the picker opens, because pick checks the tapped id against the list this
        // flag selects.
        m_bPickingClass = place == kClassScope;
        chooseZoneScope(m_bPickingClass ? m_classes : m_schools);
        return;
    }
    const int kind = place;
    std::string title = m_countryTitle;
    if (kind > 0) {
        const int province = m_areas[0];
        // Levels below the chosen scope are passed as 0, so the city scope looks up province,
        // city, 0. If no such area is found, the title falls back to the general word for the
        // scope.
        const int city = kind >= 2 ? m_areas[1] : 0;
        const int county = kind >= 3 ? m_areas[2] : 0;
        CAreaInfo* area = GetSessionDataServices().GetAreaByLevels(province, city, county);
        title.clear();
        FormatRscString(&title, "@mysetup_rank_list",
                        area ? area->m_strName.c_str() : GetRscString(kScopeNames[kind], ""));
    }
    SetChildText(static_cast<CLCBase*>(rootControl), "Label_39", title);
    requestAreaRank();
}

// Several schools or classes are picked from a list; one is asked for at once.
void vqMySetupExperienceScene::chooseZoneScope(const std::vector<int>& ids) {
    if (ids.size() > 1) {
        showPicker(ids);
    } else if (ids.size() == 1) {
        SetChildText(static_cast<CLCBase*>(rootControl), "Label_39", rankTitle(zoneName(ids[0])));
        requestZoneRank(ids[0]);
    }
}

// The ranking list in its own size under its title bar, or in the picker's size without it.
void vqMySetupExperienceScene::showRankingList(bool picker) {
    CLCBase* panel = static_cast<CLCBase*>(rootControl)->FindByName(kRankPanel);
    // Searched from the ranking panel and not from the root, since the history's row template goes
    // by the same name.
    if (CLCBase* bar = panel->FindByName("Panel_16"))
        bar->setVisible(!picker);
    if (CLCBase* list = panel->FindByName("ListView_95"))
        list->setContentSize(picker ? m_pickerSize : m_rankListSize);
    m_pRankList->RemoveAllCells();
}

void vqMySetupExperienceScene::showPicker(const std::vector<int>& ids) {
    showRankingList(true);
    m_pRankList->EnableShowNext(false);
    if (CLCBase* header = CLCBase::Clone(m_pPickerHeader)) {
        header->setVisible(true);
        m_pRankList->AddNode(header);
    }
    for (int id : ids) {
        CLCBase* row = CLCBase::Clone(m_pPickerRow);
        if (!row)
            continue;
        SetChildText(row, "Label_21", zoneName(id));
        // The id travels twice: as the row's tag for a touch on the row, and as user data for a
        // click on its box. Both end in pick.
        row->setTag(id);
        row->setVisible(true);
        auto* box = FindChildAs<CLCCheckButton>(row, "CheckBox_38");
        box->event.SetHandler(this, event_selector(vqMySetupExperienceScene::onPickerBoxClicked),
                              reinterpret_cast<void*>(static_cast<intptr_t>(id)));
        row->AddTouchNode(row, this, touchnode_selector(vqMySetupExperienceScene::onPickerRowTouched), false);
        m_pRankList->AddNode(row);
    }
    m_pRankList->Relayout(0);
    m_pRankList->ScrollToBeginning(false);
}

bool vqMySetupExperienceScene::onPickerBoxClicked(int id, void*, void*, void* userData) {
    if (id != CLCCheckButton::kEventClicked)
        return false;
    pick(static_cast<int>(reinterpret_cast<intptr_t>(userData)));
    return true;
}

void vqMySetupExperienceScene::onPickerRowTouched(CCNode* row, int phase) {
    // Other phases of the same touch are ignored, so one tap makes one request.
    if (phase == kTouchEnded && row)
        pick(row->getTag());
}

void vqMySetupExperienceScene::pick(int zoneId) {
    const std::vector<int>& ids = m_bPickingClass ? m_classes : m_schools;
    if (std::find(ids.begin(), ids.end(), zoneId) == ids.end())
        return;
    SetChildText(static_cast<CLCBase*>(rootControl), "Label_39", rankTitle(zoneName(zoneId)));
    // The picker stays on screen until the reply arrives; onRankReply then restores the list's
    // size and title bar.
    requestZoneRank(zoneId);
}

void vqMySetupExperienceScene::requestAreaRank() {
    vqHttpParams params;
    params.addInt("role", rankRole());
    params.addInt("top", kTop);
    // The scope decides how much of the area is sent: for scope 2 the province and city go out and
    // the county is 0, for scope 0 all three are 0.
    params.addInt("province", m_nScope >= 1 ? m_areas[0] : 0);
    params.addInt("city", m_nScope >= 2 ? m_areas[1] : 0);
    params.addInt("county", m_nScope >= 3 ? m_areas[2] : 0);
    postRank(params);
}

void vqMySetupExperienceScene::requestZoneRank(int zoneId) {
    vqHttpParams params;
    params.addInt("role", rankRole());
    params.addInt("zone_id", zoneId);
    params.addInt("top", kTop);
    postRank(params);
}

void vqMySetupExperienceScene::postRank(vqHttpParams& params) {
    CVQHttpClient* api = vqApp::GetApiClient();
    if (!api)
        return;
    m_bRankRequested = true;
    // Raised before posting, because the new number goes along as user data and comes back with
    // the reply. From here on a reply to an earlier request no longer matches.
    ++m_nRankTicket;
    if (api->PostForm(kRankPath, this, httpresponse_selector(vqMySetupExperienceScene::onRankReply),
                      reinterpret_cast<void*>(static_cast<intptr_t>(m_nRankTicket)), true, &params))
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
}

// Only the latest request's reply is shown: a slower earlier one would list another scope's users.
void vqMySetupExperienceScene::onRankReply(int status, vqHttpResponse* response, void* userData) {
    // This stands before HideWaitingBox on purpose: if request 3 is answered after request 4 was
    // sent, the waiting box stays up for 4 and the list is not touched.
    if (reinterpret_cast<intptr_t>(userData) != m_nRankTicket)
        return;
    GetDialogServices().HideWaitingBox();
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    if (!reply)
        return;
    // Reached only with a readable reply, so a failed request leaves the earlier ranking or the
    // picker in place.
    showRankingList(false);
    std::vector<int64_t> seen;
    std::vector<vqJsonNode*>* data = reply->getArray("data");
    for (size_t i = 0; data && i < data->size() && seen.size() < kMostRanked; ++i) {
        vqJsonNode* node = (*data)[i];
        vqJson* entry = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
        if (!entry)
            continue;
        // Each user gets one row, and the place is the count of users seen so far: ids 7, 9, 7, 4
        // give 7, 9 and 4 the places 1, 2 and 3. Entries without a numeric id read as 0 and share
        // a single row.
        const int64_t userId = numberOf(entry, "user_id");
        if (std::find(seen.begin(), seen.end(), userId) != seen.end())
            continue;
        seen.push_back(userId);
        addRankRow(static_cast<int>(seen.size()), userId, numberOf(entry, "amount"));
    }
    m_pRankList->Relayout(0);
    m_pRankList->ScrollToBeginning(false);
    // A ranking comes whole in one reply, so there is no next page to offer.
    m_pRankList->EnableShowNext(false);
}

void vqMySetupExperienceScene::addRankRow(int rank, int64_t userId, int64_t amount) {
    CLCBase* row = CLCBase::Clone(m_pRankRow);
    if (!row)
        return;
    SetChildText(row, "Label_21", std::to_string(rank));
    SetChildText(row, "Label_28", vq_format_thousands(amount));
    // The name is not taken from the reply: the label gets a code built from the id, such as
    // #(U123) for user 123.
    if (auto* name = FindChildAs<CLCText>(row, "_UserNickName"))
        name->SetNameCodedText(("#(U" + std::to_string(userId) + ")").c_str());
    row->setVisible(true);
    m_pRankList->AddNode(row);
}
