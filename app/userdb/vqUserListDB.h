#pragma once

#include "app/public/vqUserDatabaseServices.h"
#include "base/vqAppDataBase.h"

#include <cstdint>
#include <string>

// The users-and-groups database under the share folder: the display names the platform gave, with when
// they were stored, so that names survive the session and are asked again only when old. It keeps the
// name rows only; the chat's other tables join it when the chat comes.
class vqUserListDB : public vqAppDataBase, public vqUserDatabaseServices {
public:
    ~vqUserListDB() override;

    bool Open(const std::string& path) override;
    void Close() override;
    bool AddUser(vqJson* user) override;
    bool AddGroup(vqJson* group) override;
    bool GetName(int id, bool isGroup, std::string* name, int64_t* lastUpdate, int64_t* updateTime) override;
    bool ClearGroups() override;

private:
    // A user row carries the profile's own update time; a group row has none.
    bool Store(const char* sql, int id, const std::string& name, const int64_t* updateTime);
};
