/*
 * Tests the survey options screen, where a signature and a prize of coins times count are edited
 * against the user's coin balance. The screen works on its own values: it reads the survey when it
 * opens and writes to it when the user confirms, while the back key leaves the survey as it was.
 * The fixture passes the survey in as a global parameter and keeps it between openings, so a test
 * can open the screen again and see what was saved.
 */
#include "features/surveys/NewResearchInfoExScene.h"

#include "features/surveys/NewResearchInfo.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "tests/features/surveys/SurveyFixture.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace surveytest;

TEST(SurveyPrizeAmounts, ShowPlainOrInTensOfThousandsWithTheirDigitsInPlace) {
    struct Case {
        int amount;
        const char* text;
    } cases[] = {
        {9999, "9999"},       {10000, "1W"},       {12345, "1.234W"}, {10050, "1.005W"}, {123456, "12.34W"},
        {1005000, "100.50W"}, {20000000, "2000W"}, {-50, "-50"},      {0, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NewResearchInfoExScene::AmountText(c.amount), c.text) << c.amount;
}

class SurveyOptions : public SurveyFixture {
protected:
    void SetUp() override {
        SurveyFixture::SetUp();
        startAsTeacher();
        // This balance bounds coins times count in the tests below.
        session.balances[NewResearchInfoExScene::kGoldCoins] = 100;
        survey = new NewResearchInfo();
    }
    void TearDown() override {
        survey->release();
        SurveyFixture::TearDown();
    }
    NewResearchInfoExScene* open() {
        SetGlobalParam("NewResearchInfo", survey);
        cocos2d::CCScene* scene = NewResearchInfoExScene::scene();
        RemoveGlobalParam("NewResearchInfo");
        return push<NewResearchInfoExScene>(scene);
    }
    bool closed(NewResearchInfoExScene* screen) {
        // A pushed scene carries its screen as user object, so another object there means the
        // screen has gone.
        return harness.director().getRunningScene()->getUserObject() != screen;
    }
    NewResearchInfo* survey = nullptr;
};

TEST_F(SurveyOptions, StepsAndTypedAmountsStayWithinTheBalance) {
    NewResearchInfoExScene* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(std::string(screen->GetSignatureEdit()->GetText()), "Mr Li") << "the user's name by default";
    screen->SetPrizeOn(true);
    screen->TypeAmount(NewResearchInfoExScene::kCoins, "10");
    // Two steps more than the balance can pay for, so the last ones must have no effect.
    for (int i = 0; i < 12; ++i)
        screen->Step(NewResearchInfoExScene::kCount, 1);
    EXPECT_EQ(screen->GetCount(), 10) << "100 coins pay ten prizes of 10";
    // 11 coins times 10 prizes would cost 110 of the 100 coins, so the step is refused. Typing a
    // count of 11 below fails on the same sum.
    screen->Step(NewResearchInfoExScene::kCoins, 1);
    EXPECT_EQ(screen->GetCoins(), 10);
    screen->TypeAmount(NewResearchInfoExScene::kCount, "11");
    EXPECT_EQ(screen->GetCount(), 10);
    EXPECT_EQ(std::string(screen->GetAmountEdit(NewResearchInfoExScene::kCount)->GetText()), "10")
        << "a refused amount shows the old one";
    screen->TypeAmount(NewResearchInfoExScene::kCoins, "-3");
    EXPECT_EQ(screen->GetCoins(), 10);
    // Nine prizes of 10 cost 90, which leaves the 10 coins shown as remainder.
    screen->Step(NewResearchInfoExScene::kCount, -1);
    EXPECT_EQ(screen->GetRemainderText(), "Left after paying: 10 coins");
    EXPECT_EQ(screen->GetCostText(), "90 coins");
}

// Each refused row breaks one rule and is otherwise valid, so its message can be tied to that
// rule. The platform's name is refused as signature unless the user holds power 11.
TEST_F(SurveyOptions, ConfirmingChecksSignatureAndPrizeThenWritesBack) {
    struct Case {
        const char* name;
        std::string signature;
        int coins;
        int count;
        bool lobbyPower;
        const char* message;  // null: confirmed
    } cases[] = {
        {"no signature", "", 1, 1, false, "@research_no"},
        {"the platform's name", GetRscString("@appchinesename", ""), 1, 1, false, "@research_nouse_vqzo"},
        {"a prize of nothing", "Mr Li", 0, 5, false, "@research_prize_no"},
        {"the platform's name with rights", GetRscString("@appchinesename", ""), 2, 3, true, nullptr},
        {"a sound prize", "Class 2", 2, 3, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The presence of the entry grants the right; its value stays empty.
        if (c.lobbyPower)
            session.powers[11] = {};
        else
            session.powers.erase(11);
        NewResearchInfoExScene* screen = open();
        screen->SetPrizeOn(true);
        screen->TypeAmount(NewResearchInfoExScene::kCoins, std::to_string(c.coins));
        screen->TypeAmount(NewResearchInfoExScene::kCount, std::to_string(c.count));
        screen->GetSignatureEdit()->SetPlainText(c.signature);
        // The boxes of earlier rows stay in the list, so the new one is counted from here.
        const size_t shown = dialogs.boxes.size();
        EXPECT_EQ(screen->Confirm(), c.message == nullptr);
        harness.step();
        if (c.message) {
            ASSERT_EQ(dialogs.boxes.size(), shown + 1);
            EXPECT_EQ(dialogs.boxTexts().back(), c.message);
            EXPECT_FALSE(survey->hasPrize);
            // A refused screen stays open and has to be removed by hand before the next row.
            harness.director().popScene();
            harness.step();
            continue;
        }
        EXPECT_TRUE(closed(screen));
        EXPECT_TRUE(survey->hasPrize);
        EXPECT_EQ(survey->prizeCoin, c.coins);
        EXPECT_EQ(survey->prizeTotal, c.count);
        EXPECT_EQ(survey->creatorName, c.signature);
        // The rows share one survey, so a saved prize must not carry over into the next opening.
        survey->hasPrize = false;
    }
}

TEST_F(SurveyOptions, LeavingDropsTheValuesAndAPrizeTurnedOffIsSavedAsNothing) {
    survey->hasPrize = true;
    survey->prizeCoin = 4;
    survey->prizeTotal = 5;
    NewResearchInfoExScene* screen = open();
    // Raises the count from 5 to 6, which the balance allows at 4 coins each. The survey must
    // still say 5 after the back key.
    screen->Step(NewResearchInfoExScene::kCount, 1);
    screen->keyBackClicked();
    harness.step();
    EXPECT_EQ(survey->prizeTotal, 5);
    screen = open();
    EXPECT_TRUE(screen->IsPrizeOn());
    EXPECT_EQ(std::string(screen->GetAmountEdit(NewResearchInfoExScene::kCoins)->GetText()), "4");
    // Confirming with the prize off clears coins and count as well, so the 4 and 5 do not remain
    // in the survey.
    screen->SetPrizeOn(false);
    click(CLCBase::AsControl(named("Button_72", screen)));
    EXPECT_TRUE(closed(screen));
    EXPECT_FALSE(survey->hasPrize);
    EXPECT_EQ(survey->prizeCoin, 0);
    EXPECT_EQ(survey->prizeTotal, 0);
}

}  // namespace
