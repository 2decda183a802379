#pragma once

#include "features/bookmall/records/vqBookMallCouponInfo.h"
#include "features/bookmall/records/vqBookMallDetailInfo.h"
#include "features/bookmall/records/vqBookMallProductInfo.h"
#include "ui/scene/CEasyScene.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCCheckButton;
class CListView;
class CURI;
class vqHttpResponse;
class vqJson;

// One book of the mall: its title, prices and sales, a countdown or an ended line for a limited-time
// offer, the user's class discount, its coupons and its illustrated description, over a bar with customer
// service, the cart and its count, a favourite toggle, add to cart and buy now.
class vqBookMallDetailScene2 : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/BookMall2/xq.json";
    static constexpr int kAppId = 1165;
    static constexpr size_t kMaxCoupons = 50;
    static constexpr size_t kMaxContentItems = 100;
    static constexpr size_t kMaxContentText = 256 * 1024;

    CREATE_FUNC(vqBookMallDetailScene2);
    ~vqBookMallDetailScene2() override;
    // Null for no book or a screen that cannot be made.
    static cocos2d::CCScene* scene(int productId);
    // Takes "bookid" (0 when absent or not a number).
    void setParams(const CURI* params);

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    int productId() const { return m_nProductId; }
    const vqBookMallProductInfo& product() const { return m_product; }
    const vqBookMallDetailInfo& detail() const { return m_detail; }
    const std::vector<vqBookMallCouponInfo>& coupons() const { return m_coupons; }
    bool isOnSale() const { return m_bOnSale; }
    CListView* list() const { return m_pList; }

    void OnProductReply(int status, vqHttpResponse* response, void* userData);
    void OnCartCountReply(int status, vqHttpResponse* response, void* userData);
    void OnAddToCartReply(int status, vqHttpResponse* response, void* userData);
    void OnFavouriteReply(int status, vqHttpResponse* response, void* userData);
    void OnCouponsReply(int status, vqHttpResponse* response, void* userData);

private:
    bool bindLayout();
    void bindBar();
    void requestCartCount();
    void requestCoupons();
    void showProduct(vqJson* data);
    void addCell(CLCBase* cell, int order, int subOrder);
    CLCBase* copyOf(CLCBase* source);
    void addTitle();
    void addPrices(int couponReduction);
    void addSaleState();
    void addClassDiscount(int percent);
    void addCouponCell();
    void addContent();
    void tick(float dt);
    void showCountdown();
    void failAndClose(const char* message);
    void OnFailureClosed(int eventId, int buttonId, void* box, void* sender);
    bool OnBack(int id, void* p1, void* p2, void* userData);
    bool OnBarButton(int id, void* p1, void* p2, void* userData);
    void OnBarTouch(cocos2d::CCNode* node, int phase);
    void OnContentTouch(cocos2d::CCNode* node, int phase);
    void addToCart();
    void toggleFavourite();
    void OnCountChosen(int, int count);
    void OnBuyAddressReply(int status, vqHttpResponse* response, void* userData);
    void OnNoAddressAnswer(int eventId, int buttonId, void* box, void* sender);
    void OnAddressAdded(int, int, int, int);
    void openSettlement();

    int m_nProductId = 0;
    bool m_bEntered = false;
    bool m_bOnSale = false;
    // The copies chosen for buy now.
    int m_nBuyCount = 0;
    // Add-to-cart requests sent and not answered yet.
    int m_nAddsOnTheWay = 0;
    vqBookMallProductInfo m_product;
    vqBookMallDetailInfo m_detail;
    std::vector<vqBookMallCouponInfo> m_coupons;
    std::vector<std::string> m_contentLinks;
    // Seconds wide enough for offers that end after 2038.
    int64_t m_nNow = 0;
    int64_t m_nEnd = 0;
    CListView* m_pList = nullptr;
    CLCBase* m_pPriceCell = nullptr;
    CLCBase* m_pCountdownCell = nullptr;
    CLCBase* m_pTitleCell = nullptr;
    CLCBase* m_pCouponCell = nullptr;
    CLCBase* m_pTextCell = nullptr;
    CLCBase* m_pDiscountCell = nullptr;
    CLCBase* m_pShownPrices = nullptr;
    CLCBase* m_pShownCountdown = nullptr;
    CLCBase* m_pBar = nullptr;
    CLCCheckButton* m_pCartButton = nullptr;
    CLCCheckButton* m_pFavourite = nullptr;
};
