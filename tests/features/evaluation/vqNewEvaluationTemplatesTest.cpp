/*
 * Drives the evaluation template screens through their named controls and checks what each tap
 * leads to: the request sent, the message box shown, the screen left running and the flags set.
 * The base fixture registers the screens and puts standard replies on a canned server, and two
 * derived fixtures open the title screen and the question editor by themselves. Replies have to be
 * registered before the tap that needs them, because the click helpers settle the request at once.
 * The screens pass their results through a shared evaluation manager, whose dirty flag, edited
 * name and modified flag decide what the title list does when it is shown again.
 */
#include "features/evaluation/second/data/NewEvalutionQuestionInfo.h"
#include "features/evaluation/second/data/TOptionInfoEva.h"
#include "features/evaluation/second/data/vqNewEvalutionMgrData.h"
#include "features/evaluation/second/details/vqNewTeacherEvaluationDetailsScene.h"
#include "features/evaluation/second/templates/vqNewEvaluationAddEvaTypeScene.h"
#include "features/evaluation/second/templates/vqNewEvaluationEditQuestionScene.h"
#include "features/evaluation/second/templates/vqNewEvaluationGradeTemplateScene.h"
#include "features/evaluation/second/templates/vqNewEvaluationTemplateScreens.h"
#include "features/evaluation/second/vqNewEvaluationScreens.h"

#include "engine/core/CCScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "tests/features/evaluation/NewEvaluationListsFixture.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vqtest::DataReply;
using vqtest::QuestionElement;
using vqtest::Rsc;

constexpr const char* kEditTitles = "/evaluation2/Title/GetEditTitles";
constexpr const char* kEditQuestions = "/evaluation2/Question/GetEditQuestions";
constexpr const char* kGroups = "/evaluation2/Title/GetTitleGroup";
constexpr const char* kOk = R"({"result":0})";
constexpr const char* kRefused = R"({"result":1,"msg":"Not yours"})";

// Title ids start at 11 and type ids at 1, so the second row carries title 12 and type 2. The two
// differ in every row, which lets a request body show whether the right one was sent.
std::string Titles(int count) {
    std::string elements;
    for (int i = 1; i <= count; ++i)
        elements += std::string(i > 1 ? "," : "") + R"({"title_id":)" + std::to_string(10 + i) +
                    R"(,"title":"Title )" + std::to_string(i) + R"(","type_id":)" + std::to_string(i) + "}";
    return DataReply(elements);
}

// The key is passed bare, as with Rsc, and the "@" that FormatRscString is given elsewhere in
// these tests is put in front here. Numbered("eva_option_score_isnull", 4) gives that text with
// the option number 4 filled in.
std::string Numbered(const char* key, int n) {
    std::string text;
    FormatRscString(&text, (std::string("@") + key).c_str(), n);
    return text;
}

class NewEvaluationTemplates : public vqtest::NewEvaluationListsFixture {
protected:
    // The base set-up has to run first, since the replies below go to its server. The screens must
    // be registered before a test starts because openEditor gets its scene from that registry.
    void SetUp() override {
        NewEvaluationListsFixture::SetUp();
        FillNewEvaluationTemplateScreens(vqNewEvaluationScreens::Get());
        serve("GET", kEditQuestions, DataReply(""));
        // The type ids 7, 8 and 9 are unlike the button indexes 0, 1 and 2. A title screen that
        // sent the index of the tapped button in place of its group's id would therefore fail the
        // body checks.
        serve("GET", kGroups,
              R"({"result":0,"data":[{"type_id":7,"name":"Diligence"},{"type_id":8,"name":"Kindness"},)"
              R"({"type_id":9,"name":"Health"}]})");
    }
    // The parents' template of grade 3 at school 501 with that many titles.
    vqNewEvaluationGradeTemplateScene* openTemplate(int titles, int role = 2) {
        // The scene asks for its titles while it opens, so the reply must be in place before the
        // push. This first load is why the tests count one GetEditTitles request before anything
        // is tapped.
        serve("GET", kEditTitles, Titles(titles));
        stNewEvaluationParam param;
        param.schoolId = vqtest::kEvalSchool;
        param.grade = 3;
        param.role = role;
        param.questionRole = role;
        return push<vqNewEvaluationGradeTemplateScene>(vqNewEvaluationGradeTemplateScene::scene(param));
    }
    // Looks inside one parent because rows repeat the same control names: every title row has its
    // own "shanc". A null parent fails like a missing control. The assertion ends this helper
    // only, so the calling test runs on after a failure.
    void clickIn(CLCBase* parent, const char* name) {
        auto* control = parent ? parent->FindByName(name) : nullptr;
        ASSERT_NE(nullptr, control) << name;
        click(control);
        settle();
    }
    // For controls that are found by name on the screen as a whole. The cast gives null both for a
    // missing node and for one that is no CLCBase, and both are reported under the name looked
    // for.
    void clickNamed(const char* name) {
        auto* control = dynamic_cast<CLCBase*>(named(name));
        ASSERT_NE(nullptr, control) << name;
        click(control);
        settle();
    }
    // Counts the requests of the whole test, not those since the last tap. Expectations therefore
    // rise, as in 1, 2, 3 for the list reloads, or compare with a count taken beforehand.
    size_t sent(const char* path) { return server.requestsTo(path).size(); }
    // Without a request the result is an empty string, so a body comparison fails with a readable
    // difference and back() is not called on an empty list.
    std::string lastBody(const char* path) {
        const auto requests = server.requestsTo(path);
        return requests.empty() ? "" : requests.back().body;
    }
    // The placeholder differs from the texts the tests expect, so a box that did not open fails
    // the comparison.
    std::string lastBox() const { return dialogs.boxes.empty() ? "<none>" : dialogs.boxes.back().text; }
    // Settles after the press because confirming a box is what sends the request. The checks that
    // follow need its reply to have been handled.
    void answer(int button) {
        dialogs.press(button);
        settle();
    }
    std::string heading() { return text(CLCBase::AsControl(named("ding")), "txt"); }
};

// A template holds one to ten titles. With one title a delete is refused, with ten an add is
// refused, and with nine the add still opens the title screen, which pins the upper limit exactly.
TEST_F(NewEvaluationTemplates, TheTemplateListsItsTitlesAndKeepsBetweenOneAndTenOfThem) {
    struct Case {
        int titles;
        const char* tapped;
        std::string box;  // "" when the tap opens the title screen
    } cases[] = {{1, "shanc", Rsc("eva_reserve_leastoneevatype")},
                 {10, "tianj", Rsc("eva_reserve_maxevatype")},
                 {9, "tianj", ""}};
    for (const Case& c : cases) {
        vqNewEvaluationGradeTemplateScene* screen = openTemplate(c.titles);
        ASSERT_NE(nullptr, screen);
        ASSERT_EQ(static_cast<size_t>(c.titles), screen->GetTitleRows().size());
        EXPECT_EQ("501", server.requestsTo(kEditTitles).back().queryValue("schoolid"));
        EXPECT_EQ("3", server.requestsTo(kEditTitles).back().queryValue("grade"));
        EXPECT_EQ("Title 1", text(screen->GetTitleRows()[0], "t1"));
        EXPECT_FALSE(shown(screen->GetTitleRows()[0], "t2"));
        // Taken before the tap because boxes of earlier cases stay in the list. The nine-title
        // case comes last, after two refusals, and must add none to them.
        const size_t boxes = dialogs.boxes.size();
        // "shanc" sits in each row and has to be looked up there, while the add button "tianj"
        // belongs to the screen.
        if (std::string(c.tapped) == "shanc")
            clickIn(screen->GetTitleRows()[0], c.tapped);
        else
            clickNamed(c.tapped);
        if (c.box.empty()) {
            EXPECT_EQ(boxes, dialogs.boxes.size());
            auto* add = running<vqNewEvaluationAddEvaTypeScene>();
            ASSERT_NE(nullptr, add) << c.titles;
            EXPECT_EQ(Rsc("eva_add_evatype_label"), heading());
            // Closes the title screen only. The back() at the end of the loop then closes the
            // template, so the next case starts without it.
            back();
        } else {
            EXPECT_EQ(c.box, lastBox()) << c.titles;
            EXPECT_EQ(screen, running<vqNewEvaluationGradeTemplateScene>());
        }
        // Holds for the single title too: the refusal comes before any request is made.
        EXPECT_EQ(0u, sent("/evaluation2/Title/DelTitle"));
        back();
    }
}

// Role 2 gives the family heading and role 3 the teacher heading, each with the grade's name
// filled in. The role must also reach the query, or the heading would name one template while the
// list showed another.
TEST_F(NewEvaluationTemplates, TheHeadingNamesTheRolesTemplateAndTheGrade) {
    for (int role : {2, 3}) {
        ASSERT_NE(nullptr, openTemplate(2, role));
        std::string expected;
        FormatRscString(&expected, role == 2 ? "@eva_family_template_label" : "@eva_teacher_template_label",
                        GetRscString("@class_mgr_grade3", ""));
        EXPECT_EQ(expected, heading());
        EXPECT_EQ(std::to_string(role), server.requestsTo(kEditTitles).back().queryValue("role"));
        back();
    }
}

// Goes through the three ways a delete can end: cancelled, refused by the server and accepted.
// Only the accepted one may reload the list and mark the template as modified. Three titles are
// used so that the lower limit of one does not block the tap.
TEST_F(NewEvaluationTemplates, ADeletedTitleIsSentWithItsGroupAndTheListReloads) {
    vqNewEvaluationGradeTemplateScene* screen = openTemplate(3);
    ASSERT_NE(nullptr, screen);
    clickIn(screen->GetTitleRows()[1], "shanc");
    ASSERT_EQ(Rsc("eva_confirm_del"), lastBox());
    answer(vqAnswers::kCancel);
    EXPECT_EQ(0u, sent("/evaluation2/Title/DelTitle"));
    EXPECT_FALSE(screen->GetManager()->templateModified);

    serve("POST", "/evaluation2/Title/DelTitle", kRefused);
    clickIn(screen->GetTitleRows()[1], "shanc");
    answer(vqAnswers::kOk);
    // The second row was built as title 12 of type 2. The group goes along as typeid, so the row
    // has to keep it together with the title's id.
    EXPECT_EQ(R"({"grade":3,"schoolid":501,"titleid":12,"role":2,"typeid":2})",
              lastBody("/evaluation2/Title/DelTitle"));
    EXPECT_EQ(Rsc("eva_del_fail"), lastBox());
    // Still the load from opening: a refused delete leaves the list as it is and asks for nothing.
    EXPECT_EQ(1u, sent(kEditTitles));

    serve("POST", "/evaluation2/Title/DelTitle", kOk);
    // The shorter list must be served before the confirmation, since the reload follows the
    // accepted delete within the same settle. The two rows checked below come from this reply, not
    // from removing a row locally.
    serve("GET", kEditTitles, Titles(2));
    clickIn(screen->GetTitleRows()[1], "shanc");
    answer(vqAnswers::kOk);
    EXPECT_EQ(2u, sent(kEditTitles));
    EXPECT_EQ(2u, screen->GetTitleRows().size());
    EXPECT_TRUE(screen->GetManager()->templateModified);
}

// A reset is confirmed first, and the questions held by the manager may be dropped only after the
// server has accepted it. Dropping them earlier would lose them on a refusal.
TEST_F(NewEvaluationTemplates, AResetSendsTheGradeAndDropsTheHeldQuestions) {
    vqNewEvaluationGradeTemplateScene* screen = openTemplate(2);
    ASSERT_NE(nullptr, screen);
    vqNewEvalutionMgrData* manager = screen->GetManager();
    // Put under title 11 by hand, so that CountQuestions(11) tells whether the manager's questions
    // were dropped: it stays 1 after the refusal and becomes 0 after the accepted reset.
    manager->PutQuestion(new NewEvalutionQuestionInfo(), 11);
    clickNamed("Button_48_0");
    ASSERT_EQ(Rsc("eva_confirm_reset"), lastBox());
    answer(vqAnswers::kCancel);
    EXPECT_EQ(0u, sent("/evaluation2/Question/RecoverQuestion"));

    serve("POST", "/evaluation2/Question/RecoverQuestion", kRefused);
    clickNamed("Button_48_0");
    answer(vqAnswers::kOk);
    EXPECT_EQ(Rsc("eva_reset_grade_fail"), lastBox());
    EXPECT_EQ(1, manager->CountQuestions(11));

    serve("POST", "/evaluation2/Question/RecoverQuestion", kOk);
    clickNamed("Button_48_0");
    answer(vqAnswers::kOk);
    EXPECT_EQ(R"({"school_id":501,"grade":3,"role":2})", lastBody("/evaluation2/Question/RecoverQuestion"));
    EXPECT_EQ(0, manager->CountQuestions(11));
    EXPECT_EQ(2u, sent(kEditTitles));
}

// Covers the three ways back from the details screen: nothing changed, the list marked dirty, and
// a title renamed. The list is requested again in the last two cases only, which takes the count
// from 1 to 2 and then to 3.
TEST_F(NewEvaluationTemplates, ATitleOpensItsQuestionsOnTheSharedManagerAndTheListReloadsOnlyWhenDirty) {
    vqNewEvaluationGradeTemplateScene* screen = openTemplate(3);
    ASSERT_NE(nullptr, screen);
    clickIn(screen->GetTitleRows()[1], "bianj");
    auto* details = running<vqNewTeacherEvaluationDetailsScene>();
    ASSERT_NE(nullptr, details);
    EXPECT_EQ(0, details->GetMode());
    EXPECT_EQ(12, details->GetParam().titleId);
    // Both screens must hold the same manager object. The flags below are set on it while the
    // details are open, and the template screen finds them there when it is shown again.
    EXPECT_EQ(screen->GetManager(), details->GetManager());
    EXPECT_EQ("12", server.requestsTo(kEditQuestions).back().queryValue("titleid"));
    back();
    settle();
    EXPECT_EQ(1u, sent(kEditTitles));
    clickIn(screen->GetTitleRows()[0], "bianj");
    // Stands in for a change made on the details screen. The flag has to be set before back(),
    // because the template screen looks at it on its return.
    screen->GetManager()->listDirty = true;
    back();
    settle();
    EXPECT_EQ(2u, sent(kEditTitles));
    // The reload uses the flag up. If it stayed set, each later return would load the list again.
    EXPECT_FALSE(screen->GetManager()->listDirty);
    // A title renamed from its details: the details screen's own reload takes the flag, the new name stays.
    clickIn(screen->GetTitleRows()[0], "bianj");
    screen->GetManager()->editedTitleName = "Helping out";
    // Made false explicitly, so that the edited name alone must cause the third request. The name
    // is then cleared for the same reason as the flag.
    screen->GetManager()->listDirty = false;
    back();
    settle();
    EXPECT_EQ(3u, sent(kEditTitles));
    EXPECT_TRUE(screen->GetManager()->editedTitleName.empty());
}

// Opens the title screen directly on the fixture's manager. The tests can then read the dirty flag
// and the edited name as the screen leaves them, before a template screen would use them up.
class NewEvaluationTitleScreen : public NewEvaluationTemplates {
protected:
    // The mode chooses between adding and changing. A title left at its default serves for adding,
    // and a title id of 0 is replaced by 1 in the parameter, while a real id such as 12 goes
    // through as it is.
    vqNewEvaluationAddEvaTypeScene* openTitle(int mode, const stEvaEditTitle& title = {}) {
        stNewEvaluationParam param;
        param.schoolId = vqtest::kEvalSchool;
        param.grade = 3;
        param.role = 2;
        param.titleId = title.titleId ? title.titleId : 1;
        return push<vqNewEvaluationAddEvaTypeScene>(
            vqNewEvaluationAddEvaTypeScene::scene(mode, title, manager, param));
    }
    CLCEdit* nameField() { return dynamic_cast<CLCEdit*>(named("tf01")); }
};

// The tap on a group button decides the type sent, and the name is trimmed before it is checked
// and sent. An empty name is stopped on the screen, a refusal by the server keeps the screen open,
// and success closes it.
TEST_F(NewEvaluationTitleScreen, ANewTitleTakesTheTappedGroupsTypeAndAnEmptyNameIsRefused) {
    vqNewEvaluationAddEvaTypeScene* screen = openTitle(vqNewEvaluationAddEvaTypeScene::kAddMode);
    ASSERT_NE(nullptr, screen);
    EXPECT_EQ(0, screen->GetSelectedButton());
    // The first three buttons stand for the school's groups; the others are hidden.
    EXPECT_EQ(9, screen->GetTypeId(2));
    EXPECT_FALSE(named("a04")->isVisible());
    // The names count from 1 and the indexes from 0, so "a03" is button 2 and stands for type 9,
    // the typeid in the body below.
    clickNamed("a03");
    EXPECT_EQ(2, screen->GetSelectedButton());
    // Blanks alone count as no name. Checking the text without trimming it would let this one
    // through to the server.
    nameField()->SetPlainText("   ");
    clickNamed("jia");
    EXPECT_EQ(Rsc("eva_eva_label_isempty"), lastBox());
    EXPECT_EQ(0u, sent("/evaluation2/Title/AddTitle"));
    EXPECT_EQ(screen, running<vqNewEvaluationAddEvaTypeScene>());

    serve("POST", "/evaluation2/Title/AddTitle", kRefused);
    nameField()->SetPlainText(" Sports ");
    clickNamed("jia");
    EXPECT_EQ("Not yours", lastBox());
    EXPECT_EQ(screen, running<vqNewEvaluationAddEvaTypeScene>());
    // The list may be marked dirty only once the server has accepted the title; otherwise a
    // refused add would cause a needless reload.
    EXPECT_FALSE(manager->listDirty);

    serve("POST", "/evaluation2/Title/AddTitle", kOk);
    // The name is not typed again. The second tap sends what the field still holds after the
    // refusal, with " Sports " trimmed to "Sports".
    clickNamed("jia");
    EXPECT_EQ(R"({"schoolid":501,"grade":3,"typeid":9,"title":"Sports","role":2})",
              lastBody("/evaluation2/Title/AddTitle"));
    EXPECT_TRUE(manager->listDirty);
    // The edited name is kept for changed titles. An added title reports itself through the dirty
    // flag alone.
    EXPECT_TRUE(manager->editedTitleName.empty());
    EXPECT_EQ(nullptr, running<vqNewEvaluationAddEvaTypeScene>());
}

// The title's type value 2 is none of the served group ids. It selects button 1, the second, and
// what is sent is that button's group id 8. The title id 12 stays the same, so the server changes
// the title and does not add one.
TEST_F(NewEvaluationTitleScreen, AChangedTitleKeepsItsIdAndHandsItsNewNameBack) {
    vqNewEvaluationAddEvaTypeScene* screen =
        openTitle(vqNewEvaluationAddEvaTypeScene::kChangeMode, {12, "Reading", 2, ""});
    ASSERT_NE(nullptr, screen);
    EXPECT_EQ(Rsc("eva_edit_evatype_label"), heading());
    EXPECT_EQ(1, screen->GetSelectedButton());
    EXPECT_EQ("Reading", std::string(nameField()->GetText()));
    serve("POST", "/evaluation2/Title/UpdateTitle", kOk);
    nameField()->SetPlainText("Reading aloud");
    clickNamed("jia");
    EXPECT_EQ(R"({"schoolid":501,"grade":3,"titleid":12,"typeid":8,"title":"Reading aloud","role":2})",
              lastBody("/evaluation2/Title/UpdateTitle"));
    EXPECT_EQ("Reading aloud", manager->editedTitleName);
    EXPECT_TRUE(manager->listDirty);
    EXPECT_EQ(nullptr, running<vqNewEvaluationAddEvaTypeScene>());
}

// Opens the question editor directly and reads its option rows as text, so one comparison covers
// the labels, contents, scores and delete buttons at once.
class NewEvaluationQuestionEditor : public NewEvaluationTemplates {
protected:
    // A null question opens the editor for a new one. The title with id 11 must be in editTitles
    // beforehand, because the heading of a new question shows its name.
    vqNewEvaluationEditQuestionScene* openEditor(NewEvalutionQuestionInfo* question) {
        stNewEvaluationParam param;
        param.schoolId = vqtest::kEvalSchool;
        param.grade = 3;
        param.role = 2;
        param.questionRole = 2;
        param.titleId = 11;
        manager->editTitles = {{11, "Helping at home", 1, ""}};
        return push<vqNewEvaluationEditQuestionScene>(
            vqNewEvaluationScreens::Get().questionEditor(manager, param, question));
    }
    // Per option row: "label text score", with "x" for a row whose delete button shows.
    std::vector<std::string> rows(vqNewEvaluationEditQuestionScene* editor) {
        // Empty content leaves two blanks between label and score: a new first row reads "A.  5".
        std::vector<std::string> shownRows;
        for (CLCBase* row : editor->GetOptionRows()) {
            auto* content = FindChildAs<CLCEdit>(row->FindByName("Panel_73"), "tf01");
            auto* score = FindChildAs<CLCEdit>(row->FindByName("Panel_73_0"), "tf02");
            shownRows.push_back(text(row, "t1") + " " + content->GetText() + " " + score->GetText() +
                                (shown(row, "shanc") ? " x" : ""));
        }
        return shownRows;
    }
    // Writes a content into every row, but a score only as far as scores are given; further rows
    // keep the score they show.
    void fill(vqNewEvaluationEditQuestionScene* editor, const std::string& stem,
              const std::vector<std::string>& scores) {
        editor->GetStemField()->SetPlainText(stem);
        for (size_t i = 0; i < editor->GetOptionRows().size(); ++i) {
            CLCBase* row = editor->GetOptionRows()[i];
            FindChildAs<CLCEdit>(row->FindByName("Panel_73"), "tf01")
                ->SetPlainText("Option " + std::to_string(i + 1));
            if (i < scores.size())
                FindChildAs<CLCEdit>(row->FindByName("Panel_73_0"), "tf02")->SetPlainText(scores[i]);
        }
    }
    // A missing button and a hidden one both count as not shown.
    bool addShown() {
        CLCBase* add = dynamic_cast<CLCBase*>(named("jia"));
        return add && add->isVisible();
    }
    // The scores 10, 6, 3 and 0 differ from the 5, 4, 3, 2 given to a new question. A stored
    // question opened with scores taken from the places would be noticed.
    static NewEvalutionQuestionInfo* Stored() {
        auto* question = new NewEvalutionQuestionInfo();
        question->questionId = 41;
        question->titleId = 11;
        question->content = "Tidies his room";
        for (int score : {10, 6, 3, 0})
            question->AddOption(score + 100, "Level " + std::to_string(score), score);
        return question;
    }
};

// Scores belong to the place and not to the option: an add or a remove renumbers every row. The
// typed 9, 8, 7, 6 are back to 5, 4, 3, 2 after the add, and the fifth option gets 1.
TEST_F(NewEvaluationQuestionEditor,
       ANewQuestionHasFourOptionsAndTheScoresFollowThePlacesAfterAnAddAndARemove) {
    vqNewEvaluationEditQuestionScene* editor = openEditor(nullptr);
    ASSERT_NE(nullptr, editor);
    std::string expectedHeading;
    FormatRscString(&expectedHeading, "@eva_new_label", "Helping at home");
    EXPECT_EQ(expectedHeading, heading());
    EXPECT_EQ((std::vector<std::string>{"A.  5", "B.  4", "C.  3 x", "D.  2 x"}), rows(editor));
    fill(editor, "Helps", {"9", "8", "7", "6"});
    clickNamed("jia");
    EXPECT_EQ((std::vector<std::string>{"A. Option 1 5", "B. Option 2 4", "C. Option 3 3 x",
                                        "D. Option 4 2 x", "E.  1 x"}),
              rows(editor));
    // Removing the third row moves "Option 4" up to C, where its score rises from 2 to 3. The
    // empty fifth option becomes D with 2.
    clickIn(editor->GetOptionRows()[2], "shanc");
    EXPECT_EQ((std::vector<std::string>{"A. Option 1 5", "B. Option 2 4", "C. Option 4 3 x", "D.  2 x"}),
              rows(editor));
    // Two adds take the four options to six, the most a question may have, and the add button is
    // then hidden.
    clickNamed("jia");
    clickNamed("jia");
    EXPECT_EQ(6u, editor->GetOptionRows().size());
    EXPECT_FALSE(addShown());
    // The hidden button still takes a tap at its place: the seventh option is refused all the same.
    click(dynamic_cast<CLCBase*>(named("jia")));
    EXPECT_EQ(6u, editor->GetOptionRows().size());
    EXPECT_EQ("Helps", std::string(editor->GetStemField()->GetText()));
    // The first two options stay: a question keeps at least two.
    click(editor->GetOptionRows()[0]->FindByName("shanc"));
    EXPECT_EQ(6u, editor->GetOptionRows().size());
}

// Each refusal names the option by its place counted from 1. A minus sign and a decimal point are
// not digits, blanks alone count as no score, and blanks around a number are trimmed, so " 4 " is
// sent as the number 4.
TEST_F(NewEvaluationQuestionEditor, ScoresAreRefusedWithTheOptionsNumberUnlessTheyAreWholeNumbers) {
    struct Case {
        const char* stem;
        std::vector<std::string> scores;
        std::string refusal;  // "" when it is sent
    } cases[] = {
        {" \t ", {"5", "4", "3", "2"}, Rsc("eva_question_content_isnull")},
        {"Helps", {"5", "-1", "3", "2"}, Numbered("eva_option_score_isnotdigit", 2)},
        {"Helps", {"5", "4", "3.5", "2"}, Numbered("eva_option_score_isnotdigit", 3)},
        {"Helps", {"5", "4", "3", " "}, Numbered("eva_option_score_isnull", 4)},
        {"Helps", {"5", " 4 ", "3", "2"}, ""},
    };
    // Success is served for all cases. A question that should have been stopped would then go out,
    // raise the count and close the editor, which the checks after the tap would show.
    serve("POST", "/evaluation2/Question/AddQuestion", kOk);
    for (const Case& c : cases) {
        vqNewEvaluationEditQuestionScene* editor = openEditor(nullptr);
        ASSERT_NE(nullptr, editor);
        fill(editor, c.stem, c.scores);
        const size_t before = sent("/evaluation2/Question/AddQuestion");
        clickIn(CLCBase::AsControl(named("timu")), "xiu");
        if (c.refusal.empty()) {
            EXPECT_EQ(before + 1, sent("/evaluation2/Question/AddQuestion"));
            EXPECT_NE(
                std::string::npos,
                lastBody("/evaluation2/Question/AddQuestion").find(R"({"content":"Option 2","score":4})"));
            // No back() here: an accepted question closes its editor by itself. A refused one
            // leaves it open and has to be closed before the next case.
            continue;
        }
        EXPECT_EQ(c.refusal, lastBox()) << c.stem;
        EXPECT_NE(0, dialogs.boxes.back().flags & kMsgBoxExclamationIcon);
        EXPECT_EQ(before, sent("/evaluation2/Question/AddQuestion"));
        EXPECT_EQ(editor, running<vqNewEvaluationEditQuestionScene>());
        back();
    }
}

// The second tap follows the refusal without filling in anything again, so the accepted body also
// shows that the typed texts and scores were kept. It has no question_id, as the question is new.
TEST_F(NewEvaluationQuestionEditor, ANewQuestionIsAddedToItsTitleAndAFailureKeepsTheEditorOpen) {
    vqNewEvaluationEditQuestionScene* editor = openEditor(nullptr);
    ASSERT_NE(nullptr, editor);
    fill(editor, " Helps at home ", {"5", "4", "3", "2"});
    serve("POST", "/evaluation2/Question/AddQuestion", kRefused);
    clickIn(CLCBase::AsControl(named("timu")), "xiu");
    EXPECT_EQ(Rsc("eva_add_evatype_failed"), lastBox());
    EXPECT_EQ(editor, running<vqNewEvaluationEditQuestionScene>());
    serve("POST", "/evaluation2/Question/AddQuestion", kOk);
    clickIn(CLCBase::AsControl(named("timu")), "xiu");
    EXPECT_EQ(
        R"({"question":{"content":"Helps at home","school_id":501,"grade":3,"title_id":11,"role":2},"items":[)"
        R"({"content":"Option 1","score":5},{"content":"Option 2","score":4},{"content":"Option 3","score":3},)"
        R"({"content":"Option 4","score":2}]})",
        lastBody("/evaluation2/Question/AddQuestion"));
    EXPECT_TRUE(manager->listDirty);
    EXPECT_TRUE(manager->templateModified);
    EXPECT_FALSE(manager->editedText.empty());
    EXPECT_EQ(nullptr, running<vqNewEvaluationEditQuestionScene>());
}

// The editor is given the manager's own question but works on a copy. Leaving the editor or a
// refusal by the server must therefore leave the stored text alone, and only an accepted save may
// change it.
TEST_F(NewEvaluationQuestionEditor, AStoredQuestionOpensWithItsScoresAndChangesTheManagersOnlyOnceSaved) {
    NewEvalutionQuestionInfo* stored = Stored();
    manager->PutQuestion(stored, 11);
    vqNewEvaluationEditQuestionScene* editor = openEditor(stored);
    ASSERT_NE(nullptr, editor);
    EXPECT_EQ(Rsc("eva_edit_qustion"), heading());
    EXPECT_EQ(
        (std::vector<std::string>{"A. Level 10 10", "B. Level 6 6", "C. Level 3 3 x", "D. Level 0 0 x"}),
        rows(editor));
    // Typing changes the editor's copy only, and leaving keeps the stored question.
    editor->GetStemField()->SetPlainText("Tidies up");
    EXPECT_EQ("Tidies up", editor->GetEdited()->content);
    back();
    EXPECT_EQ("Tidies his room", manager->QuestionsOf(11)[0]->content);

    // The manager still holds the question after the first editor has closed, so the same pointer
    // can be opened again.
    editor = openEditor(stored);
    ASSERT_NE(nullptr, editor);
    editor->GetStemField()->SetPlainText("Tidies up");
    serve("POST", "/evaluation2/Question/UpdateQuestion", kRefused);
    clickIn(CLCBase::AsControl(named("timu")), "xiu");
    EXPECT_EQ(Rsc("eva_eidt_failed"), lastBox());
    EXPECT_EQ("Tidies his room", manager->QuestionsOf(11)[0]->content);
    serve("POST", "/evaluation2/Question/UpdateQuestion", kOk);
    clickIn(CLCBase::AsControl(named("timu")), "xiu");
    // The stored scores go out unchanged, with 0 sent as a score like the others. The items carry
    // content and score but no item ids, while question_id tells the server which question to
    // update.
    EXPECT_EQ(
        R"({"question":{"question_id":41,"content":"Tidies up","school_id":501,"grade":3,"title_id":11,"role":2},)"
        R"("items":[{"content":"Level 10","score":10},{"content":"Level 6","score":6},)"
        R"({"content":"Level 3","score":3},{"content":"Level 0","score":0}]})",
        lastBody("/evaluation2/Question/UpdateQuestion"));
    // Saving must replace the question and not add a second one beside it. The result is read
    // through the manager, not through the pointer used to open the editor.
    ASSERT_EQ(1u, manager->QuestionsOf(11).size());
    EXPECT_EQ("Tidies up", manager->QuestionsOf(11)[0]->content);
    EXPECT_EQ(NewEvalutionQuestionInfo::kChanged, manager->QuestionsOf(11)[0]->modState);
    EXPECT_EQ(nullptr, running<vqNewEvaluationEditQuestionScene>());
}

}  // namespace
