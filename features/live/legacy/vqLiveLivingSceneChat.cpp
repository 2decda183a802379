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

namespace {

constexpr int kChatPageZ = 5;
// A record kind the room leaves alone when it names a sender.
constexpr int kIgnoredNamedKind = 0x82;
constexpr ccColor3B kChatBackground{240, 240, 246};

}  // namespace

bool vqLiveLivingScene::buildChatPage() {
    CLCBase* ownTemplate = m_pList->FindByName("Panel_my");
    CLCBase* othersTemplate = m_pList->FindByName("Panel_others");
    const int32_t configured =
        m_pHub->appConf ? m_pHub->appConf->getInt("chat_max_line", INT32_MIN) : INT32_MIN;
    m_pChatView = ::vqLiveChatView::create(ownTemplate, othersTemplate,
                                           vqLiveVideoV2::ChatLineLimit(configured, configured != INT32_MIN));
    if (!m_pChatView)
        return false;
    m_pChatView->retain();
    for (CLCBase* rowTemplate : {ownTemplate, othersTemplate})
        rowTemplate->removeFromParent();
    m_pChatInputArea = CLCBase::AsControl(FindControl("Panel_37"));
    CC_SAFE_RETAIN(m_pChatInputArea);
    if (m_pChatInputArea)
        m_pChatInputArea->removeFromParent();
    m_chatAreaSize = m_pList->getContentSize();
    m_pChatView->InitList(1, 0, "", CCPointZero, m_chatAreaSize);
    m_pChatView->setPositionX(m_pList->getPositionX());
    m_pChatView->setColor(kChatBackground);
    m_pChatView->setOpacity(255);
    m_pInputBar = vqInputLayer::create(vqLiveVideoV2::kChatInputRestricted);
    if (!m_pInputBar)
        return false;
    m_pInputBar->retain();
    m_pInputBar->event.SetHandler(this, event_selector(vqLiveLivingScene::onInputBarEvent), nullptr);
    return true;
}

// The input area, the chat view over it and, with a chat connection, the input bar.
void vqLiveLivingScene::showChatPage() {
    if (m_pChatView->getParent())
        return;
    if (m_pChatInputArea && !m_pChatInputArea->getParent())
        addChild(m_pChatInputArea, kChatPageZ);
    addChild(m_pChatView, kChatPageZ);
    if (m_chat && !m_pInputBar->getParent())
        addChild(m_pInputBar, kChatPageZ);
    m_pChatView->flushPending();
    layoutChatArea();
}

void vqLiveLivingScene::hideChatPage() {
    m_pInputBar->ClosePanels();
    for (CCNode* part : {static_cast<CCNode*>(m_pChatView), static_cast<CCNode*>(m_pChatInputArea),
                         static_cast<CCNode*>(m_pInputBar)})
        if (part && part->getParent())
            part->removeFromParent();
}

void vqLiveLivingScene::layoutChatArea() {
    if (!m_pChatView->getParent())
        return;
    const float bar = m_pInputBar->getParent() ? m_pInputBar->GetOccupiedSize().height : 0;
    const CCSize size(m_chatAreaSize.width, std::max(0.0f, m_chatAreaSize.height - bar));
    m_pChatView->setPosition(ccp(m_pList->getPositionX(), m_pList->getPositionY() + bar));
    m_pChatView->SetViewSize(size);
    m_pChatView->setContentSize(size);
    if (m_pChatView->listView)
        m_pChatView->listView->ScrollToEnd(false);
}

// Always connected: this design's room never leaves the connection to the broadcaster program.
void vqLiveLivingScene::setUpChat() {
    vqLiveVideoV2::vqLiveChatPlace place{
        m_pLesson->cid, m_pLesson->chatIp, m_pLesson->chatPort, m_pLesson->limitedNum, {}};
    place.times.begin = static_cast<uint32_t>(m_pLesson->beginT);
    place.times.end = static_cast<uint32_t>(m_pLesson->endT);
    place.times.viewerEntry = static_cast<uint32_t>(m_pLesson->tmViewenter);
    place.times.hostEntry = static_cast<uint32_t>(m_pLesson->tmLiverenter);
    place.times.roomClose = static_cast<uint32_t>(m_pLesson->tmRoomclose);
    m_chat = vqLiveVideoV2::ConnectLiveRoomChat(place);
    if (m_chat)
        m_userCountPoll.start();
}

// One record a frame, so that a burst of them never stalls a frame. Every user's record is plain text
// here, an extension of a second-design room in the same chat included.
void vqLiveLivingScene::pumpChatMessage() {
    vqLiveRoomClient::Message message;
    if (!m_chat || !m_chat->HasConnection() || !m_chat->Receive(&message) || message.text.empty())
        return;
    const std::string& name = message.senderName;
    if (!name.empty() && message.kind == kIgnoredNamedKind)
        return;
    if (message.kind == vqLiveRoomClient::kChat || message.kind == vqLiveRoomClient::kPrivilegedChat) {
        if (!name.empty() && message.senderId == vqLiveVideoV2::LiveLoginUserId()) {
            m_pChatView->addMessage(message.text, nullptr);
            return;
        }
        m_pChatView->addMessage(message.text, (name + ":").c_str());
        m_pHub->addBarrage(name + ": " + message.text);
        return;
    }
    if (message.text[0] != '`') {
        m_pChatView->addMessage(message.text, "");
        return;
    }
    onServerLine(message.text);
}

void vqLiveLivingScene::onServerLine(const std::string& line) {
    vqLiveVideoV2::vqLiveRoomCommand command = vqLiveVideoV2::ParseRoomCommand(line);
    switch (command.kind) {
        case vqLiveVideoV2::vqLiveRoomCommand::kUserCount:
            if (command.count >= 0)
                showViewerCount(command.count);
            break;
        case vqLiveVideoV2::vqLiveRoomCommand::kUserList:
            m_onlineIds = std::move(command.ids);
            if (m_nTab == kMembersTab)
                showCurrentTab();
            break;
        case vqLiveVideoV2::vqLiveRoomCommand::kStop:
            stopLesson();
            break;
        default:
            break;
    }
}

void vqLiveLivingScene::showViewerCount(int32_t count) {
    m_nViewerCount = count;
    if (!m_pViewerCountLabel)
        return;
    std::string text;
    FormatRscString(&text, "@livevideo_living_viewercount", count);
    m_pViewerCountLabel->SetText(text.c_str());
}

// Attachments and gifts are not part of this design's chat.
bool vqLiveLivingScene::onInputBarEvent(int id, void* data, void*, void*) {
    auto* record = static_cast<vqJson*>(data);
    switch (id) {
        case vqInputLayer::kEventFocus:
            if (m_pChatView->listView)
                m_pChatView->listView->ScrollToEnd(false);
            return true;
        case vqInputLayer::kEventLayoutChanged:
            layoutChatArea();
            return true;
        case vqInputLayer::kEventText:
            if (record)
                sendChatText(record->getString("Text", ""));
            return true;
        case vqInputLayer::kEventShareLink:
            GetDialogServices().ShowMsgBox("@msg_livevideo_chatnourl", nullptr, kMsgBoxOk, nullptr, nullptr);
            return true;
        default:
            return false;
    }
}

// Only a line that went out is shown.
void vqLiveLivingScene::sendChatText(const std::string& text) {
    if (text.empty() || !m_chat || !m_chat->SendText(text))
        return;
    m_pChatView->addMessage(text, nullptr);
    m_pHub->addBarrage(vqLiveVideoV2::LiveChatUname() + ": " + text);
}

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
