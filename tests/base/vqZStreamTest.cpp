/*
 * Compresses known text with the fixture and checks that vqZStream gives it back, from a memory
 * block, a callback or a file. Output is either pulled with read or pushed through inflateTo and
 * inflateToFile. Broken input has to end in a failure result, not in an endless loop. One stream
 * object can be opened again after a failure, and two tests rely on that.
 */
#include "base/vqZStream.h"

#include "base/vqFile.h"

#include "tests/base/CompressFixture.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The i / 7 term shifts the sequence every 7 characters, so lost, repeated or swapped blocks show
// up in a comparison. Index 0 gives 'a', 1 gives 'f' (31 % 26 = 5) and 7 gives 'k' (218 % 26 =
// 10).
std::string patterned(size_t size) {
    std::string text(size, '\0');
    for (size_t i = 0; i < size; ++i) {
        text[i] = static_cast<char>('a' + (i * 31 + i / 7) % 26);
    }
    return text;
}

// Reads the way the HTTP layer does: 8192 bytes at a time until a short read.
std::string readAll(vqZStream& stream) {
    std::string out;
    char chunk[8192];
    int got;
    do {
        // A full chunk means there may be more, so 3 * 8192 bytes take three full reads and a
        // fourth that returns 0. A failed read also returns 0 and ends the loop, which is why
        // callers check failed() as well.
        got = stream.read(chunk, sizeof chunk);
        out.append(chunk, static_cast<size_t>(got));
    } while (got == static_cast<int>(sizeof chunk));
    return out;
}

struct InflateCase {
    size_t size;
    bool gzip;
};

TEST(ZStream, InflatesMemoryBlocksOfEverySize) {
    // 3 * 8192 checks the read that lands exactly on a chunk end; 300000 outgrows the output buffer.
    for (InflateCase c : {InflateCase{0, true}, {100, false}, {3 * 8192, true}, {300000, false}}) {
        std::string plain = patterned(c.size);
        std::string packed = fixture::compress(plain, c.gzip);
        vqZStream stream;
        stream.gzip = c.gzip;
        ASSERT_TRUE(stream.openMemory(packed.data(), static_cast<int>(packed.size()), nullptr, nullptr));
        EXPECT_EQ(readAll(stream), plain) << c.size;
        EXPECT_FALSE(stream.failed());
    }
}

TEST(ZStream, WrongFormatAndTruncationFail) {
    std::string packed = fixture::compress(patterned(5000), true);
    vqZStream stream;
    // The data is gzip but the flag is still unset, so the stream expects a zlib header and gives
    // no bytes.
    stream.openMemory(packed.data(), static_cast<int>(packed.size()), nullptr, nullptr);
    char chunk[64];
    EXPECT_EQ(stream.read(chunk, sizeof chunk), 0);
    EXPECT_TRUE(stream.failed());

    stream.gzip = true;
    // A gzip trailer is 8 bytes, so dropping 10 also cuts into the compressed data.
    stream.openMemory(packed.data(), static_cast<int>(packed.size()) - 10, nullptr, nullptr);
    EXPECT_FALSE(stream.inflateTo([](const unsigned char*, int) { return true; }));
}

TEST(ZStream, AStreamNeedingAPresetDictionaryFailsInsteadOfSpinning) {
    // A zlib header with the preset-dictionary flag, its dictionary id, then some deflate bytes.
    const unsigned char packed[] = {0x78, 0xBB, 0x00, 0x00, 0x00, 0x01, 0x4B, 0x04, 0x00};
    vqZStream stream;
    stream.openMemory(packed, sizeof packed, nullptr, nullptr);
    EXPECT_FALSE(stream.inflateTo([](const unsigned char*, int) { return true; }));
    // The first attempt has consumed the block, so it is opened again to try the pulling side,
    // which has its own loop.
    stream.openMemory(packed, sizeof packed, nullptr, nullptr);
    char chunk[16];
    EXPECT_EQ(stream.read(chunk, sizeof chunk), 0);
    EXPECT_TRUE(stream.failed());
}

struct Feed {
    std::string data;
    size_t at = 0;
};

// Copies at most max bytes and moves on; at the end it returns 0, which tells the stream that no
// input is left. The Feed has to outlive the inflating, since the stream only gets its address.
int feedSome(void* dst, int max, void* user) {
    auto* feed = static_cast<Feed*>(user);
    size_t take = std::min<size_t>(static_cast<size_t>(max), feed->data.size() - feed->at);
    std::memcpy(dst, feed->data.data() + feed->at, take);
    feed->at += take;
    return static_cast<int>(take);
}

TEST(ZStream, InflatesFromCallbackIntoSink) {
    std::string plain = patterned(700000);
    Feed feed{fixture::compress(plain, false)};
    vqZStream stream;
    ASSERT_TRUE(stream.openMemory(nullptr, 0, feedSome, &feed));
    std::string out;
    EXPECT_TRUE(stream.inflateTo([&out](const unsigned char* data, int size) {
        out.append(reinterpret_cast<const char*>(data), static_cast<size_t>(size));
        return true;
    }));
    EXPECT_EQ(out, plain);
}

class ZStreamFile : public vqtest::TempHomeTest {};

// The test opens and closes both files itself; the stream only borrows them. The target is closed
// before it is read back so that buffered bytes reach the disk.
TEST_F(ZStreamFile, InflatesFromOneFileIntoAnother) {
    std::string plain = patterned(400000);
    std::string in = home.writeFile("in.z", fixture::compress(plain, false)).string();
    std::string out = (home.root() / "out.bin").string();
    VQFILE* source = vq_fopen(in.c_str(), "rb");
    VQFILE* target = vq_fopen(out.c_str(), "wb");
    ASSERT_NE(source, nullptr);
    ASSERT_NE(target, nullptr);
    vqZStream stream;
    ASSERT_TRUE(stream.openFile(source));
    EXPECT_TRUE(stream.inflateToFile(target));
    vq_fclose(source);
    vq_fclose(target);
    EXPECT_EQ(home.readFile("out.bin"), plain);
}

}  // namespace
