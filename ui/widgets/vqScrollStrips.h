#pragma once

#include "engine/core/CCGeometry.h"
#include "engine/core/CCObject.h"

#include <vector>

namespace cocos2d::extension {
class CCScrollView;
}

// The sideways strips of a table that move together: the header's scroll view and one scroll view per shown
// row. A horizontal drag moves them all by the same amount, each held within its own offsets; after the
// release they coast on with a decaying speed until it falls under a point per frame or a strip reaches its
// end. The strips are not retained: their owner takes a row out before letting it go.
class vqScrollStrips : public cocos2d::CCObject {
public:
    static constexpr float kDecay = 0.99f;

    static vqScrollStrips* create();
    // A strip for a table: a sideways scroll view of that view size at its lower left corner over an empty
    // container as wide as contentWidth, which moves only through the strips (no touches, no bounce).
    static cocos2d::extension::CCScrollView* MakeStrip(const cocos2d::CCSize& viewSize, float contentWidth);
    ~vqScrollStrips() override;

    // The header decides whether the table scrolls at all (content wider than its view).
    void SetHeader(cocos2d::extension::CCScrollView* header);
    void AddRow(cocos2d::extension::CCScrollView* row);
    void RemoveRow(cocos2d::extension::CCScrollView* row);
    void ClearRows();
    // The owner goes: a running glide stops and no strip is touched again (the scheduler keeps this object
    // alive while it glides, longer than the strips).
    void Detach();
    cocos2d::extension::CCScrollView* header() const { return m_header; }
    // The header's x offset, for a new row to start aligned with it.
    float Offset() const;

    // Moves every strip by dx; true when any was held at an end. Nothing when the content fits the view.
    bool ScrollColumnsBy(float dx);

    // The drag, in one coordinate space. Move answers whether it moved the strips (a mostly sideways step);
    // inside tells whether the point lies over the rows.
    void Begin(const cocos2d::CCPoint& point);
    bool Move(const cocos2d::CCPoint& point, bool inside);
    // Starts coasting after a sideways drag released over the rows.
    void End(bool inside);
    void Cancel();
    // One frame of coasting (scheduled every frame while coasting).
    void UpdateInertia(float dt);
    bool coasting() const { return m_state == kCoasting && m_scheduled; }
    bool dragging() const { return m_state == kDragging; }

private:
    enum State { kDragging = 0, kIdle = 2 };
    static constexpr int kCoasting = kIdle;
    vqScrollStrips() = default;
    void StopCoasting();

    cocos2d::extension::CCScrollView* m_header = nullptr;
    std::vector<cocos2d::extension::CCScrollView*> m_rows;
    cocos2d::CCPoint m_lastPoint;
    cocos2d::CCPoint m_previousPoint;
    int m_state = kIdle;
    float m_decay = kDecay;
    float m_velocity = 0;
    float m_releaseStep = 0;
    bool m_scheduled = false;
};
