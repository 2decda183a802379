#pragma once

#include "features/mysetup/assets/vqMySetupVqCoinScene.h"
#include "features/mysetup/assets/vqRechargeBoxes.h"
#include "features/mysetup/vqPoppingPage.h"
#include "runtime/CVQHttpClient.h"

#include <cstdint>
#include <string>

class vqHttpResponse;
class vqJson;

// Coins bought from the shop: its coin products in the first six boxes, one chosen, an order placed for it
// and handed to the payment. The shop's coin product is checked on every entry; without it the page says
// so and closes.
class vqMySetupVqCoinScene::RechargeVqCoinScene : public vqPoppingPage {
public:
    static constexpr const char* kLayout = "ui/MySetup/recharge.json";
    static constexpr const char* kShopPath = "/shop/shop.ashx";
    static constexpr int kProductPlaces = 6;
    static constexpr int kCoinProductId = 62;

    // What a box holds of its product.
    struct Product {
        int64_t id = 0;
        int64_t price = 0;  // cents
        int64_t discount = 100;  // percent of the price to pay
    };

    static RechargeVqCoinScene* create();
    // The page in a new scene with the product at place count chosen first.
    static cocos2d::CCScene* scene(int count);
    // The price line of a product shown under that name.
    static std::string PriceLine(const std::string& name, const Product& product);

    bool init() override;
    void onEnter() override;

    bool onProductClicked(int id, void* p1, void* p2, void* userData);
    bool onBuyClicked(int id, void* p1, void* p2, void* userData);
    void onCoinProductsReply(int status, vqHttpResponse* response, void* userData);
    void onProductDetailReply(int status, vqHttpResponse* response, void* userData);
    void onSubmitOrderReply(int status, vqHttpResponse* response, void* userData);
    void onUnavailableClosed(int eventId, int buttonId, void* box, void* sender);

    // Whether a call to the shop is on its way.
    bool IsAsking() const { return m_nAsking > 0; }

    int count = 0;
    // Where the payment writes the order's state; 1 while it is being paid.
    int paymentStatus = 0;

private:
    RechargeVqCoinScene() = default;
    void requestCoinProducts();
    void requestProductDetail();
    void choose(int place);
    void showUnavailable();
    bool call(const char* method, vqJson* params, SEL_HttpResponse callback);

    vqRechargeBoxes m_boxes;
    Product m_products[kProductPlaces];
    int m_nPlaced = 0;
    int m_nAsking = 0;
};
