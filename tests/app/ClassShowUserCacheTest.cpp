/*
 * Drives the class-show user cache through a real file below a temporary home folder. Test files
 * are built with vqClassShowUserFile, loaded by the cache under test, then read back from disk by
 * a separate parser, so what the cache holds and what it wrote are checked apart. The sign id
 * decides whether a record for a known user replaces the held one.
 */
#include "app/launch/vqClassShowUserCache.h"

#include "testing/TempHome.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

vqClassShowUserItem user(int userId, int signId, const std::string& card, int deleted = 0) {
    vqClassShowUserItem item;
    item.ints[vqClassShowUserItem::kUserId] = userId;
    item.ints[vqClassShowUserItem::kSignId] = signId;
    item.ints[vqClassShowUserItem::kDeleted] = deleted;
    item.texts[vqClassShowUserItem::kCard] = card;
    return item;
}

class ClassShowUserCache : public ::testing::Test {
protected:
    std::string path() { return (home.root() / "usercache" / "userinfo.dat").string(); }
    // Reads the file with a fresh parser and drops Parse's result, so a test must check the users
    // or the complete flag itself. A missing file reads as an empty string.
    vqClassShowUserFile fileOnDisk() {
        std::ifstream in(path(), std::ios::binary);
        vqClassShowUserFile file;
        file.Parse(std::string(std::istreambuf_iterator<char>(in), {}));
        return file;
    }
    vqtest::TempHome home;
};

TEST_F(ClassShowUserCache, ANewSignIdOfAUserReplacesItsRecordAndTheFileIsWrittenWithoutTheOldOne) {
    vqClassShowUserFile file;
    file.schoolId = 501;
    // User 2001 comes twice, first with sign id 10 and card 0012, then with sign id 12 and card
    // 0099; the later record must win.
    file.users = {user(2001, 10, "0012"), user(2002, 11, "0013"), user(2001, 12, "0099")};
    // Proves that the three records parse at all, so a failure further down belongs to the cache
    // and not to the test's input.
    ASSERT_TRUE(vqClassShowUserFile().Parse(file.Serialize()));
    {
        // These bytes overwrite the empty cache's file. The temporary stream closes at the end of
        // its statement, so everything is on disk before Load.
        std::string bytes = file.Serialize();
        vqClassShowUserCache writer;
        ASSERT_TRUE(writer.Save(path()));  // makes the folder
        std::ofstream(path(), std::ios::binary) << bytes;
    }
    vqClassShowUserCache cache;
    ASSERT_TRUE(cache.Load(path()));
    EXPECT_EQ(cache.GetSchoolId(), 501);
    EXPECT_EQ(cache.Size(), 2u);
    ASSERT_NE(cache.FindByUserId(2001), nullptr);
    EXPECT_EQ(cache.FindByUserId(2001)->ints[vqClassShowUserItem::kSignId], 12);
    EXPECT_EQ(cache.FindByCard("0012"), nullptr);
    // Comparing pointers shows that both lookups lead to the same held record, not to two equal
    // copies.
    EXPECT_EQ(cache.FindByCard("0099"), cache.FindByUserId(2001));
    vqClassShowUserFile rewritten = fileOnDisk();
    ASSERT_EQ(rewritten.users.size(), 2u);
    // The replacement takes the later place: 2002 with sign id 11 comes first, then 2001 with sign
    // id 12.
    EXPECT_EQ(rewritten.users[0].ints[vqClassShowUserItem::kSignId], 11);
    EXPECT_EQ(rewritten.users[1].ints[vqClassShowUserItem::kSignId], 12);
    struct stat info{};
    ASSERT_EQ(stat(path().c_str(), &info), 0);
    // The mask keeps the permission bits alone; only the owner may read and write the file.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(ClassShowUserCache, ADeletedUserIsHeldButFoundByNeitherIdNorCardAndLeftOutOfAFullWrite) {
    vqClassShowUserCache cache;
    cache.SetSchoolId(501);
    EXPECT_TRUE(cache.AddItem(user(2001, 10, "0012")));
    EXPECT_TRUE(cache.AddItem(user(2001, 10, "other")));  // the same sign id changes nothing
    // The deletion has a new sign id, 11 instead of 10, so it replaces the held record. AddItem
    // answers false for it, yet Size stays 1 because the deleted user is still held.
    EXPECT_FALSE(cache.AddItem(user(2001, 11, "0012", 1)));
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_EQ(cache.FindByUserId(2001), nullptr);
    EXPECT_EQ(cache.FindByCard("0012"), nullptr);
    EXPECT_TRUE(cache.AddItem(user(2002, 12, "0013")));
    ASSERT_TRUE(cache.Save(path()));
    vqClassShowUserFile written = fileOnDisk();
    ASSERT_EQ(written.users.size(), 1u);
    EXPECT_EQ(written.users[0].ints[vqClassShowUserItem::kUserId], 2002);
}

TEST_F(ClassShowUserCache, AnUnusableOrForeignFileStartsAFreshCache) {
    struct Case {
        const char* name;
        std::string bytes;
        // With 0 the cache has no school set and takes a file of school 501; with 502 it refuses
        // the same file.
        int cacheSchool;
        size_t users;
    } cases[] = {
        {"missing", "", 0, 0},
        {"another signature", std::string("\x01\x02\x03\x04", 4) + std::string(40, '\0'), 0, 0},
        {"another school's", "", 502, 0},
        {"a broken last record", "", 0, 1},
    };
    vqClassShowUserFile good;
    good.schoolId = 501;
    good.users = {user(2001, 10, "0012")};
    // Rows 2 and 3 get their bytes here by index, so their places in the table must not change.
    cases[2].bytes = good.Serialize();
    // Two stray bytes follow one good record: the good user is kept and only the tail is lost.
    cases[3].bytes = good.Serialize() + std::string("\xff\xff", 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one home folder and Load writes the file anew, so the previous case's
        // file has to go first.
        std::filesystem::remove(path());
        if (!c.bytes.empty()) {
            std::filesystem::create_directories(home.root() / "usercache");
            std::ofstream(path(), std::ios::binary) << c.bytes;
        }
        vqClassShowUserCache cache;
        cache.SetSchoolId(c.cacheSchool);
        ASSERT_TRUE(cache.Load(path()));
        EXPECT_EQ(cache.Size(), c.users);
        // The file is written anew: it reads, for the cache's school, with what the cache holds.
        vqClassShowUserFile rewritten = fileOnDisk();
        EXPECT_EQ(rewritten.users.size(), c.users);
        EXPECT_TRUE(rewritten.complete);
        if (c.cacheSchool) {
            EXPECT_EQ(rewritten.schoolId, c.cacheSchool);
        }
    }
}

}  // namespace
