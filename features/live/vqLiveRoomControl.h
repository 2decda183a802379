#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vqLiveVideoV2 {

// What a server line of the room's chat tells the room. A back-quote line is matched by substring in the
// order "user_count=", "user_list=", "pause", "continue", "stop": a line with both a count and "stop" only
// updates the count.
struct vqLiveRoomCommand {
    enum Kind { kNone, kUserCount, kUserList, kPause, kContinue, kStop };
    Kind kind = kNone;
    // The viewer count of kUserCount; -1 when the number is missing or too long to be one.
    int32_t count = -1;
    // The ids of kUserList (a JSON array after "user_list="); empty when it does not parse.
    std::vector<int32_t> ids;
};

vqLiveRoomCommand ParseRoomCommand(const std::string& line);

}  // namespace vqLiveVideoV2
