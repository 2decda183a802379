#include "features/mall/lottery/vqLotteryLoseScene.h"

#include "ui/widgets/controls/CLCText.h"

#include <string>

cocos2d::CCScene* vqLotteryLoseScene::scene(const vqLotteryInfo*, int ticketsLeft) {
    auto* screen = new vqLotteryLoseScene();
    screen->m_nTicketsLeft = ticketsLeft;
    return SceneOfNew(screen);
}

bool vqLotteryLoseScene::init() {
    if (!InitWithLayout(kLayout))
        return false;
    PopOnClick("Button_58");
    return true;
}

void vqLotteryLoseScene::onEnter() {
    CEasyScene::onEnter();
    if (m_bEntered)
        return;
    m_bEntered = true;
    SetChildText(Root(), "Label_14", std::to_string(m_nTicketsLeft));
}
