/*
 * Drives the prize wheel by calling its Step by hand in frames of 1/60 s, so the times are exact
 * and do not depend on a clock. A spin goes from speeding up to running, then SpinTo names the
 * sector, the owner and a value, and the wheel comes to rest four seconds later. On stopping it
 * reports the value once through the registered lottery service, unless it has left its scene or
 * its owner is gone.
 */
#include "ui/widgets/controls/vqRotatePie.h"

#include "engine/core/CCScene.h"
#include "testing/EngineHarness.h"
#include "testing/ScopedService.h"
#include "testing/ScopedSourceResources.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/vqLotteryServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The lottery screen: hears each stop with the value it gave.
class RecordingLottery : public vqLotteryServices {
public:
    void OnWheelStopped(cocos2d::CCObject* owner, int value) override {
        // The two lists grow together, so the same index belongs to one stop. The owners are kept
        // as bare pointers for comparison only.
        stops.push_back(value);
        owners.push_back(owner);
    }
    std::vector<int> stops;
    std::vector<cocos2d::CCObject*> owners;
};

double Normalised(double angle) {
    // fmod keeps the sign of the angle, so a negative rest is lifted by a full turn: -90 becomes
    // 270, and 450 becomes 90.
    const double turned = std::fmod(angle, 360.0);
    return turned < 0 ? turned + 360 : turned;
}

class PrizeWheel : public ::testing::Test {
protected:
    PrizeWheel() {
        scene = cocos2d::CCScene::create();
        harness.director().runWithScene(scene);
        harness.step();
        // Created with one reference, which the destructor releases; the test, not the wheel,
        // keeps the owner alive.
        owner = new cocos2d::CCObject();
    }
    ~PrizeWheel() override { owner->release(); }
    vqRotatePie* wheel(int count) {
        // The wheel takes its size from a node, so an empty one with a content size is enough.
        auto* size = cocos2d::CCNode::create();
        size->setContentSize(cocos2d::CCSize(400, 400));
        vqRotatePie* pie = vqRotatePie::create(count, size);
        EXPECT_NE(nullptr, pie);
        if (pie)
            scene->addChild(pie);
        return pie;
    }
    // Runs the wheel's own motion for the seconds in frames of 1/60 s.
    static void run(vqRotatePie* pie, double seconds) {
        // Rounded, because a product such as 3.9 * 60 may fall just below the whole number and a
        // plain cast would lose a frame.
        const int frames = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < frames; ++i)
            pie->Step(1.0f / 60);
    }

    vqtest::ScopedSourceResources resources;
    vqtest::EngineHarness harness{cocos2d::CCSize(1080, 1920), 160};
    RecordingLottery lottery;
    // Declared after lottery and so destroyed before it: the registration must not outlive the
    // recorder it points to.
    vqtest::ScopedService<vqLotteryServices> lotteryRegistered{lottery};
    cocos2d::CCScene* scene = nullptr;
    cocos2d::CCObject* owner = nullptr;
};

TEST_F(PrizeWheel, ReachesItsTopSpeedAfterFourSecondsAndStopsOnTheDrawnSector) {
    const struct {
        int count;
        int sector;
        // A case from rest calls SpinTo without StartSpin, so the stop must also work on a wheel
        // that was not turning.
        bool fromRest;
    } cases[] = {{6, 0, false}, {6, 2, false}, {6, 5, false}, {7, 3, false}, {6, 4, true}, {8, 7, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " sectors, sector " + std::to_string(c.sector));
        vqRotatePie* pie = wheel(c.count);
        ASSERT_NE(nullptr, pie);
        if (!c.fromRest) {
            pie->StartSpin();
            // 234 frames leave the wheel still speeding up; the 6 frames after them complete 240,
            // which is four seconds.
            run(pie, 3.9);
            EXPECT_EQ(vqRotatePie::kSpinningUp, pie->GetState());
            run(pie, 0.1);
            EXPECT_EQ(vqRotatePie::kRunning, pie->GetState());
            EXPECT_FLOAT_EQ(720, pie->GetSpeed());
            // An uneven stretch at full speed, so the stop does not begin at an angle that already
            // suits the sector.
            run(pie, 1.37);
        }
        // The value differs from the sector number, so a wheel that reported the sector instead
        // would be noticed.
        pie->SpinTo(c.sector, owner, 40 + c.sector);
        run(pie, 3.95);
        EXPECT_EQ(vqRotatePie::kStopping, pie->GetState());
        EXPECT_TRUE(lottery.stops.empty());
        run(pie, 0.05);
        EXPECT_EQ(vqRotatePie::kStopped, pie->GetState()) << "exactly the stop time later";
        // The wheel turns back by the sector's start, in whole degrees. Sector 2 of 6 rests at 360
        // - 2 * 60 = 240, and sector 3 of 7 at 360 - 3 * 51 = 207.
        EXPECT_NEAR(Normalised(360 - c.sector * (360 / c.count)), Normalised(pie->GetAngle()), 1e-6);
        EXPECT_EQ(std::vector<int>{40 + c.sector}, lottery.stops);
        EXPECT_EQ(owner, lottery.owners.back());
        run(pie, 2);
        EXPECT_EQ(1u, lottery.stops.size()) << "told once";
        lottery.stops.clear();
        pie->removeFromParent();
    }
}

TEST_F(PrizeWheel, AFailedDrawOrAnUnknownSectorStillBringsTheWheelToRestOnce) {
    // Below the first sector, just past the last of six, and far outside. The value is still
    // reported as it was given.
    for (int sector : {-1, 6, 1000}) {
        vqRotatePie* pie = wheel(6);
        ASSERT_NE(nullptr, pie);
        pie->StartSpin();
        run(pie, 5);
        pie->SpinTo(sector, owner, sector);
        run(pie, 4);
        EXPECT_EQ(vqRotatePie::kStopped, pie->GetState()) << sector;
        EXPECT_FLOAT_EQ(0, pie->GetSpeed());
        EXPECT_EQ(std::vector<int>{sector}, lottery.stops);
        // Compared exactly afterwards, since a stopped wheel must not change its angle at all.
        const double rest = pie->GetAngle();
        run(pie, 3);
        EXPECT_EQ(rest, pie->GetAngle()) << "it never spins on";
        EXPECT_EQ(1u, lottery.stops.size());
        lottery.stops.clear();
        pie->removeFromParent();
    }
}

TEST_F(PrizeWheel, AWheelOutOfItsSceneOrWhoseOwnerIsGoneTellsNoOne) {
    vqRotatePie* pie = wheel(6);
    ASSERT_NE(nullptr, pie);
    // The test's own hold lets the wheel be stepped after it has left the scene.
    pie->retain();
    pie->StartSpin();
    run(pie, 5);
    pie->SpinTo(2, owner, 7);
    pie->removeFromParent();
    run(pie, 4);
    // The motion still runs to its end outside the scene; only the report is left out.
    EXPECT_EQ(vqRotatePie::kStopped, pie->GetState());
    EXPECT_TRUE(lottery.stops.empty());

    scene->addChild(pie);
    auto* leaving = new cocos2d::CCObject();
    pie->StartSpin();
    pie->SpinTo(1, leaving, 8);
    leaving->release();  // the wheel's hold is the last
    run(pie, 4);
    EXPECT_TRUE(lottery.stops.empty());
    pie->release();
}

TEST_F(PrizeWheel, SectorsGetTheirLabelsAndBadCountsOrPathsChangeNothing) {
    vqRotatePie* pie = wheel(7);
    ASSERT_NE(nullptr, pie);
    // 360 / 7 is cut to 51, so seven sectors cover 357 degrees and 3 are left over.
    EXPECT_EQ(51, pie->GetSectorAngle()) << "whole degrees leave a gap";
    for (int i = 0; i < 7; ++i) {
        ASSERT_NE(nullptr, pie->GetSectorLabel(i)) << i;
        EXPECT_FLOAT_EQ(static_cast<float>(i * 51), pie->GetSectorLabel(i)->getRotation());
        // The labels are children of the turning part, so they turn along with it.
        EXPECT_EQ(pie->GetWheel(), pie->GetSectorLabel(i)->getParent());
    }
    // A path of exactly kMaxPathBytes is refused; the longest accepted one is a byte shorter.
    const std::string longPath(vqRotatePie::kMaxPathBytes, 'p');
    const std::string fitting(vqRotatePie::kMaxPathBytes - 1, 'p');
    // The order matters for sector 2: the null and the overlong path must leave its default in
    // place before the fitting path replaces it. An index outside the wheel reads back as empty.
    const struct {
        int index;
        const char* path;
        std::string expected;
    } cases[] = {
        {7, "images/waiting.png", ""},
        {-1, "images/waiting.png", ""},
        {2, nullptr, vqRotatePie::kDefaultLabel},
        {2, longPath.c_str(), vqRotatePie::kDefaultLabel},
        {2, fitting.c_str(), fitting},
        {3, "images/waiting.png", "images/waiting.png"},
    };
    for (const auto& c : cases) {
        pie->SetSectorPicture(c.index, c.path);
        EXPECT_EQ(c.expected, pie->GetSectorPicture(c.index)) << c.index;
    }
    EXPECT_NE(nullptr, pie->GetSectorLabel(3));
    // With 361 sectors the whole-degree angle would be 360 / 361 = 0.
    for (int count : {0, -3, 361})
        EXPECT_EQ(nullptr, vqRotatePie::create(count, nullptr)) << count;
}

}  // namespace
