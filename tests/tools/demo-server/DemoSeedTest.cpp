#include "testing/DemoPlatform.h"
#include "testing/TempHome.h"
#include "tools/demo-server/DemoPasswords.h"
#include "tools/demo-server/DemoSeed.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string kBoardAccount = "22298989898";

TEST(DemoSeed, HoldsOneSchoolWithItsClassesStaffPupilsAndParents) {
    vqtest::DemoPlatform platform;
    demo::DemoDatabase& db = platform.db();
    EXPECT_EQ(db.selectOne("SELECT id || ' ' || name FROM schools", {}), "501 Quillan Demo School");
    EXPECT_EQ(db.selectOne("SELECT group_concat(grade_stage) FROM classes WHERE school_id = 501", {}), "1,2");
    EXPECT_EQ(db.selectOne("SELECT count(*) FROM users WHERE role = 3 AND school_id = 501", {}), "3");
    EXPECT_EQ(db.selectOne(
                  "SELECT count(*) FROM users WHERE role = 3 AND head_teacher = 1 AND school_id = 501", {}),
              "1");
    // The east campus's one class is headed by a teacher whose login name is a mobile number, as the SMS
    // checks of class management need.
    EXPECT_EQ(
        db.selectOne("SELECT c.id || ' ' || u.login_name FROM classes c JOIN users u ON u.class_id = c.id "
                     "WHERE c.school_id = 502 AND u.head_teacher = 1",
                     {}),
        "603 13800001234");
    EXPECT_EQ(db.selectOne("SELECT count(*) FROM users WHERE role = 3 AND school_admin = 1", {}), "1");
    // The account with the too-easy password is a pupil of no school.
    EXPECT_EQ(db.selectOne("SELECT count(*) FROM users WHERE role = 1 AND school_id = 501", {}), "30");
    // The class-display board signs in with a device account that is nobody of the school.
    EXPECT_EQ(db.selectOne("SELECT school_id FROM users WHERE login_name = ?", {kBoardAccount}), "0");
    EXPECT_EQ(db.selectOne("SELECT count(DISTINCT child_id) FROM parents JOIN users ON users.id = parent_id "
                           "WHERE users.role = 2",
                           {}),
              "12");
    EXPECT_EQ(db.selectOne(
                  "SELECT count(*) FROM apps WHERE kind NOT IN ('native', 'web', 'package', 'program', 'partner')", {}),
              "0");
}

// The client lists a class's subjects by its stage: primary subjects are numbered from 10000, junior ones
// from 20000, so a question of a class carries a subject of that class's stage.
TEST(DemoSeed, QuestionsOfAClassCarryASubjectOfItsStage) {
    vqtest::DemoPlatform platform;
    for (const char* table : {"older_wrong_questions", "wrong_questions"}) {
        const std::string sql = std::string("SELECT count(*) FROM ") + table +
                                " q JOIN classes c ON c.id = q.class_id WHERE q.course / 10000 != "
                                "CASE WHEN c.grade <= 6 THEN 1 ELSE 2 END";
        EXPECT_EQ(platform.db().selectOne(sql.c_str(), {}), "0") << table;
    }
}

// Passwords are kept as salted hashes of what the client sends: never the typed text, never its digest.
TEST(DemoSeed, StoresPasswordsAsSaltedHashes) {
    vqtest::DemoPlatform platform;
    for (const demo::DemoAccount& account : demo::DemoSeed::Accounts(demo::DemoSeed::DefaultFolder())) {
        const std::string stored = platform.db().selectOne(
            "SELECT password_hash FROM users WHERE login_name = ?", {account.loginName});
        EXPECT_EQ(stored.rfind("$argon2id$", 0), 0u) << account.loginName;
        EXPECT_EQ(stored.find(account.password), std::string::npos) << account.loginName;
        EXPECT_EQ(stored.find(demo::DemoPasswords::AsSent(account.password)), std::string::npos);
        EXPECT_TRUE(demo::DemoPasswords::Matches(stored, demo::DemoPasswords::AsSent(account.password)));
        EXPECT_FALSE(demo::DemoPasswords::Matches(stored, account.password));
    }
    EXPECT_NE(platform.db().selectOne("SELECT password_hash FROM users WHERE login_name = 'pupil01'", {}),
              platform.db().selectOne("SELECT password_hash FROM users WHERE login_name = 'pupil02'", {}));
}

// The live lessons are placed around the moment the database is built, so whatever the day of the demo,
// each one's times agree with its state: not started yet, on air now, or over.
TEST(DemoSeed, TheLiveLessonsTimesAgreeWithTheirStatesOnAnyDay) {
    demo::DemoDatabase db;
    ASSERT_TRUE(db.open(""));
    std::string error;
    const int64_t before = static_cast<int64_t>(std::time(nullptr));
    ASSERT_TRUE(demo::DemoSeed::Build(demo::DemoSeed::DefaultFolder(), db, &error)) << error;
    const int64_t after = static_cast<int64_t>(std::time(nullptr));
    const std::vector<demo::DbRow> lessons =
        db.select("SELECT id, live_state, begin_t, end_t FROM live_lessons WHERE series_id = ''");
    std::set<int64_t> states;
    for (const demo::DbRow& lesson : lessons) {
        const int64_t state = demo::DemoDatabase::toInt(lesson[1]);
        const int64_t begin = demo::DemoDatabase::toInt(lesson[2]);
        const int64_t end = demo::DemoDatabase::toInt(lesson[3]);
        states.insert(state);
        EXPECT_LT(begin, end) << lesson[0];
        if (state == 1) {
            EXPECT_GT(begin, after) << lesson[0] << " is coming";
        } else if (state == 2) {
            EXPECT_TRUE(begin <= before && end > after) << lesson[0] << " is on air";
        } else if (state == 3) {
            EXPECT_LE(end, before) << lesson[0] << " is over";
        }
    }
    EXPECT_EQ(states, (std::set<int64_t>{1, 2, 3}));
}

// Each platform gets its own copy: what one test writes, the next does not see.
TEST(DemoSeed, EachPlatformStartsFromAFreshCopy) {
    std::string seededValues;
    {
        vqtest::DemoPlatform first;
        seededValues = first.db().selectOne("SELECT count(*) FROM kv", {});
        ASSERT_NE(seededValues, "0");
        ASSERT_TRUE(first.db().run("UPDATE users SET name = 'changed'", {}));
        ASSERT_TRUE(first.db().run("DELETE FROM kv", {}));
    }
    vqtest::DemoPlatform second;
    EXPECT_EQ(second.db().selectOne("SELECT name FROM users WHERE login_name = 'pupil01'", {}), "Ada Pupil");
    EXPECT_EQ(second.db().selectOne("SELECT count(*) FROM kv", {}), seededValues);
}

TEST(DemoSeed, RefusesARowThatNamesNoColumn) {
    vqtest::TempHome home;
    home.writeFile("seed/schema.sql",
                   "CREATE TABLE meta (key TEXT, value TEXT); CREATE TABLE schools (id INTEGER);");
    home.writeFile("seed/school.json", R"({"schools":[{"id":1,"id); DROP TABLE meta; --":2}]})");
    demo::DemoDatabase db;
    ASSERT_TRUE(db.open(""));
    std::string error;
    EXPECT_FALSE(demo::DemoSeed::Build(home.root() / "seed", db, &error));
    EXPECT_NE(error.find("no column"), std::string::npos) << error;
    EXPECT_EQ(db.selectOne("SELECT count(*) FROM meta", {}), "0");
}

TEST(DemoSeed, RefusesAMemberThatNamesNoTable) {
    vqtest::TempHome home;
    home.writeFile("seed/schema.sql",
                   "CREATE TABLE meta (key TEXT, value TEXT); CREATE TABLE schools (id INTEGER);");
    home.writeFile("seed/school.json", R"({"schools":[{"id":1}],"school_rooms":[{"id":2}]})");
    demo::DemoDatabase db;
    ASSERT_TRUE(db.open(""));
    std::string error;
    EXPECT_FALSE(demo::DemoSeed::Build(home.root() / "seed", db, &error));
    EXPECT_NE(error.find("school_rooms"), std::string::npos) << error;
}

// The state kept in the file lives on from start to start, until the seed changes.
TEST(DemoSeed, AFileBuiltFromAnotherSeedIsBuiltAgain) {
    vqtest::TempHome home;
    const std::filesystem::path file = home.root() / "demo/platform.db";
    std::string error;
    auto reopen = [&] {
        demo::DemoDatabase db;
        EXPECT_TRUE(demo::DemoSeed::OpenFile(demo::DemoSeed::DefaultFolder(), file, false, db, &error))
            << error;
        const std::string name = db.selectOne("SELECT name FROM users WHERE id = 2001", {});
        EXPECT_TRUE(db.run("UPDATE users SET name = 'Changed' WHERE id = 2001"));
        return name;
    };
    EXPECT_EQ(reopen(), "Ada Pupil");
    EXPECT_EQ(reopen(), "Changed");
    {
        demo::DemoDatabase old;
        ASSERT_TRUE(old.open(file.string()));
        ASSERT_TRUE(old.run("UPDATE meta SET value = 'an older seed' WHERE key = 'seed_digest'"));
    }
    EXPECT_EQ(reopen(), "Ada Pupil");
}

// A reset after a crash mid-write: the old database's journal must not be rolled back into the new one.
TEST(DemoSeed, ResetDropsTheJournalOfTheDatabaseItReplaces) {
    vqtest::TempHome home;
    const std::filesystem::path file = home.root() / "demo/platform.db";
    const std::filesystem::path journal = file.string() + "-journal";
    const std::filesystem::path kept = home.root() / "left-by-crash";
    std::filesystem::create_directories(file.parent_path());
    {
        demo::DemoDatabase old;
        ASSERT_TRUE(old.open(file.string()));
        ASSERT_TRUE(
            old.runScript("CREATE TABLE junk(x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                          "FROM n WHERE i < 200) INSERT INTO junk SELECT zeroblob(3000) FROM n;"));
        // A cache too small for the change makes SQLite write the database mid-transaction, with the
        // journal complete on disk before it.
        ASSERT_TRUE(old.runScript("PRAGMA cache_size = 10;"));
        ASSERT_TRUE(old.beginTransaction());
        ASSERT_TRUE(old.run("UPDATE junk SET x = randomblob(3000)"));
        // What a crash at this point leaves beside the file.
        std::filesystem::copy_file(journal, kept);
    }
    std::filesystem::rename(kept, journal);

    demo::DemoDatabase db;
    std::string error;
    ASSERT_TRUE(demo::DemoSeed::OpenFile(demo::DemoSeed::DefaultFolder(), file, true, db, &error)) << error;
    EXPECT_EQ(db.selectOne("SELECT login_name FROM users WHERE login_name = 'pupil01'", {}), "pupil01");
    EXPECT_EQ(db.selectOne("PRAGMA integrity_check", {}), "ok");
}

}  // namespace
