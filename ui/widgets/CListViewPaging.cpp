/*
 * Handles the list's paging requests and its touches. Each end with paging enabled has a spinner
 * placed relative to the content, and comparing the spinner's position with the container offset
 * decides when the neighbouring page is asked for. The next page is requested by a delayed check
 * or at the end of a touch, the previous one at the end of a touch. A touch passes the double tap
 * test and the scroll view first, then goes to the owner as phases 0, 1 and 2, and may end as a
 * row tap.
 */
#include "ui/widgets/CListView.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCTouch.h"
#include "engine/core/CCTouchDispatcher.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/common/vqUiClock.h"
#include "ui/layers/CWaitMsg.h"

#include <cmath>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr float kSpinnerWidth = 40;
constexpr float kSpinnerGap = 50;
constexpr float kSpinnerSecondsPerTurn = 3;
constexpr float kShowNextCheckSeconds = 0.1f;

CCSize ScaledSize(CCNode* node) {
    const CCSize& size = node->getContentSize();
    return CCSize(size.width * node->getScaleX(), size.height * node->getScaleY());
}

}  // namespace

CCSprite* CListView::CreateWaitingSpinner() {
    CCSprite* spinner = ::CreateWaitingSpinner(kSpinnerSecondsPerTurn);
    if (!spinner)
        return nullptr;
    // An image 80 wide at design scale 1 is scaled by 0.5 to show 40 wide; a zero width skips the
    // division.
    const float width = spinner->getContentSize().width;
    if (width > 0)
        spinner->setScale(kSpinnerWidth * m_fDesignScale / width);
    spinner->setAnchorPoint(CCPoint(0.5f, 0.5f));
    // Still until its page is asked for.
    TurnSpinner(spinner, kSpinnerSecondsPerTurn, false);
    addChild(spinner);
    return spinner;
}

void CListView::StopSpinners() {
    TurnSpinner(m_pTopSpinner, kSpinnerSecondsPerTurn, false);
    TurnSpinner(m_pBottomSpinner, kSpinnerSecondsPerTurn, false);
}

void CListView::EnableShowPrev(bool on) {
    TurnSpinner(m_pTopSpinner, kSpinnerSecondsPerTurn, false);
    // The other end's paging needs the pull past its end as well.
    setBounceable(on || m_pBottomSpinner != nullptr);
    setOverScrollAtStart(on);
    if (on) {
        if (!m_pTopSpinner)
            m_pTopSpinner = CreateWaitingSpinner();
        PlaceTopSpinner();
    } else if (m_pTopSpinner) {
        // The list holds no reference of its own to the spinner, so the pointer is cleared as soon
        // as the parent lets go of it.
        m_pTopSpinner->removeFromParent();
        m_pTopSpinner = nullptr;
    }
}

void CListView::EnableShowNext(bool on) {
    TurnSpinner(m_pBottomSpinner, kSpinnerSecondsPerTurn, false);
    setBounceable(on || m_pTopSpinner != nullptr);
    setOverScrollAtEnd(on);
    if (on) {
        if (!m_pBottomSpinner)
            m_pBottomSpinner = CreateWaitingSpinner();
        PlaceBottomSpinner();
        ScheduleShowNextCheck();
    } else if (m_pBottomSpinner) {
        unschedule(schedule_selector(CListView::CheckShowNext));
        m_pBottomSpinner->removeFromParent();
        m_pBottomSpinner = nullptr;
        Reload();
    }
}

// At design scale 1, with content 1000 high and a spinner 40 high, the centre lies at 1000 + 50 +
// 20 = 1070, so it shows only when the list is pulled past its top.
void CListView::PlaceTopSpinner() {
    if (!m_pTopSpinner)
        return;
    const CCSize content = getContentSize();
    const CCSize spinner = ScaledSize(m_pTopSpinner);
    const float gap = kSpinnerGap * m_fDesignScale;
    if (IsVertical())
        m_pTopSpinner->setPosition(content.width / 2, content.height + gap + spinner.height / 2);
    else
        m_pTopSpinner->setPosition(-gap - spinner.width / 2, content.height / 2);
}

void CListView::PlaceBottomSpinner() {
    if (!m_pBottomSpinner)
        return;
    const CCSize content = getContentSize();
    const CCSize spinner = ScaledSize(m_pBottomSpinner);
    const float gap = kSpinnerGap * m_fDesignScale;
    if (IsVertical())
        m_pBottomSpinner->setPosition(content.width / 2, gap);
    else
        m_pBottomSpinner->setPosition(content.width + gap + spinner.width / 2, content.height / 2);
}

// Once, a moment after the rows or their range changed (scrolling checks at once as well): a list at rest
// keeps no timer running.
void CListView::ScheduleShowNextCheck() {
    if (!m_pBottomSpinner)
        return;
    // Calls in quick succession collapse into one check, 0.1 seconds after the last of them.
    unschedule(schedule_selector(CListView::CheckShowNext));
    scheduleOnce(schedule_selector(CListView::CheckShowNext), kShowNextCheckSeconds);
}

void CListView::CheckShowNext(float) {
    if (!getParent() || m_cells.Empty() || !m_pBottomSpinner)
        return;
    if (getContentSize().height <= m_tViewSize.height) {
        m_pBottomSpinner->setVisible(false);
        return;
    }
    m_pBottomSpinner->setVisible(true);
    // The offset reaches -spinnerBottom when the spinner's lower edge comes up to the bottom of
    // the view. With the centre at 50 and a height of 40 that edge is at 30, so an offset of -30
    // or more asks for the page and -200 does not.
    const float spinnerBottom = m_pBottomSpinner->getPositionY() - ScaledSize(m_pBottomSpinner).height / 2;
    if (getContentOffset().y >= -spinnerBottom && !m_bNextPending) {
        // Set before the event goes out, so a check made while the handler runs does not ask a
        // second time.
        m_bNextPending = true;
        FireShowNext();
    }
}

void CListView::FireShowNext() {
    CCLogDetail("ListView 0x%08x call ShowNext",
                static_cast<unsigned int>(reinterpret_cast<uintptr_t>(this)));
    // Turned on before the event: a handler that sets the paging again at once stops the spinner,
    // and the other order would start it afterwards.
    TurnSpinner(m_pBottomSpinner, kSpinnerSecondsPerTurn, true);
    Fire(kShowNext, nullptr, nullptr);
}

void CListView::FireShowPrev() {
    CCLog("ListView 0x%08x call ShowPrev", static_cast<unsigned int>(reinterpret_cast<uintptr_t>(this)));
    TurnSpinner(m_pTopSpinner, kSpinnerSecondsPerTurn, true);
    Fire(kShowPrev, nullptr, nullptr);
}

void CListView::CheckPagingAtTouchEnd() {
    const CCPoint offset = getContentOffset();
    if (IsVertical()) {
        // The view's top edge in container coordinates is the view height minus offset.y. With
        // content 1000 and a view of 600 the list rests at its top at -400; a spinner whose upper
        // edge is at 1090 needs -490, a pull of 90 further.
        if (m_pTopSpinner && m_pTopSpinner->getPositionY() + ScaledSize(m_pTopSpinner).height / 2 <=
                                 m_tViewSize.height - offset.y)
            FireShowPrev();
        if (m_pBottomSpinner &&
            offset.y >= -(m_pBottomSpinner->getPositionY() - ScaledSize(m_pBottomSpinner).height / 2))
            FireShowNext();
        return;
    }
    // Horizontally the spinner's centre decides, in whole units: it has to be inside the view's
    // left edge, or the right edge for the next page.
    if (m_pTopSpinner && std::trunc(m_pTopSpinner->getPositionX() + offset.x) > 0)
        FireShowPrev();
    if (m_pBottomSpinner && m_tViewSize.width > std::trunc(m_pBottomSpinner->getPositionX() + offset.x))
        FireShowNext();
}

// swallowTouches is read here, so a change made later counts only from the next registration.
void CListView::registerWithTouchDispatcher() {
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(),
                                                                            swallowTouches);
}

float CListView::InchesBetween(const CCPoint& a, const CCPoint& b) const {
    const float dpi = GetScreenStateServices().GetDpi();
    // With the fallback of 96 dpi, the tap slop of 0.0875 inch is a distance of 8.4.
    return a.getDistance(b) / (dpi > 0 ? dpi : 96.0f);
}

bool CListView::TouchBeganCheck(CCTouch* touch) {
    const CCPoint location = touch->getLocation();
    m_touchLocation = location;
    const int64_t now = UiNowMs();
    // m_bMoved still describes the previous touch here. A double tap leaves the stored time and
    // place alone, so with touches at 0, 150 and 350 ms the second is a double tap and the third,
    // 350 ms after the first, is fresh.
    const bool fresh = now - m_lastBeganMs >= kDoubleTapMs || m_bMoved ||
                       InchesBetween(location, m_lastBeganLocation) >= kTapSlopInch;
    if (!fresh) {
        Fire(kDoubleTap, nullptr, nullptr);
        return false;
    }
    m_bMoved = false;
    m_lastBeganLocation = location;
    m_lastBeganMs = now;
    if (vqScrollView::ccTouchBegan(touch, nullptr))
        return true;
    if (!IgnoreUnclaimedTouch())
        Fire(kTouchRefused, nullptr, nullptr);
    return false;
}

bool CListView::ccTouchBegan(CCTouch* touch, CCEvent*) {
    m_bIgnoreThisTouch = false;
    if (TouchBeganCheck(touch)) {
        m_pPressedCell = CellAtTouch(touch);
        // The owner's answer to phase 0 decides whether it hears of phases 1 and 2 for this touch.
        m_bOwnerNotified = m_pPressedCell && NotifyOwnerTouch(m_pPressedCell->GetNode(), touch, 0);
        return true;
    }
    if (!claimAllTouches)
        return false;
    m_bIgnoreThisTouch = true;
    return true;
}

void CListView::ccTouchMoved(CCTouch* touch, CCEvent* event) {
    if (m_bIgnoreThisTouch)
        return;
    m_touchLocation = touch->getLocation();
    // Stays set even if the finger returns, so the next touch cannot count as a double tap.
    if (InchesBetween(m_touchLocation, m_lastBeganLocation) >= kTapSlopInch)
        m_bMoved = true;
    vqScrollView::ccTouchMoved(touch, event);
    if (m_pPressedCell && m_bOwnerNotified)
        NotifyOwnerTouch(m_pPressedCell->GetNode(), touch, 1);
}

void CListView::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    if (m_bIgnoreThisTouch)
        return;
    m_touchLocation = touch->getLocation();
    // Read before the scroll view handles the end of the touch, which may change these flags.
    const bool moved = m_bTouchMoved || m_bTouchMovedAll;
    vqScrollView::ccTouchEnded(touch, event);
    if (m_pPressedCell) {
        if (m_bOwnerNotified)
            NotifyOwnerTouch(m_pPressedCell->GetNode(), touch, 2);
        m_pPressedCell = nullptr;
    }
    CheckPagingAtTouchEnd();
    if (moved || tapsDisabled)
        return;
    // Looked up anew, since the owner or a paging handler may have changed the rows by now.
    CListViewCellInfo* cell = CellAtTouch(touch);
    if (!cell) {
        if (!IgnoreUnclaimedTouch())
            Fire(kEmptyTapped, nullptr, nullptr);
        return;
    }
    CCNode* node = cell->GetNode();
    if (!node || NotifyOwnerTap(node))
        return;
    CCDirector* director = CCDirector::sharedDirector();
    // During a scene change the running scene is not yet the top of the stack, and the tap is
    // dropped. Handlers get a pointer to a member that the next touch overwrites, so they must
    // copy the location to keep it.
    if (director->getRunningScene() == director->getSceneStackTopScene())
        Fire(kRowTapped, node, &m_touchLocation);
}

void CListView::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
    if (m_bIgnoreThisTouch)
        return;
    vqScrollView::ccTouchCancelled(touch, event);
    // A touch the window takes away (focus lost) ends the owner's drag where the finger was.
    if (m_pPressedCell) {
        if (m_bOwnerNotified)
            NotifyOwnerTouch(m_pPressedCell->GetNode(), touch, 2);
        m_pPressedCell = nullptr;
    }
}
