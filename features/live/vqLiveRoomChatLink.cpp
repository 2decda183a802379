/*
 * Opens a room's chat connection and asks it for the viewer count. ConnectLiveRoomChat() gives the
 * client its server, user and times before Connect(), and the caller owns the result.
 * vqLiveUserCountPoll then counts frame time down between asks on that client.
 */
#include "features/live/vqLiveRoomChatLink.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "features/live/vqLiveVisitFlags.h"
#include "runtime/vqDialogServices.h"

namespace vqLiveVideoV2 {

std::unique_ptr<vqLiveRoomClient> ConnectLiveRoomChat(const vqLiveChatPlace& place) {
    if (place.ip.empty() || place.port == 0)
        return nullptr;
    std::unique_ptr<vqLiveRoomClient> chat = CreateLiveRoomClient();
    chat->SetServer(static_cast<uint32_t>(place.cid), place.ip, static_cast<uint16_t>(place.port),
                    static_cast<uint32_t>(place.limit));
    chat->SetUser(LiveChatUname(), static_cast<uint32_t>(LiveLoginUserId()));
    chat->SetTimes(place.times);
    if (!chat->Connect()) {
        GetDialogServices().ShowMsgBox("@msg_livevideo_chatservererror", nullptr, kMsgBoxOk, nullptr,
                                       nullptr);
        return nullptr;
    }
    return chat;
}

void vqLiveUserCountPoll::run(vqLiveRoomClient* chat, float dt) {
    if (!chat)
        return;
    m_wait -= dt;
    if (m_wait > 0)
        return;
    if (chat->IsLoggedIn() && chat->SendText("`user_count()"))
        m_sent = true;
    // m_sent is never cleared, so once one ask went out even a failed one waits 10 seconds instead
    // of 3.
    m_wait = m_sent ? kSeconds : kFirstSeconds;
}

std::string LiveChatUname() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_strUserName : std::string();
}

}  // namespace vqLiveVideoV2
