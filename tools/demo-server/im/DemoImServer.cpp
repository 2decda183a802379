/*
 * Connects the socket listener to the signed-in users and to the chat service. A connection enters
 * logins_ through login and leaves it through ended; other frames are served only while it is
 * listed there. Both replies from chat_ and its announcements through push go out over these
 * connections. The lock guards logins_ and is released before frames are sent.
 */
#include "tools/demo-server/im/DemoImServer.h"

#include "base/vqClock.h"
#include "base/vqJson.h"

#include <algorithm>
#include <vector>

namespace demo {
namespace {

std::string jsonText(vqJson& json) {
    std::string text;
    json.toString(&text);
    return text;
}

constexpr const char* kSessionEndedText =
    "The password of this account was changed on another device. Please sign in again.";

// The older chat socket's messages name a receiver, not a session; they are acknowledged and not kept.
bool isOlderChatMessage(const ImFrame& frame) {
    if (frame.name != "Chat.Speak")
        return false;
    vqJson body;
    // A body that does not parse is not treated as an older message and goes on to the chat
    // service, which refuses it.
    return body.parse(frame.body.c_str()) && body.findNode("session_id", false) == nullptr;
}

}  // namespace

DemoImServer::DemoImServer(DemoSessions& sessions, DemoDatabase& db)
    : sessions_(sessions),
      chat_(
          db,
          [this](const std::set<int64_t>& users, const std::string& name, const std::string& body) {
              push(users, name, body);
          },
          [] { return vq_now_milliseconds(); }),
      listener_([this](ImListener::Connection& c, const ImFrame& f) { handle(c, f); },
                [this](ImListener::Connection& c) { ended(c); }) {
    // Lets the session store report ended tokens, so that their connections are closed at once and
    // not at their next frame.
    sessions_.setEndedListener([this](const std::vector<std::string>& tokens) { sessionsEnded(tokens); });
}

DemoImServer::~DemoImServer() {
    // The sessions object is borrowed and its listener holds this object's address, so it is
    // removed before the members go.
    sessions_.setEndedListener(nullptr);
}

bool DemoImServer::start(int port, std::string* error) {
    return listener_.start(port, error);
}

void DemoImServer::handle(ImListener::Connection& connection, const ImFrame& frame) {
    if (frame.name == "User.Login") {
        login(connection, frame);
        return;
    }
    int64_t user = 0;
    {
        std::lock_guard<std::mutex> guard(lock_);
        auto login = logins_.find(connection.id());
        if (login == logins_.end()) {
            // Anything but a login from a connection that has not signed in ends the connection.
            connection.close();
            return;
        }
        // The id is copied out so that the lock need not be held while the frame is answered.
        user = login->second.user;
    }
    std::string replyName, replyBody;
    if (frame.name == "Ping") {
        connection.send("PingAckS", "");
    } else if (isOlderChatMessage(frame)) {
        // This branch must stand before chat_.handle, which also answers "Chat.Speak" and would
        // refuse a message without a session id.
        vqJson body;
        body.parse(frame.body.c_str());
        vqJson ack;
        ack.setString("cb_id", body.getString("cb_id", ""));
        ack.setInt("result", 0);
        connection.send("Chat.SpeakAckS", jsonText(ack));
    } else if (chat_.handle(user, frame.name, frame.body, &replyName, &replyBody)) {
        // A command the chat service does not know gets no reply, and the connection stays open.
        connection.send(replyName, replyBody);
    }
}

void DemoImServer::push(const std::set<int64_t>& users, const std::string& name, const std::string& body) {
    // Ids are collected, not connections: one that ends before its turn is no longer found and is
    // skipped. A user signed in on several connections is reached on each.
    std::vector<uint64_t> receivers;
    {
        std::lock_guard<std::mutex> guard(lock_);
        for (const auto& [connection, login] : logins_)
            if (users.count(login.user))
                receivers.push_back(connection);
    }
    // Sent outside the lock: a slow peer holds up only its own frame.
    for (uint64_t id : receivers)
        if (std::shared_ptr<ImListener::Connection> connection = listener_.find(id))
            connection->send(name, body);
}

void DemoImServer::ended(ImListener::Connection& connection) {
    std::lock_guard<std::mutex> guard(lock_);
    logins_.erase(connection.id());
}

int DemoImServer::loginsOf(int64_t user) {
    std::lock_guard<std::mutex> guard(lock_);
    // Counts connections, so a user signed in twice gives 2.
    return static_cast<int>(std::count_if(logins_.begin(), logins_.end(),
                                          [user](const auto& entry) { return entry.second.user == user; }));
}

// Matches by token and not by user, so the account's connections under other tokens stay open.
void DemoImServer::sessionsEnded(const std::vector<std::string>& tokens) {
    std::vector<uint64_t> kicked;
    {
        std::lock_guard<std::mutex> guard(lock_);
        for (const auto& [id, login] : logins_)
            for (const std::string& token : tokens)
                if (login.token == token)
                    kicked.push_back(id);
    }
    vqJson notice;
    notice.setString("desc", kSessionEndedText);
    const std::string body = jsonText(notice);
    for (uint64_t id : kicked) {
        if (std::shared_ptr<ImListener::Connection> connection = listener_.find(id)) {
            // The notice goes before the close, since it could not be sent afterwards.
            connection->send("Net.Close", body);
            connection->close();
        }
    }
}

void DemoImServer::login(ImListener::Connection& connection, const ImFrame& frame) {
    vqJson body;
    body.parse(frame.body.c_str());
    const std::string token = body.getString("token", "");
    const int64_t user = sessions_.userOf(token);
    vqJson answer;
    // A failed login is answered but leaves the connection open and logins_ unchanged, so the
    // client can try again.
    answer.setInt("result", user > 0 ? 0 : kBadToken);
    if (user > 0) {
        answer.setInt64("uid", user);
        std::lock_guard<std::mutex> guard(lock_);
        // Signing in again on the same connection replaces its entry. The token is kept because
        // sessionsEnded looks connections up by it.
        logins_[connection.id()] = Login{user, token};
    }
    connection.send("User.LoginAckS", jsonText(answer));
}

}  // namespace demo
