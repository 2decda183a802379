/*
 * Tests the two screens that show who answered a survey: CRshShowUser steps through respondents
 * one at a time with their answers, and CRshShowUserList lists members by whether they have
 * answered. The shared fixture plays the server, paging out `respondents` and looking up a
 * person's answers in `replies`, and hands the survey record and the condition to a screen through
 * global parameters. The condition is shared state: it carries the area, the sought respondent,
 * the statistics document and the array that the browser fills. Tests therefore prepare these
 * members before calling open().
 */
#include "features/surveys/first/CResearchBaseInfo.h"
#include "features/surveys/first/CRshCond.h"
#include "features/surveys/first/CRshShowUser.h"
#include "features/surveys/first/CRshShowUserList.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "runtime/vqGlobalParams.h"
#include "testing/RecordingPersonInfo.h"
#include "testing/ScopedService.h"
#include "tests/features/surveys/SurveyFixture.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/controls/CLCClickList.h"
#include "ui/widgets/controls/CLCTitle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace surveytest;

constexpr const char* kList = CRshShowUser::kListPath;
constexpr const char* kAnswers = CRshShowUser::kAnswersPath;
constexpr const char* kTexts = R"json({"RscStrings":{"rsh_problem_sumscore":"Mean","rsh_problem_sex":"Sex",
 "rsh_problem_hide":"(hidden)","labeltxt_research_cryptonym":"Anonymous","hw_stu_submit":"Answered",
 "hw_stu_unsubmit":"Not yet"},"MsgStrings":{"msg_research_view_noprev":"First one",
 "msg_research_view_nonext":"Last one"}})json";
// Two score questions (the second anonymous), an open and an anonymous sex question, an open and an
// anonymous choice, and an anonymous fill-in.
constexpr const char* kStatistics = R"({"detail":[
 {"question_id":1,"question_type":1,"content_type":1,"options_body":[{"option_id":1},{"option_id":2},
  {"option_id":3},{"option_id":4},{"option_id":5},{"option_id":6}]},
 {"question_id":2,"question_type":1,"content_type":1,"tag":2,"options_body":[{"option_id":1},{"option_id":2},
  {"option_id":3},{"option_id":4},{"option_id":5},{"option_id":6}]},
 {"question_id":3,"question_type":1,"content_type":1,"options_body":[{"option_id":1},{"option_id":2},
  {"option_id":3},{"option_id":4},{"option_id":5},{"option_id":6}]},
 {"question_id":4,"question_type":1,"content_type":2,"options_body":[{"option_id":1,"option_text":"Boy"},
  {"option_id":2,"option_text":"Girl"}]},
 {"question_id":5,"question_type":1,"content_type":2,"tag":2,"options_body":[
  {"option_id":1,"option_text":"Boy"},{"option_id":2,"option_text":"Girl"}]},
 {"question_id":6,"question_type":2,"content":"Dishes?","options_body":[{"option_id":1,"option_text":"Rice"},
  {"option_id":2,"option_text":"Soup"}]},
 {"question_id":7,"question_type":2,"tag":2,"content":"Secret?","options_body":[
  {"option_id":1,"option_text":"Yes"},{"option_id":2,"option_text":"No"}]},
 {"question_id":8,"question_type":3,"tag":2,"content":"Why?","options_body":[{"option_id":1},{"option_id":2},
  {"option_id":3}]},
 {"question_id":9,"question_type":77,"content":"Unknown kind"}]})";

// One respondent's answers: scores on questions 1 to 3, the sex questions, choices and three blanks.
std::string Answers(int score1, int score3, const std::string& extra = "") {
    // `extra` is spliced in after the result and has to begin with a comma. The scores are option
    // ids, and 0, which no question offers, serves as an unanswered one. Question 8 leaves its
    // second blank empty, so two of its three blanks count as answered.
    return R"({"result":0)" + extra + R"(,"detail":[
     {"question_id":1,"options_body":[{"option_id":)" +
           std::to_string(score1) + R"(}]},
     {"question_id":2,"options_body":[{"option_id":6}]},
     {"question_id":3,"options_body":[{"option_id":)" +
           std::to_string(score3) + R"(}]},
     {"question_id":4,"options_body":[{"option_id":2}]},{"question_id":5,"options_body":[{"option_id":1}]},
     {"question_id":6,"options_body":[{"option_id":2}]},{"question_id":7,"options_body":[{"option_id":1}]},
     {"question_id":8,"options_body":[{"option_id":1,"option_text":"a"},{"option_id":2,"option_text":""},
      {"option_id":3,"option_text":"c"}]}]})";
}

// The respondents the server pages out, "sn_no" counting the ones already sent.
class FirstSurveyBrowserBase : public SurveyFixture {
protected:
    // The base's server answers from this fixture's members: it stops before they go.
    ~FirstSurveyBrowserBase() override { server.stop(); }
    void SetUp() override {
        SurveyFixture::SetUp();
        server.on("POST", kList, [this](const vqtest::RecordedRequest& request) {
            return vqtest::jsonReply(
                page(std::stoi(request.formValue("sn_no")), std::stoi(request.formValue("page_size"))));
        });
        // A person without an entry in `replies` gets an error reply, which is how a test makes a
        // step fail. The map is read at each request, so a test may add an entry while the screen
        // is open.
        server.on("POST", kAnswers, [this](const vqtest::RecordedRequest& request) {
            auto reply = replies.find(request.formValue("user_id"));
            return vqtest::jsonReply(reply == replies.end() ? R"({"result":3,"msg":"Not allowed"})"
                                                            : reply->second);
        });
        startSignedIn(app, server, vqtest::SessionUser::teacher(51, "Mr Li"), kTexts);
        // An empty scene lies below the tested one, because in cocos2d-x popping the last scene
        // ends the director.
        harness.director().pushScene(cocos2d::CCScene::create());
        harness.step();
        statistics = std::make_unique<vqJson>();
        ASSERT_TRUE(statistics->parse(kStatistics));
        record = CResearchOutboxInfo::create();
        record->retain();
        record->surveyId = "s9";
        users = cocos2d::CCArray::create();
        users->retain();
        cond = CRshCond::create();
        cond->retain();
        cond->zoneId = 7;
        // A borrowed pointer: the fixture owns the document, and TearDown releases the condition
        // while the document still exists.
        cond->detail = statistics.get();
        cond->users = users;
    }
    void TearDown() override {
        cond->release();
        users->release();
        record->release();
        SurveyFixture::TearDown();
    }
    std::string page(int snNo, int size) {
        // `snNo` is the number already sent. With 50 respondents and a size of 20, a request with
        // 40 yields the last ten entries and an sn_no_max of 50; asking again with 50 gives result
        // 101.
        if (snNo >= static_cast<int>(respondents.size()))
            return R"({"result":101,"msg":"No more"})";
        std::string entries;
        int last = snNo;
        for (int i = snNo; i < snNo + size && i < static_cast<int>(respondents.size()); ++i) {
            entries += (i > snNo ? "," : "") + std::string(R"({"user_id":)") +
                       std::to_string(respondents[i]) + R"(,"zone_id":7,"submit_time":)" +
                       std::to_string(submitted(respondents[i])) + "}";
            last = i + 1;
        }
        return R"({"result":0,"sn_no_max":)" + std::to_string(stuckSn ? snNo : last) + R"(,"users":[)" +
               entries + "]}";
    }
    int submitted(int user) const { return unsubmitted.count(user) ? 0 : 1700000000; }
    template <typename Screen>
    Screen* open() {
        // The screen must take both parameters while scene() runs, for they are removed directly
        // after it and before the scene is pushed.
        SetGlobalParam("ResearchInfo", record);
        SetGlobalParam("RshCond", cond);
        cocos2d::CCScene* scene = Screen::scene();
        RemoveGlobalParam("RshCond");
        RemoveGlobalParam("ResearchInfo");
        return push<Screen>(scene);
    }
    template <typename Control>
    static std::vector<Control*> Controls(CRshListScene* screen) {
        return ListControls<Control>(screen->GetList());
    }

    std::vector<int> respondents;
    std::set<int> unsubmitted;
    bool stuckSn = false;
    std::map<std::string, std::string> replies;
    std::unique_ptr<vqJson> statistics;
    CResearchOutboxInfo* record = nullptr;
    cocos2d::CCArray* users = nullptr;
    CRshCond* cond = nullptr;
};

class FirstSurveyBrowser : public FirstSurveyBrowserBase {
protected:
    bool shows(CRshShowUser* screen, int user) {
        // The right respondent alone is not enough: the waiting box must be gone too before a test
        // presses another button.
        return harness.stepUntil([&] {
            return screen->GetShown() && screen->GetShown()->userId == user && !dialogs.IsWaitingBoxShown();
        });
    }
    bool showsMessage(const char* text) {
        // The text is compared as well, so an earlier message still on display does not satisfy a
        // wait for a new one.
        return harness.stepUntil([&] {
            return ShownMessage() && std::string(ShownMessage()->GetText()) == text &&
                   !dialogs.IsWaitingBoxShown();
        });
    }
    static std::string Title(CRshShowUser* screen) { return Controls<CLCTitle>(screen).at(0)->text; }
    static std::vector<std::string> Checked(CRshShowUser* screen) {
        std::vector<std::string> checked;
        for (CLCSwitchs* switches : Controls<CLCSwitchs>(screen))
            for (int i = 0; i < switches->GetItemCount(); ++i)
                if (switches->GetItem(i)->selected)
                    checked.push_back(switches->GetItem(i)->text);
        return checked;
    }
};

// Respondent 145 has index 45, on the page that starts at 40, so the browser has to ask with 0, 20
// and 40. The people passed over on the way cause no answer requests; only the sought person's
// answers are fetched.
TEST_F(FirstSurveyBrowser, ASoughtRespondentIsFetchedPageByPageThenHisAnswers) {
    for (int i = 0; i < 50; ++i)
        respondents.push_back(100 + i);
    replies["145"] = Answers(3, 5);
    cond->seekUser = 145;
    CRshShowUser* screen = open<CRshShowUser>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(shows(screen, 145));
    const std::vector<vqtest::RecordedRequest> pages = server.requestsTo(kList);
    ASSERT_EQ(pages.size(), 3u);
    std::vector<std::string> sent;
    for (const vqtest::RecordedRequest& request : pages)
        sent.push_back(request.formValue("sn_no"));
    EXPECT_EQ(sent, (std::vector<std::string>{"0", "20", "40"}));
    EXPECT_EQ(pages[0].formValue("submit_tag"), "1");
    EXPECT_EQ(pages[0].formValue("page_size"), "20");
    EXPECT_EQ(pages[0].formValue("zone_id"), "7");
    EXPECT_EQ(pages[0].formValue("survey_id"), "s9");
    ASSERT_EQ(server.requestsTo(kAnswers).size(), 1u);
    EXPECT_EQ(server.requestsTo(kAnswers)[0].formValue("user_id"), "145");
    EXPECT_EQ(server.requestsTo(kAnswers)[0].formValue("zone_id"), "7");
    EXPECT_EQ(users->count(), 50u) << "the opener's array holds every respondent fetched";
}

// The figure equals the sum of the option ids on the open questions 1 and 3: 3 + 5 gives 8.00 and
// 1 + 2 gives 3.00, while the 6 on anonymous question 2 stays out. With just one of them answered
// no figure is shown. A submit_user adds a second name only when it differs from the respondent.
TEST_F(FirstSurveyBrowser, TheTitleNamesTheSubmitterAndTheMeanOfTheOpenScoreQuestions) {
    struct Case {
        const char* name;
        std::string reply;
        std::string title;
    } cases[] = {
        {"two open score questions", Answers(3, 5), "#(U100),Mean:8.00"},
        {"one score question answered", Answers(3, 0), "#(U100)"},
        {"answered on his behalf", Answers(1, 2, R"(,"submit_user":62)"), "#(U100)(#(U62)),Mean:3.00"},
        {"by himself", Answers(1, 2, R"(,"submit_user":100)"), "#(U100),Mean:3.00"},
    };
    respondents = {100};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The condition keeps this array from case to case; without emptying it, the next browser
        // would start with respondents already fetched.
        users->removeAllObjects();
        replies["100"] = c.reply;
        CRshShowUser* screen = open<CRshShowUser>();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(shows(screen, 100));
        EXPECT_EQ(Title(screen), c.title);
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(FirstSurveyBrowser, AnonymousQuestionsShowNeitherMarksNorProfileNorTexts) {
    respondents = {100};
    replies["100"] = Answers(3, 5);
    CRshShowUser* screen = open<CRshShowUser>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(shows(screen, 100));
    std::vector<CLCClickList*> profile = Controls<CLCClickList>(screen);
    ASSERT_EQ(profile.size(), 1u);
    ASSERT_EQ(profile[0]->GetItemCount(), 1) << "the anonymous sex question names nobody";
    EXPECT_EQ(profile[0]->GetItem(0)->title, "Sex:");
    EXPECT_EQ(profile[0]->GetItem(0)->text, "Girl");
    // The marks left are C for option 3 of question 1, E for option 5 of question 3, and Soup for
    // option 2 of question 6.
    EXPECT_EQ(Checked(screen), (std::vector<std::string>{"C.", "E.", "B.Soup"}))
        << "the anonymous score and choice keep their marks to themselves";
    std::vector<std::string> texts;
    for (CLCText* text : Controls<CLCText>(screen))
        texts.push_back(text->text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "(hidden)\n(hidden)"), texts.end())
        << "one hidden line per answered blank";
    EXPECT_EQ(
        std::count_if(texts.begin(), texts.end(),
                      [](const std::string& text) { return text.find("(Anonymous)") != std::string::npos; }),
        3)
        << "the kind of each anonymous question says so";
    // The blocks belong to questions 1, 2, 3, 6, 7 and 8; questions 4 and 5 go to the profile, and
    // 9 has an unknown type.
    EXPECT_EQ(Controls<CLCTitle>(screen).size(), 7u)
        << "the respondent's title and six blocks: no profile question and no unknown kind has one";
}

TEST_F(FirstSurveyBrowser, StepsTakeEffectWithTheirRepliesAndStopAtBothEnds) {
    respondents = {100, 101, 102};
    replies["100"] = Answers(1, 1);
    replies["102"] = Answers(2, 2);
    CRshShowUser* screen = open<CRshShowUser>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(shows(screen, 100));
    screen->OnPrevButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    ASSERT_TRUE(showsMessage("First one"));

    // Respondent 101 has no reply yet, so this step fails and both the shown person and the index
    // stay where they were. Adding the reply below lets the same step succeed.
    screen->OnNextButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    ASSERT_TRUE(waitForRequests(kAnswers, 2));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty() && !dialogs.IsWaitingBoxShown(); }));
    EXPECT_EQ(dialogs.boxes.back().title, "Not allowed");
    EXPECT_EQ(screen->GetShown()->userId, 100);
    EXPECT_EQ(screen->GetCondition()->index, 0) << "the failed step did not move the respondent";

    replies["101"] = Answers(4, 4);
    screen->OnNextButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    ASSERT_TRUE(shows(screen, 101));
    screen->OnNextButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    ASSERT_TRUE(shows(screen, 102));
    // Nobody follows index 2, so the index must stay there. Were it to move past the end, the step
    // back would land on 102 again instead of 101.
    screen->OnNextButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    ASSERT_TRUE(showsMessage("Last one"));
    EXPECT_EQ(screen->GetShown()->userId, 102);
    EXPECT_EQ(screen->GetCondition()->index, 2);
    screen->OnPrevButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    EXPECT_TRUE(shows(screen, 101)) << "back from the end goes to the one before the last";
}

TEST_F(FirstSurveyBrowser, APageThatDoesNotMoveOnEndsTheList) {
    // Exactly one full page, so its size gives no hint that the list is over. Only the unchanged
    // position does, and without that stop the browser would ask for the same page again and again
    // in search of 999.
    for (int i = 0; i < 20; ++i)
        respondents.push_back(100 + i);
    stuckSn = true;
    cond->seekUser = 999;
    CRshShowUser* screen = open<CRshShowUser>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(showsMessage("Last one"));
    EXPECT_EQ(server.requestsTo(kList).size(), 1u);
    EXPECT_EQ(screen->GetShown(), nullptr);
}

class FirstSurveyClassList : public FirstSurveyBrowserBase {
protected:
    bool listed(CRshShowUserList* screen) {
        return harness.stepUntil(
            [&] { return !screen->GetMembers().empty() && !dialogs.IsWaitingBoxShown(); });
    }
    // The part before the slash is the screen's own caption with its number, and the part after it
    // counts the items really in the control, so the two are checked against each other.
    static std::vector<std::string> Captions(CRshShowUserList* screen) {
        std::vector<std::string> captions;
        for (CLCClickList* names : Controls<CLCClickList>(screen))
            captions.push_back(names->caption + "/" + std::to_string(names->GetItemCount()));
        return captions;
    }
    vqtest::RecordingPersonInfo people;
    vqtest::ScopedService<vqPersonInfoServices> peopleRegistered{people};
};

// Id 0 is no member and is dropped: of 61, 0, 62 and 63, with 62 outstanding, two have answered
// and one has not. The spacer appears only between two groups, so a class that is entirely on one
// side has none.
TEST_F(FirstSurveyClassList, SubmittedAndOtherMembersAreListedApart) {
    struct Case {
        const char* name;
        std::vector<int> members;
        std::set<int> notYet;
        std::vector<std::string> captions;
        bool spacer;
    } cases[] = {
        {"everyone answered", {61, 62}, {}, {"Answered: 2/2"}, false},
        {"nobody answered", {61, 62}, {61, 62}, {"Not yet: 2/2"}, false},
        {"some answered", {61, 0, 62, 63}, {62}, {"Answered: 2/2", "Not yet: 1/1"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        respondents = c.members;
        unsubmitted = c.notYet;
        CRshShowUserList* screen = open<CRshShowUserList>();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(listed(screen));
        EXPECT_EQ(Captions(screen), c.captions);
        EXPECT_EQ(Controls<CLCColorEmpty>(screen).empty(), !c.spacer);
        harness.director().popScene();
        harness.step();
    }
    // The class is asked for in one large page, answered or not, unlike the browser's pages of 20
    // with submit_tag 1.
    const vqtest::RecordedRequest sent = server.requestsTo(kList).front();
    EXPECT_EQ(sent.formValue("submit_tag"), "-1");
    EXPECT_EQ(sent.formValue("page_size"), "2000");
    EXPECT_EQ(sent.formValue("zone_id"), "7");
}

TEST_F(FirstSurveyClassList, AMemberOpensTheBrowserOnHimOrHisPersonPage) {
    // With 101 left out, the answered list runs 100, 102, 103 and so on, so row 42 is 143. The
    // server's pages still contain 101, as page() takes no account of submit_tag, which puts 143
    // at index 43, on the third page.
    for (int i = 0; i < 45; ++i)
        respondents.push_back(100 + i);
    unsubmitted = {101};
    replies["143"] = Answers(1, 1);
    CRshShowUserList* screen = open<CRshShowUserList>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(listed(screen));
    std::vector<CLCClickList*> lists = Controls<CLCClickList>(screen);
    ASSERT_EQ(lists.size(), 2u);
    // The row index travels in the pointer argument as a plain number. Row 0 of the second list is
    // 101, who has not answered, so the person page opens instead of the browser.
    screen->OnMemberTapped(CLCClickList::kEventRowTapped, reinterpret_cast<void*>(0), nullptr, lists[1]);
    EXPECT_EQ(people.opened, (std::vector<int>{101}));

    screen->OnMemberTapped(CLCClickList::kEventRowTapped, reinterpret_cast<void*>(42), nullptr, lists[0]);
    CRshShowUser* browser = nullptr;
    // The running scene's user object is its screen. The cast gives null until the browser has
    // taken over from the member list, so this one wait covers the scene change, the paging and
    // the answers.
    ASSERT_TRUE(harness.stepUntil([&] {
        browser = dynamic_cast<CRshShowUser*>(
            static_cast<cocos2d::CCObject*>(harness.director().getRunningScene()->getUserObject()));
        return browser && browser->GetShown() && !dialogs.IsWaitingBoxShown();
    }));
    EXPECT_EQ(browser->GetShown()->userId, 143) << "the 43rd of the answered members, on the third page";
    EXPECT_EQ(server.requestsTo(kList).size(), 4u) << "the members, then three pages of respondents";
}

TEST_F(FirstSurveyClassList, WithoutAZoneOrClassNothingIsAsked) {
    // A school alone does not name a class to list, so no request goes out and the list stays
    // without cells. The step below gives a request the chance to show up.
    cond->zoneId = 0;
    cond->school = 5;
    CRshShowUserList* screen = open<CRshShowUserList>();
    ASSERT_NE(screen, nullptr);
    harness.step();
    EXPECT_TRUE(server.requestsTo(kList).empty());
    EXPECT_EQ(screen->GetList()->GetCellCount(), 0);
}

}  // namespace
