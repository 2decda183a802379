/*
 * Lists the statistics reports a user may open and leads to the chosen one. The first onEnter
 * works out the user's power and requests the report kinds; OnSupportReply then fills the list,
 * starting with a province row where one applies. Rows, menu and reports share the member
 * condition: the power and the province choice write its area and school, and OpenReport adds the
 * report and period just before use. A kind with a url opens as a link, the others open a detail
 * screen that receives the condition through a global parameter.
 */
#include "features/scores/reports/CDataStat.h"

#include "app/public/CAppInfo.h"
#include "app/public/CAreaInfo.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppDispatch.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqShellServices.h"
#include "app/public/vqUriOrigin.h"
#include "base/vqClock.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/scores/reports/CDataStatDetail.h"
#include "features/scores/reports/vqDataTotalStatDetail.h"
#include "features/scores/reports/CReportType.h"
#include "features/scores/reports/vqReportBackground.h"
#include "features/scores/reports/vqReportPeriods.h"
#include "features/scores/reports/vqReportKindRow.h"
#include "features/scores/reports/vqReportRequests.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/vqTouchState.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCImageTitle.h"
#include "ui/widgets/controls/CLCClickList.h"
#include "ui/widgets/popups/CLabelSelect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <new>
#include <string>
#include <strings.h>

using namespace cocos2d;

namespace {

constexpr int kListZOrder = 100;
constexpr int kAccountsApp = 11;
// Kinds of the user's power of the reports app.
constexpr int kAreaPower = 2;
constexpr int kSchoolPower = 1;
constexpr int kNoPower = -1;
// At most this many kinds of one reply are listed.
constexpr size_t kMaxKinds = 200;
constexpr ccColor3B kWhite = {255, 255, 255};
constexpr ccColor3B kBlack = {0, 0, 0};
constexpr ccColor3B kMenuFill = {15, 132, 126};

CVQHttpClient* Client() {
    return vqApp::GetApiSvr() ? vqApp::GetApiSvr()->GetApiSocket() : nullptr;
}

// Totals have a picture of their own and the accounts kind borrows the logo of the reports app. An
// id without a known app falls back to that logo too, and to a fixed picture when even that app is
// not found.
std::string KindIcon(int id) {
    if (id == CDataStat::kTotalsId)
        return "images/totalstatics.png";
    const int appId = id == kAccountsApp ? CDataStat::kAppId : id;
    CAppInfo* app = GetShellServices().FindAppInfo(appId);
    if (!app)
        app = GetShellServices().FindAppInfo(CDataStat::kAppId);
    return app ? vqApp::GetAppLogoResource(app->m_nAppId) : "images/report.png";
}

}  // namespace

CDataStat* CDataStat::create() {
    auto* screen = new (std::nothrow) CDataStat();
    if (!screen || !screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* CDataStat::scene() {
    return SceneHolding(create());
}

CCScene* CDataStat::sceneForEntry(const vqAppEntry&) {
    return scene();
}

CDataStat::~CDataStat() {
    // Requests are made with this screen as their target, so they are cancelled before it goes
    // away.
    vqApp::CancelRequestsOf(this);
    CC_SAFE_RELEASE(reportKinds);
}

bool CDataStat::init() {
    if (!CCommonScene::init())
        return false;
    SetTitle("@stat_title");
    designScale = GetScreenStateServices().GetDesignScale();
    fontSize = 40 * designScale;
    reportKinds = CCArray::create();
    // create() returns an autoreleased array, so it must be retained to outlast the current frame;
    // the destructor releases it.
    reportKinds->retain();
    list = CListView::create();
    // The last argument is kept a whole number of at least 1: a scale of 0.4 gives 1, and 1.3
    // gives 2.
    if (!list || !list->InitWithViewSize(mainSize, CListView::kDirectionVertical,
                                         std::trunc(std::max(1.0f, 2 * designScale))))
        return false;
    AddReportBackground(this, kListZOrder - 1);
    list->setPosition(mainPosition);
    addChild(list, kListZOrder);
    list->SetHandler(this, event_selector(CDataStat::OnListEvent), nullptr);
    return true;
}

void CDataStat::onEnter() {
    SetGlobalParam("curlistview", list);
    CCommonScene::onEnter();
    // cocos2d calls onEnter again when a pushed report is popped. The list parameter has to be set
    // each time, but the kinds are loaded only once, or the rows would be added again.
    if (loaded)
        return;
    loaded = true;
    // The province row and the reports name areas of the national tree.
    GetSessionDataServices().LoadAreaList(false);
    LoadReportKinds();
}

// Publishes the list's rectangle, in world coordinates, as the touch area held in globals.
void CDataStat::UpdateContentRect() {
    const CCPoint origin = list->convertToWorldSpace(CCPointZero);
    g_touchArea = CCRect(origin.x, origin.y, list->getViewSize().width, list->getViewSize().height);
    g_touchAreaEnabled = true;
}

std::vector<int> CDataStat::PowerAreas(bool* known) const {
    std::vector<int> areas;
    std::vector<int> schools;
    *known = GetSessionDataServices().CollectPowerZones(kAppId, &areas, &schools);
    return areas;
}

void CDataStat::LoadReportKinds() {
    std::vector<int> areas;
    std::vector<int> schools;
    powerKind = kNoPower;
    if (GetSessionDataServices().CollectPowerZones(kAppId, &areas, &schools)) {
        // Areas win over schools when the user has both, and the first of them is the starting
        // choice. The other id gets its neutral value, 0 for the school or -1 for the area, so
        // that only one of them selects the data.
        if (!areas.empty()) {
            powerKind = kAreaPower;
            condition.areaId = areas.front();
            condition.schoolId = 0;
        } else if (!schools.empty()) {
            powerKind = kSchoolPower;
            condition.schoolId = static_cast<unsigned>(schools.front());
            condition.areaId = -1;
        }
    }
    CVQHttpClient* client = Client();
    if (!client)
        return;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWhite, kBlack);
    // If the request cannot be started, no reply will come to close the waiting box, so it is
    // closed here.
    if (!client->Request(vqReportRequests::SupportUrl(powerKind).c_str(), this,
                         httpresponse_selector(CDataStat::OnSupportReply), nullptr))
        GetDialogServices().HideWaitingBox();
}

void CDataStat::OnSupportReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, this, msgbox_selector(CDataStat::OnErrorClosed));
    if (!reply)
        return;
    GetDialogServices().HideWaitingBox();
    std::vector<vqJsonNode*>* data = reply->getArray("data");
    std::vector<vqJson*> kinds;
    // Nodes that are not objects are skipped and do not count towards the limit. A reply without
    // "data" runs through an empty vector and ends in the message below.
    for (vqJsonNode* node : data ? *data : std::vector<vqJsonNode*>{})
        if (vqJson* kind = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
            kind && kinds.size() < kMaxKinds)
            kinds.push_back(kind);
    if (kinds.empty()) {
        ShowMessageAndClose(GetMsgString("@stat_nolist", ""), kMsgBoxOk | kMsgBoxExclamationIcon);
        return;
    }
    // Comes before the report rows because Append numbers the rows in the order they are added.
    MakeProvinceRow();
    // The totals row is added here only when the reply does not list it, so it appears without
    // being doubled.
    const bool listsTotals = std::any_of(kinds.begin(), kinds.end(),
                                         [](vqJson* kind) { return kind->getInt("id", -1) == kTotalsId; });
    if (!listsTotals)
        AddReportRow(CReportType::create(kTotalsId, GetRscString("@total_data_statics", ""), ""));
    for (vqJson* kind : kinds)
        AddReportRow(CReportType::create(kind->getInt("id", 0), kind->getString("name", ""),
                                         kind->getString("url", "")));
    list->SortCells(CompareControlOrder);
    list->Relayout(0);
    list->ScrollToBeginning(false);
}

void CDataStat::OnErrorClosed(int, int, void*, void*) {
    CCDirector::sharedDirector()->popScene();
}

void CDataStat::MakeProvinceRow() {
    bool known = false;
    const std::vector<int> areas = PowerAreas(&known);
    // A user without power keeps area 0 and school 0: the service decides what such a user may read.
    if (!known || powerKind == kNoPower)
        return;
    CAreaInfo* area = nullptr;
    // Area 0 stands for the whole nation, so the province saved earlier is used instead. If its
    // area is not found, the default province is set but no row is shown. For a user with school
    // power both branches are passed over and the row is left out as well.
    if (condition.areaId == 0) {
        condition.areaId = vqReportPeriods::ReadProvince();
        area = GetSessionDataServices().GetArea(condition.areaId);
        if (!area)
            condition.areaId = vqReportPeriods::kDefaultProvince;
    } else if (!areas.empty()) {
        area = GetSessionDataServices().GetArea(areas.front());
        if (area)
            condition.areaId = area->m_nId;
    }
    if (!area)
        return;
    provinceRow = CLCClickList::create();
    provinceRow->Init(fontSize, list->getViewSize().width);
    provinceRow->AddItem(GetRscString("@stat_select_province", ""), area->m_strName.c_str(), 1, nullptr);
    provinceRow->event.SetHandler(this, event_selector(CDataStat::OnProvinceRowClicked), nullptr);
    Append(provinceRow);
}

void CDataStat::AddReportRow(CReportType* kind) {
    if (!kind)
        return;
    // The row keeps only a plain pointer to the kind, as setUserData does not retain it; this
    // array keeps the kind alive.
    reportKinds->addObject(kind);
    auto* row = vqReportKindRow::create();
    const int iconSize = static_cast<int>(20 * designScale);
    row->InitImageTitle(1, kind->name.c_str(), KindIcon(kind->id).c_str(), iconSize, iconSize, nullptr,
                        list->getViewSize().width);
    row->thumbnailSize = static_cast<int>(96 * designScale);
    row->setUserData(kind);
    Append(row);
}

void CDataStat::Append(CLCBase* control) {
    control->SetLayoutOrder(orderCounter++, 0, 0);
    control->SetLayoutWidth(list->getViewSize().width);
    list->AddNode(control);
}

bool CDataStat::OnProvinceRowClicked(int id, void*, void* p2, void*) {
    if (id != CLCClickList::kEventRowTapped)
        return false;
    bool known = false;
    // The areas are read again on each tap, so the menu follows the power known at that moment.
    const std::vector<int> areas = PowerAreas(&known);
    if (!known || areas.empty())
        return true;
    provinceChoices.clear();
    std::vector<CAreaInfo*> shown;
    // Having 0 among the areas opens every province: with 0 and 5, the nation's children of level
    // 1 are listed, sorted by local name without regard to case. Without 0, the user's own areas
    // are listed in their given order.
    if (std::find(areas.begin(), areas.end(), 0) != areas.end()) {
        CAreaInfo* nation = GetSessionDataServices().GetArea(0);
        for (CAreaInfo* child : nation ? nation->Children() : std::vector<CAreaInfo*>{})
            if (child && child->m_nLevel == 1)
                shown.push_back(child);
        std::stable_sort(shown.begin(), shown.end(), [](CAreaInfo* a, CAreaInfo* b) {
            return strcasecmp(a->m_strLocalName.c_str(), b->m_strLocalName.c_str()) < 0;
        });
    } else {
        for (int areaId : areas)
            if (CAreaInfo* area = GetSessionDataServices().GetArea(areaId))
                shown.push_back(area);
    }
    CLabelSelect* menu = CLabelSelect::create();
    // An id is stored only when the menu accepted its label, which keeps provinceChoices in step
    // with the index the menu reports later.
    for (CAreaInfo* area : shown)
        if (menu->AddLabel(area->m_strName.c_str(), area->m_nId))
            provinceChoices.push_back(area->m_nId);
    menu->SetHandlerRetained(this, event_selector(CDataStat::OnProvinceSelected), nullptr);
    menu->Show(p2 ? static_cast<CCNode*>(p2) : provinceRow, kMenuFill, 255);
    return true;
}

bool CDataStat::OnProvinceSelected(int id, void* p1, void*, void*) {
    auto* menu = static_cast<CNodeSelect*>(p1);
    if (id != CNodeSelect::kChosen || !menu)
        return true;
    const int index = menu->GetSelectedIndex();
    if (index < 0 || index >= static_cast<int>(provinceChoices.size()))
        return true;
    const int areaId = provinceChoices[static_cast<size_t>(index)];
    CAreaInfo* area = GetSessionDataServices().GetArea(areaId);
    // Choosing the current province again changes nothing and saves nothing.
    if (areaId == condition.areaId || !area)
        return true;
    vqReportPeriods::SaveProvince(areaId);
    condition.areaId = areaId;
    // Only the row is refreshed. No report data is requested here, because OpenReport reads the
    // area when a report is tapped.
    if (provinceRow) {
        provinceRow->SetItemText(0, area->m_strName.c_str());
        provinceRow->Build();
        list->Relayout(0);
    }
    return true;
}

bool CDataStat::OnListEvent(int id, void* p1, void*, void*) {
    if (id != CListView::kRowTapped || !p1)
        return false;
    auto* kind = static_cast<CReportType*>(static_cast<CCNode*>(p1)->getUserData());
    // The pointer is compared with the known kinds before anything is read through it, so a row
    // that carries none of them, such as one with null user data, opens nothing.
    for (unsigned i = 0; kind && i < reportKinds->count(); ++i)
        if (reportKinds->objectAtIndex(i) == kind) {
            OpenReport(kind);
            return true;
        }
    return true;
}

// "r?x=1" with area 5, school 0 and times 100 and 200 becomes
// "r?x=1&area=5&school=0&start=100&end=200"; without a '?' the values start with one. Links
// containing "appid=1253&" take the values joined by colons instead. The times are cut to their
// low 32 bits, and the longest result fits easily in the buffer.
std::string CDataStat::ReportLink(const std::string& url, const CReportCondition& condition) {
    char values[160] = {};
    const unsigned start = static_cast<unsigned>(condition.start & 0xFFFFFFFF);
    const unsigned end = static_cast<unsigned>(condition.end & 0xFFFFFFFF);
    if (url.find("appid=1253&") != std::string::npos) {
        std::snprintf(values, sizeof(values), "?area=%d:school=%u:start=%u:end=%u", condition.areaId,
                      condition.schoolId, start, end);
    } else {
        std::snprintf(values, sizeof(values), "%sarea=%d&school=%u&start=%u&end=%u",
                      url.find('?') != std::string::npos ? "&" : "?", condition.areaId, condition.schoolId,
                      start, end);
    }
    return url + values;
}

void CDataStat::OpenReport(CReportType* kind) {
    condition.report = kind;
    // The period is worked out from the saved code and the present time on each tap, so a screen
    // left open for long does not pass on an old period.
    condition.SetPeriodFromList(vqReportPeriods::ReadCode(), vq_now());
    if (!kind->url.empty()) {
        // The link comes from the report-form service: app dispatch holds it to the rules of the app list.
        GetShellServices().RunURIFrom(ReportLink(kind->url, condition).c_str(), vqUriOrigin::AppList);
        return;
    }
    // The parameter is the address of this screen's own member and is removed as soon as scene()
    // returns. A detail screen must therefore take what it needs while it is being created.
    SetGlobalParam(CReportCondition::kParamName, &condition);
    CCScene* next = kind->id == kTotalsId ? vqDataTotalStatDetail::scene() : CDataStatDetail::scene();
    RemoveGlobalParam(CReportCondition::kParamName);
    if (next)
        CCDirector::sharedDirector()->pushScene(next);
}
