#pragma once

#include "engine/core/CCGeometry.h"
#include "engine/core/CCObject.h"

namespace cocos2d {
class CCNode;
}

// A node drawn over a picture of an image list, at its place on the picture in picture pixels. The record
// holds the node for as long as it lives.
class CImageInnerNodeInfo : public cocos2d::CCObject {
public:
    // Null for a null node.
    static CImageInnerNodeInfo* create(cocos2d::CCNode* node, const cocos2d::CCPoint& position);
    ~CImageInnerNodeInfo() override;

    cocos2d::CCNode* GetNode() const { return m_pNode; }
    const cocos2d::CCPoint& GetPosition() const { return m_position; }

private:
    CImageInnerNodeInfo(cocos2d::CCNode* node, const cocos2d::CCPoint& position);

    cocos2d::CCNode* m_pNode;
    cocos2d::CCPoint m_position;
};
