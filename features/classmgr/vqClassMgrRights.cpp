#include "features/classmgr/vqClassMgrRights.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"

#include <vector>

namespace {

constexpr int kHomeAppId = 11;
constexpr int kClassManagementAppId = 1121;
constexpr int kSchoolManagementAppId = 1130;
constexpr int kPupilRole = 1;
constexpr int kParentRole = 2;
constexpr int kSchoolZoneForm = 103;
constexpr int kSchoolRecordForm = 101;

// The user's app powers of the home app count as managing everything; organisation powers that name
// the app or administer anything count as the app's power.
bool HasManagePower(int appId) {
    vqSessionDataServices& powers = GetSessionDataServices();
    return powers.HoldsAppPower(appId) || powers.HoldsAppPower(kHomeAppId);
}

}  // namespace

namespace vqClassMgrRights {

int GetLoginUserId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

bool IsPupilOrParentAccount() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user && (user->m_nUserRole == kPupilRole || user->m_nUserRole == kParentRole);
}

bool HasClassManagePower() {
    return HasManagePower(kClassManagementAppId);
}

bool HasSchoolManagePower() {
    return HasManagePower(kSchoolManagementAppId);
}

int GetSchoolZoneId() {
    vqSessionDataServices& session = GetSessionDataServices();
    for (int form : {kSchoolZoneForm, kSchoolRecordForm}) {
        const std::vector<CGroupInfo*> schools = session.FindZonesOfForm(form);
        if (!schools.empty() && schools.front() && schools.front()->m_nZoneId != 0)
            return schools.front()->m_nZoneId;
        // The school record stands in when the zone list names the school by its record only.
        if (form == kSchoolZoneForm && session.GetSchoolZoneId() != 0)
            return session.GetSchoolZoneId();
    }
    return 0;
}

}  // namespace vqClassMgrRights
