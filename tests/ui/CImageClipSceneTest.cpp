/*
 * Drives the clip screen with simulated touches, keys and direct calls, then compares its frame,
 * rotation and reported events with worked-out values. The fixture builds a flat-coloured picture
 * in memory, attaches a recording listener and pushes the scene. A test then acts on the screen
 * and reads either the live nodes or the recorded events. Confirm and Cancel report through that
 * listener, so it has to be attached before either is called.
 */
#include "ui/scene/viewers/CImageClipScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCImage.h"
#include "engine/core/CCSprite.h"
#include "testing/FakeScreenApp.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"
#include "testing/ViewerScreens.h"
#include "tests/ui/ProgramScreenTest.h"
#include "ui/drawing/views/CImageEx.h"
#include "ui/scene/viewers/CClipImageView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

// Keeps two parallel lists: codes[i] and images[i] come from the same event. The images are plain
// pointers without a retain, so a test that wants to use one after the screen has closed must keep
// the picture alive itself.
class ClipResults : public cocos2d::CCObject {
public:
    bool OnEvent(int id, void* image, void*, void*) {
        codes.push_back(id);
        images.push_back(static_cast<cocos2d::CCImage*>(image));
        return true;
    }
    std::vector<int> codes;
    std::vector<cocos2d::CCImage*> images;
};

class ImageClipSceneTest : public ProgramScreenTest {
protected:
    // The scene pushed on a picture of that size, with the ratio given before the picture.
    CImageClipScene* Open(int width, int height, float ratio = 0) {
        // The scene is a holder, and the screen itself hangs on its user data. The director is
        // given the holder, while the tests talk to the screen.
        cocos2d::CCScene* holder = CImageClipScene::scene();
        EXPECT_NE(holder, nullptr);
        if (!holder)
            return nullptr;
        auto* screen = static_cast<CImageClipScene*>(holder->getUserData());
        screen->SetAspectRatio(ratio);
        screen->event.SetHandler(&results, event_selector(ClipResults::OnEvent), nullptr);
        // Each byte is 120, alpha included. Casting the width first makes the whole product a
        // size_t, so it is not computed in int.
        std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4, 120);
        source = CImageEx::createWithRGBA(rgba.data(), width, height);
        EXPECT_TRUE(screen->SetImage(source, false, CCSize(0, 0)));
        // The director swaps scenes on its next frame, so one step is needed before the touches
        // and keys of a test can reach the screen.
        harness.director().pushScene(holder);
        harness.step();
        return screen;
    }
    // The thumb's position is relative to its parent, hence the conversion before it serves as a
    // touch point. It is read anew on each call, so repeated drags start from wherever the thumb
    // then rests.
    void DragThumbToTheRight(CImageClipScene* screen) {
        cocos2d::CCNode* thumb = screen->FindControl("drag");
        const CCPoint start = thumb->getParent()->convertToWorldSpace(thumb->getPosition());
        harness.touchBegin(start);
        for (int i = 1; i <= 5; ++i)
            harness.touchMove(start + CCPoint(100.0f * i, 0));
        harness.touchEnd(start + CCPoint(500, 0));
        harness.step();
    }

    vqtest::FakeScreenApp app;
    vqtest::RecordingDialogs dialogs;
    // Members are destroyed in reverse order, so this registration, declared after the dialogs it
    // refers to, ends before they do. Keep that order.
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    vqtest::ViewerScreens viewerScreens;
    ClipResults results;
    cocos2d::CCImage* source = nullptr;
};

TEST_F(ImageClipSceneTest, ConfirmingAnUneditedPictureHandsBackTheSourceImageItself) {
    CImageClipScene* screen = Open(800, 400);
    ASSERT_NE(screen, nullptr);
    // The retain keeps the picture alive after Confirm has closed the screen. Without it the
    // pointer compared below could refer to a freed object. The release at the end balances it.
    source->retain();
    screen->Confirm();
    ASSERT_EQ(results.codes, (std::vector<int>{CImageClipScene::kEventConfirmed}));
    EXPECT_EQ(results.images[0], source);
    EXPECT_EQ(harness.director().getSceneStackCount(), 1);
    source->release();
}

TEST_F(ImageClipSceneTest, ARatioOfOneOnAWidePictureGivesASquareFrameAsTallAsThePicture) {
    CImageClipScene* screen = Open(800, 400, 1);
    ASSERT_NE(screen, nullptr);
    const CCSize view = screen->GetClipView()->getViewSize();
    // The picture is fitted into nine tenths of the view, and the tighter axis decides the scale.
    // In a view of 1000 by 1000 the scales are 1.125 and 2.25, so 1.125 wins and the picture is
    // shown 450 high. A square frame is limited by that height, not by the width of 900.
    const float shownHeight = 400 * std::min(view.width * 0.9f / 800, view.height * 0.9f / 400);
    EXPECT_FLOAT_EQ(screen->GetFrame()->getContentSize().width, shownHeight);
    EXPECT_FLOAT_EQ(screen->GetFrame()->getContentSize().height, shownHeight);
}

TEST_F(ImageClipSceneTest, TheFrameIsNeverDraggedSmallerThanSixtyPointsOnASide) {
    CImageClipScene* screen = Open(800, 400);
    ASSERT_NE(screen, nullptr);
    cocos2d::CCNode* frame = screen->GetFrame();
    // The middle of the right edge, counting the frame's position as its lower left corner.
    // Dragging from there changes the width.
    const CCPoint rightEdge = frame->getPosition() + CCPoint(frame->getContentSize().width, frame->getContentSize().height / 2);
    harness.touchBegin(rightEdge);
    for (int i = 1; i <= 20; ++i)
        harness.touchMove(rightEdge - CCPoint(60.0f * i, 0));
    harness.touchEnd(rightEdge - CCPoint(1200, 0));
    harness.step();
    // Moves come in steps of 60, so the width stops less than one step above the limit. With a
    // limit of 60, a width of 950 ends at 110 after fourteen moves, since the fifteenth would give
    // 50.
    EXPECT_GT(frame->getContentSize().width, CClipImageView::kMinFrameSide);
    EXPECT_LT(frame->getContentSize().width, CClipImageView::kMinFrameSide + 60);
}

TEST_F(ImageClipSceneTest, EachSliderDragToTheFarRightAddsAQuarterOfFifteenDegrees) {
    CImageClipScene* screen = Open(800, 400);
    ASSERT_NE(screen, nullptr);
    DragThumbToTheRight(screen);
    EXPECT_FLOAT_EQ(screen->GetRotation(), CImageClipScene::kSliderTurn);
    DragThumbToTheRight(screen);
    DragThumbToTheRight(screen);
    // Three drags of 3.75 degrees, a quarter of fifteen, add up to 11.25. The drags accumulate
    // instead of setting an absolute angle.
    EXPECT_FLOAT_EQ(screen->GetRotation(), 11.25f);
    EXPECT_FLOAT_EQ(screen->GetPicture()->getRotation(), 11.25f);
    // The quarter turn goes backwards, from 0 to 270, and keeps the fine turn of the slider: 270 +
    // 11.25 = 281.25. Reset clears both parts.
    screen->Rotate();
    EXPECT_FLOAT_EQ(screen->GetRotation(), 270 + 11.25f);
    screen->Reset();
    EXPECT_FLOAT_EQ(screen->GetRotation(), 0);
}

TEST_F(ImageClipSceneTest, CtrlAndTheArrowKeysSizeTheFrameKeepingItsRatio) {
    CImageClipScene* screen = Open(800, 400, 2);
    ASSERT_NE(screen, nullptr);
    const CCSize before = screen->GetFrame()->getContentSize();
    harness.editCode(37, cocos2d::CCEGLView::kModifierControl);
    EXPECT_FLOAT_EQ(screen->GetFrame()->getContentSize().width, before.width - 1);
    // With a ratio of 2, one point off the width takes half a point off the height: 400 by 200
    // would become 399 by 199.5.
    EXPECT_FLOAT_EQ(screen->GetFrame()->getContentSize().height, before.height - 0.5f);
    // Read after the Ctrl key, so that a shift caused by sizing the frame is not counted as part
    // of the move.
    const CCPoint offset = screen->GetClipView()->getContentOffset();
    harness.editCode(39);  // without Ctrl the picture moves
    EXPECT_EQ(screen->GetClipView()->getContentOffset(), offset + CCPoint(1, 0));
}

// An edited picture is rendered anew, at the picture's own resolution for an untouched frame.
TEST_F(ImageClipSceneTest, AnEditedPictureIsRenderedAtItsOwnResolution) {
    CImageClipScene* screen = Open(800, 400);
    ASSERT_NE(screen, nullptr);
    screen->Rotate();
    screen->Confirm();
    ASSERT_EQ(results.codes, (std::vector<int>{CImageClipScene::kEventConfirmed}));
    ASSERT_NE(results.images[0], nullptr);
    EXPECT_NE(results.images[0], source);
    // The picture is turned by a quarter, yet the result is not 400 by 800: its shape follows the
    // frame, which the turn left alone.
    EXPECT_EQ(results.images[0]->getWidth(), 800);
    EXPECT_EQ(results.images[0]->getHeight(), 400);
}

TEST_F(ImageClipSceneTest, ReturnHandsBackNothingAndClosesWhenHandled) {
    CImageClipScene* screen = Open(100, 100);
    ASSERT_NE(screen, nullptr);
    // Cancelling still sends an event, with a null image in place of a picture, so a listener has
    // to look at the code before using the image.
    screen->Cancel();
    EXPECT_EQ(results.codes, (std::vector<int>{CImageClipScene::kEventCancelled}));
    EXPECT_EQ(results.images[0], nullptr);
    EXPECT_EQ(harness.director().getSceneStackCount(), 1);
}

TEST_F(ImageClipSceneTest, AFileThatHoldsNoPictureIsRefused) {
    cocos2d::CCScene* holder = CImageClipScene::scene();
    ASSERT_NE(holder, nullptr);
    auto* screen = static_cast<CImageClipScene*>(holder->getUserData());
    harness.home().writeFile("x.png", "not a picture");
    EXPECT_FALSE(screen->SetImageFile((harness.home().root() / "x.png").c_str(), false, CCSize(0, 0)));
    // The screen has no picture here and was not pushed. Confirm must then answer with a message
    // box and send no event, or a listener would be told of a picture that does not exist.
    screen->Confirm();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_TRUE(results.codes.empty());
}

}  // namespace
