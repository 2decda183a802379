#pragma once

#include "engine/core/CCGeometry.h"

namespace cocos2d {
class CCNode;
class CCTouch;
}  // namespace cocos2d
#include "features/news/vqNewsRecords.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCNode;
}
class CLCBase;
class CDownloadImageNode;

// The carousel row at the top of an article list: one picture with its caption at a time, the next one
// fading in over the last every kSeconds, a row of dots marking the shown one; a horizontal swipe shows
// the next or the previous item and a tap opens the shown item's link as a banner's. The row belongs to
// the list.
class vqNewsCarouselStrip {
public:
    static constexpr float kSeconds = 5.0f;
    static constexpr float kFadeSeconds = 0.4f;
    // A swipe goes further than this sideways and stays within it up and down (design pixels).
    static constexpr float kSwipeDistance = 50.0f;
    static constexpr int kOverPictures = 2;

    // A new autoreleased row for the carousel text from the template; null for a text without items.
    CLCBase* Build(const std::string& text, const CLCBase* rowTemplate);
    // Takes the pictures off the row, which must still be alive, and forgets the carousel.
    void Forget();
    // One frame: the fade of the shown picture and, every kSeconds, the next item (the first after the
    // last; the one item of a single carousel shows again).
    void Tick(float dt);
    // How long the owner may wait before the next Tick: nothing while the shown picture fades in (a tick
    // each frame), else the time left until the next item, so that a still carousel lets the loop rest.
    float SecondsToNextTick() const;
    // A touch on the row: began, moved to, ended; a swipe moves on (finger to the left) or back.
    void TouchBegan(const cocos2d::CCPoint& location);
    void TouchMoved(const cocos2d::CCPoint& location);
    void TouchEnded();
    // A list's owner-touch event (began, moved or ended) on a row: taken when the row is the carousel.
    bool TakeListTouch(int listEvent, cocos2d::CCNode* row, cocos2d::CCTouch* touch);
    // Runs the shown item's link; false when there is no carousel.
    bool OpenCurrent() const;
    bool IsRow(const CLCBase* node) const { return node && node == m_pRow; }
    bool IsEmpty() const { return m_items.empty(); }
    size_t Current() const { return m_nCurrent; }

private:
    void Step(int by);
    void Show();
    void ShowDots();

    std::vector<vqNewsCarouselItem> m_items;
    size_t m_nCurrent = 0;
    CLCBase* m_pRow = nullptr;               // the list's
    CDownloadImageNode* m_pFront = nullptr;  // the row's: the shown picture, fading in
    CDownloadImageNode* m_pBack = nullptr;   // the row's: the last one, under it
    std::string m_shownImg;                  // the front picture's
    std::vector<cocos2d::CCNode*> m_dots;    // the row's
    float m_fTimer = 0;
    float m_fFade = 0;
    cocos2d::CCPoint m_touchStart;
    float m_fDx = 0;
    float m_fDy = 0;
    bool m_bSwipe = false;
};
