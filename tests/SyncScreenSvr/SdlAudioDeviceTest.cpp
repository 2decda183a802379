#include "SyncScreenSvr/media/vqBaseMediaDeviceParam.h"
#include "SyncScreenSvr/media/vqSdlAudioOutDevice.h"
#include "testing/TempHome.h"
#include "tests/SyncScreenSvr/SyncTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

// SDL's disk driver writes what the device plays into a file, in real time.
class SdlAudioDevice : public ::testing::Test {
protected:
    void SetUp() override {
        file_ = (home_.root() / "played.raw").string();
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
        device_ = vqRef<vqSdlAudioOutDevice>(new vqSdlAudioOutDevice);
        if (!device_->open("")) {
            GTEST_SKIP() << "SDL's disk audio driver did not open";
        }
    }
    void TearDown() override {
        device_ = vqRef<vqSdlAudioOutDevice>();
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }
    void write(const std::vector<uint8_t>& bytes) {
        vqRef<vqBaseAudioMediaDeviceFrameData> frame(new vqBaseAudioMediaDeviceFrameData);
        frame->data = bytes.data();
        frame->size = static_cast<int>(bytes.size());
        device_->writeFrame(device_->getDeviceParam(), frame.get());
    }
    std::vector<uint8_t> played() {
        std::ifstream in(file_, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }

    vqtest::TempHome home_;
    std::string file_;
    vqRef<vqSdlAudioOutDevice> device_;
};

TEST_F(SdlAudioDevice, SoundPlaysAt44kStereoBehindTwoEmptyBuffersAndAWriterWaitsForAFreeOne) {
    auto* param = static_cast<vqBaseAudioMediaDeviceParam*>(device_->getDeviceParam());
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->sampleRate, 44100);
    EXPECT_EQ(param->channels, 2);
    EXPECT_EQ(param->bitsPerSample, 16);
    // Six frames of 1,024 stereo samples, each byte of a frame its own value.
    std::vector<std::vector<uint8_t>> frames;
    for (int i = 0; i < 6; ++i) {
        frames.emplace_back(4096, static_cast<uint8_t>(0x10 + i));
    }
    for (const auto& frame : frames) {
        write(frame);  // from the fourth on, each waits until the device played a buffer
    }
    ASSERT_TRUE(syncTest::waitUntil([&] {
        std::vector<uint8_t> bytes = played();
        return std::count(bytes.begin(), bytes.end(), uint8_t{0x15}) == 4096;
    }));
    std::vector<uint8_t> bytes = played();
    auto first = std::find(bytes.begin(), bytes.end(), uint8_t{0x10});
    ASSERT_NE(first, bytes.end());
    ASSERT_GE(first - bytes.begin(), 8192) << "two empty buffers before the first sound";
    EXPECT_TRUE(std::all_of(first - 8192, first, [](uint8_t b) { return b == 0; }));
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(std::equal(frames[i].begin(), frames[i].end(), first + 4096 * i)) << "frame " << i << " in order";
    }
}

TEST_F(SdlAudioDevice, AClosingDeviceWakesAWaitingWriter) {
    std::atomic<int> written{0};
    std::vector<uint8_t> frame(4096 * 16, 0x33);  // long frames: the writer soon waits
    std::thread writer([&] {
        for (int i = 0; i < 20; ++i) {
            write(frame);
            ++written;
        }
    });
    ASSERT_TRUE(syncTest::waitUntil([&] { return written.load() >= 1; }));
    device_->close();
    writer.join();  // every write after the close returns at once
    EXPECT_EQ(written.load(), 20);
}

}  // namespace
