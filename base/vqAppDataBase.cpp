#include "base/vqAppDataBase.h"

#include "base/vqBlockPool.h"
#include "base/vqClock.h"
#include "os/UserFolders.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

bool usable(const vqDbStatement* statement) {
    return statement != nullptr && statement->statement != nullptr;
}

// SQLite gives its -wal and -shm files the mode of the database file, so the file itself is made 0600
// before SQLite first opens it, and tightened when an older one was looser.
bool makePrivateFile(const char* path) {
    std::filesystem::path file(path);
    std::string error;
    if (file.has_parent_path() && !os::UserFolders::create(file.parent_path(), &error))
        return false;
    int fd = ::open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool ok = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    return ok;
}

bool singleTextRow(sqlite3* db, const char* sql, std::string* out) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return false;
    }
    bool ok = sqlite3_step(statement) == SQLITE_ROW;
    if (ok) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        out->assign(text != nullptr ? reinterpret_cast<const char*>(text) : "");
    }
    sqlite3_finalize(statement);
    return ok;
}

}  // namespace

vqAppDataBase::~vqAppDataBase() {
    // Not virtual dispatch here: a derived part is already gone.
    vqAppDataBase::close();
}

void vqAppDataBase::close() {
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

bool vqAppDataBase::open(const char* path) {
    close();
    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(path == nullptr ? ":memory:" : path, &db, flags, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return false;
    }
    db_ = db;
    return true;
}

bool vqAppDataBase::openPrivateFile(const char* path, vqDbJournal journal, const char* vfs) {
    close();
    if (path == nullptr || !makePrivateFile(path))
        return false;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path, &db, SQLITE_OPEN_READWRITE, vfs) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return false;
    }
    db_ = db;
    sqlite3_extended_result_codes(db_, 1);
    if (journal == vqDbJournal::Wal) {
        std::string mode;
        // A file that is not a database fails here, before anything is written to it.
        if (!singleTextRow(db_, "PRAGMA journal_mode=WAL;", &mode) || mode != "wal" ||
            !execute("PRAGMA synchronous=NORMAL;")) {
            close();
            return false;
        }
    }
    return true;
}

std::string vqAppDataBase::keepAside(const std::string& path, std::string* error) {
    char stamp[32];
    std::time_t now = static_cast<std::time_t>(vq_now());
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string aside = path + ".broken-" + stamp;
    std::error_code failure;
    std::filesystem::rename(path, aside, failure);
    if (failure && std::filesystem::exists(path)) {
        *error = failure.message();
        return "";
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::error_code ignored;
        std::filesystem::rename(path + suffix, aside + suffix, ignored);
    }
    return aside;
}

bool vqAppDataBase::quickCheck() {
    std::string result;
    return db_ != nullptr && singleTextRow(db_, "PRAGMA quick_check;", &result) && result == "ok";
}

bool vqAppDataBase::inTransaction() const {
    return db_ != nullptr && sqlite3_get_autocommit(db_) == 0;
}

int vqAppDataBase::lastErrorCode() const {
    return db_ != nullptr ? sqlite3_extended_errcode(db_) : SQLITE_MISUSE;
}

bool vqAppDataBase::execute(const char* sql, char*** table, int* rows, int* columns) {
    if (rows != nullptr) {
        *rows = 0;
    }
    if (columns != nullptr) {
        *columns = 0;
    }
    if (db_ == nullptr || sql == nullptr) {
        return false;
    }
    if (table == nullptr) {
        return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    int rowCount = 0;
    int columnCount = 0;
    char* error = nullptr;
    int result = sqlite3_get_table(db_, sql, table, &rowCount, &columnCount, &error);
    sqlite3_free(error);
    if (rows != nullptr) {
        *rows = rowCount;
    }
    if (columns != nullptr) {
        *columns = columnCount;
    }
    return result == SQLITE_OK;
}

void vqAppDataBase::freeTable(char** table) {
    if (table != nullptr) {
        sqlite3_free_table(table);
    }
}

bool vqAppDataBase::beginTransaction() {
    return execute("BEGIN;");
}

bool vqAppDataBase::commitTransaction() {
    return execute("COMMIT;");
}

bool vqAppDataBase::backupTo(vqAppDataBase& other) {
    if (db_ == nullptr || other.db_ == nullptr) {
        return false;
    }
    sqlite3_backup* backup = sqlite3_backup_init(other.db_, "main", db_, "main");
    if (backup == nullptr) {
        return false;
    }
    int result = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    return result == SQLITE_DONE;
}

vqDbStatement* vqAppDataBase::prepare(const char* sql) {
    if (db_ == nullptr || sql == nullptr) {
        return nullptr;
    }
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &prepared, nullptr) != SQLITE_OK || prepared == nullptr) {
        sqlite3_finalize(prepared);
        return nullptr;
    }
    return new vqDbStatement{prepared, nullptr};
}

void vqAppDataBase::finalize(vqDbStatement* statement) {
    if (statement == nullptr) {
        return;
    }
    sqlite3_finalize(statement->statement);
    delete statement->pool;
    delete statement;
}

int vqAppDataBase::step(vqDbStatement* statement) {
    if (!usable(statement)) {
        return 0;
    }
    switch (sqlite3_step(statement->statement)) {
        case SQLITE_ROW:
            return 2;
        case SQLITE_DONE:
            return 1;
        default:
            return 0;
    }
}

bool vqAppDataBase::reset(vqDbStatement* statement) {
    return usable(statement) && sqlite3_reset(statement->statement) == SQLITE_OK;
}

bool vqAppDataBase::clearBindings(vqDbStatement* statement) {
    return usable(statement) && sqlite3_clear_bindings(statement->statement) == SQLITE_OK;
}

bool vqAppDataBase::bindInt(vqDbStatement* statement, int index, int value) {
    return usable(statement) && sqlite3_bind_int(statement->statement, index, value) == SQLITE_OK;
}

bool vqAppDataBase::bindInt64(vqDbStatement* statement, int index, int64_t value) {
    return usable(statement) &&
           sqlite3_bind_int64(statement->statement, index, static_cast<sqlite3_int64>(value)) == SQLITE_OK;
}

bool vqAppDataBase::bindText(vqDbStatement* statement, int index, const char* text) {
    return usable(statement) &&
           sqlite3_bind_text(statement->statement, index, text, -1, SQLITE_STATIC) == SQLITE_OK;
}

bool vqAppDataBase::bindBlob(vqDbStatement* statement, int index, const void* data, int size) {
    return usable(statement) &&
           sqlite3_bind_blob(statement->statement, index, data, size, SQLITE_STATIC) == SQLITE_OK;
}

int vqAppDataBase::getColumnInt(vqDbStatement* statement, int column) {
    return usable(statement) ? sqlite3_column_int(statement->statement, column) : 0;
}

int64_t vqAppDataBase::getColumnInt64(vqDbStatement* statement, int column) {
    return usable(statement) ? sqlite3_column_int64(statement->statement, column) : 0;
}

int vqAppDataBase::getColumnBytes(vqDbStatement* statement, int column) {
    return usable(statement) ? sqlite3_column_bytes(statement->statement, column) : 0;
}

int vqAppDataBase::getColumnBlob(vqDbStatement* statement, int column, void* dst) {
    if (!usable(statement)) {
        return 0;
    }
    const void* data = sqlite3_column_blob(statement->statement, column);
    int size = sqlite3_column_bytes(statement->statement, column);
    if (dst != nullptr && data != nullptr && size > 0) {
        std::memcpy(dst, data, static_cast<size_t>(size));
    }
    return size;
}

int vqAppDataBase::getColumnText(vqDbStatement* statement, int column, char* dst) {
    if (!usable(statement)) {
        return 0;
    }
    const unsigned char* text = sqlite3_column_text(statement->statement, column);
    int size = sqlite3_column_bytes(statement->statement, column);
    if (dst != nullptr && text != nullptr && size > 0) {
        std::memcpy(dst, text, static_cast<size_t>(size));
    }
    return size;
}
