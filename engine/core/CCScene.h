#pragma once

#include "engine/core/CCNode.h"

namespace cocos2d {

// The root of a screen. A transparent scene (a pop-up) keeps the scene below it visible: the director
// visits and draws both.
class CCScene : public CCNode {
public:
    static CCScene* create();
    static CCScene* create(bool transparent);
    bool init() override;

    bool isTransparent() const { return m_bTransparent; }
    void setTransparent(bool transparent) { m_bTransparent = transparent; }

private:
    bool m_bTransparent = false;
};

}  // namespace cocos2d
