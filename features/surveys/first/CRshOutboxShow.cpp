#include "features/surveys/first/CRshOutboxShow.h"

#include "app/public/AreaName.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/surveys/first/CResearchBaseInfo.h"
#include "features/surveys/first/CRshCond.h"
#include "features/surveys/first/CRshLevels.h"
#include "features/surveys/first/CRshListScene.h"
#include "features/surveys/first/CRshStatistics.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/layers/vqTouchState.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCTable.h"
#include "ui/widgets/controls/CLCClickList.h"
#include "ui/widgets/controls/CLCTitle.h"
#include "ui/widgets/popups/CLabelSelect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>

using namespace cocos2d;

namespace {

constexpr int kListZOrder = 100;
constexpr ccColor3B kWhite = {255, 255, 255};
constexpr ccColor3B kBlack = {0, 0, 0};
constexpr ccColor3B kTeal = {3, 157, 149};
constexpr ccColor3B kMenuFill = {60, 60, 60};
constexpr int kOkCancel = CTouchClearMsg::kOk | CTouchClearMsg::kCancel;
constexpr int kOkOnly = CTouchClearMsg::kOk;
constexpr int kOkAnswer = 1000;

void* LoadData(int load) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(load));
}

CVQHttpClient* Client() {
    return vqApp::GetApiSvr() ? vqApp::GetApiSvr()->GetApiSocket() : nullptr;
}

std::unique_ptr<vqJson> Copy(vqJson* reply) {
    return std::unique_ptr<vqJson>(reply ? reply->clone() : nullptr);
}

}  // namespace

CRshOutboxShow* CRshOutboxShow::create() {
    auto* screen = new (std::nothrow) CRshOutboxShow();
    if (!screen || !screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* CRshOutboxShow::scene() {
    return SceneHolding(create());
}

CRshOutboxShow::~CRshOutboxShow() {
    vqApp::CancelRequestsOf(this);
    CC_SAFE_RELEASE(record);
    CC_SAFE_RELEASE(condition);
    CC_SAFE_RELEASE(snapshot);
    CC_SAFE_RELEASE(respondents);
}

float CRshOutboxShow::Scale() const {
    return GetScreenStateServices().GetDesignScale();
}

float CRshOutboxShow::TextSize() const {
    return 35 * Scale();
}

bool CRshOutboxShow::init() {
    auto* given = dynamic_cast<CResearchOutboxInfo*>(static_cast<CCObject*>(GetGlobalParam("ResearchInfo")));
    if (!GetGlobalParam("ForceUpdate") || !given)
        return false;
    record = given;
    record->retain();
    condition = CRshCond::create();
    snapshot = CRshCond::create();
    respondents = CCArray::create();
    condition->retain();
    snapshot->retain();
    respondents->retain();
    if (auto* placed = static_cast<CRshCond*>(GetGlobalParam("RshCond"))) {
        topLevel = false;
        condition->CopyFrom(placed);
        snapshot->CopyFrom(placed);
    }
    owner = (record->publisher != 0 && record->publisher == CResearchBaseInfo::LoginUserId()) ||
            GetSessionDataServices().GetFirstPowerZone(kAppId, false) == 0;
    buttonOrder.push_back(kMore);
    if (owner && topLevel)
        buttonOrder.push_back(kDelete);
    if (!CCommonScene::init())
        return false;
    SetTitle(GetRscString("@labeltxt_research_title", ""));
    list = CListView::create();
    if (!list || !list->InitWithViewSize(mainSize, CListView::kDirectionVertical,
                                         std::trunc(std::max(1.0f, 2 * Scale()))))
        return false;
    list->setPosition(mainPosition);
    addChild(list, kListZOrder);
    return true;
}

void CRshOutboxShow::onEnter() {
    CCommonScene::onEnter();
    SetGlobalParam("curlistview", list);
    if (built)
        return;
    built = true;
    firstLoad = true;
    LoadStatistics();
}

void CRshOutboxShow::UpdateContentRect() {
    const CCPoint origin = list->convertToWorldSpace(CCPointZero);
    g_touchArea = CCRect(origin.x, origin.y, list->getViewSize().width, list->getViewSize().height);
    g_touchAreaEnabled = true;
}

CLabelSelect* CRshOutboxShow::NewMenu() {
    menuValues.clear();
    return CLabelSelect::create();
}

void CRshOutboxShow::AddMenuItem(CLabelSelect* menu, const char* text, int value) {
    if (menu->AddLabel(text, value))
        menuValues.push_back(value);
}

int CRshOutboxShow::PickedValue(CNodeSelect* menu) const {
    const int index = menu->GetSelectedIndex();
    return index >= 0 && index < static_cast<int>(menuValues.size()) ? menuValues[static_cast<size_t>(index)]
                                                                     : kNoPick;
}

void CRshOutboxShow::LoadStatistics() {
    CVQHttpClient* client = Client();
    if (!client)
        return;
    ++load;
    failed = false;
    pending = 0;
    pendingStatistics.reset();
    pendingCounts.reset();
    vqHttpParams form;
    form.add("survey_id", record->surveyId.c_str());
    form.addInt("state", 1);
    condition->AddRequestFields(&form, "field_cond");
    if (client->PostForm(kDetailPath, this, httpresponse_selector(CRshOutboxShow::OnDetailReply),
                         LoadData(load), true, &form))
        ++pending;
    CRshCond* request = CRshCond::create();
    countAsked = CRshLevels::CountRequest(*record, condition, request);
    if (countAsked) {
        vqHttpParams countForm;
        countForm.add("survey_id", record->surveyId.c_str());
        request->AddRequestFields(&countForm, "field_cond");
        if (client->PostForm(kCountPath, this, httpresponse_selector(CRshOutboxShow::OnCountReply),
                             LoadData(load), true, &countForm))
            ++pending;
    }
    if (pending > 0)
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWhite, kBlack);
}

void CRshOutboxShow::OnDetailReply(int status, vqHttpResponse* response, void* data) {
    if (failed || data != LoadData(load))
        return;
    vqJson* reply = CheckHttpResult(status, response, 0, this, nullptr, true, 0);
    if (!reply) {
        FailLoad(nullptr);
        return;
    }
    pendingStatistics = Copy(reply);
    FinishLoad();
}

void CRshOutboxShow::OnCountReply(int status, vqHttpResponse* response, void* data) {
    if (failed || data != LoadData(load))
        return;
    if (CRshListScene::IsNoData(status, response)) {
        if (!firstLoad) {
            GetDialogServices().HideWaitingBox();
            FailLoad(GetMsgString("@msg_research_view_nodata", ""));
            return;
        }
        countAsked = false;
        FinishLoad();
        return;
    }
    vqJson* reply = CheckHttpResult(status, response, 0, this, nullptr, true, 0);
    if (!reply) {
        FailLoad(nullptr);
        return;
    }
    pendingCounts = Copy(reply);
    FinishLoad();
}

void CRshOutboxShow::FinishLoad() {
    if (--pending > 0) {
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWhite, kBlack);
        return;
    }
    GetDialogServices().HideWaitingBox();
    statistics = std::move(pendingStatistics);
    counts = countAsked ? std::move(pendingCounts) : nullptr;
    snapshot->CopyFrom(condition);
    BuildContent();
}

// The last good condition comes back with both of its documents.
void CRshOutboxShow::FailLoad(const char* message) {
    failed = true;
    pending = 0;
    pendingStatistics.reset();
    pendingCounts.reset();
    condition->CopyFrom(snapshot);
    BuildContent();
    if (message)
        ShowTouchClearMsgBox(message, kOkOnly, nullptr, nullptr, kWhite, kTeal);
}

bool CRshOutboxShow::OnConditionTapped(int id, void* p1, void* p2, void*) {
    if (id != CLCClickList::kEventRowTapped)
        return false;
    const int index = static_cast<int>(reinterpret_cast<intptr_t>(p1));
    const std::vector<CSelectCond*>& conditions = condition->GetConditions();
    CLabelSelect* menu = NewMenu();
    if (index >= 0 && index < static_cast<int>(conditions.size())) {
        tappedCondition = index;
        AddMenuItem(menu, "@labeltxt_common_all", 0);
        int value = 0;
        for (vqJson* option :
             CRshStatistics::Objects(conditions[static_cast<size_t>(index)]->question.get(), "options_body"))
            AddMenuItem(menu, option->getString("option_text", ""), ++value);
        AddMenuItem(menu, "@rsh_view_cond_del", -1);
        menu->SetHandlerRetained(this, event_selector(CRshOutboxShow::OnConditionPicked), nullptr);
    } else {
        for (size_t i = 0; i < candidates.size(); ++i) {
            const int questionId = candidates[i]->getInt("question_id", 0);
            const bool taken = std::any_of(conditions.begin(), conditions.end(),
                                           [&](const CSelectCond* c) { return c->questionId == questionId; });
            if (!taken)
                AddMenuItem(menu, QuestionLabel(candidates[i]).c_str(), static_cast<int>(i));
        }
        menu->SetHandlerRetained(this, event_selector(CRshOutboxShow::OnAddPicked), nullptr);
    }
    menu->Show(static_cast<CCNode*>(p2) ? static_cast<CCNode*>(p2) : conditionBar, kMenuFill, 255);
    return true;
}

bool CRshOutboxShow::OnConditionPicked(int id, void* p1, void*, void*) {
    auto* menu = static_cast<CNodeSelect*>(p1);
    const std::vector<CSelectCond*>& conditions = condition->GetConditions();
    if (id != CNodeSelect::kChosen || !menu || tappedCondition < 0 ||
        tappedCondition >= static_cast<int>(conditions.size()))
        return true;
    const int value = PickedValue(menu);
    if (value == kNoPick)
        return true;
    snapshot->CopyFrom(condition);
    CSelectCond* picked = conditions[static_cast<size_t>(tappedCondition)];
    if (value == -1) {
        condition->RemoveCondition(static_cast<size_t>(tappedCondition));
        BuildConditionBar();
        return true;
    }
    if (value == picked->option)
        return true;
    picked->option = value;
    LoadStatistics();
    return true;
}

bool CRshOutboxShow::OnAddPicked(int id, void* p1, void*, void*) {
    auto* menu = static_cast<CNodeSelect*>(p1);
    if (id != CNodeSelect::kChosen || !menu || condition->GetConditions().size() >= CRshCond::kMaxConditions)
        return true;
    const int index = PickedValue(menu);
    if (index < 0 || index >= static_cast<int>(candidates.size()))
        return true;
    vqJson* question = candidates[static_cast<size_t>(index)];
    CSelectCond* added = condition->AddCondition();
    added->questionIdx = question->getInt("select_idx", 0);
    added->questionId = question->getInt("question_id", 0);
    added->question = Copy(question);
    BuildConditionBar();
    return true;
}

bool CRshOutboxShow::OnAreaTableEvent(int id, void* p1, void*, void*) {
    const int index = static_cast<int>(reinterpret_cast<intptr_t>(p1));
    if (id == CLCTable::kEventPageChosen) {
        FillAreaPage(index);
        areaTable->Build();
        list->SortCells(CompareControlOrder);
        list->Relayout(0);
        return true;
    }
    if (id != CLCTable::kEventRowTapped || index < 0)
        return false;
    const bool areaRow = index < static_cast<int>(areaRows.size());
    OpenDrillDown(areaRow ? areaRows[static_cast<size_t>(index)]->getInt("area_id", 0) : 0);
    return true;
}

void CRshOutboxShow::OpenDrillDown(int areaId) {
    CRshCond* local = CRshCond::create();
    local->CopyFrom(condition);
    const CRshLevels::Next next = CRshLevels::DrillDown(record->recvRange, areaId, local);
    if (next == CRshLevels::kResultScreen) {
        OpenScreen(&CRshOutboxShow::scene, local);
        return;
    }
    respondents->removeAllObjects();
    local->detail = statistics.get();
    local->snNo = 0;
    local->users = respondents;
    local->index = 0;
    OpenScreen(next == CRshLevels::kClassList ? CResearchScreens::ClassList() : CResearchScreens::Browser(),
               local);
}

bool CRshOutboxShow::OnFillLinkTapped(int id, void*, void*, void* userData) {
    if (id != CLCText::kEventPairTapped)
        return false;
    auto* question = static_cast<vqJson*>(userData);
    condition->questionId = question->getInt("question_id", 0);
    condition->tag = question->getInt("tag", 0);
    OpenScreen(CResearchScreens::FillAnswers(), condition);
    return true;
}

void CRshOutboxShow::OpenScreen(const CResearchScreens::Factory& factory, CRshCond* cond) {
    SetGlobalParam("ResearchInfo", record);
    SetGlobalParam("RshCond", cond);
    CCScene* next = factory ? factory() : nullptr;
    RemoveGlobalParam("RshCond");
    RemoveGlobalParam("ResearchInfo");
    vqAppEntryFactories::PushOrTell(next, GetRscString("@labeltxt_research_title", ""));
}

void CRshOutboxShow::OnDeleteButton(CCObject*, int event) {
    if (event == ui::TOUCH_EVENT_ENDED && owner && topLevel)
        ShowTouchClearMsgBox(GetRscString("@rsh_delete_confirm", ""), kOkCancel, this,
                             event_selector(CRshOutboxShow::OnDeleteConfirmed), kWhite, kTeal);
}

bool CRshOutboxShow::OnDeleteConfirmed(int id, void*, void*, void*) {
    CVQHttpClient* client = Client();
    if (id != kOkAnswer || !client)
        return true;
    vqHttpParams query;
    query.add("survey_id", record->surveyId.c_str());
    const std::string url = std::string(kDeletePath) + "?" + query.toString(true);
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWhite, kBlack);
    if (!client->Request(url.c_str(), this, httpresponse_selector(CRshOutboxShow::OnDeleteReply), nullptr))
        GetDialogServices().HideWaitingBox();
    return true;
}

void CRshOutboxShow::OnDeleteReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    if (!CheckHttpResult(status, response, 0, this, nullptr, true, 0))
        return;
    record->removed = true;
    ShowTouchClearMsgBox(GetRscString("@rsh_delete_successed", ""), kOkOnly, this,
                         event_selector(CRshOutboxShow::OnDeletedClosed), kWhite, kTeal);
}

bool CRshOutboxShow::OnDeletedClosed(int, void*, void*, void*) {
    CCDirector::sharedDirector()->popScene();
    return true;
}

void CRshOutboxShow::OnMoreButton(CCObject* sender, int event) {
    if (event != ui::TOUCH_EVENT_ENDED)
        return;
    CLabelSelect* menu = NewMenu();
    AddMenuItem(menu, "@hw_show_saveas_html", kMoreHtml);
    if (counts)
        AddMenuItem(menu, "@hw_show_export_csv", kMoreCsv);
    if (GetSessionDataServices().GetFirstPowerZone(kAppId, false) >= 0)
        AddMenuItem(menu, "@hw_show_info", kMoreInfo);
    menu->SetHandlerRetained(this, event_selector(CRshOutboxShow::OnMorePicked), nullptr);
    menu->Show(static_cast<CCNode*>(sender), kMenuFill, 255);
}

bool CRshOutboxShow::OnMorePicked(int id, void* p1, void*, void*) {
    auto* menu = static_cast<CNodeSelect*>(p1);
    if (id != CNodeSelect::kChosen || !menu)
        return true;
    const int item = PickedValue(menu);
    if (item == kNoPick)
        return true;
    if (item == kMoreHtml) {
        ExportHtml();
        return true;
    }
    if (item == kMoreCsv) {
        ExportCsv();
        return true;
    }
    CVQHttpClient* client = Client();
    if (!client)
        return true;
    const std::string url = std::string(kAreaPropPath) + "?uid=" + std::to_string(record->publisher);
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWhite, kBlack);
    if (!client->Request(url.c_str(), this, httpresponse_selector(CRshOutboxShow::OnAreaPropReply), nullptr))
        GetDialogServices().HideWaitingBox();
    return true;
}

void CRshOutboxShow::OnAreaPropReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, this, nullptr, true, 0);
    vqJson* area = reply ? reply->getObject("area_prop", false) : nullptr;
    if (!area)
        return;
    std::string text;
    auto join = [&text](const std::string& part) {
        if (!part.empty())
            text += (text.empty() ? "" : " ") + part;
    };
    for (const char* key : {"province_id", "city_id", "county_id"})
        join(GetAreaName(area->getInt(key, 0)));
    join(GetNameServices().GetDisplayName(area->getInt("school_id", 0), true, false, nullptr));
    if (!text.empty())
        GetDialogServices().ShowMsgBox(text.c_str(), nullptr, kMsgBoxOk | kMsgBoxExclamationIcon, nullptr,
                                       nullptr);
}
