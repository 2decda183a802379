#pragma once

#include "ui/scene/CEasyScene.h"

namespace cocos2d {
class CCScene;
class CCSprite;
}  // namespace cocos2d
class vqClassShowObject;

// The slideshow that covers a board left alone: the board's ready slides one after another, each
// coming in over the last with a random transition. It leaves at the first activity, when the
// slideshow is switched off or when no slide is ready.
class vqClassShowIdleScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/divavu/screen.json";
    // Every transition lasts ten units.
    static constexpr float kTransitionUnit = 0.2f;
    static constexpr float kTransitionSeconds = 10 * kTransitionUnit;

    // The scene in a new engine scene, made the board's idle scene; null when it cannot be made.
    static cocos2d::CCScene* scene(vqClassShowObject* board);
    static vqClassShowIdleScene* create();
    ~vqClassShowIdleScene() override;

    bool init() override;
    void visit() override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;
    void SetBoard(vqClassShowObject* board) { m_pBoard = board; }

    // Starts a random transition on the incoming slide.
    void ShowTransition();
    // kind 0 fade-in, 1 slide-in from the place the variant (0-7) picks, 2 zoom (variant 1 spins to
    // 720 degrees, 2 back to -720), 3 soft-edge sweep, 4 and 5 bars or dissolve.
    void ShowTransition(int kind, int variant);

    cocos2d::CCSprite* GetIncomingSlide() const { return m_pIncoming; }
    cocos2d::CCSprite* GetCurrentSlide() const { return m_pCurrent; }

private:
    vqClassShowIdleScene() = default;
    void ShowNextSlide();
    cocos2d::CCSize SlideArea();
    void PlaceSlide(cocos2d::CCSprite* sprite);
    void Leave();
    // The mask sprite takes the incoming slide's place when it could be made.
    void ReplaceIncoming(cocos2d::CCSprite* masked);

    vqClassShowObject* m_pBoard = nullptr;      // not owned: each forgets the other
    cocos2d::CCSprite* m_pIncoming = nullptr;  // retained
    cocos2d::CCSprite* m_pCurrent = nullptr;   // retained
    cocos2d::CCNode* m_pSlideArea = nullptr;   // "biz01", a descendant
};
