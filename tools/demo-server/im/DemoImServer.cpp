#include "tools/demo-server/im/DemoImServer.h"

#include "base/vqJson.h"

namespace demo {
namespace {

std::string jsonText(vqJson& json) {
    std::string text;
    json.toString(&text);
    return text;
}

}  // namespace

DemoImServer::DemoImServer(DemoSessions& sessions)
    : sessions_(sessions),
      listener_([this](ImListener::Connection& c, const ImFrame& f) { handle(c, f); },
                [this](ImListener::Connection& c) { ended(c); }) {}

bool DemoImServer::start(int port, std::string* error) {
    return listener_.start(port, error);
}

void DemoImServer::handle(ImListener::Connection& connection, const ImFrame& frame) {
    if (frame.name == "User.Login") {
        login(connection, frame);
        return;
    }
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (users_.count(connection.id()) == 0) {
            connection.close();
            return;
        }
    }
    if (frame.name == "Ping") {
        connection.send("PingAckS", "");
    } else if (frame.name == "Chat.Speak") {
        vqJson body;
        body.parse(frame.body.c_str());
        vqJson ack;
        ack.setString("cb_id", body.getString("cb_id", ""));
        ack.setInt("result", 0);
        connection.send("Chat.SpeakAckS", jsonText(ack));
    }
}

void DemoImServer::ended(ImListener::Connection& connection) {
    std::lock_guard<std::mutex> guard(lock_);
    users_.erase(connection.id());
}

void DemoImServer::login(ImListener::Connection& connection, const ImFrame& frame) {
    vqJson body;
    body.parse(frame.body.c_str());
    const int64_t user = sessions_.userOf(body.getString("token", ""));
    vqJson answer;
    answer.setInt("result", user > 0 ? 0 : kBadToken);
    if (user > 0) {
        answer.setInt64("uid", user);
        std::lock_guard<std::mutex> guard(lock_);
        users_[connection.id()] = user;
    }
    connection.send("User.LoginAckS", jsonText(answer));
}

}  // namespace demo
