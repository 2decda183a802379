#pragma once

#include "engine/core/CCObject.h"
#include "engine/core/ccTypes.h"

namespace cocos2d {
class CCArray;
class CCLabelTTF;
class CCLayer;
class CCNode;
}  // namespace cocos2d

// Collects rows of a panel built by code and stacks them, first on top, into one layer.
class CLayoutNodeTool : public cocos2d::CCObject {
public:
    static CLayoutNodeTool* create();
    ~CLayoutNodeTool() override;

    // Appends a row as it is.
    void AddNode(cocos2d::CCNode* node);
    // A bold label wrapped within width (one line when width is not above 0.01), appended.
    cocos2d::CCLabelTTF* AddLabel(const char* text, const cocos2d::ccColor3B& color, float width,
                                  float fontSize);
    // The rows stacked from the top, each followed by gap and margin from the left; into layer when given.
    cocos2d::CCLayer* BuildLayer(float gap, float margin, cocos2d::CCLayer* layer);

private:
    CLayoutNodeTool();

    cocos2d::CCArray* m_nodes;
};
