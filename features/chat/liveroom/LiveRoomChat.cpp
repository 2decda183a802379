#include "features/chat/liveroom/LiveRoomChat.h"

#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"
#include "features/chat/liveroom/LiveRoomPackets.h"

#include <cstring>

void LiveRoomChat::SetServer(uint32_t roomId, const char* centralHost, uint16_t centralPort,
                             uint32_t roomParameter, int32_t classId) {
    m_cent.SetLesson(roomId, centralHost, centralPort, roomParameter);
    m_nClassId = classId;
}

void LiveRoomChat::SetUser(const char* name, uint32_t userId, uint32_t userKind, uint8_t privileged) {
    m_user = ChatUserInfo{};
    m_user.userId = userId;
    m_user.userKind = userKind;
    m_user.privileged = privileged;
    LiveRoomPackets::CopyField(name ? name : "", m_user.name, sizeof m_user.name);
    m_cent.SetUser(m_user);
    m_chat.SetUser(m_user);
}

void LiveRoomChat::SetSchedule(uint32_t begin, uint32_t end, uint32_t value3, uint32_t value4, uint32_t close,
                               uint32_t value6) {
    m_cent.SetSchedule(LiveSchedule{begin, end, value3, value4, close, value6});
}

int LiveRoomChat::Start() {
    // The password the central server expects is a setting; it never reaches a log.
    vqJson* settings = vqApp::GetShareSettings();
    const char* password = settings ? settings->getString("liveroom.central.password", "") : "";
    if (!m_cent.SetServer(m_cent.GetCentralHost().c_str(), m_cent.GetCentralPort(), password))
        return kAlreadyConnected;
    return m_cent.Connect(false) ? kStarted : kStartFailed;
}

bool LiveRoomChat::Poll(ChatPollRecord* record, int* length) {
    *record = ChatPollRecord{};
    *length = 0;
    m_cent.Poll(record, length);
    if (m_cent.TakeGotRoom()) {
        const ChatRoomInfo& room = m_cent.GetRoom();
        if (room.IsFilled()) {
            m_chat.SetRoom(room);
            m_chat.SetServer(LiveRoomPackets::DottedAddress(room.serverAddress).c_str(), room.serverPort,
                             room.roomPassword);
            m_chat.SetClassId(static_cast<uint32_t>(m_nClassId));
            return m_chat.Connect(false);
        }
    }
    if (*length != 0)
        return true;
    if (record->command == 130) {
        m_chat.SendSchedule(m_cent.GetSchedule());
        return true;
    }
    m_chat.Poll(record, length);
    return true;
}

bool LiveRoomChat::SendChat(const char* utf8) {
    return m_chat.SendChat(utf8);
}

void LiveRoomChat::Stop() {
    m_cent.Disconnect();
    m_chat.Disconnect();
    // No later poll or send reconnects before the next start.
    m_chat.LeaveRoom();
}
