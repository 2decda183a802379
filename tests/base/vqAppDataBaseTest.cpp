#include "base/vqAppDataBase.h"

#include "base/vqBlockPool.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

class AppDataBase : public vqtest::TempHomeTest {
protected:
    std::string dbPath(const char* name) const { return (home.root() / name).string(); }

    static void insertUser(vqAppDataBase& db, int64_t id, const char* name, const std::string& blob) {
        vqDbStatement* insert = db.prepare("INSERT INTO users(id, name, photo) VALUES(?, ?, ?);");
        ASSERT_NE(insert, nullptr);
        EXPECT_TRUE(db.bindInt64(insert, 1, id));
        EXPECT_TRUE(db.bindText(insert, 2, name));
        EXPECT_TRUE(db.bindBlob(insert, 3, blob.data(), static_cast<int>(blob.size())));
        EXPECT_EQ(db.step(insert), 1);
        db.finalize(insert);
    }

    static void createUsers(vqAppDataBase& db) {
        ASSERT_TRUE(db.execute("CREATE TABLE users(id INTEGER PRIMARY KEY, name TEXT, photo BLOB);"));
    }
};

TEST_F(AppDataBase, BoundValuesRoundTripThroughAFile) {
    vqAppDataBase db;
    ASSERT_TRUE(db.open(dbPath("chat.db").c_str()));
    createUsers(db);
    ASSERT_TRUE(db.beginTransaction());
    // A value that would break SQL built by text goes in as it stands.
    insertUser(db, 5000000000LL, "Robert'); DROP TABLE users;--", std::string("\0\x01\x02", 3));
    insertUser(db, 7, "\xE5\xBC\xA0", "");
    ASSERT_TRUE(db.commitTransaction());
    db.close();

    ASSERT_TRUE(db.open(dbPath("chat.db").c_str()));
    vqDbStatement* select = db.prepare("SELECT id, name, photo FROM users WHERE id > ? ORDER BY id;");
    ASSERT_NE(select, nullptr);
    // The statement owns an attached pool: finalize frees it (the leak checker would see it otherwise).
    select->pool = new vqBlockPool(4096);
    ASSERT_NE(select->pool->alloc(100), nullptr);
    EXPECT_TRUE(db.bindInt(select, 1, 0));
    struct Row {
        int64_t id;
        std::string name;
        std::string photo;
    };
    std::vector<Row> rows;
    while (db.step(select) == 2) {
        Row row{db.getColumnInt64(select, 0), {}, {}};
        int length = db.getColumnText(select, 1, nullptr);
        row.name.resize(static_cast<size_t>(length));
        EXPECT_EQ(db.getColumnText(select, 1, row.name.data()), length);
        row.photo.resize(static_cast<size_t>(db.getColumnBytes(select, 2)));
        db.getColumnBlob(select, 2, row.photo.data());
        rows.push_back(row);
    }
    db.finalize(select);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].id, 7);
    EXPECT_EQ(rows[0].name, "\xE5\xBC\xA0");
    EXPECT_EQ(rows[1].id, 5000000000LL);
    EXPECT_EQ(rows[1].name, "Robert'); DROP TABLE users;--");
    EXPECT_EQ(rows[1].photo, std::string("\0\x01\x02", 3));
}

TEST_F(AppDataBase, ExecuteFillsTable) {
    vqAppDataBase db;
    ASSERT_TRUE(db.open(nullptr));
    createUsers(db);
    insertUser(db, 1, "a", "x");
    insertUser(db, 2, "b", "y");
    char** table = nullptr;
    int rows = -1;
    int columns = -1;
    ASSERT_TRUE(db.execute("SELECT id, name FROM users ORDER BY id;", &table, &rows, &columns));
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(columns, 2);
    EXPECT_STREQ(table[0], "id");
    EXPECT_STREQ(table[2 * 2 + 1], "b");
    vqAppDataBase::freeTable(table);
    EXPECT_FALSE(db.execute("SELECT nonsense FROM nowhere;", &table, &rows, &columns));
    EXPECT_EQ(rows, 0);
}

TEST_F(AppDataBase, ClosedDatabaseAndNullStatementDoNothing) {
    vqAppDataBase db;
    EXPECT_FALSE(db.execute("SELECT 1;"));
    EXPECT_EQ(db.prepare("SELECT 1;"), nullptr);
    EXPECT_EQ(db.step(nullptr), 0);
    EXPECT_FALSE(db.bindInt(nullptr, 1, 1));
    EXPECT_EQ(db.getColumnInt(nullptr, 0), 0);
    EXPECT_FALSE(db.reset(nullptr));
    db.finalize(nullptr);
    vqAppDataBase other;
    EXPECT_FALSE(db.backupTo(other));
    EXPECT_FALSE(db.open((home.root() / "no-such-folder" / "x.db").string().c_str()));
    EXPECT_FALSE(db.isOpen());
    ASSERT_TRUE(db.open(nullptr));
    EXPECT_EQ(db.prepare("NOT SQL"), nullptr);
}

TEST_F(AppDataBase, MemoryDatabaseDisappearsAtClose) {
    vqAppDataBase db;
    ASSERT_TRUE(db.open(nullptr));
    createUsers(db);
    db.close();
    ASSERT_TRUE(db.open(nullptr));
    EXPECT_EQ(db.prepare("SELECT * FROM users;"), nullptr);
}

TEST_F(AppDataBase, BackupCopiesEveryPageAndEmptiesTarget) {
    vqAppDataBase source;
    ASSERT_TRUE(source.open(nullptr));
    createUsers(source);
    insertUser(source, 3, "kept", "");
    vqAppDataBase target;
    ASSERT_TRUE(target.open(dbPath("backup.db").c_str()));
    ASSERT_TRUE(target.execute("CREATE TABLE stale(x); INSERT INTO stale VALUES(1);"));
    ASSERT_TRUE(source.backupTo(target));
    target.close();
    ASSERT_TRUE(target.open(dbPath("backup.db").c_str()));
    char** table = nullptr;
    int rows = 0;
    EXPECT_TRUE(target.execute("SELECT name FROM users;", &table, &rows));
    ASSERT_EQ(rows, 1);
    EXPECT_STREQ(table[1], "kept");
    vqAppDataBase::freeTable(table);
    EXPECT_EQ(target.prepare("SELECT * FROM stale;"), nullptr);

    vqAppDataBase empty;
    ASSERT_TRUE(empty.open(nullptr));
    ASSERT_TRUE(empty.backupTo(target));
    EXPECT_EQ(target.prepare("SELECT * FROM users;"), nullptr);
}

// A private store is only its owner's: new folders 0700, the file and its write-ahead log 0600, even
// when an older file was readable by others.
TEST_F(AppDataBase, PrivateFileIsOwnerOnlyWithItsLog) {
    std::filesystem::path file = home.root() / "a" / "b" / "store.db";
    std::filesystem::create_directories(home.root() / "a");
    vqAppDataBase db;
    ASSERT_TRUE(db.openPrivateFile(file.c_str(), vqDbJournal::Wal));
    createUsers(db);
    insertUser(db, 1, "one", "");
    auto mode = [](const std::filesystem::path& path) {
        struct stat st {};
        EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
        return st.st_mode & 0777;
    };
    EXPECT_EQ(mode(file.parent_path()), 0700u);
    EXPECT_EQ(mode(file), 0600u);
    EXPECT_EQ(mode(file.string() + "-wal"), 0600u);
    EXPECT_TRUE(db.quickCheck());
    db.close();

    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    ASSERT_TRUE(db.openPrivateFile(file.c_str(), vqDbJournal::Wal));
    EXPECT_EQ(mode(file), 0600u);
}

// A file that is not a database is refused at open, and left as it was for whoever wants to look at it.
TEST_F(AppDataBase, PrivateFileRefusesWhatIsNotADatabase) {
    std::string bytes(4096, 'x');
    std::filesystem::path file = home.writeFile("junk.db", bytes);
    vqAppDataBase db;
    EXPECT_FALSE(db.openPrivateFile(file.c_str(), vqDbJournal::Wal));
    EXPECT_FALSE(db.isOpen());
    EXPECT_EQ(home.readFile("junk.db"), bytes);
}

}  // namespace
