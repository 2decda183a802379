#pragma once

#include "runtime/vqServiceSlot.h"

#include <string>

// The users-and-groups database of the chat subsystem, opened by the application object at start.
class vqUserListServices {
public:
    virtual ~vqUserListServices() = default;

    virtual bool Open(const std::string& /*path*/) { return false; }
    virtual void Close() {}
};

inline vqUserListServices& GetUserListServices() {
    return vqServiceSlot<vqUserListServices>::get();
}
