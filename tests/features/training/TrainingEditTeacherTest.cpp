#include "features/training/editors/CTrainingEditTeacher.h"
#include "features/training/editors/CTrainingTeacherBaseInfo.h"
#include "features/training/records/CTrainingTeacherInfo.h"

#include "base/vqText.h"
#include "engine/core/CCScene.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/content/CLCEdit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TrainingEditTeacherTest : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(1001),
                                              R"({"MsgStrings":{"mooc_invalidteacherinfo":"invalid"}})"));
        teacher->order = 4;
    }
    void TearDown() override {
        harness.director().popToRootScene();
        harness.steps(2);
    }
    CTrainingEditTeacher* open() {
        changed = 0;
        CTrainingEditTeacher* screen = CTrainingEditTeacher::create(teacher.get(), &changed);
        EXPECT_NE(screen, nullptr);
        shown = CEasyScene::SceneHolding(screen);
        harness.director().pushScene(shown);
        harness.steps(2);
        return screen;
    }
    bool closed() {
        return harness.stepUntil([&] { return harness.director().getRunningScene() != shown; });
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    cocos2d::CCScene* shown = nullptr;
    int changed = 0;
    cocos2d::CCRetained<CTrainingTeacherInfo> teacher{CTrainingTeacherInfo::create()};
};

TEST_F(TrainingEditTeacherTest, ATeacherNeedsANameAndAPortraitBeforeAnythingIsWritten) {
    struct Case {
        const char* name;
        const char* typed;
        bool portrait;
    } const cases[] = {
        {"a name without a portrait", "Ann Lee", false},
        {"a portrait without a name", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.boxes.clear();
        CTrainingEditTeacher* screen = open();
        screen->GetBaseInfo()->GetNameEdit()->SetText(c.typed);
        if (c.portrait)
            screen->GetBaseInfo()->TakePortrait("http://127.0.0.1/ann.png", 96, 96);
        EXPECT_FALSE(screen->Save());
        EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"invalid"});
        EXPECT_EQ(teacher->name, "");
        EXPECT_EQ(teacher->portrait, "");
        EXPECT_EQ(changed, 0);
        harness.director().popToRootScene();
        harness.steps(2);
    }
}

TEST_F(TrainingEditTeacherTest, ANewPortraitKeepsTheTypedNameAndOkWritesTheTeacher) {
    CTrainingEditTeacher* screen = open();
    CTrainingTeacherBaseInfo* head = screen->GetBaseInfo();
    head->GetNameEdit()->SetText("Ann Lee");
    head->GetKeyEdit()->SetText("Ten years of piano");
    head->TakePortrait("http://127.0.0.1/ann.png", 96, 80);
    EXPECT_STREQ(head->GetNameEdit()->GetText(), "Ann Lee");
    EXPECT_EQ(head->GetWorkingCopy()->name, "Ann Lee");
    EXPECT_EQ(teacher->portrait, "") << "nothing reaches the teacher before OK";
    ASSERT_TRUE(screen->Save());
    EXPECT_EQ(teacher->name, "Ann Lee");
    EXPECT_EQ(teacher->keyWords, "Ten years of piano");
    EXPECT_EQ(teacher->portrait, "http://127.0.0.1/ann.png");
    EXPECT_EQ(teacher->portraitWidth, 96);
    EXPECT_EQ(teacher->portraitHeight, 80);
    EXPECT_EQ(teacher->order, 4) << "the teacher keeps his number";
    EXPECT_EQ(teacher->intro, R"({"list":[]})");
    EXPECT_EQ(changed, 1);
    EXPECT_TRUE(closed());
}

TEST_F(TrainingEditTeacherTest, TheNameStopsAtFifteenCharacters) {
    CTrainingEditTeacher* screen = open();
    screen->GetBaseInfo()->GetNameEdit()->SetText("Sixteen letters!");
    EXPECT_EQ(vq_utf8_char_count(screen->GetBaseInfo()->GetNameEdit()->GetText()),
              CTrainingTeacherBaseInfo::kMaxName);
}

TEST_F(TrainingEditTeacherTest, LeavingWithBackChangesNothing) {
    teacher->name = "Ann";
    CTrainingEditTeacher* screen = open();
    screen->GetBaseInfo()->GetNameEdit()->SetText("Bob");
    screen->GetBaseInfo()->TakePortrait("http://127.0.0.1/bob.png", 96, 96);
    screen->OnBackButton(nullptr, 2);
    EXPECT_TRUE(closed());
    EXPECT_EQ(teacher->name, "Ann");
    EXPECT_EQ(teacher->portrait, "");
    EXPECT_EQ(changed, 0);
}

}  // namespace
