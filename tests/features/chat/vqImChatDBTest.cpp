/*
 * Exercises the SQLite store for chat records and sessions, from plain reads and writes to damaged
 * files and a process killed inside a commit. Rows go in as JSON and come back through pages,
 * searches and look-ups by id or cb_id. Writes gather in an open transaction that flush commits,
 * so a test can look from inside through the store or from outside through a second connection.
 * The failure tests open the store on a SQLite file layer that can be told at which write to fail.
 */
#include "features/chat/core/vqImChatDB.h"

#include "base/vqJson.h"
#include "testing/FailingSqliteVfs.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

namespace {

using vqtest::FailingSqliteVfs;

// Sender 3 and receiver 7 match the default session "3-7". An id of 0 stands for a message the
// server has not accepted yet.
std::unique_ptr<vqJson> record(const char* cbId, int64_t id, int64_t ts, const char* text,
                               const char* session = "3-7") {
    auto json = std::make_unique<vqJson>();
    json->setInt64("id", id);
    json->setInt("from", 3);
    json->setInt("to", 7);
    json->setInt64("ts", ts);
    json->setString("session_id", session);
    json->setString("cb_id", cbId);
    json->setInt("status", 100);
    json->setInt("chattype", 1);
    json->setString("chattext", text);
    // The body is stored as JSON text inside a string field, so it is built on its own and then
    // turned into text.
    vqJson body;
    body.setString("Type", "text");
    body.setString("Text", text);
    std::string bodyText;
    body.toString(&bodyText);
    json->setStdString("body", bodyText);
    return json;
}

// The set drops the order of the rows; tests that care about order look at the rows themselves.
std::set<std::string> cbIds(const vqJsonRows& rows) {
    std::set<std::string> ids;
    for (const auto& row : rows)
        ids.insert(row->getString("cb_id", ""));
    return ids;
}

class ChatStore : public vqtest::TempHomeTest {
protected:
    std::string sharePath() const { return (home.dataRoot() / "vqstudent/share/user/7/").string(); }
    std::string dbPath() const { return vqImChatDB::pathFor(sharePath(), 7); }

    // What another process would find in the file now.
    int rowsInFile(const char* table) const {
        // A connection of its own sees committed rows only, so whatever the store still holds back
        // is missing from this count.
        vqAppDataBase reader;
        EXPECT_TRUE(reader.open(dbPath().c_str()));
        char** result = nullptr;
        int rows = 0;
        std::string sql = std::string("select count(*) from ") + table + ";";
        if (!reader.execute(sql.c_str(), &result, &rows))
            return -1;
        // The first entry of the result is the column's heading, which puts the count at index 1.
        // The -1 for a failed query cannot be mistaken for a number of rows.
        int count = rows == 1 ? std::stoi(result[1]) : -1;
        vqAppDataBase::freeTable(result);
        return count;
    }
};

TEST_F(ChatStore, LivesInTheUsersShareFolderOwnerOnly) {
    vqImChatDB db(dbPath());
    ASSERT_TRUE(db.open());
    EXPECT_EQ(dbPath(), (home.dataRoot() / "vqstudent/share/user/7/db/chat7.db").string());
    // The mask keeps the permission bits and drops the file type, so the result compares directly
    // with 0600 or 0700.
    auto mode = [](const std::string& path) {
        struct stat st {};
        EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
        return st.st_mode & 0777;
    };
    EXPECT_EQ(mode(dbPath()), 0600u);
    EXPECT_EQ(mode(sharePath() + "db"), 0700u);
    char** table = nullptr;
    int rows = 0;
    // Write-ahead logging lets a second connection read while a write transaction is open, which
    // rowsInFile needs.
    ASSERT_TRUE(db.execute("PRAGMA journal_mode;", &table, &rows));
    EXPECT_STREQ(table[1], "wal");
    vqAppDataBase::freeTable(table);
}

TEST_F(ChatStore, SameCbIdKeepsOneRowWithTheSecondValues) {
    vqImChatDB db(dbPath());
    ASSERT_TRUE(db.open());
    // The first row is a message still without an id, the second the same message with id 55. The
    // cb_id ties them together, so the second call updates instead of adding.
    ASSERT_TRUE(db.storeRecord(record("cb1", 0, 1000, "first").get()));
    ASSERT_TRUE(db.storeRecord(record("cb1", 55, 2000, "second").get()));
    vqJsonRows page;
    ASSERT_TRUE(db.getRecordPage("3-7", 10, 0, &page));
    ASSERT_EQ(page.size(), 1u);
    EXPECT_EQ(page[0]->getInt64("id", 0), 55);
    EXPECT_EQ(page[0]->getInt64("ts", 0), 2000);
}

// The server's refusal survives a reload inside the body; a search shows records, not refusals.
TEST_F(ChatStore, RefusalCodeInTheBodyComesBackExceptInSearches) {
    vqImChatDB db(dbPath());
    ASSERT_TRUE(db.open());
    auto refused = record("cb1", 9, 1000, "hello");
    // Replaces the body made by record(), putting the code inside the JSON text and nowhere else
    // in the row.
    refused->setString("body", R"({"Type":"text","Text":"hello","errorCode":10303})");
    ASSERT_TRUE(db.storeRecord(refused.get()));
    vqJson one;
    ASSERT_TRUE(db.getRecord("3-7", 9, &one));
    // Reading a row lifts the code out of its body into a field of its own, and the id is given a
    // second time as chatid.
    EXPECT_EQ(one.getInt("errorCode", 0), 10303);
    EXPECT_EQ(one.getInt64("chatid", 0), 9);
    vqJsonRows page;
    ASSERT_TRUE(db.getRecordPage("3-7", 10, 0, &page));
    EXPECT_EQ(page[0]->getInt("errorCode", 0), 10303);
    vqJsonRows found;
    ASSERT_TRUE(db.searchRecords(nullptr, -1, "hello", &found));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->getInt("errorCode", 0), 0);
}

// The typed text is a literal: quotes, LIKE's wildcards and its escape find only records holding them.
TEST_F(ChatStore, SearchTextIsTakenLiterally) {
    vqImChatDB db(dbPath());
    ASSERT_TRUE(db.open());
    // Text n is stored as cb n at time 1000 + n. "axb" is there because an underscore taken as a
    // wildcard would match it along with "a_b".
    const char* texts[] = {"it's here", "100% sure", "a_b", "axb", "back\\slash", "plain", "1000 sure"};
    for (int n = 0; n < static_cast<int>(std::size(texts)); ++n)
        ASSERT_TRUE(
            db.storeRecord(record(("cb" + std::to_string(n)).c_str(), n + 1, 1000 + n, texts[n]).get()));
    // An unescaped "%" would find all seven texts, and the quote in "' or 1=1" would end the SQL
    // string early; taken literally, the latter finds nothing.
    struct Case {
        const char* text;
        std::set<std::string> expected;
    } cases[] = {
        {"'", {"cb0"}},  {"%", {"cb1"}},   {"_", {"cb2"}},           {"a_b", {"cb2"}},
        {"\\", {"cb4"}}, {"' or 1=1", {}}, {"sure", {"cb1", "cb6"}},
    };
    for (const Case& c : cases) {
        vqJsonRows found;
        db.searchRecords("3-7", -1, c.text, &found);
        EXPECT_EQ(cbIds(found), c.expected) << c.text;
    }
    vqJsonRows all;
    EXPECT_FALSE(db.searchRecords(nullptr, -1, "", &all)) << "a search without any condition";
    // The 1 equals the chattype that record() gives each row and a null text sets no condition, so
    // the whole session comes back.
    ASSERT_TRUE(db.searchRecords("3-7", 1, nullptr, &all));
    EXPECT_EQ(all.size(), std::size(texts)) << "the quote search changed nothing";
    EXPECT_EQ(all.front()->getString("cb_id", ""), std::string("cb6")) << "newest first";
}

// A search keeps the newest hundred matches, newest first, whatever order the records were stored in.
TEST_F(ChatStore, SearchGivesTheNewestHundredMatchesNewestFirst) {
    vqImChatDB db(dbPath());
    ASSERT_TRUE(db.open());
    constexpr int kMatches = 150;
    for (int n = 0; n < kMatches; ++n) {
        // 37 and 150 have no common factor, so each time from 1000 to 1149 occurs exactly once: n
        // = 4 gives 1148 and n = 5 gives 1035. The cb_id made from the time is therefore unique
        // too.
        const int time = 1000 + (n * 37) % kMatches;  // stored out of time order
        ASSERT_TRUE(
            db.storeRecord(record(("m" + std::to_string(time)).c_str(), n + 1, time, "lesson").get()));
        // These rows are all newer than the matches. A limit applied before the text condition
        // would fill up with them and find no lesson.
        ASSERT_TRUE(
            db.storeRecord(record(("o" + std::to_string(n)).c_str(), 500 + n, 5000 + n, "other").get()));
    }
    vqJsonRows found;
    ASSERT_TRUE(db.searchRecords(nullptr, -1, "lesson", &found));
    // The hundred run from m1149 at index 0 down to m1050 at index 99; the fifty oldest matches
    // are left out.
    ASSERT_EQ(found.size(), 100u);
    for (size_t i = 0; i < found.size(); ++i)
        ASSERT_EQ(found[i]->getString("cb_id", ""), "m" + std::to_string(1000 + kMatches - 1 - int(i))) << i;
}

TEST_F(ChatStore, PagesCountsAndDeletesStayInTheirSession) {
    vqImChatDB db(dbPath());
    ASSERT_TRUE(db.open());
    for (int i = 1; i <= 5; ++i)
        ASSERT_TRUE(db.storeRecord(record(("a" + std::to_string(i)).c_str(), i, i * 100, "x").get()));
    // Same id and time as a3 but in another session, so a query that forgot the session would show
    // it.
    ASSERT_TRUE(db.storeRecord(record("other", 3, 300, "x", "12").get()));
    // Two records the server has not accepted yet: no id.
    ASSERT_TRUE(db.storeRecord(record("local1", 0, 600, "x").get()));
    ASSERT_TRUE(db.storeRecord(record("local2", 0, 700, "x").get()));

    vqJsonRows page;
    // The time is an upper bound that includes its own value: a4 at 400 belongs to the page, while
    // a5 and the two unsent rows are too new.
    ASSERT_TRUE(db.getRecordPage("3-7", 3, 400, &page));
    EXPECT_EQ(cbIds(page), (std::set<std::string>{"a4", "a3", "a2"}));
    EXPECT_EQ(page.front()->getInt64("ts", 0), 400);
    // This bound excludes its own value: a3 at 300 is not counted, which leaves a4, a5, local1 and
    // local2.
    EXPECT_EQ(db.countRecordsAfter("3-7", 300), 4);

    EXPECT_TRUE(db.deleteRecord("3-7", 3));
    // The unsent rows share id 0, so a delete by that id would take both. Their cb_id is what
    // tells them apart.
    EXPECT_FALSE(db.deleteRecord("3-7", 0)) << "id 0 names no record";
    EXPECT_TRUE(db.deleteRecordByCbId("local1"));
    vqJson kept;
    EXPECT_TRUE(db.getRecord("12", 3, &kept)) << "the other session's record 3";
    EXPECT_FALSE(db.getRecord("3-7", 0, &kept));
    EXPECT_TRUE(db.getRecordByCbId("local2", &kept)) << "the other unsent row";
    // Seven rows less a3 and local1 leave five.
    EXPECT_EQ(db.countRecordsAfter("3-7", 0), 5);
}

TEST_F(ChatStore, SessionsLoadNewestFirstWithTheirBookmarks) {
    vqImChatDB db(dbPath());
    ASSERT_TRUE(db.open());
    // Saved in the order 2, 3, 1, so the expected 3, 2, 1 can come only from sorting by time.
    for (int i : {2, 3, 1}) {
        vqJson session;
        session.setString("session_id", std::to_string(i).c_str());
        session.setInt64("last_ts", i * 1000);
        session.setInt64("local_delete_lastID", i * 10);
        if (i != 1)
            session.setInt("local_need_more", 0);
        ASSERT_TRUE(db.saveSessionBatched(&session));
    }
    vqJsonRows sessions;
    ASSERT_TRUE(db.loadSessions(&sessions));
    ASSERT_EQ(sessions.size(), 3u);
    EXPECT_STREQ(sessions[0]->getString("session_id", ""), "3");
    EXPECT_STREQ(sessions[2]->getString("session_id", ""), "1");
    EXPECT_EQ(sessions[2]->getInt("local_need_more", -1), 1) << "default when the JSON lacks it";
    EXPECT_EQ(sessions[0]->getInt64("local_delete_lastID", 0), 30);
}

// A frame's changes are in the file once its flush ended, all together; before, none of them.
TEST_F(ChatStore, AFramesChangesReachTheFileAtItsFlush) {
    vqImChatDB db(dbPath());
    ASSERT_TRUE(db.open());
    ASSERT_TRUE(db.storeRecord(record("cb1", 1, 100, "x").get()));
    vqJson session;
    session.setString("session_id", "3-7");
    ASSERT_TRUE(db.saveSession(&session));
    // A 0 instead of -1 also shows that the table itself is already in the file and only its row
    // is still waiting.
    EXPECT_EQ(rowsInFile("chatlist"), 0);
    db.flush(false);
    EXPECT_EQ(rowsInFile("chatlist"), 1);
    EXPECT_EQ(rowsInFile("sessionlist"), 1);
    EXPECT_FALSE(db.hasPendingWrites());
}

// A full or failing disk loses nothing: the changes wait, are written by the next commit that works, and
// the failure is told once.
TEST_F(ChatStore, RefusedCommitKeepsTheChangesForTheNextFrame) {
    for (FailingSqliteVfs::Failure failure :
         {FailingSqliteVfs::Failure::Full, FailingSqliteVfs::Failure::IoError}) {
        SCOPED_TRACE(static_cast<int>(failure));
        // Each kind of failure starts without the rows of the round before.
        std::filesystem::remove_all(home.dataRoot());
        // The file layer has to be installed before a store is opened under its name.
        FailingSqliteVfs& vfs = FailingSqliteVfs::install();
        int failures = 0;
        {
            vqImChatDB db(dbPath(), FailingSqliteVfs::kName);
            ASSERT_TRUE(db.open());
            db.setWriteFailureHandler([&] { ++failures; });
            ASSERT_TRUE(db.storeRecord(record("cb1", 1, 100, "x").get()));
            // Set only after the store is open and the first record is stored, so the failure
            // falls on the commit.
            vfs.failFromWrite(1, failure);
            db.flush(false);
            // A refused commit must leave the store usable: this record joins the one still
            // waiting, and the second refusal adds no second call of the handler.
            ASSERT_TRUE(db.storeRecord(record("cb2", 2, 200, "x").get()));
            db.flush(false);
            EXPECT_TRUE(db.hasPendingWrites());
            EXPECT_EQ(failures, 1);
            vqJsonRows page;
            vfs.heal();
            db.flush(false);
            EXPECT_FALSE(db.hasPendingWrites());
            ASSERT_TRUE(db.getRecordPage("3-7", 10, 0, &page));
            EXPECT_EQ(cbIds(page), (std::set<std::string>{"cb1", "cb2"}));
        }
        // Counted after the store is closed and through the usual file layer, so both rows are
        // really in the file.
        EXPECT_EQ(rowsInFile("chatlist"), 2);
    }
}

// Whatever the file holds that is not a chat store, the user gets a fresh store and the file stays aside.
TEST_F(ChatStore, UnreadableFileIsKeptAsideForAFreshStore) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> spoil;
    } cases[] = {
        {"not a database", [](const std::string& path) { std::ofstream(path) << std::string(5000, 'z'); }},
        {"truncated",
         [](const std::string& path) {
             {
                 // The inner block closes the store before the file is cut, so the rows are in the
                 // main file and not in the write-ahead log beside it.
                 vqImChatDB db(path);
                 ASSERT_TRUE(db.open());
                 for (int i = 0; i < 200; ++i)
                     db.storeRecord(
                         record(std::to_string(i).c_str(), i + 1, i, std::string(300, 'y').c_str()).get());
             }
             // 200 rows holding 300 characters twice need over 120,000 bytes. Cutting to 12,288
             // keeps a valid file header but loses most of the pages.
             std::filesystem::resize_file(path, 4096 * 3);
         }},
        {"another schema",
         [](const std::string& path) {
             // A sound SQLite file with the right table names and the wrong columns: only a look
             // at the schema can tell it from a chat store.
             vqAppDataBase other;
             ASSERT_TRUE(other.open(path.c_str()));
             ASSERT_TRUE(other.execute("create table chatlist(x); create table sessionlist(y);"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(home.dataRoot());
        // The spoiling comes before any store has made this folder, so the test has to make it.
        std::filesystem::create_directories(sharePath() + "db");
        c.spoil(dbPath());
        vqImChatDB db(dbPath());
        ASSERT_TRUE(db.open());
        EXPECT_FALSE(db.asidePath().empty());
        EXPECT_TRUE(std::filesystem::exists(db.asidePath()));
        // The single row found afterwards shows that the new store takes writes and carried
        // nothing over from the spoiled file.
        ASSERT_TRUE(db.storeRecord(record("cb1", 1, 100, "x").get()));
        vqJsonRows page;
        EXPECT_TRUE(db.getRecordPage("3-7", 10, 0, &page));
        EXPECT_EQ(page.size(), 1u);
    }
}

// Power lost inside a commit: the next open finds a sound file holding either the whole frame or none of
// it, and every frame committed before.
TEST_F(ChatStore, KillInsideACommitLeavesTheLastCommittedFrames) {
    {
        // The block closes the store, which commits "kept" without a flush, and leaves no SQLite
        // connection open across the fork below.
        vqImChatDB db(dbPath());
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(db.storeRecord(record("kept", 1, 100, "x").get()));
    }
    // The kill falls on the first, second or third write of the commit, so the file is left at
    // different stages of it.
    for (int killAt : {1, 2, 3}) {
        SCOPED_TRACE(killAt);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FailingSqliteVfs& vfs = FailingSqliteVfs::install();
            vqImChatDB db(dbPath(), FailingSqliteVfs::kName);
            // The child leaves through _exit so that it does not run the test's clean-up on the
            // folder it shares with the parent. Code 2 means the store did not open, 3 that the
            // flush outlived the kill.
            if (!db.open())
                ::_exit(2);
            // The same fifty cb_ids return in each round, so a frame that did get through earlier
            // is overwritten and the total stays at 51.
            for (int i = 0; i < 50; ++i)
                db.storeRecord(record(("new" + std::to_string(i)).c_str(), 100 + i, 1000 + i, "y").get());
            vfs.failFromWrite(killAt, FailingSqliteVfs::Failure::Kill);
            db.flush(false);
            ::_exit(3);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Only death by a signal proves that the kill took place; a normal exit would make the
        // checks below meaningless.
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
        vqImChatDB db(dbPath());
        ASSERT_TRUE(db.open());
        EXPECT_TRUE(db.asidePath().empty());
        EXPECT_TRUE(db.quickCheck());
        vqJsonRows page;
        ASSERT_TRUE(db.getRecordPage("3-7", 100, 0, &page));
        // "kept" alone or with all fifty new rows: a number in between would be a frame written in
        // part. The page limit of 100 is high enough not to hide one.
        EXPECT_TRUE(page.size() == 1 || page.size() == 51) << page.size();
        EXPECT_TRUE(cbIds(page).count("kept"));
    }
}

}  // namespace
