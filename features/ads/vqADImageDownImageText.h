#pragma once

#include "features/ads/vqadNodeImp.h"

namespace AD {

// A big picture above a band holding the text and a square thumbnail.
class vqADImageDownImageText : public vqadNodeImp {
public:
    vqADImageDownImageText();
    bool initWithItem(vqADViewNode* viewNode, vqADViewItemInfo* item, const vqADNodeStyle* style) override;

private:
    CLCLayout* m_band = nullptr;
};

}  // namespace AD
