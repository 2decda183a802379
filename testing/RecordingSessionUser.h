/*
 * Answers questions about the user from fields, while reads of zone member ids queue up until the
 * test answers them, oldest first. Each queued read owns one reference to its target, given back
 * either when it is answered or when this object is destroyed. GetZoneMembers is separate from
 * that queue and reads its own map at once.
 */
#pragma once

#include "engine/core/CCObject.h"
#include "testing/ScopedService.h"
#include "ui/common/vqSessionUserServices.h"

#include <map>
#include <set>
#include <vector>

namespace vqtest {

// Stands in for the signed-in user: type, id and classes set by the test.
class RecordingSessionUser : public vqSessionUserServices {
public:
    int GetUserType() override { return userType; }
    int GetUserId() override { return userId; }
    int GetUserRole() override { return userRole; }
    std::vector<ClassZone> GetClassZones() override { return classes; }
    std::vector<ClassZone> GetZones() override { return zones; }
    int GetFirstPowerZone(int) override { return firstPowerZone; }
    bool GetArea(int areaId, AreaRecord* out) override {
        for (const AreaRecord& area : areas)
            if (area.id == areaId) {
                *out = area;
                return true;
            }
        return false;
    }
    int GetCurrentSchoolId() override { return schoolId; }
    int GetSchoolStageMask() override { return stageMask; }
    std::vector<Course> GetCoursesOfStage(int stage) override {
        // A stage without an entry gives an empty list.
        auto it = coursesByStage.find(stage);
        return it == coursesByStage.end() ? std::vector<Course>() : it->second;
    }
    bool IsFriendRelMode201(int userId) override { return classFriends.count(userId) > 0; }
    // Members reads wait, holding their target, until the test answers them.
    struct MembersRead {
        int zoneId;
        cocos2d::CCObject* target;
        SEL_vqZoneMembers answer;
        void* userData;
    };
    bool ReadZoneMemberIds(int zoneId, cocos2d::CCObject* target, SEL_vqZoneMembers answer,
                           void* userData) override {
        // Keeps the target alive while the read waits, so it must not be null. Each retain here is
        // matched by one release in AnswerMembers or the destructor.
        target->retain();
        reads.push_back({zoneId, target, answer, userData});
        return true;
    }
    // Answers the oldest read, as the real read does only while someone besides it holds the target.
    void AnswerMembers(bool ok, const std::vector<int>& ids) {
        // Needs at least one waiting read. The read is copied and removed before the callback
        // runs, because the callback may start another read, and that could move the vector's
        // elements.
        MembersRead read = reads.front();
        reads.erase(reads.begin());
        // A count of 1 means only this read still holds the target, so the callback is skipped and
        // the release below destroys it. With a count of 2 or more the callback runs.
        if (read.target->retainCount() > 1)
            (read.target->*read.answer)(ok, ids, read.userData);
        read.target->release();
    }
    // The loaded members of a zone, as the test set them.
    bool GetZoneMembers(int zoneId, std::vector<ZoneMember>* out) override {
        auto found = members.find(zoneId);
        if (found == members.end())
            return false;
        *out = found->second;
        return true;
    }
    ~RecordingSessionUser() override {
        // Reads left unanswered give back their reference without calling anyone.
        for (MembersRead& read : reads)
            read.target->release();
    }

    int userType = 0;
    int userId = 0;
    int userRole = 0;
    std::vector<ClassZone> classes;
    std::vector<ClassZone> zones;
    int firstPowerZone = -1;
    std::vector<AreaRecord> areas;
    int schoolId = 0;
    int stageMask = 0;
    std::map<int, std::vector<Course>> coursesByStage;
    std::set<int> classFriends;
    std::vector<MembersRead> reads;
    std::map<int, std::vector<ZoneMember>> members;

private:
    ScopedService<vqSessionUserServices> registration_{this};
};

}  // namespace vqtest
