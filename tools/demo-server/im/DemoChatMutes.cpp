/*
 * Recognises a mute command in a chat message and carries it out on the "muted" table. An ordinary
 * message leaves as NotAMute before a query is made. For a command, the sender's right, the user
 * list and the length are all checked before the first write, so a refused command changes
 * nothing.
 */
#include "tools/demo-server/im/DemoChatMutes.h"

#include "base/vqJson.h"

#include <cstring>
#include <vector>

namespace demo {

DemoChatMutes::Outcome DemoChatMutes::apply(int64_t user, int64_t zone, const std::string& body,
                                            int64_t nowSeconds) {
    vqJson message;
    if (!message.parse(body.c_str()) || std::strcmp(message.getString("Type", ""), "cmd") != 0 ||
        std::strcmp(message.getString("Cmd", ""), "BanUser") != 0)
        return Outcome::NotAMute;
    if (zone == 0 || !teaches(user, zone))
        return Outcome::Refused;
    // The command itself is JSON text inside the string member P1, hence the second parse.
    vqJson command;
    std::vector<int64_t> users;
    if (!command.parse(message.getString("P1", "")) || !command.getInt64Vector("banned_user", &users) ||
        users.empty() || users.size() > kMaxUsers)
        return Outcome::Refused;
    // Counted in seconds, whatever the member's name says: 600 given at 1000 ends the mute at
    // 1600.
    const int64_t seconds = command.getInt64("ban_minutes", 0);
    if (seconds < -1 || seconds > kLongestMute)
        return Outcome::Refused;
    // Users who are not pupils of the class are passed over without an error, so the outcome can
    // be Applied with no row changed.
    for (int64_t target : users) {
        if (!isPupilOf(target, zone))
            continue;
        if (seconds == 0)
            db_.run("DELETE FROM muted WHERE zone_id = ? AND user_id = ?", {zone, target});
        else
            db_.run("INSERT OR REPLACE INTO muted(zone_id, user_id, block_time) VALUES(?,?,?)",
                    {zone, target, seconds == -1 ? int64_t{-1} : nowSeconds + seconds});
    }
    return Outcome::Applied;
}

bool DemoChatMutes::teaches(int64_t user, int64_t zone) {
    return db_.selectOne("SELECT COUNT(*) FROM teaching WHERE teacher_id = ? AND class_id = ?", {user, zone},
                         "0") != "0";
}

bool DemoChatMutes::isPupilOf(int64_t user, int64_t zone) {
    return db_.selectOne("SELECT COUNT(*) FROM users WHERE id = ? AND class_id = ? AND role = 1",
                         {user, zone}, "0") != "0";
}

}  // namespace demo
