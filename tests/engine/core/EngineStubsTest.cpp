// Classes the program calls that show nothing headless: their calls must work and keep state.
#include "engine/core/CCDevice.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCProgressTimer.h"
#include "engine/core/CCTextureCache.h"
#include "engine/core/extensions/CCArmature.h"
#include "engine/core/particles/CCParticleSystem.h"
#include "testing/EngineHarness.h"
#include "tests/engine/core/TestPictures.h"

#include <gtest/gtest.h>

namespace cocos2d {
namespace {

using enginetest::makePng;
using enginetest::Rgba;

// The harness gets a view of 800 by 600 and the number 206, which the device test reads back as
// the DPI.
class StubsTest : public ::testing::Test {
protected:
    // The armature registry is shared and outlasts a test, so a name registered in one test would
    // still be known in the next. The armature test relies on an empty registry when it expects
    // null first.
    void TearDown() override { extension::CCArmatureDataManager::purge(); }
    // Writes a plain picture of 30 by 20 pixels into the harness's home and returns its path. The
    // timer test expects that same size from the sprite it wraps.
    std::string picture(const char* name) {
        const auto png = makePng(30, 20, [](int, int) { return Rgba{1, 2, 3, 255}; });
        return engine.home().writeFile(name, std::string(png.begin(), png.end())).string();
    }
    ::vqtest::EngineHarness engine{CCSize(800, 600), 206};
};

TEST_F(StubsTest, ProgressTimerKeepsItsPercentageWithinRange) {
    CCProgressTimer* timer = CCProgressTimer::create(CCSprite::create(picture("ring.png").c_str()));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->getContentSize(), CCSize(30, 20));
    timer->setType(kCCProgressTimerTypeRadial);
    // A value inside 0 to 100 is kept as given, and one outside moves to the nearer end: -3
    // becomes 0 and 250 becomes 100.
    for (auto [given, kept] : {std::pair{42.5f, 42.5f}, {-3.f, 0.f}, {250.f, 100.f}}) {
        timer->setPercentage(given);
        EXPECT_FLOAT_EQ(timer->getPercentage(), kept);
    }
}

TEST_F(StubsTest, ParticleSystemsStartTuneAndStop) {
    CCParticleSystem* presets[] = {CCParticleExplosion::create(), CCParticleFire::create(), CCParticleSun::create(),
                                   CCParticleSnow::createWithTotalParticles(40)};
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(picture("star.png").c_str());
    for (CCParticleSystem* system : presets) {
        ASSERT_NE(system, nullptr);
        EXPECT_TRUE(system->isActive());
        system->setTexture(texture);
        system->setSpeed(12.5f);
        EXPECT_FLOAT_EQ(system->getSpeed(), 12.5f);
        system->stopSystem();
        EXPECT_FALSE(system->isActive());
    }
    EXPECT_EQ(presets[3]->getTotalParticles(), 40u);
    // Each of the four systems holds one reference and one more is held outside them, which makes
    // five. Stopping a system does not drop its texture.
    EXPECT_EQ(texture->retainCount(), 5u);
    EXPECT_EQ(CCParticleSystemQuad::create((engine.home().root() / "none.plist").c_str()), nullptr);
    // An empty plist is enough for a system to be made; the null above comes from the file being
    // absent.
    const auto plist = engine.home().writeFile("gold15.plist", "<plist/>");
    EXPECT_NE(CCParticleSystemQuad::create(plist.c_str()), nullptr);
}

TEST_F(StubsTest, ArmaturesExistOnceTheirFileIsRegistered) {
    using extension::CCArmature;
    using extension::CCArmatureDataManager;
    EXPECT_EQ(CCArmature::create("NewAnimation"), nullptr);
    const auto config = engine.home().writeFile("ui/zbQuery/NewAnimation.ExportJson", "{}");
    // The test writes the config file alone. The png and plist named here do not exist, and the
    // armature must still be created.
    CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo("NewAnimation0.png", "NewAnimation0.plist",
                                                                            config.c_str());
    CCArmature* armature = CCArmature::create("NewAnimation");
    ASSERT_NE(armature, nullptr);
    EXPECT_FALSE(armature->getAnimation()->isPlaying());
    armature->getAnimation()->playWithIndex(0);
    EXPECT_TRUE(armature->getAnimation()->isPlaying());
    EXPECT_EQ(armature->getAnimation()->getCurrentIndex(), 0);
}

TEST_F(StubsTest, DeviceReportsTheViewsDpi) {
    EXPECT_EQ(CCDevice::getDPI(), 206);
    // The DPI is asked from the view on each call, so a later change shows at once, and 0 is
    // passed on as it is.
    engine.view().setDPI(0);
    EXPECT_EQ(CCDevice::getDPI(), 0);
}

}  // namespace
}  // namespace cocos2d
