/*
 * Opens the word selection screen over a root scene and checks what its select-all, OK and Back
 * buttons do to the selection. The screen finds its data through two global parameters: the full
 * word list and the selected list, which hold the same word objects in separate arrays. OK writes
 * into the selected array itself, so the tests read the result from the fixture's own pointer
 * after the screen has closed.
 */
#include "features/classroom/dictation/CDictationSelectWords.h"
#include "features/classroom/dictation/CDictationWord.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/vqGlobalParams.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"

#include "tests/features/classroom/BarTaps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cocos2d::CCArray;
using cocos2d::CCDirector;
using cocos2d::CCScene;

class DictationSelectWordsTest : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(launch(app, "{}"));
        signIn(app, vqtest::SessionUser::teacher(1001));
        runScene();
        words = CCArray::create();
        // The arrays come from create calls that leave the caller no reference of its own, so the
        // fixture retains both to keep them through the frames a test runs. TearDown releases
        // them.
        words->retain();
        for (int i = 0; i < 10; ++i)
            words->addObject(CDictationWord::create("w" + std::to_string(i), "", 1));
        selected = CCArray::createWithArray(words);
        selected->retain();
        SetGlobalParam("Dictation_Info", words);
        SetGlobalParam("WordsListAll", selected);
    }
    void TearDown() override {
        // The screen is popped and a frame run before the parameters are removed and the arrays
        // released, so an open screen does not lose its lists.
        CCDirector::sharedDirector()->popToRootScene();
        harness.step();
        RemoveGlobalParam("Dictation_Info");
        RemoveGlobalParam("WordsListAll");
        words->release();
        selected->release();
    }
    // Gives null when the scene cannot be made. Otherwise it pushes the scene, runs a frame so the
    // push takes effect, and takes the screen from the scene's user data.
    CDictationSelectWords* Open() {
        CCScene* scene = CDictationSelectWords::scene();
        if (!scene)
            return nullptr;
        CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        return static_cast<CDictationSelectWords*>(scene->getUserData());
    }
    void Tap(CDictationSelectWords* screen, int value) {
        if (TapBarItem(screen, screen->GetBar(), &CDictationSelectWords::OnBarTap, value))
            harness.step();
    }
    std::vector<std::string> Selection() const {
        std::vector<std::string> texts;
        for (unsigned i = 0; i < selected->count(); ++i)
            texts.push_back(static_cast<CDictationWord*>(selected->objectAtIndex(i))->words);
        return texts;
    }
    int Checked(CDictationSelectWords* screen) const {
        int count = 0;
        for (int i = 0; i < screen->GetSwitches()->GetItemCount(); ++i)
            count += screen->GetSwitches()->GetItem(i)->selected;
        return count;
    }

    vqtest::TestAppBase app;
    CCArray* words = nullptr;
    CCArray* selected = nullptr;
};

TEST_F(DictationSelectWordsTest, SelectAllWithEveryWordCheckedClearsThemAll) {
    CDictationSelectWords* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->AllSelected()) << "the clear-all icon";
    EXPECT_EQ(Checked(screen), 10);
    // All ten words start selected, so select-all works as clear-all here.
    Tap(screen, CDictationSelectWords::kSelectAll);
    EXPECT_FALSE(screen->AllSelected());
    EXPECT_EQ(Checked(screen), 0);
    Tap(screen, CDictationSelectWords::kOk);
    EXPECT_EQ(CCDirector::sharedDirector()->getRunningScene(), screen->getParent())
        << "OK with nothing checked stays";
    EXPECT_EQ(selected->count(), 10u);
}

TEST_F(DictationSelectWordsTest, OkKeepsTheCheckedWordsInTheResourcesOrderAndBackKeepsTheOldOnes) {
    struct Case {
        int button;
        std::vector<std::string> selection;
    };
    const Case cases[] = {
        {CDictationSelectWords::kOk, {"w2", "w5", "w7"}},
        {CDictationSelectWords::kBack, {"w0", "w1", "w2", "w3", "w4", "w5", "w6", "w7", "w8", "w9"}}};
    for (const Case& c : cases) {
        // The OK case cuts the shared array to three words, so it is filled with all ten again
        // before each case.
        selected->removeAllObjects();
        selected->addObjectsFromArray(words);
        CDictationSelectWords* screen = Open();
        ASSERT_NE(screen, nullptr);
        // Clears every check first, so only the three set below remain. They are set as 7, 2, 5
        // and must come back as w2, w5, w7, which shows that the order of checking does not
        // matter.
        Tap(screen, CDictationSelectWords::kSelectAll);
        for (int i : {7, 2, 5})
            screen->GetSwitches()->SetItemSelected(i, true);
        CCScene* below = CCDirector::sharedDirector()->getSceneStackLevelScene(0);
        Tap(screen, c.button);
        EXPECT_TRUE(
            harness.stepUntil([&] { return CCDirector::sharedDirector()->getRunningScene() == below; }));
        EXPECT_EQ(Selection(), c.selection) << c.button;
    }
}

TEST_F(DictationSelectWordsTest, WithoutTheWordsOrTheSelectionNothingOpens) {
    RemoveGlobalParam("WordsListAll");
    EXPECT_EQ(CDictationSelectWords::scene(), nullptr);
    // Puts the selection back so that the word list is the one thing absent in the second check.
    SetGlobalParam("WordsListAll", selected);
    RemoveGlobalParam("Dictation_Info");
    EXPECT_EQ(CDictationSelectWords::scene(), nullptr);
}

}  // namespace
