/*
 * Plays the evaluation screens from the month list through details, comment and summary to the
 * posts, against a scripted server. A test serves replies by path, pushes a scene, clicks controls
 * by their layout names and then checks the rows, the running screen and the requests sent. A
 * reply has to be served before the click that asks for it. The details screen's manager carries
 * answers and comments on to the screens after it. Derived fixtures sign in a parent or a teacher,
 * or open the template editor.
 */
#include "features/evaluation/second/comments/vqNewCommentDetailScene.h"
#include "features/evaluation/second/comments/vqNewEvaParentStudentCommentsScene.h"
#include "features/evaluation/second/details/vqNewEvaluationChangedFlag.h"
#include "features/evaluation/second/details/vqNewTeacherEvaluationDetailsScene.h"
#include "features/evaluation/second/vqNewEvaluationScreens.h"
#include "features/evaluation/second/months/vqNewEvaluationListScene.h"
#include "features/evaluation/second/remark/vqNewFinishEvaluationScene.h"
#include "features/evaluation/second/remark/vqNewParentEvaluationScene.h"
#include "features/evaluation/second/remark/vqNewSelfEvaluationScene.h"

#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "runtime/vqEventIds.h"
#include "tests/features/evaluation/NewEvaluationFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vqtest::DataReply;
using vqtest::QuestionElement;
using vqtest::Rsc;

constexpr const char* kConfigs = "/evaluation2/Config/GetConfigs";
constexpr const char* kDescription = "/evaluation2/Question/GetStuAnsweredDescription";
constexpr const char* kQuestions = "/evaluation2/Question/GetQuestions";
constexpr const char* kAnswered = "/evaluation2/Question/GetAnsweredQuestions";
constexpr const char* kSubmit = "/evaluation2/Question/QuestionSubmit";
constexpr const char* kComment = "/evaluation2/Question/CommentSubmit";
constexpr const char* kUpdateComment = "/evaluation2/Question/UpdateUserComment";
constexpr const char* kUserComment = "/evaluation2/Question/GetUserComments";

// The flags are a raw JSON fragment placed right after the server time, so they must start with a
// comma, as in ,"can_par_invalid":true. The configs are joined elements without outer brackets.
std::string Configs(int serverMonth, const std::string& configs, const std::string& flags = "") {
    return R"({"result":0,"data":{"servertime":)" + std::to_string(serverMonth) + flags + R"(,"configs":[)" + configs +
           "]}}";
}

std::string Month(int month, bool finished, int score = 0) {
    return R"({"appraiseDate":)" + std::to_string(month) + R"(,"isFinished":)" + (finished ? "true" : "false") +
           R"(,"score":)" + std::to_string(score) + "}";
}

// Unlike in Configs, the flags fill the whole data object here, so they must not start with a
// comma.
std::string Description(const std::string& flags) {
    return R"({"result":0,"data":{)" + flags + "}}";
}

// Two titles (4 and 9) of two questions each: options 1 (5 points) and 2 (3 points).
std::string TwoTitles(const std::string& answers = "") {
    // Title 9 is sent before title 4, so tabs in ascending order prove that the screen sorts them.
    // The answers fragment is added to all four questions and starts with a comma when it is not
    // empty.
    return DataReply(QuestionElement(9, 91, {{1, 5}, {2, 3}}, answers) + "," + QuestionElement(9, 92, {{1, 5}, {2, 3}}, answers) +
                     "," + QuestionElement(4, 41, {{1, 5}, {2, 3}}, answers) + "," +
                     QuestionElement(4, 42, {{1, 5}, {2, 3}}, answers));
}

class NewEvaluationScreens : public vqtest::NewEvaluationFixture {
protected:
    // A screen is found as the user object of the running scene. The cast gives null for a screen
    // of another type, so the result also tells which screen is on top.
    template <class Screen>
    Screen* running() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? dynamic_cast<Screen*>(scene->getUserObject()) : nullptr;
    }
    vqNewEvaluationListScene* openMonths(int role, int student = 0) {
        cocos2d::CCScene* scene = vqNewEvaluationListScene::scene(role, student, vqtest::kEvalSchool, 3);
        // The ASSERT macros return without a value and cannot be used in a function that returns a
        // pointer, hence the EXPECT and the explicit null. Callers have to check the result.
        EXPECT_NE(nullptr, scene);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        auto* months = dynamic_cast<vqNewEvaluationListScene*>(scene->getUserObject());
        settle();
        return months;
    }
    // A button of that name wins over a label, and its title goes through the resource lookup, so
    // it can be compared with Rsc texts. A null row, a missing control and a hidden one all read
    // as "<hidden>".
    std::string text(CLCBase* row, const char* name) {
        auto* label = row ? FindChildAs<CLCText>(row, name) : nullptr;
        auto* button = row ? FindChildAs<CLCButton>(row, name) : nullptr;
        if (button)
            return button->isVisible() ? GetMsgString(GetRscString(button->title.c_str(), button->title.c_str())) : "<hidden>";
        return label && label->isVisible() ? label->GetDisplayText() : "<hidden>";
    }
    bool visible(CLCBase* row, const char* name) {
        CLCBase* node = row ? row->FindByName(name) : nullptr;
        return node && node->isVisible();
    }
    void clickIn(CLCBase* row, const char* name) {
        auto* control = row ? row->FindByName(name) : nullptr;
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_NE(nullptr, control) << name;
        click(control);
        settle();
    }
    void clickNamed(const char* name) {
        auto* control = dynamic_cast<CLCBase*>(named(name));
        ASSERT_NE(nullptr, control) << name;
        click(control);
        settle();
    }
    // Sets the text directly and lets no frames pass; the click on the save button that follows
    // does that.
    void type(const char* name, const std::string& text) {
        auto* edit = dynamic_cast<CLCEdit*>(named(name));
        ASSERT_NE(nullptr, edit) << name;
        edit->SetText(text.c_str());
    }
    void tapRow(CLCBase* row) {
        ASSERT_NE(nullptr, row);
        tap(row);
        settle();
    }
    // Ticks the option of the question in the details screen's box.
    void choose(vqNewTeacherEvaluationDetailsScene* details, int questionId, int itemId, const char* box) {
        for (CLCBase* row : details->GetRows()) {
            // The type behind the user data depends on the kind of row: option rows hold a
            // TOptionInfoEva, compare rows a NewEvalutionQuestionInfo. The layoutOrder therefore
            // has to be checked before the static_cast.
            auto* option = row->layoutOrder == vqNewTeacherEvaluationDetailsScene::kOption
                               ? static_cast<TOptionInfoEva*>(row->getUserData())
                               : nullptr;
            if (option && option->itemId == itemId && option->question->questionId == questionId) {
                click(FindChildAs<CLCCheckButton>(row, box));
                return;
            }
        }
        ADD_FAILURE() << "no option " << itemId << " of question " << questionId;
    }
    // Counts all requests to the path so far. Loops that serve several cases therefore take the
    // count beforehand and compare with it.
    size_t sent(const char* path) { return server.requestsTo(path).size(); }
    // Per option of the question, which of the pupil's and the evaluator's boxes are ticked.
    std::vector<std::string> boxesOf(vqNewTeacherEvaluationDetailsScene* details, int questionId) {
        std::vector<std::string> boxes;
        for (CLCBase* row : details->GetRows()) {
            auto* option = row->layoutOrder == vqNewTeacherEvaluationDetailsScene::kOption
                               ? static_cast<TOptionInfoEva*>(row->getUserData())
                               : nullptr;
            if (!option || option->question->questionId != questionId)
                continue;
            // CheckBox_35 is the pupil's column and CheckBox_35_0 the evaluator's. A hidden box
            // counts as not ticked. An option chosen by both gives "pupil evaluator", one chosen
            // by nobody an empty string.
            auto* pupil = FindChildAs<CLCCheckButton>(row, "CheckBox_35");
            auto* evaluator = FindChildAs<CLCCheckButton>(row, "CheckBox_35_0");
            std::string ticked = pupil && pupil->isVisible() && pupil->checked ? "pupil" : "";
            if (evaluator && evaluator->isVisible() && evaluator->checked)
                ticked += ticked.empty() ? "evaluator" : " evaluator";
            boxes.push_back(ticked);
        }
        return boxes;
    }
    std::string lastBody(const char* path) {
        const auto requests = server.requestsTo(path);
        return requests.empty() ? "" : requests.back().body;
    }
    // 202701 is this month; the pupil's months 202611 (done, 37 points), 202612 (missed), 202701 and 202702.
    void serveMonths(bool thisMonthDone, const std::string& flags = "") {
        // The order matters: tests open this month as row 2, so a month added in front of 202701
        // would shift them all.
        serve("GET", kConfigs,
              Configs(202701, Month(202611, true, 37) + "," + Month(202612, false) + "," + Month(202701, thisMonthDone) + "," +
                                  Month(202702, false),
                      flags));
    }

    // Has 26 characters, well above the 15 that the comment screens ask for, and no outer blanks,
    // so it can be searched for in a posted body as it is.
    static constexpr const char* kFifteen = "I tidied my desk every day";
};

// One viewer's look at the four months from serveMonths; states and opens run in the same order as
// the rows.
struct MonthCase {
    int role;
    bool thisMonthDone;
    std::string flags;
    // The "zf" text and whether the row opens, for 202611, 202612, 202701 and 202702.
    std::vector<std::string> states;
    std::vector<bool> opens;
};

TEST_F(NewEvaluationScreens, MonthRowsFollowTheServerMonthTheRoleAndTheLateFlags) {
    const std::string done = "37";
    // A done month shows its score and opens. The missed month opens only with the late flag of
    // the viewer's own role: can_tec_invalid helps role 3 but leaves it closed for role 2. This
    // month opens for the pupil whether done or not, but for a parent only after the pupil has
    // finished. The coming month stays shut for all of them.
    const MonthCase cases[] = {
        {1, false, "", {done, Rsc("eva2_closed"), Rsc("eva2_todo"), Rsc("eva_self_unstart")}, {true, false, true, false}},
        {1, true, R"(,"can_stu_editcomment":true)", {done, Rsc("eva2_late_todo"), Rsc("eva_self_finish"), Rsc("eva_self_unstart")},
         {true, true, true, false}},
        {2, false, R"(,"can_par_invalid":true)", {done, Rsc("eva2_late_todo"), Rsc("eva_student_unfinish"), Rsc("eva_self_unstart")},
         {true, true, false, false}},
        {2, true, R"(,"can_tec_invalid":true)", {done, Rsc("eva2_closed"), Rsc("eva2_todo"), Rsc("eva_self_unstart")},
         {true, false, true, false}},
        {3, true, R"(,"can_tec_invalid":true)", {done, Rsc("eva2_late_todo"), Rsc("eva2_todo"), Rsc("eva_self_unstart")},
         {true, true, true, false}},
    };
    for (const MonthCase& c : cases) {
        // The months are requested when the list opens, so the reply for the case has to be in
        // place first.
        serveMonths(c.thisMonthDone, c.flags);
        vqNewEvaluationListScene* months = openMonths(c.role, vqtest::kEvalPupil);
        ASSERT_NE(nullptr, months);
        ASSERT_EQ(4u, months->GetRows().size()) << c.role;
        const int codes[] = {202611, 202612, 202701, 202702};
        for (size_t i = 0; i < 4; ++i) {
            // The months are built again on the way back from a detail.
            CLCBase* row = months->GetRows().at(i);
            EXPECT_EQ(c.states[i], text(row, "zf")) << "role " << c.role << " month " << codes[i];
            EXPECT_EQ("2026-11", text(months->GetRows()[0], "shijian"));
            // Taken before both touches on the row, so a request caused by either of them counts
            // as opening.
            const size_t before = sent(kDescription);
            // A touch that has not ended opens nothing yet.
            const cocos2d::CCSize size = row->getContentSize();
            harness.touchBegin(row->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
            harness.step();
            EXPECT_FALSE(months->IsDetailShown());
            harness.touchEnd(row->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
            settle();
            // On a row that opens, the end of the touch has already shown the detail. It is closed
            // here so that the tap below meets the month rows again.
            if (months->IsDetailShown()) {
                months->keyBackClicked();
                harness.step();
            }
            row = months->GetRows().at(i);
            tap(row);
            settle();
            EXPECT_EQ(c.opens[i], sent(kDescription) > before) << "role " << c.role << " month " << codes[i];
            if (months->IsDetailShown()) {
                // The month travels as its six-digit number, for example 202611, in the version
                // parameter.
                EXPECT_EQ(std::to_string(codes[i]), server.requestsTo(kDescription).back().queryValue("version"));
                months->keyBackClicked();
                harness.step();
            }
        }
        harness.director().popScene();
        harness.step();
    }
}

// One viewer's detail of this month: the flags go into the description reply, and the rows are the
// expected result in display order.
struct DetailCase {
    int role;
    std::string flags;
    // The rows by their template's first label and whether each is done.
    std::vector<std::string> rows;
};

TEST_F(NewEvaluationScreens, AMonthsDetailShowsTheRowsOfTheViewersRole) {
    const std::string parents = Rsc("eva2_parents_row"), teachers = Rsc("eva2_teachers_row"), own = Rsc("eva2_own_comment_row");
    const std::string all = R"("hasParentConfig":true,"hasTeacherConfig":true,)";
    // The pupil gets a row for each configured evaluator plus his own comment. A parent gets the
    // parents' row alone and a teacher the teachers' row alone, even when both are configured.
    // Without a teacher configuration the teacher's list is empty.
    const DetailCase cases[] = {
        {1, all + R"("parentSubmit":true,"commentSubmit":false)", {parents + " done", teachers + " open", own + " open"}},
        {1, R"("hasTeacherConfig":true,"teacherSubmit":true,"commentSubmit":true)", {teachers + " done", own + " done"}},
        {2, all + R"("canParentSubmit":true)", {parents + " open"}},
        {2, all + R"("canParentSubmit":false)", {parents + " waiting"}},
        {3, all + R"("canTeacherSubmit":true,"teacherSubmit":true)", {teachers + " done"}},
        {3, R"("hasParentConfig":true)", {}},
    };
    for (const DetailCase& c : cases) {
        serveMonths(true);
        serve("GET", kDescription, Description(c.flags));
        vqNewEvaluationListScene* months = openMonths(c.role, vqtest::kEvalPupil);
        ASSERT_NE(nullptr, months);
        tapRow(months->GetRows().at(2));
        ASSERT_TRUE(months->IsDetailShown());
        EXPECT_EQ(202701, months->GetShownMonth());
        EXPECT_EQ("2027-01", text(dynamic_cast<CLCBase*>(named("Image_1")), "txt"));
        std::vector<std::string> shown;
        for (CLCBase* row : months->GetRows()) {
            // The state is read from what the row shows: the unfinished text means waiting;
            // neither the "dit" mark nor the done text means open; anything else is done.
            const bool waiting = text(row, "t4") == Rsc("eva_student_unfinish");
            const bool open = !visible(row, "dit") && text(row, "t4") != Rsc("eva2_done") && !waiting;
            shown.push_back(text(row, "t1") + (waiting ? " waiting" : open ? " open" : " done"));
        }
        EXPECT_EQ(c.rows, shown) << c.flags;
        // Back shows the kept months under the pupil's name, without asking again.
        const size_t asked = sent(kConfigs);
        months->keyBackClicked();
        harness.step();
        EXPECT_FALSE(months->IsDetailShown());
        EXPECT_EQ(asked, sent(kConfigs));
        EXPECT_EQ(4u, months->GetRows().size());
        EXPECT_EQ("Ada", text(dynamic_cast<CLCBase*>(named("Image_1")), "txt"));
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(NewEvaluationScreens, APupilEvaluatesThisMonthThenWritesHisOwnComment) {
    serveMonths(false);
    serve("GET", kDescription, Description(R"("hasParentConfig":true,"parentSubmit":false,"commentSubmit":false)"));
    serve("GET", kQuestions, TwoTitles());
    serve("POST", kSubmit, R"({"result":0})");
    serve("POST", kComment, R"({"result":0})");
    vqNewEvaluationListScene* months = openMonths(1);
    ASSERT_NE(nullptr, months);
    // The list was opened with student 0, and the request must carry the id of the signed-in pupil
    // instead.
    EXPECT_EQ(std::to_string(vqtest::kEvalPupil), server.requestsTo(kConfigs).back().queryValue("studentid"));
    tapRow(months->GetRows().at(2));
    ASSERT_EQ(2u, months->GetRows().size());
    clickIn(months->GetRows().at(0), "t4");
    auto* details = running<vqNewTeacherEvaluationDetailsScene>();
    ASSERT_NE(nullptr, details);
    ASSERT_TRUE(details->IsLoaded());
    EXPECT_EQ(1, details->GetMode());
    // The role in the request is that of the template behind the clicked row, here the parents' 2,
    // and not the pupil's own 1.
    EXPECT_EQ("2", server.requestsTo(kQuestions).back().queryValue("role"));
    EXPECT_EQ("202701", server.requestsTo(kQuestions).back().queryValue("version"));
    // The tabs run over the titles in ascending id.
    ASSERT_EQ(2u, details->GetTabs().size());
    EXPECT_EQ("Title 4", text(details->GetTabs()[0], "t1"));

    // A tab scrolls the list to its title, and scrolling the list ticks the title on top.
    tapRow(details->GetTabs()[1]);
    EXPECT_EQ(1, details->GetCurrentTab());
    // The row on top belongs to title 9, the second tab, since header and question rows carry
    // their title id in layoutSubOrder.
    EXPECT_EQ(9, details->GetScrolledRow()->layoutSubOrder);
    details->GetList()->listView->ScrollToBeginning(false);
    harness.steps(2);
    EXPECT_EQ(0, details->GetCurrentTab());
    EXPECT_FALSE(FindChildAs<CLCCheckButton>(details->GetTabs()[1], "gou")->checked);
    // An unanswered question stops the next step on its title's first open question.
    choose(details, 41, 1, "CheckBox_35");
    choose(details, 42, 2, "CheckBox_35");
    choose(details, 91, 1, "CheckBox_35");
    clickNamed("Button_22");
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_NE(std::string::npos, dialogs.boxes.back().text.find("Title 9"));
    ASSERT_NE(nullptr, details->GetScrolledRow());
    EXPECT_EQ(92, static_cast<NewEvalutionQuestionInfo*>(details->GetScrolledRow()->getUserData())->questionId);
    EXPECT_EQ(details, running<vqNewTeacherEvaluationDetailsScene>());

    // The title's header counts its answered questions.
    CLCBase* header = nullptr;
    for (CLCBase* row : details->GetRows())
        if (row->layoutOrder == vqNewTeacherEvaluationDetailsScene::kHeader && row->layoutSubOrder == 9)
            header = row;
    EXPECT_EQ("1/2", text(header, "Label_91_0"));
    choose(details, 92, 1, "CheckBox_35");
    // The header pointer was taken before this choice, so the count has to be updated in the
    // existing row. If a choice rebuilt the rows, the pointer could be left dangling.
    EXPECT_EQ("2/2", text(header, "Label_91_0"));
    clickNamed("Button_22");
    ASSERT_NE(nullptr, running<vqNewFinishEvaluationScene>());
    // The pupil's summary: the total of 18 headed by the month, no evaluator or comment row.
    auto* summary = running<vqNewFinishEvaluationScene>();
    CLCBase* total = dynamic_cast<CLCBase*>(named("Panel_13"));
    // The total adds the chosen options: 5 for question 41, 3 for 42, and 5 each for 91 and 92,
    // which makes 18.
    EXPECT_EQ("18", text(total, "Label_15_0_1"));
    std::string heading;
    FormatRscString(&heading, "@evaluation_month_self_finish", 2027, 1);
    EXPECT_EQ(heading, text(total, "Label_15"));
    EXPECT_EQ(nullptr, named("Panel_13_0_1_2_3_4_5_6"));
    // Three cells here against five in the parent's summary, which adds the evaluator and the
    // comment row.
    EXPECT_EQ(3, summary->GetList()->GetCellCount());
    clickNamed("Button_65");
    ASSERT_EQ(Rsc("eva_confirm_submit"), dialogs.boxes.back().text);
    dialogs.press(vqAnswers::kOk);
    settle();
    // A pupil's submission posts the answers alone; his comment has a screen of its own and goes
    // out later.
    EXPECT_EQ(1u, sent(kSubmit));
    EXPECT_EQ(0u, sent(kComment));
    EXPECT_NE(std::string::npos, lastBody(kSubmit).find(R"("question_id":92,"school_id":501,"score":5,"title_id":9,"role":2,"version":202701,"item_id":1)"));

    // Two screens closed: the detail is asked again and shows the parents' row done.
    ASSERT_EQ(months, running<vqNewEvaluationListScene>());
    EXPECT_EQ(2u, sent(kDescription));
    // The detail was already asked again with the old reply still being served. Leaving and
    // entering the screen by hand makes it load once more, now with the parents' row submitted.
    serve("GET", kDescription, Description(R"("hasParentConfig":true,"parentSubmit":true,"commentSubmit":false)"));
    months->onExit();
    months->onEnter();
    settle();
    ASSERT_EQ(2u, months->GetRows().size());
    EXPECT_TRUE(visible(months->GetRows()[0], "dit"));

    // The own comment: too short, then saved with role 0 and the screen closes.
    clickIn(months->GetRows()[1], "t4");
    ASSERT_NE(nullptr, running<vqNewSelfEvaluationScene>());
    // With its blanks the text has 18 characters, without them 14, one short of the limit. Nothing
    // may be posted, and the screen must stay open for the next attempt.
    type("TextField_11", "  fourteen chars  ");
    clickNamed("Button_65");
    EXPECT_EQ(0u, sent(kComment));
    type("TextField_11", std::string("  ") + kFifteen + " ");
    clickNamed("Button_65");
    ASSERT_EQ(1u, sent(kComment));
    // The body is compared whole, so this also proves that the outer blanks typed above were cut.
    // The pupil is both sender and receiver.
    EXPECT_EQ(R"({"version":202701,"school_id":501,"from_user":2001,"to_user":2001,"role":0,"content":"I tidied my desk every day"})",
              lastBody(kComment));
    EXPECT_EQ(months, running<vqNewEvaluationListScene>());
}

TEST_F(NewEvaluationScreens, CommentLengthCountsCharactersWithoutOuterBlanks) {
    // One character of three bytes in UTF-8. Fourteen of them take 42 bytes, so a check that
    // counted bytes would accept a comment that is too short.
    const std::string han = "\xE5\xA5\xBD";
    std::string fourteen;
    for (int i = 0; i < 14; ++i)
        fourteen += han;
    struct Case {
        std::string text;
        bool accepted;
    } cases[] = {{fourteen, false}, {fourteen + han, true}, {"   " + fourteen + " \t", false}, {"", false}};
    serve("POST", kComment, R"({"result":0})");
    // The values are positional: a member added in the middle of the struct would shift those
    // after it, here and in the other tests that fill one.
    stNewEvaluationParam param{vqtest::kEvalSchool, 0, 3, vqtest::kEvalPupil, vqtest::kEvalPupil, 2027, 1, 1, 1, 1, 0};
    for (const Case& c : cases) {
        cocos2d::CCScene* scene = vqNewSelfEvaluationScene::scene(nullptr, 1, param);
        ASSERT_NE(nullptr, scene);
        harness.director().pushScene(scene);
        harness.step();
        const size_t before = sent(kComment);
        type("TextField_11", c.text);
        clickNamed("Button_65");
        EXPECT_EQ(c.accepted, sent(kComment) > before) << c.text;
        // An accepted comment closes its screen by itself. Only a refused one is still on the
        // stack and has to be popped before the next case.
        if (!c.accepted) {
            harness.director().popScene();
            harness.step();
        }
    }
}

// Runs the same helpers with a parent signed in, so the role passed to openMonths and the session
// user agree.
class NewEvaluationParentScreens : public NewEvaluationScreens {
protected:
    vqtest::SessionUser signedIn() override {
        return vqtest::SessionUser::parent(vqtest::kEvalParent, "Mrs Lovelace").inClass(vqtest::kEvalClass, vqtest::kEvalSchool);
    }
    // The parent on this month's details screen in mode 2, the pupil having answered 1 everywhere.
    vqNewTeacherEvaluationDetailsScene* openParentDetails() {
        serveMonths(true);
        serve("GET", kDescription, Description(R"("hasParentConfig":true,"canParentSubmit":true)"));
        // An answered_stu of 1 is the pupil's choice of option 1, while answered_me of -1 means
        // that the parent has not answered yet.
        serve("GET", kAnswered, TwoTitles(R"(,"answered_stu":1,"answered_me":-1)"));
        vqNewEvaluationListScene* months = openMonths(2, vqtest::kEvalPupil);
        if (!months)
            return nullptr;
        tapRow(months->GetRows().at(2));
        clickIn(months->GetRows().at(0), "t4");
        return running<vqNewTeacherEvaluationDetailsScene>();
    }
};

TEST_F(NewEvaluationParentScreens, AParentEvaluatesFromThePupilsAnswersAndBothPostsCloseThreeScreens) {
    vqNewTeacherEvaluationDetailsScene* details = openParentDetails();
    ASSERT_NE(nullptr, details);
    EXPECT_EQ(2, details->GetMode());
    const auto& asked = server.requestsTo(kAnswered);
    ASSERT_EQ(2u, asked.size());
    EXPECT_EQ(std::to_string(vqtest::kEvalParent), asked[0].queryValue("appraiserid"));
    EXPECT_EQ("2", asked[0].queryValue("role"));
    // Started from the pupil's answers (5 points each): the parent changes one.
    EXPECT_EQ(10, details->GetManager()->TitleScore(4, 1));
    choose(details, 41, 2, "CheckBox_35_0");
    // Question 41 falls from 5 to 3 points and 42 keeps its 5, so the title goes from 10 to 8.
    EXPECT_EQ(8, details->GetManager()->TitleScore(4, 1));
    // The evaluator's column ticks his choice only; the pupil's keeps the pupil's answer.
    EXPECT_EQ((std::vector<std::string>{"pupil", "evaluator"}), boxesOf(details, 41));
    EXPECT_EQ((std::vector<std::string>{"pupil evaluator", ""}), boxesOf(details, 42));
    // Under each question the pupil's answer and whether the parent kept it.
    const auto compareOf = [&](int questionId) -> CLCBase* {
        // The row kind is tested first, and the && keeps the cast from touching the user data of
        // other rows. A null result reads as "<hidden>" in text(), so both questions are also
        // checked for a text that must be visible.
        for (CLCBase* row : details->GetRows())
            if (row->layoutOrder == vqNewTeacherEvaluationDetailsScene::kCompare &&
                static_cast<NewEvalutionQuestionInfo*>(row->getUserData())->questionId == questionId)
                return row;
        return nullptr;
    };
    // Options are shown as letters: the pupil's option 1 is A. and the parent's option 2 is B.,
    // followed by its 3 points. For an unchanged question the parent's letter stays hidden.
    EXPECT_EQ("A.", text(compareOf(41), "Label_38_0"));
    EXPECT_EQ("B.", text(compareOf(41), "Label_38_1_2"));
    EXPECT_EQ("3", text(compareOf(41), "Label_38_2"));
    EXPECT_EQ(Rsc("eva_parent_modify_option"), text(compareOf(41), "Label_38_1_2_0"));
    EXPECT_EQ("<hidden>", text(compareOf(41), "Label_38_1"));
    EXPECT_EQ(Rsc("eva_parent_no_modify"), text(compareOf(42), "Label_38_1"));
    EXPECT_EQ("<hidden>", text(compareOf(42), "Label_38_1_2"));

    // The comment screen asks for the pupil's comment as it opens, so the reply is set before the
    // click. No question stops that click, because the parent started with the pupil's answers.
    serve("GET", kUserComment, R"({"result":0,"data":{"child":{"content":"I helped at home."}}})");
    clickNamed("Button_22");
    auto* comment = running<vqNewParentEvaluationScene>();
    ASSERT_NE(nullptr, comment);
    EXPECT_TRUE(comment->IsChildCommentRead());
    // The text read is stored in the manager of the details screen, which the comment screen works
    // on as well.
    EXPECT_EQ("I helped at home.", details->GetManager()->userComment);
    comment->GetEditor()->SetText("too short");
    clickNamed("Button_65");
    EXPECT_EQ(comment, running<vqNewParentEvaluationScene>());
    comment->GetEditor()->SetText((std::string(" ") + kFifteen).c_str());
    clickNamed("Button_65");
    ASSERT_NE(nullptr, running<vqNewFinishEvaluationScene>());
    // Titles, the evaluator and the comment row.
    EXPECT_EQ(5, running<vqNewFinishEvaluationScene>()->GetList()->GetCellCount());
    EXPECT_EQ(Rsc("eva_parent_eva"), text(dynamic_cast<CLCBase*>(named("Panel_13_0_1_2_3_4_5_6")), "Label_15_0"));

    // The answers are accepted and the comment fails: the second submission sends only the comment.
    serve("POST", kSubmit, R"({"result":0})");
    serve("POST", kComment, R"({"result":5,"msg":"busy"})");
    clickNamed("Button_65");
    dialogs.press(vqAnswers::kOk);
    settle();
    EXPECT_EQ(1u, sent(kSubmit));
    ASSERT_EQ(1u, sent(kComment));
    EXPECT_EQ(Rsc("eva_update_remark_failed"), dialogs.boxes.back().text);
    // The parent is the sender and the pupil the receiver, and role 2 marks it as the parents'
    // comment.
    EXPECT_EQ(R"({"version":202701,"school_id":501,"from_user":3001,"to_user":2001,"role":2,"content":"I tidied my desk every day"})",
              lastBody(kComment));
    // Back on the comment screen the parent rewrites the comment; the summary again sends only the comment.
    harness.director().popScene();
    harness.step();
    ASSERT_EQ(comment, running<vqNewParentEvaluationScene>());
    comment->GetEditor()->SetText("She kept her room tidy all month.");
    clickNamed("Button_65");
    ASSERT_NE(nullptr, running<vqNewFinishEvaluationScene>());
    serve("POST", kComment, R"({"result":0})");
    clickNamed("Button_65");
    dialogs.press(vqAnswers::kOk);
    settle();
    // The summary that posted the answers was popped and a new one opened, yet the answers are not
    // sent again. The note that they were accepted must therefore live longer than a summary
    // screen.
    EXPECT_EQ(1u, sent(kSubmit));
    EXPECT_EQ(2u, sent(kComment));
    EXPECT_NE(std::string::npos, lastBody(kComment).find("She kept her room tidy all month."));
    // With both posts accepted, the summary, the comment and the details screen close together,
    // and the month list is on top again.
    EXPECT_NE(nullptr, running<vqNewEvaluationListScene>());
}

TEST_F(NewEvaluationParentScreens, ACorrectionOpensOnlyOverAPupilsCommentTheServerGave) {
    vqNewTeacherEvaluationDetailsScene* details = openParentDetails();
    ASSERT_NE(nullptr, details);
    // A result other than 0 leaves the comment unread, which is not the same as a pupil who wrote
    // none. The screen opens all the same.
    serve("GET", kUserComment, R"({"result":7})");
    clickNamed("Button_22");
    auto* comment = running<vqNewParentEvaluationScene>();
    ASSERT_NE(nullptr, comment);
    EXPECT_FALSE(comment->IsChildCommentRead());
    // Not read: the tap asks again and stays while it fails.
    clickIn(dynamic_cast<CLCBase*>(comment->GetList()->GetItemAt(0)), "Button_54");
    // One request came from opening the screen and one from the tap.
    EXPECT_EQ(2u, sent(kUserComment));
    EXPECT_EQ(comment, running<vqNewParentEvaluationScene>());
    // Read now: the pupil has a comment, so the correction updates it and keeps it his own.
    serve("GET", kUserComment, R"({"result":0,"data":{"child":{"content":"I helped at home."}}})");
    clickIn(dynamic_cast<CLCBase*>(comment->GetList()->GetItemAt(0)), "Button_54");
    ASSERT_NE(nullptr, running<vqNewSelfEvaluationScene>());
    serve("POST", kUpdateComment, R"({"result":0})");
    type("TextField_11", "I helped at home every single day.");
    clickNamed("Button_65");
    ASSERT_EQ(1u, sent(kUpdateComment));
    EXPECT_EQ(0u, sent(kComment));
    EXPECT_EQ(R"({"version":202701,"school_id":501,"from_user":2001,"to_user":2001,"role":0,"content":"I helped at home every single day."})",
              lastBody(kUpdateComment));
    // Saving closes the correction alone. The manager must then hold the new text, or the comment
    // screen would go on with the old one.
    EXPECT_EQ(comment, running<vqNewParentEvaluationScene>());
    EXPECT_EQ("I helped at home every single day.", details->GetManager()->userComment);
}

TEST_F(NewEvaluationParentScreens, WithoutAPupilsCommentTheCorrectionIsANewOwnComment) {
    vqNewTeacherEvaluationDetailsScene* details = openParentDetails();
    ASSERT_NE(nullptr, details);
    // A result of 0 without data counts as read with no comment to update, so the correction goes
    // to CommentSubmit instead of UpdateUserComment.
    serve("GET", kUserComment, R"({"result":0})");
    clickNamed("Button_22");
    auto* comment = running<vqNewParentEvaluationScene>();
    ASSERT_NE(nullptr, comment);
    clickIn(dynamic_cast<CLCBase*>(comment->GetList()->GetItemAt(0)), "Button_54");
    ASSERT_NE(nullptr, running<vqNewSelfEvaluationScene>());
    serve("POST", kComment, R"({"result":0})");
    type("TextField_11", "I helped at home every single day.");
    clickNamed("Button_65");
    EXPECT_EQ(1u, sent(kComment));
    EXPECT_EQ(0u, sent(kUpdateComment));
}

class NewEvaluationTemplateScreens : public NewEvaluationScreens {
protected:
    // The details screen editing title 4 of the parents' template of grade 3, with the questions given.
    vqNewTeacherEvaluationDetailsScene* openEditor(const std::string& reply) {
        serve("GET", "/evaluation2/Question/GetEditQuestions", reply);
        stNewEvaluationParam param{vqtest::kEvalSchool, 0, 3, 0, 0, 2027, 1, 4, 2, 2, 0};
        vqNewTeacherEvaluationDetailsScene* details = vqNewTeacherEvaluationDetailsScene::create(0, &param);
        if (!details)
            return nullptr;
        // The name is passed in because a reply without questions brings no title name; the empty
        // case can then still show "Helping at home".
        details->SetEditTitle({4, "Helping at home", 1, ""});
        // SceneHolding makes the details object reachable through running(), just as for a screen
        // opened by a click.
        harness.director().pushScene(CEasyScene::SceneHolding(details));
        harness.step();
        settle();
        return details;
    }
    std::string titleShown() { return text(dynamic_cast<CLCBase*>(named("biaoqian")), "ming"); }
    // Gives title 4 the questions 1 to count, each with a single option of 5 points. The ids
    // follow the order, so the second row is question 2. A count of 0 gives an empty data list.
    std::string manyQuestions(int count) {
        std::string elements;
        for (int i = 1; i <= count; ++i)
            elements += std::string(i > 1 ? "," : "") + QuestionElement(4, i, {{1, 5}});
        return DataReply(elements);
    }
};

TEST_F(NewEvaluationTemplateScreens, ATitleTakesQuestionsUpToFiftyAndAnEmptyTitleTakesItsFirst) {
    std::vector<int> opened;
    vqNewEvaluationScreens::Get().questionEditor = [&](vqNewEvalutionMgrData*, const stNewEvaluationParam& param,
                                                      NewEvalutionQuestionInfo* question) {
        // A null question means that a new one is to be written, recorded as the negative title
        // id. {-4} therefore reads as a new question under title 4.
        opened.push_back(question ? question->questionId : -param.titleId);
        return cocos2d::CCScene::create();
    };
    // With 49 questions there is room for the fiftieth; with 50 the editor must stay closed and a
    // message appear.
    struct Case {
        int questions;
        bool opens;
    } cases[] = {{0, true}, {49, true}, {50, false}};
    for (const Case& c : cases) {
        opened.clear();
        vqNewTeacherEvaluationDetailsScene* details = openEditor(c.questions ? manyQuestions(c.questions) : DataReply(""));
        ASSERT_NE(nullptr, details);
        ASSERT_TRUE(details->IsLoaded());
        EXPECT_EQ("4", server.requestsTo("/evaluation2/Question/GetEditQuestions").back().queryValue("titleid"));
        if (c.questions == 0) {
            EXPECT_EQ("Helping at home", titleShown());
        }
        const size_t boxes = dialogs.boxes.size();
        clickNamed("Button_68");
        EXPECT_EQ(c.opens ? std::vector<int>{-4} : std::vector<int>{}, opened) << c.questions;
        EXPECT_EQ(c.opens ? boxes : boxes + 1, dialogs.boxes.size()) << c.questions;
        if (!c.opens) {
            EXPECT_EQ(Rsc("eva_question_max_perevatype"), dialogs.boxes.back().text);
        }
        // The scene returned by the factory holds no details screen, so running() is null on it
        // and it gets popped. After a refusal the details are already on top and the loop does
        // nothing.
        while (harness.director().getRunningScene() && running<vqNewTeacherEvaluationDetailsScene>() != details) {
            harness.director().popScene();
            harness.step();
        }
        harness.director().popScene();
        harness.step();
    }
    // The factory refers to the local vector opened, so it has to leave the registry before the
    // test returns.
    vqNewEvaluationScreens::Get() = vqNewEvaluationScreens();
}

TEST_F(NewEvaluationTemplateScreens, AFailedDeleteBringsTheQuestionBackAndASuccessfulOneRemovesIt) {
    vqNewTeacherEvaluationDetailsScene* details = openEditor(manyQuestions(3));
    ASSERT_NE(nullptr, details);
    // The buttons are collected anew for every use, because a delete changes the rows and pointers
    // kept from before could be stale. They come in row order, so index 1 is question 2.
    const auto deleteButtons = [&] {
        std::vector<CLCBase*> buttons;
        for (CLCBase* row : details->GetRows())
            if (row->layoutOrder == vqNewTeacherEvaluationDetailsScene::kEditBar)
                buttons.push_back(row->FindByName("Button_65"));
        return buttons;
    };
    ASSERT_EQ(3u, deleteButtons().size());
    // Cancelled: nothing is sent and the question stays.
    click(deleteButtons()[1]);
    dialogs.press(vqAnswers::kCancel);
    settle();
    EXPECT_EQ(0u, sent("/evaluation2/Question/DelQuestion"));
    EXPECT_EQ(3u, deleteButtons().size());
    serve("POST", "/evaluation2/Question/DelQuestion", R"({"result":9})");
    click(deleteButtons()[1]);
    ASSERT_EQ(Rsc("eva_confirm_del"), dialogs.boxes.back().text);
    dialogs.press(vqAnswers::kOk);
    settle();
    EXPECT_EQ(R"({"school_id":501,"question_id":2,"title_id":4,"grade":3,"role":2})",
              lastBody("/evaluation2/Question/DelQuestion"));
    EXPECT_EQ(Rsc("eva_del_fail"), dialogs.boxes.back().text);
    EXPECT_EQ(3u, deleteButtons().size());
    // A refused delete must also take back the removal mark in the manager, not just show the row
    // again.
    EXPECT_EQ(0, details->GetManager()->CountRemoved(4));

    serve("POST", "/evaluation2/Question/DelQuestion", R"({"result":0})");
    click(deleteButtons()[1]);
    dialogs.press(vqAnswers::kOk);
    settle();
    EXPECT_EQ(2u, deleteButtons().size());
    EXPECT_EQ(2, details->GetManager()->CountQuestions(4));
    // The last but one may go; the last one stays.
    click(deleteButtons()[0]);
    dialogs.press(vqAnswers::kOk);
    settle();
    const size_t boxes = dialogs.boxes.size();
    // One question is left, so the click is answered by a message in place of the confirmation,
    // and there is nothing to press.
    click(deleteButtons()[0]);
    EXPECT_EQ(boxes + 1, dialogs.boxes.size());
    EXPECT_EQ(Rsc("eva_reserve_onequestion"), dialogs.boxes.back().text);
    // One refused and two accepted deletes reached the server; the cancelled one and the one on
    // the last question did not.
    EXPECT_EQ(3u, sent("/evaluation2/Question/DelQuestion"));
}

TEST_F(NewEvaluationTemplateScreens, ARenamedTitleShowsAfterTheReload) {
    vqNewTeacherEvaluationDetailsScene* details = openEditor(DataReply(""));
    ASSERT_NE(nullptr, details);
    // The test keeps the reference it got from new until release() below, so the flag can still be
    // read after the details have reported to it.
    auto* flag = new vqNewEvaluationChangedFlag();
    details->SetChangedFlag(flag);
    vqNewEvaluationScreens::Get().titleEditor = [&](vqNewEvalutionMgrData* manager, const stNewEvaluationParam&,
                                                   const stEvaEditTitle& title) {
        EXPECT_EQ(4, title.titleId);
        // The editor hands its result over through the manager: the new name, and listDirty to
        // make the details load again when they return to the top.
        manager->editedTitleName = "Helping out";
        manager->listDirty = true;
        return cocos2d::CCScene::create();
    };
    clickNamed("bian");
    harness.director().popScene();
    harness.step();
    settle();
    EXPECT_EQ(2u, sent("/evaluation2/Question/GetEditQuestions"));
    // The reloaded reply is empty again and carries no name, so the text shown must come from
    // editedTitleName.
    EXPECT_EQ("Helping out", titleShown());
    EXPECT_TRUE(flag->changed);
    flag->release();
    vqNewEvaluationScreens::Get() = vqNewEvaluationScreens();
}

// Signs in a teacher of the same class and school as the pupil who is looked at.
class NewEvaluationTeacherScreens : public NewEvaluationScreens {
protected:
    vqtest::SessionUser signedIn() override {
        return vqtest::SessionUser::teacher(vqtest::kEvalTeacher, "Wang").inClass(vqtest::kEvalClass, vqtest::kEvalSchool);
    }
};

TEST_F(NewEvaluationTeacherScreens, ATeacherReadsTheParentsCommentsCutAndEachInFull) {
    const std::string longText(70, 'x');
    // The bare 7 is no comment object and must be passed over, which leaves two rows.
    serve("GET", "/evaluation2/Question/GetParent2StuComment",
          R"({"result":0,"data":[{"from_user":3001,"content":")" + longText + R"("},{"from_user":3002,"content":"Short one."},7]})");
    stNewEvaluationParam param{vqtest::kEvalSchool, 0, 3, vqtest::kEvalPupil, vqtest::kEvalTeacher, 2027, 1, 1, 1, 3, 0};
    cocos2d::CCScene* scene = vqNewEvaParentStudentCommentsScene::scene(2, vqtest::kEvalPupil, param);
    ASSERT_NE(nullptr, scene);
    harness.director().pushScene(scene);
    harness.step();
    settle();
    auto* comments = running<vqNewEvaParentStudentCommentsScene>();
    ASSERT_NE(nullptr, comments);
    EXPECT_EQ(Rsc("eva_parent_comment"), text(dynamic_cast<CLCBase*>(named("Image_1")), "txt"));
    ASSERT_EQ(2u, comments->GetRows().size());
    // 70 characters are cut to the first 60 with two dots added. The detail opened below must come
    // from the full text and not from this label.
    EXPECT_EQ(std::string(60, 'x') + "..", text(comments->GetRows()[0], "t2"));
    EXPECT_EQ("2027-01", text(comments->GetRows()[0], "t1"));
    // Each row opens its own comment whole.
    for (size_t i = 0; i < 2; ++i) {
        // The two texts differ, so a row that always opened the first or the last comment would be
        // noticed.
        tapRow(comments->GetRows()[i]);
        auto* detail = running<vqNewCommentDetailScene>();
        ASSERT_NE(nullptr, detail);
        EXPECT_EQ(i == 0 ? longText : "Short one.", detail->GetText());
        EXPECT_EQ(i == 0 ? longText : "Short one.", text(dynamic_cast<CLCBase*>(named("xs_xq")), "t3"));
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(NewEvaluationScreens, AMonthsReplyOfTenThousandMonthsKeepsItsBound) {
    std::string months;
    for (int i = 0; i < 10000; ++i)
        months += std::string(i ? "," : "") + Month(200001 + i % 12, i % 2 == 0, -i);
    // The codes run through the twelve months of 2000 again and again, with scores down to -9999.
    // An element with a text as its date and a bare number follow. The list must stop at
    // kMaxMonths rows.
    serve("GET", kConfigs, Configs(202701, months + R"(,{"appraiseDate":"x"},7)"));
    vqNewEvaluationListScene* list = openMonths(1);
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(vqNewEvaluationListScene::kMaxMonths, list->GetRows().size());
}

TEST_F(NewEvaluationParentScreens, AHugePupilsCommentIsShownWithoutHarm) {
    vqNewTeacherEvaluationDetailsScene* details = openParentDetails();
    ASSERT_NE(nullptr, details);
    // The comment is 1048576 characters long. The check below wants the same size in the manager,
    // so the text may not be cut on its way there.
    serve("GET", kUserComment, R"({"result":0,"data":{"child":{"content":")" + std::string(1 << 20, 'w') + R"("}}})");
    clickNamed("Button_22");
    auto* comment = running<vqNewParentEvaluationScene>();
    ASSERT_NE(nullptr, comment);
    EXPECT_TRUE(comment->IsChildCommentRead());
    EXPECT_EQ(size_t{1} << 20, details->GetManager()->userComment.size());
}

TEST_F(NewEvaluationScreens, AFailedLoadOfTheQuestionsIsAskedAgainInsteadOfAnEmptySummary) {
    serve("GET", kQuestions, R"({"result":3})");
    stNewEvaluationParam param{vqtest::kEvalSchool, 0, 3, vqtest::kEvalPupil, vqtest::kEvalPupil, 2027, 1, 1, 1, 2, 0};
    vqNewTeacherEvaluationDetailsScene* details = vqNewTeacherEvaluationDetailsScene::create(1, &param);
    ASSERT_NE(nullptr, details);
    harness.director().pushScene(CEasyScene::SceneHolding(details));
    harness.step();
    settle();
    // IsLoaded tells that the request was answered, not that it succeeded: after a result of 3 it
    // is true and there are no tabs.
    ASSERT_TRUE(details->IsLoaded());
    EXPECT_TRUE(details->GetTabs().empty());
    serve("GET", kQuestions, TwoTitles());
    clickNamed("Button_22");
    // With no questions at all, no answer is missing, so the step could lead to an empty summary.
    // The click has to repeat the request and stay on this screen, which then shows both titles.
    EXPECT_EQ(2u, sent(kQuestions));
    EXPECT_EQ(details, running<vqNewTeacherEvaluationDetailsScene>());
    EXPECT_EQ(2u, details->GetTabs().size());
}

}  // namespace
