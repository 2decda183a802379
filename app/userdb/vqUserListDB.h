#pragma once

#include "app/public/vqUserDatabaseServices.h"
#include "base/vqAppDataBase.h"

#include <cstdint>
#include <string>

// The display data of the users and groups the client has met (names, a few profile numbers, update
// times), shared by every login of this OS user under share/db/userlist.db. It works on an in-memory copy
// of the file; lists of users or groups are written through four kinds of batch statement, each kept in its
// transaction until the next tick; the copy goes back to the file when it changed and more than 10 s after
// the last copy, and at once on close. A copy that fails keeps the changes for the next one; a file that
// cannot be read is moved aside and the store starts empty.
class vqUserListDB : public vqAppDataBase, public vqUserDatabaseServices {
public:
    // Batch kinds (bits).
    enum Batch { kFullUser = 1, kFullGroup = 2, kUserName = 4, kGroupName = 8, kAllBatches = 15 };
    static constexpr int64_t kCopyAfterSeconds = 10;
    static constexpr int64_t kForgetAfterSeconds = 5184000;
    static constexpr int64_t kDefaultCacheLifetime = 1728000;

    // vfs names a registered SQLite VFS for the file (tests); null for the default one.
    explicit vqUserListDB(const char* vfs = nullptr) : m_vfs(vfs) {}
    ~vqUserListDB() override;

    // The database's services.
    bool Open(const std::string& path) override;
    void Close() override;
    bool AddUser(vqJson* user) override;
    bool AddGroup(vqJson* group) override;
    bool GetName(int id, bool isGroup, std::string* name, int64_t* lastUpdate, int64_t* updateTime) override;
    bool TakeUserUpdateMark(int userId) override { return ConsumeUserUpdate(userId); }
    void FlushChangedTables() override { Tick(); }
    bool ClearGroups() override { return DeleteAllGroups(); }
    bool SetUserName(int userId, const std::string& name) override {
        return SetUserName(userId, name.c_str());
    }
    void SetCacheLifetime(int64_t seconds) override;

    // The store's own operations.
    vqDbStatement* GetBatchStatement(int kind);
    void EndBatch(int mask);
    bool AddUser(vqDbStatement* statement, vqJson* user);
    bool AddIdName(vqDbStatement* statement, int id, const char* name);
    bool AddGroup(vqDbStatement* statement, vqJson* group);
    bool GetUser(int userId, vqJson* out);
    bool GetGroup(int groupId, vqJson* out);
    std::string GetNameById(int id, bool isGroup, int64_t* lastUpdate, int64_t* updateTime);
    int64_t GetUserUpdateTime(int userId, bool isGroup);
    bool SetUserName(int userId, const char* name);
    bool ConsumeUserUpdate(int userId);
    bool DeleteAllGroups();
    void Tick();
    void Flush(bool force);

private:
    struct BatchSlot {
        vqDbStatement* statement = nullptr;
    };
    static int slotOf(int kind);
    bool anyBatchOpen() const;
    bool stepBatch(vqDbStatement* statement);
    bool runDirect(const char* sql, int id, const char* text);
    bool copyTo(const std::string& path);
    bool readFile(const std::string& path);

    const char* m_vfs;
    std::string m_path;
    bool m_bChanged = false;
    int64_t m_nLastCopy = 0;
    int64_t m_nCacheLifetime = kDefaultCacheLifetime;
    BatchSlot m_batches[4];
};
