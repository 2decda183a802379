/*
 * Writes small wave files through vqWaveFile or builds their bytes by hand, then checks the raw
 * bytes on disk and what the class reports after reopening them. The tests share makeWave and the
 * little-endian helpers, and they patch or read a 44-byte header at fixed offsets: channels at 22,
 * rate at 24, bits at 34, data size at 40. The expected values show that getDataSize follows the
 * current position in the samples: it gives 4 after reading 4 of 32000 bytes. Files the tests
 * write through the class are closed before their bytes are read back.
 */
#include "base/vqWaveFile.h"

#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Going through unsigned char keeps bytes above 0x7F from sign-extending, and the cast of the top
// byte keeps its shift out of an int's sign bit. The bytes 24 7D 00 00 give 0x7D24, which is
// 32036. The caller must leave four bytes after the offset.
uint32_t u32At(const std::string& bytes, size_t offset) {
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data() + offset);
    return at[0] | (at[1] << 8) | (at[2] << 16) | (uint32_t{at[3]} << 24);
}

std::string le32(uint32_t value) {
    std::string out;
    for (int i = 0; i < 4; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return out;
}

class WaveFile : public vqtest::TempHomeTest {
protected:
    std::string path(const char* name) const { return (home.root() / name).string(); }

    // EXPECT is used because ASSERT cannot return from a function with a result. The file is
    // closed on return, so callers can patch it or open it again.
    std::string makeWave(const char* name, int rate, int bits, int channels, const std::string& samples) {
        vqWaveFile wave;
        EXPECT_TRUE(wave.create(path(name).c_str(), rate, bits, channels));
        EXPECT_EQ(wave.write(samples.data(), static_cast<int>(samples.size())),
                  static_cast<int>(samples.size()));
        EXPECT_TRUE(wave.close());
        return path(name);
    }
};

TEST_F(WaveFile, WritingOneSecondGivesTheStandardHeader) {
    // One second is 16000 samples of 2 bytes on 1 channel, 32000 bytes. The size at offset 4
    // leaves out the first 8 bytes: 32044 - 8 = 32036.
    makeWave("one.wav", 16000, 16, 1, std::string(32000, '\x11'));
    std::string bytes = home.readFile("one.wav");
    ASSERT_EQ(bytes.size(), 32044u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(u32At(bytes, 4), 32036u);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(u32At(bytes, 24), 16000u);
    EXPECT_EQ(u32At(bytes, 28), 32000u);
    EXPECT_EQ(u32At(bytes, 40), 32000u);

    vqWaveFile wave;
    ASSERT_TRUE(wave.open(path("one.wav").c_str(), false));
    int rate = 0, bits = 0, channels = 0;
    wave.getFormat(&rate, &bits, &channels);
    EXPECT_EQ(rate, 16000);
    EXPECT_EQ(bits, 16);
    EXPECT_EQ(channels, 1);
    EXPECT_FLOAT_EQ(wave.getDuration(), 1.0f);
    char first[4];
    EXPECT_EQ(wave.read(first, 4), 4);
    EXPECT_EQ(first[0], '\x11');
    EXPECT_EQ(wave.getDataSize(), 4);
}

TEST_F(WaveFile, ChunksBeforeDataAreSkipped) {
    // The lengths are passed explicitly because the literals contain zero bytes. The chunk holds 2
    // + 2 + 4 + 4 + 6 = 18 bytes, two more than the usual 16, so data cannot be assumed to start
    // at 44.
    std::string fmt = std::string("fmt ") + le32(18) + std::string("\x01\x00\x02\x00", 4) + le32(8000) +
                      le32(32000) + std::string("\x04\x00\x10\x00\x00\x00", 6);
    std::string list = std::string("LIST") + le32(6) + "abcdef";
    std::string data = std::string("data") + le32(8) + std::string(8, '\x22');
    std::string body = "WAVE" + std::string("JUNK") + le32(2) + "zz" + fmt + list + data;
    home.writeFile("chunks.wav", "RIFF" + le32(static_cast<uint32_t>(body.size())) + body);
    vqWaveFile wave;
    ASSERT_TRUE(wave.open(path("chunks.wav").c_str(), true));
    int channels = 0;
    wave.getFormat(nullptr, nullptr, &channels);
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(wave.getDataSize(), 8);
    wave.write("\x33\x33\x33\x33", 4);
    ASSERT_TRUE(wave.close());
    std::string bytes = home.readFile("chunks.wav");
    size_t dataAt = bytes.find("data");
    EXPECT_EQ(u32At(bytes, dataAt + 4), 12u);
    // The 8 data bytes grew to 12. The file ends at dataAt + 8 + 12, and the size at offset 4 is 8
    // less than that.
    EXPECT_EQ(u32At(bytes, 4), dataAt + 12);
}

TEST_F(WaveFile, NonPcmAndDamagedFilesAreRefused) {
    makeWave("good.wav", 8000, 16, 1, std::string(100, 'a'));
    std::string good = home.readFile("good.wav");
    std::string adpcm = good;
    adpcm[20] = 2;
    std::string shortFmt = good;
    shortFmt[16] = 8;
    // Each case damages one thing in a good file: offset 20 holds the format tag and 16 the length
    // of the format chunk. Cutting at 36 stops just before the data chunk, cutting at 20 before
    // the format's content.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not riff", "RIFX" + good.substr(4)}, {"not pcm", adpcm},
        {"format chunk too short", shortFmt},  {"no data chunk", good.substr(0, 36)},
        {"cut header", good.substr(0, 20)},
    };
    for (const auto& [name, bytes] : cases) {
        home.writeFile("bad.wav", bytes);
        vqWaveFile wave;
        EXPECT_FALSE(wave.open(path("bad.wav").c_str(), false)) << name;
    }
    vqWaveFile closed;
    EXPECT_EQ(closed.read(nullptr, 4), -1);
    EXPECT_EQ(closed.write("x", 1), -1);
    EXPECT_FALSE(closed.close());
}

TEST_F(WaveFile, SeekTimePadsOrCuts) {
    vqWaveFile wave;
    ASSERT_TRUE(wave.create(path("pad.wav").c_str(), 8000, 16, 1));
    // The format takes 16000 bytes a second, so padding to 0.5 s gives 8000 zero bytes.
    ASSERT_TRUE(wave.seekTime(0.5f, true));
    EXPECT_EQ(wave.getDataSize(), 8000);
    ASSERT_TRUE(wave.seekTime(0.25f, false));
    wave.write("\x01\x02", 2);
    // The step back to 0.25 s and the 2-byte write ended the data at 4002, so a seek to 10 s
    // without padding stops there and not at the earlier 8000.
    ASSERT_TRUE(wave.seekTime(10.0f, false));
    EXPECT_EQ(wave.getDataSize(), 4002);
    ASSERT_TRUE(wave.close());
    std::string bytes = home.readFile("pad.wav");
    EXPECT_EQ(u32At(bytes, 40), 4002u);
    EXPECT_EQ(bytes.substr(44, 4000), std::string(4000, '\0'));
    EXPECT_EQ(bytes.substr(4044, 2), "\x01\x02");
}

TEST_F(WaveFile, AppendFilePadsAndRefusesAnotherFormat) {
    makeWave("base.wav", 8000, 16, 1, std::string(1000, 'b'));
    makeWave("more.wav", 8000, 16, 1, std::string(600, 'm'));
    makeWave("other.wav", 16000, 16, 1, std::string(600, 'o'));

    vqWaveFile wave;
    ASSERT_TRUE(wave.open(path("base.wav").c_str(), true));
    // The seek happens even though the other file's rate is refused: 0.03125 s is 500 bytes, and
    // the position stays there. The next append pads from 500 to 4000, which is why only 500 of
    // the 1000 'b' bytes survive.
    EXPECT_FALSE(wave.appendFile(0.03125f, path("other.wav").c_str()));
    EXPECT_EQ(wave.getDataSize(), 500);
    EXPECT_TRUE(wave.appendFile(0.25f, path("more.wav").c_str()));
    // A negative time appends at the current end, so the second 600 bytes directly follow the
    // first.
    EXPECT_TRUE(wave.appendFile(-1.0f, path("more.wav").c_str()));
    ASSERT_TRUE(wave.close());
    std::string bytes = home.readFile("base.wav");
    EXPECT_EQ(u32At(bytes, 40), 4000u + 1200u);
    EXPECT_EQ(bytes.substr(44, 500), std::string(500, 'b'));
    EXPECT_EQ(bytes.substr(544, 3500), std::string(3500, '\0'));
    EXPECT_EQ(bytes.substr(4044, 1200), std::string(1200, 'm'));
}

// The largest fields multiply to about 9.2231e18 bits per second, just under the signed 64-bit
// limit of 9.2234e18. The stereo case needs about 1.7e10 bytes per second, which no longer fits 32
// bits. Overflow in either product could give a zero or negative duration, or a seek outside the
// 100 bytes.
TEST_F(WaveFile, LargestFormatFieldsGiveATinyDurationAndSeekStaysInTheFile) {
    struct Case {
        const char* name;
        uint16_t channels;
        uint32_t rate;
        uint16_t bits;
    };
    const Case cases[] = {
        {"every field at its largest", 0xFFFF, 0x7FFFFFFF, 0xFFFF},
        {"stereo 32 bits at 2^31 per second", 2, 0x7FFFFFFF, 32},
    };
    for (const Case& c : cases) {
        makeWave("big.wav", 8000, 16, 1, std::string(100, 'b'));
        std::string bytes = home.readFile("big.wav");
        bytes.replace(22, 2, le32(c.channels).substr(0, 2));
        bytes.replace(24, 4, le32(c.rate));
        bytes.replace(34, 2, le32(c.bits).substr(0, 2));
        home.writeFile("big.wav", bytes);
        vqWaveFile wave;
        ASSERT_TRUE(wave.open(path("big.wav").c_str(), false)) << c.name;
        EXPECT_GT(wave.getDuration(), 0.0f) << c.name;
        EXPECT_LT(wave.getDuration(), 1e-6f) << c.name;
        EXPECT_TRUE(wave.seekTime(1.0f, false)) << c.name;
        EXPECT_EQ(wave.getDataSize(), 100) << c.name;
    }
}

TEST_F(WaveFile, HeaderClaimingMoreThanTheFileIsTakenAtWhatIsThere) {
    makeWave("cut.wav", 8000, 16, 1, std::string(100, 'c'));
    std::string bytes = home.readFile("cut.wav");
    bytes.replace(40, 4, le32(0xFFFFFFFF));
    home.writeFile("cut.wav", bytes);
    vqWaveFile wave;
    ASSERT_TRUE(wave.open(path("cut.wav").c_str(), true));
    EXPECT_EQ(wave.getDataSize(), 100);
    wave.write("zz", 2);
    ASSERT_TRUE(wave.close());
    // The two new bytes follow the 100 that exist: 44 + 102 = 146.
    EXPECT_EQ(home.readFile("cut.wav").size(), 146u);
}

}  // namespace
