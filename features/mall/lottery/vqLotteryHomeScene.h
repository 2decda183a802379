#pragma once

#include "features/mall/lottery/vqLotteryInfo.h"
#include "runtime/CVQHttpClient.h"
#include "features/mall/lottery/vqLotteryScreen.h"

#include <cstdint>
#include <map>
#include <random>
#include <vector>

class CLCBase;
class CLCListView;
class CLCText;
class CURI;
class vqDownloadBatch;
class vqHttpResponse;
class vqJson;
class vqRotatePie;

// The lottery of app 1122: a prize wheel with one sector per prize, the time left, the user's tickets and
// the scrolling winners. A draw spends a ticket on the server, spins the wheel and stops it on the prize
// the server drew.
class vqLotteryHomeScene : public vqLotteryScreen {
public:
    static constexpr const char* kLayout = "ui/Lottery/cjhd.json";
    static constexpr const char* kWheelPicture = "ui/Lottery/zhuanpan.png";
    // Winners listed at most, each user's login name asked once per list.
    static constexpr size_t kMaxWinners = 100;
    static constexpr float kCountdownStep = 0.1f;
    static constexpr float kScrollStep = 0.04f;
    static constexpr float kStopDelay = 2.0f;
    static constexpr float kResultDelay = 1.0f;
    // What a stopped wheel carries when it was stopped for a failed draw.
    static constexpr int kFailedDraw = -1;

    // Null without parameters; the lottery is the link's "id" (a non-number counts as 0).
    static cocos2d::CCScene* scene(CURI* params);
    static vqLotteryHomeScene* create();

    bool init() override;
    void onEnter() override;
    // The wheel has come to rest with the value it was stopped with: the win type, or kFailedDraw.
    void onWheelStopped(int value);

    int GetLotteryId() const { return m_nLotteryId; }
    const vqLotteryInfo& GetLottery() const { return m_lottery; }
    const std::vector<vqLotteryPrize>& GetPrizes() const { return m_prizes; }
    vqRotatePie* GetWheel() const { return m_pWheel; }
    CLCBase* GetDrawButton() const { return m_pDrawButton; }
    bool IsDrawEnabled() const { return m_pDrawButton && m_bDrawEnabled; }
    int GetTicketsLeft() const { return m_nTicketsLeft; }
    const vqLotteryPrize* GetWonPrize() const;
    bool IsCountdownRunning() const { return m_bCountdown; }
    bool IsWinListScrolling() const { return m_bScrolling; }
    CLCListView* GetWinList() const { return m_pWinList; }
    // The draw button's tap, as the touch layer gives it.
    void onDrawTapped(cocos2d::CCNode* node, int phase);

private:
    vqLotteryHomeScene() = default;
    ~vqLotteryHomeScene() override;

    bool Post(const char* path, SEL_HttpResponse callback, bool waiting);
    void requestDrawInfo();
    void requestTicketCount();
    void requestWinList();
    void requestLoginName(int userId);
    // The reply's "data" once its result is 0 (else the result's message is shown); null otherwise.
    vqJson* Accepted(int status, vqHttpResponse* response);
    void onDrawInfoReply(int status, vqHttpResponse* response, void* userData);
    void onTicketCountReply(int status, vqHttpResponse* response, void* userData);
    void onWinListReply(int status, vqHttpResponse* response, void* userData);
    void onLoginNameReply(int status, vqHttpResponse* response, void* userData);
    void onDrawReply(int status, vqHttpResponse* response, void* userData);

    void makeDrawButton();
    void fetchPrizeImages();
    void buildWheel();
    void showLotteryTimes();
    void onCountdownTick(float dt);
    void showTicketsLeft();
    void clearWinList();
    void addWinner(int userId, int prizeId);
    void onScrollTick(float dt);
    void failDraw();
    void stopWheel(float dt);
    void openDrawResult(float dt);
    bool onButton(int id, void* p1, void* p2, void* userData);

    int m_nLotteryId = 0;
    vqLotteryInfo m_lottery;
    std::vector<vqLotteryPrize> m_prizes;
    std::mt19937 m_random{std::random_device{}()};
    vqRotatePie* m_pWheel = nullptr;
    CLCBase* m_pDrawButton = nullptr;
    bool m_bDrawEnabled = true;
    vqDownloadBatch* m_pPictures = nullptr;  // retained while the prize pictures come
    CLCListView* m_pWinList = nullptr;
    CLCBase* m_pWinRow = nullptr;  // retained template
    // The login-name labels of the rows shown now, by user: a late reply fills only these.
    std::map<int, std::vector<CLCText*>> m_loginLabels;
    int m_nTicketsLeft = 0;
    int m_nWonPrize = -1;
    int m_nTicketId = 0;
    int m_nWinType = 0;
    bool m_bCountdown = false;
    bool m_bScrolling = false;
    bool m_bEntered = false;
};
