#pragma once

#include "features/mall/lottery/vqLotteryScreen.h"
#include "runtime/CVQHttpClient.h"

class CLCEdit;
class vqHttpResponse;
struct vqLotteryInfo;
struct vqLotteryPrize;

// Goods won: the prize with its picture, and the delivery details the winner enters for the ticket.
class vqLotteryWinGoodsScene : public vqLotteryScreen {
public:
    static constexpr const char* kLayout = "ui/Lottery/cjsw.json";
    static constexpr int kMaxReceiverChars = 10;
    static constexpr int kMaxPhoneChars = 11;
    static constexpr int kMaxAddressChars = 200;

    static cocos2d::CCScene* scene(const vqLotteryInfo* lottery, const vqLotteryPrize* prize, int ticketId);
    bool init() override;
    void onEnter() override;
    void onSubmitClicked();

private:
    CLCEdit* Edit(const char* name) const;
    bool onSubmitButton(int id, void* p1, void* p2, void* userData);
    void onSubmitReply(int status, vqHttpResponse* response, void* userData);
    void onSuccessClosed(int eventId, int buttonId, void* box, void* sender);

    const vqLotteryPrize* m_pPrize = nullptr;  // the home screen's, which stays below
    int m_nTicketId = 0;
    bool m_bEntered = false;
};
