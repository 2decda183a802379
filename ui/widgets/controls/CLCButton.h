#pragma once

#include "runtime/vqEventIds.h"
#include "ui/widgets/base/CLCBase.h"

#include <cstdint>
#include <string>

namespace cocos2d {
class CCSprite;
namespace extension {
class CCScale9Sprite;
}
}  // namespace cocos2d
class CCLayerRound;

// The look of a colour button; a height of 0 sizes the button around its title.
struct CLCColorButtonStyle {
    const char* text = nullptr;
    cocos2d::ccColor3B fillColor = {215, 245, 215};
    cocos2d::ccColor3B borderColor = {211, 211, 211};
    cocos2d::ccColor3B textColor = {33, 33, 33};
    cocos2d::CCSize size;
};

// The push button: a rounded colour box, a nine-slice picture pair or one picture per state, with a
// centred title. It shows a pressed look while touched and reports a completed tap as event 2001, at
// most once per 200 ms on the steady clock; with a hold time it fires once held that long instead.
class CLCButton : public CLCBase {
public:
    static constexpr int kTypeCode = 4;
    static constexpr int kEventClicked = vqEvents::kClicked;
    static constexpr int64_t kClickIntervalMs = 200;

    CREATE_FUNC(CLCButton);
    CLCButton();
    ~CLCButton() override;

    // A colour button made at the next build. "@key" titles are looked up; sizes of 0 keep the current.
    virtual bool InitButton(const char* text, float fontSize, float width);
    virtual void OnButtonTouch(cocos2d::CCNode* node, int phase);
    bool InitColorButton(const CLCColorButtonStyle& style, float fontSize);
    bool InitScale9Button(const char* text, const char* normalImage, const cocos2d::CCRect* capInsets,
                          const char* pressedImage, float fontSize, cocos2d::CCSize size);
    bool InitImageButton(const char* normalImage, const char* pressedImage, const char* disabledImage,
                         cocos2d::CCSize size);
    // A button made from a layout with no title gets its title label here.
    void SetText(const char* text);
    // Takes effect at once, also on a button made from a layout (which is never built again).
    void SetTextColor(const cocos2d::ccColor3B& color);
    // Makes the title's font smaller where the title is wider than the width.
    void FitTitleInto(float width);
    void SetDisabled(bool disabled);
    // The selected look: greyed as a disabled button, while taps keep working.
    void SetSelected(bool selected);
    bool IsSelected() const { return selected; }
    // States 1 normal, 2 pressed, 3 disabled; others are ignored.
    void SetStateImage(int state, const char* path);
    // The tint of the state pictures, kept for pictures made later.
    void SetSpriteColor(const cocos2d::ccColor3B& color);
    void SetButtonSize(const cocos2d::CCSize& size);
    bool IsDisabled() const { return disabled; }
    bool IsPressed() const { return pressed; }

    void visit() override;
    bool CreateNativeView() override;
    bool OnNativeViewEvent(vqJson* message) override;
    bool InitFromWidget(cocos2d::ui::Widget* widget, const cocos2d::CCPoint& offset) override;
    bool CopyFrom(const CLCBase* src) override;
    bool BuildContent() override;
    void MoveChildren(float dx, float dy) override;
    void Clear() override;

    std::string title;
    float fontSize = 45;
    CCLayerRound* colorLayer = nullptr;
    bool fixedSize = false;
    cocos2d::CCSize buttonSize;
    bool disabled = false;
    bool selected = false;
    bool border = true;
    cocos2d::ccColor3B borderColor = {211, 211, 211};
    cocos2d::ccColor3B imageTint = {255, 255, 255};
    cocos2d::ccColor3B textColor = {33, 33, 33};
    cocos2d::ccColor3B pressedTextColor = {33, 33, 33};
    cocos2d::ccColor3B disabledTextColor = {33, 33, 33};
    cocos2d::ccColor3B fillColor = {215, 245, 215};
    bool pressedFillSet = false;
    cocos2d::ccColor3B pressedFillColor = {215, 245, 215};
    cocos2d::ccColor3B disabledFillColor = {128, 128, 128};
    std::string normalImagePath;
    std::string pressedImagePath;
    std::string disabledImagePath;
    cocos2d::CCSprite* normalSprite = nullptr;
    cocos2d::CCSprite* pressedSprite = nullptr;
    cocos2d::CCSprite* disabledSprite = nullptr;
    cocos2d::extension::CCScale9Sprite* normalScale9 = nullptr;
    cocos2d::extension::CCScale9Sprite* pressedScale9 = nullptr;
    cocos2d::CCLabelTTF* titleLabel = nullptr;
    cocos2d::CCLabelTTF* pressedTitleLabel = nullptr;
    cocos2d::CCLabelTTF* disabledTitleLabel = nullptr;
    // Fires the click after the button has been held this long instead of on release (0: on release).
    int holdTimeMs = 0;

private:
    static constexpr int64_t kNever = -1;

    void RemoveLook();
    void SetTitle(const char* text);
    cocos2d::CCNode* TouchTarget();
    void RegisterTouch();
    void ShowPressedLook();
    void ShowNormalLook();
    void ShowNormalPieces();
    void ShowGreyLook();
    void ApplyLookOfSelection();
    void EndPress();
    void FireClick();
    void OnHoldElapsed(float dt);
    cocos2d::CCSize SizeAround(cocos2d::CCLabelTTF* label);
    cocos2d::CCLabelTTF* MakeTitleLabel(const char* fontName, const cocos2d::ccColor3B& color);
    cocos2d::CCLabelTTF* SiblingTitle(const cocos2d::ccColor3B& color);
    void CentreTitles();
    cocos2d::CCSprite* AddStateSprite(const std::string& path, cocos2d::GLubyte opacity, bool visible);
    void AddStateSprites(cocos2d::GLubyte opacity);
    void ApplyTouchParam(const std::string& widgetName);
    void ApplyDisabledLook();
    void ApplyEnabledLook();

    std::string m_fontName = kControlFont;
    // Steady milliseconds of the last fired click and of the current press.
    int64_t m_lastClickMs = kNever;
    int64_t m_pressMs = kNever;
    bool pressed = false;
};
