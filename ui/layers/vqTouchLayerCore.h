#pragma once

#include "engine/core/CCLayer.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/layers/vqLayerColor.h"

#include <cstdint>
#include <vector>

class vqItemTouchTarget;
namespace cocos2d::ui {
class Widget;
}

// The touch arbitration shared by CTouchLayerColor and CTouchLayer: the layer hit-tests its registered
// nodes itself, scales a pressed node as feedback, tells a tap from a drag by a physical distance,
// recognises a long press and reports each step to the node's handler as a TouchNodePhase.
//
// A tap is reported one scheduler tick after the release, and the layer refuses new touches while it
// follows one or has a tap pending; a layer leaving the screen drops the tap it has yet to report. A node
// that only the layer still holds (its owner released it mid-press) gets no further phase.
template <class LayerBase>
class vqTouchLayerCore : public LayerBase {
public:
    static constexpr float kDefaultPressScale = 1.1f;
    static constexpr int64_t kLongPressMs = 500;

    // Registering a node again replaces its earlier record.
    void AddTouchNode(cocos2d::CCNode* node, cocos2d::CCObject* target, SEL_TouchNodeHandler handler,
                      bool scaleOnPress);
    void AddTouchNodeWithScale(cocos2d::CCNode* node, cocos2d::CCObject* target, SEL_TouchNodeHandler handler,
                               float scaleX, float scaleY);
    // A control's background: tried after every other node of the layer.
    void AddItemTouchNode(cocos2d::CCNode* node, vqItemTouchTarget* target);
    // Looks among the widgets first, then the nodes. A removed pressed node gets no further phase, not
    // even a tap already scheduled; a removed widget holding the touch is forgotten.
    void RemoveTouchNode(const void* node);
    void RemoveAllTouchNodes();

    void SetPressScale(float scale) { m_fPressScale = scale; }
    float GetPressScale() const { return m_fPressScale; }
    // Controls with a long-press action clear it: after a long press the release reports nothing.
    void SetDeliverAfterLongPress(bool deliver) { m_bDeliverAfterLongPress = deliver; }
    void SetKeepUnhandled(bool keep) { m_bKeepUnhandled = keep; }
    // Taken out of a screen that stays on (a table's cell put aside for reuse), the layer keeps its place
    // with the touch dispatcher instead of leaving it and joining again, and refuses touches until it is
    // back; a touch it held gets nothing more, as if it had left. The dispatcher holds the layer meanwhile:
    // its owner calls DropRegistration before letting it go. Left in the tree under a hidden node instead
    // (a cell set aside), it refuses touches as well.
    void SetKeepsRegistrationWhenTakenOut(bool keep) { m_bKeepsRegistration = keep; }
    void DropRegistration();
    bool IsOnStage() const { return m_bOnStage; }
    bool IsTapPending() const { return m_bTapPending; }
    cocos2d::CCNode* GetPressedNode() const { return m_pPressedNode; }

    void onEnter() override;
    void onExit() override;
    // Its timers stop: a tap still waiting for one is dropped, and a touch it held gets nothing more.
    void cleanup() override;
    void visit() override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    // Whether the layer keeps a touch none of its nodes took; blocking layers answer true.
    virtual bool KeepUnhandledTouch(cocos2d::CCTouch* touch);

    void OnDeferredTap(float dt);

protected:
    vqTouchLayerCore() = default;
    // A widget whose own touch handlers the layer drives; widgets are tried before the nodes.
    void AddWidget(cocos2d::ui::Widget* widget);
    ~vqTouchLayerCore() override;

    // Where the latest touch location is kept (program-wide or per layer).
    virtual void StoreTouchLocation(const cocos2d::CCPoint& location) = 0;

    bool m_bSwallow = false;

private:
    void AddRecord(cocos2d::CCNode* node, CTouchNodeInfo* record, bool atFront);
    void EnableOneByOne();
    bool TouchReachesLayer(cocos2d::CCTouch* touch);
    // Leaving with some ancestor still running: only this part of the screen goes.
    bool TakenOutOfRunningTree();
    bool UnderHiddenNode();
    // Leaving, the layer drops a tap it has yet to report, as it drops a touch it still follows.
    void DropPendingTap();
    bool TryPressNode(cocos2d::CCTouch* touch, const cocos2d::CCPoint& location);
    bool TryWidgets(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    void Press(CTouchNodeInfo* record);
    void ReleasePressed();
    void CallPressed(int phase);
    bool PressedHeldElsewhere() const;
    bool SilencedByLongPress() const { return m_bLongPressFired && !m_bDeliverAfterLongPress; }
    void UpdateMoved(const cocos2d::CCPoint& location);

    std::vector<cocos2d::ui::Widget*> m_widgets;  // in registration order
    cocos2d::ui::Widget* m_pClaimedWidget = nullptr;
    std::vector<CTouchNodeInfo*> m_records;  // retained, in registration order
    bool m_bOnStage = false;
    cocos2d::CCTouch* m_pTrackedTouch = nullptr;
    cocos2d::CCPoint m_startLocation;
    bool m_bMoved = false;
    bool m_bTapPending = false;
    CTouchNodeInfo* m_pPressedRecord = nullptr;
    cocos2d::CCNode* m_pPressedNode = nullptr;  // retained
    bool m_bLongPressFired = false;
    bool m_bDeliverAfterLongPress = true;
    int64_t m_pressTimeMs = 0;
    float m_savedScaleX = 0;
    float m_savedScaleY = 0;
    float m_fPressScale = kDefaultPressScale;
    bool m_bKeepUnhandled = false;
    bool m_bKeepsRegistration = false;
};

extern template class vqTouchLayerCore<vqLayerColor>;
extern template class vqTouchLayerCore<cocos2d::CCLayer>;
