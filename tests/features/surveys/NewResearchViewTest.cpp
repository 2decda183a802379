/*
 * Opens the view of a single survey under a controlled clock and checks which action it offers,
 * what the action opens and how a delete ends. The clock, the signed-in pupil 41, the survey's
 * author and its answered flag together decide the outcome. The fixture builds a survey without
 * questions, lends it to the view's factory through global parameters and waits for the question
 * request, whose reply completes the page. Tests set the clock before opening, because the view
 * compares it with the survey's start and end.
 */
#include "features/surveys/NewResearchView.h"

#include "base/vqClock.h"
#include "base/vqJson.h"
#include "features/surveys/NewResearchFill.h"
#include "features/surveys/NewResearchInfo.h"
#include "features/surveys/NewResearchScreens.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "tests/features/surveys/SurveyFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using namespace surveytest;

constexpr const char* kQuestions = "/questionnaire/base/getquestionlist";
constexpr int64_t kStart = 1000000;
constexpr int64_t kEnd = 2000000;

// One value for the whole process, held in a function so that the clock callback can read it
// without capturing anything. It keeps its value between tests, so each test that opens a view
// sets it first.
int64_t& Now() {
    static int64_t now = 0;
    return now;
}

class SurveyView : public SurveyFixture {
protected:
    void SetUp() override {
        SurveyFixture::SetUp();
        // The callback reads the value at the time of each call, so a test may move the clock
        // after the fixture is set up.
        vq_set_now_source([] { return Now(); });
        server.on("POST", kQuestions,
                  vqtest::jsonReply(R"({"result":0,"data":{"questions":[{"type":1,"describe":"Soup?",
                      "minimum":1,"options":["Yes","No"]}]}})"));
    }
    // Pupil 41 signed in, on a plain scene the view is pushed over.
    void startAsPupil() {
        startSignedIn(
            app, server, vqtest::SessionUser::pupil(41, "Ann"),
            R"({"RscStrings":{"labeltxt_research_doing":"Running","labeltxt_research_finished":"Ended",
                          "labeltxt_research_notstarted":"Not started","btntxt_research_startfill":"Answer",
                          "btntxt_research_over":"Over","btntxt_research_viewstat":"Results",
                          "btntxt_research_viewfill":"Mine"}})");
        harness.director().pushScene(cocos2d::CCScene::create());
        harness.step();
    }
    void TearDown() override {
        // The clock source is global and would otherwise stay replaced for tests that run later in
        // the same process.
        vq_set_now_source(nullptr);
        if (record)
            record->release();
        SurveyFixture::TearDown();
    }
    // The survey of that visibility and answered flag, by author 51, in the view type; after its questions.
    NewResearchView* open(int viewType, int visible, bool submitted, int creator = 51,
                          const std::string& creatorName = "") {
        // Overwrites the pointer without releasing an earlier record, so loops over several
        // surveys give theirs up at the end of each pass.
        record = new NewResearchInfo();
        vqJson json;
        EXPECT_TRUE(json.parse((R"({"questid":"q1","name":"Lunch","creatorname":")" + creatorName +
                                R"(","creator":)" + std::to_string(creator) + R"(,"status":{"usersubmit":)" +
                                (submitted ? "1" : "0") + R"(},"option":{"visibletype":)" +
                                std::to_string(visible) + R"(,"starttime":)" + std::to_string(kStart) +
                                R"(,"endtime":)" + std::to_string(kEnd) + "}}")
                                   .c_str()));
        record->FromJson(&json, NewResearchInfo::kWhole);
        SetGlobalParam("NewResearchInfo", record);
        SetGlobalParam("NewResearchViewType", &viewType);
        // The view keeps this address and writes the flag much later, when a delete succeeds. It
        // therefore points to a fixture member, while the view type may be a local that is gone
        // after this call.
        SetGlobalParam("ForceUpdate", &forceUpdate);
        cocos2d::CCScene* scene = NewResearchView::scene();
        RemoveGlobalParam("NewResearchInfo");
        RemoveGlobalParam("NewResearchViewType");
        RemoveGlobalParam("ForceUpdate");
        NewResearchView* view = push<NewResearchView>(scene);
        // The log of requests is not emptied between views, so each opening waits for one more
        // than the last.
        EXPECT_TRUE(view && waitForRequests(kQuestions, ++asked));
        // The page is built with the questions' reply.
        EXPECT_TRUE(view && harness.stepUntil([&] { return !state(view).empty(); }));
        return view;
    }
    std::string state(NewResearchView* view) {
        auto* label = FindChildAs<CLCText>(CLCBase::AsControl(view->FindControl("tiliang")), "zhuangtai");
        return label ? label->text : "<none>";
    }

    NewResearchInfo* record = nullptr;
    // Starts at 0 for each test, as the fixture is built anew.
    unsigned char forceUpdate = 0;
    size_t asked = 0;
};

// The state and the action button by the time and what the user did, for a pupil (user 41) and the author.
TEST_F(SurveyView, TheActionFollowsTheTimeWindowTheAnswerAndTheVisibility) {
    startAsPupil();
    struct Case {
        const char* name;
        int64_t now;
        int viewType;
        int visible;
        bool submitted;
        int creator;
        const char* state;
        int action;
        const char* button;
        bool selected;
    };
    // Both ends of the window belong to it: at 2000000 the survey still runs, at 2000001 it has
    // ended. Without an answer the pupil can act only inside the window. With one, the view leads
    // to the results if these are open or the survey is the user's own, else to the user's
    // answers. The selected look goes with having no action, except for the publisher before the
    // start, whose button is selected and still leads to the results.
    const Case cases[] = {
        {"before the start", kStart - 1, 1, 0, false, 51, "Not started", NewResearchView::kNone, "Answer",
         true},
        {"at the start", kStart, 1, 0, false, 51, "Running", NewResearchView::kAnswer, "Answer", false},
        {"at the end second", kEnd, 1, 0, false, 51, "Running", NewResearchView::kAnswer, "Answer", false},
        {"ended unanswered", kEnd + 1, 1, 0, false, 51, "Ended", NewResearchView::kNone, "Over", true},
        {"answered, own answers", kStart, 1, 0, true, 51, "Running", NewResearchView::kOwnAnswers, "Mine",
         false},
        {"answered, results open", kEnd + 1, 1, 1, true, 51, "Ended", NewResearchView::kStatistics, "Results",
         false},
        {"answered own survey", kStart, 1, 0, true, 41, "Running", NewResearchView::kStatistics, "Results",
         false},
        {"publisher before the start", kStart - 1, 2, 0, false, 41, "Not started",
         NewResearchView::kStatistics, "Results", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Now() = c.now;
        // The signed-in user is 41 in each case, so creator 41 makes the survey the user's own and
        // 51 makes it somebody else's.
        NewResearchView* view = open(c.viewType, c.visible, c.submitted, c.creator);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(state(view), c.state);
        EXPECT_EQ(view->GetAction(), c.action);
        CLCButton* button = view->GetActionButton();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->title, c.button);
        EXPECT_EQ(button->IsSelected(), c.selected);
        harness.director().popScene();
        harness.step();
        record->release();
        record = nullptr;
    }
}

// Answering opens the answering screen on the survey; the user's own answers open it in review.
TEST_F(SurveyView, TheButtonOpensAnsweringOrTheReviewOfTheAnswers) {
    startAsPupil();
    // The start second lies inside the window, so the unanswered survey can be answered. The
    // author is 51 and the results are closed, so the answered one leads to the user's own
    // answers.
    Now() = kStart;
    for (auto [submitted, mode] :
         {std::pair{false, NewResearchFill::kAnswering}, {true, NewResearchFill::kReview}}) {
        NewResearchView* view = open(1, 0, submitted);
        ASSERT_NE(view, nullptr);
        // The handler is called directly with the click event, without going through the button.
        view->OnActionClicked(vqEvents::kClicked, nullptr, nullptr, nullptr);
        harness.step();
        auto* fill = dynamic_cast<NewResearchFill*>(
            static_cast<cocos2d::CCObject*>(harness.director().getRunningScene()->getUserObject()));
        ASSERT_NE(fill, nullptr);
        EXPECT_EQ(fill->GetMode(), mode);
        EXPECT_EQ(GetGlobalParam("NewResearchStatus"), nullptr) << "the parameters are taken back";
        // The first pop takes the answering screen away, the second the view beneath it, so the
        // next pass starts on the plain scene.
        harness.director().popScene();
        harness.director().popScene();
        harness.step();
        record->release();
        record = nullptr;
    }
}

}  // namespace

namespace {

// A view that cannot be made (no reload flag of a list) leaves the survey it was handed as it was.
TEST_F(SurveyView, WithoutTheListsReloadFlagNoViewIsMadeAndTheSurveyIsLeftAlone) {
    startAsPupil();
    record = new NewResearchInfo();
    // "ForceUpdate" is left unset on purpose, so the survey alone is not enough to make a view.
    SetGlobalParam("NewResearchInfo", record);
    EXPECT_EQ(NewResearchView::scene(), nullptr);
    RemoveGlobalParam("NewResearchInfo");
    // A frame lets go of objects that were only waiting for their automatic release, so the count
    // below shows real owners only.
    harness.step();
    // One reference is the test's own. A higher count would mean that the failed attempt still
    // holds the survey.
    EXPECT_EQ(record->retainCount(), 1u);
}

}  // namespace

namespace {

// The statistics, which this client does not have yet, open through their factory from the button of an
// answered survey whose results everybody sees, and from the publisher's view.
TEST_F(SurveyView, TheResultsButtonOpensTheStatistics) {
    startAsPupil();
    Now() = kStart;
    int opened = 0;
    int viewType = 0;
    // The factory is reached through a reference and can be replaced. The replacement captures
    // locals of this test, so it must be reset before the test returns.
    NewResearchScreens::Statistics() = [&]() -> cocos2d::CCScene* {
        ++opened;
        // Read inside the factory, since the view hands its parameters over for the time of this
        // call.
        viewType = *static_cast<int*>(GetGlobalParam("NewResearchViewType"));
        // Without a scene nothing is pushed and the view stays on top, which is why a single pop
        // per pass is enough below.
        return nullptr;
    };
    // The survey is answered and its results are open, so both view types lead to the statistics.
    // The type seen by the factory must be the one the view was opened with.
    for (int type : {NewResearchView::kAnswering, NewResearchView::kPublisher}) {
        NewResearchView* view = open(type, 1, true);
        ASSERT_NE(view, nullptr);
        view->OnActionClicked(vqEvents::kClicked, nullptr, nullptr, nullptr);
        EXPECT_EQ(viewType, type);
        harness.director().popScene();
        harness.step();
        record->release();
        record = nullptr;
    }
    NewResearchScreens::Statistics() = nullptr;
    EXPECT_EQ(opened, 2);
}

// The publisher line shows the survey's creator name, or the creator's nickname when the survey has none.
TEST_F(SurveyView, ThePublisherIsTheCreatorNameOrTheCreatorsNickname) {
    startAsPupil();
    Now() = kStart;
    for (const char* given : {"Head", ""}) {
        SCOPED_TRACE(given);
        NewResearchView* view = open(1, 0, false, 51, given);
        ASSERT_NE(view, nullptr);
        CLCText* name = nullptr;
        // The publisher's row has no fixed place, so the first row with a "name" label is taken.
        for (int i = 0; i < view->GetList()->GetCellCount() && !name; ++i)
            name = FindChildAs<CLCText>(CLCBase::AsControl(view->GetList()->GetItemAt(i)), "name");
        ASSERT_NE(name, nullptr);
        // With a given name the label has no user id and shows the text as it is. Without one it
        // carries the creator's id 51, by which the nickname is found; the nickname itself is not
        // checked here.
        EXPECT_EQ(name->userId, *given ? 0 : 51);
        if (*given) {
            EXPECT_EQ(name->text, given);
        }
        harness.director().popScene();
        harness.step();
        record->release();
        record = nullptr;
    }
}

// The delete holds the waiting box while it is out; the list's flag is set with the successful reply, before
// the box is answered, and the box's OK closes the view.
TEST_F(SurveyView, ADeleteWaitsForItsReplyAndFlagsTheListAtOnce) {
    startAsPupil();
    server.on("GET", "/questionnaire/base/deletequest", vqtest::jsonReply(R"({"result":0})"));
    Now() = kStart;
    // The signed-in user 41 is also the author here, and the view is the publisher's.
    NewResearchView* view = open(NewResearchView::kPublisher, 0, false, 41);
    ASSERT_NE(view, nullptr);
    cocos2d::CCScene* own = harness.director().getRunningScene();
    // This only asks for confirmation. The request leaves after the OK to that first box.
    view->OnDeleteClicked(vqEvents::kClicked, nullptr, nullptr, nullptr);
    ASSERT_FALSE(dialogs.boxes.empty());
    // The number of boxes is kept so that the wait below can tell the box after the reply from the
    // confirmation.
    const size_t boxes = dialogs.boxes.size();
    dialogs.press(vqAnswers::kOk);
    EXPECT_TRUE(dialogs.waitingShown) << "the delete is out";
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.size() > boxes; }));
    EXPECT_FALSE(dialogs.waitingShown);
    // The second box is still unanswered at this point, so the list would reload even if the view
    // were left in another way.
    EXPECT_EQ(forceUpdate, 1) << "set with the reply";
    EXPECT_EQ(server.requestsTo("/questionnaire/base/deletequest").front().queryValue("questid"), "q1");
    // This OK answers the second box and closes the view; the scene changes with the next frame.
    dialogs.press(vqAnswers::kOk);
    harness.step();
    EXPECT_NE(harness.director().getRunningScene(), own);
}

}  // namespace
