#pragma once

#include "engine/core/CCLayer.h"
#include "runtime/CVQEvent.h"

// The quick-answer panel: "3", "2", "1" and "go" one second each, then the pulsing waiting picture from
// which keypad answers count (event 1 to the owner), then the winner's card once the owner names one.
class CRushLayer : public cocos2d::CCLayer {
public:
    enum Step { kInit = 1, kThree = 2, kTwo = 3, kOne = 4, kGo = 5, kWaiting = 6, kWinner = 7 };
    static constexpr int kWaitingEvent = 1;

    CREATE_FUNC(CRushLayer);
    bool init() override;
    void onEnter() override;

    // Replaces whatever shows, also a running countdown, by the winner's card.
    void SetWinner(int userId);
    int GetStep() const { return m_nStep; }
    int GetWinner() const { return m_nWinner; }

    CVQEvent event;

private:
    void ShowStep();
    void ShowDigit(char digit);
    void ShowGo();
    void ShowWaiting();
    void ShowWinner();
    void OnStepDone();

    int m_nStep = 0;
    int m_nWinner = 0;
};
