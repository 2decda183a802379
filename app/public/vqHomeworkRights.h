#pragma once

// The application's face for features: what the signed-in user may do with homework, read from the
// session's zones, friends and powers. Without a session every answer is false, empty or 0.

#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"

#include <algorithm>
#include <vector>

namespace vqApp {

inline constexpr int kClassZoneForm = 201;
inline constexpr int kKind320ZoneForm = 320;

// Staff and teachers: every role but pupils (1) and parents (2).
inline bool IsTeacherRole() {
    CUserLoginInfo* user = GetLoginUserInfo();
    return user != nullptr && user->m_nUserRole != 1 && user->m_nUserRole != 2;
}

// A teacher or staff member who is in a class or holds the homework power (app 1044, or power 11).
inline bool CanSendHomework() {
    if (!IsTeacherRole())
        return false;
    vqSessionDataServices& session = GetSessionDataServices();
    for (CGroupInfo* zone : session.GetZoneList())
        if (zone != nullptr && zone->m_nModeForm == kClassZoneForm)
            return true;
    return session.HoldsAppPower(1044) || session.HoldsAppPower(11);
}

// The user belongs to a class zone or a zone of kind 320: the range of the user's own classes.
inline bool UserHasClassZones() {
    for (CGroupInfo* zone : GetSessionDataServices().GetZoneList())
        if (zone != nullptr && (zone->m_nModeForm == kClassZoneForm || zone->m_nModeForm == kKind320ZoneForm))
            return true;
    return false;
}

// The years of the primary stage of the user's school (5 or 6), from its study years; 0 without a school.
inline int GetPrimaryYears() {
    vqSessionDataServices& session = GetSessionDataServices();
    const int schoolZoneId = session.GetSchoolZoneId();
    CGroupInfo* school = schoolZoneId != 0 ? session.FindZone(schoolZoneId) : nullptr;
    if (school == nullptr)
        return 0;
    return school->m_bSixYearPrimary ? 6 : 5;
}

// The user's class zones and the parents of the user's zones of kind 320, each once.
inline void CollectMyClassIds(std::vector<int>* out) {
    auto add = [out](int id) {
        if (id != 0 && std::find(out->begin(), out->end(), id) == out->end())
            out->push_back(id);
    };
    for (CGroupInfo* zone : GetSessionDataServices().GetZoneList()) {
        if (zone == nullptr)
            continue;
        if (zone->m_nModeForm == kClassZoneForm)
            add(zone->m_nZoneId);
        else if (zone->m_nModeForm == kKind320ZoneForm)
            add(zone->m_nParentZoneId);
    }
}

// The user's children: friends whose relation mode is a class (201).
inline int GetRelMode201Count() {
    if (GetLoginUserInfo() == nullptr)
        return 0;
    int children = 0;
    for (CFriendUserInfo* friendInfo : GetSessionDataServices().GetFriendList())
        children += friendInfo != nullptr && friendInfo->m_nRelMode == CFriendUserInfo::kRelModeClass ? 1 : 0;
    return children;
}

}  // namespace vqApp
