// The entry of app 1138 and what the home's entries open: the URI's "type" opens one page directly for the
// users it is meant for, everything else opens the home.
#include "features/bureaumanage/home/vqBureauManagerScene.h"

#include "app/public/CAppInfo.h"
#include "app/public/CAreaInfo.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqSchoolMgrContext.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqShellServices.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/bureaumanage/home/vqBureauChannelChoice.h"
#include "features/bureaumanage/lists/vqBureauDepartmentMngScene.h"
#include "features/bureaumanage/staff/vqBureauTeacherMngScene.h"
#include "features/schoolmgr/public/vqCustomGroupMngScene.h"
#include "features/schoolmgr/public/vqSchoolMgrHelpers.h"
#include "features/schoolmgr/public/vqSchoolMgrInfo.h"
#include "runtime/CURI.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/vqMySetupServices.h"

#include <cerrno>
#include <cstdlib>
#include <string>

using namespace cocos2d;

namespace {

constexpr int kBureauMode = 1;
constexpr int kNoticesApp = 1005;
constexpr int kLiveApp = 1068;
constexpr int kLiveDesignVersion = 100;
constexpr int kLiveTab = 1;

// The decimal value of "type"; 0 when it is absent or not a whole number.
int TypeOf(const CURI* params) {
    const char* text = params->GetParam("type", "");
    if (!text || !*text)
        return 0;
    // strtol reports an overflow only through errno, so it is cleared first, and end shows whether
    // anything follows the digits. "4" gives 4, while "4x" stops at the x and gives 0, a type
    // EntryPage has no page for, so the home opens.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // The range also lies within int, so the cast below loses nothing where long is wider.
    if (*end != '\0' || errno != 0 || value < -1000000 || value > 1000000)
        return 0;
    return static_cast<int>(value);
}

CCScene* HomeScene() {
    vqBureauManagerScene* home = vqBureauManagerScene::create();
    return home ? CEasyScene::SceneHolding(home) : nullptr;
}

// The bureau list page of a menu type for the managed area: the apps for full administrators, the child
// bureaus above county level, the area's schools when there is a managed area; null otherwise.
CCScene* ListPage(int type, CAreaInfo* area) {
    using Lists = vqBureauDepartmentMngScene;
    switch (type) {
        case vqBureauManagerScene::kAuthorisation:
            return vqSchoolMgrContext::getInstance().GetAccessLevel() == 0 ? Lists::scene(Lists::kApps) : nullptr;
        case vqBureauManagerScene::kLowerBureaus:
            // Without a managed area the child bureaus still open; only a known area at
            // kStageLevel is refused.
            return area && area->m_nLevel == Lists::kStageLevel ? nullptr : Lists::scene(Lists::kChildBureaus);
        case vqBureauManagerScene::kAreaSchools: {
            CCScene* scene = area ? Lists::scene(Lists::kAreaSchools) : nullptr;
            // The page is reached through the user object of its scene and gets its area before
            // the scene is handed on to be shown.
            if (auto* page = scene ? dynamic_cast<Lists*>(scene->getUserObject()) : nullptr)
                page->setArea(area, area->m_nLevel);
            return scene;
        }
        default:
            return nullptr;
    }
}

// The settings' editor of the managed banner; null while the settings do not offer it.
CCScene* BannerEditor() {
    return GetMySetupServices().CreateBannerEditorScene();
}

CCScene* BureauGroups() {
    return vqCustomGroupMngScene::scene(vqSchoolMgrInfo::kBureauKind, 0);
}

// The page of an entry type, for a bureau user; null where the home shows instead.
CCScene* EntryPage(int type) {
    switch (type) {
        case vqBureauManagerScene::kBannerPicture:
            return BannerEditor();
        case vqBureauManagerScene::kStaff:
            return vqBureauTeacherMngScene::scene(vqBureauTeacherMngScene::kOwnBureau, 0);
        case vqBureauManagerScene::kCustomGroups: {
            // A URI comes here without passing the menu, so the condition that keeps the groups
            // row in updateMenu is tested again: access level 0 or the power for this app.
            const bool full = vqSchoolMgrContext::getInstance().GetAccessLevel() == 0;
            return full || GetSessionDataServices().HoldsAppPower(vqBureauManagerScene::kAppId) ? BureauGroups()
                                                                                             : nullptr;
        }
        default: {
            // Holds the area while ListPage passes it to the new page; the hold ends with this
            // block.
            CCRetained<CAreaInfo> area(GetManagedArea(kBureauMode));
            return ListPage(type, area.get());
        }
    }
}

}  // namespace

// A missing URI, a user who is no bureau user and a type without a page all end at the home, whose
// onEnter then deals with a user who may not be there.
CCScene* vqBureauManagerScene::scene(const CURI* params) {
    if (!params || !IsBureauUser())
        return HomeScene();
    // EntryPage and ListPage read the access level from this shared context, so it is put into
    // bureau mode before the page is looked up.
    vqSchoolMgrContext::getInstance().setup(kBureauMode);
    CCScene* page = EntryPage(TypeOf(params));
    return page ? page : HomeScene();
}

CCScene* vqBureauManagerScene::sceneForEntry(const vqAppEntry& entry) {
    return scene(entry.params);
}

// Receives the tag of a tapped entry. The channel and live types go their own ways, one through a
// server look-up and one through another app's entry; the others go through PageScene. True means
// that the type was taken up, not that a page was pushed: it is also the answer after a message.
bool vqBureauManagerScene::openPage(int type) {
    // Numbers between the named types pass this test: 5 finds no page in PageScene and ends in the
    // message below.
    if (type < 0 || type > kCustomGroups)
        return false;
    if (type == kCampusChannel)
        return RequestChannels();
    if (type == kLiveLessons) {
        if (CCScene* page = LiveLessonsScene()) {
            m_nLastOpenedType = type;
            CCDirector::sharedDirector()->pushScene(page);
        }
        return true;
    }
    CCScene* page = PageScene(type);
    if (!page) {
        // TakeRows tagged each menu row with its type, so the row can be found again and the
        // message can name the page by the caption on it. Without such a row or caption the home's
        // own title is used.
        CLCBase* row = nullptr;
        for (int i = 0; i < m_pList->GetCellCount() && !row; ++i) {
            auto* node = dynamic_cast<CLCBase*>(m_pList->listView->GetNodeAt(i));
            row = node && node->getTag() == type ? node : nullptr;
        }
        auto* caption = FindChildAs<CLCText>(row, "Label_85");
        vqAppEntryFactories::TellNotInThisVersion(caption ? caption->text : GetRscString("@bureaMgr_title", ""));
        return true;
    }
    // Noted before the push, because onEnter reads it on the way back to decide whether the banner
    // is looked up again.
    m_nLastOpenedType = type;
    CCDirector::sharedDirector()->pushScene(page);
    return true;
}

CCScene* vqBureauManagerScene::PageScene(int type) {
    switch (type) {
        case kNotices: {
            // The entry keeps only a pointer to this empty URI, which therefore has to live until
            // Create has returned.
            CURI none;
            vqAppEntry entry;
            entry.appId = kNoticesApp;
            entry.entry = "CNewNoticeListScene::sceneFromApp";
            entry.params = &none;
            entry.label = GetRscString("@bureaMgr_notices", "");
            return vqAppEntryFactories::Create(entry);
        }
        case kBannerPicture:
            return BannerEditor();
        case kStaff:
            return vqBureauTeacherMngScene::scene(vqBureauTeacherMngScene::kOwnBureau, 0);
        case kCustomGroups:
            return BureauGroups();
        default:
            // The area tree may have come after the home was first shown.
            if (!m_pManagedArea)
                m_pManagedArea.reset(GetManagedArea(kBureauMode));
            return ListPage(type, m_pManagedArea.get());
    }
}

CCScene* vqBureauManagerScene::LiveLessonsScene() {
    CAppInfo* app = GetShellServices().FindAppInfo(kLiveApp);
    vqAppEntry entry;
    entry.appId = kLiveApp;
    // A missing app record counts as the older design: version 100 takes the new entry, while 99
    // or no record takes the legacy one.
    entry.entry = app && app->m_nVersion >= kLiveDesignVersion ? "vqLiveVideoV2::CreateLiveScene"
                                                               : "CreateLegacyLiveScene";
    entry.numbers = {kLiveTab};
    entry.label = GetRscString("@schoolMgr_live", "");
    return vqAppEntryFactories::CreateOrTell(entry);
}

// Only posts the look-up; the channel opens later, in onChannelRelation. False means that there
// was no client to ask.
bool vqBureauManagerScene::RequestChannels() {
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    if (!client)
        return false;
    // A look-up on its way answers for this tap too.
    if (m_bChannelPending)
        return true;
    vqHttpParams none;
    if (client->PostForm("/edunews/getUserChannelRelation.ashx", this,
                         httpresponse_selector(vqBureauManagerScene::onChannelRelation), reinterpret_cast<void*>(1),
                         true, &none)) {
        // Flag and waiting box go up only once a request is posted, since it is the reply's
        // handler that takes them down. Set without a request, the flag would turn every later tap
        // away.
        m_bChannelPending = true;
        GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
    }
    return true;
}

void vqBureauManagerScene::onChannelRelation(int status, vqHttpResponse* response, void*) {
    // Flag and box are cleared before the reply is judged, so an unusable reply or a missing area
    // still leaves the entry ready for another tap.
    m_bChannelPending = false;
    GetDialogServices().HideWaitingBox();
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    if (!reply || !m_pManagedArea)
        return;
    const int channel = vqBureauChannelChoice::Choose(reply, m_pManagedArea->m_nLevel);
    // An id of 42 ends the URI as channelid=42; a 0 from Choose opens nothing.
    if (channel > 0)
        GetShellServices().RunURI(("vqshell://campusinfo2?channelid=" + std::to_string(channel)).c_str());
}
