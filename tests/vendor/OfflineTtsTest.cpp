// The built-in offline synthesis engine behind the speech library's synthesis calls: one real utterance
// into a WAVE file, and the calls' answers out of order.
#include "base/vqWaveFile.h"
#include "testing/TempHome.h"
#include "vendor/msc/MscLibrary.h"
#include "vendor/msc/OfflineTts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace vendor::msc {
namespace {

using OfflineTts = vqtest::TempHomeTest;

constexpr const char* kParams =
    "engine_type = local, voice_name = xiaoyan, text_encoding = UTF8, sample_rate = 16000, speed = 50, "
    "volume = 50, pitch = 50, rdn = 2, rcn = 1";

// The whole text in one put, its audio in one get, written as the platform layer writes it: a 16 kHz
// 16-bit mono file with a complete header and audible samples.
TEST_F(OfflineTts, SpeaksATextIntoAWaveFile) {
    const Calls& calls = Load();
    ASSERT_NE(calls.QTTSSessionBegin, nullptr);
    int error = -1;
    const char* session = calls.QTTSSessionBegin(kParams, &error);
    ASSERT_EQ(error, 0);
    ASSERT_NE(session, nullptr);
    const std::string sessionId = session;
    const std::string text = "同学们好";
    ASSERT_EQ(calls.QTTSTextPut(sessionId.c_str(), text.c_str(), static_cast<unsigned>(text.size()), nullptr),
              0);

    const std::string path = (home.root() / "spoken.wav").string();
    vqWaveFile out;
    ASSERT_TRUE(out.create(path.c_str(), 16000, 16, 1));
    int status = 0;
    while (status != kTtsAudioComplete) {
        unsigned length = 0;
        const void* audio = calls.QTTSAudioGet(sessionId.c_str(), &length, &status, &error);
        ASSERT_EQ(error, 0);
        if (audio && length) {
            ASSERT_EQ(out.write(audio, static_cast<int>(length)), static_cast<int>(length));
        }
    }
    ASSERT_TRUE(out.close());
    EXPECT_EQ(calls.QTTSSessionEnd(sessionId.c_str(), ""), 0);

    vqWaveFile in;
    ASSERT_TRUE(in.open(path.c_str(), false));
    int rate = 0, bits = 0, channels = 0;
    ASSERT_TRUE(in.getFormat(&rate, &bits, &channels));
    EXPECT_EQ(rate, 16000);
    EXPECT_EQ(bits, 16);
    EXPECT_EQ(channels, 1);
    EXPECT_GT(in.getDuration(), 0.3f);
    EXPECT_LT(in.getDuration(), 10.0f);
    std::vector<int16_t> samples(static_cast<size_t>(in.dataSize()) / 2);
    ASSERT_EQ(in.read(samples.data(), in.dataSize()), in.dataSize());
    int loudest = 0;
    for (int16_t sample : samples)
        loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    EXPECT_GT(loudest, 1000) << "the file holds speech, not silence";
}

// Calls out of order or for no session answer an error and leave the engine usable.
TEST_F(OfflineTts, RefusesCallsOutsideTheirSession) {
    int error = 0;
    const char* first = OfflineTtsSessionBegin(kParams, &error);
    ASSERT_NE(first, nullptr);
    const std::string session = first;
    EXPECT_EQ(OfflineTtsSessionBegin(kParams, &error), nullptr);
    EXPECT_EQ(error, kTtsBusy) << "one session at a time";
    unsigned length = 1;
    int status = 0;
    EXPECT_EQ(OfflineTtsAudioGet(session.c_str(), &length, &status, &error), nullptr);
    EXPECT_EQ(error, kTtsNoText) << "audio before any text";
    EXPECT_EQ(OfflineTtsTextPut("tts-unknown", "x", 1, nullptr), kTtsNoSession);
    EXPECT_EQ(OfflineTtsTextPut(session.c_str(), "", 0, nullptr), kTtsNoText);
    const std::string tooLong(64 * 1024 + 1, 'a');
    EXPECT_EQ(
        OfflineTtsTextPut(session.c_str(), tooLong.c_str(), static_cast<unsigned>(tooLong.size()), nullptr),
        kTtsNoText);
    EXPECT_EQ(OfflineTtsSessionEnd("tts-unknown", ""), kTtsNoSession);
    EXPECT_EQ(OfflineTtsSessionEnd(session.c_str(), ""), 0);
    EXPECT_EQ(OfflineTtsAudioGet(session.c_str(), &length, &status, &error), nullptr);
    EXPECT_EQ(error, kTtsNoSession);
    const char* next = OfflineTtsSessionBegin("voice_name = xiaofeng, speed = 400, volume = -3", &error);
    ASSERT_NE(next, nullptr) << "an ended session frees the engine; odd numbers are clamped";
    EXPECT_EQ(OfflineTtsSessionEnd(next, ""), 0);
}

}  // namespace
}  // namespace vendor::msc
