#pragma once

#include <string>

namespace cocos2d {
class CCNode;
class CCSprite;
}  // namespace cocos2d
class CTouchLayerColor;

// A channel's start picture over its column home until the first content arrives, then faded out. The
// picture text holds one entry per screen shape ("16x9", "4x3", "3x2"), each {"file","x","y","w","h"}: a
// resource reference and the rectangle of it to fill the screen with. UI thread only.
class vqNewsStartPicture {
public:
    static constexpr float kFadeSeconds = 1.5f;
    static constexpr int kLayerZ = 200;

    struct Entry {
        std::string file;
        float x = 0, y = 0, w = 0, h = 0;
    };

    // The shape nearest to the screen's ratio of its longer to its shorter side; 16x9 on a tie.
    static const char* ShapeFor(float width, float height);
    // The entry of that shape; false when the text does not parse, lacks it, or its size is not positive.
    static bool ReadEntry(const std::string& text, const char* shape, Entry* entry);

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
