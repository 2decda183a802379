#include "features/classboard/vqClassShowIdleScene.h"
#include "features/classboard/vqClassShowObject.h"
#include "features/classboard/vqClassShowSlides.h"
#include "features/classboard/vqMaskSprite.h"

#include "base/vqClock.h"
#include "base/vqJson.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "engine/core/CCTexture2D.h"
#include "engine/core/image/ImageCodec.h"
#include "testing/EngineHarness.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using cocos2d::CCSprite;

int64_t g_now = 5000;
int64_t boardNow() {
    return g_now;
}

vqClassShowSlide readySlide(const std::string& image, int seconds) {
    vqClassShowSlide slide;
    slide.image = image;
    slide.seconds = seconds;
    slide.state = vqClassShowSlide::kReady;
    slide.valid = true;
    return slide;
}

TEST(ClassShowSlides, SelectionKeepsEachSlideForItsTimeAndSkipsThoseNotReady) {
    vqClassShowSlides slides;
    EXPECT_FALSE(slides.Select(false, 100));
    EXPECT_FALSE(slides.Select(true, 100));
    EXPECT_EQ(slides.CurrentImage(), nullptr);

    slides.Add(readySlide("a.png", 3));
    vqClassShowSlide broken = readySlide("b.png", 3);
    broken.valid = false;
    slides.Add(broken);
    vqClassShowSlide loading = readySlide("c.png", 3);
    loading.state = 50;
    slides.Add(loading);
    slides.Add(readySlide("d.png", 5));

    struct Step {
        int64_t now;
        bool shows;
        const char* current;
    } steps[] = {
        {100, true, "a.png"},   // first shown: stamped
        {102, false, "a.png"},  // still its time
        {103, true, "d.png"},   // its time is up: the next ready slide, past those not ready
        {107, false, "d.png"},
        {108, true, "a.png"},  // wraps around to the start
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.now);
        EXPECT_EQ(slides.Select(true, step.now), step.shows);
        EXPECT_STREQ(slides.CurrentImage(), step.current);
        EXPECT_TRUE(slides.Select(false, step.now));
    }

    // A lone ready slide: once its time is up nothing is shown for one call, then it comes up again.
    vqClassShowSlides lone;
    lone.Add(readySlide("a.png", 2));
    lone.Add(broken);
    EXPECT_TRUE(lone.Select(true, 10));
    EXPECT_FALSE(lone.Select(true, 12));
    EXPECT_TRUE(lone.Select(true, 12));
    EXPECT_FALSE(lone.Select(true, 13));

    // Without a ready slide nothing is selected.
    vqClassShowSlides none;
    none.Add(loading);
    EXPECT_FALSE(none.Select(false, 10));
    EXPECT_EQ(none.CurrentImage(), nullptr);
}

TEST(ClassShowSlides, TheConfiguredListKeepsOnlyEntriesWithAPicture) {
    vqJson section;
    ASSERT_TRUE(section.parse(
        R"({"slides":[{"image":"a.png","seconds":8},{"seconds":3},"b.png",{"image":"c.png","seconds":0},{"image":""}]})"));
    vqClassShowSlides slides;
    slides.Load(&section);
    EXPECT_TRUE(slides.Select(true, 100));
    EXPECT_STREQ(slides.CurrentImage(), "a.png");
    EXPECT_FALSE(slides.Select(true, 107));
    EXPECT_TRUE(slides.Select(true, 108));
    EXPECT_STREQ(slides.CurrentImage(), "c.png");
    EXPECT_FALSE(slides.Select(true, 108));
    EXPECT_TRUE(slides.Select(true, 109));  // a display time of 0 became one second
    EXPECT_STREQ(slides.CurrentImage(), "a.png");

    slides.Load(nullptr);
    EXPECT_TRUE(slides.IsEmpty());
}

// A started board on a landscape stage, its platform a recorder and its clock in the test's hands.
class ClassShowIdleScene : public ::testing::Test {
protected:
    ClassShowIdleScene() : harness(cocos2d::CCSize(1920, 1080)) {
        cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
        resourceRoot = files->getResourceRootPath();
        const char* source = std::getenv("VQ_SOURCE_DIR");
        files->setResourceRootPath(std::string(source ? source : ".") + "/res/");
        vq_set_now_source(&boardNow);
        g_now = 5000;
        base = cocos2d::CCScene::create();
        harness.director().runWithScene(base);
        board = vqClassShowObject::create();
        board->retain();
        board->SetStarted(true);
        platform.idleSeconds = 3600;
    }
    ~ClassShowIdleScene() override {
        board->release();
        vq_set_now_source(nullptr);
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(resourceRoot);
    }

    // A picture of one colour, written as a PNG; its path is the slide's reference.
    std::string picture(const std::string& name, uint8_t red) {
        cocos2d::image::Pixels pixels;
        pixels.width = 32;
        pixels.height = 18;
        for (int i = 0; i < 32 * 18; ++i)
            pixels.rgba.insert(pixels.rgba.end(), {red, 40, 90, 255});
        std::vector<uint8_t> png;
        EXPECT_TRUE(cocos2d::image::encodePng(pixels, cocos2d::image::Channels::Rgba, png));
        return harness.home().writeFile("slides/" + name, std::string(png.begin(), png.end())).string();
    }
    // One frame of the board: its tick, then the frame that draws the scenes.
    void frame() {
        board->Tick(vqtest::EngineHarness::kFrame);
        harness.step();
    }
    // The clock moves on by whole seconds, one frame each.
    void seconds(int count) {
        for (int i = 0; i < count; ++i) {
            ++g_now;
            frame();
        }
    }
    vqClassShowIdleScene* idle() { return board->GetIdleScene(); }
    static int redOf(CCSprite* sprite) { return sprite ? sprite->getTexture()->pixels().rgba[0] : -1; }

    vqtest::EngineHarness harness;
    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
    std::string resourceRoot;
    cocos2d::CCScene* base = nullptr;
    vqClassShowObject* board = nullptr;
};

TEST_F(ClassShowIdleScene, StartsOnlyWhenSwitchedOnLeftAloneAndASlideIsReady) {
    struct Case {
        const char* name;
        bool slides;
        bool enabled;
        int idle;
        int elapsed;
        bool shows;
    } cases[] = {
        {"all met", true, true, 11, 11, true},
        {"no slide", false, true, 11, 11, false},
        {"switched off", true, false, 11, 11, false},
        {"idle only as long as the slideshow time", true, true, 10, 11, false},
        {"checked again too soon", true, true, 11, 10, false},
    };
    const std::string image = picture("a.png", 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqClassShowObject* fresh = vqClassShowObject::create();
        fresh->SetStarted(true);
        if (c.slides)
            fresh->GetSlides().Add(readySlide(image, 5));
        fresh->EnableScreenSaver(c.enabled);
        platform.idleSeconds = c.idle;
        g_now += c.elapsed;
        fresh->Tick(vqtest::EngineHarness::kFrame);
        EXPECT_EQ(fresh->GetIdleScene() != nullptr, c.shows);
        EXPECT_EQ(harness.director().getSceneStackTopScene() != base, c.shows);
        if (fresh->GetIdleScene())
            harness.director().popScene();
        harness.step();
        g_now -= c.elapsed;
    }
}

// One slide comes in again over itself once its time is up; two alternate, each for its own time.
TEST_F(ClassShowIdleScene, SlidesComeInOverTheLastWhenTheirTimeIsUp) {
    board->GetSlides().Add(readySlide(picture("red.png", 200), 3));
    board->GetSlides().Add(readySlide(picture("blue.png", 20), 5));
    seconds(11);
    ASSERT_NE(idle(), nullptr);
    frame();
    EXPECT_EQ(harness.director().getRunningScene(), idle()->getParent());
    EXPECT_EQ(redOf(idle()->GetCurrentSlide()), 200);
    EXPECT_EQ(idle()->GetIncomingSlide(), nullptr);
    // The picture fills the slide area exactly.
    CCSprite* shown = idle()->GetCurrentSlide();
    EXPECT_FLOAT_EQ(shown->getScaleX(), 1920.0f / 32);
    EXPECT_FLOAT_EQ(shown->getScaleY(), 1080.0f / 18);
    EXPECT_FLOAT_EQ(shown->getPosition().x, 960);

    seconds(2);
    EXPECT_EQ(idle()->GetIncomingSlide(), nullptr);
    seconds(1);
    EXPECT_EQ(redOf(idle()->GetIncomingSlide()), 20);
    EXPECT_EQ(redOf(idle()->GetCurrentSlide()), 200);
    seconds(4);
    EXPECT_EQ(redOf(idle()->GetIncomingSlide()), 20);
    seconds(1);
    // The blue one goes underneath; the red one comes in again over it.
    EXPECT_EQ(redOf(idle()->GetIncomingSlide()), 200);
    EXPECT_EQ(redOf(idle()->GetCurrentSlide()), 20);
    cocos2d::CCNode* area = idle()->FindControl("biz01");
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->getChildrenCount(), 2u);
}

TEST_F(ClassShowIdleScene, ALoneSlideComesInAgainOneFrameAfterItsTime) {
    board->GetSlides().Add(readySlide(picture("red.png", 200), 2));
    seconds(11);
    frame();
    ASSERT_NE(idle(), nullptr);
    CCSprite* first = idle()->GetCurrentSlide();
    ASSERT_NE(first, nullptr);
    seconds(2);
    EXPECT_EQ(idle()->GetIncomingSlide(), nullptr);
    frame();
    ASSERT_NE(idle()->GetIncomingSlide(), nullptr);
    EXPECT_NE(idle()->GetIncomingSlide(), first);
    EXPECT_EQ(idle()->GetCurrentSlide(), first);
}

TEST_F(ClassShowIdleScene, APictureNotYetHereShowsWhenItsSlideComesUpAgain) {
    const std::string missing = (harness.home().root() / "slides/later.png").string();
    board->GetSlides().Add(readySlide(missing, 3));
    seconds(11);
    frame();
    ASSERT_NE(idle(), nullptr);
    EXPECT_EQ(idle()->GetCurrentSlide(), nullptr);
    // Once there, it shows when the slide comes up again.
    picture("later.png", 120);
    seconds(2);
    EXPECT_EQ(idle()->GetCurrentSlide(), nullptr);
    seconds(1);
    frame();
    EXPECT_EQ(redOf(idle()->GetCurrentSlide()), 120);
}

TEST_F(ClassShowIdleScene, LeavesAtActivityWhenSwitchedOffOrOnTheBackKey) {
    struct Case {
        const char* name;
        std::function<void()> act;
    } cases[] = {
        {"activity", [this] { platform.idleSeconds = 2; }},
        {"switched off", [this] { board->EnableScreenSaver(false); }},
        {"back key", [this] { harness.backKey(); }},
    };
    board->GetSlides().Add(readySlide(picture("red.png", 200), 3));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        board->EnableScreenSaver(true);
        platform.idleSeconds = 3600;
        seconds(11);
        frame();
        ASSERT_NE(idle(), nullptr);
        c.act();
        frame();
        frame();
        EXPECT_EQ(idle(), nullptr);
        EXPECT_EQ(harness.director().getRunningScene(), base);
    }
}

// Each transition brings the incoming slide from its start to filling the area in 2 s; the spinning
// zooms turn it twice.
TEST_F(ClassShowIdleScene, EachTransitionEndsWithTheSlideFillingTheArea) {
    board->GetSlides().Add(readySlide(picture("red.png", 200), 3));
    board->GetSlides().Add(readySlide(picture("blue.png", 20), 60));
    seconds(11);
    frame();
    seconds(3);
    ASSERT_NE(idle()->GetIncomingSlide(), nullptr);
    const float fillX = 1920.0f / 32;
    const float fillY = 1080.0f / 18;
    struct Case {
        int kind;
        int variant;
        float startX, startY, startScaleX, startOpacity, endRotation;
        bool masked;
    } cases[] = {
        {0, 0, 960, 540, fillX, 0, 0, false},
        {1, 3, -1.5f * 1920, -1.5f * 1080, fillX, 255, 0, false},
        {1, 6, 0.5f * 1920, 1.5f * 1080, fillX, 255, 0, false},
        {2, 0, 960, 540, fillX / 100, 255, 0, false},
        {2, 1, 960, 540, fillX / 100, 255, 720, false},
        {2, 2, 960, 540, fillX / 100, 255, -720, false},
        {3, 0, 960, 540, fillX, 255, 0, true},
        {4, 0, 960, 540, fillX, 255, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " variant " + std::to_string(c.variant));
        CCSprite* before = idle()->GetIncomingSlide();
        before->stopAllActions();
        before->setPosition(cocos2d::CCPoint(960, 540));
        before->setScale(fillX, fillY);
        before->setRotation(0);
        before->setOpacity(255);
        idle()->ShowTransition(c.kind, c.variant);
        CCSprite* incoming = idle()->GetIncomingSlide();
        EXPECT_EQ(incoming != before, c.masked);
        EXPECT_EQ(dynamic_cast<vqMaskSprite*>(incoming) != nullptr, c.masked);
        EXPECT_EQ(incoming->getParent(), idle()->FindControl("biz01"));
        EXPECT_FLOAT_EQ(incoming->getPosition().x, c.startX);
        EXPECT_FLOAT_EQ(incoming->getPosition().y, c.startY);
        EXPECT_FLOAT_EQ(incoming->getScaleX(), c.startScaleX);
        EXPECT_EQ(incoming->getOpacity(), c.startOpacity);
        harness.advance(2.1f);
        EXPECT_NEAR(incoming->getPosition().x, 960, 0.01);
        EXPECT_NEAR(incoming->getPosition().y, 540, 0.01);
        EXPECT_NEAR(incoming->getScaleX(), fillX, 0.001);
        EXPECT_NEAR(incoming->getScaleY(), fillY, 0.001);
        EXPECT_EQ(incoming->getOpacity(), 255);
        EXPECT_NEAR(incoming->getRotation(), c.endRotation, 0.01);
        EXPECT_EQ(incoming->getBlendTexture(), nullptr);
    }
}

}  // namespace
