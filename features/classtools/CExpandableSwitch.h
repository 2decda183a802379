#pragma once

#include "ui/widgets/content/CLCSwitchs.h"

// A check row of the zone selection tree: one switch item and, when the node can be opened, a plus or
// minus icon at its right end whose tap flips expanded and fires 3000 (the row, its first sort key).
class CExpandableSwitch : public CLCSwitchs {
public:
    static constexpr const char* kExpandIcon = "images/add.png";
    static constexpr const char* kCollapseIcon = "images/minus.png";
    static constexpr int kEventExpand = 3000;

    CREATE_FUNC(CExpandableSwitch);

    bool BuildContent() override;
    // While the row builds: the plus or minus icon of a row that can open.
    void AddExpandIcon();
    void OnExpanderTouched(cocos2d::CCNode* node, int phase);

    bool showExpander = false;
    bool expanded = false;
    cocos2d::CCNode* GetExpander() const { return expander; }

private:
    cocos2d::CCNode* expander = nullptr;  // a child while built
};
