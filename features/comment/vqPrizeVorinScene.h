#pragma once

#include "ui/scene/CEasyScene.h"

#include <vector>

class CLCButton;
class CLCCheckButton;
class CPrizeInfo;
class vqHttpResponse;

// The points reward screen of a content item: the author, the rewards so far, the user's balance of Vorin
// points, up to six amounts, and the reward sent to the reward module; a top-up is offered when the balance
// is too low and payments are enabled.
class vqPrizeVorinScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/Prize/ds.json";
    static constexpr int kVorinPoints = 3;
    static constexpr int kBoxes = 6;

    static vqPrizeVorinScene* create();
    static cocos2d::CCScene* scene(CPrizeInfo* info);
    ~vqPrizeVorinScene() override;

    bool init() override;
    void onEnter() override;

    // Held while the screen lives.
    void SetPrizeInfo(CPrizeInfo* info);
    // The amounts of a comment configuration: its positive "coin_list" entries (at most six), else 10, 50,
    // 100.
    static std::vector<int> AmountsOf(const char* coinList);

    int GetBalance() const { return m_nBalance; }
    const std::vector<CLCCheckButton*>& GetBoxes() const { return m_boxes; }

    bool OnBack(int id, void* data1, void* data2, void* userData);
    bool OnSend(int id, void* data1, void* data2, void* userData);
    bool OnTopUp(int id, void* data1, void* data2, void* userData);
    bool OnAmount(int id, void* data1, void* data2, void* userData);
    void OnRewardReply(int status, vqHttpResponse* response, void* userData);
    void OnTopUpAnswered(int eventId, int buttonId, void* box, void* sender);
    void OnSuccessClosed(int eventId, int buttonId, void* box, void* sender);

private:
    vqPrizeVorinScene() = default;
    void showBalance();
    void showAuthor();
    void setUpAmounts();
    void send(int amount);
    void openTopUp();
    void toast(const char* key);
    void pop();

    CPrizeInfo* m_pInfo = nullptr;
    int m_nMaxRewards = 0;
    int m_nBalance = 0;
    int m_nSent = 0;
    std::vector<CLCCheckButton*> m_boxes;
    CLCButton* m_pSend = nullptr;
};
