#pragma once

#include <string>

namespace cocos2d {
class CCNode;
class CCSprite;
}  // namespace cocos2d
class CTouchLayerColor;

// A channel's start picture (vqNewsStartEntry) over its column home until the first content arrives, then
// faded out. UI thread only.
class vqNewsStartPicture {
public:
    static constexpr float kFadeSeconds = 1.5f;
    static constexpr int kLayerZ = 200;

    vqNewsStartPicture() = default;
    vqNewsStartPicture(const vqNewsStartPicture&) = delete;
    vqNewsStartPicture& operator=(const vqNewsStartPicture&) = delete;
    ~vqNewsStartPicture();

    // Shows the cached picture over the screen with a spinner; an uncached one starts its download. False
    // when nothing is shown, for the waiting box to stand in.
    bool Show(cocos2d::CCNode* screen, const std::string& text);
    // The first content came: the spinner goes and the fade starts.
    void StartFade();
    // One frame of the fade.
    void Step(float seconds);
    bool IsWaiting() const { return m_bWaiting; }
    bool IsUp() const { return m_pLayer != nullptr; }
    int GetOpacity();

private:
    void Remove();

    CTouchLayerColor* m_pLayer = nullptr;  // retained
    cocos2d::CCSprite* m_pSprite = nullptr;
    cocos2d::CCNode* m_pSpinner = nullptr;
    bool m_bWaiting = false;
    float m_fFade = -1;
};
