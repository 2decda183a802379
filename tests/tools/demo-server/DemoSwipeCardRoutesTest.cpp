#include "base/vqJson.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The attendance a class board sends when a card is presented, over HTTP.
class DemoSwipeCardRoutesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform.started());
        ASSERT_TRUE(board.signIn("22298989898", "board601"));
    }
    static std::string record(const std::string& card, const std::string& image) {
        return R"({"cardid":")" + card + R"(","vendorid":1,"deviceid":601,"serial":"s-1","checkType":100,"image":")" +
               image + R"(","time":1700000000})";
    }
    int swipe(vqtest::DemoPlatformUser& by, const std::string& body) {
        return by.postBody("/kaoqin/gate/divavuSwipeCard", body, "application/json");
    }
    std::string stored() { return platform.db().selectOne("SELECT COUNT(*) FROM attendance", {}); }

    vqtest::DemoPlatform platform;
    vqtest::DemoPlatformUser board{platform.baseUrl()};
};

// Without a session nothing is kept; a record names its picture by a reference, so a record carrying a
// picture's bytes, or any field beyond a reference's length, is refused and nothing of it kept.
TEST_F(DemoSwipeCardRoutesTest, OnlyASessionsBoundedRecordsAreKept) {
    vqtest::DemoPlatformUser stranger(platform.baseUrl());
    EXPECT_EQ(swipe(stranger, record("0028", "image:face.jpg")), 10101);
    EXPECT_EQ(stored(), "0");
    struct Case {
        const char* what;
        std::string body;
    } const cases[] = {
        {"a picture's bytes", record("0028", std::string(1 << 20, 'A'))},
        {"a long image field", record("0028", std::string(513, 'A'))},
        {"a long card", record(std::string(513, '7'), "image:face.jpg")},
        {"no card", record("", "image:face.jpg")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(swipe(board, c.body), 1) << c.what;
    EXPECT_EQ(stored(), "0");
    EXPECT_EQ(swipe(board, record("0028", "image:face.jpg")), 0);
    EXPECT_EQ(platform.db().selectOne("SELECT card || ' ' || image FROM attendance", {}), "0028 image:face.jpg");
}

// The records kept are bounded: past the bound the oldest give way to the newest.
TEST_F(DemoSwipeCardRoutesTest, TheOldestRecordsGiveWayPastTheBound) {
    platform.db().run("INSERT OR REPLACE INTO meta(key, value) VALUES('attendance_kept', '3')");
    for (const char* card : {"0021", "0022", "0023", "0024", "0025"})
        ASSERT_EQ(swipe(board, record(card, "")), 0) << card;
    EXPECT_EQ(stored(), "3");
    EXPECT_EQ(platform.db().selectOne("SELECT group_concat(card, ',') FROM (SELECT card FROM attendance ORDER BY rowid)",
                                      {}),
              "0023,0024,0025");
}

}  // namespace
