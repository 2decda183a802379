/*
 * Builds synthetic MPEG audio streams and ID3 tags byte by byte, writes them to a temporary home
 * and checks the duration and tag size read back. Frame bodies are zeros, so the expected times
 * rest on the headers and the frame spacing alone. The fixture turns a byte string into a file and
 * then into a duration.
 */
#include "base/vqMp3.h"

#include "base/vqFile.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct FrameSpec {
    int version;  // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
    int layer;    // 1, 2 or 3
    int bitrateIndex;
    int rateIndex;
    int padding;
    int length;  // bytes the frame occupies
};

// The caller supplies the length, padding byte included, because nothing here derives it from the
// bitrate; it must be at least 4, or the unsigned size wraps. MPEG-1 layer 3 (3, 3) gives a second
// byte of 0xFB.
std::string frames(const FrameSpec& spec, int count) {
    std::string header(4, '\0');
    header[0] = '\xFF';
    header[1] = static_cast<char>(0xE0 | (spec.version << 3) | ((4 - spec.layer) << 1) | 1);
    header[2] = static_cast<char>((spec.bitrateIndex << 4) | (spec.rateIndex << 2) | (spec.padding << 1));
    header[3] = '\x44';
    std::string one = header + std::string(static_cast<size_t>(spec.length - 4), '\0');
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += one;
    }
    return out;
}

std::string id3Tag(int payload) {
    std::string tag = "ID3\x03";
    tag += '\0';
    tag += '\0';
    // Seven bits go into each byte, highest first: 300 becomes 0, 0, 2, 44, since 2 * 128 + 44 =
    // 300.
    for (int shift : {21, 14, 7, 0}) {
        tag += static_cast<char>((payload >> shift) & 0x7F);
    }
    return tag + std::string(static_cast<size_t>(payload), 'T');
}

class Mp3 : public vqtest::TempHomeTest {
protected:
    int durationOf(const std::string& bytes) {
        return vq_mp3_duration(home.writeFile("a.mp3", bytes).c_str());
    }
};

TEST_F(Mp3, DurationSumsFramesOfEveryVersionAndLayer) {
    struct Case {
        const char* name;
        FrameSpec spec;
        int count;
        int expectedMs;
    };
    const std::vector<Case> cases = {
        // 1152 samples at 44100 Hz, 128 kbit/s: 417 bytes.
        {"mpeg1 layer3", {3, 3, 9, 0, 0, 417}, 100, 2612},
        {"mpeg1 layer3 padded", {3, 3, 9, 0, 1, 418}, 100, 2612},
        // 384 samples at 48000 Hz, 32 kbit/s: 32 bytes.
        {"mpeg1 layer1", {3, 1, 1, 1, 0, 32}, 250, 2000},
        // 1152 samples at 32000 Hz, 64 kbit/s: 288 bytes.
        {"mpeg1 layer2", {3, 2, 4, 2, 0, 288}, 50, 1800},
        // 576 samples at 22050 Hz, 64 kbit/s: 208 bytes.
        {"mpeg2 layer3", {2, 3, 8, 0, 0, 208}, 100, 2612},
        // 576 samples at 8000 Hz, 8 kbit/s: 72 bytes.
        {"mpeg2.5 layer3", {0, 3, 1, 2, 0, 72}, 10, 720},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(durationOf(frames(c.spec, c.count)), c.expectedMs) << c.name;
    }
}

TEST_F(Mp3, SkipsTagAndJunkBeforeTheFirstFrame) {
    FrameSpec spec{3, 3, 9, 0, 0, 417};
    EXPECT_EQ(durationOf(id3Tag(300) + "junk\xFF\x00" + frames(spec, 100)), 2612);
}

// A tag that fills the whole file gives -1, while a readable file with no frame in it gives 0.
TEST_F(Mp3, UnreadableOrFreeFormatGiveMinusOne) {
    EXPECT_EQ(vq_mp3_duration(""), -1);
    EXPECT_EQ(vq_mp3_duration(nullptr), -1);
    EXPECT_EQ(vq_mp3_duration((home.root() / "missing.mp3").c_str()), -1);
    EXPECT_EQ(durationOf(frames({3, 3, 0, 0, 0, 417}, 3)), -1);
    EXPECT_EQ(durationOf(id3Tag(5000)), -1);
    EXPECT_EQ(durationOf("ID3"), -1);
    EXPECT_EQ(durationOf(std::string(1000, '\x55')), 0);
}

TEST_F(Mp3, SkipId3ReadsTheSynchsafeSize) {
    std::string path = home.writeFile("t.mp3", id3Tag(0x204) + "rest of file").string();
    VQFILE* file = vq_fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    // 0x204 is stored as 0, 0, 4, 4; read as plain bytes it would be 0x404. The result adds the 10
    // header bytes.
    EXPECT_EQ(vq_mp3_skip_id3(file, 0x204 + 10 + 12), 0x204 + 10);
    // Reading starts at the current position, so each further check must seek first.
    vq_fseek(file, 0, 0);
    EXPECT_EQ(vq_mp3_skip_id3(file, 0x204 + 10), -1);
    vq_fseek(file, 10, 0);
    EXPECT_EQ(vq_mp3_skip_id3(file, 1000), 0);
    vq_fclose(file);
}

}  // namespace
