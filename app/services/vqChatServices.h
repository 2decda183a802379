#pragma once

#include "runtime/vqServiceSlot.h"

// The chat subsystem's service of a login session (its own connection to the IM server). The chat feature
// registers it at start-up; until then no chat service runs.
class vqChatServices {
public:
    static constexpr const char* kServiceName = "vqChatServices";
    virtual ~vqChatServices() = default;

    // Starts the session's chat service on the IM server; false when it did not start.
    virtual bool StartImService(const char* /*host*/, int /*port*/) { return false; }
    // Ends it; nothing it received afterwards reaches the shell.
    virtual void StopImService() {}
    // The unread messages of the chat sessions not deleted on this device since their last message; 0
    // without a service or a session list.
    virtual int GetUnreadChatCount() { return 0; }
    // Opens the chat with the signed-in user's customer-service account; false without one.
    virtual bool OpenServiceChat() { return false; }
};

inline vqChatServices& GetChatServices() {
    return vqServiceSlot<vqChatServices>::get();
}
