#pragma once

#include "runtime/vqServiceSlot.h"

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
    // The server reports a class upgrade: every stored group row is stale.
    virtual bool ClearGroups() { return false; }
};

inline vqUserDatabaseServices& GetUserDatabaseServices() {
    return vqServiceSlot<vqUserDatabaseServices>::get();
}
