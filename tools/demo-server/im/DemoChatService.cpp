/*
 * Answers the chat commands from the "chats" and "chat_reads" tables and announces new messages.
 * DemoChatService::handle chooses the method by command name. Reading a page, speaking and setting
 * the read mark first pass mayUse, while sessionList builds the same membership rule into its
 * query through kZonesOfUser. A message is stored in a transaction, and the acknowledgement and
 * announcements follow after it, made from the stored row.
 */
#include "tools/demo-server/im/DemoChatService.h"

#include "base/vqJson.h"
#include "tools/demo-server/DemoZoneIds.h"

#include <algorithm>
#include <cctype>

namespace demo {
namespace {

std::string jsonText(vqJson& json) {
    std::string text;
    json.toString(&text);
    return text;
}

// A reply object with one more member whose value is JSON text already.
std::string withMember(vqJson& reply, const char* key, const std::string& json) {
    std::string text = jsonText(reply);
    // Cuts the closing brace to append the member: {"result":0} with key "sessions" and value []
    // becomes {"result":0,"sessions":[]}. The reply must already hold a member, or the comma would
    // follow the opening brace. Neither key nor value is escaped here.
    text.pop_back();
    return text + ",\"" + key + "\":" + json + "}";
}

// "a-b" of two user ids, or "z" of a zone: the ids, else false.
bool parseSession(const std::string& id, int64_t* a, int64_t* b, int64_t* zone) {
    if (id.empty() || id.size() > 64)
        return false;
    size_t dash = id.find('-');
    auto digits = [](const std::string& text) {
        // At most 11 digits, so std::stoll cannot run out of range and throw.
        return !text.empty() && text.size() < 12 && std::all_of(text.begin(), text.end(), ::isdigit);
    };
    if (dash == std::string::npos) {
        // On this path a and b are not written, which is why the callers start them at 0.
        if (!digits(id))
            return false;
        *zone = std::stoll(id);
        return true;
    }
    std::string first = id.substr(0, dash);
    std::string second = id.substr(dash + 1);
    // A second dash lands in the second part and fails the digit test, so "1-2-3" is refused.
    if (!digits(first) || !digits(second))
        return false;
    *a = std::stoll(first);
    *b = std::stoll(second);
    *zone = 0;
    // The smaller id must come first: "3-12" is accepted, while "12-3" and "3-3" are refused.
    return *a < *b;
}

// The zones whose chats a user is in: a pupil's class, a teacher's taught classes, a parent's children's
// classes and their parents' groups. Each "?" is the user.
const std::string kZonesOfUser =
    "SELECT class_id FROM users WHERE id = ? AND class_id > 0 UNION SELECT class_id FROM teaching WHERE "
    "teacher_id = ? UNION SELECT u.class_id + g.base FROM parents p JOIN users u ON u.id = p.child_id "
    "JOIN (SELECT 0 AS base UNION SELECT " +
    std::to_string(kParentsGroupBase) + ") g WHERE p.parent_id = ? AND u.class_id > 0";

// The indexes follow the column list in messagePage; a change to one needs the same change in the
// other.
std::string messageJson(const DbRow& row) {
    vqJson message;
    message.setInt64("id", DemoDatabase::toInt(row[0]));
    message.setInt64("zone_id", DemoDatabase::toInt(row[1]));
    message.setInt64("from", DemoDatabase::toInt(row[2]));
    message.setInt64("to", DemoDatabase::toInt(row[3]));
    message.setInt64("ts", DemoDatabase::toInt(row[4]));
    message.setStdString("session_id", row[5]);
    message.setStdString("cb_id", row[6]);
    message.setStdString("body", row[7]);
    return jsonText(message);
}

}  // namespace

// The mutes use the same database object, so their writes fall inside the transaction that speak
// opens.
DemoChatService::DemoChatService(DemoDatabase& db, Pusher push, Clock nowMs)
    : db_(db), mutes_(db), push_(std::move(push)), nowMs_(std::move(nowMs)) {}

bool DemoChatService::mayUse(int64_t user, const std::string& sessionId) {
    int64_t a = 0, b = 0, zone = 0;
    if (!parseSession(sessionId, &a, &b, &zone))
        return false;
    if (zone == 0)
        return user == a || user == b;
    // A union takes its column names from its first SELECT, so class_id here also covers the
    // parents' group ids. The user is bound three times, once for each "?" in kZonesOfUser.
    std::string sql = "SELECT COUNT(*) FROM (" + kZonesOfUser + ") WHERE class_id = ?";
    return db_.selectOne(sql.c_str(), {user, user, user, zone}, "0") != "0";
}

std::set<int64_t> DemoChatService::membersOf(const std::string& sessionId) {
    int64_t a = 0, b = 0, zone = 0;
    std::set<int64_t> members;
    if (!parseSession(sessionId, &a, &b, &zone))
        return members;
    if (zone == 0)
        return {a, b};
    // A class's chat holds its pupils, its teachers and its pupils' parents; a parents' group its parents.
    const char* sql =
        zone > kParentsGroupBase
            ? "SELECT p.parent_id FROM parents p JOIN users u ON u.id = p.child_id WHERE u.class_id = ?"
            : "SELECT id FROM users WHERE class_id = ?1 UNION SELECT teacher_id FROM teaching WHERE "
              "class_id = ?1 UNION SELECT p.parent_id FROM parents p JOIN users u ON u.id = p.child_id "
              "WHERE u.class_id = ?1";
    // The base is taken off to get the class: zone 7000012 is the parents' group of class 12. The
    // class query names its single value ?1 three times, so one argument serves both queries.
    for (const DbRow& row : db_.select(sql, {zone > kParentsGroupBase ? zone - kParentsGroupBase : zone}))
        members.insert(DemoDatabase::toInt(row[0]));
    return members;
}

bool DemoChatService::handle(int64_t user, const std::string& command, const std::string& body,
                             std::string* replyName, std::string* replyBody) {
    vqJson request;
    request.parse(body.c_str());
    if (command == "Chat.GetSessionList") {
        *replyName = "Chat.GetSessionListAckS";
        *replyBody = sessionList(user, request.getInt64("last_ts", 0));
    } else if (command == "Chat.GetSessionMsgList") {
        *replyName = "Chat.GetSessionMsgListAckS";
        *replyBody = messagePage(user, body);
    } else if (command == "Chat.Speak" || command == "Chat.ZoneSpeak") {
        *replyName = "Chat.SpeakAckS";
        *replyBody = speak(user, body);
    } else if (command == "Chat.SetLastRead") {
        *replyName = "Chat.SetLastReadAckS";
        *replyBody = setLastRead(user, body);
    } else {
        // The reply strings are left untouched, so the caller must not send them.
        return false;
    }
    return true;
}

std::string DemoChatService::sessionList(int64_t user, int64_t lastTs) {
    // The user is bound six times: once for the read mark, twice for sender and receiver, and
    // three times inside kZonesOfUser. The lastTs test is in HAVING, so it drops whole sessions
    // with nothing newer and does not cut messages out of the maxima. A session without a read
    // mark is still listed, with last_read 0.
    std::string sql = std::string(
                          "SELECT c.session_id, MAX(c.id), MAX(c.ts), COALESCE(r.last_read, 0) FROM chats c "
                          "LEFT JOIN chat_reads r ON r.user_id = ? AND r.session_id = c.session_id "
                          "WHERE (c.zone_id = 0 AND (c.from_id = ? OR c.to_id = ?)) OR c.zone_id IN (") +
                      kZonesOfUser +
                      ") GROUP BY c.session_id HAVING MAX(c.ts) > ? ORDER BY MAX(c.ts) DESC LIMIT ?";
    std::string sessions = "[";
    for (const DbRow& row :
         db_.select(sql.c_str(), {user, user, user, user, user, user, lastTs, int64_t{kMaxSessions}})) {
        vqJson session;
        session.setStdString("session_id", row[0]);
        session.setInt64("last_id", DemoDatabase::toInt(row[1]));
        session.setInt64("last_ts", DemoDatabase::toInt(row[2]));
        session.setInt64("last_read", DemoDatabase::toInt(row[3]));
        // The text starts as "[", so a size above 1 means an entry is already there and a comma is
        // due.
        sessions += (sessions.size() > 1 ? "," : "") + jsonText(session);
    }
    vqJson reply;
    reply.setInt("result", 0);
    return withMember(reply, "sessions", sessions + "]");
}

std::string DemoChatService::messagePage(int64_t user, const std::string& requestText) {
    vqJson request;
    request.parse(requestText.c_str());
    std::string sessionId = request.getString("session_id", "");
    vqJson reply;
    reply.setStdString("session_id", sessionId);
    reply.setString("state", request.getString("state", ""));
    // Checked before the messages are queried. The session id and state are already in the reply,
    // so a refusal carries them too.
    if (!mayUse(user, sessionId)) {
        reply.setInt("result", kNotAMember);
        return jsonText(reply);
    }
    reply.setInt("result", 0);
    // With ids 1 to 50, offset 30 and top 10, direction 1 gives 31 up to 40, direction 0 gives the
    // newest, 50 down to 41, and another value gives 29 down to 20. Offset 0 also gives the newest
    // unless direction is 1. Only direction 1 answers in ascending order, so the order tells which
    // way a page was read.
    int64_t offset = request.getInt64("offset", 0);
    int direction = request.getInt("direction", 0);
    // The page size is forced into range and not refused: 0 becomes 1 and 500 becomes 100.
    int64_t top = std::clamp<int64_t>(request.getInt("top", 20), 1, kMaxPage);
    const char* columns = "SELECT id, zone_id, from_id, to_id, ts, session_id, cb_id, body FROM chats ";
    DbRows rows;
    if (direction == 1)
        rows =
            db_.select((std::string(columns) + "WHERE session_id = ? AND id > ? ORDER BY id LIMIT ?").c_str(),
                       {sessionId, offset, top});
    else if (direction == 0 || offset == 0)
        rows = db_.select((std::string(columns) + "WHERE session_id = ? ORDER BY id DESC LIMIT ?").c_str(),
                          {sessionId, top});
    else
        rows = db_.select(
            (std::string(columns) + "WHERE session_id = ? AND id < ? ORDER BY id DESC LIMIT ?").c_str(),
            {sessionId, offset, top});
    std::string messages = "[";
    for (const DbRow& row : rows)
        messages += (messages.size() > 1 ? "," : "") + messageJson(row);
    return withMember(reply, "messages", messages + "]");
}

std::string DemoChatService::speak(int64_t user, const std::string& envelopeText) {
    vqJson envelope;
    envelope.parse(envelopeText.c_str());
    std::string sessionId = envelope.getString("session_id", "");
    std::string cbId = envelope.getString("cb_id", "");
    int64_t zone = envelope.getInt64("zone_id", 0);
    int64_t to = envelope.getInt64("to", 0);
    vqJson ack;
    ack.setStdString("cb_id", cbId);
    ack.setStdString("session_id", sessionId);
    int64_t a = 0, b = 0, sessionZone = 0;
    // The envelope must agree with its session id. User 12 writing to 3 needs session "3-12" and
    // zone_id 0; in a group session zone_id must equal the session's zone.
    bool fits = parseSession(sessionId, &a, &b, &sessionZone) &&
                (sessionZone != 0 ? zone == sessionZone
                                  : zone == 0 && std::min(user, to) == a && std::max(user, to) == b);
    // The cb id is required because it is what recognises a repeated message; the sender named in
    // the envelope must be the signed-in user.
    if (!fits || cbId.empty() || cbId.size() > 64 || envelope.getInt64("from", 0) != user ||
        !mayUse(user, sessionId)) {
        ack.setInt("result", kSpeakRefused);
        return jsonText(ack);
    }
    const std::string body = envelope.getString("body", "");
    // Both are set inside the transaction's function and read after it, to tell a new message from
    // a repeated or refused one.
    bool isNew = false;
    bool refused = false;
    // Looking for the cb id and inserting happen in one transaction. A repeated message skips the
    // block, so its mute command is not carried out a second time.
    db_.transaction([&] {
        if (db_.selectOne("SELECT COUNT(*) FROM chats WHERE session_id = ? AND cb_id = ?", {sessionId, cbId},
                          "0") == "0") {
            // Taken here, where no other sender's insert comes between, and never below the session's
            // newest: a later id never has an earlier time, so every member holds the platform's order.
            const int64_t newest = DemoDatabase::toInt(db_.selectOne(
                "SELECT ts FROM chats WHERE session_id = ? ORDER BY id DESC LIMIT 1", {sessionId}, "0"));
            // If the newest message has 5000 and the clock says 4990, the new one gets 5000.
            const int64_t ts = std::max(nowMs_(), newest);
            // The mute table counts in seconds, hence the division. Only Refused stops the
            // message: an applied command goes on to be stored like ordinary text.
            if (mutes_.apply(user, sessionZone, body, ts / 1000) == DemoChatMutes::Outcome::Refused) {
                refused = true;
                return false;
            }
            // In a group session the receiver is stored as 0, whatever the envelope named.
            isNew = db_.run(
                "INSERT INTO chats(session_id, zone_id, from_id, to_id, ts, cb_id, body) "
                "VALUES(?,?,?,?,?,?,?)",
                {sessionId, zone, user, sessionZone != 0 ? int64_t{0} : to, ts, cbId, body});
            return isNew;
        }
        return true;
    });
    // Read back from the table, so a repeated message is acknowledged with the id and time of the
    // first one.
    DbRows kept =
        db_.select("SELECT id, ts FROM chats WHERE session_id = ? AND cb_id = ?", {sessionId, cbId});
    // No row here means the insert did not take place; the sender gets the same refusal code.
    if (refused || kept.empty()) {
        ack.setInt("result", kSpeakRefused);
        return jsonText(ack);
    }
    ack.setInt("result", 0);
    ack.setInt64("msg_id", DemoDatabase::toInt(kept[0][0]));
    ack.setInt64("ts", DemoDatabase::toInt(kept[0][1]));
    // A repeated message is acknowledged but not announced again, and an empty push_ must not be
    // called.
    if (isNew && push_) {
        std::set<int64_t> others = membersOf(sessionId);
        // The sender is taken out here, as the notice for the others says recv 1 and the sender
        // gets a separate one below.
        others.erase(user);
        vqJson update;
        update.setStdString("session_id", sessionId);
        update.setInt64("msg_id", DemoDatabase::toInt(kept[0][0]));
        update.setInt64("ts", DemoDatabase::toInt(kept[0][1]));
        update.setInt("recv", 1);
        push_(others, "Chat.SessionUpt", jsonText(update));
        // The sender's own clients hear of it as well, as not received: that is how their chat lists and
        // other devices come to show the sent message as the session's newest.
        update.setInt("recv", 0);
        push_({user}, "Chat.SessionUpt", jsonText(update));
    }
    return jsonText(ack);
}

std::string DemoChatService::setLastRead(int64_t user, const std::string& requestText) {
    vqJson request;
    request.parse(requestText.c_str());
    std::string sessionId = request.getString("session_id", "");
    vqJson reply;
    reply.setStdString("session_id", sessionId);
    if (!mayUse(user, sessionId)) {
        reply.setInt("result", kNotAMember);
        return jsonText(reply);
    }
    // This is the mark that sessionList reports as last_read for the same user and session.
    db_.run("INSERT OR REPLACE INTO chat_reads(user_id, session_id, last_read) VALUES(?,?,?)",
            {user, sessionId, request.getInt64("last_read", 0)});
    reply.setInt("result", 0);
    return jsonText(reply);
}

}  // namespace demo
