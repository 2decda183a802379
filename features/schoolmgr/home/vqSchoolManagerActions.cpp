// What the school manager home's menu entries open, and the two look-ups that decide where some of them go.
#include "features/schoolmgr/home/vqSchoolManagerScene.h"

#include "app/public/CAppInfo.h"
#include "app/public/CSchoolInfo.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqOrganizationServices.h"
#include "app/public/vqShellServices.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/classmgr/public/vqClassMgrSchoolStatistics.h"
#include "features/classmgr/public/vqClassMgrWaiting.h"
#include "features/schoolmgr/centre/vqCentralSchoolMngScene.h"
#include "features/schoolmgr/centre/vqSchoolLowLevelShowScene.h"
#include "features/schoolmgr/exit/vqExitShoolMngScene.h"
#include "features/schoolmgr/public/vqCustomGroupMngScene.h"
#include "features/schoolmgr/public/vqSchoolMgrInfo.h"
#include "features/schoolmgr/teachers/vqSchoolTeacherMngScene.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

using namespace cocos2d;

namespace {

constexpr int kLiveApp = 1068;
// The lowest version of the live app's record that gets the V2 scene.
constexpr int kLiveDesignVersion = 100;
constexpr int kLiveTab = 1;
constexpr const char* kBoardAddressSetting = "ClassBoardApi";
constexpr const char* kBoardPathSetting = "ClassBoardOwnStatusPath";
constexpr const char* kBoardPath = "/classshow/api/queryclassdeviceownstatus";
constexpr const char* kAdminPageSetting = "SchoolAdminPage";
constexpr const char* kAdminPage = "https://www.quillan.invalid";
// The token goes only into the fragment, which the browser keeps from the server.
constexpr const char* kAdminPagePath = "/admin/#/?sc1=%token%";

CVQHttpClient* ApiClient() {
    vqApiSvr* server = vqApp::GetApiSvr();
    return server ? server->GetApiSocket() : nullptr;
}

// An empty value counts as missing, so the fallback also replaces a setting that is present but
// blank.
std::string Setting(const char* key, const char* fallback) {
    vqJson* settings = vqApp::GetShareSettings();
    const char* value = settings ? settings->getChildString("setting", key, "") : "";
    return value && *value ? value : fallback;
}

// An address of a setting, https unless it names http, without a trailing slash; "" without one.
std::string SettingAddress(const char* key, const char* fallback) {
    std::string base = Setting(key, fallback);
    // An empty address goes back untouched, because CheckClassBoard takes emptiness as the sign
    // that no board server is set.
    if (base.empty())
        return base;
    vqApiSvr::DefaultToHttps(&base);
    // The paths appended by the callers begin with a slash, so one left here would be doubled.
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base;
}

int SchoolZoneOf(CSchoolInfo* school) {
    return school ? school->m_nZoneId : 0;
}

// Closes the current popup first, so that the message takes its place instead of being stacked on
// it.
void Tell(const char* text) {
    GetDialogServices().CloseCurrentPopup();
    GetDialogServices().ShowMessageBox(text, {{"@btntxt_ok", vqAnswers::kOk}});
}

}  // namespace

// Both kinds of tap, on a panel and on its button, arrive here. The centre entry takes a detour
// through OpenCentrePage; other tags go straight to openPage. kWebAdministration is the upper
// limit, so an entry with a higher tag would do nothing until this test is widened.
void vqSchoolManagerScene::OnEntry(int tag) {
    if (tag == kCentreSchools)
        OpenCentrePage();
    else if (tag >= 0 && tag <= kWebAdministration)
        openPage(tag, tag);
}

// The centre relation decides which of the centre pages the entry opens.
void vqSchoolManagerScene::OpenCentrePage() {
    vqSchoolInfo* info = m_pMgrInfo->schoolInfo;
    // There is no school info until a reply has brought it; until then the entry opens the centre
    // management page. It calls openPage and not OnEntry, which would send kCentreSchools straight
    // back here.
    if (!info)
        return openPage(kCentreSchools, kCentreSchools);
    // With a parent id of 0 the session's school record decides instead: a center value of 1 opens
    // the lower schools, 2 or more the centre and its branches, and 0 or less the centre
    // management.
    if (info->parentCenterSchoolId == 0) {
        const int center = m_pSchool ? m_pSchool->m_nCenter : 0;
        const int page = center == 1 ? kLowerSchools : center < 1 ? kCentreSchools : kCentreAndBranches;
        return openPage(page, page);
    }
    // Being a centre outranks having a parent. For a school that is no centre, a parent id of 1
    // still counts as none, while 57, say, opens the centre and its branches. onSchoolInfoReply
    // sorts schools by the same tests, so the two must change together.
    const int page = info->isCenter                       ? kLowerSchools
                     : info->parentCenterSchoolId <= 1 ? kCentreSchools
                                                       : kCentreAndBranches;
    openPage(page, page);
}

// The first four cases return at once because they push their own scene, ask a server first or
// leave through a URI. The others yield a scene that is pushed below. An index without a case and
// a scene that could not be made both end in TellNotBuilt.
void vqSchoolManagerScene::openPage(int index, int) {
    CCScene* page = nullptr;
    switch (index) {
        case kLiveLessons:
            return OpenLiveLessons();
        case kClassBoard:
            return CheckClassBoard();
        case kNewsChannel:
            return LookUpNewsChannel();
        case kWebAdministration:
            return OpenWebAdministration();
        case kTeachers:
            page = OpenTeacherList();
            break;
        case kCentreSchools:
            page = OpenCentreManagement();
            break;
        case kLowerSchools:
            page = OpenRelationSchools(SchoolZoneOf(m_pSchool), vqSchoolLowLevelShowScene::kBranchesOfCentre);
            break;
        case kCentreAndBranches:
            // Passes the parent centre's id rather than the school's own, since this mode starts
            // from the centre.
            page = OpenRelationSchools(m_pMgrInfo->schoolInfo ? m_pMgrInfo->schoolInfo->parentCenterSchoolId : 0,
                                       vqSchoolLowLevelShowScene::kCentreOfBranch);
            break;
        case kCustomGroups:
            page = vqCustomGroupMngScene::scene(vqSchoolMgrInfo::kSchoolKind, 0);
            break;
        case kOrganisation:
            page = GetOrganizationServices().CreateOrganizationHomeScene(0);
            break;
        case kRoleAuthorisation:
            page = GetOrganizationServices().CreateRoleAuthorisationScene();
            break;
        case kLoginStatistics:
            page = vqClassMgrSchoolStatistics::CreateScene();
            break;
        default:
            break;
    }
    if (!page)
        return TellNotBuilt(index);
    CCDirector::sharedDirector()->pushScene(page);
    // Recorded only once the page is pushed; onEnter reads it when the user comes back to choose
    // what to refresh.
    m_nLastPageIndex = index;
}

// Pages of this management that are not in this client yet: the user learns it from the entry's caption.
void vqSchoolManagerScene::TellNotBuilt(int tag) {
    // A page such as kLowerSchools has no panel of its own in m_entries, so the management's title
    // stands in for the caption.
    const auto entry = m_entries.find(tag);
    auto* caption = entry != m_entries.end() ? FindChildAs<CLCText>(entry->second, "Label_85") : nullptr;
    vqAppEntryFactories::TellNotInThisVersion(caption ? caption->text : GetRscString("@schoolMgr_title", ""));
}

// Hands the new page the address of m_bPageChanged, through which it can report a change. The
// pointer holds because this screen stays on the director's stack beneath the pushed page. The
// screen object travels as the scene's user object, hence the cast from there.
CCScene* vqSchoolManagerScene::OpenCentreManagement() {
    CCScene* page = vqCentralSchoolMngScene::scene();
    if (auto* entry = page ? dynamic_cast<vqCentralSchoolMngScene*>(page->getUserObject()) : nullptr)
        entry->changedFlag = &m_bPageChanged;
    return page;
}

CCScene* vqSchoolManagerScene::OpenRelationSchools(int schoolZoneId, int mode) {
    CCScene* page = vqSchoolLowLevelShowScene::scene(m_pMgrInfo, schoolZoneId, mode);
    if (auto* schools = page ? dynamic_cast<vqSchoolLowLevelShowScene*>(page->getUserObject()) : nullptr)
        schools->changedFlag = &m_bPageChanged;
    return page;
}

CCScene* vqSchoolManagerScene::OpenTeacherList() {
    CCScene* page = vqSchoolTeacherMngScene::scene(0, 0);
    if (auto* list = page ? dynamic_cast<vqSchoolTeacherMngScene*>(page->getUserObject()) : nullptr)
        list->setChangeNotice(&m_bPageChanged);
    return page;
}

// Picks the scene by the version in the app's record: 100 opens the V2 scene, while 99 or a
// missing record opens the legacy one. openPage returns right after this call, so the page index
// is recorded here, and only if a scene was made.
void vqSchoolManagerScene::OpenLiveLessons() {
    CAppInfo* app = GetShellServices().FindAppInfo(kLiveApp);
    vqAppEntry entry;
    entry.appId = kLiveApp;
    entry.entry = app && app->m_nVersion >= kLiveDesignVersion ? "vqLiveVideoV2::CreateLiveScene"
                                                               : "CreateLegacyLiveScene";
    entry.numbers = {kLiveTab};
    entry.label = GetRscString("@schoolMgr_live", "");
    if (CCScene* page = vqAppEntryFactories::CreateOrTell(entry)) {
        CCDirector::sharedDirector()->pushScene(page);
        m_nLastPageIndex = kLiveLessons;
    }
}

// Asks the board server about this school before opening anything; onClassBoardReply finishes the
// job. Taps made while a request is under way are dropped, so two replies cannot both open the
// board.
void vqSchoolManagerScene::CheckClassBoard() {
    if (m_bBoardPending)
        return;
    CVQHttpClient* client = ApiClient();
    const std::string address = SettingAddress(kBoardAddressSetting, "");
    if (!client)
        return;
    // Only the path has a built-in default. Without a configured address there is no server to
    // ask, and the user gets the same message as after a failed check.
    if (address.empty())
        return Tell(GetMsgString("@class_mgr_divavu_not_support"));
    vqJson body;
    body.setInt("schoolid", SchoolZoneOf(m_pSchool));
    body.setInt("classid", 0);
    const std::string url = address + Setting(kBoardPathSetting, kBoardPath);
    if (!client->RequestJsonBody(url.c_str(), this, httpresponse_selector(vqSchoolManagerScene::onClassBoardReply),
                                 nullptr, true, &body))
        return;
    // Set only after the request was accepted. A refused one leaves the flag false and shows no
    // waiting sign, so the next tap can try again.
    m_bBoardPending = true;
    vqClassMgrWaiting::Show();
}

void vqSchoolManagerScene::onClassBoardReply(int status, vqHttpResponse* response, void*) {
    // The flag and the waiting sign are cleared before the reply is judged, so that a failed check
    // does not lock the entry.
    m_bBoardPending = false;
    vqClassMgrWaiting::Hide();
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    // The board opens only for status 200 with a JSON body whose normalized result is 0;
    // everything else leads to the message below.
    if (reply && NormalizeReplyResult(reply) == 0) {
        GetShellServices().RunURI("vqshell://vqapp?appid=1234");
        return;
    }
    Tell(GetMsgString("@class_mgr_divavu_not_support"));
}

// Works like CheckClassBoard, with its own pending flag, and ends in onChannelIdReply. The school
// id travels in the query, so the posted form is empty.
void vqSchoolManagerScene::LookUpNewsChannel() {
    CVQHttpClient* client = ApiClient();
    if (m_bChannelPending || !client)
        return;
    const std::string path = "/edunews/getChannelIdBySchId.ashx?schid=" + std::to_string(SchoolZoneOf(m_pSchool));
    vqHttpParams none;
    if (!client->PostForm(path.c_str(), this, httpresponse_selector(vqSchoolManagerScene::onChannelIdReply),
                          reinterpret_cast<void*>(1), true, &none))
        return;
    m_bChannelPending = true;
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
}

void vqSchoolManagerScene::onChannelIdReply(int status, vqHttpResponse* response, void*) {
    m_bChannelPending = false;
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    GetDialogServices().HideWaitingBox();
    // A reply that cannot be read or reports an error ends here without a message from this
    // method; the text below is for a good reply without a usable channel.
    if (!reply || NormalizeReplyResult(reply) != 0)
        return;
    vqJsonNode* data = reply->findNode("data", false);
    // The node's kind is checked first, so a channel sent as a string counts as missing. Of the
    // numbers, 2 up to INT32_MAX are taken: 1 leads to the message, 2 opens the channel.
    const bool number = data && (data->kind == vqJsonNode::kInt || data->kind == vqJsonNode::kInt64);
    const int64_t channel = number ? data->getNumberAsInt64() : 0;
    if (channel > 1 && channel <= INT32_MAX) {
        GetShellServices().RunURI(("vqshell://campusinfo2?channelid=" + std::to_string(channel)).c_str());
        return;
    }
    const char* text = GetRscString("@schoolMgr_No_kaitongFc", "");
    // A text that begins with '@' is a key itself and is looked up in the message table instead of
    // being shown raw.
    Tell(text[0] == '@' ? GetMsgString(text) : text);
}

// SettingAddress has removed trailing slashes, so the path joins on directly. No scene is pushed,
// and m_nLastPageIndex therefore keeps its value.
void vqSchoolManagerScene::OpenWebAdministration() {
    const std::string page = SettingAddress(kAdminPageSetting, kAdminPage) + kAdminPagePath;
    GetShellServices().RunURI(page.c_str());
}

bool vqSchoolManagerScene::OnExitTapped(int event, void*, void*, void*) {
    if (event != vqEvents::kClicked)
        return true;
    if (CCScene* page = vqExitShoolMngScene::scene(nullptr))
        CCDirector::sharedDirector()->pushScene(page);
    return true;
}
