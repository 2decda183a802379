/*
 * Stores chat room tickets as rows of live_chat_tickets and answers who may enter a lesson. issue
 * reuses the session's row for a lesson or inserts a new one, while byCid and byKey look a row up
 * by number or key. Rows that are read back pass through holding, which tests the session and
 * MayEnter before it makes a Ticket. Nothing here deletes a row: a ticket that no longer holds is
 * just not returned.
 */
#include "tools/demo-server/liveroom/DemoLiveRoomTickets.h"

#include <sodium.h>

namespace demo {
namespace {

constexpr int kOnAir = 2;
// holding reads these columns by position, so their order and its indexes must change together.
// The trailing space lets a WHERE clause be appended.
constexpr const char* kTicketColumns =
    "SELECT cid, token, user_id, live_id, room_key FROM live_chat_tickets ";
// The room record carries at most 63 bytes of key.
constexpr size_t kKeyLength = 48;
constexpr int kIssueTries = 8;

}  // namespace

bool DemoLiveRoomTickets::MayEnter(DemoDatabase& db, int64_t userId, const std::string& liveId) {
    const DbRows rows = db.select(
        "SELECT owner, live_price, series_id FROM live_lessons WHERE id = ? AND del = 0 AND live_state = ?",
        {liveId, int64_t{kOnAir}});
    if (userId <= 0 || rows.empty())
        return false;
    if (DemoDatabase::toInt(rows[0][0]) == userId || DemoDatabase::toInt(rows[0][1]) == 0)
        return true;
    // live_members.live_id may hold a lesson's id or a series' id, so one query covers both
    // memberships.
    return !db.selectOne("SELECT 1 FROM live_members WHERE user_id = ? AND live_id IN (?, ?)",
                         {userId, liveId, rows[0][2]})
                .empty();
}

bool DemoLiveRoomTickets::IsOnAir(DemoDatabase& db, const std::string& liveId) {
    return !db.selectOne("SELECT 1 FROM live_lessons WHERE id = ? AND del = 0 AND live_state = ?",
                         {liveId, int64_t{kOnAir}})
                .empty();
}

bool DemoLiveRoomTickets::IsHost(DemoDatabase& db, int64_t userId, const std::string& liveId) {
    // A missing lesson reads as owner 0, which no positive user id equals. Unlike MayEnter, this
    // asks nothing about the lesson being on air.
    return DemoDatabase::toInt(db.selectOne("SELECT owner FROM live_lessons WHERE id = ?", {liveId}, "0")) ==
           userId;
}

std::optional<DemoLiveRoomTickets::Ticket> DemoLiveRoomTickets::issue(const std::string& token,
                                                                      int64_t userId,
                                                                      const std::string& liveId) {
    if (sessions_.userOf(token) != userId || !MayEnter(db_, userId, liveId))
        return std::nullopt;
    if (auto kept = holding(db_.select(
            (std::string(kTicketColumns) + "WHERE token = ? AND live_id = ?").c_str(), {token, liveId})))
        return kept;
    // A failed insert draws a new cid and key. randombytes_uniform gives 0 to 0x7FFFFFFE, so
    // adding 1 keeps 0 out and still fits int32_t.
    for (int tries = 0; tries < kIssueTries; ++tries) {
        // A positive 32-bit number, as the client reads "CID".
        const int64_t cid = int64_t{randombytes_uniform(0x7FFFFFFF)} + 1;
        // byKey turns away other lengths unqueried, so the cut here and its check must share
        // kKeyLength.
        const std::string key = DemoSessions::NewToken().substr(0, kKeyLength);
        if (db_.run(
                "INSERT INTO live_chat_tickets(cid, token, user_id, live_id, room_key) VALUES(?, ?, ?, ?, ?)",
                {cid, token, userId, liveId, key}))
            return Ticket{static_cast<int32_t>(cid), userId, liveId, key};
    }
    return std::nullopt;
}

std::optional<DemoLiveRoomTickets::Ticket> DemoLiveRoomTickets::byCid(int64_t cid) {
    return holding(db_.select((std::string(kTicketColumns) + "WHERE cid = ?").c_str(), {cid}));
}

std::optional<DemoLiveRoomTickets::Ticket> DemoLiveRoomTickets::byKey(const std::string& roomKey) {
    if (roomKey.size() != kKeyLength)
        return std::nullopt;
    return holding(db_.select((std::string(kTicketColumns) + "WHERE room_key = ?").c_str(), {roomKey}));
}

std::optional<DemoLiveRoomTickets::Ticket> DemoLiveRoomTickets::holding(const DbRows& rows) {
    if (rows.empty())
        return std::nullopt;
    const DbRow& row = rows[0];
    const int64_t userId = DemoDatabase::toInt(row[2]);
    if (sessions_.userOf(row[1]) != userId || !MayEnter(db_, userId, row[3]))
        return std::nullopt;
    return Ticket{static_cast<int32_t>(DemoDatabase::toInt(row[0])), userId, row[3], row[4]};
}

}  // namespace demo
