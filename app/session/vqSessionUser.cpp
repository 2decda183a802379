/*
 * Answers the controls' questions about the signed-in user from the application object, the
 * session's zone list and the optional course and friend lists. Answers about zones and schools
 * first require a signed-in user, so a zone list that is still filled gives nothing without one;
 * areas, courses and friends are not tied to that test. Reading member ids is the one call that
 * answers later, through a MembersReply that keeps the zone and the asker alive until then.
 */
#include "app/session/vqSessionUser.h"

#include "app/AppDelegateBase.h"
#include "app/public/CAreaInfo.h"
#include "app/catalogue/vqCourseInfo.h"
#include "app/friends/vqFriends.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CGroupUserInfo.h"
#include "app/zones/vqZoneList.h"

namespace {

// The m_nModeForm value by which GetClassZones picks the classes out of the zone list.
constexpr int kClassForm = 201;

// Carries one members read from the zone back to the asker. It holds itself until the zone answers, since
// the zone's completion calls back only a target that someone besides the completion holds.
class MembersReply : public cocos2d::CCObject {
public:
    // Zone and target must not be null, as both are retained at once. The destructor gives both
    // references back.
    MembersReply(CGroupInfo* zone, cocos2d::CCObject* target, SEL_vqZoneMembers answer, void* userData)
        : m_zone(zone), m_target(target), m_answer(answer), m_userData(userData) {
        m_zone->retain();
        m_target->retain();
    }
    ~MembersReply() override {
        m_zone->release();
        m_target->release();
    }
    // Any result but 0 is passed on as a failure with an empty id list, so the asker hears of a
    // failed read too.
    void OnRead(int result, int /*userData*/) {
        std::vector<int> ids;
        if (result == 0) {
            for (const CGroupUserInfo* member : m_zone->Members())
                ids.push_back(member->m_nUserId);
        }
        // One of the references is this object's own. A count of 2 means someone else still wants
        // the target, so it is called; a count of 1 means all others have let go, and the answer
        // is dropped.
        if (m_target->retainCount() > 1)
            (m_target->*m_answer)(result == 0, ids, m_userData);
        // Ends the object's hold on itself and, through the destructor, its hold on zone and
        // target. No member may be used after it.
        release();
    }

private:
    CGroupInfo* m_zone;
    cocos2d::CCObject* m_target;
    SEL_vqZoneMembers m_answer;
    void* m_userData;
};

// Null when there is no application object or it has no user; the methods below turn that into
// their empty answer.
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

int vqSessionUser::GetUserRole() {
    CUserLoginInfo* user = SignedInUser();
    return user ? user->m_nUserRole : 0;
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

std::vector<vqSessionUserServices::ClassZone> vqSessionUser::GetZones() {
    std::vector<ClassZone> zones;
    if (!SignedInUser())
        return zones;
    for (const CGroupInfo* zone : m_zones.Zones())
        zones.push_back({zone->m_nZoneId, zone->m_strZoneName});
    return zones;
}

// Nobody signed in gives -1 here, not the 0 that the other number getters return.
int vqSessionUser::GetFirstPowerZone(int appId) {
    return SignedInUser() ? GetSessionDataServices().GetFirstPowerZone(appId, false) : -1;
}

bool vqSessionUser::GetArea(int areaId, AreaRecord* out) {
    CAreaInfo* area = GetSessionDataServices().GetArea(areaId);
    if (!area)
        return false;
    *out = {area->m_nId, area->m_strName, area->m_nLevel, area->GetProvinceId(), area->GetCityId()};
    return true;
}

int vqSessionUser::GetCurrentSchoolId() {
    return SignedInUser() ? m_zones.GetSchoolId() : 0;
}

int vqSessionUser::GetSchoolStageMask() {
    return SignedInUser() ? m_zones.SchoolStageMask() : 0;
}

std::vector<vqSessionUserServices::Course> vqSessionUser::GetCoursesOfStage(int stage) {
    std::vector<Course> courses;
    std::vector<const vqCourseItem*> items;
    // Without a catalogue, items stays empty and so does the result.
    if (m_courses)
        m_courses->GetCoursesOfStage(stage, &items);
    for (const vqCourseItem* item : items)
        courses.push_back({item->id, item->name});
    return courses;
}

// True promises an answer through the target's callback. False means no read was started, and the
// target gets no call from here.
bool vqSessionUser::ReadZoneMemberIds(int zoneId, cocos2d::CCObject* target, SEL_vqZoneMembers answer,
                                      void* userData) {
    CGroupInfo* zone = SignedInUser() ? m_zones.FindZone(zoneId) : nullptr;
    if (!zone || !target || !answer)
        return false;
    auto* reply = new MembersReply(zone, target, answer, userData);
    // Once the read has started, the reply belongs to itself and may be gone at any time, so it is
    // not used again.
    if (zone->ReadMembers(reply, (SEL_vqCallBack)(&MembersReply::OnRead), 0, 0, false, false))
        return true;
    // Nothing will complete, so the reply's own reference is dropped here, which also releases
    // zone and target.
    reply->release();
    return false;
}

// Works from the cache alone and starts no read. The names are display names, whereas the zone
// lists above use the stored zone name.
bool vqSessionUser::GetZoneMembers(int zoneId, std::vector<ZoneMember>* out) {
    CGroupInfo* zone = SignedInUser() ? m_zones.FindZone(zoneId) : nullptr;
    if (!zone || !out || !zone->LoadMembersFromCache())
        return false;
    // Cleared only after the load has succeeded, so a false result leaves the caller's list as it
    // was.
    out->clear();
    for (const CGroupUserInfo* member : zone->Members())
        out->push_back({member->m_nUserId, member->m_nEduRole, member->GetDisplayName()});
    return true;
}

bool vqSessionUser::IsFriendRelMode201(int userId) {
    return m_friends && m_friends->IsFriendRelMode201(userId);
}
