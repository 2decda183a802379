#include "app/public/vqBannerInfo.h"
#include "app/catalogue/vqCourseInfo.h"
#include "app/friends/CFriendQueryBegInfo.h"
#include "app/public/CFriendUserInfo.h"
#include "app/friends/vqFriends.h"
#include "app/names/vqDisplayNames.h"
#include "app/switches/vqClientSwitches.h"
#include "app/userlists/vqUserLists.h"
#include "app/zones/vqZoneList.h"
#include "runtime/vqNameServices.h"
#include "testing/LoginSessionStores.h"
#include "testing/RecordingUserList.h"
#include "tests/e2e/DemoSessionFixture.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A list of ids waiting for its names.
class NameList : public cocos2d::CCObject {
public:
    void onNames(int value) { values.push_back(value); }
    std::vector<int> values;
};

// The program's session stores and name services over a signed-in pupil, with a user database that keeps
// what it is given.
class DemoPlatformNames : public vqtest::DemoPlatformSession {
protected:
    void SetUp() override {
        DemoPlatformSession::SetUp();
        installTextTables(R"json({"RscStrings":{"btntxt_common_grade3":"Grade 3"}})json");
    }

    vqtest::RecordingUserList database;
    vqtest::ScopedService<vqUserDatabaseServices> databaseRegistered{database};
    vqtest::LoginSessionStores stores;
};

// A pupil signs in: the names of classmates and of the class come in one batch each, the friends are the
// class and the pupil's parent, a classmate's friend request waits, the comment methods, banners and app
// options are kept for the pupil, and the course catalogue arrives in its two steps.
TEST_F(DemoPlatformNames, APupilLoadsNamesFriendsAndCachedListsThroughTheClient) {
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    database.storeTime = std::time(nullptr);
    vqNameServices& names = GetNameServices();

    auto* list = new NameList();
    ASSERT_TRUE(names.FetchNamesForList({2002, 2003, 3}, false, list, listnames_selector(NameList::onNames)));
    ASSERT_TRUE(harness.stepUntil([&] { return list->values.size() > 1 && list->values.back() == 0; }));
    EXPECT_EQ(list->values.front(), -1);
    list->release();
    EXPECT_EQ(names.GetDisplayName(2002, false, true, nullptr), "Ben Pupil");
    EXPECT_EQ(names.GetDisplayName(2001, false, true, nullptr), "Ada Pupil") << "the own name";
    EXPECT_EQ(names.GetDisplayName(3, false, true, nullptr), "Grade 3");
    bool stale = true;
    names.GetDisplayName(2003, false, false, &stale);
    EXPECT_FALSE(stale);
    names.FetchIdInfo(601, true, nullptr, nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !database.storedGroupIds.empty(); }));
    EXPECT_EQ(names.GetDisplayName(601, true, true, nullptr), "Primary 3, Class 1");

    stores->ReadFriendList();
    vqFriends& friends = stores->Friends();
    ASSERT_TRUE(harness.stepUntil([&] { return !friends.Friends().empty(); }));
    // The pupil's parent is an ordinary friend: relation 1001 would list the parent as customer service.
    ASSERT_NE(friends.FindFriend(3001), nullptr) << "the pupil's parent";
    EXPECT_EQ(friends.FindFriendRelMode1001(), nullptr);
    EXPECT_EQ(friends.GetFriendClassId(2002), 601);
    EXPECT_EQ(friends.FindFriend(2001), nullptr);
    for (size_t i = 1; i < friends.Friends().size(); ++i)
        EXPECT_LE(friends.Friends()[i - 1]->m_strInitials.substr(0, 1), friends.Friends()[i]->m_strInitials.substr(0, 1));

    struct Screen : cocos2d::CCObject {
        void onRequests(int result, int) { results.push_back(result); }
        std::vector<int> results;
    } screen;
    ASSERT_TRUE(friends.ReadFriendRequests(&screen, (SEL_vqCallBack)(&Screen::onRequests)));
    ASSERT_TRUE(harness.stepUntil([&] { return !screen.results.empty(); }));
    EXPECT_EQ(screen.results[0], 0);
    ASSERT_NE(friends.FindFriendRequest(1), nullptr);
    EXPECT_EQ(friends.FindFriendRequest(1)->m_nUserId, 2002);

    vqUserLists& lists = stores->Lists();
    ASSERT_TRUE(lists.LoadCommentConfig(true));
    ASSERT_TRUE(harness.stepUntil([&] { return !lists.GetCommentCountUrl(11).empty(); }));
    EXPECT_EQ(lists.GetCommentCountUrl(11), platform.baseUrl() + "/gecomment/count.ashx");

    // Reading the zones asks for the banners of the pupil's school.
    stores->ReadZoneList();
    ASSERT_TRUE(harness.stepUntil([&] { return !stores->Zones().Zones().empty(); }));
    ASSERT_TRUE(harness.stepUntil([&] { return lists.GetMainBannerGroup() != nullptr; }));
    const std::vector<vqBannerItem>& items = lists.GetMainBannerGroup()->items;
    // The pupil's school has no area in the zone list, so only the school's own banner is published for it.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].schoolId, 501);
    EXPECT_EQ(items[0].linkUrl, platform.baseUrl() + "/rest/dl/school-logo");
    EXPECT_EQ(items[0].image, platform.baseUrl() + "/rest/dl/school-banner");
    EXPECT_TRUE(std::filesystem::exists(app.GetUserShareDir() + "bannerlist.json"));

    ASSERT_TRUE(lists.RequestAppOptions());
    ASSERT_TRUE(harness.stepUntil([&] { return stores->Switches().IsRankListEnabled(); }));
    ASSERT_TRUE(harness.stepUntil([&] { return stores->Switches().LongVideoSeconds() == 300; }));
    EXPECT_EQ(stores->Names().GetCacheAgeLimit(), 86400) << "the server's name-cache age";

    stores->LoadCourseInfo();
    ASSERT_TRUE(harness.stepUntil([&] { return stores->Courses().Version() == 4; }));
    EXPECT_EQ(stores->Courses().GetCourseName(10002), "Mathematics");
}

}  // namespace
