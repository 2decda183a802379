#include "platform/win/devices/CVoiceRecordBase.h"

#include "base/vqWaveFile.h"
#include "platform/win/vqMediaPlayback.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"
#include "testing/TempHome.h"
#include "tests/platform/VoiceFixtures.h"

#include <gtest/gtest.h>
#include <opencore-amrnb/interf_dec.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class VoiceRecord : public ::testing::Test {
protected:
    // Feeds the samples in blocks of 2048 bytes, as the capture device does.
    void Feed(const std::vector<int16_t>& samples, int rate) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(samples.data());
        const int total = static_cast<int>(samples.size() * 2);
        for (int at = 0; at < total; at += 2048)
            recorder.OnData(bytes + at, std::min(2048, total - at), rate);
    }
    // The conversion's end, waited for without a fixed time.
    int WaitForEncoding(std::string* path) {
        int percent = 0;
        float duration = 0;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < giveUp) {
            recorder.GetEncodeProgress(&percent, path, &duration);
            if (percent == 100 || percent < 0)
                return percent;
            EXPECT_LE(percent, 99);
            std::this_thread::yield();
        }
        return percent;
    }

    vqtest::TempHome home;
    vqtest::RecordingAppFolders names{home.root()};
    vqtest::ScopedAppServices registered{&names};
    CVoiceRecordBase recorder;
};

TEST(VoiceLevel, TheMeterScaleRunsFromSilenceToFullAtTwentyThousandAndFifty) {
    struct Case {
        int sample;
        int level;
    };
    const Case cases[] = {{0, 0},         {50, 0},          {-50, 0},        {51, 0},
                          {20050, 10000}, {-20050, 10000}, {32767, 10000}, {-32768, 10000}};
    for (const Case& c : cases)
        EXPECT_EQ(c.level, VoiceLevelOf(c.sample)) << c.sample;
    EXPECT_GT(VoiceLevelOf(1000), VoiceLevelOf(500));
}

TEST_F(VoiceRecord, StartAcceptsOnlyRecordingFormats) {
    struct Case {
        int channels, rate, bits;
        bool starts;
    };
    const Case cases[] = {{1, 11025, 16, true}, {2, 48000, 16, true}, {1, 96000, 16, false},
                          {3, 16000, 16, false}, {1, 16000, 8, false}, {0, 8000, 16, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.starts, recorder.Start(c.channels, c.rate, c.bits, false, true))
            << c.channels << " " << c.rate << " " << c.bits;
        EXPECT_EQ(c.starts, recorder.Start(c.channels, c.rate, c.bits, true, false))
            << c.channels << " " << c.rate << " " << c.bits << " mp3";
    }
}

TEST_F(VoiceRecord, WavLevelsComeEveryTenthOfASecondFromTheSampleThatBeginsIt) {
    ASSERT_TRUE(recorder.Start(1, 16000, 16, false, true));
    float time = 1;
    int level = 0;
    recorder.GetLevel(&time, &level);
    EXPECT_EQ(-1, level);

    // Steps of 3200 bytes: the second begins 1152 bytes into the second block, the third 256 bytes into
    // the fourth.
    std::vector<int16_t> samples(5 * 1024, 0);
    samples[0] = 1000;
    samples[1024 + 576] = -5000;
    samples[3 * 1024 + 128] = 300;
    const auto* bytes = reinterpret_cast<const uint8_t*>(samples.data());
    recorder.OnData(bytes, 2048, 16000);
    recorder.GetLevel(&time, &level);
    EXPECT_EQ(-1, level) << "a step is not complete after 2048 bytes";

    recorder.OnData(bytes + 2048, 2048, 16000);
    recorder.OnData(bytes + 4096, 2048, 16000);
    recorder.OnData(bytes + 6144, 2048, 16000);
    recorder.OnData(bytes + 8192, 2048, 16000);
    struct Expected {
        float time;
        int level;
    };
    const Expected expected[] = {{0, VoiceLevelOf(1000)}, {0.1f, VoiceLevelOf(5000)}, {0.2f, VoiceLevelOf(300)}};
    for (const Expected& e : expected) {
        recorder.GetLevel(&time, &level);
        EXPECT_FLOAT_EQ(e.time, time);
        EXPECT_EQ(e.level, level);
    }
    recorder.GetLevel(&time, &level);
    EXPECT_EQ(-1, level);
}

TEST_F(VoiceRecord, At11025HzEveryLevelIsReadFromAWholeSample) {
    ASSERT_TRUE(recorder.Start(1, 11025, 16, false, true));
    // A tenth of a second is 2205 bytes; the step is 2204, so the second level is sample 1102.
    std::vector<int16_t> samples(1103, 0);
    samples[1102] = 0x1234;
    recorder.OnData(samples.data(), 2206, 11025);
    recorder.OnData(samples.data(), 2202, 11025);
    float time = 0;
    int level = 0;
    recorder.GetLevel(&time, &level);
    recorder.GetLevel(&time, &level);
    EXPECT_EQ(VoiceLevelOf(0x1234), level);
}

TEST_F(VoiceRecord, APausedWavIsCompleteOnDiskAndAPositionOfZeroOverwritesIt) {
    ASSERT_TRUE(recorder.Start(1, 16000, 16, false, true));
    Feed(vqtest::Tone(16000, 1.0), 16000);
    std::string path;
    ASSERT_TRUE(recorder.Pause(&path));
    ASSERT_FALSE(path.empty());
    vqWaveFile wav;
    ASSERT_TRUE(wav.open(path.c_str(), false));
    EXPECT_FLOAT_EQ(1.0f, wav.getDuration());
    wav.close();

    ASSERT_TRUE(recorder.SetPosition(0));
    ASSERT_TRUE(recorder.Resume());
    Feed(vqtest::Tone(16000, 0.5), 16000);
    std::string again;
    ASSERT_TRUE(recorder.Pause(&again));
    EXPECT_EQ(path, again);
    ASSERT_TRUE(wav.open(path.c_str(), false));
    EXPECT_FLOAT_EQ(0.5f, wav.getDuration());
}

TEST_F(VoiceRecord, AnAmrRecordingIsTheMagicAndWholeFramesOfTwelvePointTwo) {
    ASSERT_TRUE(recorder.Start(1, 8000, 16, false, false));
    const std::vector<int16_t> tone = vqtest::Tone(8000, 3.01);  // 150 frames and a part of one
    Feed(tone, 8000);
    std::string path;
    ASSERT_TRUE(recorder.Stop(&path));
    const std::string bytes = ReadAll(path);
    ASSERT_EQ("#!AMR\n", bytes.substr(0, 6));
    // 12.2 kbit/s frames are 32 bytes with their header byte; the part-frame is filled to a whole one.
    ASSERT_EQ(6u + 151 * 32, bytes.size());
    void* decoder = Decoder_Interface_init();
    double energy = 0;
    for (size_t at = 6; at < bytes.size(); at += 32) {
        EXPECT_EQ(0x3C, static_cast<unsigned char>(bytes[at])) << "frame at " << at;
        short pcm[160];
        Decoder_Interface_Decode(decoder, reinterpret_cast<const unsigned char*>(bytes.data() + at), pcm, 0);
        for (short s : pcm)
            energy += static_cast<double>(s) * s;
    }
    Decoder_Interface_exit(decoder);
    EXPECT_GT(energy / (151 * 160), 1e6) << "the tone is heard";
    float time = 0;
    int level = 0;
    EXPECT_TRUE(recorder.GetLevel(&time, &level));
    EXPECT_FLOAT_EQ(151 * 0.02f, time);
}

TEST_F(VoiceRecord, AnMp3RecordingPlaysForAsLongAsItWasRecorded) {
    ASSERT_TRUE(recorder.Start(1, 16000, 16, true, false));
    Feed(vqtest::Tone(16000, 3.0), 16000);
    std::string path;
    ASSERT_TRUE(recorder.Stop(&path));
    ASSERT_EQ(".mp3", std::filesystem::path(path).extension());
    // MP3 frames of 36 ms and the encoder's delay: within that, and never a chunk of added silence.
    EXPECT_NEAR(3000, vqMediaPlayback::GetMediaDuration(path), 120);
    float time = 0;
    int level = 0;
    EXPECT_TRUE(recorder.GetLevel(&time, &level));
    EXPECT_FLOAT_EQ(3.0f, time);
}

TEST_F(VoiceRecord, AStoppedWavIsTranscodedAndRemovedOnlyOnceTheConversionFinished) {
    struct Case {
        bool mp3;
        const char* extension;
    };
    for (const Case c : {Case{true, ".mp3"}, Case{false, ".amr"}}) {
        ASSERT_TRUE(recorder.Start(1, 16000, 16, c.mp3, true));
        Feed(vqtest::Tone(16000, 2.0), 16000);
        std::string wavPath;
        ASSERT_TRUE(recorder.Pause(&wavPath));
        ASSERT_TRUE(recorder.Resume());
        std::string path = "not emptied";
        ASSERT_TRUE(recorder.Stop(&path));
        EXPECT_EQ("", path);
        ASSERT_EQ(100, WaitForEncoding(&path)) << c.extension;
        EXPECT_EQ(c.extension, std::filesystem::path(path).extension());
        EXPECT_FALSE(std::filesystem::exists(wavPath));
        if (c.mp3)
            EXPECT_NEAR(2000, vqMediaPlayback::GetMediaDuration(path), 120);
        else
            EXPECT_EQ(6 + 100 * 32, std::filesystem::file_size(path)) << "two seconds of 20-ms frames";
    }
}

TEST_F(VoiceRecord, ACancelledRecordingLeavesNoFileAndAnAbortTellsTheCallback) {
    std::vector<int> events;
    recorder.SetCallback([](void* user, int event, const void*, int) {
        static_cast<std::vector<int>*>(user)->push_back(event);
    }, &events);
    ASSERT_TRUE(recorder.Start(1, 16000, 16, false, true));
    std::string wavPath;
    Feed(vqtest::Tone(16000, 0.2), 16000);
    recorder.Pause(&wavPath);
    recorder.Resume();
    ASSERT_TRUE(recorder.Cancel());
    EXPECT_FALSE(std::filesystem::exists(wavPath));
    ASSERT_TRUE(recorder.Start(1, 16000, 16, true, false));
    ASSERT_TRUE(recorder.Start(1, 16000, 16, true, false));
    EXPECT_EQ((std::vector<int>{1, 3, 3, 3, 3, 1, 2}), events);
}

TEST(VoiceEncoder, AFileThatIsNotAPcmWavIsNotTranscoded) {
    vqtest::TempHome home;
    vqtest::RecordingAppFolders names{home.root()};
    vqtest::ScopedAppServices registered{&names};
    CDynaVoiceEncoder encoder;
    EXPECT_FALSE(encoder.TranscodeFile(home.writeFile("text.wav", "RIFF....WAVEjunk").string(), 122));
    EXPECT_FALSE(encoder.TranscodeFile((home.root() / "none.wav").string(), 122));
    EXPECT_FALSE(encoder.IsRunning());
}

}  // namespace
