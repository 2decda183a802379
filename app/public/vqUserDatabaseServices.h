#pragma once

#include "runtime/vqServiceSlot.h"

#include <cstdint>
#include <string>

class vqJson;

// The user database's services: the users-and-groups database of the chat subsystem, opened by the
// application object at start. The chat subsystem registers them; until then nothing is stored.
class vqUserDatabaseServices {
public:
    static constexpr const char* kServiceName = "vqUserDatabaseServices";
    virtual ~vqUserDatabaseServices() = default;

    virtual bool Open(const std::string& /*path*/) { return false; }
    virtual void Close() {}
    // Stores one user row from a user object of the server ("uid", "uname" and profile fields).
    virtual bool AddUser(vqJson* /*user*/) { return false; }
    // Stores one group row from a zone object of the server ("zone_id", "zone_name", ...).
    virtual bool AddGroup(vqJson* /*group*/) { return false; }
    // A stored user's "uname" or group's "zone_name" with the seconds it was stored ("lastupdate") and,
    // for a user, the profile's own "update_time"; false when the id has no row.
    virtual bool GetName(int /*id*/, bool /*isGroup*/, std::string* /*name*/, int64_t* /*lastUpdate*/,
                         int64_t* /*updateTime*/) {
        return false;
    }
    // Writes a user's new "uname" into the stored row (a rename made here); false when nothing is stored.
    virtual bool SetUserName(int /*userId*/, const std::string& /*name*/) { return false; }
    // True when the user had a row in the table of updated users, which is deleted.
    virtual bool TakeUserUpdateMark(int /*userId*/) { return false; }
    // Writes the tables changed since the last flush.
    virtual void FlushChangedTables() {}
    // The server reports a class upgrade: every stored group row is stale.
    virtual bool ClearGroups() { return false; }
    // How long a stored profile counts as current ("maxcachedelay", seconds).
    virtual void SetCacheLifetime(int64_t /*seconds*/) {}
};

inline vqUserDatabaseServices& GetUserDatabaseServices() {
    return vqServiceSlot<vqUserDatabaseServices>::get();
}
