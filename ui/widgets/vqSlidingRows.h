#pragma once

#include "engine/core/CCGeometry.h"
#include "ui/widgets/vqRowSwipe.h"

#include <functional>
#include <string>

namespace cocos2d {
class CCNode;
}

// The rows of a list that slide to the left to uncover the buttons behind them: which row lies open and
// what the touch on a row does. Rows are known by a key other than 0; each has a sliding part of the
// given name. A touch on the open row only closes it; a touch on another row closes the open one and
// may slide its own row, but a tap then opens nothing.
class vqSlidingRows {
public:
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr float kTapSlop = 12;
    enum class Touch {
        None,
        // A touch that neither slid a row nor closed one ended where it began (within kTapSlop).
        Tap,
        // The touch began on the open row, which now closes (its buttons still lie where they were).
        OnOpenRow,
        // The touch that began on the open row ended.
        ClosingEnded,
    };
    using RowOf = std::function<cocos2d::CCNode*(int key)>;

    vqSlidingRows(std::string panelName, float threshold, RowOf rowOf);

    // One phase (CListView::kOwnerTouchBegan, Moved or Ended) of a touch at `at` on the row of that key,
    // which uncovers reveal units when open.
    Touch feed(cocos2d::CCNode* row, int key, float reveal, cocos2d::CCPoint at, int phase);
    int openKey() const { return m_nOpen; }
    // Forgets the open row without moving it (it left the list).
    void forget() { m_nOpen = 0; }
    cocos2d::CCNode* panelOf(cocos2d::CCNode* row) const;

    static void Slide(cocos2d::CCNode* panel, float x, bool animated);
    // The world point lies on the node, and the node and every parent are shown.
    static bool Hits(cocos2d::CCNode* node, cocos2d::CCPoint world);

private:
    Touch began(int key, float reveal, cocos2d::CCPoint at);
    Touch ended(cocos2d::CCNode* row, int key, cocos2d::CCPoint at);

    std::string m_strPanel;
    float m_fThreshold;
    RowOf m_rowOf;
    vqRowSwipe m_swipe{0, 0};
    cocos2d::CCPoint m_start;
    int m_nOpen = 0;
    int m_nTouched = 0;
    bool m_bClosing = false;
    bool m_bHadOpen = false;
};
