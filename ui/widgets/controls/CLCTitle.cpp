/*
 * Turns the general text control into a centred title and hangs touch handling on the finished
 * content. Both initialisers run the base set-up first and write the type code again afterwards,
 * so it ends as the title's whatever the base left there. The OnContentBuilt hooks need
 * contentNode and do nothing without it.
 */
#include "ui/widgets/controls/CLCTitle.h"

#include "engine/core/CCSprite.h"

using namespace cocos2d;

CLCTitle::CLCTitle() {
    typeCode = kTypeCode;
    fontSize = 45 * designScale;
    textColor = {33, 33, 33};
}

bool CLCTitle::SetTitle(const char* value, float width) {
    if (!InitText(value, fontSize, 1, textColor, width))
        return false;
    typeCode = kTypeCode;
    return true;
}

bool CLCTitle::InitFromJson(vqJson* item, float width) {
    if (!CLCText::InitFromJson(item, width))
        return false;
    hAlign = 1;
    typeCode = kTypeCode;
    return true;
}

bool CLCTitle::OnContentBuilt() {
    if (!canDelete || !contentNode)
        return true;
    CCSprite* mark = CCSprite::create(kDeleteMark);
    if (!mark)
        return true;
    const float height = contentNode->getContentSize().height;
    const float markHeight = mark->getContentSize().height;
    // The mark becomes 1.2 times as high as the content: content 50 high and a picture 25 high
    // give a scale of 2.4. The test avoids dividing by zero.
    mark->setScale(markHeight > 0 ? 1.2f * height / markHeight : 0);
    const float halfWidth = mark->getContentSize().width * mark->getScaleX() / 2;
    mark->setPosition(ccp(contentWidth - gap - halfWidth, height / 2));
    contentNode->addChild(mark);
    AddTouchNode(mark, this, touchnode_selector(CLCBase::OnTouch1001), true);
    return true;
}

bool CLCClickText::OnContentBuilt() {
    if (!text.empty() && contentNode)
        AddTouchNode(contentNode, this, touchnode_selector(CLCClickText::OnContentTouch), false);
    return true;
}

void CLCClickText::OnContentTouch(CCNode* node, int phase) {
    if (phase == 2)
        event.Fire(kEventPairTapped, this, node);
}
