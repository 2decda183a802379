/*
 * Drives the question screen through its own handlers, in an app signed in as a teacher. A test
 * fills the shared question array, then open() publishes that array and an index as global
 * parameters, lets Push() build the screen and takes the parameters away again. The screen is read
 * back from the running scene, so the tests judge what the director shows and not merely what was
 * created. They cover stepping between questions, the answer row and the explanation link.
 */
#include "features/teaching_resources/older/CRscClassShow.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/teaching_resources/show/CNewTestItemInfo.h"
#include "runtime/vqGlobalParams.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "runtime/vqEventIds.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCClickList.h"
#include "ui/widgets/controls/CLCTitle.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kTexts = R"({"RscStrings":{"hw_item_title":"Question "}})";
constexpr const char* kContent = R"({"list":[{"type":1,"text":"How many sides has a square?"}]})";
constexpr const char* kExplanation = R"({"list":[{"type":1,"text":"Count them."}]})";

class ClassDisplay : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(7001), kTexts));
        questions = cocos2d::CCArray::create();
        // create() returns an autoreleased array, which could be gone after a frame; this
        // reference keeps it alive across the harness steps until TearDown releases it.
        questions->retain();
    }
    void TearDown() override {
        questions->release();
        RemoveGlobalParam("RscProblemList");
        RemoveGlobalParam("RscProblemCurNo");
    }
    // The array holds the reference that keeps the new item alive, so callers need not release the
    // returned pointer.
    CNewTestItemInfo* addQuestion(int type, const std::string& answer, const char* explanation = "") {
        CNewTestItemInfo* item = CNewTestItemInfo::create();
        item->item_type = type;
        item->item_context = kContent;
        item->correct_answer = answer;
        item->explain = explanation;
        questions->addObject(item);
        return item;
    }
    // The screen of the question at index pushed over a plain scene; null when it is not made.
    CRscClassShow* open(int index) {
        SetGlobalParam("RscProblemList", questions);
        SetGlobalParam("RscProblemCurNo", GlobalParamInt(index));
        const bool pushed = CRscClassShow::Push();
        // The screen has to read both parameters while Push() runs, since they are gone before its
        // first frame.
        RemoveGlobalParam("RscProblemList");
        RemoveGlobalParam("RscProblemCurNo");
        // The director changes scenes between frames, so without this step shown() would still
        // look at the previous scene.
        harness.step();
        return pushed ? shown() : nullptr;
    }
    // Looks only at the first child of the running scene; an empty scene, or a first child of
    // another type, gives null.
    static CRscClassShow* shown() {
        cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        return scene && scene->getChildrenCount() > 0
                   ? dynamic_cast<CRscClassShow*>(scene->getChildren()->objectAtIndex(0))
                   : nullptr;
    }
    static int rows(CRscClassShow* screen) {
        return static_cast<int>(screen->GetList()->listView->GetCellCount());
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    vqtest::RecordingPlatform platform;
    // Declared after platform, so it is destroyed first and the registration does not outlive the
    // object it refers to.
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
    cocos2d::CCArray* questions = nullptr;
};

TEST_F(ClassDisplay, StepsThroughTheListReplacingTheScreenAndStopsAtItsEnds) {
    for (int i = 0; i < 10; ++i)
        addQuestion(CNewTestItemInfo::kSubjective, "");
    // Ten questions take the indexes 0 to 9, so 10 is the first one past the end.
    EXPECT_EQ(open(10), nullptr) << "past the list";
    CRscClassShow* screen = open(2);
    ASSERT_NE(screen, nullptr);
    std::string title;
    screen->GetTitleText(&title);
    // The index counts from zero and the title from one: index 2 of ten questions reads (3/10).
    EXPECT_EQ(title, "Question (3/10)");
    // Taken once the screen is up, so that a step which pushed a scene instead of replacing it
    // would show as a greater depth.
    const int depth = cocos2d::CCDirector::sharedDirector()->getSceneStackCount();
    screen->OnNextButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    harness.step();
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->GetCurrent(), 3);
    EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getSceneStackCount(), depth) << "never stacked";

    struct Case {
        int at;
        bool next;
    } ends[] = {{0, false}, {9, true}};
    for (const Case& c : ends) {
        CRscClassShow* end = open(c.at);
        ASSERT_NE(end, nullptr);
        if (c.next)
            end->OnNextButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
        else
            end->OnPrevButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
        harness.step();
        // Comparing pointers proves that the very same screen stayed; a rebuilt screen for the
        // same question would not do.
        EXPECT_EQ(shown(), end) << c.at;
    }
}

// The answer row is there only for an answer worth showing; a maximised window folds it and enlarges
// the content.
TEST_F(ClassDisplay, TheAnswerRowFollowsTheAnswerAndAMaximisedWindowFoldsIt) {
    struct Case {
        const char* what;
        int type;
        const char* answer;
        bool maximised;
        bool row;
        bool folded;
    } cases[] = {
        {"a choice", CNewTestItemInfo::kSingleChoice, "1", false, true, false},
        {"a fill-in of separators only", CNewTestItemInfo::kFill, "||", false, false, false},
        {"a true or false", CNewTestItemInfo::kJudge, "0", true, true, true},
        {"a subjective question", CNewTestItemInfo::kSubjective, "", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Leaves the case's own question as the only one, so index 0 means that question in every
        // round.
        questions->removeAllObjects();
        addQuestion(c.type, c.answer);
        // Set before open(), because the fold and the font size are checked on the screen as first
        // built.
        platform.viewFillsWorkArea = c.maximised;
        CRscClassShow* screen = open(0);
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->GetAnswer() != nullptr, c.row);
        if (c.row) {
            EXPECT_EQ(screen->GetAnswer()->collapsed, c.folded);
        }
        // Dividing out the scale brings a maximised window back to the ordinary size, so one
        // expected value serves all the cases.
        const float standard =
            screen->GetContentFontSize() / (c.maximised ? CRscClassShow::kMaximisedFontScale : 1);
        EXPECT_FLOAT_EQ(standard, static_cast<float>(StdFontSize(45)));
        // Drops this case's screen and lets the director settle before the next one is pushed.
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

TEST_F(ClassDisplay, TheExplanationShowsAfterItsLinkIsTapped) {
    addQuestion(CNewTestItemInfo::kSubjective, "", kExplanation);
    CRscClassShow* screen = open(0);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->GetExplainLink(), nullptr);
    const int before = rows(screen);
    EXPECT_TRUE(screen->OnExplainClicked(vqEvents::kClicked, nullptr, nullptr, nullptr));
    EXPECT_EQ(screen->GetExplainLink(), nullptr);
    // One row goes and one comes, since kExplanation lists a single entry; a longer explanation
    // would change the count.
    EXPECT_EQ(rows(screen), before) << "the link gave its place to the explanation's one row";
}

}  // namespace
