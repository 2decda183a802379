/*
 * Copies ids and names out of the session's zones and contacts into plain values, so the results
 * stay usable when those objects change. Null entries are skipped, and a session without matches
 * gives an empty list.
 */
#include "features/homework/wrongbook/older/vqWrongSession.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/vqSessionDataServices.h"

namespace vqWrongSession {
namespace {

constexpr int kClassForm = 201;

}  // namespace

std::vector<vqWrongRanges::Named> Classes() {
    std::vector<vqWrongRanges::Named> classes;
    for (CGroupInfo* zone : GetSessionDataServices().FindZonesOfForm(kClassForm))
        if (zone)
            classes.push_back({zone->m_nZoneId, zone->m_strZoneName});
    return classes;
}

// The contact list holds other relations too; kRelModeClass picks the children.
std::vector<vqWrongRanges::Child> Children() {
    std::vector<vqWrongRanges::Child> children;
    for (CFriendUserInfo* contact : GetSessionDataServices().GetFriendList())
        if (contact && contact->m_nRelMode == CFriendUserInfo::kRelModeClass)
            children.push_back({contact->m_nUserId, contact->m_strUserName, contact->m_nClassId});
    return children;
}

}  // namespace vqWrongSession
