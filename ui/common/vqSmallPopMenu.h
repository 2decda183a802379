#pragma once

#include "engine/core/CCLayer.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCSprite;
namespace extension {
class CCScale9Sprite;
}
}  // namespace cocos2d

// The chosen item of a text or node menu: (target->*callback)(index, userValue).
typedef void (cocos2d::CCObject::*SEL_MenuItemChosen)(int index, void* userValue);
#define menuchosen_selector(_SELECTOR) (SEL_MenuItemChosen)(&_SELECTOR)

// A small menu with a stretched background and an arrow pointing at the control that opened it, in a
// scene of its own: a touch that ends on an item chooses it, one outside the menu closes it.
class vqSmallPopMenu : public cocos2d::CCLayer {
public:
    // Holds one item's content; its index is set when the menu is laid out.
    class vqMenuItem : public cocos2d::CCNode {
    public:
        CREATE_FUNC(vqMenuItem);
        int index = -1;
    };
    class vqMenuDataSource {
    public:
        virtual ~vqMenuDataSource() = default;
        virtual vqMenuItem* itemAt(vqSmallPopMenu* menu, int index) = 0;
        virtual int itemCount(vqSmallPopMenu* menu) = 0;
        // The height of an item in a vertical menu, its width in a horizontal one.
        virtual float itemSize(vqSmallPopMenu* menu, int index) = 0;
    };
    class vqMenuDelegate {
    public:
        virtual ~vqMenuDelegate() = default;
        virtual void itemSelected(vqSmallPopMenu* menu, vqMenuItem* item) = 0;
        // A node that runs the selection after a zero delay; null selects at once.
        virtual cocos2d::CCNode* actionNode(vqSmallPopMenu* /*menu*/) { return nullptr; }
    };
    static constexpr float kInset = 4;
    static constexpr float kArrowEndGap = 16;

    // size: the width of a vertical menu, the height of a horizontal one; below 10, 40 % of the window.
    static vqSmallPopMenu* create(vqMenuDataSource* dataSource, float size);
    bool initMenu(vqMenuDataSource* dataSource, float size);

    // Top to bottom beside a control given as (centre x, centre y, half width, half height) in the world.
    void showVertical(const cocos2d::CCRect& control);
    // Right to left, ending at the point.
    void showHorizontal(const cocos2d::CCPoint& point);

    void setDelegate(vqMenuDelegate* delegate) { m_pDelegate = delegate; }
    cocos2d::extension::CCScale9Sprite* GetBackground() const { return m_pBackground; }
    cocos2d::CCSprite* GetArrow() const { return m_pArrow; }
    cocos2d::CCNode* GetItems() const { return m_pItems; }
    float GetSize() const { return m_fSize; }

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    // Closes the menu without a choice, as a touch outside it does.
    void keyBackClicked() override;

protected:
    void selectChosen();

    vqMenuDataSource* m_pDataSource = nullptr;
    vqMenuDelegate* m_pDelegate = nullptr;
    cocos2d::extension::CCScale9Sprite* m_pBackground = nullptr;
    cocos2d::CCSprite* m_pArrow = nullptr;
    cocos2d::CCNode* m_pItems = nullptr;
    float m_fSize = 0;
    vqMenuItem* m_pChosen = nullptr;

private:
    void clear();
    void popOwnScene();
    void onDelayedSelect();
};

// A pop menu of texts, its own data source; a chosen text is reported by its index.
class vqSTxtPopMenu : public vqSmallPopMenu,
                      public vqSmallPopMenu::vqMenuDataSource,
                      public vqSmallPopMenu::vqMenuDelegate {
public:
    static vqSTxtPopMenu* create(float size);

    vqMenuItem* itemAt(vqSmallPopMenu* menu, int index) override;
    int itemCount(vqSmallPopMenu*) override { return static_cast<int>(texts.size()); }
    float itemSize(vqSmallPopMenu* menu, int index) override;
    void itemSelected(vqSmallPopMenu* menu, vqMenuItem* item) override;

    void SetResult(cocos2d::CCObject* resultTarget, SEL_MenuItemChosen resultCallback, void* value);

    std::vector<std::string> texts;
    float fontSize = 45;
    float itemHeight = 90;
    cocos2d::ccColor3B textColor = {33, 33, 33};

protected:
    bool initSelf(float size);

    cocos2d::CCObject* target = nullptr;
    SEL_MenuItemChosen callback = nullptr;
    void* userValue = nullptr;
};

// A pop menu of the caller's nodes laid out in a row.
class vqHMorePopMenu : public vqSTxtPopMenu {
public:
    static vqHMorePopMenu* create(float size);
    ~vqHMorePopMenu() override;

    // The node is retained until the menu goes.
    void AddNode(cocos2d::CCNode* node);
    vqMenuItem* itemAt(vqSmallPopMenu* menu, int index) override;
    int itemCount(vqSmallPopMenu*) override { return static_cast<int>(m_nodes.size()); }
    float itemSize(vqSmallPopMenu* menu, int index) override;

private:
    std::vector<cocos2d::CCNode*> m_nodes;
};
