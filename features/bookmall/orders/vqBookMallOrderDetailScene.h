#pragma once

#include "features/bookmall/orders/vqBookMallOrderInfo.h"
#include "ui/scene/CEasyScene.h"

#include <string>
#include <utility>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCText;
class CListView;
class vqBookMallTabHost;
class vqHttpResponse;

// One book order in full: its state with the time left to pay, the address, the books, the order's number
// and times, the prices, the actions of its state and a share entry.
class vqBookMallOrderDetailScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/BookMall/order.json";
    static constexpr int kAppId = 1165;
    static constexpr int kPayWindow = 86400;
    enum Action { kPayOrCancel = 1, kBuyFinished = 3, kBuyCancelled = 4, kTrackOrConfirm = 6 };
    // Seconds of a monotonic clock.
    using Clock = double (*)();

    CREATE_FUNC(vqBookMallOrderDetailScene);
    // A new scene holding the detail of the order; the slot (may be null) learns what became of the order and
    // the host (may be null) counts the page while it lives.
    static cocos2d::CCScene* scene(const std::string& orderNo, int* statusSlot, vqBookMallTabHost* host);
    // The clock the time left to pay follows; null restores the system's.
    static void SetClock(Clock clock);
    ~vqBookMallOrderDetailScene() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    const vqBookMallOrderInfo& order() const { return m_order; }
    int secondsLeft() const { return m_nSecondsLeft; }
    CListView* list() const { return m_pList; }
    // The action of a button of the action cell: side 1 left, 2 right.
    void onOrderAction(int action, int side);
    std::string shareLink() const;

    void OnOrder(int status, vqHttpResponse* response, void* userData);
    void OnPayList(int status, vqHttpResponse* response, void* userData);
    void OnChangeReply(int status, vqHttpResponse* response, void* userData);

private:
    bool bindLayout();
    CLCBase* addCell(const char* templateName);
    void buildPage();
    bool addStateCell();
    void addAddressCell();
    void addOrderCell();
    void addBookCells();
    void addPriceCells();
    void addActionCell();
    void addShareCell();
    void showTimeLeft();
    void tick(float dt);
    void updateSecondsLeft();
    void expire();
    void leave();
    bool OnBack(int id, void* p1, void* p2, void* userData);
    bool OnActionClicked(int id, void* p1, void* p2, void* userData);
    void OnBookTouch(cocos2d::CCNode* node, int phase);
    void OnShareTouch(cocos2d::CCNode* node, int phase);
    void OnLeaveAnswer(int eventId, int buttonId, void* box, void* sender);
    void OnCancelAnswer(int eventId, int buttonId, void* box, void* sender);
    void OnConfirmAnswer(int eventId, int buttonId, void* box, void* sender);

    vqBookMallTabHost* m_pHost = nullptr;
    int* m_pStatusSlot = nullptr;
    vqBookMallOrderInfo m_order;
    int m_nSecondsLeft = 0;
    // The payment deadline as seconds left when the reply came, and when on the monotonic clock it came.
    int64_t m_nLeftAtReply = 0;
    double m_fReplyAt = 0;
    bool m_bEntered = false;
    bool m_bCounting = false;
    bool m_bConfirming = false;
    CLCText* m_pTimeLabel = nullptr;
    CLCText* m_pPayTimeLabel = nullptr;
    CLCText* m_pPayTypeLabel = nullptr;
    CListView* m_pList = nullptr;
    std::vector<std::pair<std::string, CLCBase*>> m_templates;
};
