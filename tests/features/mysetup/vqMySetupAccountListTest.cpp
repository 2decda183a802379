#include "features/mysetup/home/vqMySetupAccountList.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "engine/core/CCUserDefault.h"
#include "features/mysetup/home/vqMySetupHomeScene.h"
#include "runtime/CURI.h"
#include "runtime/vqGlobalParams.h"
#include "tests/features/mysetup/MySetupPageFixture.h"
#include "ui/layers/LCSlideLayer.h"
#include "ui/widgets/base/CLCBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kMe = 42;

// The saved accounts of this computer and the settings home's list of them.
class MySetupAccountList : public vqtest::MySetupPageFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::pupil(kMe, "Pip")));
        CUserLoginInfo* user = vqApp::GetLoginUserInfo();
        ASSERT_NE(user, nullptr);
        user->m_strLoginName = me;
    }
    void TearDown() override {
        for (int slot = 0; slot < vqMySetupAccountList::kSlots; ++slot)
            save(slot, "", "");
        RemoveGlobalParam("exchange_user");
    }
    static void save(int slot, const std::string& login, const std::string& nick) {
        cocos2d::CCUserDefault* store = cocos2d::CCUserDefault::sharedUserDefault();
        store->setStringForKey(("UserName" + std::to_string(slot)).c_str(), login);
        store->setStringForKey(("NickName" + std::to_string(slot)).c_str(), nick);
    }
    std::string upper(std::string text) {
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
        return text;
    }
    vqMySetupHomeScene* openHome() {
        CURI uri("vqstudent://app");
        EXPECT_NO_FATAL_FAILURE(push(vqMySetupHomeScene::scene(&uri)));
        cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        return dynamic_cast<vqMySetupHomeScene*>(static_cast<cocos2d::CCNode*>(scene->getChildren()->objectAtIndex(0)));
    }
    // The choices of the list's rows from the top.
    static std::vector<int> rowChoices(LCSlideLayer* layer) {
        std::vector<std::pair<float, int>> rows;
        collect(layer, rows);
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<int> choices;
        for (const auto& row : rows)
            choices.push_back(row.second);
        return choices;
    }
    static void collect(cocos2d::CCNode* node, std::vector<std::pair<float, int>>& rows) {
        cocos2d::CCArray* children = node->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i) {
            auto* child = static_cast<cocos2d::CCNode*>(children->objectAtIndex(i));
            CLCBase* control = CLCBase::AsControl(child);
            if (control && control->name == "Button_qiehuan")
                rows.emplace_back(control->getPosition().y,
                                  static_cast<int>(reinterpret_cast<intptr_t>(control->event.GetUserData())));
            else
                collect(child, rows);
        }
    }
    CLCBase* rowOf(LCSlideLayer* layer, int choice) {
        std::vector<CLCBase*> found;
        find(layer, choice, found);
        return found.empty() ? nullptr : found[0];
    }
    static void find(cocos2d::CCNode* node, int choice, std::vector<CLCBase*>& found) {
        cocos2d::CCArray* children = node->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i) {
            auto* child = static_cast<cocos2d::CCNode*>(children->objectAtIndex(i));
            CLCBase* control = CLCBase::AsControl(child);
            if (control && control->name == "Button_qiehuan" &&
                reinterpret_cast<intptr_t>(control->event.GetUserData()) == choice)
                found.push_back(control);
            find(child, choice, found);
        }
    }

    std::string me = "pip";
};

// The signed-in account is left out even when saved with another case; empty slots count for nothing.
TEST_F(MySetupAccountList, OnlyTheOtherSavedAccountsAreListed) {
    save(0, "ann", "Ann");
    save(2, upper(me), "Me");
    save(3, "bob", "Bob");
    EXPECT_EQ((std::vector<int>{0, 3}), vqMySetupAccountList::OtherAccountSlots(me));
    save(0, "", "");
    save(3, "", "");
    EXPECT_TRUE(vqMySetupAccountList::OtherAccountSlots(me).empty());
}

// Two accounts in slots 0 and 3 give rows 1 and 4 above the sign-out row; a second tap slides it out.
TEST_F(MySetupAccountList, TheSwitchButtonOpensTheListAndASecondTapClosesIt) {
    save(0, "ann", "Ann");
    save(3, "bob", "Bob");
    vqMySetupHomeScene* home = openHome();
    ASSERT_NE(home, nullptr);
    ASSERT_NE(home->GetAccountList(), nullptr);
    click(CLCBase::AsControl(named("Button_6")));
    LCSlideLayer* layer = home->GetAccountList()->GetLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ((std::vector<int>{1, 4, 0}), rowChoices(layer));
    harness.steps(40);
    click(CLCBase::AsControl(named("Button_6")));
    EXPECT_TRUE(harness.stepUntil([&] { return home->GetAccountList()->GetLayer() == nullptr; }));
}

// A row signs out with its account chosen for the login page; the sign-out row chooses none.
class MySetupAccountRow : public MySetupAccountList, public ::testing::WithParamInterface<std::pair<int, intptr_t>> {};

TEST_P(MySetupAccountRow, SignsOutWithItsAccountChosen) {
    const auto [choice, param] = GetParam();
    SetGlobalParam("exchange_user", GlobalParamInt(9));
    save(3, "bob", "Bob");
    vqMySetupHomeScene* home = openHome();
    ASSERT_NE(home, nullptr);
    click(CLCBase::AsControl(named("Button_6")));
    ASSERT_NE(home->GetAccountList()->GetLayer(), nullptr);
    CLCBase* row = rowOf(home->GetAccountList()->GetLayer(), choice);
    ASSERT_NE(row, nullptr);
    click(row);
    EXPECT_EQ(param, reinterpret_cast<intptr_t>(GetGlobalParam("exchange_user")));
    EXPECT_EQ(nullptr, vqApp::GetLoginUserInfo()) << "signed out";
}

INSTANTIATE_TEST_SUITE_P(Rows, MySetupAccountRow,
                         ::testing::Values(std::pair<int, intptr_t>{4, 4}, std::pair<int, intptr_t>{0, 0}));

}  // namespace
