#pragma once

#include "features/chat/public/vqLiveRoomClient.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vqLiveVideoV2 {

// Where a lesson's chat room is and when it opens, as its record names them.
struct vqLiveChatPlace {
    int32_t cid = 0;
    std::string ip;
    int32_t port = 0;
    int32_t limit = 0;
    vqLiveRoomClient::Times times;
};

// The room's chat connection for the signed-in user, shared by both designs' rooms; null when the lesson
// names no chat server, or (after telling the user) when the connection cannot start.
std::unique_ptr<vqLiveRoomClient> ConnectLiveRoomChat(const vqLiveChatPlace& place);
// The room's viewer count is asked every few seconds until the first ask went out, then less often.
class vqLiveUserCountPoll {
public:
    static constexpr float kFirstSeconds = 3;
    static constexpr float kSeconds = 10;
    static constexpr float kStartSeconds = 0.5f;

    // The first ask half a second after the chat connection started.
    void start() { m_wait = kStartSeconds; }
    // One frame; nothing without a connection.
    void run(vqLiveRoomClient* chat, float dt);

private:
    float m_wait = 0;
    bool m_sent = false;
};

// The signed-in user's login name, as the room's lines and bullet comments show it; empty without one.
std::string LiveChatUname();

}  // namespace vqLiveVideoV2
