#pragma once

#include "ui/common/vqSessionUserServices.h"

class vqCourseInfo;
class vqFriends;
class vqZoneList;

// The signed-in user of the running application object and the classes of its zone list, for the
// controls that offer them. The zone list is the session's own and outlives this object.
class vqSessionUser : public vqSessionUserServices {
public:
    // courses: the platform's course catalogue and friends: the user's friend list, which outlive this object
    // too (null: none).
    explicit vqSessionUser(vqZoneList& zones, vqCourseInfo* courses = nullptr, vqFriends* friends = nullptr)
        : m_zones(zones), m_courses(courses), m_friends(friends) {}

    int GetUserType() override;
    int GetUserId() override;
    int GetUserRole() override;
    std::vector<ClassZone> GetClassZones() override;
    std::vector<ClassZone> GetZones() override;
    int GetFirstPowerZone(int appId) override;
    bool GetArea(int areaId, AreaRecord* out) override;
    int GetCurrentSchoolId() override;
    int GetSchoolStageMask() override;
    std::vector<Course> GetCoursesOfStage(int stage) override;
    bool IsFriendRelMode201(int userId) override;
    bool ReadZoneMemberIds(int zoneId, cocos2d::CCObject* target, SEL_vqZoneMembers answer,
                           void* userData) override;
    bool GetZoneMembers(int zoneId, std::vector<ZoneMember>* out) override;

private:
    vqZoneList& m_zones;
    vqCourseInfo* m_courses;
    vqFriends* m_friends;
};
