#include "features/classtools/CReasonMng.h"

#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/classtools/CLCReasonEditCell.h"
#include "features/classtools/CRedFlowerReasons.h"
#include "runtime/vqGlobalParams.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Cell = CLCReasonEditCell;

class ReasonManager : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(1001).inClass(601)));
        ASSERT_TRUE(CRedFlowerReasons::Store("reasonlist", {"a", "b", "c"}));
        ASSERT_TRUE(CRedFlowerReasons::Store("neg_reasonlist", {"late", "noisy"}));
        below = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    }
    ~ReasonManager() override { server.stop(); }

    // The manager pushed as its opener does, with the count and the update flag.
    CReasonMng* open(int openerCount) {
        count = openerCount;
        SetGlobalParam("redflower_cnt", &count);
        SetGlobalParam("redflower_needupdate", &updated);
        CReasonMng* screen = CReasonMng::create();
        RemoveGlobalParam("redflower_cnt");
        RemoveGlobalParam("redflower_needupdate");
        if (!screen)
            return nullptr;
        cocos2d::CCScene* scene = cocos2d::CCScene::create();
        scene->addChild(screen);
        scene->setUserData(screen);
        harness.director().pushScene(scene);
        harness.steps(2);
        return screen;
    }
    static std::vector<std::string> shown(CReasonMng* screen) {
        std::vector<std::string> texts;
        for (Cell* cell : screen->GetCells())
            texts.push_back(cell->GetReason());
        return texts;
    }
    static void save(CReasonMng* screen) { screen->OnSaveBarEvent(CLCMultiNodeButton::kEventTapped, nullptr, nullptr, nullptr); }

    int count = 1;
    int updated = 0;
    cocos2d::CCScene* below = nullptr;
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
};

TEST_F(ReasonManager, IsNotMadeWithoutTheOpenersCountAndEditsTheListOfItsSign) {
    SetGlobalParam("redflower_needupdate", &updated);
    EXPECT_EQ(CReasonMng::create(), nullptr);
    RemoveGlobalParam("redflower_needupdate");

    CReasonMng* giving = open(3);
    ASSERT_NE(giving, nullptr);
    EXPECT_EQ(shown(giving), (std::vector<std::string>{"a", "b", "c"}));
    harness.director().popScene();
    harness.steps(2);
    CReasonMng* taking = open(0);
    ASSERT_NE(taking, nullptr);
    EXPECT_EQ(taking->GetListKey(), "neg_reasonlist");
    EXPECT_EQ(shown(taking), (std::vector<std::string>{"late", "noisy"}));
}

TEST_F(ReasonManager, RowCommandsReorderAndDeleteWithinBounds) {
    struct Step {
        int row;
        int command;
        std::vector<std::string> after;
    } steps[] = {
        {0, Cell::kMoveUp, {"a", "b", "c"}},    // the first cannot go up
        {2, Cell::kMoveDown, {"a", "b", "c"}},  // the last cannot go down
        {2, Cell::kMoveUp, {"a", "c", "b"}},
        {0, Cell::kMoveDown, {"c", "a", "b"}},
        {1, Cell::kDelete, {"c", "b"}},
        {0, Cell::kDelete, {"b"}},
        {0, Cell::kDelete, {"b"}},  // the last reason stays
    };
    CReasonMng* screen = open(1);
    ASSERT_NE(screen, nullptr);
    for (const Step& step : steps) {
        screen->OnReasonCommand(screen->GetCells()[static_cast<size_t>(step.row)], step.command);
        EXPECT_EQ(shown(screen), step.after) << "row " << step.row << " command " << step.command;
    }
    EXPECT_EQ(CRedFlowerReasons::Read(1), (std::vector<std::string>{"a", "b", "c"})) << "nothing stored yet";
}

TEST_F(ReasonManager, ATapOnARowsIconCarriesOutItsCommand) {
    CReasonMng* screen = open(1);
    ASSERT_NE(screen, nullptr);
    Cell* last = screen->GetCells()[2];
    cocos2d::CCNode* up = nullptr;
    for (unsigned i = 0; last->contentNode && i < last->contentNode->getChildrenCount(); ++i) {
        auto* node = static_cast<cocos2d::CCNode*>(last->contentNode->getChildren()->objectAtIndex(i));
        if (node->getUserData() == reinterpret_cast<void*>(Cell::kMoveUp))
            up = node;
    }
    ASSERT_NE(up, nullptr);
    tap(up);
    EXPECT_EQ(shown(screen), (std::vector<std::string>{"a", "c", "b"}));
}

TEST_F(ReasonManager, SavingNeedsEveryRowFilledAndReplacesTheList) {
    CReasonMng* screen = open(1);
    ASSERT_NE(screen, nullptr);
    screen->OnAddReason(CLCMultiNodeButton::kEventTapped, nullptr, nullptr, nullptr);
    ASSERT_EQ(screen->GetCells().size(), 4u);
    save(screen);
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "@rf_reasonmng_empty");
    EXPECT_EQ(CRedFlowerReasons::Read(1), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(updated, 0);

    screen->GetCells()[3]->GetEditor()->SetPlainText("Helpful");
    screen->OnReasonCommand(screen->GetCells()[0], Cell::kDelete);
    save(screen);
    EXPECT_EQ(CRedFlowerReasons::Read(1), (std::vector<std::string>{"b", "c", "Helpful"}));
    EXPECT_EQ(updated, 1);
    harness.steps(2);
    EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getRunningScene(), below) << "a saved list closes the screen";
}

TEST_F(ReasonManager, AFailedWriteIsSaidAndTheRowsStay) {
    CReasonMng* screen = open(1);
    ASSERT_NE(screen, nullptr);
    screen->OnReasonCommand(screen->GetCells()[0], Cell::kDelete);
    // A folder where the settings file goes: the document cannot be written.
    std::filesystem::remove(settingsFile());
    std::filesystem::create_directories(settingsFile() / "blocked");
    save(screen);
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "@rf_reasonmng_savefail");
    EXPECT_EQ(updated, 0);
    harness.steps(2);
    EXPECT_NE(cocos2d::CCDirector::sharedDirector()->getRunningScene(), below);
    EXPECT_EQ(shown(screen), (std::vector<std::string>{"b", "c"}));
}

TEST_F(ReasonManager, BackDiscardsTheEdits) {
    CReasonMng* screen = open(1);
    ASSERT_NE(screen, nullptr);
    screen->OnReasonCommand(screen->GetCells()[0], Cell::kDelete);
    screen->keyBackClicked();
    harness.steps(2);
    EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getRunningScene(), below);
    EXPECT_EQ(CRedFlowerReasons::Read(1), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(updated, 0);
}

}  // namespace
