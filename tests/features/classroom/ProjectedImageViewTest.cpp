/*
 * Drives the projected-image screen from outside with JSON messages, tool-bar taps and direct
 * calls on a tile, then checks the tiles, the tools, the events meant for the phone and the
 * drawing stream. The fixture signs a teacher in and runs a scene first, because each image view
 * opens as a further scene on top of it. Show() feeds the message in and steps a frame before a
 * test looks at the view. The record-list test at the end needs none of this and calls the reader
 * directly.
 */
#include "features/classroom/projector/CCTImageView.h"
#include "features/classroom/projector/CProjectedImageRecord.h"
#include "features/classroom/projector/CProjectorImage.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/classroom/relay/vqPhoneScreenFlag.h"
#include "runtime/CNetStream.h"
#include "testing/RecordingGlobalEvents.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/layers/CTouchLayerColor.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"

#include "tests/features/classroom/BarTaps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cocos2d::CCDirector;

// Whatever is passed as extra lands after the list's closing bracket, so it has to bring its own
// leading comma: imageList(1, 1, ",\"x\":1") gives
// {"showtype":1,"list":[{"rsc":"p0.jpg","w":400,"h":300}],"x":1}.
std::string imageList(int showType, int count, const char* extra = "") {
    std::string list;
    for (int i = 0; i < count; ++i)
        list +=
            (i ? "," : "") + std::string(R"({"rsc":"p)") + std::to_string(i) + R"(.jpg","w":400,"h":300})";
    return R"({"showtype":)" + std::to_string(showType) + R"(,"list":[)" + list + "]" + extra + "}";
}

class ProjectedImageViewTest : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        // A fatal assertion inside launch() leaves only launch() itself; the wrapper makes SetUp
        // stop here as well, before anything signs in to an app that did not start.
        ASSERT_NO_FATAL_FAILURE(launch(app, "{}"));
        signIn(app, vqtest::SessionUser::teacher(1001));
        runScene();
    }
    void TearDown() override {
        // Drops every image scene a test left open, and the step lets the director finish the
        // change. The flag is not part of the fixture, so it is cleared by hand before the next
        // test.
        CCDirector::sharedDirector()->popToRootScene();
        harness.step();
        vqPhoneScreenFlag::Set(false);
    }
    // Answers null when the message is refused. After an accepted one the frame step lets the
    // pushed scene take over before Current() is read.
    CCTImageView* Show(const std::string& text) {
        vqJson message;
        EXPECT_TRUE(message.parse(text.c_str())) << text;
        if (!CCTImageView::ShowImageList(message))
            return nullptr;
        harness.step();
        return CCTImageView::Current();
    }
    std::vector<int> Tools(CCTImageView* view) {
        std::vector<int> ids;
        for (int i = 0; i < view->GetToolBar()->GetItemCount(); ++i)
            ids.push_back(view->GetToolBar()->GetItemValue(i));
        return ids;
    }
    void Tool(CCTImageView* view, int id) {
        // A frame runs only after a tap that was delivered, so that its effects are in place when
        // the test looks.
        if (TapBarItem(view, view->GetToolBar(), &CCTImageView::OnToolBarEvent, id))
            harness.step();
    }
    std::vector<unsigned char> StreamBytes(CCTImageView* view) {
        const CNetStream* stream = view->GetStream();
        // Copies the bytes, so a snapshot taken before a tap stays as it was while the stream
        // grows.
        return {stream->GetData(), stream->GetData() + stream->GetLength()};
    }

    vqtest::TestAppBase app;
};

TEST_F(ProjectedImageViewTest, ShowTypesOpenAGridOrOneAtATime) {
    struct Case {
        int showType;
        int images;
        bool opens;
        unsigned tiles;
        bool steps;  // left and right on the tool bar
    };
    // Type 2 takes four images but not five, type 1 takes five and shows a single tile, and type 0
    // puts all three on tiles. An empty list opens nothing.
    const Case cases[] = {
        {2, 4, true, 4, false}, {2, 5, false, 0, false}, {1, 5, true, 1, true},
        {1, 1, true, 1, false}, {0, 3, true, 3, false},  {2, 0, false, 0, false},
    };
    for (const Case& c : cases) {
        CCTImageView* view = Show(imageList(c.showType, c.images));
        EXPECT_EQ(view != nullptr, c.opens) << c.showType << "/" << c.images;
        if (!view)
            continue;
        EXPECT_EQ(view->GetTiles()->count(), c.tiles);
        const std::vector<int> tools = Tools(view);
        // The next tool is expected just where there is another image to go to: {1, 5} has it, {1,
        // 1} does not, and neither do the grids.
        EXPECT_EQ(std::count(tools.begin(), tools.end(), CCTImageView::kNext) == 1, c.steps);
        EXPECT_TRUE(vqPhoneScreenFlag::IsSet()) << "the phone screen shows";
        // The flag has to fall with the view, one frame after its scene is popped.
        CCDirector::sharedDirector()->popScene();
        harness.step();
        EXPECT_FALSE(vqPhoneScreenFlag::IsSet());
    }
}

TEST_F(ProjectedImageViewTest, NextOnTheLastImageNeitherMovesNorTellsThePhone) {
    CCTImageView* view = Show(imageList(1, 2));
    ASSERT_NE(view, nullptr);
    // Recording starts once the view is open, so only events caused by the taps are counted.
    vqtest::RecordingGlobalEvents news(CCTImageView::kNewsEvent);
    Tool(view, CCTImageView::kNext);
    EXPECT_EQ(view->GetCurrentIndex(), 1);
    EXPECT_EQ(news.values, (std::vector<intptr_t>{CCTImageView::kNewsSelected}));
    Tool(view, CCTImageView::kNext);
    EXPECT_EQ(view->GetCurrentIndex(), 1);
    // The first tap moved from 0 to 1 and sent one event; the second stays at 1 and the count
    // stays at one.
    EXPECT_EQ(news.values.size(), 1u);
}

TEST_F(ProjectedImageViewTest, FourTurnsBringAnImageBackAndTellThePhoneEachTime) {
    CCTImageView* view = Show(imageList(1, 1, R"(,"x":1)"));
    ASSERT_NE(view, nullptr);
    auto* tile = static_cast<CProjectorImage*>(view->GetTiles()->objectAtIndex(0));
    // Selects the tile before it is turned. The recorder is made afterwards, so the selection
    // cannot add to the four events expected below.
    tile->OnImageTap(nullptr, kTouchNodeTapped);
    ASSERT_TRUE(tile->selected);
    vqtest::RecordingGlobalEvents news(CCTImageView::kNewsEvent);
    std::vector<int> angles;
    for (int i = 0; i < 4; ++i) {
        tile->OnRotateTap(nullptr, kTouchNodeTapped);
        angles.push_back(tile->GetRecord()->angle);
    }
    // Each tap adds 90 and the fourth wraps, 270 + 90 = 360 being stored as 0.
    EXPECT_EQ(angles, (std::vector<int>{90, 180, 270, 0}));
    EXPECT_EQ(news.values, (std::vector<intptr_t>(4, CProjectorImage::kNewsTurned)));
}

TEST_F(ProjectedImageViewTest, TheDrawingStartsWithItsPenWidthAndClearAddsItsRecord) {
    CCTImageView* view = Show(imageList(2, 2));
    ASSERT_NE(view, nullptr);
    // After the drawing view's own painter record.
    const std::vector<unsigned char> start = StreamBytes(view);
    // Keeps end() - 11 below inside the vector.
    ASSERT_GE(start.size(), 11u);
    EXPECT_EQ(std::vector<unsigned char>(start.end() - 11, start.end()),
              (std::vector<unsigned char>{0x0A, 0x01, 0x15, 0, 0, 0, 0, 0x3E, 0x88, 0x88, 0x89}));
    Tool(view, CCTImageView::kClear);
    const std::vector<unsigned char> bytes = StreamBytes(view);
    // Compares only what was added after the first snapshot, seven bytes for the clear.
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + static_cast<long>(start.size()), bytes.end()),
              (std::vector<unsigned char>{0x06, 0x01, 0x0D, 0, 0, 0, 0}));
    // The phone's bytes go into the same stream as the PC's own: 7 from the clear and 7 from here
    // make the 14 added in all.
    ASSERT_TRUE(CCTImageView::AppendPhoneDrawing({0x06, 0x01, 0x0D, 0, 0, 0, 0}));
    EXPECT_EQ(view->GetStream()->GetLength(), static_cast<int>(start.size()) + 14);
}

TEST_F(ProjectedImageViewTest, ThePhonesTransformIsTakenAsGiven) {
    CCTImageView* view = Show(imageList(2, 3));
    ASSERT_NE(view, nullptr);
    vqJson transform;
    ASSERT_TRUE(transform.parse(R"({"scale":1,"ratex":0,"ratey":0})"));
    ASSERT_TRUE(CCTImageView::ApplyPhoneTransform(transform));
    EXPECT_FLOAT_EQ(view->GetScrollView()->getZoomScale(), 1);
    EXPECT_EQ(view->GetScrollView()->getContentOffset(), cocos2d::CCPoint(0, 0));
}

TEST_F(ProjectedImageViewTest, BackTellsThePhoneAndPhoneCodesWithoutAViewDoNothing) {
    CCTImageView* view = Show(imageList(2, 1));
    ASSERT_NE(view, nullptr);
    vqtest::RecordingGlobalEvents news(CCTImageView::kNewsEvent);
    Tool(view, CCTImageView::kBack);
    EXPECT_EQ(news.values, (std::vector<intptr_t>{CCTImageView::kNewsClosed}));
    // The view does not go within the tap, so the calls below wait until Current() is null; each
    // of them must then answer false.
    ASSERT_TRUE(harness.stepUntil([] { return CCTImageView::Current() == nullptr; }));
    vqJson message;
    ASSERT_TRUE(message.parse(R"({"scale":1,"rsc":"p0.jpg","angle":90})"));
    EXPECT_FALSE(CCTImageView::ApplyPhoneTransform(message));
    EXPECT_FALSE(CCTImageView::CloseImageView());
    EXPECT_FALSE(CCTImageView::AppendPhoneDrawing({1, 2, 3}));
}

TEST(ProjectedImageRecord, OddRecordsAreLeftOutAndAnglesTurnedIntoQuarters) {
    vqJson message;
    // Seven entries go in and two come out. Left out are the empty name, the zero width, the name
    // with a parent path, the plain string and the negative width.
    ASSERT_TRUE(
        message.parse(R"({"list":[{"rsc":"a.jpg","w":10,"h":10,"angle":-90,"url":"file:///etc/passwd"},
        {"rsc":"","w":10,"h":10},{"rsc":"b.jpg","w":0,"h":10},{"rsc":"../x.jpg","w":10,"h":10},"text",
        {"rsc":"c.jpg","w":-5,"h":10},{"rsc":"d.jpg","w":10,"h":10,"angle":100000,"url":"https://a.example/d.jpg"}]})"));
    // The array holds the records, so the pointers taken from it below are good only while it
    // lives.
    cocos2d::CCArray* records = cocos2d::CCArray::create();
    CProjectedImageRecord::ReadList(message, records);
    ASSERT_EQ(records->count(), 2u);
    auto* a = static_cast<CProjectedImageRecord*>(records->objectAtIndex(0));
    auto* d = static_cast<CProjectedImageRecord*>(records->objectAtIndex(1));
    // -90 wraps to 270. For the other record 100000 leaves 280 after 277 full turns, which becomes
    // the quarter 270.
    EXPECT_EQ(a->angle, 270);
    // A file address is blanked while its record stays; the https one is kept.
    EXPECT_EQ(a->url, "");
    EXPECT_EQ(d->angle, 270);
    EXPECT_EQ(d->url, "https://a.example/d.jpg");
}

}  // namespace
