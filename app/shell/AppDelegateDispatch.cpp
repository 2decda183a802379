// App dispatch: an app id becomes its feature's entry scene, with the login rule, the design the app's
// record selects and the URI's parameters handed over as named parameters.

#include "app/common/vqAppNameTable.h"
#include "app/public/vqHomePageActions.h"
#include "app/shell/AppDelegate.h"
#include "app/public/CAppInfo.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqHomeworkOpenedAsApp.h"
#include "app/public/vqShellServices.h"
#include "base/vqEdition.h"
#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "runtime/CURI.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"

#include <strings.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using cocos2d::CCScene;

namespace {

// A record of this version or above is of a feature's newer design.
constexpr int kNewDesignVersion = 100;
constexpr int kContactsTab = 2;
// The special teaching-resource list of app 1034.
constexpr intptr_t kRscSpecialList = 0x1200;

constexpr const char* kSpecialNames[] = {"special_area_id", "special_school_id", "special_class_id",
                                         "special_user_id", "special_item_id"};
constexpr const char* kSpecialItemUri = "special_item_uri";

// Apps that open while nobody is logged in: the partner sign-in and the teacher registration.
bool opensWithoutLogin(int appId) {
    return appId == 1014 || appId == 1056;
}

// Which parameters an entry takes.
enum class Takes { Nothing, Params, ParamsAlways };

// An app whose entry only depends on its design.
struct PlainApp {
    int appId;
    const char* newEntry;
    const char* oldEntry;  // null: one design
    Takes takes;
    std::vector<int> numbers;
};

const std::vector<PlainApp>& plainApps() {
    static const std::vector<PlainApp> apps = {
        {14, "vqMySetupHomeScene::scene", nullptr, Takes::ParamsAlways, {}},
        {1002, "vqScheduleScene::scene", "CScheduleScene::scene", Takes::Nothing, {}},
        {1005, "CNewNoticeListScene::sceneFromApp", "CNoticeListScene::scene", Takes::Params, {}},
        {1012, "CFindPasswordScene::scene", nullptr, Takes::Nothing, {3}},
        {1015, "CQRLoginConfirmScene::scene", nullptr, Takes::Params, {}},
        {1026, "NewResearchListScene::scene", "CResearchListScene::scene", Takes::Nothing, {}},
        {1030, "CFeedBackScene::scene", nullptr, Takes::Nothing, {}},
        {1031, "CSchoolManager::scene", nullptr, Takes::Nothing, {}},
        {1044, "CHomeWorkListScene::scene", nullptr, Takes::Nothing, {}},
        {1057, "vqSignInScene::scene", nullptr, Takes::Nothing, {0}},
        {1058, "CDataStat::scene", nullptr, Takes::Nothing, {}},
        {1060, "vqFlowerListScene::scene", nullptr, Takes::Nothing, {}},
        {1063, "vqQueryStuScore::scene", nullptr, Takes::Nothing, {}},
        {1065, "vqNewsHomeScene::sceneFromApp", nullptr, Takes::Params, {}},
        {1069, "CBeiKeCenter::scene", nullptr, Takes::Nothing, {}},
        {1070, "vqMySetupOrderScene::scene", nullptr, Takes::Params, {}},
        {1071, "vqOfficialDocMainScene::scene", nullptr, Takes::Nothing, {}},
        {1072, "vqReviewToolsScene::scene", nullptr, Takes::Nothing, {}},
        {1073, "vqAroundInfoScene::scene", nullptr, Takes::Nothing, {}},
        {1074, "vqScoreQueryScene::scene", nullptr, Takes::Nothing, {}},
        {1083, "CTaskList::scene", nullptr, Takes::Nothing, {}},
        {1093, "CBlogListScene::scene", nullptr, Takes::Nothing, {}},
        {1104, "vqNewsVqzoHomeScene::sceneFromApp", nullptr, Takes::Params, {}},
        {1118, "vqProfessionSpaceScene::scene", nullptr, Takes::Nothing, {}},
        {1121, "vqClassMgrScene::sceneFromApp", nullptr, Takes::Params, {}},
        {1122, "vqLotteryHomeScene::scene", nullptr, Takes::ParamsAlways, {}},
        {1130, "vqSchoolManagerScene::scene", nullptr, Takes::Params, {}},
        {1131, "vqForeignTeacherHomePageScene::scene", nullptr, Takes::Params, {}},
        {1132, "CDemoScene::scene", nullptr, Takes::Nothing, {}},
        {1133, "vqReaderHome::scene", nullptr, Takes::Params, {}},
        {1138, "vqBureauManagerScene::scene", nullptr, Takes::Params, {}},
        {1146, "vqHomeworkScene::scene", nullptr, Takes::Nothing, {0, 0}},
        {1147, "vqMySetupHomeScene::WeixinBindScene::scene", nullptr, Takes::Nothing, {}},
        {1154, "vqMallHomeScene::scene", nullptr, Takes::Nothing, {}},
        {1155, "CMoocHome::scene", nullptr, Takes::Nothing, {}},
        {1162, "CreateEvaluationHomeScene", nullptr, Takes::Nothing, {}},
        {1171, "CTeachTool::Launch", nullptr, Takes::Nothing, {}},
        {1175, "CBookListScene::sceneFromApp", nullptr, Takes::Nothing, {}},
        {1187, "CTrainingHome::scene", nullptr, Takes::Nothing, {}},
        {1209, "CBookListScene::sceneFromApp", nullptr, Takes::Nothing, {}},
        {1230, "CreateNewEvaluationHomeScene", nullptr, Takes::Nothing, {1230}},
        {1231, "CreateNewEvaluationHomeScene", nullptr, Takes::Nothing, {1231}},
        {1242, "vqVideoControlHomeScene::scene", nullptr, Takes::Nothing, {0, 0}},
        {1333, "vqReciteHomeScene::scene", nullptr, Takes::Nothing, {}},
        {1334, "VQBookReader::CBookReader::scene", nullptr, Takes::Nothing, {}},
    };
    return apps;
}

// The parent program builds neither the recitation nor the book reader, and opens the reading-blog list.
const std::vector<PlainApp>& parentApps() {
    static const std::vector<PlainApp> apps = [] {
        std::vector<PlainApp> table;
        for (const PlainApp& app : plainApps()) {
            if (app.appId != 1333 && app.appId != 1334)
                table.push_back(app);
        }
        table.push_back({1094, "CBookBlogListScene::scene", nullptr, Takes::Nothing, {}});
        return table;
    }();
    return apps;
}

const PlainApp* findPlainApp(int appId) {
    for (const PlainApp& app : vqEdition::IsParent() ? parentApps() : plainApps()) {
        if (app.appId == appId)
            return &app;
    }
    return nullptr;
}

bool equalsIgnoringCase(const char* a, const char* b) {
    return strcasecmp(a, b) == 0;
}

// A named number set just before one entry is built and removed just after.
class ScopedNumber {
public:
    ScopedNumber(const char* name, intptr_t value) : m_name(value != 0 ? name : nullptr) {
        if (m_name)
            SetGlobalParam(m_name, reinterpret_cast<void*>(value));
    }
    ~ScopedNumber() {
        if (m_name)
            RemoveGlobalParam(m_name);
    }
    ScopedNumber(const ScopedNumber&) = delete;
    ScopedNumber& operator=(const ScopedNumber&) = delete;

private:
    const char* m_name;
};

}  // namespace

// One OpenApp call: the app, its record and the URI's parameters (none under noParams).
class vqAppDispatch {
public:
    vqAppDispatch(AppDelegate& app, int appId, bool noParams, CURI* params, int* outHandled)
        : m_app(app), m_nAppId(appId), m_bNoParams(noParams || !params), m_pRawParams(params),
          m_pHandled(outHandled), m_pRecord(app.FindAppInfo(appId)) {}

    CCScene* Run();

private:
    CCScene* Dispatch();
    CCScene* OpenPlain(const PlainApp& plain);
    CCScene* OpenGroup();
    CCScene* OpenPersonPage();
    CCScene* OpenMoments();
    CCScene* OpenPartnerSignIn();
    CCScene* OpenWrongList();
    CCScene* OpenTalentShow();
    CCScene* OpenCampaigns();
    CCScene* OpenPayment();
    CCScene* OpenClassMoments();
    CCScene* OpenTeacherRegistration();
    CCScene* OpenTeachingResources();
    CCScene* OpenLiveLesson();
    CCScene* OpenBookMall();
    CCScene* AskCameraPermission();

    bool IsNewDesign() const { return m_pRecord && m_pRecord->m_nVersion >= kNewDesignVersion; }
    CURI* Params() const { return m_bNoParams ? nullptr : m_pRawParams; }
    std::string Text(const char* name) const {
        return m_bNoParams ? std::string() : m_pRawParams->GetParam(name, "");
    }
    int Number(const char* name, int fallback = 0) const {
        return m_bNoParams ? fallback : m_pRawParams->GetParamInt(name, fallback);
    }
    // "id", or the number of "subid" when "id" is 0.
    int ItemId() const {
        const int id = Number("id");
        const std::string subId = Text("subid");
        return id == 0 && !subId.empty() ? std::atoi(subId.c_str()) : id;
    }
    vqAppEntry Entry(const char* name, CURI* params = nullptr) const;
    CCScene* Build(const vqAppEntry& entry) const { return vqAppEntryFactories::CreateOrTell(entry); }
    CCScene* Build(const char* name, CURI* params = nullptr) const { return Build(Entry(name, params)); }
    // Tells the user that nobody is logged in yet; true when it did.
    bool RefuseWithoutLogin();

    AppDelegate& m_app;
    const int m_nAppId;
    const bool m_bNoParams;
    CURI* const m_pRawParams;
    int* const m_pHandled;
    CAppInfo* const m_pRecord;
};

CCScene* vqAppDispatch::Run() {
    if (!m_app.IsAppAllowed(m_nAppId))
        return nullptr;
    if (m_pHandled)
        *m_pHandled = 0;
    if (RefuseWithoutLogin())
        return nullptr;
    if (!m_bNoParams)
        m_app.CopyUriParamsToSpecial(*m_pRawParams);
    CCScene* scene = Dispatch();
    m_app.ClearSpecialParams();
    return scene;
}

bool vqAppDispatch::RefuseWithoutLogin() {
    if (opensWithoutLogin(m_nAppId) || m_app.IsLoggedIn())
        return false;
    vqDialogServices& dialogs = GetDialogServices();
    dialogs.CloseCurrentPopup();
    dialogs.ShowMessageBox(m_app.IsLoginInProgress() ? "@msg_need_loginingwait" : "@msg_need_loginfirst",
                           {{"@btntxt_ok", vqAnswers::kOk}});
    if (m_pHandled)
        *m_pHandled = 1;
    return true;
}

vqAppEntry vqAppDispatch::Entry(const char* name, CURI* params) const {
    vqAppEntry entry;
    entry.appId = m_nAppId;
    entry.entry = name;
    entry.params = params;
    entry.origin = m_app.m_uriOrigin;
    entry.label = m_pRecord && !m_pRecord->m_strName.empty() ? m_pRecord->m_strName
                                                             : vqAppNameTable::LabelOf(m_nAppId);
    return entry;
}

CCScene* vqAppDispatch::Dispatch() {
    // Only the app itself offers composing in the first-design homework list, for the rest of the run.
    if (m_nAppId == 1044)
        g_hwOpenedAsApp = true;
    if (const PlainApp* plain = findPlainApp(m_nAppId))
        return OpenPlain(*plain);
    switch (m_nAppId) {
        case 1009:
            return OpenGroup();
        case 1011:
            return OpenPersonPage();
        case 1013:
            return OpenMoments();
        case 1014:
            return OpenPartnerSignIn();
        case 1032:
            return OpenWrongList();
        case 1033:
            return OpenTalentShow();
        case 1034:
        case 1062:
            return OpenTeachingResources();
        case 1036:
            return OpenCampaigns();
        case 1048:
            return OpenPayment();
        case 1054:
            return OpenClassMoments();
        case 1056:
            return OpenTeacherRegistration();
        case 1068:
            return OpenLiveLesson();
        case 1125:
            return AskCameraPermission();
        case 1165:
            return OpenBookMall();
        case 99999:
            if (!m_bNoParams)
                m_app.RunShellTool(*m_pRawParams);
            return AppDelegate::HandledWithoutScene();
        default:
            return nullptr;
    }
}

CCScene* vqAppDispatch::OpenPlain(const PlainApp& plain) {
    const char* name = plain.oldEntry && !IsNewDesign() ? plain.oldEntry : plain.newEntry;
    CURI* params = nullptr;
    if (plain.takes == Takes::ParamsAlways)
        params = m_pRawParams;
    else if (plain.takes == Takes::Params)
        params = Params();
    // The older design of a feature with two takes no parameters.
    if (plain.oldEntry && !IsNewDesign())
        params = nullptr;
    vqAppEntry entry = Entry(name, params);
    entry.numbers = plain.numbers;
    return Build(entry);
}

CCScene* vqAppDispatch::OpenGroup() {
    m_app.SwitchHomeTab(kContactsTab);
    if (!equalsIgnoringCase(Text("action").c_str(), "add") || !m_app.GetHomeTabLayer(kContactsTab))
        return nullptr;
    vqAppEntry entry = Entry("vqFriendListScene::OpenGroup");
    entry.numbers = {Number("id"), Number("count"), Number("groupType"), Number("mode_open")};
    return Build(entry);
}

CCScene* vqAppDispatch::OpenPersonPage() {
    vqAppEntry entry = Entry("vqFriendNewPersonInfoScene::scene");
    entry.numbers = {ItemId()};
    return Build(entry);
}

CCScene* vqAppDispatch::OpenMoments() {
    vqAppEntry entry = Entry("vqMomentsScene::scene");
    entry.numbers = {Number("userid")};
    entry.text = Text("id");
    if (entry.text.empty())
        entry.text = Text("subid");
    return Build(entry);
}

CCScene* vqAppDispatch::OpenPartnerSignIn() {
    if (!equalsIgnoringCase(Text("action").c_str(), "login"))
        return nullptr;
    vqAppEntry entry = Entry("vq3tpAuthorizeScene::scene");
    entry.numbers = {Number("appid")};
    return Build(entry);
}

CCScene* vqAppDispatch::OpenWrongList() {
    ScopedNumber wrongId("wrong_id", m_bNoParams ? 0 : ItemId());
    return Build("CWrongList::scene");
}

// The talent show reads only the item of its own URI.
CCScene* vqAppDispatch::OpenTalentShow() {
    const int item = m_bNoParams ? 0 : ItemId();
    if (item == 0)
        return Build("vqNewArtShowScene::scene");
    m_app.ClearSpecialParams();
    m_app.SetSpecialParams(0, 0, 0, 0, item, nullptr);
    CCScene* scene = Build("vqNewArtShowScene::scene");
    m_app.ClearSpecialParams();
    return scene;
}

CCScene* vqAppDispatch::OpenTeachingResources() {
    if (m_nAppId == 1034) {
        ScopedNumber special("RscSpecialType", kRscSpecialList);
        ScopedNumber limit("RscLimitType", kRscSpecialList);
        return Build("vqNewRscScene::scene");
    }
    if (m_app.m_nOldRsc < 0) {
        vqJson settings;
        const std::string file = m_app.GetShareDir() + "/s.json";
        m_app.m_nOldRsc = settings.loadFromFile(file.c_str()) ? settings.getInt("old_rsc", 0) : 0;
    }
    return Build(m_app.m_nOldRsc == 0 ? "vqNewRscScene::scene" : "CRscCenterScene::scene");
}

CCScene* vqAppDispatch::OpenCampaigns() {
    if (IsNewDesign())
        return Build("vqCampaignApp::scene", Params());
    if (m_bNoParams)
        return Build("CCampaignList::scene");
    int campaign = Number("id");
    if (campaign == 0)
        campaign = Number("campaignid");
    const int work = m_pRawParams->HasParam("worksid") ? Number("worksid") : Number("subid");
    const int user = Number("uid");
    ScopedNumber campaignId("campaignid", campaign);
    ScopedNumber workId("campaignworksid", work);
    m_app.CopyUriParamsToSpecial(*m_pRawParams);
    return Build(user != 0 && work == -1 ? "CCampaign::scene" : "CCampaignList::scene");
}

CCScene* vqAppDispatch::OpenPayment() {
    const std::string order = Text("orderno");
    if (!order.empty())
        return m_app.CreatePayScene(order.c_str(), nullptr, 0, Number("bForce") != 0);
    const std::string action = Text("action");
    const int count = Number("count");
    vqAppEntry entry;
    if (equalsIgnoringCase(action.c_str(), "paygold")) {
        entry = Entry("vqMySetupGoldCoinScene::RechargeGoldCoinScene::scene");
        entry.numbers = {count, Number("autobuy") != 0 ? 1 : 0};
    } else if (equalsIgnoringCase(action.c_str(), "payvexcoin")) {
        entry = Entry("vqMySetupVqCoinScene::RechargeVqCoinScene::scene");
        entry.numbers = {count};
    } else if (equalsIgnoringCase(action.c_str(), "buy") && Number("appid") != 0) {
        entry = Entry("vqMySetupOrderDetailScene::sceneForPurchase");
        entry.numbers = {Number("appid"), Number("subid"), Number("goodsid"), count};
    } else {
        return nullptr;
    }
    return Build(entry);
}

CCScene* vqAppDispatch::OpenClassMoments() {
    vqAppEntry entry = Entry("vqClassMomentsScene::sceneFromApp");
    if (m_bNoParams) {
        entry.numbers = {0, 0, 1};
        return Build(entry);
    }
    const int classId = Number("classid");
    const int content = Number("subid");
    if (content == 0) {
        entry.numbers = {classId == 0 ? 1 : 0, classId, 1};
        return Build(entry);
    }
    ScopedNumber classParam("ClassMomentsClassID", classId);
    ScopedNumber contentParam("ClassMomentsContentID", content);
    return Build("vqClassMomentsShareScene::scene");
}

CCScene* vqAppDispatch::OpenTeacherRegistration() {
    const std::string invitation = Text("invitecode");
    if (invitation.empty())
        return nullptr;
    // The feature reads the link's values itself, each one checked.
    vqAppEntry entry = Entry("CRegisterTeacherScene::scene", Params());
    entry.numbers = {Number("national"), Number("province"), Number("city"), Number("county"), Number("school")};
    entry.text = invitation;
    return Build(entry);
}

CCScene* vqAppDispatch::OpenLiveLesson() {
    if (m_bNoParams)
        return nullptr;
    vqAppEntry entry = Entry(IsNewDesign() ? "vqLiveVideoV2::CreateLiveScene" : "CreateLegacyLiveScene");
    entry.text = Text("liveid");
    if (entry.text.empty())
        entry.text = Text("subid");
    entry.numbers = {0};
    return Build(entry);
}

CCScene* vqAppDispatch::OpenBookMall() {
    return Build("vqBookMallHomeScene::scene", IsNewDesign() ? Params() : nullptr);
}

CCScene* vqAppDispatch::AskCameraPermission() {
    m_app.GetBuiltInReturnBufs().RequestCameraPermission();
    if (m_pHandled)
        *m_pHandled = 1;
    return AppDelegate::HandledWithoutScene();
}

CCScene* AppDelegate::OpenApp(int appId, bool noParams, CURI* params, int* outHandled) {
    return vqAppDispatch(*this, appId, noParams, params, outHandled).Run();
}

CAppInfo* AppDelegate::FindAppInfo(int appId) {
    return GetShellServices().FindAppInfo(appId);
}

void AppDelegate::CopyUriParamsToSpecial(const CURI& uri) {
    SetSpecialParams(uri.GetParamInt("areaid", 0), uri.GetParamInt("schoolid", 0), uri.GetParamInt("classid", 0),
                     uri.GetParamInt("uid", 0), uri.GetParamInt("id", 0), uri.GetText().c_str());
}

void AppDelegate::SetSpecialParams(int area, int school, int classId, int user, int item, const char* uri) {
    const int values[] = {area, school, classId, user, item};
    for (size_t i = 0; i < std::size(values); ++i) {
        if (values[i] != 0)
            SetGlobalParam(kSpecialNames[i], GlobalParamInt(values[i]));
        else
            RemoveGlobalParam(kSpecialNames[i]);
    }
    if (!uri)
        return;
    m_strSpecialItemUri = uri;
    SetGlobalParam(kSpecialItemUri, const_cast<char*>(m_strSpecialItemUri.c_str()));
}

void AppDelegate::ClearSpecialParams() {
    for (const char* name : kSpecialNames)
        RemoveGlobalParam(name);
    RemoveGlobalParam(kSpecialItemUri);
}

bool AppDelegate::GetSpecialParams(int* area, int* school, int* classId, int* user, int* item, std::string* uri) {
    int* outputs[] = {area, school, classId, user, item};
    bool any = false;
    for (size_t i = 0; i < std::size(outputs); ++i) {
        if (!outputs[i])
            continue;
        *outputs[i] = static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam(kSpecialNames[i])));
        any = any || *outputs[i] != 0;
    }
    if (uri) {
        const char* text = static_cast<const char*>(GetGlobalParam(kSpecialItemUri));
        *uri = text ? text : "";
        any = any || text;
    }
    return any;
}

bool AppDelegate::RunShellTool(const CURI& uri) {
    if (!equalsIgnoringCase(uri.GetParam("func", ""), "modify_logo"))
        return false;
    if (auto* home = dynamic_cast<vqHomePageActions*>(GetHomeTabLayer(0)))
        home->OpenChangeLogoPanel();
    return true;
}
