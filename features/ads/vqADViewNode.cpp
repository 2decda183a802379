/*
 * Runs one zone's ad cycle: startQuery clears the items and sets the clock, appendItem adds items
 * in order, and their answers or the time limit lead to a choice. The first item in the list with
 * result 0 goes through present, which stamps m_shownTime, and showItem, which builds the content
 * and reports the show. m_decided ends the wait for better-ranked providers, while m_shownTime
 * blocks a second show until switchAd clears it. switchAd hands the view back to the slot for the
 * next cycle and leaves the old ad on screen.
 */
#include "features/ads/vqADViewNode.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "features/ads/vqADLaunchScene.h"
#include "features/ads/vqADSlot.h"
#include "features/ads/vqADViewItemInfo.h"
#include "features/ads/vqadNodeImp.h"
#include "ui/common/vqUiClock.h"

#include <algorithm>

using namespace cocos2d;

namespace AD {
namespace {

// Ids start at 1 and count up without a lock, so views have to be made on one thread.
int NextNodeId() {
    static int lastId = 0;
    return ++lastId;
}

CCScheduler* Scheduler() {
    return CCDirector::sharedDirector()->getScheduler();
}

}  // namespace

vqADViewNode* vqADViewNode::createForSlot(vqADSlot* slot, CCNode* parent) {
    if (!slot || !parent)
        return nullptr;
    auto* node = new vqADViewNode(slot);
    const CCSize size = parent->getContentSize();
    CCPoint centre;
    slot->computeViewRect(&centre, size);
    if (!node->InitWithSize(size, centre, ccc3(255, 255, 255))) {
        node->release();
        return nullptr;
    }
    // The slot gives a centre point, so the node has to be placed by its middle; a layer would
    // otherwise ignore its anchor.
    node->ignoreAnchorPointForPosition(false);
    node->setAnchorPoint(CCPoint(0.5f, 0.5f));
    // A view in a screen ad's panel sees the screen's touches first, as its panel does.
    if (auto* layer = dynamic_cast<CCLayer*>(parent); layer && layer->getTouchPriority() < node->getTouchPriority())
        node->setTouchPriority(layer->getTouchPriority());
    parent->addChild(node);
    // Drops the reference from new: the parent's is the one that stays, and the caller gets a
    // borrowed pointer.
    node->release();
    return node;
}

vqADViewNode::vqADViewNode(vqADSlot* slot) : m_nodeId(NextNodeId()), m_slot(slot) {
    m_slot->retain();
}

vqADViewNode::~vqADViewNode() {
    clearItems();
    if (m_shown)
        m_shown->release();
    // The slot has to forget the view before the release, which may destroy the slot.
    m_slot->removeView(this);
    m_slot->release();
}

// The clock runs while the node is on a screen. Hidden until an ad shows, it is not drawn, so it is woken by
// the scheduler when its cycle's time or its ad's is up, and the loop rests in between.
void vqADViewNode::onEnter() {
    CLCLayout::onEnter();
    // Has to follow the base call, because scheduleTick does nothing until isRunning() is true.
    scheduleTick();
}

void vqADViewNode::onExit() {
    Scheduler()->unscheduleSelector(schedule_selector(vqADViewNode::onFrame), this);
    CLCLayout::onExit();
}

void vqADViewNode::onFrame(float) {
    tick();
    scheduleTick();
}

double vqADViewNode::secondsUntilDue() const {
    double due = -1;
    if (m_queryStart != 0 && !m_decided)
        due = std::max(0.0, (m_queryStart + m_decisionTimeout + 1 - UiSteadyMs()) / 1000.0);
    if (m_shown && m_shownTime != 0 && m_autoSwitchType == 1) {
        const double switchDue = std::max(0.0, (m_shownTime + switchDelayMs() + 1 - UiSteadyMs()) / 1000.0);
        due = due < 0 ? switchDue : std::min(due, switchDue);
    }
    return due;
}

void vqADViewNode::scheduleTick() {
    if (!isRunning())
        return;
    // A wait of 0 ticks at the next frame, and again at each one while the switch is due but
    // anyPending() still holds it back.
    const double due = secondsUntilDue();
    if (due < 0)
        Scheduler()->unscheduleSelector(schedule_selector(vqADViewNode::onFrame), this);
    else
        Scheduler()->scheduleSelector(schedule_selector(vqADViewNode::onFrame), this, static_cast<float>(due),
                                      false);
}

void vqADViewNode::tick() {
    if (m_queryStart != 0 && !m_decided && UiSteadyMs() - m_queryStart > m_decisionTimeout)
        decide();
    if (m_shown && m_shownTime != 0 && m_autoSwitchType == 1) {
        const int64_t shownFor = UiSteadyMs() - m_shownTime;
        if (shownFor > switchDelayMs() && !anyPending()) {
            CCLog("adinfo: onQuerySwitchADInfo delay=%d  m_nSwitchDelay=%d", static_cast<int>(shownFor / 1000),
                  m_switchDelay);
            switchAd();
        }
    }
}

// The shown ad survives this, since m_shown holds a reference of its own.
void vqADViewNode::clearItems() {
    for (vqADViewItemInfo* item : m_items)
        item->release();
    m_items.clear();
}

void vqADViewNode::startQuery(int timeout, int autoSwitchType, int switchDelay) {
    clearItems();
    m_queryStart = UiSteadyMs();
    m_decisionTimeout = timeout;
    m_autoSwitchType = autoSwitchType;
    m_switchDelay = switchDelay;
    scheduleTick();
}

// A wake-up already scheduled is not moved: it finds the time not yet up, and onFrame then
// schedules the rest.
void vqADViewNode::restartQueryClock() {
    m_queryStart = UiSteadyMs();
}

void vqADViewNode::appendItem(vqADViewItemInfo* item) {
    item->retain();
    m_items.push_back(item);
}

void vqADViewNode::onItemResult(vqADViewItemInfo* item) {
    if (std::find(m_items.begin(), m_items.end(), item) == m_items.end())
        return;
    // After the decision order no longer counts: a late success shows at once if nothing shows,
    // and decide() turns it away otherwise. A late failure matters only when it was the last hope.
    if (m_decided) {
        if (item->result == 0)
            decide();
        else if (!m_shown && allFailed() && m_onDecided)
            m_onDecided(false);
        return;
    }
    // Nothing ranks above the front item, so its success need not wait for the others.
    if (item == m_items.front() && item->result == 0) {
        decide();
        return;
    }
    // False means that the view still waits or has just shown an ad; only true means that all
    // items failed.
    if (!showFirstInOrder())
        return;
    if (m_launchScene)
        m_launchScene->finish();
    else if (m_onDecided)
        m_onDecided(false);
}

void vqADViewNode::onItemShown(vqADViewItemInfo* item) {
    if (m_launchScene && item == m_shown)
        m_launchScene->onAdShown(true);
}

// Pending items are passed over, not waited for: with results pending, 100 and 0 the third item
// shows. With no success yet m_decided stays set, so the next success shows on arrival.
bool vqADViewNode::decide() {
    m_decided = true;
    if (m_shownTime != 0)
        return false;
    for (vqADViewItemInfo* item : m_items) {
        if (item->result == 0) {
            present(item);
            return true;
        }
    }
    return false;
}

// With results 100 and 0 the second item shows; with pending and 0 it waits, because the first may
// still win.
bool vqADViewNode::showFirstInOrder() {
    if (m_decided)
        return false;
    for (vqADViewItemInfo* item : m_items) {
        if (item->result == vqADViewItemInfo::kPending)
            return false;
        if (item->result == 0) {
            m_decided = true;
            present(item);
            return false;
        }
    }
    return true;
}

// True for an empty list too, so a caller that may have no items has to check for that first.
bool vqADViewNode::allFailed() const {
    return std::all_of(m_items.begin(), m_items.end(), [](const vqADViewItemInfo* item) {
        return item->result != 0 && item->result != vqADViewItemInfo::kPending;
    });
}

void vqADViewNode::onItemClicked(vqADViewItemInfo* item) {
    if (item == m_shown && m_shownTime != 0 && m_autoSwitchType == 2 && !anyPending())
        switchAd();
}

// A new cycle waits for every answer of the running one, so a view never has two cycles' queries out. Items
// a cycle asked one after another never reached are not waited for.
bool vqADViewNode::anyPending() const {
    return std::any_of(m_items.begin(), m_items.end(), [](const vqADViewItemInfo* item) {
        return item->result == vqADViewItemInfo::kPending && item->queryTime != 0;
    });
}

// A delay below a second would start a cycle, with its requests and shows, at every frame.
int64_t vqADViewNode::switchDelayMs() const {
    return int64_t{std::max(m_switchDelay, 1)} * 1000;
}

void vqADViewNode::switchAd() {
    // Cleared before the slot is asked, or decide() would refuse the new cycle's answers. It also
    // stops tick from switching again before another ad shows.
    m_shownTime = 0;
    clearItems();
    m_slot->attachView(this);
}

void vqADViewNode::present(vqADViewItemInfo* item) {
    // At least 1, because 0 stands for nothing shown. Stamped before showItem and the handler, so
    // a call to decide() from within them cannot present a second item.
    m_shownTime = std::max<int64_t>(UiSteadyMs(), 1);
    showItem(item);
    scheduleTick();
    if (m_onDecided)
        m_onDecided(true);
}

void vqADViewNode::setDecisionHandler(std::function<void(bool shown)> handler) {
    m_onDecided = std::move(handler);
    if (!m_onDecided)
        return;
    if (m_shown)
        m_onDecided(true);
    else if (!m_items.empty() && allFailed())
        m_onDecided(false);
}

bool vqADViewNode::setCurrentItem(vqADViewItemInfo* item) {
    if (item == m_shown)
        return false;
    // Retained before the old item is released, so the new one cannot go in between.
    item->retain();
    if (m_shown)
        m_shown->release();
    m_shown = item;
    return true;
}

void vqADViewNode::showItem(vqADViewItemInfo* item) {
    if (!setCurrentItem(item))
        return;
    if (m_contentView)
        m_contentView->removeFromParent();
    m_contentView = vqadNodeImp::createNode(item, this, m_slot->viewStyle());
    if (m_contentView)
        setOpacity(255);
    item->onViewEvent(vqADViewItemInfo::kViewShown, -999, -999, -999, -999);
}

// Visibility follows opacity, so 0 takes the whole view out of drawing and the 255 from showItem
// brings it back.
void vqADViewNode::setOpacity(GLubyte opacity) {
    CLCLayout::setOpacity(opacity);
    setVisible(opacity > 0);
    if (m_contentView)
        m_contentView->setOpacity(opacity);
}

}  // namespace AD
