// Drawing a full portrait screen offscreen with the GL renderer (EGL on Mesa): 2,000 sprites over four
// pictures, interleaved so that neighbours rarely share one (as a list of avatars and icons draws), and
// 200 labels at 1080x1920, against an empty frame of the same size. Rounds of each are taken in turn, so
// both see the same machine. `x_empty` is the cost of such a screen over a frame that only clears and
// reads back one pixel.
#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "engine/core/CCTexture2D.h"
#include "engine/core/text/FontProvider.h"
#include "engine/core/text/FreeTypeFontProvider.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/OffscreenContext.h"

#include "bench/AlternatingRounds.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr int kSprites = 2000;
constexpr int kLabels = 200;
constexpr int kPictures = 4;

CCTexture2D* picture(int seed)
{
    image::Pixels pixels{48, 48, {}};
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            bool inside = (x - 24) * (x - 24) + (y - 24) * (y - 24) < 22 * 22;
            pixels.rgba.insert(pixels.rgba.end(), {static_cast<std::uint8_t>(seed * 60), static_cast<std::uint8_t>(x * 5),
                                                   static_cast<std::uint8_t>(y * 5),
                                                   static_cast<std::uint8_t>(inside ? 255 : 0)});
        }
    }
    auto* texture = new CCTexture2D();
    texture->initWithPixels(std::move(pixels));
    texture->autorelease();
    return texture;
}

// The loaded screen's content, under one node so that hiding it leaves the empty frame.
CCNode* busyContent()
{
    CCNode* content = CCNode::create();
    std::vector<CCTexture2D*> pictures;
    for (int i = 0; i < kPictures; ++i) pictures.push_back(picture(i));
    for (int i = 0; i < kSprites; ++i) {
        CCSprite* sprite = CCSprite::createWithTexture(pictures[static_cast<size_t>(i % kPictures)]);
        sprite->setPosition(CCPoint(static_cast<float>(i * 37 % kWidth), static_cast<float>(i * 53 % kHeight)));
        sprite->setRotation(static_cast<float>(i % 9) * 5);
        sprite->setOpacity(static_cast<GLubyte>(155 + i % 100));
        content->addChild(sprite);
    }
    for (int i = 0; i < kLabels; ++i) {
        std::string text = "第" + std::to_string(i) + "课 Lesson " + std::to_string(i);
        CCLabelTTF* label = CCLabelTTF::create(text.c_str(), "宋体", 28);
        label->setPosition(CCPoint(static_cast<float>(80 + i % 5 * 200), static_cast<float>(40 + i / 5 * 45)));
        content->addChild(label, 1);
    }
    return content;
}

// The director drawing into an offscreen frame of the screen's size.
class OffscreenScreen {
public:
    OffscreenScreen()
    {
        std::string error;
        m_context = engine::gl::OffscreenContext::create(kWidth, kHeight, &error);
        if (!m_context) {
            std::fprintf(stderr, "no offscreen context: %s\n", error.c_str());
            return;
        }
        auto view = std::make_unique<CCEGLView>();
        view->setFrameSize(kWidth, kHeight);
        view->setDesignResolutionSize(kWidth, kHeight, kResolutionExactFit);
        CCEGLView* raw = view.get();
        CCEGLView::setSharedOpenGLView(std::move(view));
        director().setOpenGLView(raw);
        director().setRenderer(std::make_unique<engine::gl::GlRenderer>(m_context->framebuffer()));
        // The program's font aliases, so the labels draw CJK text from whatever folder the bench runs in.
        text::setFontProvider(std::make_shared<text::FreeTypeFontProvider>(VQ_FONTS_CONF));
    }
    ~OffscreenScreen()
    {
        CCDirector::purgeSharedDirector();
        CCEGLView::purgeSharedOpenGLView();
        text::setFontProvider(nullptr);
    }
    bool ready() const { return m_context != nullptr; }
    CCDirector& director() { return *CCDirector::sharedDirector(); }

    // One frame, waited for: the driver may still be drawing when the calls return.
    void frame()
    {
        director().stepFrame(1.0f / 60);
        GLubyte pixel[4];
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        benchmark::DoNotOptimize(pixel);
    }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i) frame();
    }

private:
    std::unique_ptr<engine::gl::OffscreenContext> m_context;
};

void BM_FullScreenFrames(benchmark::State& state)
{
    OffscreenScreen screen;
    if (!screen.ready()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    constexpr int kFrames = 20;
    CCScene* scene = CCScene::create();
    CCNode* content = busyContent();
    scene->addChild(content);
    screen.director().runWithScene(scene);
    screen.frame();  // upload the pictures and label textures once
    screen.frame();

    auto loaded = [&] {
        content->setVisible(true);
        screen.frames(kFrames);
    };
    auto empty = [&] {
        content->setVisible(false);
        screen.frames(kFrames);
    };
    bench::RoundMedians rounds = bench::runAlternatingRounds(state, loaded, empty);
    state.counters["frames_per_s"] = rounds.ours > 0 ? kFrames / rounds.ours : 0;
    state.counters["empty_frames_per_s"] = rounds.theirs > 0 ? kFrames / rounds.theirs : 0;
    state.counters["x_empty"] = rounds.speedup > 0 ? 1 / rounds.speedup : 0;
}

}  // namespace

BENCHMARK(BM_FullScreenFrames)->Unit(benchmark::kMillisecond)->Iterations(9);

BENCHMARK_MAIN();
