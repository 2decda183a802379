/*
 * Drives CaptureVideo with a fake camera and checks device listing, the choice of pixel format and
 * what becomes of a requested snapshot. Tests push frames into a shared feed; the capture thread
 * passes them to the grabber in m_callback, which writes the requested one to a file or keeps it
 * in memory and calls back into Reports. The test thread waits on Reports and calls Teardown where
 * it needs capture to be at rest before checking. The grabber's folder and flags decide what
 * happens to a frame, so they are set before it is pushed.
 */
#include "ui/drawing/capture/CaptureVideo.h"

#include "engine/core/image/ImageCodec.h"
#include "testing/FakeCamera.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

namespace {

using vqtest::FakeCamera;

// A file that cannot be opened gives an empty vector, which the size checks in the tests catch.
std::vector<uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Reads a little-endian number starting from its highest byte: 80 02 00 00 gives 0x280 = 640. The
// caller must keep at + size within bytes, as the index is not checked.
uint32_t le(const std::vector<uint8_t>& bytes, size_t at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | bytes[at + static_cast<size_t>(i)];
    return value;
}

// Waits on what the capture thread reports: frames seen and files saved.
class Reports {
public:
    void frame() { bump(&frames_); }
    void saved(const std::string& path) {
        std::lock_guard<std::mutex> lock(lock_);
        paths_.push_back(path);
        changed_.notify_all();
    }
    // The condition is tested under the lock before sleeping, so a report made earlier is not
    // missed. False means that 30 seconds passed without enough reports.
    bool waitSaved(size_t count) {
        std::unique_lock<std::mutex> lock(lock_);
        return changed_.wait_for(lock, std::chrono::seconds(30), [&] { return paths_.size() >= count; });
    }
    bool waitFrames(int count) {
        std::unique_lock<std::mutex> lock(lock_);
        return changed_.wait_for(lock, std::chrono::seconds(30), [&] { return frames_ >= count; });
    }
    // Returns a copy, because the capture thread may append while the caller reads.
    std::vector<std::string> paths() {
        std::lock_guard<std::mutex> lock(lock_);
        return paths_;
    }

private:
    void bump(int* counter) {
        std::lock_guard<std::mutex> lock(lock_);
        ++*counter;
        changed_.notify_all();
    }
    // Guards frames_ and paths_, which the capture thread writes and the test thread reads.
    std::mutex lock_;
    std::condition_variable changed_;
    int frames_ = 0;
    std::vector<std::string> paths_;
};

class CaptureVideoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Snapshot names carry local time, so the zone is fixed; tzset() makes the C library take
        // it up.
        setenv("TZ", "UTC", 1);
        tzset();
        folder_ = home_.root() / "snapshots";
        std::filesystem::create_directories(folder_);
    }

    std::unique_ptr<CaptureVideo> capture(std::vector<std::string> names = {"Camera A"}) {
        // The factory holds its own reference to the current feed, so a test can put a new one in
        // feed_ without changing a capture made earlier.
        auto feed = feed_;
        auto made = std::make_unique<CaptureVideo>(
            [feed] { return std::make_unique<FakeCamera>(feed); },
            [names](size_t most) { return std::vector<std::string>(names.begin(), names.begin() + std::min(most, names.size())); });
        // The callbacks use this fixture from the capture thread, so they are set before Start,
        // and the capture must not outlive the fixture.
        SampleGrabberCallback& grabber = made->m_callback;
        grabber.frameCallback = [this](const uint8_t*, int) { reports_.frame(); };
        grabber.savedCallback = [this](const std::string& path) { reports_.saved(path); };
        // 2026-03-05 08:09:10.045 UTC
        grabber.clock = [] { return std::chrono::system_clock::time_point(std::chrono::milliseconds(1772698150045LL)); };
        return made;
    }

    vqtest::TempHome home_;
    std::filesystem::path folder_;
    std::shared_ptr<FakeCamera::Feed> feed_ = std::make_shared<FakeCamera::Feed>();
    Reports reports_;
};

TEST_F(CaptureVideoTest, DevicesAreCountedUpToTenAndNoneIsNotFound) {
    const struct {
        size_t cameras;
        int result, count;
    } cases[] = {{0, kCaptureNotFound, 0}, {1, kCaptureOk, 1}, {12, kCaptureOk, 10}};
    for (const auto& c : cases) {
        std::vector<std::string> names;
        for (size_t i = 0; i < c.cameras; ++i)
            names.push_back("Camera " + std::to_string(i));
        auto video = capture(names);
        EXPECT_EQ(video->EnumerateDevices(), c.result) << c.cameras;
        EXPECT_EQ(video->m_nDeviceCount, c.count) << c.cameras;
        EXPECT_EQ(video->m_deviceNames.size(), static_cast<size_t>(c.count));
    }
}

TEST_F(CaptureVideoTest, StartAsksFor32BitsThen24AndFailsWithoutEither) {
    // offered lists what the camera can deliver. With both layouts 32 bits win, with 24 bits alone
    // Start falls back to them, and a camera offering just YUYV is refused.
    const struct {
        std::set<os::CameraLayout> offered;
        int result, bits;
    } cases[] = {
        {{os::CameraLayout::BottomUpBgr32, os::CameraLayout::BottomUpBgr24}, kCaptureOk, 32},
        {{os::CameraLayout::BottomUpBgr24}, kCaptureOk, 24},
        {{os::CameraLayout::TopDownYuyv}, kCaptureFail, 0},
    };
    for (const auto& c : cases) {
        feed_ = std::make_shared<FakeCamera::Feed>();
        feed_->layouts = c.offered;
        auto video = capture();
        EXPECT_EQ(video->Start(0, 640, 480), c.result);
        EXPECT_EQ(video->IsRunning(), c.result == kCaptureOk);
        if (c.result == kCaptureOk) {
            EXPECT_EQ(video->m_nBitsPerPixel, c.bits);
        }
    }
    feed_ = std::make_shared<FakeCamera::Feed>();
    feed_->opens = false;
    EXPECT_EQ(capture()->Start(0, 640, 480), kCaptureFail) << "a camera that does not open";
}

TEST_F(CaptureVideoTest, AWidthOrHeightOfZeroKeepsThePreviewWhereItWas) {
    auto video = capture();
    // This call sets the placement. The two after it succeed as well, but x stays at 20 rather
    // than 99 because one of their sides is zero.
    ASSERT_EQ(video->Start(20, 640, 480), kCaptureOk);
    ASSERT_EQ(video->Start(99, 0, 480), kCaptureOk);
    ASSERT_EQ(video->Start(99, 640, 0), kCaptureOk);
    EXPECT_EQ(video->GetPlacement().x, 20);
    EXPECT_EQ(video->GetPlacement().width, 640);
}

TEST_F(CaptureVideoTest, ABmpSnapshotIsTimeStampedWithItsHeadersAndTheFrameAsDelivered) {
    auto video = capture();
    video->m_callback.folder = folder_.string();
    // A width that is not a multiple of 4 pads each 24-bit row.
    feed_->layouts = {os::CameraLayout::BottomUpBgr24};
    // Requested before Start, so the first frame pushed is the one saved and the second, with red
    // 10, is not.
    video->m_callback.snapshotRequested = true;
    ASSERT_EQ(video->Start(0, 640, 480), kCaptureOk);
    const os::CameraPicture frame = vqtest::cameraFrame(5, 3, 24, 200);
    feed_->push(frame);
    feed_->push(vqtest::cameraFrame(5, 3, 24, 10));
    ASSERT_TRUE(reports_.waitFrames(1));
    // Capture must have ended before the paths and the file are read.
    video->Teardown();

    const std::string expected = (folder_ / "20260305080910045one.bmp").string();
    ASSERT_EQ(reports_.paths(), std::vector<std::string>{expected});
    const std::vector<uint8_t> file = readFile(expected);
    ASSERT_EQ(file.size(), 54u + frame.pixels.size());
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    // The size at byte 2 is 14 + 40 header bytes plus three rows: 5 pixels * 3 bytes = 15, padded
    // to 16, so 54 + 48 = 102. The positive height at byte 22 means rows stored bottom up, which
    // is why the frame can be written as delivered.
    const struct {
        size_t at;
        int size;
        uint32_t value;
    } fields[] = {{2, 4, 54 + 16 * 3}, {6, 4, 0}, {10, 4, 54}, {14, 4, 40}, {18, 4, 5}, {22, 4, 3},
                  {26, 2, 1},          {28, 2, 24}, {30, 4, 0}, {34, 4, 0}};
    for (const auto& field : fields)
        EXPECT_EQ(le(file, field.at, field.size), field.value) << "byte " << field.at;
    EXPECT_TRUE(std::equal(frame.pixels.begin(), frame.pixels.end(), file.begin() + 54));
    EXPECT_FALSE(video->m_callback.snapshotRequested);
}

TEST_F(CaptureVideoTest, AJpegSnapshotHoldsTheFrameUprightAndAFailedWriteReportsNothing) {
    auto video = capture();
    video->m_callback.folder = folder_.string();
    video->m_callback.saveAsJpeg = true;
    // Capture has to go on after the first photo, since later frames are waited for below.
    video->m_callback.pauseAfterSnapshot = false;
    ASSERT_EQ(video->Start(0, 640, 480), kCaptureOk);
    video->m_callback.snapshotRequested = true;
    feed_->push(vqtest::cameraFrame(64, 48, 32, 250));
    ASSERT_TRUE(reports_.waitSaved(1));
    EXPECT_EQ(std::filesystem::path(reports_.paths()[0]).filename(), "20260305080910045one.jpg");
    const std::vector<uint8_t> jpeg = readFile(reports_.paths()[0]);
    cocos2d::image::Pixels decoded;
    ASSERT_TRUE(cocos2d::image::decodeJpeg(jpeg.data(), jpeg.size(), decoded));
    ASSERT_EQ(decoded.width, 64);
    // Row 40 from the top: green 40; JPEG keeps colours within a few steps.
    const uint8_t* pixel = decoded.rgba.data() + (40 * 64 + 30) * 4;
    EXPECT_NEAR(pixel[0], 250, 8);
    EXPECT_NEAR(pixel[1], 40, 8);
    EXPECT_NEAR(pixel[2], 30, 8);

    // A folder that does not exist is not created: the write fails, savedCallback is not called
    // and the number of paths stays at 1.
    video->m_callback.folder = (folder_ / "missing").string();
    video->m_callback.snapshotRequested = true;
    feed_->push(vqtest::cameraFrame(64, 48, 32, 250));
    feed_->push(vqtest::cameraFrame(64, 48, 32, 250));
    // The third frame arrives once the second one's write has failed.
    ASSERT_TRUE(reports_.waitFrames(3));
    video->Teardown();
    EXPECT_EQ(reports_.paths().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "missing"));
}

// The window asks for the next photo as soon as one is reported: that request is the next frame's.
TEST_F(CaptureVideoTest, ARequestMadeWhileAPhotoIsReportedTakesTheNextFrame) {
    auto video = capture();
    SampleGrabberCallback& grabber = video->m_callback;
    grabber.folder = folder_.string();
    grabber.saveAsJpeg = true;
    grabber.pauseAfterSnapshot = false;
    // Takes the place of the fixture's callback, so it has to pass the path to reports_ itself.
    // The grabber must clear the old request before it calls this; clearing afterwards would wipe
    // out the new request and leave the second frame unsaved.
    grabber.savedCallback = [this, &grabber](const std::string& path) {
        reports_.saved(path);
        grabber.snapshotRequested = true;
    };
    ASSERT_EQ(video->Start(0, 640, 480), kCaptureOk);
    grabber.snapshotRequested = true;
    feed_->push(vqtest::cameraFrame(16, 8, 32, 1));
    ASSERT_TRUE(reports_.waitSaved(1));
    feed_->push(vqtest::cameraFrame(16, 8, 32, 2));
    // This counts reports, not files, so it holds even if the fixed clock gives both photos the
    // same name.
    EXPECT_TRUE(reports_.waitSaved(2));
    video->Teardown();
}

TEST_F(CaptureVideoTest, WithoutAFolderTheFrameIsKeptAndOnlyTheRequestedOneIsTaken) {
    auto video = capture();
    video->m_callback.pauseAfterSnapshot = false;
    ASSERT_EQ(video->Start(0, 640, 480), kCaptureOk);
    // Two requests in a row are one request: the frame after the taken one is not kept.
    video->m_callback.snapshotRequested = true;
    video->m_callback.snapshotRequested = true;
    feed_->push(vqtest::cameraFrame(8, 4, 32, 1));
    feed_->push(vqtest::cameraFrame(8, 4, 32, 2));
    ASSERT_TRUE(reports_.waitFrames(2));
    video->Teardown();

    // With no folder set, the frame stays in memory in the camera's layout: 8 * 4 pixels of four
    // bytes make 128, and blue and green come before red, hence index 2 below.
    const SampleGrabberCallback::HeldFrame held = video->m_callback.TakeFrameCopy();
    EXPECT_EQ(held.width, 8);
    EXPECT_EQ(held.height, 4);
    EXPECT_EQ(held.bitsPerPixel, 32);
    ASSERT_EQ(held.pixels.size(), 8u * 4 * 4);
    EXPECT_EQ(held.pixels[2], 1) << "the first frame's red";
    EXPECT_TRUE(reports_.paths().empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder_));
}

TEST_F(CaptureVideoTest, AFrameShorterThanItsSizeMakesNoPicture) {
    // These 45 bytes fall short of the 48 that three padded rows need. At 16 bits the rows would
    // take 12 * 3 = 36 bytes, so the second call is refused for its depth, not its length.
    const std::vector<uint8_t> frame(5 * 3 * 3, 0);
    EXPECT_TRUE(CameraFrameToRgba(frame.data(), static_cast<int>(frame.size()), 5, 3, 24).empty())
        << "rows of 15 bytes are padded to 16";
    EXPECT_EQ(CameraFrameToRgba(frame.data(), static_cast<int>(frame.size()), 5, 3, 16).size(), 0u);
    const os::CameraPicture padded = vqtest::cameraFrame(5, 3, 24, 9);
    const std::vector<uint8_t> rgba =
        CameraFrameToRgba(padded.pixels.data(), static_cast<int>(padded.pixels.size()), 5, 3, 24);
    ASSERT_EQ(rgba.size(), 5u * 3 * 4);
    // Alpha is 255 although a 24-bit frame holds none. The offset (2 * 5 + 4) * 4 = 56 is that of
    // the last pixel.
    const uint8_t expected[] = {9, 2, 4, 255};  // row 2 from the top, x 4
    EXPECT_EQ(std::memcmp(rgba.data() + (2 * 5 + 4) * 4, expected, 4), 0);
}

TEST_F(CaptureVideoTest, TheTestPatternCameraRunsThroughTheSameCapture) {
    // Built without capture(), so the callbacks are set here and the clock is not replaced; the
    // file name is therefore not checked.
    CaptureVideo video(os::CameraInput::TestPattern);
    ASSERT_EQ(video.EnumerateDevices(), kCaptureOk);
    video.m_callback.frameCallback = [this](const uint8_t*, int) { reports_.frame(); };
    video.m_callback.savedCallback = [this](const std::string& path) { reports_.saved(path); };
    video.m_callback.folder = folder_.string();
    video.m_callback.snapshotRequested = true;
    ASSERT_EQ(video.Start(0, 640, 480), kCaptureOk);
    ASSERT_TRUE(reports_.waitFrames(1));
    video.Teardown();
    ASSERT_EQ(reports_.paths().size(), 1u);
    const std::vector<uint8_t> file = readFile(reports_.paths()[0]);
    // Rows of 640 * 4 bytes need no padding, so the file has 54 + 1,228,800 = 1,228,854 bytes.
    ASSERT_EQ(file.size(), 54u + 640 * 480 * 4);
    EXPECT_EQ(le(file, 18, 4), 640u);
    EXPECT_EQ(le(file, 22, 4), 480u);
    EXPECT_EQ(le(file, 28, 2), 32u);
}

}  // namespace
