/*
 * Drives the per-question statistics scene against the fixture's local server. A test sets the
 * canned replies, opens the scene with a list of question types, waits until its rows are built,
 * and then reads those rows back as kind, group and order. The replies live in members that the
 * server's routes read while a request is handled, so startWithStatistics must run before Open,
 * and the server must stop before the members go. Other tests watch the request count to show when
 * the scene asks the server and when it does not.
 */
#include "tests/features/homework/checking/CheckSceneFixture.h"

#include "features/homework/check/vqHWTopicItem.h"
#include "features/homework/checking/vqHWCheckTexts.h"
#include "features/homework/checking/vqHWCheckTopicScene.h"
#include "features/homework/checking/vqHWStudentSlots.h"
#include "features/homework/record/vqHomework.h"
#include "features/homework/topics/vqTopicObject.h"
#include "ui/widgets/CListView.h"
#include "runtime/vqEventIds.h"
#include "ui/widgets/content/CLCListView.h"

#include <gtest/gtest.h>

namespace {

using T = vqHWCheckTopicScene;

// The per-question statistics of an online homework of the fixture's class.
class CheckTopicScene : public hwcheck::CheckSceneFixture {
protected:
    // The server's routes read members of this fixture: it stops before they go, so a request still
    // coming in as a test ends finds none destroyed.
    ~CheckTopicScene() override { server.stop(); }
    // The routes look up statistics and answers when a request comes in, not when they are
    // registered. A test may therefore fill them before this call or change them later, as the
    // test of bad replies does for item 11 in its loop.
    void startWithStatistics() {
        server.on("GET", T::kStatisticsPath, [this](const vqtest::RecordedRequest& request) {
            const int item = std::atoi(request.queryValue("itemid").c_str());
            // A question without an entry gets a bare result with no data. Tests that set no
            // statistics still wait for rows in Built, so the scene has to build its rows from
            // such a reply too.
            const auto found = statistics.find(item);
            return vqtest::jsonReply(found == statistics.end() ? R"({"result":0})" : found->second);
        });
        server.on("GET", T::kAnswersPath,
                  [this](const vqtest::RecordedRequest&) { return vqtest::jsonReply(answers); });
        // Student 2002 is listed as overdue here; the test of the wrong answers expects the late
        // flag on that student from this reply, since the statistics themselves say nothing about
        // lateness.
        info = R"({"result":0,"data":{"hwstu":{"overduesubmitArray":[2002]}}})";
        start();
    }

    // Returns null when create refuses. The class and homework ids are set before the scene is
    // pushed, because its requests carry both. The scene stays on the director's stack, so a
    // second Open in the same test puts its scene on top of the first.
    T* Open(const std::vector<int>& types, int index = 0) {
        const std::vector<vqTopicObject*> questions = Questions(types);
        T* scene = T::create(homework, questions, index);
        if (!scene)
            return nullptr;
        scene->SetClassId(hwcheck::kClass);
        scene->SetHomeworkId(hwcheck::kHomeworkId);
        cocos2d::CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(scene));
        harness.steps(2);
        return scene;
    }

    // The count covers what the server has received since the start, not what this scene asked, so
    // it fits the first scene of a test. An objective question needs 2, the statistics and the
    // class info; a subjective one needs 1. Rows are looked at only after the replies have
    // settled.
    bool Built(T* scene, size_t requests) {
        const bool asked = harness.stepUntil([&] { return server.requests().size() >= requests; });
        return asked && settle() && !scene->GetRows().empty();
    }

    // Reduces the rows to three numbers, so that a whole layout can be compared with one literal
    // list and a wrong order shows up as well as a missing row.
    static std::vector<hwcheck::Row> Rows(T* scene) {
        std::vector<hwcheck::Row> rows;
        for (vqHWTopicItem* item : scene->GetRows())
            rows.push_back({item->kind, item->group, item->order});
        return rows;
    }
    // A negative group, the default, matches rows of any group. Items come back in the order of
    // the list, which the tests rely on when they index the result.
    static std::vector<vqHWTopicItem*> OfKind(T* scene, int kind, int group = -1) {
        std::vector<vqHWTopicItem*> items;
        for (vqHWTopicItem* item : scene->GetRows()) {
            if (item->kind == kind && (group < 0 || item->group == group))
                items.push_back(item);
        }
        return items;
    }
    // Looks at the rows of the correct group alone and walks the user slots in order, so the ids
    // come out as they are displayed. A flag set on a student elsewhere in the list would not be
    // seen here.
    static std::vector<int> Rewarded(T* scene) {
        std::vector<int> uids;
        for (vqHWTopicItem* row : OfKind(scene, T::kStudentRow, T::kCorrectGroup)) {
            for (int i = 0; i < row->GetUserCount(); ++i) {
                if (row->GetUserAt(i)->flags & vqHWStudentSlots::kRewarded)
                    uids.push_back(row->GetUserAt(i)->uid);
            }
        }
        return uids;
    }

    // The base's server outlives these members: it stops before they go.
    void TearDown() override {
        server.stop();
        hwcheck::CheckSceneFixture::TearDown();
    }

    // Reply body by question id. The first question a test opens has id 11 and the second 12,
    // which is why the tests fill those two keys.
    std::map<int, std::string> statistics;
    std::string answers = R"({"result":0,"data":[]})";
};

TEST_F(CheckTopicScene, AnswersReadAsTheQuestionTypeShowsThem) {
    ASSERT_NO_FATAL_FAILURE(startWithStatistics());
    struct Case {
        int type;
        const char* answer;
        const char* shown;
    };
    // Choice answers are strings of zero-based option digits: 03 gives A and D. In 1x59 the 1
    // gives B and the 5 gives F, while the x and the 9 are dropped. Fill answers have their bars
    // replaced by spaces, and a subjective answer gives no text at all.
    const Case cases[] = {
        {vqTopicObject::kTruefalse, "-1", ""},       {vqTopicObject::kTruefalse, "1", "true"},
        {vqTopicObject::kTruefalse, "0", "false"},   {vqTopicObject::kSingleChoice, "03", "AD"},
        {vqTopicObject::kMultiChoice, "1x59", "BF"}, {vqTopicObject::kFill, "a|b|c", "a b c"},
        {vqTopicObject::kFill, "二|三", "二 三"},    {vqTopicObject::kSubject, "anything", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vqHWCheckTexts::ConvertedAnswer(c.type, c.answer), c.shown) << c.type << " " << c.answer;
    }
}

TEST_F(CheckTopicScene, SevenTabsThatFitAreCentredAndNeverScroll) {
    ASSERT_NO_FATAL_FAILURE(startWithStatistics());
    T* scene = Open({4, 4, 4, 4, 4, 4, 4});
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(scene->ScrollsTabs());
    // Two spacers and seven tabs.
    EXPECT_EQ(scene->GetTabList()->listView->GetCellCount(), 9);
    // The offset is taken before moving to the last question and must be exactly the same
    // afterwards, since tabs that fit have nothing to scroll to.
    const float offset = scene->GetTabList()->GetContentOffset().x;
    scene->ShowQuestion(6);
    EXPECT_EQ(scene->GetTabList()->GetContentOffset().x, offset);

    // Thirty tabs no longer fit. Showing the last one has to pull the content to the left, which
    // makes the x offset negative.
    T* many = Open(std::vector<int>(30, 4));
    ASSERT_NE(many, nullptr);
    EXPECT_TRUE(many->ScrollsTabs());
    many->ShowQuestion(29);
    EXPECT_LT(many->GetTabList()->GetContentOffset().x, 0);
}

TEST_F(CheckTopicScene, NavigationStopsAtTheEndsAndTheShownTabDoesNothing) {
    ASSERT_NO_FATAL_FAILURE(startWithStatistics());
    T* scene = Open({4, 4, 4});
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(Built(scene, 2));
    // The total is the witness for the next two steps: neither going back from question 0 nor
    // choosing the tab already shown may send anything.
    const size_t asked = server.requests().size();
    scene->Navigate(T::kPrevious);
    EXPECT_EQ(scene->GetCurrent(), 0);
    scene->Navigate(T::kFirstTab);
    harness.steps(3);
    EXPECT_EQ(server.requests().size(), asked);
    // A tab is addressed as kFirstTab plus its index, so this jumps straight to the third
    // question. The next step after it has nowhere to go and leaves the index at 2.
    scene->Navigate(T::kFirstTab + 2);
    EXPECT_EQ(scene->GetCurrent(), 2);
    scene->Navigate(T::kNext);
    EXPECT_EQ(scene->GetCurrent(), 2);
}

// Type 4 asks for the statistics of its question and then the class info, while type 2 asks the
// answers path instead. Both types are opened in one scene, so that going back to the first shows
// whether its reply was kept.
TEST_F(CheckTopicScene, ObjectiveQuestionsAskStatisticsThenTheClassAndCacheTheReply) {
    ASSERT_NO_FATAL_FAILURE(startWithStatistics());
    T* scene = Open({4, 2});
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(Built(scene, 2));
    const auto stats = requestsTo(T::kStatisticsPath);
    ASSERT_EQ(stats.size(), 1u);
    EXPECT_EQ(stats[0].queryValue("itemid"), "11");
    EXPECT_EQ(stats[0].queryValue("classid"), "601");
    EXPECT_EQ(stats[0].queryValue("hwid"), "hw-7");
    EXPECT_EQ(requestsTo(T::kInfoPath).size(), 1u);

    scene->ShowQuestion(1);
    ASSERT_TRUE(waitFor(T::kAnswersPath, 1));
    const auto asked = requestsTo(T::kAnswersPath);
    EXPECT_EQ(asked[0].queryValue("itemid"), "12");
    EXPECT_EQ(asked[0].queryValue("stu"), "0");
    ASSERT_TRUE(settle());

    // Counting all requests, not just those for statistics, also catches a repeated question about
    // the class when the first tab is shown again.
    const size_t before = server.requests().size();
    scene->ShowQuestion(0);
    harness.steps(3);
    EXPECT_EQ(server.requests().size(), before);
}

TEST_F(CheckTopicScene, WrongAnswersGroupUnderTheirLinesAndLateStudentsAreMarked) {
    // The data mixes valid and odd entries: 2002 appears twice among the correct students, the
    // third entry has a string where a list of ids belongs, and the next two entries have empty
    // lists. Every one of the six entries still gets its line.
    statistics[11] =
        R"({"result":0,"data":{"cnt_right":[2001,2002,2002],"cnt_wrong":[2003,2004,2005],"WrongUser":[)"
        R"({"answer":"03","uid":[2003]},{"answer":"","uid":[2004]},{"answer":"1","uid":"x"},)"
        R"({"answer":"2","uid":[]},{"answer":"4","uid":[]},{"answer":"5","uid":[2005]}]}})";
    ASSERT_NO_FATAL_FAILURE(startWithStatistics());
    T* scene = Open({4});
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(Built(scene, 2));
    using hwcheck::Row;
    // Kind 3 is an answer line. The order number rises after a line that has students: the first
    // two lines take 1 and 2, the three empty ones stay at 3, and the last line shares that 3 with
    // the student row below it.
    const std::vector<Row> expected = {{7, 1, 0}, {1, 2, 0}, {4, 3, 0}, {5, 4, 0}, {0, 5, 0}, {2, 6, 0},
                                       {6, 6, 1}, {0, 7, 2}, {2, 8, 0}, {3, 8, 1}, {6, 8, 1}, {3, 8, 2},
                                       {6, 8, 2}, {3, 8, 3}, {3, 8, 3}, {3, 8, 3}, {3, 8, 3}, {6, 8, 3}};
    EXPECT_EQ(Rows(scene), expected);
    const auto headers = OfKind(scene, T::kGroupHeader);
    ASSERT_EQ(headers.size(), 2u);
    // Three ids were sent but 2002 was there twice, so the header counts two students.
    EXPECT_EQ(headers[0]->value, 2);
    EXPECT_EQ(headers[1]->value, 3);
    const auto lines = OfKind(scene, T::kAnswerLine);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0]->text, "AD: 1");
    EXPECT_EQ(lines[1]->text, "none: 1");
    EXPECT_EQ(lines[2]->text, "B: 0");
    // The sixth line reads other, although its answer 5 on its own would convert to the letter F.
    EXPECT_EQ(lines[5]->text, "other: 1");
    const auto correct = OfKind(scene, T::kStudentRow, T::kCorrectGroup);
    ASSERT_EQ(correct.size(), 1u);
    ASSERT_EQ(correct[0]->GetUserCount(), 2);
    EXPECT_EQ(correct[0]->GetUserAt(0)->flags, 0);
    EXPECT_EQ(correct[0]->GetUserAt(1)->flags, vqHWStudentSlots::kLate);
}

TEST_F(CheckTopicScene, FlowersGoToTheCorrectStudentsOfTheShownQuestionOnly) {
    statistics[11] = R"({"result":0,"data":{"cnt_right":[2001,2002,2003]}})";
    statistics[12] = R"({"result":0,"data":{"cnt_right":[2001]}})";
    // The gift service already knows of a gift for 2001. That student must show as rewarded before
    // anything is sent and must be left out of the sending.
    queryGifts = R"({"c":200,"v":[{"stuid":2001,"result":true}]})";
    // The sending succeeds as a whole but names 2003 as failed, so 2002 alone may gain the mark
    // and the message has to reach the user.
    sendGifts = R"({"c":200,"v":{"v1":true,"v2":[2003]},"msg":"One failed"})";
    ASSERT_NO_FATAL_FAILURE(startWithStatistics());
    T* scene = Open({4, 4});
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(Built(scene, 2));
    ASSERT_TRUE(harness.stepUntil([&] { return !Calls("query_stu_gifts").empty(); }));
    // The query goes out once the rows exist and the marks follow with its reply, so the request
    // and its effect are waited for separately.
    ASSERT_TRUE(harness.stepUntil([&] { return !Rewarded(scene).empty(); }));
    EXPECT_EQ(Rewarded(scene), (std::vector<int>{2001}));
    EXPECT_NE(Calls("query_stu_gifts")[0].find("\"2001,2002,2003\""), std::string::npos);

    scene->OnRewardConfirmed(0, vqAnswers::kOk, nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !Calls("send_gifts").empty(); }));
    ASSERT_TRUE(settle());
    const std::string call = Calls("send_gifts")[0];
    // The list is the correct students of question 11 minus the one already rewarded. The reason
    // id is the id of the shown question, which ties the flowers to it and not to question 12.
    EXPECT_NE(call.find("[2002,2003]"), std::string::npos) << call;
    EXPECT_NE(call.find("\"reasonid\":11"), std::string::npos) << call;
    EXPECT_EQ(Rewarded(scene), (std::vector<int>{2001, 2002}));
    EXPECT_EQ(dialogs.boxes.back().text, "One failed");
}

// Each bad reply builds what it holds: every group header, students only from integer ids.
TEST_F(CheckTopicScene, BadStatisticsShowEmptyOrPartialGroups) {
    const std::string huge(1 << 20, 'x');
    struct Case {
        const char* name;
        std::string data;
        bool built;
        int right;
        size_t lines;
    };
    // In the second case 2001 is the one id that counts: the others are a string, a fraction, a
    // negative number and zero, and WrongUser is an object where an array belongs, so no lines
    // appear. In the third, an entry without any answer still gets a line, which makes two.
    const Case cases[] = {
        {"data is no object", R"("data":[1,2])", true, 0, 0},
        {"ids that are no ids", R"("data":{"cnt_right":["7",1.5,-3,0,2001],"WrongUser":{"uid":[1]}})", true,
         1, 0},
        {"a 1 MB answer",
         R"("data":{"WrongUser":[{"answer":")" + huge + R"(","uid":[2003]},{"uid":[2004]}]})", true, 0, 2},
        {"control characters", R"("data":{"WrongUser":[{"answer":"\u0001","uid":[2003]}]})", true, 0, 1},
    };
    ASSERT_NO_FATAL_FAILURE(startWithStatistics());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        statistics[11] = R"({"result":0,)" + c.data + "}";
        // Counts are taken per case because requests and dialogs pile up over the loop. Each case
        // opens a new scene that must ask again, so a cached reply may not outlive the scene that
        // received it.
        const size_t before = requestsTo(T::kStatisticsPath).size();
        const size_t boxes = dialogs.boxes.size();
        T* scene = Open({3});
        ASSERT_NE(scene, nullptr);
        ASSERT_TRUE(waitFor(T::kStatisticsPath, before + 1));
        ASSERT_TRUE(
            harness.stepUntil([&] { return !scene->GetRows().empty() || dialogs.boxes.size() > boxes; }));
        harness.steps(2);
        const auto headers = OfKind(scene, T::kGroupHeader);
        ASSERT_EQ(headers.size(), c.built ? 2u : 0u);
        if (c.built) {
            EXPECT_EQ(headers[0]->value, c.right);
            EXPECT_EQ(OfKind(scene, T::kAnswerLine).size(), c.lines);
        }
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
}

TEST_F(CheckTopicScene, NoCorrectStudentsHideTheRewardButton) {
    ASSERT_NO_FATAL_FAILURE(startWithStatistics());
    T* scene = Open({4});
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(Built(scene, 2));
    harness.steps(2);
    // The button must be found and be invisible: a missing widget would be a broken layout, not a
    // hidden button.
    cocos2d::CCNode* reward = named("Button_119", scene);
    ASSERT_NE(reward, nullptr);
    EXPECT_FALSE(reward->isVisible());
}

TEST_F(CheckTopicScene, SubjectiveAnswersShowOneCellEachEvenWhenNotJson) {
    // The first body is not JSON and the second is a content list in JSON. Both must end up as
    // cells.
    answers =
        R"({"result":0,"data":[{"user_id":2001,"time_submit":0,"answer_body":"plain words"},)"
        R"({"user_id":2002,"time_submit":-1,"answer_body":"{\"list\":[{\"type\":10,\"content\":\"hi\"}]}"}]})";
    ASSERT_NO_FATAL_FAILURE(startWithStatistics());
    T* scene = Open({2});
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(Built(scene, 1));
    using hwcheck::Row;
    // The first four rows match those of an objective question. After them kind 8 appears once for
    // each answer, at groups 6 and 8, with a row of kind 7 before, between and after.
    const std::vector<Row> expected = {{7, 1, 0}, {1, 2, 0}, {4, 3, 0}, {5, 4, 0}, {7, 5, 0},
                                       {8, 6, 0}, {7, 7, 0}, {8, 8, 0}, {7, 9, 0}};
    EXPECT_EQ(Rows(scene), expected);
    harness.steps(3);
}

TEST_F(CheckTopicScene, WithoutHomeworkOrQuestionInRangeNothingOpens) {
    ASSERT_NO_FATAL_FAILURE(startWithStatistics());
    EXPECT_EQ(T::create(nullptr, {}, 0), nullptr);
    std::vector<vqTopicObject*> questions = Questions({4});
    // With one question the valid index is 0, so 1 is the first value past the end.
    EXPECT_EQ(T::create(homework, questions, 1), nullptr);
    EXPECT_NE(T::create(homework, questions, 0), nullptr);
}

TEST_F(CheckTopicScene, ALayoutWithoutARequiredWidgetOpensNothing) {
    ASSERT_NO_FATAL_FAILURE(startWithStatistics());
    const std::vector<vqTopicObject*> questions = Questions({4});
    for (const char* name :
         {"", "Panel_60", "Panel_13", "Panel_11", "Button_66", "ListView_22", "Button_100"}) {
        const bool opened = OpensWithoutWidget(T::kLayout, name,
                                               [&] { return T::create(homework, questions, 0) != nullptr; });
        // The entry with an empty name is the one that may open. It shows that the layout works in
        // this setup, so that a refusal in the other cases comes from the widget named there.
        EXPECT_EQ(opened, *name == '\0') << name;
    }
}

// The bar's buttons as the user taps them: previous and next move between questions, close leaves.
TEST_F(CheckTopicScene, TheBarButtonsMoveBetweenQuestionsAndCloseLeaves) {
    ASSERT_NO_FATAL_FAILURE(startWithStatistics());
    // Taken before the scene is pushed, to compare with what runs after the close button.
    cocos2d::CCScene* below = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    T* scene = Open({4, 4, 4}, 1);
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(Built(scene, 2));
    auto button = [&](const char* name) { return dynamic_cast<CLCBase*>(vqtest::FindNamed(scene, name)); };
    // From question 1, one tap forward gives 2 and two taps back give 0, so the count shows that a
    // tap moves by exactly one.
    click(button("Button_66_0"));
    EXPECT_EQ(scene->GetCurrent(), 2);
    click(button("Button_66"));
    click(button("Button_66"));
    EXPECT_EQ(scene->GetCurrent(), 0);
    click(button("Button_3"));
    harness.steps(2);
    EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getRunningScene(), below);
}

}  // namespace
