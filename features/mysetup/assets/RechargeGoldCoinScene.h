#pragma once

#include "features/mysetup/assets/vqMySetupGoldCoinScene.h"
#include "features/mysetup/assets/vqRechargeBoxes.h"
#include "features/mysetup/vqPoppingPage.h"

#include <cstdint>

class vqHttpResponse;

// Coins spent on gold coins at the platform's rule: nine amounts to choose from, the one that covers a
// wanted number of gold coins chosen first. One exchange flies at a time; an exchange whose answer was
// lost takes no new one until the balances have been asked again.
class vqMySetupGoldCoinScene::RechargeGoldCoinScene : public vqPoppingPage {
public:
    static constexpr const char* kLayout = "ui/MySetup/recharge.json";
    static constexpr int kBoxCount = vqRechargeBoxes::kCount;
    static constexpr int kAmounts[kBoxCount] = {1, 5, 10, 20, 50, 100, 500, 1000, 2000};

    static RechargeGoldCoinScene* create();
    // The page in a new scene, choosing the amount that buys count gold coins (0: none wanted); with autoBuy
    // the exchange runs without asking whenever the user comes back with coins enough (after a top-up).
    static cocos2d::CCScene* scene(int count, bool autoBuy = false);
    // The box to choose for count gold coins at rate gold coins per coin: the first that covers it, else the
    // last; -1 keeps the first box (no count).
    static int PreselectedBox(int64_t count, int64_t rate);

    ~RechargeGoldCoinScene() override;
    bool init() override;
    void onEnter() override;

    bool onAmountClicked(int id, void* p1, void* p2, void* userData);
    bool onExchangeClicked(int id, void* p1, void* p2, void* userData);
    void onExchangeRuleReply(int status, vqHttpResponse* response, void* userData);
    void doExchange(int eventId, int buttonId, void* box, void* sender);
    void onExchangeReply(int status, vqHttpResponse* response, void* userData);
    void onNotEnoughAnswer(int eventId, int buttonId, void* box, void* sender);
    void onRuleErrorAnswer(int eventId, int buttonId, void* box, void* sender);
    // Events 1003 and 1004: the balances were asked again.
    void onBalancesAnswered(int id, void* p1, void* p2, void* userData);

    int64_t Rate() const { return m_nRate; }
    int SelectedAmount() const { return m_nSelected; }
    bool IsExchanging() const { return m_bExchanging; }

    int count = 0;
    bool autoBuy = false;

private:
    RechargeGoldCoinScene() = default;
    void fillAmountChoices(int64_t perUnit);
    void choose(int box);
    void requestExchangeRule();
    void showPrice(int64_t coins);
    void ruleError();

    vqRechargeBoxes m_boxes;
    int m_nSelected = 0;
    int64_t m_nRate = 0;
    int64_t m_nSource = 1;
    int64_t m_nTarget = 0;
    bool m_bExchanging = false;
    // A lost answer: the platform may have made the exchange; the balances tell.
    bool m_bAwaitingBalances = false;
};
