/*
 * Tests how surveys and their questions are read from JSON, written back as drafts and copied.
 * Question records are tested without an app, while the survey tests run with a signed-in user,
 * whose name a new record or a copy may take. Most survey tests start from one sample object and
 * then read a second object, write the record out or copy it, and check what changed and what
 * stayed. Written forms are compared as text, which makes the order of the keys part of the check.
 */
#include "features/surveys/NewResearchInfo.h"
#include "features/surveys/NewResearchProblemInfo.h"

#include "base/vqJson.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Callers often use the result as a temporary that is destroyed at the end of the statement. The
// checks after it then read the record alone, so the record must hold its own values.
std::unique_ptr<vqJson> Parse(const std::string& text) {
    auto json = std::make_unique<vqJson>();
    EXPECT_TRUE(json->parse(text.c_str())) << text;
    return json;
}

std::string Text(const vqJson& json) {
    std::string out;
    json.toString(&out);
    return out;
}

std::vector<std::string> OptionTexts(const NewResearchProblemInfo& question) {
    std::vector<std::string> texts;
    for (const auto& option : question.options)
        texts.push_back(option->text);
    return texts;
}

// A minimum above 0 makes a question required, so 3 gives true and 0 or a missing key gives false.
// Markup in front of the description is stripped, while ordinary tags such as <b> stay. Type 3
// takes no options even if the object has them, and elements that are not strings are left out. An
// empty object still reads successfully, with default values.
TEST(SurveyQuestionRecord, ReadsQuestionObjects) {
    struct Case {
        const char* json;
        std::string describe;
        int type;
        bool required;
        int minimum;
        std::vector<std::string> options;
    } cases[] = {
        {R"({"describe":"Plain <b>","type":1,"minimum":1,"options":["x","y"]})",
         "Plain <b>",
         1,
         true,
         1,
         {"x", "y"}},
        {R"({"describe":"<type=\"text\",size=8>Your age","type":2,"minimum":0})",
         "Your age",
         2,
         false,
         0,
         {}},
        {R"({"describe":"Why?","type":3,"minimum":3,"options":["never read"]})", "Why?", 3, true, 3, {}},
        {R"({"type":1,"options":["a",7,{"o":1},"b"]})", "", 1, false, 0, {"a", "b"}},
        {R"({})", "", 0, false, 0, {}},
    };
    for (const Case& c : cases) {
        NewResearchProblemInfo question;
        EXPECT_TRUE(question.FromJson(Parse(c.json).get()));
        EXPECT_EQ(question.describe, c.describe) << c.json;
        EXPECT_EQ(question.type, c.type) << c.json;
        EXPECT_EQ(question.required, c.required) << c.json;
        EXPECT_EQ(question.minimum, c.minimum) << c.json;
        EXPECT_EQ(OptionTexts(question), c.options) << c.json;
    }
}

// The index is the place in the JSON array, counted from 0 with skipped elements included: b is
// the second option kept but has index 2, because the 7 holds place 1.
TEST(SurveyQuestionRecord, OptionsKeepTheirPositionAmongTheElements) {
    NewResearchProblemInfo question;
    question.FromJson(Parse(R"({"type":2,"options":["a",7,"b"]})").get());
    ASSERT_EQ(question.options.size(), 2u);
    EXPECT_EQ(question.options[1]->index, 2);
}

// The required flag wins over the stored minimum: a required question with 0 is written with 1, an
// optional one with 4 is written with 0, and a required one with 5 keeps it. The options key is
// left out for type 3 and for a choice without options.
TEST(SurveyQuestionRecord, WritesTheQuestionForm) {
    struct Case {
        int type;
        bool required;
        int minimum;
        std::vector<std::string> options;
        const char* expected;
    } cases[] = {
        {1,
         true,
         0,
         {"x"},
         R"({"describe":"Q","type":1,"maximum":0,"attachment":"","minimum":1,"options":["x"]})"},
        {2, false, 4, {}, R"({"describe":"Q","type":2,"maximum":0,"attachment":"","minimum":0})"},
        {3, true, 5, {"dropped"}, R"({"describe":"Q","type":3,"maximum":0,"attachment":"","minimum":5})"},
    };
    for (const Case& c : cases) {
        NewResearchProblemInfo question;
        question.describe = "Q";
        question.type = c.type;
        question.required = c.required;
        question.minimum = c.minimum;
        for (const std::string& text : c.options)
            question.options.push_back(
                std::make_unique<NewResearchProblemInfo::Option>(NewResearchProblemInfo::Option{0, text}));
        vqJson out;
        EXPECT_TRUE(question.ToJson(&out));
        EXPECT_EQ(Text(out), c.expected);
    }
    // Without an object to write to, the call reports failure instead of writing.
    EXPECT_FALSE(NewResearchProblemInfo().ToJson(nullptr));
}

class SurveyRecord : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        // A failed launch ends SetUp here, so no sign-in is tried on an app that did not start.
        ASSERT_NO_FATAL_FAILURE(launch(app, server));
        signIn(app, vqtest::SessionUser::teacher(77, "Ms Lane"));
    }
    // Declared before the app and therefore destroyed after it, so the server outlives the app
    // that talks to it.
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
};

// The sample holds several edge cases: a 7 among the questions, a readcount of 4294967301, which
// is 2 to the power of 32 plus 5, and a submittype of 3, which sets both of its flags. A
// prizecount of 3 out of 10 gives the 30 percent checked below.
constexpr const char* kSurvey =
    R"({"questid":"q1","name":"Lunch","cover":"http://x/c.png","creatorname":"Head",
 "creator":9,"describe":"About lunch","schoolcount":1,"gradefilter":6,"joinfilter":3,
 "lstarea":[4],"lstzone":[10,11],"lstclassreal":[11],"lstschoolreal":[10],"lsteduprovince":[1000000],
 "option":{"starttime":1700000000,"endtime":1800000000,"visibletype":1,"submittype":3,
   "prizecoin":5,"prizetotal":10,"prizecount":3},
 "status":{"usersubmit":1},"questioncount":2,"submitcount":8,
 "typequest":{"usecount":4,"time":1750000000,"readcount":4294967301},
 "questions":[{"describe":"Tasty?","type":1,"minimum":1,"options":["yes","no"]},7,
   {"describe":"Say more","type":3,"minimum":0}]})";

// The questions are numbered by their place in the array, counted from 1. The 7 in second place
// yields no question but uses up number 2, so two questions remain with the numbers 1 and 3.
TEST_F(SurveyRecord, ReadsTheServersSurveyObject) {
    NewResearchInfo survey;
    survey.FromJson(Parse(kSurvey).get(), NewResearchInfo::kWhole);
    EXPECT_EQ(survey.questid, "q1");
    EXPECT_EQ(survey.name, "Lunch");
    EXPECT_EQ(survey.creatorName, "Head");
    EXPECT_EQ(survey.creator, 9);
    EXPECT_EQ(survey.zoneIds, (std::vector<int>{10, 11}));
    EXPECT_EQ(survey.eduProvinceCodes, (std::vector<int>{1000000}));
    EXPECT_EQ(survey.startTime, 1700000000);
    EXPECT_EQ(survey.endTime, 1800000000);
    EXPECT_TRUE(survey.anonymous);
    EXPECT_TRUE(survey.submitOption);
    EXPECT_TRUE(survey.hasPrize);
    EXPECT_EQ(survey.PrizePercent(), 30);
    EXPECT_TRUE(survey.userSubmitted);
    EXPECT_EQ(survey.readCount, 5) << "the low 32 bits";
    EXPECT_EQ(survey.templateTime, 1750000000);
    ASSERT_EQ(survey.questions.size(), 2u);
    EXPECT_EQ(survey.questions[0]->number, 1);
    EXPECT_EQ(survey.questions[1]->number, 3) << "a skipped element still counts";
}

// In submittype, 1 stands for submitOption and 2 for anonymous, so the sample's 3 sets both. A
// prize needs coins and total above 0: 5 with 0 and 0 with 3 both give none. In a whole read a
// missing name becomes empty, and an "option" object without a start time resets it to 0, but a
// missing id list leaves the old ids in place.
TEST_F(SurveyRecord, OptionsAndModesDecideWhatChanges) {
    struct Case {
        const char* json;
        int mode;
        std::string name;
        int64_t start;
        bool anonymous;
        bool submitOption;
        bool hasPrize;
        std::vector<int> areas;
    } cases[] = {
        // Mode 1 replaces only the questions.
        {R"({"name":"New","lstarea":[5],"questions":[]})",
         NewResearchInfo::kQuestionsOnly,
         "Lunch",
         1700000000,
         true,
         true,
         true,
         {4}},
        // Without "option" the window, visibility and prize stay; the id lists append.
        {R"({"name":"New","lstarea":[5]})",
         NewResearchInfo::kWhole,
         "New",
         1700000000,
         true,
         true,
         true,
         {4, 5}},
        {R"({"option":{"submittype":2,"prizecoin":5,"prizetotal":0}})",
         NewResearchInfo::kWhole,
         "",
         0,
         true,
         false,
         false,
         {4}},
        {R"({"option":{"submittype":1,"prizecoin":0,"prizetotal":3,"starttime":-5}})",
         NewResearchInfo::kWhole,
         "",
         -5,
         false,
         true,
         false,
         {4}},
    };
    for (const Case& c : cases) {
        NewResearchInfo survey;
        survey.FromJson(Parse(kSurvey).get(), NewResearchInfo::kWhole);
        // The second read goes into the same record, so the expected values show what it replaced
        // and what it left alone.
        survey.FromJson(Parse(c.json).get(), c.mode);
        EXPECT_EQ(survey.name, c.name) << c.json;
        EXPECT_EQ(survey.startTime, c.start) << c.json;
        EXPECT_EQ(survey.anonymous, c.anonymous) << c.json;
        EXPECT_EQ(survey.submitOption, c.submitOption) << c.json;
        EXPECT_EQ(survey.hasPrize, c.hasPrize) << c.json;
        EXPECT_EQ(survey.areaIds, c.areas) << c.json;
    }
}

// An empty array that is present clears the questions. The separate questionCount keeps the 2 from
// the first read, because this mode touches nothing but the questions.
TEST_F(SurveyRecord, EmptyQuestionListReplacesTheQuestions) {
    NewResearchInfo survey;
    survey.FromJson(Parse(kSurvey).get(), NewResearchInfo::kWhole);
    survey.FromJson(Parse(R"({"questions":[]})").get(), NewResearchInfo::kQuestionsOnly);
    EXPECT_TRUE(survey.questions.empty());
    EXPECT_EQ(survey.questionCount, 2);
}

// The start time of 2300000000 is above the largest signed 32-bit value, 2147483647, and must come
// out unchanged. The creator's name is empty because a whole read without that key replaces the
// user's name. Of the lists, just lstzone has an entry, so the other id lists and the questions
// have no key at all.
TEST_F(SurveyRecord, WritesTheDraftFormInOrderWithoutEmptyLists) {
    NewResearchInfo survey;
    survey.FromJson(Parse(R"({"questid":"d","name":"N","lstzone":[3],"option":{"starttime":2300000000,
        "endtime":1,"submittype":2}})")
                        .get(),
                    NewResearchInfo::kWhole);
    vqJson out;
    ASSERT_TRUE(survey.ToJson(&out));
    EXPECT_EQ(
        Text(out),
        R"({"questid":"d","name":"N","cover":"","creatorname":"","creator":0,"describe":"",)"
        R"("questioncount":0,"submitcount":0,"schoolcount":0,"gradefilter":0,"joinfilter":0,"lstzone":[3],)"
        R"("status":{"usersubmit":0},"option":{"starttime":2300000000,"endtime":1,"visibletype":0,)"
        R"("submittype":2,"prizecoin":0,"prizetotal":0,"prizecount":0},)"
        R"("typequest":{"usecount":0,"time":0,"readcount":0}})");
}

// Writing, reading and writing again must give the same text. The draft goes into a new record,
// since reading it into the old one would append the id lists a second time.
TEST_F(SurveyRecord, DraftFormReadsBack) {
    NewResearchInfo survey;
    survey.FromJson(Parse(kSurvey).get(), NewResearchInfo::kWhole);
    vqJson draft;
    survey.ToJson(&draft);
    NewResearchInfo back;
    back.FromJson(&draft, NewResearchInfo::kWhole);
    vqJson again;
    back.ToJson(&again);
    EXPECT_EQ(Text(again), Text(draft));
    ASSERT_EQ(back.questions.size(), 2u);
    // It was number 3 in the sample. The draft no longer holds the skipped 7, so the question now
    // stands in second place.
    EXPECT_EQ(back.questions[1]->number, 2);
    EXPECT_FALSE(back.questions[1]->required);
}

// A description with markup is written as a string that is itself JSON, with a "list" of content
// items, so it has to be parsed a second time.
TEST_F(SurveyRecord, MarkupDescriptionBecomesOneContentItem) {
    NewResearchInfo survey;
    survey.FromJson(Parse(R"({"describe":"<type=\"text\",size=5>Hello"})").get(), NewResearchInfo::kWhole);
    vqJson draft;
    survey.ToJson(&draft);
    // Kept in a variable because the pointers below are taken from it and are used until the end
    // of the test.
    auto content = Parse(draft.getString("describe", ""));
    const std::vector<vqJsonNode*>* items = content->getArray("list");
    ASSERT_NE(items, nullptr) << draft.getString("describe", "");
    ASSERT_EQ(items->size(), 1u);
    vqJson* item = (*items)[0]->getObject();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getInt("type", 0), 10) << "an edit item";
    EXPECT_NE(std::string(item->getString("content", "")).find("Hello"), std::string::npos);
}

// The source is changed so that the copy has something to adjust: its signature is empty, its
// required question has minimum 0 and its optional one has 7. The copy fills in the user's name
// and turns the minimums into 1 and 0. The question numbers 1 and 3 become 1 and 2.
TEST_F(SurveyRecord, CopyRenumbersQuestionsAndNamesTheCreator) {
    NewResearchInfo source;
    source.FromJson(Parse(kSurvey).get(), NewResearchInfo::kWhole);
    source.creatorName.clear();
    source.questions[0]->minimum = 0;
    source.questions[1]->minimum = 7;
    NewResearchInfo copy;
    ASSERT_TRUE(copy.CopyFrom(&source));
    // A null source is refused, and the checks below show that the earlier copy is still intact.
    EXPECT_FALSE(copy.CopyFrom(nullptr));
    EXPECT_EQ(copy.creatorName, "Ms Lane");
    EXPECT_EQ(copy.prizeCount, 3);
    EXPECT_EQ(copy.zoneIds, source.zoneIds);
    EXPECT_FALSE(copy.userSubmitted) << "not copied";
    ASSERT_EQ(copy.questions.size(), 2u);
    EXPECT_EQ(copy.questions[0]->number, 1);
    EXPECT_EQ(copy.questions[1]->number, 2);
    EXPECT_EQ(copy.questions[0]->minimum, 1) << "a required question keeps at least 1";
    EXPECT_FALSE(copy.questions[1]->required);
    EXPECT_EQ(copy.questions[1]->minimum, 0) << "an optional one comes back with 0";
    EXPECT_EQ(OptionTexts(*copy.questions[0]), (std::vector<std::string>{"yes", "no"}));
}

// The name comes from the signed-in user, so this test needs the fixture's sign-in.
TEST_F(SurveyRecord, NewRecordStartsWithTheUsersName) {
    EXPECT_EQ(NewResearchInfo().creatorName, "Ms Lane");
}

}  // namespace
