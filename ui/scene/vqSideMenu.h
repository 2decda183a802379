#pragma once

#include "runtime/CVQEvent.h"
#include "ui/scene/CEasyScene.h"

namespace cocos2d {
class CCLayerColor;
class CCScene;
}  // namespace cocos2d
class LCSlideLayer;

// A panel the caller builds, slid in from an edge of the window over a dimming mask, in a scene of its
// own. A touch outside the panel slides it out and, once it is gone, fires event 1000.
class vqSideMenu : public CEasyScene, public CVQEvent {
public:
    enum Kind { kFromRight = 0, kFromLeft = 1, kFromBottom = 2, kFromTop = 3 };
    static constexpr int kEventDismissed = 1000;
    static constexpr float kSlideSeconds = 0.4f;
    static constexpr int kMaskAlpha = 100;

    // The menu in its new scene, not yet shown (show it in the same frame); null for an unknown kind or
    // without content.
    static vqSideMenu* create(const cocos2d::CCPoint& position, cocos2d::CCNode* content, int kind);
    ~vqSideMenu() override;

    void show();
    // Animated: slides out as a touch outside does, without the event. Else pops at once.
    void close(bool animated);
    // The next close reports event 1000 too, as a dismissal by the user does.
    void SetReportOnClose() { m_bDismissed = true; }

    void onEnter() override;
    void keyBackClicked() override;

    cocos2d::CCScene* GetScene() const { return m_pScene; }
    LCSlideLayer* GetSlideLayer() const { return m_pSlideLayer; }
    cocos2d::CCLayerColor* GetMask() const { return m_pMask; }
    cocos2d::CCNode* GetContent() const { return m_pContent; }
    bool IsDismissedByUser() const { return m_bDismissed; }

    void OnSlide(LCSlideLayer* layer, int outsideTouch, int slidOut, int value);

private:
    vqSideMenu() = default;
    void build();
    void slideOut();
    void pop();

    cocos2d::CCScene* m_pScene = nullptr;
    cocos2d::CCSize m_frameSize;
    cocos2d::CCNode* m_pContent = nullptr;
    LCSlideLayer* m_pSlideLayer = nullptr;
    cocos2d::CCLayerColor* m_pMask = nullptr;
    int m_nKind = kFromRight;
    cocos2d::CCPoint m_position;
    bool m_bDismissed = false;
    bool m_bMask = true;
    bool m_bSlidingOut = false;
};
