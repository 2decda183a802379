#include "engine/core/CCFileUtils.h"
#include "tests/engine/gl/RenderFixture.h"
#include "ui/widgets/content/CLCImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

using namespace cocos2d;
using namespace render_test;

namespace {

// A round picture drawn by the GL renderer with the shipped round clip and ring.
class ImageControlDraw : public SceneRenderTest {
protected:
    void SetUp() override {
        SceneRenderTest::SetUp();
        const char* source = std::getenv("VQ_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        const std::filesystem::path res = engine.home().root() / "res";
        std::filesystem::create_directories(res / "images/btn");
        for (const char* name : {"images/btn/circleclip.png", "images/btn/circleon.png"})
            std::filesystem::copy_file(std::filesystem::path(source) / "res" / name, res / name);
        std::filesystem::copy_file(std::filesystem::path(source) / "res/default/userlogo",
                                   res / "images/logo.png");
        CCFileUtils::sharedFileUtils()->addSearchPath(res.string() + "/");
    }
    void TearDown() override {
        SceneRenderTest::TearDown();
        vqtest::EngineHarness::purgeFileUtils();
    }
};

// The ring lies over the picture's edge: nothing of the picture shows outside it, at any size a list or a
// card gives it.
TEST_F(ImageControlDraw, ARoundPictureShowsNothingOutsideItsRing) {
    for (const float side : {40.f, 93.f, 120.f}) {
        CLCImage* image = CLCImage::create();
        image->setContentSize(CCSize(side, side));
        image->setPosition(CCPoint(4, 4));
        image->SetClipImages("", "");
        image->SetImageFile("images/logo.png");
        scene->addChild(image);
        const image::Pixels pixels = frame();
        const float centre = 4 + side / 2;
        const Rgba top = pixelAt(pixels, static_cast<int>(centre), static_cast<int>(centre + side * 0.4f));
        ASSERT_GT(top.b - top.r, 30) << side << ": the picture is not drawn";
        // How far past the round the picture's colour is seen, in pixels.
        float farthest = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const Rgba at = pixelAt(pixels, x, y);
                // The picture's light blue, not the white ring or its blend with the black beneath.
                if (at.b - at.r > 30)
                    farthest =
                        std::max(farthest, std::hypot(x + 0.5f - centre, y + 0.5f - centre) - side / 2);
            }
        }
        EXPECT_LE(farthest, 0.5f) << side;
        image->removeFromParent();
    }
}

}  // namespace
