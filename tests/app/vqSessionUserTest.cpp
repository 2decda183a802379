/*
 * Checks the view of the signed-in user that other parts ask for: id, type, zones, class zones and
 * the member ids of one zone. Zones come from a cache file loaded before the object is asked,
 * while the user is set on the test application, and without a user the answers are empty. Member
 * ids are fetched from the server, and the answer reaches a callback once the harness has run some
 * steps.
 */
#include "app/session/vqSessionUser.h"

#include "app/public/CUserLoginInfo.h"
#include "testing/TestAppBase.h"
#include "tests/app/ZoneTestFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using SessionUser = vqtest::ZoneTestFixture;
using vqtest::zone;
using Classes = std::vector<vqSessionUserServices::ClassZone>;

TEST_F(SessionUser, AnswersTheSignedInUserAndOnlyTheClassZonesOfTheList) {
    writeCache(userId, {zone(5, 103), zone(7, 201), zone(8, 202), zone(9, 201), zone(10, 101)});
    ASSERT_TRUE(zones->LoadZoneListFromCache(false));
    vqtest::TestAppBase app;
    vqSessionUser user(*zones);
    EXPECT_EQ(user.GetUserId(), 0);
    EXPECT_EQ(user.GetUserType(), 0);
    // The zone list is already loaded here, so the empty answer comes from the missing user and
    // not from missing zones.
    EXPECT_EQ(user.GetClassZones(), Classes{}) << "nobody is signed in";
    EXPECT_EQ(user.GetZones(), Classes{});

    auto* info = new CUserLoginInfo();
    info->m_nUserID = userId;
    info->m_nUserType = 3;
    app.SetLoginUserInfo(info);
    EXPECT_EQ(user.GetUserId(), userId);
    EXPECT_EQ(user.GetUserType(), 3);
    // Of the forms 103, 201, 202, 201 and 101 only the two 201 zones are classes, and they keep
    // the list's order.
    EXPECT_EQ(user.GetClassZones(), (Classes{{7, "Z7"}, {9, "Z9"}}));
    EXPECT_EQ(user.GetZones(), (Classes{{5, "Z5"}, {7, "Z7"}, {8, "Z8"}, {9, "Z9"}, {10, "Z10"}}));
}

// Hears the member ids of a zone.
class MembersCaller : public cocos2d::CCObject {
public:
    // The read calls this through a CCObject member pointer, which is why the class derives from
    // CCObject and the test casts the selector.
    void OnMembers(bool ok, const std::vector<int>& ids, void*) {
        answers.push_back(ok);
        members = ids;
    }
    std::vector<bool> answers;
    std::vector<int> members;
};

TEST_F(SessionUser, ReadsTheMemberIdsOfAZoneOfTheUserInTheZonesOrder) {
    writeCache(userId, {zone(77, 201, ",\"version\":8"), zone(78, 201, ",\"version\":8")});
    ASSERT_TRUE(zones->LoadZoneListFromCache(false));
    vqtest::TestAppBase app;
    vqSessionUser user(*zones);
    auto* caller = new MembersCaller();
    const auto answer = static_cast<SEL_vqZoneMembers>(&MembersCaller::OnMembers);
    EXPECT_FALSE(user.ReadZoneMemberIds(77, caller, answer, nullptr)) << "nobody is signed in";

    auto* info = new CUserLoginInfo();
    info->m_nUserID = userId;
    app.SetLoginUserInfo(info);
    replyAt("GET", "/rest/zone/77/all", 200,
            R"({"result":0,"zm":[{"user_id":31,"uname":"a"},{"user_id":35,"uname":"b"},{"user_id":33,"uname":"c"}]})");
    replyAt("GET", "/rest/zone/78/all", 500, "{}");
    EXPECT_FALSE(user.ReadZoneMemberIds(99, caller, answer, nullptr)) << "not a zone of the user";
    ASSERT_TRUE(user.ReadZoneMemberIds(77, caller, answer, nullptr));
    EXPECT_FALSE(user.ReadZoneMemberIds(77, caller, answer, nullptr)) << "one read at a time";
    ASSERT_TRUE(harness.stepUntil([&] { return !caller->answers.empty(); }));
    EXPECT_EQ(caller->answers, std::vector<bool>{true});
    // The ids stay in the reply's order, 31, 35, 33, and are not sorted.
    EXPECT_EQ(caller->members, (std::vector<int>{31, 35, 33}));

    // A finished read makes room for the next. The server's 500 still produces an answer, with ok
    // false, so an asker is not left waiting.
    ASSERT_TRUE(user.ReadZoneMemberIds(78, caller, answer, nullptr));
    ASSERT_TRUE(harness.stepUntil([&] { return caller->answers.size() == 2; }));
    EXPECT_FALSE(caller->answers[1]);

    // An asker that only the read still holds hears nothing.
    ASSERT_TRUE(user.ReadZoneMemberIds(78, caller, answer, nullptr));
    // This gives up the test's own reference, so the caller must not be touched from here on. The
    // steps and the wait let the reply arrive while the read is the last holder.
    caller->release();
    harness.steps(3);
    waitForEarlierReplies();
    harness.steps(3);
}

}  // namespace
