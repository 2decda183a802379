#pragma once

#include "ui/widgets/controls/CLCClickList.h"

#include <string>

// The row between two items of a content editor: closed, a thin grey band with an add icon at its right
// end; open, the click list's row of icons. Events: 3001 (this) on every change between open and closed,
// 3002 (this) on the frame after it entered the scene, 3003 (this) when the add icon was tapped, where a
// true answer keeps it closed.
class CLCGapMenu : public CLCClickList {
public:
    static constexpr int kTypeCode = 300;
    enum Event { kEventOpenChanged = 3001, kEventEntered = 3002, kEventAddTapped = 3003 };
    static constexpr const char* kAddImage = "images/multicontent/add.png";

    CREATE_FUNC(CLCGapMenu);
    CLCGapMenu();

    // Sets the look for the state and the width (0 keeps it) and drops the rows of an earlier set-up.
    virtual bool SetState(bool open, float width);
    virtual void OnAddTouch(cocos2d::CCNode* node, int phase);
    virtual bool SuppressEnterEvent() { return false; }
    // Rebuilds in the new state and lays out the list view holding the menu; nothing when unchanged.
    void SetOpen(bool open);
    bool IsOpen() const { return open; }

    void onEnter() override;
    bool BuildContent() override;

    std::string addImage = kAddImage;

private:
    void ApplyBackground();
    bool BuildClosed();
    void FireEntered(float dt);

    bool open = true;
};
