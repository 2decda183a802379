/*
 * Opens the rule page over a running scene with a signed-in user and checks which lines it shows,
 * how they look and where they stand. A rule's title and content are put into the session first,
 * the page is then made for that kind, and its text is laid out over several frames. Tests
 * therefore step the harness until the layout has ended before they read line nodes. The role of
 * the user decides which lines appear, and without a user none do.
 */
#include "features/media/public/vqUserRuleScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/content/CLCScrollView.h"
#include "ui/widgets/controls/CLCFormatText.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqScrollView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The same key is used to store the rule in the session and to open the page, so the two always
// meet.
constexpr int kKind = 9;

TEST(UserRuleRules, ReaderFlagsFollowTheRole) {
    // Flags are bits: role 4 and the higher 12 get 9, which is 8 + 1. Zero and negative roles fall
    // back to 1, the same as role 3.
    const std::pair<int, int> cases[] = {{1, 2}, {2, 4}, {3, 1}, {4, 9}, {12, 9}, {0, 1}, {-3, 1}};
    for (auto [role, flags] : cases)
        EXPECT_EQ(vqUserRuleScene::ReaderFlagsOf(role), flags) << role;
}

class UserRulePage : public vqtest::SignedInScreenFixture {
protected:
    // Pages pushed by a test are popped here, and the step lets the director carry out the change
    // before the fixture goes on.
    void TearDown() override {
        cocos2d::CCDirector::sharedDirector()->popToRootScene();
        harness.step();
    }
    void signInAs(const vqtest::SessionUser& user) {
        // A fatal failure leaves just this helper, so callers wrap signInAs in the same macro to
        // stop the test as well.
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, user));
    }
    // The page of the kind over the running scene, laid out to its end.
    vqUserRuleScene* open(const std::string& content) {
        // The rule has to be in the session before the scene is made for its kind.
        session.rules[kKind] = {"Class rules", content};
        cocos2d::CCScene* scene = vqUserRuleScene::SceneOfKind(kKind);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        auto* page = static_cast<vqUserRuleScene*>(scene->getUserObject());
        harness.step();
        layOut(page);
        return page;
    }
    // Layout runs across frames; the extra step after its end lets the finished positions take
    // effect before they are measured.
    void layOut(vqUserRuleScene* page) {
        EXPECT_TRUE(harness.stepUntil([&] { return !page->IsLayingOut(); }));
        harness.step();
    }
    std::vector<std::string> texts(vqUserRuleScene* page) {
        std::vector<std::string> shown;
        // A line's text still includes its "<...>" header, so headerLength characters are skipped
        // to get what the reader sees.
        for (CLCFormatText* line : page->GetLineNodes())
            shown.push_back(line->text.substr(line->headerLength));
        return shown;
    }
    // World coordinates make nodes under different parents comparable. Y grows upwards, so the top
    // edge is at the full content height.
    float topOf(cocos2d::CCNode* node) {
        return node->convertToWorldSpace(cocos2d::CCPoint(0, node->getContentSize().height)).y;
    }
    float viewTop(vqUserRuleScene* page) {
        vqScrollView* view = page->GetScrollView()->scrollView;
        return view->convertToWorldSpace(cocos2d::CCPoint(0, view->getViewSize().height)).y;
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
};

TEST_F(UserRulePage, AHeaderAloneSetsTheLookOfTheLinesAfterItAndShowsNothing) {
    ASSERT_NO_FATAL_FAILURE(signInAs(vqtest::SessionUser::pupil(3001)));
    // Three lines of content give two nodes: the header has no text of its own, but its size 60
    // and colour carry over to both lines below it.
    vqUserRuleScene* page = open("<fontsize=60;color=200,0,0>\nFirst\nSecond");
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(texts(page), (std::vector<std::string>{"First", "Second"}));
    for (CLCFormatText* line : page->GetLineNodes()) {
        EXPECT_EQ(line->style.fontSize, 60);
        EXPECT_EQ(line->style.colour.r, 200);
    }
    auto* title = dynamic_cast<CLCText*>(named("rule"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetDisplayText(), "Class rules");
    const cocos2d::CCPoint middle = title->convertToWorldSpace(
        cocos2d::CCPoint(title->getContentSize().width / 2, title->getContentSize().height / 2));
    EXPECT_NEAR(middle.x, page->convertToWorldSpace(cocos2d::CCPoint(page->getContentSize().width / 2, 0)).x,
                1)
        << "the title stands in the middle of the page";
}

TEST_F(UserRulePage, LinesForOtherReadersTakeNoRoom) {
    ASSERT_NO_FATAL_FAILURE(signInAs(vqtest::SessionUser::pupil(3001)));
    vqUserRuleScene* plain = open("For everyone");
    ASSERT_NE(plain, nullptr);
    // The height is taken as a number before the scene is popped, since the page may not outlive
    // it.
    const float plainTop = topOf(plain->GetLineNodes().at(0));
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step();
    // Teachers read group 1; a pupil reads group 2.
    vqUserRuleScene* filtered = open("<filter=1>Teachers only\n<filter=-1>For everyone");
    ASSERT_NE(filtered, nullptr);
    ASSERT_EQ(texts(filtered), std::vector<std::string>{"For everyone"});
    // Had the hidden line kept its room, the visible one would stand lower than on the plain page.
    EXPECT_NEAR(topOf(filtered->GetLineNodes().at(0)), plainTop, 0.5f);
}

TEST_F(UserRulePage, ALongTextStartsAtItsFirstLine) {
    ASSERT_NO_FATAL_FAILURE(signInAs(vqtest::SessionUser::teacher(3002)));
    std::string content;
    // Eighty lines are enough to overfill the view, and the line break after the last one adds no
    // empty 81st line.
    for (int i = 1; i <= 80; ++i)
        content += "Rule " + std::to_string(i) + "\n";
    vqUserRuleScene* page = open(content);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetLineNodes().size(), 80u);
    vqScrollView* view = page->GetScrollView()->scrollView;
    EXPECT_GT(view->getContentSize().height, view->getViewSize().height);
    const float firstTop = topOf(page->GetLineNodes().front());
    // The top of the first line may be at most half a unit above the view's top, and the next
    // check keeps it within 200 below, so the page does not open scrolled to its end.
    EXPECT_LE(firstTop, viewTop(page) + 0.5f) << "the first line is inside the view";
    EXPECT_GT(firstTop, viewTop(page) - 200) << "and near its top";
    EXPECT_LT(topOf(page->GetLineNodes().back()), topOf(page->GetLineNodes().front()));
}

TEST_F(UserRulePage, AHugeTextIsCutToItsParagraphLimit) {
    ASSERT_NO_FATAL_FAILURE(signInAs(vqtest::SessionUser::teacher(3002)));
    std::string content;
    // Going 500 past the limit shows that the surplus is dropped while the page still opens.
    for (size_t i = 0; i < vqUserRuleScene::kMaxParagraphs + 500; ++i)
        content += "r\n";
    vqUserRuleScene* page = open(content);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetLineNodes().size(), vqUserRuleScene::kMaxParagraphs);
}

TEST_F(UserRulePage, ANewerRecordRestartsTheLayoutFromItsFirstLine) {
    ASSERT_NO_FATAL_FAILURE(signInAs(vqtest::SessionUser::teacher(3002)));
    session.rules[kKind] = {"Old", "a\nb\nc\nd\ne\nf\ng\nh"};
    cocos2d::CCScene* scene = vqUserRuleScene::SceneOfKind(kKind);
    ASSERT_NE(scene, nullptr);
    harness.director().pushScene(scene);
    auto* page = static_cast<vqUserRuleScene*>(scene->getUserObject());
    // Two steps begin the eight lines without finishing them; the assertion below confirms it, as
    // otherwise the new record would not interrupt anything.
    harness.step();
    harness.step();
    ASSERT_TRUE(page->IsLayingOut());
    // Delivered in the middle of the layout, the new record must discard the lines already made,
    // or old and new ones would be mixed.
    ASSERT_TRUE(session.deliverRule(kKind, "New", "one\ntwo"));
    layOut(page);
    EXPECT_EQ(texts(page), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(dynamic_cast<CLCText*>(named("rule"))->GetDisplayText(), "New");
}

TEST_F(UserRulePage, NobodySignedInSeesNoTextAndReturnCloses) {
    // The app is launched without signing in, and runScene supplies the scene that the page is
    // pushed over.
    ASSERT_NO_FATAL_FAILURE(launch(app, server));
    runScene();
    vqUserRuleScene* page = open("<fontsize=50>\nSome rule\n<url=http://127.0.0.1/x>More");
    ASSERT_NE(page, nullptr);
    // Even "Some rule", which carries no filter, stays hidden, so the missing user is what empties
    // the page.
    EXPECT_TRUE(page->GetLineNodes().empty());
    // Kept for comparing addresses after the tap; the scene itself may be gone by then.
    cocos2d::CCScene* shown = harness.director().getRunningScene();
    tap("Return");
    harness.step();
    EXPECT_NE(harness.director().getRunningScene(), shown);
}

}  // namespace
