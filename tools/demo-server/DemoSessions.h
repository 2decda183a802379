#pragma once

#include "tools/demo-server/DemoDatabase.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace demo {

// Login sessions, kept in the database so that tests can expire or drop one. A token is 32 random bytes
// in hex; it is valid until its expiry time, and every session route checks it.
class DemoSessions {
public:
    using Clock = std::function<int64_t()>;  // seconds

    DemoSessions(DemoDatabase& db, int64_t lifetimeSeconds, Clock now);

    std::string open(int64_t userId);
    // The user of a live session, else 0.
    int64_t userOf(const std::string& token);
    // Whether the user has a live session at all.
    bool signedIn(int64_t userId);
    // A relogin keeps the token and starts its lifetime again.
    void renew(const std::string& token);
    void close(const std::string& token);
    // Ends every session of the user but the one kept (a password changed or reset; "" keeps none), and
    // tells the listener which tokens ended.
    void closeOthers(int64_t userId, const std::string& kept);
    // Hears of sessions that someone else ended, on the thread that ended them.
    using EndedListener = std::function<void(const std::vector<std::string>& tokens)>;
    void setEndedListener(EndedListener listener);
    // The clock the sessions run on, which the codes and the sign-in throttle share.
    int64_t now() const { return now_(); }

    static std::string NewToken();
    static Clock SystemClock();

private:
    DemoDatabase& db_;
    int64_t lifetime_;
    Clock now_;
    std::mutex listenerLock_;
    EndedListener ended_;
};

}  // namespace demo
