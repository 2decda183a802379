#pragma once

#include "engine/core/CCObject.h"

#include <functional>

class CBottomListView;
class CLCMultiNodeButton;

// Bottom menus of a row of buttons over a cancel row. A chosen button's value reaches the
// caller once the menu has gone, so the caller may open the next menu from it; cancel, a tap beside the
// menu and the back key only close it. UI thread only.
class vqBottomButtonMenu : public cocos2d::CCObject {
public:
    static constexpr int kPriority = -203;
    // What the menus' text buttons look like.
    static constexpr int kButtonStyle = 4;

    static vqBottomButtonMenu* create();
    ~vqBottomButtonMenu() override;

    // Shows items (values of the caller's choosing, -1 excepted) in place of a menu still open; false when
    // it cannot show.
    bool Open(CLCMultiNodeButton* items, std::function<void(int)> chosen);
    // False when no menu was open.
    bool Close();
    CBottomListView* GetMenu() const { return m_pMenu; }

    // A standard text button of the menus for a row of items.
    static void AddTextButton(CLCMultiNodeButton* items, const char* text, int width, int value);

private:
    vqBottomButtonMenu() = default;
    bool onButton(int id, void* sender, void* p2, void* userData);

    CBottomListView* m_pMenu = nullptr;  // retained while open
    std::function<void(int)> m_chosen;
};
