#pragma once

#include "features/ads/vqadNodeImp.h"

namespace AD {

// Three small pictures side by side above a line of text.
class vqAdSmallImageDownText : public vqadNodeImp {
public:
    vqAdSmallImageDownText();
    bool initWithItem(vqADViewNode* viewNode, vqADViewItemInfo* item, const vqADNodeStyle* style) override;
    void relayout() override;

private:
    float m_columnGap = 5;
    float m_column = 0;
    cocos2d::CCNode* m_pictures[3] = {};
    CLCLayout* m_text = nullptr;
};

}  // namespace AD
