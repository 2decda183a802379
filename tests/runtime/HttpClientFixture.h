#pragma once

#include "runtime/CVQHttpClient.h"
#include "testing/ScopedAppServices.h"

#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "testing/EngineHarness.h"
#include "testing/FakeHttpServer.h"
#include "testing/ScopedService.h"
#include "testing/RecordingDialogs.h"
#include "testing/FakeApp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace runtime_test {

// Holds chosen requests inside the fake server until the test opens their gate, and logs when each
// request starts and ends there. Waits are bounded so a failing test cannot hang.
class Gates {
public:
    ~Gates() { openAll(); }

    vqtest::ReplyHandler handler(const std::string& name, std::string body = "{\"result\":0}") {
        return [this, name, body](const vqtest::RecordedRequest&) {
            log("start " + name);
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait_for(lock, std::chrono::seconds(10), [&] { return all_ || open_.count(name) > 0; });
            events_.push_back("end " + name);
            vqtest::CannedReply reply;
            reply.contentType = "application/json";
            reply.body = body;
            return reply;
        };
    }
    void open(const std::string& name) {
        std::lock_guard<std::mutex> lock(mutex_);
        open_.insert(name);
        changed_.notify_all();
    }
    void openAll() {
        std::lock_guard<std::mutex> lock(mutex_);
        all_ = true;
        changed_.notify_all();
    }
    std::vector<std::string> events() {
        std::lock_guard<std::mutex> lock(mutex_);
        return events_;
    }

private:
    void log(const std::string& event) {
        std::lock_guard<std::mutex> lock(mutex_);
        events_.push_back(event);
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::set<std::string> open_;
    bool all_ = false;
    std::vector<std::string> events_;
};

// A screen that asked for requests: records each answer it gets, and whether it still exists.
class Requester : public cocos2d::CCObject {
public:
    struct Answer {
        int status;
        bool hasResponse;
        std::string body;
        int result;
        void* userData;
        std::thread::id thread;
        std::string userText;  // the user value read as text, for callers that pass one
    };

    explicit Requester(bool* destroyed = nullptr) : destroyed_(destroyed) {}
    ~Requester() override {
        if (destroyed_)
            *destroyed_ = true;
    }

    void onReply(int status, vqHttpResponse* response, void* userData) {
        Answer answer{status, response != nullptr, "", -1000, userData, std::this_thread::get_id(), ""};
        // The user value may die with the request: copy it while the call lasts.
        if (userDataIsText && userData)
            answer.userText = static_cast<const char*>(userData);
        if (response) {
            answer.body = response->body;
            if (vqJson* json = response->getJson())
                answer.result = json->getInt("result", -1000);
        }
        answers.push_back(answer);
    }

    std::vector<Answer> answers;
    bool userDataIsText = false;

private:
    bool* destroyed_;
};

// A started client against a loopback fake, on a headless engine whose frames the test steps.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override { start(4); }
    void TearDown() override { shutDown(); }

    void start(int workers) {
        client = CVQHttpClient::create();
        client->retain();
        client->Start("127.0.0.1", nullptr, server.port(), workers);
    }
    void shutDown() {
        if (!client)
            return;
        gates.openAll();
        client->CancelRequestsOf(nullptr);
        client->Stop();
        client->WaitForWorkers();
        EXPECT_EQ(client->GetLiveWorkers(), 0);
        client->release();
        client = nullptr;
    }

    bool pumpUntil(const std::function<bool()>& condition) { return harness.stepUntil(condition); }
    // Waits, without stepping frames, until a worker has handed a finished request to the UI thread.
    bool waitForHandOver() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (harness.director().crossThreadQueue().pending() == 0) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::yield();
        }
        return true;
    }
    void replyJson(const std::string& path, const std::string& body) {
        vqtest::CannedReply reply;
        reply.contentType = "application/json";
        reply.body = body;
        server.on("GET", path, reply);
        server.on("POST", path, reply);
    }
    std::vector<std::string> paths() {
        std::vector<std::string> result;
        for (const auto& request : server.requests())
            result.push_back(request.path);
        return result;
    }
    static SEL_HttpResponse onReply() { return httpresponse_selector(Requester::onReply); }

    vqtest::EngineHarness harness;
    // The gates outlive the server, whose handlers use them.
    Gates gates;
    vqtest::FakeHttpServer server;
    vqtest::FakeApp app;
    vqtest::ScopedAppServices appRegistered{&app};
    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{&dialogs};
    Requester requester;
    CVQHttpClient* client = nullptr;
};

}  // namespace runtime_test
