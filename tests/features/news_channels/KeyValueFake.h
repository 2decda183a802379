#pragma once

#include "testing/FakeHttpServer.h"
#include "tests/features/news_channels/NewsChannelFixture.h"

#include <atomic>
#include <map>
#include <mutex>
#include <string>

namespace vqtest {

// The key-value store of the platform: values kept between a write and the reads after it.
class KeyValueFake {
public:
    explicit KeyValueFake(FakeHttpServer& server) : m_server(server) {
        server.on("GET", "/ssp/kv/pget.ashx", [this](const RecordedRequest& request) {
            std::lock_guard<std::mutex> lock(m_mutex);
            CannedReply reply =
                jsonReply(R"({"result":0,"value":")" + Escaped(m_values[request.queryValue("key")]) + "\"}");
            reply.holdUntilReleased = holdReads;
            return reply;
        });
        server.on("POST", "/ssp/kv/pset.ashx", [this](const RecordedRequest& request) {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (refuseWrites)
                return jsonReply(R"({"result":-1,"msg":"refused"})");
            m_values[request.queryValue("key")] = request.formValue("value");
            return jsonReply(R"({"result":0})");
        });
    }
    // Its routes answer from this object, so the server stops before it goes: a request still coming in
    // at the end of a test would reach a destroyed store.
    ~KeyValueFake() { m_server.stop(); }
    KeyValueFake(const KeyValueFake&) = delete;
    KeyValueFake& operator=(const KeyValueFake&) = delete;

    void Set(const std::string& key, const std::string& value) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_values[key] = value;
    }
    std::string Get(const std::string& key) {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_values[key];
    }

    std::atomic<bool> holdReads{false};
    std::atomic<bool> refuseWrites{false};

private:
    FakeHttpServer& m_server;
    std::mutex m_mutex;
    std::map<std::string, std::string> m_values;
};

}  // namespace vqtest
