/*
 * Builds rows of icons with counts from plain layers. CreateIconCountNode makes one icon with its
 * number and sizes the layer to fit both; CreateCommentBar makes one such item for each requested
 * flag and sets them side by side. Sizes follow from the standard font size and the design scale.
 */
#include "ui/common/vqCounterNodes.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqValueFormats.h"
#include "ui/common/vqStdFontSize.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr const char* kFontName = "宋体";
constexpr float kIconHeightInFonts = 1.5f;
// Multiplied by the icon's scale, so the gap is 8 units of the unscaled image.
constexpr float kGapInIconScales = 8;
constexpr float kItemGap = 60;

}  // namespace

cocos2d::CCLayer* CreateIconCountNode(const char* iconPath, int count, const cocos2d::ccColor3B* color) {
    cocos2d::CCSprite* icon = iconPath ? cocos2d::CCSprite::create(iconPath) : nullptr;
    // The height is a divisor below, so an icon without one is refused like one that did not load.
    if (!icon || icon->getContentSize().height <= 0)
        return nullptr;
    const float fontSize = static_cast<float>(StdFontSize(30));
    // With a font size of 30 the icon becomes 45 high: an image 90 high gets a scale of 0.5, and
    // the gap is then 4.
    icon->setScale(kIconHeightInFonts * fontSize / icon->getContentSize().height);
    icon->setAnchorPoint(cocos2d::CCPoint(0, 0));
    // The content size does not include the node's own scale, so it is multiplied in here.
    const cocos2d::CCSize iconSize(icon->getContentSize().width * icon->getScale(),
                                   icon->getContentSize().height * icon->getScale());
    cocos2d::CCLabelTTF* label = nullptr;
    float gap = 0;
    // A count of 0 shows the icon alone, without label or gap.
    if (count != 0) {
        label = cocos2d::CCLabelTTF::create(FormatLargeCount(count).c_str(), kFontName, fontSize);
        if (color)
            label->setColor(*color);
        label->setAnchorPoint(cocos2d::CCPoint(0, 0));
        gap = kGapInIconScales * icon->getScale();
    }
    const cocos2d::CCSize labelSize = label ? label->getContentSize() : cocos2d::CCSize(0, 0);
    const float height = std::max(iconSize.height, labelSize.height);
    cocos2d::CCLayer* layer = cocos2d::CCLayer::create();
    layer->setContentSize(cocos2d::CCSize(iconSize.width + gap + labelSize.width, height));
    // The lower of the two is centred: beside an icon 45 high, a label 35 high sits at 5.
    icon->setPosition(cocos2d::CCPoint(0, (height - iconSize.height) / 2));
    layer->addChild(icon);
    if (label) {
        label->setPosition(cocos2d::CCPoint(iconSize.width + gap, (height - labelSize.height) / 2));
        layer->addChild(label);
    }
    return layer;
}

cocos2d::CCLayerColor* CreateCommentBar(int flags, int commentCount, int collectCount, int likeCount,
                                        cocos2d::ccColor3B color) {
    std::vector<cocos2d::CCLayer*> items;
    auto add = [&](int flag, const char* icon, int count) {
        if (!(flags & flag))
            return;
        // An icon that cannot be made is skipped, and the bar closes up without a hole.
        if (cocos2d::CCLayer* item = CreateIconCountNode(icon, count, &color))
            items.push_back(item);
    };
    add(kCommentBarComment, "ui/controls/comment/pinglun01.png", commentCount);
    // The collected and liked flags only choose the picture; the item itself still needs its own
    // flag.
    add(kCommentBarCollect,
        flags & kCommentBarCollected ? "ui/controls/comment/shoucang05.png"
                                     : "ui/controls/comment/shouchang01.png",
        collectCount);
    add(kCommentBarLike,
        flags & kCommentBarLiked ? "ui/controls/comment/zan04.png" : "ui/controls/comment/zan01.png",
        likeCount);
    // Passing 0 gives an icon without a number.
    add(kCommentBarShare, "ui/controls/comment/fenxiang01.png", 0);

    cocos2d::CCLayerColor* bar = cocos2d::CCLayerColor::create();
    const float gap = kItemGap * GetScreenStateServices().GetDesignScale();
    float width = 0;
    float height = 0;
    // The full height must be known before the first item can be centred, hence two passes.
    for (cocos2d::CCLayer* item : items)
        height = std::max(height, item->getContentSize().height);
    for (cocos2d::CCLayer* item : items) {
        // The gap goes only between items: widths of 100 and 80 with a gap of 60 put them at 0 and
        // 160, for a total of 240.
        if (width > 0)
            width += gap;
        item->setAnchorPoint(cocos2d::CCPoint(0, 0));
        // Layers ignore their anchor when placed unless told otherwise; now the position means the
        // lower left corner.
        item->ignoreAnchorPointForPosition(false);
        item->setPosition(cocos2d::CCPoint(width, (height - item->getContentSize().height) / 2));
        bar->addChild(item);
        width += item->getContentSize().width;
    }
    // Without items this is an empty bar of 0 by 0, not null.
    bar->setContentSize(cocos2d::CCSize(width, height));
    return bar;
}
