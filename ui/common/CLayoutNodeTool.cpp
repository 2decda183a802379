#include "ui/common/CLayoutNodeTool.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCLayer.h"
#include "ui/common/CVQLabelTTF.h"

#include <algorithm>

namespace {

constexpr const char* kFontName = "宋体";
constexpr int kBoldWeight = 700;
constexpr float kNoWidth = 0.01f;

cocos2d::CCSize ScaledSize(cocos2d::CCNode* node) {
    return cocos2d::CCSize(node->getContentSize().width * node->getScaleX(),
                           node->getContentSize().height * node->getScaleY());
}

}  // namespace

CLayoutNodeTool::CLayoutNodeTool() : m_nodes(cocos2d::CCArray::create()) {
    m_nodes->retain();
}

CLayoutNodeTool::~CLayoutNodeTool() {
    m_nodes->release();
}

CLayoutNodeTool* CLayoutNodeTool::create() {
    auto* tool = new CLayoutNodeTool();
    tool->autorelease();
    return tool;
}

void CLayoutNodeTool::AddNode(cocos2d::CCNode* node) {
    if (node)
        m_nodes->addObject(node);
}

cocos2d::CCLabelTTF* CLayoutNodeTool::AddLabel(const char* text, const cocos2d::ccColor3B& color, float width,
                                               float fontSize) {
    const cocos2d::CCSize dimensions(width > kNoWidth ? width : 0, 0);
    CVQLabelTTF* label =
        CVQLabelTTF::create(text ? text : "", kFontName, fontSize, dimensions, cocos2d::kCCTextAlignmentLeft,
                            cocos2d::kCCVerticalTextAlignmentTop, true, false, kBoldWeight);
    if (!label)
        return nullptr;
    label->setColor(color);
    AddNode(label);
    return label;
}

cocos2d::CCLayer* CLayoutNodeTool::BuildLayer(float gap, float margin, cocos2d::CCLayer* layer) {
    if (!layer)
        layer = cocos2d::CCLayer::create();
    float height = 0;
    float width = 0;
    for (cocos2d::CCObject* object : *m_nodes) {
        const cocos2d::CCSize size = ScaledSize(static_cast<cocos2d::CCNode*>(object));
        height += size.height + gap;
        width = std::max(width, size.width);
    }
    layer->setContentSize(cocos2d::CCSize(width + margin, height));
    float y = height;
    for (cocos2d::CCObject* object : *m_nodes) {
        auto* node = static_cast<cocos2d::CCNode*>(object);
        y -= ScaledSize(node).height;
        node->ignoreAnchorPointForPosition(false);
        node->setAnchorPoint(cocos2d::CCPoint(0, 0));
        node->setPosition(cocos2d::CCPoint(margin, y));
        layer->addChild(node);
        y -= gap;
    }
    return layer;
}
