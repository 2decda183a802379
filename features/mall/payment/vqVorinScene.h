#pragma once

#include "engine/core/CCImage.h"
#include "features/mall/payment/vqVorinOrderCentre.h"
#include "ui/scene/CEasyScene.h"

#include <string>
#include <vector>

class CLCBase;
class CLCButton;
class CLCCheckButton;
class CLCEdit;
class CLCListView;
class vqHttpResponse;
class vqVorinDingdanInfo;
class vqVorinJiaoyiInfo;
class vqVorinRowTouches;

namespace cocos2d {
class CCScene;
}

// The one screen through which every order is paid: it loads the order, the user's coins and cards and the
// gateway key, lets the user use coins and cards (behind the pay password) and choose a QR way for the
// rest, pays, checks the final order state and closes, leaving that state in the caller's slot.
class vqVorinScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/PayScene/pay.json";
    // The app's money ways offered as rows.
    static constexpr int kWeChatQr = 12;
    static constexpr int kAlipayQr = 10;

    static vqVorinScene* create();
    ~vqVorinScene() override;
    // A new engine scene holding a new payment scene for the order; null when none can be made.
    static cocos2d::CCScene* scene(const char* orderNo, int* statusSlot, int popDepth);

    bool init() override;
    void onEnter() override;
    void setOrderInfo(const char* orderNo, int* statusSlot, int popDepth);
    void keyBackClicked() override;
    void OnReturnBuf(const vqReturnRecord& result) override;

    // Reports the outcome to whoever waits for it and pops this scene and pop-depth scenes below it.
    void OnReturn(int eventId, int buttonId, void* box, void* sender);
    // Called once by the QR scene as it closes: paid (true) or left (false).
    void SetQRResult(bool paid);
    void OnQRClosed(float dt);

    // What tests and the QR scene read.
    vqVorinDingdanInfo* GetOrder() const { return m_pOrder; }
    vqVorinJiaoyiInfo* GetTrade() const { return m_pTrade; }
    CLCEdit* GetPasswordEdit() const { return m_pPassword; }
    CLCCheckButton* GetCoinSwitch() const { return m_pCoinCheck; }
    CLCCheckButton* GetCardSwitch() const { return m_pCardCheck; }
    CLCButton* GetPayButton() const { return m_pPayButton; }
    cocos2d::CCImage* GetQRImage() const { return m_pQRImage; }
    int GetResultCode() const { return m_nResultCode; }
    const std::string& GetResultText() const { return m_strResultText; }
    int m_nReturnCode = 0;

    void ToggleCoins();
    void ToggleCards();
    void ChooseWay(int tradeType);
    void Pay();

private:
    vqVorinScene();
    struct vqWayRow {
        int tradeType;
        cocos2d::CCNode* row;
        CLCCheckButton* check;
    };

    // Loading.
    void startLoading();
    void loadAssets();
    void loadCards();
    void loadAppInfo();
    void onOrderLoaded(int status, vqHttpResponse* response, void* userData);
    void onAssetEvent(int eventId, void*, void*, void*);
    void onCardsLoaded(int status, vqHttpResponse* response, void* userData);
    void onAppInfoLoaded(int status, vqHttpResponse* response, void* userData);
    // The list.
    bool takeTemplates();
    CLCBase* addRow(const char* name);
    void buildList();
    void updateAmounts();
    bool onSwitchClicked(int id, void* sender, void* data, void* userData);
    bool onWayClicked(int id, void* sender, void* data, void* userData);
    void onRowTouched(cocos2d::CCNode* node, int phase);
    bool onPayClicked(int id, void* sender, void* data, void* userData);
    bool onBackClicked(int id, void* sender, void* data, void* userData);
    void askPayCode(bool coins);
    void onPayCodeInit(int status, vqHttpResponse* response, void* userData);
    void onSetPasswordAnswer(int eventId, int buttonId, void* box, void* sender);
    // Paying.
    bool coinsUsed() const;
    bool cardsUsed() const;
    void onPayCodeRead(int status, vqHttpResponse* response, void* userData);
    void OnPayOrder();
    void onTradeReply(int status, vqHttpResponse* response, void* userData);
    void onRealPayOrder();
    void onPayCouponVexcoin();
    void onPayVexReply(int status, vqHttpResponse* response, void* userData);
    void onPayMoney();
    void onGatewayReply(int status, vqHttpResponse* response, void* userData);
    void showQRCode();
    void onPictureReply(int status, vqHttpResponse* response, void* userData);
    void onPayWebAnswer(int eventId, int buttonId, void* box, void* sender);
    void checkOrder(bool cancelUnlessPaid);
    void onOrderChecked(int status, vqHttpResponse* response, void* userData);
    void createQRScene();
    // Endings.
    void EndWith(const char* key, int resultCode, bool successIcon = false);
    void wipeSecrets();
    void showWaiting();
    void hideWaiting();
    int remainder() const;

    vqVorinDingdanInfo* m_pOrder = nullptr;
    vqVorinJiaoyiInfo* m_pTrade = nullptr;
    int* m_pStatusSlot = nullptr;
    int m_nPopDepth = 0;
    bool m_bCardOn = false;
    int64_t m_nCardTotal = 0;
    int m_nCardAmount = 0;
    bool m_bCoinOn = false;
    int m_nCoinBalance = 0;
    int m_nCoinsToSpend = 0;
    int m_nCoinMoney = 0;
    int m_nPasswordState = 0;
    bool m_bQRResult = false;
    int m_nResultCode = 0;
    std::string m_strResultText;
    bool m_bFirstEntry = true;
    bool m_bListBuilt = false;
    bool m_bReturned = false;
    bool m_bQRClosedPending = false;
    // Once the order centre took the coins and cards, this scene never sends them again.
    bool m_bPayVexAccepted = false;
    // The "later" and back roads check the order once and cancel unless it is paid.
    bool m_bCancelUnlessPaid = false;
    bool m_bSwitchingCoins = false;
    vqVorinOrderCentre::vqSecrets m_secrets;
    std::string m_strGatewayKey;
    cocos2d::CCScene* m_pOwnScene = nullptr;
    cocos2d::CCImage* m_pQRImage = nullptr;

    CLCListView* m_pList = nullptr;
    CLCButton* m_pPayButton = nullptr;
    CLCBase* m_pDueLabel = nullptr;
    CLCEdit* m_pPassword = nullptr;
    CLCCheckButton* m_pCoinCheck = nullptr;
    CLCCheckButton* m_pCardCheck = nullptr;
    CLCBase* m_pCoinRow = nullptr;
    CLCBase* m_pCardRow = nullptr;
    CLCBase* m_pPasswordRow = nullptr;
    CLCBase* m_pTotals = nullptr;
    vqVorinRowTouches* m_pTouches = nullptr;
    std::vector<CLCBase*> m_templates;
    std::vector<vqWayRow> m_ways;
};
