#pragma once

#include "engine/core/CCNode.h"

namespace cocos2d {

// Shows its children only where the stencil node draws (or only where it does not, inverted).
// With an alpha threshold below 1 only the stencil's pixels whose alpha exceeds it count (a
// circle picture clips to the circle); at 1 or more its whole geometry counts. Without a stencil
// nothing shows, or everything when inverted. The children are visited every frame either way.
class CCClippingNode : public CCNode {
public:
    static CCClippingNode* create();
    static CCClippingNode* create(CCNode* stencil);
    ~CCClippingNode() override;

    bool init() override;
    virtual bool init(CCNode* stencil);

    CCNode* getStencil() const { return m_pStencil; }
    void setStencil(CCNode* stencil);
    float getAlphaThreshold() const { return m_fAlphaThreshold; }
    void setAlphaThreshold(float threshold) { m_fAlphaThreshold = threshold; }
    bool isInverted() const { return m_bInverted; }
    void setInverted(bool inverted) { m_bInverted = inverted; }

    // The stencil is not a child, but enters, exits and is cleaned up with the node.
    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit() override;

protected:
    CCNode* m_pStencil = nullptr;
    float m_fAlphaThreshold = 1;
    bool m_bInverted = false;
};

}  // namespace cocos2d
