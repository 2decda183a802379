/*
 * Checks the file that keeps timetable replies and the index of the current timetable, in a
 * temporary home folder. A reply is kept under a member made of the two ids it was stored with,
 * such as "601_1001", and the index under "CurSchedule". Every write has to keep what other cache
 * objects on the same path have written. A file that cannot be used is moved to the same name with
 * ".bad" added, after which the cache starts empty.
 */
#include "base/vqJson.h"
#include "features/timetable/public/vqScheduleCacheFile.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

std::unique_ptr<vqJson> Json(const std::string& text) {
    auto json = std::make_unique<vqJson>();
    EXPECT_TRUE(json->parse(text.c_str())) << text;
    return json;
}

class ScheduleCache : public ::testing::Test {
protected:
    // Reads the file back through the cache and writes it out as JSON, so the tests compare
    // members, values and their order rather than the bytes on disk.
    std::string text() {
        vqJson document;
        cache.Load(&document);
        std::string written;
        document.toString(&written);
        return written;
    }
    bool aside() const { return std::filesystem::exists(path + ".bad"); }

    // The order of these three members matters: path is built from home, and cache from path.
    vqtest::TempHome home;
    std::string path = (home.root() / "share" / "schedule.json").string();
    vqScheduleCacheFile cache{path};
};

TEST_F(ScheduleCache, EachWriterChangesOnlyItsOwnMember) {
    EXPECT_TRUE(cache.StoreReply(601, 1001, *Json(R"({"result":0,"msg":"ok","data":{"Courses":[]}})")));
    // A second screen that loaded the file before the first wrote must not drop the first one's reply.
    vqScheduleCacheFile other(path);
    EXPECT_TRUE(other.WriteCurrentIndex(2));
    EXPECT_TRUE(cache.StoreReply(0, 1001, *Json(R"({"code":0,"data":[]})")));
    // The reply's result and msg are not stored, only its data, while the reply with code is kept
    // whole. Members stay in the order in which they were first written.
    EXPECT_EQ(text(),
              R"({"601_1001":{"data":{"Courses":[]}},"CurSchedule":2,"0_1001":{"code":0,"data":[]}})");
    EXPECT_EQ(cache.ReadCurrentIndex(), 2);
    // Storing for the same ids again replaces the member where it stands and merges nothing:
    // Courses is gone afterwards.
    EXPECT_TRUE(cache.StoreReply(601, 1001, *Json(R"({"result":0,"data":{"Sections":[]}})")));
    EXPECT_EQ(text(),
              R"({"601_1001":{"data":{"Sections":[]}},"CurSchedule":2,"0_1001":{"code":0,"data":[]}})");
    EXPECT_FALSE(aside());
}

TEST_F(ScheduleCache, ADamagedFileIsKeptAsideAndTheCacheStartsOver) {
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"truncated", R"({"601_1001":{"data":)"},
        {"not an object", "[1,2,3]"},
        {"a number", "12"},
        {"too large", "{\"x\":\"" + std::string(vqScheduleCacheFile::kMaxFileBytes, 'a') + "\"}"},
    };
    // The last case is well-formed JSON and is refused for its size alone: the 8 bytes around the
    // letters take it past kMaxFileBytes.
    for (const Case& c : cases) {
        // Removes what the pass before set aside, so that aside() speaks for this case.
        std::filesystem::remove(path + ".bad");
        home.writeFile("share/schedule.json", c.bytes);
        EXPECT_EQ(cache.ReadCurrentIndex(), -1) << c.name;
        EXPECT_TRUE(aside()) << c.name;
        EXPECT_TRUE(cache.WriteCurrentIndex(1)) << c.name;
        EXPECT_EQ(text(), R"({"CurSchedule":1})") << c.name;
    }
}

TEST_F(ScheduleCache, OnlyAUsableIndexIsTheCurrentOne) {
    struct Case {
        const char* file;
        // -1 means that there is no usable index. A negative number, one too large for an int, a
        // string, a fraction and a missing member all end there.
        int index;
    } cases[] = {
        {R"({"CurSchedule":3})", 3},
        {R"({"CurSchedule":-1})", -1},
        {R"({"CurSchedule":99999999999})", -1},
        {R"({"CurSchedule":"2"})", -1},
        {R"({"CurSchedule":1.5})", -1},
        {R"({"other":1})", -1},
    };
    for (const Case& c : cases) {
        home.writeFile("share/schedule.json", c.file);
        EXPECT_EQ(cache.ReadCurrentIndex(), c.index) << c.file;
    }
    std::filesystem::remove(path);
    EXPECT_EQ(cache.ReadCurrentIndex(), -1);
    EXPECT_FALSE(aside()) << "a missing file is no damage";
}

TEST(ScheduleCacheWithoutUser, NoPathReadsAndWritesNothing) {
    vqScheduleCacheFile cache{std::string()};
    // Without a path a write reports failure, and a read gives the same -1 as a missing file.
    EXPECT_FALSE(cache.WriteCurrentIndex(1));
    EXPECT_EQ(cache.ReadCurrentIndex(), -1);
}

}  // namespace
