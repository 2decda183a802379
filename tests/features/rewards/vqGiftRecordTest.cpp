/*
 * Checks how gift records are read from JSON, one at a time and as a list. Counts outside the
 * range of an int, times that do not parse and very long texts must all give a usable record. The
 * text tables are set before each test, because reading a record also changes the wording of its
 * reason.
 */
#include "features/rewards/gift/vqGiftRecord.h"

#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "runtime/vqTextTables.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <memory>
#include <string>

namespace {

class GiftRecord : public ::testing::Test {
protected:
    // The first text is the word looked for in a reason and the second its replacement, so
    // "awarded for reading, awarded again" becomes "earned for reading, earned again". Each place
    // is replaced, not just the first.
    void SetUp() override {
        auto tables = std::make_unique<rapidjson::Document>();
        tables->Parse(R"({"RscStrings":{"currency_jiangli_name":"awarded","currency_huode_name":"earned"}})");
        vqSetTextTables(std::move(tables));
    }
    void TearDown() override { vqSetTextTables(nullptr); }
};

// A record of a gift reply as the rows show it, whatever the server sent.
TEST_F(GiftRecord, ReadsARecordWithinBounds) {
    const std::string huge(1 << 20, 'r');
    // signedCount is the server's number kept within an int, and count is its size without the
    // sign. For -2147483648 the positive number does not fit an int, so count is 2147483647. For
    // 99999999999 both end at 2147483647.
    struct Case {
        const char* name;
        std::string item;
        int count, signedCount, srcUser;
        std::string reason;
        bool timeParsed;
    } cases[] = {
        {"an ordinary record",
         R"({"id":9,"src_user":1001,"dest_user":2001,"gift_num":2,"reason":"awarded for reading, awarded again",)"
         R"("remark":"ok","add_time":"2026-12-28 09:15:00"})",
         2, 2, 1001, "earned for reading, earned again", true},
        {"flowers taken back", R"({"gift_num":-3,"add_time":"2026-12-28 09:15:00"})", 3, -3, 0, "", true},
        {"the lowest count", R"({"gift_num":-2147483648})", 2147483647, -2147483648, 0, "", false},
        {"a count past every int", R"({"gift_num":99999999999,"src_user":-5})", 2147483647, 2147483647, -5, "",
         false},
        {"a time that does not parse", R"({"gift_num":1,"add_time":"yesterday"})", 1, 1, 0, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqJson item;
        ASSERT_TRUE(item.parse(c.item.c_str()));
        vqGiftRecord record;
        ASSERT_TRUE(vqGiftRecord::FromJson(&item, &record));
        EXPECT_EQ(record.count, c.count);
        EXPECT_EQ(record.signedCount, c.signedCount);
        EXPECT_EQ(record.srcUser, c.srcUser);
        EXPECT_EQ(record.reason, c.reason);
        EXPECT_EQ(record.addTime != 0, c.timeParsed);
    }
    vqJson big;
    big.setStdString("reason", huge);
    // The remark starts with a character of three bytes, which must survive the cut whole. Its
    // size is checked against the limit only, while the plain reason has to fill the limit
    // exactly.
    big.setStdString("remark", "\xE4\xBD\xA0" + huge);
    vqGiftRecord record;
    ASSERT_TRUE(vqGiftRecord::FromJson(&big, &record));
    EXPECT_EQ(record.reason.size(), vqGiftRecord::kMaxTextBytes);
    EXPECT_LE(record.remark.size(), vqGiftRecord::kMaxTextBytes);
    EXPECT_EQ(record.remark.substr(0, 3), "\xE4\xBD\xA0");
}

TEST_F(GiftRecord, KeepsObjectsOfTheArrayUpToTheBound) {
    vqJson reply;
    ASSERT_TRUE(reply.parse(R"({"v2":[{"id":1},3,"x",null,{"id":2},{"id":3}],"v3":{"id":1}})"));
    // The array has six elements. The number, the string and the null are skipped, which leaves
    // three objects. With a bound of 2 the list ends at two.
    EXPECT_EQ(vqGiftRecord::ListFromJson(&reply, "v2", 10).size(), 3u);
    EXPECT_EQ(vqGiftRecord::ListFromJson(&reply, "v2", 2).size(), 2u);
    EXPECT_TRUE(vqGiftRecord::ListFromJson(&reply, "v3", 10).empty()) << "an object instead of an array";
}

}  // namespace
