/*
 * Lays out a dimmed layer of the window's size with a white panel of icons, four to a row, under a
 * bar that holds the close mark. Each icon carries its item's id as its tag, and the tap handler
 * tells a choice from a close by that tag alone. Creating the popup only builds it; Show puts it
 * on the running scene and registers the icons for touches, so both calls are needed, in that
 * order.
 */
#include "features/ebook/picker/CBookRscKindPopup.h"

#include "engine/core/actions/CCActionInterval.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCLayerGradient.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "runtime/vqScreenStateServices.h"

#include <algorithm>

using namespace cocos2d;

namespace {

// Shares the tags with the item ids, so an item must not have the id -1: its tap would close the
// panel without an event.
constexpr int kCloseTag = -1;
constexpr int kZOrder = 300;

}  // namespace

const std::vector<CBookRscKindPopup::Item>& CBookRscKindPopup::UploadKinds() {
    static const std::vector<Item> kinds = {
        {1, "ui/teachtool/ico/jiaoan.png"},  {2, "ui/teachtool/ico/kejian.png"},
        {3, "ui/teachtool/ico/tupian.png"},  {4, "ui/teachtool/ico/songdu.png"},
        {5, "ui/teachtool/ico/shipin.png"},  {6, "ui/teachtool/ico/test.png"},
        {7, "ui/teachtool/ico/tuozhan.png"}, {8, "ui/teachtool/ico/flash.png"},
    };
    return kinds;
}

CBookRscKindPopup* CBookRscKindPopup::create(const std::vector<Item>& items) {
    auto* popup = new CBookRscKindPopup();
    if (!popup->init() || !popup->Build(items)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool CBookRscKindPopup::Build(const std::vector<Item>& items) {
    const CCSize scene = CCDirector::sharedDirector()->getWinSize();
    setContentSize(scene);
    setColor(ccc3(0, 0, 0));
    setOpacity(80);
    EnsureTouchPriority(kTouchPriority);
    const float width = 0.8f * std::min(scene.width, scene.height);
    const float cell = width / 6;
    // Four cells and five gaps fill the width exactly: a width of 600 gives cells of 100 and gaps
    // of 40.
    const float gap = (width - 4 * cell) / 5;
    // Rounds up to whole rows: 8 items take 2 rows, 9 take 3.
    const int rows = static_cast<int>((items.size() + 3) / 4);
    const float barHeight = 1.6f * 35 * GetScreenStateServices().GetFontScale();
    const float gridHeight = static_cast<float>(rows) * (cell + gap) + gap;
    CCLayerColor* panel = CCLayerColor::create(ccc4(255, 255, 255, 255), width, gridHeight + barHeight);
    panel->ignoreAnchorPointForPosition(false);
    panel->setAnchorPoint(ccp(0.5f, 0.5f));
    panel->setPosition(ccp(scene.width / 2, scene.height / 2));
    addChild(panel);
    CCLayerGradient* bar = CCLayerGradient::create(ccc4(63, 171, 235, 255), ccc4(105, 188, 254, 255));
    bar->setContentSize(CCSize(width, barHeight));
    bar->setPosition(ccp(0, gridHeight));
    panel->addChild(bar);
    if (CCSprite* close = CCSprite::create("ui/teachtool/ico/close.png");
        close && close->getContentSize().height > 0) {
        close->setScale(0.7f * barHeight / close->getContentSize().height);
        close->setAnchorPoint(ccp(1, 0.5f));
        close->setPosition(ccp(width - 20 * GetScreenStateServices().GetDesignScale(), barHeight / 2));
        close->setTag(kCloseTag);
        bar->addChild(close);
        m_pClose = close;
    }
    for (size_t i = 0; i < items.size(); ++i) {
        CCSprite* icon = CCSprite::create(items[i].image);
        // An icon that did not load leaves a hole in the grid, since places go by the item's
        // index.
        if (!icon || icon->getContentSize().width <= 0)
            continue;
        icon->setScale(cell / std::max(icon->getContentSize().width, icon->getContentSize().height));
        const int row = static_cast<int>(i / 4), column = static_cast<int>(i % 4);
        // Rows run from the top down: with cells of 100, gaps of 40 and two rows the grid is 320
        // high and the icons' centres lie at 230 and 90.
        icon->setPosition(ccp(gap + static_cast<float>(column) * (cell + gap) + cell / 2,
                              gridHeight - gap - static_cast<float>(row) * (cell + gap) - cell / 2));
        icon->setTag(items[i].id);
        panel->addChild(icon);
        m_items.push_back(icon);
    }
    panel->setScale(0);
    panel->runAction(CCScaleTo::create(0.25f, 1));
    return true;
}

bool CBookRscKindPopup::Show() {
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (!scene)
        return false;
    scene->addChild(this, kZOrder);
    if (m_pClose)
        AddTouchNode(m_pClose, this, touchnode_selector(CBookRscKindPopup::OnNode), true);
    for (CCNode* item : m_items)
        AddTouchNode(item, this, touchnode_selector(CBookRscKindPopup::OnNode), true);
    return true;
}

CCNode* CBookRscKindPopup::GetItem(int id) const {
    for (CCNode* item : m_items) {
        if (item->getTag() == id)
            return item;
    }
    return nullptr;
}

void CBookRscKindPopup::OnNode(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped)
        return;
    const int id = node->getTag();
    // Leaving the scene may drop the last reference, so the popup holds itself until the event has
    // been fired. The panel is already off the scene when the handler runs.
    retain();
    removeFromParent();
    if (id != kCloseTag)
        Fire(kChosen, reinterpret_cast<void*>(static_cast<intptr_t>(id)), nullptr);
    autorelease();
}
