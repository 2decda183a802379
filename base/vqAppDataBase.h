#pragma once

#include <cstdint>
#include <string>

struct sqlite3;
struct sqlite3_stmt;
class vqBlockPool;

// How a store file keeps its changes: SQLite's default rollback journal, or a write-ahead log synced at
// checkpoints (a crash loses at most the last commits, never the file).
enum class vqDbJournal { Default, Wal };

// A prepared statement handed out by vqAppDataBase::prepare and owned by the caller until finalize. A
// caller may attach a pool for the records it reads; finalize frees it.
struct vqDbStatement {
    sqlite3_stmt* statement = nullptr;
    vqBlockPool* pool = nullptr;
};

// Thin wrapper around one SQLite connection; the base of the local databases. Values always go in through
// bound parameters: callers never build SQL text from outside text.
class vqAppDataBase {
public:
    vqAppDataBase() = default;
    virtual ~vqAppDataBase();
    vqAppDataBase(const vqAppDataBase&) = delete;
    vqAppDataBase& operator=(const vqAppDataBase&) = delete;

    virtual void close();

    // Opens (creating when missing) the file, or an in-memory database for null.
    bool open(const char* path);
    // Opens a private store file: missing folders made 0700, the file (and its log) 0600, the journal
    // mode set. vfs names a registered SQLite VFS (null: the default one). False leaves it closed.
    bool openPrivateFile(const char* path, vqDbJournal journal, const char* vfs = nullptr);
    // SQLite's own quick consistency check of the open database.
    bool quickCheck();
    // Moves an unreadable store file and its logs to "<path>.broken-<local time>", for whoever wants to
    // look at them later. Answers the new name, or "" when the file is still in its place (error says why).
    static std::string keepAside(const std::string& path, std::string* error);
    // True while an explicit transaction is open (SQLite may end one itself after a failed write).
    bool inTransaction() const;
    // The extended result code of the last failed call on this connection.
    int lastErrorCode() const;
    bool isOpen() const { return db_ != nullptr; }
    // Without a table runs the text as a statement list; with one fills it as sqlite3_get_table does.
    bool execute(const char* sql, char*** table = nullptr, int* rows = nullptr, int* columns = nullptr);
    static void freeTable(char** table);
    bool beginTransaction();
    bool commitTransaction();
    // Copies this database's "main" over the other's in one step.
    bool backupTo(vqAppDataBase& other);

    vqDbStatement* prepare(const char* sql);
    void finalize(vqDbStatement* statement);
    // 2 when a row is ready, 1 when done, 0 on error.
    int step(vqDbStatement* statement);
    bool reset(vqDbStatement* statement);
    bool clearBindings(vqDbStatement* statement);
    // Indexes are 1-based. Text and blobs are not copied: keep them alive until stepped or reset.
    bool bindInt(vqDbStatement* statement, int index, int value);
    bool bindInt64(vqDbStatement* statement, int index, int64_t value);
    bool bindText(vqDbStatement* statement, int index, const char* text);
    bool bindBlob(vqDbStatement* statement, int index, const void* data, int size);
    // Columns are 0-based.
    int getColumnInt(vqDbStatement* statement, int column);
    int64_t getColumnInt64(vqDbStatement* statement, int column);
    int getColumnBytes(vqDbStatement* statement, int column);
    // Return the size in bytes; with a destination they copy the bytes (text without a terminating NUL).
    int getColumnBlob(vqDbStatement* statement, int column, void* dst);
    int getColumnText(vqDbStatement* statement, int column, char* dst);

private:
    sqlite3* db_ = nullptr;
};
