#pragma once

#include "base/vqAppDataBase.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

namespace demo {

using DbValue = std::variant<int64_t, std::string>;
using DbValues = std::vector<DbValue>;
// Every column as its bytes: numbers as their decimal text, NULL as "".
using DbRow = std::vector<std::string>;
using DbRows = std::vector<DbRow>;

// The demo platform's one SQLite connection, shared by the server's request threads under one lock.
// Values go in through bound parameters only.
class DemoDatabase {
public:
    // Opens (creating when missing) the file, or an in-memory database for an empty path.
    bool open(const std::string& path);
    void close();
    bool run(const char* sql, const DbValues& values = {});
    // Runs a list of statements without parameters (the schema).
    bool runScript(const std::string& sql);
    DbRows select(const char* sql, const DbValues& values = {});
    // The first column of the first row, or fallback when there is no row.
    std::string selectOne(const char* sql, const DbValues& values, const std::string& fallback = "");
    // A value of the platform's settings table ("meta"); "" when it is not set.
    std::string meta(const std::string& key);
    bool beginTransaction();
    bool commitTransaction();
    // Runs work as one transaction that no other thread's statement enters: kept when work answers true,
    // rolled back otherwise. The answer is work's, false too when the commit failed.
    bool transaction(const std::function<bool()>& work);
    // Copies the whole database over the other's (an in-memory copy for a test, a file for a program).
    bool copyTo(DemoDatabase& other);

    static int64_t toInt(const std::string& text);
    // A LIKE pattern (with ESCAPE '\\') matching texts that contain the text as typed.
    static std::string containsPattern(const std::string& text);

private:
    bool bindAll(vqDbStatement* statement, const DbValues& values);

    // Recursive: a transaction holds it across the statements its work runs.
    std::recursive_mutex mutex_;
    vqAppDataBase db_;
};

}  // namespace demo
