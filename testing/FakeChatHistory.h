#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vqtest {

// The message history of a small chat server, shared by the fakes that speak for it: sessions of
// messages with server ids and times, pages by "offset", "direction" and "top", and speaking that assigns
// ids and times, once per cb id unless told otherwise.
class FakeChatHistory {
public:
    struct Message {
        int64_t id = 0;
        int64_t ts = 0;
        int zoneId = 0;
        int from = 0;
        int to = 0;
        std::string sessionId;
        std::string cbId;
        std::string body;
    };

    // Appends a message with the next id and a time after the last; returns its id.
    int64_t add(const std::string& sessionId, int from, const std::string& body, int to = 0, int zoneId = 0);
    // A "Chat.Speak"/"Chat.ZoneSpeak" envelope: kept (or found by its cb id), its id and time returned.
    Message speak(const std::string& envelopeJson);
    bool deduplicates = true;

    // The reply's "messages" for a message-list request's JSON: direction 0 the newest, -1 older than the
    // offset, 1 newer than it; at most top, newest first except for direction 1.
    std::string pageJson(const std::string& requestJson) const;
    // The "sessions" of a session-list reply: each session's newest id and time.
    std::string sessionsJson() const;

    const std::vector<Message>& messages(const std::string& sessionId) const;
    // The cb ids of a session in server order.
    std::vector<std::string> cbIds(const std::string& sessionId) const;
    static std::string messageJson(const Message& message);

    int64_t nextId = 1000;
    int64_t nextTs = 1700000000000;

private:
    std::map<std::string, std::vector<Message>> m_sessions;
};

}  // namespace vqtest
