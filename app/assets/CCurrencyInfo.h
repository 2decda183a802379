#pragma once

#include "engine/core/CCObject.h"

#include <string>

// One in-app currency: the user's balance and what the currency is, how it is earned and spent.
class CCurrencyInfo : public cocos2d::CCObject {
public:
    static constexpr int kCoins = 2;
    static constexpr int kGoldCoins = 3;

    explicit CCurrencyInfo(int id) : m_nCurrencyId(id) {}

    int m_nCurrencyId;
    int m_nAmount = 0;
    int m_nInAmount = 0;
    int m_nOutAmount = 0;
    int m_nUnitType = 0;
    std::string m_strName;
    std::string m_strDefines;
    std::string m_strHowToGet;
    std::string m_strHowToUse;
};
