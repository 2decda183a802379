#include "ui/common/vqSmallPopMenu.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "engine/core/CCTouch.h"
#include "engine/core/actions/CCActionComposite.h"
#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/core/extensions/CCScale9Sprite.h"
#include "runtime/vqScreenStateServices.h"

#include <algorithm>

using namespace cocos2d;
using cocos2d::extension::CCScale9Sprite;

namespace {

constexpr int kBackgroundZ = 10;
constexpr int kArrowZ = 20;
constexpr int kItemsZ = 30;
constexpr float kDefaultShare = 0.4f;
constexpr float kSmallestSize = 10;

float MenuSize(float size) {
    return size < kSmallestSize ? CCDirector::sharedDirector()->getWinSize().width * kDefaultShare : size;
}

// Whether the node and every node above it show.
bool ShownInTree(CCNode* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible())
            return false;
    }
    return true;
}

bool Contains(CCNode* node, const CCPoint& world) {
    const CCPoint local = node->convertToNodeSpace(world);
    const CCSize& size = node->getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x < size.width && local.y < size.height;
}

}  // namespace

vqSmallPopMenu* vqSmallPopMenu::create(vqMenuDataSource* dataSource, float size) {
    if (!dataSource)
        return nullptr;
    auto* menu = new vqSmallPopMenu();
    if (!menu->initMenu(dataSource, size)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

bool vqSmallPopMenu::initMenu(vqMenuDataSource* dataSource, float size) {
    if (!CCLayer::init())
        return false;
    m_pDataSource = dataSource;
    m_fSize = MenuSize(size);
    setTouchMode(kCCTouchesOneByOne);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

void vqSmallPopMenu::clear() {
    removeAllChildren();
    m_pBackground = nullptr;
    m_pArrow = nullptr;
    m_pItems = CCNode::create();
}

void vqSmallPopMenu::showVertical(const CCRect& control) {
    clear();
    const float width = m_fSize;
    float total = 0;
    const int count = m_pDataSource->itemCount(this);
    for (int i = 0; i < count; ++i) {
        vqMenuItem* item = m_pDataSource->itemAt(this, i);
        if (!item)
            continue;
        const float height = m_pDataSource->itemSize(this, i);
        total += height;
        item->index = i;
        item->setContentSize(CCSize(width, height));
        item->setAnchorPoint(CCPointZero);
        item->setPosition(CCPoint(0, -total));
        m_pItems->addChild(item);
    }
    m_pItems->setPosition(CCPoint(kInset, total + kInset));
    addChild(m_pItems, kItemsZ);
    m_pBackground = CCScale9Sprite::create("images/smallmenu/di.png", CCRectZero, CCRect(16, 16, 256, 256));
    if (m_pBackground) {
        m_pBackground->setPreferredSize(CCSize(width, total + 2 * kInset));
        m_pBackground->setAnchorPoint(CCPointZero);
        addChild(m_pBackground, kBackgroundZ);
    }
    m_pArrow = CCSprite::create("images/smallmenu/jiao.png");
    const CCSize arrow = m_pArrow ? m_pArrow->getContentSize() : CCSizeZero;
    const float gap = arrow.height - kInset;
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    const float centreX = control.origin.x, centreY = control.origin.y;
    const float halfHeight = control.size.height;
    // The arrow sits a little right of the menu's middle-right; the menu moves to stay in the window.
    const float wanted = centreX - (arrow.width / 2 + width - 1.5f * arrow.width);
    const float x = std::max(kInset, std::min(wanted, window.width - kInset - width));
    const float arrowX = std::max(kArrowEndGap, std::min((width - 1.5f * arrow.width) + (wanted - x),
                                                         width - kArrowEndGap - arrow.width));
    float y = 0;
    if (centreY > window.height / 2) {
        y = centreY - halfHeight - gap - (total + 2 * kInset);
        if (m_pArrow) {
            m_pArrow->setAnchorPoint(CCPointZero);
            m_pArrow->setPosition(CCPoint(arrowX, total + kInset));
        }
    } else {
        y = centreY + halfHeight + gap;
        if (m_pArrow) {
            m_pArrow->setFlipY(true);
            m_pArrow->setAnchorPoint(CCPointZero);
            m_pArrow->setPosition(CCPoint(arrowX, -(arrow.height - kInset)));
        }
    }
    if (m_pArrow)
        addChild(m_pArrow, kArrowZ);
    setContentSize(CCSize(width, total + 2 * kInset));
    setPosition(CCPoint(x, y));
}

void vqSmallPopMenu::showHorizontal(const CCPoint& point) {
    clear();
    const float height = m_fSize;
    float total = 0;
    const int count = m_pDataSource->itemCount(this);
    std::vector<vqMenuItem*> items;
    for (int i = 0; i < count; ++i) {
        vqMenuItem* item = m_pDataSource->itemAt(this, i);
        if (!item)
            continue;
        const float width = m_pDataSource->itemSize(this, i);
        total += width;
        item->index = i;
        item->setContentSize(CCSize(width, height));
        item->setAnchorPoint(CCPointZero);
        item->setPosition(CCPoint(-total, 0));
        m_pItems->addChild(item);
    }
    m_pItems->setPosition(CCPoint(total + kInset, 0));
    addChild(m_pItems, kItemsZ);
    m_pBackground = CCScale9Sprite::create("images/smallmenu/di1.png", CCRectZero, CCRect(10, 10, 80, 80));
    if (m_pBackground) {
        m_pBackground->setPreferredSize(CCSize(total + 2 * kInset, height));
        m_pBackground->setAnchorPoint(CCPointZero);
        addChild(m_pBackground, kBackgroundZ);
    }
    float arrowWidth = 0;
    m_pArrow = CCSprite::create("images/smallmenu/jiao1.png");
    if (m_pArrow && m_pArrow->getContentSize().height > 0) {
        const float scale = height * 0.5f / m_pArrow->getContentSize().height;
        m_pArrow->setScale(scale);
        m_pArrow->setAnchorPoint(CCPoint(0, 0.5f));
        m_pArrow->setPosition(CCPoint(total + kInset, height * 0.5f));
        addChild(m_pArrow, kArrowZ);
        arrowWidth = m_pArrow->getContentSize().width * scale;
    }
    const float width = total + kInset + arrowWidth;
    setContentSize(CCSize(width, height));
    setPosition(CCPoint(point.x - width, point.y));
}

bool vqSmallPopMenu::ccTouchBegan(CCTouch*, CCEvent*) {
    return ShownInTree(this);
}

void vqSmallPopMenu::ccTouchEnded(CCTouch* touch, CCEvent*) {
    const CCPoint location = touch->getLocation();
    if (!m_pBackground || !Contains(m_pBackground, location)) {
        popOwnScene();
        return;
    }
    if (!m_pDelegate || !m_pItems)
        return;
    vqMenuItem* hit = nullptr;
    for (int i = 0; i < static_cast<int>(m_pItems->getChildrenCount()) && !hit; ++i) {
        auto* item = dynamic_cast<vqMenuItem*>(m_pItems->getChildren()->objectAtIndex(i));
        if (item && item->isVisible() && Contains(item, location))
            hit = item;
    }
    // The background between and around the items keeps the menu open.
    if (!hit)
        return;
    m_pChosen = hit;
    if (CCNode* runner = m_pDelegate->actionNode(this)) {
        retain();
        runner->runAction(CCSequence::createWithTwoActions(
            CCDelayTime::create(0),
            CCCallFunc::create(this, callfunc_selector(vqSmallPopMenu::onDelayedSelect))));
        popOwnScene();
        return;
    }
    popOwnScene();
    selectChosen();
}

void vqSmallPopMenu::keyBackClicked() {
    popOwnScene();
}

void vqSmallPopMenu::onDelayedSelect() {
    selectChosen();
    release();
}

void vqSmallPopMenu::selectChosen() {
    if (m_pDelegate && m_pChosen)
        m_pDelegate->itemSelected(this, m_pChosen);
}

void vqSmallPopMenu::popOwnScene() {
    CCDirector* director = CCDirector::sharedDirector();
    CCNode* scene = this;
    while (scene->getParent())
        scene = scene->getParent();
    // Held until the selection ran: popping lets go of the scene.
    retain();
    autorelease();
    if (director->getRunningScene() == scene)
        director->popScene();
}

vqSTxtPopMenu* vqSTxtPopMenu::create(float size) {
    auto* menu = new vqSTxtPopMenu();
    if (!menu->initSelf(size)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

bool vqSTxtPopMenu::initSelf(float size) {
    if (!initMenu(this, size))
        return false;
    fontSize = 45 * GetScreenStateServices().GetDesignScale();
    itemHeight = 2 * fontSize;
    setDelegate(this);
    return true;
}

vqSmallPopMenu::vqMenuItem* vqSTxtPopMenu::itemAt(vqSmallPopMenu*, int index) {
    if (index < 0 || index >= static_cast<int>(texts.size()))
        return nullptr;
    vqMenuItem* item = vqMenuItem::create();
    CCLabelTTF* label = CCLabelTTF::create(texts[index].c_str(), "宋体", fontSize);
    label->setColor(textColor);
    label->setPosition(CCPoint(m_fSize * 0.5f, itemHeight * 0.5f));
    item->addChild(label);
    return item;
}

float vqSTxtPopMenu::itemSize(vqSmallPopMenu*, int) {
    return itemHeight;
}

void vqSTxtPopMenu::itemSelected(vqSmallPopMenu*, vqMenuItem* item) {
    if (target && callback && item)
        (target->*callback)(item->index, userValue);
}

void vqSTxtPopMenu::SetResult(CCObject* resultTarget, SEL_MenuItemChosen resultCallback, void* value) {
    target = resultTarget;
    callback = resultCallback;
    userValue = value;
}

vqHMorePopMenu* vqHMorePopMenu::create(float size) {
    auto* menu = new vqHMorePopMenu();
    if (!menu->initSelf(size)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

vqHMorePopMenu::~vqHMorePopMenu() {
    for (CCNode* node : m_nodes)
        node->release();
}

void vqHMorePopMenu::AddNode(CCNode* node) {
    if (!node)
        return;
    node->retain();
    m_nodes.push_back(node);
}

vqSmallPopMenu::vqMenuItem* vqHMorePopMenu::itemAt(vqSmallPopMenu*, int index) {
    if (index < 0 || index >= static_cast<int>(m_nodes.size()))
        return nullptr;
    vqMenuItem* item = vqMenuItem::create();
    CCNode* node = m_nodes[index];
    node->removeFromParent();
    node->setPosition(CCPointZero);
    item->addChild(node);
    return item;
}

float vqHMorePopMenu::itemSize(vqSmallPopMenu*, int index) {
    return index >= 0 && index < static_cast<int>(m_nodes.size()) ? m_nodes[index]->getContentSize().width
                                                                  : 0;
}
