/*
 * Runs a live lesson's room: it reads the lesson, plays its stream or recording and keeps the
 * status text, waiting advert, bullet comments and watch log in step with the picture. Entering
 * the room asks for the lesson; onLessonRead then waits and asks again, has a recording checked,
 * or goes on to startPlayback. From there runPlayback moves the clock and the countdowns each
 * frame, while the video's events lead to onPictureShown or to a delayed reconnect. The same
 * video, bar and overlay are lent to the full-screen player and taken back in onEnter, so much of
 * the code asks m_pFullScreen where to draw. Once m_bStopped is set, the reconnect and broadcast
 * window steps open nothing more.
 */
#include "features/live/vqLiveLivingScene.h"

#include "app/public/AppLaunchDelegate.h"
#include "app/public/vqAppLaunch.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "features/live/vqLiveChatView.h"
#include "features/live/vqLiveData.h"
#include "features/live/vqLiveDetailScene.h"
#include "features/live/vqLiveFullScreenScene.h"
#include "features/live/vqLiveItemInfo.h"
#include "features/live/vqLiveQuestion.h"
#include "features/live/vqLiveRoomPages.h"
#include "features/live/vqLiveScreens.h"
#include "features/live/vqLiveVisitFlags.h"
#include "features/live/vqLiveWidgets.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqVideoPlayerServices.h"
#include "ui/layers/CTouchLayerColor.h"
#include "ui/scene/vqInputLayer.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/scene/vqAdServices.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>

using namespace cocos2d;

namespace vqLiveVideoV2 {
namespace {

// Touch priorities in cocos2d-x run from low to high, so the controls' -11 is asked before the
// panel's -10.
constexpr int kPanelTouchPriority = -10;
// The bar's buttons lie over the picture and go before its taps, in the room and in full screen.
constexpr int kControlTouchPriority = kPanelTouchPriority - 1;
// The video panel's width to height while it holds the waiting advert.
constexpr float kAdPanelRatio = 1.5f;
constexpr cocos2d::ccColor3B kAdWaitingColour = {255, 0, 0};

// The control bar's buttons, told apart by their user data.
enum ControlId {
    // Numbering starts at 1, so an event with null user data matches no control.
    kControlFullScreen = 1,
    kControlQuality,
    kControlLowerOption,
    kControlHigherOption,
    kControlBarrage,
    kControlBack,
    kControlStop
};

// The id travels in the pointer value itself: nothing is allocated, and onControlEvent casts it
// back the same way. The pointer must not be dereferenced.
void* AsUserData(ControlId id) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(id));
}

void OkBox(const char* key) {
    GetDialogServices().ShowMsgBox(key, nullptr, kMsgBoxOk, nullptr, nullptr);
}

}  // namespace

vqLiveLivingScene::vqLiveLivingScene(vqLiveData* hub, vqLiveItemInfo* lesson)
    : vqLiveRoomBaseOver(hub, lesson) {}

vqLiveLivingScene::~vqLiveLivingScene() {
    // Timers go first, so that none can call into a room that is being taken apart.
    unscheduleAllSelectors();
    stopVideo();
    CC_SAFE_RELEASE(m_pAdNode);
    if (m_pQuestion) {
        m_pQuestion->close();
        m_pQuestion->release();
    }
    // Uploads that end after the room has gone report to nobody.
    if (m_pChatView)
        m_pChatView->cancelUploads();
    for (CCObject* retained : {static_cast<CCObject*>(m_pPages), static_cast<CCObject*>(m_pStatusOverlay),
                               static_cast<CCObject*>(m_pListView)})
        CC_SAFE_RELEASE(retained);
}

CCScene* vqLiveLivingScene::scene(vqLiveData* hub, vqLiveItemInfo* lesson) {
    if (!hub || !lesson)
        return nullptr;
    return CEasyScene::SceneOfNew(new vqLiveLivingScene(hub, lesson));
}

void vqLiveLivingScene::Register() {
    SetLiveScreenFactory(vqLiveScreen::Room,
                         [](vqLiveData* hub, vqLiveItemInfo* lesson, int) { return scene(hub, lesson); });
}

// The order matters: the settings are loaded before bindControlBar reads the comment switch, the
// touch layer exists before bindVideoPanel adds a node to it, and the bar is looked up inside the
// panel that bindVideoPanel finds. A missing bar or button is tolerated, but a missing video part
// or list ends the set-up.
bool vqLiveLivingScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_settings.load(vqLiveRoomSettings::DefaultPath());
    m_pTouches = CTouchLayerColor::create();
    // The layer is there for touches only and must not tint the room.
    m_pTouches->setOpacity(0);
    m_pTouches->EnableTouchWithPriority(kPanelTouchPriority);
    addChild(m_pTouches);
    if (!bindVideoPanel())
        return false;
    if (auto* back = dynamic_cast<CLCButton*>(FindControl("return")))
        back->event.SetHandler(this, event_selector(vqLiveLivingScene::onControlEvent),
                               AsUserData(kControlBack));
    if (CCNode* stop = FindControl("Button_off")) {
        // Only a supervisor of a lesson the server marks as supervised may stop its stream.
        const bool mayStop = m_pHub->isSupervising() && m_pHub->super;
        stop->setVisible(mayStop);
        if (auto* button = dynamic_cast<CLCButton*>(stop); button && mayStop)
            button->event.SetHandler(this, event_selector(vqLiveLivingScene::onControlEvent),
                                     AsUserData(kControlStop));
    }
    bindControlBar();
    if (CCNode* inputArea = FindControl("Panel_18"))
        inputArea->setVisible(false);
    if (!buildChatPage())
        return false;
    // The pages call back into the room through lambdas that hold a bare this, so they must not
    // call them once the room is gone.
    m_pPages =
        vqLiveRoomPages::create(m_pListView, CLCBase::AsControl(FindControl("Panel_5_")), m_pHub, m_pLesson,
                                &m_onlineIds, {[this] { showCurrentTab(); }, [this] { onMembersShown(); }});
    if (!m_pPages)
        return false;
    m_pPages->retain();
    // Both lambdas look at m_chat when they are called, not now: with no chat at that moment a
    // line counts as not sent and the user as not logged in.
    m_pQuestion =
        vqLiveQuestion::create({[this](const std::string& line) { return m_chat && m_chat->SendText(line); },
                                [this] { return m_chat && m_chat->IsLoggedIn(); }});
    m_pQuestion->retain();
    createWaitingSprite();
    return true;
}

bool vqLiveLivingScene::bindVideoPanel() {
    m_pListView = dynamic_cast<CLCListView*>(FindControl("ListView_5"));
    const bool videoParts = findVideoParts();
    if (!m_pListView || !videoParts)
        return false;
    m_pListView->retain();
    m_pListView->setVisible(false);
    // The size without an advert; layoutForAd works out the advert's height from it, whatever size
    // the panel has by then.
    m_videoPanelSize = m_pVideoPanel->getContentSize();
    m_pTouches->AddTouchNode(m_pVideoPanel, this, touchnode_selector(vqLiveLivingScene::onVideoPanelTouched),
                             false);
    // This reference keeps the overlay alive while it moves between the room and the full-screen
    // player.
    m_pStatusOverlay->retain();
    if (m_pStatusLabel)
        m_pStatusLabel->SetText("");
    // The layout's own colour is kept because showStatus changes it for the advert text and has to
    // restore it.
    if (m_pStatusLabel)
        m_statusColour = m_pStatusLabel->textColor;
    m_pStatusOverlay->setVisible(false);
    return true;
}

void vqLiveLivingScene::bindControlBar() {
    m_pControlBar = FindChildAs<CLCBase>(m_pVideoPanel, "Image_107");
    if (!m_pControlBar)
        return;
    // The bar changes parents when it is lent, and removeFromParent would otherwise give up the
    // last reference.
    m_pControlBar->retain();
    m_pControlBar->setVisible(false);
    m_pControlBar->setZOrder(kOverlayZ);
    // Measured while the bar still stands where the layout put it; after a move to the player the
    // offsets would be wrong.
    m_lent.capture(m_pControlBar, m_pVideoPanel->getContentSize().width);
    // Both "Button_103" and "Button_43" carry the same id, so entering and leaving full screen go
    // through onFullScreenButton.
    const struct {
        const char* name;
        ControlId id;
    } controls[] = {{"Button_103", kControlFullScreen},     {"Button_43", kControlFullScreen},
                    {"Button_110", kControlQuality},        {"Button_112", kControlLowerOption},
                    {"Button_112_0", kControlHigherOption}, {"CheckBox_109", kControlBarrage}};
    for (const auto& control : controls) {
        CLCBase* node = m_pControlBar->FindByName(control.name);
        if (!node)
            continue;
        node->event.SetHandler(this, event_selector(vqLiveLivingScene::onControlEvent),
                               AsUserData(control.id));
        node->EnsureTouchPriority(kControlTouchPriority);
    }
    ShowLiveQualityChoice(m_pControlBar, kQualityMiddle);
    m_pBarrageCheck = FindChildAs<CLCCheckButton>(m_pControlBar, "CheckBox_109");
    if (m_pBarrageCheck) {
        // Checked means "bullet comments off"; the room decides the state, not the tap.
        m_pBarrageCheck->manualCheck = true;
        // The setting says "shown" and the box says "off", hence the negation.
        m_pBarrageCheck->SetChecked(!m_settings.showBarrage);
    }
    m_pViewerCountLabel = FindChildAs<CLCText>(m_pControlBar, "Label_65");
    showViewerCount(0);
}

// Stretches the overlay over an area of the given size. With an overlay 200 high and its label at
// y 60, the label is 40 below the middle; in an area 400 high it goes to 200 - 40 = 160.
void vqLiveLivingScene::FitStatusOverlay(CLCBase* overlay, const CCSize& size) {
    CLCBase* label = overlay->FindByName("describe01");
    // The text keeps its distance below the middle, where the waiting sprite turns.
    const float below = label ? overlay->getContentSize().height * 0.5f - label->getPositionY() : 0;
    // The label's distance from the middle has to be read before this resize, since it depends on
    // the old height.
    overlay->setPosition(CCPointZero);
    overlay->SetSize(size);
    if (!label)
        return;
    const CCSize text = label->getContentSize();
    const CCPoint anchor = label->getAnchorPoint();
    // The anchor term centres the text whatever its anchor: a text 100 wide with anchor x 0 starts
    // 50 left of the middle, and with anchor x 0.5 it stands on the middle.
    label->setPosition(ccp(size.width * 0.5f + text.width * (anchor.x - 0.5f), size.height * 0.5f - below));
}

// Sets the same picture box that createVideo sets, for a control that already exists. Build comes
// last, so that it works from the new sizes; fractions of a point are cut from the video's width
// and height.
void vqLiveLivingScene::FitVideo(CLCVideo* video, const CCSize& size) {
    video->layoutWidth = size.width;
    video->videoWidth = static_cast<int>(size.width);
    video->videoHeight = static_cast<int>(size.height);
    video->maxHeight = size.height;
    video->Build();
}

// Back from the full-screen player: the video, the bar and the overlay return to the video panel.
void vqLiveLivingScene::takeBackLentParts() {
    vqLiveRoomBaseShared::takeBackLentParts();
    // An overlay that never left the panel is not touched. Otherwise it returns with the z-order
    // it already has.
    if (m_pStatusOverlay->getParent() != m_pVideoPanel) {
        m_pStatusOverlay->removeFromParent();
        m_pVideoPanel->addChild(m_pStatusOverlay, m_pStatusOverlay->getZOrder());
    }
}

// Runs on the first showing and again on each return from a scene pushed over the room. The lent
// parts come home first, because the overlay is then fitted to the panel they belong in. Only the
// first entry asks for the lesson.
void vqLiveLivingScene::onEnter() {
    CEasyScene::onEnter();
    takeBackLentParts();
    const CCSize panel = m_pVideoPanel->getContentSize();
    FitStatusOverlay(m_pStatusOverlay, panel);
    schedule(schedule_selector(vqLiveLivingScene::countRoomTime));
    if (!m_bEntered) {
        m_bEntered = true;
        showBarrageSwitch();
        requestLesson(true);
        return;
    }
    // Back from a screen pushed over the room: the picture plays again.
    if (m_bPlaybackStarted) {
        playOnStage();
        scheduleUpdate();
    } else {
        showBarrageSwitch();
    }
}

// A scene pushed on top brings the room here as well as its end does, so what is undone here must
// be what onEnter can set up again.
void vqLiveLivingScene::onExit() {
    unschedule(schedule_selector(vqLiveLivingScene::countRoomTime));
    unscheduleUpdate();
    leaveStage();
    CEasyScene::onExit();
}

void vqLiveLivingScene::enterFullScreen(vqLiveFullScreenScene* player) {
    // The advert belongs to the room's panel; full screen shows the plain waiting text.
    layoutForAd(false);
    lendToFullScreen(player);
}

// The player gets the room's own objects, not copies, so playback state and handlers stay with
// them.
CCScene* vqLiveLivingScene::makeFullScreen() {
    return vqLiveFullScreenScene::scene(m_pHub, this, m_pVideo, m_pControlBar, m_pStatusOverlay);
}

// Starts the picture wherever it now belongs, in the room or in full screen. A countdown left from
// the former place is dropped first, or it would open the stream a second time.
void vqLiveLivingScene::playOnStage() {
    cancelReconnect();
    showBarrage();
    if (!m_pVideo)
        return;
    m_pVideo->event.SetHandler(this, event_selector(vqLiveLivingScene::onVideoEvent), nullptr);
    // With the flag down, followBroadcastWindow can still start a recording whose window opens
    // later.
    m_bBroadcastStarted = false;
    if (!m_bStopped)
        playCurrent();
}

// The watch log is closed before the video stops, so the seconds played so far are reported. The
// bullet comments belong to the hub and outlive this place, so they are detached here and loaded
// into the next one by showBarrage.
void vqLiveLivingScene::leaveStage() {
    cancelReconnect();
    stopWatchLog();
    m_pHub->barrage().detach();
    stopVideo();
}

// Fed by the room's own timer while the room is on screen and by runPlayback in full screen;
// onExit removes the timer, so no time is counted twice.
void vqLiveLivingScene::countRoomTime(float dt) {
    m_fRoomSeconds += dt;
}

void vqLiveLivingScene::requestLesson(bool withWaitingBox) {
    // Background re-asks hold no waiting box: it would keep a waiting viewer from leaving.
    m_pHub->requestLiveInfo(m_pLesson, this, httpresponse_selector(vqLiveLivingScene::onLiveInfoReply),
                            nullptr, withWaitingBox);
    // A meeting also has its user added, and this is called again with each retry of the lesson.
    if (m_pLesson->liveType == vqLiveItemInfo::kMeeting)
        m_pHub->requestAddMeetingUser(
            m_pLesson, this, httpresponse_selector(vqLiveLivingScene::onAddMeetingUserReply), withWaitingBox);
}

void vqLiveLivingScene::onLessonRead() {
    // Broadcast windows are judged by this clock, which starts from the server's time and is moved
    // on by runPlayback, so a wrongly set device clock does not shift them.
    m_clock.set(LiveLastServerTime());
    const MediaInfo* media = playedMedia();
    // A series may have no current sub-lesson, which gives null. A recording needs its recUrl and
    // a live stream its customerAdd; while the one that applies is empty there is nothing to play,
    // and the lesson is asked for again later.
    if (!media || (media->isRec ? media->recUrl.empty() : media->customerAdd.empty())) {
        scheduleOnce(schedule_selector(vqLiveLivingScene::retryLiveInfo), kInfoRetrySeconds);
        return;
    }
    // When ask returns true, onRecordingChecked carries on from here. When it returns false,
    // playback starts at once.
    if (isRecorded() &&
        m_recording.ask(media->recUrl, this, httpresponse_selector(vqLiveLivingScene::onRecordingChecked))) {
        // The check may take a while (the stream may be cut first): the picture says it is coming.
        showWaitingSprite();
        showStatus(true, kStatusLoading);
        return;
    }
    startPlayback();
}

// The answer to a check begun either by onLessonRead, before playback, or by playCurrent, during
// it; m_bPlaybackStarted tells which path to resume. A closing room still reads the reply but
// starts nothing.
void vqLiveLivingScene::onRecordingChecked(int status, vqHttpResponse* response, void*) {
    m_recording.read(status, response);
    if (m_bClosing)
        return;
    // A recording still being converted cannot be played yet: the lesson, and with it the recording, is
    // asked for again as for a stream not on air yet.
    if (m_recording.isConverting()) {
        scheduleOnce(schedule_selector(vqLiveLivingScene::retryLiveInfo), kInfoRetrySeconds);
        return;
    }
    if (m_bPlaybackStarted)
        playCurrent();
    else
        startPlayback();
}

// The lesson's address for the chosen quality, passed through the recording check, which may name
// another one. createVideo and playCurrent both take it from here, so they agree. The live flag is
// filled in by the lesson.
std::string vqLiveLivingScene::playUrl(bool* live) const {
    std::string url;
    m_pLesson->getPlayUrl(&url, m_nQuality, live);
    return m_recording.addressOf(url);
}

// The timer fires once; a further try has to be scheduled by onLessonRead or onRecordingChecked.
void vqLiveLivingScene::retryLiveInfo(float) {
    requestLesson(false);
}

// May be null for a series without a current sub-lesson, so callers test it or ask isRecorded
// first, which is false for null.
const MediaInfo* vqLiveLivingScene::playedMedia() const {
    if (m_pLesson->liveType == vqLiveItemInfo::kSeries)
        return m_pLesson->findCurrentSub();
    return m_pLesson;
}

bool vqLiveLivingScene::isRecorded() const {
    const MediaInfo* media = playedMedia();
    return media && media->isRec;
}

// For a series the times of subCurrent count, not those of the whole lesson.
vqLiveBroadcastWindow vqLiveLivingScene::broadcastWindow() const {
    if (m_pLesson->liveType == vqLiveItemInfo::kSeries)
        return {m_pLesson->subCurrent.beginT, m_pLesson->subCurrent.endT};
    return {m_pLesson->beginT, m_pLesson->endT};
}

// Takes effect once per room; later calls return at the flag. A stopped lesson still gets its
// video control, chat and pages, but nothing is opened.
void vqLiveLivingScene::startPlayback() {
    if (m_bPlaybackStarted)
        return;
    m_bPlaybackStarted = true;
    m_pListView->setVisible(true);
    if (!createVideo())
        return;
    showBarrage();
    showWaitingSprite();
    // The text is set before playCurrent, which may replace it at once with an error, the end or
    // the wait for the start.
    showStatus(true, m_bStopped ? kStatusEnded : kStatusLoading);
    if (!m_bStopped)
        playCurrent();
    setUpChat();
    m_pPages->onLessonRead();
    showCurrentTab();
    scheduleUpdate();
}

// Builds the control without opening a stream; playCurrent does that. On failure m_pVideo is left
// unset, which the playback methods test for.
bool vqLiveLivingScene::createVideo() {
    bool live = true;
    const std::string url = playUrl(&live);
    const CCSize area = m_pVideoPanel->getContentSize();
    vqJson item;
    item.setInt("type", CLCVideo::kTypeCode);
    item.setStdString("url", url);
    CLCVideo* video = CLCVideo::create();
    if (!video || !video->InitFromJson(&item, area.width))
        return false;
    video->videoWidth = static_cast<int>(area.width);
    video->videoHeight = static_cast<int>(area.height);
    video->maxHeight = area.height;
    video->serverState = 200;
    // The room keeps its own watch log of the seconds played.
    video->watchLogEnabled = false;
    // The room's own control bar stands in for the control's progress bar: a live stream has no length.
    video->progressBarAllowed = false;
    video->event.SetHandler(this, event_selector(vqLiveLivingScene::onVideoEvent), nullptr);
    video->Build();
    video->setPosition(CCPointZero);
    // The room's own reference, besides the picture area's: the control must survive
    // removeFromParent on its way to full screen and back.
    video->retain();
    m_pVideo = video;
    m_pPictureArea->addChild(video);
    return true;
}

// Opens what should be on air now. True means the matter is in hand: a check is under way, the
// stream was opened or put up for retry, or the text says why nothing plays. False is left for a
// missing control or an address that may not be played.
bool vqLiveLivingScene::playCurrent() {
    if (!m_pVideo)
        return false;
    // A series' next sub-lesson may name another recording: it is checked as the first one was.
    const MediaInfo* media = playedMedia();
    // isRecorded is false for null media, so the short-circuit also guards the recUrl read after
    // it. The method is entered again when the check's reply arrives.
    if (isRecorded() && !m_recording.checked(media->recUrl) &&
        m_recording.ask(media->recUrl, this, httpresponse_selector(vqLiveLivingScene::onRecordingChecked)))
        return true;
    bool live = true;
    const std::string url = playUrl(&live);
    // The player opens a plain path as a local file: only network streams from the server are played.
    if (!vqLiveDetailScene::IsReplayAddress(url)) {
        hideWaitingSprite();
        showStatus(true, kStatusError);
        return false;
    }
    const vqLiveBroadcastWindow window = broadcastWindow();
    // A live stream is opened whatever the schedule says; a recording must be inside its window.
    // For a window from 1000 to 4600, a clock at 900 shows the waiting text and one at 5000 the
    // ended text.
    if (live || window.isOpenAt(m_clock.now())) {
        // Set before OpenVideo, because a failed opening runs onPlaybackFailed, which clears it
        // again. Live streams leave it false, as followBroadcastWindow does not handle them.
        m_bBroadcastStarted = !live;
        // A stream that cannot even be opened sends no event: it is retried like a broken one.
        if (!m_pVideo->OpenVideo(url.c_str(), true, live, kBufferA, kBufferB))
            onPlaybackFailed();
        return true;
    }
    hideWaitingSprite();
    showStatus(true, window.isOverAt(m_clock.now()) ? kStatusEnded : kStatusWaiting);
    return true;
}

void vqLiveLivingScene::update(float dt) {
    runPlayback(dt);
}

// One frame's work, kept apart from update so that it can also be driven while the room is off
// screen and its own update is unscheduled.
void vqLiveLivingScene::runPlayback(float dt) {
    // Off the screen the room's own timers wait; the wall clock does not.
    if (m_pFullScreen)
        countRoomTime(dt);
    // The window is looked at only when advance returns true, not on every frame.
    if (m_clock.advance(dt))
        followBroadcastWindow();
    if (m_bWatchLogRunning) {
        // This frame is counted before the report below, so that the report includes it.
        countPlayed(dt);
        m_fWatchLogIn -= dt;
        if (m_fWatchLogIn <= 0) {
            // Adding the period instead of assigning it carries the overshoot over: a countdown at
            // -0.1 makes the next period 0.1 seconds shorter, and reports do not drift.
            m_fWatchLogIn += kWatchLogSeconds;
            reportWatchTime();
        }
    }
    // A negative countdown means that no reconnect is pending.
    if (m_fReconnectIn >= 0) {
        m_fReconnectIn -= dt;
        if (m_fReconnectIn <= 0) {
            // Cancelled before the attempt, not after it: a stream that fails to open schedules
            // the next countdown inside reconnectStream, and a later cancel would wipe that out.
            cancelReconnect();
            reconnectStream();
        }
    }
    pumpChatMessage();
    m_userCountPoll.run(m_chat.get(), dt);
    m_pHub->barrage().move(dt);
}

// The bullet comments fly over the picture, shown by the switch of the place they fly in.
void vqLiveLivingScene::showBarrage() {
    // The comments' flying area has to match the node they are loaded into, so the size and the
    // parent are chosen together. The switch is applied after loading because each place has its
    // own setting.
    if (m_pFullScreen) {
        const CCSize size = m_pFullScreen->getContentSize();
        m_pHub->barrage().load(size.width, size.height, m_pFullScreen, false);
    } else {
        const CCSize area = m_pPictureArea->getContentSize();
        m_pHub->barrage().load(area.width, area.height, m_pPictureArea, false);
    }
    showBarrageSwitch();
}

void vqLiveLivingScene::showBarrageSwitch() {
    const bool shown = m_pFullScreen ? m_settings.showFullScreenBarrage : m_settings.showBarrage;
    m_pHub->barrage().setVisible(shown);
    // Checked means "bullet comments off".
    if (m_pBarrageCheck)
        m_pBarrageCheck->SetChecked(!shown);
}

// Starts and ends a recording at the edges of its window, as if it were on air.
// m_bBroadcastStarted keeps the end from being handled twice: once it is cleared and the window is
// over, neither branch applies.
void vqLiveLivingScene::followBroadcastWindow() {
    if (!m_pVideo || !isRecorded() || m_bStopped)
        return;
    const vqLiveBroadcastWindow window = broadcastWindow();
    if (!m_bBroadcastStarted && window.isOpenAt(m_clock.now())) {
        showWaitingSprite();
        showStatus(true, kStatusLoading);
        playCurrent();
    } else if (m_bBroadcastStarted && window.isOverAt(m_clock.now())) {
        m_bBroadcastStarted = false;
        m_pVideo->Pause();
        stopWatchLog();
        showStatus(true, kStatusEnded);
    }
}

bool vqLiveLivingScene::onVideoEvent(int id, void*, void* player, void*) {
    switch (id) {
        case CLCVideo::kEventFirstFrame:
            if (isRecorded()) {
                const vqLiveBroadcastWindow window = broadcastWindow();
                // A recording may deliver its first frame after its window has closed, or before
                // it opens; it is then held and treated as off air.
                if (window.isOverAt(m_clock.now()) || window.begin > m_clock.now()) {
                    m_pVideo->Pause();
                    onRecordedOutsideWindow();
                    return false;
                }
                // A late viewer joins where the broadcast has got to: with a beginning at 1000 and
                // the clock at 1090, playback starts at 90.
                m_pVideo->startPos = static_cast<float>(m_clock.now() - window.begin);
            } else if (player) {
                // The room's stream carries its voice on the first channel.
                static_cast<vqVideoPlayer*>(player)->SetMonoOutput(true);
            }
            onPictureShown();
            return false;
        case CLCVideo::kEventError:
        case kEventStreamEnded:
            onPlaybackFailed();
            return true;
        case kEventNoLoadingIndicator:
            // While the room's own waiting sprite turns, the answer is true, so that two
            // indicators do not show together.
            return isWaitingSpriteShown();
        case CLCVideo::kEventEnd:
            // Only a recording has a real end here; for a live stream this event changes nothing.
            if (isRecorded()) {
                stopWatchLog();
                showStatus(true, kStatusEnded);
            }
            return false;
        default:
            return false;
    }
}

// Clearing the retry delay makes the next failure count as a first one again, with its message and
// the shortest wait. m_bVideoStarted also lets a tap open the control bar from now on.
void vqLiveLivingScene::onPictureShown() {
    m_bVideoStarted = true;
    m_nRetryDelay = 0;
    hideWaitingSprite();
    showStatus(false, 0);
    cancelReconnect();
    startWatchLog();
}

void vqLiveLivingScene::onPlaybackFailed() {
    stopWatchLog();
    m_bBroadcastStarted = false;
    // A delay of 0 means the first failure since a picture was last shown. Only that one sets the
    // sprite and text, so repeated tries do not make them flicker. The test must precede
    // scheduleReconnect, which changes the delay.
    if (m_nRetryDelay == 0) {
        showWaitingSprite();
        // The same failure reads differently by time: with a beginT of 1000, a clock at 1200 gives
        // the error text and one at 900 the text for a lesson not yet begun.
        if (m_bStopped)
            showStatus(true, kStatusEnded);
        else if (m_pLesson->beginT < m_clock.now())
            showStatus(true, kStatusError);
        else
            showStatus(true, kStatusWaiting);
    }
    scheduleReconnect();
}

// Unlike onPlaybackFailed, this sets the text on every call, because the window may have gone from
// not yet open to over between two tries.
void vqLiveLivingScene::onRecordedOutsideWindow() {
    stopWatchLog();
    m_bBroadcastStarted = false;
    if (m_nRetryDelay == 0)
        showWaitingSprite();
    showStatus(true, broadcastWindow().isOverAt(m_clock.now()) ? kStatusEnded : kStatusWaiting);
    scheduleReconnect();
}

// The wait is a countdown run by runPlayback, not a timer of the scene, so it goes on in full
// screen too. A stopped lesson gets no countdown.
void vqLiveLivingScene::scheduleReconnect() {
    m_nRetryDelay = NextStreamRetryDelay(m_nRetryDelay);
    if (m_bStopped)
        return;
    if (m_pVideo) {
        // The broken stream is shut down at once instead of being left to run until the next try.
        m_pVideo->Stop();
        CLCVideo::RemoveFromVideoList(m_pVideo);
    }
    m_fReconnectIn = static_cast<float>(m_nRetryDelay);
}

void vqLiveLivingScene::reconnectStream() {
    // A recorded broadcast is opened again only inside its window (playCurrent checks it).
    if (m_pVideo && !m_bStopped)
        playCurrent();
}

void vqLiveLivingScene::showWaitingSprite() {
    if (m_pFullScreen) {
        const CCSize size = m_pFullScreen->getContentSize();
        ShowLiveWaitingSprite(m_pWaitingSprite, m_pFullScreen, ccp(size.width / 2, size.height / 2),
                              kOverlayZ);
        return;
    }
    // In the room the sprite is a child of the scene, not of the panel, so the panel's position is
    // added: a panel at (0, 600) sized 400 by 200 puts it at (200, 700).
    const CCPoint origin = m_pVideoPanel->getPosition();
    const CCSize size = m_pVideoPanel->getContentSize();
    ShowLiveWaitingSprite(m_pWaitingSprite, this, ccp(origin.x + size.width / 2, origin.y + size.height / 2),
                          kOverlayZ);
}

// The single place where text, colour, sprite and advert are matched to a state. Hiding the text,
// or showing any state but waiting, also takes down the advert or calls off a pending one. An
// error needs no branch of its own: it keeps the key set at the start.
void vqLiveLivingScene::showStatus(bool visible, int kind) {
    if (!m_pStatusOverlay)
        return;
    m_pStatusOverlay->setVisible(visible);
    if (!visible) {
        layoutForAd(false);
        return;
    }
    if (!m_pStatusLabel)
        return;
    m_pStatusLabel->SetTextColor(m_statusColour);
    const char* key = "@livevideo_living_streamerror";
    if (kind == kStatusWaiting) {
        hideWaitingSprite();
        key = "@livevideo_living_waitstart";
        if (mayShowWaitingAd()) {
            // Raised together with the timer, so that a second waiting status does not arm it
            // again.
            m_bAdPending = true;
            scheduleOnce(schedule_selector(vqLiveLivingScene::showWaitingAd), kWaitingAdDelaySeconds);
            m_pStatusLabel->SetTextColor(kAdWaitingColour);
            key = "@livevideo_ad_waiting";
        }
    } else {
        layoutForAd(false);
        if (kind == kStatusEnded) {
            // Nothing is coming: no turning picture.
            hideWaitingSprite();
            key = "@livevideo_living_ended";
        }
        if (kind == kStatusLoading)
            key = "@livevideo_living_loading";
    }
    m_pStatusLabel->SetText(GetRscString(key, ""));
}

// At most one waiting advert per room, and only where the launch mode shows adverts at all.
bool vqLiveLivingScene::mayShowWaitingAd() const {
    // Full screen, an advert on view, one already used up and one still pending each rule out
    // another.
    if (m_pFullScreen || m_pAdNode || m_bAdShown || m_bAdPending ||
        !GetAdServices().FindAdZoneByKey(kWaitingAdZoneKey))
        return false;
    AppLaunchDelegate* mode = vqApp::GetLaunchDelegate();
    // With no launch delegate adverts are allowed.
    return !mode || mode->UsesLaunchAd();
}

void vqLiveLivingScene::showWaitingAd(float) {
    m_bAdPending = false;
    CCNode* view = GetAdServices().CreateSlotView(vqLiveData::kAppId, 0, 0, 0, m_pVideoPanel);
    if (!view) {
        // No advert after all: the plain waiting text, and no second try.
        m_bAdShown = true;
        if (m_pStatusLabel) {
            m_pStatusLabel->SetTextColor(m_statusColour);
            m_pStatusLabel->SetText(GetRscString("@livevideo_living_waitstart", ""));
        }
        return;
    }
    layoutForAd(true);
    // Retained before a possible removeFromParent below, which could otherwise destroy the view.
    // layoutForAd(false) gives this reference back.
    view->retain();
    m_pAdNode = view;
    if (view->getParent() != m_pVideoPanel) {
        view->removeFromParent();
        m_pVideoPanel->addChild(view);
    }
    view->setZOrder(kOverlayZ);
}

// Switching on grows the panel to the advert's ratio: a panel 600 by 300 becomes 400 high, so 100
// is added and the overlay is scaled by 400 / 300. Switching off reverses exactly the stored 100.
// It may be called at any time, since without an advert it only cancels the pending one.
void vqLiveLivingScene::layoutForAd(bool on) {
    if (on) {
        const float height = m_videoPanelSize.width / kAdPanelRatio;
        m_fAdExtraHeight = height - m_videoPanelSize.height;
        // A panel of zero height would make the scale a division by zero, so it stays 1.
        resizeForAd(m_fAdExtraHeight, m_videoPanelSize.height > 0 ? height / m_videoPanelSize.height : 1);
        return;
    }
    unschedule(schedule_selector(vqLiveLivingScene::showWaitingAd));
    m_bAdPending = false;
    if (!m_pAdNode)
        return;
    resizeForAd(-m_fAdExtraHeight, 1);
    m_fAdExtraHeight = 0;
    m_pAdNode->removeFromParent();
    CC_SAFE_RELEASE_NULL(m_pAdNode);
    // Once taken down, the advert counts as shown and mayShowWaitingAd refuses another.
    m_bAdShown = true;
}

// Moves the border between panel and list by grow; a negative value moves it back. With grow 100,
// a panel at y 500 and 300 high goes to y 400 and 400 high, so its top edge stays at 800, while
// the list loses 100 in height and the tabs move down by 100.
void vqLiveLivingScene::resizeForAd(float grow, float overlayScale) {
    const CCSize panel = m_pVideoPanel->getContentSize();
    m_pVideoPanel->SetSize(CCSize(panel.width, panel.height + grow));
    m_pVideoPanel->setPositionY(m_pVideoPanel->getPositionY() - grow);
    const CCSize list = m_pListView->getContentSize();
    m_pListView->SetSize(CCSize(list.width, list.height - grow));
    m_pStatusOverlay->setScaleY(overlayScale);
    if (CCNode* tabs = FindControl("Panel_5_"))
        tabs->setPositionY(tabs->getPositionY() - grow);
    // The input area gives way while the advert is up and returns when grow is negative.
    if (CCNode* inputArea = FindControl("Panel_37"))
        inputArea->setVisible(grow <= 0);
}

// Empty while the overlay is hidden, even though the label still holds its last text.
std::string vqLiveLivingScene::statusText() const {
    if (!m_pStatusOverlay || !m_pStatusOverlay->isVisible() || !m_pStatusLabel)
        return "";
    return m_pStatusLabel->text;
}

// A log already running keeps its countdown, so repeated first frames do not put off the next
// report.
void vqLiveLivingScene::startWatchLog() {
    if (m_bWatchLogRunning)
        return;
    m_bWatchLogRunning = true;
    m_fWatchLogIn = kWatchLogSeconds;
}

// Harmless when no log is running, so each path that ends or interrupts playback can call it
// without asking.
void vqLiveLivingScene::stopWatchLog() {
    if (!m_bWatchLogRunning)
        return;
    m_bWatchLogRunning = false;
    // What was played up to now is still reported.
    reportWatchTime();
}

// Only time in the playing state counts, so a paused video adds nothing to the log.
void vqLiveLivingScene::countPlayed(float dt) {
    if (m_pVideo && m_pVideo->playState == CLCVideo::kPlaying)
        m_fPlayedSeconds += dt;
}

void vqLiveLivingScene::reportWatchTime() {
    const int seconds = static_cast<int>(m_fPlayedSeconds);
    if (seconds <= 0)
        return;
    // Only whole seconds are sent and the rest is kept: 61.7 reports 61 and leaves 0.7 for the
    // next report. Clearing the sum instead would lose a fraction each time.
    m_fPlayedSeconds -= static_cast<float>(seconds);
    vqJson fields;
    fields.setInt("UserID", LiveLoginUserId());
    // The lesson's own id is logged, for a series too, where the stop request may use the
    // sub-lesson's.
    fields.setStdString("VideoID", m_pLesson->id);
    fields.setInt("ViewIncrement", seconds);
    fields.setInt("ViewType", kWatchLogViewType);
    GetSessionDataServices().QueueUploadLog(kWatchLogKind, &fields, false);
}

// One handler for the back and stop buttons and the bar's controls. Events other than a click are
// reported as not handled.
bool vqLiveLivingScene::onControlEvent(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    switch (static_cast<ControlId>(reinterpret_cast<intptr_t>(userData))) {
        case kControlFullScreen:
            onFullScreenButton();
            break;
        case kControlQuality:
            if (CLCBase* list = m_pControlBar ? m_pControlBar->FindByName("Image_111") : nullptr)
                list->setVisible(!list->isVisible());
            break;
        case kControlLowerOption:
            onQualityOption1();
            break;
        case kControlHigherOption:
            onQualityOption2();
            break;
        case kControlBarrage:
            onBarrageCheck();
            break;
        case kControlBack:
            keyBackClicked();
            break;
        case kControlStop:
            onStopLiveClicked();
            break;
    }
    return true;
}

void vqLiveLivingScene::onQualityOption1() {
    if (m_bStopped)
        return;
    applyQuality(QualityAfterLowerOption(m_nQuality));
}

void vqLiveLivingScene::onQualityOption2() {
    applyQuality(QualityAfterHigherOption(m_nQuality));
}

// The quality is stored first because playUrl reads it when playCurrent asks for the address.
// After a stop, or for a recording, the choice is still kept and shown, but nothing is reopened.
void vqLiveLivingScene::applyQuality(int32_t quality) {
    m_nQuality = quality;
    ShowLiveQualityChoice(m_pControlBar, quality);
    if (!m_pVideo || m_bStopped || isRecorded())
        return;
    // A live stream restarts at the new quality's address; a recorded broadcast keeps playing.
    playCurrent();
}

// The switch of the place the comments fly in: the window's or full screen's.
void vqLiveLivingScene::onBarrageCheck() {
    // A reference into the settings, so the flip below changes the very value that save writes.
    bool& shown = m_pFullScreen ? m_settings.showFullScreenBarrage : m_settings.showBarrage;
    shown = !shown;
    showBarrageSwitch();
    // A settings file that cannot be written keeps the choice for this room only.
    m_settings.save();
}

void vqLiveLivingScene::onVideoPanelTouched(CCNode*, int phase) {
    if (phase != kTouchNodeTapped || !m_pControlBar)
        return;
    // Until the first picture has been shown, a tap can only leave the bar hidden.
    m_pControlBar->setVisible(m_bVideoStarted && !m_pControlBar->isVisible());
}

void vqLiveLivingScene::onStopLiveClicked() {
    GetDialogServices().ShowMsgBox("@msg_livevideo_isstop", nullptr, kMsgBoxOk | kMsgBoxCancel, this,
                                   msgbox_selector(vqLiveLivingScene::onStopLiveConfirmed));
}

void vqLiveLivingScene::onStopLiveConfirmed(int, int buttonId, void*, void*) {
    if (buttonId != vqAnswers::kOk)
        return;
    // For a series the stream to stop is that of the current sub-lesson, if it has an id;
    // otherwise the lesson's id stands.
    std::string id = m_pLesson->id;
    if (m_pLesson->liveType == vqLiveItemInfo::kSeries)
        if (const SubLiveInfo* current = m_pLesson->findCurrentSub(); current && !current->liveId.empty())
            id = current->liveId;
    // A false result is reported at once, without waiting for a reply.
    if (!m_pHub->requestForbidStream(id, this, httpresponse_selector(vqLiveLivingScene::onStopLiveReply)))
        OkBox("@msg_livevideo_stopfail");
}

// Only tells the supervisor how the request went; the room's own playback is ended by stopLesson,
// not here.
void vqLiveLivingScene::onStopLiveReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    // Only a reply that passes the result check is a stop; an error page is not.
    const bool stopped = CheckHttpResultC200(status, response, 0, 0, 0, false) != nullptr;
    OkBox(stopped ? "@msg_livevideo_stopsuccess" : "@msg_livevideo_stopfail");
}

// The flag goes up first, so that nothing called below can schedule a reconnect. The watch log is
// closed while the video still exists, and the ended text comes last, so it is what stays on the
// picture.
void vqLiveLivingScene::stopLesson() {
    m_bStopped = true;
    m_bBroadcastStarted = false;
    cancelReconnect();
    stopWatchLog();
    stopVideo();
    hideWaitingSprite();
    showStatus(true, kStatusEnded);
}

// Both one-shot timers are dropped, so a closing room neither asks for the lesson again nor brings
// up an advert.
void vqLiveLivingScene::onClosing() {
    unschedule(schedule_selector(vqLiveLivingScene::retryLiveInfo));
    unschedule(schedule_selector(vqLiveLivingScene::showWaitingAd));
}

}  // namespace vqLiveVideoV2
