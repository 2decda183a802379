#include "features/mall/lottery/vqLotteryRuleScene.h"

#include "features/mall/lottery/vqLotteryInfo.h"
#include "ui/widgets/content/CLCEdit.h"

vqLotteryRuleScene* vqLotteryRuleScene::create(const vqLotteryInfo* lottery) {
    if (!lottery)
        return nullptr;
    auto* screen = new vqLotteryRuleScene();
    screen->m_pLottery = lottery;
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

bool vqLotteryRuleScene::init() {
    if (!InitWithLayout(kLayout))
        return false;
    auto* rules = dynamic_cast<CLCEdit*>(Root()->FindByName("TextField_20"));
    if (!rules)
        return false;
    rules->inputEnabled = false;
    rules->SetPlainText(m_pLottery->describe);
    rules->Build();
    return true;
}
