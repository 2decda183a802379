#pragma once

#include "app/public/vqChatServices.h"
#include "base/vqJson.h"
#include "runtime/im/CJsonMsg.h"

#include <string>
#include <vector>

namespace vqtest {

// Stands in for the chat service of a session: records where it was started, how often it stopped, the
// service chats, group chats, chat sessions and one-to-one chats opened and the messages sent.
class RecordingChat : public vqChatServices {
public:
    bool StartImService(const char* host, int port) override {
        started.push_back(std::string(host) + ":" + std::to_string(port));
        return starts;
    }
    void StopImService() override { ++stopped; }
    std::string GetCurrentSessionKey() override { return currentSessionKey; }
    bool OpenServiceChat() override {
        ++serviceChats;
        return true;
    }

    // Recorded as "name body".
    bool SendChatMessage(CJsonMsg* message) override {
        std::string body;
        if (message->GetBody())
            message->GetBody()->toString(&body);
        sent.push_back(message->GetName() + " " + body);
        return starts;
    }
    // Recorded as "<user id>: <text>".
    bool SendTextToUser(int userId, const std::string& text) override {
        texts.push_back(std::to_string(userId) + ": " + text);
        return starts;
    }
    bool OpenGroupSession(int zoneId) override {
        groupSessions.push_back(zoneId);
        return true;
    }

    // Recorded as "id replace pops".
    bool OpenChatBySessionId(int sessionId, bool replace, int popCount) override {
        chatSessions.push_back(std::to_string(sessionId) + (replace ? " replace " : " push ") +
                               std::to_string(popCount));
        return true;
    }

    // Opened only while the service runs.
    bool OpenChatWithUser(int userId) override {
        if (starts)
            userChats.push_back(userId);
        return starts;
    }

    std::vector<std::string> started;
    std::vector<std::string> chatSessions;
    std::vector<std::string> sent;
    std::vector<std::string> texts;
    std::vector<int> groupSessions;
    std::vector<int> userChats;
    std::string currentSessionKey;
    bool starts = true;
    int stopped = 0;
    int serviceChats = 0;
};

}  // namespace vqtest
