#pragma once

#include "features/mall/goods/vqMallProductInfo.h"
#include "ui/scene/CEasyScene.h"

#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCCheckButton;
class CLCText;
class CListView;
class vqMallCommodityDetailScene;

// The panel in which the user picks one SKU of a goods product and a quantity, over the detail that asked:
// every change of the choice is told to the detail, and so are its add-to-cart decisions. Buying stays
// here, as the system does: its confirmation sends nothing.
class vqMallSelectSkuScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/Mall/xz.json";
    // Modes: buy, choose (add to cart and buy), add to cart.
    static constexpr int kBuy = 0;
    static constexpr int kChoose = 1;
    static constexpr int kAddToCart = 2;

    CREATE_FUNC(vqMallSelectSkuScene);
    ~vqMallSelectSkuScene() override;
    // Null when the product is null or the panel cannot be made. The owner's product must outlive the panel.
    static cocos2d::CCScene* scene(int mode, vqMallCommodityDetailScene* owner, vqMallProductInfo* product,
                                   const vqMallSkuInfo* selectedSku, int quantity);
    bool init() override;
    void onEnter() override;

    void updateSkuInfo();
    void buildRows();
    bool onSkuTapped(int id, void* p1, void* p2, void* userData);
    bool onQuantityStep(int id, void* p1, void* p2, void* userData);
    void onConfirm();
    void onAddToCart();
    void onBuy();

    const vqMallSkuInfo* GetSelectedSku() const { return selectedSku; }
    int GetQuantity() const { return quantity; }
    const std::vector<CLCCheckButton*>& GetSkuButtons() const { return skuButtons; }
    CListView* GetList() const { return listView; }

private:
    bool bindLayout();
    void OnPanelTouch(cocos2d::CCNode* node, int phase);
    bool OnClose(int id, void* p1, void* p2, void* userData);
    void tell(int kind, const vqMallSkuInfo* sku, int count);
    bool askedForChoice();
    void paint(CLCCheckButton* button, bool chosen);
    CLCBase* append(CLCBase* templateRow);

    int mode = kChoose;
    // Retained while the panel lives.
    vqMallCommodityDetailScene* owner = nullptr;
    vqMallProductInfo* product = nullptr;
    const vqMallSkuInfo* selectedSku = nullptr;
    float buttonGap = 0;
    int quantity = 1;
    std::vector<CLCCheckButton*> skuButtons;
    cocos2d::ccColor3B normalColour{51, 51, 51};
    cocos2d::ccColor3B chosenColour{255, 77, 46};
    cocos2d::CCRect capInsets;
    bool m_bHasCapInsets = false;
    CListView* listView = nullptr;
    CLCBase* titleTemplate = nullptr;
    CLCBase* buttonRowTemplate = nullptr;
    CLCBase* gapTemplate = nullptr;
    CLCBase* quantityTemplate = nullptr;
    CLCBase* endTemplate = nullptr;
    CLCBase* buttonTemplate = nullptr;
    CLCBase* currentRow = nullptr;
    CLCText* quantityLabel = nullptr;
    CLCCheckButton* minusButton = nullptr;
    bool m_bEntered = false;
};
