/*
 * Two tests drive the survey editor through the client's own screens against the demo platform,
 * then read the platform's database to see what publishing stored. Both sign in through
 * signInAsAuthor, reach the editor from the list's button, and fill in title, description,
 * audience, participants and cover before calling Publish. The first sends one typed question
 * through a saved draft; the second imports two questions from a text file and adds a coin prize.
 * The current screen is looked up as the running scene, so the harness has to step between an
 * action that changes scenes and the next lookup.
 */
#include "features/surveys/NewResearchEdit.h"
#include "features/surveys/NewResearchEditProblem.h"
#include "features/surveys/NewResearchImport.h"
#include "features/surveys/NewResearchInfoExScene.h"
#include "features/surveys/NewResearchInfo.h"
#include "features/surveys/NewResearchListScene.h"
#include "features/surveys/vqSurveysRegistration.h"

#include "app/public/SelectorRange.h"
#include "app/public/vqAppFolders.h"
#include "app/public/vqSessionDataServices.h"
#include "app/shell/vqAppList.h"
#include "app/uploads/vqUploadBatchProvider.h"
#include "app/zones/vqZoneList.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCArray.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/scene/CMultiContentEdit.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// Li Ming composes a survey for the pupils of his class 602, keeps it as a draft, opens the draft again from
// the list's draft tab and publishes it; the class's pupils are then asked to answer it.
class DemoSurveyEditor : public vqtest::DemoNoticesShell {
protected:
    // Fires the clicked event on the control itself, so its position and visibility play no part,
    // then steps once so that the handler's effects can settle. A null control is a fatal failure,
    // but it returns from this helper only; the test goes on to its next assertion.
    void click(CLCBase* control) {
        ASSERT_NE(control, nullptr);
        control->event.Fire(vqEvents::kClicked, control, nullptr);
        harness.step();
    }
    // The control of that name anywhere below the node.
    static CLCBase* findNamed(cocos2d::CCNode* node, const char* name) {
        // The node is tried before its children and each subtree is finished before the next
        // sibling, so when two controls share a name the earlier one in tree order is returned.
        if (CLCBase* control = CLCBase::AsControl(node); control && control->name == name)
            return control;
        // A node without children can have no array at all, which counts here as an empty one.
        cocos2d::CCArray* children = node ? node->getChildren() : nullptr;
        for (unsigned i = 0; children && i < children->count(); ++i) {
            if (CLCBase* hit = findNamed(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)), name))
                return hit;
        }
        return nullptr;
    }
    // Li Ming signed in with his apps and his classes read, which give him the right to publish.
    void signInAsAuthor() {
        // A failing ASSERT leaves only this helper, so tests wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(signIn("teacher.li", "teach123"));
        ASSERT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
        // The read is only started here; the wait for class 602 below is what makes the classes
        // usable by the list and the audience.
        stores->ReadZoneList();
        ASSERT_TRUE(harness.stepUntil([&] { return stores->Zones().FindZone(602) != nullptr; }));
    }
    // Waits for the server's covers as well as for the scene, because the tests take front() or
    // back() of that list, which needs at least one entry. The result is null when the last look
    // found another scene running.
    NewResearchEdit* waitForEditor() {
        NewResearchEdit* edit = nullptr;
        harness.stepUntil([&] {
            edit = running<NewResearchEdit>();
            return edit && !edit->GetServerCovers().empty();
        });
        return edit;
    }

    vqSurveysRegistration surveys;
    // Declared before the registration that is built from it: members are destroyed in reverse
    // order, so the registration ends while the provider still exists.
    vqUploadBatchProvider uploads;
    vqtest::ScopedService<vqUploadBatchServices> uploadsRegistered{uploads};
};

TEST_F(DemoSurveyEditor, ASurveyIsComposedKeptAsADraftReopenedAndPublished) {
    ASSERT_NO_FATAL_FAILURE(signInAsAuthor());
    ASSERT_NE(openApp(NewResearchListScene::kAppId), nullptr);
    NewResearchListScene* list = running<NewResearchListScene>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->MayPublish());
    click(findNamed(list, "Button_57"));
    NewResearchEdit* edit = waitForEditor();
    ASSERT_NE(edit, nullptr) << "the publish button opens the editor";

    FindChildAs<CLCEdit>(edit->GetPanel("Panel_50"), "TextField_22")->SetPlainText("Reading at home");
    vqJson item;
    ASSERT_TRUE(item.parse(R"({"type":10,"text":"How do you read?","content":"How do you read?"})"));
    edit->GetDescription()->AddItemFromJson(nullptr, &item, true);
    SelectorRange classes;
    // Slot 3 of the selector's lists carries class ids.
    classes.lists[3] = {602};
    edit->OnAudienceChosen(classes);
    // Box 0 stands for the pupils, the users with role 1 who are counted as receivers at the end.
    click(edit->GetParticipantBox(0));
    edit->ShowCover(edit->GetServerCovers().front());

    // The argument is the question's type and comes back as "type":1 in the stored body.
    edit->OpenNewQuestion(1);
    harness.steps(2);
    NewResearchEditProblem* question = running<NewResearchEditProblem>();
    ASSERT_NE(question, nullptr);
    question->GetTextEdit()->SetPlainText("How often do you read?");
    question->AddOption("Every day");
    question->AddOption("Sometimes");
    click(static_cast<CLCBase*>(question->FindControl("Button_30")));
    harness.steps(2);
    // The same pointer is expected: the editor stayed alive beneath the question screen and was
    // not built anew.
    ASSERT_EQ(running<NewResearchEdit>(), edit);
    ASSERT_EQ(edit->GetQuestionRows().size(), 1u) << "the new question has its row";

    edit->SaveDraft();
    EXPECT_EQ(dialogs.boxTexts().back(), "@msg_news_save_home_success");
    tapNode(edit->FindControl("left"));
    ASSERT_EQ(running<NewResearchListScene>(), list);
    list->SwitchTab(NewResearchListScene::kDrafts);
    // The draft tab fills some steps after the switch, and row 0 may be taken only once its record
    // is there.
    ASSERT_TRUE(
        harness.stepUntil([&] { return list->GetRecords(NewResearchListScene::kDrafts)->count() == 1; }));
    CListView* drafts = list->GetList(NewResearchListScene::kDrafts)->listView;
    drafts->Fire(CListView::kRowTapped, drafts->GetNodeAt(0), nullptr);
    // The earlier editor was left through its back button, so the variable is filled again and the
    // old pointer is not used any more.
    edit = waitForEditor();
    ASSERT_NE(edit, nullptr) << "the draft opens in the editor";
    EXPECT_EQ(std::string(FindChildAs<CLCEdit>(edit->GetPanel("Panel_50"), "TextField_22")->GetText()),
              "Reading at home");
    ASSERT_EQ(edit->GetQuestionRows().size(), 1u);
    EXPECT_TRUE(edit->GetParticipantBox(0)->checked);

    // Nothing is entered again before publishing, so the class, cover, options and title checked
    // below have all come through the draft.
    edit->Publish();
    // The draft's message is already recorded, so back() has something to read, and the wait ends
    // when a newer box takes its place.
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxTexts().back() == "@msg_research_sendsuccessed"; }))
        << dialogs.boxTexts().back();
    dialogs.press(1000);
    harness.steps(2);
    EXPECT_EQ(running<NewResearchListScene>(), list) << "the editor closed";

    const std::string questid = platform.db().selectOne(
        "SELECT questid FROM questionnaires WHERE creator = 1002 AND body LIKE '%Reading at home%'", {}, "");
    ASSERT_FALSE(questid.empty());
    vqJson stored;
    ASSERT_TRUE(
        stored.parse(platform.db()
                         .selectOne("SELECT body FROM questionnaires WHERE questid = ?", {questid}, "{}")
                         .c_str()));
    // rfind with start 0 can match only at the beginning: a text starting with "http" gives 0,
    // while "covers/http.png" gives npos and fails.
    EXPECT_EQ(std::string(stored.getString("cover", "")).rfind("http", 0), 0u) << "the server's cover";
    ASSERT_EQ(stored.getArray("questions")->size(), 1u);
    // The question is compared as serialized text, so the order of the keys counts as well as
    // their values.
    EXPECT_EQ(stored.getArray("questions")->front()->toString(),
              R"({"describe":"How often do you read?","type":1,"maximum":0,"attachment":"","minimum":1,)"
              R"("options":["Every day","Sometimes"]})");
    // The fallbacks differ, "0" and "x", so two queries that yield nothing cannot pass as equal.
    EXPECT_EQ(
        platform.db().selectOne("SELECT COUNT(*) FROM questionnaire_receivers r JOIN users u ON u.id = "
                                "r.user_id WHERE r.questid = ? AND u.role = 1 AND u.class_id = 602",
                                {questid}, "0"),
        platform.db().selectOne("SELECT COUNT(*) FROM users WHERE role = 1 AND class_id = 602", {}, "x"))
        << "every pupil of the class is asked";
}

TEST_F(DemoSurveyEditor, ImportedQuestionsGoOutWithAPrizePaidFromTheAuthorsCoins) {
    ASSERT_NO_FATAL_FAILURE(signInAsAuthor());
    // Currency 3 must have arrived before the prize is set up; the 200 is also the starting point
    // for the balance checked at the end.
    ASSERT_TRUE(harness.stepUntil([&] { return GetSessionDataServices().GetCurrencyAmount(3) == 200; }))
        << "the author's gold coins";
    ASSERT_NE(openApp(NewResearchListScene::kAppId), nullptr);
    NewResearchListScene* list = running<NewResearchListScene>();
    ASSERT_NE(list, nullptr);
    click(findNamed(list, "Button_57"));
    NewResearchEdit* edit = waitForEditor();
    ASSERT_NE(edit, nullptr);
    FindChildAs<CLCEdit>(edit->GetPanel("Panel_50"), "TextField_22")->SetPlainText("Holidays");
    vqJson item;
    ASSERT_TRUE(item.parse(R"({"type":10,"text":"Plans","content":"Plans"})"));
    edit->GetDescription()->AddItemFromJson(nullptr, &item, true);
    SelectorRange classes;
    classes.lists[3] = {602};
    edit->OnAudienceChosen(classes);
    click(edit->GetParticipantBox(0));
    edit->ShowCover(edit->GetServerCovers().back());

    click(CLCBase::AsControl(edit->GetPanel("Panel_61")->FindByName("bulk port")));
    auto* import = running<NewResearchImport>();
    ASSERT_NE(import, nullptr);
    const std::string file = vqApp::GetUserShareDir() + "holiday-questions.txt";
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before ChooseFile gets its path. The "#" line yields no question, and the
    // lettered lines become options of the question above them, which leaves two rows.
    std::ofstream(file, std::ios::binary)
        << "# two questions\n(1)>Where will you go?\nA. Seaside\nB. Mountains\n"
           "(5)>What will you do?\n";
    import->ChooseFile(file);
    click(CLCBase::AsControl(import->FindControl("Button_48")));
    harness.steps(2);
    ASSERT_EQ(running<NewResearchEdit>(), edit);
    ASSERT_EQ(edit->GetQuestionRows().size(), 2u) << "the imported questions have their rows";

    CListView* form = edit->GetList()->listView;
    // The prize row is tapped by handing over its panel as the event's node, with no row index
    // involved.
    form->Fire(CListView::kRowTapped, edit->GetPanel("Panel_60"), nullptr);
    harness.steps(2);
    auto* options = running<NewResearchInfoExScene>();
    ASSERT_NE(options, nullptr);
    options->SetPrizeOn(true);
    options->TypeAmount(NewResearchInfoExScene::kCoins, "10");
    // Five steps of one bring the number of prizes to the 5 expected as "prizetotal" below.
    for (int i = 0; i < 5; ++i)
        options->Step(NewResearchInfoExScene::kCount, 1);
    click(CLCBase::AsControl(options->FindControl("Button_72")));
    harness.steps(2);
    ASSERT_EQ(running<NewResearchEdit>(), edit);

    edit->Publish();
    // No box has appeared in this test yet, so the wait is for a first one; back() on an empty
    // list would be undefined.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    ASSERT_EQ(dialogs.boxTexts().back(), "@msg_research_sendsuccessed");
    dialogs.press(1000);
    harness.steps(2);
    vqJson stored;
    ASSERT_TRUE(
        stored.parse(platform.db()
                         .selectOne("SELECT body FROM questionnaires WHERE creator = 1002 AND body LIKE "
                                    "'%Holidays%'",
                                    {}, "{}")
                         .c_str()));
    EXPECT_EQ(stored.getInt("prizecoin", 0), 10);
    EXPECT_EQ(stored.getInt("prizetotal", 0), 5);
    ASSERT_NE(stored.getArray("questions"), nullptr);
    // The mark "(5)" in the file becomes type 3 in the stored survey, and with no lettered lines
    // below it the question has no "options" key.
    EXPECT_EQ(stored.getArray("questions")->at(1)->toString(),
              R"({"describe":"What will you do?","type":3,"maximum":0,"attachment":"","minimum":2})");
    // Publishing takes the whole prize at once: 5 prizes of 10 coins are 50, and 200 - 50 leaves
    // 150.
    EXPECT_EQ(
        platform.db().selectOne("SELECT amount FROM assets WHERE user_id = 1002 AND currency_id = 3", {}, ""),
        "150");
}

}  // namespace
