/*
 * Builds a playback bar with play and pause buttons, elapsed and total time, a track with a dot to
 * drag, optional full-screen and menu buttons and an optional turning disc above. The bar plays
 * nothing itself: touches become events sent through Fire, while SetPlayState and SetCurrentTime
 * put the player's state on show. InitBar must succeed first, because it sets the total and the
 * track measures that convert between time and position. During a drag the dragging flag keeps
 * time updates from moving the dot.
 */
#include "ui/widgets/media/CTimeProgressBar.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"
#include "engine/core/actions/CCActionComposite.h"
#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/core/ui/Button.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/layers/vqTouchState.h"
#include "ui/widgets/popups/CNodeSelect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

using namespace cocos2d;

namespace {

constexpr const char* kFont = "宋体";
// In degrees: the arm stands here while stopped and at 0 while the disc turns.
constexpr float kArmRest = -40;
constexpr float kArmStepSeconds = 0.4f;
constexpr float kSpinSeconds = 5;
// Seconds for one turn of the disc when play is set with the arm already at 0; after a swing of
// the arm StartSpin uses the slower kSpinSeconds.
constexpr float kQuickSpinSeconds = 3;
constexpr int kSpinTag = 51;
constexpr int kArmTag = 52;
constexpr float kMenuEntryWidth = 260;
constexpr float kMenuEntryHeight = 80;
// Entry numbers travel in the user data pointer of the menu's buttons. They start at 1, so a
// button with null user data matches no entry.
constexpr intptr_t kDownloadEntry = 1;
constexpr intptr_t kTrackEntry = 2;

std::string TimeText(float seconds, bool secondsFormat) {
    char text[48];
    if (secondsFormat) {
        std::snprintf(text, sizeof text, "%.2f", seconds);
    } else {
        // Fractions are cut off and hours are not split: 75.5 shows "01:15" and 3725 shows
        // "62:05". In the seconds format 75.5 shows "75.50".
        const long long whole = static_cast<long long>(seconds);
        std::snprintf(text, sizeof text, "%02lld:%02lld", whole / 60, whole % 60);
    }
    return text;
}

CCSprite* ScaledSprite(const char* path, float scale) {
    CCSprite* sprite = CCSprite::create(path);
    if (sprite)
        sprite->setScale(scale);
    return sprite;
}

void ScaleToWidth(CCSprite* sprite, float width) {
    // A picture without width keeps the scale it has, which avoids a division by zero.
    if (sprite && sprite->getContentSize().width > 0)
        sprite->setScale(width / sprite->getContentSize().width);
}

// An entry of the "more" menu.
ui::Button* MenuButton(const char* key, intptr_t entry) {
    const float s = GetScreenStateServices().GetDesignScale();
    ui::Button* button = ui::Button::create();
    button->loadTextures("images/button3.png", "images/button2.png", "");
    button->setScale9Enabled(true);
    button->setSize(CCSize(kMenuEntryWidth * s, kMenuEntryHeight * s));
    button->setTitleText(GetRscString(key));
    button->setTitleColor(ccc3(0, 0, 0));
    button->setUserData(reinterpret_cast<void*>(entry));
    return button;
}

}  // namespace

CTimeProgressBar* CTimeProgressBar::create() {
    auto* bar = new CTimeProgressBar();
    if (!bar->init()) {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

CTimeProgressBar::~CTimeProgressBar() {
    // The menu is closed first because its handler points to this bar. Below, only the sprites
    // that the bar retained are released; the dot, the track and the labels belong to the node
    // tree.
    CloseMenu();
    for (CCSprite* sprite : {play, pause, fullScreenSprite, more})
        CC_SAFE_RELEASE(sprite);
}

bool CTimeProgressBar::InitBar(bool withFullScreen, bool withDisc, int state, float width, float newTotal,
                               float newCurrent) {
    // Written as a negation so that NaN is refused as well.
    if (!(newTotal > 0) || !std::isfinite(newTotal))
        return false;
    // Fired before anything is built, so settings a handler changes, such as secondsFormat or
    // downloadInMenu, still count below.
    Fire(kBeforeBuild, this, nullptr);
    fullScreenButton = withFullScreen;
    const float s = GetScreenStateServices().GetDesignScale();
    const float g = 20 * s;
    play = ScaledSprite("images/play/play.png", s);
    pause = ScaledSprite("images/play/pause.png", s);
    dot = ScaledSprite("images/play/dot.png", s);
    if (!play || !pause || !dot)
        return false;
    // Play and pause take turns as children of the bar. Without references of its own, the one
    // taken out would be destroyed.
    play->retain();
    pause->retain();
    // The scaled width of the play button is the measure for the other buttons, so it must be
    // known before they are made.
    buttonWidth = play->boundingBox().size.width;
    ScaleToWidth(pause, buttonWidth);
    const float fontSize = static_cast<float>(StdFontSize(25));
    totalLabel = CCLabelTTF::create(
        newTotal <= 0.1f ? GetRscString("@common_unknown") : TimeText(newTotal, secondsFormat).c_str(), kFont,
        fontSize);
    elapsed = CCLabelTTF::create(TimeText(0, secondsFormat).c_str(), kFont, fontSize);
    if (!totalLabel || !elapsed)
        return false;
    // The extra buttons are made before the layout because the track's width depends on which of
    // them exist. They are placed and added further down.
    UpdateFullScreenButton();
    UpdateMoreButton();
    const float barHeight = play->boundingBox().size.height + g;
    const float middle = barHeight / 2;
    // Room for the wider of the two texts, since the elapsed time starts at zero and can grow as
    // long as the total.
    const float elapsedWidth = std::max(elapsed->getContentSize().width, totalLabel->getContentSize().width);
    float right = g + totalLabel->getContentSize().width + g;
    for (CCSprite* button : {fullScreenSprite, more})
        right += button ? buttonWidth + g : 0;
    trackLeft = g + buttonWidth + g + elapsedWidth + g;
    // With a gap of 20, buttons 60 wide, texts 80 wide, one extra button and a width of 1000, the
    // track starts at 200, the right part takes 200 and 600 remain for the track.
    trackWidth = width - trackLeft - right;
    // A width that leaves no track is refused, as TimeAt divides by trackWidth.
    if (trackWidth <= 0)
        return false;
    // Set only after the checks, because SetCurrentTime takes a positive total as the sign that
    // the bar was built.
    total = newTotal;
    trackHeight = 10 * s;

    // Both buttons get the same place, but neither is added here; SetPlayState adds the one that
    // fits the state.
    play->setPosition(ccp(buttonWidth / 2 + g, middle));
    pause->setPosition(play->getPosition());
    for (CCLabelTTF* label : {elapsed, totalLabel}) {
        label->setColor(ccc3(0, 0, 0));
        label->setAnchorPoint(ccp(0, 0.5f));
        addChild(label);
    }
    elapsed->setPosition(ccp(g + buttonWidth + g, middle));
    track = CCLayerColor::create(ccc4(166, 166, 166, 255), trackWidth, trackHeight);
    track->ignoreAnchorPointForPosition(false);
    track->setAnchorPoint(ccp(0.5f, 0.5f));
    track->setPosition(ccp(trackLeft + trackWidth / 2, middle));
    played = CCLayerColor::create(ccc4(255, 0, 0, 255), 0, trackHeight);
    played->ignoreAnchorPointForPosition(false);
    // Anchored at its left edge, so that changing only the width makes the red part grow to the
    // right.
    played->setAnchorPoint(ccp(0, 0.5f));
    played->setPosition(ccp(trackLeft, middle));
    // An invisible area one gap larger on each side makes the thin track easier to hit: at scale 1
    // it is 50 high around a track of 10.
    seekArea = CCLayerColor::create(ccc4(0, 0, 0, 0), trackWidth + 2 * g, trackHeight + 2 * g);
    seekArea->ignoreAnchorPointForPosition(false);
    seekArea->setAnchorPoint(ccp(0.5f, 0.5f));
    seekArea->setPosition(track->getPosition());
    dot->setPosition(ccp(trackLeft, middle));
    addChild(track);
    addChild(played);
    addChild(seekArea);
    addChild(dot, 1);
    float x = trackLeft + trackWidth + g;
    totalLabel->setPosition(ccp(x, middle));
    x += totalLabel->getContentSize().width + g;
    for (CCSprite* button : {fullScreenSprite, more}) {
        if (!button)
            continue;
        button->setPosition(ccp(x + buttonWidth / 2, middle));
        addChild(button);
        x += buttonWidth + g;
    }
    AddTouchNode(seekArea, this, touchnode_selector(CTimeProgressBar::OnSeekTouch), false);
    if (fullScreenSprite)
        AddTouchNode(fullScreenSprite, this, touchnode_selector(CTimeProgressBar::OnFullScreenTouch), true);
    if (more)
        AddTouchNode(more, this, touchnode_selector(CTimeProgressBar::OnMoreTouch), true);
    setColor(ccc3(68, 68, 68));
    setOpacity(38);
    setContentSize(CCSize(width, barHeight));
    // Comes after setContentSize because BuildDisc replaces the size with one that includes the
    // disc panel.
    if (withDisc)
        BuildDisc(width, barHeight);
    playState = 0;
    // By now the buttons, the dot and the disc exist, so the first state and time can be shown.
    // SetCurrentTime already fires kTimeChanged during InitBar.
    SetPlayState(state);
    SetCurrentTime(newCurrent);
    return true;
}

void CTimeProgressBar::BuildDisc(float width, float barHeight) {
    const float s = GetScreenStateServices().GetDesignScale();
    const float g = 20 * s;
    disc = ScaledSprite("images/play/disc.png", s);
    CCSprite* pivot = ScaledSprite("images/play/pivot.png", s);
    arm = ScaledSprite("images/play/arm.png", s);
    if (!disc || !pivot || !arm) {
        // The disc comes with its pivot and arm or not at all. Null pointers make SetPlayState and
        // StartSpin leave the animation out, and the bar works without it.
        disc = nullptr;
        arm = nullptr;
        return;
    }
    const float panelHeight = 6 * g + disc->boundingBox().size.height;
    CCLayerColor* panel = CCLayerColor::create(ccc4(240, 240, 240, 255), width, panelHeight);
    panel->setPosition(ccp(0, barHeight));
    disc->setPosition(ccp(width / 2, panelHeight / 2));
    // The pivot stands to the right of the disc near the panel's top: with a width of 1000, a disc
    // of 400 and a gap of 20, the panel is 520 high and the pivot is at 720, 480.
    const CCPoint pivotAt(width / 2 + disc->boundingBox().size.width / 2 + g, panelHeight - 2 * g);
    pivot->setPosition(pivotAt);
    // The point near the picture's upper right corner around which the arm swings; it is laid on
    // the pivot.
    arm->setAnchorPoint(ccp(0.9f, 0.93f));
    arm->setPosition(pivotAt);
    arm->setRotation(kArmRest);
    panel->addChild(disc);
    panel->addChild(arm);
    // Added after the arm, so that it covers the arm's joint.
    panel->addChild(pivot);
    addChild(panel);
    setContentSize(CCSize(width, barHeight + panelHeight));
}

// States other than kStopped and kPlaying are recorded and end a drag, but leave the button and
// the disc as they are.
void CTimeProgressBar::SetPlayState(int state) {
    playState = state;
    if (state == kStopped || state == kPlaying) {
        CCSprite* shown = state == kStopped ? play : pause;
        CCSprite* hidden = state == kStopped ? pause : play;
        if (hidden && hidden->getParent()) {
            RemoveTouchNode(hidden);
            hidden->removeFromParent();
        }
        // The parent check lets the same state be set twice, since a node that already has a
        // parent must not be added again.
        if (shown && !shown->getParent()) {
            addChild(shown);
            AddTouchNode(shown, this, touchnode_selector(CTimeProgressBar::OnPlayTouch), true);
        }
    }
    if (arm && disc && state == kStopped) {
        disc->stopActionByTag(kSpinTag);
        // Also cancels a swing that is still under way, together with the StartSpin call at its
        // end; otherwise the disc would start turning after the stop.
        arm->stopActionByTag(kArmTag);
        const float angle = arm->getRotation();
        if (angle != kArmRest) {
            // The time follows the way left, so the arm keeps one speed: back from 0 takes 0.4
            // seconds, from -20 it takes 0.2.
            CCAction* back = CCRotateTo::create((angle - kArmRest) / -kArmRest * kArmStepSeconds, kArmRest);
            back->setTag(kArmTag);
            arm->runAction(back);
        }
    } else if (arm && disc && state == kPlaying) {
        disc->stopActionByTag(kSpinTag);
        arm->stopActionByTag(kArmTag);
        const float angle = arm->getRotation();
        // The arm is already on the disc, as when play is set twice, so there is no swing to wait
        // for.
        if (angle == 0) {
            CCAction* spin = CCRepeatForever::create(CCRotateBy::create(kQuickSpinSeconds, 360));
            spin->setTag(kSpinTag);
            disc->runAction(spin);
        } else {
            // The disc starts only once the arm has arrived. From the rest position the swing
            // takes 0.4 seconds, from nearer by less.
            CCAction* turn = CCSequence::create(
                CCRotateTo::create(-angle / -kArmRest * kArmStepSeconds, 0),
                CCCallFunc::create(this, callfunc_selector(CTimeProgressBar::StartSpin)), nullptr);
            turn->setTag(kArmTag);
            arm->runAction(turn);
        }
    }
    // A new state ends any drag of the dot.
    if (dot && dot->getParent()) {
        dragging = false;
        AddTouchNode(dot, this, touchnode_selector(CTimeProgressBar::OnDotTouch), false);
    }
}

void CTimeProgressBar::StartSpin() {
    if (!disc)
        return;
    CCAction* spin = CCRepeatForever::create(CCRotateBy::create(kSpinSeconds, 360));
    spin->setTag(kSpinTag);
    disc->runAction(spin);
}

void CTimeProgressBar::SetCurrentTime(float seconds) {
    // Nothing before a bar was built: there is no total to divide by.
    if (!(total > 0))
        return;
    // Has to come before the clamp, which would let NaN through.
    if (!std::isfinite(seconds))
        seconds = 0;
    current = std::clamp(seconds, 0.0f, total);
    // The whole percentage travels in the pointer value itself, not behind an address: 45 of 120
    // seconds sends 37. It is sent during a drag too.
    Fire(kTimeChanged, reinterpret_cast<void*>(static_cast<intptr_t>(current * 100 / total)), nullptr);
    // While dragging, only the current time is updated; the dot and the text follow the finger.
    if (dragging || !dot)
        return;
    // With a track 600 wide starting at 200, 45 of 120 seconds makes the red part 225 wide and
    // puts the dot at 425.
    const float playedWidth = trackWidth * current / total;
    played->setContentSize(CCSize(playedWidth, trackHeight));
    dot->setPositionX(trackLeft + playedWidth);
    SetTimeText(current);
}

void CTimeProgressBar::SetTimeText(float seconds) {
    if (elapsed)
        elapsed->setString(TimeText(seconds, secondsFormat).c_str());
}

// Swaps one button for another and passes on ownership: the reference to the old sprite is given
// up and the new one comes back retained, or null without a path or picture. If the old one is on
// the bar, the new one takes over its place, scale and touch handling. Otherwise the caller has to
// place it, as InitBar does.
CCSprite* CTimeProgressBar::ReplaceButton(CCSprite* old, const char* path, float width,
                                          SEL_TouchNodeHandler handler) {
    CCSprite* sprite = path ? CCSprite::create(path) : nullptr;
    if (sprite) {
        sprite->retain();
        ScaleToWidth(sprite, width);
    }
    if (old && old->getParent()) {
        if (sprite) {
            sprite->setPosition(old->getPosition());
            sprite->setScaleX(old->getScaleX());
            sprite->setScaleY(old->getScaleY());
            old->getParent()->addChild(sprite);
            AddTouchNode(sprite, this, handler, true);
        }
        RemoveTouchNode(old);
        old->removeFromParent();
    }
    // Released last, because the position, scale and parent of the old sprite are still read
    // above.
    CC_SAFE_RELEASE(old);
    return sprite;
}

void CTimeProgressBar::UpdateFullScreenButton() {
    const char* path = !fullScreenButton ? nullptr
                       : fullScreen      ? "images/play/fromfs.png"
                                         : "images/play/tofs.png";
    // The old sprite's reference ends in this call, so the result must replace the field even when
    // it is null.
    fullScreenSprite = ReplaceButton(fullScreenSprite, path, buttonWidth,
                                     touchnode_selector(CTimeProgressBar::OnFullScreenTouch));
}

void CTimeProgressBar::UpdateMoreButton() {
    // One button serves both menu entries and disappears when neither is wanted.
    const char* path = downloadInMenu || trackInMenu ? "images/play/more.png" : nullptr;
    more = ReplaceButton(more, path, buttonWidth, touchnode_selector(CTimeProgressBar::OnMoreTouch));
}

float CTimeProgressBar::TouchX() const {
    const float x = const_cast<CTimeProgressBar*>(this)->convertToNodeSpace(g_lastTouchLocation).x;
    // Held to the track, so a finger beyond either end counts as the start or the full time.
    return std::clamp(x, trackLeft, trackLeft + trackWidth);
}

float CTimeProgressBar::TimeAt(float x) const {
    // The reverse of the sum in SetCurrentTime: on a track from 200 to 800 with a total of 120
    // seconds, x = 350 gives 30.
    return (x - trackLeft) / trackWidth * total;
}

void CTimeProgressBar::OnPlayTouch(CCNode* node, int phase) {
    // The button does not change here; the picture follows when SetPlayState is called.
    if (phase == kTouchNodeTapped)
        Fire(node == play ? kPlay : kPause, nullptr, nullptr);
}

void CTimeProgressBar::OnDotTouch(CCNode*, int phase) {
    if (phase == kTouchNodeBegan) {
        dragging = true;
    } else if (phase == kTouchNodeMovedInside || phase == kTouchNodeMovedOutside) {
        // Moving only previews: the dot and the elapsed text change, while the current time and
        // the red part stay until SetCurrentTime is called.
        const float x = TouchX();
        dot->setPositionX(x);
        SetTimeText(TimeAt(x));
    } else if (phase == kTouchNodeTapped || phase == kTouchNodeReleased) {
        dragging = false;
        // Read from the dot, not from the touch, so the target is the time last shown to the user.
        // Lifting the finger outside the dot also ends the drag and seeks.
        float target = TimeAt(dot->getPositionX());
        // The handler gets addresses; target is a local variable, so it is valid only during the
        // call.
        Fire(kSeek, &target, &current);
    }
}

void CTimeProgressBar::OnSeekTouch(CCNode*, int phase) {
    if (phase != kTouchNodeTapped)
        return;
    // The touch area reaches past the track, and TouchX turns a tap out there into 0 or the full
    // time.
    float target = TimeAt(TouchX());
    Fire(kSeek, &target, &current);
}

void CTimeProgressBar::OnFullScreenTouch(CCNode*, int phase) {
    // Sends the address of the flag and leaves it unchanged here.
    if (phase == kTouchNodeTapped)
        Fire(kFullScreen, &fullScreen, nullptr);
}

void CTimeProgressBar::OnMoreTouch(CCNode*, int phase) {
    // Remembered at the start of the touch, so that the menu opens where the finger went down even
    // if it slid before lifting.
    if (phase == kTouchNodeBegan)
        moreTouchStart = g_lastTouchLocation;
    if (phase != kTouchNodeTapped)
        return;
    // Closes a menu still open, so that the bar never holds more than one.
    CloseMenu();
    CNodeSelect* select = CNodeSelect::create();
    if (downloadInMenu)
        select->AddNode(MenuButton("@btntxt_download", kDownloadEntry));
    if (trackInMenu)
        select->AddNode(MenuButton(trackState ? "@btntxt_track" : "@btntxt_2track", kTrackEntry));
    select->presetPosition = moreTouchStart;
    select->SetHandler(this, event_selector(CTimeProgressBar::OnMenuEvent), nullptr);
    // The menu field is set only after a successful Show, so it stays null when nothing opened.
    if (!select->Show(nullptr, ccc3(128, 128, 128), 255))
        return;
    menu = select;
    // The reference keeps the pointer valid for CloseMenu even if the popup has left the scene by
    // itself.
    menu->retain();
}

bool CTimeProgressBar::OnMenuEvent(int id, void*, void* p2, void*) {
    // Dropped on any event, also when nothing was chosen, and before the events below, whose
    // handlers may act on the bar.
    CC_SAFE_RELEASE_NULL(menu);
    if (id != CNodeSelect::kChosen || !p2)
        return true;
    const intptr_t entry = reinterpret_cast<intptr_t>(static_cast<CCNode*>(p2)->getUserData());
    if (entry == kDownloadEntry) {
        Fire(kDownload, nullptr, nullptr);
    } else if (entry == kTrackEntry) {
        // The event names the track state before the tap. The state flips only when the handler
        // answers true; otherwise it stays and a toast reports the failure.
        if (Fire(trackState ? kTrackOn : kTrackOff, nullptr, nullptr))
            trackState = !trackState;
        else
            GetDialogServices().ShowAutoClearToast("@msg_track_set_fail", 0, 3, ccc3(255, 255, 255),
                                                   ccc3(0, 0, 0));
    }
    return true;
}

void CTimeProgressBar::CloseMenu() {
    if (!menu)
        return;
    // Closed without an event: the bar may be going away.
    menu->ClearHandler();
    menu->removeFromParent();
    // Also sets the field to null, so a second call, as from onExit and then the destructor, does
    // nothing.
    CC_SAFE_RELEASE_NULL(menu);
}

void CTimeProgressBar::onExit() {
    // Closes the menu while the bar leaves the scene, so that no choice can arrive for a bar that
    // is no longer shown.
    CloseMenu();
    CTouchLayerColor::onExit();
}
