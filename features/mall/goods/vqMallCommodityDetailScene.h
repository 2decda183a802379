#pragma once

#include "features/mall/goods/vqMallProductInfo.h"
#include "features/mall/goods/vqMallScreen.h"

#include <string>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCCheckButton;
class CLCText;
class CListView;
class vqHttpResponse;

// One goods product or one phone-recharge product: its pictures, name, price block, for goods the SKU
// choice row, the description and the property table, and the bar with customer service, add to cart and
// buy. Buying ends in the SKU choice, as the system does: no order is made here.
class vqMallCommodityDetailScene : public vqMallScreen {
public:
    static constexpr const char* kLayout = "ui/Mall/xiangqing.json";
    static constexpr int kGoodsMode = 0;
    static constexpr int kRechargeMode = 1;
    static constexpr int kDescriptionOrder = 10;
    static constexpr int kPropertiesOrder = 11;
    // Kinds of a SKU choice report.
    static constexpr int kChoiceChanged = 0;
    static constexpr int kChoiceAddToCart = 1;
    static constexpr int kChoiceBuy = 2;

    CREATE_FUNC(vqMallCommodityDetailScene);
    ~vqMallCommodityDetailScene() override;
    static cocos2d::CCScene* scene(int mode, int productId);
    bool init() override;
    void onEnter() override;

    void onProductReply(int status, vqHttpResponse* response, void* userData);
    void onRechargeProductReply(int status, vqHttpResponse* response, void* userData);
    void onAddedToCart(int status, vqHttpResponse* response, void* userData);
    void onSettlementReply(int status, vqHttpResponse* response, void* userData);
    // What the SKU choice reports: the choice changed (sku null: none chosen), add to cart, buy.
    void onSkuChoice(int kind, const vqMallSkuInfo* sku, int quantity);
    void addToCart();
    void buyNow();
    bool onTabTapped(int id, void* p1, void* p2, void* userData);
    bool onArrowTapped(int id, void* p1, void* p2, void* userData);

    CListView* GetList() const { return listView; }
    const vqMallProductInfo& GetProduct() const { return product; }
    const vqMallSkuInfo* GetSelectedSku() const { return selectedSku; }
    int GetQuantity() const { return quantity; }
    int GetCarouselPage() const { return carouselPage; }

    int mode = kGoodsMode;
    int productId = 0;
    int preselectedSkuId = 0;

private:
    bool bindLayout();
    void OnBarTouch(cocos2d::CCNode* node, int phase);
    void OnChooseTouch(cocos2d::CCNode* node, int phase);
    bool OnCustomerService(int id, void* p1, void* p2, void* userData);
    CLCBase* append(CLCBase* block, int order = 0);
    void addPictures(const std::vector<std::string>& urls);
    void addName(const std::string& name);
    void addPriceBlock(const std::string& price, const std::string& marketPrice, int sales, bool withMarketPrice);
    void addChoiceRow();
    void addTabsAndProperties();
    void addDescription(const std::string& content);
    void showSoldOut();
    void showChoice();
    void openSkuChoice(int purpose);
    void tell(const char* message);
    void finishPage();

    vqMallProductInfo product;
    // Points into product's SKU list, which stays as the reply made it for the scene's life.
    const vqMallSkuInfo* selectedSku = nullptr;
    int quantity = 1;
    vqMallRechargeProductInfo rechargeProduct;
    int carouselPage = 0;
    std::vector<std::string> m_pictureUrls;
    CListView* listView = nullptr;
    CLCText* priceLabel = nullptr;
    CLCText* chooseLabel = nullptr;
    CLCBase* buyBar = nullptr;
    CLCBase* soldOutBar = nullptr;
    CLCBase* m_pCarousel = nullptr;
    CLCCheckButton* m_pTabs[2] = {};
    cocos2d::ccColor3B tabColour{255, 77, 46};
    CLCBase* separatorTemplate = nullptr;
    CLCBase* pictureTemplate = nullptr;
    CLCBase* nameTemplate = nullptr;
    CLCBase* priceTemplate = nullptr;
    CLCBase* chooseTemplate = nullptr;
    CLCBase* tabsTemplate = nullptr;
    CLCBase* propertiesTemplate = nullptr;
    bool m_bEntered = false;
};
