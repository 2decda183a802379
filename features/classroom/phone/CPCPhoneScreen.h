#pragma once

#include "engine/core/ccTypes.h"
#include "ui/scene/CCommonScene.h"

#include <functional>

namespace cocos2d {
class CCLayerColor;
class CCSprite;
}  // namespace cocos2d

// A full-screen screen the phone opens over a softened picture of the desktop, dimmed: while it shows
// the phone screen flag is set and the main window fills the work area; a window that was minimised is
// brought forward for it and minimised again when it goes.
class CPCPhoneScreen : public CCommonScene {
public:
    // The desktop picture (null for none) and bringing the main window forward; tests give their own.
    struct Desktop {
        std::function<cocos2d::CCSprite*()> picture;
        std::function<void()> bringToFront;
    };
    static void SetDesktop(Desktop desktop);
    static Desktop& GetDesktop();

    ~CPCPhoneScreen() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

protected:
    explicit CPCPhoneScreen(cocos2d::GLubyte dimming) : m_nDimming(dimming) {}
    cocos2d::CCLayerColor* GetDimming() const { return m_pDimming; }
    // Whether the main window was minimised when the screen was made.
    bool WasMinimised() const { return m_bWasMinimised; }

private:
    cocos2d::GLubyte m_nDimming;
    cocos2d::CCSprite* m_pDesktop = nullptr;  // retained
    cocos2d::CCLayerColor* m_pDimming = nullptr;
    bool m_bWasMinimised = false;
};
