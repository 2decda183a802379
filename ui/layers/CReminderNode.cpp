/*
 * Keeps a count badge on another node and redraws it when the count changes. Attach stores the
 * source, scale and position, and SetCount or SetShowNumber leads to Rebuild, which replaces the
 * dot and number children. With a source set, visit reads its count before drawing, so that count
 * replaces one set by hand.
 */
#include "ui/layers/CReminderNode.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCSprite.h"
#include "runtime/CReminderObject.h"
#include "runtime/vqScreenStateServices.h"

#include <string>

using namespace cocos2d;

namespace {

constexpr float kRotatedScale = 0.8f;
constexpr float kNumberPoints = 35;

// Rebuild calls this only for counts of 1 and more. Without a number, the count plays no part in
// the choice.
const char* PictureFor(int count, bool showNumber) {
    if (!showNumber)
        return "images/reminderdotsmall.png";
    if (count <= 9)
        return "images/reminderdot.png";
    if (count <= 99)
        return "images/reminderdotlarge.png";
    return "images/reminderdotmore.png";
}

}  // namespace

CReminderNode* CReminderNode::create() {
    auto* node = new CReminderNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

CReminderNode* CReminderNode::CreateOnNode(CCNode* node, CReminderObject* source, float scale,
                                           bool showNumber, float offsetX, float offsetY) {
    CReminderNode* badge = node ? create() : nullptr;
    if (!badge)
        return nullptr;
    badge->Attach(node, source, showNumber, scale, offsetX, offsetY, AnchorOffset::UnlessIgnored);
    node->addChild(badge, 1, kTag);
    return badge;
}

CReminderNode::~CReminderNode() {
    CC_SAFE_RELEASE(source);
}

// Adds this existing badge, so it must not have a parent at that point, as cocos2d's addChild
// requires.
bool CReminderNode::AttachToNode(CCNode* node, CReminderObject* newSource, bool show, float newScale,
                                 float offsetX, float offsetY) {
    if (!node)
        return false;
    Attach(node, newSource, show, newScale, offsetX, offsetY, AnchorOffset::Always);
    node->addChild(this, 10, kTag);
    return true;
}

void CReminderNode::SetSource(CReminderObject* newSource) {
    // Retaining first matters when the same source is set again: releasing it first could destroy
    // it.
    CC_SAFE_RETAIN(newSource);
    CC_SAFE_RELEASE(source);
    source = newSource;
}

void CReminderNode::Attach(CCNode* node, CReminderObject* newSource, bool show, float newScale, float offsetX,
                           float offsetY, AnchorOffset anchorOffset) {
    CC_SAFE_RETAIN(newSource);
    CC_SAFE_RELEASE(source);
    source = newSource;
    showNumber = show;
    scale = newScale * (GetScreenStateServices().IsRotatedLayout() ? kRotatedScale : 1.0f);
    // SetCount returns early for an unchanged count, so the count is reset to force a rebuild with
    // the new scale and flag. A new badge has -1 already and stays empty until a count arrives.
    const int shown = count;
    count = -1;
    SetCount(shown);
    // The size is read once, so the badge does not follow a later resize. For a 100 x 60 node with
    // a centred anchor and offsets 10 and 5, the position is (40, 25); with the anchor ignored it
    // is (90, 55).
    const CCSize size = node->getContentSize();
    CCPoint anchor(node->getAnchorPoint().x * size.width, node->getAnchorPoint().y * size.height);
    if (anchorOffset == AnchorOffset::UnlessIgnored && node->isIgnoreAnchorPointForPosition())
        anchor = CCPointZero;
    setPosition(ccp(size.width - offsetX - anchor.x, size.height - offsetY - anchor.y));
}

void CReminderNode::SetCount(int newCount) {
    if (newCount == count)
        return;
    count = newCount;
    Rebuild();
}

void CReminderNode::SetShowNumber(bool show) {
    showNumber = show;
    Rebuild();
}

void CReminderNode::Rebuild() {
    if (dot)
        dot->removeFromParent();
    if (number)
        number->removeFromParent();
    // Both children were held only by this node, so the pointers are cleared at once; every early
    // return below then leaves the getters on null or on what is shown.
    dot = nullptr;
    number = nullptr;
    picture = nullptr;
    if (count <= 0)
        return;
    const char* path = PictureFor(count, showNumber);
    dot = CCSprite::create(path);
    if (!dot)
        return;
    picture = path;
    const CCSize size = dot->getContentSize();
    setContentSize(CCSize(size.width * scale, size.height * scale));
    dot->setPosition(CCPointZero);
    dot->setScale(scale);
    addChild(dot);
    // Above 99 the picture stands alone.
    if (!showNumber || count > 99)
        return;
    number = CCLabelTTF::create(std::to_string(count).c_str(), "宋体", kNumberPoints * scale);
    if (!number)
        return;
    number->setColor(ccc3(255, 255, 255));
    number->setPosition(CCPointZero);
    addChild(number);
}

void CReminderNode::visit() {
    // Runs before the children are visited, because a changed count replaces them. An unchanged
    // count costs only a comparison.
    if (source)
        SetCount(source->GetCount());
    CCNode::visit();
}
