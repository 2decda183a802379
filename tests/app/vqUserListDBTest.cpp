#include "app/userdb/vqUserListDB.h"

#include "base/vqClock.h"
#include "base/vqJson.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

int64_t FixedNow() {
    return 1700000000;
}

std::unique_ptr<vqJson> Record(const std::string& json) {
    auto record = std::make_unique<vqJson>();
    EXPECT_TRUE(record->parse(json.c_str())) << json;
    return record;
}

class UserListDB : public ::testing::Test {
protected:
    void SetUp() override {
        vq_set_now_source(FixedNow);
        ASSERT_TRUE(db.Open(path()));
    }
    void TearDown() override { vq_set_now_source(nullptr); }
    // The share folder has no "db" folder until the database is first opened.
    std::string path() const { return (home.root() / "db" / "userlist.db").string(); }
    std::string nameOf(int id, bool isGroup) {
        std::string name = "(none)";
        db.GetName(id, isGroup, &name, nullptr, nullptr);
        return name;
    }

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
    EXPECT_TRUE(db.AddUser(Record(R"({"uid":8,"uname":"it's \"quoted\"; DROP TABLE users;"})").get()));
    EXPECT_EQ(nameOf(8, false), "it's \"quoted\"; DROP TABLE users;");
    EXPECT_EQ(nameOf(9, false), "(none)");
}

TEST_F(UserListDB, AFileThatIsNoDatabaseIsLeftAloneAndNothingIsStored) {
    db.Close();
    home.writeFile("broken.db", std::string("not a database at all, just text\n") + std::string(4096, 'z'));
    const std::string broken = (home.root() / "broken.db").string();
    EXPECT_FALSE(db.Open(broken));
    EXPECT_FALSE(db.AddUser(Record(R"({"uid":3,"uname":"x"})").get()));
    EXPECT_EQ(nameOf(3, false), "(none)");
    EXPECT_EQ(home.readFile("broken.db").substr(0, 10), "not a data") << "the file is not overwritten";
}

}  // namespace
