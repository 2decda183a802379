/*
 * Checks the guide pages laid over the homework editor: which kind of homework brings up which
 * page, that a page shows once, and how it is closed. Whether a page was seen is kept as a marker
 * in the user settings, so a test clears the markers before it expects a page. The page itself is
 * found through the scene on top of the director's stack.
 */
#include "features/homework/editor/vqHWGuideScene.h"

#include "tests/features/homework/editor/EditorFixture.h"
#include "ui/widgets/controls/CLCButton.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using hweditor::EditorFixture;

class Guide : public EditorFixture {
protected:
    static std::string marker(int index) { return "hwnotice_guide_" + std::to_string(index); }
    static void forgetGuides() {
        for (int index = 0; index < vqHWGuideScene::kPages; ++index)
            vqApp::GetUserSettings()->remove(marker(index).c_str(), true);
    }
    // Null stands both for an empty stack and for a top scene that is no guide, which is how the
    // tests tell that no page came up.
    static vqHWGuideScene* shownGuide() {
        cocos2d::CCScene* top = cocos2d::CCDirector::sharedDirector()->getSceneStackTopScene();
        return top ? dynamic_cast<vqHWGuideScene*>(static_cast<cocos2d::CCObject*>(top->getUserObject()))
                   : nullptr;
    }
    void closeEverything() {
        // The stack shrinks with each pop, while the change of scene waits for the next frame,
        // hence the steps after the loop.
        while (cocos2d::CCDirector::sharedDirector()->getSceneStackCount() > 1)
            cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
};

TEST_F(Guide, EachKindShowsItsPageOnceAndTheSeenMarkerIsSaved) {
    struct Case {
        int kind;
        int index;  // -1: no guide
    } cases[] = {
        {vqHomework::kNotice, 0},    {vqHomework::kRecord, 1},     {vqHomework::kOnline, 2},
        {vqHomework::kFlipClass, 3}, {vqHomework::kMultiMedia, 4}, {vqHomework::kWeike, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Cleared for every kind, so that a marker saved earlier cannot hide the page under test.
        forgetGuides();
        ASSERT_NE(open(c.kind), nullptr);
        vqHWGuideScene* guide = shownGuide();
        if (c.index < 0) {
            EXPECT_EQ(guide, nullptr);
            closeEverything();
            continue;
        }
        ASSERT_NE(guide, nullptr);
        EXPECT_TRUE(cocos2d::CCDirector::sharedDirector()->getSceneStackTopScene()->isTransparent())
            << "the editor went dark under the guide's shade";
        EXPECT_TRUE(vqApp::GetUserSettings()->getBool(marker(c.index).c_str(), false));
        closeEverything();
        ASSERT_NE(open(c.kind), nullptr);
        EXPECT_EQ(shownGuide(), nullptr) << "the second opening shows no guide";
        closeEverything();
    }
}

TEST_F(Guide, RemovingTheMarkerShowsThePageAgainAndItsButtonClosesIt) {
    forgetGuides();
    ASSERT_TRUE(vqHWGuideScene::offer(3));
    ASSERT_NE(shownGuide(), nullptr);
    closeEverything();
    // True although nothing is shown: the result says that the index names a page, not that the
    // page came up. shownGuide tells the two apart.
    EXPECT_TRUE(vqHWGuideScene::offer(3));
    EXPECT_EQ(shownGuide(), nullptr);
    vqApp::GetUserSettings()->remove(marker(3).c_str(), true);
    ASSERT_TRUE(vqHWGuideScene::offer(3));
    vqHWGuideScene* guide = shownGuide();
    ASSERT_NE(guide, nullptr);
    harness.steps(2);
    auto* button = dynamic_cast<CLCButton*>(guide->FindControl("Button_119_0"));
    ASSERT_NE(button, nullptr);
    // The tap needs a world position, so the button's centre, half its width and height, is
    // converted from its own coordinates.
    harness.tap(button->convertToWorldSpace(
        cocos2d::CCPoint(button->getContentSize().width / 2, button->getContentSize().height / 2)));
    harness.steps(2);
    EXPECT_EQ(shownGuide(), nullptr);
}

TEST_F(Guide, TheBackKeyClosesThePageAsItsButtonDoes) {
    forgetGuides();
    ASSERT_TRUE(vqHWGuideScene::offer(1));
    ASSERT_NE(shownGuide(), nullptr);
    harness.steps(2);
    harness.backKey();
    harness.steps(2);
    EXPECT_EQ(shownGuide(), nullptr);
}

TEST_F(Guide, AnIndexOutsideThePagesIsRefused) {
    // The pages run from 0 to 4, so 5 and -1 are the nearest values outside.
    EXPECT_FALSE(vqHWGuideScene::offer(5));
    EXPECT_FALSE(vqHWGuideScene::offer(-1));
}

}  // namespace
