/*
 * Runs a user and group name store against database files in a temporary folder, with the time
 * taken from a clock the tests move by hand. Each test begins with the store open; parsed JSON
 * records go in and names come out by id, either from the same store or from a second one opened
 * on the same path. That second reader separates what the store holds in memory from what a copy
 * has already put in the file. Ageing and copying depend on the clock, so tests move it before the
 * call that should notice.
 */
#include "app/userdb/vqUserListDB.h"

#include "base/vqClock.h"
#include "base/vqJson.h"
#include "testing/FailingSqliteVfs.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

int64_t g_now = 1700000000;

int64_t FixedNow() {
    return g_now;
}

// A parse failure is recorded but the object is still returned. Callers pass .get() of the
// temporary, which lives until the end of the full expression and so outlasts the call that reads
// it.
std::unique_ptr<vqJson> Record(const std::string& json) {
    auto record = std::make_unique<vqJson>();
    EXPECT_TRUE(record->parse(json.c_str())) << json;
    return record;
}

class UserListDB : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock goes in before Open, so any time read while opening is already the fixed one.
        vq_set_now_source(FixedNow);
        ASSERT_TRUE(db.Open(path()));
    }
    void TearDown() override {
        vq_set_now_source(nullptr);
        g_now = 1700000000;
    }
    // The share folder has no "db" folder until the database is first opened.
    std::string path() const { return (home.root() / "db" / "userlist.db").string(); }
    // The placeholder survives when GetName writes nothing, so a missing row reads "(none)".
    // GetNameById differs: it returns an empty string on a miss.
    std::string nameOf(int id, bool isGroup) {
        std::string name = "(none)";
        db.GetName(id, isGroup, &name, nullptr, nullptr);
        return name;
    }

    // Declared before db and therefore destroyed after it, so the store is gone before its folder
    // is.
    vqtest::TempHome home;
    vqUserListDB db;
};

TEST_F(UserListDB, KeepsNamesWithTheirTimesAcrossReopening) {
    ASSERT_TRUE(db.AddUser(Record(R"({"uid":2002,"uname":"Ben Pupil","update_time":1690000000})").get()));
    ASSERT_TRUE(db.AddGroup(Record(R"({"zone_id":601,"zone_name":"Class 601"})").get()));
    ASSERT_TRUE(db.AddUser(Record(R"({"uid":2002,"uname":"Ben","update_time":1690000500})").get()))
        << "a newer record replaces the row";
    db.Close();
    ASSERT_TRUE(db.Open(path()));
    std::string name;
    int64_t lastUpdate = 0, updateTime = 0;
    ASSERT_TRUE(db.GetName(2002, false, &name, &lastUpdate, &updateTime));
    EXPECT_EQ(name, "Ben");
    // Two separate times: the record names no lastupdate, so that one is the clock at writing,
    // while updateTime is the stamp carried by the record.
    EXPECT_EQ(lastUpdate, FixedNow());
    EXPECT_EQ(updateTime, 1690000500);
    EXPECT_EQ(nameOf(601, true), "Class 601");
    EXPECT_EQ(nameOf(601, false), "(none)") << "users and groups are apart";
    EXPECT_TRUE(db.ClearGroups());
    EXPECT_EQ(nameOf(601, true), "(none)");
    EXPECT_EQ(nameOf(2002, false), "Ben") << "a class upgrade keeps the users";
}

TEST_F(UserListDB, RefusesRecordsWithoutAnIdOrWithAnAbsurdName) {
    const char* refused[] = {
        R"({"uname":"no id"})",
        R"({"uid":0,"uname":"zero"})",
        R"({"uid":-5,"uname":"negative"})",
        R"({"uid":"7","uname":"id as text"})",
    };
    for (const char* json : refused)
        EXPECT_FALSE(db.AddUser(Record(json).get())) << json;
    EXPECT_FALSE(db.AddUser(nullptr));
    EXPECT_FALSE(db.AddUser(Record(R"({"uid":9,"uname":")" + std::string(5000, 'x') + "\"}").get()));
    // Pasted into SQL text, the apostrophe would end the literal; the name coming back unchanged
    // shows that it is handled as data.
    EXPECT_TRUE(db.AddUser(Record(R"({"uid":8,"uname":"it's \"quoted\"; DROP TABLE users;"})").get()));
    EXPECT_EQ(nameOf(8, false), "it's \"quoted\"; DROP TABLE users;");
    EXPECT_EQ(nameOf(9, false), "(none)");
}

TEST_F(UserListDB, AFileThatIsNoDatabaseIsKeptAsideAndTheStoreStartsEmpty) {
    db.Close();
    // An SQLite file begins with a fixed header string, which this text lacks.
    const std::string text = std::string("not a database at all, just text\n") + std::string(4096, 'z');
    home.writeFile("broken.db", text);
    const std::string broken = (home.root() / "broken.db").string();
    ASSERT_TRUE(db.Open(broken));
    EXPECT_TRUE(db.AddUser(Record(R"({"uid":3,"uname":"Ada","update_time":5})").get()));
    db.Close();

    std::vector<std::string> aside;
    for (const auto& entry : std::filesystem::directory_iterator(home.root())) {
        // rfind with position 0 matches only at the start, so this is a prefix test; the fresh
        // broken.db lacks the longer prefix and is not counted.
        if (entry.path().filename().string().rfind("broken.db.broken-", 0) == 0)
            aside.push_back(entry.path().filename().string());
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(home.readFile(aside[0]), text) << "the unreadable file is kept as it was";
    ASSERT_TRUE(db.Open(broken));
    EXPECT_EQ(nameOf(3, false), "Ada") << "the fresh store took its place";
}

// The store's own rules, case by case on one store.
TEST_F(UserListDB, CacheRulesOfTheStore) {
    db.SetCacheLifetime(1000);
    ASSERT_TRUE(db.AddUser(Record(R"({"uid":5,"uname":"First","update_time":77})").get()));
    g_now += 10;
    // True does not mean written: 10 seconds is within the lifetime of 1000 and the stamp is still
    // 77, so the call succeeds and leaves the row alone.
    ASSERT_TRUE(db.AddUser(Record(R"({"uid":5,"uname":"Second","update_time":77})").get()));
    int64_t lastUpdate = 0;
    EXPECT_EQ(db.GetNameById(5, false, &lastUpdate, nullptr), "First") << "same stamp within the lifetime";
    EXPECT_EQ(lastUpdate, 1700000000) << "not renewed";
    EXPECT_TRUE(db.ConsumeUserUpdate(5)) << "the first profile marked it";
    // Asking clears the mark, so the second call finds nothing until another profile is written.
    EXPECT_FALSE(db.ConsumeUserUpdate(5));
    ASSERT_TRUE(db.AddUser(Record(R"({"uid":5,"uname":"Third","update_time":78})").get()));
    EXPECT_EQ(db.GetNameById(5, false, nullptr, nullptr), "Third");
    EXPECT_TRUE(db.ConsumeUserUpdate(5)) << "a new profile, a new mark";
    // The stamp stays 78 here, so only the age of the row, 2000 seconds against 1000, can cause
    // the rewrite.
    g_now += 2000;
    ASSERT_TRUE(db.AddUser(Record(R"({"uid":5,"uname":"Fourth","update_time":78})").get()));
    EXPECT_EQ(db.GetNameById(5, false, nullptr, nullptr), "Fourth")
        << "past the lifetime the row is written again";

    vqDbStatement* names = db.GetBatchStatement(vqUserListDB::kUserName);
    ASSERT_NE(names, nullptr);
    EXPECT_TRUE(db.AddIdName(names, 5, "Overwritten?"));
    EXPECT_TRUE(db.AddIdName(names, 6, "Only a name"));
    EXPECT_EQ(db.GetNameById(5, false, nullptr, nullptr), "Fourth") << "a name never overwrites";
    EXPECT_EQ(db.GetNameById(6, false, nullptr, nullptr), "Only a name");

    // Starting at -1 shows that a miss sets both outputs to zero and does not leave them
    // untouched.
    int64_t updateTime = -1;
    lastUpdate = -1;
    EXPECT_EQ(db.GetNameById(404, false, &lastUpdate, &updateTime), "");
    EXPECT_EQ(lastUpdate, 0);
    EXPECT_EQ(updateTime, 0);

    ASSERT_TRUE(db.AddUser(
        Record(R"({"uid":7,"uname":"Old","lastupdate":1690000000,"app_members":[1,{"a":2}]})").get()));
    vqJson user;
    ASSERT_TRUE(db.GetUser(7, &user));
    std::string members;
    std::vector<vqJsonNode*>* array = user.getArray("app_members");
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->size(), 2u);
    db.Close();
    // The row's age counts from the lastupdate in its record, not from when it was added: 60 days
    // are 5184000 seconds, and this is one second more. The clock actually moves back here, so a
    // row stamped with the time of adding would not look old.
    g_now = 1690000000 + 5184001;
    ASSERT_TRUE(db.Open(path()));
    EXPECT_EQ(db.GetNameById(7, false, nullptr, nullptr), "") << "60 days without a refresh";
}

// Renames and group clearing reach the file without waiting for some other change; copies go at most every
// ten seconds and at once on close.
TEST_F(UserListDB, CopiesReachTheFileWhenDueAndAtClose) {
    // A store of its own on the same path sees only what has been copied to the file, never the
    // changes db still holds.
    auto fileName = [this](int id) {
        vqUserListDB reader;
        EXPECT_TRUE(reader.Open(path()));
        return reader.GetNameById(id, false, nullptr, nullptr);
    };
    ASSERT_TRUE(db.AddUser(Record(R"({"uid":1,"uname":"One"})").get()));
    db.Tick();
    EXPECT_EQ(fileName(1), "One") << "the first copy is due at once";
    ASSERT_TRUE(db.SetUserName(1, "Renamed"));
    g_now += 10;
    db.Tick();
    EXPECT_EQ(fileName(1), "One") << "ten seconds are not more than ten";
    g_now += 1;
    db.Tick();
    EXPECT_EQ(fileName(1), "Renamed");
    ASSERT_TRUE(db.SetUserName(1, "Again"));
    // No time has passed since the last copy, so the ten-second wait would still hold this rename
    // back; Close does not wait for it.
    db.Close();
    EXPECT_EQ(fileName(1), "Again");
}

// A rename made in a feature goes through the database's services: the stored name changes, and a user
// not yet stored gets a row with the name.
TEST_F(UserListDB, RenamesThroughTheServicesAreStored) {
    vqUserDatabaseServices& services = db;
    ASSERT_TRUE(db.AddUser(Record(R"({"uid":1,"uname":"One"})").get()));
    EXPECT_TRUE(services.SetUserName(1, std::string("Renamed")));
    EXPECT_TRUE(services.SetUserName(2, std::string("New")));
    EXPECT_EQ(db.GetNameById(1, false, nullptr, nullptr), "Renamed");
    EXPECT_EQ(db.GetNameById(2, false, nullptr, nullptr), "New");
}

// A copy that the disk cuts short leaves the previous file whole, and the changes go with the next copy.
TEST_F(UserListDB, AFailedCopyKeepsThePreviousFileAndTheChanges) {
    db.Close();
    vqtest::FailingSqliteVfs& vfs = vqtest::FailingSqliteVfs::install();
    // Only this store goes through the failing VFS; the readers below use the default one and see
    // the file as it is.
    vqUserListDB failing(vqtest::FailingSqliteVfs::kName);
    ASSERT_TRUE(failing.Open(path()));
    ASSERT_TRUE(failing.AddUser(Record(R"({"uid":1,"uname":"Kept"})").get()));
    failing.Tick();
    ASSERT_TRUE(failing.AddUser(Record(R"({"uid":2,"uname":"Later"})").get()));
    // Armed after the first copy has gone through, so there is a whole file with user 1 for the
    // broken copy to endanger.
    vfs.failFromWrite(2, vqtest::FailingSqliteVfs::Failure::IoError);
    g_now += 11;
    failing.Tick();
    vfs.heal();
    {
        vqUserListDB reader;
        ASSERT_TRUE(reader.Open(path()));
        EXPECT_EQ(reader.GetNameById(1, false, nullptr, nullptr), "Kept");
        EXPECT_EQ(reader.GetNameById(2, false, nullptr, nullptr), "");
        reader.Close();
    }
    // Nothing is changed between the two ticks, so user 2 can reach the file only if the failed
    // copy left its changes pending.
    g_now += 11;
    failing.Tick();
    vqUserListDB reader;
    ASSERT_TRUE(reader.Open(path()));
    EXPECT_EQ(reader.GetNameById(2, false, nullptr, nullptr), "Later");
}

}  // namespace
