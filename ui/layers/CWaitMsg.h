#pragma once

#include "engine/core/CCSprite.h"
#include "ui/layers/CCLayerRound.h"

// The one waiting box of the program: a spinning picture with an optional line of text that keeps
// every touch reaching it while a request or a long operation runs.
class CWaitMsg : public CCLayerRound {
public:
    CREATE_FUNC(CWaitMsg);
    ~CWaitMsg() override;
    bool init() override;

    // Builds the box and adds it centred to parent (the running scene when null) at z-order 200.
    bool Show(cocos2d::CCNode* parent, const char* text, cocos2d::ccColor3B textColor,
              cocos2d::ccColor3B bgColor);
    bool KeepUnhandledTouch(cocos2d::CCTouch*) override { return true; }
    bool keepsEveryTouch() const override { return true; }
    cocos2d::CCSprite* GetSpinner() const { return m_pSpinner; }

private:
    cocos2d::CCSprite* m_pSpinner = nullptr;  // a child
};

// Replaces the waiting box shown (if any) by a new one at touch priority -210; parent null means the
// running scene, an empty text a spinner alone. False when the box cannot be shown.
bool ShowWaitingBox(cocos2d::CCNode* parent, const char* text, cocos2d::ccColor3B textColor,
                    cocos2d::ccColor3B bgColor);
bool ShowWaitingBoxOnRunningScene(const char* text, cocos2d::ccColor3B textColor, cocos2d::ccColor3B bgColor);
// Removes the waiting box, keeping its spinner's angle for the next spinner.
void HideWaitingBox();
// The waiting box on screen, or null.
CWaitMsg* GetCurrentWaitingBox();

// A spinner starting at the shared angle and turning once every secondsPerTurn; null without its
// picture. The caller places and owns it.
cocos2d::CCSprite* CreateWaitingSpinner(float secondsPerTurn);
// Starts or stops a spinner's turn (it stays at its angle).
void TurnSpinner(cocos2d::CCSprite* spinner, float secondsPerTurn, bool on);
// The angle every new spinner starts from, so successive spinners continue the same turn.
float GetSharedSpinnerAngle();
