#include "ui/widgets/content/CHorImageMenu.h"

#include "engine/core/CCSprite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

using namespace cocos2d;

namespace {

CCSprite* Picture(const std::string& path) {
    CCSprite* sprite = path.empty() ? nullptr : CCSprite::create(path.c_str());
    if (sprite) {
        sprite->ignoreAnchorPointForPosition(false);
        sprite->setAnchorPoint(CCPointZero);
    }
    return sprite;
}

float WidthOf(CCNode* node) { return node ? node->getContentSize().width : 0; }
float HeightOf(CCNode* node) { return node ? node->getContentSize().height : 0; }

}  // namespace

bool CHorImageMenu::AddItem(const char* imagePath, int id) {
    if (!imagePath || !*imagePath)
        return false;
    items.push_back({imagePath, id});
    return true;
}

bool CHorImageMenu::SetDefaultCaps(const char*, const char*, const char*) {
    leftImage = kLeftCap;
    middleImage = kMiddle;
    rightImage = kRightCap;
    return true;
}

void CHorImageMenu::Build() {
    RemoveAllTouchNodes();
    removeAllChildrenWithCleanup(true);
    CCSprite* left = Picture(leftImage);
    CCSprite* right = Picture(rightImage);
    CCSprite* middle = Picture(middleImage);
    const float height = std::max({HeightOf(left), HeightOf(middle), HeightOf(right)});
    std::vector<CCSprite*> icons;
    float sum = 0, widest = 0;
    for (const Item& item : items) {
        CCSprite* icon = Picture(item.image);
        if (!icon)
            continue;
        icon->setTag(item.id);
        icons.push_back(icon);
        sum += WidthOf(icon);
        widest = std::max(widest, WidthOf(icon));
    }
    const int gaps = icons.size() < 2 ? 0 : static_cast<int>(icons.size()) - 1;
    float gap = widest / 5;
    float inner = gaps * gap + sum;
    int tiles = 0;
    const float tile = WidthOf(middle);
    if (middle && tile > 0) {
        tiles = inner > 0 ? static_cast<int>(std::ceil(inner / tile)) : 0;
        inner = tiles * tile;
        if (gaps > 0)
            gap = (inner - sum) / gaps;
    }
    const float leftWidth = WidthOf(left);
    setContentSize(CCSize(inner + leftWidth + WidthOf(right), height));
    if (left)
        addChild(left);
    for (int i = 0; i < tiles; ++i) {
        CCSprite* piece = i == 0 ? middle : Picture(middleImage);
        piece->setPosition(ccp(leftWidth + i * tile, 0));
        addChild(piece);
    }
    float x = leftWidth;
    for (CCSprite* icon : icons) {
        icon->setPosition(ccp(x, 0));
        addChild(icon);
        AddTouchNode(icon, this, touchnode_selector(CHorImageMenu::OnItemTouch), false);
        x += WidthOf(icon) + gap;
    }
    if (right) {
        right->setPosition(ccp(leftWidth + inner, 0));
        addChild(right);
    }
}

void CHorImageMenu::OnItemTouch(CCNode* item, int phase) {
    if (phase == kTouchNodeTapped && item)
        Fire(kEventItemTapped, this, reinterpret_cast<void*>(static_cast<intptr_t>(item->getTag())));
}
