/*
 * Checks the byte format of drawing records from both ends: the Append writers are compared with
 * hand-written bytes, and Read is given whole, split, unknown and ill-fitting records. Read's
 * status tells a caller whether a record was taken, passed over, refused or is still incomplete,
 * and the stream's read position shows how many bytes that used up. Only Complete and Skipped move
 * the position.
 */
#include "ui/drawing/board/CDrawRecord.h"

#include "runtime/CNetStream.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
using Status = CDrawRecord::Status;

Bytes Contents(const CNetStream& stream) {
    return Bytes(stream.GetData(), stream.GetData() + stream.GetLength());
}

// ASSERT_TRUE returns from this helper only, so a failed append marks the test as failed but the
// caller's body still runs on.
void Append(CNetStream& stream, const Bytes& bytes) {
    ASSERT_TRUE(stream.Append(bytes.data(), static_cast<unsigned>(bytes.size())));
}

}  // namespace

TEST(DrawRecord, WritersProduceExactBigEndianRecords) {
    struct Case {
        const char* what;
        bool (*write)(CNetStream&);
        Bytes bytes;
    };
    // The first byte L counts the bytes after itself: set width is 11 bytes long, so L is 10. Then
    // come painter id, kind and a four-byte time, with the kind's own fields after them. An image
    // has 23 bytes before its path, so "a.png" and its closing zero make 29 bytes and L 28.
    const Case cases[] = {
        {"define painter",
         [](CNetStream& s) {
             return CDrawRecord::AppendDefinePainter(s, 1, 0.6f, 8.0f, {10, 20, 30}, 2, true);
         },
         {21, 0, 1, 0, 0, 0, 0, 1, 0, 0x3F, 0x19, 0x99, 0x9A, 0x41, 0x00, 0x00, 0x00, 10, 20, 30, 2, 1}},
        {"set width",
         [](CNetStream& s) { return CDrawRecord::AppendFloat(s, 1, CDrawRecord::kSetWidth, 0, 2.5f); },
         {10, 1, 21, 0, 0, 0, 0, 0x40, 0x20, 0x00, 0x00}},
        {"set colour",
         [](CNetStream& s) {
             return CDrawRecord::AppendColour(s, 1, 0, {255, 128, 1});
         },
         {9, 1, 22, 0, 0, 0, 0, 255, 128, 1}},
        {"set mode",
         [](CNetStream& s) { return CDrawRecord::AppendByte(s, 1, CDrawRecord::kSetMode, 0, 1); },
         {7, 1, 23, 0, 0, 0, 0, 1}},
        {"set opacity",
         [](CNetStream& s) { return CDrawRecord::AppendByte(s, 1, CDrawRecord::kSetOpacity, 0, 200); },
         {7, 1, 26, 0, 0, 0, 0, 200}},
        {"touch moved",
         [](CNetStream& s) {
             return CDrawRecord::AppendPoint(s, 1, CDrawRecord::kTouchMoved, 0x01020304, -1.0f, 0.5f);
         },
         {14, 1, 32, 1, 2, 3, 4, 0xBF, 0x80, 0, 0, 0x3F, 0, 0, 0}},
        {"clear rectangle",
         [](CNetStream& s) { return CDrawRecord::AppendClearRect(s, 1, 300, 1, 2, 3, 4); },
         {22, 1, 14, 0, 0, 1, 44, 0x3F, 0x80, 0, 0, 0x40, 0, 0, 0, 0x40, 0x40, 0, 0, 0x40, 0x80, 0, 0}},
        {"end",
         [](CNetStream& s) { return CDrawRecord::AppendPlain(s, 1, CDrawRecord::kEnd, 0); },
         {6, 1, 4, 0, 0, 0, 0}},
        {"add image",
         [](CNetStream& s) { return CDrawRecord::AppendImage(s, 1, 0, 640, 2, "a.png"); },
         {28, 1, 30, 0,   0, 0, 0, 0, 0,   0,   0,   0,   0,   0, 0,
          0,  0, 2,  128, 0, 0, 0, 2, 'a', '.', 'p', 'n', 'g', 0}},
    };
    for (const Case& c : cases) {
        CNetStream stream;
        ASSERT_TRUE(c.write(stream)) << c.what;
        EXPECT_EQ(Contents(stream), c.bytes) << c.what;
        CDrawRecord record;
        EXPECT_EQ(CDrawRecord::Read(stream, &record), Status::Complete) << c.what;
        // Reading one record must use up exactly what one writer produced, which ties the reader's
        // lengths to the writers'.
        EXPECT_EQ(stream.GetReadPos(), stream.GetLength()) << c.what;
    }
}

TEST(DrawRecord, ReadsBackWhatTheWritersWrote) {
    CNetStream stream;
    CDrawRecord::AppendDefinePainter(stream, 7, 0.6f, 8, {1, 2, 3}, 4, false);
    CDrawRecord::AppendPoint(stream, 7, CDrawRecord::kTouchBegan, -5, 12.5f, -3);
    CDrawRecord::AppendImage(stream, 0, 9, 100, 50, "images/x.png");
    CDrawRecord record;
    ASSERT_EQ(CDrawRecord::Read(stream, &record), Status::Complete);
    // A definition carries the id it creates in newId, while the touch record below names its
    // painter in painterId.
    EXPECT_EQ(record.newId, 7);
    EXPECT_FLOAT_EQ(record.width, 0.6f);
    EXPECT_FLOAT_EQ(record.size, 8);
    EXPECT_EQ(record.colour, cocos2d::ccc3(1, 2, 3));
    EXPECT_EQ(record.mode, 4);
    EXPECT_FALSE(record.variableWidth);
    ASSERT_EQ(CDrawRecord::Read(stream, &record), Status::Complete);
    EXPECT_EQ(record.painterId, 7);
    EXPECT_EQ(record.time, -5);
    EXPECT_FLOAT_EQ(record.coords[0], 12.5f);
    EXPECT_FLOAT_EQ(record.coords[1], -3);
    ASSERT_EQ(CDrawRecord::Read(stream, &record), Status::Complete);
    EXPECT_EQ(record.pixelWidth, 100u);
    EXPECT_EQ(record.pixelHeight, 50u);
    EXPECT_EQ(record.path, "images/x.png");
    // A fully read stream gives Wait, the same answer as a partial record, so running out of data
    // is not an error.
    EXPECT_EQ(CDrawRecord::Read(stream, &record), Status::Wait);
}

TEST(DrawRecord, WaitsForTheLastByteOfASplitRecord) {
    CNetStream stream;
    stream.SetResetWhenConsumed(false);
    CNetStream whole;
    CDrawRecord::AppendPoint(whole, 1, CDrawRecord::kTouchMoved, 0, 3, 4);
    const Bytes bytes = Contents(whole);
    CDrawRecord record;
    // The touch record has 15 bytes. The splits fall before the kind byte, inside the time, and
    // one byte short of the end.
    for (size_t split : {size_t(2), size_t(5), size_t(14)}) {
        CNetStream partial;
        Append(partial, Bytes(bytes.begin(), bytes.begin() + split));
        EXPECT_EQ(CDrawRecord::Read(partial, &record), Status::Wait) << split;
        // Wait must leave the position at the record's start, because the next Read parses the
        // record again from its length byte.
        EXPECT_EQ(partial.GetReadPos(), 0) << split;
        Append(partial, Bytes(bytes.begin() + split, bytes.end()));
        EXPECT_EQ(CDrawRecord::Read(partial, &record), Status::Complete) << split;
        EXPECT_FLOAT_EQ(record.coords[1], 4) << split;
    }
}

TEST(DrawRecord, SkipsUnknownKindsWholeAndRefusesMisfitLengths) {
    struct Case {
        const char* what;
        Bytes bytes;
        Status status;
        int readPos;  // where the stream stands afterwards
    };
    // For a known kind L must fit its fields exactly, so set width with 12 instead of 10 is
    // refused although it has bytes to spare. An unknown kind is stepped over by L + 1 bytes
    // whatever L is: L 2 leads to position 3. Missing bytes are noticed before a misfit, so the
    // touch with L 40 gives Wait, not Malformed.
    const Case cases[] = {
        {"unknown kind 7, L 9", {9, 0, 7, 0, 0, 0, 0, 1, 2, 3, 6, 0}, Status::Skipped, 10},
        {"kind 200", {6, 0, 200, 0, 0, 0, 0, 9}, Status::Skipped, 7},
        {"kind 255 with a short length", {2, 0, 255, 0, 0}, Status::Skipped, 3},
        {"set width whose L says 12", {12, 1, 21, 0, 0, 0, 0, 0x40, 0, 0, 0, 0, 0}, Status::Malformed, 0},
        {"touch whose L says 10", {10, 1, 31, 0, 0, 0, 0, 0x40, 0, 0, 0}, Status::Malformed, 0},
        {"clear with L below 6", {3, 1, 11, 0, 0, 0, 0}, Status::Malformed, 0},
        {"image path without its zero", {24, 1, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 'a', 'b'},
         Status::Malformed, 0},
        {"image path ending beyond the record",
         {23, 1, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 'a', 0},
         Status::Malformed, 0},
        {"length beyond the bytes", {40, 1, 31, 0, 0, 0, 0, 1, 2}, Status::Wait, 0},
        {"three bytes", {6, 1, 4}, Status::Wait, 0},
    };
    for (const Case& c : cases) {
        CNetStream stream;
        Append(stream, c.bytes);
        CDrawRecord record;
        EXPECT_EQ(CDrawRecord::Read(stream, &record), c.status) << c.what;
        EXPECT_EQ(stream.GetReadPos(), c.readPos) << c.what;
    }
}

TEST(DrawRecord, RefusesToWriteARecordLongerThanItsLengthByte) {
    CNetStream stream;
    // The record would need 23 + 300 + 1 = 324 bytes, more than one length byte can describe. The
    // writer must fail before it appends anything, since a partial record would spoil all that
    // follows it.
    EXPECT_FALSE(CDrawRecord::AppendImage(stream, 1, 0, 1, 1, std::string(300, 'a')));
    EXPECT_EQ(stream.GetLength(), 0);
}
