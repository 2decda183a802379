#pragma once

#include "engine/core/CCLayer.h"
#include "runtime/CVQEvent.h"

#include <vector>

class CListView;

// A floating list of nodes to choose one from, beside an anchor node, at a preset point or centred, on a
// rounded background over the running scene. A tapped row fires 41 (this, the node) with the selected
// index set; a touch outside fires 43 (this, null). Either closes it; the touch never reaches the screen
// below. Give it a retained handler (SetHandlerRetained): the target is held while it is shown.
class CNodeSelect : public cocos2d::CCLayer, public CVQEvent {
public:
    static constexpr int kChosen = 41;
    static constexpr int kCancelled = 43;
    static constexpr int kZOrder = 200;
    static constexpr int kTouchPriority = -200;

    static CNodeSelect* create();
    ~CNodeSelect() override;

    // False for null.
    bool AddNode(cocos2d::CCNode* node);
    // False when there is nothing to show or the list cannot be made.
    virtual bool Show(cocos2d::CCNode* anchor, cocos2d::ccColor3B bgColor, cocos2d::GLubyte opacity);

    int GetSelectedIndex() const { return selectedIndex; }
    CListView* GetList() const { return list; }
    int GetNodeCount() const { return static_cast<int>(nodes.size()); }
    cocos2d::CCNode* GetNode(int index) const { return nodes[index]; }

    float margin = 0;
    cocos2d::CCPoint presetPosition{1e10f, 0};  // x of 1e10: none
    cocos2d::ccColor3B separatorColor{211, 211, 211};

    void onExit() override;

protected:
    bool OnListEvent(int id, void* p1, void* p2, void* userData);

private:
    void Close(int id, cocos2d::CCNode* node);

    std::vector<cocos2d::CCNode*> nodes;  // retained
    CListView* list = nullptr;            // retained
    int selectedIndex = 0;
    bool closing = false;
};
