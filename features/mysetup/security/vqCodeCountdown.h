#pragma once

namespace cocos2d {
class CCNode;
}
class CLCButton;

// The send-code button's wait before another code: the button is selected (it takes no tap) and titled
// with the seconds left, its caption label hidden meanwhile; the owner ticks it once a second.
class vqCodeCountdown {
public:
    static constexpr int kSeconds = 60;

    // Without a caption only the button's title changes.
    void Attach(CLCButton* button, cocos2d::CCNode* caption);
    void Start();
    // One second less; false, and the button free again, when the wait is over.
    bool Tick();
    void Stop();
    int SecondsLeft() const { return m_nLeft; }

private:
    void show();

    CLCButton* m_pButton = nullptr;
    cocos2d::CCNode* m_pCaption = nullptr;
    int m_nLeft = 0;
};
