#pragma once

#include "engine/core/CCGeometry.h"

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

    // Notches of 120 at a point of the running scene (GL coordinates); Ctrl zooms. False when no view is
    // registered.
    bool OnWheel(bool ctrl, int delta, cocos2d::CCPoint point);

    // A page, Home, End or arrow key (Windows key codes 33-40) moves the first enabled view that covers
    // most of the running scene. False when no view took the key.
    bool OnKey(int keyCode);

private:
    Entry* Find(cocos2d::extension::CCScrollView* view);
    void Sort();
    // True when the entry took the wheel.
    bool Offer(const Entry& entry, bool ctrl, int delta);

    std::vector<Entry> m_entries;
};
