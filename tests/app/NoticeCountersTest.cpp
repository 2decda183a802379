/*
 * Runs the four notice counters against real files in a temporary home folder. The tests follow
 * one path: load a counter from the share folder, add notices, then load a second counter of the
 * same kind from that folder and compare. The second object has no memory of the first, so what it
 * shows can only have come from the file. Clears are checked in the same way, through a further
 * load. The last two tests load again into the same object, which shows that a load replaces the
 * counts in memory instead of adding to them.
 */
#include "app/counters/CClassMomentNotice.h"
#include "app/counters/CFriendlistNotice.h"
#include "app/counters/CRedFlowerNotice.h"
#include "app/counters/CShareNotice.h"
#include "base/vqJson.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

class NoticeCounters : public vqtest::TempHomeTest {
protected:
    // The path ends in a slash because the tests append bare file names to it. The folder is
    // created here, before a counter loads from it or writes to it.
    NoticeCounters() : share(home.root().string() + "/share/") { std::filesystem::create_directories(share); }
    std::string share;
};

struct ShareCounts {
    int interactions;
    int total;
};

ShareCounts countsOf(CShareNotice& counter) {
    return {counter.GetInteractionCount(), counter.GetCount()};
}

// Whatever arrives, the counts after a reload are those shown before it; an "other" notice is written but
// counted by nothing, and only the update's "other" count adds to the badge.
TEST_F(NoticeCounters, ShareNoticesCountTheSameBeforeAndAfterAReload) {
    // The rows run through one counter in this order. A record is filed under sender, source and
    // object, so the "other" row ends up as "8_7_102".
    struct Notice {
        int sender, type, source, object;
    } notices[] = {
        {7, 0, 7, 100},  // a new share
        {8, 1, 7, 100},  // a like
        {8, 1, 7, 100},  // the same like again
        {9, 1, 7, 100},  // another sender's like
        {8, 2, 7, 100},  // comments add up
        {8, 2, 7, 100},  //
        {8, 3, 7, 101},  // a reply
        {8, 5, 7, 102},  // "other"
    };
    CShareNotice counter;
    ASSERT_TRUE(counter.Load(share));
    for (const Notice& n : notices)
        ASSERT_TRUE(counter.AddNotice(n.sender, n.type, n.source, n.object));
    // One new share, two likes (the second like of sender 8 falls on the first, sender 9 has his
    // own), two comments and one reply make 6. The "other" row adds nothing.
    EXPECT_EQ(counter.GetInteractionCount(), 1 + 2 + 2 + 1);
    ShareCounts before = countsOf(counter);
    EXPECT_EQ(before.total, before.interactions);
    // This raises the badge alone: the total goes from 6 to 7 while the interactions stay at 6.
    counter.RaiseOther();
    EXPECT_EQ(counter.GetCount(), before.interactions + 1);

    CShareNotice reloaded;
    ASSERT_TRUE(reloaded.Load(share));
    EXPECT_EQ(countsOf(reloaded).interactions, before.interactions);
    vqJson file;
    ASSERT_TRUE(file.loadFromFile((share + "sharenotice.json").c_str()));
    EXPECT_EQ(file.getChildInt("other", "8_7_102", 0), 1);
    // The like of sender 8 came twice and is still stored as 1, which is why a reload does not
    // count it twice.
    EXPECT_EQ(file.getChildInt("good", "8_7_100", 0), 1);

    // Interactions and new shares are cleared by separate calls, and the badge reaches 0 only
    // after both.
    reloaded.ClearInteractions();
    reloaded.ClearNewShare();
    EXPECT_EQ(reloaded.GetCount(), 0);
    CShareNotice cleared;
    ASSERT_TRUE(cleared.Load(share));
    EXPECT_EQ(cleared.GetCount(), 0);
}

TEST_F(NoticeCounters, ClassMomentsCountPerClassAndKindAndEveryClearRewritesTheFile) {
    CClassMomentNotice counter;
    ASSERT_TRUE(counter.Load(share));
    const std::string path = share + "classmomentnotice.json";
    counter.ClearPhotos(5);
    EXPECT_TRUE(std::filesystem::exists(path)) << "a clear of a class without a record still writes";
    // Type 1 comes twice and gives the two photos, type 2 gives the video, and 3, 4 and 9 make up
    // one honour and two growth items. All six therefore appear in the total of class 5.
    for (int type : {1, 1, 2, 3, 4, 9})
        counter.AddItem(5, type);
    counter.AddItem(6, 2);

    CClassMomentNotice reloaded;
    ASSERT_TRUE(reloaded.Load(share));
    struct Case {
        // Class 7 never received an item: asking for an unknown class gives zeros.
        int classId, photos, videos, honours, growth, total;
    } cases[] = {{5, 2, 1, 1, 2, 6}, {6, 0, 1, 0, 0, 1}, {7, 0, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.classId);
        EXPECT_EQ(reloaded.GetPhotoCount(c.classId), c.photos);
        EXPECT_EQ(reloaded.GetVideoCount(c.classId), c.videos);
        EXPECT_EQ(reloaded.GetHonourCount(c.classId), c.honours);
        EXPECT_EQ(reloaded.GetGrowthCount(c.classId), c.growth);
        EXPECT_EQ(reloaded.GetClassCount(c.classId), c.total);
    }
    EXPECT_EQ(reloaded.GetCount(), 0) << "no badge of its own";
    // Class 6 holds just one video, so clearing its videos empties it; class 5 has all four kinds
    // and needs the clear of the whole class.
    reloaded.ClearVideos(6);
    reloaded.ClearClass(5);
    CClassMomentNotice cleared;
    ASSERT_TRUE(cleared.Load(share));
    EXPECT_EQ(cleared.GetClassCount(5) + cleared.GetClassCount(6), 0);
}

TEST_F(NoticeCounters, AFriendRequestReceivedTwiceIsStoredAndCountedOnce) {
    CFriendlistNotice counter;
    ASSERT_TRUE(counter.Load(share));
    int refreshes = 0;
    // The callback runs for each arrival, the repeated one included: three calls for two stored
    // requests.
    counter.onRequestAdded = [&refreshes] { ++refreshes; };
    counter.AddRequest(1, 42, 0, "hello");
    counter.AddRequest(1, 42, 0, "hello again");
    counter.AddRequest(2, 43, 3, "hi");
    EXPECT_EQ(counter.GetCount(), 2);
    EXPECT_EQ(refreshes, 3);

    CFriendlistNotice reloaded;
    ASSERT_TRUE(reloaded.Load(share));
    ASSERT_EQ(reloaded.GetCount(), 2);
    // The repeat replaces the message but keeps its place, so request 42 is still first in the
    // list.
    EXPECT_EQ(reloaded.GetRequests()[0].message, "hello again");
    EXPECT_EQ(reloaded.GetRequests()[1].labelId, 3);
    reloaded.Reset();
    CFriendlistNotice emptied;
    ASSERT_TRUE(emptied.Load(share));
    EXPECT_EQ(emptied.GetCount(), 0);
}

// A missing or broken file counts nothing; a broken one is kept beside for diagnosis, and a later load
// starts afresh instead of adding to what an earlier load read.
TEST_F(NoticeCounters, BrokenOrMissingFilesCountNothing) {
    CRedFlowerNotice flowers;
    ASSERT_TRUE(flowers.Load(share));
    EXPECT_EQ(flowers.GetCount(), 0);
    flowers.AddFlower();
    flowers.AddFlower();
    // The same object loads again and shows 2, not 4: the file's count takes the place of the one
    // in memory.
    ASSERT_TRUE(flowers.Load(share));
    EXPECT_EQ(flowers.GetCount(), 2);

    // The JSON breaks off after the colon. The load still reports success, with a count of 0.
    home.writeFile("share/redflowernotice.json", "{\"noticecnt\":");
    ASSERT_TRUE(flowers.Load(share));
    EXPECT_EQ(flowers.GetCount(), 0);
    EXPECT_TRUE(std::filesystem::exists(share + "redflowernotice.json.bad"));

    // The new share and the key "1_2_3" count one each. "x_1" is not made of three numbers, so its
    // 5 is left out; the second load must not turn 2 into 4.
    home.writeFile("share/sharenotice.json", R"({"newshare":1,"good":{"1_2_3":1,"x_1":5}})");
    CShareNotice shares;
    ASSERT_TRUE(shares.Load(share));
    ASSERT_TRUE(shares.Load(share));
    EXPECT_EQ(shares.GetInteractionCount(), 2) << "malformed keys are not counted";
}

// At a session's end each counter forgets what it counted without touching the user's file: what comes
// before the next load is written nowhere, and the user's own counts come back at his next load.
TEST_F(NoticeCounters, AForgottenCounterLeavesTheUsersFileForHisNextLoad) {
    CShareNotice shares;
    CRedFlowerNotice flowers;
    CFriendlistNotice requests;
    CClassMomentNotice moments;
    struct Case {
        const char* name;
        std::function<bool()> load;
        std::function<void()> add;
        std::function<void()> forget;
        std::function<int()> count;
    };
    // Each adder must count one more on every call. New shares, flowers and photos add up by
    // themselves, but a repeated friend request counts once, so that adder numbers its requests 1,
    // 2, 3 through its own "next".
    const std::vector<Case> cases = {
        {"shares", [&] { return shares.Load(share); }, [&] { shares.AddNotice(7, 0, 0, 0); },
         [&] { shares.Forget(); }, [&] { return shares.GetInteractionCount(); }},
        {"red flowers", [&] { return flowers.Load(share); }, [&] { flowers.AddFlower(); },
         [&] { flowers.Forget(); }, [&] { return flowers.GetCount(); }},
        {"friend requests", [&] { return requests.Load(share); },
         [&, next = 0]() mutable { requests.AddRequest(++next, 7, 0, "hi"); }, [&] { requests.Forget(); },
         [&] { return requests.GetCount(); }},
        {"class moments", [&] { return moments.Load(share); }, [&] { moments.AddItem(601, 1); },
         [&] { moments.Forget(); }, [&] { return moments.GetPhotoCount(601); }},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.load()) << c.name;
        c.add();
        c.add();
        ASSERT_EQ(c.count(), 2) << c.name;
        c.forget();
        EXPECT_EQ(c.count(), 0) << c.name;
        // Had this addition after the forgetting reached the file, the load below would show 3
        // instead of 2.
        c.add();
        ASSERT_TRUE(c.load()) << c.name;
        EXPECT_EQ(c.count(), 2) << c.name << ": the user's own count, and nothing counted after forgetting";
    }
}

}  // namespace
