/*
 * Turns a finished draw into the screen that shows it: the win type is judged first, then the kind
 * of the prize, and the chosen scene is pushed onto the director's stack above the one that asked
 * for it.
 */
#include "features/mall/lottery/vqLotteryDrawResult.h"

#include "engine/core/CCDirector.h"
#include "features/mall/lottery/vqLotteryInfo.h"
#include "features/mall/lottery/vqLotteryLoseScene.h"
#include "features/mall/lottery/vqLotteryWinGoldScene.h"
#include "features/mall/lottery/vqLotteryWinGoodsScene.h"

namespace {

constexpr int kLost = 1;
constexpr int kWonFirst = 2;
constexpr int kWonLast = 3;

// The win type outranks the prize: type 1 gives the lose screen even when the prize is goods.
// Types 2 and 3 are treated alike, and a type such as 0 or 4 gives null, so nothing is pushed.
cocos2d::CCScene* ResultScene(int winType, const vqLotteryInfo& lottery, const vqLotteryPrize& prize, int ticketId,
                              int ticketsLeft) {
    if (winType == kLost)
        return vqLotteryLoseScene::scene(&lottery, ticketsLeft);
    if (winType < kWonFirst || winType > kWonLast)
        return nullptr;
    switch (prize.type) {
        case vqLotteryPrize::kNothing:
            return vqLotteryLoseScene::scene(&lottery, ticketsLeft);
        case vqLotteryPrize::kGoods:
            return vqLotteryWinGoodsScene::scene(&lottery, &prize, ticketId);
        case vqLotteryPrize::kGoldCoins:
            return vqLotteryWinGoldScene::scene(&prize);
        default:
            return nullptr;
    }
}

}  // namespace

bool OpenLotteryDrawResult(int winType, const vqLotteryInfo& lottery, const vqLotteryPrize& prize, int ticketId,
                           int ticketsLeft) {
    cocos2d::CCScene* scene = ResultScene(winType, lottery, prize, ticketId, ticketsLeft);
    if (!scene)
        return false;
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    return true;
}
