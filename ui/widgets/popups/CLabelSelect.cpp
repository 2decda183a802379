/*
 * Builds the text rows of a node pop-up. AddLabel resolves a text, measures it, wraps it if it is
 * too wide and hands a padded row to the base class; Show then evens out the row widths before the
 * base shows them. Font, colour and margins are read while a label is added, so they must be set
 * between create and the first AddLabel.
 */
#include "ui/widgets/popups/CLabelSelect.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCScene.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/CDynaTextMng.h"
#include "ui/common/vqStdFontSize.h"

#include <algorithm>

using namespace cocos2d;

namespace {

// A label from this share of the scene's width on is wrapped at it.
constexpr float kWrapShare = 0.77f;

}  // namespace

CLabelSelect* CLabelSelect::create() {
    auto* select = new CLabelSelect();
    if (!select->init()) {
        delete select;
        return nullptr;
    }
    select->autorelease();
    return select;
}

bool CLabelSelect::init() {
    if (!CNodeSelect::init())
        return false;
    // These replace the header's defaults. The horizontal margin copies the font size once, so a
    // later change of fontSize leaves it as it is.
    fontSize = static_cast<float>(StdFontSize(35));
    verticalMargin = 20 * GetScreenStateServices().GetDesignScale();
    horizontalMargin = fontSize;
    return true;
}

bool CLabelSelect::AddLabel(const char* text, int userData) {
    const char* shown = GetRscString(text);
    if (!shown || !*shown)
        return false;
    // The first label has no size limit, so its width is the natural one. On a scene 1000 wide, a
    // label of 770 or more is made again, wrapped at 770 and centred. Without a running scene
    // nothing is wrapped.
    CCLabelTTF* label =
        CCLabelTTF::create(shown, fontName.c_str(), fontSize, CCSizeZero, kCCTextAlignmentLeft,
                           kCCVerticalTextAlignmentTop, false, false, 700);
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    const float wrapWidth = kWrapShare * (scene ? scene->getContentSize().width : 0);
    if (label && scene && label->getContentSize().width >= wrapWidth)
        label = CCLabelTTF::create(shown, fontName.c_str(), fontSize, CCSize(wrapWidth, 0),
                                   kCCTextAlignmentCenter, kCCVerticalTextAlignmentTop, false, false, 700);
    if (!label)
        return false;
    // Bound before the size is read, so the row is measured from the label as binding leaves it.
    if (CDynaTextMng* texts = CDynaTextMng::Registered())
        texts->BindLabelTTF(label);
    CCNode* row = CCNode::create();
    const CCSize size = label->getContentSize();
    row->setContentSize(CCSize(size.width + 2 * horizontalMargin, size.height + 2 * verticalMargin));
    label->setColor(labelColor);
    label->setAnchorPoint(ccp(0.5f, 0.5f));
    label->setPosition(ccp(row->getContentSize().width / 2, row->getContentSize().height / 2));
    row->addChild(label);
    row->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(userData)));
    return AddNode(row);
}

bool CLabelSelect::Show(CCNode* anchor, ccColor3B bgColor, GLubyte opacity) {
    // Rows 200 and 300 wide both become 300, with their labels centred at 150. The label has to be
    // the row's first child here, so other children, such as a background, are added only after
    // Show.
    if (!keepSizes) {
        float widest = 0;
        for (int i = 0; i < GetNodeCount(); ++i)
            widest = std::max(widest, GetNode(i)->getContentSize().width);
        for (int i = 0; i < GetNodeCount(); ++i) {
            CCNode* row = GetNode(i);
            row->setContentSize(CCSize(widest, row->getContentSize().height));
            if (CCNode* label = static_cast<CCNode*>(row->getChildren()->objectAtIndex(0)))
                label->setPositionX(widest / 2);
        }
    }
    return CNodeSelect::Show(anchor, bgColor, opacity);
}
