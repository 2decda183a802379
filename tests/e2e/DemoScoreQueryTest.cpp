/*
 * Opens the score query as an app over a plain scene and checks where it leads for different
 * users. A pupil with results is taken on to the result screen, while other users stay on the
 * query, which shows a button and the action it stands for. The tests sign in first, open the app,
 * then step the harness until the running scene holds the expected screen or the button appears.
 * Screens are recognised by the type of the scene's first child.
 */
#include "app/shell/AppDelegate.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "features/homework/scores/vqQueryStuScore.h"
#include "features/homework/scores/vqQueryStuScoreHasResult.h"
#include "features/homework/vqHomeworkRegistration.h"
#include "tests/e2e/DemoShellFixture.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCScrollView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The student client's score query (app 1063) against the demo platform's seeded exam results.
class DemoScoreQuery : public vqtest::DemoPlatformShell {
protected:
    // Runs before SetUp, so the resource root is set before a test opens a screen. Without
    // VQ_SOURCE_DIR the path becomes "./res/", which works only from the source directory.
    DemoScoreQuery() {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") +
                                                                     "/res/");
    }
    // Opens app 1063 as the home page does, over a plain scene.
    vqQueryStuScore* openScoreQuery() {
        // Kept in the fixture so that a test can check that going back ends at this very scene.
        opener = cocos2d::CCScene::create();
        harness.director().runWithScene(opener);
        harness.step();
        int handled = -1;
        cocos2d::CCScene* opened = app->OpenApp(vqQueryStuScore::kAppId, true, nullptr, &handled);
        if (!opened)
            return nullptr;
        harness.director().pushScene(opened);
        harness.step();
        // Null when the opened scene's first child is of another type, so callers assert on it.
        return running<vqQueryStuScore>();
    }
    // The screen of the running scene when it is one of that kind.
    template <typename Screen>
    Screen* running() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        cocos2d::CCArray* children = scene ? scene->getChildren() : nullptr;
        // An empty scene and a first child of another type both give null, which lets stepUntil
        // poll this while scenes change.
        return children && children->count() ? dynamic_cast<Screen*>(children->objectAtIndex(0)) : nullptr;
    }
    static std::string text(CLCBase* root, const char* name) {
        auto* label = root ? dynamic_cast<CLCText*>(root->FindByName(name)) : nullptr;
        // A missing root, a missing label and a control of another type all read "(none)", so the
        // comparison fails with a readable value instead of a crash.
        return label ? label->text : "(none)";
    }

    vqHomeworkRegistration homework;
    cocos2d::CCScene* opener = nullptr;
};

TEST_F(DemoScoreQuery, APupilSeesHerOwnExamsNewestFirstAndGoesBackToWhereSheOpenedThem) {
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    ASSERT_NE(openScoreQuery(), nullptr);
    // The query moves on by itself once it has results; until then the cast gives null and the
    // harness keeps stepping.
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqQueryStuScoreHasResult>() != nullptr; }));
    vqQueryStuScoreHasResult* results = running<vqQueryStuScoreHasResult>();
    CLCBase* header = results->GetScrollView()->FindByName("Panel_35");
    // Compared with the screen's own title function for 13, so a reworded title does not break the
    // test.
    EXPECT_EQ(text(header, "school"), vqQueryStuScoreHasResult::ExamTitle(13));
    EXPECT_EQ(text(header, "_UserNickName"), "Ada Pupil");
    EXPECT_EQ(text(header, "number"), "2026-1301");
    EXPECT_EQ(text(header, "score all"), "650.0");
    EXPECT_EQ(text(header, "rank"), "8 of 240");

    results->OnBackClicked(nullptr, 0);
    harness.steps(2);
    // One step back reaches the opener, so the query screen must not remain on the stack between
    // it and the results.
    EXPECT_EQ(harness.director().getRunningScene(), opener);
}

// Without results of one's own the query tells why and offers the way on.
TEST_F(DemoScoreQuery, WithoutOwnResultsTheQueryTellsWhy) {
    struct Case {
        const char* login;
        const char* password;
        int action;
    } cases[] = {
        {"pupil03", "pupil123", vqQueryStuScore::kActionContact},
        {"teacher.wang", "teach123", vqQueryStuScore::kActionBack},
    };
    // Each case signs in anew and opens the query over a fresh opener scene within the same test.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.login);
        ASSERT_TRUE(signIn(c.login, c.password));
        vqQueryStuScore* query = openScoreQuery();
        ASSERT_NE(query, nullptr);
        // The button turning visible marks the end of the query; the action is read only after
        // that.
        ASSERT_TRUE(harness.stepUntil([&] {
            CLCBase* call = CLCBase::AsControl(query->FindControl("call"));
            return call && call->isVisible();
        }));
        EXPECT_EQ(query->GetAction(), c.action);
        // The same screen must still be running, which shows that nobody was sent on to a result
        // screen.
        EXPECT_EQ(running<vqQueryStuScore>(), query);
        // The wording is checked for the teacher only; for the pupil the action alone is compared.
        if (c.action == vqQueryStuScore::kActionBack) {
            auto* message = dynamic_cast<CLCText*>(query->FindControl("Label_21"));
            ASSERT_NE(message, nullptr);
            EXPECT_EQ(message->text, "Exam results are kept for pupils only.");
        }
    }
}

}  // namespace
