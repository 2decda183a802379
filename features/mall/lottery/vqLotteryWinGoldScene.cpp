#include "features/mall/lottery/vqLotteryWinGoldScene.h"

#include "app/public/vqSessionDataServices.h"
#include "features/mall/lottery/vqLotteryInfo.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

cocos2d::CCScene* vqLotteryWinGoldScene::scene(const vqLotteryPrize* prize) {
    if (!prize)
        return nullptr;
    auto* screen = new vqLotteryWinGoldScene();
    screen->m_pPrize = prize;
    return SceneOfNew(screen);
}

bool vqLotteryWinGoldScene::init() {
    if (!InitWithLayout(kLayout))
        return false;
    PopOnClick("Button_58");
    return true;
}

void vqLotteryWinGoldScene::onEnter() {
    CEasyScene::onEnter();
    if (m_bEntered)
        return;
    m_bEntered = true;
    ShowLotteryPrize(Root(), *m_pPrize);
}

void vqLotteryWinGoldScene::Close() {
    GetSessionDataServices().RefreshUserAssets();
    vqLotteryScreen::Close();
}
