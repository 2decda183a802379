#pragma once

#include "engine/core/CCObject.h"

#include <string>

// One payment of the points-payment scene: the trade the order centre issued and the chosen ways.
class vqVorinJiaoyiInfo : public cocos2d::CCObject {
public:
    // WeChat by QR code until the user chooses.
    static constexpr int kDefaultTradeType = 12;

    // Empty when none is held; cleared once a gateway request is built from it.
    std::string TradeNo;
    // Bits: 1 coins, 2 Alipay, 4 WeChat, 8 QR code, 16 web page, 32 cards.
    int m_nTradeType = kDefaultTradeType;
    int m_nMoneyToPay = 0;
    int nPaidMoney = 0;
    int nPaidVexCoin = 0;
    std::string m_strQRLink;
    // The gateway's way: 2 Alipay, 4 WeChat.
    int m_nType = 0;
    bool m_bWeb = false;
    bool m_bQR = false;
};
