/*
 * Shows a message box over the running scene that fades, can drift to one side and then removes
 * itself. ShowMsg builds the label, adds the box to the scene and starts its actions, while visit
 * fades the label by the clock. Both the end of the action sequence and the time check in visit
 * lead to Finish, whose flag lets the event and the removal happen once.
 */
#include "ui/layers/CAutoClearMsg.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/actions/CCActionComposite.h"
#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/actions/CCActionInterval.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/common/vqUiClock.h"
#include "ui/layers/vqWrappedLabel.h"

#include <algorithm>
#include <cmath>

using namespace cocos2d;

namespace {

constexpr int kToastZOrder = 200;
constexpr GLubyte kToastOpacity = 200;
constexpr int kGoneEvent = 1;
// A toast is read at its full look for this part of its time and fades over the rest: fading from the
// start left its text grey on grey before anyone had read it.
constexpr float kHeldPart = 0.5f;

}  // namespace

bool CAutoClearMsg::init() {
    if (!CCLayerRound::init())
        return false;
    m_bFilled = true;
    return true;
}

// The results place the box's lower left corner. For a 200 x 100 box in a 1000 x 600 scene,
// direction 0 gives the centred (400, 250), 1 gives (-100, 250) and 4 gives (400, -50).
CCPoint CAutoClearMsg::EndPosition(int direction, const CCSize& box, const CCSize& scene) {
    const float w = box.width, h = box.height, sw = scene.width, sh = scene.height;
    switch (direction) {
        case 0:
            return CCPoint((sw - w) / 2, (sh - h) / 2);
        case 1:
            return CCPoint(-w / 2, (sh - h) / 2);
        case 2:
            return CCPoint((sw - w) / 2, sh + h / 2);
        case 3:
            return CCPoint(sw + w / 2, (sh - h) / 2);
        case 4:
            return CCPoint((sw - w) / 2, -h / 2);
        default:
            return CCPoint(0, 0);
    }
}

bool CAutoClearMsg::ShowMsg(const char* text, int direction, float seconds, ccColor3B textColor,
                            ccColor3B bgColor) {
    m_fDuration = seconds;
    const char* message = GetMsgString(text);
    // Each early false return comes before the box joins the scene, so nothing appears and no
    // event is fired.
    if (!*message)
        return false;
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (!scene)
        return false;
    CCLabelTTF* label = CreateWrappedLabel(message, StdFontSize(35));
    if (!label)
        return false;
    label->setColor(textColor);
    const float s = GetScreenStateServices().GetDesignScale();
    const CCSize labelSize = label->getContentSize();
    // The label is centred, so the extra 80 units leave a margin of 40 on each side, before
    // scaling.
    const CCSize size(labelSize.width + 80 * s, labelSize.height + 80 * s);
    setContentSize(size);
    setColor(bgColor);
    setOpacity(kToastOpacity);
    label->setPosition(CCPoint(size.width / 2, size.height / 2));
    addChild(label);
    m_pLabel = label;

    const CCSize& sceneSize = scene->getContentSize();
    setPosition(EndPosition(0, size, sceneSize));
    scene->addChild(this, kToastZOrder);
    // A toast of 2 seconds stands unchanged for 1 second, fades for 1 second and then reports
    // through OnFadeOutDone.
    runAction(CCSequence::create(CCDelayTime::create(seconds * kHeldPart),
                                 CCFadeOut::create(seconds * (1 - kHeldPart)),
                                 CCCallFunc::create(this, callfunc_selector(CAutoClearMsg::OnFadeOutDone)),
                                 nullptr));
    // The drift takes the whole duration, so the box is already moving while the text is at full
    // strength.
    if (direction != 0)
        runAction(CCMoveTo::create(seconds, EndPosition(direction, size, sceneSize)));
    m_startMs = UiNowMs();
    return true;
}

void CAutoClearMsg::visit() {
    CCLayerRound::visit();
    if (!m_pLabel || m_bFinished)
        return;
    const int64_t elapsed = UiNowMs() - m_startMs;
    const double durationMs = m_fDuration * 1000.0;
    if (elapsed >= durationMs) {
        // Finish may drop the last reference to this object, so no member may be touched after it.
        Finish();
        return;
    }
    const double fadeMs = durationMs * (1 - kHeldPart);
    // For 2 seconds the fade covers the last 1000 ms: at 1500 ms, fading is 500, that is 128 steps
    // of 1000 / 256 ms, and the opacity becomes 127. Before 1000 ms it stays at 255. A zero
    // duration has already returned above, so the step is not zero here.
    const double fading = std::max(0.0, elapsed - (durationMs - fadeMs));
    m_pLabel->setOpacity(static_cast<GLubyte>(std::clamp(std::trunc(255 - fading / (fadeMs / 256) + 0.5), 0.0, 255.0)));
}

void CAutoClearMsg::OnFadeOutDone() {
    Finish();
}

void CAutoClearMsg::Finish() {
    if (m_bFinished)
        return;
    // The flag is set before the event goes out, so a listener that leads back into Finish does
    // not fire it again.
    m_bFinished = true;
    // The parent may hold the last reference: keep this alive until the event has gone out.
    retain();
    Fire(kGoneEvent, nullptr, nullptr);
    removeFromParentAndCleanup(true);
    release();
}

bool ShowAutoClearToast(const char* text, int direction, float seconds, ccColor3B textColor,
                        ccColor3B bgColor) {
    CAutoClearMsg* toast = CAutoClearMsg::create();
    return toast && toast->ShowMsg(text, direction, seconds, textColor, bgColor);
}
