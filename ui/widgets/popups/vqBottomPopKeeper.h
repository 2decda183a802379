#pragma once

#include "engine/core/CCObject.h"
#include "runtime/CVQEvent.h"

class CBottomListView;
class CLCMultiNodeButton;

// What the bottom menus share: the menu object keeps itself alive while its sheet is on the screen, and
// lets go once the sheet has left it, whichever way it left.
class vqBottomPopKeeper : public cocos2d::CCObject, public CVQEvent {
public:
    static constexpr int kBarTouchPriority = -203;
    static constexpr int kButtonWidth = 300;
    static constexpr int kButtonStyle = 3;

    // A stock button shown when its flag is set.
    struct BarButton {
        int flag;
        const char* title;
        int id;
    };

    ~vqBottomPopKeeper() override;

    CBottomListView* GetListView() const { return listView; }
    bool IsHeld() const { return held; }

protected:
    // A new sheet with a white list, replacing an earlier one.
    CBottomListView* CreateSheet();
    // An empty button bar as wide as the window, reporting to handler on this object.
    CLCMultiNodeButton* CreateButtonBar(SEL_EventHandler handler);
    // Adds the stock buttons whose flags are set, in the given order.
    static void AddStockButtons(CLCMultiNodeButton* bar, const BarButton* buttons, int count, int flags);
    // Builds the bar and puts it under the sheet's list.
    void PlaceButtonBar(CLCMultiNodeButton* bar);
    // The sheet is shown: keep alive until it leaves the screen.
    void HoldWhileShown();
    // Takes the sheet off the screen and lets go.
    void CloseSheet();
    void DropHold();
    // Called once the sheet has gone without CloseSheet.
    virtual void OnSheetGone() {}

    CBottomListView* listView = nullptr;  // retained

private:
    void WatchSheet(float dt);

    bool held = false;
};
