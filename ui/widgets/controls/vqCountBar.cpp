/*
 * Builds a row of icon and count pairs for comments, collects and likes, in that order and only
 * for the items switched on. It collects the nodes in a flat list, measures them to size the
 * layer, then places them from left to right.
 */
#include "ui/widgets/controls/vqCountBar.h"

#include "engine/core/CCLayer.h"
#include "engine/core/CCSprite.h"
#include "runtime/vqValueFormats.h"
#include "ui/common/CVQLabelTTF.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/nodes/vqNodeRow.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

CCNode* Icon(const char* path, float height) {
    CCSprite* icon = CCSprite::create(path);
    // The height check avoids dividing by zero; a 40 high image asked for at 20 gets scale 0.5.
    if (icon && icon->getContentSize().height > 0)
        icon->setScale(height / icon->getContentSize().height);
    return icon;
}

}  // namespace

CCNode* CreateCountBar(const vqCountBarItems& items) {
    struct Pair {
        const char* icon;
        int count;
    };
    std::vector<Pair> pairs;
    if (items.comment)
        pairs.push_back({"ui/blog/comment.png", items.comments});
    if (items.collect)
        pairs.push_back({items.collected ? "ui/blog/collect_on.png" : "ui/blog/collect.png", items.collects});
    if (items.like)
        pairs.push_back({items.liked ? "ui/blog/like_on.png" : "ui/blog/like.png", items.likes});
    std::vector<CCNode*> nodes;
    for (const Pair& pair : pairs) {
        CCNode* icon = Icon(pair.icon, items.fontSize);
        const std::string count = FormatLargeCount(std::max(0, pair.count));
        CVQLabelTTF* label =
            CVQLabelTTF::create(count.c_str(), CLCBase::kControlFont, items.fontSize, CCSizeZero,
                                kCCTextAlignmentLeft, kCCVerticalTextAlignmentCenter, false, false, 0);
        // One failed label gives up the whole row, so callers must expect null.
        if (!label)
            return nullptr;
        label->setColor(items.colour);
        // An empty node stands in for a missing icon, because the spacing below relies on icons at
        // even and labels at odd positions.
        nodes.push_back(icon ? icon : CCNode::create());
        nodes.push_back(label);
    }
    const float gap = items.fontSize / 3;
    float width = 0;
    float height = 0;
    for (size_t i = 0; i < nodes.size(); ++i) {
        // A pair's icon and count stand close; pairs stand apart.
        width += vqShownWidth(nodes[i]) + (i + 1 < nodes.size() ? gap * (i % 2 == 0 ? 1 : 3) : 0);
        height = std::max(height, vqShownHeight(nodes[i]));
    }
    CCLayer* bar = CCLayer::create();
    bar->setContentSize(CCSize(width, height));
    float x = 0;
    for (size_t i = 0; i < nodes.size(); ++i) {
        nodes[i]->setAnchorPoint(ccp(0, 0.5f));
        nodes[i]->setPosition(ccp(x, height / 2));
        bar->addChild(nodes[i]);
        x += vqShownWidth(nodes[i]) + gap * (i % 2 == 0 ? 1 : 3);
    }
    return bar;
}
