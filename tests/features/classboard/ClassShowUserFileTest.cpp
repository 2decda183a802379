/*
 * Checks that the user list survives a write and a read, and what the reader does with damaged
 * bytes. Serialize lays a 36-byte header before the records, each a 4-byte length and its payload,
 * and Parse takes those bytes back. The helpers build users whose record sizes are known, because
 * the size and damage tests aim at exact offsets. The last test goes another way in and fills an
 * item from server JSON.
 */
#include "features/classboard/vqClassShowUserFile.h"

#include "base/vqJson.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The numbers differ from field to field, so a swapped pair shows, and -1 checks that a sign
// survives. The record size depends on the arguments: ids of one digit with one-letter names and
// cards give records of equal size.
vqClassShowUserItem user(int id, const std::string& name, const std::string& card) {
    vqClassShowUserItem item;
    item.ints[vqClassShowUserItem::kUserId] = id;
    item.ints[vqClassShowUserItem::kSignId] = id * 10;
    item.ints[vqClassShowUserItem::kDeleted] = -1;
    item.texts[vqClassShowUserItem::kName] = name;
    item.texts[vqClassShowUserItem::kCard] = card;
    item.texts[vqClassShowUserItem::kThirdPartyUserId] = "tp-" + std::to_string(id);
    return item;
}

// A user whose record holds exactly that many payload bytes.
vqClassShowUserItem userOfRecordSize(size_t size) {
    vqClassShowUserItem item;
    // A record needs 58 bytes besides the name's characters, so 2048 gives a name of 1990. A size
    // under 58 would wrap round as size_t and ask for a huge string.
    item.texts[vqClassShowUserItem::kName] = std::string(size - 48 - 10, 'n');
    return item;
}

TEST(ClassShowUserFile, UsersComeBackAsTheyWereWritten) {
    vqClassShowUserFile file;
    file.schoolId = 501;
    file.faceMark = 7;
    file.users = {user(2001, "Ada", "0012"), user(2002, "", "A1")};
    vqClassShowUserFile read;
    ASSERT_TRUE(read.Parse(file.Serialize()));
    EXPECT_EQ(read.schoolId, 501);
    EXPECT_EQ(read.faceMark, 7);
    // The count is asserted first, since the loops below index both lists.
    ASSERT_EQ(read.users.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        for (int n = 0; n < vqClassShowUserItem::kIntCount; ++n)
            EXPECT_EQ(read.users[i].ints[n], file.users[i].ints[n]) << i << "/" << n;
        for (int t = 0; t < vqClassShowUserItem::kTextCount; ++t)
            EXPECT_EQ(read.users[i].texts[t], file.users[i].texts[t]) << i << "/" << t;
    }
}

TEST(ClassShowUserFile, ARecordHoldsAtMost2048Bytes) {
    std::string out;
    EXPECT_TRUE(vqClassShowUserFile::AppendRecord(userOfRecordSize(2048), &out));
    EXPECT_EQ(out.size(), 4u + 2048u);
    // A refused record must leave the output as it was, so records appended earlier stay readable.
    EXPECT_FALSE(vqClassShowUserFile::AppendRecord(userOfRecordSize(2049), &out));
    EXPECT_EQ(out.size(), 4u + 2048u);

    vqClassShowUserFile file;
    file.users = {userOfRecordSize(2048), userOfRecordSize(2049), user(3, "C", "")};
    vqClassShowUserFile read;
    ASSERT_TRUE(read.Parse(file.Serialize()));
    ASSERT_EQ(read.users.size(), 2u);  // the one too large is left out
    EXPECT_EQ(read.users[0].texts[vqClassShowUserItem::kName].size(), 2048u - 58u);
    EXPECT_EQ(read.users[1].ints[vqClassShowUserItem::kUserId], 3);
}

TEST(ClassShowUserFile, ABadHeaderKeepsNothingAndABadRecordEndsTheReading) {
    vqClassShowUserFile file;
    file.users = {user(1, "A", "1"), user(2, "B", "2")};
    const std::string good = file.Serialize();
    // Each record takes 68 bytes here: a 4-byte length, 58 fixed bytes and six characters. The
    // second length field therefore begins at 36 + 68 = 104.
    const size_t second = 36 + 4 + (good.size() - 36) / 2 - 4;  // both records have the same size
    // Overwrites four bytes, lowest first: 2049 becomes 01 08 00 00.
    auto with = [&](size_t at, uint32_t value) {
        std::string bytes = good;
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
        return bytes;
    };
    std::string noNul = good;
    noNul.back() = 'x';
    struct Case {
        const char* name;
        std::string bytes;
        bool parses;
        size_t users;
    } cases[] = {
        {"another signature", with(0, 0x5B2C86FA), false, 0},
        {"another version", with(4, 2), false, 0},
        {"a short header", good.substr(0, 35), false, 0},
        {"the header alone", good.substr(0, 36), true, 0},
        {"a cut second record", good.substr(0, good.size() - 3), true, 1},
        {"a record length over 2048", with(second, 2049), true, 1},
        {"a record length shorter than its numbers", with(second, 47), true, 1},
        {"a last text without its end", noNul, true, 1},
        {"a stray byte after the records", good + "z", true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh reader for each case keeps users from an earlier one out of the count.
        vqClassShowUserFile read;
        EXPECT_EQ(read.Parse(c.bytes), c.parses);
        EXPECT_EQ(read.users.size(), c.users);
    }
}

TEST(ClassShowUserFile, AServerUserGivesItsNumbersAndTextsButNoName) {
    vqJson json;
    ASSERT_TRUE(json.parse(R"({"userid":2001,"signid":55,"isdel":1,"card":"0012","face":"imfile:f1",)"
                           R"("thirdpartyuserid":"x9","name":"not here","classid":"601"})"));
    vqClassShowUserItem item = vqClassShowUserItem::FromJson(&json);
    EXPECT_EQ(item.ints[vqClassShowUserItem::kUserId], 2001);
    EXPECT_EQ(item.ints[vqClassShowUserItem::kSignId], 55);
    EXPECT_EQ(item.ints[vqClassShowUserItem::kDeleted], 1);
    EXPECT_EQ(item.ints[vqClassShowUserItem::kClassId], 0);  // a text is no number
    EXPECT_EQ(item.texts[vqClassShowUserItem::kCard], "0012");
    EXPECT_EQ(item.texts[vqClassShowUserItem::kFace], "imfile:f1");
    EXPECT_EQ(item.texts[vqClassShowUserItem::kThirdPartyUserId], "x9");
    // The JSON does carry a name, yet the item's stays empty.
    EXPECT_EQ(item.texts[vqClassShowUserItem::kName], "");
}

}  // namespace
