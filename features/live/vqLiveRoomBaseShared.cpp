/*
 * Runs what a live room does regardless of its design: lending the video and control bar to the
 * full-screen player, showing the chat page, passing chat records and typed text along, and
 * closing. The design supplies its player, its bullet comments and its list marking through
 * virtual methods. A part counts as shown while it has a parent, so parts taken off the tree are
 * kept alive by a retain of the room's own. `findVideoParts` and `adoptChatView` fill the pointers
 * that the lending and the chat layout work on.
 */
#include "features/live/vqLiveRoomBaseShared.h"

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "features/live/vqLiveChatView.h"
#include "features/live/vqLiveFullScreenScene.h"
#include "features/live/vqLiveVisitFlags.h"
#include "features/live/vqLiveWidgets.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqReplyChecks.h"
#include "ui/scene/vqInputLayer.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr ccColor3B kChatBackground{240, 240, 246};
// A record kind the rooms leave alone when it names a sender.
constexpr int kIgnoredNamedKind = 0x82;

}  // namespace

vqLiveRoomBaseShared::~vqLiveRoomBaseShared() {
    // The player must drop its link to the room before the room's parts are released, or it could
    // call back into a destroyed room.
    if (m_pFullScreen)
        m_pFullScreen->forgetRoom();
    for (CCObject* retained :
         {static_cast<CCObject*>(m_pChatView), static_cast<CCObject*>(m_pInputBar),
          static_cast<CCObject*>(m_pChatInputArea), static_cast<CCObject*>(m_pVideo),
          static_cast<CCObject*>(m_pWaitingSprite), static_cast<CCObject*>(m_pControlBar)})
        CC_SAFE_RELEASE(retained);
}

void vqLiveRoomBaseShared::forgetFullScreen(vqLiveVideoV2::vqLiveFullScreenScene* player) {
    // The comparison keeps a late call from an earlier player from clearing the pointer to a newer
    // one.
    if (m_pFullScreen == player)
        m_pFullScreen = nullptr;
}

void vqLiveRoomBaseShared::onFullScreenButton() {
    CCDirector* director = CCDirector::sharedDirector();
    if (m_pFullScreen) {
        // Only the player on top goes; a screen pushed over it closes first.
        if (director->getRunningScene() == m_pFullScreen->getParent()) {
            // Cleared before the pop, so the room no longer counts the leaving player as shown.
            m_pFullScreen = nullptr;
            director->popScene();
        }
        return;
    }
    // A stopped lesson cannot be opened in full screen, but the branch above still lets a player
    // that is already open be closed.
    if (m_bStopped) {
        GetDialogServices().ShowMsgBox("@livevideo_living_ended", nullptr, kMsgBoxOk, nullptr, nullptr);
        return;
    }
    if (!m_pVideo)
        return;
    if (CCScene* player = makeFullScreen()) {
        // `makeFullScreen` returns the scene, while the room needs the player inside it; the
        // design has to store that player as the scene's user object.
        m_pFullScreen = static_cast<vqLiveVideoV2::vqLiveFullScreenScene*>(player->getUserObject());
        director->pushScene(player);
    }
}

void vqLiveRoomBaseShared::lendToFullScreen(vqLiveVideoV2::vqLiveFullScreenScene* player) {
    m_pFullScreen = player;
    // Hiding takes the picture off its parent, which is also what tells whether it is shown, so
    // the state is read first. It is shown again after `m_pFullScreen` is set, for the design to
    // place it over the player.
    const bool spinning = isWaitingSpriteShown();
    hideWaitingSprite();
    if (spinning)
        showWaitingSprite();
    m_lent.placeBar(m_pControlBar, player->getContentSize().width, true);
}

void vqLiveRoomBaseShared::takeBackLentParts() {
    m_pFullScreen = nullptr;
    const bool spinning = isWaitingSpriteShown();
    hideWaitingSprite();
    // The parts return before the bar is laid out to the panel's width and before the waiting
    // picture is shown, so that both find the video panel complete again.
    m_lent.takeBack(m_pVideo, m_pPictureArea, m_pControlBar, m_pVideoPanel, kOverlayZ);
    m_lent.placeBar(m_pControlBar, m_pVideoPanel->getContentSize().width, false);
    if (spinning)
        showWaitingSprite();
}

void vqLiveRoomBaseShared::stopVideo() {
    if (!m_pVideo)
        return;
    // Stopping does not release the control: the room keeps its reference until it is destroyed.
    m_pVideo->Stop();
    CLCVideo::RemoveFromVideoList(m_pVideo);
}

bool vqLiveRoomBaseShared::createWaitingSprite() {
    m_pWaitingSprite = CCSprite::create("images/waiting.png");
    // `create` returns an autoreleased sprite; the retain keeps it alive while it is hidden and
    // has no parent.
    CC_SAFE_RETAIN(m_pWaitingSprite);
    return m_pWaitingSprite != nullptr;
}

bool vqLiveRoomBaseShared::isWaitingSpriteShown() const {
    return m_pWaitingSprite && m_pWaitingSprite->getParent();
}

void vqLiveRoomBaseShared::hideWaitingSprite() {
    vqLiveVideoV2::HideLiveWaitingSprite(m_pWaitingSprite);
}

void vqLiveRoomBaseShared::adoptChatView(vqLiveVideoV2::vqLiveChatView* view, CLCListView* list,
                                         CLCBase* ownTemplate, CLCBase* othersTemplate) {
    m_pChatView = view;
    // This reference belongs to the room and is released in its destructor, so a room adopts one
    // chat view in its life.
    m_pChatView->retain();
    m_pChatList = list;
    for (CLCBase* rowTemplate : {ownTemplate, othersTemplate})
        if (rowTemplate)
            rowTemplate->removeFromParent();
    m_pChatInputArea = CLCBase::AsControl(FindControl("Panel_37"));
    // Retained before it leaves its parent, whose reference may be the last one.
    CC_SAFE_RETAIN(m_pChatInputArea);
    if (m_pChatInputArea)
        m_pChatInputArea->removeFromParent();
    // The full size of the list is remembered, because `layoutChatArea` subtracts the bar's height
    // from it anew at each layout and the losses must not add up.
    m_chatAreaSize = list->getContentSize();
    m_pChatView->InitList(1, 0, "", CCPointZero, m_chatAreaSize);
    m_pChatView->setPositionX(list->getPositionX());
    m_pChatView->setColor(kChatBackground);
    m_pChatView->setOpacity(255);
}

// Returns the bar with one reference that the caller takes over; stored in `m_pInputBar`, it is
// released by the destructor. A square room gets the upright form, and null means the bar could
// not be created.
vqInputLayer* vqLiveRoomBaseShared::makeInputBar(int flags, float landscapeX) {
    const CCSize size = getContentSize();
    const bool landscape = size.width > size.height;
    vqInputLayer* bar = landscape ? vqInputLayer::createWithSecondLayout(flags) : vqInputLayer::create(flags);
    if (!bar)
        return nullptr;
    bar->retain();
    bar->event.SetHandler(this, event_selector(vqLiveRoomBaseShared::onInputBarEvent), nullptr);
    if (landscape)
        bar->setPositionX(landscapeX);
    return bar;
}

// The input bar is left out without a chat connection, as nothing typed there could be sent.
void vqLiveRoomBaseShared::showChatPage() {
    // Showing a page that is already shown does nothing, so the parts are not added to a second
    // parent.
    if (!m_pChatView || m_pChatView->getParent())
        return;
    if (m_pChatInputArea && !m_pChatInputArea->getParent())
        addChild(m_pChatInputArea, kChatPageZ);
    addChild(m_pChatView, kChatPageZ);
    if (m_chat && m_pInputBar && !m_pInputBar->getParent())
        addChild(m_pInputBar, kChatPageZ);
    // Lines held back are flushed once the view is in the room, and the layout comes last because
    // it does nothing for a view without a parent and measures the bar only when that is shown.
    m_pChatView->flushPending();
    layoutChatArea();
}

void vqLiveRoomBaseShared::hideChatPage() {
    for (CCNode* part : {static_cast<CCNode*>(m_pChatView), static_cast<CCNode*>(m_pChatInputArea),
                         static_cast<CCNode*>(m_pInputBar)})
        if (part && part->getParent())
            part->removeFromParent();
}

void vqLiveRoomBaseShared::layoutChatArea() {
    if (!m_pChatView || !m_pChatView->getParent())
        return;
    // With a list 600 high and a bar occupying 80, the view is moved up by 80 and becomes 520
    // high; with the bar hidden it fills the whole 600. A bar higher than the list gives height 0
    // instead of a negative one.
    const float bar = m_pInputBar && m_pInputBar->getParent() ? m_pInputBar->GetOccupiedSize().height : 0;
    const CCSize size(m_chatAreaSize.width, std::max(0.0f, m_chatAreaSize.height - bar));
    m_pChatView->setPosition(ccp(m_pChatList->getPositionX(), m_pChatList->getPositionY() + bar));
    m_pChatView->SetViewSize(size);
    m_pChatView->setContentSize(size);
    if (m_pChatView->listView)
        m_pChatView->listView->ScrollToEnd(false);
}

void vqLiveRoomBaseShared::addChatLine(const std::string& text, const char* label) {
    if (m_pChatView)
        m_pChatView->addMessage(text, label);
}

bool vqLiveRoomBaseShared::nextChatRecord(vqLiveRoomClient::Message* message) {
    // False means either that nothing came or that the record is to be skipped. A skipped record
    // has already been received, so the next call goes on with the one after it.
    if (!m_chat || !m_chat->HasConnection() || !m_chat->Receive(message) || message->text.empty())
        return false;
    return message->senderName.empty() || message->kind != kIgnoredNamedKind;
}

void vqLiveRoomBaseShared::addUserLine(const vqLiveRoomClient::Message& message, const std::string& text) {
    const std::string& name = message.senderName;
    // An id match without a name is not enough to count as the user's own line. The own line goes
    // to the chat alone, with no bullet comment from here.
    if (!name.empty() && message.senderId == vqLiveVideoV2::LiveLoginUserId()) {
        addChatLine(text, nullptr);
        return;
    }
    addChatLine(text, (name + ":").c_str());
    addBarrage(name + ": " + text);
}

void vqLiveRoomBaseShared::sendChatText(const std::string& text) {
    if (text.empty() || !m_chat || !m_chat->SendText(text))
        return;
    addChatLine(text, nullptr);
    // The bullet comment carries the user's chat name, as in "Teacher: hello", while the chat line
    // above goes without one.
    addBarrage(vqLiveVideoV2::LiveChatUname() + ": " + text);
}

bool vqLiveRoomBaseShared::onInputBarEvent(int id, void* data, void*, void*) {
    // The bar passes its record as the first pointer. It may be null, so the text case tests it,
    // and an override of `onMoreInputBarEvent` has to do the same.
    auto* record = static_cast<vqJson*>(data);
    switch (id) {
        case vqInputLayer::kEventFocus:
            if (m_pChatView && m_pChatView->listView)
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
            return onMoreInputBarEvent(id, record);
    }
}

bool vqLiveRoomBaseShared::onMoreInputBarEvent(int, vqJson*) {
    return false;
}

void vqLiveRoomBaseShared::showViewerCount(int32_t count) {
    // Stored before the label is looked at, so `viewerCount()` is right even in a layout without
    // that label.
    m_nViewerCount = count;
    if (!m_pViewerCountLabel)
        return;
    std::string text;
    FormatRscString(&text, "@livevideo_living_viewercount", count);
    m_pViewerCountLabel->SetText(text.c_str());
}

void vqLiveRoomBaseShared::onAddMeetingUserReply(int status, vqHttpResponse* response, void*) {
    // The waiting box goes whatever the status, so a failed registration does not leave the room
    // blocked.
    GetDialogServices().HideWaitingBox();
    CheckHttpResultC200(status, response, 0, 0, 0);
}

void vqLiveRoomBaseShared::onNotFoundClosed(int, int, void*, void*) {
    closeRoom();
}

void vqLiveRoomBaseShared::closeRoom() {
    // Back key, message box and other callers can all ask to close; a second pop would take away
    // the screen under the room.
    if (m_bClosing)
        return;
    m_bClosing = true;
    // The design drops its timers before the scene is popped. The time test below cuts fractions:
    // 300.9 seconds count as 300 and do not mark the lists, 301 do, and a stopped lesson marks
    // them after any stay.
    onClosing();
    // Whole seconds, as a wall clock would tell them.
    if (static_cast<int64_t>(m_fRoomSeconds) > static_cast<int64_t>(kListDirtySeconds) || m_bStopped)
        markListDirty();
    CCDirector::sharedDirector()->popScene();
}

bool vqLiveRoomBaseShared::findVideoParts() {
    m_pVideoPanel = CLCBase::AsControl(FindControl("Panel_video"));
    m_pPictureArea = FindChildAs<CLCBase>(m_pVideoPanel, "Panel_video_0");
    m_pStatusOverlay = FindChildAs<CLCBase>(m_pVideoPanel, "bg");
    m_pStatusLabel = FindChildAs<CLCText>(m_pStatusOverlay, "describe01");
    // The status label is left out of the test, so a room can open without it and its users must
    // allow for null.
    return m_pVideoPanel && m_pPictureArea && m_pStatusOverlay;
}
