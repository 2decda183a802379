/*
 * Lays out nodes in a single row, in left, centred and right groups, and reports taps by id. The
 * Add methods wrap a node in an entry holding its alignment, gap and tap id; nothing is placed
 * until BuildContent runs. Each entry retains its node and the array retains the entries, so the
 * nodes survive a rebuild and move to the new row. A tap finds its entry through the node's user
 * data.
 */
#include "ui/widgets/content/CLCNodeContainer.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "engine/core/extensions/CCScale9Sprite.h"
#include "runtime/vqTextTables.h"

#include <algorithm>
#include <cstdint>
#include <new>

using namespace cocos2d;

namespace {

constexpr float kSmallestGap = 0.1f;
constexpr int kLabelTag = 100;
constexpr const char* kYaHeiFont = "微软雅黑";

// The content size ignores scale, so it is multiplied in: a node 100 wide at scale 0.5 takes up
// 50.
CCSize ShownSize(CCNode* node) {
    const CCSize& size = node->getContentSize();
    return CCSize(size.width * node->getScaleX(), size.height * node->getScaleY());
}

CCLabelTTF* MakeLabel(const char* text, const char* font, float fontSize, const ccColor3B& color) {
    CCLabelTTF* label =
        CCLabelTTF::create(GetRscString(text), font, fontSize, false, false, CLCBase::kControlFontWeight);
    if (label)
        label->setColor(color);
    return label;
}

}  // namespace

// The node must not be null. The entry comes back autoreleased and lives on only once the array
// has taken it.
CNodeContainerInfo* CNodeContainerInfo::create(CCNode* node) {
    auto* info = new (std::nothrow) CNodeContainerInfo();
    if (!info)
        return nullptr;
    info->node = node;
    node->retain();
    info->autorelease();
    return info;
}

CNodeContainerInfo::~CNodeContainerInfo() { CC_SAFE_RELEASE(node); }

CLCNodeContainer::CLCNodeContainer() : entries(CCArray::create()) {
    typeCode = kTypeCode;
    entries->retain();
}

CLCNodeContainer::~CLCNodeContainer() { CC_SAFE_RELEASE(entries); }

CCNode* CLCNodeContainer::AddNode(CCNode* node, int tapId, int hAlign, int vAlign, float gapAfter) {
    if (!node)
        return nullptr;
    CNodeContainerInfo* info = CNodeContainerInfo::create(node);
    if (!info)
        return nullptr;
    // Layers ignore their anchor by default. BuildContent places nodes by their centre, so the
    // separator, which is a layer, would otherwise be off by half its size.
    node->ignoreAnchorPointForPosition(false);
    node->setAnchorPoint(ccp(0.5f, 0.5f));
    info->tapId = tapId;
    info->hAlign = hAlign;
    info->vAlign = vAlign;
    // A gap below 0.1 selects the control's default, so passing 0 doesn't make two nodes touch.
    info->gap = gapAfter < kSmallestGap ? lrBorderGap : gapAfter;
    info->scaleOnPress = scaleOnPress;
    entries->addObject(info);
    return node;
}

CCNode* CLCNodeContainer::AddFramedLabel(const char* picture, const ccColor3B* fillColor, int tapId,
                                         const char* text, float fontSize, ccColor3B textColor, float gapAfter,
                                         float heightFactor) {
    CCLabelTTF* label = MakeLabel(text, kControlFont, fontSize, textColor);
    auto* frame = label ? extension::CCScale9Sprite::create(picture) : nullptr;
    if (!frame)
        return nullptr;
    // One font size of padding on each side: a label 80 wide at font size 20 with a factor of 2
    // gives a frame of 120 by 40.
    const CCSize size(label->getContentSize().width + 2 * fontSize, heightFactor * fontSize);
    frame->setContentSize(size);
    if (fillColor)
        frame->setColor(*fillColor);
    label->setPosition(ccp(size.width / 2, size.height / 2));
    frame->addChild(label, 0, kLabelTag);
    return AddNode(frame, tapId, 0, 1, gapAfter);
}

CCNode* CLCNodeContainer::AddRoundLabel(ccColor3B fillColor, int tapId, const char* text, float fontSize,
                                        ccColor3B textColor, float gapAfter, float heightFactor) {
    // The address of the parameter is enough, since the colour is applied before the call returns.
    return AddFramedLabel(kRoundPicture, &fillColor, tapId, text, fontSize, textColor, gapAfter, heightFactor);
}

CCNode* CLCNodeContainer::AddSpriteLabel(const char* picture, int tapId, const char* text, float fontSize,
                                         ccColor3B textColor, float gapAfter, float heightFactor) {
    // Without a fill colour the picture is left untinted.
    return AddFramedLabel(picture, nullptr, tapId, text, fontSize, textColor, gapAfter, heightFactor);
}

CCNode* CLCNodeContainer::AddLabel(const char* text, ccColor3B color, int hAlign, float gapAfter, float fontSize) {
    // AddNode turns a label that couldn't be made into a null result, so no check is needed here.
    return AddNode(MakeLabel(text, kControlFont, fontSize, color), 0, hAlign, 1, gapAfter);
}

CCNode* CLCNodeContainer::AddLabelYaHei(const char* text, ccColor3B color, float gapAfter, float fontSize) {
    return AddNode(MakeLabel(text, kYaHeiFont, fontSize, color), 0, 0, 1, gapAfter);
}

CCNode* CLCNodeContainer::AddSeparator(float height, ccColor3B color, float gapAfter) {
    CCLayerColor* line = CCLayerColor::create(ccc4(color.r, color.g, color.b, 255), 1, height);
    return AddNode(line, 0, 0, 1, gapAfter);
}

bool CLCNodeContainer::RemoveTapId4() {
    for (unsigned int i = 0; i < entries->count(); ++i) {
        if (static_cast<CNodeContainerInfo*>(entries->objectAtIndex(i))->tapId == 4) {
            // Only the first match goes, and the loop ends at once because removal shifts the
            // later indices. A row already built keeps showing the node until the next build.
            entries->removeObjectAtIndex(i);
            return true;
        }
    }
    return false;
}

void CLCNodeContainer::ResetBeforeInit() {
    Clear();
    entries->removeAllObjects();
}

bool CLCNodeContainer::BuildContent() {
    const float width = contentWidth;
    float height = 0;
    float centreWidth = 0;
    // The first pass finds the tallest node, which sets the row's height, and the width of the
    // centred group, which must be known before its first node can be placed.
    for (unsigned int i = 0; i < entries->count(); ++i) {
        auto* info = static_cast<CNodeContainerInfo*>(entries->objectAtIndex(i));
        const CCSize size = ShownSize(info->node);
        height = std::max(height, size.height);
        if (info->hAlign == 1)
            centreWidth += size.width + info->gap;
    }
    if (centreWidth > kSmallestGap) {
        // The gap after the last centred node is not part of the group.
        for (unsigned int i = entries->count(); i-- > 0;) {
            auto* info = static_cast<CNodeContainerInfo*>(entries->objectAtIndex(i));
            if (info->hAlign == 1) {
                // Centred nodes of 100 and 60 with gaps of 20 add up to 200, then 180 without the
                // last gap. In a row of 600 they start at 210 and 330 and end at 390, leaving 210
                // on both sides.
                centreWidth -= info->gap;
                break;
            }
        }
    }
    CCLayer* row = CCLayer::create();
    row->setContentSize(CCSize(width, height));
    float left = 0, centre = (width - centreWidth) / 2, right = width;
    for (unsigned int i = 0; i < entries->count(); ++i) {
        auto* info = static_cast<CNodeContainerInfo*>(entries->objectAtIndex(i));
        const CCSize size = ShownSize(info->node);
        // A gap of noAdvanceGap or more leaves the group's edge where it was, so the next node of
        // that group is laid over this one.
        const bool advance = info->gap < noAdvanceGap;
        float x = 0;
        if (info->hAlign == 0) {
            x = left;
            if (advance)
                left = x + size.width + info->gap;
        } else if (info->hAlign == 1) {
            x = centre;
            if (advance)
                centre = x + size.width + info->gap;
        } else if (info->hAlign == 2) {
            // Right-aligned nodes fill inwards, so the first one added is the outermost: in a row
            // of 600, two nodes of 50 with a gap of 10 get x 550 and 490.
            x = right - size.width;
            if (advance)
                right = x - info->gap;
        }
        float y = 0;
        // Alignment 0 is the top, 1 the middle and other values the bottom: a node 20 high in a
        // row of 60 gets y 40, 20 or 0.
        if (info->vAlign == 0)
            y = height - size.height;
        else if (info->vAlign == 1)
            y = (height - size.height) / 2;
        info->node->setPosition(ccp(x + size.width / 2, y + size.height / 2));
        // After a rebuild the node may still belong to the old row and can't be added twice. The
        // entry's reference keeps it alive in between.
        info->node->removeFromParentAndCleanup(false);
        if (info->tapId != 0) {
            // The user data is a bare pointer that doesn't keep the entry alive, which is why
            // OnNodeTap checks it first.
            info->node->setUserData(info);
            AddTouchNode(info->node, this, touchnode_selector(CLCNodeContainer::OnNodeTap), info->scaleOnPress);
        }
        row->addChild(info->node);
    }
    // Includes the gap after the last left node. The free width looks only at the left and right
    // groups: with edges at 130 and 490 it is 360, whatever stands in the centre.
    leftEnd = left;
    freeWidth = right - left;
    addChild(row);
    contentNode = row;
    return true;
}

void CLCNodeContainer::OnNodeTap(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped || !node)
        return;
    auto* info = static_cast<CNodeContainerInfo*>(node->getUserData());
    // The entry may have been removed while its node is still shown. The array is searched for the
    // pointer before the entry is read.
    if (!info || !entries->containsObject(info))
        return;
    // The id travels as the pointer's value, so the receiver casts it back to an integer and must
    // not dereference it.
    event.Fire(kEventNodeTapped, this, reinterpret_cast<void*>(static_cast<intptr_t>(info->tapId)));
}
