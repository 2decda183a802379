#pragma once

#include "ui/widgets/base/CLCBase.h"

namespace cocos2d {
class CCSprite;
}

// The control made from a layout's "Layout" widget: a coloured rectangle, with an optional background
// picture stretched over it, holding the controls of its child widgets. Screens load their whole layout
// into one; cells and panels made in code start from InitWithSize.
class CLCLayout : public CLCBase {
public:
    static constexpr int kTypeCode = 200;

    CREATE_FUNC(CLCLayout);
    // An empty, fully transparent layout of that size at (0, 0): a holder or spacer for rows made in code.
    static CLCLayout* CreateClear(const cocos2d::CCSize& size);
    CLCLayout();

    bool InitFromWidget(cocos2d::ui::Widget* widget, const cocos2d::CCPoint& offset) override;
    bool CopyFrom(const CLCBase* src) override;
    void setContentSize(const cocos2d::CCSize& size) override;
    void Clear() override;
    virtual bool InitWithSize(const cocos2d::CCSize& size, const cocos2d::CCPoint& position,
                              const cocos2d::ccColor3B& color);

    // Shows the picture stretched over the layout in place of the one shown; "" shows none.
    void SetBackgroundImage(const std::string& path);
    std::string bgImagePath;
    cocos2d::GLubyte bgImageOpacity = 255;
    cocos2d::CCSprite* GetBackgroundPicture() const { return m_pBgSprite; }

private:
    void ShowBackgroundPicture();
    void FitBackgroundPicture();

    cocos2d::CCSprite* m_pBgSprite = nullptr;  // a child while shown
};
