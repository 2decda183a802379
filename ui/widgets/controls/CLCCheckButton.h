#pragma once

#include "runtime/vqEventIds.h"
#include "ui/widgets/base/CLCBase.h"

#include <string>

namespace cocos2d {
class CCSprite;
namespace extension {
class CCScale9Sprite;
}
}  // namespace cocos2d

// The two-state button of check boxes, switches and true/false answers: it shows one picture at a time,
// picked from its disabled, pressed and checked state (optionally stretched as nine-slice), flips on a
// tap unless its owner decides, and reports the tap as event 2001.
class CLCCheckButton : public CLCBase {
public:
    static constexpr int kTypeCode = 9;
    static constexpr int kEventClicked = vqEvents::kClicked;
    // The pictures in the order of the sprites.
    enum Picture {
        kBackground,
        kPressedBackground,
        kDisabledBackground,
        kChecked,
        kDisabledChecked,
        kPictures
    };

    CREATE_FUNC(CLCCheckButton);
    CLCCheckButton();

    virtual void OnCheckTouch(cocos2d::CCNode* node, int phase);
    bool InitWithImages(const char* backgroundImage, const char* pressedImage, const char* checkedImage,
                        cocos2d::CCSize size);
    // Fires nothing.
    void SetChecked(bool check);
    // Shows the one picture of the current state; callers that set the fields directly call it after.
    void UpdateState();
    void SetEnabled(bool enabled);
    // Null shows the plain pictures.
    void SetCapInsets(const cocos2d::CCRect* insets);
    void SetButtonSize(const cocos2d::CCSize& size);
    // The sprite shown, or null.
    cocos2d::CCNode* GetShownPicture();

    bool InitFromWidget(cocos2d::ui::Widget* widget, const cocos2d::CCPoint& offset) override;
    bool CopyFrom(const CLCBase* src) override;
    bool BuildContent() override { return true; }

    cocos2d::CCNode* backgroundNode = nullptr;
    bool disabled = false;
    bool checked = false;
    bool pressed = false;
    std::string paths[kPictures];
    cocos2d::CCSprite* sprites[kPictures] = {};
    // When set, a tap leaves the checked state to the owner.
    bool manualCheck = false;
    bool nineSlice = false;
    cocos2d::extension::CCScale9Sprite* scale9Sprites[kPictures] = {};

private:
    void RegisterTouch();
    void RemovePictures();
    void AddPlainSprites(cocos2d::GLubyte opacity);
    cocos2d::CCNode* PictureOf(Picture picture);
};
