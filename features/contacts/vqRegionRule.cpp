#include "features/contacts/vqRegionRule.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqSessionDataServices.h"

namespace {

constexpr int kPupilRole = 1;
constexpr int kParentRole = 2;
constexpr int kClassZoneForm = 201;
constexpr int kParentZoneForm = 302;

}  // namespace

bool vqIsAddFriendHidden() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    const int role = user ? user->m_nUserRole : 0;
    const int province = vqApp::GetRegionRuleProvince();
    return (role == kPupilRole && GetSessionDataServices().HasZoneIn(kClassZoneForm, province)) ||
           (role == kParentRole && GetSessionDataServices().HasZoneIn(kParentZoneForm, province));
}
