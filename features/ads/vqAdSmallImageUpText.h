#pragma once

#include "features/ads/vqadNodeImp.h"

namespace AD {

// A line of text above three small pictures side by side, the group centred.
class vqAdSmallImageUpText : public vqadNodeImp {
public:
    vqAdSmallImageUpText();
    bool initWithItem(vqADViewNode* viewNode, vqADViewItemInfo* item, const vqADNodeStyle* style) override;
    bool addLogo(float width, float height, const cocos2d::CCPoint& position) override;
    void relayout() override;

private:
    float m_columnGap = 5;
    float m_column = 0;
    cocos2d::CCNode* m_pictures[3] = {};
    CLCLayout* m_text = nullptr;
};

}  // namespace AD
