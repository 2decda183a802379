#include "features/training/editors/CTrainingEditIntro.h"
#include "features/training/records/CTrainingInfo.h"

#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/scene/CMultiContentEdit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kOld = R"({"list":[{"type":10,"text":"Old words"}]})";

class TrainingEditIntroTest : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(1001),
                                              R"({"MsgStrings":{"msg_cmn_empty":"empty"}})"));
    }
    void TearDown() override {
        harness.director().popToRootScene();
        harness.steps(2);
    }
    CTrainingEditIntro* open() {
        CTrainingEditIntro* screen = CTrainingEditIntro::create(record.get());
        EXPECT_NE(screen, nullptr);
        shown = CEasyScene::SceneHolding(screen);
        harness.director().pushScene(shown);
        harness.steps(2);
        return screen;
    }
    static void write(CTrainingEditIntro* screen, const char* text) {
        vqJson item;
        item.setInt("type", 10);
        item.setString("text", text);
        ASSERT_TRUE(screen->GetContent()->AddItemFromJson(nullptr, &item, true));
    }
    bool closed() {
        return harness.stepUntil([&] { return harness.director().getRunningScene() != shown; });
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    cocos2d::CCScene* shown = nullptr;
    cocos2d::CCRetained<CTrainingInfo> record{CTrainingInfo::create()};
};

TEST_F(TrainingEditIntroTest, AnEmptyIntroductionCannotBeConfirmedAndAWrittenOneReplacesTheOld) {
    CTrainingEditIntro* screen = open();
    EXPECT_FALSE(screen->Save());
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"empty"});
    EXPECT_EQ(record->intro, "");
    ASSERT_NO_FATAL_FAILURE(write(screen, "Small classes near the park."));
    ASSERT_TRUE(screen->Save());
    EXPECT_NE(record->intro.find("Small classes near the park."), std::string::npos) << record->intro;
    EXPECT_TRUE(closed());
}

TEST_F(TrainingEditIntroTest, TheOldIntroductionOpensAndLeavingWithBackKeepsIt) {
    record->intro = kOld;
    CTrainingEditIntro* screen = open();
    EXPECT_FALSE(screen->GetContent()->IsEmpty()) << "the old words are shown";
    ASSERT_NO_FATAL_FAILURE(write(screen, "New words"));
    screen->OnBackButton(nullptr, 2);
    EXPECT_TRUE(closed());
    EXPECT_EQ(record->intro, kOld);
}

}  // namespace
