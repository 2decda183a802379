#pragma once

#include "runtime/vqServiceSlot.h"

#include <string>

namespace cocos2d {
class CCScene;
}
class CJsonMsg;
class CVQEvent;
class vqJson;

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
    // Sends a chat message of the signed-in user (its acknowledgement answers the message's callback);
    // false when no chat service runs.
    virtual bool SendChatMessage(CJsonMsg* /*message*/) { return false; }
    // Queues a text message of the signed-in user in the one-to-one chat with that user; false when no
    // chat service runs or the chat cannot be made.
    virtual bool SendTextToUser(int /*userId*/, const std::string& /*text*/) { return false; }
    // Opens the group chat of the zone on the chat tab; false without a chat service.
    virtual bool OpenGroupSession(int /*zoneId*/) { return false; }
    // Makes the chat session of that id (a zone's id for its group chat) current and pushes the chat screen,
    // or replaces the running scene by it after popping popCount scenes; false when no such session exists.
    virtual bool OpenChatBySessionId(int /*sessionId*/, bool /*replace*/, int /*popCount*/) { return false; }
    // Pushes the one-to-one chat with that user; false without a chat service.
    virtual bool OpenChatWithUser(int /*userId*/) { return false; }
    // Makes the zone's group chat current and pushes the list of its muted members (for the zone's
    // managers); false when no screen was pushed.
    virtual bool OpenMutedMembers(int /*zoneId*/) { return false; }
    // The same for the search among the records of the zone's group chat.
    virtual bool OpenGroupChatSearch(int /*zoneId*/) { return false; }
    // Pushes the files of the zone's group chat (the storage page of the personal settings), the current
    // session left as it is; false when no screen was pushed.
    virtual bool OpenGroupChatFiles(int /*zoneId*/) { return false; }
    // The chat tab's root scene (autoreleased, its user data the screen); null without chat screens.
    virtual cocos2d::CCScene* CreateChatHomeScene() { return nullptr; }
    // The session of the conversation on screen (it decides whether an arriving message rings); empty
    // when none is open.
    virtual std::string GetCurrentSessionKey() { return std::string(); }
    // Pushes the forward screen for a shared item {"type","url","title","description","resource"}; false
    // when none was made.
    virtual bool OpenForwardScreen(vqJson* /*share*/) { return false; }
    // The binding to the outside messaging service: its results ({"code"} as first argument; 1000 after
    // the subscription page and the binding, 1001 after unbinding) go to the handler set on this event,
    // which whoever sets it clears before it goes; null without the chat feature.
    virtual CVQEvent* GetWeChatBindingEvent() { return nullptr; }
    // Asks for the subscription page, which opens in the client; false when nothing was asked.
    virtual bool RequestWeChatSubscribePage() { return false; }
    virtual bool RequestWeChatUnbind() { return false; }
    // The subscription page's answer (JSON text), handed back by the page.
    virtual void OnWeChatSubscribeAnswer(const std::string& /*answer*/) {}
};

inline vqChatServices& GetChatServices() {
    return vqServiceSlot<vqChatServices>::get();
}
