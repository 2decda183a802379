#pragma once

#include "base/vqJson.h"
#include "features/chat/core/vqImLocalStorage.h"
#include "features/chat/im/vqIMCmdInfo.h"
#include "features/chat/vqImServiceObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace chattest {

// The top of a chat item tree for tests of its lower parts: a real store in the test's folder, the
// commands the items send recorded instead of going to a connection, and the listener's calls.
class TestService : public vqImServiceObject {
public:
    explicit TestService(const std::string& dbPath, int me = 3) {
        setUser(me, nullptr);
        storage = new vqImLocalStorage();
        EXPECT_TRUE(storage->open(dbPath));
    }
    ~TestService() override { storage->release(); }

    vqImLocalStorage* getLocalStorage() override { return storage; }
    // Only what the link took is on the wire.
    bool sendCmd(vqIMCmdInfo* cmd) override {
        if (linkUp)
            sent.push_back(std::string(cmd->command()) + " " + cmd->json());
        return linkUp;
    }

    // The sent commands of that name, as their JSON.
    std::vector<std::string> sentOf(const char* command) const {
        std::vector<std::string> found;
        std::string prefix = std::string(command) + " ";
        for (const std::string& line : sent) {
            if (line.compare(0, prefix.size(), prefix) == 0)
                found.push_back(line.substr(prefix.size()));
        }
        return found;
    }

    vqImLocalStorage* storage;
    std::vector<std::string> sent;
    bool linkUp = true;
};

// Stands for a chat screen listening to the service: "session code" per call.
class ServiceListener : public cocos2d::CCObject {
public:
    void onSession(vqIMSessionItemInfo* session, int code, int userValue);
    std::vector<std::string> heard;
    int userValue = 0;
};

}  // namespace chattest
