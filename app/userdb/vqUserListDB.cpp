#include "app/userdb/vqUserListDB.h"

#include "base/vqClock.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS users (uid INTEGER PRIMARY KEY, uname TEXT NOT NULL, "
    "lastupdate INTEGER NOT NULL, update_time INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS groups (zone_id INTEGER PRIMARY KEY, zone_name TEXT NOT NULL, "
    "lastupdate INTEGER NOT NULL);";

// The longest name kept; longer ones are outside input that no screen can show.
constexpr size_t kMaxNameBytes = 1024;

// A row's text column: its bytes as stored.
std::string ColumnText(vqAppDataBase& db, vqDbStatement* statement, int column) {
    std::string text(static_cast<size_t>(db.getColumnBytes(statement, column)), '\0');
    db.getColumnText(statement, column, text.data());
    return text;
}

}  // namespace

vqUserListDB::~vqUserListDB() {
    Close();
}

bool vqUserListDB::Open(const std::string& path) {
    Close();
    vq_make_parent_dirs(path.c_str());
    if (!open(path.c_str()))
        return false;
    if (execute(kSchema))
        return true;
    // A file that is not a database of ours is left alone; the session goes on without stored names.
    close();
    return false;
}

void vqUserListDB::Close() {
    close();
}

bool vqUserListDB::AddUser(vqJson* user) {
    if (!user)
        return false;
    const int64_t updateTime = user->getInt64("update_time", 0);
    return Store("INSERT OR REPLACE INTO users (uid, uname, lastupdate, update_time) VALUES (?, ?, ?, ?)",
                 user->getInt("uid", 0), user->getString("uname", ""), &updateTime);
}

bool vqUserListDB::AddGroup(vqJson* group) {
    if (!group)
        return false;
    return Store("INSERT OR REPLACE INTO groups (zone_id, zone_name, lastupdate) VALUES (?, ?, ?)",
                 group->getInt("zone_id", 0), group->getString("zone_name", ""), nullptr);
}

bool vqUserListDB::Store(const char* sql, int id, const std::string& name, const int64_t* updateTime) {
    if (!isOpen() || id <= 0 || name.size() > kMaxNameBytes)
        return false;
    vqDbStatement* statement = prepare(sql);
    if (!statement)
        return false;
    bool bound = bindInt(statement, 1, id) && bindText(statement, 2, name.c_str()) &&
                 bindInt64(statement, 3, vq_now());
    if (updateTime)
        bound = bound && bindInt64(statement, 4, *updateTime);
    const bool stored = bound && step(statement) == 1;
    finalize(statement);
    return stored;
}

bool vqUserListDB::GetName(int id, bool isGroup, std::string* name, int64_t* lastUpdate, int64_t* updateTime) {
    if (!isOpen() || id == 0)
        return false;
    vqDbStatement* statement =
        prepare(isGroup ? "SELECT zone_name, lastupdate, 0 FROM groups WHERE zone_id = ?"
                        : "SELECT uname, lastupdate, update_time FROM users WHERE uid = ?");
    if (!statement)
        return false;
    const bool found = bindInt(statement, 1, id) && step(statement) == 2;
    if (found) {
        if (name)
            *name = ColumnText(*this, statement, 0);
        if (lastUpdate)
            *lastUpdate = getColumnInt64(statement, 1);
        if (updateTime)
            *updateTime = getColumnInt64(statement, 2);
    }
    finalize(statement);
    return found;
}

bool vqUserListDB::ClearGroups() {
    return isOpen() && execute("DELETE FROM groups;");
}
