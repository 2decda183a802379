/*
 * Runs the microphone recorder on SDL's disk driver and compares what it captured with the samples
 * it was given. Blocks reach Heard on the capture thread, while the test thread waits on its
 * condition variable and then stops or pauses the recorder before it looks at the results. The
 * fixture sets up the file names and the driver's environment before a recorder is started. The
 * last test needs no device and hands buffers to the recorder itself.
 */
#include "platform/win/devices/CVoiceRecord.h"

#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"
#include "testing/TempHome.h"
#include "tests/platform/VoiceFixtures.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

namespace {

// What the recorder's callback heard, from the capture thread.
struct Heard {
    std::mutex lock;
    std::condition_variable changed;
    std::vector<int> events;
    std::vector<int> lengths;
    std::string bytes;
    // To be set before Start, because the capture thread reads it without the lock.
    CVoiceRecord* closeAfterThird = nullptr;

    static void Callback(void* user, int event, const void* data, int length) {
        auto* heard = static_cast<Heard*>(user);
        size_t blocks = 0;
        {
            // The count is copied under the lock and the lock released before CloseDevice: a
            // std::mutex cannot be taken twice by one thread, so an event raised during the close
            // would otherwise hang here.
            std::lock_guard<std::mutex> hold(heard->lock);
            heard->events.push_back(event);
            if (event == CVoiceRecordBase::kBlock) {
                heard->lengths.push_back(length);
                heard->bytes.append(static_cast<const char*>(data), static_cast<size_t>(length));
            }
            blocks = heard->lengths.size();
        }
        // Equal to 3, and only on a block event, so the close is asked for once.
        if (heard->closeAfterThird && event == CVoiceRecordBase::kBlock && blocks == 3)
            heard->closeAfterThird->CloseDevice();
        heard->changed.notify_all();
    }
    // Gives up with false after 30 seconds, so a dead device fails the test instead of hanging it.
    // More blocks than asked for may have arrived by then.
    bool WaitForBlocks(size_t count) {
        std::unique_lock<std::mutex> hold(lock);
        return changed.wait_for(hold, std::chrono::seconds(30), [&] { return lengths.size() >= count; });
    }
};

// The capture device is SDL's disk driver, reading a tone the test made.
class VoiceCapture : public ::testing::Test {
protected:
    void SetUp() override { recorder.SetCallback(&Heard::Callback, &heard); }

    vqtest::TempHome home;
    vqtest::RecordingAppFolders names{home.root()};
    vqtest::ScopedAppServices registered{&names};
    const std::vector<int16_t> tone = vqtest::Tone(16000, 0.5);
    // Sets the environment that SDL reads when the device opens, so it must exist before Start is
    // called.
    vqtest::DiskMicrophone microphone{home.root(), tone};
    Heard heard;
    CVoiceRecord recorder;
};

TEST_F(VoiceCapture, TheMicrophoneArrivesInWholeBlocksAndIsRecordedAsCaptured) {
    ASSERT_TRUE(recorder.Start(1, 16000, 16, false, true));
    ASSERT_TRUE(heard.WaitForBlocks(8));
    std::string path;
    ASSERT_TRUE(recorder.Pause(&path));
    std::lock_guard<std::mutex> hold(heard.lock);
    EXPECT_EQ(CVoiceRecordBase::kStarted, heard.events.front());
    for (int length : heard.lengths)
        EXPECT_EQ(CVoiceRecord::kBlockBytes, length);
    // Seven of the eight blocks waited for are compared. They must fit in the tone, which is 16000
    // * 0.5 samples of 2 bytes, 16000 bytes in all.
    const std::string captured(reinterpret_cast<const char*>(tone.data()), 7 * CVoiceRecord::kBlockBytes);
    EXPECT_EQ(captured, heard.bytes.substr(0, captured.size())) << "the device's samples, in order";

    std::ifstream in(path, std::ios::binary);
    const std::string wav{std::istreambuf_iterator<char>(in), {}};
    // A plain WAV header takes 44 bytes, and the rest has to be the very bytes the callback heard,
    // with nothing lost at the pause.
    ASSERT_EQ(44 + heard.bytes.size(), wav.size());
    EXPECT_EQ(heard.bytes, wav.substr(44));
}

TEST_F(VoiceCapture, ClosingTheDeviceFromTheCaptureThreadEndsCaptureWithoutWaitingForItself) {
    heard.closeAfterThird = &recorder;
    ASSERT_TRUE(recorder.Start(1, 16000, 16, true, false));
    ASSERT_TRUE(heard.WaitForBlocks(3));
    std::string path;
    // The device is already closed from the callback, yet Stop still has to finish the file and
    // give its path.
    ASSERT_TRUE(recorder.Stop(&path));
    std::lock_guard<std::mutex> hold(heard.lock);
    EXPECT_EQ(3u, heard.lengths.size()) << "nothing is captured after the close";
    EXPECT_FALSE(path.empty());
}

TEST_F(VoiceCapture, ADeviceThatCannotOpenFailsTheStartWithEventMinusOne) {
    // Replaces the disk driver set by the fixture; microphone removes the variable when the
    // fixture ends. The start must then report its failure and no kStarted before it.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(recorder.Start(1, 16000, 16, false, true));
    std::lock_guard<std::mutex> hold(heard.lock);
    EXPECT_EQ(std::vector<int>{CVoiceRecordBase::kStartFailed}, heard.events);
}

TEST(VoiceCaptureBlocks, ABlockThatIsNotWholeIsNotRecorded) {
    vqtest::TempHome home;
    vqtest::RecordingAppFolders names{home.root()};
    vqtest::ScopedAppServices registered{&names};
    CVoiceRecord recorder;
    // One byte more than a block, so the oversized call still reads inside the vector. Shorter and
    // longer buffers are refused, and only the exact size is taken.
    const std::vector<uint8_t> block(CVoiceRecord::kBlockBytes + 1);
    EXPECT_FALSE(recorder.OnBuffer(block.data(), 1024));
    EXPECT_FALSE(recorder.OnBuffer(block.data(), CVoiceRecord::kBlockBytes + 1));
    EXPECT_TRUE(recorder.OnBuffer(block.data(), CVoiceRecord::kBlockBytes));
}

}  // namespace
