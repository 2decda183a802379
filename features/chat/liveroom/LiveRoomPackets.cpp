#include "features/chat/liveroom/LiveRoomPackets.h"

#include "features/chat/liveroom/LiveRoomCodePage.h"
#include "vendor/liveroom/MessageIdentifiers.h"

#include <cstdio>
#include <cstring>

namespace LiveRoomPackets {

vendor::liveroom::BitStream Begin(uint8_t command) {
    vendor::liveroom::BitStream out;
    out.writeUInt8(vendor::liveroom::kIdUserPacket);
    out.writeUInt8(command);
    return out;
}

void WriteSchedule(vendor::liveroom::BitStream& out, const LiveSchedule& schedule) {
    for (uint32_t value : {schedule.beginTime, schedule.endTime, schedule.value3, schedule.value4,
                           schedule.closeTime, schedule.value6})
        out.writeUInt32(value);
}

bool ReadSchedule(vendor::liveroom::BitStream& in, LiveSchedule* schedule) {
    LiveSchedule read;
    if (!in.readUInt32(&read.beginTime) || !in.readUInt32(&read.endTime) || !in.readUInt32(&read.value3) ||
        !in.readUInt32(&read.value4) || !in.readUInt32(&read.closeTime) || !in.readUInt32(&read.value6))
        return false;
    *schedule = read;
    return true;
}

bool ReadText(vendor::liveroom::BitStream& in, size_t maxBytes, std::string* text) {
    std::string raw;
    if (!in.readString(&raw))
        return false;
    *text = LiveRoomCutUtf8(LiveRoomValidUtf8(raw), maxBytes);
    return true;
}

void CopyField(const std::string& text, char* field, size_t fieldSize) {
    const std::string cut = LiveRoomCutUtf8(text, fieldSize - 1);
    std::memset(field, 0, fieldSize);
    std::memcpy(field, cut.data(), cut.size());
}

bool ReadRoom(vendor::liveroom::BitStream& in, ChatRoomInfo* room) {
    ChatRoomInfo read;
    std::string name, password;
    if (!ReadText(in, 63, &name) || !ReadText(in, 63, &password) || !in.readUInt32(&read.roomId) ||
        !in.readUInt32(&read.serverAddress) || !in.readUInt16(&read.serverPort) ||
        !in.readUInt32(&read.serverProcessId) || !ReadSchedule(in, &read.schedule) ||
        !in.readUInt32(&read.maxConnections))
        return false;
    CopyField(name, read.roomName, sizeof read.roomName);
    CopyField(password, read.roomPassword, sizeof read.roomPassword);
    *room = read;
    return true;
}

std::string DottedAddress(uint32_t address) {
    char text[20];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", address & 0xFF, (address >> 8) & 0xFF,
                  (address >> 16) & 0xFF, address >> 24);
    return text;
}

}  // namespace LiveRoomPackets
