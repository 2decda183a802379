#pragma once

#include "features/chat/liveroom/LiveRoomRecords.h"
#include "features/chat/liveroom/UdpClient.h"

#include <string>

// The chat room's client: announces the class, logs in, enters the room, then carries chat messages, mute
// notices, room settings and schedule changes.
class ChatClient : public UdpClient {
public:
    enum ChatState { kLoggingIn = 9, kEntering = 10, kInRoom = 11, kSendingSchedule = 13 };
    static constexpr uint32_t kClientVersion = 170306;
    static constexpr int kScheduleSends = 3;

    bool Poll(ChatPollRecord* record, int* length) override;
    bool HandleUserPacket(const vendor::liveroom::Packet& packet, ChatPollRecord* record,
                          int* length) override;

    void SetRoom(const ChatRoomInfo& room) { m_room = room; }
    void SetUser(const ChatUserInfo& user) { m_user = user; }
    void SetClassId(uint32_t classId) { m_nClassId = classId; }
    bool SendChat(const char* utf8);
    // A new schedule from the central server, for the room's server.
    void SendSchedule(const LiveSchedule& schedule);
    bool IsInRoom() const { return m_bInRoom; }
    void LeaveRoom() { m_bInRoom = false; }
    uint32_t GetPermissions() const { return m_nPermissions; }
    uint32_t GetMuteFlags() const { return m_nMuteFlags; }

protected:
    bool OnTimeout(ChatPollRecord* record, int* length) override;
    void OnConnected() override;

private:
    bool OnMessage(vendor::liveroom::BitStream& in, ChatPollRecord* record, int* length);
    bool OnMute(vendor::liveroom::BitStream& in, ChatPollRecord* record, int* length);
    bool OnRoomSetting(vendor::liveroom::BitStream& in, ChatPollRecord* record, int* length);
    bool OnAnswer(uint8_t command, vendor::liveroom::BitStream& in, ChatPollRecord* record, int* length);
    bool OnText(vendor::liveroom::BitStream& in, ChatPollRecord* record, int* length);
    bool Refuse(const char* key);
    void SendPendingSchedule();
    void EnterRoom();

    ChatRoomInfo m_room;
    ChatUserInfo m_user;
    uint32_t m_nClassId = 0;
    uint32_t m_nMuteFlags = 0;
    uint32_t m_nPermissions = 14;
    bool m_bInRoom = false;
    int m_nScheduleSends = 0;
    LiveSchedule m_pendingSchedule;
    std::string m_strSecondText;
};
