#include "platform/win/vqWheelScrollList.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCTouchDispatcher.h"
#include "engine/core/extensions/CCScrollView.h"
#include "ui/widgets/vqScrollView.h"
#include "ui/widgets/vqWheelPaging.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

using cocos2d::CCPoint;
using cocos2d::extension::CCScrollView;

namespace {

bool IsOnRunningScene(cocos2d::CCNode* node) {
    cocos2d::CCNode* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    for (; node; node = node->getParent()) {
        if (!node->isVisible())
            return false;
        if (node == scene)
            return true;
    }
    return false;
}

// Under a modal box the wheel and the keys stay away from the views behind it, as touches do.
bool IsBehindModal(CCScrollView* view) {
    return cocos2d::CCDirector::sharedDirector()->getTouchDispatcher()->isBehindModal(view);
}

bool Contains(CCScrollView* view, CCPoint point) {
    const CCPoint local = view->convertToNodeSpace(point);
    const cocos2d::CCSize size = view->getViewSize();
    return local.x >= 0 && local.y >= 0 && local.x < size.width && local.y < size.height;
}

// Rows of a thirtieth of the window, three per notch.
float WheelStep(int delta) {
    const float frameHeight = cocos2d::CCDirector::sharedDirector()->getOpenGLView()->getFrameSize().height;
    return static_cast<float>(static_cast<int>(frameHeight / 30) * 3) * (static_cast<float>(delta) / 120.0f);
}

// False when the content fits the view both ways.
bool Scroll(CCScrollView* view, int delta) {
    const cocos2d::CCSize content = view->getContainer()->getContentSize() * view->getZoomScale();
    const cocos2d::CCSize size = view->getViewSize();
    const CCPoint min = view->minContainerOffset();
    const CCPoint max = view->maxContainerOffset();
    CCPoint offset = view->getContentOffset();
    const float step = WheelStep(delta);
    if (content.height > size.height)
        offset.y = std::clamp(offset.y - step, min.y, max.y);
    else if (content.width > size.width)
        offset.x = std::clamp(offset.x - step, min.x, max.x);
    else
        return false;
    view->setContentOffset(offset, false);
    return true;
}

// Views smaller than this share of the scene leave the page keys alone.
constexpr float kKeyViewShare = 0.7f;

bool CoversMostOfTheScene(CCScrollView* view) {
    const cocos2d::CCSize scene = cocos2d::CCDirector::sharedDirector()->getWinSize();
    const cocos2d::CCSize size = view->getViewSize();
    return size.width * size.height >= kKeyViewShare * scene.width * scene.height;
}

// Large enough to reach the content's end from anywhere; the move stops there.
constexpr float kToTheEnd = 1e6f;

struct KeyMove {
    float fraction;
    bool forward;
};

std::optional<KeyMove> MoveOfKey(int keyCode) {
    switch (keyCode) {
        case 33:  // Page Up
            return KeyMove{0.9f, false};
        case 34:  // Page Down
            return KeyMove{0.9f, true};
        case 35:  // End
            return KeyMove{kToTheEnd, true};
        case 36:  // Home
            return KeyMove{kToTheEnd, false};
        case 37:  // Left
        case 38:  // Up
            return KeyMove{0.1f, false};
        case 39:  // Right
        case 40:  // Down
            return KeyMove{0.1f, true};
        default:
            return std::nullopt;
    }
}

// Pagers and carousels are table views: they take the move and settle on a page or an item themselves.
bool TakesKeys(CCScrollView* view) {
    return dynamic_cast<vqScrollView*>(view) || dynamic_cast<vqWheelPaging*>(view);
}

bool MoveByKey(CCScrollView* view, int keyCode) {
    const std::optional<KeyMove> move = MoveOfKey(keyCode);
    if (!move)
        return false;
    if (auto* scroll = dynamic_cast<vqScrollView*>(view))
        (move->forward ? ScrollViewForward : ScrollViewBack)(scroll, move->fraction);
    else
        SettleViewByShare(view, move->fraction, move->forward);
    return true;
}

// A wheel delta that reaches views taking no touches as well.
constexpr int kEveryViewDelta = -32767;

// One turn per notch burst: further notches within this time are swallowed.
constexpr int64_t kTurnIntervalMs = 500;
// Long before any clock reading, without overflowing when the interval is subtracted.
constexpr int64_t kNeverTurned = std::numeric_limits<int64_t>::min() / 2;

}  // namespace

vqWheelScrollList::vqWheelScrollList(Clock nowMs)
    : m_now(std::move(nowMs)), m_lastPageTurn(kNeverTurned), m_lastCoverFlowTurn(kNeverTurned) {}

vqWheelScrollList::Clock vqWheelScrollList::SteadyClock() {
    return [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
}

vqWheelScrollList::Entry* vqWheelScrollList::Find(CCScrollView* view) {
    auto found =
        std::find_if(m_entries.begin(), m_entries.end(), [view](const Entry& e) { return e.view == view; });
    return found == m_entries.end() ? nullptr : &*found;
}

void vqWheelScrollList::Sort() {
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const Entry& a, const Entry& b) { return a.catchAll && !b.catchAll; });
}

void vqWheelScrollList::Register(CCScrollView* view, int kind) {
    Unregister(view);
    m_entries.push_back(Entry{view, kind, false, false});
    Sort();
}

void vqWheelScrollList::Unregister(CCScrollView* view) {
    std::erase_if(m_entries, [view](const Entry& e) { return e.view == view; });
}

bool vqWheelScrollList::Enable(CCScrollView* view, bool enable) {
    Entry* entry = Find(view);
    if (!entry)
        return false;
    view->setTouchEnabled(enable);
    entry->disabled = !enable;
    return true;
}

void vqWheelScrollList::SetCatchAll(CCScrollView* view) {
    if (Entry* entry = Find(view)) {
        entry->catchAll = true;
        Sort();
    }
}

bool vqWheelScrollList::OnWheel(bool ctrl, int delta, CCPoint point) {
    if (m_entries.empty())
        return false;
    // A handler may change the list: offer a copy.
    const std::vector<Entry> entries = m_entries;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->disabled || (!it->view->isTouchEnabled() && delta != kEveryViewDelta) ||
            !IsOnRunningScene(it->view) || !Contains(it->view, point) || IsBehindModal(it->view))
            continue;
        if (Offer(*it, ctrl, delta))
            break;
    }
    return true;
}

bool vqWheelScrollList::Offer(const Entry& entry, bool ctrl, int delta) {
    CCScrollView* view = entry.view;
    // A page view does not zoom: Ctrl+wheel over it is taken and does nothing.
    if (entry.kind == kPage) {
        if (!ctrl)
            Turn(view, delta, &m_lastPageTurn);
        return true;
    }
    if (entry.kind == kCoverFlow) {
        Turn(view, delta, &m_lastCoverFlowTurn);
        return true;
    }
    if (ctrl || entry.kind == kZoom) {
        view->setZoomScale(view->getZoomScale() * (delta < 0 ? 0.95f : 1.05f));
        return true;
    }
    return Scroll(view, delta) || entry.catchAll;
}

void vqWheelScrollList::Turn(CCScrollView* view, int delta, int64_t* lastTurn) {
    const int64_t now = m_now();
    if (now - *lastTurn < kTurnIntervalMs)
        return;
    *lastTurn = now;
    if (auto* paging = dynamic_cast<vqWheelPaging*>(view))
        paging->TurnByWheel(delta < 0);
}

bool vqWheelScrollList::OnKey(int message, int keyCode) {
    if (WheelScrollKeyEvent.Fire(message, reinterpret_cast<void*>(static_cast<intptr_t>(keyCode)), nullptr))
        return true;
    if (message != cocos2d::CCEGLView::kKeyDownMessage)
        return false;
    for (const Entry& entry : m_entries) {
        if (!TakesKeys(entry.view) || entry.disabled || !IsOnRunningScene(entry.view) ||
            !CoversMostOfTheScene(entry.view) || IsBehindModal(entry.view))
            continue;
        return MoveByKey(entry.view, keyCode);
    }
    return false;
}
