/*
 * Logs a user in to the central server and collects the chat room for a lesson. The owner sets
 * lesson, user and schedule first, because the login and the room request read them when they are
 * sent. It then polls until TakeGotRoom returns true, after which GetRoom and GetSchedule give the
 * result.
 */
#pragma once

#include "features/chat/liveroom/LiveRoomRecords.h"
#include "features/chat/liveroom/UdpClient.h"

#include <string>

// The central server's client: logs in, asks for the lesson's chat room and hands it over.
class CentClient : public UdpClient {
public:
    // Held in the same state value as the base class's states, such as kConnecting, so these
    // numbers must differ from those.
    enum CentState { kLoggingIn = 6, kRequestingRoom = 7 };

    bool Poll(ChatPollRecord* record, int* length) override;
    bool HandleUserPacket(const vendor::liveroom::Packet& packet, ChatPollRecord* record,
                          int* length) override;

    void SetLesson(uint32_t roomId, const char* host, uint16_t port, uint32_t roomParameter);
    void SetUser(const ChatUserInfo& user) { m_user = user; }
    void SetSchedule(const LiveSchedule& schedule) { m_schedule = schedule; }
    const std::string& GetCentralHost() const { return m_strCentralHost; }
    uint16_t GetCentralPort() const { return m_nCentralPort; }
    const ChatRoomInfo& GetRoom() const { return m_room; }
    const LiveSchedule& GetSchedule() const { return m_schedule; }
    // True once after the room has arrived.
    bool TakeGotRoom();

protected:
    bool OnTimeout(ChatPollRecord* record, int* length) override;
    void OnConnected() override;

private:
    void OnLoginAnswer(uint8_t status, ChatPollRecord* record, int* length);
    void OnRoomAnswer(vendor::liveroom::BitStream& in, uint8_t status, const char* failureKey,
                      ChatPollRecord* record, int* length);
    void OnRoomList(vendor::liveroom::BitStream& in, ChatPollRecord* record, int* length);
    void RequestRoom();

    ChatUserInfo m_user;
    ChatRoomInfo m_room;
    uint32_t m_nRoomId = 0;
    std::string m_strCentralHost;
    uint16_t m_nCentralPort = 0;
    uint32_t m_nRoomParameter = 0;
    LiveSchedule m_schedule;
    bool m_bGotRoom = false;
    // Backs the text pointer of the poll record after a room list.
    std::string m_strRoomList;
};
