/*
 * Covers the daily counts of shows and clicks per zone and provider, from add() through the
 * throttled save to reading the file back, and finally through a real view and ad system. Counts
 * are held in memory under today's date, and the file is written by save(), a due flushIfDue(),
 * the object's destruction or the clearing of the system. The clock is a global that tests move
 * forward to reach the next save or the next day. A signed-in user is needed, since the file lies
 * in that user's folder.
 */
#include "app/public/vqAppFolders.h"
#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "features/ads/vqADSlot.h"
#include "features/ads/vqADSlotStatistics.h"
#include "features/ads/vqADSystem.h"
#include "features/ads/vqADViewItemInfo.h"
#include "features/ads/vqADViewNode.h"
#include "features/ads/vqadNodeImp.h"
#include "testing/FakeHttpServer.h"
#include "testing/PinnedLocalTime.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/base/CLCLayout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using AD::vqADSlotStatistics;

int64_t g_now = vqtest::PinnedLocalTime::kTodayStart + 10 * 3600;
// The pinned time is given this function, so changing g_now moves the time that the statistics
// see.
int64_t Now() {
    return g_now;
}

// A signed-in pupil's statistics file on 28 March 2023 in the servers' zone.
class AdStatistics : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        // Tests move this global forward, so it is set back to ten o'clock for each of them.
        g_now = vqtest::PinnedLocalTime::kTodayStart + 10 * 3600;
        startSignedIn(app, api, vqtest::SessionUser::pupil(2002, "Ben Pupil"));
        ASSERT_FALSE(vqApp::GetUserShareDir().empty());
        path = vqApp::GetUserShareDir() + vqADSlotStatistics::kFileName;
    }
    // A missing file reads as an empty string, which the tests use as the sign that nothing was
    // written.
    std::string file() const {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void write(const std::string& text) const { std::ofstream(path, std::ios::binary) << text; }
    static std::pair<int, int> counts(vqADSlotStatistics& statistics, unsigned zone, int provider) {
        // Starting from -1 makes a count that was not filled in stand out from a real 0.
        int shows = -1, clicks = -1;
        EXPECT_TRUE(statistics.getCounts(zone, provider, &shows, &clicks));
        return {shows, clicks};
    }

    vqtest::PinnedLocalTime time{Now};
    vqtest::FakeHttpServer api;
    vqtest::TestAppBase app;
    std::string path;
};

TEST_F(AdStatistics, CountsShowsAndClicksPerEntryUnderTodaysDate) {
    EXPECT_EQ(vqADSlotStatistics::todayKey(), "2023_3_28");
    {
        // No save is called in this block: the object's destruction at its end writes the file.
        // The negative amounts change nothing, so 2 shows and 1 click remain.
        vqADSlotStatistics statistics;
        statistics.add(12, 3, 1, 0);
        statistics.add(12, 3, 1, 0);
        statistics.add(12, 3, 0, 1);
        statistics.add(12, 3, -5, -5);
    }
    EXPECT_EQ(file(), R"({"2023_3_28":[{"slotid":12,"providerid":3,"showcount":2,"clickcount":1}]})");
    vqADSlotStatistics again;
    EXPECT_EQ(counts(again, 12, 3), std::make_pair(2, 1));
    // A pair without a record is no failure; getCounts() succeeds with zeros.
    EXPECT_EQ(counts(again, 12, 4), std::make_pair(0, 0));
}

TEST_F(AdStatistics, SavesAtMostOnceInThreeSeconds) {
    vqADSlotStatistics statistics;
    statistics.add(12, 3, 1, 0);
    statistics.flushIfDue();
    ASSERT_NE(file().find(R"("showcount":1)"), std::string::npos);
    // The first flush wrote at once. These 50 shows fall into the same second and stay in memory:
    // two seconds on they still wait, and at three the file gets 1 + 50 = 51.
    for (int i = 0; i < 50; ++i) {
        statistics.add(12, 3, 1, 0);
        statistics.flushIfDue();
    }
    EXPECT_NE(file().find(R"("showcount":1)"), std::string::npos) << "the second save waits";
    g_now += 2;
    statistics.flushIfDue();
    EXPECT_NE(file().find(R"("showcount":1)"), std::string::npos);
    g_now += 1;
    statistics.flushIfDue();
    EXPECT_NE(file().find(R"("showcount":51)"), std::string::npos);
}

TEST_F(AdStatistics, ADayStartsFromNothing) {
    write(R"({"2023_3_27":[{"slotid":12,"providerid":3,"showcount":9,"clickcount":9}]})");
    vqADSlotStatistics statistics;
    EXPECT_EQ(counts(statistics, 12, 3), std::make_pair(0, 0)) << "yesterday's file";

    statistics.add(12, 3, 4, 0);
    EXPECT_EQ(counts(statistics, 12, 3), std::make_pair(4, 0));
    // The day changes while the object lives. The 4 shows drop out, and the file saved next holds
    // the new day alone.
    g_now += 24 * 3600;
    EXPECT_EQ(counts(statistics, 12, 3), std::make_pair(0, 0)) << "past midnight";
    statistics.add(12, 3, 1, 0);
    EXPECT_TRUE(statistics.save());
    EXPECT_EQ(file(), R"({"2023_3_29":[{"slotid":12,"providerid":3,"showcount":1,"clickcount":0}]})");
}

TEST_F(AdStatistics, AFailedSaveKeepsTheCountsForTheNextOne) {
    vqADSlotStatistics statistics;
    statistics.add(12, 3, 1, 0);
    // A directory in the file's place makes opening it for writing fail. It is empty, so remove()
    // can take it away again.
    std::filesystem::create_directory(path);  // the file's place is taken
    EXPECT_FALSE(statistics.save());
    std::filesystem::remove(path);
    // Three seconds on, a save is due whether or not the failed attempt started the interval anew.
    g_now += 3;
    statistics.flushIfDue();
    EXPECT_EQ(file(), R"({"2023_3_28":[{"slotid":12,"providerid":3,"showcount":1,"clickcount":0}]})");
}

TEST_F(AdStatistics, FilesOfAnotherShapeAreIgnoredAndRewritten) {
    // A file with 100000 records, far longer than needed to test the limit. Zone 0 comes first and
    // its record must survive the cut; the absent clickcount reads as 0.
    std::string many = R"({"2023_3_28":[)";
    for (int i = 0; i < 100000; ++i)
        many += (i ? "," : "") + std::string(R"({"slotid":)") + std::to_string(i) + R"(,"providerid":1,"showcount":1})";
    many += "]}";
    // Text, a wrong top level, an object in place of the list, numbers given as strings and a
    // negative count all read as 0, without making the next save fail.
    struct Case {
        std::string text;
        int shows;  // of zone 0, provider 1, before the show counted here
    } cases[] = {
        {"not json", 0},
        {R"([1,2,3])", 0},
        {R"({"2023_3_28":{"slotid":0}})", 0},
        {R"({"2023_3_28":[7,"x",{"slotid":"0","providerid":1,"showcount":"5"},{"slotid":0,"providerid":1,"showcount":-4}]})", 0},
        {many, 1},
    };
    for (const Case& c : cases) {
        // The failure message is cut short because the last text is megabytes long.
        const std::string what = c.text.substr(0, 80);
        write(c.text);
        vqADSlotStatistics statistics;
        EXPECT_EQ(counts(statistics, 0, 1), std::make_pair(c.shows, 0)) << what;
        statistics.add(0, 1, 1, 0);
        EXPECT_TRUE(statistics.save()) << what;
        vqJson saved;
        ASSERT_TRUE(saved.parse(file().c_str())) << what;
        ASSERT_NE(saved.getArray("2023_3_28"), nullptr);
        EXPECT_LE(saved.getArray("2023_3_28")->size(), vqADSlotStatistics::kMaxRecords);
        // A fresh object reads the counts from the file, not from the memory of the one that saved
        // them.
        vqADSlotStatistics reread;
        EXPECT_EQ(counts(reread, 0, 1), std::make_pair(c.shows + 1, 0)) << what;
    }
}

// The view's show and the node's click reach the counts of the zone's entry; clearing the system writes them.
TEST_F(AdStatistics, TheZonesShowsAndClicksAreCountedTillTheSystemIsCleared) {
    api.on("POST", "/ad/q", vqtest::jsonReply(R"({"data":[{"ID":"a1","MainImage":"images/add.png"}]})"));
    auto* system = new AD::vqADSystem();
    vqJson config;
    ASSERT_TRUE(config.parse(R"({"data":[{"ZoneID":12,"ZoneKey":"0011000000","providers":[)"
                             R"({"ProviderType":0,"ProviderID":3,"ApiQueryUrl":"/ad/q"}]}]})"));
    ASSERT_TRUE(system->applyConfig(&config));
    cocos2d::CCScene* scene = runScene();
    CLCLayout* parent = CLCLayout::create();
    parent->InitWithSize(cocos2d::CCSize(300, 200), cocos2d::CCPointZero, cocos2d::ccc3(0, 0, 0));
    scene->addChild(parent);
    AD::vqADViewNode* view = system->findSlotByZoneID(12)->createView(parent);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return view->contentView() != nullptr; }));
    harness.tap(cocos2d::CCPoint(150, 100));
    harness.steps(2);
    EXPECT_TRUE(file().empty()) << "nothing is written before the tick";
    system->tick();
    EXPECT_EQ(file(), R"({"2023_3_28":[{"slotid":12,"providerid":3,"showcount":1,"clickcount":1}]})");
    // Raising the event by hand counts a second show. The time has not moved since the tick, so
    // clear() writes without waiting for the interval.
    view->contentView()->item()->onViewEvent(AD::vqADViewItemInfo::kViewShown, -999, -999, -999, -999);
    system->clear();
    EXPECT_EQ(file(), R"({"2023_3_28":[{"slotid":12,"providerid":3,"showcount":2,"clickcount":1}]})");
    // The view outlives the clearing and can still report a show, which must no longer reach the
    // file.
    view->contentView()->item()->onViewEvent(AD::vqADViewItemInfo::kViewShown, -999, -999, -999, -999);
    system->release();
    EXPECT_EQ(file(), R"({"2023_3_28":[{"slotid":12,"providerid":3,"showcount":2,"clickcount":1}]})")
        << "a cleared system counts no more";
}

TEST(AdStatisticsWithoutUser, NothingIsCountedOrWritten) {
    // There is no fixture and no sign-in here, so there is no folder to write to: add() has no
    // effect, and reading and saving report failure.
    vqADSlotStatistics statistics;
    int shows = -1, clicks = -1;
    statistics.add(12, 3, 1, 0);
    EXPECT_FALSE(statistics.getCounts(12, 3, &shows, &clicks));
    EXPECT_TRUE(statistics.getFilePath().empty());
    EXPECT_FALSE(statistics.save());
}

}  // namespace
