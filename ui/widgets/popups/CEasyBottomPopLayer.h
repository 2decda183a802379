#pragma once

#include "engine/core/ccTypes.h"
#include "ui/widgets/popups/vqBottomPopKeeper.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCNode;
}

// A titled menu of rows from the bottom of the window. A tapped row fires 3000 (its id, this), a button
// 3001 (its id, this), closing without a choice 3002 (null, this); a handled 3000 or 3001 closes the menu.
// The menu keeps itself alive while it is open.
class CEasyBottomPopLayer : public vqBottomPopKeeper {
public:
    enum { kRowTapped = 3000, kButtonChosen = 3001, kClosedWithoutChoice = 3002 };
    enum Flag { kOkFlag = 1, kCancelFlag = 2, kCloseFlag = 4 };
    enum Button { kOk = 1, kCancel = 2, kClose = 4 };

    static CEasyBottomPopLayer* create();
    ~CEasyBottomPopLayer() override;

    // A row with id 0 cannot be tapped.
    bool AddNode(cocos2d::CCNode* node, int id, bool separatorAfter);
    void AddTextItem(const char* text, float fontSize, cocos2d::ccColor3B colour, int id);
    bool Show(int flags);
    // Takes the menu off the screen, as a chosen row does.
    void Close() { CloseSheet(); }

    std::string title;
    float scale = 1;
    float itemFontSize = 0;
    float titleFontSize = 0;
    float separatorHeight = 1;
    cocos2d::ccColor3B separatorColor{236, 236, 236};

private:
    struct Row {
        cocos2d::CCNode* node;  // retained
        int id;
        bool separatorAfter;
    };
    CEasyBottomPopLayer();
    void AppendSeparator();
    void AppendSpacer();
    bool OnBarEvent(int id, void* p1, void* p2, void* userData);
    bool OnSheetEvent(int id, void* p1, void* p2, void* userData);
    void OnRowTouch(cocos2d::CCNode* node, int phase);
    void Choose(int event, int id);

    std::vector<Row> rows;
};
