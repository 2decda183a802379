#pragma once

#include "tools/demo-server/DemoDatabase.h"

#include <cstdint>
#include <string>

namespace demo {

// The mute commands of a class chat ("BanUser" in a message body): only a teacher of the class may give
// them, and they reach only the pupils of that class. The mute end is kept in the "muted" table, which the
// class's member list reports as "block_time".
class DemoChatMutes {
public:
    explicit DemoChatMutes(DemoDatabase& db) : db_(db) {}

    enum class Outcome { NotAMute, Applied, Refused };

    // Applies the message body of a user in a zone's chat when it is a mute command; nowSeconds gives the
    // end of a timed mute. Runs inside the caller's transaction.
    Outcome apply(int64_t user, int64_t zone, const std::string& body, int64_t nowSeconds);

    // More users than this in one command is refused.
    static constexpr size_t kMaxUsers = 500;
    // Longer mutes than this (seconds) are refused; -1 is without end, 0 lifts the mute.
    static constexpr int64_t kLongestMute = 10LL * 365 * 24 * 3600;

private:
    bool teaches(int64_t user, int64_t zone);
    bool isPupilOf(int64_t user, int64_t zone);

    DemoDatabase& db_;
};

}  // namespace demo
