// The box where a frame differs from the one before it, told from the two frames' draws.
#include "engine/core/CCTexture2D.h"
#include "engine/core/FingerprintRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace cocos2d;

namespace {

// The view is a square of this side, so a change past 100 is cut off there.
constexpr float kView = 100;
const ccBlendFunc kOver{0x0302, 0x0303};  // GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA

// The corners go row by row, not around the edge: both corners at the lowest y first, then both at
// the highest. One colour on all four keeps the quad plain, so a changed colour is one change.
void quad(engine::Renderer& r, const CCRect& box, const ccColor4F& color = {1, 1, 1, 1}) {
    const CCPoint corners[4] = {{box.getMinX(), box.getMinY()},
                                {box.getMaxX(), box.getMinY()},
                                {box.getMinX(), box.getMaxY()},
                                {box.getMaxX(), box.getMaxY()}};
    const ccColor4F colors[4] = {color, color, color, color};
    r.drawColorQuad(corners, colors, kOver);
}

// Three quads, the middle one as the frame wants it.
void threeQuads(engine::Renderer& r, const CCRect& middle, const ccColor4F& color) {
    // The background covers the whole view. If it were wrongly counted as changed, the box would
    // grow to the full 100 by 100 and the case would fail.
    quad(r, CCRect(0, 0, 100, 100), {0.2f, 0.2f, 0.2f, 1});
    quad(r, middle, color);
    quad(r, CCRect(80, 80, 10, 10));
}

const ccColor4F kRed{1, 0, 0, 1};
const ccColor4F kGreen{0, 1, 0, 1};

}  // namespace

TEST(FingerprintRendererChange, TheBoxCoversWhatChangedWhereItWasAndWhereItIs) {
    using Frame = std::function<void(engine::Renderer&)>;
    // An expected box joins the old and new places, rounds outwards, adds a pixel on each side and
    // stops at the view. For the quad that moves, x runs from 10 to 30 and then from 40.5 to 60.5;
    // joined and rounded that is 10 to 61, widened 9 to 62, so the width is 53.
    struct Case {
        const char* what;
        Frame before;
        Frame now;
        CCRect expected;  // whole pixels, a pixel wider on each side
    } cases[] = {
        {"nothing changes", [](engine::Renderer& r) { threeQuads(r, CCRect(10, 10, 20, 20), kRed); },
         [](engine::Renderer& r) { threeQuads(r, CCRect(10, 10, 20, 20), kRed); }, CCRect(0, 0, 0, 0)},
        {"a colour changes", [](engine::Renderer& r) { threeQuads(r, CCRect(10, 10, 20, 20), kRed); },
         [](engine::Renderer& r) { threeQuads(r, CCRect(10, 10, 20, 20), kGreen); }, CCRect(9, 9, 22, 22)},
        {"a quad moves", [](engine::Renderer& r) { threeQuads(r, CCRect(10, 10, 20, 20), kRed); },
         [](engine::Renderer& r) { threeQuads(r, CCRect(40.5f, 10, 20, 20), kRed); }, CCRect(9, 9, 53, 22)},
        {"a quad comes", [](engine::Renderer& r) { quad(r, CCRect(80, 80, 10, 10)); },
         [](engine::Renderer& r) {
             quad(r, CCRect(80, 80, 10, 10));
             // The new quad spans x 20 to 30 and y 30 to 40, so the box starts at 19, 29 and is 12
             // on each side.
             quad(r, CCRect(20, 30, 10, 10));
         },
         CCRect(19, 29, 12, 12)},
        {"a quad goes from the middle",
         [](engine::Renderer& r) { threeQuads(r, CCRect(10, 10, 20, 20), kRed); },
         [](engine::Renderer& r) {
             quad(r, CCRect(0, 0, 100, 100), {0.2f, 0.2f, 0.2f, 1});
             // This quad was the third draw and is now the second. It must still be matched with
             // itself, or the box would reach to 80, 80 instead of covering the missing quad
             // alone.
             quad(r, CCRect(80, 80, 10, 10));
         },
         CCRect(9, 9, 22, 22)},
        {"a quad moves past the view's edge",
         [](engine::Renderer& r) { threeQuads(r, CCRect(90, 10, 20, 20), kRed); },
         [](engine::Renderer& r) { threeQuads(r, CCRect(95, 10, 20, 20), kRed); }, CCRect(89, 9, 11, 22)},
        {"a scissor box cuts a quad further",
         [](engine::Renderer& r) {
             const CCRect cut(0, 0, 50, 100);
             r.setScissor(&cut);
             quad(r, CCRect(10, 10, 60, 20));
         },
         [](engine::Renderer& r) {
             // The quad showed x 10 to 50 and now shows 10 to 30. The box covers all that was
             // visible before, 9 to 51, not just the strip that vanished.
             const CCRect cut(0, 0, 30, 100);
             r.setScissor(&cut);
             quad(r, CCRect(10, 10, 60, 20));
         },
         CCRect(9, 9, 42, 22)},
        {"a clip's threshold changes what its content shows",
         [](engine::Renderer& r) {
             r.beginStencil(1, false);
             quad(r, CCRect(10, 10, 20, 20));
             r.useStencil();
             quad(r, CCRect(5, 5, 40, 40), kRed);
             r.endStencil();
         },
         [](engine::Renderer& r) {
             // Both quads are the same in the two frames and the threshold alone differs. The box
             // follows the content, 5 to 45 widened to 4 to 46, and not the smaller quad that
             // forms the stencil.
             r.beginStencil(0.5f, false);
             quad(r, CCRect(10, 10, 20, 20));
             r.useStencil();
             quad(r, CCRect(5, 5, 40, 40), kRed);
             r.endStencil();
         },
         CCRect(4, 4, 42, 42)},
        {"the same quad moves under another node's transform",
         [](engine::Renderer& r) { quad(r, CCRect(0, 0, 10, 10)); },
         [](engine::Renderer& r) {
             r.pushMatrix();
             // The call has the same corners as before, but the matrix puts them at x 50 to 60.
             // Joined with 0 to 10 and widened, the box ends at 61, while its left and lower sides
             // stop at 0.
             r.multiplyMatrix(CCAffineTransformMake(1, 0, 0, 1, 50, 0));
             quad(r, CCRect(0, 0, 10, 10));
             r.popMatrix();
         },
         CCRect(0, 0, 61, 11)},
    };
    for (const Case& c : cases) {
        // A new renderer for each case keeps the frames of the case before out of the comparison.
        engine::FingerprintRenderer fingerprint;
        fingerprint.beginFrame(CCSize(kView, kView));
        c.before(fingerprint);
        fingerprint.endFrame();
        fingerprint.beginFrame(CCSize(kView, kView));
        c.now(fingerprint);
        fingerprint.endFrame();
        CCRect box;
        // The result tells whether a box could be worked out, not whether something changed: two
        // equal frames give true with an empty box.
        ASSERT_TRUE(fingerprint.changedBox(box)) << c.what;
        EXPECT_TRUE(box.equals(c.expected)) << c.what << ": " << box.origin.x << "," << box.origin.y << " "
                                            << box.size.width << "x" << box.size.height;
    }
}

TEST(FingerprintRendererChange, NoBoxIsToldWithoutAFrameOfTheSameSizeBeforeOrForAChangeIntoATarget) {
    engine::FingerprintRenderer fingerprint;
    CCRect box;
    fingerprint.beginFrame(CCSize(kView, kView));
    quad(fingerprint, CCRect(10, 10, 20, 20));
    fingerprint.endFrame();
    EXPECT_FALSE(fingerprint.changedBox(box)) << "the first frame";

    // The same quad is drawn, but the height goes from 100 to 80, so the two frames cannot be
    // compared.
    fingerprint.beginFrame(CCSize(kView, 80));
    quad(fingerprint, CCRect(10, 10, 20, 20));
    fingerprint.endFrame();
    EXPECT_FALSE(fingerprint.changedBox(box)) << "another view size";

    // The test owns this texture from here to the release at its end, past the last frame that
    // draws into it.
    auto* target = new CCTexture2D();
    target->initWithPixels(image::Pixels{8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 0)});
    // Both frames have the size of the one before, so size is no reason to refuse. The second
    // differs from the first just in the colour drawn into the target, while the quad on the view
    // stays the same.
    for (const ccColor4F& color : {kRed, kGreen}) {
        fingerprint.beginFrame(CCSize(kView, 80));
        fingerprint.beginTarget(*target);
        quad(fingerprint, CCRect(0, 0, 4, 4), color);
        fingerprint.endTarget();
        quad(fingerprint, CCRect(10, 10, 20, 20));
        fingerprint.endFrame();
    }
    EXPECT_FALSE(fingerprint.changedBox(box)) << "a change drawn into a target";
    target->release();
}
