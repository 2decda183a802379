/*
 * Carries one session with the central server from connection to hand-over of the lesson's room. A
 * new connection sends the login, a login status of zero sends the room request, and a room status
 * of zero stores the room, disconnects and raises the flag that TakeGotRoom collects. Incoming
 * packets come to HandleUserPacket, which moves the session on or puts text into the caller's poll
 * record. The schedule is shared by both directions: it goes out with the room request, and the
 * answer overwrites most of it.
 */
#include "features/chat/liveroom/CentClient.h"

#include "features/chat/liveroom/LiveRoomCodePage.h"
#include "features/chat/liveroom/LiveRoomPackets.h"
#include "runtime/vqTextTables.h"

#include <ctime>
#include <utility>

using vendor::liveroom::BitStream;

namespace {

// localtime_r fills the caller's own tm, so no static buffer is shared. Zero is formatted like
// other times, as the epoch in the device's time zone, not as an empty text.
std::string localTime(uint32_t seconds) {
    const time_t at = seconds;
    tm parts{};
    localtime_r(&at, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

}  // namespace

// Stores the values without sending. RequestRoom reads the room id and the parameter after the
// login answer, so they must be set before that. A null host becomes an empty one.
void CentClient::SetLesson(uint32_t roomId, const char* host, uint16_t port, uint32_t roomParameter) {
    m_nRoomId = roomId;
    m_strCentralHost = LiveRoomCutUtf8(host ? host : "", 127);
    m_nCentralPort = port;
    m_nRoomParameter = roomParameter;
}

// Reads and clears the flag in one step: a second call gives false until another room answer
// succeeds.
bool CentClient::TakeGotRoom() {
    return std::exchange(m_bGotRoom, false);
}

bool CentClient::Poll(ChatPollRecord* record, int* length) {
    return ProcessPacket(record, length);
}

// The state is set before the login goes out, and OnTimeout picks its text by it.
void CentClient::OnConnected() {
    UdpClient::OnConnected();
    SetState(kLoggingIn);
    SendLogin(m_user.privileged);
}

// The first byte is read just to get past it; the second is the command. False means a missing
// byte or an unknown command, true that the packet was consumed, even if no text was set.
bool CentClient::HandleUserPacket(const vendor::liveroom::Packet& packet, ChatPollRecord* record,
                                  int* length) {
    BitStream in(packet.data.data(), packet.data.size());
    uint8_t identifier = 0, command = 0, status = 0;
    if (!in.readUInt8(&identifier) || !in.readUInt8(&command))
        return false;
    record->command = command;
    std::string text;
    switch (command) {
        case 129:
            if (!in.readUInt8(&status))
                return false;
            OnLoginAnswer(status, record, length);
            return true;
        case 130:
            ClearTouch();
            if (!in.readUInt8(&status))
                return false;
            if (status)
                SetOutputText(GetMsgString("@lrc_cent_schedule_failed"), record, length);
            else
                LiveRoomPackets::ReadSchedule(in, &m_schedule);
            return true;
        // The stored room is dropped before the status is read, so a refusal here leaves an empty
        // room, while a refused 149 keeps the earlier one. From there both commands share the same
        // path.
        case 150:
            m_room = ChatRoomInfo{};
            [[fallthrough]];
        case 149:
            if (!in.readUInt8(&status))
                return false;
            OnRoomAnswer(in, status, command == 149 ? "@lrc_no_room" : "@lrc_get_room_failed", record,
                         length);
            return true;
        case 151:
            if (!in.readUInt8(&status))
                return false;
            ClearTouch();
            SetOutputText(GetMsgString(status ? "@lrc_admin_fail" : "@lrc_admin_ok"), record, length);
            return true;
        case 152:
            OnRoomList(in, record, length);
            return true;
        case 153:
            if (!in.readUInt8(&status))
                return false;
            // Statuses 0, 1 and 2 have a text; from 3 up the packet is consumed silently.
            if (status <= 2)
                SetOutputText(GetMsgString(status == 0   ? "@lrc_close_room_ok"
                                           : status == 1 ? "@lrc_close_room_fail"
                                                         : "@lrc_room_not_exist"),
                              record, length);
            return true;
        default:
            return false;
    }
}

void CentClient::OnLoginAnswer(uint8_t status, ChatPollRecord* record, int* length) {
    if (status) {
        ClearTouch();
        SetOutputText(GetMsgString("@lrc_login_failed"), record, length);
        return;
    }
    RequestRoom();
}

void CentClient::RequestRoom() {
    BitStream out = LiveRoomPackets::Begin(21);
    out.writeUInt32(m_nRoomId);
    LiveRoomPackets::WriteSchedule(out, m_schedule);
    out.writeUInt32(m_nRoomParameter);
    SetState(kRequestingRoom);
    Send(out);
    Touch();
}

// The room is read into a local first, so a truncated answer returns with m_room, the schedule and
// the connection as they were.
void CentClient::OnRoomAnswer(BitStream& in, uint8_t status, const char* failureKey, ChatPollRecord* record,
                              int* length) {
    if (status) {
        ClearTouch();
        SetOutputText(GetMsgString(failureKey), record, length);
        return;
    }
    ChatRoomInfo room;
    if (!LiveRoomPackets::ReadRoom(in, &room))
        return;
    m_room = room;
    // Copied field by field because value6 must stay as the owner set it; assigning the whole
    // schedule would replace it too.
    m_schedule.beginTime = room.schedule.beginTime;
    m_schedule.endTime = room.schedule.endTime;
    m_schedule.value3 = room.schedule.value3;
    m_schedule.value4 = room.schedule.value4;
    m_schedule.closeTime = room.schedule.closeTime;
    // The room is handed over: this client neither waits nor reconnects any more.
    Disconnect();
    ResetRetries();
    m_bGotRoom = true;
}

void CentClient::OnRoomList(BitStream& in, ChatPollRecord* record, int* length) {
    constexpr size_t kMaxListBytes = 64 * 1024;
    uint32_t count = 0;
    if (!in.readUInt32(&count))
        return;
    std::string list;
    // Counts the entries really added, and the closing line reports this number: a packet that
    // claims 500 rooms but holds 3 ends with 3.
    uint32_t listed = 0;
    // The count is believed only as far as the packet holds entries.
    for (; listed < count && in.bytesLeft() > 0; ++listed) {
        ChatRoomInfo room;
        uint32_t users = 0, cpu = 0, memory = 0, virtualMemory = 0, groups = 0;
        std::string recordTime;
        // An entry cut short ends the list; the complete ones before it are still shown.
        if (!LiveRoomPackets::ReadRoom(in, &room) || !in.readUInt32(&users) || !in.readUInt32(&cpu) ||
            !in.readUInt32(&memory) || !in.readUInt32(&virtualMemory) ||
            !LiveRoomPackets::ReadText(in, 23, &recordTime) || !in.readUInt32(&groups))
            break;
        std::string entry;
        FormatMsgString(&entry, "@lrc_room_status", room.roomName,
                        LiveRoomPackets::DottedAddress(room.serverAddress).c_str(), room.serverPort,
                        room.serverProcessId, room.maxConnections, users, groups, cpu, memory, virtualMemory,
                        localTime(room.schedule.beginTime).c_str(), localTime(room.schedule.endTime).c_str(),
                        localTime(room.schedule.closeTime).c_str(), recordTime.c_str());
        // Keeps 64 bytes free for the closing line: entries stop at 65472 of the 65536 bytes. The
        // final cut still holds the limit if that line is longer.
        if (list.size() + entry.size() > kMaxListBytes - 64)
            break;
        list += entry;
    }
    std::string tail;
    list += FormatMsgString(&tail, "@lrc_rooms_running", listed);
    m_strRoomList = LiveRoomCutUtf8(list, kMaxListBytes);
    // The record gets a bare pointer, so the list is kept in a member; it stays valid until the
    // next list replaces it.
    record->text = m_strRoomList.c_str();
    *length = static_cast<int>(m_strRoomList.size());
}

// The wait for a connection is left to the base class; a timeout in a later state goes to
// RetryAfresh with a text naming the step that got no answer.
bool CentClient::OnTimeout(ChatPollRecord* record, int* length) {
    if (GetState() == kConnecting)
        return UdpClient::OnTimeout(record, length);
    std::string text;
    if (GetState() == kRequestingRoom)
        text = GetMsgString("@lrc_room_timeout");
    else if (GetState() == kLoggingIn)
        text = GetMsgString("@lrc_login_timeout");
    else
        FormatMsgString(&text, "@lrc_cent_timeout", GetState());
    return RetryAfresh(text, record, length);
}
