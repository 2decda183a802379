#pragma once

#include "testing/FakeChatHistory.h"
#include "tools/demo-server/im/ImListener.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace vqtest {

// A loopback IM server for tests, speaking the framing on its own: it records every frame it receives,
// answers each login with the result the test chose (or sends the client on to another server), acknowledges
// chat messages, and lets the test send frames or raw bytes, stall and close the
// connection.
class FakeImServer {
public:
    struct Frame {
        std::string name;
        std::string body;
        int connection;  // 1 for the first accepted connection
    };

    FakeImServer();
    ~FakeImServer();
    FakeImServer(const FakeImServer&) = delete;
    FakeImServer& operator=(const FakeImServer&) = delete;

    int port() const { return listener_.port(); }

    // Login answers in turn; once they are used up every login is accepted.
    void queueLoginResults(std::vector<int> results);
    // The next login is answered with "Discovery.QueryServerAckS" naming this host and port.
    void redirectNextLogin(const std::string& host, int port);
    // Whether "Chat.Speak" is answered with "Chat.SpeakAckS" (on at first).
    void setAckChats(bool on);

    // Answers "Ping" with "PingAckS", as the chat's server does (the notice socket's server does not).
    void answerPings();
    // Makes it a small chat server, answering pings, over its history: session lists, message pages, speaking
    // with ids and times (both speak commands), read times. Change the history only through withHistory.
    void serveChat();
    void withHistory(const std::function<void(FakeChatHistory&)>& change);
    // Results of the next speak acknowledgements in turn (0 once used up); a refusal keeps nothing.
    void queueSpeakResults(std::vector<int> results);
    // The next count requests of that name get no answer (a lost reply; a message is still kept).
    void dropReplies(const std::string& name, int count);
    // The newest connection stays open and hears nothing more: no answer, not even to a ping (a stalled
    // peer or line). Later connections are answered again.
    void stallConnection();

    // To the newest connection.
    bool send(const std::string& name, const std::string& body);
    bool sendRaw(const std::string& bytes);
    void closeConnection();

    // Bounded waits (five seconds): a guard against a fault, never a timing. They see a frame only once
    // its answer is out, so that what the test sends next follows the answer on the wire.
    bool waitFor(const std::function<bool(const std::vector<Frame>&)>& condition);
    bool waitForFrames(const std::string& name, size_t count);
    // Until that many connections have ended.
    bool waitForEnded(int count);

    // Every frame received, answered or not (the client may hear an answer before it is filed as out).
    std::vector<Frame> frames();
    std::vector<Frame> framesNamed(const std::string& name);
    int accepted() { return listener_.accepted(); }

private:
    void handle(demo::ImListener::Connection& connection, const demo::ImFrame& frame);
    // The chat server's answer to a frame; false when it has none. Called under lock_.
    bool answerChat(const demo::ImFrame& frame, std::string* name, std::string* body);
    void onEnd(demo::ImListener::Connection& connection);
    int connectionNumber(demo::ImListener::Connection& connection);

    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<Frame> frames_;
    std::vector<bool> answered_;  // by frame
    std::vector<uint64_t> connectionIds_;
    std::deque<int> loginResults_;
    std::string redirectHost_;
    int redirectPort_ = 0;
    bool ackChats_ = true;
    bool servesChat_ = false;
    bool answersPings_ = false;
    FakeChatHistory history_;
    std::deque<int> speakResults_;
    std::map<std::string, int> dropped_;
    uint64_t stalled_ = 0;  // the id of the connection that hears nothing, 0 for none
    int ended_ = 0;
    demo::ImListener listener_;
};

}  // namespace vqtest
