/*
 * Keeps chat messages in memory, one list per session, and serves them as JSON text. add and speak
 * append with ids and times from counters common to all sessions, so each list runs from oldest to
 * newest, which pageJson and sessionsJson rely on. The methods take no lock themselves.
 */
#include "testing/FakeChatHistory.h"

#include "base/vqJson.h"

#include <algorithm>

namespace vqtest {

int64_t FakeChatHistory::add(const std::string& sessionId, int from, const std::string& body, int to,
                             int zoneId) {
    Message message;
    message.id = nextId++;
    // Advances the clock before using it, while the id is used before it advances: from nextId 7
    // and nextTs 5000 the message gets id 7, ts 6000 and cbId "srv7".
    message.ts = nextTs += 1000;
    message.sessionId = sessionId;
    message.from = from;
    message.to = to;
    message.zoneId = zoneId;
    message.cbId = "srv" + std::to_string(message.id);
    message.body = body;
    m_sessions[sessionId].push_back(message);
    return message.id;
}

// Stores a message as a client sent it, with the id and time given here and not taken from the
// envelope.
FakeChatHistory::Message FakeChatHistory::speak(const std::string& envelopeJson) {
    vqJson envelope;
    envelope.parse(envelopeJson.c_str());
    Message message;
    message.sessionId = envelope.getString("session_id", "");
    message.cbId = envelope.getString("cb_id", "");
    // A cb_id already known in this session returns the stored message with its first id; nothing
    // is added and no id is used up. The same cb_id in another session counts as new. Envelopes
    // without one all carry "", so they match each other.
    if (deduplicates) {
        for (const Message& known : m_sessions[message.sessionId]) {
            if (known.cbId == message.cbId)
                return known;
        }
    }
    message.id = nextId++;
    message.ts = nextTs += 1000;
    message.zoneId = envelope.getInt("zone_id", 0);
    message.from = envelope.getInt("from", 0);
    message.to = envelope.getInt("to", 0);
    message.body = envelope.getString("body", "");
    m_sessions[message.sessionId].push_back(message);
    return message;
}

std::string FakeChatHistory::messageJson(const Message& message) {
    vqJson json;
    json.setInt64("id", message.id);
    json.setInt("zone_id", message.zoneId);
    json.setInt("from", message.from);
    json.setInt("to", message.to);
    json.setInt64("ts", message.ts);
    json.setStdString("session_id", message.sessionId);
    json.setStdString("cb_id", message.cbId);
    json.setStdString("body", message.body);
    std::string text;
    json.toString(&text);
    return text;
}

// Direction 1 pages forward from offset, oldest first; 0 takes the newest and ignores offset;
// other values page back from offset, newest first. With ids 1 to 5 and top 2: direction 1 at
// offset 2 gives 3, 4; direction 0 gives 5, 4; direction 2 at offset 4 gives 3, 2. The message at
// offset itself is left out.
std::string FakeChatHistory::pageJson(const std::string& requestJson) const {
    vqJson request;
    request.parse(requestJson.c_str());
    const std::vector<Message>& all = messages(request.getString("session_id", ""));
    int64_t offset = request.getInt64("offset", 0);
    int direction = request.getInt("direction", 0);
    // A negative top becomes 0 and yields "[]"; cast directly it would be a huge limit.
    size_t top = static_cast<size_t>(std::max(0, request.getInt("top", 20)));
    // Points into the stored list, which nothing changes before the text is built.
    std::vector<const Message*> page;
    if (direction == 1) {
        for (const Message& message : all) {
            if (message.id > offset && page.size() < top)
                page.push_back(&message);
        }
    } else {
        for (auto at = all.rbegin(); at != all.rend() && page.size() < top; ++at) {
            if (direction == 0 || at->id < offset)
                page.push_back(&*at);
        }
    }
    std::string text = "[";
    // A length above 1 means an entry already follows the bracket, so a comma is due.
    for (const Message* message : page)
        text += (text.size() > 1 ? "," : "") + messageJson(*message);
    return text + "]";
}

std::string FakeChatHistory::sessionsJson() const {
    std::string text = "[";
    for (const auto& [id, list] : m_sessions) {
        // back() needs at least one message, so an empty session is left out.
        if (list.empty())
            continue;
        vqJson session;
        session.setStdString("session_id", id);
        session.setInt64("last_id", list.back().id);
        session.setInt64("last_ts", list.back().ts);
        std::string one;
        session.toString(&one);
        text += (text.size() > 1 ? "," : "") + one;
    }
    return text + "]";
}

// Uses find because operator[] would create a session just by asking. The empty list is static, so
// the returned reference stays valid for an unknown session.
const std::vector<FakeChatHistory::Message>& FakeChatHistory::messages(const std::string& sessionId) const {
    static const std::vector<Message> kNone;
    auto found = m_sessions.find(sessionId);
    return found != m_sessions.end() ? found->second : kNone;
}

// Lists them in stored order with repeats kept, so a message stored twice shows up twice.
std::vector<std::string> FakeChatHistory::cbIds(const std::string& sessionId) const {
    std::vector<std::string> ids;
    for (const Message& message : messages(sessionId))
        ids.push_back(message.cbId);
    return ids;
}

}  // namespace vqtest
