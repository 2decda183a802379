#pragma once

#include "engine/core/CCGeometry.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace cocos2d::extension {
class CCScrollView;
}

// The scroll views that the mouse wheel moves, in the order they are offered the wheel (last first).
// Catch-all entries take the wheel even when they cannot scroll; they sort before the others, so the
// views registered inside them are asked first.
class vqWheelScrollList {
public:
    enum Kind { kScroll = 1, kPage = 2, kZoom = 3, kCoverFlow = 4 };
    // Milliseconds on a steady clock; tests pass their own.
    using Clock = std::function<int64_t()>;
    explicit vqWheelScrollList(Clock nowMs = SteadyClock());
    static Clock SteadyClock();
    struct Entry {
        cocos2d::extension::CCScrollView* view;
        int kind;
        bool disabled;
        bool catchAll;
    };

    void Register(cocos2d::extension::CCScrollView* view, int kind);
    void Unregister(cocos2d::extension::CCScrollView* view);
    // False for a view that is not registered.
    bool Enable(cocos2d::extension::CCScrollView* view, bool enable);
    void SetCatchAll(cocos2d::extension::CCScrollView* view);
    const std::vector<Entry>& Entries() const { return m_entries; }

    // Notches of 120 at a point of the running scene (GL coordinates); Ctrl zooms. Page views and cover
    // flows turn one page or item per half second. False when no view is registered.
    bool OnWheel(bool ctrl, int delta, cocos2d::CCPoint point);

    // A key message: WheelScrollKeyEvent sees it first; then a page, Home, End or arrow key going down
    // (Windows key codes 33-40) moves the first enabled view that covers most of the running scene.
    // False when nothing took the key.
    bool OnKey(int message, int keyCode);

private:
    Entry* Find(cocos2d::extension::CCScrollView* view);
    void Sort();
    // True when the entry took the wheel.
    bool Offer(const Entry& entry, bool ctrl, int delta);
    // Turns the view unless the last turn of its kind lies less than half a second back.
    void Turn(cocos2d::extension::CCScrollView* view, int delta, int64_t* lastTurn);

    std::vector<Entry> m_entries;
    Clock m_now;
    int64_t m_lastPageTurn;
    int64_t m_lastCoverFlowTurn;
};
