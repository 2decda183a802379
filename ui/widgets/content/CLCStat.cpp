/*
 * Hosts a CStatNode and gives it its size, border and fill whenever the layout width is set.
 */
#include "ui/widgets/content/CLCStat.h"

#include "ui/layers/CStatNode.h"

using namespace cocos2d;

namespace {

constexpr float kWidthShare = 0.8f;
constexpr float kStartHeight = 10;

}  // namespace

CLCStat::CLCStat() : CLCNodeHost(CStatNode::create()) {}

CStatNode* CLCStat::GetStatNode() const { return static_cast<CStatNode*>(hosted); }

void CLCStat::SetLayoutWidth(float width) {
    setOpacity(255);
    if (width != 0)
        layoutWidth = width;
    CStatNode* node = GetStatNode();
    if (!node)
        return;
    // Uses the stored width, so 400 gives a node 320 wide and a call with 0 keeps the earlier
    // measure.
    node->setContentSize(CCSize(kWidthShare * layoutWidth, kStartHeight));
    node->m_bBordered = true;
    node->m_borderColor = ccc3(33, 33, 33);
    node->setColor(ccc3(250, 235, 215));
    node->setOpacity(255);
    node->m_bFilled = true;
}
