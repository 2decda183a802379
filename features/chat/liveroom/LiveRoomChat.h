#pragma once

#include "features/chat/liveroom/CentClient.h"
#include "features/chat/liveroom/ChatClient.h"
#include "features/chat/liveroom/LiveRoomRecords.h"

#include <cstdint>

// What a live lesson drives: the central client finds the lesson's chat room, then the chat client carries
// the room's chat. Poll it from the UI thread; every text it hands out is UTF-8. The room tells room
// settings (command 62) from chat messages (51, 60) by the record's command byte alone.
class LiveRoomChat {
public:
    enum StartResult { kStartFailed = 0, kStarted = 1, kAlreadyConnected = 3 };

    void SetServer(uint32_t roomId, const char* centralHost, uint16_t centralPort, uint32_t roomParameter,
                   int32_t classId);
    void SetUser(const char* name, uint32_t userId, uint32_t userKind, uint8_t privileged);
    void SetSchedule(uint32_t begin, uint32_t end, uint32_t value3, uint32_t value4, uint32_t close,
                     uint32_t value6);
    int Start();
    bool Poll(ChatPollRecord* record, int* length);
    bool SendChat(const char* utf8);
    bool IsActive() const { return m_cent.IsActive() || m_chat.IsActive(); }
    bool IsInRoom() const { return m_chat.IsInRoom(); }
    void Stop();

    const CentClient& GetCentClient() const { return m_cent; }
    const ChatClient& GetChatClient() const { return m_chat; }

private:
    CentClient m_cent;
    ChatClient m_chat;
    ChatUserInfo m_user;
    int32_t m_nClassId = 0;
};
