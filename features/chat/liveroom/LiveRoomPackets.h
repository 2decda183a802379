#pragma once

#include "features/chat/liveroom/LiveRoomRecords.h"
#include "vendor/liveroom/BitStream.h"

#include <cstddef>
#include <string>

// Reading and writing the records both live-room clients exchange. Reads check every length first.
namespace LiveRoomPackets {

vendor::liveroom::BitStream Begin(uint8_t command);
void WriteSchedule(vendor::liveroom::BitStream& out, const LiveSchedule& schedule);
bool ReadSchedule(vendor::liveroom::BitStream& in, LiveSchedule* schedule);
bool ReadRoom(vendor::liveroom::BitStream& in, ChatRoomInfo* room);
// A string as valid UTF-8, cut to maxBytes on a character boundary.
bool ReadText(vendor::liveroom::BitStream& in, size_t maxBytes, std::string* text);
// Copies text (cut on a character boundary) into a zero-terminated field.
void CopyField(const std::string& text, char* field, size_t fieldSize);
// The address of a room record ("the little-endian image gives the octets in order") as dotted text.
std::string DottedAddress(uint32_t address);

}  // namespace LiveRoomPackets
