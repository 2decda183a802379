/*
 * Loads a school's evaluation settings, shows them as rows and posts each change of a switch.
 * Everything goes through the one configuration object this screen owns: the reply fills it,
 * ShowConfig draws from it, and the date screen borrows it and writes new months into it. scene()
 * sets the school after create(), and the first onEnter passes it on and sends the request. Until
 * a reply has set loaded, taps on a switch or a date button only repeat that request.
 */
#include "features/evaluation/second/mode/vqNewEvaluationSetModeScene.h"

#include "app/public/vqAppClients.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/evaluation/second/common/vqNewEvaluationHelper.h"
#include "features/evaluation/second/common/vqNewEvaluationRows.h"
#include "features/evaluation/second/data/vqEvalutionConfigMgrData.h"
#include "features/evaluation/second/mode/vqNewEvaluationSetEvaDateScene.h"
#include "features/evaluation/second/vqNewEvaluationScreens.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <algorithm>

using namespace cocos2d;
using namespace vqNewEvaluationRows;

namespace {

enum Flag { kLateFlag = 1, kParentFlag = 2 };
constexpr int kParentRole = 2;
constexpr int kTeacherRole = 3;

void* AsData(int value) {
    // Event user data is a pointer, so small numbers travel inside it; intptr_t keeps the widths
    // matched, and FromData undoes the cast.
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

int FromData(void* data) {
    return static_cast<int>(reinterpret_cast<intptr_t>(data));
}

void AddMonth(std::vector<int>* months, int month) {
    // Drops repeats and months outside 1 to 12, so the same month of two years is listed once.
    if (month >= 1 && month <= 12 && std::find(months->begin(), months->end(), month) == months->end())
        months->push_back(month);
}

}  // namespace

vqNewEvaluationSetModeScene::vqNewEvaluationSetModeScene() : config(new vqEvalutionConfigMgrData()) {}

vqNewEvaluationSetModeScene::~vqNewEvaluationSetModeScene() {
    // Balances the new in the constructor. The date screen keeps a bare pointer to this object, so
    // this screen has to outlive it.
    CC_SAFE_RELEASE(config);
}

vqNewEvaluationSetModeScene* vqNewEvaluationSetModeScene::create() {
    auto* screen = new vqNewEvaluationSetModeScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqNewEvaluationSetModeScene::scene(int school) {
    if (school <= 0)
        return nullptr;
    vqNewEvaluationSetModeScene* screen = create();
    if (!screen)
        return nullptr;
    screen->schoolId = school;
    return CEasyScene::SceneHolding(screen);
}

bool vqNewEvaluationSetModeScene::init() {
    if (!CNewEvaluationBaseScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* top = Root()->FindByName("ding");
    auto* list = FindChildAs<CLCListView>(Root(), "mos");
    if (!top || !list)
        return false;
    BindPopSceneOnClick(top->FindByName("back"));
    SetText(top, "txt", GetRscString("@eva_set_eva_mode", ""));
    // The date screen loads the same layout; it keeps "rili" and drops "mos".
    if (CLCBase* calendar = Root()->FindByName("rili"))
        calendar->removeFromParent();
    const char* names[] = {"suom", "put", "jiaosb", "jiatb"};
    // The positions are fixed from here on: row 1 holds the late switch, row 2 the teachers'
    // months, row 3 the parents' months and switch.
    for (int i = 0; i < 4; ++i)
        if (!(rows[i] = list->AddRowFromTemplate(names[i], i)))
            return false;
    lateSwitch = FindChildAs<CLCCheckButton>(rows[1], "kaig");
    parentSwitch = FindChildAs<CLCCheckButton>(rows[3], "kaig");
    if (!lateSwitch || !parentSwitch)
        return false;
    for (auto [box, flag] : {std::pair{lateSwitch, kLateFlag}, std::pair{parentSwitch, kParentFlag}}) {
        box->manualCheck = true;
        box->event.SetHandler(this, event_selector(vqNewEvaluationSetModeScene::OnSwitch), AsData(flag));
    }
    parentSwitch->setVisible(false);
    for (auto [row, role] : {std::pair{rows[2], kTeacherRole}, std::pair{rows[3], kParentRole}})
        if (CLCBase* change = row->FindByName("xiug"))
            change->event.SetHandler(this, event_selector(vqNewEvaluationSetModeScene::OnModifyDates), AsData(role));
    list->listView->Reload();
    return true;
}

void vqNewEvaluationSetModeScene::onEnter() {
    // Asked before the base onEnter, which may count this entry.
    const bool first = IsFirstEnter();
    CNewEvaluationBaseScene::onEnter();
    // Coming back from the date screen needs no request: confirmed months are already in the
    // shared configuration and only have to be drawn.
    if (!first) {
        ShowConfig();
        return;
    }
    config->schoolId = schoolId;
    ShowConfig();
    RequestConfig();
}

void vqNewEvaluationSetModeScene::RequestConfig() {
    CVQHttpClient* client = vqApp::GetApiClient();
    const std::string path = "/evaluation2/Config/GetSchoolConfig?schoolid=" + std::to_string(schoolId);
    if (client && client->Request(path.c_str(), this,
                                  httpresponse_selector(vqNewEvaluationSetModeScene::OnSchoolConfigReply), nullptr))
        ShowWaiting();
}

void vqNewEvaluationSetModeScene::OnSchoolConfigReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data)
        return;
    // Filled afresh, because a repeated request would otherwise keep months that the new reply no
    // longer names. A failed reply has returned above and changes neither the settings nor loaded.
    config->parentMonths.clear();
    config->teacherMonths.clear();
    vqJson* action = data->getObject("action", false);
    config->canStuInvalid = action && action->getBool("can_stu_invalid", false);
    config->canParInvalid = action && action->getBool("can_par_invalid", false);
    config->canTecInvalid = action && action->getBool("can_tec_invalid", false);
    std::vector<vqJsonNode*>* dates = data->getArray("date");
    size_t read = 0;
    for (vqJsonNode* node : dates ? *dates : std::vector<vqJsonNode*>{}) {
        vqJson* date = ObjectOf(node);
        if (!date || read++ == kMaxDates)
            continue;
        int year = 0;
        int month = 0;
        // The year is split off and left unused, since the months apply to every year.
        vqNewEvaluationHelper::SplitVersion(date->getInt("appraise_date", 0), &year, &month);
        const int role = date->getInt("role", 0);
        if (role == kParentRole || role == kTeacherRole)
            AddMonth(role == kParentRole ? &config->parentMonths : &config->teacherMonths, month);
    }
    std::sort(config->parentMonths.begin(), config->parentMonths.end());
    std::sort(config->teacherMonths.begin(), config->teacherMonths.end());
    loaded = true;
    ShowConfig();
}

std::string vqNewEvaluationSetModeScene::MonthsText(const std::vector<int>& months) {
    std::string list;
    // The separator goes before each month but the first: {3, 9} becomes "3, 9" with the fallback
    // text, and an empty list puts an empty string into the sentence.
    for (size_t i = 0; i < months.size(); ++i)
        list += (i ? GetRscString("@btntxt_common_caesura", ", ") : std::string()) + std::to_string(months[i]);
    std::string text;
    FormatRscString(&text, "@eva_set_every_year_month", list.c_str());
    return text;
}

void vqNewEvaluationSetModeScene::ShowConfig() {
    // The switches are set from the configuration, whose flags change only after a reply.
    lateSwitch->SetChecked(config->canStuInvalid);
    parentSwitch->SetChecked(config->canParInvalid);
    SetText(rows[2], "shij", MonthsText(config->teacherMonths));
    SetText(rows[3], "shij", MonthsText(config->parentMonths));
}

CLCBase* vqNewEvaluationSetModeScene::GetRow(const char* name) const {
    for (CLCBase* row : rows)
        if (row && row->name == name)
            return row;
    return nullptr;
}

bool vqNewEvaluationSetModeScene::OnSwitch(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    // The school's flags and months are posted only as loaded; until then the tap asks for them again.
    if (!loaded) {
        RequestConfig();
        return true;
    }
    const int flag = FromData(userData);
    // The whole configuration is posted with one flag turned over: tapping the late switch while
    // canStuInvalid is false sends true there and the other values as stored. The stored flag
    // waits for OnSwitchSaved.
    config->SetConfigs(config->parentMonths, config->teacherMonths,
                       flag == kLateFlag ? !config->canStuInvalid : config->canStuInvalid,
                       flag == kParentFlag ? !config->canParInvalid : config->canParInvalid, config->canTecInvalid,
                       this, [this, flag](int status) { OnSwitchSaved(status, flag); });
    return true;
}

void vqNewEvaluationSetModeScene::OnSwitchSaved(int status, int flag) {
    if (status != 200)
        return;
    // A reference, so the assignment lands in the configuration itself. The flag captured with the
    // post tells which of the two it was.
    bool& value = flag == kLateFlag ? config->canStuInvalid : config->canParInvalid;
    value = !value;
    ShowConfig();
}

bool vqNewEvaluationSetModeScene::OnModifyDates(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    // Before loading, both month lists are empty: the date screen would start with nothing ticked,
    // and confirming there would also post an empty list for the other role.
    if (!loaded) {
        RequestConfig();
        return true;
    }
    vqNewEvaluationScreens::PushOrTell(vqNewEvaluationSetEvaDateScene::scene(config, schoolId, FromData(userData)));
    return true;
}
