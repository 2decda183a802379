/*
 * Takes sound through ConvertMp3ToWav and EncodePcmToMp3 and judges the results by their WAVE
 * header fields and lengths. An MP3 made by ffmpeg tests decoding alone; generated PCM is encoded
 * and decoded again to test the way there and back. All files live in the fixture's temporary
 * home.
 */
#include "features/media/vqAudioConversion.h"

#include "testing/FfmpegProgram.h"
#include "testing/RecordingAppFolders.h"
#include "testing/ScopedAppServices.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The copy allows an unaligned offset. Four bytes from at on must exist; the tests check the size
// first or rely on a converted file.
uint32_t Le32(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

uint16_t Le16(const std::string& bytes, size_t at) {
    uint16_t value = 0;
    std::memcpy(&value, bytes.data() + at, 2);
    return value;
}

class AudioConversion : public ::testing::Test {
protected:
    std::string Path(const char* name) const { return (home.root() / name).string(); }

    vqtest::TempHome home;
    // The order of these members matters: the folders need the home's root, and the services need
    // the folders.
    vqtest::RecordingAppFolders folders{home.root().string()};
    vqtest::ScopedAppServices services{&folders};
};

TEST_F(AudioConversion, AnMp3BecomesAWaveFileOfItsRateAndChannels) {
    ASSERT_TRUE(vqtest::RunFfmpeg({"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=22050", "-t", "1",
                                   "-ac", "1", "-c:a", "libmp3lame", Path("voice.mp3")}));
    ASSERT_TRUE(ConvertMp3ToWav(Path("voice.mp3"), Path("voice.wav")));
    const std::string wave = home.readFile("voice.wav");
    // The header takes 44 bytes, so a longer file holds samples and the fixed offsets below are in
    // range.
    ASSERT_GT(wave.size(), 44u);
    EXPECT_EQ(wave.substr(0, 4), "RIFF");
    // A RIFF size leaves out the tag and the size field itself, 8 bytes.
    EXPECT_EQ(Le32(wave, 4), wave.size() - 8);
    EXPECT_EQ(wave.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(Le32(wave, 16), 16u);
    EXPECT_EQ(Le16(wave, 20), 1) << "PCM";
    EXPECT_EQ(Le16(wave, 22), 1) << "channels";
    EXPECT_EQ(Le32(wave, 24), 22050u);
    // 22050 samples a second, one channel, 2 bytes each: 44100.
    EXPECT_EQ(Le32(wave, 28), 44100u) << "byte rate";
    EXPECT_EQ(Le16(wave, 32), 2) << "block align";
    EXPECT_EQ(Le16(wave, 34), 16);
    EXPECT_EQ(wave.substr(36, 4), "data");
    EXPECT_EQ(Le32(wave, 40), wave.size() - 44);
    EXPECT_NEAR((wave.size() - 44) / 44100.0, 1.0, 0.1);
}

TEST_F(AudioConversion, WhatIsNoMp3LeavesNoWaveFile) {
    for (const std::string& content : {std::string("not an mp3 at all"), std::string()}) {
        const std::string source = home.writeFile("fake.mp3", content).string();
        EXPECT_FALSE(ConvertMp3ToWav(source, Path("fake.wav"))) << content;
        EXPECT_FALSE(std::filesystem::exists(Path("fake.wav"))) << content;
    }
    EXPECT_FALSE(ConvertMp3ToWav(Path("missing.mp3"), Path("missing.wav")));
    EXPECT_FALSE(ConvertMp3ToWav("", Path("none.wav")));
}

// The MP3 is as long as its PCM: the last piece is not padded with silence.
TEST_F(AudioConversion, PcmBecomesAnMp3AsLongAsItself) {
    const int rate = 16000;
    for (const int channels : {1, 2}) {
        std::vector<int16_t> pcm(static_cast<size_t>(rate) * channels);
        // Dividing by the channel count gives both samples of a stereo pair the same point of the
        // wave: i = 6 and i = 7 both use 3.
        for (size_t i = 0; i < pcm.size(); ++i)
            pcm[i] = static_cast<int16_t>(8000 * std::sin(static_cast<double>(i / channels) * 0.17));
        ASSERT_TRUE(
            EncodePcmToMp3(channels, rate, pcm.data(), static_cast<int>(pcm.size() * 2), Path("out.mp3")))
            << channels;
        ASSERT_TRUE(ConvertMp3ToWav(Path("out.mp3"), Path("back.wav"))) << channels;
        const std::string wave = home.readFile("back.wav");
        EXPECT_EQ(Le16(wave, 22), channels);
        const double seconds = (wave.size() - 44) / (2.0 * channels * rate);
        EXPECT_NEAR(seconds, 1.0, 0.15) << channels;
    }
    EXPECT_FALSE(EncodePcmToMp3(3, rate, nullptr, 0, Path("none.mp3")));
    // Odd and empty lengths: the whole samples are encoded, nothing breaks.
    const std::vector<int16_t> few(101, 1000);
    // 201 bytes are 100 whole samples and half of another, still inside the 202 bytes of few; 0
    // and 1 hold no whole sample. No file at all counts as size 0.
    for (const int bytes : {0, 1, 201}) {
        EncodePcmToMp3(1, rate, few.data(), bytes, Path("short.mp3"));
        EXPECT_LE(
            std::filesystem::exists(Path("short.mp3")) ? std::filesystem::file_size(Path("short.mp3")) : 0u,
            4096u)
            << bytes;
    }
}

}  // namespace
