/*
 * Checks the reading of Exif data from JPEG bytes, above all of the orientation. The files are
 * built in memory: ExifWriter writes a TIFF block entry by entry, so a test can place directories
 * at chosen offsets or damage them, and JpegWithOrientation wraps a ready segment. OrientationOf
 * parses such a file and gives 0 on any failure, which is how the tests with damaged, looping or
 * too deeply nested blocks see a refusal. The last test uses CIDFList directly, without a file.
 */
#include "ui/drawing/views/CIDF.h"

#include "tests/ui/drawing/PictureTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// A little-endian TIFF block in an APP1 segment, written entry by entry.
class ExifWriter {
public:
    // The TIFF header: II for little-endian, the magic 42 and the offset 8 of the first directory.
    // The header is 8 bytes long, so the next thing written is that directory.
    ExifWriter() { tiff_ = {'I', 'I', 42, 0, 8, 0, 0, 0}; }
    void put16(uint16_t v) {
        tiff_.push_back(uint8_t(v));
        tiff_.push_back(uint8_t(v >> 8));
    }
    void put32(uint32_t v) {
        put16(uint16_t(v));
        put16(uint16_t(v >> 16));
    }
    // An entry takes 12 bytes. The last four hold the value itself if it fits, otherwise its
    // offset from the start of the TIFF block.
    void entry(uint16_t tag, uint16_t type, uint32_t count, uint32_t value) {
        put16(tag);
        put16(type);
        put32(count);
        put32(value);
    }
    std::vector<uint8_t>& tiff() { return tiff_; }
    // SOI, the segment, then a fake scan so the data looks like a file.
    std::vector<uint8_t> file(uint8_t marker = 0xE1) const {
        std::vector<uint8_t> out = {0xFF, 0xD8, 0xFF, marker, 0, 0, 'E', 'x', 'i', 'f', 0, 0};
        out.insert(out.end(), tiff_.begin(), tiff_.end());
        // The segment length counts its own two bytes but not the two of SOI and the two of the
        // marker. It is big-endian whatever the order inside the TIFF block.
        const size_t length = out.size() - 4;
        out[4] = uint8_t(length >> 8);
        out[5] = uint8_t(length);
        out.insert(out.end(), {0xFF, 0xDA, 0, 2, 0xFF, 0xD9});
        return out;
    }

private:
    std::vector<uint8_t> tiff_;
};

std::vector<uint8_t> JpegWithOrientation(int orientation, bool bigEndian, const std::vector<uint8_t>& before = {}) {
    std::vector<uint8_t> file = {0xFF, 0xD8};
    file.insert(file.end(), before.begin(), before.end());
    const auto exif = vqtest::ExifSegment(orientation, bigEndian);
    file.insert(file.end(), exif.begin(), exif.end());
    file.insert(file.end(), {0xFF, 0xDA, 0, 2, 0xFF, 0xD9});
    return file;
}

int OrientationOf(const std::vector<uint8_t>& file) {
    CIDF exif;
    int orientation = 0;
    // 0 is not a valid orientation, as those run from 1 to 8, so it can stand for both a failed
    // parse and a missing tag.
    if (!exif.Parse(file.data(), file.size()) || !exif.FindOrientation(&orientation))
        return 0;
    return orientation;
}

TEST(CIDF, ReadsTheOrientationInEitherByteOrderAndAfterOtherAppSegments) {
    // The lengths include their own two bytes: 6 for the four letters here, 4 for the two zeros of
    // the table below.
    const std::vector<uint8_t> app0 = {0xFF, 0xE0, 0, 6, 'J', 'F', 'I', 'F'};
    const std::vector<uint8_t> dqt = {0xFF, 0xDB, 0, 4, 0, 0};
    // Another APP segment before the Exif one is skipped, but a quantisation table ends the
    // search, so the orientation behind it is not found.
    const struct {
        const char* name;
        std::vector<uint8_t> file;
        int orientation;
    } cases[] = {
        {"little-endian", JpegWithOrientation(6, false), 6},
        {"big-endian", JpegWithOrientation(6, true), 6},
        {"big-endian 8", JpegWithOrientation(8, true), 8},
        {"APP0 first", JpegWithOrientation(3, false, app0), 3},
        {"quantisation table first", JpegWithOrientation(3, false, dqt), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OrientationOf(c.file), c.orientation) << c.name;
}

TEST(CIDF, FollowsTheExifIfdAndLetsALaterIfdOfTheChainWin) {
    ExifWriter w;
    // IFD0 at 8: orientation 2, the Exif IFD at 38, then IFD1 at 56.
    w.put16(2);
    // A directory takes 2 bytes for the count, 12 per entry and 4 for the next offset. IFD0 with
    // two entries thus runs from 8 to 38, and the Exif IFD with one from 38 to 56.
    w.entry(274, 3, 1, 2);
    w.entry(34665, 4, 1, 38);
    w.put32(56);
    // Exif IFD at 38: one RATIONAL (8 bytes, by offset 80).
    w.put16(1);
    w.entry(33434, 5, 1, 80);
    w.put32(0);
    // IFD1 at 56: orientation 5.
    w.put16(1);
    w.entry(274, 3, 1, 5);
    w.put32(0);
    // IFD1 ends at 74; the padding brings the block to 80, the offset the RATIONAL entry points
    // to.
    w.tiff().resize(80);
    w.put32(1);
    w.put32(250);
    const auto file = w.file();
    CIDF exif;
    ASSERT_TRUE(exif.Parse(file.data(), file.size()));
    int orientation = 0;
    ASSERT_TRUE(exif.FindOrientation(&orientation));
    EXPECT_EQ(orientation, 5);
    const CIDFList::Entry* exposure = exif.ExifIfd().Find(33434);
    ASSERT_NE(exposure, nullptr);
    uint32_t words[2] = {};
    // The bytes are copied out because the value pointer need not be aligned for a 32-bit read.
    std::memcpy(words, exif.ExifIfd().ValueOf(*exposure), sizeof words);
    EXPECT_EQ(words[0], 1u);
    EXPECT_EQ(words[1], 250u);
}

// Hostile blocks: each gives no orientation and neither loops nor reads past the data (the sanitizers
// watch the reads).
TEST(CIDF, BadBlocksGiveNoOrientation) {
    // Several blocks hold a readable orientation of 6 ahead of the damaged part. Expecting 0 shows
    // that one bad part discards the whole block, not only the entry it is in.
    const struct {
        const char* name;
        std::function<std::vector<uint8_t>()> make;
    } cases[] = {
        {"no APP1 marker at all", [] { ExifWriter w; w.put16(1); w.entry(274, 3, 1, 6); return w.file(0xDB); }},
        {"wrong magic", [] { ExifWriter w; w.tiff()[2] = 43; w.put16(1); w.entry(274, 3, 1, 6); w.put32(0); return w.file(); }},
        {"IFD0 past the end", [] { ExifWriter w; w.tiff()[4] = 200; return w.file(); }},
        {"101 entries", [] { ExifWriter w; w.put16(101); for (int i = 0; i < 101; ++i) w.entry(274, 3, 1, 6); w.put32(0); return w.file(); }},
        {"entries past the end", [] { ExifWriter w; w.put16(20); w.entry(274, 3, 1, 6); return w.file(); }},
        {"huge count", [] { ExifWriter w; w.put16(2); w.entry(274, 3, 1, 6); w.entry(270, 12, 0xFFFFFFFFu, 8); w.put32(0); return w.file(); }},
        {"value offset past the end", [] { ExifWriter w; w.put16(2); w.entry(274, 3, 1, 6); w.entry(270, 2, 64, 0xFFFFFFF0u); w.put32(0); return w.file(); }},
        {"IFD chained to itself", [] { ExifWriter w; w.put16(1); w.entry(274, 3, 1, 6); w.put32(8); return w.file(); }},
        {"Exif IFD pointing back at IFD0", [] { ExifWriter w; w.put16(2); w.entry(274, 3, 1, 6); w.entry(34665, 4, 1, 8); w.put32(0); return w.file(); }},
        {"next IFD past the end", [] { ExifWriter w; w.put16(1); w.entry(274, 3, 1, 6); w.put32(5000); return w.file(); }},
        {"segment longer than the file", [] { ExifWriter w; w.put16(1); w.entry(274, 3, 1, 6); w.put32(0); auto f = w.file(); f[4] = 0x7F; return f; }},
        {"truncated in the entries", [] { ExifWriter w; w.put16(1); w.entry(274, 3, 1, 6); w.put32(0); auto f = w.file(); f.resize(24); return f; }},
        {"start marker only", [] { return std::vector<uint8_t>{0xFF, 0xD8}; }},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OrientationOf(c.make()), 0) << c.name;
}

TEST(CIDF, ChainsOfManyIfdsAndDeepNestingAreRefused) {
    ExifWriter chain;
    // Twenty IFDs of one entry each, each chained to the next.
    for (int i = 0; i < 20; ++i) {
        // Each directory takes 2 + 12 + 4 = 18 bytes, so the first one at 8 points to 26 and the
        // last one ends the chain with 0. No offset repeats; the length of the chain alone is what
        // gets it refused.
        chain.put16(1);
        chain.entry(274, 3, 1, 6);
        chain.put32(i < 19 ? 8 + 18 * (i + 1) : 0);
    }
    EXPECT_EQ(OrientationOf(chain.file()), 0);

    ExifWriter nested;
    // IFD0 -> Exif IFD -> GPS IFD -> Exif IFD again at a new offset: four levels.
    nested.put16(2);
    nested.entry(274, 3, 1, 6);
    nested.entry(34665, 4, 1, 38);
    nested.put32(0);
    // The directory at 38 points to 56 and the one at 56 to 74, where an empty directory follows.
    // Each offset is new, so the refusal comes from the depth and not from a loop.
    for (uint32_t next : {56u, 74u}) {
        nested.put16(1);
        nested.entry(next == 56u ? 34853 : 34665, 4, 1, next);
        nested.put32(0);
    }
    nested.put16(0);
    nested.put32(0);
    EXPECT_EQ(OrientationOf(nested.file()), 0);
}

TEST(CIDFList, ALaterEntryOfTheSameTagReplacesTheEarlierAndUnknownTypesAreNotStored) {
    CIDFList list;
    const uint16_t first = 1;
    const uint16_t second = 7;
    // Type 3 is a 16-bit value, so with a count of 1 two bytes are read from the pointer.
    EXPECT_TRUE(list.Add(274, 3, 1, reinterpret_cast<const unsigned char*>(&first)));
    EXPECT_TRUE(list.Add(274, 3, 1, reinterpret_cast<const unsigned char*>(&second)));
    EXPECT_FALSE(list.Add(300, 13, 1, reinterpret_cast<const unsigned char*>(&first)));
    // The second value replaced the first in place and the entry of type 13 left no trace, so a
    // single entry remains.
    EXPECT_EQ(list.Size(), 1u);
    uint16_t value = 0;
    std::memcpy(&value, list.ValueOf(*list.Find(274)), 2);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(list.Find(300), nullptr);
}

}  // namespace
