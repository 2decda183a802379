#pragma once

#include "features/bookmall/records/vqBookMallAddressInfo.h"
#include "features/bookmall/records/vqBookMallCouponInfo.h"
#include "features/bookmall/records/vqBookMallProductInfo.h"
#include "features/bookmall/settlement/vqBookMallSettlementPrice.h"
#include "ui/scene/CEasyScene.h"

#include <string>
#include <utility>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CListView;
class vqHttpResponse;
class vqJson;

// Turns a choice of books into an order: the default address, the books and the usable coupons are
// loaded, the mall prices the order, the user submits it and pays it in the points-payment scene.
class vqBookMallSettlementScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/BookMall/order.json";
    static constexpr int kAppId = 1165;
    static constexpr int kPaid = 7;
    // Most pairs one settlement takes: a full cart.
    static constexpr size_t kMaxPairs = 60;
    static constexpr size_t kThumbnails = 3;

    CREATE_FUNC(vqBookMallSettlementScene);
    // Null without a pair or when the screen cannot be made.
    static cocos2d::CCScene* scene(const std::vector<vqBookMallOrderPair>& items, int bargainId);
    ~vqBookMallSettlementScene() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    const std::vector<vqBookMallOrderPair>& items() const { return m_items; }
    const std::vector<vqBookMallProductInfo>& books() const { return m_books; }
    const vqBookMallAddressInfo& address() const { return m_address; }
    const vqBookMallSettlementPrice& price() const { return m_price; }
    const std::vector<vqBookMallCouponInfo>& usableCoupons() const { return m_usable; }
    const std::vector<vqBookMallCouponInfo>& unusableCoupons() const { return m_unusable; }
    int chosenCoupon() const { return m_nChosenCoupon; }
    bool canSubmit() const { return m_bCanSubmit; }
    bool isSubmitting() const { return m_bSubmitting; }
    const std::string& orderNumber() const { return m_orderNo; }
    CListView* list() const { return m_pList; }
    // The payment scene writes the order's final state here.
    int* statusSlot() { return &m_nStatus; }
    // The address choice's completion: the order goes to that address now.
    void chooseAddress(const vqBookMallAddressInfo& address);
    // The address book's answer: the address picked there.
    void onAddressPicked(int, int, int, int);

    void onDefaultAddressReply(int status, vqHttpResponse* response, void* userData);
    void onProductReply(int status, vqHttpResponse* response, void* userData);
    void onSettlementReply(int status, vqHttpResponse* response, void* userData);
    void onCouponsReply(int status, vqHttpResponse* response, void* userData);
    void onSubmitReply(int status, vqHttpResponse* response, void* userData);

private:
    bool bindLayout();
    void buildRows();
    CLCBase* addRow(const char* templateName);
    void addGoodsRow();
    void addAmountRows();
    void requestDefaultAddress();
    void showAddress();
    void requestProducts();
    void addThumbnail(const vqBookMallProductInfo& book);
    void showSingleBook(const vqBookMallProductInfo& book);
    const vqBookMallProductInfo* bookOf(int productId) const;
    void requestSettlement();
    void showPrice();
    void requestCoupons();
    void readCoupons(vqJson* data);
    void applyChosenCoupon();
    void showDue(int64_t reduction);
    int reduction() const;
    void afterPayment();
    void leaveAfterPayment(float);
    void notice(const std::string& text);
    void onSubmitTapped();
    std::string submissionKey() const;
    void pay();
    bool OnBack(int id, void* p1, void* p2, void* userData);
    bool onGoodsListClicked(int id, void* p1, void* p2, void* userData);
    void OnRowTouch(cocos2d::CCNode* node, int phase);
    void OnLeaveAnswer(int eventId, int buttonId, void* box, void* sender);
    void OnFailureClosed(int eventId, int buttonId, void* box, void* sender);

    std::vector<vqBookMallOrderPair> m_items;
    int m_nBargainId = 0;
    std::vector<vqBookMallProductInfo> m_books;
    vqBookMallAddressInfo m_address;
    // Where the address book writes its pick.
    vqBookMallAddressInfo m_picked;
    vqBookMallSettlementPrice m_price;
    std::vector<vqBookMallCouponInfo> m_usable;
    std::vector<vqBookMallCouponInfo> m_unusable;
    int m_nChosenCoupon = 0;
    int m_nStatus = 0;
    bool m_bEntered = false;
    bool m_bCanSubmit = true;
    bool m_bSubmitting = false;
    // Replies of an earlier address choice or coupon load are dropped.
    int m_nAddressChoice = 0;
    int m_nCouponLoad = 0;
    // The order of the last good submission, paid again while what it was made of is unchanged.
    std::string m_orderNo;
    std::string m_orderKey;
    float m_fLabelGap = 0;
    float m_fThumbX = 0;
    CListView* m_pList = nullptr;
    std::vector<std::pair<std::string, CLCBase*>> m_templates;
    CLCBase* m_pAddressRow = nullptr;
    CLCBase* m_pGoodsRow = nullptr;
    CLCBase* m_pGoodsAmount = nullptr;
    CLCBase* m_pShareRow = nullptr;
    CLCBase* m_pDiscountRow = nullptr;
    CLCBase* m_pCouponRow = nullptr;
    CLCBase* m_pPriceRow = nullptr;
    CLCBase* m_pBar = nullptr;
    int m_nThumbnails = 0;
};
