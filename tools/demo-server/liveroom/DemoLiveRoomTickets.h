#pragma once

#include "tools/demo-server/DemoDatabase.h"
#include "tools/demo-server/DemoSessions.h"

#include <cstdint>
#include <optional>
#include <string>

namespace demo {

// Who may enter a live lesson's chat room, and the tickets that say so. A ticket names one session, its user
// and one lesson; it holds only while the session lives and the user may still enter that lesson on air, so
// every use checks both again.
class DemoLiveRoomTickets {
public:
    struct Ticket {
        int32_t cid = 0;
        int64_t userId = 0;
        std::string liveId;
        std::string roomKey;
    };

    DemoLiveRoomTickets(DemoDatabase& db, DemoSessions& sessions) : db_(db), sessions_(sessions) {}

    // The session's ticket for the lesson (the same one again on every ask); none when the user may not
    // enter it.
    std::optional<Ticket> issue(const std::string& token, int64_t userId, const std::string& liveId);
    // The ticket of a lesson's "CID" or of a room key, while it holds.
    std::optional<Ticket> byCid(int64_t cid);
    std::optional<Ticket> byKey(const std::string& roomKey);

    // A lesson on air that its owner, its members (of the lesson or of its series) and, when free, every
    // signed-in user may enter.
    static bool MayEnter(DemoDatabase& db, int64_t userId, const std::string& liveId);
    static bool IsOnAir(DemoDatabase& db, const std::string& liveId);
    // The lesson's owner, who alone may put questions to the room.
    static bool IsHost(DemoDatabase& db, int64_t userId, const std::string& liveId);

private:
    std::optional<Ticket> holding(const DbRows& rows);

    DemoDatabase& db_;
    DemoSessions& sessions_;
};

}  // namespace demo
