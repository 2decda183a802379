#pragma once

#include "engine/core/ccTypes.h"

class CLCBase;
class CLCLayout;

// The look every grade menu bar shares, cut from one layout file: the bar panel, the item, the rows of
// plain and grid lists and the option colours. One per process, read again whenever a bar initialises so
// that a changed file shows in the bars made afterwards. Kept to the end of the run: its controls outlive
// the services they would call when released at exit. UI thread.
class CGradeMenuTemplate {
public:
    static constexpr const char* kLayout = "ui/common/grademenu/drop.json";
    static constexpr float kSpreadGap = 100;
    static constexpr float kDefaultGap = 16;

    // Releases what was kept and reads the file again.
    void Reload();

    CLCLayout* barPanel = nullptr;   // "Panel_12", without its items
    CLCBase* itemTemplate = nullptr;  // "CheckBox_23"
    CLCBase* plainRow = nullptr;      // "Panel_30"
    CLCBase* gridRow = nullptr;       // "Panel_30_1"
    bool hasListView = false;         // "ListView_56": no list drops without it
    float maxGap = kDefaultGap;
    float itemY = 0;
    cocos2d::ccColor3B selectedColour = {0, 158, 150};
    cocos2d::ccColor3B normalColour = {51, 51, 51};

private:
    void Release();
};

// The process's template, read on first use.
CGradeMenuTemplate& GetGradeMenuTemplate();
