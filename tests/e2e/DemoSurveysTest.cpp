/*
 * Takes one survey from the received list through a partial answer, a resumed answer and
 * submission. Tapping its row runs the SurveyView hook, which keeps the record in viewed; answer()
 * hands that record back through global parameters to open the answering screen, so the row must
 * be tapped first. The saved draft is checked in the local answer file, the submitted result in
 * the platform's database.
 */
#include "features/surveys/NewResearchFill.h"
#include "features/surveys/NewResearchInfo.h"
#include "features/surveys/NewResearchListScene.h"
#include "features/surveys/NewResearchScreens.h"

#include "app/public/vqAppEntry.h"
#include "app/public/vqAppFolders.h"
#include "app/shell/vqAppList.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCScene.h"
#include "runtime/vqGlobalParams.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// The student client's surveys app against the demo platform: pupil01 is asked to answer "Canteen lunch".
class DemoSurveys : public vqtest::DemoNoticesShell {
protected:
    DemoSurveys() {
        // The survey view stands in for the screen that opens the answering screen.
        NewResearchScreens::SurveyView() = [this]() -> cocos2d::CCScene* {
            // The record arrives as a global parameter. The reference taken here keeps it usable
            // for both answer() calls, whatever the list does with its own; the destructor gives
            // it back.
            viewed = static_cast<NewResearchInfo*>(GetGlobalParam("NewResearchInfo"));
            if (viewed)
                viewed->retain();
            // An empty scene is enough: it only fills the place between the list and the answering
            // screen.
            return cocos2d::CCScene::create();
        };
    }
    ~DemoSurveys() override {
        NewResearchScreens::SurveyView() = nullptr;
        if (viewed)
            viewed->release();
    }
    NewResearchFill* answer() {
        int mode = NewResearchFill::kAnswering;
        SetGlobalParam("NewResearchInfo", viewed);
        // The parameter holds the address of a local, so it has to be removed before this function
        // returns, on the null path too.
        SetGlobalParam("NewResearchStatus", &mode);
        cocos2d::CCScene* scene = NewResearchFill::scene();
        RemoveGlobalParam("NewResearchInfo");
        RemoveGlobalParam("NewResearchStatus");
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.steps(2);
        return running<NewResearchFill>();
    }
    std::string answerCache() {
        // If the file can't be opened the result is an empty string, so a search for a survey id
        // simply finds nothing.
        std::ifstream in(vqApp::GetUserShareDir() + NewResearchFill::kAnswerFile, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void click(CLCBase* control) {
        // A failed assertion leaves only this helper; the calling test carries on.
        ASSERT_NE(control, nullptr);
        control->event.Fire(CLCButton::kEventClicked, control, nullptr);
        harness.step();
    }

    vqAppEntryRegistration surveysEntry{NewResearchListScene::kAppId, NewResearchListScene::sceneForEntry};
    NewResearchInfo* viewed = nullptr;
};

TEST_F(DemoSurveys, AReceivedSurveyIsAnsweredLeftResumedAndSubmitted) {
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
    ASSERT_NE(openApp(NewResearchListScene::kAppId), nullptr);
    NewResearchListScene* list = running<NewResearchListScene>();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->MayPublish()) << "a pupil without the app's power";
    ASSERT_TRUE(harness.stepUntil([&] { return list->GetRecords(1)->count() == 2; }));
    auto* lunch = static_cast<NewResearchInfo*>(list->GetRecords(1)->objectAtIndex(1));
    ASSERT_EQ(lunch->name, "Canteen lunch");
    ASSERT_EQ(lunch->questions.size(), 3u);
    CListView* rows = list->GetList(1)->listView;
    // Row 1 is the same survey as record 1 above; the questid check below confirms that the two
    // orders agree.
    rows->Fire(CListView::kRowTapped, rows->GetNodeAt(1), nullptr);
    harness.step();
    ASSERT_NE(viewed, nullptr);
    EXPECT_EQ(viewed->questid, "q1001");

    NewResearchFill* fill = answer();
    ASSERT_NE(fill, nullptr);
    click(fill->GetOptionBoxes()[0]);
    tapNode(fill->FindControl("xiayiti"));
    click(fill->GetOptionBoxes()[2]);
    tapNode(fill->FindControl("left"));
    EXPECT_NE(answerCache().find("\"questid\":\"q1001\""), std::string::npos);

    fill = answer();
    ASSERT_NE(fill, nullptr);
    EXPECT_TRUE(fill->GetOptionBoxes()[0]->checked) << "the answers are back";
    // Two steps on from the first question reach the blank one. The second question is passed
    // untouched, so its stored choice of 2 can only come from the saved draft.
    tapNode(fill->FindControl("xiayiti"));
    tapNode(fill->FindControl("xiayiti"));
    ASSERT_NE(fill->GetBlankEdit(), nullptr);
    fill->GetBlankEdit()->SetPlainText("Warmer soup, please");
    tapNode(fill->FindControl("button"));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxTexts().empty(); }));
    vqJson stored;
    ASSERT_TRUE(
        stored.parse(platform.db()
                         .selectOne("SELECT answers FROM questionnaire_answers WHERE questid = 'q1001' "
                                    "AND user_id = 2001",
                                    {}, "{}")
                         .c_str()));
    // The answers are joined without a separator, so one comparison covers their number, order and
    // form.
    std::string answers;
    for (vqJsonNode* given : *stored.getArray("answers")) {
        given->getObject()->toString(&answers);
    }
    EXPECT_EQ(answers, R"({"choice":[0]}{"choice":[2]}{"blank":"Warmer soup, please"})");
    dialogs.press(1000);
    harness.steps(2);
    EXPECT_EQ(running<NewResearchListScene>(), list) << "the answering screen and the survey view closed";
    EXPECT_EQ(answerCache().find("q1001"), std::string::npos);
    // The record is fetched afresh on each pass because the reload may replace it, and the count
    // is tested first so that index 1 exists.
    ASSERT_TRUE(harness.stepUntil([&] {
        return list->GetRecords(1)->count() == 2 &&
               static_cast<NewResearchInfo*>(list->GetRecords(1)->objectAtIndex(1))->userSubmitted;
    })) << "the list reloads and shows the survey answered";
}

}  // namespace
