#pragma once

#include "tools/demo-server/DemoDatabase.h"
#include "tools/demo-server/im/DemoChatMutes.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>

namespace demo {

// The demo platform's chat: sessions and messages of the seeded school in the "chats" table. A user
// sees the one-to-one sessions they are in and the group sessions of their classes; they speak only as
// themselves into such a session; each cb id is kept once per session. A kept message is announced to the
// session's other members with "Chat.SessionUpt". A mute command is kept only from a teacher of the class.
class DemoChatService {
public:
    using Pusher =
        std::function<void(const std::set<int64_t>& users, const std::string& name, const std::string& body)>;
    using Clock = std::function<int64_t()>;  // milliseconds

    DemoChatService(DemoDatabase& db, Pusher push, Clock nowMs);

    // The answer to a chat command of the signed-in user (name and body); false for a command it does
    // not answer.
    bool handle(int64_t user, const std::string& command, const std::string& body, std::string* replyName,
                std::string* replyBody);

    // The refusal of a session the user is not in.
    static constexpr int kNotAMember = 10403;
    // The refusal of a message sent as someone else or into a session the user is not in.
    static constexpr int kSpeakRefused = 10202;
    static constexpr int kMaxPage = 100;
    static constexpr int kMaxSessions = 10000;

private:
    bool mayUse(int64_t user, const std::string& sessionId);
    std::set<int64_t> membersOf(const std::string& sessionId);
    std::string sessionList(int64_t user, int64_t lastTs);
    std::string messagePage(int64_t user, const std::string& request);
    std::string speak(int64_t user, const std::string& envelope);
    std::string setLastRead(int64_t user, const std::string& request);

    DemoDatabase& db_;
    DemoChatMutes mutes_;
    Pusher push_;
    Clock nowMs_;
};

}  // namespace demo
