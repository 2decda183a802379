/*
 * Runs the resource home: a paged list of teaching resources under a filter bar, with buttons to
 * search, create, audit and see one's own. The data loads as a chain started by the first onEnter:
 * resource masters, then zones, then the filter bar, then the first page. From there the menus,
 * the search, the list's pull events and a returning page all lead to RequestPage, whose reply
 * goes through ShowPage and ParsePage into list rows. Callers and opened pages exchange settings
 * with it through global parameters, some of them plain integers packed into the pointer.
 */
#include "features/teaching_resources/home/vqNewRscScene.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CNewRscInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCScene.h"
#include "engine/core/ccMacros.h"
#include "features/teaching_resources/home/vqRscListCell.h"
#include "features/teaching_resources/home/vqRscPageServices.h"
#include "features/teaching_resources/vqRscPageQuery.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/popups/CGradeMenubar.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

using namespace cocos2d;

namespace {

constexpr int kSchoolForm = 103;
constexpr int kClassForm = 201;
constexpr int kGroupForm = 302;
// Records on a course id this high belong to another catalogue.
constexpr int kLastCourse = 99999;
// Upper bound on the ids taken over from the caller, and so on the length of the id list that one
// request posts.
constexpr int kMaxTemplateIds = 200;
enum Button { kReturn = 1, kPersonal = 2, kAudit = 3, kCreate = 4, kSearch = 5 };

// The parameter's pointer is itself the number, not the address of one, so a null parameter reads
// as 0. Callers of this helper treat 0 as "not given".
int ParamInt(const char* name) {
    return static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam(name)));
}

void* AsData(intptr_t value) {
    return reinterpret_cast<void*>(value);
}

// A null root and an unknown name are both ignored, so a lookup that may fail can be passed
// straight in as the root.
void SetVisible(CLCBase* root, const char* name, bool visible) {
    if (CLCBase* control = root ? root->FindByName(name) : nullptr)
        control->setVisible(visible);
}

void ShowWaiting() {
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
}

// The format must hold exactly one %d. A result of more than 127 characters would be cut off; the
// paths used here stay well below that even with the longest int.
std::string Url(const char* format, int value) {
    char url[128];
    std::snprintf(url, sizeof url, format, value);
    return url;
}

// Without a login the id is 0, and LoginUserType below gives 0 in the same case.
int LoginUserId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

int LoginUserType() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserType : 0;
}

}  // namespace

vqNewRscScene::vqNewRscScene() = default;

vqNewRscScene::~vqNewRscScene() {
    CC_SAFE_RELEASE(m_pCellTemplate);
    CC_SAFE_RELEASE(m_pRangePanel);
    CC_SAFE_RELEASE(m_pGapPanel);
    CC_SAFE_RELEASE(m_pCountPanel);
    CC_SAFE_RELEASE(m_pEmptyPanel);
    CC_SAFE_RELEASE(m_pRecords);
    // The bar is held twice, as a child of the strip and by the reference taken in BuildFilterBar,
    // so it is detached first and released after.
    if (m_pFilterBar)
        m_pFilterBar->removeFromParent();
    CC_SAFE_RELEASE(m_pFilterBar);
    // Header rows and zones are plain vectors that hold one reference per element, which has to be
    // given back by hand.
    for (CNewRscInfo* row : m_headerRows)
        row->release();
    for (CGroupInfo* zone : m_zones)
        zone->release();
    // A home opened over this one may have published its own byte since.
    if (GetGlobalParam("ForceUpdate") == &m_reloadRequested)
        RemoveGlobalParam("ForceUpdate");
}

vqNewRscScene* vqNewRscScene::create() {
    auto* screen = new vqNewRscScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqNewRscScene::scene() {
    vqNewRscScene* screen = create();
    return screen ? CEasyScene::SceneHolding(screen) : nullptr;
}

// Builds the widgets but requests no data; that waits for onEnter. The order matters:
// TakeRowPanels finds the range label whose font size ReadCallerParams needs, and the title and
// buttons depend on the modes that ReadCallerParams sets. When a widget is missing the scene fails
// as a whole, so later code uses the list and the row panels without null checks.
bool vqNewRscScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    m_pList = FindChildAs<CLCListView>(root, "ListView_23");
    if (!m_pList || !m_pList->listView || !TakeRowPanels()) {
        CCLog("resources: %s lacks its widgets", kLayout);
        return false;
    }
    m_pRecords = CCArray::create();
    m_pRecords->retain();
    SetVisible(root, "Image_157", false);
    SetVisible(root->FindByName("Panel_23"), "Panel_25", false);
    if (CLCBase* filterBar = root->FindByName("Panel_43"))
        filterBar->setVisible(false);
    m_pList->event.SetHandler(this, event_selector(vqNewRscScene::OnListEvent), nullptr);
    m_pList->listView->SetDelegate(this);
    ReadCallerParams();
    BindButtons();
    SetUpTitle();
    SetUpButtons();
    return true;
}

// The header rows and the empty-list row live in the list as rows; the template is cloned per record.
bool vqNewRscScene::TakeRowPanels() {
    CLCBase* cell = m_pList->FindByName("Button_31");
    CLCBase* range = m_pList->FindByName("Panel_26_0");
    CLCBase* gap = m_pList->FindByName("Panel_30");
    CLCBase* count = m_pList->FindByName("Panel_26");
    CLCBase* empty = m_pList->FindByName("Panel_47");
    // Both labels are borrowed pointers into their panels. They stay valid because the scene holds
    // the panels until its destructor.
    m_pCountLabel = count ? FindChildAs<CLCText>(count, "Label_27_0") : nullptr;
    m_pRangeLabel = range ? FindChildAs<CLCText>(range, "Label_27") : nullptr;
    // All lookups are checked before the first TakeOut, so a failure leaves the layout's list as
    // it was loaded.
    if (!cell || !range || !gap || !count || !empty || !m_pCountLabel || !m_pRangeLabel)
        return false;
    // Each panel taken out here is matched by one release in the destructor.
    m_pCellTemplate = CLCBase::TakeOut(cell);
    m_pRangePanel = CLCBase::TakeOut(range);
    m_pGapPanel = CLCBase::TakeOut(gap);
    m_pCountPanel = CLCBase::TakeOut(count);
    m_pEmptyPanel = CLCBase::TakeOut(empty);
    // Hidden until ShowCounts has real text for them, so the layout's sample text does not show.
    m_pCountLabel->setVisible(false);
    m_pRangeLabel->setVisible(false);
    return true;
}

void vqNewRscScene::BindButtons() {
    auto* root = static_cast<CLCBase*>(rootControl);
    const std::pair<const char*, int> buttons[] = {{"Return", kReturn},
                                                   {"Button_34", kPersonal},
                                                   {"Button_34_0", kAudit},
                                                   {"Button_49", kCreate},
                                                   {"Button_24", kSearch}};
    // The five buttons share one handler; the number stored as user data tells OnButton which one
    // was tapped.
    for (const auto& [name, which] : buttons) {
        if (auto* button = FindChildAs<CLCButton>(root, name))
            button->event.SetHandler(this, event_selector(vqNewRscScene::OnButton), AsData(which));
    }
}

// Copies the caller's settings into members once, during init. Later changes to these global
// parameters do not reach this scene, which lets MakeListPage reuse "RscLimitType" for the page it
// opens.
void vqNewRscScene::ReadCallerParams() {
    m_nSpecialSchoolId = ParamInt("special_school_id");
    m_nSpecialUserId = ParamInt("special_user_id");
    m_nSpecialType = ParamInt("RscSpecialType");
    m_nLimitType = ParamInt("RscLimitType");
    // Here the mere presence of the parameter counts, not its value.
    m_bSelectMode = GetGlobalParam("SelectRsc") != nullptr;
    const int listKind = ParamInt("RscOtherType");
    m_nListKind = listKind > 0 ? listKind : kAllResources;
    m_bSpecialMode = m_nSpecialType == kSpecialList && m_nLimitType == kSpecialList;
    // The ids are copied, so the caller's vector need not outlive this call. Of 250 ids the first
    // 200 are kept.
    if (auto* ids = static_cast<std::vector<int>*>(GetGlobalParam("RscIDList"))) {
        const size_t count = std::min(ids->size(), static_cast<size_t>(kMaxTemplateIds));
        m_templateIds.assign(ids->begin(), ids->begin() + static_cast<long>(count));
    }
    auto* section = static_cast<std::string*>(GetGlobalParam("RscSaveSection"));
    m_search = std::make_unique<vqRscNodeSearch>(section ? *section : std::string(), m_pRangeLabel->fontSize);
    // With a fixed list of ids the textbook node plays no part in the request, so the saved one is
    // not restored.
    if (m_templateIds.empty())
        m_search->TakeSavedNode();
    auto* root = static_cast<CLCBase*>(rootControl);
    // Tests the raw parameter, because m_nListKind has already fallen back to kAllResources and no
    // longer tells whether the caller asked for a certain list.
    if (listKind > 0) {
        SetVisible(root, "Button_34", false);
        SetVisible(root, "Button_34_0", false);
    }
}

// Three titles compete in a fixed order: select mode first, then the name of a special user or
// school, then the kind of list. Without the title label nothing happens, and in the special case
// the personal button then stays visible too.
void vqNewRscScene::SetUpTitle() {
    auto* root = static_cast<CLCBase*>(rootControl);
    auto* title = FindChildAs<CLCText>(root->FindByName("Panel_24"), "Label_34");
    if (!title)
        return;
    std::string text;
    if (m_bSelectMode) {
        // The video and homework titles need the special type and the limit type to agree; any
        // other combination gets the general select title.
        const bool both = m_nSpecialType == m_nLimitType;
        const char* key = both && m_nLimitType == kVideoKind      ? "@rsc_from_weike"
                          : both && m_nLimitType == kHomeworkKind ? "@rsc_from_zuoye"
                                                                  : "@rsc_from_xuexi";
        text = GetRscString(key, "");
    } else if (m_nSpecialUserId != 0 || m_nSpecialSchoolId != 0) {
        // When both ids are given, the user's name is the one shown.
        const bool user = m_nSpecialUserId != 0;
        const std::string name = GetNameServices().GetDisplayName(
            user ? m_nSpecialUserId : m_nSpecialSchoolId, !user, true, nullptr);
        FormatRscString(&text, "@rsc_title_special", name.c_str());
        SetVisible(root, "Button_34", false);
    } else {
        // Indexed by list kind, with slots 0 and 1 sharing the plain title. A new kind up to
        // kRejected needs its own entry here, since the range check below relies on kRejected and
        // not on the length of the table.
        static constexpr const char* kListTitles[] = {"@rsc_title",        "@rsc_title",    "@rsc_selfupload",
                                                      "@rsc_selfdownload", "@rsc_favorite", "@rsc_auditing",
                                                      "@rsc_rejected"};
        const int kind = m_nListKind >= 1 && m_nListKind <= kRejected ? m_nListKind : kAllResources;
        text = GetRscString(kListTitles[kind], "");
    }
    title->SetText(text.c_str());
}

void vqNewRscScene::SetUpButtons() {
    auto* root = static_cast<CLCBase*>(rootControl);
    vqSessionDataServices& session = GetSessionDataServices();
    // Either condition is enough: a first power zone of exactly 0, or a non-zero role in the audit
    // module. The result also decides whether the list gets a count row and whether auditors are
    // read for the records.
    m_bMayAudit =
        session.GetFirstPowerZone(kResourceApp, false) == 0 || session.GetBizModRole(kAuditModule) != 0;
    if (!m_bMayAudit)
        SetVisible(root, "Button_34_0", false);
    const int userType = LoginUserType();
    SetVisible(root, "Button_49", userType != 1 && userType != 2);
    // The create button floats over the list: it takes a tap before the row and the video below it.
    if (CLCBase* create = root->FindByName("Button_49"))
        create->setTouchPriority(m_pList->listView->getTouchPriority() - 1);
    // Has to come last: the lines above may just have made the create button visible, and select
    // mode overrules that.
    if (m_bSelectMode) {
        for (const char* name : {"Button_49", "Button_34", "Button_34_0"})
            SetVisible(root, name, false);
    }
}

std::string vqNewRscScene::GetTitle() const {
    auto* root = static_cast<CLCBase*>(rootControl);
    auto* title = FindChildAs<CLCText>(root->FindByName("Panel_24"), "Label_34");
    return title ? title->text : "";
}

// Runs each time the scene comes to the front, not just at the start. The first time it starts the
// loading chain; later it reloads only if another page has set the flag published here, so
// returning from a page that changed nothing keeps the list and its scroll position.
void vqNewRscScene::onEnter() {
    CEasyScene::onEnter();
    // Published again on each entry, because another home opened above may have put its own flag
    // under the same name. The parameter is the address of a member, so the destructor has to
    // withdraw it.
    SetGlobalParam("ForceUpdate", &m_reloadRequested);
    if (!m_bFirstEnter) {
        if (m_reloadRequested) {
            m_reloadRequested = 0;
            Reload();
        }
        return;
    }
    m_bFirstEnter = false;
    // True means that the masters need no request, and the zones can follow at once. Otherwise
    // OnMastersReply continues the chain.
    if (GetSessionDataServices().EnsureResourceMasters()) {
        LoadZones();
        return;
    }
    CVQHttpClient* client = vqApp::GetApiClient();
    const std::string url = Url("/rest/hwtemplate/rescourse/findbyuser.ashx?user_id=%d", LoginUserId());
    if (client &&
        client->Request(url.c_str(), this, httpresponse_selector(vqNewRscScene::OnMastersReply), nullptr))
        ShowWaiting();
}

// A failed list of masters leaves the home empty: what the user may audit is not known.
void vqNewRscScene::OnMastersReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply)
        return;
    GetSessionDataServices().ParseResourceMasters(reply);
    LoadZones();
}

// A class leads to its parent zone and a group to its school; other forms give 0 and are dropped.
// The user's own school is left out because LoadZones adds it separately, and repeats are removed:
// two classes and a group that all lead to zone 7 cost one request.
void vqNewRscScene::CollectZoneIds(std::vector<int>* ids) const {
    for (CGroupInfo* zone : GetSessionDataServices().GetZoneList()) {
        const int id = zone->m_nModeForm == kClassForm   ? zone->m_nParentZoneId
                       : zone->m_nModeForm == kGroupForm ? zone->m_nSchoolId
                                                         : 0;
        if (id != 0 && id != m_nSchoolZoneId && std::find(ids->begin(), ids->end(), id) == ids->end())
            ids->push_back(id);
    }
}

void vqNewRscScene::LoadZones() {
    vqSessionDataServices& session = GetSessionDataServices();
    m_nSchoolZoneId = session.GetSchoolZoneId();
    if (CGroupInfo* school = m_nSchoolZoneId ? session.FindZone(m_nSchoolZoneId) : nullptr) {
        // The session owns this zone, but the destructor releases everything in m_zones, so a
        // reference of our own is needed.
        school->retain();
        m_zones.push_back(school);
    }
    std::vector<int> ids;
    CollectZoneIds(&ids);
    CVQHttpClient* client = vqApp::GetApiClient();
    for (int id : ids) {
        const std::string url = Url("/rest/zone/fullinfo.ashx?zone_id=%d", id);
        // Counts only requests that were accepted, since each counted one must be matched by a
        // reply before the chain goes on.
        if (client &&
            client->Request(url.c_str(), this, httpresponse_selector(vqNewRscScene::OnZoneReply), nullptr))
            ++m_nZoneRequests;
    }
    // With nothing to wait for, no reply would ever continue the chain, so it is continued from
    // here.
    if (m_nZoneRequests == 0)
        ZonesLoaded();
    else
        ShowWaiting();
}

// Replies may come in any order, and zones are added as they arrive. A failed or unusable reply
// still lowers the counter, so one bad zone is missing from the scope menu but does not hold up
// the home.
void vqNewRscScene::OnZoneReply(int status, vqHttpResponse* response, void*) {
    --m_nZoneRequests;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, false, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    // The new object starts with one reference. m_zones takes it over on success; otherwise it is
    // released below.
    auto* zone = data ? new CGroupInfo() : nullptr;
    if (zone && zone->ParseJson(data, 0) && zone->m_nZoneId != 0)
        m_zones.push_back(zone);
    else if (zone)
        zone->release();
    // The last reply, good or bad, ends the wait and moves on to the filter bar.
    if (m_nZoneRequests == 0) {
        GetDialogServices().HideWaitingBox();
        ZonesLoaded();
    }
}

void vqNewRscScene::ZonesLoaded() {
    BuildFilterBar();
}

// Three menus over the strip "Panel_23": kinds, sort orders, sharing scopes; then the first page.
void vqNewRscScene::BuildFilterBar() {
    auto* root = static_cast<CLCBase*>(rootControl);
    CLCBase* strip = root->FindByName("Panel_23");
    // Zones of the school form known to the session come first, followed by the ones this scene
    // gathered itself.
    std::vector<CGroupInfo*> zones = GetSessionDataServices().FindZonesOfForm(kSchoolForm);
    zones.insert(zones.end(), m_zones.begin(), m_zones.end());
    const int userType = LoginUserType();
    m_kindEntries = vqRscFilterEntries::Kinds(m_nLimitType);
    m_sortEntries = vqRscFilterEntries::Sorts();
    m_scopeEntries =
        vqRscFilterEntries::Scopes(zones, m_nSpecialUserId == 0 && userType != 1 && userType != 2);
    // The bar starts with entry 0 of each menu selected, so the first request must use the value
    // of the first kind as well.
    if (!m_kindEntries.empty())
        m_nTypeValue = m_kindEntries[0].value;
    CLCBase* place = strip ? strip->FindByName("Panel_25") : nullptr;
    // Without the strip or its placeholder there is no bar, yet the first page is still requested
    // below with the values already set.
    if (place && !m_pFilterBar) {
        const CCSize size = strip->getContentSize();
        // The bar takes the place of "Panel_25", beside the textbook search.
        m_pFilterBar = CGradeMenubar::create(place->getContentSize().width);
        m_pFilterBar->retain();
        m_pFilterBar->SetFrame(place->getPosition(),
                               CCSize(place->getContentSize().width, place->getContentSize().height - 5),
                               CCRect(0, 0, size.width, strip->getPositionY()));
        m_pFilterBar->SetItemCount(3);
        // The two arrays run in parallel: position i gives both the texts of menu i and its
        // handler, so they must be kept in the same order.
        const std::vector<std::vector<vqRscFilterEntry>*> menus = {&m_kindEntries, &m_sortEntries,
                                                                   &m_scopeEntries};
        const SEL_GradeMenuChosen handlers[] = {gradechosen_selector(vqNewRscScene::OnKindChosen),
                                                gradechosen_selector(vqNewRscScene::OnSortChosen),
                                                gradechosen_selector(vqNewRscScene::OnScopeChosen)};
        for (int i = 0; i < 3; ++i) {
            std::vector<std::string> texts;
            for (const vqRscFilterEntry& entry : *menus[static_cast<size_t>(i)])
                texts.push_back(entry.text);
            m_pFilterBar->ShowItemOptions(i, texts, 0);
            m_pFilterBar->SetItemHandler(i, this, handlers[i], 0);
        }
        strip->addChild(m_pFilterBar);
    }
    RequestPage(true);
}

// Returns false for an index outside the menu and for the value already in force, so neither
// causes a request.
bool vqNewRscScene::OnKindChosen(int index, int) {
    if (index < 0 || index >= static_cast<int>(m_kindEntries.size()) ||
        m_kindEntries[static_cast<size_t>(index)].value == m_nTypeValue)
        return false;
    m_nTypeValue = m_kindEntries[static_cast<size_t>(index)].value;
    RequestPage(true);
    return true;
}

bool vqNewRscScene::OnSortChosen(int index, int) {
    if (index < 0 || index >= static_cast<int>(m_sortEntries.size()) ||
        m_sortEntries[static_cast<size_t>(index)].value == m_nSortValue)
        return false;
    m_nSortValue = m_sortEntries[static_cast<size_t>(index)].value;
    RequestPage(true);
    return true;
}

bool vqNewRscScene::OnScopeChosen(int index, int) {
    if (index < 0 || index >= static_cast<int>(m_scopeEntries.size()))
        return false;
    const vqRscFilterEntry& entry = m_scopeEntries[static_cast<size_t>(index)];
    // A scope is a pair of zone id and value. Both must match to count as unchanged, since entries
    // can differ in the zone alone.
    if (entry.id == m_nScopeZoneId && entry.value == m_nScopeValue)
        return false;
    m_nScopeZoneId = entry.id;
    m_nScopeValue = entry.value;
    RequestPage(true);
    return true;
}

// Allows one request at a time: while a page is on its way, a further call returns at once. A
// reset zeroes the counters but keeps the old rows on screen; they are cleared in ParsePage when
// the first page has arrived, so a failed reply does not empty the list.
void vqNewRscScene::RequestPage(bool reset) {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (m_bRequesting || !client)
        return;
    if (reset) {
        m_nTotal = 0;
        m_nPages = 0;
    }
    const CKPPathInfo& node = m_search->Path();
    // Decided anew for each request, because a user without audit rights may still be master of
    // the chosen textbook node.
    m_bShowAuditor =
        m_bMayAudit || GetSessionDataServices().IsResourceMaster(node.levels[0].id, node.levels[1].id,
                                                                 node.levels[2].id, node.levels[3].id);
    vqHttpParams params;
    const char* path = "/rest/hwtemplate/gettemplate.ashx";
    if (m_templateIds.empty()) {
        FillPageFields(&params);
    } else {
        // Ids 4, 9 and 12 become "4,9,12". This path sends the ids alone: kind, order, scope and
        // textbook node are left out.
        std::string ids;
        for (int id : m_templateIds)
            ids += (ids.empty() ? "" : ",") + std::to_string(id);
        params.add("template_id", ids.c_str());
        path = "/rest/hwtemplate/findbyres.ashx";
    }
    if (!client->PostForm(path, this, httpresponse_selector(vqNewRscScene::OnListReply), nullptr, true,
                          &params))
        return;
    // Set only after the post was accepted. Set earlier, a refused post would leave it on with no
    // reply to clear it, and no page could be requested again.
    m_bRequesting = true;
    ShowWaiting();
}

void vqNewRscScene::FillPageFields(vqHttpParams* params) const {
    // The menu's kind comes first, then the caller's limit, then all creatable kinds, with 0
    // meaning "not set" at each step.
    const int type = m_nTypeValue != 0 ? m_nTypeValue
                                       : (m_nLimitType != 0 ? m_nLimitType : CNewRscInfo::kAllCreatableKinds);
    params->addInt("template_type", type);
    m_search->AddPathFields(params);
    vqRscPageQuery query;
    query.order = m_nSortValue;
    query.scope = m_nScopeValue;
    query.scopeAreaId = m_nScopeZoneId;
    query.specialUserId = m_nSpecialUserId;
    query.specialSchoolId = m_nSpecialSchoolId;
    query.listKind = m_nListKind;
    query.pagesShown = m_nPages;
    query.AddTo(params);
}

// A reload asked while a page is still on its way follows that page's reply, so it is not lost.
void vqNewRscScene::Reload() {
    // While a request is running, RequestPage below does nothing and the flag makes OnListReply
    // ask again. When idle, the flag stays false and the request goes out now.
    m_bReloadPending = m_bRequesting;
    RequestPage(true);
}

void vqNewRscScene::OnListReply(int status, vqHttpResponse* response, void*) {
    // Must be cleared before anything else, or the pending reload below would be turned away by
    // RequestPage. That reload is made even if this reply failed.
    m_bRequesting = false;
    GetDialogServices().HideWaitingBox();
    if (vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        ShowPage(reply);
    if (m_bReloadPending) {
        m_bReloadPending = false;
        RequestPage(true);
    }
}

void vqNewRscScene::ShowPage(vqJson* reply) {
    // ParsePage recognises the first page by m_nPages being 0, so the counter may rise only
    // afterwards.
    const bool more = ParsePage(reply);
    ++m_nPages;
    CListView* list = m_pList->listView;
    list->EnableShowNext(more);
    // Stays enabled on all pages, because pulling at the top means reloading from the first page.
    list->EnableShowPrev(true);
}

int vqNewRscScene::RscCurTypeValue() const {
    return m_nLimitType == kSpecialList ? kVideoKind : m_nTypeValue;
}

// Returns whether the list may ask for a further page. The first page clears the old rows and
// records and puts the header rows in front; later pages are appended.
bool vqNewRscScene::ParsePage(vqJson* reply) {
    CListView* list = m_pList->listView;
    const bool firstPage = m_nPages == 0;
    if (firstPage) {
        list->RemoveAllCells();
        m_pRecords->removeAllObjects();
        AddHeaderRows();
    }
    // Taken from the reply while it is still 0. Later pages keep the figure, which AddRecordRows
    // may have lowered for records it left out.
    if (m_nTotal == 0)
        m_nTotal = reply->getInt("total", 0);
    std::vector<vqJsonNode*>* items = reply->getArray("data");
    const bool hasItems = items && !items->empty();
    if (firstPage && !hasItems) {
        auto* empty = CNewRscInfo::create();
        empty->cell_kind = kEmptyRow;
        AddRow(empty);
        ShowCounts();
        m_pList->Relayout(0);
        list->ScrollToBeginning(false);
        return true;
    }
    const unsigned before = m_pRecords->count();
    AddRecordRows(reply);
    ShowCounts();
    // When each item of the page was skipped or repeated, paging stops here instead of asking on
    // without new rows.
    if (m_pRecords->count() == before)
        return false;
    m_pList->Relayout(0);
    if (firstPage)
        list->ScrollToBeginning(false);
    return hasItems;
}

// Header rows are list rows but not entries of m_pRecords, so row indexes, the repeat check and
// the last-row mark concern real resources only. The vector keeps its own references, and those
// from the previous load are released first.
void vqNewRscScene::AddHeaderRows() {
    for (CNewRscInfo* row : m_headerRows)
        row->release();
    m_headerRows.clear();
    std::vector<int> kinds = {kRangeRow};
    if (m_bMayAudit)
        kinds.push_back(kCountRow);
    kinds.push_back(kGapRow);
    for (int kind : kinds) {
        auto* header = CNewRscInfo::create();
        header->cell_kind = kind;
        header->retain();
        m_headerRows.push_back(header);
        AddRow(header);
    }
}

void vqNewRscScene::AddRecordRows(vqJson* reply) {
    std::vector<vqJsonNode*>* items = reply->getArray("data");
    for (size_t i = 0; items && i < items->size(); ++i) {
        vqJsonNode* item = (*items)[i];
        if (!item || item->kind != vqJsonNode::kObject)
            continue;
        auto* record = CNewRscInfo::create();
        record->special_view = m_bSpecialMode;
        // Items that cannot be read are passed over without touching the total, unlike the repeats
        // and foreign courses below.
        if (!record->ReadJson(*item->getObject(), m_bShowAuditor))
            continue;
        bool repeated = false;
        // Compares with all records loaded so far, since a page can bring a resource again that an
        // earlier page already showed.
        for (unsigned j = 0; j < m_pRecords->count() && !repeated; ++j)
            repeated =
                static_cast<CNewRscInfo*>(m_pRecords->objectAtIndex(j))->template_id == record->template_id;
        if (repeated || record->course > kLastCourse) {
            // Keeps the shown count in step with the rows: a total of 40 with two repeats on the
            // page becomes 38. It never goes below 0.
            m_nTotal = std::max(0, m_nTotal - 1);
            continue;
        }
        record->special_user_id = m_nSpecialUserId;
        record->current_type = m_nTypeValue;
        record->limit_type = m_nLimitType;
        record->select_mode = m_bSelectMode;
        record->is_open =
            record->template_state != 1 && record->template_state != CNewRscInfo::kRejectedState;
        // Read before the record is added, so the first record gets 0 and, after 20 records, the
        // next one gets 20.
        record->row_index = static_cast<int>(m_pRecords->count());
        // The last-row mark moves along: the former last record loses it before the new one takes
        // it, also across pages.
        if (m_pRecords->count() > 0)
            static_cast<CNewRscInfo*>(m_pRecords->lastObject())->is_last = false;
        record->is_last = true;
        m_pRecords->addObject(record);
        AddRow(record);
    }
}

void vqNewRscScene::AddRow(CNewRscInfo* record) {
    vqListViewCellNodeData* row = vqListViewCellNodeData::createWithObject(record);
    if (!row)
        return;
    m_pList->listView->AddCell(row);
}

// The count text is set even when the user may not audit and the list has no count row; the label
// then just stays in its unused panel.
void vqNewRscScene::ShowCounts() {
    std::string text;
    FormatRscString(&text, "@rsc_all_count", m_nTotal);
    m_pCountLabel->SetText(text.c_str());
    m_pCountLabel->setVisible(true);
    ShowRange(m_search->RangeText());
}

// A path longer than the line wraps; the label grows about its middle.
void vqNewRscScene::ShowRange(const std::string& text) {
    // The layout's box is stored once, while its height is still 0. Later calls measure from it
    // and not from the already grown label, so growth does not add up over reloads.
    if (m_rangeLabelBox.size.height <= 0)
        m_rangeLabelBox =
            CCRect(m_pRangeLabel->getPositionX(), m_pRangeLabel->getPositionY(),
                   m_pRangeLabel->getContentSize().width, m_pRangeLabel->getContentSize().height);
    m_pRangeLabel->multiLine = true;
    m_pRangeLabel->SetText(text.c_str());
    // With a box 30 high at y 100 and a text 54 high, the growth is 24: the label becomes 54 high
    // at y 88, and its top edge stays at 115. A shorter text gives 0 and restores the original
    // box.
    const float growth =
        std::max(0.0f, m_pRangeLabel->MeasureHeight(text.c_str()) - m_rangeLabelBox.size.height);
    m_pRangeLabel->setContentSize(CCSize(m_rangeLabelBox.size.width, m_rangeLabelBox.size.height + growth));
    m_pRangeLabel->setPositionY(m_rangeLabelBox.origin.y - growth / 2);
    m_pRangeLabel->setVisible(true);
}

// Must tell the row kinds apart just as CreateCellNode does, or a row's height would not fit its
// node. Data without a record gives -1.
float vqNewRscScene::GetCellHeight(vqListViewCellNodeData* data) {
    auto* record = dynamic_cast<CNewRscInfo*>(data ? data->GetObject() : nullptr);
    if (!record)
        return -1;
    switch (record->cell_kind) {
        case kEmptyRow:
            return m_pEmptyPanel->getContentSize().height;
        case kRangeRow:
            return m_pRangePanel->getContentSize().height;
        case kGapRow:
            return m_pGapPanel->getContentSize().height;
        case kCountRow:
            return m_pCountPanel->getContentSize().height;
        default:
            return vqRscListCell::Height(record, m_pCellTemplate, m_bSelectMode);
    }
}

CCNode* vqNewRscScene::CreateCellNode(vqListViewCellNodeData* data) {
    auto* record = dynamic_cast<CNewRscInfo*>(data ? data->GetObject() : nullptr);
    if (!record)
        return nullptr;
    // Each special kind appears at most once in the list, so its single panel serves as the row
    // itself and is not cloned. Real records leave this null and get a cell built from the
    // template.
    CLCBase* panel = record->cell_kind == kEmptyRow   ? m_pEmptyPanel
                     : record->cell_kind == kRangeRow ? m_pRangePanel
                     : record->cell_kind == kGapRow   ? m_pGapPanel
                     : record->cell_kind == kCountRow ? m_pCountPanel
                                                      : nullptr;
    if (panel) {
        // A cocos2d-x node can have one parent only, so the panel leaves its former row first. The
        // scene's own reference keeps it alive in between.
        panel->removeFromParent();
        panel->setVisible(true);
        return panel;
    }
    // Set just for the duration of Build and removed right after, so the value does not leak into
    // other pages.
    SetGlobalParam("RscCurTypeValue", GlobalParamInt(RscCurTypeValue()));
    vqRscListCell::Home home;
    home.cellTemplate = m_pCellTemplate;
    home.path = &m_search->Path();
    home.picker = m_search->Picker();
    CLCBase* cell = vqRscListCell::Build(record, home, m_bSelectMode);
    RemoveGlobalParam("RscCurTypeValue");
    return cell;
}

// Orders rows by address. The order itself says nothing about the resources; 0 means the very same
// row object.
int vqNewRscScene::CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) {
    return a == b ? 0 : (a < b ? -1 : 1);
}

// Pulling at the top restarts from the first page, pulling at the bottom asks for the next one. A
// row tap is reported as handled without further action, and other events are not.
bool vqNewRscScene::OnListEvent(int id, void*, void*, void*) {
    if (id == CListView::kShowPrev) {
        RequestPage(true);
        return true;
    }
    if (id == CListView::kShowNext) {
        RequestPage(false);
        return true;
    }
    return id == CListView::kRowTapped;
}

void vqNewRscScene::OnBackClicked(CCObject*, int) {
    Leave();
}

// Shared by the back key and the return button. In select mode the cancel mark is set before the
// scene is popped, so the caller finds it when it comes back to the front.
void vqNewRscScene::Leave() {
    if (m_bSelectMode)
        SetGlobalParam("SelectRscCanceled", GlobalParamInt(1));
    CCDirector::sharedDirector()->popScene();
}

bool vqNewRscScene::OnButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    const auto which = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    if (which == kReturn)
        Leave();
    else if (which == kSearch)
        OnSearchClicked();
    else
        OpenPage(which);
    return true;
}

void vqNewRscScene::OnSearchClicked() {
    // The callback uses this scene, which also owns the search object that is given the callback.
    m_search->Open([this](int result) { OnSearchResult(result); });
}

// Cancelling leaves the node and the list as they were.
void vqNewRscScene::OnSearchResult(int result) {
    if (result != CLCKPFilter::kConfirmed)
        return;
    // The chosen node must be taken over first, because RequestPage reads the path from the search
    // object.
    m_search->TakeChosenNode();
    RequestPage(true);
}

bool vqNewRscScene::SaveKPNode() {
    return m_search->Save();
}

void vqNewRscScene::OpenPage(int which) {
    CCLayer* page = which == kCreate ? MakeEditor() : MakeListPage(which);
    // Without a page no scene is created either, so the single check below covers both failures,
    // and the user gets a message instead of an empty screen.
    CCScene* scene = page ? CCScene::create() : nullptr;
    if (!scene) {
        vqAppEntryFactories::TellNotInThisVersion(GetRscString("@rsc_title", ""));
        return;
    }
    scene->addChild(page);
    CCDirector::sharedDirector()->pushScene(scene);
}

CCLayer* vqNewRscScene::MakeListPage(int which) const {
    // The limit is a number packed into the pointer, and it exists only while the page is being
    // created, so the page has to read it during creation.
    SetGlobalParam("RscLimitType", AsData(m_nLimitType));
    vqRscPageServices& pages = GetRscPageServices();
    CCLayer* page = which == kPersonal ? pages.CreatePersonalPage() : pages.CreateAuditPage();
    RemoveGlobalParam("RscLimitType");
    return page;
}

// A new resource may be of any kind; the home keeps its own limit, so its list stays as it was.
CCLayer* vqNewRscScene::MakeEditor() const {
    int creatable = CNewRscInfo::kAllCreatableKinds;
    // Clears a record that an earlier page may have left, so the editor does not pick it up as the
    // one to edit.
    RemoveGlobalParam("RscInfo");
    // Unlike "RscLimitType", this parameter is the address of an int, here a local one. It must be
    // removed before the function returns, or it would point at a dead variable.
    SetGlobalParam("LimitType", &creatable);
    CCLayer* editor = GetRscPageServices().CreateEditScene();
    RemoveGlobalParam("LimitType");
    return editor;
}
