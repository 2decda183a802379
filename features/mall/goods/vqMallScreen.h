#pragma once

#include "ui/scene/CEasyScene.h"

class CLCBase;
class CLCText;
class CTouchLayerColor;

// The control shown (null stays null), for clones of hidden templates.
CLCBase* vqMallShown(CLCBase* control);
// The width the label's text takes at its font.
float vqMallTextWidth(CLCText* label);

// Every goods-mall screen's top bar: back, search, cart and the "more" menu with the user's orders, whose
// entries and a tap anywhere else close it.
class vqMallScreen : public CEasyScene {
public:
    ~vqMallScreen() override;
    bool IsMenuOpen() const { return m_pMenu != nullptr; }
    // The menu's entries, as its taps reach them.
    void OnMenuTouch(cocos2d::CCNode* node, int phase);

protected:
    // CEasyScene::init, the layout and the top bar; false when the layout has no "Panel_74".
    bool initWithLayout(const char* layout);

private:
    void bindTopBar(CLCBase* root);
    void openMenu();
    void closeMenu();
    bool OnTopBar(int id, void* p1, void* p2, void* userData);

    CLCBase* m_pMenuTemplate = nullptr;
    cocos2d::CCPoint m_menuPosition;
    CTouchLayerColor* m_pMenu = nullptr;
};
