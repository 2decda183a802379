#pragma once

#include "features/notices/current/CMyEasyScene.h"
#include "runtime/CVQHttpClient.h"

class CLCButton;
class CLCText;
class vqHttpResponse;

// The second step of an SMS notice: the user's gold coins with the way to top them up, and sending the text
// of the first step. A sent notice closes both steps.
class CNoticeSmsEditStep2 : public CMyEasyScene {
public:
    static constexpr const char* kLayout = "ui/NoticeScene2/mass2.json";
    static constexpr int kAppId = 1005;
    static constexpr int kGoldCoins = 2;

    CREATE_FUNC(CNoticeSmsEditStep2);
    static cocos2d::CCScene* scene();

    bool init() override;
    void onEnter() override;

    void Send();

    CLCText* GetBalanceLabel() const { return balanceLabel; }
    CLCButton* GetSendButton() const { return sendButton; }
    CLCButton* GetRechargeButton() const { return rechargeButton; }

private:
    CNoticeSmsEditStep2() = default;
    bool OnButtonClicked(int id, void* p1, void* p2, void* userData);
    void OnSendReply(int status, vqHttpResponse* response, void* userData);
    void OnSentAnswered(int tag, int buttonId, void* p1, void* p2);

    CLCButton* sendButton = nullptr;
    CLCButton* rechargeButton = nullptr;
    CLCText* balanceLabel = nullptr;
};
