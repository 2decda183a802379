#pragma once

#include "features/bookmall/orders/vqBookMallOrderInfo.h"
#include "ui/scene/CEasyScene.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CListView;
class vqBookMallTabHost;
class vqHttpResponse;

// The user's book orders by state tabs, page by page, with the actions their states offer: pay, cancel, buy
// again, track and confirm the receipt.
class vqBookMallOrderListScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/BookMall/order.json";
    static constexpr int kAppId = 1165;
    enum Action { kPayOrCancel = 1, kBuyFinished = 3, kBuyCancelled = 4, kTrackOrConfirm = 6 };

    CREATE_FUNC(vqBookMallOrderListScene);
    // The list on a tab (0 all, 1 not paid, 6 shipped, 3 finished, 4 cancelled); the host may be null. The
    // host counts the page while it lives.
    static cocos2d::CCScene* scene(int tab, vqBookMallTabHost* host);
    // The order-centre states a tab asks for.
    static std::vector<int> StatesOf(int tab);
    ~vqBookMallOrderListScene() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    int tab() const { return m_nTab; }
    int page() const { return m_nPage; }
    int pageCount() const { return m_nPageCount; }
    const std::vector<vqBookMallOrderInfo>& orders() const { return m_orders; }
    CListView* list() const { return m_pList; }
    void chooseTab(int tab);
    // The action of an order's button: side 1 left, 2 right.
    void onOrderAction(int action, int side, size_t index);

    void onOrderList(int status, vqHttpResponse* response, void* userData);
    void OnChangeReply(int status, vqHttpResponse* response, void* userData);

private:
    bool bindLayout();
    void buildTabs();
    void colourTabs();
    void clearList();
    void reload();
    void loadTab();
    void requestOrderList(int page, int state);
    void addOrder(const vqBookMallOrderInfo& order);
    void addOrderCells(const vqBookMallOrderInfo& order, size_t index);
    void addActions(const vqBookMallOrderInfo& order, size_t index);
    CLCBase* cellOf(CLCBase* source, size_t index);
    void failed(const std::string& message, const char* fallback);
    bool OnBack(int id, void* p1, void* p2, void* userData);
    bool onListEvent(int id, void* p1, void* p2, void* userData);
    bool OnActionClicked(int id, void* p1, void* p2, void* userData);
    void onTabClicked(cocos2d::CCNode* node, int phase);
    void OnOrderTouch(cocos2d::CCNode* node, int phase);
    void OnCancelAnswer(int eventId, int buttonId, void* box, void* sender);
    void OnConfirmAnswer(int eventId, int buttonId, void* box, void* sender);

    vqBookMallTabHost* m_pHost = nullptr;
    int m_nTab = 0;
    int m_nPage = 0;
    int m_nPageCount = 0;
    // Replies of an earlier load (another tab, a reload) are dropped.
    int m_nLoad = 0;
    int m_nStatus = 0;
    bool m_bEntered = false;
    std::string m_pendingOrder;
    std::string m_changeFallback;
    std::vector<vqBookMallOrderInfo> m_orders;
    std::vector<CLCBase*> m_tabs;
    CListView* m_pList = nullptr;
    CLCBase* m_pTabBar = nullptr;
    std::vector<std::pair<std::string, CLCBase*>> m_templates;
};
