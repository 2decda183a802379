#pragma once

#include "features/surveys/NewResearchSurveyScene.h"

#include <string>

class CLCBase;
class CLCCheckButton;
class CLCEdit;

// The further options of the survey being composed ("NewResearchInfo"): answering once, anonymity, a
// prize in gold coins within the author's balance, and the signature. The values are the screen's own
// until "Button_72" writes them back.
class NewResearchInfoExScene : public NewResearchSurveyScene {
public:
    static constexpr const char* kLayout = "ui/NewResearch/more.json";
    static constexpr int kGoldCoins = 3;
    enum Amount { kCoins = 0, kCount = 1 };

    CREATE_FUNC(NewResearchInfoExScene);
    static cocos2d::CCScene* scene();
    // An amount as the prize panel shows it: plain below 10,000, else in units of 10,000 ("W").
    static std::string AmountText(int amount);

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    void Step(int amount, int by);
    void TypeAmount(int amount, const std::string& text);
    void SetPrizeOn(bool on);
    bool Confirm();

    int GetBalance() const { return balance; }
    int GetCoins() const { return values[kCoins]; }
    int GetCount() const { return values[kCount]; }
    bool IsPrizeOn() const { return prizeOn; }
    CLCEdit* GetAmountEdit(int amount) const { return amountEdits[amount]; }
    CLCEdit* GetSignatureEdit() const { return signatureEdit; }
    std::string GetCostText() const;
    std::string GetRemainderText() const;

private:
    NewResearchInfoExScene() = default;
    void InitControls();
    void UpdatePrizePanel();
    void UpdatePrizeCost();
    void ShowAmounts();
    bool Affordable(int coins, int count) const;
    bool OnBox(int id, void* p1, void* p2, void* userData);
    bool OnStep(int id, void* p1, void* p2, void* userData);
    bool OnAmountEdited(int id, void* p1, void* p2, void* userData);
    bool OnButton(int id, void* p1, void* p2, void* userData);

    bool submitOption = false;
    bool anonymous = false;
    bool prizeOn = false;
    int values[2] = {};
    int balance = 0;
    std::string signature;
    CLCCheckButton* boxes[3] = {};
    CLCEdit* amountEdits[2] = {};
    CLCEdit* signatureEdit = nullptr;
    CLCBase* prizePanel = nullptr;
    bool prizePanelShown = true;
};
