#pragma once

#include "app/services/vqChatServices.h"

#include <string>
#include <vector>

namespace vqtest {

// Stands in for the chat service of a session: records where it was started, how often it stopped and the
// service chats opened.
class RecordingChat : public vqChatServices {
public:
    bool StartImService(const char* host, int port) override {
        started.push_back(std::string(host) + ":" + std::to_string(port));
        return starts;
    }
    void StopImService() override { ++stopped; }
    bool OpenServiceChat() override {
        ++serviceChats;
        return true;
    }

    std::vector<std::string> started;
    bool starts = true;
    int stopped = 0;
    int serviceChats = 0;
};

}  // namespace vqtest
