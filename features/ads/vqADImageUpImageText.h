#pragma once

#include "features/ads/vqadNodeImp.h"

namespace AD {

// A band holding a square thumbnail and the text above a big picture.
class vqADImageUpImageText : public vqadNodeImp {
public:
    vqADImageUpImageText();
    bool initWithItem(vqADViewNode* viewNode, vqADViewItemInfo* item, const vqADNodeStyle* style) override;

private:
    CLCLayout* m_band = nullptr;
};

}  // namespace AD
