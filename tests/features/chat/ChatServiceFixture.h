/*
 * Runs a real chat service against a fake chat server in the same process, with its store in the
 * harness's home folder. Nothing connects until startService, and afterwards the service moves on
 * only when the test steps it. Tests compare two views of a session: the ids in the client's file
 * and those in the server's history.
 */
#pragma once

#include "base/vqJson.h"
#include "features/chat/core/vqIMRecordItemInfo.h"
#include "features/chat/core/vqIMRecordList.h"
#include "features/chat/core/vqIMSessionItemInfo.h"
#include "features/chat/core/vqIMSessionList.h"
#include "features/chat/core/vqImChatDB.h"
#include "features/chat/core/vqImLocalStorage.h"
#include "features/chat/im/vqImClientObject.h"
#include "features/chat/vqImServiceObject.h"
#include "testing/EngineHarness.h"
#include "testing/FakeImServer.h"
#include "testing/RecordingShell.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace chattest {

// The chat service of user 3 against the loopback chat server, stepped by the test.
class ChatServiceFixture : public ::testing::Test {
protected:
    // The 3 is also written out in the store's file name and the token below; change them
    // together.
    static constexpr int kMe = 3;

    ChatServiceFixture() { server.serveChat(); }
    ~ChatServiceFixture() override {
        // A test that stops and releases the service itself must set the pointer to null, or this
        // would release it again.
        if (service != nullptr) {
            service->stop();
            service->release();
        }
    }

    std::string dbPath() { return (harness.home().dataRoot() / "db/chat3.db").string(); }

    void startService() {
        // Overwrites the pointer, so an earlier service must be stopped and released before a
        // second call.
        service = new vqImServiceObject();
        service->setStorePath(dbPath());
        service->setUser(kMe, [](vqImLogin* login) {
            login->token = "token-3";
            return true;
        });
        // Reads the member at each call, so a test moves the client's time by changing seconds.
        service->setClientClock([this] { return seconds; });
        ASSERT_TRUE(service->start("127.0.0.1", server.port()));
        service->client()->setPollWait(10);
    }

    // Steps of the service, each polling for at most 10 ms; the bound is a guard against a fault.
    bool stepUntil(const std::function<bool()>& done, int maxSteps = 500) {
        // The condition is asked before each step, so one that already holds costs no step, and
        // once more after the last. The default 500 steps of 0.02 cover 10 seconds of service
        // time.
        for (int i = 0; i < maxSteps; ++i) {
            if (done())
                return true;
            service->step(0.02f);
        }
        return done();
    }

    // The cb ids the file holds for the session, in (ts, id) order.
    std::vector<std::string> stored(const char* sessionId) {
        vqImChatDB reader(dbPath());
        vqJsonRows rows;
        // A file that cannot be opened counts as holding nothing, so a wait for a stored count
        // simply goes on.
        if (!reader.open())
            return {};
        reader.getRecordPage(sessionId, 100000, 0, &rows);
        std::vector<std::string> ids;
        // The page comes newest first; walking it backwards turns c, b, a into a, b, c.
        for (auto at = rows.rbegin(); at != rows.rend(); ++at)
            ids.push_back((*at)->getString("cb_id", ""));
        return ids;
    }
    std::vector<std::string> serverCbIds(const std::string& sessionId) {
        std::vector<std::string> ids;
        server.withHistory([&](vqtest::FakeChatHistory& history) { ids = history.cbIds(sessionId); });
        return ids;
    }
    void addToServer(const std::string& sessionId, int from, const std::string& text, int to = 0,
                     int zone = 0) {
        // The text goes into the JSON unescaped, so it must hold no quotes or backslashes: hi
        // becomes {"Type":"text","Text":"hi"}.
        server.withHistory([&](vqtest::FakeChatHistory& history) {
            history.add(sessionId, from, R"({"Type":"text","Text":")" + text + "\"}", to, zone);
        });
    }

    vqtest::EngineHarness harness;
    vqtest::FakeImServer server;
    vqtest::RecordingShell shell;
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
    int64_t seconds = 1000;
    vqImServiceObject* service = nullptr;
};

}  // namespace chattest
