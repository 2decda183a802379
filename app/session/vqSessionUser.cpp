#include "app/session/vqSessionUser.h"

#include "app/AppDelegateBase.h"
#include "app/session/CUserLoginInfo.h"
#include "app/zones/CGroupInfo.h"
#include "app/zones/vqZoneList.h"

namespace {

constexpr int kClassForm = 201;

CUserLoginInfo* SignedInUser() {
    AppDelegateBase* app = GetAppDelegateBase();
    return app ? app->GetLoginUserInfo() : nullptr;
}

}  // namespace

int vqSessionUser::GetUserType() {
    CUserLoginInfo* user = SignedInUser();
    return user ? user->m_nUserType : 0;
}

int vqSessionUser::GetUserId() {
    CUserLoginInfo* user = SignedInUser();
    return user ? user->m_nUserID : 0;
}

std::vector<vqSessionUserServices::ClassZone> vqSessionUser::GetClassZones() {
    std::vector<ClassZone> classes;
    if (!SignedInUser())
        return classes;
    for (const CGroupInfo* zone : m_zones.Zones()) {
        if (zone->m_nModeForm == kClassForm)
            classes.push_back({zone->m_nZoneId, zone->m_strZoneName});
    }
    return classes;
}
