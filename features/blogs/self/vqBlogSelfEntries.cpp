/*
 * Works out whose blogs the own page offers and with which class, school and area ids. A query
 * with a filter gives exactly one entry; otherwise the signed-in user's role decides between a
 * pupil's own entry, a parent's children, and the user placed among his children. Everything is
 * read from the session data on each call and nothing is kept here. KeepAreaLevels is a separate
 * step that Build does not take.
 */
#include "features/blogs/self/vqBlogSelfEntries.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CSchoolInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "features/blogs/records/CBlogParam.h"

#include <algorithm>

namespace {

constexpr int kPupilRole = 1;
constexpr int kParentRole = 2;
constexpr int kClassForm = 201;
constexpr int kParentsForm = 302;
constexpr int kSchoolForm = 103;
constexpr int kMunicipalities[] = {32, 33, 110000, 120000, 310000, 500000};

void TakeArea(const CGroupInfo& zone, vqBlogSelfEntry* entry) {
    entry->county = zone.m_nCounty;
    entry->city = zone.m_nCity;
    entry->province = zone.m_nProvince;
}

std::vector<CFriendUserInfo*> Children() {
    std::vector<CFriendUserInfo*> children;
    for (CFriendUserInfo* friendInfo : GetSessionDataServices().GetFriendList()) {
        if (friendInfo && friendInfo->m_nRelMode == CFriendUserInfo::kRelModeClass)
            children.push_back(friendInfo);
    }
    return children;
}

// A child by the parents group of its class; without that group, none for a parent's page, else the
// child alone.
bool ChildEntry(const CFriendUserInfo& child, bool needsZone, vqBlogSelfEntry* entry) {
    // A group of any other form counts as no parents group, so its school and area are not used.
    CGroupInfo* zone =
        child.m_nClassId != 0 ? GetSessionDataServices().FindSubZoneByParent(child.m_nClassId) : nullptr;
    if (zone && zone->m_nModeForm != kParentsForm)
        zone = nullptr;
    if (!zone && needsZone)
        return false;
    // Without a group the school and area stay 0 and only the user and his class, if he has one,
    // are filled in.
    entry->user_id = child.m_nUserId;
    if (child.m_nClassId != 0)
        entry->class_ids.push_back(child.m_nClassId);
    if (zone) {
        entry->school_id = zone->m_nSchoolId;
        TakeArea(*zone, entry);
    }
    return true;
}

}  // namespace

std::vector<vqBlogSelfEntry> vqBlogSelfEntries::Build(const CBlogParam* param, int* ownIndex) {
    *ownIndex = -1;
    std::vector<vqBlogSelfEntry> entries;
    if (param && param->HasFilter()) {
        vqBlogSelfEntry entry;
        entry.user_id = param->user_id;
        entry.school_id = param->school_id;
        entry.county = param->county;
        entry.city = param->city;
        entry.province = param->province;
        entry.class_ids = param->class_id;
        entries.push_back(entry);
        return entries;
    }
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (!user)
        return entries;
    if (user->m_nUserRole == kPupilRole) {
        entries.push_back(PupilEntry(user->m_nUserID));
        return entries;
    }
    const std::vector<CFriendUserInfo*> children = Children();
    const bool parent = user->m_nUserRole == kParentRole;
    // With five children half is 2: two children, the user at index 2, then the other three. With
    // one child half is 0 and the user comes first. For a parent the value equals the size, which
    // the loop never reaches.
    const size_t half = parent ? children.size() : children.size() / 2;
    for (size_t i = 0; i < children.size(); ++i) {
        if (i == half && !parent) {
            *ownIndex = static_cast<int>(entries.size());
            entries.push_back(OwnEntry(user->m_nUserID));
        }
        vqBlogSelfEntry entry;
        if (ChildEntry(*children[i], parent, &entry))
            entries.push_back(entry);
    }
    // Reached only without children, since otherwise half is below their number and the loop has
    // placed the user already. The index is then 0.
    if (!parent && *ownIndex < 0) {
        *ownIndex = static_cast<int>(entries.size());
        entries.push_back(OwnEntry(user->m_nUserID));
    }
    return entries;
}

vqBlogSelfEntry vqBlogSelfEntries::PupilEntry(int userId) {
    vqBlogSelfEntry entry;
    entry.user_id = userId;
    // The first class zone settles everything: its id is the only class and its parent zone is the
    // school.
    const std::vector<CGroupInfo*> zones = GetSessionDataServices().GetZoneList();
    for (CGroupInfo* zone : zones) {
        if (zone && zone->m_nModeForm == kClassForm) {
            entry.class_ids.push_back(zone->m_nZoneId);
            entry.school_id = zone->m_nParentZoneId;
            TakeArea(*zone, &entry);
            return entry;
        }
    }
    // A pupil without a class zone still gets an area, that of his last zone, but neither school
    // nor class.
    if (!zones.empty() && zones.back())
        TakeArea(*zones.back(), &entry);
    return entry;
}

vqBlogSelfEntry vqBlogSelfEntries::OwnEntry(int userId) {
    vqBlogSelfEntry entry;
    entry.user_id = userId;
    CGroupInfo* lastSchoolForm = nullptr;
    // Unlike a pupil's entry this one gathers every class zone, so the whole list is walked; of
    // several school zones the last one stays.
    for (CGroupInfo* zone : GetSessionDataServices().GetZoneList()) {
        if (zone && zone->m_nModeForm == kClassForm)
            entry.class_ids.push_back(zone->m_nZoneId);
        if (zone && zone->m_nModeForm == kSchoolForm)
            lastSchoolForm = zone;
    }
    if (CSchoolInfo* school = GetSessionDataServices().GetSchoolRecord()) {
        entry.school_id = school->m_nZoneId;
        // The school record outranks the zones. The fallback zone supplies the area alone and
        // leaves school_id at 0.
        TakeArea(*school, &entry);
    } else if (lastSchoolForm) {
        TakeArea(*lastSchoolForm, &entry);
    }
    return entry;
}

// With a non-zero province at most one of city and province is left: an area whose GetProvinceId
// gives 310000 keeps its province and loses its city. An entry without a province is left
// untouched.
void vqBlogSelfEntries::KeepAreaLevels(vqBlogSelfEntry* entry) {
    if (entry->province == 0)
        return;
    CAreaInfo* area = GetSessionDataServices().GetArea(entry->province);
    const int provinceId = area ? area->GetProvinceId() : 0;
    const bool municipality = std::find(std::begin(kMunicipalities), std::end(kMunicipalities), provinceId) !=
                              std::end(kMunicipalities);
    // An area the tree does not know keeps its province.
    if (!area || municipality)
        entry->city = 0;
    else
        entry->province = 0;
}
