#include "ui/common/CImageInnerNodeInfo.h"

#include "engine/core/CCNode.h"

CImageInnerNodeInfo* CImageInnerNodeInfo::create(cocos2d::CCNode* node, const cocos2d::CCPoint& position) {
    if (!node)
        return nullptr;
    auto* info = new CImageInnerNodeInfo(node, position);
    info->autorelease();
    return info;
}

CImageInnerNodeInfo::CImageInnerNodeInfo(cocos2d::CCNode* node, const cocos2d::CCPoint& position)
    : m_pNode(node), m_position(position) {
    m_pNode->retain();
}

CImageInnerNodeInfo::~CImageInnerNodeInfo() {
    m_pNode->release();
}
