#include "app/names/vqRunningNameHost.h"

#include "app/AppDelegateBase.h"
#include "app/server/vqApiSvr.h"
#include "app/services/vqSessionDataServices.h"
#include "app/school/CSchoolInfo.h"
#include "app/session/CUserLoginInfo.h"
#include "app/zones/CGroupInfo.h"
#include "app/zones/vqZoneList.h"

#include <ctime>

namespace {

CUserLoginInfo* loggedInUser() {
    AppDelegateBase* app = GetAppDelegateBase();
    return app ? app->GetLoginUserInfo() : nullptr;
}

}  // namespace

vqNameHost MakeRunningNameHost(vqZoneList& zones) {
    vqNameHost host;
    host.apiClient = []() -> CVQHttpClient* {
        AppDelegateBase* app = GetAppDelegateBase();
        vqApiSvr* server = app ? app->GetApiSvr() : nullptr;
        return server ? server->GetApiSocket() : nullptr;
    };
    host.userId = [] {
        CUserLoginInfo* user = loggedInUser();
        return user ? user->m_nUserID : 0;
    };
    host.ownName = [] {
        CUserLoginInfo* user = loggedInUser();
        return user ? user->m_strUserName : std::string();
    };
    host.now = []() -> int64_t { return std::time(nullptr); };
    host.schoolSystemCode = [&zones] { return zones.SchoolStudyYear(); };
    host.schoolModeFlags = [&zones] {
        CSchoolInfo* school = zones.GetSchoolRecord();
        return school ? school->SchoolMode() : 0;
    };
    host.zoneDisplayName = [&zones](int zoneId, std::string* name) {
        CGroupInfo* zone = zones.FindZone(zoneId);
        if (zone)
            *name = zone->GetDisplayName();
        return zone != nullptr;
    };
    host.refreshOwnLogos = [] { GetSessionDataServices().RefreshOwnLogoImages(); };
    return host;
}
