/*
 * Answers questions about the signed-in user from the login record and the session's friend and
 * zone lists. It keeps nothing between calls, so each answer reflects the session at that moment.
 * Null list entries are skipped, and the id lists keep the order of the session's list without
 * repeats.
 */
#include "features/rewards/common/vqRewardsUser.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"

#include <algorithm>

namespace {

// Equal numbers from different fields: this one is compared with a zone's m_nModeForm, the next
// with a friend's m_nRelMode.
constexpr int kClassForm = 201;
constexpr int kChildRelation = 201;

}  // namespace

int vqRewardsUser::Role() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserRole : 0;
}

int vqRewardsUser::Id() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

std::vector<int> vqRewardsUser::Children() {
    std::vector<int> ids;
    for (CFriendUserInfo* friendInfo : GetSessionDataServices().GetFriendList())
        if (friendInfo && friendInfo->m_nRelMode == kChildRelation && friendInfo->m_nUserId > 0 &&
            std::find(ids.begin(), ids.end(), friendInfo->m_nUserId) == ids.end())
            ids.push_back(friendInfo->m_nUserId);
    return ids;
}

// The first matching entry decides. If it has class -1 and a later one has 35, the answer is 0.
int vqRewardsUser::ChildClassId(int child) {
    for (CFriendUserInfo* friendInfo : GetSessionDataServices().GetFriendList())
        if (friendInfo && friendInfo->m_nRelMode == kChildRelation && friendInfo->m_nUserId == child)
            return std::max(friendInfo->m_nClassId, 0);
    return 0;
}

std::vector<int> vqRewardsUser::MyClassIds() {
    std::vector<int> ids;
    for (CGroupInfo* zone : GetSessionDataServices().GetZoneList()) {
        // A class zone 40 and a form-320 zone whose parent is 40 both give 40, and the second is
        // dropped as a repeat.
        const int id = !zone                        ? 0
                       : zone->m_nModeForm == kClassForm ? zone->m_nZoneId
                       : zone->m_nModeForm == 320        ? zone->m_nParentZoneId
                                                         : 0;
        if (id > 0 && std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    }
    return ids;
}

bool vqRewardsUser::HasForm320Zone() {
    for (CGroupInfo* zone : GetSessionDataServices().GetZoneList())
        if (zone && zone->m_nModeForm == 320)
            return true;
    return false;
}

bool vqRewardsUser::IsPupilOrParent() {
    const int role = Role();
    // Role 0 is neither, so a caller that tests for "not pupil or parent" also gets the state
    // without a user.
    return role == 1 || role == 2;
}

// One shared bit is enough: mask 6 accepts an edu role of 2 or 4, mask 0 accepts none.
std::vector<int> vqRewardsUser::ClassIdsByEduRole(int mask) {
    std::vector<int> ids;
    for (CGroupInfo* zone : GetSessionDataServices().GetZoneList())
        if (zone && zone->m_nModeForm == kClassForm && (zone->m_nEduRole & mask) != 0 &&
            std::find(ids.begin(), ids.end(), zone->m_nZoneId) == ids.end())
            ids.push_back(zone->m_nZoneId);
    return ids;
}
