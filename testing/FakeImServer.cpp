/*
 * Plays the server end of an IM connection from rules a test sets beforehand. The listener passes
 * each frame to handle(), which files it, picks a reply by frame name and the current switches,
 * sends it, then marks the frame as answered and wakes the waits. In chat mode answerChat() builds
 * the replies from the shared history. One mutex guards the queues, switches, history and frame
 * list, which both the test and the listener's callbacks use; replies go out with it unlocked.
 */
#include "testing/FakeImServer.h"

#include "base/vqJson.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace vqtest {
namespace {

constexpr std::chrono::seconds kGuard(5);

std::string jsonText(vqJson& json) {
    std::string text;
    json.toString(&text);
    return text;
}

}  // namespace

// Both callbacks capture this and touch the other members, so listener_ is declared last in the
// class: it is built after them and destroyed before them. A failed start is reported as a test
// failure, since a constructor has no result to return.
FakeImServer::FakeImServer()
    : listener_([this](demo::ImListener::Connection& c, const demo::ImFrame& f) { handle(c, f); },
                [this](demo::ImListener::Connection& c) { onEnd(c); }) {
    std::string error;
    if (!listener_.start(0, &error))
        ADD_FAILURE() << error;
}

FakeImServer::~FakeImServer() {
    listener_.stop();
}

void FakeImServer::queueLoginResults(std::vector<int> results) {
    std::lock_guard<std::mutex> guard(lock_);
    loginResults_.insert(loginResults_.end(), results.begin(), results.end());
}

// Kept until a User.Login arrives, which uses it up. An empty host means no redirect is waiting.
void FakeImServer::redirectNextLogin(const std::string& host, int port) {
    std::lock_guard<std::mutex> guard(lock_);
    redirectHost_ = host;
    redirectPort_ = port;
}

// When off, chat mode leaves a speak request before touching the history or the queued results, so
// the message is not kept and no result is used up.
void FakeImServer::setAckChats(bool on) {
    std::lock_guard<std::mutex> guard(lock_);
    ackChats_ = on;
}

void FakeImServer::answerPings() {
    std::lock_guard<std::mutex> guard(lock_);
    answersPings_ = true;
}

void FakeImServer::serveChat() {
    std::lock_guard<std::mutex> guard(lock_);
    servesChat_ = true;
    answersPings_ = true;
}

// The change runs with lock_ held, so it must not call this server's locking methods, such as
// frames(): the mutex is not recursive.
void FakeImServer::withHistory(const std::function<void(FakeChatHistory&)>& change) {
    std::lock_guard<std::mutex> guard(lock_);
    change(history_);
}

// Used only in chat mode. With 7 queued, the next speak is answered with result 7 and no msg_id,
// and the one after it with 0.
void FakeImServer::queueSpeakResults(std::vector<int> results) {
    std::lock_guard<std::mutex> guard(lock_);
    speakResults_.insert(speakResults_.end(), results.begin(), results.end());
}

// Counts add up: 1 and then 2 for the same name drop three replies. They are looked at only in
// chat mode, and pings and logins are decided before that point, so they can't be dropped this
// way.
void FakeImServer::dropReplies(const std::string& name, int count) {
    std::lock_guard<std::mutex> guard(lock_);
    dropped_[name] += count;
}

// With no connection yet, the id becomes 0, which also ends an earlier stall.
void FakeImServer::stallConnection() {
    auto connection = listener_.latest();
    std::lock_guard<std::mutex> guard(lock_);
    stalled_ = connection ? connection->id() : 0;
}

bool FakeImServer::answerChat(const demo::ImFrame& frame, std::string* name, std::string* body) {
    vqJson request;
    request.parse(frame.body.c_str());
    vqJson answer;
    answer.setInt("result", 0);
    // A JSON object with one more member whose value is already JSON text.
    auto withMember = [&](const char* key, const std::string& json) {
        // Reopens the object by cutting its closing brace, so {"result":0} becomes
        // {"result":0,"sessions":...}. The comma relies on answer already holding at least one
        // member.
        std::string text = jsonText(answer);
        text.pop_back();
        return text + ",\"" + key + "\":" + json + "}";
    };
    if (frame.name == "Chat.GetSessionList") {
        *name = "Chat.GetSessionListAckS";
        *body = withMember("sessions", history_.sessionsJson());
    } else if (frame.name == "Chat.GetSessionMsgList") {
        *name = "Chat.GetSessionMsgListAckS";
        answer.setString("session_id", request.getString("session_id", ""));
        answer.setString("state", request.getString("state", ""));
        *body = withMember("messages", history_.pageJson(frame.body));
    } else if (frame.name == "Chat.Speak" || frame.name == "Chat.ZoneSpeak") {
        if (!ackChats_)
            return false;
        int result = speakResults_.empty() ? 0 : speakResults_.front();
        if (!speakResults_.empty())
            speakResults_.pop_front();
        answer.setInt("result", result);
        answer.setString("cb_id", request.getString("cb_id", ""));
        answer.setString("session_id", request.getString("session_id", ""));
        // Only an accepted message enters the history, and the id and time it gets there go back
        // in the acknowledgement. This happens before handle() looks at dropped_, so a message
        // whose acknowledgement is dropped has been kept.
        if (result == 0) {
            FakeChatHistory::Message kept = history_.speak(frame.body);
            answer.setInt64("msg_id", kept.id);
            answer.setInt64("ts", kept.ts);
        }
        *name = "Chat.SpeakAckS";
        *body = jsonText(answer);
    } else if (frame.name == "Chat.SetLastRead") {
        answer.setString("session_id", request.getString("session_id", ""));
        *name = "Chat.SetLastReadAckS";
        *body = jsonText(answer);
    } else {
        // Name and body stay empty, which handle() takes as nothing to send.
        return false;
    }
    return true;
}

bool FakeImServer::send(const std::string& name, const std::string& body) {
    auto connection = listener_.latest();
    return connection && connection->send(name, body);
}

bool FakeImServer::sendRaw(const std::string& bytes) {
    auto connection = listener_.latest();
    return connection && connection->sendRaw(bytes);
}

void FakeImServer::closeConnection() {
    if (auto connection = listener_.latest())
        connection->close();
}

// Numbers connections from 1 in the order of their first frame; one that never sends a frame gets
// no number. Call it with lock_ held, as it may append to connectionIds_.
int FakeImServer::connectionNumber(demo::ImListener::Connection& connection) {
    auto found = std::find(connectionIds_.begin(), connectionIds_.end(), connection.id());
    if (found != connectionIds_.end())
        return static_cast<int>(found - connectionIds_.begin()) + 1;
    connectionIds_.push_back(connection.id());
    return static_cast<int>(connectionIds_.size());
}

void FakeImServer::handle(demo::ImListener::Connection& connection, const demo::ImFrame& frame) {
    std::string reply, replyBody;
    size_t filed = 0;
    {
        std::lock_guard<std::mutex> guard(lock_);
        // frames_ and answered_ grow together and never shrink, so this index still names the same
        // frame after the lock has been released and taken again, even if other frames were filed
        // meanwhile.
        filed = frames_.size();
        frames_.push_back(Frame{frame.name, frame.body, connectionNumber(connection)});
        answered_.push_back(false);
        // The order of these branches matters. A stalled connection comes first so that it uses up
        // no login result, redirect or drop, and a redirect comes before the plain login so that
        // the queued results wait for a login that is really decided.
        if (connection.id() == stalled_) {
            // Heard and left unanswered.
        } else if (frame.name == "Ping" && answersPings_) {
            reply = "PingAckS";
        } else if (frame.name == "User.Login" && !redirectHost_.empty()) {
            vqJson where;
            where.setInt("result", 0);
            where.setStdString("host", redirectHost_);
            where.setInt("port", redirectPort_);
            reply = "Discovery.QueryServerAckS";
            replyBody = jsonText(where);
            redirectHost_.clear();
        } else if (frame.name == "User.Login") {
            vqJson answer;
            answer.setInt("result", loginResults_.empty() ? 0 : loginResults_.front());
            if (!loginResults_.empty())
                loginResults_.pop_front();
            reply = "User.LoginAckS";
            replyBody = jsonText(answer);
        } else if (servesChat_) {
            // A dropped reply is lost on the way: what the request did (a kept message) stands.
            answerChat(frame, &reply, &replyBody);
            // The subscript adds a zero entry for a name not seen before, which drops nothing. A
            // frame without an answer still uses up one drop of its name.
            if (dropped_[frame.name] > 0) {
                --dropped_[frame.name];
                reply.clear();
            }
        } else if (frame.name == "Chat.Speak" && ackChats_) {
            vqJson body;
            body.parse(frame.body.c_str());
            vqJson ack;
            ack.setString("cb_id", body.getString("cb_id", ""));
            ack.setInt("result", 0);
            reply = "Chat.SpeakAckS";
            replyBody = jsonText(ack);
        }
    }
    if (!reply.empty())
        connection.send(reply, replyBody);
    {
        std::lock_guard<std::mutex> guard(lock_);
        // Set for unanswered and stalled frames too, so a test can wait for a frame that is meant
        // to get no reply.
        answered_[filed] = true;
    }
    changed_.notify_all();
}

void FakeImServer::onEnd(demo::ImListener::Connection&) {
    {
        std::lock_guard<std::mutex> guard(lock_);
        ++ended_;
    }
    changed_.notify_all();
}

// The condition runs under lock_ each time the wait wakes, on a copy that leaves out frames whose
// reply is still being sent. It must judge by the list it is given, since calling frames() from it
// would lock the mutex twice.
bool FakeImServer::waitFor(const std::function<bool(const std::vector<Frame>&)>& condition) {
    std::unique_lock<std::mutex> lock(lock_);
    return changed_.wait_for(lock, kGuard, [&] {
        std::vector<Frame> out;
        for (size_t i = 0; i < frames_.size(); ++i) {
            if (answered_[i])
                out.push_back(frames_[i]);
        }
        return condition(out);
    });
}

bool FakeImServer::waitForFrames(const std::string& name, size_t count) {
    return waitFor([&](const std::vector<Frame>& frames) {
        return static_cast<size_t>(std::count_if(frames.begin(), frames.end(),
                                                 [&](const Frame& f) { return f.name == name; })) >= count;
    });
}

bool FakeImServer::waitForEnded(int count) {
    std::unique_lock<std::mutex> lock(lock_);
    return changed_.wait_for(lock, kGuard, [&] { return ended_ >= count; });
}

std::vector<FakeImServer::Frame> FakeImServer::frames() {
    std::lock_guard<std::mutex> guard(lock_);
    return frames_;
}

// Filters the copy that frames() returns, so the lock is not held here and frames not yet marked
// as answered are included.
std::vector<FakeImServer::Frame> FakeImServer::framesNamed(const std::string& name) {
    std::vector<Frame> named;
    for (const Frame& frame : frames()) {
        if (frame.name == name)
            named.push_back(frame);
    }
    return named;
}

}  // namespace vqtest
