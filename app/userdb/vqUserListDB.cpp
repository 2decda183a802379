#include "app/userdb/vqUserListDB.h"

#include "base/vqClock.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"

#include <cstring>
#include <filesystem>
#include <memory>

namespace {

// Executed so at every open; the texts are the name store's shared schema, tabs and all.
const char* const kSchema[] = {
    "create table if not exists userdetail(\t\t\t\t\tuserid  INT PRIMARY KEY NOT NULL,\t\t\t\t\tname  "
    "VARCHAR(128) "
    "NOT NULL,\t\t\t\t\tlastupdate BIGINT NOT NULL DEFAULT 0,\t\t\t\t\tauth_type\tINT DEFAULT "
    "0,\t\t\t\t\texper\tINT DEFAULT 0,\t\t\t\t\tgender\tINT DEFAULT 0,\t\t\t\t\trank\tINT DEFAULT "
    "0,\t\t\t\t\tuser_role\tINT DEFAULT 0,\t\t\t\t\tuser_type\tINT DEFAULT 0,\t\t\t\t\tupdatetime BIGINT "
    "DEFAULT "
    "0,\t\t\t\t\tuservip BLOB);",
    "create index if not exists userdetail_lastupdate on userdetail(lastupdate);",
    "create table if not exists userupdatedetail(  \t\t\t\t  \tuserid  INT PRIMARY KEY NOT "
    "NULL,\t\t\t\t\tlastupdate "
    "BIGINT NOT NULL DEFAULT 0,\t\t\t\t\tupdatetime BIGINT DEFAULT 0);",
    "create trigger if not exists userdetail_insert after insert on userdetail for each row when "
    "(new.updatetime "
    "<> 0) begin replace into userupdatedetail values(new.userid,new.lastupdate,new.updatetime); end;",
    "create trigger if not exists userdetail_update after update on userdetail for each row when "
    "(new.updatetime "
    "<> 0) begin replace into userupdatedetail values(new.userid,new.lastupdate,new.updatetime); end;",
    ("create table if not exists groupdetail(\t\t\t\t\tgroupid  INT PRIMARY KEY NOT NULL,\t\t\t\t\tname  "
     "VARCHAR(128) NOT NULL,\t\t\t\t\tmodeform  INT,\t\t\t\t\tlastupdate BIGINT NOT NULL);"),
    "create index if not exists groupdetail_lastupdate on groupdetail(lastupdate);",
};

// Slots in the order the kinds are tested: 2, 1, 4, 8; each ends its partner first.
struct BatchKind {
    int kind;
    int partner;
    const char* sql;
};
const BatchKind kBatchKinds[] = {
    {vqUserListDB::kFullGroup, vqUserListDB::kGroupName,
     "insert or replace into groupdetail(groupid,name,modeform,lastupdate) values(?,?,?,?);"},
    {vqUserListDB::kFullUser, vqUserListDB::kUserName,
     "replace into userdetail select ?,?,?,?,?,?,?,?,?,?,? where not exists(select userid from userdetail "
     "where "
     "userid = ? and updatetime = ? and lastupdate>?);"},
    {vqUserListDB::kUserName, vqUserListDB::kFullUser,
     "insert or ignore into userdetail(userid,name) values(?,?);"},
    {vqUserListDB::kGroupName, vqUserListDB::kFullGroup,
     "insert or ignore into groupdetail(groupid,name) values(?,?);"},
};

// The longest name kept; longer ones are outside input that no screen can show.
constexpr size_t kMaxNameBytes = 1024;

std::string columnText(vqAppDataBase& db, vqDbStatement* statement, int column) {
    std::string text(static_cast<size_t>(db.getColumnBytes(statement, column)), '\0');
    db.getColumnBlob(statement, column, text.data());
    return text;
}

// A server id: a positive number, not a text.
bool usableId(vqJson* json, const char* key) {
    vqJsonNode* node = json->findNode(key, false);
    return node != nullptr && (node->kind == vqJsonNode::kInt || node->kind == vqJsonNode::kInt64) &&
           json->getInt(key, 0) > 0;
}

// The JSON text of an array member, "" when the member is no array: a copy keeping only that member,
// without its key, writes as the array itself.
std::string arrayText(vqJson* json, const char* key) {
    if (json->getArray(key) == nullptr)
        return "";
    std::unique_ptr<vqJson> copy(json->clone());
    if (copy == nullptr)
        return "";
    for (int i = 0; vqJsonNode* node = copy->getNodeAt(i);) {
        if (node->matchesKey(key) && node->kind == vqJsonNode::kArray) {
            node->setKey(nullptr);
            ++i;
        } else {
            copy->removeAt(i, true);
        }
    }
    std::string text;
    copy->toString(&text);
    return text;
}

}  // namespace

vqUserListDB::~vqUserListDB() {
    vqUserListDB::Close();
}

int vqUserListDB::slotOf(int kind) {
    for (int i = 0; i < 4; ++i) {
        if (kBatchKinds[i].kind == kind)
            return i;
    }
    return -1;
}

bool vqUserListDB::Open(const std::string& path) {
    Close();
    m_path = path;
    m_bChanged = false;
    m_nLastCopy = 0;
    if (!open(nullptr))
        return false;
    if (vq_file_exists(path.c_str()) && !readFile(path)) {
        // The names are a cache the server fills again: an unreadable file goes aside, the store starts
        // empty.
        std::string error;
        close();
        if (keepAside(path, &error).empty() || !open(nullptr))
            return false;
    }
    for (const char* statement : kSchema) {
        if (!execute(statement)) {
            close();
            return false;
        }
    }
    std::string forget =
        "delete from userdetail where lastupdate < " + std::to_string(vq_now() - kForgetAfterSeconds) + ";";
    char** table = nullptr;
    int rows = 0;
    if (execute(forget.c_str()) && execute("select changes();", &table, &rows) && rows == 1)
        m_bChanged = std::strcmp(table[1], "0") != 0;
    freeTable(table);
    return true;
}

bool vqUserListDB::readFile(const std::string& path) {
    vqAppDataBase file;
    return file.openPrivateFile(path.c_str(), vqDbJournal::Default, m_vfs) && file.quickCheck() &&
           file.backupTo(*this);
}

void vqUserListDB::Close() {
    if (!isOpen())
        return;
    EndBatch(kAllBatches);
    Flush(true);
    close();
}

void vqUserListDB::SetCacheLifetime(int64_t seconds) {
    if (seconds > 0)
        m_nCacheLifetime = seconds;
}

vqDbStatement* vqUserListDB::GetBatchStatement(int kind) {
    if (!isOpen())
        return nullptr;
    for (const BatchKind& batch : kBatchKinds) {
        if ((kind & batch.kind) == 0)
            continue;
        EndBatch(batch.partner);
        BatchSlot& slot = m_batches[slotOf(batch.kind)];
        // The open batches share the connection's one transaction.
        if (slot.statement == nullptr && (inTransaction() || beginTransaction())) {
            slot.statement = prepare(batch.sql);
            if (slot.statement == nullptr && !anyBatchOpen())
                commitTransaction();
        }
        return slot.statement;
    }
    return nullptr;
}

void vqUserListDB::EndBatch(int mask) {
    for (const BatchKind& batch : kBatchKinds) {
        BatchSlot& slot = m_batches[slotOf(batch.kind)];
        if ((mask & batch.kind) == 0 || slot.statement == nullptr)
            continue;
        clearBindings(slot.statement);
        finalize(slot.statement);
        slot.statement = nullptr;
        if (!anyBatchOpen())
            commitTransaction();
    }
}

bool vqUserListDB::anyBatchOpen() const {
    for (const BatchSlot& slot : m_batches) {
        if (slot.statement != nullptr)
            return true;
    }
    return false;
}

bool vqUserListDB::stepBatch(vqDbStatement* statement) {
    bool done = step(statement) == 1;
    clearBindings(statement);
    reset(statement);
    if (done)
        m_bChanged = true;
    return done;
}

bool vqUserListDB::AddUser(vqDbStatement* statement, vqJson* user) {
    if (statement == nullptr || user == nullptr)
        return true;
    int64_t now = vq_now();
    int64_t lastUpdate = user->getInt64("lastupdate", 0);
    std::string members = arrayText(user, "app_members");
    const char* name = user->getString("uname", "");
    int64_t updateTime = user->getInt64("update_time", 0);
    int uid = user->getInt("uid", 0);
    bindInt(statement, 1, uid);
    bindText(statement, 2, name);
    bindInt64(statement, 3, lastUpdate != 0 ? lastUpdate : now);
    bindInt(statement, 4, user->getInt("auth_type", 0));
    bindInt(statement, 5, user->getInt("exper", 0));
    bindInt(statement, 6, user->getInt("gender", 0));
    bindInt(statement, 7, user->getInt("rank", 0));
    bindInt(statement, 8, user->getInt("user_role", 0));
    bindInt(statement, 9, user->getInt("user_type", 0));
    bindInt64(statement, 10, updateTime);
    bindBlob(statement, 11, members.data(), static_cast<int>(members.size()));
    bindInt(statement, 12, uid);
    bindInt64(statement, 13, updateTime);
    bindInt64(statement, 14, now - m_nCacheLifetime);
    return stepBatch(statement);
}

bool vqUserListDB::AddIdName(vqDbStatement* statement, int id, const char* name) {
    if (statement == nullptr || name == nullptr || *name == '\0')
        return true;
    bindInt(statement, 1, id);
    bindText(statement, 2, name);
    return stepBatch(statement);
}

bool vqUserListDB::AddGroup(vqDbStatement* statement, vqJson* group) {
    if (statement == nullptr || group == nullptr)
        return true;
    int64_t lastUpdate = group->getInt64("lastupdate", 0);
    bindInt(statement, 1, group->getInt("zone_id", 0));
    bindText(statement, 2, group->getString("zone_name", ""));
    bindInt(statement, 3, group->getInt("mode_form", 0));
    bindInt64(statement, 4, lastUpdate != 0 ? lastUpdate : vq_now());
    return stepBatch(statement);
}

// The services' single rows: checked first, then written through the full batches.
bool vqUserListDB::AddUser(vqJson* user) {
    if (user == nullptr || !usableId(user, "uid") ||
        std::strlen(user->getString("uname", "")) > kMaxNameBytes)
        return false;
    vqDbStatement* statement = GetBatchStatement(kFullUser);
    return statement != nullptr && AddUser(statement, user);
}

bool vqUserListDB::AddGroup(vqJson* group) {
    if (group == nullptr || !usableId(group, "zone_id") ||
        std::strlen(group->getString("zone_name", "")) > kMaxNameBytes)
        return false;
    vqDbStatement* statement = GetBatchStatement(kFullGroup);
    return statement != nullptr && AddGroup(statement, group);
}

bool vqUserListDB::GetUser(int userId, vqJson* out) {
    EndBatch(kFullUser | kUserName);
    if (out == nullptr)
        return false;
    out->clear(true);
    out->setInt("uid", userId);
    vqDbStatement* statement = prepare(
        "select name,lastupdate,auth_type,exper,gender,rank,user_role,user_type,updatetime,uservip from "
        "userdetail "
        "where userid = ?;");
    if (statement == nullptr)
        return false;
    bindInt(statement, 1, userId);
    bool found = step(statement) == 2;
    if (found) {
        out->setStdString("uname", columnText(*this, statement, 0));
        out->setInt64("lastupdate", getColumnInt64(statement, 1));
        const char* ints[] = {"auth_type", "exper", "gender", "rank", "user_role", "user_type"};
        for (int i = 0; i < 6; ++i)
            out->setInt(ints[i], getColumnInt(statement, 2 + i));
        out->setInt64("update_time", getColumnInt64(statement, 8));
        std::string members = columnText(*this, statement, 9);
        vqJson parsed;
        if (!members.empty() && parsed.parse(members.c_str()) && parsed.getNodeAt(0) != nullptr) {
            vqJsonNode* array = parsed.getNodeAt(0);
            parsed.clear(false);
            array->setKey("app_members");
            out->putNode(array);
        }
    }
    finalize(statement);
    return found;
}

bool vqUserListDB::GetGroup(int groupId, vqJson* out) {
    EndBatch(kFullGroup | kGroupName);
    if (out == nullptr)
        return false;
    out->clear(true);
    out->setInt("zone_id", groupId);
    vqDbStatement* statement = prepare("select name,modeform,lastupdate from groupdetail where groupid = ?;");
    if (statement == nullptr)
        return false;
    bindInt(statement, 1, groupId);
    bool found = step(statement) == 2;
    if (found) {
        out->setStdString("zone_name", columnText(*this, statement, 0));
        out->setInt("mode_form", getColumnInt(statement, 1));
        out->setInt64("lastupdate", getColumnInt64(statement, 2));
    }
    finalize(statement);
    return found;
}

std::string vqUserListDB::GetNameById(int id, bool isGroup, int64_t* lastUpdate, int64_t* updateTime) {
    if (lastUpdate)
        *lastUpdate = 0;
    if (updateTime)
        *updateTime = 0;
    vqJson row;
    if (!(isGroup ? GetGroup(id, &row) : GetUser(id, &row)))
        return "";
    if (lastUpdate)
        *lastUpdate = row.getInt64("lastupdate", 0);
    if (updateTime && !isGroup)
        *updateTime = row.getInt64("update_time", 0);
    return row.getString(isGroup ? "zone_name" : "uname", "");
}

bool vqUserListDB::GetName(int id, bool isGroup, std::string* name, int64_t* lastUpdate,
                           int64_t* updateTime) {
    vqJson row;
    if (id == 0 || !(isGroup ? GetGroup(id, &row) : GetUser(id, &row)))
        return false;
    if (name)
        *name = row.getString(isGroup ? "zone_name" : "uname", "");
    if (lastUpdate)
        *lastUpdate = row.getInt64("lastupdate", 0);
    if (updateTime)
        *updateTime = isGroup ? 0 : row.getInt64("update_time", 0);
    return true;
}

int64_t vqUserListDB::GetUserUpdateTime(int userId, bool isGroup) {
    vqJson row;
    return !isGroup && GetUser(userId, &row) ? row.getInt64("update_time", 0) : 0;
}

bool vqUserListDB::runDirect(const char* sql, int id, const char* text) {
    vqDbStatement* statement = prepare(sql);
    if (statement == nullptr)
        return false;
    int index = 1;
    if (text != nullptr)
        bindText(statement, index++, text);
    if (id != 0)
        bindInt(statement, index, id);
    bool done = step(statement) == 1;
    finalize(statement);
    // These change the file's content too: without this the change waited for some other one.
    if (done)
        m_bChanged = true;
    return done;
}

bool vqUserListDB::SetUserName(int userId, const char* name) {
    EndBatch(kFullUser | kUserName);
    if (name == nullptr || userId <= 0)
        return false;
    vqJson row;
    if (GetUser(userId, &row))
        return runDirect("update userdetail set name = ? where userid = ?;", userId, name);
    return runDirect("insert into userdetail(name,userid) values(?,?);", userId, name);
}

bool vqUserListDB::ConsumeUserUpdate(int userId) {
    EndBatch(kFullUser | kUserName);
    vqDbStatement* statement = prepare("select userid from userupdatedetail where userid = ?;");
    if (statement == nullptr)
        return false;
    bindInt(statement, 1, userId);
    int rows = 0;
    while (step(statement) == 2)
        ++rows;
    finalize(statement);
    runDirect("delete from userupdatedetail where userid = ?;", userId, nullptr);
    return rows == 1;
}

bool vqUserListDB::DeleteAllGroups() {
    EndBatch(kFullGroup | kGroupName);
    if (!isOpen() || !execute("delete from groupdetail;"))
        return false;
    m_bChanged = true;
    return true;
}

void vqUserListDB::Tick() {
    EndBatch(kAllBatches);
    Flush(false);
}

void vqUserListDB::Flush(bool force) {
    if (!isOpen() || !m_bChanged || m_path.empty())
        return;
    int64_t now = vq_now();
    if (!force && now - m_nLastCopy <= kCopyAfterSeconds)
        return;
    EndBatch(kAllBatches);
    m_nLastCopy = now;
    // A copy that did not reach the file keeps the changes for the next one.
    if (copyTo(m_path))
        m_bChanged = false;
}

// The backup writes the file in one transaction of its own: a copy cut short leaves the previous file.
bool vqUserListDB::copyTo(const std::string& path) {
    vqAppDataBase file;
    return file.openPrivateFile(path.c_str(), vqDbJournal::Default, m_vfs) && backupTo(file);
}
