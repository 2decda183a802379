#include "features/training/home/CTrainingHome.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "engine/core/CCLayerColor.h"
#include "features/mooc/public/CMoocType.h"
#include "features/mooc/public/CSelectMoocTypeAndGrade.h"
#include "features/mooc/public/vqMoocGrades.h"
#include "features/training/list/CTrainingRecList.h"
#include "features/training/log/TrainingLog.h"
#include "features/training/records/CTrainingInfo.h"
#include "features/training/records/vqTrainingSession.h"
#include "features/training/search/CSearchScene.h"
#include "features/training/vqTrainingGround.h"
#include "features/training/vqTrainingScreens.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/CURI.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqGradeMasks.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/CNewCommonTitle.h"
#include "ui/widgets/CListView.h"

#include <charconv>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

constexpr ccColor3B kTitleText = {33, 33, 33};
constexpr int kListZOrder = 100;
constexpr int kTouchEnded = 2;
// Launch texts longer than this are no URI of this app.
constexpr size_t kMaxLaunchText = 4096;
// A catalogue keeps at most this many types.
constexpr size_t kMaxTypes = 200;

// A launch value that is a whole non-negative number, else 0.
int LaunchInt(const CURI& uri, const char* name) {
    const char* text = uri.GetParam(name, "");
    const char* end = text + std::char_traits<char>::length(text);
    int value = 0;
    const auto [stop, error] = std::from_chars(text, end, value);
    return error == std::errc() && stop == end && value > 0 ? value : 0;
}

int SpecialParam(const char* name) {
    return static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam(name)));
}

int CurrentUser() {
    const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

}  // namespace

CCScene* CTrainingHome::scene() {
    return SceneHolding(create(nullptr));
}

CTrainingHome* CTrainingHome::create(const CTrainingListParam* param) {
    auto* home = new CTrainingHome();
    if (param)
        home->m_param = std::make_unique<CTrainingListParam>(*param);
    if (!home->init()) {
        delete home;
        return nullptr;
    }
    home->autorelease();
    return home;
}

CTrainingHome::~CTrainingHome() {
    vqApp::CancelRequestsOf(this);
    CCDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(this);
    if (m_loader)
        m_loader->ClearHandler();
    // The root home's close ends the visit: the shared records go and the position is asked again.
    vqTrainingSession* session = IsRoot() ? vqTrainingSession::Current() : nullptr;
    if (session) {
        session->ClearCache();
        session->positionReceived = false;
        GetPlatformInterface().ClearPickState();
    }
}

bool CTrainingHome::HasPowerSomewhere() {
    std::vector<int> zones;
    std::vector<int> schools;
    return GetSessionDataServices().CollectPowerZones(kAppId, &zones, &schools) &&
           (!zones.empty() || !schools.empty());
}

int CTrainingHome::UserGradeFilter() {
    vqSessionDataServices& data = GetSessionDataServices();
    if (data.HasAppPower(kAppId, 0, -1))
        return 0;
    int grades = 0;
    for (const CGroupInfo* zone : data.GetZoneList())
        if (zone && zone->m_nYearNum > 0)
            grades |= GradeToMask(zone->m_nYearNum);
    return vqMoocGrades::WholeStagesOf(grades);
}

bool CTrainingHome::init() {
    if (!CCommonScene::init())
        return false;
    m_gradeFilter = 0;
    if (m_param) {
        if (m_param->types)
            for (CMoocType* type : *m_param->types)
                m_types.append(type);
        m_sortMode = m_param->sortMode;
        m_gradeFilter = m_param->gradeCode;
    } else {
        if (vqTrainingSession* session = vqTrainingSession::Current()) {
            session->roles = 0;
            session->rolesKnown = false;
        }
        readLaunch();
        m_gradeFilter |= UserGradeFilter();
    }
    if (m_param)
        m_param->types = &m_types;
    m_scale = GetScreenStateServices().GetDesignScale();
    m_textSize = 35 * m_scale;
    setColor(ccWHITE);
    UseNewTitleBar(ccWHITE, GetRscString("@tr_title"), m_param && m_param->filterable, kTitleText);
    const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (CNewCommonTitle* bar = GetNewTitleBar()) {
        if (IsRoot() && !(user && user->m_nUserRole == 1))
            bar->AddButton("ui/Training/add.png", kCreate);
        bar->UpdateLayout();
    }
    AddMoreButton();
    const CCSize listSize(mainSize.width, mainPosition.y + mainSize.height);
    m_listView = CListView::create();
    if (!m_listView || !m_listView->InitWithViewSize(listSize, CListView::kDirectionVertical, 0))
        return false;
    m_listView->setPosition(ccp(mainPosition.x, 0));
    addChild(m_listView, kListZOrder);
    AddTrainingGround(this, m_listView, kListZOrder);
    m_listView->EnableShowPrev(true);
    m_listView->EnableShowNext(true);
    m_listView->SetHandler(this, event_selector(CTrainingHome::OnListViewEvent), nullptr);
    m_loader.reset(CTrainingRecList::create());
    return true;
}

void CTrainingHome::readLaunch() {
    const char* text = static_cast<const char*>(GetGlobalParam("special_item_uri"));
    m_launchUri = text && std::char_traits<char>::length(text) <= kMaxLaunchText ? text : "";
    const CURI uri(m_launchUri.c_str());
    CTrainingListParam param;
    const int specialUser = SpecialParam("special_user_id");
    const int audit = LaunchInt(uri, "audit");
    const int owner = LaunchInt(uri, "owner");
    if (specialUser || audit || owner) {
        // Lists of a user's institutions are only the signed-in user's own.
        param.createId = specialUser ? CurrentUser() : 0;
        param.auditId = audit ? CurrentUser() : 0;
        param.ownerId = owner ? CurrentUser() : 0;
        param.sellerId = LaunchInt(uri, "seller") ? CurrentUser() : 0;
    } else if (const int item = SpecialParam("special_item_id")) {
        param.singleUnitId = item;
    } else {
        param.type = LaunchInt(uri, "type");
        param.tag = LaunchInt(uri, "tag");
        param.gradeCode = LaunchInt(uri, "grade_code");
        if (!param.type && !param.tag && !param.gradeCode)
            return;
    }
    m_param = std::make_unique<CTrainingListParam>(param);
}

void CTrainingHome::AddMoreButton() {
    const vqTrainingSession* session = vqTrainingSession::Current();
    const bool anyRole = session && session->roles != 0;
    CNewCommonTitle* bar = GetNewTitleBar();
    if (m_moreButtonAdded || !bar || !(HasPowerSomewhere() || anyRole))
        return;
    m_moreButtonAdded = true;
    bar->AddButton("ui/Training/more.png", kMore);
    bar->UpdateLayout();
}

void CTrainingHome::onEnter() {
    SetGlobalParam("curlistview", m_listView);
    CCommonScene::onEnter();
    if (m_entered) {
        if (m_searchParam.result == CSearchParam::kSearch && !m_searchParam.text.empty()) {
            m_searchParam.result = CSearchParam::kCancelled;
            if (m_param && !m_param->keyword.empty()) {
                m_param->keyword = m_searchParam.text;
                Reload();
            } else {
                CTrainingListParam param = m_param ? *m_param : CTrainingListParam();
                param.keyword = m_searchParam.text;
                OpenSubList(param);
            }
        }
        return;
    }
    m_entered = true;
    m_barrier = 0;
    if (IsRoot()) {
        settleArea();
        if (m_barrier > 0)
            return;
    }
    ++m_barrier;
    RequestLocation();
    OnStartStepDone();
}

void CTrainingHome::OnStartStepDone() {
    if (--m_barrier > 0) {
        GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
        return;
    }
    GetDialogServices().HideWaitingBox();
    Reload();
}

bool CTrainingHome::sendGet(const std::string& url, SEL_HttpResponse callback, bool waitingBox) {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client || !client->Request(url.c_str(), this, callback, nullptr))
        return false;
    if (waitingBox)
        GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
    return true;
}

CTrainingListParam CTrainingHome::loaderParam() const {
    CTrainingListParam param;
    if (m_param) {
        param = *m_param;
    } else {
        param.gradeCode = m_gradeFilter;
        param.tag = CTrainingInfo::kTagPublic;
        param.LoadSavedArea();
    }
    param.sortMode = m_sortMode;
    param.types = &m_types;
    return param;
}

void CTrainingHome::Reload() {
    if (m_loading)
        return;
    m_loading = true;
    UpdateTitle();
    m_barrier = 0;
    if (m_types.empty() && sendGet("/around/train_types", httpresponse_selector(CTrainingHome::OnTypesReply), false))
        ++m_barrier;
    const vqTrainingSession* session = vqTrainingSession::Current();
    if (session && !session->rolesKnown &&
        sendGet("/around/role", httpresponse_selector(CTrainingHome::OnRoleReply), false))
        ++m_barrier;
    m_shownCount = 0;
    m_appending = false;
    m_loader->Init(this, loaderParam());
    m_loader->SetHandler(this, event_selector(CTrainingHome::OnListEvent), nullptr);
    ++m_barrier;
    m_loader->LoadPage(false, false);
    ++m_barrier;
    OnLoadStepDone();
}

void CTrainingHome::OnLoadStepDone() {
    if (m_barrier < 0)
        return;
    if (--m_barrier > 0) {
        m_loading = true;
        GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
        return;
    }
    m_barrier = -1;
    m_loading = false;
    GetDialogServices().HideWaitingBox();
    UpdateTitle();
    BuildList();
}

void CTrainingHome::OnTypesReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, false);
    std::vector<vqJsonNode*>* data = reply ? reply->getArray("data") : nullptr;
    for (vqJsonNode* element : data ? *data : std::vector<vqJsonNode*>{}) {
        vqJson* object = element && element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        if (!object || m_types.size() >= kMaxTypes)
            continue;
        CMoocType* type = CMoocType::create();
        if (type->ParseJson(object))
            m_types.append(type);
    }
    OnLoadStepDone();
}

void CTrainingHome::OnRoleReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (vqTrainingSession* session = vqTrainingSession::Current()) {
        session->rolesKnown = true;
        session->roles = 0;
        if (data) {
            session->roles |= data->getInt("is_creater", 0) ? vqTrainingSession::kRoleCreator : 0;
            session->roles |= data->getInt("is_seller", 0) ? vqTrainingSession::kRoleSeller : 0;
            session->roles |= data->getInt("is_owner", 0) ? vqTrainingSession::kRoleOwner : 0;
        }
    }
    AddMoreButton();
    OnLoadStepDone();
}

bool CTrainingHome::OnListEvent(int id, void*, void* p2, void*) {
    if (id != CTrainingRecList::kLoaded)
        return false;
    if (p2) {
        OnLoadStepDone();
        return true;
    }
    const size_t count = m_loader->mainList.size();
    // Pages go on while the search named ids that were not asked for yet, also after a page of
    // institutions that are gone.
    m_listView->EnableShowNext(m_loader->HasMoreIds() || (count > 0 && count != m_shownCount));
    if (m_appending) {
        if (count != m_shownCount) {
            AddUnitCells(m_loader.get(), nullptr, m_shownCount);
            m_listView->ReloadKeepPosition();
        }
        // Every appended page ends the paging, whether or not it brought records.
        m_loading = false;
        m_appending = false;
        return true;
    }
    if (count > 0 && (!m_param || m_param->withTop)) {
        ++m_barrier;
        m_loader->LoadPage(true, false);
    }
    OnLoadStepDone();
    return true;
}

bool CTrainingHome::OnListViewEvent(int id, void*, void*, void*) {
    if (id == CListView::kShowPrev) {
        Reload();
        return true;
    }
    if (id == CListView::kShowNext) {
        if (m_loading)
            return true;
        m_listView->StopBounce();
        m_loading = true;
        m_appending = true;
        m_shownCount = m_loader->mainList.size();
        m_loader->LoadPage(false, true);
        return true;
    }
    return false;
}

void CTrainingHome::UpdateTitle() {
    if (m_param) {
        std::string title;
        m_param->GetTitle(&title);
        SetTitle(title.c_str());
    } else if (const CAreaInfo* area = GetSessionDataServices().GetArea(CTrainingListParam::SavedArea())) {
        SetTitle(area->m_strName.c_str());
    }
    if (CNewCommonTitle* bar = GetNewTitleBar())
        bar->UpdateLayout();
}

bool CTrainingHome::OnCommand(int id, void* p1, void* p2, void* userData) {
    if (id == kMore) {
        ShowChannelMenu();
        return true;
    }
    if (id != kCreate)
        return CCommonScene::OnCommand(id, p1, p2, userData);
    const vqTrainingSession* session = vqTrainingSession::Current();
    if (!session || !session->rolesKnown)
        return true;
    if (session->roles == 0 && !HasPowerSomewhere()) {
        ShowLeaveMsgPopup();
        return true;
    }
    if (vqTrainingScreens::Get().openNewEditor)
        vqTrainingScreens::Get().openNewEditor(&m_types);
    else
        vqAppEntryFactories::TellNotInThisVersion(GetRscString("@tr_t_edit"));
    return true;
}

void CTrainingHome::OnTitleClicked(CCObject* sender, int event) {
    const vqTrainingSession* session = vqTrainingSession::Current();
    if (event == kTouchEnded && IsRoot()) {
        if ((session && session->roles) || HasPowerSomewhere())
            ShowAreaPopup();
        return;
    }
    if (event != kTouchEnded || !m_param || !m_param->filterable || m_types.empty()) {
        CCommonScene::OnTitleClicked(sender, event);
        return;
    }
    std::vector<const vqMoocPickerType*> types(m_types.begin(), m_types.end());
    auto* picker = new CSelectMoocTypeAndGrade();
    m_picker.reset(picker);
    picker->release();
    const float barHeight = GetNewTitleBar() ? GetNewTitleBar()->getContentSize().height : 0;
    picker->ShowWithType(types, m_param->type, m_param->gradeCode, true, false, barHeight);
    picker->SetHandler(this, event_selector(CTrainingHome::OnTypeGradePicked), picker);
}

bool CTrainingHome::OnTypeGradePicked(int code, void*, void*, void*) {
    if (code != CSelectMoocTypeAndGrade::kConfirmed || !m_picker || !m_param)
        return true;
    m_param->type = m_picker->chosenTypes.empty() ? 0 : m_picker->chosenTypes[0];
    m_param->gradeCode = m_gradeFilter = m_picker->chosenGradeCode;
    Reload();
    return true;
}

void CTrainingHome::OpenSubList(CTrainingListParam parameter) {
    parameter.types = &m_types;
    parameter.LoadSavedArea();
    if (CTrainingHome* home = create(&parameter))
        CCDirector::sharedDirector()->pushScene(SceneHolding(home));
}

void CTrainingHome::OpenSearch() {
    m_searchParam.InitForTraining();
    if (CSearchScene* search = CSearchScene::create(&m_searchParam))
        CCDirector::sharedDirector()->pushScene(SceneHolding(search));
}

void CTrainingHome::OpenUnit(CTrainingInfo* record, bool replace) {
    if (!record)
        return;
    m_replaceOnOpen = replace;
    // A record from a list page lacks its detail; it is read once, and then the detail opens.
    if (!record->detailRead) {
        RequestUnitDetail(record);
        return;
    }
    vqTrainingScreens& screens = vqTrainingScreens::Get();
    CCScene* detail = screens.detailScene ? screens.detailScene(record, &m_types) : nullptr;
    if (!detail) {
        vqAppEntryFactories::TellNotInThisVersion(record->name);
        return;
    }
    if (replace)
        CCDirector::sharedDirector()->replaceScene(detail);
    else
        CCDirector::sharedDirector()->pushScene(detail);
    if (record->IsVisitor())
        TrainingLog(2, record->id, 0, 0, 0);
}

void CTrainingHome::RequestUnitDetail(CTrainingInfo* record) {
    CVQHttpClient* client = vqApp::GetApiClient();
    const std::string url = "/around/unit_detail?id=" + std::to_string(record->id);
    void* id = reinterpret_cast<void*>(static_cast<intptr_t>(record->id));
    if (client && client->Request(url.c_str(), this, httpresponse_selector(CTrainingHome::OnUnitDetailReply), id))
        GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
}

void CTrainingHome::OnUnitDetailReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true);
    GetDialogServices().HideWaitingBox();
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    // The reply names the record by id: the cache shares one record per institution.
    CTrainingInfo* record =
        CTrainingRecList::FindCachedTrainingInfo(static_cast<int>(reinterpret_cast<intptr_t>(userData)));
    if (!data || !record || !record->InitFromJson(data))
        return;
    record->detailRead = true;
    ++record->changeCounter;
    OpenUnit(record, m_replaceOnOpen);
}
