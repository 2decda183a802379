#pragma once

#include "features/mall/lottery/vqLotteryInfo.h"
#include "features/mall/lottery/vqLotteryScreen.h"
#include "runtime/CVQHttpClient.h"

#include <vector>

class CLCListView;

// The user's tickets of one lottery: those not drawn yet with the lottery's dates, and the drawn ones with
// their prize and state; a goods prize waiting for delivery shows a text that opens its delivery details.
class vqLotteryMyScene : public vqLotteryScreen {
public:
    static constexpr const char* kLayout = "ui/Lottery/ckjq.json";
    // The drawn tickets' texts, but for the tappable one.
    static constexpr cocos2d::ccColor3B kGrey = {141, 141, 146};

    static cocos2d::CCScene* scene(const vqLotteryInfo* lottery, const std::vector<vqLotteryPrize>* prizes);
    ~vqLotteryMyScene() override;
    bool init() override;
    void onEnter() override;

    const std::vector<vqLotteryTicket>& GetUndrawn() const { return m_undrawn; }
    const std::vector<vqLotteryTicket>& GetDrawn() const { return m_drawn; }
    CLCListView* GetDrawnList() const { return m_pDrawnList; }
    CLCBase* GetDeliveryPopup() const { return m_pPopup; }
    // A tap on a drawn ticket's delivery text.
    void onDeliveryTapped(int ticketId);

private:
    void showTickets();
    void showUndrawn();
    void showDrawn();
    void takeUndrawnPlace();
    CLCBase* drawnRow(const vqLotteryTicket& ticket, int number);
    void onTicketListReply(int status, vqHttpResponse* response, void* userData);
    void onDeliveryTouch(cocos2d::CCNode* node, int phase);
    void onDeliveryReply(int status, vqHttpResponse* response, void* userData);
    void onPopupTouch(cocos2d::CCNode* node, int phase);
    void closePopup();

    const vqLotteryInfo* m_pLottery = nullptr;                // the home screen's, which stays below
    const std::vector<vqLotteryPrize>* m_pPrizes = nullptr;  // the same
    std::vector<vqLotteryTicket> m_undrawn;
    std::vector<vqLotteryTicket> m_drawn;
    CLCListView* m_pUndrawnList = nullptr;
    CLCListView* m_pDrawnList = nullptr;
    CLCBase* m_pUndrawnHeader = nullptr;  // retained templates
    CLCBase* m_pUndrawnRow = nullptr;
    CLCBase* m_pDrawnRow = nullptr;
    CLCBase* m_pPopupTemplate = nullptr;
    CLCBase* m_pPopup = nullptr;  // while shown
    bool m_bEntered = false;
};
