/*
 * Lets a test step a frame and then read back, as plain data, the quads, primitives, stencil calls
 * and render target calls that the frame made. Points are transformed at the moment of the call,
 * because the current matrix changes from node to node. Quads, primitives and stencil calls are
 * emptied when a frame begins, whereas target calls pile up over frames. The fixture at the end
 * installs the renderer and starts a scene.
 */
#pragma once

// A renderer that remembers what the nodes asked it to draw, in world coordinates.

#include "engine/core/CCScene.h"
#include "engine/core/CCTexture2D.h"
#include "engine/core/Renderer.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <vector>

namespace enginetest {

// The textures are plain pointers, good for comparing identity; they do not keep a texture alive.
struct DrawnQuad {
    const cocos2d::CCTexture2D* texture = nullptr;  // null for a colour quad
    const cocos2d::CCTexture2D* mask = nullptr;
    cocos2d::CCPoint corners[4];  // world space
    cocos2d::ccTex2F texCoords[4];
    cocos2d::ccColor4F color;
    cocos2d::ccBlendFunc blend;
};

struct DrawnPrimitive {
    cocos2d::GLenum mode = 0;
    std::vector<cocos2d::CCPoint> points;  // world space
    cocos2d::ccColor4F color;
    float size = 0;
};

class RecordingRenderer : public engine::Renderer {
public:
    std::vector<DrawnQuad> quads;
    std::vector<DrawnPrimitive> primitives;

    void drawColorQuad(const cocos2d::CCPoint corners[4], const cocos2d::ccColor4F colors[4],
                       const cocos2d::ccBlendFunc& blend) override {
        DrawnQuad q;
        place(q, corners);
        // One colour stands for the whole quad. With a gradient, the colours of corners 1 to 3 are
        // not recorded.
        q.color = colors[0];
        q.blend = blend;
        quads.push_back(q);
        addDrawCalls(1);
    }
    void drawTextureQuad(const cocos2d::CCTexture2D& texture, const cocos2d::CCTexture2D* mask,
                         const cocos2d::CCPoint corners[4], const cocos2d::ccTex2F texCoords[4],
                         const cocos2d::ccColor4F& color, const cocos2d::ccBlendFunc& blend) override {
        DrawnQuad q;
        place(q, corners);
        q.texture = &texture;
        q.mask = mask;
        for (int i = 0; i < 4; ++i) q.texCoords[i] = texCoords[i];
        q.color = color;
        q.blend = blend;
        quads.push_back(q);
        addDrawCalls(1);
    }

    void drawPrimitive(cocos2d::GLenum mode, const cocos2d::CCPoint* points, unsigned int count,
                       const cocos2d::ccColor4F& color, float size) override {
        // The points start empty and are filled below in world space; a count of zero still
        // records an entry, with no points.
        DrawnPrimitive p{mode, {}, color, size};
        for (unsigned int i = 0; i < count; ++i) {
            p.points.push_back(cocos2d::CCPointApplyAffineTransform(points[i], currentMatrix()));
        }
        primitives.push_back(p);
        addDrawCalls(1);
    }

    // Stencil calls in order, as "begin(threshold,inverted)", "use", "end".
    std::vector<std::string> stencilCalls;
    void beginStencil(float alphaThreshold, bool inverted) override {
        // The cast drops the fraction of the threshold: 0.5 is written as "begin(0,normal)".
        stencilCalls.push_back("begin(" + std::to_string(static_cast<int>(alphaThreshold)) + "," +
                               (inverted ? "inverted" : "normal") + ")");
    }
    void useStencil() override { stencilCalls.push_back("use"); }
    void endStencil() override { stencilCalls.push_back("end"); }

    // Open and close of render targets, as "open WxH", "clear", "close".
    std::vector<std::string> targetCalls;
    void clearTarget(const cocos2d::ccColor4F&) override { targetCalls.push_back("clear"); }

protected:
    void onBeginTarget(cocos2d::CCTexture2D& target) override {
        // The size is in pixels, so a 64 x 32 texture gives "open 64x32".
        targetCalls.push_back("open " + std::to_string(target.getPixelsWide()) + "x" +
                              std::to_string(target.getPixelsHigh()));
    }
    void onEndTarget(cocos2d::CCTexture2D&) override { targetCalls.push_back("close"); }
    // Clearing at the start of a frame, not at its end, leaves the records readable once the step
    // has returned.
    void onBeginFrame() override {
        stencilCalls.clear();
        quads.clear();
        primitives.clear();
    }

private:
    void place(DrawnQuad& q, const cocos2d::CCPoint corners[4]) const {
        // Uses the matrix in force during the draw call, so it must run before that call returns.
        for (int i = 0; i < 4; ++i) q.corners[i] = cocos2d::CCPointApplyAffineTransform(corners[i], currentMatrix());
    }
};

// A running scene on an 800 x 600 harness whose frames draw through a RecordingRenderer.
class RecordingSceneTest : public ::testing::Test {
protected:
    // A derived fixture that overrides this calls it first, as the scene and renderer pointers are
    // null until then.
    void SetUp() override {
        auto recording = std::make_unique<RecordingRenderer>();
        // The plain pointer is taken before ownership moves to the director, and it is valid only
        // while the director keeps this renderer.
        renderer = recording.get();
        engine.director().setRenderer(std::move(recording));
        scene = cocos2d::CCScene::create();
        engine.director().runWithScene(scene);
        engine.step();
    }

    ::vqtest::EngineHarness engine{cocos2d::CCSize(800, 600)};
    RecordingRenderer* renderer = nullptr;
    cocos2d::CCScene* scene = nullptr;
};

}  // namespace enginetest
