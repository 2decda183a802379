// The live room's chat: its connection, the chat page with the input bar, the records it receives and
// what the user sends.

#include "features/live/vqLiveLivingScene.h"

#include "base/vqJson.h"
#include "features/chat/public/vqLiveRoomClient.h"
#include "features/live/vqLiveChatView.h"
#include "features/live/vqLiveData.h"
#include "features/live/vqLiveGiftOrder.h"
#include "features/live/vqLiveItemInfo.h"
#include "features/live/vqLiveRoomChatLink.h"
#include "features/live/vqLiveRoomControl.h"
#include "features/live/vqLiveQuestion.h"
#include "features/live/vqLiveRoomPages.h"
#include "features/live/vqLiveVisitFlags.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqInputLayer.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

using namespace cocos2d;

namespace vqLiveVideoV2 {
namespace {

constexpr const char kExtensionPrefix[] = "<zo_chat_ext>";
constexpr const char kSettingsPrefix[] = "<zo_chat_cfg>";
constexpr int32_t kAbsent = INT32_MIN;

bool StartsWith(const std::string& text, const char* prefix) {
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

std::string GiftLine(const std::string& giver, const std::string& gift) {
    std::string line;
    FormatRscString(&line, "@livevideo_living_gift_msg", giver.c_str(), gift.c_str());
    return line;
}

}  // namespace

bool vqLiveLivingScene::buildChatPage() {
    CLCBase* ownTemplate = m_pListView->FindByName("Panel_my");
    CLCBase* othersTemplate = m_pListView->FindByName("Panel_others");
    const int32_t configured = m_pHub->appConf ? m_pHub->appConf->getInt("chat_max_line", kAbsent) : kAbsent;
    const bool present = configured != kAbsent;
    vqLiveChatView* view = vqLiveChatView::create(
        ownTemplate, othersTemplate, ChatLineLimit(configured, present),
        [this](int result, const std::string& text) { onAttachmentUploaded(result, text); });
    if (!view)
        return false;
    view->event.SetHandler(this, event_selector(vqLiveLivingScene::onChatViewEvent), nullptr);
    adoptChatView(view, m_pListView, ownTemplate, othersTemplate);
    createInputBar(kChatInputRestricted, true);
    return m_pInputBar != nullptr;
}

void vqLiveLivingScene::createInputBar(int32_t flags, bool remember) {
    const bool shown = m_pInputBar && m_pInputBar->getParent();
    if (m_pInputBar) {
        m_pInputBar->removeFromParent();
        CC_SAFE_RELEASE_NULL(m_pInputBar);
    }
    // Gifts are offered wherever the bar may attach things: the room's settings word has no bit of its own
    // for them, and without the bar's gift button nobody could give one.
    const int32_t barFlags = (flags & vqInputLayer::kAddItems) ? flags | vqInputLayer::kGifts : flags;
    CCNode* anchor = FindControl("Panel_18");
    m_pInputBar = makeInputBar(barFlags, anchor ? anchor->getPositionX() : 0);
    if (remember)
        m_nInputMode = flags;
    m_nInputBarFlags = flags;
    if (!m_pInputBar)
        return;
    if (shown) {
        addChild(m_pInputBar, kChatPageZ);
        layoutChatArea();
    }
}

// A tap on the chat or its scrolling folds the input bar's open panels.
bool vqLiveLivingScene::onChatViewEvent(int id, void*, void*, void*) {
    constexpr int kChatScrolled = 101;
    if (id != CListView::kEmptyTapped && id != CListView::kOwnerTap && id != kChatScrolled)
        return false;
    if (m_pInputBar)
        m_pInputBar->ClosePanels();
    return false;
}

void vqLiveLivingScene::showCurrentTab() {
    hideChatPage();
    m_pPages->fill();
    if (m_pPages->currentTab() == kRoomTabChat)
        showChatPage();
    unschedule(schedule_selector(vqLiveLivingScene::pollUserList));
    m_bUserListPolling = false;
}

// The members page asks who is online from time to time while it is shown.
void vqLiveLivingScene::onMembersShown() {
    if (!m_pPages->onMembersPage() || m_bUserListPolling)
        return;
    m_bUserListPolling = true;
    schedule(schedule_selector(vqLiveLivingScene::pollUserList), kUserListSeconds, kCCRepeatForever,
             kUserListStartSeconds);
}

void vqLiveLivingScene::pollUserList(float) {
    if (m_chat && m_chat->IsLoggedIn())
        m_chat->SendText("`user_list()");
}

void vqLiveLivingScene::setUpChat() {
    const MediaInfo* media = playedMedia();
    // A series part without a chat server plays on without chat, counts or questions.
    if (!media || media->chatIp.empty() || media->chatPort == 0)
        return;
    // The host's broadcaster on this computer holds the room's one connection for this user.
    if (GetPlatformInterface().IsLiveStreamerRunning(0))
        return;
    const bool series = m_pLesson->liveType == vqLiveItemInfo::kSeries;
    const vqLiveBroadcastWindow window = broadcastWindow();
    vqLiveChatPlace place{media->cid, media->chatIp, media->chatPort, media->limitedNum, {}};
    place.times.begin = static_cast<uint32_t>(window.begin);
    place.times.end = static_cast<uint32_t>(window.end);
    place.times.viewerEntry =
        static_cast<uint32_t>(series ? m_pLesson->subCurrent.tmViewenter : m_pLesson->tmViewenter);
    place.times.hostEntry =
        static_cast<uint32_t>(series ? m_pLesson->subCurrent.tmLiverenter : m_pLesson->tmLiverenter);
    place.times.roomClose =
        static_cast<uint32_t>(series ? m_pLesson->subCurrent.tmRoomclose : m_pLesson->tmRoomclose);
    m_chat = ConnectLiveRoomChat(place);
    if (m_chat)
        m_userCountPoll.start();
}

void vqLiveLivingScene::pumpChatMessage() {
    vqLiveRoomClient::Message message;
    if (!nextChatRecord(&message))
        return;
    if (message.kind == vqLiveRoomClient::kChat || message.kind == vqLiveRoomClient::kPrivilegedChat)
        onChatRecord(message);
    else
        onServerRecord(message);
}

// Other users' words, whatever name they carry: shown, never a command. The sending client writes the
// name and id itself, so an empty name is just another user's line.
void vqLiveLivingScene::onChatRecord(const vqLiveRoomClient::Message& message) {
    if (!StartsWith(message.text, kExtensionPrefix)) {
        addUserLine(message, message.text);
        return;
    }
    const std::string& name = message.senderName;
    const bool own = !name.empty() && message.senderId == LiveLoginUserId();
    onExtensionRecord(message.text.substr(sizeof(kExtensionPrefix) - 1), name, own);
}

void vqLiveLivingScene::onExtensionRecord(const std::string& json, const std::string& name, bool own) {
    vqJson record;
    const char* type = record.parse(json.c_str()) ? record.getString("Type", "") : "";
    if (std::strcmp(type, "practise") == 0) {
        m_pQuestion->onPractise(record);
        return;
    }
    const std::string label = name + ":";
    if (own) {
        addChatLine(json, nullptr);
        return;
    }
    if (std::strcmp(type, "gift") == 0)
        m_pHub->addBarrage(GiftLine(name, record.getString("Name", "")));
    addChatLine(json, label.c_str());
}

void vqLiveLivingScene::onServerRecord(const vqLiveRoomClient::Message& message) {
    const int32_t self = LiveLoginUserId();
    if (message.kind == vqLiveRoomClient::kRestriction &&
        (message.senderId == 0 || message.senderId == self)) {
        // A restriction does not replace the mode the room's settings gave; lifting it brings that back.
        if (message.restricted)
            createInputBar(kChatInputRestricted, false);
        else
            createInputBar(m_nInputMode, true);
    }
    if (message.kind == vqLiveRoomClient::kSettings && StartsWith(message.text, kSettingsPrefix)) {
        applyChatSettings(message.text.substr(sizeof(kSettingsPrefix) - 1));
        return;
    }
    if (message.text[0] != '`') {
        addChatLine(message.text, "");
        return;
    }
    onServerLine(message.text);
}

void vqLiveLivingScene::applyChatSettings(const std::string& json) {
    vqJson settings;
    const int32_t all = settings.parse(json.c_str()) ? settings.getInt("all", 0) : 0;
    createInputBar(ChatInputFlags(all), true);
}

void vqLiveLivingScene::onServerLine(const std::string& line) {
    vqLiveRoomCommand command = ParseRoomCommand(line);
    switch (command.kind) {
        case vqLiveRoomCommand::kUserCount:
            if (command.count >= 0)
                showViewerCount(command.count);
            break;
        case vqLiveRoomCommand::kUserList:
            m_onlineIds = std::move(command.ids);
            if (m_pPages->onMembersPage() && m_pLesson->membersLoaded)
                showCurrentTab();
            break;
        case vqLiveRoomCommand::kStop:
            stopLesson();
            break;
        case vqLiveRoomCommand::kPause:
        case vqLiveRoomCommand::kContinue:
        case vqLiveRoomCommand::kNone:
            break;
    }
}

bool vqLiveLivingScene::onMoreInputBarEvent(int id, vqJson* record) {
    switch (id) {
        case vqInputLayer::kEventVoice:
        case vqInputLayer::kEventImage:
        case vqInputLayer::kEventFile:
            if (record) {
                // Sent to the room once the chat view's line has uploaded it.
                std::string text;
                record->toString(&text);
                addChatLine(text, nullptr);
            }
            return true;
        case vqInputLayer::kEventGift:
            if (record)
                startGift(*record);
            return true;
        default:
            return false;
    }
}

// The gift picked goes with its order, so that its announcement does not depend on the input bar still
// holding it.
void vqLiveLivingScene::startGift(vqJson& record) {
    vqLiveGift gift;
    gift.id = record.getInt("ID", 0);
    gift.name = record.getString("Name", "");
    gift.gif = record.getString("Gif", "");
    if (!m_giftAnnounce)
        m_giftAnnounce = std::make_shared<vqLiveGiftOrder::Announce>(
            [this](const vqLiveGift& given) { announceGift(given); });
    vqLiveGiftOrder::Start(gift, m_pLesson->owner, m_giftAnnounce);
}

void vqLiveLivingScene::announceGift(const vqLiveGift& gift) {
    vqJson announcement;
    announcement.setString("Type", "gift");
    announcement.setStdString("Name", gift.name);
    announcement.setInt("ID", gift.id);
    announcement.setStdString("Gif", gift.gif);
    std::string json;
    announcement.toString(&json);
    if (!m_chat || !m_chat->SendText(kExtensionPrefix + json))
        return;
    addChatLine(json, nullptr);
    m_pHub->addBarrage(GiftLine(LiveChatUname(), gift.name));
}

void vqLiveLivingScene::onAttachmentUploaded(int result, const std::string& text) {
    if (result == 0 && m_chat)
        m_chat->SendText(kExtensionPrefix + text);
}

}  // namespace vqLiveVideoV2
