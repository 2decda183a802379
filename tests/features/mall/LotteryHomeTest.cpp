#include "tests/features/mall/LotteryFixture.h"

#include "features/mall/lottery/vqLotteryLoseScene.h"
#include "features/mall/lottery/vqLotteryWinGoldScene.h"
#include "features/mall/lottery/vqLotteryWinGoodsScene.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/controls/CLCText.h"

namespace {

using lottery_test::Drawn;
using lottery_test::DrawInfo;
using lottery_test::kNow;
using lottery_test::LotteryFixture;
using lottery_test::Tickets;

class LotteryHome : public LotteryFixture {
protected:
    template <class T>
    T* running() {
        cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        return scene ? dynamic_cast<T*>(static_cast<cocos2d::CCObject*>(scene->getUserData())) : nullptr;
    }
};

// The wheel has a sector per prize in a shuffled order, and stops with the won prize's sector on top.
TEST_F(LotteryHome, TheWheelStopsOnTheSectorOfThePrizeTheServerDrew) {
    for (int prizeId : {1, 4, 7}) {
        SCOPED_TRACE(prizeId);
        vqLotteryHomeScene* home = open();
        ASSERT_NE(home, nullptr);
        ASSERT_EQ(7u, home->GetPrizes().size());
        ASSERT_NE(home->GetWheel(), nullptr);
        EXPECT_EQ(51, home->GetWheel()->GetSectorAngle());
        server.on("POST", "/lottery/luckdraw", vqtest::jsonReply(Drawn(prizeId, 90 + prizeId, 1)));
        draw(home);
        EXPECT_FALSE(home->IsDrawEnabled()) << "no second draw while the wheel turns";
        ASSERT_TRUE(rests(home));
        int sector = -1;
        for (size_t i = 0; i < home->GetPrizes().size(); ++i)
            if (home->GetPrizes()[i].prizeid == prizeId)
                sector = static_cast<int>(i);
        EXPECT_EQ(sector, home->GetWheel()->GetTarget());
        ASSERT_TRUE(harness.stepUntil([&] { return running<vqLotteryLoseScene>() != nullptr; }));
        EXPECT_EQ("1", shown("Label_14")) << "the tickets left after the draw";
        cocos2d::CCDirector::sharedDirector()->popToSceneStackLevel(1);
        harness.steps(2);
    }
}

// What a finished draw opens: by the win type, then by the kind of the prize won.
TEST_F(LotteryHome, AFinishedDrawOpensTheScreenOfItsPrize) {
    const struct {
        int prizeId, winType;
        const char* screen;
    } cases[] = {
        {2, 1, "lose"}, {1, 2, "lose"}, {2, 2, "goods"}, {3, 3, "gold"}, {3, 4, "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.prizeId) + "/" + std::to_string(c.winType));
        vqLotteryHomeScene* home = open();
        ASSERT_NE(home, nullptr);
        server.on("POST", "/lottery/luckdraw", vqtest::jsonReply(Drawn(c.prizeId, 77, c.winType)));
        draw(home);
        ASSERT_TRUE(rests(home));
        harness.advance(vqLotteryHomeScene::kResultDelay + 0.5f);
        const std::string opened = running<vqLotteryLoseScene>()       ? "lose"
                                   : running<vqLotteryWinGoodsScene>() ? "goods"
                                   : running<vqLotteryWinGoldScene>()  ? "gold"
                                                                       : "none";
        EXPECT_EQ(c.screen, opened);
        EXPECT_TRUE(home->IsDrawEnabled());
        if (opened == "goods" || opened == "gold") {
            EXPECT_EQ("You won Prize " + std::to_string(c.prizeId) + "!", shown("Label_28"));
        }
        cocos2d::CCDirector::sharedDirector()->popToSceneStackLevel(1);
        harness.steps(2);
    }
}

}  // namespace
