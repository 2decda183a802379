#pragma once

#include "engine/core/CCNode.h"
#include "engine/core/CCRenderTexture.h"
#include "engine/core/CCScene.h"
#include "engine/core/image/ImageCodec.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/OffscreenContext.h"
#include "testing/EngineHarness.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace render_test {

struct Rgba {
    int r, g, b, a;
};

// A pixel in engine coordinates (x right, y up from the bottom row).
inline Rgba pixelAt(const cocos2d::image::Pixels& pixels, int x, int y)
{
    size_t i = (static_cast<size_t>(pixels.height - 1 - y) * pixels.width + x) * 4;
    return Rgba{pixels.rgba[i], pixels.rgba[i + 1], pixels.rgba[i + 2], pixels.rgba[i + 3]};
}

// Rasterisers differ in the last bit and at edges; tests probe away from edges with a tolerance.
inline ::testing::AssertionResult near(const Rgba& got, const Rgba& want, int tolerance = 3)
{
    auto off = [tolerance](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b) || off(got.a, want.a)) {
        return ::testing::AssertionFailure() << "got (" << got.r << "," << got.g << "," << got.b << "," << got.a
                                             << ") want (" << want.r << "," << want.g << "," << want.b << ","
                                             << want.a << ")";
    }
    return ::testing::AssertionSuccess();
}

inline const Rgba kBlack{0, 0, 0, 255};
inline const Rgba kRed{255, 0, 0, 255};
inline const Rgba kGreen{0, 255, 0, 255};
inline const Rgba kBlue{0, 0, 255, 255};
inline const Rgba kClear{0, 0, 0, 0};

// An offscreen context of 64x64 with a GL renderer drawing into it.
class RenderTest : public ::testing::Test {
protected:
    static constexpr int kSize = 64;

    void SetUp() override
    {
        std::string error;
        context = engine::gl::OffscreenContext::create(kSize, kSize, &error);
        ASSERT_TRUE(context) << error;
        renderer = std::make_unique<engine::gl::GlRenderer>(context->framebuffer());
    }
    void TearDown() override
    {
        renderer.reset();
        engine::gl::deleteTarget(plainTarget, true);
        context.reset();
    }

    // Frames go into a framebuffer of colour only, as a window made without a stencil buffer.
    void drawWithoutStencil() {
        renderer.reset();
        plainTarget = engine::gl::createRenderbufferTarget(kSize, kSize, engine::gl::Stencil::none);
        ASSERT_TRUE(plainTarget.complete);
        GLint stencilBits = -1;
        glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
        ASSERT_EQ(stencilBits, 0);
        renderer = std::make_unique<engine::gl::GlRenderer>(plainTarget.framebuffer);
    }

    void begin() { renderer->beginFrame(cocos2d::CCSize(kSize, kSize)); }
    cocos2d::image::Pixels end()
    {
        renderer->endFrame();
        EXPECT_EQ(renderer->lastError(), "");
        return renderer->readFrame();
    }

    void fillRect(float x, float y, float w, float h, const cocos2d::ccColor4F& color,
                  cocos2d::ccBlendFunc blend = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA})
    {
        const cocos2d::CCPoint corners[4] = {{x, y}, {x + w, y}, {x, y + h}, {x + w, y + h}};
        const cocos2d::ccColor4F colors[4] = {color, color, color, color};
        renderer->drawColorQuad(corners, colors, blend);
    }

    std::unique_ptr<engine::gl::OffscreenContext> context;
    std::unique_ptr<engine::gl::GlRenderer> renderer;
    engine::gl::FramebufferAttachments plainTarget;
};

// The director drawing a running scene with the GL renderer into a 128x128 offscreen frame.
class SceneRenderTest : public ::testing::Test {
protected:
    static constexpr int kSize = 128;

    void SetUp() override
    {
        ASSERT_TRUE(drawInNewContext());
        scene = cocos2d::CCScene::create();
        engine.director().runWithScene(scene);
    }
    void TearDown() override { engine.director().setRenderer(nullptr); }

    // The renderer and its context go, and frames are drawn through new ones, as after a lost context.
    ::testing::AssertionResult drawInNewContext() {
        engine.director().setRenderer(nullptr);
        context.reset();
        std::string error;
        context = engine::gl::OffscreenContext::create(kSize, kSize, &error);
        if (!context)
            return ::testing::AssertionFailure() << error;
        auto owned = std::make_unique<engine::gl::GlRenderer>(context->framebuffer());
        gl = owned.get();
        engine.director().setRenderer(std::move(owned));
        return ::testing::AssertionSuccess();
    }

    cocos2d::image::Pixels frame()
    {
        engine.step();
        EXPECT_EQ(gl->lastError(), "");
        return gl->readFrame();
    }

    // Declared before the engine, so the engine's textures are released while the context still stands.
    std::unique_ptr<engine::gl::OffscreenContext> context;
    ::vqtest::EngineHarness engine{cocos2d::CCSize(kSize, kSize)};
    engine::gl::GlRenderer* gl = nullptr;
    cocos2d::CCScene* scene = nullptr;
};

inline const cocos2d::ccColor4F kRedF{1, 0, 0, 1};
inline const cocos2d::ccColor4F kGreenF{0, 1, 0, 1};
inline const cocos2d::ccColor4F kBlueF{0, 0, 1, 1};

// A node drawing its content rectangle in one colour, as colour layers do.
class Swatch : public cocos2d::CCNode {
public:
    static Swatch* create(const cocos2d::ccColor4F& color, const cocos2d::CCRect& rect)
    {
        auto* node = new Swatch();
        node->init();
        node->autorelease();
        node->m_color = color;
        node->setPosition(rect.origin);
        node->setContentSize(rect.size);
        return node;
    }
    void draw() override
    {
        const cocos2d::CCSize& size = getContentSize();
        const cocos2d::CCPoint corners[4] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
        const cocos2d::ccColor4F colors[4] = {m_color, m_color, m_color, m_color};
        engine::Renderer::active()->drawColorQuad(corners, colors, {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA});
    }

private:
    cocos2d::ccColor4F m_color;
};

// A node that draws its content into a 32x32 render target each frame and shows the result.
class Painted : public cocos2d::CCNode {
public:
    static Painted* create(cocos2d::CCNode* content) {
        auto* node = new Painted();
        node->init();
        node->autorelease();
        node->m_canvas = cocos2d::CCRenderTexture::create(32, 32);
        node->addChild(node->m_canvas);
        node->m_content = content;
        content->retain();
        return node;
    }
    ~Painted() override { CC_SAFE_RELEASE(m_content); }
    void visit() override {
        m_canvas->beginWithClear(0, 0, 0, 1);
        m_content->visit();
        m_canvas->end();
        cocos2d::CCNode::visit();
    }
    cocos2d::CCNode* content() const { return m_content; }

private:
    cocos2d::CCRenderTexture* m_canvas = nullptr;
    cocos2d::CCNode* m_content = nullptr;
};

}  // namespace render_test
