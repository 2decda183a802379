/*
 * Builds one option row of a vote by wrapping the base edit's content node in a wider grey row
 * that also holds a letter badge and, when allowed, a delete icon. BuildContent narrows
 * contentWidth while the base class builds the text, then keeps the base's node as textNode and
 * makes the row the new contentNode. LayoutBadge sets the row's height and the vertical positions,
 * and runs again from BuildDecorations ahead of the base version. The badge, icon and text
 * pointers are unretained and belong to the row built last.
 */
#include "ui/scene/edit/CLCVoteSelectEdit.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"
#include "runtime/vqScreenStateServices.h"

#include <algorithm>
#include <string>

using namespace cocos2d;

namespace {

constexpr ccColor3B kRowColor{240, 240, 240};
constexpr ccColor3B kLetterColor{33, 33, 33};
const char* const kDeleteIcon = "images/ico/delicon.png";

// The finer badge on screens drawn at more than the design size.
const char* BadgePicture() {
    return GetScreenStateServices().GetDesignScale() > 1 ? "images/dot/white64.png"
                                                         : "images/dot/white32.png";
}

// Takes the node out of its parent into the new one, keeping it alive in between.
void MoveInto(CCNode* node, CCNode* parent, const CCPoint& at) {
    // The old parent may hold the only reference, so without this retain the removal could destroy
    // the node before addChild takes its own.
    node->retain();
    node->removeFromParent();
    node->setPosition(at);
    parent->addChild(node);
    node->release();
}

}  // namespace

CLCVoteSelectEdit::CLCVoteSelectEdit() {
    maxLength = kMaxLength;
}

bool CLCVoteSelectEdit::BuildContent() {
    // Cleared first so that after a failed base build LayoutBadge returns early instead of
    // reaching into a former row.
    badge = deleteIcon = nullptr;
    textNode = nullptr;
    CCSprite* dot = CCSprite::create(BadgePicture());
    const float side = kBadgeShare * fontSize;
    if (dot && dot->getContentSize().width > 0)
        dot->setScale(side / dot->getContentSize().width);
    const CCSize badgeSize = dot ? CCSize(side, dot->getContentSize().height * dot->getScale()) : CCSize(side, side);
    CCLayer* badgeLayer = CCLayer::create();
    badgeLayer->setContentSize(badgeSize);
    if (dot) {
        dot->setPosition(CCPoint(badgeSize.width / 2, badgeSize.height / 2));
        badgeLayer->addChild(dot);
    }
    // Index 0 gives A and 2 gives C; a negative index stays at A and one above 25 at Z.
    const std::string letter(1, static_cast<char>('A' + std::clamp(index, 0, 25)));
    CCLabelTTF* label = CCLabelTTF::create(letter.c_str(), kControlFont, fontSize, badgeSize, kCCTextAlignmentCenter,
                                           kCCVerticalTextAlignmentCenter, false, false, kControlFontWeight);
    label->setColor(kLetterColor);
    label->setPosition(CCPoint(badgeSize.width / 2, badgeSize.height / 2));
    badgeLayer->addChild(label);

    const float full = contentWidth;
    const bool withDelete = editable && deletable;
    // With fontSize 20, a square badge picture, gap 10 and a full width of 600, the badge side is
    // 28: the badge takes 48, the delete icon 38, and 514 remain for the text.
    contentWidth = full - (badgeSize.width + 2 * gap) - (withDelete ? gap + badgeSize.width : 0);
    const bool built = CLCEdit::BuildContent();
    // Restored before the result is checked, so a failed build keeps the full width too and a
    // rebuild does not shrink it again.
    contentWidth = full;
    if (!built)
        return false;
    CCLayerColor* row = CCLayerColor::create(ccc4(kRowColor.r, kRowColor.g, kRowColor.b, 255), full,
                                             contentNode->getContentSize().height);
    textNode = contentNode;
    MoveInto(textNode, row, CCPoint(gap / 2 + badgeSize.width + gap, 0));
    row->addChild(badgeLayer);
    badgeLayer->setPosition(CCPoint(gap / 2, 0));
    badge = badgeLayer;
    if (withDelete) {
        deleteIcon = CCSprite::create(kDeleteIcon);
        if (deleteIcon && deleteIcon->getContentSize().width > 0) {
            deleteIcon->setScale(kDeleteShare * badgeSize.width / deleteIcon->getContentSize().width);
            deleteIcon->ignoreAnchorPointForPosition(false);
            deleteIcon->setAnchorPoint(CCPointZero);
            deleteIcon->setPosition(CCPoint(full - badgeSize.width - gap / 2, 0));
            // The icon names its option to whoever listens to 1010.
            deleteIcon->setUserData(this);
            row->addChild(deleteIcon);
            AddTouchNode(deleteIcon, this, touchnode_selector(CLCBase::OnNotify), false);
        }
    }
    addChild(row);
    contentNode = row;
    LayoutBadge();
    return true;
}

void CLCVoteSelectEdit::BuildDecorations() {
    LayoutBadge();
    CLCEdit::BuildDecorations();
}

void CLCVoteSelectEdit::LayoutBadge() {
    if (!badge || !textNode || !contentNode)
        return;
    const float textHeight = textNode->getContentSize().height;
    // A badge of 28, a text of 60 and a gap of 10 give a row of 70, with the badge at y 21 and the
    // text at 5.
    const float height = std::max(badge->getContentSize().height, textHeight) + gap;
    contentNode->setContentSize(CCSize(contentNode->getContentSize().width, height));
    badge->setPositionY((height - badge->getContentSize().height) / 2);
    textNode->setPositionY((height - textHeight) / 2);
    if (deleteIcon)
        deleteIcon->setPositionY((height - deleteIcon->getContentSize().height * deleteIcon->getScale()) / 2);
}
