// The first design's room chat: its connection, the chat page with the input bar, the lines it receives
// (every one a plain text) and what the user sends.

#include "features/live/legacy/vqLiveLivingScene.h"

#include "base/vqJson.h"
#include "features/live/legacy/vqLiveChatView.h"
#include "features/live/legacy/vqLiveData.h"
#include "features/live/legacy/vqLiveItemInfo.h"
#include "features/live/vqLiveRoomChatLink.h"
#include "features/live/vqLiveRoomControl.h"
#include "features/live/vqLiveVisitFlags.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqInputLayer.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <climits>

using namespace cocos2d;

// Called from init, while the two message panels can still be found in the list. It fails without
// a view or an input bar, and then the room is not built.
bool vqLiveLivingScene::buildChatPage() {
    CLCBase* ownTemplate = m_pList->FindByName("Panel_my");
    CLCBase* othersTemplate = m_pList->FindByName("Panel_others");
    // INT32_MIN stands for "not configured", also when there is no configuration at all.
    // ChatLineLimit is told separately whether the number is a real setting.
    const int32_t configured =
        m_pHub->appConf ? m_pHub->appConf->getInt("chat_max_line", INT32_MIN) : INT32_MIN;
    ::vqLiveChatView* view = ::vqLiveChatView::create(
        ownTemplate, othersTemplate, vqLiveVideoV2::ChatLineLimit(configured, configured != INT32_MIN));
    if (!view)
        return false;
    adoptChatView(view, m_pList, ownTemplate, othersTemplate);
    m_pInputBar = makeInputBar(vqLiveVideoV2::kChatInputRestricted, m_fLandscapeBarX);
    return m_pInputBar != nullptr;
}

// Always connected: this design's room never leaves the connection to the broadcaster program.
void vqLiveLivingScene::setUpChat() {
    // Reads the lesson's address and times, so it must run after the lesson was read;
    // startPlayback sees to that.
    vqLiveVideoV2::vqLiveChatPlace place{
        m_pLesson->cid, m_pLesson->chatIp, m_pLesson->chatPort, m_pLesson->limitedNum, {}};
    place.times.begin = static_cast<uint32_t>(m_pLesson->beginT);
    place.times.end = static_cast<uint32_t>(m_pLesson->endT);
    place.times.viewerEntry = static_cast<uint32_t>(m_pLesson->tmViewenter);
    place.times.hostEntry = static_cast<uint32_t>(m_pLesson->tmLiverenter);
    place.times.roomClose = static_cast<uint32_t>(m_pLesson->tmRoomclose);
    m_chat = vqLiveVideoV2::ConnectLiveRoomChat(place);
    // Without a connection the user count is never polled.
    if (m_chat)
        m_userCountPoll.start();
}

// Every user's record is plain text here, an extension of a second-design room in the same chat included.
void vqLiveLivingScene::pumpChatMessage() {
    vqLiveRoomClient::Message message;
    if (!nextChatRecord(&message))
        return;
    // Tested before the backtick below, so a user's text that begins with a backtick is shown as a
    // line and never run as a room command.
    if (message.kind == vqLiveRoomClient::kChat || message.kind == vqLiveRoomClient::kPrivilegedChat) {
        addUserLine(message, message.text);
        return;
    }
    // A message that is not from a user is a command only with a leading backtick; other text is
    // shown without a name.
    if (message.text[0] != '`') {
        addChatLine(message.text, "");
        return;
    }
    onServerLine(message.text);
}

void vqLiveLivingScene::onServerLine(const std::string& line) {
    vqLiveVideoV2::vqLiveRoomCommand command = vqLiveVideoV2::ParseRoomCommand(line);
    switch (command.kind) {
        case vqLiveVideoV2::vqLiveRoomCommand::kUserCount:
            // A negative count is ignored and the last number stays on the bar.
            if (command.count >= 0)
                showViewerCount(command.count);
            break;
        case vqLiveVideoV2::vqLiveRoomCommand::kUserList:
            m_onlineIds = std::move(command.ids);
            // The members page is rebuilt only while it is open; otherwise the stored ids are used
            // on the next visit.
            if (m_nTab == kMembersTab)
                showCurrentTab();
            break;
        case vqLiveVideoV2::vqLiveRoomCommand::kStop:
            stopLesson();
            break;
        // Commands of other kinds are dropped without a trace in the chat.
        default:
            break;
    }
}

// Flips the switch and moves the tick to match. At the start the flag is false and the box
// checked; the first click makes the flag true, clears the tick and shows the comments. Only their
// visibility changes here, and showBarrage applies the same flag when the surface changes.
bool vqLiveLivingScene::onBarrageCheck(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    m_bShowBarrage = !m_bShowBarrage;
    // Checked means "bullet comments off".
    if (m_pBarrageCheck)
        m_pBarrageCheck->SetChecked(!m_bShowBarrage);
    m_pHub->barrage().setVisible(m_bShowBarrage);
    return true;
}
