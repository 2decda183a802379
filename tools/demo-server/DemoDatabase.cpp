/*
 * Runs SQL on one SQLite connection, taking the mutex for each call. The run and select methods
 * share the same cycle of prepare, bind, step and finalize, and selectOne and meta build on
 * select. In transaction the lock stays held while the work runs: calls from the same thread
 * re-enter it, and other threads wait.
 */
#include "tools/demo-server/DemoDatabase.h"

#include <sqlite3.h>

#include <cstdlib>

namespace demo {

bool DemoDatabase::open(const std::string& path) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (!db_.open(path.empty() ? nullptr : path.c_str()))
        return false;
    // Readers and the writer of other processes (a test peeking at a copy) wait instead of failing.
    return db_.execute("PRAGMA busy_timeout=2000; PRAGMA foreign_keys=ON;");
}

void DemoDatabase::close() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    db_.close();
}

// SQLite numbers parameters from 1, so values[0] goes to index 1. The first failed bind ends the
// loop, and the callers then do not step the statement.
bool DemoDatabase::bindAll(vqDbStatement* statement, const DbValues& values) {
    for (size_t i = 0; i < values.size(); ++i) {
        int index = static_cast<int>(i) + 1;
        bool bound = false;
        if (const auto* number = std::get_if<int64_t>(&values[i]))
            bound = db_.bindInt64(statement, index, *number);
        else {
            // With its length, so that a value with a NUL in it is stored whole.
            const std::string& text = std::get<std::string>(values[i]);
            // SQLITE_STATIC makes SQLite keep the pointer instead of a copy, so the values must
            // outlive the stepping. Both callers finalize before they return.
            bound = sqlite3_bind_text(statement->statement, index, text.data(), static_cast<int>(text.size()),
                                      SQLITE_STATIC) == SQLITE_OK;
        }
        if (!bound)
            return false;
    }
    return true;
}

bool DemoDatabase::run(const char* sql, const DbValues& values) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    vqDbStatement* statement = db_.prepare(sql);
    if (!statement)
        return false;
    // Only a step result of 1 counts as done. A statement that yields a row gives 2, as the loop
    // in select expects, and makes this false.
    bool done = bindAll(statement, values) && db_.step(statement) == 1;
    db_.finalize(statement);
    return done;
}

bool DemoDatabase::runScript(const std::string& sql) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return db_.execute(sql.c_str());
}

// A statement that fails to prepare or bind gives no rows, the same answer as a query that matches
// nothing.
DbRows DemoDatabase::select(const char* sql, const DbValues& values) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    DbRows rows;
    vqDbStatement* statement = db_.prepare(sql);
    if (!statement)
        return rows;
    if (bindAll(statement, values)) {
        int columns = sqlite3_column_count(statement->statement);
        while (db_.step(statement) == 2) {
            DbRow row(static_cast<size_t>(columns));
            for (int c = 0; c < columns; ++c) {
                std::string& cell = row[static_cast<size_t>(c)];
                // The first call, without a buffer, gives the length and the second fills the
                // cell. A length of 0 leaves it "".
                cell.resize(static_cast<size_t>(db_.getColumnBlob(statement, c, nullptr)));
                if (!cell.empty())
                    db_.getColumnBlob(statement, c, cell.data());
            }
            rows.push_back(std::move(row));
        }
    }
    db_.finalize(statement);
    return rows;
}

std::string DemoDatabase::selectOne(const char* sql, const DbValues& values, const std::string& fallback) {
    DbRows rows = select(sql, values);
    // The fallback stands for a missing row, not for an empty value: a row holding NULL gives "".
    return rows.empty() || rows[0].empty() ? fallback : rows[0][0];
}

std::string DemoDatabase::meta(const std::string& key) {
    return selectOne("SELECT value FROM meta WHERE key = ?", {key});
}

bool DemoDatabase::beginTransaction() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return db_.beginTransaction();
}

bool DemoDatabase::commitTransaction() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return db_.commitTransaction();
}

bool DemoDatabase::transaction(const std::function<bool()>& work) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (!db_.beginTransaction())
        return false;
    // The commit is tried only when the work answers true. A false answer and a failed commit both
    // go on to the rollback.
    if (work() && db_.commitTransaction())
        return true;
    db_.execute("ROLLBACK");
    return false;
}

bool DemoDatabase::copyTo(DemoDatabase& other) {
    // Both locks are taken together without deadlock, even when two threads copy in opposite
    // directions.
    std::scoped_lock lock(mutex_, other.mutex_);
    return db_.backupTo(other.db_);
}

std::string DemoDatabase::containsPattern(const std::string& text) {
    std::string like = "%";
    for (char c : text) {
        // Wildcards and the escape sign itself are escaped: "5%_a" becomes "%5\%\_a%".
        if (c == '%' || c == '_' || c == '\\')
            like += '\\';
        like += c;
    }
    return like + '%';
}

int64_t DemoDatabase::toInt(const std::string& text) {
    // Reads leading digits and stops at the first other character: "12ab" gives 12, and "" gives
    // 0, so a NULL column counts as 0.
    return std::strtoll(text.c_str(), nullptr, 10);
}

}  // namespace demo
