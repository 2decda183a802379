#pragma once

#include "features/mall/lottery/vqLotteryScreen.h"
#include "runtime/CVQHttpClient.h"

class CLCCheckButton;
struct vqLotteryInfo;

// Tickets bought with gold coins: 1, 2 or 3 at once within the lottery's limit, each box only while the
// coins cover it.
class vqLotteryBuyScene : public vqLotteryScreen {
public:
    static constexpr const char* kLayout = "ui/Lottery/dhjq.json";
    static constexpr int kGoldCoins = 3;
    static constexpr int kBoxes = 3;

    static vqLotteryBuyScene* create(const vqLotteryInfo* lottery);
    bool init() override;
    void onEnter() override;
    void onExit() override;
    // A click on the box for count tickets.
    void onCountChecked(int count);
    void onExchangeClicked();
    int GetGoldCoins() const { return m_nGold; }

private:
    CLCCheckButton* Box(int count) const;
    void placeBoxes();
    void showUserAvatar();
    void showGold();
    bool onBox(int id, void* p1, void* p2, void* userData);
    bool onButton(int id, void* p1, void* p2, void* userData);
    void openRecharge();
    void onGetMoreAnswer(int eventId, int buttonId, void* box, void* sender);
    void onExchangeReply(int status, vqHttpResponse* response, void* userData);
    void onAssetRefreshed(int eventId, void* p1, void* p2, void* userData);

    const vqLotteryInfo* m_pLottery = nullptr;  // the home screen's, which stays below
    int m_nGold = 0;
    bool m_bEntered = false;
};
