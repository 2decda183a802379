#pragma once

#include "ui/scene/CEasyScene.h"

#include <string>

namespace cocos2d {
class CCScene;
namespace ui {
class Label;
}
}  // namespace cocos2d

// Shows a text the program was asked to open that is none of its own links (a scanned code, typically).
// Holding a finger on a web address for more than a second opens it in the system browser and closes the
// screen; any other text is only shown.
class vqScanQRResScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/ScanQRResScene/prompt.json";
    static constexpr float kLongPressSeconds = 1.0f;
    // Longer texts are cut for display; the whole text is what opens.
    static constexpr size_t kMaxShownCharacters = 1000;

    // Null when the layout cannot be loaded.
    static vqScanQRResScene* create(const std::string& text);
    // The same screen in a new scene, the screen being the scene's user data.
    static cocos2d::CCScene* scene(const std::string& text);

    void OnBackClicked(cocos2d::CCObject* sender, int event) override;
    void onExit() override;

    // The text as shown: whole UTF-8 characters, control characters as spaces, cut to the display limit.
    static std::string ShownText(const std::string& text);
    // Only web addresses are handed to the system browser.
    static bool IsWebAddress(const std::string& text);

private:
    explicit vqScanQRResScene(std::string text) : m_strText(std::move(text)) {}
    bool initScreen();
    void OnTextTouched(cocos2d::CCObject* sender, int type);
    void OnReturnClicked(cocos2d::CCObject* sender, int type);
    void OnPressTick(float dt);
    void EndPress();

    std::string m_strText;
    cocos2d::ui::Label* m_pText = nullptr;  // "zzz"
    float m_fPressedSeconds = 0;
    bool m_bPressed = false;
};
