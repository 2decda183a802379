/*
 * Issues random tokens and keeps each one as a database row with its user and expiry. Lookups
 * compare that expiry with the injected clock, so a session dies by the clock alone and its row
 * may outlast it. The mutex guards the listener only, not the database calls.
 */
#include "tools/demo-server/DemoSessions.h"

#include <sys/random.h>

#include <chrono>
#include <cstdio>
#include <utility>

namespace demo {

DemoSessions::DemoSessions(DemoDatabase& db, int64_t lifetimeSeconds, Clock now)
    : db_(db), lifetime_(lifetimeSeconds), now_(std::move(now)) {}

std::string DemoSessions::NewToken() {
    unsigned char bytes[32];
    size_t filled = 0;
    while (filled < sizeof(bytes)) {
        // getrandom may hand over fewer bytes than asked, or -1 when a signal interrupts it, so
        // the loop goes on from what is already filled.
        ssize_t got = ::getrandom(bytes + filled, sizeof(bytes) - filled, 0);
        if (got > 0)
            filled += static_cast<size_t>(got);
    }
    std::string token;
    char hex[3];
    for (unsigned char byte : bytes) {
        std::snprintf(hex, sizeof(hex), "%02x", byte);
        token += hex;
    }
    return token;
}

DemoSessions::Clock DemoSessions::SystemClock() {
    return [] {
        return static_cast<int64_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                        std::chrono::system_clock::now().time_since_epoch())
                                        .count());
    };
}

std::string DemoSessions::open(int64_t userId) {
    std::string token = NewToken();
    db_.run("INSERT INTO sessions(token, user_id, expires) VALUES(?, ?, ?)",
            {token, userId, now_() + lifetime_});
    return token;
}

int64_t DemoSessions::userOf(const std::string& token) {
    if (token.empty())
        return 0;
    // No matching row falls back to "0", so unknown and expired tokens look alike. The expiry
    // second itself no longer counts as live.
    return DemoDatabase::toInt(
        db_.selectOne("SELECT user_id FROM sessions WHERE token = ? AND expires > ?", {token, now_()}, "0"));
}

bool DemoSessions::signedIn(int64_t userId) {
    return userId != 0 && !db_.selectOne("SELECT 1 FROM sessions WHERE user_id = ? AND expires > ? LIMIT 1",
                                         {userId, now_()})
                               .empty();
}

void DemoSessions::renew(const std::string& token) {
    // A token without a row stays without one: the update then matches nothing.
    db_.run("UPDATE sessions SET expires = ? WHERE token = ?", {now_() + lifetime_, token});
}

void DemoSessions::close(const std::string& token) {
    db_.run("DELETE FROM sessions WHERE token = ?", {token});
}

void DemoSessions::closeOthers(int64_t userId, const std::string& kept) {
    // The tokens are read before the delete, since afterwards nothing could name them to the
    // listener.
    std::vector<std::string> ended;
    for (const DbRow& row :
         db_.select("SELECT token FROM sessions WHERE user_id = ? AND token != ?", {userId, kept}))
        ended.push_back(row[0]);
    db_.run("DELETE FROM sessions WHERE user_id = ? AND token != ?", {userId, kept});
    // The listener runs under this lock, so it must not call setEndedListener, which would
    // deadlock.
    std::lock_guard<std::mutex> guard(listenerLock_);
    if (ended_ && !ended.empty())
        ended_(ended);
}

void DemoSessions::setEndedListener(EndedListener listener) {
    std::lock_guard<std::mutex> guard(listenerLock_);
    ended_ = std::move(listener);
}

}  // namespace demo
