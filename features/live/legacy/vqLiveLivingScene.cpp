/*
 * Runs the legacy live room from layout to teardown: it binds the controls, plays the lesson's
 * stream and fills one list with the page of the chosen tab. The first onEnter asks for the lesson
 * data; once that is read, onLessonRead sets the clock and startPlayback shows the tabs, connects
 * the chat, builds the video and opens the stream. From then on runPlayback drives the room by
 * time, while player events either clear the status or plan the next try. Leaving the stage closes
 * the stream, and a later onEnter opens it again if playback had begun. While the stopped flag is
 * set, playStream opens nothing.
 */
#include "features/live/legacy/vqLiveLivingScene.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "features/live/legacy/vqLegacyLiveScreens.h"
#include "features/live/legacy/vqLiveFullScreenScene.h"
#include "features/live/legacy/vqLiveChatView.h"
#include "features/live/legacy/vqLiveData.h"
#include "features/live/legacy/vqLiveItemInfo.h"
#include "features/live/vqLiveDetailScene.h"
#include "features/live/vqLiveData.h"
#include "features/live/vqLiveLivingScene.h"
#include "features/live/vqLiveMemberRows.h"
#include "features/live/vqLiveWidgets.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/layers/CTouchLayerColor.h"
#include "ui/scene/vqInputLayer.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/vqListViewCellNodeData.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

namespace {

// Cocos2d offers a touch to lower numbers first. The tabs and the touch layer over the picture use
// -10 and the control bar's buttons one less, -11, so a press on a button reaches it before the
// layer that would hide the bar.
constexpr int kTabTouchPriority = -10;
constexpr int kBufferA = 30;
constexpr int kBufferB = 80;
// Handled exactly like the player's error event: both lead to a retry.
constexpr int kEventStreamEnded = 5005;
constexpr int kEventNoLoadingIndicator = 5010;
// The control bar's quality buttons, told apart by their user data.
constexpr intptr_t kQualityList = 1;
constexpr intptr_t kLowerOption = 2;
constexpr intptr_t kHigherOption = 3;

// The values index kTabNames and m_tabs and travel as the buttons' user data, so the order here
// and in the name table must stay the same.
enum Tab {
    kChat = 0,
    kIntroduction = 1,
    kTeacher = 2,
    kCourseware = 3,
    kMeetingIntroduction = 4,
    kMeetingCourseware = 5,
    kMembers = vqLiveLivingScene::kMembersTab
};

// These texts are also the names by which bindTabs finds the buttons in the layout; a text without
// a matching control leaves that tab's slot null.
constexpr const char* kTabNames[vqLiveLivingScene::kTabCount] = {"chat",
                                                                 "course_introduce",
                                                                 "teacher_introduce",
                                                                 "related_introduce",
                                                                 "conference_introduction",
                                                                 "conference_information",
                                                                 "personnel"};

}  // namespace

vqLiveLivingScene::vqLiveLivingScene(vqLiveData* hub, vqLiveItemInfo* lesson)
    : vqLiveRoomBaseOver(hub, lesson) {}

// The released members start as null and CC_SAFE_RELEASE skips null, so a room whose init stopped
// early releases only what it had taken.
vqLiveLivingScene::~vqLiveLivingScene() {
    unscheduleAllSelectors();
    stopVideo();
    for (CCObject* retained :
         {static_cast<CCObject*>(m_pNotePanel), static_cast<CCObject*>(m_pCoursewareRow),
          static_cast<CCObject*>(m_pMemberRows), static_cast<CCObject*>(m_pIntroControls),
          static_cast<CCObject*>(m_pTeacherControls)})
        CC_SAFE_RELEASE(retained);
}

// Rejects a null hub, a null lesson or one without an id before anything is built; the rest of the
// class uses m_pHub and m_pLesson without checking them.
CCScene* vqLiveLivingScene::scene(vqLiveData* hub, vqLiveItemInfo* lesson) {
    if (!hub || !lesson || lesson->id.empty())
        return nullptr;
    return CEasyScene::SceneOfNew(new vqLiveLivingScene(hub, lesson));
}

// Has to run before a room is opened through the factory. The factory's int argument is not used
// for this screen.
void vqLiveLivingScene::Register() {
    SetLegacyLiveScreenFactory(vqLegacyLiveScreen::Room, [](vqLiveData* hub, vqLiveItemInfo* lesson, int) {
        return scene(hub, lesson);
    });
}

// Numbers outside 0 to 6 give an empty string, never null, so the result can be compared or
// printed directly.
const char* vqLiveLivingScene::TabName(int tab) {
    return tab >= 0 && tab < kTabCount ? kTabNames[tab] : "";
}

// A course shows tabs 0, 1, 2 and 3. Every other type is treated as a meeting and shows 0, 4, 5
// and 6.
bool vqLiveLivingScene::ShowsTab(int liveType, int tab) {
    if (tab == kChat)
        return true;
    if (liveType == vqLiveItemInfo::kCourse)
        return tab == kIntroduction || tab == kTeacher || tab == kCourseware;
    return tab == kMeetingIntroduction || tab == kMeetingCourseware || tab == kMembers;
}

// The order counts: bindControlBar and bindTabs work on parts that bindWidgets has found or
// prepared, and buildChatPage needs both m_pList and the x taken from the input area. A false
// result means that the layout lacks a part the room cannot do without.
bool vqLiveLivingScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout) || !bindWidgets())
        return false;
    // This design shares no lesson from its room.
    if (CCNode* share = FindControl("Button_share"))
        share->removeFromParent();
    if (CCNode* inputArea = FindControl("Panel_18")) {
        // Read before the removal, which can free the node. makeInputBar gets this x later for the
        // bar that replaces the area.
        m_fLandscapeBarX = inputArea->getPositionX();
        inputArea->removeFromParent();
    }
    // Only the fallback for a layout without the title button; otherwise the title's own size
    // wins.
    m_fFontSize = static_cast<float>(StdFontSize(35));
    if (auto* title = dynamic_cast<CLCButton*>(FindControl("Button_top_z")))
        m_fFontSize = title->fontSize;
    if (auto* back = dynamic_cast<CLCButton*>(FindControl("return")))
        back->event.SetHandler(this, event_selector(vqLiveLivingScene::onBackClicked), nullptr);
    bindControlBar();
    bindTabs();
    if (!buildChatPage())
        return false;
    createWaitingSprite();
    return true;
}

// The list, the video parts and the note panel are required. The control bar, the courseware row
// and the member rows may be missing, so code that uses them tests for null first.
bool vqLiveLivingScene::bindWidgets() {
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_5"));
    const bool videoParts = findVideoParts();
    if (!m_pList || !videoParts)
        return false;
    m_pStatusOverlay->setVisible(false);
    m_pControlBar = FindChildAs<CLCBase>(m_pVideoPanel, "Image_107");
    CC_SAFE_RETAIN(m_pControlBar);
    // A fully transparent layer that exists to catch presses on the picture, since the panel
    // itself has no click handler here.
    m_pTouches = CTouchLayerColor::create();
    m_pTouches->setOpacity(0);
    m_pTouches->EnableTouchWithPriority(kTabTouchPriority);
    addChild(m_pTouches);
    m_pTouches->AddTouchNode(m_pVideoPanel, this, touchnode_selector(vqLiveLivingScene::onVideoPanelTouched),
                             false);
    // The two rows are templates. They leave the list now because showCurrentTab empties it on
    // each build; pages add clones of them, and the destructor releases the originals.
    m_pNotePanel = CLCBase::TakeOut(m_pList->FindByName("Panel_47"));
    m_pCoursewareRow = CLCBase::TakeOut(m_pList->FindByName("Panel__download0"));
    m_pMemberRows = vqLiveVideoV2::vqLiveMemberRows::create(m_pList);
    CC_SAFE_RETAIN(m_pMemberRows);
    return m_pNotePanel != nullptr;
}

// The bar keeps the layout's quality texts; its bullet-comment box starts checked, that is off.
void vqLiveLivingScene::bindControlBar() {
    if (!m_pControlBar)
        return;
    m_pControlBar->setVisible(false);
    m_pControlBar->setZOrder(kOverlayZ);
    m_lent.capture(m_pControlBar, m_pVideoPanel->getContentSize().width);
    m_pBarrageCheck = FindChildAs<CLCCheckButton>(m_pControlBar, "CheckBox_109");
    if (m_pBarrageCheck) {
        // With manualCheck set, the tick is moved by onBarrageCheck and not by the tap itself. The
        // tick must stay the opposite of m_bShowBarrage, which starts false.
        m_pBarrageCheck->manualCheck = true;
        m_pBarrageCheck->SetChecked(true);
        m_pBarrageCheck->EnsureTouchPriority(kTabTouchPriority - 1);
        m_pBarrageCheck->event.SetHandler(this, event_selector(vqLiveLivingScene::onBarrageCheck), nullptr);
    }
    m_pViewerCountLabel = FindChildAs<CLCText>(m_pControlBar, "Label_65");
    showViewerCount(0);
    const struct {
        const char* name;
        intptr_t id;
    } controls[] = {
        {"Button_110", kQualityList}, {"Button_112", kLowerOption}, {"Button_112_0", kHigherOption}};
    // The id is stored in the user data pointer itself and cast back in onQualityControl, so it is
    // a number and must not be dereferenced. A button that the layout lacks is skipped.
    for (const auto& control : controls) {
        if (CLCBase* node = m_pControlBar->FindByName(control.name)) {
            node->EnsureTouchPriority(kTabTouchPriority - 1);
            node->event.SetHandler(this, event_selector(vqLiveLivingScene::onQualityControl),
                                   reinterpret_cast<void*>(control.id));
        }
    }
    for (const char* name : {"Button_103", "Button_43"}) {
        if (CLCBase* button = m_pControlBar->FindByName(name)) {
            button->EnsureTouchPriority(kTabTouchPriority - 1);
            button->event.SetHandler(this, event_selector(vqLiveLivingScene::onFullScreenControl), nullptr);
        }
    }
}

bool vqLiveLivingScene::onFullScreenControl(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    onFullScreenButton();
    return true;
}

// The bar keeps the layout's quality texts until the first switch; a switch plays the stream again.
bool vqLiveLivingScene::onQualityControl(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    const intptr_t control = reinterpret_cast<intptr_t>(userData);
    // This button only opens or closes the list of choices and returns before the quality is
    // touched.
    if (control == kQualityList) {
        if (CLCBase* list = m_pControlBar->FindByName("Image_111"))
            list->setVisible(!list->isVisible());
        return true;
    }
    // The two option buttons stand for no fixed quality: what each one selects depends on the
    // present one. The new value must therefore be stored before the bar's texts are drawn from
    // it.
    m_nQuality = control == kLowerOption ? vqLiveVideoV2::QualityAfterLowerOption(m_nQuality)
                                         : vqLiveVideoV2::QualityAfterHigherOption(m_nQuality);
    vqLiveVideoV2::ShowLiveQualityChoice(m_pControlBar, m_nQuality);
    // Before playback has begun the choice is just remembered, and startPlayback opens the stream
    // with it.
    if (m_bPlaybackStarted && !m_bStopped)
        playStream();
    return true;
}

// A press on the picture shows or hides the control bar, also before the first picture.
void vqLiveLivingScene::onVideoPanelTouched(CCNode*, int phase) {
    // Phases other than 0 are ignored, so that one press flips the bar once.
    if (phase == 0 && m_pControlBar)
        m_pControlBar->setVisible(!m_pControlBar->isVisible());
}

// Finds the tab buttons and leaves them hidden, because which of them apply depends on the
// lesson's type; showTabs reveals the right ones after the lesson was read. Slots of buttons that
// are not found stay null, and the loops over m_tabs skip them.
void vqLiveLivingScene::bindTabs() {
    CLCBase* area = CLCBase::AsControl(FindControl("Panel_5_"));
    for (int tab = 0; tab < kTabCount; ++tab) {
        auto* button = FindChildAs<CLCCheckButton>(area, kTabNames[tab]);
        if (!button)
            continue;
        m_tabs[tab] = button;
        button->manualCheck = true;
        button->EnsureTouchPriority(kTabTouchPriority);
        button->event.SetHandler(this, event_selector(vqLiveLivingScene::onTabSelected),
                                 reinterpret_cast<void*>(static_cast<intptr_t>(tab)));
        button->setVisible(false);
    }
    // The layout draws chat as the selected tab and the introduction as an unselected one, so
    // their label colours serve as the two states for all tabs in onTabSelected.
    if (auto* label = FindChildAs<CLCText>(m_tabs[kChat], "Label_56"))
        m_selectedTabColour = label->textColor;
    if (auto* label = FindChildAs<CLCText>(m_tabs[kIntroduction], "Label_56"))
        m_normalTabColour = label->textColor;
}

// Runs on the first entry and again on each return. Parts lent to the full-screen player are taken
// back first, since the playback code below needs the video and bar in the room. If the lesson has
// not been read by the time of a return, nothing is played here and onLessonRead starts it later.
void vqLiveLivingScene::onEnter() {
    CEasyScene::onEnter();
    takeBackLentParts();
    scheduleUpdate();
    if (!m_bEntered) {
        m_bEntered = true;
        requestLesson();
        return;
    }
    // Back from a screen pushed over the room, or from full screen: the stream is opened again.
    if (m_bPlaybackStarted)
        playOnStage();
}

// Cocos2d calls this also when another scene is pushed on top, so the room may live on: the stream
// is closed but the chat, the tabs and the built pages stay.
void vqLiveLivingScene::onExit() {
    unscheduleUpdate();
    leaveStage();
    CEasyScene::onExit();
}

void vqLiveLivingScene::enterFullScreen(vqLiveVideoV2::vqLiveFullScreenScene* player) {
    lendToFullScreen(player);
}

// Hands over the room's own player and control bar instead of making new ones. The leading colons
// pick the global class, because vqLiveVideoV2 declares one of the same name.
CCScene* vqLiveLivingScene::makeFullScreen() {
    return ::vqLiveFullScreenScene::scene(m_pHub, this, m_pVideo, m_pControlBar);
}

void vqLiveLivingScene::playOnStage() {
    // The stream is opened right here, so a waiting retry is dropped; otherwise runPlayback would
    // open it a second time.
    m_fReconnectIn = -1;
    showBarrage();
    if (!m_pVideo)
        return;
    // Set again on each return to the stage, so that events of the shared player reach this room's
    // handler.
    m_pVideo->event.SetHandler(this, event_selector(vqLiveLivingScene::onVideoEvent), nullptr);
    if (!m_bStopped)
        playStream();
}

// Cancels the retry as well as the video, else a countdown still running would reopen a stream
// that nobody sees.
void vqLiveLivingScene::leaveStage() {
    m_fReconnectIn = -1;
    stopVideo();
    m_pHub->barrage().detach();
}

// The info request goes out for all lessons. A meeting also adds the user to its members, a free
// course is registered, and a course with a price gets neither of the two.
void vqLiveLivingScene::requestLesson() {
    m_pHub->requestLiveInfo(m_pLesson, this, httpresponse_selector(vqLiveLivingScene::onLiveInfoReply),
                            nullptr);
    if (m_pLesson->isMeeting())
        m_pHub->requestAddMeetingUser(m_pLesson, this,
                                      httpresponse_selector(vqLiveLivingScene::onAddMeetingUserReply));
    // A free lesson is registered as joined; nobody waits for the answer.
    else if (m_pLesson->livePrice == 0)
        m_pHub->requestBuy(m_pLesson, nullptr, nullptr);
}

// The clock is set first because a playback failure compares it with the lesson's start to choose
// its message. If the lesson is read again, only the clock changes, as startPlayback runs once.
void vqLiveLivingScene::onLessonRead() {
    m_clock.set(LegacyLiveServerTime());
    startPlayback();
}

// Tabs, chat and the current page come before the video, so they work even when createVideo fails.
// The flag is set at the start and also tells onEnter and onQualityControl that a stream may be
// opened.
void vqLiveLivingScene::startPlayback() {
    if (m_bPlaybackStarted)
        return;
    m_bPlaybackStarted = true;
    showTabs();
    setUpChat();
    showCurrentTab();
    if (!createVideo())
        return;
    showBarrage();
    showWaitingSprite();
    // The overlay stays up until the player reports its first frame.
    showStatus(m_bStopped ? "@livevideo_living_ended" : "@livevideo_living_waitstart");
    if (!m_bStopped)
        playStream();
}

bool vqLiveLivingScene::createVideo() {
    const CCSize area = m_pPictureArea->getContentSize();
    vqJson item;
    item.setInt("type", CLCVideo::kTypeCode);
    CLCVideo* video = CLCVideo::create();
    if (!video || !video->InitFromJson(&item, area.width))
        return false;
    video->serverState = 200;
    video->watchLogEnabled = false;
    video->progressBarAllowed = false;
    video->event.SetHandler(this, event_selector(vqLiveLivingScene::onVideoEvent), nullptr);
    vqLiveVideoV2::vqLiveLivingScene::FitVideo(video, area);
    video->setPosition(CCPointZero);
    // This reference, besides the one held by the parent, keeps the player alive while it is moved
    // between the room and full screen.
    video->retain();
    m_pVideo = video;
    m_pPictureArea->addChild(video);
    return true;
}

// Over the picture where it is shown, in the room or in full screen, by the room's one switch.
void vqLiveLivingScene::showBarrage() {
    CCNode* surface = m_pFullScreen ? static_cast<CCNode*>(m_pFullScreen) : m_pPictureArea;
    const CCSize area = surface->getContentSize();
    // Loaded anew for each surface, because both the parent and the size differ between the room
    // and full screen.
    m_pHub->barrage().load(area.width, area.height, surface, false);
    m_pHub->barrage().setVisible(m_bShowBarrage);
}

void vqLiveLivingScene::playStream() {
    if (!m_pVideo || m_bStopped)
        return;
    std::string url;
    m_pLesson->getPlayUrl(&url, m_nQuality);
    // The player opens a plain path as a local file: only network streams from the server are played.
    if (!vqLiveVideoV2::vqLiveDetailScene::IsReplayAddress(url)) {
        // No retry is planned on this path: m_fReconnectIn is left alone. A quality switch or
        // another entry into the room calls playStream again.
        hideWaitingSprite();
        showStatus("@livevideo_living_streamerror");
        return;
    }
    // A stream that cannot even be opened sends no event: it is retried like a broken one.
    if (!m_pVideo->OpenVideo(url.c_str(), true, true, kBufferA, kBufferB))
        onPlaybackFailed();
}

// onExit ends this room's own updates, and in full screen the player calls runPlayback instead, so
// no frame is counted twice.
void vqLiveLivingScene::update(float dt) {
    runPlayback(dt);
}

// The room's time runs on in full screen too: leaving counts it.
void vqLiveLivingScene::runPlayback(float dt) {
    m_fRoomSeconds += dt;
    if (m_clock.known())
        m_clock.advance(dt);
    // Counts the delay down and fires once. With a delay of 3 and frames of 0.5 seconds, the sixth
    // frame reaches 0 and opens the stream.
    if (m_fReconnectIn >= 0) {
        m_fReconnectIn -= dt;
        if (m_fReconnectIn <= 0) {
            // Reset before the call, not after: when the stream cannot be opened, playStream ends
            // in onPlaybackFailed, which stores a new delay here that a later reset would wipe
            // out.
            m_fReconnectIn = -1;
            playStream();
        }
    }
    // Takes at most one message per frame, so a burst of chat is spread over several frames.
    pumpChatMessage();
    m_userCountPoll.run(m_chat.get(), dt);
    m_pHub->barrage().move(dt);
}

bool vqLiveLivingScene::onVideoEvent(int id, void*, void*, void*) {
    switch (id) {
        case CLCVideo::kEventFirstFrame:
            m_bVideoStarted = true;
            // A picture arrived, so the next break starts again from the shortest delay and may
            // show a fresh status text.
            m_nRetryDelay = 0;
            m_fReconnectIn = -1;
            hideWaitingSprite();
            m_pStatusOverlay->setVisible(false);
            return false;
        case CLCVideo::kEventError:
        case kEventStreamEnded:
            onPlaybackFailed();
            return true;
        case kEventNoLoadingIndicator:
            // The answer is whether the room's own waiting sprite is on screen at this moment.
            return isWaitingSpriteShown();
        default:
            return false;
    }
}

// Called for error events, for an ended stream and for one that could not be opened. The text is
// chosen only on the first failure since a picture, and only if the sprite is not already up; a
// lesson that never showed a picture therefore keeps the waiting text set by startPlayback. With
// beginT 1000, a clock of 1001 gives the stream error, while 1000 still gives the waiting text.
void vqLiveLivingScene::onPlaybackFailed() {
    if (m_nRetryDelay == 0 && m_pWaitingSprite && !m_pWaitingSprite->getParent()) {
        showWaitingSprite();
        // Whole seconds on both sides: a present time does not fit a float to the second.
        if (m_bStopped)
            showStatus("@livevideo_living_ended");
        else if (m_clock.now() > m_pLesson->beginT)
            showStatus("@livevideo_living_streamerror");
        else
            showStatus("@livevideo_living_waitstart");
    }
    // The next delay is derived from the last one, so repeated failures wait longer each time. The
    // player is closed before the wait, and runPlayback does the counting.
    m_nRetryDelay = vqLiveVideoV2::NextStreamRetryDelay(m_nRetryDelay);
    if (m_bStopped)
        return;
    stopVideo();
    m_fReconnectIn = static_cast<float>(m_nRetryDelay);
}

void vqLiveLivingScene::stopLesson() {
    // Set before the player is closed, so that an event raised by the closing cannot plan another
    // try: onPlaybackFailed returns early on this flag.
    m_bStopped = true;
    m_fReconnectIn = -1;
    stopVideo();
    hideWaitingSprite();
    showStatus("@livevideo_living_ended");
}

// Packs the shown buttons from the left, and hidden ones take no room. With buttons 100 wide, a
// course has tabs 0 to 3 at 0, 100, 200 and 300, and a meeting puts tabs 0, 4, 5 and 6 in the same
// places.
void vqLiveLivingScene::showTabs() {
    float x = 0;
    for (int tab = 0; tab < kTabCount; ++tab) {
        CLCCheckButton* button = m_tabs[tab];
        if (!button)
            continue;
        const bool shown = ShowsTab(m_pLesson->liveType, tab);
        button->setVisible(shown);
        if (!shown)
            continue;
        button->setPositionX(x);
        x += button->getContentSize().width;
        button->SetChecked(tab == m_nTab);
    }
}

bool vqLiveLivingScene::onTabSelected(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    // The bar goes with the chat page: nothing typed may land in it unseen.
    if (m_pInputBar) {
        m_pInputBar->ClosePanels();
        m_pInputBar->ReleaseTextField();
    }
    const int tab = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    if (tab == m_nTab)
        return true;
    m_nTab = tab;
    for (int other = 0; other < kTabCount; ++other) {
        if (!m_tabs[other])
            continue;
        m_tabs[other]->SetChecked(other == m_nTab);
        if (auto* label = FindChildAs<CLCText>(m_tabs[other], "Label_56"))
            label->SetTextColor(other == m_nTab ? m_selectedTabColour : m_normalTabColour);
    }
    showCurrentTab();
    return true;
}

// Rebuilds the page of m_nTab from nothing. Besides a tab change, it is called when the member
// list or a new list of online users arrives, so it must work for the tab already shown.
void vqLiveLivingScene::showCurrentTab() {
    ++m_nPageBuilds;
    // The chat page is put away before the list is emptied. Controls of the introduction pages
    // survive the emptying because their arrays retain them.
    hideChatPage();
    m_pList->listView->RemoveAllCells();
    switch (m_nTab) {
        case kChat:
            showChatPage();
            break;
        case kIntroduction:
        case kMeetingIntroduction:
            showIntroduction(m_pLesson->detail, &m_pIntroControls);
            break;
        case kTeacher:
            showIntroduction(m_pLesson->teacherDetail, &m_pTeacherControls);
            break;
        case kCourseware:
        case kMeetingCourseware:
            showCourseware();
            break;
        case kMembers:
            showMembers();
            break;
        default:
            break;
    }
    m_pList->Relayout(0);
}

// The members once they were read, else they are asked for.
void vqLiveLivingScene::showMembers() {
    // The page stays blank until the reply, which marks the members as loaded and builds the page
    // again; that second pass reaches the rows below.
    if (!m_pLesson->membersLoaded) {
        m_pHub->requestMeetingMembers(m_pLesson, this,
                                      httpresponse_selector(vqLiveLivingScene::onMembersReply));
        return;
    }
    if (!m_pMemberRows || !m_pMemberRows->add(m_pLesson->meetingMembers, m_onlineIds))
        addNote("@livevideo_living_membertoobig");
}

void vqLiveLivingScene::onMembersReply(int status, vqHttpResponse* response, void*) {
    // Comes before the status is looked at, so a failed reply does not leave the box on screen.
    // After a failure membersLoaded stays false, and the next visit to the tab asks again.
    GetDialogServices().HideWaitingBox();
    if (!vqLiveVideoV2::vqLiveData::parseIdList(&m_pLesson->meetingMembers, status, response))
        return;
    m_pLesson->membersLoaded = true;
    // The user may have changed tabs while the request ran; the members are then kept for the next
    // visit.
    if (m_nTab == kMembers)
        showCurrentTab();
}

// Introductions are outside content, read in the restricted mode. A page is built once, so that its
// pictures and players are not made again, and fetched again, on every visit; a small blank closes it.
void vqLiveLivingScene::showIntroduction(const std::string& content, CCArray** kept) {
    if (*kept) {
        for (CCObject* control : **kept)
            m_pList->AddItem(static_cast<CCNode*>(control), -1);
    } else if (!content.empty()) {
        *kept = CCArray::create();
        (*kept)->retain();
        vqJson json;
        const float width = m_pNotePanel->getContentSize().width;
        if (json.parse(content.c_str()) && vqLiveVideoV2::FillContentList(m_pList, &json, width) > 0) {
            // Collects the controls that FillContentList has just added. This relies on the list
            // having been emptied by showCurrentTab, or rows of another page would be kept too.
            // The array retains each one.
            for (int row = 0; row < m_pList->GetCellCount(); ++row)
                if (vqListViewCellNodeData* cell = m_pList->GetCellAt(row); cell && cell->GetNode())
                    (*kept)->addObject(cell->GetNode());
            CLCEmpty* closing = CLCEmpty::create();
            // The blank is a quarter of the title's text size high: 9 for a size of 36. It is kept
            // with the other controls, so a later visit adds it again from the array.
            if (closing && closing->Init(m_fFontSize / 4, width) && closing->Build()) {
                (*kept)->addObject(closing);
                m_pList->AddItem(closing, -1);
            }
        }
    }
    // Covers an empty text as well as one that could not be parsed or gave no rows.
    if (m_pList->GetCellCount() == 0)
        addNote("@livevideo_detail_nodetail");
}

// Lists the attachments by name only; the row's button is hidden, so nothing can be opened from
// here.
void vqLiveLivingScene::showCourseware() {
    for (const vqLegacyAttachment& file : m_pLesson->attach) {
        CLCBase* row = m_pCoursewareRow ? CLCBase::Clone(m_pCoursewareRow) : nullptr;
        if (!row)
            continue;
        if (auto* name = FindChildAs<CLCText>(row, "_kejianname"))
            name->SetText(file.name.c_str());
        if (CLCBase* open = row->FindByName("Button_45"))
            open->setVisible(false);
        row->setVisible(true);
        m_pList->AddItem(row, -1);
    }
    if (m_pLesson->attach.empty())
        addNote(m_pLesson->isMeeting() ? "@livevideo_detail_noattach_meeting"
                                       : "@livevideo_detail_noattach_course");
}

void vqLiveLivingScene::addNote(const char* key) {
    // A clone, because the panel is the single template for all notes and has to outlive the next
    // emptying of the list.
    CLCBase* note = CLCBase::Clone(m_pNotePanel);
    if (!note)
        return;
    if (auto* label = FindChildAs<CLCText>(note, "Label_23"))
        label->SetText(GetRscString(key, ""));
    note->setVisible(true);
    m_pList->AddItem(note, -1);
}

void vqLiveLivingScene::showStatus(const char* key) {
    m_pStatusOverlay->setVisible(true);
    if (m_pStatusLabel)
        m_pStatusLabel->SetText(GetRscString(key, ""));
}

// Returns the text as displayed, already looked up from its key.
std::string vqLiveLivingScene::statusText() const {
    if (!m_pStatusOverlay->isVisible() || !m_pStatusLabel)
        return "";
    return m_pStatusLabel->text;
}

// Over the status overlay, which covers the picture area while it says why nothing plays.
void vqLiveLivingScene::showWaitingSprite() {
    CCNode* surface = m_pFullScreen ? static_cast<CCNode*>(m_pFullScreen) : m_pVideoPanel;
    const CCSize size = surface->getContentSize();
    // Centred on the surface: on one of 640 by 360 the sprite stands at 320, 180. Whether it has a
    // parent later tells onPlaybackFailed if it is up.
    vqLiveVideoV2::ShowLiveWaitingSprite(m_pWaitingSprite, surface, ccp(size.width / 2, size.height / 2),
                                         kOverlayZ);
}

bool vqLiveLivingScene::onBackClicked(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    closeRoom();
    return true;
}
