/*
 * Checks how CReduceImageThread loads a picture in the background and reports it to a handler. Run
 * registers the listener, starts the worker and steps frames until a code arrives; Finish stops
 * the worker and waits for its thread to end. Code 0 comes with a picture, turned and shrunk if it
 * was too large, and code 1 means the file could not be read as one. The worker goes on running
 * after its report until Stop is called, so each Run needs a Finish.
 */
#include "ui/drawing/views/CReduceImageThread.h"

#include "testing/EngineHarness.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"
#include "tests/ui/drawing/PictureTestSupport.h"
#include "ui/drawing/views/CImageEx.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Takes the worker's result as a listener does: notes the picture's size while it is valid, and stops the
// sender only when told to.
class Listener : public cocos2d::CCObject {
public:
    bool OnResult(int id, void* picture, void* sender, void*) {
        codes.push_back(id);
        // A report may carry no picture; width and height then keep their zeros.
        if (picture) {
            width = static_cast<CImageEx*>(picture)->getWidth();
            height = static_cast<CImageEx*>(picture)->getHeight();
        }
        this->sender = static_cast<CReduceImageThread*>(sender);
        return true;
    }

    std::vector<int> codes;
    int width = 0;
    int height = 0;
    CReduceImageThread* sender = nullptr;
};

class CReduceImageThreadTest : public ::testing::Test {
protected:
    CReduceImageThreadTest() : settings(harness.home().root()), registration(&settings) {}

    // Starts a worker on the file and steps frames until it reports.
    CReduceImageThread* Run(const std::string& path) {
        CReduceImageThread* thread = CReduceImageThread::createOwned();
        // Set before Start, so that no result can come before there is a listener for it.
        thread->SetHandler(&listener, event_selector(Listener::OnResult), nullptr);
        EXPECT_TRUE(thread->Start(path));
        EXPECT_TRUE(harness.stepUntil([&] { return !listener.codes.empty(); }));
        return thread;
    }

    // Stops the worker as the listener does and steps frames until its thread has ended.
    void Finish(CReduceImageThread* thread) {
        // Stopping may drop the last other reference; this one keeps IsRunning() callable until
        // the thread has ended.
        thread->retain();
        thread->Stop();
        EXPECT_TRUE(harness.stepUntil([&] { return !thread->IsRunning(); }));
        harness.step();
        thread->release();
    }

    // Declared first because settings takes its home folder, and registration in turn takes
    // settings.
    vqtest::EngineHarness harness;
    vqtest::PictureSettings settings;
    vqtest::ScopedAppServices registration;
    Listener listener;
};

TEST_F(CReduceImageThreadTest, PostsAPictureWithinTheThresholdAsItIsAndKeepsItUntilStopped) {
    const auto jpeg = vqtest::WithSegments(vqtest::EncodeJpeg(vqtest::PlainPixels(1000, 2000)),
                                           vqtest::ExifSegment(6, false));
    const auto path = vqtest::WriteBytes(harness.home().root() / "tall.jpg", jpeg);
    CReduceImageThread* thread = Run(path.string());
    EXPECT_EQ(listener.codes, std::vector<int>{0});
    // The sides are not swapped although the orientation is 6, so the picture was passed on
    // unturned.
    EXPECT_EQ(listener.width, 1000);
    EXPECT_EQ(listener.height, 2000);
    ASSERT_EQ(listener.sender, thread);
    harness.steps(3);
    EXPECT_TRUE(thread->IsRunning());
    Finish(thread);
}

TEST_F(CReduceImageThreadTest, TurnsAndShrinksAPictureLargerThanTheThresholdOnBothSides) {
    const auto jpeg = vqtest::WithSegments(vqtest::EncodeJpeg(vqtest::PlainPixels(2400, 1400)),
                                           vqtest::ExifSegment(6, true));
    const auto path = vqtest::WriteBytes(harness.home().root() / "wide.jpg", jpeg);
    Finish(Run(path.string()));
    EXPECT_EQ(listener.codes, std::vector<int>{0});
    // 2400 x 1400 shrinks to 1920 x 1120, as 1400 * 1920 / 2400 = 1120, and orientation 6 swaps
    // the sides.
    EXPECT_EQ(listener.width, 1120);
    EXPECT_EQ(listener.height, 1920);
}

TEST_F(CReduceImageThreadTest, PostsCodeOneForAFileThatIsNoPicture) {
    // The bytes begin as a JPEG does but hold no picture.
    const auto path = vqtest::WriteBytes(harness.home().root() / "broken.jpg", {0xFF, 0xD8, 0xFF, 0xE0});
    Finish(Run(path.string()));
    EXPECT_EQ(listener.codes, std::vector<int>{1});
    EXPECT_EQ(listener.width, 0);
}

}  // namespace
