#pragma once

#include "runtime/vqServiceSlot.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCObject;
}

// The answer to a zone's members read: ok false when they could not be read; the ids in the zone's order.
typedef void (cocos2d::CCObject::*SEL_vqZoneMembers)(bool ok, const std::vector<int>& ids, void* userData);

// The signed-in user as the application object knows them: account type, id and classes. The application
// registers its side at start-up; until then nobody is signed in. UI thread only.
class vqSessionUserServices {
public:
    static constexpr const char* kServiceName = "vqSessionUserServices";
    virtual ~vqSessionUserServices() = default;

    struct ClassZone {
        int id = 0;
        std::string name;
        bool operator==(const ClassZone&) const = default;
    };

    // An administrative area of the national tree: level 3 is a county.
    struct AreaRecord {
        int id = 0;
        std::string name;
        int level = 0;
        // The province and city the area lies in (0 when it is none of them).
        int provinceId = 0;
        int cityId = 0;
    };

    // A member of a zone: edu role bits 0x10 and 0x20 mark its teachers.
    struct ZoneMember {
        int userId = 0;
        int eduRole = 0;
        std::string name;
        bool operator==(const ZoneMember&) const = default;
    };

    struct Course {
        int id = 0;
        std::string name;
        bool operator==(const Course&) const = default;
    };

    // 0 without a signed-in user.
    virtual int GetUserType() { return 0; }
    virtual int GetUserId() { return 0; }
    // The user's platform role ("user_role"), 0 without a signed-in user.
    virtual int GetUserRole() { return 0; }
    // The user's classes (zones of form 201) in the order of the zone list.
    virtual std::vector<ClassZone> GetClassZones() { return {}; }
    // Every zone of the user (classes, groups, schools) in the order of the zone list.
    virtual std::vector<ClassZone> GetZones() { return {}; }
    // The first area where the user may manage the app (0 the whole country), -1 when none.
    virtual int GetFirstPowerZone(int /*appId*/) { return -1; }
    // False, out untouched, when the area is unknown.
    virtual bool GetArea(int /*areaId*/, AreaRecord* /*out*/) { return false; }
    // The user's current school zone, 0 without one.
    virtual int GetCurrentSchoolId() { return 0; }
    // The school stages of the user's schools (bits 1, 2, 4, 8, 16, 32), 0 when unknown.
    virtual int GetSchoolStageMask() { return 0; }
    // Whether the user's friend list holds that user with relation kind 201 (a class relation).
    virtual bool IsFriendRelMode201(int /*userId*/) { return false; }
    // The platform's courses of one school stage, in the catalogue's order.
    virtual std::vector<Course> GetCoursesOfStage(int /*stage*/) { return {}; }
    // Reads the members of one of the user's zones, from the cache or the server. The target is held until
    // the answer and hears nothing when only the read still holds it. False (nobody called) when the user
    // has no such zone or its members are being read already.
    virtual bool ReadZoneMemberIds(int /*zoneId*/, cocos2d::CCObject* /*target*/, SEL_vqZoneMembers /*answer*/,
                                   void* /*userData*/) {
        return false;
    }
    // The members of one of the user's zones in the zone's order, from its cache when they were not loaded
    // yet; false (out untouched) when they are not loaded, which ReadZoneMemberIds then does.
    virtual bool GetZoneMembers(int /*zoneId*/, std::vector<ZoneMember>* /*out*/) { return false; }
};

inline vqSessionUserServices& GetSessionUserServices() {
    return vqServiceSlot<vqSessionUserServices>::get();
}
