/*
 * Checks how a survey is answered and shown: the helpers that judge answers, build the submitted
 * text and word the time left, and the screen that chooses between a cached detail and a request.
 * The FirstSurveyDetail tests make a record, put an entry in the shared cache where wanted and
 * open the screen with the record in the ResearchInfo parameter. Cache, record and clock have to
 * be ready before opening, because that is when the screen decides whether to ask the server.
 */
#include "features/surveys/first/CResearchAnswers.h"
#include "features/surveys/first/CResearchBaseInfo.h"
#include "features/surveys/first/CResearchShow.h"

#include "base/vqJson.h"
#include "runtime/vqGlobalParams.h"
#include "testing/PinnedLocalTime.h"
#include "tests/features/surveys/SurveyFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace surveytest;

// 08:00 on the pinned day. The server's times are kLocal seconds ahead of the UTC values used
// here.
constexpr int64_t kNow = vqtest::PinnedLocalTime::kTodayStart + 8 * 3600;
constexpr int64_t kLocal = 8 * 3600;
constexpr const char* kDetail = "/rest/survey/detail.ashx";
constexpr const char* kAnswers = "/rest/survey/detail_userack_view.ashx";

int64_t PinnedNow() {
    return kNow;
}

std::unique_ptr<vqJson> Parse(const std::string& text) {
    auto json = std::make_unique<vqJson>();
    EXPECT_TRUE(json->parse(text.c_str())) << text;
    return json;
}

// A type 1 question needs exactly one marked option, type 2 at least one, and type 3 a text that
// is not empty and has at least answer_len characters. A type outside these, such as 7, counts as
// answered, so it is not reported as open.
TEST(FirstSurveyAnswering, AnsweredQuestionsAndTheSubmittedPositions) {
    struct Case {
        std::string question;
        bool answered;
    } cases[] = {
        {R"({"question_type":1,"options_body":[{"on":1},{}]})", true},
        {R"({"question_type":1,"options_body":[{"on":1},{"on":1}]})", false},
        {R"({"question_type":1,"options_body":[{},{}]})", false},
        {R"({"options_body":[{"on":1}]})", true},
        {R"({"question_type":2,"options_body":[{"on":1},{"on":1}]})", true},
        {R"({"question_type":2,"options_body":[{}]})", false},
        // Nine characters of three bytes each are fewer than ten.
        {R"({"question_type":3,"options_body":[{"answer_len":10,"fill":"一二三四五六七八九"}]})", false},
        {R"({"question_type":3,"options_body":[{"answer_len":10,"fill":"一二三四五六七八九十"}]})", true},
        {R"({"question_type":3,"options_body":[{"fill":""}]})", false},
        {R"({"question_type":7,"options_body":[{}]})", true},
    };
    for (const Case& c : cases) {
        auto question = Parse(c.question);
        EXPECT_EQ(CResearchAnswers::IsAnswered(question.get()), c.answered) << c.question;
    }

    auto detail = Parse(R"({"detail":[
        {"question_type":1,"tag":1,"options_body":[{"option_id":7},{"option_id":9,"on":1}]},
        {"question_type":2,"options_body":[{}]},
        {"question_type":1,"content":"no options"},
        {"question_type":3,"tag":1,"options_body":[{"fill":"why not"}]},
        {"question_type":1,"tag":2,"options_body":[{}]},
        {"question_type":1,"tag":3,"options_body":[{},{}]}]})");
    std::vector<int> mustAnswer, optional;
    CResearchAnswers::Unanswered(detail.get(), &mustAnswer, &optional);
    // Numbers are positions counted from 1. Question 6, open with tag 3, must be answered;
    // question 2 without a tag and question 5 with tag 2 are optional. Question 3 has no options
    // and is in neither list.
    EXPECT_EQ(mustAnswer, (std::vector<int>{6}));
    EXPECT_EQ(CResearchAnswers::JoinNumbers(optional), "2,5");
    // Ids are sent as positions too: the marked option_id 9 is the second option and goes out as
    // 2. Question 3 is left out without shifting the numbers after it, and an unanswered question
    // goes out without options_body.
    EXPECT_EQ(
        CResearchAnswers::SubmitDetail(detail.get()),
        R"([{"question_id":1,"options_body":[{"option_id":2}]},{"question_id":2},)"
        R"({"question_id":4,"options_body":[{"option_id":1,"option_text":"why not"}]},{"question_id":5},)"
        R"({"question_id":6}])");
}

class FirstSurveyDetail : public SurveyFixture {
protected:
    void SetUp() override {
        SurveyFixture::SetUp();
        server.on("POST", kDetail,
                  vqtest::jsonReply(R"({"result":0,"content":"About","cnt_send":4,"cnt_submit":1,
                      "detail":[{"question_id":1,"question_type":1,"options_body":[{"option_id":1},{"option_id":2}]}]})"));
        server.on(
            "POST", kAnswers,
            vqtest::jsonReply(
                R"({"result":0,"answertime":5,"detail":[{"question_id":1,"options_body":[{"option_id":2}]}]})"));
        signInAs(vqtest::SessionUser::pupil(5));
        // A scene underneath, so that popping the survey screen leaves the director one to run.
        harness.director().pushScene(cocos2d::CCScene::create());
        harness.step();
    }
    // Gives back the reference that record() took on each survey, before the base class tears down
    // the rest.
    void TearDown() override {
        for (CResearchBaseInfo* record : records)
            record->release();
        SurveyFixture::TearDown();
    }
    // A received survey of the state asked for, its results for tagOpen, from publisher 51.
    CResearchBaseInfo* record(int state, int tagOpen, int zone = 7) {
        auto* made = CResearchInboxInfo::create();
        // By cocos2d convention create gives an autoreleased object, so without this a harness
        // step could free the record while the test still uses it.
        made->retain();
        records.push_back(made);
        // An expired survey ended a minute ago and the others have an hour left; a filled one
        // differs by its non-zero submit_time.
        const int64_t expire = state == CResearchBaseInfo::kExpired ? kNow - 60 : kNow + 3600;
        auto json = Parse(R"({"survey_id":"s1","title":"Lunch","publisher":51,"pub_time":)" +
                          std::to_string(kNow - 600 + kLocal) + R"(,"expire_time":)" +
                          std::to_string(expire + kLocal) + R"(,"tag_open":)" + std::to_string(tagOpen) +
                          R"(,"zone_id":)" + std::to_string(zone) + R"(,"submit_time":)" +
                          (state == CResearchBaseInfo::kFilled ? "1679990000" : "0") + "}");
        made->FromJson(json.get());
        // The record only points at the fixture's cache, so the screen and the test see the same
        // entries.
        made->detailCache = &cache;
        return made;
    }
    // The updateTime is weighed against the survey's expiry to tell whether a submitted survey's
    // entry is final. An answertime marks an entry that already holds the user's answers; without
    // it they are fetched.
    void cacheEntry(int zone, int64_t updateTime, bool answers) {
        auto* entry = new vqJson();
        entry->parse(
            R"({"content":"Cached","detail":[{"question_id":1,"options_body":[{"option_id":1},{"option_id":2}]}]})");
        entry->setInt64("updatetime", updateTime);
        if (answers)
            entry->setInt("answertime", 3);
        cache.setObject(CResearchShow::CacheKey("s1", zone).c_str(), entry, true);
    }
    // The parameter is set only around scene(), so the screen has to take the record there; by the
    // time of the push it is gone.
    CResearchShow* open(CResearchBaseInfo* shown) {
        SetGlobalParam("ResearchInfo", shown);
        cocos2d::CCScene* scene = CResearchShow::scene();
        RemoveGlobalParam("ResearchInfo");
        return push<CResearchShow>(scene);
    }

    vqtest::PinnedLocalTime pinned{&PinnedNow};
    vqJson cache;
    std::vector<CResearchBaseInfo*> records;
};

// A survey still to fill, or one whose results the user may not see, is shown from any cached
// entry. A submitted one with open results needs an entry from after the deadline: kNow + 7200 is
// past the expiry at kNow + 3600 and is used, while kNow - 100 leads to a request with state 1, as
// the numbers may have moved since.
TEST_F(FirstSurveyDetail, TheCacheIsUsedWhenNothingCanHaveChanged) {
    struct Case {
        const char* name;
        int state;
        int tagOpen;
        int publisher;
        bool cached;
        int64_t updated;
        std::string sentState;  // empty: no request
        int action;
    } cases[] = {
        {"to fill, cached", 1, 3, 0, true, kNow - 100, "", CResearchShow::kAnswer},
        {"to fill, not cached", 1, 3, 0, false, 0, "0", CResearchShow::kAnswer},
        {"submitted, cached after the deadline", 2, 3, 0, true, kNow + 7200, "",
         CResearchShow::kViewStatistics},
        {"submitted, cached before the deadline", 2, 3, 0, true, kNow - 100, "1",
         CResearchShow::kViewStatistics},
        {"publisher only, respondent, cached", 2, 1, 0, true, kNow - 100, "", CResearchShow::kViewQuestions},
        {"publisher only, respondent", 2, 1, 0, false, 0, "0", CResearchShow::kViewQuestions},
        {"publisher only, the publisher", 2, 1, 5, true, kNow - 100, "1", CResearchShow::kViewStatistics},
        {"expired", 3, 3, 0, false, 0, "1", CResearchShow::kViewQuestions},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share the key s1_7, so an entry left by one row would spare the next the
        // request it expects.
        cache.clear(true);
        CResearchBaseInfo* shown = record(c.state, c.tagOpen);
        // User 5 is the one signed in, so this row makes the viewer the publisher; 0 keeps
        // publisher 51.
        if (c.publisher)
            shown->publisher = c.publisher;
        if (c.cached)
            cacheEntry(7, c.updated, true);
        const size_t asked = server.requestsTo(kDetail).size();
        CResearchShow* show = open(shown);
        ASSERT_NE(show, nullptr);
        if (c.sentState.empty()) {
            EXPECT_NE(show->GetLayer(), nullptr) << "shown at once";
            EXPECT_EQ(server.requestsTo(kDetail).size(), asked);
        } else {
            ASSERT_TRUE(waitForRequests(kDetail, asked + 1));
            const vqtest::RecordedRequest request = server.requestsTo(kDetail).back();
            EXPECT_EQ(request.formValue("state"), c.sentState);
            EXPECT_EQ(request.formValue("zone_id"), "7");
            // The limit stays 3 whether tag_open is 1 or 3.
            EXPECT_EQ(request.formValue("limit"), "3");
            ASSERT_TRUE(harness.stepUntil([&] { return show->GetLayer() != nullptr; }));
            // A fetched detail is stamped with the time of the load, which later decides whether
            // it can be reused, and is also written to the user's file.
            EXPECT_EQ(cache.getObject("s1_7", false)->getInt64("updatetime", 0), kNow);
            EXPECT_EQ(readUserFile(CResearchBaseInfo::kDetailCacheFile).find("s1_7") != std::string::npos,
                      true);
        }
        EXPECT_EQ(show->GetAction(), c.action);
        EXPECT_EQ(shown->statsAllowed, c.action == CResearchShow::kViewStatistics);
        harness.director().popScene();
        harness.step();
    }
}

// The cached entry is from after the deadline, so the detail itself is not requested, but it lacks
// an answertime. The screen therefore asks for the user's answers alone and shows its layer once
// they are merged.
TEST_F(FirstSurveyDetail, ASubmittedSurveyWithoutItsAnswersFetchesAndMergesThem) {
    CResearchBaseInfo* shown = record(CResearchBaseInfo::kFilled, 3);
    cacheEntry(7, kNow + 7200, false);
    CResearchShow* show = open(shown);
    ASSERT_TRUE(waitForRequests(kAnswers, 1));
    EXPECT_EQ(server.requestsTo(kAnswers)[0].formValue("user_id"), "5");
    ASSERT_TRUE(harness.stepUntil([&] { return show->GetLayer() != nullptr; }));
    // The canned answers choose option_id 2, the second element, hence index 1.
    vqJson* option =
        (*(*shown->detail->getArray("detail"))[0]->getObject()->getArray("options_body"))[1]->getObject();
    EXPECT_EQ(option->getInt("on", 0), 1);
    EXPECT_NE(shown->detail->getInt64("answertime", 0), 0) << "not asked again";
    EXPECT_TRUE(server.requestsTo(kDetail).empty());
}

// Values are rounded down, so 90 minutes give 1 hours and 50 hours give 2 days. Days begin only
// above 24 hours: exactly 24 still reads as hours. The unit keeps its plural form for 1.
TEST(FirstSurveyDeadline, TheTimeLeftInItsLargestUnit) {
    struct Case {
        int64_t seconds;
        std::string shown;
    } cases[] = {
        {30 * 60, "30 minutes"}, {59 * 60, "59 minutes"}, {90 * 60, "1 hours"},
        {24 * 3600, "24 hours"}, {30 * 3600, "1 days"},   {50 * 3600, "2 days"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CResearchShow::TimeLeft(c.seconds), c.shown) << c.seconds;
}

}  // namespace
