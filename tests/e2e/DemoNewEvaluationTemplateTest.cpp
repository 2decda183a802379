/*
 * Edits the parents' template of Primary 3 in one test, and saves the exam template and uploads
 * filled-in results in the other. Both start with openPrimary3ParentsTemplate, which signs the
 * administrator in and leaves the titles screen on top. The results are then checked from outside
 * the client: through a pupil's own request to the platform, in the object store and in the
 * database.
 */
#include "features/evaluation/second/data/NewEvalutionQuestionInfo.h"
#include "features/evaluation/second/data/vqNewEvalutionMgrData.h"
#include "features/evaluation/second/details/vqNewTeacherEvaluationDetailsScene.h"
#include "features/evaluation/second/homes/vqNewEvaluationAdminHomeScene.h"
#include "features/evaluation/second/lists/vqNewEvaluationItemListScene.h"
#include "features/evaluation/second/templates/vqNewEvaluationEditQuestionScene.h"
#include "features/evaluation/second/templates/vqNewEvaluationGradeTemplateScene.h"
#include "features/evaluation/second/templates/vqNewEvalutionOffline.h"

#include "app/uploads/vqUploadBatchProvider.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCScene.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "testing/DemoPlatformUser.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/SpreadsheetFiles.h"
#include "tests/e2e/DemoObjectStore.h"
#include "tests/e2e/DemoNewEvaluationShell.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// The school's administrator edits the parents' template of Primary 3 in the student client against the
// demo platform, and the pupil's month then holds the added question; she saves the grade's exam template
// and uploads the filled-in results.
class DemoNewEvaluationTemplate : public vqtest::DemoNewEvaluationShell {
protected:
    // The contents of the questions of the pupil's parents' template this month, as the pupil reads it.
    std::vector<std::string> pupilsQuestions() {
        // The pupil signs in over a connection of his own, apart from the administrator's client,
        // so the answer shows what the platform hands out and not what the client remembers.
        vqtest::DemoPlatformUser pupil(platform.baseUrl());
        EXPECT_TRUE(pupil.signIn("pupil01", "pupil123"));
        vqJson reply;
        EXPECT_EQ(0,
                  pupil.get("/evaluation2/Question/GetQuestions?schoolid=501&version=202701&role=2&grade=3",
                            &reply));
        std::vector<std::string> contents;
        std::vector<vqJsonNode*>* data = reply.getArray("data");
        // Without a data array the loop runs over an empty vector and the result is empty, so the
        // caller's size check fails and nothing dereferences null. The contents are copied into
        // strings before the reply goes out of scope.
        for (vqJsonNode* node : data ? *data : std::vector<vqJsonNode*>{})
            contents.push_back(node->getObject()->getObject("question", false)->getString("content", ""));
        return contents;
    }
    // The administrator's way from app 1231 to the titles of Primary 3's parents' template.
    vqNewEvaluationGradeTemplateScene* openPrimary3ParentsTemplate() {
        // The way there uses ASSERT, which needs a void function, so the overload does the work
        // and hands the screen back through a pointer. If it stops early the pointer stays null,
        // and each test asserts on that.
        vqNewEvaluationGradeTemplateScene* opened = nullptr;
        openPrimary3ParentsTemplate(&opened);
        return opened;
    }
    void openPrimary3ParentsTemplate(vqNewEvaluationGradeTemplateScene** opened) {
        ASSERT_TRUE(signIn("13700005013", "admin123"));
        ASSERT_TRUE(app->ShowMainScene());
        harness.step();
        stores->ReadZoneList();
        ASSERT_TRUE(harness.stepUntil([&] { return stores->GetSchoolZoneId() == 501; }));
        int handled = -1;
        cocos2d::CCScene* scene = app->OpenApp(1231, true, nullptr, &handled);
        ASSERT_NE(nullptr, scene);
        harness.director().pushScene(scene);
        auto* home = arrived<vqNewEvaluationAdminHomeScene>();
        ASSERT_NE(nullptr, home);

        // Management: the parents' templates list the school's grades; Primary 3 opens its titles.
        tapNode(home->FindControl("guanl"));
        ASSERT_EQ(4u, home->RowsOf(2).size());
        // Entry 1 holds the parents' templates.
        tapNode(home->RowsOf(2)[1]->FindByName("dit"));
        auto* grades = arrived<vqNewEvaluationItemListScene>();
        ASSERT_NE(nullptr, grades);
        ASSERT_EQ(4, grades->GetMode());
        ASSERT_TRUE(harness.stepUntil([&] { return !grades->GetGradeEntries().empty(); }));
        // Grade entries and rows run in parallel, so an index found in one is used in the other.
        // With codes 1, 3 and 5 the loop would stop at index 1. If code 3 is missing it runs to
        // the end of the entries, and the bound check below then stops the test before the rows
        // are indexed.
        size_t primary3 = 0;
        while (primary3 < grades->GetGradeEntries().size() && grades->GetGradeEntries()[primary3].code != 3)
            ++primary3;
        ASSERT_LT(primary3, grades->GetRows().size());
        EXPECT_EQ("Primary 3", text(grades->GetRows()[primary3], "t1"));
        tapNode(grades->GetRows()[primary3]->FindByName("dit"));
        auto* titles = arrived<vqNewEvaluationGradeTemplateScene>();
        ASSERT_NE(nullptr, titles);
        // Two titles are expected because the one that both the check below and the first test use
        // stands at index 1.
        ASSERT_TRUE(harness.stepUntil([&] { return titles->GetTitleRows().size() == 2; }));
        EXPECT_EQ("Reading together", text(titles->GetTitleRows()[1], "t1"));
        *opened = titles;
    }
    static CLCEdit* field(CLCBase* row, const char* panel, const char* name) {
        // Looks for the field inside one row's panel. The option rows use the same panel and field
        // names, so a search from the whole screen couldn't tell them apart.
        return FindChildAs<CLCEdit>(row ? row->FindByName(panel) : nullptr, name);
    }
    std::string lastBox() const { return dialogs.boxes.empty() ? "<none>" : dialogs.boxes.back().text; }

    vqUploadBatchProvider uploadBatches;
    // Follows the provider it points to, so the registration is gone before the provider is
    // destroyed.
    vqtest::ScopedService<vqUploadBatchServices> uploadBatchesRegistered{&uploadBatches};
};

TEST_F(DemoNewEvaluationTemplate, TheAdministratorAddsAQuestionToATitleAndThePupilsMonthHoldsIt) {
    vqNewEvaluationGradeTemplateScene* titles = openPrimary3ParentsTemplate();
    ASSERT_NE(nullptr, titles);

    // "Reading together" opens its one question; a new one is written and saved.
    tapNode(titles->GetTitleRows()[1]->FindByName("bianj"));
    auto* details = arrived<vqNewTeacherEvaluationDetailsScene>();
    ASSERT_NE(nullptr, details);
    ASSERT_TRUE(harness.stepUntil([&] { return details->IsLoaded(); }));
    tapNode(details->FindControl("Button_68"));
    auto* editor = arrived<vqNewEvaluationEditQuestionScene>();
    ASSERT_NE(nullptr, editor);
    // The loop below indexes rows 0 to 3, so fewer than four must stop the test here.
    ASSERT_EQ(4u, editor->GetOptionRows().size());
    editor->GetStemField()->SetText("Talks about the book afterwards");
    const char* options[] = {"Always", "Often", "Seldom", "Never"};
    for (size_t i = 0; i < 4; ++i)
        field(editor->GetOptionRows()[i], "Panel_73", "tf01")->SetText(options[i]);
    tapNode(editor->FindControl("xiu"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqNewTeacherEvaluationDetailsScene>() == details; }));
    // Being loaded isn't enough, as the screen was already loaded with the title's one question
    // before the edit. Only the count of 2 shows that the saved question has come back from the
    // save.
    ASSERT_TRUE(harness.stepUntil(
        [&] { return details->IsLoaded() && details->GetManager()->CountQuestions(12) == 2; }));
    EXPECT_EQ("Talks about the book afterwards", details->GetManager()->QuestionsOf(12)[1]->content);

    const std::vector<std::string> questions = pupilsQuestions();
    // The pupil's list runs over the whole template and not just the edited title: three questions
    // from before and the new one, which comes last.
    ASSERT_EQ(4u, questions.size());
    EXPECT_EQ("Talks about the book afterwards", questions.back());
    // The test writes only the option texts, so these scores were given without it, 5 for the
    // first option down to 2 for the fourth. Sorting by item id before joining keeps them in the
    // order of the options.
    EXPECT_EQ("5,4,3,2",
              platform.db().selectOne("SELECT group_concat(score) FROM (SELECT i.score FROM eval2_items i "
                                      "JOIN eval2_questions q ON q.id = i.question_id WHERE q.content = ? "
                                      "ORDER BY i.id)",
                                      {std::string("Talks about the book afterwards")}));
}

TEST_F(DemoNewEvaluationTemplate, TheAdministratorSavesTheExamTemplateAndUploadsTheFilledInResults) {
    // The transfers must be running before anything is uploaded, so a failed start ends the test
    // before the client is even signed in.
    ASSERT_TRUE(vqtest::DemoObjectStore::startTransfers());
    vqNewEvaluationGradeTemplateScene* titles = openPrimary3ParentsTemplate();
    ASSERT_NE(nullptr, titles);
    tapNode(vqtest::FindNamed(titles, "xiaz"));
    auto* offline = arrived<vqNewEvalutionOffline>();
    ASSERT_NE(nullptr, offline);
    EXPECT_EQ("Parents' template, Primary 3", text(CLCBase::AsControl(offline->rootControl), "Label_13"));

    // The template is saved where she chooses.
    platformServices.savePath = harness.home().root().string() + "/template.xls";
    // The save path is set before this tap because the tap leads to the question that it answers.
    tapNode(offline->FindControl("Button_14"));
    ASSERT_TRUE(harness.stepUntil([&] { return !platformServices.saveNames.empty(); }));
    EXPECT_EQ("template.xls", platformServices.saveNames.back());
    // rfind with position 0 can match only at the very start, so this is a starts-with test. "PK"
    // opens every ordinary zip file, the container that xlsx workbooks use.
    EXPECT_EQ(0u, platformServices.savedDocuments.back().rfind("PK", 0)) << "a workbook";

    // The filled-in sheet is picked, goes up to the object store, and the platform stores its rows.
    const std::string file = (harness.home().dataRoot() / "Exam results.xlsx").string();
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // on disk before the screen is given its name. Binary mode keeps the workbook's bytes from
    // being changed as line ends.
    std::ofstream(file, std::ios::binary) << vqtest::XlsxOfRows({{"Pupil's login name", "Exam", "Level"},
                                                                 {"pupil01", "Autumn mathematics", "B"},
                                                                 {"pupil02", "Spring reading", "A"}});
    // Hands the screen the file name directly, in place of a choice in a file dialog.
    ASSERT_TRUE(offline->SetReturnFileName(file.c_str()));
    ASSERT_TRUE(harness.stepUntil([&] { return !offline->GetFilePath().empty(); }));
    tapNode(offline->FindControl("Button_18_0"));
    // The expected message is built from the same text table that the client uses, so a change to
    // its wording doesn't break the test.
    std::string counts;
    FormatRscString(&counts, "@evaluation_upload_result", 1, 1, 0);
    vqtest::DemoObjectStore objects{platform};
    // Each round also ticks the object store with the session's stores, so the upload moves along
    // with the client. The wait ends when the newest box shows the expected counts, and on failure
    // the box that did come up is printed.
    ASSERT_TRUE(harness.stepUntil([&] {
        vqtest::DemoObjectStore::tick(*stores);
        return lastBox() == counts;
    })) << lastBox();
    // The store is asked under the path that the screen holds, which ties the uploaded object to
    // the file picked above.
    EXPECT_TRUE(objects.object("imfile:" + offline->GetFilePath()).has_value());
    // The sheet names pupils by login while the table holds student ids, so this also checks the
    // lookup: pupil01 is 2001 with level B, and pupil02 is 2002 with level A.
    EXPECT_EQ("B", platform.db().selectOne(
                       "SELECT exam_level FROM eval2_exam_records WHERE student_id = 2001 AND exam_name = ?",
                       {std::string("Autumn mathematics")}));
    EXPECT_EQ("A", platform.db().selectOne("SELECT exam_level FROM eval2_exam_records WHERE student_id = 2002", {}));
    // The result box is still open here. Once it is answered, the upload screen gives way to the
    // titles screen it was opened from, the same object as before.
    dialogs.press(vqAnswers::kOk);
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqNewEvaluationGradeTemplateScene>() == titles; }));
}

}  // namespace
