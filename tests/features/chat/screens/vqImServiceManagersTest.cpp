#include "features/chat/vqImServiceObject.h"

#include "app/public/CGroupInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "tests/features/chat/screens/ChatScreenFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using chattest::ChatScreenFixture;

class ZoneManagers : public ChatScreenFixture {
protected:
    // A zone of that form whose members the platform answers with, read before the test asks.
    void addReadZone(int zoneId, int form, const std::string& membersJson) {
        addGroupWithMembers(zoneId, membersJson);
        CGroupInfo* zone = GetSessionDataServices().FindZone(zoneId);
        ASSERT_NE(zone, nullptr);
        ASSERT_TRUE(zone->ReadMembers(nullptr, nullptr, 0, 0, false, false));
        ASSERT_TRUE(harness.stepUntil([zone] { return zone->MembersLoaded(); }));
        zone->m_nModeForm = form;
    }
};

// Who may withdraw others' messages and mute: a class's teachers, another zone's managing staff, and the
// owner or an administrator anywhere; nobody in a zone the session does not know, whose members are not
// in, or that is a friends' group.
TEST_F(ZoneManagers, ManagingDependsOnTheZonesFormAndTheMembersRoles) {
    struct Case {
        int form;
        const char* member;
        bool manages;
    };
    const Case cases[] = {
        {201, R"({"user_id":7,"edu_role":16})", true},
        {202, R"({"user_id":7,"edu_role":32})", true},
        {302, R"({"user_id":7,"edu_role":16})", true},
        {201, R"({"user_id":7,"edu_role":64})", false},
        {201, R"({"user_id":7,"edu_role":1})", false},
        {201, R"({"user_id":7,"role":2})", true},
        {201, R"({"user_id":7,"role":4})", true},
        {201, R"({"user_id":7,"role":1})", false},
        {101, R"({"user_id":7,"edu_role":64})", true},
        {101, R"({"user_id":7,"edu_role":8192})", true},
        {101, R"({"user_id":7,"edu_role":16})", false},
        {301, R"({"user_id":7,"role":2})", false},
        {201, R"({"user_id":8,"edu_role":16})", false},
    };
    int zoneId = 700;
    for (const Case& c : cases) {
        ++zoneId;
        ASSERT_NO_FATAL_FAILURE(
            addReadZone(zoneId, c.form, std::string(R"({"result":0,"zm":[)") + c.member + "]}"));
        EXPECT_EQ(service()->managesZone(zoneId, 7), c.manages) << c.form << " " << c.member;
    }
}

TEST_F(ZoneManagers, NobodyManagesAZoneTheSessionDoesNotKnowOrWhoseMembersAreNotIn) {
    EXPECT_FALSE(service()->managesZone(999, 7));
    addGroupWithMembers(990, R"({"result":0,"zm":[{"user_id":7,"edu_role":16}]})");
    EXPECT_FALSE(service()->managesZone(990, 7));
}

}  // namespace
