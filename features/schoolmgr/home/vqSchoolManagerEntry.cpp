// The entry of app 1130: the URI's "type" opens one of the management pages directly, for users the page
// is meant for; everything else opens the home, which tells a refused user why.
#include "features/schoolmgr/home/vqSchoolManagerScene.h"

#include "app/public/CSchoolInfo.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqOrganizationServices.h"
#include "app/public/vqSchoolMgrContext.h"
#include "app/public/vqSessionDataServices.h"
#include "features/classmgr/public/vqClassMgrSchoolStatistics.h"
#include "features/schoolmgr/centre/vqCentralSchoolMngScene.h"
#include "features/schoolmgr/centre/vqSchoolLowLevelShowScene.h"
#include "features/schoolmgr/teachers/vqSchoolTeacherMngScene.h"
#include "engine/core/CCScene.h"
#include "runtime/CURI.h"

#include <cerrno>
#include <cstdlib>

using namespace cocos2d;

namespace {

constexpr int kSchoolMode = 2;
constexpr int kSchoolManagerApp = 1130;

// The whole decimal value of "type"; -1 when it is absent, empty or anything else.
int TypeOf(const CURI* params) {
    const char* text = params ? params->GetParam("type", "") : "";
    if (!text || !*text)
        return -1;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return *end == '\0' && errno == 0 && value >= 0 && value <= 1000 ? static_cast<int>(value) : -1;
}

// The management pages a full administrator or a holder of the app's power may open.
bool IsAllowed() {
    return vqSchoolMgrContext::getInstance().GetAccessLevel() == 0 ||
           GetSessionDataServices().HoldsAppPower(kSchoolManagerApp);
}

// The centre relation's page the school's "center" value names.
CCScene* CentrePage() {
    CSchoolInfo* school = GetSessionDataServices().GetSchoolRecord();
    const int center = school ? school->m_nCenter : 0;
    if (center == 1)
        return vqSchoolLowLevelShowScene::scene(nullptr, school->m_nZoneId,
                                                vqSchoolLowLevelShowScene::kBranchesOfCentre);
    if (center > 1)
        return vqSchoolLowLevelShowScene::scene(nullptr, 0, vqSchoolLowLevelShowScene::kCentreOfBranch);
    return vqCentralSchoolMngScene::scene();
}

// The page of a type; null when the type names none, the user may not open it or it cannot be made.
CCScene* PageOf(int type) {
    switch (type) {
        case vqSchoolManagerScene::kOrganisation:
            return IsAllowed() ? GetOrganizationServices().CreateOrganizationHomeScene(0) : nullptr;
        case vqSchoolManagerScene::kRoleAuthorisation:
            return IsAllowed() ? GetOrganizationServices().CreateRoleAuthorisationScene() : nullptr;
        case vqSchoolManagerScene::kTeachers:
            return vqSchoolTeacherMngScene::scene(0, 0);
        case vqSchoolManagerScene::kCentreSchools:
            return CentrePage();
        case vqSchoolManagerScene::kLoginStatistics:
            return IsAllowed() ? vqClassMgrSchoolStatistics::CreateScene() : nullptr;
        default:
            // The other pages of this management are not in this client yet.
            return nullptr;
    }
}

CCScene* HomeScene() {
    vqSchoolManagerScene* home = vqSchoolManagerScene::create();
    return home ? CEasyScene::SceneHolding(home) : nullptr;
}

}  // namespace

CCScene* vqSchoolManagerScene::scene(const CURI* params) {
    if (!params)
        return HomeScene();
    vqSchoolMgrContext::getInstance().setup(kSchoolMode);
    const int type = TypeOf(params);
    CCScene* page = type >= 0 && !IsRefusedUser() ? PageOf(type) : nullptr;
    return page ? page : HomeScene();
}

CCScene* vqSchoolManagerScene::sceneForEntry(const vqAppEntry& entry) {
    return scene(entry.params);
}
