/*
 * Turns one line of room chat into a command for the room. ParseRoomCommand() picks the kind by
 * substring and leaves the number or the id list after the equals sign to two helpers. Nothing is
 * kept between calls, and a line without a leading back-quote stays kNone.
 */
#include "features/live/vqLiveRoomControl.h"

#include "base/vqJson.h"

#include <cctype>

namespace vqLiveVideoV2 {
namespace {

// More digits than this are not a viewer count.
constexpr size_t kMaxCountDigits = 9;

int32_t CountAfter(const std::string& line, size_t start) {
    size_t end = start;
    while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end])))
        ++end;
    // Nine digits reach at most 999,999,999, which fits int32_t, so neither std::stol nor the cast
    // can overflow.
    if (end == start || end - start > kMaxCountDigits)
        return -1;
    return static_cast<int32_t>(std::stol(line.substr(start, end - start)));
}

std::vector<int32_t> IdsAfter(const std::string& line, size_t start) {
    std::vector<int32_t> ids;
    vqJson list;
    // The parser is given an object, so "[3,5]" becomes {"list":[3,5]} and is read by its key.
    if (list.parse(("{\"list\":" + line.substr(start) + "}").c_str()))
        list.getIntVector("list", &ids);
    return ids;
}

}  // namespace

vqLiveRoomCommand ParseRoomCommand(const std::string& line) {
    vqLiveRoomCommand command;
    if (line.empty() || line[0] != '`')
        return command;
    static constexpr const char kCount[] = "user_count=";
    static constexpr const char kList[] = "user_list=";
    if (size_t at = line.find(kCount); at != std::string::npos) {
        command.kind = vqLiveRoomCommand::kUserCount;
        // sizeof counts the closing zero, hence the 1 taken off to land on the first digit.
        command.count = CountAfter(line, at + sizeof(kCount) - 1);
    } else if (size_t list = line.find(kList); list != std::string::npos) {
        command.kind = vqLiveRoomCommand::kUserList;
        command.ids = IdsAfter(line, list + sizeof(kList) - 1);
    } else if (line.find("pause") != std::string::npos) {
        command.kind = vqLiveRoomCommand::kPause;
    } else if (line.find("continue") != std::string::npos) {
        command.kind = vqLiveRoomCommand::kContinue;
    } else if (line.find("stop") != std::string::npos) {
        command.kind = vqLiveRoomCommand::kStop;
    }
    return command;
}

}  // namespace vqLiveVideoV2
