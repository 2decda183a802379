/*
 * Covers the list of a survey's respondents and the screen with one respondent's answers, against
 * a scripted server. The list gets its people from statistics data and sorts them into submitted
 * and pending; tapping a submitted one opens the answers screen, which asks the server for that
 * user, while tapping a pending one goes to the person service, recorded here. Both screens
 * receive the survey through global parameters that are set only while the scene is made. The
 * answers screen also gets the ids it steps through, and its test holds back replies to check
 * which one may fill the rows.
 */
#include "features/surveys/NewResearchShowUserResult.h"
#include "features/surveys/NewResearchUserList.h"

#include "base/vqJson.h"
#include "features/surveys/NewResearchInfo.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqPersonInfoServices.h"
#include "testing/RecordingPersonInfo.h"
#include "testing/ScopedService.h"
#include "tests/features/surveys/SurveyFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace surveytest;

constexpr const char* kAnswers = NewResearchShowUserResult::kAnswersPath;
constexpr const char* kTexts = R"x({"RscStrings":{"research_userlist_title":"Of %s",
 "research_userlist_title_def":"Everyone","research_new_userlist_submited":"In %d",
 "research_new_userlist_notsubmited":"Out %d","research_fill_type_single":"Single",
 "research_fill_type_multi":"Multiple","research_fill_type_blank":"Text",
 "labeltxt_research_answer_empty":"(empty)"},"MsgStrings":{"msg_research_anonymous":"Anonymous"}})x";
// A single choice, a multiple choice and a fill-in question.
constexpr const char* kSurvey = R"({"questid":"q&1","name":"Lunch","creator":51,"questions":[
 {"type":1,"describe":"Soup?","options":["Yes","No","Maybe"]},
 {"type":2,"describe":"Fruit?","options":["Apples","Pears","Plums","Figs"]},
 {"type":3,"describe":"Wishes?"}]})";

class Respondents : public SurveyFixture {
protected:
    void SetUp() override {
        SurveyFixture::SetUp();
        startSignedIn(app, server, vqtest::SessionUser::teacher(51, "Mr Li"), kTexts);
        harness.director().pushScene(cocos2d::CCScene::create());
        harness.step();
        // One survey serves every screen a test opens. The fixture's reference lasts until
        // TearDown, so a test can change the survey, as the anonymous one does, before it opens a
        // screen.
        record = new NewResearchInfo();
        vqJson json;
        EXPECT_TRUE(json.parse(kSurvey));
        record->FromJson(&json, NewResearchInfo::kWhole);
    }
    void TearDown() override {
        record->release();
        SurveyFixture::TearDown();
    }
    // The respondents are a JSON object of user id to number, placed under scopestat and "128".
    // The parsed data ends with this function, so the list must have taken its ids out before
    // openList returns.
    NewResearchUserList* openList(const std::string& respondents, const char* area = nullptr) {
        vqJson data;
        EXPECT_TRUE(data.parse((R"({"scopestat":{"128":)" + respondents + "}}").c_str()));
        SetGlobalParam("NewResearchInfo", record);
        SetGlobalParam("NewResearchStatistData", &data);
        // Without an area name the parameter stays unset, and the title then reads "Everyone"
        // instead of "Of" and the name.
        if (area)
            SetGlobalParam("NewResearchAreaName", const_cast<char*>(area));
        cocos2d::CCScene* scene = NewResearchUserList::scene();
        // The area name is removed even when it was not set, so that no case inherits the one
        // before it.
        for (const char* name : {"NewResearchInfo", "NewResearchStatistData", "NewResearchAreaName"})
            RemoveGlobalParam(name);
        return push<NewResearchUserList>(scene);
    }
    NewResearchShowUserResult* openAnswers(int user, const std::vector<int>& ids) {
        // The address of the list is passed on and the argument is often a temporary such as {7},
        // so the ids are copied into a member that lives as long as the fixture.
        shownIds = ids;
        SetGlobalParam("NewResearchInfo", record);
        SetGlobalParam("NewResearchSubmitUser", &user);
        SetGlobalParam("NewResearchUserList", &shownIds);
        cocos2d::CCScene* scene = NewResearchShowUserResult::scene();
        for (const char* name : {"NewResearchInfo", "NewResearchSubmitUser", "NewResearchUserList"})
            RemoveGlobalParam(name);
        return push<NewResearchShowUserResult>(scene);
    }
    template <typename Screen>
    static std::vector<std::string> Labels(Screen* screen, std::initializer_list<const char*> names) {
        // Texts come cell by cell and, within a cell, in the order of the given names. Asking for
        // "timu", "biaoshi" and "daan" therefore gives a question's title, its kind and then its
        // answers, as they stand on the screen.
        std::vector<std::string> shown;
        CLCListView* list = screen->GetList();
        for (int i = 0; i < list->GetCellCount(); ++i)
            for (const char* name : names)
                if (auto* label = FindChildAs<CLCText>(CLCBase::AsControl(list->GetItemAt(i)), name))
                    shown.push_back(label->text);
        return shown;
    }
    // The avatar cells of each row of the list, as counts.
    static std::vector<int> CellsPerRow(NewResearchUserList* screen) {
        // Rows without an avatar cell, such as the headings, are left out. {2, 1} means two cells
        // in one row and one in the next.
        std::vector<int> rows;
        CLCListView* list = screen->GetList();
        for (int i = 0; i < list->GetCellCount(); ++i) {
            CLCBase* row = CLCBase::AsControl(list->GetItemAt(i));
            cocos2d::CCArray* children = row ? row->getChildren() : nullptr;
            int cells = 0;
            // A row may have no child array at all, so the loop asks for it before it reads the
            // count.
            for (unsigned c = 0; children && c < children->count(); ++c)
                if (auto* cell = dynamic_cast<CLCBase*>(children->objectAtIndex(c)); cell && cell->name == "tox")
                    ++cells;
            if (cells)
                rows.push_back(cells);
        }
        return rows;
    }
    // Taps the n-th avatar cell where it shows on the screen.
    void tapCell(NewResearchUserList* screen, int n) {
        // n counts down over all rows. The name is compared first and n-- runs only for avatar
        // cells, so other children do not use up the count: with rows of two and one, n = 2
        // reaches the cell of the second row.
        CLCListView* list = screen->GetList();
        for (int i = 0; i < list->GetCellCount(); ++i) {
            CLCBase* row = CLCBase::AsControl(list->GetItemAt(i));
            cocos2d::CCArray* children = row ? row->getChildren() : nullptr;
            for (unsigned c = 0; children && c < children->count(); ++c) {
                auto* cell = dynamic_cast<CLCBase*>(children->objectAtIndex(c));
                if (cell && cell->name == "tox" && n-- == 0) {
                    const cocos2d::CCSize size = cell->getContentSize();
                    harness.advance(0.5f);
                    // The middle of the cell is turned into screen coordinates and tapped there,
                    // so the touch takes the usual way through the scene and not a direct call of
                    // the handler.
                    harness.tap(cell->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
                    harness.steps(3);
                    return;
                }
            }
        }
        ADD_FAILURE() << "no cell " << n;
    }
    cocos2d::CCObject* running() {
        return static_cast<cocos2d::CCObject*>(harness.director().getRunningScene()->getUserObject());
    }
    // Sets the reply for every later request to the answers path; the argument is the JSON value
    // placed under "answers".
    void answer(const std::string& answers) {
        server.on("POST", kAnswers, vqtest::jsonReply(R"({"result":0,"data":{"answers":)" + answers + "}}"));
    }

    NewResearchInfo* record = nullptr;
    std::vector<int> shownIds;
    // The recorder is declared before its registration. Members are destroyed in reverse order, so
    // the registration ends while the recorder still exists.
    vqtest::RecordingPersonInfo people;
    vqtest::ScopedService<vqPersonInfoServices> peopleRegistered{people};
};

TEST_F(Respondents, TheListSplitsWhoSubmittedFromWhoDidNotFiveCellsARow) {
    struct Case {
        const char* name;
        std::string respondents;
        const char* area;
        std::vector<std::string> texts;
        std::vector<int> submitted, pending, rows;
    };
    // Any number but zero counts as submitted, so 3 does as well as 1. The odd case drops a key
    // that is no number, a negative id, a string and a null, and keeps 12 because 0.0 is a number:
    // it lands among the pending. Seven people fill rows of five and two, and an empty group shows
    // no heading.
    const Case cases[] = {
        {"both", R"({"7":1,"8":0,"9":3})", "Class 1", {"Of Class 1", "In 2", "Out 1"}, {7, 9}, {8}, {2, 1}},
        {"all in", R"({"1":1,"2":1,"3":1,"4":1,"5":1,"6":1,"7":1})", nullptr, {"Everyone", "In 7"},
         {1, 2, 3, 4, 5, 6, 7}, {}, {5, 2}},
        {"all out", R"({"4":0})", nullptr, {"Everyone", "Out 1"}, {}, {4}, {1}},
        {"odd members skipped", R"({"x":1,"-3":1,"5":"1","6":null,"12":0.0})", nullptr, {"Everyone", "Out 1"}, {},
         {12}, {1}},
        {"none", "{}", nullptr, {"Everyone"}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewResearchUserList* list = openList(c.respondents, c.area);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(Labels(list, {"top", "Label_48"}), c.texts);
        EXPECT_EQ(list->GetSubmittedIds(), c.submitted);
        EXPECT_EQ(list->GetPendingIds(), c.pending);
        EXPECT_EQ(CellsPerRow(list), c.rows);
    }
}

TEST_F(Respondents, ASubmittedCellOpensTheAnswersAPendingOneThePersonPage) {
    // The reply has to be in place before the tap, since the answers screen sends its request
    // without any further step by the user.
    answer(R"({"submittime":1700000000,"answer":[{"choice":[1]}]})");
    NewResearchUserList* list = openList(R"({"7":1,"8":0,"9":1})");
    ASSERT_NE(list, nullptr);
    // Submitted people come first, so the cells stand as 7, 9, 8 and index 2 is the pending 8. It
    // is tapped first because the tap on 9 leaves the list for another scene.
    tapCell(list, 2);
    EXPECT_EQ(people.opened, std::vector<int>{8});
    EXPECT_EQ(running(), list);
    tapCell(list, 1);
    auto* answers = dynamic_cast<NewResearchShowUserResult*>(running());
    ASSERT_NE(answers, nullptr);
    EXPECT_EQ(answers->GetUserId(), 9);
    ASSERT_TRUE(waitForRequests(kAnswers, 1));
    EXPECT_EQ(server.requestsTo(kAnswers)[0].formValue("userid"), "9");
    // The survey id contains an ampersand, which would end the field in a form body. Getting it
    // back whole shows that it was escaped on the way.
    EXPECT_EQ(server.requestsTo(kAnswers)[0].formValue("questid"), "q&1");
}

TEST_F(Respondents, AnAnonymousSurveyOpensNobody) {
    record->anonymous = true;
    NewResearchUserList* list = openList(R"({"7":1,"8":0})");
    ASSERT_NE(list, nullptr);
    // One submitted and one pending cell are tapped: both give the message, and neither the person
    // page nor the answers are asked for.
    tapCell(list, 0);
    tapCell(list, 1);
    EXPECT_EQ(dialogs.boxTexts(), (std::vector<std::string>{"Anonymous", "Anonymous"}));
    EXPECT_TRUE(people.opened.empty());
    EXPECT_EQ(running(), list);
    EXPECT_TRUE(server.requestsTo(kAnswers).empty());
}

// Each kind's answer: the last position of a single choice, a row a position of a multiple choice (odd
// positions skipped), a fill-in text or the empty mark; questions past a shorter answer list are left out.
TEST_F(Respondents, TheAnswersShowEachQuestionsAnswerByKind) {
    struct Case {
        const char* name;
        std::string answer;
        std::vector<std::string> texts;
    };
    // In the first case the single choice [0,2] shows only position 2, "C. Maybe", while the
    // multiple choice [1,3] gives a row each for B and D. Position 9 of four options and -1 are
    // skipped, yet an empty single choice still has an empty row. An answer that is no object,
    // like 1 or "x", leaves its question out, and the next one keeps its number 3.
    const Case cases[] = {
        {"every kind", R"([{"choice":[0,2]},{"choice":[1,3]},{"blank":"More soup"}])",
         {"1. Soup?", "Single", "C. Maybe", "2. Fruit?", "Multiple", "B. Pears", "D. Figs", "3. Wishes?", "Text",
          "More soup"}},
        {"empty and shorter", R"([{"choice":[]},{"choice":[9,-1,0]}])",
         {"1. Soup?", "Single", "", "2. Fruit?", "Multiple", "A. Apples"}},
        {"empty fill-in", R"([1,"x",{"blank":""}])", {"3. Wishes?", "Text", "(empty)"}},
        {"more answers than questions", R"([1,"x",{"blank":"a"},{"choice":[0]},{"blank":"b"}])",
         {"3. Wishes?", "Text", "a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answer(R"({"submittime":1700000000,"answer":)" + c.answer + "}");
        // The server keeps the requests of earlier cases, so each case waits for one more than
        // there were before it.
        const size_t asked = server.requestsTo(kAnswers).size();
        NewResearchShowUserResult* answers = openAnswers(7, {7});
        ASSERT_NE(answers, nullptr);
        ASSERT_TRUE(waitForRequests(kAnswers, asked + 1));
        // A request that has reached the server does not mean its reply is on screen; the rows are
        // awaited separately.
        ASSERT_TRUE(harness.stepUntil([&] { return answers->GetList()->GetCellCount() > 1; }));
        EXPECT_EQ(Labels(answers, {"timu", "biaoshi", "daan"}), c.texts);
        EXPECT_FALSE(Labels(answers, {"time"}).front().empty()) << "the submission time shows";
    }
}

// Previous and next go round the respondents; a late reply for someone no longer shown is dropped.
TEST_F(Respondents, PreviousAndNextGoRoundAndALateReplyIsDropped) {
    // User 8 answers with position 1, "B. No", and the others with position 0, so the text on
    // screen tells whose reply was used. Replies for 9 are held until the test releases them.
    server.on("POST", kAnswers, [](const vqtest::RecordedRequest& request) {
        const std::string user = request.formValue("userid");
        vqtest::CannedReply reply = vqtest::jsonReply(R"({"result":0,"data":{"answers":{"answer":[{"choice":[)" +
                                                      std::string(user == "8" ? "1" : "0") + "]}]}}}");
        reply.holdUntilReleased = user == "9";
        return reply;
    });
    NewResearchShowUserResult* answers = openAnswers(8, {7, 8, 9});
    ASSERT_NE(answers, nullptr);
    ASSERT_TRUE(waitForRequests(kAnswers, 1));
    const auto press = [&](const char* name) {
        CLCBase* button = CLCBase::AsControl(answers->FindControl(name));
        ASSERT_NE(button, nullptr);
        button->event.Fire(vqEvents::kClicked, button, nullptr);
    };
    press("xiayige");
    EXPECT_EQ(answers->GetUserId(), 9);
    ASSERT_TRUE(waitForRequests(kAnswers, 2));
    // The reply for 9 is still held here: moving on does not wait for it.
    press("xiayige");
    EXPECT_EQ(answers->GetUserId(), 7) << "the last one's next is the first";
    press("shangyige");
    EXPECT_EQ(answers->GetUserId(), 9) << "and back";
    press("shangyige");
    EXPECT_EQ(answers->GetUserId(), 8);
    // The shown users were 8, 9, 7, 9 and 8, and each change asks again, also for someone shown
    // before: five requests.
    ASSERT_TRUE(waitForRequests(kAnswers, 5));
    ASSERT_TRUE(harness.stepUntil([&] { return Labels(answers, {"daan"}) == std::vector<std::string>{"B. No"}; }));
    // Both held replies for 9 go out now, while 8 is on screen. Either of them would turn the row
    // into "A. Yes" if it were accepted; the thirty frames give them time to arrive.
    server.release();
    harness.steps(30);
    EXPECT_EQ(Labels(answers, {"daan"}), std::vector<std::string>{"B. No"}) << "9's late answers stay out";

    NewResearchShowUserResult* alone = openAnswers(4, {4});
    ASSERT_NE(alone, nullptr);
    const size_t before = server.requestsTo(kAnswers).size();
    // With a single id the round leads from 4 back to 4.
    CLCBase* next = CLCBase::AsControl(alone->FindControl("xiayige"));
    next->event.Fire(vqEvents::kClicked, next, nullptr);
    ASSERT_TRUE(waitForRequests(kAnswers, before + 1));
    EXPECT_EQ(server.requestsTo(kAnswers).back().formValue("userid"), "4") << "one respondent: the same again";
}

}  // namespace
