/*
 * Draws a node's children through a mask made by another node, the stencil. The stencil is held by
 * its own reference, so the lifecycle methods here pass each event on to it by hand. A visit draws
 * the stencil first, then the children while the mask is in use, then ends the mask.
 */
#include "engine/core/CCClippingNode.h"

#include "engine/core/Renderer.h"

namespace cocos2d {

CCClippingNode* CCClippingNode::create() { return create(nullptr); }

CCClippingNode* CCClippingNode::create(CCNode* stencil) {
    auto* node = new CCClippingNode();
    if (!node->init(stencil)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

CCClippingNode::~CCClippingNode() { CC_SAFE_RELEASE(m_pStencil); }

bool CCClippingNode::init() { return init(nullptr); }

bool CCClippingNode::init(CCNode* stencil) {
    if (!CCNode::init()) return false;
    setStencil(stencil);
    m_fAlphaThreshold = 1;
    m_bInverted = false;
    return true;
}

void CCClippingNode::setStencil(CCNode* stencil) {
    if (stencil == m_pStencil) return;
    // Retained before the old stencil is released, since that release could otherwise free a new
    // one that only the old one kept alive.
    CC_SAFE_RETAIN(stencil);
    if (m_pStencil != nullptr && isRunning()) m_pStencil->onExit();
    CC_SAFE_RELEASE(m_pStencil);
    m_pStencil = stencil;
    if (m_pStencil != nullptr && isRunning()) m_pStencil->onEnter();
}

void CCClippingNode::onEnter() {
    CCNode::onEnter();
    if (m_pStencil != nullptr) m_pStencil->onEnter();
}

void CCClippingNode::onExit() {
    if (m_pStencil != nullptr) m_pStencil->onExit();
    CCNode::onExit();
}

void CCClippingNode::cleanup() {
    if (m_pStencil != nullptr) m_pStencil->cleanup();
    CCNode::cleanup();
}

void CCClippingNode::visit() {
    if (!m_bVisible) return;
    engine::Renderer* renderer = engine::Renderer::active();
    // With no active renderer there is nothing to mask with, so the children are visited
    // unclipped.
    if (renderer == nullptr) {
        CCNode::visit();
        return;
    }
    // The stencil stands in this node's space, as a child would.
    renderer->pushMatrix();
    transform();
    renderer->beginStencil(m_fAlphaThreshold, m_bInverted);
    if (m_pStencil != nullptr) m_pStencil->visit();
    renderer->useStencil();
    // Popped before CCNode::visit(), so that this node's transform is not still applied when that
    // visit starts.
    renderer->popMatrix();
    CCNode::visit();
    renderer->endStencil();
}

}  // namespace cocos2d
